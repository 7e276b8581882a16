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
    EXPECT_EQ(r.Head.Flag[0], 1);
    // A short line is an error, not a record.
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(CheckBrace({"/", "1 0 0 0 0", "20 15 20 4 3.5 0 1 1 1"}, true, bytes, error));
}

} // namespace
