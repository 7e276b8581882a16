#pragma once
// Form "計算の制御" of the wall-type edition: the calculation level (four
// option buttons; none selected is level 4), the merging of repeated check
// messages and the making of the echo, with buttons that also start a run.
// The caller selects the level's button and the switches, sets nStat to 0
// and shows it; after the OK result nOpt holds the level and nStat what to
// do next (0 only store, 1 "計算実行", 2 "最初から計算").
#include <QDialog>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace kvw2 {

class TCalcOptDlg : public QDialog {
public:
    explicit TCalcOptDlg(QWidget* parent = nullptr);
    // Selects the button of a level; 4 (or any other value) selects none.
    void SetLevel(int level);
    // The level of the selected button, 4 when none is selected.
    int32_t CheckedLevel() const;
    void OKBtnClick();
    void BtnCalcClick();
    void BtnReCalcClick();

    QRadioButton* RadOpt0 = nullptr;
    QRadioButton* RadOpt1 = nullptr;
    QRadioButton* RadOpt2 = nullptr;
    QRadioButton* RadOpt3 = nullptr;
    QCheckBox* ChkErrMsg = nullptr;
    QCheckBox* ChkMakeEcho = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* BtnCalc = nullptr;
    QPushButton* BtnReCalc = nullptr;
    QPushButton* CancelBtn = nullptr;
    int32_t nStat = 0;
    int32_t nOpt = 0;

private:
    QButtonGroup* fGroup = nullptr;
};

} // namespace kvw2
