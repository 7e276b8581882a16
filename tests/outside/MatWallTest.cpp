// The shear-wall and beam-column joint checks of the section-calculation
// program: the worked examples of outside/README.md as an RC and as an SRC
// wall block, and the joints' allowable shear by form.
#include "outside/MatWall.h"

#include "model/MatResultRecords.h"
#include "platform/BinaryFile.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kvmat;

namespace {

struct TWallRec {
    kv6::TMatHead Head;
    std::vector<float> V;
};

TWallRec Check(const QStringList& block, bool src, const QString& header2 = "1.5 0.25 1 0.25 1 4.0") {
    TWallHeader header;
    QString error;
    EXPECT_TRUE(ParseWallHeader({"00000000000", header2}, header, error)) << error.toStdString();
    QByteArray bytes;
    EXPECT_TRUE(CheckWall(header, block, src, bytes, error)) << error.toStdString();
    TWallRec r;
    const int size = src ? 490 : 436;
    if (bytes.size() != size) {
        ADD_FAILURE() << "record size " << bytes.size();
        return r;
    }
    kv::TBinaryFile f;
    f.OpenBytes(bytes);
    r.Head.Read(f);
    f.Seek(src ? kv6::kMatWallSRCResultAt : kv6::kMatWallRCResultAt);
    r.V.resize(src ? 30 : 37);
    f.ReadSingles(r.V);
    return r;
}

const QString kRun = "1 0 1 5.000 0.900 1.500 3.500 0.590 0.802 0.694 0.747 0.694";

TEST(MatWall, RCWallOfTheWorkedExample) {
    // t 15 cm, L 5 m, Fc 24, D10 @ 150 in one layer, SD295, r 0.694, Q 300
    // kN, n 1.5: ps = 0.71 / (15 x 15) = 0.316 %; Q1 = 15 x 500 x 1.095 x
    // 0.1 = 821.25, Q2 = 0.0031556 x 15 x 500 x 295 x 0.1 = 698.17 kN;
    // r.Qa = 0.694 x 821.25 = 569.95 kN; Qd = 450 kN: 0.790.
    const QString line3 = "15.0 5.000 3.500 0.900 1.500 0 150 24 0 300 0 0 0 0 0";
    TWallRec r = Check({"Y1/Z1/X1", "0 0 0 0 0", line3, kRun, "60 60 2 0 100 5 60 60 2 0 100 5"}, false);
    ASSERT_EQ(r.V.size(), 37u);
    EXPECT_NEAR(r.V[3], 0.3156, 0.0005);
    EXPECT_NEAR(r.V[16], 569.95, 0.05);
    EXPECT_NEAR(r.V[17], 450.0, 1e-3);
    EXPECT_NEAR(r.V[6], 0.7895, 0.0005);
    EXPECT_EQ(r.Head.Flag[0], 0);
    EXPECT_EQ(r.Head.Flag[1], 0);
    EXPECT_FLOAT_EQ(r.V[10], kv6::kMatNotComputed);
    // D10 @ 200 (ps 0.237 %) below 0.25 %, pitch 500 above 450 mm, Q 600.
    r = Check({"/", "0 1 0 0 0", "15.0 5.000 3.500 0 0 0 500 24 0 600 0 0 0 0 0", kRun, "x"}, false);
    EXPECT_EQ(r.Head.Flag[1], 1);
    EXPECT_EQ(r.Head.Flag[2], 1);
    // Y: n 1 -> Qd 600 > 569.95.
    EXPECT_EQ(r.Head.Flag[0], 1);
    // No bar code or pitch: a check that cannot be made.
    r = Check({"/", "0 0 0 0 0", "15.0 5.000 3.500 0 0 9 150 24 0 300 0 0 0 0 0", kRun, "x"}, false);
    EXPECT_FLOAT_EQ(r.V[16], kv6::kMatNotComputed);
    EXPECT_EQ(r.Head.Flag[0], 0);
}

TEST(MatWall, SRCWallTakesTwoLayersUnlessSingle) {
    // The same wall with bars in two layers: ps 0.631 %, Q2 = 1396.3 kN
    // governs: r.Qa = 0.694 x 1396.33 = 969.05 kN; Qd 450: 0.464.
    const QString line7 = "15.0 5.00 3.50 0.9 1.5 0 150 24 0 300 0 0 1 0 0 0 3.50";
    const QStringList block = {"Y1/Z1/X1", "0 0 0 0 0", "a", "b", "c", "d", line7, kRun};
    TWallRec r = Check(block, true);
    ASSERT_EQ(r.V.size(), 30u);
    EXPECT_NEAR(r.V[3], 0.6311, 0.0005);
    EXPECT_NEAR(r.V[16], 969.05, 0.1);
    EXPECT_NEAR(r.V[4], 0.4644, 0.0005);
    EXPECT_FLOAT_EQ(r.V[4], r.V[20]);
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
