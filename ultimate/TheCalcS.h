#pragma once
// Ultimate strengths of the steel girders and columns of the frames of one
// direction: full plastic moments and shear strengths, axial force-moment
// curves by shape, width-thickness ranks, exposed column bases, braces, the
// reduction of a story-collapse level and the panel strength sums of the
// column/girder strength-ratio check; written back into W61 and W62.
//
// The driver calls CalcMat after the RC/SRC pass with the same arguments
// when that pass counted steel members.
#include "model/Globals.h"
#include "platform/BinaryFile.h"

#include <array>
#include <vector>

namespace kv6 {

class TTheCalcS {
public:
    // Per frame node: 0 and 1 the largest half depth of the steel columns
    // meeting the node, 2 the largest depth of steel girders below the
    // level line, 3 = 0.05 KaiLevel (cm), 4 the largest flange-centroid
    // distance of the rigidly connected steel girders (cm), 5 the sum of
    // their Mp (kN.m).
    using TSteelNode = std::array<float, 6>;

    int CalcMat(int nDir, int nLoad, int nCount);
    void BeginCall(int nDir, int nLoad, int nCount);
    void CalcLoadedFrame(int frame);
    void EndCall();

    // AddCond[4] x 0.01, set by every call.
    float StrengthIncrease = 1.0f;

    const TSteelNode& SteelNode(int p, int k) const;
    // Column strength reduction rate (%) of a story-collapse level of the
    // call's direction; 0 when inactive (outside 1..99 or AddCond[13] not 1).
    int CollapseRate(int level) const;

private:
    void FillNodes();
    void CalcGirder(int p, int k);
    void CalcColumn(int p, int k);
    void Message(int code, int p, int k) const;
    TSteelNode& Node(int p, int k);

    int FDir = 0, FLoad = 0, FCount = 1, FFrame = 0, FLevels = 1;
    std::vector<TSteelNode> FNodes;
    std::array<int, kMaxFloor> FCollapse{};
    kv::TBinaryFile FW61, FW62;
};

} // namespace kv6
