#pragma once
// The members of the frame in FrameData as the frame drawings see them:
// the work records its member slots name, section names, the far end of
// the braces of a panel and the girder depth under a column's foot.  Every
// index outside its table gives no member.
#include "model/Globals.h"

#include <QString>

namespace kv6 {

// The girder (column) work record of the slot at position p, floor k; null
// for an empty slot or one outside WorkBeam (WorkCol).
WorkForBeam* FrameGirder(int p, int k);
WorkForCol* FrameColumn(int p, int k);

// The trimmed name of WallName entry `entry`; empty outside the list.
QString FrameSectionName(int entry);

// The position where the braces starting at (p, k) end: with GlobalOpt[21]
// set the first position after p that is a node on floors k and k + 1;
// otherwise, when a column stands at (p, k), the first position after p
// with a column on floor k.  -1 when there is none (up to position last).
int BraceFarPosition(int p, int k, int last);

// Depth (mm) of the deeper of the girder starting at (p, k) (when p < last)
// and the first girder from position 0 on that ends at p on floor k: how
// far the lowest column at p reaches below its floor line.
int ColumnFootDepth(int p, int k, int last);

} // namespace kv6
