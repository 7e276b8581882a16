// KVW2's floor data dialog: the stored forms of its items and their
// ranges, the floor name checks, the change counters by group, and a
// refusal that leaves the floor as it was.
#include "walltype/dialogs/KaiData.h"

#include "platform/MessageBox.h"
#include "walltype/core/ZelEditW0.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

constexpr std::size_t kNotEdited = 31; // an item the dialog does not edit

// Floors 1F, 2F, RF with 3000 mm storeys; floor 1 is edited.
class WallKaiDataTest : public ::testing::Test {
protected:
    // Also called by hand at the start of each case in a loop, so it has to set every table entry
    // a case can change.
    void SetUp() override {
        ResetModelTables(0);
        // The number of the last floor and not a count: 2 means the three floors 0 to 2.
        JikuKaiNum[2] = 2;
        for (int f = 0; f < 3; ++f) {
            JikuKaiName[kFloorNameBase + f] = QStringList{"1F", "2F", "RF"}[f];
            SpanLen[kStoreyHeightBase + f] = 3000.0f;
            KaiKind[f][kKaiKindFloor] = 1;
        }
        KaiBasic.fill(0);
        // Unit weights are kept in hundredths and the finish in thousandths, so 2400 is shown as
        // 24 and the finish of 1000 as 1.
        KaiBasic[kBasicWeightRC] = 2400;
        KaiBasic[kBasicWallWeight] = 2400;
        KaiBasic[kBasicSubBeamWeight] = 2400;
        KaiBasic[kBasicFinish] = 1000;
        KaiBasic[kBasicSlab] = 150;
        KaiBasic[kBasicBeamDepth] = 600;
        KaiBasic[kBasicFc] = 21;
        KaiBasic[kBasicSeismicUpX] = KaiBasic[kBasicSeismicUpY] = 100;
        KaiBasic[kNotEdited] = 77;
    }
    // CurKai and Temp are set before SetData, which fills the edit texts from them. Each call
    // starts from the tables as they are now, including what an earlier Ok() stored.
    static TKaiDataForm Loaded() {
        TKaiDataForm f;
        f.CurKai = 1;
        f.Temp = KaiBasic;
        f.SetData();
        return f;
    }
    kv::TBoxAnswerer Boxes;
};

TEST_F(WallKaiDataTest, ItemsAndTheirRanges) {
    struct Case {
        QString TKaiDataForm::*edit;
        const char* text;
        bool light;
        const char* refusal; // empty: passes
        int item;
        int16_t stored;
    };
    const char* fc = "コンクリート強度が適用範囲外です";
    const char* factor = "地震力の割増率は 1.0 以上にして下さい";
    // A finish of 30 is stored as 30000, while 31 passes and is stored as 0. The upper strength
    // limit depends on the light concrete choice: 36 with it, 60 without. The factor 0.999 is
    // refused although it would round to 100, so the check looks at the typed value and not at the
    // stored one.
    const Case cases[] = {
        {&TKaiDataForm::Edit3, "31", false, "", kBasicFinish, 0},
        {&TKaiDataForm::Edit3, "30", false, "", kBasicFinish, 30000},
        {&TKaiDataForm::Edit3, "0.65", false, "", kBasicFinish, 650},
        {&TKaiDataForm::Edit1, "23.5", false, "", kBasicWeightRC, 2350},
        {&TKaiDataForm::Edit13, "60", false, "", kBasicFc, 60},
        {&TKaiDataForm::Edit13, "36", true, "", kBasicFc, 36},
        {&TKaiDataForm::Edit13, "37", true, fc, 0, 0},
        {&TKaiDataForm::Edit13, "61", false, fc, 0, 0},
        {&TKaiDataForm::Edit13, "17", false, fc, 0, 0},
        {&TKaiDataForm::Edit22, "0.999", false, factor, 0, 0},
        {&TKaiDataForm::Edit23, "1.0", false, "", 23, 100},
        {&TKaiDataForm::Edit22, "1.25", false, "", 22, 125},
        {&TKaiDataForm::Edit24, "-50", false, "", 24, -50},
        {&TKaiDataForm::Edit4, "-1", false, "正の実数値を入力して下さい", 0, 0},
    };
    for (const Case& c : cases) {
        // Puts back the starting values, or what one case stored would become the comparison base
        // of the next.
        SetUp();
        const auto before = KaiBasic;
        TKaiDataForm f = Loaded();
        f.*c.edit = QString::fromLatin1(c.text);
        f.ConLc = c.light;
        Boxes.Clear();
        const TKaiOk r = f.Ok();
        if (*c.refusal) {
            EXPECT_EQ(r, TKaiOk::Stay) << c.text;
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.refusal)) << c.text;
            EXPECT_EQ(KaiBasic, before) << c.text;
        } else {
            // Not compared with Ok, because a valid value may equal the stored one: a factor of
            // 1.0 is the 100 already there.
            EXPECT_NE(r, TKaiOk::Stay) << c.text << " " << Boxes.LastText().toStdString();
            EXPECT_EQ(KaiBasic[static_cast<std::size_t>(c.item)], c.stored) << c.text;
            EXPECT_EQ(KaiBasic[kNotEdited], 77);
        }
    }
}

// Names are compared after trimming: blanks alone count as no name, and " 2F " is the floor's own
// name, so nothing has changed and the result is Cancel.
TEST_F(WallKaiDataTest, FloorNameMustBeGivenAndItsOwn) {
    TKaiDataForm f = Loaded();
    f.Name = "  ";
    EXPECT_EQ(f.Ok(), TKaiOk::Stay);
    EXPECT_EQ(Boxes.LastText(), "階名称は省略出来ません");
    f.Name = "RF";
    EXPECT_EQ(f.Ok(), TKaiOk::Stay);
    EXPECT_EQ(Boxes.LastText(), "この階名称は使われています");
    f.Name = " 2F ";
    EXPECT_EQ(f.Ok(), TKaiOk::Cancel); // its own name, nothing changed
    f.Name = "2FL";
    EXPECT_EQ(f.Ok(), TKaiOk::Ok);
    EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2FL");
    EXPECT_EQ(f.ModifiedFlag1, 1);
}

// The storey height keeps the bound the document reader keeps: a longer
// one is refused with nothing stored, 100 m itself is taken, and the few
// thousandths below zero the number check lets pass are stored as 0.
TEST_F(WallKaiDataTest, StoreyHeightWithinABuilding) {
    TKaiDataForm f = Loaded();
    f.Height = "100001";
    EXPECT_EQ(f.Ok(), TKaiOk::Stay);
    EXPECT_EQ(Boxes.LastText(), "階高が適用範囲内にありません");
    EXPECT_EQ(SpanLen[kStoreyHeightBase + 1], 3000.0f);
    f.Height = "100000";
    EXPECT_EQ(f.Ok(), TKaiOk::Ok);
    EXPECT_EQ(SpanLen[kStoreyHeightBase + 1], 100000.0f);
    // Reloaded, so that the next height is entered on a form that shows the stored 100000.
    f = Loaded();
    f.Height = "-0.0005";
    EXPECT_EQ(f.Ok(), TKaiOk::Ok);
    EXPECT_EQ(SpanLen[kStoreyHeightBase + 1], 0.0f);
}

TEST_F(WallKaiDataTest, ChangesCountByGroup) {
    TKaiDataForm f = Loaded();
    f.Height = "3000.005"; // within 0.01 mm: no change
    EXPECT_EQ(f.Ok(), TKaiOk::Cancel);
    EXPECT_EQ(SpanLen[kStoreyHeightBase + 1], 3000.0f);
    f.Height = "3100";
    f.Kind = 2;
    // The height and the floor kind each add one to the first counter, which gives 2; the second
    // counter stays at 0.
    EXPECT_EQ(f.Ok(), TKaiOk::Ok);
    EXPECT_EQ(f.ModifiedFlag1, 2);
    EXPECT_EQ(f.ModifiedFlag2, 0);
    EXPECT_EQ(SpanLen[kStoreyHeightBase + 1], 3100.0f);
    EXPECT_EQ(KaiKind[1][kKaiKindFloor], 2);

    f = Loaded();
    f.Edit22 = "1.1";
    f.ConLc = true;
    EXPECT_EQ(f.Ok(), TKaiOk::Ok);
    EXPECT_EQ(f.ModifiedFlag1, 0);
    // The factor and the light concrete choice together give 2 here, and the first counter is not
    // touched.
    EXPECT_EQ(f.ModifiedFlag2, 2);
    EXPECT_EQ(f.ModifiedFlag3, 1); // item 29 is in the sum of 26..29
}

TEST_F(WallKaiDataTest, RefusalLeavesTheFloorAsItWas) {
    // Copies of whole tables, so a change to any entry shows and not only one to the edited floor.
    const auto basic = KaiBasic;
    const auto names = JikuKaiName;
    const auto heights = SpanLen;
    const auto kinds = KaiKind;
    TKaiDataForm f = Loaded();
    f.Name = "2FX";
    f.Height = "3500";
    f.Kind = 0;
    f.Edit9 = "700";
    // The only bad value. The name, height, kind and beam depth are all valid, so the test fails
    // if any of them is written before the last check is done.
    f.Edit13 = "17";
    EXPECT_EQ(f.Ok(), TKaiOk::Stay);
    EXPECT_EQ(Boxes.LastText(), "コンクリート強度が適用範囲外です");
    EXPECT_EQ(KaiBasic, basic);
    EXPECT_EQ(JikuKaiName, names);
    EXPECT_EQ(SpanLen, heights);
    EXPECT_EQ(KaiKind, kinds);
}

TEST_F(WallKaiDataTest, DialogShowsAndStoresThroughItsControls) {
    TKaiDataDlg dlg;
    dlg.CurKai = 1;
    dlg.Temp = KaiBasic;
    dlg.SetData();
    EXPECT_EQ(dlg.windowTitle(), "この階の情報");
    EXPECT_EQ(dlg.PageControl1->tabText(0), "基本情報");
    EXPECT_EQ(dlg.EditName->text(), "2F");
    EXPECT_EQ(dlg.EditHeight->text(), "3000");
    EXPECT_EQ(dlg.Edit1->text(), "24");
    EXPECT_EQ(dlg.Edit3->text(), "1");
    EXPECT_EQ(dlg.CboKai1->currentText(), "一般階");
    dlg.BtnOkClick();
    // OK without an edit closes the dialog as rejected, so the caller does not take it for a
    // change; the new beam depth then closes it as accepted.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    dlg.Edit9->setText("650");
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(KaiBasic[kBasicBeamDepth], 650);
    EXPECT_EQ(dlg.ModifiedFlag1, 1);
}

} // namespace
