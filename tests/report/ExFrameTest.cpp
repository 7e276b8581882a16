// The frame figures of the ultimate capacity chapter: loading cases, end
// and triangle marks, moment line lengths and the strength values of job 91
// on a two-bay, two-storey frame with member records put in place.
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/RecordingCanvas.h"
#include "report/ExFrameDraw.h"
#include "report/FrameDraw.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>

using namespace kv6;
using kv::TDrawOp;

namespace {

class ExFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        nLoadX = nLoadY = 0;
        nCurveScaleEx = 0;
        bCurveEx = true;
        // The program's default figure scales (setting 50 = 1:200); at 0 every
        // position would fall on the same point of the sheet.
        PrnScale1 = PrnScale2 = 5.0f;
        savedReader = ExFrameRecordReader;
    }
    void TearDown() override {
        PrintForm = nullptr;
        bPrnStandard = false;
        ExFrameRecordReader = savedReader;
    }
    std::unique_ptr<TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    std::function<void(bool)> savedReader;
};

TEST_F(ExFrameTest, CasesFollowTheSignSelection) {
    form->PrnLoadCase = {1, 1, 1, 1};
    EXPECT_EQ(ExFrameCases(*form), (std::vector<int>{1, 2, 3, 4}));
    nLoadX = 1; // X: positive only
    EXPECT_EQ(ExFrameCases(*form), (std::vector<int>{1, 3, 4}));
    nLoadY = 2; // Y: negative only
    EXPECT_EQ(ExFrameCases(*form), (std::vector<int>{1, 4}));
    form->PrnLoadCase = {0, 0, 1, 0};
    EXPECT_TRUE(ExFrameCases(*form).empty());
    // No case left: the job prints nothing and ends.
    int y0 = form->PrnTop;
    EXPECT_EQ(PageOutExFrameCases(*form, *canvas, 94, form->PrnLeft, y0, 40, 20), 1);
    EXPECT_TRUE(canvas->Records().empty());
}

TEST_F(ExFrameTest, EndMarkCentresLieOneRadiusInside) {
    struct Case { int x1, y1, x2, y2, c[4]; };
    // Oblique 300 x 400 (length 500), r = 10: offsets 6 and 8.
    const Case cases[] = {{0, 100, 200, 100, {10, 100, 190, 100}},
                          {50, 400, 50, 100, {50, 390, 50, 110}},
                          {0, 400, 300, 0, {6, 392, 294, 8}}};
    for (const auto& c : cases) {
        int r[4] = {};
        ExEndMarkCentres(c.x1, c.y1, c.x2, c.y2, 10, r[0], r[1], r[2], r[3]);
        EXPECT_EQ((std::vector<int>(r, r + 4)), (std::vector<int>(c.c, c.c + 4)));
    }
}

TEST_F(ExFrameTest, StateMarksAreBlackCirclesAndWhiteSquares) {
    // Tw 10: r = 4.
    const int r = (4 * 10) / 10;
    DrawEndMarks(*form, *canvas, 0, 100, 200, 100, true, true, 2, 1, false, r, 3, true);
    const auto ell = canvas->RecordsOf(TDrawOp::Ellipse);
    const auto rect = canvas->RecordsOf(TDrawOp::Rectangle);
    ASSERT_EQ(ell.size(), 1u);
    ASSERT_EQ(rect.size(), 1u);
    EXPECT_EQ(ell[0].Brush.Color, kv::clBlack);
    EXPECT_EQ(ell[0].Points[0], QPoint(0, 96));
    EXPECT_EQ(ell[0].Points[1], QPoint(8, 104));
    EXPECT_EQ(rect[0].Brush.Color, kv::clWhite);
    EXPECT_EQ(rect[0].Points[0], QPoint(192, 96));
    EXPECT_EQ(canvas->Pen.Width, 3);
    EXPECT_EQ(canvas->Brush.Style, kv::bsClear);
    // Strength figures: a circle only where the state is above 0; invisible ends none.
    canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    DrawEndMarks(*form, *canvas, 0, 100, 200, 100, true, false, 1, 1, true, r, 1, false);
    EXPECT_EQ(canvas->RecordsOf(TDrawOp::Ellipse).size(), 2u); // outer and inner circle at end 1
}

TEST_F(ExFrameTest, TriangleBaseAndMomentLineLength) {
    DrawTriangleMark(*canvas, 100, 50, 5, 2, true);
    const auto tri = canvas->RecordsOf(TDrawOp::Polygon);
    ASSERT_EQ(tri.size(), 1u);
    // Nearest(5 x 1.732) = 9.
    EXPECT_EQ(tri[0].Points, QPolygon({QPoint(100, 50), QPoint(95, 59), QPoint(105, 59)}));
    EXPECT_EQ(tri[0].Brush.Color, kv::clBlack);
    // f = 0.25 px/mm, M = 123.7: k 1 -> Trunc(30.925) = 30, k 2 -> 61, k 4 -> 123.
    form->PrnJobScale = 0.25;
    const int expect[] = {30, 61, 123, 123};
    for (int s = 0; s < 4; ++s) {
        nCurveScaleEx = s;
        EXPECT_EQ(ExCurveLength(*form, 123.7f), expect[s]) << s;
    }
    // A horizontal member: the ordinates stand above the first end and below the second.
    nCurveScaleEx = 0;
    canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    DrawMomentLine(*form, *canvas, 0, 100, 400, 100, 40, 80);
    const auto pl = canvas->RecordsOf(TDrawOp::Polyline);
    ASSERT_EQ(pl.size(), 1u);
    EXPECT_EQ(pl[0].Points, QPolygon({QPoint(0, 100), QPoint(0, 90), QPoint(400, 120), QPoint(400, 100)}));
    bCurveEx = false;
    canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    DrawMomentLine(*form, *canvas, 0, 100, 400, 100, 40, 80);
    EXPECT_TRUE(canvas->Records().empty());
}

// Two 6000 mm bays along X, one along Y, two storeys of 3500 mm.
class ExFrameJobTest : public ExFrameTest {
protected:
    void Build(const std::vector<float>& xs = {6000, 6000}) {
        kvtest::BuildRegularBuilding(xs, {6000}, {0, 3500, 3500});
        for (int f = 0; f < 2; ++f) KaiKind[f][0] = 1;
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
        MakeColWorkFile();
        ClearExResults();
        AddCond[0] = 1;
        RsltEx3[0][0][1] = RsltEx3[1][0][1] = 5;
        ExFrameRecordReader = [](bool) {
            WorkBeamEx.assign(16, WorkForBeamEx{});
            WorkColEx.assign(16, WorkForColEx{});
            for (auto& g : WorkBeamEx) {
                g.Data.fill(0);
                g.Rslt.fill(0);
                g.Data[21] = g.Data[22] = 1;
                g.Rslt[51] = 250.4f, g.Rslt[52] = 1200.f, g.Rslt[53] = 80.f, g.Rslt[54] = 95.f;
            }
            for (auto& c : WorkColEx) {
                c.Data.fill(0);
                c.Rslt.fill(0);
                c.Data[0] = 1;
                c.Rslt[71] = 700.f, c.Rslt[73] = 65.f;
            }
        };
    }
    std::vector<QStringList> RunJob(int job) {
        form->GetPrnJob(1);
        form->SetJobScale(job);
        form->JobID = form->PrnDone = form->PrnStartX = form->PrnStartY = 0;
        form->PrnCase = 0;
        std::vector<QStringList> pages;
        for (int p = 0; p < 20; ++p) {
            canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
            int Th = 0, Tw = 0, L = 0;
            form->SetTextCell(*canvas, Th, Tw, L);
            int y0 = form->PrnTop;
            const int r = form->JobWriters[static_cast<std::size_t>(job)](*canvas, job, form->PrnLeft, y0, L, Th, Tw);
            pages.push_back(canvas->Texts());
            if (r != -1) return pages;
        }
        ADD_FAILURE() << "job " << job << " did not end";
        return pages;
    }
};

TEST_F(ExFrameJobTest, Job91PrintsHeadingsOnceAndPaddedGirderPairs) {
    Build();
    bPrnStandard = true; // the standardized report prints the numbered headings
    const auto pages = RunJob(91);
    ASSERT_FALSE(pages.empty());
    const QStringList& p0 = pages[0];
    EXPECT_EQ(p0.count(QStringLiteral("11.3 構造特性係数Dsの算定")), 1) << p0.join("|").toStdString();
    EXPECT_EQ(p0.count(QStringLiteral("  部材の終局曲げ耐力")), 1);
    // Left pair 250 / 1200 padded to one length, right pair 80 / 95.
    EXPECT_TRUE(p0.contains(QStringLiteral(" 250"))) << p0.join('|').toStdString();
    EXPECT_TRUE(p0.contains(QStringLiteral("1200")));
    EXPECT_TRUE(p0.contains(QStringLiteral("80")));
    EXPECT_TRUE(p0.contains(QStringLiteral("700")));
    int captions = 0;
    for (const auto& page : pages)
        for (const auto& t : page)
            if (t.endsWith(QStringLiteral("通り"))) ++captions;
    EXPECT_EQ(captions, 2 + 3); // two X frames (Y axes), three Y frames (X axes)
}

TEST_F(ExFrameJobTest, Job91LabelsEveryPositionOfEachFrame) {
    // 1:200 at 600 dpi: f = 5 x (7016 / 297) / 1000 = 0.118 px/mm, so a bay
    // of 6000 mm is 709 px and both bays fit on one strip.
    Build();
    const auto pages = RunJob(91);
    std::vector<std::pair<QString, QStringList>> frames; // caption, texts after it
    for (const auto& page : pages)
        for (const auto& t : page) {
            if (t.endsWith(QStringLiteral("通り")))
                frames.push_back({t, {}});
            else if (!frames.empty())
                frames.back().second.push_back(t);
        }
    ASSERT_EQ(frames.size(), 5u);
    for (const auto& [caption, texts] : frames) {
        const bool xFrame = caption.startsWith(QLatin1Char('Y')); // Y1通り, Y2通り run along X
        const QStringList labels = xFrame ? QStringList{"X1", "X2", "X3"} : QStringList{"Y1", "Y2"};
        for (const auto& l : labels)
            EXPECT_EQ(texts.count(l), 1) << caption.toStdString() << ' ' << l.toStdString() << ": "
                                         << texts.join('|').toStdString();
    }
}

TEST_F(ExFrameJobTest, DirectStrengthsAreStarredAndCrackingSkipsThem) {
    Build();
    const auto reader = ExFrameRecordReader;
    ExFrameRecordReader = [reader](bool neg) {
        reader(neg);
        for (auto& g : WorkBeamEx) g.Data[18] = 1, g.Rslt[74] = 33.f;
    };
    const auto pages = RunJob(91);
    EXPECT_TRUE(pages[0].contains(QStringLiteral(" 250*")));
    const auto crack = RunJob(93);
    for (const auto& page : crack) EXPECT_FALSE(page.contains(QStringLiteral("33")));
}

TEST_F(ExFrameJobTest, ASpanWiderThanThePageEnds) {
    PrnScale1 = PrnScale2 = 10.0f; // 1:100: the 30 m span is wider than the page
    Build({30000});
    const auto pages = RunJob(91);
    EXPECT_LT(pages.size(), 20u);
}

} // namespace
