// The drawing chapters of the wall-type report: the legends, the section and
// wall lists and the floor plans, on small buildings built in code and on the
// box building after a calculation run.
#include "walltype/report/Drawings.h"

#include "ReportSupport.h"
#include "common/TextNumbers.h"
#include "platform/PagedDevice.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/FloorDerive.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// Runs the report's list, plan and legend writers on canvases that record every drawing call, then
// checks the recorded texts, polygons and positions. The writers take their data from global lists
// and from floor files under strWorkBase, so a test changes the loaded floor, writes it back,
// calls GetPrnJob and only then lets Run draw the job page by page. Each drawn page is kept as one
// TDrawPage with the writer's return value. WallDrawingsBox adds a finished calculation for the
// plans that show results, and one test sends several jobs through a PDF file and reads the text
// back.
struct TDrawPage {
    QStringList texts;
    std::vector<kv::TDrawRecord> records;
    int result = 0;
};

// The calculation needs a sink to report to; this one drops its messages, and the tests look at
// bFatalErr instead.
class TDrawSink : public kv::TCalcSink {
public:
    void ShowMessage(const QString&, int) override {}
    void ProcessEvents() override {}
};

// Compares the whole text, so "X1" does not match the label "X13".
bool IsText(const kv::TDrawRecord& r, const QString& t) {
    return r.Op == kv::TDrawOp::Text && r.Text == t;
}

// Horizontal extent and vertical centre of a drawn polygon.
struct TBandBox {
    int left, right, centreY;
};
// For integer polygons Qt's bounding rectangle ends on the largest coordinate itself, so left and
// right are the polygon's outermost points and can be compared directly with axis positions.
TBandBox BoxOf(const kv::TDrawRecord& r) {
    const QRect b = r.Points.boundingRect();
    return {b.left(), b.right(), (b.top() + b.bottom()) / 2};
}

class WallDrawings : public ::testing::Test {
protected:
    void SetUp() override {
        w2reptest::BuildBox();
        Page();
    }
    // These lists and results are global and outlive the fixture; leftovers would show up in the
    // drawings of the next test.
    void TearDown() override {
        bOutEmpty = false;
        nWallCol = nWallColMain = nWallBeam = 0;
        WallColData.clear();
        WallBeamData.clear();
        for (auto& frame : FrameSeg)
            for (auto& s : frame) s.clear();
        for (auto& r : KaiWeight) r.fill(0);
    }
    // The sheet is A4 at 600 dots per inch: 210 / 25.4 * 600 gives 4961 dots and 297 mm gives
    // 7016. The normal and small text sizes are measured on a canvas like those Run draws on, so
    // tests can work out positions from Tw, Th, sTw and sTh.
    void Page() {
        e.PrnDpi = 600;
        PrnDotPerMm = 600.0f / 25.4f;
        e.SetPaperGeometry(4961, 7016);
        kv::TRecordingCanvas c(4961, 7016, 600);
        e.SetTextCell(c, Tw, Th, L);
        e.SetPrnFont(c, 1, sTw, sTh);
    }
    // The writer of job over pages until it is done (resume fields kept).
    std::vector<TDrawPage> Run(int job, int maxPages = 30) {
        std::vector<TDrawPage> pages;
        // Cleared once per job and not per page: between pages the writer finds in these fields
        // where it has to go on.
        e.JobID = e.PrnDone = e.PrnStartX = e.PrnStartY = 0;
        e.SetJobScale(job);
        for (int p = 0; p < maxPages; ++p) {
            kv::TRecordingCanvas c(4961, 7016, 600);
            int tw = 0, th = 0, ls = 0;
            e.SetTextCell(c, tw, th, ls);
            int y = e.PrnTop;
            TDrawPage page;
            // Every page starts again at the top left of the printing area, with y handed over as
            // the writer's running position.
            page.result = e.JobWriters[static_cast<std::size_t>(job)](c, job, e.PrnLeft, tw, th, ls, y);
            page.texts = c.Texts();
            page.records = c.Records();
            pages.push_back(page);
            // A result of -1 asks for another page and anything else ends the job. maxPages stops
            // a writer that would never finish.
            if (page.result != -1) break;
        }
        return pages;
    }
    // Returns the titles in drawing order over all pages, so a test sees both which floors were
    // drawn and in which sequence.
    static QStringList FloorTitles(const std::vector<TDrawPage>& pages) {
        QStringList t;
        for (const TDrawPage& p : pages)
            for (const QString& s : p.texts)
                if (s.endsWith(QStringLiteral("階"))) t << s;
        return t;
    }
    // The device position of an axis from its boxed label on a page (X
    // labels are centred on their axis, Y labels half a text height above).
    int AxisX(const TDrawPage& p, const QString& name, int occurrence = 0) const {
        // The && order matters: occurrence is counted down only for records that match the name,
        // so 0 finds the first such label and 1 the second. A name that is not found gives -1.
        for (const kv::TDrawRecord& r : p.records)
            if (IsText(r, name) && occurrence-- == 0) {
                kv::TFont f = r.Font;
                return r.Points[0].x() + kv::TRecordingCanvas::RuleTextWidth(f, name) / 2;
            }
        return -1;
    }
    int AxisY(const TDrawPage& p, const QString& name) const {
        for (const kv::TDrawRecord& r : p.records)
            if (IsText(r, name)) return r.Points[0].y() + sTh / 2;
        return -1;
    }

    TReportEngine e;
    int Tw = 0, Th = 0, L = 0, sTw = 0, sTh = 0;
};

// ---------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------

TEST_F(WallDrawings, HiddenSectionIsNeitherPrintedNorCounted) {
    for (int f = 0; f <= 2; ++f) {
        LoadFloor(f, 1);
        // The number behind the semicolon is the section's index in BeamList.
        BeamName = {QStringLiteral("G1;0"), QStringLiteral("G2;1"), QStringLiteral("G3;2")};
        BeamList[1].fill(0);
        // Field 22 is the mark that hides a section; G3 below is a plain copy of G1 and stays
        // visible.
        BeamList[1][22] = 1;
        BeamList[2] = BeamList[0];
        // Holds the highest index and not the number of sections, so three sections give 2.
        nBeamList = 2;
        WriteFloorFile(f);
    }
    e.GetPrnJob(1);
    // Two of the three sections are counted, which fixes the number of slots each floor gets in
    // the list.
    ASSERT_EQ(e.PrnKaiWrk[0][1], 2);
    QStringList titles;
    for (const TDrawPage& p : Run(5))
        for (const QString& t : p.texts)
            if (t.contains(QStringLiteral(" G"))) titles << t;
    // G2 would take the second slot of every floor and push G3 out.
    EXPECT_EQ(titles, (QStringList{"1F G1", "1F G3", "2F G1", "2F G3", "RF G1", "RF G3"}));
}

TEST_F(WallDrawings, EndArrangementChoosesThePositions) {
    const struct {
        int arrangement;
        QStringList labels;
    } cases[] = {{0, {"左端", "中央", "右端"}}, {1, {"両端", "中央"}}, {2, {"全端"}}, {5, {"全端"}}};
    // Only position names are picked out of the drawn texts, so the other texts of the section do
    // not disturb the comparison. Arrangement 5 is drawn like 2, with one section for all
    // positions.
    const QStringList all{"左端", "中央", "右端", "両端", "全端"};
    for (const auto& k : cases) {
        BeamList[0][18] = static_cast<int16_t>(k.arrangement);
        kv::TRecordingCanvas c(4961, 7016, 600);
        PrnBeamSection(e, c, e.PrnLeft, Th, Tw, QStringLiteral("1F G1"), 0, e.PrnTop);
        QStringList shown;
        for (const QString& t : c.Texts())
            if (all.contains(t)) shown << t;
        EXPECT_EQ(shown, k.labels) << k.arrangement;
    }
}

TEST_F(WallDrawings, BarsOfALayerFitTheSquare) {
    for (int bars : {8, 12}) {
        // With arrangement 2 a single section is drawn, so the circles counted below belong to one
        // square.
        BeamList[0][18] = 2;
        // The bar count is stored in hundreds: 800 stands for 8 bars, and the 300 in the next
        // field for the 3 bars of the other group.
        BeamList[0][9] = static_cast<int16_t>(bars * 100);
        BeamList[0][10] = 300;
        kv::TRecordingCanvas c(4961, 7016, 600);
        PrnBeamSection(e, c, e.PrnLeft, Th, Tw, QStringLiteral("1F G1"), 0, e.PrnTop);
        const auto circles = c.RecordsOf(kv::TDrawOp::Ellipse);
        ASSERT_EQ(static_cast<int>(circles.size()), bars + 3) << bars;
        const int left = e.PrnLeft + Tw, right = left + 5 * Tw;
        // The recorded box of a circle is 2r + 1 dots wide, hence the -1 before halving.
        const int r = (circles[0].Points[1].x() - circles[0].Points[0].x() - 1) / 2;
        // The radius is Tw / 4 as long as the bars fit side by side into the 5 Tw of the square.
        // With a Tw of 100, 8 bars need 400 of 500 dots and keep 25, while 12 would need 600 and
        // shrink to 500 / 12 / 2, rounded to 21.
        EXPECT_EQ(r, 2 * (Tw / 4) * bars > 5 * Tw ? kv::Round(5.0 * Tw / bars / 2) : Tw / 4) << bars;
        for (const auto& e1 : circles) {
            EXPECT_GE(e1.Points[0].x(), left) << bars;
            EXPECT_LE(e1.Points[1].x(), right + 1) << bars;
        }
    }
}

TEST_F(WallDrawings, WallBarTexts) {
    LoadFloor(0, 1);
    const int beam = NodeInfo[0][0][kNodeBeamX];
    // With both wall lists empty no reinforcement can be found, and the text has to say so.
    nWallList1 = nWallList2 = 0;
    QString text;
    WallBarText(beam, text);
    EXPECT_EQ(text, QStringLiteral("配筋 : 指定なし"));
    nWallList1 = 1;
    // WallList1 is filled from index 1, so a count of 1 makes exactly this entry valid.
    WallList1[1] = {180, 2, 200, 2, 200, 2, 1, 0, 0};
    WallBarText(beam, text);
    EXPECT_EQ(text, QStringLiteral("配筋 : 縦筋 D13@200ﾀﾞﾌﾞﾙ, 横筋 D13@200ﾀﾞﾌﾞﾙ, 曲げ補強筋 2-D13"));
    nWallList1 = 0;
    // A number that belongs to no beam must give the same answer as a wall without an entry.
    WallBarText(999, text);
    EXPECT_EQ(text, QStringLiteral("配筋 : 指定なし"));
}

TEST_F(WallDrawings, WallListHeaderOnEveryPageFloorNameOnItsFirstRow) {
    e.GetPrnJob(1);
    // Shortens the page to 24 lines so that the eight walls cannot fit on one. It comes after
    // GetPrnJob and before the pages are drawn.
    e.PrnBottom = e.PrnTop + 24 * L;
    const std::vector<TDrawPage> pages = Run(7);
    ASSERT_GE(pages.size(), 2u);
    int walls = 0;
    for (const TDrawPage& p : pages) {
        EXPECT_EQ(p.texts.count(QStringLiteral("壁厚")), 1);
        EXPECT_LE(p.texts.count(QStringLiteral("1F")), 1);
        EXPECT_LE(p.texts.count(QStringLiteral("2F")), 1);
        // Each wall prints one line of reinforcement text, so counting these lines counts the
        // walls over all pages.
        for (const QString& t : p.texts) walls += t.startsWith(QStringLiteral("配筋 : "));
    }
    // Both floors under the roof, four walls each, every wall once.
    EXPECT_EQ(walls, 8);
    EXPECT_TRUE(pages[1].texts.contains(QStringLiteral("2F")));
    EXPECT_EQ(pages.back().result, 1);
}

// ---------------------------------------------------------------------------
// Plans
// ---------------------------------------------------------------------------

// Floors 1F and RF over the given X spans and one 5000 mm Y span, walled
// beams on both Y lines span by span and on the end X lines.
void WideFloors(std::initializer_list<float> xs) {
    // The building gets its own work files, apart from those the fixture wrote. n spans make n + 1
    // axis lines, which is why the last beam in the Y direction stands at index n. Each floor is
    // built in the global lists and must be written out before the next one is started.
    kvw2test::TWallBuilding b;
    strWorkBase = kvtest::TempRoot() + QStringLiteral("/KVD");
    b.Axes(xs, {5000}).Floors({"1F", "RF"});
    const int n = static_cast<int>(xs.size());
    for (int k = 0; k <= 1; ++k) {
        const int mark = kvw2test::StartFloor(b, k);
        for (int x = 0; x < n; ++x) {
            b.Beam(x, 0, 0, 1, mark, 180);
            b.Beam(x, 1, 0, 1, mark, 180);
        }
        b.Beam(0, 0, 1, 1, mark, 180);
        b.Beam(n, 0, 1, 1, mark, 180);
        WriteFloorFile(k);
    }
    ResetPrintSettings();
}

TEST_F(WallDrawings, WideFloorGoesOnInTilesFromTheLastAxis) {
    WideFloors({6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000});
    e.GetPrnJob(1);
    const std::vector<TDrawPage> pages = Run(2);
    // The X labels of floor 1F in drawing order, and where each tile begins.
    static const QRegularExpression xLabel(QStringLiteral("^X(\\d+)$"));
    std::vector<int> numbers;
    std::vector<std::pair<std::size_t, std::size_t>> tileStarts; // page, record
    bool roof = false;
    // The search ends at the roof title, so only the labels of 1F are collected; the roof would
    // begin again with X1.
    for (std::size_t p = 0; p < pages.size() && !roof; ++p) {
        for (std::size_t i = 0; i < pages[p].records.size() && !roof; ++i) {
            const kv::TDrawRecord& r = pages[p].records[i];
            roof = IsText(r, QStringLiteral("RF階"));
            if (r.Op != kv::TDrawOp::Text) continue;
            const auto m = xLabel.match(r.Text);
            if (!m.hasMatch()) continue;
            const int n = m.captured(1).toInt();
            // A tile begins by repeating the last axis of the tile before it. A number that does
            // not rise therefore marks a new tile: in 1 2 3 3 4 the second 3 opens one.
            if (numbers.empty() || n <= numbers.back()) tileStarts.emplace_back(p, i);
            numbers.push_back(n);
        }
    }
    ASSERT_GE(tileStarts.size(), 3u);
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), 13);
    // Together with the first and last label this shows that no axis is missing: each label is
    // either the next one or the repeated axis at a tile border.
    for (std::size_t k = 1; k < numbers.size(); ++k)
        EXPECT_TRUE(numbers[k] == numbers[k - 1] + 1 || numbers[k] == numbers[k - 1]) << k;
    // A continuation tile keeps its walls right of 4 small text widths.
    const auto [page, from] = tileStarts[1];
    // The second tile ends where the third begins if both share a page, otherwise with the last
    // record of the page.
    const auto to = tileStarts.size() > 2 && tileStarts[2].first == page ? tileStarts[2].second
                                                                         : pages[page].records.size();
    int minX = 1 << 30;
    for (std::size_t i = from; i < to; ++i)
        if (pages[page].records[i].Op == kv::TDrawOp::Polygon)
            minX = std::min(minX, BoxOf(pages[page].records[i]).left);
    // Walls are cut off at this line, so the leftmost polygon must lie exactly on it. A larger
    // value would mean that the wall does not reach the border of the tile.
    EXPECT_EQ(minX, e.PrnLeft + 4 * sTw);
}

// The device y of every boxed label "Y1" on a page, in drawing order.
std::vector<int> Y1Labels(const TDrawPage& p) {
    std::vector<int> ys;
    for (const kv::TDrawRecord& r : p.records)
        if (IsText(r, QStringLiteral("Y1"))) ys.push_back(r.Points[0].y());
    return ys;
}

TEST_F(WallDrawings, TileBelowGoesOnWhenItsLastAxisLabelFits) {
    WideFloors({6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000});
    e.GetPrnJob(1);
    // A first run with the full page height tells where the second tile would lie; the page is
    // then cut relative to that position.
    const std::vector<int> free = Y1Labels(Run(2)[0]);
    ASSERT_GE(free.size(), 2u);
    // The page ends just below the second tile's last axis: the axis would
    // fit, the lower half of its label not.
    e.PrnBottom = free[1] + sTh / 2 + 2;
    const std::vector<TDrawPage> pages = Run(2);
    ASSERT_GE(pages.size(), 2u);
    for (const TDrawPage& p : pages)
        for (int y : Y1Labels(p)) EXPECT_LE(y + sTh, e.PrnBottom);
    // The second tile has moved to the next page as a whole, leaving only the first one here.
    EXPECT_EQ(Y1Labels(pages[0]).size(), 1u);
}

TEST_F(WallDrawings, FloorThatFitsAPageIsNotSplit) {
    strWorkBase = kvtest::TempRoot() + QStringLiteral("/KVS");
    kvw2test::BoxBuilding();
    ResetPrintSettings();
    e.GetPrnJob(1);
    // Where the last axis of 2F lies when nothing cuts the page; then the
    // page ends just above it, within the two heading lines above the plan.
    const std::vector<int> free = Y1Labels(Run(2)[0]);
    // The box building is narrow enough for one tile per floor, so the second Y1 on the page
    // belongs to 2F.
    ASSERT_GE(free.size(), 2u);
    e.PrnBottom = free[1] - 20;
    const std::vector<TDrawPage> pages = Run(2);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_FALSE(pages[0].texts.contains(QStringLiteral("2F階")));
    // The next page holds the whole of 2F: its title and both Y axes.
    const QStringList& t = pages[1].texts;
    const qsizetype at = t.indexOf(QStringLiteral("2F階"));
    // The title must be the very first text of the page, which shows that the floor starts there
    // and is not continued.
    ASSERT_EQ(at, 0);
    const qsizetype next = t.indexOf(QStringLiteral("RF階"));
    // The slice ends at the roof title, or at the end of the page if the roof comes later; -1
    // makes mid() take the rest.
    const QStringList floor2 = t.mid(at, next < 0 ? -1 : next - at);
    EXPECT_TRUE(floor2.contains(QStringLiteral("Y2")));
    EXPECT_TRUE(floor2.contains(QStringLiteral("Y1")));
}

TEST_F(WallDrawings, FloorsOfThePlanJobs) {
    // Job 2 draws the roof as well, the others only the storeys below it. Job 37 has a single
    // floor, so the order makes no difference there.
    const struct {
        int job;
        bool roofFirst;
        QStringList floors;
    } cases[] = {
        {2, false, {"1F階", "2F階", "RF階"}},
        {2, true, {"RF階", "2F階", "1F階"}},
        {32, false, {"1F階", "2F階"}},
        {33, false, {"1F階", "2F階"}},
        {38, true, {"2F階", "1F階"}},
        {52, false, {"1F階", "2F階"}},
        {37, false, {"1F階"}},
        {37, true, {"1F階"}},
    };
    e.GetPrnJob(1);
    // Pretends that there is snow data; with 0 job 33 would print only its note that there is
    // none.
    e.nPrnJob[33][0] = 1;
    for (const auto& k : cases) {
        bPlanOrder = k.roofFirst;
        EXPECT_EQ(FloorTitles(Run(k.job)), k.floors) << k.job << " " << k.roofFirst;
    }
    // TearDown does not touch this setting, so it is put back here.
    bPlanOrder = false;
}

TEST_F(WallDrawings, SnowPlanWithoutSnowSaysSo) {
    e.GetPrnJob(1);
    // Fixes the precondition: the box building brings no snow load. The job still prints its title
    // and caption on one page and finishes with 1.
    ASSERT_EQ(e.nPrnJob[33][0], 0);
    const std::vector<TDrawPage> pages = Run(33);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].result, 1);
    EXPECT_EQ(pages[0].texts, (QStringList{"積雪荷重時軸力図", "積雪荷重による耐力壁の軸力. 単位 kN",
                                           "該当するデータが存在しない"}));
}

TEST_F(WallDrawings, FloorWithoutUsedGridIsSkipped) {
    LoadFloor(1, 1);
    // A grid point with -1 in all four fields is unused. With every point cleared the floor has
    // nothing to draw, and its title must disappear too.
    for (auto& column : NodeInfo)
        for (auto& g : column) g[kNodeState] = g[kNodeBeamX] = g[kNodeBeamY] = g[kNodeFraming] = -1;
    // Like the other counters this one holds the last index, so -1 means no beams at all.
    nBeamInfo = -1;
    WriteFloorFile(1);
    e.GetPrnJob(1);
    EXPECT_EQ(FloorTitles(Run(2)), (QStringList{"1F階", "RF階"}));
}

TEST_F(WallDrawings, SlabLabelIsPrintedWholeOrNotAtAll) {
    strWorkBase = kvtest::TempRoot() + QStringLiteral("/KVS");
    kvw2test::BoxBuilding();
    ResetPrintSettings();
    e.GetPrnJob(1);
    // The uncut run proves that the label is printed normally, and it supplies the position of Y1
    // for the cut.
    const std::vector<TDrawPage> whole = Run(2);
    ASSERT_TRUE(whole[0].texts.contains(QStringLiteral("S1")));
    // The bottom of the page just above Y1: the panel's lower corners fall
    // outside, the tile goes on below on the next page.
    e.PrnBottom = AxisY(whole[0], QStringLiteral("Y1")) - 10;
    const std::vector<TDrawPage> cut = Run(2);
    ASSERT_GE(cut.size(), 2u);
    EXPECT_TRUE(cut[0].texts.contains(QStringLiteral("1F階")));
    // Y2 is drawn above Y1, so it stays on the shortened page although the panel is cut.
    EXPECT_TRUE(cut[0].texts.contains(QStringLiteral("Y2")));
    EXPECT_FALSE(cut[0].texts.contains(QStringLiteral("S1")));
    // Continued, its upper corners lie above the tile's clip bound.
    EXPECT_FALSE(cut[1].texts.contains(QStringLiteral("S1")));
}

TEST_F(WallDrawings, SmallBeamAcrossATileIsDrawnClipped) {
    // One span from X1 to X3 (the beams pass X2), far wider than the page,
    // with a small beam across it at mid-height.
    kvw2test::TWallBuilding b;
    strWorkBase = kvtest::TempRoot() + QStringLiteral("/KVC");
    // The axes lie at 0, 3000 and 63000 mm. Beams over two spans pass X2, so the long bay runs on
    // beyond the right edge of the first tile.
    b.Axes({3000, 60000}, {5000}).Floors({"1F", "RF"});
    SubBeamName = {QStringLiteral("B1;0")};
    SubBeamList[0].fill(0);
    SubBeamList[0][2] = 150;
    SubBeamList[0][3] = 500;
    nSubBeamList = 0;
    SlabName.clear();
    for (int k = 0; k <= 1; ++k) {
        const int mark = kvw2test::StartFloor(b, k);
        b.Beam(0, 0, 0, 2, mark, 180);
        b.Beam(0, 1, 0, 2, mark, 180);
        b.Beam(0, 0, 1, 1, mark, 180);
        b.Beam(2, 0, 1, 1, mark, 180);
        const int p = b.Pattern(0, 0, 0, 1);
        // The ninth value is the beam's load entry, and -1 means that it has none.
        SlabInfo[p].Beam[0] = {2, 3, 0, 0, 0, 0, 0, 0, -1, 0};
        WriteFloorFile(k);
    }
    ResetPrintSettings();
    // Floor 0 is loaded and derived again to make sure that the two X spans really became one
    // panel; otherwise the small beam would not cross the tile border.
    LoadFloor(0, 1);
    UpdateFloor();
    ASSERT_GE(nSpanList, 0);
    ASSERT_EQ(SpanList[0][1], 2);
    e.GetPrnJob(1);
    const std::vector<TDrawPage> pages = Run(2);
    // The second tile begins with the second label "X2".
    std::size_t from = 0;
    int seen = 0;
    // The first X2 label belongs to the first tile. The second one is the repeated axis, and its
    // record index is where the second tile starts.
    for (std::size_t i = 0; i < pages[0].records.size(); ++i)
        if (IsText(pages[0].records[i], QStringLiteral("X2")) && ++seen == 2) from = i;
    ASSERT_GT(from, 0u);
    std::vector<TBandBox> across;
    for (std::size_t i = from; i < pages[0].records.size(); ++i) {
        const kv::TDrawRecord& r = pages[0].records[i];
        if (IsText(r, QStringLiteral("X3"))) break;
        // Beams are filled white. Of these only the ones reaching from the left cutting line to
        // the right edge of the page run across the whole tile.
        if (r.Op != kv::TDrawOp::Polygon || r.Brush.Color != kv::clWhite) continue;
        const TBandBox box = BoxOf(r);
        if (box.left == e.PrnLeft + 4 * sTw && box.right == e.PrnRight) across.push_back(box);
    }
    // Both walls and, between them, the small beam.
    ASSERT_EQ(across.size(), 3u);
    // The drawing order is not part of the test, so the bands are sorted from top to bottom before
    // the middle one is compared with its neighbours.
    std::sort(across.begin(), across.end(), [](auto a, auto c) { return a.centreY < c.centreY; });
    EXPECT_GT(across[1].centreY, across[0].centreY + 10);
    EXPECT_LT(across[1].centreY, across[2].centreY - 10);
}

TEST_F(WallDrawings, NodeLoadNotPrintedAtAPointWithStateAboveZero) {
    LoadFloor(0, 1);
    // The stored value is ten times the printed one: 50 appears as "5", and the 70 at the next
    // point would appear as "7".
    NodeInfo[0][0][kNodeLoadV] = 50;
    NodeInfo[1][0][kNodeState] = 1;
    NodeInfo[1][0][kNodeLoadV] = 70;
    WriteFloorFile(0);
    e.GetPrnJob(1);
    const QStringList texts = Run(21)[0].texts;
    EXPECT_TRUE(texts.contains(QStringLiteral("5")));
    EXPECT_FALSE(texts.contains(QStringLiteral("7")));
}

TEST_F(WallDrawings, EntriesOutsideTheListsDrawNothing) {
    // Each case sets one index in the floor data to a value that has no entry behind it, and names
    // the beginning of the text that must then be absent. The fourth one also shows that a small
    // beam's name index is checked separately from its load index.
    const struct {
        const char* what;
        int job;
        std::function<void()> edit;
        QString absent;
    } cases[] = {
        {"slab entry beyond the names", 2, [] { SlabInfo[0].Slab[0] = 100; }, "S1"},
        {"negative slab entry", 2, [] { SlabInfo[0].Slab[0] = -5; }, "S1"},
        {"sub-grid that cannot be built", 2,
         [] {
             SlabInfo[0].Data[2] = 99;
             SlabInfo[0].Beam[0] = {0, 1, 0, 0, 0, 0, 0, 0, -1, 0};
         },
         "S1"},
        {"small beam name beyond the list", 2, [] { SlabInfo[0].Beam[0] = {0, 1, 7, 0, 0, 0, 0, 0, -1, 0}; },
         "B1"},
        {"member load beyond the list", 20, [] { BeamInfo[0][kBeamLoad] = 77; }, "<"},
        {"small beam load beyond the list", 20, [] { SlabInfo[0].Beam[0] = {0, 1, 0, 0, 0, 0, 0, 0, 99, 0}; },
         "<"},
    };
    for (const auto& k : cases) {
        strWorkBase = kvtest::TempRoot() + QStringLiteral("/KVB");
        // The building is made anew for every case, so that an earlier edit cannot hide the effect
        // of the current one. The callback gives only floor 0 a small beam section.
        kvw2test::BoxBuilding(nullptr, {6000}, [&](int floor, kvw2test::TWallBuilding&, int) {
            if (floor != 0) return;
            SubBeamName = {QStringLiteral("B1;0")};
            SubBeamList[0].fill(0);
            SubBeamList[0][2] = 150;
            nSubBeamList = 0;
        });
        LoadFloor(0, 1);
        k.edit();
        WriteFloorFile(0);
        ResetPrintSettings();
        bOutEmpty = true;
        e.GetPrnJob(1);
        const std::vector<TDrawPage> pages = Run(k.job);
        ASSERT_FALSE(pages.empty()) << k.what;
        // Floor 1F carries the bad entry; the floors above are intact.
        for (const QString& t : pages[0].texts) {
            if (t == QStringLiteral("2F階")) break;
            EXPECT_FALSE(t.startsWith(k.absent)) << k.what << ": " << t.toStdString();
        }
    }
}

// ---------------------------------------------------------------------------
// The box building after a calculation run
// ---------------------------------------------------------------------------

class WallDrawingsBox : public WallDrawings {
protected:
    // The results exist only after CalcControl, and a failed assertion here keeps the test body
    // from running on empty data. ResultsValid and GetPrnJob come after the calculation, so the
    // jobs are counted with its results in place.
    void SetUp() override {
        WallDrawings::SetUp();
        strWorkBase = kvtest::TempRoot() + QStringLiteral("/KVX");
        kvw2test::BoxBuilding();
        nCalcOpt = 1;
        MatOpt[kMatEccentricity] = 1;
        TDrawSink sink;
        TCalcStages stages;
        TTheCalc calc(sink, stages);
        calc.CalcControl();
        ASSERT_FALSE(calc.bFatalErr);
        ResetPrintSettings();
        w2reptest::ResultsValid();
        e.GetPrnJob(1);
        Page();
    }
    // The calculation option is global too; the base class then clears the walls, segments and
    // floor results that the run left behind.
    void TearDown() override {
        nCalcOpt = 0;
        WallDrawings::TearDown();
    }
    // The texts of a page with their records, on floor 1F (before "2F階").
    static std::vector<kv::TDrawRecord> FirstFloor(const TDrawPage& p) {
        // Relies on the floors being drawn from the bottom up: whatever comes before the title of
        // 2F belongs to 1F.
        std::vector<kv::TDrawRecord> out;
        for (const kv::TDrawRecord& r : p.records) {
            if (IsText(r, QStringLiteral("2F階"))) break;
            out.push_back(r);
        }
        return out;
    }
    // Uses the scale currently set, so call it only after Run has set the scale of the job.
    int Px(double mm) const { return kv::Round(mm * PrnDrawScale); }
};

TEST_F(WallDrawingsBox, WallLengthsAndThicknessesAtTheDoorWall) {
    const std::vector<TDrawPage> pages = Run(52);
    const TDrawPage& p = pages[0];
    const int y1 = AxisY(p, QStringLiteral("Y1"));
    // Half the drawn width of a wall, taken as 100 mm at the job's scale. Lengths stand two dots
    // above this band and thicknesses two dots below it.
    const int half = kv::Trunc(100 * PrnDrawScale) / 2;
    int lengths = 0, thick = 0;
    for (const kv::TDrawRecord& r : FirstFloor(p)) {
        if (r.Op != kv::TDrawOp::Text) continue;
        if (r.Text == QStringLiteral("2100")) {
            EXPECT_NEAR(r.Points[0].y() + sTh + half + 2, y1, 2);
            EXPECT_EQ(r.Font.Angle, 0);
            ++lengths;
        }
        // Other walls are 180 thick as well, so the height on the page decides which of these
        // texts belong to the door wall on Y1.
        if (r.Text == QStringLiteral("(180)") && std::abs(r.Points[0].y() - (y1 + half + 2)) <= 2) ++thick;
        // The walls on X1 and X2 read upward.
        if (r.Text == QStringLiteral("4000")) {
            // Font angles are in tenths of a degree: 900 is a quarter turn.
            EXPECT_EQ(r.Font.Angle, 900);
        }
    }
    // The door splits the wall of 6000 into 2100, an opening of 1800 and 2100, so length and
    // thickness each appear twice.
    EXPECT_EQ(lengths, 2);
    EXPECT_EQ(thick, 2);
}

TEST_F(WallDrawingsBox, WallTextsTurnByTheirTilt) {
    // A tilted wall of the door line: the tangent 0.1 turns it by 5.7 degrees.
    for (int w = 1; w <= nWallCol; ++w) WallColData[static_cast<std::size_t>(w)].SetRsltItem(6, 0.1f);
    const TDrawPage p = Run(52)[0];
    bool x = false, y = false;
    for (const kv::TDrawRecord& r : FirstFloor(p)) {
        if (r.Op != kv::TDrawOp::Text) continue;
        if (r.Text == QStringLiteral("2100")) {
            EXPECT_EQ(r.Font.Angle, 57);
            x = true;
        }
        if (r.Text == QStringLiteral("4000")) {
            EXPECT_EQ(r.Font.Angle, 957);
            y = true;
        }
    }
    // The angle checks run only when such texts are found, so this makes sure that both directions
    // were met.
    EXPECT_TRUE(x && y);
}

TEST_F(WallDrawingsBox, TorsionFactorsAndTheCentres) {
    const TDrawPage p = Run(38)[0];
    // Every bearing wall of the two storeys with its factor.
    QStringList expected;
    for (int storey = 1; storey <= 2; ++storey)
        for (int f = 0; f <= JikuKaiNum[0] + JikuKaiNum[1] + 1; ++f)
            WalkSegments(f, storey, [&](const TSeg& s) {
                // Kind 1 is a bearing wall. The false returned below lets the walk go on to the
                // next segment.
                if (s.kind == 1) expected << QString::asprintf("%5.2f", WallValue(s.wall, 38)).trimmed();
                return false;
            });
    static const QRegularExpression factor(QStringLiteral("^\\d+\\.\\d\\d$"));
    QStringList shown = p.texts.filter(factor);
    // Both lists are sorted because only the set of factors counts, not the order in which the
    // walls are visited or drawn. Equal factors must still occur equally often.
    expected.sort();
    shown.sort();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(p.texts.count(QStringLiteral("+ G")), 2);
    EXPECT_EQ(p.texts.count(QStringLiteral("+ L")), 2);
    // The cross of "+ G" on 1F stands on the centre of gravity of storey 1.
    const int x1 = AxisX(p, QStringLiteral("X1")), y2 = AxisY(p, QStringLiteral("Y2"));
    for (const kv::TDrawRecord& r : FirstFloor(p)) {
        if (!IsText(r, QStringLiteral("+ G"))) continue;
        kv::TFont f = r.Font;
        const int cross = kv::TRecordingCanvas::RuleTextWidth(f, QStringLiteral("+"));
        EXPECT_NEAR(r.Points[0].x() + cross / 2, x1 + Px(FloorResult(1, 36)), 2);
        // Device y grows downwards, so the height is measured from Y2 at the top: with Y2 at 4000
        // mm, a centre at 2000 lies 2000 mm below it.
        EXPECT_NEAR(r.Points[0].y() + sTh / 2, y2 + Px(4000 - FloorResult(1, 37)), 2);
    }
}

// The support reactions (job 37): under each storey-1 wall its base wall's
// long-term axial force above and seismic support reaction below.  Without a
// design seismic force (Ci 0 on storey 1) the reaction was not computed and
// reads "-", never "-1.0"; the axial forces stand.
TEST_F(WallDrawingsBox, SupportReactionsWithoutADesignSeismicForceShowNotComputed) {
    // Storey-1 walls hold the number of their base wall in data item 4. The forces are read from
    // that base wall, so the walls are collected through it.
    const auto baseWalls = [] {
        std::vector<int> walls;
        for (int f = 0; f <= JikuKaiNum[0] + JikuKaiNum[1] + 1; ++f)
            WalkSegments(f, 1, [&](const TSeg& s) {
                if (s.kind == 1) walls.push_back(WallColData[static_cast<std::size_t>(s.wall)].DataItem(4));
                return false;
            });
        return walls;
    };
    const auto shown = [](const TDrawPage& p) {
        QStringList t;
        for (const QString& s : p.texts) t << s.trimmed();
        return t;
    };
    // With its seismic force: every base wall's reaction as its value.
    {
        ASSERT_TRUE(HasDesignShears());
        const QStringList t = shown(Run(37)[0]);
        const std::vector<int> walls = baseWalls();
        ASSERT_GE(walls.size(), 4u);
        for (int w : walls) {
            const QString r = kv::RealToStr1(WallColData[static_cast<std::size_t>(w)].RsltItem(10));
            EXPECT_TRUE(t.contains(r)) << w << " " << r.toStdString();
        }
        // Guards the second half of the test: if dashes were printed anyway, counting them later
        // would prove nothing.
        EXPECT_EQ(t.count(QStringLiteral("-")), 0);
    }
    GlobalOpt[kOptSeismicForce] = 1;
    // The coefficients are now entered directly, and only the entry at index 0 gets a value here.
    KaiLoad[0][kLoadCiX] = KaiLoad[0][kLoadCiY] = 200;
    TDrawSink sink;
    TCalcStages stages;
    TTheCalc calc(sink, stages);
    calc.CalcControl();
    ASSERT_FALSE(calc.bFatalErr);
    ASSERT_FALSE(HasDesignShears());
    const std::vector<int> walls = baseWalls();
    // The calculation stores -1 for a reaction it did not work out. This confirms the stored
    // value, and the checks below confirm that it is printed as a dash.
    for (int w : walls) ASSERT_EQ(WallColData[static_cast<std::size_t>(w)].RsltItem(10), -1.0f) << w;
    const QStringList t = shown(Run(37)[0]);
    EXPECT_EQ(t.count(QStringLiteral("-")), static_cast<qsizetype>(walls.size()));
    EXPECT_FALSE(t.contains(QStringLiteral("-1.0")));
    for (int w : walls) {
        const QString n = kv::RealToStr1(WallColData[static_cast<std::size_t>(w)].RsltItem(2));
        EXPECT_TRUE(t.contains(n)) << w << " " << n.toStdString();
    }
}

TEST_F(WallDrawingsBox, FramingPlanLeavesTheDoorOpen) {
    const TDrawPage p = Run(2)[0];
    const int x1 = AxisX(p, QStringLiteral("X1")), x2 = AxisX(p, QStringLiteral("X2"));
    const int y1 = AxisY(p, QStringLiteral("Y1"));
    std::vector<TBandBox> black;
    bool beam = false;
    for (const kv::TDrawRecord& r : FirstFloor(p)) {
        // Keeps only polygons centred on the Y1 axis, within two dots for rounding.
        if (r.Op != kv::TDrawOp::Polygon || std::abs(BoxOf(r).centreY - y1) > 2) continue;
        // Wall pieces are solid black without an outline, while the beam is a white band from X1
        // to X2. The beam must run through even where the door interrupts the wall.
        if (r.Brush.Color == kv::clBlack && r.Brush.Style == kv::bsSolid && r.Pen.Style == kv::psClear)
            black.push_back(BoxOf(r));
        if (r.Brush.Color == kv::clWhite && BoxOf(r).left == x1 && BoxOf(r).right == x2) beam = true;
    }
    EXPECT_TRUE(beam);
    ASSERT_EQ(black.size(), 2u);
    // The pieces cover 0 to 2100 and 3900 to 6000 mm; the gap of 1800 between them is the door.
    EXPECT_NEAR(black[0].left, x1, 1);
    EXPECT_NEAR(black[0].right, x1 + Px(2100), 1);
    EXPECT_NEAR(black[1].left, x1 + Px(3900), 1);
    EXPECT_NEAR(black[1].right, x2, 1);
}

TEST_F(WallDrawingsBox, PlansAndListsAsPdf) {
    // KV_W2_PLAN_PDF names a folder that keeps the PDF file.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    QString dir = qEnvironmentVariable("KV_W2_PLAN_PDF");
    if (dir.isEmpty()) dir = kvtest::TempRoot();
    const QString path = dir + QStringLiteral("/plans.pdf");
    for (int job : {2, 5, 7, 32, 37, 38, 52}) PrnItem[job] = true;
    {
        kv::TPdfFileTarget target(path);
        e.LayOutPage(target.PageWidth(), target.PageHeight(), target.DotsPerInch(), target.DotsPerMm());
        const int first = e.PrepareRun(0);
        // Job 2 is the lowest of the chosen numbers, so the run has to begin with it.
        ASSERT_EQ(first, 2);
        e.ClearCheckpoints();
        // The first page needs its starting job entered by hand, after the clearing, which would
        // wipe it.
        e.PageID[1][0] = static_cast<int16_t>(first);
        target.BeginDoc();
        for (e.CurPage = 1; e.CurPage < 30; ++e.CurPage) {
            if (e.CurPage > 1) target.NewPage();
            ASSERT_NE(e.DrawPageRun(target.Canvas()), 0);
            // Looks one page ahead, so no empty page is added after the last one. The loop bound
            // stops a run that never reports its end.
            if (e.PageEndsAt(e.CurPage + 1)) break;
        }
        target.EndDoc();
        ASSERT_TRUE(target.Commit());
    }
    QProcess p;
    // The "-" sends the extracted text to standard output, from where it is read back.
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t :
         {"床伏図", "1F階", "大梁リスト", "壁リスト", "一開口壁", "2100-1800-0-2000", "壁量の詳細", "+ G"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
}

// ---------------------------------------------------------------------------
// Legends
// ---------------------------------------------------------------------------

TEST_F(WallDrawings, JobWithoutLegendLeavesYAlone) {
    kv::TRecordingCanvas c(4961, 7016, 600);
    int y = 1234;
    EXPECT_EQ(PrnLegend(e, c, 5, Tw, Th, y, e.PrnLeft), 0);
    EXPECT_EQ(y, 1234);
    EXPECT_TRUE(c.Records().empty());
}

TEST_F(WallDrawings, FoundationStressSymbolsSitOnTheBottomEdge) {
    auto symbolY = [&](int job, const QString& name, bool& nl) {
        kv::TRecordingCanvas c(4961, 7016, 600);
        int y = 1000;
        // Drawing a legend can move this counter on, so it is reset before every call.
        e.PrnDone = 0;
        PrnLegend(e, c, job, Tw, Th, y, e.PrnLeft);
        nl = c.FindText(QStringLiteral("NL")) != nullptr;
        const kv::TDrawRecord* r = c.FindText(name);
        return r ? r->Points[0].y() : -1;
    };
    bool nl29 = false, nl30 = false;
    // The upper edge of the sketch, two text widths and one line below the starting y. In job 30
    // the edge that carries the symbols lies another 13 Tw lower.
    const int top = 1000 + 2 * Tw + Th;
    EXPECT_EQ(symbolY(29, QStringLiteral("ML"), nl29), top - sTh - 4);
    EXPECT_EQ(symbolY(30, QStringLiteral("ML"), nl30), top + 13 * Tw - sTh - 4);
    EXPECT_EQ(symbolY(30, QStringLiteral("QR"), nl30), top + 13 * Tw + 4);
    EXPECT_TRUE(nl29);
    EXPECT_FALSE(nl30);
}

TEST_F(WallDrawings, SketchLegendTellsWhetherAnotherFrameFits) {
    PrnDrawScale = 0.1f;
    // At a scale of 0.1 a frame of 200000 mm needs 20000 dots, more than the 7016 of the page, so
    // the legend reports -1. A frame of size 0 still fits and gives 0.
    for (const auto& [size, expected] : {std::pair{0, 0}, std::pair{200000, -1}}) {
        e.PrnFrameSize1 = size;
        e.PrnDone = 3;
        kv::TRecordingCanvas c(4961, 7016, 600);
        int y = e.PrnTop;
        EXPECT_EQ(PrnLegend(e, c, 34, Tw, Th, y, e.PrnLeft), expected) << size;
        // The height used and the step of PrnDone from 3 to 4 are the same in both cases; only the
        // return value tells them apart.
        EXPECT_EQ(y, e.PrnTop + Th + 16 * Tw);
        EXPECT_EQ(e.PrnDone, 4);
    }
}

} // namespace
