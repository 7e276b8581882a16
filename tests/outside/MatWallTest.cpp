// The shear-wall and beam-column joint checks of the section-calculation
// program: the worked examples of outside/README.md as an RC and as an SRC
// wall block, and the joints' allowable shear by form.
#include "outside/MatWall.h"

#include "model/MatResultRecords.h"
#include "platform/BinaryFile.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

using namespace kvmat;

namespace {

template <class Rec> Rec Check(const QStringList& block, const QString& header2 = "1.5 0.25 1 0.25 1 4.0") {
    constexpr bool src = std::is_same_v<Rec, kv6::TMatWallSRCRec>;
    TWallHeader header;
    QString error;
    EXPECT_TRUE(ParseWallHeader({"00000000000", header2}, header, error)) << error.toStdString();
    QByteArray bytes;
    EXPECT_TRUE(CheckWall(header, block, src, bytes, error)) << error.toStdString();
    Rec r;
    if (bytes.size() != Rec::kBytes) {
        ADD_FAILURE() << "record size " << bytes.size();
        return r;
    }
    kv::TBinaryFile f;
    f.OpenBytes(bytes);
    r.Read(f);
    return r;
}

const QString kRun = "1 0 1 5.000 0.900 1.500 3.500 0.590 0.802 0.694 0.747 0.694";
constexpr float kNC = kv6::kMatNotComputed;

// The worked RC wall of outside/README.md: t 15 cm, L 5 m, Fc 24 (fs
// 1.095), D10 @ 150, SD295 (wft 295), r 0.694, Q 300 kN, n 1.5; the left
// column B 60 across, D 65 along the wall, 2-D13 @ 100 hoops, D25 bars; the
// right one 70 x 75, 4-D16 @ 125, D25; cover 4 cm.  Clear length l' = 500
// - (65 + 75) / 2 = 430 cm.
// Left column: d = 65 - (4 + 1.27 + 1.27) = 58.46, j = 51.1525, pw = 2 x
// 1.27 / (60 x 10) = 0.4233 %: Qc = 60 x 51.1525 x (1.5 x 1.095 + 0.5 x
// 295 x 0.002233) x 0.1 = 605.21 kN.  Right: d = 75 - (4 + 1.59 + 1.27) =
// 68.14, j = 59.6225, pw = 4 x 1.99 / (70 x 12.5) = 0.9097 %: Qc = 70 x
// 59.6225 x (1.6425 + 0.5 x 295 x 0.0070971) x 0.1 = 1122.41 kN.
// Q1 = 15 x 500 x 1.095 x 0.1 = 821.25 kN.
// One layer: ps = 0.71 / (15 x 15) = 0.3156 %, Qw = 0.0031556 x 15 x 430
// x 295 x 0.1 = 600.42, Q2 = 600.42 + 605.21 + 1122.41 = 2328.05 = QA,
// r.QA = 1615.66 kN, Qd = 450: 0.279.
// Two layers: ps 0.6311 %, Qw = 1200.85, Q2 = QA = 2928.47, r.QA =
// 2032.36 kN: 0.221.
// (W15 keeps the shears in units of 10 kN.)
const QString kColumns = "60 65 2 1 100 5 70 75 4 2 125 5";

TEST(MatWall, RCWallOneAndTwoLayersWithTheColumns) {
    struct Case {
        const char* name;
        QString line3;
        int layers;
        double ps, Qw, Q2, rQa, ratio;
        int16_t vBar, vPitch;
    };
    const std::vector<Case> cases = {
        // An export line of old without the layer flag: one layer taken.
        {"older line", "15.0 5.000 3.500 0.900 1.500 0 150 24 0 300 0 0 0 0 0", 1, 0.0031556, 600.42, 2328.05,
         1615.66, 0.2785, -1, -1},
        {"one layer", "15.0 5.000 3.500 0.900 1.500 0 150 24 0 300 0 0 0 0 0 1 2 200", 1, 0.0031556, 600.42,
         2328.05, 1615.66, 0.2785, 2, 200},
        {"two layers", "15.0 5.000 3.500 0.900 1.500 0 150 24 0 300 0 0 0 0 0 0 0 150", 2, 0.0063111, 1200.85,
         2928.47, 2032.36, 0.2214, 0, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kv6::TMatWallRCRec r =
            Check<kv6::TMatWallRCRec>({"Y1/Z1/X1", "0 0 0 0 0", c.line3, kRun, kColumns});
        EXPECT_NEAR(r.S2[6], c.ps, 5e-7);
        EXPECT_NEAR(r.S2[7], 82.125, 0.005);
        EXPECT_NEAR(r.S2[8] * 10, c.Qw, 0.05);
        EXPECT_NEAR(r.S2[11] * 10, 605.21, 0.05);
        EXPECT_NEAR(r.S2[12] * 10, 1122.41, 0.05);
        EXPECT_NEAR(r.S2[14] * 10, c.Q2, 0.05);
        EXPECT_NEAR(r.S2[15] * 10, c.Q2, 0.05);
        EXPECT_NEAR(r.S2[16] * 10, c.rQa, 0.05);
        EXPECT_NEAR(r.S2[17], 45.0, 1e-4);
        // l between the column centres, le the clear length (cm).
        EXPECT_FLOAT_EQ(r.S2[4], 500.0f);
        EXPECT_FLOAT_EQ(r.S2[5], 430.0f);
        EXPECT_EQ(r.H[18], c.layers == 1 ? 1 : 0);
        EXPECT_EQ(r.H[16], c.vBar);
        EXPECT_EQ(r.H[17], c.vPitch);
        EXPECT_EQ(r.Head.Flag[0], 0);
        EXPECT_EQ(r.Head.Flag[1], 0);
        const double ratio = 450.0 / (r.S2[16] * 10);
        EXPECT_NEAR(ratio, c.ratio, 5e-4);
    }
}

// A 200 mm wall, D10 @ 200 in two layers, Fc 21 (fs 1.05), 6 m between
// the centres of two 60 x 60 columns (2-D10 @ 100, D25), r 0.524, Q 500 kN,
// n 1.5.  Taken as one layer and without the columns' share it would be
// ps 0.1775 % < 0.25 % (593) and r.QA = 0.524 x max(1260, 0.001775 x 20 x
// 600 x 295 x 0.1 = 628.4) = 660.2 kN < Qd 750 (592).  In two layers: ps = 2 x 0.71 / (20 x 20) = 0.355 %; l'
// = 540 cm, Qw = 0.00355 x 20 x 540 x 295 x 0.1 = 1131.03 kN; each column
// d = 60 - (4 + 0.953 + 1.27) = 53.777, j = 47.055, pw = 2 x 0.71 / (60 x
// 10) = 0.2367 %, Qc = 60 x 47.055 x (1.5 x 1.05 + 0.5 x 295 x 0.0003667)
// x 0.1 = 459.94 kN; Q2 = 1131.03 + 2 x 459.94 = 2050.91 = QA (Q1 = 20 x
// 600 x 1.05 x 0.1 = 1260); r.QA = 1074.68 kN against 750: 0.698.  With a
// wall adjoining on the right that column's Qc counts half: Q2 = 1820.94,
// r.QA = 954.17 kN.
TEST(MatWall, TwoLayerWallPassesWithItsColumns) {
    const QString run = "1 0 1 6.600 0.900 2.000 3.500 0.590 0.850 0.693 0.524 0.524";
    const QString cols = "60 60 2 0 100 5 60 60 2 0 100 5";
    const auto line = [](const char* single, const char* right) {
        return QStringLiteral("20.0 6.000 3.500 0.900 2.000 0 200 21 0 500 0 %2 0 0 0 %1 0 200").arg(single, right);
    };
    kv6::TMatWallRCRec r = Check<kv6::TMatWallRCRec>({"Y1/Z2/X1", "0 0 0 1 0", line("0", "0"), run, cols});
    EXPECT_NEAR(100.0 * r.S2[6], 0.355, 5e-4);
    EXPECT_NEAR(r.S2[8] * 10, 1131.03, 0.05);
    EXPECT_NEAR(r.S2[11] * 10, 459.94, 0.05);
    EXPECT_NEAR(r.S2[12] * 10, 459.94, 0.05);
    EXPECT_NEAR(r.S2[14] * 10, 2050.91, 0.1);
    EXPECT_NEAR(r.S2[15] * 10, 2050.91, 0.1);
    EXPECT_NEAR(r.S2[16] * 10, 1074.68, 0.1);
    EXPECT_NEAR(r.S2[17] * 10, 750.0, 1e-3);
    EXPECT_EQ(r.Head.Flag[0], 0); // 592
    EXPECT_EQ(r.Head.Flag[1], 0); // 593
    // The same bars in one layer: ps 0.1775 % < 0.25 % (593), but with the
    // columns counted Qw = 0.001775 x 20 x 540 x 295 x 0.1 = 565.52, Q2 =
    // 565.52 + 2 x 459.94 = 1485.39 = QA, r.QA = 0.524 x 1485.39 = 778.34
    // kN > Qd 750: the shear holds (no 592).
    r = Check<kv6::TMatWallRCRec>({"Y1/Z2/X1", "0 0 0 1 0", line("1", "0"), run, cols});
    EXPECT_NEAR(100.0 * r.S2[6], 0.1775, 5e-5);
    EXPECT_NEAR(r.S2[8] * 10, 565.52, 0.05);
    EXPECT_NEAR(r.S2[14] * 10, 1485.39, 0.1);
    EXPECT_NEAR(r.S2[16] * 10, 778.34, 0.1);
    EXPECT_EQ(r.Head.Flag[0], 0); // 592
    EXPECT_EQ(r.Head.Flag[1], 1); // 593
    // A wall on the right shares that column: its Qc counts half.
    r = Check<kv6::TMatWallRCRec>({"Y1/Z2/X1", "0 0 0 1 0", line("0", "1"), run, cols});
    EXPECT_EQ(r.H[20], 1);
    EXPECT_NEAR(r.S2[12] * 10, 459.94, 0.05);
    EXPECT_NEAR(r.S2[14] * 10, 1820.94, 0.1);
    EXPECT_NEAR(r.S2[16] * 10, 954.17, 0.1);
    // A high-strength hoop (code 11) or a header without the cover: the
    // columns' share is not computed, QA = max(Q1, Qw over L) = max(1260,
    // 0.00355 x 20 x 600 x 295 x 0.1 = 1256.7), a lower bound: r.QA = 660.2.
    for (const auto& [c, h2] : {std::pair{QString("60 60 2 11 100 5 60 60 2 0 100 5"), QString("1.5 0.25 1 0.25 1 4.0")},
                                std::pair{cols, QString("1.5 0.25 1 0.25 1")}}) {
        r = Check<kv6::TMatWallRCRec>({"Y1/Z2/X1", "0 0 0 1 0", line("0", "0"), run, c}, h2);
        EXPECT_FLOAT_EQ(r.S2[14], kNC);
        EXPECT_FLOAT_EQ(r.S2[5], 600.0f);
        EXPECT_NEAR(r.S2[15] * 10, 1260.0, 0.05);
        EXPECT_NEAR(r.S2[16] * 10, 660.24, 0.05);
    }
    // Columns deeper than a 0.5 m span leave no clear length (50 - 60 cm):
    // their share is not computed, le is the span.
    r = Check<kv6::TMatWallRCRec>(
        {"Y1/Z2/X1", "0 0 0 1 0", "20.0 0.500 3.500 0 0 0 200 21 0 50 0 0 0 0 0 0 0 200", run, cols});
    EXPECT_FLOAT_EQ(r.S2[5], 50.0f);
    EXPECT_FLOAT_EQ(r.S2[11], kNC);
    EXPECT_FLOAT_EQ(r.S2[14], kNC);
    EXPECT_GT(r.S2[15], 0.0f);
}

TEST(MatWall, RCWallRecordItems) {
    // The worked wall: what the record echoes of the lines.
    const QString line3 = "15.0 5.000 3.500 0.900 1.500 0 150 24 0 300 0 0 0 0 0";
    kv6::TMatWallRCRec r = Check<kv6::TMatWallRCRec>({"Y1/Z1/X1", "0 0 0 0 0", line3, kRun, kColumns});
    // S1: t, span, h, lop, hop, the side columns, Qd's base and factor, Fc,
    // the run's l, lo, Σho, Σh, λ and the minimum ps (%).
    EXPECT_FLOAT_EQ(r.S1[0], 15.0f);
    EXPECT_FLOAT_EQ(r.S1[1], 5.0f);
    EXPECT_FLOAT_EQ(r.S1[2], 3.5f);
    EXPECT_FLOAT_EQ(r.S1[4], 0.9f);
    EXPECT_FLOAT_EQ(r.S1[5], 1.5f);
    EXPECT_FLOAT_EQ(r.S1[6], 60.0f);
    EXPECT_FLOAT_EQ(r.S1[9], 75.0f);
    EXPECT_FLOAT_EQ(r.S1[10], 300.0f);
    EXPECT_FLOAT_EQ(r.S1[11], 1.5f);
    EXPECT_FLOAT_EQ(r.S1[12], 24.0f);
    EXPECT_FLOAT_EQ(r.S1[13], 5.0f);
    EXPECT_FLOAT_EQ(r.S1[16], 3.5f);
    EXPECT_FLOAT_EQ(r.S1[17], 0.59f);
    EXPECT_FLOAT_EQ(r.S1[23], 0.25f);
    // S2: r1, r2, r3, r.
    EXPECT_FLOAT_EQ(r.S2[0], 0.802f);
    EXPECT_FLOAT_EQ(r.S2[1], 0.694f);
    EXPECT_FLOAT_EQ(r.S2[2], 0.747f);
    EXPECT_FLOAT_EQ(r.S2[3], 0.694f);
    EXPECT_FLOAT_EQ(r.S1[3], kNC);
    // H: bars, the hoops of both columns, a single span of one storey with
    // r3 and the one layer taken; the vertical bars are not known (a line
    // of old).
    EXPECT_EQ(r.H[0], 0);
    EXPECT_EQ(r.H[1], 150);
    EXPECT_EQ(r.H[8], 2);
    EXPECT_EQ(r.H[9], 1);
    EXPECT_EQ(r.H[10], 100);
    EXPECT_EQ(r.H[11], 4);
    EXPECT_EQ(r.H[13], 125);
    EXPECT_EQ(r.H[16], -1);
    EXPECT_EQ(r.H[18], 1);
    EXPECT_EQ(r.H[22], 1);
    EXPECT_EQ(r.H[25], 1);
    EXPECT_EQ(r.H[27], 1);
    EXPECT_EQ(r.Head.Flag[0], 0);
    EXPECT_EQ(r.Head.Flag[1], 0);
    // D10 @ 200 (ps 0.237 %) below 0.25 %, pitch 500 above 450 mm, Q 600;
    // a panel after the first of its run, a wall on its right.
    r = Check<kv6::TMatWallRCRec>(
        {"/", "0 1 0 0 0", "15.0 5.000 3.500 0 0 0 500 24 0 600 1 1 0 0 0",
         "-1 1 2 5.000 0.900 1.500 3.500 0.590 0.802 0.694 0.747 0.694", "x"},
        "1.5 0.25 1 0.25 0 4.0");
    EXPECT_EQ(r.Head.Flag[1], 1);
    EXPECT_EQ(r.Head.Flag[2], 1);
    // Y: n 1 -> Qd 600 > 569.95: without the column line QA = max(Q1 =
    // 821.25, Qw over L), r.QA = 0.694 x 821.25 = 569.95 kN, and the
    // columns' share says not computed.
    EXPECT_EQ(r.Head.Flag[0], 1);
    EXPECT_NEAR(r.S2[16] * 10, 569.95, 0.05);
    EXPECT_FLOAT_EQ(r.S2[11], kNC);
    EXPECT_FLOAT_EQ(r.S2[14], kNC);
    EXPECT_FLOAT_EQ(r.S1[11], 1.0f);
    EXPECT_EQ(r.H[19], 1);
    EXPECT_EQ(r.H[20], 1);
    EXPECT_EQ(r.H[25], 0);
    EXPECT_EQ(r.H[26], 1);
    EXPECT_EQ(r.H[27], 2);
    EXPECT_EQ(r.H[22], 0);
    // Without the column line the columns stay not computed.
    EXPECT_FLOAT_EQ(r.S1[6], kNC);
    // No bar code or pitch: a check that cannot be made.
    r = Check<kv6::TMatWallRCRec>({"/", "0 0 0 0 0", "15.0 5.000 3.500 0 0 9 150 24 0 300 0 0 0 0 0", kRun, "x"});
    EXPECT_FLOAT_EQ(r.S2[16], kNC);
    EXPECT_FLOAT_EQ(r.S2[6], kNC);
    EXPECT_EQ(r.Head.Flag[0], 0);
}

TEST(MatWall, SRCWallTakesTwoLayersUnlessSingle) {
    // The same wall with bars in two layers: ps 0.631 %, Q2 = 1396.3 kN
    // governs: r.Qa = 0.694 x 1396.33 = 969.05 kN; Qd 450: 0.464.  W52
    // keeps the shears in kN, l and le in mm.
    const QString line7 = "15.0 5.00 3.20 0.9 1.5 0 150 24 0 300 0 0 1 0 0 0 3.50";
    const QString left = "60 65 5 2 2100 3125", right = "70 75 5 4 4150 2200";
    const QStringList block = {"Y1/Z1/X1", "0 0 0 0 0", left, "b", right, "d", line7, kRun};
    kv6::TMatWallSRCRec r = Check<kv6::TMatWallSRCRec>(block);
    EXPECT_FLOAT_EQ(r.S1[0], 15.0f);
    EXPECT_FLOAT_EQ(r.S1[3], 3.5f);
    EXPECT_FLOAT_EQ(r.S1[10], 300.0f);
    EXPECT_FLOAT_EQ(r.S1[11], 1.5f);
    EXPECT_FLOAT_EQ(r.S1[18], 24.0f);
    EXPECT_FLOAT_EQ(r.S1[41], 5.0f);
    EXPECT_FLOAT_EQ(r.S1[45], 0.59f);
    EXPECT_FLOAT_EQ(r.S1[8], 70.0f);
    // The steel of the columns and the built-in steel are not computed.
    EXPECT_FLOAT_EQ(r.S1[21], kNC);
    EXPECT_FLOAT_EQ(r.S1[39], kNC);
    EXPECT_FLOAT_EQ(r.S2[3], 0.694f);
    EXPECT_NEAR(r.S2[4], 0.006311, 0.000005);
    EXPECT_NEAR(r.S2[6], 821.25, 0.05);
    EXPECT_NEAR(r.S2[9], 1396.33, 0.05);
    EXPECT_NEAR(r.S2[12], 1396.33, 0.05);
    EXPECT_NEAR(r.S2[13], 969.05, 0.1);
    EXPECT_NEAR(r.S2[14], 450.0, 1e-3);
    EXPECT_FLOAT_EQ(r.S2[16], 5000.0f);
    EXPECT_NEAR(r.S2[20], 0.4644, 0.0005);
    EXPECT_FLOAT_EQ(r.S2[5], kNC);
    EXPECT_FLOAT_EQ(r.S2[7], kNC);
    EXPECT_FLOAT_EQ(r.S2[11], kNC);
    // X: the hoops by their X codes; two layers.
    EXPECT_EQ(r.H[8], 2);
    EXPECT_EQ(r.H[9], 2);
    EXPECT_EQ(r.H[10], 100);
    EXPECT_EQ(r.H[11], 4);
    EXPECT_EQ(r.H[13], 150);
    EXPECT_EQ(r.H[32], 0);
    EXPECT_EQ(r.H[4], 1);
}

} // namespace

// RC beam-column joints: one block of seven lines, the members present
// given by the joint line; the record's D, S, E and Mat by their bytes.
namespace {

const QString kGirder =
    QStringLiteral("40 70 5 0 404 303 202 202 505 404 2100 2150 2100 0 0 600.0 4 1 540.0");
QString JointColumn(int shape, double dx, double dy) {
    return QStringLiteral("%1 %2 %3 0 0 0 0 5 0 4 4 0 4 4 0 2100 2100 0 350.0 280.0")
        .arg(shape)
        .arg(dx)
        .arg(dy);
}

int16_t JInt(const QByteArray& r, int at) {
    kv::TBinaryFile f;
    f.OpenBytes(r);
    f.Seek(at);
    return f.ReadInt16();
}

QByteArray Joint(const QString& present, int d, bool light, const QString& lower, const QString& upper) {
    TPanelHeader header;
    QString error;
    EXPECT_TRUE(ParsePanelHeader({"01230123012"}, header, error)) << error.toStdString();
    const auto has = [&](int i) { return present[i] == QLatin1Char('1'); };
    const QStringList block = {"X1/2F/Y2",
                               QStringLiteral("0 %1 1 2 1 2 0 1 1.5").arg(d),
                               QStringLiteral("%1 %2 %3 %4 %5 24 %6 40 85.0 20.0")
                                   .arg(present[0])
                                   .arg(present[1])
                                   .arg(present[2])
                                   .arg(present[3])
                                   .arg(d)
                                   .arg(light ? 1 : 0),
                               has(0) ? kGirder : "0",
                               has(1) ? kGirder : "0",
                               has(2) ? lower : "0",
                               has(3) ? upper : "0"};
    QByteArray rec;
    EXPECT_TRUE(CheckPanelRC(header, block, rec, error)) << error.toStdString();
    EXPECT_EQ(rec.size(), 380);
    return rec;
}
float JD(const QByteArray& r, int i) {
    kv::TBinaryFile f;
    f.OpenBytes(r);
    f.Seek(52 + 4 * i);
    return f.ReadSingle();
}
int16_t JS(const QByteArray& r, int i) {
    kv::TBinaryFile f;
    f.OpenBytes(r);
    f.Seek(172 + 2 * i);
    return f.ReadInt16();
}
float JE(const QByteArray& r, int i) {
    kv::TBinaryFile f;
    f.OpenBytes(r);
    f.Seek(232 + 4 * i);
    return f.ReadSingle();
}

} // namespace

// Girders 40 x 70 on a 60 x 60 column, Fc 24 (fs 1.095): bj = 40 + 2 x
// min(10 / 2, 60 / 4) = 50 cm, QAj = kappaA x 0.595 x 50 x 60 x 0.1.
TEST(MatPanel, AllowableShearByFormAndColumn) {
    const QString square = JointColumn(0, 60, 60);
    struct TCase {
        const char* Present; // left, right girder, lower, upper column
        int Direction;
        bool Light;
        QString Lower;
        int Form;
        float Kappa, Bj, Dj, QAj;
    };
    const std::vector<TCase> cases = {
        {"1111", 0, false, square, 0, 10, 50, 60, 1785.0f},
        {"0111", 0, false, square, 1, 7, 50, 60, 1249.5f},
        {"1110", 0, false, square, 4, 7, 50, 60, 1249.5f}, // the top floor
        {"0110", 0, false, square, 5, 5, 50, 60, 892.5f},
        {"1001", 0, false, square, 8, 5, 50, 60, 892.5f},  // the upper column alone
        {"1111", 0, true, square, 0, 10, 50, 60, 1456.5f}, // fs x 0.9
        // Y: the depth along the frame is Dy, 80 cm.
        {"1111", 1, false, JointColumn(0, 60, 80), 0, 10, 50, 80, 2380.0f},
        // Girders wider than a 36 cm column: bj is the column's width.
        {"1111", 0, false, JointColumn(0, 36, 36), 0, 10, 36, 36, 10 * 0.595f * 36 * 36 * 0.1f},
        // A circular column: no allowable shear.
        {"1111", 0, false, JointColumn(1, 60, 60), 0, -1, -1, -1, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Present) + (c.Light ? " light" : "") + " d " +
                     std::to_string(c.Direction) + " " + c.Lower.toStdString());
        const QByteArray r = Joint(c.Present, c.Direction, c.Light, c.Lower, square);
        EXPECT_EQ(JS(r, 0), c.Form);
        EXPECT_NEAR(JE(r, 14), c.Kappa, 1e-5);
        EXPECT_NEAR(JE(r, 9), c.Bj, 1e-4);
        EXPECT_NEAR(JE(r, 10), c.Dj, 1e-4);
        EXPECT_NEAR(JE(r, 11), c.QAj, 0.05);
        // The design shear and the ultimate check are not computed.
        EXPECT_EQ(JE(r, 5), kv6::kMatNotComputed);
        EXPECT_EQ(JE(r, 21), kv6::kMatNotComputed);
        EXPECT_EQ(JS(r, 24), 0);
        for (int j = 0; j < 10; ++j) EXPECT_EQ(JInt(r, 32 + 2 * j), 0) << j;
    }
}

// What the joint's page prints beside the check: the members, their bars
// at the joint, lengths, materials and the column-shear method's terms.
TEST(MatPanel, MembersAtTheJoint) {
    const QByteArray r = Joint("1111", 1, false, JointColumn(1, 60, 60), JointColumn(0, 50, 70));
    EXPECT_FLOAT_EQ(JD(r, 0), 400.0f); // left girder b x D (mm)
    EXPECT_FLOAT_EQ(JD(r, 1), 700.0f);
    EXPECT_FLOAT_EQ(JD(r, 6), 0.0f); // the circular lower column: its diameter
    EXPECT_FLOAT_EQ(JD(r, 7), 600.0f);
    EXPECT_FLOAT_EQ(JD(r, 9), 500.0f); // the upper column in Y: width Dx, depth Dy
    EXPECT_FLOAT_EQ(JD(r, 10), 700.0f);
    EXPECT_FLOAT_EQ(JD(r, 13), 6.0f); // lengths and clear lengths (m)
    EXPECT_FLOAT_EQ(JD(r, 14), 5.4f);
    EXPECT_FLOAT_EQ(JD(r, 17), 3.5f);
    EXPECT_FLOAT_EQ(JD(r, 20), 2.8f);
    EXPECT_FLOAT_EQ(JD(r, 23), 24.0f);
    EXPECT_FLOAT_EQ(JD(r, 27), 85.0f); // QE, n, QL of the column-shear method
    EXPECT_FLOAT_EQ(JD(r, 28), 1.5f);
    EXPECT_FLOAT_EQ(JD(r, 29), 20.0f);
    EXPECT_EQ(JS(r, 28), 1);
    EXPECT_EQ(JD(r, 2), kv6::kMatNotComputed);
    // The left girder's bars at its far end (5/5 top, 4/4 bottom), the
    // right one's at its start (4/4, 3/3); the main bar size, slab bars.
    const std::vector<std::pair<int, int>> bars = {{1, 5}, {18, 5}, {2, 4}, {19, 4}, {4, 4}, {20, 4},
                                                   {5, 3}, {21, 3}, {9, 5}, {11, 5}, {3, 4}, {10, 1}};
    for (const auto& [i, v] : bars) EXPECT_EQ(JS(r, i), v) << "S[" << i << "]";
    // dt 0 in the section: the girder's cover is not in this export.
    EXPECT_EQ(JE(r, 17), kv6::kMatNotComputed);
    // The bar materials by size from the header's grade digits.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(JInt(r, 352 + 2 * i), i % 4) << i;
}
