#pragma once
// The clipped drawing primitives of the report's drawings: a segment
// against the clip window of a drawing part, the hinge marks at member
// ends and the two fillers of wall panels.  Device pixels, y downward; the
// window is left..right x top..bottom with all four edges inside.
#include "platform/Canvas.h"

#include <QPoint>
#include <array>

namespace kv {

// Whether (x, y) lies in the window, edges included.
inline bool InClip(int left, int right, int top, int bottom, int x, int y) {
    return left <= x && x <= right && top <= y && y <= bottom;
}

// in1, in2 = 1 when the first, second end lies in the window; the result is
// in1 + in2.  When exactly one end lies inside, the other is moved along the
// segment onto the window's edge (left or right edge first, then top or
// bottom, the offsets truncated); otherwise nothing moves.  A segment with
// both ends outside answers 0 even when it crosses the window: what the
// drawings draw of it is ClipCrossing's.
int ClipLine(int left, int right, int top, int bottom, int& x1, int& y1, int& x2, int& y2, int& in1,
             int& in2);

// For a segment whose two ends lie outside the window: true when it passes
// through the window, with both ends moved onto the window's border (the
// crossing points, rounded); false, nothing moved, when it misses it.
bool ClipCrossing(int left, int right, int top, int bottom, int& x1, int& y1, int& x2, int& y2);

// ClipLine, and for a segment with both ends outside, ClipCrossing: true
// when something of the segment is to be drawn, with the ends cut to the
// window.  in1, in2 and the count are ClipLine's.
bool ClipVisible(int left, int right, int top, int bottom, int& x1, int& y1, int& x2, int& y2, int& in1,
                 int& in2);

// Hinge circles of radius Tw * 4 div 10 one radius inside the ends of the
// member (x1, y1)-(x2, y2) (end 1 the lower end of a vertical member): at
// end k when its flag ink and its request markk are both above 0, with an
// inner circle of half that radius when dbl > 0.  White brush, black pen of
// normalLine; afterwards the pen width is restoreWidth and the brush clear.
void DrawPinMarks(TCanvas& canvas, int x1, int y1, int x2, int y2, int in1, int in2, int mark1, int mark2,
                  int dbl, int Tw, int restoreWidth, int normalLine);
// The radii of the marks for a character width Tw.
inline int PinRadius(int Tw) {
    return Tw * 4 / 10;
}

// A wall panel, corners lower-left, lower-right, upper-right, upper-left in
// the frame's pixels, drawn at (offsetX + x - shiftX, offsetY + y - shiftY).
// Nothing when it lies wholly beyond the window (false).  Otherwise filled
// with the canvas's brush without outline, then with drawEdges its edges
// are drawn in black, cut at the window, except an edge with an end
// coordinate on the window's border.  DrawClipQuad fills the whole panel;
// DrawClampedQuad only the part within the window.  True when the panel
// lay within the window (DrawClampedQuad: when nothing had to be clamped).
struct TClipQuad {
    std::array<QPoint, 4> Corners;
    int OffsetX = 0, OffsetY = 0, ShiftX = 0, ShiftY = 0;
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
};
bool DrawClipQuad(TCanvas& canvas, const TClipQuad& quad, bool drawEdges);
bool DrawClampedQuad(TCanvas& canvas, const TClipQuad& quad, bool drawEdges);

} // namespace kv
