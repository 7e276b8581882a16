// KVW2's list editors and the commands around them: the main beam, sub-beam
// and member load lists (registration on leaving an entry, name checks,
// automatic marks, deletion with its in-use test and renumbering on every
// floor), the list overview locked to an open editor, the removal of unused
// slab and sub-beam marks and the mouse settings.
#include "common/ListEntry.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefBeam.h"
#include "walltype/dialogs/DefBeamLoad.h"
#include "walltype/dialogs/DefSubBeam.h"
#include "walltype/dialogs/DelList.h"
#include "walltype/dialogs/EnvSet.h"
#include "walltype/dialogs/OverView.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/PlanEditing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <vector>
#include <algorithm>
#include <limits>

using namespace kvw2;
using kv::TBoxAnswer;
using kv::TBoxAnswerer;
using kvw2test::TWallBuilding;

namespace {

// Passed to ChangeMode and to the dialogs' CboModeClick. The value also serves as the index in the
// mode combo, as the deletion test compares CboMode->currentIndex() with kNew.
constexpr int kNew = kv::kInpNew;
constexpr int kUpdate = kv::kInpUpdate;

// A main beam section row in use: width x depth.
void SetSection(int row, int b, int d) {
    // Column 0 is 0 for a row in use and -1 for a free one. The sizes start at column 2, and the
    // unset columns up to 6 stay -1 to end the size list: 300 x 600 is stored as 300, 600, -1, -1,
    // -1. The columns from 7 on are 0. The name list is not touched, so a test must add the
    // matching "mark;row" entry itself.
    BeamList[row].fill(0);
    for (int i = 0; i <= 6; ++i) BeamList[row][i] = -1;
    BeamList[row][0] = 0;
    BeamList[row][2] = static_cast<int16_t>(b);
    BeamList[row][3] = static_cast<int16_t>(d);
}

// Same column layout as SetSection, but in the sub-beam table. SubBeamName has to be filled
// separately.
void SetSubSection(int row, int b, int d) {
    SubBeamList[row].fill(0);
    for (int i = 0; i <= 6; ++i) SubBeamList[row][i] = -1;
    SubBeamList[row][0] = 0;
    SubBeamList[row][2] = static_cast<int16_t>(b);
    SubBeamList[row][3] = static_cast<int16_t>(d);
}

// Sub-beam b of pattern p with section mark.
void SetSubBeam(int p, int b, int mark) {
    // Element 2 of a sub-beam is its section mark, the value the deletion tests read back.
    // Data[20] is the pattern's sub-beam count. It is raised to b + 1 but not lowered here, so a
    // pattern that is to hold fewer sub-beams needs its count set back first, as SharedPattern
    // does.
    SlabInfo[p].Beam[b] = {0, 1, static_cast<int16_t>(mark), 0, 0, 0, 0, 0, -1, 0};
    SlabInfo[p].Data[20] = static_cast<int16_t>(std::max<int>(SlabInfo[p].Data[20], b + 1));
}

// Keeps the combo's own order, so a comparison with the result also checks the sorting.
QStringList Names(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// The lists and the floor tables are globals. A test fills them directly, opens an editor on them
// with InitFromModel and then reads both the editor's fields and the globals. Every test starts
// with floor 0 current on a building of two spans by one with two floors.
class WallListEditorsTest : public ::testing::Test {
protected:
    // The building is laid out after the window exists, and UpdateFloor then derives the floor
    // data from it. The change counters are zeroed last, so a test that expects nModify to be 1
    // counts its own change and nothing from the set-up.
    void SetUp() override {
        form = std::make_unique<TMainForm>(QStringList{});
        form->Drawing().SetViewCanvas(&cv);
        form->Drawing().SetRulerCanvases(&cv, &cv);
        b = std::make_unique<TWallBuilding>();
        b->Axes({6000, 6000}, {4000}).Floors({"1F", "2F"});
        nCurKai = 0;
        UpdateFloor();
        nModify = nModGeom = nModPre = nModCalc = nModMat = 0;
    }
    void TearDown() override {
        // The window was given the address of cv, and cv is declared after form, so it would be
        // destroyed first. Resetting the window here ends it while the canvas still exists. The
        // two flags are globals and would otherwise carry an open editor or overview into the next
        // test.
        form.reset();
        bListEditOpen = bOverViewOpen = false;
    }
    // Writes floor 1 from tables set by fill, then floor 0 from fill0, and
    // leaves floor 0 current.
    void TwoFloors(const std::function<void()>& fill1, const std::function<void()>& fill0) {
        // Both fills work on the same global tables, so floor 1 has to be in its file before floor
        // 0 is filled.
        fill1();
        WriteFloorFile(1);
        // Takes floor 1's patterns off the grid so that they do not appear on floor 0 as well. The
        // other tables are left as fill1 set them, so fill0 must overwrite whatever has to differ
        // between the floors.
        for (auto& row : NodeInfo)
            for (auto& p : row) p[kNodeFraming] = -1;
        fill0();
        WriteFloorFile(0);
        nCurKai = 0;
        LoadFloor(0);
        UpdateFloor();
    }
    // One pattern on span [0,0] and, sharing it, on span [1,0].
    static int SharedPattern(std::initializer_list<int> marks) {
        // The count is set to 0 so that SetSubBeam raises it to exactly the number of marks given:
        // {2, 0} makes two sub-beams and a count of 2. Both grid points name pattern 0, so code
        // that walks the grid meets the same pattern twice. The return value is the pattern
        // number.
        SlabInfo[0] = EmptyPattern();
        SlabInfo[0].Data[20] = 0;
        int k = 0;
        for (int m : marks) SetSubBeam(0, k++, m);
        NodeInfo[0][0][kNodeFraming] = 0;
        NodeInfo[1][0][kNodeFraming] = 0;
        return 0;
    }

    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TWallBuilding> b;
    kv::TRecordingCanvas cv{4000, 4000};
    // Answers the message boxes from the list given to Script and records their texts. Clear
    // empties the record, which a test needs before it checks that no further box came up.
    TBoxAnswerer boxes;
};

// ---------------------------------------------------------------------------
// Main beam list
// ---------------------------------------------------------------------------

TEST_F(WallListEditorsTest, BeamListStoresOnLeavingAnUpdateOnlyWhenValid) {
    TDefBeamForm f;
    f.InitFromModel(0);
    // New mode: closing does not store what was typed.
    f.EditName = QStringLiteral("G1");
    f.EditData = QStringLiteral("300*600");
    ASSERT_TRUE(f.CloseOk());
    EXPECT_TRUE(f.TempName.isEmpty());
    EXPECT_EQ(nBeamList, -1);

    // An entry is the mark, a semicolon and the row of its section in BeamList. Regist writes the
    // section straight into the global table, while the name goes into the form's own TempName.
    ASSERT_TRUE(f.Regist());
    ASSERT_EQ(f.TempName, QStringList{QStringLiteral("G1;0")});
    EXPECT_EQ(BeamList[0][2], 300);
    EXPECT_EQ(BeamList[0][3], 600);
    EXPECT_EQ(f.ModifiedFlag3, 1);
    ASSERT_TRUE(f.ChangeMode(kUpdate));
    EXPECT_EQ(f.EditName, QStringLiteral("G1"));
    EXPECT_EQ(f.EditData, QStringLiteral("300*600"));

    // Update mode: an invalid size keeps the dialog open; a valid one is
    // stored by the close itself.
    f.EditData = QStringLiteral("300*600*5");
    // A third size is not accepted for this section, and the failed close leaves the form open
    // with the text in place, so the next line can correct it.
    EXPECT_FALSE(f.CloseOk());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("データの書式または入力値に誤りがあります"));
    f.EditData = QStringLiteral("300*650");
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(BeamList[0][3], 650);
    EXPECT_GT(f.ModifiedFlag1, 0);
    EXPECT_EQ(nBeamList, 0);
}

TEST_F(WallListEditorsTest, BeamMarksCompareExactlyAndDuplicatesTakeTheNextFreeMark) {
    // The automatic mark keeps the part before the last number and counts from 1: "2G5" gives the
    // stem "2G" and the first free mark 2G1. The new entry gets row 1 because row 0 is in use.
    SetSection(0, 300, 600);
    BeamName = {QStringLiteral("2G5;0")};
    TDefBeamForm f;
    f.InitFromModel(0);
    // The mark built from the last entry "2G5": 2G1 is free.
    f.EditName = QStringLiteral("2G5");
    f.EditData = QStringLiteral("250*500");
    boxes.Script({TBoxAnswer::Yes});
    ASSERT_TRUE(f.Regist());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("部材符号が重複しています。自動作成しますか？"));
    EXPECT_EQ(f.TempName.last(), QStringLiteral("2G1;1"));
    // Main beam marks keep their case: "2g5" is another mark.
    boxes.Clear();
    f.EditName = QStringLiteral("2g5");
    ASSERT_TRUE(f.Regist());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(f.TempName.last(), QStringLiteral("2g5;2"));
    // An empty mark answered No stores nothing; ";" is refused.
    f.EditName.clear();
    boxes.Script({TBoxAnswer::No});
    EXPECT_FALSE(f.Regist());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("部材符号は省略出来ません。自動作成しますか？"));
    f.EditName = QStringLiteral("G;1");
    EXPECT_FALSE(f.Regist());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("部材符号中に不適切な文字が含まれています"));
    // The three entries are 2G5, 2G1 and 2g5. Neither refused attempt added one.
    EXPECT_EQ(f.TempName.size(), 3);
}

TEST_F(WallListEditorsTest, BeamCoverAndEmptyBarsFollowTheRules) {
    struct Case {
        const char* Cover;
        bool Taken;
    };
    // A cover of 0 is accepted although it is below the minimum of 30, while 29 and -5 are
    // refused.
    for (const Case c : {Case{"29", false}, Case{"0", true}, Case{"30", true}, Case{"-5", false}}) {
        SCOPED_TRACE(c.Cover);
        BeamName.clear();
        // Frees row 0 again, because an accepted case in an earlier round has filled it and the
        // checks below read row 0.
        BeamList[0][0] = -1;
        TDefBeamForm f;
        f.InitFromModel(0);
        f.EditName = QStringLiteral("G1");
        f.EditData = QStringLiteral("300*600");
        f.EditKaburi = QString::fromLatin1(c.Cover);
        for (int i : {0, 2, 4}) f.EditRC[i].clear(); // first layers
        f.EditRC[13].clear();                        // end 1 spacing
        boxes.Clear();
        EXPECT_EQ(f.Regist(), c.Taken);
        if (!c.Taken) {
            EXPECT_EQ(boxes.LastText(),
                      QStringLiteral("鉄筋のかぶり厚を法令に定める値(30)より小さくすることはできません"));
            EXPECT_TRUE(f.TempName.isEmpty());
            continue;
        }
        EXPECT_EQ(BeamList[0][19], QString::fromLatin1(c.Cover).toInt());
        // A bar value is first layer times 100 plus second layer, so an empty first layer read as
        // 2 bars gives 200. A stirrup value is count times 1000 plus spacing: 2 x 1000 + 200 =
        // 2200.
        EXPECT_EQ(BeamList[0][9], 200);   // end 1 top: 2 bars
        EXPECT_EQ(BeamList[0][11], 200);  // centre top
        EXPECT_EQ(BeamList[0][15], 2200); // end 1 stirrups: 2 at 200 mm
    }
}

// An entry laid out 両端-中央 shows its end-2 bars and end-2 stirrup
// spacing empty (they follow end 1), though it stores its own (4-2 top,
// 3 bottom, 2 at 150).  Looked at and closed it keeps them; switched to
// 左端-中央-右端 with end 2 typed as 2 bars top and bottom at 200 (what the
// empty fields read as) it stores what was typed: 200 / 200 and 2200.
TEST_F(WallListEditorsTest, ALayoutSwitchStoresTheEndTwoBarsAsTyped) {
    TDefBeamForm f;
    f.InitFromModel(0);
    f.EditName = QStringLiteral("G1");
    f.EditData = QStringLiteral("300*600");
    // Layout 1 is 両端-中央. The end-2 fields are filled all the same, and Regist stores them: 4 and 2
    // bars become 402, 3 bars become 300, and 2 stirrups at 150 mm become 2150.
    f.CboSameBar = 1;
    f.EditRC[8] = QStringLiteral("4");
    f.EditRC[9] = QStringLiteral("2");
    f.EditRC[10] = QStringLiteral("3");
    f.EditRC[17] = QStringLiteral("150");
    ASSERT_TRUE(f.Regist());
    // A reference to the table row, so the checks further down see what each later close has
    // written. The stored value taken below is a copy and keeps the earlier state.
    const auto& g = BeamList[0];
    ASSERT_EQ(g[13], 402);
    ASSERT_EQ(g[14], 300);
    ASSERT_EQ(g[17], 2150);

    ASSERT_TRUE(f.ChangeMode(kUpdate));
    EXPECT_TRUE(f.EditRC[8].isEmpty());
    EXPECT_TRUE(f.EditRC[17].isEmpty());
    // Cleared so that the sum checked after the close shows what the close itself counted. The row
    // comparison alone would miss a close that rewrites equal values and still reports a change.
    f.ModifiedFlag1 = f.ModifiedFlag4 = 0;
    const auto stored = g;
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(g, stored);
    EXPECT_EQ(f.ModifiedFlag1 + f.ModifiedFlag4, 0);

    // Layout 0 is 左端-中央-右端, and column 18 of the row holds it. With this layout the end-2 fields
    // count as typed, so 402 is replaced by 2 x 100 + 0 = 200, while end 1 in column 9 keeps its
    // value.
    f.CboSameBar = 0;
    f.EditRC[8] = QStringLiteral("2");
    f.EditRC[9] = QStringLiteral("0");
    f.EditRC[10] = QStringLiteral("2");
    f.EditRC[11] = QStringLiteral("0");
    f.EditRC[17] = QStringLiteral("200");
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(g[18], 0);
    EXPECT_EQ(g[13], 200);
    EXPECT_EQ(g[14], 200);
    EXPECT_EQ(g[17], 2200);
    EXPECT_EQ(g[9], stored[9]);
    EXPECT_GT(f.ModifiedFlag4, 0);
}

TEST_F(WallListEditorsTest, FiftySecondBeamEntryIsRefused) {
    BeamName.clear();
    // Every row is taken and has a name, so no free row is left. G99 is a new mark with a valid
    // size, which leaves the full list as the reason for the refusal.
    for (int r = 0; r < kListCount; ++r) {
        SetSection(r, 300, 600);
        BeamName << kv::MakeListEntry(QStringLiteral("G%1").arg(r + 1), r);
    }
    TDefBeamForm f;
    f.InitFromModel(0);
    f.EditName = QStringLiteral("G99");
    f.EditData = QStringLiteral("300*600");
    EXPECT_FALSE(f.Regist());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("これ以上リストを追加出来ません"));
    EXPECT_EQ(f.TempName.size(), kListCount);
}

TEST_F(WallListEditorsTest, BeamDeletionRefusesAPlacedEntryAndLowersTheMarksAbove) {
    BeamName.clear();
    for (int r = 0; r < 4; ++r) {
        SetSection(r, 300, 600);
        BeamName << kv::MakeListEntry(QStringLiteral("G%1").arg(r + 1), r);
    }
    // The last argument is the mark, which is the position of the entry in the name list. G1, G3
    // and G4 are placed and G2 is not.
    const int g1 = b->Beam(0, 0, 0, 1, 0);
    const int g3 = b->Beam(1, 0, 0, 1, 2);
    const int g4 = b->Beam(0, 0, 1, 1, 3);
    UpdateFloor();
    TDefBeamForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(f.ChangeMode(kUpdate));
    // G1 is placed: refused, nothing changes.
    ASSERT_TRUE(f.Choose(0));
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("この部材はすでに配置されています。削除出来ません。"));
    EXPECT_EQ(f.TempName.size(), 4);
    // G2 (entry 1) is free: the beams naming entries 2 and 3 now name 1, 2.
    ASSERT_TRUE(f.Choose(1));
    ASSERT_TRUE(f.Delete());
    // Sections keep their rows, so G3 still names row 2 although it now stands at position 1. A
    // beam stores the position and not the row, which is why its mark has to be lowered: 2 becomes
    // 1, 3 becomes 2, and 0 below the deleted entry stays.
    EXPECT_EQ(f.TempName, (QStringList{"G1;0", "G3;2", "G4;3"}));
    EXPECT_EQ(BeamInfo[g1][kBeamMark], 0);
    EXPECT_EQ(BeamInfo[g3][kBeamMark], 1);
    EXPECT_EQ(BeamInfo[g4][kBeamMark], 2);
    EXPECT_EQ(f.ModifiedFlag3, 1);
}

TEST_F(WallListEditorsTest, DeletingTheOnlyBeamEntryReturnsToNewMode) {
    SetSection(0, 300, 600);
    BeamName = {QStringLiteral("G1;0")};
    TDefBeamDlg dlg;
    dlg.Form.InitFromModel(0);
    dlg.SetData();
    dlg.CboModeClick(kUpdate);
    ASSERT_EQ(dlg.Form.InpMode, kUpdate);
    // Update mode needs an entry to show. When the last one goes, the form and the combo both have
    // to return to new mode, and a later switch to update mode is turned back in the same way.
    dlg.BtnDeleteClick();
    EXPECT_EQ(dlg.Form.InpMode, kNew);
    EXPECT_EQ(dlg.CboMode->currentText(), QStringLiteral("新規作成"));
    EXPECT_TRUE(dlg.Form.TempName.isEmpty());
    // Back to update mode with nothing registered.
    dlg.CboModeClick(kUpdate);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("データが一つも登録されていません"));
    EXPECT_EQ(dlg.CboMode->currentIndex(), kNew);
}

// ---------------------------------------------------------------------------
// Sub-beam list
// ---------------------------------------------------------------------------

TEST_F(WallListEditorsTest, SubBeamMarksIgnoreCaseAndBarsAreCompleted) {
    SetSubSection(0, 150, 400);
    SubBeamName = {QStringLiteral("B10;0")};
    TDefSubBeamForm f;
    f.InitFromModel(0);
    f.EditName = QStringLiteral("b10");
    f.EditData = QStringLiteral("150*400");
    boxes.Script({TBoxAnswer::No});
    EXPECT_FALSE(f.Regist());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("部材符号が重複しています。自動作成しますか？"));

    // A stirrup count of 1 is 2, an empty spacing 200 mm; "両端-中央" gives
    // end 2 the bars of end 1.
    f.EditName = QStringLiteral("B11");
    f.EditRC[12] = QStringLiteral("1");
    f.EditRC[13].clear();
    f.CboSameBar = 1;
    f.EditRC[0] = QStringLiteral("3");
    f.EditRC[1] = QStringLiteral("1");
    f.EditRC[2] = QStringLiteral("4");
    f.EditRC[3] = QStringLiteral("0");
    for (int i = 8; i < 12; ++i) f.EditRC[i].clear();
    ASSERT_TRUE(f.Regist());
    const auto& row = SubBeamList[1];
    EXPECT_EQ(row[16], 2200);
    EXPECT_EQ(row[10], 301);
    EXPECT_EQ(row[11], 400);
    EXPECT_EQ(row[14], 301);
    EXPECT_EQ(row[15], 400);
}

TEST_F(WallListEditorsTest, SubBeamPlacedOnAnotherFloorIsRefusedAndTheFloorReloaded) {
    SetSubSection(0, 150, 400);
    SetSubSection(1, 150, 450);
    SubBeamName = {QStringLiteral("B1;0"), QStringLiteral("B2;1")};
    TwoFloors(
        [] {
            // The beam depth serves as a label for the floor: 702 on floor 1 and 701 on floor 0.
            // It shows afterwards which floor's data is in the tables.
            KaiBasic[kBasicBeamDepth] = 702;
            SharedPattern({1});
        },
        [] { KaiBasic[kBasicBeamDepth] = 701; });
    // A Y beam on the framing's grid point: its row is not the pattern.
    b->Beam(0, 0, 1, 1, -1);
    // The beam's row is 0, the same number as the pattern used on floor 1. A search that read this
    // column in place of the framing column would confuse the two.
    ASSERT_EQ(NodeInfo[0][0][kNodeBeamY], 0);
    // TwoFloors wrote floor 0 before the beam was placed, so the file has to be written again to
    // include it.
    WriteFloorFile(0);
    TDefSubBeamForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(f.ChangeMode(kUpdate));
    ASSERT_TRUE(f.Choose(1));
    // B2 is used on floor 1 only. The in-use test has to load that floor to find it and then bring
    // floor 0 back, even though the deletion is refused.
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("この部材はすでに配置されています。削除出来ません。"));
    EXPECT_EQ(KaiBasic[kBasicBeamDepth], 701); // floor 0 is back
    EXPECT_EQ(f.TempName.size(), 2);
}

TEST_F(WallListEditorsTest, SubBeamDeletionLowersTheMarksOnEveryFloorOncePerPattern) {
    for (int r = 0; r < 3; ++r) SetSubSection(r, 150, 400);
    SubBeamName = {QStringLiteral("B1;0"), QStringLiteral("B2;1"), QStringLiteral("B3;2")};
    TwoFloors([] { SharedPattern({2, 0}); }, [] { SharedPattern({2}); });
    TDefSubBeamForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(f.ChangeMode(kUpdate));
    ASSERT_TRUE(f.Choose(1));
    ASSERT_TRUE(f.Delete());
    EXPECT_EQ(f.TempName, (QStringList{"B1;0", "B3;2"}));
    // Read from the floor's file, so this also shows that the deletion wrote floor 1 back. The
    // mark 2 became 1, and 0 below the deleted entry is unchanged.
    LoadFloor(1);
    EXPECT_EQ(SlabInfo[0].Beam[0][2], 1);
    EXPECT_EQ(SlabInfo[0].Beam[1][2], 0);
    LoadFloor(0);
    EXPECT_EQ(SlabInfo[0].Beam[0][2], 1);
}

TEST_F(WallListEditorsTest, SubBeamDeletionOnASingleFloorReachesTheFloorFile) {
    b = std::make_unique<TWallBuilding>();
    b->Axes({6000, 6000}, {4000}).Floors({"1F"});
    for (int r = 0; r < 3; ++r) SetSubSection(r, 150, 400);
    SubBeamName = {QStringLiteral("B1;0"), QStringLiteral("B2;1"), QStringLiteral("B3;2")};
    SharedPattern({2});
    nCurKai = 0;
    // The file now holds mark 2. The deletion changes the tables in memory, so the last check can
    // read 1 only if SaveKai has written the lowered mark to this file.
    WriteFloorFile(0);
    nModGeom = 0;
    TDefSubBeamForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(f.ChangeMode(kUpdate));
    ASSERT_TRUE(f.Choose(1));
    ASSERT_TRUE(f.Delete());
    EXPECT_EQ(SlabInfo[0].Beam[0][2], 1);
    // Saving writes the floor back before the floor file is read again.
    form->DocumentSide().SaveKai(-1);
    LoadFloor(0);
    EXPECT_EQ(SlabInfo[0].Beam[0][2], 1);
}

// ---------------------------------------------------------------------------
// Member load list
// ---------------------------------------------------------------------------

TEST_F(WallListEditorsTest, PointLoadsAreCountTimesLoad) {
    struct Case {
        const char* Text;
        bool Taken;
    };
    // Both parts are required and there may be no third. The load is stored in hundredths, so 12.5
    // becomes 1250, while the count is stored as it is. A count of 1001 is refused.
    for (const Case c : {Case{"3*12.5", true}, Case{"3", false}, Case{"3*4*5", false}, Case{"*5", false},
                         Case{"1001*12.5", false}}) {
        SCOPED_TRACE(c.Text);
        // A user number of -1 marks a free row. Without this the entry stored by an accepted case
        // would still hold row 0 in the next round.
        for (BeamLoad& m : MemberLoad) m.UserNum = -1;
        TDefBeamLoadForm f;
        f.InitFromModel(0);
        f.EditPLoad = QString::fromLatin1(c.Text);
        boxes.Clear();
        EXPECT_EQ(f.Regist(), c.Taken);
        if (c.Taken) {
            EXPECT_EQ(MemberLoad[0].PLoad1, 3);
            EXPECT_EQ(MemberLoad[0].PLoad2, 1250);
            EXPECT_EQ(MemberLoad[0].UserNum, 1);
        } else {
            EXPECT_EQ(boxes.LastText(), QStringLiteral("集中荷重のデータ書式に誤りがあります"));
            EXPECT_EQ(MemberLoad[0].UserNum, -1);
        }
    }
}

TEST_F(WallListEditorsTest, AFailedMemberLoadUpdateLeavesTheRowAsItWas) {
    const int row = b->MemberLoadEntry(QStringLiteral("外壁"), 500);
    const BeamLoad before = MemberLoad[row];
    TDefBeamLoadForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(f.ChangeMode(kUpdate));
    f.EditCom = QStringLiteral("変更");
    f.EditWLoad = QStringLiteral("7.5");
    f.SetLoadShape(1, 2);
    // The comment, the load and the shape typed above are all valid, and this field alone is not a
    // number. The three checks after the close show that nothing is written until every field has
    // been read.
    f.Edit[5] = QStringLiteral("x");
    EXPECT_FALSE(f.CloseOk());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("実数値を入力して下さい"));
    EXPECT_EQ(MemberLoad[row].Comment, before.Comment);
    EXPECT_EQ(MemberLoad[row].WLoad, before.WLoad);
    EXPECT_EQ(MemberLoad[row].Used, before.Used);
    f.Edit[5] = QStringLiteral("1.5");
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(MemberLoad[row].WLoad, 750);
    EXPECT_EQ(MemberLoad[row].Data[5], 150);
}

TEST_F(WallListEditorsTest, ACommentOnlyIsNotAddedButUsesItsNumber) {
    TDefBeamLoadForm f;
    f.InitFromModel(0);
    ASSERT_EQ(f.UserNum, 1);
    f.EditCom = QStringLiteral("コメントのみ");
    // Regist returns true here although nothing was stored, so its result does not tell whether an
    // entry was added. The number 1 is used up, and the next entry takes number 2 in row 0.
    EXPECT_TRUE(f.Regist());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("データが何も入力されていません"));
    EXPECT_TRUE(f.TempName.isEmpty());
    EXPECT_EQ(MemberLoad[0].UserNum, -1);
    EXPECT_EQ(f.UserNum, 2);
    f.EditWLoad = QStringLiteral("5");
    ASSERT_TRUE(f.Regist());
    EXPECT_EQ(MemberLoad[0].UserNum, 2);
    EXPECT_EQ(MemberLoad[0].WLoad, 500);
}

// The next number is one above the highest, but never beyond the highest
// number the lists and the report hold: past it a new entry takes the lowest
// number no entry holds.
TEST_F(WallListEditorsTest, NewMemberLoadNumbersStayWithinTheHighest) {
    for (BeamLoad& m : MemberLoad) m.UserNum = -1;
    TDefBeamLoadForm f;
    f.InitFromModel(0);
    const auto add = [&](const char* wload) {
        f.EditWLoad = QString::fromLatin1(wload);
        return f.Regist();
    };
    ASSERT_TRUE(add("1"));
    // The next number is set by hand to reach the limit. 32767 is still given out, and the form
    // then offers 32768, which is too high, so the third entry gets 2, the lowest number not held.
    // The largest int is treated the same way and the fourth entry gets 3.
    f.UserNum = 32767;
    ASSERT_TRUE(add("2"));
    EXPECT_EQ(f.UserNum, 32768);
    ASSERT_TRUE(add("3"));
    f.UserNum = std::numeric_limits<int>::max();
    ASSERT_TRUE(add("4"));
    std::vector<int32_t> numbers;
    for (const BeamLoad& m : MemberLoad)
        if (m.UserNum != -1) numbers.push_back(m.UserNum);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 32767}));
}

TEST_F(WallListEditorsTest, MemberLoadsSortAsTextAndADeletionFreesTheBeams) {
    for (BeamLoad& m : MemberLoad) m.UserNum = -1;
    const int r2 = b->MemberLoadEntry(QStringLiteral("二"), 200);
    const int r10 = b->MemberLoadEntry(QStringLiteral("十"), 1000);
    MemberLoad[r2].UserNum = 2;
    MemberLoad[r10].UserNum = 10;
    const int beam = b->Beam(0, 0, 0, 1, -1);
    // A beam stores the row of its load entry and not the user number, so r10 is written here and
    // not 10.
    BeamInfo[beam][kBeamLoad] = static_cast<int16_t>(r10);
    TDefBeamLoadDlg dlg;
    dlg.Form.InitFromModel(0);
    dlg.SetData();
    EXPECT_EQ(dlg.Form.UserNum, 11);
    dlg.CboModeClick(kUpdate);
    // The numbers are compared as text, so "10" comes before "2" and index 0 is the entry in row
    // r10. The next number still follows the numeric order: 11 is one above 10.
    EXPECT_EQ(Names(dlg.CboName), (QStringList{"10", "2"}));
    dlg.CboNameClick(0);
    EXPECT_EQ(dlg.EditCom->text(), QStringLiteral("十"));
    dlg.BtnDeleteClick();
    EXPECT_EQ(MemberLoad[r10].UserNum, -1);
    // Unlike the beam lists, this list lets an entry in use be deleted. The beams that named it
    // are set to -1, which means no load.
    EXPECT_EQ(BeamInfo[beam][kBeamLoad], -1);
    EXPECT_EQ(Names(dlg.CboName), QStringList{"2"});
}

// ---------------------------------------------------------------------------
// List overview
// ---------------------------------------------------------------------------

TEST_F(WallListEditorsTest, OverviewShowsSectionSizes) {
    SetSection(0, 300, 600);
    // A row of older data ends its sizes with 0 rather than -1.
    SetSection(1, 180, 600);
    BeamList[1][4] = BeamList[1][5] = BeamList[1][6] = 0;
    BeamName = {QStringLiteral("G1;0"), QStringLiteral("G2;1")};
    const TOverViewTable t = OverViewTable(kOverBeams, nullptr);
    ASSERT_EQ(t.Rows.size(), 2u);
    EXPECT_EQ(t.Rows[0].Caption, QStringLiteral("G1"));
    EXPECT_EQ(t.Rows[0].Text, QStringLiteral("300x600"));
    EXPECT_EQ(t.Rows[1].Text, QStringLiteral("180x600"));
    EXPECT_EQ(t.Heads[0], QStringLiteral("符号"));
}

TEST_F(WallListEditorsTest, AnOpenEditorLocksTheOverviewAndItComesBackRefreshed) {
    OverView1Click(*form);
    TOverViewDlg& o = OverViewForm();
    // The overview starts on the sub-beams, so that its switch to the main beams when the editor
    // opens can be seen.
    o.CboContentsClick(kOverSubBeams);
    ASSERT_TRUE(o.isVisible());
    bool hidden = false, locked = false;
    // Stands in for the modal run of the dialog and plays the user's part. The overview's
    // visibility is read before show(), and the lock after it, because showing the editor is what
    // sets the lock.
    form->Hooks().ExecDialog = [&](QDialog& d) {
        auto& e = dynamic_cast<TDefBeamDlg&>(d);
        hidden = !o.isVisible();
        e.show(); // activation locks the overview to the editor's list
        locked = o.Status == kOverBeams && !o.CboContents->isEnabled();
        e.EditName->setText(QStringLiteral("G1"));
        e.EditData->setText(QStringLiteral("300*600"));
        e.BtnRegistClick();
        e.OkBtnClick();
        e.hide();
        return 1;
    };
    SetBeamList(*form);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(locked);
    EXPECT_TRUE(o.isVisible());
    EXPECT_TRUE(o.CboContents->isEnabled());
    ASSERT_EQ(o.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(o.ListView1->topLevelItem(0)->text(1), QStringLiteral("300x600"));
    // A new mark changes the document and the floor; no beam uses it yet,
    // so the calculation stays valid.
    EXPECT_EQ(BeamName, QStringList{QStringLiteral("G1;0")});
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModGeom, 1);
    EXPECT_EQ(nModCalc, 0);
    o.hide();
}

TEST_F(WallListEditorsTest, ClosingAnEditorWithoutChangesCountsNothing) {
    // Closes at once with nothing typed or registered, so neither the document nor the results may
    // count as changed.
    form->Hooks().ExecDialog = [](QDialog& d) {
        dynamic_cast<TDefBeamDlg&>(d).OkBtnClick();
        return 1;
    };
    SetBeamList(*form);
    EXPECT_EQ(nModify, 0);
    EXPECT_EQ(nModCalc, 0);
}

// ---------------------------------------------------------------------------
// Unused marks
// ---------------------------------------------------------------------------

TEST_F(WallListEditorsTest, ASlabMarkOfACantileverSlabOnlyIsInUse) {
    SlabName = {QStringLiteral("S1;0"), QStringLiteral("S2;1"), QString()};
    TwoFloors([] {},
              [this] {
                  // The cantilever slab names entry 1, which is S2, and the pattern names S1. Both
                  // marks are therefore in use, and the third, empty name is not reported as an
                  // unused mark.
                  const int row = b->Beam(0, 0, 0, 1, -1);
                  BeamInfo[row][kBeamCantiFlag] = 1;
                  BeamInfo[row][kBeamCantiSlab] = 1;
                  b->Pattern(1, 0, 1, 1); // slab cell 0: S1
              });
    TDelListDlg dlg;
    dlg.CurKai = 0;
    EXPECT_EQ(dlg.CountSlabMarks(), 0);
    dlg.btnSearchClick();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("未使用の符号は検出されませんでした"));
    EXPECT_FALSE(dlg.btnDelete->isEnabled());
    EXPECT_EQ(dlg.lstMark->count(), 0);
}

TEST_F(WallListEditorsTest, PatternCountsBeyondTheirTablesAndMarksBeyondTheListsCountNothing) {
    SubBeamName = {QStringLiteral("B1;0"), QStringLiteral("B2;1")};
    TwoFloors([] {},
              [] {
                  SharedPattern({0, 1});
                  SlabInfo[0].Data[20] = 41; // no pattern holds 41 sub-beams
                  SlabInfo[1] = EmptyPattern();
                  SetSubBeam(1, 0, 7); // beyond the list
                  // Puts pattern 1 on the grid, so that its mark 7 is really met by the count.
                  NodeInfo[0][1][kNodeFraming] = 1;
              });
    TDelListDlg dlg;
    dlg.CurKai = 0;
    // Pattern 0 holds marks 0 and 1, but its count of 41 is out of range, so its marks are not
    // taken as used. Mark 7 matches no entry. Both B1 and B2 are therefore reported.
    EXPECT_EQ(dlg.CountSubBeamMarks(), 2);
}

TEST_F(WallListEditorsTest, DeletingAnUnusedSubBeamMarkRenumbersEveryFloor) {
    for (int r = 0; r < 3; ++r) SetSubSection(r, 150, 400);
    SubBeamName = {QStringLiteral("B1;0"), QStringLiteral("B2;1"), QStringLiteral("B3;2")};
    TwoFloors([] { SharedPattern({2}); }, [] { SharedPattern({0, 2}); });
    form->Hooks().ExecDialog = [](QDialog& d) {
        auto& del = dynamic_cast<TDelListDlg&>(d);
        // Switches the search from slab marks to sub-beam marks. Floor 1 uses entry 2 and floor 0
        // uses entries 0 and 2, so B2 is the one mark found.
        del.radBeam->setChecked(true);
        del.btnSearchClick();
        EXPECT_EQ(del.lstMark->count(), 1);
        EXPECT_TRUE(del.btnDelete->isEnabled());
        del.btnDeleteClick();
        return 1;
    };
    DelList1Click(*form);
    EXPECT_EQ(SubBeamName, (QStringList{"B1;0", "B3;2"}));
    EXPECT_EQ(SlabInfo[0].Beam[1][2], 1); // the current floor, reloaded
    LoadFloor(1);
    EXPECT_EQ(SlabInfo[0].Beam[0][2], 1);
    // The whole deletion counts as one change, however many floors were renumbered. It also counts
    // for the calculation, unlike the registering of a new mark.
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 1);
}

// ---------------------------------------------------------------------------
// Mouse settings
// ---------------------------------------------------------------------------

TEST_F(WallListEditorsTest, LeftButtonSelectionMakesTheLeftButtonPick) {
    nMouseStat = 0;
    nCurBeamMark = -1;
    SetSection(0, 300, 600);
    BeamName = {QStringLiteral("G1;0")};
    b->Beam(0, 0, 0, 1, 0);
    UpdateFloor();
    // The click position below is taken from NodeView, so the scale is set and the plan drawn
    // before it is read.
    form->Drawing().UpdateScale();
    form->Drawing().ReDraw();
    form->Plan().bReDraw = true;
    form->Hooks().ExecDialog = [](QDialog& d) {
        auto& env = dynamic_cast<TEnvSetDlg&>(d);
        EXPECT_TRUE(env.RadMouse0->isChecked());
        env.RadMouse1->setChecked(true);
        env.OKBtnClick();
        return 1;
    };
    EnvSet1Click(*form);
    EXPECT_EQ(nMouseStat, 1);
    const QPoint a(kvw2::NodeView[0][0][1], kvw2::NodeView[0][0][2]);
    const QPoint c(kvw2::NodeView[1][0][1], kvw2::NodeView[1][0][2]);
    // Halfway between the two end nodes of the beam, so the click falls on the beam and away from
    // either node.
    const QPoint mid = (a + c) / 2;
    form->Editing().TheViewMouseDown(Qt::LeftButton, Qt::NoModifier, mid.x(), mid.y());
    form->Editing().TheViewMouseUp(Qt::LeftButton, Qt::NoModifier, mid.x(), mid.y());
    EXPECT_EQ(form->Plan().SelectBeam, 1);
    // The mouse setting is a global that SetUp does not reset, so it is put back for the tests
    // that follow.
    nMouseStat = 0;
}

} // namespace
