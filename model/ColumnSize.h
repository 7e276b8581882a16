#pragma once
// The size of a placed column across a drawing direction, as the plans of
// the viewer and the floor framing plan of the report shorten the girders
// at the column faces.
namespace kv6 {

// Size in cm (truncated) of placed column `column` (ColumnInfo row) along X
// (dir 0) or Y (any other dir), from its section row: steel H along X the
// depth, along Y the flange width (a turned H the other way round), box the
// sides, pipe the diameter; concrete Dx and Dy (a circle its diameter).  0
// for a row below 0 or beyond the table, a section that is not in the list
// and a negative material kind.
int GetColSize(int column, int dir);

} // namespace kv6
