// Chapter 3 of the wall-type report: the check list from the shipped
// templates with its automatic entries, the message lists by class with
// their continuation over pages, and the end of the check list at a
// missing template.
#include "ReportSupport.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Scramble.h"
#include "platform/Text.h"
#include "walltype/calc/SeismicForce.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/report/ResultChapters.h"
#include "walltype/report/TextChapters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace kvw2;

namespace {

// KV_SOURCE_DIR is a macro that has to be a string literal, since QStringLiteral takes nothing
// else. The closing slash lets callers append a bare file name.
QString W2SourceTables() {
    return QStringLiteral(KV_SOURCE_DIR) + QStringLiteral("/data/KVW2/Table/");
}

// A file that cannot be opened gives the same empty array as an empty file. The round-trip test
// therefore asserts that the plain bytes are not empty before it compares anything with them.
QByteArray W2FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One call of a job writer: everything it drew, and the value it returned. RunUsage reads a result
// of -1 as "another page follows"; the last page of a full run is expected to return 1.
struct TUsagePage {
    std::vector<kv::TDrawRecord> records;
    int result = 0;

    QStringList Texts() const {
        QStringList t;
        for (const auto& r : records)
            if (r.Op == kv::TDrawOp::Text) t << r.Text;
        return t;
    }
    // The pointers refer into records, so they are good only while this page object lives and its
    // records stay unchanged. The match on y is exact, which works because the texts of one table
    // row share their y.
    std::vector<const kv::TDrawRecord*> TextsAt(int y) const {
        std::vector<const kv::TDrawRecord*> out;
        for (const auto& r : records)
            if (r.Op == kv::TDrawOp::Text && r.Points[0].y() == y) out.push_back(&r);
        return out;
    }
};

// Fixture for the page tests. Reset sets up globals, engine and template folder; a test then
// changes single settings and draws with RunUsage (a whole run) or CheckPage (one table page).
// RowY, EntryAt and MarksAt turn the drawn positions back into rows and cells of the entry column.
class WallUsageChapter : public ::testing::Test {
protected:
    void SetUp() override {
        // The reader is a global hook. The replacement captures this fixture, so TearDown must put
        // the saved one back before the fixture is destroyed. It copies profile at the time of the
        // call, so a test may still change profile after SetUp.
        savedProfile = ReadCheckListProfile;
        ReadCheckListProfile = [this](kv::TProfile& p) { p = profile; };
        Reset();
    }
    void TearDown() override {
        ReadCheckListProfile = savedProfile;
        bStdReport = false;
        nMsg = 0;
    }
    // The box building, no messages, default settings, the templates
    // installed scrambled in the program folder.
    void Reset() {
        w2reptest::BuildBox();
        e.PrnDpi = 600;
        // 600 / 25.4 gives about 23.62 dots per mm, so the 4961 x 7016 dots used here are 210 x
        // 297 mm, an A4 sheet.
        PrnDotPerMm = 600.0f / 25.4f;
        e.SetPaperGeometry(4961, 7016);
        // A scratch canvas that only serves to measure the fonts; nothing drawn on it is looked
        // at. Its size and resolution match the canvas in Run, so the cell sizes taken here hold
        // for the recorded pages.
        kv::TRecordingCanvas c(4961, 7016, 600);
        e.SetTextCell(c, Tw, Th, L);
        e.SetPrnFont(c, -8, w8, h8);
        // Left edge of the entry column, 40 cells in. It needs w8 from the line before, and the
        // helpers compare x with it exactly.
        c5 = e.PrnLeft + 40 * w8;
        for (auto& t : e.PrnKaiTmp) t.fill(0);
        for (auto& w : e.PrnKaiWrk) w.fill(0);
        bStdReport = true;
        GlobalOpt.fill(0);
        // 200 is the value that puts the mark on cell 0 of the choice line, as the page 6 test
        // shows.
        MatOpt[kMatWallShearN] = MatOpt[kMatBeamShearN] = 200;
        for (auto& m : MsgList) m.fill(0);
        nMsg = 0;
        nCommentValid = 0;
        nCommentLine = 0;
        strProjectName = QStringLiteral("壁式共同住宅");
        profile = kv::TProfile();
        strExeDir = kvtest::TempRoot() + QStringLiteral("/prog/");
        table = strExeDir + QStringLiteral("KVW2Data/Table/");
        ASSERT_TRUE(QDir().mkpath(table));
        // The list comes from the source folder, so a template added there is installed and
        // checked without a change here; only the expected count in the round-trip test has to
        // follow.
        templates = QDir(W2SourceTables()).entryList({QStringLiteral("*.txt")}, QDir::Files);
        for (const QString& f : templates)
            ASSERT_TRUE(kv::CopyFileScrambled(W2SourceTables() + f, table + f));
    }

    // Each call gets a new canvas, so the records hold this page alone. y goes in as the start
    // position and is passed by reference to the writer.
    TUsagePage Run(int job, int& y) {
        kv::TRecordingCanvas c(4961, 7016, 600);
        int tw = 0, th = 0, ls = 0;
        e.SetTextCell(c, tw, th, ls);
        TUsagePage page;
        page.result = e.JobWriters[static_cast<std::size_t>(job)](c, job, e.PrnLeft, tw, th, ls, y);
        page.records = c.Records();
        return page;
    }
    // Pages of job 9 from the given stage until the job ends.
    std::vector<TUsagePage> RunUsage(int stage = 0, int maxPages = 30) {
        std::vector<TUsagePage> pages;
        // Stage 0 starts with the cover and the table pages, stage 1 goes straight to the message
        // lists.
        e.JobID = static_cast<int16_t>(stage);
        // The writer keeps its progress in the engine between calls, so the counters are cleared
        // once per run and not once per page.
        e.PrnDone = e.PrnStartX = e.PrnStartY = 0;
        for (int p = 0; p < maxPages; ++p) {
            int y = e.PrnTop;
            pages.push_back(Run(9, y));
            // maxPages keeps a writer that goes on returning -1 from looping for ever; the last
            // page then still has -1, which a test can detect.
            if (pages.back().result != -1) break;
        }
        return pages;
    }
    // One table page of the check list.
    TUsagePage CheckPage(int page) {
        e.JobID = 0;
        // PrnDone selects the table page, so a page can be drawn without the ones before it.
        e.PrnDone = static_cast<int16_t>(page);
        int y = e.PrnTop;
        return Run(9, y);
    }
    // The y of the row whose entry-column template text is text (the n-th
    // such row).
    int RowY(const TUsagePage& p, const QString& text, int n = 0) const {
        // n is counted down last in the condition, so only matching rows use it up: n = 1 skips
        // the first match and returns the second. Without a match the result is -1.
        for (const auto& r : p.records)
            if (r.Op == kv::TDrawOp::Text && r.Points[0].x() == c5 && r.Text == text && n-- == 0)
                return r.Points[0].y();
        return -1;
    }
    // The texts of row y in the entry column k cells in (k > 0: values).
    QStringList EntryAt(const TUsagePage& p, int y, int k) const {
        QStringList t;
        for (const auto* r : p.TextsAt(y))
            if (r->Points[0].x() == c5 + k * w8) t << r->Text;
        return t;
    }
    // The cells (from c[5]) of the check marks on row y.
    std::vector<int> MarksAt(const TUsagePage& p, int y) const {
        std::vector<int> k;
        // A mark is drawn half a cell to the right of its box's first cell, and this takes that
        // shift off again. With w8 = 40, a mark 1260 dots right of c5 gives (1260 - 20) / 40 =
        // cell 31.
        for (const auto* r : p.TextsAt(y))
            if (r->Text == QStringLiteral("ﾚ")) k.push_back((r->Points[0].x() - w8 / 2 - c5) / w8);
        return k;
    }

    TReportEngine e;
    int Tw = 0, Th = 0, L = 0, w8 = 0, h8 = 0, c5 = 0;
    QString table;
    QStringList templates;
    kv::TProfile profile;
    std::function<void(kv::TProfile&)> savedProfile;
};

TEST_F(WallUsageChapter, NoMessagesListNoneUnderEachHeading) {
    const auto pages = RunUsage();
    // Cover and seven table pages, then the lists and 3.3 on one page.
    ASSERT_EQ(pages.size(), 9u);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(pages[static_cast<std::size_t>(p)].result, -1) << p;
    EXPECT_EQ(pages[8].result, 1);
    const QStringList t = pages[8].Texts();
    // One "none" entry for each of the three message classes.
    EXPECT_EQ(t.count(QStringLiteral("なし")), 3);
    for (const char* h :
         {"3.2 メッセージ一覧", "3.2.1 適用範囲外メッセージの一覧", "3.2.2 警告メッセージの一覧",
          "3.2.3 注意メッセージの一覧", "3.3 特別な調査又は研究の結果による場合"})
        EXPECT_EQ(t.count(QString::fromUtf8(h)), 1) << h;
    const QStringList cover = pages[0].Texts();
    EXPECT_TRUE(cover.contains(QStringLiteral("3. プログラムの使用状況")));
    EXPECT_TRUE(cover.contains(QStringLiteral("【建築物名称（棟毎）】 : 壁式共同住宅")));
    // The unscrambled copies are gone after every page.
    EXPECT_FALSE(QFileInfo::exists(strWorkBase + QStringLiteral("CHK1.txt")));
    EXPECT_FALSE(QFileInfo::exists(strWorkBase + QStringLiteral("CHK2.txt")));
}

TEST_F(WallUsageChapter, ContinuedListStartsWithTheFirstUnprintedMessage) {
    // 80 warnings and 20 notes, interleaved, each with its own count text.
    nMsg = 100;
    QStringList warnings, notes;
    for (int i = 1; i <= nMsg; ++i) {
        // Every fifth message is a note, so the two classes alternate in MsgList and the lists
        // have to sort them out. The list is filled from index 1.
        const bool note = i % 5 == 0;
        MsgList[static_cast<std::size_t>(i)] = {note ? 234 : 104, 1000 + i, 0, 0, 0};
        QString text;
        CheckMessageText(i, text);
        (note ? notes : warnings) << text;
    }
    const auto pages = RunUsage(1);
    ASSERT_GE(pages.size(), 2u);
    QStringList printed;
    int warningPages = 0;
    for (const TUsagePage& p : pages) {
        bool any = false;
        for (const auto& r : p.records) {
            if (r.Op != kv::TDrawOp::Text) continue;
            if (r.Text.startsWith(QStringLiteral("[警告]")) || r.Text.startsWith(QStringLiteral("[注意]"))) {
                printed << r.Text;
                any = any || r.Text.startsWith(QStringLiteral("[警告]"));
                // The whole line has to fit above the bottom margin, not just its top edge.
                EXPECT_LE(r.Points[0].y() + L, e.PrnBottom);
            }
        }
        warningPages += any ? 1 : 0;
    }
    // Without a second page of warnings the continuation would not be exercised at all.
    EXPECT_GE(warningPages, 2);
    // Comparing the full sequence catches a message lost, repeated or moved at a page break, and
    // shows that all warnings come before the notes.
    EXPECT_EQ(printed, warnings + notes);
    EXPECT_TRUE(pages[0].Texts().contains(QStringLiteral("なし"))); // no out-of-scope message
}

TEST_F(WallUsageChapter, MissingTemplateEndsTheCheckList) {
    struct Case {
        QString missing;
        std::size_t listsPage; // the page the message lists start on
    };
    const Case cases[] = {{QStringLiteral("ChkW0.txt"), 1},
                          {QStringLiteral("ChkW3-2.txt"), 3},
                          {QStringLiteral("ChkW7-1.txt"), 7}};
    for (const Case& c : cases) {
        // Puts back the template that the previous case removed, so that exactly one is missing in
        // each case.
        for (const QString& f : templates)
            ASSERT_TRUE(kv::CopyFileScrambled(W2SourceTables() + f, table + f));
        ASSERT_TRUE(QFile::remove(table + c.missing));
        const auto pages = RunUsage();
        ASSERT_GT(pages.size(), c.listsPage) << c.missing.toStdString();
        // The heading must appear on the expected page and on no other. With ChkW3-2.txt gone, the
        // cover and two table pages come first and the lists take index 3.
        for (std::size_t p = 0; p < pages.size(); ++p)
            EXPECT_EQ(pages[p].Texts().contains(QStringLiteral("3.2 メッセージ一覧")), p == c.listsPage)
                << c.missing.toStdString() << " " << p;
        EXPECT_EQ(pages.back().result, 1);
    }
}

TEST_F(WallUsageChapter, Page6MarksTheShearIncrease) {
    struct Case {
        int value;
        int mark;
        QStringList number;
    };
    // The option is in hundredths: 200 marks the box at cell 0, 250 the one at cell 14, and 150
    // fits neither, so it marks cell 31 and prints 1.50 at cell 40.
    const Case cases[] = {{200, 0, {}}, {150, 31, {"1.50"}}, {250, 14, {}}};
    for (const Case& c : cases) {
        // Only the beam option changes. The wall row must stay on cell 0, which shows that each
        // row follows its own option.
        MatOpt[kMatBeamShearN] = static_cast<int16_t>(c.value);
        const TUsagePage page = CheckPage(6);
        const QString choices = QStringLiteral("□2.0");
        // Rows 13 (wall beams) and 15 (walls) share the choice line.
        int beams = -1, walls = -1;
        for (const auto& r : page.records)
            if (r.Op == kv::TDrawOp::Text && r.Points[0].x() == c5 && r.Text.startsWith(choices))
                (beams < 0 ? beams : walls) = r.Points[0].y();
        ASSERT_GT(walls, beams) << c.value;
        EXPECT_EQ(MarksAt(page, beams), std::vector<int>{c.mark}) << c.value;
        EXPECT_EQ(EntryAt(page, beams, 40), c.number) << c.value;
        EXPECT_EQ(MarksAt(page, walls), std::vector<int>{0}) << c.value;
    }
}

TEST_F(WallUsageChapter, Page5StoreyShearIncrease) {
    struct Case {
        float ratio; // on floor 1, X
        bool increased;
        QStringList text;
    };
    const Case cases[] = {{1.0f, false, {}}, {1.25f, true, {"1.250"}}};
    for (const Case& c : cases) {
        for (auto& t : e.PrnKaiTmp) t[10] = t[11] = 1.0f;
        e.PrnKaiTmp[1][10] = c.ratio;
        const TUsagePage page = CheckPage(5);
        const int none = RowY(page, QStringLiteral("□割増しなし"));
        const int with = RowY(page, QStringLiteral("□割増率R="));
        ASSERT_GT(none, 0);
        // The two choices are on neighbouring rows, one row pitch of 1.4 text heights apart.
        ASSERT_EQ(with, none + kv::Trunc(1.4 * h8));
        EXPECT_EQ(MarksAt(page, none).size(), c.increased ? 0u : 1u);
        EXPECT_EQ(MarksAt(page, with).size(), c.increased ? 1u : 0u);
        EXPECT_EQ(EntryAt(page, with, 10), c.text);
    }
}

TEST_F(WallUsageChapter, Page2LeavesEmptySpanCellsEmpty) {
    profile.nSpanX = 0;
    profile.nSpanY = 3;
    // Close to zero but not zero: a length this small must also leave its cell empty, while the Y
    // values beside it are printed.
    profile.fSpanX = 0.001f;
    profile.fSpanY = 6.5f;
    profile.fTakasa1 = 9.85f;
    const TUsagePage page = CheckPage(2);
    const QString spans = QStringLiteral("X方向 :");
    int counts = -1, lengths = -1;
    // Both rows begin with the same text, so they are told apart by order: the first match is the
    // span counts, the next the span lengths.
    for (const auto& r : page.records)
        if (r.Op == kv::TDrawOp::Text && r.Points[0].x() == c5 && r.Text.startsWith(spans))
            (counts < 0 ? counts : lengths) = r.Points[0].y();
    ASSERT_GT(lengths, counts);
    EXPECT_TRUE(EntryAt(page, counts, 8).isEmpty());
    EXPECT_EQ(EntryAt(page, counts, 34), QStringList{"3"});
    EXPECT_TRUE(EntryAt(page, lengths, 8).isEmpty());
    EXPECT_EQ(EntryAt(page, lengths, 34), QStringList{"6.5"});
    const int pitch = kv::Trunc(1.4 * h8);
    // The counts are on row 9, so 8 pitches up is row 1 and 5 pitches up is row 4.
    EXPECT_EQ(EntryAt(page, counts - 8 * pitch, 13), QStringList{"9.85"}); // row 1
    // The box's two floors below the roof, both general (row 4).
    const int floors = counts - 5 * pitch;
    EXPECT_EQ(EntryAt(page, floors, 13), QStringList{"2"});
}

TEST_F(WallUsageChapter, ShippedTemplatesSurviveAScrambleRoundTrip) {
    ASSERT_EQ(templates.size(), 15);
    const QString scrambled = kvtest::TempRoot() + QStringLiteral("/s.txt");
    const QString back = kvtest::TempRoot() + QStringLiteral("/b.txt");
    // Where the build installs them, when it has.
    QString installed;
    // There is no break, so the last folder that exists wins. When none exists, installed stays
    // empty and the comparison with the installed copies is skipped.
    for (const QString& bin :
         {qEnvironmentVariable("KV_TEST_BIN"), qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
          QCoreApplication::applicationDirPath() + "/../bin"})
        if (QFileInfo(bin + "/KVW2Data/Table").isDir()) installed = bin + "/KVW2Data/Table/";
    for (const QString& f : templates) {
        const QByteArray plain = W2FileBytes(W2SourceTables() + f);
        ASSERT_FALSE(plain.isEmpty()) << f.toStdString();
        ASSERT_TRUE(kv::CopyFileScrambled(W2SourceTables() + f, scrambled));
        // Makes sure that the copy changes the bytes; a plain copy would pass the round trip as
        // well.
        EXPECT_NE(W2FileBytes(scrambled), plain) << f.toStdString();
        // The same call undoes the scrambling, so a second pass must give back the original bytes.
        ASSERT_TRUE(kv::CopyFileScrambled(scrambled, back));
        EXPECT_EQ(W2FileBytes(back), plain) << f.toStdString();
        // Every line is code page 932 text that reads back unchanged, and a
        // table page's line stays inside its cell: the item texts from
        // column 13 to the number column's edge, the entry texts from column
        // 40 to the limit column's edge.
        const int cells = f.endsWith("-1.txt") ? 16 : f.endsWith("-2.txt") ? 50 : 1000;
        for (const QByteArray& line : plain.split('\n')) {
            const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
            EXPECT_EQ(kv::ToAnsi(kv::FromAnsi(l)), l) << f.toStdString();
            EXPECT_LE(l.size(), cells) << f.toStdString() << " " << kv::FromAnsi(l).toStdString();
        }
        if (!installed.isEmpty()) {
            ASSERT_TRUE(kv::CopyFileScrambled(installed + f, back)) << f.toStdString();
            EXPECT_EQ(W2FileBytes(back), plain) << f.toStdString();
        }
    }
    // A page prints its templates line by line.
    const TUsagePage page = CheckPage(4);
    const QStringList t = page.Texts();
    for (const QByteArray& line : W2FileBytes(W2SourceTables() + "ChkW4-2.txt").split('\n'))
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(t.contains(kv::FromAnsi(line.endsWith('\r') ? line.chopped(1) : line)));
        }
}

// Every check mark of the automatic entries falls on a box of its row's
// template line and every value on blanks: the templates' rows match the
// entries, in every choice the model can make.
TEST_F(WallUsageChapter, AutomaticEntriesLandOnTheirTemplateCells) {
    // Each entry is a page number and the settings to make before it is drawn. Several entries for
    // one page drive it into different choices, so that marks and values land on different cells.
    const std::pair<int, std::function<void()>> variants[] = {
        {1, [] {}},
        {1,
         [] {
             nMsg = 3;
             MsgList[1] = {114, -1, -1, -1, 0};
             MsgList[2] = {104, -1, -1, -1, 0};
             MsgList[3] = {234, -1, -1, -1, 0};
         }},
        {2,
         [this] {
             profile.fTakasa1 = 8.5f, profile.fTakasa2 = 8.2f, profile.fMenseki1 = 480,
             profile.fMenseki2 = 160;
             profile.nSpanX = 4, profile.nSpanY = 2, profile.fSpanX = 5.4f, profile.fSpanY = 6.0f;
         }},
        {2, [] { GlobalOpt[kOptGroundType] = 0; }},
        {2, [] { GlobalOpt[kOptGroundType] = 2; }},
        {5, [] {}},
        {5,
         [this] {
             e.PrnKaiTmp[0][11] = 1.3f;
             GlobalOpt[kOptSeismicForce] = 1;
             GlobalOpt[kOptPeriod] = 1;
             KaiKind[0][kKaiKindFloor] = 0;
             SnowOpt = {1, 20, 30, 1, 0, 0};
             e.PrnKaiWrk[1][5] = 2;
         }},
        {5,
         [] {
             KaiKind[0][kKaiKindFloor] = 0;
             SnowOpt = {2, 30, 150, 0, 0, 0};
             SetELoadCoef(0, 8400);
         }},
        {6, [] { MatOpt[kMatWallShearN] = 150, MatOpt[kMatBeamShearN] = 250; }},
        {6, [] { GlobalOpt[kOptSlabGain] = 1, GlobalOpt[kOptInflection] = 1; }},
    };
    const QByteArray box = kv::ToAnsi(QStringLiteral("□"));
    for (const auto& [pageNo, set] : variants) {
        // Has to come before set(), since it would overwrite the variant's settings.
        Reset();
        set();
        const TUsagePage page = CheckPage(pageNo);
        // The template line of each row, by its y.
        std::map<int, QByteArray> lines;
        // The first text at the column's left edge on a row is taken as the template line; later
        // ones at the same place are ignored.
        for (const auto& r : page.records)
            if (r.Op == kv::TDrawOp::Text && r.Points[0].x() == c5 && !lines.count(r.Points[0].y()))
                lines[r.Points[0].y()] = kv::ToAnsi(r.Text);
        ASSERT_FALSE(lines.empty()) << pageNo;
        const int firstRow = lines.begin()->first;
        int marks = 0;
        for (const auto& r : page.records) {
            // Text exactly at c5 is the template itself. A mark on cell 0 is still checked,
            // because its half-cell shift puts it to the right of c5.
            if (r.Op != kv::TDrawOp::Text || r.Points[0].x() <= c5 || r.Points[0].x() >= c5 + 51 * w8)
                continue;
            const int y = r.Points[0].y();
            if (y < firstRow) continue; // the heading rows and the title above
            ASSERT_TRUE(lines.count(y)) << pageNo << " " << r.Text.toStdString();
            const QByteArray& line = lines[y];
            if (r.Text == QStringLiteral("ﾚ")) {
                ++marks;
                const int k = (r.Points[0].x() - w8 / 2 - c5) / w8;
                // The division above rounds down, so this confirms that the mark sits exactly on
                // the grid.
                EXPECT_EQ(r.Points[0].x(), c5 + k * w8 + w8 / 2);
                // Two bytes, because the box is one full-width character in code page 932; a mark
                // one cell off would cut into a neighbouring character.
                EXPECT_EQ(line.mid(k, 2), box)
                    << pageNo << " row text " << kv::FromAnsi(line).toStdString() << " cell " << k;
            } else {
                const int k = (r.Points[0].x() - c5) / w8;
                // The value's full width must be blank: "1.50" at cell 40 needs cells 40 to 43
                // free. Past the end of the line mid() returns fewer bytes or none, which counts
                // as blank.
                const QByteArray under = line.mid(k, kv::AnsiLength(r.Text));
                EXPECT_EQ(under.trimmed(), QByteArray())
                    << pageNo << " " << r.Text.toStdString() << " over " << kv::FromAnsi(line).toStdString();
            }
        }
        // Guards against a page that draws no marks and so passes the checks above without testing
        // anything.
        EXPECT_GT(marks, 0) << pageNo;
    }
}

} // namespace
