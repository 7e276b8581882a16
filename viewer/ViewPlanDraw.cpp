// The floor framing plan of the current floor on the screen: grid, span
// dimensions, floor framing patterns, slabs along girders, girders with
// their walls, columns and walls standing on slabs.
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "model/ColumnSize.h"
#include "model/Globals.h"
#include "model/PlanMarks.h"
#include "model/Queries.h"
#include "model/SpanFraming.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/Text.h"
#include "viewer/ViewDraw.h"

#include <algorithm>
#include <cmath>

namespace kv6view {

using namespace kv6;

namespace {

constexpr double kRadToDeg = 180.0 / M_PI;
constexpr int kSteel = 1;
// Items of a SubFrame Beam row used only here.
constexpr int kSubBeamOrder = 9; // drawing-order mark, > 0 drawn last

int Px(double mm, float cmPerPix) {
    return kv::Round(mm / cmPerPix);
}

// The paper the plan is being drawn on, null on the screen.
const TPaper* gPaper = nullptr;

// A screen colour on paper: black.
kv::TColor Ink(kv::TColor screen) {
    return gPaper ? kv::clBlack : screen;
}

int LineWidth() {
    return gPaper ? gPaper->NormalLine : 1;
}

// Whether a point lies in the printable area (always on the screen).
bool Inside(QPoint p) {
    return !gPaper || gPaper->Area.contains(p);
}

QString EntryName(const QStringList& names, int entry) {
    return entry >= 0 && entry < names.size() ? kv::ListEntryName(names[entry]).trimmed() : QString();
}

// A band of the given width from a to b, filled and outlined in colour.
void Band(kv::TCanvas& cv, QPoint a, QPoint b, int width, kv::TColor colour) {
    if (a == b) return;
    std::array<QPoint, 5> box;
    kv::LineToBox(a.x(), a.y(), b.x(), b.y(), width, box);
    cv.Pen = kv::TPen{colour, 1};
    cv.Brush = kv::TBrush{colour, kv::bsSolid};
    cv.Polygon(QPolygon({box[0], box[1], box[2], box[3]}));
}

// The box of a member: black outline, white inside.
void MemberBox(kv::TCanvas& cv, QPoint a, QPoint b, int width) {
    std::array<QPoint, 5> box;
    kv::LineToBox(a.x(), a.y(), b.x(), b.y(), width, box);
    cv.Pen = kv::TPen{kv::clBlack, LineWidth()};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Polygon(QPolygon({box[0], box[1], box[2], box[3]}));
}

// The point at fraction t of the way from a to b.
QPoint Along(QPoint a, QPoint b, double t) {
    return QPoint(a.x() + kv::Round((b.x() - a.x()) * t), a.y() + kv::Round((b.y() - a.y()) * t));
}

// A member's name beside it: above a horizontal one, left of a vertical one
// reading upward, along an inclined one beside its middle.  halfWidth is
// half the member's width in pixels.
void MemberName(kv::TCanvas& cv, const TPlanGeometry& g, QPoint a, QPoint b, int halfWidth, kv::TColor colour,
                const QString& text) {
    if (text.isEmpty()) return;
    cv.Font.Color = Ink(colour);
    cv.Brush.Style = kv::bsClear;
    const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    if (a.y() == b.y()) {
        cv.TextOut(m.x() - g.CharW, a.y() - halfWidth - g.CharH - 1, text);
    } else if (a.x() == b.x()) {
        SetFontAngle(cv.Font, 90);
        cv.TextOut(a.x() - halfWidth - g.CharH - 1, m.y() + g.CharW, text);
        SetFontAngle(cv.Font, 0);
    } else {
        const double t = std::atan(static_cast<double>(b.y() - a.y()) / (b.x() - a.x()));
        // Beside the middle on the upper side, by the half width along the normal.
        const double off = halfWidth + g.CharH + 1;
        SetFontAngle(cv.Font, static_cast<float>(-t * kRadToDeg));
        cv.TextOut(m.x() + kv::Round(std::sin(t) * off), m.y() - kv::Round(std::cos(t) * off), text);
        SetFontAngle(cv.Font, 0);
    }
}

QPoint SubPixel(const kv::SubFrameWork& work, int p) {
    return QPoint(work.SubView[p][kSubPixX], work.SubView[p][kSubPixY]);
}

void DrawSlabPanel(kv::TCanvas& cv, const TPlanGeometry& g, kv::TColor slabColor,
                   const kv::SubFrameWork& work, kv::SubFrame& pattern, bool fill, int k) {
    const auto& corners = work.SlabView[k];
    const int first = corners[0];
    const int v = PanelSlabMark(pattern, first);
    if (fill && v < 0) return;
    if (v >= SlabName.size()) {
        // A load the name list does not hold: the panel carries no slab.
        if (first < static_cast<int>(pattern.Slab.size())) pattern.Slab[first] = -1;
        return;
    }
    QPolygon quad;
    for (int c : {0, 1, 3, 2}) quad << SubPixel(work, corners[c]);
    if (gPaper) {
        // Unfilled; the name only when the whole panel is on the paper.
        if (v < 0) return;
        for (const QPoint& p : quad)
            if (!Inside(p)) return;
    } else if (fill || v < 0) {
        const kv::TColor colour = fill ? slabColor : kv::clWhite;
        cv.Pen = kv::TPen{colour, 1};
        cv.Brush = kv::TBrush{colour, kv::bsSolid};
        cv.Polygon(quad);
        if (v < 0) return;
    }
    int sx = 0, sy = 0;
    for (const QPoint& p : quad) sx += p.x(), sy += p.y();
    cv.Font.Color = Ink(kLoadNameColor);
    cv.Brush.Style = kv::bsClear;
    cv.TextOut(sx / 4 - g.CharW, sy / 4 - kv::Round(g.CharH / 2.0), EntryName(SlabName, v));
}

void DrawSubBeam(kv::TCanvas& cv, const TPlanGeometry& g, const kv::SubFrameWork& work,
                 const kv::SubFrame& pattern, int k) {
    const auto& b = pattern.Beam[k];
    const int s = b[kSubBeamStart], e = b[kSubBeamEnd];
    if (s < 0 || e < 0 || s > work.MaxPoint || e > work.MaxPoint || s == e) return;
    const int mark = b[kSubBeamMark];
    double width = 0;
    const int row = ListRow(SubBeamName, mark);
    if (row >= 0) width = SubBeamList[row][0] == kSteel ? SubBeamList[row][3] / 10.0 : SubBeamList[row][2];
    const int w = Px(width, g.CmPerPix);
    const QPoint a = SubPixel(work, s), z = SubPixel(work, e);
    MemberBox(cv, a, z, w);
    if (Inside(a) && Inside(z)) MemberName(cv, g, a, z, w / 2, kLoadNameColor, EntryName(SubBeamName, mark));

    // A wall on the sub-beam, over its whole length or a stretch of it.
    if (b[kSubBeamWall] == 0) return;
    const int thick = Px(b[kSubBeamWallThick], g.CmPerPix);
    if (b[kSubBeamWall] == 2) {
        Band(cv, a, z, thick, kv::clBlack);
        return;
    }
    const kv::SinglePoint p = work.SubGrid[s], q = work.SubGrid[e];
    const double length = kv::SegmentLength(p.x, p.y, q.x, q.y);
    if (length <= 0) return;
    const double t0 = b[kSubBeamWallStart] / length;
    const double t1 = std::min(1.0, (b[kSubBeamWallStart] + b[kSubBeamWallLen]) / length);
    if (t0 > 1.0 || t1 <= t0) return;
    Band(cv, Along(a, z, t0), Along(a, z, t1), thick, kv::clBlack);
}

// Whether sub-grid point p lies strictly inside the straight sub-beam c
// (along one row or one column of the sub-grid).
bool InsideOf(const kv::SubFrame& pattern, int nX, int c, int p) {
    int ci, cj, di, dj, pi, pj;
    SubPointPos(pattern.Beam[c][kSubBeamStart], nX, ci, cj);
    SubPointPos(pattern.Beam[c][kSubBeamEnd], nX, di, dj);
    SubPointPos(p, nX, pi, pj);
    if (cj == dj) return pj == cj && pi > std::min(ci, di) && pi < std::max(ci, di);
    if (ci == di) return pi == ci && pj > std::min(cj, dj) && pj < std::max(cj, dj);
    return false;
}

// The drawing order of the sub-beams in use: a sub-beam that others rest on
// (their end lies inside it) comes after them, so it is drawn over their
// ends.  Layer 1 goes to the sub-beams whose ends rest on no sub-beam still
// without a layer, and so on; inclined sub-beams and those of a cycle get
// the last layer (drawn first).
std::vector<int> LayeredOrder(const kv::SubFrame& pattern, const std::vector<int>& beams) {
    const int nX = pattern.Data[kSubCountX];
    std::vector<int> layer(beams.size(), 0);
    auto straight = [&](int c) {
        int ai, aj, bi, bj;
        SubPointPos(pattern.Beam[c][kSubBeamStart], nX, ai, aj);
        SubPointPos(pattern.Beam[c][kSubBeamEnd], nX, bi, bj);
        return ai == bi || aj == bj;
    };
    int round = 0;
    for (bool progress = true; progress;) {
        progress = false;
        ++round;
        std::vector<size_t> taken;
        for (size_t i = 0; i < beams.size(); ++i) {
            if (layer[i] != 0 || !straight(beams[i])) continue;
            bool rests = false;
            for (size_t j = 0; j < beams.size() && !rests; ++j) {
                if (j == i || layer[j] != 0) continue;
                for (int end : {kSubBeamStart, kSubBeamEnd})
                    if (InsideOf(pattern, nX, beams[j], pattern.Beam[beams[i]][end])) rests = true;
            }
            if (!rests) taken.push_back(i);
        }
        for (size_t i : taken) layer[i] = round;
        progress = !taken.empty();
    }
    for (int& l : layer)
        if (l == 0) l = round;
    std::vector<int> order;
    for (int l = round; l >= 1; --l)
        for (size_t i = 0; i < beams.size(); ++i)
            if (layer[i] == l) order.push_back(beams[i]);
    return order;
}

void DrawSpanPattern(kv::TCanvas& cv, const TPlanGeometry& g, kv::TColor slabColor, int span) {
    const TPlanPixels pixels{[&](kv::SinglePoint p) {
                                 return QPoint(Px(p.x, g.CmPerPix) + g.ViewOriginX,
                                               g.ViewOriginY - Px(p.y, g.CmPerPix));
                             },
                             [&](int ix, int iy) { return g.NodePixel[ix][iy]; }};
    TSpanFraming framing;
    if (!PrepareSpanFraming(span, pixels, framing)) return;
    const kv::SubFrameWork& work = framing.Work;
    kv::SubFrame& pattern = *framing.Pattern;

    // A span whose sides pass moved nodes is filled whole along them.
    const bool fill = !framing.Bent;
    if (!fill && !gPaper) {
        cv.Pen = kv::TPen{slabColor, 1};
        cv.Brush = kv::TBrush{slabColor, kv::bsSolid};
        cv.Polygon(framing.Outline);
    }
    for (int k = 0; k < work.SlabNum; ++k) DrawSlabPanel(cv, g, slabColor, work, pattern, fill, k);

    // The sub-beams.
    std::vector<int> plain, marked;
    for (int k = 0; k < kv::kSubFrameBeams; ++k) {
        if (pattern.Beam[k][kSubBeamMark] == -1) continue;
        (pattern.Beam[k][kSubBeamOrder] > 0 ? marked : plain).push_back(k);
    }
    const int freeEdges = work.CantiLine[0] + work.CantiLine[1] + work.CantiLine[2] + work.CantiLine[3];
    std::vector<int> order;
    if (freeEdges >= 2 || !marked.empty()) {
        order = plain;
        order.insert(order.end(), marked.begin(), marked.end());
    } else {
        order = LayeredOrder(pattern, plain);
    }
    for (int k : order) DrawSubBeam(cv, g, work, pattern, k);
}

// The girder starting at (ix, iy) in direction dir: its table row and end point.
bool Girder(int ix, int iy, int dir, int& row, int& ex, int& ey) {
    row = NodeInfo[ix][iy][kNodeBeamX + dir];
    if (row < 0 || row >= static_cast<int>(BeamInfo.size())) return false;
    const int n = BeamInfo[row][kBeamSpan];
    ex = dir == 0 ? ix + n : ix;
    ey = dir == 0 ? iy : iy + n;
    return n > 0 && ex <= LastAxis(0) && ey <= LastAxis(1);
}

void DrawBeamSlab(kv::TCanvas& cv, const TPlanGeometry& g, kv::TColor slabColor, int ix, int iy, int dir) {
    int row, ex, ey;
    if (!Girder(ix, iy, dir, row, ex, ey)) return;
    const BeamRow& b = BeamInfo[row];
    const double length = kv::SegmentLength(GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1),
                                            GetNodePos(ex, ey, 0), GetNodePos(ex, ey, 1));
    const int free0 = b[kBeamCantiStart], free1 = b[kBeamCantiEnd];
    if ((free0 > 0 && free0 >= length) || (free1 > 0 && free1 >= length)) return;
    const QPoint p0 = g.NodePixel[ix][iy], p1 = g.NodePixel[ex][ey];
    QPoint s = p0, e = p1;
    int x = p0.x(), y = p0.y();
    kv::PointAlongLine(p0.x(), p0.y(), p1.x(), p1.y(), Px(free0, g.CmPerPix), x, y);
    s = QPoint(x, y);
    x = p1.x(), y = p1.y();
    kv::PointAlongLine(p1.x(), p1.y(), p0.x(), p0.y(), Px(free1, g.CmPerPix), x, y);
    e = QPoint(x, y);
    const double dx = p1.x() - p0.x(), dy = p1.y() - p0.y();
    const double len = std::hypot(dx, dy);
    if (len <= 0) return;
    // Side 1 of an X girder lies toward -Y (down on the screen), side 1 of a
    // Y girder toward -X (left); the normal (-dy, dx) points to the first.
    double nx = -dy / len, ny = dx / len;
    const int side = b[kBeamCanti];
    if (!((dir == 0 && side == 1) || (dir != 0 && side == 2))) nx = -nx, ny = -ny;
    const int w = Px(b[kBeamCantiLen], g.CmPerPix);
    const QPoint n(kv::Round(nx * w), kv::Round(ny * w));
    const QPolygon band({s, e, e + n, s + n});
    if (gPaper) {
        // The three outer edges; the name only when none is cut.
        cv.Pen = kv::TPen{kv::clBlack, LineWidth()};
        cv.Polyline(QPolygon({s, s + n, e + n, e}));
        for (const QPoint& p : band)
            if (!Inside(p)) return;
    } else {
        cv.Pen = kv::TPen{slabColor, 1};
        cv.Brush = kv::TBrush{slabColor, kv::bsSolid};
        cv.Polygon(band);
    }
    const QPoint c = (s + e + e + n + s + n) / 4;
    cv.Font.Color = Ink(kLoadNameColor);
    cv.Brush.Style = kv::bsClear;
    cv.TextOut(c.x() - g.CharW, c.y() - g.CharH / 2, EntryName(SlabName, b[kBeamCantiSlab]));
}

// Half the size (mm) along the girder's direction of the column at a grid point, 0 without one.
double HalfColumn(int ix, int iy, int dir) {
    return GetColSize(NodeInfo[ix][iy][kNodeColumn], dir) * 10.0 / 2.0;
}

void DrawBeam(kv::TCanvas& cv, const TPlanGeometry& g, int ix, int iy, int dir) {
    int row, ex, ey;
    if (!Girder(ix, iy, dir, row, ex, ey)) return;
    const BeamRow& b = BeamInfo[row];
    const int sec = ListRow(BeamName, b[kBeamSection]);
    double width = 0; // cm
    if (sec >= 0) width = BeamList[sec][0] == kSteel ? BeamList[sec][3] / 100.0 : BeamList[sec][2] / 10.0;
    const int w = Px(width * 10.0, g.CmPerPix);
    const QPoint p0 = g.NodePixel[ix][iy], p1 = g.NodePixel[ex][ey];
    if (p0 == p1) return;
    MemberBox(cv, p0, p1, w);

    // The wall runs between the column faces.
    const double c0 = HalfColumn(ix, iy, dir), c1 = HalfColumn(ex, ey, dir);
    int x = p0.x(), y = p0.y();
    kv::PointAlongLine(p0.x(), p0.y(), p1.x(), p1.y(), Px(c0, g.CmPerPix), x, y);
    const QPoint s(x, y);
    x = p1.x(), y = p1.y();
    kv::PointAlongLine(p1.x(), p1.y(), p0.x(), p0.y(), Px(c1, g.CmPerPix), x, y);
    const QPoint e(x, y);

    MemberName(cv, g, p0, p1, w / 2, kNameColor, EntryName(BeamName, b[kBeamSection]));

    const int kind = b[kBeamWall];
    if (kind == -1 || b[kBeamWallThick] <= 0 || kind == 4) return;
    const int thick = Px(b[kBeamWallThick], g.CmPerPix);
    const double length = kv::SegmentLength(GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1),
                                            GetNodePos(ex, ey, 0), GetNodePos(ex, ey, 1)) -
                          c0 - c1;
    if (length <= 0) return;
    // Opening positions count from the column face, or from the axis.
    const double shift = b[kBeamFromAxis] == 1 ? -c0 : 0.0;
    auto at = [&](double mm) { return Along(s, e, std::clamp(mm / length, 0.0, 1.0)); };
    auto band = [&](double from, double to, kv::TColor colour) {
        if (to > from) Band(cv, at(from), at(to), thick, colour);
    };
    switch (kind) {
    case 0:
        band(0, length, kv::clBlack);
        break;
    case 6: {
        band(0, length, kv::clBlack);
        const int list = b[kBeamWallOpen];
        if (list < 1 || list >= static_cast<int>(WallList3.size())) break;
        const auto& w3 = WallList3[list];
        for (int o = 0; o < 6 && 1 + 4 * o + 1 < static_cast<int>(w3.size()); ++o) {
            const int off = w3[1 + 4 * o], wid = w3[2 + 4 * o];
            if (wid == 0) break;
            band(off + shift, off + shift + wid, kv::clWhite);
        }
        break;
    }
    case 5:
        band(b[kBeamOpen1Pos] + shift, b[kBeamOpen1Pos] + shift + b[kBeamOpen1Width], kv::clBlack);
        break;
    case 1:
    case 2:
    case 3: {
        const double start = b[kBeamOpen1Pos] + shift;
        const double end =
            kind == 3 ? length - b[kBeamOpen1Width] : b[kBeamOpen1Pos] + shift + b[kBeamOpen1Width];
        band(0, start, kv::clBlack);
        band(end, length, kv::clBlack);
        if (kind == 2)
            band(b[kBeamOpen2Pos] + shift, b[kBeamOpen2Pos] + shift + b[kBeamOpen2Width], kv::clWhite);
        break;
    }
    default:
        break;
    }
}

void DrawColumn(kv::TCanvas& cv, const TPlanGeometry& g, int ix, int iy) {
    const int row = NodeInfo[ix][iy][kNodeColumn];
    if (row < 0 || row >= static_cast<int>(ColumnInfo.size())) return;
    const ColumnRow& col = ColumnInfo[row];
    const int sec = ListRow(ColumnName, col[kColSection]);
    if (sec < 0) return;
    const auto& r = ColumnList[sec];
    const bool steel = r[0] == kSteel;
    const int shape = r[1] + (steel ? 2 : 0);
    const double unit = steel ? 0.1 : 1.0; // mm per size unit
    int hx = Px(r[2] * unit / 2.0, g.CmPerPix);
    int hy = Px(r[3] * unit / 2.0, g.CmPerPix);
    const QPoint c = g.NodePixel[ix][iy];
    if (!Inside(c)) return;
    // Steel walls and flanges twice the outline on paper.
    const int thick = gPaper ? 2 * gPaper->NormalLine : 2;
    QRect box(c.x() - hx, c.y() - hy, 2 * hx, 2 * hy);
    switch (shape) {
    case 0: {
        // Turned by the column's angle (1/100 degree, counter-clockwise in
        // the building, so clockwise on the screen where y grows downward).
        const double a = col[kColAngle] / 100.0 / kRadToDeg;
        const double ca = std::cos(a), sa = std::sin(a);
        QPolygon quad;
        double maxX = 0, maxY = 0;
        for (auto [dx, dy] :
             {std::pair{-hx, -hy}, std::pair{hx, -hy}, std::pair{hx, hy}, std::pair{-hx, hy}}) {
            const double rx = dx * ca - dy * sa, ry = dx * sa + dy * ca;
            maxX = std::max(maxX, rx), maxY = std::max(maxY, ry);
            quad << QPoint(c.x() + kv::Round(rx), c.y() + kv::Round(ry));
        }
        cv.Pen = kv::TPen{kv::clBlack, 1, kv::psClear};
        cv.Brush = kv::TBrush{kv::clBlack, kv::bsSolid};
        cv.Polygon(quad);
        box =
            QRect(c.x() - kv::Round(maxX), c.y() - kv::Round(maxY), 2 * kv::Round(maxX), 2 * kv::Round(maxY));
        break;
    }
    case 1:
        hy = hx;
        box = QRect(c.x() - hx, c.y() - hx, 2 * hx, 2 * hx);
        cv.Pen = kv::TPen{kv::clBlack, 1};
        cv.Brush = kv::TBrush{kv::clBlack, kv::bsSolid};
        cv.Ellipse(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
        break;
    case 2:
    case 3: {
        if (shape == 3) {
            std::swap(hx, hy);
            box = QRect(c.x() - hx, c.y() - hy, 2 * hx, 2 * hy);
        }
        cv.Pen = kv::TPen{kv::clBlack, 1};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        const int l = box.left(), t = box.top(), rr = box.left() + box.width(), bb = box.top() + box.height();
        cv.Rectangle(l, t, rr, bb);
        cv.Pen.Width = thick;
        if (hx >= hy) {
            // Flanges along the long sides (top and bottom), the web between them.
            cv.MoveTo(l, t), cv.LineTo(rr, t);
            cv.MoveTo(l, bb), cv.LineTo(rr, bb);
            cv.MoveTo(c.x(), t), cv.LineTo(c.x(), bb);
        } else {
            cv.MoveTo(l, t), cv.LineTo(l, bb);
            cv.MoveTo(rr, t), cv.LineTo(rr, bb);
            cv.MoveTo(l, c.y()), cv.LineTo(rr, c.y());
        }
        cv.Pen.Width = 1;
        break;
    }
    case 4:
        cv.Pen = kv::TPen{kv::clBlack, thick};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv.Rectangle(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
        cv.Pen.Width = 1;
        break;
    default:
        hy = hx;
        box = QRect(c.x() - hx, c.y() - hx, 2 * hx, 2 * hx);
        cv.Pen = kv::TPen{kv::clBlack, thick};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv.Ellipse(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
        cv.Pen.Width = 1;
        break;
    }
    cv.Font.Color = Ink(kNameColor);
    cv.Brush.Style = kv::bsClear;
    cv.TextOut(box.left() + box.width() + 1, box.top() + box.height() + 1,
               EntryName(ColumnName, col[kColSection]));
}

void DrawWallOnSlab(kv::TCanvas& cv, const TPlanGeometry& g, int n) {
    const auto& w = WallOnSlab[n];
    auto pixel = [&](int xcm, int ycm) {
        return QPoint(g.ViewOriginX + Px(xcm * 10.0, g.CmPerPix), g.ViewOriginY - Px(ycm * 10.0, g.CmPerPix));
    };
    Band(cv, pixel(w[1], w[2]), pixel(w[3], w[4]), Px(w[0], g.CmPerPix), kv::clBlack);
}

} // namespace

void ReDrawPlan(kv::TCanvas& cv, const TPlanGeometry& g, kv::TColor slabColor, const TPaper* paper) {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    struct TPaperScope {
        explicit TPaperScope(const TPaper* p) { gPaper = p; }
        ~TPaperScope() { gPaper = nullptr; }
    } scope(paper);
    if (paper) cv.SetClipRect(paper->Area.left(), paper->Area.top(), paper->Area.right() + 1, paper->Area.bottom() + 1);
    if (!paper) {
        // 1. The grid.
        cv.Pen = kv::TPen{kv::clSilver, 1, kv::psDot};
        for (int i = 0; i <= nx; ++i) {
            cv.MoveTo(g.AxisPixel[0][i], 0);
            cv.LineTo(g.AxisPixel[0][i], cv.Height());
        }
        for (int j = 0; j <= ny; ++j) {
            cv.MoveTo(g.ViewMarginX - 50, g.AxisPixel[1][j]);
            cv.LineTo(cv.Width(), g.AxisPixel[1][j]);
        }
        // 2. The span dimensions.
        cv.Pen = kv::TPen{kv::clBlack, 1};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv.Font.Color = kDimensionColor;
        for (int i = 1; i <= nx; ++i)
            cv.TextOut((g.AxisPixel[0][i - 1] + g.AxisPixel[0][i]) / 2 - 2 * g.CharW, g.CharH,
                       QString::number(kv::Round(SpanLen[0][i])));
        for (int j = 1; j <= ny; ++j)
            cv.TextOut(g.ViewMarginX - 50, (g.AxisPixel[1][j - 1] + g.AxisPixel[1][j]) / 2 - g.CharH / 2,
                       QString::number(kv::Round(SpanLen[1][j])));
    }
    // 3. The floor framing patterns.
    for (int span = 0; span <= nSpanList && span < kSpanListCount; ++span)
        DrawSpanPattern(cv, g, slabColor, span);
    // 4. Slabs along girders.
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy)
            for (int dir = 0; dir < 2; ++dir) {
                if (dir == 0 ? ix == nx : iy == ny) continue;
                const int row = NodeInfo[ix][iy][kNodeBeamX + dir];
                if (row >= 0 && row < static_cast<int>(BeamInfo.size()) && BeamInfo[row][kBeamCanti] > 0)
                    DrawBeamSlab(cv, g, slabColor, ix, iy, dir);
            }
    // 5. The girders, those in X first.
    for (int dir = 0; dir < 2; ++dir)
        for (int ix = 0; ix <= nx; ++ix)
            for (int iy = 0; iy <= ny; ++iy)
                if ((dir == 0 ? ix < nx : iy < ny) && NodeInfo[ix][iy][kNodeBeamX + dir] != -1)
                    DrawBeam(cv, g, ix, iy, dir);
    // 6. The columns; on paper none where two axes named "*" cross, and
    // none at a point made one with its neighbour.
    const QString star = QStringLiteral("*");
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            if (NodeInfo[ix][iy][kNodeColumn] == -1) continue;
            if (paper && ((JikuKaiName[ix] == star && JikuKaiName[kYAxisNameBase + iy] == star) ||
                          (nOptB > 0 && KaiJikuFlag[ix][iy] >= 1)))
                continue;
            DrawColumn(cv, g, ix, iy);
        }
    // 7. Walls standing on slabs.
    for (int n = 1; n <= nWallOnSlab && n < kListCount; ++n) DrawWallOnSlab(cv, g, n);
    if (paper) cv.ClearClipRect();
}

} // namespace kv6view
