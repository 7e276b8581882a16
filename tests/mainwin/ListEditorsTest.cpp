// The section and load list editors of the definition menu: the counters
// that the editor's change flags raise, the plan redraw, the remembered
// defaults, the overview window around the editor and the section combos
// of the member mode panel.
#include "MainFormFixture.h"
#include "common/ListEntry.h"
#include "dialogs/DefBeam.h"
#include "dialogs/DefBeamLoad.h"
#include "dialogs/DefCol.h"
#include "dialogs/DefSlab.h"
#include "dialogs/DefSubBeam.h"
#include "dialogs/OverView.h"
#include "mainwin/EditModes.h"
#include "mainwin/Forms.h"
#include "mainwin/ModeMemb.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using namespace kv6;

namespace {

// The counters a list editor may raise, in one value for comparisons.
struct TCounters {
    int32_t Modify, Geom, Calc, Pre, Mat, Ex;
    bool operator==(const TCounters&) const = default;
};

TCounters Counters() {
    return {nModify, nModGeom, nModCalc, nModPre, nModMat, nModEx};
}

void ClearCounters() {
    nModify = nModGeom = nModCalc = nModPre = nModMat = nModEx = 0;
}

std::ostream& operator<<(std::ostream& os, const TCounters& c) {
    return os << "{modify " << c.Modify << ", geom " << c.Geom << ", calc " << c.Calc << ", pre " << c.Pre
              << ", mat " << c.Mat << ", ex " << c.Ex << "}";
}

TListEditor* CoreOf(QWidget& w) {
    if (auto* d = dynamic_cast<TDefColDlg*>(&w)) return &d->Form;
    if (auto* d = dynamic_cast<TDefBeamDlg*>(&w)) return &d->Form;
    if (auto* d = dynamic_cast<TDefSubBeamDlg*>(&w)) return &d->Form;
    if (auto* d = dynamic_cast<TDefSlabDlg*>(&w)) return &d->Form;
    if (auto* d = dynamic_cast<TDefBeamLoadDlg*>(&w)) return &d->Form;
    return nullptr;
}

int& Flag(TListEditor& e, int n) {
    std::array<int*, 6> flags{&e.ModifiedFlag1, &e.ModifiedFlag2, &e.ModifiedFlag3,
                              &e.ModifiedFlag4, &e.ModifiedFlag5, &e.ModifiedFlag6};
    return *flags[static_cast<std::size_t>(n - 1)];
}

class ListEditorsTest : public kvtest::PlanRecordingTest {
protected:
    void SetUp() override {
        PlanRecordingTest::SetUp();
        auto& f = StartRecording();
        MakeForms();
        f.FormPaint();
        kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500});
        ClearCounters();
        view.Clear();
    }
    kv::TBoxAnswerer boxes;
};

// Each flag an editor reports moves exactly its counters, once; the plan is
// redrawn only where the list changes what it shows.
TEST_F(ListEditorsTest, ChangeFlagsRaiseTheirCountersOnce) {
    struct Case {
        const char* command;
        int flag;
        TCounters raised;
        bool redrawn;
    };
    const Case cases[] = {
        {"DefCol1", 1, {1, 1, 1, 1, 0, 0}, true},
        {"DefCol1", 2, {1, 1, 1, 1, 0, 0}, true},
        {"DefCol1", 3, {1, 1, 0, 0, 0, 0}, true},
        {"DefCol1", 4, {1, 1, 0, 0, 1, 0}, true},
        {"DefCol1", 5, {1, 1, 0, 0, 0, 1}, true},
        {"DefBeam1", 1, {1, 1, 1, 1, 0, 0}, true},
        {"DefBeam1", 3, {1, 1, 0, 0, 0, 0}, true},
        {"DefBeam1", 4, {1, 1, 0, 0, 1, 0}, true},
        {"DefBeam1", 5, {1, 1, 0, 0, 0, 0}, true},
        {"DefBeam1", 6, {1, 1, 0, 0, 0, 1}, true},
        {"DefSubBeam1", 1, {1, 0, 1, 0, 0, 0}, true},
        {"DefSubBeam1", 2, {1, 0, 0, 0, 0, 0}, true},
        {"DefSubBeam1", 4, {1, 0, 0, 0, 0, 0}, false},
        {"DefSlab1", 1, {1, 0, 1, 0, 0, 0}, true},
        {"DefSlab1", 3, {1, 0, 0, 0, 0, 0}, true},
        // Member loads: the plan shows them only as comments (item 12 off here).
        {"DefBeamLoad1", 1, {1, 1, 1, 0, 0, 0}, false},
        {"DefBeamLoad1", 3, {1, 1, 0, 0, 0, 0}, false},
    };
    kvtest::Of(F()).bViewContents()[kShowLoadComment] = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " flag " + std::to_string(c.flag));
        ClearCounters();
        view.Clear();
        int shown = 0;
        kvtest::Of(F()).ExecFloorDialog() = [&](QWidget& w) {
            TListEditor* e = CoreOf(w);
            EXPECT_NE(e, nullptr);
            if (!e) return 0;
            ++shown;
            ++Flag(*e, c.flag);
            return 1;
        };
        ASSERT_TRUE(F().Commands().Run(c.command));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(Counters(), c.raised);
        EXPECT_EQ(!view.Records().empty(), c.redrawn);
    }
}

TEST_F(ListEditorsTest, MemberLoadCommentsAreRedrawnInTheMemberModesOnly) {
    kvtest::Of(F()).bViewContents()[kShowLoadComment] = true;
    for (const int mode : {kModeColumn, kModeSubFrame, kModeNode}) {
        SCOPED_TRACE(mode);
        kvtest::Of(F()).ViewMode() = mode;
        view.Clear();
        kvtest::Of(F()).ExecFloorDialog() = [](QWidget& w) {
            if (TListEditor* e = CoreOf(w)) ++e->ModifiedFlag1;
            return 1;
        };
        F().ListEditors().SetBeamLoadList();
        EXPECT_EQ(!view.Records().empty(), mode <= kModeSubFrame);
    }
}

// Closing without a change raises nothing and draws nothing, but the
// editors' last material and bar choices are remembered for the next run.
TEST_F(ListEditorsTest, UnchangedEditorsRememberTheirDefaultsOnly) {
    kvtest::Of(F()).DefColList() = {0, 4, 1, 0};
    kvtest::Of(F()).DefBeamList() = {0, 4, 1, 2};
    int seen = 0;
    kvtest::Of(F()).ExecFloorDialog() = [&](QWidget& w) {
        ++seen;
        if (auto* d = dynamic_cast<TDefColDlg*>(&w)) {
            // The remembered choices were handed in.
            EXPECT_TRUE(d->RadMat0->isChecked());
            EXPECT_EQ(d->CboBar1->currentIndex(), 4);
            EXPECT_EQ(d->CboBar2->currentIndex(), 1);
            EXPECT_EQ(d->CboBaseList->currentText(), QStringLiteral("なし"));
            d->RadMat1->setChecked(true);
            d->CboBar1->setCurrentIndex(6);
            d->CboBar2->setCurrentIndex(2);
        } else if (auto* d = dynamic_cast<TDefBeamDlg*>(&w)) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("大梁断面リスト"));
            EXPECT_EQ(d->CboBolt->currentIndex(), 2);
            // RC can be chosen again after S: the three kinds are one choice.
            d->RadMat1->click();
            d->RadMat0->click();
            EXPECT_EQ(d->Form.Mat, 0);
            EXPECT_FALSE(d->RadMat1->isChecked());
            d->RadMat1->click();
            d->CboBar1->setCurrentIndex(5);
            d->CboBar2->setCurrentIndex(3);
            d->CboBolt->setCurrentIndex(1);
        } else if (auto* d = dynamic_cast<TDefSubBeamDlg*>(&w)) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("小梁断面リスト"));
            d->RadMat0->setChecked(true);
        }
        return 1;
    };
    for (const char* command : {"DefCol1", "DefBeam1", "DefSlab1", "DefBeamLoad1"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(F().Commands().Run(command));
    }
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(Counters(), (TCounters{0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(view.Records().empty());
    EXPECT_EQ(kvtest::Of(F()).DefColList(), (std::array<int16_t, 4>{1, 6, 2, 0}));
    EXPECT_EQ(kvtest::Of(F()).DefBeamList(), (std::array<int16_t, 4>{1, 5, 3, 1}));
    // The sub-beam editor takes over only the material choice.
    ASSERT_TRUE(F().Commands().Run("DefSubBeam1"));
    EXPECT_EQ(kvtest::Of(F()).DefBeamList(), (std::array<int16_t, 4>{0, 5, 3, 1}));
    EXPECT_EQ(Counters(), (TCounters{0, 0, 0, 0, 0, 0}));

    // A remembered index the combo does not have keeps the editor's own.
    kvtest::Of(F()).DefColList() = {0, 999, -3, 0};
    kvtest::Of(F()).ExecFloorDialog() = [&](QWidget& w) {
        if (auto* d = dynamic_cast<TDefColDlg*>(&w)) {
            EXPECT_GE(d->CboBar1->currentIndex(), 0);
            EXPECT_GE(d->CboBar2->currentIndex(), 0);
        }
        return 1;
    };
    F().ListEditors().SetColList();
}

// The floor-wide lists are searched in the floor files: the current floor
// is written first.
TEST_F(ListEditorsTest, SubBeamAndSlabEditorsSeeTheCurrentFloorInItsFile) {
    for (const char* command : {"DefSubBeam1", "DefSlab1"}) {
        SCOPED_TRACE(command);
        nModGeom = 1;
        kvtest::Of(F()).ExecFloorDialog() = [](QWidget&) {
            EXPECT_EQ(nModGeom, 0);
            return 1;
        };
        ASSERT_TRUE(F().Commands().Run(command));
    }
}

// The overview is hidden while an editor runs and comes back refreshed;
// one that was not showing stays closed.
TEST_F(ListEditorsTest, OverviewIsHiddenDuringTheEditorAndShownRefreshedAfter) {
    ASSERT_NE(OverViewDlg, nullptr);
    Units(F()).Views.OverView1Click();
    ASSERT_TRUE(OverViewDlg->isVisible());
    ASSERT_TRUE(bOverViewVisible);
    ASSERT_EQ(OverViewDlg->Status, kOverColumns);
    const int rowsBefore = OverViewDlg->ListView1->topLevelItemCount();

    bool hiddenMeanwhile = false;
    kvtest::Of(F()).ExecFloorDialog() = [&](QWidget& w) {
        auto* d = dynamic_cast<TDefColDlg*>(&w);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        hiddenMeanwhile = !OverViewDlg->isVisible() && bModalInput;
        d->EditName->setText("C7");
        d->EditData->setText("700*700");
        d->BtnRegistClick();
        d->OkBtnClick();
        return 1;
    };
    ASSERT_TRUE(F().Commands().Run("DefCol1"));
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_FALSE(bModalInput);
    EXPECT_TRUE(OverViewDlg->isVisible());
    EXPECT_TRUE(bOverViewVisible);
    ASSERT_EQ(OverViewDlg->ListView1->topLevelItemCount(), rowsBefore + 1);
    EXPECT_FALSE(OverViewDlg->ListView1->findItems("C7", Qt::MatchExactly, 0).isEmpty());
    EXPECT_GE(kv::FindListEntry(ColumnName, "C7"), 0);
    // The new section is offered on the member mode panel.
    EXPECT_GE(ModeMembDlg->CboColMark->findText("C7"), 0);

    OverViewDlg->close();
    ASSERT_FALSE(bOverViewVisible);
    kvtest::Of(F()).ExecFloorDialog() = [](QWidget&) { return 1; };
    ASSERT_TRUE(F().Commands().Run("DefBeam1"));
    EXPECT_FALSE(OverViewDlg->isVisible());

    // The model reset and the floor switch refresh a showing overview.
    Units(F()).Views.OverView1Click();
    kvtest::AddColumnSection(QStringLiteral("C9"), 0, 0, 600, 600);
    ASSERT_TRUE(ResetHooks().SyncOverView);
    ResetHooks().SyncOverView();
    EXPECT_FALSE(OverViewDlg->ListView1->findItems("C9", Qt::MatchExactly, 0).isEmpty());
}

// Deleting the last column section leaves nothing to place: the panel's
// column combo is disabled and the all-axes placement cannot be chosen.
TEST_F(ListEditorsTest, EmptiedColumnListDisablesThePlacement) {
    ColumnName.clear();
    nColumnList = -1;
    kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
    // No column stands on the floor, so C1 may go.
    for (auto& line : NodeInfo)
        for (auto& point : line) point[kNodeColumn] = -1;
    nColumnInfo = -1;
    F().RefreshModeMarks(2);
    ASSERT_TRUE(ModeMembDlg->CboColMark->isEnabled());
    ASSERT_TRUE(kvtest::Of(F()).PlaceCol1()->isEnabled());
    ClearCounters();

    kvtest::Of(F()).ExecFloorDialog() = [&](QWidget& w) {
        auto* d = dynamic_cast<TDefColDlg*>(&w);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        boxes.Script({kv::TBoxAnswer::Yes});
        d->CboModeClick(kInpUpdate);
        d->BtnDeleteClick();
        EXPECT_TRUE(d->Form.TempName.isEmpty());
        d->OkBtnClick();
        return 1;
    };
    ASSERT_TRUE(F().Commands().Run("DefCol1"));
    EXPECT_TRUE(ColumnName.isEmpty());
    EXPECT_FALSE(ModeMembDlg->CboColMark->isEnabled());
    EXPECT_EQ(ModeMembDlg->CboColMark->count(), 0);
    EXPECT_EQ(kvtest::Of(F()).nPlaceColMark(), -1);
    EXPECT_FALSE(kvtest::Of(F()).PlaceCol1()->isEnabled());
    F().Modes().SetStat();
    EXPECT_FALSE(kvtest::Of(F()).PlaceCol1()->isEnabled());
    EXPECT_EQ(Counters(), (TCounters{1, 1, 0, 0, 0, 0}));
}

// The combo keeps the order of a sorted combo box (case-insensitive), and a
// remembered section index outside the list falls back to item 0.
TEST_F(ListEditorsTest, ModeMarksSortLikeASortedComboAndMendABadIndex) {
    BeamName.clear();
    nBeamList = -1;
    for (const char* name : {"g2", "G1", "b3"})
        kvtest::AddBeamSection(QString::fromLatin1(name), 0, 400, 700);
    for (const int bad : {99, -7}) {
        SCOPED_TRACE(bad);
        kvtest::Of(F()).nPlaceBeamMark() = bad;
        F().RefreshModeMarks(1);
        QComboBox* box = ModeMembDlg->CboBeamMark;
        ASSERT_EQ(box->count(), 3);
        EXPECT_EQ(box->itemText(0), QStringLiteral("b3"));
        EXPECT_EQ(box->itemText(1), QStringLiteral("G1"));
        EXPECT_EQ(box->itemText(2), QStringLiteral("g2"));
        EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_EQ(kvtest::Of(F()).nPlaceBeamMark(), kv::FindListEntry(BeamName, "b3"));
    }
    kvtest::Of(F()).nPlaceBeamMark() = kv::FindListEntry(BeamName, "g2");
    F().RefreshModeMarks(1);
    EXPECT_EQ(ModeMembDlg->CboBeamMark->currentText(), QStringLiteral("g2"));
}

} // namespace
