// Section 1.4 of the wall-type report: the wall-beam section list drawn as
// boxes with bar sketches (job 5), the small-beam list (job 6) and the
// bearing-wall list with openings and bars (job 7).  Each resumes by JobID
// (the floor) and PrnDone (entries already printed on that floor).
#include "common/ListEntry.h"
#include "platform/Text.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/Queries.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/Drawings.h"
#include "walltype/report/TextChapters.h"

#include <algorithm>

namespace kvw2 {

namespace {

// An index outside the table gives an empty string, so a section with no bar size chosen still
// prints its row label with nothing after it.
QString LstBarName(int index) {
    return index >= 0 && index < static_cast<int>(BarSizeName.size()) ? BarSizeName[index] : QString();
}

// Wall bars have their own size table, so the same index can name another bar here than in
// LstBarName. WallBarText uses this one for the vertical and horizontal bars and LstBarName for
// the bending bars.
QString LstWallBarName(int index) {
    return index >= 0 && index < static_cast<int>(WallBarSizeName.size()) ? WallBarSizeName[index]
                                                                          : QString();
}

// The sorted entries of a name list.
void LstFillSortName(TReportEngine& e, const QStringList& names) {
    // Sorts a copy, because beam marks are positions in the unsorted name lists and would point at
    // other entries if those were reordered.
    e.SortName = names;
    e.SortName.sort();
}

// nBeamInfo is the last used row, not a count, so row == nBeamInfo is still valid. The wall list
// uses the result only as a yes or no test.
const BeamRow* LstListedWall(int row) {
    if (row < 0 || row > nBeamInfo || row >= static_cast<int>(BeamInfo.size())) return nullptr;
    const BeamRow& b = BeamInfo[row];
    return b[kBeamMark] >= 0 && b[kBeamWall] != -1 ? &b : nullptr;
}

// Bars of one layer at a position: first layer x 100 + second layer.
int LstFirstLayer(int v) {
    // Example: 302 means 3 bars in the first layer and 2 in the second. A negative value counts as
    // no bars in either layer.
    return std::max(0, v / 100);
}
int LstSecondLayer(int v) {
    return std::max(0, v % 100);
}

// Centres of count bars (or legs) across a square of width w: the first at
// r, the last at w - r, the others evenly between.
int LstBarOffset(int j, int count, int w, int r) {
    // Example with count 4, w 100 and r 6: the step is 88 / 3 rounded to 29, giving 6, 35, 64 and
    // 94. The last position is set directly, so the rounding error of the step never moves it off
    // the far edge. The test for count below 2 also prevents a division by zero.
    if (j == 0 || count < 2) return r;
    if (j == count - 1) return w - r;
    return r + j * kv::Round(static_cast<double>(w - 2 * r) / (count - 1));
}

} // namespace

// ---------------------------------------------------------------------------
// Job 5: wall-beam sections
// ---------------------------------------------------------------------------

int PageOutBeamList(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    if (e.JobID == 0 && e.PrnDone == 0) {
        e.PrnTitle(canvas, QStringLiteral("1.4 断面リスト"), Tw, Th, y, x0, false, 0, 2);
        e.PrnTitle(canvas, QStringLiteral("1.4.1 断面リスト"), Tw, Th, y, x0, true, 0, 3);
        e.PrnTitle(canvas, QStringLiteral("大梁リスト"), Tw, Th, y, x0, false, 1, 0);
    }
    const int top = TopFloor();
    for (int f = e.JobID; f <= top; ++f) {
        // Item 1 is the number of list entries expected on the floor. It also goes to
        // PrnBeamListFloor as the count at which that floor is finished.
        if (e.PrnKaiWrk[f][1] <= 0) continue;
        // The floor must be loaded before its names are sorted, since BeamName and BeamList are
        // read as the data of the current floor.
        LoadFloor(f, 1);
        LstFillSortName(e, BeamName);
        const int r = PrnBeamListFloor(e, canvas, f, Tw, Th, LineSpace, y, x0, e.PrnKaiWrk[f][1]);
        if (r == -1) {
            // PrnBeamListFloor has already stored how far it got in PrnDone; with the floor kept
            // here, the next call continues at the same entry.
            e.JobID = static_cast<int16_t>(f);
            return -1;
        }
        // PrnDone counts within one floor. Left standing, it would make the next floor skip that
        // many of its own entries.
        e.PrnDone = 0;
    }
    return 1;
}

// Lays the boxes out four to a row, 25 Tw wide and 15 Th high. counted runs over the whole floor,
// while box counts only what this call draws, so a continued floor starts again at the top left.
// Example: box 5 lies in the second column of the second row, at x0 + 25 Tw and y0 + 15 Th.
// Returns -1 when the page is full and 1 when the floor is done.
int PrnBeamListFloor(TReportEngine& e, kv::TCanvas& canvas, int floor, int Tw, int Th, int LineSpace, int& y,
                     int x0, int count) {
    (void)LineSpace;
    const int y0 = y;
    int counted = 0, box = 0;
    for (const QString& entry : e.SortName) {
        const int row = ListRow(entry);
        if (row < 0 || BeamList[row][22] > 0) continue; // hidden or no section: not in the list
        ++counted;
        if (counted > e.PrnDone) {
            const int bx = x0 + (box % 4) * 25 * Tw;
            const int by = y0 + (box / 4) * 15 * Th;
            // Boxes of one row share the same by, so a page break can only fall before a new row.
            // If the ninth entry does not fit, PrnDone becomes 8 and the next page begins with the
            // ninth.
            if (by + 15 * Th > e.PrnBottom) {
                e.PrnDone = static_cast<int16_t>(counted - 1);
                return -1;
            }
            // Set for every box, so that y ends below the last row even when that row is only
            // partly filled.
            y = by + 15 * Th;
            PrnBeamSection(e, canvas, bx, Th, Tw,
                           ChapterFloorName(floor) + QStringLiteral(" ") + kv::ListEntryName(entry), row, by);
            ++box;
        }
        if (counted >= count) return 1;
    }
    // A list that runs out before count is reached also finishes the floor; otherwise the chapter
    // would keep asking for new pages.
    return 1;
}

void PrnBeamSection(TReportEngine& e, kv::TCanvas& canvas, int x, int Th, int Tw, const QString& title,
                    int section, int boxY) {
    if (section < 0 || section >= kListCount) return;
    const auto& s = BeamList[section];
    // The Cell calls receive columns and rows but no character size, so the size has to be stored
    // in the engine before the first of them.
    e.chrx = Tw;
    e.chry = Th;
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = e.PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
    e.CellText(canvas, x, title, 1, 0, boxY);

    // Arrangement 0 has separate left, centre and right sections, 1 has both ends alike plus the
    // centre, and 2 or more has one section throughout. Negative values count as 0.
    const int arrangement = std::max<int>(0, s[18]);
    const int positions = arrangement == 0 ? 3 : arrangement == 1 ? 2 : 1;
    static const QString kLabels[3][3] = {
        {QStringLiteral("左端"), QStringLiteral("中央"), QStringLiteral("右端")},
        {QStringLiteral("両端"), QStringLiteral("中央"), QString()},
        {QStringLiteral("全端"), QString(), QString()},
    };
    // Circle radius: a quarter of a character, smaller when the largest
    // layer would not fit across the 5 Tw square.
    int n = 0;
    // Items 9 to 14 hold a top and a bottom bar value for each of the three positions. One maximum
    // over all of them gives the sketches of a box the same circle size.
    for (int k = 0; k < 3; ++k)
        for (int v : {static_cast<int>(s[9 + 2 * k]), static_cast<int>(s[10 + 2 * k])})
            n = std::max({n, LstFirstLayer(v), LstSecondLayer(v)});
    const int w = 5 * Tw, h = 5 * Th;
    int r = kv::Trunc(Tw / 4.0);
    // Example with Tw 20: w is 100 and r is 5. Twelve bars would need 120, so r becomes 100 / 12 /
    // 2 rounded to 4, and they take 96.
    if (n > 0 && 2 * r * n > w) r = kv::Round(static_cast<double>(w) / n / 2.0);

    static const int kColumns[3] = {1, 10, 19};
    for (int k = 0; k < positions; ++k) {
        const int col = kColumns[k];
        const int sx = x + col * Tw, sy = boxY + 3 * Th;
        canvas.Brush.Style = kv::bsClear;
        canvas.TextOut(sx, boxY + kv::Round(1.5 * Th), kLabels[std::min(arrangement, 2)][k]);
        // Legs and pitch share one number: 2200 means 2 legs at a pitch of 200.
        const int legs = std::max(0, s[15 + k] / 1000), pitch = std::max(0, s[15 + k] % 1000);
        if (legs == 1) {
            canvas.MoveTo(sx, sy);
            canvas.LineTo(sx, sy + h);
        } else {
            e.CellRect(canvas, x, col, 3, col + 5, 8, boxY);
        }
        // The two outer legs are the sides of the square already drawn, so only the inner ones are
        // added: 4 legs give lines at j = 1 and 2.
        for (int j = 1; legs > 2 && j < legs - 1; ++j) {
            const int lx = sx + LstBarOffset(j, legs, w, r);
            canvas.MoveTo(lx, sy);
            canvas.LineTo(lx, sy + h);
        }
        // Bars: top layers from the top, bottom layers from the bottom.
        const int topBars = s[9 + 2 * k], bottomBars = s[10 + 2 * k];
        // Distances of the layers from the top of the square. With r = 4 the first layer is at 3
        // and the second at 11, two radii deeper, so the circles of both layers touch without
        // overlapping; the bottom layers mirror this from h.
        const int rows[4] = {kv::Round(r / 2.0) + 1, kv::Round(2.5 * r) + 1, h - kv::Round(r / 2.0) - 1,
                             h - kv::Round(2.5 * r) - 1};
        const int counts[4] = {LstFirstLayer(topBars), LstSecondLayer(topBars), LstFirstLayer(bottomBars),
                               LstSecondLayer(bottomBars)};
        canvas.Brush.Style = kv::bsSolid;
        canvas.Brush.Color = kv::clBlack;
        for (int l = 0; l < 4; ++l)
            for (int j = 0; j < counts[l]; ++j)
                TReportEngine::DrawCircle(canvas, sx + LstBarOffset(j, counts[l], w, r), sy + rows[l], r);
        // Back to a clear brush before the pitch and the rows below are written, so that no black
        // background is left for the texts.
        canvas.Brush.Style = kv::bsClear;
        if (pitch > 0) e.CellText(canvas, x, QStringLiteral("@") + QString::number(pitch), col, 12, boxY);
    }
    e.CellText(canvas, x, QStringLiteral("B：%1, D：%2").arg(s[2]).arg(s[3]), 1, 9, boxY);
    e.CellText(canvas, x, QStringLiteral("主筋：") + LstBarName(s[7]), 1, 10, boxY);
    e.CellText(canvas, x, QStringLiteral("ST. ：") + LstBarName(s[8]), 1, 11, boxY);
    // The frame starts at row 1, leaving the title above it. Its 25 columns equal the box spacing,
    // so neighbouring frames share an edge.
    e.CellRect(canvas, x, 0, 1, 25, 13, boxY);
    for (int row : {9, 10, 11}) e.CellLine(canvas, x, 0, row, 25, row, boxY);
}

// ---------------------------------------------------------------------------
// Job 6: small beams
// ---------------------------------------------------------------------------

int PageOutSubBeamList(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    if (e.JobID == 0 && e.PrnDone == 0)
        e.PrnTitle(canvas, QStringLiteral("小梁リスト"), Tw, Th, y, x0, false, 1, 0);
    // The sorted list is rebuilt on every page, so a page drawn from its
    // checkpoint alone finds the same order.
    LstFillSortName(e, SubBeamName);
    canvas.Brush.Style = kv::bsClear;
    y += LineSpace;
    canvas.TextOut(x0 + 4 * Tw, y, QStringLiteral("符号"));
    canvas.TextOut(x0 + 18 * Tw, y, QStringLiteral("断面寸法 ( 幅 x せい )"));
    // Here PrnDone is a position in SortName, not a number of printed lines, so entries without a
    // valid row count too. The list is not divided by floor, and JobID is left alone.
    for (int i = e.PrnDone; i < e.SortName.size(); ++i) {
        if (y + LineSpace > e.PrnBottom) {
            e.PrnDone = static_cast<int16_t>(i);
            return -1;
        }
        const QString& entry = e.SortName[i];
        const int row = ListRow(entry);
        if (row < 0) continue;
        y += LineSpace;
        canvas.TextOut(x0 + 4 * Tw, y, kv::ListEntryName(entry));
        canvas.TextOut(x0 + 18 * Tw, y,
                       QString::number(SubBeamList[row][2]) + QStringLiteral(" x ") +
                           QString::number(SubBeamList[row][3]));
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Job 7: bearing walls
// ---------------------------------------------------------------------------

void WallListTexts(int beam, QString& thickness, QString& finish, QString& offsets, QString& parameters,
                   QString& kind) {
    // All five texts are cleared first, so a beam outside the table yields empty cells instead of
    // those of the previous wall.
    thickness = finish = offsets = parameters = kind = QString();
    if (beam < 0 || beam > nBeamInfo || beam >= static_cast<int>(BeamInfo.size())) return;
    const BeamRow& b = BeamInfo[beam];
    thickness = QString::asprintf("%3d", b[kBeamWallThick]);
    finish = QString::asprintf("%6d", b[kBeamWallFinish]);
    offsets = QString::number(b[kBeamWallStart]) + QStringLiteral("-") + QString::number(b[kBeamWallEnd]);
    // Joins consecutive items of the beam row, relying on each opening's items lying side by side:
    // 500, 900, 1000, 800 becomes 500-900-1000-800.
    auto joined = [&](int first, int count) {
        QStringList p;
        for (int i = 0; i < count; ++i) p << QString::number(b[first + i]);
        return p.join(QLatin1Char('-'));
    };
    switch (b[kBeamWall]) {
    case 0:
        kind = QStringLiteral("無開口壁");
        break;
    case 1:
        kind = QStringLiteral("一開口壁");
        parameters = joined(kBeamOpen1Pos, 4);
        break;
    case 2:
        kind = QStringLiteral("二開口壁");
        parameters = joined(kBeamOpen1Pos, 4) + QStringLiteral(" ") + joined(kBeamOpen2Pos, 4);
        break;
    case 3:
        kind = QStringLiteral("方立て壁");
        parameters = joined(kBeamOpen1Pos, 2);
        break;
    case 4:
        kind = QStringLiteral("ｺｼ･ﾀﾚ壁");
        parameters = joined(kBeamOpen1Pos, 2);
        break;
    default:
        break;
    }
}

void WallBarText(int beam, QString& text) {
    text = QStringLiteral("配筋 : ");
    std::array<int, 7> v{};
    // Must be tested before GetWallBar, whose arguments already read the beam row; the || below
    // stops there when the beam is out of range.
    const bool placed = beam >= 0 && beam <= nBeamInfo && beam < static_cast<int>(BeamInfo.size());
    if (!placed || !GetWallBar(BeamInfo[beam][kBeamWallThick], BeamInfo[beam][kBeamWallBar], v)) {
        text += QStringLiteral("指定なし");
        return;
    }
    const QString layer = v[6] != 0 ? QStringLiteral("ｼﾝｸﾞﾙ") : QStringLiteral("ﾀﾞﾌﾞﾙ");
    text += QStringLiteral("縦筋 ") + LstWallBarName(v[0]) + QStringLiteral("@") + QString::number(v[1]) +
            layer + QStringLiteral(", 横筋 ") + LstWallBarName(v[2]) + QStringLiteral("@") +
            QString::number(v[3]) + layer + QStringLiteral(", 曲げ補強筋 ") + QString::number(v[4]) +
            QStringLiteral("-") + LstBarName(v[5]);
}

int PageOutWallList(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    if (e.JobID == 0 && e.PrnDone == 0) {
        e.PrnTitle(canvas, QStringLiteral("壁リスト"), Tw, Th, y, x0, false, 1, 0);
        PrnLegend(e, canvas, 7, Tw, Th, y, x0);
    }
    // The header heads every page.
    canvas.Brush.Style = kv::bsClear;
    y += 2 * Th;
    auto at = [&](int k) { return x0 + k * Tw; };
    canvas.TextOut(at(4), y, QStringLiteral("階"));
    canvas.TextOut(at(9), y, QStringLiteral("通り-軸"));
    canvas.TextOut(at(19), y, QStringLiteral("壁厚"));
    canvas.TextOut(at(25), y, QStringLiteral("仕上重量"));
    canvas.TextOut(at(35), y, QStringLiteral("開口ﾀｲﾌﾟ"));
    canvas.TextOut(at(45), y, QStringLiteral("開口ﾊﾟﾗﾒｰﾀ A-B-C-D"));
    canvas.TextOut(at(82), y, QStringLiteral("軸芯から壁面まで 左-右"));
    y += kv::Trunc(1.2 * Th);
    canvas.TextOut(at(19), y, QStringLiteral("(mm)"));
    canvas.TextOut(at(25), y, QStringLiteral("(N/m2)"));
    canvas.TextOut(at(45), y, QStringLiteral("(mm)"));
    canvas.TextOut(at(82), y, QStringLiteral("(mm)"));
    const int top = TopFloor();
    // Unlike the beam list, this loop leaves out the top floor.
    for (int f = e.JobID; f < top; ++f) {
        if (e.PrnKaiWrk[f][3] <= 0) continue;
        LoadFloor(f, 1);
        const int r = PrnWallListFloor(e, canvas, f, Tw, Th, LineSpace, y, x0, e.PrnKaiWrk[f][3]);
        if (r == -1) {
            e.JobID = static_cast<int16_t>(f);
            return -1;
        }
        e.PrnDone = 0;
    }
    return 1;
}

// Lists the walls in X direction, one Y axis after another, then those in Y direction by X axis.
// This order has to stay the same on every page, because PrnDone only says how many walls to pass
// over.
int PrnWallListFloor(TReportEngine& e, kv::TCanvas& canvas, int floor, int Tw, int Th, int LineSpace, int& y,
                     int x0, int count) {
    (void)Th;
    // JikuKaiNum holds the last axis index. The clamp keeps it within the tables, and -1 makes the
    // loops below run zero times.
    const int nX = std::clamp<int>(JikuKaiNum[0], -1, kMaxAxis - 1);
    const int nY = std::clamp<int>(JikuKaiNum[1], -1, kMaxAxis - 1);
    auto at = [&](int k) { return x0 + k * Tw; };
    int counted = 0;
    bool first = true;
    canvas.Brush.Style = kv::bsClear;
    // One wall: the beam starting at grid point (x, y) in direction dir.
    auto row = [&](int x, int yAxis, int dir) -> int {
        const int beam = NodeInfo[x][yAxis][dir == 0 ? kNodeBeamX : kNodeBeamY];
        if (!LstListedWall(beam)) return 0;
        ++counted;
        if (counted <= e.PrnDone) return counted >= count ? 1 : 0;
        // A wall takes two lines, its data and its bars, and both must fit so that a page break
        // never separates them.
        if (y + 2 * LineSpace > e.PrnBottom) {
            e.PrnDone = static_cast<int16_t>(counted - 1);
            return -1;
        }
        y += LineSpace;
        // first is local to the call, so the floor name is repeated at the first wall of a
        // continuation page.
        if (first) canvas.TextOut(at(4), y, ChapterFloorName(floor));
        first = false;
        const QString xName = JikuKaiName[x], yName = JikuKaiName[kYAxisNameBase + yAxis];
        // The axis line the wall lies on comes first, then the axis where it starts; for a wall in
        // X direction that is the Y axis name.
        canvas.TextOut(at(9), y, dir == 0 ? yName : xName);
        canvas.TextOut(at(13), y, QStringLiteral("-"));
        canvas.TextOut(at(14), y, dir == 0 ? xName : yName);
        QString thickness, finish, offsets, parameters, kind, bars;
        WallListTexts(beam, thickness, finish, offsets, parameters, kind);
        canvas.TextOut(at(19), y, thickness);
        canvas.TextOut(at(25), y, finish);
        canvas.TextOut(at(35), y, kind);
        canvas.TextOut(at(45), y, parameters);
        canvas.TextOut(at(86), y, offsets);
        y += LineSpace;
        WallBarText(beam, bars);
        canvas.TextOut(at(19), y, bars);
        return counted >= count ? 1 : 0;
    };
    // A nonzero result ends the search at once: -1 for a full page, 1 when count is reached. The
    // loop over x stops before nX because a beam needs a further axis to end on.
    for (int yAxis = 0; yAxis <= nY; ++yAxis)
        for (int x = 0; x < nX; ++x)
            if (const int r = row(x, yAxis, 0); r != 0) return r;
    for (int x = 0; x <= nX; ++x)
        for (int yAxis = 0; yAxis < nY; ++yAxis)
            if (const int r = row(x, yAxis, 1); r != 0) return r;
    return 1;
}

} // namespace kvw2
