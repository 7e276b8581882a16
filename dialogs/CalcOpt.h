#pragma once
// Form "計算の制御" (CalcOptDlg): the calculation level and two run switches,
// with buttons that also start a run.  Created once at start-up and kept;
// the caller checks the level's radio button and the switches, sets nStat to
// 0 and shows it; after OK nOpt holds the level and nStat what to do next
// (0 only store, 1 run, 2 run from the start).
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace kv6 {

class TCalcOptDlg : public QDialog {
public:
    explicit TCalcOptDlg(QWidget* parent = nullptr);
    // Checks the radio button of a level (values above 3 check RadOpt4).
    void SetLevel(int level);
    // The level of the checked radio button.
    int32_t CheckedLevel() const;
    void OKBtnClick();
    void BtnCalcClick();
    void BtnReCalcClick();

    QRadioButton* RadOpt0 = nullptr;
    QRadioButton* RadOpt1 = nullptr;
    QRadioButton* RadOpt2 = nullptr;
    QRadioButton* RadOpt3 = nullptr;
    QRadioButton* RadOpt4 = nullptr;
    QCheckBox* ChkErrMsg = nullptr;
    QCheckBox* ChkMakeEcho = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* BtnCalc = nullptr;
    QPushButton* BtnReCalc = nullptr;
    QPushButton* CancelBtn = nullptr;
    int32_t nStat = 0;
    int32_t nOpt = 0;
};

extern TCalcOptDlg* CalcOptDlg;

} // namespace kv6
