#pragma once
// Form "壁の剛性考慮の個別指定" (InpSlitDlg): which parts of an opening wall
// count for the stiffness of the members around it, as four switches that
// the girder dialog keeps as four decimal digits (UserSlit).  Created once
// at start-up; the girder dialog sets and reads its check boxes.
#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;

namespace kv6 {

// The four switches of a designation, most significant digit first:
// thousands, hundreds, tens, units (each digit 0 or not 0).
std::array<bool, 4> SlitDigits(int32_t userSlit);
int32_t SlitValue(const std::array<bool, 4>& digits);

class TInpSlitDlg : public QDialog {
public:
    explicit TInpSlitDlg(QWidget* parent = nullptr);

    // The check boxes from a designation and back.
    void SetValue(int32_t userSlit);
    int32_t Value() const;

    QCheckBox* CheckBox1 = nullptr; // left wing wall into the left column
    QCheckBox* CheckBox2 = nullptr; // right wing wall into the right column
    QCheckBox* CheckBox3 = nullptr; // spandrel wall into the girder below
    QCheckBox* CheckBox4 = nullptr; // hanging wall into the girder above

    void reject() override; // Esc is "中止"
};

extern TInpSlitDlg* InpSlitDlg;

} // namespace kv6
