#pragma once
// Builder of small buildings for the tests and the sample documents: axes
// and spans, floors and storey heights, section lists, placed columns and
// girders, walls with openings, braces, loads and floor-framing patterns,
// written into the current floor tables and the floor files through the
// model's own routines.
//
// Typical use:
//   kvtest::FreshModel();                         // reset + private work folder
//   kvtest::SetSpans({6000, 6000}, {5000});       // X1..X3, Y1..Y2
//   kvtest::SetFloors({0, 3500, 3500});           // Z1..Z3
//   int c = kvtest::AddColumnSection("C1", 0, 0, 600, 600);
//   int g = kvtest::AddBeamSection("G1", 0, 400, 700);
//   kvtest::PlaceColumn(0, 0, c); kvtest::PlaceGirderX(0, 0, 2, g);
//   kvtest::SaveAllFloors();                      // every floor the same
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kvtest {

// A fresh private work folder below the test's temporary folder; strWorkDir
// and strWorkBase point into it.  Returns the folder.
QString UseFreshWorkFolder();

// ResetModel(0), then a fresh work folder and floor 0's file of the reset
// building.
void FreshModel();
// Every cell of the frame table empty: no node, girder or column.
void ClearFrameData();

// X and Y spans in mm (span k between axis k - 1 and axis k): sets the axis
// counts, names the axes "X1".. and "Y1".., and rebuilds AxisPos.  At least
// one span a direction.
void SetSpans(const std::vector<float>& xSpans, const std::vector<float>& ySpans);

// Renames axis i of direction dir (0 X, 1 Y), e.g. "*" for a cantilever tip.
void SetAxisName(int dir, int i, const QString& name);

// Floors 0..heights.size() - 1 named "Z1".., storey height SpanLen[2][f] =
// heights[f] (the height from floor f - 1 to floor f; heights[0] is usually 0).
// Every floor gets the standard girder depth level (KaiLevel) given.
void SetFloors(const std::vector<float>& heights, float level = 0.0f);

// Section list entries of the current floor.  kind: item 0 of the list row
// (1 = steel; sizes of steel sections are tenths of a millimetre).
// Column: shape = item 1, sizes = items 2 and 3.  Girder: items 2 and 3.
// Each returns the index of the new name-list entry ("name;row").
int AddColumnSection(const QString& name, int kind, int shape, int size2, int size3);
int AddBeamSection(const QString& name, int kind, int size2, int size3);

// Placed members of the current floor; each returns the table row used.
int PlaceColumn(int ix, int iy, int entry);
int PlaceGirderX(int ix, int iy, int length, int entry);
int PlaceGirderY(int ix, int iy, int length, int entry);
// Girders along every X and every Y axis between neighbouring axes, and a
// column at every grid point (when columnEntry >= 0).
void PlaceGrid(int girderEntry, int columnEntry);

// A wall on the girder in BeamInfo row: kind 0..6, thickness in mm, up to
// two openings (offset, width in mm; width 0 = none).
void SetWall(int row, int kind, int thick, int off1 = 0, int width1 = 0, int off2 = 0, int width2 = 0);
// A brace (BraceList entry) on the girder in BeamInfo row.
void SetBrace(int row, int brace);

// A node load entry (kN) assigned to grid point (ix, iy); returns the entry.
int AddNodeLoad(int ix, int iy, const QString& comment, int pload, int xload = 0, int yload = 0);
// An additional member load entry; returns the entry.
int AddMemberLoad(int userNum, const QString& comment, int wload);
// A wall standing on a slab (five items); returns its entry (from 1).
int AddWallOnSlab(const std::array<int16_t, 5>& items);
// A floor-framing pattern in slot `slot` at the span whose lower-left point
// is (ix, iy): slot marked used, divisions given, no sub-beams.
void PutPattern(int ix, int iy, int slot, int xDivisions = 1, int yDivisions = 1);

// A floor load list entry named mark: long-term (frame) and seismic totals
// in 0.01 kN/m2, carrying direction xy (0 two-way, 1 X, 2 Y, 3 short side).
// Returns the index of its SlabName entry ("mark;row").
int AddSlabLoad(const QString& mark, int frame, int seismic, int xy = 3);
// The floor load (SlabName entry) of the panel of pattern `slot` whose
// lower-left sub-grid point is `point`.
void SetSlabMark(int slot, int point, int entry);
// A sub-beam section (kind 1 = steel; items 2 and 3); returns its
// SubBeamName entry.
int AddSubBeamSection(const QString& name, int kind, int size2, int size3);
// A sub-beam of pattern `slot` from sub-grid point start to end with the
// section entry given and cantilever kind (0 none, 1 root at the start, 2 at
// the end); returns its row.
int AddSubBeam(int slot, int start, int end, int entry, int canti = 0);

// Moves a node (grid items 5..7) by (dx, dy) mm.
void MoveNode(int ix, int iy, int dx, int dy);
// Makes grid point (ix, iy) one with a neighbour (flag 1..4) and counts it
// in nOptB.
void SetSameness(int ix, int iy, int flag);

// Derives the current floor's links and spans (UpdateFloor), as every plan
// edit of the program ends.
void Derive();

// Writes the current floor tables into floor k's file, or into every floor,
// as they stand (call Derive first for a derived span list).
void SaveFloor(int k);
void SaveAllFloors();

// A regular frame building: spans, floors, one column and one girder
// section, columns at every point and girders along every axis on every
// floor (the top floor without columns), each floor derived and written,
// floor 0 loaded.
void BuildRegularBuilding(const std::vector<float>& xSpans, const std::vector<float>& ySpans,
                          const std::vector<float>& heights);

} // namespace kvtest
