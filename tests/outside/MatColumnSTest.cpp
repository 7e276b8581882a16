// The steel column and exposed base checks of the section-calculation
// program: the worked examples of outside/README.md (a cold-formed square
// tube under axial force and bending, the same column under wind, a base
// plate's M-N strength points), the snow run and the checks it cannot make.
#include "outside/MatColumnS.h"
#include "RecordAt.h"

#include "outside/MatCheck.h"
#include "platform/BinaryFile.h"

#include <gtest/gtest.h>

using namespace kvmat;
using kvtest::IntAt;
using kvtest::SingleAt;

namespace {

int16_t SFlag(const QByteArray& rec, int j) {
    return IntAt(rec, 32 + 2 * j);
}
float End(const QByteArray& rec, int end, int item) {
    return SingleAt(rec, cols::kEnd + cols::kEndStep * end + 4 * item);
}

const QStringList kSHeader = {"8 0 0 0 0", "1 0.5 0"};
const QString kTube = QStringLiteral("2 400 400 19 47.5 0 1 1 0 9 0 0 0");
const QString kNoSnow = QStringLiteral("350.0") + QString(" 0.0").repeated(17);

// [] 400 x 400 x 19 BCR295, 3.5 m: N = 1000 kN, at the top ML = 100 kN.m,
// QL = 50 kN, NE = 200 kN, ME = 300 kN.m, QE = 150 kN in X.
QStringList TubeColumn(const QString& snowX = kNoSnow) {
    return {"C1:X1/1F/Y1",
            "0 1 0 0 0 0 0",
            kTube,
            "350.0 1000.0 100.0 0.0 50.0 0.0 200.0 300.0 0.0 150.0 0.0 0.0 0.0 0.0 0.0 1.0 1.0 -200.0",
            snowX,
            "350.0 1000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 1.0 1.0 0.0",
            kNoSnow};
}

TEST(MatColumnS, SquareTubeUnderAxialForceAndBending) {
    TColSHeader header;
    QString error;
    ASSERT_TRUE(ParseColSHeader(kSHeader, header, error)) << error.toStdString();
    THandOff h;
    QByteArray rec;
    ASSERT_TRUE(CheckColumnS(header, h, TubeColumn(), false, rec, error)) << error.toStdString();
    ASSERT_EQ(rec.size(), 760);
    EXPECT_EQ(IntAt(rec, kv6::kMatColSShapeAt), 1);
    // With the corners of radius 47.5 mm: A = 27716 mm2, Z = 3266.2 cm3,
    // i = 153.52 mm, lambda = 22.80; F 295: fc = 189.26, ft = fb = 196.67,
    // fs = 113.55 N/mm2 (stored / 100).
    EXPECT_NEAR(End(rec, 0, cols::kFcLong), 1.8926, 0.0001);
    EXPECT_NEAR(End(rec, 0, cols::kFcShort), 2.8390, 0.0001);
    EXPECT_NEAR(End(rec, 0, cols::kFbLong), 1.9667, 0.0001);
    EXPECT_NEAR(End(rec, 0, cols::kFbShort + 1), 2.95, 0.0001);
    EXPECT_NEAR(End(rec, 0, cols::kLambda), 22.80, 0.01);
    EXPECT_NEAR(End(rec, 0, cols::kAe), 277.16, 0.01);
    EXPECT_NEAR(End(rec, 0, cols::kZe), 3266.2, 0.1);
    EXPECT_NEAR(End(rec, 0, cols::kWidthThickness), (400 - 38) / 19.0, 0.001);
    // The section: kind 4 (square tube), strong axis X, grade code 8; the
    // tube factors and width-thickness classes not computed.
    EXPECT_EQ(IntAt(rec, 250), 4);
    EXPECT_EQ(IntAt(rec, 252), 0);
    EXPECT_EQ(IntAt(rec, 276), 8);
    for (int at : {278, 280, 282, 284, 750, 752}) EXPECT_EQ(IntAt(rec, at), -1) << at;
    EXPECT_FLOAT_EQ(SingleAt(rec, 218), 400.0f);
    // The forces: C in kN, kN.m and m; P and Q in 10 kN.
    const auto C = [&](int i) { return SingleAt(rec, 54 + 4 * i); };
    EXPECT_FLOAT_EQ(C(cols::kLk), 3.5f);
    EXPECT_FLOAT_EQ(C(cols::kML), 100.0f);
    EXPECT_FLOAT_EQ(C(cols::kME), 300.0f);
    EXPECT_FLOAT_EQ(C(cols::kNEPlus), 200.0f);
    EXPECT_FLOAT_EQ(C(cols::kNEMinus), -200.0f);
    EXPECT_FLOAT_EQ(C(cols::kQE), 150.0f);
    EXPECT_FLOAT_EQ(End(rec, 0, cols::kNL), 100.0f);
    EXPECT_FLOAT_EQ(End(rec, 0, cols::kNSPlus), 120.0f);
    EXPECT_FLOAT_EQ(End(rec, 0, cols::kNSMinus), 80.0f);
    EXPECT_FLOAT_EQ(End(rec, 0, cols::kMS), 40.0f);
    EXPECT_FLOAT_EQ(End(rec, 0, cols::kQL), 5.0f);
    EXPECT_FLOAT_EQ(End(rec, 0, cols::kQS), 20.0f);
    EXPECT_EQ(End(rec, 0, cols::kCombined), kv6::kMatNotComputed);
    // Long term 36.080 / 189.26 + 30.617 / 196.67; short term with
    // N = 1200 and 800 kN and M = 400 kN.m; the shear area 2 t (D - 2R)
    // = 11590 mm2.
    EXPECT_NEAR(End(rec, 0, cols::kRatioLong), 0.3463, 0.0005);
    EXPECT_NEAR(End(rec, 0, cols::kRatioShortPlus), 0.5676, 0.0005);
    EXPECT_NEAR(End(rec, 0, cols::kRatioShortMinus), 0.5168, 0.0005);
    EXPECT_NEAR(End(rec, 0, cols::kShearLong), 0.0380, 0.0005);
    EXPECT_NEAR(End(rec, 0, cols::kShearShort), 0.1013, 0.0005);
    // Y: the axial force alone; the foot carries no moment.
    EXPECT_NEAR(End(rec, 0, cols::kRatioLong + 1), 0.1906, 0.0005);
    EXPECT_NEAR(End(rec, 1, cols::kRatioLong), 0.1906, 0.0005);
    for (int j = 0; j < 10; ++j) EXPECT_EQ(SFlag(rec, j), 0) << j;

    // The snow run checks the snow lines in the long term only.
    const QString snow = "350.0 3000.0 500.0 0.0 50.0 0.0" + QString(" 0.0").repeated(12);
    ASSERT_TRUE(CheckColumnS(header, h, TubeColumn(snow), true, rec, error)) << error.toStdString();
    EXPECT_GT(End(rec, 0, cols::kRatioLong), 1.0f);
    EXPECT_EQ(SFlag(rec, 0), 1);
    EXPECT_EQ(End(rec, 0, cols::kRatioShortPlus), kv6::kMatNotComputed);
    // Its long-term allowables in the layout's snow form, x 1.5.
    EXPECT_NEAR(End(rec, 0, cols::kFcLong), 2.8390, 0.0001);
    EXPECT_FLOAT_EQ(SingleAt(rec, 54 + 4 * cols::kML), 500.0f);
    // The panel values of the section stand in it too; the plate and
    // slenderness limits are flagged in the main run only.
    EXPECT_NEAR(End(rec, 0, cols::kWidthThickness), (400 - 38) / 19.0, 0.001);
    for (int j : {2, 3}) EXPECT_EQ(SFlag(rec, j), 0) << j;

    // A section without size: the head only, nothing computed or flagged.
    QStringList none = TubeColumn();
    none[2] = "2 0 0 0 0 0 1 1 0 9 0 0 0";
    ASSERT_TRUE(CheckColumnS(header, h, none, false, rec, error));
    EXPECT_EQ(End(rec, 0, cols::kRatioLong), kv6::kMatNotComputed);
    EXPECT_EQ(SFlag(rec, 0), 0);
    // A line cut short is refused.
    none[3] = "350.0 1000.0";
    EXPECT_FALSE(CheckColumnS(header, h, none, false, rec, error));
}

TEST(MatColumnS, SlenderAndWideColumnsAreFlagged) {
    TColSHeader header;
    QString error;
    ASSERT_TRUE(ParseColSHeader(kSHeader, header, error));
    THandOff h;
    QByteArray rec;
    QStringList c = TubeColumn();
    // lambda = 350 x 10 x 10 / 155.74 = 224.7 > 200.
    c[2] = "2 400 400 19 47.5 0 10 10 0 9 0 0 0";
    ASSERT_TRUE(CheckColumnS(header, h, c, false, rec, error));
    EXPECT_EQ(SFlag(rec, 3), 1);
    EXPECT_EQ(SFlag(rec, 2), 0);
    // (400 - 2 x 6) / 6 = 64.7 > 1.6 sqrt(E / F) = 42.2.
    c[2] = "2 400 400 6 15 0 1 1 0 9 0 0 0";
    ASSERT_TRUE(CheckColumnS(header, h, c, false, rec, error));
    EXPECT_EQ(SFlag(rec, 2), 1);
}

TEST(MatColumnS, TubeUnderWind) {
    TColSHeader header;
    QString error;
    ASSERT_TRUE(ParseColSHeader(kSHeader, header, error));
    THandOff h;
    const QString calm = "0.0" + QString(" 0.0").repeated(10);
    const QStringList block = {"C1:X1/1F/Y1",
                               "0 1 0 0 0",
                               kTube,
                               "350.0 1000.0 100.0 0.0 0.0 50.0 0.0",
                               "350.0 1000.0 0.0 0.0 0.0 0.0 0.0",
                               "1.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1",
                               "0.0 300.0 0.0 0.0 150.0 0.0 0.0 0.0 0.0 0.0 0.0",
                               calm,
                               calm,
                               calm};
    QByteArray rec;
    ASSERT_TRUE(CheckWindColumnS(header, h, block, rec, error)) << error.toStdString();
    ASSERT_EQ(rec.size(), 622);
    // Case 0 at the top: N = 1000 kN, M = 100 + 300 kN.m, short-term
    // allowables: 36.080 / 283.90 + 122.47 / 295; the shear 200 kN.
    EXPECT_NEAR(SingleAt(rec, cols::kWind), 0.5422, 0.0005);
    EXPECT_NEAR(SingleAt(rec, cols::kWind + 4 * 3), 0.1013, 0.0005); // shear of X at the top
    EXPECT_NEAR(SingleAt(rec, cols::kWind + 4 * 5), 0.0, 0.0005);    // and at the foot
    // Case 1: the long-term values alone; the moment at the centre of the
    // column is not computed.
    EXPECT_NEAR(SingleAt(rec, cols::kWind + 4 * 7), 36.080 / 283.90 + 30.617 / 295, 0.0005);
    EXPECT_EQ(SingleAt(rec, cols::kWind + 4 * 2), kv6::kMatNotComputed);
    // The case forces: lk (m), then N and the moments and shears of X, Y.
    const auto WC = [&](int i) { return SingleAt(rec, cols::kWindForce + 4 * i); };
    EXPECT_FLOAT_EQ(WC(0), 3.5f);
    EXPECT_FLOAT_EQ(WC(22), 1000.0f);
    EXPECT_FLOAT_EQ(WC(23), 400.0f); // M of X at the top
    EXPECT_FLOAT_EQ(WC(26), 200.0f); // Q of X at the top
    EXPECT_FLOAT_EQ(WC(22 + 11 + 1), 100.0f);
    EXPECT_EQ(SFlag(rec, 0), 0);
}

// A 500 x 500 plate with four M24 bolts (F 235), d1 400 mm, on Fc 24: the
// short-term points of CalcBaseMN x 0.75 (T = 212.6 kN, C = 5400 kN).
const QString kRes1 = "-318.9 0.0 -318.9 0.0 -159.5 31.9 -159.5 31.9 1865.5 285.0 1865.5 285.0 "
                      "3890.5 31.9 3890.5 31.9 4050.0 0.0 4050.0 0.0";
const QString kRes2 = "-425.2 0.0 -425.2 0.0 -212.6 42.5 -212.6 42.5 2487.4 380.0 2487.4 380.0 "
                      "5187.4 42.5 5187.4 42.5 5400.0 0.0 5400.0 0.0";

QStringList Base(const QString& force) {
    return {"C1:Y1/1F/X1", "0 1 0 0 0", "2 400 400 19 47.5 0 8 1 4 24 235 1.000 1.000 1.000 1.000",
            kRes1,         kRes2,       force};
}
// Items of the W80 record by their bytes: A from 54, Sec from 314, K from
// 346, T from 376 (short-term case c at 5c, ultimate direction d sign s at
// 20 + 10d + 5s: N, strength, design moment, shear strength, design shear).
float BaseA(const QByteArray& rec, int i) {
    return SingleAt(rec, 54 + 4 * i);
}
int16_t BaseK(const QByteArray& rec, int i) {
    return IntAt(rec, 346 + 2 * i);
}
float BaseT(const QByteArray& rec, int i) {
    return SingleAt(rec, 376 + 4 * i);
}

TEST(MatColumnS, ExposedBaseFromItsStrengthPoints) {
    const std::array<double, 5> n = {-318.9, -159.5, 1865.5, 3890.5, 4050.0}, m = {0, 31.9, 285.0, 31.9, 0};
    EXPECT_NEAR(BaseMa(n, m, -159.5), 31.9, 1e-9);
    EXPECT_NEAR(BaseMa(n, m, 1865.5), 285.0, 1e-9);
    EXPECT_DOUBLE_EQ(BaseMa(n, m, -400), 0.0);
    EXPECT_DOUBLE_EQ(BaseMa(n, m, 4100), 0.0);

    TBaseHeader header;
    QString error;
    ASSERT_TRUE(ParseBaseHeader({"0 0 1.000 1.000 0 0 0"}, header, error));
    QByteArray rec;
    // N = 500, ML = 10, QL = 5, NE = 100, ME = 60, QE = 30 in X.
    ASSERT_TRUE(
        CheckBaseS(header, Base("500.0 10.0 5.0 100.0 60.0 30.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"), rec, error))
        << error.toStdString();
    ASSERT_EQ(rec.size(), 624);
    // X+ and X-: NS = 600 and 400 kN, Ma(600) = 126.8, Ma(400) = 101.8
    // against MS = 70 kN.m; the shear 35 kN against the bolts'
    // 4 x 452.4 x 235 / sqrt 3 = 245.5 kN.
    EXPECT_FLOAT_EQ(BaseT(rec, 0), 600.0f);
    EXPECT_NEAR(BaseT(rec, 1), 126.8, 0.1);
    EXPECT_FLOAT_EQ(BaseT(rec, 2), 70.0f);
    EXPECT_NEAR(BaseT(rec, 3), 245.5, 0.1);
    EXPECT_FLOAT_EQ(BaseT(rec, 4), 35.0f);
    EXPECT_FLOAT_EQ(BaseT(rec, 5), 400.0f);
    EXPECT_NEAR(BaseT(rec, 6), 101.8, 0.1);
    EXPECT_NEAR(BaseRatio(rec, false, false), 0.687, 0.001);
    EXPECT_NEAR(BaseRatio(rec, false, true), 0.1426, 0.0005);
    // Y+ and Y-: no forces, NS = N.
    EXPECT_FLOAT_EQ(BaseT(rec, 10), 500.0f);
    EXPECT_FLOAT_EQ(BaseT(rec, 17), 0.0f);
    // The forces and factors as the block gave them; the column.
    EXPECT_FLOAT_EQ(BaseA(rec, 0), 500.0f);
    EXPECT_FLOAT_EQ(BaseA(rec, 1), 10.0f);
    EXPECT_FLOAT_EQ(BaseA(rec, 3), 100.0f);
    EXPECT_FLOAT_EQ(BaseA(rec, 5), 60.0f) << "ME' at the plate, no offset";
    EXPECT_FLOAT_EQ(BaseA(rec, 6), 30.0f);
    EXPECT_FLOAT_EQ(BaseA(rec, 60) * BaseA(rec, 62), 1.0f);
    EXPECT_FLOAT_EQ(SingleAt(rec, 314), 400.0f);
    EXPECT_EQ(BaseK(rec, 0), 4); // square tube
    EXPECT_EQ(BaseK(rec, 2), 8); // BCR295
    EXPECT_EQ(BaseK(rec, 3), 1); // the base list entry
    // Not asked for: the ultimate groups; never computed: the connection
    // triples and alpha.
    EXPECT_EQ(BaseK(rec, 4), 0);
    EXPECT_EQ(BaseT(rec, 20), kv6::kMatNotComputed);
    EXPECT_EQ(BaseRatio(rec, true, false), kv6::kMatNotComputed);
    for (int i : {46, 47, 48, 49, 50, 51, 52, 57}) EXPECT_EQ(BaseT(rec, i), kv6::kMatNotComputed) << i;
    EXPECT_EQ(BaseA(rec, 15), kv6::kMatNotComputed);
    EXPECT_EQ(BaseK(rec, 8), 0);
    for (int j = 0; j < 10; ++j) EXPECT_EQ(SFlag(rec, j), 0) << j;

    // ME = 200 kN.m fails the short-term bending; the ultimate check with
    // alpha 1.667 fails it too; the connection check is not computed.
    ASSERT_TRUE(ParseBaseHeader({"1 1 1.667 1.667 0 0 0"}, header, error));
    ASSERT_TRUE(
        CheckBaseS(header, Base("500.0 10.0 5.0 100.0 200.0 30.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"), rec, error));
    EXPECT_EQ(SFlag(rec, 0), 1);
    EXPECT_EQ(SFlag(rec, 1), 0);
    EXPECT_EQ(SFlag(rec, 2), 1);
    EXPECT_EQ(SFlag(rec, 4), 0);
    // Md = 10 + 1.667 x 200 = 343.4 kN.m at Nd = 500 -/+ 166.7 kN, gamma
    // the factor on the seismic forces.
    EXPECT_EQ(BaseK(rec, 4), 1);
    EXPECT_EQ(BaseK(rec, 5), 1);
    EXPECT_NEAR(BaseA(rec, 13), 1.667, 1e-4);
    EXPECT_NEAR(BaseT(rec, 20), 666.7, 0.05);
    EXPECT_NEAR(BaseT(rec, 22), 343.4, 0.1);
    EXPECT_NEAR(BaseT(rec, 25), 333.3, 0.05);
    EXPECT_NEAR(BaseT(rec, 27), 343.4, 0.1);
    EXPECT_NEAR(BaseT(rec, 24), 5 + 1.667 * 30, 0.01); // Qd
    EXPECT_GT(BaseRatio(rec, true, false), 1.0);
    // The moment at the plate: ME' = |ME| - |QE| x offset, 200 - 30 x 0.1.
    ASSERT_TRUE(CheckBaseS(header, Base("500.0 10.0 5.0 100.0 200.0 30.0 100.0 0.0 0.0 0.0 0.0 0.0 0.0"), rec,
                           error));
    EXPECT_FLOAT_EQ(BaseA(rec, 5), 197.0f);
    EXPECT_NEAR(BaseT(rec, 2), 10 + 200 - 35 * 0.1, 1e-3);
    // A pull beyond the bolts' strength fails whatever the moment.
    ASSERT_TRUE(ParseBaseHeader({"0 0 1.000 1.000 0 0 0"}, header, error));
    ASSERT_TRUE(
        CheckBaseS(header, Base("-500.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"), rec, error));
    EXPECT_EQ(SFlag(rec, 0), 1);
    EXPECT_EQ(BaseRatio(rec, false, false), kNoCapacity);
}

} // namespace
