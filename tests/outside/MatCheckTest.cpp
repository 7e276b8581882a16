// The worked examples of outside/README.md, one by one.
#include "outside/MatCheck.h"

#include <gtest/gtest.h>

using namespace kvmat;

namespace {

TEST(MatCheckTest, ConcreteOfFc24) {
    EXPECT_NEAR(ConcreteFc(24).Long, 8.0, 1e-9);
    EXPECT_NEAR(ConcreteFc(24).Short, 16.0, 1e-9);
    EXPECT_NEAR(ConcreteFs(24).Long, 0.73, 1e-9);
    EXPECT_NEAR(ConcreteFs(24).Short, 1.095, 1e-9);
    // Low strengths take Fc / 30.
    EXPECT_NEAR(ConcreteFs(12).Long, 0.4, 1e-9);
}

TEST(MatCheckTest, BarStresses) {
    struct Case {
        int grade, size;
        double l, s;
    };
    for (const Case& c : {Case{kSD295, 5, 195, 295}, Case{kSD345, 5, 215, 345}, Case{kSD345, 6, 195, 345},
                          Case{kSD390, 4, 215, 390}, Case{kSR235, 0, 155, 235}}) {
        EXPECT_EQ(MainBarFt(c.grade, c.size).Long, c.l) << c.grade << " " << c.size;
        EXPECT_EQ(MainBarFt(c.grade, c.size).Short, c.s);
    }
    // Long-term shear bars: 155 for SR235 only; SR295 takes 195 although
    // its main bars stay at 155.
    EXPECT_EQ(ShearBarFt(kSR235).Long, 155);
    EXPECT_EQ(ShearBarFt(kSR295).Long, 195);
    EXPECT_EQ(MainBarFt(kSR295, 0).Long, 155);
    EXPECT_EQ(ShearBarFt(kSD345).Long, 195);
    EXPECT_EQ(ShearBarFt(kSD295).Short, 295);
    EXPECT_EQ(ShearBarFt(kSD490).Short, 390);
    EXPECT_NEAR(BarArea(5), 5.07, 1e-9);
    EXPECT_EQ(BarArea(11), 0.0);
}

TEST(MatCheckTest, RCGirderBending) {
    // b 40, D 70, dt 6.5 cm, 4-D25 SD345: at 20.28 cm2, d 63.5 cm.
    const double at = 4 * BarArea(5), d = 70 - 6.5;
    EXPECT_NEAR(GirderMa(at, MainBarFt(kSD345, 5).Long, d), 242.3, 0.05);
    EXPECT_NEAR(GirderMa(at, MainBarFt(kSD345, 5).Short, d), 388.7, 0.05);
}

TEST(MatCheckTest, BarCentroidOfOneAndTwoLayers) {
    // Cover 4 cm, D10 stirrups, D25: 4 + 0.953 + 1.27 = 6.223 cm; a second
    // layer 25.4 + max(38.1, 31.25) = 63.5 mm further in: 4 + 2 bars
    // 6.223 + 6.35 x 2 / 6 = 8.340 cm.  D13 bars: the clear space 31.25 mm.
    EXPECT_NEAR(BarCentroid(4.0, 9.53, 5, 4, 0), 6.223, 1e-9);
    EXPECT_NEAR(BarCentroid(4.0, 9.53, 5, 4, 2), 8.340, 5e-4);
    EXPECT_NEAR(BarCentroid(4.0, 9.53, 5, 2, 2), 9.398, 5e-4);
    EXPECT_NEAR(BarCentroid(3.0, 9.53, 1, 3, 3), 3.0 + 0.953 + 0.635 + (12.7 + 31.25) / 20.0, 1e-9);
}

TEST(MatCheckTest, RCGirderShear) {
    const double b = 40, d = 63.5, fsL = ConcreteFs(24).Long, fsS = ConcreteFs(24).Short;
    const double pw100 = 2 * BarArea(0) / (b * 10.0), pw200 = 2 * BarArea(0) / (b * 20.0);
    EXPECT_NEAR(pw100, 0.00355, 1e-9);
    EXPECT_NEAR(GirderQA(b, d, 1.0, fsL, 0, 0), 162.2, 0.05);
    EXPECT_NEAR(GirderQA(b, d, 1.0, fsS, 295, pw100), 294.2, 0.05);
    // Below pw 0.2 % the bars add nothing.
    EXPECT_NEAR(GirderQA(b, d, 1.0, fsS, 295, pw200), 243.4, 0.05);
    // pw counts up to 1.2 %: 1.5 % gives 0.5 x 295 x (0.012 - 0.002) =
    // 1.475 N/mm2, QA = 2222.5 x (1.095 + 1.475) x 0.1 = 571.2 kN; for
    // damage control with alpha 1.2 the concrete takes 2/3 x 1.2 x 1.095:
    // 2222.5 x (0.876 + 1.475) x 0.1 = 522.5 kN.
    EXPECT_NEAR(GirderQA(b, d, 1.0, fsS, 295, 0.015), 571.2, 0.05);
    EXPECT_NEAR(GirderQA(b, d, 1.0, fsS, 295, 0.012), 571.2, 0.05);
    EXPECT_NEAR(GirderQA(b, d, 2.0 / 3.0 * 1.2, fsS, 295, 0.015), 522.5, 0.05);
    EXPECT_NEAR(ShearAlpha(100, 100, d), 1.554, 0.0005);
    EXPECT_EQ(ShearAlpha(0, 100, d), 2.0);
    EXPECT_EQ(ShearAlpha(1000, 10, d), 1.0);
    EXPECT_EQ(ShearAlpha(100, 0, d), 1.0);
    // A column's factor within 1..1.5: 1.554 -> 1.5, 2 -> 1.5; 1 stays.
    EXPECT_EQ(ColumnShearAlpha(100, 100, d), 1.5);
    EXPECT_EQ(ColumnShearAlpha(0, 100, d), 1.5);
    EXPECT_EQ(ColumnShearAlpha(1000, 10, d), 1.0);
}

TEST(MatCheckTest, SteelSN400) {
    const double F = 235;
    const double L = SteelLambda(F);
    EXPECT_NEAR(L, 119.8, 0.05);
    EXPECT_NEAR(SteelFc(F, 0), 156.7, 0.05);
    EXPECT_NEAR(SteelFc(F, L), 65.1, 0.05);
    EXPECT_NEAR(SteelFc(F, 2 * L), 16.3, 0.05);
    EXPECT_NEAR(SteelFb(F, 0, 0, 529), 156.7, 0.05);
    EXPECT_NEAR(SteelFb(F, 100, 1.0, 1000), 113.0, 0.05);
}

TEST(MatCheckTest, SteelGirderH400) {
    // H-400x200x8x13, SN400, lb 6 m.
    const double Z = HZx(400, 200, 8, 13), i = HFlangeI(400, 200, 8, 13);
    EXPECT_NEAR(Z / 1000, 1148.2, 0.05);
    EXPECT_NEAR(HWebArea(400, 8, 13), 2992, 1e-9);
    EXPECT_NEAR(i, 52.89, 0.005);
    const double fb = SteelFb(235, 6000 / i, 1.0, 6000 * 400 / (200.0 * 13));
    EXPECT_NEAR(fb, 100.5, 0.05);
    EXPECT_NEAR(SteelFs(235), 90.45, 0.005);
    EXPECT_NEAR(CheckRatio(100e6 / Z, fb), 0.867, 0.0005);
    EXPECT_NEAR(CheckRatio(180e6 / Z, 1.5 * fb), 1.040, 0.0005);
    EXPECT_NEAR(CheckRatio(60000 / 2992.0, SteelFs(235)), 0.222, 0.0005);
    EXPECT_EQ(SteelF(2), 325);
    EXPECT_EQ(SteelF(7), 0);
}

TEST(MatCheckTest, JointAndRatios) {
    EXPECT_NEAR(JointQA(10, 24, 60, 60), 2142.0, 0.05);
    EXPECT_EQ(CheckRatio(50, 0), kNoCapacity);
    EXPECT_EQ(CheckRatio(0, 0), 0.0);
    EXPECT_NEAR(CheckRatio(-100, 242.3), 0.4127, 0.0001);
}

} // namespace
