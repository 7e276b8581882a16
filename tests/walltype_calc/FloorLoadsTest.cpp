// The floor load tracing of the wall-type calculation: the load shapes, the
// point loads on frame lines, the slab mesh of the box building, cantilever
// slabs, node loads and the small beams, each against a hand calculation.
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"

#include "common/LoadTerms.h"
#include "common/PlaneGeometry.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

class TLoadSink : public kv::TCalcSink {
public:
    void ShowMessage(const QString&, int) override {}
    void ProcessEvents() override {}
};

void SetStory(int floor, int item, float v) {
    std::memcpy(KaiStory.data() + 4 * (floor * 21 + item), &v, 4);
}

int CountOf(int code) {
    int n = 0;
    for (int i = 1; i <= nMsg; ++i) n += MsgList[i][0] == code;
    return n;
}

// A floor load entry: row `row` of SlabList named by SlabName entry `row`.
void SlabEntry(int row, int frame100, int seismic100, int xy = 0, int snow = 0) {
    while (SlabName.size() <= row) SlabName.append(QString());
    SlabName[row] = QStringLiteral("S%1;%2").arg(row + 1).arg(row);
    kv::SlabLoad& s = SlabList[row];
    s = kv::SlabLoad{};
    s.TotalLoad[3] = static_cast<int16_t>(frame100);
    s.TotalLoad[4] = static_cast<int16_t>(seismic100);
    s.XY = static_cast<uint8_t>(xy);
    s.Snow = static_cast<uint8_t>(snow);
    nSlabList = std::max(nSlabList, row);
}

// The wall of frame f at level k whose segment holds coordinate x.
int WallAt(int f, int k, float x) {
    return FindFrameSegId(f, k, x, 1);
}

class FloorLoadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE8"));
        FrameNo.fill(0);
        GlobalOpt.fill(0);
        SnowOpt.fill(0);
        BetaOpt.fill(0);
        SlabName.clear();
        calc.ELoadName.clear();
        calc.ELoadVal.clear();
        SubBeamName.clear();
        nSlabList = -1;
        nSubBeamList = -1;
        for (auto& r : KaiWeight) r.fill(0);
    }

    // The frames and walls of the building in the floor files, then floor
    // k loaded and traced.
    void Trace(int k) {
        nMsg = 0;
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
        ASSERT_TRUE(calc.MakeWallInfo());
        Load(k);
        calc.CalcOneFloor();
    }
    void Load(int k) {
        LoadFloor(k, 1);
        calc.TargetKai = k;
        calc.KaiDaka1 = k == JikuKaiNum[2] ? 0.0f : SpanLen[kStoreyHeightBase + k];
        SetStory(k, 0, KaiBasic[kBasicWeightRC]);
        SetStory(k, 1, KaiBasic[kBasicSubBeamWeight]);
        SetStory(k, 3, KaiBasic[kBasicFinish]);
        SetStory(k, 4, KaiBasic[kBasicSlab]);
    }
    // The total vertical load the walls and wall beams of level k took (kN).
    static float LevelTotal() {
        float t = 0;
        for (int w = 1; w <= nWallCol; ++w) t += WallValue(w, 20);
        for (int b = 1; b <= nWallBeam; ++b) t += BeamValue(b, 33) + BeamValue(b, 34);
        return t;
    }
    long long Weight(int floor, int kind, int detail) const {
        const int at = static_cast<int>(calc.ELoadName.indexOf(QString::number(10000000 + 100000 * floor + 1000 * kind + detail)));
        return at < 0 ? -1 : calc.ELoadVal[at].toLongLong();
    }

    // The box with a cantilever span X2..X3 (1.5 m, X3 a tip axis): wall
    // beams from X2 to X3 along Y1 and Y2 and, on the top floor, a framed
    // span between them with slab row 1 (6.00 / 4.00 kN/m2); the main span
    // carries slab row 0 (no load) and small beams have no self weight.
    // The top floor is left loaded; returns the cantilever span's framing.
    kv::SubFrame& CantileverSpan() {
        kvw2test::BoxBuilding(nullptr, {6000, 1500}, [](int floor, kvw2test::TWallBuilding& b, int mark) {
            b.AxisName(0, 2, QStringLiteral("*"));
            b.Beam(1, 0, 0, 1, mark);
            b.Beam(1, 1, 0, 1, mark);
            if (floor == 2) b.Pattern(1, 0, 1, 1);
        });
        SubBeamName = {QStringLiteral("B1;0")};
        SubBeamList[0].fill(0);
        nSubBeamList = 0;
        SlabName = {QString()};
        SlabEntry(0, 0, 0);
        SlabEntry(1, 600, 400);
        LoadFloor(2, 1);
        SlabInfo[NodeInfo[0][0][kNodeFraming]].Slab[0] = 0;
        return SlabInfo[NodeInfo[1][0][kNodeFraming]];
    }

    TLoadSink sink;
    TCalcStages stages;
    TTheCalc calc{sink, stages};
};

// X-direction frames are numbered by Y axis, then the Y-direction frames.
constexpr int kY1 = 0, kY2 = 1, kX1 = 2, kX2 = 3;

} // namespace

TEST(WallLoadShapes, CmqOfTheShapesWithTheRoundedCoefficients) {
    struct Case {
        const char* name;
        std::function<void(kv::TCmq&)> load;
        kv::TCmq expected;
    };
    const std::vector<Case> cases = {
        // 0.0833 x 10 x 36 = 29.988 (not 30); 10 x 36 / 8 = 45; 10 x 6 / 2.
        {"uniform 10 kN/m over 6 m", [](kv::TCmq& c) { kv::ltyp_20(c, 0, 6, 0, 6, 0, 1, 1, 10); },
         {-29.988f, 29.988f, 45.0f, 30.0f, 30.0f}},
        // P L / 8 = 15, P L / 4 = 30, P / 2 = 10.
        {"20 kN at mid-span of 6 m", [](kv::TCmq& c) { kv::ltyp_10(c, 6, 3, 0, 3, 20, 0); },
         {-15.0f, 15.0f, 30.0f, 10.0f, 10.0f}},
        // M = 10 at a = 1, b = 5, L = 6: M b (2a - b) / L2 = 10 x 5 x (-3) / 36
        // = -4.1667; a M (2b - a) / L2 = 10 x 9 / 36 = 2.5; shears -/+ M / L;
        // mid-span + M / 2 left of mid-span.
        {"moment 10 kN.m at 1 m of 6 m", [](kv::TCmq& c) { kv::ltyp_50(c, 6, 1, 5, 10); },
         {-4.16667f, 2.5f, 5.0f, -1.66667f, 1.66667f}},
        // A triangle rising from 0 at h = 1 m to 1 kN/m at 3 m (e = 2, k = 3)
        // of a 6 m span, the fixed-end moments those of the integral
        // (0.8389 and 0.5500 with 1/60) with 0.0167:
        // 0.0167 x 2 x (10 x 9 x 7 + 4 x 39 + 20 x 6) / 36 = 0.8406 and
        // 0.0167 x 2 x (10 x 1 x 11 + 4 x 61 + 40 x 6) / 36 = 0.5511;
        // RA = 0.333 x 1 x 11 / 6, RB = 0.333 x 7 / 6, mid-span RB x 3.
        {"triangle 0..1 kN/m over 1..3 m of 6 m", [](kv::TCmq& c) { kv::ltyp_00(c, 6, 1, 2, 3, 0, 1, 1); },
         {-0.84057f, 0.5511f, 1.1655f, 0.6105f, 0.3885f}},
    };
    for (const Case& c : cases) {
        kv::TCmq r{};
        c.load(r);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(r[i], c.expected[i], 1e-3) << c.name << " value " << i;
    }
}

TEST(WallLoadShapes, ShapeTwoWithEqualEndsIsUniformAndBothDoubles) {
    kv::BeamLoad e{};
    e.UserNum = 1;
    e.Used[0] = 2;
    e.Data[0] = 100; // A = 1.00 m
    e.Data[1] = 100; // B = 1.00 m
    e.Data[2] = 1000; // w = 10 kN/m2
    std::array<float, 6> r{};
    kv::CalcAddLoad(e, r, 6);
    kv::TCmq u{};
    kv::ltyp_20(u, 0, 6, 0, 6, 0, 1, 1, 10);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(r[1 + i], u[i]);
    e.Both[0] = 1;
    kv::CalcAddLoad(e, r, 6);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(r[1 + i], 2 * u[i]);
}

TEST_F(FloorLoadsTest, SelfWeightStepsAndMeshCounts) {
    SetStory(0, 0, 2400); // kN/m3 x 100
    SetStory(0, 3, 400);  // finish kN/m2 x 1000
    SetStory(0, 4, 150);  // slab mm
    float w = -1;
    // 24 x 0.18 x 0.45 + 0.4 x (0.18 + 2 x 0.45) = 1.944 + 0.432 = 2.376 kN/m.
    calc.CalcRC(1, 180, w, 0, 600);
    EXPECT_NEAR(w, 2.376f, 1e-4);
    SetStory(0, 3, 0);
    calc.CalcRC(1, 180, w, 0, 100);
    EXPECT_EQ(w, 0.0f);

    float dl = 0;
    int n = 0;
    TTheCalc::SetDivideLen(250, dl, n);
    EXPECT_EQ(n, 3);
    EXPECT_NEAR(dl, 83.333f, 1e-3);
    TTheCalc::SetDivideLen(300, dl, n);
    EXPECT_EQ(n, 4);
    EXPECT_FLOAT_EQ(dl, 75.0f);
    EXPECT_EQ(TTheCalc::Divisions(10, 400), 40);
    EXPECT_EQ(TTheCalc::Divisions(10, 405), 41);
    // A side far beyond the grid is capped, not counted out.
    EXPECT_EQ(TTheCalc::Divisions(10, 1e12f), kv::kMaxSlabDivisions);
}

TEST_F(FloorLoadsTest, PointLoadOnAWallBeamAndNextToAWallEnd) {
    // Level 1 of frame 0: wall 1000, wall beam 4000, wall 1000 (mm).
    JikuKaiNum = {1, 1, 2};
    nWallCol = 2;
    nWallBeam = 1;
    WallColData.assign(3, TWallCol{});
    WallBeamData.assign(2, TWallBeam{});
    WallBeamItem(1, 2) = 4000;
    auto& s = FrameSeg[0][1];
    s.assign(6 * 3 + 2, 0);
    s[0] = 3;
    const int rows[3][6] = {{1000, 1, 180, 1, 0, 0}, {4000, 0, 0, 0, 0, 1}, {1000, 1, 180, 2, 0, 0}};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 6; ++i) s[6 * j + 1 + i] = rows[j][i];
    calc.TargetKai = 1;
    // x = 1000, b = 3000, L = 4000: -x b2 P / L2 = -5.625, x2 b P / L2 =
    // 1.875, Q1 = P b / L = 7.5, Q2 = 2.5, Mc = L / 2 x Q2 = 5.0.
    calc.SetLoad(0, 1, 0, 0, 2000, 10);
    const float expected[5] = {-5.625f, 1.875f, 5.0f, 7.5f, 2.5f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(BeamValue(1, 30 + i), expected[i], 1e-4) << i;
    // 3 mm before the first wall's end, next to the wall beam: the wall.
    calc.SetLoad(0, 1, 0, 0, 997, 4);
    EXPECT_FLOAT_EQ(WallValue(1, 20), 4.0f);
    EXPECT_NEAR(BeamValue(1, 33), 7.5f, 1e-4);
    // The foundation case adds nothing to a wall beam.
    calc.SetLoad(0, 1, 2, 0, 2000, 10);
    EXPECT_NEAR(BeamValue(1, 33), 7.5f, 1e-4);
    FrameSeg[0][1].clear();
}

TEST_F(FloorLoadsTest, BoxBuildingSlabGoesToItsWallsAndLintel) {
    kvw2test::BoxBuilding();
    SlabName = {QString()};
    SlabEntry(0, 600, 400);
    Trace(1);
    // 6 x 4 m two-way: the 4 m sides take triangles of 4 m2, the 6 m sides
    // trapezoids of 8 m2 (x 6.00 kN/m2).  On Y1 the walls 0..2.1 m take
    // (2 x 2 / 2 + 0.1 x 2) x 6 = 13.2 kN, the lintel 2.1..3.9 m 1.8 x 2 x 6
    // = 21.6 kN, 10.8 at each end.
    EXPECT_NEAR(WallValue(WallAt(kX1, 1, 2000), 20), 24.0f, 0.01);
    EXPECT_NEAR(WallValue(WallAt(kX2, 1, 2000), 20), 24.0f, 0.01);
    EXPECT_NEAR(WallValue(WallAt(kY2, 1, 3000), 20), 48.0f, 0.01);
    EXPECT_NEAR(WallValue(WallAt(kY1, 1, 1000), 20), 13.2f, 0.01);
    EXPECT_NEAR(WallValue(WallAt(kY1, 1, 5000), 20), 13.2f, 0.01);
    const int lintel = FindFrameSegId(kY1, 1, 3000, 0);
    ASSERT_GT(lintel, 0);
    EXPECT_NEAR(BeamValue(lintel, 33), 10.8f, 0.01);
    EXPECT_NEAR(BeamValue(lintel, 34), 10.8f, 0.01);
    // The slab is an edge of one span only: item 16 counts 1.
    EXPECT_EQ(WallBeamItem(lintel, 16), 1);
    // Weight 24 m2 x 4.00 = 96.0 kN under kind 1 of the entry; area 24 m2.
    EXPECT_NEAR(FloorResult(1, 1), 24.0f, 1e-3);
    EXPECT_NEAR(static_cast<double>(Weight(1, 1, 0)), 96000.0, 2.0);
    EXPECT_NEAR(FloorResult(1, 0), 96.0f, 0.01);
}

TEST_F(FloorLoadsTest, SquarePanelQuartersAndShortDirection) {
    struct Case {
        float xSpan;
        int xy;
        float x, y; // kN on each X-direction side, on each Y-direction side
    };
    // Top floor, walls on all four sides.  4 x 4 m x 6.00 = 96 kN: 24 a side.
    // 6 x 4 m short direction: Y is short, all 144 kN to the 6 m sides.
    // 6 x 4 m "X 方向にのみ伝達": all to the 4 m sides.  3 x 4 m short
    // direction: X is short, all 72 kN to the 4 m sides.
    const Case cases[] = {{4000, 0, 24.0f, 24.0f},
                          {6000, 3, 72.0f, 0.0f},
                          {6000, 1, 0.0f, 72.0f},
                          {3000, 3, 0.0f, 36.0f}};
    for (const Case& c : cases) {
        SetUp();
        kvw2test::BoxBuilding(nullptr, {c.xSpan});
        SlabName = {QString()};
        SlabEntry(0, 600, 400, c.xy);
        Trace(2);
        EXPECT_NEAR(WallValue(WallAt(kY1, 2, 1000), 20), c.x, 0.01) << c.xSpan << " " << c.xy;
        EXPECT_NEAR(WallValue(WallAt(kY2, 2, 1000), 20), c.x, 0.01) << c.xSpan << " " << c.xy;
        EXPECT_NEAR(WallValue(WallAt(kX1, 2, 1000), 20), c.y, 0.01) << c.xSpan << " " << c.xy;
        EXPECT_NEAR(WallValue(WallAt(kX2, 2, 1000), 20), c.y, 0.01) << c.xSpan << " " << c.xy;
    }
}

TEST_F(FloorLoadsTest, CantileverSlabAlongY2) {
    struct Case {
        int setback;       // BeamInfo item 39 (mm)
        float wall, area;  // Y2 wall (kN), item 11 (m2)
    };
    // 5.00 kN/m2 x 1.0 m x 6 m = 30 kN, 6 m2.  -500: an overhang of 0.5 m, a
    // 2.5 kN tip load, 6.5 m2.  -50 is no overhang: the slab runs 6.05 m.
    const Case cases[] = {{0, 30.0f, 6.0f}, {-500, 32.5f, 6.5f}, {-50, 30.25f, 6.05f}};
    for (const Case& c : cases) {
        SetUp();
        kvw2test::BoxBuilding([&](int floor, int line, BeamRow& row) {
            if (floor != 2 || line != 1) return;
            row[kBeamCantiFlag] = 1;
            row[kBeamCantiSlab] = 1;
            row[kBeamCantiLen] = 1000;
            row[kBeamCantiBack1] = static_cast<int16_t>(c.setback);
        });
        // The span's slab carries nothing here.
        SlabName = {QString()};
        SlabEntry(0, 0, 0);
        SlabEntry(1, 500, 300);
        Trace(2);
        EXPECT_NEAR(WallValue(WallAt(kY2, 2, 3000), 20), c.wall, 0.01) << c.setback;
        EXPECT_NEAR(FloorResult(2, 11), c.area, 1e-3) << c.setback;
        // Seismic weight 3.00 x the area.
        EXPECT_NEAR(static_cast<double>(Weight(2, 1, 1)), 3000.0 * c.area, 3.0) << c.setback;
        // The snow case on an entry without the snow mark adds nothing.
        const float before = WallValue(WallAt(kY2, 2, 3000), 20);
        const int id = NodeInfo[0][1][kNodeBeamX];
        calc.CalcCantiSlab(0, 1, 0, id, 1, 0);
        EXPECT_EQ(WallValue(WallAt(kY2, 2, 3000), 20), before);
        EXPECT_NEAR(FloorResult(2, 11), c.area, 1e-3);
    }
}

TEST_F(FloorLoadsTest, NodeLoadOnTheWallsBelow) {
    kvw2test::BoxBuilding([](int floor, int, BeamRow&) { (void)floor; },
                          {6000}, [](int floor, kvw2test::TWallBuilding&, int) {
                              if (floor == 2) NodeInfo[0][1][kNodeLoadV] = 300; // 30 kN
                          });
    SlabName = {QString()};
    SlabEntry(0, 0, 0);
    Trace(2);
    // Over the X1/Y2 corner: half to each wall.
    EXPECT_NEAR(WallValue(WallAt(kY2, 2, 10), 20), 15.0f, 1e-4);
    EXPECT_NEAR(WallValue(WallAt(kX1, 2, 3990), 20), 15.0f, 1e-4);
    EXPECT_EQ(Weight(2, 10, 0), 30000);

    // 4 mm beyond the X1 wall's end (the node moved along the frame) still
    // finds it; the X-direction wall of Y2 gone from under it: all to X1.
    for (auto& w : WallColData) w.Rslt.fill(0);
    SetFramePosValue(kX1, 1, 0, 4004);
    auto& y2 = FrameSeg[kY2][2];
    for (int j = 0; j < y2[0]; ++j) y2[6 * j + 2] = -1;
    calc.CalcNodeLoad(0, 1);
    EXPECT_NEAR(WallValue(WallAt(kX1, 2, 3990), 20), 30.0f, 1e-4);
    EXPECT_EQ(CountOf(138), 0);

    // No wall below: 138 at the point, and the weight still counts.
    auto& x1 = FrameSeg[kX1][2];
    for (int j = 0; j < x1[0]; ++j) x1[6 * j + 2] = -1;
    calc.CalcNodeLoad(0, 1);
    ASSERT_EQ(CountOf(138), 1);
    EXPECT_EQ(MsgList[nMsg][2], 1); // Y axis
    EXPECT_EQ(MsgList[nMsg][3], 2); // floor
    EXPECT_EQ(MsgList[nMsg][4], 0); // X axis
    EXPECT_EQ(Weight(2, 10, 0), 90000);
}

TEST_F(FloorLoadsTest, CrossingSmallBeamsEndAndLoseNoLoad) {
    kvw2test::BoxBuilding();
    // Two small beams crossing at the span's centre point 4 of the 3 x 3
    // sub-grid of floor 2: each rests on the other.
    LoadFloor(2, 1);
    kv::SubFrame& p = SlabInfo[NodeInfo[0][0][kNodeFraming]];
    p.Beam[0] = {3, 5, 0, 0, 0, 0, 0, 0, -1, 0};
    p.Beam[1] = {1, 7, 0, 0, 0, 0, 0, 0, -1, 0};
    for (int q : {0, 1, 3, 4}) p.Slab[q] = 0;
    p.Data[23] = 4;
    WriteFloorFile(2);
    SubBeamName = {QStringLiteral("B1;0")};
    SubBeamList[0].fill(0); // no self weight
    nSubBeamList = 0;
    SlabName = {QString()};
    SlabEntry(0, 600, 400);
    Trace(2);
    // Four 3 x 2 m panels, 24 m2 x 6.00 = 144 kN, all on the walls.
    EXPECT_NEAR(LevelTotal(), 144.0f, 0.05);
    EXPECT_NEAR(FloorResult(2, 1), 24.0f, 1e-3);
}

TEST_F(FloorLoadsTest, NodeOffASpanSideSkipsTheSpanWith223) {
    kvw2test::TWallBuilding b;
    b.Axes({3000, 3000}, {4000}).Floors({"1F"});
    KaiBasic.fill(0);
    const int mark = b.Section(QStringLiteral("G1"));
    b.Rectangle(0, 0, 2, 1);
    b.Move(1, 0, 0, 300);
    nSlabInfo = static_cast<int16_t>(b.Pattern(0, 0, 1, 1));
    SlabName = {QString()};
    SlabEntry(0, 600, 400);
    (void)mark;
    calc.TargetKai = 0;
    calc.CalcOneFloor();
    ASSERT_EQ(CountOf(223), 1);
    EXPECT_EQ(MsgList[1][2], 0); // Y axis of the span's lower side
    EXPECT_EQ(MsgList[1][4], 0); // X axis of its lower-left corner
    EXPECT_EQ(FloorResult(0, 1), 0.0f);
    EXPECT_EQ(Weight(0, 1, 0), -1);
}

// A floor with more spans than the span list holds loses the floor loads of
// the spans beyond it: the ordinary trace says so once for the floor, as a
// model outside the scope; the snow and mat traces add nothing, and a floor
// within the list is not reported.
TEST_F(FloorLoadsTest, FloorBeyondTheSpanListIsReportedOnceByTheOrdinaryTrace) {
    struct Case {
        int n;         // intervals a direction, one span each
        bool reported; // more than 201 spans
    };
    for (const Case c : {Case{16, true}, Case{14, false}}) {
        SCOPED_TRACE(c.n);
        kvw2test::TWallBuilding b;
        b.Floors({"1F", "2F"});
        KaiBasic.fill(0);
        JikuKaiNum[0] = JikuKaiNum[1] = c.n;
        for (int k = 0; k <= c.n; ++k) AxisPos[k] = AxisPos[kYAxisNameBase + k] = 1000.0f * k;
        for (int x = 0; x <= c.n; ++x)
            for (int y = 0; y <= c.n; ++y) {
                GridPoint& g = NodeInfo[x][y];
                g.fill(0);
                g[0] = g[kNodeBeamX] = g[kNodeBeamY] = g[kNodeFraming] = g[kNodeLoad] = -1;
            }
        for (int k = 0; k <= c.n; ++k) {
            b.Beam(0, k, 0, c.n);
            b.Beam(k, 0, 1, c.n);
        }
        calc.TargetKai = 1;
        calc.CalcOneFloor();
        calc.CalcOneFloorSnow();
        calc.CalcOneFloorBase();
        if (!c.reported) {
            EXPECT_EQ(nSpanOverflow, 0);
            EXPECT_EQ(CountOf(274), 0);
            continue;
        }
        ASSERT_EQ(nSpanOverflow, 256 - 201);
        ASSERT_EQ(CountOf(274), 1);
        ASSERT_EQ(nMsg, 1);
        EXPECT_EQ(MsgList[1], (std::array<int32_t, 5>{274, -1, -1, 1, -1}));
        EXPECT_EQ(CheckMessageClass(274), 1);
        QString text;
        CheckMessageText(1, text);
        EXPECT_EQ(text, QStringLiteral("[適用範囲外] スパン数が1階あたりの上限（201）を超えています。"
                                       "超えたスパンの床荷重を無視します。 ( 2F階 )"));
    }
}

TEST_F(FloorLoadsTest, MemberLoadOnAMainBeamAndDamagedRows) {
    kvw2test::BoxBuilding(
        [](int floor, int line, BeamRow& row) {
            if (floor == 2 && line == 1) row[kBeamLoad] = 0;
        },
        {6000},
        [](int floor, kvw2test::TWallBuilding& b, int) {
            if (floor == 2) b.MemberLoadEntry(QStringLiteral("L1"), 1000); // 10 kN/m
        });
    // The span's pattern of floor 2 damaged: a slab mark beyond SlabName and
    // a small beam whose section is beyond SubBeamName.
    LoadFloor(2, 1);
    kv::SubFrame& p = SlabInfo[NodeInfo[0][0][kNodeFraming]];
    p.Slab[0] = 40;
    p.Beam[0] = {3, 5, 30, 0, 0, 0, 0, 0, -1, 0};
    WriteFloorFile(2);
    SlabName = {QString()};
    SlabEntry(0, 600, 400);
    Trace(2);
    // 10 kN/m x 6 m on the Y2 wall, counted as an additional load; nothing
    // from the damaged panel or small beam.
    EXPECT_NEAR(WallValue(WallAt(kY2, 2, 3000), 20), 60.0f, 0.01);
    EXPECT_NEAR(LevelTotal(), 60.0f, 0.01);
    EXPECT_EQ(Weight(2, 10, 0), 60000);
    EXPECT_EQ(FloorResult(2, 1), 0.0f);
    // A member load row beyond the list, and one whose user number is 0.
    calc.CalcMainBeam2(0, 1, 0, 45, NodeInfo[0][1][kNodeBeamX], 0);
    MemberLoad[0].UserNum = 0;
    calc.CalcMainBeam2(0, 1, 0, 0, NodeInfo[0][1][kNodeBeamX], 0);
    EXPECT_NEAR(LevelTotal(), 60.0f, 0.01);
}

TEST_F(FloorLoadsTest, CantileverSpanHandsItsFreeCornersToTheTips) {
    kv::SubFrame& p = CantileverSpan();
    p.Slab[0] = 1;
    // A tip small beam along the free edge, from corner point 2 to 8.
    p.Beam[0] = {2, 8, 0, 0, 0, 0, 0, 0, -1, 0};
    nSlabInfo = 1;
    WriteFloorFile(2);
    Trace(2);
    // 1.5 x 4 m x 6.00 = 36 kN.  Nearest-edge areas: the X2 wall and the
    // tip beam each 2 x 75^2 / 2 + 75 x 250 = 24 375 cm2 (14.625 kN), the
    // cantilever beams 5 625 cm2 each (3.375 kN).  The tip beam's share
    // reaches the cantilever tips through the free corners: 7.3125 + 3.375
    // on each cantilever wall beam, nothing lost.
    const float x2 = WallValue(WallAt(kX2, 2, 2000), 20);
    EXPECT_NEAR(x2, 14.625f, 0.01);
    for (int y : {kY1, kY2}) {
        const int wb = FindFrameSegId(y, 2, 6750, 0);
        ASSERT_GT(wb, 0);
        EXPECT_NEAR(BeamValue(wb, 33) + BeamValue(wb, 34), 7.3125f + 3.375f, 0.01) << y;
        EXPECT_NEAR(BeamValue(wb, 34), 7.3125f + 3.375f * 0.5f, 0.05) << y;
    }
}

TEST_F(FloorLoadsTest, WallOnASmallBeamAndOnTheTopFloor) {
    kvw2test::BoxBuilding();
    // A small beam across the span at X = 3 m (points 1 to 7) carrying a
    // 150 mm wall over its whole length, on floors 1 and 2 (the top).
    for (int k : {1, 2}) {
        LoadFloor(k, 1);
        kv::SubFrame& p = SlabInfo[NodeInfo[0][0][kNodeFraming]];
        p.Beam[0] = {1, 7, 0, 2, 150, 0, 0, 0, -1, 0};
        p.Slab[0] = p.Slab[1] = 0;
        p.Data[23] = 1;
        WriteFloorFile(k);
    }
    SubBeamName = {QStringLiteral("B1;0")};
    SubBeamList[0].fill(0); // no self weight
    nSubBeamList = 0;
    SlabName = {QString()};
    SlabEntry(0, 0, 0);
    Trace(1);
    // g = (150 x 2400 / 100000 x 0.1 + 0) x 2800 x 0.1 = 100.8 N/cm; over
    // 400 cm each end 20.16 kN: the Y2 wall, and the Y1 lintel at its
    // centre (10.08 a side).  Floor weights of half the wall each: the
    // floor below (kind 6) and the floor above (kind 7), detail 15 cm.
    EXPECT_NEAR(WallValue(WallAt(kY2, 1, 3000), 20), 20.16f, 0.01);
    const int lintel = FindFrameSegId(kY1, 1, 3000, 0);
    EXPECT_NEAR(BeamValue(lintel, 33), 10.08f, 0.01);
    EXPECT_NEAR(BeamValue(lintel, 34), 10.08f, 0.01);
    // (each contribution truncated to whole N)
    EXPECT_NEAR(static_cast<double>(Weight(1, 6, 15)), 20160.0, 1.0);
    EXPECT_NEAR(static_cast<double>(Weight(2, 7, 15)), 20160.0, 1.0);
    EXPECT_EQ(CountOf(203), 0);
    // On the top floor the wall is ignored with 203.
    Load(2);
    calc.CalcOneFloor();
    EXPECT_EQ(CountOf(203), 1);
    EXPECT_EQ(WallValue(WallAt(kY2, 2, 3000), 20), 0.0f);
}

TEST_F(FloorLoadsTest, CantileverSmallBeamHandsEverythingToItsHeldEnd) {
    // The cantilever span X2..X3 (1.5 x 4 m, X3 a tip axis) with a
    // cantilever small beam across its middle from the X2 wall (point 3) to
    // the free edge (point 5); pattern item 9 tells the held end.
    struct Case {
        int16_t from, to, flag;
    };
    const Case cases[] = {{3, 5, 1}, {5, 3, 2}};
    for (const Case& c : cases) {
        SetUp();
        kv::SubFrame& p = CantileverSpan();
        p.Slab[0] = p.Slab[3] = 1;
        p.Beam[0] = {c.from, c.to, 0, 0, 0, 0, 0, 0, -1, c.flag};
        nSlabInfo = 1;
        WriteFloorFile(2);
        Trace(2);
        // Two 1.5 x 2 m panels, each edge of them that is supported takes a
        // third (1 m2 x 6.00 = 6 kN): the X2 wall 2 x 6, each cantilever wall
        // beam 6, the small beam 2 x 6, all of it at its held end on X2.
        EXPECT_NEAR(WallValue(WallAt(kX2, 2, 2000), 20), 24.0f, 0.05) << c.flag;
        EXPECT_NEAR(LevelTotal(), 36.0f, 0.05) << c.flag;
    }
}
