/*
 * Names and titles the archive list dialog, whose shared pointer starts null.
 */
#include "mainwin/ReadZip.h"

namespace kv6 {

TReadZipDlg* ReadZipDlg = nullptr;

TReadZipDlg::TReadZipDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ReadZipDlg");
    setWindowTitle(QStringLiteral("書庫ファイル内のデータ一覧"));
}

} // namespace kv6
