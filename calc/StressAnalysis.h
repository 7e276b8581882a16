#pragma once
// TStressAnalysis: the stress stage of one run.  It owns the stage's state
// (the frame model in memory, the solver numbering the readers and the
// mat-foundation case take, the rigid floors' masters, the story-check
// tables and the extremes the route judgement tests) and its driver: which
// solver runs are made, one run of the solver with its writers, readers,
// reactions, story shears and story checks, and the reruns.
//
// The writers and readers a run calls are the seams of the run object
// (TTheCalc::PreStr2, PostStr1 ... Judge1, all virtual): the stage calls
// them through the run, so that a run that replaces one (a test, a
// benchmark) is heard, and their default bodies are the stage's own
// methods of the same name.  The load stage's values the stage reads
// (storey heights, node weights, the snow floors, bFatalErr, the progress
// lines) stay with the run.
#include "calc/StressWork.h"
#include "model/Globals.h"
#include "platform/BinaryFile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class TStr3D;

namespace kv6 {

class TCalcTimes;
class TTheCalc;
struct TBeamWorkRec;
struct TColWorkRec;

class TStressAnalysis {
public:
    explicit TStressAnalysis(TTheCalc& calc) : fCalc(calc) {}
    TStressAnalysis(const TStressAnalysis&) = delete;
    TStressAnalysis& operator=(const TStressAnalysis&) = delete;

    // The run this stage belongs to.
    TTheCalc& Calc() const { return fCalc; }

    // The stage: the solver runs the settings ask for, then the
    // tension-brace re-analysis; true when it finished.
    [[nodiscard]] bool CalcStrControl();
    // One analysis: nSwitch 0 all cases, 1 long-term only, 2 seismic only,
    // 3 story stiffness (the load stage's, into the work base + ".3001").
    [[nodiscard]] bool CalcStr(int nSwitch);

    // Node writers; false on a counted error (bFatalErr is then set).
    [[nodiscard]] bool PreStr1(const QString& DataPath, int nSwitch, int Wind, int Snow, TStrCounts& counts,
                               TStrMaps& maps);
    [[nodiscard]] bool PreStr11(const QString& DataPath, TStrMaps& maps, TStrCounts& counts);
    void SetNodeELoad(int nKai);
    // Members of one wind sub-case of the tension-brace run, with the brace
    // states of BraceTemp; false as PreStr2.
    [[nodiscard]] bool PreStr22(const QString& DataPath, int SubCase, TStrCounts& counts, TStrMaps& maps);
    // A load set (C_i, C_j, M0, Q_i, Q_j; kN.m, kN) adjusted to the end codes
    // (0 rigid, else pinned or, with spring > 0.001, an elastic spring in
    // 10^4 kN.cm/rad) of a member of E.I (kN/cm2 x 10^4 cm4) and length L (m).
    static void SetCmq(double cmq[5], int ci, int cj, double EI, double L, double spring, double rigid = 0.0);
    // Axial fixed-end forces (values 3, 4) of a member rising dz over L (m).
    static void SetCmqNi(double ni[5], double Qi, double Qj, double dz, double L);

    // Default bodies of the run's seams (see TTheCalc).
    [[nodiscard]] bool PreStr2(const QString& DataPath, int nSwitch, int BraceCase, int Wind, int Snow,
                               TStrCounts& counts, TStrMaps& maps);
    [[nodiscard]] bool PreStr21(const QString& DataPath, TStrMaps& maps, TStrCounts& counts);
    int StrMain(TStr3D& solver, const QString& DataPath);
    [[nodiscard]] bool PostStr1(const QString& DataPath, int nCase, const TStrCounts& counts, TStrMaps& maps);
    [[nodiscard]] bool PostStr3(const QString& DataPath, int nCase, const TStrCounts& counts, TStrMaps& maps);
    [[nodiscard]] bool PostStr4(const QString& FileName, int nCase, const TStrCounts& counts, TStrMaps& maps);
    [[nodiscard]] bool PostStr2(const TStrMaps& maps, int nSet, kv::TBinaryFile& w9);
    [[nodiscard]] bool CalcStrBrace();
    [[nodiscard]] bool SetBraceStr(const QString& DataPath, int d, const TStrCounts& counts, TStrMaps& maps);
    void Judge1();
    // Mat-foundation reaction loads into "1001"/"2001" with their counts:
    // the long-term axial forces of W4 as ground pressures on the unit
    // loads of the mat-foundation case, on the solver numbering of the
    // lowest floor (NodeBaseIndex).
    void CalcStrBase(const QString& DataPath, int& nNode, int& nMemb);

    // Writes the model in memory: "In1" to "In4" and "1001".."1003",
    // "2001".."2003" through the solver's writer, then "1004", "2004" and
    // the pools "1005", "2005".
    void WriteStrFiles(const QString& DataPath, int nSwitch);
    // The story table the stress writers read: every item cleared, item 0
    // the structural storey height above each floor (cm; the floor height
    // where the load stage set none), and with forces the story forces of
    // W5.
    void PrepareStoryTable(bool forces);

    // Point table of the story checks, [x][y] through DataTempAt: 0 the
    // point takes part, 1 and 2 the span (grid intervals) of the wall or
    // brace starting at the point in its X and in its Y frame (0 none).
    std::vector<std::array<int32_t, 3>> DataTemp;
    std::array<int32_t, 3>& DataTempAt(int ix, int iy);
    // A non-structural wall of the story checks: stiffness and ends (cm).
    struct TZWallElem {
        float k = 0.0f, x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    };
    std::vector<TZWallElem> ZWallElems;
    // Additional building weight of a story (kN) at its weighted position (cm).
    struct TAddWeight {
        float W = 0.0f, X = 0.0f, Y = 0.0f;
    };
    // The additional weights of every story 0 .. highest floor - 1 from the
    // floor files: story f carries the weights of floors f + 1 and above
    // (floors of the twin range left out); floor 0's never count.
    std::vector<TAddWeight> StoryAddWeights();
    // Centres of gravity and rigidity and the eccentricity ratios of story
    // TargetKai from NodeWork and DataTemp, with the first nCount walls of
    // ZWallElems and the weight W at (X, Y); the eccentricity record into
    // rec.  False (403 or 404, bFatalErr) when there is no weight or no
    // stiffness in a direction.
    [[nodiscard]] bool Henshin1(int nCount, float W, float X, float Y, std::array<float, 16>& rec);
    // Shares of an element of stiffness kw from (x1, y1) to (x2, y2) about
    // (x0, y0): in X the stiffness, its first and second moments (rx*), in Y
    // likewise (ry*).
    static void Henshin2(float x1, float y1, float x2, float y2, float kw, float x0, float y0, float& rx0,
                         float& rx1, float& rx2, float& ry0, float& ry1, float& ry2);
    // Rigidity ratios of the general floors from KaiStory item ind (drift)
    // and ind + 1 (rs): ind 1 for X, 7 for Y.
    void Gosei1(int ind);

    // Story-check extremes, X and Y: the longest girder span of X and Y
    // frames (cm, from the member writer), the smallest rigidity ratio, the
    // smallest 1 / drift angle and the largest eccentricity ratio over the
    // general floors.
    std::array<float, 2> MaxBeamLen{};
    std::array<float, 2> MinGosei{};
    std::array<float, 2> MinDispT{};
    std::array<float, 2> MaxHenshin{};

    std::array<std::array<int32_t, 2>, kMaxFloor> KaiNumG{}; // master node per rigid floor
    // Seismic weight of each rigid floor (kN) as the node writer sums it:
    // the positive node weights on the rigid floor and the floor's
    // additional building weights; its master stands at their centre.
    std::array<std::array<float, 2>, kMaxFloor> KaiWeightG{};
    std::array<std::array<int32_t, 2>, kMaxFloor> KaiFreeX{}; // master X DOF per rigid floor
    std::array<std::array<int32_t, 2>, kMaxFloor> KaiFreeY{};
    std::array<float, kMaxFloor> StdKaidaka{};         // structural story height (m)
    std::vector<std::array<int32_t, 5>> NodeBaseIndex; // [ix][iy] of the base, see NodeBaseAt
    std::array<int32_t, 5>& NodeBaseAt(int ix, int iy);
    std::vector<std::array<int32_t, 5>> MemberIndex; // per solver member: kind, nodes a..d
    std::vector<std::array<float, 2>> NodePosXY;     // NodePos: per solver node X, Y (m)
    std::vector<float> ColLength;                    // per W3 record (m)
    TStrModel StrModel;
    // Brace states of the tension-brace run per W2 record, from the main
    // wind results: sub-case j, slot s at [2 j + s] (1 tension, 2
    // compression, 0 neither).  Its own table: DataTemp serves the story
    // checks.
    std::vector<std::array<int32_t, 8>> BraceTemp;

    // A solver result file that does not fit the model (its node count is
    // not the model's): 301, a fatal stop, and the run's last line says
    // that the results could not be read.
    void ResultsUnreadable();

private:
    // Pieces of CalcStr.
    void LoadStoryForces();
    void StoreReactions(int c, const TStrCounts& counts, const TStrMaps& maps);
    [[nodiscard]] bool StoryShares();
    void AddSnowReactions(const TStrCounts& counts, const TStrMaps& maps);
    void RerunFailed(int rc);
    [[nodiscard]] bool WriteSolverInput(int nSwitch, const QString& wrk, bool wind, bool snow,
                                        TStrCounts& counts, TStrMaps& maps);
    void ResetRigidFloorCentres(const TStrCounts& counts, TStrMaps& maps);
    [[nodiscard]] bool ReadMainResults(int nSwitch, const QString& wrk, const TStrCounts& counts,
                                       TStrMaps& maps);
    [[nodiscard]] bool StoryChecks(int nSwitch, const TStrMaps& maps);
    // The reruns; false when a reader failed (a failed solver leaves its
    // case out).
    [[nodiscard]] bool RerunSnow(TStr3D& solver, const QString& wrk, TCalcTimes& times,
                                 const TStrCounts& counts, TStrMaps& maps);
    [[nodiscard]] bool RerunMatFoundation(TStr3D& solver, const QString& wrk, TCalcTimes& times,
                                          const TStrCounts& counts, TStrMaps& maps);
    [[nodiscard]] bool RerunWind(TStr3D& solver, const QString& wrk, TCalcTimes& times,
                                 const TStrCounts& counts, TStrMaps& maps);

    // Pieces of PostStr2.  A story of set nSet is "whole" when the set
    // takes every point of it; S is the story table read from W5.
    using TStoryRow = std::array<float, 31>;
    void ClearStoryChecks(std::vector<TStoryRow>& S, int nSet);
    void StoryColumns(int f, bool whole, int nSet, const TStrMaps& maps, const std::vector<TColWorkRec>& cols,
                      std::vector<uint8_t>& hadColumn, TStoryRow& Sf);
    [[nodiscard]] bool StoryWallsAndBraces(int f, bool whole, int nSet, const TStrMaps& maps,
                                           const std::vector<TBeamWorkRec>& girders);
    void WallVerticalForces(bool writeBack, std::vector<TColWorkRec>& cols);
    void StoryZWalls(int f, bool whole, int nSet, const std::vector<std::array<int32_t, 10>>& zwalls);
    [[nodiscard]] bool StoryEccentricity(int f, const TAddWeight& aw, TStoryRow& Sf, kv::TBinaryFile& w9);
    std::vector<std::array<float, 4>> StoryDrifts(std::vector<TStoryRow>& S);
    void WriteDriftRecords(const TStrMaps& maps, const std::vector<TStoryRow>& S,
                           const std::vector<std::array<float, 4>>& drift, kv::TBinaryFile& w9);

    // Pieces of CalcStrBrace.
    void ReadWindBraceStates(bool wind);
    [[nodiscard]] bool WriteBraceNodes(const QString& wrk, bool wind, TStrCounts& counts, TStrMaps& maps);
    void ReleaseBraceRun(TStrMaps& maps);
    [[nodiscard]] bool SolveBraceRun(TStr3D& solver, const QString& wrk);
    [[nodiscard]] bool WindBraceRuns(TStr3D& solver, const QString& wrk,
                                     const std::vector<std::pair<int, TStr3DNodeLoad>>& pool,
                                     TStrCounts& counts, TStrMaps& maps);

    TTheCalc& fCalc;
};

} // namespace kv6
