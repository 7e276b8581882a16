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

TEST(MatWall, RCWallOfTheWorkedExample) {
    // t 15 cm, L 5 m, Fc 24, D10 @ 150 in one layer, SD295, r 0.694, Q 300
    // kN, n 1.5: ps = 0.71 / (15 x 15) = 0.316 %; Q1 = 15 x 500 x 1.095 x
    // 0.1 = 821.25, Q2 = 0.0031556 x 15 x 500 x 295 x 0.1 = 698.17 kN;
    // r.Qa = 0.694 x 821.25 = 569.95 kN; Qd = 450 kN: 0.790.  W15 keeps
    // the shears in units of 10 kN.
    const QString line3 = "15.0 5.000 3.500 0.900 1.500 0 150 24 0 300 0 0 0 0 0";
    kv6::TMatWallRCRec r = Check<kv6::TMatWallRCRec>(
        {"Y1/Z1/X1", "0 0 0 0 0", line3, kRun, "60 65 2 1 100 5 70 75 4 2 125 5"});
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
    // S2: r1, r2, r3, r; l and le (cm); ps as a ratio; Q1, Qw, Qa, r.Qa, Qd.
    EXPECT_FLOAT_EQ(r.S2[0], 0.802f);
    EXPECT_FLOAT_EQ(r.S2[1], 0.694f);
    EXPECT_FLOAT_EQ(r.S2[2], 0.747f);
    EXPECT_FLOAT_EQ(r.S2[3], 0.694f);
    EXPECT_FLOAT_EQ(r.S2[4], 500.0f);
    EXPECT_FLOAT_EQ(r.S2[5], 500.0f);
    EXPECT_NEAR(r.S2[6], 0.003156, 0.000005);
    EXPECT_NEAR(r.S2[7], 82.125, 0.005);
    EXPECT_NEAR(r.S2[8], 69.817, 0.005);
    EXPECT_NEAR(r.S2[15], 82.125, 0.005);
    EXPECT_NEAR(r.S2[16], 56.995, 0.005);
    EXPECT_NEAR(r.S2[17], 45.0, 1e-4);
    // The columns' share and Q2 are not computed.
    EXPECT_FLOAT_EQ(r.S2[11], kNC);
    EXPECT_FLOAT_EQ(r.S2[12], kNC);
    EXPECT_FLOAT_EQ(r.S2[14], kNC);
    EXPECT_FLOAT_EQ(r.S1[3], kNC);
    // H: bars, the hoops of both columns, a single span of one storey with
    // r3 and the one layer taken; the vertical bars are not known.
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
    // Y: n 1 -> Qd 600 > 569.95.
    EXPECT_EQ(r.Head.Flag[0], 1);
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
