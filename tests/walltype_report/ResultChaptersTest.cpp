// The calculated tables of the wall-type report: the model page with its
// mean shear stresses and inflection ratios, the wall-quantity and the
// eccentricity tables by direction, on made-up result rows and on the box
// building's own run.
#include "walltype/report/ResultChapters.h"

#include "ReportSupport.h"
#include "platform/PagedDevice.h"
#include "platform/RecordingCanvas.h"
#include "platform/Scramble.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>
#include <gtest/gtest.h>
#include <set>

using namespace kvw2;

namespace {

// Copies the float's four bytes into the raw row at offset 4 * item, so item 13 starts at byte 52.
// Neither index is checked: row and item have to lie inside KaiWeight.
void SetResultItem(int row, int item, float v) {
    std::memcpy(KaiWeight[static_cast<std::size_t>(row)].data() + 4 * item, &v, 4);
}

// What one call of a writer left behind: the drawn records in drawing order and the writer's
// return value, where -1 asks for another page.
struct TResultPage {
    std::vector<kv::TDrawRecord> records;
    int result = 0;

    QStringList Texts() const {
        QStringList t;
        for (const auto& r : records)
            if (r.Op == kv::TDrawOp::Text) t << r.Text;
        return t;
    }
    // Compares the whole text, padding blanks included. The pointer leads into records, so it is
    // good only while this page lives and its records stay unchanged.
    const kv::TDrawRecord* Find(const QString& text, int from = 0) const {
        for (std::size_t i = static_cast<std::size_t>(from); i < records.size(); ++i)
            if (records[i].Op == kv::TDrawOp::Text && records[i].Text == text) return &records[i];
        return nullptr;
    }
    // Horizontal and vertical rules are counted alike, so an expected number is the sum of both.
    int Lines() const {
        return static_cast<int>(std::count_if(records.begin(), records.end(), [](const kv::TDrawRecord& r) {
            return r.Op == kv::TDrawOp::Line;
        }));
    }
    // The texts of the table row whose first cell (the floor name) at x is
    // the n-th text equal to name, left to right.
    QStringList Row(const QString& name, int x, int n = 0) const {
        int y = -1;
        // n-- stands last in the condition, so it counts down only on texts that match in name and
        // x: n = 2 passes over two matches and takes the third.
        for (const auto& r : records)
            if (r.Op == kv::TDrawOp::Text && r.Text == name && r.Points[0].x() == x && n-- == 0) {
                y = r.Points[0].y();
                break;
            }
        QStringList t;
        // No such row gives an empty list, which a caller sees as a wrong size or an unequal row.
        if (y < 0) return t;
        std::vector<const kv::TDrawRecord*> row;
        for (const auto& r : records)
            if (r.Op == kv::TDrawOp::Text && r.Points[0].y() == y) row.push_back(&r);
        // Cells may be drawn in any order; sorting by x gives reading order, and the stable sort
        // leaves cells at the same x as they were drawn.
        std::stable_sort(row.begin(), row.end(),
                         [](auto* a, auto* b) { return a->Points[0].x() < b->Points[0].x(); });
        for (auto* r : row) t << r->Text;
        return t;
    }
};

class WallResultChapters : public ::testing::Test {
protected:
    // Sets up an A4 page at 600 dpi (210 mm * 600 / 25.4 gives 4961 dots) and measures the text
    // cell that At needs. The result rows and options are globals and would keep the values of an
    // earlier test, so they are cleared here.
    void SetUp() override {
        w2reptest::BuildBox();
        e.PrnDpi = 600;
        PrnDotPerMm = 600.0f / 25.4f;
        e.SetPaperGeometry(4961, 7016);
        kv::TRecordingCanvas c(4961, 7016, 600);
        e.SetTextCell(c, Tw, Th, L);
        for (auto& r : KaiWeight) r.fill(0);
        for (auto& l : KaiLoad) l.fill(0);
        GlobalOpt.fill(0);
        bStdReport = true;
    }
    void TearDown() override { bStdReport = false; }

    // Calls the writer page by page as long as it returns -1. The resume fields are cleared once,
    // before the first page, and then left to the writer, which finds its place through them.
    // maxPages ends a job that never finishes; its last page then still holds -1.
    std::vector<TResultPage> RunJob(int job, int startY = -1, int maxPages = 5) {
        std::vector<TResultPage> pages;
        e.JobID = e.PrnDone = e.PrnStartX = e.PrnStartY = 0;
        for (int p = 0; p < maxPages; ++p) {
            kv::TRecordingCanvas c(4961, 7016, 600);
            int tw = 0, th = 0, ls = 0;
            e.SetTextCell(c, tw, th, ls);
            // startY moves the first page only, to make a table run out of room; the following
            // pages start at the top margin.
            int y = p == 0 && startY >= 0 ? startY : e.PrnTop;
            TResultPage page;
            page.result = e.JobWriters[static_cast<std::size_t>(job)](c, job, e.PrnLeft, tw, th, ls, y);
            page.records = c.Records();
            pages.push_back(page);
            if (page.result != -1) break;
        }
        return pages;
    }
    // The x of a character column counted from the left margin. Row compares x exactly, so the
    // column must be the one the writer uses for the floor names.
    int At(int column) const { return e.PrnLeft + column * Tw; }

    TReportEngine e;
    int Tw = 0, Th = 0, L = 0;
};

TEST_F(WallResultChapters, OneFloorPrintsHeadingsAndRulesWithoutRows) {
    // JikuKaiNum[2] is the highest floor index; 0 leaves a single floor and therefore no storey to
    // print a row for.
    JikuKaiNum[2] = 0;
    for (int job : {51, 39}) {
        const auto pages = RunJob(job);
        ASSERT_EQ(pages.size(), 1u) << job;
        EXPECT_EQ(pages[0].result, 1);
        const QStringList t = pages[0].Texts();
        EXPECT_TRUE(t.contains(QStringLiteral("X方向")) && t.contains(QStringLiteral("Y方向"))) << job;
        EXPECT_TRUE(t.contains(QStringLiteral("階"))) << job;
        EXPECT_FALSE(t.contains(QStringLiteral("1F"))) << job;
        // Three rules across and the column rules, for each direction.
        EXPECT_EQ(pages[0].Lines(), job == 51 ? 2 * (3 + 13) : 2 * (3 + 7)) << job;
    }
    const auto model = RunJob(27);
    const QStringList t = model[0].Texts();
    EXPECT_FALSE(t.contains(QStringLiteral("0.500")));
    EXPECT_FALSE(t.contains(QStringLiteral(" 0.00")));
    EXPECT_EQ(t.count(QStringLiteral("1F")), 1); // the beam depth of the only floor
    EXPECT_TRUE(t.contains(QStringLiteral("階数 : 0 , X方向スパン数 : 2 , Y方向スパン数 : 1")));
}

TEST_F(WallResultChapters, InflectionRatiosByTheSetting) {
    // The ratios are stored in thousandths, 600 for 0.600. Index 0 belongs to the 1F row and index
    // 1 to the 2F row.
    KaiLoad[0][kLoadY0X] = 600, KaiLoad[0][kLoadY0Y] = 550;
    KaiLoad[1][kLoadY0X] = 450, KaiLoad[1][kLoadY0Y] = 500;
    struct Case {
        int option;
        QStringList ratios; // 2F X, 2F Y, 1F X, 1F Y
        bool note;
    };
    // Option 0 prints 0.500 whatever is stored; 1 and 2 both print the stored ratios, but only 1
    // adds the note to the heading.
    const Case cases[] = {
        {0, {"0.500", "0.500", "0.500", "0.500"}, false},
        {1, {"0.450", "0.500", "0.600", "0.550"}, true},
        {2, {"0.450", "0.500", "0.600", "0.550"}, false},
    };
    for (const Case& c : cases) {
        GlobalOpt[kOptInflection] = static_cast<int16_t>(c.option);
        const TResultPage page = RunJob(27)[0];
        const QStringList t = page.Texts();
        const QString heading = QStringLiteral("各階・各方向の耐力壁の曲げ反曲点高比");
        // contains on a string list compares whole entries, so the heading with its note does not
        // also count as the plain heading.
        EXPECT_EQ(t.contains(heading + QStringLiteral(" : 直接入力による")), c.note) << c.option;
        EXPECT_EQ(t.contains(heading), !c.note) << c.option;
        // The ratios follow the mean shear stresses (rows 2F and 1F again).
        const QStringList upper = page.Row(QStringLiteral("2F"), At(10), 2);
        const QStringList lower = page.Row(QStringLiteral("1F"), At(10), 2);
        EXPECT_EQ(upper, (QStringList{"2F", c.ratios[0], c.ratios[1]})) << c.option;
        EXPECT_EQ(lower, (QStringList{"1F", c.ratios[2], c.ratios[3]})) << c.option;
    }
}

TEST_F(WallResultChapters, RatiosNotComputedPrintAsDashes) {
    // 2F: a seismic shear in X without X walls, so tau X and Rex are -1;
    // Y has its values.
    const auto set = [](int row, int item, float v) {
        std::memcpy(KaiWeight[static_cast<std::size_t>(row)].data() + 4 * item, &v, 4);
    };
    set(2, 31, -1.0f);
    set(2, 32, 0.05f);
    set(2, 46, -1.0f);
    set(2, 44, -1.0f);
    set(2, 47, 0.125f);
    set(2, 45, 2000.0f);
    // Takes the padding off the cells, so that this test depends on the values and dashes and not
    // on the column widths.
    const auto trimmed = [](QStringList t) {
        for (QString& s : t) s = s.trimmed();
        return t;
    };
    const TResultPage model = RunJob(27)[0];
    // The second 2F row at column 10: the one of the mean shear stresses.
    EXPECT_EQ(trimmed(model.Row(QStringLiteral("2F"), At(10), 1)), (QStringList{"2F", "-", "0.05"}));
    const TResultPage ecc = RunJob(39)[0];
    const QStringList x = trimmed(ecc.Row(QStringLiteral("2F"), At(4), 0));
    ASSERT_EQ(x.size(), 6) << x.join('|').toStdString();
    // Only some of the X items hold -1, yet the four cells after the first number must all be
    // dashes: a missing value also blanks the cells beside it.
    EXPECT_EQ(x.mid(2), (QStringList{"-", "-", "-", "-"}));
    const QStringList y = trimmed(ecc.Row(QStringLiteral("2F"), At(4), 1));
    ASSERT_EQ(y.size(), 6) << y.join('|').toStdString();
    EXPECT_EQ(y.last(), QStringLiteral("0.125"));
}

TEST_F(WallResultChapters, StoreyKindDecidesTheWallQuantityCells) {
    // Four floors: storey rows 3 (a penthouse, labelled RF), 2 (general)
    // and 1 (a basement).
    JikuKaiNum[2] = 3;
    // A storey row carries the name of the floor below it, row 3 that of floor 2. PHR is the top
    // floor's name and labels none of the rows checked here.
    JikuKaiName[kFloorNameBase + 3] = QStringLiteral("PHR");
    // Storey row r takes its kind from KaiKind[r - 1]: 0 is the basement, 1 the general storey and
    // 2 the penthouse.
    KaiKind[0][kKaiKindFloor] = 0, KaiKind[1][kKaiKindFloor] = 1, KaiKind[2][kKaiKindFloor] = 2;
    // All three rows get the same figures, so any difference between the printed rows comes from
    // the storey kind alone.
    for (int r = 1; r <= 3; ++r) {
        const std::pair<int, float> items[] = {{13, 24},     {14, 150},     {15, 120},     {16, 10200},
                                               {18, 425},    {20, 0.8333f}, {22, 0.9258f}, {23, 4.591f},
                                               {25, 6.071f}, {27, 1836000}, {29, 2.5f}};
        // The figures agree with each other: item 18 is 10200 / 24 = 425, and item 27 is printed
        // divided by 100000, 1836000 as 18.36.
        for (auto [i, v] : items) SetResultItem(r, i, v);
    }
    const TResultPage page = RunJob(51)[0];
    const QStringList full = {"1F",    " 10200", "   24.00", "  425.0", " 150",  " 120",
                              " 0.83", " 0.93",  "  18.36",  "  4.59",  "  6.07"};
    // A penthouse row keeps only two values, items 16 and 27; the other cells are not drawn at
    // all, not even as dashes.
    EXPECT_EQ(page.Row(QStringLiteral("RF"), At(4)), (QStringList{"RF", " 10200", "  18.36"}));
    // The general storey is the only one that also shows item 29, as the last cell; the basement
    // row ends one cell earlier.
    QStringList general = full;
    general[0] = QStringLiteral("2F");
    general << QStringLiteral("  2.50");
    EXPECT_EQ(page.Row(QStringLiteral("2F"), At(4)), general);
    EXPECT_EQ(page.Row(QStringLiteral("1F"), At(4)), full);
    EXPECT_TRUE(page.Texts().contains(
        QStringLiteral("Σlw(mm) : 耐力壁の長さの合計, 床面積(m2) : 自動計算による値, Lw(mm/m2)：壁量")));
}

TEST_F(WallResultChapters, YTableOnTheNextPageRepeatsTheLegendOnly) {
    JikuKaiNum[2] = 3;
    JikuKaiName[kFloorNameBase + 3] = QStringLiteral("PHR");
    struct Case {
        int job;
        QString heading; // printed on the job's first page only
        QString legend;  // repeated on a continuation page, or empty
    };
    const Case cases[] = {
        {51, QStringLiteral("8 壁量"), QStringLiteral("①②③式の検定値は1.0以上を可とする")},
        {39, QStringLiteral("  偏心率（参考値）"), QString()},
    };
    for (const Case& c : cases) {
        // The lowest start at which the X table still fits, the Y table not.
        std::vector<TResultPage> pages;
        // Moves the start down in quarter text heights until the first page asks for a second one.
        // A higher start would let both tables fit on one page and leave nothing to check.
        for (int start = e.PrnBottom - 30 * Th; start < e.PrnBottom; start += Th / 4) {
            pages = RunJob(c.job, start);
            if (pages[0].result == -1) break;
        }
        ASSERT_EQ(pages.size(), 2u) << c.job;
        // JobID is the resume position within the job and still stands at the second table, Y,
        // after the last page.
        EXPECT_EQ(e.JobID, 1);
        const QStringList first = pages[0].Texts(), next = pages[1].Texts();
        EXPECT_TRUE(first.contains(c.heading)) << c.job;
        EXPECT_TRUE(first.contains(QStringLiteral("X方向")) && !first.contains(QStringLiteral("Y方向")))
            << c.job;
        EXPECT_TRUE(next.contains(QStringLiteral("Y方向")) && !next.contains(QStringLiteral("X方向")))
            << c.job;
        EXPECT_FALSE(next.contains(c.heading)) << c.job;
        EXPECT_FALSE(next.contains(QStringLiteral("8.1 壁量"))) << c.job;
        if (!c.legend.isEmpty()) {
            EXPECT_TRUE(next.contains(c.legend)) << c.job;
        }
        EXPECT_EQ(pages[1].result, 1);
        // Everything of the first page stays inside the printable area.
        for (const auto& r : pages[0].records) EXPECT_LE(r.Points[0].y(), e.PrnBottom) << c.job;
    }
}

// The box building after a stress run: the rows equal the wall quantity
// and eccentricity of the text view (the hand values of the calculation's
// own tests: storey 0 in X 10200 mm of walls over 24 m2, the door on Y1
// moving the centre of rigidity to 2353).
class WallResultChaptersBox : public WallResultChapters {
protected:
    // The base SetUp has to come first: it zeroes KaiWeight, KaiLoad and GlobalOpt, and after the
    // calculation that would wipe the very results the tests read.
    void SetUp() override {
        WallResultChapters::SetUp();
        // The calculation needs a sink to report to; this one drops the messages and handles no
        // events.
        class TSink : public kv::TCalcSink {
        public:
            void ShowMessage(const QString&, int) override {}
            void ProcessEvents() override {}
        } sink;
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE239"));
        bRsltPre = false;
        nModPre = 0;
        bMergeMsg = bMakeEcho = false;
        kvw2test::BoxBuilding();
        // nCalcOpt is 1 only while the calculation runs and goes back to 0 afterwards. The
        // eccentricity option must be on before CalcControl for its rows to be filled.
        nCalcOpt = 1;
        MatOpt[kMatEccentricity] = 1;
        TCalcStages stages;
        TTheCalc calc(sink, stages);
        calc.CalcControl();
        nCalcOpt = 0;
        // A fatal failure in SetUp keeps the test body from running, so no test compares rows of a
        // calculation that did not finish.
        ASSERT_FALSE(calc.bFatalErr);
        ASSERT_TRUE(calc.bDoneStr);
    }
};

TEST_F(WallResultChaptersBox, RowsEqualTheTextView) {
    const TResultPage quantity = RunJob(51)[0];
    const QStringList x1 = quantity.Row(QStringLiteral("1F"), At(4), 0);
    // Twelve cells with the optional last one; the comparison below takes the first eleven and
    // leaves that one open.
    ASSERT_EQ(x1.size(), 12);
    EXPECT_EQ(x1.mid(0, 11), (QStringList{"1F", " 10200", "   24.00", "  425.0", " 150", " 120", " 0.83",
                                          " 0.93", "  18.36", "  4.59", "  6.07"}));
    // Both directions print their floor names at the same column, so the second match, n = 1, is
    // the row of the Y table.
    const QStringList y1 = quantity.Row(QStringLiteral("1F"), At(4), 1);
    ASSERT_EQ(y1.size(), 12);
    // The fourth cell is the second over the third: 8000 / 24 = 333.3.
    EXPECT_EQ(y1.mid(0, 4), (QStringList{"1F", "  8000", "   24.00", "  333.3"}));
    EXPECT_EQ(y1.mid(9, 2), (QStringList{"  3.60", "  4.76"}));

    const TResultPage ecc = RunJob(39)[0];
    EXPECT_EQ(ecc.Row(QStringLiteral("2F"), At(4), 0),
              (QStringList{"2F", "     2000", "     2000", "      0", "     3162", "  0.000"}));
    // The fourth cell is the distance between the two centres, 2353 - 2000 = 353, and the last one
    // divides it by the fifth: 353 / 3307 = 0.107.
    EXPECT_EQ(ecc.Row(QStringLiteral("1F"), At(4), 0),
              (QStringList{"1F", "     2000", "     2353", "    353", "     3307", "  0.107"}));
    EXPECT_EQ(ecc.Row(QStringLiteral("1F"), At(4), 1),
              (QStringList{"1F", "     3000", "     3000", "      0", "     3734", "  0.000"}));
}

TEST_F(WallResultChaptersBox, ChaptersAsPdf) {
    // KV_W2_RESULT_PDF names a folder that keeps the PDF file.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    QString dir = qEnvironmentVariable("KV_W2_RESULT_PDF");
    if (dir.isEmpty()) dir = kvtest::TempRoot();
    const QString path = dir + QStringLiteral("/results.pdf");
    // The program folder is moved under the temporary root before the table path is built from it,
    // so the scrambled copies never land in a real installation.
    strExeDir = kvtest::TempRoot() + QStringLiteral("/prog/");
    const QString table = strExeDir + QStringLiteral("KVW2Data/Table/");
    ASSERT_TRUE(QDir().mkpath(table));
    const QString source = QStringLiteral(KV_SOURCE_DIR "/data/KVW2/Table/");
    for (const QString& f : QDir(source).entryList({QStringLiteral("*.txt")}, QDir::Files))
        ASSERT_TRUE(kv::CopyFileScrambled(source + f, table + f));
    PrnItem[39] = true;
    w2reptest::ResultsValid();
    bStdReport = true; // the building fixture switched it off
    const std::set<int> mine = {9, 23, 27, 39, 51};
    {
        kv::TPdfFileTarget target(path);
        e.LayOutPage(target.PageWidth(), target.PageHeight(), target.DotsPerInch(), target.DotsPerMm());
        ASSERT_GT(e.PrepareRun(0), 0);
        // Only the jobs in mine stay in the run. This has to follow PrepareRun, which a value
        // above 0 reports as successful, since the page numbers of the other jobs are cleared
        // here.
        for (int j = 1; j <= kReportJobCount; ++j)
            if (!mine.count(j)) e.nPrnJob[static_cast<std::size_t>(j)] = {0, 0};
        e.LastJob = 51;
        e.ClearCheckpoints();
        // Page 1 is made to start with job 9, the lowest one kept, as 51 above is the highest. It
        // is set after the checkpoints are cleared so that it remains.
        e.PageID[1][0] = 9;
        target.BeginDoc();
        // BeginDoc already opens page 1, so NewPage is called from page 2 on. The limit of 30
        // stops the loop if the end of the run is never reported.
        for (e.CurPage = 1; e.CurPage < 30; ++e.CurPage) {
            if (e.CurPage > 1) target.NewPage();
            ASSERT_NE(e.DrawPageRun(target.Canvas()), 0);
            if (e.PageEndsAt(e.CurPage + 1)) break;
        }
        target.EndDoc();
        ASSERT_TRUE(target.Commit());
    }
    // The file name "-" sends the text to standard output; the target is out of scope by now, so
    // the PDF is complete when it is read.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"【構造計算チェックリスト】", "ﾒｯｾｰｼﾞ等", "3.2.3 注意メッセージの一覧",
                          "[注意] 積雪荷重が考慮されていません。", "5.1.1 剛性に関する計算条件",
                          "6.1.2 モデル化共通条件", "8.1 壁量", "偏心率（参考値）", "0.107"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
}

} // namespace
