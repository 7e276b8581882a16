#pragma once
// Types of the floor pass: the distribution of a floor's slab loads over the
// floor-framing patterns of its spans onto sub-beams, girders and nodes.
#include "calc/PlaneGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kv6 {

// The four corners of a slab panel: lower left, lower right, upper left,
// upper right (cm).
using TRectArray = std::array<TPos, 4>;

// Case modes of the floor pass.  The ordinary pass books the seismic
// weights, the floor area and the seismic-weight corrections of the nodes; a
// load case repeated for snow, wind or the mat foundation only carries its
// own loads to the girders.
inline constexpr int kFloorPassOrdinary = 0;
inline constexpr int kFloorPassSnowCase = 2;
inline constexpr int kFloorPassWindCase = 3;
inline constexpr int kFloorPassMatCase = 4;

// Size of the square elements a slab panel is cut into (cm).
inline constexpr float kSlabMeshSize = 10.0f;

// Loads of one slab panel (N/cm2) and how they are booked.
struct TPanelLoad {
    float FrameLoad = 0.0f;   // long-term load carried to the girders
    float SeismicLoad = 0.0f; // load counted in the seismic weight
    int SlabRow = -1;         // SlabList row (key of the seismic weight)
    int XY = 0;               // 0 two-way, 1 carried in X, 2 in Y, 3 short direction
    float CosA = 1.0f;        // cosine of the slope of an inclined span
    int SnowFlag = 0;         // 0 no snow, 1 heavy snow added, > 1 a load case
    float SnowLong = 0.0f;    // long-term snow load
    float SnowSeismic = 0.0f; // snow load counted in the seismic weight
};

using kv::SlabDivisions;

// The loads a level panel books, kept by the floor pass for the panels of
// later spans, floors and cases whose every input is the same
// (FloorPass.cpp).
struct TPanelReuse;

// How often the kept panels served, how many panels were cut into elements
// and kept, and the memory the kept loads take (bytes).
struct TPanelReuseStats {
    int64_t Reused = 0;
    int64_t Kept = 0;
    size_t Bytes = 0;
};

} // namespace kv6
