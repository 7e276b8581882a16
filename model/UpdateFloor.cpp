/*
 * Rebuilds the links between grid points from the placed members and derives from them the list of
 * floor spans. UpdateFloor clears the links, enters columns and girders, adds marks for sameness
 * links and cantilever-tip axes, searches every point as a lower-left corner, and finally takes
 * the marks off again. The steps share NodeView and the span counters, so their order matters: the
 * search needs the marks, and the marks need links already set to 0 or 1. Floor patterns in
 * NodeInfo that no longer sit on a span are erased for good.
 */
#include "model/UpdateFloor.h"

#include "common/Geometry.h"
#include "model/Globals.h"
#include "model/ResetModel.h"

#include <algorithm>

namespace kv6 {

namespace {

// Distance of a sameness point from its partner (mm).
constexpr float kSamenessGap = 10.0f;

bool IsMoved(const GridPoint& p) {
    return p[kNodeState] != -1 && p[kNodeMoveDir] > 0;
}

float AxisCoordinate(int ix, int iy, int dir) {
    const GridPoint& p = NodeInfo[ix][iy];
    const bool moved = p[kNodeMoveDir] > 0;
    if (dir == 0) return AxisPos[ix] + (moved ? p[kNodeOffsetX] : 0);
    return AxisPos[kYAxisNameBase + iy] + (moved ? p[kNodeOffsetY] : 0);
}

bool IsSamenessLink(int v) {
    // Relies on kVirtualSideMark being the larger mark. A link that carries the virtual mark as
    // well is not counted as a sameness link.
    return v >= kSamenessLinkMark && v < kVirtualSideMark;
}

int GridLimit(int n) {
    // Keeps loop bounds inside the fixed-size grid arrays, whatever the axis counts say.
    return std::clamp(n, 0, kMaxAxis - 1);
}

} // namespace

// Finds the neighbour that a point is tied to: flag 1 left, 2 right, 3 up, 4 down. px and py are
// changed even when the result is false; flag 1 at ix = 0 gives px = -1, so use them as indices
// only after true.
bool SamenessPartner(int ix, int iy, int& px, int& py) {
    px = ix;
    py = iy;
    switch (KaiJikuFlag[ix][iy]) {
    case 1:
        --px;
        break;
    case 2:
        ++px;
        break;
    case 3:
        ++py;
        break;
    case 4:
        --py;
        break;
    default:
        return false;
    }
    return px >= 0 && px <= JikuKaiNum[0] && py >= 0 && py <= JikuKaiNum[1];
}

// Position in mm of a grid point, x for dir 0 and y otherwise. A sameness point takes its
// partner's position shifted by the gap towards its own side, so the two never coincide: with the
// partner at x = 6000, flag 1 gives 6010. Only one step is followed; a sameness flag on the
// partner itself is not looked at.
float GetNodePos(int ix, int iy, int dir) {
    const int nx = GridLimit(JikuKaiNum[0]);
    const int ny = GridLimit(JikuKaiNum[1]);
    int px = ix, py = iy;
    float dx = 0.0f, dy = 0.0f;
    switch (KaiJikuFlag[ix][iy]) {
    case 1:
        px = ix - 1, dx = kSamenessGap;
        break;
    case 2:
        px = ix + 1, dx = -kSamenessGap;
        break;
    case 3:
        py = iy + 1, dy = -kSamenessGap;
        break;
    case 4:
        py = iy - 1, dy = kSamenessGap;
        break;
    default:
        break;
    }
    if (px < 0 || px > nx || py < 0 || py > ny || (px == ix && py == iy)) {
        // No partner (or one outside the grid): the point's own position.
        const GridPoint& p = NodeInfo[ix][iy];
        const bool moved = IsMoved(p);
        if (dir == 0) return AxisPos[ix] + (moved ? p[kNodeOffsetX] : 0);
        return AxisPos[kYAxisNameBase + iy] + (moved ? p[kNodeOffsetY] : 0);
    }
    // The gap lies along the direction of the link only; the other coordinate equals the
    // partner's.
    return AxisCoordinate(px, py, dir) + (dir == 0 ? dx : dy);
}

namespace {

// 2. The links of the columns and girders; their counts.
void LinkPlacedMembers(int nx, int ny) {
    auto& V = NodeView;
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            const GridPoint& p = NodeInfo[ix][iy];
            if (p[kNodeColumn] >= 0) {
                V[ix][iy][kLinkColumn] = 1;
                ++nColumnNum;
            }
            if (p[kNodeBeamX] >= 0 && p[kNodeBeamX] < static_cast<int>(BeamInfo.size())) {
                // A girder reaching past the last axis is cut there, so the links stay inside the
                // grid.
                const int end = std::min(ix + BeamInfo[p[kNodeBeamX]][kBeamSpan], nx);
                // Each interval is entered twice, as outgoing at its near point and incoming at
                // its far point. A girder at ix = 2 over 2 intervals sets kLinkOutX at 2 and 3 and
                // kLinkInX at 3 and 4.
                for (int x = ix; x < end; ++x) V[x][iy][kLinkOutX] = 1;
                for (int x = ix + 1; x <= end; ++x) V[x][iy][kLinkInX] = 1;
                ++nBeamNum;
            }
            if (p[kNodeBeamY] >= 0 && p[kNodeBeamY] < static_cast<int>(BeamInfo.size())) {
                const int end = std::min(iy + BeamInfo[p[kNodeBeamY]][kBeamSpan], ny);
                for (int y = iy; y < end; ++y) V[ix][y][kLinkOutY] = 1;
                for (int y = iy + 1; y <= end; ++y) V[ix][y][kLinkInY] = 1;
                ++nBeamNum;
            }
        }
}

// 4. Node-sameness links may close a span.
void MarkSamenessLinks(int nx, int ny) {
    auto& V = NodeView;
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) switch (KaiJikuFlag[ix][iy]) {
            case 1:
                if (ix > 0)
                    V[ix][iy][kLinkInX] += kSamenessLinkMark, V[ix - 1][iy][kLinkOutX] += kSamenessLinkMark;
                break;
            case 2:
                if (ix < nx)
                    V[ix][iy][kLinkOutX] += kSamenessLinkMark, V[ix + 1][iy][kLinkInX] += kSamenessLinkMark;
                break;
            case 3:
                if (iy < ny)
                    V[ix][iy][kLinkOutY] += kSamenessLinkMark, V[ix][iy + 1][kLinkInY] += kSamenessLinkMark;
                break;
            case 4:
                if (iy > 0)
                    V[ix][iy][kLinkInY] += kSamenessLinkMark, V[ix][iy - 1][kLinkOutY] += kSamenessLinkMark;
                break;
            default:
                break;
            }
}

// 5. A cantilever-tip axis is a virtual border at its nodes.
void MarkCantiTipAxes(int nx, int ny) {
    auto& V = NodeView;
    const QString tip = QStringLiteral("*");
    for (int ix = 0; ix <= nx; ++ix) {
        if (JikuKaiName[ix] != tip) continue;
        // An X axis runs in the Y direction, so its nodes get marks on their Y links; the second
        // loop does the reverse. Nodes of state -1 are passed over, and no mark points out of the
        // grid.
        for (int iy = 0; iy <= ny; ++iy) {
            if (NodeInfo[ix][iy][kNodeState] == -1) continue;
            if (iy < ny) V[ix][iy][kLinkOutY] += kVirtualSideMark;
            if (iy > 0) V[ix][iy][kLinkInY] += kVirtualSideMark;
        }
    }
    for (int iy = 0; iy <= ny; ++iy) {
        if (JikuKaiName[kYAxisNameBase + iy] != tip) continue;
        for (int ix = 0; ix <= nx; ++ix) {
            if (NodeInfo[ix][iy][kNodeState] == -1) continue;
            if (ix < nx) V[ix][iy][kLinkOutX] += kVirtualSideMark;
            if (ix > 0) V[ix][iy][kLinkInX] += kVirtualSideMark;
        }
    }
}

// The outline of the span (i, j)-(b, a) through moved or sameness nodes
// must stay a proper quadrilateral.
bool SpanOutlineProper(int i, int j, int b, int a) {
    const float x1 = GetNodePos(i, j, 0), y1 = GetNodePos(i, j, 1);
    const float x2 = GetNodePos(b, j, 0), y2 = GetNodePos(b, j, 1);
    const float x3 = GetNodePos(i, a, 0), y3 = GetNodePos(i, a, 1);
    const float x4 = GetNodePos(b, a, 0), y4 = GetNodePos(b, a, 1);
    // The corners go in row by row, lower left, lower right, upper left, upper right, not around
    // the outline.
    return kv::ProperQuadOutline(x1, y1, x2, y2, x3, y3, x4, y4);
}

// Whether (i, j) is the lower-left corner of a span; b and a get its
// upper-right corner.
bool FindSpanFrom(int i, int j, int nx, int ny, int& b, int& a) {
    const auto& V = NodeView;
    // Walks right along the bottom row to the first point with a link upwards, then up the left
    // side to the first point with a link to the right. If point 1 has no upward link and point 2
    // has one, a start at i = 0 gives b = 2.
    b = i + 1;
    while (b <= nx && V[b][j][kLinkOutY] <= 0) ++b;
    a = j + 1;
    while (a <= ny && V[i][a][kLinkOutX] <= 0) ++a;
    if (b > nx || a > ny) return false;
    // The opposite corner must be reached both from the left and from below, otherwise the top or
    // right side does not close there.
    if (V[b][a][kLinkInX] == 0 || V[b][a][kLinkInY] == 0) return false;
    if (b - i > kMaxSpanIntervals || a - j > kMaxSpanIntervals) return false;

    const bool bottom = V[i][j][kLinkOutX] >= kVirtualSideMark;
    const bool left = V[i][j][kLinkOutY] >= kVirtualSideMark;
    const bool top = V[i][a][kLinkOutX] >= kVirtualSideMark;
    const bool right = V[b][j][kLinkOutY] >= kVirtualSideMark;
    // At most two sides may be virtual, and they must be adjacent; two opposite virtual sides are
    // refused.
    if (bottom + left + top + right > 2 || (bottom && top) || (left && right)) return false;

    int s1 = 0, s2 = 0;
    if (nOptB > 0) {
        for (int x = i; x < b; ++x)
            s1 += IsSamenessLink(V[x][j][kLinkOutX]) + IsSamenessLink(V[x][a][kLinkOutX]);
        for (int y = j; y < a; ++y)
            s2 += IsSamenessLink(V[i][y][kLinkOutY]) + IsSamenessLink(V[b][y][kLinkOutY]);
        // Only one sameness link may lie on the whole outline, and the side direction it lies in
        // must be a single interval long.
        if (s1 + s2 > 1 || (s1 == 1 && b - i != 1) || (s2 == 1 && a - j != 1)) return false;
    }

    bool inner = false;
    for (int x = i + 1; x < b && !inner; ++x)
        for (int y = j + 1; y < a && !inner; ++y)
            inner = V[x][y][kLinkOutX] || V[x][y][kLinkOutY] || V[x][y][kLinkInX] || V[x][y][kLinkInY];
    if (inner) return false;

    bool moved = false;
    for (int x = i; x <= b && !moved; ++x) moved = IsMoved(NodeInfo[x][j]) || IsMoved(NodeInfo[x][a]);
    // The corners were covered by the loop above, so this one takes only the points between them.
    for (int y = j + 1; y < a && !moved; ++y) moved = IsMoved(NodeInfo[i][y]) || IsMoved(NodeInfo[b][y]);
    // The shape is tested only if a node on the outline was moved or a sameness link is part of
    // it.
    if ((moved || s1 + s2 > 0) && !SpanOutlineProper(i, j, b, a)) return false;
    return true;
}

// 6. Span search: every point as a lower-left corner.
void SearchSpans(int nx, int ny) {
    auto& V = NodeView;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) {
            V[i][j][kLinkSpan] = 0;
            if (V[i][j][kLinkOutX] <= 0 || V[i][j][kLinkOutY] <= 0) continue;
            int b = 0, a = 0;
            if (!FindSpanFrom(i, j, nx, ny, b, a)) continue;

            // nSpanList is the index of the last entry, not a count: -1 means empty and
            // kSpanListCount - 1 means full.
            if (nSpanList >= kSpanListCount - 1) {
                // The span list is full: the rectangle stays out of the list
                // but is counted, so that the load calculation can report
                // that its floor load is missing.  It is still a span, so a
                // floor framing laid on it is kept (step 7).
                ++nSpanOverflow;
                V[i][j][kLinkSpan] = 1;
                continue;
            }
            ++nSpanList;
            // The entry holds the X range first and then the Y range: left, right, bottom, top.
            SpanList[nSpanList] = {static_cast<int16_t>(i), static_cast<int16_t>(b), static_cast<int16_t>(j),
                                   static_cast<int16_t>(a), 0};
            V[i][j][kLinkSpan] = 1;
            if (NodeInfo[i][j][kNodeSlab] != -1) ++nSpanSlab;
        }
}

} // namespace

void UpdateFloor() {
    // Runs before the span search, whose outline test reads AxisPos through GetNodePos.
    RebuildAxisPos();
    const int nx = GridLimit(JikuKaiNum[0]);
    const int ny = GridLimit(JikuKaiNum[1]);
    auto& V = NodeView;

    // 1. Clear the links (the pixel items 1 and 2 belong to the drawing).
    nColumnNum = 0;
    nBeamNum = 0;
    // The whole array is cleared, not just the grid in use. Without this, links of removed girders
    // would survive, since step 2 only sets links, and the marks are added to whatever is there.
    for (auto& column : V)
        for (LinkRecord& l : column) {
            l[kLinkColumn] = 0;
            std::fill(l.begin() + 3, l.end(), 0);
        }

    LinkPlacedMembers(nx, ny);

    // 3.
    nSpanList = -1;
    nSpanSlab = 0;
    nSpanOverflow = 0;

    // Marks must follow step 2, which assigns 1 to links and would wipe out a mark already added.
    if (nOptB > 0) MarkSamenessLinks(nx, ny);
    MarkCantiTipAxes(nx, ny);
    SearchSpans(nx, ny);

    // 7. A pattern stays only on the lower-left corner of a span.
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy)
            if (NodeInfo[ix][iy][kNodeSlab] != -1 && V[ix][iy][kLinkSpan] == 0)
                NodeInfo[ix][iy][kNodeSlab] = -1;

    // 8. Remove the marks (both, where a link carries both).
    for (auto& column : V)
        for (LinkRecord& l : column)
            for (int k = 3; k <= 6; ++k) {
                // The larger mark has to go first: a link with only the virtual mark would also
                // pass the test for the smaller one and lose the wrong amount.
                if (l[k] >= kVirtualSideMark) l[k] -= kVirtualSideMark;
                if (l[k] >= kSamenessLinkMark) l[k] -= kSamenessLinkMark;
            }

    // Cleared last, when links, counts and span list have been rebuilt.
    nModMemb = 0;
}

} // namespace kv6
