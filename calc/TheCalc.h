#pragma once
// TTheCalc: one calculation run.  CalcControl drives the stages in order as
// far as the calculation level and the restart stage allow (load
// calculation, stress analysis, section design, ultimate lateral capacity)
// and closes the run with the end message; CalcPre is the load calculation
// itself.  The computations of the load calculation are the hook methods
// below, called by CalcPre in a fixed order; the later stages are reached
// through TCalcStages.  Progress goes to the TCalcSink.
//
// Stages with state of their own are objects the run owns and delegates
// to: of the load calculation the floor pass (TFloorLoadPass), the self
// weights and girder load terms (TGirderLoads), the design seismic force
// (TSeismicForce), the stiffness pass (TStiffnessPass) and the wind, snow
// and mat-foundation cases (TWindLoadCase, TSnowLoadCase,
// TMatFoundationCase); the stress stage (TStressAnalysis) and the section
// stage (TSectionStage, one per CalcMatControl).  Their hooks and seams
// stay virtual methods of the run, which the stage objects call back, so a
// run that replaces one is heard; each default is the stage's own method.
// What the load calculation itself shares between its steps (the floor
// being calculated, node loads and weights, the floor headers, the open
// work files) stays with the run.
//
// Failures: a fatal error sets bFatalErr and ends the run.  A work file that
// cannot be read or written, or a number read from a floor file that points
// outside its table or file, is such a fatal error: the run ends with the
// interruption line, and nothing is read or written out of range.
#include "calc/CalcStages.h"
#include "calc/CalcTimes.h"
#include "calc/FloorLoadPass.h"
#include "calc/FloorPass.h"
#include "calc/GirderLoads.h"
#include "calc/LoadCases.h"
#include "calc/LoadTerms.h"
#include "calc/SeismicLoads.h"
#include "calc/StiffnessPass.h"
#include "calc/StressAnalysis.h"
#include "calc/StressWork.h"
#include "calc/WindLoadCase.h"
#include "model/Globals.h"
#include "platform/BinaryFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TStr3D;

namespace kv6 {

// Progress and end lines of a run and the images of its lines.
using kv::kCalcEndMessages;
using kv::kCalcEndNoMessage;
using kv::kCalcFileError;
using kv::kCalcInterrupted;
using kv::kCalcMakingEcho;
using kv::kCalcNoSection;
using kv::kCalcNoStress;
using kv::kCalcStarted;
using kv::TCalcImage;
using kv::kImageNone;
using kv::kImageStart;
using kv::kImageEnd;
using kv::kImageWarning;
using kv::kImageFatal;
using kv::kImageCaution;

// Whether a column whose foot and top differ by dx (mm) over its height
// (mm) leans by more than 15 degrees (tan 15 = 0.267949).  Differences of
// 1 mm or less are not a lean.
bool ColumnLeansOver15(double dx, double height);

// The first span (X, then Y) or storey height of the building that is no
// number, negative or longer than kv::kMaxBuildingLength (the bound the
// readers and dialogs keep too), as the line the run
// shows before it stops; empty when all are sound.
QString GeometryFault();

class TTheCalc {
    // The stage objects call the run's seams and hooks below.
    friend class TStressAnalysis;
    friend class TStiffnessPass;
    friend class TFloorLoadPass;
    friend class TWindLoadCase;
    friend class TSnowLoadCase;
    friend class TMatFoundationCase;
    friend class TSeismicForce;
    friend class TGirderLoads;

public:
    TTheCalc(TCalcSink& sink, TCalcStages& stages);
    virtual ~TTheCalc();
    TTheCalc(const TTheCalc&) = delete;
    TTheCalc& operator=(const TTheCalc&) = delete;

    // The run.  The caller sets ReStart, CalcStat and bDone := false, and
    // reads bFatalErr, bDoneStr, bDoneMat and bDoneEx afterwards.
    void CalcControl();
    // The load-calculation stage; false when it ended on a fatal error
    // (bFatalErr is then set).
    [[nodiscard]] bool CalcPre();
    // The section-design stage (a TSectionStage on the run's sink and
    // stages); true when it finished.
    [[nodiscard]] bool CalcMatControl();
    // The ultimate-lateral-capacity stage; true when it finished.
    [[nodiscard]] bool CalcExControl();
    // The echo, the end line, the message list and, when the section stage
    // stopped, the line that says so and why.
    void ShowEndMessage();
    // One line into the message list, then one turn of the message loop.
    void OutInfo(const QString& Info, int nIndex);

    // Time spent in the parts of the load and stress stages (for the
    // benchmarks; never cleared by the run).
    TCalcTimes Times;

    // Run state.
    bool bFatalErr = false;
    bool bDone = false;
    bool bDoneStr = false;
    bool bDoneMat = false;
    bool bDoneEx = false;
    int ReStart = 0;  // 1 = rebuild the analysis model even when unchanged
    int CalcStat = 0; // restart stage 0..3

    // Load-calculation work shared by the stage methods.
    float KaiDaka1 = 0.0f; // height of the story above the floor being calculated (mm)
    int TargetKai = 0;
    int TargetFrame = 0;
    QStringList ELoadName;
    QStringList ELoadVal;
    int ColCmqNum = 0;          // records of W0
    kv::TBinaryFile ColCmqFile; // W0 while the stage runs
    kv::TBinaryFile ZWallFile;  // W8 while the stage runs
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
    // Design seismic force (TSeismicForce, SeismicForce.cpp).
    TSeismicForce& Seismic() { return fSeismic; }
    const TSeismicForce& Seismic() const { return fSeismic; }

    // Self weights of the floor's girders, columns and walls and their load
    // terms (TGirderLoads, SelfWeight.cpp).
    TGirderLoads& GirderLoads() { return fGirderLoads; }
    // Stress stage: the stage object and its two entries, which the run's
    // stage set calls (TStressStages).  CalcStr: nSwitch 0 all cases, 1
    // long-term only, 2 seismic only, 3 story stiffness.
    TStressAnalysis& Stress() { return fStress; }
    const TStressAnalysis& Stress() const { return fStress; }
    [[nodiscard]] bool CalcStrControl();
    [[nodiscard]] bool CalcStr(int nSwitch);
    // Route judgement of the building into RouteJudge (values) and
    // RouteJudge2 (criteria), nRouteStat, nOptA and the route words.
    virtual void Judge1();
    // Results of seismic direction d (1 X+, 2 X-, 3 Y+, 4 Y-) of the
    // tension-brace run into the slots of that direction in W2 and W3 and
    // the vertical end forces into maps.Reaction; false when the result
    // file does not fit the model (301, bFatalErr).
    [[nodiscard]] virtual bool SetBraceStr(const QString& DataPath, int d, const TStrCounts& counts,
                                           TStrMaps& maps);

    // Snow load of a roof of slope aRad (N/m2).
    void CalcSnowLoad(float aRad, float& SnowLoad);
    // Cantilever slab of girder row b (al true length, m; angle rad).
    void CalcCantiSlab(int b, int nStart, int nEnd, float angle, float al);
    // Weights and stiffness values of the floor's girders and columns, the
    // W0 column loads, then the mixed-kind checks of the floor.
    void CalcFloorSections();
    void CheckMemberKinds();
    // Members of the floor by kind: RC, steel, SRC girders; RC, steel, SRC
    // columns.
    std::array<int, 6> FloorKindCount{};
    bool bWRC = false; // wall-type building: walls on sub-beams are not recorded

    // Wind case (TWindLoadCase, WindCase.cpp), snow case (TSnowLoadCase,
    // SnowCase.cpp) and mat-foundation case (TMatFoundationCase, MatBase.cpp).
    TWindLoadCase& Wind() { return fWind; }
    const TWindLoadCase& Wind() const { return fWind; }
    TSnowLoadCase& Snow() { return fSnow; }
    TMatFoundationCase& MatFoundation() { return fMatFoundation; }

    // Floor pass (TFloorLoadPass, FloorPass.cpp): the floor loads of every
    // span's pattern onto sub-beams, girders and nodes.
    TFloorLoadPass& FloorLoadPass() { return fFloorPass; }
    const TFloorLoadPass& FloorLoadPass() const { return fFloorPass; }
    // Load per plan area (N/cm2) of a floor-load row in a load case of the
    // floor pass; none unless the case provides it.
    virtual float CaseSlabLoad(int SlabRow, float aRad) {
        (void)SlabRow, (void)aRad;
        return 0.0f;
    }

    // True length (cm) of the straight line between grid points (i1, j1)
    // and (i2, j2) of the current floor, node levels included.
    float GetBeamLength(int i1, int j1, int i2, int j2);

    // The work file the run could not read or write (empty when none).
    QString FileErrorName() const { return fFileErrorName; }
    QString FileErrorPlace() const { return fFileErrorPlace; }

protected:
    // Computations of the load calculation, called by CalcPre in this
    // order; a test or benchmark may replace any of them.  Where a stage
    // object owns the computation, the default here hands it on.
    // The floor's member properties and kind checks (the floor's load
    // distribution comes before them).
    virtual void CalcOneFloor();
    // Girder unbraced lengths of the current floor into W19.
    virtual void WriteBeamLb();
    virtual void WriteZWall();
    virtual void CalcColWeight();
    virtual void SetELoad(int Floor, int Kind, int SubKey, float Value);
    virtual void CalcMainBeam3();
    // Messages 232 (no standard girder depth) and 233 (structural storey
    // height below 95 % of the estimate); StrKaidaka.
    virtual void CheckKaidaka();
    // Design seismic story shears into KaiStory and the seismic constants,
    // then W5 (the defaults are TSeismicForce's).
    virtual void CalcELoad();
    virtual void WriteELoad();
    // Story stiffness, eigen period, exact Ai, drifts, twin towers; W5
    // rewritten.  False when the run must stop (bFatalErr is then set).
    [[nodiscard]] virtual bool UpdateELoad();
    // Stiffness pass (TStiffnessPass), per frame loaded last (TargetFrame),
    // in this order; each default is the pass's method of the same name.
    // Cantilever girders into loads on their fixed node (W2, W4 on disk).
    virtual void CalcCanti();
    // Column areas of the stories (X frames only).
    virtual void CalcAc();
    // Walls and braces of the frame with their layout checks (208-213, 230,
    // 237, 246); each wall measured by CalcAw1.
    virtual void CalcAw();
    // Rigid zones of the concrete members and the frame's W10 blocks.
    virtual void CalcGoiki();
    // Flexural stiffness factors of girders and columns.
    virtual void CalcGosei();
    // Buckling length factors of the steel columns.
    virtual void CalcZakutsu();
    // Load terms of the columns with an additional member load (W0).
    virtual void CalcColCmq(int Frame);
    // Route-1 story sums and W6, once after the stiffness pass.
    virtual void WriteAw();
    virtual void CalcWindLoad();
    virtual void CalcPreWind();
    // The snow case: W30 to W32 (TSnowLoadCase, SnowCase.cpp).
    virtual void CalcPreSnow();
    // The mat-foundation case with the unit ground pressure: W40 to W42;
    // sets BetaOpt[kBetaCaseDone] or gives message 227 (TMatFoundationCase,
    // MatBase.cpp).
    virtual void CalcPreBase();
    // Member input files W61 and W62 of the ultimate lateral capacity.
    virtual void WriteExWrk();
    // Seams of the stress stage: the stage calls them through the run, and
    // each default is the stage's method of the same name.  Members and
    // member loads ("In3", "2001"...) into StrModel; false on a
    // frame record that points outside the work files (301, bFatalErr).
    [[nodiscard]] virtual bool PreStr2(const QString& DataPath, int nSwitch, int BraceCase, int Wind,
                                       int Snow, TStrCounts& counts, TStrMaps& maps);
    [[nodiscard]] virtual bool PreStr21(const QString& DataPath, TStrMaps& maps, TStrCounts& counts);
    // The solver on the files of DataPath: case count or -1..-4.
    virtual int StrMain(TStr3D& solver, const QString& DataPath);
    // Result readers of the main run (case 0..2), of the snow (0) and
    // mat-foundation (1) reruns, of the wind sub-cases.  False when the
    // result file does not fit the model (301, bFatalErr).
    [[nodiscard]] virtual bool PostStr1(const QString& DataPath, int nCase, const TStrCounts& counts,
                                        TStrMaps& maps);
    [[nodiscard]] virtual bool PostStr3(const QString& DataPath, int nCase, const TStrCounts& counts,
                                        TStrMaps& maps);
    [[nodiscard]] virtual bool PostStr4(const QString& FileName, int nCase, const TStrCounts& counts,
                                        TStrMaps& maps);
    // Story checks of rigid-floor set nSet into W9 with the off-floor
    // markers and the drift angles of the run; false when they failed.
    [[nodiscard]] virtual bool PostStr2(const TStrMaps& maps, int nSet, kv::TBinaryFile& w9);
    // The tension-brace re-analysis after the main run: the four seismic
    // directions and, with the wind calculation, the four wind sub-cases,
    // each with the diagonals that act.  False when a run failed (bFatalErr
    // is then set and the seismic and wind results are not to be used).
    [[nodiscard]] virtual bool CalcStrBrace();
    // Mat-foundation reaction loads into "1001"/"2001" with their counts.
    // Needs the long-term axial forces in W4 and the solver numbering of
    // the lowest floor (the stress stage's NodeBaseIndex).
    virtual void CalcStrBase(const QString& DataPath, int& nNode, int& nMemb);
    // Splits the pools "1005"/"2005" into "1001".."1004"/"2001".."2004".
    // A pool line that does not start with a case digit 0..3 ends the run as
    // a file error; a pool shorter than its count stops at its end.
    virtual void CalcStrWind(const QString& DataPath, int nNodePool, int nMembPool, std::array<int, 4>& nNode,
                             std::array<int, 4>& nMemb);

private:
    void CalcPreSteps();
    void PrepareStage();
    bool CheckFloorKinds();
    void SizeArrays();
    void FloorLoads();
    void SelfWeights();
    void NodeWeights();
    void WriteNodeWeights();
    bool StoryStiffness();
    void SummaryMessages();
    void LoadCases();
    void CloseStageFiles();
    void FreeArrays();
    void CutMessages(int threshold);
    QString Stamp(int32_t& date, int32_t& time) const;

    TCalcSink& fSink;
    TCalcStages& fStages;
    TStressAnalysis fStress{*this};
    TStiffnessPass fStiffness{*this};
    TFloorLoadPass fFloorPass{*this};
    TWindLoadCase fWind{*this};
    TSnowLoadCase fSnow{*this};
    TMatFoundationCase fMatFoundation{*this};
    TSeismicForce fSeismic{*this};
    TGirderLoads fGirderLoads{*this};
    QString fFileErrorName;
    // What a value that is no number belonged to (a member, a story) when
    // that stopped the run; empty otherwise.
    QString fFileErrorPlace;
    // The span or storey height that stopped the run before its first
    // stage (GeometryFault); empty otherwise.
    QString fGeometryFault;
    // The last line of a run whose section stage stopped; empty otherwise.
    QString fSectionStop;
    // Floor counters of the stage.
    int fGroundGirders = 0;
    int fOffBaseSupports = 0;
    int fWallReduced = 0;
    int fAttachedReduced = 0;
};

} // namespace kv6
