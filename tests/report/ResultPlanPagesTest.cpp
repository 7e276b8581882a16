// The result and load plans drawn whole: the tip loads of cantilever slabs
// in the additional-load plan (job 24) and the support reactions (job 55)
// rendered into a PDF.
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "report/PlanDraw.h"
#include "report/PlanValues.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

class ResultPlanPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        PrnScale1 = 5.0f;
        bOutEmpty = bPlanOrder = false;
    }
    void TearDown() override { PrintForm = nullptr; }
    // Two 6000 mm spans along X, one of 5000 mm along Y, one storey.
    void Build() {
        kvtest::SetSpans({6000, 6000}, {5000});
        kvtest::SetFloors({0, 3500});
        const int column = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        const int girder = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        kvtest::PlaceGrid(girder, column);
    }
    // A cantilever slab of 1500 mm outside the girder in BeamInfo row, with
    // tip load `load` (kN/m x 100).
    static void Cantilever(int row, int load) {
        auto& b = BeamInfo[static_cast<std::size_t>(row)];
        b[kBeamCanti] = 1;
        b[kBeamCantiSlab] = 0;
        b[kBeamCantiLen] = 1500;
        b[kBeamCantiLoad] = static_cast<int16_t>(load);
    }
    // Saves the floors and reads floor 0 back for job `job`, the result
    // arrays cleared.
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
    // Floor 0 of job drawn on canvas c (a fresh recording page when null).
    void Draw(int job, kv::TCanvas* c = nullptr) {
        if (!c) {
            canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
            c = canvas.get();
        }
        int Th = 0, Tw = 0, L = 0;
        form->SetTextCell(*c, Th, Tw, L);
        int y0 = form->PrnTop;
        form->PrnStartX = form->PrnStartY = 0;
        EXPECT_EQ(DrawFloorPlan(*form, *c, job, 0, form->PrnLeft, y0, Th, Tw), 1);
        form->SetPrnFont(*c, 1, th, tw);
    }

    std::unique_ptr<TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    int th = 0, tw = 0;
};

TEST_F(ResultPlanPagesTest, TipLoadTexts) {
    EXPECT_EQ(PlanTipLoadText(250), QStringLiteral("(2.5)"));
    EXPECT_EQ(PlanTipLoadText(1234), QStringLiteral("(12.34)"));
    EXPECT_EQ(PlanTipLoadText(300), QStringLiteral("(3)"));
}

TEST_F(ResultPlanPagesTest, CantileverTipLoadCentredOnTheOuterEdge) {
    Build();
    Cantilever(NodeInfo[0][0][kNodeBeamX], 250);  // below the X girder on Y1
    Cantilever(NodeInfo[0][0][kNodeBeamY], 1234); // left of the Y girder on X1
    Cantilever(NodeInfo[1][0][kNodeBeamX], 0);    // no tip load: not drawn in job 24
    Load(24);
    Draw(24);
    const auto lines = canvas->RecordsOf(kv::TDrawOp::Line);
    // The outer edge below the X girder: 3 Tw left of its middle, Th above.
    const kv::TDrawRecord* x = canvas->FindText(QStringLiteral("(2.5)"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Font.Angle, 0);
    bool edge = false;
    for (const auto& r : lines)
        edge |= r.Points[0].y() == r.Points[1].y() && r.Points[0].y() == x->Points[0].y() + th &&
                (r.Points[0].x() + r.Points[1].x()) / 2 == x->Points[0].x() + 3 * tw;
    EXPECT_TRUE(edge);
    // Left of the Y girder: turned, Th left of the edge's middle, 3 Tw below.
    const kv::TDrawRecord* y = canvas->FindText(QStringLiteral("(12.34)"));
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->Font.Angle, 900);
    edge = false;
    for (const auto& r : lines)
        edge |= r.Points[0].x() == r.Points[1].x() && r.Points[0].x() == y->Points[0].x() + th &&
                (r.Points[0].y() + r.Points[1].y()) / 2 == y->Points[0].y() - 3 * tw;
    EXPECT_TRUE(edge);
    EXPECT_EQ(canvas->Texts().filter(QStringLiteral("(")).size(), 2);
    // The framing plan draws the slabs without their tip loads.
    Load(2);
    Draw(2);
    EXPECT_EQ(canvas->FindText(QStringLiteral("(2.5)")), nullptr);
}

TEST_F(ResultPlanPagesTest, ReactionsWithSeismicReactionsInBothDirections) {
    Build();
    Load(55);
    for (int ix = 0; ix <= 2; ++ix)
        for (int iy = 0; iy <= 1; ++iy) {
            auto& w = NodeWork[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
            w[2] = 300.0f + 10 * ix + iy;   // long-term
            w[3] = -120.0f, w[19] = 118.0f; // X+, X-
            w[4] = 95.0f, w[20] = -97.0f;   // Y+, Y-
        }
    // A node of a cantilever-tip axis carries no reaction of its own.
    NodeInfo[2][1][kNodeState] = 1;
    Draw(55);
    const QStringList t = canvas->Texts();
    for (int ix = 0; ix <= 2; ++ix)
        for (int iy = 0; iy <= 1; ++iy)
            EXPECT_EQ(t.contains(QStringLiteral(" %1").arg(300 + 10 * ix + iy)), !(ix == 2 && iy == 1))
                << ix << " " << iy;
    EXPECT_EQ(t.count(QStringLiteral("  95")), 5); // cut to the width of "-120"
    EXPECT_EQ(t.count(QStringLiteral(" -97")), 5);
}

// Job 55 drawn into a PDF (kept in KV_PAGE_PDF_DIR when it is set).
TEST_F(ResultPlanPagesTest, RenderReactionsToPdf) {
    Build();
    Load(55);
    // Long-term, X+, Y+, X- and Y- reactions (kN) of the six supports, a
    // snow reaction at the middle ones.
    const float values[3][2][5] = {
        {{412.6f, -380.2f, 95.1f, 378.9f, -90.4f}, {388.0f, -101.7f, 210.4f, 99.5f, -212.8f}},
        {{803.4f, 2.5f, 160.2f, -3.1f, -158.7f}, {751.9f, 1.8f, -640.0f, -2.0f, 600.2f}},
        {{420.1f, 388.3f, -96.0f, -371.5f, 92.2f}, {-35.0f, 99.8f, -205.6f, -101.1f, 207.3f}}};
    for (int ix = 0; ix <= 2; ++ix)
        for (int iy = 0; iy <= 1; ++iy) {
            auto& w = NodeWork[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
            const float* v = values[ix][iy];
            w[2] = v[0], w[3] = v[1], w[4] = v[2], w[19] = v[3], w[20] = v[4];
            w[18] = ix == 1 ? 24.0f : 0.0f;
        }
    const QString pdf = qEnvironmentVariable("KV_PAGE_PDF_DIR", kvtest::TempRoot()) + "/reaction-plan.pdf";
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    kv::TPainterCanvas pc(&writer);
    form->SetPageGeometry(writer.width(), writer.height(), 600, writer.height() / 297.0);
    form->SetJobScale(55);
    SetPlanNodeView(*form);
    Draw(55, &pc);
    pc.End();
    EXPECT_FALSE(pc.Failed());
    EXPECT_GT(QFile(pdf).size(), 1000);
}

} // namespace
