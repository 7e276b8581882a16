/*
 * Cuts segments to a rectangular window and draws hinge circles and wall panels with the result.
 * ClipVisible ties the two segment cutters together: ClipLine handles a segment with an end
 * inside, and ClipCrossing takes over when both ends are outside. The two panel fillers share one
 * path: corners to device pixels, a test for lying wholly outside, the fill, then the edges
 * through ClipVisible. The fill leaves a solid black pen behind, which the edge drawing relies on,
 * so that order matters.
 */
#include "common/report/PlanClip.h"

#include "platform/Text.h"

#include <cmath>

namespace kv {

// Cuts in two passes, first against the left and right edges, then against top and bottom with the
// already moved end. In a window 0..100 both ways, (50, 50)-(150, 100) has its second end 50
// beyond the right edge; 50 * 50 / 100 = 25 comes off its y, giving (100, 75).
int ClipLine(int left, int right, int top, int bottom, int& x1, int& y1, int& x2, int& y2, int& in1,
             int& in2) {
    in1 = InClip(left, right, top, bottom, x1, y1) ? 1 : 0;
    in2 = InClip(left, right, top, bottom, x2, y2) ? 1 : 0;
    const int n = in1 + in2;
    // With n = 0 the ends must stay untouched, because ClipVisible passes them on to ClipCrossing.
    if (n != 1) return n;
    // Level and upright segments need no proportion, only the outside coordinate set to the edge.
    // Taking them out here also keeps run and rise from being 0 as divisors below.
    if (y1 == y2) {
        if (x1 < left)
            x1 = left;
        else if (x2 < left)
            x2 = left;
        if (x1 > right)
            x1 = right;
        else if (x2 > right)
            x2 = right;
        return n;
    }
    if (x1 == x2) {
        if (y1 < top)
            y1 = top;
        else if (y2 < top)
            y2 = top;
        if (y1 > bottom)
            y1 = bottom;
        else if (y2 > bottom)
            y2 = bottom;
        return n;
    }
    // Left or right edge: the end with the smaller x to the left edge when it
    // lies left of it, else the end with the larger x to the right edge.
    {
        // The references let one formula serve both directions: writing to sx or by changes the
        // caller's x1, y1, x2 or y2. As one end is inside, at most one of the two branches can
        // apply.
        const bool firstSmall = x1 < x2;
        int& sx = firstSmall ? x1 : x2;
        int& sy = firstSmall ? y1 : y2;
        int& bx = firstSmall ? x2 : x1;
        int& by = firstSmall ? y2 : y1;
        // The offset is the product divided by the run, as one division: a
        // whole result stays whole before the truncation.
        const double rise = y2 - y1, run = x2 - x1;
        if (sx < left) {
            sy += kv::Trunc(static_cast<double>(left - sx) * rise / run);
            sx = left;
        } else if (bx > right) {
            by -= kv::Trunc(static_cast<double>(bx - right) * rise / run);
            bx = right;
        }
    }
    // Top or bottom edge with the coordinates as they now are.
    if (y1 != y2) {
        // The ends are ordered again, now by y, since the order by x says nothing about which end
        // is higher. The first pass may also have truncated the segment to a level one, which the
        // test above keeps out of the division by rise.
        const bool firstSmall = y1 < y2;
        int& sx = firstSmall ? x1 : x2;
        int& sy = firstSmall ? y1 : y2;
        int& bx = firstSmall ? x2 : x1;
        int& by = firstSmall ? y2 : y1;
        const double run = x2 - x1, rise = y2 - y1;
        if (sy < top) {
            sx += kv::Trunc(static_cast<double>(top - sy) * run / rise);
            sy = top;
        } else if (by > bottom) {
            bx -= kv::Trunc(static_cast<double>(by - bottom) * run / rise);
            by = bottom;
        }
    }
    return n;
}

// Narrows the range t0..t1 edge by edge, in the order left, right, top, bottom. For (-50,
// 50)-(150, 50) in a window 0..100 both ways, the left edge gives t0 = 50 / 200 = 0.25 and the
// right edge t1 = 150 / 200 = 0.75, so the ends become (0, 50) and (100, 50).
bool ClipCrossing(int left, int right, int top, int bottom, int& x1, int& y1, int& x2, int& y2) {
    // Parametric clipping of p(t) = p1 + t (p2 - p1), 0 <= t <= 1.
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(x1 - left), static_cast<double>(right - x1),
                         static_cast<double>(y1 - top), static_cast<double>(bottom - y1)};
    for (int k = 0; k < 4; ++k) {
        // The segment runs parallel to this edge: a negative q puts it wholly on the outer side,
        // otherwise the edge sets no limit. This also avoids a division by 0.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double r = q[k] / p[k];
        // A negative p means the segment enters across this edge, which can raise t0; a positive p
        // means it leaves, which can lower t1.
        if (p[k] < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
    }
    if (t0 > t1) return false;
    // Both crossing points are worked out from the old x1 and y1 before the ends are overwritten.
    const int ax = x1 + kv::Round(t0 * dx), ay = y1 + kv::Round(t0 * dy);
    const int bx = x1 + kv::Round(t1 * dx), by = y1 + kv::Round(t1 * dy);
    x1 = ax, y1 = ay, x2 = bx, y2 = by;
    return true;
}

bool ClipVisible(int left, int right, int top, int bottom, int& x1, int& y1, int& x2, int& y2, int& in1,
                 int& in2) {
    if (ClipLine(left, right, top, bottom, x1, y1, x2, y2, in1, in2) > 0) return true;
    return ClipCrossing(left, right, top, bottom, x1, y1, x2, y2);
}

// The centres are moved inward by the radius so that the circle touches the member's end. A level
// member is taken to run from left to right, an upright one from bottom to top; a sloping one may
// run either way.
void DrawPinMarks(kv::TCanvas& canvas, int x1, int y1, int x2, int y2, int in1, int in2, int mark1, int mark2,
                  int dbl, int Tw, int restoreWidth, int normalLine) {
    const int r = PinRadius(Tw);
    const int r2 = r / 2;
    canvas.Brush.Color = kv::clWhite;
    canvas.Brush.Style = kv::bsSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = normalLine;
    QPoint p1, p2;
    if (y1 == y2) {
        p1 = QPoint(x1 + r, y1);
        p2 = QPoint(x2 - r, y2);
    } else if (x1 == x2) {
        p1 = QPoint(x1, y1 - r);
        p2 = QPoint(x2, y2 + r);
    } else {
        // Splits r along the member's direction. For (0, 100)-(30, 60) and r = 10 the length is
        // 50, so t = 6 and u = 8, and the centres are (6, 92) and (24, 68).
        const float L = std::sqrt(static_cast<float>((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)));
        const int t = kv::Round(static_cast<double>(x2 - x1) * r / L);
        const int u = kv::Round(static_cast<double>(y1 - y2) * r / L);
        p1 = QPoint(x1 + t, y1 - u);
        p2 = QPoint(x2 - t, y2 + u);
    }
    auto mark = [&](QPoint p) {
        // The solid white brush covers the member's line inside the circle, so the outer circle
        // has to come before the inner one.
        canvas.Ellipse(p.x() - r, p.y() - r, p.x() + r, p.y() + r);
        if (dbl > 0) canvas.Ellipse(p.x() - r2, p.y() - r2, p.x() + r2, p.y() + r2);
    };
    if (mark1 > 0 && in1 > 0) mark(p1);
    if (mark2 > 0 && in2 > 0) mark(p2);
    canvas.Pen.Width = restoreWidth;
    canvas.Brush.Style = kv::bsClear;
}

namespace {

// Reads the left side from corner 0, the right from corner 1, the bottom from corner 0 and the top
// from corner 3, so the corner order matters. A panel that just touches the window's border is not
// off.
bool ClipQuadOff(const std::array<QPoint, 4>& c, const TClipQuad& q) {
    return c[0].x() > q.Right || c[1].x() < q.Left || c[0].y() < q.Top || c[3].y() > q.Bottom;
}

void ClipQuadEdges(kv::TCanvas& canvas, const std::array<QPoint, 4>& c, const TClipQuad& q) {
    for (int k = 0; k < 4; ++k) {
        const QPoint a = c[k], b = c[(k + 1) % 4];
        auto onBorder = [&](QPoint p) {
            return p.x() == q.Left || p.x() == q.Right || p.y() == q.Top || p.y() == q.Bottom;
        };
        // Compares single coordinates, so an end with x equal to Left counts even when its y lies
        // outside the window.
        if (onBorder(a) || onBorder(b)) continue;
        // Works on copies, as ClipVisible moves the ends it is given.
        int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y(), in1 = 0, in2 = 0;
        if (!ClipVisible(q.Left, q.Right, q.Top, q.Bottom, x1, y1, x2, y2, in1, in2)) continue;
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    }
}

std::array<QPoint, 4> ClipQuadCorners(const TClipQuad& q) {
    std::array<QPoint, 4> c;
    for (int k = 0; k < 4; ++k)
        c[k] = QPoint(q.OffsetX + q.Corners[k].x() - q.ShiftX, q.OffsetY + q.Corners[k].y() - q.ShiftY);
    return c;
}

void ClipQuadFill(kv::TCanvas& canvas, const std::array<QPoint, 4>& c) {
    canvas.Pen.Style = kv::psClear;
    canvas.Polygon(QPolygon({c[0], c[1], c[2], c[3]}));
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
}

} // namespace

// Fills with the unclamped corners; the window cuts the edge lines alone, and the result tells the
// caller whether the fill stayed inside.
bool DrawClipQuad(kv::TCanvas& canvas, const TClipQuad& quad, bool drawEdges) {
    const std::array<QPoint, 4> c = ClipQuadCorners(quad);
    if (ClipQuadOff(c, quad)) return false;
    const bool inside =
        c[0].x() >= quad.Left && c[1].x() <= quad.Right && c[2].y() >= quad.Top && c[0].y() <= quad.Bottom;
    ClipQuadFill(canvas, c);
    if (drawEdges) ClipQuadEdges(canvas, c, quad);
    return inside;
}

// Moves whole sides onto the window's border: a panel from x = -20 to 60 in a window starting at 0
// is filled from 0 to 60, and the answer is false.
bool DrawClampedQuad(kv::TCanvas& canvas, const TClipQuad& quad, bool drawEdges) {
    const std::array<QPoint, 4> c = ClipQuadCorners(quad);
    if (ClipQuadOff(c, quad)) return false;
    std::array<QPoint, 4> f = c;
    bool clamped = false;
    if (c[0].x() < quad.Left) f[0].setX(quad.Left), f[3].setX(quad.Left), clamped = true;
    if (c[1].x() > quad.Right) f[1].setX(quad.Right), f[2].setX(quad.Right), clamped = true;
    if (c[2].y() < quad.Top) f[2].setY(quad.Top), f[3].setY(quad.Top), clamped = true;
    if (c[0].y() > quad.Bottom) f[0].setY(quad.Bottom), f[1].setY(quad.Bottom), clamped = true;
    ClipQuadFill(canvas, f);
    // The edges come from c, not from the clamped f, so a side moved onto the window's border is
    // not drawn as if it were an edge of the panel.
    if (drawEdges) ClipQuadEdges(canvas, c, quad);
    return !clamped;
}

} // namespace kv
