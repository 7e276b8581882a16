// The floor framing plan of the report (job 2): the floor loop and its
// headings, the parts of a plan larger than the page, and the members
// drawn to scale.
#include "common/CommandGuard.h"
#include "model/ColumnSize.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/PlanDraw.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>

using namespace kv6;

namespace {

using TPage = std::vector<kv::TDrawRecord>;

class FloorPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        PageIndexList.clear();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
        // Job 2 alone, also in the standardized report.
        for (int j = 0; j < static_cast<int>(form->JobWriters.size()); ++j)
            if (j != 2) form->JobWriters[j] = nullptr;
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        PrnScale1 = 5.0f; // 1:200
        bPlanOrder = bOutEmpty = bPrnStandard = false;
        bOutSubMark = true;
        nPlanAxis = 0;
        PrnItems.fill(0);
        PrnItems[2] = 1;
    }
    void TearDown() override {
        PrintForm = nullptr;
        PageIndexList.clear();
        bPlanOrder = bPrnStandard = false;
        bOutSubMark = true;
    }
    // Spans, two floors Z1 and Z2, a column section C1 (600 x 600) and a
    // girder section G1 (400 wide) on every axis, columns where asked.
    void Build(const std::vector<float>& xs, const std::vector<float>& ys, bool columns = true) {
        kvtest::SetSpans(xs, ys);
        kvtest::SetFloors({0, 3500});
        column = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        girder = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        kvtest::PlaceGrid(girder, columns ? column : -1);
    }
    void Build(bool columns = true) { Build({6000, 6000, 6000}, {5000, 5000}, columns); }
    void Save() {
        kvtest::Derive();
        kvtest::SaveAllFloors();
    }
    // The report of job 2 alone, every page recorded.
    std::vector<TPage> Run() {
        form->ClearCheckpoints();
        form->PageID[1] = TPageCheckpoint{static_cast<int16_t>(form->GetPrnJob(1)), 0, 0, 0, 0, 0};
        EXPECT_EQ(form->PageID[1][0], 2);
        std::vector<TPage> pages;
        for (int n = 1; n < 200; ++n) {
            kv::TRecordingCanvas c(4961, 7016, 600);
            form->CurPage = n;
            last = form->DrawPageRun(c);
            pages.push_back(c.Records());
            if (last == 0 || form->PageID[n + 1][0] == kPageEnd) break;
        }
        return pages;
    }
    static std::vector<kv::TDrawRecord> Of(const TPage& page, kv::TDrawOp op) {
        std::vector<kv::TDrawRecord> out;
        for (const auto& r : page)
            if (r.Op == op) out.push_back(r);
        return out;
    }
    static QStringList Texts(const TPage& page) {
        QStringList out;
        for (const auto& r : page)
            if (r.Op == kv::TDrawOp::Text) out << r.Text;
        return out;
    }
    static QStringList AllTexts(const std::vector<TPage>& pages) {
        QStringList out;
        for (const auto& p : pages) out << Texts(p);
        return out;
    }
    // Filled polygons without outline in a colour (columns, walls).
    static std::vector<QRect> Solid(const TPage& page, kv::TColor colour) {
        std::vector<QRect> out;
        for (const auto& r : Of(page, kv::TDrawOp::Polygon))
            if (r.Pen.Style == kv::psClear && r.Brush.Style == kv::bsSolid && r.Brush.Color == colour)
                out.push_back(r.Points.boundingRect());
        return out;
    }
    // White member boxes outlined black.
    static std::vector<kv::TDrawRecord> Boxes(const TPage& page) {
        std::vector<kv::TDrawRecord> out;
        for (const auto& r : Of(page, kv::TDrawOp::Polygon))
            if (r.Pen.Style == kv::psSolid && r.Brush.Style == kv::bsSolid && r.Brush.Color == kv::clWhite)
                out.push_back(r);
        return out;
    }
    int Px(double mm) const { return kv::Round(mm * form->PrnJobScale); }

    kv::TBoxAnswerer boxes;
    std::unique_ptr<TPrintForm> form;
    int column = -1, girder = -1, last = 0;
};

TEST_F(FloorPlanTest, HeadingsAndFloorTitles) {
    Build();
    Save();
    auto pages = Run();
    ASSERT_EQ(last, 1);
    QStringList t = AllTexts(pages);
    EXPECT_EQ(t.count(QStringLiteral("床伏図")), 1);
    EXPECT_FALSE(t.contains(QStringLiteral("1.2 略伏図")));
    EXPECT_TRUE(t.contains(QStringLiteral("Z1階")));
    EXPECT_TRUE(t.contains(QStringLiteral("Z2階")));
    EXPECT_LT(t.indexOf(QStringLiteral("Z1階")), t.indexOf(QStringLiteral("Z2階")));
    EXPECT_TRUE(t.contains(QStringLiteral("6000")));
    EXPECT_EQ(t.count(QStringLiteral("C1")), 2 * 12);

    bPrnStandard = true;
    PrnItems.fill(0);
    PageIndexList.clear();
    pages = Run();
    t = AllTexts(pages);
    EXPECT_EQ(t.count(QStringLiteral("1.2 略伏図")), 1);
    EXPECT_EQ(t.count(QStringLiteral("1.2.1 床伏図")), 1);
    EXPECT_TRUE(PageIndexList.contains(QStringLiteral("    1.2.1 床伏図;1")));
}

TEST_F(FloorPlanTest, FloorWithNothingPlaced) {
    Build();
    kvtest::Derive();
    kvtest::SaveFloor(0);
    for (auto& column : NodeInfo)
        for (auto& p : column) p[kNodeColumn] = p[kNodeBeamX] = p[kNodeBeamY] = -1;
    kvtest::Derive();
    kvtest::SaveFloor(1);
    QStringList t = AllTexts(Run());
    EXPECT_TRUE(t.contains(QStringLiteral("Z1階")));
    EXPECT_FALSE(t.contains(QStringLiteral("Z2階")));
    // With empty floors on: its title alone.
    bOutEmpty = true;
    t = AllTexts(Run());
    EXPECT_EQ(last, 1);
    ASSERT_TRUE(t.contains(QStringLiteral("Z2階")));
    EXPECT_EQ(t.count(QStringLiteral("G1")), 17);
    bOutEmpty = false;
}

TEST_F(FloorPlanTest, GirdersRunFromColumnFaceToColumnFace) {
    Build();
    const int c2 = kvtest::AddColumnSection(QStringLiteral("C2"), 0, 0, 800, 800);
    kvtest::PlaceColumn(1, 0, c2);
    Save();
    const auto pages = Run();
    const TPage& p = pages.at(0);
    // Columns: black without outline, in grid order; the first floor's
    // columns (0, 0) and (1, 0) are the first and fourth.
    const auto cols = Solid(p, kv::clBlack);
    ASSERT_GE(cols.size(), 4u);
    const QPoint n0 = cols[0].center(), n1 = cols[3].center();
    EXPECT_EQ(cols[3].width() - 1, 2 * Px(400)); // 800 mm to scale
    // The first white box is the X girder from (0, 0).
    const auto girders = Boxes(p);
    ASSERT_FALSE(girders.empty());
    const QRect g = girders[0].Points.boundingRect();
    EXPECT_EQ(g.left() - n0.x(), kv::Round(GetColSize(0, 0) * 10 * form->PrnJobScale / 2));
    EXPECT_EQ(kv::Round(60 * 10 * form->PrnJobScale / 2), kv::Round(300 * form->PrnJobScale));
    EXPECT_EQ(n1.x() - g.right(), kv::Round(80 * 10 * form->PrnJobScale / 2));
    EXPECT_EQ(g.height() - 1, 2 * (Px(400) / 2)); // the box of the girder's width
    EXPECT_TRUE(Texts(p).contains(QStringLiteral("G1")));
}

TEST_F(FloorPlanTest, WallsByOpeningKind) {
    Build(false);
    kvtest::SetWall(NodeInfo[0][0][kNodeBeamX], 2, 150, 1000, 1000, 3500, 1000);
    kvtest::SetWall(NodeInfo[1][0][kNodeBeamX], 4, 150, 1000, 1000);
    kvtest::SetWall(NodeInfo[2][0][kNodeBeamX], 0, 0); // no thickness: nothing
    // Multi-opening walls: a list entry beyond the list has no openings; a
    // zero-width third opening ends the list after two.
    kvtest::SetWall(NodeInfo[0][1][kNodeBeamX], 6, 150);
    BeamInfo[NodeInfo[0][1][kNodeBeamX]][kBeamWallOpen] = 300;
    kvtest::SetWall(NodeInfo[1][1][kNodeBeamX], 6, 150);
    BeamInfo[NodeInfo[1][1][kNodeBeamX]][kBeamWallOpen] = 1;
    nWallList3 = 1;
    WallList3[1].fill(0);
    WallList3[1][0] = 3;
    WallList3[1][1] = 1000, WallList3[1][2] = 500;
    WallList3[1][5] = 3000, WallList3[1][6] = 500;
    WallList3[1][9] = 4500;
    // A section entry beyond the name list: no name.
    BeamInfo[NodeInfo[2][2][kNodeBeamX]][kBeamSection] = 45;
    Save();
    const auto pages = Run();
    const TPage& p = pages.at(0);
    // Per floor: two black parts, and the second opening white inside the
    // second of them; the spandrel wall and the wall without thickness show
    // nothing; the multi-opening walls one black part each, with two white
    // openings on the second.
    const auto black = Solid(p, kv::clBlack);
    const auto white = Solid(p, kv::clWhite);
    ASSERT_EQ(black.size(), 2u * 4);
    ASSERT_EQ(white.size(), 2u * 3);
    EXPECT_EQ(Texts(p).count(QStringLiteral("G1")), 2 * 16);
    EXPECT_LT(black[0].right(), black[1].left());
    EXPECT_GT(white[0].left(), black[1].left());
    EXPECT_LT(white[0].right(), black[1].right());
    EXPECT_NEAR(black[0].width() - 1, Px(1000), 1); // from the node to A
    EXPECT_NEAR(white[0].width() - 1, Px(1000), 1);
}

TEST_F(FloorPlanTest, OpeningsMeasuredFromTheAxes) {
    Build();
    const int a = NodeInfo[0][0][kNodeBeamX], b = NodeInfo[1][0][kNodeBeamX];
    kvtest::SetWall(a, 1, 150, 2000, 1000);
    kvtest::SetWall(b, 3, 150, 1500, 1500);
    BeamInfo[a][kBeamFromAxis] = BeamInfo[b][kBeamFromAxis] = 1;
    Save();
    const auto pages = Run();
    const auto black = Solid(pages.at(0), kv::clBlack);
    ASSERT_GE(black.size(), 5u);
    const int c = kv::Round(300 * form->PrnJobScale); // half the column
    const int face = black[4].center().x() + c;          // column (0, 0), after the walls
    // Kind 1: from the face to A less the half column, then from A + B less it.
    EXPECT_EQ(black[0].left(), face);
    EXPECT_NEAR(black[0].width() - 1, Px(2000) - c, 1);
    EXPECT_NEAR(black[1].left() - face, Px(3000) - c, 1);
    // Wing walls: the end part begins at L - B + the half end column.
    EXPECT_NEAR(black[2].width() - 1, Px(1500) - c, 1);
    EXPECT_NEAR(black[3].width() - 1, Px(1500) - c, 1);
}

TEST_F(FloorPlanTest, SlabMarksWithTheirDirection) {
    Build();
    const int s1 = kvtest::AddSlabLoad(QStringLiteral("S1"), 600, 400, 1);
    const int s2 = kvtest::AddSlabLoad(QStringLiteral("S2"), 600, 400, 2);
    const int s3 = kvtest::AddSlabLoad(QStringLiteral("S3"), 600, 400, 3);
    const int s4 = kvtest::AddSlabLoad(QStringLiteral("S4"), 600, 400, 0);
    const int marks[] = {s1, s2, s3, s4, 45 /* beyond the name list */};
    const QPoint at[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
    for (int k = 0; k < 5; ++k) {
        kvtest::PutPattern(at[k].x(), at[k].y(), k, 1, 1);
        kvtest::SetSlabMark(k, 0, marks[k]);
    }
    Save();
    QStringList t = AllTexts(Run());
    for (const char* want : {"S1(X)", "S2(Y)", "S3(短)", "S4"})
        EXPECT_EQ(t.count(QString::fromUtf8(want)), 2) << want;

    bOutSubMark = false;
    t = AllTexts(Run());
    for (const char* gone : {"S1(X)", "S2(Y)", "S3(短)", "S4"}) EXPECT_FALSE(t.contains(QString::fromUtf8(gone)));
}

TEST_F(FloorPlanTest, SubBeamRestingOnAnotherIsDrawnFirst) {
    Build();
    const int b1 = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 250, 500);
    const int b2 = kvtest::AddSubBeamSection(QStringLiteral("B2"), 0, 200, 400);
    kvtest::PutPattern(0, 0, 0, 1, 1); // 3 x 3 sub-grid points
    kvtest::AddSubBeam(0, 1, 7, b1);   // up the middle
    kvtest::AddSubBeam(0, 3, 4, b2);   // from the left side onto it
    Save();
    const auto pages = Run();
    const QStringList t = Texts(pages.at(0));
    ASSERT_TRUE(t.contains(QStringLiteral("B1")));
    ASSERT_TRUE(t.contains(QStringLiteral("B2")));
    EXPECT_LT(t.indexOf(QStringLiteral("B2")), t.indexOf(QStringLiteral("B1")));
    // The supporting box is drawn after the resting one.
    const auto b = Boxes(pages[0]);
    auto index = [&](bool vertical) {
        for (size_t k = 0; k < b.size(); ++k) {
            const QRect r = b[k].Points.boundingRect();
            const bool v = r.height() > r.width();
            if (v == vertical && r.width() < Px(700) && r.height() < Px(6000)) return static_cast<int>(k);
        }
        return -1;
    };
    EXPECT_LT(index(false), index(true));
}

TEST_F(FloorPlanTest, CantileverSlabs) {
    Build(false);
    const int s1 = kvtest::AddSlabLoad(QStringLiteral("CS"), 600, 400, 0);
    BeamRow& b = BeamInfo[NodeInfo[0][0][kNodeBeamX]];
    b[kBeamCanti] = 1;
    b[kBeamCantiSlab] = static_cast<int16_t>(s1);
    b[kBeamCantiLen] = 1000;
    Save();
    auto pages = Run();
    auto solidLines = [&](const TPage& p) {
        int n = 0;
        for (const auto& r : Of(p, kv::TDrawOp::Line)) n += r.Pen.Style == kv::psSolid;
        return n;
    };
    EXPECT_EQ(solidLines(pages.at(0)), 2 * 3);
    EXPECT_EQ(AllTexts(pages).count(QStringLiteral("CS")), 2);
    // Below the X girder (side 1): the outer edge lies Px(1000) lower.
    const auto lines = Of(pages[0], kv::TDrawOp::Line);
    EXPECT_EQ(lines[1].Points[0].y() - lines[0].Points[0].y(), Px(1000));

    // Cut-offs that leave nothing of the girder: no slab.
    LoadFloor(0, 1);
    BeamRow& c = BeamInfo[NodeInfo[0][0][kNodeBeamX]];
    c[kBeamCantiStart] = 4000;
    c[kBeamCantiEnd] = 3000;
    Save();
    pages = Run();
    EXPECT_EQ(solidLines(pages.at(0)), 0);
    EXPECT_FALSE(AllTexts(pages).contains(QStringLiteral("CS")));
}

TEST_F(FloorPlanTest, NoColumnAtTheCornerOfTwoCantileverTips) {
    Build(false);
    kvtest::SetAxisName(0, 3, QStringLiteral("*"));
    kvtest::SetAxisName(1, 2, QStringLiteral("*"));
    const int cs = kvtest::AddColumnSection(QStringLiteral("CS"), 0, 0, 500, 500);
    const int ct = kvtest::AddColumnSection(QStringLiteral("CT"), 0, 0, 500, 500);
    kvtest::PlaceColumn(3, 2, cs);
    kvtest::PlaceColumn(3, 0, ct);
    Save();
    const QStringList t = AllTexts(Run());
    EXPECT_FALSE(t.contains(QStringLiteral("CS")));
    EXPECT_EQ(t.count(QStringLiteral("CT")), 2);
}

TEST_F(FloorPlanTest, PlanOrderGoesFromTheTopWhileJobIdCountsTheLoop) {
    PrnScale1 = 20.0f; // 1:50: one floor a page
    Build({2000, 2000, 2000}, {5000, 5000});
    Save();
    bPlanOrder = true;
    const auto pages = Run();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Texts(pages[0]).contains(QStringLiteral("Z2階")));
    EXPECT_FALSE(Texts(pages[0]).contains(QStringLiteral("Z1階")));
    EXPECT_TRUE(Texts(pages[1]).contains(QStringLiteral("Z1階")));
    EXPECT_EQ(form->PageID[2][1], 1); // the second pass of the loop, floor 0
    EXPECT_EQ(nCurKai, 0);
}

TEST_F(FloorPlanTest, WidePlanGoesOnInPartsBelowEachOther) {
    Build({10000, 10000, 10000, 10000, 10000}, {5000, 5000});
    Save();
    const auto pages = Run();
    ASSERT_EQ(last, 1);
    const QStringList t = AllTexts(pages);
    // Each floor: its X axes in two parts, the axis that ends the first part
    // again first in the second; every span written once; the Y axes only in
    // the left column.
    int repeated = 0;
    for (int i = 1; i <= 6; ++i) repeated += t.count(QStringLiteral("X%1").arg(i)) == 4 ? 1 : 0;
    EXPECT_EQ(repeated, 1);
    EXPECT_EQ(t.count(QStringLiteral("10000")), 2 * 5);
    EXPECT_EQ(t.count(QStringLiteral("Y1")), 2);
    EXPECT_EQ(t.count(QStringLiteral("5000")), 2 * 2);
    // The second part of the first floor is on the same page, below the first.
    const TPage& p = pages[0];
    std::vector<int> ys;
    for (const auto& r : Of(p, kv::TDrawOp::Text))
        if (r.Text == QStringLiteral("X1") || r.Text == QStringLiteral("X6")) ys.push_back(r.Points[0].y());
    ASSERT_GE(ys.size(), 2u);
    EXPECT_GT(ys[1], ys[0] + Px(10000));
    for (const auto& r : p)
        if (r.Op == kv::TDrawOp::Text && r.Text == QStringLiteral("X6")) {
            EXPECT_LT(r.Points[0].x(), form->PrnRight);
        }
}

TEST_F(FloorPlanTest, GirderThroughAContinuationPartIsDrawnCut) {
    Build(std::vector<float>(8, 10000), {5000, 5000});
    // One girder along Y1 over all eight spans.
    kvtest::PlaceGirderX(0, 0, 8, girder);
    for (int i = 1; i < 8; ++i) NodeInfo[i][0][kNodeBeamX] = -1;
    Save();
    const auto pages = Run();
    ASSERT_EQ(last, 1);
    // In the middle part neither end lies in the window: drawn cut at it.
    int cut = 0;
    for (const auto& page : pages) {
        for (const auto& r : Of(page, kv::TDrawOp::Polygon)) {
            if (!r.Clipped || r.Brush.Color != kv::clWhite) continue;
            ++cut;
            EXPECT_LT(r.Points.boundingRect().left(), r.Clip.left());
            EXPECT_GT(r.Points.boundingRect().right(), r.Clip.right());
            EXPECT_EQ(r.Clip.right(), form->PrnRight);
        }
    }
    EXPECT_EQ(cut, 2); // each floor's middle part
}

TEST_F(FloorPlanTest, SpanWiderThanThePageEnds) {
    PrnScale1 = 10.0f; // 1:100: 40 m is 400 mm of paper
    Build({40000}, {5000});
    Save();
    const auto pages = Run();
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    const QStringList t = AllTexts(pages);
    EXPECT_EQ(t.count(QStringLiteral("X1")), 2);
    EXPECT_EQ(t.count(QStringLiteral("X2")), 2);
    EXPECT_EQ(t.count(QStringLiteral("40000")), 2);
}

TEST_F(FloorPlanTest, NodeOffsets) {
    Build();
    kvtest::MoveNode(1, 1, 300, -200);
    kvtest::SetSameness(2, 1, 1);  // one pixel right of (1, 1)
    kvtest::SetSameness(3, 2, 3);  // off the grid upward: stays in place
    Save();
    form->GetPrnJob(1);
    form->SetJobScale(2);
    LoadFloor(0, 1);
    SetPlanNodeView(*form);
    const double f = form->PrnJobScale;
    EXPECT_EQ(NodeView[1][1][kLinkPixX], kv::Round(6000 * f) + kv::Round(300 * f));
    EXPECT_EQ(NodeView[1][1][kLinkPixY], kv::Round(5000 * f) + kv::Round(200 * f));
    EXPECT_EQ(NodeView[2][1][kLinkPixX], NodeView[1][1][kLinkPixX] + 1);
    EXPECT_EQ(NodeView[2][1][kLinkPixY], NodeView[1][1][kLinkPixY]);
    EXPECT_EQ(NodeView[3][2][kLinkPixX], kv::Round(18000 * f));
    EXPECT_EQ(NodeView[3][2][kLinkPixY], 0);
}

TEST_F(FloorPlanTest, UnreadableFloorFileStopsWithTheReadError) {
    Build();
    Save();
    form->ClearCheckpoints();
    form->PageID[1] = TPageCheckpoint{static_cast<int16_t>(form->GetPrnJob(1)), 0, 0, 0, 0, 0};
    QFile::remove(FloorFileName(1));
    QFile f(FloorFileName(1));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("short");
    f.close();
    kv::TRecordingCanvas c(4961, 7016, 600);
    const bool ok = kv::RunGuarded("Preview", [&] { form->DrawPageRun(c); });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(boxes.Boxes().empty());
}

TEST(PointAtFractionTest, Ends) {
    const QPoint a(0, 0), b(100, 50);
    EXPECT_EQ(PointAtFraction(a, b, 25, 100), QPoint(25, 12));
    EXPECT_EQ(PointAtFraction(a, b, 150, 100), b);
    EXPECT_EQ(PointAtFraction(a, b, -5, 100), a);
    EXPECT_EQ(PointAtFraction(a, b, 5, 0), a);
}

} // namespace
