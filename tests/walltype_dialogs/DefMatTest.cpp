// KVW2's section-design settings dialog: the grade steps of the selected bar
// sizes and their ends, the cover refusal, and the stored items.
#include "walltype/dialogs/DefMat.h"

#include "common/gui/ModePanels.h"
#include "platform/MessageBox.h"
#include "walltype/core/ZelEditW0.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace kvw2 {
namespace {

// MatOpt is global, so every case starts again from ResetModelTables(0). The dialog takes its
// values from MatOpt when it is constructed, so a case must set the items it needs before creating
// TDefMatDlg.
class DefMatTest : public ::testing::Test {
protected:
    void SetUp() override { ResetModelTables(0); }
    kv::TBoxAnswerer Boxes;
};

TEST_F(DefMatTest, GradesStepWithinSD295ToSD490) {
    MatOpt[kMatBarGrades] = 0;     // D10 SD295
    MatOpt[kMatBarGrades + 1] = 1; // D13 SD345
    TDefMatDlg dlg;
    EXPECT_FALSE(dlg.LabelBarMat1->isEnabled());
    dlg.LvBarMat->topLevelItem(0)->setSelected(true);
    dlg.LvBarMat->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(dlg.LabelBarMat1->isEnabled());
    // Row 0 starts at 0 and needs three steps to reach 3, row 1 starts at 1 and needs two. The
    // fourth click shows that a grade stops at the top and does not wrap.
    for (int i = 0; i < 4; ++i) dlg.LabelBarMat1->Click();
    EXPECT_EQ(dlg.TempMat[0], 3);
    EXPECT_EQ(dlg.TempMat[1], 3);
    EXPECT_EQ(dlg.LvBarMat->topLevelItem(0)->text(1), "SD490");
    EXPECT_EQ(dlg.TempMat[2], MatOpt[kMatBarGrades + 2]); // not selected
    // Five clicks are more than the three steps from 3 down to 0, so the lower end must hold too.
    for (int i = 0; i < 5; ++i) dlg.LabelBarMat2->Click();
    EXPECT_EQ(dlg.TempMat[0], 0);
    EXPECT_EQ(dlg.LvBarMat->topLevelItem(1)->text(1), "SD295");
}

TEST_F(DefMatTest, CoverBelowThirtyIsRefused) {
    TDefMatDlg dlg;
    dlg.EditBar1->setText("25");
    // Copied before the refused OK, so the comparison covers the whole table and not just the
    // cover item.
    const auto before = MatOpt;
    dlg.BtnOkClick();
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("かぶり厚を法令の値(30)より小さくすることはできません"));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(MatOpt, before);
    // 30 itself is allowed. The cover is stored in tenths, hence 300.
    dlg.EditBar1->setText("30");
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(MatOpt[kvw2::kMatCover], 300);
}

TEST_F(DefMatTest, StoredItems) {
    MatOpt[kvw2::kMatEccentricity] = 1;
    MatOpt[kvw2::kMatFactorFloor] = 1;
    TDefMatDlg dlg;
    EXPECT_TRUE(dlg.ChkNejire2->isEnabled());
    dlg.ChkNejire->setChecked(false);
    EXPECT_FALSE(dlg.ChkNejire2->isEnabled());
    // Switching the correction off disables this box but leaves its check mark. The stored 0
    // further down therefore comes from the parent setting, not from the box.
    EXPECT_TRUE(dlg.ChkNejire2->isChecked());
    dlg.RadDetail0->setChecked(true);
    dlg.EditN1->setText("1.5");
    dlg.EditN2->setText("2.25");
    dlg.EditBar2->setText("50.5");
    dlg.BtnOkClick();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(MatOpt[kvw2::kMatEccentricity], 0);
    EXPECT_EQ(MatOpt[kvw2::kMatFactorFloor], 0); // stored 0 while the correction is off
    EXPECT_EQ(MatOpt[kvw2::kMatDetailAll], 0);
    // The two shear factors are stored in hundredths (1.5 gives 150, 2.25 gives 225), the cover in
    // tenths (50.5 gives 505).
    EXPECT_EQ(MatOpt[kvw2::kMatWallShearN], 150);
    EXPECT_EQ(MatOpt[kvw2::kMatBeamShearN], 225);
    EXPECT_EQ(MatOpt[kvw2::kMatCoverBase], 505);
    EXPECT_EQ(dlg.ModifiedFlag, 6);
}

} // namespace
} // namespace kvw2
