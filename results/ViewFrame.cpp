#include "results/ViewFrame.h"

namespace kv6 {

TViewFrameDlg* ViewFrameDlg = nullptr;

TViewFrameDlg::TViewFrameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ViewFrameDlg");
    setWindowTitle(QStringLiteral("計算結果の表示"));
    RadRslt0 = new QRadioButton(this);
    RadRslt1 = new QRadioButton(this);
    RadRslt2 = new QRadioButton(this);
    RadRslt3 = new QRadioButton(this);
    RadPre10 = new QRadioButton(this);
    RadStr10 = new QRadioButton(this);
    RadStr20 = new QRadioButton(this);
    RadMat10 = new QRadioButton(this);
}

void TViewFrameDlg::SetData() {}

void TViewFrameDlg::UpdateScaleFrame() {}

void TViewFrameDlg::ReDrawFrame() {}

void TViewFrameDlg::TheClear() {}

void TViewFrameDlg::SetStat() {}

void TViewFrameDlg::FrameClicked(int /*X*/, int /*Y*/) {}

} // namespace kv6
