// The report comments (the wrapped copy, its index and the printing of a
// section), the bar and grade names, and the heading-only jobs.
#include "common/CommandGuard.h"
#include "common/CommentLines.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

// Turns a literal into the ANSI bytes that a comment file holds, so the fixtures go through the
// same code page conversion as the program's text.
QByteArray Sjis(const QString& s) {
    return kv::ToAnsi(s);
}

// ---------------------------------------------------------------------------
// Cutting a line
// ---------------------------------------------------------------------------

TEST(CommentLineTest, SplitsAtByte96KeepingDoubleByteCharactersWhole) {
    const QString kanji = QStringLiteral("漢");
    struct Case {
        QString line;
        std::vector<int> segments; // bytes of each segment
    } cases[] = {
        {QString(96, 'a'), {96}},
        {QString(97, 'a'), {96, 1}},
        {QString(95, 'a') + kanji + QStringLiteral("bc"), {97, 2}}, // byte 96 leads a character
        {QString(94, 'a') + kanji + QStringLiteral("bc"), {96, 2}}, // the character ends at byte 96
        {QString(300, 'a'), {96, 96, 96, 12}},
        {QString(48, kanji[0]) + QStringLiteral("x"), {96, 1}},
        {QString(), {0}},
    };
    // Feeds the rest of each cut back in until nothing is left. The do-while runs at least once,
    // so an empty line still yields one segment of 0 bytes. With 95 letters and a kanji the
    // character covers bytes 96 and 97, so the first segment grows to 97 bytes and "bc" remains as
    // 2.
    for (const Case& c : cases) {
        std::vector<int> got;
        QString rest = c.line;
        do {
            QString head;
            QString next;
            kv::SplitCommentLine(rest, head, next);
            got.push_back(kv::AnsiLength(head));
            rest = next;
        } while (!rest.isEmpty());
        EXPECT_EQ(got, c.segments) << c.line.toStdString();
    }
    // A short line comes back as it was, rest empty.
    QString head = QStringLiteral("x"), rest = QStringLiteral("y");
    // Both outputs hold old text before the call, so the test also proves that a short line
    // overwrites the head and clears the rest instead of leaving them untouched.
    kv::SplitCommentLine(QStringLiteral("　総合所見"), head, rest);
    EXPECT_EQ(head, QStringLiteral("　総合所見"));
    EXPECT_TRUE(rest.isEmpty());
}

// ---------------------------------------------------------------------------
// The wrapped copy and its index
// ---------------------------------------------------------------------------

class CommentTest : public ::testing::Test {
protected:
    // The two comment paths are built from strWorkBase after the model has been reset, so they
    // belong to this test's model. The global PrintForm only borrows the form that the fixture
    // owns. The geometry is A4 portrait at 600 dpi: 7016 dots over 297 mm is about 23.62 dots per
    // mm.
    void SetUp() override {
        kvtest::FreshModel();
        strCommentFile = strWorkBase + QStringLiteral("_0.txt");
        strCommentSave = strWorkBase + QStringLiteral("_2.txt");
        PageIndexList.clear();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
    }
    // The global pointer is cleared here because the form is destroyed later, together with the
    // fixture, and the global would otherwise dangle between tests.
    void TearDown() override {
        PrintForm = nullptr;
        PageIndexList.clear();
    }
    // Writes the lines with CRLF ends and raises nHasComment last. If the file can't be opened,
    // the assertion leaves this helper before the flag is set, but the calling test goes on.
    static void WriteComments(const QStringList& lines) {
        QByteArray bytes;
        for (const QString& l : lines) bytes += Sjis(l) + "\r\n";
        QFile f(strCommentFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        nHasComment = 1;
    }
    // Returns an empty list when the copy can't be opened, so a missing copy shows up as a wrong
    // line count in the test.
    static QList<QByteArray> SavedLines() {
        QFile f(strCommentSave);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return kv::SplitTextLines(f.readAll());
    }
    // The lines of a section in the wrapped copy.
    QStringList SectionLines(int s) const {
        // An nPrnComment entry holds the 1-based first line of its section and the number of its
        // lines, hence the minus 1 below. value() gives an empty string past the end of the list,
        // so a wrong index makes a comparison fail instead of reading out of range.
        const QList<QByteArray> all = SavedLines();
        QStringList out;
        for (int i = 0; i < form->nPrnComment[s][1]; ++i)
            out << kv::FromAnsi(all.value(form->nPrnComment[s][0] - 1 + i));
        return out;
    }
    // Stands in for the user at message boxes and keeps their texts. It is declared before the
    // form, so it is destroyed after it.
    kv::TBoxAnswerer boxes;
    std::unique_ptr<TPrintForm> form;
};

// Covers what counts as a marker, which blank lines are dropped and how a section split over two
// places is joined. Heading 14 maps to section 11 and heading 12.1 to section 8. Text before the
// first marker belongs to no section and disappears.
TEST_F(CommentTest, SectionsOfTheCommentFile) {
    const QString fw = QStringLiteral("／／ 14 総合所見");
    WriteComments({
        QStringLiteral("before any marker"),
        QStringLiteral("// 14 総合所見"),
        QStringLiteral("opinion 1"),
        QStringLiteral("// 12.1 基礎・杭 "), // trailing blank: a remark
        QStringLiteral("opinion 2"),
        fw, // full-width slashes: text
        QStringLiteral("   "),
        QString(),
        QStringLiteral("\t"),
        QStringLiteral("　"), // an ideographic blank is text
        QStringLiteral("// 12.1 基礎・杭"),
        QStringLiteral("  indented pile text"),
        QString(300, 'p'),
        QStringLiteral("// 14 総合所見"), // the same section a second time
        QStringLiteral("opinion 3"),
    });
    // "opinion 3" stands after the pile text in the file but joins the first part of section 11,
    // so the copy is grouped by section. The lines holding blanks, nothing or a tab are gone,
    // while the ideographic blank survives.
    form->ReadPrnComment();
    EXPECT_EQ(SectionLines(11), (QStringList{QStringLiteral("opinion 1"), QStringLiteral("opinion 2"), fw,
                                             QStringLiteral("　"), QStringLiteral("opinion 3")}));
    // Five lines come from two: the indented one keeps its leading blanks, and the 300 letters are
    // cut into 96, 96, 96 and 12 bytes. The index counts wrapped lines, not lines of the file.
    const QStringList pile = SectionLines(8);
    ASSERT_EQ(pile.size(), 5);
    EXPECT_EQ(pile[0], QStringLiteral("  indented pile text"));
    EXPECT_EQ(pile[1], QString(96, 'p'));
    EXPECT_EQ(pile[4], QString(12, 'p'));
    // Sections lie together in the order of their first marker.
    EXPECT_EQ(form->nPrnComment[11][0], 1);
    EXPECT_EQ(form->nPrnComment[8][0], 6);
    EXPECT_EQ(form->nCommentLines, 10);
    EXPECT_EQ(SavedLines().size(), 10);
    for (int s : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10})
        EXPECT_EQ(form->nPrnComment[s], (std::array<int16_t, 2>{0, 0})) << s;
    // The comment file itself is only read.
    QFile f(strCommentFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("before any marker\r\n"));
}

// The flag and the file are both needed. The first half has a readable file with the flag off, the
// second half has the flag on with the file removed, and neither case may raise an error.
TEST_F(CommentTest, NoCommentsWithoutTheFlagOrTheFile) {
    WriteComments({QStringLiteral("// 14 総合所見"), QStringLiteral("x")});
    nHasComment = 0;
    form->ReadPrnComment();
    EXPECT_EQ(form->nCommentLines, 0);
    EXPECT_EQ(form->nPrnComment[11][1], 0);
    nHasComment = 1;
    QFile::remove(strCommentFile);
    form->ReadPrnComment();
    EXPECT_EQ(form->nCommentLines, 0);
}

TEST_F(CommentTest, UnreadableCommentFileStopsTheRunWithTheIOBox) {
    // A regular file of the system that refuses to be read.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    // Where the system has no such file the path is not a regular file, and the test is skipped
    // instead of failing for a reason that has nothing to do with the report.
    if (!QFileInfo(unreadable).isFile()) GTEST_SKIP() << "no unreadable file";
    strCommentFile = unreadable;
    nHasComment = 1;
    // GetPrnJob reads the comments as part of its preparation, so the read error surfaces there.
    // RunGuarded turns it into the input/output box, whose text ends with the path of the file.
    kv::RunGuarded("Timer1Timer", [this] { form->GetPrnJob(1); });
    EXPECT_EQ(boxes.LastText(),
              QStringLiteral("入出力エラー: ファイルを読み込めませんでした。\r\n") + unreadable);
}

// ---------------------------------------------------------------------------
// Printing a section
// ---------------------------------------------------------------------------

struct TCell {
    // SetTextCell fills these by reference for the canvas in use, and they are then handed on to
    // the page writers. They stay 0 until that call.
    int Th = 0, Tw = 0, L = 0;
};

// PageOutComment returns -1 when the page is full and 1 when the section is finished. PrnDone
// carries the number of printed lines from one page to the next, so it is set to 0 before the
// first page and left alone before the second.
TEST_F(CommentTest, SectionLongerThanThePageResumesAtItsFirstUnprintedLine) {
    QStringList lines{QStringLiteral("// 14 総合所見")};
    for (int i = 1; i <= 90; ++i) lines << QStringLiteral("line %1").arg(i);
    WriteComments(lines);
    form->ReadPrnComment();
    kv::TRecordingCanvas c(4961, 7016, 600);
    TCell t;
    form->SetTextCell(c, t.Th, t.Tw, t.L);
    form->PrnDone = 0;
    int y0 = form->PrnTop;
    ASSERT_EQ(form->PageOutComment(c, 11, form->PrnLeft, y0, t.L, t.Th, t.Tw), -1);
    const int first = form->PrnDone;
    // The bounds make sure that the page took a fair number of lines and still left some over.
    // Without them the checks on the second page could compare nothing useful.
    ASSERT_GT(first, 10);
    ASSERT_LT(first, 90);
    EXPECT_EQ(c.Texts().size(), first);
    EXPECT_EQ(c.Texts().last(), QStringLiteral("line %1").arg(first));
    // Every line ends above the bottom of the printable area.
    for (const auto& r : c.RecordsOf(kv::TDrawOp::Text)) EXPECT_LE(r.Points[0].y() + t.L, form->PrnBottom);
    kv::TRecordingCanvas next(4961, 7016, 600);
    form->SetTextCell(next, t.Th, t.Tw, t.L);
    // The first call moved y0 down the page through the reference, so the new page needs it back
    // at the top.
    y0 = form->PrnTop;
    ASSERT_EQ(form->PageOutComment(next, 11, form->PrnLeft, y0, t.L, t.Th, t.Tw), 1);
    // With PrnDone at first, the next line out is number first + 1: no line is lost and none is
    // printed twice at the page break.
    EXPECT_EQ(next.Texts().first(), QStringLiteral("line %1").arg(first + 1));
    EXPECT_EQ(next.Texts().last(), QStringLiteral("line 90"));
    EXPECT_EQ(next.RecordsOf(kv::TDrawOp::Text)[0].Points[0].x(), form->PrnLeft + 4 * t.Tw);
}

// A section without comments gets ruled lines to write on. They lie 2 * Th apart, five at most,
// and stop at the bottom of the printable area, except that the first one is drawn even if it lies
// below.
TEST_F(CommentTest, WithoutCommentsFiveGreyRules) {
    nHasComment = 0;
    nGrayColor = 1;
    form->GetPrnJob(1);
    kv::TRecordingCanvas c(4961, 7016, 600);
    TCell t;
    form->SetTextCell(c, t.Th, t.Tw, t.L);
    const int x0 = form->PrnLeft;
    // y0 ends at its start plus 2 * Th * (rules + 1). From PrnBottom - 10 * Th the fifth rule
    // falls exactly on PrnBottom and is drawn, leaving y0 at PrnBottom + 2 * Th. One dot lower it
    // no longer fits, so four rules remain and y0 ends at PrnBottom + 1. From PrnBottom - Th the
    // first rule is already past the bottom but still drawn.
    struct Case {
        int y0;
        int rules;
        int y0After;
    } cases[] = {
        {form->PrnTop, 5, form->PrnTop + 12 * t.Th},
        {form->PrnBottom - 10 * t.Th, 5, form->PrnBottom + 2 * t.Th},
        {form->PrnBottom - 10 * t.Th + 1, 4, form->PrnBottom + 1},
        {form->PrnBottom - t.Th, 1, form->PrnBottom + 3 * t.Th},
    };
    for (const Case& k : cases) {
        // The canvas is shared by the cases, so the rules of the previous one must go before they
        // are counted.
        c.Clear();
        int y0 = k.y0;
        EXPECT_EQ(form->PageOutComment(c, 11, x0, y0, t.L, t.Th, t.Tw), 1);
        const auto rules = c.RecordsOf(kv::TDrawOp::Line);
        ASSERT_EQ(static_cast<int>(rules.size()), k.rules) << k.y0;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            EXPECT_EQ(rules[i].Pen.Width, form->PrnNormalLine);
            EXPECT_EQ(rules[i].Pen.Color, 0xD3D3D3u);
            EXPECT_EQ(rules[i].Points[0], QPoint(x0 + 4 * t.Tw, k.y0 + 2 * t.Th * int(i + 1)));
            EXPECT_EQ(rules[i].Points[1].x(), form->PrnRight);
        }
        EXPECT_EQ(y0, k.y0After);
        // The grey pen must be put back to black, or whatever is drawn next on the same canvas
        // would come out grey.
        EXPECT_EQ(c.Pen.Color, kv::clBlack);
    }
}

// ---------------------------------------------------------------------------
// Bar and grade names
// ---------------------------------------------------------------------------

TEST(BarNameTest, SizesAndGrades) {
    // This test has no fixture, so it resets the model itself. The name functions are static and
    // work from their arguments and global tables, so no form is needed.
    kvtest::FreshModel();
    // High-strength hoop indexes start at 11, so index 11 reads entry 0 of this list and index 14
    // reads entry 3. Index 15 is past the last one and gives an empty name.
    HiBarMatList[0].Name = QStringLiteral("UHY685");
    HiBarMatList[3].Name = QStringLiteral("KSS785");
    // Maps a bar size index to a grade number. Grades 0, 1, 2 and 3 appear below as SD295, SD345,
    // SD390 and SD490, so size 3 gives SD390 and size 10 gives SD490.
    const std::array<int16_t, 11> grades{0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 3};
    QString s = QStringLiteral("old");
    struct Name {
        int kind; // 0 GetBarName, 1 GetHoopBarName, 2 GetWallBarName
        int round;
        int index;
        int item100;
        const char* expected;
    } names[] = {
        {0, 0, 0, 0, "D10"},     {0, 0, 10, 0, "D41"},  {0, 0, 11, 0, "高強度"}, {0, 1, 0, 0, "R9"},
        {0, 1, 11, 0, ""},       {0, 0, -1, 0, ""},     {0, 0, 12, 0, ""},       {1, 0, 11, 0, "UHY685"},
        {1, 1, 14, 0, "KSS785"}, {1, 0, 15, 0, ""},     {1, 1, 3, 0, "R19"},     {2, 0, 1, 0, "D10D13"},
        {2, 0, 8, 1, "R25"},     {2, 0, 1, 1, "R9R13"}, {2, 0, 9, 0, ""},        {2, 0, -1, 1, ""},
    };
    // Main bars and hoops take the round switch as an argument, while wall bars read it from
    // MatOpt. The option is therefore set before each call: wall index 1 gives D10D13 with 0 and
    // R9R13 with 1. The string is reused, so an expected empty name also proves that the previous
    // one was cleared.
    for (const Name& n : names) {
        MatOpt[kMatRoundSlabBars] = static_cast<int16_t>(n.item100);
        if (n.kind == 0) TPrintForm::GetBarName(n.round, n.index, s);
        if (n.kind == 1) TPrintForm::GetHoopBarName(n.round, n.index, s);
        if (n.kind == 2) TPrintForm::GetWallBarName(n.index, s);
        EXPECT_EQ(s, QString::fromUtf8(n.expected)) << n.kind << " " << n.round << " " << n.index;
    }

    // For walls a and b are the two bar indexes; otherwise only a is used. With round bars item101
    // picks the grade: 0 gives SR295 for main bars and SR235 for hoops and walls, 1 gives SR235
    // for all, and 2 gives SR295 for all. Wall indexes 1 and 2 share a grade, so its name appears
    // once, and an index of 40 adds nothing.
    struct Grade {
        int kind; // 0 main, 1 hoop, 2 wall
        int round;
        int a, b;
        int item100, item101;
        const char* expected;
    } cases[] = {
        {0, 1, 3, 0, 0, 0, "SR295"},     {1, 1, 3, 0, 0, 0, "SR235"},
        {2, 0, 0, 1, 1, 0, "SR235"},     {0, 1, 3, 0, 0, 1, "SR235"},
        {1, 1, 3, 0, 0, 1, "SR235"},     {2, 0, 0, 1, 1, 1, "SR235"},
        {0, 1, 3, 0, 0, 2, "SR295"},     {1, 1, 3, 0, 0, 2, "SR295"},
        {2, 0, 0, 1, 1, 2, "SR295"},     {0, 0, 3, 0, 0, 0, "SD390"},
        {1, 0, 1, 0, 0, 0, "SD345"},     {1, 0, 11, 0, 0, 0, "高強度筋"},
        {1, 1, 12, 0, 0, 2, "高強度筋"}, {2, 0, 0, 1, 0, 0, "SD295 SD345"},
        {2, 0, 1, 2, 0, 0, "SD345"},     {2, 0, 3, 10, 0, 0, "SD390 SD490"},
        {0, 0, 11, 0, 0, 0, ""},         {0, 0, -1, 0, 0, 0, ""},
        {2, 0, 0, 40, 0, 0, "SD295"},
    };
    for (const Grade& g : cases) {
        MatOpt[kMatRoundSlabBars] = static_cast<int16_t>(g.item100);
        MatOpt[kMatRoundBarGrade] = static_cast<int16_t>(g.item101);
        if (g.kind == 0) TPrintForm::GetMainBarMat(g.round, g.a, s, grades);
        if (g.kind == 1) TPrintForm::GetHoopBarMat(g.round, g.a, s, grades);
        if (g.kind == 2) TPrintForm::GetWallBarMat(g.a, g.b, s, grades);
        EXPECT_EQ(s, QString::fromUtf8(g.expected))
            << g.kind << " " << g.round << " " << g.a << " " << g.item101;
    }
    // A grade table entry outside the grade names gives no name.
    const std::array<int16_t, 11> bad{25, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Bar 0 has grade 25 and bar 1 has grade -1. The string still holds SD295 from the last case,
    // so an empty result shows that the call cleared it.
    TPrintForm::GetMainBarMat(0, 0, s, bad);
    EXPECT_TRUE(s.isEmpty());
    TPrintForm::GetHoopBarMat(0, 1, s, bad);
    EXPECT_TRUE(s.isEmpty());
}

// ---------------------------------------------------------------------------
// Heading-only jobs
// ---------------------------------------------------------------------------

class HeadingJobTest : public CommentTest {
protected:
    // The texts job j writes from the top of a page.
    QStringList Run(int job, int* result = nullptr) {
        // Each run gets its own canvas and starts at the top of the page, so the returned texts
        // belong to this job alone. The result depends on the global options that the test sets
        // beforehand.
        kv::TRecordingCanvas c(4961, 7016, 600);
        form->SetTextCell(c, t.Th, t.Tw, t.L);
        int y0 = form->PrnTop;
        const int r = form->PageOutCtr(job, c, form->PrnLeft, y0, t.L, t.Th, t.Tw);
        if (result) *result = r;
        return c.Texts();
    }
    TCell t;
};

TEST_F(HeadingJobTest, SteelBuildingShearDesign) {
    // Job 110 writes three headings, each followed by one sentence. With steel members alone the
    // RC and SRC heading reports no data, and the two steel headings refer to a separate
    // calculation.
    bPrnStandard = true;
    DesignOptA.fill(0);
    DesignOptA[kDesSteelColumns] = 4;
    DesignOptA[kDesSteelBeams] = 6;
    const QStringList texts = Run(110);
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("11.6.4 せん断設計(RC造,SRC造)"),
                           QStringLiteral("該当するデータが存在しない"), QStringLiteral("11.6.5 横補剛(S造)"),
                           QStringLiteral("別途計算による"), QStringLiteral("11.6.6 保有水平耐力接合(S造)"),
                           QStringLiteral("別途計算による")}));
    // An RC building without steel.
    DesignOptA.fill(0);
    DesignOptA[kDesRCBeams] = 1;
    // With RC beams alone the roles swap: the separate calculation is named once, for the RC and
    // SRC heading.
    EXPECT_EQ(Run(110).filter(QStringLiteral("別途計算による")).size(), 1);
    // Column bases: steel or SRC columns.
    EXPECT_EQ(Run(113).last(), QStringLiteral("該当するデータが存在しない"));
    // The RC beam stays set and one SRC column is added, so the change in the answer of job 113
    // comes from the column.
    DesignOptA[kDesSRCColumns] = 1;
    EXPECT_EQ(Run(113).last(), QStringLiteral("別途計算による"));
}

TEST_F(HeadingJobTest, LoadCombinations) {
    bPrnStandard = true;
    // Factors are percentages: 70 prints 0.7S, 35 prints 0.35S and 100 prints a bare S. Snow kind
    // 2 adds snow to the long-term and seismic combinations, while kinds 1 and 0 leave it as a
    // separate short-term case. Wind appends G + P + W, and item118 takes the snow out of that
    // one. The uneven blanks around the commas are part of the expected text.
    struct Case {
        int snow, longFactor, shortFactor, wind, item118;
        const char* longTerm;
        const char* shortTerm;
    } cases[] = {
        {2, 100, 100, 0, 0, "G + P + S", "G + P + K + S, G + P + S"},
        {2, 70, 35, 1, 0, "G + P + 0.7S", "G + P + K + 0.35S, G + P + S , G + P + W + 0.35S"},
        {2, 70, 35, 1, 1, "G + P + 0.7S", "G + P + K + 0.35S, G + P + S , G + P + W"},
        {1, 70, 35, 1, 0, "G + P", "G + P + K , G + P + S , G + P + W"},
        {0, 70, 35, 0, 0, "G + P", "G + P + K , G + P + S"},
    };
    for (const Case& k : cases) {
        SnowOpt[kSnowKind] = static_cast<int16_t>(k.snow);
        MatOpt[kMatSnowLong] = static_cast<int16_t>(k.longFactor);
        MatOpt[kMatSnowShort] = static_cast<int16_t>(k.shortFactor);
        MatOpt[kMatSnowWithoutWind] = static_cast<int16_t>(k.item118);
        DesignOptA[kDesWindCase] = static_cast<int16_t>(k.wind);
        const QStringList texts = Run(60);
        EXPECT_TRUE(
            texts.contains(QStringLiteral("長期荷重時の応力の組合せ : ") + QString::fromUtf8(k.longTerm)))
            << texts.join('|').toStdString();
        EXPECT_TRUE(
            texts.contains(QStringLiteral("短期荷重時の応力の組合せ : ") + QString::fromUtf8(k.shortTerm)))
            << texts.join('|').toStdString();
    }
    // Argument 0 selects the long-term factor, so 125 percent reads 1.25. An argument of 2 matches
    // no factor and gives an empty text.
    EXPECT_EQ(TPrintForm::GetSnowFactorStr(2), QString());
    MatOpt[kMatSnowLong] = 125;
    EXPECT_EQ(TPrintForm::GetSnowFactorStr(0), QStringLiteral("1.25"));
}

TEST_F(HeadingJobTest, ReferencesAndNoData) {
    bPrnStandard = true;
    // The flag of job 80 is set by hand, since the sentence of job 112 depends on whether that
    // diagram is part of the report.
    form->nPrnJob[80][0] = 1;
    EXPECT_EQ(Run(112).last(), QStringLiteral("「7.11 柱梁耐力比図」を参照"));
    form->nPrnJob[80][0] = 0;
    EXPECT_EQ(Run(112).last(), QStringLiteral("該当するデータが存在しない"));
    EXPECT_EQ(Run(100), (QStringList{QStringLiteral("11.4 保有水平耐力の算定"),
                                     QStringLiteral("11.4.1 保有水平耐力算定時の部材終局強度"),
                                     QStringLiteral("「11.3.1 Ds算定時の部材終局強度」を参照")}));
    EXPECT_EQ(Run(22).last(), QStringLiteral("該当するデータが存在しない"));
    // The normal report prints no numbered heading of these sections but
    // the chapter 14 heading without its number.
    bPrnStandard = false;
    // Empties the comment index, so the section falls back to its blank rules. These write no
    // text, which leaves the heading as the single entry.
    nHasComment = 0;
    form->ReadPrnComment();
    EXPECT_EQ(Run(117), QStringList{QStringLiteral("総合所見")});
}

TEST_F(HeadingJobTest, ChapterTwelveCommentsContinueWithoutTheirHeadings) {
    bPrnStandard = true;
    QStringList lines{QStringLiteral("// 12.1 基礎・杭")};
    for (int i = 1; i <= 150; ++i) lines << QStringLiteral("pile %1").arg(i);
    lines << QStringLiteral("// 12.2 地盤");
    for (int i = 1; i <= 90; ++i) lines << QStringLiteral("ground %1").arg(i);
    WriteComments(lines);
    // Job 115 alone in the report.
    for (auto& j : form->JobWriters)
        if (&j != &form->JobWriters[115]) j = nullptr;
    // The writers are removed before GetPrnJob runs, because a job without a writer is dropped
    // from the run. That makes 115 the first job found.
    form->ClearCheckpoints();
    const int first = form->GetPrnJob(1);
    ASSERT_EQ(first, 115);
    // Page 1 starts from this checkpoint: the job number with its progress at zero. DrawPageRun
    // leaves the start of page n + 1 in the next entry, which is why the pages are drawn in order.
    form->PageID[1] = {static_cast<int16_t>(first), 0, 0, 0, 0, 0};
    std::vector<QStringList> pages;
    // At most nine pages are tried, so a job that never finishes fails the checks below instead of
    // hanging the test.
    for (int n = 1; n < 10; ++n) {
        kv::TRecordingCanvas c(4961, 7016, 600);
        form->CurPage = n;
        const int r = form->DrawPageRun(c);
        QStringList texts = c.Texts();
        // Page header and footer texts are not part of the job.
        texts.removeIf([](const QString& s) {
            return !s.startsWith(QStringLiteral("pile")) && !s.startsWith(QStringLiteral("ground")) &&
                   !s.startsWith(QStringLiteral("12"));
        });
        pages.push_back(texts);
        if (r == 0 || form->PageID[n + 1][0] == kPageEnd) break;
    }
    // The 150 pile lines alone are more than one page holds, so at least one page begins in the
    // middle of a section.
    ASSERT_GE(pages.size(), 3u);
    QStringList all;
    for (const auto& p : pages) all << p;
    // A continued page must not repeat the chapter or section heading, so each one is found once
    // over all pages together.
    EXPECT_EQ(all.filter(QStringLiteral("12 基礎・地盤")).size(), 1);
    EXPECT_EQ(all.filter(QStringLiteral("12.1 基礎・杭")).size(), 1);
    EXPECT_EQ(all.filter(QStringLiteral("12.2 地盤")).size(), 1);
    EXPECT_EQ(pages[0].first(), QStringLiteral("12 基礎・地盤"));
    EXPECT_TRUE(pages[1].first().startsWith(QStringLiteral("pile"))) << pages[1].first().toStdString();
    // Every line once, in order.
    QStringList expected{QStringLiteral("12 基礎・地盤"), QStringLiteral("12.1 基礎・杭")};
    for (int i = 1; i <= 150; ++i) expected << QStringLiteral("pile %1").arg(i);
    expected << QStringLiteral("12.2 地盤");
    for (int i = 1; i <= 90; ++i) expected << QStringLiteral("ground %1").arg(i);
    EXPECT_EQ(all, expected);
    // Contents entries of the standardized report, each once.
    EXPECT_EQ(PageIndexList.filter(QStringLiteral("12.1 基礎・杭")).size(), 1);
}

} // namespace
