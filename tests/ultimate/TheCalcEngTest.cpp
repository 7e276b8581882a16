// The energy method: design velocity, period factor, eta limits, the damage
// and safety limits of a small steel building from work files written here,
// and the layout of W78.
#include "ultimate/TheCalcEng.h"

#include "model/DataFile.h"
#include "model/Globals.h"
#include "model/HandOver.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace kv6;

namespace {

// Per floor f (1..top) the W5 values of the storey below it.
struct TEngFloor {
    float weight = 0, q = 0, delta = 0, k = 0, ai = 1;
};

QByteArray EngFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EngPutBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

template <typename T> T EngAt(const QByteArray& b, qint64 offset) {
    T v{};
    if (offset + qint64(sizeof(T)) <= b.size()) std::memcpy(&v, b.constData() + offset, sizeof(T));
    return v;
}

class TheCalcEngTest : public ::testing::Test {
public:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetSpans({6000}, {6000});
        kvtest::SetFloors({0, 4000, 3500});
        for (int f = 0; f <= 2; ++f) KaiKind[f][kKaiKindFloor] = 1;
        GlobalOpt[kOptZoneFactor] = 1000;
        GlobalOpt[kOptGroundType] = 0;
        AddCond3.fill(0);
        AddCond3[0] = 1; // a = 1
        ClearExResults();
        // Storey 0: Q 400 kN, drift 1 cm, K 400; storey 1: 200, 0.5, 400.
        // Floor weights 980.665 kN = 100 t each.
        floors = {{}, {980.665f, 400, 1, 400, 1}, {980.665f, 200, 0.5f, 400, 1.2f}};
        for (int s = 0; s < 2; ++s)
            for (int d = 0; d < 2; ++d)
                for (int sign = 0; sign < 2; ++sign) {
                    RsltEx[s][d][sign][31] = s == 0 ? 800.0f : 500.0f; // Qu
                    RsltEx[s][d][sign][18] = 0.3f;                   // beta u
                }
        re = {0.1f, 0.1f};
    }

    // W5 with count 8-byte items before the blocks; W9 of two blocks per
    // storey; W63/W65 from the result tables.
    void WriteWorkFiles(int count = 1, qint64 w9Cut = -1, int written = -1) {
        const int top = JikuKaiNum[2];
        kv::TBinaryFile w5(kv::TIOCheck::Raise);
        w5.Create(WorkFileName(5));
        w5.WriteInt32(count);
        for (int f = 0; f <= top; ++f) w5.WriteInt32(0);
        w5.WriteZeros(8 * qint64(written >= 0 ? written : std::max(count, 0)));
        for (int b = 0; b < 16; ++b)
            for (int f = 0; f <= top; ++f) {
                const TEngFloor& v = floors[size_t(f)];
                float x = 0;
                if (b == kStoryWeight) x = v.weight;
                if (b == kStoryAiX || b == kStoryAiY) x = v.ai;
                if (b == kStoryShearX || b == kStoryShearY) x = v.q;
                if (b == kStoryStiffX || b == kStoryStiffY) x = v.k;
                if (b == kStoryDriftX || b == kStoryDriftY) x = v.delta;
                w5.WriteSingle(x);
            }
        for (float t : {0.0f, periodX, periodY, 0.0f, 0.0f}) w5.WriteSingle(t);
        w5.Close();

        QByteArray w9(top * 128, '\0');
        for (int s = 0; s < top; ++s) {
            std::memcpy(w9.data() + (s * 2 + 1) * 64 + 40, &re[0], 4);
            std::memcpy(w9.data() + (s * 2 + 1) * 64 + 44, &re[1], 4);
        }
        if (w9Cut >= 0) w9.truncate(w9Cut);
        EngPutBytes(WorkFileName(9), w9);

        FitExNodeTables();
        WriteExRslt();
    }

    std::vector<TEngFloor> floors;
    std::array<float, 2> re{};
    float periodX = 0.5f, periodY = 0.5f;
};

TEST_F(TheCalcEngTest, DesignVelocityAndPeriodFactor) {
    // Z 1, soil 0: T / 2 pi (6T + 0.64) 1.5 below 0.16 s; T / 2 pi 1.6 x 1.5
    // up to 0.576 s; 1.024 / 2 pi x 1.35 from there on.
    EXPECT_NEAR(TTheCalcEng::GetDesignVelocity(0, 0.1f), 0.1 / 6.2831855 * 1.24 * 1.5, 1e-6);  // 0.029603
    EXPECT_NEAR(TTheCalcEng::GetDesignVelocity(0, 0.1f), 0.029603, 1e-6);
    EXPECT_NEAR(TTheCalcEng::GetDesignVelocity(0, 0.5f), 0.190986, 1e-6);
    EXPECT_NEAR(TTheCalcEng::GetDesignVelocity(0, 0.6f), 0.220016, 1e-6);
    EXPECT_NEAR(TTheCalcEng::GetDesignVelocity(0, 0.5759999f), TTheCalcEng::GetDesignVelocity(0, 0.576f), 1e-6);
    EXPECT_NEAR(TTheCalcEng::GetDesignVelocity(1, 0.5f), 5 * 0.190986, 5e-6);
    // Soil 1: corner 0.864, factor 2.025; soil 2: 1.152, 2.7.
    GlobalOpt[kOptGroundType] = 1;
    EXPECT_NEAR(TTheCalcEng::GetDesignVelocity(0, 0.8f), 0.8 / 6.2831855 * 2.4, 1e-6);
    EXPECT_NEAR(TTheCalcEng::GetDesignVelocity(0, 0.9f), 1.024 / 6.2831855 * 2.025, 1e-6);
    GlobalOpt[kOptGroundType] = 2;
    EXPECT_NEAR(TTheCalcEng::GetDesignVelocity(0, 1.1f), 1.1 / 6.2831855 * 2.4, 1e-6);
    EXPECT_NEAR(TTheCalcEng::GetDesignVelocity(0, 1.2f), 1.024 / 6.2831855 * 2.7, 1e-6);
    // Z 0.8 scales every value.
    GlobalOpt[kOptGroundType] = 0;
    GlobalOpt[kOptZoneFactor] = 800;
    EXPECT_NEAR(TTheCalcEng::GetDesignVelocity(0, 0.6f), 0.8 * 0.220016, 1e-6);

    EXPECT_FLOAT_EQ(TTheCalcEng::GetPeriodFactor(0.1f), 1.0f); // r off
    AddCond3[3] = 1;
    EXPECT_NEAR(TTheCalcEng::GetPeriodFactor(0.1f), 1 - 0.0625, 1e-6);
    EXPECT_NEAR(TTheCalcEng::GetPeriodFactor(0.3f), 0.9, 1e-6);
    EXPECT_NEAR(TTheCalcEng::GetPeriodFactor(0.608f), 0.9 + 0.1 * 0.032 / 0.064, 1e-5); // 0.95
    EXPECT_FLOAT_EQ(TTheCalcEng::GetPeriodFactor(0.7f), 1.0f);
}

TEST_F(TheCalcEngTest, EccentricityAndEtaLimits) {
    EXPECT_FLOAT_EQ(TTheCalcEng::GetEccentricityFactor(0.1f), 1.0f);
    EXPECT_FLOAT_EQ(TTheCalcEng::GetEccentricityFactor(0.15f), 1.0f);
    EXPECT_NEAR(TTheCalcEng::GetEccentricityFactor(0.2f), 0.95, 1e-6);
    EXPECT_FLOAT_EQ(TTheCalcEng::GetEccentricityFactor(0.3f), 0.85f);

    struct TLimit {
        int kind, ductility;
        float eta;
    };
    for (const TLimit& c : std::vector<TLimit>{
             {0, 0, 5}, {0, 1, 7}, {1, 0, 2.75f}, {1, 1, 3.25f}, {2, 1, 2}, {3, 0, 1}, {7, 1, 1}, {-1, 0, 1}})
        EXPECT_FLOAT_EQ(TTheCalcEng::GetEtaLimit(c.kind, c.ductility), c.eta) << c.kind << " " << c.ductility;

    struct TTable {
        int kind, wall;
        float beta, eta;
    };
    for (const TTable& c : std::vector<TTable>{{0, 0, 0.1f, 3.3f},   // row 0, column 1
                                               {1, 1, 0.45f, 3.3f},  // row 5, column 4
                                               {2, 2, 0.95f, 2.95f}, // row 10, column 9
                                               {0, 0, 0.05f, 2.5f},  // column 0
                                               {0, 0, -0.4f, 2.5f},  // negative: column 0
                                               {5, 0, 0.7f, 2.4f},   // other column kind: row 3, column 7
                                               {0, 9, 0.2f, 5.3f}})  // other wall kind: row 8, column 2
        EXPECT_FLOAT_EQ(TTheCalcEng::GetEtaLimitTable(c.kind, c.wall, c.beta), c.eta)
            << c.kind << " " << c.wall << " " << c.beta;
}

// Two general storeys of 100 t, T 0.5 s, Z 1, soil 0, r off, a = 1.
TEST_F(TheCalcEngTest, HandCalculatedBuilding) {
    WriteWorkFiles();
    TTheCalcEng engine;
    ASSERT_TRUE(engine.StartEng());
    EXPECT_EQ(nEngExStep, 0);
    EXPECT_EQ(nExTopKai, 1);
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        const auto& h = EngHead[d];
        EXPECT_NEAR(h[0], 200.0, 1e-3);                           // M, t
        EXPECT_NEAR(h[3], 0.190986, 1e-6);                        // Vd = 0.5 / 2 pi x 2.4
        EXPECT_NEAR(h[4], 0.5 * 200 * 0.190986 * 0.190986, 1e-4); // Ed = 3.6476
        EXPECT_NEAR(h[4], 3.6476, 1e-4);
        // We = 0.001 (400 x 1 / 2 + 200 x 0.5 / 2) = 0.25
        EXPECT_NEAR(h[5], 0.25, 1e-6);
        EXPECT_EQ(EngFlags[d], 1); // Ed > We
        EXPECT_FLOAT_EQ(h[7], 1.2f);
        EXPECT_NEAR(h[8], 0.6, 1e-6);                  // Ts
        EXPECT_NEAR(h[9], 1.100079, 2e-6);             // Vs = 5 x 1.024 / 2 pi x 1.35
        EXPECT_NEAR(h[10], 121.017, 2e-3);             // Es = 100 x Vs^2
        EXPECT_NEAR(h[12], 121.0174 - 0.25, 2e-3);     // Es - We
        EXPECT_FLOAT_EQ(h[13], 4.0f);
        // p: storey 0 1; storey 1 s = 50 / 200 = 0.25 by ((500/100)/(800/200)/1.2)^-4
        EXPECT_NEAR(h[14], 1 + 0.25 * std::pow(1.25 / 1.2, -4), 1e-5); // 1.212337

        const auto& s0 = EngStory[0][d];
        const auto& s1 = EngStory[1][d];
        EXPECT_NEAR(s0[0], 100.0, 1e-4);
        // Response drift l x delta, l = sqrt(3.64756 / 0.25) = 3.819719
        EXPECT_NEAR(s0[9], 3.819719, 1e-4);
        EXPECT_NEAR(s0[10], 4000 / 3.819719, 0.05); // 1047.20 (H 400 cm x 10)
        EXPECT_NEAR(s1[10], 3500 / 1.909859, 0.05); // 1832.60
        EXPECT_EQ(EngFlags[2 + d], 0);
        EXPECT_NEAR(s0[12], 2.0, 1e-6); // delta u = 800 / 400
        EXPECT_NEAR(s1[13], 0.25, 1e-6);
        EXPECT_NEAR(s1[14], 100.0, 1e-4);
        EXPECT_NEAR(s1[16], 1.25 / 1.2, 1e-5);
        EXPECT_FLOAT_EQ(s1[17], 1.0f);
        // Es,j: 120.7674 x 1 / 1.212337 = 99.6154, 120.7674 x 0.212337 / 1.212337 = 21.1520
        EXPECT_NEAR(s0[19], 99.6154, 5e-3);
        EXPECT_NEAR(s1[19], 21.1520, 5e-3);
        // eta = Es,j / (2 Qu delta u 0.001): 99.6154 / 3.2 = 31.130, 21.152 / 1.25 = 16.922
        EXPECT_NEAR(s0[20], 31.130, 2e-3);
        EXPECT_NEAR(s1[20], 16.922, 2e-3);
        EXPECT_FLOAT_EQ(s0[21], 0.3f);
        EXPECT_FLOAT_EQ(s0[22], 5.0f); // FA, no walls, beta u 0.3: row 0, column 3
        EXPECT_EQ(EngFlags[4 + d], 2);
    }
}

// A basement storey 0 below the range: the method starts at storey 1, which
// is the reference of s and alpha and alone makes up M; the storey heights
// take the floor-level correction unless the plain heights are chosen.
TEST_F(TheCalcEngTest, BasementBelowTheRangeAndFloorLevels) {
    KaiKind[0][kKaiKindFloor] = 0;
    AddCond[kAddPlainHeight] = 0; // heights with the floor-level correction
    KaiLevel2[1] = 10.0f; // cm
    WriteWorkFiles();
    TTheCalcEng engine;
    ASSERT_TRUE(engine.StartEng());
    EXPECT_EQ(nEngExStep, 1);
    EXPECT_EQ(nExTopKai, 1);
    EXPECT_FLOAT_EQ(EngHeight[1], 400 - 5);
    EXPECT_FLOAT_EQ(EngHeight[2], 350 + 5);
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        const auto& h = EngHead[d];
        const auto& s1 = EngStory[1][d];
        EXPECT_NEAR(h[0], 100.0, 1e-4);                           // M of storey 1 only
        EXPECT_NEAR(h[4], 0.5 * 100 * 0.190986 * 0.190986, 1e-4); // Ed = 1.8238
        EXPECT_NEAR(h[5], 0.05, 1e-6);                            // We = 0.001 x 200 x 0.5 / 2
        // l = sqrt(1.8238 / 0.05) = 6.0396; 3550 / (6.0396 x 0.5)
        EXPECT_NEAR(s1[10], 3550 / (std::sqrt(h[4] / 0.05) * 0.5), 0.05);
        EXPECT_FLOAT_EQ(s1[13], 1.0f);
        EXPECT_NEAR(s1[15], 500 / (100 * 9.80665), 1e-5);
        EXPECT_FLOAT_EQ(s1[16], 1.0f);
        EXPECT_FLOAT_EQ(h[14], 1.0f);
        // Es,j = Es - We = 100 x 1.100079^2 / 2 - 0.05; eta = Es,j / (2 x 500 x 1.25 x 0.001)
        EXPECT_NEAR(s1[19], 60.4587, 5e-3);
        EXPECT_NEAR(s1[20], 60.4587 / 1.25, 5e-3);
        // The basement keeps its W5 values and gets nothing of the method.
        EXPECT_NEAR(EngStory[0][d][1], 400.0, 1e-4);
        for (int item : {6, 8, 10, 13, 18, 19, 20, 22})
            EXPECT_FLOAT_EQ(EngStory[0][d][size_t(item)], 0.0f) << item;
    }
    const QByteArray b = EngFileBytes(WorkFileName(kEngResultFile));
    EXPECT_EQ(EngAt<int16_t>(b, 4), 1);
    EXPECT_EQ(EngAt<int16_t>(b, 6), 1);

    AddCond[kAddPlainHeight] = 1; // plain storey heights
    ASSERT_TRUE(engine.StartEng());
    EXPECT_FLOAT_EQ(EngHeight[1], 400);
    EXPECT_FLOAT_EQ(EngHeight[2], 350);
}

TEST_F(TheCalcEngTest, ConditionsOfTheMethod) {
    // a from the largest check value 80 (x 100): a = 1.25; n = 8 for Y; Y
    // strengths entered directly; negative signs only in X; walls in X.
    AddCond3[0] = 0;
    KenteiMax[0][0] = 80;
    KenteiMax[1][0] = 50;
    AddCond3[2] = 1;
    AddCond3[5] = 1;
    AddCond4[0][1][1] = 900;
    AddCond4[0][1][2] = 45;
    AddCond[kAddSignsX] = 2;
    RsltEx[0][0][1][31] = 700.0f;
    RsltEx[0][0][1][18] = 0.05f;
    RsltEx2[0][0][1][0] = 1; // FB, negative sign
    RsltEx2[0][0][0][0] = 2;
    RsltEx[1][0][0][16] = 0.08f;
    RsltEx[1][0][1][16] = -0.04f; // |0.08| + |-0.04| > 0.1
    WriteWorkFiles();
    TTheCalcEng engine;
    ASSERT_TRUE(engine.StartEng());
    EXPECT_FLOAT_EQ(EngHead[0][2], 1.25f);
    EXPECT_FLOAT_EQ(EngHead[1][2], 2.0f);
    EXPECT_NEAR(EngStory[0][0][6], 500.0, 1e-3); // a Q
    EXPECT_FLOAT_EQ(EngHead[0][7], 1.4f);
    EXPECT_FLOAT_EQ(EngHead[1][7], 1.2f);
    EXPECT_NEAR(EngHead[0][8], 0.7, 1e-6);
    EXPECT_FLOAT_EQ(EngHead[0][13], 4.0f);
    EXPECT_FLOAT_EQ(EngHead[1][13], 8.0f);
    EXPECT_FLOAT_EQ(EngStory[0][0][11], 700.0f);
    EXPECT_EQ(AddCond4[0][0][3], 1);              // group kind of the chosen sign
    EXPECT_FLOAT_EQ(EngStory[0][0][22], 2.75f);   // beta u 0.05: FB by GetEtaLimit
    EXPECT_FLOAT_EQ(EngStory[0][1][11], 900.0f);  // direct Qu
    EXPECT_FLOAT_EQ(EngStory[0][1][21], 0.45f);   // direct beta u x 0.01
    EXPECT_FLOAT_EQ(EngStory[0][1][22], 5.85f);   // FA, wall kind 0: row 0, column 4
}

// Directly entered beta u (x 100) on a column bound takes that column:
// 10 is 0.1 (column 1, not the limit by the column kind alone), 30 column 3.
TEST_F(TheCalcEngTest, DirectBetaOnAColumnBound) {
    AddCond3[4] = AddCond3[5] = 1;
    const struct {
        int s, d, beta;
        float eta;
    } cases[] = {{0, 0, 10, 3.3f}, {1, 0, 30, 5.0f}, {0, 1, 60, 6.75f}, {1, 1, 80, 7.1f}};
    for (const auto& c : cases) {
        AddCond4[size_t(c.s)][size_t(c.d)][1] = 500;
        AddCond4[size_t(c.s)][size_t(c.d)][2] = c.beta;
    }
    WriteWorkFiles();
    TTheCalcEng engine;
    ASSERT_TRUE(engine.StartEng());
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(EngStory[size_t(c.s)][size_t(c.d)][21], c.beta / 100.0f) << c.beta;
        EXPECT_FLOAT_EQ(EngStory[size_t(c.s)][size_t(c.d)][22], c.eta) << c.beta;
    }
}

// W78: 188 + 240 (top + 1) bytes; a storey with K = 0 and one without drift
// leave every value finite; the drift denominator of no drift is 99999.
TEST_F(TheCalcEngTest, ResultFileLayoutAndZeroDivisors) {
    floors[1].k = 0;     // storey 0: no stiffness, so delta u = 0 and eta 9999
    floors[2].delta = 0; // storey 1: no drift
    WriteWorkFiles();
    TTheCalcEng engine;
    ASSERT_TRUE(engine.StartEng());
    const QByteArray b = EngFileBytes(WorkFileName(kEngResultFile));
    ASSERT_EQ(b.size(), 188 + 240 * 3);
    EXPECT_EQ(EngAt<int32_t>(b, 0), 100);
    EXPECT_EQ(EngAt<int16_t>(b, 4), 0);
    EXPECT_EQ(EngAt<int16_t>(b, 6), 1);
    EXPECT_FLOAT_EQ(EngAt<float>(b, 8 + 1 * 4), 0.5f);       // EngHead X item 1
    EXPECT_FLOAT_EQ(EngAt<float>(b, 88 + 0 * 4), 200.0f);    // EngHead Y item 0
    EXPECT_FLOAT_EQ(EngAt<float>(b, 168 + 120 + 3 * 4), 0);  // storey 0 Y item 3: K = 0
    EXPECT_FLOAT_EQ(EngAt<float>(b, 168 + 240 + 10 * 4), 99999.0f); // storey 1 X drift denominator
    for (qint64 at = 8; at < 168 + 240 * 3; at += 4) EXPECT_TRUE(std::isfinite(EngAt<float>(b, at))) << at;
    for (int d = 0; d < 2; ++d) {
        EXPECT_FLOAT_EQ(EngStory[0][d][12], 0.0f);
        EXPECT_FLOAT_EQ(EngStory[0][d][20], kEngNoCapacity);
        EXPECT_EQ(EngFlags[2 + d], 0);
        // Storey 0 has no capacity and counts as exceeding; storey 1 has no
        // elastic energy, so no share of Es and eta 0.
        EXPECT_EQ(EngFlags[4 + d], 1);
        EXPECT_FLOAT_EQ(EngStory[1][d][20], 0.0f);
        EXPECT_EQ(EngAt<int16_t>(b, 168 + 720 + 2 * (2 + d)), 0);
        EXPECT_EQ(EngAt<int16_t>(b, 168 + 720 + 2 * d), 1);
    }
}

// Nothing in the work files (all zero): every division is guarded.
TEST_F(TheCalcEngTest, EmptyBuildingStaysFinite) {
    for (auto& f : floors) f = {};
    ClearExResults();
    re = {0.5f, 0.5f};
    periodX = periodY = 0;
    for (int f = 0; f <= 2; ++f) KaiKind[f][kKaiKindFloor] = 0; // no general storey: range storey 0
    WriteWorkFiles();
    TTheCalcEng engine;
    ASSERT_TRUE(engine.StartEng());
    EXPECT_EQ(nEngExStep, 0);
    EXPECT_EQ(nExTopKai, 0);
    const QByteArray b = EngFileBytes(WorkFileName(kEngResultFile));
    ASSERT_EQ(b.size(), 188 + 240 * 3);
    for (qint64 at = 8; at < 168 + 240 * 3; at += 4) EXPECT_TRUE(std::isfinite(EngAt<float>(b, at))) << at;
    EXPECT_FLOAT_EQ(EngStory[0][0][10], kEngNoDrift);
    EXPECT_FLOAT_EQ(EngStory[0][0][13], 0.0f); // item 8 of the lowest storey is 0
    EXPECT_FLOAT_EQ(EngStory[0][0][18], 0.0f);
    EXPECT_FLOAT_EQ(EngStory[0][0][19], 0.0f); // sum of p is 0
}

// Damaged or missing work files raise, and the W78 of the last run stays.
TEST_F(TheCalcEngTest, BadWorkFilesRaiseAndKeepTheOldResult) {
    const QString w78 = WorkFileName(kEngResultFile);
    const QByteArray old("old result");
    struct TCase {
        const char* name;
        std::function<void(TheCalcEngTest&)> damage;
    };
    const std::vector<TCase> cases = {
        {"W5CountPastTheEnd", [](TheCalcEngTest& t) { t.WriteWorkFiles(1000, -1, 1); }},
        {"W5NegativeCount", [](TheCalcEngTest& t) { t.WriteWorkFiles(-3); }},
        {"W9ShortOfTwoBlocksPerStorey", [](TheCalcEngTest& t) { t.WriteWorkFiles(1, 3 * 64); }},
        {"W5Missing", [](TheCalcEngTest& t) {
             t.WriteWorkFiles();
             QFile::remove(WorkFileName(5));
         }},
        {"W65Missing", [](TheCalcEngTest& t) {
             t.WriteWorkFiles();
             QFile::remove(WorkFileName(kW65ExStory));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage(*this);
        EngPutBytes(w78, old);
        TTheCalcEng engine;
        EXPECT_THROW(engine.StartEng(), kv::EInOutError);
        EXPECT_EQ(EngFileBytes(w78), old);
    }
}

} // namespace
