#include "dialogs/InpWallOpen.h"

namespace kv6 {

TInpWallOpenDlg* InpWallOpenDlg = nullptr;

TInpWallOpenDlg::TInpWallOpenDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpWallOpenDlg");
    setWindowTitle(QStringLiteral("多開口の入力"));
}

} // namespace kv6
