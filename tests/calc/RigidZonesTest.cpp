// Rigid zones of concrete columns and girders, the W10 blocks of a frame,
// and the flexural stiffness factors of girders and columns, against hand
// calculations on small frames.
#include "FrameSetup.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <QFile>
#include <functional>

using namespace kv6;

namespace {

class RigidZonesTest : public kvtest::FrameTest {
public:
    // The zeroed W10 of the building as the stage creates it.
    void CreateW10() {
        QFile f(WorkFileName(kW10RigidZone));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(RigidZoneFileBytes(JikuKaiNum[0], JikuKaiNum[1], JikuKaiNum[2]), '\0'));
    }
    // One storey of 3 m over a 6 m bay: RC columns of the width at both
    // ends, girders 40 x 70 on floors 0 and 1; standard girder depth 70.
    void Bay(int width = 600, float kaiLine = 35.0f) {
        Frame({0, 6000}, {3000});
        GlobalOpt[kOptRigidZone] = 1;
        calc.Load().KaiLine[0] = calc.Load().KaiLine[1] = kaiLine;
        Column(0, 0, 0, 1, width);
        Column(1, 1, 0, 1, width);
        Girder(0, 0, 0, 1);
        Girder(1, 0, 1, 1);
        CreateW10();
    }
};

TEST_F(RigidZonesTest, ColumnZonesFromTheGirderDepth) {
    // Foot: KaiLine 35 - 60 / 4 = 20; top: 70 - 35 - 15 = 20.
    Bay(600, 35.0f);
    calc.CalcGoiki();
    EXPECT_FLOAT_EQ(WorkCol[0].Rslt[12], 20.0f);
    EXPECT_FLOAT_EQ(WorkCol[0].Rslt[13], 20.0f);
    EXPECT_FLOAT_EQ(WorkCol[0].Rslt[14], 0.0f); // Y zones untouched in an X frame
    // Girder: half the column 30 - 70 / 4 at both ends.
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[15], 12.5f);
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[16], 12.5f);
    EXPECT_NEAR(kvtest::Cond2(2), 40.0f / 300.0f, 1e-6);

    // KaiLine 15: 15 - 15 = 0 at the foot is no zone; the top gets
    // 70 - 15 - 15 = 40.
    SetUp();
    Bay(600, 15.0f);
    calc.CalcGoiki();
    EXPECT_FLOAT_EQ(WorkCol[0].Rslt[12], 0.0f);
    EXPECT_FLOAT_EQ(WorkCol[0].Rslt[13], 40.0f);
}

TEST_F(RigidZonesTest, ZoneCases) {
    struct Case {
        const char* name;
        std::function<void(RigidZonesTest&)> setup;
        float colFoot, colTop, girderLeft, girderRight;
    };
    const std::vector<Case> cases = {
        {"no rigid zones asked for", [](RigidZonesTest&) { GlobalOpt[kOptRigidZone] = 0; }, 0, 0, 0, 0},
        {"steel members", [](RigidZonesTest&) { WorkCol[0].Data[0] = 1, WorkBeam[0].Data[0] = 1; }, 0, 0, 0,
         0},
        {"column bounding a shear wall", [](RigidZonesTest&) { WorkCol[0].Data[4] = 1; }, 0, 0, 12.5f, 12.5f},
        {"girder bounding a shear wall", [](RigidZonesTest&) { WorkBeam[0].Data[14] = 1; }, 20, 20, 0, 0},
        {"steel base column with its zone",
         [](RigidZonesTest&) {
             WorkCol[0].Data[0] = 1;
             KaiKind[0][kKaiKindFraming] = 0;
             GlobalOpt[kOptSteelBaseRigid] = 1;
         },
         35, 0, 0, 12.5f}, // a steel column gives the girder no extent
        // Wing 50 cm left of the right column: r = 60 + 50 = 110 for that
        // column, extent 30 + 50 = 80 at the girder's right end.
        {"wing wall widens the node",
         [](RigidZonesTest&) {
             WorkCol[1].Rslt[7] = 15.0f;
             WorkCol[1].Rslt[8] = 50.0f;
         },
         20, 20, 12.5f, 80.0f - 17.5f},
        // Hanging wall 100 cm under the upper girder: extent below 35 + 100.
        {"hanging wall below the upper girder",
         [](RigidZonesTest&) {
             WorkBeam[1].Rslt[5] = 15.0f;
             WorkBeam[1].Rslt[6] = 100.0f;
         },
         20, 120, 12.5f, 12.5f},
        // Top 1 m to the right: both zones / cos(atan(100 / 300)).
        {"inclined column", [](RigidZonesTest&) { FrameData[0][1][kFramePos] = 1000; }, 20 / 0.9486833f,
         20 / 0.9486833f, 12.5f, 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Bay();
        c.setup(*this);
        calc.CalcGoiki();
        EXPECT_NEAR(WorkCol[0].Rslt[12], c.colFoot, 1e-4);
        EXPECT_NEAR(WorkCol[0].Rslt[13], c.colTop, 1e-4);
        EXPECT_NEAR(WorkBeam[0].Rslt[15], c.girderLeft, 1e-4);
        EXPECT_NEAR(WorkBeam[0].Rslt[16], c.girderRight, 1e-4);
    }
}

TEST_F(RigidZonesTest, WiderColumnGovernsAndLongZonesAreCut) {
    // 60 cm below and 80 cm above the node of floor 1.
    Frame({0, 6000}, {3000, 3000});
    GlobalOpt[kOptRigidZone] = 1;
    Column(0, 0, 0, 1, 600);
    Column(1, 0, 1, 1, 800);
    Girder(0, 0, 1, 1);
    CreateW10();
    calc.CalcGoiki();
    for (int i : {0, 1, 4, 5}) EXPECT_FLOAT_EQ(NodeWork[0][1][size_t(i)], 40.0f) << i;
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[15], 40.0f - 17.5f);

    // A 60 cm girder between columns 100 cm wide: 32.5 + 32.5 > 60, so
    // both zones become 30 - 17.5.
    SetUp();
    Frame({0, 600}, {3000});
    GlobalOpt[kOptRigidZone] = 1;
    Column(0, 0, 0, 1, 1000);
    Column(1, 1, 0, 1, 1000);
    Girder(0, 0, 0, 1);
    CreateW10();
    calc.CalcGoiki();
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[15], 12.5f);
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[16], 12.5f);
    EXPECT_NEAR(kvtest::Cond2(2), 65.0f / 60.0f, 1e-5);

    // A girder without length gets no zone and no ratio.
    SetUp();
    Frame({0, 0}, {3000});
    GlobalOpt[kOptRigidZone] = 1;
    Column(0, 0, 0, 1, 1000);
    Girder(0, 0, 0, 1);
    CreateW10();
    calc.CalcGoiki();
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[15], 0.0f);
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[16], 0.0f);
    EXPECT_TRUE(std::isfinite(kvtest::Cond2(2)));
}

TEST_F(RigidZonesTest, W10BlocksOfAnXAndAYFrame) {
    struct Case {
        int dir, frame;
    } cases[] = {{0, 2}, {1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        SetUp();
        Frame({0, 6000}, {3000}, c.dir, c.frame);
        GlobalOpt[kOptRigidZone] = 1;
        calc.Load().KaiLine[0] = calc.Load().KaiLine[1] = 35.0f;
        Column(0, 0, 0, 1, 600);
        Girder(0, 0, 0, 1).Rslt[7] = 15.0f; // a standing wall, item 10 of the node
        Girder(1, 0, 1, 1);
        CreateW10();
        calc.CalcGoiki();
        const QByteArray w10 = kvtest::FileBytes(kW10RigidZone);
        ASSERT_EQ(w10.size(), RigidZoneFileBytes(JikuKaiNum[0], JikuKaiNum[1], JikuKaiNum[2]));
        const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
        int written = 0;
        for (int half = 0; half < 2; ++half)
            for (int k = 0; k <= nF; ++k)
                for (int p = 0; p <= nStepNum; ++p)
                    for (int i = 0; i < 8; ++i) {
                        const float v =
                            kvtest::At<float>(w10, RigidZoneOffset(nX, nY, nF, c.frame, k, p, half) + 4 * i);
                        EXPECT_FLOAT_EQ(v, NodeWork[size_t(p)][size_t(k)][size_t(8 * half + i)]);
                        if (v != 0.0f) ++written;
                    }
        // Node (0, 0): column extents 30, girder 35 above and below.
        EXPECT_FLOAT_EQ(kvtest::At<float>(w10, RigidZoneOffset(nX, nY, nF, c.frame, 0, 0, 0) + 4 * 3), 35.0f);
        EXPECT_FLOAT_EQ(kvtest::At<float>(w10, RigidZoneOffset(nX, nY, nF, c.frame, 0, 0, 1) + 4 * 2), 15.0f);
        // Nothing outside the frame's two blocks.
        int nonZero = 0;
        for (qint64 at = 0; at + 4 <= w10.size(); at += 4)
            if (kvtest::At<float>(w10, at) != 0.0f) ++nonZero;
        EXPECT_EQ(nonZero, written);
    }
}

TEST_F(RigidZonesTest, GirderStiffnessFactors) {
    // Girder 40 x 70: A 2800, I 40 x 70^3 / 12; effective slab width 150.4.
    const float A = 2800.0f, I = 40.0f * 70 * 70 * 70 / 12;
    struct Case {
        const char* name;
        int floor, slabOpt, sides;
        float slab;
        std::function<void(WorkForBeam&)> walls;
        float factor;
    };
    const auto none = [](WorkForBeam&) {};
    const auto hanging = [](WorkForBeam& g) { g.Rslt[5] = 15.0f, g.Rslt[6] = 100.0f; };
    const auto standing = [](WorkForBeam& g) { g.Rslt[7] = 15.0f, g.Rslt[8] = 100.0f; };
    // (A + 15 x 100) / A
    const float walled = (2800.0f + 1500.0f) / 2800.0f;
    const std::vector<Case> cases = {
        {"no effect", 1, 0, 2, 15, none, 1.0f},
        {"approximate, slab both sides", 1, 1, 2, 15, none, 2.0f},
        {"approximate, one side", 1, 1, 1, 15, none, 1.5f},
        {"approximate, no slab side", 1, 1, 0, 15, none, 1.0f},
        {"approximate, slab too thin", 1, 1, 2, 0.05f, none, 1.0f},
        {"hanging wall on floor 1", 1, 0, 0, 0, hanging, walled},
        {"hanging wall ignored on floor 0", 0, 0, 0, 0, hanging, 1.0f},
        {"standing wall on floor 1", 1, 0, 0, 0, standing, walled},
        {"standing wall ignored on the roof", 2, 0, 0, 0, standing, 1.0f},
        {"slab and wall together", 1, 1, 2, 15, hanging, 2.0f + walled - 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Frame({0, 6000}, {3000, 3000});
        GlobalOpt[kOptSlabEffectRC] = static_cast<int16_t>(c.slabOpt);
        GlobalOpt[kOptWallStiffening] = 1;
        KaiSlabThick[size_t(c.floor)] = c.slab;
        auto& g = Girder(0, 0, c.floor, 1, 700, 0, A, I);
        g.Data[15] = static_cast<int16_t>(c.sides);
        g.Rslt[4] = 150.4f;
        c.walls(g);
        calc.CalcGosei();
        EXPECT_NEAR(g.Rslt[4], c.factor, 1e-5);
        EXPECT_EQ(g.Data[30], 150);
    }
}

TEST_F(RigidZonesTest, ExactSlabAndWallFactors) {
    Frame({0, 6000}, {3000, 3000});
    const float A = 2800.0f, I = 40.0f * 70 * 70 * 70 / 12;
    KaiSlabThick[1] = 15.0f;
    // Exact slab on a concrete girder, B = 100, t = 15:
    // e = (62.5 x 1500 + 35 x 2800) / 4300 - 35 = 9.5930
    // f = 35 - e - 7.5 = 17.9070
    // phi = (1500 f^2 + 2800 e^2 + 100 x 15^3 / 12 + I) / I = 1.6707
    GlobalOpt[kOptSlabEffectRC] = 2;
    auto& g = Girder(0, 0, 1, 1, 700, 0, A, I);
    g.Data[15] = 2;
    g.Rslt[4] = 100.0f;
    calc.CalcGosei();
    EXPECT_NEAR(g.Rslt[4], 1.6707, 1e-3);

    // Wall by the same area and width: b = 40, h' = (2800 + 1500) / 40.
    GlobalOpt[kOptSlabEffectRC] = 0;
    GlobalOpt[kOptWallStiffening] = 2;
    g.Rslt[4] = 100.0f;
    g.Rslt[5] = 15.0f;
    g.Rslt[6] = 100.0f;
    calc.CalcGosei();
    EXPECT_NEAR(g.Rslt[4], 40.0 * std::pow(107.5, 3) / 12 / I, 1e-4);

    // Exact wall: e = ((100 + 35) 2800 + 1500 x 50) / 4300 - 35 - 100 = -29.651
    // (the centroid moves down toward the wall);
    // I' = 2800 e^2 + I + 1500 (50 + 35 + e)^2 + 15 x 100^3 / 12.
    GlobalOpt[kOptWallStiffening] = 3;
    g.Rslt[4] = 100.0f;
    calc.CalcGosei();
    const double e = ((100.0 + 35.0) * 2800.0 + 15.0 * 100.0 * 100.0 / 2.0) / 4300.0 - 35.0 - 100.0;
    const double Iw = 2800.0 * e * e + I + 1500.0 * std::pow(50.0 + 35.0 + e, 2) + 15.0 * 1e6 / 12.0;
    EXPECT_NEAR(g.Rslt[4], Iw / I, 1e-3);

    // No inertia: factor 1, never a division by zero.
    g.Rslt[2] = 0.0f;
    g.Rslt[4] = 100.0f;
    calc.CalcGosei();
    EXPECT_FLOAT_EQ(g.Rslt[4], 1.0f);
}

TEST_F(RigidZonesTest, SteelGirderSlabFactor) {
    // H-400 x 200: A 84.1, I 23700; slab 15 cm, B 1500 -> Bs 150.
    Frame({0, 6000}, {3000});
    GlobalOpt[kOptSlabEffectS] = 1;
    KaiSlabThick[1] = 15.0f;
    auto& g = Girder(0, 0, 1, 1, 400, 1, 84.1f, 23700.0f);
    g.Data[15] = 2;
    g.Rslt[4] = 1500.0f;
    calc.CalcGosei();
    const double D = 40, t = 15, Bs = 150, Ag = 84.1, Ig = 23700;
    const double e = ((D + t / 2) * Bs * t + D / 2 * Ag) / (Bs * t + Ag) - D / 2;
    const double f = D / 2 + t / 2 - e;
    EXPECT_NEAR(g.Rslt[4], (Bs * t * f * f + Ag * e * e + Bs * t * t * t / 12 + Ig) / Ig, 1e-3);
    EXPECT_EQ(g.Data[30], 1500);
}

TEST_F(RigidZonesTest, ColumnWingWallFactor) {
    Frame({0, 6000}, {3000});
    GlobalOpt[kOptWallStiffening] = 1;
    auto& c = Column(0, 0, 0, 1, 600, 0, 3600.0f);
    c.Rslt[2] = 60.0f * 60 * 60 * 60 / 12;
    c.Rslt[7] = 15.0f;
    c.Rslt[8] = 100.0f;
    calc.Load().WallBeta[0] = 0.5f;
    calc.CalcGosei();
    // (3600 + 0.5 x 15 x 100) / 3600
    EXPECT_NEAR(c.Rslt[16], 4350.0f / 3600.0f, 1e-5);
    EXPECT_FLOAT_EQ(c.Rslt[17], 0.0f);

    c.Data[4] = 1; // bounds a shear wall
    calc.CalcGosei();
    EXPECT_FLOAT_EQ(c.Rslt[16], 1.0f);
}

} // namespace
