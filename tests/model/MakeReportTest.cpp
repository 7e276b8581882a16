// The first-level screening of the seismic-diagnosis summary: column
// classes, strength, shape and age indexes against hand values, the
// non-structural walls of W8 and the byte layout of W76.
#include "model/MakeReport.h"

#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QFile>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

// Gives an empty array when the file cannot be opened, so the size check fails before any offset
// is read.
QByteArray RepFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies the bytes instead of casting the pointer, because an offset in the file need not suit the
// alignment of T. The offset plus the size of T must lie within the array, so the caller checks
// the file size first.
template <class T> T RepAt(const QByteArray& b, int offset) {
    T v{};
    std::memcpy(&v, b.constData() + offset, sizeof(T));
    return v;
}

// A one-storey building (floors 0 and 1) ready for CalcRepIndex.
TMakeReport RepOneStorey(float weight, float fc) {
    TMakeReport m;
    // Two floors need two rows, but only row 0 stands for a storey and is filled.
    m.RepStory.assign(2, TRepStoryRow{});
    m.nRepFirst = 0;
    m.nRepLast = 0;
    m.nRepStory = 1;
    for (int d = 0; d < 2; ++d) {
        auto& it = m.RepStory[0][d];
        it[0] = weight;
        it[1] = fc;
        // Storey 1 of 1, for which the factor is 1. Items 4 to 6 stay at zero: they collect the
        // wall and column sums before CalcRepIndex runs.
        it[2] = RepStoreyFactor(1, 1);
        it[3] = RepStrengthFactor(fc);
        it[7] = 0.7f;
        it[8] = 0.7f;
        it[9] = 0.5f;
        it[10] = 1.0f;
        it[11] = 0.8f;
    }
    return m;
}

// Four plain 600 x 600 columns with h0 / D = 4 in both directions.
void RepAddFourColumns(TMakeReport& m) {
    for (int c = 0; c < 4; ++c)
        for (int d = 0; d < 2; ++d) {
            // A new record for each direction, so nothing from direction 0 can carry over into
            // direction 1.
            TRepColumn rec;
            const int item = ClassifyRepColumn(rec, d, 60.0f, 60.0f, 240.0f, {}, {});
            // Item 5 takes plain columns. ASSERT leaves only this helper, not the test that called
            // it.
            ASSERT_EQ(item, 5);
            // Adds area times shear stress: 3600 * 1.0 for each column, 14400 in each direction
            // after four.
            m.RepStory[0][d][item] += rec.Rslt[56 + d] * rec.Rslt[62 + d];
        }
}

// Starts each test from a new model with a neutral questionnaire, so that shape and age indexes
// are 1 until a test changes an item.
class MakeReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        RepCond.fill(0);
        // Every age choice at "no defect".
        RepCond[31] = 3;
        RepCond[32] = 4;
        RepCond[33] = 2;
        RepCond[34] = 1;
        RepCond[35] = 2;
        RepCond[36] = 2;
        // With one entry in the second wall list, wall number 1 is found and a higher number is
        // not.
        nWallList2 = 1;
    }
};

TEST_F(MakeReportTest, HandCaseOfOneStoreyWithFourPlainColumns) {
    TMakeReport m = RepOneStorey(1000.0f, 21.0f);
    RepAddFourColumns(m);
    m.CalcRepIndex();
    // 14400 * 0.1 * 1.0247 / 1000 = 1.4756, where the root is the strength factor for 21 against
    // 20.
    const float cc = 4 * 3600 * 1.0f * 0.1f * std::sqrt(21.0f / 20.0f) / 1000.0f;
    for (int d = 0; d < 2; ++d) {
        const auto& it = m.RepStory[0][d];
        EXPECT_NEAR(it[5], 1.476f, 0.0005f);
        // CalcRepIndex has replaced the sum in item 5 by the index, so the same object cannot be
        // calculated a second time.
        EXPECT_NEAR(it[5], cc, 1e-5f);
        EXPECT_EQ(it[4], 0.0f);
        // The setup put 0.7 here; without walls the calculation raises it to 1.
        EXPECT_EQ(it[7], 1.0f); // C_W below 0.1
        EXPECT_NEAR(it[12], cc, 1e-5f);
        // The second strength value, 0.5 * 1.4756 * 0.8 = 0.590, uses items 9 and 11. It is below
        // item 12, so item 14 takes the larger one.
        EXPECT_NEAR(it[13], 0.5f * cc * 0.8f, 1e-5f);
        EXPECT_NEAR(it[14], cc, 1e-5f);
        EXPECT_FLOAT_EQ(it[15], 1.0f);
        EXPECT_FLOAT_EQ(it[16], 1.0f);
        // The final index is item 14 times shape times age, 1.4756 * 1 * 1.
        EXPECT_NEAR(it[17], 1.476f, 0.0005f);
    }

    RepCond[20] = 1; // "ほぼ整形"
    TMakeReport shaped = RepOneStorey(1000.0f, 21.0f);
    RepAddFourColumns(shaped);
    shaped.CalcRepIndex();
    EXPECT_NEAR(shaped.RepStory[0][0][15], 0.9f, 1e-6f);
    // The shape index lowers the result to 0.9 * 1.4756 = 1.328.
    EXPECT_NEAR(shaped.RepStory[0][1][17], 1.328f, 0.0005f);

    // The shape item goes back to zero so that the next case shows the age index alone.
    RepCond[20] = 0;
    RepCond[33] = 0; // fire: "痕跡あり"
    TMakeReport aged = RepOneStorey(1000.0f, 21.0f);
    RepAddFourColumns(aged);
    aged.CalcRepIndex();
    EXPECT_NEAR(aged.RepStory[0][0][16], 0.7f, 1e-6f);
    EXPECT_NEAR(aged.RepStory[0][0][17], 0.7f * cc, 1e-5f);
}

TEST_F(MakeReportTest, StoreyWithoutWeightGetsZeroIndexes) {
    TMakeReport m = RepOneStorey(0.0f, 21.0f);
    RepAddFourColumns(m);
    m.CalcRepIndex();
    for (int d = 0; d < 2; ++d)
        for (int k : {4, 5, 6, 12, 13, 14, 17}) {
            EXPECT_TRUE(std::isfinite(m.RepStory[0][d][k]));
            EXPECT_EQ(m.RepStory[0][d][k], 0.0f) << k;
        }
}

TEST_F(MakeReportTest, ColumnClassesAtTheirLimits) {
    struct Case {
        float h0;
        float left;
        float right;
        int cls;
        float tau;
        int item;
    };
    // Pairs of cases on both sides of a limit. The wing walls count from a combined length of 45:
    // 20 + 24.99 stays plain, 20 + 25 does not. Each class has its own sum in the storey row:
    // walls 4, plain columns 5, short columns 6.
    const Case cases[] = {
        {120.0f, 0, 0, kRepShort, 1.5f, 6},       // h0 / D = 2.0
        {121.0f, 0, 0, kRepPlain, 1.0f, 5},       // just above 2.001 x D
        {359.0f, 0, 0, kRepPlain, 1.0f, 5},       // below 6
        {360.0f, 0, 0, kRepPlain, 0.7f, 5},       // h0 / D = 6.0
        {240.0f, 20.0f, 24.99f, kRepPlain, 1.0f, 5},
        {240.0f, 20.0f, 25.0f, kRepWing, 2.0f, 4},
    };
    for (const Case& c : cases) {
        TRepColumn rec;
        // Length, thickness and wall number; number 1 exists because the fixture sets one entry in
        // the second wall list.
        const TRepWingWall left{c.left, 15.0f, 1};
        const TRepWingWall right{c.right, 15.0f, 1};
        const int item = ClassifyRepColumn(rec, 1, 60.0f, 60.0f, c.h0, left, right);
        EXPECT_EQ(item, c.item) << c.h0 << " " << c.right;
        // Direction 1 is used here, so its results lie one place after those of direction 0: class
        // in 37, stress in 63, clear height in 59.
        EXPECT_EQ(rec.Data[37], c.cls) << c.h0 << " " << c.right;
        EXPECT_FLOAT_EQ(rec.Rslt[63], c.tau) << c.h0 << " " << c.right;
        EXPECT_FLOAT_EQ(rec.Rslt[59], c.h0);
    }
    // Both wing walls: l = D + both lengths, A = (D/2 + L) t summed.
    TRepColumn wing;
    ClassifyRepColumn(wing, 0, 60.0f, 60.0f, 240.0f, {20.0f, 15.0f, 1}, {25.0f, 12.0f, 1});
    EXPECT_FLOAT_EQ(wing.Rslt[54], 105.0f);
    // Each wall takes half the column with it: (30 + 20) * 15 + (30 + 25) * 12 = 1410. Divided by
    // the length of 105, this gives the mean thickness, about 13.43.
    EXPECT_FLOAT_EQ(wing.Rslt[56], 50.0f * 15.0f + 55.0f * 12.0f);
    EXPECT_FLOAT_EQ(wing.Rslt[52], (50.0f * 15.0f + 55.0f * 12.0f) / 105.0f);
    // Only one wall found (the other is thinner than 0.1): t * (D + L).
    TRepColumn one;
    ClassifyRepColumn(one, 0, 60.0f, 60.0f, 240.0f, {50.0f, 15.0f, 1}, {50.0f, 0.0f, 1});
    EXPECT_EQ(one.Data[36], kRepWing);
    // With a single wall its thickness applies over the whole column depth: 15 * (60 + 50) = 1650.
    EXPECT_FLOAT_EQ(one.Rslt[56], 15.0f * 110.0f);
    // A wall not found in either list counts as absent.
    TRepColumn lost;
    ClassifyRepColumn(lost, 0, 60.0f, 60.0f, 240.0f, {50.0f, 15.0f, 7}, {});
    EXPECT_EQ(lost.Data[36], kRepPlain);
    // Excluded by its data, or without depth: class 3, nothing counted.
    TRepColumn excluded;
    excluded.Data[4] = 1;
    // A return of -1 means there is no sum to add to, so a caller must test it before using it as
    // an index.
    EXPECT_EQ(ClassifyRepColumn(excluded, 0, 60.0f, 60.0f, 240.0f, {}, {}), -1);
    EXPECT_EQ(excluded.Data[36], kRepNotCounted);
    TRepColumn flat;
    EXPECT_EQ(ClassifyRepColumn(flat, 1, 60.0f, 0.05f, 240.0f, {}, {}), -1);
    EXPECT_EQ(flat.Data[37], kRepNotCounted);
    EXPECT_EQ(flat.Rslt[61], 0.0f);
}

TEST_F(MakeReportTest, WallBarsLookupByListAndDefaultThickness) {
    nWallList2 = 2;
    nWallList1 = 1;
    // The list holds millimetres while the wall thickness is given in centimetres, so 150 matches
    // 15.0.
    WallList1[1][0] = 150;
    // 0 stands for no wall, when length or thickness is below 0.1; -1 stands for a wall that
    // neither list can supply.
    EXPECT_EQ(GetWallBars({50.0f, 0.09f, 1}), 0);
    EXPECT_EQ(GetWallBars({0.09f, 15.0f, 1}), 0);
    EXPECT_EQ(GetWallBars({50.0f, 15.0f, 2}), 1);
    // Number 3 is beyond the two entries of the second list, so the search goes on by thickness in
    // the first.
    EXPECT_EQ(GetWallBars({50.0f, 15.0f, 3}), 1);  // default list, 15 cm
    EXPECT_EQ(GetWallBars({50.0f, 18.0f, 3}), -1); // no 18 cm default
}

TEST_F(MakeReportTest, SectionSizeByDirectionAndCircle) {
    TRepColumn rec;
    rec.Data[18] = 0;
    rec.Data[19] = 500;
    rec.Data[20] = 700;
    float B = 0;
    float D = 0;
    RepColumnSize(rec, 1, B, D);
    // Item 19 is the depth in direction 1 and the width in direction 0; item 20 is the reverse.
    // Both are turned from millimetres into centimetres.
    EXPECT_FLOAT_EQ(D, 50.0f);
    EXPECT_FLOAT_EQ(B, 70.0f);
    RepColumnSize(rec, 0, B, D);
    EXPECT_FLOAT_EQ(D, 70.0f);
    EXPECT_FLOAT_EQ(B, 50.0f);
    rec.Data[18] = 1;
    rec.Data[19] = 600;
    RepColumnSize(rec, 0, B, D);
    // A circle counts as the square of equal area: 60 * sqrt(pi / 4) = 53.17, the same in both
    // directions.
    EXPECT_NEAR(D, 53.17f, 0.005f);
    EXPECT_FLOAT_EQ(B, D);
}

TEST_F(MakeReportTest, StrengthStoreyShapeAndAgeFactors) {
    // Up to 20 the factor is the plain ratio, 18 / 20 = 0.9; above 20 it is the square root of the
    // ratio.
    EXPECT_FLOAT_EQ(RepStrengthFactor(18.0f), 0.9f);
    EXPECT_FLOAT_EQ(RepStrengthFactor(20.0f), 1.0f);
    EXPECT_FLOAT_EQ(RepStrengthFactor(24.0f), std::sqrt(1.2f));
    EXPECT_FLOAT_EQ(RepStoreyFactor(2, 1), 1.0f);
    // The values agree with (n + 1) / (n + i): 3 / 4 for the second of two storeys.
    EXPECT_FLOAT_EQ(RepStoreyFactor(2, 2), 0.75f);

    std::array<int16_t, 60> rep{};
    EXPECT_FLOAT_EQ(RepShapeIndex(rep, 0), 1.0f);
    EXPECT_FLOAT_EQ(RepShapeIndex(rep, 1), 1.2f); // with a basement, h >= 1.0
    rep[26] = 2;
    EXPECT_FLOAT_EQ(RepShapeIndex(rep, 0), 1.0f); // no basement: item ignored
    EXPECT_NEAR(RepShapeIndex(rep, 1), 1.0f, 1e-6f);
    rep[26] = 0;
    rep[21] = 2; // b: 1 - 0.2 x 0.5
    rep[25] = 1; // f: 1 - 0.1 x 0.25
    // The reductions multiply: 0.9 * 0.975 = 0.8775.
    EXPECT_NEAR(RepShapeIndex(rep, 0), 0.9f * 0.975f, 1e-6f);
    rep[29] = 2; // the unused items change nothing
    rep[30] = 2;
    EXPECT_NEAR(RepShapeIndex(rep, 0), 0.9f * 0.975f, 1e-6f);

    EXPECT_FLOAT_EQ(RepAgeIndex(RepCond), 1.0f);
    // Works on a copy, so the fixture's choices stay neutral.
    std::array<int16_t, 60> age = RepCond;
    age[33] = 0;
    EXPECT_FLOAT_EQ(RepAgeIndex(age), 0.7f);
    age[33] = 2;
    age[35] = 1;
    age[36] = 0;
    EXPECT_FLOAT_EQ(RepAgeIndex(age), 0.9f);
}

TEST_F(MakeReportTest, NonStructuralWallsOfW8) {
    JikuKaiNum[2] = 2;
    nZWall = 3;
    const auto writeW8 = [](int bytesShort) {
        kv::TBinaryFile f;
        ASSERT_TRUE(f.Create(WorkFileName(8)));
        // Ten 32-bit items for each wall. Item 0 set to 1 gives the direction, item 1 is the
        // storey counted from 0, item 2 the area, and item 8 must be above 44 for the wall to
        // count.
        const int32_t walls[3][10] = {
            {1, 0, 500, 1, 0, 0, 0, 0, 50, 0},  // given direction Y, counts
            {0, 1, 300, 0, 2, 0, 8, 0, 45, 0},  // |I4 - I6| >= |I3 - I5|: Y
            {0, 0, 900, 0, 0, 5, 0, 0, 44, 0},  // not above 44: not counted
        };
        QByteArray b;
        for (const auto& w : walls) b.append(reinterpret_cast<const char*>(w), 40);
        // Cuts bytes off the end to make a file that is too short.
        b.chop(bytesShort);
        f.WriteBytes(b);
        f.Close();
    };
    writeW8(0);
    TMakeReport m;
    m.RepStory.assign(3, TRepStoryRow{});
    // Wall n of the file goes to index n, so index 0 stays unused and the list is longer than
    // nZWall.
    m.ZWallRepList.assign(5, TRepZWall{});
    m.CalcRepWalls();
    EXPECT_EQ(m.ZWallRepList[1].Data[10], 1);
    EXPECT_EQ(m.ZWallRepList[1].Data[9], 1);
    EXPECT_FLOAT_EQ(m.ZWallRepList[1].Rslt[0], 500.0f);
    EXPECT_FLOAT_EQ(m.ZWallRepList[1].Rslt[1], 1.0f);
    // The differences are |2 - 8| = 6 and |0 - 0| = 0, so the wall belongs to direction 1 although
    // none was given.
    EXPECT_EQ(m.ZWallRepList[2].Data[9], 1);
    EXPECT_EQ(m.ZWallRepList[3].Data[10], 0);
    EXPECT_FLOAT_EQ(m.RepStory[0][1][4], 500.0f);
    EXPECT_FLOAT_EQ(m.RepStory[1][1][4], 300.0f);
    EXPECT_FLOAT_EQ(m.RepStory[0][0][4], 0.0f);

    // One byte short of the last record: no wall counts.
    writeW8(1);
    TMakeReport s;
    s.RepStory.assign(3, TRepStoryRow{});
    s.ZWallRepList.assign(5, TRepZWall{});
    s.CalcRepWalls();
    for (const auto& w : s.ZWallRepList) EXPECT_EQ(w.Data[10], 0);
    EXPECT_FLOAT_EQ(s.RepStory[0][1][4], 0.0f);
}

TEST_F(MakeReportTest, WallOfStoreyOutsideTheBuildingIsSkipped) {
    JikuKaiNum[2] = 1;
    nZWall = 1;
    kv::TBinaryFile f;
    ASSERT_TRUE(f.Create(WorkFileName(8)));
    // Storey 7 lies far outside the two rows of RepStory, so it has to be rejected before it is
    // used as an index.
    const int32_t wall[10] = {1, 7, 500, 0, 0, 0, 0, 0, 50, 0};
    f.WriteBytes(QByteArray(reinterpret_cast<const char*>(wall), 40));
    f.Close();
    TMakeReport m;
    m.RepStory.assign(2, TRepStoryRow{});
    m.ZWallRepList.assign(3, TRepZWall{});
    m.CalcRepWalls();
    EXPECT_EQ(m.ZWallRepList[1].Data[10], 0);
    EXPECT_FLOAT_EQ(m.RepStory[0][0][4], 0.0f);
}

TEST_F(MakeReportTest, SummaryFileLayout) {
    JikuKaiNum[2] = 3;
    nW3Num = 12;
    nZWall = 3;
    TMakeReport m;
    m.nRepFirst = 0;
    m.nRepLast = 2;
    m.nRepStory = 3;
    m.RepStory.assign(4, TRepStoryRow{});
    // One more than nW3Num, because columns are numbered from 1 and entry 0 is not written.
    m.ColRepList.assign(13, TRepColumn{});
    m.ZWallRepList.assign(5, TRepZWall{});
    // The first and last items of each array are set, which fixes both the start and the length of
    // its block.
    m.ColRepList[2].Data[0] = 7;
    m.ColRepList[2].Data[49] = 9;
    m.ColRepList[2].Rslt[0] = 1.5f;
    m.ColRepList[2].Rslt[79] = 2.5f;
    m.ZWallRepList[3].Data[19] = 11;
    m.ZWallRepList[3].Rslt[9] = 3.25f;
    m.RepStory[3][1][19] = 4.75f;
    m.RepStory[0][0][0] = 1000.0f;

    const QString path = ReportSummaryFile();
    // An older, longer file is replaced as a whole.
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(9000, 'x'));
    }
    m.WriteRepFile(path);
    const QByteArray b = RepFileBytes(path);
    // A column record is 50 * 2 + 80 * 4 = 420 bytes, a wall record 20 * 4 + 10 * 4 = 120, and a
    // storey row two directions of 20 floats, 160.
    ASSERT_EQ(b.size(), 16 + 12 * 420 + 3 * 120 + 4 * 160);
    ASSERT_EQ(b.size(), 6056);
    EXPECT_EQ(RepAt<int32_t>(b, 0), 100);
    EXPECT_EQ(RepAt<int32_t>(b, 4), 0);
    EXPECT_EQ(RepAt<int32_t>(b, 8), 2);
    EXPECT_EQ(RepAt<int32_t>(b, 12), 3);
    // Column 2 is the second record after the 16-byte header, since the file starts with column 1.
    const int c2 = 16 + 420;
    EXPECT_EQ(RepAt<int16_t>(b, c2), 7);
    EXPECT_EQ(RepAt<int16_t>(b, c2 + 98), 9);
    EXPECT_FLOAT_EQ(RepAt<float>(b, c2 + 100), 1.5f);
    EXPECT_FLOAT_EQ(RepAt<float>(b, c2 + 100 + 79 * 4), 2.5f);
    // Column numbers no column filled are zeros.
    EXPECT_EQ(b.mid(16, 420), QByteArray(420, '\0'));
    EXPECT_EQ(b.mid(16 + 2 * 420, 10 * 420), QByteArray(10 * 420, '\0'));
    const int walls = 16 + 12 * 420;
    EXPECT_EQ(RepAt<int32_t>(b, walls + 2 * 120 + 19 * 4), 11);
    EXPECT_FLOAT_EQ(RepAt<float>(b, walls + 2 * 120 + 80 + 9 * 4), 3.25f);
    const int story = walls + 3 * 120;
    EXPECT_FLOAT_EQ(RepAt<float>(b, story), 1000.0f);
    // Storey rows are written from index 0. Direction 1 starts 80 bytes into a row, and its last
    // item is 76 bytes further on.
    EXPECT_FLOAT_EQ(RepAt<float>(b, story + 3 * 160 + 80 + 19 * 4), 4.75f);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
    // Writing empties the lists, so everything needed from them must be read before WriteRepFile.
    EXPECT_TRUE(m.ColRepList.empty());
    EXPECT_TRUE(m.RepStory.empty());
}

} // namespace
