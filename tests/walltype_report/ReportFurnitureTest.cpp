// Page header and footer, the last-page mark, the cover, the report
// information and the contents of the wall-type report.
#include "ReportSupport.h"

#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "walltype/report/ReportEngine.h"

#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// Draws the pages and lines around the report body on a recording canvas, then looks up the
// recorded strings and their positions. The fixture's tests start from the box building, a 600 dpi
// page of 4961 by 7016 dots and the text cell Tw, Th and L. For the front pages they set JobID and
// call PageOutIndex, which returns -1 when another page follows and 1 when the contents are
// complete. PageIndexList links the two halves: headings fill it in the standardized report, and
// the contents page prints it. It is global, like the print settings, so BuildBox clears it before
// each of these tests.
class WallReportFurniture : public ::testing::Test {
protected:
    void SetUp() override {
        w2reptest::BuildBox();
        e.PrnDpi = 600;
        // 600 dots per 25.4 mm is about 23.6 dots per mm, so the 4961 dots of the page width are
        // 210 mm.
        PrnDotPerMm = 600.0f / 25.4f;
        e.SetPaperGeometry(4961, 7016);
        e.SetTextCell(c, Tw, Th, L);
    }
    TReportEngine e;
    kv::TRecordingCanvas c{4961, 7016, 600};
    int Tw = 0, Th = 0, L = 0;
};

TEST_F(WallReportFurniture, PageNumberFromTheFirstPageAndNoneAfterTheLast) {
    nFirstPage = 5;
    // The printed number is nFirstPage + CurPage - 1, here 5 + 3 - 1 = 7.
    e.CurPage = 3;
    e.HyoteiHeader = QStringLiteral("HEADER");
    e.PrnPageOut(c, Th, Tw);
    const kv::TDrawRecord* number = c.FindText(QStringLiteral("- 7 -"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Points[0].y(), 7016 - 3 * 67);
    ASSERT_NE(c.FindText(QStringLiteral("HEADER")), nullptr);
    EXPECT_EQ(c.FindText(QStringLiteral("HEADER"))->Points[0], QPoint(e.HeaderLeft, 0));
    e.PrnPageEnd(c, Th, Tw);
    EXPECT_NE(c.FindText(QStringLiteral("- 7 - 【最終頁】")), nullptr);
    c.Clear();
    e.LastPage = 3;
    // Page 4 lies behind LastPage 3, so neither the number nor the header may be drawn.
    e.CurPage = 4;
    e.PrnPageOut(c, Th, Tw);
    EXPECT_TRUE(c.Texts().isEmpty());
}

TEST_F(WallReportFurniture, CoverOfAnUntitledBuilding) {
    e.LastPage = 12;
    // JobID picks the front page: 0 is the cover, 1 the information page, 2 the contents. The call
    // itself moves JobID on, so the next call draws the page that follows.
    e.JobID = 0;
    int y = e.PrnTop;
    EXPECT_EQ(e.PageOutIndex(c, e.PrnLeft, Tw, Th, L, y), -1);
    EXPECT_EQ(e.JobID, 1);
    ASSERT_NE(c.FindText(QStringLiteral("（ 無 題 ）")), nullptr);
    const kv::TDrawRecord* count = c.FindText(QStringLiteral("構造計算書（ 計 12 頁 ）"));
    ASSERT_NE(count, nullptr);
    // The division is an integer one: 7016 / 5 is 1403, so the line stands at 1503 + Th.
    EXPECT_EQ(count->Points[0].y(), 7016 / 5 + 100 + Th);
    // Centred by its width in half-width cells: a double-byte character takes two.
    EXPECT_EQ(c.FindText(QStringLiteral("（ 無 題 ）"))->Points[0].x(), (4961 - 11 * 50) / 2);
    EXPECT_EQ(count->Points[0].x(), (4961 - kv::AnsiLength(count->Text) * 50) / 2);
}

TEST_F(WallReportFurniture, InformationPageWithEmptyContacts) {
    // Only two fields are filled; the others keep their empty strings.
    kvw2::ReadReportInfo = [](TReportInfo& i) {
        i.strTitle = QStringLiteral("壁式住宅");
        i.strCompany2 = QStringLiteral("設計室");
    };
    e.JobID = 1;
    int y = e.PrnTop;
    EXPECT_EQ(e.PageOutIndex(c, e.PrnLeft, Tw, Th, L, y), -1);
    EXPECT_EQ(e.JobID, 2);
    const QStringList t = c.Texts();
    // The list is searched for the exact text, so both contact lines must be printed with their
    // label and nothing behind the colon.
    EXPECT_EQ(t.count(QStringLiteral("連絡先・電話番号 : ")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("建築物名称 : 壁式住宅")));
    EXPECT_TRUE(t.contains(QStringLiteral("構造設計事務所名 : 設計室")));
    EXPECT_EQ(c.FindText(QStringLiteral("建築物名称 : 壁式住宅"))->Points[0], QPoint(e.PrnLeft + 4 * Tw, e.PrnTop + 2 * Th));
    // The hook is global and would still answer in a test that does not go through BuildBox.
    kvw2::ReadReportInfo = nullptr;
}

TEST_F(WallReportFurniture, ContentsDotLeadersEndAt70Bytes) {
    const QString longTitle(70, QLatin1Char('A'));
    // An entry is the title, a semicolon and the page. The first one has no semicolon and
    // therefore gets no leader and no page text.
    PageIndexList = {QStringLiteral("1. 一般事項"), QStringLiteral("  1.1 概要;3"), longTitle + QStringLiteral(";9")};
    e.JobID = 2;
    e.PrnDone = 0;
    int y = e.PrnTop;
    EXPECT_EQ(e.PageOutIndex(c, e.PrnLeft, Tw, Th, L, y), 1);
    const int x = e.PrnLeft + 4 * Tw;
    const QStringList t = c.Texts();
    ASSERT_EQ(t.size(), 6); // heading, three entries, two pages
    EXPECT_EQ(t[0], QStringLiteral("目次"));
    EXPECT_EQ(t[1], QStringLiteral("1. 一般事項"));
    // The title takes 10 bytes and the two blanks behind it 2, which leaves 58 bytes of leader up
    // to column 70.
    EXPECT_EQ(kv::AnsiLength(t[2]), 70);
    EXPECT_TRUE(t[2].startsWith(QStringLiteral("  1.1 概要  ･")));
    EXPECT_EQ(t[3], QStringLiteral("   3"));
    // A title that already fills the 70 bytes is not cut: it gets the two blanks but no dots.
    EXPECT_EQ(t[4], longTitle + QStringLiteral("  "));
    const kv::TDrawRecord* page9 = c.FindText(QStringLiteral("   9"));
    ASSERT_NE(page9, nullptr);
    // The page column is fixed at 70 cells, however long the title is.
    EXPECT_EQ(page9->Points[0].x(), x + 70 * Tw);
}

TEST_F(WallReportFurniture, ContentsGoOnOnTheNextPage) {
    PageIndexList.clear();
    for (int i = 0; i < 120; ++i) PageIndexList.append(QStringLiteral("項目%1;%2").arg(i).arg(i + 1));
    e.JobID = 2;
    e.PrnDone = 0;
    int y = e.PrnTop;
    EXPECT_EQ(e.PageOutIndex(c, e.PrnLeft, Tw, Th, L, y), -1);
    // PrnDone now holds the index of the first entry that did not fit, and the next call starts
    // from it.
    const int next = e.PrnDone;
    EXPECT_GT(next, 10);
    c.Clear();
    y = e.PrnTop;
    EXPECT_EQ(e.PageOutIndex(c, e.PrnLeft, Tw, Th, L, y), -1);
    // The heading belongs to the start of the list only, and the first entry is the one PrnDone
    // named, so none is lost or printed twice.
    EXPECT_FALSE(c.Texts().contains(QStringLiteral("目次")));
    EXPECT_TRUE(c.Texts().first().startsWith(QStringLiteral("項目%1  ").arg(next)));
}

TEST_F(WallReportFurniture, HeadingsCollectTheContentsInTheStandardizedReport) {
    int y = e.PrnTop;
    // With 0 as the last but one argument the heading is for the standardized report only; with 1
    // the normal report prints it too, but without its section number.
    e.PrnTitle(c, QStringLiteral("4.4 積雪荷重"), Tw, Th, y, e.PrnLeft, true, 0, 2);
    EXPECT_TRUE(c.Texts().isEmpty()); // the normal report leaves it out
    e.PrnTitle(c, QStringLiteral("4.4 積雪荷重"), Tw, Th, y, e.PrnLeft, true, 1, 2);
    EXPECT_EQ(c.Texts(), QStringList{QStringLiteral("積雪荷重")});
    EXPECT_TRUE(PageIndexList.isEmpty());
    bStdReport = true;
    e.CurPage = 4;
    c.Clear();
    e.PrnTitle(c, QStringLiteral("4.4 積雪荷重"), Tw, Th, y, e.PrnLeft, true, 0, 2);
    e.PrnTitle(c, QStringLiteral("4.4 積雪荷重"), Tw, Th, y, e.PrnLeft, true, 0, 2);
    EXPECT_EQ(c.Texts(), QStringList(2, QStringLiteral("4.4 積雪荷重")));
    // Printed twice, listed once: the entry has two blanks of indent, the numbered title and
    // CurPage 4.
    EXPECT_EQ(PageIndexList, QStringList{QStringLiteral("  4.4 積雪荷重;4")});
}

TEST_F(WallReportFurniture, SnowSectionTexts) {
    // Heavy snow: 150 cm at 30 N/m2/cm, factors 70 % and 35 %, roof reduction.
    SnowOpt = {2, 30, 150, 1, 0, 0};
    GlobalOpt[kOptSnowLong] = 70;
    GlobalOpt[kOptSnowShort] = 35;
    int y = e.PrnTop;
    // 30 N/m2/cm times 150 cm is 4500 N/m2, printed as 4.50kN/m2. The 70 and 35 percent turn into
    // the 0.7S and 0.35S of the check line.
    EXPECT_EQ(e.PageOutSnow(c, e.PrnLeft, Tw, Th, L, y), 1);
    // The normal report leaves out the chapter heading and the section number.
    const QStringList heavy = {
        QStringLiteral("積雪荷重に関する係数など"),
        QStringLiteral("垂直積雪量 : 150cm ( 多雪区域 )"),
        QStringLiteral("雪の単位重量 : 30N/㎡/cm"),
        QStringLiteral("積雪荷重： S = 4.50kN/m2"),
        QStringLiteral("( G+P+0.7S による長期の検定および G+P+S と G+P+0.35S+K による短期の検定を行う )"),
        QStringLiteral("屋根勾配による積雪荷重の低減 : 行う"),
    };
    EXPECT_EQ(c.Texts(), heavy);
    EXPECT_EQ(c.FindText(heavy[1])->Points[0].x(), e.PrnLeft + 6 * Tw);
    EXPECT_EQ(c.FindText(heavy[2])->Points[0].y() - c.FindText(heavy[1])->Points[0].y(), L);

    // An ordinary area in the standardized report: both headings, in the contents.
    c.Clear();
    bStdReport = true;
    e.CurPage = 2;
    // 20 times 30 is 600 N/m2, so 0.60kN/m2 is expected, with a short-term check only.
    SnowOpt = {1, 20, 30, 0, 0, 0};
    y = e.PrnTop;
    EXPECT_EQ(e.PageOutSnow(c, e.PrnLeft, Tw, Th, L, y), 1);
    EXPECT_EQ(c.Texts(), (QStringList{QStringLiteral("4.4 積雪荷重"), QStringLiteral("4.4.1 積雪荷重に関する係数など"),
                                      QStringLiteral("垂直積雪量 : 30cm"), QStringLiteral("雪の単位重量 : 20N/㎡/cm"),
                                      QStringLiteral("積雪荷重： S = 0.60kN/m2"),
                                      QStringLiteral("( G+P+S による短期の検定を行う )"),
                                      QStringLiteral("屋根勾配による積雪荷重の低減 : 行わない")}));
    EXPECT_EQ(PageIndexList, (QStringList{QStringLiteral("  4.4 積雪荷重;2"),
                                          QStringLiteral("    4.4.1 積雪荷重に関する係数など;2")}));
    // The section heading keeps its first page when printed again.
    e.CurPage = 5;
    y = e.PrnTop;
    e.PrnTitle(c, QStringLiteral("4.4 積雪荷重"), Tw, Th, y, e.PrnLeft, false, 0, 2);
    EXPECT_EQ(PageIndexList.size(), 2);

    // No snow.
    c.Clear();
    SnowOpt.fill(0);
    y = e.PrnTop;
    EXPECT_EQ(e.PageOutSnow(c, e.PrnLeft, Tw, Th, L, y), 1);
    // The headings may come before it, so only the last text is compared.
    EXPECT_EQ(c.Texts().last(), QStringLiteral("積雪荷重は考慮しない"));
}

TEST_F(WallReportFurniture, EndMessagesStopAtTheBottom) {
    nMsg = 0;
    e.PageOutMessage(c, e.PrnLeft, Tw, Th, e.PrnTop);
    EXPECT_EQ(c.Texts(), (QStringList{QStringLiteral("終了メッセージ"), QStringLiteral("メッセージはありません")}));
}

} // namespace

namespace {

TEST(WallReportFirstPage, ANewBuildingStartsAtPageOne) {
    // Any value but 1 will do here: the 1 below can then come only from ResetModelTables.
    kvw2::nFirstPage = 7;
    kvw2::ResetModelTables(0);
    EXPECT_EQ(kvw2::nFirstPage, 1);
}

} // namespace
