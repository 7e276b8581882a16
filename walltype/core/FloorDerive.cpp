/*
 * Derives from the placed beams of the current floor which rectangles they enclose, and fits a
 * framing pattern's sub-grid to a rectangle whose sides are bent by moved nodes. UpdateFloor turns
 * NodeInfo and BeamInfo into line marks in NodeView, searches these for closed rectangles and
 * lists them in SpanList. FitSubGrid takes an index into that list, so it depends on UpdateFloor
 * having run since the last change to the beams. Both work on the shared current-floor tables and
 * get node positions through GetNodePos.
 */
#include "walltype/core/FloorDerive.h"

#include "common/Geometry.h"
#include "common/SubGrid.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvw2 {

namespace {

// Added on top of the 0 or 1 of a beam line: 1001 is a side with a beam, 1000 one without. Either
// is above 0, so the span search accepts a cantilever side that has no beam.
constexpr int kCanti = 1000; // a side on an axis named "*"
// Longest side of a span, in axis intervals.
constexpr int kMaxSpanCells = 10;

bool IsMovedNode(int x, int y) {
    // A move mark counts only on a node that exists; a state of -1 overrides it.
    const GridPoint& g = NodeInfo[x][y];
    return g[kNodeState] != -1 && g[kNodeMoved] > 0;
}

// A valid placed-beam row of a grid item, else -1.
int BeamRowOf(int item) {
    // Both limits are needed: nBeamInfo is the highest row in use, and the vector may be shorter
    // than that.
    if (item < 0 || item > nBeamInfo || item >= static_cast<int>(BeamInfo.size())) return -1;
    return item;
}

// Condition 6 of the span search: with moved nodes on its boundary the
// rectangle must still be a proper quadrilateral.
bool ProperQuad(int i, int c, int j, int b) {
    // Walks all four sides, corners included. Without a moved node the outline follows the axes
    // and needs no geometry test.
    bool moved = false;
    for (int x = i; x <= c && !moved; ++x) moved = IsMovedNode(x, j) || IsMovedNode(x, b);
    for (int y = j; y <= b && !moved; ++y) moved = IsMovedNode(i, y) || IsMovedNode(c, y);
    if (!moved) return true;
    const float x1 = GetNodePos(i, j, 0), y1 = GetNodePos(i, j, 1); // lower left
    const float x2 = GetNodePos(c, j, 0), y2 = GetNodePos(c, j, 1); // lower right
    const float x3 = GetNodePos(c, b, 0), y3 = GetNodePos(c, b, 1); // upper right
    const float x4 = GetNodePos(i, b, 0), y4 = GetNodePos(i, b, 1); // upper left
    // The upper left corner is passed before the upper right one, unlike the numbering of the
    // points above.
    return kv::ProperQuadOutline(x1, y1, x2, y2, x4, y4, x3, y3);
}

kv::SinglePoint NodePoint(int ix, int iy) {
    return kv::SinglePoint{GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1)};
}

} // namespace

// The results come back through counts (lower, upper, left, right side) and work; the return value
// is 0 on every path. With apply false only the counts are made.
int FitSubGrid(int span, const kv::SubFrame& pattern, kv::SubFrameWork& work, bool apply,
               std::array<int, 4>& counts) {
    counts = {0, 0, 0, 0};
    if (span < 0 || span > nSpanList || span >= kSpanListCount) return 0;
    const auto& sp = SpanList[span];
    const int x1 = sp[0], x2 = sp[1], y1 = sp[2], y2 = sp[3];
    // Checked before the corners are used as indexes into the axis and node tables.
    if (x1 < 0 || y1 < 0 || x2 >= kMaxAxis || y2 >= kMaxAxis || x1 > x2 || y1 > y2) return 0;

    // The sides by their grid points from the lower or left corner.
    struct Side {
        bool alongX;
        int fixed, from, to;
    };
    // The order fixes the meaning of counts and of the cases in the switch below.
    const std::array<Side, 4> sides{Side{true, y1, x1, x2}, Side{true, y2, x1, x2}, Side{false, x1, y1, y2},
                                    Side{false, x2, y1, y2}};
    auto at = [](const Side& s, int k) { return s.alongX ? NodePoint(k, s.fixed) : NodePoint(s.fixed, k); };
    auto isNode = [](const Side& s, int k) {
        return (s.alongX ? NodeInfo[k][s.fixed] : NodeInfo[s.fixed][k])[kNodeState] != -1;
    };

    // 1. Intermediate nodes off the straight side.
    for (int k = 0; k < 4; ++k) {
        const Side& s = sides[k];
        // A side of one interval has no node between its ends.
        if (s.to - s.from <= 1) continue;
        const kv::SinglePoint a = at(s, s.from), b = at(s, s.to);
        const float len = kv::SegmentLength(a.x, a.y, b.x, b.y);
        for (int m = s.from + 1; m < s.to; ++m) {
            // Only existing nodes can bend a side: for a side from axis 2 to 5, nodes 3 and 4 are
            // tested if they are there.
            if (!isNode(s, m)) continue;
            const kv::SinglePoint p = at(s, m);
            if (!kv::IsOnSegment(p.x, p.y, a.x, a.y, b.x, b.y, len)) ++counts[k];
        }
    }

    // 2. Each bent side's sub-grid lines move onto its stretches.
    if (!apply || counts[0] + counts[1] + counts[2] + counts[3] <= 0) return 0;
    int n = 0, m = 0;
    // The pattern and the work grid have to agree in their divisions n and m. If they do not, no
    // line is moved, but the counts stay valid.
    if (!kv::SubGridMatches(pattern, work, n, m)) return 0;
    for (int k = 0; k < 4; ++k) {
        if (counts[k] <= 0) continue;
        const Side& s = sides[k];
        // The side as a chain of points. From 2 to 5 with node 4 absent it is 2, 3, 5, which makes
        // two stretches. The far end is added even if it is no node, so the chain always reaches
        // the corner.
        std::vector<kv::SinglePoint> ends{at(s, s.from)};
        for (int g = s.from + 1; g <= s.to; ++g)
            if (g == s.to || isNode(s, g)) ends.push_back(at(s, g));
        // Line d runs from the point on this side to its counterpart.
        const int lines = s.alongX ? n : m;
        std::array<int, kv::kMaxSideDivisions> own{}, other{};
        for (int d = 0; d < lines; ++d) {
            switch (k) {
            case 0:
                own[d] = kv::SubPointIndex(d + 1, 0, n), other[d] = kv::SubPointIndex(d + 1, m + 1, n);
                break;
            case 1:
                own[d] = kv::SubPointIndex(d + 1, m + 1, n), other[d] = kv::SubPointIndex(d + 1, 0, n);
                break;
            case 2:
                own[d] = kv::SubPointIndex(0, d + 1, n), other[d] = kv::SubPointIndex(n + 1, d + 1, n);
                break;
            default:
                own[d] = kv::SubPointIndex(n + 1, d + 1, n), other[d] = kv::SubPointIndex(0, d + 1, n);
                break;
            }
        }
        // A line is placed once. Where two stretches meet, both could claim it, and a second pass
        // would start from the point already moved.
        std::array<bool, kv::kMaxSideDivisions> moved{};
        for (size_t t = 0; t + 1 < ends.size(); ++t) {
            const kv::SinglePoint a = ends[t], b = ends[t + 1];
            const float len = kv::SegmentLength(a.x, a.y, b.x, b.y);
            for (int d = 0; d < lines; ++d) {
                if (moved[d]) continue;
                kv::SinglePoint& p = work.SubGrid[own[d]];
                // Sides are handled in order, so when the lower and upper sides are both bent, the
                // upper one works with lower points that have already moved.
                const kv::SinglePoint q = work.SubGrid[other[d]];
                float x = 0.0f, y = 0.0f;
                if (!kv::GetCrossPoint(x, y, p.x, p.y, q.x, q.y, a.x, a.y, b.x, b.y)) continue;
                // A crossing beyond this stretch is left for the following ones. If no stretch
                // takes the line, its point stays where it was.
                if (!kv::IsOnSegment(x, y, a.x, a.y, b.x, b.y, len)) continue;
                // The fraction is cut toward zero: 1250.7 becomes 1250 and -3.7 becomes -3.
                p = kv::SinglePoint{std::trunc(x), std::trunc(y)};
                moved[d] = true;
            }
        }
    }
    return 0;
}

// The axis position plus the node's own offset, which counts only for an existing node marked as
// moved. Any dir other than 0 means Y.
float GetNodePos(int ix, int iy, int dir) {
    const GridPoint& g = NodeInfo[ix][iy];
    const bool moved = g[kNodeState] != -1 && g[kNodeMoved] > 0;
    if (dir == 0) return AxisPos[ix] + (moved ? g[kNodeMoveX] : 0);
    return AxisPos[kYAxisNameBase + iy] + (moved ? g[kNodeMoveY] : 0);
}

// Rebuilds the derived tables of the current floor. The order matters: the search needs the beam
// lines and cantilever marks, and patterns can be dropped only once all span starts are known. It
// also changes NodeInfo, by clearing such patterns.
void UpdateFloor() {
    const int nx = std::clamp(JikuKaiNum[0], 0, kMaxAxis - 1);
    const int ny = std::clamp(JikuKaiNum[1], 0, kMaxAxis - 1);
    auto V = [](int x, int y) -> std::array<int32_t, 8>& { return NodeView[x][y]; };

    // 1. Clear the derived items.
    nBeamCount = 0;
    for (auto& column : NodeView)
        for (auto& v : column) {
            // Items 1 and 2 are left alone. The whole table is cleared, not just the part up to nx
            // and ny, so nothing stays behind from a larger grid.
            v[0] = 0;
            std::fill(v.begin() + 3, v.end(), 0);
        }

    // 2. Beam lines: 3 leaves in +X, 5 arrives from -X, 4 leaves in +Y,
    //    6 arrives from -Y.
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const GridPoint& g = NodeInfo[x][y];
            if (const int b = BeamRowOf(g[kNodeBeamX]); b >= 0) {
                const int len = BeamInfo[b][kBeamSpans];
                // A beam of length 0, or one that would run past the last axis, leaves no line and
                // is not counted.
                if (len >= 1 && x + len <= nx) {
                    V(x, y)[3] = 1;
                    ++nBeamCount;
                    V(x + len, y)[5] = 1;
                    // Points between the ends have the line on both sides. A beam of length 3 from
                    // x = 2 sets item 3 at 2, 3 and 4, and item 5 at 3, 4 and 5, yet counts as one
                    // beam.
                    for (int k = 1; k < len; ++k) V(x + k, y)[3] = V(x + k, y)[5] = 1;
                }
            }
            if (const int b = BeamRowOf(g[kNodeBeamY]); b >= 0) {
                const int len = BeamInfo[b][kBeamSpans];
                if (len >= 1 && y + len <= ny) {
                    V(x, y)[4] = 1;
                    ++nBeamCount;
                    V(x, y + len)[6] = 1;
                    for (int k = 1; k < len; ++k) V(x, y + k)[4] = V(x, y + k)[6] = 1;
                }
            }
        }

    // 3.
    nSpanList = -1;
    nSpanFramed = 0;
    nSpanOverflow = 0;

    // 4. Sides on axes named "*" (cantilevers) are marked by + 1000.
    const QString star = QStringLiteral("*");
    for (int x = 0; x <= nx; ++x) {
        if (JikuKaiName[x] != star) continue;
        for (int y = 0; y <= ny; ++y) {
            if (NodeInfo[x][y][kNodeState] == -1) continue;
            // The line along an X axis runs in Y, so items 4 and 6 are marked. The limits on y
            // keep marks from pointing outside the grid.
            if (y < ny) V(x, y)[4] += kCanti;
            if (y > 0) V(x, y)[6] += kCanti;
        }
    }
    for (int y = 0; y <= ny; ++y) {
        if (JikuKaiName[kYAxisNameBase + y] != star) continue;
        for (int x = 0; x <= nx; ++x) {
            if (NodeInfo[x][y][kNodeState] == -1) continue;
            if (x < nx) V(x, y)[3] += kCanti;
            if (x > 0) V(x, y)[5] += kCanti;
        }
    }

    // 5. The span search.
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) {
            V(i, j)[7] = 0;
            // A span starts at its lower left corner, which needs a line toward +X and one toward
            // +Y.
            if (!(V(i, j)[3] > 0 && V(i, j)[4] > 0)) continue;
            // The right side is the nearest axis with a line going up from row j; the upper side
            // is found in the same way in column i.
            int c = i + 1;
            while (c <= nx && V(c, j)[4] <= 0) ++c;
            int b = j + 1;
            while (b <= ny && V(i, b)[3] <= 0) ++b;
            if (c > nx || b > ny) continue;
            // The upper right corner must be reached both from the left and from below, or the
            // outline is not closed there.
            if (V(c, b)[5] == 0 || V(c, b)[6] == 0) continue;
            const bool bottom = V(i, j)[3] >= kCanti, top = V(i, b)[3] >= kCanti;
            const bool left = V(i, j)[4] >= kCanti, right = V(c, j)[4] >= kCanti;
            // At most two sides may be cantilevers, and they must be adjacent: bottom and left
            // pass, bottom and top do not.
            if (int(bottom) + int(top) + int(left) + int(right) > 2 || (bottom && top) || (left && right))
                continue;
            bool inside = false;
            for (int x = i + 1; x < c && !inside; ++x)
                for (int y = j + 1; y < b && !inside; ++y) {
                    // A line or cantilever mark at an inner point means that the rectangle is
                    // divided, so it is not one span.
                    const auto& v = V(x, y);
                    inside = v[3] != 0 || v[4] != 0 || v[5] != 0 || v[6] != 0;
                }
            if (inside) continue;
            if (!ProperQuad(i, c, j, b)) continue;
            if (c - i > kMaxSpanCells || b - j > kMaxSpanCells) continue;
            if (nSpanList >= kSpanListCount - 1) {
                // The table is full: the rectangle stays out of it but is
                // counted, so that the load calculation can report that its
                // floor load is missing.  It is still a span, so a floor
                // framing laid on it is kept (step 6).
                ++nSpanOverflow;
                V(i, j)[7] = 1;
                continue;
            }
            ++nSpanList;
            auto& s = SpanList[nSpanList];
            s[0] = static_cast<int16_t>(i);
            s[1] = static_cast<int16_t>(c);
            s[2] = static_cast<int16_t>(j);
            s[3] = static_cast<int16_t>(b); // s[4], the state, is kept
            V(i, j)[7] = 1;
            // Counts the listed spans that carry a pattern; rectangles beyond the full table are
            // not included.
            if (NodeInfo[i][j][kNodeFraming] != -1) ++nSpanFramed;
        }

    // 6. Patterns on points that no longer start a span are dropped.
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y)
            if (NodeInfo[x][y][kNodeFraming] != -1 && V(x, y)[7] == 0) NodeInfo[x][y][kNodeFraming] = -1;

    // 7. The cantilever marks are removed again.
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y)
            for (int k = 3; k <= 6; ++k) {
                // A mark is added at most once to an item, so one subtraction restores it: 1001
                // becomes 1 and 1000 becomes 0. Before this step the items cannot be read as plain
                // line flags.
                int32_t& v = V(x, y)[k];
                if (v >= kCanti)
                    v -= kCanti;
                else if (v >= 100)
                    v -= 100;
            }

    // 8.
    nModMemb = 0;
}

} // namespace kvw2
