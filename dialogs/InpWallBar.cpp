#include "dialogs/InpWallBar.h"

namespace kv6 {

TInpWallBarDlg* InpWallBarDlg = nullptr;

TInpWallBarDlg::TInpWallBarDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpWallBarDlg");
    setWindowTitle(QStringLiteral("壁配筋の定義"));
}

} // namespace kv6
