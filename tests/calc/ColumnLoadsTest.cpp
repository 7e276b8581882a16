// Buckling length factors of steel columns, cantilever girders moved onto
// their fixed node (W2, W4), and the load terms of loaded columns (W0).
#include "FrameSetup.h"
#include "calc/Buckling.h"
#include "calc/LoadTerms.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <QFile>
#include <cmath>

using namespace kv6;

namespace {

// Reads and writes W2 and W4 as raw bytes with record numbers from 1, so each result is checked at
// its place in the file.
class ColumnLoadsTest : public kvtest::FrameTest {
public:
    // Zeroed W2 and W4 of nW2Num girders and nW4Num nodes.
    void CreateMemberFiles() {
        // The sizes follow nW2Num and nW4Num as they stand at the call, so call this after Frame.
        for (auto [n, bytes] : {std::pair{kBeamWorkFile, qint64(nW2Num) * TBeamWorkRec::kBytes},
                                {kNodeWorkFile, qint64(nW4Num) * TNodeWorkRec::kBytes}}) {
            QFile f(WorkFileName(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(bytes, '\0'));
        }
    }
    void PutNode(int n, const std::array<float, 6>& v) {
        QFile f(WorkFileName(kNodeWorkFile));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The six node values start 20 bytes into the record; node 2 is written at kBytes + 20.
        // ReadWrite keeps the other records, where WriteOnly alone would empty the file.
        f.seek(qint64(n - 1) * TNodeWorkRec::kBytes + 20);
        f.write(reinterpret_cast<const char*>(v.data()), 24);
    }
    std::array<float, 6> Node(int n) {
        const QByteArray b = kvtest::FileBytes(kNodeWorkFile);
        std::array<float, 6> v{};
        for (int i = 0; i < 6; ++i)
            v[size_t(i)] = kvtest::At<float>(b, qint64(n - 1) * TNodeWorkRec::kBytes + 20 + 4 * i);
        return v;
    }
    float GirderResult(int r, int i) {
        // The results follow the record's kDataBytes of integers, and i is the same index as in
        // Rslt.
        return kvtest::At<float>(kvtest::FileBytes(kBeamWorkFile),
                                 qint64(r - 1) * TBeamWorkRec::kBytes + TBeamWorkRec::kDataBytes + 4 * i);
    }
};

TEST_F(ColumnLoadsTest, BucklingFactorsOfSteelColumns) {
    Frame({0, 6000}, {3000});
    DesignOptA[kDesSteelColumns] = 1;
    // Column I 30000 over 300 cm: 100; girder I 20000 x 1.0 over 600 cm:
    // 33.3, pinned at its far (right) end: 16.7 at the column's top.
    auto& c = Column(0, 0, 0, 1, 400, 1);
    c.Rslt[2] = 30000.0f;
    auto& g = Girder(0, 0, 1, 1, 400, 1, 80.0f, 20000.0f);
    g.Rslt[4] = 1.0f;
    // The pin halves the girder's stiffness only as seen from the opposite node: 16.7 at position
    // 0, still 33.3 at the pinned node itself.
    g.Data[22] = 1;
    calc.CalcZakutsu();
    EXPECT_NEAR(NodeWork[0][1][1], 20000.0f / 600 / 2, 1e-3);
    EXPECT_NEAR(NodeWork[1][1][0], 20000.0f / 600, 1e-3);
    // The column's 100 is entered at both of its nodes: slot 3 of the foot node and slot 2 of the
    // top node.
    EXPECT_NEAR(NodeWork[0][0][3], 100.0f, 1e-3);
    EXPECT_NEAR(NodeWork[0][1][2], 100.0f, 1e-3);
    // Top GA = 100 / 16.7 = 6; foot without girders: GB = 1.
    EXPECT_EQ(c.Data[18], std::lrint(100.0 * GetZakutsu(6.0f, 1.0f)));

    // The stored value is the factor in whole hundredths, so 131 means 1.31. A pinned top enters
    // as G = 10 and a foot without a girder as G = 1, as the third case spells out.
    struct Case {
        const char* name;
        int top, foot; // joints: 0 rigid, 1 pin
        bool girder;
        int stored;
    } cases[] = {
        {"both ends pinned", 1, 1, true, 299},
        {"no steel girder at either end", 0, 0, false, 131},
        {"pinned top, no girder at the foot", 1, 0, false,
         static_cast<int>(std::lrint(100 * GetZakutsu(10.0f, 1.0f)))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The framework runs SetUp once per test, so each case repeats it to start from a fresh
        // model and then takes its own column reference.
        SetUp();
        Frame({0, 6000}, {3000});
        DesignOptA[kDesSteelColumns] = 1;
        auto& col = Column(0, 0, 0, 1, 400, 1);
        col.Rslt[2] = 30000.0f;
        col.Data[8] = static_cast<int16_t>(k.top);
        col.Data[9] = static_cast<int16_t>(k.foot);
        // The girder meets the column at its top only. With both ends pinned it makes no
        // difference to look for its stiffness: the pins decide the factor.
        if (k.girder) Girder(0, 0, 1, 1, 400, 1, 80.0f, 20000.0f).Rslt[4] = 1.0f;
        calc.CalcZakutsu();
        EXPECT_EQ(col.Data[18], k.stored);
        EXPECT_EQ(col.Data[19], 0); // the Y factor is the Y frame's
    }

    // A building without steel columns is left alone.
    SetUp();
    Frame({0, 6000}, {3000});
    auto& untouched = Column(0, 0, 0, 1, 400, 1);
    // A marker other than zero tells an untouched value from one that was reset. SetUp has run
    // again and the steel column option is not set here.
    untouched.Data[18] = 77;
    calc.CalcZakutsu();
    EXPECT_EQ(untouched.Data[18], 77);
}

// CalcCanti replaces the cantilever by its effect on the fixed node: the tip's loads go into the
// girder's fixed-end moment and shear, these go into the fixed node's record, and the tip is
// emptied.
TEST_F(ColumnLoadsTest, CantileverMovesOntoItsFixedNode) {
    struct Case {
        const char* name;
        int code;
        float theta;
    } cases[] = {{"fixed at the start", 1, 0.0f},
                 {"fixed at the end", 2, 0.0f},
                 {"fixed at the start, 0.5 rad in plan", 1, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Cantilever of 2 m on floor 0 between nodes 1 (start) and 2 (end).
        Frame({0, 2000}, {3000});
        CreateMemberFiles();
        auto& g = Girder(0, 0, 0, 1);
        FrameData[0][0][kFrameCanti] = c.code;
        g.Rslt[10] = c.theta;
        g.Rslt[5] = -5.0f, g.Rslt[6] = 5.0f, g.Rslt[7] = 2.0f, g.Rslt[8] = 10.0f, g.Rslt[9] = 10.0f;
        g.Rslt[2] = 12345.0f; // kept as it is
        // Code 1 puts the results into the start slots, Rslt[5] and Rslt[8], code 2 into the end
        // slots, Rslt[6] and Rslt[9]. The moment changes sign with the end.
        const int fixed = c.code == 1 ? 1 : 2, tip = c.code == 1 ? 2 : 1;
        // The first three values together make the tip load: 10 + 2 + 3 = 15 kN.
        PutNode(tip, {10.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f});
        PutNode(fixed, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
        calc.Load().NodeELoadArray[size_t(fixed)] = 4.0f;
        calc.Load().NodeELoadArray[size_t(tip)] = 6.0f;
        calc.CalcCanti();

        // P = 15 kN at the tip, L = 2 m: the fixed-end moment -5 + 5 - 30;
        // shear 15 + 10; deflection 15 x 8 / 3 - 5 x 4 / 2 (the far end's
        // moment is 5 either way).
        const float M = c.code == 1 ? -30.0f : 30.0f;
        EXPECT_FLOAT_EQ(GirderResult(1, c.code == 1 ? 5 : 6), M);
        EXPECT_FLOAT_EQ(GirderResult(1, c.code == 1 ? 6 : 5), 0.0f);
        EXPECT_FLOAT_EQ(GirderResult(1, 7), 0.0f);
        EXPECT_FLOAT_EQ(GirderResult(1, c.code == 1 ? 8 : 9), 25.0f);
        EXPECT_FLOAT_EQ(GirderResult(1, c.code == 1 ? 9 : 8), 0.0f);
        // The file was created zeroed, so finding 12345 there shows that the unchanged results are
        // written along with the new ones.
        EXPECT_FLOAT_EQ(GirderResult(1, 2), 12345.0f);
        EXPECT_NEAR(calc.Load().BeamDisp[1], 30.0, 1e-4);
        const auto A = Node(fixed), B = Node(tip);
        // The node's own 1 kN plus the shear of 25. The second value takes off the girder's own
        // end shear of 10, which leaves 16 = 1 + 15 as the sum of the two.
        EXPECT_FLOAT_EQ(A[0], 26.0f);
        EXPECT_FLOAT_EQ(A[1], -10.0f);
        if (c.theta == 0.0f) {
            EXPECT_FLOAT_EQ(A[4], -M);
            EXPECT_FLOAT_EQ(A[5], 0.0f);
        } else {
            // A girder turned in plan splits its moment over the two axes: 30 cos 0.5 = 26.33 and
            // 30 sin 0.5 = 14.38.
            EXPECT_NEAR(A[4], -std::cos(0.5f) * M, 1e-4);
            EXPECT_NEAR(A[5], -std::sin(0.5f) * M, 1e-4);
        }
        // All six values must be gone from the tip, or its load would count both there and at the
        // fixed node. The seismic weights move the same way: 4 + 6 = 10.
        EXPECT_EQ(B, (std::array<float, 6>{}));
        EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[size_t(fixed)], 10.0f);
        EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[size_t(tip)], 0.0f);
    }
}

TEST_F(ColumnLoadsTest, ColumnLoadTermsFollowTheLoadDirection) {
    kv::BeamLoad load{};
    load.UserNum = 1;
    load.Used = {1, 0, 0, 0, 0, 0};
    load.Data[0] = 100;  // first load 1.0 m above the foot
    load.Data[1] = 100;  // second 1.0 m further
    load.Data[2] = 1000; // 10 kN
    load.Data[3] = 500;  // 5 kN
    std::array<float, 6> expected{};
    // The expected terms come from CalcAddLoad itself over the 3 m height, so this test covers the
    // sign, the frame direction and the storing, not the terms' own values.
    CalcAddLoad(load, expected, 3.0f);
    // Without nonzero terms the sign cases below would compare zero with zero.
    ASSERT_GT(std::abs(expected[1]) + std::abs(expected[4]), 0.1f);

    // Directions 0 and 1 act with opposite signs in frame direction 0, directions 2 and 3 in frame
    // direction 1. A load across the frame gives zero terms.
    struct Case {
        int dir;
        int frameDir;
        float sign;
    } cases[] = {{0, 0, 1.0f}, {1, 0, -1.0f}, {2, 0, 0.0f}, {2, 1, 1.0f}, {3, 1, -1.0f}, {1, 1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dir << " on frame direction " << c.frameDir);
        SetUp();
        Frame({0, 6000}, {3000}, c.frameDir, c.frameDir == 0 ? 0 : 4);
        auto& col = Column(0, 0, 0);
        col.Data[6] = static_cast<int16_t>(c.dir);
        col.Rslt[7] = 99.0f; // the wing wall of the earlier step is cleared
        TColCmqRec rec;
        rec.Frame = c.frameDir == 0 ? 0 : 4;
        rec.WLoad = load.WLoad;
        rec.Used = load.Used;
        rec.Data = load.Data;
        kv::TBinaryFile out;
        out.CreateInMemory();
        // This record has the same frame and load but position 1, so the search must pass over it
        // to reach the record of the column at position 0.
        TColCmqRec other = rec;
        other.Pos = 1; // another column first
        other.Write(out);
        rec.Write(out);
        calc.Load().ColCmqFile.OpenBytes(out.Bytes(), QStringLiteral("W0"));
        // The count must match the two records written above.
        calc.Load().ColCmqNum = 2;
        calc.CalcColCmq(rec.Frame);
        // Term i is stored in Rslt[6 + i], so term 1 overwrites the 99 in Rslt[7], with zero when
        // the load acts across the frame.
        for (int i = 1; i <= 5; ++i)
            EXPECT_NEAR(col.Rslt[size_t(6 + i)], c.sign * expected[size_t(i)], 1e-4) << i;
    }
}

} // namespace
