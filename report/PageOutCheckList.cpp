// The structural calculation check list: the page driver, the template
// files, the ruled grid of the template pages, the row procedure and page 1
// (the program's messages).  Pages 2 to 18 are in PageOutCheckScale.cpp,
// PageOutCheckStress.cpp, PageOutCheckKentei.cpp and PageOutCheckUltimate.cpp.
#include "common/CommentLines.h"
#include "common/report/CheckListHead.h"
#include "model/Globals.h"
#include "model/ReportHeader.h"
#include "platform/Scramble.h"
#include "platform/Text.h"
#include "platform/Version.h"
#include "report/PrintForm.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace kv6 {

namespace {

// The page head leaves Mincho selected for the body text; Gothic is used for the headings and the
// check marks.
const QString kCheckMincho = QStringLiteral("ＭＳ 明朝");
const QString kCheckGothic = QStringLiteral("ＭＳ ゴシック");

// The installed, scrambled templates: "Table" in the data folder beside the
// program (strExeDir ends with its separator).
QString CheckTemplatePath(const QString& name) {
    return strExeDir + QStringLiteral("KV6Data/Table/") + name;
}

// Unscrambles a template into its plain copy and reads it: entry 0 empty,
// entry i line i.  False when the template is missing or cannot be
// unscrambled or read; the plain copy is gone afterwards in every case.
bool LoadCheckTemplate(const QString& source, const QString& plain, QStringList& lines) {
    // Clearing first means that a failed load leaves an empty list and not the lines of an earlier
    // page.
    lines.clear();
    if (!QFileInfo(source).isFile()) return false;
    bool ok = kv::CopyFileScrambled(source, plain);
    QByteArray bytes;
    if (ok) {
        QFile f(plain);
        ok = f.open(QIODevice::ReadOnly);
        if (ok) {
            bytes = f.readAll();
            // readAll returns whatever it got before a failure, so the error state is tested
            // separately; otherwise a half-read template would pass as a short one.
            ok = f.error() == QFileDevice::NoError;
        }
    }
    // The QFile above has gone out of scope and closed the copy by now, which Windows requires
    // before a file can be removed. This runs before the test of ok so that a failed read removes
    // the copy too.
    QFile::remove(plain);
    if (!ok) return false;
    // The empty entry makes the index equal to the row number that the page layouts use: row 1 is
    // the first template line, and a template of 40 lines gives a list of 41 entries.
    lines.append(QString());
    for (const QByteArray& line : kv::SplitTextLines(bytes)) lines.append(kv::FromAnsi(line));
    return true;
}

// Used with certificates on the cover and without them above each table, where the text is also
// compared with the start of the page header.
QString ProgramTitleLine(bool withCertificates) {
    QString title, cert1, cert2, version;
    GetProgramTitle(false, title, cert1, cert2);
    kv::GetExeVersion(version);
    QString line = title + QStringLiteral(" Ver.") + version;
    if (withCertificates) line += QLatin1Char(' ') + cert1 + QLatin1Char(' ') + cert2;
    return line;
}

void HLine(kv::TCanvas& canvas, int x1, int x2, int y) {
    canvas.MoveTo(x1, y);
    canvas.LineTo(x2, y);
}

void VLine(kv::TCanvas& canvas, int x, int y1, int y2) {
    canvas.MoveTo(x, y1);
    canvas.LineTo(x, y2);
}

// A linear search is enough for the short row lists of the layouts, which therefore need no
// particular order.
bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

} // namespace

// KVW2's check list (walltype/report/ChapterUsage.cpp, TGrid) truncates
// where this rounds, so the two grids stay each edition's own.
TCheckGrid TCheckGrid::Make(int x0, int w, int h) {
    // All spacing follows from the character cell. With h = 50 the row pitch p is 70, the gap d
    // between a rule and its text is 10 and the heading pitch s is 60.
    TCheckGrid g;
    g.w = w;
    g.h = h;
    g.p = kv::Round(1.4 * h);
    g.d = kv::Round(0.2 * h);
    g.s = kv::Round(1.2 * h);
    for (int k = 0; k < 10; ++k) {
        // Text starts at Col and the rule stands half a cell to its left, so with w = 30 the rule
        // is 15 units before the text and does not touch it.
        g.Col[k] = x0 + w * kCheckColumnCells[k];
        g.Rule[k] = g.Col[k] - kv::Round(0.5 * w);
    }
    // There are eleven rules but ten text columns: entry 10 of Rule is the right edge, and its Col
    // partner is only a zero filler that must not be used as a print position.
    g.Col[10] = 0;
    g.Rule[10] = x0 + kCheckRightCells * w;
    return g;
}

// ---------------------------------------------------------------------------
// Driver
// ---------------------------------------------------------------------------

int TPrintForm::PageOutCheckList(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    (void)LineSpace;
    // PrnDone is the page to draw in this call: 0 is the cover, 1 to 18 are the template pages,
    // later ones the scope pages. The result is -1 while another page follows and 1 when the list
    // ends, which includes a missing template.
    const int page = PrnDone;
    strChkFile1 = strWorkBase + QStringLiteral("CHK1.txt");
    strChkFile2 = strWorkBase + QStringLiteral("CHK2.txt");
    canvas.Brush.Style = kv::bsClear;

    if (page <= 0) {
        // The cover: title, the building name and two lines to fill in.
        SetPrnFontName(canvas, 0);
        canvas.TextOut(x0 + 2 * Tw, y0, QStringLiteral("【構造計算チェックリスト】  ") + ProgramTitleLine(true));
        y0 += 2 * Th;
        const QString labels[3] = {QStringLiteral("【建築物名称（棟毎）】 : "),
                                   QStringLiteral("【記入者】             : "),
                                   QStringLiteral("【記入年月日】         : ")};
        canvas.Pen.Style = kv::psSolid;
        canvas.Pen.Width = PrnNormalLine;
        canvas.Pen.Color = kv::clBlack;
        for (int k = 0; k < 3; ++k) {
            // Only the building name is filled in; the other two labels are followed by an empty
            // ruled line for handwriting.
            canvas.TextOut(x0 + 4 * Tw, y0, labels[k] + (k == 0 ? strPrnTitle : QString()));
            HLine(canvas, x0 + 4 * Tw, x0 + 64 * Tw, y0 + kv::Round(1.2 * Th));
            y0 += (k == 2 ? 5 : 2) * Th;
        }
        int h = 0, w = 0;
        // The font call fills h and w with the cell size of the smaller type. The same call with 0
        // must follow on each way out, so that the normal size is selected again.
        SetPrnFont(canvas, -8, h, w);
        const QString source = CheckTemplatePath(QStringLiteral("Chk0.txt"));
        // Without the cover template the list ends here, and PrnDone stays 0.
        if (!QFileInfo(source).isFile()) {
            SetPrnFont(canvas, 0, Th, Tw);
            return 1;
        }
        // A template that cannot be unscrambled leaves the cover without its text.
        QStringList lines;
        if (LoadCheckTemplate(source, strChkFile1, lines)) {
            // Starts at 1 because entry 0 is the empty filler.
            for (int i = 1; i < lines.size(); ++i) {
                canvas.TextOut(x0 + 4 * w, y0, lines[i]);
                y0 += kv::Round(1.2 * h);
            }
        }
        SetPrnFont(canvas, 0, Th, Tw);
        PrnDone = 1;
        return -1;
    }

    if (page > kCheckLastPage) return 1;
    // Stays 0 on the scope pages, which have no template rows.
    int n = 0;
    if (page <= 18) {
        const QString base = QStringLiteral("Chk%1-").arg(page);
        // The right-hand text has two possible names, and the "2n" one wins when it is installed:
        // page 7 tries Chk7-2n.txt first and then Chk7-2.txt.
        QString second = CheckTemplatePath(base + QStringLiteral("2n.txt"));
        if (!QFileInfo(second).isFile()) second = CheckTemplatePath(base + QStringLiteral("2.txt"));
        // Both halves of a page are needed. If either fails, both lists are emptied, since the
        // first may already be filled, and the check list ends without advancing PrnDone.
        if (!LoadCheckTemplate(CheckTemplatePath(base + QStringLiteral("1.txt")), strChkFile1, strCheckList1) ||
            !LoadCheckTemplate(second, strChkFile2, strCheckList2)) {
            strCheckList1.clear();
            strCheckList2.clear();
            return 1;
        }
        // The shorter half limits the page. Templates of 41 and 38 lines give lists of 42 and 39
        // entries, so n is 39 and the rows run from 1 to 38.
        n = static_cast<int>(std::min(strCheckList1.size(), strCheckList2.size()));
    }

    int h = 0, w = 0;
    SetPrnFont(canvas, -8, h, w);
    TCheckGrid g = TCheckGrid::Make(x0, w, h);
    g.n = n;
    canvas.Brush.Style = kv::bsClear;
    // No row has a position until the row procedure draws it. At least one entry is kept so that
    // the vector is not empty when n is 0.
    LineNum.assign(static_cast<std::size_t>(std::max(n, 1)), -1);
    if (page <= 18) {
        using TPageWriter = void (TPrintForm::*)(kv::TCanvas&, const TCheckGrid&, int&);
        // Indexed directly by page number. Slot 0 is null because the cover has returned above, so
        // a new template page needs its entry at the matching index as well as a higher page limit
        // in the tests around it.
        static constexpr std::array<TPageWriter, 19> kWriters{
            nullptr,
            &TPrintForm::PageOutCheckMessage,
            &TPrintForm::PageOutCheckScale,
            &TPrintForm::PageOutCheckShape,
            &TPrintForm::PageOutCheckMaterial,
            &TPrintForm::PageOutCheckLoad,
            &TPrintForm::PageOutCheckStress1,
            &TPrintForm::PageOutCheckStress2,
            &TPrintForm::PageOutCheckStress3,
            &TPrintForm::PageOutCheckStress4,
            &TPrintForm::PageOutCheckKentei1,
            &TPrintForm::PageOutCheckKentei2,
            &TPrintForm::PageOutCheckKentei3,
            &TPrintForm::PageOutCheckDrift,
            &TPrintForm::PageOutCheckUltimate1,
            &TPrintForm::PageOutCheckUltimate2,
            &TPrintForm::PageOutCheckUltimate3,
            &TPrintForm::PageOutCheckUltimate4,
            &TPrintForm::PageOutCheckOther,
        };
        // The head must come first: it moves y0 to the position from which the page writer counts
        // its first row.
        PrnCheckListHead(canvas, y0, g);
        (this->*kWriters[static_cast<std::size_t>(page)])(canvas, g, y0);
    } else if (page == 19) {
        // The scope pages get the grid measures but neither the common head nor template texts.
        PageOutScopeShape(canvas, g, y0);
    } else {
        PageOutScopeMember(canvas, g, y0);
    }
    // Decided from the page just drawn, before PrnDone moves on to the next one.
    const int result = page < kCheckLastPage ? -1 : 1;
    ++PrnDone;
    SetPrnFont(canvas, 0, Th, Tw);
    SetPrnFontName(canvas, 0);
    strCheckList1.clear();
    strCheckList2.clear();
    return result;
}

// ---------------------------------------------------------------------------
// Grid
// ---------------------------------------------------------------------------

void TPrintForm::PrnCheckListHead(kv::TCanvas& canvas, int& y0, const TCheckGrid& g) {
    // The vertical rules are drawn down to PrnBottom because the number of rows is not known yet;
    // EraseCheckListGrid later removes what hangs below the finished table. The span passes just
    // the ten real text columns, leaving out the filler at index 10.
    const int w = g.w;
    const int y2 = kv::DrawCheckListHeadings(canvas, std::span<const int, 10>(g.Col.data(), 10), w, y0 + g.d, g.s,
                                             PrnNormalLine, kCheckGothic);

    const auto& r = g.Rule;
    const int headBottom = y2 + g.s;
    HLine(canvas, r[0], r[10], y0);
    HLine(canvas, r[0], r[10], headBottom);
    // Rule 2 begins below the head, so columns 1 and 2 share one undivided heading cell. Rule 5 is
    // left to the slanted line and the vertical below it.
    for (int k = 0; k <= 9; ++k) {
        if (k == 5) continue; // drawn slanted beside "非該当" in the head
        VLine(canvas, r[k], k == 2 ? headBottom : y0, PrnBottom);
    }
    // The slant runs from three cells right of rule 5 at the top back to rule 5 at the foot of the
    // head, where the vertical takes over without a gap.
    DrawSketchLine(canvas, QPoint(r[5] + 3 * w, y0), QPoint(r[5], headBottom));
    VLine(canvas, r[5], headBottom, PrnBottom);
    VLine(canvas, r[10], y0, PrnBottom);
    HLine(canvas, r[0], r[10], PrnBottom);

    canvas.Font.Name = kCheckMincho;
    // The program and its version stand right-aligned above the table, unless
    // the page header over it already begins with the same words: the page
    // would then carry them twice.
    const QString title = ProgramTitleLine(false);
    if (!HyoteiHeader.startsWith(title)) canvas.TextOut(r[10] - w * kv::AnsiLength(title), y0 - g.d - g.h, title);
    // This is the last heading line, not the rule under it. The row procedure adds d and p itself:
    // with h = 50 the head rule lies at y2 + 60 and the first row text at y2 + 80.
    y0 = y2;
}

// Cuts the page-long grid back to a table that closes at y. It has to run before anything is
// printed below the table, since the white strokes would cover footnotes crossing the rules.
void TPrintForm::EraseCheckListGrid(kv::TCanvas& canvas, int y, const TCheckGrid& g) {
    // The white pen is wider than the rules it covers (half a cell), so that
    // no smoothed edge of them stays visible in a scaled-down preview.
    const int width = canvas.Pen.Width;
    canvas.Pen.Color = kv::clWhite;
    canvas.Pen.Width = std::max(width + 2, g.w / 2);
    // Starting just below y spares the closing rule from the vertical white strokes.
    for (int k = 0; k <= 10; ++k) VLine(canvas, g.Rule[k], y + width + 1, PrnBottom);
    HLine(canvas, g.Rule[0], g.Rule[10], PrnBottom);
    // The colour is set to black whatever it was before, while the width returns to its earlier
    // value.
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = width;
    // A table that ends at or just above PrnBottom lies under the white
    // stroke of the bottom rule: its closing rule is drawn again.
    HLine(canvas, g.Rule[0], g.Rule[10], y);
}

// Draws the mark half a cell right of x. An x of 0 means that there is no place for it. The font
// afterwards is Mincho, not whatever was selected before, so callers printing in another font must
// select it again.
void TPrintForm::PrnCheckMark(kv::TCanvas& canvas, int x, int w, int y) {
    if (x == 0) return;
    canvas.Font.Name = kCheckGothic;
    canvas.TextOut(x + w / 2, y, QStringLiteral("ﾚ"));
    canvas.Font.Name = kCheckMincho;
}

// ---------------------------------------------------------------------------
// Row procedure
// ---------------------------------------------------------------------------

void TPrintForm::PrnCheckRows(kv::TCanvas& canvas, const TCheckGrid& g, const TCheckRows& rows, int& y) {
    // Expects y as the page head leaves it and returns it at the closing rule. Its other result is
    // LineNum, the y of each drawn row, through which the later marks, numbers and values find
    // their place; it must therefore run before them.
    y += g.d;
    LineNum.assign(static_cast<std::size_t>(std::max(g.n, 1)), -1);
    canvas.Brush.Style = kv::bsClear;
    for (int i = 1; i <= g.n - 1; ++i) {
        // A template longer than the page stops at the bottom rule: a row
        // is drawn only when the rule below it still fits above PrnBottom.
        if (y + 2 * g.p > PrnBottom) break;
        y += g.p;
        // Rows that the loop does not reach keep -1, and whatever is addressed to them later is
        // dropped.
        LineNum[static_cast<std::size_t>(i)] = y;
        if (i < strCheckList1.size()) canvas.TextOut(g.Col[2], y, strCheckList1[i]);
        if (i < strCheckList2.size()) canvas.TextOut(g.Col[5], y, strCheckList2[i]);
        // Rules lie d above the row text. An item rule starts at column 2, a sub-item rule at
        // column 3, and the other rules name their own starting column, with 0 giving the full
        // width.
        if (Contains(rows.ItemRules, i)) HLine(canvas, g.Rule[2], g.Rule[10], y - g.d);
        if (Contains(rows.SubItemRules, i)) HLine(canvas, g.Rule[3], g.Rule[10], y - g.d);
        for (const auto& [row, from] : rows.OtherRules)
            if (row == i && from >= 0 && from <= 10) HLine(canvas, g.Rule[from], g.Rule[10], y - g.d);
    }
    // The table closes one pitch below its last row: with p = 70 and a last row at 1000, the
    // closing rule is at 1070 unless PrnBottom comes first.
    y = std::min(y + g.p, PrnBottom);
    HLine(canvas, g.Rule[0], g.Rule[10], y);
    EraseCheckListGrid(canvas, y, g);
}

// Crossed and Auto hold row numbers, but Changed holds item numbers. Judged rows get the entries
// of columns 7 and 8 without a number in column 3.
void TPrintForm::PrnCheckNumbers(kv::TCanvas& canvas, const TCheckGrid& g, const TCheckNumbers& numbers) {
    auto columns78 = [&](int row) {
        PrnCheckText(canvas, g.Col[7], row, Contains(numbers.Crossed, row) ? QStringLiteral("×") : QStringLiteral("□"));
        if (Contains(numbers.Auto, row)) PrnCheckText(canvas, g.Col[8], row, QStringLiteral("自動"));
    };
    int number = numbers.First;
    for (int row : numbers.Rows) {
        // The number advances even if the row was not drawn, so the count depends on the list
        // alone. With First 1 and rows 1, 2, 3, 5 the item on row 5 is number 4.
        const int n = number++;
        if (CheckRowY(row) < 0) continue;
        QString text = kv::FormatInt("%4d", n);
        if (Contains(numbers.Changed, n)) text += QStringLiteral(" 変") + QString::number(n);
        PrnCheckText(canvas, g.Col[3], row, text);
        columns78(row);
    }
    for (int row : numbers.Judged) columns78(row);
}

// The order matters: the rows set LineNum for the numbers and texts and move y to the closing
// rule, from which the footnotes go on.
void TPrintForm::PrnCheckPage(kv::TCanvas& canvas, const TCheckGrid& g, const TCheckLayout& layout, int& y) {
    PrnCheckRows(canvas, g, layout.Rules, y);
    for (const TCheckNumbers& numbers : layout.Numbers) PrnCheckNumbers(canvas, g, numbers);
    for (const TCheckText& t : layout.Texts)
        if (t.Col >= 0 && t.Col <= 9) PrnCheckText(canvas, g.Col[static_cast<std::size_t>(t.Col)], t.Row, t.Text);
    PrnCheckFootnotes(canvas, g, layout.Footnotes, y);
}

void TPrintForm::PrnCheckCross(kv::TCanvas& canvas, const TCheckGrid& g, int row) {
    PrnCheckText(canvas, g.Col[4], row, QStringLiteral("×"));
}

// Each line needs its pitch plus the text height above PrnBottom; the first that does not fit ends
// the output and the rest are left out. y stays at the last printed line.
void TPrintForm::PrnCheckFootnotes(kv::TCanvas& canvas, const TCheckGrid& g, const QStringList& lines, int& y) {
    for (const QString& line : lines) {
        if (y + g.p + g.h > PrnBottom) break;
        y += g.p;
        canvas.TextOut(g.Col[0], y, line);
    }
}

// Gives -1 for a row outside the template and for one that did not fit on the page. Row 0 is
// refused because it is the filler entry.
int TPrintForm::CheckRowY(int row) const {
    if (row < 1 || row >= static_cast<int>(LineNum.size())) return -1;
    return LineNum[static_cast<std::size_t>(row)];
}

void TPrintForm::PrnCheckText(kv::TCanvas& canvas, int x, int row, const QString& text) {
    const int y = CheckRowY(row);
    if (y >= 0) canvas.TextOut(x, y, text);
}

// k counts character cells from the start of the right-hand template text. With w = 30, k = 8 puts
// the mark at Col[5] + 240 + 15, the 15 being the half cell that PrnCheckMark adds.
void TPrintForm::PrnCheckChoice(kv::TCanvas& canvas, const TCheckGrid& g, int row, int k) {
    const int y = CheckRowY(row);
    if (y >= 0) PrnCheckMark(canvas, g.Col[5] + k * g.w, g.w, y);
}

// Same cell count as PrnCheckChoice but without the half-cell shift, so the text begins exactly on
// cell k.
void TPrintForm::PrnCheckValue(kv::TCanvas& canvas, const TCheckGrid& g, int row, int k, const QString& text) {
    PrnCheckText(canvas, g.Col[5] + k * g.w, row, text);
}

// ---------------------------------------------------------------------------
// Page 1: the program's messages
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckMessage(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    // Calls the steps of PrnCheckPage one by one, with the footnotes last because they start from
    // the closing rule that this call leaves in y.
    PrnCheckRows(canvas, g, TCheckRows{{2, 3, 5, 6, 8, 11, 13}, {}, {}}, y);
    PrnCheckText(canvas, g.Col[0], 1, QStringLiteral("0"));
    PrnCheckText(canvas, g.Col[1], 1, QStringLiteral("ﾒｯｾｰｼﾞ等"));
    // The eight rows are numbered 1 to 8, so row 8 carries number 6.
    PrnCheckNumbers(canvas, g, TCheckNumbers{{1, 2, 3, 5, 6, 8, 11, 13}, 1, {1, 5, 8, 11, 13}, {1, 2, 5}, {}, {}});
    // The marks refer to the footnotes below by position; a note added or moved there needs its
    // mark changed here.
    const std::pair<int, const char*> notes[] = {{1, "*1"}, {3, "*2"}, {8, "*3"}, {11, "*4"}, {13, "*5"}};
    for (const auto& [row, mark] : notes) PrnCheckText(canvas, g.Col[6], row, QString::fromLatin1(mark));

    // The counters the run preparation kept: classes 1 to 3, class 0, the rest.
    const int outOfScope = CalcCond[kSumMsgOutOfScope], warnings = CalcCond[kSumMsgWarnings],
              notes2 = CalcCond[kSumMsgNotes];
    // Cell 0 is ticked when there is no such message and cell 8 when there is at least one. The
    // two message counts below are printed at cell 17 only when they are above zero.
    PrnCheckChoice(canvas, g, 1, outOfScope == 0 ? 0 : 8);
    PrnCheckChoice(canvas, g, 2, warnings == 0 ? 0 : 8);
    if (warnings > 0) PrnCheckValue(canvas, g, 2, 17, QString::number(warnings));
    PrnCheckChoice(canvas, g, 5, notes2 == 0 ? 0 : 8);
    if (notes2 > 0) PrnCheckValue(canvas, g, 5, 17, QString::number(notes2));

    PrnCheckFootnotes(canvas, g,
                      {QStringLiteral("*1 構造計算書出力に「適用範囲外」メッセージが無いこと"),
                       QStringLiteral("*2 「警告」メッセージの全項目について検討が必要"),
                       QStringLiteral("*3 構造図と構造計算書出力の略伏図、略軸組図とが照合されていること"),
                       QStringLiteral("*4 構造計画とモデル化との対応について確認されていること"),
                       QStringLiteral("*5 別途計算している部分に使用している数値との整合性が確認されていること")},
                      y);
}

} // namespace kv6
