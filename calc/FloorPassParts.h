#pragma once
// What the three sources of the floor pass share: FloorPass.cpp (the floor
// and its spans), FloorPassPattern.cpp (a span's pattern: its sub-beams and
// its sides) and FloorPassPanel.cpp (one slab panel cut into elements, and
// the panels kept for reuse).
#include "calc/PlaneGeometry.h"
#include "common/Geometry.h"

namespace kv6::floor_pass {

inline constexpr int kMaxSideNodes = 9; // intermediate nodes a span side holds

// First and last corner of each span side.
inline constexpr int kFirstCorner[4] = {0, 2, 0, 1};
inline constexpr int kLastCorner[4] = {1, 3, 2, 3};

inline float Len(TPos a, TPos b, int xy) {
    return LineLen(a.x, a.y, b.x, b.y, xy);
}

// The crossing of the line p1-p2 with the line p3-p4; false when they are
// parallel.
inline bool Cross(TPos p1, TPos p2, TPos p3, TPos p4, TPos& r) {
    return kv::GetCrossPoint(r.x, r.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
}

} // namespace kv6::floor_pass
