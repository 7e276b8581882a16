// Chapter 3 of the report (job 14: the check list, the message lists and
// the special-study comments) and chapter 15, the input echo (job 118),
// drawn on a recording canvas with the installed check-list templates.
#include "CheckListFixture.h"
#include "model/CheckMessages.h"
#include "model/ReportHeader.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Scramble.h"
#include "platform/Text.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

using CheckListTest = kvtest::CheckListFixture;
using kvtest::SourceTables;

// A code of the given class from the message table.
int CodeOfClass(int cls) {
    // The first match in table order wins, and codes from CheckMessageMergeNoteCode upwards are
    // passed over. A class without a code gives -1, so a caller should test for a result above 0
    // before it puts the code in the message list.
    for (const auto& e : CheckMessageTexts())
        if (CheckMessageClass(e.Code) == cls && e.Code < CheckMessageMergeNoteCode) return e.Code;
    return -1;
}

// MsgList is filled from index 1, because nMsg is raised before it serves as the index; entry 0 is
// not touched. Each call starts again from nMsg = 0, so an empty list means no messages, although
// older entries stay in the array beyond nMsg.
void SetMessages(std::initializer_list<int> codes) {
    nMsg = 0;
    for (int c : codes) {
        ++nMsg;
        MsgList[static_cast<std::size_t>(nMsg)] = MsgEntry{static_cast<int16_t>(c), -1, -1, -1, -1};
    }
}

// ---------------------------------------------------------------------------
// Driver and templates
// ---------------------------------------------------------------------------

TEST_F(CheckListTest, FullCheckListIsTwentyOnePagesThenTheMessageListsOnANewPage) {
    // PrnDone is the page number the check list works from, and a drawn page raises it by one. The
    // answer -1 asks for another page and 1 ends the list. The loop may go on to page 25, so a
    // list that is too long fails on the count below instead of running on.
    form->PrnDone = 0;
    std::vector<int> results;
    for (int page = 0; page <= 25; ++page) {
        NewPage();
        const int before = form->PrnDone;
        results.push_back(form->PageOutCheckList(*canvas, form->PrnLeft, y0, L, Th, Tw));
        EXPECT_EQ(form->PrnDone, before + 1) << "page " << page;
        if (results.back() == 1) break;
    }
    // Pages 0 to 20 make 21 calls: twenty answers of -1 and a closing 1.
    ASSERT_EQ(results.size(), 21u);
    for (std::size_t i = 0; i + 1 < results.size(); ++i) EXPECT_EQ(results[i], -1) << i;
    EXPECT_EQ(results.back(), 1);

    // The same list is now drawn through job 14. Its 21 pages take indexes 0 to 20, so the message
    // lists begin at index 21, and at least 22 pages must exist before that index is read.
    std::vector<int> r;
    const auto pages = UsagePages(&r);
    ASSERT_GE(pages.size(), 22u);
    const QStringList cover = TextsOf(pages[0]);
    EXPECT_TRUE(cover.contains(QStringLiteral("3. プログラムの使用状況")));
    EXPECT_TRUE(cover.contains(QStringLiteral("3.1 チェックリスト")));
    EXPECT_FALSE(cover.filter(QStringLiteral("【構造計算チェックリスト】")).isEmpty());
    for (int k = 1; k < 21; ++k) EXPECT_FALSE(TextsOf(pages[k]).contains(QStringLiteral("3.1 チェックリスト")));
    const QStringList next = TextsOf(pages[21]);
    ASSERT_FALSE(next.isEmpty());
    // Index 0 means that the heading is the first text drawn on its page, so nothing of the check
    // list stands before it.
    EXPECT_EQ(next.indexOf(QStringLiteral("3.2 メッセージ一覧")), 0);
    EXPECT_TRUE(next.contains(QStringLiteral("3.3 特別な調査又は研究の結果による場合")));
    EXPECT_EQ(r.back(), 1);
    // The plain copies never stay behind.
    EXPECT_FALSE(QFileInfo::exists(strWorkBase + QStringLiteral("CHK1.txt")));
    EXPECT_FALSE(QFileInfo::exists(strWorkBase + QStringLiteral("CHK2.txt")));
}

TEST_F(CheckListTest, EveryTemplatePageFitsAboveTheBottomRuleWithItsFootnotes) {
    for (int page = 1; page <= 20; ++page) {
        ASSERT_EQ(CheckPage(page), page < 20 ? -1 : 1);
        EXPECT_LE(LowestDrawn(), form->PrnBottom) << "page " << page;
        // Pages 19 and 20 show the scope figures, which have a test of their own below; the row
        // positions are checked for pages 1 to 18.
        if (page > 18) continue;
        // Every row of the shorter template got its place.
        ASSERT_GE(form->LineNum.size(), 2u) << page;
        // Entry 0 of LineNum is no row, so the check starts at 1. A value above 0 is the y
        // position of a row that was placed.
        for (std::size_t i = 1; i < form->LineNum.size(); ++i) EXPECT_GT(form->LineNum[i], 0) << page << " " << i;
    }
    // Page 1's last footnote is drawn.
    CheckPage(1);
    EXPECT_NE(Text(QStringLiteral("*5 別途計算している部分に使用している数値との整合性が確認されていること")), nullptr);
}

TEST_F(CheckListTest, SecondTemplateWithNIsPreferredAndAMissingTemplateEndsTheList) {
    CheckPage(5);
    QFile plain(SourceTables() + QStringLiteral("/Chk5-2.txt"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    const QString firstRow = kv::FromAnsi(plain.readLine()).trimmed();
    // The row read from the source table is searched as a part of the drawn texts, so it is also
    // found when the page draws it inside a longer text.
    EXPECT_NE(canvas->Texts().filter(firstRow).size(), 0);

    Install(QStringLiteral("Chk5-2n.txt"), {QStringLiteral("別の記入欄 一行目"), QStringLiteral("二行目")});
    CheckPage(5);
    EXPECT_NE(Text(QStringLiteral("別の記入欄 一行目")), nullptr);
    // Entry 0 plus the two installed rows make 3. The first template of the page is longer, but
    // the shorter one of the pair sets the number of rows.
    EXPECT_EQ(form->LineNum.size(), 3u); // the shorter template gives two rows

    ASSERT_TRUE(QFile::remove(table + QStringLiteral("Chk7-1.txt")));
    // Page 6 still answers -1: it does not look ahead, and the gap shows when page 7 itself is
    // asked for.
    EXPECT_EQ(CheckPage(6), -1);
    EXPECT_EQ(CheckPage(7), 1);
    // PrnDone stays at 7 because a page without its template is not counted; a drawn page would
    // have left 8.
    EXPECT_EQ(form->PrnDone, 7);
    EXPECT_TRUE(canvas->Records().empty());
    // In job 14 the list ends after page 6 and 3.2 starts the next page.
    const auto pages = UsagePages();
    // Pages 0 to 6 are drawn, 7 is the empty one and 8 carries heading 3.2, so nine pages are
    // needed before the indexes below can be read.
    ASSERT_GE(pages.size(), 9u);
    EXPECT_TRUE(pages[7].empty()); // the page of the missing template stays empty
    EXPECT_EQ(TextsOf(pages[8]).indexOf(QStringLiteral("3.2 メッセージ一覧")), 0);
}

TEST_F(CheckListTest, TemplatesThatCannotBeUnscrambledCountAsMissing) {
    // The cover's template missing: the list ends after the title block.
    ASSERT_TRUE(QFile::remove(table + QStringLiteral("Chk0.txt")));
    EXPECT_EQ(CheckPage(0), 1);
    EXPECT_EQ(form->PrnDone, 0);
    // The title block is drawn before the cover's template is needed, so it is on the sheet
    // although the list ends there. A later page, such as page 3 below, draws nothing at all in
    // the same case.
    EXPECT_FALSE(canvas->Texts().filter(QStringLiteral("【記入年月日】")).isEmpty());
    // No plain copy can be made: a template page counts as missing.
    strWorkBase = kvtest::TempRoot() + QStringLiteral("/no-such-folder/KVE1");
    EXPECT_EQ(CheckPage(3), 1);
    EXPECT_TRUE(canvas->Records().empty());
    // The list ends quietly: neither of the two failures brings up a message box.
    EXPECT_EQ(boxes.Boxes().size(), 0u);
}

TEST_F(CheckListTest, LongForeignTemplateStopsAtTheBottomRule) {
    QStringList rows;
    for (int i = 1; i <= 150; ++i) rows << QStringLiteral("行%1").arg(i);
    Install(QStringLiteral("Chk4-1.txt"), rows);
    Install(QStringLiteral("Chk4-2.txt"), rows);
    EXPECT_EQ(CheckPage(4), -1);
    // All 150 template rows get an entry, plus entry 0, even those that find no place on the page.
    // Such a row is known by its position: CheckRowY answers -1 for it.
    EXPECT_EQ(form->LineNum.size(), 151u);
    EXPECT_LE(LowestDrawn(), form->PrnBottom);
    EXPECT_NE(Text(QStringLiteral("行60")), nullptr);
    EXPECT_EQ(Text(QStringLiteral("行150")), nullptr);
    EXPECT_EQ(form->CheckRowY(150), -1);
}

TEST_F(CheckListTest, LongTemplateKeepsItsLastRowAndBottomRuleInsideThePageWhereverItStarts) {
    QStringList rows;
    for (int i = 1; i <= 150; ++i) rows << QStringLiteral("行%1").arg(i);
    Install(QStringLiteral("Chk4-1.txt"), rows);
    Install(QStringLiteral("Chk4-2.txt"), rows);
    const TCheckGrid g = Grid();
    // Every start within one row pitch: the last row falls at every place
    // relative to the bottom rule.
    for (int shift = 0; shift < g.p; shift += 7) {
        NewPage();
        y0 += shift;
        form->PrnDone = 4;
        ASSERT_EQ(form->PageOutCheckList(*canvas, form->PrnLeft, y0, L, Th, Tw), -1);
        // Rows that did not fit answer -1, so counting up while the next position is above 0 stops
        // at the last row that was drawn. The row table itself is no help here, since it also
        // holds the rows without a place.
        int last = 0;
        while (last + 1 < static_cast<int>(form->LineNum.size()) && form->CheckRowY(last + 1) > 0) ++last;
        ASSERT_GT(last, 1);
        const int rowY = form->CheckRowY(last);
        const int closing = rowY + g.p;
        // The rule below the last row lies inside the text area, and the
        // row's text above it.
        EXPECT_LE(closing, form->PrnBottom) << "shift " << shift;
        const auto* text = Text(QStringLiteral("行%1").arg(last));
        ASSERT_NE(text, nullptr);
        // Font.Height can be negative, as in the echo test below, so its absolute value is added
        // to the top of the text to get its lower edge.
        EXPECT_LE(text->Points[0].y() + std::abs(text->Font.Height), std::min(closing, form->PrnBottom)) << "shift " << shift;
        // The rule that closes the table is still black when the page is done:
        // the white strokes that end the grid never cover it.
        kv::TColor finalColour = kv::clWhite;
        bool seen = false;
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line)) {
            const QPoint a = r.Points[0], b = r.Points[1];
            // Lines that are not horizontal, or that do not reach from the first rule to the last,
            // cannot cover the whole closing rule.
            if (a.y() != b.y() || std::min(a.x(), b.x()) > g.Rule[0] || std::max(a.x(), b.x()) < g.Rule[10]) continue;
            if (std::abs(a.y() - closing) * 2 > std::max(1, r.Pen.Width)) continue;
            finalColour = r.Pen.Color;
            seen = true;
        }
        EXPECT_TRUE(seen) << "shift " << shift;
        EXPECT_EQ(finalColour, kv::clBlack) << "shift " << shift;
    }
}

TEST_F(CheckListTest, PageDrawnAloneFromItsCheckpointIsTheSame) {
    // The first drawing of page 12 follows page 11, the second follows page 12 itself. Equal
    // records mean that the page does not depend on the page drawn before it.
    for (int page = 0; page <= 12; ++page) CheckPage(page);
    const auto inSequence = canvas->Records();
    CheckPage(12);
    const auto alone = canvas->Records();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(inSequence.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(inSequence[i].Points, alone[i].Points);
        EXPECT_EQ(inSequence[i].Text, alone[i].Text);
    }
}

// ---------------------------------------------------------------------------
// Grid
// ---------------------------------------------------------------------------

TEST_F(CheckListTest, GridColumnsRulesHeadAndErase) {
    CheckPage(3);
    const TCheckGrid g = Grid();
    const int x0 = form->PrnLeft, w = 33;
    // Column starts in text cells of 33 pixels from the left margin: column 5 lies at 40 x 33 =
    // 1320 pixels. Each rule stands half a cell to the left of its column.
    const int m[10] = {1, 4, 13, 30, 35, 40, 91, 102, 109, 114};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(g.Col[k], x0 + w * m[k]);
        EXPECT_EQ(g.Rule[k], g.Col[k] - kv::Round(0.5 * w));
    }
    // There are ten columns but eleven rules. The last rule closes the table on the right and has
    // no column behind it, so it is checked on its own.
    EXPECT_EQ(g.Rule[10], x0 + 122 * w);
    EXPECT_EQ(g.p, 94);
    EXPECT_EQ(g.d, 13);
    EXPECT_EQ(g.s, 80);

    // Head texts at their columns.
    EXPECT_EQ(Text(QStringLiteral("非該当"))->Points[0].x(), g.Col[4]);
    EXPECT_EQ(Text(QStringLiteral("計算書"))->Points[0].x(), g.Col[7]);
    const int top = form->PrnTop;
    EXPECT_EQ(Text(QStringLiteral("章"))->Points[0].y(), top + g.d);
    EXPECT_EQ(Text(QStringLiteral("番号"))->Points[0].y(), top + g.d + g.s);
    // The head holds two text lines of 80 pixels below a gap of 13, which puts its lower edge 173
    // pixels under the top.
    const int headBottom = top + g.d + 2 * g.s;
    bool slanted = false, whiteBottom = false;
    int whiteVerticals = 0;
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line)) {
        const QPoint a = r.Points[0], b = r.Points[1];
        // The slanted stroke of the head runs from three cells right of rule 5 at the top down to
        // rule 5 at the head's lower edge.
        if (a == QPoint(g.Rule[5] + 3 * w, top) && b == QPoint(g.Rule[5], headBottom)) slanted = true;
        if (r.Pen.Color == kv::clWhite && a.x() == b.x()) ++whiteVerticals;
        if (r.Pen.Color == kv::clWhite && a.y() == form->PrnBottom && b.y() == form->PrnBottom) whiteBottom = true;
    }
    EXPECT_TRUE(slanted);
    // One white stroke for each of the eleven rules takes away the part of the grid below the last
    // row.
    EXPECT_EQ(whiteVerticals, 11);
    EXPECT_TRUE(whiteBottom);
    // The erase starts at the rule below the last row.
    const int last = form->LineNum.back();
    bool closing = false;
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line))
        if (r.Pen.Color == kv::clBlack && r.Points[0] == QPoint(g.Rule[0], last + g.p) &&
            r.Points[1] == QPoint(g.Rule[10], last + g.p))
            closing = true;
    EXPECT_TRUE(closing);

    // The title above the table ends at rule(10).
    const QStringList t = canvas->Texts();
    // value(0) gives an empty string when nothing matches, so a missing title fails at the
    // assertion instead of reading past the list.
    const QString title = t.filter(QStringLiteral(" Ver.")).value(0);
    ASSERT_FALSE(title.isEmpty());
    const auto* rec = Text(title);
    // The title is set flush right: its start plus 33 pixels for each unit of its ANSI length
    // meets the last rule.
    EXPECT_EQ(rec->Points[0].x() + w * kv::AnsiLength(title), g.Rule[10]);
    EXPECT_EQ(rec->Points[0].y(), top - g.d - g.h);

    // Under the report's page header, which begins with the same title, the
    // page names the program once: the header's.
    QString start, end, reason;
    MakeReportHeader(false, form->HyoteiHeader, start, end, reason);
    ASSERT_TRUE(form->HyoteiHeader.startsWith(title)) << form->HyoteiHeader.toStdString();
    CheckPage(3);
    EXPECT_TRUE(canvas->Texts().filter(QStringLiteral(" Ver.")).isEmpty());
    EXPECT_NE(Text(QStringLiteral("非該当")), nullptr);
}

// ---------------------------------------------------------------------------
// Page 1
// ---------------------------------------------------------------------------

TEST_F(CheckListTest, PageOneMarksFromTheMessageCounters) {
    const TCheckGrid g = Grid();
    // Gives the x positions of the tick marks in one row. LineNum is read at the time of the call,
    // so the row positions belong to the page drawn last. Since the whole list is compared, a
    // second mark in the row fails the test just as a missing one does.
    auto marksOn = [&](int row) {
        std::vector<int> xs;
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
            if (r.Text == QStringLiteral("ﾚ") && r.Points[0].y() == form->LineNum[static_cast<std::size_t>(row)])
                xs.push_back(r.Points[0].x());
        return xs;
    };
    CheckPage(1);
    for (int row : {1, 2, 5}) EXPECT_EQ(marksOn(row), std::vector<int>{g.Col[5] + 33 / 2}) << row;
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text)) EXPECT_NE(r.Text, QStringLiteral("3"));

    // Without warnings rows 1, 2 and 5 are ticked in the first box. Three warnings move the tick
    // of row 2 by 8 cells, 264 pixels, to the right and print the count 17 cells from the column
    // start, while row 1 keeps its tick.
    CalcCond[kSumMsgWarnings] = 3; // three warnings
    CheckPage(1);
    EXPECT_EQ(marksOn(1), std::vector<int>{g.Col[5] + 16});
    EXPECT_EQ(marksOn(2), std::vector<int>{g.Col[5] + 8 * 33 + 16});
    const auto* count = Text(QStringLiteral("3"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Points[0], QPoint(g.Col[5] + 17 * 33, form->LineNum[2]));
    // Numbers, column 7 and the note marks.
    EXPECT_EQ(canvas->Texts().filter(QStringLiteral("自動")).size(), 4); // the head and rows 1, 2, 5
    const QStringList t = canvas->Texts();
    int last = -1;
    for (int k = 1; k <= 5; ++k) {
        const int at = t.indexOf(QRegularExpression(QStringLiteral("\\*%1 .*").arg(k)));
        // Each note must be found after the one before it. A missing note gives -1, which is never
        // above the last index, so this one check covers both presence and order.
        EXPECT_GT(at, last) << k;
        last = at;
    }
    EXPECT_EQ(Text(QStringLiteral("   8"))->Points[0].y(), form->LineNum[13]);
    EXPECT_EQ(Text(QStringLiteral("ﾒｯｾｰｼﾞ等"))->Points[0], QPoint(g.Col[1], form->LineNum[1]));
}

// ---------------------------------------------------------------------------
// Message lists
// ---------------------------------------------------------------------------

class MessageListTest : public CheckListTest {
protected:
    // The pages of job 14 from step 1 on.
    std::vector<QStringList> ListPages() {
        std::vector<QStringList> pages;
        // Step 0 of the job is the check list; starting at step 1 goes straight to the message
        // lists. JobID and PrnDone are set here once and then carry the progress from page to
        // page.
        form->JobID = 1;
        form->PrnDone = 0;
        for (int p = 0; p < 20; ++p) {
            NewPage();
            const int r = form->PageOutUsage(*canvas, form->PrnLeft, y0, L, Th, Tw);
            pages.push_back(canvas->Texts());
            if (r != -1) break;
        }
        return pages;
    }
    // Collects the texts between a heading and the next text that begins with "3.". A heading that
    // is not there gives an empty list, which differs from an empty message list, printed as "なし".
    // It needs the numbered headings of the standard report.
    static QStringList Section(const QStringList& t, const QString& head) {
        const int a = t.indexOf(head);
        if (a < 0) return {};
        QStringList out;
        for (int i = a + 1; i < t.size() && !t[i].startsWith(QStringLiteral("3.")); ++i) out << t[i];
        return out;
    }
    const QString k321 = QStringLiteral("3.2.1 適用範囲外メッセージの一覧");
    const QString k322 = QStringLiteral("3.2.2 警告メッセージの一覧");
    const QString k323 = QStringLiteral("3.2.3 注意メッセージの一覧");
};

TEST_F(MessageListTest, KindsAndEmptyLists) {
    // Class 0 is a warning and -1 a note; classes 1 and 3 both belong to the out-of-scope list.
    const int warn = CodeOfClass(0), note = CodeOfClass(-1), out1 = CodeOfClass(1), fatal = CodeOfClass(3);
    ASSERT_GT(warn, 0);
    ASSERT_GT(note, 0);
    ASSERT_GT(out1, 0);
    ASSERT_GT(fatal, 0);
    // The argument is a position in MsgList, counted from 1, and not a message code.
    auto text = [](int row) {
        QString s;
        CheckMessageText(row, s);
        return s;
    };
    SetMessages({});
    QStringList t = ListPages().front();
    for (const QString& h : {k321, k322, k323}) EXPECT_EQ(Section(t, h), QStringList{QStringLiteral("なし")}) << h.toStdString();
    EXPECT_EQ(t.indexOf(QStringLiteral("3.2.2 注意メッセージの一覧")), -1);

    // The same code twice has to give two lines: equal messages are not merged.
    SetMessages({warn, warn});
    t = ListPages().front();
    EXPECT_EQ(Section(t, k321), QStringList{QStringLiteral("なし")});
    EXPECT_EQ(Section(t, k322), (QStringList{text(1), text(2)}));
    EXPECT_EQ(Section(t, k323), QStringList{QStringLiteral("なし")});

    // Alternating kinds keep list order; class 3 stands with classes 1 and 2.
    SetMessages({note, out1, warn, fatal, note, warn});
    t = ListPages().front();
    // Entry 2 has class 1 and entry 4 class 3. The other lists take entries 3 and 6 (warnings) and
    // 1 and 5 (notes), each in the order of the message list.
    EXPECT_EQ(Section(t, k321), (QStringList{text(2), text(4)}));
    EXPECT_EQ(Section(t, k322), (QStringList{text(3), text(6)}));
    EXPECT_EQ(Section(t, k323), (QStringList{text(1), text(5)}));
}

TEST_F(MessageListTest, LineThatDoesNotFitIsPrintedOnceAtTheTopOfTheNextPage) {
    const int warn = CodeOfClass(0), note = CodeOfClass(-1);
    // 100 entries: warnings and notes alternating.
    nMsg = 0;
    // Odd positions take the warning and even ones the note, which gives 50 of each.
    for (int i = 1; i <= 100; ++i) MsgList[static_cast<std::size_t>(++nMsg)] = MsgEntry{static_cast<int16_t>(i % 2 ? warn : note), -1, -1, -1, -1};
    form->SetPageGeometry(4961, 3000, 600, 7016 / 297.0); // a short page
    const auto pages = ListPages();
    ASSERT_GE(pages.size(), 3u);
    QStringList all;
    for (const auto& p : pages) all += p;
    // Every entry exactly once.
    for (int i = 1; i <= 100; ++i) {
        QString s;
        CheckMessageText(i, s);
        // A line lost at a page break would give 49, and one printed on both pages 51.
        EXPECT_EQ(all.count(s), 50) << i; // the 50 entries of a kind share their text
    }
    EXPECT_EQ(all.count(k322), 1);
    EXPECT_EQ(all.count(k323), 1);
    // A continued list starts with an entry, under no repeated heading.
    for (std::size_t k = 1; k < pages.size(); ++k) {
        ASSERT_FALSE(pages[k].isEmpty());
        // A page may also open with the heading of the next list or section, so the check is for
        // pages that begin with anything else.
        if (!pages[k].front().startsWith(QStringLiteral("3."))) {
            EXPECT_FALSE(pages[k].front().isEmpty());
        }
    }
}

TEST_F(MessageListTest, NextHeadingMovesToANewPageWhenSevenLinesDoNotFit) {
    const int warn = CodeOfClass(0);
    SetMessages({warn});
    // Place the page bottom so that the out-of-scope list leaves fewer than
    // seven lines: its heading block, one "なし", then less than 7 lines.
    NewPage();
    const int headings = 2 * Th * 2; // two headings of two lines each
    // Six lines are left below the two headings and "なし" takes one of them. The five that remain
    // are fewer than the seven the next heading asks for.
    form->PrnBottom = form->PrnTop + headings + 6 * L;
    form->JobID = 1;
    form->PrnDone = 0;
    EXPECT_EQ(form->PageOutUsage(*canvas, form->PrnLeft, y0, L, Th, Tw), -1);
    // The step has already moved on to the warning list although nothing of it is drawn. The
    // second call below relies on this, as it sets neither JobID nor PrnDone.
    EXPECT_EQ(form->JobID, 2);
    EXPECT_EQ(canvas->Texts().indexOf(k322), -1);
    NewPage();
    form->PageOutUsage(*canvas, form->PrnLeft, y0, L, Th, Tw);
    EXPECT_EQ(canvas->Texts().indexOf(k322), 0);
}

TEST_F(MessageListTest, NormalReportDropsTheChapterAndListHeadings) {
    bPrnStandard = false;
    SetMessages({});
    const QStringList t = ListPages().front();
    EXPECT_EQ(t.indexOf(QStringLiteral("3.2 メッセージ一覧")), -1);
    // indexOf compares whole texts, so the headings of the single lists, which are longer, do not
    // count as a match.
    EXPECT_EQ(t.indexOf(QStringLiteral("メッセージ一覧")), -1);
    EXPECT_TRUE(t.contains(QStringLiteral("適用範囲外メッセージの一覧")));
    EXPECT_TRUE(t.contains(QStringLiteral("注意メッセージの一覧")));
    EXPECT_TRUE(t.contains(QStringLiteral("特別な調査又は研究の結果による場合")));
    NewPage();
    // Back to step 0: without the standard form the page of the check list loses the chapter title
    // too, and its own heading loses the number.
    form->JobID = form->PrnDone = 0;
    form->PageOutUsage(*canvas, form->PrnLeft, y0, L, Th, Tw);
    EXPECT_FALSE(canvas->Texts().contains(QStringLiteral("プログラムの使用状況")));
    EXPECT_TRUE(canvas->Texts().contains(QStringLiteral("チェックリスト")));
}

// ---------------------------------------------------------------------------
// Echo
// ---------------------------------------------------------------------------

class EchoTest : public CheckListTest {
protected:
    // Every line carries its own number and ends in a semicolon, so a test can see a lost,
    // repeated or misplaced line and tell echo lines from headings. A failed open ends this
    // helper, not the test that called it.
    void WriteEcho(int lines) {
        QFile f(strEchoFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= lines; ++i) f.write(kv::ToAnsi(QStringLiteral("%1,記録;").arg(i)) + "\r\n");
    }
    std::vector<std::vector<kv::TDrawRecord>> Pages() {
        std::vector<std::vector<kv::TDrawRecord>> pages;
        form->JobID = form->PrnDone = 0;
        // The limit of 200 pages keeps a job that never ends from hanging the test.
        for (int p = 0; p < 200; ++p) {
            NewPage();
            const int r = form->PageOutEcho(*canvas, form->PrnLeft, y0, Th, Tw);
            pages.push_back(canvas->Records());
            if (r != -1) break;
        }
        return pages;
    }
};

TEST_F(EchoTest, NoFileGivesTheHeadingAndTheNotes) {
    // The count says ten lines, but without a file it has no effect: the heading and three lines
    // of notes are all that is printed.
    nEchoLine = 10;
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    const QStringList t = TextsOf(pages[0]);
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0], QStringLiteral("15 エコーデータ"));
    EXPECT_TRUE(t[3].startsWith(QStringLiteral("が網羅されているとは限りません。")));
}

TEST_F(EchoTest, LongFileGoesOnOverPagesOfEightPointLines) {
    WriteEcho(3000);
    nEchoLine = 3000;
    const auto pages = Pages();
    ASSERT_GE(pages.size(), 3u);
    int expected = 1;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        for (const auto& r : pages[k]) {
            // The first page also holds the heading and the notes, which have no semicolon and are
            // passed over. On later pages nothing is passed over, so any text that is not the
            // expected echo line fails.
            if (r.Op != kv::TDrawOp::Text || (k == 0 && !r.Text.contains(QLatin1Char(';')))) continue;
            EXPECT_EQ(r.Text, QStringLiteral("%1,記録;").arg(expected)) << "page " << k;
            // Eight points at 600 dpi are 8 x 600 / 72 = 66.7 pixels, rounded to 67; the minus
            // sign marks a character height.
            EXPECT_EQ(r.Font.Height, -67);
            EXPECT_EQ(r.Points[0].x(), form->PrnLeft + 4 * Tw);
            // A line takes 1.3 times its font height, Trunc(87.1) = 87 pixels, and that full
            // height has to fit above the page bottom.
            EXPECT_LE(r.Points[0].y() + kv::Trunc(1.3 * 67), form->PrnBottom);
            ++expected;
        }
        if (k > 0) {
            for (const auto& r : pages[k])
                if (r.Op == kv::TDrawOp::Text) {
                    EXPECT_TRUE(r.Text.endsWith(QLatin1Char(';')));
                }
        }
    }
    // The counter starts at 1 and goes up once for each line, so 3001 means that all 3000 were
    // printed in order.
    EXPECT_EQ(expected, 3001);
}

TEST_F(EchoTest, PagesGoOnPastLineNumbersOfSixteenBits) {
    WriteEcho(32900);
    nEchoLine = 32900;
    auto echoLines = [&] {
        QStringList t = TextsOf(canvas->Records()).filter(QStringLiteral(",記録;"));
        return t;
    };
    // The page that begins a little before line 32768 and runs past it.
    NewPage();
    form->JobID = 0;
    // PrnDone names the echo line to print next, so the job can be resumed here without drawing
    // the pages before it. 32768 is the first number that a signed 16-bit value cannot hold.
    form->PrnDone = 32740;
    form->PrnStartY = 0;
    ASSERT_EQ(form->PageOutEcho(*canvas, form->PrnLeft, y0, Th, Tw), -1);
    const QStringList first = echoLines();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.front(), QStringLiteral("32740,記録;"));
    const int next = first.back().section(QLatin1Char(','), 0, 0).toInt() + 1;
    ASSERT_GT(next, 32768);
    // The next page starts with the line that did not fit, under no heading.
    NewPage();
    // Neither JobID nor PrnDone is set again: the position left by the first call has to carry the
    // large line number over to this page.
    form->PageOutEcho(*canvas, form->PrnLeft, y0, Th, Tw);
    const QStringList second = echoLines();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second.front(), QStringLiteral("%1,記録;").arg(next));
    EXPECT_EQ(canvas->FindText(QStringLiteral("15 エコーデータ")), nullptr);
}

TEST_F(EchoTest, CountAboveTheFileStopsAtItsEnd) {
    WriteEcho(5);
    // The count is far above the five lines written, so the end of the file has to stop the job,
    // and on the first page.
    nEchoLine = 4000;
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(TextsOf(pages[0]).filter(QStringLiteral(",記録;")).size(), 5);
}

TEST_F(EchoTest, UnreadableFileRaisesAnInputError) {
    ASSERT_TRUE(QDir().mkpath(strEchoFile)); // exists, but no file can be read there
    nEchoLine = 3;
    form->PrnDone = 0;
    // The error is caught by hand because its code and file name are checked as well. When nothing
    // is thrown, FAIL ends the test.
    try {
        form->PageOutEcho(*canvas, form->PrnLeft, y0, Th, Tw);
        FAIL() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), kv::ioReadError);
        EXPECT_EQ(e.FileName(), strEchoFile);
    }
}

// ---------------------------------------------------------------------------
// Scope pages
// ---------------------------------------------------------------------------

TEST_F(CheckListTest, ScopePagesAreTheSameForEveryBuilding) {
    CheckPage(19);
    const auto shape1 = canvas->Records();
    EXPECT_NE(Text(QStringLiteral("XⅠ. 大臣認定プログラムの適用範囲【実建築物の形状】")), nullptr);
    CheckPage(20);
    const auto member1 = canvas->Records();
    EXPECT_NE(Text(QStringLiteral("XⅡ. 大臣認定プログラムの適用範囲【実建築物の部材形状等】")), nullptr);
    int grey = 0;
    // Counts solid shapes in the form's grey, the concrete areas of the member figures: 2 + 1 + 2
    // + 1 = 6.
    for (const auto& r : member1)
        if ((r.Op == kv::TDrawOp::Rectangle || r.Op == kv::TDrawOp::Ellipse) && r.Brush.Style == kv::bsSolid &&
            r.Brush.Color == form->GrayColor)
            ++grey;
    EXPECT_EQ(grey, 6); // RC column (2), RC girder, SRC column (2), SRC girder

    // Another building and another grey.
    kvtest::SetSpans({6000, 7000, 8000}, {5000, 4000});
    kvtest::SetFloors({0, 3500, 3200, 3100});
    form->strPrnTitle = QStringLiteral("別の建物");
    CheckPage(19);
    // Compares the kind, points and text of the records in order. Pens and brushes are left out,
    // so a difference in colour alone does not count.
    auto same = [](const std::vector<kv::TDrawRecord>& a, const std::vector<kv::TDrawRecord>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].Op != b[i].Op || a[i].Points != b[i].Points || a[i].Text != b[i].Text) return false;
        return true;
    };
    EXPECT_TRUE(same(shape1, canvas->Records()));
    CheckPage(20);
    EXPECT_TRUE(same(member1, canvas->Records()));
}

} // namespace
