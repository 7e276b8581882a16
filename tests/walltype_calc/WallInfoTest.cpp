// The wall information of a run on the box building and its variants: the
// bearing judgement of the wall runs, the segments of the storey lines, the
// wall and wall-beam records and their messages.
#include "walltype/calc/TheCalc.h"

#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/Frames.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <vector>

using namespace kvw2;

namespace {

class TNullSink : public kv::TCalcSink {
public:
    void ShowMessage(const QString& Info, int) override { lines.append(Info); }
    void ProcessEvents() override {}
    QStringList lines;
};

struct Seg {
    int len, kind;
};

class WallInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE7"));
        FrameNo.fill(0);
        GlobalOpt.fill(0);
        SnowOpt.fill(0);
        BetaOpt.fill(0);
    }

    // Builds the frames of the building in the floor files and runs the
    // wall information; its result.
    bool Walls() {
        nMsg = 0;
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
        TNullSink sink;
        TCalcStages stages;
        TTheCalc calc(sink, stages);
        return calc.MakeWallInfo();
    }

    // The segments of frame f at level k (length, kind).
    static std::vector<Seg> Segs(int f, int k) {
        std::vector<Seg> out;
        const auto& s = FrameSeg[f][k];
        for (int j = 0; j < (s.empty() ? 0 : s[0]); ++j) out.push_back({s[6 * j + 1], s[6 * j + 2]});
        return out;
    }
    static int Item(int f, int k, int j, int item) { return GetFrameSeg(f, k, j, item); }

    static int Count(int code) {
        int n = 0;
        for (int i = 1; i <= nMsg; ++i) n += MsgList[i][0] == code;
        return n;
    }
};

TEST_F(WallInfoTest, BoxBuildingDoorMakesTwoWallsALintelAndAFoundationBeam) {
    kvw2test::BoxBuilding();
    ASSERT_TRUE(Walls());
    // Storey 0 on Y1 (frame 0, level 1): wall, door, wall.
    const auto y1 = Segs(0, 1);
    ASSERT_EQ(y1.size(), 3u);
    EXPECT_EQ(y1[0].len, 2100);
    EXPECT_EQ(y1[0].kind, 1);
    EXPECT_EQ(y1[1].len, 1800);
    EXPECT_EQ(y1[1].kind, 0);
    EXPECT_EQ(y1[2].len, 2100);
    EXPECT_EQ(y1[2].kind, 1);
    // Storey walls: 2 + 1 + 1 + 1 below, 4 above; the foundation line adds 5.
    EXPECT_EQ(nWallColMain, 9);
    EXPECT_EQ(nWallCol, 14);
    EXPECT_EQ(nWallBeam, 2);

    const int lintel = Item(0, 1, 2, 6);
    const int footing = Item(0, 1, 2, 5);
    ASSERT_GT(lintel, 0);
    ASSERT_GT(footing, 0);
    EXPECT_NE(lintel, footing);
    EXPECT_EQ(Item(0, 0, 2, 6), footing); // the foundation line takes it as its beam
    EXPECT_EQ(WallBeamItem(lintel, 0), 180);
    EXPECT_EQ(WallBeamItem(lintel, 1), 600);
    EXPECT_EQ(WallBeamItem(lintel, 2), 1800);
    EXPECT_EQ(WallBeamItem(lintel, 7), Item(0, 1, 1, 4));
    EXPECT_EQ(WallBeamItem(lintel, 8), Item(0, 1, 3, 4));
    EXPECT_EQ(WallBeamItem(lintel, 15), 1800 + 2100 / 2 + 2100 / 2);
    EXPECT_EQ(WallBeamItem(lintel, 25), 1);
    EXPECT_EQ(WallBeamItem(footing, 25), 0);

    // The storey-1 wall on Y1 stands with its midpoint (3000) over the door.
    const int upper = Item(0, 2, 1, 4);
    ASSERT_GT(upper, 0);
    EXPECT_EQ(WallColItem(upper, 4), 0);
    EXPECT_EQ(WallColItem(upper, 14), lintel);
    EXPECT_EQ(WallBeamItem(lintel, 23), upper);
    EXPECT_EQ(WallBeamItem(lintel, 24), 3000 - 2100);
    EXPECT_EQ(Count(133), 1);
    // A wall of storey 1 stands on the storey-0 wall below it (X1 line,
    // frame 2): thickness, length, height, the wall below.
    const int x1Upper = Item(2, 2, 1, 4), x1Lower = Item(2, 1, 1, 4);
    EXPECT_EQ(WallColItem(x1Upper, 0), 180);
    EXPECT_EQ(WallColItem(x1Upper, 1), 4000);
    EXPECT_EQ(WallColItem(x1Upper, 2), 2800);
    EXPECT_EQ(WallColItem(x1Upper, 4), x1Lower);
}

TEST_F(WallInfoTest, WithoutAWallBelowTheUpperWallIsNotBearing) {
    kvw2test::BoxBuilding();
    GlobalOpt[kOptWallBelow] = 1;
    ASSERT_TRUE(Walls());
    EXPECT_EQ(Count(114), 1);
    EXPECT_EQ(Count(133), 0);
    const auto y1Upper = Segs(0, 2);
    ASSERT_EQ(y1Upper.size(), 1u);
    EXPECT_EQ(y1Upper[0].kind, 0);
    EXPECT_EQ(nWallColMain, 8);
}

struct JudgeCase {
    const char* what;
    int a1, b1, d1;
    int judge;      // BeamInfo item 32
    int firstLen;   // expected first segment of storey 0 on Y1
    int firstKind;  // its kind
    int message;    // a message that must be there (0 none)
};

class WallJudgeTest : public WallInfoTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(WallJudgeTest, BearingJudgementOfTheFirstRun) {
    const JudgeCase c = GetParam();
    kvw2test::BoxBuilding([&](int floor, int line, BeamRow& row) {
        if (floor != 0 || line != 0) return;
        kvw2test::SetWall(row, 1, 180, c.a1, c.b1, 0, c.d1);
        row[32] = static_cast<int16_t>(c.judge);
    });
    Walls();
    const auto y1 = Segs(0, 1);
    ASSERT_FALSE(y1.empty()) << c.what;
    EXPECT_EQ(y1[0].len, c.firstLen) << c.what;
    EXPECT_EQ(y1[0].kind, c.firstKind) << c.what;
    if (c.message) {
        EXPECT_EQ(Count(c.message), 1) << c.what;
    }
    if (c.message != 205) {
        EXPECT_EQ(Count(205), 0) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WallJudgeTest,
    ::testing::Values(
        // 449 mm is short of 450 whatever the opening.
        JudgeCase{"449 mm", 449, 1000, 1000, 0, 449 + 1000, 0, 0},
        // 450 / 1400 = 0.32 > 0.3: bearing.
        JudgeCase{"450 mm by 1400", 450, 1000, 1400, 0, 450, 1, 0},
        // 450 / 1500 = 0.3 is not above 0.3.
        JudgeCase{"450 mm by 1500", 450, 1000, 1500, 0, 450 + 1000, 0, 0},
        // Judged bearing: 300 mm counts.
        JudgeCase{"300 mm judged bearing", 300, 1000, 2000, 2, 300, 1, 205},
        // Judged non-bearing: the whole line has no wall.
        JudgeCase{"judged non-bearing", 2100, 1800, 2000, 1, 6000, 0, 204},
        // The opening reaches past the beam's end.
        JudgeCase{"opening past the beam", 5000, 1800, 2000, 0, 5000, 1, 139},
        // An opening of no height leaves its neighbours no bearing wall.
        JudgeCase{"opening of no height", 2100, 1800, 0, 0, 6000, 0, 0}));

// An opening whose top lies above its storey (2800 mm in the box), as a
// document saved before the wall dialog refused it may hold: a fatal check
// message, once for the beam, and the run stops.  An opening up to the
// storey height exactly is no such opening.
TEST_F(WallInfoTest, AnOpeningTallerThanItsStoreyIsFatal) {
    const struct {
        int sill, height;
        bool fatal;
    } cases[] = {{0, 3500, true}, {900, 2000, true}, {800, 2000, false}, {0, 2000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sill + c.height);
        kvw2test::BoxBuilding([&](int floor, int line, BeamRow& row) {
            if (floor == 0 && line == 0) kvw2test::SetWall(row, 1, 180, 1000, 900, c.sill, c.height);
        });
        EXPECT_EQ(Walls(), !c.fatal);
        EXPECT_EQ(Count(142), c.fatal ? 1 : 0);
    }
}

TEST_F(WallInfoTest, NoWallAtAllIsFatal) {
    kvw2test::BoxBuilding([](int, int, BeamRow& row) { kvw2test::SetWall(row, -1, 0); });
    EXPECT_FALSE(Walls());
    EXPECT_EQ(Count(112), 1);
}

TEST_F(WallInfoTest, TwoUpperWallsOnOneLintelAreFatal) {
    // Storey 1 on Y1: two walls with an opening between them, both over the
    // door of storey 0.
    kvw2test::BoxBuilding([](int floor, int line, BeamRow& row) {
        if (floor == 0 && line == 0) kvw2test::SetWall(row, 1, 180, 1000, 4000, 0, 2000);
        if (floor == 1 && line == 0) kvw2test::SetWall(row, 1, 180, 2500, 1000, 0, 2000);
    });
    EXPECT_FALSE(Walls());
    EXPECT_EQ(Count(134), 1);
}

TEST_F(WallInfoTest, AWallWithoutABeamAboveIsFatal) {
    kvw2test::BoxBuilding([](int floor, int line, BeamRow& row) {
        // No beam above the storey-1 wall on Y2: that floor's beam goes.
        if (floor == 2 && line == 1) row[kBeamSpans] = 0;
    });
    EXPECT_FALSE(Walls());
    EXPECT_GE(Count(111), 1);
}

TEST_F(WallInfoTest, AWallBeamWithOneFreeEndBecomesACantilever) {
    // A floor-1 beam on Y1 from X2 on to X3, where no frame has a member:
    // the wall beam under it is held by the Y1 wall at X2 only.
    kvw2test::BoxBuilding(nullptr, {6000, 2000}, [](int floor, kvw2test::TWallBuilding& b, int mark) {
        if (floor == 1) b.Beam(1, 0, 0, 1, mark);
    });
    ASSERT_TRUE(Walls());
    const auto y1 = Segs(0, 1);
    ASSERT_EQ(y1.size(), 4u);
    EXPECT_EQ(y1[3].len, 2000);
    EXPECT_EQ(y1[3].kind, 0);
    const int beam = Item(0, 1, 4, 6);
    ASSERT_GT(beam, 0);
    EXPECT_EQ(WallBeamItem(beam, 4), 1);
    EXPECT_EQ(WallBeamItem(beam, 7), Item(0, 1, 3, 4));
    EXPECT_EQ(Count(131), 1);
    EXPECT_EQ(Count(115), 0);
}

TEST_F(WallInfoTest, AWallBeamFreeAtBothEndsIsFatal) {
    // A floor-1 beam on Y1 from X3 to X4, away from every wall.
    kvw2test::BoxBuilding(nullptr, {6000, 2000, 2000}, [](int floor, kvw2test::TWallBuilding& b, int mark) {
        if (floor == 1) b.Beam(2, 0, 0, 1, mark);
    });
    EXPECT_FALSE(Walls());
    EXPECT_EQ(Count(115), 1);
    EXPECT_EQ(Count(131), 0);
}

TEST_F(WallInfoTest, WallBeamsMeetingAtACornerRestOnEachOther) {
    // Doors at X1 in the storey-0 walls of Y1 (1800 mm) and of X1 (1000 mm):
    // the two lintels meet at the corner, where neither has a wall.
    kvw2test::BoxBuilding([](int floor, int line, BeamRow& row) {
        if (floor == 0 && line == 0) kvw2test::SetWall(row, 1, 180, 0, 1800, 0, 2000);
        if (floor == 0 && line == 2) kvw2test::SetWall(row, 1, 180, 0, 1000, 0, 2000);
    });
    ASSERT_TRUE(Walls());
    const auto y1 = Segs(0, 1), x1 = Segs(2, 1);
    ASSERT_EQ(y1.size(), 2u);
    ASSERT_EQ(x1.size(), 2u);
    EXPECT_EQ(y1[0].len, 1800);
    EXPECT_EQ(x1[0].len, 1000);
    const int y1Lintel = Item(0, 1, 1, 6), x1Lintel = Item(2, 1, 1, 6);
    ASSERT_GT(y1Lintel, 0);
    ASSERT_GT(x1Lintel, 0);
    // Each rests at its left end on the other, 0 mm from that one's start,
    // and both are marked as resting on each other.
    EXPECT_EQ(WallBeamItem(y1Lintel, 11), x1Lintel);
    EXPECT_EQ(WallBeamItem(y1Lintel, 13), 0);
    EXPECT_EQ(WallBeamItem(x1Lintel, 11), y1Lintel);
    EXPECT_EQ(WallBeamItem(y1Lintel, 21), 1);
    EXPECT_EQ(WallBeamItem(x1Lintel, 21), 1);
    EXPECT_EQ(WallBeamItem(y1Lintel, 4), 0);
    EXPECT_GT(Count(116), 0);
    EXPECT_GT(Count(132), 0);
    EXPECT_EQ(Count(115), 0);
    EXPECT_EQ(Count(131), 0);
}

TEST_F(WallInfoTest, AWallOnALintelThatRestsOnACrossingLintel) {
    // As above, and on storey 1 of Y1 a 1400 mm wall strip from 200 mm:
    // its midpoint (900) stands on the Y1 lintel.
    kvw2test::BoxBuilding([](int floor, int line, BeamRow& row) {
        if (floor == 0 && line == 0) kvw2test::SetWall(row, 1, 180, 0, 1800, 0, 2000);
        if (floor == 0 && line == 2) kvw2test::SetWall(row, 1, 180, 0, 1000, 0, 2000);
        if (floor == 1 && line == 0) kvw2test::SetWall(row, 3, 180, 200, 1400);
    });
    ASSERT_TRUE(Walls());
    const int y1Lintel = Item(0, 1, 1, 6), strip = Item(0, 2, 2, 4);
    ASSERT_GT(y1Lintel, 0);
    ASSERT_GT(strip, 0);
    EXPECT_EQ(WallColItem(strip, 1), 1400);
    EXPECT_EQ(WallColItem(strip, 14), y1Lintel);
    EXPECT_EQ(WallBeamItem(y1Lintel, 23), strip);
    EXPECT_EQ(WallBeamItem(y1Lintel, 24), 900);
    EXPECT_GT(Count(133), 0);
    EXPECT_GT(Count(135), 0);
}

TEST_F(WallInfoTest, AScratchFileThatCannotBeWrittenEndsTheRun) {
    kvw2test::BoxBuilding();
    nMsg = 0;
    NumberMembers();
    MakeFrames();
    MakeBeamWorkFile();
    ASSERT_TRUE(QDir().mkpath(WorkFileName(99)));
    bRsltPre = true;
    nModPre = 0;
    nCalcOpt = 0;
    bMakeEcho = false;
    TNullSink sink;
    TCalcStages stages;
    TTheCalc calc(sink, stages);
    calc.CalcControl();
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_TRUE(sink.lines.contains(QStringLiteral("[致命的エラー] 作業ファイルの読み書きに失敗しました。 ( KVE7.W99 )")))
        << sink.lines.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(WorkFileName(99)));
}

} // namespace
