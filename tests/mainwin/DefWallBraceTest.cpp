// The wall-bar and brace list commands: the current floor is in its file
// before the dialog searches the floors, and an edit raises the change
// counters and recounts the list.
#include "MainFormFixture.h"
#include "dialogs/InpBrace.h"
#include "dialogs/InpWall.h"
#include "mainwin/Forms.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

using kvtest::MainFormTest;
using namespace kv6;

namespace {

class DefWallBraceTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        StartWithForms();
        kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
        // Zeroed after the building is made, so the tests below can expect plain totals such as 1
        // instead of differences.
        nModify = nModCalc = nModMat = 0;
    }
    kv::TBoxAnswerer boxes;
};

TEST_F(DefWallBraceTest, WallListsSeeTheUnsavedFloorAndCountAnEdit) {
    for (auto& e : WallList2) e.fill(0);
    for (int i = 1; i <= 2; ++i) WallList2[i][0] = 1;
    // Entries 1 and 2 are filled and entry 0 stays zero, so the count equals the highest used
    // index.
    nWallList2 = 2;
    // The shown floor names entry 2, so far only in memory.
    const int row = NodeInfo[0][0][kNodeBeamX];
    ASSERT_GE(row, 0);
    BeamInfo[row][kBeamWall] = 0;
    BeamInfo[row][kBeamWallBar] = 2;
    nModGeom = 1;

    bool shown = false;
    kvtest::Of(F()).ExecFloorDialog() = [&](QWidget& w) {
        auto* d = dynamic_cast<TInpWallDlg*>(&w);
        EXPECT_NE(d, nullptr);
        // EXPECT_NE does not leave the lambda, and an ASSERT cannot be used where a value is
        // returned, so a wrong dialog type ends here with result 0.
        if (!d) return 0;
        shown = true;
        // Row 1 stands for entry 2, the one the girder names; Delete must refuse it although the
        // reference was set in memory only.
        d->Form.Selected2 = 1;
        EXPECT_FALSE(d->Form.Delete(2));
        EXPECT_EQ(boxes.LastText(), QStringLiteral("この部材はすでに配置されています。削除出来ません。"));
        d->Form.EditEntry = [](TWallBarEntry& e, int stat1, int stat2) {
            EXPECT_EQ(stat1, 0);
            EXPECT_EQ(stat2, 1);
            e.fill(0);
            e[kWallVertPitch] = e[kWallHorzPitch] = 200;
            return true;
        };
        EXPECT_TRUE(d->Form.Add(2));
        d->done(1);
        return d->result();
    };
    ASSERT_TRUE(F().Commands().Run("DefWall1"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(BeamInfo[row][kBeamWallBar], 2); // the edit is kept
    EXPECT_EQ(nWallList2, 3);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModMat, 1);
    EXPECT_EQ(nModCalc, 0);
    // Reading floor 0 back replaces the tables in memory, so a 2 here proves that the reference
    // reached the file.
    LoadFloor(0, 1);
    EXPECT_EQ(BeamInfo[row][kBeamWallBar], 2);

    // Closed without an edit: nothing moves.
    kvtest::Of(F()).ExecFloorDialog() = [](QWidget&) { return 0; };
    ASSERT_TRUE(F().Commands().Run("DefWall1"));
    EXPECT_EQ(nModify, 1);
}

TEST_F(DefWallBraceTest, BraceListEditRaisesThreeCountersAndRecounts) {
    for (BraceSection& b : BraceList) b.Data.fill(0);
    nBraceList = 0;
    kvtest::Of(F()).ExecFloorDialog() = [](QWidget& w) {
        // A cast to a reference throws std::bad_cast for another dialog type, so no null check
        // follows.
        auto& d = dynamic_cast<TInpBraceDlg&>(w);
        d.Form.EditEntry = [](BraceSection& b, bool) {
            b.Data = {1000, 1000, 1000, 1000, 1000, 0};
            return true;
        };
        EXPECT_TRUE(d.Form.Add());
        EXPECT_TRUE(d.Form.Add());
        d.done(1);
        return d.result();
    };
    ASSERT_TRUE(F().Commands().Run("DefBrace1"));
    EXPECT_EQ(nBraceList, 2);
    // Two entries were added in one dialog, yet each counter rises by one: the command counts
    // once, not per entry.
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 1);
    EXPECT_EQ(nModMat, 1);

    kvtest::Of(F()).ExecFloorDialog() = [](QWidget& w) {
        EXPECT_EQ(static_cast<QDialog&>(w).windowTitle(), QStringLiteral("プレース部材リスト"));
        // Confirmed without an edit: the result code alone must not raise a counter.
        return 1;
    };
    ASSERT_TRUE(F().Commands().Run("DefBrace1"));
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 1);
}

} // namespace
