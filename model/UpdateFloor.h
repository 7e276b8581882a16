#pragma once
// Derived data of the current floor: the link table NodeView, the member
// counts and the span list (the rectangles of grid intervals that girders
// enclose, on which floor-framing patterns are laid), and the plan
// coordinate of a grid point.
namespace kv6 {

// Marks carried by the link items 3..6 of NodeView while the span search
// runs: a node-sameness link, and the virtual border along a cantilever-tip
// axis.
inline constexpr int kSamenessLinkMark = 100;
inline constexpr int kVirtualSideMark = 1000;
// Largest span in grid intervals a direction.
inline constexpr int kMaxSpanIntervals = 10;

// Rebuilds NodeView (items 0 and 3..7; the pixel items 1 and 2 stay),
// nColumnNum, nBeamNum, SpanList with nSpanList and nSpanSlab from the grid
// and the placed girders of the current floor, drops the floor-framing
// pattern of every point that is no longer the lower-left corner of a span,
// and sets nModMemb to 0.  AxisPos is rebuilt from the spans first.  When more
// rectangles qualify than the span list holds (201), the further ones are no
// spans; nSpanOverflow counts them (0 when every one found its place).
void UpdateFloor();

// X (dir 0) or Y (any other dir) coordinate of grid point (ix, iy) in mm:
// the axis position plus the offset of a moved node; a point made one with a
// neighbour lies 10 mm from that partner's position toward itself.
float GetNodePos(int ix, int iy, int dir);

// The grid point that (ix, iy) is made one with (KaiJikuFlag 1 left, 2 right,
// 3 upper, 4 lower neighbour); false when it has none on the grid.
bool SamenessPartner(int ix, int iy, int& px, int& py);

} // namespace kv6
