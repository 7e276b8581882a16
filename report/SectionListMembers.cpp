// The girder-walk lists of chapter 1.4: the walls (job 9) and braces (job
// 11) placed under the floor's girders, and the additional member loads (job
// 23) with a sketch of every load item.  Walls and braces are numbered in
// the walking order (X girders along each Y axis, then Y girders along each
// X axis), member loads by their load number, so a page resumes after the
// PrnDone rows printed before.
#include "common/ReportText.h"
#include "model/DesignDefaults.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "platform/Text.h"
#include "report/PrintForm.h"
#include "report/SectionList.h"

#include <algorithm>

namespace kv6 {

using namespace sectionlist;

namespace sectionlist {

// X axis names start at index 0 of JikuKaiName. An index outside 0 to kMaxAxis - 1 gives an empty
// text, for which TGirderRows::At draws nothing.
QString XAxisName(int x) {
    return x >= 0 && x < kMaxAxis ? JikuKaiName[static_cast<std::size_t>(x)] : QString();
}

QString YAxisName(int y) {
    return y >= 0 && y < kMaxAxis ? JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + y)] : QString();
}

QString WallTypeName(int type) {
    static const char* const names[7] = {"無開口壁", "一開口壁", "二開口壁", "ｿﾃﾞ壁", "ｺｼ･ﾀﾚ壁", "方立て壁", "多開口壁"};
    return type >= 0 && type <= 6 ? QString::fromUtf8(names[type]) : QString();
}

// The wall type decides which fields of the row hold the opening: four numbers from g[5], a second
// four from g[16] for type 2, only two for types 3 to 5. Type 6 keeps its openings in WallList3
// and prints just the list number. A wall without opening (type 0) gives an empty text.
QString WallOpeningText(const BeamRow& g) {
    const int type = g[kBeamWall];
    auto joined = [&g](int first, int n) {
        QStringList parts;
        for (int k = 0; k < n; ++k) parts << QString::number(g[static_cast<std::size_t>(first + k)]);
        return parts.join(QLatin1Char('-'));
    };
    switch (type) {
    case 1: return joined(5, 4);
    case 2: return joined(5, 4) + QLatin1Char(' ') + joined(16, 4);
    case 3:
    case 4:
    case 5: return joined(5, 2);
    case 6: {
        const int n = g[kBeamWallOpen];
        // The count is capped by the array size, and entries are numbered from 1, so a number
        // without an entry prints nothing instead of a dangling reference.
        const int last = std::min<int>(nWallList3, static_cast<int>(WallList3.size()) - 1);
        if (n < 1 || n > last) return {};
        return QStringLiteral("開口ﾘｽﾄ番号") + QString::number(n) + QStringLiteral("を参照");
    }
    default: return {};
    }
}

// Any value other than 0, 1 or 2, negative ones included, reads as individually specified.
QString WallSlitText(int slit) {
    switch (slit) {
    case 0: return QStringLiteral(" -");
    case 1: return QStringLiteral("完全ｽﾘｯﾄ");
    case 2: return QStringLiteral("部分ｽﾘｯﾄ");
    default: return QStringLiteral("個別指定");
    }
}

QString WallBarText(const BeamRow& g) {
    int hSize = 0, hPitch = 0, vSize = 0, vPitch = 0, unused = 0, single = 0;
    // GetWallBar fills the sizes and pitches from thickness and bar number. When it reports
    // failure they are not used and the text says that no bars are specified.
    if (!GetWallBar(g[kBeamWallThick], g[kBeamWallBar], hSize, hPitch, vSize, vPitch, unused, single))
        return QStringLiteral("配筋 : 指定なし");
    const QString layers = single == 1 ? QStringLiteral("ｼﾝｸﾞﾙ") : QStringLiteral("ﾀﾞﾌﾞﾙ");
    QString v, h;
    TPrintForm::GetWallBarName(vSize, v);
    TPrintForm::GetWallBarName(hSize, h);
    return QStringLiteral("配筋 : 縦筋 ") + v + QLatin1Char('@') + QString::number(vPitch) + layers +
           QStringLiteral(", 横筋 ") + h + QLatin1Char('@') + QString::number(hPitch) + layers;
}

// With g[31] = 0 the area stands in the girder row itself, in tenths: 1234 prints as 123.400.
// Otherwise g[31] is a number in BraceList, from 1 on, and a number beyond the list gives an empty
// text.
QString BraceSectionText(const BeamRow& g) {
    const int n = g[31];
    if (n == 0) return QString::asprintf("%10.3f", g[kBeamBraceArea] / 10.0);
    const int last = std::min<int>(nBraceList, static_cast<int>(BraceList.size()) - 1);
    if (n < 1 || n > last) return {};
    // The list values are stored in thousandths, so 12345 prints as 12.345. The fixed widths keep
    // the five values in columns from row to row.
    const auto& d = BraceList[static_cast<std::size_t>(n)].Data;
    return QString::asprintf("%10.3f%10.3f%10.3f%8.3f%8.2f", d[0] / 1000.0, d[1] / 1000.0, d[2] / 1000.0,
                             d[3] / 1000.0, d[4] / 1000.0);
}

} // namespace sectionlist

namespace {

// The result points into BeamInfo, so it holds only while that table is not resized. Null stands
// for no row at this node or a row with a negative section; x and y must be valid grid indices.
const BeamRow* GirderStartingAt(int x, int y, int item) {
    const int row = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][static_cast<std::size_t>(item)];
    if (row < 0 || row >= static_cast<int>(BeamInfo.size())) return nullptr;
    const BeamRow& r = BeamInfo[static_cast<std::size_t>(row)];
    return r[kBeamSection] >= 0 ? &r : nullptr;
}

// The floor's girders in the walking order: visit(girder, along X, start x,
// start y) returns false to end the walk.
template <class F> void WalkGirders(F visit) {
    // LastAxis is the last valid index. A girder is filed under its start node, so the walk stops
    // one node earlier in the girder's own direction. PrnDone counts along this order, so it must
    // stay the same from page to page.
    const int nX = LastAxis(0), nY = LastAxis(1);
    for (int y = 0; y <= nY; ++y)
        for (int x = 0; x < nX; ++x)
            if (const BeamRow* g = GirderStartingAt(x, y, kNodeBeamX); g && !visit(*g, true, x, y)) return;
    for (int x = 0; x <= nX; ++x)
        for (int y = 0; y < nY; ++y)
            if (const BeamRow* g = GirderStartingAt(x, y, kNodeBeamY); g && !visit(*g, false, x, y)) return;
}

// The qualifying girders of one floor's list on one page: numbered over the
// walk, those up to PrnDone skipped, each row of `lines` lines advancing
// the line by LineSpace per line and fitting above the printable bottom.
class TGirderRows {
public:
    // kSkip: printed on an earlier page, go on walking. kDraw: the line is advanced and the
    // position written, the caller adds the cells. kFull: PrnDone is set, continue on a new page.
    // kDone: the floor's count is passed.
    enum TNext { kSkip, kDraw, kFull, kDone };

    // Y0 refers to the caller's line position, so the caller finds it below the printed rows
    // afterwards.
    TGirderRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th, int Tw,
                int count, int lines)
        : F(form), C(canvas), Floor(f), X0(x0), Y0(y0), LS(LineSpace), Th(Th), Tw(Tw), Count(count), Lines(lines) {
        C.Brush.Style = kv::bsClear;
    }

    // Call this once for every qualifying girder, also for those not drawn, because K is the row
    // number that PrnDone refers to. With PrnDone = 5 the first five calls give kSkip and the
    // sixth is the first to draw.
    TNext Next(bool alongX, int x, int y) {
        ++K;
        if (K > Count) return kDone;
        if (K <= F.PrnDone) return kSkip;
        // All lines of the row must fit before any is drawn, so a row is not split over pages.
        // With Y0 = 100, LS = 20, Th = 12 and two lines, PrnBottom must be at least 152.
        if (F.PrnBottom < Y0 + Lines * LS + Th) {
            F.PrnDone = static_cast<int16_t>(K - 1);
            return kFull;
        }
        Y0 += LS;
        // The floor is named once per object. As each call of a list builds a new one, the name
        // appears again on a continuation page.
        if (First) At(4, FloorName(Floor));
        First = false;
        // A girder along X lies on a Y axis, so that axis comes first and the start X axis second;
        // for a Y girder the two change places.
        At(9, alongX ? YAxisName(y) : XAxisName(x));
        At(13, QStringLiteral("-"));
        At(14, alongX ? XAxisName(x) : YAxisName(y));
        return kDraw;
    }

    void At(int column, const QString& text) {
        if (!text.isEmpty()) C.TextOut(X0 + column * Tw, Y0, text);
    }
    void NextLine() { Y0 += LS; }

private:
    TPrintForm& F;
    kv::TCanvas& C;
    int Floor, X0;
    int& Y0;
    int LS, Th, Tw, Count, Lines;
    int K = 0;
    bool First = true;
};

} // namespace

int PageOutWallRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th, int Tw,
                    int count) {
    TGirderRows rows(form, canvas, f, x0, y0, LineSpace, Th, Tw, count, 2);
    int result = 1;
    WalkGirders([&](const BeamRow& g, bool alongX, int x, int y) {
        // Girders without a wall must leave before Next, or they would take a row number.
        if (g[kBeamWall] == -1) return true;
        const auto n = rows.Next(alongX, x, y);
        if (n == TGirderRows::kSkip) return true;
        if (n != TGirderRows::kDraw) {
            // Both outcomes end the walk, but only a full page is reported as -1; passing the
            // count means the list is complete.
            result = n == TGirderRows::kFull ? -1 : 1;
            return false;
        }
        rows.At(19, QString::asprintf("%3d", g[kBeamWallThick]));
        rows.At(25, QString::asprintf("%6d", g[4]));
        rows.At(35, WallTypeName(g[kBeamWall]));
        rows.At(45, WallOpeningText(g));
        rows.At(85, WallSlitText(g[14]));
        rows.NextLine();
        rows.At(19, WallBarText(g));
        return true;
    });
    return result;
}

int PageOutBraceRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th, int Tw,
                     int count) {
    TGirderRows rows(form, canvas, f, x0, y0, LineSpace, Th, Tw, count, 1);
    int result = 1;
    WalkGirders([&](const BeamRow& g, bool alongX, int x, int y) {
        if (g[kBeamBrace] == -1) return true;
        const auto n = rows.Next(alongX, x, y);
        if (n == TGirderRows::kSkip) return true;
        if (n != TGirderRows::kDraw) {
            result = n == TGirderRows::kFull ? -1 : 1;
            return false;
        }
        static const char* const types[4] = {"X形", "N形", "Z形", "X形(引張ﾌﾞﾚｰｽ)"};
        const int type = g[kBeamBrace];
        // An unknown type leaves its cell blank; the row still counts and shows its section.
        if (type >= 0 && type <= 3) rows.At(19, QString::fromUtf8(types[type]));
        rows.At(35, BraceSectionText(g));
        return true;
    });
    return result;
}

int PageOutMemberLoadRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                          int Tw, int count) {
    // The number of loads is capped at the last index of a list of kListCount entries.
    return kv::PrintMemberLoads(canvas, MemberLoad, std::min<int>(nMemberLoad, kListCount - 1), FloorName(f),
                                count, form.PrnDone, form.PrnBottom, form.PrnNormalLine, x0, y0, LineSpace,
                                Th, Tw);
}

} // namespace kv6
