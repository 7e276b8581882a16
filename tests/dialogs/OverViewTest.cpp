// The list overview: the description of each list's entries, the lock to an
// open editor's working list, and the window beside a modeless editor.
#include "dialogs/OverView.h"

#include "DialogFixture.h"
#include "dialogs/DefBeam.h"
#include "dialogs/DefBeamLoad.h"
#include "dialogs/DefCol.h"
#include "dialogs/DefSlab.h"
#include "dialogs/DefSubBeam.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// The overview and the editors share global state: the pointer to the open overview, the lock and
// the open flag. Both flags are cleared before and after each test so that none inherits a locked
// or open overview.
class OverViewTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        bOverViewLocked = false;
        bOverViewOpen = false;
    }
    void TearDown() override {
        // The tests point this at an overview on their own stack, which is gone by now, so the
        // pointer must not outlive the test.
        OverViewDlg = nullptr;
        bOverViewLocked = false;
        bOverViewOpen = false;
    }
    static std::vector<QString> Captions(const TOverViewTable& t) {
        std::vector<QString> c;
        for (const TOverViewRow& r : t.Rows) c.push_back(r.Caption);
        return c;
    }
};

// Builds a section record, with the slots after head set to -1. head may hold at most seven
// values, since the copy does not check the length.
std::array<int16_t, 7> Items(std::initializer_list<int16_t> head) {
    std::array<int16_t, 7> items{};
    items.fill(-1);
    std::copy(head.begin(), head.end(), items.begin());
    return items;
}

} // namespace

// With a first item of 1 the sizes are tenths, so 3185 reads 318.5 and 80 reads 8; with 0 or 2
// they are whole numbers. Only the column text tells the shapes ○ and □ apart, and the sub-beam
// text leaves out the " ( RC )" and " ( SRC )" endings.
TEST_F(OverViewTest, SectionDescriptions) {
    struct Case {
        std::array<int16_t, 7> items;
        const char* column;
        const char* girder;
        const char* subBeam;
    };
    const Case cases[] = {
        {Items({1, 3, 3185, 69}), "○-318.5x6.9", "H-318.5x6.9", "H-318.5x6.9"},
        {Items({1, 2, 3000, 3000, 120}), "□-300x300x12", "H-300x300x12", "H-300x300x12"},
        {Items({1, 1, 4000, 2000, 80, 130}), "H-400x200x8x13", "H-400x200x8x13", "H-400x200x8x13"},
        {Items({0, 0, 300, 600}), "300x600 ( RC )", "300x600 ( RC )", "300x600"},
        {Items({2, 0, 800, 800}), "800x800 ( SRC )", "800x800 ( SRC )", "800x800"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnSectionText(c.items), QString::fromUtf8(c.column));
        EXPECT_EQ(GirderSectionText(c.items), QString::fromUtf8(c.girder));
        EXPECT_EQ(SubBeamSectionText(c.items), QString::fromUtf8(c.subBeam));
    }
}

TEST_F(OverViewTest, TablesOfTheModelListsAndTheLockedEditor) {
    // A list name is the caption, a semicolon and the row of its data, so "G1;0" takes its section
    // from BeamList[0].
    BeamName = {"G1;0"};
    BeamList[0].fill(0);
    // The temporary array lives until the end of this statement, so its iterator may be used here
    // but not kept.
    std::copy_n(Items({0, 0, 300, 600}).begin(), 7, BeamList[0].begin());
    TOverViewTable t = OverViewTable(kOverGirders, nullptr);
    ASSERT_EQ(t.Rows.size(), 1u);
    EXPECT_EQ(t.Rows[0].Caption, "G1");
    EXPECT_EQ(t.Rows[0].Text, "300x600 ( RC )");
    EXPECT_EQ(t.Heads[0], "符号");

    // An entry registered in the open girder editor but not yet in BeamName.
    TDefBeamForm girders;
    // The form works on its own TempName, so G2 can be registered there while BeamName still holds
    // only G1.
    girders.InitFromModel(0);
    girders.EditName = "G2";
    girders.EditData = "350*700";
    ASSERT_TRUE(girders.Regist());
    // Without the lock the list passed in is ignored and the model's BeamName is used. The same
    // call with the lock set must show G2 as well.
    EXPECT_EQ(Captions(OverViewTable(kOverGirders, &girders.TempName)), std::vector<QString>({"G1"}));
    bOverViewLocked = true;
    EXPECT_EQ(Captions(OverViewTable(kOverGirders, &girders.TempName)), std::vector<QString>({"G1", "G2"}));
    // Only names are passed in, yet the new section can be read, so Regist has already stored it
    // outside TempName.
    EXPECT_EQ(OverViewTable(kOverGirders, &girders.TempName).Rows[1].Text, "350x700 ( RC )");
    bOverViewLocked = false;

    // Floor loads: a freed row inside 0..nSlabList is left out.
    SlabName = {"S1;0", "S2;0", "S3;2"};
    // A mark is an index into SlabName and -1 is an unused place. A row with three unused places
    // counts as freed.
    for (int r = 0; r < 3; ++r) SlabList[r].Mark = {-1, -1, -1};
    SlabList[0].Room = "事務室";
    SlabList[0].Mark = {0, 1, -1};
    // The room text stays in place on purpose: the row must be skipped because of its marks, not
    // because of an empty name.
    SlabList[1].Room = "削除済み";
    SlabList[2].Room = "廊下";
    SlabList[2].Mark = {2, -1, -1};
    // This is the last row index and not a count, so rows 0, 1 and 2 are looked at.
    nSlabList = 2;
    t = OverViewTable(kOverSlabs, nullptr);
    EXPECT_EQ(t.Heads[0], "室名");
    ASSERT_EQ(t.Rows.size(), 2u);
    EXPECT_EQ(t.Rows[0].Caption, "事務室");
    EXPECT_EQ(t.Rows[0].Text, " S1 S2");
    EXPECT_EQ(t.Rows[1].Caption, "廊下");
    bOverViewLocked = true;
    // With the lock the caption comes from the editor's list, so row 2 reads 倉庫 instead of the
    // model's 廊下, while its marks still come from SlabList.
    const QStringList editing = {"事務室;0", "倉庫;2"};
    t = OverViewTable(kOverSlabs, &editing);
    ASSERT_EQ(t.Rows.size(), 2u);
    EXPECT_EQ(t.Rows[1].Caption, "倉庫 ：");
    EXPECT_EQ(t.Rows[1].Text, " S3");
    bOverViewLocked = false;

    // Member loads and empty lists.
    EXPECT_TRUE(OverViewTable(kOverLoads, nullptr).Rows.empty());
    // Member loads are captioned with their user number, here 12, and not with their position in
    // MemberLoad.
    const int ml = kvtest::AddMemberLoad(12, "外壁", 250);
    t = OverViewTable(kOverLoads, nullptr);
    ASSERT_EQ(t.Rows.size(), 1u);
    EXPECT_EQ(t.Rows[0].Caption, "12");
    EXPECT_EQ(t.Rows[0].Text, "外壁");
    // A user number of -1 marks the entry as free, so the table is empty again.
    MemberLoad[ml].UserNum = -1;
    EXPECT_TRUE(OverViewTable(kOverLoads, nullptr).Rows.empty());
    ColumnName.clear();
    EXPECT_TRUE(OverViewTable(kOverColumns, nullptr).Rows.empty());
}

// The link to the overview in each list editor: the girders' and the member
// loads' editors read "リストの一覧表示", the others "リスト一覧の表示".
TEST_F(OverViewTest, EachEditorNamesItsLinkToTheOverview) {
    TDefColDlg columns;
    TDefBeamDlg girders;
    TDefSubBeamDlg subBeams;
    TDefSlabDlg floorLoads;
    TDefBeamLoadDlg memberLoads;
    // The pairs hold pointers to labels owned by the dialogs above, which therefore have to stay
    // alive through the loop.
    const std::pair<QLabel*, const char*> links[] = {{columns.LabelOverView, "リスト一覧の表示"},
                                                     {girders.LabelOverView, "リストの一覧表示"},
                                                     {subBeams.LabelOverView, "リスト一覧の表示"},
                                                     {floorLoads.LabelOverView, "リスト一覧の表示"},
                                                     {memberLoads.LabelOverView, "リストの一覧表示"}};
    for (const auto& [label, text] : links) {
        ASSERT_NE(label, nullptr) << text;
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    }
}

TEST_F(OverViewTest, StaysBesideTheEditorAndFollowsItsChanges) {
    TOverViewDlg overview;
    // The editor reaches the overview only through this global, so it has to be set before the
    // editor is shown.
    OverViewDlg = &overview;
    {
        // The inner block ends the editor's life while the overview is still open, which is the
        // case the checks after it look at.
        TDefBeamLoadDlg editor;
        editor.Form.InitFromModel(0);
        editor.SetData();
        editor.show(); // activation locks the overview to the member loads
        EXPECT_TRUE(bOverViewLocked);
        EXPECT_EQ(overview.Status, kOverLoads);
        // While locked, the overview cannot be switched to another list; the choice is fixed to
        // the editor's own.
        EXPECT_FALSE(overview.CboContents->isEnabled());
        EXPECT_EQ(overview.CboContents->currentIndex(), kOverLoads);

        // "リストの一覧表示" shows it without blocking.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
        // QLabel has no click signal of its own, so press and release are sent straight to the
        // label. sendEvent returns after they are handled, and the overview can be checked at
        // once.
        QCoreApplication::sendEvent(editor.LabelOverView, &press);
        QCoreApplication::sendEvent(editor.LabelOverView, &release);
        ASSERT_TRUE(overview.isVisible());
        EXPECT_FALSE(overview.isModal());
        EXPECT_TRUE(bOverViewOpen);
        EXPECT_TRUE(editor.isVisible());
        // Nothing is registered yet. The single row expected further down must therefore come from
        // the editor telling the overview about its change.
        EXPECT_EQ(overview.ListView1->topLevelItemCount(), 0);

        editor.EditCom->setText("機械荷重");
        editor.EditWLoad->setText("2.5");
        editor.BtnRegist->click();
        ASSERT_EQ(overview.ListView1->topLevelItemCount(), 1);
        EXPECT_EQ(overview.ListView1->topLevelItem(0)->text(0), "1");
        EXPECT_EQ(overview.ListView1->topLevelItem(0)->text(1), "機械荷重");
        // Hiding is enough to release the lock; the checks after the block do not depend on the
        // editor's destructor alone.
        editor.hide();
    }
    // Closing the editor unlocks the overview, which stays open.
    EXPECT_EQ(overview.LockedNames, nullptr);
    EXPECT_FALSE(bOverViewLocked);
    EXPECT_TRUE(overview.CboContents->isEnabled());
    EXPECT_TRUE(overview.isVisible());
    // With the lock gone another list can be chosen, and the headings must change with it.
    overview.CboContentsClick(kOverColumns);
    EXPECT_EQ(overview.ListView1->headerItem()->text(1), "断面");
    overview.close();
    EXPECT_FALSE(bOverViewOpen);
}

// The column editor hands every change on: each registration and deletion
// shows at once, without reopening the overview.
TEST_F(OverViewTest, FollowsTheColumnEditor) {
    TOverViewDlg overview;
    OverViewDlg = &overview;
    ColumnName.clear();
    // Answers the boxes this test raises and keeps their text, which the row checks print when
    // they fail.
    kv::TBoxAnswerer boxes;
    // Declared after the overview and so destroyed before it, which means the overview still
    // exists whenever the editor has something to tell it.
    TDefColDlg editor;
    editor.Form.InitFromModel(0);
    editor.SetData();
    editor.show();
    ShowOverView();
    ASSERT_TRUE(bOverViewOpen);
    EXPECT_EQ(overview.ListView1->topLevelItemCount(), 0);
    std::vector<QString> rows;
    // Reads the rows from the widget anew at each call, so a comparison shows what is on screen
    // and not an earlier copy.
    auto shown = [&] {
        rows.clear();
        for (int i = 0; i < overview.ListView1->topLevelItemCount(); ++i)
            rows.push_back(overview.ListView1->topLevelItem(i)->text(0));
        return rows;
    };
    for (const char* name : {"C1", "C2"}) {
        editor.CboModeClick(kInpNew);
        editor.EditName->setText(name);
        editor.EditData->setText("600*600");
        editor.CboBar1->setCurrentIndex(4);
        editor.BtnRegistClick();
    }
    EXPECT_EQ(shown(), (std::vector<QString>{"C1", "C2"})) << boxes.LastText().toStdString();
    // Deleting works on an existing entry, so the editor leaves the mode for new ones and selects
    // the name by its index first.
    editor.CboModeClick(kInpUpdate);
    editor.CboNameClick(1); // C2 (the default building's columns use the first entry)
    editor.BtnDeleteClick();
    EXPECT_EQ(shown(), (std::vector<QString>{"C1"})) << boxes.LastText().toStdString();
    editor.hide();
    overview.close();
}
