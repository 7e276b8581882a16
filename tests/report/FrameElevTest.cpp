// The frame elevations of the report: one strip of a two-bay, two-storey
// frame with values put into the member work records, the moment curve,
// the frame walk over pages and the symbol legends.
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/FrameDraw.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace kv6;
using kv::TDrawOp;
using kv::TDrawRecord;

namespace {

using TPage = std::vector<TDrawRecord>;

class FrameElevTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        PageIndexList.clear();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        PrnScale1 = PrnScale2 = 5.0f; // 1:200
        bPrnStandard = bAllDir = bStrDir = bPosMc = false;
        bPrnDrawCurve = bPrnDispMc = true;
        nCurveScale = 1;
        nFrameWall = 1;
        PrnFrame = {true, true, true, true, true, true, false, true};
        PrnItems.fill(0);
    }
    void TearDown() override {
        PrintForm = nullptr;
        PageIndexList.clear();
        bAllDir = bStrDir = false;
    }
    // Two 6000 mm bays along X, one along Y, two storeys of 3500 mm: the
    // frames numbered and the member work files written, as after the load
    // calculation.
    void Build(const std::vector<float>& xs = {6000, 6000}, const std::vector<float>& heights = {0, 3500, 3500}) {
        kvtest::BuildRegularBuilding(xs, {6000}, heights);
        for (int f = 0; f < 2; ++f) KaiKind[f][kKaiKindFloor] = 1;
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
        MakeColWorkFile();
        LoadFloor(0, 1);
        nCurKai = 0;
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = true;
        nModify = nModCalc = nModStr = nModMat = 0;
    }
    // Only the given jobs are written and printed.
    void Only(std::initializer_list<int> jobs) {
        for (int j = 0; j < static_cast<int>(form->JobWriters.size()); ++j)
            if (std::find(jobs.begin(), jobs.end(), j) == jobs.end()) form->JobWriters[static_cast<std::size_t>(j)] = nullptr;
        for (int j : jobs) PrnItems[static_cast<std::size_t>(j)] = 1;
    }
    // Prepares job `job` and loads frame `frame` with its page coordinates;
    // the member records are left for the test to fill.
    void Load(int job, int frame) {
        form->GetPrnJob(1);
        form->SetJobScale(job);
        ASSERT_GT(LoadFrame(frame), 0);
        SetFrameNodeView(*form, job);
        LoadFrameRslt(0);
        form->PrnStartX = form->PrnStartY = 0;
    }
    // One strip of the loaded frame on a fresh page.
    int Strip(int job, int frame) {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        int L = 0;
        form->SetTextCell(*canvas, Th, Tw, L);
        form->SetPrnFont(*canvas, 1, th, tw);
        form->SetPrnFont(*canvas, 0, Th, Tw);
        y0 = form->PrnTop;
        return DrawFrameElev(*form, *canvas, job, Tw, Th, y0, form->PrnLeft, frame);
    }
    // Device point of node (p, k) in a first strip (no shift).
    QPoint Node(int p, int k) const {
        const double f = form->PrnJobScale;
        const int G = form->PrnAxisGap2;
        const int ox = form->PrnLeft + kv::Round(FrameSummary[9] * f) + G;
        const int oy = form->PrnTop + kv::Round(FrameSummary[10] * f) + G;
        return QPoint(ox + NodeView[p][k][kLinkPixX], oy + NodeView[p][k][kLinkPixY]);
    }
    WorkForBeam& Girder(int p, int k) { return WorkBeam[static_cast<std::size_t>(FrameData[p][k][kFrameBeam])]; }
    WorkForCol& Column(int p, int k) { return WorkCol[static_cast<std::size_t>(FrameData[p][k][kFrameColumn])]; }
    const TDrawRecord* Text(const QString& t) const { return canvas->FindText(t); }
    std::vector<TDrawRecord> Lines() const { return canvas->RecordsOf(TDrawOp::Line); }
    bool HasLine(QPoint a, QPoint b) const {
        for (const auto& r : Lines())
            if ((r.Points[0] == a && r.Points[1] == b) || (r.Points[0] == b && r.Points[1] == a)) return true;
        return false;
    }
    // The report of the current jobs, every page recorded.
    std::vector<TPage> Run() {
        form->ClearCheckpoints();
        form->PageID[1] = TPageCheckpoint{static_cast<int16_t>(form->GetPrnJob(1)), 0, 0, 0, 0, 0};
        std::vector<TPage> pages;
        for (int n = 1; n < 100; ++n) {
            kv::TRecordingCanvas c(4961, 7016, 600);
            form->CurPage = n;
            last = form->DrawPageRun(c);
            pages.push_back(c.Records());
            if (last == 0 || form->PageID[n + 1][0] == kPageEnd) break;
        }
        return pages;
    }
    static QStringList Texts(const TPage& page) {
        QStringList out;
        for (const auto& r : page)
            if (r.Op == TDrawOp::Text) out << r.Text;
        return out;
    }

    kv::TBoxAnswerer boxes;
    std::unique_ptr<TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    int Th = 0, Tw = 0, th = 0, tw = 0, y0 = 0, last = 0;
};

TEST_F(FrameElevTest, CmqPairsAndTheStructuralModel) {
    Build();
    KaiLevel[0] = 0;
    KaiLevel[1] = 700;
    KaiLevel[2] = 600;
    Load(28, 0);
    auto& g = Girder(0, 1);
    const float values[5] = {123.4f, -5.0f, 45.0f, 7.0f, 1234.0f}; // CL, CR, M0, QL, QR
    for (int i = 0; i < 5; ++i) {
        g.Rslt[static_cast<std::size_t>(5 + i)] = values[i];
        g.Rslt[static_cast<std::size_t>(i)] = i == 3 ? 0.0f : 1.0f; // QL not present
    }
    ASSERT_EQ(Strip(28, 0), 1);
    const QPoint L = Node(0, 1), R = Node(1, 1);
    ASSERT_TRUE(HasLine(L, R));
    ASSERT_NE(Text("123"), nullptr);
    EXPECT_EQ(Text("123")->Points[0], QPoint(L.x() + 2 * tw, L.y() - th - 2));
    // CR is padded to QR's length (4), QL is blank: CL keeps its own length.
    ASSERT_NE(Text("  -5"), nullptr);
    EXPECT_EQ(Text("  -5")->Points[0], QPoint(R.x() - 6 * tw, R.y() - th - 2));
    EXPECT_EQ(Text("1234")->Points[0], QPoint(R.x() - 6 * tw, R.y() + 2));
    EXPECT_FALSE(canvas->Texts().contains(QStringLiteral("  7")));
    EXPECT_FALSE(canvas->Texts().contains(QStringLiteral("7")));

    // Model: a rigid zone of 45 cm is "450" and a thick stroke of 450 mm.
    Load(36, 0);
    Girder(0, 1).Rslt[15] = 45.0f;
    ASSERT_EQ(Strip(36, 0), 1);
    const QPoint L36 = Node(0, 1);
    const int S = kv::Trunc(450 * form->PrnJobScale);
    bool stroke = false;
    for (const auto& r : Lines())
        stroke |= r.Pen.Width == 3 * form->PrnNormalLine && r.Points[0] == L36 && r.Points[1] == L36 + QPoint(S, 0);
    EXPECT_TRUE(stroke);
    ASSERT_NE(Text("450"), nullptr);
    EXPECT_EQ(Text("450")->Points[0], QPoint(L36.x() + tw, L36.y() + 2));
    // Structural storey heights: 3500 - 600/2 + 700/2 and 3500 - 700/2 + 0.
    ASSERT_NE(Text("3550"), nullptr);
    ASSERT_NE(Text("3150"), nullptr);
    EXPECT_EQ(Text("3550")->Points[0].x(), form->PrnLeft - tw);
    EXPECT_LT(Text("3550")->Points[0].y(), Text("3150")->Points[0].y());
}

TEST_F(FrameElevTest, MomentCurveOrdinatesAndParabola) {
    form->PrnJobScale = 1;
    nCurveScale = 2;
    EXPECT_EQ(CurveOffset(*form, 10), 40);
    kv::TRecordingCanvas c;
    // A horizontal member of 1000 px: M1 10, Mmid 5, M2 20, loaded.
    DrawMomentCurve(*form, c, 100, 500, 1100, 500, 0, 0, 10, 5, 20, 1, 1);
    auto lines = c.RecordsOf(TDrawOp::Line);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].Points[1], QPoint(100, 540)); // -M1 below the left end
    EXPECT_EQ(lines[1].Points[1], QPoint(1100, 420)); // M2 above the right end
    std::vector<QPoint> curve{lines[2].Points[0]};
    for (size_t i = 2; i < lines.size(); ++i) curve.push_back(lines[i].Points[1]);
    EXPECT_EQ(curve.front(), QPoint(100, 540));
    EXPECT_EQ(curve.back(), QPoint(1100, 420));
    EXPECT_NE(std::find(curve.begin(), curve.end(), QPoint(600, 520)), curve.end()); // -Mmid at Ln/2

    // No load on the span: the end ordinates joined by one straight line.
    c.Clear();
    DrawMomentCurve(*form, c, 100, 500, 1100, 500, 0, 0, 10, 5, 20, 0.004f, 0.004f);
    lines = c.RecordsOf(TDrawOp::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].Points[0], QPoint(100, 540));
    EXPECT_EQ(lines[2].Points[1], QPoint(1100, 420));
}

TEST_F(FrameElevTest, CantileverShowsOnlyItsFixedEndValue) {
    Build();
    for (int job : {39, 47}) {
        Load(job, 0);
        FrameData[0][1][kFrameCanti] = 1;
        auto& g = Girder(0, 1);
        g.Data[14] = 0;
        g.Rslt[0] = 11;
        g.Rslt[1] = 22;
        g.Rslt[2] = 33;
        g.Rslt[9] = 77;
        ASSERT_EQ(Strip(job, 0), 1);
        const QStringList t = canvas->Texts();
        EXPECT_EQ(t.contains(QStringLiteral("77")), job == 39) << job;
        for (const char* v : {"11", "22", "33"}) EXPECT_FALSE(t.contains(QString::fromLatin1(v))) << job;
    }
}

TEST_F(FrameElevTest, GroundLineSupportsRatiosAndWalls) {
    Build();
    GlobalOpt[kOptGroundLevel] = 500;
    Load(5, 0);
    ASSERT_EQ(Strip(5, 0), 1);
    // The GL mark below the lowest general floor's level line.
    const TDrawRecord* z1 = Text(QStringLiteral("Z1"));
    ASSERT_NE(z1, nullptr);
    const int yLevel = z1->Points[0].y() + th / 2;
    const int yG = yLevel + kv::Round(500 * form->PrnJobScale);
    const TDrawRecord* gl = Text(QStringLiteral("GL."));
    ASSERT_NE(gl, nullptr);
    EXPECT_LT(gl->Points[0].y(), yG);
    bool ground = false;
    for (const auto& r : Lines()) ground |= r.Points[0].y() == yG && r.Points[1].y() == yG;
    EXPECT_TRUE(ground);

    // Supports: kind 3 (triangle and bar), 4 (bar and four ticks), 5 (a
    // spring line), 6 (two arcs); kind 7 is a triangle in an X frame.
    Load(39, 0);
    const int kinds[3] = {3, 4, 5};
    for (int p = 0; p < 3; ++p) FrameData[p][0][kFrameSupport] = kinds[p];
    ASSERT_EQ(Strip(39, 0), 1);
    auto polylinesAt = [&](QPoint n) {
        std::vector<TDrawRecord> out;
        for (const auto& r : canvas->RecordsOf(TDrawOp::Polyline))
            if (r.Points[0] == n) out.push_back(r);
        return out;
    };
    auto linesFrom = [&](QPoint a) {
        int n = 0;
        for (const auto& r : Lines()) n += r.Points[0].y() == a.y() && std::abs(r.Points[0].x() - a.x()) <= 2 * tw;
        return n;
    };
    const int s = tw * 2 / 3;
    ASSERT_EQ(polylinesAt(Node(0, 0)).size(), 1u);
    EXPECT_EQ(polylinesAt(Node(0, 0))[0].Points.size(), 4);
    EXPECT_TRUE(HasLine(Node(0, 0) + QPoint(-s, s + s / 2), Node(0, 0) + QPoint(s, s + s / 2)));
    EXPECT_TRUE(polylinesAt(Node(1, 0)).empty());
    EXPECT_GE(linesFrom(Node(1, 0)), 5); // the bar and four ticks start on the node's line
    ASSERT_EQ(polylinesAt(Node(2, 0)).size(), 1u);
    EXPECT_EQ(polylinesAt(Node(2, 0))[0].Points.size(), 6);
    FrameData[2][0][kFrameSupport] = 6;
    FrameData[1][0][kFrameSupport] = 7;
    ASSERT_EQ(Strip(39, 0), 1);
    EXPECT_EQ(canvas->RecordsOf(TDrawOp::Arc).size(), 2u);
    ASSERT_EQ(polylinesAt(Node(1, 0)).size(), 1u);
    EXPECT_EQ(polylinesAt(Node(1, 0))[0].Points.size(), 4);
    // ... and a bar with ticks in a Y frame.
    const int yFrame = LastAxis(1) + 1;
    Load(39, yFrame);
    FrameData[1][0][kFrameSupport] = 7;
    ASSERT_EQ(Strip(39, yFrame), 1);
    EXPECT_TRUE(polylinesAt(Node(1, 0)).empty());
    const int a = s * 2 / 3;
    EXPECT_TRUE(HasLine(Node(1, 0) - QPoint(2 * a, 0), Node(1, 0) + QPoint(2 * a, 0)));

    // Column-to-beam strength ratios: a star below 1.5.
    Load(80, 0);
    NodeWork[1][1][0] = 1.49f;
    NodeWork[1][1][1] = 1.50f;
    ASSERT_EQ(Strip(80, 0), 1);
    EXPECT_NE(Text(QStringLiteral(" 1.49*")), nullptr);
    EXPECT_NE(Text(QStringLiteral(" 1.50")), nullptr);
    EXPECT_EQ(Text(QStringLiteral(" 1.50*")), nullptr);

    // The schematic wall's label carries the thickness in mm, "E" in front
    // of a seismic wall.
    Load(5, 0);
    Girder(0, 0).Data[2] = 0;
    Girder(0, 0).Data[3] = 150;
    Girder(0, 1).Data[2] = 0;
    Girder(0, 1).Data[3] = 180;
    Girder(0, 1).Data[12] = 1;
    ASSERT_EQ(Strip(5, 0), 1);
    EXPECT_NE(Text(QStringLiteral("W150")), nullptr);
    EXPECT_NE(Text(QStringLiteral("EW180")), nullptr);

    // Walls: grey with FrameWall 1, hatched with 2, none with 0.
    auto wallFills = [&](kv::TBrushStyle style, kv::TColor colour) {
        int n = 0;
        for (const auto& r : canvas->RecordsOf(TDrawOp::Polygon))
            n += r.Brush.Style == style && r.Brush.Color == colour && r.Pen.Style == kv::psClear;
        return n;
    };
    for (int mode : {1, 2, 0}) {
        nFrameWall = mode;
        Load(39, 0);
        Girder(0, 0).Data[2] = 0;
        Girder(0, 0).Data[3] = 150;
        ASSERT_EQ(Strip(39, 0), 1);
        EXPECT_EQ(wallFills(kv::bsSolid, form->GrayColor), mode == 1 ? 1 : 0) << mode;
        EXPECT_EQ(wallFills(kv::bsBDiagonal, kv::clBlack), mode == 2 ? 1 : 0) << mode;
    }
}

TEST_F(FrameElevTest, CheckRatiosOfGirdersColumnsAndWalls) {
    Build();
    Load(61, 0);
    auto& g = Girder(0, 1);
    for (int i = 0; i < 5; ++i) g.RsltView[static_cast<std::size_t>(i)] = static_cast<int16_t>(51 + i);
    g.RsltView[23] = 300; // deflection 1/300
    auto& c = Column(0, 0);
    c.RsltView[0] = 77;  // top, X frame
    c.RsltView[8] = 105; // bottom, over 1.00
    ASSERT_EQ(Strip(61, 0), 1);
    const QPoint L = Node(0, 1), R = Node(1, 1);
    ASSERT_NE(Text("0.51"), nullptr);
    EXPECT_EQ(Text("0.51")->Points[0], QPoint(L.x() + 2 * tw, L.y() - th - 2)); // left end, above
    EXPECT_EQ(Text("0.52")->Points[0], QPoint(L.x() + 2 * tw, L.y() + 2));      // left joint, below
    EXPECT_EQ(Text("0.55")->Points[0], QPoint(R.x() - 7 * tw, R.y() - th - 2)); // right end
    EXPECT_EQ(Text("0.54")->Points[0], QPoint(R.x() - 7 * tw, R.y() + 2));      // right joint
    EXPECT_EQ(Text("0.53")->Points[0], QPoint((L.x() + R.x()) / 2 - 2 * tw, L.y() + 2));
    EXPECT_NE(Text("1/300"), nullptr);
    const QPoint B = Node(0, 0), T = Node(0, 1);
    ASSERT_NE(Text("1.05*"), nullptr);
    EXPECT_EQ(Text("1.05*")->Points[0], QPoint(B.x() + 2, B.y() - 3 * tw));
    EXPECT_EQ(Text("1.05*")->Font.Angle, 900);
    EXPECT_EQ(Text("0.77")->Points[0], QPoint(T.x() - th - 2, T.y() + 5 * tw + 2));

    // Job 64: the seismic wall's shear ratio in the panel above its girder.
    Load(64, 0);
    auto& w = Girder(0, 1);
    w.Data[12] = 1;
    w.RsltView[20] = 42;
    ASSERT_EQ(Strip(64, 0), 1);
    ASSERT_NE(Text("0.42"), nullptr);
    EXPECT_EQ(Text("0.42")->Points[0],
              QPoint((L.x() + R.x()) / 2 - 2 * tw, kv::Trunc((L.y() + Node(0, 2).y()) / 2.0 - th)));
}

TEST_F(FrameElevTest, PositionWithoutNodesMergesItsSpans) {
    Build();
    Load(36, 0);
    for (int k = 0; k <= JikuKaiNum[2]; ++k) FrameData[1][k][kFrameEnds] = 0;
    SetFrameNodeView(*form, 36);
    EXPECT_EQ(form->PrnViewFrame[1], -999);
    ASSERT_EQ(Strip(36, 0), 1);
    const QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains(QStringLiteral("X1")));
    EXPECT_FALSE(t.contains(QStringLiteral("X2")));
    EXPECT_TRUE(t.contains(QStringLiteral("X3")));
    EXPECT_TRUE(t.contains(QStringLiteral("12000")));
    EXPECT_FALSE(t.contains(QStringLiteral("6000")));
}

TEST_F(FrameElevTest, SeismicWalkByDirectionAndSign) {
    Build();
    Only({47, 49});
    auto pages = Run();
    ASSERT_EQ(last, 1);
    QStringList all;
    for (const auto& p : pages) all << Texts(p);
    // Without AllDir: X frames (on the Y axes) for X, Y frames for Y.
    EXPECT_TRUE(all.contains(QStringLiteral("Y1通り ( 正荷重時 )")));
    EXPECT_TRUE(all.contains(QStringLiteral("Y2通り ( 正荷重時 )")));
    EXPECT_TRUE(all.contains(QStringLiteral("X1通り ( 正荷重時 )")));
    EXPECT_TRUE(all.contains(QStringLiteral("X3通り ( 正荷重時 )")));
    EXPECT_LT(all.indexOf(QStringLiteral("Y2通り ( 正荷重時 )")), all.indexOf(QStringLiteral("  Y方向地震荷重時の曲げモーメント")));
    EXPECT_GT(all.indexOf(QStringLiteral("X1通り ( 正荷重時 )")), all.indexOf(QStringLiteral("  Y方向地震荷重時の曲げモーメント")));
    EXPECT_FALSE(all.join(QString()).contains(QStringLiteral("負荷重時")));
    EXPECT_TRUE(all.contains(QStringLiteral("※ 正荷重時の値をあらわす")));

    // With bStrDir the negative loading starts on a page of its own.
    bStrDir = true;
    Only({47});
    pages = Run();
    ASSERT_EQ(last, 1);
    int firstNegative = -1, lastPositive = -1;
    for (int n = 0; n < static_cast<int>(pages.size()); ++n) {
        const QString page = Texts(pages[static_cast<std::size_t>(n)]).join(QLatin1Char('|'));
        if (page.contains(QStringLiteral("( 正荷重時 )"))) lastPositive = n;
        if (firstNegative < 0 && page.contains(QStringLiteral("( 負荷重時 )"))) firstNegative = n;
    }
    ASSERT_GE(firstNegative, 0);
    EXPECT_GT(firstNegative, lastPositive);
    const QStringList negative = Texts(pages[static_cast<std::size_t>(firstNegative)]);
    EXPECT_TRUE(negative.contains(QStringLiteral("Y1通り ( 負荷重時 )")));
    EXPECT_TRUE(negative.contains(QStringLiteral("Y2通り ( 負荷重時 )")));
    QStringList first;
    for (const auto& p : pages) first << Texts(p);
    EXPECT_TRUE(first.contains(QStringLiteral("※ 正荷重時および負荷重時の値をあらわす")));
}

TEST_F(FrameElevTest, WideFrameGoesOnInStripsAndAWideSpanEnds) {
    // Eight bays of 6 m at 1:200 are 240 mm: two strips.
    Build({6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000});
    Load(39, 0);
    kv::TRecordingCanvas c(4961, 7016, 600);
    int L = 0, th1 = 0, tw1 = 0;
    form->SetTextCell(c, Th, Tw, L);
    form->SetPrnFont(c, 1, th1, tw1);
    form->SetPrnFont(c, 0, Th, Tw);
    int y = form->PrnTop;
    ASSERT_EQ(DrawFrameElev(*form, c, 39, Tw, Th, y, form->PrnLeft, 0), -1);
    const int resume = form->PrnStartX;
    ASSERT_GT(resume, 0);
    ASSERT_LT(resume, 8);
    const QString axis = JikuKaiName[static_cast<std::size_t>(resume)];
    c.Clear();
    ASSERT_EQ(DrawFrameElev(*form, c, 39, Tw, Th, y, form->PrnLeft, 0), 1);
    // The strip goes on from the last axis of the first, with the narrower
    // label column G.
    const TDrawRecord* first = c.FindText(axis);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Points[0].x(), form->PrnLeft + form->PrnAxisGap2 - tw1 / 2);
    EXPECT_NE(c.FindText(QStringLiteral("X9")), nullptr);
    EXPECT_EQ(c.FindText(QStringLiteral("X1")), nullptr);

    // A girder running from the first axis to the last passes through the
    // middle strip of three with both ends outside: it is drawn cut there.
    kvtest::FreshModel();
    Build(std::vector<float>(16, 6000));
    Load(39, 0);
    FrameData[0][1][kFrameBeamLen] = 16;
    c.Clear();
    y = form->PrnTop;
    ASSERT_EQ(DrawFrameElev(*form, c, 39, Tw, Th, y, form->PrnLeft, 0), -1);
    c.Clear();
    ASSERT_EQ(DrawFrameElev(*form, c, 39, Tw, Th, y, form->PrnLeft, 0), -1);
    bool cut = false;
    for (const auto& r : c.RecordsOf(TDrawOp::Line)) {
        const int a = std::min(r.Points[0].x(), r.Points[1].x()), b = std::max(r.Points[0].x(), r.Points[1].x());
        cut |= a == form->PrnLeft + 4 * tw1 && b == form->PrnRight && r.Points[0].y() == r.Points[1].y();
    }
    EXPECT_TRUE(cut);

    // A single span of 30 m at 1:100 is wider than the page: the frame ends.
    kvtest::FreshModel();
    Build({30000});
    PrnScale1 = PrnScale2 = 10.0f;
    Only({39});
    auto pages = Run();
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(boxes.Boxes().empty());

    // So does a storey taller than the page (60 m at 1:200 is 300 mm).
    kvtest::FreshModel();
    Build({6000}, {0, 60000});
    PrnScale1 = PrnScale2 = 5.0f;
    Only({39});
    pages = Run();
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FrameElevTest, MembersAndNamesOutsideTheirTablesAreLeftOut) {
    Build();
    Load(5, 0);
    FrameData[0][1][kFrameBeam] = 100000;     // no such work record
    FrameData[1][1][kFrameBeamName] = 5000;   // no such section name
    FrameData[2][0][kFrameColumnLen] = 40;    // ends above the top floor
    Girder(1, 0).Data[2] = 6;                 // multi-opening wall ...
    Girder(1, 0).Data[3] = 150;
    Girder(1, 0).Data[16] = 300;              // ... on an entry outside WallList3
    ASSERT_EQ(Strip(5, 0), 1);
    auto startsAt = [&](QPoint n) {
        for (const auto& r : canvas->RecordsOf(TDrawOp::Polygon))
            if (r.Points[0] == n) return true;
        return false;
    };
    EXPECT_FALSE(startsAt(Node(0, 1)));
    EXPECT_TRUE(startsAt(Node(1, 1)));
    EXPECT_EQ(canvas->Texts().count(QStringLiteral("G1")), 6 - 2);
}

TEST_F(FrameElevTest, LegendSketchesAndTheirLines) {
    kv::TRecordingCanvas c(4961, 7016, 600);
    int L = 0;
    form->SetTextCell(c, Th, Tw, L);
    int hs = 0, ts = 0;
    form->SetPrnFont(c, 1, hs, ts);
    form->SetPrnFont(c, 0, Th, Tw);
    const int x0 = form->PrnLeft, u = Tw;
    int y = 1000;
    PrnLegendSketch(*form, c, 28, x0, y, Th, Tw);
    const int top = 1000 + Th + 2 * u;
    ASSERT_NE(c.FindText(QStringLiteral("CL")), nullptr);
    EXPECT_EQ(c.FindText(QStringLiteral("CL"))->Points[0], QPoint(x0 + 10 * u, top - hs - 4));
    EXPECT_EQ(y, 1000 + Th + 16 * u);

    MatOpt[kMatSnowLong] = 70;
    c.Clear();
    y = 1000;
    PrnLegendSketch(*form, c, 39, x0, y, Th, Tw);
    EXPECT_TRUE(c.Texts().contains(QStringLiteral("※ 多雪区域の場合は G+P+0.7S の値をあらわす")));
    MatOpt[kMatSnowLong] = 100;
    c.Clear();
    PrnLegendSketch(*form, c, 40, x0, y = 1000, Th, Tw);
    EXPECT_TRUE(c.Texts().contains(QStringLiteral("※ 多雪区域の場合は G+P+S の値をあらわす")));
    EXPECT_EQ(y, 1000 + Th + 30 * u);

    for (bool both : {false, true}) {
        bStrDir = both;
        c.Clear();
        PrnLegendSketch(*form, c, 49, x0, y = 1000, Th, Tw);
        EXPECT_EQ(c.Texts().contains(QStringLiteral("※ 正荷重時および負荷重時の値をあらわす")), both);
    }
    for (int job : {62, 64}) {
        c.Clear();
        PrnLegendSketch(*form, c, job, x0, y = 1000, Th, Tw);
        for (const char* s : {"RW", "RBT", "RBC"})
            EXPECT_EQ(c.FindText(QString::fromLatin1(s)) != nullptr, job == 64) << s;
        EXPECT_EQ(y, 1000 + Th + 28 * u);
    }

    // Every sketch leaves y0 its own advance below y1 = y0 + Th.
    const int advance[][2] = {{9, 16},  {28, 16}, {29, 16}, {36, 16}, {39, 16}, {40, 30}, {61, 16}, {62, 28},
                              {94, 16}, {95, 34}, {98, 37}, {91, 27}, {93, 27}, {92, 36}};
    for (const auto& a : advance) {
        c.Clear();
        PrnLegendSketch(*form, c, a[0], x0, y = 1000, Th, Tw);
        EXPECT_EQ(y, 1000 + Th + a[1] * u) << a[0];
        EXPECT_FALSE(c.Texts().isEmpty()) << a[0];
    }

    // Arrows: a shaft of Trunc(2.5 size) and two head strokes of size / 2.
    c.Clear();
    const QPoint head(500, 500);
    for (int type = 0; type < 4; ++type) DrawArrow(*form, c, head.x(), head.y(), 9, type);
    const auto lines = c.RecordsOf(TDrawOp::Line);
    ASSERT_EQ(lines.size(), 12u);
    const QPoint shafts[4] = {{-22, 0}, {22, 0}, {0, 22}, {0, -22}};
    const QPoint heads[4] = {{-4, -4}, {4, -4}, {4, 4}, {4, -4}};
    for (int type = 0; type < 4; ++type) {
        EXPECT_EQ(lines[static_cast<std::size_t>(3 * type)].Points[1], head + shafts[type]) << type;
        EXPECT_EQ(lines[static_cast<std::size_t>(3 * type + 1)].Points[1], head + heads[type]) << type;
        EXPECT_EQ(lines[static_cast<std::size_t>(3 * type)].Pen.Width, form->PrnBoldLine);
    }
}

} // namespace
