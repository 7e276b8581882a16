// The girder export of the section design: end strengths, joint lookup,
// column factor, the design-span readers on hand-made frames, and the export
// of a small building after the stress stage, alone and through the
// section-calculation program.
#include "section/CalcMat.h"
#include "calc/StressModelFixture.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/JointTables.h"
#include "model/SettingsGlobals.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

void ClearGirderSettings() {
    MatOpt.fill(0);
    SnowOpt.fill(0);
    BetaOpt.fill(0);
    GlobalOpt.fill(0);
    nMsg = 0;
}

int CodeCount(int code) {
    int n = 0;
    for (int i = 1; i <= nMsg; ++i) n += MsgList[static_cast<std::size_t>(i)].Code == code;
    return n;
}

class BeamStrengths : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        ClearGirderSettings();
        MatOpt[kMatBarGrades + 5] = 1; // D25: SD345
        MatOpt[kMatCover] = 400;       // 4.0 cm
        nStrStat = 0;
    }
};

TEST_F(BeamStrengths, RCBarsInOneAndTwoLayers) {
    TCalcMat mat;
    std::array<float, 4> g{};
    // B 40, D 70, D25 main bars, D10 stirrups; 4-D25 at the start, 4 + 2 at
    // the far end.
    mat.CalcBeamMuRC("40 70 5 0 400 400 400 400 402 402 2100 2100 2100 0 0", 1, g, 2);
    EXPECT_NEAR(g[0], 399.9f, 0.05f);
    EXPECT_NEAR(g[1], 399.9f, 0.05f);
    EXPECT_NEAR(g[2], 579.2f, 0.05f);
    EXPECT_NEAR(g[3], 579.2f, 0.05f);
    float dp = 0;
    TCalcMat::CalcBarMu(5, 0, 4, 0, 5.07f, 3450, 4.0f, 70, &dp);
    EXPECT_NEAR(dp, 6.5f, 1e-4f);
    TCalcMat::CalcBarMu(5, 0, 4, 2, 5.07f, 3450, 4.0f, 70, &dp);
    EXPECT_NEAR(dp, 8.683f, 1e-3f);
    // A high-strength stirrup of 12.9 mm takes 12 mm.
    HiBarMatList[0].Data[0] = 1290;
    TCalcMat::CalcBarMu(5, 11, 4, 0, 5.07f, 3450, 4.0f, 70, &dp);
    EXPECT_NEAR(dp, 6.6f, 1e-4f);
    // The lowest floor's cover.
    MatOpt[kMatCoverBase] = 500;
    mat.CalcBeamMuRC("40 70 5 0 400 400 400 400 400 400 2100 2100 2100 0 0", 0, g, 2);
    EXPECT_NEAR(g[0], 4 * 5.07f * 3450 * 0.9f * (70 - 7.5f) / 1e4f, 0.05f);
}

TEST_F(BeamStrengths, SlabBarsAddToTheTopBarsOnly) {
    TCalcMat mat;
    std::array<float, 4> bare{}, slab{};
    mat.CalcBeamMuRC("40 70 5 0 400 400 400 400 400 400 2100 2100 2100 0 0", 1, bare, 2);
    MatOpt[kMatSlabBars] = 401; // 4-D13 a side, SD295
    mat.CalcBeamMuRC("40 70 5 0 400 400 400 400 400 400 2100 2100 2100 0 0", 1, slab, 2);
    const float add = 0.9f * 2950 * 1.27f * 8 * (70 - 6.5f) / 1e4f;
    EXPECT_NEAR(slab[0] - bare[0], add, 0.01f);
    EXPECT_NEAR(slab[2] - bare[2], add, 0.01f);
    EXPECT_FLOAT_EQ(slab[1], bare[1]);
    EXPECT_FLOAT_EQ(slab[3], bare[3]);
    // The Y direction's slab bars are those of item 25 + 14.
    nStrStat = 1;
    mat.CalcBeamMuRC("40 70 5 0 400 400 400 400 400 400 2100 2100 2100 0 0", 1, slab, 2);
    EXPECT_FLOAT_EQ(slab[0], bare[0]);
}

TEST_F(BeamStrengths, SteelFullPlasticMoment) {
    std::array<float, 4> g{};
    TCalcMat::CalcBeamMpS("600 200 11 17 13 600 200 11 17 13 1 1 2 2; 16", g);
    for (float v : g) EXPECT_NEAR(v, 682.4f, 0.05f);
    // Default grade of girder ends (item 13) for 0 and for a grade without
    // a strength.
    MatOpt[kMatSteelBeam] = 2; // SM490
    std::array<float, 4> d{}, odd{};
    TCalcMat::CalcBeamMpS("600 200 11 17 13 600 200 11 17 13 1 1 0 0; 16", d);
    TCalcMat::CalcBeamMpS("600 200 11 17 13 600 200 11 17 13 1 1 9 0; 16", odd);
    EXPECT_NEAR(d[0], 682.4f * 3.25f / 2.35f, 0.1f);
    EXPECT_FLOAT_EQ(odd[0], d[0]);
}

TEST_F(BeamStrengths, JointLookupAndValues) {
    nJoint400 = 1;
    nJoint490 = 2;
    Joint400[0].fill(0);
    Joint490[0].fill(0);
    Joint490[1].fill(0);
    Joint400[0] = {6000, 2000, 110, 170, 8, 16, 2, 0, 0, 0, 0, 0, 0, 6, 22, 2, 0, 0, 0, 40, 500, 300};
    Joint490[1] = {6000, 2000, 110, 170, 8, 20, 2, 0, 0, 0, 0, 0, 0, 6, 24, 3, 0, 0, 0, 40, 600, 350};
    JointUse400.fill(0);
    JointUse490.fill(0);
    EXPECT_EQ(TCalcMat::FindJoint(6000, 2000, 110, 170, 1), 1000); // SS400
    EXPECT_EQ(TCalcMat::FindJoint(6000, 2000, 110, 170, 2), 1000); // SN400
    EXPECT_EQ(JointUse400[0], 2);
    for (int grade : {3, 4, 6}) EXPECT_EQ(TCalcMat::FindJoint(6000, 2000, 110, 170, grade), 2001) << grade;
    EXPECT_EQ(JointUse490[1], 3);
    EXPECT_EQ(TCalcMat::FindJoint(6000, 2000, 110, 170, 5), 0); // SM520
    EXPECT_EQ(TCalcMat::FindJoint(6000, 2000, 110, 160, 1), 0);
    MatOpt[kMatSteelBeamCentre] = 4; // default centre grade SM520
    EXPECT_EQ(TCalcMat::FindJoint(6000, 2000, 110, 170, 0), 0);
    EXPECT_EQ(TCalcMat::GetJointData(1000), (std::array<int, 7>{1, 2, 6, 3, 2, 500, 300}));
    EXPECT_EQ(TCalcMat::GetJointData(2001), (std::array<int, 7>{2, 2, 6, 4, 3, 600, 350}));
}

TEST_F(BeamStrengths, ColumnFactorAndSnowRatio) {
    for (auto& row : FrameData)
        for (FrameNode& n : row) n.fill(0);
    JikuKaiNum = {1, 1, 1};
    FrameData[0][0][kFrameBeamLen] = 1;
    FrameData[0][0][kFrameColumnNumber] = 1;
    FrameData[1][0][kFrameColumnNumber] = 2;
    TCalcMat mat;
    mat.ColInfo = {{1, 1}, {1.25f, 3}, {1, 3}};
    EXPECT_FLOAT_EQ(mat.GetColFactor(0, 0), 1.0f); // item 112 <= 1
    MatOpt[kMatWallShareIncrease] = 2;
    EXPECT_FLOAT_EQ(mat.GetColFactor(0, 0), 1.125f);
    nStrStat = 1;
    EXPECT_FLOAT_EQ(mat.GetColFactor(0, 0), 3.0f);
    nStrStat = 0;
    // The top floor has no columns above; those below end at it.
    FrameData[0][0][kFrameColumn] = 0;
    FrameData[0][0][kFrameColumnLen] = 1;
    FrameData[1][1][kFrameBeamLen] = 1;
    EXPECT_FLOAT_EQ(mat.GetColFactor(1, 0), 1.25f);
    FrameData[0][0][kFrameColumn] = -1;
    EXPECT_FLOAT_EQ(mat.GetColFactor(1, 0), 1.0f); // none
    FrameData[0][0][kFrameCanti] = 1;
    EXPECT_FLOAT_EQ(mat.GetColFactor(0, 0), 1.0f);

    SnowOpt[kSnowKind] = 1;
    EXPECT_FLOAT_EQ(TCalcMat::GetSnowRatio(), 1.0f);
    SnowOpt[kSnowKind] = 2;
    MatOpt[kMatSnowLong] = 70;
    EXPECT_NEAR(TCalcMat::GetSnowRatio(), 0.3f, 1e-6f);
    MatOpt[kMatSnowLong] = 100;
    EXPECT_FLOAT_EQ(TCalcMat::GetSnowRatio(), 0.0f);
}

TEST(BeamSpan, ParabolaAndDeflectionLimits) {
    // Through (0, 10), (3, 40), (6, 10): the top of the parabola.
    EXPECT_NEAR(TCalcMat::MidSpanValue(6, 3, 40, 10, 10), 40.0f, 1e-4f);
    // Through (0, 0), (2, 4), (4, 16) (y = x^2): y(2) = 4.
    EXPECT_NEAR(TCalcMat::MidSpanValue(4, 2, 4, 16, 0), 4.0f, 1e-4f);
    // A member or a rest shorter than 0.1 mm: the straight-line limit.
    for (auto [h, b] : {std::pair{6000.0f, 0.0f}, std::pair{6000.0f, 6000.0f}, std::pair{0.0f, 0.0f}}) {
        const float v = TCalcMat::MidSpanValue(h, b, 7, 30, 10);
        EXPECT_FLOAT_EQ(v, 20.0f) << h << " " << b;
    }
    std::array<float, 65> r{};
    r[2] = 100000;
    r[17] = -50;
    r[19] = -50;
    EXPECT_NE(TCalcMat::CalcDeflection(r, 20500, 10, 3, 6), 0.0f);
    EXPECT_FLOAT_EQ(TCalcMat::CalcDeflection(r, 20500, 10, 0, 6), 0.0f);
    EXPECT_FLOAT_EQ(TCalcMat::CalcDeflection(r, 20500, 10, 6, 6), 0.0f);
    EXPECT_FLOAT_EQ(TCalcMat::CalcDeflection(r, 0, 10, 3, 6), 0.0f);
    r[2] = 0;
    EXPECT_FLOAT_EQ(TCalcMat::CalcDeflection(r, 20500, 10, 3, 6), 0.0f);
}

// A frame of three positions on one floor: two girders of 6 m, the first
// treated as one member with the second.
class DesignSpan : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        ClearGirderSettings();
        for (auto& row : FrameData)
            for (FrameNode& n : row) {
                n.fill(0);
                n[kFrameBeam] = -1;
                n[kFrameColumn] = -1;
            }
        JikuKaiNum = {2, 0, 0};
        nStepNum = 2;
        for (int p = 0; p <= 2; ++p) FrameData[p][0][kFramePos] = 6000 * p;
        for (int p = 0; p < 2; ++p) {
            FrameData[p][0][kFrameBeam] = 0;
            FrameData[p][0][kFrameBeamNumber] = p + 1;
            FrameData[p][0][kFrameBeamLen] = 1;
            FrameData[p][0][kFrameRun] = 1;
        }
        FrameData[0][0][kFrameRun] = 2;
        FrameData[1][0][kFrameContinuity] = 1;
        for (int m = 0; m < 2; ++m)
            for (int i = 0; i < 65; ++i) r[m][i] = 100.0f * m + i;
        r[0][19] = -80;
        r[1][19] = -120;
        r[1][22] = 0;
    }
    void WriteW2() {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kBeamWorkFile));
        for (int m = 0; m < 2; ++m) {
            std::array<int16_t, 36> data{};
            data[22] = static_cast<int16_t>(m);
            f.WriteInt16s(data);
            f.WriteSingles(r[m]);
        }
        f.Close();
    }
    void WriteCase(int n, const std::array<std::array<float, 16>, 2>& rec) {
        kv::TBinaryFile f;
        f.Create(WorkFileName(n));
        for (const auto& v : rec) f.WriteSingles(v);
        f.Close();
    }
    std::array<std::array<float, 65>, 2> r{};
};

TEST_F(DesignSpan, FirstMemberTakesTheFarEndOfTheSpan) {
    WriteW2();
    TCalcMat mat;
    std::array<int16_t, 36> data{};
    std::array<float, 65> res{};
    EXPECT_EQ(mat.ReadBeamStress(0, 0, 0, data, res, 24, 24, 0, 0), 2);
    // Equal members: the middle of the span is the joint.
    EXPECT_FLOAT_EQ(res[18], 80.0f);
    EXPECT_FLOAT_EQ(res[19], -120.0f);
    for (int i : {16, 21, 28, 30, 37, 39}) EXPECT_FLOAT_EQ(res[i], r[1][i]) << i;
    // The seismic diagrams are straight: the mean of the diagram's end
    // values, the near-end moment and the negated far-end one.
    EXPECT_FLOAT_EQ(res[27], (26.0f - 128.0f) / 2);
    EXPECT_FLOAT_EQ(res[36], (35.0f - 137.0f) / 2);
    EXPECT_EQ(data[22], 1);
    EXPECT_EQ(MessageCodes(), (std::vector<int>{751}));
    // A flag of 1 registers nothing; another kind stops before the checks.
    nMsg = 0;
    mat.ReadBeamStress(0, 0, 1, data, res, 24, 24, 0, 0);
    mat.ReadBeamStress(0, 0, 0, data, res, 24, 24, 1, 0);
    EXPECT_EQ(nMsg, 0);
    // The second member is its own span.
    EXPECT_EQ(mat.ReadBeamStress(0, 0, 0, data, res, 24, 24, 0, 1), -1);
    EXPECT_FLOAT_EQ(res[18], r[1][18]);
}

TEST_F(DesignSpan, AntisymmetricSeismicDiagramIsZeroAtMidSpan) {
    // Member-end moments (hogging negative at the near end, positive at the
    // far end): -150 at the start, 0 at the joint, -150 at the far end of
    // the span is the diagram -150 .. 0 .. +150, zero at mid-span, in X
    // and in Y.  A wind case without span load takes the same rule.
    for (int x : {0, 9}) {
        r[0][size_t(26 + x)] = -150;
        r[0][size_t(28 + x)] = 0;
        r[1][size_t(26 + x)] = 0;
        r[1][size_t(28 + x)] = -150;
    }
    WriteW2();
    TCalcMat mat;
    std::array<int16_t, 36> data{};
    std::array<float, 65> res{};
    ASSERT_EQ(mat.ReadBeamStress(0, 0, 0, data, res, 24, 24, 0, 0), 2);
    EXPECT_FLOAT_EQ(res[27], 0.0f);
    EXPECT_FLOAT_EQ(res[36], 0.0f);
    EXPECT_FLOAT_EQ(res[28], -150.0f);

    std::array<std::array<float, 65>, 2> w{};
    for (int i = 0; i < 4; ++i) {
        w[0][size_t(25 + 5 * i)] = -80.0f * float(i + 1);
        w[1][size_t(27 + 5 * i)] = -80.0f * float(i + 1);
    }
    kv::TBinaryFile f;
    f.Create(WorkFileName(kW44WindBeam));
    for (const auto& v : w) f.WriteSingles(v);
    f.Close();
    std::array<float, 65> wind{};
    mat.ReadBeamWind(0, 0, wind, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(wind[size_t(26 + 5 * i)], 0.0f) << i;
        EXPECT_FLOAT_EQ(wind[size_t(27 + 5 * i)], -80.0f * float(i + 1)) << i;
    }
}

TEST_F(DesignSpan, SlopesOffTheLineAreReportedOnce) {
    WriteW2();
    FrameData[1][0][kFrameLevel] = 200; // 1/30 up, then down
    TCalcMat mat;
    std::array<int16_t, 36> data{};
    std::array<float, 65> res{};
    mat.ReadBeamStress(0, 0, 0, data, res, 24, 24, 0, 0);
    EXPECT_EQ(CodeCount(723), 1);
    EXPECT_EQ(CodeCount(751), 1);
}

TEST_F(DesignSpan, SnowAndMatFoundationMidSpans) {
    std::array<std::array<float, 16>, 2> c{};
    c[0][3] = 0.05f; // s3 + s4 <= 0.1, |s3|, |s4| <= 0.1: unloaded in both
    c[0][4] = 0.05f;
    c[0][5] = -30;
    c[0][7] = -20;
    c[1][7] = -50;
    c[1][9] = 9;
    WriteCase(kW30SnowBeam, c);
    WriteCase(kW40BaseBeam, c);
    TCalcMat mat;
    std::array<float, 16> s{};
    // Unloaded: the straight diagram from the start moment to the last
    // member's far-end moment, the latter negated (the solver's far-end
    // sign): (-30 - (-50)) / 2.
    mat.ReadBeamSnow(0, 0, s, 2);
    EXPECT_FLOAT_EQ(s[6], (-30.0f + 50.0f) / 2);
    EXPECT_FLOAT_EQ(s[7], -50.0f);
    EXPECT_FLOAT_EQ(s[9], 9.0f);
    // Load terms of opposite sign: no load for the snow rule, a load for
    // the mat foundation's.
    c[0][3] = 5;
    c[0][4] = -5;
    WriteCase(kW30SnowBeam, c);
    WriteCase(kW40BaseBeam, c);
    mat.BeamFileSnow.reset();
    mat.BeamFileBase.reset();
    mat.ReadBeamSnow(0, 0, s, 2);
    EXPECT_FLOAT_EQ(s[6], 10.0f);
    mat.ReadBeamBase(0, 0, s, 2);
    EXPECT_FLOAT_EQ(s[6], 20.0f); // -MidSpanValue at the joint: -(-20)
    // Without an extension the record is returned as read.
    mat.ReadBeamBase(0, 0, s, -1);
    EXPECT_FLOAT_EQ(s[6], 0.0f);
    EXPECT_FLOAT_EQ(s[7], -20.0f);
}

TEST_F(DesignSpan, ShortWorkFileEndsTheRun) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(kBeamWorkFile));
    f.WriteZeros(TBeamWorkRec::kBytes); // one record of two
    f.Close();
    TCalcMat mat;
    std::array<int16_t, 36> data{};
    std::array<float, 65> res{};
    EXPECT_THROW(mat.ReadBeamStress(0, 0, 0, data, res, 24, 24, 0, 0), kv::EInOutError);
}

// ---------------------------------------------------------------------------
// The export of a one-bay building after the stress stage
// ---------------------------------------------------------------------------

QStringList ExportLines() {
    QFile f(WorkFileName(181));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = kv::FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

std::vector<float> LineNumbers(const QString& line) {
    std::vector<float> v;
    for (const QString& t : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) v.push_back(t.toFloat());
    return v;
}

// The girder section of the fixture's floors.
std::array<int16_t, 45>& G1() {
    return BeamList[static_cast<std::size_t>(kv::ListEntryNumber(BeamName[0]))];
}

class GirderExport : public kvtest::StressModel {
protected:
    void Run(const std::function<void(int)>& edit = {}) {
        Build({6000}, {5000}, {0, 3500}, edit);
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
        nMsg = 0;
    }
    int Export(int kind, int snow = 0, int base = 0) {
        mat.SetMyFile();
        mat.ExpFileName = WorkFileName(181);
        const int n = mat.ExportBeam(kind, snow, base);
        mat.ExpFile.Close();
        lines = ExportLines();
        return n;
    }
    // Lines of record i (0-based).
    QStringList Record(int i, int per) const { return lines.mid(2 + per * i, per); }
    std::array<float, 4> W196(int member) const {
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(196));
        f.Seek(int64_t(member - 1) * 16);
        std::array<float, 4> g{};
        f.ReadSingles(g);
        return g;
    }
    TCalcMat mat;
    QStringList lines;
};

TEST_F(GirderExport, RCRecordsOfEveryGirder) {
    Run();
    // The default settings, only designated members in detail.
    MatOpt[kMatDetailAll] = 0;
    const int n = Export(0);
    // Two X frames and two Y frames, one girder on each of the two floors.
    ASSERT_EQ(n, 8);
    ASSERT_EQ(lines.size(), 2 + 6 * n);
    EXPECT_EQ(lines[0], "00011111111");
    EXPECT_EQ(lines[1], "0 0 1 1 0.2 0 0 1 1 0.2");
    const QStringList rec = Record(0, 6);
    // Nothing designated and only designated members in detail: "/".
    EXPECT_EQ(rec[0], "/ " + JikuKaiName[0] + " " + JikuKaiName[1]);
    EXPECT_EQ(rec[1].section(' ', 1, 7), "0 0 0 0 0 0 0");
    // B, D, bars as entered (no stirrups: 2000), end copies, continuity.
    EXPECT_EQ(rec[2], "40 70 0 0 0 0 0 0 0 0 2000 2000 2000 0 0 0 0");
    const std::vector<float> span = LineNumbers(rec[3]);
    ASSERT_EQ(span.size(), 15u);
    EXPECT_FLOAT_EQ(span[0], 600.0f);
    EXPECT_FLOAT_EQ(span[9], 5.0f); // the lowest floor's cover
    EXPECT_FLOAT_EQ(span[14], 1.0f);
    EXPECT_TRUE(rec[5] == "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
    // Line 5 holds the long-term and seismic X values, rounded.
    LoadFrame(0);
    const TBeamWorkRec w2 = kvtest::BeamRec(FrameData[0][1][kFrameBeamNumber]);
    const QStringList roof = Record(1, 6);
    const std::vector<float> s = LineNumbers(roof[4]);
    // With the deflection increment (on by default) after the ten values.
    ASSERT_EQ(s.size(), 11u);
    EXPECT_FLOAT_EQ(s[10], std::nearbyint(w2.Rslt[64] * 1000));
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(s[i], std::nearbyint(w2.Rslt[17 + i])) << i;
        EXPECT_FLOAT_EQ(s[5 + i], std::nearbyint(w2.Rslt[26 + i])) << i;
    }
    EXPECT_TRUE(std::isfinite(s[1]));
    // W196: the strengths of the section (no bars: 0).
    EXPECT_EQ(W196(FrameData[0][1][kFrameBeamNumber]), (std::array<float, 4>{0, 0, 0, 0}));
    // W195: nine values per floor and position of each frame.
    EXPECT_EQ(QFileInfo(WorkFileName(195)).size(), 4 * 2 * 2 * 9 * 4);
}

TEST_F(GirderExport, HalvesRoundToEvenAndDesignatedNames) {
    Run();
    MatOpt.fill(0);
    MatOpt[kMatDetailAll] = 1;
    LoadFrame(0);
    const int member = FrameData[0][1][kFrameBeamNumber];
    TBeamWorkRec w2 = kvtest::BeamRec(member);
    w2.Rslt[17] = 2.5f;
    w2.Rslt[18] = 3.5f;
    w2.Rslt[19] = -2.5f;
    kvtest::PutBeamRec(member, w2);
    ASSERT_EQ(Export(0), 8);
    const QStringList roof = Record(1, 6);
    EXPECT_TRUE(roof[4].startsWith("2.0 4.0 -2.0 ")) << roof[4].toStdString();
    // Every name in full: floor and section, frame, floor, axis.
    EXPECT_EQ(roof[0], TCalcMat::GetKaiName(1, "G1") + ":" + JikuKaiName[kYAxisNameBase] + "/" +
                           JikuKaiName[kFloorNameBase + 1] + "/" + JikuKaiName[0] + " " + JikuKaiName[0] + " " +
                           JikuKaiName[1]);
}

TEST_F(GirderExport, MissingFilesEndTheRunNamingThem) {
    Run();
    MatOpt.fill(0);
    // The mat-foundation case is not opened without it.
    QFile::remove(WorkFileName(kW40BaseBeam));
    EXPECT_EQ(Export(0, 0, 0), 8);
    try {
        Export(0, 0, 1);
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_TRUE(e.FileName().endsWith(".W40")) << e.FileName().toStdString();
    }
    QFile::remove(WorkFileName(kW10RigidZone));
    try {
        Export(0);
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_TRUE(e.FileName().endsWith(".W10")) << e.FileName().toStdString();
    }
}

TEST_F(GirderExport, HighStrengthStirrupsNotDefined) {
    Run([](int) {
        G1()[8] = 11; // high-strength material 1
    });
    MatOpt.fill(0);
    nHiBarMat = 0;
    EXPECT_EQ(Export(0), 0);
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(CodeCount(503), 2); // once a floor
    // The floor's list keeps its own values.
    EXPECT_EQ(G1()[15], 0);
}

TEST_F(GirderExport, SteelRecords) {
    Run([](int) {
        auto& e = G1();
        e[0] = 1;
        e[2] = 6000; // H-600x200x11x17, r 13 (mm x 10)
        e[3] = 2000;
        e[4] = 110;
        e[5] = 170;
        e[6] = 130;
        e[18] = 1; // the centre section as the ends
        e[23] = 2; // SN400
        e[16] = 7;
    });
    // The stress stage numbered the girders as RC: make them steel.
    for (int m = 1; m <= nW2Num; ++m) {
        TBeamWorkRec w2 = kvtest::BeamRec(m);
        w2.Data[0] = 1;
        kvtest::PutBeamRec(m, w2);
    }
    MatOpt.fill(0);
    GlobalOpt[kOptRouteX] = 3;
    GlobalOpt[kOptRouteY] = 3;
    MatOpt[kMatSteelJointCheck] = 1;
    MatOpt[kMatSteelBracingCheck] = 2;
    LoadFrame(0);
    const int pinned = FrameData[0][1][kFrameBeamNumber];
    TBeamWorkRec w2 = kvtest::BeamRec(pinned);
    w2.Data[21] = w2.Data[22] = 1;
    w2.Data[23] = w2.Data[24] = 0;
    kvtest::PutBeamRec(pinned, w2);
    // Unbraced lengths: none given, except for the roof girder.
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW19BeamLb));
        for (int m = 1; m <= nW2Num; ++m) {
            std::array<int16_t, 25> words{};
            if (m == pinned) words = {1, 150, 250, 350, 9};
            f.WriteInt16s(words);
        }
        f.Close();
    }
    ASSERT_EQ(Export(1), 8);
    ASSERT_EQ(lines.size(), 2 + 7 * 8);
    EXPECT_EQ(lines[0], "0 0 0 0");
    const QStringList base = Record(0, 7);
    const QStringList roof = Record(1, 7);
    EXPECT_TRUE(base[2].startsWith("600 200 11 17 13 600 200 11 17 13 0 0 2 0 ")) << base[2].toStdString();
    // No lengths given: the span in m three times; given: start, far end,
    // centre in that order.
    EXPECT_TRUE(base[2].endsWith(" 6.00 6.00 6.00 7")) << base[2].toStdString();
    EXPECT_TRUE(roof[2].endsWith(" 1.50 3.50 2.50 7")) << roof[2].toStdString();
    EXPECT_TRUE(roof[6].startsWith("0 0 0 9 0 ")) << roof[6].toStdString();
    EXPECT_EQ(roof[1].section(' ', 6, 6), "1"); // pinned at both ends: designed
    EXPECT_TRUE(base[6].startsWith("1 2 0 ")) << base[6].toStdString();
    EXPECT_EQ(base[6].split(' ').size(), 24);
    EXPECT_EQ(W196(pinned), (std::array<float, 4>{0, 0, 0, 0}));
    const std::array<float, 4> mp = W196(FrameData[0][0][kFrameBeamNumber]);
    EXPECT_NEAR(mp[0], 682.4f, 0.05f);
    // Lateral-torsional buckling not considered: no lengths.
    MatOpt[kMatNoLateralBuckling] = 1;
    Export(1);
    EXPECT_TRUE(Record(0, 7)[2].endsWith(" 0.00 0.00 0.00 7")) << Record(0, 7)[2].toStdString();
}

// ---------------------------------------------------------------------------
// Through the section-calculation program
// ---------------------------------------------------------------------------

QString GirderProgramFolder() {
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                  QCoreApplication::applicationDirPath() + "/../bin"}) {
        if (QFileInfo(folder + "/KV6mat").isExecutable()) return QFileInfo(folder).absoluteFilePath();
    }
    return QString();
}

TEST_F(GirderExport, ProgramChecksEveryExportedGirder) {
    const QString bin = GirderProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KV6mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::DeleteRegKey(kMatImportKey);
    Run([](int) {
        auto& e = G1();
        e[7] = 5;      // D25
        e[8] = 0;      // D10 stirrups
        e[9] = 400;    // 4-D25 everywhere
        e[10] = 400;
        e[11] = 300;
        e[12] = 300;
        e[13] = 400;
        e[14] = 400;
        e[15] = 2100; // 2 legs @100
        e[16] = 2200;
        e[17] = 2100;
    });
    MatOpt[kMatDetailAll] = 1;
    DesignOptA.fill(0);
    DesignOptA[kDesRCBeams] = 8;
    mat.SetMyFile();
    EXPECT_EQ(mat.CalcBeamRC(0, 0), 8);
    EXPECT_EQ(QFileInfo(WorkFileName(11)).size(), 8 * 640);
    EXPECT_TRUE(QFile::exists(WorkFileName(kW55BeamKentei)));
    // The records carry the exported names and keys.
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(11));
    const QByteArray name = f.ReadBytes(kMatNameBytes);
    EXPECT_TRUE(name.startsWith(kv::ToAnsi(TCalcMat::GetKaiName(0, "G1") + ":"))) << name.toStdString();
}

// The girders of the one-bay frame under their gravity load and the sway
// case, with 4-D25 top and 2-D25 bottom at the ends and 2 top and 4 bottom
// at the centre (2-D10 @100): the export carries member-end forces, and
// the program's ratios at both ends and at the centre are those worked by
// hand from the exported values.
TEST_F(GirderExport, ProgramReadsTheMemberEndForcesOfBothEnds) {
    const QString bin = GirderProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KV6mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::DeleteRegKey(kMatImportKey);
    Run([](int) {
        auto& e = G1();
        e[7] = 5; // D25
        e[8] = 0; // D10 stirrups
        e[9] = 400;
        e[10] = 200;
        e[11] = 200;
        e[12] = 400;
        e[13] = 400;
        e[14] = 200;
        e[15] = e[16] = e[17] = 2100;
    });
    MatOpt[kMatDetailAll] = 1;
    ASSERT_EQ(Export(0), 8);
    const QStringList block = Record(0, 6);
    const std::vector<float> span = LineNumbers(block[3]);
    const std::vector<float> s = LineNumbers(block[4]);
    const std::vector<float> head = LineNumbers(lines[1]);
    ASSERT_GE(s.size(), 10u);
    // Hogging under gravity: negative at the start, positive at the far
    // end; the sway case's end moments of one sign, its end shears of two.
    EXPECT_LT(s[0], 0.0f);
    EXPECT_GT(s[2], 0.0f);
    EXPECT_GT(s[1], 0.0f);
    EXPECT_GT(s[5] * s[7], 0.0f);
    EXPECT_LT(s[8] * s[9], 0.0f);
    EXPECT_GT(s[3] * s[4], 0.0f);

    DesignOptA.fill(0);
    DesignOptA[kDesRCBeams] = 8;
    mat.SetMyFile();
    ASSERT_EQ(mat.CalcBeamRC(0, 0), 8);
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(11));
    TMatBeamRCRec r;
    r.Read(f);
    using R = TMatBeamRCRec;
    // By hand: dt = cover + 0.953 + 1.27 cm, j = 7/8 d; 4 bars 20.28 cm2,
    // 2 bars 10.14 cm2 (D25 SD345 by the default grades: 215 / 345).
    const double cover = span[9], d = 70.0 - (cover + 0.953 + 1.27), j = 7.0 * d / 8.0;
    const auto Ma = [&](double at, double ft) { return at * ft * j * 1e-3; };
    const double n1 = head[2];
    EXPECT_NEAR(r.Stress[2][R::kDt], cover + 2.223, 1e-3);
    // Top tension positive: -M1 at the start, +M2 at the far end.
    const std::array<double, 2> hog = {-s[0], s[2]}, hogE = {-s[5], s[7]};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto& e = r.Result[static_cast<std::size_t>(2 * k)];
        const double top = hog[static_cast<std::size_t>(k)] + std::abs(hogE[static_cast<std::size_t>(k)]);
        const double bottom = std::max(0.0, std::abs(hogE[static_cast<std::size_t>(k)]) - hog[static_cast<std::size_t>(k)]);
        EXPECT_NEAR(e[R::kRatioLong], hog[static_cast<std::size_t>(k)] / Ma(20.28, 215), 5e-4);
        EXPECT_NEAR(e[R::kMSTop] * 10, top, 0.05);
        EXPECT_NEAR(e[R::kMSBottom] * 10, bottom, 0.05);
        EXPECT_NEAR(e[R::kRatioShortTop], top / Ma(20.28, 345), 5e-4);
        EXPECT_NEAR(e[R::kRatioShortBottom], bottom / Ma(10.14, 345), 5e-4);
        const double q = std::abs(s[static_cast<std::size_t>(3 + k)]) + n1 * std::abs(s[static_cast<std::size_t>(8 + k)]);
        EXPECT_NEAR(e[R::kQS] * 10, q, 0.05);
    }
    // The centre: sagging on the 4 bottom bars; the shear diagram's value
    // (Q1 - Q2) / 2 of each case, the seismic moment 0 in a pure sway
    // within the export's rounding.
    const auto& c = r.Result[1];
    const double meC = std::abs(s[7] - s[5]) / 2.0;
    EXPECT_NEAR(c[R::kRatioLong], s[1] / Ma(20.28, 215), 5e-4);
    EXPECT_NEAR(c[R::kMSBottom] * 10, std::max(0.0, s[1] + meC), 0.05);
    EXPECT_NEAR(c[R::kQS] * 10, std::abs(s[3] - s[4]) / 2.0 + n1 * std::abs(s[8] - s[9]) / 2.0, 0.05);
    EXPECT_GT(c[R::kQS] * 10, 0.9 * n1 * std::abs(s[8]));
}

TEST_F(GirderExport, ProgramChecksSteelGirders) {
    const QString bin = GirderProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KV6mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::DeleteRegKey(kMatImportKey);
    Run([](int) {
        auto& e = G1();
        e[0] = 1;
        e[2] = 4000; // H-400x200x8x13, r 16
        e[3] = 2000;
        e[4] = 80;
        e[5] = 130;
        e[6] = 160;
        e[18] = 1;
    });
    for (int m = 1; m <= nW2Num; ++m) {
        TBeamWorkRec w2 = kvtest::BeamRec(m);
        w2.Data[0] = 1;
        kvtest::PutBeamRec(m, w2);
    }
    MatOpt[kMatDetailAll] = 1;
    DesignOptA.fill(0);
    DesignOptA[kDesSteelBeams] = 8;
    mat.SetMyFile();
    EXPECT_EQ(mat.CalcBeamS(0, 0), 8);
    EXPECT_EQ(QFileInfo(WorkFileName(12)).size(), 8 * 800);
    EXPECT_TRUE(QFile::exists(WorkFileName(kW55BeamKentei)));
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(12));
    f.Seek(kMatNameBytes);
    std::array<int16_t, 5> key{};
    f.ReadInt16s(key);
    EXPECT_EQ(key[1], 0); // the first X frame's first girder
    EXPECT_EQ(key[2], 0);
    EXPECT_EQ(key[3], 0);
    EXPECT_EQ(key[4], 0);
}

} // namespace
