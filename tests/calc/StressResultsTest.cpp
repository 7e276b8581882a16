// The result readers of the stress stage on hand-made result files (field
// tables, drift ratios, displacement messages, reactions, a file that does
// not fit the model), and the whole path from the load stage through the
// writers, the frame solver and the readers on small buildings and on the
// sample document.
#include "calc/StressModelFixture.h"
#include "model/DataFile.h"
#include "platform/MessageBox.h"
#include "stress/Str3DExchange.h"

#include <QFileInfo>
#include <cmath>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

// Two members on three solver nodes: a girder (nodes 1, 2) and a column
// (nodes 1, 3), node 1 a support.
class StressResults : public kvtest::StressModel {
protected:
    void SetUp() override {
        Build({6000}, {5000}, {0, 3500});
        LoadFloor(0, 1);
        girder = BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamNumber];
        column = ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColNumber];
        calc.Stress().MemberIndex = {{0, 0, 0, 0, 0}, {1, 1, 2, 0, 0}, {3, 1, 3, 0, 0}};
        maps.MemberRecord = {0, girder, column};
        maps.GirderFloor.assign(nW2Num + 1, -1);
        maps.ColumnFloor.assign(nW3Num + 1, -1);
        maps.GirderFloor[girder] = 0;
        maps.ColumnFloor[column] = 0;
        maps.InvNode = {0, Point(0, 0, 0), Point(0, 1, 0), Point(1, 0, 0)};
        maps.SupportIndex = {0, 1, 0, 0};
        maps.Reaction.assign(2, 0.0f);
        calc.Stress().ColLength.assign(nW3Num + 1, 0.0f);
        calc.Stress().ColLength[column] = 3.5f;
        counts = {};
        counts.Members = 2;
        counts.Nodes = 3;
        counts.NodeLoads = {1, 1, 1, 0, 0};
        for (int m = 0; m < 2; ++m)
            for (int i = 0; i < 14; ++i) A[m][i] = 100.0 * m + i + 1; // slot i + 1
    }
    // Writes the result file of case c: blocks A as set, block B with the
    // vertical end forces, node displacements.
    void WriteCase(int c, int nodeCount = 3) {
        std::vector<double> members;
        for (int m = 0; m < 2; ++m) {
            for (double v : A[m]) members.push_back(v);
            for (int i = 0; i < 14; ++i) members.push_back(B[m][i]);
        }
        std::vector<double> nodes(static_cast<size_t>(nodeCount) * 6, 0.0);
        for (int j = 0; j < nodeCount && j < 3; ++j)
            for (int i = 0; i < 6; ++i) nodes[6 * j + i] = D[j][i];
        ASSERT_TRUE(
            Str3DWriteResult((Wrk() + QString::number(3001 + c)).toStdString(), members, nodeCount, nodes));
    }
    std::array<std::array<double, 14>, 2> A{}, B{};
    std::array<std::array<double, 6>, 3> D{};
    int girder = 0, column = 0;
};

TEST_F(StressResults, GirderAndColumnFieldsByCase) {
    WriteCase(0);
    ASSERT_TRUE(calc.PostStr1(Wrk(), 0, counts, maps));
    EXPECT_FALSE(QFile::exists(Wrk() + "3001")); // read and deleted
    TBeamWorkRec g = kvtest::BeamRec(girder);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(g.Rslt[17 + i], float(i + 1)) << i; // A1..A5
    EXPECT_EQ(g.Rslt[26], 0.0f); // seismic fields untouched by case 0
    TColWorkRec c = kvtest::ColRec(column);
    const float col0[11] = {106, 107, 108, -109, -110, -101, -102, -103, -104, -105, 111};
    for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(c.Rslt[18 + i], col0[i]) << i;

    WriteCase(1);
    ASSERT_TRUE(calc.PostStr1(Wrk(), 1, counts, maps));
    g = kvtest::BeamRec(girder);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(g.Rslt[26 + i], float(i + 1)) << i;
        EXPECT_FLOAT_EQ(g.Rslt[46 + i], -float(i + 1)) << i; // reversed seismic
    }
    c = kvtest::ColRec(column);
    for (int i = 0; i < 11; ++i) {
        EXPECT_FLOAT_EQ(c.Rslt[29 + i], col0[i]) << i; // base 18 + 11
        EXPECT_FLOAT_EQ(c.Rslt[56 + i], -col0[i]) << i;
    }
    WriteCase(2);
    ASSERT_TRUE(calc.PostStr1(Wrk(), 2, counts, maps));
    c = kvtest::ColRec(column);
    for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(c.Rslt[40 + i], col0[i]) << i;
    EXPECT_TRUE(MessageCodes().empty());
}

TEST_F(StressResults, DriftRatiosAndLateralStiffness) {
    struct Case {
        const char* name;
        float length; // m
        double drift; // cm
        int16_t word;
        float ratio;
    };
    const Case cases[] = {
        {"ordinary", 3.5f, 1.0, 350, 350.0f},
        {"above 10^4", 3.5f, 0.01, 9999, 35000.0f}, // true value in the field
        {"no drift", 3.5f, 0.0, 9999, 1.0e6f},      // finite, no division by zero
        {"too short", 0.005f, 1.0, 0, 0.0f},        // no drift ratio
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TColWorkRec before = kvtest::ColRec(column);
        before.Rslt[53] = 0.0f;
        before.Data[16] = 0;
        {
            kv::TBinaryFile f(kv::TIOCheck::Raise);
            f.OpenUpdate(WorkFileName(kColumnWorkFile));
            f.Seek(int64_t(column - 1) * TColWorkRec::kBytes);
            before.Write(f);
            ASSERT_TRUE(f.Close());
        }
        calc.Stress().ColLength[column] = k.length;
        D = {};
        D[2][0] = k.drift;
        WriteCase(1);
        ASSERT_TRUE(calc.PostStr1(Wrk(), 1, counts, maps));
        const TColWorkRec c = kvtest::ColRec(column);
        EXPECT_EQ(c.Data[16], k.word);
        EXPECT_NEAR(c.Rslt[53], k.ratio, k.ratio * 1e-5);
        if (k.drift > 0.0) { // |-A9 / drift|
            EXPECT_NEAR(c.Rslt[51], 109.0 / k.drift, 1e-3 * 109.0 / k.drift);
        }
    }
}

TEST_F(StressResults, DisplacementMessagesReactionsAndStoryShear) {
    D[1][0] = -150.0; // 1.5 m against the load: not counted
    B[0][2] = 12.0;   // vertical end force of the girder at its support
    B[1][2] = 30.0;   // and of the column
    B[1][0] = -40.0;  // column shear in X
    KaiStory[0][kStressColumnShearX] = 0.0f;
    WriteCase(1);
    ASSERT_TRUE(calc.PostStr1(Wrk(), 1, counts, maps));
    EXPECT_TRUE(MessageCodes().empty());
    EXPECT_FLOAT_EQ(maps.Reaction[1], 42.0f);
    EXPECT_FLOAT_EQ(KaiStory[0][kStressColumnShearX], 40.0f);
    EXPECT_FLOAT_EQ(kvtest::NodeRec(maps.InvNode[2]).Value[11], -150.0f); // X displacement of case 1

    D[1][0] = 150.0;
    WriteCase(1);
    ASSERT_TRUE(calc.PostStr1(Wrk(), 1, counts, maps));
    EXPECT_EQ(MessageCodes(), std::vector<int>{313});
}

// Singles of record r (size bytes) of work file n.
std::vector<float> Singles(int n, int r, int size) {
    const QByteArray b = kvtest::FileBytes(n);
    std::vector<float> v(size / 4);
    for (size_t i = 0; i < v.size(); ++i) v[i] = kvtest::At<float>(b, qint64(r - 1) * size + 4 * qint64(i));
    return v;
}

TEST_F(StressResults, SnowAndWindRecords) {
    const float col[11] = {106, 107, 108, -109, -110, -101, -102, -103, -104, -105, 111};
    // Snow rerun: girders into W30 from field 5, columns into W31.
    WriteCase(0);
    ASSERT_TRUE(calc.PostStr3(Wrk(), 0, counts, maps));
    std::vector<float> g = Singles(30, girder, 64), c = Singles(31, column, 56);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(g[5 + i], float(i + 1)) << i;
    for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(c[i], col[i]) << i;
    EXPECT_FALSE(QFile::exists(Wrk() + "3001"));
    // A rerun that left no result file stores nothing and is no failure.
    EXPECT_TRUE(calc.PostStr3(Wrk(), 1, counts, maps));
    EXPECT_FALSE(QFile::exists(WorkFileName(40)));

    // Wind sub-case 1: W44 fields 30..34, W45 from 51, W46 30 and 31.
    D[1][0] = 2.0;
    D[1][1] = 3.0;
    WriteCase(0);
    const QString file = Wrk() + "3001";
    ASSERT_TRUE(calc.PostStr4(file, 1, counts, maps));
    g = Singles(44, girder, 260);
    c = Singles(45, column, 380);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(g[30 + i], float(i + 1)) << i;
    for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(c[51 + i], col[i]) << i;
    const std::vector<float> n = Singles(46, maps.InvNode[2], 200);
    EXPECT_FLOAT_EQ(n[30], 2.0f);
    EXPECT_FLOAT_EQ(n[31], 3.0f);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(calc.PostStr4(file, 2, counts, maps)); // no file: nothing to read
}

TEST_F(StressResults, FileThatDoesNotFitTheModelIsFatal) {
    const TBeamWorkRec before = kvtest::BeamRec(girder);
    WriteCase(0, 4); // one node more than the model has
    EXPECT_FALSE(calc.PostStr1(Wrk(), 0, counts, maps));
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_EQ(MessageCodes(), std::vector<int>{301});
    EXPECT_EQ(kvtest::BeamRec(girder).Rslt, before.Rslt); // nothing written
    // The run ends saying why: the results could not be read.
    calc.ShowEndMessage();
    ASSERT_FALSE(sink.Lines.empty());
    EXPECT_EQ(sink.Lines.back().Text, QStringLiteral("応力計算結果の読込み時にエラーが発生しました"));
    EXPECT_EQ(sink.Lines.back().Image, kv::kImageFatal);
}

// The whole path on small buildings: load stage, writers, solver, readers.
class StressPath : public kvtest::StressModel {
protected:
    // Story shears of W5 (block 9), floor f.
    float StoryShear(int f) {
        kv::TBinaryFile w5(kv::TIOCheck::Raise);
        w5.OpenRead(WorkFileName(kW5ELoad));
        const int32_t n = w5.ReadInt32();
        w5.Seek(ELoadTableOffset(JikuKaiNum[2], n) + 4 * (9 * (JikuKaiNum[2] + 1) + f));
        const float v = w5.ReadSingle();
        w5.Close();
        return v;
    }
    // Story table item i of floor f as the stress stage leaves it in W7
    // (item by item, floors 0..n); KaiStory itself is scratch afterwards.
    float StoryItem(int f, int i) {
        kv::TBinaryFile w7(kv::TIOCheck::Raise);
        w7.OpenRead(WorkFileName(7));
        w7.Seek(4 * (i * (JikuKaiNum[2] + 1) + f));
        const float v = w7.ReadSingle();
        w7.Close();
        return v;
    }
};

TEST_F(StressPath, ReactionsCarryTheLoadsAndColumnsTheStoryShear) {
    Build({6000, 6000}, {5000, 5000}, {0, 3500, 3500, 3500});
    std::vector<float> shear;
    for (int f = 0; f <= JikuKaiNum[2]; ++f) shear.push_back(StoryShear(f));
    ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
    EXPECT_FALSE(calc.bFatalErr);
    ASSERT_FALSE(calc.SolverResults.empty());
    EXPECT_EQ(calc.SolverResults.back(), 3);

    // Total vertical load: node loads and the end shears of the girders.
    double load = 0.0, reactions = 0.0;
    for (int p = 1; p <= nW4Num; ++p) load += kvtest::NodeRec(p).Value[0];
    for (int r = 1; r <= nW2Num; ++r) {
        const TBeamWorkRec g = kvtest::BeamRec(r);
        load += g.Rslt[8] + g.Rslt[9];
    }
    LoadFloor(0, 1);
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy)
            reactions += kvtest::NodeRec(NodeInfo[ix][iy][kNodeNumber]).Value[21];
    ASSERT_GT(load, 100.0);
    EXPECT_NEAR(reactions, load, load * 0.001);

    // In the X case each story carries the seismic forces of the floors
    // above it.
    for (int j = 0; j < JikuKaiNum[2]; ++j) {
        SCOPED_TRACE(j);
        ASSERT_GT(shear[j + 1], 1.0f);
        EXPECT_NEAR(StoryItem(j, 9) + StoryItem(j, 10), shear[j + 1], shear[j + 1] * 0.001);
        EXPECT_NEAR(StoryItem(j, 12) + StoryItem(j, 13), shear[j + 1], shear[j + 1] * 0.001);
    }
}

TEST_F(StressPath, GirderGivenAsNodeLoadsInAnyRunWithTheLongTermCase) {
    Build({6000, 6000}, {5000}, {0, 3500, 3500});
    // The first girder of X frame 0 on floor 1 is no member: its end
    // shears go to its end nodes as long-term loads (frame record item 11
    // = -2 in W1; the frame's records are floor by floor, 80 bytes each).
    const int P = JikuKaiNum[0] + 1;
    {
        kv::TBinaryFile w1(kv::TIOCheck::Raise);
        w1.OpenUpdate(WorkFileName(kFramesFile));
        w1.Seek(qint64(1 * P + 0) * 80 + 4 * kFrameCanti);
        w1.WriteInt32(-2);
        ASSERT_TRUE(w1.Close());
    }
    LoadFloor(1, 1);
    const int rec = BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamNumber];
    const TBeamWorkRec g = kvtest::BeamRec(rec);
    ASSERT_GT(g.Rslt[8], 1.0f);
    ASSERT_EQ(MatOpt[kMatLongFloorFree], 0);
    ASSERT_TRUE(Write());
    EXPECT_EQ(maps.GirderFloor[rec], -2);
    for (size_t m = 1; m < maps.MemberRecord.size(); ++m)
        if (calc.Stress().MemberIndex[m][0] == 1) {
            EXPECT_NE(maps.MemberRecord[m], rec);
        }
    const int zi = maps.NodeZDof[Point(1, 0, 0)];
    double on = 0.0;
    for (const auto& l : calc.Stress().StrModel.Input.Cases[0].NodeLoads)
        if (l.Equation == zi) on += l.Value;
    EXPECT_LT(on, -g.Rslt[8] + 0.01); // its own weight and the girder's end shear

    // The whole run: the loads still reach the supports, the girder keeps
    // its simple-beam values.
    ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
    const TBeamWorkRec after = kvtest::BeamRec(rec);
    EXPECT_FLOAT_EQ(after.Rslt[17], 0.0f);
    EXPECT_FLOAT_EQ(after.Rslt[18], g.Rslt[7]);
    EXPECT_FLOAT_EQ(after.Rslt[20], g.Rslt[8]);
    EXPECT_FLOAT_EQ(after.Rslt[21], g.Rslt[9]);
    double load = 0.0, reactions = 0.0;
    for (int p = 1; p <= nW4Num; ++p) load += kvtest::NodeRec(p).Value[0];
    for (int r = 1; r <= nW2Num; ++r) load += kvtest::BeamRec(r).Rslt[8] + kvtest::BeamRec(r).Rslt[9];
    LoadFloor(0, 1);
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy)
            reactions += kvtest::NodeRec(NodeInfo[ix][iy][kNodeNumber]).Value[21];
    EXPECT_NEAR(reactions, load, load * 0.001);
}

TEST_F(StressPath, SymmetricPortalGivesEqualColumnMoments) {
    Build({6000}, {5000}, {0, 3500});
    ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
    ASSERT_EQ(nW3Num, 4);
    // Long-term end moments of the roof girders on their flexible columns:
    // the sign of the fixed-end moments, not larger than they are.
    LoadFloor(1, 1);
    const TBeamWorkRec roof = kvtest::BeamRec(BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamNumber]);
    ASSERT_GT(std::abs(roof.Rslt[5]), 1.0f);
    for (int e = 0; e < 2; ++e) {
        const float C = roof.Rslt[5 + e], M = roof.Rslt[17 + 2 * e];
        EXPECT_GT(C * M, 0.0f) << e;
        EXPECT_LT(std::abs(M), std::abs(C)) << e;
    }
    EXPECT_NEAR(roof.Rslt[20] + roof.Rslt[21], roof.Rslt[8] + roof.Rslt[9],
                1e-2); // the shears carry the load
    const TColWorkRec first = kvtest::ColRec(1);
    EXPECT_GT(std::abs(first.Rslt[29]) + std::abs(first.Rslt[31]), 1.0f); // X moments at the ends
    // Moments and shears alike; the axial forces (field 10) of the two
    // sides are opposite under the overturning moment.
    for (int r = 2; r <= 4; ++r)
        for (int i = 0; i < 10; ++i) {
            const float v = kvtest::ColRec(r).Rslt[29 + i];
            EXPECT_NEAR(v, first.Rslt[29 + i], 1e-3 * (1.0 + std::abs(first.Rslt[29 + i]))) << r << " " << i;
        }
}

TEST(StressSample, SampleBuildingThroughTheLoadAndStressStages) {
    kvtest::FreshModel();
    kv::TBoxAnswerer boxes;
    ASSERT_TRUE(ReadDataFile(kvtest::SamplePath())) << boxes.LastText().toStdString();
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStressStagesDouble stages;
    kvtest::TStressCalc calc(sink, stages);
    std::vector<bool> files;
    calc.OnStrMain = [&](const QString& path) {
        bool all = true;
        for (int i = 0; i < 3; ++i) all = all && QFile::exists(path + QString::number(3001 + i));
        files.push_back(all);
    };
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre()) << ::testing::PrintToString(MessageCodes());
    calc.SolverResults.clear();
    files.clear();
    ASSERT_TRUE(calc.CalcStrControl()) << ::testing::PrintToString(MessageCodes());
    EXPECT_FALSE(calc.bFatalErr);
    ASSERT_FALSE(calc.SolverResults.empty());
    EXPECT_EQ(calc.SolverResults[0], 3);
    EXPECT_TRUE(files[0]);

    // Long-term and seismic forces in the girders and columns; the reversed
    // seismic fields are their negatives.
    int girders = 0, columns = 0;
    for (int r = 1; r <= nW2Num; ++r) {
        const TBeamWorkRec g = kvtest::BeamRec(r);
        if (std::abs(g.Rslt[17]) + std::abs(g.Rslt[19]) > 0.01f && std::abs(g.Rslt[26]) > 0.01f) ++girders;
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(g.Rslt[46 + i], -g.Rslt[26 + i]);
            EXPECT_FLOAT_EQ(g.Rslt[55 + i], -g.Rslt[35 + i]);
        }
    }
    for (int r = 1; r <= nW3Num; ++r) {
        const TColWorkRec c = kvtest::ColRec(r);
        if (std::abs(c.Rslt[28]) > 0.01f && std::abs(c.Rslt[29]) + std::abs(c.Rslt[31]) > 0.01f) ++columns;
        for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(c.Rslt[56 + i], -c.Rslt[29 + i]);
    }
    EXPECT_GT(girders, nW2Num / 2);
    EXPECT_GT(columns, nW3Num / 2);
    double disp = 0.0;
    for (int p = 1; p <= nW4Num; ++p) disp += std::abs(kvtest::NodeRec(p).Value[11]);
    EXPECT_GT(disp, 0.0);
    // The exchange files are gone; W7 holds the story table.
    EXPECT_FALSE(QFile::exists(strWorkBase + ".In1"));
    EXPECT_EQ(QFileInfo(WorkFileName(7)).size(), 124 * (JikuKaiNum[2] + 1));
}

} // namespace
