/*
 * Draws text and tables of the structural report on a canvas and prepares the comment copy that
 * one of them reads. The section printers move y0 down as they draw and return 1 when finished, or
 * -1 when the page is full, after storing in PrnDone where to go on. None of them sets PrnDone
 * back to 0, so it must be cleared before another section starts. WriteCommentCopy has to run
 * before PrintCommentSection, which finds its lines through the index made there. The two material
 * tables at the end do not check for the page bottom.
 */
#include "common/ReportText.h"

#include "common/BeamLoadShape.h"
#include "common/CommentLines.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kv {

namespace {

// Takes the file before the detail, while the exception takes them the other way round.
[[noreturn]] void RaiseIO(int code, const QString& file, const QString& detail) {
    throw EInOutError(code, detail, file);
}

// Gives the whole contents or throws; a partly read file is not returned.
QByteArray ReadWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) RaiseIO(ioReadError, path, f.errorString());
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) RaiseIO(ioReadError, path, f.errorString());
    return bytes;
}

// The resume fields of the echo are 16-bit: the line number is kept as
// PrnDone + this x PrnStartY.
constexpr int kEchoResumeStep = 10000;

} // namespace

// The list is built on the first call and lives until the program ends, so the reference may be
// kept. Its twelve entries match the twelve sections WriteCommentCopy indexes.
const QStringList& ReportCommentMarkers() {
    static const QStringList markers{
        QStringLiteral("// 2.1.1 構造設計方針"),
        QStringLiteral("// 2.2.1 構造計算方針"),
        QStringLiteral("// 2.2.2 使用プログラムその他"),
        QStringLiteral("// 大臣認定材料の認定番号"),
        QStringLiteral("// 2.4 特別な調査又は研究の結果による場合"),
        QStringLiteral("// 3.3 特別な調査又は研究の結果による場合"),
        QStringLiteral("// 11.1.1 構造計算方針"),
        QStringLiteral("// 11.1.2 部材の設計方針"),
        QStringLiteral("// 12.1 基礎・杭"),
        QStringLiteral("// 12.2 地盤"),
        QStringLiteral("// 13.1 その他の部材"),
        QStringLiteral("// 14 総合所見"),
    };
    return markers;
}

int WriteCommentCopy(const QString& commentFile, const QString& copyFile, TCommentIndex& index) {
    // Cleared before anything can throw, so no section of an earlier copy remains. An entry left
    // at 0, 0 makes PrintCommentSection draw empty rules.
    for (auto& s : index) s = {0, 0};
    const TWrappedComments w =
        WrapCommentLines(SplitTextLines(ReadWhole(commentFile)), ReportCommentMarkers());
    QByteArray out;
    for (const QByteArray& line : w.Lines) out += line + "\r\n";
    QSaveFile f(copyFile);
    // The order matters: commit is reached only after a complete write, so a failure leaves an
    // existing copy as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit())
        RaiseIO(ioWriteError, copyFile, f.errorString());
    // The index holds 16-bit line numbers: a section beyond them is left out.
    for (int s = 0; s < 12 && s < static_cast<int>(w.Section.size()); ++s)
        if (w.Section[s].First + w.Section[s].Count - 1 <= 32767)
            index[s] = {static_cast<int16_t>(w.Section[s].First), static_cast<int16_t>(w.Section[s].Count)};
    return static_cast<int>(w.Lines.size());
}

// PrnDone is the number of lines of this section already printed. x0 is the left edge, and Tw and
// Th are the units for columns and heights.
int PrintCommentSection(TCanvas& canvas, const QString& copyFile, int first, int count, int16_t& PrnDone,
                        const TTextPage& page, int x0, int& y0, int LineSpace, int Th, int Tw) {
    if (first > 0 && count > 0) {
        const QList<QByteArray> lines = SplitTextLines(ReadWhole(copyFile));
        // Checked before drawing, so a copy that does not match the index raises an error rather
        // than reading past the list. With first 5 and count 3 the file needs at least 7 lines.
        if (first - 1 + count > lines.size())
            RaiseIO(ioReadError, copyFile, QStringLiteral("comment copy shorter than its index"));
        canvas.Brush.Style = bsClear;
        for (int i = 1; i <= count; ++i) {
            if (i <= PrnDone) continue;
            // Looks one line space beyond the line about to be drawn, which keeps a free strip
            // above the bottom.
            if (y0 + 2 * LineSpace > page.PrnBottom) {
                PrnDone = static_cast<int16_t>(i - 1);
                return -1;
            }
            y0 += LineSpace;
            // Both first and i count from 1: with first 5, i = 1 takes lines[4], the fifth line.
            canvas.TextOut(x0 + 4 * Tw, y0, FromAnsi(lines[first - 2 + i]));
        }
        y0 += 2 * Th;
        return 1;
    }
    // No comment: five grey rules to write on, fewer near the page bottom.
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = page.PenWidth;
    canvas.Pen.Color = page.Gray;
    y0 += 2 * Th;
    for (int n = 0; n < 5; ++n) {
        canvas.MoveTo(x0 + 4 * Tw, y0);
        canvas.LineTo(page.PrnRight, y0);
        y0 += 2 * Th;
        if (y0 > page.PrnBottom) break;
    }
    canvas.Pen.Color = clBlack;
    return 1;
}

int PrintEchoChapter(TCanvas& canvas, const QString& echoFile, int nLines, int16_t& PrnDone,
                     int16_t& PrnStartY, int PrnBottom, int x0, int& y0, int Th, int Tw,
                     const std::function<void()>& title, const std::function<int(int)>& font) {
    canvas.Brush.Style = bsClear;
    const int pitch = Trunc(1.3 * Th);
    const int resume = PrnDone + kEchoResumeStep * PrnStartY;
    if (resume == 0) {
        if (title) title();
        y0 += 2 * Th;
        const QString notes[3] = {
            QStringLiteral(
                "このエコーデータは、画面上で入力された各種のデータを逐次テキストにして書き出したものです。"),
            QStringLiteral(
                "これをプログラムの入力としているわけではありませんので、必ずしもここにすべての入力データ"),
            QStringLiteral(
                "が網羅されているとは限りません。あくまでも正規の構造計算書の出力内容が優先します。")};
        for (int k = 0; k < 3; ++k) {
            if (k > 0) y0 += pitch;
            canvas.TextOut(x0 + 4 * Tw, y0, notes[k]);
        }
        y0 += 2 * Th;
    }
    // A missing echo file is not an error; the chapter then consists of the title and notes.
    if (!QFileInfo::exists(echoFile)) return 1;

    QFile file(echoFile);
    if (!file.open(QIODevice::ReadOnly)) throw EInOutError(ioReadError, file.errorString(), echoFile);
    // The value font(-8) returns sets the line pitch. The call is paired with font(0) both at the
    // normal end and before a read error is thrown.
    const int p = Trunc(1.3 * font(-8));
    int result = 1;
    // The file is read from its start on every page; the lines printed on
    // the pages before are passed over.  A file shorter than the count the
    // echo writer kept ends the chapter at its last line.
    for (int i = 1; i <= nLines; ++i) {
        if (file.atEnd()) break;
        QByteArray line = file.readLine();
        if (file.error() != QFileDevice::NoError) {
            font(0);
            throw EInOutError(ioReadError, file.errorString(), echoFile);
        }
        // Tested after the read, because skipped lines still have to be consumed to reach the
        // right place in the file.
        if (i < resume) continue;
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        y0 += p;
        // y0 has already moved to line i, which is not drawn here, so i itself is stored and
        // printed first on the next page.
        if (y0 + p > PrnBottom) {
            PrnDone = static_cast<int16_t>(i % kEchoResumeStep);
            PrnStartY = static_cast<int16_t>(i / kEchoResumeStep);
            result = -1;
            break;
        }
        canvas.TextOut(x0 + 4 * Tw, y0, FromAnsi(line));
    }
    file.close();
    font(0);
    return result;
}

// PrnDone is the list index of the entry to start with, and last is the highest index to print,
// cut to the size of the list.
int PrintFloorLoadComposition(TCanvas& canvas, std::span<const SlabLoad> list, int last, int16_t& PrnDone,
                              int PrnBottom, int x0, int& y0, int LineSpace, int Th, int Tw) {
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y0, text); };
    canvas.Brush.Style = bsClear;
    if (PrnDone == 0) {
        // The table's title in the heading face.
        const QString body = canvas.Font.Name;
        canvas.Font.Name = QStringLiteral("ＭＳ ゴシック");
        at(6, QStringLiteral("床の仮定荷重"));
        canvas.Font.Name = body;
        y0 += Th;
    }
    last = std::min(last, static_cast<int>(list.size()) - 1);
    for (int i = std::max<int>(PrnDone, 0); i <= last; ++i) {
        const SlabLoad& e = list[static_cast<std::size_t>(i)];
        // An entry without a first mark is unused and takes no space.
        if (e.Mark[0] == -1) continue;
        // The tallest entry takes ten line spaces: the room, seven loads, the total and the gap
        // after it. Checking for all ten keeps an entry on one page.
        if (PrnBottom < y0 + 10 * LineSpace) {
            PrnDone = static_cast<int16_t>(i);
            return -1;
        }
        y0 += LineSpace;
        at(6, e.Room);
        for (int k = 0; k < 7; ++k) {
            const int w = e.DeadLoad[static_cast<std::size_t>(k)][0];
            const int t = e.DeadLoad[static_cast<std::size_t>(k)][1];
            if (w <= 0) continue;
            y0 += LineSpace;
            at(10, e.LoadName[static_cast<std::size_t>(k)]);
            // Without a second value the first is itself the load. Otherwise the product is shown:
            // 2400 and 15 print as 24 x 0.15 = 3.60, each factor being stored times 100 and the
            // product therefore divided by 10000.
            if (t < 1) {
                at(47, FormatFloat("%6.2f", w / 100.0));
            } else {
                at(31, FloatToStr(w / 100.0) + QStringLiteral(" x ") + FloatToStr(t / 100.0));
                at(46, QStringLiteral("="));
                at(47, FormatFloat("%6.2f", double(w) * t / 10000.0));
            }
        }
        // The sum rule lies just under the text of the last line drawn, so it follows however many
        // loads were printed.
        const int ly = y0 + Th + Th / 10;
        canvas.MoveTo(x0 + 10 * Tw, ly);
        canvas.LineTo(x0 + 53 * Tw, ly);
        y0 += LineSpace;
        at(10, QStringLiteral("合計"));
        at(47, FormatFloat("%6.2f", e.TotalLoad[0] / 100.0) + QStringLiteral(" kN/m2"));
        y0 += LineSpace;
    }
    return 1;
}

// Loads are stored in hundredths: WLoad 250 reads 2.5 kN/m, and PLoad1 3 with PLoad2 1000 reads
// 3x10 kN. With neither load the text is empty, and PrintMemberLoads then draws none.
QString MemberLoadText(const BeamLoad& load) {
    QStringList parts;
    if (load.WLoad != 0)
        parts << QStringLiteral("等分布荷重：") + FloatToStr(load.WLoad / 100.0) + QStringLiteral("(kN/m)");
    if (load.PLoad1 > 0 && load.PLoad2 != 0)
        parts << QStringLiteral("集中荷重：") + QString::number(load.PLoad1) + QLatin1Char('x') +
                     FloatToStr(load.PLoad2 / 100.0) + QStringLiteral("(kN)");
    return parts.join(QStringLiteral(" , "));
}

// Here PrnDone is an entry number, not an index: entries with numbers up to it count as printed.
// As it is taken as at least 0, entries numbered 0 or -1 are not printed.
int PrintMemberLoads(TCanvas& canvas, std::span<const BeamLoad> loads, int last, const QString& floorName,
                     int count, int16_t& PrnDone, int PrnBottom, int PenWidth, int x0, int& y0, int LineSpace,
                     int Th, int Tw) {
    canvas.Brush.Style = bsClear;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = PenWidth;
    last = std::min(last, static_cast<int>(loads.size()) - 1);
    // The entries numbered after the last one printed, up to count, in the
    // order of their numbers (the first entry of a number when two share
    // it): the work follows the entries, never the size of their numbers.
    const int64_t done = std::max<int>(PrnDone, 0);
    // Holds pointers into loads, so the list itself keeps its order.
    std::vector<const BeamLoad*> order;
    for (int e = 0; e <= last; ++e) {
        const BeamLoad& l = loads[static_cast<std::size_t>(e)];
        if (l.UserNum > done && l.UserNum <= count) order.push_back(&l);
    }
    // A stable sort keeps entries of equal number in list order, which is what makes the first of
    // them the one printed below.
    std::stable_sort(order.begin(), order.end(),
                     [](const BeamLoad* a, const BeamLoad* b) { return a->UserNum < b->UserNum; });
    for (std::size_t n = 0; n < order.size(); ++n) {
        if (n > 0 && order[n]->UserNum == order[n - 1]->UserNum) continue;
        const BeamLoad* load = order[n];
        const int64_t i = load->UserNum;
        // 17 Th is also the height an entry with shapes takes at the end of the loop, so its
        // drawings stay on the page.
        if (PrnBottom < y0 + 17 * Th) {
            // Stores the number just below the entry that did not fit. If 3 was printed and 8 does
            // not fit, 7 is kept and the next page starts with 8.
            PrnDone = static_cast<int16_t>(std::min<int64_t>(i - 1, INT16_MAX));
            return -1;
        }
        const BeamLoad& m = *load;
        canvas.TextOut(x0 + 6 * Tw, y0,
                       QStringLiteral("* ") + floorName + QStringLiteral("階 <") + QString::number(i) +
                           QStringLiteral(">  ") + m.Comment);
        const QString text = MemberLoadText(m);
        if (!text.isEmpty()) canvas.TextOut(x0 + 8 * Tw, y0 + LineSpace, text);
        int drawn = 0;
        // Data holds five values for each of five groups, so index 5 * k + v ends at 24. Used has
        // a sixth element, but no values belong to it.
        for (int k = 0; k < 5; ++k) {
            const int code = m.Used[static_cast<std::size_t>(k)];
            if (code <= 0) continue;
            std::array<double, 5> values{};
            for (int v = 0; v < 5; ++v)
                values[static_cast<std::size_t>(v)] = m.Data[static_cast<std::size_t>(5 * k + v)] / 100.0;
            DrawBeamLoadShape(canvas, code, values, m.Both[static_cast<std::size_t>(k)] != 0, Tw, Th, 10 * Tw,
                              y0 + 7 * Th, x0 + 10 * Tw + 20 * Tw * drawn);
            // Counts the shapes drawn rather than the groups, so an unused group leaves no gap in
            // the row.
            ++drawn;
        }
        y0 += drawn == 0 ? 3 * LineSpace : 17 * Th;
    }
    return 1;
}

// Returns long-term compression and shear, short-term compression and shear, and the strength, in
// the column order of PrintConcreteTable. Fc24 gives 8, 0.73, 16, 1.095 and 24. If the text after
// the first two characters is not a whole number, all five are 0.
std::array<float, 5> ConcreteAllowableStresses(const QString& key) {
    // The whole number after "Fc" / "Lc" (Fc100 is 100, not 10).
    const float F = static_cast<float>(key.mid(2).toInt());
    const float lc = F / 3.0f;
    float fs = F / 30.0f;
    const float alt = F / 100.0f + 0.49f;
    // The smaller of the two shear values counts. They meet at F = 21: Fc18 takes 18 / 30 = 0.6,
    // Fc24 takes 0.24 + 0.49 = 0.73 instead of 0.8.
    if (fs >= alt) fs = alt;
    // The reduction follows the choice of the smaller value, and the short-term shear below is
    // derived from the reduced one: Lc24 gives 0.657.
    if (key.startsWith(QStringLiteral("Lc"))) fs = fs * 0.9f;
    const float sc = 2.0f * lc;
    const float ss = 1.5f * fs;
    return {lc, fs, sc, ss, F};
}

// Moves y down before the title and leaves it on the bottom rule of the table, so the caller adds
// any space that is to follow.
void PrintBarTable(TCanvas& canvas, const QString& note, const std::vector<TBarTableRow>& rows, int x0,
                   int Tw, int Th, int& y) {
    auto at = [&](int col, const QString& t) { canvas.TextOut(x0 + col * Tw, y, t); };
    auto rule = [&](int c1, int y1, int c2, int y2) {
        canvas.MoveTo(x0 + c1 * Tw, y1);
        canvas.LineTo(x0 + c2 * Tw, y2);
    };
    const int fp = Trunc(1.2 * Th);
    canvas.Brush.Style = bsClear;
    y += 2 * Th;
    at(4, QStringLiteral("鉄筋の許容応力度・材料強度(N/mm2). ") + note);
    y += 2 * Th;
    const int top = y - Th / 4;
    at(6, QStringLiteral("種別"));
    at(24, QStringLiteral("長期許容応力度"));
    at(52, QStringLiteral("短期許容応力度"));
    at(77, QStringLiteral("材料強度"));
    y += fp;
    at(20, QStringLiteral("引張・圧縮  せん断補強用"));
    at(48, QStringLiteral("引張・圧縮  せん断補強用"));
    const int head = y + Th + Th / 4;
    y += Th / 4;
    for (const TBarTableRow& row : rows) {
        y += fp;
        at(6, row.Grade);
        for (int i = 0; i < row.Cells.size(); ++i) {
            const int len = static_cast<int>(row.Cells[i].size());
            // Centres the text in a cell 14 columns wide, the first starting at column 18. A
            // three-character text in the first cell begins at 18 + 5 = 23. The length counts
            // characters, so this suits text whose characters are one Tw wide.
            canvas.TextOut(x0 + (18 + 14 * i + (14 - len) / 2) * Tw, y, row.Cells[i]);
        }
    }
    y += Th + Th / 4;
    // The frame is drawn last because the bottom edge is known only after the rows. Its verticals
    // at 18, 46, 74 and 88 enclose two, two and one of the 14-column cells, so a change of cell
    // width must change them too.
    for (int line : {top, head, y}) rule(4, line, 88, line);
    for (int c : {4, 18, 46, 74, 88}) rule(c, top, c, y);
}

// Unlike PrintBarTable it starts at y as given, without moving down first.
void PrintConcreteTable(TCanvas& canvas, const QStringList& keys, int x0, int Tw, int Th, int& y) {
    auto at = [&](int col, const QString& t) { canvas.TextOut(x0 + col * Tw, y, t); };
    auto rule = [&](int c1, int y1, int c2, int y2) {
        canvas.MoveTo(x0 + c1 * Tw, y1);
        canvas.LineTo(x0 + c2 * Tw, y2);
    };
    const int fp = Trunc(1.2 * Th);
    canvas.Brush.Style = bsClear;
    at(4, QStringLiteral("コンクリートの許容応力度・材料強度(N/mm2)"));
    y += 2 * Th;
    const int T = y - Th / 4;
    at(6, QStringLiteral("種別"));
    at(16, QStringLiteral("長期許容応力度"));
    at(36, QStringLiteral("短期許容応力度"));
    at(54, QStringLiteral("材料強度"));
    y += fp;
    at(16, QStringLiteral("圧縮    せん断"));
    at(36, QStringLiteral("圧縮    せん断"));
    const int H = y + Th + Th / 4;
    // Set back by one text height, so that the first row, one pitch of 1.2 Th further down, falls
    // just below the heading rule.
    y = H - Th;
    for (const QString& k : keys) {
        y += fp;
        at(6, k);
        QString values;
        // Each value fills ten characters, so the five end at columns 20, 30, 40, 50 and 60,
        // between the verticals drawn below. This alignment relies on a fixed-pitch font of width
        // Tw.
        for (float v : ConcreteAllowableStresses(k)) values += FormatFloat("%10.2f", static_cast<double>(v));
        at(10, values);
    }
    y += Th + Th / 4;
    for (int line : {T, H, y}) rule(4, line, 63, line);
    for (int c : {4, 13, 33, 53, 63}) rule(c, T, c, y);
}

} // namespace kv
