#pragma once
// TWindLoadCase: the wind case of the load stage (W44 to W46).  It runs the
// floor pass of every floor and wind case 0..3 (X+, X-, Y+, Y-) with the
// velocity pressure of the floor, the wind on the cantilever slabs and the
// wind member loads of the girders, the cantilever girders and the columns
// with walls of every frame, and keeps the wind results per girder, column
// and node while it runs.
//
// Its entry is the run's hook CalcPreWind (virtual, so that a run that
// replaces it is heard), whose default is this case's method of the same
// name; the values it reads and adds to (node loads, the
// floor headers, W0, the wind floors) are the stage's own (TLoadStage).
#include "common/Records.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace kv6 {

class TLoadStage;
class TTheCalc;

class TWindLoadCase {
public:
    TWindLoadCase(TLoadStage& load, TTheCalc& run) : fLoad(load), fCalc(run) {}
    TWindLoadCase(const TWindLoadCase&) = delete;
    TWindLoadCase& operator=(const TWindLoadCase&) = delete;

    // The case: W44 to W46 and the design flag of the wind case.
    void CalcPreWind();
    // The floor pass in the wind mode takes the velocity pressure (N/m2) and
    // the case 0..3 (X+, X-, Y+, Y-) from here.
    float WindPressure = 0.0f;
    int WindCase = 0;
    // Per node 0..nW4Num while CalcPreWind runs: wall wind codes of the X and
    // Y girder leaving the node, the column's wind member-load numbers of the
    // four cases, the column-top loads (kN x 10).
    std::vector<std::array<int16_t, 14>> NodeWindTemp;
    // W44 (65 Singles per girder), W45 (95 per column) and W46 (50 per node)
    // while CalcPreWind runs: record r at [r - 1].
    std::vector<std::array<float, 65>> WindBeamRecs;
    std::vector<std::array<float, 95>> WindColRecs;
    std::vector<std::array<float, 50>> WindNodeRecs;
    // The floor pass of the current floor for one wind case.
    void CalcOneFloorWind(float wLoad, int nCase);
    // Load per plan area (N/cm2) of a floor-load entry in the wind case of
    // the floor pass; 0 when the entry takes no wind in that case.
    float WindSlabLoad(const kv::SlabLoad& entry) const;
    // Wind on the cantilever slab of girder row b (w in N/m2, al in m).
    void CalcCantiSlabWind(int b, int nCase, int nStart, int nEnd, float w, float al);
    // MemberLoad entry of the wind member-load code of a case, -1 none.
    static int FindWindMemberLoad(int nCase, int a, int b);
    // n when a MemberLoad slot has that user number, else 0.
    static int CheckMemberLoadNo(int n);
    // Cantilever girders and columns with walls of the frame loaded last.
    void CalcCantiWind();
    void CalcColWind(int nFrame, int ColWindCmq);

private:
    // Pieces of CalcPreWind: the wind cases of floor f, the girders'
    // wind member-load numbers, the walls taking wind (their count), the
    // loads of joined nodes.
    void FloorWindCases(int f, const QString& floorFile);
    void GirderWindLoadNumbers(int f);
    int WallWindPressures(int f, const QString& floorFile);
    void MoveJoinedNodeLoads();

    TLoadStage& fLoad; // the stage whose state the part reads and adds to
    TTheCalc& fCalc;   // the run, whose hooks the part calls
};

} // namespace kv6
