// The building-wide lists of chapter 1.4, each with a writer of its own:
// the sub-beam sections (job 8), the openings of the multi-opening walls
// (job 10) and the exposed column bases (job 12).  The first two continue
// over pages by PrnDone (entries printed); the base list is printed whole.
#include "common/ListEntry.h"
#include "model/Globals.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionList.h"

#include <algorithm>

namespace kv6 {

using namespace sectionlist;

namespace {

// A list row of `lines` lines (the first one LineSpace below y0) must end
// above the printable bottom, and at least `pitches` line pitches remain.
bool ListRowFull(const TPrintForm& form, int y0, int LineSpace, int Th, int pitches, int lines) {
    return form.PrnBottom < y0 + pitches * LineSpace || form.PrnBottom < y0 + lines * LineSpace + Th;
}

const std::array<int16_t, 20>* SubBeamSectionOf(const QString& entry) {
    const auto n = kv::TryListEntryNumber(entry);
    if (!n || *n < 0 || *n > nSubBeamList || *n >= kListCount) return nullptr;
    return &SubBeamList[static_cast<std::size_t>(*n)];
}

QString SubBeamSizeText(const std::array<int16_t, 20>& s) {
    if (s[0] == 0) return QString::number(s[2]) + QLatin1Char('x') + QString::number(s[3]);
    QString t = QStringLiteral("H-") + TCellGrid::DimText(s[2]);
    for (int i = 3; i <= 6 && s[static_cast<std::size_t>(i)] != -1; ++i)
        t += QLatin1Char('x') + TCellGrid::DimText(s[static_cast<std::size_t>(i)]);
    return t;
}

} // namespace

int PageOutSubBeamList(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Brush.Style = kv::bsClear;
    if (form.JobID == 0 && form.PrnDone == 0) form.PrnTitle(canvas, QStringLiteral("小梁リスト"), 0, 1, 0, x0, y0, Th, Tw);
    canvas.Brush.Style = kv::bsClear;
    form.SortName = SortedNames(SubBeamName);
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y0, text); };
    y0 += LineSpace;
    at(4, QStringLiteral("符号"));
    at(16, QStringLiteral("種別"));
    at(22, QStringLiteral("断面寸法"));
    int k = 0;
    for (const QString& entry : form.SortName) {
        ++k;
        if (k <= form.PrnDone) continue;
        if (ListRowFull(form, y0, LineSpace, Th, 1, 1)) {
            form.PrnDone = static_cast<int16_t>(k - 1);
            return -1;
        }
        y0 += LineSpace;
        at(4, kv::ListEntryName(entry));
        const auto* s = SubBeamSectionOf(entry);
        if (!s || (*s)[0] == -1) continue;
        at(17, (*s)[0] == 0 ? QStringLiteral("RC") : QStringLiteral("S"));
        at(22, SubBeamSizeText(*s));
    }
    return 1;
}

int PageOutWallOpenList(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Brush.Style = kv::bsClear;
    if (form.JobID == 0 && form.PrnDone == 0)
        form.PrnTitle(canvas, QStringLiteral("壁開口リスト(多開口壁の場合)"), 0, 1, 0, x0, y0, Th, Tw);
    canvas.Brush.Style = kv::bsClear;
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y0, text); };
    y0 += LineSpace;
    at(4, QStringLiteral("ﾘｽﾄ番号"));
    at(12, QStringLiteral("開口数"));
    at(20, QStringLiteral("開口ﾊﾟﾗﾒｰﾀ A-B-C-D (mm)"));
    const int last = std::min<int>(nWallList3, static_cast<int>(WallList3.size()) - 1);
    for (int n = std::max<int>(form.PrnDone, 0) + 1; n <= last; ++n) {
        const auto& e = WallList3[static_cast<std::size_t>(n)];
        // Openings from the first up to the first without width or height.
        int j = 0;
        while (j < 6 && e[static_cast<std::size_t>(4 * (j + 1) - 2)] != 0 && e[static_cast<std::size_t>(4 * (j + 1))] != 0)
            ++j;
        const bool used = j > 0 && e[0] != 0;
        if (ListRowFull(form, y0, LineSpace, Th, 2, used && j > 3 ? 2 : 1)) {
            form.PrnDone = static_cast<int16_t>(n - 1);
            return -1;
        }
        y0 += LineSpace;
        at(6, QString::number(n));
        if (!used) {
            at(11, QStringLiteral("(未使用)"));
            continue;
        }
        at(14, QString::number(j));
        auto opening = [&](int o) {
            if (o > j) return QString();
            QStringList v;
            for (int i = 3; i >= 0; --i) v << QString::number(e[static_cast<std::size_t>(4 * o - i)]);
            return v.join(QLatin1Char('-'));
        };
        at(20, QStringList{opening(1), opening(2), opening(3)}.join(QLatin1Char(' ')));
        if (j > 3) {
            y0 += LineSpace;
            at(20, QStringList{opening(4), opening(5), opening(6)}.join(QLatin1Char(' ')));
        }
    }
    return 1;
}

int PageOutBaseList(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    const int last = std::clamp<int>(nBaseList, 0, static_cast<int>(BaseList.size()) - 1);
    auto inUse = [](int k) { return BaseList[static_cast<std::size_t>(k)].Data[13] != 0; };
    // The whole list (heading, heads, rows, note) is tested before anything
    // is drawn: a list that does not fit below an earlier job starts the
    // next page.  Only a list longer than a whole page continues over pages
    // (PrnDone: the list number printed last), its heads repeated.
    const bool first = form.JobID == 0 && form.PrnDone == 0;
    int rows = 0;
    for (int k = std::max<int>(form.PrnDone, 0) + 1; k <= last; ++k) rows += inUse(k) ? 1 : 0;
    // The heading is one of the standardized report only.
    const int heading = first && bPrnStandard ? 2 * Th : 0;
    const int need = heading + (2 + rows) * LineSpace + 2 * Th + Th;
    const bool freshPage = y0 <= form.PrnTop;
    if (form.PrnBottom < y0 + need && !freshPage) return -1;

    canvas.Brush.Style = kv::bsClear;
    if (first) form.PrnTitle(canvas, QStringLiteral("露出柱脚リスト"), 0, 0, 0, x0, y0, Th, Tw);
    canvas.Brush.Style = kv::bsClear;
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y0, text); };
    y0 += LineSpace;
    at(46, QStringLiteral("強軸方向(mm)   弱軸方向(mm)  ｱﾝｶｰﾎﾞﾙﾄ"));
    y0 += LineSpace;
    at(6, QStringLiteral("番号  コメント"));
    at(46, QStringLiteral("D    d1   d2   D    d1   d2  ( )内はF値"));
    for (int k = std::max<int>(form.PrnDone, 0) + 1; k <= last; ++k) {
        if (!inUse(k)) continue;
        if (form.PrnBottom < y0 + LineSpace + Th) {
            form.PrnDone = static_cast<int16_t>(k - 1);
            return -1;
        }
        const BaseSection& b = BaseList[static_cast<std::size_t>(k)];
        y0 += LineSpace;
        at(6, QString::asprintf("%2d", k));
        at(12, b.Comment);
        QString t;
        for (int i = 1; i <= 6; ++i)
            t += b.Data[static_cast<std::size_t>(i)] == 0 ? QStringLiteral("   - ")
                                                          : QString::asprintf("%5d", b.Data[static_cast<std::size_t>(i)]);
        t += QString::asprintf("%3d", b.Data[7]) + QStringLiteral("-M") + QString::number(b.Data[8]) +
             QLatin1Char('(') + QString::number(b.Data[9]) + QLatin1Char(')');
        at(43, t);
    }
    if (form.PrnBottom < y0 + 3 * Th) {
        form.PrnDone = static_cast<int16_t>(last);
        return -1;
    }
    y0 += 2 * Th;
    at(6, QStringLiteral(" D : ﾍﾞｰｽﾌﾟﾚｰﾄのせい.  d1 : 外側のｱﾝｶｰﾎﾞﾙﾄの間隔.  d2 : 内側のｱﾝｶｰﾎﾞﾙﾄの間隔"));
    return 1;
}

} // namespace kv6
