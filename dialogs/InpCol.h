#pragma once
// Form "柱の入力" (InpColDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kv6 {

class TInpColDlg : public QDialog {
public:
    explicit TInpColDlg(QWidget* parent = nullptr);
    void SetStat();

    QLabel* LabelNumMemb = nullptr;
    std::array<bool, 8> bSel{};
    std::array<QCheckBox*, 8> ChkSel{};
    std::array<int16_t, 35> Temp{};
    std::array<int16_t, 12> TempWind{};
    QStringList* TempName = nullptr;
    QComboBox* CboMark = nullptr;
    QComboBox* CboLoadNum = nullptr;
    QRadioButton* RadLoadDir0 = nullptr;
    QRadioButton* RadLoadDir1 = nullptr;
    QRadioButton* RadLoadDir2 = nullptr;
    QRadioButton* RadLoadDir3 = nullptr;
    std::array<QComboBox*, 4> CboLoadWind{};
    QLineEdit* EditW0 = nullptr;
    QLineEdit* EditW1 = nullptr;
    QLineEdit* EditW2 = nullptr;
    QLineEdit* EditW3 = nullptr;
    QLineEdit* EditW4 = nullptr;
    QLineEdit* EditW5 = nullptr;
    QLineEdit* EditW6 = nullptr;
    QLineEdit* EditW7 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QComboBox* CboPinUX = nullptr;
    QComboBox* CboPinDX = nullptr;
    QComboBox* CboPinUY = nullptr;
    QComboBox* CboPinDY = nullptr;
    QLineEdit* EditBaneX = nullptr;
    QLineEdit* EditBaneY = nullptr;
    QCheckBox* ChkZodaiX = nullptr;
    QCheckBox* ChkZodaiY = nullptr;
    QLineEdit* EditZodaiX = nullptr;
    QLineEdit* EditZodaiY = nullptr;
    QCheckBox* ChkGoikiX = nullptr;
    QCheckBox* ChkGoikiY = nullptr;
    QLineEdit* EditGoikiX1 = nullptr;
    QLineEdit* EditGoikiX2 = nullptr;
    QLineEdit* EditGoikiY1 = nullptr;
    QLineEdit* EditGoikiY2 = nullptr;
    QRadioButton* RadFoot0 = nullptr;
    QRadioButton* RadFoot1 = nullptr;
    QRadioButton* RadFoot2 = nullptr;
    QComboBox* CboFoot1 = nullptr;
    QComboBox* CboFoot2 = nullptr;
    int32_t FootIndex1 = 0;
    int32_t FootIndex2 = 0;
};

extern TInpColDlg* InpColDlg;

} // namespace kv6
