// The shear-wall checks of the section-calculation program: the worked
// example of outside/README.md as an RC and as an SRC wall block.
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
