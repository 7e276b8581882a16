// The frame result view: its result kinds, its scale, its painters on a
// recording canvas, and the member edits of a click, on frames written by
// hand or built from a small building through the model's own routines.
#include "results/ViewFrame.h"

#include "dialogs/InpBeam.h"
#include "dialogs/InpCol.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "results/FrameViewOpt.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace kv6;
using kv::TDrawOp;

// A view drawing on a recording canvas, over a frame of `spans` positions
// (6000 mm each) and `floors` floors, every node present and empty.
class ViewFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::ClearFrameData();
        view = std::make_unique<TViewFrameDlg>();
        view->SetCanvas(&cv);
        savedOpts = kv6::ViewFrame;
        savedCurve = bDrawCurve;
        savedMc = bDispMc;
        savedScale = nViewCurveScale;
    }
    void TearDown() override {
        kv6::ViewFrame = savedOpts;
        bDrawCurve = savedCurve;
        bDispMc = savedMc;
        nViewCurveScale = savedScale;
        nForceUnit = 1;
        DesignOptA[kDesPanelRecords] = 0;
        WorkBeam.clear();
        WorkCol.clear();
    }

    void Frame(int positions, int floors) {
        nStrStat = 0;
        nStepNum = positions;
        JikuKaiNum[2] = floors;
        KaiLevel.fill(0);
        for (int f = 1; f <= floors; ++f) SpanLen[2][f] = 3500;
        for (int p = 1; p <= positions; ++p) SpanLen[0][p] = 6000;
        for (int p = 0; p <= positions; ++p)
            for (int f = 0; f <= floors; ++f) {
                FrameData[p][f][kFramePos] = 6000 * p;
                FrameData[p][f][kFrameNodeState] = 0;
            }
        view->ZoomNum = 2;
        view->UpdateScaleFrame();
        cv.Clear();
    }
    // A girder from (p, f) over `span` positions with work record index m.
    WorkForBeam& Girder(int p, int f, int span = 1) {
        const int m = static_cast<int>(WorkBeam.size());
        WorkBeam.push_back(WorkForBeam{});
        WorkForBeam& g = WorkBeam.back();
        g.Data.fill(0);
        g.Data[2] = -1;
        g.Data[9] = -1;
        g.Rslt.fill(0);
        g.RsltView.fill(-1);
        FrameData[p][f][kFrameBeam] = m;
        FrameData[p][f][kFrameBeamLen] = span;
        return g;
    }
    WorkForCol& Column(int p, int f, int width = 0, int floors = 1) {
        const int m = static_cast<int>(WorkCol.size());
        WorkCol.push_back(WorkForCol{});
        WorkForCol& c = WorkCol.back();
        c.Data.fill(0);
        c.Data[1] = c.Data[2] = static_cast<int16_t>(width);
        c.Data[6] = -1;
        c.Rslt.fill(0);
        c.RsltView.fill(-1);
        FrameData[p][f][kFrameColumn] = m;
        FrameData[p][f][kFrameColumnLen] = floors;
        return c;
    }
    // A copy: the records come in a vector made for the search.
    std::optional<kv::TDrawRecord> TextAt(int x, int y) const {
        for (const auto& r : cv.RecordsOf(TDrawOp::Text))
            if (r.Points[0] == QPoint(x, y)) return r;
        return std::nullopt;
    }
    QString TextAtOr(int x, int y) const {
        const std::optional<kv::TDrawRecord> r = TextAt(x, y);
        return r ? r->Text : QStringLiteral("<none>");
    }
    std::vector<kv::TDrawRecord> Lines(kv::TColor color) const {
        std::vector<kv::TDrawRecord> out;
        for (const auto& r : cv.RecordsOf(TDrawOp::Line))
            if (r.Pen.Color == color) out.push_back(r);
        return out;
    }

    kv::TRecordingCanvas cv;
    std::unique_ptr<TViewFrameDlg> view;
    std::array<bool, 8> savedOpts{};
    bool savedCurve = false, savedMc = false;
    int32_t savedScale = 0;
};

// ------------------------------------------------------------ kinds

TEST_F(ViewFrameTest, ResultKindsLegendsAndLoadCases) {
    TViewFrameDlg& v = *view;
    v.RadRslt2->setChecked(true);
    const int moment[] = {4, 5, 6, 5, 6, 7, 8};
    const int cases[] = {1, 2, 3, 6, 7, 4, 5};
    for (int load = 0; load < 7; ++load) {
        v.RadStr2[load]->setChecked(true);
        v.RadStr10->setChecked(true);
        EXPECT_EQ(v.SetRsltCont(), moment[load]) << load;
        EXPECT_EQ(v.CheckedLoadCase(), cases[load]) << load;
        v.RadStr11->setChecked(true);
        EXPECT_EQ(v.SetRsltCont(), 9 + moment[load] - 4) << load;
    }
    EXPECT_EQ(TViewFrameDlg::Legend(5), QStringLiteral("X方向地震時の曲げモーメント (kN･m)"));
    EXPECT_EQ(TViewFrameDlg::Legend(1),
              QStringLiteral("上段：C (kN･m)， 下段：Q0 (kN)， 中央下段：M0 (kN･m)"));
    EXPECT_EQ(TViewFrameDlg::Legend(19), QString());
    EXPECT_EQ(TViewFrameDlg::Legend(-1), QString());

    v.RadRslt0->setChecked(true);
    EXPECT_EQ(v.SetRsltCont(), 0);
    v.RadRslt1->setChecked(true);
    v.RadPre11->setChecked(true);
    EXPECT_EQ(v.SetRsltCont(), 2);
    v.RadPre12->setChecked(true);
    EXPECT_EQ(v.SetRsltCont(), 3);
    v.RadRslt3->setChecked(true);
    for (int i = 0; i < 5; ++i) {
        v.RadMat[i]->setChecked(true);
        EXPECT_EQ(v.SetRsltCont(), 14 + i);
    }
    // The panel of the checked group shows, the others hide.
    v.show();
    v.SetStat();
    EXPECT_TRUE(v.PanelMat->isVisible());
    EXPECT_FALSE(v.PanelPre->isVisible());
    EXPECT_FALSE(v.PanelStr->isVisible());
}

// ------------------------------------------------------------ scale

TEST_F(ViewFrameTest, ScaleAndNodePoints) {
    Frame(3, 1);
    TViewFrameDlg& v = *view;
    EXPECT_EQ(v.ViewWidth(), 510);
    EXPECT_EQ(v.ViewOriginX, 50);
    const int axes[] = {50, 170, 290, 410};
    for (int p = 0; p <= 3; ++p) EXPECT_EQ(v.ViewOrgSpan[p], axes[p]) << p;
    // 3500 mm over 50 mm per pixel, 100 pixels of margin.
    EXPECT_EQ(v.ViewHeight(), 170);
    EXPECT_EQ(v.ViewOrgKai[0], 120);
    EXPECT_EQ(v.ViewOrgKai[1], 50);

    v.ZoomNum = 1;
    v.UpdateScaleFrame();
    EXPECT_EQ(v.CmPerPix, 67.0f);

    // A cantilever tip left of the first axis widens the box.
    v.ZoomNum = 2;
    for (int f = 0; f <= 1; ++f) FrameData[0][f][kFramePos] = -1500;
    v.UpdateScaleFrame();
    EXPECT_EQ(v.ViewWidth(), 540);
    EXPECT_EQ(v.ViewOriginX, 80);
    EXPECT_EQ(v.ViewFrame[0][0].x(), 50);

    // A node moved up by 300 mm moves alone, by 6 pixels.
    for (int f = 0; f <= 1; ++f) FrameData[0][f][kFramePos] = 0;
    FrameData[1][1][kFrameLevel] = 300;
    v.UpdateScaleFrame();
    EXPECT_EQ(v.ViewFrame[1][1].y(), v.ViewOrgKai[1] - 6);
    EXPECT_EQ(v.ViewFrame[2][1].y(), v.ViewOrgKai[1]);
    EXPECT_EQ(v.ViewFrame[1][0].y(), v.ViewOrgKai[0]);
}

// ------------------------------------------------------------ painters

TEST_F(ViewFrameTest, LoadTermsKeepTheirPairsAligned) {
    Frame(1, 1);
    WorkForBeam& g = Girder(0, 1);
    g.Rslt[5] = 0.004f; // C at start: empty
    g.Rslt[8] = 12.0f;  // Q0 at start
    g.Rslt[6] = 3.0f;   // C at end
    g.Rslt[9] = 120.0f; // Q0 at end
    view->RsltCont = 1;
    view->DrawFrameBeam(0, 1);
    const int w = view->CharW, h = view->CharH;
    const QPoint a = view->ViewFrame[0][1], b = view->ViewFrame[1][1];
    EXPECT_EQ(TextAtOr(a.x() + 2 * w, a.y() - h - 2), QStringLiteral("  "));
    EXPECT_EQ(TextAtOr(a.x() + 2 * w, a.y() + 2), QStringLiteral("12"));
    EXPECT_EQ(TextAtOr(b.x() - 5 * w, b.y() - h - 2), QStringLiteral("  3"));
    EXPECT_EQ(TextAtOr(b.x() - 5 * w, b.y() + 2), QStringLiteral("120"));
}

TEST_F(ViewFrameTest, RigidZonesAsTextAndRedLine) {
    Frame(1, 1);
    WorkForBeam& g = Girder(0, 1);
    g.Rslt[15] = 25.0f; // cm
    g.Rslt[16] = 0.01f; // too short to show
    view->RsltCont = 2;
    view->DrawFrameBeam(0, 1);
    const QPoint a = view->ViewFrame[0][1];
    const auto red = Lines(kv::clRed);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].Pen.Width, 2);
    EXPECT_EQ(red[0].Points[0], a);
    EXPECT_EQ(red[0].Points[1], a + QPoint(5, 0));
    EXPECT_EQ(cv.Texts(), QStringList{QStringLiteral("250")});
    EXPECT_EQ(TextAtOr(a.x() + view->CharW, a.y() + 2), QStringLiteral("250"));
}

TEST_F(ViewFrameTest, CantileverShowsItsFixedEndOnlyWhereItHasOne) {
    Frame(1, 1);
    WorkForBeam& g = Girder(0, 1);
    FrameData[0][1][kFrameCanti] = 1;
    g.Rslt[0] = 11, g.Rslt[2] = 22, g.Rslt[9] = 99;
    SnowOpt[kSnowCaseDone] = 1;
    BetaOpt[kBetaOn] = 1;
    for (int kind : {4, 5, 6, 7, 8}) {
        cv.Clear();
        view->RsltCont = kind;
        view->DrawFrameBeam(0, 1);
        const QStringList expected =
            kind == 5 || kind == 6 ? QStringList{} : QStringList{QStringLiteral("99")};
        EXPECT_EQ(cv.Texts(), expected) << kind;
    }
    // Without snow loads nothing of the snow case is written.
    SnowOpt[kSnowCaseDone] = 0;
    cv.Clear();
    view->RsltCont = 7;
    view->DrawFrameBeam(0, 1);
    EXPECT_TRUE(cv.Texts().isEmpty());
}

// A seismic wall on a girder: in the shear kinds its centre line runs from
// the middle of the girder span to the middle of the span above, with its
// shear written rotated on the left of it.
TEST_F(ViewFrameTest, SeismicWallShearOnItsCentreLine) {
    Frame(1, 1);
    WorkForBeam& g = Girder(0, 0);
    g.Data[2] = 0;
    g.Data[3] = 150;
    g.Data[12] = 1; // a seismic wall over one position
    g.Rslt[6] = 40.0f, g.Rslt[8] = 2.4f;
    GlobalOpt[kOptWallModel] = 0;
    view->BeamColor = Qt::blue;
    view->RsltCont = 9;
    view->DrawFrameBeam(0, 0);
    const QPoint a = view->ViewFrame[0][0], b = view->ViewFrame[1][0];
    const QPoint c = view->ViewFrame[1][1], d = view->ViewFrame[0][1];
    const QPoint low((a.x() + b.x()) / 2, a.y()), high((d.x() + c.x()) / 2, d.y());
    const auto lines = Lines(kv::ToTColor(QColor(Qt::blue)));
    ASSERT_EQ(lines.size(), 2u); // the girder, then the wall's centre line
    EXPECT_EQ(lines[1].Points[0], low);
    EXPECT_EQ(lines[1].Points[1], high);
    const QPoint centre((a.x() + c.x()) / 2, (a.y() + c.y()) / 2);
    const std::optional<kv::TDrawRecord> t = TextAt(centre.x() - view->CharH - 2, centre.y() + view->CharW);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->Text, QStringLiteral("42"));
}

TEST_F(ViewFrameTest, MomentCurveThroughTheEndAndMidValues) {
    nViewCurveScale = 2;
    nForceUnit = 1;
    EXPECT_EQ(view->CurveOffset(100), 16);
    EXPECT_EQ(view->CurveOffset(-200), -32);
    nViewCurveScale = 0;
    EXPECT_EQ(view->CurveOffset(100), 4);
    nViewCurveScale = 2;

    Frame(1, 1);
    WorkForBeam& g = Girder(0, 1);
    g.Rslt[0] = 100;  // M at start
    g.Rslt[1] = 50;   // M at mid-span
    g.Rslt[2] = -200; // M at end
    g.Rslt[3] = 10, g.Rslt[4] = 5;
    bDrawCurve = true;
    bDispMc = false;
    view->RsltCont = 4;
    view->DrawFrameBeam(0, 1);
    const QPoint a = view->ViewFrame[0][1], b = view->ViewFrame[1][1];
    const auto curves = cv.RecordsOf(TDrawOp::Polyline);
    ASSERT_EQ(curves.size(), 1u);
    const QPolygon& c = curves[0].Points;
    ASSERT_EQ(c.size(), 12);
    EXPECT_EQ(curves[0].Pen.Color, kv::clOlive);
    // Offsets: -M start at 0, -M mid at L/2, M end at L (pixels up = negative y).
    EXPECT_EQ(c[0], a + QPoint(0, 16));
    EXPECT_EQ(c[1], a + QPoint(0, 16));
    EXPECT_EQ(c[6], QPoint((a.x() + b.x()) / 2, a.y() + 8));
    EXPECT_EQ(c[11], b + QPoint(0, 32));
    EXPECT_EQ(cv.Texts(), (QStringList{QStringLiteral("100"), QStringLiteral("-200")}));

    // Without end shears the two offset points are joined straight.
    cv.Clear();
    g.Rslt[3] = 5, g.Rslt[4] = -5.005f;
    view->DrawFrameBeam(0, 1);
    EXPECT_TRUE(cv.RecordsOf(TDrawOp::Polyline).empty());
    const auto olive = Lines(kv::clOlive);
    ASSERT_EQ(olive.size(), 3u);
    EXPECT_EQ(olive[2].Points[0], a + QPoint(0, 16));
    EXPECT_EQ(olive[2].Points[1], b + QPoint(0, 32));
}

TEST_F(ViewFrameTest, JointRatiosMarkedBelowOnePointFive) {
    Frame(2, 2);
    DesignOptA[kDesPanelRecords] = 1;
    NodeWork[1][1][0] = 1.49f;
    NodeWork[1][1][1] = 1.50f;
    NodeWork[2][1][0] = 0.001f; // nothing
    NodeWork[2][1][1] = 2.0f;
    NodeWork[0][2][0] = 3.0f; // the top floor has no joint ratios
    view->RsltCont = 18;
    view->ReDrawFrame();
    const QPoint n = view->ViewFrame[1][1];
    const int h = view->CharH;
    EXPECT_EQ(TextAtOr(n.x(), n.y() + h / 2), QStringLiteral(" 1.49*"));
    EXPECT_EQ(TextAtOr(n.x(), n.y() + 3 * h / 2), QStringLiteral(" 1.50"));
    EXPECT_FALSE(cv.Texts().contains(QStringLiteral(" 2.00")));
    EXPECT_FALSE(cv.Texts().contains(QStringLiteral(" 3.00")));
}

TEST_F(ViewFrameTest, WallsThicknessMarksAndOpenings) {
    Frame(1, 1);
    WorkForBeam& g = Girder(0, 0);
    Column(0, 0, 600);
    Column(1, 0, 600);
    g.Data[2] = 0; // wall without openings
    g.Data[3] = 0; // of thickness 0
    kv6::ViewFrame = {false, false, true, true, true, false, false, false};
    view->RsltCont = 0;
    view->DrawFrameWall(0, 0);
    EXPECT_TRUE(cv.Records().empty());
    kv6::ViewFrame[5] = true; // thickness-0 walls too
    view->DrawFrameWall(0, 0);
    EXPECT_EQ(cv.RecordsOf(TDrawOp::Polygon).size(), 1u);
    EXPECT_TRUE(cv.Texts().isEmpty());

    // The mark asks "?" while the load results are missing, else E for a
    // seismic wall.
    g.Data[3] = 150;
    g.Data[12] = 1;
    bRsltCalc = false;
    cv.Clear();
    view->DrawFrameWall(0, 0);
    EXPECT_EQ(cv.Texts(), QStringList{QStringLiteral("?W150")});
    bRsltCalc = true;
    nModCalc = 0;
    cv.Clear();
    view->DrawFrameWall(0, 0);
    EXPECT_EQ(cv.Texts(), QStringList{QStringLiteral("EW150")});
    kv6::ViewFrame[4] = false;
    cv.Clear();
    view->DrawFrameWall(0, 0);
    EXPECT_EQ(cv.Texts(), QStringList{QStringLiteral("W150")});

    // A multi-opening entry ends at its first opening of width 0.
    g.Data[2] = 6;
    g.Data[16] = 1;
    nWallList3 = 1;
    WallList3[1] = {3, 500, 1000, 800, 1200, 2500, 0, 800, 1200, 4000, 800, 800, 1200};
    cv.Clear();
    view->DrawFrameWall(0, 0);
    const auto rects = cv.RecordsOf(TDrawOp::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    const QPoint p1 = view->ViewFrame[0][0];
    // (500 + 300) mm from the left corner, 1000 mm wide, 800 mm above the floor.
    EXPECT_EQ(rects[0].Points[0], QPoint(p1.x() + 16, p1.y() - 16 - 24));
    EXPECT_EQ(rects[0].Points[1], QPoint(p1.x() + 16 + 20, p1.y() - 16));
    // An entry outside the list, or with more openings than it holds: the
    // wall without them.
    for (int16_t bad : {int16_t(2), int16_t(-3)}) {
        g.Data[16] = bad;
        cv.Clear();
        view->DrawFrameWall(0, 0);
        EXPECT_TRUE(cv.RecordsOf(TDrawOp::Rectangle).empty()) << bad;
    }
    g.Data[16] = 1;
    WallList3[1][0] = 7;
    cv.Clear();
    view->DrawFrameWall(0, 0);
    EXPECT_TRUE(cv.RecordsOf(TDrawOp::Rectangle).empty());
    EXPECT_EQ(cv.RecordsOf(TDrawOp::Polygon).size(), 1u);
}

// The wings of a wall on a girder over two positions stop at the column of
// the girder's far end, not at the one standing in between.
TEST_F(ViewFrameTest, WingWallUsesTheColumnAtTheGirderEnd) {
    Frame(2, 1);
    WorkForBeam& g = Girder(0, 0, 2);
    Column(0, 0, 400);
    Column(1, 0, 1000);
    Column(2, 0, 600);
    g.Data[2] = 3; // wing walls
    g.Data[3] = 150;
    g.Data[5] = 1000;
    g.Data[6] = 1000;
    view->RsltCont = 0;
    view->DrawFrameWall(0, 0);
    const auto polys = cv.RecordsOf(TDrawOp::Polygon);
    ASSERT_EQ(polys.size(), 2u);
    const QPoint p1 = view->ViewFrame[0][0], p2 = view->ViewFrame[2][0];
    EXPECT_EQ(polys[1].Points[0].x(), p1.x() + 24); // (1000 + 200) / 50
    EXPECT_EQ(polys[1].Points[1].x(), p2.x() - 26); // (1000 + 300) / 50
}

TEST_F(ViewFrameTest, BraceNeedsItsStartColumn) {
    Frame(1, 1);
    WorkForBeam& g = Girder(0, 0);
    g.Data[9] = 0; // X brace
    Column(1, 0);
    GlobalOpt[kOptNoBraceCheck] = 0;
    view->DrawFrameBrace(0, 0);
    EXPECT_TRUE(Lines(kv::clGreen).empty());
    Column(0, 0);
    view->DrawFrameBrace(0, 0);
    EXPECT_EQ(Lines(kv::clGreen).size(), 2u);
}

TEST_F(ViewFrameTest, CheckRatiosOnGirdersAndColumns) {
    Frame(1, 1);
    WorkForBeam& g = Girder(0, 1);
    WorkForCol& c = Column(0, 0);
    for (int i = 0; i < 5; ++i) g.RsltView[static_cast<std::size_t>(i)] = static_cast<int16_t>(50 + i);
    g.RsltView[23] = 300;
    c.RsltView[0] = 80;  // top, direction X
    c.RsltView[8] = 120; // bottom
    view->RsltCont = 14;
    view->DrawFrameBeam(0, 1);
    view->DrawFrameColumn(0, 0);
    const QStringList t = cv.Texts();
    for (const char* s : {"0.50", "0.51", "0.52", "0.53", "0.54", "1/300", "0.80", "1.20*"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << s << " in " << t.join('|').toStdString();
    // A girder without check ratios shows none.
    cv.Clear();
    FrameData[0][1][kFrameContinuity] = 1;
    view->DrawFrameBeam(0, 1);
    EXPECT_TRUE(cv.Texts().isEmpty());
}

TEST_F(ViewFrameTest, GirdersAndColumnsReachingPastTheFrameAreSkipped) {
    Frame(1, 1);
    Girder(0, 1, 3);
    Column(1, 0, 0, 4);
    FrameData[0][0][kFrameBeamName] = 99;
    Girder(0, 0);
    kv6::ViewFrame[1] = true;
    view->RsltCont = 0;
    view->DrawFrameBeam(0, 1);
    view->DrawFrameColumn(1, 0);
    EXPECT_TRUE(cv.Records().empty());
    view->DrawFrameBeam(0, 0); // name outside WallName: the line alone
    EXPECT_EQ(cv.RecordsOf(TDrawOp::Line).size(), 1u);
    EXPECT_TRUE(cv.Texts().isEmpty());
}

// ------------------------------------------------------------ clicks

// A building of two 6000-mm spans and one storey, prepared as a calculation
// does it: members numbered, frames and member work files written.
class ViewFrameEditTest : public ViewFrameTest {
protected:
    void SetUp() override {
        ViewFrameTest::SetUp();
        savedMaxBeam = nMaxBeam;
        savedMaxCol = nMaxCol;
        kvtest::BuildRegularBuilding({6000, 6000}, {6000}, {0, 3500});
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
        MakeColWorkFile();
        LoadFloor(0, 1);
        nCurKai = 0;
        bRsltPre = bRsltCalc = bRsltStr = true;
        nModify = nModCalc = nModStr = nModMat = 0;
        ASSERT_GT(LoadFrame(0), 0); // frame Y1 along X
        LoadFrameRslt(0);
        view->UpdateScaleFrame();
        beam = std::make_unique<TInpBeamDlg>();
        col = std::make_unique<TInpColDlg>();
        keptBeam = InpBeamDlg;
        keptCol = InpColDlg;
        InpBeamDlg = beam.get();
        InpColDlg = col.get();
        view->RadRslt0->setChecked(true);
        for (QRadioButton* r : {view->RadRslt1, view->RadRslt2, view->RadRslt3}) r->setEnabled(true);
        view->ExecDialog = [this](QDialog& d) {
            shown << d.objectName();
            return answer ? answer(d) : 2;
        };
    }
    void TearDown() override {
        InpBeamDlg = keptBeam;
        InpColDlg = keptCol;
        nMaxBeam = savedMaxBeam;
        nMaxCol = savedMaxCol;
        ViewFrameTest::TearDown();
    }
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static std::vector<int16_t> Block(int file, int bytes, int record, int words) {
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(file));
        f.Seek(static_cast<qint64>(record - 1) * bytes);
        std::vector<int16_t> v(static_cast<std::size_t>(words));
        f.ReadInt16s(v);
        f.Close();
        return v;
    }
    QPoint MidOfGirder(int p, int f) const { return (view->ViewFrame[p][f] + view->ViewFrame[p + 1][f]) / 2; }

    std::unique_ptr<TInpBeamDlg> beam;
    std::unique_ptr<TInpColDlg> col;
    TInpBeamDlg* keptBeam = nullptr;
    TInpColDlg* keptCol = nullptr;
    QStringList shown;
    std::function<int(QDialog&)> answer;
    int32_t savedMaxBeam = 0, savedMaxCol = 0;
};

TEST_F(ViewFrameEditTest, ClickOpensTheMemberUnderIt) {
    // A girder in the middle of its span; a column halfway up.
    view->FrameClicked(MidOfGirder(0, 1).x(), MidOfGirder(0, 1).y());
    const QPoint c = (view->ViewFrame[2][0] + view->ViewFrame[2][1]) / 2;
    view->FrameClicked(c.x(), c.y());
    view->FrameClicked(5, 5); // nothing there
    EXPECT_EQ(shown, (QStringList{QStringLiteral("InpBeamDlg"), QStringLiteral("InpColDlg")}));

    // While results show, a click edits nothing.
    shown.clear();
    view->RadRslt1->setChecked(true);
    view->FrameClicked(MidOfGirder(0, 1).x(), MidOfGirder(0, 1).y());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ViewFrameEditTest, GirderWinsOverColumn) {
    // A girder over both spans crossing a column over both floors at (1, 1)
    // inside both of them.
    nStepNum = 2;
    JikuKaiNum[2] = 2;
    SpanLen[2][2] = 3500;
    FrameData[0][1][kFrameBeamLen] = 2;
    FrameData[1][1][kFrameBeam] = -1;
    FrameData[1][0][kFrameColumnLen] = 2;
    FrameData[1][1][kFrameColumn] = -1;
    for (int p = 0; p <= 2; ++p) FrameData[p][2] = FrameData[p][1];
    view->UpdateScaleFrame();
    view->FrameClicked(view->ViewFrame[1][1].x(), view->ViewFrame[1][1].y());
    EXPECT_EQ(shown, QStringList{QStringLiteral("InpBeamDlg")});
}

TEST_F(ViewFrameEditTest, SlitEditGoesToW2AndTheFloorFile) {
    const FrameNode n = FrameData[0][0];
    const int row = n[kFrameBeamRow];
    ASSERT_GE(row, 0);
    // The girder on floor 0 gets a wall in the test's floor file and work record.
    WorkForBeam& g = WorkBeam[static_cast<std::size_t>(n[kFrameBeam])];
    answer = [](QDialog& d) {
        auto& dlg = static_cast<TInpBeamDlg&>(d);
        EXPECT_EQ(dlg.LabelNumMemb->text(), QStringLiteral("1"));
        EXPECT_TRUE(dlg.bSel[kGrpWall]);
        EXPECT_TRUE(dlg.bSel[kGrpPin]);
        EXPECT_FALSE(dlg.bSel[kGrpMark]);
        dlg.Temp[0] = 0;   // a wall without openings
        dlg.Temp[1] = 180; // 180 mm thick
        dlg.Temp[14] = 2;  // slit type B
        return 1;
    };
    view->EditBeamInFrame(0, 0);
    EXPECT_EQ(g.Data[2], 0);
    EXPECT_EQ(g.Data[3], 180);
    EXPECT_EQ(g.Data[20], 2);
    const auto block = Block(kBeamWorkFile, kBeamRecordBytes, n[kFrameBeamNumber], kBeamDataItems);
    EXPECT_EQ(block[2], 0);
    EXPECT_EQ(block[3], 180);
    EXPECT_EQ(block[20], 2);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 1);
    EXPECT_EQ(nModStr, 0);
    EXPECT_FALSE(view->RadRslt1->isEnabled());
    EXPECT_FALSE(view->RadRslt3->isEnabled());
    LoadFloor(0, 1);
    EXPECT_EQ(BeamInfo[static_cast<std::size_t>(row)][kBeamWall], 0);
    EXPECT_EQ(BeamInfo[static_cast<std::size_t>(row)][kBeamWallThick], 180);
    EXPECT_EQ(BeamInfo[static_cast<std::size_t>(row)][kBeamSlit], 2);
}

TEST_F(ViewFrameEditTest, SectionItemAloneLeavesTheResults) {
    const FrameNode n = FrameData[0][1];
    WorkForBeam& g = WorkBeam[static_cast<std::size_t>(n[kFrameBeam])];
    answer = [](QDialog& d) {
        static_cast<TInpBeamDlg&>(d).Temp[30] = 2; // wall bars: list entry 2
        return 1;
    };
    ASSERT_GE(NodeInfo[0][0][kNodeColumn], 0); // floor 0 has columns, the top floor none
    view->EditBeamInFrame(0, 1);
    // The edit went through the top floor's tables; the current floor is back.
    EXPECT_GE(NodeInfo[0][0][kNodeColumn], 0);
    EXPECT_EQ(g.Data[26], 2);
    EXPECT_EQ(nModMat, 1);
    EXPECT_EQ(nModCalc, 0);
    EXPECT_EQ(nModify, 1);
    EXPECT_TRUE(view->RadRslt1->isEnabled());
    EXPECT_EQ(Block(kBeamWorkFile, kBeamRecordBytes, n[kFrameBeamNumber], kBeamDataItems)[26], 2);
}

TEST_F(ViewFrameEditTest, ColumnPinsGoToW3) {
    const FrameNode n = FrameData[1][0];
    const int row = n[kFrameColumnRow];
    answer = [](QDialog& d) {
        auto& dlg = static_cast<TInpColDlg&>(d);
        EXPECT_TRUE(dlg.bSel[kColGroupPin]);
        EXPECT_FALSE(dlg.bSel[kColGroupMark]);
        dlg.Temp[6] = 1; // pinned at the top in X
        return 1;
    };
    view->EditColumnInFrame(1, 0);
    const auto block = Block(kColumnWorkFile, kColumnRecordBytes, n[kFrameColumnNumber], kColumnDataItems);
    EXPECT_EQ(block[8], 1);
    EXPECT_EQ(nModStr, 1);
    EXPECT_EQ(nModify, 1);
    EXPECT_FALSE(view->RadRslt2->isEnabled());
    LoadFloor(0, 1);
    EXPECT_EQ(ColumnInfo[static_cast<std::size_t>(row)][kColPinTopX], 1);
}

TEST_F(ViewFrameEditTest, ReadOnlyFloorFileTakesNeitherEdit) {
    kv::TBoxAnswerer boxes;
    const FrameNode n = FrameData[0][0];
    WorkForBeam& g = WorkBeam[static_cast<std::size_t>(n[kFrameBeam])];
    const auto before = g.Data;
    const QByteArray floorBefore = Bytes(FloorFileName(0));
    const QByteArray w2Before = Bytes(WorkFileName(kBeamWorkFile));
    QFile::setPermissions(FloorFileName(0), QFileDevice::ReadOwner);
    answer = [](QDialog& d) {
        static_cast<TInpBeamDlg&>(d).Temp[14] = 1;
        static_cast<TInpBeamDlg&>(d).Temp[0] = 0;
        return 1;
    };
    view->EditBeamInFrame(0, 0);
    QFile::setPermissions(FloorFileName(0), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(Bytes(FloorFileName(0)), floorBefore);
    EXPECT_EQ(Bytes(WorkFileName(kBeamWorkFile)), w2Before);
    EXPECT_EQ(g.Data, before);
    EXPECT_EQ(nModify, 0);
    EXPECT_EQ(nModCalc, 0);
    EXPECT_TRUE(view->RadRslt1->isEnabled());

    // A W2 that ends before the girder's record: the floor file, already
    // written beside, is not taken either.
    boxes.Clear();
    QFile::resize(WorkFileName(kBeamWorkFile), kBeamRecordBytes / 2);
    const QByteArray w2Short = Bytes(WorkFileName(kBeamWorkFile));
    view->EditBeamInFrame(0, 0);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(Bytes(FloorFileName(0)), floorBefore);
    EXPECT_EQ(Bytes(WorkFileName(kBeamWorkFile)), w2Short);
    EXPECT_EQ(g.Data, before);
    EXPECT_EQ(nModify, 0);
    EXPECT_FALSE(QFile::exists(FloorFileName(0) + QStringLiteral(".new")));
}

// ------------------------------------------------------------ options

TEST(FrameViewOptTest, WallBoxesFollowTheirParents) {
    TFrameViewOptDlg opt;
    kv6::ViewFrame = {true, false, false, true, true, false, true, false};
    bDrawCurve = true;
    nViewCurveScale = 2;
    opt.FromGlobals();
    EXPECT_FALSE(opt.ChkWall1->isEnabled());
    EXPECT_FALSE(opt.ChkWall4->isEnabled());
    opt.ChkWall->setChecked(true);
    EXPECT_TRUE(opt.ChkWall1->isEnabled());
    EXPECT_TRUE(opt.ChkWall4->isEnabled());
    opt.ChkWall1->setChecked(false);
    EXPECT_FALSE(opt.ChkWall4->isEnabled());
    EXPECT_TRUE(opt.ChkWall2->isEnabled());
    opt.ChkDrawCurve->setChecked(false);
    opt.ToGlobals();
    EXPECT_EQ(kv6::ViewFrame, (std::array<bool, 8>{true, false, true, false, true, false, true, false}));
    EXPECT_FALSE(bDrawCurve);
    EXPECT_EQ(nViewCurveScale, 2);
}

} // namespace
