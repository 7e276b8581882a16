// The wind: pressure per floor against hand calculations from the
// formulas of the wind load rules (receiving areas from the frames, Er, Gf,
// kz, Cf, floor forces, story shears, the comparison with the seismic
// story shears and their replacement), the four wind cases on slabs, walls
// and columns, and the split of the solver's combined wind load files.
#include "CalcDoubles.h"
#include "calc/FloorPass.h"
#include "calc/LoadTerms.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace kv6;
using kvtest::At;
using kvtest::FileBytes;

namespace {

constexpr int kW18 = 18;

class TWindCalc : public TTheCalc {
public:
    using TTheCalc::CalcPreWind;
    using TTheCalc::CalcStrWind;
    using TTheCalc::CalcWindLoad;
    using TTheCalc::TTheCalc;
};

int Count(int code) {
    const auto codes = kvtest::MessageCodes();
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

// W5 with no breakdown entries: the story table with the seismic story
// shears X, Y (items 9, 10) per floor and the building height hb (cm).
void WriteW5(float hb, const std::vector<float>& qx, const std::vector<float>& qy, int count = 0) {
    const int nF = JikuKaiNum[2];
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.Create(WorkFileName(kW5ELoad));
    f.WriteInt32(count);
    for (int i = 0; i <= nF; ++i) f.WriteInt32(0);
    for (int item = 0; item <= 15; ++item)
        for (int i = 0; i <= nF; ++i)
            f.WriteSingle(item == 9 ? qx[size_t(i)] : item == 10 ? qy[size_t(i)] : 0.5f * float(item));
    for (float v : {hb, 0.0f, 0.0f, 0.0f, 0.0f}) f.WriteSingle(v);
    f.WriteInt32(0);
    ASSERT_TRUE(f.Close());
}

float W18(int floor, int item) {
    return At<float>(FileBytes(kW18), 40 + 64 * floor + 4 * item);
}
float W18Head(int i) {
    return At<float>(FileBytes(kW18), 4 * i);
}
// Item of floor in the story table of W5 (no breakdown entries).
float W5Item(int floor, int item) {
    const int nF = JikuKaiNum[2];
    return At<float>(FileBytes(kW5ELoad), ELoadTableOffset(nF, 0) + 4 * (item * (nF + 1) + floor));
}

class WindPressureTest : public ::testing::Test {
protected:
    // Two bays of 6 m in X, one of 5 m in Y, two stories of 3.5 m.
    void SetUp() override { Build({6000, 6000}, {5000}, {0, 3500, 3500}); }
    void Build(const std::vector<float>& xs, const std::vector<float>& ys, const std::vector<float>& hs) {
        kvtest::BuildRegularBuilding(xs, ys, hs);
        for (int i = 0; i < kMaxFloor; ++i) KaiKind[i][kKaiKindFloor] = 1;
        GlobalOpt[kOptGroundLevel] = 0;
        GlobalOpt[kOptParapet] = 0;
        WindOpt = {0, 3400, 1, 0, -40, 0};
        Frames();
    }
    static void Frames() {
        NumberMembers();
        MakeFrames();
        nMsg = 0;
    }
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TWindCalc calc{sink, stages};
};

// Velocity pressure of the building height H (m) for V0 and a category.
struct TExpect {
    float H, Er, Gf, q;
};
TExpect Expected(float H, float V0, int category) {
    const float Zb[4] = {5, 5, 5, 10}, ZG[4] = {250, 350, 450, 550}, a[4] = {0.10f, 0.15f, 0.20f, 0.27f};
    const float g10[4] = {2.0f, 2.2f, 2.5f, 3.1f}, g40[4] = {1.8f, 2.0f, 2.1f, 2.3f};
    const size_t c = size_t(category);
    TExpect e{};
    e.H = H;
    e.Er = 1.7f * std::pow((H <= Zb[c] ? Zb[c] : H) / ZG[c], a[c]);
    e.Gf = H <= 10.0f ? g10[c] : H >= 40.0f ? g40[c] : g10[c] + (g40[c] - g10[c]) * (H - 10.0f) / 30.0f;
    e.q = 0.6f * e.Er * e.Er * e.Gf * V0 * V0;
    return e;
}

TEST_F(WindPressureTest, HandWorkedBuilding) {
    // Seismic shears: floor 1 below the wind shear in X, floor 2 above it.
    WriteW5(700.0f, {0, 10, 1000}, {0, 1000, 1000});
    calc.CalcWindLoad();
    ASSERT_EQ(QFileInfo(WorkFileName(kW18)).size(), 40 + 64 * 3);
    const TExpect e = Expected(7.0f, 34.0f, 1);
    EXPECT_NEAR(W18Head(0), 7.0f, 1e-5f);
    EXPECT_NEAR(W18Head(4), e.Er, 1e-5f);
    EXPECT_NEAR(W18Head(5), 2.2f, 1e-6f);
    EXPECT_NEAR(W18Head(6), e.Er * e.Er * 2.2f, 1e-5f);
    EXPECT_NEAR(W18Head(7), 34.0f, 1e-5f);
    EXPECT_NEAR(W18Head(8), e.q, e.q * 1e-5f);
    EXPECT_EQ(W18Head(9), 0.0f);

    // Receiving areas: wind in X meets the Y frames (5 m x 3.5 m), wind in
    // Y the X frames (two bays of 6 m x 3.5 m); the top level half a story.
    const float AX[3] = {0, 17.5f, 8.75f}, AY[3] = {0, 42.0f, 21.0f}, z[3] = {0, 3.5f, 7.0f};
    float shearX = 0, shearY = 0;
    float fx[3] = {}, fy[3] = {};
    for (int f = 2; f >= 0; --f) {
        SCOPED_TRACE(f);
        const float kz = std::pow(std::max(z[f], 5.0f) / 7.0f, 0.3f);
        const float Cf = 0.8f * kz + 0.4f;
        EXPECT_NEAR(W18(f, 0), z[f], 1e-5f);
        EXPECT_NEAR(W18(f, 1), e.q, e.q * 1e-5f);
        EXPECT_NEAR(W18(f, 11), kz, 1e-5f);
        EXPECT_NEAR(W18(f, 14), Cf, 1e-5f);
        EXPECT_NEAR(W18(f, 2), AX[f], 1e-4f);
        EXPECT_NEAR(W18(f, 3), AY[f], 1e-4f);
        fx[f] = 0.001f * e.q * AX[f] * Cf;
        fy[f] = 0.001f * e.q * AY[f] * Cf;
        shearX += fx[f];
        shearY += fy[f];
        EXPECT_NEAR(W18(f, 4), fx[f], 1e-3f);
        EXPECT_NEAR(W18(f, 5), fy[f], 1e-3f);
        EXPECT_NEAR(W18(f, 6), f == 0 ? 0.0f : shearX, 1e-3f);
        EXPECT_NEAR(W18(f, 7), f == 0 ? 0.0f : shearY, 1e-3f);
        EXPECT_NEAR(KaiStory[f][kWindShearKeptX], W18(f, 6), 1e-6f);
    }
    EXPECT_GT(shearX, 10.0f);
    // 222 once, at floor 1 (first value f - 1 = 0).
    ASSERT_EQ(Count(222), 1);
    EXPECT_EQ(MsgList[1].Floor, 0);
    EXPECT_EQ(WindOpt[kWindOptDone], 1);
    // W5 untouched without the replacement.
    EXPECT_EQ(W5Item(1, 9), 10.0f);
}

TEST_F(WindPressureTest, WindShearReplacesTheSeismicShear) {
    WindOpt[kWindOptReplace] = 1;
    WriteW5(700.0f, {0, 10, 1000}, {0, 1000, 1000});
    calc.CalcWindLoad();
    EXPECT_EQ(Count(222), 1); // judged against the seismic shear read before
    for (int f = 0; f <= 2; ++f) {
        SCOPED_TRACE(f);
        EXPECT_NEAR(W5Item(f, 9), f == 0 ? 0.0f : W18(f, 6), 1e-4f);
        EXPECT_NEAR(W5Item(f, 10), f == 0 ? 0.0f : W18(f, 7), 1e-4f);
        EXPECT_EQ(W5Item(f, 3), 1.5f); // the other items stay
    }
    EXPECT_EQ(At<float>(FileBytes(kW5ELoad), ELoadTableOffset(2, 0) + 4 * 16 * 3), 700.0f);
}

TEST_F(WindPressureTest, HeightAndTerrainGiveTheTableValues) {
    struct Case {
        float hb; // building height, cm
        int category;
        float Gf;
    };
    const Case cases[] = {
        {900, 1, 2.2f},  {1000, 1, 2.2f}, {1001, 2, 2.5f}, {2500, 1, 2.1f},
        {4000, 1, 2.0f}, {5000, 0, 1.8f}, {900, 3, 3.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hb);
        SCOPED_TRACE(c.category);
        WindOpt[kWindOptTerrain] = static_cast<int16_t>(c.category);
        WriteW5(c.hb, {0, 0, 0}, {0, 0, 0});
        calc.CalcWindLoad();
        const TExpect e = Expected(c.hb / 100.0f, 34.0f, c.category);
        // Just above 10 m the value is interpolated.
        EXPECT_NEAR(W18Head(5), c.hb == 1001 ? e.Gf : c.Gf, 1e-5f);
        EXPECT_NEAR(W18Head(4), e.Er, 1e-5f);
        if (c.category == 3 && c.hb == 900) {
            // H below Zb: Er from Zb, kz 1.0 on every floor.
            EXPECT_NEAR(W18Head(4), 1.7f * std::pow(10.0f / 550.0f, 0.27f), 1e-6f);
            for (int f = 0; f <= 2; ++f) EXPECT_EQ(W18(f, 11), 1.0f) << f;
        }
    }
}

TEST_F(WindPressureTest, ParapetOrRaisedRoofPointRaisesTheTop) {
    // The roof (floor 2) point (1, 0) raised by 2 m.
    LoadFloor(2, 1);
    NodeInfo[1][0][kNodeLevel] = 2000;
    kvtest::Derive();
    kvtest::SaveFloor(2);
    Frames();
    for (int parapet : {1000, 3000}) {
        SCOPED_TRACE(parapet);
        GlobalOpt[kOptParapet] = static_cast<int16_t>(parapet);
        WriteW5(700.0f, {0, 0, 0}, {0, 0, 0});
        calc.CalcWindLoad();
        const float X = std::max(parapet, 2000) * 0.1f;
        EXPECT_NEAR(W18Head(0), (700.0f + 0.5f * X) * 0.01f, 1e-5f);
    }
}

TEST_F(WindPressureTest, NoGeneralStoryStillWritesTheTable) {
    for (int i = 0; i < kMaxFloor; ++i) KaiKind[i][kKaiKindFloor] = 0;
    WriteW5(700.0f, {0, 0, 0}, {0, 0, 0});
    calc.CalcWindLoad();
    const QByteArray w18 = FileBytes(kW18);
    ASSERT_EQ(w18.size(), 40 + 64 * 3);
    EXPECT_EQ(At<float>(w18, 36), 0.0f);
    for (int f = 0; f <= 2; ++f)
        for (int item : {2, 3, 4, 5, 6, 7}) EXPECT_EQ(W18(f, item), 0.0f) << f << " " << item;
    // Only the top level carries z, q and the coefficients.
    EXPECT_EQ(W18(1, 1), 0.0f);
    EXPECT_GT(W18(2, 1), 0.0f);
    EXPECT_EQ(Count(222), 0);
}

TEST_F(WindPressureTest, ColumnsAtOnePositionOnlyGiveNoArea) {
    // Only the columns on X axis 0 stay on floor 0: the X frames have one
    // column position in story 1, the Y frame on axis 0 keeps its panel.
    LoadFloor(0, 1);
    for (int ix = 1; ix <= 2; ++ix)
        for (int iy = 0; iy <= 1; ++iy) {
            const int row = NodeInfo[ix][iy][kNodeColumn];
            if (row >= 0) ColumnInfo[row][kColSection] = -1;
            NodeInfo[ix][iy][kNodeColumn] = -1;
        }
    kvtest::Derive();
    kvtest::SaveFloor(0);
    Frames();
    WriteW5(700.0f, {0, 0, 0}, {0, 0, 0});
    calc.CalcWindLoad();
    // Wind in Y meets only story 2's panels: half at floor 1, half at 2.
    EXPECT_NEAR(W18(1, 3), 21.0f, 1e-4f);
    EXPECT_NEAR(W18(2, 3), 21.0f, 1e-4f);
    // Wind in X: the Y frame on axis 0 in both stories, the others in story 2.
    // Wind in X: the Y frame on axis 0 keeps both stories, and the largest
    // panel of the direction counts.
    EXPECT_NEAR(W18(1, 2), 17.5f, 1e-4f);
    EXPECT_NEAR(W18(2, 2), 8.75f, 1e-4f);
}

TEST_F(WindPressureTest, ColumnThroughTwoStoriesCountsIntoTheLowerStory) {
    // Stories of 3.5 m and 4 m; on floor 1 the point (0, 0) has no node, so
    // the column from floor 0 there runs up to the roof.
    Build({6000, 6000}, {5000}, {0, 3500, 4000});
    LoadFloor(1, 1);
    for (int item : {0, 1, 2}) {
        const int row = NodeInfo[0][0][item];
        if (row < 0) continue;
        if (item == 0)
            ColumnInfo[row][kColSection] = -1;
        else
            BeamInfo[row][kBeamSection] = -1;
        NodeInfo[0][0][item] = -1;
    }
    NodeInfo[0][0][kNodeState] = -1;
    kvtest::Derive();
    kvtest::SaveFloor(1);
    Frames();
    WriteW5(750.0f, {0, 0, 0}, {0, 0, 0});
    calc.CalcWindLoad();
    // The 4 m x 6 m piece of the long column is the largest panel of story
    // 1 at position 0: (24 + 24) / 2 + (21 + 24) / 2 m2 at floor 1.
    EXPECT_NEAR(W18(1, 3), 46.5f, 1e-4f);
    EXPECT_NEAR(W18(2, 3), 24.0f, 1e-4f);
}

TEST_F(WindPressureTest, SettingsAndCountsOutsideTheirRangeEndTheRun) {
    WriteW5(700.0f, {0, 0, 0}, {0, 0, 0});
    for (int category : {-1, 4}) {
        WindOpt[kWindOptTerrain] = static_cast<int16_t>(category);
        EXPECT_THROW(calc.CalcWindLoad(), kv::EInOutError) << category;
    }
    WindOpt[kWindOptTerrain] = 1;
    WriteW5(700.0f, {0, 0, 0}, {0, 0, 0}, 1000000);
    EXPECT_THROW(calc.CalcWindLoad(), kv::EInOutError);
    WriteW5(700.0f, {0, 0, 0}, {0, 0, 0}, -1);
    EXPECT_THROW(calc.CalcWindLoad(), kv::EInOutError);
    WindOpt[kWindOptReplace] = 1;
    WriteW5(700.0f, {0, 0, 0}, {0, 0, 0});
    calc.CalcWindLoad();
    EXPECT_EQ(WindOpt[kWindOptDone], 1);
}

// ---------------------------------------------------------------------------
// Member-load numbers and the solver files
// ---------------------------------------------------------------------------

TEST(WindMemberLoads, CodesPerCaseAndTheirEntries) {
    kvtest::FreshModel();
    const int e37 = kvtest::AddMemberLoad(37, QStringLiteral("a"), 10);
    const int e5 = kvtest::AddMemberLoad(5, QStringLiteral("b"), 20);
    struct Case {
        int a, b;
        std::array<int, 4> entry;
    };
    const Case cases[] = {
        {537, 0, {e37, e5, -1, -1}},
        {37, 0, {e37, -1, -1, -1}},
        {0, 3705, {-1, -1, e5, e37}},
        {99, 0, {-1, -1, -1, -1}}, // no entry of that number
    };
    for (const Case& c : cases)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(TWindLoadCase::FindWindMemberLoad(k, c.a, c.b), c.entry[size_t(k)])
                << c.a << " " << c.b << " " << k;
    EXPECT_EQ(TWindLoadCase::CheckMemberLoadNo(37), 37);
    EXPECT_EQ(TWindLoadCase::CheckMemberLoadNo(99), 0);
    EXPECT_EQ(TWindLoadCase::CheckMemberLoadNo(0), 0);
    // Every slot counts, whatever the list's count.
    MemberLoad[40].UserNum = 12;
    EXPECT_EQ(TWindLoadCase::CheckMemberLoadNo(12), 12);
}

class WindStrTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        path = QDir(QFileInfo(strWorkBase).absolutePath()).filePath(QStringLiteral("str."));
    }
    void Write(int n, const QString& text) {
        QFile f(path + QString::number(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
    }
    QString Read(int n) {
        QFile f(path + QString::number(n));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<none>");
    }
    bool Exists(int n) { return QFile::exists(path + QString::number(n)); }
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TWindCalc calc{sink, stages};
    QString path;
    std::array<int, 4> nodes{}, membs{};
};

TEST_F(WindStrTest, LinesSplitByTheirCaseDigit) {
    Write(1005, QStringLiteral("     0     12 1.5\n  2     3 -2\n     0     14 0.5\n"));
    Write(2005, QStringLiteral("3 7 1 2\n1 8 3 4\n"));
    calc.CalcStrWind(path, 3, 2, nodes, membs);
    EXPECT_EQ(nodes, (std::array<int, 4>{2, 0, 1, 0}));
    EXPECT_EQ(membs, (std::array<int, 4>{0, 1, 0, 1}));
    EXPECT_EQ(Read(1001), QStringLiteral("     12 1.5\n     14 0.5\n"));
    EXPECT_EQ(Read(1003), QStringLiteral("     3 -2\n"));
    EXPECT_EQ(Read(1002), QString());
    EXPECT_EQ(Read(2004), QStringLiteral(" 7 1 2\n"));
    EXPECT_EQ(Read(2002), QStringLiteral(" 8 3 4\n"));
    EXPECT_FALSE(Exists(1005));
    EXPECT_FALSE(Exists(2005));
}

TEST_F(WindStrTest, CountsLimitTheReadAndNoNodeLoadsWriteNoNodeFiles) {
    // Two lines counted, three written: the third stays out; a member pool
    // shorter than its count stops at its end.
    Write(1005, QStringLiteral("0 1 1\n1 2 2\n2 3 3\n"));
    Write(2005, QStringLiteral("2 9 9\n"));
    calc.CalcStrWind(path, 2, 5, nodes, membs);
    EXPECT_EQ(nodes, (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(membs, (std::array<int, 4>{0, 0, 1, 0}));

    for (int n = 1001; n <= 1004; ++n) QFile::remove(path + QString::number(n));
    Write(1005, QString());
    Write(2005, QStringLiteral("0 1 1\n"));
    calc.CalcStrWind(path, 0, 1, nodes, membs);
    EXPECT_EQ(nodes, (std::array<int, 4>{0, 0, 0, 0}));
    for (int n = 1001; n <= 1004; ++n) EXPECT_FALSE(Exists(n)) << n;
    EXPECT_FALSE(Exists(1005));
    EXPECT_FALSE(Exists(2005));
}

TEST_F(WindStrTest, LineWithoutACaseDigitEndsTheRun) {
    for (const char* bad : {"x 1 1\n", "\n", "7 1 1\n"}) {
        SCOPED_TRACE(bad);
        Write(1005, QStringLiteral("0 1 1\n") + QString::fromLatin1(bad));
        EXPECT_THROW(calc.CalcStrWind(path, 2, 0, nodes, membs), kv::EInOutError);
    }
}

// ---------------------------------------------------------------------------
// The wind floor pass
// ---------------------------------------------------------------------------

// One span with a wind-taking floor load: everything the wind pass puts on
// the girders and nodes is the case's coefficient x q x the developed area.
TEST(WindFloorPass, SlabWindArrivesWholeOnTheDevelopedArea) {
    struct Shape {
        const char* name;
        float lx, ly;
        int nx, ny, xy;
        bool pitched;
        float area; // m2
    };
    const Shape shapes[] = {
        {"two-way", 6000, 4000, 0, 0, 0, false, 24.0f},
        {"one-way with a sub-beam", 6000, 4000, 1, 0, 1, false, 24.0f},
        {"mono-pitch", 6000, 4000, 0, 0, 3, true, 30.0f},
    };
    const float q = 1200.0f;
    const std::array<int16_t, 4> coef = {80, -50, 30, 0};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        kvtest::FreshModel();
        kvtest::SetSpans({s.lx}, {s.ly});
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
        if (s.pitched) NodeInfo[0][1][kNodeLevel] = NodeInfo[1][1][kNodeLevel] = 3000;
        kvtest::PutPattern(0, 0, 0, s.nx, s.ny);
        const int entry = kvtest::AddSlabLoad(QStringLiteral("S1"), 500, 400, s.xy);
        SlabList[nSlabList].Wind = 1;
        SlabList[nSlabList].WindLoad = coef;
        for (int p = 0; p <= s.nx; ++p) kvtest::SetSlabMark(0, p, entry);
        if (s.nx > 0)
            kvtest::AddSubBeam(0, 1, 4, kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 300, 600));
        kvtest::Derive();
        kvtest::TRecordingSink sink;
        kvtest::TStagesDouble stages;
        TTheCalc calc(sink, stages);
        WorkBeam.assign(BeamInfo.size(), WorkForBeam{});
        calc.Load().TempLb.assign(BeamInfo.size(), {});
        calc.Load().BeamDisp.assign(BeamInfo.size(), 0.0);
        calc.Load().NodeLoadArray.assign(6, {0.0f, 0.0f});
        calc.Load().NodeELoadArray.assign(6, 0.0f);
        calc.Load().TargetKai = 0;
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            for (WorkForBeam& w : WorkBeam) w = WorkForBeam{};
            for (auto& n : calc.Load().NodeLoadArray) n = {0.0f, 0.0f};
            KaiStory[0][kStoryArea] = 0.0f;
            calc.Load().Wind().CalcOneFloorWind(q, k);
            float sum = 0.0f;
            for (const WorkForBeam& w : WorkBeam) sum += w.Rslt[8] + w.Rslt[9];
            for (const auto& n : calc.Load().NodeLoadArray) sum += n[0] + n[1];
            const float expected = coef[size_t(k)] * 0.01f * q * s.area / 1000.0f;
            EXPECT_NEAR(sum, expected, 2e-4f * std::abs(expected) + 1e-5f);
            // No floor area and no seismic weight from a wind pass.
            EXPECT_EQ(KaiStory[0][kStoryArea], 0.0f);
            EXPECT_TRUE(calc.Load().ELoadName.isEmpty());
        }
    }
}

// ---------------------------------------------------------------------------
// The whole case through the load calculation
// ---------------------------------------------------------------------------

class WindCaseTest : public ::testing::Test {
protected:
    // One bay of 6 m x 5 m, two stories of 3 m; the wind settings on.
    void SetUp() override {
        kvtest::BuildRegularBuilding({6000}, {5000}, {0, 3000, 3000});
        SetUp2();
    }
    // The settings of the wind case, after a building is made.
    static void SetUp2() {
        for (int i = 0; i < kMaxFloor; ++i) KaiKind[i][kKaiKindFloor] = 1;
        WindOpt = {0, 3400, 1, 0, -40, 0};
        GlobalOpt[kOptWindCase] = 1;
        GlobalOpt[kOptWallWind] = 0;
        nMsg = 0;
    }
    // Edits floor k's tables and writes them back.
    template <class F> void Edit(int k, F f) {
        LoadFloor(k, 1);
        f();
        kvtest::Derive();
        kvtest::SaveFloor(k);
    }
    // The X girder at (0, iy) of floor k.
    static int GirderX(int iy) { return NodeInfo[0][iy][kNodeBeamX]; }
    bool Run() {
        calc = std::make_unique<TKeepCalc>(sink, stages);
        calc->ReStart = 1;
        return calc->CalcPre();
    }
    struct TKeepCalc : TTheCalc {
        using TTheCalc::TTheCalc;
        bool UpdateELoad() override { return true; }
    };
    static float Rec(int file, int bytes, int r, int i) {
        return At<float>(FileBytes(file), qint64(r - 1) * bytes + 4 * i);
    }
    // Member numbers read back from the floor file.
    static int GirderNo(int k, int iy) {
        LoadFloor(k, 1);
        return BeamInfo[GirderX(iy)][kBeamNumber];
    }
    static int ColumnNo(int k, int ix, int iy) {
        LoadFloor(k, 1);
        return ColumnInfo[NodeInfo[ix][iy][kNodeColumn]][kColNumber];
    }
    static int NodeAt(int k, int ix, int iy) {
        LoadFloor(k, 1);
        return NodeInfo[ix][iy][kNodeNumber];
    }
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    std::unique_ptr<TKeepCalc> calc;
};

TEST_F(WindCaseTest, NoFaceTakingWindDropsTheCase) {
    ASSERT_TRUE(Run());
    EXPECT_EQ(DesignOptA[kDesWindCase], 0);
    EXPECT_EQ(WindOpt[kWindOptDone], 0);
    EXPECT_EQ(Count(238), 1);
    EXPECT_EQ(QFileInfo(WorkFileName(kW18)).size(), 40 + 64 * 3);
    EXPECT_TRUE(sink.Has(QStringLiteral("風荷重を計算しています。")));
}

TEST_F(WindCaseTest, WallPanelLoadsGoToTheFourCorners) {
    // Wall on the X girder of axis Y0, floor 0: windward 0.8, leeward -0.4
    // entered, side walls 0.7 and -0.6.  Floor 1 (the top) has the same
    // code but no story above it.
    for (int k : {0, 2})
        Edit(k, [] {
            BeamRow& g = BeamInfo[GirderX(0)];
            g[32] = 1;
            g[33] = 80;
            g[34] = -40;
            g[35] = 70;
            g[36] = -60;
        });
    LoadFloor(0, 1);
    ASSERT_TRUE(Run());
    EXPECT_EQ(DesignOptA[kDesWindCase], 1);
    EXPECT_EQ(WindOpt[kWindOptDone], 1);
    EXPECT_EQ(QFileInfo(WorkFileName(kW44WindBeam)).size(), qint64(nW2Num) * 260);
    EXPECT_EQ(QFileInfo(WorkFileName(kW45WindColumn)).size(), qint64(nW3Num) * 380);
    EXPECT_EQ(QFileInfo(WorkFileName(kW46WindNode)).size(), qint64(nW4Num) * 200);
    EXPECT_FALSE(QFile::exists(WorkFileName(kW0ColCmq)));

    const int g0 = GirderNo(0, 0), g2 = GirderNo(2, 0);
    const float q = W18(0, 1);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 0), q, 1e-3f);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 1), 0.8f, 1e-6f);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 2), 0.4f, 1e-6f);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 3), 0.7f, 1e-6f);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 4), -0.6f, 1e-6f);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 61), 1.1f, 1e-6f);
    for (int i : {0, 1, 2, 3, 4, 53, 61}) EXPECT_EQ(Rec(kW44WindBeam, 260, g2, i), 0.0f) << i;
    // No floor takes wind on its slabs or girders: no case groups.
    for (int i = 5; i < 25; ++i) EXPECT_EQ(Rec(kW44WindBeam, 260, g0, i), 0.0f) << i;

    // Panel 6 m x 3 m: F = q x 0.0005 x 6 x 6, a quarter of coefficient x
    // F at each corner, in Y; X+ and X- take the side-wall values.
    const float F = q * 0.0005f * 6.0f * 6.0f;
    const std::array<float, 4> coef = {0.7f, -0.6f, 0.8f, -0.4f};
    for (int k : {0, 1})
        for (int ix : {0, 1}) {
            const int n = NodeAt(k, ix, 0);
            for (int c = 0; c < 4; ++c) {
                EXPECT_NEAR(Rec(kW46WindNode, 200, n, 7 * c + 6), coef[size_t(c)] * F / 4.0f, 1e-4f)
                    << k << ix << c;
                EXPECT_EQ(Rec(kW46WindNode, 200, n, 7 * c + 5), 0.0f);
            }
        }
    // Nothing on the far frame.
    EXPECT_EQ(Rec(kW46WindNode, 200, NodeAt(0, 0, 1), 2 * 7 + 6), 0.0f);
}

TEST_F(WindCaseTest, WallToColumnsAndCodeTwoSwapsTheCoefficients) {
    GlobalOpt[kOptWallWind] = 1;
    Edit(0, [] {
        BeamRow& g = BeamInfo[GirderX(0)];
        g[32] = 2;
        g[35] = 70;
        g[36] = -60;
    });
    ASSERT_TRUE(Run());
    const int g0 = GirderNo(0, 0);
    const float q = W18(0, 1);
    const float kz = (W18(0, 11) + W18(1, 11)) / 2.0f;
    // Code 2: side walls negated; the windward coefficient goes to the
    // negative case.
    const float w1 = Rec(kW44WindBeam, 260, g0, 1), w2 = Rec(kW44WindBeam, 260, g0, 2);
    EXPECT_NEAR(w1, 0.8f * kz, 1e-5f);
    EXPECT_NEAR(w2, 0.4f, 1e-6f);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 3), -0.7f, 1e-6f);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 4), 0.6f, 1e-6f);
    const std::array<float, 4> coef = {-0.7f, 0.6f, w2, -w1};
    const float wl = 0.0005f * 6.0f * q, h = 3.0f;
    const std::array<float, 5> terms = {-wl * h * h / 12.0f, wl * h * h / 12.0f, wl * h * h / 8.0f,
                                        wl * h / 2.0f, wl * h / 2.0f};
    for (int ix : {0, 1}) {
        const int col = ColumnNo(0, ix, 0);
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < 5; ++i) {
                EXPECT_NEAR(Rec(kW45WindColumn, 380, col, 10 * c + 5 + i), coef[size_t(c)] * terms[size_t(i)],
                            1e-4f)
                    << ix << c << i;
                EXPECT_EQ(Rec(kW45WindColumn, 380, col, 10 * c + i), 0.0f);
            }
    }
    // No node loads in the column mode.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Rec(kW46WindNode, 200, NodeAt(0, 0, 0), 7 * c + 6), 0.0f);
}

TEST_F(WindCaseTest, WallWithoutARightColumnTakesNoLoad) {
    Edit(0, [] {
        BeamInfo[GirderX(0)][kBeamWind] = 1;
        const int row = NodeInfo[1][0][kNodeColumn];
        ColumnInfo[row][kColSection] = -1;
        NodeInfo[1][0][kNodeColumn] = -1;
    });
    ASSERT_TRUE(Run());
    // The wall counts as a face, but no node gets its load.
    EXPECT_EQ(DesignOptA[kDesWindCase], 1);
    for (int k : {0, 1})
        for (int ix : {0, 1})
            for (int c = 0; c < 4; ++c) EXPECT_EQ(Rec(kW46WindNode, 200, NodeAt(k, ix, 0), 7 * c + 6), 0.0f);
}

TEST_F(WindCaseTest, CantileverGirderHandsItsLoadToTheFixedNode) {
    // A 2 m cantilever along X beyond axis X1 (axis X2 is its tip axis)
    // with a wind member load in X+.
    kvtest::BuildRegularBuilding({6000, 2000}, {5000}, {0, 3000, 3000});
    SetUp2();
    kvtest::SetAxisName(0, 2, QStringLiteral("*"));
    int e = -1;
    for (int k = 0; k <= 2; ++k)
        Edit(k, [&] {
            for (int iy = 0; iy <= 1; ++iy) {
                for (int item : {0, 2}) {
                    const int row = NodeInfo[2][iy][item];
                    if (row < 0) continue;
                    if (item == 0)
                        ColumnInfo[row][kColSection] = -1;
                    else
                        BeamInfo[row][kBeamSection] = -1;
                    NodeInfo[2][iy][item] = -1;
                }
            }
            if (k == 0) {
                e = kvtest::AddMemberLoad(37, QStringLiteral("a"), 20);
                BeamInfo[NodeInfo[1][0][kNodeBeamX]][kBeamWindLoad1] = 37;
            }
        });
    ASSERT_TRUE(Run());
    EXPECT_EQ(DesignOptA[kDesWindCase], 1);
    LoadFloor(0, 1);
    std::array<float, 6> R{};
    CalcAddLoad(MemberLoad[e], R, 2.0f);
    ASSERT_GT(R[5], 0.0f);
    const int g = BeamInfo[NodeInfo[1][0][kNodeBeamX]][kBeamNumber];
    const int root = NodeInfo[1][0][kNodeNumber], tip = NodeInfo[2][0][kNodeNumber];
    const float CL = R[1] + R[2] - 2.0f * R[5], QL = R[4] + R[5];
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g, 5), CL, 1e-4f);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g, 8), QL, 1e-4f);
    for (int i : {6, 7, 9}) EXPECT_EQ(Rec(kW44WindBeam, 260, g, i), 0.0f) << i;
    EXPECT_NEAR(Rec(kW46WindNode, 200, root, 0), QL, 1e-4f);
    EXPECT_NEAR(Rec(kW46WindNode, 200, root, 1), -CL, 1e-4f);
    EXPECT_EQ(Rec(kW46WindNode, 200, tip, 0), 0.0f);
    // The other cases carry nothing.
    EXPECT_EQ(Rec(kW44WindBeam, 260, g, 10), 0.0f);
}

TEST_F(WindCaseTest, MemberLoadsAndColumnTopLoads) {
    // The member load list belongs to the floor.
    int e37 = -1, e5 = -1;
    Edit(0, [&] {
        e37 = kvtest::AddMemberLoad(37, QStringLiteral("a"), 20);
        e5 = kvtest::AddMemberLoad(5, QStringLiteral("b"), 10);
        BeamInfo[GirderX(0)][kBeamWindLoad1] = 537;
        const int row = NodeInfo[0][0][kNodeColumn];
        ColumnInfo[row][kColWindLoadX] = 3737; // X+ and X- the same load
        ColumnInfo[row][kColWindLoadY] = 99;   // Y+ without an entry
        ColumnInfo[row][kColWind] = 25;        // 2.5 kN in X at X+
        ColumnInfo[row][kColWind + 5] = -15;   // -1.5 kN in Y at Y+
    });
    ASSERT_TRUE(Run());
    EXPECT_EQ(DesignOptA[kDesWindCase], 1);
    const int g0 = GirderNo(0, 0);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 57), 37.1f, 1e-5f);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 58), 5.1f, 1e-5f);
    EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 59), 0.1f, 1e-6f);
    // The 6 m girder takes load 37 in X+ and load 5 in X-, nothing in Y.
    LoadFloor(0, 1);
    std::array<float, 6> R37{}, R5{};
    CalcAddLoad(MemberLoad[e37], R37, 6.0f);
    CalcAddLoad(MemberLoad[e5], R5, 6.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 5 + i), R37[size_t(1 + i)], 1e-4f) << i;
        EXPECT_NEAR(Rec(kW44WindBeam, 260, g0, 10 + i), R5[size_t(1 + i)], 1e-4f) << i;
        EXPECT_EQ(Rec(kW44WindBeam, 260, g0, 15 + i), 0.0f) << i;
    }
    EXPECT_NE(R37[4], 0.0f);

    const int col = ColumnNo(0, 0, 0);
    EXPECT_NEAR(Rec(kW45WindColumn, 380, col, 84), 37.1f, 1e-5f);
    EXPECT_NEAR(Rec(kW45WindColumn, 380, col, 85), 37.1f, 1e-5f);
    EXPECT_EQ(Rec(kW45WindColumn, 380, col, 86), 0.0f);
    for (int i = 0; i < 5; ++i) {
        const float a = Rec(kW45WindColumn, 380, col, i), b = Rec(kW45WindColumn, 380, col, 10 + i);
        EXPECT_NE(a, 0.0f) << i;
        EXPECT_FLOAT_EQ(b, -a) << i;
    }
    const int top = NodeAt(1, 0, 0);
    EXPECT_NEAR(Rec(kW46WindNode, 200, top, 5), 2.5f, 1e-5f);
    EXPECT_NEAR(Rec(kW46WindNode, 200, top, 36), 2.5f, 1e-5f);
    EXPECT_NEAR(Rec(kW46WindNode, 200, top, 7 * 2 + 6), -1.5f, 1e-5f);
    EXPECT_NEAR(Rec(kW46WindNode, 200, top, 41), -1.5f, 1e-5f);
}

TEST_F(WindCaseTest, SlabsOfTheFloorsGoToGirdersAndNodes) {
    const int entry = kvtest::AddSlabLoad(QStringLiteral("S1"), 500, 400, 0);
    SlabList[nSlabList].Wind = 1;
    SlabList[nSlabList].WindLoad = {0, 0, 0, 0};
    Edit(2, [entry] {
        kvtest::PutPattern(0, 0, 0, 0, 0);
        kvtest::SetSlabMark(0, 0, entry);
    });
    // A wind flag with all coefficients 0 is no face.
    ASSERT_TRUE(Run());
    EXPECT_EQ(DesignOptA[kDesWindCase], 0);

    SlabList[nSlabList].WindLoad = {0, 0, -100, 0};
    nMsg = 0;
    ASSERT_TRUE(Run());
    EXPECT_EQ(DesignOptA[kDesWindCase], 1);
    // Case Y+ on the roof: -1.0 x q x 30 m2 over the girders of floor 2.
    const float q = W18(2, 1);
    double sum = 0.0;
    LoadFloor(2, 1);
    for (int r = 0; r <= nBeamInfo; ++r) {
        if (BeamInfo[r][kBeamSection] < 0) continue;
        const int g = BeamInfo[r][kBeamNumber];
        sum += Rec(kW44WindBeam, 260, g, 15 + 3) + Rec(kW44WindBeam, 260, g, 15 + 4);
        EXPECT_EQ(Rec(kW44WindBeam, 260, g, 5 + 3), 0.0f);
    }
    for (int ix : {0, 1})
        for (int iy : {0, 1}) sum += Rec(kW46WindNode, 200, NodeAt(2, ix, iy), 14);
    EXPECT_NEAR(sum, -q * 30.0f / 1000.0f, 1e-3);
}

} // namespace
