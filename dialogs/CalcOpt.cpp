#include "dialogs/CalcOpt.h"

#include <QCheckBox>
#include <QRadioButton>

namespace kv6 {

TCalcOptDlg* CalcOptDlg = nullptr;

TCalcOptDlg::TCalcOptDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("CalcOptDlg");
    setWindowTitle(QStringLiteral("計算の制御"));
    RadOpt0 = new QRadioButton(this);
    RadOpt1 = new QRadioButton(this);
    RadOpt2 = new QRadioButton(this);
    RadOpt3 = new QRadioButton(this);
    RadOpt4 = new QRadioButton(this);
    ChkErrMsg = new QCheckBox(this);
    ChkMakeEcho = new QCheckBox(this);
}

} // namespace kv6
