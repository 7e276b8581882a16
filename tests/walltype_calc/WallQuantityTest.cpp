// The wall-quantity check, the snow case and the foundation reactions of the
// wall-type calculation: on the box building as a whole run, and on frames
// laid out in the tables for the rules of a single step.
#include "common/SnowLoad.h"
#include "platform/BinaryFile.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/SeismicForce.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/Frames.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>

using namespace kvw2;

namespace {

class TRunLines : public kv::TCalcSink {
public:
    void ShowMessage(const QString& Info, int) override { lines.append(Info); }
    void ProcessEvents() override {}
    QStringList lines;
};

int MessageCount(int code) {
    int c = 0;
    for (int i = 1; i <= nMsg && i < kMsgCount; ++i) c += MsgList[static_cast<std::size_t>(i)][0] == code;
    return c;
}

// The first message of code, or null.
const std::array<int32_t, 5>* FirstMessage(int code) {
    for (int i = 1; i <= nMsg && i < kMsgCount; ++i)
        if (MsgList[static_cast<std::size_t>(i)][0] == code) return &MsgList[static_cast<std::size_t>(i)];
    return nullptr;
}

// Writes item of storey row r of the weight table; a row outside the table
// fails the test instead of writing past it.
void SetRowItem(int row, int item, float v) {
    if (row < 0 || row >= kMaxFloor || item < 0 || 4 * item + 4 > static_cast<int>(KaiWeight[0].size())) {
        ADD_FAILURE() << "weight table row " << row << " item " << item << " out of range";
        return;
    }
    std::memcpy(KaiWeight[static_cast<std::size_t>(row)].data() + 4 * item, &v, 4);
}

class WallQuantityTest : public ::testing::Test {
protected:
    void SetUp() override {
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE216"));
        FrameNo.fill(0);
        GlobalOpt.fill(0);
        SnowOpt.fill(0);
        BetaOpt.fill(0);
        BldTotal.fill(0);
        bRsltPre = false;
        nModPre = 0;
        bMergeMsg = false;
        bMakeEcho = false;
        nCalcOpt = 0;
        nMsg = 0;
        for (auto& e : MsgList) e.fill(0);
        for (auto& r : KaiWeight) r.fill(0);
    }

    // ---- frames laid out in the tables ----------------------------------
    // Axes X1-X2 and Y1-Y2: X-direction frames 0 (Y1) and 1 (Y2), Y-direction
    // frames 2 (X1) and 3 (X2); n storeys of kind `kinds` and 2800 mm, each
    // row with 24 m2, Fc 21, sum W 500 kN and Ai 1; Z 1.0.
    void Storeys(std::initializer_list<int> kinds) {
        ASSERT_LT(kinds.size(), static_cast<std::size_t>(kMaxFloor));
        JikuKaiNum = {1, 1, static_cast<int32_t>(kinds.size())};
        int k = 0;
        for (int kind : kinds) {
            KaiKind[static_cast<std::size_t>(k)] = {static_cast<uint8_t>(kind), 0};
            SpanLen[static_cast<std::size_t>(kStoreyHeightBase + k)] = 2800;
            const int r = k + 1;
            SetRowItem(r, 1, 24.0f);
            SetRowItem(r, 12, 21.0f);
            SetRowItem(r, 2, 500.0f);
            SetRowItem(r, 4, 1.0f);
            SetRowItem(r, 5, 1.0f);
            ++k;
        }
        GlobalOpt[kOptZoneFactor] = 1000;
        for (auto& frame : FrameSeg)
            for (auto& level : frame) level.clear();
        for (auto& frame : FramePosData)
            for (auto& p : frame) p.fill(0);
        WallColData.assign(1, TWallCol{});
        WallBeamData.assign(1, TWallBeam{});
        nWallCol = nWallBeam = nWallColMain = 0;
        // Straight frames: the X frames along X at y 0 and 4000, the Y
        // frames along Y at x 0 and 6000.
        Line(0, 6000, 0, 0, 0);
        Line(1, 6000, 0, 0, 4000);
        Line(2, 4000, 0, 0, 0);
        Line(3, 4000, 0, 6000, 0);
    }
    // Frame f from plan point (x0, y0), length len (mm) inclined by angle
    // (rad) from its direction.
    static void Line(int f, float len, float angle, float x0, float y0) {
        FrameNo[static_cast<std::size_t>(f)] = 1;
        const bool yFrame = f > 1;
        const float dAlong = len * std::cos(angle), dCross = len * std::sin(angle);
        SetFramePosValue(f, 0, 0, 0);
        SetFramePosValue(f, 0, 2, x0);
        SetFramePosValue(f, 0, 3, y0);
        SetFramePosValue(f, 1, 0, len);
        SetFramePosValue(f, 1, 1, angle);
        SetFramePosValue(f, 1, 2, yFrame ? x0 + dCross : x0 + dAlong);
        SetFramePosValue(f, 1, 3, yFrame ? y0 + dAlong : y0 + dCross);
    }
    // A segment of frame f, level: length, kind (1 wall, 0 wall beam),
    // thickness, wall record, wall-beam record.
    static void Seg(int f, int level, int len, int kind, int thick, int wall, int beam) {
        auto& s = FrameSeg[static_cast<std::size_t>(f)][static_cast<std::size_t>(level)];
        if (s.empty()) s.push_back(0);
        ++s[0];
        for (int v : {len, kind, thick, wall, 0, beam}) s.push_back(v);
    }
    // A bearing wall of thickness t and effective length len along frame f
    // at level; its record number.
    static int Wall(int f, int level, int len, int t) {
        WallColData.push_back(TWallCol{});
        ++nWallCol;
        WallColItem(nWallCol, 0) = t;
        WallColItem(nWallCol, 1) = len;
        WallColItem(nWallCol, 15) = len;
        Seg(f, level, len, 1, t, nWallCol, 0);
        return nWallCol;
    }
    // A wall beam of length len along frame f at level between the walls
    // left and right (0 none); main beam record `record` in W2.
    static int Beam(int f, int level, int len, int left, int right, int record = 1) {
        WallBeamData.push_back(TWallBeam{});
        ++nWallBeam;
        WallBeamItem(nWallBeam, 2) = len;
        WallBeamItem(nWallBeam, 3) = record;
        WallBeamItem(nWallBeam, 7) = left;
        WallBeamItem(nWallBeam, 8) = right;
        WallBeamItem(nWallBeam, 25) = level;
        Seg(f, level, len, 0, 0, 0, nWallBeam);
        return nWallBeam;
    }
    // One 180 mm wall on Y1 (6000) and on X1 (4000) on every level.
    void PlainWalls() {
        for (int u = 1; u <= JikuKaiNum[2]; ++u) {
            Wall(0, u, 6000, 180);
            Wall(2, u, 4000, 180);
        }
    }
    bool Check() {
        TTheCalc calc(sink, stages);
        const bool ok = calc.CheckWRC();
        fatal = calc.bFatalErr;
        return ok;
    }
    static float Item(int row, int item) { return FloorResult(row, item); }

    // ---- the box building as a whole run -----------------------------------
    // settings() may set the building's options once it is built.
    bool RunBox(const std::function<void(int, int, BeamRow&)>& edit = nullptr,
                const std::function<void()>& settings = nullptr) {
        kvw2test::BoxBuilding(edit);
        if (settings) settings();
        TTheCalc calc(sink, stages);
        calc.CalcControl();
        snowIndex = calc.SnowIndex;
        return !calc.bFatalErr;
    }

    TRunLines sink;
    TCalcStages stages;
    bool fatal = false;
    std::array<int16_t, 9> snowIndex{};
};

// ---------------------------------------------------------------------------
// The wall quantity
// ---------------------------------------------------------------------------

// The box building by hand.  Two general storeys take row 2 of the table:
// 150/120/0.2 below, 150/120/0.15 above; 2800/22 = 127.3 stays under 150.
// Storey 0 in X: the Y1 wall with its 1800 door (2100 + 2100) and the full
// Y2 wall, sum L = 10200, sum Aw = 10200 x 180 = 1,836,000 mm2; A = 6 x 4 =
// 24.00 m2; Lw = 425.0; alpha = 10200 x 150 / 1,836,000 = 0.8333; beta =
// sqrt(18/21) = 0.9258; (1) = 425 / (120 x 0.8333 x 0.9258) = 4.591; (2) =
// 425 / 70 = 6.071.  In Y: X1 and X2, 8000; Lw 333.3, (1) 3.600, (2) 4.762.
TEST_F(WallQuantityTest, BoxBuildingByHand) {
    ASSERT_TRUE(RunBox());
    EXPECT_FLOAT_EQ(Item(1, 14), 150.0f);
    EXPECT_FLOAT_EQ(Item(1, 15), 120.0f);
    EXPECT_FLOAT_EQ(Item(1, 35), 0.2f);
    EXPECT_FLOAT_EQ(Item(2, 14), 150.0f);
    EXPECT_FLOAT_EQ(Item(2, 15), 120.0f);
    EXPECT_FLOAT_EQ(Item(2, 35), 0.15f);

    EXPECT_NEAR(Item(1, 16), 10200.0f, 0.5f);
    EXPECT_NEAR(Item(1, 27), 1836000.0f, 1.0f);
    EXPECT_NEAR(Item(1, 13), 24.00f, 0.005f);
    EXPECT_NEAR(Item(1, 18), 425.0f, 0.05f);
    EXPECT_NEAR(Item(1, 20), 0.8333f, 5e-5f);
    EXPECT_NEAR(Item(1, 22), 0.9258f, 5e-5f);
    EXPECT_NEAR(Item(1, 23), 4.591f, 5e-4f);
    EXPECT_NEAR(Item(1, 25), 6.071f, 5e-4f);
    EXPECT_NEAR(Item(1, 17), 8000.0f, 0.5f);
    EXPECT_NEAR(Item(1, 19), 333.3f, 0.05f);
    EXPECT_NEAR(Item(1, 24), 3.600f, 5e-4f);
    EXPECT_NEAR(Item(1, 26), 4.762f, 5e-4f);
    // (3) with the run's own weight above storey 0 and Ai 1 (Z 1.0).
    const float W = Item(1, 2);
    ASSERT_GT(W, 1.0f);
    EXPECT_FLOAT_EQ(Item(1, 4), 1.0f);
    EXPECT_NEAR(Item(1, 29), 0.0025f * 1836000.0f / (0.9258f * W), 1e-3f);
    EXPECT_NEAR(Item(1, 30), 0.0025f * 1440000.0f / (0.9258f * W), 1e-3f);
    // Storey 1: plain walls all round.
    EXPECT_NEAR(Item(2, 16), 12000.0f, 0.5f);
    EXPECT_NEAR(Item(2, 17), 8000.0f, 0.5f);
    // Every ratio passes; no thin wall; only the note on snow.
    for (int r = 1; r <= 2; ++r)
        for (int i : {23, 24, 25, 26, 29, 30}) EXPECT_GE(Item(r, i), 1.0f) << r << " " << i;
    EXPECT_EQ(MessageCount(124), 0);
    for (int c = 126; c <= 129; ++c) EXPECT_EQ(MessageCount(c), 0) << c;
    EXPECT_EQ(MessageCount(234), 1);
    // The walls' centres: the Y2 wall of storey 0 at (3000, 4000), its area
    // the full one.
    const int y2 = FindFrameSegId(1, 1, 3000, 1);
    ASSERT_GT(y2, 0);
    EXPECT_FLOAT_EQ(WallValue(y2, 24), 3000.0f);
    EXPECT_FLOAT_EQ(WallValue(y2, 25), 4000.0f);
    EXPECT_FLOAT_EQ(WallValue(y2, 26), 0.0f);
    EXPECT_FLOAT_EQ(WallValue(y2, 37), 6000.0f * 180.0f);
}

// Rows of the table of minima by the storeys and the assumed storey count.
TEST_F(WallQuantityTest, MinimaByTheStoreysPlace) {
    struct Case {
        std::vector<int> kinds;
        int assumed;
        std::vector<std::array<float, 3>> want; // t_min, Lwo, bar per row
    };
    const Case cases[] = {
        // One storey: cell (1, 1) and t_min max(120, 2800/25 = 112).
        {{1}, 0, {{120, 120, 0.15f}}},
        // Three storeys taken as five (w = 4): cells 1..3 of row 5.
        {{1, 1, 1}, 4, {{180, 150, 0.25f}, {180, 150, 0.25f}, {180, 120, 0.25f}}},
        // As entered: row 3.
        {{1, 1, 1}, 0, {{180, 120, 0.25f}, {180, 120, 0.2f}, {150, 120, 0.15f}}},
        // An assumed count below the entered one changes nothing.
        {{1, 1, 1}, 1, {{180, 120, 0.25f}, {180, 120, 0.2f}, {150, 120, 0.15f}}},
        // A damaged assumed count counts as "as entered".
        {{1, 1}, 7, {{150, 120, 0.2f}, {150, 120, 0.15f}}},
        {{1, 1}, -3, {{150, 120, 0.2f}, {150, 120, 0.15f}}},
        // A basement below one general storey: the basement rule, and the
        // general storey is the building's only one.
        {{0, 1}, 0, {{180, 200, 0.25f}, {120, 120, 0.15f}}},
        // A penthouse gets no minimum.
        {{1, 2}, 0, {{120, 120, 0.15f}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SetUp();
        Storeys({});
        ASSERT_LT(c.kinds.size(), static_cast<std::size_t>(kMaxFloor));
        JikuKaiNum[2] = static_cast<int32_t>(c.kinds.size());
        for (std::size_t k = 0; k < c.kinds.size(); ++k) {
            KaiKind[k] = {static_cast<uint8_t>(c.kinds[k]), 0};
            SpanLen[kStoreyHeightBase + k] = 2800;
            const int r = static_cast<int>(k) + 1;
            SetRowItem(r, 1, 24.0f);
            SetRowItem(r, 12, 21.0f);
            SetRowItem(r, 2, 500.0f);
            SetRowItem(r, 4, 1.0f);
            SetRowItem(r, 5, 1.0f);
        }
        GlobalOpt[kOptStoreys] = static_cast<int16_t>(c.assumed);
        PlainWalls();
        EXPECT_TRUE(Check());
        for (std::size_t k = 0; k < c.want.size(); ++k) {
            const int r = static_cast<int>(k) + 1;
            EXPECT_FLOAT_EQ(Item(r, 14), c.want[k][0])
                << c.kinds.size() << " w " << c.assumed << " row " << r;
            EXPECT_FLOAT_EQ(Item(r, 15), c.want[k][1])
                << c.kinds.size() << " w " << c.assumed << " row " << r;
            EXPECT_FLOAT_EQ(Item(r, 35), c.want[k][2])
                << c.kinds.size() << " w " << c.assumed << " row " << r;
        }
    }
}

TEST_F(WallQuantityTest, StoreyHeightRaisesTheThickness) {
    // One storey of 3200: 3200/25 = 128 over 120.
    Storeys({1});
    SpanLen[kStoreyHeightBase] = 3200;
    PlainWalls();
    EXPECT_TRUE(Check());
    EXPECT_FLOAT_EQ(Item(1, 14), 128.0f);
    // Two storeys of 3400: 3400/22 = 154.5 over 150 on both.
    SetUp();
    Storeys({1, 1});
    SpanLen[kStoreyHeightBase] = SpanLen[kStoreyHeightBase + 1] = 3400;
    PlainWalls();
    EXPECT_TRUE(Check());
    EXPECT_NEAR(Item(1, 14), 154.545f, 1e-3f);
    EXPECT_NEAR(Item(2, 14), 154.545f, 1e-3f);
    // A basement 3600 high: 117 and 3600/18 = 200.
    SetUp();
    Storeys({0, 1});
    SpanLen[kStoreyHeightBase] = 3600;
    PlainWalls();
    EXPECT_TRUE(Check());
    EXPECT_FLOAT_EQ(Item(1, 14), 200.0f);
    ASSERT_EQ(MessageCount(117), 1);
    EXPECT_EQ((*FirstMessage(117))[3], 0); // storey 0
    // 3500 is not above the limit.
    SetUp();
    Storeys({1});
    SpanLen[kStoreyHeightBase] = 3500;
    PlainWalls();
    EXPECT_TRUE(Check());
    EXPECT_EQ(MessageCount(117), 0);
}

TEST_F(WallQuantityTest, BetaByTheConcrete) {
    struct Case {
        float Fc, beta;
        bool weak;
    };
    for (const Case c : {Case{21, 0.92582f, false}, Case{40, 0.7071f, false}, Case{36, 0.70711f, false},
                         Case{18, 1.0f, false}, Case{17.98f, 1.00056f, true}, Case{15, 1.09545f, true}}) {
        SetUp();
        Storeys({1});
        SetRowItem(1, 12, c.Fc);
        PlainWalls();
        EXPECT_TRUE(Check());
        EXPECT_NEAR(Item(1, 22), c.beta, 2e-5f) << c.Fc;
        EXPECT_EQ(MessageCount(118), c.weak ? 1 : 0) << c.Fc;
    }
}

// Without a concrete strength there is no beta: the storey is reported as
// weak concrete and its ratios (1) and (3) are 0 and fail, never infinite.
TEST_F(WallQuantityTest, AFloorWithoutConcreteStrengthFails) {
    Storeys({1, 1});
    SetRowItem(1, 12, 0.0f);
    PlainWalls();
    EXPECT_TRUE(Check());
    EXPECT_EQ(MessageCount(118), 1);
    EXPECT_EQ(Item(1, 22), 0.0f);
    for (int i : {23, 24, 29, 30}) {
        EXPECT_TRUE(std::isfinite(Item(1, i))) << i;
        EXPECT_EQ(Item(1, i), 0.0f) << i;
    }
    EXPECT_EQ(MessageCount(126), 1);
    EXPECT_EQ(MessageCount(127), 1);
    EXPECT_EQ(MessageCount(128), 1);
    EXPECT_EQ(MessageCount(129), 1);
    // The storey above keeps its own concrete.
    EXPECT_NEAR(Item(2, 22), 0.92582f, 2e-5f);
}

// A wall on a frame line of 30 degrees counts cos2 = 0.75 of its length and
// area; item 26 holds the line's tangent, mirrored on a Y-direction frame.
TEST_F(WallQuantityTest, InclinedFrameLine) {
    const float a = static_cast<float>(std::numbers::pi / 6.0);
    for (int f : {0, 2}) {
        SetUp();
        Storeys({1});
        Line(f, 4000, a, 0, 0);
        const int w = Wall(f, 1, 4000, 180);
        Wall(f == 0 ? 2 : 0, 1, 4000, 180);
        EXPECT_TRUE(Check());
        const int d = f == 0 ? 0 : 1;
        EXPECT_NEAR(Item(1, 16 + d), 3000.0f, 0.05f) << f;
        EXPECT_NEAR(Item(1, 27 + d), 540000.0f, 0.5f) << f;
        EXPECT_NEAR(WallValue(w, 37), 540000.0f, 0.5f) << f;
        EXPECT_NEAR(WallValue(w, 26), f == 0 ? 0.57735f : -0.57735f, 1e-5f) << f;
        // The centre 2000 along the line.
        EXPECT_NEAR(WallValue(w, 24), f == 0 ? 1732.05f : 1000.0f, 0.05f) << f;
        EXPECT_NEAR(WallValue(w, 25), f == 0 ? 1000.0f : 1732.05f, 0.05f) << f;
    }
    // Below 0.01 rad a line counts as straight.
    SetUp();
    Storeys({1});
    Line(0, 4000, 0.009f, 0, 0);
    const int w = Wall(0, 1, 4000, 180);
    Wall(2, 1, 4000, 180);
    EXPECT_TRUE(Check());
    EXPECT_FLOAT_EQ(Item(1, 16), 4000.0f);
    EXPECT_EQ(WallValue(w, 26), 0.0f);
}

TEST_F(WallQuantityTest, ThinWallsAndTheBuildingsSize) {
    // Three storeys: t_min 180 on storey 0; a 150 mm wall there is thin.
    Storeys({1, 1, 1});
    Wall(0, 1, 6000, 150);
    Wall(2, 1, 4000, 180);
    for (int u = 2; u <= 3; ++u) {
        Wall(0, u, 6000, 180);
        Wall(2, u, 4000, 180);
    }
    SetELoadCoef(0, 20000.0f);
    EXPECT_TRUE(Check());
    ASSERT_EQ(MessageCount(124), 1);
    const auto& m = *FirstMessage(124);
    EXPECT_EQ(m[1], 0); // the frame on Y1 ...
    EXPECT_EQ(m[2], 0);
    EXPECT_EQ(m[3], 0); // ... storey 0, from X1
    EXPECT_EQ(m[4], 0);
    EXPECT_EQ(MessageCount(120), 0);
    // Eaves above 20 m.
    SetUp();
    Storeys({1});
    PlainWalls();
    SetELoadCoef(0, 20000.2f);
    EXPECT_TRUE(Check());
    EXPECT_EQ(MessageCount(120), 1);
}

TEST_F(WallQuantityTest, NoWallInADirectionStopsTheRun) {
    Storeys({1, 1});
    for (int u = 1; u <= 2; ++u) Wall(0, u, 6000, 180);
    EXPECT_FALSE(Check());
    EXPECT_TRUE(fatal);
    ASSERT_EQ(MessageCount(137), 1);
    EXPECT_EQ((*FirstMessage(137))[3], 0);
    EXPECT_EQ(MessageCount(136), 0);

    // The whole run ends there: no snow note, the interrupted line.
    SetUp();
    ASSERT_FALSE(RunBox([](int floor, int line, BeamRow& row) {
        if (floor == 1 && line >= 2) kvw2test::SetWall(row, -1, 0);
    }));
    EXPECT_EQ(MessageCount(137), 1);
    EXPECT_EQ((*FirstMessage(137))[3], 1);
    EXPECT_EQ(MessageCount(234), 0);
    EXPECT_TRUE(sink.lines.contains(kv::kCalcInterrupted));
}

TEST_F(WallQuantityTest, FloorAreas) {
    // Entered directly: 30 m2, with the note.
    Storeys({1});
    PlainWalls();
    GlobalOpt[kOptFloorArea] = 1;
    KaiLoad2[1][2] = 3000;
    EXPECT_TRUE(Check());
    EXPECT_FLOAT_EQ(Item(1, 13), 30.0f);
    EXPECT_EQ(MessageCount(130), 1);
    // Half the cantilever slabs count.
    SetUp();
    Storeys({1});
    PlainWalls();
    SetRowItem(1, 11, 4.0f);
    EXPECT_TRUE(Check());
    EXPECT_FLOAT_EQ(Item(1, 13), 26.0f);
    EXPECT_EQ(MessageCount(130), 0);
    // An entered area of 0 stops the check with 125 on the floor.
    SetUp();
    Storeys({1});
    PlainWalls();
    GlobalOpt[kOptFloorArea] = 1;
    KaiLoad2[1][2] = 0;
    EXPECT_FALSE(Check());
    ASSERT_EQ(MessageCount(125), 1);
    EXPECT_EQ((*FirstMessage(125))[3], 1);
    EXPECT_EQ(MessageCount(130), 0);
}

// A penthouse storey is checked for its height and concrete only: no floor
// area, no wall quantity, and no wall needed.
TEST_F(WallQuantityTest, PenthouseIsCheckedForHeightAndConcreteOnly) {
    Storeys({1, 2});
    SpanLen[kStoreyHeightBase + 1] = 3600;
    SetRowItem(2, 12, 15.0f);
    SetRowItem(2, 1, 0.0f);
    Wall(0, 1, 6000, 180);
    Wall(2, 1, 4000, 180);
    Wall(0, 2, 1000, 100);
    EXPECT_TRUE(Check());
    EXPECT_EQ(MessageCount(117), 1);
    EXPECT_EQ(MessageCount(118), 1);
    EXPECT_EQ(MessageCount(124), 0);
    EXPECT_EQ(MessageCount(125), 0);
    EXPECT_EQ(MessageCount(137), 0);
    EXPECT_EQ(Item(2, 13), 0.0f);
    EXPECT_EQ(Item(2, 23), 0.0f);
    EXPECT_FLOAT_EQ(Item(2, 16), 1000.0f); // the walls are still counted
    EXPECT_EQ(MessageCount(140) + MessageCount(141), 0); // no seismic shear on it yet

    // With 185 kN of seismic shear both ways, the Y direction has no wall
    // to carry it: an out-of-scope message for that storey and direction.
    for (auto& r : KaiWeight) r.fill(0);
    nMsg = 0;
    Storeys({1, 2});
    Wall(0, 1, 6000, 180);
    Wall(2, 1, 4000, 180);
    Wall(0, 2, 1000, 150);
    SetRowItem(2, 41, 185.0f);
    SetRowItem(2, 42, 185.0f);
    EXPECT_TRUE(Check());
    EXPECT_EQ(MessageCount(140), 0);
    ASSERT_EQ(MessageCount(141), 1);
    EXPECT_EQ((*FirstMessage(141))[3], 1); // the penthouse, storey index 1
    EXPECT_EQ(CheckMessageClass(141), 1);
}

// ---------------------------------------------------------------------------
// Snow
// ---------------------------------------------------------------------------

TEST_F(WallQuantityTest, SnowLoadOfASurface) {
    const float deg = static_cast<float>(std::numbers::pi / 180.0);
    struct Case {
        int unit, depth, shape;
        float slope, want;
    };
    for (const Case c : {Case{20, 100, 0, 0, 2000}, Case{20, 100, 1, 0, 2000},
                         Case{20, 100, 1, 30 * deg, 1681.79f}, Case{20, 100, 0, 30 * deg, 2000},
                         Case{20, 100, 1, 61 * deg, 0}, Case{20, 100, 1, -30 * deg, 1681.79f},
                         Case{-20, 100, 0, 0, 0}, Case{20, -100, 0, 0, 0}, Case{-20, -100, 0, 0, 0}}) {
        EXPECT_NEAR(kv::SnowLoad(c.unit, c.depth, c.shape, c.slope), c.want, 0.05f)
            << c.unit << " " << c.depth << " " << c.shape << " " << c.slope;
        SnowOpt = {
            1, static_cast<int16_t>(c.unit), static_cast<int16_t>(c.depth), static_cast<int16_t>(c.shape), 0,
            0};
        TTheCalc calc(sink, stages);
        float s = -1;
        calc.CalcSnowLoad(c.slope, s);
        EXPECT_NEAR(s, c.want, 0.05f);
    }
}

// Snow on floor 1 only (its own floor-load entry S2): 20 N/m2 per cm x 100
// cm = 2000 N/m2, handed to the slabs as 0.2 N/cm2; 24 m2 give 48 kN on the
// storey-0 walls, 7.2 kN of it through the lintel over the door
// (1.8 x 2 x 2, as the floor loads share the span).  The other floors are
// not traced again, and the storey-1 wall standing on the lintel hands on
// its snow (none), never its long-term force.
TEST_F(WallQuantityTest, SnowCaseOfTheFloorsThatCarrySnow) {
    kvw2test::BoxBuilding();
    SnowOpt = {1, 20, 100, 0, 0, 0};
    SlabName.append(QStringLiteral("S2;1"));
    SlabList[1] = SlabList[0];
    SlabList[1].Snow = 1;
    nSlabList = 1;
    LoadFloor(1, 1);
    SlabInfo[static_cast<std::size_t>(NodeInfo[0][0][kNodeFraming])].Slab[0] = 1;
    WriteFloorFile(1);
    LoadFloor(0, 1);
    TTheCalc calc(sink, stages);
    calc.CalcControl();
    ASSERT_FALSE(calc.bFatalErr);
    snowIndex = calc.SnowIndex;
    EXPECT_EQ(MessageCount(234), 0);
    EXPECT_GT(snowIndex[1], 0);
    EXPECT_EQ(snowIndex[0], 0);
    EXPECT_EQ(snowIndex[2], 0);
    float walls1 = 0, walls2 = 0;
    for (int f = 0; f < 4; ++f) {
        WalkSegments(f, 1, [&](const TSeg& s) {
            if (s.kind == 1) walls1 += WallValue(s.wall, 32);
            return false;
        });
        WalkSegments(f, 2, [&](const TSeg& s) {
            if (s.kind == 1) walls2 += WallValue(s.wall, 32);
            return false;
        });
    }
    EXPECT_NEAR(walls1, 48.0f, 0.01f);
    EXPECT_EQ(walls2, 0.0f);
    const int lintel = FindFrameSegId(0, 1, 3000, 0);
    ASSERT_GT(lintel, 0);
    EXPECT_NEAR(BeamValue(lintel, 58) + BeamValue(lintel, 59), 7.2f, 0.01f);
    for (int b = 1; b <= nWallBeam; ++b) EXPECT_EQ(WallBeamItem(b, 18), b == lintel ? 1 : 0) << b;
}

TEST_F(WallQuantityTest, SnowSharesAtTheLimitStayOut) {
    Storeys({1});
    PlainWalls();
    const int at = Beam(1, 1, 2000, 0, 0), above = Beam(1, 1, 2000, 0, 0);
    for (int b : {at, above}) {
        SetBeamValue(b, 58, 0.005f);
        SetBeamValue(b, 59, b == at ? 0.005f : 0.006f);
    }
    TTheCalc calc(sink, stages);
    calc.CalcPreSnow();
    EXPECT_EQ(WallBeamItem(at, 18), 0);
    EXPECT_EQ(WallBeamItem(above, 18), 1);
}

TEST_F(WallQuantityTest, NoSnowSettingGivesTheNote) {
    ASSERT_TRUE(RunBox());
    ASSERT_EQ(MessageCount(234), 1);
    EXPECT_EQ((*FirstMessage(234))[3], -1);
}

// ---------------------------------------------------------------------------
// Foundation reactions
// ---------------------------------------------------------------------------

// W2 with `records` records whose second Single is `second`.
void WriteBeamWork(int records, std::initializer_list<float> second) {
    kv::TBinaryFile w2(kv::TIOCheck::Raise);
    w2.Create(WorkFileName(kBeamWorkFile));
    w2.WriteZeros(static_cast<qint64>(records) * kBeamWorkBytes);
    int n = 1;
    for (float v : second) {
        w2.Seek(static_cast<qint64>(n) * kBeamWorkBytes - 4);
        w2.WriteSingle(v);
        ++n;
    }
    ASSERT_TRUE(w2.Close());
}

float BeamWorkSecond(int n) {
    kv::TBinaryFile w2(kv::TIOCheck::Raise);
    w2.OpenRead(WorkFileName(kBeamWorkFile));
    return ReadBeamWorkSecond(w2, n);
}

// Level 0 of frame Y1: a 3 m wall with 600 kN between two 1 m openings over
// foundation beams: Leff = 1/2 + 3 + 1/2 = 4 m, 150 kN/m.  Frame Y2: walls
// of 1 m with 300 kN and 200 kN either side of a 2 m beam, each with half of
// it: 150 and 100 kN/m; the beam carries their mean, 125 kN/m: -wL2/12,
// wL2/12, wL2/8, wL/2, wL/2 negated once the case is summed.
class ContinuousFootingTest : public WallQuantityTest {
protected:
    void Build() {
        Storeys({1});
        open1 = Beam(0, 0, 1000, 0, 0, 1);
        wall = Wall(0, 0, 3000, 180);
        open2 = Beam(0, 0, 1000, 0, 0, 2);
        WallBeamItem(open1, 8) = wall;
        WallBeamItem(open2, 7) = wall;
        left = Wall(1, 0, 1000, 180);
        mid = Beam(1, 0, 2000, left, 0, 3);
        right = Wall(1, 0, 1000, 180);
        WallBeamItem(mid, 8) = right;
        WallColData[static_cast<std::size_t>(wall)].SetRsltItem(2, 600.0f);
        WallColData[static_cast<std::size_t>(left)].SetRsltItem(2, 300.0f);
        WallColData[static_cast<std::size_t>(right)].SetRsltItem(2, 200.0f);
    }
    int open1 = 0, wall = 0, open2 = 0, left = 0, mid = 0, right = 0;
};

TEST_F(ContinuousFootingTest, ReactionsPerMetreAndTheBeamsBetween) {
    Build();
    WriteBeamWork(3, {0.0f, 0.0f, 400.0f});
    TTheCalc calc(sink, stages);
    calc.CalcPreBase1();
    EXPECT_NEAR(WallValue(wall, 40), 150.0f, 1e-3f);
    EXPECT_NEAR(WallValue(left, 40), 150.0f, 1e-3f);
    EXPECT_NEAR(WallValue(right, 40), 100.0f, 1e-3f);
    const float w = 125.0f, L = 2.0f;
    const float want[5] = {w * L * L / 12.0f, -w * L * L / 12.0f, -w * L * L / 8.0f, -w * L / 2.0f,
                           -w * L / 2.0f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(BeamValue(mid, 65 + i), want[i], 1e-3f) << i;
    EXPECT_EQ(WallBeamItem(mid, 19), 1);
    // The openings beside the 150 kN/m wall: 150 kN/m over 1 m.
    EXPECT_NEAR(BeamValue(open1, 68), -75.0f, 1e-3f);
    EXPECT_EQ(WallBeamItem(open1, 19), 1);
    // The summed case put the beams' end shears into the walls (item 39).
    EXPECT_NEAR(WallValue(left, 39), 125.0f, 1e-3f);
    EXPECT_NEAR(WallValue(wall, 39), 150.0f, 1e-3f);
    // W2: the larger wall's 150 kN/m raises records 1 and 2 and the middle
    // beam's record 3 keeps its larger 400.
    EXPECT_FLOAT_EQ(BeamWorkSecond(1), 150.0f);
    EXPECT_FLOAT_EQ(BeamWorkSecond(2), 150.0f);
    EXPECT_FLOAT_EQ(BeamWorkSecond(3), 400.0f);
    WriteBeamWork(3, {0.0f, 0.0f, 100.0f});
    calc.CalcPreBase1();
    EXPECT_FLOAT_EQ(BeamWorkSecond(3), 150.0f);
}

// A W2 that does not hold a foundation beam's record ends the run with the
// file named, and nothing is written past its end.
TEST_F(ContinuousFootingTest, AShortW2IsAFileError) {
    Build();
    WriteBeamWork(2, {0.0f, 0.0f});
    TTheCalc calc(sink, stages);
    try {
        calc.CalcPreBase1();
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_EQ(QFileInfo(e.FileName()).fileName(), QFileInfo(WorkFileName(kBeamWorkFile)).fileName());
    }
    EXPECT_EQ(QFileInfo(WorkFileName(kBeamWorkFile)).size(), 2 * kBeamWorkBytes);
    EXPECT_FLOAT_EQ(BeamWorkSecond(1), 0.0f);

    // In a run: the interrupted line and the file-error line naming W2.
    class TShortW2 : public TCalcStages {
    public:
        void CalcPreBase1(TTheCalc& c) override {
            QFile f(WorkFileName(kBeamWorkFile));
            ASSERT_TRUE(f.resize(kBeamWorkBytes / 2));
            c.CalcPreBase1();
        }
    } shortW2;
    SetUp();
    kvw2test::BoxBuilding();
    BetaOpt[kBetaKind] = 1;
    TTheCalc run(sink, shortW2);
    run.CalcControl();
    EXPECT_TRUE(run.bFatalErr);
    EXPECT_TRUE(sink.lines.contains(kv::kCalcInterrupted));
    const QString named = kv::kCalcFileError + QStringLiteral(" ( ") +
                          QFileInfo(WorkFileName(kBeamWorkFile)).fileName() + QStringLiteral(" )");
    EXPECT_TRUE(sink.lines.contains(named)) << sink.lines.join('\n').toStdString();
}

// The mat on frames laid out in the tables, floor 0 without slabs: only the
// projections load it.  1 m beyond the X-direction frames: on Y1 a 1 m and a
// 3 m wall either side of a 2 m beam; on Y2 a 4 m beam with no wall at
// either end.
class MatFoundationTest : public WallQuantityTest {
protected:
    void Build(int projection) {
        kvw2test::TWallBuilding b;
        b.Axes({6000}, {4000}).Floors({"1F", "RF"});
        kvw2test::StartFloor(b, 0);
        WriteFloorFile(0);
        Storeys({1});
        left = Wall(0, 0, 1000, 180);
        mid = Beam(0, 0, 2000, left, 0);
        right = Wall(0, 0, 3000, 180);
        WallBeamItem(mid, 8) = right;
        free = Beam(1, 0, 4000, 0, 0);
        WallColData[static_cast<std::size_t>(left)].SetRsltItem(2, 100.0f);
        WallColData[static_cast<std::size_t>(right)].SetRsltItem(2, 400.0f);
        BetaOpt[kBetaProjY] = static_cast<int16_t>(projection);
    }
    int left = 0, mid = 0, right = 0, free = 0;
};

// Areas: left 1 + 1 (half the beam), right 3 + 1: 2 and 4 m2.  Pressures
// 100/2 = 50 and 400/4 = 100 kN/m2; sigma = 500/6 = 83.33.
TEST_F(MatFoundationTest, MeanPressureAndThePressureOfEachBeam) {
    for (int own : {0, 1}) {
        SetUp();
        Build(1000);
        BetaOpt[kBetaPressure] = static_cast<int16_t>(own);
        TTheCalc calc(sink, stages);
        calc.CalcPreBase2();
        EXPECT_EQ(MessageCount(227), 0);
        EXPECT_NEAR(WallValue(left, 39), 2.0f, 1e-4f);
        EXPECT_NEAR(WallValue(right, 39), 4.0f, 1e-4f);
        EXPECT_NEAR(WallValue(left, 40), 50.0f, 1e-3f);
        EXPECT_NEAR(WallValue(right, 40), 100.0f, 1e-3f);
        const float sigma = 500.0f / 6.0f;
        EXPECT_NEAR(FloorResult(0, 40), sigma, 1e-3f);
        // The beam between the walls: their mean (75) when asked for, else
        // sigma; the beam without end walls always sigma.  Unit shears: 1
        // (2 m) and 2 (4 m).
        EXPECT_NEAR(BeamValue(mid, 68), -(own == 1 ? 75.0f : sigma), 1e-3f) << own;
        EXPECT_NEAR(BeamValue(mid, 65), (own == 1 ? 75.0f : sigma) / 3.0f, 1e-3f) << own;
        EXPECT_NEAR(BeamValue(free, 69), -2.0f * sigma, 1e-3f) << own;
        EXPECT_EQ(WallBeamItem(mid, 19), 1);
        EXPECT_EQ(WallBeamItem(free, 19), 1);
    }
}

// Wall beams on level 0 that no slab and no projection reach: 227 and an
// empty foundation case.
TEST_F(MatFoundationTest, NoSlabUnderTheWallBeams) {
    Build(0);
    TTheCalc calc(sink, stages);
    calc.CalcPreBase2();
    EXPECT_EQ(MessageCount(227), 1);
    EXPECT_FALSE(calc.bFatalErr);
    for (int b : {mid, free}) {
        EXPECT_EQ(WallBeamItem(b, 19), 0);
        for (int i = 65; i <= 69; ++i) EXPECT_EQ(BeamValue(b, i), 0.0f) << b << " " << i;
    }
    EXPECT_EQ(FloorResult(0, 40), 0.0f);
    EXPECT_EQ(WallValue(left, 40), 0.0f);
}

// The box building's mat: a unit pressure over floor 0's 24 m2 slab reaches
// the foundation walls and the beam under the door; the areas add up to the
// slab, and sigma is the walls' force over it.
TEST_F(WallQuantityTest, MatUnderTheBoxBuilding) {
    ASSERT_TRUE(RunBox(nullptr, [] { BetaOpt[kBetaKind] = 2; }));
    EXPECT_EQ(MessageCount(227), 0);
    float N = 0, A = 0;
    for (int w = nWallColMain + 1; w <= nWallCol; ++w) {
        N += WallValue(w, 22);
        A += WallValue(w, 39);
    }
    EXPECT_NEAR(A, 24.0f, 0.01f);
    ASSERT_GT(N, 1.0f);
    EXPECT_NEAR(FloorResult(0, 40), N / A, 1e-2f);
    const int door = FindFrameSegId(0, 0, 3000, 0);
    ASSERT_GT(door, 0);
    EXPECT_EQ(WallBeamItem(door, 19), 1);
    // 1.8 m x 2 m of slab at each end of the door's beam: 1.8 at sigma.
    EXPECT_NEAR(BeamValue(door, 68), -1.8f * FloorResult(0, 40), 0.05f);
}

} // namespace
