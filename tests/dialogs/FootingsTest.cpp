// Isolated footing and pile lists: slots, the entry checks and conversions,
// the new-entry template and the refusal to delete a footing that a column
// of the lowest floor stands on.
#include "DialogFixture.h"
#include "dialogs/InpFootA.h"
#include "dialogs/InpFootB.h"
#include "model/FloorFile.h"
#include "model/TableItems.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace kv6;
using kvtest::DialogTest;

namespace {

class FootingsTest : public DialogTest {
protected:
    // Adds entries through the list state, each named F<slot taken>.
    static void AddEntries(TFootListForm& form, int n) {
        // Add asks EditEntry for the new entry's values, so NameEntries has to be called on the
        // form first.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(form.Add());
    }
    static void Select(TFootListForm& form, int slot) {
        // Selected is a row of the displayed list, not a slot. FillList renews RowIndex, which
        // gives the slot of each row, and the loop searches it backwards from slot to row.
        form.FillList();
        form.Selected = -1;
        for (std::size_t r = 0; r < form.RowIndex.size(); ++r)
            if (form.RowIndex[r] == slot) form.Selected = static_cast<int>(r);
        ASSERT_GE(form.Selected, 0) << "slot " << slot << " is not listed";
    }
    // An entry dialog that names each new entry after its position.
    static void NameEntries(TFootListForm& form) {
        // FreeSlot is asked before the entry is stored, so it still returns the slot about to be
        // taken. The lambda refers to the form itself, which therefore must outlive it.
        form.EditEntry = [&form](int, QString& name, TFootData&) {
            name = QStringLiteral("F%1").arg(form.FreeSlot());
            return true;
        };
    }
};

TEST_F(FootingsTest, NewEntriesReuseFreedSlotsOnlyAfterTheLastSlot) {
    for (int kind : {kFootKindA, kFootKindB}) {
        SCOPED_TRACE(kind);
        TFootListForm form(kind);
        NameEntries(form);
        // Below 30 a freed slot stays free.
        AddEntries(form, 3);
        Select(form, 2);
        ASSERT_TRUE(form.Delete());
        ASSERT_TRUE(form.Add());
        // Slot 2 is free, but the new entry goes to slot 4 behind the last one. Data[0] of 0 marks
        // a free slot; its name and other values stay.
        EXPECT_EQ(FootMax(kind), 4);
        EXPECT_EQ(FootData(kind, 2)[0], 0);
        EXPECT_EQ(FootName(kind, 2), "F2"); // the freed slot keeps its values
        // Slots 5 to 30 are filled, which brings the highest slot to its limit.
        AddEntries(form, 26);
        EXPECT_EQ(FootMax(kind), 30);
        // After the last slot the first free one is taken.
        Select(form, 5);
        ASSERT_TRUE(form.Delete());
        // Slots 2 and 5 are both free now, and the lowest is taken first.
        EXPECT_EQ(form.FreeSlot(), 2);
        ASSERT_TRUE(form.Add());
        EXPECT_EQ(FootData(kind, 2)[0], 1);
        ASSERT_TRUE(form.Add());
        EXPECT_EQ(FootData(kind, 5)[0], 1);
        EXPECT_EQ(FootName(kind, 5), "F5");
        Boxes.Clear();
        EXPECT_FALSE(form.Add());
        EXPECT_EQ(Boxes.LastText(), "これ以上リストを追加することはできません");
        // One for each successful change: 3 + 1 + 26 + 1 + 1 additions and 2 deletions make 34.
        // The refused addition does not count.
        EXPECT_EQ(form.ModifiedFlag, 34);
        EXPECT_FALSE(form.CloseBoxEnabled);
    }
}

TEST_F(FootingsTest, DeleteAsksAndKeepsTheOtherSlots) {
    TFootListForm form(kFootKindA);
    NameEntries(form);
    AddEntries(form, 3);
    Select(form, 2);
    Boxes.Script({kv::TBoxAnswer::No});
    EXPECT_FALSE(form.Delete());
    EXPECT_EQ(Boxes.LastText(), "選択されたリストを削除してもよろしいですか？");
    EXPECT_EQ(FootAList[2].Data[0], 1);
    Select(form, 2);
    ASSERT_TRUE(form.Delete());
    const std::vector<QStringList> rows = form.FillList();
    ASSERT_EQ(rows.size(), 2u);
    // Slots do not move up after a deletion, so the second row now stands for slot 3. Columns
    // refer to footings by slot number, and shifting would change what they stand on.
    EXPECT_EQ(form.RowIndex, (std::vector<int>{1, 3}));
    EXPECT_EQ(rows[1][0], "F3");
}

TEST_F(FootingsTest, MarkChecks) {
    TFootListForm list(kFootKindA);
    NameEntries(list);
    AddEntries(list, 3); // F1, F2, F3
    // The freed slot 3 still holds the name F3, which the check has to pass over.
    Select(list, 3);
    ASSERT_TRUE(list.Delete());
    struct Case {
        int nStat;
        QString name;
        QString message; // empty: accepted
    } cases[] = {
        {0, "  ", "符号は必ず入力してください"},
        {1, "", "符号は必ず入力してください"},
        {0, " F2 ", "この符号はすでに使われています"},
        {0, "F3", ""}, // only a deleted entry had it
        {1, "F1", ""}, // an update may take another's mark
        {0, "F9", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TFootDataForm form(kFootKindA);
        form.nStat = c.nStat;
        form.Name = c.name;
        // Empties the answerer so that LastText is empty for an accepted case and equals that
        // case's empty message.
        Boxes.Clear();
        EXPECT_EQ(form.Ok(), c.message.isEmpty());
        EXPECT_EQ(Boxes.LastText(), c.message);
        if (c.message.isEmpty()) {
            EXPECT_EQ(form.BufName, c.name.trimmed());
        }
    }
}

TEST_F(FootingsTest, EntryConversions) {
    TFootDataForm form(kFootKindA);
    form.Name = "F1";
    // 1999.95 + 0.1 is cut to 2000, while 1999.85 + 0.1 = 1999.95 is cut to 1999.
    form.Text[1] = "1999.95"; // Trunc(value + 0.1)
    form.Text[2] = "1999.85";
    form.Text[3] = "abc"; // refused: 0, the entry goes on
    form.Text[4] = "-5";  // negative length refused
    form.Text[6] = "6";
    form.Text[11] = "-150.4"; // rounded
    form.Text[12] = "150.5";  // halves to even
    form.Text[13] = "77";     // no control: stays 0
    form.CboBar = 3;
    ASSERT_TRUE(form.Ok());
    EXPECT_EQ(form.BufData[1], 2000);
    EXPECT_EQ(form.BufData[2], 1999);
    EXPECT_EQ(form.BufData[3], 0);
    EXPECT_EQ(form.BufData[4], 0);
    EXPECT_EQ(form.BufData[5], 3);
    EXPECT_EQ(form.BufData[6], 6);
    EXPECT_EQ(form.BufData[11], -150);
    EXPECT_EQ(form.BufData[12], 150);
    EXPECT_EQ(form.BufData[13], 0);
    // One box for "abc" and one for -5. The signed items 11 and 12 accept a negative value, and
    // the text in item 13 is not read.
    ASSERT_EQ(Boxes.Boxes().size(), 2u);
    EXPECT_EQ(Boxes.Boxes()[0].text, "正の実数値を入力して下さい");

    TFootDataForm pile(kFootKindB);
    pile.Name = "P1";
    pile.Text[1] = "1200";
    pile.Text[14] = "-30";
    pile.Text[2] = "5"; // the pile count comes from its combo
    pile.CboType = 4;
    pile.CboBar = 2;
    ASSERT_TRUE(pile.Ok());
    EXPECT_EQ(pile.BufData[1], 1200);
    // The pile count is the combo's 4, not the 5 put into Text[2]. The bar size goes to item 7
    // here, but to item 5 for isolated footings.
    EXPECT_EQ(pile.BufData[2], 4);
    EXPECT_EQ(pile.BufData[7], 2);
    EXPECT_EQ(pile.BufData[14], -30);

    // The mark keeps what the data file holds: 9 bytes, whole characters.
    pile.Name = QStringLiteral("杭基礎ＡＢ");
    ASSERT_TRUE(pile.Ok());
    // The first four characters take two bytes each, 8 in all. The fifth would need bytes 9 and
    // 10, so it is dropped whole instead of being cut in half.
    EXPECT_EQ(pile.BufName, QStringLiteral("杭基礎Ａ"));
    pile.Name = QStringLiteral("PILE-12345");
    ASSERT_TRUE(pile.Ok());
    EXPECT_EQ(pile.BufName, "PILE-1234");
}

TEST_F(FootingsTest, NewEntryStartsFromTheLastListedOne) {
    for (int kind : {kFootKindA, kFootKindB}) {
        SCOPED_TRACE(kind);
        const TFootKind& k = FootKind(kind);
        TFootListForm form(kind);
        TFootData seen{};
        // Starts non-empty, so that finding it empty later shows that the form passed an empty
        // name.
        QString seenName = "x";
        form.EditEntry = [&](int stat, QString& name, TFootData& data) {
            EXPECT_EQ(stat, 0);
            // Keeps the values the form offers before they are overwritten; these are the template
            // under test.
            seen = data;
            seenName = name;
            name = QStringLiteral("A%1").arg(form.FreeSlot());
            data[1] = 1000 + form.FreeSlot();
            return true;
        };
        form.FillList();
        ASSERT_TRUE(form.Add());
        // With no entry listed, the template is zero apart from bar size 1 and an edge value of
        // 80.
        TFootData fresh{};
        fresh[static_cast<std::size_t>(k.BarItem)] = 1;
        fresh[static_cast<std::size_t>(k.EdgeItem)] = 80;
        EXPECT_EQ(seen, fresh);
        EXPECT_TRUE(seenName.isEmpty());
        ASSERT_TRUE(form.Add());
        // The third entry should start from slot 2, whose item 1 was set to 1000 + 2 by the
        // callback. The mark is not carried over.
        form.FillList();
        ASSERT_TRUE(form.Add());
        EXPECT_EQ(seen[1], 1002); // the last listed entry, not the first
        EXPECT_EQ(seen[0], 1);
        EXPECT_TRUE(seenName.isEmpty());
    }
}

TEST_F(FootingsTest, UpdateStoresItemsAndKeepsTheSlotInUse) {
    TFootListForm form(kFootKindB);
    NameEntries(form);
    AddEntries(form, 2);
    form.EditEntry = [](int stat, QString& name, TFootData& data) {
        EXPECT_EQ(stat, 1);
        EXPECT_EQ(name, "F2");
        name = "F1";
        // The callback clears the in-use mark, and Update must set it again; otherwise the entry
        // would vanish from the list.
        data[0] = 0;
        data[8] = 12;
        return true;
    };
    Select(form, 2);
    ASSERT_TRUE(form.Update());
    EXPECT_EQ(FootBList[2].Name, "F1");
    EXPECT_EQ(FootBList[2].Data[0], 1);
    EXPECT_EQ(FootBList[2].Data[8], 12);
    const std::vector<QStringList> rows = form.FillList();
    // D13 is bar size 1, which the entry got from the new-entry template. The template's edge
    // value of 80 has no column in this list.
    EXPECT_EQ(rows[1], (QStringList{"F1", "0", "0", "0", "0", "0", "0", "0", "0", "12-D13", "0-D13"}));
}

// A column of floor 0 stands on footing 2: the list refuses to delete it,
// whether floor 0 or another floor is in the tables.
TEST_F(FootingsTest, FootingUsedByALowestFloorColumnIsNotDeleted) {
    const int row = NodeInfo[1][1][kNodeColumn];
    ASSERT_GE(row, 0);
    ColumnInfo[static_cast<std::size_t>(row)][kColFoundation] = kFootKindA;
    ColumnInfo[static_cast<std::size_t>(row)][kColFoundEntry] = 2;
    // The use must be in floor 0's file, since the second pass has floor 1 in the tables.
    kvtest::SaveFloor(0);
    for (int slot : {1, 2}) {
        FootAList[slot].Name = QStringLiteral("F%1").arg(slot);
        FootAList[slot].Data[0] = 1;
    }
    nFootA = 2;
    // A pile list slot 2 is not the isolated footing 2.
    FootBList[2].Name = "P2";
    FootBList[2].Data[0] = 1;
    nFootB = 2;
    for (int floor : {0, 1}) {
        SCOPED_TRACE(floor);
        LoadFloor(floor, 1);
        // Set before the form is created, which takes its CurKai from it.
        nCurKai = floor;
        const int columns = nColumnInfo;
        TFootListForm form(kFootKindA);
        EXPECT_EQ(form.CurKai, floor);
        Select(form, 2);
        Boxes.Clear();
        EXPECT_FALSE(form.Delete());
        EXPECT_EQ(Boxes.LastText(), "この部材はすでに配置されています。削除出来ません。");
        EXPECT_EQ(FootAList[2].Data[0], 1);
        EXPECT_EQ(nColumnInfo, columns); // the current floor is back
        EXPECT_EQ(form.ModifiedFlag, 0);
        // The deletions that succeed are left to the last pass, because the first pass must leave
        // the footing lists intact for it.
        if (floor == 0) continue;
        Select(form, 1);
        EXPECT_TRUE(form.Delete());
        EXPECT_EQ(FootAList[1].Data[0], 0);
        TFootListForm piles(kFootKindB);
        // The column's foundation kind is isolated footing, so its entry number 2 does not protect
        // pile slot 2.
        Select(piles, 2);
        EXPECT_TRUE(piles.Delete());
    }
}

TEST_F(FootingsTest, DialogsBindToTheirStates) {
    TInpFootADlg list;
    EXPECT_EQ(list.windowTitle(), "独立基礎リスト");
    EXPECT_EQ(list.ListView1->headerItem()->text(0), "　符号");
    EXPECT_FALSE(list.LabelUpdate->isEnabled());
    FootAList[1].Name = "F1";
    FootAList[1].Data = {1, 1800, 2000, 600, 800, 2, 10, 11, 80, 0, 0, -50, 25, 0, 0};
    nFootA = 1;
    list.FillList();
    ASSERT_EQ(list.ListView1->topLevelItemCount(), 1);
    const QTreeWidgetItem* item = list.ListView1->topLevelItem(0);
    QStringList texts;
    for (int c = 0; c < item->columnCount(); ++c) texts << item->text(c);
    // The columns do not follow the item order: items 11 and 12 come before the bars, and each bar
    // count is joined with the size from item 5, here 2 for D16. The edge value of 80 is not
    // listed.
    EXPECT_EQ(texts, (QStringList{"F1", "1800", "2000", "600", "800", "-50", "25", "10-D16", "11-D16"}));
    list.ListView1->setCurrentItem(list.ListView1->topLevelItem(0));
    EXPECT_TRUE(list.LabelUpdate->isEnabled());
    EXPECT_TRUE(list.LabelDelete->isEnabled());

    TInpFootBDataDlg entry;
    entry.nStat = 1;
    entry.BufName = "P1";
    entry.BufData = {1, 1000, 4, 2500, 500, 1500, 100, 5, 12, 13, 90, 0, 0, 10, -10};
    // Loads the controls from nStat, BufName and BufData, so these have to be set first.
    entry.SetData();
    EXPECT_EQ(entry.windowTitle(), "杭基礎リストの更新");
    EXPECT_EQ(entry.CboType->currentIndex(), 4);
    EXPECT_EQ(entry.CboBar->currentText(), "D25");
    EXPECT_EQ(entry.Edits.back()->objectName(), "Edit13");
    // The last edit field shows item 14, because its name and position do not follow the item
    // numbers.
    EXPECT_EQ(entry.Edits.back()->text(), "-10");
    entry.Edits.front()->setText("1100.4");
    entry.OKBtnClick();
    EXPECT_EQ(entry.result(), 1);
    EXPECT_EQ(entry.BufData[1], 1100);
    // Items that were not edited must come through the round trip from buffer to controls and
    // back, including the pile count held by the combo.
    EXPECT_EQ(entry.BufData[13], 10);
    EXPECT_EQ(entry.BufData[2], 4);
    TInpFootADataDlg fresh;
    fresh.nStat = 0;
    fresh.SetData();
    EXPECT_EQ(fresh.windowTitle(), "独立基礎リストの新規作成");
    fresh.OKBtnClick();
    EXPECT_EQ(Boxes.LastText(), "符号は必ず入力してください");
    // The refused entry leaves the dialog's result at 0, so a caller does not take it as accepted.
    EXPECT_EQ(fresh.result(), 0);
}

} // namespace
