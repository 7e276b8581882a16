// The text chapters of the wall-type report: the comment sections, the
// fixed-text and "no data" sections, the echo pages, the outline box, the
// design policy with its allowable-stress tables, the load tables, the
// seismic tables, the weight breakdown and the member loads.
#include "walltype/report/TextChapters.h"

#include "ReportSupport.h"
#include "common/BeamLoadShape.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/SeismicForce.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// The lines must already be in the ANSI code page; each one gets a CR LF. A failed ASSERT_TRUE
// leaves only this helper, and the calling test goes on without the file.
void WriteAnsi(const QString& path, const QList<QByteArray>& lines) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QByteArray& l : lines) f.write(l + "\r\n");
}

// Splits at LF and drops the one empty piece behind the last line break, so "a\r\nb\r\n" gives a
// and b. A missing file and an empty one both give an empty list.
QList<QByteArray> ReadLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}

// Puts a float into the raw row at offset 4 * item, item 7 at byte 28. The floor and the item are
// not range-checked.
void SetResult(int floor, int item, float v) {
    std::memcpy(KaiWeight[static_cast<std::size_t>(floor)].data() + 4 * item, &v, 4);
}

// One page of a job: its texts and records.
struct TPage {
    QStringList texts;
    std::vector<kv::TDrawRecord> records;
    int result = 0;
    int y = 0; // y after the writer
};

class WallTextChapters : public ::testing::Test {
protected:
    // Builds the box building and an A4 page at 600 dpi, then brings the global state of the text
    // chapters to "nothing there": no comments, no echo file, no building outline, zeroed result
    // rows and options. The comment and echo files are removed because a file left by another test
    // under the same work base would be printed here.
    void SetUp() override {
        w2reptest::BuildBox();
        e.PrnDpi = 600;
        PrnDotPerMm = 600.0f / 25.4f;
        e.SetPaperGeometry(4961, 7016);
        kv::TRecordingCanvas c(4961, 7016, 600);
        e.SetTextCell(c, Tw, Th, L);
        strCommentFile = strWorkBase + QStringLiteral("_0.txt");
        strEchoFile = strWorkBase + QStringLiteral("_1.txt");
        strCommentSave = strWorkBase + QStringLiteral("_2.txt");
        nCommentValid = 0;
        nCommentLine = 0;
        // Each entry holds the section's first line in the copied comment file, counted from 1,
        // and its number of lines; {0, 0} is a section without comments.
        for (auto& s : nPrnComment) s = {0, 0};
        QFile::remove(strCommentFile);
        QFile::remove(strEchoFile);
        for (auto& r : KaiWeight) r.fill(0);
        GlobalOpt.fill(0);
        ReadBuildingOutline = nullptr;
    }
    // These are globals: a comment flag or an outline callback left set would act on whatever test
    // comes next.
    void TearDown() override {
        nCommentValid = 0;
        ReadBuildingOutline = nullptr;
    }
    // Runs the writer of job over pages (the resume fields kept between
    // them) until it is done or maxPages pages are drawn; startY is the
    // first page's y.
    std::vector<TPage> RunJob(int job, int maxPages = 20, int startY = -1) {
        std::vector<TPage> pages;
        e.JobID = e.PrnDone = e.PrnStartX = e.PrnStartY = 0;
        for (int p = 0; p < maxPages; ++p) {
            kv::TRecordingCanvas c(4961, 7016, 600);
            int tw = 0, th = 0, ls = 0;
            e.SetTextCell(c, tw, th, ls);
            int y = p == 0 && startY >= 0 ? startY : e.PrnTop;
            TPage page;
            page.result = e.JobWriters[static_cast<std::size_t>(job)](c, job, e.PrnLeft, tw, th, ls, y);
            page.texts = c.Texts();
            page.records = c.Records();
            // The writer takes y by reference, so this is the position below the last thing it
            // drew.
            page.y = y;
            pages.push_back(page);
            if (page.result != -1) break;
        }
        return pages;
    }
    static QStringList AllTexts(const std::vector<TPage>& pages) {
        QStringList t;
        for (const TPage& p : pages) t << p.texts;
        return t;
    }
    // The first text equal to the whole string, or null. The pointer leads into the page's own
    // records and must not outlive the page.
    static const kv::TDrawRecord* Find(const TPage& p, const QString& text) {
        for (const kv::TDrawRecord& r : p.records)
            if (r.Op == kv::TDrawOp::Text && r.Text == text) return &r;
        return nullptr;
    }
    static std::vector<kv::TDrawRecord> Lines(const TPage& p) {
        std::vector<kv::TDrawRecord> out;
        for (const kv::TDrawRecord& r : p.records)
            if (r.Op == kv::TDrawOp::Line) out.push_back(r);
        return out;
    }
    // Goes the way of a saved comment: write the file, mark it valid, then read it. The mark has
    // to be set before ReadPrnComment, which otherwise leaves the comments empty.
    void Comments(const QList<QByteArray>& lines) {
        WriteAnsi(strCommentFile, lines);
        nCommentValid = 1;
        ReadPrnComment();
    }

    TReportEngine e;
    int Tw = 0, Th = 0, L = 0;
};

// ---------------------------------------------------------------------------
// Comments
// ---------------------------------------------------------------------------

TEST_F(WallTextChapters, CommentCopyWrapsDropsAndKeepsSections) {
    const QByteArray longLine(200, 'a');
    // One input for each rule: text before the first marker, a line over the 96-byte width, a line
    // of blanks, an indented line, and a "//" line that names no section. That last one is dropped
    // without ending the section, so the line after it still belongs to 14.
    Comments({"text before any marker is dropped", kv::ToAnsi(QStringLiteral("// 14 総合所見")), longLine,
              "   ", "  indented", "// a remark that is no marker", "after the remark",
              kv::ToAnsi(QStringLiteral("// 12.1 基礎・杭")), kv::ToAnsi(QStringLiteral("杭なし"))});
    const QList<QByteArray> copy = ReadLines(strCommentSave);
    // 200 bytes: 96 + 96 + 8; the blank-only line is gone, leading blanks stay.
    EXPECT_EQ(copy,
              (QList<QByteArray>{QByteArray(96, 'a'), QByteArray(96, 'a'), QByteArray(8, 'a'), "  indented",
                                 "after the remark", kv::ToAnsi(QStringLiteral("杭なし"))}));
    EXPECT_EQ(nCommentLine, 6);
    EXPECT_EQ(nPrnComment[11][0], 1);
    EXPECT_EQ(nPrnComment[11][1], 5);
    EXPECT_EQ(nPrnComment[8][0], 6);
    EXPECT_EQ(nPrnComment[8][1], 1);
    EXPECT_EQ(nPrnComment[0][0], 0);
}

TEST_F(WallTextChapters, CommentsAreReadOnlyWhenTheEditorSavedThem) {
    WriteAnsi(strCommentFile, {kv::ToAnsi(QStringLiteral("// 14 総合所見")), "opinion"});
    // The file is there and well formed; only the flag says it was not saved, and that alone must
    // keep its text out of the report.
    nCommentValid = 0;
    ReadPrnComment();
    EXPECT_EQ(nCommentLine, 0);
    const std::vector<TPage> pages = RunJob(58);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(pages[0].texts.contains(QStringLiteral("opinion")));
}

TEST_F(WallTextChapters, EmptySectionPrintsUpToFiveGreyRules) {
    struct Case {
        int startFromBottom; // room below the heading, in text heights
        int rules;
    } cases[] = {{1000, 5}, {5, 2}};
    // The rules stand two text heights apart. With 5 heights of room those at 2 and 4 fit and the
    // one at 6 does not, which leaves 2; with 1000 the limit of five decides.
    for (const Case& k : cases) {
        const int start = e.PrnBottom - k.startFromBottom * Th;
        int y = start;
        kv::TRecordingCanvas c(4961, 7016, 600);
        // The section is printed directly and not through RunJob, so the resume field has to be
        // cleared here.
        e.PrnDone = 0;
        EXPECT_EQ(PageOutComment(e, c, 11, Tw, Th, L, y, e.PrnLeft), 1);
        const auto lines = c.RecordsOf(kv::TDrawOp::Line);
        ASSERT_EQ(static_cast<int>(lines.size()), k.rules) << k.startFromBottom;
        for (int i = 0; i < k.rules; ++i) {
            EXPECT_EQ(lines[static_cast<std::size_t>(i)].Points[0].y(), start + 2 * Th * (i + 1));
            EXPECT_EQ(lines[static_cast<std::size_t>(i)].Pen.Color, e.GrayColor);
            EXPECT_EQ(lines[static_cast<std::size_t>(i)].Points[0].x(), e.PrnLeft + 4 * Tw);
            EXPECT_EQ(lines[static_cast<std::size_t>(i)].Points[1].x(), e.PrnRight);
        }
    }
}

TEST_F(WallTextChapters, LongSectionGoesOnWithItsNextLineWithoutHeading) {
    QList<QByteArray> lines{kv::ToAnsi(QStringLiteral("// 14 総合所見"))};
    // The lines are numbered and there are more of them than one page holds, so the text itself
    // shows where the first page stopped.
    for (int i = 1; i <= 150; ++i) lines << QByteArray("line ") + QByteArray::number(i);
    Comments(lines);
    bStdReport = true;
    const std::vector<TPage> pages = RunJob(58);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("14 総合所見")));
    EXPECT_FALSE(pages[1].texts.contains(QStringLiteral("14 総合所見")));
    const QString lastOfFirst = pages[0].texts.last();
    // Cutting off the five characters of "line " leaves the number. The next page has to open with
    // the number after it, so that no line is lost or printed twice at the break.
    const int n = lastOfFirst.mid(5).toInt();
    EXPECT_EQ(pages[1].texts.first(), QStringLiteral("line %1").arg(n + 1));
    const QStringList all = AllTexts(pages);
    EXPECT_EQ(all.count(QStringLiteral("line 1")), 1);
    EXPECT_TRUE(all.contains(QStringLiteral("line 150")));
    EXPECT_EQ(pages.back().result, 1);
}

// ---------------------------------------------------------------------------
// Fixed texts
// ---------------------------------------------------------------------------

TEST_F(WallTextChapters, NoDataSectionsKeepTheirTextWithoutHeadingInTheNormalReport) {
    const struct {
        int job;
        const char* heading;
    } cases[] = {{15, "4.5 風圧力"},
                 {18, "4.7 追加荷重ケース"},
                 {35, "6.3.2 風荷重時応力図"},
                 {36, "6.3.3 追加荷重ケース時応力図"},
                 {44, "7.4.2 短期荷重時断面検定比図(風荷重時)"},
                 {46, "7.4.4 短期荷重時断面検定比図(荷重ケース時)"},
                 {53, "9 層間変形角"},
                 {54, "10 偏心率・剛性率"},
                 {55, "11 保有水平耐力"}};
    for (bool std : {false, true}) {
        bStdReport = std;
        for (const auto& k : cases) {
            const std::vector<TPage> pages = RunJob(k.job);
            ASSERT_EQ(pages.size(), 1u);
            const QStringList t = pages[0].texts;
            EXPECT_TRUE(t.contains(QStringLiteral("該当するデータが存在しない"))) << k.job;
            // The standard report has its heading and the sentence, in this order; the normal
            // report has the sentence alone.
            EXPECT_EQ(t.size(), std ? 2 : 1) << k.job;
            if (std) {
                EXPECT_EQ(t[0], QString::fromUtf8(k.heading)) << k.job;
            }
        }
    }
}

TEST_F(WallTextChapters, StressCombinationsWithAndWithoutHeavySnow) {
    const struct {
        int region, shortFactor;
        const char *longTerm, *shortTerm;
    } cases[] = {
        {0, 0, "長期荷重時の応力の組合せ : G + P", "短期荷重時の応力の組合せ : G + P + K および G + P + S"},
        {2, 35, "長期荷重時の応力の組合せ : G + P + S",
         "短期荷重時の応力の組合せ : G + P + K + 0.35S および G + P + S"}};
    // The factors are percentages: 35 prints as 0.35S, while 100 prints as a plain S without a
    // number. With snow kind 0 the long-term line has no S although its factor is 100 here too.
    for (const auto& k : cases) {
        SnowOpt[kSnowKind] = static_cast<int16_t>(k.region);
        GlobalOpt[kOptSnowLong] = 100;
        GlobalOpt[kOptSnowShort] = static_cast<int16_t>(k.shortFactor);
        const QStringList t = RunJob(41)[0].texts;
        EXPECT_TRUE(t.contains(QString::fromUtf8(k.longTerm))) << t.join('|').toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8(k.shortTerm))) << t.join('|').toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("( G : 固定荷重, P : 積載荷重, K : 地震荷重, S : 積雪荷重 )")));
    }
}

// ---------------------------------------------------------------------------
// Echo pages
// ---------------------------------------------------------------------------

TEST_F(WallTextChapters, EchoWithoutFileHasItsNotesOnly) {
    bStdReport = true;
    // The counter claims twelve lines, but SetUp removed the file. The page must then end with its
    // heading and three other texts, not fail or ask for more pages.
    nEchoLine = 12;
    const std::vector<TPage> pages = RunJob(59);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].result, 1);
    EXPECT_EQ(pages[0].texts.size(), 4);
    EXPECT_EQ(pages[0].texts[0], QStringLiteral("15 エコーデータ"));
}

TEST_F(WallTextChapters, EchoResumesWithTheLineThatDidNotFit) {
    QList<QByteArray> lines;
    for (int i = 1; i <= 400; ++i) lines << QByteArray("echo ") + QByteArray::number(i);
    WriteAnsi(strEchoFile, lines);
    nEchoLine = 400;
    const std::vector<TPage> pages = RunJob(59);
    ASSERT_GE(pages.size(), 2u);
    // "echo " has five characters, so mid(5) leaves the line number; the line that no longer
    // fitted has to be the first one on the next page.
    const int lastOfFirst = pages[0].texts.last().mid(5).toInt();
    EXPECT_EQ(pages[1].texts.first(), QStringLiteral("echo %1").arg(lastOfFirst + 1));
    EXPECT_EQ(AllTexts(pages).count(QStringLiteral("echo 400")), 1);
    // 8 points, and the body size again after the chapter.
    const kv::TDrawRecord* line = Find(pages[0], QStringLiteral("echo 1"));
    ASSERT_NE(line, nullptr);
    // 8 points at 600 dpi are 8 * 600 / 72 = 66.7, so 67 dots. The sign of the height is not part
    // of what is checked.
    EXPECT_EQ(std::abs(line->Font.Height), kv::Round(8 * 600 / 72.0));
}

// ---------------------------------------------------------------------------
// Outline and policy
// ---------------------------------------------------------------------------

TEST_F(WallTextChapters, OutlineCountsNamedAxesAndFloorsAndDrawsItsBox) {
    // JikuKaiNum holds the last index. X has indices 0 to 3, of which "*" is no name: three named
    // axes make 2 spans. Y has Y1, "-" and Y3: two named axes make 1 span.
    JikuKaiName[2] = QStringLiteral("*");
    JikuKaiNum[0] = 3; // X1, X2, *, X4
    JikuKaiName[3] = QStringLiteral("X4");
    JikuKaiName[kYAxisNameBase + 1] = QStringLiteral("-");
    JikuKaiNum[1] = 2;
    JikuKaiName[kYAxisNameBase + 2] = QStringLiteral("Y3");
    // Kind 0 turns the lowest storey into a basement, so the two storeys are counted as one below
    // ground and one above.
    KaiKind[0][kKaiKindFloor] = 0; // a basement
    // Stands in for the reader of the outline data. The fields it does not set keep the defaults
    // of TBuildingOutline, which is how the foundation depth below comes out without a number but
    // with its unit.
    ReadBuildingOutline = [](TBuildingOutline& o) {
        o.strBasho = QStringLiteral("東京都");
        o.fMenseki1 = 120.5f;
        o.fTakasa1 = 0.05f; // below 0.1: no value, no unit
        o.nZochiku = 2;
    };
    GlobalOpt[kOptGroundLevel] = 300;
    const TPage page = RunJob(1)[0];
    const QStringList t = page.texts;
    EXPECT_TRUE(t.contains(QStringLiteral("構造  主要スパン数： X方向 2 , Y方向 1")))
        << t.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("階数: 地下 1階 地上 1階 塔屋 0階")));
    EXPECT_TRUE(t.contains(QStringLiteral("建築場所: 東京都")));
    EXPECT_TRUE(t.contains(QStringLiteral("建築面積: 120.5 ㎡")));
    EXPECT_TRUE(t.contains(QStringLiteral("軒の高さ: ")));
    EXPECT_TRUE(t.contains(QStringLiteral("増築予定: 有（ 2階）")));
    EXPECT_TRUE(t.contains(QStringLiteral("基礎底の深さ:  ｍ")));
    EXPECT_TRUE(t.contains(QStringLiteral("GLから1階床まで：300 mm")));
    // 12 horizontal rules, the two sides and three dividers.
    const auto lines = Lines(page);
    int horizontal = 0;
    // A rule is horizontal when both ends have the same y; the comparison adds 1 or 0.
    for (const auto& r : lines) horizontal += r.Points[0].y() == r.Points[1].y();
    EXPECT_EQ(horizontal, 12);
    EXPECT_EQ(static_cast<int>(lines.size()), 12 + 2 + 3);
}

TEST_F(WallTextChapters, SpanCountOfADirectionWithoutNamedAxesIsZero) {
    JikuKaiNum[1] = 0;
    // The only Y axis left is unnamed. One less than zero named axes would be -1, and the count
    // has to stop at 0.
    JikuKaiName[kYAxisNameBase] = QStringLiteral("*");
    EXPECT_EQ(CountMainSpans(1), 0);
    EXPECT_EQ(CountMainSpans(0), 2);
}

TEST_F(WallTextChapters, ConcreteAndBarTables) {
    // Column 20 is the concrete strength by floor, and a negative value marks lightweight concrete
    // of that strength. Floors 0 and 2 share a grade and so need only one row, Fc21.
    e.PrnKaiTmp[0][20] = 21;
    e.PrnKaiTmp[1][20] = -21; // lightweight
    e.PrnKaiTmp[2][20] = 21;
    for (auto& k : KaiKind) k[1] = 1;
    e.UsedBar.fill(0);
    e.UsedBar[1] = 3; // D13, SD295
    e.UsedBar[6] = 1; // D29
    // The grade is set by bar size, at the same index as in UsedBar: 0 stands for SD295, 1 for
    // SD345 and 3 for SD490.
    MatOpt[kMatBarGrades + 6] = 1; // SD345
    kv::TRecordingCanvas c(4961, 7016, 600);
    int y = e.PrnTop;
    PrnConcreteStrength(e, c, e.PrnLeft, Tw, Th, y);
    PrnBarStrength(e, c, e.PrnLeft, Tw, Th, y);
    const QStringList t = c.Texts();
    // For 21 the long-term values are 21 / 3 = 7.00 and 21 / 30 = 0.70, the short-term ones 2 and
    // 1.5 times that. The lightweight row below takes 0.9 of the shear values: 0.63, and 0.945
    // that is printed as 0.94.
    EXPECT_TRUE(t.contains(QStringLiteral("      7.00      0.70     14.00      1.05     21.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("      7.00      0.63     14.00      0.94     21.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fc21")));
    EXPECT_TRUE(t.contains(QStringLiteral("Lc21")));
    EXPECT_TRUE(t.contains(QStringLiteral("SD295")));
    EXPECT_TRUE(t.contains(QStringLiteral("SD345")));
    EXPECT_FALSE(t.contains(QStringLiteral("SD390")));
    EXPECT_TRUE(t.contains(QStringLiteral("215(195)")));
    EXPECT_EQ(t.count(QStringLiteral("195")), 3); // SD295 long-term both, SD345 shear
    // The long-term value of SD295 is centred in its 14-character column.
    const kv::TDrawRecord* cell = c.FindText(QStringLiteral("215(195)"));
    ASSERT_NE(cell, nullptr);
    // The label column is 18 characters wide. "215(195)" has 8 characters, so in a column of 14 it
    // starts (14 - 8) / 2 = 3 characters further right.
    EXPECT_EQ(cell->Points[0].x(), e.PrnLeft + (18 + 3) * Tw);

    // A size set to SD490 is listed under its own grade with its strength.
    MatOpt[kMatBarGrades + 1] = 3;
    kv::TRecordingCanvas c490(4961, 7016, 600);
    y = e.PrnTop;
    PrnBarStrength(e, c490, e.PrnLeft, Tw, Th, y);
    const QStringList t490 = c490.Texts();
    EXPECT_TRUE(t490.contains(QStringLiteral("SD490")));
    EXPECT_TRUE(t490.contains(QStringLiteral("490")));
    // D13 was the only size of SD295; now that it belongs to SD490, the row of a grade without
    // sizes has to disappear.
    EXPECT_FALSE(t490.contains(QStringLiteral("SD295")));
    MatOpt[kMatBarGrades + 1] = 0;
}

TEST_F(WallTextChapters, WholeNumberAfterThePrefixIsTheStrength) {
    // All three digits count: reading only two would give 10. The shear value at index 1 is the
    // smaller of 100 / 30 = 3.33 and 0.49 + 100 / 100 = 1.49.
    const auto s = kv::ConcreteAllowableStresses(QStringLiteral("Fc100"));
    EXPECT_FLOAT_EQ(s[4], 100.0f);
    EXPECT_FLOAT_EQ(s[1], 1.49f);
}

TEST_F(WallTextChapters, MaterialsPlaceTheGradesByFloor) {
    // Entry f covers the beams of floor f and the walls below them. Entry 0 is therefore the beams
    // of 1F alone, while entries 1 and 2 have the same strength and are joined into one range,
    // from the walls of 1F to the beams of RF.
    e.PrnKaiTmp[0][20] = 24;
    e.PrnKaiTmp[1][20] = 21;
    e.PrnKaiTmp[2][20] = 21;
    for (auto& k : KaiKind) k[1] = 1;
    kv::TRecordingCanvas c(4961, 7016, 600);
    int y = e.PrnTop;
    PrnMaterials(e, c, e.PrnLeft, Tw, Th, L, y);
    const QStringList t = c.Texts();
    EXPECT_TRUE(t.contains(QStringLiteral("Fc24 : 1F階の梁"))) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Fc21 : 1F階の壁からRF階の梁まで")));
}

TEST_F(WallTextChapters, PolicySectionSevenStartsANewPageWhenTheTablesLeaveLittleRoom) {
    for (auto& k : KaiKind) k[1] = 1;
    for (int f = 0; f <= 2; ++f) e.PrnKaiTmp[static_cast<std::size_t>(f)][20] = 21;
    // The height of the allowable-stress section on a page of its own.
    auto section6 = [&](int y, kv::TRecordingCanvas& c) {
        e.JobID = 6;
        e.PrnDone = 0;
        return e.JobWriters[8](c, 8, e.PrnLeft, Tw, Th, L, y);
    };
    // The tables are first drawn on a spare canvas just to learn their height, which depends on
    // the grades and bar sizes in use.
    kv::TRecordingCanvas probe(4961, 7016, 600);
    int y = e.PrnTop;
    e.JobID = 6;
    e.PrnDone = 0;
    PrnConcreteStrength(e, probe, e.PrnLeft, Tw, Th, y);
    PrnBarStrength(e, probe, e.PrnLeft, Tw, Th, y);
    const int height = 2 * Th + (y - e.PrnTop); // its heading and the two tables
    // The limit lies between the two cases: with 13 lines left the next section moves to a new
    // page, with 15 it begins on this one.
    const struct {
        int roomLines; // lines left below the tables
        int result;    // 0: whatever follows on the page
        bool approvalsHere;
    } cases[] = {{13, -1, false}, {15, 0, true}};
    for (const auto& k : cases) {
        kv::TRecordingCanvas c(4961, 7016, 600);
        // Starting this far above the bottom makes the tables end exactly roomLines lines before
        // it.
        const int r = section6(e.PrnBottom - height - k.roomLines * L, c);
        if (k.result != 0) {
            EXPECT_EQ(r, k.result) << k.roomLines;
        }
        EXPECT_EQ(c.Texts().contains(QStringLiteral("大臣認定材料の認定番号")), k.approvalsHere)
            << k.roomLines;
        if (!k.approvalsHere) {
            // The section that was put off is stored in JobID; calling the writer again on a fresh
            // page goes on from there, without repeating the tables.
            EXPECT_EQ(e.JobID, 7);
            kv::TRecordingCanvas next(4961, 7016, 600);
            int y2 = e.PrnTop;
            EXPECT_EQ(e.JobWriters[8](next, 8, e.PrnLeft, Tw, Th, L, y2), 1);
            EXPECT_EQ(next.Texts().first(), QStringLiteral("大臣認定材料の認定番号"));
        }
    }
}

// Runs all sections in one go, so the hand-over from one section to the next is covered as well.
// The texts looked for come from the start, the middle and the end of the chapter.
TEST_F(WallTextChapters, WholePolicyChapterRuns) {
    bStdReport = true;
    const std::vector<TPage> pages = RunJob(8);
    EXPECT_EQ(pages.back().result, 1);
    const QStringList t = AllTexts(pages);
    for (const char* s : {"2. 設計方針と使用材料", "2.1.2 設計上準拠した指針・規準等", "2.2.3 計算ルート",
                          "・ 耐力壁の鉄筋量が所定の値以上であること", "2.3.2 許容応力度・材料強度",
                          "2.4 特別な調査又は研究の結果による場合"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

// ---------------------------------------------------------------------------
// Loads
// ---------------------------------------------------------------------------

class WallLoadTables : public WallTextChapters {
protected:
    // Marks of -1 make an entry unused, and nSlabList is the highest index in use, so -1 means an
    // empty list. Every test here starts without slabs and adds its own.
    void SetUp() override {
        WallTextChapters::SetUp();
        for (auto& s : SlabList) s.Mark = {-1, -1, -1};
        nSlabList = -1;
        SlabName.clear();
    }
    // Fills entry i as a used one by setting its first mark to 0. The totals are the dead load
    // plus each live load: 300 + 180 = 480, then 430, 400 and 360. nSlabList only grows, so the
    // entries may be added in any order.
    void Entry(int i, const QString& room) {
        SlabLoad& s = SlabList[static_cast<std::size_t>(i)];
        s = SlabLoad{};
        s.Room = room;
        s.Mark = {0, -1, -1};
        s.DeadLoad[0] = {300, 0};
        s.TotalLoad = {300, 480, 430, 400, 360};
        s.LiveLoad = {180, 130, 100, 60};
        nSlabList = std::max(nSlabList, i);
    }
};

TEST_F(WallLoadTables, LiveLoadTableAlwaysStartsAPage) {
    Entry(0, QStringLiteral("住戸"));
    // The name stands before the semicolon, and only that part is looked for in the table.
    SlabName << QStringLiteral("S1;0");
    const std::vector<TPage> pages = RunJob(12);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_FALSE(pages[0].texts.contains(QStringLiteral("積載荷重")));
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("部材自重の計算のための基本データ")));
    EXPECT_EQ(pages[1].texts.first(), QStringLiteral("積載荷重"));
    EXPECT_TRUE(
        pages[1].texts.contains(QStringLiteral("G + P を常時荷重とする ( G : 固定荷重, P : 積載荷重 )")));
    EXPECT_TRUE(pages[1].texts.contains(QStringLiteral("S1")));
}

TEST_F(WallLoadTables, EmptyEntryPrintsNothing) {
    Entry(0, QStringLiteral("住戸"));
    Entry(1, QStringLiteral("空き"));
    // The entry still lies within nSlabList, so its mark of -1 is the only thing that can keep it
    // out of both lists.
    SlabList[1].Mark[0] = -1;
    const QStringList t = AllTexts(RunJob(12));
    EXPECT_EQ(t.count(QStringLiteral("住戸")), 2); // composition and table
    EXPECT_FALSE(t.contains(QStringLiteral("空き")));
}

TEST_F(WallLoadTables, TableOverTwoPagesIsRuledOnEachPageForItsRows) {
    for (int i = 0; i <= 50; ++i) Entry(i, QStringLiteral("R%1").arg(i));
    // PrnLoadTable is called without its job writer, so the position is set by hand, once. PrnDone
    // must not be cleared inside the loop: it tells the next page which entry comes next.
    e.JobID = 2;
    e.PrnDone = 0;
    std::vector<int> rowsPerPage;
    for (int p = 0; p < 5; ++p) {
        kv::TRecordingCanvas c(4961, 7016, 600);
        int y = e.PrnTop;
        const int r = PrnLoadTable(e, c, 1, Tw, Th, L, y, e.PrnLeft, 50);
        int rooms = 0;
        // The rooms are named R0 to R50, so the texts starting with R count the rows drawn on this
        // page.
        for (const QString& t : c.Texts()) rooms += t.startsWith('R');
        int horizontal = 0;
        for (const auto& l : c.RecordsOf(kv::TDrawOp::Line)) horizontal += l.Points[0].y() == l.Points[1].y();
        // The top, the rule under the header and one under each row.
        EXPECT_EQ(horizontal, rooms + 2);
        // A page without rows would mean that the table makes no progress; the assertion ends the
        // test at once.
        ASSERT_GT(rooms, 0);
        rowsPerPage.push_back(rooms);
        if (r == 1) break;
    }
    ASSERT_GE(rowsPerPage.size(), 2u);
    int total = 0;
    for (int n : rowsPerPage) total += n;
    // Indices 0 to 50 are 51 entries, and each may appear on one page only; a row repeated after a
    // break would raise the sum.
    EXPECT_EQ(total, 51);
}

TEST_F(WallLoadTables, HeavySnowPutsSIntoTheLongTermLine) {
    Entry(0, QStringLiteral("住戸"));
    SnowOpt[kSnowKind] = 2;
    // A percentage: 70 is printed as the factor 0.7 before the S, and the legend gets the snow
    // load added.
    GlobalOpt[kOptSnowLong] = 70;
    const QStringList t = AllTexts(RunJob(12));
    EXPECT_TRUE(t.contains(
        QStringLiteral("G + P + 0.7S を常時荷重とする ( G : 固定荷重, P : 積載荷重, S : 積雪荷重 )")));
}

// ---------------------------------------------------------------------------
// Seismic forces, weights, member loads
// ---------------------------------------------------------------------------

TEST_F(WallTextChapters, GivenCiShowsOnlyItsMethodLineAndStoredCi) {
    const struct {
        int method;
        const char* line;
    } cases[] = {{1, "Ai分布の計算 : Ciを直接入力する"}, {2, "Ai分布の計算 : Qiを直接入力する"}};
    for (const auto& k : cases) {
        GlobalOpt[kOptSeismicForce] = static_cast<int16_t>(k.method);
        GlobalOpt[kOptZoneFactor] = 500; // Z 0.5 is not applied
        // Item 7 is the stored Ci. It has to come out as 0.250; 0.125 would show that the zone
        // factor of 0.5 had been applied to a value given by the user.
        SetResult(1, 7, 0.25f);
        SetResult(1, 0, 100);
        SetResult(1, 1, 0.1f); // 0.1 m2 or less: no Wi/A
        const QStringList t = AllTexts(RunJob(16));
        EXPECT_TRUE(t.contains(QString::fromUtf8(k.line)));
        EXPECT_FALSE(t.contains(QStringLiteral("地域係数 : 0.5")));
        EXPECT_FALSE(t.join('|').contains(QStringLiteral("建物の高さ")));
        EXPECT_TRUE(t.contains(QStringLiteral(" 0.250")));
        EXPECT_FALSE(t.contains(QStringLiteral(" 0.125")));
        // Without the limit on the area the quotient would be 100 / 0.1 = 1000.00. The search runs
        // over the joined text so that padding cannot hide the cell.
        EXPECT_FALSE(t.join('|').contains(QStringLiteral("1000.00")));
        EXPECT_TRUE(t.contains(QStringLiteral("層せん断力の割増し・追加地震力 : なし")));
    }
}

TEST_F(WallTextChapters, SeismicTableCellsByTheirLimits) {
    GlobalOpt[kOptZoneFactor] = 1000;
    SetResult(2, 3, 0.001f); // exactly 0.001: "   -"
    // Just above the limit a number is printed, rounded to three places: 0.0015 gives 0.002. The
    // cell with exactly 0.001 still becomes a dash.
    SetResult(2, 4, 0.0015f);
    // Items 0 and 1 are the weight and the area; their quotient, 300 / 30, is the 10.00 looked for
    // below.
    SetResult(2, 0, 300);
    SetResult(2, 1, 30);
    const QStringList t = AllTexts(RunJob(16));
    EXPECT_TRUE(t.contains(QStringLiteral("   -")));
    EXPECT_TRUE(t.contains(QStringLiteral(" 0.002")));
    EXPECT_TRUE(t.contains(QStringLiteral("  10.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("2F階用")));
    EXPECT_TRUE(t.contains(QStringLiteral("基礎用")));
}

TEST_F(WallTextChapters, IncreaseTableLeavesTheTopRatiosAndTheFloorZeroForces) {
    e.nUserEq = 1;
    // Every floor gets the same ratios (10 and 11) and forces (12 and 13), so a cell that stays
    // empty does so because of its row and not because of its value.
    for (int f = 0; f <= 2; ++f) {
        e.PrnKaiTmp[static_cast<std::size_t>(f)][10] = 1.25f;
        e.PrnKaiTmp[static_cast<std::size_t>(f)][11] = 1.0f;
        e.PrnKaiTmp[static_cast<std::size_t>(f)][12] = 50;
        e.PrnKaiTmp[static_cast<std::size_t>(f)][13] = 0;
    }
    kv::TRecordingCanvas c(4961, 7016, 600);
    int y = e.PrnTop;
    e.PrnDone = 0;
    EXPECT_EQ(PrnStoreyShearAdd(e, c, Tw, Th, L, y, e.PrnLeft), 1);
    const QStringList t = c.Texts();
    EXPECT_EQ(t.count(QStringLiteral("  1.25    1.00")), 2);  // floors 1 and 0
    EXPECT_EQ(t.count(QStringLiteral("     50       0")), 2); // floors 2 and 1
    // The two rows are found by their floor names; every text at the same y belongs to that row.
    // RF must have no ratios and 1F no forces.
    const kv::TDrawRecord* rf = c.FindText(QStringLiteral("RF"));
    const kv::TDrawRecord* f1 = c.FindText(QStringLiteral("1F"));
    ASSERT_TRUE(rf && f1);
    for (const auto& r : c.Records()) {
        if (r.Op != kv::TDrawOp::Text) continue;
        if (r.Points[0].y() == rf->Points[0].y()) {
            EXPECT_FALSE(r.Text.contains(QStringLiteral("1.25")));
        }
        if (r.Points[0].y() == f1->Points[0].y()) {
            EXPECT_FALSE(r.Text.contains(QStringLiteral("50")));
        }
    }
}

TEST_F(WallTextChapters, DamagedWeightListEndsTheJobWithTheIOBox) {
    // Has to exist before the job runs: it answers the message box in place of a user and keeps a
    // record of it.
    kv::TBoxAnswerer boxes;
    QFile f(WorkFileName(5));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The list starts with the total number of entries, then the count of each floor, then pairs
    // of code and weight. Here the total is 1 but floor 0 claims 5, more than the file holds.
    const int32_t words[] = {1, 5, 0, 0, 10100000, 1000}; // counts say 5, one entry
    f.write(reinterpret_cast<const char*>(words), sizeof(words));
    f.close();
    const std::vector<TPage> pages = RunJob(17);
    ASSERT_EQ(pages.size(), 1u);
    // The job counts as finished in spite of the error, so a report would go on with its next job
    // instead of asking for the same page forever.
    EXPECT_EQ(pages[0].result, 1);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_FALSE(pages[0].texts.contains(QStringLiteral("合計")));
}

TEST_F(WallTextChapters, WeightBreakdownNamesItsEntriesAndAnUnknownRoomIsEmpty) {
    SlabList[0].Room = QStringLiteral("住戸");
    nSlabList = 0;
    QFile f(WorkFileName(5));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Three entries: one on floor 0, none on floor 1, two on floor 2. The codes take the floor,
    // the kind and a number, which is the room index for slabs and the thickness for walls. Room 7
    // lies beyond nSlabList, so its name stays empty. The weights are in N and printed in kN:
    // 250400 gives 250.
    const int32_t words[] = {
        3, 1, 0, 2, WeightCode(0, 1, 0), 12000, WeightCode(2, 1, 7), 250400, WeightCode(2, 6, 180), 30000};
    f.write(reinterpret_cast<const char*>(words), sizeof(words));
    // Closing writes the buffered bytes out; before that the job could find an incomplete file.
    f.close();
    SetResult(0, 0, 12);
    // Floor 2 adds up to 250.4 + 30 = 280.4 kN, and the total line shows it as 280.
    SetResult(2, 0, 280.4f);
    const QStringList t = AllTexts(RunJob(17));
    EXPECT_TRUE(t.contains(QStringLiteral("床(住戸)")));
    EXPECT_TRUE(t.contains(QStringLiteral("床()")));
    EXPECT_TRUE(t.contains(QStringLiteral("壁(W180上)")));
    EXPECT_TRUE(t.contains(QStringLiteral("       250")));
    EXPECT_TRUE(t.contains(QStringLiteral("       280 kN")));
    EXPECT_TRUE(t.contains(QStringLiteral("* 基礎用")));
    EXPECT_TRUE(t.contains(QStringLiteral("* 2F階用")));
}

TEST_F(WallTextChapters, MemberLoadTextAndMissingNumbers) {
    BeamLoad l{};
    // The loads are stored in hundredths: 500 is 5 kN/m and 1000 is 10 kN. PLoad1 is the number of
    // point loads, so 3 and 1000 read 3x10.
    l.WLoad = 500;
    l.PLoad1 = 3;
    l.PLoad2 = 1000;
    EXPECT_EQ(kv::MemberLoadText(l), QStringLiteral("等分布荷重：5(kN/m) , 集中荷重：3x10(kN)"));
    // With no point loads the whole second part goes, separator included, although PLoad2 still
    // holds 1000.
    l.PLoad1 = 0;
    EXPECT_EQ(kv::MemberLoadText(l), QStringLiteral("等分布荷重：5(kN/m)"));
    l.WLoad = 0;
    EXPECT_TRUE(kv::MemberLoadText(l).isEmpty());

    // -1 marks a free entry. Only user number 2 is then given, so numbers 1 and 3 are gaps the
    // printout has to pass over.
    for (auto& m : MemberLoad) m.UserNum = -1;
    MemberLoad[0] = BeamLoad{};
    MemberLoad[0].UserNum = 2;
    MemberLoad[0].Comment = QStringLiteral("設備");
    MemberLoad[0].WLoad = 500;
    MemberLoad[0].Used[0] = 2;
    nMemberLoad = 0;
    kv::TRecordingCanvas c(4961, 7016, 600);
    int y = e.PrnTop;
    e.PrnDone = 0;
    EXPECT_EQ(PrnMemberLoadFloor(e, c, 1, Tw, Th, L, y, e.PrnLeft, 3), 1);
    const QStringList t = c.Texts();
    EXPECT_TRUE(t.contains(QStringLiteral("* 2F階 <2>  設備")));
    EXPECT_FALSE(t.join('|').contains(QStringLiteral("<1>")));
    EXPECT_FALSE(t.join('|').contains(QStringLiteral("<3>")));
    // One entry takes 17 text heights with its sketch. A number without an entry must not take up
    // any room, or y would lie lower.
    EXPECT_EQ(y, e.PrnTop + 17 * Th); // one sketch drawn
}

} // namespace
