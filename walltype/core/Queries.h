#pragma once
// KVW2's grid and list queries over its own tables (walltype/core/ZelEditW0.h):
// the highest floor, axis and frame-position index, "*" axes, beam rows and
// the rows that name-list entries stand for.  The answers are
// common/GridQueries.h's (the empty-building rule is written there: -1, none).
#include "common/GridQueries.h"
#include "common/ListEntry.h"
#include "walltype/core/ZelEditW0.h"

namespace kvw2 {

struct TKvw2Grid {
    static constexpr int kAxes = kMaxAxis;
    static constexpr int kFloors = kMaxFloor;
    static int HighestIndex(int row) { return JikuKaiNum[static_cast<std::size_t>(row)]; }
    static int HighestPosition() { return nFramePosMax; }
    static const QString& AxisName(int dir, int i) {
        return JikuKaiName[static_cast<std::size_t>(dir == 0 ? i : kYAxisNameBase + i)];
    }
    static int BeamRows() { return static_cast<int>(BeamInfo.size()); }
};
using TKvw2GridQueries = kv::TGridQueries<TKvw2Grid>;

inline int TopFloor() {
    return TKvw2GridQueries::TopFloor();
}
inline int LastAxis(int xy) {
    return TKvw2GridQueries::LastAxis(xy);
}
// Highest position index of the current frame (nFramePosMax).
inline int LastPosition() {
    return TKvw2GridQueries::LastPosition();
}
inline bool IsStarAxis(int dir, int i) {
    return TKvw2GridQueries::IsStarAxis(dir, i);
}
inline bool OnStarAxis(int x, int y) {
    return TKvw2GridQueries::OnStarAxis(x, y);
}
inline bool ValidBeamRow(int r) {
    return TKvw2GridQueries::ValidBeamRow(r);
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

} // namespace kvw2
