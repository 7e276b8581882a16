// The frame figures of the ultimate capacity chapter: loading cases, end
// and triangle marks, moment line lengths and the strength values of job 91
// on a two-bay, two-storey frame with member records put in place.
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "report/ExFrameDraw.h"
#include "report/FrameDraw.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"
#include "ultimate/ExResults.h"

#include <QFile>
#include <QRect>
#include <QPageSize>
#include <QPdfWriter>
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
        savedWall = nFrameWall, savedRank = nRankContents;
    }
    void TearDown() override {
        PrintForm = nullptr;
        bPrnStandard = false;
        ExFrameRecordReader = savedReader;
        nFrameWall = savedWall, nRankContents = savedRank;
        ExFrameSel.fill(0);
    }
    int32_t savedWall = 0, savedRank = 0;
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
        for (int f = 0; f < 2; ++f) KaiKind[f][kKaiKindFloor] = 1;
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
        MakeColWorkFile();
        ClearExResults();
        AddCond[kAddMethod] = 1;
        RsltEx3[0][0][1] = RsltEx3[1][0][1] = RsltEx3[0][1][1] = RsltEx3[1][1][1] = 5;
        FitExNodeTables();
        ExFrameRecordReader = [this](bool neg) {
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
            if (Tweak) Tweak(neg);
        };
    }
    // Called after the records of a frame were put in place (FrameData holds
    // the frame).
    std::function<void(bool neg)> Tweak;
    // The girder / column record at frame point (p, k) of the loaded frame.
    // A point without that member gives a scratch record.
    static WorkForBeamEx& GirderAt(int p, int k) {
        static WorkForBeamEx none;
        const int i = FrameData[p][k][kFrameBeam];
        return i >= 0 && size_t(i) < WorkBeamEx.size() ? WorkBeamEx[size_t(i)] : none;
    }
    static WorkForColEx& ColumnAt(int p, int k) {
        static WorkForColEx none;
        const int i = FrameData[p][k][kFrameColumn];
        return i >= 0 && size_t(i) < WorkColEx.size() ? WorkColEx[size_t(i)] : none;
    }
    // Only frame j is drawn (the others excluded from the calculation).
    static void OnlyFrame(int j) {
        AddCond[kAddMethod] = 0;
        ExFrameSel.fill(1);
        ExFrameSel[size_t(j)] = 0;
    }
    std::vector<kv::TDrawRecord> Drawn(TDrawOp op) const {
        std::vector<kv::TDrawRecord> out;
        for (const auto& page : records)
            for (const auto& r : page)
                if (r.Op == op) out.push_back(r);
        return out;
    }
    QStringList AllTexts(const std::vector<QStringList>& pages) const {
        QStringList all;
        for (const auto& p : pages) all += p;
        return all;
    }
    std::vector<std::vector<kv::TDrawRecord>> records;
    bool keepCases = false; // RunJob keeps the PrnLoadCase the test set
    std::vector<QStringList> RunJob(int job) {
        const auto cases = form->PrnLoadCase;
        form->GetPrnJob(1);
        if (keepCases) form->PrnLoadCase = cases;
        form->SetJobScale(job);
        records.clear();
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
            records.push_back(canvas->Records());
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

// The cracking strengths: concrete and composite members only, and not where
// the strengths were put in directly.
TEST_F(ExFrameJobTest, CrackingStrengthsOnlyForComputedConcreteMembers) {
    struct Case {
        int girderKind, girderDirect, columnKind, columnDirect;
        bool girderShown, columnShown;
    };
    const Case cases[] = {{0, 0, 0, 0, true, true},   {1, 0, 1, 0, false, false}, {2, 0, 2, 0, true, true},
                          {0, 1, 0, 1, false, false}, {0, 2, 0, 3, false, false}};
    Build();
    OnlyFrame(0);
    for (const Case& c : cases) {
        Tweak = [c](bool) {
            for (auto& g : WorkBeamEx)
                g.Data[0] = int16_t(c.girderKind), g.Data[18] = int16_t(c.girderDirect), g.Rslt[74] = 33.f;
            for (auto& k : WorkColEx)
                k.Data[0] = int16_t(c.columnKind), k.Data[6] = int16_t(c.columnDirect), k.Rslt[72] = 44.f;
        };
        const QStringList all = AllTexts(RunJob(93));
        EXPECT_EQ(all.contains(QStringLiteral("33")), c.girderShown) << c.girderKind << '/' << c.girderDirect;
        EXPECT_EQ(all.contains(QStringLiteral("44")), c.columnShown) << c.columnKind << '/' << c.columnDirect;
    }
}

// A building whose frames have no cracking strength to show (steel members,
// or concrete ones with strengths put in directly, and no shear wall) gets
// the figure's heading and the no-data line instead of bare frames; one
// shear wall or one computed concrete member brings the frames back.
TEST_F(ExFrameJobTest, CrackingFigureWithoutConcreteMembersSaysSo) {
    struct Case {
        const char* name;
        int girderKind, girderDirect, columnKind, wallKind;
        bool frames;
    };
    const Case cases[] = {{"all steel", 1, 0, 1, -1, false},
                          {"concrete girders put in directly", 0, 1, 1, -1, false},
                          {"steel with a shear wall", 1, 0, 1, 1, true},
                          {"concrete girders", 0, 0, 1, -1, true}};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweak = [c](bool) {
            for (auto& g : WorkBeamEx) {
                g.Data[0] = int16_t(c.girderKind), g.Data[18] = int16_t(c.girderDirect);
                g.Data[2] = -1, g.Data[3] = 0, g.Data[9] = -1;
            }
            for (auto& k : WorkColEx) k.Data[0] = int16_t(c.columnKind);
            if (c.wallKind > 0) {
                // One panel, under the first girder of the second level.
                WorkForBeamEx& w = GirderAt(0, 1);
                w.Data[2] = int16_t(c.wallKind), w.Data[3] = 1, w.Rslt[82] = 55.f, w.Rslt[84] = 66.f;
            }
        };
        const auto pages = RunJob(93);
        const QStringList all = AllTexts(pages);
        int captions = 0;
        for (const auto& t : all)
            if (t.endsWith(QStringLiteral("通り"))) ++captions;
        EXPECT_EQ(all.count(QStringLiteral("  部材のひび割れ耐力")), 1) << all.join('|').toStdString();
        if (c.frames) {
            EXPECT_EQ(captions, 5);
            EXPECT_FALSE(all.contains(QStringLiteral("該当するデータが存在しない")));
        } else {
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(captions, 0);
            EXPECT_TRUE(all.contains(QStringLiteral("該当するデータが存在しない")));
            EXPECT_TRUE(Drawn(kv::TDrawOp::Line).empty());
            EXPECT_TRUE(Drawn(kv::TDrawOp::Ellipse).empty());
        }
    }
}

TEST_F(ExFrameJobTest, ASpanWiderThanThePageEnds) {
    PrnScale1 = PrnScale2 = 10.0f; // 1:100: the 30 m span is wider than the page
    Build({30000});
    const auto pages = RunJob(91);
    EXPECT_LT(pages.size(), 20u);
}

// Captions of the frames in printing order, with the page each is on.
std::vector<std::pair<int, QString>> Captions(const std::vector<QStringList>& pages) {
    std::vector<std::pair<int, QString>> out;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const auto& t : pages[p])
            if (t.contains(QStringLiteral("通り"))) out.push_back({int(p), t});
    return out;
}

TEST_F(ExFrameJobTest, EveryLoadingCaseStartsANewPageAndOnlyTheFirstCarriesTheHeadings) {
    Build();
    bPrnStandard = true;
    const auto pages = RunJob(94);
    const auto caps = Captions(pages);
    const QString pos = QStringLiteral("（正荷重時）"), neg = QStringLiteral("（負荷重時）");
    const QStringList expect = {"Y1通り" + pos, "Y2通り" + pos, "Y1通り" + neg, "Y2通り" + neg, "X1通り" + pos,
                                "X2通り" + pos, "X3通り" + pos, "X1通り" + neg, "X2通り" + neg, "X3通り" + neg};
    ASSERT_EQ(caps.size(), size_t(expect.size())) << [&] {
        std::string t;
        for (const auto& [p, c] : caps) t += std::to_string(p) + c.toStdString() + "|";
        return t;
    }();
    for (size_t i = 0; i < caps.size(); ++i) {
        EXPECT_EQ(caps[i].second, expect[int(i)]);
        // The first frame of a case starts a new page.
        if (i == 2 || i == 4 || i == 7) {
            EXPECT_GT(caps[i].first, caps[i - 1].first) << i;
        }
    }
    const QStringList all = AllTexts(pages);
    EXPECT_EQ(all.count(QStringLiteral("11.3.2 Ds算定時の応力図")), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("11.3.2 Ds算定時の応力図")));
    for (size_t p = 1; p < pages.size(); ++p)
        for (const auto& t : pages[p]) EXPECT_FALSE(t.contains(QStringLiteral("Ds算定時の曲げモーメント"))) << p;

    // X: positive loading only.
    nLoadX = 1;
    for (const auto& [page, c] : Captions(RunJob(94)))
        EXPECT_FALSE(c.startsWith(QLatin1Char('Y')) && c.endsWith(neg)) << c.toStdString();
    // Strength figures of the X direction only: X frames (named by the Y axes).
    nLoadX = 0;
    AddCond[kAddDirs] = 1;
    for (const auto& [page, c] : Captions(RunJob(91))) EXPECT_TRUE(c.startsWith(QLatin1Char('Y'))) << c.toStdString();
    // A direction without push-over results skips its frames.
    AddCond[kAddDirs] = 0;
    RsltEx3[1][0][1] = 0;
    const auto x = Captions(RunJob(91));
    ASSERT_EQ(x.size(), 2u);
    for (const auto& [page, c] : x) EXPECT_TRUE(c.startsWith(QLatin1Char('Y'))) << c.toStdString();
    // A loading without results prints nothing and costs no page: X- goes
    // straight on to Y+ on the next page.
    RsltEx3[1][0][1] = 5;
    RsltEx3[0][1][1] = 0;
    const auto skip = Captions(RunJob(94));
    ASSERT_EQ(skip.size(), 8u);
    EXPECT_EQ(skip[2].second, "X1通り" + pos);
    EXPECT_EQ(skip[2].first, skip[1].first + 1);
}

TEST_F(ExFrameJobTest, SupportStrengthsForcesAndFailures) {
    Build();
    OnlyFrame(0); // along Y1: the grid points (p, 0)
    keepCases = true;
    form->PrnLoadCase = {1, 0, 0, 0};
    ExNodeQ[0][0][0][0] = 1000.4f;
    SupportCap[0][0] = {25000, 30000}; // 250 kN added to the uplift strength, 300 kN in compression
    ExNodeQ[1][0][0][0] = 800.f;
    SupportCap[1][0] = {0, 0};
    ExNodeQ[2][0][0][0] = 0.05f; // no support value: nothing
    SupportCap[2][0] = {10000, 10000};
    // Ds step, X: acting (2), failure (4), its step (8); reaction (3).
    ExNodeN[0][0][2][0] = 1, ExNodeN[0][0][4][0] = 1, ExNodeN[0][0][8][0] = 7;
    ExNodeQ[0][0][3][0] = -420.6f;
    ExNodeN[1][0][2][0] = 1, ExNodeN[1][0][4][0] = 3, ExNodeN[1][0][8][0] = 9;
    ExNodeQ[1][0][3][0] = 55.f;
    ExNodeN[2][0][2][0] = 1, ExNodeN[2][0][4][0] = 1;
    auto arrows = [](const QStringList& all) {
        QStringList out;
        for (const auto& t : all)
            if ((t.startsWith(QStringLiteral("↑")) || t.startsWith(QStringLiteral("↓")) ||
                 t.startsWith(QStringLiteral("×"))) &&
                t.size() < 12) // not the legend
                out << t;
        return out;
    };
    EXPECT_EQ(arrows(AllTexts(RunJob(92))), (QStringList{"↑ 1250", "↓  300", "↑ 800"}));
    EXPECT_EQ(arrows(AllTexts(RunJob(95))), (QStringList{"↓421<7>", "↑55<9>"}));
    EXPECT_EQ(arrows(AllTexts(RunJob(96))), (QStringList{"×浮上り<7>", "×圧壊<9>"}));
}

TEST_F(ExFrameJobTest, MemberValuesOfForcesAndRanks) {
    Build();
    OnlyFrame(0);
    keepCases = true;
    form->PrnLoadCase = {1, 0, 0, 0};
    nRankContents = 1;
    Tweak = [](bool) {
        // Braces in the upper storey of the first bay.
        WorkForBeamEx& b = GirderAt(0, 1);
        b.Data[9] = 0, b.Data[13] = 1, b.Data[46] = 0, b.Data[47] = 5; // diagonal 2: rank outside the table
        b.Rslt[63] = b.Rslt[64] = 5.f;
        b.Rslt[93] = 0.f;   // Ds-step axial force of diagonal 1: compression
        b.Rslt[94] = -12.f; // diagonal 2: tension
        b.Rslt[59] = 85.26f;
        // Columns of the lower storey: tension at 0.001, compression above.
        WorkForColEx& c0 = ColumnAt(0, 0);
        WorkForColEx& c1 = ColumnAt(1, 0);
        for (WorkForColEx* c : {&c0, &c1}) c->Data[0] = 0, c->Rslt[181] = 40.f;
        c0.Rslt[183] = 0.001f;
        c1.Rslt[183] = 0.002f;
        for (auto& c : WorkColEx) c.Data[36] = 9; // girder-considering rank outside the table
        c0.Data[34] = 1;
        c1.Data[36] = 2;
        c0.Rslt[187] = 12.f;
        WorkForBeamEx& g = GirderAt(1, 1);
        g.Data[42] = 2, g.Rslt[102] = 15.f;
        GirderAt(0, 2).Data[42] = 7; // outside the table
    };
    const QStringList f95 = AllTexts(RunJob(95));
    EXPECT_TRUE(f95.contains(QStringLiteral("0C"))) << f95.join('|').toStdString();
    EXPECT_TRUE(f95.contains(QStringLiteral("12T")));
    EXPECT_TRUE(f95.contains(QStringLiteral(" 0T")));
    EXPECT_TRUE(f95.contains(QStringLiteral(" 0C")));
    const QStringList f98 = AllTexts(RunJob(98));
    EXPECT_EQ(f98.count(QStringLiteral("BA")), 1) << f98.join('|').toStdString();
    EXPECT_TRUE(f98.contains(QStringLiteral("85.3")));
    EXPECT_TRUE(f98.contains(QStringLiteral(" 9.999:Qu/Qm")));
    EXPECT_TRUE(f98.contains(QStringLiteral(" 9.999:Qu'/Qm")));
    EXPECT_TRUE(f98.contains(QStringLiteral("FB")));
    EXPECT_EQ(f98.count(QStringLiteral("FC")), 1);
    EXPECT_EQ(f98.count(QStringLiteral("(FC)")), 1);
    int bracketed = 0;
    for (const auto& t : f98) bracketed += t.startsWith(QStringLiteral("(F")) ? 1 : 0;
    EXPECT_EQ(bracketed, 1);
    // Rank criteria without their names.
    nRankContents = 0;
    const QStringList bare = AllTexts(RunJob(98));
    EXPECT_TRUE(bare.contains(QStringLiteral(" 9.999")));
    EXPECT_TRUE(bare.contains(QStringLiteral(" 0.000")));
    for (const auto& t : bare)
        if (!t.isEmpty() && (t[0].isDigit() || t[0] == QLatin1Char(' '))) {
            EXPECT_FALSE(t.contains(QLatin1Char(':'))) << t.toStdString();
        }
}

// The box a text record takes by the recording canvas's metric rule: a text
// turned to read upwards runs up from its point, one cell to the right.
QRect TextBox(const kv::TDrawRecord& r) {
    const int w = kv::TRecordingCanvas::RuleTextWidth(r.Font, r.Text);
    const int h = kv::TRecordingCanvas::RuleTextHeight(r.Font);
    const QPoint p = r.Points[0];
    return r.Font.Angle == 900 ? QRect(p.x(), p.y() - w, h, w) : QRect(p.x(), p.y(), w, h);
}

TEST_F(ExFrameJobTest, RankAndStrengthFiguresKeepEveryTextClearOfTheOthers) {
    Build();
    OnlyFrame(0);
    keepCases = true;
    form->PrnLoadCase = {1, 0, 0, 0};
    nRankContents = 1;
    // RC girders and columns: the girder's rank and two values, the
    // column's two ranks and five values at every joint.
    Tweak = [](bool) {
        for (auto& g : WorkBeamEx) g.Data[42] = 1, g.Rslt[50] = 0.123f, g.Rslt[102] = 0.456f;
        for (auto& c : WorkColEx) {
            c.Data[0] = 0, c.Data[34] = c.Data[36] = 1;
            for (int i : {63, 65, 67, 69, 187}) c.Rslt[static_cast<std::size_t>(i)] = 0.321f;
        }
    };
    for (int job : {91, 92, 93, 98}) {
        SCOPED_TRACE(job);
        RunJob(job);
        int members = 0;
        for (const auto& page : records) {
            // The member texts: values and ranks (the headings, axis labels
            // and captions stand apart from the frame).
            std::vector<QRect> boxes;
            QStringList names;
            for (const auto& r : page) {
                if (r.Op != TDrawOp::Text) continue;
                const QString t = r.Text.trimmed();
                if (t.isEmpty() || !(t[0].isDigit() || t.startsWith('F') || t.startsWith(QStringLiteral("(F")) ||
                                     t.startsWith('-')))
                    continue;
                boxes.push_back(TextBox(r));
                names << r.Text;
            }
            members += static_cast<int>(boxes.size());
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                        << names[static_cast<int>(i)].toStdString() << " / " << names[static_cast<int>(j)].toStdString();
        }
        EXPECT_GT(members, 0);
    }
    nRankContents = 0;
}

TEST_F(ExFrameJobTest, HingeStatesSitOneRadiusBeyondAHingeAtTheNode) {
    Build();
    OnlyFrame(0);
    keepCases = true;
    form->PrnLoadCase = {1, 0, 0, 0};
    Tweak = [](bool) {
        WorkForBeamEx& g = GirderAt(0, 2); // hinge positions 0: at the nodes
        g.Data[63] = 2, g.Data[64] = 1;
    };
    RunJob(96);
    const auto black = Drawn(TDrawOp::Ellipse);
    const auto white = Drawn(TDrawOp::Rectangle);
    ASSERT_EQ(black.size(), 1u);
    ASSERT_EQ(white.size(), 1u);
    EXPECT_EQ(black[0].Brush.Color, kv::clBlack);
    EXPECT_EQ(white[0].Brush.Color, kv::clWhite);
    const int r = (black[0].Points[1].x() - black[0].Points[0].x()) / 2;
    const QPoint c = (black[0].Points[0] + black[0].Points[1]) / 2;
    const QPoint w = (white[0].Points[0] + white[0].Points[1]) / 2;
    // The girder line: the horizontal line through the marks.
    int x1 = -1, x2 = -1;
    for (const auto& l : Drawn(TDrawOp::Line))
        if (l.Points[0].y() == c.y() && l.Points[1].y() == c.y() && l.Points[0].x() < c.x() && c.x() < l.Points[1].x())
            x1 = l.Points[0].x(), x2 = l.Points[1].x();
    ASSERT_GE(x1, 0);
    EXPECT_EQ(c.x(), x1 + 2 * r); // moved one radius in, centred one radius further
    EXPECT_EQ(w.x(), x2 - 2 * r);
}

TEST_F(ExFrameJobTest, MembersOutsideTheirTablesAreLeftOut) {
    Build();
    OnlyFrame(0);
    keepCases = true;
    form->PrnLoadCase = {1, 0, 0, 0};
    RunJob(95);
    const size_t lines = Drawn(TDrawOp::Line).size();
    Tweak = [](bool) {
        FrameData[0][2][kFrameBeam] = 99;   // no such girder record
        FrameData[0][0][kFrameColumn] = 77; // no such column record
        WorkForBeamEx& b = GirderAt(1, 1);  // braces over five bays of a two-bay frame
        b.Data[9] = 0, b.Data[13] = 5, b.Rslt[63] = b.Rslt[64] = 10.f;
    };
    RunJob(95);
    EXPECT_EQ(Drawn(TDrawOp::Line).size(), lines - 2);
}

// The wall fills and openings of the panel in the upper storey of the
// first bay of frame Y1.
class ExWallTest : public ExFrameJobTest {
protected:
    void SetUp() override {
        ExFrameJobTest::SetUp();
        Build();
        OnlyFrame(0);
        keepCases = true;
        form->PrnLoadCase = {1, 0, 0, 0};
    }
    // Records filled with brush b, not outlined (the panel fills and openings).
    std::vector<kv::TDrawRecord> Fills(kv::TBrush b) const {
        std::vector<kv::TDrawRecord> out;
        for (const auto& r : Drawn(TDrawOp::Polygon))
            if (r.Pen.Style == kv::psClear && r.Brush == b) out.push_back(r);
        return out;
    }
    static WorkForBeamEx& Wall(int kind, int p = 0) {
        WorkForBeamEx& w = GirderAt(p, 1);
        w.Data[2] = int16_t(kind), w.Data[3] = 200, w.Data[9] = -1, w.Data[12] = 1;
        return w;
    }
};

TEST_F(ExWallTest, PanelsHatchedOrGreyAndTheStripAlwaysGrey) {
    const kv::TBrush hatch{kv::clBlack, kv::bsBDiagonal};
    for (int setting : {0, 1, 2}) {
        nFrameWall = setting;
        Tweak = [](bool) { Wall(0, 0), Wall(5, 1).Data[6] = 900; };
        RunJob(96);
        const kv::TBrush grey{form->GrayColor, kv::bsSolid};
        const bool hatched = setting != 1;
        EXPECT_EQ(Fills(hatch).size(), hatched ? 1u : 0u) << setting;
        // The grey panel and the grey strip of kind 5.
        EXPECT_EQ(Fills(grey).size(), hatched ? 1u : 2u) << setting;
    }
}

TEST_F(ExWallTest, OpeningsFromTheListStopAtAnEmptyOne) {
    const kv::TBrush white{kv::clWhite, kv::bsSolid};
    nWallList3 = 2;
    WallList3[1] = {2, 300, 800, 900, 1200, 2500, 0, 900, 1200};
    WallList3[2] = {1, 300, 800, 900, 1200};
    struct Case { int entry; size_t openings; };
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 0}, Case{-1, 0}}) {
        Tweak = [c](bool) { Wall(6).Data[86] = int16_t(c.entry); };
        RunJob(96);
        EXPECT_EQ(Fills(white).size(), c.openings) << c.entry;
    }
}

TEST_F(ExWallTest, AnOpeningStartsAtASteelColumnsAxisAndAConcreteColumnsFace) {
    const kv::TBrush white{kv::clWhite, kv::bsSolid};
    const double f = 5 * (7016 / 297.0) / 1000; // 1:200 at 600 dpi
    nFrameWall = 0;                              // hatched panels
    for (int kind : {1, 0}) { // steel, reinforced concrete
        Tweak = [kind](bool) {
            WorkForBeamEx& w = Wall(1);
            w.Data[5] = 500, w.Data[6] = 1000, w.Data[7] = 800, w.Data[8] = 1500;
            WorkForColEx& c = ColumnAt(0, 1);
            c.Data[0] = int16_t(kind), c.Data[1] = 600;
        };
        RunJob(96);
        const auto panel = Fills({kv::clBlack, kv::bsBDiagonal});
        const auto open = Fills(white);
        ASSERT_EQ(panel.size(), 1u);
        ASSERT_EQ(open.size(), 1u);
        const int expect = static_cast<int>((kind == 1 ? 500 : 800) * f);
        EXPECT_EQ(open[0].Points[0].x() - panel[0].Points[0].x(), expect) << kind;
    }
}

TEST_F(ExWallTest, AWallOverTwoSpansTakesItsFirstSpansRecordCentredOverBoth) {
    for (bool columnBetween : {false, true}) {
        Tweak = [columnBetween](bool) {
            WorkForBeamEx& a = Wall(0, 0);
            a.Data[12] = 2;
            a.Rslt[95] = 345.f; // shear at the Ds step
            WorkForBeamEx& b = Wall(0, 1);
            b.Data[12] = 0;
            b.Rslt[95] = 999.f;
            if (!columnBetween) FrameData[1][1][kFrameColumn] = -1;
        };
        RunJob(95);
        std::vector<kv::TDrawRecord> shear;
        for (const auto& t : Drawn(TDrawOp::Text))
            if (t.Text == QStringLiteral("345")) shear.push_back(t);
        for (const auto& t : Drawn(TDrawOp::Text)) EXPECT_NE(t.Text, QStringLiteral("999"));
        ASSERT_EQ(shear.size(), columnBetween ? 1u : 2u);
        EXPECT_EQ(shear.front().Points[0], shear.back().Points[0]);
        // Left of the axis through the middle of both spans: the position of X2.
        int mid = -1;
        for (const auto& l : Drawn(TDrawOp::Line))
            if (l.Points[0].x() == l.Points[1].x() && l.Points[0].x() > shear[0].Points[0].x() &&
                (mid < 0 || l.Points[0].x() < mid))
                mid = l.Points[0].x();
        // Position X2: the right end of the girders of the first bay.
        int x2 = -1;
        for (const auto& l : Drawn(TDrawOp::Line))
            if (l.Points[0].y() == l.Points[1].y() && (x2 < 0 || l.Points[1].x() < x2)) x2 = l.Points[1].x();
        EXPECT_NEAR(mid, x2, 1) << columnBetween; // the half sums are truncated
        EXPECT_LT(mid - shear[0].Points[0].x(), 100) << columnBetween;
    }
}

TEST_F(ExFrameJobTest, AWideFrameRepeatsItsLastPositionInTheNextStrip) {
    PrnScale1 = PrnScale2 = 10.0f; // 1:100: six bays of 6 m are wider than the page
    Build({6000, 6000, 6000, 6000, 6000, 6000});
    AddCond[kAddDirs] = 1;
    OnlyFrame(0);
    QStringList labels;
    for (const auto& t : AllTexts(RunJob(91)))
        if (t.size() == 2 && t.startsWith(QLatin1Char('X'))) labels << t;
    ASSERT_GT(labels.size(), 7) << labels.join('|').toStdString();
    int repeats = 0;
    for (int i = 1; i < labels.size(); ++i) {
        EXPECT_LE(labels[i - 1], labels[i]) << labels.join('|').toStdString();
        if (labels[i] == labels[i - 1]) ++repeats;
    }
    EXPECT_EQ(labels.size(), 7 + repeats);
    EXPECT_GE(repeats, 1);
}

// Jobs 95 and 96 drawn into a PDF (kept in KV_PAGE_PDF_DIR when it is set).
TEST_F(ExFrameJobTest, RenderForcesAndHingesToPdf) {
    Build();
    bPrnStandard = true;
    nFrameWall = 2;
    Tweak = [](bool) {
        for (auto& g : WorkBeamEx) {
            g.Data[63] = 2, g.Data[64] = 1, g.Rslt[92] = -180.f, g.Rslt[45] = 30.f, g.Rslt[46] = 30.f;
        }
        for (auto& c : WorkColEx) c.Data[62] = 2, c.Rslt[181] = 64.f, c.Rslt[183] = 520.f;
        WorkForBeamEx& w = GirderAt(0, 1);
        w.Data[2] = 1, w.Data[3] = 200, w.Data[9] = -1, w.Data[12] = 1;
        w.Data[5] = 1500, w.Data[6] = 1200, w.Data[7] = 900, w.Data[8] = 1500;
        w.Data[69] = 2, w.Data[82] = 4, w.Rslt[95] = 410.f, w.Rslt[96] = 230.f;
        WorkForBeamEx& b = GirderAt(1, 1);
        b.Data[9] = 0, b.Data[13] = 1, b.Data[46] = b.Data[47] = 0, b.Data[68] = 2, b.Data[80] = 5;
        b.Rslt[63] = b.Rslt[64] = 1.f, b.Rslt[93] = 150.f, b.Rslt[94] = -150.f;
        GirderAt(0, 2).Data[65] = 2, GirderAt(0, 2).Data[79] = 6;
    };
    ExNodeQ[0][0][0][0] = ExNodeQ[1][0][0][0] = 500.f;
    ExNodeN[0][0][2][0] = ExNodeN[1][0][2][0] = 1;
    ExNodeN[0][0][4][0] = 1, ExNodeN[0][0][8][0] = 8;
    ExNodeQ[0][0][3][0] = -90.f, ExNodeQ[1][0][3][0] = 700.f;
    const QString pdf = qEnvironmentVariable("KV_PAGE_PDF_DIR", kvtest::TempRoot()) + "/exframe-pages.pdf";
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    kv::TPainterCanvas pc(&writer);
    form->SetPageGeometry(writer.width(), writer.height(), 600, writer.height() / 297.0);
    form->GetPrnJob(1);
    int pages = 0;
    for (int job : {95, 96}) {
        form->SetJobScale(job);
        form->JobID = form->PrnDone = form->PrnStartX = form->PrnStartY = form->PrnCase = 0;
        for (int r = -1; r == -1 && pages < 40; ++pages) {
            if (pages > 0) {
                ASSERT_TRUE(pc.NewPage());
            }
            int Th = 0, Tw = 0, L = 0;
            form->SetTextCell(pc, Th, Tw, L);
            int y0 = form->PrnTop;
            r = form->JobWriters[size_t(job)](pc, job, form->PrnLeft, y0, L, Th, Tw);
        }
    }
    pc.End();
    EXPECT_FALSE(pc.Failed());
    EXPECT_LT(pages, 40);
    EXPECT_GT(QFile(pdf).size(), 1000);
}

} // namespace
