// KVW2's wall bar lists and continuous footing list: the slots the lists
// take and free, the checks of a wall bar row, the unique marks of new
// footings, and the close box of the list windows after an edit.
#include "platform/MessageBox.h"
#include "support/WallFixture.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/InpFootB.h"
#include "walltype/dialogs/InpWall.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

class WallBarListsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetModelTables(0); }

    // A wall bar row as the row form would give it: D13 @ pitch both ways.
    static TWallBarRow Row(int first, int pitch) {
        return {static_cast<int16_t>(first),
                2,
                static_cast<int16_t>(pitch),
                2,
                static_cast<int16_t>(pitch),
                1,
                1,
                0,
                0};
    }

    // The list form answering every row form with next (list 1: thickness
    // next[0]).
    static void Answer(TInpWallForm& f, int& counter) {
        f.EditRow = [&counter](int list, int, bool, TWallBarRow& row) {
            ++counter;
            row = Row(list == 1 ? 100 + 10 * counter : 7, 100 + counter);
            return true;
        };
    }

    kv::TBoxAnswerer Boxes;
};

TEST_F(WallBarListsTest, ListsRefuseARowBeyondTheirSlots) {
    struct Case {
        int List, Slots;
    };
    for (const Case c : {Case{1, 10}, Case{2, 20}}) {
        SCOPED_TRACE(c.List);
        TInpWallForm f;
        f.Create();
        int n = 0;
        Answer(f, n);
        for (int i = 0; i < c.Slots; ++i) ASSERT_TRUE(f.Add(c.List));
        Boxes.Clear();
        EXPECT_FALSE(f.Add(c.List));
        EXPECT_EQ(Boxes.LastText(), QStringLiteral("これ以上リストを追加することは出来ません"));
        EXPECT_EQ(n, c.Slots); // the row form was not opened for the refused row
        EXPECT_EQ(static_cast<int>(f.Rows(c.List).size()), c.Slots);
        EXPECT_EQ(f.ModifiedFlag, c.Slots);
    }
    // A row of list 2 is marked used and carries no thickness; list 1 keeps it.
    EXPECT_EQ(WallList2[1][0], 1);
    EXPECT_EQ(WallList1[1][0], 110);
}

TEST_F(WallBarListsTest, DeletingARowMovesTheLaterRowsUp) {
    for (int s = 1; s <= 5; ++s) WallList2[s] = Row(1, 100 * s);
    TInpWallForm f;
    f.Create();
    ASSERT_EQ(f.Rows(2).size(), 5u);
    f.Selected2 = 1; // the second row
    ASSERT_TRUE(f.Delete(2));
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("選択された壁リストを削除してもよろしいですか？"));
    const std::vector<QStringList> rows = f.Rows(2);
    ASSERT_EQ(rows.size(), 4u);
    const int pitches[] = {100, 300, 400, 500};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(rows[static_cast<std::size_t>(r)][0], QStringLiteral("  %1").arg(r + 1));
        EXPECT_EQ(WallList2[static_cast<std::size_t>(r + 1)][2], pitches[r]);
    }
    EXPECT_EQ(WallList2[5], TWallBarRow{});
    EXPECT_EQ(rows[1][1], QStringLiteral("2-D13@300"));
    EXPECT_EQ(rows[1][3], QStringLiteral("1-D13"));

    // Answered No, nothing moves.
    Boxes.Script({kv::TBoxAnswer::No});
    f.Selected2 = 0;
    EXPECT_FALSE(f.Delete(2));
    EXPECT_EQ(f.Rows(2).size(), 4u);
    EXPECT_EQ(f.ModifiedFlag, 1);
}

TEST_F(WallBarListsTest, DeletedRowsOfList2GiveTheWallsTheirNewNumbers) {
    // Eight walls on X beams naming rows 0..7 of list 2, which has five.
    kvw2test::TWallBuilding b;
    b.Axes({3000, 3000, 3000, 3000}, {4000}).Floors({"1F"});
    std::vector<int> beams;
    for (int y = 0; y <= 1; ++y)
        for (int x = 0; x <= 3; ++x) beams.push_back(b.Beam(x, y, 0, 1, -1, 180));
    for (int n = 0; n < 8; ++n)
        BeamInfo[static_cast<std::size_t>(beams[n])][kBeamWallBar] = static_cast<int16_t>(n);
    // A free row is no wall and keeps what it holds.
    BeamInfo[static_cast<std::size_t>(nBeamInfo + 1)][kBeamWallBar] = 3;
    for (int s = 1; s <= 5; ++s) WallList2[s] = Row(1, 100 * s);

    TInpWallForm f;
    f.Create();
    f.Selected = 0;
    EXPECT_FALSE(f.Delete(1)); // list 1 is empty: only a beep
    EXPECT_FALSE(f.Renumbered);
    f.Selected2 = 1;
    ASSERT_TRUE(f.Delete(2)); // row 2
    f.Selected2 = 3;
    ASSERT_TRUE(f.Delete(2)); // the former row 5, now row 4
    EXPECT_TRUE(f.Renumbered);

    EXPECT_TRUE(RenumberWallBars(f.WallBarNumber));
    // 0 stays the default; a deleted row and a number beyond the rows give
    // the default; rows 3 and 4 now are 2 and 3.
    const int expected[8] = {0, 1, 0, 2, 3, 0, 0, 0};
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        const int now = BeamInfo[static_cast<std::size_t>(beams[n])][kBeamWallBar];
        EXPECT_EQ(now, expected[n]);
        if (now > 0) {
            EXPECT_EQ(WallList2[static_cast<std::size_t>(now)][2], 100 * n);
        }
    }
    EXPECT_EQ(BeamInfo[static_cast<std::size_t>(nBeamInfo + 1)][kBeamWallBar], 3);
    // Numbers that stay what they are change nothing.
    TWallBarNumbers same{};
    for (int n = 0; n < static_cast<int>(same.size()); ++n)
        same[static_cast<std::size_t>(n)] = static_cast<int16_t>(n);
    EXPECT_FALSE(RenumberWallBars(same));
}

TEST_F(WallBarListsTest, RowFormChecksThicknessAndPitches) {
    struct Case {
        int Stat2;
        const char *Thick, *Pitch1, *Pitch2;
        const char* Message; // null: taken
    };
    const Case cases[] = {
        {0, "100", "450", "200", nullptr},
        {0, "99", "200", "200", "壁厚を100mm以下にすることはできません"},
        {0, "99.95", "200", "200", nullptr}, // Trunc(v + 0.1) = 100
        {0, "180", "200", "451", "鉄筋間隔が法令の値(450)を超えています"},
        {0, "180", "0", "200", "鉄筋間隔を 0 にすることはできません"},
        {0, "180", "", "200", "鉄筋間隔を 0 にすることはできません"},
        {0, "abc", "200", "200", "正の実数値を入力して下さい"},
        {1, "", "200", "450", nullptr}, // list 2: no thickness
        {1, "", "451", "200", "鉄筋間隔が法令の値(450)を超えています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3 %4").arg(c.Stat2).arg(c.Thick, c.Pitch1, c.Pitch2).toStdString());
        TInpWallBarForm f;
        f.Create();
        f.Stat2 = c.Stat2;
        f.SetStat();
        f.TempData = {55, 0, 0, 0, 0, 0, 0, 0, 9};
        f.Edit1 = QString::fromLatin1(c.Thick);
        f.Edit2 = QString::fromLatin1(c.Pitch1);
        f.Edit3 = QString::fromLatin1(c.Pitch2);
        f.Edit4 = QStringLiteral("2");
        f.CboBar1 = 2;
        f.CboBar3 = 1;
        f.ChkSingle = true;
        Boxes.Clear();
        const bool taken = f.OKClick();
        if (!c.Message) {
            EXPECT_TRUE(taken);
            EXPECT_TRUE(Boxes.Boxes().empty());
            EXPECT_EQ(f.TempData[0], c.Stat2 == 0 ? 100 : 55);
            EXPECT_EQ(f.TempData[1], 2);
            EXPECT_EQ(f.TempData[5], 2);
            EXPECT_EQ(f.TempData[6], 1);
            EXPECT_EQ(f.TempData[7], 1);
            EXPECT_EQ(f.TempData[8], 9);
        } else {
            EXPECT_FALSE(taken);
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.Message));
            EXPECT_EQ(f.TempData[0], 55); // a refused row changes nothing
        }
    }
}

TEST_F(WallBarListsTest, CloseBoxIsRefusedAfterAChange) {
    TInpWallDlg d;
    d.Form.EditRow = [](int, int, bool, TWallBarRow& row) {
        row = Row(180, 200);
        return true;
    };
    // Before any change the close box closes the window.
    d.show();
    EXPECT_TRUE(d.close());
    EXPECT_FALSE(d.isVisible());

    d.show();
    ASSERT_TRUE(d.Form.Add(1));
    d.FillList();
    EXPECT_EQ(d.ListView1->topLevelItem(0)->text(0), QStringLiteral("  180"));
    EXPECT_FALSE(d.LabelUpdate1->isEnabled());
    d.ListView1->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(d.LabelUpdate1->isEnabled());
    EXPECT_FALSE(d.LabelUpdate2->isEnabled());
    d.close();
    EXPECT_TRUE(d.isVisible());
    d.OKBtn->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.ModifiedFlag, 1);
}

TEST_F(WallBarListsTest, RowDialogShowsTheRowOfAChange) {
    TInpWallBarDlg d;
    d.Stat1 = 1;
    d.Stat2 = 1;
    d.SetStat();
    d.TempData = {1, 4, 150, 2, 250, 3, 2, 1, 0};
    d.SetData();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("壁配筋リストの変更"));
    EXPECT_FALSE(d.Edit1->isEnabled());
    EXPECT_TRUE(d.Edit1->text().isEmpty());
    EXPECT_EQ(d.Edit2->text(), QStringLiteral("150"));
    d.OKBtnClick();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.TempData, (TWallBarRow{1, 4, 150, 2, 250, 3, 2, 1, 0}));
}

// ---------------------------------------------------------------------------
// Continuous footings
// ---------------------------------------------------------------------------

void UseSlot(int s, const QString& name) {
    FootBList[static_cast<std::size_t>(s)].Name = name;
    FootBList[static_cast<std::size_t>(s)].Data[0] = 1;
}

TEST_F(WallBarListsTest, NewFootingTakesTheSlotByTheHighestEverUsed) {
    struct Case {
        int Max, Free, Expected;
    };
    // A full list with slot 7 freed, slots 1-12 with 5 freed, a full list.
    for (const Case c : {Case{30, 7, 7}, Case{12, 5, 13}, Case{30, 0, 0}}) {
        SCOPED_TRACE(c.Max);
        ResetModelTables(0);
        for (int s = 1; s <= c.Max; ++s) UseSlot(s, QStringLiteral("F%1").arg(s));
        if (c.Free > 0) FootBList[static_cast<std::size_t>(c.Free)].Data[0] = 0;
        nFootBMax = c.Max;
        TInpFootBForm f;
        f.Create();
        f.FillList();
        EXPECT_EQ(TInpFootBForm::FreeSlot(), c.Expected);
        f.EditEntry = [](int stat, QString& name, TFootBValues& data) {
            EXPECT_EQ(stat, 0);
            EXPECT_TRUE(name.isEmpty());
            name = QStringLiteral("FN");
            data[3] = 900;
            data[9] = 5;
            return true;
        };
        Boxes.Clear();
        EXPECT_EQ(f.Add(), c.Expected > 0);
        if (c.Expected == 0) {
            EXPECT_EQ(Boxes.LastText(), QStringLiteral("これ以上リストを追加することはできません"));
            continue;
        }
        const FootB& e = FootBList[static_cast<std::size_t>(c.Expected)];
        EXPECT_EQ(e.Name, QStringLiteral("FN"));
        EXPECT_EQ(e.Data[0], 1);
        EXPECT_EQ(e.Data[3], 900);
        EXPECT_EQ(nFootBMax, std::max(c.Max, c.Expected));
    }
}

TEST_F(WallBarListsTest, FootingEntryMarksAndValues) {
    UseSlot(1, QStringLiteral("F1"));
    UseSlot(2, QStringLiteral("F2"));
    UseSlot(3, QStringLiteral("F3"));
    FootBList[3].Data[0] = 0; // a freed slot's mark may be used again
    nFootBMax = 3;
    struct Case {
        int Stat;
        const char* Mark;
        const char* Message;
    };
    const Case cases[] = {
        {0, "F1", "この符号はすでに使われています"},
        {0, " F2 ", "この符号はすでに使われています"},
        {0, "  ", "符号は必ず入力してください"},
        {0, "F3", nullptr},
        {1, "F2", nullptr}, // a changed entry may take a used mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mark);
        TInpFootBDataForm f;
        f.Create();
        f.nStat = c.Stat;
        f.BufData = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        f.SetData();
        f.EditName = QString::fromLatin1(c.Mark);
        f.Edit[1] = QStringLiteral("300.95");
        f.Edit[6] = QStringLiteral("2oo"); // not a number: its message, then 0
        f.CboBar = 4;
        Boxes.Clear();
        const bool taken = f.OKClick();
        if (c.Message) {
            EXPECT_FALSE(taken);
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.Message));
            continue;
        }
        EXPECT_TRUE(taken);
        EXPECT_EQ(Boxes.LastText(), QStringLiteral("正の実数値を入力して下さい"));
        EXPECT_EQ(f.BufName, QString::fromLatin1(c.Mark));
        EXPECT_EQ(f.BufData, (TFootBValues{0, 301, 1, 1, 1, 4, 0, 1, 0, 0}));
    }
}

TEST_F(WallBarListsTest, DeletedFootingFreesOnlyItsSlot) {
    UseSlot(1, QStringLiteral("F1"));
    UseSlot(2, QStringLiteral("F2"));
    UseSlot(3, QStringLiteral("F3"));
    FootBList[3].Data[6] = 150;
    nFootBMax = 3;
    TInpFootBDlg d;
    ASSERT_EQ(d.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(d.ListView1->topLevelItem(2)->text(5), QStringLiteral("D10@150"));
    d.ListView1->topLevelItem(1)->setSelected(true);
    ASSERT_TRUE(d.Form.Delete());
    d.FillList();
    EXPECT_EQ(d.Form.RowIndex, (std::vector<int>{1, 3}));
    EXPECT_EQ(FootBList[3].Name, QStringLiteral("F3"));
    EXPECT_EQ(nFootBMax, 3);
    // A new entry starts from the last one listed.
    EXPECT_EQ(d.Form.DefaultData[6], 150);
    d.show();
    d.close();
    EXPECT_TRUE(d.isVisible());
}

TEST_F(WallBarListsTest, FootingABeamStandsOnIsNotDeleted) {
    kvw2test::TWallBuilding b;
    b.Axes({6000}, {4000}).Floors({"1F"});
    BeamInfo[static_cast<std::size_t>(b.Beam(0, 0, 0, 1, -1, 180))][kBeamFootB] = 2;
    UseSlot(1, QStringLiteral("F1"));
    UseSlot(2, QStringLiteral("F2"));
    nFootBMax = 2;
    TInpFootBForm f;
    f.Create();
    f.FillList();
    f.Selected = 1;
    Boxes.Clear();
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("この部材はすでに配置されています。削除出来ません。"));
    EXPECT_EQ(Boxes.Boxes().size(), 1u); // refused before the question
    EXPECT_EQ(FootBList[2].Data[0], 1);
    EXPECT_EQ(f.ModifiedFlag, 0);
    // One floor: searched in the tables, no floor file read.
    EXPECT_FALSE(f.FloorsLoaded);
    f.Selected = 0;
    EXPECT_TRUE(f.Delete());
    EXPECT_EQ(FootBList[1].Data[0], 0);
}

} // namespace
