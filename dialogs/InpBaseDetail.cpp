#include "dialogs/InpBaseDetail.h"

namespace kv6 {

TInpBaseDetailDlg* InpBaseDetailDlg = nullptr;

TInpBaseDetailDlg::TInpBaseDetailDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBaseDetailDlg");
    setWindowTitle(QStringLiteral("露出柱脚の詳細"));
}

} // namespace kv6
