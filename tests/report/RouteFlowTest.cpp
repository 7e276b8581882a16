// The calculation route flowcharts and judgement tables of the design
// policy chapter, drawn on a recording canvas.
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"

#include <QFile>
#include <bit>
#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

// Draws the calculation route charts and judgement tables on a recording canvas and checks what
// was recorded: texts, colours, pens and column positions. Each drawing test calls one TPrintForm
// print method and then looks its records up through Text, TextsOf, VLinesAt and BoxesAt. The
// highlighted route shows as black text and solid pens, the other routes as grey text and dotted
// pens. The fixture derived from it runs the whole chapter page by page through PageOutPolicy. The
// inputs are model globals such as RouteJudge, RouteJudge2 and GlobalOpt, so SetUp starts from a
// fresh model and the values must be set before the print call.
class RouteFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetFloors({0, 3500, 3000});
        form = std::make_unique<TPrintForm>();
        // An A4 page at 600 dpi: 7016 dots over 297 mm give about 23.62 dots per mm, the same as
        // 600 / 25.4. The canvas in NewPage must use the same width, height and resolution.
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        // Needs the form to exist already, because NewPage reads the pen widths from it and takes
        // y from PrnTop. The widths 5 and 2 are set after this call, and later NewPage calls carry
        // them over.
        NewPage();
        form->GrayColor = 0xD3D3D3;
        // A bold chart pen tells the highlighted lines from the normal ones.
        form->PrnBoldLine = 5;
        form->PrnNormalLine = 2;
        PageIndexList.clear();
        bPrnStandard = true;
        PrintForm = form.get();
    }
    // The global PrintForm only borrows the object that the fixture owns. It is cleared here,
    // before the fixture's members are destroyed, so that it does not outlive the form. The page
    // index and the standard flag are reset so that the next test does not inherit them.
    void TearDown() override {
        PrintForm = nullptr;
        PageIndexList.clear();
        bPrnStandard = false;
    }
    // Starts an empty page. The pen widths are saved around SetTextCell and put back, so the
    // widths a test relies on hold whatever that call does to them. The old canvas is destroyed
    // here, so a record pointer taken from Text before the call must not be used after it.
    void NewPage() {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        const int bold = form->PrnBoldLine, normal = form->PrnNormalLine;
        form->SetTextCell(*canvas, Th, Tw, L);
        form->PrnBoldLine = bold;
        form->PrnNormalLine = normal;
        y = form->PrnTop;
    }
    // Turns a dot position into a column counted from the left margin. A position at a whole
    // multiple of Tw divides back to an exact whole number, which is why the tests can compare
    // columns with ==. A position between columns gives a fraction.
    double Col(int x) const { return double(x - form->PrnLeft) / Tw; }
    const kv::TDrawRecord* Text(const QString& t) const { return canvas->FindText(t); }
    // Every text record with this text.
    std::vector<kv::TDrawRecord> TextsOf(const QString& t) const {
        // Keeps the recording order. Tests that index the result, such as allow[0] and allow[1],
        // depend on the order in which the chart draws its columns.
        std::vector<kv::TDrawRecord> out;
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
            if (r.Text == t) out.push_back(r);
        return out;
    }
    // A missing text is reported and also gives false. EXPECT is used because the ASSERT macros
    // cannot be used in a function that returns a value, hence the null check on the return line.
    // False therefore means either missing or drawn in another colour, but the missing case has
    // already failed the test.
    bool Black(const QString& t) const {
        const auto* r = Text(t);
        EXPECT_NE(r, nullptr) << t.toStdString();
        return r && r->Font.Color == kv::clBlack;
    }
    bool Grey(const QString& t) const {
        const auto* r = Text(t);
        EXPECT_NE(r, nullptr) << t.toStdString();
        return r && r->Font.Color == form->GrayColor;
    }
    // The vertical lines at column c (lines and box sides alike are checked
    // through their own records).
    std::vector<kv::TDrawRecord> VLinesAt(double c) const {
        // Only lines whose two ends share the same x count as vertical. The recording order is
        // kept, so front() is the piece drawn first and back() the piece drawn last.
        std::vector<kv::TDrawRecord> out;
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line))
            if (r.Points[0].x() == r.Points[1].x() && std::abs(Col(r.Points[0].x()) - c) < 1e-9)
                out.push_back(r);
        return out;
    }
    // The rectangle whose left edge is at column c1 and right edge at c2.
    std::vector<kv::TDrawRecord> BoxesAt(double c1, double c2) const {
        // Both edges have to match, which separates boxes that start at the same column: 4 to 28
        // is a column 1 box, while 4 to 86 spans the whole chart.
        std::vector<kv::TDrawRecord> out;
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Rectangle))
            if (std::abs(Col(r.Points[0].x()) - c1) < 1e-9 && std::abs(Col(r.Points[1].x()) - c2) < 1e-9)
                out.push_back(r);
        return out;
    }
    // Dimmed tests style and width but not colour, and Solid tests style and colour but not width.
    // A highlighted box therefore passes Solid with the bold width 5 as well as with the normal
    // width 2.
    static bool Dimmed(const kv::TPen& p) { return p.Style == kv::psDot && p.Width == 1; }
    static bool Solid(const kv::TPen& p) { return p.Style == kv::psSolid && p.Color == kv::clBlack; }

    std::unique_ptr<TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    // These stay zero until NewPage has run. Col divides by Tw, so no column can be computed
    // before that.
    int Th = 0, Tw = 0, L = 0, y = 0;
};

TEST_F(RouteFlowTest, RouteNamesAndMarks) {
    // The flag of RouteName selects one of two name tables, so the same code reads differently:
    // code 2 is ルート3 with false (rc) and ルート1-2 with true (s). The codes 0 and 9 show that a value
    // outside 1 to 6 falls back to ルート3 in both tables.
    struct {
        int code;
        const char* rc;
        const char* s;
    } names[] = {{1, "ルート1", "ルート1-1"}, {2, "ルート3", "ルート1-2"}, {3, "ルート2-1", "ルート2"},
                 {4, "ルート2-2", "ルート3"}, {5, "ルート2-3", "ルート3"}, {6, "ルート3", "ルート3"},
                 {0, "ルート3", "ルート3"},   {9, "ルート3", "ルート3"}};
    for (const auto& n : names) {
        EXPECT_EQ(TPrintForm::RouteName(n.code, false), QString::fromUtf8(n.rc)) << n.code;
        EXPECT_EQ(TPrintForm::RouteName(n.code, true), QString::fromUtf8(n.s)) << n.code;
    }
    // Only -1, 0, 1 and 2 have a mark of their own. Other codes, here 3 and -2, give one
    // full-width space and not an empty string, so the cell still yields a text record.
    EXPECT_EQ(TPrintForm::RouteMarkText(1), QStringLiteral("○"));
    EXPECT_EQ(TPrintForm::RouteMarkText(-1), QStringLiteral("×"));
    EXPECT_EQ(TPrintForm::RouteMarkText(2), QStringLiteral("△"));
    EXPECT_EQ(TPrintForm::RouteMarkText(0), QStringLiteral("－"));
    EXPECT_EQ(TPrintForm::RouteMarkText(3), QStringLiteral("　"));
    EXPECT_EQ(TPrintForm::RouteMarkText(-2), QStringLiteral("　"));
}

TEST_F(RouteFlowTest, SteelRoute12HighlightsColumnOneAndItsSubRoute) {
    // Code 2 with the steel names is ルート1-2. Direction 0 prints the X line alone, and this call
    // also enters the heading in the page index.
    form->PrintRouteFlowS(*canvas, 2, 0, true, form->PrnLeft, y, L, Th, Tw);
    EXPECT_TRUE(Black(QStringLiteral("X方向の計算ルート : ルート1-2")));
    EXPECT_EQ(Text(QStringLiteral("Y方向の計算ルート : ルート1-2")), nullptr);
    EXPECT_TRUE(PageIndexList.contains(QStringLiteral("    2.2.3 計算ルート;1")));
    EXPECT_TRUE(Black(QStringLiteral("ルート1")));
    EXPECT_TRUE(Grey(QStringLiteral("ルート2")));
    EXPECT_TRUE(Grey(QStringLiteral("ルート3")));
    EXPECT_TRUE(Black(QStringLiteral("1-2")));
    EXPECT_TRUE(Grey(QStringLiteral("1-1")));
    EXPECT_TRUE(Black(QStringLiteral("偏心率の確認")));
    EXPECT_TRUE(Black(QStringLiteral("C0≧0.3として")));
    EXPECT_TRUE(Grey(QStringLiteral("保有水平耐力の確認")));
    // Column 2's texts and the shared box of columns 2 and 3 are dimmed.
    EXPECT_TRUE(Grey(QStringLiteral("ブレースのβによる応力割増し")));
    // The same text stands in column 1 and again at column 51. The size is asserted first because
    // the next lines index both records.
    const auto allow = TextsOf(QStringLiteral("許容応力度計算(1)"));
    ASSERT_EQ(allow.size(), 2u);
    EXPECT_EQ(allow[0].Font.Color, kv::clBlack);
    EXPECT_DOUBLE_EQ(Col(allow[1].Points[0].x()), 51);
    EXPECT_EQ(allow[1].Font.Color, form->GrayColor);
    const auto shared = BoxesAt(33, 86);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_TRUE(Dimmed(shared[0].Pen));
    // 1-1's line at column 16 below the branch dotted; 1-2's at column 31 solid.
    const auto l16 = VLinesAt(16);
    // front() and back() are undefined on an empty vector, so the test has to stop here if no line
    // was found.
    ASSERT_FALSE(l16.empty());
    EXPECT_EQ(l16.front().Pen.Style, kv::psSolid);
    EXPECT_TRUE(Dimmed(l16.back().Pen));
    const auto l31 = VLinesAt(31);
    ASSERT_EQ(l31.size(), 2u);
    for (const auto& r : l31) EXPECT_TRUE(Solid(r.Pen));
    const auto sub12 = BoxesAt(20, 42);
    ASSERT_EQ(sub12.size(), 1u);
    EXPECT_TRUE(Solid(sub12[0].Pen));
    // Column 3's lines are all dotted.
    for (const auto& r : VLinesAt(74)) EXPECT_TRUE(Dimmed(r.Pen));
    // The end box is never dimmed.
    const auto end = BoxesAt(4, 86);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_TRUE(Solid(end[0].Pen));
    EXPECT_TRUE(Black(QStringLiteral("終了")));
    // Notes: (1) and (4) black, (2) grey; (3) black (not route 3).
    EXPECT_TRUE(Black(QStringLiteral(
        "(1) 自重・地震力等により建物の各部に生じる応力度が許容応力度以内であることを確認する")));
    EXPECT_TRUE(Grey(QStringLiteral("(2) 設計者が別途検討することにより1/120に緩和することができる")));
    EXPECT_TRUE(Black(QStringLiteral("(3) 設計者が別途検討する必要がある")));
    EXPECT_TRUE(Black(QStringLiteral("(4) 保有耐力仕口部・継手部・横補剛についてはプログラム内で検討する")));
    // The chart leaves the canvas in the normal solid black pen.
    EXPECT_EQ(canvas->Pen, (kv::TPen{kv::clBlack, form->PrnNormalLine, kv::psSolid}));
    EXPECT_EQ(canvas->Font.Color, kv::clBlack);
}

TEST_F(RouteFlowTest, SteelNotesByRoute) {
    const QString n2 = QStringLiteral("(2) 設計者が別途検討することにより1/120に緩和することができる");
    const QString n3 = QStringLiteral("(3) 設計者が別途検討する必要がある");
    const QString n4 = QStringLiteral("(4) 保有耐力仕口部・継手部・横補剛についてはプログラム内で検討する");
    // In the expected flags true means black, and false means present but not black, since Black
    // fails on a missing text. Code 3 is ルート2 in steel, so notes (2), (3) and (4) are all black
    // and neither 1-1 nor column 3 is. Code 6 is ルート3 and keeps only note (2) and column 3.
    struct {
        int code;
        bool n2, n3, n4, sub11, col3;
    } cases[] = {{1, false, true, false, true, false},
                 {3, true, true, true, false, false},
                 {6, true, false, false, false, true}};
    for (const auto& c : cases) {
        // Each case needs its own canvas. Otherwise the lookups would also find the texts and
        // boxes of the case before.
        NewPage();
        form->PrintRouteFlowS(*canvas, c.code, 1, false, form->PrnLeft, y, L, Th, Tw);
        // The Y chart of its own page carries no heading.
        EXPECT_EQ(Text(QStringLiteral("2.2.3 計算ルート")), nullptr);
        EXPECT_NE(Text(QStringLiteral("Y方向の計算ルート : ") + TPrintForm::RouteName(c.code, true)),
                  nullptr);
        EXPECT_EQ(Black(n2), c.n2) << c.code;
        EXPECT_EQ(Black(n3), c.n3) << c.code;
        EXPECT_EQ(Black(n4), c.n4) << c.code;
        EXPECT_EQ(Black(QStringLiteral("1-1")), c.sub11) << c.code;
        EXPECT_EQ(Black(QStringLiteral("保有水平耐力の確認")), c.col3) << c.code;
        const auto shared = BoxesAt(33, 86);
        ASSERT_EQ(shared.size(), 1u);
        // The box is shared by columns 2 and 3, so it stays lit for code 3 (route 2) and for code
        // 6 (route 3). Only code 1 dims it.
        EXPECT_EQ(Dimmed(shared[0].Pen), c.code == 1) << c.code;
    }
}

TEST_F(RouteFlowTest, RcRoute22HighlightsColumnTwoAndSubRoute22) {
    // Code 4 with the RC names is ルート2-2. Direction 2 stands for both directions at once, so one
    // chart carries an X line and a Y line.
    form->PrintRouteFlowRC(*canvas, 4, 2, false, true, form->PrnLeft, y, L, Th, Tw);
    // Equal codes: both direction lines, one fp apart.
    const auto* x = Text(QStringLiteral("X方向の計算ルート : ルート2-2"));
    const auto* yl = Text(QStringLiteral("Y方向の計算ルート : ルート2-2"));
    ASSERT_TRUE(x && yl);
    // The gap is cut to whole dots, not rounded: a Th of 83 would give 99.6 and so 99.
    EXPECT_EQ(yl->Points[0].y() - x->Points[0].y(), static_cast<int>(1.2 * Th));
    // Heads three heights below the last route line, at box left + 9.
    const auto* head2 = Text(QStringLiteral("ルート2"));
    ASSERT_NE(head2, nullptr);
    EXPECT_EQ(head2->Points[0].y(), yl->Points[0].y() + 3 * Th);
    EXPECT_DOUBLE_EQ(Col(head2->Points[0].x()), 42);
    EXPECT_TRUE(Black(QStringLiteral("ルート2")));
    EXPECT_TRUE(Grey(QStringLiteral("ルート1")));
    EXPECT_TRUE(Black(QStringLiteral("2-2")));
    EXPECT_TRUE(Grey(QStringLiteral("2-1")));
    EXPECT_TRUE(Grey(QStringLiteral("2-3")));
    EXPECT_TRUE(Black(QStringLiteral("Σ1.8Aw+Σ1.8Ac")));
    EXPECT_TRUE(Grey(QStringLiteral("部材の靭性の確認")));
    EXPECT_TRUE(Black(QStringLiteral("剛性率･偏心率の確認")));
    EXPECT_TRUE(Black(QStringLiteral("(2) 設計者が別途検討することにより1/120に緩和することができる")));
    // The allowable stress box spans the chart and is never dimmed.
    const auto allow = BoxesAt(4, 86);
    ASSERT_EQ(allow.size(), 1u);
    EXPECT_EQ(allow[0].Pen.Style, kv::psSolid);
    EXPECT_TRUE(Black(QStringLiteral("許容応力度計算(1)")));
    // Sub-route boxes: 2-2 solid, the others dotted; the end of route 2 solid.
    ASSERT_EQ(BoxesAt(36, 54).size(), 1u);
    EXPECT_TRUE(Solid(BoxesAt(36, 54)[0].Pen));
    EXPECT_TRUE(Dimmed(BoxesAt(16, 34)[0].Pen));
    EXPECT_TRUE(Dimmed(BoxesAt(56, 74)[0].Pen));
    EXPECT_TRUE(Solid(BoxesAt(16, 74)[0].Pen));
    // Column 1 and column 3 boxes dotted.
    for (const auto& b : BoxesAt(4, 28)) EXPECT_TRUE(Dimmed(b.Pen));
    for (const auto& b : BoxesAt(62, 86)) EXPECT_TRUE(Dimmed(b.Pen));
    // The branch: 2-1 from 25 to 45 and 2-3 from 45 to 65, both dotted.
    int branches = 0;
    // The branch lines join the centres of the sub-route boxes: (16 + 34) / 2 = 25, (36 + 54) / 2
    // = 45 and (56 + 74) / 2 = 65. The comparison expects each line to be drawn from left to
    // right. Both lead away from the chosen 2-2, so both are dotted.
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line)) {
        if (r.Points[0].y() != r.Points[1].y()) continue;
        const double a = Col(r.Points[0].x()), b = Col(r.Points[1].x());
        if ((a == 25 && b == 45) || (a == 45 && b == 65)) {
            ++branches;
            EXPECT_TRUE(Dimmed(r.Pen));
        }
    }
    EXPECT_EQ(branches, 2);
}

TEST_F(RouteFlowTest, RcRoute1AndSrcTexts) {
    // The flag after the direction selects the SRC wording of the wall checks; the RC test above
    // passes false.
    form->PrintRouteFlowRC(*canvas, 1, 0, true, true, form->PrnLeft, y, L, Th, Tw);
    EXPECT_TRUE(Black(QStringLiteral("X方向の計算ルート : ルート1")));
    EXPECT_TRUE(Black(QStringLiteral("ルート1")));
    EXPECT_TRUE(Grey(QStringLiteral("ルート2")));
    // The chart starts with the bold pen; after the first dimmed element the
    // highlighted ones are drawn with the normal solid pen.
    const auto col1 = BoxesAt(4, 28);
    ASSERT_EQ(col1.size(), 3u); // start, wall check, end
    EXPECT_EQ(col1[0].Pen.Width, 5);
    EXPECT_EQ(col1[1].Pen, (kv::TPen{kv::clBlack, 2, kv::psSolid}));
    // Column 1's wall check in the SRC words; no sub-route highlighted.
    EXPECT_TRUE(Black(QStringLiteral("Σ0.7Aw'")));
    const auto src = TextsOf(QStringLiteral("Σ2.5Aw+Σ1.0Ac+"));
    ASSERT_EQ(src.size(), 2u);
    EXPECT_EQ(src[0].Font.Color, kv::clBlack);
    EXPECT_EQ(src[1].Font.Color, form->GrayColor);
    EXPECT_TRUE(Grey(QStringLiteral("Σ2.0Aw+Σ2.0Ac")));
    for (const char* s : {"2-1", "2-2", "2-3"}) EXPECT_TRUE(Grey(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(Grey(QStringLiteral("(2) 設計者が別途検討することにより1/120に緩和することができる")));
    // The route-1 end box black, route 3's dotted.
    const auto ends = TextsOf(QStringLiteral("終了"));
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[0].Font.Color, kv::clBlack);
    EXPECT_EQ(ends[1].Font.Color, form->GrayColor);
    EXPECT_EQ(ends[2].Font.Color, form->GrayColor);
    // The chart fits on the page below its heading.
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
        EXPECT_LE(r.Points[0].y() + Th, form->PrnBottom);
    EXPECT_LE(y, form->PrnBottom);
}

// ---------------------------------------------------------------------------
// Judgement tables
// ---------------------------------------------------------------------------

void SetValue(int d, int i, float v) {
    // RouteJudge holds 32-bit integers, but these items are floats stored by their bit pattern.
    // 12.5f goes in as 0x41480000, not as 12; a plain conversion would lose the fraction and be
    // read back as a different number.
    RouteJudge[static_cast<size_t>(d)][static_cast<size_t>(i)] = std::bit_cast<int32_t>(v);
}

TEST_F(RouteFlowTest, RcTableValuesMarksAndFrame) {
    SetValue(0, 0, 12.5f);
    SetValue(0, 5, 1.2344f);
    SetValue(0, 8, 12000.0f); // drift 1/12000
    SetValue(0, 9, 345.9f);
    SetValue(0, 10, 0.8f);
    // Each entry has five slots, of which this table prints the first four: 1, -1, 2, 0 become ○,
    // ×, △, －. Entry 15 holds the overall judgement. The 3 in entry 5 has no mark and prints as a
    // blank.
    RouteJudge2[0][0] = {1, -1, 2, 0, 0};
    RouteJudge2[0][5] = {3, 1, 1, 1, 0};
    RouteJudge2[0][15] = {-1, 2, 1, 1, 0};
    const int y0 = y;
    form->PrnDone = 0;
    form->PrintRouteTableRC(*canvas, 0, form->PrnLeft, y, L, Th, Tw);
    EXPECT_EQ(form->PrnDone, 1);
    EXPECT_TRUE(Text(QStringLiteral("X方向")));
    // Finds the first text equal to the item and returns up to five texts recorded after it, with
    // their columns. This relies on a row being drawn as item, value, then marks. The total row
    // has no value and is drawn last, so it returns only its four marks.
    auto row = [&](const char* item) {
        const auto recs = canvas->RecordsOf(kv::TDrawOp::Text);
        std::vector<std::pair<QString, double>> out;
        for (size_t i = 0; i < recs.size(); ++i)
            if (recs[i].Text == QString::fromUtf8(item)) {
                for (size_t j = i + 1; j < recs.size() && j <= i + 5; ++j)
                    out.emplace_back(recs[j].Text, Col(recs[j].Points[0].x()));
                break;
            }
        return out;
    };
    using P = std::vector<std::pair<QString, double>>;
    EXPECT_EQ(row(" 建物の高さ(m)       ≦ 20     "),
              (P{{" 12.50", 36}, {"○", 45}, {"×", 51}, {"△", 57}, {"－", 63}}));
    EXPECT_EQ(row(" 壁量①/(Z･AiΣWi)   ≧ 1.0    ")[0].first, QStringLiteral(" 1.234"));
    EXPECT_EQ(row(" 壁量①/(Z･AiΣWi)   ≧ 1.0    ")[1].first, QStringLiteral("　"));
    // The denominator is capped at four digits, so 1/12000 prints as 1/9999.
    EXPECT_EQ(row(" 層間変形角          ≦ 1/200  ")[0].first, QStringLiteral("1/9999"));
    // The denominator is cut, not rounded: 345.9 prints as 345, padded to four places.
    EXPECT_EQ(row(" 層間変形角(緩和規定)≦ 1/120  ")[0].first, QStringLiteral("1/ 345"));
    EXPECT_EQ(row(" 剛性率              ≧ 0.60   ")[0].first, QStringLiteral(" 0.800"));
    const auto total = row(" 総合判定                      ");
    EXPECT_EQ(total, (P{{"×", 45}, {"△", 51}, {"○", 57}, {"○", 63}}));
    for (const char* h : {"１", "2-1", "2-2", "2-3"}) EXPECT_TRUE(Text(QString::fromUtf8(h))) << h;
    // The heading starts at a half column, so its x has to be rounded to a whole dot. 50.5 is 1.5
    // columns left of 52, the middle of the cell between 49 and 55.
    EXPECT_EQ(Text(QStringLiteral("2-1"))->Points[0].x(), form->PrnLeft + std::lround(50.5 * Tw));
    // Frame: 8 rows and the total; verticals at 3, 35, 43, 67 from T, at 49,
    // 55, 61 from H1; the table's lines all end at column 67.
    const int rp = static_cast<int>(1.25 * Th);
    const int T = y0 + 2 * L;
    // The eight rows add seven steps of L, and the total row adds its own height plus rp. The
    // halves must stay separate integer divisions as written: with Th = 83, 2 * (Th + Th / 2) is
    // 248, while 3 * Th would be 249.
    const int B = T + Th / 2 + 2 * (Th + Th / 2) + 7 * L + (Th + Th / 2) + rp;
    int verticals = 0;
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line)) {
        if (r.Points[0].x() != r.Points[1].x()) {
            EXPECT_DOUBLE_EQ(Col(r.Points[1].x()), 67);
            continue;
        }
        ++verticals;
        EXPECT_EQ(r.Points[1].y(), B);
        const double c = Col(r.Points[0].x());
        // The lines at 49, 55 and 61 divide only the route columns, so they start lower, under the
        // heading that spans them. The other four start at the top edge T, which makes the seven
        // counted below.
        EXPECT_EQ(r.Points[0].y(), (c == 49 || c == 55 || c == 61) ? T + Th / 2 + rp : T) << c;
    }
    EXPECT_EQ(verticals, 7);
    // The print method moves y on for whatever follows: one L below the bottom edge, with the rp
    // margin taken off again.
    EXPECT_EQ(y, B - rp + L);
}

TEST_F(RouteFlowTest, SteelTableSlotsAndRows) {
    SetValue(1, 1, 3.0f);
    SetValue(1, 3, 7.2f);
    SetValue(1, 4, 0.2f);
    // The three route columns take slots 0, 4 and 1 in that order, so this entry prints ×, ○ and a
    // blank, because 5 has no mark. Slots 2 and 3 are not shown. Entry 15 below gives ○, ×, － in
    // the same way.
    RouteJudge2[1][12] = {-1, 5, 5, 5, 1}; // slots 0, 4, 1 printed
    RouteJudge2[1][15] = {1, 0, 0, 0, -1};
    form->PrintRouteTableS(*canvas, 1, form->PrnLeft, y, L, Th, Tw);
    EXPECT_TRUE(Text(QStringLiteral("Y方向")));
    const auto recs = canvas->RecordsOf(kv::TDrawOp::Text);
    // Returns the index of a matching text after passing over skip earlier matches; skip is
    // counted down only on a match. A missing text gives recs.size(), which the ASSERT_LT checks
    // turn into a failure before the following records are read.
    auto after = [&](const char* item, int skip) {
        for (size_t i = 0; i < recs.size(); ++i)
            if (recs[i].Text == QString::fromUtf8(item) && skip-- == 0) return i;
        return recs.size();
    };
    // The second 地上階数 row: value item 1, marks of item 12.
    const size_t i2 = after(" 地上階数            ≦ 2      ", 0);
    ASSERT_LT(i2 + 4, recs.size());
    // The number of storeys is stored as the float 3.0 but printed without decimals, unlike the
    // span and the shear coefficient below, which show two.
    EXPECT_EQ(recs[i2 + 1].Text, QStringLiteral("  3"));
    EXPECT_EQ(recs[i2 + 2].Text, QStringLiteral("×"));
    EXPECT_DOUBLE_EQ(Col(recs[i2 + 2].Points[0].x()), 45);
    EXPECT_EQ(recs[i2 + 3].Text, QStringLiteral("○"));
    EXPECT_DOUBLE_EQ(Col(recs[i2 + 3].Points[0].x()), 51);
    EXPECT_EQ(recs[i2 + 4].Text, QStringLiteral("　"));
    EXPECT_DOUBLE_EQ(Col(recs[i2 + 4].Points[0].x()), 57);
    const size_t span = after(" スパン長(m)         ≦ 12     ", 0);
    ASSERT_LT(span + 1, recs.size());
    EXPECT_EQ(recs[span + 1].Text, QStringLiteral("  7.20"));
    const size_t c0 = after(" 標準層せん断力係数  ≧ 0.3    ", 0);
    EXPECT_EQ(recs[c0 + 1].Text, QStringLiteral("  0.20"));
    const size_t t = after(" 総合判定                      ", 0);
    ASSERT_LT(t + 3, recs.size());
    EXPECT_EQ(recs[t + 1].Text, QStringLiteral("○"));
    EXPECT_EQ(recs[t + 2].Text, QStringLiteral("×"));
    EXPECT_EQ(recs[t + 3].Text, QStringLiteral("－"));
    // Unlike the RC heading at 50.5, these headings start on whole columns, so the columns compare
    // exactly.
    for (const auto& [h, c] :
         std::vector<std::pair<const char*, double>>{{"計算ルート", 47}, {"1-1", 44}, {"1-2", 50}, {"2", 57}})
        EXPECT_DOUBLE_EQ(Col(Text(QString::fromUtf8(h))->Points[0].x()), c) << h;
    // The frame ends at column 61; verticals from H1 only at 49 and 55.
    int fromH1 = 0;
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line)) {
        EXPECT_LE(Col(std::max(r.Points[0].x(), r.Points[1].x())), 61);
        if (r.Points[0].x() == r.Points[1].x()) {
            const double c = Col(r.Points[0].x());
            if (c == 49 || c == 55) ++fromH1;
            EXPECT_TRUE(c == 3 || c == 35 || c == 43 || c == 61 || c == 49 || c == 55) << c;
        }
    }
    EXPECT_EQ(fromH1, 2);
    // Eleven item rows and the total.
    EXPECT_EQ(TextsOf(QStringLiteral(" 地上階数            ≦ 3      ")).size(), 1u);
    int items = 0;
    for (const auto& r : recs)
        if (Col(r.Points[0].x()) == 3) ++items;
    EXPECT_EQ(items, 12);
}

// ---------------------------------------------------------------------------
// The chapter's paging through the route steps
// ---------------------------------------------------------------------------

class RoutePagingTest : public RouteFlowTest {
protected:
    // The texts of every page of the chapter, to its end.
    std::vector<QStringList> Pages() {
        std::vector<QStringList> pages;
        // The chapter keeps its position in JobID and PrnDone between calls. Both go back to zero
        // so that a test can run the whole chapter again with other settings.
        form->JobID = form->PrnDone = 0;
        // PageOutPolicy returns -1 while more pages follow, and any other value ends the chapter
        // and is kept in last. The limit of 20 stops the loop if the end is never reported.
        for (int p = 0; p < 20; ++p) {
            NewPage();
            const int r = form->PageOutPolicy(*canvas, form->PrnLeft, y, L, Th, Tw);
            // The texts are copied out now because the next NewPage destroys this canvas.
            pages.push_back(canvas->Texts());
            for (const auto& rec : canvas->RecordsOf(kv::TDrawOp::Text))
                EXPECT_LE(rec.Points[0].y() + Th, form->PrnBottom) << rec.Text.toStdString();
            if (r != -1) {
                last = r;
                break;
            }
        }
        return pages;
    }
    // Compares whole texts, not parts of them, and returns the first page that has one, or -1. A
    // check for at least 1 therefore fails both when the text is missing and when it stands on the
    // first page.
    static int PageWith(const std::vector<QStringList>& pages, const QString& t) {
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].contains(t)) return static_cast<int>(i);
        return -1;
    }
    int last = 0;
};

TEST_F(RoutePagingTest, EqualCodesShareOneChartPageThenTheJudgementPage) {
    nHasComment = 0;
    nOptA = 1;
    DesignOptA[kDesRCBeams] = 1;
    nJudgeStat = 1;
    // Code 3 is ルート2-1 in the RC names but ルート2 in the steel names, so the text expected below
    // also shows that nOptA = 1 selects the RC chart.
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 3;
    const auto pages = Pages();
    EXPECT_EQ(last, 1);
    const int chart = PageWith(pages, QStringLiteral("X方向の計算ルート : ルート2-1"));
    ASSERT_GE(chart, 1);
    EXPECT_EQ(pages[static_cast<size_t>(chart)].first(), QStringLiteral("2.2.3 計算ルート"));
    EXPECT_TRUE(pages[static_cast<size_t>(chart)].contains(QStringLiteral("Y方向の計算ルート : ルート2-1")));
    const auto& judge = pages[static_cast<size_t>(chart + 1)];
    EXPECT_EQ(judge.first(), QStringLiteral("計算ルート判定表"));
    EXPECT_TRUE(judge.contains(QStringLiteral("○：適用可，×：適用不可")));
    EXPECT_TRUE(
        judge.contains(QStringLiteral("壁量①：2.5αAw+0.7(1.0)αAc+0.7αAw', ②：1.8(2.0)αAw+1.8(2.0)αAc")));
    EXPECT_TRUE(judge.contains(QStringLiteral("X方向")));
    EXPECT_TRUE(judge.contains(QStringLiteral("Y方向")));
    EXPECT_TRUE(judge.contains(QStringLiteral(" 壁量②/(Z･AiΣWi)   ≧ 1.0    ")));
    EXPECT_EQ(pages[static_cast<size_t>(chart + 2)].first(), QStringLiteral("2.3 使用材料・許容応力度"));
}

TEST_F(RoutePagingTest, DifferentCodesGiveOneChartPageEachAndSkipsWithoutJudgement) {
    nHasComment = 0;
    nOptA = 0;
    DesignOptA[kDesSteelBeams] = 1;
    nJudgeStat = 1;
    GlobalOpt[kOptRouteX] = 1;
    // With the steel names, codes 1 and 6 are ルート1-1 and ルート3. Different codes need two charts, so
    // X is on page x, Y on x + 1 and the judgement on x + 2. Only the first chart has the chapter
    // heading, so the Y page opens with its route line.
    GlobalOpt[kOptRouteY] = 6;
    auto pages = Pages();
    const int x = PageWith(pages, QStringLiteral("X方向の計算ルート : ルート1-1"));
    ASSERT_GE(x, 1);
    const auto& py = pages[static_cast<size_t>(x + 1)];
    EXPECT_EQ(py.first(), QStringLiteral("Y方向の計算ルート : ルート3"));
    EXPECT_FALSE(pages[static_cast<size_t>(x)].contains(QStringLiteral("Y方向の計算ルート : ルート3")));
    const auto& judge = pages[static_cast<size_t>(x + 2)];
    EXPECT_EQ(judge.first(), QStringLiteral("計算ルート判定表"));
    // The page is joined into one string because contains on the list matches whole texts only,
    // and the wall note has to be absent even as part of a longer text.
    EXPECT_FALSE(judge.join('|').contains(QStringLiteral("壁量①：")));
    EXPECT_TRUE(judge.contains(QStringLiteral(" 地上階数            ≦ 3      ")));

    // No judgement, or one direction without a route: straight to the materials.
    for (int c = 0; c < 3; ++c) {
        // Case 0 turns the judgement off with both routes set, case 1 removes the X route and case
        // 2 the Y route. Each one alone is enough to skip both the charts and the judgement page.
        nJudgeStat = c == 0 ? 0 : 1;
        GlobalOpt[kOptRouteX] = static_cast<int16_t>(c == 1 ? 0 : 1);
        GlobalOpt[kOptRouteY] = static_cast<int16_t>(c == 2 ? 0 : 1);
        pages = Pages();
        EXPECT_EQ(PageWith(pages, QStringLiteral("計算ルート判定表")), -1) << c;
        EXPECT_EQ(PageWith(pages, QStringLiteral("2.2.3 計算ルート")), -1) << c;
        EXPECT_GE(PageWith(pages, QStringLiteral("2.3 使用材料・許容応力度")), 1) << c;
    }

    // A construction kind outside 0..2 ends the job at the chart step.
    nJudgeStat = 1;
    // The last loop case left the Y route at 0, which would skip the chart step. Both routes are
    // set again so that only the construction kind can end the job.
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 1;
    nOptA = -1;
    pages = Pages();
    EXPECT_EQ(last, 1);
    EXPECT_EQ(PageWith(pages, QStringLiteral("2.3 使用材料・許容応力度")), -1);
}

TEST_F(RoutePagingTest, MissingCommentSectionsGetFiveRuledLinesEach) {
    nHasComment = 0;
    nOptA = 1;
    form->JobID = form->PrnDone = 0;
    NewPage();
    ASSERT_EQ(form->PageOutPolicy(*canvas, form->PrnLeft, y, L, Th, Tw), -1);
    // Sections 2.1.1, 2.2.1 and 2.2.2 on the first page, five grey rules each.
    int rules = 0;
    // The rules are recognised by the pen colour alone: three sections of five lines make the 15
    // expected.
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line))
        if (r.Pen.Color == form->GrayColor) ++rules;
    EXPECT_EQ(rules, 15);
    EXPECT_TRUE(Text(QStringLiteral("2.2.2 使用プログラムその他")));
}

} // namespace
