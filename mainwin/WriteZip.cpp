/*
 * Gives the shared dialog pointer its null start and the dialog its name and title.
 */
#include "mainwin/WriteZip.h"

namespace kv6 {

TWriteZipDlg* WriteZipDlg = nullptr;

TWriteZipDlg::TWriteZipDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("WriteZipDlg");
    setWindowTitle(QStringLiteral("書庫に格納するファイル名の指定"));
}

} // namespace kv6
