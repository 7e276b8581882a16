// KVW2's floor load list and its input aids: load totals, the room and mark
// checks, deletion refused by a use on any floor, the reorder that keeps
// every floor's standard floor load on its room (all floor files replaced
// together), the live loads of the building code, the dead-load names kept
// in "ZelEdit.Ini" and the menu command around the editor.
#include "common/FloorRewrite.h"
#include "common/gui/InpLL.h"
#include "common/gui/LoadName.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/FloorRewrite.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefSlab.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace kvw2;
using kv::TBoxAnswer;
using kv::TBoxAnswerer;
using kvw2test::TWallBuilding;

namespace {

// Exercises the floor load editor, mostly through TDefSlabForm, the editing logic the dialog holds
// as its Form, and towards the end through the dialogs and the menu command. InitFromModel starts
// a form from the global list, edits change the form's fields, and Regist, CloseOk, Delete or Sort
// carry them into SlabList and SlabName. Deletion and sorting also concern floors that exist only
// as files, so the fixture writes three and its helpers swap them through memory. A scripted
// TBoxAnswerer replies to message boxes, and its last text tells which check spoke.
constexpr int kNoRow = 255; // a standard floor load that names no row

QStringList Items(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
}

// Gives each test a main form, a building of three floors, an empty load list and a program folder
// of its own. The model is held in globals that outlive a test, so SetUp resets what the tests
// rely on and TearDown restores the folder and the flags for open windows.
class WallSlabListTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(QStringList{});
        form->Drawing().SetViewCanvas(&cv);
        form->Drawing().SetRulerCanvases(&cv, &cv);
        b = std::make_unique<TWallBuilding>();
        b->Axes({6000, 6000}, {4000}).Floors({"1F", "2F", "3F"});
        // -1 is an empty mark slot. Zero would not do, because it is a valid position in SlabName.
        for (SlabLoad& s : SlabList) s.Mark.fill(-1);
        SlabName.clear();
        // nSlabList is the index of the last row in use and not a count: -1 is an empty list, 0 is
        // one entry.
        nSlabList = -1;
        // Each floor told apart by its standard beam depth.
        for (int k = 0; k <= 2; ++k) {
            KaiBasic[kBasicStdSlab] = kNoRow;
            KaiBasic[kBasicBeamDepth] = static_cast<int16_t>(600 + k);
            // Writes the floor now in memory under number k, which is why KaiBasic is changed
            // before each call.
            WriteFloorFile(k);
        }
        oldProgDir = strProgDir;
        // A folder named after the test and emptied first, so that files left by another test or
        // an earlier run are not picked up.
        strProgDir = kvtest::TempRoot() + "/slab-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        QDir(strProgDir).removeRecursively();
        QDir().mkpath(strProgDir);
        // The loop above left floor 2's values in memory; this brings back floor 0 from its file.
        Current(0);
        // Cleared last, after the building and the loads of the set-up, so that a test counts its
        // own changes only.
        nModify = nModGeom = nModPre = nModCalc = nModMat = 0;
    }
    void TearDown() override {
        // The form draws on cv, which is declared after it and would be destroyed first; the form
        // therefore has to go here, while cv still exists.
        form.reset();
        strProgDir = oldProgDir;
        bListEditOpen = bOverViewOpen = false;
    }
    // Makes floor k current. The order matters: UpdateFloor works on the floor in memory, so the
    // file has to be loaded before it.
    static void Current(int k) {
        nCurKai = k;
        LoadFloor(k);
        UpdateFloor();
    }
    // Floor k changed by edit and written back; floor 0 current again.
    static void OnFloor(int k, const std::function<void()>& edit) {
        // Loading overwrites the floor in memory, so a change to floor 0 lasts only if it was
        // written to its file, as OnFloor(0, ...) does.
        LoadFloor(k);
        edit();
        WriteFloorFile(k);
        Current(0);
    }
    // Returns the standard floor load as stored in floor k's file, not as it stands in memory. The
    // row is copied before Current(0), which overwrites KaiBasic.
    static int StdSlabOf(int k) {
        LoadFloor(k);
        const int row = KaiBasic[kBasicStdSlab];
        Current(0);
        return row;
    }
    // Registers a room whose only dead load set here is 3.6, a total of 360 in hundredths.
    // Regist's result is passed on, and the third mark stays empty.
    static bool AddRoom(TDefSlabForm& f, const QString& room, const QString& m1, const QString& m2 = {}) {
        f.EditRoom = room;
        f.EditMark = {m1, m2, QString()};
        f.StrDL[0] = QStringLiteral("3.6");
        return f.Regist();
    }
    // Brings up a stored entry for updating. A failed ASSERT ends only this helper, not the test
    // that called it, so the checks after the call still run.
    static void Show(TDefSlabForm& f, int index) {
        if (f.InpMode != kv::kInpUpdate) {
            ASSERT_TRUE(f.ChangeMode(kv::kInpUpdate));
        }
        ASSERT_TRUE(f.Choose(index));
    }

    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TWallBuilding> b;
    kv::TRecordingCanvas cv{4000, 4000};
    TBoxAnswerer boxes;
    QString oldProgDir;
};

} // namespace

// ---------------------------------------------------------------------------
// Totals
// ---------------------------------------------------------------------------

TEST_F(WallSlabListTest, DeadLoadTotalsRoundUpToATenthAndOversizedPartsCountNothing) {
    struct Case {
        std::array<QString, 2> dl;
        bool roundUp;
        int total;       // TotalLoad[0], hundredths
        QString warning; // the one warning expected, empty none
    };
    // Items are added first and rounded afterwards: 24*0.15 is 3.6, and with 1.2 that makes 480.
    // Rounding up takes 4.82 to 490 but must leave 4.8, already a whole tenth, at 480. An
    // oversized item is left out with a warning, so only the 1 counts and gives 100. Text that is
    // no number counts nothing without a warning, and 0.005 is too small to be lifted to a tenth.
    const Case cases[] = {
        {{"24*0.15", "1.2"}, true, 480, {}},
        {{"4.82", ""}, true, 490, {}},
        {{"4.8", ""}, true, 480, {}},
        {{"4.82", ""}, false, 482, {}},
        {{"300.5", "1"}, true, 100, "固定荷重の値が大きすぎます"},
        {{"24*300.5", "1"}, true, 100, "固定荷重の値が大きすぎます"},
        {{"abc", "0.005"}, true, 0, {}},
    };
    for (const Case& c : cases) {
        TDefSlabForm f;
        f.InitFromModel(0);
        f.StrDL[0] = c.dl[0];
        f.StrDL[1] = c.dl[1];
        f.ChkOpt = c.roundUp;
        // The box list grows over all cases, so silence means the same count as before the case,
        // not an empty list.
        const std::size_t before = boxes.Boxes().size();
        ASSERT_TRUE(f.CalcLoad(true));
        EXPECT_EQ(f.TempTL[0], c.total) << c.dl[0].toStdString();
        EXPECT_EQ(f.LabelDL, kv::FloatToStr(c.total / 100.0));
        if (c.warning.isEmpty())
            EXPECT_EQ(boxes.Boxes().size(), before) << c.dl[0].toStdString();
        else
            EXPECT_EQ(boxes.LastText(), c.warning);
    }
}

TEST_F(WallSlabListTest, LiveLoadsAddToTheDeadLoadAndAStarOrAnOversizedValueCountsNothing) {
    TDefSlabForm f;
    f.InitFromModel(0);
    f.StrDL[0] = QStringLiteral("24*0.15");
    f.StrDL[1] = QStringLiteral("1.2");
    f.StrLL = {QStringLiteral("2.9"), QStringLiteral("2*1.5"), QStringLiteral("300.5"),
               QStringLiteral("0.8")};
    ASSERT_TRUE(f.CalcLoad(true));
    // Live loads are held in hundredths, 2.9 as 290. Unlike a dead load item, a live load takes no
    // product, so 2*1.5 gives 0, as does the oversized 300.5.
    EXPECT_EQ(f.TempLL, (std::array<int16_t, 4>{290, 0, 0, 80}));
    // The first total is the dead load alone and the other four add one live load each: 480 + 290
    // = 770 and 480 + 80 = 560. A value that counts nothing leaves 480.
    EXPECT_EQ(f.TempTL, (std::array<int16_t, 5>{480, 770, 480, 480, 560}));
    // The labels leave out the dead load total, so LabelTL[0] shows TempTL[1].
    EXPECT_EQ(f.LabelTL[0], "7.7");
    ASSERT_EQ(boxes.Boxes().size(), 1u); // the star parses as no value, silently
    EXPECT_EQ(boxes.LastText(), "積載荷重の値が大きすぎます");
}

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

TEST_F(WallSlabListTest, RoomAndMarkChecksAskOrRefuseBeforeAnythingIsStored) {
    TDefSlabForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(AddRoom(f, "事務室", "S1"));
    struct Case {
        QString room;
        std::array<QString, 3> marks;
        TBoxAnswer answer;
        QString text;
    };
    // Marks are compared without regard to case: s5 repeats S5, and s1 is taken by the stored S1.
    // A semicolon is refused because SlabName uses it to separate the mark from its row, as in
    // S1;0. Answering No to the offer of a made-up mark refuses the entry just as the plain errors
    // do.
    const Case refused[] = {
        {"", {"S5"}, TBoxAnswer::Yes, "室名を省略することは出来ません"},
        {"会議室", {"", "S5"}, TBoxAnswer::Yes, "最低一個のスラブ符号を入力して下さい"},
        {"会議室",
         {"S5", "s5"},
         TBoxAnswer::No,
         "スラブ符号\"S5\"は名前が重複しています。符号を自動作成しますか？"},
        {"会議室",
         {"s1"},
         TBoxAnswer::No,
         "スラブ符号\"s1\"はすでに使用されています。符号を自動作成しますか？"},
        {"会議室", {"S;5"}, TBoxAnswer::Yes, "スラブ符号\"S;5\"は不適切です"},
        {"会議室", {"S5", "S6;"}, TBoxAnswer::Yes, "スラブ符号\"S6;\"は不適切です"},
    };
    for (const Case& c : refused) {
        boxes.Script({c.answer});
        f.EditRoom = c.room;
        f.EditMark = c.marks;
        EXPECT_FALSE(f.Regist()) << c.text.toStdString();
        EXPECT_EQ(boxes.LastText(), c.text);
        // A refusal must leave the global marks as well as the form's own room list as they were,
        // since the next case starts from them.
        EXPECT_EQ(SlabName, QStringList{"S1;0"});
        EXPECT_EQ(f.TempName, QStringList{"事務室;0"});
        EXPECT_EQ(f.UsedID, 0);
    }
    // Yes to the repeated mark: the first free mark that is neither listed
    // nor typed.
    boxes.Script({TBoxAnswer::Yes});
    ASSERT_TRUE(AddRoom(f, "会議室", "S2", "s2"));
    // S1 is listed and S2 is typed, so S3 is the first free mark. It replaces the first of the two
    // equal marks, and the typed s2 is kept.
    EXPECT_EQ(SlabName, (QStringList{"S1;0", "S3;1", "s2;1"}));
    // An entry holds positions in SlabName rather than the texts: S3 is at 1 and s2 at 2, and -1
    // is the unused third slot.
    EXPECT_EQ(SlabList[1].Mark, (std::array<int16_t, 3>{1, 2, -1}));
    EXPECT_EQ(SlabList[1].Room, "会議室");
}

TEST_F(WallSlabListTest, AnUpdateCountsRoomMarkAndLoadChangesAndKeepsTheWindValues) {
    TDefSlabForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(AddRoom(f, "事務室", "S1", "S2"));
    // Put straight into the stored row after it was registered, so the update below has to carry
    // these values over and not write a fresh row.
    SlabList[0].Wind = 1;
    SlabList[0].WindLoad = {80, -40, 70, -35};
    Show(f, 0);
    EXPECT_EQ(f.StrDL[0], "3.6");
    f.EditRoom = QStringLiteral("事務所");
    f.EditMark[1].clear();
    f.StrDL[0] = QStringLiteral("24*0.18");
    f.EditThick = QStringLiteral("180");
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(f.CboName, QStringList{"事務所"});
    // The cleared mark leaves an empty text in its place. Taking the element out would shift the
    // later positions, which the entries and the floors refer to by number.
    EXPECT_EQ(SlabName, (QStringList{"S1;0", ""}));
    // A product is kept as its two factors, both in hundredths: 24 as 2400 and 0.18 as 18.
    EXPECT_EQ(SlabList[0].DeadLoad[0], (std::array<int16_t, 2>{2400, 18}));
    // 24*0.18 is 4.32, which rounds up to 4.4.
    EXPECT_EQ(SlabList[0].TotalLoad[0], 440);
    EXPECT_EQ(SlabList[0].Thick, 180);
    EXPECT_EQ(SlabList[0].Wind, 1);
    EXPECT_EQ(SlabList[0].WindLoad, (std::array<int16_t, 4>{80, -40, 70, -35}));
    EXPECT_GE(f.ModifiedFlag1, 2); // the room and the total
    // The removed mark is counted apart from the room and the load.
    EXPECT_EQ(f.ModifiedFlag2, 1);
    EXPECT_EQ(nSlabList, 0);
}

TEST_F(WallSlabListTest, AnUpdateOfAValueThatLeavesTheTotalsCounts) {
    // Each change leaves TotalLoad as it was (3.6 is a whole tenth).
    struct Case {
        const char* what;
        std::function<void(TDefSlabForm&)> edit;
    };
    // 24*0.15 is again 3.6, and without rounding 3.6 also stays 3.6, so a comparison of totals
    // alone would miss these edits. The items, the name, the thickness and the option have to be
    // compared too.
    const Case cases[] = {
        {"thickness", [](TDefSlabForm& f) { f.EditThick = QStringLiteral("150"); }},
        {"item name", [](TDefSlabForm& f) { f.CboDL[0] = QStringLiteral("ｺﾝｸﾘｰﾄ床"); }},
        {"item as a product", [](TDefSlabForm& f) { f.StrDL[0] = QStringLiteral("24*0.15"); }},
        {"rounding", [](TDefSlabForm& f) { f.ChkOpt = false; }},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, so the room it registers is row 0 again.
        for (SlabLoad& s : SlabList) s.Mark.fill(-1);
        SlabName.clear();
        TDefSlabForm f;
        f.InitFromModel(0);
        ASSERT_TRUE(AddRoom(f, "事務室", "S1"));
        Show(f, 0);
        const auto totals = SlabList[0].TotalLoad;
        c.edit(f);
        ASSERT_TRUE(f.CloseOk()) << c.what;
        EXPECT_EQ(SlabList[0].TotalLoad, totals) << c.what;
        EXPECT_GE(f.ModifiedFlag1, 1) << c.what;
    }
}

TEST_F(WallSlabListTest, AnEntryShownAndClosedUneditedKeepsItsStoredTotals) {
    // A document whose totals differ from what the items add up to (3.6).
    TDefSlabForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(AddRoom(f, "事務室", "S1"));
    // Set by hand behind the editor's back; totals worked out from the single item of 3.6 would
    // begin with 360.
    SlabList[0].TotalLoad = {1850, 4590, 5580, 4470, 0};
    const SlabLoad before = SlabList[0];
    const QStringList marks = SlabName;

    TDefSlabForm looked;
    looked.InitFromModel(0);
    Show(looked, 0);
    // OK without an edit must not store the entry, since storing would work out the totals anew
    // and replace 1850 by 360.
    ASSERT_TRUE(looked.CloseOk());
    EXPECT_EQ(SlabList[0].TotalLoad, before.TotalLoad);
    EXPECT_EQ(SlabList[0].DeadLoad, before.DeadLoad);
    EXPECT_EQ(SlabName, marks);
    EXPECT_EQ(looked.ModifiedFlag1 + looked.ModifiedFlag2 + looked.ModifiedFlag3, 0);

    // An edit of any item stores the entry with totals from its items.
    TDefSlabForm edited;
    edited.InitFromModel(0);
    Show(edited, 0);
    edited.StrLL[0] = QStringLiteral("1.8");
    ASSERT_TRUE(edited.CloseOk());
    // One edited live load renews the other totals as well: the dead load total goes from 1850 to
    // 360, and the next is 360 + 180 = 540.
    EXPECT_EQ(SlabList[0].TotalLoad[0], 360);
    EXPECT_EQ(SlabList[0].TotalLoad[1], 540);
    EXPECT_GE(edited.ModifiedFlag1, 1);
}

// ---------------------------------------------------------------------------
// Deletion
// ---------------------------------------------------------------------------

TEST_F(WallSlabListTest, AnEntryInUseOnAnyFloorIsNotDeleted) {
    TDefSlabForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(AddRoom(f, "事務室", "S1"));
    // This entry is row 1 with two marks, S2 at position 1 and S3 at position 2. Floors refer to
    // it either by its row or by a mark's position.
    ASSERT_TRUE(AddRoom(f, "会議室", "S2", "S3"));
    Show(f, 1);
    ASSERT_EQ(f.CurDataNum, 1);
    // The standard floor load of floor 1.
    OnFloor(1, [] { KaiBasic[kBasicStdSlab] = 1; });
    // Delete looks through the floor files as well, for this use is on floor 1 while floor 0 is
    // current. Each use is set up alone and removed before the next, so the message tells which
    // check refused.
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(boxes.LastText(), "このスラブは標準床に指定されています。削除出来ません。");
    OnFloor(1, [] { KaiBasic[kBasicStdSlab] = kNoRow; });
    // A panel of a framing on floor 2 that the grid names by its framing
    // item; the grid point's Y beam is no pattern.
    int pattern = -1;
    OnFloor(2, [&] {
        // The pattern's number is kept outside the lambda because the same pattern is changed
        // again further down, after the floor was written and loaded anew.
        pattern = b->Pattern(1, 0, 1, 1);
        SlabInfo[pattern].Slab[0] = 2; // S3
        NodeInfo[1][0][kNodeBeamY] = -1;
    });
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(boxes.LastText(), "このスラブ符号はすでに配置されています。削除出来ません。");
    EXPECT_EQ(KaiBasic[kBasicBeamDepth], 600); // floor 0 is back
    // Position 0 is S1, a mark of the other entry, so this pattern no longer stands in the way.
    OnFloor(2, [&] { SlabInfo[pattern].Slab[0] = 0; });
    // A cantilever slab of a main beam on floor 2.
    OnFloor(2, [&] {
        const int row = b->Beam(0, 0, 0, 1, -1);
        BeamInfo[row][kBeamCantiFlag] = 1;
        BeamInfo[row][kBeamCantiSlab] = 1; // S2
    });
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(boxes.LastText(), "このスラブは片持床として配置されています。削除出来ません。");
    // After three refusals neither the form's list nor the stored row has changed.
    EXPECT_EQ(f.TempName.size(), 2);
    EXPECT_EQ(SlabList[1].Mark[0], 1);
    // Without the cantilever side the mark counts nothing.
    OnFloor(2, [] {
        for (BeamRow& row : BeamInfo) row[20] = 0;
    });
    // The answer has to be scripted beforehand, because the question is asked inside Delete.
    boxes.Script({TBoxAnswer::Yes});
    ASSERT_TRUE(f.Delete());
    EXPECT_EQ(boxes.LastText(), "このデータを削除します。よろしいですか？");
    // The texts of S2 and S3 are emptied but their places remain, so positions stored elsewhere
    // still name the same marks.
    EXPECT_EQ(SlabName, (QStringList{"S1;0", "", ""}));
    EXPECT_EQ(SlabList[1].Mark, (std::array<int16_t, 3>{-1, -1, -1}));
    EXPECT_EQ(f.TempName, QStringList{"事務室;0"});
    // The search loaded other floors into memory; floor 0's own beam depth shows that it was
    // brought back.
    EXPECT_EQ(KaiBasic[kBasicBeamDepth], 600);
}

// ---------------------------------------------------------------------------
// Sorting
// ---------------------------------------------------------------------------

TEST_F(WallSlabListTest, SortingKeepsEveryFloorsStandardFloorLoadOnItsRoom) {
    TDefSlabForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(AddRoom(f, "室A", "S1"));
    ASSERT_TRUE(AddRoom(f, "室B", "S2"));
    ASSERT_TRUE(AddRoom(f, "室C", "S3"));
    const QString rooms[3] = {"室A", "室C", "室B"}; // floor k's standard room
    // The row is written to floor 0's file too, because the later helpers reload floor 0 from
    // there.
    OnFloor(0, [] { KaiBasic[kBasicStdSlab] = 0; });
    OnFloor(1, [] { KaiBasic[kBasicStdSlab] = 2; });
    OnFloor(2, [] { KaiBasic[kBasicStdSlab] = 1; });
    Show(f, 0);
    QStringList shown;
    f.AskOrder = [&](const QStringList& names, std::vector<int>& order) {
        shown = names;
        // The order gives the old row for each new place: old row 2 comes first, then 0, then 1,
        // so the rooms become C, A, B.
        order = {2, 0, 1};
        return true;
    };
    ASSERT_TRUE(f.Sort());
    EXPECT_EQ(shown, (QStringList{"室A", "室B", "室C"}));
    EXPECT_EQ(f.TempName, (QStringList{"室C;0", "室A;1", "室B;2"}));
    // Compares by room and not by row, since the rows have to change: floor 1 named row 2 for room
    // C and must now name row 0.
    for (int k = 0; k <= 2; ++k) EXPECT_EQ(SlabList[StdSlabOf(k)].Room, rooms[k]) << k;
    // The marks keep their positions and name the new rows.
    EXPECT_EQ(SlabName, (QStringList{"S1;1", "S2;2", "S3;0"}));
    // Room C took its mark along to row 0; the mark is still at position 2 of SlabName.
    EXPECT_EQ(SlabList[0].Mark[0], 2);
    EXPECT_EQ(nSlabList, 2);
    // Sorting leaves update mode. Row 0, which was on show before, now belongs to another room.
    EXPECT_EQ(f.InpMode, kv::kInpNew);
    EXPECT_GE(f.ModifiedFlag1, 1);
}

TEST_F(WallSlabListTest, ASortThatCannotReplaceAFloorFileChangesNoFloorAndNoRow) {
    TDefSlabForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(AddRoom(f, "室A", "S1"));
    ASSERT_TRUE(AddRoom(f, "室B", "S2"));
    OnFloor(1, [] { KaiBasic[kBasicStdSlab] = 1; });
    OnFloor(2, [] { KaiBasic[kBasicStdSlab] = 0; });
    // Floor 2's new file cannot be written: floor 1, rewritten before it,
    // keeps its old file too.
    ASSERT_TRUE(QDir().mkpath(kv::FloorRewritePath(WallFloors().FloorFile(2))));
    f.AskOrder = [](const QStringList&, std::vector<int>& order) {
        order = {1, 0};
        return true;
    };
    // A folder stands at the path where floor 2's new file would be written, so opening that file
    // fails after floor 1's new one was made.
    EXPECT_FALSE(f.Sort());
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("入出力エラー")));
    // Read from the files: the swap would have turned floor 1's row 1 into 0 and floor 2's row 0
    // into 1.
    EXPECT_EQ(StdSlabOf(1), 1);
    EXPECT_EQ(StdSlabOf(2), 0);
    // The list must stay with the files. Had the rows been swapped while the files kept their
    // numbers, each floor would name the other room.
    EXPECT_EQ(SlabList[0].Room, "室A");
    EXPECT_EQ(f.TempName, (QStringList{"室A;0", "室B;1"}));
}

TEST_F(WallSlabListTest, OneEntryIsNotSorted) {
    TDefSlabForm f;
    f.InitFromModel(0);
    ASSERT_TRUE(AddRoom(f, "室A", "S1"));
    bool asked = false;
    // The assignment doubles as the return value, so a call would be noted and also accepted.
    f.AskOrder = [&](const QStringList&, std::vector<int>&) { return asked = true; };
    EXPECT_FALSE(f.Sort());
    EXPECT_EQ(boxes.LastText(), "リスト項目が1つしかありません");
    EXPECT_FALSE(asked);
}

// ---------------------------------------------------------------------------
// Input aids
// ---------------------------------------------------------------------------

TEST_F(WallSlabListTest, TheCodesOfficeLoadsWithTheMeanForSubBeams) {
    TDefSlabDlg dlg;
    kv::TInpLLDlg table;
    // Lends the dialog a table window owned by the test, which lets the timer below reach the
    // controls of that same window.
    dlg.SharedInpLL = &table;
    dlg.EditDL[0]->setText(QStringLiteral("3"));
    bool seen = false;
    // InputLiveLoads returns only after the modal table is closed. The user's part is therefore
    // queued beforehand and runs once the table's event loop has started.
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() != &table) return;
        seen = true;
        EXPECT_EQ(table.CboLL->currentText(), "居住室 ： 1800 - 1300 - 600");
        table.CboLL->setCurrentIndex(1);
        table.CboMethod->setCurrentIndex(kv::kLLAverage);
        table.OKBtn->click();
    });
    dlg.InputLiveLoads();
    ASSERT_TRUE(seen);
    QStringList texts;
    for (QLineEdit* e : dlg.EditLL) texts << e->text();
    // With the averaging method the second value is the mean of its neighbours: (2.9 + 1.8) / 2 =
    // 2.35.
    EXPECT_EQ(texts, (QStringList{"2.9", "2.35", "1.8", "0.8"}));
    EXPECT_EQ(dlg.Form.TempLL, (std::array<int16_t, 4>{290, 235, 180, 80}));
    // The dead load of 3 plus the 2.35 for sub-beams.
    EXPECT_EQ(dlg.LabelTL[1]->text(), "5.35");
}

TEST_F(WallSlabListTest, LoadNamesDefaultWithoutName1AndOkWritesExactlyTheList) {
    {
        kv::TIniFile ini(ZelEditIniPath());
        // Without Name1 the section counts as having no list, so the lone Name2 is ignored and the
        // default names are shown.
        ini.WriteString("LoadName", "Name2", "天井");
        ini.WriteString("SlabList", "List1", "D10@200");
        ASSERT_TRUE(ini.UpdateFile());
    }
    TDefSlabDlg dlg;
    kv::TLoadNameDlg names;
    dlg.SharedLoadName = &names;
    dlg.SetLoadList();
    for (QComboBox* c : dlg.CboDL) EXPECT_EQ(Items(c), kv::DefaultLoadNames());
    EXPECT_EQ(names.Form.ListName, kv::DefaultLoadNames());

    // Typed before the name list is edited. Refilling the drop-down lists afterwards must not wipe
    // out what the user has in the field.
    dlg.CboDL[2]->setCurrentText(QStringLiteral("ｺﾝｸﾘｰﾄ床"));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() != &names) return;
        seen = true;
        names.Form.ListNameClick(0);
        EXPECT_TRUE(names.Form.DeleteClick());
        names.Form.EditNameChange(QStringLiteral("押えｺﾝｸﾘｰﾄ"));
        names.Form.AddClick();
        names.ToForm();
        names.OKBtn->click();
    });
    dlg.EditLoadNames();
    ASSERT_TRUE(seen);
    // The first default was deleted and the new name was added, which puts it at the end.
    QStringList want = kv::DefaultLoadNames().mid(1);
    want << QStringLiteral("押えｺﾝｸﾘｰﾄ");
    // Opened afresh, so the checks see what reached the file and not a copy kept by the dialog.
    const kv::TIniFile ini(ZelEditIniPath());
    // The keys are numbered from 1 without a gap, which the reader depends on: a list lacking
    // Name1 is taken as none.
    EXPECT_EQ(ini.ReadSection("LoadName"),
              (QStringList{"Name1", "Name2", "Name3", "Name4", "Name5", "Name6"}));
    EXPECT_EQ(kv::ReadLoadNames(ini), want);
    // Only the names' own section is rewritten; an entry in another section comes through
    // unchanged.
    EXPECT_EQ(ini.ReadString("SlabList", "List1"), "D10@200");
    EXPECT_EQ(Items(dlg.CboDL[6]), want);
    EXPECT_EQ(dlg.CboDL[2]->currentText(), "ｺﾝｸﾘｰﾄ床");
}

TEST_F(WallSlabListTest, TheLastLoadNameStays) {
    kv::TLoadNameForm f;
    f.Start({QStringLiteral("天井")});
    f.ListNameClick(0);
    // An emptied list could not be told from a missing one when it is read back, and the defaults
    // would return.
    EXPECT_FALSE(f.DeleteClick());
    EXPECT_EQ(boxes.LastText(), "唯一の項目を削除することは出来ません");
    EXPECT_EQ(f.ListName, QStringList{"天井"});
}

// ---------------------------------------------------------------------------
// The menu command
// ---------------------------------------------------------------------------

TEST_F(WallSlabListTest, TheFloorCommandStoresTheRoomsAndCountsTheChange) {
    // Set before the command runs, since the snow check box is expected to be enabled with this
    // option.
    SnowOpt[kSnowKind] = 1;
    // The hook takes the place of the modal run: the lambda plays the user, and its 1 is the value
    // of QDialog::Accepted. The command itself still prepares the dialog and handles the result.
    form->Hooks().ExecDialog = [](QDialog& d) {
        // A cast to a reference throws if the command opened some other dialog, so the test cannot
        // go on with the wrong one.
        auto& slab = dynamic_cast<TDefSlabDlg&>(d);
        EXPECT_EQ(slab.windowTitle(), "床荷重リスト");
        EXPECT_EQ(Items(slab.CboDL[0]), kv::DefaultLoadNames());
        // Called by hand, because the hook does not show the window and no activation would set up
        // its controls.
        slab.FormActivate();
        EXPECT_TRUE(slab.ChkSnow->isEnabled());
        slab.EditRoom->setText(QStringLiteral("事務室"));
        slab.EditMark[0]->setText(QStringLiteral("S1"));
        slab.CboDL[0]->setCurrentText(QStringLiteral("ｺﾝｸﾘｰﾄ床"));
        slab.EditDL[0]->setText(QStringLiteral("24*0.18"));
        slab.EditLL[0]->setText(QStringLiteral("2.9"));
        slab.ChkSnow->setChecked(true);
        slab.BtnRegistClick();
        slab.OkBtnClick();
        return 1;
    };
    form->Commands().Run(QStringLiteral("DefSlab1"));
    EXPECT_EQ(SlabList[0].Room, "事務室");
    EXPECT_EQ(SlabList[0].LoadName[0], "ｺﾝｸﾘｰﾄ床");
    // 24*0.18 is 4.32 and rounds up to 4.4; the live load of 2.9 makes it 7.3.
    EXPECT_EQ(SlabList[0].TotalLoad[1], 730);
    EXPECT_EQ(SlabList[0].Snow, 1);
    EXPECT_EQ(SlabName, QStringList{"S1;0"});
    EXPECT_EQ(nSlabList, 0);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 0); // nothing refers to a new entry yet

    // Opened again: the entry is there; a changed load counts for the
    // calculation.
    form->Hooks().ExecDialog = [](QDialog& d) {
        auto& slab = dynamic_cast<TDefSlabDlg&>(d);
        // Update mode brings up the first entry by itself, so the fields can be read without
        // choosing a row.
        slab.CboModeClick(kv::kInpUpdate);
        EXPECT_EQ(slab.EditRoom->text(), "事務室");
        EXPECT_EQ(slab.EditDL[0]->text(), "24*0.18");
        EXPECT_EQ(slab.LabelTL[0]->text(), "7.3");
        slab.EditLL[0]->setText(QStringLiteral("1.8"));
        slab.OkBtnClick();
        return 1;
    };
    form->Commands().Run(QStringLiteral("DefSlab1"));
    // The dead load is still 4.4, and with the new live load of 1.8 the total is 6.2.
    EXPECT_EQ(SlabList[0].TotalLoad[1], 620);
    EXPECT_EQ(nModify, 2);
    EXPECT_EQ(nModCalc, 1);

    // Opened, looked at and closed: stored totals that differ from the
    // items stay, and nothing counts as changed.
    SlabList[0].TotalLoad = {1850, 4590, 5580, 4470, 0};
    form->Hooks().ExecDialog = [](QDialog& d) {
        auto& slab = dynamic_cast<TDefSlabDlg&>(d);
        slab.CboModeClick(kv::kInpUpdate);
        EXPECT_EQ(slab.EditRoom->text(), "事務室");
        slab.OkBtnClick();
        return 1;
    };
    form->Commands().Run(QStringLiteral("DefSlab1"));
    EXPECT_EQ(SlabList[0].TotalLoad, (std::array<int16_t, 5>{1850, 4590, 5580, 4470, 0}));
    // Both counters still have the values of the second run, so pressing OK alone does not mark
    // the document as changed.
    EXPECT_EQ(nModify, 2);
    EXPECT_EQ(nModCalc, 1);
}
