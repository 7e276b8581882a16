// The wall-type report engine: job flags, paging with checkpoints, scales,
// fonts, grey fill and the statistics of the run preparation.
#include "ReportSupport.h"

#include "platform/RecordingCanvas.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/ReportEngine.h"

#include <gtest/gtest.h>

#include <array>

using namespace kvw2;

namespace {

// Each test gets a fresh engine on the box model and a 4961 x 7016 dot page at 600 dpi. Much of
// what the engine reads, such as PrnItem, the bRslt flags and the model arrays, is global, so a
// test sets the ones it depends on itself.
class WallReportEngine : public ::testing::Test {
protected:
    void SetUp() override {
        w2reptest::BuildBox();
        e.PrnDpi = 600;
        PrnDotPerMm = 600.0f / 25.4f;
        e.SetPaperGeometry(4961, 7016);
    }
    // The normal report prints selected items only, so a test that expects jobs there has to call
    // this before GetPrnJob.
    void SelectAll() { PrnItem.fill(true); }
    // Jobs 1..59 whose flag of the current mode is 1.
    std::vector<int> FlaggedJobs() const {
        std::vector<int> jobs;
        for (int j = 1; j <= kReportJobCount; ++j)
            if (e.nPrnJob[j][bStdReport ? 1 : 0] == 1) jobs.push_back(j);
        return jobs;
    }
    // Draws pages 1.. until the end; the texts of every page.
    std::vector<QStringList> RunPages() {
        std::vector<QStringList> pages;
        // The engine's own CurPage is the loop counter, because DrawPageRun resumes from the
        // checkpoint of that page and leaves one for the next. The caller must have put the first
        // job into PageID[1][0]. The limit of 100 stops a run whose end is never marked.
        for (e.CurPage = 1; e.CurPage < 100; ++e.CurPage) {
            kv::TRecordingCanvas c(4961, 7016, 600);
            e.DrawPageRun(c);
            pages.push_back(c.Texts());
            // The end is looked up one page ahead, so the loop leaves CurPage on the last page
            // drawn.
            if (e.PageEndsAt(e.CurPage + 1)) break;
        }
        return pages;
    }
    TReportEngine e;
};

TEST_F(WallReportEngine, StaleCalculationLeavesOnlyTheInputJobs) {
    SelectAll();
    bRsltCalc = true;
    // The results still exist, but nModCalc marks the model as changed since, and that alone must
    // hold back every job above 7.
    nModCalc = 1;
    e.GetPrnJob(1);
    for (int j : FlaggedJobs()) EXPECT_LE(j, 7) << j;
    EXPECT_EQ(e.nPrnJob[1][0], 1);
    EXPECT_EQ(e.nPrnJob[7][0], 1); // walls on the floors below the top
    EXPECT_EQ(e.nPrnJob[3][0], 0); // no moved point
}

TEST_F(WallReportEngine, ResultGatesOfTheLaterJobs) {
    SelectAll();
    struct Case {
        bool str, mat;
        int firstOff; // the first job that must be off, 0 none
    };
    for (const Case c : {Case{false, false, 29}, Case{true, false, 42}}) {
        bRsltCalc = true;
        bRsltStr = c.str;
        bRsltMat = c.mat;
        e.GetPrnJob(1);
        for (int j = c.firstOff; j <= kReportJobCount; ++j) EXPECT_EQ(e.nPrnJob[j][0], 0) << j;
        // One of the two jobs just before the gate must be on; otherwise a gate that closed too
        // early would pass the loop above. For firstOff 29 these are jobs 28 and 27.
        EXPECT_EQ(e.nPrnJob[c.firstOff - 1][0] + e.nPrnJob[c.firstOff - 2][0] > 0, true) << c.firstOff;
    }
    // 47 and 48 need section results of walls and wall beams.
    w2reptest::ResultsValid();
    e.GetPrnJob(1);
    EXPECT_EQ(e.nPrnJob[47][0], 0);
    EXPECT_EQ(e.nPrnJob[48][0], 0);
    nMatWallCol = 3;
    nMatWallBeam = 2;
    e.GetPrnJob(1);
    EXPECT_EQ(e.nPrnJob[47][0], 1);
    EXPECT_EQ(e.nPrnJob[48][0], 1);
}

TEST_F(WallReportEngine, StandardizedModeFollowsTheModelNotTheSelection) {
    w2reptest::ResultsValid();
    bStdReport = true;
    // A member load on a beam of floor 0, no node load anywhere.
    LoadFloor(0, 1);
    // Beam 0 is pointed at entry 0 of the member loads. The edit is made in the arrays of the
    // loaded floor, so it has to come after LoadFloor and be stored with WriteFloorFile before
    // GetPrnJob gathers the loads.
    nMemberLoad = 0;
    MemberLoad[0] = kv::BeamLoad{};
    MemberLoad[0].UserNum = 1;
    BeamInfo[0][kBeamLoad] = 0;
    WriteFloorFile(0);
    e.GetPrnJob(0);
    EXPECT_EQ(e.nPrnJob[20][1], 1);
    EXPECT_EQ(e.nPrnJob[21][1], 0);
    EXPECT_EQ(e.nPrnJob[39][1], 0);
    for (int j : {10, 11, 22, 25, 26, 40, 49, 50}) EXPECT_EQ(e.nPrnJob[j][1], 0) << j;
    EXPECT_EQ(e.nPrnJob[16][1], 1);
    EXPECT_EQ(e.nPrnJob[16][0], 0); // the short sections share pages by this
    // Job 39 is the exception in this mode: it stays off until its item is selected, while job 20
    // came on from the load alone.
    PrnItem[39] = true;
    e.GetPrnJob(0);
    EXPECT_EQ(e.nPrnJob[39][1], 1);
}

TEST_F(WallReportEngine, PreviewAndPrintShareTheHeaderAndNoDataJobsLeaveTheNormalReport) {
    w2reptest::ResultsValid();
    SelectAll();
    bStdReport = false;
    e.GetPrnJob(1);
    // The next GetPrnJob sets HyoteiHeader again, so the preview's text is copied first.
    const QString preview = e.HyoteiHeader;
    e.GetPrnJob(0);
    EXPECT_EQ(e.HyoteiHeader, preview);
    EXPECT_TRUE(preview.startsWith(QStringLiteral("Kelvane/W Ver."))) << preview.toStdString();
    // The jobs that would print only 該当するデータが存在しない under a
    // heading the normal report leaves out; and chapters 12 and 13 without
    // a comment.  The standardized report keeps them.
    for (int j : {15, 18, 35, 36, 44, 46, 53, 54, 55, 56, 57}) EXPECT_EQ(e.nPrnJob[j][0], 0) << j;
    bStdReport = true;
    e.GetPrnJob(0);
    for (int j : {15, 18, 35, 36, 44, 46, 53, 54, 55, 56, 57}) EXPECT_EQ(e.nPrnJob[j][1], 1) << j;
    bStdReport = false;
}

TEST_F(WallReportEngine, PreviewAndPrintCarryThePlainHeaderWithTheBuildingName) {
    w2reptest::ResultsValid();
    SelectAll();
    bStdReport = false;
    bCalcFromStart = 1;
    nCalcStartDate = nCalcEndDate = 20261216;
    // Times are packed as hhmmss: 101500 must come out as 10:15:00 in the footer.
    nCalcStartTime = 101500;
    nCalcEndTime = 102000;
    nMsg = 0;
    AddCheckMessage(118, -1, -1, 0, -1); // out of scope: the certified form would say 適用範囲外
    // The building name reaches the header through this hook, which stands in for the stored
    // report information.
    ReadReportInfo = [](TReportInfo& i) { i.strTitle = QStringLiteral("壁式共同住宅"); };
    QString version;
    GetExeVersion(version);
    const QString expected = QStringLiteral("Kelvane/W Ver.") + version + QStringLiteral("/壁式共同住宅");
    std::array<QString, 2> drawn;
    for (int run : {1, 0}) { // preview, then print
        e.GetPrnJob(run);
        EXPECT_EQ(e.HyoteiHeader, expected) << run;
        EXPECT_EQ(e.HyoteiFooter1, QStringLiteral("計算開始 2026/12/16 10:15:00")) << run;
        EXPECT_EQ(e.HyoteiFooter2, QStringLiteral("計算終了 2026/12/16 10:20:00")) << run;
        kv::TRecordingCanvas c(4961, 7016, 600);
        e.CurPage = 1;
        e.PrnPageOut(c, 50, 25);
        ASSERT_NE(c.FindText(expected), nullptr) << run;
        // Slot 1 holds the preview and slot 0 the print; comparing all texts joined also catches a
        // difference outside the header and footers.
        drawn[static_cast<std::size_t>(run)] = c.Texts().join(QLatin1Char('|'));
    }
    EXPECT_EQ(drawn[0], drawn[1]);
    // The hook, the message count and the dates are globals that outlive the fixture, so they are
    // put back for the tests that follow.
    ReadReportInfo = nullptr;
    nMsg = 0;
    nCalcStartDate = nCalcEndDate = 0;
}

TEST_F(WallReportEngine, JobsWithoutWriterCostNoPage) {
    SelectAll();
    w2reptest::ResultsValid();
    w2reptest::InstallLineWriters(e, {{1, 3}, {16, 3}});
    const int first = e.GetPrnJob(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(e.nPrnJob[10][0], 1); // placeholder, flagged but never printed
    EXPECT_EQ(e.nPrnJob[12][0], 0); // no floor load in the list
    EXPECT_EQ(e.LastJob, 16);
    e.ClearCheckpoints();
    // The first page has no predecessor to leave it a checkpoint, so its job is entered by hand,
    // after the clearing that would wipe it. Job 16 then opens page 2 directly, although job 10
    // between them is flagged.
    e.PageID[1][0] = static_cast<int16_t>(first);
    const auto pages = RunPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("job 1 line 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("job 16 line 0")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("- 2 - 【最終頁】")));
    EXPECT_EQ(e.LastPage, 2);
    EXPECT_EQ(e.AllPage, 2);
}

TEST_F(WallReportEngine, NothingToPrintGivesMinusOne) {
    w2reptest::ResultsValid();
    // Two different causes give -1: here no item is selected, and below every item is selected but
    // no job has a writer.
    EXPECT_EQ(e.GetPrnJob(1), -1);
    SelectAll();
    for (auto& w : e.JobWriters) w = nullptr;
    EXPECT_EQ(e.GetPrnJob(1), -1);
}

TEST_F(WallReportEngine, SnowSharesAPageOnlyWithMoreThanTenLines) {
    w2reptest::ResultsValid();
    SelectAll();
    w2reptest::InstallLineWriters(e, {{12, 1}, {14, 1}});
    e.GetPrnJob(1);
    int Tw = 0, Th = 0, L = 0;
    kv::TRecordingCanvas c(4961, 7016, 600);
    e.SetTextCell(c, Tw, Th, L);
    struct Case {
        int room; // y0 below PrnBottom
        int result;
    };
    // GetNextJob answers 0 when the next job goes on the same page, 1 when it needs a new one and
    // 2 when no job is left. With 10 * Th + 1 dots of room job 14 follows two text heights lower;
    // with exactly 10 * Th it moves on and y0 stays as it was.
    for (const Case k : {Case{10 * Th + 1, 0}, Case{10 * Th, 1}, Case{3 * Th, 1}}) {
        int job = 12;
        int y0 = e.PrnBottom - k.room;
        const int y = y0;
        EXPECT_EQ(e.GetNextJob(L, Th, job, y0), k.result) << k.room;
        EXPECT_EQ(job, 14);
        EXPECT_EQ(y0, k.result == 0 ? y + 2 * Th : y);
    }
    int job = 14;
    // At the top of a page there is plenty of room, so the 2 can only come from job 14 being the
    // last.
    int y0 = e.PrnTop;
    EXPECT_EQ(e.GetNextJob(L, Th, job, y0), 2);
}

TEST_F(WallReportEngine, APageRedrawnFromItsCheckpointIsTheSame) {
    SelectAll();
    w2reptest::InstallLineWriters(e, {{1, 130}, {2, 70}, {4, 5}});
    e.PageID[1][0] = static_cast<int16_t>(e.GetPrnJob(1));
    const auto pages = RunPages();
    ASSERT_EQ(pages.size(), 6u); // 56 lines a page: 130 over three pages, 70 over two, 5 on one
    for (int n : {2, 5, 3}) {
        e.CurPage = n;
        kv::TRecordingCanvas c(4961, 7016, 600);
        e.DrawPageRun(c);
        EXPECT_EQ(c.Texts(), pages[n - 1]) << n;
    }
    EXPECT_TRUE(pages[5].contains(QStringLiteral("- 6 - 【最終頁】")));
    EXPECT_FALSE(pages[4].contains(QStringLiteral("- 5 - 【最終頁】")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("job 2 line 0")));
}

TEST_F(WallReportEngine, ThePageAfter29999IsTheEnd) {
    SelectAll();
    for (auto& w : e.JobWriters) w = nullptr;
    // A job that never ends: every page moves on by one step.
    e.JobWriters[1] = [this](kv::TCanvas&, int, int, int, int, int, int&) {
        ++e.PrnDone;
        return -1;
    };
    e.GetPrnJob(1);
    e.CurPage = 29998;
    // Slot 0 of a checkpoint is the job and slot 2 its PrnDone. The writer raises 5 to 6, which
    // must turn up in the checkpoint of page 29999.
    e.PageID[29998] = {1, 0, 5, 0, 0};
    kv::TRecordingCanvas c(4961, 7016, 600);
    EXPECT_EQ(e.DrawPageRun(c), -1);
    EXPECT_EQ(e.PageID[29999][0], 1);
    EXPECT_EQ(e.PageID[29999][2], 6);
    e.CurPage = 29999;
    // The writer still reports unfinished work, so the return value stays -1; only the end mark in
    // slot 30000 stops the paging.
    EXPECT_EQ(e.DrawPageRun(c), -1);
    EXPECT_EQ(e.PageID[30000][0], kPageEnd);
    EXPECT_TRUE(e.PageEndsAt(30000));
}

TEST_F(WallReportEngine, JobScaleAt600DotsPerInch) {
    PrnScale1 = 5.0f;
    PrnScale2 = 10.0f;
    e.PaperScale = 1;
    for (int job = 1; job <= kReportJobCount; ++job) {
        e.SetJobScale(job);
        const bool frame = job == 24 || job == 29 || job == 30 || job == 31 || job == 34;
        // 1 m of model: 5 mm of paper (10 mm with the frame scale).
        EXPECT_NEAR(PrnDrawScale * 1000.0, (frame ? 10.0 : 5.0) * 600 / 25.4, 1e-2) << job;
        EXPECT_EQ(e.PrnAxisGap1, 354) << job;
        EXPECT_EQ(e.PrnAxisGap2, 354) << job;
    }
    // The loop ended on job 59, so the scale is set again for a known job. At 5 mm per metre the
    // 200 mm give 23.6 dots, rounded to 24.
    e.SetJobScale(2);
    EXPECT_EQ(e.PrnColScale, static_cast<int>(std::lround(200 * PrnDrawScale)));
}

TEST_F(WallReportEngine, WallBarTally) {
    // Each case pairs a wall bar index with the bar sizes it marks as used. Odd indexes up to 5
    // mix two neighbouring sizes, so 3 marks 1 and 2; even ones up to 6 mark half their value.
    // Index 8 breaks the pattern with size 5, and -1 marks nothing.
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {0, {0}}, {1, {0, 1}}, {2, {1}}, {3, {1, 2}}, {4, {2}}, {5, {2, 3}}, {6, {3}}, {8, {5}}, {-1, {}}};
    for (const auto& [index, sizes] : cases) {
        std::array<int32_t, 15> used{};
        TallyWallBar(index, used);
        std::array<int32_t, 15> want{};
        for (int s : sizes) want[s] = 1;
        EXPECT_EQ(used, want) << index;
    }
}

TEST_F(WallReportEngine, LineSpacesFontsAndGreys) {
    kv::TRecordingCanvas c(4961, 7016, 600);
    int Tw = 0, Th = 0, L = 0;
    // The divisions are whole-number ones, so the line spaces are 93, 112 and 150 dots for a text
    // height of 75.
    const int spaces[3] = {75 + 75 / 4, 75 + 75 / 2, 150};
    for (int s = 0; s < 3; ++s) {
        nLineSpace = s;
        e.SetTextCell(c, Tw, Th, L);
        EXPECT_EQ(Th, 75); // 9 points at 600 dpi
        EXPECT_EQ(L, spaces[s]) << s;
    }
    e.SetPrnFont(c, 1, Tw, Th);
    EXPECT_EQ(Th, 58); // 7 points
    e.SetPrnFont(c, 2, Tw, Th);
    EXPECT_EQ(Th, 67);
    // A negative argument is the point size itself: 12 * 600 / 72 = 100 dots high, with a cell
    // half as wide. Positive ones choose a preset font.
    e.SetPrnFont(c, -12, Tw, Th);
    EXPECT_EQ(Th, 100);
    EXPECT_EQ(Tw, 50);
    const int greys[3] = {245, 211, 128};
    for (int g = 0; g < 3; ++g) {
        nGrayColor = g;
        // GrayColor is set during the run preparation, so a changed nGrayColor takes effect only
        // with the next GetPrnJob.
        e.GetPrnJob(1);
        EXPECT_EQ(e.GrayColor, kv::RGBColor(greys[g], greys[g], greys[g])) << g;
    }
}

TEST_F(WallReportEngine, StatisticsOfTheBox) {
    LoadFloor(1, 1);
    NodeInfo[1][1][kNodeMoved] = 1;
    NodeInfo[1][1][kNodeMoveY] = 800;
    NodeInfo[2][0][kNodeLoadV] = 50;
    // The moved point and the node load exist only in the loaded floor's arrays until they are
    // written back here; the statistics cover all floors.
    WriteFloorFile(1);
    KaiKind[0][kKaiKindFloor] = 0; // a basement below the first general floor
    e.GetPrnJob(1);
    EXPECT_EQ(AxisCumPos[0][2], 12000);
    EXPECT_EQ(AxisCumPos[1][1], 5000);
    EXPECT_EQ(e.PrnViewFrame2[51 + 2], 6000);
    EXPECT_EQ(e.PrnKaiWrk[0][3], 4); // walled beams below the top
    EXPECT_EQ(e.PrnKaiWrk[2][3], 0);
    EXPECT_EQ(e.PrnKaiWrk[1][7], 1);
    EXPECT_EQ(e.PrnKaiWrk[1][8], 1);
    EXPECT_EQ(e.PrnKaiWrk[0][18], 12000);
    EXPECT_EQ(e.PrnKaiWrk[1][19], 5800); // the moved point reaches 800 mm beyond
    // The plan size follows the 5800 that includes the moved point, 5000 + 800, and not the 12000
    // of the other direction.
    EXPECT_EQ(e.PrnPlanSize, 5800);
    EXPECT_EQ(e.PrnFirstKai, 1);
    EXPECT_EQ(nCurKai, 0);
}

TEST(WallReportText, HeadPartAndJoinAddressPhone) {
    // HeadPart keeps what stands before the backslash: nothing when the text starts with one, the
    // whole text when there is none.
    EXPECT_EQ(HeadPart(QStringLiteral("ab\\cd")), QStringLiteral("ab"));
    EXPECT_EQ(HeadPart(QStringLiteral("\\cd")), QString());
    EXPECT_EQ(HeadPart(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(TReportEngine::JoinAddressPhone({}, {}), QString());
    EXPECT_EQ(TReportEngine::JoinAddressPhone(QStringLiteral("東京"), {}), QStringLiteral("東京"));
    EXPECT_EQ(TReportEngine::JoinAddressPhone({}, QStringLiteral("03")), QStringLiteral("03"));
    // The spaces and the TEL mark appear only when both parts are present; a single part is
    // returned bare.
    EXPECT_EQ(TReportEngine::JoinAddressPhone(QStringLiteral("東京"), QStringLiteral("03")),
              QStringLiteral("東京  TEL 03"));
}

} // namespace
