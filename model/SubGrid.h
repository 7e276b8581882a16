#pragma once
// KV6's side of the sub-grid of a floor-framing pattern: the shared routines
// of common/SubGrid.h under their KV6 names, the bending of a span's sub-grid
// onto sides that pass moved nodes of the current floor, and the upkeep of
// KV6's slab-mark names against its floor load list.
#include "common/SubGrid.h"

namespace kv6 {

using kv::kDivisionValues;
using kv::kMaxSideDivisions;
using kv::kSubBeamEnd;
using kv::kSubBeamLoad;
using kv::kSubBeamMark;
using kv::kSubBeamStart;
using kv::kSubBeamWall;
using kv::kSubBeamWallLen;
using kv::kSubBeamWallStart;
using kv::kSubBeamWallThick;
using kv::kSubCountX;
using kv::kSubLinkMinusX;
using kv::kSubLinkMinusY;
using kv::kSubLinkPlusX;
using kv::kSubLinkPlusY;
using kv::kSubModeX;
using kv::kSubPixX;
using kv::kSubPixY;
using kv::kSubReverseX;
using kv::kSubSlabTop;
using kv::kSubValuesX;
using kv::DivideSpan;
using kv::MakeSlabView;
using kv::MakeSubGrid;
using kv::MakeSubView;
using kv::PanelSlabMark;
using kv::SideDivision;
using kv::SubBeamOnGrid;
using kv::SubPointIndex;
using kv::SubPointPos;

// Bends the sub-grid onto the sides of span (SpanList index) that pass moved
// intermediate nodes.  counts[0..3]: per side (bottom, top, left, right) the
// intermediate nodes off the straight side.  With apply the division points
// of every such side are moved onto the stretch between nodes that the line
// to their counterpart on the opposite side crosses.
void FitSubGrid(int span, const kv::SubFrame& pattern, kv::SubFrameWork& work, bool apply,
                std::array<int, 4>& counts);

// RenumberSlabList and ClearSlabList over KV6's SlabName and SlabList.
void RenumberSlabList();
void ClearSlabList();

} // namespace kv6
