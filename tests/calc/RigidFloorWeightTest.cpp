// The seismic weight of the rigid floors through the load and stress
// stages: every floor's node weights add up to the load stage's seismic
// weight of that floor (W5), the master stands at their centre, and the
// solver's base reactions carry the design base shear, also where a floor's
// seismic floor load is well below its frame load.
#include "calc/StressModelFixture.h"

#include <algorithm>
#include <cmath>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

struct TRigidBuilding {
    const char* name;
    std::vector<float> xs, ys, heights; // spans and storey heights (mm)
    bool subBeam = false;               // a sub-beam across the first span of every floor above the base
    int nodeLoad = 0;                   // node load at point (0, 0) of every floor above the base (0.1 kN)
};

class RigidFloorWeight : public kvtest::StressModel {
protected:
    // 500 x 500 columns and girders, the floor load (0.01 kN/m2: frame,
    // seismic) on every span of every floor above the base.
    void BuildWith(const TRigidBuilding& b, int frame, int seismic) {
        int load = -1, sub = -1;
        Build(b.xs, b.ys, b.heights, [&](int k) {
            for (int r = 0; r <= nColumnList; ++r) ColumnList[r][2] = ColumnList[r][3] = 500;
            for (int r = 0; r <= nBeamList; ++r) BeamList[r][2] = BeamList[r][3] = 500;
            if (k == 0) return;
            if (load < 0) load = kvtest::AddSlabLoad(QStringLiteral("S1"), frame, seismic, 3);
            if (sub < 0 && b.subBeam) sub = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 300, 500);
            const int ny = JikuKaiNum[1];
            for (int ix = 0; ix < JikuKaiNum[0]; ++ix)
                for (int iy = 0; iy < ny; ++iy) {
                    const int slot = ix * ny + iy;
                    if (slot == 0 && b.subBeam) {
                        // Two panels either side of a sub-beam along X.
                        kvtest::PutPattern(ix, iy, slot, 0, 1);
                        kvtest::SetSlabMark(slot, 0, load);
                        kvtest::SetSlabMark(slot, 2, load);
                        kvtest::AddSubBeam(slot, 2, 3, sub);
                    } else {
                        kvtest::PutPattern(ix, iy, slot, 0, 0);
                        kvtest::SetSlabMark(slot, 0, load);
                    }
                }
            if (b.nodeLoad != 0) kvtest::AddNodeLoad(0, 0, QStringLiteral("P1"), b.nodeLoad);
        });
    }
    // Block `block` of W5's story table, floor f: 0 the floor's seismic
    // weight, 9 and 10 the story shears X and Y.
    static float W5(int block, int f) {
        kv::TBinaryFile w5(kv::TIOCheck::Raise);
        w5.OpenRead(WorkFileName(kW5ELoad));
        const int32_t n = w5.ReadInt32();
        w5.Seek(ELoadTableOffset(JikuKaiNum[2], n) + 4 * (block * (JikuKaiNum[2] + 1) + f));
        const float v = w5.ReadSingle();
        w5.Close();
        return v;
    }
    static float Deduction(int point) {
        kv::TBinaryFile w20(kv::TIOCheck::Raise);
        w20.OpenRead(WorkFileName(kW20NodeWeight));
        w20.Seek(4 * int64_t(point - 1));
        const float v = w20.ReadSingle();
        w20.Close();
        return v;
    }
    // Story table item i of floor f in W7.
    static float W7(int f, int i) {
        kv::TBinaryFile w7(kv::TIOCheck::Raise);
        w7.OpenRead(WorkFileName(7));
        w7.Seek(4 * (i * (JikuKaiNum[2] + 1) + f));
        const float v = w7.ReadSingle();
        w7.Close();
        return v;
    }
    // Base shear of the solver's seismic case X (d 0) or Y (d 1): the
    // shears of the lowest story's frames and braces as the readers tally
    // them in the story table (W7 items 9 + 10, 12 + 13); the base nodes
    // are fixed horizontally, so these are the horizontal reactions.
    static double BaseShear(int d) { return double(W7(0, 9 + 3 * d)) + W7(0, 10 + 3 * d); }
    static bool Has(int code) {
        const auto codes = MessageCodes();
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
    // Per floor above the base the rigid floor weighs the floor's seismic
    // weight; the base reactions carry the base shear in X and Y.
    void ExpectWeightsAndBaseShear() {
        for (int f = 1; f <= JikuKaiNum[2]; ++f) {
            SCOPED_TRACE(f);
            const float w = W5(0, f);
            ASSERT_GT(w, 10.0f);
            EXPECT_NEAR(calc.Stress().KaiWeightG[f][0], w, w * 0.001);
            EXPECT_GT(calc.Stress().KaiNumG[f][0], 0);
        }
        for (int d = 0; d < 2; ++d) {
            SCOPED_TRACE(d);
            const float q = W5(9 + d, 1);
            ASSERT_GT(q, 1.0f);
            EXPECT_NEAR(std::abs(BaseShear(d)), q, q * 0.001);
        }
    }
};

const TRigidBuilding kSmallest{"one span", {5600}, {3500}, {0, 4300}};

TEST_F(RigidFloorWeight, SmallestCaseRunsThroughTheStressStage) {
    // Frame load 9.5 kN/m2, seismic 5.98 kN/m2 (63 %): at every roof node
    // the deduction exceeds the node's own load (the column halves) and
    // only the girders' end reactions make its weight positive.
    BuildWith(kSmallest, 950, 598);
    for (int ix = 0; ix <= 1; ++ix)
        for (int iy = 0; iy <= 1; ++iy) {
            const int p = Point(1, ix, iy);
            const kv6::TNodeWorkRec n = kvtest::NodeRec(p);
            ASSERT_LT(n.Value[0], Deduction(p));
            ASSERT_GT(n.Value[0] + n.Value[1] + n.Value[2], Deduction(p));
        }
    ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
    EXPECT_FALSE(calc.bFatalErr);
    EXPECT_FALSE(Has(306));
    ExpectWeightsAndBaseShear();
    // The master at the centre of the weight: the plan centre (cm).
    EXPECT_NEAR(W7(1, 1), 280.0, 1e-2);
    EXPECT_NEAR(W7(1, 2), 175.0, 1e-2);

    // A node load of 50 kN at corner (0, 0) weighs with the floor and draws
    // the centre towards the corner.
    const float before = calc.Stress().KaiWeightG[1][0];
    TRigidBuilding loaded = kSmallest;
    loaded.nodeLoad = 500;
    BuildWith(loaded, 950, 598);
    ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
    const double W = calc.Stress().KaiWeightG[1][0];
    EXPECT_NEAR(W, before + 50.0, 0.01);
    EXPECT_NEAR(W, W5(0, 1), W * 0.001);
    EXPECT_NEAR(W7(1, 1), (W - 50.0) * 280.0 / W, 1e-2);
    EXPECT_NEAR(W7(1, 2), (W - 50.0) * 175.0 / W, 1e-2);
}

TEST_F(RigidFloorWeight, FloorWeightsAndBaseShearForEverySeismicShare) {
    const TRigidBuilding buildings[] = {
        kSmallest,
        {"two unequal spans, two storeys", {6000, 3500}, {5000}, {0, 3500, 3200}},
        {"three by two spans, sub-beam and node load",
         {4000, 6500, 5000},
         {6000, 4500},
         {0, 4000, 3500, 3500},
         true,
         300},
    };
    for (const TRigidBuilding& b : buildings)
        for (int share : {50, 63, 90, 100}) {
            SCOPED_TRACE(::testing::Message() << b.name << ", seismic share " << share << " %");
            BuildWith(b, 950, 950 * share / 100);
            ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
            EXPECT_FALSE(Has(306));
            ExpectWeightsAndBaseShear();
        }
}

} // namespace
