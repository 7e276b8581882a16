#include "dialogs/TwinTower.h"

namespace kv6 {

TTwinTowerDlg* TwinTowerDlg = nullptr;

TTwinTowerDlg::TTwinTowerDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TwinTowerDlg");
    setWindowTitle(QStringLiteral("ツインタワーに関する指定"));
}

} // namespace kv6
