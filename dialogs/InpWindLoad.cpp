#include "dialogs/InpWindLoad.h"

namespace kv6 {

TInpWindLoadDlg* InpWindLoadDlg = nullptr;

TInpWindLoadDlg::TInpWindLoadDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpWindLoadDlg");
    setWindowTitle(QStringLiteral("床に作用する風荷重"));
}

} // namespace kv6
