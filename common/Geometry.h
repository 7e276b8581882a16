#pragma once
// Plane geometry shared by the plan editor, the floor derivation, the
// floor-framing editor and the drawings.  Plan pixels are integers (y grows
// downward on the screen); model coordinates are Single millimetres.
#include <QPoint>
#include <array>

namespace kv {

// Direction from point 1 to point 2 in radians, 0 to 2 pi; the four axis
// directions give exactly 0, pi/2, pi and 3 pi/2.
float GetAngle(int x1, int y1, int x2, int y2);

// Crossing of the line through points 1 and 2 with the line through points 3
// and 4.  False for two horizontal, two vertical or two parallel lines (slopes
// within 0.01); x and y are then untouched.
bool GetCrossPoint(float& x, float& y, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                   float y4);

// Length of a segment; a coordinate difference below 0.1 counts as none.
float SegmentLength(float x1, float y1, float x2, float y2);

// True when the distances from the point to both ends add up to at most
// 1.001 x length.  The two names are the same test.
bool PointOnSegment(float px, float py, float x1, float y1, float x2, float y2, float length);
bool IsOnSegment(float px, float py, float x1, float y1, float x2, float y2, float length);

// Whether pixel (px, py) lies on the segment: strictly between the ends and
// at most 2 pixels across an axis-parallel segment; inside the box widened by
// 2 and with a detour below 2 % for an oblique one.
bool IsOnLine(int x1, int y1, int x2, int y2, int px, int py);

// Whether the point lies strictly inside the quadrilateral whose corners are
// given lower-left, lower-right, upper-left, upper-right.
bool PtInQuad(int px, int py, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

// Whether the outline through the corners lower-left (x1, y1), lower-right
// (x2, y2), upper-left (x3, y3) and upper-right (x4, y4) is a proper
// quadrilateral: no side shorter than 0.1 and neither the bottom and top
// nor the left and right sides crossing within the bottom or the left side.
// The span searches of both editions ask it of a span with moved nodes.
bool ProperQuadOutline(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

// The point at distance d from point 1 toward point 2.  Result 0 for d = 0
// (the start), -1 for coinciding ends (x, y untouched) or when d reaches the
// end (the end point), otherwise 1.
int PointAlongLine(int x1, int y1, int x2, int y2, int d, int& x, int& y);

// The shift of a cantilever slab's outer edge from its beam p1-p2 (pixels,
// y down): d pixels out on side 1 (below an X beam, left of a Y beam; xy 0
// or 1) or side 2 (above, right); exact along the axes, else turned with
// the beam and truncated.
QPoint CantileverOffset(QPoint p1, QPoint p2, int xy, int side, int d);

// The same for drawing marks: the start for d below 1, truncated offsets on
// an oblique segment, and no stop at the end point.
void MovePoint(int x1, int y1, int x2, int y2, int d, int& x, int& y);

// Closed outline (the first point repeated) of a band of the given width
// around a segment.
void LineToBox(int x1, int y1, int x2, int y2, int width, std::array<QPoint, 5>& points);

// Corners of a square turned about its centre: (x1, y1) and (x2, y2) are a
// diagonal, angle in 1/100 degree.  Angle 0 keeps the box and gives its other
// corners (x1, y2), (x2, y1).
void RotateRect(int angle, int& x1, int& y1, int& x2, int& y2, int& x3, int& y3, int& x4, int& y4);

// A directional value of a member from its plan ends: vx along X, vy along Y,
// vx cos^2 t + vy sin^2 t between, times factor.
float DirValue(int x1, int y1, int x2, int y2, float factor, float vx, float vy);

// The point at distance d (pixels) along the segment (x1, y1)-(x2, y2) of
// pixel length len: the start below 0.001 of the length, the end beyond it,
// else the point at the ratio d / len, rounded.
void GetDivPoint(int x1, int y1, int x2, int y2, float len, float d, int& x, int& y);

} // namespace kv
