#include "dialogs/BaseProduct.h"

namespace kv6 {

TBaseProductDlg* BaseProductDlg = nullptr;

TBaseProductDlg::TBaseProductDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("BaseProductDlg");
    setWindowTitle(QStringLiteral("露出柱脚データベース"));
}

bool TBaseProductDlg::InitData() {
    return false;
}

void TBaseProductDlg::SetStat() {}

void TBaseProductDlg::SetData() {}

} // namespace kv6
