#pragma once
// Form "断面計算情報" (DefMatDlg) of the wall-type edition: the settings of
// the section design in MatOpt (bar grades by size, beam covers, detailed
// output, the eccentricity correction, the wall face moment and the shear
// increase factors), edited through the copy TempMat.  Created on demand by
// the main window.
#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace kv {
class TLinkLabel;
}

namespace kvw2 {

// The grade names of MatOpt items 0..10.
inline constexpr int kMatGradeCount = 4; // SD295, SD345, SD390, SD490

class TDefMatDlg : public QDialog {
public:
    explicit TDefMatDlg(QWidget* parent = nullptr);

    // The working copy and the number of items that differ from MatOpt
    // after OK.
    std::array<int16_t, 39> TempMat{};
    int32_t ModifiedFlag = 0;

    void FormCreate();
    void LvBarMatClick();
    // One grade up (at most SD490) or down (at least SD295) for every
    // selected bar size.
    void LabelBarMat1Click();
    void LabelBarMat2Click();
    void ChkNejireClick();
    // Checks and stores; the dialog stays open after a refusal.
    void BtnOkClick();

    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* LvBarMat = nullptr;
    kv::TLinkLabel *LabelBarMat1 = nullptr, *LabelBarMat2 = nullptr;
    QLineEdit *EditBar1 = nullptr, *EditBar2 = nullptr, *EditN1 = nullptr, *EditN2 = nullptr;
    QRadioButton *RadDetail0 = nullptr, *RadDetail1 = nullptr;
    QCheckBox *ChkNejire = nullptr, *ChkFace = nullptr, *ChkNejire2 = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;

private:
    void Shift(int step);
};

} // namespace kvw2
