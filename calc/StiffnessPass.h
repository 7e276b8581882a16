#pragma once
// TStiffnessPass: the stiffness pass of the load stage.  Frame by frame
// (the stage's TargetFrame, loaded last) it sets the cantilever girders'
// loads on their fixed node, the story column areas, the walls and braces
// with their areas and W8 panel records, the rigid zones and W10, the
// flexural stiffness factors, the buckling factors and the column load
// terms, and writes them back to W2 and W3; then it closes the stage's W0
// and W8, writes the girders' deflections and the route-1 story sums (W6),
// and, after the node weights, applies the directly entered stiffness
// values.
//
// The computations are the run's hooks (TTheCalc::CalcCanti ... WriteAw,
// all virtual): the pass calls them through the run, so that a run that
// replaces one (a test) is heard, and their default bodies are the pass's
// methods of the same name.  The values they read (the
// floor headers, the node weights, the open work files) are the stage's own (TLoadStage).
#include "model/Globals.h"

#include <array>
#include <cstdint>

namespace kv6 {

class TLoadStage;
class TTheCalc;

class TStiffnessPass {
public:
    TStiffnessPass(TLoadStage& load, TTheCalc& run) : fLoad(load), fCalc(run) {}
    TStiffnessPass(const TStiffnessPass&) = delete;
    TStiffnessPass& operator=(const TStiffnessPass&) = delete;

    // The pass over every frame, then its closing (W0, W8, deflections, W6).
    void Frames();
    void Finish();
    // The directly entered stiffness values of the counted floors into W2
    // and W3 (messages 256-259).
    void DirectStiffness();
    // Girders and columns of each floor with directly entered stiffness
    // data, counted by the floor sections of the load stage.
    std::array<int32_t, kMaxFloor> BeamStiffCount{};
    std::array<int32_t, kMaxFloor> ColStiffCount{};

    // Default bodies of the run's hooks (see TTheCalc).
    void CalcCanti();
    void CalcAc();
    void CalcAw();
    // One wall standing on floor nKai between the columns at positions
    // Jiku1 and Jiku2: shear-wall and other-wall areas, attached walls, W8
    // panel records.
    void CalcAw1(int nKai, int Jiku1, int Jiku2);
    void CalcGoiki();
    void CalcGosei();
    void CalcZakutsu();
    void CalcColCmq(int Frame);
    void WriteAw();

private:
    TLoadStage& fLoad; // the stage whose state the part reads and adds to
    TTheCalc& fCalc;   // the run, whose hooks the part calls
};

} // namespace kv6
