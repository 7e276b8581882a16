#pragma once
// Pieces of the mat-foundation reaction case that work without a run: the
// floor-framing pattern as the ground pressure sees it (only the sub-beams
// that receive the reaction, and only those resting on something), and the
// ground pressure of a base slab taken as a rigid body.
#include "common/Records.h"
#include "common/SubBeamRemoval.h"

#include <vector>

namespace kv6 {

// Clears sub-beam slot a of the pattern and returns the first remaining
// sub-beam left resting on nothing, -1 when every remaining one is
// supported.  An end rests on the span border or on a remaining sub-beam of
// the other direction through it (a sub-beam carrying on along the same
// line is no support); an ordinary sub-beam needs both ends to rest, a
// cantilever sub-beam one.
inline int RemoveSubBeam(kv::SubFrame& Data, int a) {
    return kv::RemoveSubBeam(Data, a, kv::TSubBeamRest::Across);
}

// Takes out of the pattern every sub-beam whose section does not receive the
// mat reaction (SubBeamList item 7 = 0, or a section that does not resolve),
// then, until nothing changes, every sub-beam those removals left without
// support.
void RemoveMatSubBeams(kv::SubFrame& Data);

// A grid point of the lowest floor for the rigid base slab: coordinates
// (m), tributary area (m2), long-term axial force (kN).
struct TBasePoint {
    double x = 0.0, y = 0.0;
    double area = 0.0;
    double force = 0.0;
};

// The eccentricity of the axial forces from the area centroid allowed as a
// part of the largest coordinate.
inline constexpr double kMatEccentricityLimit = 0.1666;

// Ground pressure of a rigid base slab at every point: N/A plus the bending
// terms (N ex) x'/Iy + (N ey) y'/Ix about the area centroid, cut at 0 (x', y'
// the offsets from the centroid, Iy = sum a x'2, Ix = sum a y'2; a term
// whose second moment is about 0 is left out).  The force sum and its
// centroid count the points with an area above 0.1 m2.  False, with sigma
// untouched, when an eccentricity exceeds kMatEccentricityLimit of the
// largest coordinate (a largest coordinate of 0 has no eccentricity), or
// when there is no area.
[[nodiscard]] bool RigidSlabPressures(const std::vector<TBasePoint>& points, std::vector<double>& sigma);

} // namespace kv6
