#include "results/ViewText.h"

namespace kv6 {

TViewTextDlg* ViewTextDlg = nullptr;

TViewTextDlg::TViewTextDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ViewTextDlg");
    setWindowTitle(QStringLiteral("計算結果の表示"));
    RadRslt0 = new QRadioButton(this);
    RadRslt1 = new QRadioButton(this);
    RadRslt2 = new QRadioButton(this);
    RadRslt3 = new QRadioButton(this);
}

void TViewTextDlg::SetStat() {}

} // namespace kv6
