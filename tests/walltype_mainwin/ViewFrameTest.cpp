// KVW2's frame result view on the box building after the preparation run,
// with stress results filled in by hand: the zoom limits, blank load terms,
// the C/T mark of the wall axial forces, the axis ruler, the lintel that
// carries the storey-1 wall in two parts, and frames or member references
// that do not exist.
#include "walltype/mainwin/ViewFrame.h"

#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "support/WallFixture.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/dialogs/CalcOpt.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"

#include <QCheckBox>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

void SetBeamItem(int beam, int item, float v) {
    std::memcpy(WallBeamData[static_cast<std::size_t>(beam)].Rslt.data() + 4 * (item - 30), &v, 4);
}
void SetBeamData(int beam, int item, int32_t v) {
    std::memcpy(WallBeamData[static_cast<std::size_t>(beam)].Data.data() + 4 * item, &v, 4);
}
void SetWallItem(int wall, int item, float v) {
    WallColData[static_cast<std::size_t>(wall)].SetRsltItem(item - 20, v);
}

class WallViewFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = dynamic_cast<TViewFrameForm*>(ViewFrameDlg);
        ASSERT_TRUE(view);
        view->SetCanvases(&frame, &horz, &vert);
        // The box building through the preparation stage.
        kvw2test::BoxBuilding();
        nModGeom = 0;
        bRsltPre = bRsltCalc = false;
        SnowOpt.fill(0);
        bMergeMsg = false;
        QTimer::singleShot(0, &form, [this] {
            form.Widgets().CalcOptDlg->RadOpt0->setChecked(true);
            form.Widgets().CalcOptDlg->BtnCalc->click();
        });
        CalcOpt1Click(form);
        ASSERT_TRUE(bRsltCalc);
        // The stress results are taken as valid; the tests fill them.
        bRsltStr = true;
        nModStr = 0;
        form.Widgets().PageControlView->setCurrentIndex(1);
        ASSERT_TRUE(view->FrameLoaded()); // Y1, the X-direction frame on the first Y axis
        ASSERT_EQ(view->LoadedFrame(), 0);
        ASSERT_TRUE(form.Plan().bReDraw);
    }

    // The wall beam over the door of storey 0 (the lintel at floor 1) and
    // the walls of storey 0 beside it.
    int Lintel() const {
        for (int j = 1; j <= SegCount(0, 1); ++j)
            if (GetFrameSeg(0, 1, j, 2) == 0 && GetFrameSeg(0, 1, j, 6) > 0) return GetFrameSeg(0, 1, j, 6);
        return 0;
    }
    int FirstWall(int level) const {
        for (int j = 1; j <= SegCount(0, level); ++j)
            if (GetFrameSeg(0, level, j, 2) == 1) return GetFrameSeg(0, level, j, 4);
        return 0;
    }

    void Show(QRadioButton* stage, QRadioButton* kind) {
        frame.Clear();
        stage->click();
        if (kind) kind->click();
    }
    void Redraw() {
        frame.Clear();
        view->ReDrawFrame();
    }
    int Px(float mm) const { return view->ViewOriginX + kv::Round(mm / view->CmPerPix); }

    kv::TBoxAnswerer boxes;
    TMainForm form{{}};
    TViewFrameForm* view = nullptr;
    kv::TRecordingCanvas frame{3000, 2000}, horz{3000, 25}, vert{30, 2000};
};

TEST_F(WallViewFrameTest, ZoomButtonsStopAtTheEndsOfTheTable) {
    for (int i = 0; i < 9; ++i) form.Modes().ZoomIn1Click();
    EXPECT_EQ(view->ZoomNum, 7);
    EXPECT_FLOAT_EQ(view->CmPerPix, 20.0f);
    EXPECT_FALSE(form.Widgets().SBZoomIn->isEnabled());
    EXPECT_TRUE(form.Widgets().SBZoomOut->isEnabled());
    for (int i = 0; i < 9; ++i) form.Modes().ZoomOut1Click();
    EXPECT_EQ(view->ZoomNum, 0);
    EXPECT_FLOAT_EQ(view->CmPerPix, 100.0f);
    EXPECT_TRUE(form.Widgets().SBZoomIn->isEnabled());
    EXPECT_FALSE(form.Widgets().SBZoomOut->isEnabled());
}

TEST_F(WallViewFrameTest, LoadTermsBelowOneHundredthAreBlank) {
    const int b = Lintel();
    ASSERT_GT(b, 0);
    for (int beam = 1; beam <= nWallBeam; ++beam)
        for (int item = 30; item <= 34; ++item) SetBeamItem(beam, item, 0.0f);
    SetBeamItem(b, 30, 0.009f);
    SetBeamItem(b, 31, -0.009f);
    SetBeamItem(b, 33, 7.5f);
    Show(view->RadRslt1, view->RadPre11);
    ASSERT_EQ(view->RsltCont, 2);
    QStringList texts = frame.Texts();
    for (QString& t : texts) t = t.trimmed();
    EXPECT_TRUE(texts.contains("7.5"));
    EXPECT_FALSE(texts.contains("0.0"));
    EXPECT_FALSE(texts.contains("-0.0"));
    // From 0.01 on the term is written.
    SetBeamItem(b, 30, 0.01f);
    Redraw();
    texts = frame.Texts();
    for (QString& t : texts) t = t.trimmed();
    EXPECT_TRUE(texts.contains("0.0"));
}

TEST_F(WallViewFrameTest, SeismicAxialForceEndsWithCOrT) {
    const int w = FirstWall(1);
    ASSERT_GT(w, 0);
    Show(view->RadRslt2, view->RadStr11);
    ASSERT_EQ(view->RsltCont, 5);
    const struct {
        float n;
        const char* text;
    } cases[] = {
        {-0.0005f, "0.0C"}, {-0.002f, "0.0T"}, {-12.34f, "12.3T"}, {45.06f, "45.1C"}, {0.0f, "0.0C"}};
    for (const auto& c : cases) {
        for (int wall = 1; wall <= nWallCol; ++wall) SetWallItem(wall, 30, 1000.0f); // "1000.0C" elsewhere
        SetWallItem(w, 30, c.n);
        Redraw();
        const kv::TDrawRecord* r = frame.FindText(QString::fromUtf8(c.text));
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->Font.Color, kv::clMaroon) << c.text;
    }
}

TEST_F(WallViewFrameTest, SeismicStressesWithoutADesignSeismicForceReadNotComputed) {
    // A storey without design shear: the stress stage left every seismic
    // result -1; each wall and wall beam of the frame reads "-".
    const float none = 0.0f;
    std::memcpy(KaiWeight[1].data() + 4 * 41, &none, 4);
    for (int wall = 1; wall <= nWallCol; ++wall)
        for (int item = 27; item <= 31; ++item) SetWallItem(wall, item, -1.0f);
    for (int beam = 1; beam <= nWallBeam; ++beam)
        for (int item : {50, 51, 52, 53, 54, 90, 91, 92, 93}) SetBeamItem(beam, item, -1.0f);
    form.KeepCurveSettings(true, form.Settings().nCurveScale);
    Show(view->RadRslt2, view->RadStr11);
    ASSERT_EQ(view->RsltCont, 5);
    Redraw(); // the seismic stresses alone
    const QStringList texts = frame.Texts();
    ASSERT_FALSE(texts.isEmpty());
    // Beside the frame's dimensions only "-": no "-1.0", no "0.0".
    for (const QString& t : texts) EXPECT_FALSE(t.contains(QLatin1Char('.'))) << t.toStdString();
    EXPECT_GE(texts.count(QStringLiteral("-")), 4);
    // The long-term stresses are there all the same.
    SetWallItem(FirstWall(1), 22, 88.8f);
    Show(view->RadRslt2, view->RadStr10);
    Redraw();
    EXPECT_TRUE(frame.Texts().contains(QStringLiteral("88.8")));
}

TEST_F(WallViewFrameTest, AxesNamedDashOrStarGetNoLabel) {
    for (const char* name : {"-", "*"}) {
        JikuKaiName[1] = QString::fromLatin1(name);
        horz.Clear();
        view->DrawRulers();
        EXPECT_EQ(horz.Texts(), QStringList{"X1"}) << name;
    }
    JikuKaiName[1] = QStringLiteral("X2");
    horz.Clear();
    vert.Clear();
    view->DrawRulers();
    EXPECT_EQ(horz.Texts(), (QStringList{"X1", "X2"}));
    // The floor ruler names every floor, white on black.
    EXPECT_EQ(vert.Texts(), (QStringList{"1F", "2F", "RF"}));
    EXPECT_EQ(vert.Records().back().Font.Color, kv::clWhite);
    EXPECT_EQ(vert.Records().back().Brush.Color, kv::clBlack);
}

TEST_F(WallViewFrameTest, LintelUnderTheUpperWallShowsTwoParts) {
    const int b = Lintel();
    ASSERT_GT(b, 0);
    // The storey-1 wall stands at the door's middle.
    ASSERT_GT(WallBeamData0(b, 23), 0);
    ASSERT_EQ(WallBeamData0(b, 24), 900);
    ASSERT_EQ(WallBeamData0(b, 2), 1800);
    for (int beam = 1; beam <= nWallBeam; ++beam)
        for (int item = 50; item <= 54; ++item) SetBeamItem(beam, item, 0.0f);
    SetBeamItem(b, 50, 10.0f);
    SetBeamItem(b, 51, 20.0f);
    SetBeamItem(b, 54, 99.0f); // the one-part shear: not shown
    SetBeamItem(b, 90, 3.0f);
    SetBeamItem(b, 91, 4.0f);
    SetBeamItem(b, 92, 5.5f);
    SetBeamItem(b, 93, 6.5f);
    form.KeepCurveSettings(true, form.Settings().nCurveScale);
    for (int i = 0; i < 5; ++i) form.Modes().ZoomIn1Click(); // room for the texts
    Show(view->RadRslt2, view->RadStr11);

    const int x1 = Px(2100), xs = Px(3000), x2 = Px(3900);
    auto at = [this](const char* t) {
        const kv::TDrawRecord* r = frame.FindText(QString::fromLatin1(t));
        EXPECT_TRUE(r) << t;
        return r ? r->Points[0] : QPoint(-1, -1);
    };
    EXPECT_FALSE(frame.FindText(QStringLiteral("99.0")));
    // Each part's values lie over its own length.
    const int w = 10; // wider than none of these texts' halves
    EXPECT_GE(at("10.0").x(), x1);
    EXPECT_LT(at("10.0").x(), xs);
    EXPECT_LT(at("3.0").x(), xs);
    EXPECT_GE(at("3.0").x(), x1);
    EXPECT_GE(at("4.0").x(), xs);
    EXPECT_GE(at("5.5").x() + w, x1);
    EXPECT_LT(at("5.5").x() + w, xs);
    EXPECT_GT(at("6.5").x() + w, xs);
    EXPECT_LT(at("20.0").x(), x2);
    EXPECT_GT(at("20.0").x(), xs);

    // Two straight moment lines, meeting at the split.
    int ending = 0, starting = 0;
    for (const kv::TDrawRecord& r : frame.RecordsOf(kv::TDrawOp::Polyline)) {
        if (r.Pen.Color != kv::clOlive || r.Points.size() != 2) continue;
        const int a = r.Points.first().x(), e = r.Points.last().x();
        if (a == x1 && e == xs) ++ending;
        if (a == xs && e == x2) ++starting;
    }
    EXPECT_EQ(ending, 1);
    EXPECT_EQ(starting, 1);
}

TEST_F(WallViewFrameTest, SeismicMomentLinesOfWallsAndBeamsShowOneSway) {
    // The storey-0 wall left of the door and the footing beam under the
    // door carry the moments of one sway (the beam's end-1 wall is the
    // footing wall under that wall).  Both lines lie on the tension side: where the beam's first
    // end is drawn below it, the wall's foot is drawn on its outer (left)
    // face and its head on the inner face.
    const int w = FirstWall(1);
    int footing = 0;
    for (int j = 1; j <= SegCount(0, 1); ++j)
        if (GetFrameSeg(0, 1, j, 2) == 0) footing = GetFrameSeg(0, 1, j, 5);
    ASSERT_GT(w, 0);
    ASSERT_GT(footing, 0);
    ASSERT_EQ(WallBeamData0(footing, 7), WallColData[static_cast<std::size_t>(w)].DataItem(4));
    for (int wall = 1; wall <= nWallCol; ++wall)
        for (int item : {28, 29}) SetWallItem(wall, item, 0.0f);
    for (int beam = 1; beam <= nWallBeam; ++beam)
        for (int item = 50; item <= 54; ++item) SetBeamItem(beam, item, 0.0f);
    SetWallItem(w, 28, 100.0f);
    SetWallItem(w, 29, 100.0f);
    SetBeamItem(footing, 50, 100.0f);
    SetBeamItem(footing, 51, 100.0f);
    form.KeepCurveSettings(true, 2);
    Show(view->RadRslt2, view->RadStr11);

    QPolygon wallLine, beamLine;
    for (const kv::TDrawRecord& r : frame.RecordsOf(kv::TDrawOp::Polyline)) {
        if (r.Pen.Color != kv::clOlive || r.Points.size() != 2) continue;
        const QPoint a = r.Points.first(), b = r.Points.last();
        if (std::abs(b.y() - a.y()) > std::abs(b.x() - a.x()) && a.x() >= Px(0) && a.x() <= Px(2100) &&
            (a.x() != b.x()))
            wallLine = r.Points;
        if (std::min(a.x(), b.x()) == Px(2100) && std::max(a.x(), b.x()) == Px(3900)) beamLine = r.Points;
    }
    ASSERT_EQ(wallLine.size(), 2);
    ASSERT_EQ(beamLine.size(), 2);
    const QPoint foot = wallLine[0].y() > wallLine[1].y() ? wallLine[0] : wallLine[1];
    const QPoint head = wallLine[0].y() > wallLine[1].y() ? wallLine[1] : wallLine[0];
    const QPoint end1 = beamLine[0].x() < beamLine[1].x() ? beamLine[0] : beamLine[1];
    const QPoint end2 = beamLine[0].x() < beamLine[1].x() ? beamLine[1] : beamLine[0];
    EXPECT_GT(end1.y(), end2.y()); // end 1 below, end 2 above
    EXPECT_LT(foot.x(), head.x()) << foot.x() << " " << head.x();
    EXPECT_GT(std::abs(foot.x() - head.x()), 20);
}

TEST_F(WallViewFrameTest, MissingFramesAndMembersDrawNothing) {
    // A listed frame that was not built: nothing but the white page.
    view->ViewFrameIndex[0] = 1; // Y2's frame, taken as not built
    const int16_t built = FrameNo[1];
    FrameNo[1] = 0;
    view->CurFrame = 0;
    view->SetData();
    EXPECT_FALSE(view->FrameLoaded());
    view->UpdateScaleFrame();
    horz.Clear();
    Redraw();
    EXPECT_TRUE(frame.Texts().isEmpty());
    EXPECT_TRUE(frame.RecordsOf(kv::TDrawOp::Polygon).empty());
    EXPECT_TRUE(horz.Texts().isEmpty());
    FrameNo[1] = built;

    // Segments naming walls and wall beams that do not exist, and a lintel
    // whose standing wall does not exist, in the seismic mode.
    view->ViewFrameIndex[0] = 0;
    view->SetData();
    ASSERT_TRUE(view->FrameLoaded());
    view->UpdateScaleFrame();
    const int b = Lintel();
    ASSERT_GT(b, 0);
    SetBeamData(b, 23, nWallCol + 1);
    SetBeamItem(b, 54, 99.0f);
    auto& level2 = FrameSeg[0][2];
    ASSERT_GE(level2.size(), 7u);
    level2[4] = nWallCol + 7; // the storey-1 wall's record
    level2[6] = -3;
    ASSERT_EQ(level2[2], 1);
    for (int wall = 1; wall <= nWallCol; ++wall) SetWallItem(wall, 30, 777.0f);
    Show(view->RadRslt2, view->RadStr11);
    EXPECT_TRUE(frame.FindText(QStringLiteral("99.0"))); // one part
    // Only the walls of storey 0 are written.
    int walls = 0;
    for (int j = 1; j <= SegCount(0, 1); ++j) walls += GetFrameSeg(0, 1, j, 2) == 1 ? 1 : 0;
    EXPECT_EQ(frame.Texts().count(QStringLiteral("777.0C")), walls);
}

} // namespace

TEST_F(WallViewFrameTest, LabelsOfEveryModeStandClearOfEachOther) {
    // Every result filled with a long value, the view at its default zoom:
    // the short walls beside the door, the lintel and the beams of the box
    // crowd their labels, which must still not cover one another.
    for (int wall = 1; wall <= nWallCol; ++wall)
        for (int item = 20; item < 45; ++item) SetWallItem(wall, item, 1234.5f);
    for (int beam = 1; beam <= nWallBeam; ++beam)
        for (int item = 30; item < 100; ++item) SetBeamItem(beam, item, 1234.5f);
    SnowOpt[kSnowKind] = SnowOpt[kSnowCaseDone] = 1;
    bRsltMat = true;
    nModMat = 0;
    form.KeepCurveSettings(true, form.Settings().nCurveScale);
    const std::vector<std::pair<QRadioButton*, QRadioButton*>> modes = {
        {view->RadRslt1, view->RadPre10}, {view->RadRslt1, view->RadPre11}, {view->RadRslt1, view->RadPre12},
        {view->RadRslt2, view->RadStr10}, {view->RadRslt2, view->RadStr11}, {view->RadRslt2, view->RadStr12},
        {view->RadRslt2, view->RadStr13}, {view->RadRslt3, view->RadMat10}, {view->RadRslt3, view->RadMat11},
        {view->RadRslt3, view->RadMat12}};
    for (const auto& [stage, kind] : modes) {
        Show(stage, kind);
        Redraw();
        std::vector<std::pair<QRect, QString>> boxes;
        for (const kv::TDrawRecord& r : frame.RecordsOf(kv::TDrawOp::Text)) {
            const int w = kv::TRecordingCanvas::RuleTextWidth(r.Font, r.Text);
            const int h = kv::TRecordingCanvas::RuleTextHeight(r.Font);
            const QPoint p = r.Points[0];
            boxes.emplace_back(r.Font.Angle != 0 ? QRect(p.x(), p.y() - w, h, w) : QRect(p.x(), p.y(), w, h), r.Text);
        }
        EXPECT_GT(boxes.size(), 3u) << view->RsltCont;
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].first.intersects(boxes[b].first))
                    << "mode " << view->RsltCont << ": " << boxes[a].second.toStdString() << " / "
                    << boxes[b].second.toStdString();
    }
}
