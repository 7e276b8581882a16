// The spatial push-over model writer: a one-bay two-storey RC building of
// two X frames, written as the whole building in space (methods 1 and 2),
// pushed by the spatial engine and read back through the step readers; the
// node pass, support codes, replaced nodes, code angles, maps and end
// springs of the writer.
#include "RankFrames.h"
#include "model/FloorFile.h"
#include "platform/BinaryFile.h"
#include "ultimate/ExResults.h"
#include "ultimate/PlasFiles.h"
#include "ultimate/StrPlas3D.h"
#include "ultimate/TheCalcStr.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace kv6;

namespace space_model_test {

class SpaceModelTest : public rank_frames::RankFramesTest {
public:
    void SetUp() override {
        RankFramesTest::SetUp();
        GlobalOpt[kOptWallModel] = 0;
        KaiLevel.fill(0.0f);
        for (auto& row : SupportCap)
            for (auto& c : row) c = {0, 0};
        ExBeamMap.clear();
        ExColMap.clear();
        nExMemb.fill(0);
        nExSpring.fill(0);
        ExStoryH2.fill(0.0f);
        AddCond[kAddMethod] = 1;
        AddCond[kAddHingeRC] = 0;
        AddCond[kAddYield] = 100;
        AddCond[kAddReduce] = 1;
        AddCond[kAddDriftEnd] = 0;
        AddCond[kAddStiffStop] = 0;

        Grid(1, 1, 2);
        SpanLen[0][1] = 6000.0f;
        SpanLen[1][1] = 6000.0f;
        for (int f = 0; f < 2; ++f) {
            SpanLen[2][size_t(f + 1)] = 3500.0f;
            ExStoryH2[size_t(f + 1)] = 350.0f;
        }
        FitExNodeTables();
        const float weight[2] = {2000.0f, 1000.0f}, ai[2] = {1.0f, 1.2f};
        for (int f = 0; f < 2; ++f)
            for (int d = 0; d < 2; ++d)
                for (int s = 0; s < 2; ++s) {
                    auto& e = RsltEx[size_t(f)][size_t(d)][size_t(s)];
                    e[0] = weight[f];
                    e[1] = e[23] = ai[f];
                    e[2] = 1.0f;
                }
        // Centre point of every level (cm) at the middle of the bay.
        for (int k = 0; k <= 2; ++k)
            for (int d = 0; d < 2; ++d) RsltEx[size_t(k)][size_t(d)][0][26] = 300.0f;
        // W4 node numbers in the cells of both directions' frames.
        for (int k = 0; k <= 2; ++k)
            for (int iy = 0; iy <= 1; ++iy)
                for (int ix = 0; ix <= 1; ++ix) {
                    Cell(iy, ix, k)[kFrameNodeNumber] = W4(ix, iy, k);
                    Cell(2 + ix, iy, k)[kFrameNodeNumber] = W4(ix, iy, k);
                }
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 2; ++k) {
                PushColumn(j, 0, k);
                PushColumn(j, 1, k);
            }
            PushGirder(j, 0, 1);
            PushGirder(j, 0, 2);
        }
        for (int k = 0; k <= 2; ++k) grid[k] = FreshGrid(k);
    }
    static int W4(int ix, int iy, int k) { return 1 + ix + 2 * iy + 4 * k; }
    using TGrid = std::array<std::array<GridPoint, 2>, 2>; // [ix][iy]
    static TGrid FreshGrid(int k) {
        TGrid g{};
        for (int ix = 0; ix <= 1; ++ix)
            for (int iy = 0; iy <= 1; ++iy) {
                g[size_t(ix)][size_t(iy)].fill(0);
                g[size_t(ix)][size_t(iy)][8] = int16_t(W4(ix, iy, k));
                if (k == 0) g[size_t(ix)][size_t(iy)][10] = 4;
            }
        return g;
    }
    void PushColumn(int frame, int p, int k) {
        const size_t i = Column(frame, p, k);
        TExColRec& r = cols[i];
        r.Data[33] = 2500;
        r.Data[47] = r.Data[48] = 1;
        for (int n = 49; n <= 52; ++n) r.Data[size_t(n)] = 4;
        for (int d = 0; d < 2; ++d) {
            r.Rslt[size_t(1 + 3 * d)] = 3600.0f;
            r.Rslt[size_t(2 + 3 * d)] = 1.08e6f;
            r.Rslt[size_t(3 + 3 * d)] = 3000.0f;
            r.Rslt[size_t(16 + d)] = 1.0f;
            r.Rslt[size_t(101 + d)] = 1.08e6f;
            for (int e = 0; e < 2; ++e) {
                const size_t at = size_t(103 + 34 * d + 17 * e);
                const float bounds[4] = {-10000.0f, -5000.0f, 5000.0f, 10000.0f};
                for (int b = 0; b < 4; ++b) r.Rslt[at + size_t(b)] = bounds[b];
                for (int q = 0; q < 3; ++q) r.Rslt[at + 4 + size_t(3 * q + 2)] = 20000.0f;
            }
        }
        r.Rslt[100] = 3600.0f;
        r.Rslt[28] = 500.0f;
        // The same column in the Y frame of its X axis.
        const FrameNode& x = Cell(frame, p, k);
        FrameNode& y = Cell(2 + p, frame, k);
        y[kFrameColumn] = colSlots[size_t(2 + p)]++;
        y[kFrameColumnNumber] = x[kFrameColumnNumber];
        y[kFrameColumnLen] = x[kFrameColumnLen];
        yColumns.push_back(i);
    }
    void PushGirder(int frame, int p, int k) {
        TExBeamRec& r = beams[Girder(frame, p, k)];
        r.Data[41] = 2500;
        for (int i = 52; i <= 55; ++i) r.Data[size_t(i)] = 1;
        r.Rslt[1] = 2800.0f;
        r.Rslt[2] = 1.14e6f;
        r.Rslt[3] = 2300.0f;
        r.Rslt[4] = 1.0f;
        r.Rslt[73] = 1.14e6f;
        for (int i = 51; i <= 54; ++i) r.Rslt[size_t(i)] = 100.0f;
    }
    // W1, the member files and the floor files of levels 0..2.
    void WriteAll() {
        WriteFiles();
        WriteFloors();
        SizeExMaps();
    }
    // The floor files as the model writes them, with the grid of each level.
    void WriteFloors() {
        for (int k = 0; k <= 2; ++k) {
            for (int iy = 0; iy <= 1; ++iy)
                for (int ix = 0; ix <= 1; ++ix) NodeInfo[size_t(ix)][size_t(iy)] = grid[k][size_t(ix)][size_t(iy)];
            SaveFloorFile(k);
        }
    }
    static QString Base(int d, int s) {
        QString name;
        StressFileName(0, d == 1, s == 1, name);
        return name;
    }
    static TPlasInput3D Read3D(int d, int s) {
        TPlasInput3D in;
        EXPECT_TRUE(ReadPlasInput(Base(d, s), in).Ok());
        return in;
    }
    // The engine's steps of case (d, s) and its summary.
    struct TRun {
        TPlasSummary summary;
        std::vector<TPlasStep> steps;
    };
    TRun Run(int method, int d, int s) {
        TRun r;
        EXPECT_EQ(strCalc.CalcStart(method, Base(d, s)), 1);
        EXPECT_TRUE(ReadPlasSummary(Base(d, s), r.summary).Ok());
        TPlasStepReader reader;
        TPlasStepLayout layout;
        layout.npld = 2;
        layout.maxd = nExSpring[size_t(d)];
        layout.maxm = nExMemb[size_t(d)];
        EXPECT_TRUE(reader.Open(Base(d, s), layout, r.summary.RecordLength).Ok());
        for (int k = 1; k <= r.summary.LastStep; ++k) {
            TPlasStep step;
            EXPECT_TRUE(reader.ReadStep(k, step).Ok());
            r.steps.push_back(step);
        }
        reader.Close();
        return r;
    }
    // The member values of case (0, s) through the step reader: per column
    // its Ds-state shear, per girder its Ds-state end moments, shear and
    // hinge states.
    std::vector<float> MemberValues(const TRun& r, int s, int d = 0) {
        RsltEx3[size_t(d)][size_t(s)] = r.summary.Ints();
        strCalc.PostStr(-1, d, s, r.summary.CapacityStep, 0);
        strCalc.PostStr(-1, d, s, r.summary.LastStep, 1);
        strCalc.GetRsltQD(d, s);
        std::vector<float> v;
        for (size_t i = 0; i < cols.size(); ++i)
            v.push_back(ReadCol(s == 0 ? kW62ExColumn : kW72ExColumnCopy, i).Rslt[size_t(181 + d)]);
        for (size_t i = 0; i < beams.size(); ++i) {
            const TExBeamRec b = ReadBeam(s == 0 ? kW61ExBeam : kW71ExBeamCopy, i);
            for (int k : {90, 91, 92}) v.push_back(b.Rslt[size_t(k)]);
            for (int k : {63, 64}) v.push_back(b.Data[size_t(k)]);
        }
        return v;
    }

    TTheCalcStr strCalc;
    std::array<TGrid, 3> grid{};
    std::vector<size_t> yColumns;
};

// Method 1 gives the plane engine's steps, codes and loads on the same
// frames; the step records go through the readers into the same member
// values of the X frames.
TEST_F(SpaceModelTest, MethodOneMatchesThePlaneModel) {
    // Girders weaker on the side of their negative moments.
    for (TExBeamRec& b : beams) b.Rslt[52] = b.Rslt[53] = 60.0f;
    WriteAll();
    for (int s = 0; s < 2; ++s) {
        ASSERT_TRUE(strCalc.PreStr2D(Base(0, s), 0, s, 0));
        const TRun plane = Run(0, 0, s);
        const std::vector<float> planeQ = MemberValues(plane, s);
        const std::array<float, 36> planeStory = RsltEx[0][0][size_t(s)];
        WriteFiles(); // fresh member files

        ASSERT_TRUE(strCalc.PreStr3D(Base(0, s), 0, s, 0));
        const TRun space = Run(1, 0, s);
        EXPECT_EQ(space.summary.CapacityCode, plane.summary.CapacityCode) << s;
        EXPECT_EQ(space.summary.LastCode, plane.summary.LastCode) << s;
        EXPECT_EQ(space.summary.CapacityStep, plane.summary.CapacityStep) << s;
        ASSERT_EQ(space.steps.size(), plane.steps.size()) << s;
        ASSERT_GE(plane.steps.size(), 2u);
        for (size_t k = 0; k < plane.steps.size(); ++k)
            for (size_t j = 0; j < 2; ++j) {
                const double a = plane.steps[k].Levels.Load[j], b = space.steps[k].Levels.Load[j];
                EXPECT_NEAR(b, a, 1e-6 * std::fabs(a) + 1e-9) << s << " step " << k;
            }
        const std::vector<float> spaceQ = MemberValues(space, s);
        ASSERT_EQ(spaceQ.size(), planeQ.size());
        for (size_t i = 0; i < planeQ.size(); ++i) {
            if (i < cols.size() || (i - cols.size()) % 5 < 3) {
                EXPECT_GT(std::fabs(planeQ[i]), 1.0f) << i;
            }
            EXPECT_NEAR(spaceQ[i], planeQ[i], 1e-4f * std::fabs(planeQ[i]) + 1e-3f) << s << " value " << i;
        }
        EXPECT_NEAR(RsltEx[0][0][size_t(s)][31], planeStory[31], 1e-4f * std::fabs(planeStory[31]));
    }
}

// Method 2: one master node per level above the base at the level's centre
// point, written before the level's nodes, whose equations and number every
// node of the level carries; the symmetric building turns not and takes the
// loads of method 1.
TEST_F(SpaceModelTest, MethodTwoWritesAMasterNodePerLevel) {
    WriteAll();
    ASSERT_TRUE(strCalc.PreStr3D(Base(0, 0), 0, 0, 0));
    const TRun one = Run(1, 0, 0);
    AddCond[kAddMethod] = 2;
    WriteFiles();
    ASSERT_TRUE(strCalc.PreStr3D(Base(0, 0), 0, 0, 0));
    const TPlasInput3D in = Read3D(0, 0);
    EXPECT_EQ(in.Control.method, 1); // the column drift-angle measure
    ASSERT_EQ(in.Nodes.size(), 4u + 2 * 5u);
    for (int k = 1; k <= 2; ++k) {
        const TPlasNode3D& m = in.Nodes[size_t(4 + 5 * (k - 1))];
        EXPECT_EQ(m.Master, -1);
        EXPECT_DOUBLE_EQ(m.X, 3.0);
        EXPECT_DOUBLE_EQ(m.Y, 3.0);
        EXPECT_NEAR(m.Z, 3.5 * k, 1e-9);
        EXPECT_GT(m.Dof[0], 0);
        EXPECT_GT(m.Dof[1], 0);
        EXPECT_GT(m.Dof[5], 0);
        EXPECT_EQ(m.Dof[2] + m.Dof[3] + m.Dof[4], 0);
        EXPECT_EQ(in.Loads[size_t(k - 1)].Equation, m.Dof[0]);
        for (int i = 1; i <= 4; ++i) {
            const TPlasNode3D& g = in.Nodes[size_t(4 + 5 * (k - 1) + i)];
            EXPECT_EQ(g.Master, m.No);
            EXPECT_EQ(g.Dof[0], m.Dof[0]);
            EXPECT_EQ(g.Dof[1], m.Dof[1]);
            EXPECT_EQ(g.Dof[5], m.Dof[5]);
        }
    }
    const TRun two = Run(2, 0, 0);
    ASSERT_GE(two.steps.size(), 2u);
    const size_t common = std::min(one.steps.size(), two.steps.size());
    for (size_t k = 0; k < common; ++k)
        for (size_t j = 0; j < 2; ++j)
            EXPECT_NEAR(two.steps[k].Levels.Load[j], one.steps[k].Levels.Load[j],
                        1e-6 * std::fabs(one.steps[k].Levels.Load[j]))
                << k;
    // Mean and largest column drift angles come back through the readers.
    const std::vector<float> q = MemberValues(two, 0);
    EXPECT_GT(std::fabs(q[0]), 10.0f);
    for (int k = 0; k < 2; ++k) {
        const TPlasLevels& cap = two.steps[size_t(two.summary.CapacityStep - 1)].Levels;
        ASSERT_GT(cap.MeanDrift[size_t(k)], 0.0);
        EXPECT_NEAR(RsltEx[size_t(k)][0][0][27], 1.0 / cap.MeanDrift[size_t(k)], 1e-3 / cap.MeanDrift[size_t(k)]);
        EXPECT_NEAR(RsltEx[size_t(k)][0][0][29], 1.0 / cap.MaxDrift[size_t(k)], 1e-3 / cap.MaxDrift[size_t(k)]);
        // The last step's angles as elements 28 and 30; the story drift
        // (h x mean angle) and both angles' reciprocals as the table's
        // columns 1 to 3.
        const TPlasLevels& last = two.steps.back().Levels;
        EXPECT_NEAR(RsltEx[size_t(k)][0][0][28], 1.0 / last.MeanDrift[size_t(k)], 1e-3 / last.MeanDrift[size_t(k)]);
        EXPECT_NEAR(RsltEx[size_t(k)][0][0][30], 1.0 / last.MaxDrift[size_t(k)], 1e-3 / last.MaxDrift[size_t(k)]);
        const auto& row = ExQDTable(0, 0)[size_t(two.summary.CapacityStep)][size_t(k + 1)];
        EXPECT_NEAR(row[1], 350.0 * cap.MeanDrift[size_t(k)], 1e-5);
        EXPECT_NEAR(row[2], 1.0 / cap.MeanDrift[size_t(k)], 1e-3 / cap.MeanDrift[size_t(k)]);
        EXPECT_NEAR(row[3], 1.0 / cap.MaxDrift[size_t(k)], 1e-3 / cap.MaxDrift[size_t(k)]);
    }
}

// Pushed along Y (methods 1 and 2) the columns take their values of the Y
// direction through the Y frames' maps; the X direction's values and the X
// girders stay as they were.
TEST_F(SpaceModelTest, PushAlongYFillsTheColumnsOfTheYFrames) {
    for (int method : {1, 2}) {
        AddCond[kAddMethod] = method;
        WriteAll();
        ASSERT_TRUE(strCalc.PreStr3D(Base(1, 0), 1, 0, 0));
        const TRun run = Run(method, 1, 0);
        ASSERT_GE(run.steps.size(), 1u) << method;
        EXPECT_GT(run.steps.back().Levels.Load[0], 1.0) << method;
        const std::vector<float> v = MemberValues(run, 0, 1);
        for (size_t i = 0; i < cols.size(); ++i) {
            EXPECT_GT(v[i], 1.0f) << method << " column " << i;
            EXPECT_EQ(ReadCol(kW62ExColumn, i).Rslt[181], 0.0f) << i;
        }
        for (size_t i = 0; i < beams.size(); ++i) EXPECT_EQ(ReadBeam(kW61ExBeam, i).Rslt[90], 0.0f) << i;
    }
}

// Method 1 shares the loading direction's translation per level and fixes
// the other one and the floor's turn above the base, in both directions; a
// Y frame's columns are mapped to the Y frame of their X axis, and girder
// entries are mapped for the frames of the loading direction only.
TEST_F(SpaceModelTest, MethodOneFixesTheCrossTranslationAndMapsTheFrames) {
    PushGirder(2, 0, 2); // a Y girder on X1 at the roof: W2 record 5
    WriteAll();
    for (int d = 0; d < 2; ++d) {
        ASSERT_TRUE(strCalc.PreStr3D(Base(d, 0), d, 0, 0));
        const TPlasInput3D in = Read3D(d, 0);
        ASSERT_EQ(in.Nodes.size(), 12u);
        ASSERT_EQ(in.Members.size(), 8u + 5u);
        EXPECT_EQ(in.Control.ndir, d);
        EXPECT_EQ(in.Control.method, 0);
        for (const TPlasNode3D& node : in.Nodes) {
            if (node.Z < 0.1) continue;
            const int level = node.Z < 5.0 ? 1 : 2;
            EXPECT_EQ(node.Dof[size_t(d)], in.Loads[size_t(level - 1)].Equation) << d;
            EXPECT_EQ(node.Dof[size_t(1 - d)], 0) << d;
            EXPECT_EQ(node.Dof[5], 0) << d;
            EXPECT_EQ(node.Master, 0);
        }
        for (size_t i = 0; i < cols.size(); ++i) {
            const TExMemberMap& map = ExColMap[i + 1];
            const int iy = int(i) / 4, ix = int(i) % 2;
            EXPECT_EQ(map[size_t(d)], d == 0 ? iy : 1 + 1 + ix) << i;
            ASSERT_GE(map[size_t(2 + d)], 1);
            EXPECT_EQ(in.Members[size_t(map[size_t(2 + d)] - 1)].Kind, kPlasColumn);
        }
        const TExMemberMap& y = ExBeamMap[5];
        if (d == 0) {
            EXPECT_EQ(y[1], -1);
            for (size_t j = 1; j <= 4; ++j) {
                EXPECT_EQ(ExBeamMap[j][0], int(j - 1) / 2);
                EXPECT_EQ(in.Members[size_t(ExBeamMap[j][1] - 1)].Kind, kPlasGirder);
            }
        } else {
            EXPECT_EQ(y[0], 2);
            EXPECT_EQ(y[5], 0);
            ASSERT_GE(y[1], 1);
            const TPlasMember3D& g = in.Members[size_t(y[1] - 1)];
            EXPECT_EQ(g.Kind, kPlasGirder);
            EXPECT_DOUBLE_EQ(in.Nodes[size_t(g.Node[1] - 1)].Y - in.Nodes[size_t(g.Node[0] - 1)].Y, 6.0);
        }
    }
    // The Y frame's own index of each column: the order of the Y frames' cells.
    for (size_t i = 0; i < cols.size(); ++i) {
        const TExMemberMap& map = ExColMap[i + 1];
        const int iy = int(i) / 4, k = (int(i) % 4) / 2;
        EXPECT_EQ(map[5], iy * 2 + k) << i;
        EXPECT_EQ(map[4], int(i) % 4) << i;
    }
}

// Support codes of the base and of an upper node: which of the Z
// translation and the X and Y rotations are free; a base reaction gives the
// Z translation a spring.
TEST_F(SpaceModelTest, SupportCodesFreeTheirDegreesOfFreedom) {
    struct TCase {
        int code;
        bool base;
        std::array<bool, 3> free; // Z, X rotation, Y rotation
    };
    const TCase cases[] = {
        {0, true, {false, true, true}},  {1, true, {true, true, true}},   {2, true, {true, true, true}},
        {3, true, {false, true, true}},  {4, true, {false, false, false}}, {5, true, {true, true, true}},
        {6, true, {false, true, true}},  {7, true, {false, false, true}},  {8, true, {false, true, false}},
        {9, true, {false, false, false}}, {0, false, {true, true, true}},  {2, false, {true, true, true}},
        {5, false, {true, true, true}},  {3, false, {false, true, true}},  {6, false, {false, true, true}},
        {4, false, {false, false, false}}, {7, false, {false, false, false}},
    };
    WriteAll();
    for (const TCase& c : cases) {
        grid[0] = FreshGrid(0);
        grid[1] = FreshGrid(1);
        (c.base ? grid[0] : grid[1])[0][0][10] = int16_t(c.code);
        WriteFloors();
        ASSERT_TRUE(strCalc.PreStr3D(Base(0, 0), 0, 0, 0));
        const TPlasInput3D in = Read3D(0, 0);
        const TPlasNode3D& node = in.Nodes[c.base ? 0 : 4];
        EXPECT_EQ(node.X, 0.0);
        EXPECT_EQ(node.Y, 0.0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(node.Dof[size_t(2 + i)] > 0, c.free[size_t(i)]) << c.code << " " << i;
        if (c.base) {
            EXPECT_EQ(node.Dof[0] + node.Dof[1] + node.Dof[5], 0);
            EXPECT_TRUE(in.Springs.empty());
        }
    }
    // A long-term reaction above 0.1 puts a spring on the fixed Z translation.
    grid[0] = FreshGrid(0);
    grid[1] = FreshGrid(1);
    ExNodeQ[1][0][0][0] = 250.0f;
    SupportCap[1][0] = {10000, 5000};
    WriteAll();
    ASSERT_TRUE(strCalc.PreStr3D(Base(0, 0), 0, 0, 0));
    const TPlasInput3D in = Read3D(0, 0);
    ASSERT_EQ(in.Springs.size(), 1u);
    EXPECT_EQ(in.Nodes[1].Dof[2], in.Springs[0].Equation);
    EXPECT_EQ(in.Nodes[1].Dof[3] + in.Nodes[1].Dof[4], 0); // code 4 frees nothing else
    EXPECT_DOUBLE_EQ(in.SpringCapacity[0].Positive, 100.0 + 250.0);
    EXPECT_DOUBLE_EQ(in.SpringCapacity[0].Negative, 50.0);
    EXPECT_EQ(ExNodeN[1][0][2][0], 1);
    EXPECT_EQ(nExSpring[0], 1);
}

// With a basement below the first modelled level the support code holds
// (AddCond[3] = 0); AddCond[3] = 1 frees the
// base rotations whatever the support code; 2 leaves out the girders of that
// level and holds the base nodes.
TEST_F(SpaceModelTest, BasementRulesAtTheBaseLevel) {
    nExStep = 1;
    for (auto& row : grid[1])
        for (GridPoint& g : row) g[10] = 4; // fixed, unless the rule frees it
    WriteAll();
    for (int rule : {0, 1, 2}) {
        AddCond[kAddBasement] = rule;
        ASSERT_TRUE(strCalc.PreStr3D(Base(0, 0), 0, 0, 0));
        const TPlasInput3D in = Read3D(0, 0);
        ASSERT_EQ(in.Nodes.size(), 8u) << rule;
        for (size_t i = 0; i < 4; ++i) {
            const TPlasNode3D& b = in.Nodes[i];
            EXPECT_NEAR(b.Z, 3.5, 1e-9);
            EXPECT_EQ(b.Dof[0] + b.Dof[1] + b.Dof[2] + b.Dof[5], 0) << rule;
            EXPECT_EQ(b.Dof[3] > 0, rule == 1) << rule;
            EXPECT_EQ(b.Dof[4] > 0, rule == 1) << rule;
        }
        ASSERT_EQ(in.Loads.size(), 1u);
        int girders = 0, columns = 0;
        for (const TPlasMember3D& m : in.Members) {
            girders += m.Kind == kPlasGirder;
            columns += m.Kind == kPlasColumn;
        }
        EXPECT_EQ(columns, 4) << rule;
        EXPECT_EQ(girders, rule == 2 ? 2 : 4) << rule;
        EXPECT_EQ(ExColMap[1][2], -1); // the basement's columns are not in the model
    }
}

// A replaced node is not written and the members at it end at the
// replacing node; the code angle of a vertical column is the section's turn
// only, that of an inclined one turns towards its plan offset.
TEST_F(SpaceModelTest, ReplacedNodesAndCodeAngles) {
    struct TCase {
        int ix, iy; // the replacing node of (0, 0) at level 1
        double lower, upper; // turns of the columns below and above it
    };
    const TCase cases[] = {{0, 1, std::numbers::pi, 0.0}, {1, 0, -std::numbers::pi / 2, std::numbers::pi / 2}};
    for (const TCase& c : cases) {
        const int gone = W4(0, 0, 1), by = W4(c.ix, c.iy, 1);
        Cell(0, 0, 1)[kFramePartner] = by;
        Cell(2, 0, 1)[kFramePartner] = by;
        for (TExColRec& r : cols) r.Data[7] = 0;
        cols[2].Data[7] = 3000; // the X1-Y1 upper column turned by 30 degrees
        WriteAll();
        ASSERT_TRUE(strCalc.PreStr3D(Base(0, 0), 0, 0, 0));
        const TPlasInput3D in = Read3D(0, 0);
        ASSERT_EQ(in.Nodes.size(), 11u);
        const TPlasNode3D* replacing = nullptr;
        for (const TPlasNode3D& n : in.Nodes) {
            EXPECT_FALSE(std::fabs(n.X) < 1e-9 && std::fabs(n.Y) < 1e-9 && std::fabs(n.Z - 3.5) < 1e-9) << gone;
            if (std::fabs(n.X - 6.0 * c.ix) < 1e-9 && std::fabs(n.Y - 6.0 * c.iy) < 1e-9 &&
                std::fabs(n.Z - 3.5) < 1e-9)
                replacing = &n;
        }
        ASSERT_NE(replacing, nullptr);
        const TExMemberMap& lower = ExColMap[1], upper = ExColMap[3];
        const TPlasMember3D& a = in.Members[size_t(lower[2] - 1)];
        const TPlasMember3D& b = in.Members[size_t(upper[2] - 1)];
        EXPECT_EQ(a.Node[1], replacing->No);
        EXPECT_EQ(b.Node[0], replacing->No);
        EXPECT_NEAR(a.CodeAngle, c.lower, 1e-5);
        EXPECT_NEAR(b.CodeAngle, -30.0 * std::numbers::pi / 180.0 + c.upper, 1e-5);
        // A vertical column: the section's turn only.
        const TPlasMember3D& v = in.Members[size_t(ExColMap[2][2] - 1)];
        EXPECT_DOUBLE_EQ(v.CodeAngle, 0.0);
        Cell(0, 0, 1)[kFramePartner] = 0;
        Cell(2, 0, 1)[kFramePartner] = 0;
    }
}

// Node coordinates from the spans after the first axis (the first axis at
// 0, whatever an old file keeps in the spans' item 0), moved nodes by their
// offsets; z from the level and the node's height offset.
TEST_F(SpaceModelTest, NodeCoordinatesStartAtTheFirstAxis) {
    SpanLen[0][0] = 6000.0f; // as a converted old file may keep them
    SpanLen[1][0] = 4000.0f;
    GridPoint& moved = grid[1][1][1]; // X2-Y2 at level 1
    moved[7] = 1;
    moved[5] = 500;
    moved[6] = -250;
    moved[17] = 100;
    WriteAll();
    ASSERT_TRUE(strCalc.PreStr3D(Base(0, 0), 0, 0, 0));
    const TPlasInput3D in = Read3D(0, 0);
    ASSERT_EQ(in.Nodes.size(), 12u);
    for (std::size_t i = 0; i < in.Nodes.size(); ++i) {
        const TPlasNode3D& n = in.Nodes[i];
        const int k = int(i) / 4, ix = int(i) % 2, iy = (int(i) % 4) / 2;
        SCOPED_TRACE(testing::Message() << k << " " << ix << " " << iy);
        const bool shifted = k == 1 && ix == 1 && iy == 1;
        EXPECT_NEAR(n.X, 6.0 * ix + (shifted ? 0.5 : 0.0), 1e-9);
        EXPECT_NEAR(n.Y, 6.0 * iy - (shifted ? 0.25 : 0.0), 1e-9);
        EXPECT_NEAR(n.Z, 3.5 * k + (shifted ? 0.1 : 0.0), 1e-9);
    }
}

// Girder ends: codes and springs of bending about local y, ten times the
// given constant as for columns; bending about z and torsion rigid; a
// column's springs per bending plane.
TEST_F(SpaceModelTest, GirderAndColumnEndSprings) {
    TExBeamRec& g = beams[0];
    g.Data[21] = 1;
    g.Data[22] = 0;
    g.Data[23] = 2;
    g.Data[24] = 500;
    TExColRec& c = cols[0];
    c.Data[12] = c.Data[13] = 1; // bending about y (Y data), ends B and A
    c.Data[14] = 1;
    c.Data[15] = 250;
    c.Data[5] = 0;
    c.Data[4] = 1; // bending about z forced to pins
    WriteAll();
    ASSERT_TRUE(strCalc.PreStr3D(Base(0, 0), 0, 0, 0));
    const TPlasInput3D in = Read3D(0, 0);
    const TPlasMember3D& b = in.Members[size_t(ExBeamMap[1][1] - 1)];
    EXPECT_EQ(b.Kind, kPlasGirder);
    EXPECT_EQ(b.BendYCode[0], kPlasEndSpring);
    EXPECT_EQ(b.BendYCode[1], kPlasEndRigid);
    EXPECT_DOUBLE_EQ(b.SpringY[0], 25.0);
    EXPECT_DOUBLE_EQ(b.SpringY[1], 0.0);
    EXPECT_EQ(b.BendZCode[0] + b.BendZCode[1] + b.TorsionCode[0] + b.TorsionCode[1], 0);
    const TPlasMember3D& m = in.Members[size_t(ExColMap[1][2] - 1)];
    EXPECT_EQ(m.BendYCode[0], kPlasEndSpring);
    EXPECT_EQ(m.BendYCode[1], kPlasEndSpring);
    EXPECT_DOUBLE_EQ(m.SpringY[0], 12.5);
    EXPECT_DOUBLE_EQ(m.SpringY[1], 12.5);
    EXPECT_EQ(m.BendZCode[0], kPlasEndPin);
    EXPECT_EQ(m.BendZCode[1], kPlasEndPin);
    EXPECT_DOUBLE_EQ(m.ColumnLength, 350.0);
    EXPECT_EQ(in.Columns.size(), cols.size());
}

// A wall panel on a girder entry spans to the level above with its four
// corner nodes and acts about local y only; a brace gives two pinned
// diagonals with their axial curves.  Both are mapped with the girder.
TEST_F(SpaceModelTest, WallsAndBracesOfTheLoadingDirection) {
    TExBeamRec& w = beams[0]; // frame 0 (Y1), level 1
    w.Data[12] = 1;
    w.Data[56] = w.Data[57] = w.Data[58] = 1;
    w.Rslt[59] = 5000.0f;
    w.Rslt[60] = 2.0e7f;
    w.Rslt[61] = 4000.0f;
    w.Rslt[64] = 300.0f;
    w.Rslt[66] = 800.0f;
    TExBeamRec& b = beams[2]; // frame 1 (Y2), level 1
    b.Data[9] = 0;
    b.Data[13] = 1;
    b.Rslt[88] = 50.0f;
    b.Rslt[61] = 500.0f;
    b.Rslt[62] = 510.0f;
    b.Rslt[67] = 400.0f;
    b.Rslt[68] = 410.0f;
    AddCond[kAddReduce + 2] = 20; // r3
    WriteAll();
    ASSERT_TRUE(strCalc.PreStr3D(Base(0, 0), 0, 0, 0));
    const TPlasInput3D in = Read3D(0, 0);
    auto node = [&](int ix, int iy, int k) {
        for (const TPlasNode3D& n : in.Nodes)
            if (std::fabs(n.X - 6.0 * ix) < 1e-9 && std::fabs(n.Y - 6.0 * iy) < 1e-9 &&
                std::fabs(n.Z - 3.5 * k) < 1e-9)
                return n.No;
        return 0;
    };

    ASSERT_GE(ExBeamMap[1][4], 1);
    const TPlasMember3D& wall = in.Members[size_t(ExBeamMap[1][4] - 1)];
    EXPECT_EQ(wall.Kind, kPlasWall);
    EXPECT_EQ(wall.Node, (std::array<int32_t, 4>{node(0, 0, 1), node(1, 0, 1), node(0, 0, 2), node(1, 0, 2)}));
    EXPECT_NEAR(wall.E, ConcreteYoung(24.0f, 24.0f), 0.05);
    EXPECT_DOUBLE_EQ(wall.A, 5000.0);
    EXPECT_DOUBLE_EQ(wall.ShearZ, 4000.0);
    EXPECT_DOUBLE_EQ(wall.Iy, 2000.0);
    const TPlasBreaks3D& wb = in.Breaks[size_t(wall.No - 1)];
    EXPECT_EQ(wb.BendingY.Count, (std::array<int32_t, 4>{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(wb.BendingY.Moment[0], 300.0);
    EXPECT_DOUBLE_EQ(wb.BendingY.Moment[3], 300.0);
    EXPECT_DOUBLE_EQ(wb.BendingY.ShearStrength[0], 800.0);
    EXPECT_EQ(wb.BendingZ.Count, (std::array<int32_t, 4>{}));
    EXPECT_EQ(wb.BendingZ.ShearCount, 0);
    EXPECT_EQ(in.Members[size_t(ExBeamMap[1][1] - 1)].Kind, kPlasGirder);

    for (int q = 0; q < 2; ++q) {
        ASSERT_GE(ExBeamMap[3][size_t(2 + q)], 1) << q;
        const TPlasMember3D& d = in.Members[size_t(ExBeamMap[3][size_t(2 + q)] - 1)];
        EXPECT_EQ(d.Kind, kPlasBrace0 + q);
        const std::array<int32_t, 4> ends = q == 0 ? std::array<int32_t, 4>{node(0, 1, 1), node(1, 1, 2), 0, 0}
                                                   : std::array<int32_t, 4>{node(1, 1, 1), node(0, 1, 2), 0, 0};
        EXPECT_EQ(d.Node, ends) << q;
        EXPECT_EQ(d.BendYCode, (std::array<int32_t, 2>{kPlasEndPin, kPlasEndPin}));
        EXPECT_EQ(d.BendZCode, (std::array<int32_t, 2>{kPlasEndPin, kPlasEndPin}));
        EXPECT_EQ(d.TorsionCode, (std::array<int32_t, 2>{}));
        EXPECT_DOUBLE_EQ(d.A, 50.0);
        EXPECT_DOUBLE_EQ(d.E, 20500.0);
        const TPlasBreaks3D& db = in.Breaks[size_t(d.No - 1)];
        EXPECT_EQ(db.Axial.TensionCount, 1);
        EXPECT_DOUBLE_EQ(db.Axial.TensionStrength[0], 500.0 + 10 * q);
        EXPECT_DOUBLE_EQ(db.Axial.TensionRatio[0], 0.002);
        EXPECT_EQ(db.Axial.CompressionCount, 1);
        EXPECT_DOUBLE_EQ(db.Axial.CompressionStrength, 400.0 + 10 * q);
        EXPECT_EQ(db.BendingY.Count, (std::array<int32_t, 4>{}));
    }
}

// A missing floor file ends the writer with the file layer's error naming it.
TEST_F(SpaceModelTest, MissingFloorFileIsNamed) {
    WriteAll();
    ASSERT_TRUE(QFile::remove(FloorFileName(1)));
    try {
        strCalc.PreStr3D(Base(0, 0), 0, 0, 0);
        FAIL() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_EQ(e.FileName(), FloorFileName(1));
    }
}

} // namespace space_model_test
