// The snow load case: the snow pass of a floor carries the full snow of the
// snow-marked panels and cantilever slabs to the girders and nodes without
// touching what the ordinary pass booked; the case files W30 to W32 through
// the load stage; cantilever girders carry their tip to the root.
#include "CalcDoubles.h"
#include "calc/FloorPass.h"
#include "calc/TheCalc.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "support/Fixture.h"

#include <QFile>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>

using namespace kv6;

namespace {

struct TSnowCalc : TTheCalc {
    using TTheCalc::CalcPreSnow;
    using TTheCalc::TTheCalc;
    bool UpdateELoad() override { return true; }
};

// Snow of 20 N/m2 per cm over 100 cm: 2 kN/m2.
void SetSnow(int region, int shape = 0) {
    SnowOpt = {static_cast<int16_t>(region), 20, 100, static_cast<int16_t>(shape), 0, 0};
}

class SnowPassTest : public ::testing::Test {
public:
    // One span of lx by ly mm with girders on every side.
    void BuildSpan(float lx, float ly) {
        kvtest::FreshModel();
        kvtest::SetSpans({lx}, {ly});
        kvtest::SetFloors({0, 3000});
        for (auto& column : NodeInfo)
            for (GridPoint& p : column) p[0] = p[1] = p[2] = -1;
        nColumnInfo = -1;
        nBeamInfo = -1;
        const int g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        kvtest::PlaceGrid(g, c);
        for (int ix = 0; ix <= 1; ++ix)
            for (int iy = 0; iy <= 1; ++iy)
                NodeInfo[ix][iy][kNodeNumber] = static_cast<int16_t>(ix * 2 + iy + 1);
        kvtest::Derive();
        nMsg = 0;
    }
    void Prepare() {
        WorkBeam.assign(BeamInfo.size(), WorkForBeam{});
        calc.Load().NodeLoadArray.assign(6, {0.0f, 0.0f});
        calc.Load().NodeELoadArray.assign(6, 0.0f);
        calc.Load().TargetKai = 0;
        calc.Load().KaiDaka1 = 3000.0f;
        KaiStory[0].fill(0.0f);
        calc.Load().ELoadName.clear();
        calc.Load().ELoadVal.clear();
        calc.Load().SnowIndex.fill(0);
    }
    float Delivered() const {
        float s = 0.0f;
        for (const WorkForBeam& w : WorkBeam) s += w.Rslt[8] + w.Rslt[9];
        for (const auto& n : calc.Load().NodeLoadArray) s += n[0] + n[1];
        return s;
    }
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TSnowCalc calc{sink, stages};
};

// Whatever the shape, the snow pass delivers snow x plan area (the slope
// factor on an inclined span), books no area, seismic weight, node
// correction or snow count, and leaves panels without snow unloaded.
TEST_F(SnowPassTest, FullSnowOverThePlanAndNothingElseBooked) {
    struct Shape {
        const char* name;
        int nx, ny, xy;
        bool snow;
        int shape;
        std::function<void()> build;
        float expected; // kN
    };
    const float plan = 24.0f; // 6 x 4 m
    const float a = std::atan(3000.0f / 4000.0f);
    const std::vector<Shape> shapes = {
        {"two-way", 0, 0, 0, true, 0, [] {}, 2.0f * plan},
        {"short side", 0, 0, 3, true, 0, [] {}, 2.0f * plan},
        {"framed sub-beam", 1, 0, 0, true, 0, [] { kvtest::AddSubBeam(0, 1, 4, 0); }, 2.0f * plan},
        {"cantilever side", 0, 0, 0, true, 0, [] { kvtest::SetAxisName(1, 1, QStringLiteral("*")); },
         2.0f * plan},
        {"mono-pitch, shape factor off", 0, 0, 3, true, 0,
         [] { NodeInfo[0][1][kNodeLevel] = NodeInfo[1][1][kNodeLevel] = 3000; }, 2.0f * plan},
        {"mono-pitch, shape factor on", 0, 0, 3, true, 1,
         [] { NodeInfo[0][1][kNodeLevel] = NodeInfo[1][1][kNodeLevel] = 3000; },
         2.0f * std::sqrt(std::cos(1.5f * a)) * plan},
        {"no snow mark", 0, 0, 0, false, 0, [] {}, 0.0f},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        BuildSpan(6000, 4000);
        SetSnow(1, s.shape);
        kvtest::PutPattern(0, 0, 0, s.nx, s.ny);
        const int load = kvtest::AddSlabLoad(QStringLiteral("S1"), 500, 400, s.xy);
        SlabList[nSlabList].Snow = s.snow ? 1 : 0;
        for (int p = 0; p < 2; ++p) kvtest::SetSlabMark(0, p, load);
        if (s.nx > 0) kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 300, 600);
        s.build();
        Prepare();
        calc.Load().FloorLoadPass().FloorPass(kFloorPassOrdinary);
        const float area = KaiStory[0][kStoryArea];
        const QStringList names = calc.Load().ELoadName, values = calc.Load().ELoadVal;
        const float corrections =
            std::accumulate(calc.Load().NodeELoadArray.begin(), calc.Load().NodeELoadArray.end(), 0.0f);
        const auto counted = calc.Load().SnowIndex;
        for (WorkForBeam& w : WorkBeam) w.Rslt.fill(0.0f);
        for (auto& n : calc.Load().NodeLoadArray) n = {0.0f, 0.0f};

        calc.Load().FloorLoadPass().FloorPass(kFloorPassSnowCase);
        EXPECT_NEAR(Delivered(), s.expected, 2e-4f * plan * 2.0f);
        EXPECT_EQ(KaiStory[0][kStoryArea], area);
        EXPECT_EQ(calc.Load().ELoadName, names);
        EXPECT_EQ(calc.Load().ELoadVal, values);
        EXPECT_EQ(std::accumulate(calc.Load().NodeELoadArray.begin(), calc.Load().NodeELoadArray.end(), 0.0f), corrections);
        EXPECT_EQ(calc.Load().SnowIndex, counted);
    }
}

// The snow of a cantilever slab goes onto its girder and, for the corner
// parts beyond the girder's ends, onto the end nodes; a slab whose floor
// load has no snow, or a steep roof, gives nothing.
TEST_F(SnowPassTest, CantileverSlabTakesTheSnowOfItsEntry) {
    BuildSpan(6000, 4000);
    SetSnow(1);
    const int load = kvtest::AddSlabLoad(QStringLiteral("S1"), 500, 400, 0);
    const int b = NodeInfo[0][0][kNodeBeamX];
    BeamRow& row = BeamInfo[b];
    row[kBeamCanti] = 1;
    row[kBeamCantiSlab] = static_cast<int16_t>(load);
    row[kBeamCantiLen] = 1000;
    row[kBeamCantiStart] = -500; // a 0.5 m corner part before the start
    Prepare();
    for (bool snow : {false, true}) {
        SlabList[nSlabList].Snow = snow ? 1 : 0;
        Prepare();
        calc.Load().Snow().CalcCantiSlabSnow(b, 1, 3, 0.0f, 6.0f);
        // 2 kN/m2 over 1 m: 2 kN/m along 6 m, and 0.5 m x 2 kN/m at node 1.
        EXPECT_NEAR(WorkBeam[b].Rslt[8] + WorkBeam[b].Rslt[9], snow ? 12.0f : 0.0f, 1e-4f);
        EXPECT_NEAR(calc.Load().NodeLoadArray[1][1], snow ? 1.0f : 0.0f, 1e-5f);
        EXPECT_EQ(KaiStory[0][kStoryArea], 0.0f);
    }
    SetSnow(1, 1);
    Prepare();
    calc.Load().Snow().CalcCantiSlabSnow(b, 1, 3, 1.1f, 6.0f); // steeper than 60 degrees
    EXPECT_EQ(WorkBeam[b].Rslt[8], 0.0f);
}

// Cantilever girders of the frame: kind 1 (root at the start) whose tip
// node carries 5 kN, kind 2 (root at the end) whose tip carries 4 kN and
// girder end shears at the tip of 1 + 2 kN.
TEST(SnowCanti, TipCarriedToTheRoot) {
    kvtest::UseFreshWorkFolder();
    kvtest::FreshModel();
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TSnowCalc calc(sink, stages);
    JikuKaiNum[2] = 1;
    nW2Num = 2;
    nW4Num = 4;
    calc.Load().SnowIndex.fill(0);
    calc.Load().SnowIndex[1] = 1;
    nStrStat = 1; // a Y frame: moments in item 2
    nStepNum = 3;
    for (auto& column : FrameData)
        for (auto& cell : column) cell.fill(0), cell[kFrameBeam] = -1;
    const auto cell = [](int p, int pos, int node) -> FrameNode& {
        FrameNode& c = FrameData[p][1];
        c[kFramePos] = pos;
        c[kFrameNodeNumber] = node;
        return c;
    };
    cell(0, 0, 1);
    cell(1, 2000, 2);
    cell(2, 5000, 3);
    cell(3, 6500, 4);
    // Girder 1 from position 0 to 1, root at the start; girder 2 from 2 to
    // 3, root at the end; floor 0 has no snow and keeps its girder.
    FrameData[0][1][kFrameBeam] = 0, FrameData[0][1][kFrameBeamNumber] = 1,
    FrameData[0][1][kFrameBeamLen] = 1;
    FrameData[0][1][kFrameCanti] = 1;
    FrameData[2][1][kFrameBeam] = 1, FrameData[2][1][kFrameBeamNumber] = 2,
    FrameData[2][1][kFrameBeamLen] = 1;
    FrameData[2][1][kFrameCanti] = 2;
    FrameData[0][0] = FrameData[0][1];

    const float g1[16] = {-1.0f, 0.5f, 0.7f, 2.0f, 1.0f};
    const float g2[16] = {-0.4f, 0.6f, 0.3f, 0.5f, 1.5f};
    const float n[4][6] = {
        {0.1f, 0, 0, 2.0f, 0, 0}, {5.0f, 0, 0, 0, 0, 0}, {4.0f, 0, 0, 1.0f, 2.0f, 0}, {0.2f}};
    {
        QFile f(WorkFileName(kW30SnowBeam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(g1), 64);
        f.write(reinterpret_cast<const char*>(g2), 64);
        QFile w(WorkFileName(kW32SnowNode));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(reinterpret_cast<const char*>(n), sizeof n);
    }
    calc.Load().Snow().CalcCantiSnow();
    const QByteArray b30 = kvtest::FileBytes(kW30SnowBeam), b32 = kvtest::FileBytes(kW32SnowNode);
    const auto G = [&](int r, int i) { return kvtest::At<float>(b30, (r - 1) * 64 + 4 * i); };
    const auto N = [&](int node, int i) { return kvtest::At<float>(b32, (node - 1) * 24 + 4 * i); };

    // Kind 1, len 2 m, P = 5: CL = -1 + 0.5 - 10, QL = 7.
    EXPECT_FLOAT_EQ(G(1, 0), -10.5f);
    EXPECT_FLOAT_EQ(G(1, 3), 7.0f);
    for (int i : {1, 2, 4}) EXPECT_EQ(G(1, i), 0.0f) << i;
    EXPECT_FLOAT_EQ(N(1, 0), 0.1f + 7.0f);
    EXPECT_EQ(N(2, 0), 0.0f);
    EXPECT_FLOAT_EQ(N(1, 2), 10.5f);
    EXPECT_EQ(N(1, 1), 0.0f);
    // Kind 2, len 1.5 m, P = 4 + 1 + 2 = 7 at the free start: CR = 0.2 +
    // 10.5, QR = 8.5.
    EXPECT_FLOAT_EQ(G(2, 1), 10.7f);
    EXPECT_FLOAT_EQ(G(2, 4), 8.5f);
    for (int i : {0, 2, 3}) EXPECT_EQ(G(2, i), 0.0f) << i;
    EXPECT_EQ(N(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(N(4, 0), 0.2f + 8.5f);
    EXPECT_FLOAT_EQ(N(4, 2), -10.7f);
}

// Through the load stage: a two-storey building whose roof slabs carry
// snow and whose first floor slabs do not.  W30 holds the roof girders'
// snow terms only, W32 the node loads; together they make the snow over
// the roof's plan; W31 is zero.
TEST(SnowCaseBuilding, RoofSnowThroughTheLoadStage) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    const int plain = kvtest::AddSlabLoad(QStringLiteral("S1"), 500, 400, 3);
    const int roof = kvtest::AddSlabLoad(QStringLiteral("R1"), 600, 500, 3);
    SlabList[nSlabList].Snow = 1;
    for (int k = 0; k <= 2; ++k) {
        LoadFloor(k, 1);
        for (int ix = 0; ix < 2; ++ix) {
            kvtest::PutPattern(ix, 0, ix, 0, 0);
            kvtest::SetSlabMark(ix, 0, k == 2 ? roof : plain);
        }
        kvtest::Derive();
        kvtest::SaveFloor(k);
    }
    LoadFloor(0, 1);
    SetSnow(1);
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TSnowCalc calc(sink, stages);
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre());
    EXPECT_TRUE(sink.Has(QStringLiteral("積雪時の荷重を計算しています。")));
    EXPECT_EQ(calc.Load().SnowIndex[2], 2);
    EXPECT_EQ(calc.Load().SnowIndex[1], 0);

    const QByteArray w30 = kvtest::FileBytes(kW30SnowBeam), w31 = kvtest::FileBytes(kW31SnowColumn),
                     w32 = kvtest::FileBytes(kW32SnowNode);
    ASSERT_EQ(w30.size(), qint64(nW2Num) * 64);
    ASSERT_EQ(w31.size(), qint64(nW3Num) * 56);
    ASSERT_EQ(w32.size(), qint64(nW4Num) * 24);
    EXPECT_EQ(w31.count('\0'), w31.size());

    // The girders of each floor by running number.
    std::vector<int> floorOf(size_t(nW2Num) + 1, -1);
    for (int k = 0; k <= 2; ++k) {
        LoadFloor(k, 1);
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
            for (int iy = 0; iy <= JikuKaiNum[1]; ++iy)
                for (int d = 1; d <= 2; ++d)
                    if (const int row = NodeInfo[ix][iy][d]; row >= 0)
                        floorOf[BeamInfo[row][kBeamNumber]] = k;
    }
    double roofShear = 0.0;
    for (int r = 1; r <= nW2Num; ++r) {
        const float ql = kvtest::At<float>(w30, (r - 1) * 64 + 12),
                    qr = kvtest::At<float>(w30, (r - 1) * 64 + 16);
        if (floorOf[r] != 2) {
            EXPECT_EQ(ql, 0.0f) << r;
            EXPECT_EQ(qr, 0.0f) << r;
        }
        for (int i = 5; i < 16; ++i) EXPECT_EQ(kvtest::At<float>(w30, (r - 1) * 64 + 4 * i), 0.0f);
        if (floorOf[r] == 2) roofShear += ql + qr;
    }
    double nodes = 0.0;
    for (int n = 1; n <= nW4Num; ++n) nodes += kvtest::At<float>(w32, (n - 1) * 24);
    EXPECT_NEAR(roofShear + nodes, 2.0 * 60.0, 0.05);
    EXPECT_GT(roofShear, 100.0);
}

} // namespace
