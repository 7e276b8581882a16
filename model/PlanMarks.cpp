/*
 * Draws text along a line and small structural symbols directly onto a canvas, in pixels with y
 * growing downward. The three public functions don't call one another; the symbols are composed
 * from the local helpers and raw canvas calls. The canvas carries state between calls: rotated
 * text leaves the font angle at 0, while the pin marks leave a solid white brush behind. The
 * support symbols set neither pen nor brush, so they take whatever the canvas holds.
 */
#include "model/PlanMarks.h"

#include "platform/Text.h"

#include <QPolygon>
#include <cmath>

namespace kv6 {

namespace {

// Round to the nearest integer, halves to the even one.
int RoundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

void Line(kv::TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// (x, y) is the apex, so the triangle hangs below the point it marks.
void PinTriangle(kv::TCanvas& canvas, int x, int y) {
    canvas.Polygon(QPolygon({QPoint(x, y), QPoint(x - 6, y + 6), QPoint(x + 6, y + 6)}));
}

void FixedSymbol(kv::TCanvas& canvas, int x, int y) {
    Line(canvas, x - 8, y + 3, x + 8, y + 3);
    // The hatches start at x - 4, x and x + 4 on the bar, each slanting 4 left and 8 down.
    for (int i = 0; i < 3; ++i) Line(canvas, x - 4 + 4 * i, y + 3, x - 8 + 4 * i, y + 11);
}

} // namespace

void DrawTextOnLine(kv::TCanvas& canvas, bool vertical, int x1, int y1, int x2, int y2, int offset,
                    int charWidth, const QString& text) {
    // Half the text's width; the length counts bytes as the text is stored.
    const int half = charWidth * (kv::AnsiLength(text) / 2);
    const int mx = (x1 + x2) / 2;
    const int my = (y1 + y2) / 2;
    if (!vertical) {
        if (x1 == x2) return;
        if (y1 == y2) {
            canvas.TextOut(mx - half, my + offset, text);
            return;
        }
        // Taking y1 - y2 over x2 - x1 makes a line rising to the right positive: (0, 100)-(100, 0)
        // gives 45 degrees. Swapping the ends gives the same angle, so the text never turns upside
        // down.
        const double t = std::atan(static_cast<double>(y1 - y2) / (x2 - x1));
        SetFontAngle(canvas.Font, static_cast<float>(t * 180.0 / M_PI));
        // Steps back from the midpoint by half the text along the slope; with half = 20 at 45
        // degrees, 14 left and 14 down.
        canvas.TextOut(mx - static_cast<int>(half * std::cos(t)),
                       my + offset + static_cast<int>(half * std::sin(t)), text);
        SetFontAngle(canvas.Font, 0);
        return;
    }
    if (y1 == y2) return;
    if (x1 == x2) {
        SetFontAngle(canvas.Font, 90);
        canvas.TextOut(mx + offset, my + half, text);
        SetFontAngle(canvas.Font, 0);
        return;
    }
    // Here t is measured from the vertical, hence the 90 added below: (0, 100)-(100, 0) gives t =
    // -45 and again an angle of 45.
    const double t = std::atan(static_cast<double>(x1 - x2) / (y1 - y2));
    SetFontAngle(canvas.Font, static_cast<float>(t * 180.0 / M_PI + 90.0));
    canvas.TextOut(mx + offset + static_cast<int>(half * std::sin(t)),
                   my + static_cast<int>(half * std::cos(t)), text);
    SetFontAngle(canvas.Font, 0);
}

void DrawPinMark(kv::TCanvas& canvas, int x1, int y1, int x2, int y2, int atStart, int atEnd, int dot,
                 int r) {
    canvas.Brush.Style = kv::bsSolid;
    canvas.Brush.Color = kv::clWhite;
    // Set both ends back toward each other by r.
    if (y1 == y2) {
        // The fixed signs in the two axis-parallel cases expect the start at the left, or at the
        // bottom (larger y) of a vertical member.
        x1 += r;
        x2 -= r;
    } else if (x1 == x2) {
        y1 -= r;
        y2 += r;
    } else {
        // A zero-length member has already taken the first branch, so len is not 0 here. With r =
        // 5, (0, 0)-(30, 40) has len 50 and moves each end by (3, 4).
        const double len = std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1));
        const int dx = RoundEven(r * (x2 - x1) / len);
        const int dy = -RoundEven(r * (y1 - y2) / len);
        x1 += dx;
        y1 += dy;
        x2 -= dx;
        y2 -= dy;
    }
    auto mark = [&](int x, int y) {
        canvas.Ellipse(x - r, y - r, x + r, y + r);
        // Drawn after the circle, whose white fill would otherwise cover it.
        if (dot > 0) canvas.Ellipse(x - 1, y - 1, x + 1, y + 1);
    };
    if (atStart > 0) mark(x1, y1);
    if (atEnd > 0) mark(x2, y2);
}

void DrawSupportMark(kv::TCanvas& canvas, int kind, int x, int y, int offset, int flag) {
    // Kinds 7 and 8 read flag in opposite senses: nonzero makes 7 fixed and 8 a pin, zero the
    // reverse.
    if (flag != -1) {
        if (kind == 7)
            kind = flag != 0 ? 4 : -1;
        else if (kind == 8)
            kind = flag != 0 ? -1 : 4;
    }
    const int Y = y + offset;
    switch (kind) {
    case -1:
        PinTriangle(canvas, x, Y);
        break;
    case 3:
        PinTriangle(canvas, x, Y);
        Line(canvas, x - 6, Y + 9, x + 6, Y + 9);
        break;
    case 4:
        FixedSymbol(canvas, x, Y);
        break;
    case 5:
        canvas.Polyline(QPolygon({QPoint(x, Y), QPoint(x, Y + 3), QPoint(x - 8, Y + 7), QPoint(x + 8, Y + 11),
                                  QPoint(x, Y + 15), QPoint(x, Y + 19)}));
        // The base line's half width is offset itself, so it widens as the symbol moves away from
        // the node.
        Line(canvas, x - offset, Y + 19, x + offset, Y + 19);
        break;
    case 6:
        Line(canvas, x, Y, x, Y + 3);
        canvas.Arc(x - 6, Y + 3, x + 12, Y + 15, x, Y + 3, x, Y + 15);
        canvas.Arc(x - 3, Y + 9, x + 3, Y + 15, x, Y + 15, x, Y + 9);
        Line(canvas, x, Y + 9, x, Y + 18);
        Line(canvas, x - offset, Y + 18, x + offset, Y + 18);
        break;
    case 7:
        PinTriangle(canvas, x, Y);
        // The side mark uses y, not Y, and so stays level with the node while the triangle sits
        // offset below.
        Line(canvas, x + offset + 3, y - 8, x + offset + 3, y + 8);
        for (int i = 0; i < 3; ++i)
            Line(canvas, x + offset + 3, y - 4 + 4 * i, x + offset + 11, y - 8 + 4 * i);
        break;
    case 8:
        FixedSymbol(canvas, x, Y);
        canvas.Polyline(QPolygon({QPoint(x + offset, y), QPoint(x + offset + 6, y + 6),
                                  QPoint(x + offset + 6, y - 6), QPoint(x + offset, y)}));
        break;
    default:
        break;
    }
}

} // namespace kv6
