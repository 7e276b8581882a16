// Member ranks and the required strength after a real plane push-over: the
// one-bay two-storey RC frame on Y1 and Y2 pushed in X+ and X-, its Ds state
// read into the member files, ranked, and gathered into the story results.
#include "RankFrames.h"
#include "ultimate/PlasFiles.h"
#include "ultimate/TheCalcRC.h"
#include "ultimate/TheCalcStr.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

using namespace kv6;

namespace rank_path_test {

class RankPathTest : public rank_frames::RankFramesTest {
public:
    void SetUp() override {
        RankFramesTest::SetUp();
        GlobalOpt[kOptWallModel] = 0;
        GlobalOpt[kOptZoneFactor] = 1000; // Z 1.0 (C0 1.0 by default)
        KaiLevel.fill(0.0f);
        for (auto& row : SupportCap)
            for (auto& c : row) c = {0, 0};
        ExBeamMap.clear();
        ExColMap.clear();
        nExMemb.fill(0);
        nExSpring.fill(0);
        ExStoryH2.fill(0.0f);
        AddCond[kAddHingeRC] = 0; // hinges at the node
        AddCond[kAddYield] = 100; // members yield at their full strength
        AddCond[kAddReduce] = 1;
        AddCond[kAddDriftEnd] = 0;
        AddCond[kAddStiffStop] = 0;

        Grid(1, 1, 2);
        for (int f = 0; f < 2; ++f) {
            SpanLen[2][size_t(f + 1)] = 3500.0f;
            ExStoryH2[size_t(f + 1)] = 350.0f;
        }
        FitExNodeTables();
        // W 2000 and 1000 kN, distribution factors 1.0 and 1.2, Fes 1.0 and 1.1.
        const float weight[2] = {2000.0f, 1000.0f}, ai[2] = {1.0f, 1.2f}, fes[2] = {1.0f, 1.1f};
        for (int f = 0; f < 2; ++f)
            for (int s = 0; s < 2; ++s) {
                auto& e = RsltEx[size_t(f)][0][size_t(s)];
                e[0] = weight[f];
                e[1] = e[23] = ai[f];
                e[2] = fes[f];
            }
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 2; ++k) {
                PushColumn(j, 0, k);
                PushColumn(j, 1, k);
            }
            PushGirder(j, 0, 1);
            PushGirder(j, 0, 2);
        }
        // Frame 0: the first-story column on X1 short (h0/D 2.2: FB); its
        // roof girder given rank 3 (FC), which the column below it takes; the
        // column beside that one given rank 1 (FA), which it keeps.
        cols[0].Rslt[63] = 2.2f;
        beams[1].Data[19] = 3;
        cols[3].Data[16] = 10;
        WriteFiles();
        SizeExMaps();
    }
    void PushColumn(int frame, int p, int k) {
        TExColRec& r = cols[Column(frame, p, k)];
        r.Data[33] = 2500;
        r.Data[47] = r.Data[48] = 1;
        for (int i = 49; i <= 52; ++i) r.Data[size_t(i)] = 4;
        for (int d = 0; d < 2; ++d) {
            r.Rslt[size_t(1 + 3 * d)] = 3600.0f;
            r.Rslt[size_t(2 + 3 * d)] = 1.08e6f;
            r.Rslt[size_t(3 + 3 * d)] = 3000.0f;
            r.Rslt[size_t(16 + d)] = 1.0f;
            r.Rslt[size_t(67 + d)] = 0.005f;
            r.Rslt[size_t(101 + d)] = 1.08e6f;
            for (int e = 0; e < 2; ++e) {
                const size_t at = size_t(103 + 34 * d + 17 * e);
                const float bounds[4] = {-10000.0f, -5000.0f, 5000.0f, 10000.0f};
                for (int b = 0; b < 4; ++b) r.Rslt[at + size_t(b)] = bounds[b];
                for (int q = 0; q < 3; ++q) r.Rslt[at + 4 + size_t(3 * q + 2)] = 20000.0f; // kN cm
            }
        }
        r.Rslt[100] = 3600.0f;
        r.Rslt[28] = 500.0f;
    }
    void PushGirder(int frame, int p, int k) {
        TExBeamRec& r = beams[Girder(frame, p, k)];
        r.Data[41] = 2500;
        for (int i = 52; i <= 55; ++i) r.Data[size_t(i)] = 1;
        r.Rslt[1] = 2800.0f;
        r.Rslt[2] = 1.14e6f;
        r.Rslt[3] = 2300.0f;
        r.Rslt[4] = 1.0f;
        r.Rslt[73] = 1.14e6f;
        for (int i = 51; i <= 54; ++i) r.Rslt[size_t(i)] = 100.0f;
    }
    static QString Base(int s) {
        QString name;
        StressFileName(0, false, s == 1, name);
        return name;
    }
    // Case X, sign s, as the stage runs it: model, engine, the capacity and
    // the Ds state, the curves, the ranks and the required strength.
    void RunCase(int s) {
        ASSERT_TRUE(strCalc.PreStr2D(Base(s), 0, s, 0));
        ASSERT_EQ(strCalc.CalcStart(0, Base(s)), 1);
        TPlasSummary summary;
        ASSERT_TRUE(ReadPlasSummary(Base(s), summary).Ok());
        RsltEx3[0][size_t(s)] = summary.Ints();
        const auto& sum = RsltEx3[0][size_t(s)];
        ASSERT_GE(sum[2], 1);
        strCalc.PostStr(-1, 0, s, sum[2], 0);
        strCalc.PostStr(-1, 0, s, sum[1], 1);
        strCalc.GetRsltQD(0, s);
        rcCalc.CalcRank(0, s);
        EXPECT_EQ(strCalc.CalcQun(0, s), 1);
    }
    // The ranks and ratios of both signs' member files.
    void CheckMembers(int s) {
        const int colFile = s == 0 ? kW62ExColumn : kW72ExColumnCopy;
        const int beamFile = s == 0 ? kW61ExBeam : kW71ExBeamCopy;
        for (size_t i = 0; i < cols.size(); ++i) {
            const TExColRec c = ReadCol(colFile, i);
            const float q = c.Rslt[181];
            // A real Ds-state shear of the loading sign.
            EXPECT_GT(std::fabs(q), 10.0f) << i;
            EXPECT_EQ(q > 0, s == 0) << i;
            EXPECT_NEAR(c.Rslt[65], std::fabs(c.Rslt[183] + 500.0f) * 1000.0f / 3600.0f / 2400.0f, 1e-6) << i;
            EXPECT_NEAR(c.Rslt[69], std::fabs(q) * 1000.0f / 3000.0f / 2400.0f, 1e-6) << i;
            EXPECT_NEAR(c.Rslt[187], 1.0e5f / std::fabs(q), 1e-3f * 1.0e5f / std::fabs(q)) << i;
            const int rank = i == 0 ? 1 : 0;
            const int used = i == 2 ? 2 : rank;
            EXPECT_EQ(c.Data[34], rank) << i;
            EXPECT_EQ(c.Data[36], used) << i;
            EXPECT_EQ(c.Data[35], 0) << i; // direction Y untouched
        }
        for (size_t i = 0; i < beams.size(); ++i) {
            const TExBeamRec b = ReadBeam(beamFile, i);
            EXPECT_EQ(b.Data[42], i == 1 ? 2 : 0) << i;
            EXPECT_EQ(b.Data[46], 0) << i;
            EXPECT_GT(b.Rslt[50], 0.0f) << i;
            EXPECT_GT(b.Rslt[102], 100.0f) << i; // the shear strength far above the shear
        }
    }
    // The story results of sign s.
    void CheckStories(int s) {
        for (int f = 0; f < 2; ++f) {
            const auto& e = RsltEx[size_t(f)][0][size_t(s)];
            // The columns carry the story shear of the Ds state.
            EXPECT_GT(e[32], 50.0f) << f;
            EXPECT_NEAR(e[17], e[32], 0.002f * e[32]) << f;
            EXPECT_FLOAT_EQ(e[15], e[6] + e[7] + e[8] + e[9]) << f;
            for (int k : {9, 10, 11, 12, 13, 16, 18}) EXPECT_EQ(e[size_t(k)], 0.0f) << f << " " << k;
            // No square tube: no column sum for the strength ratio.
            EXPECT_EQ(e[19], -1.0f) << f;
            EXPECT_FLOAT_EQ(e[4], 1000.0f * (f == 0 ? 2.0f : 1.2f)) << f;
            EXPECT_FLOAT_EQ(e[5], e[2] * e[3] * e[4]) << f;
            EXPECT_GT(e[34], 0.0f) << f;
            EXPECT_TRUE(std::isfinite(e[34])) << f;
        }
        const auto& e0 = RsltEx[0][0][size_t(s)];
        const auto& e1 = RsltEx[1][0][size_t(s)];
        // Story 0: one of four columns FB: frame group A, Ds 0.30.
        EXPECT_EQ(e0[8], 0.0f);
        EXPECT_NEAR(e0[7] / e0[15], 0.25, 0.05);
        EXPECT_EQ(RsltEx2[0][0][size_t(s)][0], 0);
        EXPECT_EQ(RsltEx2[0][0][size_t(s)][1], 0);
        EXPECT_FLOAT_EQ(e0[3], 0.3f);
        // Story 1: one column of four raised to FC: frame group B, Ds 0.35.
        EXPECT_EQ(e1[7], 0.0f);
        EXPECT_NEAR(e1[8] / e1[15], 0.25, 0.05);
        EXPECT_EQ(RsltEx2[1][0][size_t(s)][0], 1);
        EXPECT_EQ(RsltEx2[1][0][size_t(s)][1], 0);
        EXPECT_FLOAT_EQ(e1[3], 0.35f);
    }
    TTheCalcStr strCalc;
    TTheCalcRC rcCalc;
};

TEST_F(RankPathTest, RanksAndRequiredStrengthOfBothSigns) {
    QFile::remove(WorkFileName(kW71ExBeamCopy));
    QFile::remove(WorkFileName(kW72ExColumnCopy));
    ASSERT_TRUE(QFile::copy(WorkFileName(kW61ExBeam), WorkFileName(kW71ExBeamCopy)));
    ASSERT_TRUE(QFile::copy(WorkFileName(kW62ExColumn), WorkFileName(kW72ExColumnCopy)));
    RunCase(0);
    CheckMembers(0);
    CheckStories(0);
    // Beam-sway strength of about 286 kN at story 0 against Qun 600 kN.
    EXPECT_LT(RsltEx[0][0][0][31], RsltEx[0][0][0][5]);
    EXPECT_EQ(CountOf(1150), 1);
    EXPECT_EQ(CalcCond[kSumDRank], 0);

    const QByteArray w61 = Bytes(kW61ExBeam), w62 = Bytes(kW62ExColumn);
    RunCase(1);
    CheckMembers(1);
    CheckStories(1);
    EXPECT_EQ(CountOf(1151), 1);
    EXPECT_EQ(Bytes(kW61ExBeam), w61);
    EXPECT_EQ(Bytes(kW62ExColumn), w62);
}

} // namespace rank_path_test
