// The stress stage: the node writer (DOFs by support code, masters at the
// centre of gravity, springs, node loads, messages) and the driver (run
// selection, solver failures, reactions, brace shares, W7, reruns).  The
// load stage's W4, W5 and W20 are written here directly.
#include "calc/CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "stress/Str3DExchange.h"
#include "support/Fixture.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace kv6;

namespace {

constexpr int kAnalysed = 13;

// A run whose solver and result readers are scripted.
class TStrCalc : public TTheCalc {
public:
    using TTheCalc::TTheCalc;
    std::vector<int> Results = {3}; // StrMain results in call order (last repeats)
    std::vector<int> Modes;         // mode field of "In1" at each solver call
    std::vector<int> CaseCounts;    // load-case field of "In1"
    std::function<void(int, TStrMaps&)> OnPost1;
    int Calls = 0;

protected:
    int StrMain(TStr3D&, const QString& path) override {
        QFile f(path + "In1");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList head = QString::fromLatin1(f.readLine()).simplified().split(' ');
        CaseCounts.push_back(head.value(2).toInt());
        Modes.push_back(head.size() > 6 ? head[6].toInt() : -1);
        const int r = Results[std::min<size_t>(Calls, Results.size() - 1)];
        ++Calls;
        return r;
    }
    bool PostStr1(const QString&, int c, const TStrCounts&, TStrMaps& maps) override {
        if (OnPost1) OnPost1(c, maps);
        return true;
    }
    bool PostStr3(const QString&, int, const TStrCounts&, TStrMaps&) override { return true; }
    bool PostStr4(const QString&, int, const TStrCounts&, TStrMaps&) override { return true; }
    // The driver's runs have no members: the story checks are scripted.
    bool PostStr2(const TStrMaps&, int, kv::TBinaryFile&) override { return true; }
    void Judge1() override {}
    // The driver's tests need no members.
    bool PreStr2(const QString&, int, int, int, int, TStrCounts&, TStrMaps&) override { return true; }
    // Nor the loads of the mat-foundation case.
    void CalcStrBase(const QString&, int& nNode, int& nMemb) override { nNode = nMemb = 0; }
};

void WriteSingles(int file, int64_t pos, const std::vector<float>& v) {
    kv::TBinaryFile f;
    f.SetCheck(kv::TIOCheck::Raise);
    f.OpenUpdate(WorkFileName(file));
    f.Seek(pos);
    for (float x : v) f.WriteSingle(x);
    ASSERT_TRUE(f.Close());
}

void CreateZeros(int file, int64_t bytes) {
    kv::TBinaryFile f;
    f.SetCheck(kv::TIOCheck::Raise);
    f.Create(WorkFileName(file));
    f.WriteZeros(bytes);
    ASSERT_TRUE(f.Close());
}

// W5 with no code lists: per floor weight (block 0) and story shears X, Y
// (blocks 9 and 10).
void WriteW5(const std::vector<float>& w, const std::vector<float>& qx, const std::vector<float>& qy) {
    const int n = JikuKaiNum[2] + 1;
    kv::TBinaryFile f;
    f.SetCheck(kv::TIOCheck::Raise);
    f.Create(WorkFileName(5));
    f.WriteInt32(0);
    for (int i = 0; i < n; ++i) f.WriteInt32(0);
    for (int b = 0; b < 16; ++b)
        for (int i = 0; i < n; ++i) f.WriteSingle(b == 0 ? w[i] : b == 9 ? qx[i] : b == 10 ? qy[i] : 0.0f);
    ASSERT_TRUE(f.Close());
}

// Grid points of a floor: (ix, iy) -> point number.
int PointOf(int ix, int iy) {
    return NodeInfo[ix][iy][kNodeNumber];
}

// Two floors (base and roof) over a 2 x 1-bay plan of 6 m x 5 m, every
// point a node, support code 0, weight w (kN) at every roof point, W20
// with no deductions and a column below every roof point.
class StressStage : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500});
        NumberMembers();
        EachFloor([](int, int, int) {});
        MakeNodeWorkFile();
        for (int f = 0; f <= 1; ++f) {
            LoadFloor(f, 1);
            for (int ix = 0; ix <= 2; ++ix)
                for (int iy = 0; iy <= 1; ++iy) SetWeight(PointOf(ix, iy), f == 1 ? 100.0f : 0.0f);
        }
        std::vector<int32_t> col(nW4Num + 1, 0);
        LoadFloor(1, 1);
        for (int ix = 0; ix <= 2; ++ix)
            for (int iy = 0; iy <= 1; ++iy) col[PointOf(ix, iy)] = 1;
        WriteW20(col);
        WriteW5({0, 600}, {0, 120}, {0, 120});
        KaiStory[0][kStressHeight] = 350.0f; // story height above the base (cm)
        KaiStory[1][kStressForceX] = 100.0f;
        KaiStory[1][kStressForceY] = 100.0f;
    }

    // Runs fn(floor, ix, iy) on every point of every floor and marks every
    // point a node of the model; saves the floors.
    template <class F> void EachFloor(F fn) {
        for (int f = 0; f <= JikuKaiNum[2]; ++f) {
            LoadFloor(f, 1);
            for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
                for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
                    NodeInfo[ix][iy][kAnalysed] = 1;
                    fn(f, ix, iy);
                }
            SaveFloorFile(f);
        }
    }
    void SetPoint(int floor, int ix, int iy, int item, int16_t value) {
        LoadFloor(floor, 1);
        NodeInfo[ix][iy][item] = value;
        SaveFloorFile(floor);
    }
    void SetWeight(int point, float g0) {
        WriteSingles(kNodeWorkFile, int64_t(point - 1) * kNodeRecordBytes + 20, {g0});
    }
    int PointAt(int floor, int ix, int iy) {
        LoadFloor(floor, 1);
        return PointOf(ix, iy);
    }
    void WriteW20(const std::vector<int32_t>& col) {
        kv::TBinaryFile f;
        f.SetCheck(kv::TIOCheck::Raise);
        f.Create(WorkFileName(20));
        for (int p = 1; p <= nW4Num; ++p) f.WriteSingle(0.0f);
        for (int p = 1; p <= nW4Num; ++p) f.WriteInt32(col[p]);
        ASSERT_TRUE(f.Close());
    }

    // Node lines of "In2" by node number: fields 1..11.
    std::map<int, std::vector<double>> ReadIn2() {
        calc.Stress().WriteStrFiles(Wrk(), 0);
        std::map<int, std::vector<double>> nodes;
        QFile f(Wrk() + "In2");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        while (!f.atEnd()) {
            std::vector<double> d;
            Str3DParseLine(f.readLine().toStdString(), 11, d);
            nodes[static_cast<int>(d[1])] = d;
        }
        return nodes;
    }
    // DOF numbers (ux, uy, uz, tx, ty, tz) of a point.
    std::array<int, 6> Dofs(const std::map<int, std::vector<double>>& in2, int point) {
        const auto& d = in2.at(maps.NodeIndex.at(point));
        std::array<int, 6> r{};
        for (int i = 0; i < 6; ++i) r[i] = static_cast<int>(d[5 + i]);
        return r;
    }
    bool Write(int nSwitch = 0) { return calc.Stress().PreStr1(Wrk(), nSwitch, 0, 0, counts, maps); }
    QString Wrk() const { return strWorkBase + "."; }
    static double LoadOn(const std::vector<TStr3DNodeLoad>& l, int dof) {
        double s = 0.0;
        for (const auto& x : l)
            if (x.Equation == dof) s += x.Value;
        return s;
    }
    static bool HasLine(const std::vector<TStr3DNodeLoad>& l, int dof) {
        for (const auto& x : l)
            if (x.Equation == dof) return true;
        return false;
    }

    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TStrCalc calc{sink, stages};
    TStrCounts counts;
    TStrMaps maps;
};

TEST_F(StressStage, MasterAtTheCentreOfGravity) {
    ASSERT_TRUE(Write());
    // Equal weights: the plan centre (6 m, 2.5 m).
    EXPECT_NEAR(KaiStory[1][kStressCentreX], 600.0, 1e-3);
    EXPECT_NEAR(KaiStory[1][kStressCentreY], 250.0, 1e-3);
    const int m = calc.Stress().KaiNumG[1][0];
    ASSERT_GT(m, 0);
    auto in2 = ReadIn2();
    EXPECT_NEAR(in2[m][2], 6.0, 1e-9);
    EXPECT_NEAR(in2[m][3], 2.5, 1e-9);
    EXPECT_EQ(in2[m][11], -1.0);
    EXPECT_NEAR(in2[m][4], 3.5, 1e-9); // floor level: story height 350 cm
    EXPECT_EQ(in2[m][7], 0.0);         // no vertical DOF on the master

    // 100 kN more at corner (0, 0): W = 700; x = 100 (2 (0 + 6000 + 12000)) / 700
    // = 5142.857 mm, y = 300 . 5000 / 700 = 2142.857 mm.
    SetWeight(PointAt(1, 0, 0), 200.0f);
    KaiStory[1][kStressForceX] = KaiStory[1][kStressForceY] = 100.0f;
    ASSERT_TRUE(Write());
    EXPECT_NEAR(KaiStory[1][kStressCentreX], 514.2857, 1e-3);
    EXPECT_NEAR(KaiStory[1][kStressCentreY], 214.2857, 1e-3);
}

TEST_F(StressStage, NodeWeightIsTheWholeVerticalLoadLessTheDeduction) {
    // Every roof point: own load 10 kN, X and Y girder reactions 60 and
    // 50 kN, deduction 20 kN: 100 kN each.
    LoadFloor(1, 1);
    std::vector<float> deduction(nW4Num + 1, 0.0f);
    for (int ix = 0; ix <= 2; ++ix)
        for (int iy = 0; iy <= 1; ++iy) {
            const int p = PointOf(ix, iy);
            WriteSingles(kNodeWorkFile, int64_t(p - 1) * kNodeRecordBytes + 20, {10.0f, 60.0f, 50.0f});
            deduction[p] = 20.0f;
        }
    const auto writeW20 = [&] {
        kv::TBinaryFile f;
        f.SetCheck(kv::TIOCheck::Raise);
        f.Create(WorkFileName(20));
        for (int p = 1; p <= nW4Num; ++p) f.WriteSingle(deduction[p]);
        for (int p = 1; p <= nW4Num; ++p) f.WriteInt32(1);
        ASSERT_TRUE(f.Close());
    };
    writeW20();
    ASSERT_TRUE(Write());
    EXPECT_NEAR(calc.Stress().KaiWeightG[1][0], 600.0, 1e-3);
    EXPECT_NEAR(KaiStory[1][kStressCentreX], 600.0, 1e-3);
    EXPECT_NEAR(KaiStory[1][kStressCentreY], 250.0, 1e-3);
    // The long-term vertical load line keeps the node's own load: the
    // girders bring their reactions as member loads.
    const int uz = maps.NodeZDof[PointAt(1, 0, 0)];
    EXPECT_NEAR(LoadOn(calc.Stress().StrModel.Input.Cases[0].NodeLoads, uz), -10.0, 1e-6);
    // The Y girders' reactions (Single 2) are no horizontal X force of the
    // node: without node loads it carries none.
    for (int ix = 0; ix <= 2; ++ix)
        for (int iy = 0; iy <= 1; ++iy) EXPECT_EQ(NodeWork[ix][iy][2], 0.0f) << ix << "," << iy;

    // A point whose deduction exceeds its load weighs nothing (-80 kN is
    // not summed): 500 kN over the other five, x = 100 (0 + 2 . 6000 +
    // 2 . 12000) / 500 = 7200 mm, y = 100 . 3 . 5000 / 500 = 3000 mm.
    deduction[PointAt(1, 0, 0)] = 200.0f;
    writeW20();
    KaiStory[1][kStressForceX] = KaiStory[1][kStressForceY] = 100.0f;
    ASSERT_TRUE(Write());
    EXPECT_NEAR(calc.Stress().KaiWeightG[1][0], 500.0, 1e-3);
    EXPECT_NEAR(KaiStory[1][kStressCentreX], 720.0, 1e-3);
    EXPECT_NEAR(KaiStory[1][kStressCentreY], 300.0, 1e-3);

    // Deductions above every point's load: a weightless floor keeps 306.
    for (float& d : deduction) d = 200.0f;
    writeW20();
    nMsg = 0;
    EXPECT_FALSE(Write());
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{306});
    EXPECT_EQ(calc.Stress().KaiNumG[1][0], 0);
    EXPECT_EQ(calc.Stress().KaiWeightG[1][0], 0.0f);
}

TEST_F(StressStage, DofPatternBySupportCode) {
    // Per code: base (uz, tx, ty) free?, upper floor following the master
    // (uz, tx, ty) free?
    struct Case {
        int code;
        std::array<bool, 3> base, upper;
    };
    const Case cases[] = {
        {0, {false, true, true}, {true, true, true}},  {1, {true, true, true}, {true, true, true}},
        {3, {false, true, true}, {false, true, true}}, {4, {false, false, false}, {false, false, false}},
        {5, {true, true, true}, {true, true, true}},   {6, {false, true, true}, {false, true, true}},
        {7, {false, false, true}, {true, true, true}}, {8, {false, true, false}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetPoint(0, 1, 0, kNodeSupport, static_cast<int16_t>(c.code));
        SetPoint(1, 1, 0, kNodeSupport, static_cast<int16_t>(c.code));
        ASSERT_TRUE(Write());
        auto in2 = ReadIn2();
        const auto b = Dofs(in2, PointAt(0, 1, 0));
        EXPECT_EQ(b[0], 0);
        EXPECT_EQ(b[1], 0);
        EXPECT_EQ(b[5], 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(b[2 + i] > 0, c.base[i]) << i;
        const auto u = Dofs(in2, PointAt(1, 1, 0));
        EXPECT_EQ(u[0], calc.Stress().KaiFreeX[1][0]);
        EXPECT_EQ(u[1], calc.Stress().KaiFreeY[1][0]);
        EXPECT_GT(u[5], 0);
        EXPECT_EQ(in2.at(maps.NodeIndex[PointAt(1, 1, 0)])[11], calc.Stress().KaiNumG[1][0]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(u[2 + i] > 0, c.upper[i]) << i;
        // A support for every restrained vertical translation and spring.
        const int node = maps.NodeIndex[PointAt(0, 1, 0)];
        EXPECT_EQ(maps.SupportIndex[node] > 0, !c.base[0] || c.code == 5);
    }
}

TEST_F(StressStage, StarAxisBaseNodeIsFreeVertically) {
    SetPoint(0, 0, 0, kNodeSupport, 4);
    JikuKaiName[0] = "*";
    ASSERT_TRUE(Write());
    auto in2 = ReadIn2();
    const auto b = Dofs(in2, PointAt(0, 0, 0));
    EXPECT_EQ(b[0], 0);
    EXPECT_GT(b[2], 0);
    EXPECT_GT(b[3], 0);
    EXPECT_GT(b[4], 0);
}

TEST_F(StressStage, SeismicAngleSplitsTheFloorForce) {
    GlobalOpt[kOptSeismicAngle] = 30;
    KaiStory[1][kStressForceY] = 0.0f;
    ASSERT_TRUE(Write());
    const auto& x = calc.Stress().StrModel.Input.Cases[1].NodeLoads;
    EXPECT_NEAR(LoadOn(x, calc.Stress().KaiFreeX[1][0]), 86.6025, 1e-3); // cos 30 . 100
    EXPECT_NEAR(LoadOn(x, calc.Stress().KaiFreeY[1][0]), -50.0, 1e-3);   // -sin 30 . 100
    EXPECT_TRUE(calc.Stress().StrModel.Input.Cases[2].NodeLoads.empty());
}

TEST_F(StressStage, VerticalSpringSupport) {
    const int p = PointAt(0, 2, 1);
    SetWeight(p, 40.0f);
    SetPoint(0, 2, 1, kNodeSupport, 5);
    SetPoint(0, 2, 1, kNodeSpring, 2);
    SetPoint(0, 2, 1, kNodeSpringFrac, 500);
    ASSERT_TRUE(Write());
    const int uz = maps.NodeZDof[p];
    ASSERT_GT(uz, 0);
    EXPECT_FALSE(HasLine(calc.Stress().StrModel.Input.Cases[0].NodeLoads, uz));
    ASSERT_EQ(calc.Stress().StrModel.Input.Springs.size(), 1u);
    EXPECT_EQ(calc.Stress().StrModel.Input.Springs[0].Equation, uz);
    EXPECT_NEAR(calc.Stress().StrModel.Input.Springs[0].Constant, 25.0, 1e-9); // (2 + 0.5) x 10
    EXPECT_GT(maps.SupportIndex[maps.NodeIndex[p]], 0);
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{254});
    // The weight on an ordinary base node is a downward line.
    SetPoint(0, 2, 1, kNodeSupport, 1);
    ASSERT_TRUE(Write());
    EXPECT_NEAR(LoadOn(calc.Stress().StrModel.Input.Cases[0].NodeLoads, maps.NodeZDof[p]), -40.0, 1e-6);
}

TEST_F(StressStage, LongTermRunHasNoSeismicLinesAndNo317) {
    // A node off the rigid floor, no column below, with a horizontal load.
    LoadFloor(1, 1);
    kvtest::AddNodeLoad(1, 1, "P", 0, 50, 0); // 5 kN in X
    NodeInfo[1][1][kNodeSupport] = 2;
    SaveFloorFile(1);
    std::vector<int32_t> col(nW4Num + 1, 1);
    col[PointAt(1, 1, 1)] = 0;
    WriteW20(col);

    ASSERT_TRUE(Write(1)) << ::testing::PrintToString(kvtest::MessageCodes());
    EXPECT_TRUE(calc.Stress().StrModel.Input.Cases[1].NodeLoads.empty());
    EXPECT_TRUE(calc.Stress().StrModel.Input.Cases[2].NodeLoads.empty());
    EXPECT_TRUE(kvtest::MessageCodes().empty());
    calc.Stress().WriteStrFiles(Wrk(), 1);
    EXPECT_FALSE(QFileInfo(Wrk() + "1002").size() > 0);
    EXPECT_FALSE(QFileInfo(Wrk() + "1003").size() > 0);

    KaiStory[1][kStressForceX] = KaiStory[1][kStressForceY] = 100.0f;
    ASSERT_TRUE(Write(0));
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{317});
    EXPECT_EQ(MsgList[1].Dir, 0);
}

TEST_F(StressStage, AllUpperNodesOffTheRigidFloor) {
    EachFloor([](int f, int ix, int iy) {
        if (f == 1) NodeInfo[ix][iy][kNodeSupport] = 2;
    });
    EXPECT_FALSE(Write());
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{306});
    EXPECT_EQ(MsgList[1].Floor, 1);
    EXPECT_EQ(calc.Stress().KaiNumG[1][0], 0);
    auto in2 = ReadIn2();
    const auto u = Dofs(in2, PointAt(1, 0, 0));
    for (int d : u) EXPECT_GT(d, 0);

    // With the node-by-node seismic option 306 is only a note.
    nMsg = 0;
    calc.bFatalErr = false;
    GlobalOpt[kOptNodeSeismic] = 1;
    EXPECT_TRUE(Write());
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{306});
}

TEST_F(StressStage, FloorWithoutColumnAndBuildingWithoutSupport) {
    EachFloor([](int f, int ix, int iy) {
        if (f == 0) NodeInfo[ix][iy][kNodeColumn] = -1;
    });
    EXPECT_FALSE(Write());
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{307});

    SetUp();
    nMsg = 0;
    calc.bFatalErr = false;
    EachFloor([](int f, int ix, int iy) {
        if (f == 0) NodeInfo[ix][iy][kNodeSupport] = 1;
    });
    EXPECT_FALSE(Write());
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{308});
}

TEST_F(StressStage, BadPointAndNodeLoadNumbers) {
    SetPoint(1, 0, 0, kNodeLoad, 150); // beyond the node-load list
    EXPECT_FALSE(Write());
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{301});

    SetPoint(1, 0, 0, kNodeLoad, -1);
    SetPoint(1, 0, 0, kNodeNumber, static_cast<int16_t>(nW4Num + 1));
    nMsg = 0;
    EXPECT_FALSE(Write());
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{301});
}

TEST_F(StressStage, ConcreteYoungsModulus) {
    // 3350 (23 / 24)^2 (24 / 60)^(1/3) = 2266.9 kN/cm2.
    LoadFloor(0, 1);
    KaiBasic[kFloorColumnWeight] = 0;
    KaiBasic[kFloorBeamWeight] = 2400;
    KaiBasic[kFloorFc] = 24;
    SaveFloorFile(0);
    LoadFloor(1, 1);
    KaiBasic[kFloorBeamWeight] = 0;
    SaveFloorFile(1);
    ASSERT_TRUE(Write());
    EXPECT_NEAR(KaiStory[0][kStressConcreteE], 2266.9, 0.05);
    EXPECT_FLOAT_EQ(KaiStory[1][kStressConcreteE], 2100.0f); // unset
    EXPECT_FLOAT_EQ(KaiStory[0][kStressColumnConcreteE], 2100.0f);
}

TEST_F(StressStage, TwinStartAboveTheTopSharesRigidFloorOne) {
    GlobalOpt[kOptTwinTower] = 1;
    GlobalOpt[kOptTwinFloor] = 5;
    ASSERT_TRUE(Write());
    for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(KaiStory[1][11 + i], KaiStory[1][i]) << i;
    EXPECT_EQ(calc.Stress().KaiNumG[1][1], calc.Stress().KaiNumG[1][0]);
    EXPECT_EQ(calc.Stress().KaiFreeX[1][1], calc.Stress().KaiFreeX[1][0]);
}

TEST_F(StressStage, StoryStiffnessRun) {
    ASSERT_TRUE(calc.Stress().PreStr11(Wrk(), maps, counts));
    EXPECT_EQ(calc.Stress().KaiNumG[1][0], 0);
    ASSERT_GT(calc.Stress().KaiFreeX[1][0], 0);
    auto in2 = ReadIn2();
    for (auto& [no, d] : in2) EXPECT_EQ(d[11], 0.0); // no masters
    const auto u = Dofs(in2, PointAt(1, 2, 1));
    EXPECT_EQ(u[0], calc.Stress().KaiFreeX[1][0]);
    EXPECT_EQ(u[1], calc.Stress().KaiFreeY[1][0]);
    EXPECT_EQ(u[5], 0);
}

// Driver.

TEST_F(StressStage, SolverFailuresBecomeFatalMessages) {
    const std::pair<int, int> table[] = {{-4, 304}, {-3, 303}, {-2, 302}, {-1, 301}};
    for (auto [rc, code] : table) {
        SCOPED_TRACE(rc);
        nMsg = 0;
        calc.bFatalErr = false;
        calc.Calls = 0;
        calc.Results = {rc};
        EXPECT_FALSE(calc.CalcStr(0));
        EXPECT_TRUE(calc.bFatalErr);
        EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{code});
        EXPECT_FALSE(QFile::exists(Wrk() + "In1"));
        EXPECT_FALSE(QFile::exists(Wrk() + "In2"));
    }
}

TEST_F(StressStage, BraceSharesFactorsAndW7) {
    KaiKind[0] = {1, 0};
    const auto shares = [this](float braceX, float braceY) {
        calc.OnPost1 = [=](int c, TStrMaps&) {
            if (c == 1)
                KaiStory[0][kStressColumnShearX] = 100.0f - braceX, KaiStory[0][kStressBraceShearX] = braceX;
            if (c == 2)
                KaiStory[0][kStressColumnShearY] = 100.0f - braceY, KaiStory[0][kStressBraceShearY] = braceY;
        };
    };
    shares(80.0f, 50.0f);
    EXPECT_TRUE(calc.CalcStr(0));
    EXPECT_NEAR(KaiStory[0][kStressBraceShareX], 0.8, 1e-6);
    EXPECT_EQ(KaiLoad[0][kLoadBraceUpX], 1500);
    EXPECT_EQ(KaiLoad[0][kLoadBraceUpY], 1350); // trunc(1350.1)
    EXPECT_EQ(QFileInfo(WorkFileName(7)).size(), 124 * (JikuKaiNum[2] + 1));
    // Field 0 block of W7 holds the story heights (cm).
    kv::TBinaryFile w7;
    w7.OpenRead(WorkFileName(7));
    EXPECT_FLOAT_EQ(w7.ReadSingle(), 350.0f);

    // No story shear: 315, no brace share computed, the run fails.
    nMsg = 0;
    shares(0.0f, 50.0f);
    calc.OnPost1 = [](int c, TStrMaps&) {
        if (c == 2) KaiStory[0][kStressColumnShearY] = KaiStory[0][kStressBraceShearY] = 50.0f;
    };
    EXPECT_FALSE(calc.CalcStr(0));
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{315});
    EXPECT_FLOAT_EQ(KaiStory[0][kStressBraceShareX], 0.0f);
}

TEST_F(StressStage, ReleasedRigidFloorsRunLongTermThenSeismic) {
    MatOpt[kMatLongFloorFree] = 1;
    calc.OnPost1 = [](int c, TStrMaps&) {
        if (c > 0) KaiStory[0][kStressColumnShearX] = KaiStory[0][kStressColumnShearY] = 100.0f;
    };
    EXPECT_TRUE(calc.CalcStrControl());
    EXPECT_EQ(calc.Modes, (std::vector<int>{1, 2}));
    EXPECT_EQ(calc.CaseCounts, (std::vector<int>{1, 3}));
    int n414 = 0;
    for (int c : kvtest::MessageCodes()) n414 += c == 414;
    EXPECT_EQ(n414, 1);
    // Without the options one run of all cases.
    MatOpt[kMatLongFloorFree] = 0;
    calc.Modes.clear();
    EXPECT_TRUE(calc.CalcStrControl());
    EXPECT_EQ(calc.Modes, std::vector<int>{0});
}

// A long-term-only run leaves the story checks (W9) to the seismic run.
TEST_F(StressStage, LongTermOnlyRunMakesNoStoryChecks) {
    QFile::remove(WorkFileName(9));
    ASSERT_TRUE(calc.CalcStr(1));
    EXPECT_FALSE(QFile::exists(WorkFileName(9)));
}

TEST_F(StressStage, SnowWithoutLoadLinesMakesNoSnowRun) {
    SnowOpt[kSnowKind] = 1;
    calc.Load().SnowIndex[1] = 1;
    CreateZeros(32, int64_t(nW4Num) * 24);
    calc.OnPost1 = [](int c, TStrMaps&) {
        if (c > 0) KaiStory[0][kStressColumnShearX] = KaiStory[0][kStressColumnShearY] = 100.0f;
    };
    EXPECT_TRUE(calc.CalcStr(0));
    EXPECT_EQ(calc.Calls, 1);
    // With snow loads on the roof the snow case is solved too.
    LoadFloor(1, 1);
    WriteSingles(32, int64_t(PointOf(1, 0) - 1) * 24, {30.0f});
    calc.Calls = 0;
    calc.CaseCounts.clear();
    EXPECT_TRUE(calc.CalcStr(0));
    EXPECT_EQ(calc.Calls, 2);
    EXPECT_EQ(calc.CaseCounts[1], 1);
    EXPECT_EQ(SnowOpt[kSnowCaseDone], 1);
}

TEST_F(StressStage, ShortTermReactionAboveLongTermOnlyWithoutTensionBraces) {
    const int p = PointAt(0, 0, 0);
    calc.OnPost1 = [&](int c, TStrMaps& m) {
        const int s = m.SupportIndex[m.NodeIndex[p]];
        m.Reaction.at(s) = c == 0 ? 10.0f : -30.0f;
        if (c > 0) KaiStory[0][kStressColumnShearX] = KaiStory[0][kStressColumnShearY] = 100.0f;
    };
    EXPECT_TRUE(calc.CalcStr(0));
    int n310 = 0;
    for (int c : kvtest::MessageCodes()) n310 += c == 310;
    EXPECT_EQ(n310, 2); // X and Y
    kv::TBinaryFile w4;
    w4.OpenRead(WorkFileName(kNodeWorkFile));
    w4.Seek(int64_t(p - 1) * kNodeRecordBytes + 20 + 4 * 21);
    EXPECT_FLOAT_EQ(w4.ReadSingle(), 10.0f);  // long-term reaction
    EXPECT_FLOAT_EQ(w4.ReadSingle(), -30.0f); // X
    EXPECT_FLOAT_EQ(w4.ReadSingle(), -30.0f); // Y
    EXPECT_FLOAT_EQ(w4.ReadSingle(), 30.0f);  // -X
    w4.Close();

    nMsg = 0;
    nTensionBrace = 1;
    EXPECT_TRUE(calc.CalcStr(0));
    for (int c : kvtest::MessageCodes()) EXPECT_NE(c, 310);
}

TEST_F(StressStage, FailedRerunIsANote) {
    BetaOpt[kBetaCaseDone] = 1;
    calc.Results = {3, -3};
    calc.OnPost1 = [](int c, TStrMaps&) {
        if (c > 0) KaiStory[0][kStressColumnShearX] = KaiStory[0][kStressColumnShearY] = 100.0f;
    };
    EXPECT_TRUE(calc.CalcStr(0));
    EXPECT_FALSE(calc.bFatalErr);
    EXPECT_EQ(kvtest::MessageCodes(), std::vector<int>{303});
}

} // namespace
