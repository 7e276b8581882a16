#pragma once
// Form "大梁の入力" (InpBeamDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;

namespace kv6 {

class TInpBeamDlg : public QDialog {
public:
    explicit TInpBeamDlg(QWidget* parent = nullptr);
    void SetData();
    void SetUserSlit();

    QLabel* LabelNumMemb = nullptr;
    std::array<bool, 8> bSel{};
    std::array<QCheckBox*, 8> ChkSel{};
    std::array<int16_t, 45> Temp{};
    std::array<int16_t, 25> TempWallOpen{};
    std::array<int16_t, 9> TempWind{};
    std::array<QComboBox*, 4> CboLoadWind{};
    QStringList* TempName = nullptr;
    int32_t LoadUserNum = 0;
    int32_t UserSlit = 0;
    int32_t nMatCtrl = 0;
    QComboBox* CboBeamMark = nullptr;
    QCheckBox* ChkMatCtrl = nullptr;
    QComboBox* CboLoadNum = nullptr;
    QComboBox* CboCantiSlab = nullptr;
    QComboBox* CboWallBar = nullptr;
    QComboBox* CboBraceList = nullptr;
};

extern TInpBeamDlg* InpBeamDlg;

} // namespace kv6
