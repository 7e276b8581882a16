#pragma once
// Form "計算の制御" (CalcOptDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QRadioButton;

namespace kv6 {

class TCalcOptDlg : public QDialog {
public:
    explicit TCalcOptDlg(QWidget* parent = nullptr);

    QRadioButton* RadOpt0 = nullptr;
    QRadioButton* RadOpt1 = nullptr;
    QRadioButton* RadOpt2 = nullptr;
    QRadioButton* RadOpt3 = nullptr;
    QRadioButton* RadOpt4 = nullptr;
    QCheckBox* ChkErrMsg = nullptr;
    QCheckBox* ChkMakeEcho = nullptr;
    int32_t nStat = 0;
    int32_t nOpt = 0;
};

extern TCalcOptDlg* CalcOptDlg;

} // namespace kv6
