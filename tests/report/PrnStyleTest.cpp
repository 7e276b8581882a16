// The print format and report items dialog and the header preview.
#include "report/PrnStyle.h"

#include "common/gui/ShowHeader.h"
#include "dialogs/Profile.h"
#include "model/Globals.h"
#include "model/ReportHeader.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <set>

using namespace kv6;

namespace {

// Each test gets its own dialog, built on a fresh model and already loaded from the settings
// globals. The dialog is not shown; the tests set its widgets and call its handlers directly, then
// read the widgets or the globals back.
class PrnStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        // The registry defaults of the print settings.
        nFontSize = 9;
        nSmallFontSize = 7;
        nLeftMargin = 20;
        nTopMargin = 15;
        nLineSpace = 1;
        PrnScale1 = PrnScale2 = 5.0f;
        nFrameWall = 1;
        nNormalLine = 1;
        nBoldLine = 3;
        // Eight entries, all on but index 6. Tests that expect a flag to change rely on these
        // start values.
        PrnFrame = {true, true, true, true, true, true, false, true};
        nExScale1 = 50;
        nExScale2 = 70;
        dlg = std::make_unique<TPrnStyleDlg>();
        // Loading comes last because it copies the globals into the widgets; a global changed
        // after this point reaches the dialog only through another LoadSettings, which is why
        // several tests call it again.
        dlg->LoadSettings();
    }
    // The pages are child items, so the search needs MatchRecursive; without it only the two roots
    // would be found. If a text occurs twice the first item wins, and an unknown text gives
    // nullptr.
    QTreeWidgetItem* Node(const QString& text) const {
        const auto items = dlg->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return items.isEmpty() ? nullptr : items.first();
    }
    void Click(const QString& node) {
        QTreeWidgetItem* item = Node(node);
        ASSERT_NE(item, nullptr) << node.toStdString();
        // Selecting an item from code does not emit itemClicked, so the signal is sent by hand,
        // after the selection, as a mouse click would leave it. The ASSERT above ends only this
        // helper; the calling test goes on.
        dlg->TreeView1->setCurrentItem(item);
        emit dlg->TreeView1->itemClicked(item, 0);
    }
    // Collects the message boxes the dialog raises, so a test can count them and read the last
    // text. Declared before dlg, it is destroyed after it.
    kv::TBoxAnswerer boxes;
    std::unique_ptr<TPrnStyleDlg> dlg;
};

TEST_F(PrnStyleTest, PagesThroughTheTree) {
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("印刷書式と項目の設定"));
    ASSERT_EQ(dlg->PageControl1->count(), 14);
    // The dialog is not on screen, so isVisible would be false for every widget. isVisibleTo and
    // isHidden tell whether the widget itself has been hidden.
    EXPECT_FALSE(dlg->PageControl1->tabBar()->isVisibleTo(dlg.get()));
    EXPECT_EQ(dlg->CurrentPage(), 0);
    EXPECT_TRUE(dlg->LabelAllOff->isHidden());
    // Two roots with the format pages and the item pages below them.
    ASSERT_EQ(dlg->TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(dlg->TreeView1->topLevelItem(0)->text(0), QStringLiteral("印刷書式の設定"));
    EXPECT_EQ(dlg->TreeView1->topLevelItem(0)->childCount(), 5);
    EXPECT_EQ(dlg->TreeView1->topLevelItem(1)->text(0), QStringLiteral("印刷項目の設定"));
    EXPECT_EQ(dlg->TreeView1->topLevelItem(1)->childCount(), 9);
    const auto& names = TPrnStyleDlg::PageNames();
    // Counts down because the dialog opens on page 0: each click, the one for page 0 included,
    // then has to change the page. Pages 0 to 4 set the format, 5 to 13 hold the items, and only
    // the latter offer the label that clears all items.
    for (int p = 13; p >= 0; --p) {
        Click(names[static_cast<std::size_t>(p)]);
        EXPECT_EQ(dlg->CurrentPage(), p);
        EXPECT_EQ(dlg->PageControl1->tabText(p), names[static_cast<std::size_t>(p)]);
        EXPECT_EQ(dlg->LabelAllOff->isHidden(), p < 5) << p;
    }
    // A root node shows no page of its own.
    Click(QStringLiteral("総合所見等"));
    // The loop ended on page 0, so page 13 is opened first; otherwise staying on the page could
    // not be told from a jump back to page 0.
    Click(QStringLiteral("印刷書式の設定"));
    EXPECT_EQ(dlg->CurrentPage(), 13);
}

TEST_F(PrnStyleTest, ItemCheckBoxesByName) {
    std::set<int> hidden;
    for (int j : {10, 15, 17, 22, 33, 34,  40,  42,  44,  48,  50,  58,  59,  62,  64,
                  65, 67, 88, 92, 95, 100, 102, 103, 107, 110, 112, 113, 114, 115, 116})
        hidden.insert(j);
    // Jobs are numbered from 1, and the object name adds 300: job 40 is CheckBox340. The hidden
    // boxes exist too and keep their slot in ChkBox, so an index always equals its job number.
    for (int j = 1; j <= 118; ++j) {
        auto* c = dlg->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(300 + j));
        ASSERT_NE(c, nullptr) << j;
        EXPECT_EQ(c, dlg->ChkBox[static_cast<std::size_t>(j)]);
        EXPECT_EQ(c->text(), ReportItemCaption(j));
        EXPECT_EQ(c->isHidden(), hidden.count(j) == 1) << j;
    }
    EXPECT_EQ(dlg->ChkBox[3]->text(), QStringLiteral("節点の移動量 ( 伏図 ) *"));
    EXPECT_EQ(dlg->ChkBox[118]->text(), QStringLiteral("エコープリント"));
    // Each job once on the item pages.
    std::multiset<int> seen;
    // A multiset keeps repeats, so a count of 1 rules out both a job missing from the sections and
    // a job listed twice.
    for (const auto& s : ReportItemSections()) seen.insert(s.Jobs.begin(), s.Jobs.end());
    for (int j = 1; j <= 118; ++j) EXPECT_EQ(seen.count(j), 1u) << j;

    // "全項目の選択を解除する" clears the hidden ones too.
    PrnItems.fill(1);
    dlg->LoadSettings();
    // Job 40 is one of the hidden boxes; it must start checked, or finding it cleared afterwards
    // would prove nothing.
    ASSERT_TRUE(dlg->ChkBox[40]->isChecked());
    dlg->LabelAllOffClick();
    for (int j = 1; j <= 118; ++j) EXPECT_FALSE(dlg->ChkBox[static_cast<std::size_t>(j)]->isChecked()) << j;
    dlg->StoreSettings();
    for (int j = 1; j <= 118; ++j) EXPECT_EQ(PrnItems[static_cast<std::size_t>(j)], 0) << j;
}

TEST_F(PrnStyleTest, WallDisplayDisablesTheWallOptions) {
    ASSERT_EQ(dlg->CboFrameWall->currentIndex(), 1);
    EXPECT_TRUE(dlg->ChkFrame3->isEnabled());
    EXPECT_TRUE(dlg->ChkFrame7->isEnabled());
    // ChkFrame7 follows ChkFrame3.
    dlg->ChkFrame3->click();
    EXPECT_FALSE(dlg->ChkFrame3->isChecked());
    EXPECT_FALSE(dlg->ChkFrame7->isEnabled());
    EXPECT_TRUE(dlg->ChkFrame4->isEnabled());
    dlg->ChkFrame3->click();
    EXPECT_TRUE(dlg->ChkFrame7->isEnabled());
    // "表示しない".
    dlg->CboFrameWall->setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // handler has to be triggered here.
    emit dlg->CboFrameWall->activated(0);
    for (QCheckBox* c : {dlg->ChkFrame3, dlg->ChkFrame4, dlg->ChkFrame5, dlg->ChkFrame7})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(dlg->ChkFrame0->isEnabled());
    dlg->StoreSettings();
    // PrnFrame[2] follows the wall list: index 0 stores false, and index 2 further down stores
    // true again with no check box clicked in between.
    EXPECT_FALSE(PrnFrame[2]);
    EXPECT_EQ(nFrameWall, 0);
    dlg->CboFrameWall->setCurrentIndex(2);
    emit dlg->CboFrameWall->activated(2);
    EXPECT_TRUE(dlg->ChkFrame5->isEnabled());
    dlg->StoreSettings();
    EXPECT_TRUE(PrnFrame[2]);
}

// The reset covers font sizes, margins, line spacing and line widths. The output scale is changed
// as well, to show that the reset leaves it alone.
TEST_F(PrnStyleTest, ResetToTheStandardValues) {
    dlg->EditFontSize1->setText("12");
    dlg->EditFontSize2->setText("8");
    dlg->EditLeftMargin1->setText("30");
    dlg->EditTopMargin1->setText("25");
    dlg->CboLineSpace->setCurrentIndex(2);
    dlg->cboNormalWidth->setCurrentIndex(5);
    dlg->CboBoldWidth->setCurrentIndex(0);
    dlg->EditPrnScale1->setText("7.5");
    dlg->LabelResetClick();
    EXPECT_EQ(dlg->EditFontSize1->text(), QStringLiteral("9"));
    EXPECT_EQ(dlg->EditFontSize2->text(), QStringLiteral("7"));
    EXPECT_EQ(dlg->EditLeftMargin1->text(), QStringLiteral("20"));
    EXPECT_EQ(dlg->EditTopMargin1->text(), QStringLiteral("15"));
    EXPECT_EQ(dlg->CboLineSpace->currentText(), QStringLiteral("標準"));
    EXPECT_EQ(dlg->cboNormalWidth->currentText(), QStringLiteral("0.75"));
    EXPECT_EQ(dlg->CboBoldWidth->currentText(), QStringLiteral("1.25"));
    EXPECT_EQ(dlg->EditPrnScale1->text(), QStringLiteral("7.5")); // the other settings stay
}

TEST_F(PrnStyleTest, FieldChecks) {
    struct Case {
        QLineEdit* edit;
        const char* text;
        const char* warning; // nullptr: accepted
    } cases[] = {
        {dlg->EditFontSize1, "10.5", "正の整数値を入力して下さい (フォントサイズ)"},
        {dlg->EditFontSize2, "0", "正の整数値を入力して下さい (フォントサイズ)"},
        {dlg->EditLeftMargin1, "abc", "正の整数値を入力して下さい (左余白)"},
        {dlg->EditTopMargin1, "-3", "正の整数値を入力して下さい (上余白)"},
        {dlg->EditPrnScale1, "-1", "正の実数値を入力して下さい (出力スケール)"},
        {dlg->EditPrnScale2, "x", "正の実数値を入力して下さい (出力スケール)"},
        {dlg->EditScale1, "2.5", "正の整数値を入力して下さい (必要保有水平耐力図の出力スケール)"},
        {dlg->EditScale2, "", "正の整数値を入力して下さい (Q-δ図の出力スケール)"},
        {dlg->EditPrnScale1, "0", nullptr},
        {dlg->EditFontSize1, " 11 ", nullptr},
    };
    for (const Case& c : cases) {
        // Every case starts from reloaded fields, a result of 0 and an empty box list; a bad text
        // left by the case before would otherwise raise its own warning. The edit pointers stay
        // valid because the dialog is not rebuilt.
        dlg->LoadSettings();
        dlg->setResult(0);
        boxes.Clear();
        c.edit->setText(QString::fromUtf8(c.text));
        dlg->OKBtnClick();
        if (c.warning) {
            ASSERT_EQ(boxes.Boxes().size(), 1u) << c.text;
            EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.warning));
            // A refused entry leaves the result at 0, so the dialog is not accepted; an accepted
            // one sets it to 1.
            EXPECT_EQ(dlg->result(), 0);
        } else {
            EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
            EXPECT_EQ(dlg->result(), 1);
        }
    }
    // Two failing fields: only the first in the order of the checks.
    dlg->LoadSettings();
    dlg->setResult(0);
    boxes.Clear();
    // The field checked later is filled first, so the expected warning depends on the order of the
    // checks and not on the order of editing.
    dlg->EditScale2->setText("0");
    dlg->EditPrnScale1->setText("-1");
    dlg->PrintBtnClick();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("正の実数値を入力して下さい (出力スケール)"));
    // A failed print request is not carried over to a later "完了".
    EXPECT_EQ(dlg->PrintBegin, 0);

    // A scale of 0 is stored as 5.0, the font sizes trimmed.
    dlg->LoadSettings();
    dlg->EditPrnScale1->setText("0");
    dlg->EditPrnScale2->setText("7.25");
    dlg->EditFontSize1->setText(" 10");
    dlg->StoreSettings();
    EXPECT_FLOAT_EQ(PrnScale1, 5.0f);
    EXPECT_FLOAT_EQ(PrnScale2, 7.25f);
    EXPECT_EQ(nFontSize, 10);
    // Shown again with one decimal.
    dlg->LoadSettings();
    // 7.25 is exact in binary and lies midway between 7.2 and 7.3. The expected text rounds it up;
    // a formatter that rounds halves to even would show 7.2.
    EXPECT_EQ(dlg->EditPrnScale2->text(), QStringLiteral("7.3"));
}

TEST_F(PrnStyleTest, SettingsRoundTrip) {
    nLoadX = 2;
    nLoadY = 1;
    bPrnStandard = true;
    nRankContents = 3;
    nGrayColor = 2;
    bStrDir = true;
    nCurveScaleEx = 2;
    PrnItems.fill(0);
    PrnItems[117] = 1;
    dlg->LoadSettings();
    EXPECT_EQ(dlg->CboLoadX->currentIndex(), 2);
    EXPECT_EQ(dlg->CboLoadY->currentIndex(), 1);
    EXPECT_TRUE(dlg->ChkPrnStandard->isChecked());
    EXPECT_TRUE(dlg->ChkRankContents->isChecked());
    EXPECT_TRUE(dlg->ChkBox[117]->isChecked());
    // The neighbour of job 117 must stay off, which catches an index shifted by one.
    EXPECT_FALSE(dlg->ChkBox[116]->isChecked());
    dlg->StoreSettings();
    // The setting passes through a check box, so 3 loads as checked and comes back as 1. The list
    // positions below keep their value.
    EXPECT_EQ(nRankContents, 1);
    EXPECT_EQ(nGrayColor, 2);
    EXPECT_TRUE(bStrDir);
    EXPECT_EQ(nCurveScaleEx, 2);
    EXPECT_EQ(nLoadX, 2);
    EXPECT_EQ(PrnItems[117], 1);
    EXPECT_EQ(nExScale1, 50);
}

TEST_F(PrnStyleTest, HeaderPreview) {
    QString shown, reason;
    bool infoVisible = true;
    // Stands in for running the preview modally: it activates the form by hand, copies out what
    // the form shows and returns 1. The cast to a reference throws if the dialog passed is of
    // another type. The captured variables are overwritten at each HeaderBtnClick.
    dlg->ExecDialog = [&](QDialog& d) {
        auto& h = dynamic_cast<kv::TShowHeaderDlg&>(d);
        h.FormActivate();
        shown = h.EditHeader->text();
        reason = h.LabelMessage->text();
        infoVisible = !h.LabelInfo->isHidden() && !h.LabelMessage->isHidden();
        EXPECT_EQ(h.windowTitle(), QStringLiteral("ヘッダーの表示"));
        return 1;
    };
    // Never calculated: the reason of a run not made from the start.
    nReCalcMark = 0;
    dlg->HeaderBtnClick();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Kelvane Ver."))) << shown.toStdString();
    EXPECT_TRUE(infoVisible);
    EXPECT_EQ(reason, QStringLiteral("・ ") + ReportHeaderReasonText(kHeaderNotFromStart));
    // A current calculation: no reason.
    nReCalcMark = 1;
    nCalcStartDate = 20260101;
    // All four results are present and no part counts as modified, which together with the mark
    // and the date above makes the calculation current; the preview then hides its notice.
    bRsltPre = bRsltCalc = bRsltStr = bRsltMat = true;
    nModPre = nModCalc = nModStr = nModMat = 0;
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 1;
    nMsg = 0;
    dlg->HeaderBtnClick();
    EXPECT_FALSE(infoVisible);
    EXPECT_TRUE(shown.contains(QStringLiteral("工事名称"))) << shown.toStdString();
    // The building name as last entered in the report information, not the
    // one the data file was read with.
    strProjectName = QStringLiteral("旧名称");
    TProfile profile;
    profile.InitProfile();
    profile.strTitle = QStringLiteral("新名称");
    ASSERT_TRUE(profile.WriteProfile());
    bHasProfile = 1;
    dlg->HeaderBtnClick();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/新名称"))) << shown.toStdString();
    // The preview does more than format the new name: it also replaces the global, so the old name
    // is gone after the click.
    EXPECT_EQ(strProjectName, QStringLiteral("新名称"));
}

} // namespace
