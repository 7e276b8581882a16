#pragma once
// What follows from the current floor's plan: the line marks of NodeView,
// the number of main beams and the spans closed by beams.
#include "common/Records.h"

#include <array>

namespace kvw2 {

// Plan position (mm) of grid point [ix, iy]: dir 0 X, dir 1 Y.  The axis
// position, plus the point's offset when it is a node that was moved.
float GetNodePos(int ix, int iy, int dir);

// Counts, for each side of span (a SpanList index) - [0] bottom, [1] top,
// [2] left, [3] right - the intermediate nodes off the straight side.  With
// apply and any count above 0, the sub-grid lines of work (built for that
// span from pattern) ending on a bent side are moved onto the side's
// stretches between its nodes (whole mm).  The counts are the result; the
// return value means nothing.
int FitSubGrid(int span, const kv::SubFrame& pattern, kv::SubFrameWork& work, bool apply,
               std::array<int, 4>& counts);

// Derives NodeView items 0 and 3..7, nBeamCount, SpanList items 0..3,
// nSpanList and nSpanFramed from the plan, drops patterns left on points
// that no longer start a span (grid item 3 = -1) and sets nModMemb = 0.
// Grid items naming rows beyond BeamInfo are skipped.  When more rectangles
// qualify than SpanList holds (201), the further ones stay out of the list
// (and out of nSpanFramed) but remain spans for item 7, so their patterns
// are kept; nSpanOverflow counts them (0 when every one found its place).
void UpdateFloor();

} // namespace kvw2
