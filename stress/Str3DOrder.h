#pragma once
// Order of the equations inside the skyline. The files number the
// equations (floor by floor, rigid-floor masters first); the matrix may be
// stored in another order with a smaller profile. The files keep their
// numbers; only the store uses the internal ones.
#include "stress/Str3DModel.h"

#include <cstdint>
#include <vector>

struct TStr3DOrder {
    std::vector<int32_t> eqPos;  // writers' equation number -> internal number (0 -> 0)
    int64_t nProfileWriters = 0; // profile in the writers' numbering
    bool bReordered = false;

    int Position(int eq) const { return eq >= 0 && eq < static_cast<int>(eqPos.size()) ? eqPos[eq] : 0; }
};

// Skyline column heights (index 1..n) of the model's elements when writers'
// equation e is stored at pos[e].
std::vector<int32_t> Str3DColumnHeights(const TStr3DModel& model, const std::vector<int32_t>& pos);
// The same in the model's own numbering.
std::vector<int32_t> Str3DColumnHeights(const TStr3DModel& model);

// The order with the smaller profile of the writers' numbering and a
// profile-reducing one (when `reorder` is set and the frame is not tiny).
TStr3DOrder Str3DOrderEquations(const TStr3DModel& model, bool reorder);

// Moves every equation number of the model (nodes, springs, story lists)
// into the internal numbering.
void Str3DApplyOrder(const TStr3DOrder& order, TStr3DModel& model);
