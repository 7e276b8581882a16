// The mat-foundation reaction case: the pattern as the ground pressure sees
// it, the unit-pressure pass of the lowest floor, the case files W40 to W42
// through the load stage, the rigid base slab, and the solver loads of the
// case from the long-term axial forces.
#include "calc/MatBase.h"

#include "CalcDoubles.h"
#include "calc/FloorPass.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "support/Fixture.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

struct TBaseCalc : TTheCalc {
    using TTheCalc::CalcPreBase;
    using TTheCalc::CalcStrBase;
    using TTheCalc::TTheCalc;
    bool UpdateELoad() override { return true; }
};

// ---------------------------------------------------------------------------
// The pattern
// ---------------------------------------------------------------------------

// A 2 x 2 division pattern (points i + 4 j): a carrier along row 2 from
// side to side, a sub-beam up column 1 from the bottom side onto it.
kv::SubFrame CarrierAndCarried() {
    kv::SubFrame p{};
    p.Data[kSubCountX] = 2;
    p.Data[kSubCountX + 1] = 2;
    for (auto& b : p.Beam) b[kSubBeamMark] = -1;
    p.Beam[0] = {8, 11, 0, 0, 0, 0, 0, 0, -1, 0};
    p.Beam[1] = {1, 9, 1, 0, 0, 0, 0, 0, -1, 0};
    return p;
}

TEST(RemoveSubBeam, CarriedSubBeamsFollowTheirCarrier) {
    // Removing the carrier leaves the carried one resting on nothing: it
    // goes as well.
    kv::SubFrame p = CarrierAndCarried();
    EXPECT_EQ(RemoveSubBeam(p, 0), 1);
    EXPECT_EQ(p.Beam[0][kSubBeamMark], -1);
    EXPECT_EQ(p.Beam[0][0], 0);
    EXPECT_EQ(RemoveSubBeam(p, 1), -1);
    EXPECT_EQ(p.Beam[1][kSubBeamMark], -1);

    // A sub-beam ending on a remaining one stays when another goes.
    p = CarrierAndCarried();
    p.Beam[2] = {4, 7, 0, 0, 0, 0, 0, 0, -1, 0}; // row 1, side to side
    EXPECT_EQ(RemoveSubBeam(p, 2), -1);
    EXPECT_EQ(p.Beam[1][kSubBeamMark], 1);

    // A cantilever sub-beam rooted on the border needs nothing at its tip;
    // an ordinary one ending at the same interior point does.
    p = CarrierAndCarried();
    p.Beam[2] = {2, 6, 0, 0, 0, 0, 0, 0, -1, 1};
    EXPECT_EQ(RemoveSubBeam(p, 1), -1);
    p.Beam[2][9] = 0;
    EXPECT_EQ(RemoveSubBeam(p, 1), 2);
}

TEST(RemoveSubBeam, OnlyReceivingSubBeamsStayForTheMat) {
    kvtest::FreshModel();
    const int receiving = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 300, 600);
    SubBeamList[nSubBeamList][7] = 1;
    const int plain = kvtest::AddSubBeamSection(QStringLiteral("B2"), 0, 300, 600);
    struct Case {
        int carrier, carried;
        bool carrierStays, carriedStays;
    };
    for (const Case c : {Case{receiving, plain, true, false}, Case{plain, receiving, false, false},
                         Case{receiving, receiving, true, true}, Case{plain, plain, false, false}}) {
        kv::SubFrame p = CarrierAndCarried();
        p.Beam[0][kSubBeamMark] = static_cast<int16_t>(c.carrier);
        p.Beam[1][kSubBeamMark] = static_cast<int16_t>(c.carried);
        RemoveMatSubBeams(p);
        EXPECT_EQ(p.Beam[0][kSubBeamMark] >= 0, c.carrierStays) << c.carrier << c.carried;
        EXPECT_EQ(p.Beam[1][kSubBeamMark] >= 0, c.carriedStays) << c.carrier << c.carried;
    }
}

// Two receiving sub-beams that meet end to end at an inner point rest on
// nothing there: a continuation along the same line is no support, so when
// a sub-beam that takes no reaction goes, they go with it.
TEST(RemoveSubBeam, ALineContinuedAtAnInnerPointIsNoSupport) {
    kvtest::FreshModel();
    const int receiving = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 300, 600);
    SubBeamList[nSubBeamList][7] = 1;
    const int plain = kvtest::AddSubBeamSection(QStringLiteral("B2"), 0, 300, 600);
    kv::SubFrame p{};
    p.Data[kSubCountX] = 2;
    p.Data[kSubCountX + 1] = 2;
    for (auto& b : p.Beam) b[kSubBeamMark] = -1;
    p.Beam[0] = {4, 5, static_cast<int16_t>(receiving), 0, 0, 0, 0, 0, -1, 0}; // (0,1)..(1,1)
    p.Beam[1] = {5, 7, static_cast<int16_t>(receiving), 0, 0, 0, 0, 0, -1, 0}; // (1,1)..(3,1)
    p.Beam[2] = {2, 14, static_cast<int16_t>(plain), 0, 0, 0, 0, 0, -1, 0};    // column 2, side to side
    RemoveMatSubBeams(p);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p.Beam[static_cast<std::size_t>(k)][kSubBeamMark], -1) << k;

    // Crossed at the joint by a receiving sub-beam, the line stays.
    p.Beam[0] = {4, 5, static_cast<int16_t>(receiving), 0, 0, 0, 0, 0, -1, 0};
    p.Beam[1] = {5, 7, static_cast<int16_t>(receiving), 0, 0, 0, 0, 0, -1, 0};
    p.Beam[2] = {2, 14, static_cast<int16_t>(plain), 0, 0, 0, 0, 0, -1, 0};
    p.Beam[3] = {1, 13, static_cast<int16_t>(receiving), 0, 0, 0, 0, 0, -1, 0}; // column 1
    RemoveMatSubBeams(p);
    EXPECT_EQ(p.Beam[0][kSubBeamMark], receiving);
    EXPECT_EQ(p.Beam[1][kSubBeamMark], receiving);
    EXPECT_EQ(p.Beam[2][kSubBeamMark], -1);
    EXPECT_EQ(p.Beam[3][kSubBeamMark], receiving);
}

// ---------------------------------------------------------------------------
// The unit-pressure pass
// ---------------------------------------------------------------------------

class MatPassTest : public ::testing::Test {
public:
    void BuildSpan() {
        kvtest::FreshModel();
        kvtest::SetSpans({6000}, {4000});
        kvtest::SetFloors({0, 3000});
        for (auto& column : NodeInfo)
            for (GridPoint& p : column) p[0] = p[1] = p[2] = -1;
        nColumnInfo = -1;
        nBeamInfo = -1;
        const int g = kvtest::AddBeamSection(QStringLiteral("G1"), 1, 200, 400); // steel
        const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        kvtest::PlaceGrid(g, c);
        for (int ix = 0; ix <= 1; ++ix)
            for (int iy = 0; iy <= 1; ++iy)
                NodeInfo[ix][iy][kNodeNumber] = static_cast<int16_t>(ix * 2 + iy + 1);
        kvtest::Derive();
        nMsg = 0;
    }
    std::vector<std::array<float, 5>> Pass(int nCase) {
        WorkBeam.assign(BeamInfo.size(), WorkForBeam{});
        calc.Load().NodeLoadArray.assign(6, {0.0f, 0.0f});
        calc.Load().NodeELoadArray.assign(6, 0.0f);
        calc.Load().TargetKai = 0;
        KaiStory[0].fill(0.0f);
        calc.Load().FloorLoadPass().FloorPass(nCase);
        std::vector<std::array<float, 5>> r;
        for (const WorkForBeam& w : WorkBeam)
            r.push_back({w.Rslt[5], w.Rslt[6], w.Rslt[7], w.Rslt[8], w.Rslt[9]});
        return r;
    }
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TBaseCalc calc{sink, stages};
};

// Crossing sub-beams that take no reaction: the unit pressure spans from
// girder to girder, two-way whatever the floor load's direction, like a
// pattern without sub-beams; each girder counts its one span; the steel
// girders' effective widths and the floor area are left alone.
TEST_F(MatPassTest, SlabsSpanOverNonReceivingSubBeams) {
    BuildSpan();
    const int load = kvtest::AddSlabLoad(QStringLiteral("S1"), 500, 400, 1);
    const int sb = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 300, 600);
    kvtest::PutPattern(0, 0, 0, 1, 1);
    for (int p : {0, 1, 3, 4}) kvtest::SetSlabMark(0, p, load);
    kvtest::AddSubBeam(0, 1, 7, sb);
    kvtest::AddSubBeam(0, 3, 5, sb);
    const auto mat = Pass(kFloorPassMatCase);
    for (int r = 0; r <= nBeamInfo; ++r) {
        EXPECT_EQ(WorkBeam[r].Data[15], 1) << r;
        EXPECT_EQ(WorkBeam[r].Rslt[4], 0.0f) << r;
    }
    EXPECT_EQ(KaiStory[0][kStoryArea], 0.0f);
    EXPECT_EQ(SlabInfo[0].Beam[0][kSubBeamMark], sb) << "the floor keeps its sub-beams";

    // The same span without sub-beams, two-way, loaded 1 kN/m2 as the
    // ordinary pass does it.
    BuildSpan();
    const int two = kvtest::AddSlabLoad(QStringLiteral("S1"), 100, 100, 0);
    kvtest::PutPattern(0, 0, 0, 0, 0);
    kvtest::SetSlabMark(0, 0, two);
    const auto plain = Pass(kFloorPassOrdinary);
    float sum = 0.0f;
    for (int r = 0; r <= nBeamInfo; ++r) {
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(mat[r][i], plain[r][i], 2e-3f) << r << " " << i;
        sum += mat[r][3] + mat[r][4];
    }
    EXPECT_NEAR(sum, 24.0f, 0.01f);
}

// ---------------------------------------------------------------------------
// Through the load stage
// ---------------------------------------------------------------------------

// Two spans of 6 x 5 m on a mat; floor 1 above carries slabs too.
void BuildMatBuilding(bool slabsOnFloor0) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500});
    const int load = kvtest::AddSlabLoad(QStringLiteral("S1"), 500, 400, 3);
    for (int k = 0; k <= 1; ++k) {
        LoadFloor(k, 1);
        if (k == 1 || slabsOnFloor0)
            for (int ix = 0; ix < 2; ++ix) {
                kvtest::PutPattern(ix, 0, ix, 0, 0);
                kvtest::SetSlabMark(ix, 0, load);
            }
        kvtest::Derive();
        kvtest::SaveFloor(k);
    }
    LoadFloor(0, 1);
    nMsg = 0;
}

std::array<float, 16> Record(const QByteArray& bytes, int r) {
    std::array<float, 16> v{};
    for (int i = 0; i < 16; ++i) v[i] = kvtest::At<float>(bytes, qint64(r - 1) * 64 + 4 * i);
    return v;
}

// Running number of the girder of floor 0 from (ix, iy) along dir.
int Girder(int ix, int iy, int dir) {
    LoadFloor(0, 1);
    return BeamInfo[NodeInfo[ix][iy][1 + dir]][kBeamNumber];
}

TEST(MatBaseBuilding, UnitPressureAndProjectionStrips) {
    QByteArray w40[2], w42[2];
    for (int strip : {0, 1}) {
        SCOPED_TRACE(strip);
        BuildMatBuilding(true);
        const auto c = static_cast<int16_t>(strip ? 1000 : 0);
        BetaOpt = {1, 0, 0, 0, 0, c, c, 0, 0};
        kvtest::TRecordingSink sink;
        kvtest::TStagesDouble stages;
        TBaseCalc calc(sink, stages);
        calc.ReStart = 1;
        ASSERT_TRUE(calc.CalcPre());
        EXPECT_TRUE(sink.Has(QStringLiteral("べた基礎の反力を計算しています。")));
        EXPECT_EQ(BetaOpt[kBetaCaseDone], 1);
        const std::vector<int> codes = kvtest::MessageCodes();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 227), 0);
        w40[strip] = kvtest::FileBytes(kW40BaseBeam);
        w42[strip] = kvtest::FileBytes(kW42BaseNode);
        ASSERT_EQ(w40[strip].size(), qint64(nW2Num) * 64);
        ASSERT_EQ(w42[strip].size(), 3 * 2 * 40);
        const QByteArray w41 = kvtest::FileBytes(kW41BaseColumn);
        EXPECT_EQ(w41.size(), qint64(nW3Num) * 56);
        EXPECT_EQ(w41.count('\0'), w41.size());

        // Only floor 0's girders carry terms.
        std::vector<bool> floor0(size_t(nW2Num) + 1, false);
        for (int ix = 0; ix <= 2; ++ix)
            for (int iy = 0; iy <= 1; ++iy)
                for (int d = 0; d < 2; ++d)
                    if (NodeInfo[ix][iy][1 + d] >= 0)
                        floor0[BeamInfo[NodeInfo[ix][iy][1 + d]][kBeamNumber]] = true;
        for (int r = 1; r <= nW2Num; ++r) {
            const auto v = Record(w40[strip], r);
            if (!floor0[r]) {
                for (float x : v) EXPECT_EQ(x, 0.0f) << r;
            }
        }
        // Tributary areas: the slabs (60 m2), four 6 m strips of 1 m along
        // the X girders and two 5 m strips along the outer Y girders.
        double area = 0.0;
        for (int i = 0; i < 6; ++i) area += kvtest::At<float>(w42[strip], i * 40);
        EXPECT_NEAR(area, strip ? 94.0 : 60.0, 0.02);
    }
    // The outer X girder from (0, 0) gains the strip's terms per unit
    // pressure; the inner Y girder at X axis 1 borders two spans: nothing.
    const int outer = Girder(0, 0, 0), inner = Girder(1, 0, 1);
    const auto a = Record(w40[1], outer), b = Record(w40[0], outer);
    const float expected[5] = {-3.0f, 3.0f, 4.5f, 3.0f, 3.0f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(a[i] - b[i], expected[i], 1e-4f) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Record(w40[1], inner)[i], Record(w40[0], inner)[i]);
}

// A point of floor 0 made one with its neighbour hands its area on: the
// areas still add up to what the girders and nodes received.
TEST(MatBaseBuilding, SameNodePointHandsItsAreaOn) {
    BuildMatBuilding(true);
    kvtest::SetSameness(2, 1, 1);
    kvtest::SaveFloor(0);
    BetaOpt = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TBaseCalc calc(sink, stages);
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre());
    ASSERT_EQ(BetaOpt[kBetaCaseDone], 1);
    const QByteArray w40 = kvtest::FileBytes(kW40BaseBeam), w42 = kvtest::FileBytes(kW42BaseNode);
    ASSERT_EQ(w42.size(), 6 * 40);
    const auto area = [&](int ix, int iy) { return kvtest::At<float>(w42, (ix * 2 + iy) * 40); };
    double sum = 0.0, shears = 0.0, direct = 0.0;
    for (int i = 0; i < 6; ++i) {
        sum += kvtest::At<float>(w42, i * 40);
        direct += kvtest::At<float>(w42, i * 40 + 24);
    }
    LoadFloor(0, 1);
    for (int ix = 0; ix <= 2; ++ix)
        for (int iy = 0; iy <= 1; ++iy)
            for (int d = 0; d < 2; ++d)
                if (NodeInfo[ix][iy][1 + d] >= 0) {
                    const auto v = Record(w40, BeamInfo[NodeInfo[ix][iy][1 + d]][kBeamNumber]);
                    shears += v[3] + v[4];
                }
    EXPECT_GT(shears, 40.0);
    EXPECT_NEAR(sum, shears + direct, 0.01);
    EXPECT_EQ(area(2, 1), 0.0f);
    // (1, 1) has the far ends of the girders from (0, 1) and (1, 0), and
    // those of (2, 1): the girder from (2, 0).
    const float expected = Record(w40, Girder(0, 1, 0))[4] + Record(w40, Girder(1, 0, 1))[4] +
                           Record(w40, Girder(2, 0, 1))[4] + Record(w40, Girder(1, 1, 0))[3];
    EXPECT_NEAR(area(1, 1), expected, 1e-4f);
}

TEST(MatBaseBuilding, NoSlabOnTheLowestFloorIgnoresTheCase) {
    BuildMatBuilding(false);
    BetaOpt = {1, 0, 0, 0, 0, 0, 1000, 1000, 0};
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TBaseCalc calc(sink, stages);
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre());
    EXPECT_EQ(BetaOpt[kBetaCaseDone], 0);
    const std::vector<int> codes = kvtest::MessageCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 227), 1);
    QString text;
    ASSERT_TRUE(CheckMessageBaseText(227, text));
    EXPECT_EQ(text, QStringLiteral("最下階に床がないので、べた基礎の計算指定を無視します。"));
}

// ---------------------------------------------------------------------------
// The rigid base slab
// ---------------------------------------------------------------------------

TEST(RigidSlab, PressuresLinearInTheOffsetsAndCutAtZero) {
    std::vector<double> s;
    // Symmetric: N / A everywhere.
    ASSERT_TRUE(
        RigidSlabPressures({{0, 0, 25, 100}, {10, 0, 25, 100}, {0, 10, 25, 100}, {10, 10, 25, 100}}, s));
    for (double v : s) EXPECT_NEAR(v, 4.0, 1e-12);
    // Along one line (no second moment across it): areas 1, 98, 1 at 0, 5,
    // 10 m; forces 0, 68, 32 put the resultant at 6.6 m, ex = 1.6 m:
    // 1 + 100 x 1.6 x x' / 50, the left end cut at 0.
    ASSERT_TRUE(RigidSlabPressures({{0, 0, 1, 0}, {5, 0, 98, 68}, {10, 0, 1, 32}}, s));
    EXPECT_NEAR(s[0], 0.0, 1e-9);
    EXPECT_NEAR(s[1], 1.0, 1e-9);
    EXPECT_NEAR(s[2], 17.0, 1e-9);
    EXPECT_FALSE(RigidSlabPressures({{0, 0, 0, 10}}, s)) << "no area";
}

TEST(RigidSlab, EccentricityLimit) {
    // Two 50 m2 points at 0 and 10 m (centroid 5 m): ex / 10 m.
    struct Case {
        double far; // share of the force at 10 m
        bool ok;
    };
    for (const Case c : {Case{0.6666, true}, Case{2.0 / 3.0, false}, Case{0.5, true},
                         Case{1.0 - 0.6666, true}, Case{1.0 / 3.0, false}}) {
        std::vector<double> s = {-1.0};
        const bool ok = RigidSlabPressures({{0, 0, 50, 100 * (1 - c.far)}, {10, 0, 50, 100 * c.far}}, s);
        EXPECT_EQ(ok, c.ok) << c.far;
        if (!ok) {
            EXPECT_EQ(s, std::vector<double>{-1.0}) << "untouched";
        }
    }
    std::vector<double> s;
    EXPECT_TRUE(RigidSlabPressures({{0, 0, 50, 100}, {0, 0, 50, 0}}, s)) << "largest coordinate 0";
}

// ---------------------------------------------------------------------------
// The solver loads of the case
// ---------------------------------------------------------------------------

class StrBaseTest : public ::testing::Test {
public:
    void SetUp() override {
        BuildMatBuilding(true);
        BetaOpt = {1, 1, 0, 0, 0, 0, 0, 0, 0};
        calc.ReStart = 1;
        ASSERT_TRUE(calc.CalcPre());
        ASSERT_EQ(BetaOpt[kBetaCaseDone], 1);
        // Point (2, 1) is made one with (1, 1).
        LoadFloor(0, 1);
        kvtest::SetSameness(2, 1, 1);
        kvtest::SaveFloor(0);
        LoadFloor(0, 1);
        ASSERT_EQ(KaiJikuFlag[2][1], 1);

        // Shares per point (ix outer): area, moments, direct share.
        struct P {
            float area, m1, m2, direct, force;
        };
        const P points[3][2] = {{{10, 0, 0, 2, 100}, {0.05f, 0, 0, 0, 7}},
                                {{20, 0.5f, 0, 0, 300}, {10, 0, 0.25f, 0, 50}},
                                {{0.05f, 0, 0, 0, 7}, {0.05f, 0, 0.25f, 0, 7}}};
        QByteArray w42(6 * 40, '\0');
        QFile w4(WorkFileName(kNodeWorkFile));
        ASSERT_TRUE(w4.open(QIODevice::ReadWrite));
        calc.Stress().NodeBaseIndex.assign(size_t(kMaxAxis) * kMaxAxis, {0, 0, 0, 0, 0});
        for (int ix = 0; ix <= 2; ++ix)
            for (int iy = 0; iy <= 1; ++iy) {
                const P& p = points[ix][iy];
                float v[10] = {p.area, p.m1, p.m2, 0, 0, 0, p.direct, 0, 0, 0};
                std::memcpy(w42.data() + (ix * 2 + iy) * 40, v, 40);
                // The long-term support force: result value 21.
                ASSERT_TRUE(w4.seek(qint64(NodeInfo[ix][iy][kNodeNumber] - 1) * 144 + 20 + 4 * 21));
                w4.write(reinterpret_cast<const char*>(&p.force), 4);
                calc.Stress().NodeBaseAt(ix, iy) = {10 + 10 * ix + iy, 100 + 10 * ix + iy, 200 + 10 * ix + iy,
                                                    300 + 10 * ix + iy, 400 + 10 * ix + iy};
            }
        calc.Stress().NodeBaseAt(2, 0)[4] = 0; // no solver member for the Y girder at X axis 2
        QFile f(WorkFileName(kW42BaseNode));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(w42);
        f.close();

        // Unit terms of a uniform load on every girder of floor 0.
        QByteArray w40 = kvtest::FileBytes(kW40BaseBeam);
        const float unit[5] = {-3, 3, 4.5f, 3, 3};
        for (int ix = 0; ix <= 2; ++ix)
            for (int iy = 0; iy <= 1; ++iy)
                for (int d = 0; d < 2; ++d)
                    if (NodeInfo[ix][iy][1 + d] >= 0) {
                        const int r = BeamInfo[NodeInfo[ix][iy][1 + d]][kBeamNumber];
                        std::memcpy(w40.data() + (r - 1) * 64, unit, 20);
                    }
        QFile g(WorkFileName(kW40BaseBeam));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(w40);
        g.close();
        KaiStory[0][kStressConcreteE] = 2.1f;
        nMsg = 0;
        path = strWorkBase + QStringLiteral(".");
    }
    QStringList Lines(int n) const {
        QFile f(path + QString::number(n));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static QString Member(int number, double v) {
        QString s = QString::asprintf("%6d", number);
        for (double t : {3.0 * v, -3.0 * v, -4.5 * v, -3.0 * v, -3.0 * v})
            s += QString::asprintf("%11.2f", t);
        for (int i = 0; i < 10; ++i) s += QStringLiteral("       0.00");
        return s;
    }
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TBaseCalc calc{sink, stages};
    QString path;
};

// Per-column pressures: axial force / area where the area is above 0.1 m2
// (10, 15 and 5 kN/m2 at (0, 0), (1, 0), (1, 1)).  N = 450 kN over the
// points with area, A = 40.15 m2.
TEST_F(StrBaseTest, PerColumnPressuresIntoSolverLines) {
    int nNode = -1, nMemb = -1;
    calc.CalcStrBase(path, nNode, nMemb);
    const double avg = 450.0 / 40.15;

    // Node lines: the direct share at (0, 0) at 10 kN/m2, the X-frame
    // moment at (1, 0) at 15 (negated), the Y-frame moment at (1, 1) at 5;
    // (2, 1) is no node of its own.
    const QStringList nodes = Lines(1001);
    EXPECT_EQ(nodes, (QStringList{QStringLiteral("    10      20.00"), QStringLiteral("   210    -750.00"),
                                  QStringLiteral("   111     125.00")}));
    EXPECT_EQ(nNode, 3);

    // Girder pressures: both ends (the mean), the start only, the far end
    // only, neither (the average).
    const QByteArray w40 = kvtest::FileBytes(kW40BaseBeam);
    const auto pressure = [&](int ix, int iy, int d) { return Record(w40, Girder(ix, iy, d))[14]; };
    EXPECT_NEAR(pressure(0, 0, 0), 12.5f, 1e-4f);
    EXPECT_NEAR(pressure(1, 0, 0), 15.0f, 1e-4f);
    EXPECT_NEAR(pressure(0, 1, 0), 5.0f, 1e-4f);
    EXPECT_NEAR(pressure(1, 0, 1), 10.0f, 1e-4f);
    EXPECT_NEAR(pressure(2, 0, 1), avg, 1e-4f);

    // Member lines, upward: the X girders (300 + ...), the Y girders (400 +
    // ...) except the one without a solver member.
    const QStringList members = Lines(2001);
    EXPECT_EQ(nMemb, members.size());
    ASSERT_EQ(members.size(), 6);
    for (const auto& [number, v] : std::vector<std::pair<int, double>>{
             {300, 12.5}, {310, 15.0}, {301, 5.0}, {311, 5.0}, {400, 10.0}, {410, 10.0}})
        EXPECT_TRUE(members.contains(Member(number, v))) << number << "\n"
                                                         << members.join(QLatin1Char('\n')).toStdString();
    for (const QString& m : members) {
        EXPECT_EQ(m.size(), 6 + 15 * 11);
        EXPECT_FALSE(m.startsWith(QStringLiteral("   420")));
    }

    // W42 anew: five points with the force, pressure and average.
    const QByteArray w42 = kvtest::FileBytes(kW42BaseNode);
    ASSERT_EQ(w42.size(), 5 * 40);
    EXPECT_FLOAT_EQ(kvtest::At<float>(w42, 2 * 40 + 12), 300.0f); // (1, 0)
    EXPECT_FLOAT_EQ(kvtest::At<float>(w42, 2 * 40 + 16), 15.0f);
    EXPECT_NEAR(kvtest::At<float>(w42, 2 * 40 + 20), avg, 1e-4);
    EXPECT_TRUE(kvtest::MessageCodes().empty());

    // A second stress run reads the rewritten W42 the same way.
    int again = 0, againMemb = 0;
    calc.CalcStrBase(path, again, againMemb);
    EXPECT_EQ(Lines(1001), nodes);
    EXPECT_EQ(Lines(2001), members);
}

// The rigid base slab: pressures by the bending formula; a resultant
// beyond the limit gives 236 and keeps the per-column pressures.
TEST_F(StrBaseTest, RigidSlabFallsBackBeyondTheLimit) {
    BetaOpt[kBetaPressure] = 2;
    int nNode = 0, nMemb = 0;
    calc.CalcStrBase(path, nNode, nMemb);
    // The resultant lies within the limits (ex / 12 m about 0.013, ey / 5 m
    // about 0.14): even the point without an area of its own at (2, 0)
    // gets the linear pressure.
    EXPECT_TRUE(kvtest::MessageCodes().empty());
    EXPECT_GT(kvtest::At<float>(kvtest::FileBytes(kW42BaseNode), 4 * 40 + 16), 1.0f);

    // All the force at X axis 0: far beyond L/6.
    QFile w4(WorkFileName(kNodeWorkFile));
    ASSERT_TRUE(w4.open(QIODevice::ReadWrite));
    for (int ix = 0; ix <= 2; ++ix)
        for (int iy = 0; iy <= 1; ++iy) {
            const float f = ix == 0 && iy == 0 ? 500.0f : 0.0f;
            w4.seek(qint64(NodeInfo[ix][iy][kNodeNumber] - 1) * 144 + 20 + 4 * 21);
            w4.write(reinterpret_cast<const char*>(&f), 4);
        }
    w4.close();
    calc.CalcStrBase(path, nNode, nMemb);
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{236});
    // The per-column value stays: 500 / 10 at (0, 0).
    EXPECT_FLOAT_EQ(kvtest::At<float>(kvtest::FileBytes(kW42BaseNode), 16), 50.0f);
}

} // namespace

namespace {

// A cantilever girder of the lowest floor in an X frame (frame 1 = Y axis
// 1): kind 1 from position 0 to 1 (2 m), kind 2 from 2 to 3 (1.5 m).  The
// root takes the tip's shares: area, moment and, since the cantilever is no
// solver member, the vertical share; the tip keeps nothing.
TEST(MatCanti, TipSharesGoToTheRoot) {
    kvtest::UseFreshWorkFolder();
    kvtest::FreshModel();
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TBaseCalc calc(sink, stages);
    JikuKaiNum = {3, 1, 1};
    nW2Num = 2;
    nStrStat = 0;
    nStepNum = 3;
    for (auto& column : FrameData)
        for (auto& cell : column) cell.fill(0), cell[kFrameBeam] = -1;
    const int pos[4] = {0, 2000, 5000, 6500};
    for (int p = 0; p < 4; ++p) FrameData[p][0][kFramePos] = pos[p];
    FrameData[0][0][kFrameBeam] = 0, FrameData[0][0][kFrameBeamNumber] = 1,
    FrameData[0][0][kFrameBeamLen] = 1;
    FrameData[0][0][kFrameCanti] = 1;
    FrameData[2][0][kFrameBeam] = 1, FrameData[2][0][kFrameBeamNumber] = 2,
    FrameData[2][0][kFrameBeamLen] = 1;
    FrameData[2][0][kFrameCanti] = 2;
    for (auto& column : NodeWork)
        for (auto& v : column) v.fill(0.0f);
    // Shares (value 0 area, 6 direct, 7 and 8 girder shears) at (p, 1).
    const float share[4][4] = {{5, 1, 1, 0}, {3, 0.5f, 2, 0.5f}, {4, 1, 1, 1}, {6, 2, 0, 0}};
    for (int p = 0; p < 4; ++p) {
        auto& w = NodeWork[p][1];
        w[0] = share[p][0], w[6] = share[p][1], w[7] = share[p][2], w[8] = share[p][3];
    }
    const float g[2][16] = {{-1, 0.5f, 0.7f, 2, 1}, {-0.4f, 0.6f, 0.3f, 0.5f, 1.5f}};
    {
        QFile f(WorkFileName(kW40BaseBeam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(g), sizeof g);
    }
    calc.Load().MatFoundation().CalcCantiBase(1);
    const QByteArray w40 = kvtest::FileBytes(kW40BaseBeam);
    const auto G = [&](int r, int i) { return kvtest::At<float>(w40, (r - 1) * 64 + 4 * i); };
    // Kind 1: P = 0.5 + 2 + 0.5 = 3: CL = -0.5 - 6, QL = 5.
    EXPECT_FLOAT_EQ(G(1, 0), -6.5f);
    EXPECT_FLOAT_EQ(G(1, 3), 5.0f);
    EXPECT_EQ(G(1, 1) + G(1, 2) + G(1, 4), 0.0f);
    EXPECT_FLOAT_EQ(NodeWork[0][1][0], 8.0f);
    EXPECT_FLOAT_EQ(NodeWork[0][1][6], 1.0f + 5.0f);
    EXPECT_FLOAT_EQ(NodeWork[0][1][1], 6.5f);
    EXPECT_EQ(NodeWork[1][1][0], 0.0f);
    EXPECT_EQ(NodeWork[1][1][6], 0.0f);
    // Kind 2: P = 1 + 1 + 1 = 3 at the free start: CR = 0.2 + 4.5, QR = 4.5.
    EXPECT_FLOAT_EQ(G(2, 1), 4.7f);
    EXPECT_FLOAT_EQ(G(2, 4), 4.5f);
    EXPECT_FLOAT_EQ(NodeWork[3][1][0], 9.0f);
    EXPECT_FLOAT_EQ(NodeWork[3][1][6], 2.0f + 4.5f);
    EXPECT_FLOAT_EQ(NodeWork[3][1][1], -4.7f);
    EXPECT_EQ(NodeWork[2][1][0], 0.0f);
}

} // namespace
