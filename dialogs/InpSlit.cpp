#include "dialogs/InpSlit.h"

namespace kv6 {

TInpSlitDlg* InpSlitDlg = nullptr;

TInpSlitDlg::TInpSlitDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSlitDlg");
    setWindowTitle(QStringLiteral("壁の剛性考慮の個別指定"));
}

} // namespace kv6
