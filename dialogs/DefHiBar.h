#pragma once
// Form "高強度せん断補強筋の詳細" (DefHiBarDlg): the four high-strength shear
// bar materials HiBarMatList (shear-bar codes 11 to 14) and their count
// nHiBarMat.  Opened from the section-calculation settings dialog, which
// takes ModifiedFlag after an OK result; the dialog writes the model itself.
#include "dialogs/AllKai.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kv6 {

// The products of CboMaker; the last one ("その他") takes entered values.
QStringList HiBarMakerNames();
inline constexpr int kHiBarOther = 2;

// The widget-free state of the dialog.
struct TDefHiBarForm {
    int Maker = 0;                          // CboMaker: the product of every entry
    std::array<QString, 4> Name, Dia, Area; // pages 1..4: name, diameter (mm), area (mm2)
    // The four value edits: long-term and short-term allowable tensile
    // stress (N/mm2), the value subtracted from pw and the upper limit of pw (%).
    std::array<QString, 4> Value;
    // The working copy of the entries.
    std::array<QString, 4> TempName;
    std::array<std::array<int32_t, 8>, 4> TempData{};
    int32_t ModifiedFlag = 0;

    void SetData();
    // The value edits take input only for "その他".
    bool ValuesEnabled() const { return Maker >= kHiBarOther; }
    // Checks, then stores the entries; Stay leaves the model as it was.
    TOkResult Ok();
};

class TDefHiBarDlg : public QDialog {
public:
    explicit TDefHiBarDlg(QWidget* parent = nullptr);
    void SetData();
    void OKBtnClick();
    void CboMakerClick();

    int32_t ModifiedFlag = 0;
    TDefHiBarForm Form;

    QComboBox* CboMaker = nullptr;
    QTabWidget* PageControl1 = nullptr;
    std::array<QLineEdit*, 4> EditName{}, EditDia{}, EditArea{};
    std::array<QLineEdit*, 4> EditValue{};
    std::array<QLabel*, 7> LabelValue{}; // the captions of the value edits
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;

private:
    void ToForm();
    void FromForm();
    void UpdateControls();
};

} // namespace kv6
