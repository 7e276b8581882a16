// The SRC girder check of the section-calculation program: the worked
// example of the superposed allowable moments, the record's input values,
// the positions left not computed, the snow run and blocks it refuses.
#include "outside/MatBeamSRC.h"
#include "RecordAt.h"
#include "outside/MatCheck.h"

#include "platform/BinaryFile.h"

#include <gtest/gtest.h>

using namespace kvmat;
using kvtest::IntAt;
using kvtest::SingleAt;

namespace {

const QStringList kSRCHeader = {"11111111111", "0 0 0", "0 0 0", "1 1", "1 1 1 0 0 1"};

// Member-end forces: hogging negative at the start and positive at the far
// end; the sway case's end moments of one sign, its end shears of the two.
QStringList SRCGirder(const QString& stress = "-100.0 50.0 100.0 60.0 60.0 150.0 0.0 150.0 -40.0 40.0",
                      const QString& snow = "-120.0 60.0 120.0 70.0 70.0 -20.0 10.0 20.0 10.0 10.0") {
    return {"2G1:Y1/2F/X1 X1 X2",
            "0 0 0 1 0 0 0",
            "40 70 5 0 400 400 400 400 400 400 2100 2200 2100 0 0 0 0",
            "400 200 8 13 16 400 200 8 13 16 1 1 2 2 3 0 0 0 0",
            "600.0 30.0 30.0 0.0 0.0 0.0 0.0 24.0 24.0 4.0 0.1 0.1 0.1 1.00",
            stress,
            snow};
}

float Result(const QByteArray& rec, int position, int item) {
    return SingleAt(rec, src::kResult + src::kResultStep * position + 4 * item);
}

class MatBeamSRC : public ::testing::Test {
protected:
    bool Check(const QStringList& block, bool snow = false) {
        TBeamSRCHeader header;
        EXPECT_TRUE(ParseBeamSRCHeader(kSRCHeader, header, error)) << error.toStdString();
        return CheckBeamSRC(header, THandOff{}, block, snow, rec, error);
    }
    QByteArray rec;
    QString error;
};

TEST_F(MatBeamSRC, SuperposedAllowableMoments) {
    ASSERT_TRUE(Check(SRCGirder())) << error.toStdString();
    ASSERT_EQ(rec.size(), 1068);
    // RC part: 4-D25 SD345, cover 4 cm and D10 stirrups: dt = 4 + 0.953 +
    // 1.27 = 6.223 cm, d = 63.777 cm; steel H-400x200x8x13
    // SN400 (F 235).
    const double rcLong = GirderMa(4 * 5.07, 215, 63.777), rcShort = GirderMa(4 * 5.07, 345, 63.777);
    const double Z = HZx(400, 200, 8, 13);
    const double sLong = Z * 235 / 1.5 * 1e-6, sShort = Z * 235 * 1e-6;
    EXPECT_NEAR(rcLong, 243.3, 0.05);
    EXPECT_NEAR(rcShort, 390.4, 0.05);
    EXPECT_NEAR(sLong, 179.9, 0.05);
    EXPECT_NEAR(sShort, 269.8, 0.05);
    for (int P : {0, 4}) {
        SCOPED_TRACE(P);
        EXPECT_NEAR(Result(rec, P, src::kRatioLong), 100 / (rcLong + sLong), 1e-5); // 0.237
        EXPECT_NEAR(Result(rec, P, src::kRatioShortTop), 250 / (rcShort + sShort), 1e-5); // 0.380
        EXPECT_NEAR(Result(rec, P, src::kRatioShortBottom), 50 / (rcShort + sShort), 1e-5); // 0.076
        EXPECT_NEAR(Result(rec, P, src::kSMoLong), sLong, 1e-3);
        EXPECT_NEAR(Result(rec, P, src::kRMoLongTop), rcLong, 1e-3);
        EXPECT_NEAR(Result(rec, P, src::kML), P == 0 ? -100.0f : 100.0f, 1e-5);
        EXPECT_NEAR(Result(rec, P, src::kMSTop), 250.0f, 1e-5);
        EXPECT_EQ(IntAt(rec, src::kPresent + 2 * P), 1);
    }
    EXPECT_NEAR(Result(rec, 0, src::kRatioLong), 0.236, 0.0005);
    EXPECT_NEAR(Result(rec, 0, src::kRatioShortTop), 0.379, 0.0005);
    EXPECT_NEAR(Result(rec, 0, src::kRatioShortBottom), 0.076, 0.0005);
    // The centre: bottom bars in tension.
    EXPECT_NEAR(Result(rec, 2, src::kRatioLong), 50 / (rcLong + sLong), 1e-5);
    // Shears, the splices and the deflection are not computed.
    for (int P = 0; P < 5; ++P)
        for (int i : {3, 4, 5, 6, 16, 17, 18, 19, 23, 24, 25, 26, 28})
            EXPECT_EQ(Result(rec, P, i), kv6::kMatNotComputed) << P << " " << i;
    for (int P : {1, 3}) {
        for (int i = 0; i < 29; ++i) EXPECT_EQ(Result(rec, P, i), kv6::kMatNotComputed) << P << " " << i;
        EXPECT_EQ(IntAt(rec, src::kPresent + 2 * P), -1);
    }
    EXPECT_EQ(IntAt(rec, 32), 0); // flag 0: no bending failure

    // 4 top and 2 bottom bars at the ends: the far end's hogging 100 kN.m
    // and sway 150 kN.m load the 4 top bars with 250 kN.m and the 2
    // bottom ones with 50 kN.m, as at the start.
    QStringList unequal = SRCGirder();
    unequal[2] = "40 70 5 0 400 200 200 400 400 200 2100 2200 2100 0 0 0 0";
    ASSERT_TRUE(Check(unequal)) << error.toStdString();
    const double rcShort2 = GirderMa(2 * 5.07, 345, 63.777);
    for (int P : {0, 4}) {
        SCOPED_TRACE(P);
        EXPECT_NEAR(Result(rec, P, src::kRatioLong), 0.236, 0.0005);
        EXPECT_NEAR(Result(rec, P, src::kRatioShortTop), 0.379, 0.0005);
        EXPECT_NEAR(Result(rec, P, src::kRatioShortBottom), 50 / (rcShort2 + sShort), 1e-5); // 0.108
        EXPECT_NEAR(Result(rec, P, src::kMSBottom), 50.0f, 1e-5);
    }
}

TEST_F(MatBeamSRC, RecordCarriesTheInput) {
    ASSERT_TRUE(Check(SRCGirder()));
    kv::TBinaryFile f;
    f.OpenBytes(rec);
    kv6::TMatHead head;
    head.Read(f);
    EXPECT_EQ(NameText(head.Name), "2G1:Y1/2F/X1");
    EXPECT_EQ(head.Key.Item, (std::array<int16_t, 5>{0, 0, 0, 1, 0}));
    EXPECT_FLOAT_EQ(SingleAt(rec, src::kB), 40);
    EXPECT_FLOAT_EQ(SingleAt(rec, src::kD), 70);
    EXPECT_FLOAT_EQ(SingleAt(rec, src::kLength), 6);
    EXPECT_FLOAT_EQ(SingleAt(rec, src::kClear), 5.4f);
    EXPECT_FLOAT_EQ(SingleAt(rec, src::kFc), 24);
    EXPECT_FLOAT_EQ(SingleAt(rec, src::kFactor), 1.0f);
    EXPECT_FLOAT_EQ(SingleAt(rec, src::kSteel), 400);
    EXPECT_FLOAT_EQ(SingleAt(rec, src::kSteel + src::kSteelStep + 12), 13);
    EXPECT_EQ(IntAt(rec, src::kSteelGrade), 1);
    EXPECT_EQ(IntAt(rec, src::kBars), 4);
    EXPECT_EQ(IntAt(rec, src::kBars + src::kBarsStep + 10), 200); // centre stirrup pitch
    EXPECT_EQ(IntAt(rec, src::kMainBar), 5);
    EXPECT_EQ(QByteArray(rec.constData() + src::kAxisLeft, 2), "X1");
    EXPECT_FLOAT_EQ(SingleAt(rec, src::kME), 150.0f);
}

// The span line's last value, the columns' seismic increase factor by the
// walls' share, multiplies ME and QE before the short-term check: with 1.5
// the ends' ME = 1.5 x 150 = 225 kN.m, the top 100 + 225 = 325 and the
// bottom 225 - 100 = 125 kN.m against rMa 390.44 + sMa 269.84 = 660.28:
// 0.492 and 0.189 (0.379 and 0.076 with 1); QE = 1.5 x -40 = -60 kN; the
// centre's ME (150 - 150) / 2 stays 0.  A factor below 1 is taken as 1.
TEST_F(MatBeamSRC, WallShareFactorOnTheSeismicForces) {
    struct TCase {
        const char* factor;
        double k, top, bottom;
    };
    for (const TCase& c : {TCase{"1.50", 1.5, 0.4922, 0.1893}, TCase{"0.80", 1.0, 0.3786, 0.0757}}) {
        SCOPED_TRACE(c.factor);
        QStringList block = SRCGirder();
        block[4] = block[4].section(' ', 0, 12) + " " + c.factor;
        ASSERT_TRUE(Check(block)) << error.toStdString();
        EXPECT_FLOAT_EQ(SingleAt(rec, src::kFactor), static_cast<float>(c.k));
        EXPECT_FLOAT_EQ(SingleAt(rec, src::kME), static_cast<float>(150 * c.k));
        EXPECT_FLOAT_EQ(SingleAt(rec, src::kME + 2 * src::kMEStep), static_cast<float>(150 * c.k));
        EXPECT_FLOAT_EQ(SingleAt(rec, src::kME + src::kMEStep), 0.0f);
        EXPECT_FLOAT_EQ(SingleAt(rec, src::kQE), static_cast<float>(-40 * c.k));
        for (int P : {0, 4}) {
            EXPECT_NEAR(Result(rec, P, src::kMSTop), 100 + 150 * c.k, 1e-4) << P;
            EXPECT_NEAR(Result(rec, P, src::kRatioShortTop), c.top, 5e-4) << P;
            EXPECT_NEAR(Result(rec, P, src::kRatioShortBottom), c.bottom, 5e-4) << P;
        }
    }
}

TEST_F(MatBeamSRC, BendingFailureAndTheSnowRun) {
    ASSERT_TRUE(Check(SRCGirder("-500.0 50.0 100.0 60.0 60.0 150.0 0.0 150.0 -40.0 40.0")));
    EXPECT_EQ(IntAt(rec, 32), 1);
    // The snow run checks the long-term values of the snow line only.
    ASSERT_TRUE(Check(SRCGirder(), true));
    const double Z = HZx(400, 200, 8, 13);
    EXPECT_NEAR(Result(rec, 0, src::kRatioLong), 120 / (GirderMa(4 * 5.07, 215, 63.777) + Z * 235 / 1.5 * 1e-6),
                1e-5);
    EXPECT_EQ(Result(rec, 0, src::kRatioShortTop), kv6::kMatNotComputed);
    EXPECT_FLOAT_EQ(SingleAt(rec, src::kME), 0.0f);
}

TEST_F(MatBeamSRC, BlocksRefused) {
    struct Case {
        const char* name;
        int line;
        QString text;
    };
    const std::vector<Case> cases = {
        {"short identification", 1, "0 0 0 1 0 0"},
        {"short steel line", 3, "400 200 8 13 16 400 200 8 13 16 1 1 2 2 3 0 0 0"},
        {"no steel section", 3, "0 200 8 13 16 400 200 8 13 16 1 1 2 2 3 0 0 0 0"},
        {"unknown steel grade", 3, "400 200 8 13 16 400 200 8 13 16 1 1 9 2 3 0 0 0 0"},
        {"no concrete strength", 4, "600.0 30.0 30.0 0.0 0.0 0.0 0.0 0.0 24.0 6.5 0.1 0.1 0.1 1.25"},
        {"span without the factor", 4, "600.0 30.0 30.0 0.0 0.0 0.0 0.0 24.0 24.0 6.5 0.1 0.1 0.1"},
        {"not a number", 5, "-100.0 x 0 0 0 0 0 0 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList block = SRCGirder();
        block[c.line] = c.text;
        error.clear();
        EXPECT_FALSE(Check(block));
        EXPECT_FALSE(error.isEmpty());
    }
    TBeamSRCHeader header;
    EXPECT_FALSE(ParseBeamSRCHeader({"11111111111", "0 0 0", "0 0 0", "1"}, header, error));
    EXPECT_FALSE(ParseBeamSRCHeader({"1111111111", "0 0 0", "0 0 0", "1 1", "0"}, header, error));
}

} // namespace
