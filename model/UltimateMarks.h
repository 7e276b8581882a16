#pragma once
// Marks of the ultimate-capacity frame drawings: the plastic hinges at the
// two ends of a member, the support triangle, and the check-ratio and step
// labels of a hinge.  Drawn on any canvas (screen, printer, recording).
#include "platform/Canvas.h"

#include <QString>

namespace kv6 {

// Hinge marks of the member from (x1, y1) to (x2, y2) (canvas pixels; for a
// vertical member the start is the lower end).  Each mark sits r inside its
// end.  Plain (coloured = 0): a white circle of radius r at an end whose kind
// is above 0, with a dot of radius 1 inside when dot > 0.  Coloured: a red
// disc at an end of kind 2, a white square of half side r at an end of kind
// 1.  The brush is left solid in the last colour used; the pen is the
// caller's.
void DrawHinge(kv::TCanvas& canvas, int x1, int y1, int x2, int y2, int startKind, int endKind, int dot,
               int r, int coloured);

// Support triangle with its apex at the node (x, y) and its base
// round(size x 1.732) pixels below, from x - size to x + size; black when
// filled is not 0, else white.  The brush style is clear afterwards.
void DrawSupport(kv::TCanvas& canvas, int x, int y, int size, int filled);

// Label of a hinge: the ratio "%6.2f" without blanks, " <", the step number,
// ">"; empty unless state is 2, value is above 0.01 and number above 0.
QString RatioNoToStr(int state, int number, QString& text, float value);

// "<number>", empty for a number below 1.
QString NoToStr(int number, QString& text);

} // namespace kv6
