/*
 * Draws hinge marks and support triangles on a canvas and formats the labels beside them.
 * DrawHinge works out the two mark centres from the member's direction and lets Mark choose shape
 * and colour for each end. The functions keep no state of their own, but they change the canvas
 * brush and leave it changed.
 */
#include "model/UltimateMarks.h"

#include "platform/Text.h"

#include <cmath>

namespace kv6 {

namespace {

void Circle(kv::TCanvas& canvas, int cx, int cy, int r) {
    canvas.Ellipse(cx - r, cy - r, cx + r, cy + r);
}

void Mark(kv::TCanvas& canvas, int cx, int cy, int kind, int dot, int r, int coloured) {
    if (coloured == 0) {
        if (kind <= 0) return;
        canvas.Brush.Color = kv::clWhite;
        Circle(canvas, cx, cy, r);
        // The dot is drawn after the circle, whose white fill would otherwise cover it.
        if (dot > 0) Circle(canvas, cx, cy, 1);
        return;
    }
    // In the coloured style dot has no effect, and kinds other than 1 and 2 draw nothing.
    if (kind == 2) {
        canvas.Brush.Color = kv::clRed;
        Circle(canvas, cx, cy, r);
    } else if (kind == 1) {
        canvas.Brush.Color = kv::clWhite;
        canvas.Rectangle(cx - r, cy - r, cx + r, cy + r);
    }
}

} // namespace

void DrawHinge(kv::TCanvas& canvas, int x1, int y1, int x2, int y2, int startKind, int endKind, int dot,
               int r, int coloured) {
    canvas.Brush.Style = kv::bsSolid;
    int sx, sy, ex, ey;
    // Coinciding ends also land here, which keeps len above 0 in the oblique case. The shift
    // inwards takes x1 as the left end.
    if (y1 == y2) {
        sx = x1 + r;
        sy = y1;
        ex = x2 - r;
        ey = y2;
    } else if (x1 == x2) {
        sx = x1;
        sy = y1 - r;
        ex = x2;
        ey = y2 + r;
    } else {
        const double len = std::hypot(double(x2) - x1, double(y2) - y1);
        // Moves r along the member. From (0, 30) to (40, 0) with r = 5, len is 50, dx = 4 and dy =
        // 3, so the marks sit at (4, 27) and (36, 3).
        const int dx = kv::Round(r * (double(x2) - x1) / len);
        const int dy = kv::Round(r * (double(y1) - y2) / len);
        sx = x1 + dx;
        sy = y1 - dy;
        ex = x2 - dx;
        ey = y2 + dy;
    }
    Mark(canvas, sx, sy, startKind, dot, r, coloured);
    Mark(canvas, ex, ey, endKind, dot, r, coloured);
}

void DrawSupport(kv::TCanvas& canvas, int x, int y, int size, int filled) {
    // 1.732 is about the square root of 3, which makes the triangle equilateral: size 10 gives a
    // base of 20 and a height of 17.
    const int h = kv::Round(size * 1.732);
    canvas.Brush.Style = kv::bsSolid;
    canvas.Brush.Color = filled != 0 ? kv::clBlack : kv::clWhite;
    canvas.Polygon(QPolygon({QPoint(x, y), QPoint(x - size, y + h), QPoint(x + size, y + h), QPoint(x, y)}));
    canvas.Brush.Style = kv::bsClear;
}

QString RatioNoToStr(int state, int number, QString& text, float value) {
    text.clear();
    // State 2, number 3 and value 0.85 give "0.85 <3>". The caller's text is cleared first, so it
    // never keeps an old label.
    if (state == 2 && value > 0.01f && number > 0)
        text = kv::FormatFloat("%6.2f", value).trimmed() + QStringLiteral(" <") + QString::number(number) +
               QStringLiteral(">");
    return text;
}

QString NoToStr(int number, QString& text) {
    text = number < 1 ? QString() : QStringLiteral("<") + QString::number(number) + QStringLiteral(">");
    return text;
}

} // namespace kv6
