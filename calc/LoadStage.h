#pragma once
// TLoadStage: the load calculation of a run.  It owns what the load
// calculation shares between its steps (the floor and frame being
// calculated, node loads and weights, the floor headers, the open work
// files W0 and W8, the floor counters) and its parts: the floor pass
// (TFloorLoadPass), the self weights and girder load terms (TGirderLoads),
// the design seismic force (TSeismicForce), the stiffness pass
// (TStiffnessPass) and the wind, snow and mat-foundation cases
// (TWindLoadCase, TSnowLoadCase, TMatFoundationCase).
//
// Run() is the stage: the rebuild of the analysis model, the floor-kind
// check, floor loads floor by floor, self weights frame by frame, the
// seismic force, member stiffness, node weights and the load cases, with
// the bookkeeping between the computations and the work files W0, W2 to
// W4, W8, W10, W19 and W20.  The computations themselves are the run's
// hooks (TTheCalc, virtual, so that a run that replaces one is heard): the
// stage and its parts call them through the run, and each default is the
// stage's or a part's method of the same name.  The later stages read the
// load results (structural storey heights, node weights, deflections)
// through the run's Load().
#include "calc/FloorLoadPass.h"
#include "calc/GirderLoads.h"
#include "calc/LoadCases.h"
#include "calc/SeismicLoads.h"
#include "calc/StiffnessPass.h"
#include "calc/WindLoadCase.h"
#include "model/Globals.h"
#include "platform/BinaryFile.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace kv6 {

class TTheCalc;

class TLoadStage {
public:
    explicit TLoadStage(TTheCalc& run);
    TLoadStage(const TLoadStage&) = delete;
    TLoadStage& operator=(const TLoadStage&) = delete;

    // The run this stage belongs to.
    TTheCalc& Run() const { return fRun; }

    // The stage; false when it ended on a fatal error (the run's bFatalErr
    // is then set).  A work file that cannot be read or written raises
    // EInOutError after the stage's files are closed and its arrays freed.
    [[nodiscard]] bool RunStage();

    // The floor being calculated and the frame loaded last.
    float KaiDaka1 = 0.0f; // height of the story above the floor being calculated (mm)
    int TargetKai = 0;
    int TargetFrame = 0;
    // Seismic weight list: keys and values.
    QStringList ELoadName;
    QStringList ELoadVal;
    int ColCmqNum = 0;          // records of W0
    kv::TBinaryFile ColCmqFile; // W0 while the stage runs
    kv::TBinaryFile ZWallFile;  // W8 while the stage runs
    // Floor headers.
    std::array<int16_t, kMaxFloor> SnowIndex{};
    std::array<int16_t, kMaxFloor> WindIndex{};
    std::array<int16_t, kMaxFloor> KaiFc{};
    std::array<float, kMaxFloor> KaiLine{};      // half the standard girder depth (cm)
    std::array<int16_t, kMaxFloor> StdSLab{};    // standard floor-load entry, -1 none
    std::array<float, 2 * kMaxFloor> WallBeta{}; // X at floor, Y at 51 + floor
    std::array<float, kMaxFloor> WallGamma{};
    std::array<std::array<int32_t, 2>, kMaxFloor> BeamHeight{}; // depth sum and count
    std::array<float, kMaxFloor> StrKaidaka{}; // structural storey height above each floor (cm)
    // Per node 1..nW4Num (index 0 unused): point loads at the node (kN), the
    // seismic node weight (kN), the column standing under the node, the mark.
    std::vector<std::array<float, 2>> NodeLoadArray;
    std::vector<float> NodeELoadArray;
    std::vector<int32_t> ColNode;
    std::vector<int16_t> NodeMark;
    std::vector<std::array<int16_t, 21>> TempLb; // per girder row: support count and positions
    std::vector<double> BeamDisp;                // per girder member number (kN.m3)
    int CalcDisp = 0;                            // 1 = girder deflection computed exactly
    // Offsets of moved nodes [ix][iy][floor] (mm, X and Y).
    std::vector<std::array<int16_t, 2>> TempMove;
    std::array<int16_t, 2>& TempMoveAt(int ix, int iy, int floor);
    // Members of the floor by kind: RC, steel, SRC girders; RC, steel, SRC
    // columns.
    std::array<int, 6> FloorKindCount{};
    bool bWRC = false; // wall-type building: walls on sub-beams are not recorded

    // Snow load of a roof of slope aRad (N/m2).
    void CalcSnowLoad(float aRad, float& SnowLoad);
    // Cantilever slab of girder row b (al true length, m; angle rad).
    void CalcCantiSlab(int b, int nStart, int nEnd, float angle, float al);
    // Weights and stiffness values of the floor's girders and columns, the
    // W0 column loads, then the mixed-kind checks of the floor.
    void CalcFloorSections();
    void CheckMemberKinds();
    // True length (cm) of the straight line between grid points (i1, j1)
    // and (i2, j2) of the current floor, node levels included.
    float GetBeamLength(int i1, int j1, int i2, int j2);

    // Default bodies of the run's hooks of the same name (see TTheCalc).
    void CalcOneFloor();
    void WriteBeamLb();
    void CheckKaidaka();
    void CalcWindLoad();
    void WriteExWrk();

    // The parts of the stage.
    TFloorLoadPass& FloorLoadPass() { return fFloorPass; }
    const TFloorLoadPass& FloorLoadPass() const { return fFloorPass; }
    TGirderLoads& GirderLoads() { return fGirderLoads; }
    TSeismicForce& Seismic() { return fSeismic; }
    const TSeismicForce& Seismic() const { return fSeismic; }
    TStiffnessPass& Stiffness() { return fStiffness; }
    TWindLoadCase& Wind() { return fWind; }
    const TWindLoadCase& Wind() const { return fWind; }
    TSnowLoadCase& Snow() { return fSnow; }
    TMatFoundationCase& MatFoundation() { return fMatFoundation; }

private:
    void GirderSection(int i, int j, int dir, int b);
    void ColumnSection(int i, int j, int c);
    void ColumnLoad(int i, int j, int c);
    void Steps();
    void PrepareStage();
    bool CheckFloorKinds();
    void SizeArrays();
    void FloorLoads();
    void WriteNodeHeads(int i);
    void FloorHeader(int i);
    void WriteFloorGirders(int i);
    void KeepMovedNodes(int i);
    void WriteFloorColumns(int i);
    void SelfWeights();
    void NodeWeights();
    void WriteNodeWeights();
    bool StoryStiffness();
    void SummaryMessages();
    void LoadCases();
    void CloseStageFiles();
    void FreeArrays();

    TTheCalc& fRun;
    TStiffnessPass fStiffness;
    TFloorLoadPass fFloorPass;
    TWindLoadCase fWind;
    TSnowLoadCase fSnow;
    TMatFoundationCase fMatFoundation;
    TSeismicForce fSeismic;
    TGirderLoads fGirderLoads;
    // Floor counters of the stage.
    int fGroundGirders = 0;
    int fOffBaseSupports = 0;
    int fWallReduced = 0;
    int fAttachedReduced = 0;
};

} // namespace kv6
