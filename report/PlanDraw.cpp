/*
 * Draws the report's floor plans, one per floor, with the job number choosing what appears on the
 * common grid: framing, loads, weights, forces, stiffness, reactions or displacements. PageOutPlan
 * walks the floors, loads each one into the global tables, has SetPlanNodeView turn the nodes into
 * pixels and then lets DrawFloorPlan draw one part of the plan at a time. The part's origin, shift
 * and clip window live in a TPlanPart, whose Members runs the writers from slabs up to columns.
 * Loading must come before the node pixels and these before drawing, since the writers read both
 * from globals. Plans larger than the paper continue through JobID, PrnStartX and PrnStartY in the
 * form.
 */
#include "report/PlanDraw.h"

#include "common/FontAngle.h"
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "model/ColumnSize.h"
#include "model/FloorFile.h"
#include "model/FrameNumbering.h"
#include "model/Globals.h"
#include "model/PlanMarks.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/Text.h"
#include "report/PlanClip.h"
#include "report/PlanValues.h"
#include "report/PrintForm.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace kv6 {

namespace {

constexpr double kPlanPi = 3.14159265358979323846;

int RoundPx(double v) {
    return kv::Round(v);
}

// The trimmed name part of a name-list entry; empty outside the list.
QString PlanEntryName(const QStringList& names, int entry) {
    if (entry < 0 || entry >= names.size()) return {};
    return kv::ListEntryName(names[entry]).trimmed();
}

bool PlanJobIn(int job, std::initializer_list<int> jobs) {
    return std::find(jobs.begin(), jobs.end(), job) != jobs.end();
}

// A placed girder of the current floor at table row `row`.
bool PlanPlacedGirder(int row) {
    return row >= 0 && row < static_cast<int>(BeamInfo.size()) && BeamInfo[row][kBeamSection] >= 0;
}

// Column counterpart of the girder test above. The row is checked before the table is read, so a
// grid entry of -1 can be passed straight in.
bool PlanPlacedColumn(int row) {
    return row >= 0 && row < static_cast<int>(ColumnInfo.size()) && ColumnInfo[row][kColSection] >= 0;
}

// The segment p0-p1 shortened by c1 at p0 and c2 at p1 along its dominant
// direction, the other coordinate following the slope.
void ShortenSegment(QPoint p0, QPoint p1, int c1, int c2, QPoint& s, QPoint& e) {
    // The cuts are measured along the longer axis, not along the segment itself. From (0, 0) to
    // (100, 50) with c1 = 10 and c2 = 20 the slope is 0.5, so s = (10, 5) and e = (80, 40).
    const int dx = p1.x() - p0.x(), dy = p1.y() - p0.y();
    s = p0;
    e = p1;
    // A zero-length segment stays as it is; without this return the second branch below would
    // divide by dy = 0.
    if (dx == 0 && dy == 0) return;
    if (std::abs(dx) > std::abs(dy)) {
        const int sg = dx > 0 ? 1 : -1;
        const double slope = static_cast<double>(dy) / std::abs(dx);
        s = QPoint(p0.x() + sg * c1, p0.y() + RoundPx(c1 * slope));
        e = QPoint(p1.x() - sg * c2, p1.y() - RoundPx(c2 * slope));
    } else {
        const int sg = dy > 0 ? 1 : -1;
        const double slope = static_cast<double>(dx) / std::abs(dy);
        s = QPoint(p0.x() + RoundPx(c1 * slope), p0.y() + sg * c1);
        e = QPoint(p1.x() - RoundPx(c2 * slope), p1.y() - sg * c2);
    }
}

// The girder starting at (ix, iy) in direction dir: its row and end point
// on the grid.
bool PlanGirderFrom(int ix, int iy, int dir, int& row, int& ex, int& ey) {
    // Row is set even when the result is false, while ex and ey get values only for a placed
    // girder. The span counts grid intervals: a girder along X from ix = 2 with n = 3 ends at ex =
    // 5.
    row = NodeInfo[ix][iy][dir == 0 ? kNodeBeamX : kNodeBeamY];
    if (!PlanPlacedGirder(row)) return false;
    const int n = BeamInfo[row][kBeamSpan];
    ex = dir == 0 ? ix + n : ix;
    ey = dir == 0 ? iy : iy + n;
    // Callers index NodeInfo and NodeView with the end point, so a girder running past the last
    // axis is refused here, as is one with no interval at all.
    return n > 0 && ex <= LastAxis(0) && ey <= LastAxis(1);
}

// Headings of the plan jobs: text, level, page flag, normal-mode flag.
struct TPlanHeading {
    // One heading line; a job may own several rows of the table below, and the text is UTF-8 that
    // PageOutPlan converts when it prints.
    int job;
    const char* text;
    int level, page, normal;
};

// PageOutPlan prints the rows of a job in table order, so a chapter heading has to stand before
// its sub-heading, as 5.3 does before 5.3.1 for job 30. A job without a row gets no heading.
constexpr TPlanHeading kPlanHeadings[] = {
    {2, "1.2 略伏図", 2, 0, 0},
    {2, "1.2.1 床伏図", 3, 1, 1},
    {3, "節点の移動量", 0, 0, 1},
    {24, "追加部材荷重", 0, 0, 1},
    {25, "追加節点荷重", 0, 0, 1},
    {30, "5.3 節点重量", 2, 0, 0},
    {30, "5.3.1 常時の節点重量", 3, 1, 1},
    {31, "5.3.2 積雪荷重時の節点重量", 3, 1, 1},
    {32, "5.3.3 地震荷重時の節点重量", 3, 1, 1},
    {45, "6.2.3 常時荷重時軸力図", 3, 1, 1},
    {46, "6.2.4 積雪荷重時軸力図", 3, 1, 1},
    {53, "地震荷重時の負担せん断力", 0, 0, 1},
    {54, "柱・壁・ブレースの水平剛性", 0, 0, 1},
    {55, "6.4 支点反力図", 2, 1, 1},
    {56, "べた基礎の地反力", 0, 0, 1},
    {57, "節点変位", 0, 0, 1},
    {82, "壁量の詳細", 0, 0, 1},
    {84, "各柱の層間変形角", 0, 0, 1},
    {86, "重心位置・剛心位置", 0, 0, 1},
};

// Whether the floor loop leaves floor `floor` of job out.
bool LeaveFloorOut(const TPrintForm& form, int job, int floor, int top) {
    // Job 56 is settled before the bOutEmpty switch, so it stays on floor 0 even when empty floors
    // are to be printed. For the other jobs bOutEmpty lets each floor through, including one with
    // nothing on it, which DrawFloorPlan then handles by leaving its title alone.
    if (job == 56) return floor != 0;
    if (bOutEmpty) return false;
    const auto& a = form.PrnKaiWrk[floor];
    // Node moves: a floor none of whose nodes moved shows nothing.
    if (job == 3) return a[7] == 0;
    // Items 14 and 16 are the first X and the first Y axis in use on the floor; -1 in either means
    // there is nothing to draw.
    if (a[14] == -1 || a[16] == -1) return true;
    if (job == 24 && a[5] == 0) return true;
    if (job == 25 && a[6] == 0) return true;
    if (job == 57 && floor == 0) return true;
    if (job == 55 && floor > form.HanryokuKai) return true;
    // These plans stop below the top floor, which has no drawing of its own for them; job 57 above
    // leaves out the lowest floor instead.
    return floor == top && PlanJobIn(job, {45, 46, 53, 54, 82, 84, 86});
}

// One part of a floor plan: its origin and shift, the clip window, the
// small font's cell, and the member writers.
class TPlanPart {
public:
    // Binds the form, canvas and job only. DrawFloorPlan must fill in the font cell, origin,
    // shift, window and scale before it calls Members, because the zero defaults would put each
    // point at the same place.
    TPlanPart(TPrintForm& form, kv::TCanvas& canvas, int job) : F(form), C(canvas), Job(job) {}

    TPrintForm& F;
    kv::TCanvas& C;
    int Job;
    int Tw = 0, Th = 0; // small font
    // Ox, Oy is the paper position of the part and Sx, Sy the distance, in pixels, that earlier
    // parts already covered. Both are applied together in Node.
    int Ox = 0, Oy = 0, Sx = 0, Sy = 0;
    // The clip window on the page. Members with an end in it are mostly handled as a whole, those
    // that merely pass through are cut at its edges.
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    // Pixels per millimetre of the model, the same factor that SetPlanNodeView used for the node
    // positions; the two must agree or members would miss their nodes.
    double Fac = 0;

    // NodeView holds positions in the whole plan, the same for each part. With NodeView 900, a
    // shift of 600 and an origin of 150 the node lands at x = 450 on this page.
    QPoint Node(int ix, int iy) const {
        return QPoint(Ox + NodeView[ix][iy][kLinkPixX] - Sx, Oy + NodeView[ix][iy][kLinkPixY] - Sy);
    }
    bool Inside(QPoint p) const { return InClip(Left, Right, Top, Bottom, p.x(), p.y()); }
    // The border itself does not count: with Left = 100 a point at x = 100 is outside. Girders use
    // this test, so one lying exactly on the window's edge is treated as not inside.
    bool StrictlyInside(QPoint p) const {
        return Left < p.x() && p.x() < Right && Top < p.y() && p.y() < Bottom;
    }
    int Px(double mm) const { return RoundPx(mm * Fac); }

    void Members();

private:
    void DrawPlanSpan(int span);
    void DrawSlabMark(const kv::SubFrameWork& work, const std::vector<QPoint>& pix,
                      const kv::SubFrame& pattern, int panel);
    void DrawPlanSubBeam(const kv::SubFrameWork& work, const std::vector<QPoint>& pix,
                         const kv::SubFrame& pattern, int beam);
    void DrawCantiSlab(int dir, int ix, int iy);
    void DrawPlanBeam(int dir, int ix, int iy);
    void DrawPlanBeamSection(int dir, int ix, int iy);
    void DrawPlanNode(int ix, int iy);
    void DrawPlanColumn(int ix, int iy);
    void DrawPlanSlabWall(int n);
    void DrawNodeDot(QPoint centre);
    void DrawNodeLoad(int ix, int iy);
    void DrawReaction(int ix, int iy);
    // The symbol of a node of the result plans; corners: the box's lower
    // right and upper right corner (turned with the column).
    void DrawNodeSymbol(QPoint c, int kind, int angle, QPoint& lowerRight, QPoint& upperRight);
    void DrawNodeValues(int ix, int iy);
    void DrawResultBeam(int dir, int ix, int iy);
    void DrawWallBeam(int row, QPoint s, QPoint e, int ix, int iy, int ex, int ey);
    void DrawResultSubBeam(const kv::SubFrameWork& work, const std::vector<QPoint>& pix,
                           const kv::SubFrame& pattern, int beam);
    // A line a-b cut at the window, in the current pen; false when nothing
    // of it is visible.
    bool ClippedLine(QPoint a, QPoint b);
    // A label parallel to a member, above it (left of it along Y); centred
    // moves it back by half its length.
    void LabelAlong(QPoint a, QPoint b, const QString& text, bool centred);
    // The text below a member's middle (along Y: turned, right of it).
    void TextBelow(QPoint a, QPoint b, const QString& text);
    // The girder between p0 and p1 shortened by c at the ends where a
    // column stands.
    void ShortenAtColumns(int ix, int iy, int ex, int ey, QPoint& s, QPoint& e) const;
    // The wall on girder b along a line of L pixels in parts by its opening
    // kind: part(from, to, colour) in pixels from the start.  A distance
    // from the axes loses startBack at the start and endBack at the end;
    // cutSecond leaves the second opening of kind 2 out of the black parts,
    // else it is painted white over them.  Kind 4 (spandrel and hanging
    // walls) shows nothing.
    void WallParts(const BeamRow& b, double L, double startBack, double endBack, bool cutSecond,
                   const std::function<void(double, double, kv::TColor)>& part) const;

    // Pen and brush of the plan's lines and texts.
    void NormalPen() {
        // The writers go back to this state after using fills or bold pens. The clear brush
        // matters for texts, which would otherwise be set on a filled background over the lines
        // beneath.
        C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
        C.Brush.Style = kv::bsClear;
    }
    // A band of width w around a-b, filled with colour, no outline.
    void SolidBand(QPoint a, QPoint b, int w, kv::TColor colour) {
        // A band without length has no direction to build a box from, so it is dropped. LineToBox
        // fills five points, of which the first four are the corners of the polygon.
        if (a == b) return;
        std::array<QPoint, 5> box;
        kv::LineToBox(a.x(), a.y(), b.x(), b.y(), w, box);
        C.Pen = kv::TPen{colour, 1, kv::psClear};
        C.Brush = kv::TBrush{colour, kv::bsSolid};
        C.Polygon(QPolygon({box[0], box[1], box[2], box[3]}));
    }
    // A white box of width w around a-b, outlined black.
    void MemberBox(QPoint a, QPoint b, int w) {
        // The white fill covers whatever was drawn before, so where two members meet the one drawn
        // later appears to run through. SubBeamDrawingOrder exists for this reason.
        std::array<QPoint, 5> box;
        kv::LineToBox(a.x(), a.y(), b.x(), b.y(), w, box);
        C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
        C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        C.Polygon(QPolygon({box[0], box[1], box[2], box[3]}));
    }
    // A member's section name parallel to it, set off by halfWidth + Th + 4
    // on its upper (left) side.
    void MemberName(QPoint a, QPoint b, int halfWidth, const QString& text);
    // Limits drawing to the clip window while a member that crosses it
    // without an end inside is drawn (a member with an end inside is drawn
    // whole; the margins are cleared after the part).
    void ClipToWindow() { C.SetClipRect(Left, Top, Right + 1, Bottom + 1); }
};

// Lines exactly along a page axis are placed with whole pixels; other directions go through the
// normal of the member. The text starts one character before the middle in its reading direction
// rather than being centred.
void TPlanPart::MemberName(QPoint a, QPoint b, int halfWidth, const QString& text) {
    if (text.isEmpty()) return;
    NormalPen();
    const int off = halfWidth + Th + 4;
    const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    if (a.y() == b.y()) {
        C.TextOut(m.x() - Tw, a.y() - off, text);
        return;
    }
    if (a.x() == b.x()) {
        // Text turned by 90 degrees runs up the page, so its start is moved down by Tw. The angle
        // belongs to the shared canvas font and has to go back to 0, or the following texts would
        // be turned as well.
        kv::SetFontAngle(C.Font, 90);
        C.TextOut(a.x() - off, m.y() + Tw, text);
        kv::SetFontAngle(C.Font, 0);
        return;
    }
    // Read from left to right; the upper normal of the direction (ux, uy)
    // with ux > 0 is (uy, -ux) on the page.
    if (a.x() > b.x()) std::swap(a, b);
    // Both coordinates differ here, so len is not 0. After the swap ux is positive and the angle
    // stays between -90 and 90 degrees, which keeps the text upright. A member rising to the right
    // from (0, 0) to (100, -100) gives 45 degrees, and its name is moved up and to the left.
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    const double ux = (b.x() - a.x()) / len, uy = (b.y() - a.y()) / len;
    const double angle = -std::atan2(uy, ux) * 180.0 / kPlanPi;
    kv::SetFontAngle(C.Font, static_cast<float>(angle));
    C.TextOut(m.x() + RoundPx(uy * off - ux * Tw), m.y() + RoundPx(-ux * off - uy * Tw), text);
    kv::SetFontAngle(C.Font, 0);
}

// Runs the writers in layers, and the order is visible: filled boxes and white symbols cover what
// lies beneath, so columns come after girders and girders after slabs. The job lists decide which
// layers a plan has.
void TPlanPart::Members() {
    const int nX = LastAxis(0), nY = LastAxis(1);
    // 1. Floor framings of the spans.
    if (PlanJobIn(Job, {2, 24, 54, 56, 82, 86})) {
        // nSpanList is the index of the last span, not a count, hence the inclusive bound; the
        // second test keeps it inside the table. Items 0 and 2 of a span are its first X and Y
        // axis.
        for (int s = 0; s <= nSpanList && s < kSpanListCount; ++s) {
            const int x = SpanList[s][0], y = SpanList[s][2];
            if (x < 0 || y < 0 || x > nX || y > nY) continue;
            if (NodeInfo[x][y][kNodeSlab] != -1) DrawPlanSpan(s);
        }
    }
    // 2. Cantilever slabs along the girders.
    if (Job == 2 || Job == 24) {
        for (int x = 0; x <= nX; ++x) {
            for (int y = 0; y <= nY; ++y) {
                for (int d = 0; d < 2; ++d) {
                    // No girder starts on the last axis in its own direction, because there is no
                    // further axis for it to end on.
                    if ((d == 0 && x >= nX) || (d == 1 && y >= nY)) continue;
                    const int row = NodeInfo[x][y][d == 0 ? kNodeBeamX : kNodeBeamY];
                    if (PlanPlacedGirder(row) && BeamInfo[row][kBeamCanti] > 0) DrawCantiSlab(d, x, y);
                }
            }
        }
    }
    // 3. Girders: per X index the X girders, then the Y girders.
    if (!PlanJobIn(Job, {3, 25, 30, 31, 32, 55, 84})) {
        for (int x = 0; x <= nX; ++x) {
            if (x < nX)
                for (int y = 0; y <= nY; ++y) DrawPlanBeam(0, x, y);
            for (int y = 0; y < nY; ++y) DrawPlanBeam(1, x, y);
        }
    }
    // 4. Columns and nodes (points made one with a neighbour are not drawn).
    const bool everyNode = PlanJobIn(Job, {3, 25, 30, 31, 32, 55, 56, 57});
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            const GridPoint& p = NodeInfo[x][y];
            // A node with state -1 is absent. The remaining plans need a placed column at the
            // node, whereas the jobs in everyNode show values that belong to the node itself.
            if (p[kNodeState] == -1 || KaiJikuFlag[x][y] > 0) continue;
            if (!everyNode && !PlanPlacedColumn(p[kNodeColumn])) continue;
            DrawPlanNode(x, y);
        }
    }
    // 5. Walls standing on slabs.
    if (PlanJobIn(Job, {2, 54, 82, 86}))
        for (int n = 1; n <= nWallOnSlab && n < kListCount; ++n) DrawPlanSlabWall(n);
    NormalPen();
}

// ---------------------------------------------------------------------------
// Floor framing of a span
// ---------------------------------------------------------------------------

// Drawing order of the sub-beams of the framing plan: a sub-beam that rests
// on another comes before it, so that the supporting one is drawn over its
// end.  counts: what FitSubGrid gave.
std::vector<int> SubBeamDrawingOrder(const kv::SubFrame& pattern, kv::SubFrameWork& work,
                                     const std::array<int, 4>& counts) {
    // Splits the used sub-beams by item 9 of their row. The value 0 puts them in plain, the group
    // that is sorted by support further down; the others go to raised and come last without
    // sorting.
    std::vector<int> plain, raised;
    for (int k = 0; k < kv::kSubFrameBeams; ++k) {
        if (pattern.Beam[k][kSubBeamMark] == -1) continue;
        (pattern.Beam[k][9] == 0 ? plain : raised).push_back(k);
    }
    const int s = counts[0] + counts[1] + counts[2] + counts[3];
    if (plain.empty() && raised.empty()) return {};
    // With a raised sub-beam present, or with fit counts adding up to 2, the table order within
    // each group is kept and the support analysis is skipped.
    if (!raised.empty() || s == 2) {
        plain.insert(plain.end(), raised.begin(), raised.end());
        return plain;
    }
    const int nx = pattern.Data[kSubCountX], ny = pattern.Data[kSubCountX + 1];
    auto valid = [&](int p) { return p >= 0 && p <= work.MaxPoint && p < kv::kSubGridPoints; };
    auto links = [&](int p, int a, int b) { return work.SubView[p][a] + work.SubView[p][b]; };
    // Level 0 means not yet placed. Level 1 goes to sub-beams that rest on no other, level 2 to
    // those resting on level 1, and so on; the list is later read from the highest level down.
    std::vector<int> level(plain.size(), 0);
    // One round places the sub-beams that no longer meet a crossing one at their inner ends. If B
    // ends on A and A spans the whole frame, round 1 gives A level 1 and clears its links, round 2
    // gives B level 2, and the order becomes B, A, with A drawn over the end of B.
    for (int D = 1;; ++D) {
        std::vector<size_t> got;
        for (size_t n = 0; n < plain.size(); ++n) {
            if (level[n] != 0) continue;
            int a = pattern.Beam[plain[n]][kSubBeamStart], b = pattern.Beam[plain[n]][kSubBeamEnd];
            if (!valid(a) || !valid(b)) continue;
            int ia, ja, ib, jb;
            SubPointPos(a, nx, ia, ja);
            SubPointPos(b, nx, ib, jb);
            // Counts crossing links at both ends. An end on the edge of the span is carried by a
            // girder and adds nothing: with nx = 2 the edges are columns 0 and 3, so for a
            // sub-beam from column 0 to column 2 just the end at 2 is examined.
            int sum = 0;
            if (ja == jb && ia != ib) {
                if (ia > ib) std::swap(a, b), std::swap(ia, ib);
                if (ia != 0) sum += links(a, kSubLinkMinusY, kSubLinkPlusY);
                if (ib != nx + 1) sum += links(b, kSubLinkMinusY, kSubLinkPlusY);
            } else if (ia == ib && ja != jb) {
                if (ja > jb) std::swap(a, b), std::swap(ja, jb);
                if (ja != 0) sum += links(a, kSubLinkMinusX, kSubLinkPlusX);
                if (jb != ny + 1) sum += links(b, kSubLinkMinusX, kSubLinkPlusX);
            } else {
                continue; // along neither direction: never gets a level
            }
            if (sum == 0) got.push_back(n);
        }
        // The links are cleared after the scan of the round, so the result does not depend on the
        // order of the sub-beams within it.
        for (size_t n : got) {
            level[n] = D;
            int ia, ja, ib, jb;
            SubPointPos(pattern.Beam[plain[n]][kSubBeamStart], nx, ia, ja);
            SubPointPos(pattern.Beam[plain[n]][kSubBeamEnd], nx, ib, jb);
            if (ja == jb) {
                // Only points between the ends are cleared, in the direction of the sub-beam.
                // Those are the places where others may rest on it; for them the support now
                // counts as dealt with.
                for (int i = std::min(ia, ib) + 1; i < std::max(ia, ib); ++i) {
                    const int p = SubPointIndex(i, ja, nx);
                    if (valid(p)) work.SubView[p][kSubLinkMinusX] = work.SubView[p][kSubLinkPlusX] = 0;
                }
            } else {
                for (int j = std::min(ja, jb) + 1; j < std::max(ja, jb); ++j) {
                    const int p = SubPointIndex(ia, j, nx);
                    if (valid(p)) work.SubView[p][kSubLinkMinusY] = work.SubView[p][kSubLinkPlusY] = 0;
                }
            }
        }
        const bool all = std::all_of(level.begin(), level.end(), [](int l) { return l != 0; });
        // As many rounds as there are sub-beams: a chain of sub-beams each
        // resting on the next is leveled to its end.
        if (all || D >= static_cast<int>(plain.size())) break;
    }
    // Highest level first, so that a supporting sub-beam is painted after the ones it carries.
    std::vector<int> order;
    const int top = level.empty() ? 0 : *std::max_element(level.begin(), level.end());
    for (int l = top; l >= 1; --l)
        for (size_t n = 0; n < plain.size(); ++n)
            if (level[n] == l) order.push_back(plain[n]);
    // Sub-beams that never got a level, for instance slanted ones or ones with an end point out of
    // range, are still drawn, last and in table order.
    for (size_t n = 0; n < plain.size(); ++n)
        if (level[n] == 0) order.push_back(plain[n]);
    return order;
}

// Rebuilds the sub-grid of one span from its pattern, converts the points to pixels and hands them
// to the slab and sub-beam writers. The pattern is found through the node at the span's first
// corner.
void TPlanPart::DrawPlanSpan(int span) {
    const auto& s = SpanList[span];
    const int x0 = s[0], x1 = s[1], y0 = s[2], y1 = s[3];
    // Rejects spans that leave the grid or have no extent, since the four corners below are read
    // from the grid without further tests.
    if (x0 < 0 || y0 < 0 || x1 > LastAxis(0) || y1 > LastAxis(1) || x0 >= x1 || y0 >= y1) return;
    const int slot = NodeInfo[x0][y0][kNodeSlab];
    if (slot < 0 || slot >= kSlabInfoCount) return;
    // A copy: the report never changes the floor's patterns.
    kv::SubFrame pattern = SlabInfo[slot];
    kv::SubFrameWork work{};
    auto corner = [](int ix, int iy) {
        return kv::SinglePoint{GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1)};
    };
    // Corner order is first along X, then along Y, which makes 0 and 3 one diagonal. Corner 0 is
    // also the reference point for the pixel conversion below.
    work.MainGrid = {corner(x0, y0), corner(x1, y0), corner(x0, y1), corner(x1, y1)};
    if (!MakeSubGrid(pattern, work, false)) return;
    std::array<int, 4> counts{};
    FitSubGrid(span, pattern, work, true, counts);
    // Paper positions from the span's first corner (whole pixels of the
    // page, which may lie beyond the range of the work record's items).
    const QPoint base = Node(x0, y0);
    // Points are placed relative to this corner, and Y changes sign because the model counts up
    // and the page down. At 0.05 pixels per mm a point 3000 mm to the right and 2000 mm up lies at
    // (+150, -100) from base.
    const kv::SinglePoint c0 = work.MainGrid[0];
    std::vector<QPoint> pix(kv::kSubGridPoints);
    for (int p = 0; p <= work.MaxPoint && p < kv::kSubGridPoints; ++p)
        pix[p] = QPoint(base.x() + Px(work.SubGrid[p].x - c0.x), base.y() - Px(work.SubGrid[p].y - c0.y));
    SetCantiLine(y0, y1, x0, x1, work);
    MakeSubView(pattern, work);
    MakeSlabView(pattern, work);
    // The framing plan sets the slab marks first and then the sub-beams in support order, because
    // their white boxes cover things. The other plans draw plain lines, so table order is enough
    // for them.
    if (Job == 2) {
        for (int k = 0; k < work.SlabNum && k < kv::kSubFrameSlabs; ++k) DrawSlabMark(work, pix, pattern, k);
        for (int k : SubBeamDrawingOrder(pattern, work, counts)) DrawPlanSubBeam(work, pix, pattern, k);
        return;
    }
    for (int k = 0; k < kv::kSubFrameBeams; ++k)
        if (pattern.Beam[k][kSubBeamMark] != -1) DrawPlanSubBeam(work, pix, pattern, k);
}

void TPlanPart::DrawSlabMark(const kv::SubFrameWork& work, const std::vector<QPoint>& pix,
                             const kv::SubFrame& pattern, int panel) {
    // Writes the slab's name in the middle of its panel, with a suffix for its direction. It is
    // optional by setting and is left out for a panel with no valid name entry.
    if (!bOutSubMark) return;
    const auto& corners = work.SlabView[panel];
    const int mark = PanelSlabMark(pattern, corners[0]);
    if (mark < 0 || mark >= SlabName.size()) return;
    QPoint q[4];
    for (int k = 0; k < 4; ++k) {
        if (corners[k] > work.MaxPoint) return;
        q[k] = pix[corners[k]];
        // A single corner outside the window drops the mark from this part, which avoids a name
        // standing in a panel that is cut off at the edge.
        if (!Inside(q[k])) return;
    }
    QString text = PlanEntryName(SlabName, mark);
    const int row = ListRow(SlabName, mark);
    if (row >= 0) {
        switch (SlabList[row].XY) {
        case 1:
            text += QStringLiteral("(X)");
            break;
        case 2:
            text += QStringLiteral("(Y)");
            break;
        case 3:
            text += QStringLiteral("(短)");
            break;
        default:
            break;
        }
    }
    // The middle of the diagonal from corner 0 to corner 3; of a span that is
    // not an axis-parallel rectangle the mean of both diagonals' middles.
    double mx = (q[0].x() + q[3].x()) / 2.0, my = (q[0].y() + q[3].y()) / 2.0;
    if (!work.GridFlag) {
        mx = (mx + (q[1].x() + q[2].x()) / 2.0) / 2.0;
        my = (my + (q[1].y() + q[2].y()) / 2.0) / 2.0;
    }
    NormalPen();
    // Centred by taking Tw as the width of each character: four characters with Tw = 10 start 20
    // pixels left of the middle.
    C.TextOut(RoundPx(mx) - text.size() * Tw / 2, RoundPx(my) - Th / 2, text);
}

void TPlanPart::DrawPlanSubBeam(const kv::SubFrameWork& work, const std::vector<QPoint>& pix,
                                const kv::SubFrame& pattern, int beam) {
    // The job decides between the two pictures of a sub-beam: a box to scale with name and wall
    // for job 2, a line with values for the rest.
    if (Job != 2) {
        DrawResultSubBeam(work, pix, pattern, beam);
        return;
    }
    const auto& b = pattern.Beam[beam];
    const int s = b[kSubBeamStart], e = b[kSubBeamEnd];
    if (s < 0 || e < 0 || s > work.MaxPoint || e > work.MaxPoint || s == e) return;
    const QPoint a = pix[s], z = pix[e];
    // ClipVisible works on these copies, so the box below can use the uncut ends a and z. The
    // flags in1 and in2 tell which ends lie in the window; their sum is 0 when the sub-beam merely
    // passes through.
    int x1 = a.x(), y1 = a.y(), x2 = z.x(), y2 = z.y(), in1 = 0, in2 = 0;
    if (!ClipVisible(Left, Right, Top, Bottom, x1, y1, x2, y2, in1, in2)) return;
    const bool crossing = in1 + in2 == 0;
    if (crossing) ClipToWindow();
    const int row = ListRow(SubBeamName, b[kSubBeamMark]);
    double width = 0;
    // List rows whose first item is 1 keep the width in tenths of a millimetre, the others in
    // millimetres: a stored 1750 means 175 mm in the first case. Without a list row the width
    // stays 0.
    if (row >= 0) width = SubBeamList[row][0] == 1 ? SubBeamList[row][3] / 10.0 : SubBeamList[row][2];
    const int w = Px(width);
    MemberBox(a, z, w);
    // Name and wall need both ends in the window. They are positioned from the full length of the
    // sub-beam and would otherwise reach outside it.
    if (in1 + in2 == 2) {
        MemberName(a, z, w / 2, PlanEntryName(SubBeamName, b[kSubBeamMark]));
        const int wall = b[kSubBeamWall];
        if (wall != 0 && b[kSubBeamWallThick] > 0) {
            const int t = Px(b[kSubBeamWallThick]);
            if (wall == 2) {
                SolidBand(a, z, t, kv::clBlack);
            } else {
                const double len = std::hypot(z.x() - a.x(), z.y() - a.y());
                // The wall's start and length are in mm and become distances along the line. With
                // Fac = 0.05, start 1000 and length 2000 the band runs from 50 to 150 pixels; its
                // end is held at the end of the sub-beam.
                const double d0 = b[kSubBeamWallStart] * Fac;
                const double d1 = std::min<double>((b[kSubBeamWallStart] + b[kSubBeamWallLen]) * Fac, len);
                if (len > 0 && d0 <= len && d1 > d0)
                    SolidBand(PointAtFraction(a, z, d0, len), PointAtFraction(a, z, d1, len), t, kv::clBlack);
            }
        }
    }
    // The clip rectangle stays on the canvas until removed, and the next members may need to be
    // drawn whole.
    if (crossing) C.ClearClipRect();
    NormalPen();
}

void TPlanPart::DrawResultSubBeam(const kv::SubFrameWork& work, const std::vector<QPoint>& pix,
                                  const kv::SubFrame& pattern, int beam) {
    const auto& b = pattern.Beam[beam];
    const int s = b[kSubBeamStart], e = b[kSubBeamEnd];
    if (s < 0 || e < 0 || s > work.MaxPoint || e > work.MaxPoint || s == e) return;
    const QPoint a = pix[s], z = pix[e];
    if (a == z) return;
    // The line itself may be cut at the window, but the labels need both ends inside, because
    // their place is taken from the middle of the whole sub-beam.
    const bool both = Inside(a) && Inside(z);
    NormalPen();
    if (Job == 24 || Job == 56) {
        if (Job == 56) {
            // On the plan of job 56 a sub-beam appears only if its section row exists and has a
            // nonzero item 7.
            const int row = ListRow(SubBeamName, b[kSubBeamMark]);
            if (row < 0 || SubBeamList[row][7] == 0) return;
        }
        if (!ClippedLine(a, z) || !both) return;
        if (Job == 56) {
            LabelAlong(a, z, PlanEntryName(SubBeamName, b[kSubBeamMark]), false);
            return;
        }
        // The load label goes above the line and the weight of a wall below it, so both fit on the
        // same sub-beam. The floor number is clamped because it indexes KaiTmp.
        LabelAlong(a, z, PlanLoadLabelOf(b[kSubBeamLoad], -1, bOutLoadCom), true);
        const int wall = b[kSubBeamWall];
        if (wall != 0)
            TextBelow(a, z,
                      PlanSubWallWeightText(wall, b[kSubBeamWallThick],
                                            F.KaiTmp[std::clamp(nCurKai, 0, 50)][1], b[5],
                                            b[kSubBeamWallStart], b[kSubBeamWallLen]));
        return;
    }
    if (!PlanJobIn(Job, {54, 82, 86})) return;
    // From here on the wall is the subject: without one, or with a thickness under 10, the
    // sub-beam is not drawn on these plans at all.
    const int wall = b[kSubBeamWall], thick = b[kSubBeamWallThick];
    if (wall == 0 || thick < 10) return;
    // The wall's ends as fractions of the sub-beam's model length.
    const double modelLen =
        std::hypot(work.SubGrid[e].x - work.SubGrid[s].x, work.SubGrid[e].y - work.SubGrid[s].y);
    QPoint w0 = a, w1 = z;
    double wallLen = modelLen;
    // Wall type 2 fills the whole length. Otherwise the ends are taken as shares of the model
    // length: with 6000 mm drawn as 300 pixels, a wall from 1500 to 4500 mm runs from pixel 75 to
    // pixel 225. A start beyond the sub-beam shows nothing.
    if (wall != 2) {
        const double start = b[kSubBeamWallStart];
        if (modelLen <= 0 || start > modelLen) return;
        const double end = std::min(modelLen, start + b[kSubBeamWallLen]);
        const double pixLen = std::hypot(z.x() - a.x(), z.y() - a.y());
        w0 = PointAtFraction(a, z, start / modelLen * pixLen, pixLen);
        w1 = PointAtFraction(a, z, end / modelLen * pixLen, pixLen);
        wallLen = b[kSubBeamWallLen];
    }
    C.Pen = kv::TPen{kv::clBlack, F.PrnBoldLine, kv::psSolid};
    const bool shown = ClippedLine(w0, w1);
    NormalPen();
    if (!shown || !both) return;
    // A negative area is the sign that there is no value to print; the bold line has been drawn by
    // then and stays.
    const double area = PlanSubWallArea(wallLen, thick);
    if (area < 0) return;
    QString text;
    if (Job == 82)
        text = QStringLiteral("(") + PlanWholeArea(area) + QStringLiteral(")");
    else
        text = QStringLiteral("(") +
               PlanStiffText(kv::DirValue(a.x(), a.y(), z.x(), z.y(), static_cast<float>(area),
                                          ZWallFactor[0], ZWallFactor[1])) +
               QStringLiteral(")");
    // The larger pixel distance decides how the text runs; an exact diagonal counts as horizontal.
    const bool vertical = std::abs(z.y() - a.y()) > std::abs(z.x() - a.x());
    DrawTextOnLine(C, vertical, a.x(), a.y(), z.x(), z.y(), 2, Tw, text);
}

// ---------------------------------------------------------------------------
// Cantilever slabs, girders, columns, walls on slabs
// ---------------------------------------------------------------------------

void TPlanPart::DrawCantiSlab(int dir, int ix, int iy) {
    // Outlines the slab that projects sideways from a girder, with its start and end optionally
    // held back from the girder's ends. Job 24 shows the slab only where it carries a tip load.
    int row, ex, ey;
    if (!PlanGirderFrom(ix, iy, dir, row, ex, ey)) return;
    const BeamRow& b = BeamInfo[row];
    if (Job == 24 && b[kBeamCantiLoad] <= 0) return;
    const int cut0 = b[kBeamCantiStart], cut1 = b[kBeamCantiEnd];
    if (cut0 > 0 || cut1 > 0) {
        // Cut-offs that leave nothing of the girder's length give no slab.
        const int length = RoundPx(kv::SegmentLength(GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1),
                                                     GetNodePos(ex, ey, 0), GetNodePos(ex, ey, 1)));
        // With a girder of 6000 mm, cut-offs of 3500 and 2500 use up the whole length, so no slab
        // is drawn. Negative cut-offs count as 0.
        if (length <= std::max(cut0, 0) + std::max(cut1, 0)) return;
    }
    const QPoint p0 = Node(ix, iy), p1 = Node(ex, ey);
    if (p0 == p1) return;
    QPoint s = p0, e = p1;
    int x = 0, y = 0;
    if (cut0 > 0) {
        if (kv::PointAlongLine(p0.x(), p0.y(), p1.x(), p1.y(), Px(cut0), x, y) != 1) return;
        s = QPoint(x, y);
    }
    if (cut1 > 0) {
        if (kv::PointAlongLine(p1.x(), p1.y(), p0.x(), p0.y(), Px(cut1), x, y) != 1) return;
        e = QPoint(x, y);
    }
    // The projection in pixels, laid off at right angles to the girder. For a girder along X, side
    // 1 points down the page and the other side up; along Y, side 1 points left.
    const int N = Px(b[kBeamCantiLen]);
    const int side = b[kBeamCanti];
    QPoint off;
    if (dir == 0 && p0.y() == p1.y() && p0.x() < p1.x()) {
        off = QPoint(0, side == 1 ? N : -N);
    } else if (dir != 0 && p0.x() == p1.x() && p0.y() > p1.y()) {
        off = QPoint(side == 1 ? -N : N, 0);
    } else {
        // A slanted girder gets its offset by turning its page angle a quarter turn to one side or
        // the other. The sign depends on both direction and side, since Y girders normally run up
        // the page.
        const bool plus = (dir == 0 && side == 1) || (dir != 0 && side == 2);
        const double a = kv::GetAngle(p0.x(), p0.y(), p1.x(), p1.y()) + (plus ? kPlanPi / 2 : -kPlanPi / 2);
        off = QPoint(RoundPx(N * std::cos(a)), RoundPx(N * std::sin(a)));
    }
    // Three edges are enough: out from the girder, along the tip and back. The fourth side is the
    // girder itself.
    const QPoint edges[3][2] = {{s, s + off}, {s + off, e + off}, {e + off, e}};
    NormalPen();
    bool whole = true;
    for (const auto& edge : edges) {
        int x1 = edge[0].x(), y1 = edge[0].y(), x2 = edge[1].x(), y2 = edge[1].y(), in1 = 0, in2 = 0;
        const bool shown = ClipVisible(Left, Right, Top, Bottom, x1, y1, x2, y2, in1, in2);
        if (in1 + in2 != 2) whole = false;
        if (!shown) continue;
        C.MoveTo(x1, y1);
        C.LineTo(x2, y2);
    }
    // Load and name are written only when all three edges lie completely inside the window, so a
    // cut slab shows its outline without text.
    if (!whole) return;
    if (Job == 24) {
        // The tip load centred on the outer edge.
        const QPoint mid((s.x() + e.x()) / 2 + off.x(), (s.y() + e.y()) / 2 + off.y());
        const QString text = PlanTipLoadText(b[kBeamCantiLoad]);
        C.Brush.Style = kv::bsClear;
        // Three characters back from the middle centres a text of about six characters. Along Y
        // the text is turned and starts lower on the page instead.
        if (dir == 0) {
            C.TextOut(mid.x() - 3 * Tw, mid.y() - Th, text);
        } else {
            kv::SetFontAngle(C.Font, 90);
            C.TextOut(mid.x() - Th, mid.y() + 3 * Tw, text);
            kv::SetFontAngle(C.Font, 0);
        }
        return;
    }
    if (Job == 2 && bOutSubMark) {
        const QString mark = PlanEntryName(SlabName, b[kBeamCantiSlab]);
        if (mark.isEmpty()) return;
        if (dir == 0)
            C.TextOut(s.x() + (e.x() - s.x()) / 4, s.y() + off.y() / 2 - Th / 2, mark);
        else
            C.TextOut(s.x() + off.x() / 2 - Tw, s.y() + (e.y() - s.y()) / 4 - Th, mark);
    }
}

void TPlanPart::DrawPlanBeam(int dir, int ix, int iy) {
    if (Job == 2)
        DrawPlanBeamSection(dir, ix, iy);
    else
        DrawResultBeam(dir, ix, iy);
}

bool TPlanPart::ClippedLine(QPoint a, QPoint b) {
    // The ends are copied because ClipVisible shortens them to the visible piece. The caller must
    // have set the pen already.
    int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y(), in1 = 0, in2 = 0;
    if (!ClipVisible(Left, Right, Top, Bottom, x1, y1, x2, y2, in1, in2)) return false;
    C.MoveTo(x1, y1);
    C.LineTo(x2, y2);
    return true;
}

void TPlanPart::ShortenAtColumns(int ix, int iy, int ex, int ey, QPoint& s, QPoint& e) const {
    // PrnColScale is half the side of the column symbol, so the line stops at the symbol's edge.
    // An end without a placed column runs up to the node itself.
    const int c1 = PlanPlacedColumn(NodeInfo[ix][iy][kNodeColumn]) ? F.PrnColScale : 0;
    const int c2 = PlanPlacedColumn(NodeInfo[ex][ey][kNodeColumn]) ? F.PrnColScale : 0;
    ShortenSegment(Node(ix, iy), Node(ex, ey), c1, c2, s, e);
}

void TPlanPart::LabelAlong(QPoint a, QPoint b, const QString& text, bool centred) {
    if (text.isEmpty()) return;
    NormalPen();
    // Estimated from the character count: six characters with Tw = 10 give 30, so a centred text
    // starts 40 pixels before the middle, the one extra Tw included. Without centring only that Tw
    // remains.
    const int half = centred ? static_cast<int>(text.size()) * Tw / 2 : 0;
    const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    if (a.y() == b.y()) {
        C.TextOut(m.x() - Tw - half, a.y() - Th - 2, text);
        return;
    }
    if (a.x() == b.x()) {
        kv::SetFontAngle(C.Font, 90);
        C.TextOut(a.x() - Th - 2, m.y() + Tw + half, text);
        kv::SetFontAngle(C.Font, 0);
        return;
    }
    // Same reading rule as in MemberName: left to right, so the normal (uy, -ux) points up the
    // page. The text is moved by off along that normal and by back against the reading direction.
    if (a.x() > b.x()) std::swap(a, b);
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    const double ux = (b.x() - a.x()) / len, uy = (b.y() - a.y()) / len;
    kv::SetFontAngle(C.Font, static_cast<float>(-std::atan2(uy, ux) * 180.0 / kPlanPi));
    const int off = Th + 2, back = Tw + half;
    C.TextOut(m.x() + RoundPx(uy * off - ux * back), m.y() + RoundPx(-ux * off - uy * back), text);
    kv::SetFontAngle(C.Font, 0);
}

void TPlanPart::TextBelow(QPoint a, QPoint b, const QString& text) {
    if (text.isEmpty()) return;
    NormalPen();
    const int half = static_cast<int>(text.size()) * Tw / 2;
    const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    // Unlike LabelAlong, the text is not turned to the slope of the member; it takes whichever of
    // 0 and 90 degrees is closer, an exact diagonal counting as horizontal.
    if (std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y())) {
        C.TextOut(m.x() - half, m.y() + 2, text);
    } else {
        kv::SetFontAngle(C.Font, 90);
        C.TextOut(m.x() + 2, m.y() + half, text);
        kv::SetFontAngle(C.Font, 0);
    }
}

void TPlanPart::DrawResultBeam(int dir, int ix, int iy) {
    int row, ex, ey;
    if (!PlanGirderFrom(ix, iy, dir, row, ex, ey)) return;
    const QPoint p0 = Node(ix, iy), p1 = Node(ex, ey);
    if (p0 == p1) return;
    // A girder is drawn when an end lies strictly inside; its lines are cut
    // at the window.
    if (!StrictlyInside(p0) && !StrictlyInside(p1)) return;
    // The displacement plan shows the girders as a thin net from node to node. It has no column
    // symbols, so nothing is shortened.
    if (Job == 57) {
        NormalPen();
        ClippedLine(p0, p1);
        return;
    }
    QPoint s, e;
    ShortenAtColumns(ix, iy, ex, ey, s, e);
    // Tested on the shortened ends, not on the nodes: a girder whose node lies just outside can
    // still get its label if the visible line is inside.
    const bool both = StrictlyInside(s) && StrictlyInside(e);
    if (PlanJobIn(Job, {53, 54, 82, 86})) {
        DrawWallBeam(row, s, e, ix, iy, ex, ey);
        return;
    }
    // Girders on a plan not listed here or above draw nothing, even though Members calls this
    // writer.
    if (!PlanJobIn(Job, {24, 45, 46, 56})) return;
    C.Pen = kv::TPen{kv::clBlack, F.PrnBoldLine, kv::psSolid};
    C.Brush.Style = kv::bsClear;
    ClippedLine(s, e);
    NormalPen();
    if (!both) return;
    const BeamRow& b = BeamInfo[row];
    if (Job == 56) LabelAlong(s, e, PlanEntryName(BeamName, b[kBeamSection]), false);
    if (Job == 24) LabelAlong(s, e, PlanLoadLabelOf(b[kBeamLoad], -1, bOutLoadCom), true);
}

void TPlanPart::DrawWallBeam(int row, QPoint s, QPoint e, int ix, int iy, int ex, int ey) {
    // The result table may be shorter than BeamInfo, so the row is checked again here before it is
    // used on WorkBeam.
    if (row < 0 || row >= static_cast<int>(WorkBeam.size())) return;
    const WorkForBeam& w = WorkBeam[row];
    const BeamRow& b = BeamInfo[row];
    // The area plans need a wall entry and a total area of at least 0.1. The other two accept a
    // girder as soon as item 2 or item 9 of its work data is set, which lets one with a brace and
    // no wall through.
    if (Job == 82 || Job == 86) {
        if (b[kBeamWall] == -1 || w.Rslt[6] + w.Rslt[7] < 0.1f) return;
    } else if (w.Data[2] == -1 && w.Data[9] == -1) {
        return;
    }
    const bool vertical = std::abs(e.y() - s.y()) > std::abs(e.x() - s.x());
    if (StrictlyInside(s) && StrictlyInside(e)) {
        QString text;
        // Items 12 and 13 tell whether the girder's own wall or brace has a result. If neither is
        // positive, job 53 prints nothing and job 54 may fall back to a value in parentheses.
        const bool carried = w.Data[12] > 0 || w.Data[13] > 0;
        if (Job == 82) {
            text = PlanWallAreaText(w.Rslt[6], w.Rslt[7]);
        } else if (Job == 53) {
            if (carried) text = kv::RealToIntStr(w.Rslt[8]);
        } else if (Job == 54) {
            if (carried) {
                text = PlanStiffText(w.Rslt[9]);
            } else if (std::fabs(w.Rslt[7]) > 0.1f) {
                // The stiffness of a wall standing on the slab along the
                // girder, from its area and the floor's wall factors.
                const float v = kv::DirValue(
                    static_cast<int>(GetNodePos(ix, iy, 0)), static_cast<int>(GetNodePos(ix, iy, 1)),
                    static_cast<int>(GetNodePos(ex, ey, 0)), static_cast<int>(GetNodePos(ex, ey, 1)),
                    std::fabs(w.Rslt[7]), ZWallFactor[0], ZWallFactor[1]);
                if (v > 0.01f) text = QStringLiteral("(") + PlanStiffText(v) + QStringLiteral(")");
            }
        }
        if (!text.isEmpty()) {
            NormalPen();
            DrawTextOnLine(C, vertical, s.x(), s.y(), e.x(), e.y(), 4, Tw, text);
        }
    }
    // The wall in bold parts by its opening kind; distances from the axes
    // come in by half the column symbol.
    const double L = std::hypot(e.x() - s.x(), e.y() - s.y());
    if (b[kBeamWall] != -1 && L > 0) {
        const double back = b[kBeamFromAxis] == 1 ? F.PrnColScale / 2.0 : 0;
        auto part = [&](double from, double to, kv::TColor colour) {
            // WallParts does not check its ranges, so a part that vanishes, such as one in front
            // of an opening that begins at the start, arrives with to <= from and is dropped here.
            if (to <= from) return;
            C.Pen = kv::TPen{colour, F.PrnBoldLine, kv::psSolid};
            ClippedLine(PointAtFraction(s, e, from, L), PointAtFraction(s, e, to, L));
        };
        WallParts(b, L, back, back, true, part);
    }
    // A brace on the girder, over its grid intervals from the start.  A
    // girder with a brace and no wall shows the brace alone.
    if ((Job == 53 || Job == 54) && w.Data[13] > 0) {
        const int dir = ey != iy ? 1 : 0;
        // Item 13 is a number of grid intervals, held at the last axis: from ix = 1 with 3
        // intervals and last axis 3 the brace ends at axis 3.
        const int tx = dir == 0 ? std::min(ix + w.Data[13], LastAxis(0)) : ix;
        const int ty = dir == 1 ? std::min(iy + w.Data[13], LastAxis(1)) : iy;
        C.Pen = kv::TPen{kv::clBlack, F.PrnBoldLine, kv::psSolid};
        // Drawn from node to node without shortening at the columns; the symbols are drawn later
        // and cover its ends.
        ClippedLine(Node(ix, iy), Node(tx, ty));
    }
    NormalPen();
}

void TPlanPart::WallParts(const BeamRow& b, double L, double startBack, double endBack, bool cutSecond,
                          const std::function<void(double, double, kv::TColor)>& part) const {
    // A distance from the start (mm) as pixels along the line.
    auto at = [&](double mm) { return mm * Fac - startBack; };
    // Positions and widths are in mm. With Fac = 0.05, startBack = 10, L = 280 and one opening at
    // 1000 of width 2000, at gives 40 and 140, so kind 1 leaves black parts from 0 to 40 and from
    // 140 to 280.
    const double A = b[kBeamOpen1Pos], B = b[kBeamOpen1Width];
    const double A2 = b[kBeamOpen2Pos], B2 = b[kBeamOpen2Width];
    switch (b[kBeamWall]) {
    case 0:
        part(0, L, kv::clBlack);
        break;
    case 1:
        part(0, at(A), kv::clBlack);
        part(at(A + B), L, kv::clBlack);
        break;
    case 2:
        part(0, at(A), kv::clBlack);
        // Lines leave the second opening as a real gap. The filled bands of the framing plan paint
        // it white afterwards instead, so the white part has to follow the black one.
        if (cutSecond) {
            part(at(A + B), at(A2), kv::clBlack);
            part(at(A2 + B2), L, kv::clBlack);
        } else {
            part(at(A + B), L, kv::clBlack);
            part(at(A2), at(A2 + B2), kv::clWhite);
        }
        break;
    // Here the second value is the length of the wall at the far end, not an opening width. With L
    // = 280, B = 1000 at 0.05 and endBack = 10 that part runs from 240 to 280.
    case 3:
        part(0, at(A), kv::clBlack);
        part(L - B * Fac + endBack, L, kv::clBlack);
        break;
    // The reverse of kind 1: there is wall between the two distances and nothing beside it.
    case 5:
        part(at(A), at(A + B), kv::clBlack);
        break;
    // A full wall is drawn first and the openings from WallList3 are painted over it in white.
    // List numbers start at 1; an invalid one leaves the wall without openings.
    case 6: {
        part(0, L, kv::clBlack);
        const int list = b[kBeamWallOpen];
        if (list < 1 || list > nWallList3 || list >= static_cast<int>(WallList3.size())) break;
        const auto& w3 = WallList3[list];
        // Up to six openings of four items each, starting at item 1, so opening o = 2 has its
        // position in item 9 and its width in item 10. The first width of 0 ends the list.
        for (int o = 0; o < 6; ++o) {
            const int pos = w3[1 + 4 * o], wid = w3[2 + 4 * o];
            if (wid == 0) break;
            part(at(pos), at(pos + wid), kv::clWhite);
        }
        break;
    }
    default:
        break;
    }
}

// The framing plan's girder: a box to scale between the column faces, the section name beside it
// and the wall as a filled band on top.
void TPlanPart::DrawPlanBeamSection(int dir, int ix, int iy) {
    int row, ex, ey;
    if (!PlanGirderFrom(ix, iy, dir, row, ex, ey)) return;
    const BeamRow& b = BeamInfo[row];
    const QPoint p0 = Node(ix, iy), p1 = Node(ex, ey);
    if (p0 == p1) return;
    // Drawn whole when an end lies strictly inside; a girder that only
    // passes through the window is drawn cut at it.
    bool crossing = false;
    // The clip test works on copies, since the box below needs the true ends for its direction;
    // the cutting is left to the clip rectangle.
    if (!StrictlyInside(p0) && !StrictlyInside(p1)) {
        int x1 = p0.x(), y1 = p0.y(), x2 = p1.x(), y2 = p1.y(), in1 = 0, in2 = 0;
        if (!ClipVisible(Left, Right, Top, Bottom, x1, y1, x2, y2, in1, in2)) return;
        crossing = true;
        ClipToWindow();
    }
    const int sec = ListRow(BeamName, b[kBeamSection]);
    double width = 0; // mm
    // The same unit rule as for sub-beams: tenths of a millimetre when the first list item is 1,
    // millimetres otherwise.
    if (sec >= 0) width = BeamList[sec][0] == 1 ? BeamList[sec][3] / 10.0 : BeamList[sec][2];
    const int w = Px(width);

    // From column face to column face along the dominant direction.
    const int c1 = RoundPx(GetColSize(NodeInfo[ix][iy][kNodeColumn], dir) * 10 * Fac / 2);
    const int c2 = RoundPx(GetColSize(NodeInfo[ex][ey][kNodeColumn], dir) * 10 * Fac / 2);
    QPoint s, e;
    // The column size comes in cm, so 60 at a scale of 0.05 gives 60 * 10 * 0.05 / 2 = 15 pixels
    // from the node to the face.
    ShortenSegment(p0, p1, c1, c2, s, e);
    const double L = std::hypot(e.x() - s.x(), e.y() - s.y());
    MemberBox(s, e, w);
    MemberName(s, e, w / 2, PlanEntryName(BeamName, b[kBeamSection]));

    const int thick = b[kBeamWallThick];
    if (b[kBeamWall] != -1 && thick > 0 && L > 0) {
        const int t = Px(thick);
        // Wall distances counted from the axes include the half column that the shortened line no
        // longer has, so that much is taken off at each end. Distances counted from the column
        // face need no correction.
        const bool fromAxis = b[kBeamFromAxis] == 1;
        auto band = [&](double from, double to, kv::TColor colour) {
            SolidBand(PointAtFraction(s, e, from, L), PointAtFraction(s, e, to, L), t, colour);
        };
        WallParts(b, L, fromAxis ? c1 : 0, fromAxis ? c2 : 0, false, band);
    }
    // Removes the clip set for a crossing girder before the next member is drawn.
    if (crossing) C.ClearClipRect();
    NormalPen();
}

void TPlanPart::DrawPlanNode(int ix, int iy) {
    // A node where both axes carry the name * is skipped, except on the node load plan. If only
    // one of the names is *, the individual writers decide.
    if (Job != 25 && JikuKaiName[ix] == QStringLiteral("*") &&
        JikuKaiName[kYAxisNameBase + iy] == QStringLiteral("*"))
        return;
    // Nodes outside this part are left to the parts in whose window they lie, so symbols and
    // values are not cut.
    if (!Inside(Node(ix, iy))) return;
    if (Job == 2)
        DrawPlanColumn(ix, iy);
    else if (Job == 25)
        DrawNodeLoad(ix, iy);
    else if (Job == 55)
        DrawReaction(ix, iy);
    else
        DrawNodeValues(ix, iy);
}

void TPlanPart::DrawNodeSymbol(QPoint c, int kind, int angle, QPoint& lowerRight, QPoint& upperRight) {
    const int r = F.PrnColScale;
    // Starts from an upright square of half side r. RotateRect turns the two given corners in
    // place and supplies the other two. Circles pass angle 0, since turning them would just
    // displace the corners where the values are placed.
    int x1 = c.x() - r, y1 = c.y() - r, x2 = c.x() + r, y2 = c.y() + r, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    kv::RotateRect(kind == 1 || kind == 5 ? 0 : angle, x1, y1, x2, y2, x3, y3, x4, y4);
    // Corners in order: upper left, upper right, lower right, lower left.
    const QPoint q[4] = {QPoint(x1, y1), QPoint(x4, y4), QPoint(x2, y2), QPoint(x3, y3)};
    const QPolygon box({q[0], q[1], q[2], q[3]});
    // The corners are returned so that the values stay clear of a turned symbol.
    lowerRight = q[2];
    upperRight = q[1];
    // A white square first wipes out the girder lines under the symbol, also where an H shape or a
    // circle does not fill it.
    C.Pen = kv::TPen{kv::clWhite, 1, kv::psSolid};
    C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    C.Polygon(box);
    // Kinds 0 and 1 are solid black with a thin outline, the higher kinds white with a bold one.
    C.Pen = kv::TPen{kv::clBlack, kind > 1 ? F.PrnBoldLine : 1, kv::psSolid};
    C.Brush = kv::TBrush{kind > 1 ? kv::clWhite : kv::clBlack, kv::bsSolid};
    switch (kind) {
    case 1:
    case 5:
        C.Ellipse(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
        break;
    case 2:
    case 3: {
        // The flanges along two opposite sides, the web between their
        // middles; the turned H takes the other pair of sides.
        const int f1a = kind == 2 ? 0 : 1, f1b = kind == 2 ? 1 : 2;
        const int f2a = kind == 2 ? 3 : 0, f2b = kind == 2 ? 2 : 3;
        C.MoveTo(q[f1a].x(), q[f1a].y());
        C.LineTo(q[f1b].x(), q[f1b].y());
        C.MoveTo(q[f2a].x(), q[f2a].y());
        C.LineTo(q[f2b].x(), q[f2b].y());
        const QPoint m1 = (q[f1a] + q[f1b]) / 2, m2 = (q[f2a] + q[f2b]) / 2;
        C.MoveTo(m1.x(), m1.y());
        C.LineTo(m2.x(), m2.y());
        break;
    }
    // Reached by kinds 0 and 4: the first comes out as a black square, the second as a white box
    // with a bold edge.
    default:
        C.Polygon(box);
        break;
    }
    NormalPen();
}

// Draws the node's symbol and beside it the values that the job asks for. Displacements are the
// exception: they are written without a symbol and return early.
void TPlanPart::DrawNodeValues(int ix, int iy) {
    const GridPoint& p = NodeInfo[ix][iy];
    const NodeWorkRecord& w = NodeWork[ix][iy];
    const QPoint c = Node(ix, iy);
    // Nodes of cantilever-tip axes carry no results of their own.
    if (PlanJobIn(Job, {30, 31, 32, 56, 57}) && p[kNodeState] != 0) return;
    if (Job == 57) {
        if (JikuKaiName[ix] == QStringLiteral("*") || JikuKaiName[kYAxisNameBase + iy] == QStringLiteral("*"))
            return;
        const QStringList lines = PlanDisplacementLines(w);
        NormalPen();
        for (int k = 0; k < lines.size(); ++k) C.TextOut(c.x() + 2, c.y() + 2 + k * (Th + 2), lines[k]);
        return;
    }
    const int colRow = p[kNodeColumn];
    const bool column = PlanPlacedColumn(colRow);
    // Columns without a noticeable value in item 14 stay off the plan of job 56, symbol included.
    if (Job == 56 && (!column || w[14] < 0.001f)) return;
    int kind = 1, angle = 0;
    // The plans of node moves and node weights keep the plain dot; the rest need a column and show
    // its shape. This return also makes ColumnInfo[colRow] valid in the load case further down.
    if (!PlanJobIn(Job, {3, 30, 31, 32})) {
        if (!column) return;
        angle = ColumnInfo[colRow][kColAngle];
        const int sec = ListRow(ColumnName, ColumnInfo[colRow][kColSection]);
        kind = 0;
        if (sec >= 0) {
            const auto& r = ColumnList[sec];
            // With first list item 1 the shape number is 2 plus item 1, so a stored 3 gives kind
            // 5, the ring; otherwise it is a circle or a rectangle. Values outside 0 to 5 fall
            // back to kind 2 or 0.
            kind = r[0] == 1 ? 2 + r[1] : (r[1] == 1 ? 1 : 0);
            if (kind < 0 || kind > 5) kind = r[0] == 1 ? 2 : 0;
        }
    }
    QPoint lr, ur;
    DrawNodeSymbol(c, kind, angle, lr, ur);
    const int R = lr.x(), B = lr.y(), T = ur.y();
    // Null when there is no column or its row lies beyond the result table, so the cases below
    // that read column results test it first.
    const WorkForCol* wc = column && colRow < static_cast<int>(WorkCol.size()) ? &WorkCol[colRow] : nullptr;
    auto put = [&](int x, int y, const QString& text) {
        if (!text.isEmpty()) C.TextOut(x, y, text);
    };
    // Sets the angle for a single text and puts it back, so the calls in the cases can be made in
    // any order.
    auto turned = [&](double degrees, int x, int y, const QString& text) {
        if (text.isEmpty()) return;
        kv::SetFontAngle(C.Font, static_cast<float>(degrees));
        put(x, y, text);
        kv::SetFontAngle(C.Font, 0);
    };
    switch (Job) {
    case 3:
        if (p[kNodeMoveDir] >= 1 || p[kNodeLevel] != 0)
            put(R + 2, B + 2, PlanMoveText(p[kNodeOffsetX], p[kNodeOffsetY], p[kNodeLevel]));
        break;
    case 24: {
        const QString label =
            PlanLoadLabelOf(ColumnInfo[colRow][kColLoad], ColumnInfo[colRow][kColLoadDir], bOutLoadCom);
        // Load names can be long, so the label is cut to the space between its start and the right
        // edge of the print area.
        put(R + 2, B + 2, PlanCutToWidth(label, R + 2, F.PrnRight, Tw));
        break;
    }
    case 30: {
        const QStringList t = PlanWeightLines(w[0], w[1]);
        put(R, B, t[0]);
        put(R, B + Th + 2, t[1]);
        break;
    }
    case 31:
        put(R, B, kv::RealToIntStr(w[16]));
        break;
    case 32:
        put(R, B,
            PlanSeismicWeightText(w[0], w[16], w[17], SnowOpt[kSnowKind], MatOpt[kMatSnowLong],
                                  MatOpt[kMatSnowShort]));
        break;
    case 45:
    case 46:
        if (wc)
            put(R + Tw, B + 2,
                Job == 45 ? PlanAxialText(wc->Rslt[0], wc->Rslt[8])
                          : PlanAxialText(wc->Rslt[7], wc->Rslt[9]));
        break;
    case 53:
    case 54: {
        if (!wc) break;
        // Column angles are stored in hundredths of a degree: 4500 means 45. The sign is reversed
        // for the font because a positive column angle turns clockwise on the page, while font
        // angles count the other way.
        const double a = angle / 100.0;
        auto value = [&](int item) {
            return Job == 53 ? kv::RealToIntStr(wc->Rslt[item]) : PlanStiffText(wc->Rslt[item]);
        };
        // A nonzero item 4 suppresses the value along the column's X direction, item 5 the one
        // along Y; turned skips the empty string. The two texts stand at right angles to each
        // other.
        turned(-a, R + Tw, B + 2, wc->Data[4] != 0 ? QString() : value(Job == 53 ? 1 : 3));
        turned(90 - a, R + 2, T - Tw, wc->Data[5] != 0 ? QString() : value(Job == 53 ? 2 : 4));
        break;
    }
    case 56:
        put(R + Tw, B + 2,
            kv::RealToIntStr(w[14]) + QStringLiteral(" (") + kv::RealToIntStr(w[15]) + QStringLiteral(")"));
        break;
    case 84:
        if (!wc) break;
        put(R + 2, B + 2, PlanDriftText(wc->Rslt[5]));
        turned(90, R + 2, T - 2, PlanDriftText(wc->Rslt[6]));
        break;
    default:
        break;
    }
}

// The symbol of the load and reaction plans: a black dot that takes no account of the column's
// shape, on a white square that clears the lines beneath.
void TPlanPart::DrawNodeDot(QPoint c) {
    const int r = F.PrnColScale;
    C.Pen = kv::TPen{kv::clWhite, 1, kv::psSolid};
    C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    C.Polygon(QPolygon({QPoint(c.x() - r, c.y() - r), QPoint(c.x() + r, c.y() - r),
                        QPoint(c.x() + r, c.y() + r), QPoint(c.x() - r, c.y() + r)}));
    C.Pen = kv::TPen{kv::clBlack, 1, kv::psSolid};
    C.Brush = kv::TBrush{kv::clBlack, kv::bsSolid};
    C.Ellipse(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
    NormalPen();
}

void TPlanPart::DrawNodeLoad(int ix, int iy) {
    const QPoint c = Node(ix, iy);
    DrawNodeDot(c);
    // An entry beyond the list's count has no label.
    const int entry = NodeInfo[ix][iy][kNodeLoad];
    // The dot is drawn before this test, so a node without a load is still visible on the plan.
    if (entry < 0 || entry > nNodeLoad || entry >= kNodeLoadCount) return;
    const QStringList lines = PlanNodeLoadLines(NodeLoadList[entry]);
    const int r = F.PrnColScale;
    for (int k = 0; k < lines.size(); ++k) C.TextOut(c.x() + r + 2, c.y() + r + 2 + k * (Th + 2), lines[k]);
}

void TPlanPart::DrawReaction(int ix, int iy) {
    const NodeWorkRecord& w = NodeWork[ix][iy];
    // Only independent nodes (grid item 4 = 0) with a long-term reaction.
    if (NodeInfo[ix][iy][kNodeState] != 0 || std::fabs(w[2]) < 0.001f) return;
    const QPoint c = Node(ix, iy);
    DrawNodeDot(c);
    // The result items are not stored in the order of the printout: 2 is long-term, 3 and 19 are X
    // plus and minus, 4 and 20 are Y plus and minus, and 18 is snow.
    const QStringList lines = PlanReactionLines(w[2], w[3], w[19], w[4], w[20], w[18]);
    const int r = F.PrnColScale;
    for (int k = 0; k < lines.size(); ++k) C.TextOut(c.x() + r + Tw, c.y() + r + 2 + k * (Th + 2), lines[k]);
}

void TPlanPart::DrawPlanColumn(int ix, int iy) {
    const int row = NodeInfo[ix][iy][kNodeColumn];
    // Draws the column section to scale with its name at the lower right. A column without a valid
    // list row, or with a negative type, is left out.
    if (!PlanPlacedColumn(row)) return;
    const ColumnRow& col = ColumnInfo[row];
    const int sec = ListRow(ColumnName, col[kColSection]);
    if (sec < 0) return;
    const auto& r = ColumnList[sec];
    if (r[0] < 0) return;
    const bool steel = r[0] == 1;
    int kind = steel ? 2 + r[1] : (r[1] == 1 ? 1 : 0);
    // The same fallback as in DrawNodeValues; both must stay alike, or a column would change its
    // shape from plan to plan.
    if (kind > 5 || kind < 0) kind = steel ? 2 : 0;
    const double unit = steel ? 0.1 : 1.0; // mm per size unit
    const QPoint c = Node(ix, iy);
    const int thick = 2 * F.PrnNormalLine;
    QPoint nameAt;
    if (kind == 1 || kind == 5) {
        // Item 2 is the diameter. A steel size of 3185 is 318.5 mm, which at a scale of 0.05 gives
        // a radius of 8 pixels.
        const int rad = RoundPx(r[2] * unit * Fac / 2);
        if (kind == 1) {
            C.Pen = kv::TPen{kv::clBlack, 1, kv::psSolid};
            C.Brush = kv::TBrush{kv::clBlack, kv::bsSolid};
        } else {
            C.Pen = kv::TPen{kv::clBlack, thick, kv::psSolid};
            C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        }
        C.Ellipse(c.x() - rad, c.y() - rad, c.x() + rad, c.y() + rad);
        nameAt = QPoint(c.x() + rad + 4, c.y() + rad + 4);
    } else {
        double hx = r[2] * unit * Fac / 2, hy = r[3] * unit * Fac / 2;
        // For the turned H the stored depth and width change places, so the box is already right
        // before the column's own angle is applied.
        if (kind == 3) std::swap(hx, hy); // the turned H: depth along Y
        // Corners lower-left, lower-right... on the page: (-hx, -hy), (hx,
        // -hy), (hx, hy), (-hx, hy), turned by the column's angle.
        const double a = col[kColAngle] / 100.0 * kPlanPi / 180.0;
        const double ca = std::cos(a), sa = std::sin(a);
        auto corner = [&](double dx, double dy) {
            return QPoint(c.x() + RoundPx(dx * ca - dy * sa), c.y() + RoundPx(dx * sa + dy * ca));
        };
        const QPoint q[4] = {corner(-hx, -hy), corner(hx, -hy), corner(hx, hy), corner(-hx, hy)};
        const QPolygon poly({q[0], q[1], q[2], q[3]});
        switch (kind) {
        case 0:
            C.Pen = kv::TPen{kv::clBlack, 1, kv::psClear};
            C.Brush = kv::TBrush{kv::clBlack, kv::bsSolid};
            C.Polygon(poly);
            break;
        case 2:
        case 3: {
            C.Pen = kv::TPen{kv::clBlack, 1, kv::psSolid};
            C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
            C.Polygon(poly);
            // The box was drawn without emphasis first; the wider pen is for the strokes that form
            // the H on top of it.
            C.Pen.Width = thick;
            // The flanges are the sides across the depth, the web joins
            // their middles.
            const int f1a = kind == 2 ? 1 : 0, f1b = kind == 2 ? 2 : 1;
            // Kind 2 takes the sides at -hx and +hx as flanges with the web along X, kind 3 those
            // at -hy and +hy with the web along Y.
            const int f2a = kind == 2 ? 3 : 2, f2b = kind == 2 ? 0 : 3;
            C.MoveTo(q[f1a].x(), q[f1a].y());
            C.LineTo(q[f1b].x(), q[f1b].y());
            C.MoveTo(q[f2a].x(), q[f2a].y());
            C.LineTo(q[f2b].x(), q[f2b].y());
            const QPoint m1 = (q[f1a] + q[f1b]) / 2, m2 = (q[f2a] + q[f2b]) / 2;
            C.MoveTo(m1.x(), m1.y());
            C.LineTo(m2.x(), m2.y());
            break;
        }
        default:
            C.Pen = kv::TPen{kv::clBlack, thick, kv::psSolid};
            C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
            C.Polygon(poly);
            break;
        }
        // Corner 2 is the lower right one of an unturned column; with an angle the name follows
        // the corner round.
        nameAt = q[2] + QPoint(4, 4);
    }
    NormalPen();
    C.TextOut(nameAt.x(), nameAt.y(), PlanEntryName(ColumnName, col[kColSection]));
}

void TPlanPart::DrawPlanSlabWall(int n) {
    const auto& w = WallOnSlab[n];
    const QPoint base = Node(0, 0);
    const double bx = GetNodePos(0, 0, 0), by = GetNodePos(0, 0, 1);
    // Wall coordinates are in cm and are placed relative to node (0, 0): a wall starting 300 cm to
    // the right of it lies 150 pixels away at a scale of 0.05. Y is subtracted because the page
    // counts down.
    int x1 = base.x() + Px(w[1] * 10.0 - bx), y1 = base.y() - Px(w[2] * 10.0 - by);
    int x2 = base.x() + Px(w[3] * 10.0 - bx), y2 = base.y() - Px(w[4] * 10.0 - by);
    int in1 = 0, in2 = 0;
    if (Job == 2) {
        if (!ClipVisible(Left, Right, Top, Bottom, x1, y1, x2, y2, in1, in2)) return;
        SolidBand(QPoint(x1, y1), QPoint(x2, y2), Px(w[0]), kv::clBlack);
        NormalPen();
        return;
    }
    QPoint a(x1, y1), z(x2, y2);
    NormalPen();
    // ClippedLine has to stay first in this condition, since it also draws the wall. The text then
    // needs both ends inside, and job 86 shows the wall without one.
    if (!ClippedLine(a, z) || !Inside(a) || !Inside(z) || Job == 86) return;
    // Length in cm from the model coordinates.
    const double dx = w[3] - w[1], dy = w[4] - w[2];
    const double length = dx == 0 ? std::fabs(dy) : dy == 0 ? std::fabs(dx) : std::hypot(dx, dy);
    // The thickness in mm becomes cm, so the area is in square cm: 150 mm by 400 cm gives 15 * 400
    // = 6000.
    const double area = w[0] * 0.1 * length;
    QString text;
    if (Job == 82) {
        text = QStringLiteral("(") + PlanWholeArea(area) + QStringLiteral(")");
    } else {
        const float v = kv::DirValue(a.x(), a.y(), z.x(), z.y(), static_cast<float>(area), ZWallFactor[0],
                                     ZWallFactor[1]);
        // Values up to 0.01 are not printed; the text then stays empty and the function ends with
        // the line alone.
        if (v > 0.01f) text = QStringLiteral("(") + PlanStiffText(v) + QStringLiteral(")");
    }
    if (text.isEmpty()) return;
    // Read left to right along a wall closer to X, bottom to top closer to Y.
    const bool vertical = std::abs(z.y() - a.y()) > std::abs(z.x() - a.x());
    if (vertical ? a.y() < z.y() : a.x() > z.x()) std::swap(a, z);
    DrawTextOnLine(C, vertical, a.x(), a.y(), z.x(), z.y(), 4, Tw, text);
}

// The centres of gravity ("+ G") and of rigidity ("+ L") of job 86; the
// second pair only where it lies apart from the first.
void DrawPlanCentres(TPrintForm& F, kv::TCanvas& C, int ox, int oy, int sx, int sy, int left, int top, int tw,
                     int th) {
    const double f = F.PrnJobScale;
    // The Y entries of AxisCoord count down from the top axis, so the last one is the distance of
    // Y axis 0. With 12000 there, a centre at 500 cm lies 12000 - 5000 = 7000 mm below the top
    // axis.
    const double yTop = F.AxisCoord[kYAxisNameBase + std::clamp(LastAxis(1), 0, 50)];
    auto mark = [&](float cx, float cy, const QString& text) {
        const int x = ox + RoundPx(cx * 10.0 * f) - sx;
        const int y = oy + RoundPx((yTop - cy * 10.0) * f) - sy;
        // A plan drawn in several parts passes here once for each of them; a centre outside the
        // present window is skipped.
        if (x < left || x > F.PrnRight || y < top || y > F.PrnBottom) return;
        C.TextOut(x - tw / 2, y - th / 2, text);
    };
    C.Brush.Style = kv::bsClear;
    const auto& c1 = StoryCentre;
    const auto& c2 = StoryCentre2;
    mark(c1[0], c1[1], QStringLiteral("+ G"));
    mark(c1[2], c1[3], QStringLiteral("+ L"));
    if (PlanSecondCentre(c1[0], c1[1], c2[0], c2[1])) mark(c2[0], c2[1], QStringLiteral("+ G"));
    if (PlanSecondCentre(c1[2], c1[3], c2[2], c2[3])) mark(c2[2], c2[3], QStringLiteral("+ L"));
}

} // namespace

// Gives callers outside the same test that PageOutPlan applies, so both agree on which floors have
// a plan.
bool PlanFloorLeftOut(const TPrintForm& form, int job, int floor, int top) {
    return LeaveFloorOut(form, job, floor, top);
}

// Produces five lines for the long-term reaction and the four seismic ones, right-aligned to the
// widest number. The values 1200, 80, -80, 45, -45 need four places, so the second line becomes
// two blanks and 80.
QStringList PlanReactionLines(float longTerm, float xPlus, float xMinus, float yPlus, float yMinus,
                              float snow) {
    const float v[5] = {longTerm, xPlus, xMinus, yPlus, yMinus};
    QStringList lines;
    int width = 0;
    for (float x : v) {
        lines << kv::FormatInt("%8d", kv::Round(x));
        width = std::max(width, static_cast<int>(lines.back().trimmed().size()));
    }
    for (int k = 0; k < 5; ++k) {
        QString& t = lines[k];
        t = t.mid(std::max(0, static_cast<int>(t.size()) - width));
        // A star marks a negative result. The long-term value is judged alone, a seismic one
        // together with it: 50 with -80 gives -30 and a star. It is added after the widths are
        // settled, so the alignment of the digits is kept.
        if (k == 0 ? longTerm < 0 : longTerm + v[k] < 0) t += QStringLiteral("*");
    }
    if (kv::Round(snow) > 0)
        lines[0] += QStringLiteral(" (") + QString::number(kv::Round(snow)) + QStringLiteral(")");
    return lines;
}

// The stored numbers are tenths, so 125 prints as 12.5. The three lines share five columns, and
// the fixed zeros in the X and Y lines fill the columns for which that load case has no value.
QStringList PlanNodeLoadLines(const NodeLoad& n) {
    auto v = [](int32_t x) { return kv::FloatToStr(x / 10.0); };
    const QString sep = QStringLiteral(", ");
    return {QStringLiteral("( ") + v(n.PLoadX) + sep + v(n.PLoadY) + sep + v(n.PLoad) + sep + v(n.MLoadX) +
                sep + v(n.MLoadY) + QStringLiteral(" )"),
            QStringLiteral("( ") + v(n.XLoad) + QStringLiteral(", 0, ") + v(n.XLoadV) +
                QStringLiteral(", 0, ") + v(n.XLoadM) + QStringLiteral(" )"),
            QStringLiteral("( 0, ") + v(n.YLoad) + sep + v(n.YLoadV) + sep + v(n.YLoadM) +
                QStringLiteral(", 0 )")};
}

// The point at distance d from a along a line of the given length, held between the two ends. From
// (0, 0) to (200, 100) with d = 50 and length 200 it is (50, 25). Negative distances give a, too
// large ones b, which lets wall parts run past the ends without harm.
QPoint PointAtFraction(QPoint a, QPoint b, double d, double length) {
    if (length <= 0) return a;
    const double t = d / length;
    if (t > 1) return b;
    if (t <= 0) return a;
    return QPoint(a.x() + RoundPx((b.x() - a.x()) * t), a.y() + RoundPx((b.y() - a.y()) * t));
}

// Fills NodeView with pixel positions in the whole plan, independent of how it is split into
// parts. It reads the loaded floor's grid and must run again after each change of floor.
void SetPlanNodeView(const TPrintForm& form) {
    const int nX = LastAxis(0), nY = LastAxis(1);
    const double f = form.PrnJobScale;
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            const GridPoint& p = NodeInfo[x][y];
            int px = RoundPx(form.AxisCoord[x] * f);
            // The Y coordinates are stored from the top axis down, so the index is reversed: with
            // nY = 3, axis 0 reads entry 3 of the Y half.
            int py = RoundPx(form.AxisCoord[kYAxisNameBase + nY - y] * f);
            // A moved node is shifted by its offset; Y is subtracted because upward in the model
            // is towards smaller pixel numbers.
            if (p[kNodeMoveDir] > 0) {
                px += RoundPx(p[kNodeOffsetX] * f);
                py -= RoundPx(p[kNodeOffsetY] * f);
            }
            NodeView[x][y][kLinkPixX] = px;
            NodeView[x][y][kLinkPixY] = py;
        }
    }
    // Needs the positions from the pass above. A node made one with a neighbour is put beside that
    // partner, one pixel to the right, left, below or above for flag 1, 2, 3 or another value.
    if (nOptB <= 0) return;
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            int qx = 0, qy = 0;
            if (!SamenessPartner(x, y, qx, qy)) continue;
            const auto& q = NodeView[qx][qy];
            int px = q[kLinkPixX], py = q[kLinkPixY];
            switch (KaiJikuFlag[x][y]) {
            case 1:
                ++px;
                break;
            case 2:
                --px;
                break;
            case 3:
                ++py;
                break;
            default:
                --py;
                break;
            }
            NodeView[x][y][kLinkPixX] = px;
            NodeView[x][y][kLinkPixY] = py;
        }
    }
}

// Draws one part of a floor's plan. It returns 1 when the plan is complete, -1 when another part
// follows to the right and -2 when a new band further down must start; the start axes for that
// part are left in the form.
int DrawFloorPlan(TPrintForm& form, kv::TCanvas& canvas, int nJob, int nKai, int x0, int& y0, int Th,
                  int /*Tw*/) {
    TPrintForm& F = form;
    const auto& a = F.PrnKaiWrk[std::clamp(nKai, 0, kMaxFloor - 1)];
    if (a[14] < 0 || a[16] < 0 || a[15] < a[14] || a[17] < a[16]) {
        // Nothing placed on the floor: its title stands alone.
        F.PrnStartX = F.PrnStartY = 0;
        y0 += 2 * Th;
        return 1;
    }
    const double f = F.PrnJobScale;
    const int g = F.PrnAxisGap1;
    const int nY = LastAxis(1);
    // W and H are the size of the whole plan with a gap on both sides. L and T are the distances
    // from its edge to the first axis, which include whatever projects beyond that axis.
    const int W = RoundPx(a[18] * f) + 2 * g, H = RoundPx(a[19] * f) + 2 * g;
    const int L = RoundPx(a[20] * f) + g, T = RoundPx(a[21] * f) + g;
    // A start of 0 means a fresh plan and is replaced by the first axis in use, so empty axes in
    // front take no space.
    if (F.PrnStartX == 0) F.PrnStartX = static_cast<int16_t>(a[14]);
    if (F.PrnStartY == 0) F.PrnStartY = static_cast<int16_t>(a[16]);
    const int startX = std::clamp<int>(F.PrnStartX, 0, 50), startY = std::clamp<int>(F.PrnStartY, 0, 50);
    const int sx = RoundPx((F.AxisCoord[startX] - F.AxisCoord[0]) * f);
    const int sy = RoundPx((F.AxisCoord[51 + startY] - F.AxisCoord[51]) * f);

    TPlanPart part(F, canvas, nJob);
    part.Fac = f;
    part.Sx = sx;
    part.Sy = sy;
    // A part that starts at a later axis puts that axis one gap from the edge; only a start at
    // axis 0 needs the full margin L or T.
    part.Ox = startX != 0 ? x0 + g : x0 + L;
    part.Oy = startY != 0 ? y0 + g : y0 + T;

    // Small font; the plan's texts in Mincho.
    int th = 0, tw = 0;
    F.SetPrnFont(canvas, 1, th, tw);
    TPrintForm::SetPrnFontName(canvas, 0);
    part.Tw = tw;
    part.Th = th;
    const bool axisLines = nJob == 2 && nPlanAxis > 0;
    const kv::TPenStyle axisStyle = nPlanAxis == 1 ? kv::psDot : nPlanAxis == 2 ? kv::psDash : kv::psDashDot;
    auto axisPen = [&] { canvas.Pen = kv::TPen{kv::clBlack, 1, axisStyle}; };
    canvas.Brush.Style = kv::bsClear;

    // X axes.  Every part takes at least the axis after its first one, so
    // that a span wider than the printable area is drawn cut at the edge and
    // the next part moves on.
    const bool topBand = startY == a[16];
    const bool leftColumn = startX == a[14];
    int lx = startX;
    int prevX = 0;
    for (int i = startX; i <= a[15] && i <= 50; ++i) {
        const int xi = part.Ox + RoundPx(F.AxisCoord[i] * f) - sx;
        // Axes beyond the edge are passed over and lx keeps the last one drawn. With the edge at
        // 1000 and axes at 100, 500, 900 and 1300, lx becomes 2, and the next part begins with
        // axis 2 again so that its spans connect.
        if (!(i == startX || i == startX + 1 || xi < F.PrnRight)) continue;
        lx = i;
        if (axisLines) {
            const int bottom = H >= sy ? std::min(y0 + H - sy, F.PrnBottom) : y0 + H;
            axisPen();
            canvas.MoveTo(xi, y0 + th);
            canvas.LineTo(xi, bottom);
        }
        if (nJob != 2 || topBand) F.PrnBoxLabel(canvas, xi - tw / 2, y0, JikuKaiName[i]);
        // SpanLen entry i belongs to the span between axes i - 1 and i, so the first axis of a
        // part has no length to write. The framing plan shows names and lengths in the first band
        // only.
        if (nJob == 2 && topBand && i != startX) {
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut((prevX + xi) / 2 - 2 * tw, y0 + th, QString::number(kv::Round(SpanLen[0][i])));
        }
        prevX = xi;
    }
    // Y axes, counted from the top one.
    int ly = startY;
    int prevY = 0;
    for (int k = startY; k <= a[17] && k <= 50; ++k) {
        const int yk = part.Oy + RoundPx(F.AxisCoord[51 + k] * f) - sy;
        if (!(k == startY || k == startY + 1 || yk < F.PrnBottom)) continue;
        ly = k;
        if (axisLines) {
            const int right = W >= sx ? std::min(x0 + W - sx, F.PrnRight) : x0 + W;
            axisPen();
            canvas.MoveTo(x0 + 2 * tw, yk);
            canvas.LineTo(right, yk);
        }
        // The loop counts from the top, the names from the bottom: with nY = 3, k = 1 is axis 2.
        // The span just passed lies above it, between axes 2 and 3, and is entry 3 of SpanLen.
        const int axis = nY - k;
        if ((nJob != 2 || leftColumn) && axis >= 0)
            F.PrnBoxLabel(canvas, x0, yk - th / 2, JikuKaiName[kYAxisNameBase + axis]);
        if (nJob == 2 && leftColumn && k != startY && axis + 1 >= 0 && axis + 1 <= 50) {
            canvas.Brush.Style = kv::bsClear;
            kv::SetFontAngle(canvas.Font, 90);
            canvas.TextOut(x0, (prevY + yk) / 2 + 2 * tw, QString::number(kv::Round(SpanLen[1][axis + 1])));
            kv::SetFontAngle(canvas.Font, 0);
        }
        prevY = yk;
    }

    // The members inside the clip window.
    canvas.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    canvas.Brush.Style = kv::bsClear;
    // When the plan continues from the left or from above, the window is moved in to keep the
    // members clear of the axis names there.
    part.Left = x0 + (a[14] < startX ? 4 * tw : 0);
    part.Top = y0 + (a[16] < startY ? 2 * th : 0);
    part.Right = F.PrnRight;
    part.Bottom = F.PrnBottom;
    part.Members();
    if (nJob == 86)
        DrawPlanCentres(F, canvas, part.Ox, part.Oy, part.Sx, part.Sy, part.Left, part.Top, tw, th);

    // Body font again.
    int bh = 0, bw = 0;
    F.SetPrnFont(canvas, 0, bh, bw);
    // Moves past the height of the whole plan even if the part is smaller. The caller uses this
    // position for the next part or floor.
    y0 += H + Th;
    if (nJob == 2) y0 += Th;

    // Both last axes have been reached. Clearing the start axes tells PageOutPlan that the next
    // floor begins afresh and needs a title.
    if (lx >= a[15] && ly >= a[17]) {
        F.PrnStartX = F.PrnStartY = 0;
        return 1;
    }
    // The rest of the current band comes first: PrnStartY is kept and only the X start moves on.
    if (lx < a[15]) {
        F.PrnStartX = static_cast<int16_t>(lx);
        return -1;
    }
    // The band is finished, so the next one starts at the last Y axis drawn and X goes back to the
    // beginning. H counted the full height, hence the part already covered by earlier bands is
    // taken off.
    F.PrnStartY = static_cast<int16_t>(ly);
    F.PrnStartX = 0;
    y0 -= sy;
    return -2;
}

// Prints the plans of one job floor by floor and returns 1 at the end or -1 when a new page is
// needed. JobID keeps the loop position for the next page, and the start axes tell whether a floor
// is still in progress.
int PageOutPlan(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw) {
    TPrintForm& F = form;
    const int top = std::clamp<int>(JikuKaiNum[2], 0, kMaxFloor - 1);
    const double f = F.PrnJobScale;
    const int g = F.PrnAxisGap1;
    bool drawn = false;
    for (int j = F.JobID; j <= top; ++j) {
        // Reverses the order on request: with top = 5, j = 0 is floor 5. JobID stores j, not the
        // floor, so resuming works the same both ways.
        const int floor = bPlanOrder ? top - j : j;
        const bool fresh = F.PrnStartX == 0 && F.PrnStartY == 0;
        // Headings and legend belong to the first page only. They come before the test that leaves
        // floors out, so they are printed even if the first floor has no plan.
        if (j == 0 && fresh) {
            for (const TPlanHeading& h : kPlanHeadings)
                if (h.job == nJob)
                    F.PrnTitle(canvas, QString::fromUtf8(h.text), h.level, h.normal, h.page, x0, y0, Th, Tw);
            F.PrnLegend(canvas, nJob, x0, y0, Th, Tw);
            if ((nJob == 31 || nJob == 46) && F.nPrnJob[nJob][0] == 0) {
                canvas.Brush.Style = kv::bsClear;
                canvas.TextOut(x0 + 6 * Tw, y0, QStringLiteral("該当するデータが存在しない"));
                return 1;
            }
        }
        if (LeaveFloorOut(F, nJob, floor, top)) continue;
        const int height = RoundPx(F.PrnKaiWrk[floor][19] * f);
        // The height is tested only after a plan has been drawn on this page. A floor too tall for
        // an empty page would otherwise be put off again and again.
        if (drawn && y0 + 2 * Th + g + height > F.PrnBottom) {
            F.JobID = static_cast<int16_t>(j);
            return -1;
        }
        // The floor title is printed once; the further parts of a plan begin without it. The body
        // font is set again because the previous plan may have left another one.
        if (fresh) {
            TPrintForm::SetPrnFontName(canvas, 1);
            F.SetPrnFont(canvas, 0, Th, Tw);
            y0 += 2 * Th;
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut(x0, y0, JikuKaiName[kFloorNameBase + floor] + QStringLiteral("階"));
            TPrintForm::SetPrnFontName(canvas, 0);
        }
        y0 += 2 * Th;

        // The order matters: the floor's tables are loaded and updated first, results are added
        // for the jobs that print them, and the node pixels are computed last from that data.
        nCurKai = floor;
        LoadFloor(floor, 1);
        UpdateFloor();
        if (PlanJobIn(nJob, {30, 31, 32, 45, 46, 53, 54, 55, 56, 57, 82, 84, 86})) LoadFloorRslt();
        SetPlanNodeView(F);
        for (;;) {
            const int r = DrawFloorPlan(F, canvas, nJob, floor, x0, y0, Th, Tw);
            // The framing plan draws its members whole: whatever ran into
            // the margins goes.
            if (nJob == 2) F.ClearPrnMargin(canvas);
            if (r == 1) break;
            // A further part to the right may share the page if the plan's height still fits
            // below. A new band, returned as -2, goes to the next page.
            if (r == -1 && y0 + g + height <= F.PrnBottom) continue;
            // The same j is stored, and the start axes are not both 0, so the next call goes on
            // with this floor without heading or title.
            F.JobID = static_cast<int16_t>(j);
            return -1;
        }
        drawn = true;
    }
    return 1;
}

} // namespace kv6
