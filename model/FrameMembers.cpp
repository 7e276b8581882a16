/*
 * Finds the members of the current frame through FrameData, whose cells hold indexes into WorkBeam
 * and WorkCol. The lookups check both cell and index, giving nullptr where no member is found, and
 * the brace and column-foot searches scan the positions of one level.
 */
#include "model/FrameMembers.h"

#include "common/ListEntry.h"
#include "model/TableItems.h"

#include <algorithm>

namespace kv6 {

namespace {

bool FrameCell(int p, int k) {
    return p >= 0 && p < kMaxAxis && k >= 0 && k < kMaxAxis;
}

int GirderDepthAt(int p, int k) {
    const WorkForBeam* g = FrameGirder(p, k);
    return g ? g->Data[1] : 0;
}

} // namespace

WorkForBeam* FrameGirder(int p, int k) {
    if (!FrameCell(p, k)) return nullptr;
    const int m = FrameData[p][k][kFrameBeam];
    return m >= 0 && m < static_cast<int>(WorkBeam.size()) ? &WorkBeam[static_cast<std::size_t>(m)] : nullptr;
}

WorkForCol* FrameColumn(int p, int k) {
    if (!FrameCell(p, k)) return nullptr;
    const int m = FrameData[p][k][kFrameColumn];
    return m >= 0 && m < static_cast<int>(WorkCol.size()) ? &WorkCol[static_cast<std::size_t>(m)] : nullptr;
}

QString FrameSectionName(int entry) {
    return entry >= 0 && entry < WallName.size() ? kv::ListEntryName(WallName[entry]).trimmed() : QString();
}

int BraceFarPosition(int p, int k, int last) {
    if (!FrameCell(p, k) || !FrameCell(p, k + 1)) return -1;
    // Keeps q inside FrameData, whatever last the caller passes.
    last = std::min(last, kMaxAxis - 1);
    // With the option set, the brace ends at the next position whose nodes at k and k + 1 both
    // have state 0; otherwise columns at level k must stand at both ends.
    if (GlobalOpt[kOptNoBraceCheck] != 0) {
        for (int q = p + 1; q <= last; ++q)
            if (FrameData[q][k][kFrameNodeState] == 0 && FrameData[q][k + 1][kFrameNodeState] == 0) return q;
        return -1;
    }
    if (FrameData[p][k][kFrameColumn] == -1) return -1;
    for (int q = p + 1; q <= last; ++q)
        if (FrameData[q][k][kFrameColumn] != -1) return q;
    return -1;
}

int ColumnFootDepth(int p, int k, int last) {
    if (!FrameCell(p, k)) return 0;
    int d = p < last && FrameData[p][k][kFrameBeam] != -1 ? GirderDepthAt(p, k) : 0;
    // Looks for the girder arriving from the left: one starting at q = 2 with length 3 ends at p =
    // 5. The deeper of it and the girder starting at p counts.
    for (int q = 0; q < p; ++q)
        if (FrameData[q][k][kFrameBeam] != -1 && q + FrameData[q][k][kFrameBeamLen] == p) {
            d = std::max(d, GirderDepthAt(q, k));
            break;
        }
    return d;
}

} // namespace kv6
