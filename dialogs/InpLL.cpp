#include "dialogs/InpLL.h"

namespace kv6 {

TInpLLDlg* InpLLDlg = nullptr;

TInpLLDlg::TInpLLDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpLLDlg");
    setWindowTitle(QStringLiteral("建築基準法による積載荷重"));
}

} // namespace kv6
