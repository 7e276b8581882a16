// The floor pass: slab panels cut into elements and carried to the nearest
// supporting side, sub-beams handing their loads on level by level,
// inclined spans developed onto their plane, floor areas, seismic weights
// and effective slab widths, against hand calculations; the whole floor
// load always arrives on the girders and nodes.
#include "calc/FloorPass.h"

#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "support/Fixture.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>

using namespace kv6;

namespace {

// Frame and seismic floor loads of the tests: 5 and 4 kN/m2.
constexpr int kFrame = 500, kSeismic = 400;

class FloorPassTest : public ::testing::Test {
public:
    // One span of lx by ly mm with a 400 mm wide girder on each side and a
    // column at each corner; nodes numbered 1.. as ix (ny + 1) + iy + 1.
    void BuildSpan(float lx, float ly) { BuildGrid({lx}, {ly}); }
    void BuildGrid(const std::vector<float>& xs, const std::vector<float>& ys) {
        kvtest::FreshModel();
        load = -1;
        kvtest::SetSpans(xs, ys);
        kvtest::SetFloors({0, 3000});
        for (auto& column : NodeInfo)
            for (GridPoint& p : column) p[0] = p[1] = p[2] = -1;
        nColumnInfo = -1;
        nBeamInfo = -1;
        const int g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        kvtest::PlaceGrid(g, c);
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
            for (int iy = 0; iy <= JikuKaiNum[1]; ++iy)
                NodeInfo[ix][iy][kNodeNumber] = static_cast<int16_t>(Node(ix, iy));
        kvtest::Derive();
        nMsg = 0;
    }
    // One 6000 x 4000 span whose bottom side has a node at its middle: X
    // axes at 0, 3000 and 6000 with no girder along Y at 3000.
    void BuildSplitSpan() {
        BuildSpan(6000, 4000);
        kvtest::SetSpans({3000, 3000}, {4000});
        for (auto& column : NodeInfo)
            for (GridPoint& p : column) p[0] = p[1] = p[2] = -1;
        nColumnInfo = -1;
        nBeamInfo = -1;
        const int g = 0;
        kvtest::PlaceGirderX(0, 0, 1, g);
        kvtest::PlaceGirderX(1, 0, 1, g);
        kvtest::PlaceGirderX(0, 1, 2, g);
        kvtest::PlaceGirderY(0, 0, 1, g);
        kvtest::PlaceGirderY(2, 0, 1, g);
        for (int ix = 0; ix <= 2; ++ix)
            for (int iy = 0; iy <= 1; ++iy) {
                NodeInfo[ix][iy][kNodeNumber] = static_cast<int16_t>(Node(ix, iy));
                NodeInfo[ix][iy][kNodeState] = 0;
            }
        NodeInfo[1][1][kNodeState] = -1;
        kvtest::Derive();
        ASSERT_EQ(nSpanList, 0);
        ASSERT_NE(NodeInfo[1][0][kNodeState], -1);
        load = -1;
        nMsg = 0;
    }
    static int Node(int ix, int iy) { return ix * (JikuKaiNum[1] + 1) + iy + 1; }
    // Pattern 0 at span (0, 0) with one floor load on the panel at point 0.
    int Pattern(int nx, int ny, int xy, int ix = 0, int iy = 0, int slot = 0) {
        kvtest::PutPattern(ix, iy, slot, nx, ny);
        if (load < 0) load = kvtest::AddSlabLoad(QStringLiteral("S1"), kFrame, kSeismic, xy);
        SlabList[nSlabList].XY = static_cast<uint8_t>(xy);
        return load;
    }
    void Mark(int point, int slot = 0) { kvtest::SetSlabMark(slot, point, load); }
    void Run() {
        const size_t beams = BeamInfo.size();
        WorkBeam.assign(beams, WorkForBeam{});
        calc.Load().TempLb.assign(beams, {});
        calc.Load().BeamDisp.assign(beams, 0.0);
        const size_t nodes = size_t((JikuKaiNum[0] + 1) * (JikuKaiNum[1] + 1)) + 1;
        calc.Load().NodeLoadArray.assign(nodes, {0.0f, 0.0f});
        calc.Load().NodeELoadArray.assign(nodes, 0.0f);
        calc.Load().TargetKai = 0;
        calc.Load().KaiDaka1 = 3000.0f;
        KaiStory[0].fill(0.0f);
        calc.Load().ELoadName.clear();
        calc.Load().ELoadVal.clear();
        calc.Load().SnowIndex.fill(0);
        calc.Load().FloorLoadPass().FloorPass(kFloorPassOrdinary);
    }
    // End shears QL + QR of girder row r (kN).
    static float Q(int r) { return WorkBeam[r].Rslt[8] + WorkBeam[r].Rslt[9]; }
    static int Bottom(int ix = 0, int iy = 0) { return NodeInfo[ix][iy][kNodeBeamX]; }
    static int Left(int ix = 0, int iy = 0) { return NodeInfo[ix][iy][kNodeBeamY]; }
    // Everything the pass put on girders and nodes (kN).
    float Delivered() const {
        float s = 0.0f;
        for (int r = 0; r <= nBeamInfo; ++r) s += Q(r);
        for (const auto& n : calc.Load().NodeLoadArray) s += n[0] + n[1];
        return s;
    }
    float Corrections() const {
        return std::accumulate(calc.Load().NodeELoadArray.begin(), calc.Load().NodeELoadArray.end(), 0.0f);
    }
    long long Booked(int kind, int sub = 0) const {
        const QString key = QString::number(100 * 100000 + kind * 1000 + sub);
        const int i = static_cast<int>(calc.Load().ELoadName.indexOf(key));
        return i < 0 ? 0 : calc.Load().ELoadVal[i].toLongLong();
    }
    static std::vector<int> Codes() { return kvtest::MessageCodes(); }

    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TTheCalc calc{sink, stages};
    int load = -1;
};

TEST(SlabDivisions, WholeElementsAndOneMoreForARemainder) {
    struct Case {
        float length;
        int n;
    };
    // 29.6 cm rounds to 30, which 10 divides: no extra element.
    for (const Case c : {Case{25.0f, 3}, Case{30.0f, 3}, Case{29.6f, 2}, Case{10.0f, 1}, Case{5.0f, 1},
                         Case{600.0f, 60}, Case{0.0f, 0}})
        EXPECT_EQ(SlabDivisions(kSlabMeshSize, c.length), c.n) << c.length;
}

// A 600 x 400 cm panel carried in the short direction: 5 kN/m2 x 24 m2 =
// 120 kN, all on the two 600 cm girders, each a uniform 10 kN/m with M0 =
// w L^2 / 8 = 45 kN.m; nothing on the 400 cm girders.
TEST_F(FloorPassTest, OneWayPanelGoesToTheLongSides) {
    BuildSpan(6000, 4000);
    Pattern(0, 0, 3);
    Mark(0);
    Run();
    const int top = NodeInfo[0][1][kNodeBeamX], right = NodeInfo[1][0][kNodeBeamY];
    for (int r : {Bottom(), top}) {
        EXPECT_NEAR(WorkBeam[r].Rslt[8], 30.0f, 1e-3f);
        EXPECT_NEAR(WorkBeam[r].Rslt[9], 30.0f, 1e-3f);
        EXPECT_NEAR(WorkBeam[r].Rslt[7], 45.0f, 1e-2f);
        EXPECT_NEAR(WorkBeam[r].Rslt[5], -30.0f, 1e-2f); // w L^2 / 12
    }
    EXPECT_EQ(Q(Left()), 0.0f);
    EXPECT_EQ(Q(right), 0.0f);
    // Floor area 24 m2, seismic weight 4 kN/m2 x 24 m2 of floor-load row 1,
    // corrections (5 - 4) x 24 kN onto the four corner nodes.
    EXPECT_NEAR(KaiStory[0][kStoryArea], 24.0f, 1e-4f);
    EXPECT_NEAR(static_cast<double>(Booked(1, nSlabList)), 96000.0, 10.0);
    EXPECT_NEAR(Corrections(), 24.0f, 1e-3f);
    EXPECT_NEAR(calc.Load().NodeELoadArray[Node(0, 0)], 6.0f, 1e-3f);
}

// Two-way panels: a 500 x 500 panel gives four equal triangles of 31.25 kN
// (M0 = W L / 6 of a triangle), which needs the elements on the diagonals
// halved; a 600 x 400 panel gives trapezoids of 8 m2 (40 kN) to the long
// and triangles of 4 m2 (20 kN) to the short sides.
TEST_F(FloorPassTest, TwoWayPanelsGiveTrianglesAndTrapezoids) {
    BuildSpan(5000, 5000);
    Pattern(0, 0, 3);
    Mark(0);
    Run();
    const int rows[4] = {Bottom(), NodeInfo[0][1][kNodeBeamX], Left(), NodeInfo[1][0][kNodeBeamY]};
    for (int r : rows) {
        EXPECT_NEAR(Q(r), 31.25f, 1e-3f);
        EXPECT_NEAR(WorkBeam[r].Rslt[8], WorkBeam[r].Rslt[9], 1e-4f);
        EXPECT_NEAR(WorkBeam[r].Rslt[7], 31.25f * 5.0f / 6.0f, 0.02f);
    }

    BuildSpan(6000, 4000);
    load = -1;
    Pattern(0, 0, 0);
    Mark(0);
    Run();
    EXPECT_NEAR(Q(Bottom()), 40.0f, 1e-3f);
    EXPECT_NEAR(Q(NodeInfo[0][1][kNodeBeamX]), 40.0f, 1e-3f);
    EXPECT_NEAR(Q(Left()), 20.0f, 1e-3f);
    EXPECT_NEAR(Q(NodeInfo[1][0][kNodeBeamY]), 20.0f, 1e-3f);
    // Carried in X only: everything to the 400 cm girders.
    SlabList[nSlabList].XY = 1;
    Run();
    EXPECT_NEAR(Q(Left()), 60.0f, 1e-3f);
    EXPECT_EQ(Q(Bottom()), 0.0f);
}

// A 600 x 600 span halved by a sub-beam along X at 300 cm, panels carried
// in Y: each 600 x 300 panel (90 kN) gives half to its outer girder and half
// to the sub-beam, whose 90 kN reach the Y girders as 45 kN point loads at
// mid-span (M0 = P L / 4) with a sub-beam support there.
TEST_F(FloorPassTest, SubBeamPassesItsLoadOnToTheGirders) {
    BuildSpan(6000, 6000);
    Pattern(0, 1, 2);
    Mark(0);
    Mark(2);
    kvtest::AddSubBeam(0, 2, 3, 30); // a section that does not resolve: no own weight
    Run();
    EXPECT_NEAR(Q(Bottom()), 45.0f, 1e-3f);
    EXPECT_NEAR(Q(NodeInfo[0][1][kNodeBeamX]), 45.0f, 1e-3f);
    for (int r : {Left(), static_cast<int>(NodeInfo[1][0][kNodeBeamY])}) {
        EXPECT_NEAR(WorkBeam[r].Rslt[8], 22.5f, 1e-3f);
        EXPECT_NEAR(WorkBeam[r].Rslt[9], 22.5f, 1e-3f);
        EXPECT_NEAR(WorkBeam[r].Rslt[7], 67.5f, 1e-2f);
        EXPECT_NEAR(WorkBeam[r].Rslt[16], 1.1f, 1e-4f); // one sub-beam support
    }
    EXPECT_NEAR(KaiStory[0][kStoryArea], 36.0f, 1e-4f);
}

// Sub-beam C along X at mid-height carries sub-beam B, which rises from the
// bottom girder's mid-point to C's mid-point.  Whatever their numbering, C
// hands its mid-point load on after B has delivered to it.  Hand values
// (5 kN/m2, two-way): the upper 600 x 300 panel gives trapezoids of
// 33.75 kN to the top girder and to C (16.875 kN at each end) and triangles
// of 11.25 kN to the sides; the lower 300 x 300 panels four triangles of
// 11.25 kN each, half of those on B and C at C's mid-point (22.5 kN, handed
// on to C's ends), B's foot 11.25 kN onto the bottom girder.
TEST_F(FloorPassTest, CarryingSubBeamPassesAfterTheCarriedOneForBothNumberings) {
    for (bool carriedFirst : {true, false}) {
        SCOPED_TRACE(carriedFirst);
        BuildSpan(6000, 6000);
        load = -1;
        Pattern(1, 1, 0);
        for (int p : {0, 1, 3}) Mark(p);
        if (carriedFirst) {
            kvtest::AddSubBeam(0, 1, 4, 30);
            kvtest::AddSubBeam(0, 3, 5, 30);
        } else {
            kvtest::AddSubBeam(0, 3, 5, 30);
            kvtest::AddSubBeam(0, 1, 4, 30);
        }
        Run();
        EXPECT_NEAR(Q(Bottom()), 33.75f, 1e-3f);
        EXPECT_NEAR(Q(NodeInfo[0][1][kNodeBeamX]), 33.75f, 1e-3f);
        EXPECT_NEAR(Q(Left()), 56.25f, 1e-3f);
        EXPECT_NEAR(Q(NodeInfo[1][0][kNodeBeamY]), 56.25f, 1e-3f);
        // B's foot is a sub-beam support at mid-span of the bottom girder.
        EXPECT_NEAR(WorkBeam[Bottom()].Rslt[16], 1.1f, 1e-4f);
        EXPECT_NEAR(Delivered(), 180.0f, 1e-3f);
    }
}

// A free cantilever edge (axis "*") without an edge sub-beam takes no load:
// its side has no girders and the panel's load goes to the other sides.
TEST_F(FloorPassTest, FreeCantileverEdgeGetsNothing) {
    BuildSpan(6000, 2000);
    kvtest::SetAxisName(1, 1, QStringLiteral("*"));
    Pattern(0, 0, 0);
    Mark(0);
    Run();
    EXPECT_EQ(calc.Load().FloorLoadPass().MainBeamNum[1], -1);
    EXPECT_EQ(Q(NodeInfo[0][1][kNodeBeamX]), 0.0f);
    EXPECT_NEAR(Delivered(), 60.0f, 1e-3f);
    EXPECT_GT(Q(Bottom()), Q(Left()));
}

// Walls standing on a slab: concrete 24 kN/m3 x t x length x storey height
// plus a 0.5 kN/m2 finish over length x height, per panel area; a wall
// across two panels gives each the part inside it.
TEST_F(FloorPassTest, WallOnSlabInsideOnePanelAndAcrossTwo) {
    kvtest::FreshModel();
    KaiBasic[kFloorWallWeight] = 2400;
    KaiBasic[kFloorWallFinish] = 500;
    calc.Load().KaiDaka1 = 3000.0f;
    nWallOnSlab = 0;
    kvtest::AddWallOnSlab({150, 100, 300, 500, 300}); // 400 cm at y = 300
    const auto unit = [](float x1, float x2) {
        return TRectArray{TPos{x1, 0}, {x2, 0}, {x1, 600}, {x2, 600}};
    };
    // 24e3 N/m3 x 4 x 0.15 x 3 m3 = 43200 N; 500 N/m2 x 4 x 3 m2 = 6000 N.
    EXPECT_NEAR(calc.Load().FloorLoadPass().GetZWallWeight(unit(0, 600)), 49200.0f / 360000.0f, 1e-6f);
    // Split at x = 300: 200 cm in each panel of 300 x 600.
    EXPECT_NEAR(calc.Load().FloorLoadPass().GetZWallWeight(unit(0, 300)), 24600.0f / 180000.0f, 1e-6f);
    EXPECT_NEAR(calc.Load().FloorLoadPass().GetZWallWeight(unit(300, 600)), 24600.0f / 180000.0f, 1e-6f);
    // Passing through a panel without an end inside it.
    EXPECT_NEAR(calc.Load().FloorLoadPass().GetZWallWeight(unit(200, 400)), 24600.0f / 120000.0f, 1e-6f);
    EXPECT_EQ(calc.Load().FloorLoadPass().GetZWallWeight(unit(600, 900)), 0.0f);
}

// In an ordinary snow region a snow-marked panel counts in SnowIndex but
// carries no snow.
TEST_F(FloorPassTest, OrdinarySnowRegionCountsThePanelOnly) {
    BuildSpan(6000, 4000);
    Pattern(0, 0, 3);
    Mark(0);
    SlabList[nSlabList].Snow = 1;
    SnowOpt[kSnowKind] = 1;
    SnowOpt[kSnowUnitWeight] = 30;
    SnowOpt[kSnowDepth] = 20;
    Run();
    EXPECT_EQ(calc.Load().SnowIndex[0], 1);
    EXPECT_NEAR(Delivered(), 120.0f, 1e-3f);
    EXPECT_EQ(Booked(12), 0);
    SnowOpt.fill(0);
}

// Effective slab width of the girders: the clear distance a between the
// girders (1200 - 40 cm across the Y girders, 600 - 40 across the X ones)
// against the girder length l: a (0.5 - 0.6 a / l) when l / 2 > a, else
// 0.1 l.
TEST_F(FloorPassTest, EffectiveSlabWidthOfTheGirders) {
    BuildSpan(6000, 12000);
    Pattern(0, 0, 3);
    Mark(0);
    Run();
    EXPECT_NEAR(WorkBeam[Bottom()].Rslt[4], 60.0f, 1e-3f);
    EXPECT_NEAR(WorkBeam[Left()].Rslt[4], 560.0f * (0.5f - 0.6f * 560.0f / 1200.0f), 1e-3f);
    EXPECT_EQ(WorkBeam[Bottom()].Data[15], 1);
}

// Spans: the plane of the corners.
TEST_F(FloorPassTest, MonoPitchSpanIsDevelopedOntoItsPlane) {
    // The top corners 3 m above the bottom ones over 4 m: 3-4-5 slope,
    // cos = 0.8.  The Y girders measure 5 m, the floor area is the developed
    // 30 m2, the girders carry 5 kN/m2 over the plan 24 m2.
    BuildSpan(6000, 4000);
    NodeInfo[0][1][kNodeLevel] = NodeInfo[1][1][kNodeLevel] = 3000;
    Pattern(0, 0, 1);
    Mark(0);
    Run();
    EXPECT_TRUE(Codes().empty());
    EXPECT_NEAR(calc.Load().FloorLoadPass().MainBeamLen[2][1], 500.0f, 0.01f);
    EXPECT_NEAR(calc.Load().FloorLoadPass().MainBeamLen[0][1], 600.0f, 0.01f);
    EXPECT_NEAR(KaiStory[0][kStoryArea], 30.0f, 1e-3f);
    EXPECT_NEAR(Delivered(), 120.0f, 1e-2f);
    EXPECT_NEAR(Q(Left()), 60.0f, 1e-2f);
    EXPECT_NEAR(static_cast<double>(Booked(1, nSlabList)), 4.0 * 30.0 * 1000.0, 20.0);
}

TEST_F(FloorPassTest, CornersOffOnePlaneAreDistributedFlat) {
    BuildSpan(6000, 4000);
    NodeInfo[1][1][kNodeLevel] = 500;
    Pattern(0, 0, 3);
    Mark(0);
    Run();
    EXPECT_EQ(Codes(), std::vector<int>{224});
    EXPECT_EQ(MsgList[1].Frame, 0); // row y1
    EXPECT_NEAR(KaiStory[0][kStoryArea], 24.0f, 1e-4f);
    EXPECT_NEAR(calc.Load().FloorLoadPass().MainBeamLen[3][1], 400.0f, 1e-3f);
}

// A level span whose intermediate girder node is raised by more than
// 1.1 mm: message 225 for that node, nothing for 1 mm.
TEST_F(FloorPassTest, RaisedIntermediateNodeOfALevelSpan) {
    for (int raise : {1, 2}) {
        SCOPED_TRACE(raise);
        BuildSplitSpan();
        NodeInfo[1][0][kNodeLevel] = static_cast<int16_t>(raise);
        Pattern(0, 0, 3);
        Mark(0);
        Run();
        EXPECT_EQ(calc.Load().FloorLoadPass().MainBeamNum[0], 2);
        EXPECT_EQ(calc.Load().FloorLoadPass().MainNodeNum[0], 1);
        if (raise == 1) {
            EXPECT_TRUE(Codes().empty());
        } else {
            ASSERT_EQ(Codes(), std::vector<int>{225});
            EXPECT_EQ(MsgList[1].Dir, 0);   // along X
            EXPECT_EQ(MsgList[1].Frame, 0); // row y1
            EXPECT_EQ(MsgList[1].Axis, 1);  // the node's X index
        }
        EXPECT_NEAR(Delivered(), 120.0f, 1e-3f);
    }
}

// A side bent by a moved node: the outline is widened over the node, the
// panel counts the elements inside its real outline (the rectangle and the
// 600 x 50 cm triangle below it, 25.5 m2), and their load reaches the real
// girders; straight sides keep the span's corners.
TEST_F(FloorPassTest, BentSideWidensTheOutlineAndCarriesItsElements) {
    BuildSplitSpan();
    kvtest::MoveNode(1, 0, 0, -500);
    Pattern(1, 0, 0);
    Mark(0);
    Mark(1);
    Run();
    EXPECT_EQ(calc.Load().FloorLoadPass().MainNodeNum[0], 1);
    EXPECT_NEAR(calc.Load().FloorLoadPass().MainBeamLen[0][1], std::sqrt(300.0f * 300.0f + 50.0f * 50.0f), 1e-2f);
    EXPECT_NEAR(KaiStory[0][kStoryArea], 25.5f, 0.1f);
    EXPECT_NEAR(Delivered(), 5.0f * KaiStory[0][kStoryArea], 0.02f);
    EXPECT_NEAR(Corrections(), 1.0f * KaiStory[0][kStoryArea], 0.02f);
    // Both bottom girders take load, symmetrically.
    EXPECT_GT(Q(Bottom(0, 0)), 0.0f);
    EXPECT_NEAR(Q(Bottom(0, 0)), Q(Bottom(1, 0)), 0.02f);

    TPosArray outline{};
    outline[0] = {0, 0};
    outline[1] = {600, 0};
    outline[2] = {0, 400};
    outline[3] = {600, 400};
    const TPosArray straight = outline;
    calc.Load().FloorLoadPass().SetSubFrameOutline(0, outline, {0, 0, 0, 0});
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(outline[i].x == straight[i].x && outline[i].y == straight[i].y) << i;
    calc.Load().FloorLoadPass().MainNodeNum[0] = 1;
    calc.Load().FloorLoadPass().MainNodePos[0][0] = {0, 0};
    calc.Load().FloorLoadPass().MainNodePos[0][1] = {300, -50};
    calc.Load().FloorLoadPass().MainNodePos[0][2] = {600, 0};
    calc.Load().FloorLoadPass().SetSubFrameOutline(0, outline, {1, 0, 0, 0});
    EXPECT_NEAR(outline[0].y, -50.1f, 1e-3f);
    EXPECT_NEAR(outline[1].y, -50.1f, 1e-3f);
    EXPECT_NEAR(outline[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(outline[3].y, 400.0f, 1e-3f);
}

// Spans the pass leaves alone: a stored division that no longer fits the
// span, and a single panel without a floor load.  Neither counts its girders
// as slab sides nor books an area.
TEST_F(FloorPassTest, PatternsThatDoNotFitOrCarryNothingAreSkipped) {
    for (bool fits : {false, true}) {
        SCOPED_TRACE(fits);
        BuildSpan(6000, 4000);
        Pattern(fits ? 0 : 1, 0, 3);
        if (!fits) {
            // One division 7000 mm from the start of a 6000 mm side.
            SlabInfo[0].Data[0] = 1;
            SlabInfo[0].Data[4] = 7000;
            Mark(0);
        }
        Run();
        EXPECT_EQ(Delivered(), 0.0f);
        EXPECT_EQ(KaiStory[0][kStoryArea], 0.0f);
        EXPECT_EQ(WorkBeam[Bottom()].Data[15], 0);
        EXPECT_TRUE(calc.Load().ELoadName.isEmpty());
    }
}

// Conservation: whatever the shape, the girders' end shears and the node
// loads add up to the floor load over the plan area, the node corrections
// to (frame - seismic) load over it, and the floor area is the developed
// one.
TEST_F(FloorPassTest, WholeFloorLoadArrivesOnGirdersAndNodes) {
    struct Shape {
        const char* name;
        float lx, ly;
        int nx, ny, xy;
        std::function<void(FloorPassTest&)> build;
        float developed = 0.0f; // m2, 0 = the plan area
    };
    const auto marks = [](std::vector<int> points) {
        return [points](FloorPassTest& t) {
            for (int p : points) t.Mark(p);
        };
    };
    const std::vector<Shape> shapes = {
        {"two-way", 6000, 4000, 0, 0, 0, marks({0})},
        {"carried in X", 6000, 4000, 0, 0, 1, marks({0})},
        {"carried in Y", 6000, 4000, 0, 0, 2, marks({0})},
        {"short side", 4000, 7000, 0, 0, 3, marks({0})},
        {"uneven divisions", 6150, 4330, 2, 1, 0,
         [](FloorPassTest& t) {
             for (int p : {0, 1, 4, 5}) t.Mark(p);
             kvtest::AddSubBeam(0, 1, 9, 30);
             kvtest::AddSubBeam(0, 4, 7, 30);
         }},
        {"framed-in sub-beam", 6000, 6000, 1, 1, 0,
         [](FloorPassTest& t) {
             for (int p : {0, 1, 3}) t.Mark(p);
             kvtest::AddSubBeam(0, 3, 5, 30);
             kvtest::AddSubBeam(0, 1, 4, 30);
         }},
        {"crossing sub-beams", 6000, 6000, 1, 1, 3,
         [](FloorPassTest& t) {
             for (int p : {0, 1, 3, 4}) t.Mark(p);
             kvtest::AddSubBeam(0, 3, 5, 30);
             kvtest::AddSubBeam(0, 1, 7, 30);
         }},
        {"two levels of framing", 9000, 9000, 2, 2, 0,
         [](FloorPassTest& t) {
             // Grid of 4 x 4 points: a girder-to-girder sub-beam along X at
             // row 2, one along Y at column 1 below it, one along X at row 1
             // from the left side into that one.
             for (int p : {0, 1, 4, 5, 8}) t.Mark(p);
             kvtest::AddSubBeam(0, 8, 11, 30);
             kvtest::AddSubBeam(0, 1, 9, 30);
             kvtest::AddSubBeam(0, 4, 5, 30);
         }},
        {"cantilever side", 6000, 2000, 0, 0, 0,
         [](FloorPassTest& t) {
             kvtest::SetAxisName(1, 1, QStringLiteral("*"));
             t.Mark(0);
         }},
        {"cantilever sub-beam", 6000, 2000, 1, 0, 0,
         [](FloorPassTest& t) {
             kvtest::SetAxisName(1, 1, QStringLiteral("*"));
             t.Mark(0);
             t.Mark(1);
             kvtest::AddSubBeam(0, 1, 4, 30, 1);
         }},
        {"edge sub-beam on a cantilever side", 6000, 2000, 1, 0, 0,
         [](FloorPassTest& t) {
             kvtest::SetAxisName(1, 1, QStringLiteral("*"));
             t.Mark(0);
             kvtest::AddSubBeam(0, 3, 5, 30);
         }},
        {"sub-beam ending on a girderless side", 6000, 2000, 1, 0, 0,
         [](FloorPassTest& t) {
             kvtest::SetAxisName(1, 1, QStringLiteral("*"));
             t.Mark(0);
             t.Mark(1);
             kvtest::AddSubBeam(0, 1, 4, 30);
         }},
        {"crossing sub-beam ending on an earlier sub-beam", 8000, 8000, 3, 3, 0,
         [](FloorPassTest& t) {
             // Grid of 5 x 5 points: Z up column 3 from girder to girder,
             // X1 along row 2 from the left side into Z's interior point
             // 13, Y1 up column 1 crossing X1.  Z has the lowest number, so
             // it would hand point 13 on before X1 puts its end share there.
             for (int j = 0; j <= 3; ++j)
                 for (int i = 0; i <= 3; ++i) t.Mark(i + 5 * j);
             kvtest::AddSubBeam(0, 3, 23, 30);
             kvtest::AddSubBeam(0, 10, 13, 30);
             kvtest::AddSubBeam(0, 1, 21, 30);
         }},
        {"pinwheel of sub-beams", 9000, 9000, 2, 2, 0,
         [](FloorPassTest& t) {
             // Four sub-beams, each from a side onto the next one's
             // interior point: 4-6 onto 2-10, 2-10 onto 9-11, 9-11 onto
             // 5-13, 5-13 onto 4-6.  No order hands everything on in one
             // go.
             for (int j = 0; j <= 2; ++j)
                 for (int i = 0; i <= 2; ++i) t.Mark(i + 4 * j);
             kvtest::AddSubBeam(0, 4, 6, 30);
             kvtest::AddSubBeam(0, 2, 10, 30);
             kvtest::AddSubBeam(0, 9, 11, 30);
             kvtest::AddSubBeam(0, 5, 13, 30);
         }},
        {"cantilever sub-beam rooted on a sub-beam", 6000, 4000, 1, 1, 0,
         [](FloorPassTest& t) {
             // A free top edge; a sub-beam along row 1 from girder to girder
             // carries at its mid-point 4 a cantilever sub-beam up to the
             // edge.
             kvtest::SetAxisName(1, 1, QStringLiteral("*"));
             for (int p : {0, 1, 3, 4}) t.Mark(p);
             kvtest::AddSubBeam(0, 3, 5, 30);
             kvtest::AddSubBeam(0, 4, 7, 30, 1);
         }},
        {"mono-pitch", 6000, 4000, 1, 1, 3,
         [](FloorPassTest& t) {
             NodeInfo[0][1][kNodeLevel] = NodeInfo[1][1][kNodeLevel] = 3000;
             for (int p : {0, 1, 3, 4}) t.Mark(p);
             kvtest::AddSubBeam(0, 1, 7, 30);
         },
         30.0f},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        BuildSpan(s.lx, s.ly);
        load = -1;
        Pattern(s.nx, s.ny, s.xy);
        s.build(*this);
        Run();
        const float plan = s.lx * s.ly / 1e6f;
        const float tol = 2e-4f * plan * 5.0f;
        EXPECT_NEAR(Delivered(), 5.0f * plan, tol);
        EXPECT_NEAR(Corrections(), 1.0f * plan, tol);
        EXPECT_NEAR(KaiStory[0][kStoryArea], s.developed > 0.0f ? s.developed : plan, 1e-3f);
    }
}

// A snow case pass over a floor the ordinary pass has done books no second
// slab-side count or effective slab width and repeats no message: corners
// off one plane (224) and a raised intermediate node (225).
TEST_F(FloorPassTest, SnowCasePassRepeatsNoOrdinaryBooking) {
    for (bool offPlane : {true, false}) {
        SCOPED_TRACE(offPlane);
        if (offPlane) {
            BuildSpan(6000, 4000);
            NodeInfo[1][1][kNodeLevel] = 500;
        } else {
            BuildSplitSpan();
            NodeInfo[1][0][kNodeLevel] = 2;
        }
        Pattern(0, 0, 3);
        Mark(0);
        Run();
        const std::vector<int> codes = Codes();
        ASSERT_EQ(codes, std::vector<int>{offPlane ? 224 : 225});
        std::vector<int> sides;
        std::vector<float> widths;
        for (const WorkForBeam& w : WorkBeam) {
            sides.push_back(w.Data[15]);
            widths.push_back(w.Rslt[4]);
        }
        ASSERT_GT(*std::max_element(sides.begin(), sides.end()), 0);
        calc.Load().FloorLoadPass().FloorPass(kFloorPassSnowCase);
        EXPECT_EQ(Codes(), codes);
        for (size_t r = 0; r < WorkBeam.size(); ++r) {
            EXPECT_EQ(WorkBeam[r].Data[15], sides[r]) << r;
            EXPECT_EQ(WorkBeam[r].Rslt[4], widths[r]) << r;
        }
    }
}

// The floor with its girder pass: a girder from level 0 to 1000 mm over
// 6000 mm takes its member load with angle ArcTan(1000 / 6000) and the true
// length; node loads count in the floor's weight.
TEST_F(FloorPassTest, GirderPassUsesTheGirderSlope) {
    BuildSpan(6000, 4000);
    NodeInfo[1][0][kNodeLevel] = 1000;
    const int ml = kvtest::AddMemberLoad(1, QStringLiteral("M1"), 10);
    const int b = Bottom();
    BeamInfo[b][kBeamLoad] = static_cast<int16_t>(ml);
    kvtest::AddNodeLoad(0, 1, QStringLiteral("N1"), 125);
    Run();
    calc.Load().FloorLoadPass().FloorGirders();
    const long long members = Booked(10);
    calc.Load().FloorLoadPass().FloorNodeLoads();
    EXPECT_EQ(Booked(10) - members, 12500);
    const std::array<float, 17> got = WorkBeam[b].Rslt;
    // The same member load applied by hand.
    Run();
    for (auto& w : WorkBeam) w.Rslt.fill(0.0f);
    calc.Load().GirderLoads().CalcMainBeam2(std::sqrt(6000.0f * 6000.0f + 1000.0f * 1000.0f) * 0.001f,
                                     std::atan(1000.0f / 6000.0f), b, ml, 0);
    for (int i = 5; i <= 9; ++i) EXPECT_NEAR(got[i], WorkBeam[b].Rslt[i], 1e-5f) << i;
    EXPECT_GT(got[8], 0.0f);
}

// A 2 x 2-span building through the load stage: the floor loads of every
// span reach W2's load terms, and the floor weights and areas are booked.
TEST(FloorPassBuilding, TwoByTwoSpansThroughTheLoadStage) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000, 5000}, {0, 3500});
    const int entry = kvtest::AddSlabLoad(QStringLiteral("S1"), kFrame, kSeismic, 3);
    for (int k = 0; k <= 1; ++k) {
        LoadFloor(k, 1);
        int slot = 0;
        for (int ix = 0; ix < 2; ++ix)
            for (int iy = 0; iy < 2; ++iy, ++slot) {
                kvtest::PutPattern(ix, iy, slot, 0, 0);
                kvtest::SetSlabMark(slot, 0, entry);
            }
        kvtest::Derive();
        kvtest::SaveFloor(k);
    }
    LoadFloor(0, 1);
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    struct TKeep : kvtest::TELoadKeepingCalc {
        using TELoadKeepingCalc::TELoadKeepingCalc;
        // The wind table would take the floor areas' place in KaiStory.
        void CalcWindLoad() override {}
    } calc(sink, stages);
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre());

    // 4 spans of 30 m2 on each of the two floors.
    EXPECT_NEAR(KaiStory[0][kStoryArea] + KaiStory[1][kStoryArea], 240.0f, 0.01f) << "areas";
    for (int k = 0; k <= 1; ++k) {
        const QString key = QString::number((k + 100) * 100000 + 1000 + nSlabList);
        const int i = static_cast<int>(calc.Names.indexOf(key));
        ASSERT_GE(i, 0) << k;
        EXPECT_NEAR(calc.Values[i].toDouble() / 1000.0, 4.0 * 120.0, 0.1) << k;
    }
    // W2: QL + QR over every girder record adds up to the floor loads of
    // both floors (5 kN/m2 x 240 m2) plus their own weights.
    const QByteArray w2 = kvtest::FileBytes(kBeamWorkFile);
    ASSERT_EQ(w2.size(), qint64(nW2Num) * TBeamWorkRec::kBytes);
    double sum = 0.0;
    int loaded = 0;
    for (int r = 0; r < nW2Num; ++r) {
        const qint64 at = qint64(r) * TBeamWorkRec::kBytes + TBeamWorkRec::kDataBytes;
        const float ql = kvtest::At<float>(w2, at + 4 * 8), qr = kvtest::At<float>(w2, at + 4 * 9);
        sum += ql + qr;
        if (ql > 0.0f) ++loaded;
    }
    EXPECT_EQ(loaded, nW2Num);
    EXPECT_GT(sum, 5.0 * 240.0);
}

} // namespace
