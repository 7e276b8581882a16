// The shared list editor working, on the girder and sub-beam lists: names
// made automatically, duplicates, slot search, deletion with renumbering and
// the mode changes.
#include "DialogFixture.h"
#include "common/ListEntry.h"
#include "dialogs/DefBeam.h"
#include "dialogs/DefSubBeam.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using namespace kv6;
using kv::TBoxAnswer;
using kvtest::DialogTest;

namespace {

// Fills in a girder of the first kind and returns what Regist returns. After ShowEntry, callers go
// back to new mode before they use it.
bool AddGirder(TDefBeamForm& f, const QString& name, const QString& size = "300*600") {
    f.EditName = name;
    f.Mat = 0;
    f.EditData = size;
    return f.Regist();
}

bool AddSubBeam(TDefSubBeamForm& f, const QString& name) {
    f.EditName = name;
    f.Mat = 0;
    f.EditData = "250*500";
    return f.Regist();
}

// Shows the entry of that name in update mode.
void ShowEntry(TListEditor& f, const QString& name) {
    // The mode is changed only when needed. A failed ASSERT here ends this helper but not the test
    // that called it.
    if (f.InpMode != kInpUpdate) {
        ASSERT_TRUE(f.ChangeMode(kInpUpdate));
    }
    // The position is taken from CboName, which is sorted by name, and not from TempName, which
    // keeps the order of entry.
    const int i = static_cast<int>(f.CboName.indexOf(name));
    ASSERT_GE(i, 0) << name.toStdString();
    ASSERT_TRUE(f.Choose(i));
}

void EmptyGirderList() {
    BeamName.clear();
    for (auto& slot : BeamList) slot.fill(0);
    for (auto& slot : BeamList) slot[0] = -1;
    // nBeamList is the index of the last slot and not a count, so an empty list is -1 and two
    // slots give 1.
    nBeamList = -1;
    // The nodes' girder references are cleared as well, so no placed girder still points to the
    // emptied list.
    for (auto& column : NodeInfo)
        for (GridPoint& p : column) p[kNodeBeamX] = p[kNodeBeamY] = -1;
}

} // namespace

TEST_F(DialogTest, ListEditorAutomaticNames) {
    EmptyGirderList();
    TDefBeamForm g;
    g.InitFromModel(0);
    Boxes.Script({TBoxAnswer::Yes});
    ASSERT_TRUE(AddGirder(g, ""));
    EXPECT_EQ(Boxes.LastText(), "部材符号は省略出来ません。自動作成しますか？");
    // Entries are kept as name, semicolon and slot number, so the first girder takes slot 0.
    EXPECT_EQ(g.TempName, QStringList{"G1;0"});
    // No: nothing stored.
    Boxes.Script({TBoxAnswer::No});
    EXPECT_FALSE(AddGirder(g, ""));
    EXPECT_EQ(g.TempName.size(), 1);

    TDefSubBeamForm b;
    b.InitFromModel(0);
    EXPECT_FALSE(b.Stat.RegistEnabled);
    // Makes a name without asking and enables registration, which is off while the name is empty.
    b.AutoName();
    EXPECT_EQ(b.EditName, "B1");
    EXPECT_TRUE(b.Stat.RegistEnabled); // as if typed

    // The prefix comes from the last entry of the name list.
    g.TempName = {"G1;0", "2G5;1"};
    g.CboName = {"2G5", "G1"};
    // The last entry, 2G5, gives the prefix 2G. Numbers are tried from 1 and not from 5, so 2G1 is
    // the first free name.
    EXPECT_EQ(g.MakeMemberName(), "2G1");
    g.CboName << "2g1";
    // Case is ignored when looking for a free name: "2g1" takes up 2G1, so the next number is
    // used.
    EXPECT_EQ(g.MakeMemberName(), "2G2");
    g.TempName = {"X7;0"};
    g.CboName = {"X7"};
    // X7 does not give a prefix to go on with, so the name falls back to G.
    EXPECT_EQ(g.MakeMemberName(), "G1");
}

TEST_F(DialogTest, ListEditorNameDuplicatesAndBadCharacters) {
    TDefBeamForm g;
    g.InitFromModel(0); // "G1" from the fixture
    Boxes.Script({TBoxAnswer::No});
    // "g1" clashes with the fixture's G1 because case is ignored. With the scripted No, neither
    // the list nor its change count moves.
    EXPECT_FALSE(AddGirder(g, "g1"));
    EXPECT_EQ(Boxes.LastText(), "部材符号が重複しています。自動作成しますか？");
    EXPECT_EQ(g.TempName.size(), 1);
    EXPECT_EQ(g.ModifiedFlag3, 0);
    Boxes.Script({TBoxAnswer::Yes});
    ASSERT_TRUE(AddGirder(g, "g1"));
    // The Yes replaces the typed name with the next free one, G2.
    EXPECT_EQ(kv::ListEntryName(g.TempName.last()), "G2");
    // The semicolon separates name and slot in an entry, so a name that contains one could not be
    // split again.
    EXPECT_FALSE(AddGirder(g, "G;3"));
    EXPECT_EQ(Boxes.LastText(), "部材符号中に不適切な文字が含まれています");
    // Names are cut to 9 bytes.
    ASSERT_TRUE(AddGirder(g, "ABCDEFGHIJKL"));
    EXPECT_EQ(kv::ListEntryName(g.TempName.last()), "ABCDEFGHI");
    // Only the two stored girders, G2 and ABCDEFGHI, are counted. The refused ones are not.
    EXPECT_EQ(g.ModifiedFlag3, 2);
    // Sorted names, case ignored.
    EXPECT_EQ(g.CboName, (QStringList{"ABCDEFGHI", "G1", "G2"}));
}

TEST_F(DialogTest, ListEditorGirderSlotsAreReusedAfterADeletion) {
    TDefBeamForm g;
    g.InitFromModel(0);
    // Together with the fixture's G1 these 50 make 51 entries, which is the limit, so G52 finds no
    // free slot.
    for (int i = 2; i <= 51; ++i) ASSERT_TRUE(AddGirder(g, QStringLiteral("G%1").arg(i)));
    EXPECT_FALSE(AddGirder(g, "G52"));
    EXPECT_EQ(Boxes.LastText(), "これ以上リストを追加出来ません");
    ShowEntry(g, "G20");
    // The slot has to be read before the deletion, while G20 is still the entry shown.
    const int slot = g.CurDataNum;
    ASSERT_TRUE(g.Delete());
    ASSERT_TRUE(g.ChangeMode(kInpNew));
    ASSERT_TRUE(AddGirder(g, "G99"));
    // The new girder takes the slot G20 gave up.
    EXPECT_EQ(g.TempName.last(), QStringLiteral("G99;%1").arg(slot));
}

TEST_F(DialogTest, ListEditorSubBeamSlotsAreNeverReused) {
    TDefSubBeamForm b;
    b.InitFromModel(0);
    // This list starts empty, so all 51 entries are added here.
    for (int i = 1; i <= 51; ++i) ASSERT_TRUE(AddSubBeam(b, QStringLiteral("B%1").arg(i)));
    ShowEntry(b, "B7");
    ASSERT_TRUE(b.Delete());
    ASSERT_TRUE(b.ChangeMode(kInpNew));
    Boxes.Clear();
    // Fifty entries remain after the deletion, yet the new one is refused: B7's slot is not
    // offered again, unlike in the girder list.
    EXPECT_FALSE(AddSubBeam(b, "B52"));
    EXPECT_EQ(Boxes.LastText(), "これ以上リストを追加出来ません");
}

TEST_F(DialogTest, ListEditorDeletionShiftsTheReferencesAbove) {
    TDefBeamForm g;
    g.InitFromModel(0);
    for (int i = 2; i <= 6; ++i) ASSERT_TRUE(AddGirder(g, QStringLiteral("G%1").arg(i)));
    // Girder rows referring to entries 0 (placed) and, unplaced, 1..5.
    const int k = 2;
    // Rows 40 to 45 refer to entries 0 to 5, one each, so references below, at and above the
    // deleted entry can be told apart.
    for (int r = 0; r <= 5; ++r)
        BeamInfo[static_cast<std::size_t>(40 + r)][kBeamSection] = static_cast<int16_t>(r);
    // This is the index of the last row in use, 40 + 5, so that all six rows are taken into the
    // renumbering.
    nBeamInfo = 45;
    ShowEntry(g, "G3"); // entry k
    ASSERT_EQ(g.NameIndex, k);
    Boxes.Script({TBoxAnswer::No});
    EXPECT_FALSE(g.Delete());
    EXPECT_EQ(Boxes.LastText(), "このデータを削除します。よろしいですか？");
    // After the No, row 45 still refers to entry 5.
    EXPECT_EQ(BeamInfo[40 + k + 3][kBeamSection], k + 3);
    ASSERT_TRUE(g.Delete());
    // With entry 2 gone, the entries above it move down by one, so row 45 now refers to 4. Row 41
    // refers to entry 1, below the gap, and stays.
    EXPECT_EQ(BeamInfo[40 + k + 3][kBeamSection], k + 2);
    EXPECT_EQ(BeamInfo[40 + k - 1][kBeamSection], k - 1);
    EXPECT_EQ(g.TempName.size(), 5);
    // Five additions and one deletion. The deletion answered with No is not counted.
    EXPECT_EQ(g.ModifiedFlag3, 6);
    // A placed section cannot be deleted.
    ShowEntry(g, "G1");
    Boxes.Clear();
    // Entry 0 is in use by a placed girder, so it is refused whatever else would be answered.
    EXPECT_FALSE(g.Delete());
    EXPECT_EQ(Boxes.LastText(), "この部材はすでに配置されています。削除出来ません。");
}

TEST_F(DialogTest, ListEditorModesAndMoves) {
    EmptyGirderList();
    TDefBeamForm g;
    g.InitFromModel(0);
    // Update mode needs an entry to show, so with an empty list the change is refused and the mode
    // stays new.
    EXPECT_FALSE(g.ChangeMode(kInpUpdate));
    EXPECT_EQ(Boxes.LastText(), "データが一つも登録されていません");
    EXPECT_EQ(g.InpMode, kInpNew);
    ASSERT_TRUE(AddGirder(g, "G1"));
    ASSERT_TRUE(AddGirder(g, "G2"));
    ASSERT_TRUE(g.ChangeMode(kInpUpdate));
    EXPECT_EQ(g.CurData, 1); // the last name
    EXPECT_TRUE(g.Stat.PanelVisible);
    EXPECT_FALSE(g.Stat.RegistEnabled);
    // G2 is the last of the two names, so there is an entry before it but none after it.
    EXPECT_TRUE(g.Stat.BeforeEnabled);
    EXPECT_FALSE(g.Stat.NextEnabled);
    // A bad field keeps the entry shown: no move, no close.
    g.EditData = "300";
    EXPECT_FALSE(g.MoveBy(-1));
    EXPECT_EQ(Boxes.LastText(), "データの書式または入力値に誤りがあります");
    EXPECT_FALSE(g.CloseOk());
    EXPECT_FALSE(g.ChangeMode(kInpNew));
    EXPECT_EQ(g.InpMode, kInpUpdate);
    g.EditData = "300*650";
    // Moving registers the entry shown before it loads the next, so the corrected size reaches
    // slot 1, which is G2's.
    ASSERT_TRUE(g.MoveBy(-1));
    EXPECT_EQ(BeamList[1][3], 650); // registered on the way out
    EXPECT_EQ(g.EditName, "G1");
    EXPECT_EQ(g.CurData, 0);
    // Deleting every entry returns to new mode.
    ASSERT_TRUE(g.Delete());
    // The first deletion leaves the other entry shown, so a second one can follow without choosing
    // again.
    ASSERT_TRUE(g.Delete());
    EXPECT_EQ(g.InpMode, kInpNew);
    EXPECT_EQ(g.CurData, -1);
    EXPECT_TRUE(g.CloseOk());
    EXPECT_EQ(nBeamList, 1); // the deleted slots keep their data
}

// 符号の自動作成 on the window: 登録 is enabled and stores the name made.
TEST_F(DialogTest, AutomaticNameEnablesRegistration) {
    EmptyGirderList();
    TDefBeamDlg dlg;
    dlg.Form.InitFromModel(0);
    dlg.SetData();
    EXPECT_FALSE(dlg.BtnRegist->isEnabled());
    // The label is worked with a press and a release inside it, as a real click would be.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    ASSERT_NE(dlg.LabelAutoName, nullptr);
    // sendEvent delivers at once and does not take ownership, so events on the stack can be used.
    QCoreApplication::sendEvent(dlg.LabelAutoName, &press);
    QCoreApplication::sendEvent(dlg.LabelAutoName, &release);
    EXPECT_EQ(dlg.EditName->text(), QStringLiteral("G1"));
    EXPECT_TRUE(dlg.BtnRegist->isEnabled());
    // The automatic name leaves the size to be entered, and without a valid one the registration
    // below would be refused.
    dlg.EditData->setText("300*600");
    dlg.BtnRegistClick();
    EXPECT_EQ(dlg.Form.TempName, QStringList{"G1;0"}) << Boxes.LastText().toStdString();
}
