/*
 * Checks the building-wide settings twice over: as a plain form, which SetData fills from the
 * global tables and Ok judges, and as the dialog around it, driven by clicks. Ok answers Stay with
 * a message when it refuses, Ok when it stores, and Cancel when nothing changed and W59 already
 * exists. What was stored is read back from the shared global arrays, and Boxes holds the messages
 * shown. A form has to be loaded before its fields are edited, and the tests that expect an
 * untouched or cancelled state first run one storing OK.
 */
#include "dialogs/GlobalData.h"

#include "DialogFixture.h"
#include "dialogs/AllKai.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

using namespace kv6;
using kvtest::DialogTest;

namespace {
// Each call reads the globals anew, so a form loaded after an OK starts from what that OK stored.
TGlobalDataForm Loaded() {
    TGlobalDataForm f;
    f.SetData();
    return f;
}
// An OK that stores once, so that W59 exists afterwards.
void FirstOk() {
    TGlobalDataForm f = Loaded();
    // A failed ASSERT leaves just this helper, not the calling test, and the flag below then stays
    // unset.
    ASSERT_EQ(f.Ok(), TOkResult::Ok); // no W59 yet
    bHasProfile = 1;                  // as the main window sets it after OK
}
} // namespace

// Each case edits one field of a fresh form through a pointer to member. Fractions are stored as
// thousandths, so 0.7 becomes 700, but 30 is accepted and stored as 1000. The angle is stored in
// whole degrees: 45.01 still passes as 45, while -45.02 is refused.
TEST_F(DialogTest, GlobalDataCoefficientsAndAngle) {
    struct Case {
        QString TGlobalDataForm::*edit;
        const char* text;
        bool passes;
        int item;
        int16_t stored;
        const char* message;
    };
    const Case cases[] = {
        {&TGlobalDataForm::Edit7, "30", true, kOptZoneFactor, 1000, ""},
        {&TGlobalDataForm::Edit7, "0.69", false, 0, 0,
         "地域係数を法令の値(0.7)より小さくすることはできません"},
        {&TGlobalDataForm::Edit7, "0.7", true, kOptZoneFactor, 700, ""},
        {&TGlobalDataForm::Edit8, "0.19", false, 0, 0,
         "標準層せん断力係数を法令の値(0.2)より小さくすることはできません"},
        {&TGlobalDataForm::Edit15, "45.01", true, kOptSeismicAngle, 45, ""},
        {&TGlobalDataForm::Edit15, "-45.02", false, 0, 0, "地震力の作用角は-45゜～45゜の範囲内です"},
        {&TGlobalDataForm::Edit0, "-40000", false, 0, 0, "値が適用範囲内にありません"},
    };
    for (const Case& c : cases) {
        // The building is set up again before each load, so a case does not build on the edits of
        // the one before it.
        kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
        TGlobalDataForm f = Loaded();
        f.*c.edit = QString::fromLatin1(c.text);
        // Without this, LastText could still return the message of an earlier case.
        Boxes.Clear();
        const TOkResult r = f.Ok();
        // Anything but Stay counts as accepted, since Cancel is no refusal either.
        EXPECT_EQ(r != TOkResult::Stay, c.passes) << c.text;
        if (c.passes)
            EXPECT_EQ(GlobalOpt[c.item], c.stored) << c.text;
        else
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message)) << c.text;
    }
}

// The lower limit of 20 for the unit weight is not applied while EditSnow2 is 0, so 5 passes. With
// 1 there, even 19 is refused.
TEST_F(DialogTest, GlobalDataSnow) {
    TGlobalDataForm f = Loaded();
    f.Snow = 1;
    f.EditSnow2 = "0";
    f.EditSnow1 = "5";
    f.EditSnow3 = "0.5";
    f.EditSnow4 = "0.2";
    EXPECT_EQ(f.Ok(), TOkResult::Ok);
    // The typed 0.5 and 0.2 do not turn into 50 and 20; after the accepted OK the slots hold 70
    // and 35.
    EXPECT_EQ(MatOpt[kMatSnowLong], 70);
    EXPECT_EQ(MatOpt[kMatSnowShort], 35);
    f.EditSnow2 = "1";
    f.EditSnow1 = "19";
    EXPECT_EQ(f.Ok(), TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "雪の単位重量を法令の値(20)より小さくすることはできません");
    // The refused OK leaves the slot at 0 although the form holds 1.
    EXPECT_EQ(SnowOpt[kSnowDepth], 0);
}

TEST_F(DialogTest, GlobalDataSteelPlateSwitchClearsWallLists) {
    FirstOk();
    // The 9 is a marker other than 0, so the zeros expected below must come from the switch.
    for (auto& row : WallList1) row[5] = 9;
    for (auto& row : WallList2) row[5] = 9;
    TGlobalDataForm f = Loaded();
    f.Wall2 = true;
    EXPECT_EQ(f.Ok(), TOkResult::Ok);
    for (const auto& row : WallList1) EXPECT_EQ(row[5], 0);
    for (const auto& row : WallList2) EXPECT_EQ(row[5], 0);
    EXPECT_EQ(GlobalOpt[kOptSteelPlateWall], 1);
    // Nothing changed and W59 present: the cancel result.
    EXPECT_EQ(Loaded().Ok(), TOkResult::Cancel);
}

// Three of the four slots are filled; a single 0 in one direction of one storey is enough for the
// refusal, and the chosen method is not stored either.
TEST_F(DialogTest, GlobalDataDirectCiNeedsEveryStorey) {
    TGlobalDataForm f = Loaded();
    f.Method = 1;
    KaiStory[0][kExchCiX] = 0.3f;
    KaiStory[0][kExchCiY] = 0.3f;
    KaiStory[1][kExchCiX] = 0.0f;
    KaiStory[1][kExchCiY] = 0.3f;
    EXPECT_EQ(f.Ok(), TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "層せん断力係数を直接入力してください");
    EXPECT_EQ(GlobalOpt[kOptSeismicForce], 0);
}

TEST_F(DialogTest, GlobalDataLateRefusalStoresNothing) {
    FirstOk();
    // The copies are taken after FirstOk, because that OK writes to the globals itself.
    const auto global = GlobalOpt;
    const auto kinds = KaiKind;
    const auto walls = WallList1;
    strProjectName = QStringLiteral("旧名称");
    for (int variant = 0; variant < 2; ++variant) {
        TGlobalDataForm f = Loaded();
        // These edits are bound for several different targets, so a store that ran before the last
        // check would show up in one of the comparisons below.
        f.Edit0 = "1200";
        f.KindTexts[0] = "塔屋階";
        f.Wall2 = true;
        f.Edit15 = "10";
        if (variant == 0)
            f.Profile.strTitle = QString(41, QLatin1Char('A'));
        else
            f.Edit8 = "0.19";
        EXPECT_EQ(f.Ok(), TOkResult::Stay);
        EXPECT_EQ(Boxes.LastText(),
                  variant == 0
                      ? QStringLiteral("「工事名称」の文字列が長すぎます")
                      : QStringLiteral("標準層せん断力係数を法令の値(0.2)より小さくすることはできません"));
        EXPECT_EQ(GlobalOpt, global);
        EXPECT_EQ(KaiKind, kinds);
        EXPECT_EQ(WallList1, walls);
        EXPECT_EQ(strProjectName, QStringLiteral("旧名称"));
    }
    TGlobalDataForm f = Loaded();
    // The longest accepted title has 40 characters; the refused one above had 41.
    f.Profile.strTitle = QString(40, QLatin1Char('A'));
    EXPECT_NE(f.Ok(), TOkResult::Stay);
    // The report header and the data file take the name entered.
    EXPECT_EQ(strProjectName, QString(40, QLatin1Char('A')));
    bHasProfile = 1;
    TProfile read;
    // A new TProfile has nothing of the form in it, so the name it returns must have been stored
    // outside the form.
    read.ReadProfile();
    EXPECT_EQ(read.strTitle, QString(40, QLatin1Char('A')));
}

TEST_F(DialogTest, GlobalDataFormTreeKindsAndControls) {
    TGlobalDataDlg dlg;
    dlg.SetData();
    EXPECT_EQ(dlg.windowTitle(), "建物の基本情報");
    EXPECT_EQ(dlg.PageControl1->count(), 13);
    EXPECT_EQ(dlg.PageControl1->currentWidget()->objectName(), "建物の種別");
    QTreeWidgetItem* loads = dlg.TreeView1->topLevelItem(0)->child(2);
    ASSERT_EQ(loads->text(0), "荷重関連");
    dlg.TreeView1->setCurrentItem(loads->child(1));
    EXPECT_EQ(dlg.PageControl1->currentWidget()->objectName(), "積雪荷重");
    // Selecting the heading instead of one of its children keeps the snow page in front.
    dlg.TreeView1->setCurrentItem(loads);
    EXPECT_EQ(dlg.PageControl1->currentWidget()->objectName(), "積雪荷重");

    EXPECT_TRUE(dlg.Edit7->isEnabled());
    EXPECT_FALSE(dlg.LabelInpCi->isEnabled());
    // The second method swaps the two ways of input: the coefficient controls go off and the link
    // to the direct values comes on.
    dlg.RadMethod[1]->click();
    EXPECT_FALSE(dlg.Edit7->isEnabled());
    EXPECT_FALSE(dlg.ChkRt->isEnabled());
    EXPECT_TRUE(dlg.LabelInpCi->isEnabled());

    EXPECT_FALSE(dlg.LabelSelKai1->isEnabled());
    ASSERT_EQ(dlg.LvKai1->topLevelItemCount(), 2);
    QTreeWidgetItem* row = dlg.LvKai1->topLevelItem(0);
    EXPECT_EQ(row->text(0), "Z2");
    row->setSelected(true);
    EXPECT_TRUE(dlg.LabelSelKai1->isEnabled());
    for (const char* expected : {"塔屋階", "地下階", "一般階"}) {
        // The row stays selected between clicks, so each click moves the same storey on to its
        // next kind.
        dlg.LabelSelKai1Click();
        EXPECT_EQ(row->text(1), QString::fromUtf8(expected));
    }
}

TEST_F(DialogTest, GlobalDataTwinTowerNeedsFloorsAndSpans) {
    TGlobalDataDlg dlg;
    dlg.SetData();
    dlg.ChkTwin->setChecked(true);
    dlg.LabelTwinClick(); // three floors (highest index 2) but only 2 spans
    EXPECT_EQ(Boxes.LastText(), "スパン数が 3 未満の建物にこの指定を使うことはできません");
    EXPECT_FALSE(dlg.ChkTwin->isChecked());
    // Now both conditions fail, as the spans are still too few. The message about storeys shows
    // that this check comes first.
    JikuKaiNum[2] = 1;
    dlg.LabelTwinClick();
    EXPECT_EQ(Boxes.LastText(), "平屋の建物にこの指定を使うことはできません");
}

TEST_F(DialogTest, GlobalDataCiTypedThroughTheTable) {
    TGlobalDataDlg dlg;
    // The slots start from the loads in force, so the change that OK finds comes from the typed
    // values.
    for (int k = 0; k <= JikuKaiNum[2]; ++k)
        for (int d = 0; d < 2; ++d) KaiStory[k][d] = KaiLoad[k][d] / 1000.0f;
    dlg.SetData();
    dlg.RadMethod[1]->click();
    const float typed[2][2] = {{0.25f, 0.3f}, {0.2f, 0.215f}}; // storeys 1 and 0
    // The hook stands in for the modal run of the sub-dialog: it fills the table, presses its OK
    // and hands the result back.
    dlg.ExecDialog = [&](QDialog& sub) {
        auto& table = dynamic_cast<TAllKaiDlg&>(sub);
        EXPECT_EQ(table.nStat, 1);
        // Row 0 and column 0 are skipped. Row 1 belongs to the upper storey, so typed[0] ends up
        // in KaiLoad[1].
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 2; ++c)
                table.StringGrid1->item(r, c)->setText(QString::number(typed[r - 1][c - 1]));
        table.BtnOkClick();
        return table.result();
    };
    dlg.LabelInpCiClick();
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_GT(dlg.ModifiedGlobal, 0);
    // KaiLoad = round(slot x 1000)
    EXPECT_EQ(KaiLoad[1][kLoadCiX], 250);
    EXPECT_EQ(KaiLoad[1][kLoadCiY], 300);
    EXPECT_EQ(KaiLoad[0][kLoadCiX], 200);
    EXPECT_EQ(KaiLoad[0][kLoadCiY], 215);
    EXPECT_EQ(GlobalOpt[kOptSeismicForce], 1);
    EXPECT_TRUE(QFile::exists(WorkFileName(59)));
}

// The captions of the stress and drift settings.
TEST_F(DialogTest, GlobalDataCaptions) {
    // SetData is not called here, so the captions must already be in place after construction.
    TGlobalDataDlg dlg;
    EXPECT_EQ(dlg.ChkTawami->text(), "常時荷重による梁のたわみ量を精算する");
    EXPECT_EQ(dlg.ChkBeta1->text(), "べた基礎の反力による応力計算を行う");
    const auto items = [](const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    };
    // Comparing whole lists also fixes the number and the order of the entries.
    EXPECT_EQ(items(dlg.CboBeta1), (QStringList{"建物全体の平均接地圧の値を用いる", "各柱ごとの「軸力／支配面積」の値を用いる",
                                                "底版全体を剛体として計算する"}));
    EXPECT_EQ(items(dlg.CboBeta3), (QStringList{"最下階の地中梁にのみ考慮する", "すべての柱・梁に考慮する"}));
    EXPECT_EQ(dlg.RadSoukan[0]->text(), "その階の柱の層間変形角の平均値とする");
    EXPECT_EQ(dlg.RadSoukan[1]->text(), "上下階の剛心位置の変位差から算出する");
    EXPECT_EQ(dlg.RadSoukan[2]->text(), "床並進モデルの剛性から算出する");
}
