// The brace checks of the section-calculation program: the worked example
// of outside/README.md as a single diagonal, as an X brace (tension only)
// and under the four wind cases.
#include "outside/MatBrace.h"

#include "model/MatResultRecords.h"
#include "platform/BinaryFile.h"

#include <gtest/gtest.h>

using namespace kvmat;

namespace {

kv6::TMatBraceRec BraceRecord(const QString& line3, bool wind) {
    QByteArray bytes;
    QString error;
    EXPECT_TRUE(CheckBrace({"X1/1F/Y1(R)", "1 0 0 0 0", line3}, wind, bytes, error)) << error.toStdString();
    kv6::TMatBraceRec rec;
    if (bytes.size() != kv6::TMatBraceRec::kBytes) {
        ADD_FAILURE() << "record size " << bytes.size();
        return rec;
    }
    kv::TBinaryFile f;
    f.OpenBytes(bytes);
    rec.Read(f);
    return rec;
}

TEST(MatBrace, DiagonalXBraceAndWind) {
    // A 20, Ae 15 / 20 cm2, i 4 cm, lk 3.5 m, SN400, N 150 kN:
    // Ta = 235 x 15 / 10 = 352.5 kN; lambda 87.5, fc 99.61, short 149.41,
    // Ca = 298.83 kN.
    kv6::TMatBraceRec r = BraceRecord("20 15 20 4 3.5 150.0 1 1 1", false);
    EXPECT_NEAR(r.R[0], 352.5, 0.05);
    EXPECT_NEAR(r.R[1], 0.4255, 0.0005);
    EXPECT_NEAR(r.R[2], 298.83, 0.05);
    EXPECT_NEAR(r.R[3], 0.5020, 0.0005);
    EXPECT_NEAR(r.R[4], 87.5, 0.001);
    EXPECT_NEAR(r.R[5], 149.41, 0.01);
    EXPECT_EQ(r.S[0], 1);
    EXPECT_EQ(r.S[2], 1);
    EXPECT_EQ(r.Head.Flag[0], 0);
    EXPECT_EQ(r.Head.Flag[1], 0);
    // Three times as long: lambda 262.5 beyond 250, compression 150 kN
    // against 1.5 x 0.277 x 235 / (262.5 / 119.79)^2 x 2 = 40.7 kN fails.
    r = BraceRecord("20 15 20 4 10.5 150.0 1 1 1", false);
    EXPECT_EQ(r.Head.Flag[0], 0);
    EXPECT_EQ(r.Head.Flag[1], 1);
    EXPECT_EQ(r.Head.Flag[2], 1);
    // An X brace pulls only: no compression check; 400 kN fails tension.
    r = BraceRecord("20 15 20 4 3.5 400.0 0 1 3", false);
    EXPECT_NEAR(r.R[1], 400 / 352.5, 0.0005);
    EXPECT_EQ(r.R[2], kv6::kMatNotComputed);
    EXPECT_EQ(r.R[3], kv6::kMatNotComputed);
    EXPECT_EQ(r.Head.Flag[0], 1);
    // A grade without a strength: nothing computed.
    r = BraceRecord("20 15 20 4 3.5 150.0 1 5 1", false);
    EXPECT_EQ(r.R[1], kv6::kMatNotComputed);
    EXPECT_EQ(r.R[3], kv6::kMatNotComputed);
    // Wind: tension against Ta, compression against Ca, per case.
    r = BraceRecord("20 15 20 4 3.5 0.0 1 1 1 150.000 -150.000 0.000 -400.000", true);
    EXPECT_NEAR(r.R[4], 0.4255, 0.0005);
    EXPECT_NEAR(r.R[5], 0.5020, 0.0005);
    EXPECT_NEAR(r.R[6], 0.0, 1e-6);
    EXPECT_NEAR(r.R[7], 1.3386, 0.0005);
    EXPECT_FLOAT_EQ(r.A[6], -150.0f);
    EXPECT_EQ(r.Head.Flag[0], 0); // no case pulls beyond Ta
    EXPECT_EQ(r.Head.Flag[1], 1); // case 3 pushes beyond Ca
    EXPECT_EQ(r.Head.Flag[2], 0);
    // At lambda 262.5 a compressed case is beyond the slenderness limit;
    // pulled only, it is not.
    r = BraceRecord("20 15 20 4 10.5 0.0 1 1 1 0.000 -1.000 0.000 0.000", true);
    EXPECT_EQ(r.Head.Flag[2], 1);
    r = BraceRecord("20 15 20 4 10.5 0.0 1 1 1 10.000 0.000 0.000 0.000", true);
    EXPECT_EQ(r.Head.Flag[2], 0);
    // A short line is an error, not a record.
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(CheckBrace({"/", "1 0 0 0 0", "20 15 20 4 3.5 0 1 1 1"}, true, bytes, error));
}

TEST(MatBrace, SteelGirderUnderWind) {
    // H-400 x 200 x 8 x 13 SN400, lb 0: short-term fb = 1.5 ft = 235,
    // Zx = 1148.2 cm3, Aw = 2992 mm2, 1.5 fs = 135.68 N/mm2.
    const QStringList block = {"G1:X1/1F/Y1 Y1 Y2",
                               "0 0 0 0 0 0",
                               "400 200 8 13 16 400 200 8 13 16 1 1 2 2 0.00 0.00 0.00 0",
                               "600.0 1.1 0.1 1.1 0.1",
                               "100.0 -50.0 100.0 60.0 -60.0",
                               "80.0 0.0 -80.0 40.0 -40.0",
                               "0.0 0.0 0.0 0.0 0.0",
                               "-300.0 0.0 0.0 -40.0 40.0",
                               "0.0 0.0 0.0 0.0 0.0"};
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(CheckWindBeamS(0, 0, block, bytes, error)) << error.toStdString();
    ASSERT_EQ(bytes.size(), kv6::kMatWindBeamSize);
    kv::TBinaryFile f;
    f.OpenBytes(bytes);
    const auto W = [&](int i) {
        f.Seek(kv6::kMatWindBeamResultAt + 4 * i);
        return f.ReadSingle();
    };
    // Case 0: M = 100 + 80 = 180 kN.m at the start: 156.76 / 235 = 0.667;
    // Q = 60 + 40 = 100 kN: 33.42 / 135.68 = 0.246.
    EXPECT_NEAR(W(0), 0.667, 0.0005);
    EXPECT_NEAR(W(65), 18.0, 1e-4);
    EXPECT_NEAR(W(5), 0.246, 0.0005);
    EXPECT_NEAR(W(8), 0.246, 0.0005);
    EXPECT_EQ(W(1), kv6::kMatNotComputed); // splice
    // Case 1 puts nothing on the girder's span (0.1) and leaves no frame
    // stress in it either: it is still checked, the long term alone.
    EXPECT_NEAR(W(9), 100e6 / 1148243.4 / 235, 0.0005);
    EXPECT_NEAR(W(65 + 9), 10.0, 1e-4);
    // Case 2: 100 - 300 at the start: 200 kN.m, 0.741.
    EXPECT_NEAR(W(18), 200e6 / 1148243.4 / 235, 0.0005);
    f.Seek(32);
    EXPECT_EQ(f.ReadInt16(), 0);
    // A girder of a frame along the wind: no case loads its span (all 0.1),
    // yet the frame's wind stresses are checked as before.
    QStringList frame = block;
    frame[3] = "600.0 0.1 0.1 0.1 0.1";
    ASSERT_TRUE(CheckWindBeamS(0, 0, frame, bytes, error)) << error.toStdString();
    f.OpenBytes(bytes);
    EXPECT_NEAR(W(0), 0.667, 0.0005);
    EXPECT_NEAR(W(5), 0.246, 0.0005);
    EXPECT_NEAR(W(18), 200e6 / 1148243.4 / 235, 0.0005);
    // Case 3 with 400 kN.m of wind fails in bending (flag 0).
    QStringList heavy = block;
    heavy[3] = "600.0 0.1 0.1 0.1 1.1";
    heavy[8] = "300.0 0.0 0.0 0.0 0.0";
    ASSERT_TRUE(CheckWindBeamS(0, 0, heavy, bytes, error)) << error.toStdString();
    f.OpenBytes(bytes);
    EXPECT_NEAR(W(27), 400e6 / 1148243.4 / 235, 0.0005);
    f.Seek(32);
    EXPECT_EQ(f.ReadInt16(), 1);
}

} // namespace
