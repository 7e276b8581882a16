#pragma once
// The vertical force a shear wall or a brace panel carries in the long-term
// case, from result fields 22..25 of its girder work record (W2, copied into
// the ultimate-capacity girder entries).  Those fields hold, for a wall
// element, its moments at the two edges, its shear and its axial force at the
// lower edge; for the two diagonals of a brace panel (or of a wall replaced by
// braces), the axial force and the horizontal force of the first, then of the
// second.  The axial forces are the solver's near-end values, compression
// positive.

#include <cmath>

namespace kv6 {

// Vertical component of a diagonal's axial force N (kN, compression positive)
// whose horizontal component has the magnitude H: N sqrt(1 - (H / N)^2),
// 0 for |N| <= 0.001.
inline float DiagonalVertical(float N, float H) {
    if (std::abs(N) <= 0.001f) return 0.0f;
    const float q = H / N;
    const float s = 1.0f - q * q;
    return std::sqrt(s > 0.0f ? s : 0.0f) * N;
}

// The panel's vertical force (kN, compression positive) from fields 22..25
// (f points at field 22): the wall element's axial force (field 25) when the
// panel is a wall element, else the sum of the two diagonals' vertical
// components.
inline float PanelVerticalForce(const float* f, bool wallElement) {
    return wallElement ? f[3] : DiagonalVertical(f[0], f[1]) + DiagonalVertical(f[2], f[3]);
}

} // namespace kv6
