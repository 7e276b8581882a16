/*
 * Finds the sides of a floor span that are bent by moved nodes and pulls the edge points of its
 * sub-grid onto them. FitSubGrid first counts, per side, the nodes lying off the line between the
 * side's corners; with apply set, it then shifts the division points of just those sides in
 * work.SubGrid. Node positions and states come from globals, as do the tables that the two slab
 * list functions hand to the shared kv routines.
 */
#include "model/SubGrid.h"

#include "common/Geometry.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv6 {

namespace {

using kv::SinglePoint;
using kv::SubFrame;
using kv::SubFrameWork;

SinglePoint NodePoint(int ix, int iy) {
    return SinglePoint{GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1)};
}

} // namespace

void FitSubGrid(int span, const SubFrame& pattern, SubFrameWork& work, bool apply,
                std::array<int, 4>& counts) {
    // Cleared before the checks, so a rejected span reads as having no bent side.
    counts = {0, 0, 0, 0};
    if (span < 0 || span > nSpanList || span >= kSpanListCount) return;
    const auto& sp = SpanList[span];
    const int x0 = sp[0], x1 = sp[1], y0 = sp[2], y1 = sp[3];
    if (x0 < 0 || y0 < 0 || x1 >= kMaxAxis || y1 >= kMaxAxis || x0 > x1 || y0 > y1) return;

    // The grid points of each side from its lower or left corner: bottom,
    // top, left, right.
    struct TSide {
        bool alongX;
        int fixed, from, to;
    };
    // The index k also selects the counts entry and the switch case below, so the order must stay
    // the same in all three.
    const std::array<TSide, 4> sides{TSide{true, y0, x0, x1}, TSide{true, y1, x0, x1},
                                     TSide{false, x0, y0, y1}, TSide{false, x1, y0, y1}};
    auto gridPoint = [](const TSide& s, int k, int& ix, int& iy) {
        ix = s.alongX ? k : s.fixed;
        iy = s.alongX ? s.fixed : k;
    };

    // 1: intermediate nodes off the straight side.
    for (int k = 0; k < 4; ++k) {
        const TSide& s = sides[k];
        if (s.to - s.from <= 1) continue;
        int ax = 0, ay = 0, bx = 0, by = 0;
        gridPoint(s, s.from, ax, ay);
        gridPoint(s, s.to, bx, by);
        const SinglePoint a = NodePoint(ax, ay), b = NodePoint(bx, by);
        const float len = kv::SegmentLength(a.x, a.y, b.x, b.y);
        for (int m = s.from + 1; m < s.to; ++m) {
            int ix = 0, iy = 0;
            gridPoint(s, m, ix, iy);
            if (NodeInfo[ix][iy][kNodeState] == -1) continue;
            const SinglePoint p = NodePoint(ix, iy);
            if (!kv::IsOnSegment(p.x, p.y, a.x, a.y, b.x, b.y, len)) ++counts[k];
        }
    }

    // 2: move each bent side's division points onto its stretches.
    if (!apply || std::all_of(counts.begin(), counts.end(), [](int c) { return c == 0; })) return;
    int nX = 0, nY = 0;
    // On a mismatch the counts of the first step still reach the caller.
    if (!kv::SubGridMatches(pattern, work, nX, nY)) return;
    const int w = nX + 2;
    for (int k = 0; k < 4; ++k) {
        if (counts[k] == 0) continue;
        const TSide& s = sides[k];
        std::vector<SinglePoint> nodes;
        for (int m = s.from; m <= s.to; ++m) {
            int ix = 0, iy = 0;
            gridPoint(s, m, ix, iy);
            // Both corners are kept whatever their state, so the stretches run unbroken from end
            // to end.
            if (m == s.from || m == s.to || NodeInfo[ix][iy][kNodeState] != -1)
                nodes.push_back(NodePoint(ix, iy));
        }
        // The side's own division points and their counterparts.
        const int n = s.alongX ? nX : nY;
        // Points are numbered row by row, w to a row. With nX = 2 and nY = 1, w is 4: the first
        // bottom point is 1, its counterpart 1 + 2 * 4 = 9; the first left point is 4, its
        // counterpart 3 + 4 = 7.
        std::array<int, kMaxSideDivisions> own{}, other{};
        for (int d = 0; d < n; ++d) {
            switch (k) {
            case 0:
                own[d] = d + 1, other[d] = d + 1 + (nY + 1) * w;
                break;
            case 1:
                own[d] = d + 1 + (nY + 1) * w, other[d] = d + 1;
                break;
            case 2:
                own[d] = (d + 1) * w, other[d] = nX + 1 + (d + 1) * w;
                break;
            default:
                own[d] = nX + 1 + (d + 1) * w, other[d] = (d + 1) * w;
                break;
            }
        }
        // A point moves once, to the first stretch its line crosses, even when the crossing is a
        // node shared by two stretches.
        std::array<bool, kMaxSideDivisions> moved{};
        for (size_t t = 0; t + 1 < nodes.size(); ++t) {
            const SinglePoint a = nodes[t], b = nodes[t + 1];
            const float len = kv::SegmentLength(a.x, a.y, b.x, b.y);
            for (int d = 0; d < n; ++d) {
                if (moved[d]) continue;
                SinglePoint& p = work.SubGrid[own[d]];
                const SinglePoint q = work.SubGrid[other[d]];
                float x = 0.0f, y = 0.0f;
                if (!kv::GetCrossPoint(x, y, p.x, p.y, q.x, q.y, a.x, a.y, b.x, b.y)) continue;
                if (!kv::IsOnSegment(x, y, a.x, a.y, b.x, b.y, len)) continue;
                // Cuts toward zero: -12.7 becomes -12.
                p = SinglePoint{std::trunc(x), std::trunc(y)};
                moved[d] = true;
            }
        }
    }
}

void RenumberSlabList() {
    kv::RenumberSlabList(SlabName, SlabList);
}

void ClearSlabList() {
    kv::ClearSlabList(SlabName, SlabList);
}

} // namespace kv6
