#pragma once
// Builds small wall-type buildings in KVW2's global tables for the tests:
// axes, floors, beam sections, placed main beams (with walls), floor-framing
// patterns and member loads.  Every call changes the current floor only.
#include "walltype/core/ZelEditW0.h"

#include <QString>
#include <functional>
#include <initializer_list>

namespace kvw2test {

class TWallBuilding {
public:
    // A fresh model (the default beam capacity, every table reset).
    TWallBuilding();

    // X spans and Y spans in mm (axes X1.., Y1..); every grid point a node.
    TWallBuilding& Axes(std::initializer_list<float> xSpans, std::initializer_list<float> ySpans);
    // Renames an axis: dir 0 an X axis, 1 a Y axis ("*" marks a cantilever).
    TWallBuilding& AxisName(int dir, int index, const QString& name);
    // Floors named by the list, bottom first, 3000 mm storeys, all general.
    TWallBuilding& Floors(std::initializer_list<const char*> names);
    TWallBuilding& FloorKind(int floor, uint8_t kind);
    // A beam section row "name;row" of BeamName; returns the row.
    int Section(const QString& name);
    // A main beam from [x, y] along dir (0 +X, 1 +Y) over len intervals;
    // wallThickness > 0 puts a wall without opening of that thickness (mm)
    // under it.  Returns the BeamInfo row.
    int Beam(int x, int y, int dir, int len, int mark = -1, int wallThickness = 0);
    // Beams around the rectangle [x1..x2] x [y1..y2], one per side.
    TWallBuilding& Rectangle(int x1, int y1, int x2, int y2);
    // A floor-framing pattern on the span starting at [x, y]: n x m
    // divisions; returns the pattern index.
    int Pattern(int x, int y, int n, int m);
    // A member load entry; returns its index.
    int MemberLoadEntry(const QString& comment, int wLoad);
    // Moves grid point [x, y] by (dx, dy) mm.
    TWallBuilding& Move(int x, int y, int dx, int dy);
};

// The box building: axes X1-X2 6000 mm, Y1-Y2 4000 mm; floors 1F, 2F, RF
// (0..2) with 2800 mm storeys; on every floor 180 x 600 beams "G1" on the
// four lines and a slab in the span (floor-load entry S1, row 0: 6.00 kN/m2
// on the frames, 4.00 kN/m2 seismic); 180 mm walls without openings under
// the beams of floors 0 and 1, except the storey-0 wall on Y1, which has a
// door (A1 2100, B1 1800, C1 0, D1 2000 mm).  Fc 21, standard slab 150 mm,
// Z 1.0, Co 0.2, second soil kind.  Every floor is written to its floor
// file (strWorkBase must be set) and floor 0 is left current.
//
// edit(floor, row) may change each placed beam row before its floor is
// written: row is the BeamInfo row, its beam on line line (0 Y1, 1 Y2,
// 2 X1, 3 X2).
//
// Variants: xSpans replaces the one X span (the box stays on X1-X2, the
// further axes carry no beam unless added), and more(floor, b) may place
// further beams on each floor before it is written.
void BoxBuilding(const std::function<void(int floor, int line, kvw2::BeamRow& row)>& edit = nullptr,
                 std::initializer_list<float> xSpans = {6000},
                 const std::function<void(int floor, TWallBuilding& b, int mark)>& more = nullptr);

// Clears the beam rows, beam list and nodes for floor k and sets its
// standard floor data: RC unit weight 2400, slab 150 mm, beam depth 600 mm,
// Fc 21, floor level 600 mm.  Returns the mark of the new 180 x 600 beam
// section "G1".
int StartFloor(TWallBuilding& b, int k);

// The wall items of a beam row: kind (-1 none, 0 no opening, 1 one
// opening ...), thickness and the first opening.
void SetWall(kvw2::BeamRow& row, int kind, int thickness, int a1 = 0, int b1 = 0, int c1 = 0, int d1 = 0);

} // namespace kvw2test
