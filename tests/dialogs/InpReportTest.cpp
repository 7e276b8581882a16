// The seismic-diagnosis information dialog: what it shows of RepCond and the
// storeys' actual strengths, what OK stores, and a bad strength cell.
#include "dialogs/InpReport.h"

#include "DialogFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace kv6;

namespace {

// Adds nothing to DialogTest; it only gives these tests their own name.
class InpReportTest : public kvtest::DialogTest {};

TEST_F(InpReportTest, ShowsTheStoreysFromTheTopAndTheStoredItems) {
    // This flag also decides whether the strength grid is shown.
    RepCond[1] = 1;
    RepCond[20] = 1;
    // CboT starts at item 31, so item 36 is CboT[5].
    RepCond[36] = 2;
    RepCond[51] = 90;
    // Strengths are in tenths, so 180 shows as 18. A stored 0 means no value and leaves the cell
    // blank.
    KaiLoad[0][kLoadRepFc] = 180;
    KaiLoad[1][kLoadRepFc] = 0;
    TInpReportDlg dlg;
    dlg.SetData();
    dlg.SetStat();
    ASSERT_EQ(dlg.StringGrid1->rowCount(), 3); // heading + two storeys
    EXPECT_EQ(dlg.StringGrid1->item(0, 1)->text(), QStringLiteral("  柱の Fc"));
    // Row 1 is the upper storey, so rows run against the storey index.
    EXPECT_EQ(dlg.StringGrid1->item(1, 0)->text(), QStringLiteral("  ") + JikuKaiName[kFloorNameBase + 1]);
    EXPECT_EQ(dlg.StringGrid1->item(2, 0)->text(), QStringLiteral("  ") + JikuKaiName[kFloorNameBase + 0]);
    EXPECT_EQ(dlg.StringGrid1->item(1, 1)->text(), QString());
    EXPECT_EQ(dlg.StringGrid1->item(2, 1)->text(), QStringLiteral("18"));
    EXPECT_TRUE(dlg.ChkRep1->isChecked());
    // The dialog is never shown, so isVisible would be false for all its children; isHidden tests
    // the explicit setting.
    EXPECT_FALSE(dlg.StringGrid1->isHidden());
    EXPECT_EQ(dlg.CboS[0]->currentText(), QStringLiteral("ほぼ整形"));
    EXPECT_EQ(dlg.CboT[5]->currentText(), QStringLiteral("特に問題なし"));
    EXPECT_EQ(dlg.EditI0->text(), QStringLiteral("0.9"));
    EXPECT_TRUE(dlg.CboS[9]->isHidden());
    EXPECT_TRUE(dlg.CboS[10]->isHidden());
    EXPECT_EQ(dlg.PageControl1->count(), 4);
    dlg.ChkRep1->click();
    EXPECT_TRUE(dlg.StringGrid1->isHidden());
}

TEST_F(InpReportTest, OkStoresEveryItemScaled) {
    RepCond.fill(0);
    // Set after the clearing so that a stray write by OK would show.
    RepCond[54] = 7; // items the dialog does not own stay
    TInpReportDlg dlg;
    dlg.SetData();
    dlg.ChkRep1->setChecked(true);
    dlg.StringGrid1->item(1, 1)->setText(QStringLiteral("24"));
    // Rounded to tenths, 18.04 is stored as 180.
    dlg.StringGrid1->item(2, 1)->setText(QStringLiteral("18.04"));
    // Includes combos 9 and 10, which are hidden but still stored.
    for (int i = 0; i < 11; ++i) dlg.CboS[i]->setCurrentIndex(i % 3);
    for (int i = 0; i < 6; ++i) dlg.CboT[i]->setCurrentIndex(1);
    dlg.EditI0->setText(QStringLiteral("1.0"));
    dlg.EditI1->setText(QStringLiteral("1.2"));
    dlg.EditI2->setText(QStringLiteral("0.75"));
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_GT(dlg.ModifiedFlag, 0);
    EXPECT_EQ(KaiLoad[1][kLoadRepFc], 240);
    EXPECT_EQ(KaiLoad[0][kLoadRepFc], 180);
    EXPECT_EQ(RepCond[1], 1);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(RepCond[20 + i], i % 3) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(RepCond[31 + i], 1) << i;
    // The three indices are stored in hundredths, 0.75 becoming 75.
    EXPECT_EQ(RepCond[51], 100);
    EXPECT_EQ(RepCond[52], 120);
    EXPECT_EQ(RepCond[53], 75);
    EXPECT_EQ(RepCond[54], 7);

    // The same values again change nothing.
    TInpReportDlg again;
    again.SetData();
    // Counts real differences, not stored items: the reloaded texts give the same numbers.
    again.OKBtnClick();
    EXPECT_EQ(again.ModifiedFlag, 0);
}

TEST_F(InpReportTest, ABadStrengthStoresNoStoreyAndKeepsTheDialogOpen) {
    RepCond.fill(0);
    KaiLoad[0][kLoadRepFc] = 210;
    KaiLoad[1][kLoadRepFc] = 210;
    TInpReportDlg dlg;
    dlg.SetData();
    dlg.ChkRep1->setChecked(true);
    // A valid cell before the bad one. Storing row by row would already have put 300 into the
    // upper storey, so the cells must all be checked before any is written.
    dlg.StringGrid1->item(1, 1)->setText(QStringLiteral("30"));
    dlg.StringGrid1->item(2, 1)->setText(QStringLiteral("abc"));
    dlg.OKBtnClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(Boxes.Boxes().size(), 2u);
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("コンクリート強度の値が誤っています"));
    EXPECT_EQ(KaiLoad[1][kLoadRepFc], 210);
    EXPECT_EQ(KaiLoad[0][kLoadRepFc], 210);
    // The tick is not stored either, so a refusal leaves the other items alone as well.
    EXPECT_EQ(RepCond[1], 0);
    // A negative value is refused the same way.
    Boxes.Clear();
    dlg.StringGrid1->item(2, 1)->setText(QStringLiteral("-1"));
    dlg.OKBtnClick();
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("コンクリート強度の値が誤っています"));
    // The upper cell still holds the valid 30, so this again proves that nothing was stored.
    EXPECT_EQ(KaiLoad[1][kLoadRepFc], 210);
}

} // namespace
