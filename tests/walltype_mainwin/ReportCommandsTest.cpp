// KVW2's report commands in the main window: which report items may be
// printed in which state of the calculation, and the input echo written
// once for the preview.
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/WallFixture.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/report/PrintForm.h"
#include "walltype/report/Printing.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// One snapshot of the calculation: four result flags, then their change counters in the same
// order. A result counts as current only with its flag on and its counter at 0, so {true, false,
// false, false, 1, 0, 0, 0} means frames that were built and have gone stale since.
struct TState {
    bool pre, calc, str, mat;
    int modPre, modCalc, modStr, modMat;
};

// Sets all eight globals together, so a case inherits no flag or counter from the case before it.
void SetState(const TState& s) {
    bRsltPre = s.pre;
    bRsltCalc = s.calc;
    bRsltStr = s.str;
    bRsltMat = s.mat;
    nModPre = s.modPre;
    nModCalc = s.modCalc;
    nModStr = s.modStr;
    nModMat = s.modMat;
}

} // namespace

TEST(WallReportCommandsTest, ReportItemsAdmittedByTheStateOfTheCalculation) {
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    const TState none{false, false, false, false, 0, 0, 0, 0};
    const TState done{true, true, true, true, 0, 0, 0, 0};
    std::vector<int> inputItems;
    // Item 4 is left out because it needs the frames, and this list must be admitted with no
    // result at all.
    for (int i = 1; i <= 11; ++i)
        if (i != 4) inputItems.push_back(i);
    struct TCase {
        const char* what;
        bool standard;
        std::vector<int> items;
        TState state;
        const char* message; // empty: admitted
    };
    // Must outlive the cases below, which keep only the pointer from c_str().
    const std::string standardRefused = "計算が実行されていないか、またはデータが変更されているため\r\n「標準"
                                        "化された構造計算書」の出力は行えません";
    // The cases pair a missing result with a stale one, because the message differs: a stale
    // result puts the notice of changed data in front. The standardized report is admitted with no
    // item on, and a single counted change of the section results is enough to refuse it.
    const TCase cases[] = {
        {"nothing on", false, {}, done, "印刷項目を指定してください"},
        {"input items without the frames", false, inputItems, none, ""},
        // The plan of node moves is an input item like the others.
        {"plan item 3", false, {3}, none, ""},
        {"frame item 4, no frames", false, {4}, none, "「フレーム表示」を行ってください"},
        {"frame item 4, frames stale",
         false,
         {4},
         {true, false, false, false, 1, 0, 0, 0},
         "データが変更されています。「フレーム表示」を行ってください"},
        {"frame item 4, frames built", false, {2, 4}, {true, false, false, false, 0, 0, 0, 0}, ""},
        {"item 12 without a calculation", false, {1, 12}, none, "「計算」を実行してください"},
        {"item 59 after a change",
         false,
         {59},
         {true, true, false, false, 0, 1, 0, 0},
         "データが変更されています。「計算」を実行してください"},
        {"item 12 after the calculation", false, {12, 4}, {true, true, false, false, 0, 0, 0, 0}, ""},
        {"standardized, everything current", true, {}, done, ""},
        {"standardized, changed after the section calculation",
         true,
         {12},
         {true, true, true, true, 0, 0, 0, 1},
         standardRefused.c_str()},
        {"standardized, no section calculation",
         true,
         {12},
         {true, true, true, false, 0, 0, 0, 0},
         standardRefused.c_str()},
    };
    for (const TCase& c : cases) {
        // The items are global; item 4 left on by an earlier case would demand the frames in a
        // later one.
        PrnItem.fill(false);
        for (int i : c.items) PrnItem[static_cast<std::size_t>(i)] = true;
        bStdReport = c.standard;
        SetState(c.state);
        // A new answerer for each case keeps the text of an earlier refusal out of LastText, which
        // must be empty when the job is admitted.
        kv::TBoxAnswerer boxes;
        const bool admitted = CheckPrnJob();
        // The empty message doubles as the expected admission, so a silent refusal fails here and
        // an admission with a box fails on the next check.
        EXPECT_EQ(admitted, *c.message == '\0') << c.what;
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message)) << c.what;
    }
    bStdReport = false;
    PrnItem.fill(false);
}

TEST(WallReportCommandsTest, PreviewWritesTheEchoOnlyOnceAndKeepsTheFloor) {
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    kvw2test::BoxBuilding();
    form.Floors().Select(1);
    nModGeom = 0;
    // Item 59 needs a calculation that is current, hence the second flag on and its counter at 0.
    SetState({true, true, false, false, 0, 0, 0, 0});
    PrnItem.fill(false);
    PrnItem[59] = true;
    // Zero stands for no echo written yet, which makes the first preview write one.
    nEchoLine = 0;
    int shown = 0;
    form.Hooks().ExecDialog = [&](QDialog& d) {
        EXPECT_NE(dynamic_cast<TPrintForm*>(&d), nullptr);
        ++shown;
        return 2; // closed
    };
    kv::TRecordingCanvas plan{2000, 2000};
    form.Drawing().SetViewCanvas(&plan);
    kv::TBoxAnswerer boxes;
    Preview1Click(form);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(shown, 1);
    // The plan is drawn again after the preview, not left cleared.
    EXPECT_FALSE(plan.Texts().isEmpty());
    EXPECT_GT(nEchoLine, 0);
    ASSERT_TRUE(QFileInfo::exists(strEchoFile));
    EXPECT_EQ(nCurKai, 1);
    // A second preview uses the echo written before.
    QFile::remove(strEchoFile);
    // The line count is still above 0 from the first preview. With the file removed, a second
    // writing would show as a new file.
    Preview1Click(form);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(QFileInfo::exists(strEchoFile));
    // The echo command alike.
    plan.Clear();
    // The file is missing at this point, so finding it afterwards proves that this command writes
    // the echo itself. The canvas was cleared for the same reason: its texts can only come from
    // the new drawing.
    Echo1Click(form);
    EXPECT_TRUE(QFileInfo::exists(strEchoFile));
    EXPECT_FALSE(plan.Texts().isEmpty());
    // The canvas is destroyed before the form, which was declared earlier, so the form must let go
    // of the pointer first.
    form.Drawing().SetViewCanvas(nullptr);
    PrnItem[59] = false;
}

TEST(WallReportCommandsTest, PrintingKeepsTheFloor) {
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    kvw2test::BoxBuilding();
    form.Floors().Select(0);
    ASSERT_EQ(nCurKai, 0);
    // A copy taken while floor 0 is loaded, to compare with after the hook has overwritten the
    // tables.
    const auto basic = KaiBasic;
    int shown = 0;
    // The print run draws the plans floor by floor, loading each; the
    // last one loaded is not the current one.
    form.Hooks().ExecDialog = [&](QDialog& d) {
        EXPECT_NE(dynamic_cast<TPrintingDlg*>(&d), nullptr);
        ++shown;
        nCurKai = JikuKaiNum[2];
        LoadFloor(nCurKai, 1);
        // The odd value makes the tables differ from floor 0 even if both floors hold the same
        // data; without it the last check could pass with no reload.
        KaiBasic[0] = 12345; // what the top floor's plan left
        return static_cast<int>(QDialog::Rejected);
    };
    kv::TBoxAnswerer boxes;
    Print1Click(form);
    EXPECT_EQ(shown, 1);
    // The floor number alone proves little, since it could be put back while the tables still
    // belong to the top floor.
    EXPECT_EQ(nCurKai, 0);
    // The current floor's tables are its own again.
    EXPECT_EQ(KaiBasic, basic);
}

TEST(WallReportCommandsTest, SectionViewRefusedWhileTheResultsAreNotCurrent) {
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    struct TCase {
        const char* what;
        TState state;
        int beams, cols; // walls handed to the section program
        const char* message;
    };
    // Stresses are asked for before section results, and both before the count of marked walls.
    // Either a flag that is off or a counter above 0 refuses the view.
    const TCase cases[] = {
        {"no stresses", {true, true, false, true, 0, 0, 0, 0}, 1, 1, "応力計算を実行してください"},
        {"stresses changed", {true, true, true, true, 0, 0, 1, 0}, 1, 1, "応力計算を実行してください"},
        {"no section results", {true, true, true, false, 0, 0, 0, 0}, 1, 1, "断面計算を実行してください"},
        {"section results changed", {true, true, true, true, 0, 0, 0, 2}, 1, 1, "断面計算を実行してください"},
        {"no wall marked for output",
         {true, true, true, true, 0, 0, 0, 0},
         0,
         0,
         "出力指定がある耐力壁・壁梁が一つもありません"},
    };
    for (const TCase& c : cases) {
        SetState(c.state);
        // The counts are 1 in the cases about results, so that an absence of marked walls cannot
        // be what refuses them.
        nMatWallBeam = c.beams;
        nMatWallCol = c.cols;
        kv::TBoxAnswerer boxes;
        MatView1Click(form);
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message)) << c.what;
    }
    nMatWallBeam = nMatWallCol = 0;
}
