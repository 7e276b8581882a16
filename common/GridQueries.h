#pragma once
// The small questions most routines ask of a building's grid: the highest
// floor, axis and frame-position index, whether an axis is named "*", whether
// a beam row lies inside the beam table.  Both editions keep these tables
// under the same names in their own namespace (kv6 in model/Globals.h, kvw2
// in walltype/core/ZelEditW0.h), so the answers are written once here over a
// traits type and each edition's query header (model/Queries.h,
// walltype/core/Queries.h) instantiates them over its own tables.
//
// An empty building.  Every highest index is kept inside [-1, capacity - 1],
// and -1 means "none": a building without floors has TopFloor() == -1, and a
// loop over 0..TopFloor() runs no time.  That is the tables' own value (the
// globals hold -1 before a document is read), every document holds at least
// floor 0 (both readers refuse fewer, a new building starts with one), and
// so -1 only shows where nothing has been read, where a window must draw and
// list nothing rather than a floor 0 that has no floor file.  A caller that
// sizes a table by the count adds one (TopFloor() + 1 rows, none when empty).
//
// Traits: static int HighestIndex(int row) (row 0 X axes, 1 Y axes, 2
// floors, as stored), static int HighestPosition() (the current frame's),
// static const QString& AxisName(int dir, int i), static int BeamRows(),
// static constexpr int kAxes, kFloors (the tables' capacities).
#include <QString>
#include <algorithm>

namespace kv {

template <class Grid> struct TGridQueries {
    // Highest floor index; -1 when the building has no floor.
    static int TopFloor() { return std::clamp<int>(Grid::HighestIndex(2), -1, Grid::kFloors - 1); }
    // Highest axis index of direction xy (0 X, 1 Y); -1 when there is none.
    static int LastAxis(int xy) { return std::clamp<int>(Grid::HighestIndex(xy), -1, Grid::kAxes - 1); }
    // Highest position index of the current frame; -1 when it has none.
    static int LastPosition() { return std::clamp<int>(Grid::HighestPosition(), -1, Grid::kAxes - 1); }
    // An axis named "*" takes no members (dir 0 X, 1 Y).
    static bool IsStarAxis(int dir, int i) { return Grid::AxisName(dir, i) == QLatin1String("*"); }
    // A grid point on a "*" axis of either direction.
    static bool OnStarAxis(int x, int y) { return IsStarAxis(0, x) || IsStarAxis(1, y); }
    // A row index inside the beam table.
    static bool ValidBeamRow(int r) { return r >= 0 && r < Grid::BeamRows(); }
};

} // namespace kv
