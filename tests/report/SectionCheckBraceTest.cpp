// The vertical brace pages of the section-check chapter (job 77): the number
// forms, the brace block with its tension-only and wind variants, the
// brace-share table, the no-data heading and the paging of the blocks.
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "report/SectionCheckBrace.h"
#include "SectionCheckFixture.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

using namespace kvtest::sectioncheck;

// Cell size and block origin in canvas units. SetUp puts the same size into the grid, so At can
// turn a cell back into a point: column 4, row 3 is (100 + 4 * 10, 200 + 3 * 20) = (140, 260).
constexpr int kBTw = 10, kBTh = 20, kBX0 = 100, kBY0 = 200;

void WriteBraces(int fileNo, const std::vector<TMatBraceRec>& recs) {
    WriteRecords(fileNo, recs);
}

// An SN400 brace: Na 250 kN in tension (ratio 0.5), Nd 125 kN; in
// compression Ae 12 cm2, i 0.125 cm, lk 3.5 m, lambda 120.4, fc 45.9.
TMatBraceRec BraceRecord() {
    TMatBraceRec r;
    SetName(r.Head, QStringLiteral("Y1/2F/X1-X2(R)\\"));
    r.A = {0, 12.0f, 12.0f, 0.125f, 3.5f, 125.0f, 0, 0, 0, 0};
    r.S = {1, 1, 0, 0, 0};
    // The forces agree with the ratios for Nd 125: 250 * 0.5 = 125 in tension, and 55.08 * 2.27 is
    // about 125 in compression. So the tension check passes and the compression check fails, and
    // one record covers both signs.
    r.R = {250.0f, 0.5f, 55.08f, 2.27f, 120.4f, 45.9f, 0, 0, 0, 0};
    return r;
}

// Two ways to draw: Draw puts a single block on the canvas at a fixed origin, for checks cell by
// cell, while Page runs the job 77 writer as printing does, for headings, tables and paging.
// Records go to the work files through WriteBraces before either one is called.
class BraceCheckTest : public ::testing::Test {
protected:
    // The options, counts and page index are globals shared by all tests, so each test starts from
    // zeroed settings and switches on only what it needs.
    void SetUp() override {
        kvtest::FreshModel();
        bPrnStandard = false;
        DesignOptA.fill(0);
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 0;
        MatOpt[kMatBraceStress] = 0;
        nOptA = 0;
        PageIndexList.clear();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        grid.chrx = kBTw;
        grid.chry = kBTh;
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    }
    void TearDown() override {
        DesignOptA.fill(0);
        // The global holds a bare pointer to the form this fixture owns. It is cleared here
        // because the form is destroyed with the fixture, after TearDown.
        PrintForm = nullptr;
        PageIndexList.clear();
    }
    void Draw(int rows, bool wind) {
        canvas->Clear();
        TKenteiFiles files(16, 0, TMatBraceRec::kBytes, 1);
        if (wind) files.OpenWind(201, kMatWindBraceSize, 1);
        PrnBraceDetail(grid, *canvas, kBX0, 1, rows, 76, kBY0, files);
    }
    // Finds a text only when it starts exactly at the cell's corner; a text one column off is
    // missed. "-" means nothing starts there, which differs from a printed dash, since that one
    // comes with its padding.
    QString At(int col, int row) const {
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
            if (r.Points[0] == QPoint(kBX0 + col * kBTw, kBY0 + row * kBTh)) return r.Text;
        return QStringLiteral("-");
    }
    bool RowEmpty(int row) const {
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
            if (r.Points[0].y() == kBY0 + row * kBTh) return false;
        return true;
    }
    // Draws one page on a new canvas and returns the writer's result: -1 when another page is
    // needed, 1 when the job has ended. Progress stays in the form's JobID and PrnDone between
    // calls, so a test zeroes both before its first page.
    int Page() {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        form->SetTextCell(*canvas, Th, Tw, L);
        y0 = form->PrnTop;
        return form->JobWriters[77](*canvas, 77, form->PrnLeft, y0, L, Th, Tw);
    }
    void ExpectInside() const {
        for (const auto& r : canvas->Records()) {
            // A text record carries only its start point, so the text height is added to get its
            // lower edge; the other shapes give theirs through the bounding box.
            const int y = r.Op == kv::TDrawOp::Text ? r.Points[0].y() + Th : r.Points.boundingRect().bottom();
            EXPECT_LE(y, form->PrnBottom) << r.Text.toStdString();
        }
    }
    // Stories 0..n-1 with the brace shares of Y in thousandths, route 3 in Y.
    void ShareY(const std::vector<int>& y) {
        JikuKaiNum[2] = static_cast<int16_t>(y.size());
        // Runs one entry past the last story, giving it a name and a neutral 1000. With three
        // stories the extra name is 4FL, which lets a test see whether the table reads too far.
        for (std::size_t k = 0; k <= y.size(); ++k) {
            JikuKaiName[kFloorNameBase + k] = QStringLiteral("%1FL").arg(k + 1);
            KaiLoad[k][kLoadBraceUpX] = 1500; // X: not route 3, so never used
            KaiLoad[k][kLoadBraceUpY] = k < y.size() ? static_cast<int16_t>(y[k]) : 1000;
        }
        GlobalOpt[kOptRouteY] = 3;
        MatOpt[kMatBraceStress] = 1;
    }

    std::unique_ptr<TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    TCellGrid grid;
    int Th = 0, Tw = 0, L = 0, y0 = 0;
};

TEST_F(BraceCheckTest, NumberForms) {
    EXPECT_EQ(kentei::FormatTrim3(12.0), "12.0");
    EXPECT_EQ(kentei::FormatTrim3(12.5), "12.5");
    EXPECT_EQ(kentei::FormatTrim3(0.125), "0.125");
    EXPECT_EQ(kentei::FormatTrim3(1.25), "1.25");
    EXPECT_EQ(kentei::FormatTrim3(0.0), "0.0");
    EXPECT_EQ(kentei::ForceText(250.0), "250.0");
    EXPECT_EQ(kentei::ForceText(-12.34), "-12.3");
}

TEST_F(BraceCheckTest, BlockWithCompressionAndWind) {
    nBraceList = 2;
    BraceList[2].Comment = QStringLiteral("L-65x6");
    TMatBraceRec r = BraceRecord();
    // The key counts from 1, so 2 picks BraceList[2] and its comment follows the member name.
    r.Head.Key.Item[0] = 2;
    WriteBraces(16, {r});
    TMatBraceRec w = BraceRecord();
    // A[5] to A[8] are the wind forces for X+, X-, Y+ and Y-, and R[4] to R[7] their ratios in the
    // same order. The cases print 14 columns apart, from column 8 to column 50.
    w.A = {0, 0, 0, 0, 0, 80.5f, -0.005f, 40.0f, -40.0f, 0};
    w.R = {0, 0, 0, 0, 0.32f, 0.0f, 0.16f, 0.75f, 0, 0};
    WriteBraces(201, {w});
    Draw(12, true);
    EXPECT_EQ(At(2, 0), "Y1/2F/X1-X2(R) - L-65x6");
    EXPECT_EQ(At(2, 1), "使用鋼材 : SN400");
    EXPECT_EQ(At(4, 3), "Ae = 12.0cm2");
    EXPECT_EQ(At(4, 4), "Na = 250.0 > Nd = 125.0");
    // The fraction of fc is cut, not rounded: 45.9 prints as 45.
    EXPECT_EQ(At(4, 6), "Ae = 12.0cm2, i = 0.125cm, lk = 3.5m → λ= 120.4, fc = 45");
    // Ratio 2.27: the allowable force is below the design force.
    EXPECT_EQ(At(4, 7), "Na = 55.1 < Nd = 125.0");
    EXPECT_EQ(At(2, 8), "風荷重時の軸力Ndと検定比. (  )内は検定比");
    EXPECT_EQ(At(13, 9), "X+");
    EXPECT_EQ(At(55, 9), "Y-");
    EXPECT_EQ(At(4, 10), "Nd");
    EXPECT_EQ(At(8, 10), "   80.5( 0.32)");
    EXPECT_EQ(At(22, 10), "      -"); // |0.005| <= 0.01
    EXPECT_EQ(At(50, 10), "  -40.0( 0.75)");
    // A wind compression of exactly 1 kN is a value, not the not-computed
    // mark; a case without a ratio prints the force alone.
    w.A[5] = -1.0f;
    w.R[4] = 0.02f;
    w.R[5] = kMatNotComputed;
    w.A[6] = 30.0f;
    WriteBraces(201, {w});
    Draw(12, true);
    EXPECT_EQ(At(8, 10), "   -1.0( 0.02)");
    EXPECT_EQ(At(22, 10), "   30.0");
    // The frame may be recorded as any of three shape kinds, so their counts are added and one hit
    // is enough.
    const auto rects = canvas->RecordsOf(kv::TDrawOp::Polyline).size() +
                       canvas->RecordsOf(kv::TDrawOp::Polygon).size() +
                       canvas->RecordsOf(kv::TDrawOp::Rectangle).size();
    EXPECT_GE(rects, 1u);
}

TEST_F(BraceCheckTest, TensionOnlyAndBadListNumbers) {
    nBraceList = 1;
    BraceList[1].Comment.clear();
    // Key 1 is a valid entry with an empty comment; 5 and 21 lie beyond the single entry and -3
    // below it. All four must print the bare name, without the " - " separator.
    for (int key : {1, 5, -3, 21}) {
        TMatBraceRec r = BraceRecord();
        // S[0] = 0 marks the brace as tension-only: one sentence replaces the compression values,
        // and rows 7 and 8 stay empty.
        r.S[0] = 0;
        r.S[1] = 40; // outside the grade table
        r.Head.Key.Item[0] = static_cast<int16_t>(key);
        WriteBraces(16, {r});
        Draw(9, false);
        EXPECT_EQ(At(2, 0), "Y1/2F/X1-X2(R)") << key; // no comment: the name alone
        EXPECT_EQ(At(2, 1), "使用鋼材 : ") << key;
        EXPECT_EQ(At(2, 5), "圧縮力に対する検定");
        EXPECT_EQ(At(4, 6), "「引張ブレース」の指定があるため圧縮力については検討しない");
        EXPECT_TRUE(RowEmpty(7));
        EXPECT_TRUE(RowEmpty(8));
    }
    // Checks the section program could not make (no grade): no sign, so
    // neither reads as passed.
    TMatBraceRec r = BraceRecord();
    r.R = {kMatNotComputed, kMatNotComputed, kMatNotComputed, kMatNotComputed, kMatNotComputed,
           kMatNotComputed, 0, 0, 0, 0};
    WriteBraces(16, {r});
    Draw(9, false);
    EXPECT_EQ(At(4, 4), "Na =    Nd = 125.0");
    EXPECT_EQ(At(4, 7), "Na =    Nd = 125.0");
}

TEST_F(BraceCheckTest, NoDataEndsOnTheSamePage) {
    bPrnStandard = true;
    form->nPrnJob[77] = {0, 0};
    form->JobID = form->PrnDone = 0;
    EXPECT_EQ(Page(), 1);
    bool heading = false;
    // Trimmed before comparing, so leading spaces in the printed heading do not matter.
    for (const QString& t : canvas->Texts()) heading = heading || t.trimmed() == "7.8 鉛直ブレースの断面検定表";
    EXPECT_TRUE(heading);
    EXPECT_TRUE(canvas->Texts().contains("該当するデータが存在しない"));
    EXPECT_FALSE(canvas->Texts().contains("記号の説明"));
}

TEST_F(BraceCheckTest, ShareTableRouteThreeInYOnly) {
    // Y factors from KaiLoad[k][4] / 1000 per story; X has route 1: 1.00.
    ShareY({1250, 1100, 1000});
    form->nPrnJob[77] = {1, 1};
    form->JobID = form->PrnDone = 0;
    // The table and legend fit on this page, so JobID moves on to 1, and -1 asks for a new page
    // for the next step.
    EXPECT_EQ(Page(), -1);
    EXPECT_EQ(form->JobID, 1);
    const QStringList t = canvas->Texts();
    EXPECT_TRUE(t.contains("ブレースの負担率による応力割増し率 ( 55建告第1791号 )"));
    EXPECT_EQ(t.count(" 1.00"), 3 + 1); // three X factors and story 3's Y
    EXPECT_TRUE(t.contains(" 1.25"));
    EXPECT_TRUE(t.contains(" 1.10"));
    EXPECT_FALSE(t.contains(" 1.50"));
    EXPECT_TRUE(t.contains("3FL") && t.contains("1FL") && !t.contains("4FL"));
    EXPECT_TRUE(t.contains("記号の説明"));
    EXPECT_TRUE(t.contains("をあらわす"));
}

TEST_F(BraceCheckTest, TableAndLegendGoOnAndBlocksPage) {
    std::vector<int> y(40, 1200);
    ShareY(y);
    form->nPrnJob[77] = {1, 1};
    DesignOptA[kDesBraceRecords] = 25;
    DesignOptA[kDesWindCase] = 1;
    WriteBraces(16, std::vector<TMatBraceRec>(25, BraceRecord()));
    WriteBraces(201, std::vector<TMatBraceRec>(25, BraceRecord()));
    form->JobID = form->PrnDone = 0;
    // L is still 0 here, and SetTextCell fills it. Without this call the shortened page below
    // would have no height.
    form->SetTextCell(*canvas, Th, Tw, L);
    // Thirty lines cannot hold forty stories, which forces the table to continue on another page.
    form->PrnBottom = form->PrnTop + 30 * L;
    QStringList stories;
    int legends = 0, blocks = 0, pages = 0;
    // The limit of 30 pages stops the test if the writer keeps returning -1.
    for (int r = -1; r == -1 && pages < 30; ++pages) {
        r = Page();
        ExpectInside();
        for (const QString& s : canvas->Texts()) {
            if (s.endsWith("FL")) stories << s;
            if (s == "記号の説明") ++legends;
            if (s.startsWith("Y1/2F/X1-X2(R)")) ++blocks;
        }
    }
    // Asserted rather than expected, because the loop below indexes the list up to 39.
    ASSERT_EQ(stories.size(), 40);
    // The table runs from the top story down, and the page breaks neither repeat nor skip one:
    // stories[0] is 40FL and stories[39] is 1FL.
    for (int k = 0; k < 40; ++k) EXPECT_EQ(stories[k], QStringLiteral("%1FL").arg(40 - k));
    EXPECT_EQ(legends, 1);
    EXPECT_EQ(blocks, 25);
    EXPECT_GE(pages, 4);
}

// The brace pages drawn into a PDF (kept in KV_PAGE_PDF_DIR when it is set).
TEST_F(BraceCheckTest, RenderToPdf) {
    ShareY({1300, 1100, 1200});
    form->nPrnJob[77] = {1, 1};
    nBraceList = 1;
    BraceList[1].Comment = QStringLiteral("L-65x6");
    TMatBraceRec a = BraceRecord(), b = BraceRecord();
    a.Head.Key.Item[0] = 1;
    b.S[0] = 0;
    SetName(b.Head, QStringLiteral("X2/1F/Y1-Y2"));
    std::vector<TMatBraceRec> recs;
    // Even positions take the brace with a comment, odd ones the tension-only brace, so both block
    // forms alternate on the pages.
    for (int k = 0; k < 10; ++k) recs.push_back(k % 2 ? b : a);
    WriteBraces(16, recs);
    TMatBraceRec w = BraceRecord();
    w.A = {0, 0, 0, 0, 0, 80.5f, -80.5f, 0, 0, 0};
    w.R = {0, 0, 0, 0, 0.32f, 0.32f, 0, 0, 0, 0};
    WriteBraces(201, std::vector<TMatBraceRec>(10, w));
    // The job takes its block count from here, so it equals the ten records written to each file.
    DesignOptA[kDesBraceRecords] = 10;
    DesignOptA[kDesWindCase] = 1;
    int pages = 0;
    PrintJobsToPdf(*form, QStringLiteral("brace-pages.pdf"), {77}, 10, pages);
}

} // namespace
