#pragma once
// Builds small wall-type buildings in KVW2's global tables for the tests:
// axes, floors, beam sections, placed main beams (with walls), floor-framing
// patterns and member loads.  Every call changes the current floor only.
#include "walltype/core/ZelEditW0.h"

#include <QString>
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

} // namespace kvw2test
