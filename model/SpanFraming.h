#pragma once
// The floor framing of one span prepared for drawing: the span's bounds, its
// pattern slot, the sub-grid bent onto moved nodes and laid onto the screen,
// the links and slab panels, and the dropping of a pattern that no longer
// fits its span or has become empty.  The main window's plan and the
// drawing viewer's plan both draw from what this gives.
#include "common/Records.h"

#include <QPoint>
#include <QPolygon>
#include <functional>

namespace kv6 {

// How a plan lays points onto its screen.
struct TPlanPixels {
    // A sub-grid point of the building (mm) on the screen.
    std::function<QPoint(kv::SinglePoint)> Point;
    // Grid node (ix, iy) on the screen.
    std::function<QPoint(int, int)> Node;
};

struct TSpanFraming {
    kv::SubFrame* Pattern = nullptr; // the span's slot in SlabInfo
    kv::SubFrameWork Work{};         // sub-grid with screen positions, links and panels
    // A side of the span passes moved nodes: Outline runs round the span
    // through every node of its sides, so that it can be filled whole.
    bool Bent = false;
    QPolygon Outline;
};

// Prepares span (SpanList index) for drawing.  False when there is nothing to
// draw: the span lies outside the list or the floor's grid, it carries no
// pattern, or its pattern was dropped because its slot is beyond the table,
// a stored division no longer fits the span, or it is a single unmarked
// panel without sub-beams.
[[nodiscard]] bool PrepareSpanFraming(int span, const TPlanPixels& pixels, TSpanFraming& out);

// Takes the pattern off the span whose lower-left corner is (ix, iy) and
// counts the floor as changed.  The slot is freed only when no other span
// of the floor still refers to it.
void DropSpanPattern(int ix, int iy);

} // namespace kv6
