#pragma once
// The test buildings that the main window's run tests take through F5, each
// built with the fixture and written to a document at path (a window must
// have been started, for the work folder).  The before/after comparison
// dump builds the same ones.
#include <QString>

namespace kvtest {

// Two by one bays, floors Z1..Z3: G1 a 40 x 70 girder with 4-D25 top and
// bottom and D10 stirrups, C1 a 60 x 60 column with 4-D25 a side and D10
// hoops 2 legs @100.
void BuildColumnDocument(const QString& path);

// Two by one bays, floors Z1..Z3 of steel: G1 H-600x200x11x17 SN400, C1 a
// square tube 300 x 300 x 12, r 30, BCR295 on base 1 (a 500 mm plate with
// four M24 bolts); route 3 in both directions with the strength ratios.
void BuildSteelColumnDocument(const QString& path);

// Two by one bays, floors Z1..Z3: G1 an SRC girder of B 40, D 70 without
// bars around a small H-150x75x5x7 (SN400), too weak for the loads.
void BuildSRCGirderDocument(const QString& path);


void BuildSteelWindDocument(const QString& path);

// Two by one bays, floors Z1..Z4 of steel: G1 H-600x200x11x17, C1 a square
// tube 300 x 300 x 12; route 3 both ways, eigenvalue period, Ai distribution.
void BuildSteelEnergyFrame(const QString& path);

// Girder G1 40 x 70 with `bars` bars of code `code` (5: D25) top and bottom at the ends and the
// centre and D10 stirrups 2 legs @100; column C1 60 x 60 with 4-D25 a face
// and D10 hoops 2 legs @100.
void BuildUltimateFrame(const QString& path, int bars, int method, int code = 5);

// ---------------------------------------------------------------------------
// A steel building: H girders with splices, square tube columns on exposed
// bases in the lowest storey and H columns above, single diagonals in the
// lowest storey.
// ---------------------------------------------------------------------------
void BuildSteelPagesDocument(const QString& path);

// ---------------------------------------------------------------------------
// An SRC building: SRC girders and columns around H sections, an SRC wall
// with an opening in the lowest storey.
// ---------------------------------------------------------------------------
void BuildSRCPagesDocument(const QString& path);

// ---------------------------------------------------------------------------
// An RC building: the girders and columns of the RC run, an RC wall with an
// opening, the beam-column joints checked.
// ---------------------------------------------------------------------------
void BuildRCPagesDocument(const QString& path);

} // namespace kvtest
