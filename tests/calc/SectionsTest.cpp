// Section properties of concrete and steel members against hand
// calculations.
#include "calc/Sections.h"

#include "model/Globals.h"
#include "support/Fixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

struct TProps {
    float w = 0, ga = 0, gi = 0, gas = 0;
};

TProps RC(int memb, int shape, int mat, float p0, float p1, int slab) {
    TProps r;
    CalcRC(memb, shape, mat, p0, p1, slab, r.w, r.ga, r.gi, r.gas);
    return r;
}
TProps S(int memb, int shape, float p0, float p1, float p2, float p3, float p4, int fill = 0) {
    TProps r;
    CalcS(memb, shape, p0, p1, p2, p3, p4, fill, r.w, r.ga, r.gi, r.gas);
    return r;
}

class SectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        KaiBasic.fill(0);
        KaiBasic[kFloorColumnWeight] = 2400; // 24 kN/m3
        KaiBasic[kFloorBeamWeight] = 2400;
        KaiBasic[kFloorSlabThick] = 150; // slab 150 mm
        KaiBasic[kFloorSteelBeamFactor] = 100;
    }
};

TEST_F(SectionsTest, ConcreteGirder) {
    // 300 x 600 with a 150 mm slab: 30 * 45 * 0.024 = 32.4 N/cm; without 43.2.
    TProps g = RC(1, 0, 0, 300, 600, 1);
    EXPECT_NEAR(g.w, 32.4f, 1e-4);
    EXPECT_NEAR(g.ga, 1800.0f, 1e-3);
    EXPECT_NEAR(g.gi, 30.0f * 216000.0f / 12.0f, 1.0f);
    EXPECT_NEAR(g.gas, 1200.0f, 1e-3);
    EXPECT_NEAR(RC(1, 0, 0, 300, 600, 0).w, 43.2f, 1e-4);
    // Finishing 100 N/m2 = 0.01 N/cm2 over b + 2d = 30 + 90 cm adds 1.2 N/cm.
    KaiBasic[kFloorBeamFinish] = 100;
    EXPECT_NEAR(RC(1, 0, 0, 300, 600, 1).w, 32.4f + 1.2f, 1e-4);
    // A slab thicker than the girder leaves no weight.
    KaiBasic[kFloorSlabThick] = 700;
    EXPECT_EQ(RC(1, 0, 0, 300, 600, 1).w, 0.0f);
}

TEST_F(SectionsTest, ConcreteColumns) {
    // 600 x 600: 0.024 * 3600 = 86.4 N/cm; SRC with the 1 kN/m3 option 0.025 * 3600.
    EXPECT_NEAR(RC(0, 0, 0, 600, 600, 0).w, 86.4f, 1e-3);
    GlobalOpt[kOptSRCWeight] = 1;
    EXPECT_NEAR(RC(0, 0, 1, 600, 600, 0).w, 90.0f, 1e-3);
    EXPECT_NEAR(RC(0, 0, 0, 600, 600, 0).w, 86.4f, 1e-3);
    // A circle given by p1 when p0 is 0: 60 cm.
    TProps c = RC(0, 1, 0, 0, 600, 0);
    EXPECT_NEAR(c.ga, 3.1415927f * 3600.0f / 4.0f, 0.01);
    EXPECT_NEAR(c.gi, 3.1415927f * 12960000.0f / 64.0f, 5.0f);
    EXPECT_NEAR(c.gas, 0.75f * c.ga, 0.01);
}

TEST_F(SectionsTest, SteelShapes) {
    // H-600x200x11x17, r 13: 2*20*1.7 + 56.6*1.1 + 0.8584*1.69 = 131.71 cm2.
    TProps h = S(1, 0, 6000, 2000, 110, 170, 130);
    EXPECT_NEAR(h.ga, 131.71f, 0.005);
    EXPECT_NEAR(h.w, 0.077f * 131.7107f, 1e-3);
    EXPECT_NEAR(h.gas, 60.0f * 1.1f, 1e-4);
    // Weak axis shear area 2 B tf.
    EXPECT_NEAR(S(1, 1, 6000, 2000, 110, 170, 130).gas, 68.0f, 1e-4);
    // Girder weight factor 90 %.
    KaiBasic[kFloorSteelBeamFactor] = 90;
    EXPECT_NEAR(S(1, 0, 6000, 2000, 110, 170, 130).w, 0.9f * 0.077f * 131.7107f, 1e-3);
    EXPECT_NEAR(S(0, 0, 6000, 2000, 110, 170, 130).w, 0.077f * 131.7107f, 1e-3);
    // Pipe 200 x 10: ga = pi (400 - 324) / 4, gas = ga / 4.
    TProps p = S(0, 3, 2000, 100, 0, 0, 0);
    EXPECT_NEAR(p.ga, 3.1415927f * 76.0f / 4.0f, 1e-3);
    EXPECT_NEAR(p.gas, p.ga / 4.0f, 1e-4);
    // Sharp box 300 x 300 x 10: ga = 900 - 784, gas = 2 t H.
    TProps b = S(0, 2, 3000, 3000, 100, 0, 0);
    EXPECT_NEAR(b.ga, 116.0f, 1e-3);
    EXPECT_NEAR(b.gas, 60.0f, 1e-4);
    // Filled with concrete: + 0.024 * 28 * 28.
    EXPECT_NEAR(S(0, 2, 3000, 3000, 100, 0, 0, 1).w, 0.077f * 116.0f + 0.024f * 784.0f, 1e-3);
}

TEST_F(SectionsTest, FireProtection) {
    KaiBasic[kFloorFireCover] = 1;  // along the outline
    KaiBasic[kFloorBeamFire] = 200; // 200 N/m2 = 0.02 N/cm2 on girders
    // Girder outline 3B + 2H - 2tw = 60 + 120 - 2.2 cm.
    const float bare = 0.077f * 131.7107f;
    EXPECT_NEAR(S(1, 0, 6000, 2000, 110, 170, 130).w, bare + 0.02f * 177.8f, 1e-3);
    KaiBasic[kFloorFireCover] = 2; // boxed: 2H + B
    EXPECT_NEAR(S(1, 0, 6000, 2000, 110, 170, 130).w, bare + 0.02f * 140.0f, 1e-3);
}

TEST_F(SectionsTest, ZeroSizesGiveZeroProperties) {
    for (const TProps& p : {RC(1, 0, 0, 0, 0, 1), RC(0, 1, 0, 0, 0, 0), S(1, 0, 0, 0, 0, 0, 0),
                            S(0, 2, 0, 0, 0, 0, 0), S(0, 2, 0, 0, 0, 0, 0, 1), S(0, 3, 0, 0, 0, 0, 0)}) {
        EXPECT_EQ(p.w, 0.0f);
        EXPECT_EQ(p.ga, 0.0f);
        EXPECT_EQ(p.gi, 0.0f);
        EXPECT_EQ(p.gas, 0.0f);
    }
    // A rounded box whose corner radius is half its thickness stays finite.
    TProps b = S(0, 2, 3000, 3000, 100, 50, 0);
    EXPECT_TRUE(std::isfinite(b.gi));
    // No section: the caller's values stay, the weight follows them.
    TProps n;
    n.ga = 10.0f;
    CalcS(0, 9, 0, 0, 0, 0, 0, 0, n.w, n.ga, n.gi, n.gas);
    EXPECT_EQ(n.ga, 10.0f);
    EXPECT_NEAR(n.w, 0.77f, 1e-6);
}

} // namespace
