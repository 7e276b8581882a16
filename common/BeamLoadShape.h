#pragma once
// The sketch of one additional member load item as the reports print it
// beside the member load list: the load outline above a base line, its
// dimension marks, the load letters and one value line per value.  Shape
// codes: 1 two point loads, 2 trapezoid over the whole length, 3 triangle,
// 4 and 5 partial trapezoids, 6 a partial triangle, 7 a moment; a code
// above 7 draws the base line and the value lines of code 4.  Everything is
// drawn with the canvas's current pen and font; both editions use it.
#include "platform/Canvas.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kv {

// One item: the base line runs from (x, y) to (x + L, y); values are the
// item's five values in their units (m, kN, kN/m2, kN.m); both puts
// "(両側)" above the sketch.
void DrawBeamLoadShape(TCanvas& canvas, int code, const std::array<double, 5>& values, bool both, int Tw, int Th,
                       int L, int y, int x);

// A load arrow of length L / 4 pointing down at (x, y), its label beside the
// tail.
void DrawLoadArrow(TCanvas& canvas, int x, int y, const QString& label, int L, int Tw);
// A dimension mark with its label, a = L / 8.  Kind 1 under the base line y
// from x1 = p to x2 = q (r = y); kind 2 left of x = p from yt = q to yb = r;
// kind 3 right of x = p.
void DrawDimMark(TCanvas& canvas, int kind, int p, int q, int r, const QString& label, int L, int Tw, int Th);
// The letter "w" centred at (x, y).
void DrawLoadMark(TCanvas& canvas, int x, int y, int Tw, int Th);

// The labels of the value lines of a shape code (code 4's above 7).
QStringList LoadShapeLabels(int code);
// A value of a value line: "%6.2f" for -100 < v < 1000, "%6.1f" for
// -1000 < v < 10000, else "%6d" of v rounded (halves to even).
QString LoadShapeValueText(double v);

} // namespace kv
