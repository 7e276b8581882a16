/*
 * Shows four stiffness switches as check boxes and converts them to and from one decimal number.
 * SetValue splits the number with SlitDigits before the form is shown, and Value joins the boxes
 * again with SlitValue. The form closes with 1 or 2.
 */
#include "dialogs/InpSlit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv6 {

TInpSlitDlg* InpSlitDlg = nullptr;

// 1010 gives true, false, true, false. The first test is for anything above 999, not for a single
// digit.
std::array<bool, 4> SlitDigits(int32_t userSlit) {
    return {userSlit > 999, (userSlit / 100) % 10 != 0, (userSlit / 10) % 10 != 0, userSlit % 10 != 0};
}

// Writes each switch as 0 or 1, so other digits are normalised in a round trip: 2030 comes back as
// 1010.
int32_t SlitValue(const std::array<bool, 4>& digits) {
    return 1000 * int32_t(digits[0]) + 100 * int32_t(digits[1]) + 10 * int32_t(digits[2]) +
           int32_t(digits[3]);
}

TInpSlitDlg::TInpSlitDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSlitDlg");
    setWindowTitle(QStringLiteral("壁の剛性考慮の個別指定"));
    CheckBox1 = new QCheckBox(QStringLiteral("左側そで壁の剛性を左の柱に考慮する"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("右側そで壁の剛性を右の柱に考慮する"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("腰壁の剛性を下の梁に考慮する"), this);
    CheckBox4 = new QCheckBox(QStringLiteral("たれ壁の剛性を上の梁に考慮する"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox2->setObjectName("CheckBox2");
    CheckBox3->setObjectName("CheckBox3");
    CheckBox4->setObjectName("CheckBox4");
    auto* ok = new QPushButton(QStringLiteral("完了"), this);
    ok->setObjectName("BtnOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("中止"), this);
    cancel->setObjectName("BtnCancel");

    auto* all = new QVBoxLayout(this);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) all->addWidget(c);
    all->addWidget(new QLabel(QStringLiteral("そで壁については、「剛性を無視する」とした場合"), this));
    all->addWidget(new QLabel(QStringLiteral("でも、剛性率・偏心率の計算には考慮されます"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    all->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    // Cancelling yields 2 rather than QDialog::Rejected, which is 0, so a caller must compare the
    // result with 1 instead of testing it for nonzero.
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
}

void TInpSlitDlg::SetValue(int32_t userSlit) {
    const auto d = SlitDigits(userSlit);
    CheckBox1->setChecked(d[0]);
    CheckBox2->setChecked(d[1]);
    CheckBox3->setChecked(d[2]);
    CheckBox4->setChecked(d[3]);
}

int32_t TInpSlitDlg::Value() const {
    return SlitValue(
        {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(), CheckBox4->isChecked()});
}

// Esc and the window's close button arrive here, and give the same result 2 as the cancel button.
void TInpSlitDlg::reject() {
    done(2);
}

} // namespace kv6
