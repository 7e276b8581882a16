// The column checks of the section-calculation program: the worked example
// of the RC column (bending under the axial force, shear), the snow run,
// the checks it cannot make and the SRC column's superposed bending.
#include "outside/MatColumn.h"
#include "outside/MatCheck.h"

#include "platform/BinaryFile.h"

#include <gtest/gtest.h>

using namespace kvmat;

namespace {

const QStringList kRCHeader = {"00000100000", "0 0 1.5 0 0 0.2", "0 0 1.5 0 0 0.2"};

QString Data(double h0 = 300) {
    return QStringLiteral("%1 0.0 0.0 0.0 %1 0.0 0.0 0.0 24.0 2.4 0.0 0.0 4.0 0.1 0.00 0.00 0.00 0.00").arg(h0);
}

QStringList RCColumn(const QString& force = "1000.0 100.0 0.0 50.0 0.0 200.0 150.0 80.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                     const QString& snow = "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                     double h0 = 300) {
    return {"C1:X1/1F/Y1",
            "0 1 0 0 0 0 0 1.000 1.000 0",
            "0 60 60 0 0 0 0 5 0 4 4 0 4 4 0 2100 2100 0",
            Data(h0),
            force,
            Data(h0),
            force,
            snow,
            snow,
            "0 1 0.0 1 1 0.0"};
}

float At(const QByteArray& rec, int at) {
    kv::TBinaryFile f;
    f.OpenBytes(rec);
    f.Seek(at);
    return f.ReadSingle();
}
float RC(const QByteArray& rec, int end, int dir, int item) {
    return At(rec, col::kRCResult + 4 * (col::kRCEnd * end + col::kRCDir * dir + item));
}
int16_t Flag(const QByteArray& rec, int j) {
    kv::TBinaryFile f;
    f.OpenBytes(rec);
    f.Seek(32 + 2 * j);
    return f.ReadInt16();
}

TEST(MatColumn, AllowableMomentUnderAxialForce) {
    // 60 x 60, 4-D25 on each face (12 bars), dt 6.223 cm, Fc 24 (n 15):
    // rows of 4, 2, 2, 4 bars at 6.223, 22.074, 37.926, 53.777 cm.
    const std::vector<TBarLayer> rows = ColumnLayers(4, 4, 5.07, 6.223, 60);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_NEAR(rows[1].Y, 22.074, 1e-3);
    EXPECT_DOUBLE_EQ(rows[1].Area, 10.14);
    EXPECT_DOUBLE_EQ(rows[3].Area, 20.28);
    EXPECT_DOUBLE_EQ(YoungRatio(24), 15);
    EXPECT_DOUBLE_EQ(YoungRatio(30), 13);
    EXPECT_DOUBLE_EQ(YoungRatio(42), 11);
    EXPECT_DOUBLE_EQ(YoungRatio(60), 9);
    struct TCase {
        double N, fc, ft, Ma;
    };
    // The README's hand values: concrete at fc governs under the larger
    // axial forces, the tension bars at ft under the small and the pulling
    // ones; N0 = 0.8 (3600 + 15 x 60.84) = 3610.1 kN and -60.84 x 21.5 =
    // -1308.1 kN leave nothing.
    for (const TCase& c : {TCase{1000, 8, 215, 235.9}, TCase{1200, 16, 345, 486.0}, TCase{800, 16, 345, 495.1},
                           TCase{0, 8, 215, 248.8}, TCase{-100, 8, 215, 228.7}, TCase{3000, 8, 215, 65.0},
                           TCase{3611, 8, 215, 0.0}, TCase{-1309, 8, 215, 0.0}})
        EXPECT_NEAR(ColumnMa(rows, 15, c.ft, c.ft, 60, 60, c.fc, c.N), c.Ma, 0.05) << c.N << " " << c.fc;
    // Compression bars above their limit govern when it is low.
    EXPECT_LT(ColumnMa(rows, 15, 215, 90, 60, 60, 8, 1000), 235.9);
}

TEST(MatColumn, RCWorkedExample) {
    TColHeader header;
    QString error;
    ASSERT_TRUE(ParseColHeader(kRCHeader, false, header, error)) << error.toStdString();
    THandOff h;
    QByteArray rec;
    ASSERT_TRUE(CheckColumn(header, h, RCColumn(), false, rec, error)) << error.toStdString();
    ASSERT_EQ(rec.size(), 958);
    for (int e = 0; e < 2; ++e) {
        EXPECT_NEAR(RC(rec, e, 0, col::kMALong), 23.59f, 0.005f);
        EXPECT_NEAR(RC(rec, e, 0, col::kRatioLong), 0.424f, 5e-4f);
        EXPECT_NEAR(RC(rec, e, 0, col::kRatioShortPlus), 0.514f, 5e-4f);
        EXPECT_NEAR(RC(rec, e, 0, col::kRatioShortMinus), 0.505f, 5e-4f);
        EXPECT_NEAR(RC(rec, e, 0, col::kShearRatioLong), 50 / 206.10f, 1e-4f);
        EXPECT_NEAR(RC(rec, e, 0, col::kShearRatioShort), 170 / 324.42f, 1e-4f);
        EXPECT_NEAR(RC(rec, e, 0, col::kPw), 0.002367f, 1e-6f);
        EXPECT_NEAR(RC(rec, e, 0, kv6::TMatColRCRec::kPt), 0.005633f, 1e-6f);
        // No Y moment: no demand.
        EXPECT_FLOAT_EQ(RC(rec, e, 1, col::kRatioLong), 0.0f);
        // pg: 12 bars of 5.07 cm2 over 3600 cm2.
        EXPECT_NEAR(At(rec, kv6::MatColRCResultAt(e) + 4 * kv6::TMatColRCRec::kPg), 1.69f, 1e-4f);
        // Short-term axial forces and moment (10 kN, 10 kN.m).
        EXPECT_FLOAT_EQ(RC(rec, e, 0, kv6::TMatColRCRec::kNSPlus), 120.0f);
        EXPECT_FLOAT_EQ(RC(rec, e, 0, kv6::TMatColRCRec::kNSMinus), 80.0f);
        EXPECT_FLOAT_EQ(RC(rec, e, 0, kv6::TMatColRCRec::kMS), 25.0f);
        // Mu = 0.8 x 20.28 x 345 x 60 x 1e-3 + 0.5 x 1200 x 0.6 x (1 -
        // 1200 / 8640) = 335.84 + 310.00 = 645.84 kN.m at N = NL + |NE|
        // (10 kN.m).
        EXPECT_NEAR(RC(rec, e, 0, kv6::TMatColRCRec::kMu), 64.584f, 1e-3f);
        // Y (no seismic axial force of its own): N 1000, 335.84 + 300 x
        // (1 - 1000 / 8640) = 601.11 kN.m.
        EXPECT_NEAR(RC(rec, e, 1, kv6::TMatColRCRec::kMu), 60.111f, 1e-3f);
    }
    // The section, forces and bars the check was made for, as the report
    // reads them.
    {
        using R = kv6::TMatColRCRec;
        kv::TBinaryFile f;
        f.OpenBytes(rec);
        R r;
        r.Read(f);
        EXPECT_FLOAT_EQ(r.Stress[0][R::kDx], 60.0f);
        EXPECT_NEAR(r.Stress[1][R::kDt], 6.223f, 1e-3f);
        EXPECT_FLOAT_EQ(r.Stress[0][R::kNL], 1000.0f);
        EXPECT_FLOAT_EQ(r.Stress[0][R::kME], 150.0f);
        EXPECT_FLOAT_EQ(r.Stress[0][R::kQE], 80.0f);
        EXPECT_FLOAT_EQ(r.Stress[0][R::kQS], 170.0f);
        EXPECT_FLOAT_EQ(r.Stress[0][R::kFc], 24.0f);
        EXPECT_FLOAT_EQ(r.Stress[0][R::kClearHeight + 1], 3.0f);
        EXPECT_EQ(r.Bars[1][R::kBarCount + R::kBarDir], 4);
        EXPECT_EQ(r.Bars[0][R::kHoopLegs], 2);
        EXPECT_EQ(r.Bars[0][R::kHoopPitch], 100);
        EXPECT_EQ(r.Bars[0][R::kMainBarSize], 5);
        EXPECT_EQ(r.Bars[0][R::kUltimateMode], 0);
        // sigma c / Fc = 10 x 1200 / 3600 / 24 = 0.1389; no increase.
        EXPECT_NEAR(r.Result[0][R::kCompression], 0.13889f, 1e-5f);
        EXPECT_FLOAT_EQ(r.Stress[0][R::kSeismicFactor], 1.0f);
        EXPECT_EQ(r.ShearPresent[1], 1);
        EXPECT_EQ(r.Grade[5], 1);
    }
    for (int j = 0; j < 10; ++j) EXPECT_EQ(Flag(rec, j), 0) << j;

    // Damage control (method 3): QD = 50 + 80 = 130 kN, M/(Qd) = 25000 /
    // (130 x 53.777) = 3.58, alpha 1: QA = 2823.3 x (2/3 x 1.095 + 0.5 x
    // 295 x 0.000367) x 0.1 = 221.4 kN, 0.587.  A short column's alpha stops
    // at 1.5: M = 10 + 20 = 30 kN.m gives 4 / (0.429 + 1) = 2.80 -> 1.5,
    // QA = 2823.3 x (1.095 + 0.0541) x 0.1 = 324.4 kN, 0.401.
    TColHeader damage = header;
    damage.Method = {3, 3};
    ASSERT_TRUE(CheckColumn(damage, h, RCColumn(), false, rec, error));
    EXPECT_NEAR(RC(rec, 0, 0, col::kQAShort) * 10, 221.4, 0.05);
    EXPECT_NEAR(RC(rec, 0, 0, col::kShearRatioShort), 0.587, 5e-4);
    EXPECT_FLOAT_EQ(At(rec, kv6::MatColRCStressAt(0) + 4 * kv6::TMatColRCRec::kQS), 130.0f);
    ASSERT_TRUE(CheckColumn(damage, h,
                            RCColumn("1000.0 10.0 0.0 50.0 0.0 200.0 20.0 80.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"), false,
                            rec, error));
    EXPECT_NEAR(RC(rec, 0, 0, col::kQAShort) * 10, 324.4, 0.05);
    EXPECT_NEAR(RC(rec, 0, 0, col::kShearRatioShort), 0.401, 5e-4);
    // The long-term alpha of a column stops at 1.5 too: ML 10 kN.m, QL 50
    // kN: M/(Qd) = 1000 / (50 x 53.777) = 0.372, 4 / 1.372 = 2.92 -> 1.5
    // (a girder's 2): QAL = 2823.3 x 1.5 x 0.73 x 0.1 = 309.2 kN, 0.162.
    EXPECT_NEAR(RC(rec, 0, 0, col::kQALong) * 10, 309.2, 0.05);
    EXPECT_NEAR(RC(rec, 0, 0, col::kShearRatioLong), 0.162, 5e-4);

    // Another design shear method: the short-term shear is not computed.
    TColHeader other = header;
    other.Method = {1, 1};
    ASSERT_TRUE(CheckColumn(other, h, RCColumn(), false, rec, error));
    EXPECT_FLOAT_EQ(RC(rec, 0, 0, col::kShearRatioShort), -1.0f);
}

TEST(MatColumn, RCFlagsSnowAndChecksNotMade) {
    TColHeader header;
    QString error;
    ASSERT_TRUE(ParseColHeader(kRCHeader, false, header, error));
    THandOff h;
    QByteArray rec;
    // A large seismic moment and shear, a column 20 times its side high.
    ASSERT_TRUE(CheckColumn(header, h,
                            RCColumn("1000.0 100.0 0.0 50.0 0.0 200.0 900.0 800.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                     "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", 1200),
                            false, rec, error));
    EXPECT_EQ(Flag(rec, 0), 1);
    EXPECT_EQ(Flag(rec, 1), 1);
    EXPECT_EQ(Flag(rec, 4), 1);
    // The snow run checks the snow lines' long-term values only.
    ASSERT_TRUE(CheckColumn(header, h,
                            RCColumn("1000.0 100.0 0.0 50.0 0.0 200.0 900.0 800.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                     "1000.0 500.0 0.0 50.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"),
                            true, rec, error));
    EXPECT_NEAR(RC(rec, 0, 0, col::kRatioLong), 500 / 235.92f, 1e-4f);
    EXPECT_FLOAT_EQ(RC(rec, 0, 0, col::kRatioShortPlus), -1.0f);
    EXPECT_EQ(Flag(rec, 0), 1);
    // A column of length 0: nothing computed, no flag.
    ASSERT_TRUE(CheckColumn(header, h,
                            RCColumn("1000.0 100.0 0.0 50.0 0.0 200.0 900.0 800.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                     "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", 0),
                            false, rec, error));
    EXPECT_FLOAT_EQ(RC(rec, 0, 0, col::kRatioLong), -1.0f);
    for (int j = 0; j < 10; ++j) EXPECT_EQ(Flag(rec, j), 0) << j;
    // A column that no X frame held: its X values are zero (length and
    // clear height 0) while the Y frame gives its own clear height. The
    // check cannot be made: nothing computed, no flag.
    QStringList noX = RCColumn("1000.0 100.0 0.0 50.0 0.0 200.0 900.0 800.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                               "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", 1200);
    for (int i : {3, 5}) {
        QStringList v = noX[i].split(' ');
        v[0] = "0.0";
        noX[i] = v.join(' ');
    }
    ASSERT_TRUE(CheckColumn(header, h, noX, false, rec, error));
    for (int e = 0; e < 2; ++e)
        for (int d = 0; d < 2; ++d) {
            EXPECT_FLOAT_EQ(RC(rec, e, d, col::kRatioLong), -1.0f) << e << d;
            EXPECT_FLOAT_EQ(RC(rec, e, d, col::kRatioShortPlus), -1.0f) << e << d;
            EXPECT_FLOAT_EQ(RC(rec, e, d, col::kShearRatioLong), -1.0f) << e << d;
        }
    for (int j = 0; j < 10; ++j) EXPECT_EQ(Flag(rec, j), 0) << j;
    // A short line is refused.
    QStringList bad = RCColumn();
    bad[4] = "1 2 3";
    EXPECT_FALSE(CheckColumn(header, h, bad, false, rec, error));
}

TEST(MatColumn, SRCSuperposedBending) {
    TColHeader header;
    QString error;
    ASSERT_TRUE(ParseColHeader({"00000100000", "0 0 0", "0 0 0", "1 0 0.5"}, true, header, error))
        << error.toStdString();
    THandOff h;
    QStringList block = RCColumn();
    block[1] = "0 1 0 0 0 1.000 1.000 0";
    block.insert(3, "1 1 400 200 8 13 400 200 8 13 2 0 0 0 0 0 0 0 0 0 0 0");
    block[4] = block[4].section(' ', 0, 13);
    block[6] = block[6].section(' ', 0, 13);
    block[10] = "0 1 0.0 1 1 0.0 1 1";
    QByteArray rec;
    ASSERT_TRUE(CheckColumn(header, h, block, false, rec, error)) << error.toStdString();
    ASSERT_EQ(rec.size(), 1250);
    // rMa 235.9 + sMa = 1148.2 cm3 x 156.7 N/mm2 (SN400) = 179.9 kN.m.
    const double sMa = HZx(400, 200, 8, 13) * 235 / 1.5 * 1e-6;
    EXPECT_NEAR(sMa, 179.9, 0.05);
    using R = kv6::TMatColSRCRec;
    R r;
    {
        kv::TBinaryFile f;
        f.OpenBytes(rec);
        r.Read(f);
    }
    const auto item = [&](int e, int d, int i) {
        return r.Result[static_cast<std::size_t>(e)][static_cast<std::size_t>(i + R::kResultDir * d)];
    };
    EXPECT_NEAR(item(0, 0, R::kRatioLong), 0.2405, 1e-4);
    EXPECT_NEAR(item(1, 0, R::kRatioShortPlus), 0.331, 5e-4);
    // pw is a ratio; pg sits in item 30 of each end's X block, where the
    // page reads it: 12 D25 and the two crossed H shapes (8192 mm2 each,
    // less the 8 x 8 mm crossing of the webs) over 60 x 60 cm.
    EXPECT_NEAR(item(0, 0, R::kPw), 0.002367f, 1e-6f);
    EXPECT_NEAR(r.Result[1][R::kPg], (12 * 5.07 + 163.20) / 3600.0, 1e-5);
    EXPECT_FLOAT_EQ(r.Result[0][R::kPg], r.Result[1][R::kPg]);
    // What the check was made for, and the steel as the line gives it.
    EXPECT_FLOAT_EQ(r.Stress[0][R::kDx], 60.0f);
    EXPECT_FLOAT_EQ(r.Stress[0][R::kNL], 1000.0f);
    EXPECT_NEAR(item(0, 0, R::kSMo), 1.5 * sMa, 1e-3);
    EXPECT_FLOAT_EQ(r.Steel[1][0], 400.0f);
    EXPECT_EQ(r.K[R::kSteelGrade], 1); // SN400
    EXPECT_EQ(r.Bars[1][R::kBarCount], 4);
    // The shears, the ultimate strengths and the face lengths are not
    // computed.
    EXPECT_FLOAT_EQ(item(0, 0, R::kShearRatioLong), -1.0f);
    EXPECT_FLOAT_EQ(item(0, 1, R::kSQdRatio), -1.0f);
    EXPECT_FLOAT_EQ(item(0, 0, R::kMu), -1.0f);
    EXPECT_FLOAT_EQ(r.Stress[0][R::kFace], -1.0f);

    // The key line's X factor 1.5 on ME: (100 + 225) / (486.0 + 269.8) =
    // 0.430 (0.331 without it); the record carries the factor as given.
    block[1] = "0 1 0 0 0 1.500 1.000 0";
    ASSERT_TRUE(CheckColumn(header, h, block, false, rec, error)) << error.toStdString();
    {
        kv::TBinaryFile f;
        f.OpenBytes(rec);
        r.Read(f);
    }
    EXPECT_NEAR(item(1, 0, R::kRatioShortPlus), 0.430, 5e-4);
    EXPECT_FLOAT_EQ(r.Stress[0][R::kSeismicFactor], 1.5f);
}

} // namespace

namespace {

// The checked RC record of one column block.
kv6::TMatColRCRec CheckedRC(const QStringList& block, int opt1 = 0) {
    TColHeader header;
    QString error;
    EXPECT_TRUE(ParseColHeader(kRCHeader, false, header, error));
    THandOff h;
    h.Opt1 = opt1;
    QByteArray bytes;
    EXPECT_TRUE(CheckColumn(header, h, block, false, bytes, error)) << error.toStdString();
    kv::TBinaryFile f;
    f.OpenBytes(bytes);
    kv6::TMatColRCRec r;
    r.Read(f);
    return r;
}

} // namespace

TEST(MatColumn, UltimateBendingStrength) {
    // 60 x 60, Fc 24, 4-D25 SD345 in tension (at 20.28 cm2), 12 bars (ag
    // 60.84 cm2): 0.8 at sy D = 335.84 kN.m; Nb = 0.4 x 60 x 60 x 24 x 0.1
    // = 3456 kN, Nmax = 0.1 (86400 + 60.84 x 345) = 10739.0 kN, Nmin =
    // -2099.0 kN.
    struct TCase {
        double N, Mu;
    };
    for (const TCase& c : {TCase{0, 335.84},
                           // 335.84 + 0.5 x 1200 x 0.6 x (1 - 1200 / 8640)
                           TCase{1200, 645.84}, TCase{1000, 601.11},
                           // 335.84 + 0.4 x (-500) x 0.6
                           TCase{-500, 215.84},
                           // at Nb: 335.84 + 0.5 x 3456 x 0.6 x 0.6 = 957.92
                           TCase{3456, 957.92},
                           // (335.84 + 0.12 x 60 x 3600 x 24 x 1e-3) x
                           // (10739.0 - 5000) / (10739.0 - 3456)
                           TCase{5000, 754.84}, TCase{-3000, 0.0}, TCase{11000, 0.0}})
        EXPECT_NEAR(ColumnMu(20.28, 60.84, 345, 60, 60, 24, c.N), c.Mu, 0.01) << c.N;
}

TEST(MatColumn, FaceLengthsAndWallShareFactor) {
    // Face lengths: data lines value 1 (X) and 5 (Y), cm from the node to
    // the girder's face: 35 and 30 at the top, 25 and 20 at the foot.
    QStringList block = RCColumn();
    block[1] = "0 1 0 0 0 0 0 1.500 1.000 0";
    QStringList top = block[3].split(' '), foot = block[5].split(' ');
    top[1] = "35";
    top[5] = "30";
    foot[1] = "25";
    foot[5] = "20";
    block[3] = top.join(' ');
    block[5] = foot.join(' ');
    using R = kv6::TMatColRCRec;
    const R r = CheckedRC(block);
    EXPECT_FLOAT_EQ(r.Stress[0][R::kFace], 0.35f);
    EXPECT_FLOAT_EQ(r.Stress[0][R::kFace + 1], 0.30f);
    EXPECT_FLOAT_EQ(r.Stress[1][R::kFace], 0.25f);
    EXPECT_FLOAT_EQ(r.Stress[1][R::kFace + 1], 0.20f);
    // The wall-share factor 1.5 of X on the seismic moment and shear (not
    // on NE): ME = 225, MS = 100 + 225 = 325 kN.m against Ma 486.0 (N
    // 1200) and 495.1 (N 800): 0.669 and 0.656 (without it 0.514, 0.505);
    // QE = 120, QD = 50 + 1.5 x 120 = 230 kN against 324.4: 0.709 (0.524).
    EXPECT_FLOAT_EQ(r.Stress[0][R::kSeismicFactor], 1.5f);
    EXPECT_FLOAT_EQ(r.Stress[0][R::kSeismicFactor + 1], 1.0f);
    for (int e = 0; e < 2; ++e) {
        const auto& T = r.Result[static_cast<std::size_t>(e)];
        EXPECT_FLOAT_EQ(r.Stress[static_cast<std::size_t>(e)][R::kME], 225.0f);
        EXPECT_FLOAT_EQ(T[R::kMS], 32.5f);
        EXPECT_NEAR(T[R::kRatioShortPlus], 0.6687f, 1e-3f);
        EXPECT_NEAR(T[R::kRatioShortMinus], 0.6564f, 1e-3f);
        EXPECT_NEAR(T[R::kNSPlus], 120.0f, 1e-4f);
    }
    EXPECT_FLOAT_EQ(r.Stress[0][R::kQE], 120.0f);
    EXPECT_FLOAT_EQ(r.Stress[0][R::kQS], 230.0f);
    EXPECT_NEAR(r.Result[0][R::kShearRatioShort], 0.7090f, 1e-3f);
    // A factor below 1 is taken as 1.
    block[1] = "0 1 0 0 0 0 0 0.800 1.000 0";
    EXPECT_FLOAT_EQ(CheckedRC(block).Stress[0][R::kME], 150.0f);
}

TEST(MatColumn, BiaxialBending) {
    // The X case carries 50 kN.m about Y (force line value 14).  With the
    // biaxial check the X short-term ratio adds My / May at the same N: the
    // square section has the same Ma both ways, so (250 + 50) / 486.0 =
    // 0.617 with N 1200 and 300 / 495.1 = 0.606 with N 800 (one axis:
    // 0.514, 0.505).
    using R = kv6::TMatColRCRec;
    const QStringList block =
        RCColumn("1000.0 100.0 0.0 50.0 0.0 200.0 150.0 80.0 0.0 0.0 0.0 0.0 0.0 0.0 50.0");
    const R one = CheckedRC(block, 0), two = CheckedRC(block, 1);
    EXPECT_NEAR(one.Result[0][R::kRatioShortPlus], 0.514f, 5e-4f);
    EXPECT_NEAR(two.Result[0][R::kRatioShortPlus], 0.6173f, 1e-3f);
    EXPECT_NEAR(two.Result[0][R::kRatioShortMinus], 0.6059f, 1e-3f);
    EXPECT_FLOAT_EQ(two.Stress[0][R::kMEOther], 50.0f);
    // Y: no Y moment and no seismic axial force of its own (N 1000 both
    // ways); the long-term X moment 100 over the X Ma at N 1000, short term
    // (fc 16, ft 345), is its whole ratio.  The concrete at fc: 1000 =
    // 0.1 (60 x 16 xn / 2 + 15 x 16 (60.84 xn - 1825.2) / xn) gives 48 xn^2
    // + 460.16 xn - 43804.8 = 0, xn = 25.794 cm; the bars 15 x 16 (xn - y)
    // / xn = 182.1, 34.6, -112.9, -260.4 N/mm2, within 345: the concrete
    // governs.  Forces: concrete 0.1 x 60 x 25.794 x 16 / 2 = 1238.11 kN at
    // xn / 3 = 8.598 cm; rows 369.29, 35.10, -114.46, -528.03 kN (sum 1000).
    // About the centre line: Ma = (1238.11 x 21.402 + 369.29 x 23.777 +
    // 35.10 x 7.926 + 114.46 x 7.926 + 528.03 x 23.777) x 1e-2 = 264.98 +
    // 87.81 + 2.78 + 9.07 + 125.55 = 490.2 kN.m: 100 / 490.2 = 0.2040.
    EXPECT_NEAR(two.Result[0][R::kRatioShortPlus + R::kResultDir], 0.2040f, 5e-4f);
    EXPECT_FLOAT_EQ(one.Result[0][R::kRatioShortPlus + R::kResultDir], 0.0f);
}

TEST(MatColumn, DirectionTakenByWalls) {
    // Key items 11, 12: the walls take X (its forces come as 0).  X is not
    // checked: its ratios and Mu stay -1 and its strength is not shown; Y
    // is checked.  The export zeroes X's moments and shears but not its
    // seismic axial force, which the column still carries: sigma c / Fc
    // takes the largest of NL 1000, NL + |NE_X| = 1000 + 200 and NL +
    // |NE_Y| = 1000 + 0: 10 x 1200 / 3600 / 24 = 0.1389 (Y alone gave
    // 0.1157).
    using R = kv6::TMatColRCRec;
    QStringList block = RCColumn("1000.0 0.0 0.0 0.0 0.0 200.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
    block[1] = "0 1 0 0 0 0 0 1.000 1.000 0 1 0";
    const R r = CheckedRC(block);
    for (int e = 0; e < 2; ++e) {
        const auto& T = r.Result[static_cast<std::size_t>(e)];
        for (int k : {int(R::kRatioLong), int(R::kRatioShortPlus), int(R::kShearRatioLong), int(R::kMu)})
            EXPECT_FLOAT_EQ(T[static_cast<std::size_t>(k)], -1.0f) << k;
        EXPECT_FLOAT_EQ(T[R::kRatioLong + R::kResultDir], 0.0f);
        EXPECT_EQ(r.Bars[static_cast<std::size_t>(e)][R::kUltimateMode], 2);
        EXPECT_EQ(r.Bars[static_cast<std::size_t>(e)][R::kUltimateMode + R::kBarDir], 0);
    }
    EXPECT_NEAR(r.Result[0][R::kCompression], 0.13889f, 1e-5f);
    EXPECT_NEAR(r.Result[1][R::kCompression], 0.13889f, 1e-5f);
}
