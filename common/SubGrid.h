#pragma once
// The sub-grid of a floor-framing pattern: the division points of the span's
// sides, the links along the border and the sub-beams, the slab panels, the
// upkeep of the slab-mark names against a floor load list.  Both editions'
// plans, floor-framing editors, load calculations and reports derive a
// pattern's geometry here; nothing reads an edition's model.
//
// Sub-grid point (i, j), i = 0..nX + 1 across and j = 0..nY + 1 up, has the
// index i + j * (nX + 2) with nX = Data[2], nY = Data[3].
#include "common/Records.h"

#include <QStringList>
#include <array>
#include <span>

namespace kv {

// Items of a pattern's Data.
inline constexpr int kSubModeX = 0;     // X division mode (Y at kSubModeX + 1)
inline constexpr int kSubCountX = 2;    // number of X divisions (Y at kSubCountX + 1)
inline constexpr int kSubValuesX = 4;   // X division values 4..11 (Y 12..19)
inline constexpr int kSubSlabTop = 23;  // -1 while the slot is free
inline constexpr int kSubReverseX = 24; // X reverse flag (Y at kSubReverseX + 1)
// Items of a pattern's Beam rows.
inline constexpr int kSubBeamStart = 0;     // start sub-grid point
inline constexpr int kSubBeamEnd = 1;       // end sub-grid point
inline constexpr int kSubBeamMark = 2;      // SubBeamName entry, -1 no sub-beam
inline constexpr int kSubBeamWall = 3;      // 0 none, 2 whole length, else part of it
inline constexpr int kSubBeamWallThick = 4; // mm
inline constexpr int kSubBeamWallStart = 6; // wall offset from the start (mm)
inline constexpr int kSubBeamWallLen = 7;   // wall length (mm)
inline constexpr int kSubBeamLoad = 8;      // MemberLoad entry, -1 none
// Items of a SubView entry.
inline constexpr int kSubPixX = 0; // screen position
inline constexpr int kSubPixY = 1;
inline constexpr int kSubLinkMinusX = 2;
inline constexpr int kSubLinkPlusX = 3;
inline constexpr int kSubLinkMinusY = 4;
inline constexpr int kSubLinkPlusY = 5;

// Capacities of one pattern's sub-grid.
inline constexpr int kMaxSideDivisions = 15; // division points a side
inline constexpr int kDivisionValues = 8;    // stored lengths or ratios a direction

// Division points of one side.
using SideDivision = std::array<float, kMaxSideDivisions>;

// Division points strictly between the ends (x1, y1) and (x2, y2) of one
// side.  mode 0 equal parts (n points), 1 the given lengths in mm (as many as
// fit below the side's length, at most n), 2 the given ratios (n points, n + 1
// ratios).  reverse 1 divides modes 1 and 2 from the second end; the points
// still run from the first end.  count 0 for n 0, for lengths on a side
// shorter than 0.01 and for ratios that add up to 0; never more points than
// the capacity or than values are given.
void DivideSpan(int mode, int n, int reverse, float x1, float y1, float x2, float y2,
                std::span<const float> values, SideDivision& xs, SideDivision& ys, int& count);

// Builds the sub-grid inside the span corners work.MainGrid (lower-left,
// lower-right, upper-left, upper-right) from the divisions of the pattern.
// False, with the work record built only in part, when a stored count is
// beyond the capacities (more than 100 points, more than 15 points a side,
// more values than stored) or, force off, when a side gives a count other
// than the stored one (a stored division no longer fits).  Otherwise sets
// the pattern's division counts to the counts found (force on: of opposite
// sides that differ the smaller), GridCorner, MaxPoint and GridFlag, clears
// the links and screen positions, BeamView and SlabView, and gives true.
[[nodiscard]] bool MakeSubGrid(SubFrame& pattern, SubFrameWork& work, bool force);

// Links along the border (none on an open side, CantiLine) and along every
// sub-beam; SubBeamNum = the sub-beams with a mark.  A sub-beam whose ends are
// not two points of one row or one column links nothing.
void MakeSubView(const SubFrame& pattern, SubFrameWork& work);

// The slab panels enclosed by linked lines (an open side counts as linked),
// at most 64; SlabNum and SlabMarkNum (panels whose lower-left point carries
// a slab mark; a point index beyond the Slab table carries none).
void MakeSlabView(const SubFrame& pattern, SubFrameWork& work);

// Whether the pattern's stored counts describe the work record's grid
// (within the capacities and up to its MaxPoint); nX, nY get the counts.
[[nodiscard]] bool SubGridMatches(const SubFrame& pattern, const SubFrameWork& work, int& nX, int& nY);

// Sub-grid index of point (i, j) in a grid of n X divisions, and back.
int SubPointIndex(int i, int j, int n);
void SubPointPos(int index, int n, int& i, int& j);

// Whether sub-beam b of the pattern lies on the sub-grid: a mark, both ends
// within 0..MaxPoint, distinct and in one row or one column.  s and e get its
// ends with s the lower index.
[[nodiscard]] bool SubBeamOnGrid(const SubFrame& pattern, const SubFrameWork& work, int b, int& s,
                                 int& e);

// The slab mark of the panel whose lower-left point is index (-1 none, also
// for an index beyond the Slab table).
int PanelSlabMark(const SubFrame& pattern, int index);

// Rewrites the number part of every slabName entry that a used slabList row
// names among its marks to that row.
void RenumberSlabList(QStringList& slabName, std::span<const SlabLoad> slabList);

// Empties every slabName entry whose row does not carry it among its marks
// (the list keeps its length); an entry without a number part stays.
void ClearSlabList(QStringList& slabName, std::span<const SlabLoad> slabList);

// Edges of slab panel Panel on an open side of the span: SideGirders[k] of
// such an edge that is still 0 becomes -1 (no support) unless one of the
// sub-beams 0..nBeam runs along the whole edge.
void CheckSubBeam(const SubFrame& Data, const SubFrameWork& Work, std::array<int, 4>& SideGirders, int nBeam,
                  int Panel);

} // namespace kv
