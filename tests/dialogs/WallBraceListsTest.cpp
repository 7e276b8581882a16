// Wall-bar lists and the brace list: list limits and deletion, the entry
// checks and their stored forms, the user defaults in the settings file
// (also hand-edited ones), and the deletion of numbered entries that the
// girders of every floor name.
#include "DialogFixture.h"
#include "dialogs/InpBrace.h"
#include "dialogs/InpBrace1.h"
#include "dialogs/InpWall.h"
#include "dialogs/InpWallBar.h"
#include "dialogs/LoadName.h"
#include "model/FloorFile.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/IniFile.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// Fixture shared by the tests below. The wall lists, the brace list, the building options and the
// loaded floor are globals, so the lists are emptied before a test fills the slots it needs. The
// tests then call the form methods, mostly without a window, and read the outcome from the return
// value, from the globals and from the message boxes collected in Boxes.
class WallBraceTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        static int run = 0;
        // The static counter gives each test of the run its own folder (walls1/, walls2/ and so
        // on), so what one test leaves in the program folder is not found by the next.
        strProgDir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("walls%1/").arg(++run));
        QDir().mkpath(strProgDir);
        // The tests number slots from 1, but slot 0 is cleared as well. A thickness of zero marks
        // a free slot, so filling the entries with zeros is what empties the lists.
        for (auto& e : WallList1) e.fill(0);
        for (auto& e : WallList2) e.fill(0);
        for (BraceSection& b : BraceList) {
            b.Comment.clear();
            b.Data.fill(0);
        }
    }

    // An entry of thickness (list 1) or number marker with vertical pitch p.
    static TWallBarEntry Entry(int thick, int pitch) {
        // Zeroing first matters because the fields not set here (single layer, steel, and those
        // behind the opening bars) are compared later. Entry(180, 150) is stored in the settings
        // as 180;2;150;2;200;0;0;2;1;2;1;2;1, which also shows the field order.
        TWallBarEntry e{};
        e[kWallThick] = static_cast<int16_t>(thick);
        e[kWallVertBar] = 2;
        e[kWallVertPitch] = static_cast<int16_t>(pitch);
        e[kWallHorzBar] = 2;
        e[kWallHorzPitch] = 200;
        // Opening bars come as pairs: the count at c and the index of the bar size at c + 1. All
        // three directions get two bars of size index 1.
        for (int c : {kWallOpenVert, kWallOpenHorz, kWallOpenDiag}) {
            e[c] = 2;
            e[c + 1] = 1;
        }
        return e;
    }

    // A form whose entry dialog confirms the entries of next in turn.
    static void Confirming(TInpWallForm& f, std::vector<TWallBarEntry>& next) {
        // The vector is captured by reference, so it has to outlive the use of the form. Each call
        // takes the front entry away, and there is no check for an empty vector: the test must
        // supply at least as many entries as the dialog is opened.
        f.EditEntry = [&next](TWallBarEntry& e, int, int) {
            e = next.front();
            next.erase(next.begin());
            return true;
        };
    }

    static void WriteIni(const QString& text) {
        QFile file(ZelEditIniPath());
        // A failed ASSERT leaves just this helper, not the test that called it, which is also why
        // the helper returns void. The file is closed when it goes out of scope, so the text is on
        // disk before a form reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
};

TEST_F(WallBraceTest, WallListsAreFullAtTenAndTwentyAndCloseUpOnDeletion) {
    std::vector<TWallBarEntry> next;
    // Thirty entries are exactly enough for 10 + 20 additions. A refused Add therefore has to stop
    // before it opens the entry dialog; if it took an entry, the last accepted Add would find the
    // vector empty. The first list gets thicknesses 110 to 200.
    for (int i = 1; i <= 30; ++i) next.push_back(Entry(100 + 10 * i, 100 + i));
    TInpWallForm f;
    Confirming(f, next);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(f.Add(1));
    EXPECT_FALSE(f.Add(1));
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("これ以上リストを追加することは出来ません"));
    EXPECT_EQ(f.Rows(1).size(), 10u);
    EXPECT_EQ(f.Rows(1)[0][0], QStringLiteral("  110"));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(f.Add(2));
    Boxes.Clear();
    EXPECT_FALSE(f.Add(2));
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("これ以上リストを追加することは出来ません"));
    // A numbered entry is marked in use and captioned by its row.
    EXPECT_EQ(WallList2[20][kWallThick], 1);
    EXPECT_EQ(f.Rows(2)[19][0], QStringLiteral("  20"));
    // Ten plus twenty accepted additions make 30. The two refused ones do not count as changes.
    EXPECT_EQ(f.ModifiedFlag, 30);
    EXPECT_FALSE(f.CloseBoxEnabled);

    // Slot 3 of 5 in the thickness list: 4 and 5 move to 3 and 4.
    for (int i = 6; i <= 10; ++i) WallList1[i].fill(0);
    // Selected1 is a row counted from 0, while the list slots count from 1: row 2 is slot 3, with
    // thickness 130. After the deletion slots 1 to 4 hold 110, 120, 140 and 150, and slot 5 is
    // zeroed so that the moved entry is not left there twice.
    f.Selected1 = 2;
    Boxes.Script({kv::TBoxAnswer::Yes});
    ASSERT_TRUE(f.Delete(1));
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("選択された壁リストを削除してもよろしいですか？"));
    EXPECT_EQ(WallList1[2][kWallThick], 120);
    EXPECT_EQ(WallList1[3][kWallThick], 140);
    EXPECT_EQ(WallList1[4][kWallThick], 150);
    EXPECT_EQ(WallList1[5], TWallBarEntry{});
    EXPECT_EQ(f.Rows(1).size(), 4u);
    // Answered No: nothing changes.
    f.Selected1 = 0;
    Boxes.Script({kv::TBoxAnswer::No});
    EXPECT_FALSE(f.Delete(1));
    EXPECT_EQ(WallList1[1][kWallThick], 110);
    // Nothing chosen: no question at all.
    Boxes.Clear();
    f.Selected2 = -1;
    EXPECT_FALSE(f.Delete(2));
    EXPECT_FALSE(f.Update(2));
    EXPECT_TRUE(Boxes.Boxes().empty());
}

TEST_F(WallBraceTest, RowsAndCombosNameRoundBarsByTheBuildingSetting) {
    TWallBarEntry e = Entry(180, 150);
    // The same index means different sizes in the two bar tables. Index 1 is D10D13 for the wall
    // bars but D13 for the opening bars, and the last opening size, index 4, is D22.
    e[kWallVertBar] = 1;
    e[kWallHorzBar] = 8;
    e[kWallSingle] = 1;
    e[kWallSteel] = 1200;
    e[kWallOpenDiag + 1] = 4;
    e[kWallOpenDiag] = 1;
    MatOpt[kMatRoundSlabBars] = 0;
    EXPECT_EQ(WallBarRow(e, false, 1, RoundBars()),
              (QStringList{"  180", "1-D10D13@150", "1-D25@200",
                           QStringLiteral("縦 2-D13, 横 2-D13, 斜め 1-D22"), "1200"}));
    MatOpt[kMatRoundSlabBars] = 1;
    // Without the single-layer mark the bar count turns from 1 to 2, and a steel value of 0 gives
    // an empty cell instead of "0". The flag and the number passed to WallBarRow replace the
    // thickness in the first column with the row number 3.
    e[kWallSingle] = 0;
    e[kWallSteel] = 0;
    EXPECT_EQ(WallBarRow(e, true, 3, RoundBars()),
              (QStringList{"  3", "2-R9R13@150", "2-R25@200",
                           QStringLiteral("縦 2-R13, 横 2-R13, 斜め 1-R22"), ""}));
    // Out-of-table sizes of an old file show no name instead of failing.
    e[kWallVertBar] = 40;
    EXPECT_EQ(WallBarRow(e, true, 1, true)[1], "2-@150");

    TInpWallBarForm bar;
    // SetStat is called after the option is set, because the names it fills in depend on it. Of
    // the five combos the first two choose among the nine wall bar sizes, the other three among
    // the five opening sizes.
    bar.SetStat();
    EXPECT_EQ(bar.WallNames.front(), "R9");
    EXPECT_EQ(bar.WallNames.back(), "R25");
    EXPECT_EQ(bar.WallNames.size(), 9);
    EXPECT_EQ(bar.OpeningNames, (QStringList{"R9", "R13", "R16", "R19", "R22"}));
    EXPECT_EQ(bar.CboBar, (std::array<int, 5>{0, 0, 1, 1, 1}));
}

TEST_F(WallBraceTest, WallEntryChecksAndStoredForms) {
    struct Case {
        int stat2;
        std::array<const char*, 7> edits; // thickness, pitches, steel, opening counts
        const char* message;              // nullptr: accepted
        int item;
        int stored;
    };
    // The checks look at the value to be stored, not at the typed one: 199.8 becomes 199, 199.95
    // becomes 200, and 0.05 becomes 0 and is refused as a zero pitch. The steel limit is tested
    // before the cut, since 30000.5 is refused although its whole part is still allowed. 40000
    // does not fit the 16-bit field.
    const Case cases[] = {
        {0, {"150", "199.95", "200", "0", "2", "2", "1"}, nullptr, kWallVertPitch, 200},
        {0, {"150", "199.8", "200", "0", "2", "2", "1"}, nullptr, kWallVertPitch, 199},
        {0, {"150", "200", "200", "30000", "2", "2", "1"}, nullptr, kWallSteel, 30000},
        {0, {"150", "200", "200", "30000.5", "2", "2", "1"}, "内蔵鉄骨に関する値が大きすぎます", 0, 0},
        {0, {"150", "200", "0", "0", "2", "2", "1"}, "鉄筋間隔を 0 にすることはできません", 0, 0},
        {0, {"150", "0.05", "200", "0", "2", "2", "1"}, "鉄筋間隔を 0 にすることはできません", 0, 0},
        {0, {"150", "200", "200", "0", "2", "0", "1"}, "開口補強筋の本数を 0 にすることはできません", 0, 0},
        {0, {"0", "200", "200", "0", "2", "2", "1"}, "壁厚を 0 にすることはできません", 0, 0},
        {0, {"abc", "200", "200", "0", "2", "2", "1"}, "正の実数値を入力して下さい", 0, 0},
        {0, {"150", "40000", "200", "0", "2", "2", "1"}, "値が適用範囲内にありません", 0, 0},
        // The numbered list has no thickness: its edit is not read.
        {1, {"abc", "250", "200", "0", "1", "1", "1"}, nullptr, kWallVertPitch, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edits[0] + std::string(" ") + c.edits[1] + " " + c.edits[3]);
        TInpWallBarForm f;
        // The third argument is 0 for a new entry and 1 for a change; the fourth is 0 for the
        // thickness list and 1 for the numbered one. The call has to come before the edits and
        // combos are filled, because it sets the combos back to their first sizes.
        PrepareWallEntry(f, {}, 0, c.stat2);
        for (int i = 0; i < 7; ++i) f.Edit[static_cast<std::size_t>(i)] = QString::fromUtf8(c.edits[i]);
        // The order is vertical bar, horizontal bar, then the vertical, horizontal and diagonal
        // opening bars. The 0 in the middle is a real choice, the first size of the table, and has
        // to be stored as such.
        f.CboBar = {3, 5, 0, 2, 4};
        f.ChkSingle = true;
        Boxes.Clear();
        const bool ok = f.OKBtnClick();
        if (c.message) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message));
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_TRUE(Boxes.Boxes().empty());
        EXPECT_EQ(f.TempData[c.item], c.stored);
        EXPECT_EQ(f.TempData[kWallVertBar], 3);
        EXPECT_EQ(f.TempData[kWallHorzBar], 5);
        EXPECT_EQ(f.TempData[kWallSingle], 1);
        EXPECT_EQ(f.TempData[kWallOpenVert + 1], 0);
        EXPECT_EQ(f.TempData[kWallOpenDiag + 1], 4);
    }
}

TEST_F(WallBraceTest, WallEntryDialogShowsAChangedEntryAndKeepsEditsForANewOne) {
    GlobalOpt[kOptSteelPlateWall] = 1;
    MatOpt[kMatRoundSlabBars] = 1;
    TInpWallBarDlg d;
    TWallBarEntry e = Entry(0, 175);
    e[kWallThick] = 1;
    e[kWallSingle] = 1;
    // FromForm brings what the widgets show into Form, PrepareWallEntry decides what the entry
    // starts with, and ToForm shows the result. Keeping this order is what lets typed texts
    // survive into the next new entry further down.
    d.FromForm();
    PrepareWallEntry(d.Form, e, 1, 1);
    d.ToForm();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("壁配筋リストの変更"));
    EXPECT_FALSE(d.Edit[0]->isEnabled());
    EXPECT_TRUE(d.Edit[0]->text().isEmpty());
    EXPECT_EQ(d.Edit[1]->text(), "175");
    // The stored indexes are 2 for the wall bar and 1 for the opening bar, yet both read R13,
    // because each combo has its own table of sizes.
    EXPECT_EQ(d.CboBar[0]->currentText(), "R13");
    EXPECT_EQ(d.CboBar[2]->currentText(), "R13");
    EXPECT_TRUE(d.ChkSingle->isChecked());
    EXPECT_EQ(d.LabelSteel->text(), QStringLiteral("内蔵鋼板の厚さ"));
    d.Edit[1]->setText("225");
    d.OKBtnClick();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.TempData[kWallVertPitch], 225);

    // A new entry of the thickness list: the edits stay as left, the combos
    // start again at their first sizes.
    d.FromForm();
    PrepareWallEntry(d.Form, {}, 0, 0);
    d.ToForm();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("壁配筋リストの追加"));
    EXPECT_TRUE(d.Edit[0]->isEnabled());
    EXPECT_EQ(d.Edit[1]->text(), "225");
    EXPECT_EQ(d.CboBar[0]->currentIndex(), 0);
}

TEST_F(WallBraceTest, DefaultsStoredAndRestored) {
    WallList1[1] = Entry(150, 200);
    WallList1[2] = Entry(180, 150);
    // Field 13 is the fourteenth, one past the thirteen that are written. It is set here so that
    // the restore can show that it comes back as 0.
    WallList1[2][13] = 7; // not part of the stored defaults
    TInpWallForm f;
    const std::vector<QStringList> before = f.Rows(1);
    ASSERT_TRUE(f.WriteIni());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("現在のリストを壁配筋の初期値として登録しました。"));
    EXPECT_EQ(kv::TIniFile(ZelEditIniPath()).ReadString("WallList", "List2"),
              "180;2;150;2;200;0;0;2;1;2;1;2;1");
    EXPECT_EQ(f.ModifiedFlag, 0);

    // Restoring over a filled slot 1 asks first; No keeps the list.
    WallList1[1] = Entry(300, 100);
    WallList1[2].fill(0);
    Boxes.Script({kv::TBoxAnswer::No});
    EXPECT_FALSE(f.ReadIni());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("現在のデータを抹消して初期値に置き換えてもよろしいですか？"));
    EXPECT_EQ(WallList1[1][kWallThick], 300);
    Boxes.Script({kv::TBoxAnswer::Yes});
    ASSERT_TRUE(f.ReadIni());
    EXPECT_EQ(f.Rows(1), before);
    EXPECT_EQ(WallList1[2][13], 0);
    EXPECT_EQ(WallList1[3], TWallBarEntry{});
    // The restore counts as one change, however many entries it brings back. Storing the defaults
    // and the restore answered with No left the flag at 0.
    EXPECT_EQ(f.ModifiedFlag, 1);

    // An empty list stored, then restored: nothing is there, the list stays.
    for (auto& e : WallList1) e.fill(0);
    // Storing an empty list succeeds and takes the whole section out of the file, so the defaults
    // stored earlier cannot come back later.
    ASSERT_TRUE(f.WriteIni());
    EXPECT_FALSE(kv::TIniFile(ZelEditIniPath()).SectionExists("WallList"));
    WallList2[1] = Entry(1, 100);
    Boxes.Clear();
    EXPECT_FALSE(f.ReadIni());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("初期値として登録されたデータがありません"));
    // The single box is the warning: with no stored defaults the question about replacing the data
    // is not asked, and the entry just put into the numbered list makes no difference.
    EXPECT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(f.ModifiedFlag, 1);

    // No file at all: the same warning.
    QFile::remove(ZelEditIniPath());
    EXPECT_FALSE(f.ReadIni());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("初期値として登録されたデータがありません"));
}

TEST_F(WallBraceTest, HandEditedDefaultsSkipWhatCannotBeAnEntry) {
    const QString good = "150;2;200;2;200;0;0;2;1;2;1;2;1";
    const QString good250 = "250;2;200;2;200;0;0;2;1;2;1;2;1";
    struct Case {
        const char* bad;
    };
    const Case cases[] = {
        {"150;x;200"},
        {"150;2;200;2;200;0;0;2;1;2;1;2"},       // 12 fields
        {"150;2;40000;2;200;0;0;2;1;2;1;2;1"},   // beyond SmallInt
        {"150;2;200;2;200;0;0;2;1;2;1;2;1.5"},   // not an integer
        {"0;2;200;2;200;0;0;2;1;2;1;2;1"},       // no thickness: a free slot
        {"150;2;0;2;200;0;0;2;1;2;1;2;1"},       // pitch 0
        {"150;12;200;2;200;0;0;2;1;2;1;2;1"},    // no such bar size
        {"150;2;200;2;200;30001;0;2;1;2;1;2;1"}, // built-in steel too large
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        // The bad value sits between two good ones, and a number is left out before List5. If the
        // bad value ended the reading, slot 2 would stay empty; if the missing List4 did not end
        // it, slot 3 would get the 150 of List5.
        WriteIni(QStringLiteral("[Other]\nA=1\n[WallList]\nList1=%1\nList2=%2\nList3=%3\nList5=%1\n")
                     .arg(good, QString::fromUtf8(c.bad), good250));
        // The list has to be empty before each round, because a restore over a filled slot 1 asks
        // first and no answer is scripted here.
        for (auto& e : WallList1) e.fill(0);
        TInpWallForm f;
        ASSERT_TRUE(f.ReadIni());
        // List3 follows List1 without a gap; List5, after the empty List4, is
        // not read.
        EXPECT_EQ(WallList1[1][kWallThick], 150);
        EXPECT_EQ(WallList1[2][kWallThick], 250);
        EXPECT_EQ(WallList1[3][kWallThick], 0);
        EXPECT_EQ(WallList1[2][kWallOpenDiag + 1], 1);
    }
    // Extra fields after the thirteenth are ignored.
    WriteIni("[WallList]\nList1=" + good + ";9;9\n");
    TInpWallForm f;
    ASSERT_TRUE(f.ReadIni());
    // Index 12 is the thirteenth and last stored field. Had the surplus fields been taken over,
    // index 13 would hold 9.
    EXPECT_EQ(WallList1[1][12], 1);
    EXPECT_EQ(WallList1[1][13], 0);
    // Only unusable values: nothing to restore, the list stays.
    WriteIni("[WallList]\nList1=150;x\n");
    WallList1[1][kWallThick] = 123;
    Boxes.Clear();
    EXPECT_FALSE(f.ReadIni());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("初期値として登録されたデータがありません"));
    EXPECT_EQ(WallList1[1][kWallThick], 123);
}

// A wall (or brace) girder at the first girder row of floor k naming entry.
void Name(int k, int item, int kindItem, int entry) {
    // LoadFloor replaces the loaded floor in the globals, and this helper leaves floor k there.
    // Tests that need floor 0 as the current one have to load it again afterwards.
    LoadFloor(k, 1);
    int row = -1;
    // nBeamInfo is used as the last row index, not as a count, so the loop includes it. Rows with
    // a negative section are passed over.
    for (int r = 0; r <= nBeamInfo; ++r)
        if (BeamInfo[r][kBeamSection] >= 0) {
            row = r;
            break;
        }
    ASSERT_GE(row, 0);
    BeamInfo[row][kindItem] = 0;
    BeamInfo[row][item] = static_cast<int16_t>(entry);
    // The change has to reach the floor file, since a deletion looks at floors other than the
    // loaded one.
    kvtest::SaveFloor(k);
}

int FirstGirderRef(int k, int item) {
    LoadFloor(k, 1);
    for (int r = 0; r <= nBeamInfo; ++r)
        if (BeamInfo[r][kBeamSection] >= 0) return BeamInfo[r][item];
    // A value that no test expects, so a floor without a girder shows up as a failed comparison.
    return -99;
}

TEST_F(WallBraceTest, NumberedWallEntriesInUseOnAnyFloorStayAndTheOthersRenumberEveryFloor) {
    for (int i = 1; i <= 3; ++i) WallList2[i] = Entry(1, 100 + i);
    Name(2, kBeamWallBar, kBeamWall, 2);
    Name(1, kBeamWallBar, kBeamWall, 3);
    LoadFloor(0, 1);
    nCurKai = 0;
    // The bytes are taken before the deletion to compare them afterwards. The file is closed when
    // the lambda returns, so it is not held open while the form works.
    const QByteArray floor0 = [] {
        QFile file(FloorFileName(0));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    TInpWallForm f;
    f.CurKai = 0;
    f.Selected2 = 1; // entry 2, used on floor 2
    // No answer is scripted: an entry in use is refused with a message. The reference is on floor
    // 2 while floor 0 is loaded, so the search has to cover the floor files too.
    EXPECT_FALSE(f.Delete(2));
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("この部材はすでに配置されています。削除出来ません。"));
    EXPECT_EQ(WallList2[2][kWallVertPitch], 102);
    EXPECT_EQ(f.ModifiedFlag, 0);

    // Entry 1 is free: the 3 that floors 1 and 2 now name becomes 2.
    Name(2, kBeamWallBar, kBeamWall, 3);
    LoadFloor(0, 1);
    f.Selected2 = 0;
    Boxes.Script({kv::TBoxAnswer::Yes});
    const int32_t preBefore = nModPre;
    ASSERT_TRUE(f.Delete(2));
    // The girder work file copies these numbers: the frame is built again.
    EXPECT_EQ(nModPre, preBefore + 1);
    EXPECT_EQ(WallList2[1][kWallVertPitch], 102);
    EXPECT_EQ(WallList2[2][kWallVertPitch], 103);
    EXPECT_EQ(WallList2[3], TWallBarEntry{});
    // Both floors named entry 3. With entry 1 gone, old entry 3 sits in slot 2, so the references
    // have to follow or they would point at the emptied slot 3.
    EXPECT_EQ(FirstGirderRef(2, kBeamWallBar), 2);
    EXPECT_EQ(FirstGirderRef(1, kBeamWallBar), 2);
    QFile file(FloorFileName(0));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), floor0); // nothing to change there
}

TEST_F(WallBraceTest, AnUnreadableFloorLeavesListAndFloorsAsTheyWere) {
    for (int i = 1; i <= 2; ++i) BraceList[i].Data = {1000, 1000, 1000, 1000, 1000, 0};
    Name(0, kBeamBraceList, kBeamBrace, 2);
    {
        QFile file(FloorFileName(2));
        // Three bytes are too few for a floor file. Entry 1 is not in use, so its deletion would
        // have to turn the 2 on floor 0 into a 1. That floor 0 still names 2 shows that no floor
        // is written before the others have proved readable.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(3, '\0'));
    }
    LoadFloor(0, 1);
    TInpBraceForm f;
    f.Selected = 0;
    Boxes.Script({kv::TBoxAnswer::Yes});
    EXPECT_FALSE(f.Delete());
    EXPECT_FALSE(Boxes.LastText().isEmpty());
    EXPECT_EQ(BraceList[2].Data[0], 1000);
    EXPECT_EQ(FirstGirderRef(0, kBeamBraceList), 2);
    EXPECT_EQ(f.ModifiedFlag, 0);
}

TEST_F(WallBraceTest, BraceListLimitsDeletionAndReferences) {
    TInpBraceForm f;
    int n = 0;
    // A new brace arrives with its fifth value preset to 1000, that is 1 in thousandths. The
    // callback keeps this preset and numbers the entries: the second becomes 2000 with comment B2,
    // shown as "2".
    f.EditEntry = [&n](BraceSection& b, bool fresh) {
        EXPECT_TRUE(fresh);
        EXPECT_EQ(b.Data[4], 1000);
        b.Data = {1000 * ++n, 500, 500, 2000, 1000, 3};
        b.Comment = QStringLiteral("B%1").arg(n);
        return true;
    };
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(f.Add());
    EXPECT_FALSE(f.Add());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("これ以上リストを追加することは出来ません"));
    EXPECT_EQ(f.Rows()[1], (QStringList{"  2", "2", "0.5", "0.5", "2", "1", "B2", "SM490"}));

    // Brace 3 on floor 1: entry 3 stays; entry 1 goes, floor 1 names 2.
    Name(1, kBeamBraceList, kBeamBrace, 3);
    LoadFloor(0, 1);
    f.Selected = 2;
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("この部材はすでに配置されています。削除出来ません。"));
    f.Selected = 0;
    Boxes.Script({kv::TBoxAnswer::Yes});
    ASSERT_TRUE(f.Delete());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("選択された部材リストを削除してもよろしいですか？"));
    // Comments have to move together with the data: B2 comes to slot 1, B20 to slot 19, and slot
    // 20 loses both its values and its comment.
    EXPECT_EQ(BraceList[1].Comment, "B2");
    EXPECT_EQ(BraceList[19].Comment, "B20");
    EXPECT_EQ(BraceList[20].Data[0], 0);
    EXPECT_TRUE(BraceList[20].Comment.isEmpty());
    EXPECT_EQ(FirstGirderRef(1, kBeamBraceList), 2);
    EXPECT_EQ(f.Rows().size(), 19u);
    // Twenty additions and one deletion. The refused addition and the refused deletion add
    // nothing.
    EXPECT_EQ(f.ModifiedFlag, 21);
}

TEST_F(WallBraceTest, BraceEntryStoresThousandthsAndRefusesZero) {
    struct Case {
        const char* a;
        const char* alpha;
        bool ok;
        int storedA;
    };
    // Values are cut to whole thousandths, not rounded: 12.3456 is stored as 12345. The zero check
    // follows the cut, so 0.0005 is refused like a typed 0, while 0.001 is the smallest value that
    // is kept.
    const Case cases[] = {
        {"0.0005", "1", false, 0},
        {"0.001", "1", true, 1},
        {"12.3456", "0.7", true, 12345},
        {"1", "0", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        TInpBrace1Form f;
        f.Edit = {QString::fromUtf8(c.a), "1", "1", "1", QString::fromUtf8(c.alpha)};
        f.CboSteelMat = 4;
        Boxes.Clear();
        EXPECT_EQ(f.OKBtnClick(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(Boxes.LastText(), QStringLiteral("値を 0 にすることはできません"));
            continue;
        }
        EXPECT_EQ(f.TempData[0], c.storedA);
        EXPECT_EQ(f.TempData[kBraceMaterial], 4);
    }

    // α typed as 1 is 1000 and shows as "1"; a new entry after SM490 starts
    // with SM490; the comment keeps what the data file can hold.
    TInpBrace1Form f;
    f.Edit = {"2.5", "2", "2", "1.25", "1"};
    // Thirteen characters are typed and the first ten are kept.
    f.Edit6 = QStringLiteral("あいうえおかきくけこさしす");
    f.CboSteelMat = 3;
    ASSERT_TRUE(f.OKBtnClick());
    EXPECT_EQ(f.TempData[4], 1000);
    EXPECT_EQ(f.Comment, QStringLiteral("あいうえおかきくけこ"));
    PrepareBraceEntry(f, f.TempData, f.Comment, false);
    EXPECT_EQ(f.Edit[4], "1");
    EXPECT_EQ(f.Edit[0], "2.5");
    // For a new entry the material 0 in the passed data is not used; the combo stays where the
    // previous entry left it. The values and the comment do come from the arguments.
    PrepareBraceEntry(f, {0, 0, 0, 0, 1000, 0}, QString(), true);
    EXPECT_EQ(f.CboSteelMat, 3);
    EXPECT_EQ(f.Edit[0], "0");
    EXPECT_TRUE(f.Edit6.isEmpty());
}

TEST_F(WallBraceTest, ListDialogsShowTheModelAndKeepTheirCloseBoxAfterAnEdit) {
    // The lists are filled before the dialogs are created, because the row counts are checked
    // without any refresh in between.
    WallList1[1] = Entry(150, 200);
    WallList2[1] = Entry(1, 200);
    WallList2[2] = Entry(1, 250);
    BraceList[1].Data = {1000, 1000, 1000, 1000, 1000, 6};
    TInpWallDlg w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("壁配筋リスト"));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView2->topLevelItemCount(), 2);
    EXPECT_FALSE(w.LabelUpdate2->isEnabled());
    w.ListView2->setCurrentItem(w.ListView2->topLevelItem(1));
    EXPECT_EQ(w.Form.Selected2, 1);
    EXPECT_TRUE(w.LabelDelete2->isEnabled());
    // Choosing a row in one list drops the choice in the other, so the commands of the two lists
    // cannot both be enabled.
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
    EXPECT_EQ(w.Form.Selected2, -1);
    EXPECT_FALSE(w.LabelDelete2->isEnabled());
    w.Form.CloseBoxEnabled = false;
    // The 5 is a marker. A dialog that really closed through reject would have the result 0.
    w.setResult(5);
    w.reject();
    EXPECT_EQ(w.result(), 5);

    TInpBraceDlg b;
    EXPECT_EQ(b.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(b.ListView1->topLevelItem(0)->text(7), "SA440");
}

} // namespace

TEST_F(WallBraceTest, CodesTheEntryDialogsDoNotOfferStayUnlessChanged) {
    // A brace of SA440 (not offered for new input) keeps its steel when only
    // a value is edited; choosing a steel stores the choice.
    TInpBrace1Form b;
    PrepareBraceEntry(b, {2000, 1000, 1000, 1000, 1000, 6}, QString(), false);
    b.CboSteelMat = static_cast<int>(BraceEntryMaterials().size()) - 1; // what the combo can show
    b.Edit[0] = "3";
    ASSERT_TRUE(b.OKBtnClick());
    EXPECT_EQ(b.TempData[kBraceMaterial], 6);
    PrepareBraceEntry(b, {2000, 1000, 1000, 1000, 1000, 6}, QString(), false);
    b.CboSteelMat = 2;
    ASSERT_TRUE(b.OKBtnClick());
    EXPECT_EQ(b.TempData[kBraceMaterial], 2);

    // A large opening bar beyond the opening combo stays the same way.
    TWallBarEntry e{};
    e[kWallThick] = 150;
    e[kWallVertPitch] = e[kWallHorzPitch] = 200;
    e[kWallOpenVert] = e[kWallOpenHorz] = e[kWallOpenDiag] = 2;
    // Index 8 lies beyond the five opening sizes, whose last index is 4, so the combo cannot show
    // it. It has to survive an OK that does not touch that combo.
    e[kWallOpenVert + 1] = 8;
    e[kWallOpenHorz + 1] = 1;
    e[kWallOpenDiag + 1] = 8;
    TInpWallBarForm w;
    PrepareWallEntry(w, e, 1, 0);
    w.CboBar[4] = 0; // the diagonal bar chosen anew
    ASSERT_TRUE(w.OKBtnClick());
    EXPECT_EQ(w.TempData[kWallOpenVert + 1], 8);
    EXPECT_EQ(w.TempData[kWallOpenHorz + 1], 1);
    EXPECT_EQ(w.TempData[kWallOpenDiag + 1], 0);
}
