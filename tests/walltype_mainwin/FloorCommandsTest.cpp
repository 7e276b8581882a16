// KVW2's floor commands: stepping through floors, adding a floor copied from
// the current one (thinned by the dialog's boxes), deleting and reordering
// floors with their files, and the all-or-nothing renames of the files.
#include "common/gui/SortKai.h"
#include "platform/MessageBox.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/AddKai.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ViewPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

QByteArray FloorBytes(int n) {
    QFile f(FloorFileName(n));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList FloorNames() {
    QStringList out;
    for (int f = 0; f <= JikuKaiNum[2]; ++f) out << JikuKaiName[kFloorNameBase + f];
    return out;
}

QStringList BoxNames(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

float Height(int f) {
    return SpanLen[kStoreyHeightBase + f];
}

// The standard beam depth marks which floor's plan the tables hold.
int LoadedMark() {
    return KaiBasic[kBasicBeamDepth];
}

// Three floors 1F, 2F, RF on a 2 x 1 grid, floor 0 current.  Floor f has the
// mark 601 + f, storey height 3000 + 100 f, KaiLevel 500 + 100 f and kind
// (f + 1, f).  Floor 0 carries beams around its first span, one with a
// member load, a floor-framing pattern in that span and a node load.
class WallFloorCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(QStringList{});
        kvw2test::TWallBuilding b;
        b.Axes({5000, 4000}, {6000}).Floors({"1F", "2F", "RF"});
        for (int f = 0; f <= 2; ++f) {
            SpanLen[kStoreyHeightBase + f] = 3000.0f + 100.0f * f;
            KaiLevel[f] = 500.0f + 100.0f * f;
            KaiKind[f] = {static_cast<uint8_t>(f + 1), static_cast<uint8_t>(f)};
        }
        for (int f = 2; f >= 0; --f) {
            KaiBasic[kBasicBeamDepth] = static_cast<int16_t>(601 + f);
            if (f == 0) {
                const int mark = b.Section(QStringLiteral("G1"));
                const int load = b.MemberLoadEntry(QStringLiteral("外壁"), 20);
                const int row = b.Beam(0, 0, 0, 1, mark);
                b.Beam(0, 1, 0, 1, mark);
                b.Beam(0, 0, 1, 1, mark);
                b.Beam(1, 0, 1, 1, mark);
                BeamInfo[row][kBeamLoad] = static_cast<int16_t>(load);
                b.Pattern(0, 0, 2, 2);
                NodeInfo[1][1][kNodeLoad] = 0;
                NodeInfo[1][1][kNodeLoadV] = 55;
                UpdateFloor();
            }
            WriteFloorFile(f);
        }
        nCurKai = 0;
        nModGeom = nModify = nModPre = nModCalc = 0;
        form->Pages().ShowPlanPage(0);
        boxes.Clear();
    }

    // The sort dialog closes with OK after order gives, per new position,
    // the old floor.
    void SortAs(std::vector<int> order) {
        form->Hooks().ExecDialog = [order](QDialog& d) {
            auto& s = dynamic_cast<kv::TSortKaiDlg&>(d);
            const QStringList names = FloorNames();
            s.ListKai->clear();
            for (std::size_t i = 0; i < order.size(); ++i) {
                s.ListKai->addItem(names[order[i]]);
                s.iWrk[i] = static_cast<uint8_t>(order[i]);
            }
            s.nDone = 1;
            return 1;
        };
    }

    // The add dialog closes with OK on name and the boxes as given (the
    // dialog's own locks applied).
    void AddAs(const QString& name, bool place = true, bool list = true, bool frame = true, bool load = true) {
        form->Hooks().ExecDialog = [=](QDialog& d) {
            auto& a = dynamic_cast<TAddKaiDlg&>(d);
            a.EditKai->setText(name);
            a.ChkBeamPlace->setChecked(place);
            a.ChkBeamList->setChecked(list);
            a.ChkSubFrame->setChecked(frame);
            a.ChkBeamLoad->setChecked(load);
            a.SetStat();
            a.ChkBeamList->setChecked(list || place);
            return 1;
        };
    }

    kv::TBoxAnswerer boxes;
    std::unique_ptr<TMainForm> form;
};

TEST_F(WallFloorCommandsTest, StepsKeepTheEditedFloorAndStopAtTheEnds) {
    // An edit of floor 0 goes to its file when the next floor is shown.
    KaiBasic[kBasicBeamDepth] = 611;
    nModGeom = 1;
    form->Floors().Step(1);
    EXPECT_EQ(nCurKai, 1);
    EXPECT_EQ(LoadedMark(), 602);
    EXPECT_EQ(form->Widgets().CboTarget->currentIndex(), 1);
    form->Floors().Step(-1);
    EXPECT_EQ(LoadedMark(), 611);
    form->Floors().Step(-1);
    EXPECT_EQ(nCurKai, 0);
    form->Widgets().CboTarget->setCurrentIndex(2);
    form->Floors().Pick();
    EXPECT_EQ(nCurKai, 2);
    EXPECT_EQ(LoadedMark(), 603);
    EXPECT_FALSE(form->Widgets().SBNext->isEnabled());
    EXPECT_TRUE(form->Widgets().SBBefore->isEnabled());
    form->Floors().Step(1);
    EXPECT_EQ(nCurKai, 2);
    // The current floor chosen again comes back from its file.
    KaiBasic[kBasicBeamDepth] = 999;
    nModGeom = 0;
    form->Floors().Select(2);
    EXPECT_EQ(LoadedMark(), 603);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(WallFloorCommandsTest, DeletingTheLowestFloorMovesEveryEntryDownWithItsFile) {
    const QByteArray second = FloorBytes(1), third = FloorBytes(2);
    boxes.Script({kv::TBoxAnswer::Yes});
    form->Floors().Delete();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    // The question names the floor and says that its beams and walls go.
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("階「1F」には梁 ")))
        << boxes.LastText().toStdString();
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("があり、すべて削除されます。")));
    EXPECT_TRUE(boxes.LastText().endsWith(QStringLiteral("この階を削除します。\n\rよろしいですか？")));
    EXPECT_EQ(FloorNames(), (QStringList{"2F", "RF"}));
    EXPECT_EQ(BoxNames(form->Widgets().CboTarget), FloorNames());
    EXPECT_EQ(FloorBytes(0), second);
    EXPECT_EQ(FloorBytes(1), third);
    EXPECT_FALSE(QFile::exists(FloorFileName(100)));
    EXPECT_EQ(Height(0), 3100.0f);
    EXPECT_EQ(Height(1), 3200.0f);
    EXPECT_EQ(Height(2), 0.0f);
    EXPECT_EQ(KaiLevel[0], 600.0f);
    EXPECT_EQ(KaiLevel[1], 700.0f);
    EXPECT_EQ(KaiKind[0], (std::array<uint8_t, 2>{2, 1}));
    EXPECT_EQ(KaiKind[1], (std::array<uint8_t, 2>{3, 2}));
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(LoadedMark(), 602);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 1);
}

TEST_F(WallFloorCommandsTest, DeletingTheTopFloorMakesTheOneBelowCurrent) {
    form->Floors().Select(2);
    boxes.Script({kv::TBoxAnswer::Yes});
    form->Floors().Delete();
    EXPECT_EQ(FloorNames(), (QStringList{"1F", "2F"}));
    EXPECT_EQ(nCurKai, 1);
    EXPECT_EQ(form->Widgets().CboTarget->currentIndex(), 1);
    EXPECT_EQ(LoadedMark(), 602);
    // Any answer but Yes deletes nothing.
    for (kv::TBoxAnswer a : {kv::TBoxAnswer::No, kv::TBoxAnswer::Cancel}) {
        boxes.Script({a});
        form->Floors().Delete();
        EXPECT_EQ(JikuKaiNum[2], 1);
    }
}

TEST_F(WallFloorCommandsTest, ASingleFloorIsNeitherDeletedNorSorted) {
    boxes.Script({kv::TBoxAnswer::Yes, kv::TBoxAnswer::Yes});
    form->Floors().Delete();
    form->Floors().Delete();
    boxes.Clear();
    ASSERT_EQ(JikuKaiNum[2], 0);
    form->Floors().Delete();
    EXPECT_EQ(boxes.LastText(), "唯一の階を削除することはできません");
    form->Floors().Sort();
    EXPECT_EQ(boxes.LastText(), "階数が0になっています");
    EXPECT_EQ(FloorNames(), (QStringList{"RF"}));
}

TEST_F(WallFloorCommandsTest, SortMovesFilesNamesHeightsLevelsAndKinds) {
    const QByteArray files[3] = {FloorBytes(0), FloorBytes(1), FloorBytes(2)};
    SortAs({2, 0, 1});
    form->Floors().Sort();
    EXPECT_EQ(FloorNames(), (QStringList{"RF", "1F", "2F"}));
    EXPECT_EQ(BoxNames(form->Widgets().CboTarget), FloorNames());
    const int old[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FloorBytes(i), files[old[i]]) << i;
        EXPECT_EQ(Height(i), 3000.0f + 100.0f * old[i]) << i;
        EXPECT_EQ(KaiLevel[i], 500.0f + 100.0f * old[i]) << i;
        EXPECT_EQ(KaiKind[i][kKaiKindFloor], old[i] + 1) << i;
        EXPECT_FALSE(QFile::exists(FloorFileName(100 + i)));
    }
    // The current index stays and shows the floor now there.
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(LoadedMark(), 603);
    EXPECT_EQ(nModify, 1);
}

TEST_F(WallFloorCommandsTest, SortWithoutAMoveOrCancelledChangesNothing) {
    // An unsaved value in the tables shows whether the floor was reloaded.
    KaiBasic[kBasicBeamDepth] = 999;
    SortAs({0, 1, 2});
    form->Floors().Sort();
    form->Hooks().ExecDialog = [](QDialog&) { return 0; };
    form->Floors().Sort();
    EXPECT_EQ(LoadedMark(), 999);
    EXPECT_EQ(nModify, 0);
    EXPECT_EQ(FloorNames(), (QStringList{"1F", "2F", "RF"}));
}

TEST_F(WallFloorCommandsTest, AFailedRenamePutsEveryFileBackAndKeepsTheNames) {
    const QByteArray files[3] = {FloorBytes(0), FloorBytes(1), FloorBytes(2)};
    auto unchanged = [&](const char* what) {
        EXPECT_EQ(FloorNames(), (QStringList{"1F", "2F", "RF"})) << what;
        EXPECT_EQ(BoxNames(form->Widgets().CboTarget), FloorNames()) << what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(FloorBytes(i), files[i]) << what << i;
            EXPECT_EQ(Height(i), 3000.0f + 100.0f * i) << what << i;
            EXPECT_EQ(KaiLevel[i], 500.0f + 100.0f * i) << what << i;
            EXPECT_EQ(KaiKind[i][kKaiKindFloor], i + 1) << what << i;
        }
        EXPECT_EQ(nModify, 0) << what;
        EXPECT_TRUE(boxes.LastText().contains("ファイルを移動できません")) << what << boxes.LastText().toStdString();
    };
    // The sort's third parking place is taken by a folder: two files have
    // moved when the third cannot.
    const QString blocked = FloorFileName(102) + "/blocked";
    ASSERT_TRUE(QDir().mkpath(blocked));
    SortAs({2, 1, 0});
    form->Floors().Sort();
    unchanged("sort");
    EXPECT_FALSE(QFile::exists(FloorFileName(100)));
    EXPECT_FALSE(QFile::exists(FloorFileName(101)));
    QDir(FloorFileName(102)).removeRecursively();

    // Deleting floor 0: floor 2's file is gone, so floor 1 has moved down
    // when floor 2 cannot.
    const QString aside = FloorFileName(2) + ".aside";
    ASSERT_TRUE(QFile::rename(FloorFileName(2), aside));
    boxes.Script({kv::TBoxAnswer::Yes});
    form->Floors().Delete();
    ASSERT_TRUE(QFile::rename(aside, FloorFileName(2)));
    unchanged("delete");
    EXPECT_EQ(JikuKaiNum[2], 2);
    EXPECT_FALSE(QFile::exists(FloorFileName(100)));
}

// What a copied floor keeps, per set of boxes.  A cleared box drops its
// part; the dialog forces framing and member loads off without placed beams
// and keeps their sections with them; node loads never go along.
struct TCopyCase {
    const char* name;
    bool place, list, frame, load;
    bool beams, sections, framing, memberLoads;
};

class WallAddFloorCopyTest : public WallFloorCommandsTest, public ::testing::WithParamInterface<TCopyCase> {};

TEST_P(WallAddFloorCopyTest, TheNewTopFloorTakesWhatIsTicked) {
    const TCopyCase& c = GetParam();
    AddAs(QStringLiteral("PH"), c.place, c.list, c.frame, c.load);
    form->Floors().Add();
    ASSERT_EQ(JikuKaiNum[2], 3);
    EXPECT_EQ(FloorNames().last(), "PH");
    EXPECT_EQ(BoxNames(form->Widgets().CboTarget), FloorNames());
    EXPECT_EQ(nCurKai, 3);
    EXPECT_EQ(form->Widgets().CboTarget->currentIndex(), 3);
    EXPECT_EQ(Height(3), 3000.0f);
    EXPECT_EQ(KaiLevel[3], 500.0f);
    EXPECT_EQ(KaiKind[3], (std::array<uint8_t, 2>{1, 0}));
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModGeom, 0);
    // What the new floor's file holds.
    LoadFloor(3, 1);
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamX] >= 0, c.beams);
    EXPECT_EQ(nBeamInfo >= 0, c.beams);
    EXPECT_EQ(!BeamName.isEmpty(), c.sections);
    EXPECT_EQ(nBeamList >= 0, c.sections);
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming] >= 0, c.framing);
    EXPECT_EQ(nMemberLoad >= 0, c.memberLoads);
    if (c.beams) {
        EXPECT_EQ(BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamLoad] >= 0, c.memberLoads);
    }
    EXPECT_EQ(NodeInfo[1][1][kNodeLoad], -1);
    EXPECT_EQ(NodeInfo[1][1][kNodeLoadV], 0);
    // The floor copied from is unchanged.
    LoadFloor(0, 1);
    EXPECT_GE(NodeInfo[0][0][kNodeBeamX], 0);
    EXPECT_GE(NodeInfo[0][0][kNodeFraming], 0);
    EXPECT_EQ(NodeInfo[1][1][kNodeLoadV], 55);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WallAddFloorCopyTest,
    ::testing::Values(TCopyCase{"everything", true, true, true, true, true, true, true, true},
                      TCopyCase{"noPlacement", false, true, true, true, false, true, false, false},
                      TCopyCase{"nothing", false, false, false, false, false, false, false, false},
                      TCopyCase{"noFraming", true, true, false, true, true, true, false, true},
                      TCopyCase{"noMemberLoads", true, true, true, false, true, true, true, false},
                      TCopyCase{"placementKeepsSections", true, false, true, true, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallFloorCommandsTest, AnExistingNameIsOverwrittenOnlyAfterYes) {
    const QByteArray third = FloorBytes(2);
    AddAs(QStringLiteral("RF"), false, true, true, true);
    boxes.Script({kv::TBoxAnswer::No});
    form->Floors().Add();
    EXPECT_EQ(boxes.LastText(), "この階名称は使われています。上書きしてよろしいですか？");
    EXPECT_EQ(FloorBytes(2), third);
    EXPECT_EQ(JikuKaiNum[2], 2);
    EXPECT_EQ(nCurKai, 0);

    boxes.Script({kv::TBoxAnswer::Yes});
    form->Floors().Add();
    EXPECT_EQ(JikuKaiNum[2], 2);
    EXPECT_EQ(FloorNames(), (QStringList{"1F", "2F", "RF"}));
    EXPECT_EQ(nCurKai, 2);
    // Floor 2 now holds floor 0's plan without its beams, with floor 0's
    // height, beam depth and kind.
    EXPECT_EQ(LoadedMark(), 601);
    EXPECT_EQ(Height(2), 3000.0f);
    EXPECT_EQ(KaiLevel[2], 500.0f);
    EXPECT_EQ(KaiKind[2], (std::array<uint8_t, 2>{1, 0}));
    LoadFloor(2, 1);
    EXPECT_EQ(LoadedMark(), 601);
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamX], -1);
    EXPECT_EQ(NodeInfo[1][1][kNodeLoad], -1);
}

TEST_F(WallFloorCommandsTest, TheTenthFloorIsRefused) {
    for (int i = 0; i < 6; ++i) {
        AddAs(QStringLiteral("F%1").arg(i + 4));
        form->Floors().Add();
    }
    ASSERT_EQ(JikuKaiNum[2], 8);
    boxes.Clear();
    bool shown = false;
    form->Hooks().ExecDialog = [&shown](QDialog&) {
        shown = true;
        return 1;
    };
    form->Floors().Add();
    EXPECT_EQ(boxes.LastText(), "これ以上階を追加できません");
    EXPECT_FALSE(shown);
    EXPECT_EQ(JikuKaiNum[2], 8);
}

TEST(WallAddKaiDlgTest, BlankNameStaysAndBeamPlacementLocksItsBoxes) {
    kv::TBoxAnswerer boxes;
    TAddKaiDlg dlg;
    dlg.EditKai->setText(QStringLiteral("  "));
    dlg.OkBtnClick();
    EXPECT_EQ(boxes.LastText(), "階名は必ず入力して下さい");
    EXPECT_EQ(dlg.result(), 0);
    // Placed beams: the sections go with them.
    EXPECT_TRUE(dlg.ChkBeamPlace->isChecked());
    EXPECT_TRUE(dlg.ChkBeamList->isChecked());
    EXPECT_FALSE(dlg.ChkBeamList->isEnabled());
    dlg.ChkBeamLoad->setChecked(true);
    dlg.ChkBeamPlace->click();
    EXPECT_TRUE(dlg.ChkBeamList->isEnabled());
    EXPECT_FALSE(dlg.ChkSubFrame->isChecked());
    EXPECT_FALSE(dlg.ChkBeamLoad->isChecked());
    EXPECT_FALSE(dlg.ChkSubFrame->isEnabled());
    EXPECT_FALSE(dlg.ChkBeamLoad->isEnabled());
    dlg.EditKai->setText(QStringLiteral("3F"));
    dlg.OkBtnClick();
    EXPECT_EQ(dlg.result(), 1);
}

TEST(WallFloorMenuTest, FloorCommandsAreOnTheMenuAndTheButtons) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    EXPECT_EQ(form.Commands().Action(QStringLiteral("AddKai1"))->text(), "階の追加(&A)...");
    EXPECT_EQ(form.Commands().Action(QStringLiteral("DelKai1"))->text(), "階の削除(&D)");
    EXPECT_EQ(form.Commands().Action(QStringLiteral("SortKai1"))->text(), "階の並べ替え(&S)...");
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(form.Widgets().SBAddKai),
                               static_cast<QAbstractButton*>(form.Widgets().SBBefore),
                               static_cast<QAbstractButton*>(form.Widgets().SBNext),
                               static_cast<QAbstractButton*>(form.Widgets().SBNewBld),
                               static_cast<QAbstractButton*>(form.Widgets().SBOpen)})
        EXPECT_TRUE(form.Commands().HasBound(b)) << b->objectName().toStdString();
}

} // namespace
