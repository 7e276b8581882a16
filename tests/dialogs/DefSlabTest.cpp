// Floor load entries: totals, slab marks, registration that checks before
// it stores, deletion tests on every floor, row reuse and sorting with the
// floors' standard floor loads.
#include "dialogs/DefSlab.h"

#include "DialogFixture.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "model/WorkFiles.h"

#include <QCoreApplication>
#include <QDir>

using namespace kv6;
using kv::TBoxAnswer;
using kvtest::DialogTest;

namespace {

// Empty state the tests start from: a mark of -1 points to no SlabName entry, and nSlabList, the
// index of the highest used row, is -1 when no row is used. Room names and loads of old rows are
// left alone.
void EmptySlabList() {
    for (SlabLoad& s : SlabList) s.Mark.fill(-1);
    SlabName.clear();
    nSlabList = -1;
}

// Fills the form as a user would and returns what Regist says, so a test can expect a refusal as
// well. The third mark is blanked and the first dead load set; the other fields keep what the form
// already holds.
bool AddRoom(TDefSlabForm& f, const QString& room, const QString& mark1, const QString& mark2 = "") {
    f.EditRoom = room;
    f.EditMark = {mark1, mark2, ""};
    f.StrDL[0] = "3.6";
    return f.Regist();
}

TDefSlabForm Open() {
    TDefSlabForm f;
    f.InitFromModel(0);
    return f;
}

// Switches to update mode if needed, then picks an entry by its position in the list, which can
// differ from its SlabList row. A failed ASSERT leaves this helper, not the test that called it.
void Show(TDefSlabForm& f, int index) {
    if (f.InpMode != kInpUpdate) {
        ASSERT_TRUE(f.ChangeMode(kInpUpdate));
    }
    ASSERT_TRUE(f.Choose(index));
}

// Floor k's standard floor load row (KaiBasic item 11) as its file holds it.
int StdSlabOf(int k) {
    // Loading replaces the current floor's tables, so floor k stays current after the call.
    LoadFloor(k, 1);
    return KaiBasic[kFloorStdRoom];
}

void SetStdSlab(int k, int row) {
    // The load has to come first: SaveFloorFile writes the tables in memory, and without it floor
    // k's file would get the contents of whichever floor was current. Floor k is left current, so
    // callers reload the floor they need.
    LoadFloor(k, 1);
    KaiBasic[kFloorStdRoom] = static_cast<int16_t>(row);
    SaveFloorFile(k);
}

class SlabTest : public DialogTest {
protected:
    void SetUp() override {
        // The building must exist before the loop below, which takes its floor count from
        // JikuKaiNum[2], an inclusive upper index.
        DialogTest::SetUp();
        EmptySlabList();
        // 255 stands for no standard floor load, so no floor refers to a slab row when a test
        // begins. The loop ends with the top floor current, hence the reload of floor 0.
        for (int k = 0; k <= JikuKaiNum[2]; ++k) SetStdSlab(k, 255);
        LoadFloor(0, 1);
    }
};

} // namespace

TEST_F(SlabTest, DefSlabTotals) {
    TDefSlabForm f = Open();
    // Loads are held in hundredths: 24*0.15 gives 360 and 1.02 gives 102, together 462. With
    // ChkOpt set this is raised to 470. TempTL[0] is the dead load alone, and the following totals
    // add one live load each: 470 + 180 = 650, then 470 + 0 = 470.
    f.StrDL[0] = "24*0.15";
    f.StrDL[1] = "1.02";
    f.StrLL[0] = "1.8";
    f.StrLL[1] = "0";
    f.ChkOpt = true;
    ASSERT_TRUE(f.CalcTotal(true));
    EXPECT_EQ(f.TempTL[0], 470);
    EXPECT_EQ(f.TempTL[1], 650);
    EXPECT_EQ(f.TempTL[2], 470);
    EXPECT_EQ(f.LabelDL, "4.7");
    // A product is kept as its two factors in hundredths, 24 as 2400 and 0.15 as 15, so that
    // DLToStr can show it again as typed.
    EXPECT_EQ(f.TempDL[0], (std::array<int16_t, 2>{2400, 15}));
    f.ChkOpt = false;
    ASSERT_TRUE(f.CalcTotal(true));
    EXPECT_EQ(f.TempTL[0], 462);
    EXPECT_TRUE(Boxes.Boxes().empty());
    // Values above 300 warn and count 0.
    f.StrDL[2] = "350";
    // The 350 above and this 301 both pass the limit. CalcTotal still succeeds, with one box for
    // each, the dead load's first, and the total stays 462.
    f.StrLL[2] = "301";
    ASSERT_TRUE(f.CalcTotal(false));
    EXPECT_EQ(f.TempTL[0], 462);
    EXPECT_EQ(f.TempLL[2], 0);
    ASSERT_EQ(Boxes.Boxes().size(), 2u);
    EXPECT_EQ(Boxes.Boxes()[0].text, "固定荷重の値が大きすぎます");
    EXPECT_EQ(Boxes.Boxes()[1].text, "積載荷重の値が大きすぎます");
    // A total beyond the stored range is refused.
    f.StrLL[2].clear();
    // 300 is still accepted as a single value, so it is the sum that fails: seven times 30000 is
    // 210000 hundredths, far beyond the int16_t maximum of 32767.
    f.StrDL = {"300", "300", "300", "300", "300", "300", "300"};
    EXPECT_FALSE(f.CalcTotal(false));
    EXPECT_EQ(Boxes.LastText(), "値が適用範囲内にありません");
    EXPECT_EQ(DLToStr(2400, 15), "24*0.15");
    EXPECT_EQ(DLToStr(0, 0), "");
}

TEST_F(SlabTest, DefSlabRegistrationAndMarks) {
    TDefSlabForm f = Open();
    f.EditRoom = "";
    f.EditMark[0] = "S1";
    EXPECT_FALSE(f.Regist());
    EXPECT_EQ(Boxes.LastText(), "室名を省略することは出来ません");
    f.EditRoom = "事務室";
    f.EditMark[0] = "";
    EXPECT_FALSE(f.Regist());
    EXPECT_EQ(Boxes.LastText(), "最低一個のスラブ符号を入力して下さい");
    ASSERT_TRUE(AddRoom(f, "事務室", "S1", "S2"));
    // A SlabName entry is the mark, a semicolon and the SlabList row that owns it. The link back
    // is SlabList's Mark, which holds indexes into SlabName, -1 for an unused one. Both sides must
    // agree after a change.
    EXPECT_EQ(SlabName, (QStringList{"S1;0", "S2;0"}));
    EXPECT_EQ(f.UsedID, 0);
    EXPECT_EQ(SlabList[0].Mark, (std::array<int16_t, 3>{0, 1, -1}));
    // A used mark offers an automatic one that avoids SlabName and the
    // typed marks.
    Boxes.Script({TBoxAnswer::Yes});
    // Marks are compared without regard to case, so "s1" clashes with S1. S1 and S2 are listed and
    // S3 is typed as the second mark of this entry, which makes S4 the first free one.
    ASSERT_TRUE(AddRoom(f, "会議室", "s1", "S3"));
    EXPECT_EQ(Boxes.Boxes().back().text,
              "スラブ符号\"s1\"はすでに使用されています。符号を自動作成しますか？");
    EXPECT_EQ(SlabName.mid(2), (QStringList{"S4;1", "S3;1"}));
    // Clearing mark 2 empties its entry only.
    Show(f, 0);
    EXPECT_EQ(f.EditMark[1], "S2");
    f.EditMark[1] = "";
    ASSERT_TRUE(f.CloseOk());
    // The cleared entry stays as an empty string. Removing it would shift S4 and S3 down, and the
    // indexes 2 and 3 held by row 1 would point to the wrong marks.
    EXPECT_EQ(SlabName, (QStringList{"S1;0", "", "S4;1", "S3;1"}));
    EXPECT_EQ(SlabList[0].Mark, (std::array<int16_t, 3>{0, -1, -1}));
    EXPECT_EQ(SlabList[1].Mark, (std::array<int16_t, 3>{2, 3, -1}));
    EXPECT_GE(f.ModifiedFlag2, 1);
    // A bad mark.
    f.EditMark[1] = "S;9";
    EXPECT_FALSE(f.CloseOk());
    EXPECT_EQ(Boxes.LastText(), "スラブ符号\"S;9\"は不適切です");
}

TEST_F(SlabTest, DefSlabFailedRegistrationChangesNothing) {
    TDefSlabForm f = Open();
    ASSERT_TRUE(AddRoom(f, "事務室", "S1"));
    // Copies taken before the refused registration, to compare with the tables after it.
    const QStringList names = SlabName;
    const std::array<int16_t, 3> marks = SlabList[1].Mark;
    // Mark 2 repeats mark 1: No ends the registration.
    Boxes.Script({TBoxAnswer::No});
    // S5 is free and would be valid by itself, yet it must not be stored either: the clash of the
    // second mark has to be found before anything is written.
    EXPECT_FALSE(AddRoom(f, "倉庫", "S5", "s5"));
    EXPECT_EQ(Boxes.LastText(), "スラブ符号\"S5\"は名前が重複しています。符号を自動作成しますか？");
    EXPECT_EQ(SlabName, names);
    EXPECT_EQ(SlabList[1].Mark, marks);
    EXPECT_EQ(f.UsedID, 0);
    EXPECT_EQ(f.TempName.size(), 1);
    // In update mode too: the room name stays as it was.
    Show(f, 0);
    // The new room name is valid but comes together with a clashing mark, so a form that stored
    // the name before checking the marks would show up here.
    f.EditRoom = "事務室2";
    f.EditMark = {"S1", "s1", ""};
    Boxes.Script({TBoxAnswer::No});
    EXPECT_FALSE(f.CloseOk());
    EXPECT_EQ(f.CboName, QStringList{"事務室"});
    EXPECT_EQ(f.ModifiedFlag1, 0);
    EXPECT_EQ(SlabName, names);
}

TEST_F(SlabTest, DefSlabLookingAtAnEntryChangesNothing) {
    {
        // This form goes out of scope before the stored entry is altered, and the form opened
        // later reads the altered values from the tables.
        TDefSlabForm add = Open();
        ASSERT_TRUE(AddRoom(add, "事務室", "S1"));
        ASSERT_TRUE(AddRoom(add, "倉庫", "S2"));
    }
    // A stored entry whose totals disagree with its loads (as an old file
    // may hold them): shown, stepped over and closed, it stays as stored.
    SlabList[0].LiveLoad = {2900, 1800, 800, 0};
    SlabList[0].TotalLoad.fill(0);
    TDefSlabForm f = Open();
    Show(f, 0);
    EXPECT_EQ(f.StrLL[0], "29");
    ASSERT_TRUE(f.MoveBy(1));
    ASSERT_TRUE(f.MoveBy(-1));
    ASSERT_TRUE(f.CloseOk());
    // The three flags are summed so that one set by showing, stepping or closing is enough to
    // fail.
    EXPECT_EQ(f.ModifiedFlag1 + f.ModifiedFlag2 + f.ModifiedFlag3, 0);
    EXPECT_EQ(SlabList[0].TotalLoad, (std::array<int16_t, 5>{}));
    // An edit registers the entry whole, its totals recomputed.
    f.StrLL[0] = "2.9";
    ASSERT_TRUE(f.CloseOk());
    EXPECT_GE(f.ModifiedFlag1, 1);
    EXPECT_EQ(SlabList[0].LiveLoad[0], 290);
    // The dead load of 360 alone, then with each live load: 360 + 290, 360 + 1800, 360 + 800 and
    // 360 + 0. The rows not edited are recomputed too.
    EXPECT_EQ(SlabList[0].TotalLoad, (std::array<int16_t, 5>{360, 650, 2160, 1160, 360}));
}

TEST_F(SlabTest, DefSlabDeletionRefusalsAndRowReuse) {
    TDefSlabForm f = Open();
    // Fills rows 0 to 50, the whole table. With one mark per entry, row i and SlabName index i
    // belong together, so 10 below means both row 10 and mark S11.
    for (int i = 0; i < 51; ++i)
        ASSERT_TRUE(AddRoom(f, QStringLiteral("室%1").arg(i), QStringLiteral("S%1").arg(i + 1)));
    EXPECT_FALSE(AddRoom(f, "室51", "S52"));
    EXPECT_EQ(Boxes.LastText(), "これ以上リストを追加出来ません");
    // Row 10 is the standard floor load of floor 2.
    SetStdSlab(2, 10);
    // Floor 0 is made current again before the deletion, so the reference exists just in the file
    // of another floor and Delete has to search the floors to find it.
    LoadFloor(0, 1);
    Show(f, 10);
    ASSERT_EQ(f.CurDataNum, 10);
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(Boxes.LastText(), "このスラブは標準床に指定されています。削除出来ません。");
    // Each use is taken away before the next is set up, so that each refusal has a single possible
    // cause.
    SetStdSlab(2, 255);
    // A slab of a pattern on floor 1 with mark S11 (entry 10).
    LoadFloor(1, 1);
    kvtest::PutPattern(0, 0, 0);
    SlabInfo[0].Slab[0] = 10;
    SaveFloorFile(1);
    LoadFloor(0, 1);
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(Boxes.LastText(), "このスラブ符号はすでに配置されています。削除出来ません。");
    LoadFloor(1, 1);
    SlabInfo[0].Slab[0] = -1;
    // A cantilever slab on a girder of floor 1.
    BeamInfo[static_cast<std::size_t>(NodeInfo[0][0][kNodeBeamX])][kBeamCanti] = 1;
    BeamInfo[static_cast<std::size_t>(NodeInfo[0][0][kNodeBeamX])][kBeamCantiSlab] = 10;
    SaveFloorFile(1);
    LoadFloor(0, 1);
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(Boxes.LastText(), "このスラブは片持床として配置されています。削除出来ません。");
    LoadFloor(1, 1);
    // Only the cantilever flag is cleared and the slab number 10 stays in the girder. The deletion
    // then succeeds, so the number counts as a use only while the flag is set.
    BeamInfo[static_cast<std::size_t>(NodeInfo[0][0][kNodeBeamX])][kBeamCanti] = 0;
    SaveFloorFile(1);
    LoadFloor(0, 1);
    ASSERT_TRUE(f.Delete());
    EXPECT_EQ(SlabList[10].Mark[0], -1);
    EXPECT_EQ(SlabName[10], "");
    ASSERT_TRUE(f.ChangeMode(kInpNew));
    ASSERT_TRUE(AddRoom(f, "新室", "S99"));
    // Row 10 is the one free row, so the new entry takes it, although it is appended at the end of
    // the list. List position and row now differ, and the highest used row is still 50.
    EXPECT_EQ(f.TempName.last(), "新室;10");
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(nSlabList, 50);
}

TEST_F(SlabTest, DefSlabSortMovesRowsAndStandardLoads) {
    TDefSlabForm f = Open();
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(AddRoom(f, QStringLiteral("室%1").arg(i), QStringLiteral("S%1").arg(i + 1)));
    // Keep rows 0, 4 and 7.
    for (int row : {6, 5, 3, 2, 1}) {
        Show(f, row);
        ASSERT_TRUE(f.Delete());
    }
    ASSERT_EQ(f.TempName, (QStringList{"室0;0", "室4;4", "室7;7"}));
    SetStdSlab(1, 4);
    SetStdSlab(2, 7);
    LoadFloor(0, 1);
    QStringList shown;
    f.AskOrder = [&](const QStringList& rooms, std::vector<int>& order) {
        shown = rooms;
        // Each element names the old list position that moves to this place: position 2 comes
        // first, then 0 and 1. In rows this means 7 to 0, 0 to 1 and 4 to 2.
        order = {2, 0, 1};
        return true;
    };
    ASSERT_TRUE(f.Sort());
    EXPECT_EQ(shown, (QStringList{"室0", "室4", "室7"}));
    EXPECT_EQ(f.TempName, (QStringList{"室7;0", "室0;1", "室4;2"}));
    EXPECT_EQ(SlabList[0].Room, "室7");
    // Sorting also rewrites the row number in the mark's entry: S8 belonged to row 7 and now
    // carries 0.
    EXPECT_EQ(SlabName[SlabList[0].Mark[0]], "S8;0");
    EXPECT_EQ(SlabName[SlabList[2].Mark[0]], "S5;2");
    for (int r = 3; r <= 50; ++r) EXPECT_EQ(SlabList[r].Mark[0], -1) << r;
    EXPECT_EQ(f.UsedID, 2);
    EXPECT_EQ(nSlabList, 2);
    // Floor 1 pointed to row 4, now 2, and floor 2 to row 7, now 0. Floor 0 had no standard load,
    // and its 255 must not be taken for a row.
    EXPECT_EQ(StdSlabOf(1), 2);
    EXPECT_EQ(StdSlabOf(2), 0);
    EXPECT_EQ(StdSlabOf(0), 255);
    EXPECT_EQ(f.InpMode, kInpNew);
    // One entry: nothing to sort.
    TDefSlabForm one;
    EmptySlabList();
    one.InitFromModel(0);
    ASSERT_TRUE(AddRoom(one, "室", "S1"));
    EXPECT_FALSE(one.Sort());
    EXPECT_EQ(Boxes.LastText(), "リスト項目が1つしかありません");
}

TEST_F(SlabTest, DefSlabSortInNewModeKeepsTheEntryBeingTyped) {
    TDefSlabForm f = Open();
    ASSERT_TRUE(AddRoom(f, "室A", "S1"));
    ASSERT_TRUE(AddRoom(f, "室B", "S2"));
    ASSERT_EQ(f.InpMode, kInpNew);
    // Typed but not registered: the sort rebuilds the list and must leave these fields as they
    // are.
    f.EditRoom = "室C";
    f.EditMark = {"S3", "", ""};
    f.StrDL[0] = "4.2";
    f.AskOrder = [](const QStringList&, std::vector<int>& order) {
        order = {1, 0};
        return true;
    };
    ASSERT_TRUE(f.Sort());
    EXPECT_EQ(f.TempName, (QStringList{"室B;0", "室A;1"}));
    EXPECT_EQ(f.InpMode, kInpNew);
    EXPECT_EQ(f.EditRoom, "室C");
    EXPECT_EQ(f.EditMark[0], "S3");
    EXPECT_EQ(f.StrDL[0], "4.2");
}

TEST_F(SlabTest, DefSlabNoSecondSortWhileTheFloorsAreRewritten) {
    TDefSlabDlg dlg;
    dlg.Form.InitFromModel(0);
    ASSERT_TRUE(AddRoom(dlg.Form, "室A", "S1"));
    ASSERT_TRUE(AddRoom(dlg.Form, "室B", "S2"));
    int asked = 0;
    dlg.Form.AskOrder = [&](const QStringList&, std::vector<int>& order) {
        ++asked;
        order = {1, 0};
        // Delivered while the floors are rewritten: must not start a sort
        // inside the running one.
        QMetaObject::invokeMethod(
            &dlg, [&dlg] { dlg.LabelSortClick(); }, Qt::QueuedConnection);
        return true;
    };
    dlg.LabelSortClick();
    // A nested sort would have called AskOrder again and made this 2.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dlg.Form.TempName, (QStringList{"室B;0", "室A;1"}));
    // Once it has ended the next one runs.
    dlg.LabelSortClick();
    EXPECT_EQ(asked, 2);
    // Runs clicks that are still queued while dlg and the counter they use are in scope.
    QCoreApplication::processEvents();
}

TEST_F(SlabTest, DefSlabSortThatCannotRewriteAFloorChangesNothing) {
    TDefSlabForm f = Open();
    ASSERT_TRUE(AddRoom(f, "室A", "S1"));
    ASSERT_TRUE(AddRoom(f, "室B", "S2"));
    // Floor 1 uses row 1, which the sort would move to row 0, so its file needs a change.
    SetStdSlab(1, 1);
    LoadFloor(0, 1);
    // A directory at the path the rewrite uses for floor 1 keeps a file from being opened there,
    // which makes the write fail.
    ASSERT_TRUE(QDir().mkpath(FloorRewritePath(1)));
    f.AskOrder = [](const QStringList&, std::vector<int>& order) {
        order = {1, 0};
        return true;
    };
    EXPECT_FALSE(f.Sort());
    EXPECT_TRUE(Boxes.LastText().startsWith(QStringLiteral("入出力エラー")));
    EXPECT_EQ(f.TempName, (QStringList{"室A;0", "室B;1"}));
    EXPECT_EQ(SlabList[0].Room, "室A");
    EXPECT_EQ(StdSlabOf(1), 1);
}

TEST(DefSlabMarks, AutomaticMarkSkipsListedAndTypedMarks) {
    // S1 is listed, S2 is taken by the lower-case "s2" and S3 is typed, so S4 is next. SlabName is
    // a global, hence the clearing at the end.
    SlabName = {"S1;0", "", "s2;1"};
    EXPECT_EQ(kv::MakeSlabMark(SlabName, "S3", "", ""), "S4");
    SlabName.clear();
}
