// The plane push-over model of a building: the files written for small
// frames, a one-bay two-storey frame pushed to its beam-sway mechanism and
// checked by virtual work, and the step results read back in both modes.
#include "model/CheckMessages.h"
#include "model/ExCond.h"
#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/IOResult.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"
#include "ultimate/PlasFiles.h"
#include "ultimate/TheCalcStr.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace kv6;

namespace push_over_model_test {

constexpr float kWeight0 = 2000.0f; // weight above story 0 (kN)
constexpr float kWeight1 = 1000.0f;

class PushOverModelTest : public ::testing::Test {
public:
    void SetUp() override {
        kvtest::FreshModel();
        InitExCond();
        AddCond[kAddMethod] = 0; // plane method
        for (auto& t : AddCond2)
            for (auto& f : t) f = {0, 0};
        CalcCond.fill(0);
        GlobalOpt[kOptWallModel] = 0;
        nMsg = 0;
        bMergeMsg = false;
        nExError = 0;
        nExStep = 0;
        bExSRC = false;
        nExBeamSize = TExBeamRec::kBytes;
        nExColSize = TExColRec::kBytes;
        KaiLevel.fill(0.0f);
        for (auto& k : KaiKind) k = {1, 0};
        for (auto& row : SupportCap)
            for (auto& c : row) c = {0, 0};
        ExFrameSel.fill(0);
        FrameNo.fill(0);
        ClearExResults();
        ExBeamMap.clear();
        ExColMap.clear();
        nExMemb.fill(0);
        nExSpring.fill(0);
        ExStoryH2.fill(0.0f);
        nW2Num = nW3Num = 0;
    }

    // nx + 1 X axes 6 m apart, ny + 1 Y axes, floors 0..heights.size() with
    // the story heights (mm); every axis carries a frame.
    void Grid(int nx, int ny, const std::vector<float>& heights) {
        const int n = static_cast<int>(heights.size());
        JikuKaiNum = {nx, ny, n};
        for (int f = 0; f < n; ++f) {
            SpanLen[2][size_t(f + 1)] = heights[size_t(f)];
            ExStoryH2[size_t(f + 1)] = heights[size_t(f)] * 0.1f;
        }
        frames.clear();
        beamSlots.clear();
        colSlots.clear();
        beams.clear();
        cols.clear();
        nW2Num = nW3Num = 0;
        for (int j = 0; j <= ny + 1 + nx; ++j) {
            FrameNo[size_t(j)] = static_cast<int16_t>(j + 1);
            const int positions = j <= ny ? nx + 1 : ny + 1;
            std::vector<std::vector<FrameNode>> cells(size_t(positions),
                                                      std::vector<FrameNode>(size_t(n + 1)));
            for (int p = 0; p < positions; ++p)
                for (int k = 0; k <= n; ++k) {
                    FrameNode& c = cells[size_t(p)][size_t(k)];
                    c.fill(0);
                    c[kFramePos] = 6000 * p;
                    c[kFrameBeam] = c[kFrameColumn] = -1;
                    if (k == 0) c[kFrameSupport] = 4; // fixed
                }
            frames.push_back(cells);
            beamSlots.push_back(0);
            colSlots.push_back(0);
        }
        FitExNodeTables();
        // Loads: T0 = 2000 x 1.0, T1 = 1000 x 1.2, so P1 = 800, P2 = 1200.
        RsltEx[0][0][0][0] = RsltEx[0][1][0][0] = kWeight0;
        RsltEx[0][0][0][1] = RsltEx[0][1][0][1] = 1.0f;
        RsltEx[1][0][0][0] = RsltEx[1][1][0][0] = kWeight1;
        RsltEx[1][0][0][1] = RsltEx[1][1][0][1] = 1.2f;
    }
    FrameNode& Cell(int frame, int p, int k) { return frames[size_t(frame)][size_t(p)][size_t(k)]; }

    // An RC girder of frame `frame` from p over span positions on level k
    // with directly given strengths of 100 kN m at its ends.
    TExBeamRec& Girder(int frame, int p, int k, int span = 1) {
        FrameNode& c = Cell(frame, p, k);
        c[kFrameBeam] = beamSlots[size_t(frame)]++;
        c[kFrameBeamNumber] = ++nW2Num;
        c[kFrameBeamLen] = span;
        TExBeamRec& r = beams.emplace_back();
        r.Data[2] = -1;
        r.Data[9] = -1;
        r.Data[40] = 24;   // Fc
        r.Data[41] = 2500; // unit weight x 100
        for (int i = 52; i <= 55; ++i) r.Data[size_t(i)] = 1;
        r.Rslt[1] = 2800.0f;
        r.Rslt[2] = 1.14e6f;
        r.Rslt[3] = 2300.0f;
        r.Rslt[4] = 1.0f;
        r.Rslt[73] = 1.14e6f;
        for (int i = 51; i <= 54; ++i) r.Rslt[size_t(i)] = 100.0f;
        r.Rslt[55] = 1.0e5f;
        return r;
    }
    // An RC column standing on (p, k) of the frame, M = 200 kN m over the
    // whole axial range at both ends.
    TExColRec& Column(int frame, int p, int k) {
        FrameNode& c = Cell(frame, p, k);
        c[kFrameColumn] = colSlots[size_t(frame)]++;
        c[kFrameColumnNumber] = ++nW3Num;
        c[kFrameColumnLen] = 1;
        TExColRec& r = cols.emplace_back();
        r.Data[32] = 24;
        r.Data[33] = 2500;
        r.Data[47] = r.Data[48] = 1;
        for (int i = 49; i <= 52; ++i) r.Data[size_t(i)] = 4;
        for (int d = 0; d < 2; ++d) {
            r.Rslt[size_t(1 + 3 * d)] = 3600.0f;
            r.Rslt[size_t(2 + 3 * d)] = 1.08e6f;
            r.Rslt[size_t(3 + 3 * d)] = 3000.0f;
            r.Rslt[size_t(16 + d)] = 1.0f;
            r.Rslt[size_t(101 + d)] = 1.08e6f;
            for (int s = 0; s < 2; ++s) r.Rslt[size_t(79 + 2 * d + s)] = 1.0e5f;
            for (int e = 0; e < 2; ++e) {
                const size_t at = size_t(103 + 34 * d + 17 * e);
                const float bounds[4] = {-10000.0f, -5000.0f, 5000.0f, 10000.0f};
                for (int b = 0; b < 4; ++b) r.Rslt[at + size_t(b)] = bounds[b];
                for (int q = 0; q < 3; ++q) r.Rslt[at + 4 + size_t(3 * q + 2)] = 20000.0f; // kN cm
            }
        }
        r.Rslt[100] = 3600.0f;
        r.Rslt[28] = 500.0f;
        return r;
    }

    // W1 of the frames with a number, W61 and W62.
    void WriteFiles() {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kFramesFile));
        for (size_t j = 0; j < frames.size(); ++j) {
            if (FrameNo[j] == 0) continue;
            const auto& cells = frames[j];
            for (size_t k = 0; k < cells[0].size(); ++k)
                for (const auto& column : cells) f.WriteInt32s(column[k]);
            f.WriteInt32s(FrameSummary);
        }
        ASSERT_TRUE(f.Close());
        f.Create(WorkFileName(kW61ExBeam));
        for (const TExBeamRec& r : beams) r.Write(f, false);
        ASSERT_TRUE(f.Close());
        f.Create(WorkFileName(kW62ExColumn));
        for (const TExColRec& r : cols) r.Write(f, false);
        ASSERT_TRUE(f.Close());
        SizeExMaps();
    }

    // The one-bay two-storey frame on Y1 and Y2.
    void TwoFrames() {
        Grid(1, 1, {3500.0f, 3500.0f});
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 2; ++k) {
                Column(j, 0, k);
                Column(j, 1, k);
            }
            Girder(j, 0, 1);
            Girder(j, 0, 2);
        }
    }

    static QString Base(int d, int s) {
        QString name;
        StressFileName(0, d == 1, s == 1, name);
        return name;
    }
    static std::vector<QStringList> Lines(const QString& base, TPlasFile file) {
        QFile f(PlasFileName(base, file));
        std::vector<QStringList> out;
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty()) out.push_back(QString::fromLatin1(line).split(' ', Qt::SkipEmptyParts));
        return out;
    }
    static TPlasInput2D Input(const QString& base) {
        TPlasInput2D in;
        const kv::TIOResult r = ReadPlasInput(base, in);
        EXPECT_TRUE(r.Ok()) << r.Message().toStdString();
        return in;
    }
    int CountOf(int code) const {
        int c = 0;
        for (int i = 1; i <= nMsg; ++i)
            if (MsgList[size_t(i)].Code == code) ++c;
        return c;
    }

    std::vector<std::vector<std::vector<FrameNode>>> frames;
    std::vector<int> beamSlots, colSlots;
    std::vector<TExBeamRec> beams;
    std::vector<TExColRec> cols;
    TTheCalcStr calc;
};

TEST_F(PushOverModelTest, TwoFramesCountsLinesAndLoads) {
    TwoFrames();
    WriteFiles();
    for (int s = 0; s < 2; ++s) {
        ASSERT_TRUE(calc.PreStr2D(Base(0, s), 0, s, 0));
        const auto in1 = Lines(Base(0, s), TPlasFile::In1);
        ASSERT_EQ(in1.size(), 3u);
        // 12 nodes, 12 members (8 columns, 4 girders), no spring, 2 load points, 8 curves.
        EXPECT_EQ(in1[0].join(' '), "12 12 1 0 0 0 2 8");
        EXPECT_EQ(in1[1].join(QChar(32)).toStdString(), "0.020 0.020 0.020 0.010 1 999 0 0 1");
        EXPECT_EQ(in1[2].join(' '), "7.00 7.00");
        const TPlasInput2D in = Input(Base(0, s));
        ASSERT_EQ(in.Loads.size(), 2u);
        // The loads sum to 0.02 of the weight above the first story, in the shape 800 : 1200.
        const double sign = s == 0 ? 1.0 : -1.0;
        EXPECT_NEAR(in.Loads[0].Load + in.Loads[1].Load, sign * 0.02 * kWeight0, 1e-3);
        EXPECT_NEAR(in.Loads[1].Load / in.Loads[0].Load, 1.5, 1e-5);
        EXPECT_EQ(nExMemb[0], 12);
        EXPECT_EQ(nExSpring[0], 0);
    }
    const TPlasInput2D in = Input(Base(0, 0));
    // Fixed bases; the two frames share the horizontal equation of each level.
    for (int frame = 0; frame < 2; ++frame) {
        const int first = 6 * frame;
        for (int b = 0; b < 2; ++b)
            EXPECT_EQ(in.Nodes[size_t(first + b)].Dof, (std::array<int32_t, 3>{0, 0, 0}));
        for (int k = 1; k <= 2; ++k)
            for (int p = 0; p < 2; ++p) {
                const TPlasNode2D& node = in.Nodes[size_t(first + 2 * k + p)];
                EXPECT_EQ(node.Dof[0], in.Loads[size_t(k - 1)].Equation) << frame << " " << k << " " << p;
                EXPECT_GT(node.Dof[1], 0);
                EXPECT_GT(node.Dof[2], 0);
                EXPECT_NEAR(node.Y, 3.5 * k, 1e-9);
                EXPECT_NEAR(node.X, 6.0 * p, 1e-9);
            }
    }
    // Columns first, position by position: frame 1 columns 1..4, girders 5 and 6.
    const TPlasMember2D& col = in.Members[0];
    EXPECT_EQ(col.Kind, kPlasColumn);
    EXPECT_EQ(col.Node, (std::array<int32_t, 4>{1, 3, 0, 0}));
    EXPECT_NEAR(col.E, 3350.0 * std::pow(24.0 / 60.0, 0.33), 0.06);
    EXPECT_NEAR(col.Poisson, 0.2, 1e-9);
    EXPECT_NEAR(col.A, 3600.0, 1e-6); // AddCond[44] = 1: the section values of Rslt 100..
    EXPECT_NEAR(col.I, 108.0, 1e-6);
    const TPlasMember2D& girder = in.Members[4];
    EXPECT_EQ(girder.Kind, kPlasGirder);
    EXPECT_EQ(girder.Node, (std::array<int32_t, 4>{3, 4, 0, 0}));
    EXPECT_NEAR(girder.I, 114.0, 1e-6);
    const TPlasBreaks2D& gb = in.Breaks[4];
    EXPECT_EQ(gb.Bending.Count, (std::array<int32_t, 4>{1, 1, 1, 1}));
    for (int r : {0, 2, 4, 6}) EXPECT_NEAR(gb.Bending.Ratio[size_t(r)], 0.001, 1e-12);
    for (int b = 0; b < 4; ++b) EXPECT_NEAR(gb.Bending.Moment[size_t(b)], 100.0, 1e-9);
    EXPECT_NEAR(gb.Bending.ShearStrength[0], 1.0e5, 1e-6);
    ASSERT_EQ(in.Columns.size(), 8u);
    EXPECT_EQ(in.Columns[0].No, 1);
    EXPECT_EQ(in.Columns[0].Bounds, (std::array<int32_t, 2>{4, 4}));
    EXPECT_NEAR(in.Columns[0].NL, 500.0, 1e-9);
    EXPECT_NEAR(in.Columns[0].Block[0][6], 20000.0, 1e-6);
    // The maps: W62 record 1 is frame 0's first column, engine member 1.
    EXPECT_EQ(ExColMap[1][0], 0);
    EXPECT_EQ(ExColMap[1][2], 1);
    EXPECT_EQ(ExColMap[1][4], 0);
    EXPECT_EQ(ExBeamMap[3][0], 1); // the first girder of the second frame
    EXPECT_EQ(ExBeamMap[3][1], 11);
    EXPECT_EQ(ExBeamMap[3][5], 0);
}

TEST_F(PushOverModelTest, StarAxesAndLoneGirderEnds) {
    Grid(2, 0, {3500.0f});
    Column(0, 0, 0);
    Column(0, 1, 0);
    Girder(0, 0, 1);
    Girder(0, 1, 1); // its far end (2, 1) has nothing else: no node there, not written
    Girder(0, 1, 0); // a base girder to (2, 0), which only it reaches
    RsltEx[0][0][0][1] = 1.0f;
    WriteFiles();
    {
        ASSERT_TRUE(calc.PreStr2D(Base(0, 0), 0, 0, 0));
        const TPlasInput2D in = Input(Base(0, 0));
        EXPECT_EQ(in.Nodes.size(), 4u);   // (0,0) (1,0) (0,1) (1,1)
        EXPECT_EQ(in.Members.size(), 3u); // two columns and the upper girder 0-1
        EXPECT_TRUE(in.Springs.empty());
    }
    {
        // A long-term reaction at (2, 0): a node on a vertical spring with its capacities.
        ExNodeQ[2][0][0][0] = 50.0f;
        SupportCap[2][0] = {12000, 3000};
        ASSERT_TRUE(calc.PreStr2D(Base(0, 0), 0, 0, 0));
        const TPlasInput2D in = Input(Base(0, 0));
        ASSERT_EQ(in.Nodes.size(), 5u);
        const TPlasNode2D& base = in.Nodes[2];
        EXPECT_NEAR(base.X, 12.0, 1e-9);
        EXPECT_EQ(base.Dof[0], 0);
        EXPECT_GT(base.Dof[1], 0);
        EXPECT_EQ(base.Dof[2], 0); // support code 4: fixed
        ASSERT_EQ(in.Springs.size(), 1u);
        EXPECT_EQ(in.Springs[0].Equation, base.Dof[1]);
        EXPECT_EQ(Lines(Base(0, 0), TPlasFile::In4)[0].join(' '),
                  QStringLiteral("%1 10000.0 0.0").arg(base.Dof[1]));
        EXPECT_NEAR(in.SpringCapacity[0].Positive, 120.0 + 50.0, 1e-4);
        EXPECT_NEAR(in.SpringCapacity[0].Negative, 30.0, 1e-4);
        EXPECT_EQ(ExNodeN[2][0][2][0], 1);
        EXPECT_EQ(nExSpring[0], 1);
        EXPECT_EQ(in.Members.size(), 4u); // the base girder now ends on a node
    }
    {
        // The crossing axis of position 0 named "*": no node there, nor its column and girder.
        ExNodeQ[2][0][0][0] = 0.0f;
        FrameNo[size_t(JikuKaiNum[1] + 1)] = 0;
        WriteFiles();
        ASSERT_TRUE(calc.PreStr2D(Base(0, 0), 0, 0, 0));
        const TPlasInput2D in = Input(Base(0, 0));
        EXPECT_EQ(in.Nodes.size(), 2u);   // (1,0) and (1,1)
        EXPECT_EQ(in.Members.size(), 1u); // the column at position 1
        for (const TPlasNode2D& node : in.Nodes) EXPECT_NEAR(node.X, 6.0, 1e-9);
    }
}

TEST_F(PushOverModelTest, SupportCodesGiveTheBaseRotations) {
    struct Case {
        int code, dir;
        bool free;
    };
    const Case cases[] = {{0, 0, true},  {1, 0, true},  {2, 0, true}, {3, 0, false},
                          {4, 0, false}, {6, 0, true},  {7, 0, true}, {8, 0, false},
                          {6, 1, true},  {7, 1, false}, {8, 1, true}, {4, 1, false}};
    for (const Case& c : cases) {
        SetUp();
        Grid(c.dir == 0 ? 1 : 0, c.dir == 0 ? 0 : 1, {3500.0f});
        const int frame = c.dir == 0 ? 0 : 2; // the Y frame has index ny + 1
        Column(frame, 0, 0);
        Column(frame, 1, 0);
        Girder(frame, 0, 1);
        Cell(frame, 0, 0)[kFrameSupport] = Cell(frame, 1, 0)[kFrameSupport] = c.code;
        WriteFiles();
        ASSERT_TRUE(calc.PreStr2D(Base(c.dir, 0), c.dir, 0, 0));
        const TPlasInput2D in = Input(Base(c.dir, 0));
        ASSERT_EQ(in.Nodes.size(), 4u);
        EXPECT_EQ(in.Nodes[0].Dof[2] > 0, c.free) << c.code << " " << c.dir;
    }
}

TEST_F(PushOverModelTest, BasementBelowTheFixedLevel) {
    Grid(1, 0, {3500.0f, 3500.0f});
    for (int k = 0; k < 2; ++k) {
        Column(0, 0, k);
        Column(0, 1, k);
        Girder(0, 0, k + 1);
    }
    KaiKind[0][kKaiKindFloor] = 0; // a basement story
    AddCond[kAddBasement] = 2;
    nExStep = 1;
    Cell(0, 0, 1)[kFrameSupport] = Cell(0, 1, 1)[kFrameSupport] = 0; // free rotation, were it modelled
    RsltEx[1][0][0][1] = 1.0f;
    WriteFiles();
    ASSERT_TRUE(calc.PreStr2D(Base(0, 0), 0, 0, 0));
    const TPlasInput2D in = Input(Base(0, 0));
    ASSERT_EQ(in.Nodes.size(), 4u);
    for (int b = 0; b < 2; ++b) {
        EXPECT_EQ(in.Nodes[size_t(b)].Dof, (std::array<int32_t, 3>{0, 0, 0}));
        EXPECT_NEAR(in.Nodes[size_t(b)].Y, 3.5, 1e-9);
    }
    // The upper columns and only the roof girder.
    ASSERT_EQ(in.Members.size(), 3u);
    EXPECT_EQ(in.Members[2].Kind, kPlasGirder);
    EXPECT_NEAR(in.Nodes[size_t(in.Members[2].Node[0] - 1)].Y, 7.0, 1e-9);
    EXPECT_EQ(ExBeamMap[1][1], 0); // the girder of level 1 has no engine member
    EXPECT_EQ(ExBeamMap[2][1], 3);
    ASSERT_EQ(in.Loads.size(), 1u);
    EXPECT_NEAR(in.Loads[0].Load, 0.02 * kWeight1, 1e-4);
}

TEST_F(PushOverModelTest, ElasticGirderIsStiffAndHasNoCurve) {
    Grid(1, 0, {3500.0f});
    Column(0, 0, 0);
    Column(0, 1, 0);
    Girder(0, 0, 1).Data[14] = 1;
    WriteFiles();
    ASSERT_TRUE(calc.PreStr2D(Base(0, 0), 0, 0, 0));
    const TPlasInput2D in = Input(Base(0, 0));
    ASSERT_EQ(in.Members.size(), 3u);
    EXPECT_EQ(in.Members[2].Kind, kPlasGirderElastic);
    EXPECT_NEAR(in.Members[2].I, 1.14e6 / 10000.0 * 100.0, 1e-6);
    const TPlasBreaks2D& b = in.Breaks[2];
    EXPECT_EQ(b.Bending.Count, (std::array<int32_t, 4>{}));
    EXPECT_EQ(b.Bending.ShearCount, 0);
    for (double v : b.Bending.Moment) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(b.Axial.TensionCount, 0);
}

TEST_F(PushOverModelTest, BraceDiagonalsOfTheLoadingSign) {
    Grid(1, 0, {3500.0f});
    Column(0, 0, 0);
    Column(0, 1, 0);
    Girder(0, 0, 1);
    TExBeamRec& base = Girder(0, 0, 0); // carries the brace of story 0
    base.Data[9] = 3;                   // tension-only: a diagonal takes part while not in tension
    base.Data[13] = 1;
    base.Rslt[31] = -5.0f; // diagonal 0 pressed under the positive loading
    base.Rslt[40] = 5.0f;  // diagonal 1 pulled
    base.Rslt[88] = 12.5f;
    base.Rslt[61] = 300.0f;
    base.Rslt[62] = 310.0f;
    base.Rslt[67] = 150.0f;
    base.Rslt[68] = 160.0f;
    WriteFiles();
    for (int s = 0; s < 2; ++s) {
        ASSERT_TRUE(calc.PreStr2D(Base(0, s), 0, s, 0));
        const TPlasInput2D in = Input(Base(0, s));
        // Two columns, then by entry: the diagonal, the base girder, the upper girder.
        ASSERT_EQ(in.Members.size(), 5u);
        const TPlasMember2D& br = in.Members[2];
        EXPECT_EQ(br.Kind, kPlasBrace0 + s);
        // Diagonal 0 runs from (0, 0) up to (1, 1), diagonal 1 from (1, 0) up to (0, 1).
        EXPECT_EQ(br.Node,
                  s == 0 ? (std::array<int32_t, 4>{1, 4, 0, 0}) : (std::array<int32_t, 4>{2, 3, 0, 0}));
        EXPECT_EQ(br.EndCode, (std::array<int32_t, 2>{kPlasEndPin, kPlasEndPin}));
        EXPECT_NEAR(br.E, 20500.0, 1e-9);
        EXPECT_NEAR(br.A, 12.5, 1e-9);
        const TPlasAxial& ax = in.Breaks[2].Axial;
        EXPECT_EQ(ax.TensionCount, 1);
        EXPECT_NEAR(ax.TensionStrength[0], 300.0 + 10.0 * s, 1e-9);
        EXPECT_EQ(ax.CompressionCount, 1);
        EXPECT_NEAR(ax.CompressionStrength, 150.0 + 10.0 * s, 1e-9);
        // The entry names this sign's diagonal only, never the other sign's.
        EXPECT_EQ(ExBeamMap[2][2], s == 0 ? 3 : 0);
        EXPECT_EQ(ExBeamMap[2][3], s == 0 ? 0 : 3);
        EXPECT_EQ(ExBeamMap[2][1], 4);
    }
}

TEST_F(PushOverModelTest, WallPanelCurves) {
    Grid(1, 0, {3500.0f});
    Column(0, 0, 0).Data[32] = 30;
    Column(0, 1, 0);
    Girder(0, 0, 1);
    TExBeamRec& w = Girder(0, 0, 0); // the wall stands on the base girder
    w.Data[12] = 1;
    w.Data[56] = 2; // end A: two breaks
    w.Data[57] = 1;
    w.Data[58] = 2;
    w.Data[70] = 2;
    w.Rslt[59] = 4000.0f;
    w.Rslt[60] = 5.0e7f;
    w.Rslt[61] = 3500.0f;
    w.Rslt[64] = 900.0f; // the last bending strength of the positive loading
    w.Rslt[82] = 300.0f; // the crack moment
    w.Rslt[83] = 0.4f;
    w.Rslt[84] = 700.0f;
    w.Rslt[85] = 0.3f;
    w.Rslt[66] = 1500.0f;
    w.Rslt[97] = 8000.0f;
    w.Rslt[98] = 2000.0f;
    w.Rslt[99] = 1000.0f;
    w.Rslt[100] = 0.5f;
    w.Rslt[25] = 50.0f;
    GlobalOpt[kOptWallModel] = 1;
    AddCond[kAddCompressionBreak] = 1;
    WriteFiles();
    ASSERT_TRUE(calc.PreStr2D(Base(0, 0), 0, 0, 0));
    const TPlasInput2D in = Input(Base(0, 0));
    ASSERT_EQ(in.Members.size(), 5u);
    const TPlasMember2D& m = in.Members[2];
    EXPECT_EQ(m.Kind, kPlasWall);
    EXPECT_EQ(m.Node, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_NEAR(m.E, 3350.0 * std::pow(30.0 / 60.0, 0.33), 0.06); // the concrete of the column at its start
    EXPECT_NEAR(m.I, 5000.0, 1e-6);
    EXPECT_EQ(ExBeamMap[2][4], 3);
    const TPlasBreaks2D& b = in.Breaks[2];
    EXPECT_EQ(b.Bending.Count, (std::array<int32_t, 4>{2, 1, 2, 1}));
    const std::array<double, 8> ratios{0.4, 0.001, 0.001, 0, 0.4, 0.001, 0.001, 0};
    const std::array<double, 8> moments{300, 300, 900, 900, 900, 900, 0, 0};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(b.Bending.Ratio[i], ratios[i], 1e-7) << i;
        EXPECT_NEAR(b.Bending.Moment[i], moments[i], 1e-3) << i;
    }
    EXPECT_EQ(b.Bending.ShearCount, 2);
    EXPECT_NEAR(b.Bending.ShearRatio[0], 0.3, 1e-7);
    EXPECT_NEAR(b.Bending.ShearStrength[1], 1500.0, 1e-6);
    EXPECT_EQ(b.Axial.TensionCount, 2);
    EXPECT_NEAR(b.Axial.TensionRatio[0], 0.5, 1e-7);
    EXPECT_NEAR(b.Axial.TensionStrength[0], 1050.0, 1e-6);
    EXPECT_NEAR(b.Axial.TensionStrength[1], 2050.0, 1e-6);
    EXPECT_EQ(b.Axial.CompressionCount, 1);
    EXPECT_NEAR(b.Axial.CompressionStrength, 8000.0, 1e-6);
}

TEST_F(PushOverModelTest, LoadShapeFaultsWriteNothing) {
    Grid(1, 0, {3500.0f, 3500.0f});
    for (int k = 0; k < 2; ++k) {
        Column(0, 0, k);
        Column(0, 1, k);
        Girder(0, 0, k + 1);
    }
    WriteFiles();
    AddCond[kAddGivenLoad] = 1; // direct input, every entry 0
    EXPECT_FALSE(calc.PreStr2D(Base(0, 0), 0, 0, 0));
    EXPECT_EQ(CountOf(1122), 1);
    EXPECT_EQ(nExError, 1);
    EXPECT_FALSE(QFile::exists(PlasFileName(Base(0, 0), TPlasFile::In1)));
    EXPECT_FALSE(QFile::exists(PlasFileName(Base(0, 0), TPlasFile::In2)));
    // A load on the roof only: the first loaded level carries none.
    AddCond2[4][2][0] = 500;
    EXPECT_FALSE(calc.PreStr2D(Base(0, 0), 0, 0, 0));
    EXPECT_EQ(CountOf(1122), 2);
    EXPECT_EQ(nExError, 2);
    EXPECT_FALSE(QFile::exists(PlasFileName(Base(0, 0), TPlasFile::In1)));
    // Given loads of both levels: written as given, scaled to 0.02 W.
    AddCond2[4][1][0] = 500;
    ASSERT_TRUE(calc.PreStr2D(Base(0, 0), 0, 0, 0));
    const TPlasInput2D in = Input(Base(0, 0));
    EXPECT_NEAR(in.Loads[0].Load, 0.01 * kWeight0, 1e-4);
    EXPECT_NEAR(in.Loads[1].Load, 0.01 * kWeight0, 1e-4);
}

TEST_F(PushOverModelTest, ControlLinesOfOlderConditions) {
    Grid(1, 0, {3500.0f});
    Column(0, 0, 0);
    Column(0, 1, 0);
    Girder(0, 0, 1);
    WriteFiles();
    // A drift stop without a limit (an older document): no limit, no division.
    AddCond[kAddDriftEnd] = 1;
    AddCond[kAddDriftX] = 0;
    AddCond[kAddYield] = 100; // the full strength: the smallest tolerance
    AddCond[kAddYield + 1] = 50;
    AddCond[kAddStiffStop] = 0;
    ASSERT_TRUE(calc.PreStr2D(Base(0, 0), 0, 0, 1));
    const auto in1 = Lines(Base(0, 0), TPlasFile::In1);
    ASSERT_EQ(in1.size(), 3u);
    // The last field of line 2: the drift stop ends the run only with a limit.
    EXPECT_EQ(in1[1].join(' '), "0.001 0.500 0.020 0.000 1 999 1 0 0");
    EXPECT_EQ(in1[2].join(' '), "100.00");
    AddCond[kAddDriftX] = 25;
    ASSERT_TRUE(calc.PreStr2D(Base(0, 0), 0, 0, 0));
    EXPECT_EQ(Lines(Base(0, 0), TPlasFile::In1)[1].join(QChar(32)).toStdString(), "0.001 0.500 0.020 0.000 1 999 0 0 1");
    EXPECT_EQ(Lines(Base(0, 0), TPlasFile::In1)[2].join(' '), "14.00");
}

// --- The whole path ------------------------------------------------------------

class PushOverPathTest : public PushOverModelTest {
public:
    void SetUp() override {
        PushOverModelTest::SetUp();
        AddCond[kAddHingeRC] = 0; // hinges at the node
        AddCond[kAddYield] = 100; // members yield at their full strength
        AddCond[kAddReduce] = 1;
        AddCond[kAddDriftEnd] = 0;
        AddCond[kAddStiffStop] = 0;
        TwoFrames();
        WriteFiles();
    }
    // Writes, pushes and reads the summary of case (0, s).
    void Push(int s) {
        ASSERT_TRUE(calc.PreStr2D(Base(0, s), 0, s, 0));
        ASSERT_EQ(calc.CalcStart(0, Base(0, s)), 1);
        TPlasSummary summary;
        ASSERT_TRUE(ReadPlasSummary(Base(0, s), summary).Ok());
        RsltEx3[0][size_t(s)] = summary.Ints();
    }
    static QByteArray Bytes(int file) {
        QFile f(WorkFileName(file));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    std::vector<std::vector<WorkForBeamEx>> navBeams;
    std::vector<std::vector<WorkForColEx>> navCols;
};

TEST_F(PushOverPathTest, BeamSwayMechanismByVirtualWork) {
    Push(0);
    const TPlasInput2D in = Input(Base(0, 0));
    const double z[2] = {3.5, 7.0};
    double sumP = 0, sumPz = 0;
    for (int k = 0; k < 2; ++k) {
        sumP += in.Loads[size_t(k)].Load;
        sumPz += in.Loads[size_t(k)].Load * z[k];
    }
    // Two frames, each with two column-base hinges of 200 and four girder-end hinges of 100.
    const double qu = sumP * 2.0 * (2.0 * 200.0 + 4.0 * 100.0) / sumPz;
    const int cap = RsltEx3[0][0][2];
    ASSERT_GE(cap, 1);
    calc.PostStr(-1, 0, 0, cap, 0);
    EXPECT_NEAR(RsltEx[0][0][0][31], qu, 0.005 * qu);
    EXPECT_NEAR(RsltEx[1][0][0][31], std::fabs(RsltEx[1][0][0][21]), 1e-3);
    EXPECT_NEAR(RsltEx[0][0][0][31], std::fabs(RsltEx[0][0][0][21] + RsltEx[1][0][0][21]), 1e-3);
    // The girders' hinge states at both ends and their moments in kN m.
    TExBeamRec g;
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(kW61ExBeam));
    g.Read(f, false);
    f.Close();
    EXPECT_GE(g.Data[43], 1);
    EXPECT_GE(g.Data[44], 1);
    EXPECT_NEAR(std::fabs(g.Rslt[56]), 100.0, 1.0);
    EXPECT_NEAR(std::fabs(g.Rslt[57]), 100.0, 1.0);
    EXPECT_GE(g.Rslt[86], 1.0f);

    calc.GetRsltQD(0, 0);
    const QDTable& qd = ExQDTable(0, 0);
    ASSERT_EQ(qd.size(), size_t(RsltEx3[0][0][1] + 1));
    EXPECT_NEAR(qd[size_t(cap)][1][0], RsltEx[0][0][0][31], 1e-3);
    EXPECT_NEAR(RsltEx[0][0][0][27], qd[size_t(cap)][1][2], 1e-3);
    EXPECT_EQ(RsltEx[0][0][0][29], RsltEx[0][0][0][27]);
}

TEST_F(PushOverPathTest, NavigatorGivesTheDriverValues) {
    Push(0);
    const int cap = RsltEx3[0][0][2];
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_GT(LoadFrame(frame), 0);
        ReadWorkEx(false);
        calc.PostStr(frame, 0, 0, cap, 0);
        navBeams.push_back(WorkBeamEx);
        navCols.push_back(WorkColEx);
    }
    calc.PostStr(-1, 0, 0, cap, 0);
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_GT(LoadFrame(frame), 0);
        ReadWorkEx(false);
        for (int slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(WorkBeamEx[size_t(slot)].Data, navBeams[size_t(frame)][size_t(slot)].Data) << frame;
            EXPECT_EQ(WorkBeamEx[size_t(slot)].Rslt, navBeams[size_t(frame)][size_t(slot)].Rslt) << frame;
        }
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(WorkColEx[size_t(slot)].Data, navCols[size_t(frame)][size_t(slot)].Data) << frame;
            EXPECT_EQ(WorkColEx[size_t(slot)].Rslt, navCols[size_t(frame)][size_t(slot)].Rslt) << frame;
        }
    }
}

TEST_F(PushOverPathTest, NegativeSignWritesTheCopies) {
    QFile::copy(WorkFileName(kW61ExBeam), WorkFileName(kW71ExBeamCopy));
    QFile::copy(WorkFileName(kW62ExColumn), WorkFileName(kW72ExColumnCopy));
    const QByteArray w61 = Bytes(kW61ExBeam), w62 = Bytes(kW62ExColumn);
    Push(1);
    calc.PostStr(-1, 0, 1, RsltEx3[0][1][2], 0);
    EXPECT_EQ(Bytes(kW61ExBeam), w61);
    EXPECT_EQ(Bytes(kW62ExColumn), w62);
    EXPECT_NE(Bytes(kW71ExBeamCopy), w61);
    EXPECT_NE(Bytes(kW72ExColumnCopy), w62);
    EXPECT_GT(RsltEx[0][0][1][31], 0.0f);
    EXPECT_LT(RsltEx[1][0][1][21], 0.0f); // loads of the negative sign
    EXPECT_EQ(RsltEx[0][0][0][31], 0.0f);
}

// --- Step records read back ----------------------------------------------------

class StepResultsTest : public PushOverModelTest {
public:
    void SetUp() override {
        PushOverModelTest::SetUp();
        Grid(1, 0, {3500.0f, 3500.0f, 3500.0f});
        // W61 record 1: a girder entry, W62 record 1: a column; engine members:
        // 1 girder, 2 column, 3 a member no map claims.
        Girder(0, 0, 2);
        Column(0, 0, 1);
        WriteFiles();
        ExBeamMap[1] = {0, 1, 0, 0, 0, 0};
        ExColMap[1] = {0, -1, 2, -1, 0, -1};
        ExNodeN[1][0][2][0] = 1; // spring 1 at (1, 0)
        nExMemb[0] = 3;
        nExSpring[0] = 1;
    }
    // Writes the step records of case (0, 0): npld load points from nExStep.
    void Steps(const std::vector<TPlasStep>& steps) {
        TPlasStepLayout layout;
        layout.npld = JikuKaiNum[2] - nExStep;
        layout.maxd = nExSpring[0];
        layout.maxm = nExMemb[0];
        TPlasStepWriter w;
        ASSERT_TRUE(w.Open(Base(0, 0), layout).Ok());
        for (const TPlasStep& s : steps) ASSERT_TRUE(w.Write(s).Ok());
        ASSERT_TRUE(w.Close().Ok());
        RsltEx3[0][0][1] = static_cast<int32_t>(steps.size());
        RsltEx3[0][0][3] = static_cast<int32_t>(layout.RecordLength());
    }
    TPlasStep Step(std::vector<double> loads, std::vector<double> disp) {
        TPlasStep s;
        s.Levels.Load = loads;
        s.Levels.Displacement = disp;
        s.Levels.MeanDrift.assign(loads.size(), 0.0);
        s.Levels.MaxDrift.assign(loads.size(), 0.0);
        s.Springs.resize(1);
        s.Members.resize(3);
        s.Members[0].Kind = kPlasGirder;
        s.Members[1].Kind = kPlasColumn;
        s.Members[2].Kind = kPlasGirder;
        return s;
    }
    TExBeamRec Beam() {
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(kW61ExBeam));
        TExBeamRec r;
        r.Read(f, false);
        f.Close();
        return r;
    }
    TExColRec Col() {
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(kW62ExColumn));
        TExColRec r;
        r.Read(f, false);
        f.Close();
        return r;
    }
};

TEST_F(StepResultsTest, StepZeroAndBeyondChangeNothing) {
    Steps({Step({10, 20, 30}, {1, 2, 3})});
    const QByteArray before = PushOverPathTest::Bytes(kW61ExBeam);
    calc.PostStr(-1, 0, 0, 0, 0);
    calc.PostStr(0, 0, 0, -3, 1);
    EXPECT_EQ(RsltEx[0][0][0][21], 0.0f);
    EXPECT_THROW(calc.PostStr(-1, 0, 0, 2, 0), kv::EInOutError);
    EXPECT_EQ(RsltEx[0][0][0][21], 0.0f);
    EXPECT_EQ(RsltEx[0][0][0][31], 0.0f);
    EXPECT_EQ(PushOverPathTest::Bytes(kW61ExBeam), before);
}

TEST_F(StepResultsTest, StoryValuesSpringsAndMembers) {
    TPlasStep s = Step({10, 20, 30}, {1, 3, 6});
    s.Springs[0] = {1, 40000, 55.5};
    TPlasMemberStep& g = s.Members[0];
    g.I = {2, 1, 0, 0, 0, 40000, 0, 0, 0};
    g.F = {0, 12.5, 15000, 0, 0, -9000};
    g.V = {0.002, 0.004, 0.01, 0.001, 0, 0, 0, 0, 0, 0}; // end A ratio 0.5 -> 1; end B no hinge
    TPlasMemberStep& c = s.Members[1];
    c.I = {2, 0, 0, 0, 0, 3, 0, 0, 5};
    c.F = {300, 40, 20000, 0, 0, 10000};
    c.V = {0.03, 0.01, 0, 0, 0, 0, 0, 0, 0.2, 0.1};
    s.Members[2].I[0] = 9; // no map claims it
    Steps({s});
    beams[0].Rslt[87] = 4.0f; // end B's ratio of an earlier state
    WriteFiles();
    ExBeamMap[1] = {0, 1, 0, 0, 0, 0};
    ExColMap[1] = {0, -1, 2, -1, 0, -1};
    calc.PostStr(-1, 0, 0, 1, 0);

    // Loads and displacements by story, shears summed from the top.
    EXPECT_EQ(RsltEx[2][0][0][21], 30.0f);
    EXPECT_EQ(RsltEx[0][0][0][22], 1.0f);
    EXPECT_EQ(RsltEx[0][0][0][31], 60.0f);
    EXPECT_EQ(RsltEx[1][0][0][31], 50.0f);
    EXPECT_EQ(RsltEx[2][0][0][31], 30.0f);
    EXPECT_EQ(RsltEx[0][0][0][27], 0.0f); // method 0: set by the curve builder
    // The spring: state, yield step kept within 16 bits, force.
    EXPECT_EQ(ExNodeN[1][0][0][0], 1);
    EXPECT_EQ(ExNodeN[1][0][6][0], 32767);
    EXPECT_FLOAT_EQ(ExNodeQ[1][0][1][0], 55.5f);

    const TExBeamRec b = Beam();
    EXPECT_EQ(b.Data[43], 2);
    EXPECT_EQ(b.Data[44], 1);
    EXPECT_EQ(b.Data[59], 32767);
    EXPECT_FLOAT_EQ(b.Rslt[56], 150.0f);
    EXPECT_FLOAT_EQ(b.Rslt[57], -90.0f);
    EXPECT_FLOAT_EQ(b.Rslt[58], 12.5f);
    EXPECT_EQ(b.Rslt[86], 1.0f); // 0.5 stored as 1
    EXPECT_EQ(b.Rslt[87], 4.0f); // kept
    const TExColRec col = Col();
    EXPECT_EQ(col.Data[38], 2);
    EXPECT_EQ(col.Data[56], 3);
    EXPECT_EQ(col.Data[72], 5);
    EXPECT_FLOAT_EQ(col.Rslt[90], 200.0f);
    EXPECT_FLOAT_EQ(col.Rslt[96], 300.0f);
    EXPECT_FLOAT_EQ(col.Rslt[173], 3.0f);
    EXPECT_FLOAT_EQ(col.Rslt[185], 2.0f);
}

TEST_F(StepResultsTest, MemberNumbersBeyondSixteenBits) {
    // A large model: the girder is engine member 40 000.
    nExMemb[0] = 40000;
    TPlasStep s = Step({10, 20, 30}, {1, 2, 3});
    s.Members.resize(40000);
    s.Members.back().Kind = kPlasGirder;
    s.Members.back().I[0] = 2;
    s.Members.back().F[2] = 12345.0;
    Steps({s});
    ExBeamMap[1] = {0, 40000, 0, 0, 0, 0};
    ExColMap[1] = {0, -1, -1, -1, 0, -1};
    calc.PostStr(-1, 0, 0, 1, 0);
    const TExBeamRec b = Beam();
    EXPECT_EQ(b.Data[43], 2);
    EXPECT_FLOAT_EQ(b.Rslt[56], 123.45f);
}

TEST_F(StepResultsTest, DsStateColumnCapacitiesAndCounts) {
    TPlasStep s = Step({10, 20, 30}, {1, 3, 6});
    s.Members[1].V = {0, 0, 0, 0, 25000, 0, 0, 0, 0, 0}; // end B gives none: from the curve
    s.Members[1].I[0] = 2;                               // end A at its last break: Ds item 60, counted
    s.Members[1].I[5] = 2;                               // the step of that hinge (Ds item 74) is no state
    Steps({s});
    cols[0].Data[26] = 1; // a column on a base
    WriteFiles();
    ExBeamMap[1] = {0, 1, 0, 0, 0, 0};
    ExColMap[1] = {0, -1, 2, -1, 0, -1};
    calc.PostStr(-1, 0, 0, 1, 1);
    const TExColRec col = Col();
    EXPECT_FLOAT_EQ(col.Rslt[71], 250.0f);
    EXPECT_FLOAT_EQ(col.Rslt[73], 200.0f); // 20000 x 0.01 at N = NL
    EXPECT_EQ(col.Data[60], 2);
    EXPECT_EQ(col.Data[74], 2);
    EXPECT_EQ(CalcCond[kSumDsHinge], 1);
    EXPECT_EQ(CalcCond[kSumDsHingeBase], 1);
    EXPECT_EQ(RsltEx[0][0][0][24], 10.0f);
    EXPECT_EQ(RsltEx[0][0][0][32], 60.0f);
    EXPECT_EQ(RsltEx[0][0][0][21], 0.0f);
    // The capacity state counts nothing.
    calc.PostStr(-1, 0, 0, 1, 0);
    EXPECT_EQ(CalcCond[kSumDsHinge], 1);
}

TEST_F(StepResultsTest, DsStateCapacityFromASlopedCurve) {
    // End B gives a moment of -150 kN m and no capacity: the capacity is
    // read from its curve where the line through the long-term force N_L
    // 1500 kN with slope 150 / dN meets it, dN = 300 kN the axial force of
    // the Ds state (Rslt[183]).  The box curve of
    // N_y 4325 kN, M_p 484.8 kN m gives N = 2150.1 on its middle piece,
    // M_pc = M_p (1 - 4 N^2 / (3 N_y^2)) = 325.0 kN m.
    constexpr float ny = 4325.0f, mp = 484.8f;
    const float curve[13] = {-ny,        -ny / 2,
                             ny / 2,     ny,
                             0.0f,       1.33f * mp / ny,
                             1.33f * mp, -4.0f * mp / (3.0f * ny * ny),
                             0.0f,       mp,
                             0.0f,       -1.33f * mp / ny,
                             1.33f * mp};
    for (int q = 0; q < 13; ++q) cols[0].Rslt[size_t(120 + q)] = curve[q] * (q < 4 ? 1.0f : 100.0f);
    cols[0].Rslt[28] = 1500.0f;
    WriteFiles();
    TPlasStep s = Step({10, 20, 30}, {1, 3, 6});
    s.Members[1].V = {0, 0, 0, 0, 25000, -15000, 0, 0, 0, 0};
    s.Members[1].F[0] = 300.0;
    Steps({s});
    calc.PostStr(-1, 0, 0, 1, 1);
    EXPECT_NEAR(Col().Rslt[73], 325.0f, 0.05f);
}

TEST_F(StepResultsTest, DsHingeCountTakesTheEndStateNotTheHingeStep) {
    // Step 1: end A past its first break only, its hinge step happening to
    // be 2; step 2: end A hinged at step 7.  Only the hinged end counts.
    std::vector<TPlasStep> steps{Step({10, 20, 30}, {1, 2, 3}), Step({10, 20, 30}, {1, 2, 3})};
    steps[0].Members[1].I[0] = 1;
    steps[0].Members[1].I[5] = 2;
    steps[1].Members[1].I[0] = 2;
    steps[1].Members[1].I[5] = 7;
    Steps(steps);
    calc.PostStr(-1, 0, 0, 1, 1);
    EXPECT_EQ(Col().Data[74], 2);
    EXPECT_EQ(CalcCond[kSumDsHinge], 0);
    calc.PostStr(-1, 0, 0, 2, 1);
    EXPECT_EQ(Col().Data[60], 2);
    EXPECT_EQ(CalcCond[kSumDsHinge], 1);
    EXPECT_EQ(CalcCond[kSumDsHingeBase], 0); // no base column
}

TEST_F(StepResultsTest, CurvesAndDriftSummaries) {
    nExStep = 1; // story 0 is not modelled: two load points
    std::vector<TPlasStep> steps;
    steps.push_back(Step({10, 20}, {0.5, 0.5})); // story 2 without drift
    steps.push_back(Step({20, 40}, {1.75, 2.45}));
    steps.push_back(Step({25, 50}, {3.5, 7.0}));
    Steps(steps);
    RsltEx3[0][0][2] = 2; // capacity step
    RsltEx3[0][0][4] = 5; // first hinge step, beyond the capacity step: lowered
    calc.PostStr(-1, 0, 0, 2, 0);
    calc.GetRsltQD(0, 0);
    for (int k = 21; k <= 32; ++k) EXPECT_EQ(RsltEx[0][0][0][size_t(k)], 0.0f) << k;
    EXPECT_EQ(RsltEx[1][0][0][31], 60.0f);
    const QDTable& qd = ExQDTable(0, 0);
    ASSERT_EQ(qd.size(), 4u);
    for (size_t t = 0; t < 4; ++t)
        for (size_t row : {size_t(0), size_t(1)}) EXPECT_EQ(qd[t][row], (std::array<float, 4>{})) << t;
    // Step 1: story 2 has no drift, so no reciprocal angle.
    EXPECT_FLOAT_EQ(qd[1][3][0], 20.0f);
    EXPECT_FLOAT_EQ(qd[1][3][1], 0.0f);
    EXPECT_EQ(qd[1][3][2], 0.0f);
    EXPECT_FLOAT_EQ(qd[1][2][0], 30.0f);
    EXPECT_FLOAT_EQ(qd[1][2][2], 700.0f);
    // Step 2: 350 / 1.75 = 200 and 350 / 0.7 = 500.
    EXPECT_FLOAT_EQ(qd[2][2][2], 200.0f);
    EXPECT_FLOAT_EQ(qd[2][3][2], 500.0f);
    EXPECT_FLOAT_EQ(qd[2][3][3], 500.0f);
    EXPECT_FLOAT_EQ(RsltEx[1][0][0][27], 200.0f);
    EXPECT_FLOAT_EQ(RsltEx[2][0][0][29], 500.0f);
    // Step 3: 350 / 3.5 = 100 for both stories.
    EXPECT_FLOAT_EQ(RsltEx[1][0][0][28], 100.0f);
    EXPECT_FLOAT_EQ(RsltEx[2][0][0][30], 100.0f);
    EXPECT_EQ(RsltEx3[0][0][4], 2);
    EXPECT_EQ(RsltEx3[0][0][7], 200);
    EXPECT_EQ(RsltEx3[0][0][8], 200);
    EXPECT_EQ(RsltEx3[0][0][10], 100);
}

TEST_F(StepResultsTest, MethodTwoWithoutMeanDrift) {
    AddCond[kAddMethod] = 2;
    TPlasStep s = Step({10, 20, 30}, {1, 2, 3});
    s.Levels.MeanDrift = {0.01, 0.0, 1.0e-6};
    s.Levels.MaxDrift = {0.02, 0.0, 0.004};
    Steps({s});
    RsltEx3[0][0][2] = 1;
    calc.PostStr(-1, 0, 0, 1, 0);
    EXPECT_FLOAT_EQ(RsltEx[0][0][0][27], 100.0f);
    EXPECT_FLOAT_EQ(RsltEx[0][0][0][29], 50.0f);
    EXPECT_EQ(RsltEx[1][0][0][27], 0.0f);
    EXPECT_FLOAT_EQ(RsltEx[2][0][0][29], 250.0f);
    calc.GetRsltQD(0, 0);
    const QDTable& qd = ExQDTable(0, 0);
    EXPECT_FLOAT_EQ(qd[1][1][1], 3.5f); // 350 / 100
    EXPECT_EQ(qd[1][2][1], 0.0f);       // no mean angle: no drift
    EXPECT_EQ(qd[1][3][1], 0.0f);
    EXPECT_FALSE(std::isinf(qd[1][3][1]));
    EXPECT_FLOAT_EQ(qd[1][3][3], 250.0f);
    EXPECT_EQ(RsltEx3[0][0][10], 0); // the smallest reciprocal at the last step is story 2's 0
}

} // namespace push_over_model_test
