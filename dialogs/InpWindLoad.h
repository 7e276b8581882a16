#pragma once
// Form "床に作用する風荷重" (InpWindLoadDlg): the four external pressure
// coefficients of a floor load entry (X+, X-, Y+, Y-), edited for the floor
// load editor's TempWind (ratios x 100, stored into WindLoad when the entry
// registers).  Created once at start-up; the editor fills and reads it
// (LabelInpWindClick).
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace kv6 {

class TDefSlabDlg;

// The edit texts of stored coefficients (value / 100).
std::array<QString, 4> WindTexts(const std::array<int16_t, 4>& wind);
// Stored coefficients of the edit texts: each the typed real x 100 rounded
// to the nearest integer; a text that is no number (message shown) or whose
// value does not fit (message shown) gives 0.
std::array<int16_t, 4> WindValues(const std::array<QString, 4>& texts);

class TInpWindLoadDlg : public QDialog {
public:
    explicit TInpWindLoadDlg(QWidget* parent = nullptr);

    std::array<QLineEdit*, 4> EditW{}; // EditW1..EditW4
    QPushButton* OKBtn = nullptr;      // "完了", result 1
    QPushButton* CancelBtn = nullptr;  // "中止", result 2
};

extern TInpWindLoadDlg* InpWindLoadDlg;

// LabelInpWindClick: shows TempWind, and on "完了" stores the typed values.
void RunInpWindLoadDlg(TDefSlabDlg& slab);

} // namespace kv6
