/*
 * Turns the sub-beam pattern assigned to a span into geometry ready for drawing. The span's low
 * corner in NodeInfo gives the slot in SlabInfo; the pattern is then gridded, fitted to moved
 * nodes, converted to pixels and linked, each step working on what the one before left in the work
 * record. A pattern that proves unusable is unassigned on the way, so preparing a span for display
 * can change the model.
 */
#include "model/SpanFraming.h"

#include "model/FrameNumbering.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"

namespace kv6 {

// Clears the assignment at one grid point and empties the pattern slot once no other point refers
// to it.
void DropSpanPattern(int ix, int iy) {
    const int slot = NodeInfo[ix][iy][kNodeSlab];
    NodeInfo[ix][iy][kNodeSlab] = -1;
    ++nModMemb;
    if (nSpanSlab > 0) --nSpanSlab;
    // A slot number outside the table still has its assignment cleared above, but must not index
    // SlabInfo.
    if (slot < 0 || slot >= kSlabInfoCount) return;
    // The dropped point already holds -1, so a match means another user. If two spans share slot
    // 7, dropping one leaves SlabInfo[7] intact.
    for (const auto& column : NodeInfo)
        for (const GridPoint& g : column)
            if (g[kNodeSlab] == slot) return;
    SlabInfo[slot].Data[kSubSlabTop] = -1;
    SlabInfo[slot].Beam[0][kSubBeamMark] = -1;
}

// On false, Pattern is null and Outline empty, but Work may be partly filled. On true, Pattern
// points into SlabInfo itself, not at a copy.
bool PrepareSpanFraming(int span, const TPlanPixels& pixels, TSpanFraming& out) {
    out.Pattern = nullptr;
    out.Bent = false;
    out.Outline.clear();
    if (span < 0 || span > nSpanList || span >= kSpanListCount) return false;
    const auto& s = SpanList[span];
    const int x0 = s[0], x1 = s[1], y0 = s[2], y1 = s[3];
    // Within the floor's grid, which itself lies within the tables.
    if (x0 < 0 || y0 < 0 || x1 > LastAxis(0) || y1 > LastAxis(1) || x0 >= x1 || y0 >= y1) return false;
    const int slot = NodeInfo[x0][y0][kNodeSlab];
    // No pattern assigned is a normal case and leaves the model untouched.
    if (slot < 0) return false;
    if (slot >= kSlabInfoCount) {
        DropSpanPattern(x0, y0);
        return false;
    }
    kv::SubFrame& pattern = SlabInfo[slot];
    kv::SubFrameWork& work = out.Work;
    work = kv::SubFrameWork{};

    // 1: the sub-grid inside the span's corners.
    auto corner = [](int ix, int iy) {
        return kv::SinglePoint{GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1)};
    };
    // Corners go row by row, not around the span as the outline does.
    work.MainGrid = {corner(x0, y0), corner(x1, y0), corner(x0, y1), corner(x1, y1)};
    if (!MakeSubGrid(pattern, work, false)) {
        DropSpanPattern(x0, y0);
        return false;
    }
    // 2: bent onto moved nodes, laid onto the screen, linked.
    std::array<int, 4> counts{};
    // Must precede the pixel loop, which reads the fitted SubGrid points.
    FitSubGrid(span, pattern, work, true, counts);
    for (int p = 0; p <= work.MaxPoint; ++p) {
        const QPoint q = pixels.Point(work.SubGrid[p]);
        work.SubView[p][kSubPixX] = static_cast<int16_t>(q.x());
        work.SubView[p][kSubPixY] = static_cast<int16_t>(q.y());
    }
    // Takes the Y range before the X range, the reverse of SpanList.
    SetCantiLine(y0, y1, x0, x1, work);
    MakeSubView(pattern, work);
    MakeSlabView(pattern, work);
    // 3: one unmarked panel and no sub-beam is no framing.
    if (work.SlabNum == 1 && work.SlabMarkNum == 0 && work.SubBeamNum == 0) {
        DropSpanPattern(x0, y0);
        return false;
    }
    out.Pattern = &pattern;

    // 4: the outline of a bent span through the nodes of its sides.
    out.Bent = counts[0] > 0 || counts[1] > 0 || counts[2] > 0 || counts[3] > 0;
    if (out.Bent) {
        auto add = [&](int ix, int iy) { out.Outline << pixels.Node(ix, iy); };
        auto node = [](int ix, int iy) { return NodeInfo[ix][iy][kNodeState] != -1; };
        // Walks around the span, always adding corners but intermediate points only where a node
        // exists. For X 2..4 and Y 1..2 with all nodes present, that gives (2,1), (3,1), (4,1),
        // (4,2), (3,2), (2,2); the start is not repeated.
        add(x0, y0);
        for (int ix = x0 + 1; ix < x1; ++ix)
            if (node(ix, y0)) add(ix, y0);
        add(x1, y0);
        for (int iy = y0 + 1; iy < y1; ++iy)
            if (node(x1, iy)) add(x1, iy);
        add(x1, y1);
        for (int ix = x1 - 1; ix > x0; --ix)
            if (node(ix, y1)) add(ix, y1);
        add(x0, y1);
        for (int iy = y1 - 1; iy > y0; --iy)
            if (node(x0, iy)) add(x0, iy);
    }
    return true;
}

} // namespace kv6
