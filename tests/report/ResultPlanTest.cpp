// Values of the result and load plans: support reactions and node loads.
#include "model/Globals.h"
#include "report/PlanDraw.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace {

TEST(ResultPlanTest, ReactionLinesCutToTheWidestAndMarked) {
    // 120 - 150 < 0 marks the X+ line; "-150" is the widest (4 characters).
    EXPECT_EQ(PlanReactionLines(120, -150, 90, 0, 0, 0),
              QStringList({QStringLiteral(" 120"), QStringLiteral("-150*"), QStringLiteral("  90"),
                           QStringLiteral("   0"), QStringLiteral("   0")}));
    // A snow reaction of 12 follows the first line; rounding 0.4 adds nothing.
    EXPECT_EQ(PlanReactionLines(120, -150, 90, 0, 0, 12)[0], QStringLiteral(" 120 (12)"));
    EXPECT_EQ(PlanReactionLines(120, -150, 90, 0, 0, 0.4f)[0], QStringLiteral(" 120"));
    // A negative long-term reaction marks the first line; -5 + 3 < 0 the Y+,
    // -5 + 6 >= 0 leaves the Y- unmarked.
    const QStringList n = PlanReactionLines(-5, 10, 20, 3, 6, 0);
    EXPECT_EQ(n, QStringList({QStringLiteral("-5*"), QStringLiteral("10"), QStringLiteral("20"),
                              QStringLiteral(" 3*"), QStringLiteral(" 6")}));
}

TEST(ResultPlanTest, NodeLoadLinesInTenthsShortestForm) {
    NodeLoad n{};
    n.PLoadX = 15;  // 1.5
    n.PLoadY = -20; // -2
    n.PLoad = 1000; // 100
    n.MLoadX = 5;
    n.MLoadY = 0;
    n.XLoad = 30;
    n.XLoadV = 1;
    n.XLoadM = 125;
    n.YLoad = 40;
    n.YLoadV = 2;
    n.YLoadM = -7;
    EXPECT_EQ(PlanNodeLoadLines(n), QStringList({QStringLiteral("( 1.5, -2, 100, 0.5, 0 )"),
                                                 QStringLiteral("( 3, 0, 0.1, 0, 12.5 )"),
                                                 QStringLiteral("( 0, 4, 0.2, -0.7, 0 )")}));
}

} // namespace

// ---------------------------------------------------------------------------
// The value texts of the other plan jobs
// ---------------------------------------------------------------------------

#include "common/TextNumbers.h"
#include "model/FloorFile.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/RecordingCanvas.h"
#include "report/PlanValues.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"

namespace {

TEST(ResultPlanTest, SeismicWeightTurnsTheSnowShareToTheShortTermFactor) {
    // 500 - 100 x 0.70 + 100 x 0.35 = 465 with the heavy-snow option.
    EXPECT_EQ(PlanSeismicWeightText(500, 100, 480, 2, 70, 35), QStringLiteral("465"));
    // Ordinary snow, or no snow load: the dead plus seismic live load.
    EXPECT_EQ(PlanSeismicWeightText(500, 100, 480, 1, 70, 35), QStringLiteral("480"));
    EXPECT_EQ(PlanSeismicWeightText(500, 0.1f, 480, 2, 70, 35), QStringLiteral("480"));
}

TEST(ResultPlanTest, ValueTexts) {
    EXPECT_EQ(PlanMoveText(300, -200, 0), QStringLiteral("( 300, -200, 0 )"));
    EXPECT_EQ(PlanWeightLines(12.4f, 1234.6f),
              QStringList({QStringLiteral("   12"), QStringLiteral("(1235)")}));
    EXPECT_EQ(PlanAxialText(-250.5f, 0.1f), QStringLiteral("-250")); // halves to even, share too small
    EXPECT_EQ(PlanAxialText(301, -12.6f), QStringLiteral("301(-13)"));
    EXPECT_EQ(PlanStiffText(1234), QStringLiteral("123.4"));
    EXPECT_EQ(PlanDriftText(250.4f), QStringLiteral("1/250"));
    EXPECT_EQ(PlanDriftText(0.1f), QString());
    // Areas to the nearest whole cm2, halves to even; an area of 0.1 or
    // less is left out on either side.
    EXPECT_EQ(PlanWallAreaText(123.9f, 45.2f), QStringLiteral("124(45)"));
    EXPECT_EQ(PlanWallAreaText(122.5f, 45.5f), QStringLiteral("122(46)"));
    EXPECT_EQ(PlanWholeArea(1507.5), QStringLiteral("1508"));
    EXPECT_EQ(PlanWallAreaText(0.1f, 45), QStringLiteral("(45)"));
    EXPECT_EQ(PlanWallAreaText(50, 0.05f), QStringLiteral("50"));
    NodeWorkRecord w{};
    w[5] = 0.12f; // 1.2 mm
    w[9] = -0.3f;
    w[13] = 1;
    EXPECT_EQ(PlanDisplacementLines(w), QStringList({QStringLiteral("(   1.2,   0.0,   0.0 )"),
                                                     QStringLiteral("(   0.0,  -3.0,   0.0 )"),
                                                     QStringLiteral("(   0.0,   0.0,  10.0 )")}));
    // 120 mm x 20 kN/m3 / 1000 + 0.5 kN/m2.
    EXPECT_EQ(PlanSubWallWeightText(2, 120, 20, 500, 0, 0), QStringLiteral("( 2.90:全長 )"));
    EXPECT_EQ(PlanSubWallWeightText(1, 120, 20, 0, 1000, 2500), QStringLiteral("( 2.40:1000-2500 )"));
    EXPECT_DOUBLE_EQ(PlanSubWallArea(100, 150), 150);
    EXPECT_LT(PlanSubWallArea(99, 150), 0);
}

TEST(ResultPlanTest, LoadLabels) {
    BeamLoad l{};
    l.UserNum = 3;
    l.Comment = QStringLiteral("  機械 ");
    EXPECT_EQ(PlanLoadLabel(l, 2, true), QStringLiteral("<3↑:機械>"));
    EXPECT_EQ(PlanLoadLabel(l, -1, false), QStringLiteral("<3>"));
    l.Comment = QStringLiteral("  ");
    EXPECT_EQ(PlanLoadLabel(l, 0, true), QStringLiteral("<3→>"));
    l.UserNum = 0;
    EXPECT_EQ(PlanLoadLabel(l, 0, true), QString());
    // Cut to the characters that fit before the right edge.
    EXPECT_EQ(PlanCutToWidth(QStringLiteral("<12:abc>"), 100, 150, 10), QStringLiteral("<12:a"));
    EXPECT_EQ(PlanCutToWidth(QStringLiteral("<12>"), 150, 150, 10), QString());
}

// A two-span, one-bay floor drawn alone with the results put into the work
// arrays.
class ResultPlanDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        PrnScale1 = 5.0f;
        bOutEmpty = bPlanOrder = false;
        bOutLoadCom = true;
    }
    void TearDown() override {
        PrintForm = nullptr;
        bOutLoadCom = false;
    }
    void Build(float secondSpan = 6000) {
        kvtest::SetSpans({6000, secondSpan}, {5000});
        kvtest::SetFloors({0, 3500});
        column = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        girder = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        kvtest::PlaceGrid(girder, column);
    }
    // Saves the floors and reads floor 0 back for job `job`.
    void Load(int job) {
        kvtest::Derive();
        kvtest::SaveAllFloors();
        form->GetPrnJob(1);
        form->SetJobScale(job);
        nCurKai = 0;
        LoadFloor(0, 1);
        UpdateFloor();
        SetPlanNodeView(*form);
        if (WorkBeam.size() < BeamInfo.size()) WorkBeam.resize(BeamInfo.size());
        if (WorkCol.size() < ColumnInfo.size()) WorkCol.resize(ColumnInfo.size());
        for (auto& w : WorkBeam) w = WorkForBeam{}, w.Data.fill(-1);
        for (auto& w : WorkCol) w = WorkForCol{};
        for (auto& row : NodeWork) row.fill(NodeWorkRecord{});
    }
    // Floor 0 of job drawn on a fresh page.
    void Draw(int job) {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        int Th = 0, Tw = 0, L = 0;
        form->SetTextCell(*canvas, Th, Tw, L);
        int y0 = form->PrnTop;
        form->PrnStartX = form->PrnStartY = 0;
        EXPECT_EQ(DrawFloorPlan(*form, *canvas, job, 0, form->PrnLeft, y0, Th, Tw), 1);
    }
    QStringList Texts() const { return canvas->Texts(); }
    // Lines drawn in pen width w.
    std::vector<kv::TDrawRecord> Lines(int width) const {
        std::vector<kv::TDrawRecord> out;
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line))
            if (r.Pen.Width == width && r.Pen.Color == kv::clBlack) out.push_back(r);
        return out;
    }
    QPoint NodePx(int ix, int iy) const {
        return QPoint(NodeView[ix][iy][kLinkPixX], NodeView[ix][iy][kLinkPixY]);
    }

    std::unique_ptr<TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    int column = -1, girder = -1;
};

TEST_F(ResultPlanDrawTest, FloorRulesOfTheJobs) {
    Build();
    kvtest::Derive();
    kvtest::SaveAllFloors();
    form->GetPrnJob(1);
    form->HanryokuKai = 1;
    for (auto& r : form->PrnKaiWrk) r[14] = r[16] = 0;
    const int top = 3;
    struct Case {
        int job;
        std::array<bool, 4> out; // floors 0..3
    } cases[] = {
        {45, {false, false, false, true}},  {46, {false, false, false, true}},
        {53, {false, false, false, true}},  {54, {false, false, false, true}},
        {82, {false, false, false, true}},  {84, {false, false, false, true}},
        {86, {false, false, false, true}},  {57, {true, false, false, false}},
        {56, {false, true, true, true}},    {55, {false, false, true, true}},
        {30, {false, false, false, false}},
    };
    for (const Case& c : cases)
        for (int f = 0; f <= top; ++f)
            EXPECT_EQ(PlanFloorLeftOut(*form, c.job, f, top), c.out[f]) << c.job << " " << f;
    // A floor with nothing placed is left out, except by the mat job.
    form->PrnKaiWrk[0][14] = -1;
    EXPECT_TRUE(PlanFloorLeftOut(*form, 45, 0, top));
    EXPECT_FALSE(PlanFloorLeftOut(*form, 56, 0, top));
}

TEST_F(ResultPlanDrawTest, SecondCentreOnlyWhenApart) {
    Build();
    Load(86);
    StoryCentre = {600, 250, 700, 260};
    for (float d : {0.05f, 0.2f}) {
        StoryCentre2 = {600 + d, 250, 700, 260 - d};
        Draw(86);
        const int n = d > 0.15f ? 2 : 1;
        EXPECT_EQ(Texts().count(QStringLiteral("+ G")), n) << d;
        EXPECT_EQ(Texts().count(QStringLiteral("+ L")), n) << d;
    }
    // The centre of gravity at 6 m: on the middle X axis, whose label is
    // centred on it the same way.
    const auto* g = canvas->FindText(QStringLiteral("+ G"));
    const auto* axis = canvas->FindText(JikuKaiName[1]);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(g->Points[0].x(), axis->Points[0].x());
}

TEST_F(ResultPlanDrawTest, ColumnLoadLabelCutAtTheRightEdge) {
    Build(25000); // the right column close to the right edge
    const int entry = kvtest::AddMemberLoad(7, QStringLiteral("abcdefghijklmnop"), 10);
    for (int iy = 0; iy <= 1; ++iy) {
        ColumnInfo[NodeInfo[2][iy][kNodeColumn]][kColLoad] = static_cast<int16_t>(entry);
        ColumnInfo[NodeInfo[2][iy][kNodeColumn]][kColLoadDir] = 3;
    }
    Load(24);
    Draw(24);
    int Th = 0, Tw = 0;
    form->SetPrnFont(*canvas, 1, Th, Tw);
    int labels = 0;
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text)) {
        if (!r.Text.startsWith(QStringLiteral("<7"))) continue;
        ++labels;
        EXPECT_LE(r.Points[0].x() + r.Text.size() * Tw, form->PrnRight);
        EXPECT_GT(r.Points[0].x() + (r.Text.size() + 1) * Tw, form->PrnRight);
    }
    EXPECT_EQ(labels, 2);
}

TEST_F(ResultPlanDrawTest, DisplacementsLeaveOutStarAxes) {
    Build();
    kvtest::SetAxisName(0, 2, QStringLiteral("*"));
    Load(57);
    for (int ix = 0; ix <= 2; ++ix)
        for (int iy = 0; iy <= 1; ++iy) NodeWork[ix][iy][5] = 0.1f * (ix + 1);
    Draw(57);
    const QStringList t = Texts();
    EXPECT_EQ(t.count(QStringLiteral("(   1.0,   0.0,   0.0 )")), 2);
    EXPECT_EQ(t.count(QStringLiteral("(   2.0,   0.0,   0.0 )")), 2);
    EXPECT_EQ(t.count(QStringLiteral("(   3.0,   0.0,   0.0 )")), 0);
    // No node symbols in this job: nothing but lines and texts.
    EXPECT_TRUE(canvas->RecordsOf(kv::TDrawOp::Ellipse).empty());
}

TEST_F(ResultPlanDrawTest, SubBeamWallAreaFromOneHundredMillimetres) {
    struct Case {
        int length;
        QString area; // empty: none written
    } cases[] = {
        {50, QString()},
        {99, QString()},
        {100, QStringLiteral("(150)")},
        {400, QStringLiteral("(600)")},
        {1005, QStringLiteral("(1508)")}}; // 1507.5 cm2 to the even neighbour
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        kvtest::FreshModel();
        Build();
        const int b1 = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 250, 500);
        kvtest::PutPattern(0, 0, 0, 1, 1);
        const int row = kvtest::AddSubBeam(0, 1, 7, b1);
        auto& b = SlabInfo[0].Beam[row];
        b[kSubBeamWall] = 1;
        b[kSubBeamWallThick] = 150;
        b[kSubBeamWallStart] = 1000;
        b[kSubBeamWallLen] = static_cast<int16_t>(c.length);
        Load(82);
        Draw(82);
        const QStringList t = Texts().filter(QStringLiteral("("));
        if (c.area.isEmpty())
            EXPECT_TRUE(t.isEmpty()) << t.join('|').toStdString();
        else
            EXPECT_EQ(t, QStringList({c.area}));
        // The wall's line is drawn in every case, along the sub-beam.
        int walls = 0;
        for (const auto& r : Lines(form->PrnBoldLine))
            if (r.Points[0].x() == r.Points[1].x()) ++walls;
        EXPECT_EQ(walls, 1);
    }
}

TEST_F(ResultPlanDrawTest, WallGirdersAndColumnValues) {
    Build();
    const int wallRow = NodeInfo[0][0][kNodeBeamX];
    kvtest::SetWall(wallRow, 1, 150, 1000, 2000); // one opening
    Load(82);
    WorkBeam[wallRow].Data[2] = 1;
    WorkBeam[wallRow].Rslt[6] = 123.9f;
    WorkBeam[wallRow].Rslt[7] = 45.2f;
    Draw(82);
    EXPECT_TRUE(Texts().contains(QStringLiteral("124(45)")));
    // Two bold parts either side of the opening; the girders without a wall
    // are not drawn.
    EXPECT_EQ(Lines(form->PrnBoldLine).size(), 2u);

    // Job 53: the wall's shear once it bears; the column's shears turned.
    WorkBeam[wallRow].Data[12] = 1;
    WorkBeam[wallRow].Rslt[8] = 88.4f;
    const int col = NodeInfo[1][0][kNodeColumn];
    ColumnInfo[col][kColAngle] = 3000;
    WorkCol[col].Rslt[1] = 12.6f;
    WorkCol[col].Rslt[2] = 7;
    WorkCol[col].Data[5] = 1; // no Y value
    Draw(53);
    EXPECT_TRUE(Texts().contains(QStringLiteral("88")));
    const auto* x = canvas->FindText(QStringLiteral("13"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Font.Angle, -300);
    EXPECT_FALSE(Texts().contains(QStringLiteral("7")));
}

} // namespace
