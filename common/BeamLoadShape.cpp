// The member load sketch of the reports' additional member load lists.
#include "common/BeamLoadShape.h"

#include "platform/Text.h"

#include <QPolygon>

namespace kv {

namespace {

void ShapeLine(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The polyline is not closed. The load figures start and end on the base line, which
// DrawBeamLoadShape has already drawn and which serves as their lower edge.
void ShapeOutline(TCanvas& canvas, std::initializer_list<QPoint> points) {
    canvas.Polyline(QPolygon(QList<QPoint>(points)));
}

} // namespace

// The tip is at (x, y) and the shaft rises from it. With L = 160 the shaft is 40 long and the head
// reaches 10 to each side and 10 up.
void DrawLoadArrow(TCanvas& canvas, int x, int y, const QString& label, int L, int Tw) {
    const int e = L / 4;
    const int f = e / 4;
    ShapeLine(canvas, x, y, x, y - e);
    ShapeOutline(canvas, {QPoint(x - f, y - f), QPoint(x, y), QPoint(x + f, y - f)});
    canvas.TextOut(x + Tw / 2, y - e, label);
}

// The meaning of p, q and r depends on kind: for 1, p and q are x positions and r is a y;
// otherwise p is an x, and q and r are the top and bottom y. A kind other than 1 or 2 is drawn to
// the right of p. With L = 160 the bracket's legs start 20 away from the figure and its bar lies
// 40 away.
void DrawDimMark(TCanvas& canvas, int kind, int p, int q, int r, const QString& label, int L, int Tw, int Th) {
    const int a = L / 8;
    if (kind == 1) {
        // Under the base line r, from p to q.
        ShapeOutline(canvas, {QPoint(p, r + a), QPoint(p, r + 2 * a), QPoint(q, r + 2 * a), QPoint(q, r + a)});
        canvas.TextOut((p + q - Tw) / 2, r + 2 * a + a / 4, label);
    } else if (kind == 2) {
        // Left of p, from q (top) to r (bottom).
        ShapeOutline(canvas, {QPoint(p - a, r), QPoint(p - 2 * a, r), QPoint(p - 2 * a, q), QPoint(p - a, q)});
        // The text starts one and a half Tw left of the bar, so a label Tw wide keeps the same
        // half Tw gap as the labels on the right side.
        canvas.TextOut(p - 2 * a - (3 * Tw) / 2, (q + r - Th) / 2, label);
    } else {
        ShapeOutline(canvas, {QPoint(p + a, r), QPoint(p + 2 * a, r), QPoint(p + 2 * a, q), QPoint(p + a, q)});
        canvas.TextOut(p + 2 * a + Tw / 2, (q + r - Th) / 2, label);
    }
}

void DrawLoadMark(TCanvas& canvas, int x, int y, int Tw, int Th) {
    canvas.TextOut(x - Tw / 2, y - Th / 2, QStringLiteral("w"));
}

// The order is that of the values array: label k is printed before values[k], and the length of
// the list decides how many values appear. Each label is padded to eight characters so that the
// numbers start in one column in a fixed-pitch font. The default serves codes 4 to 6, and also
// codes for which no figure is drawn.
QStringList LoadShapeLabels(int code) {
    switch (code) {
    case 1: return {"A(m)    ", "B(m)    ", "P1(kN)  ", "P2(kN)  "};
    case 2:
    case 3: return {"A(m)    ", "B(m)    ", "W(kN/m2)"};
    case 7: return {"A(m)    ", QStringLiteral("M(kN･m) ")};
    default: return {"A(m)    ", "B(m)    ", "C(m)    ", "D(m)    ", "W(kN/m2)"};
    }
}

// Decimals are given up as the number grows, to keep to six characters: 12.5 gives " 12.50", -100
// gives "-100.0" and 10000 gives " 10000". The width is a minimum, so a whole number of seven
// digits makes the text longer.
QString LoadShapeValueText(double v) {
    if (v > -100 && v < 1000) return FormatFloat("%6.2f", v);
    if (v > -1000 && v < 10000) return FormatFloat("%6.1f", v);
    return FormatInt("%6d", Round(v));
}

// (x, y) is the left end of the base line and L its length; y grows downward, so loads are drawn
// at smaller y. The brush style is changed for the sketch and put back at the end, so a return
// added in between would have to restore it too.
void DrawBeamLoadShape(TCanvas& canvas, int code, const std::array<double, 5>& values, bool both, int Tw, int Th,
                       int L, int y, int x) {
    const TBrushStyle brush = canvas.Brush.Style;
    canvas.Brush.Style = bsClear;
    ShapeLine(canvas, x, y, x + L, y);
    // Fractions of the base line, truncated as the sketch is laid out.
    const int q4 = L / 4, q3 = L / 3, h2 = L / 2, t23 = 2 * L / 3, s6 = L / 6;
    // The figures have fixed proportions; the values are only printed below and do not scale them.
    // With L = 120 the fractions are q4 = 30, q3 = 40, h2 = 60, t23 = 80 and s6 = 20.
    switch (code) {
    case 1:
        DrawLoadArrow(canvas, x + q4, y, QStringLiteral("P1"), L, Tw);
        DrawLoadArrow(canvas, x + t23, y, QStringLiteral("P2"), L, Tw);
        DrawDimMark(canvas, 1, x, x + q4, y, QStringLiteral("A"), L, Tw, Th);
        DrawDimMark(canvas, 1, x + q4, x + t23, y, QStringLiteral("B"), L, Tw, Th);
        break;
    case 2:
        ShapeOutline(canvas, {QPoint(x, y), QPoint(x, y - q4), QPoint(x + L, y - h2), QPoint(x + L, y)});
        DrawDimMark(canvas, 2, x, y - q4, y, QStringLiteral("A"), L, Tw, Th);
        DrawDimMark(canvas, 3, x + L, y - h2, y, QStringLiteral("B"), L, Tw, Th);
        break;
    case 3:
        ShapeOutline(canvas, {QPoint(x, y), QPoint(x + t23, y - h2), QPoint(x + L, y)});
        DrawDimMark(canvas, 1, x, x + t23, y, QStringLiteral("A"), L, Tw, Th);
        DrawDimMark(canvas, 2, x, y - h2, y, QStringLiteral("B"), L, Tw, Th);
        break;
    case 4:
        ShapeOutline(canvas, {QPoint(x, y), QPoint(x + q4, y - q3), QPoint(x + t23, y - h2), QPoint(x + L, y)});
        DrawDimMark(canvas, 1, x, x + q4, y, QStringLiteral("A"), L, Tw, Th);
        DrawDimMark(canvas, 1, x + t23, x + L, y, QStringLiteral("B"), L, Tw, Th);
        DrawDimMark(canvas, 2, x, y - q3, y, QStringLiteral("C"), L, Tw, Th);
        DrawDimMark(canvas, 3, x + L, y - h2, y, QStringLiteral("D"), L, Tw, Th);
        break;
    case 5:
        ShapeOutline(canvas, {QPoint(x + q4, y), QPoint(x + q4, y - q4), QPoint(x + t23, y - h2), QPoint(x + t23, y)});
        DrawDimMark(canvas, 1, x, x + q4, y, QStringLiteral("A"), L, Tw, Th);
        DrawDimMark(canvas, 1, x + q4, x + t23, y, QStringLiteral("B"), L, Tw, Th);
        DrawDimMark(canvas, 2, x, y - q4, y, QStringLiteral("C"), L, Tw, Th);
        DrawDimMark(canvas, 3, x + L, y - h2, y, QStringLiteral("D"), L, Tw, Th);
        break;
    case 6: {
        // Multiplied before dividing, so each position is truncated once. With L = 120 the
        // triangle stands at 30, 70 and 100 from the left end, and A, B and C measure 30, 40 and
        // 30.
        const int a = 7 * L / 12, b = 10 * L / 12;
        ShapeOutline(canvas, {QPoint(x + q4, y), QPoint(x + a, y - h2), QPoint(x + b, y)});
        DrawDimMark(canvas, 1, x, x + q4, y, QStringLiteral("A"), L, Tw, Th);
        DrawDimMark(canvas, 1, x + q4, x + a, y, QStringLiteral("B"), L, Tw, Th);
        DrawDimMark(canvas, 1, x + a, x + b, y, QStringLiteral("C"), L, Tw, Th);
        DrawDimMark(canvas, 2, x, y - h2, y, QStringLiteral("D"), L, Tw, Th);
        break;
    }
    case 7: {
        // The moment: the upper half circle and a line up from its right end.
        const int R = L / 6, cx = x + h2, cy = y - Tw / 2;
        // The box is one larger at the right and bottom because those edges are exclusive in the
        // GDI manner. The arc runs from the right point to the left one, counterclockwise over the
        // top.
        canvas.Arc(cx - R, cy - R, cx + R + 1, cy + R + 1, cx + R, cy, cx - R, cy);
        ShapeLine(canvas, cx + R, cy, cx + R, cy - 3 * (R / 4));
        DrawDimMark(canvas, 1, x, x + h2, y, QStringLiteral("A"), L, Tw, Th);
        break;
    }
    default: break;
    }
    // Code 6 has its peak at 7/12 of the base line, so its mark moves there from the middle. Codes
    // 1 and 7 show point loads and a moment and get no "w".
    if (code >= 2 && code <= 6) DrawLoadMark(canvas, x + (code == 6 ? 7 * L / 12 : h2), y - s6, Tw, Th);

    const QStringList labels = LoadShapeLabels(code);
    int ly = y + 3 * Th;
    for (int k = 0; k < labels.size() && k < static_cast<int>(values.size()); ++k) {
        canvas.TextOut(x - 3 * Tw, ly, labels[k] + LoadShapeValueText(values[static_cast<std::size_t>(k)]));
        // The step is cut to whole units: Th = 10 gives 12.
        ly += Trunc(1.25 * Th);
    }
    if (both) canvas.TextOut(x + 2 * Tw, y - 4 * Th, QStringLiteral("(両側)"));
    canvas.Brush.Style = brush;
}

} // namespace kv
