/*
 * Checks the splice joint tables, the splice calculation and the base plate calculation. The table
 * tests write and read two files in a program folder of their own, so they also cover a missing
 * file and counts that disagree with the contents. The calculation tests need no files: they feed
 * records to CalcJoint and CalcBaseMN and compare the result arrays with values worked out by hand
 * in the test. Records and results are addressed by index, so the order of the items is part of
 * what is checked.
 */
#include "model/JointTables.h"

#include "model/Globals.h"
#include "model/ResetModel.h"
#include "platform/BinaryFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace kv6;

namespace {

class JointTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModel(0);
        // Counts across tests, so each gets a new folder name and does not find the tables an
        // earlier test wrote.
        static int run = 0;
        strProgDir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("joints%1").arg(++run));
        QDir().mkpath(strProgDir);
    }
};

// Makes records that differ in every item: seed 2 gives 200 to 221, so a shifted item or a swapped
// record is noticed.
TJointRecord Record(int seed) {
    TJointRecord r;
    for (int i = 0; i < 22; ++i) r[i] = seed * 100 + i;
    return r;
}

TEST_F(JointTablesTest, WriteAndReadBack) {
    nJoint400 = 3;
    nJoint490 = 1;
    for (int i = 0; i < 3; ++i) Joint400[i] = Record(i + 1);
    Joint490[0] = Record(9);
    WriteJointTables();
    // A 4-byte count and 22 items of 4 bytes for each record in use, 268 bytes for three; the
    // unused rest of the table is not written.
    EXPECT_EQ(QFile(JointTablePath(QStringLiteral("Joint-400N.tbl"))).size(), 4 + 3 * 88);
    EXPECT_EQ(QFile(JointTablePath(QStringLiteral("Joint-490N.tbl"))).size(), 4 + 88);
    Joint400.fill(TJointRecord{});
    Joint490.fill(TJointRecord{});
    // Neither value can come from the files, so the read has to set both counts.
    nJoint400 = nJoint490 = -1;
    ReadJointTables();
    ASSERT_EQ(nJoint400, 3);
    ASSERT_EQ(nJoint490, 1);
    EXPECT_EQ(Joint400[2], Record(3));
    EXPECT_EQ(Joint490[0], Record(9));
}

TEST_F(JointTablesTest, OneFileMissingGivesTwoEmptyTables) {
    nJoint400 = 1;
    nJoint490 = 1;
    WriteJointTables();
    // The other file is still complete, yet both counts must come back as 0: the tables are loaded
    // as a pair.
    QFile::remove(JointTablePath(kJoint490File));
    ReadJointTables();
    EXPECT_EQ(nJoint400, 0);
    EXPECT_EQ(nJoint490, 0);
}

TEST_F(JointTablesTest, CountsThatDoNotFitAreRefused) {
    // Takes the count and the number of records separately, so that a file can contradict itself.
    auto write = [](const QString& name, int32_t count, int records) {
        kv::TBinaryFile f;
        f.Create(JointTablePath(name));
        f.WriteInt32(count);
        for (int i = 0; i < records; ++i) f.WriteInt32s(Record(i));
        ASSERT_TRUE(f.Close());
    };
    write(kJoint400File, 101, 2); // more than a table holds
    write(kJoint490File, 5, 2);   // shorter than its count
    ReadJointTables();
    EXPECT_EQ(nJoint400, 0);
    // Unlike the count above the capacity, which empties its table, a short file keeps the
    // complete records it has.
    EXPECT_EQ(nJoint490, 2);
    EXPECT_EQ(Joint490[1], Record(1));
}

// H-400 x 200 x 8 x 13 splice: 8 M20 flange bolts in two rows, outer plate
// 9 x 410 x 200, inner plates 12 x 410 x 80, 4 M20 web bolts in one row, web
// plates 9 x 280 x 170 (one each side), e = 40.
TJointRecord Splice() {
    // The four section sizes come in tenths of a millimetre, 4000 for 400 mm; plates and bolts are
    // in whole millimetres.
    return {4000, 2000, 80, 130, 8, 20, 2, 9, 410, 200, 12, 410, 80, 4, 20, 1, 9, 280, 170, 40, 0, 0};
}

TEST(CalcJointTest, WebPitchAndFlangeBolts) {
    std::array<float, 20> res;
    TJointRecord rec = Splice();
    ASSERT_TRUE(CalcJoint(0, rec, res));
    EXPECT_FLOAT_EQ(res[0], 40);
    // Four bolts in one row leave three gaps. 200 / 3 is cut to 66, not rounded to 67.
    EXPECT_FLOAT_EQ(res[1], 66); // (280 - 80) div 3
    EXPECT_FLOAT_EQ(res[2], 40);
    // The first 4.0 is the squared diameter of 2 cm, so the area is pi cm2.
    const double ab = std::numbers::pi * 4.0 / 4.0; // M20, cm2
    // Double shear with inner plates, lever arm H - tf.
    EXPECT_NEAR(res[5], 0.75 * 8 * 2 * ab * 100 * (40 - 1.3) / 100, 1e-3);
    rec[10] = 0; // no inner plates: single shear, lever arm H
    ASSERT_TRUE(CalcJoint(0, rec, res));
    EXPECT_NEAR(res[5], 0.75 * 8 * ab * 100 * 40 / 100, 1e-3);
}

TEST(CalcJointTest, FlangeHoleDeductionByArrangement) {
    std::array<float, 20> res;
    TJointRecord rec = Splice();
    // Hole diameter in cm, 2 mm more than the M20 bolt.
    const double dh = 2.2;
    // Pairs of arrangement code and the number of holes deducted from the flange width; code 3
    // deducts a fractional 2.75.
    const std::pair<int, double> arrangements[] = {{1, 2.0}, {2, 4.0}, {3, 2.75}};
    for (auto [code, holes] : arrangements) {
        rec[6] = code;
        ASSERT_TRUE(CalcJoint(1, rec, res));
        const double expected = (20 - dh * holes) * 1.3 * 49 * (40 - 1.3) / 100;
        EXPECT_NEAR(res[3], expected, 1e-3) << code;
    }
}

TEST(CalcJointTest, CapacitiesAreTheGoverningValues) {
    std::array<float, 20> res;
    ASSERT_TRUE(CalcJoint(0, Splice(), res));
    EXPECT_FLOAT_EQ(res[8], std::min({res[4], res[5], res[6], res[7]}));
    EXPECT_FLOAT_EQ(res[14], std::min({res[10], res[11], res[12], res[13]}));
    EXPECT_FLOAT_EQ(res[18], std::min({res[15], res[16], res[17]}));
    // The total is the weaker of two sums, joint capacities against item 3 plus item 9, and not
    // the sum of the separate minima.
    EXPECT_NEAR(res[19], std::min(res[8] + res[14], res[3] + res[9]), 1e-3);
    EXPECT_GT(res[19], 0);
}

TEST(CalcJointTest, NoPitchWithoutTwoWebBoltsPerRow) {
    std::array<float, 20> res;
    TJointRecord rec = Splice();
    rec[13] = 2;
    // One bolt per row leaves no gap, and the pitch divides by the number of gaps.
    rec[15] = 2; // one bolt per row
    EXPECT_FALSE(CalcJoint(0, rec, res));
    // A refused record still overwrites the results, so the caller finds zeros instead of old
    // values.
    for (float v : res) EXPECT_EQ(v, 0.0f);
    rec[15] = 0; // no rows
    EXPECT_FALSE(CalcJoint(0, rec, res));
}

TEST(BaseSectionTest, FourBoltsTakeTwoInTension) {
    BaseSection sec;
    ClearBaseSection(sec);
    // Plate 500 x 500, spacings 400 / 0, 4 bolts M24, F 235.
    sec.Data[1] = 500;
    sec.Data[2] = 400;
    sec.Data[4] = 500;
    sec.Data[7] = 4;
    sec.Data[8] = 24;
    sec.Data[9] = 235;
    CalcBaseMN(sec, 0, 24.0f);
    // Two of the four bolts, in N: about 212600. Row 0, with all four in tension, therefore
    // expects twice this, -425.2 kN.
    const double t = 2 * std::numbers::pi * 24 * 24 / 4 * 235;
    const double c = 0.9 * 500 * 500 * 24;
    EXPECT_NEAR(sec.Res2[0][0], -2 * t * 0.001, 1e-2);
    EXPECT_NEAR(sec.Res2[2][0], (c / 2 - t) * 0.001, 1e-1);
    EXPECT_NEAR(sec.Res2[1][1], t * 200 * 1e-6, 1e-3); // lever arm 400 / 2
    // The bolt part gives 42.5 and the plate part 5400000 * 500 / 8 * 1e-6 = 337.5, together 380.0
    // kNm.
    EXPECT_NEAR(sec.Res2[2][1], (t * 200 + c * 500 / 8) * 1e-6, 1e-2);
    EXPECT_EQ(sec.Res2[0][1], 0.0f);
    EXPECT_EQ(sec.Res2[4][1], 0.0f);
    for (int i = 0; i < 5; ++i)
        for (int v = 0; v < 2; ++v)
            EXPECT_NEAR(sec.Res1[i][v], 0.75f * sec.Res2[i][v], 1e-3 * std::fabs(sec.Res2[i][v]) + 1e-6);
    // The weak-axis values are untouched.
    EXPECT_EQ(sec.Res2[2][2], 0.0f);
}

TEST(BaseSectionTest, EightBoltsUseTheMeanSpacing) {
    BaseSection sec;
    ClearBaseSection(sec);
    // Direction 1 reads items 4 to 6 and fills result columns 2 and 3; direction 0 reads items 1
    // to 3 and fills columns 0 and 1.
    sec.Data[4] = 600;
    sec.Data[5] = 500;
    sec.Data[6] = 300;
    sec.Data[1] = 600;
    sec.Data[7] = 8;
    sec.Data[8] = 20;
    sec.Data[9] = 235;
    CalcBaseMN(sec, 1, 21.0f);
    const double t = 4 * std::numbers::pi * 20 * 20 / 4 * 235;
    // The mean of the spacings is 400 and the lever arm half of it, 200, hence the division of
    // their sum by 4.
    EXPECT_NEAR(sec.Res2[1][3], t * (500 + 300) / 4 * 1e-6, 1e-3);
    EXPECT_NEAR(sec.Res2[1][2], -t * 0.001, 1e-2);
}

TEST(BaseSectionTest, ClearAndCopy) {
    BaseSection a;
    ClearBaseSection(a);
    a.Comment = QStringLiteral("BP-1");
    a.Data[3] = 7;
    // The last of the 5 x 4 items, so a copy or clear that stops early is caught.
    a.Res1[4][3] = 1.5f;
    BaseSection b;
    ClearBaseSection(b);
    CopyBaseSection(a, b);
    EXPECT_EQ(b.Comment, QStringLiteral("BP-1"));
    EXPECT_EQ(b.Data[3], 7);
    EXPECT_EQ(b.Res1[4][3], 1.5f);
    ClearBaseSection(b);
    EXPECT_TRUE(b.Comment.isEmpty());
    EXPECT_EQ(b.Res1[4][3], 0.0f);
}

} // namespace
