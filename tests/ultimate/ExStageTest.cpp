// The story data the ultimate stage gathers from the earlier stages' work
// files (W4, W5, W9, W7), on hand-written files of a building whose lowest
// story is a basement.
#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"
#include "ultimate/ExStage.h"

#include <QFile>
#include <bit>
#include <gtest/gtest.h>

using namespace kv6;

namespace ex_stage_test {

constexpr int kN = 3; // levels 0..3, stories 0..2; story 0 a basement

void WriteFloats(kv::TBinaryFile& f, int count, float v) {
    for (int i = 0; i < count; ++i) f.WriteSingle(v);
}

class ExStageData : public ::testing::Test {
public:
    void SetUp() override {
        kvtest::FreshModel();
        JikuKaiNum = {1, 1, kN};
        KaiKind[0] = {0, 1};
        KaiKind[1] = {1, 1};
        KaiKind[2] = {1, 1};
        KaiKind[3] = {1, 1};
        AddCond[kAddDirs] = 0;
        CalcCond2.fill(0);
        for (int i : {44, 46, 48}) CalcCond2[size_t(i)] = std::bit_cast<int32_t>(99.0f);
        ClearExResults();
        FitExNodeTables();
        kv::TBinaryFile f;
        // W4: two points of level 0 and one of level 1.
        f.Create(WorkFileName(kW4NodeWork));
        struct TPoint {
            int16_t level, ix, iy;
            float q;
        };
        for (const TPoint p : {TPoint{0, 0, 0, 50.0f}, TPoint{1, 0, 0, 999.0f}, TPoint{0, 1, 1, 70.0f}}) {
            f.WriteInt16(p.level);
            f.WriteInt16(p.ix);
            f.WriteInt16(p.iy);
            WriteFloats(f, 3, 0.0f);
            f.WriteInt16(0);
            WriteFloats(f, 21, 0.0f); // the body up to byte 84
            f.WriteSingle(p.q);
            WriteFloats(f, 9, 0.0f);
        }
        ASSERT_TRUE(f.Close());
        nW4Num = 3;
        // W5: one breakdown item, then table i holding 100 i + floor.
        f.Create(WorkFileName(kW5ELoad));
        f.WriteInt32(1);
        WriteFloats(f, (kN + 2) + 2 - 1, 0.0f);
        for (int i = 0; i < 16; ++i)
            for (int k = 0; k <= kN; ++k) f.WriteSingle(float(100 * i + k));
        ASSERT_TRUE(f.Close());
        // W9: Fs X 1 + 0.1 f, Fs Y 1.5; Fe X 1.2, Fe Y 2.0.
        f.Create(WorkFileName(kW9StoryCheck));
        for (int s = 0; s < kN; ++s) {
            WriteFloats(f, 16, 0.0f);
            WriteFloats(f, 12, 0.0f);
            f.WriteSingle(1.0f + 0.1f * s);
            f.WriteSingle(1.5f);
            WriteFloats(f, 2, 0.0f);
        }
        WriteFloats(f, 16 * kN, 0.0f);
        for (int s = 0; s < kN; ++s) {
            WriteFloats(f, 5, 0.0f);
            f.WriteSingle(1.2f);
            WriteFloats(f, 5, 0.0f);
            f.WriteSingle(2.0f);
            WriteFloats(f, 4, 0.0f);
        }
        ASSERT_TRUE(f.Close());
        // W7: a first block, then the level centres X 1000 + k, Y 2000 + k (cm).
        f.Create(WorkFileName(kW7ShearShare));
        WriteFloats(f, kN + 1, 0.0f);
        for (int d = 0; d < 2; ++d)
            for (int k = 0; k <= kN; ++k) f.WriteSingle(float(1000 * (d + 1) + k));
        ASSERT_TRUE(f.Close());
    }
};

TEST_F(ExStageData, StoryValuesOfBothSigns) {
    struct TCase {
        int16_t option; // GlobalOpt[2]
        bool relative;
    };
    for (const TCase c : {TCase{0, false}, TCase{3, false}, TCase{1, true}}) {
        SCOPED_TRACE(c.option);
        GlobalOpt[kOptSeismicForce] = c.option;
        RsltEx[2][0][1][30] = 5.0f; // cleared by the read
        TExStage::ReadStoryData();
        for (int s = 0; s < 2; ++s)
            for (int d = 0; d < 2; ++d) {
                const auto& basement = RsltEx[0][size_t(d)][size_t(s)];
                EXPECT_EQ(basement[0], 0.0f);
                EXPECT_EQ(basement[1], 0.0f);
                EXPECT_EQ(basement[2], 0.0f);
                EXPECT_EQ(basement[26], float(1000 * (d + 1)));
                for (int f = 1; f < kN; ++f) {
                    const auto& e = RsltEx[size_t(f)][size_t(d)][size_t(s)];
                    EXPECT_EQ(e[0], 200.0f + float(f + 1)); // KaiStory[f + 1] element 2
                    // Element 4 + d of the story above; relative: 7 + d over the
                    // first story above the basement's.
                    const float factor = c.relative ? (700.0f + 100.0f * d + float(f + 1)) / (702.0f + 100.0f * d)
                                                    : 400.0f + 100.0f * d + float(f + 1);
                    EXPECT_FLOAT_EQ(e[1], factor) << f;
                    EXPECT_EQ(e[23], e[1]);
                    EXPECT_FLOAT_EQ(e[2], d == 0 ? (1.0f + 0.1f * f) * 1.2f : 3.0f) << f;
                    EXPECT_EQ(e[26], float(1000 * (d + 1) + f));
                }
                EXPECT_EQ(RsltEx[2][0][1][30], 0.0f);
            }
        if (c.relative) {
            EXPECT_FLOAT_EQ(RsltEx[1][0][0][1], 1.0f);
        }
    }
    // Fes 1.32 .. 3.0 over both directions.
    EXPECT_FLOAT_EQ(std::bit_cast<float>(CalcCond2[44]), 1.1f * 1.2f);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(CalcCond2[45]), 3.0f);
    // The long-term reactions of the lowest level's points, both signs.
    EXPECT_EQ(ExNodeQ[0][0][0][0], 50.0f);
    EXPECT_EQ(ExNodeQ[0][0][0][1], 50.0f);
    EXPECT_EQ(ExNodeQ[1][1][0][1], 70.0f);
}

TEST_F(ExStageData, ShortStoryFileEndsTheRead) {
    for (int file : {kW4NodeWork, kW5ELoad, kW9StoryCheck, kW7ShearShare}) {
        SetUp();
        QFile w(WorkFileName(file));
        ASSERT_TRUE(w.resize(w.size() - 4));
        try {
            TExStage::ReadStoryData();
            ADD_FAILURE() << file;
        } catch (const kv::EInOutError& e) {
            EXPECT_EQ(e.FileName(), WorkFileName(file));
        }
    }
}

} // namespace ex_stage_test
