#pragma once
// KV6's grid and list queries over its own tables (model/Globals.h): the
// highest floor, axis and frame-position index, "*" axes, beam rows and the
// rows that name-list entries stand for.  The answers are common/GridQueries.h's
// (the empty-building rule is written there: -1, none).
#include "common/GridQueries.h"
#include "common/ListEntry.h"
#include "model/Globals.h"

namespace kv6 {

struct TKv6Grid {
    static constexpr int kAxes = kMaxAxis;
    static constexpr int kFloors = kMaxFloor;
    static int HighestIndex(int row) { return JikuKaiNum[static_cast<std::size_t>(row)]; }
    static int HighestPosition() { return nStepNum; }
    static const QString& AxisName(int dir, int i) {
        return JikuKaiName[static_cast<std::size_t>(dir == 0 ? i : kYAxisNameBase + i)];
    }
    static int BeamRows() { return static_cast<int>(BeamInfo.size()); }
};
using TKv6GridQueries = kv::TGridQueries<TKv6Grid>;

inline int TopFloor() {
    return TKv6GridQueries::TopFloor();
}
inline int LastAxis(int xy) {
    return TKv6GridQueries::LastAxis(xy);
}
// Highest position index of the frame in FrameData (nStepNum).
inline int LastPosition() {
    return TKv6GridQueries::LastPosition();
}
inline bool IsStarAxis(int dir, int i) {
    return TKv6GridQueries::IsStarAxis(dir, i);
}
inline bool OnStarAxis(int x, int y) {
    return TKv6GridQueries::OnStarAxis(x, y);
}
inline bool ValidBeamRow(int r) {
    return TKv6GridQueries::ValidBeamRow(r);
}

// The section or load list row that item `entry` of a name list stands for;
// -1 when the item or its row lies outside the lists.
inline int ListRow(const QStringList& names, int entry) {
    return kv::ListEntryRow(names, entry, kListCount);
}
// The list row a name-list entry stands for; -1 when none of the lists'.
inline int ListRow(const QString& entry) {
    return kv::ListEntryRow(entry, kListCount);
}

// Node-sameness code of grid point (x, y) of the loaded floor: 1..4 the
// point is made one with a neighbour, -1..-4 it is the target of one, 0
// neither (KaiJikuFlag keeps it as a signed byte).
inline int SameCode(int x, int y) {
    return static_cast<int8_t>(KaiJikuFlag[x][y]);
}
inline void SetSameCode(int x, int y, int code) {
    KaiJikuFlag[x][y] = static_cast<uint8_t>(static_cast<int8_t>(code));
}

} // namespace kv6
