#pragma once
// Plane geometry of the load areas: lengths, directions and distances along
// the sides of a span, point-in-polygon, ordering around a centroid, and the
// plane of an inclined span (z = a x + b y + c, z the level of a point).
// xy = 0: the direction is along X, 1 along Y, any other value (-1) general.
// All values are Single in the caller's length unit.
#include <array>

namespace kv {

struct TPos {
    float x = 0.0f;
    float y = 0.0f;
};
using TPosArray = std::array<TPos, 40>;
using TPlanePoint = std::array<float, 3>; // x, y, z

float LineLen(float x1, float y1, float x2, float y2, int xy);
// Direction from (x0, y0) to (x1, y1), 0 <= angle < 2 pi.
float ArcTan1(float x0, float y0, float x1, float y1, int xy);
// The point NextLen from (x1, y1) toward (x2, y2), AllLen the segment length.
void NextPos(float x1, float y1, float x2, float y2, float NextLen, float AllLen, int xy, float& x0,
             float& y0);
// Distance dl of (gx, gy) from the line through (x0, y0) at angle arad and
// its distance al along that line.  x1, y1 and alen are not used.
void CalcDistance(float gx, float gy, float x0, float y0, float x1, float y1, float alen, float arad, int xy,
                  float& dl, float& al);
// Area and centroid (the mean of the corners) of a quadrilateral.
void CalcElement(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, int xy,
                 float& area, float& gx, float& gy);

// Whether (x0, y0) lies inside the polygon of the first nPoint points; a
// point on the edge of their bounding box is outside.
bool ExistInArea(int nPoint, const TPosArray& PosBuf, float x0, float y0);
// The first nPoint points ordered by their angle around their centroid.
void SortByRad(int nPoint, const TPosArray& PosBuf, TPosArray& res);
// Two points of the line through (x0, y0) parallel to (x1, y1)-(x2, y2).
void PosOnPararel(int xy, float x1, float y1, float x2, float y2, float x0, float y0, float& x10, float& y10,
                  float& x20, float& y20);
// The plane of a span's corners (x1, y1), (x2, y1), (x1, y2), (x2, y2):
// state -1 level span, 1 corners not on one plane, 0 inclined plane with
// slope angle aRad (rad, >= 0).
void SetPlaneVal(const TPlanePoint& P0, const TPlanePoint& P1, const TPlanePoint& P2, const TPlanePoint& P3,
                 float& a, float& b, float& c, float& aRad, int& state);
// Signed distance of (x0, y0) from the zero-level line a x + b y + c = 0 and
// the foot point.
void CalcDistanceEx(float a, float b, float c, float x0, float y0, float& d, float& x1, float& y1);
// Developed position of a plan point in the inclined plane.
void PosOnPlane(float x0, float y0, float a, float b, float c, float aRad, float& x1, float& y1);
bool ExistOnPlane(float a, float b, float c, float x1, float y1, float z1);

// Number of slab-mesh elements of size along length: Trunc((length + 0.01)
// / size), one more when the two, each rounded to a whole number, do not
// divide evenly; capped at kMaxSlabDivisions for a side far beyond the grid.
inline constexpr int kMaxSlabDivisions = 100000;
int SlabDivisions(float size, float length);

} // namespace kv
