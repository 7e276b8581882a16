#pragma once
// Work of one solver run of the stress stage: the numbering maps handed
// between the node writer, the member writer and the result readers, the
// line counts of the exchange files, and the frame model in memory until
// the driver writes it.  All maps are 32-bit (models beyond 32 767 nodes).
#include "stress/Str3DFiles.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kv6 {

// Route-judgement state: 1 judged, -1 failed, 0 checks skipped.
extern int16_t nRouteStat;

struct TStrMaps {
    std::vector<int32_t> NodeIndex;    // point number -> solver node (0 none)
    std::vector<int32_t> NodeZDof;     // point number -> vertical DOF (0 restrained)
    std::vector<int32_t> SupportIndex; // solver node -> support number (0 none)
    std::vector<int32_t> InvNode;      // solver node -> point number (0 master / none)
    std::vector<int32_t> MemberRecord; // solver member -> W2 or W3 record (0 none)
    std::vector<int32_t> GirderFloor;  // W2 record -> floor (-1 none, -2 node loads)
    std::vector<int32_t> ColumnFloor;  // W3 record -> floor (-1 none)
    // Off-floor marker by W2 record (girders, walls, braces) and by W3
    // record (columns): 1 an end off the rigid floor, else the floors a
    // column spans when more than one.
    std::vector<int32_t> OffFloorGirder;
    std::vector<int32_t> OffFloorColumn;
    std::vector<float> Reaction; // by support number
    std::array<float, 50> DriftX{}, DriftY{};
};

// Line counts of one run.  Node-load files: [0] "1001" long-term, [1]
// "1002" seismic X, [2] "1003" seismic Y, [3] "1004" snow, [4] pool "1005";
// member-load files likewise from "2001".
struct TStrCounts {
    int Nodes = 0, Dofs = 0, Springs = 0, Supports = 0, Members = 0;
    int VSprings = 0, RSprings = 0; // nodes on vertical / rotational springs
    std::array<int, 5> NodeLoads{};
    std::array<int, 5> MemberLoads{};
};

// The frame model of a run in memory: the main input (cases 0..2 as
// "1001".."1003"), the snow case and the pools of the four wind sub-cases.
struct TStrModel {
    TStr3DInput Input;
    TStr3DLoadCase Snow;
    std::vector<std::pair<int, TStr3DNodeLoad>> NodePool;
    std::vector<std::pair<int, TStr3DMemberLoad>> MemberPool;
};

} // namespace kv6
