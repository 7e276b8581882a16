#include "dialogs/UpdateZWall.h"

namespace kv6 {

TUpdateZWallDlg* UpdateZWallDlg = nullptr;

TUpdateZWallDlg::TUpdateZWallDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("UpdateZWallDlg");
    setWindowTitle(QStringLiteral("雑壁のデータ"));
}

} // namespace kv6
