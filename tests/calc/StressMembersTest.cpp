// The member writers of the stress stage: fixed-end loads adjusted to the
// end releases (SetCmq, SetCmqNi), walls as panels or diagonals, braces,
// columns over two floors, the principal-axis note and bad frame records.
#include "calc/StressModelFixture.h"
#include "model/SettingsGlobals.h"

#include <cmath>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

// C_i, C_j, M0, Q_i, Q_j of a uniform load w = 10 kN/m over 6 m: fixed-end
// moments -+30 kN.m, simple-beam moment 45, shears 30.
struct TCmq {
    double v[5] = {-30.0, 30.0, 45.0, 30.0, 30.0};
};

TEST(SetCmq, EndReleases) {
    const double L = 6.0, EI = 2100.0 * 10.0; // E.I of the member line
    struct Case {
        const char* name;
        int ci, cj;
        double spring;
        double Ci, Cj, Qi, Qj;
    };
    const Case cases[] = {
        // Rigid ends: the moments stay, the shears stay (C_i + C_j = 0).
        {"rigid", 0, 0, 0.0, -30.0, 30.0, 30.0, 30.0},
        // Pinned at i: C_j grows by half of -C_i, the shears move by
        // 1.5 C_j / L.
        {"pin i", 1, 0, 0.0, 0.0, 45.0, 30.0 - 45.0 / 6.0, 30.0 + 45.0 / 6.0},
        {"pin j", 0, 1, 0.0, -45.0, 0.0, 30.0 + 45.0 / 6.0, 30.0 - 45.0 / 6.0},
        // Two pins: no end moments, the simple-beam shears.
        {"two pins", 1, 1, 0.0, 0.0, 0.0, 30.0, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCmq q;
        TStressAnalysis::SetCmq(q.v, c.ci, c.cj, EI, L, c.spring);
        EXPECT_NEAR(q.v[0], c.Ci, 1e-9);
        EXPECT_NEAR(q.v[1], c.Cj, 1e-9);
        EXPECT_NEAR(q.v[2], 45.0, 1e-12); // M0 is not changed
        EXPECT_NEAR(q.v[3], c.Qi, 1e-9);
        EXPECT_NEAR(q.v[4], c.Qj, 1e-9);
        // Vertical equilibrium is kept.
        EXPECT_NEAR(q.v[3] + q.v[4], 60.0, 1e-9);
    }
}

TEST(SetCmq, SpringEndBetweenPinAndRigid) {
    // A spring at i of stiffness k against 6EI/L: the fixity factor
    // a = k / (k + 6EI/L) of the solver; the moments lie between the
    // pinned and the rigid values, and for k = 6EI/L (a = 1/2):
    // M_i = a (2 + 1) C_i / (2 + a) = -18, M_j = (2 + a) C_j - (1 - a) C_i
    // over (2 + a) = (75 + 15) / 2.5 = 36.
    const double L = 6.0, EI = 2100.0 * 10.0;
    const double sixEI = 6.0 * EI / (L * 100.0);
    TCmq q;
    TStressAnalysis::SetCmq(q.v, 1, 0, EI, L, sixEI);
    EXPECT_NEAR(q.v[0], -18.0, 1e-9);
    EXPECT_NEAR(q.v[1], 36.0, 1e-9);
    EXPECT_NEAR(q.v[3], 30.0 - 18.0 / 6.0, 1e-9);
    // A very stiff spring is a rigid end, a very soft one a pin.
    TCmq stiff, soft;
    TStressAnalysis::SetCmq(stiff.v, 1, 0, EI, L, sixEI * 1e9);
    TStressAnalysis::SetCmq(soft.v, 1, 0, EI, L, sixEI * 1e-9);
    EXPECT_NEAR(stiff.v[0], -30.0, 1e-6);
    EXPECT_NEAR(soft.v[1], 45.0, 1e-6);
    // Rigid zones of 50 cm at each end: the solver takes 6EI/L' over the
    // flexible 500 cm, so the same spring gives a = k / (k + 6EI/500) and
    // the result is that of a 500 cm span with k scaled to match.
    TCmq zoned, same;
    TStressAnalysis::SetCmq(zoned.v, 1, 0, EI, L, sixEI, 100.0);
    const double a = sixEI / (sixEI + 6.0 * EI / 500.0);
    TStressAnalysis::SetCmq(same.v, 1, 0, EI, L, a / (1.0 - a) * sixEI);
    EXPECT_NEAR(zoned.v[0], same.v[0], 1e-9);
    EXPECT_NEAR(zoned.v[1], same.v[1], 1e-9);
    EXPECT_GT(zoned.v[0], -18.0 + 1e-6); // the shorter flexible part is stiffer than the spring
}

TEST(SetCmq, AxialGroupOfAnInclinedMember) {
    double ni[5];
    MatOpt[kMatInclinedAxial] = 1;
    TStressAnalysis::SetCmqNi(ni, 30.0, 20.0, 0.0, 6.0); // level
    for (double v : ni) EXPECT_EQ(v, 0.0);
    TStressAnalysis::SetCmqNi(ni, 30.0, 20.0, 1.2, 6.0);
    EXPECT_NEAR(ni[3], 6.0, 1e-12);
    EXPECT_NEAR(ni[4], 4.0, 1e-12);
    MatOpt[kMatInclinedAxial] = 0; // the axial terms are an option
    TStressAnalysis::SetCmqNi(ni, 30.0, 20.0, 1.2, 6.0);
    EXPECT_EQ(ni[3], 0.0);
}

class StressMembers : public kvtest::StressModel {
protected:
    // The first girder of the X frame on Y axis 0 starting at X axis 0 on
    // floor k: its W2 record.
    int GirderX(int k) {
        LoadFloor(k, 1);
        return BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamNumber];
    }
};

TEST_F(StressMembers, GirdersAndColumnsOfARegularBuilding) {
    Build({6000, 6000}, {5000}, {0, 3500, 3500});
    ASSERT_TRUE(Write()) << ::testing::PrintToString(MessageCodes());
    // 3 floors x (2 X girders x 2 + 3 Y girders) and 2 floors x 6 columns.
    EXPECT_EQ(Count(1), 12);
    EXPECT_EQ(Count(2), 9);
    EXPECT_EQ(Count(3), 12);
    EXPECT_EQ(counts.Members, 33);
    const TStr3DMember* g = FirstOfKind(1);
    ASSERT_NE(g, nullptr);
    const TBeamWorkRec rec = kvtest::BeamRec(maps.MemberRecord[1]);
    EXPECT_DOUBLE_EQ(g->A, rec.Rslt[1]);
    EXPECT_NEAR(g->Iy, rec.Rslt[2] / 10000.0, 1e-9); // no stiffness factor yet: 1.0
    EXPECT_FLOAT_EQ(static_cast<float>(g->E), KaiStory[0][kStressConcreteE]);
    EXPECT_DOUBLE_EQ(g->Poisson, 0.2);
    EXPECT_NEAR(calc.Stress().MaxBeamLen[0], 600.0, 1e-6);
    EXPECT_NEAR(calc.Stress().MaxBeamLen[1], 500.0, 1e-6);
    // Columns: the structural story height, one floor each.
    int col = 0;
    for (size_t m = 1; m < calc.Stress().MemberIndex.size() && col == 0; ++m)
        if (calc.Stress().MemberIndex[m][0] == 3) col = maps.MemberRecord[m];
    ASSERT_GT(col, 0);
    EXPECT_GT(calc.Stress().ColLength[col], 3.0f);
    for (size_t r = 1; r < maps.OffFloorColumn.size(); ++r) EXPECT_EQ(maps.OffFloorColumn[r], 0);
    // The self-weight of every girder is a member-load line.
    EXPECT_EQ(counts.MemberLoads[0], 21);
}

TEST_F(StressMembers, StoryTableGivesTheFrameItsStoreyHeights) {
    // Storeys of 4.0, 3.0 and 3.5 m: with the story table prepared as the
    // stage's driver does, the floors' nodes stand at 0, 4.0, 7.0 and
    // 10.5 m and every column rises by its storey's height.
    Build({6000, 6000}, {5000}, {0, 4000, 3000, 3500});
    calc.Stress().PrepareStoryTable(true);
    ASSERT_TRUE(Write()) << ::testing::PrintToString(MessageCodes());
    const double levels[] = {0.0, 4.0, 7.0, 10.5};
    const auto& nodes = calc.Stress().StrModel.Input.Nodes;
    const auto z = [&](int no) { return nodes.at(static_cast<size_t>(no) - 1).Z; };
    int columns = 0;
    for (size_t m = 1; m < calc.Stress().MemberIndex.size(); ++m) {
        if (calc.Stress().MemberIndex[m][0] != 3) continue;
        const int floor = maps.ColumnFloor[maps.MemberRecord[m]];
        ASSERT_TRUE(floor >= 0 && floor < 3) << floor;
        EXPECT_NEAR(z(calc.Stress().MemberIndex[m][1]), levels[floor], 1e-9) << m;
        EXPECT_NEAR(z(calc.Stress().MemberIndex[m][2]), levels[floor + 1], 1e-9) << m;
        ++columns;
    }
    EXPECT_EQ(columns, 3 * 6);
}

TEST_F(StressMembers, WallAsPanelOrAsDiagonals) {
    Build({6000, 6000}, {5000}, {0, 3500, 3500});
    const int r = GirderX(0);
    TBeamWorkRec rec = kvtest::BeamRec(r);
    rec.Data[12] = 1;  // wall over one span
    rec.Data[3] = 150; // 150 mm thick
    rec.Rslt[13] = 0.0f;
    kvtest::PutBeamRec(r, rec);

    GlobalOpt[kOptWallModel] = 1;
    ASSERT_TRUE(Write());
    ASSERT_EQ(Count(8), 1);
    const TStr3DMember* w = FirstOfKind(8);
    EXPECT_EQ(w->Kind, 1);
    for (int n : w->Node) EXPECT_GT(n, 0);
    EXPECT_NEAR(w->A, 15.0 * 600.0, 1e-6);                               // t (l - o)
    EXPECT_NEAR(w->Iy, 600.0 * 600.0 * 600.0 * 15.0 / 12.0 / 1e4, 1e-3); // l^3 t / 12
    EXPECT_EQ(Count(4) + Count(5), 0);

    GlobalOpt[kOptWallModel] = 0;
    rec.Rslt[13] = 120.0f; // equivalent brace area
    kvtest::PutBeamRec(r, rec);
    ASSERT_TRUE(Write());
    EXPECT_EQ(Count(8), 0);
    ASSERT_EQ(Count(4), 1);
    ASSERT_EQ(Count(5), 1);
    for (int kind : {4, 5}) {
        const TStr3DMember* d = FirstOfKind(kind);
        EXPECT_EQ(d->BendYCode, (std::array<int32_t, 2>{1, 1}));
        EXPECT_EQ(d->BendZCode, (std::array<int32_t, 2>{1, 1}));
        EXPECT_NEAR(d->A, 120.0, 1e-6); // wall stiffness ratio 1.0
    }
    // First diagonal from the start below to the end above, the second
    // from the end below to the start above.
    const int p00 = Point(0, 0, 0), p10 = Point(0, 1, 0), p01 = Point(1, 0, 0), p11 = Point(1, 1, 0);
    EXPECT_EQ(FirstOfKind(4)->Node[0], maps.NodeIndex[p00]);
    EXPECT_EQ(FirstOfKind(4)->Node[1], maps.NodeIndex[p11]);
    EXPECT_EQ(FirstOfKind(5)->Node[0], maps.NodeIndex[p10]);
    EXPECT_EQ(FirstOfKind(5)->Node[1], maps.NodeIndex[p01]);

    // On the top floor no wall or brace is written.
    for (int rr : {r}) {
        TBeamWorkRec none = kvtest::BeamRec(rr);
        none.Data[12] = 0;
        kvtest::PutBeamRec(rr, none);
    }
    const int top = GirderX(2);
    TBeamWorkRec t = kvtest::BeamRec(top);
    t.Data[12] = 1;
    t.Data[3] = 150;
    t.Rslt[13] = 120.0f;
    kvtest::PutBeamRec(top, t);
    for (int model : {0, 1}) {
        GlobalOpt[kOptWallModel] = static_cast<int16_t>(model);
        ASSERT_TRUE(Write());
        EXPECT_EQ(Count(4) + Count(5) + Count(8), 0);
    }
}

TEST_F(StressMembers, BracesByTypeAndTensionBraces) {
    Build({6000, 6000}, {5000}, {0, 3500, 3500});
    const int r = GirderX(0);
    TBeamWorkRec rec = kvtest::BeamRec(r);
    rec.Data[13] = 1;  // brace over one span
    rec.Data[27] = 0;  // area entered directly
    rec.Data[3] = 200; // 20 cm2
    kvtest::PutBeamRec(r, rec);
    struct Case {
        int type;
        int nFirst, nSecond;
        double area;
    };
    const Case cases[] = {{0, 1, 1, 20.0}, {1, 0, 1, 20.0}, {2, 1, 0, 20.0}, {3, 1, 1, 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rec.Data[9] = static_cast<int16_t>(c.type);
        kvtest::PutBeamRec(r, rec);
        ASSERT_TRUE(Write());
        EXPECT_EQ(Count(4), c.nFirst);
        EXPECT_EQ(Count(5), c.nSecond);
        const TStr3DMember* d = FirstOfKind(c.nFirst ? 4 : 5);
        EXPECT_NEAR(d->A, c.area, 1e-9);
        EXPECT_DOUBLE_EQ(d->E, nSteelMat);
    }
    // Tension braces are left out of the long-term run on request.
    MatOpt[kMatNoTensionBraceLong] = 1;
    ASSERT_TRUE(Write(1));
    EXPECT_EQ(Count(4) + Count(5), 0);
    MatOpt[kMatNoTensionBraceLong] = 0;
}

TEST_F(StressMembers, TwoStoreyColumnAndPrincipalAxisNote) {
    // Point (1, 0) of floor 1 is no node: the column of floor 0 there runs
    // to floor 2, the X girders pass over it.
    Build({6000, 6000}, {5000}, {0, 3500, 3500, 3500}, [](int k) {
        if (k == 0) ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColAngle] = 1600; // 16 degrees
        if (k != 1) return;
        const int col = NodeInfo[1][0][kNodeColumn];
        ColumnInfo[col].fill(0);
        ColumnInfo[col][kColSection] = -1;
        NodeInfo[1][0][kNodeColumn] = -1;
        const int gx = NodeInfo[0][0][kNodeBeamX];
        BeamInfo[gx][kBeamSpan] = 2;
        const int gx2 = NodeInfo[1][0][kNodeBeamX];
        BeamInfo[gx2].fill(0);
        BeamInfo[gx2][kBeamSection] = -1;
        NodeInfo[1][0][kNodeBeamX] = -1;
        const int gy = NodeInfo[1][0][kNodeBeamY];
        BeamInfo[gy].fill(0);
        BeamInfo[gy][kBeamSection] = -1;
        NodeInfo[1][0][kNodeBeamY] = -1;
        NodeInfo[1][0][kNodeState] = -1;
    });
    ASSERT_TRUE(Write()) << ::testing::PrintToString(MessageCodes());
    int twoStorey = 0;
    for (size_t m = 1; m < calc.Stress().MemberIndex.size(); ++m) {
        if (calc.Stress().MemberIndex[m][0] != 3) continue;
        const int rec = maps.MemberRecord[m];
        if (maps.OffFloorColumn[rec] != 2) continue;
        ++twoStorey;
        EXPECT_NEAR(calc.Stress().ColLength[rec], calc.Stress().StdKaidaka[0] + calc.Stress().StdKaidaka[1],
                    1e-5);
        EXPECT_EQ(maps.ColumnFloor[rec], 0);
    }
    EXPECT_EQ(twoStorey, 1);
    // The column turned by 16 degrees gets the note 219 with its frame,
    // floor and position.
    int n219 = 0;
    for (int i = 1; i <= nMsg; ++i)
        if (MsgList[i].Code == 219) {
            ++n219;
            EXPECT_EQ(MsgList[i].Dir, 0); // frame 0 counted over both directions: X frame 0
            EXPECT_EQ(MsgList[i].Floor, 0);
            EXPECT_EQ(MsgList[i].Axis, 0);
        }
    EXPECT_EQ(n219, 1);
}

TEST_F(StressMembers, BadRecordsAndPointsWithoutNodes) {
    Build({6000, 6000}, {5000}, {0, 3500, 3500});
    // A frame record naming a W2 record outside the file: 301 and a fatal
    // stop.
    const int saved = nW2Num;
    nW2Num = 3;
    EXPECT_FALSE(Write());
    nW2Num = saved;
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_EQ(MessageCodes(), std::vector<int>{301});

    // A girder end without a solver node: the girder is not written.
    calc.bFatalErr = false;
    nMsg = 0;
    counts = {};
    maps = {};
    ASSERT_TRUE(calc.Stress().PreStr1(Wrk(), 0, 0, 0, counts, maps));
    const int full = [&] {
        TStrCounts c2 = counts;
        TStrMaps m2 = maps;
        EXPECT_TRUE(calc.PreStr2(Wrk(), 0, 0, 0, 0, c2, m2));
        return c2.Members;
    }();
    maps.NodeIndex[Point(2, 2, 1)] = 0; // a roof corner: an X and a Y girder and the column below
    ASSERT_TRUE(calc.PreStr2(Wrk(), 0, 0, 0, 0, counts, maps));
    EXPECT_EQ(counts.Members, full - 3);
}

TEST_F(StressMembers, StoryStiffnessRunOfTheLoadStage) {
    // The drift rule of the rigidity ratio needs the story stiffness: the
    // load stage runs the solver in story-stiffness mode on the members.
    GlobalOpt[kOptDriftMethod] = 2;
    Build({6000, 6000}, {5000}, {0, 3500, 3500});
    ASSERT_FALSE(calc.SolverResults.empty());
    EXPECT_EQ(calc.SolverResults[0], 0);
    TStrMaps m2;
    TStrCounts c2;
    ASSERT_TRUE(calc.Stress().PreStr11(Wrk(), m2, c2));
    ASSERT_TRUE(calc.PreStr21(Wrk(), m2, c2));
    EXPECT_EQ(c2.Members, 33);
    EXPECT_TRUE(calc.Stress().StrModel.Input.Cases.empty());
}

} // namespace
