// The frame elevations of the wall-type report on the box building and a
// few variants: positions without a point, the wall kinds, the outline
// elevation's labels and ground mark, tiles of a wide frame, the values of
// the snow and seismic jobs, the moment lines and the negative loading
// direction, the lintel that carries the wall of the storey above.
#include "walltype/report/FrameDraw.h"

#include "platform/PagedDevice.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/Frames.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

class TQuietSink : public kv::TCalcSink {
public:
    void ShowMessage(const QString&, int) override {}
    void ProcessEvents() override {}
};

void SetBeamValue(int beam, int item, float v) {
    std::memcpy(WallBeamData[static_cast<std::size_t>(beam)].Rslt.data() + 4 * (item - 30), &v, 4);
}
void SetBeamDataItem(int beam, int item, int32_t v) {
    std::memcpy(WallBeamData[static_cast<std::size_t>(beam)].Data.data() + 4 * item, &v, 4);
}
void SetWallValue(int wall, int item, float v) {
    WallColData[static_cast<std::size_t>(wall)].SetRsltItem(item - 20, v);
}

class WallFrameDraw : public ::testing::Test {
protected:
    void SetUp() override {
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVF"));
        ResetPrintSettings();
        PrnItem.fill(false);
        bStdReport = false;
        bMergeMsg = bMakeEcho = false;
        SnowOpt.fill(0);
        BetaOpt.fill(0);
        e.PrnDpi = 600;
        PrnDotPerMm = 600.0f / 25.4f;
        e.SetPaperGeometry(4961, 7016);
    }
    void TearDown() override {
        nCalcOpt = 0;
        ResetPrintSettings();
    }

    // The frames of the model in the floor files, without a calculation.
    static void BuildFrames() {
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
    }
    // The box building (with its edits) through the stress stage.
    void RunBox(const std::function<void(int, int, BeamRow&)>& edit = nullptr) {
        kvw2test::BoxBuilding(edit);
        Calculate();
    }
    void Calculate() {
        nCalcOpt = 1;
        MatOpt[kMatEccentricity] = 1;
        TQuietSink sink;
        TCalcStages stages;
        TTheCalc calc(sink, stages);
        calc.CalcStat = 0;
        calc.CalcControl();
        ASSERT_FALSE(calc.bFatalErr);
        ASSERT_TRUE(calc.bDoneStr);
    }
    // The report run prepared with every result taken as valid.
    void Prepare(int job) {
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = true;
        nModPre = nModCalc = nModStr = nModMat = 0;
        PrnItem[job] = true;
        e.GetPrnJob(1);
        e.SetJobScale(job);
        e.SetTextCell(c, Tw, Th, L);
    }
    // One tile of frame f from the top of the printable area; hand edits of
    // the frame's beam records go in between the loading and the drawing.
    int Tile(int job, int f, const std::function<void()>& edit = nullptr) {
        c.Clear();
        e.SetTextCell(c, Tw, Th, L);
        e.ClearResume();
        EXPECT_TRUE(LoadFrame(f));
        PrepareFrameView(e, job);
        LoadFrameRslt();
        if (edit) edit();
        int y = e.PrnTop;
        return DrawFrame(e, c, job, Tw, Th, y, e.PrnLeft, f);
    }
    // The device point mm along the frame and up from floor f's line in the
    // wall drawing of a first tile drawn by Tile.
    QPoint At(double mm, int f, double up) const {
        const QPoint p = FrameView().ViewData2[0][static_cast<std::size_t>(f)];
        const double s = PrnDrawScale;
        return QPoint(e.PrnLeft + e.PrnAxisGap2 + kv::Round(mm * s),
                      e.PrnTop + e.PrnAxisGap2 + p.y() - kv::Round(up * s));
    }
    // The colour of the last solid fill that covers p (white when none).
    kv::TColor ColourAt(QPoint p) const {
        kv::TColor colour = kv::clWhite;
        for (const auto& r : c.Records()) {
            if (r.Brush.Style != kv::bsSolid) continue;
            if (r.Op == kv::TDrawOp::Polygon && r.Points.containsPoint(p, Qt::OddEvenFill))
                colour = r.Brush.Color;
            if ((r.Op == kv::TDrawOp::FillRect || r.Op == kv::TDrawOp::Rectangle) &&
                QRect(r.Points[0], r.Points[1] - QPoint(1, 1)).contains(p))
                colour = r.Brush.Color;
        }
        return colour;
    }
    std::vector<kv::TDrawRecord> LinesOfWidth(int width) const {
        std::vector<kv::TDrawRecord> out;
        for (const auto& r : c.Records())
            if ((r.Op == kv::TDrawOp::Line || r.Op == kv::TDrawOp::Polyline) && r.Pen.Width == width)
                out.push_back(r);
        return out;
    }
    // The x of the bold vertical lines (the walls' model lines), sorted.
    std::vector<int> WallLineXs() const {
        std::vector<int> xs;
        for (const auto& r : LinesOfWidth(e.PrnBoldLine))
            if (r.Op == kv::TDrawOp::Line && r.Points[0].x() == r.Points[1].x())
                xs.push_back(r.Points[0].x());
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    int Polylines() const {
        int n = 0;
        for (const auto& r : c.Records()) n += r.Op == kv::TDrawOp::Polyline;
        return n;
    }
    // The wall beam over the door of storey 0 on Y1 and the first wall of a
    // level of frame Y1.
    static int Lintel() {
        for (int j = 1; j <= SegCount(0, 1); ++j)
            if (GetFrameSeg(0, 1, j, 2) == 0 && GetFrameSeg(0, 1, j, 6) > 0) return GetFrameSeg(0, 1, j, 6);
        return 0;
    }
    static int FirstWall(int level) {
        for (int j = 1; j <= SegCount(0, level); ++j)
            if (GetFrameSeg(0, level, j, 2) == 1) return GetFrameSeg(0, level, j, 4);
        return 0;
    }

    TReportEngine e;
    kv::TRecordingCanvas c{4961, 7016, 600};
    int Tw = 0, Th = 0, L = 0;
};

TEST_F(WallFrameDraw, PositionWithoutAPointHasNoLabelAndItsSpansAddUp) {
    // Y1 and Y2 run from X1 to X3 in one beam each: X2 is no point of them.
    kvw2test::TWallBuilding b;
    b.Axes({3000, 3000}, {4000}).Floors({"1F", "2F", "RF"});
    for (int k = 0; k <= 2; ++k) SpanLen[kStoreyHeightBase + k] = 2800; // no 3000 but the spans
    for (int k = 0; k <= 2; ++k) {
        const int mark = kvw2test::StartFloor(b, k);
        for (int y = 0; y <= 1; ++y) b.Beam(0, y, 0, 2, mark, k < 2 ? 180 : 0);
        for (int x : {0, 2}) b.Beam(x, 0, 1, 1, mark, k < 2 ? 180 : 0);
        WriteFloorFile(k);
    }
    BuildFrames();
    Prepare(4);
    ASSERT_TRUE(LoadFrame(0));
    PrepareFrameView(e, 4);
    EXPECT_EQ(FrameView().PrnViewFrame[0][0], 0);
    EXPECT_EQ(FrameView().PrnViewFrame[0][1], kNoFramePoint);
    EXPECT_EQ(FrameView().PrnViewFrame[0][2], 6000);
    EXPECT_EQ(e.PrnViewFrame1[1], kNoFramePoint);
    EXPECT_EQ(Tile(4, 0), 1);
    const QStringList texts = c.Texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("X1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("X3")));
    EXPECT_FALSE(texts.contains(QStringLiteral("X2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("6000")));
    EXPECT_FALSE(texts.contains(QStringLiteral("3000")));
    // The span on the line of the axis names, centred between X1 and X3.
    const kv::TDrawRecord* x1 = c.FindText(QStringLiteral("X1"));
    const kv::TDrawRecord* x3 = c.FindText(QStringLiteral("X3"));
    const kv::TDrawRecord* span = c.FindText(QStringLiteral("6000"));
    ASSERT_TRUE(x1 && x3 && span);
    EXPECT_EQ(span->Points[0].y(), x1->Points[0].y());
    EXPECT_EQ(span->Points[0].y(), e.PrnTop);
    auto middle = [](const kv::TDrawRecord* r) {
        return r->Points[0].x() + kv::TRecordingCanvas::RuleTextWidth(r->Font, r->Text) / 2;
    };
    EXPECT_NEAR(middle(span), (middle(x1) + middle(x3)) / 2, 2);
}

TEST_F(WallFrameDraw, WallKindsShowTheirSolidParts) {
    // Storey 0: a door on Y1, a sill wall of 900 and a hanging wall of 300
    // on Y2, a wall piece from 1000 to 2500 on X1.
    kvw2test::BoxBuilding([](int floor, int line, BeamRow& row) {
        if (floor != 0) return;
        if (line == 1) kvw2test::SetWall(row, 4, 180, 900, 300);
        if (line == 2) kvw2test::SetWall(row, 3, 180, 1000, 1500);
    });
    BuildFrames();
    Prepare(4);
    const kv::TColor grey = e.GrayColor;
    struct Case {
        int frame;
        double mm, up;
        kv::TColor colour;
    } cases[] = {
        {0, 1000, 1000, grey},        {0, 3000, 1000, kv::clWhite},      // beside and in the door
        {0, 3000, 2100, grey},                                           // over the door, under the beam
        {0, 3000, 2800 - 300, grey},                                     // the beam band of floor 1
        {1, 3000, 450, grey},         {1, 3000, 2800 - 600 - 150, grey}, // sill and hanging wall
        {1, 3000, 1500, kv::clWhite},                                    // the opening between them
        {2, 500, 1000, kv::clWhite},  {2, 1750, 1000, grey},
        {2, 3000, 1000, kv::clWhite}, // the piece only
    };
    for (int frame : {0, 1, 2}) {
        ASSERT_EQ(Tile(4, frame), 1);
        for (const Case& k : cases) {
            if (k.frame != frame) continue;
            EXPECT_EQ(ColourAt(At(k.mm, 0, k.up)), k.colour) << frame << " " << k.mm << " " << k.up;
        }
    }
}

TEST_F(WallFrameDraw, OutlineElevationOfTheBox) {
    kvw2test::BoxBuilding();
    BuildFrames();
    Prepare(4);
    // The four frames over the pages they need.
    QStringList texts;
    e.ClearResume();
    int r = -1;
    for (int page = 0; page < 5 && r == -1; ++page) {
        c.Clear();
        int y = e.PrnTop;
        r = PageOutFrame(e, c, 4, Tw, Th, y, e.PrnLeft);
        texts += c.Texts();
    }
    ASSERT_EQ(r, 1);
    for (const char* t :
         {"略軸組図", "Y1通り", "Y2通り", "X1通り", "X2通り", "GL.", "G1", "2800", "1F", "RF"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // Two storeys of walls on each of the four frames, labelled by their
    // thickness.
    EXPECT_EQ(texts.count(QStringLiteral("W180")), 8);

    // Y1 alone: its storey-0 label sits on the wall beside the door, and
    // the door stays white.
    ASSERT_EQ(Tile(4, 0), 1);
    const kv::TDrawRecord* label = c.FindText(QStringLiteral("W180"));
    ASSERT_NE(label, nullptr);
    const QPoint door1 = At(2100, 0, 0), door2 = At(3900, 0, 2000);
    const QRect door(QPoint(door1.x(), door2.y()), QPoint(door2.x(), door1.y()));
    const QRect cell(label->Points[0], QSize(c.TextWidth(QStringLiteral("W180")), Th));
    EXPECT_FALSE(door.intersects(cell));
    EXPECT_EQ(ColourAt(At(3000, 0, 1000)), kv::clWhite);
    // The ground mark sits on the first floor's line (GL at the floor).
    const kv::TDrawRecord* gl = c.FindText(QStringLiteral("GL."));
    ASSERT_NE(gl, nullptr);
    EXPECT_LT(gl->Points[0].y(), At(0, 0, 0).y());
    EXPECT_GT(gl->Points[0].y(), At(0, 0, 1400).y());
}

TEST_F(WallFrameDraw, WideFrameGoesOnInTilesFromTheLastAxisDrawn) {
    // Y1 runs over four axes of 6000 mm; at 20 mm a metre a tile takes two.
    kvw2test::BoxBuilding(nullptr, {6000, 6000, 6000}, [](int floor, kvw2test::TWallBuilding& b, int mark) {
        for (int x : {1, 2}) b.Beam(x, 0, 0, 1, mark, floor < 2 ? 180 : 0);
    });
    BuildFrames();
    PrnScale1 = 20.0f;
    Prepare(4);
    std::vector<QStringList> pages;
    int r = -1;
    e.ClearResume();
    for (int page = 0; page < 10 && r == -1; ++page) {
        c.Clear();
        int y = e.PrnTop;
        r = PageOutFrame(e, c, 4, Tw, Th, y, e.PrnLeft);
        pages.push_back(c.Texts());
        if (e.JobID > 0) break; // past frame Y1
    }
    ASSERT_GE(pages.size(), 3u);
    auto axes = [](const QStringList& t) {
        QStringList a;
        for (const QString& s : t)
            if (s.size() == 2 && s.startsWith(QLatin1Char('X'))) a << s;
        return a;
    };
    EXPECT_EQ(axes(pages[0]), (QStringList{"X1", "X2"}));
    EXPECT_EQ(axes(pages[1]), (QStringList{"X2", "X3"}));
    EXPECT_EQ(axes(pages[2]).mid(0, 2), (QStringList{"X3", "X4"}));
    // Floor names and storey heights belong to the first tile of job 4.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1F")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("1F")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Y1通り")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Y1通り")));
}

TEST_F(WallFrameDraw, MomentLinesStayInsideTheirTile) {
    // The wide Y1 of the tile test, calculated: every tile's moment lines,
    // like its other lines, end at the tile's window (the continuation
    // tiles keep 4 Tw at the left for the floor names).
    kvw2test::BoxBuilding(nullptr, {6000, 6000, 6000}, [](int floor, kvw2test::TWallBuilding& b, int mark) {
        for (int x : {1, 2}) b.Beam(x, 0, 0, 1, mark, floor < 2 ? 180 : 0);
    });
    Calculate();
    PrnScale2 = 20.0f;
    Prepare(29);
    bPrnDrawCurve = true;
    nPrnCurveScale = 2;
    e.ClearResume();
    int r = -1, pages = 0, curves = 0;
    for (int page = 0; page < 10 && r == -1 && e.JobID == 0; ++page, ++pages) {
        c.Clear();
        int y = e.PrnTop;
        r = PageOutFrame(e, c, 29, Tw, Th, y, e.PrnLeft);
        const int left = e.PrnLeft + (page == 0 ? 0 : 4 * Tw);
        for (const auto& rec : LinesOfWidth(e.PrnNormalLine)) {
            ++curves;
            for (const QPoint& p : rec.Points)
                EXPECT_TRUE(p.x() >= left && p.x() <= e.PrnRight && p.y() >= e.PrnTop && p.y() <= e.PrnBottom)
                    << "page " << page << " " << p.x() << "," << p.y();
        }
    }
    EXPECT_GE(pages, 3);
    EXPECT_GT(curves, 0);
}

TEST_F(WallFrameDraw, OversizedMomentKeepsItsSide) {
    PrnDrawScale = 0.1f;
    nPrnCurveScale = 2;
    EXPECT_GT(CurveOffset(1e12f), 0);
    EXPECT_LT(CurveOffset(-1e12f), 0);
}

TEST_F(WallFrameDraw, BeamCrossingATileWithBothEndsOutsideIsDrawn) {
    // Y1: a wall beam a span long on 1F and 2F, one roof beam over all
    // three spans.  At 20 mm a metre the tile from X2 shows neither end of
    // the roof beam, but its band over the walls.
    kvw2test::TWallBuilding b;
    b.Axes({6000, 6000, 6000}, {4000}).Floors({"1F", "2F", "RF"});
    for (int k = 0; k <= 2; ++k) SpanLen[kStoreyHeightBase + k] = 2800;
    for (int k = 0; k <= 2; ++k) {
        const int mark = kvw2test::StartFloor(b, k);
        if (k < 2)
            for (int x = 0; x <= 2; ++x) b.Beam(x, 0, 0, 1, mark, 180);
        else
            b.Beam(0, 0, 0, 3, mark, 0);
        WriteFloorFile(k);
    }
    BuildFrames();
    PrnScale1 = 20.0f;
    Prepare(4);
    Tile(4, 0, [this] { e.PrnStartX = 1; });
    // The tile from X2 has X2 where the first tile has X1.
    EXPECT_EQ(ColourAt(At(3000, 2, -150)), e.GrayColor);
}

TEST_F(WallFrameDraw, SnowJobPrintsSnowAxialForcesFromOneTenth) {
    RunBox();
    Prepare(31);
    const int w1 = FirstWall(1), w2 = FirstWall(2);
    ASSERT_GT(w1, 0);
    ASSERT_GT(w2, 0);
    for (int w = 1; w < static_cast<int>(WallColData.size()); ++w) {
        SetWallValue(w, 22, 77.7f);
        SetWallValue(w, 32, 0.0f);
    }
    SetWallValue(w1, 32, 0.1f);
    SetWallValue(w2, 32, 0.09f);
    ASSERT_EQ(Tile(31, 0), 1);
    const QStringList texts = c.Texts();
    EXPECT_EQ(texts.count(QStringLiteral("0.1")), 1);     // 0.09 would read 0.1 too
    EXPECT_FALSE(texts.contains(QStringLiteral("77.7"))); // the long-term force is job 29's
    Tile(29, 0);
    EXPECT_TRUE(c.Texts().contains(QStringLiteral("77.7")));
}

TEST_F(WallFrameDraw, LabelsOfEveryFrameJobStandClearOfEachOther) {
    // Every result a long value: the short walls beside the door, the
    // lintel and the footing beams crowd their labels on Y1, which must
    // still not cover one another in any of the frame jobs.
    RunBox();
    SnowOpt[kSnowKind] = SnowOpt[kSnowCaseDone] = 1;
    bPrnDrawCurve = true;
    for (int job : {4, 24, 28, 29, 30, 31, 34, 42, 43, 45}) {
        Prepare(job);
        for (int w = 1; w < static_cast<int>(WallColData.size()); ++w)
            for (int item = 20; item < 45; ++item) SetWallValue(w, item, 1234.5f);
        for (int b = 1; b < static_cast<int>(WallBeamData.size()); ++b)
            for (int item = 30; item < 100; ++item) SetBeamValue(b, item, 1234.5f);
        Tile(job, 0);
        std::vector<std::pair<QRect, QString>> cells;
        for (const kv::TDrawRecord& r : c.RecordsOf(kv::TDrawOp::Text)) {
            const int w = kv::TRecordingCanvas::RuleTextWidth(r.Font, r.Text);
            const int h = kv::TRecordingCanvas::RuleTextHeight(r.Font);
            const QPoint p = r.Points[0];
            cells.emplace_back(r.Font.Angle != 0 ? QRect(p.x(), p.y() - w, h, w) : QRect(p.x(), p.y(), w, h),
                               r.Text);
        }
        EXPECT_GT(cells.size(), 3u) << job;
        for (std::size_t a = 0; a < cells.size(); ++a)
            for (std::size_t b = a + 1; b < cells.size(); ++b)
                EXPECT_FALSE(cells[a].first.intersects(cells[b].first))
                    << "job " << job << ": " << cells[a].second.toStdString() << " at " << cells[a].first.x()
                    << "," << cells[a].first.y() << " / " << cells[b].second.toStdString() << " at "
                    << cells[b].first.x() << "," << cells[b].first.y();
    }
}

TEST_F(WallFrameDraw, MomentLinesOnlyWhenSwitchedOnAndNotOnCantilevers) {
    RunBox();
    Prepare(29);
    const int lintel = Lintel();
    ASSERT_GT(lintel, 0);
    // Y1: the foundation beam under the door and the lintel over it.
    ASSERT_EQ(Tile(29, 0), 1);
    EXPECT_EQ(Polylines(), 2);
    SetBeamDataItem(lintel, 4, 1);
    Tile(29, 0);
    EXPECT_EQ(Polylines(), 1);
    SetBeamDataItem(lintel, 4, 0);
    bPrnDrawCurve = false;
    Tile(29, 0);
    EXPECT_EQ(Polylines(), 0);
    EXPECT_TRUE(LinesOfWidth(e.PrnNormalLine).empty());
}

TEST_F(WallFrameDraw, SeismicElevationWithoutADesignSeismicForceShowsNotComputed) {
    // Ci 0 on storey 1: the stress stage leaves the seismic results -1.
    kvw2test::BoxBuilding();
    GlobalOpt[kOptSeismicForce] = 1;
    KaiLoad[0][kLoadCiX] = KaiLoad[0][kLoadCiY] = 200;
    Calculate();
    ASSERT_FALSE(HasDesignShears());
    bPrnDrawCurve = true;
    Prepare(34);
    ASSERT_EQ(Tile(34, 0), 1);
    const QStringList texts = c.Texts();
    // Every wall and wall beam of Y1 reads "-", none "-1.0" or a moment line.
    EXPECT_GE(texts.count(QStringLiteral("-")), 4);
    for (const QString& t : texts) EXPECT_FALSE(t.contains(QStringLiteral("1.0"))) << t.toStdString();
    EXPECT_EQ(Polylines(), 0);
    EXPECT_TRUE(LinesOfWidth(e.PrnNormalLine).empty());
    // The long-term elevation has its values all the same.
    Tile(29, 0);
    EXPECT_FALSE(c.Texts().filter(QStringLiteral(".")).isEmpty());
}

TEST_F(WallFrameDraw, NegativeDirectionFlipsTheSeismicLinesAndTheAxialMark) {
    RunBox();
    Prepare(34);
    const int wall = FirstWall(1);
    ASSERT_GT(wall, 0);
    for (int w = 1; w < static_cast<int>(WallColData.size()); ++w)
        for (int item : {27, 28, 29, 30}) SetWallValue(w, item, 0.0f);
    for (int b = 1; b < static_cast<int>(WallBeamData.size()); ++b)
        for (int item : {50, 51, 54, 90, 91, 92, 93}) SetBeamValue(b, item, 0.0f);
    SetWallValue(wall, 28, 100.0f);
    SetWallValue(wall, 29, 100.0f);
    SetWallValue(wall, 30, -5.0f); // tension under the positive loading
    const int d = CurveOffset(100.0f);
    ASSERT_GT(d, 0);
    for (bool negative : {false, true}) {
        SCOPED_TRACE(negative);
        bPrnStrDir = negative;
        ASSERT_EQ(Tile(34, 0), 1);
        const QStringList texts = c.Texts();
        EXPECT_TRUE(texts.contains(negative ? QStringLiteral("5.0C") : QStringLiteral("5.0T")));
        // The wall's model line: the first bold vertical line of storey 0.
        QPolygon line;
        for (const auto& r : LinesOfWidth(e.PrnBoldLine))
            if (r.Op == kv::TDrawOp::Line && r.Points[0].x() == r.Points[1].x()) {
                line = r.Points;
                break;
            }
        ASSERT_EQ(line.size(), 2);
        const QPoint bottom = line[0], top = line[1];
        // The bottom ordinate goes left under the positive loading, right
        // under the negative one; the top one the other way.
        const int side = negative ? 1 : -1;
        bool bottomSeen = false, topSeen = false;
        for (const auto& r : LinesOfWidth(e.PrnNormalLine)) {
            if (r.Op != kv::TDrawOp::Line) continue;
            bottomSeen = bottomSeen || (r.Points[0] == bottom && r.Points[1] == bottom + QPoint(side * d, 0));
            topSeen = topSeen || (r.Points[0] == top && r.Points[1] == top - QPoint(side * d, 0));
        }
        EXPECT_TRUE(bottomSeen);
        EXPECT_TRUE(topSeen);
    }
}

TEST_F(WallFrameDraw, LintelUnderTheUpperWallSplitsItsSeismicValues) {
    RunBox();
    Prepare(34);
    const int lintel = Lintel();
    ASSERT_GT(lintel, 0);
    // The storey-1 wall stands at the middle of the 1800 mm lintel.
    ASSERT_GT(WallBeamData0(lintel, 23), 0);
    ASSERT_EQ(WallBeamData0(lintel, 24), 900);
    ASSERT_EQ(WallBeamData0(lintel, 2), 1800);
    for (int w = 1; w < static_cast<int>(WallColData.size()); ++w)
        for (int item : {27, 28, 29, 30}) SetWallValue(w, item, 0.0f);
    for (int b = 1; b < static_cast<int>(WallBeamData.size()); ++b)
        for (int item : {50, 51, 52, 53, 54, 90, 91, 92, 93}) SetBeamValue(b, item, 0.0f);
    const float values[] = {11.1f, 22.2f, 33.3f, 44.4f, 55.5f, 66.6f};
    const int items[] = {50, 90, 92, 91, 51, 93};
    for (int i = 0; i < 6; ++i) SetBeamValue(lintel, items[i], values[i]);
    SetBeamValue(lintel, 54, 99.9f);
    ASSERT_EQ(Tile(34, 0), 1);
    EXPECT_EQ(c.FindText(QStringLiteral("99.9")), nullptr); // no whole-beam shear
    // The split lies under the upper wall's model line (3000 mm along Y1).
    const std::vector<int> walls = WallLineXs();
    ASSERT_GE(walls.size(), 3u);
    const int split = walls[walls.size() / 2];
    int sTw = 0, sTh = 0;
    e.SetPrnFont(c, 1, sTw, sTh);
    auto text = [&](const char* t) {
        const kv::TDrawRecord* r = c.FindText(QString::fromUtf8(t));
        EXPECT_NE(r, nullptr) << t;
        return r ? QRect(r->Points[0], QSize(c.TextWidth(QString::fromUtf8(t)), sTh)) : QRect();
    };
    const int gap = 4 + e.PrnBoldLine;
    EXPECT_EQ(text("22.2").right() + 1 + gap, split); // before the split point
    EXPECT_EQ(text("44.4").left() - gap, split);      // after it
    EXPECT_LT(text("33.3").center().x(), split);      // the parts' shears
    EXPECT_GT(text("66.6").center().x(), split);
    EXPECT_LT(text("11.1").left(), text("22.2").left());
    EXPECT_GT(text("55.5").left(), text("44.4").left());
    // Each part has its own straight moment line: both start an ordinate at
    // the split point of the beam line (the upper wall's line starts there
    // too, but runs up the storey).
    const QPoint d(split, text("22.2").top() + sTh + gap);
    int meeting = 0;
    for (const auto& r : LinesOfWidth(e.PrnNormalLine))
        if (r.Op == kv::TDrawOp::Line && r.Points[0] == d && r.Points[1] != d &&
            std::abs(r.Points[1].y() - d.y()) <= CurveOffset(100.0f))
            ++meeting;
    EXPECT_EQ(meeting, 2);
}

TEST_F(WallFrameDraw, BoxBuildingPagesAsPdf) {
    // KV_W2_FRAME_PDF names a folder that keeps the PDF file.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    RunBox();
    QString dir = qEnvironmentVariable("KV_W2_FRAME_PDF");
    if (dir.isEmpty()) dir = kvtest::TempRoot();
    const QString path = dir + QStringLiteral("/frames.pdf");
    bRsltPre = bRsltCalc = bRsltStr = true;
    nModPre = nModCalc = nModStr = 0;
    for (int job : {4, 29, 34}) PrnItem[job] = true;
    {
        kv::TPdfFileTarget target(path);
        e.LayOutPage(target.PageWidth(), target.PageHeight(), target.DotsPerInch(), target.DotsPerMm());
        const int first = e.PrepareRun(0);
        ASSERT_EQ(first, 4);
        e.ClearCheckpoints();
        e.PageID[1][0] = static_cast<int16_t>(first);
        target.BeginDoc();
        for (e.CurPage = 1; e.CurPage < 20; ++e.CurPage) {
            if (e.CurPage > 1) target.NewPage();
            ASSERT_NE(e.DrawPageRun(target.Canvas()), 0);
            if (e.PageEndsAt(e.CurPage + 1)) break;
        }
        target.EndDoc();
        ASSERT_TRUE(target.Commit());
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t :
         {"略軸組図", "常時荷重時応力図", "地震荷重時応力図", "W180", "GL.", "Y1通り", "X2通り"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
}

} // namespace
