// The stage driver: restart stages, calculation levels, the all-basement
// lowering, the end lines and their images, and the merge note.
#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "support/Fixture.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <gtest/gtest.h>

using namespace kv6;
using kvtest::MessageCodes;
using kvtest::SetMessages;

namespace {

// The tests run a calc object against the two recording members below and then read what it left
// in them. Loops call SetUp again to begin a case from a fresh model, but SetUp leaves sink and
// stages alone, so a case that counts lines or calls has to replace those itself.
class RunControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        // No route checks of the section design in these cases.
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = kRouteNone;
        nOptA = -1;
        // The expected call lists end with MakeEcho, which depends on the echo being asked for.
        bMakeEcho = true;
    }
    // A one-bay, one-storey steel building whose load calculation raises no
    // message while snow is considered.
    void SmallBuilding(bool quiet) {
        kvtest::BuildRegularBuilding({6000}, {5000}, {0, 3500});
        KaiKind[0][kKaiKindFraming] = 0; // steel: no slab-thickness message
        SnowOpt[kSnowKind] = quiet ? 1 : 0;
    }
    // The calc objects are local to the tests and report into these two, so the results stay
    // readable after the run. Assigning a new object empties them between cases.
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
};

struct ControlCase {
    const char* name;
    // First stage to run: 1 the stress analysis, 2 the section calculation, 3 the ultimate
    // capacity.
    int calcStat;
    int calcOpt;
    std::vector<int> messages; // list before the run (restarts)
    int allBasement;
    // What the stress stage reports back; false must end the run after it.
    bool strResult;
    // Only the four stage names the test filters for, in the order they ran.
    std::vector<std::string> calls;
    std::vector<int> codesAfter;
    // Flags expected after the run. A stage skipped by the restart stays false even though its old
    // messages are kept.
    bool doneStr, doneMat, doneEx;
    // Differs from calcOpt only in the all-basement case, where 4 becomes 3.
    int calcOptAfter;
};

// A restart cuts the message list at the first entry that belongs to the restarted stage or a
// later one, and whatever follows goes too, even smaller codes. Restart 2 on 201, 305, 501, 402
// stops at 501, so 402 is lost with it and 201, 305 remain.
TEST_F(RunControlTest, RestartStagesAndLevelsRunTheirStages) {
    const std::vector<ControlCase> cases = {
        // The cut happens at 305 although 210 follows.
        {"restart 1 keeps the load messages",
         1,
         4,
         {201, 305, 210, 402},
         0,
         true,
         {"CalcStrControl", "NewCalcMat", "CalcEx", "MakeEcho"},
         {201},
         true,
         true,
         true,
         4},
        {"restart 2 keeps codes up to 500",
         2,
         4,
         {201, 305, 501, 402},
         0,
         true,
         {"NewCalcMat", "CalcEx", "MakeEcho"},
         {201, 305},
         false,
         true,
         true,
         4},
        {"restart 3 runs only the ultimate capacity",
         3,
         4,
         {201, 505, 1001, 402},
         0,
         true,
         {"CalcEx", "MakeEcho"},
         {201, 505},
         false,
         false,
         true,
         4},
        // The previous run's merge note is dropped with the cut; merging is
        // off now, so no new note is added.
        {"restart 3 drops the old merge note",
         3,
         4,
         {201, 505, 998, 1001},
         0,
         true,
         {"CalcEx", "MakeEcho"},
         {201, 505},
         false,
         false,
         true,
         4},
        {"level 1 stops after the stress analysis",
         1,
         1,
         {},
         0,
         true,
         {"CalcStrControl", "MakeEcho"},
         {},
         true,
         false,
         false,
         1},
        {"level 3 has no ultimate capacity",
         1,
         3,
         {},
         0,
         true,
         {"CalcStrControl", "NewCalcMat", "MakeEcho"},
         {},
         true,
         true,
         false,
         3},
        {"a failed stress analysis ends the run",
         1,
         4,
         {},
         0,
         false,
         {"CalcStrControl", "MakeEcho"},
         {},
         false,
         false,
         false,
         4},
        // An all-basement building: level 4 becomes 3, restart 3 becomes 2.
        {"all basement lowers level and restart",
         3,
         4,
         {201, 505},
         1,
         true,
         {"NewCalcMat", "MakeEcho"},
         {201},
         false,
         true,
         false,
         3},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stages = kvtest::TStagesDouble{};
        stages.StrResult = c.strResult;
        SetMessages(c.messages);
        nCalcOpt = static_cast<int16_t>(c.calcOpt);
        bAllBasement = static_cast<int16_t>(c.allBasement);
        kvtest::TRecordingCalc calc(sink, stages);
        calc.CalcStat = c.calcStat;
        calc.CalcControl();
        std::vector<std::string> calls;
        // Other recorded calls are passed over, so a case fixes only the order of these four.
        for (const std::string& s : stages.Calls)
            if (s == "CalcStrControl" || s == "NewCalcMat" || s == "CalcEx" || s == "MakeEcho")
                calls.push_back(s);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(MessageCodes(), c.codesAfter);
        EXPECT_EQ(calc.bDoneStr, c.doneStr);
        EXPECT_EQ(calc.bDoneMat, c.doneMat);
        EXPECT_EQ(calc.bDoneEx, c.doneEx);
        // Also holds where strResult is false: a failed stress analysis ends the run without being
        // fatal, which is why its echo is still made. A failed ultimate stage is fatal instead.
        EXPECT_FALSE(calc.bFatalErr);
        // The run itself rewrites this global when it lowers the level, so it must be set again
        // for the next case.
        EXPECT_EQ(nCalcOpt, c.calcOptAfter);
    }
}

TEST_F(RunControlTest, ASecondCallDoesNothing) {
    nCalcOpt = 4;
    kvtest::TRecordingCalc calc(sink, stages);
    calc.CalcStat = 1;
    calc.CalcControl();
    const size_t lines = sink.Lines.size();
    const size_t calls = stages.Calls.size();
    // It has to be the same object: a new one starts a run of its own, as the geometry test below
    // relies on.
    calc.CalcControl();
    EXPECT_EQ(sink.Lines.size(), lines);
    EXPECT_EQ(stages.Calls.size(), calls);
}

TEST_F(RunControlTest, StartAndEndLinesAreStampedAndEveryLineTurnsTheLoop) {
    nCalcOpt = 4;
    kvtest::TRecordingCalc calc(sink, stages);
    calc.CalcStat = 1;
    calc.CalcControl();
    ASSERT_GE(sink.Lines.size(), 2u);
    // The expected text is built from the stamps the run stored in the globals, so the comparison
    // does not depend on the clock.
    const QString start = QStringLiteral("[ ") + StampToStr(nCalcStartDate, nCalcStartTime) +
                          QStringLiteral(" ] ") + kCalcStarted;
    EXPECT_EQ(sink.Lines.front().Text, start);
    EXPECT_EQ(sink.Lines.front().Image, kImageStart);
    EXPECT_EQ(sink.Lines.back().Text, QStringLiteral("[ ") + StampToStr(nCalcEndDate, nCalcEndTime) +
                                          QStringLiteral(" ] ") + kCalcEndNoMessage);
    EXPECT_EQ(sink.Lines.back().Image, kImageEnd);
    EXPECT_GT(nCalcStartDate, 20000000);
    // Date and time are joined into one number so that a run passing midnight still compares in
    // order. The LL is needed because 20000000 x 1000000 is far beyond 32 bits.
    EXPECT_GE(nCalcEndDate * 1000000LL + nCalcEndTime, nCalcStartDate * 1000000LL + nCalcStartTime);
    EXPECT_EQ(sink.Turns, static_cast<int>(sink.Lines.size()));
}

TEST_F(RunControlTest, LevelZeroAndLevelTwoWithMessagesStopBeforeTheStress) {
    struct Case {
        int level;
        bool quiet;
        bool stops;
    };
    for (const Case& c :
         {Case{0, true, true}, Case{0, false, true}, Case{2, false, true}, Case{2, true, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.quiet ? " quiet" : " with messages"));
        SetUp();
        SmallBuilding(c.quiet);
        stages = kvtest::TStagesDouble{};
        sink = kvtest::TRecordingSink{};
        nCalcOpt = static_cast<int16_t>(c.level);
        kvtest::TRecordingCalc calc(sink, stages);
        // CalcStat is left alone here, so the load calculation comes first and its messages decide
        // whether level 2 goes on.
        calc.ReStart = 1;
        calc.CalcControl();
        // A fatal error would also keep CalcStrControl from being called and could pass for the
        // expected stop.
        ASSERT_FALSE(calc.bFatalErr);
        const bool ranStress =
            std::find(stages.Calls.begin(), stages.Calls.end(), "CalcStrControl") != stages.Calls.end();
        EXPECT_EQ(ranStress, !c.stops);
        if (c.stops) {
            EXPECT_EQ(sink.Lines.back().Text, kCalcNoStress);
            EXPECT_EQ(sink.Lines.back().Image, kImageStart);
        } else {
            // Level 2 without messages runs the stress analysis and then ends before the sections.
            EXPECT_EQ(sink.Lines.back().Text, kCalcNoSection);
        }
    }
}

TEST_F(RunControlTest, EndMessageListsEveryEntryWithTheImageOfItsClass) {
    // 204 fatal, 234 note ("[注意]"), 201 warning.
    SetMessages({204, 234, 201});
    // Makes ShowEndMessage add note 998, so six lines are expected: the echo line, the end line,
    // three messages and the note.
    bMergeMsg = true;
    kvtest::TRecordingCalc calc(sink, stages);
    calc.ShowEndMessage();
    ASSERT_EQ(sink.Lines.size(), 6u);
    EXPECT_EQ(sink.Lines[0].Text, kCalcMakingEcho);
    EXPECT_EQ(sink.Lines[0].Image, kImageNone);
    EXPECT_TRUE(sink.Lines[1].Text.endsWith(kCalcEndMessages));
    EXPECT_EQ(sink.Lines[1].Image, kImageEnd);
    EXPECT_EQ(sink.Lines[2].Image, kImageFatal);
    EXPECT_TRUE(sink.Lines[2].Text.contains(QStringLiteral("階種別の指定に矛盾があります。")));
    EXPECT_EQ(sink.Lines[3].Image, kImageCaution);
    EXPECT_EQ(sink.Lines[4].Image, kImageWarning);
    // The merge note closes the list and is listed like the others.
    EXPECT_EQ(MessageCodes(), (std::vector<int>{204, 234, 201, 998}));
    EXPECT_TRUE(sink.Lines[5].Text.contains(QStringLiteral("まとめて出力する")));
    EXPECT_EQ(sink.Lines[5].Image, kImageCaution);
}

TEST_F(RunControlTest, AStoppedRunNeverReadsAsFinished) {
    kvtest::TRecordingCalc calc(sink, stages);
    calc.bFatalErr = true;
    nMsg = 0;
    calc.ShowEndMessage();
    ASSERT_EQ(sink.Lines.size(), 1u);
    EXPECT_EQ(sink.Lines[0].Text, kCalcInterrupted);
    EXPECT_EQ(sink.Lines[0].Image, kImageNone);
    EXPECT_TRUE(stages.Calls.empty()); // no echo after a fatal error
}

TEST_F(RunControlTest, MergeNoteNeverGoesPastTheLastEntry) {
    struct Case {
        int before; // messages appended before the end
        int nMsgAfter;
        int at998; // entry of the merge note
        int lastCode;
    };
    // Entries count from 1 and the list ends at 100. With 5 or 99 messages the note takes the next
    // free entry, 6 or 100. With 150 the list is full and closes with 999, so the note goes to
    // entry 99, just before it.
    for (const Case& c : {Case{5, 6, 6, 998}, Case{99, 100, 100, 998}, Case{150, 100, 99, 999}}) {
        SCOPED_TRACE(c.before);
        SetUp();
        nMsg = 0;
        bMergeMsg = false; // distinct entries of one code
        for (int i = 0; i < c.before; ++i) AddCheckMessage(201, -1, -1, i % 50, -1);
        // Switched on only after filling, since merging would fold the repeated code 201 and the
        // list would never fill up.
        bMergeMsg = true;
        kvtest::TRecordingCalc calc(sink, stages);
        calc.ShowEndMessage();
        EXPECT_EQ(nMsg, c.nMsgAfter);
        EXPECT_EQ(MsgList[c.at998].Code, 998);
        EXPECT_EQ(MsgList[nMsg].Code, c.lastCode);
    }
}

TEST_F(RunControlTest, UltimateStageResetsItsSummariesAndAFailureIsFatal) {
    // The 7 marks untouched items, so the checks below show where the reset begins as well as what
    // it writes.
    CalcCond.fill(7);
    CalcCond2.fill(7);
    stages.ExResult = false;
    kvtest::TRecordingCalc calc(sink, stages);
    EXPECT_FALSE(calc.CalcExControl());
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_EQ(calc.Hooks, std::vector<std::string>{"WriteExWrk"});
    EXPECT_EQ(CalcCond[kSumDRank - 1], 7); // below the items the ultimate stage resets
    for (std::size_t i = kSumDRank; i < CalcCond.size(); ++i) EXPECT_EQ(CalcCond[i], 0);
    EXPECT_EQ(CalcCond2[43], 7);
    // Items 44 and 50 hold a float in the bits of an integer; comparing with the integer 99 would
    // fail.
    EXPECT_EQ(std::bit_cast<float>(CalcCond2[44]), 99.0f);
    EXPECT_EQ(CalcCond2[45], 0);
    EXPECT_EQ(std::bit_cast<float>(CalcCond2[50]), 99.0f);
    EXPECT_EQ(CalcCond2[51], 0);
    EXPECT_EQ(sink.Lines.back().Text, QStringLiteral("保有水平耐力の計算を行っています。"));
}

} // namespace

// A span or storey height that is no number, negative or beyond 100 m stops
// the run before its first stage, with the place and the value in its last
// line; 100 m itself is taken.
TEST(RunControlGeometry, AnUnusableSpanOrHeightStopsTheRunBeforeTheStages) {
    struct Case {
        // Row 0 holds the X spans, 1 the Y spans, 2 the storey heights. The index counts from 1,
        // so row 0, index 2 is X2-X3, while row 2, index 2 is the height named Z3.
        int row, index;
        float value;
        const char* place;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{0, 2, 1.0e30f, "X方向のスパン X2-X3 : 1e+30 mm"}, Case{1, 1, nan, "Y方向のスパン Y1-Y2 : nan mm"},
                          Case{2, 2, inf, "Z3の階高 : inf mm"}, Case{2, 1, -100.0f, "Z2の階高 : -100 mm"},
                          Case{0, 1, 100001.0f, "X方向のスパン X1-X2 : 100001 mm"}}) {
        SCOPED_TRACE(c.place);
        // Rebuilt for each case, otherwise the bad value of the previous one would remain and
        // could be reported first.
        kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
        SpanLen[static_cast<size_t>(c.row)][static_cast<size_t>(c.index)] = c.value;
        nCalcOpt = 4;
        kvtest::TRecordingSink sink;
        kvtest::TStagesDouble stages;
        // The check must come before the choice of the first stage, so both starts have to stop
        // alike.
        for (const int stat : {0, 1}) {
            sink = kvtest::TRecordingSink{};
            stages = kvtest::TStagesDouble{};
            kvtest::TRecordingCalc calc(sink, stages);
            calc.ReStart = 1;
            calc.CalcStat = stat;
            calc.CalcControl();
            EXPECT_TRUE(calc.bFatalErr);
            // The streamed part is evaluated only when the expectation fails, so front() is not
            // reached on an empty list.
            EXPECT_TRUE(stages.Calls.empty()) << stages.Calls.front();
            // The start line, the interruption, then the reason.
            ASSERT_EQ(sink.Lines.size(), 3u);
            EXPECT_EQ(sink.Lines[1].Text, kCalcInterrupted);
            EXPECT_EQ(sink.Lines[2].Text, QStringLiteral("スパン長・階高に計算できない値があります（") +
                                              QString::fromUtf8(c.place) +
                                              QStringLiteral("）。100 m 以下の長さを入力してください。"));
            EXPECT_EQ(sink.Lines[2].Image, kImageFatal);
        }
    }
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    // The limit itself, once as a span and once as a height; an empty text from GeometryFault
    // means no fault was found.
    SpanLen[0][1] = SpanLen[2][2] = static_cast<float>(kv::kMaxBuildingLength);
    EXPECT_EQ(GeometryFault(), QString());
}
