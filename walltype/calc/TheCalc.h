#pragma once
// One calculation run of the wall-type edition: the stage driver
// (CalcControl), the preparation stage (CalcPre), the wall information
// (MakeWallInfo) and the end message.  The load stages after the wall
// information and the stress and section stages are entries of TCalcStages,
// so the run is driven and tested without a screen.
#include "common/CalcRun.h"
#include "common/Records.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace kvw2 {

class TTheCalc;
using kv::TCalcSink;

// The stages of a run outside the run control and the wall information.
// Every entry runs its stage of TTheCalc.
class TCalcStages {
public:
    virtual ~TCalcStages() = default;
    // Floor loads of the floor in work (TargetKai, loaded).
    virtual void CalcOneFloor(TTheCalc& calc);
    // Self weights of the frame in work (TargetFrame, loaded with its beams).
    virtual void CalcMemberWeight(TTheCalc& calc);
    // Load summation of load case nCase (0 long-term, 1 snow, 2 foundation).
    virtual void CalcSumLoad(TTheCalc& calc, int nCase);
    // Storey weights and seismic forces, then the weight list into W5.
    virtual void CalcELoad(TTheCalc& calc);
    virtual void WriteELoad(TTheCalc& calc);
    // The wall-quantity check; false on a fatal finding.
    [[nodiscard]] virtual bool CheckWRC(TTheCalc& calc);
    // The snow case (case 1).
    virtual void CalcPreSnow(TTheCalc& calc);
    // The foundation case (case 2) of continuous footings and of a mat.
    virtual void CalcPreBase1(TTheCalc& calc);
    virtual void CalcPreBase2(TTheCalc& calc);
    // The stress and torsion stage; true when it finished.
    [[nodiscard]] virtual bool CalcStr(TTheCalc& calc);
    // The section-design hand-off; true when it finished.
    [[nodiscard]] virtual bool CalcMat(TTheCalc& calc);
    // Writes the input echo file.
    virtual void MakeEcho() {}
};

class TTheCalc {
public:
    TTheCalc(TCalcSink& sink, TCalcStages& stages);
    TTheCalc(const TTheCalc&) = delete;
    TTheCalc& operator=(const TTheCalc&) = delete;

    // The run.  The caller sets ReStart and CalcStat and reads bFatalErr,
    // bDoneStr and bDoneMat afterwards.  A second call does nothing.
    void CalcControl();
    // The preparation stage; sets bFatalErr on failure.
    void CalcPre();
    // The echo, the end line and the message list.
    void ShowEndMessage();
    // One line into the window's message list, then one turn of its loop.
    void OutInfo(const QString& Info, int nIndex);
    // Bearing walls and wall beams of every frame: WallColData,
    // WallBeamData, FrameSeg.  False when a fatal message was added.
    [[nodiscard]] bool MakeWallInfo();

    // Floor load tracing of the floor in work (TargetKai, loaded): the slabs
    // and small beams of every span, the cantilever slabs and additional
    // member loads of the main beams and the node loads, onto the walls
    // (item 20) and wall beams (items 30..34); every weight through SetELoad.
    void CalcOneFloor();
    // Nodes off the straight sides of span s (counts per side 0..3); any
    // such node adds message 223.  True when the span is four-sided.
    bool SetMainNode(int s);
    // The vertical node load of grid point [x, y] onto the walls below it.
    void CalcNodeLoad(int x, int y);
    // Point load P (N) at d (cm) along span side `side` with `entries`
    // side-table entries; nCase 0, 1, 2 the load set.
    void CalcMainBeam1(int side, int entries, int nCase, int stat, float P, float d);
    // Tip load P (kN) at `position` (mm) of frame `frame` onto the
    // cantilever wall beam ending there.
    void SubBeamToCanti(int frame, float position, float P, int nCase);
    // Self weight per metre (kN/m) of a beam of width b and depth D (mm):
    // kind 1 a main beam, else a small beam; 0 when negative.
    void CalcRC(int kind, float b, float& w, int floor, float D) const;
    // Distributed load of intensity w times a shape from s2 at `start` to
    // s1 at `end` (mm along frame `frame`), cut into parts of at most
    // 100 mm, each a point load at its centre through SetLoad; acc gets the
    // load's integral (w x mm).
    void CalcMainBeam3(float& acc, float s1, float s2, float w, float end, float start, int wall, int frame,
                       int nCase);
    // Additional member load entry `entry` on the main beam of BeamInfo row
    // `beam` starting at [x, y] along dir (0 X, 1 Y).
    void CalcMainBeam2(int x, int y, float angle, int entry, int beam, int dir);
    // The cantilever slab of BeamInfo row id starting at [nx, ny] along xy.
    void CalcCantiSlab(int nx, int ny, int xy, int id, int nCase, float ar);
    // Point load pload (kN) at pos (mm) of frame nFrame, level nKai.
    void SetLoad(int nFrame, int nKai, int nCase, int nID, float pos, float pload);
    void SetLoadEnd(int nFrame, int nKai, int nCase, int nID, float pos, float pload);
    // al (mm) in nd equal steps dl of at most 100 mm.
    static void SetDivideLen(float al, float& dl, int& nd);
    // Mesh count of length L for element size s (cm).
    static int Divisions(float s, float L);
    // Snow load (N/m2) of a surface of slope aRad.
    void CalcSnowLoad(float aRad, float& SnowLoad) const;
    // Adds Weight (kN) to floor nKai's weight (-1 the floor in work) under
    // kind nIndex and detail nFlag.
    void SetELoad(int nKai, int nIndex, int nFlag, float Weight);
    // Weight of the wall part without opening from start to the smaller of
    // end and limit (mm along frame), standing on the level-floor beam: half
    // of height H (kind 6) on floor, the upper half less the depth Dp of the
    // beam above (kind 7) on floor + 1, detail the thickness t (mm); unit
    // weight v (see MemberWeight.cpp).  The bearing wall at the midpoint
    // takes Dp as item 13 when unset; the weight goes onto the members below.
    void SetWallWeight1(int frame, int floor, float Dp, float H, float v, int t, float end, float limit,
                        float start);
    // Sill wall (height sill, kind 6 on floor) and hanging wall (hang when
    // given, else H - sill - open - Dp; kind 7 on floor + 1) at an opening,
    // each above 0.1 mm, onto the members below; the wall beam under the
    // midpoint takes the sill wall as items 35/36, the one above it the
    // hanging wall as items 37/38 (when unset or lower than stored).
    void SetWallWeight2(int frame, int floor, float Dp, float H, float v, float sill, float open, float hang,
                        bool given, int t, float end, float limit, float start);
    // The opening (sill, height) beside the bearing wall found at the
    // stretch on level floor: items 5 and 6.
    void SetWallOpen(int frame, int floor, float height, float sill, float end, float start);
    // Items 40 (factor phi) and 41 (stiffness K) of every wall beam that is
    // no cantilever, from the slab sides (item 16) and the sill and hanging
    // walls (items 35 to 38) as GlobalOpt items 12 and 14 ask.
    void CalcWallBeamStiffness();
    // Self weights of the loaded frame (TargetFrame): main beams, the walls
    // on them, the beams' inclination and the wall-beam stiffness.
    void CalcMemberWeight();
    // Load case nCase: cantilevers resolved and beams on beams passed on,
    // end reactions into the walls, wall loads carried down, and the walls
    // standing on beams put onto them.
    void CalcSumLoad(int nCase);
    // The cumulative weights, Ai, Qi and the design storey shears
    // (KaiRslt items 2..10, 41, 42) and ELoadCoef.
    void CalcELoad();
    // The weight list into W5, sorted by code.
    void WriteELoad();
    // The wall-quantity check of every storey and direction (KaiRslt items
    // 13 to 30 and 35), the centre, tilt and effective area of every
    // bearing wall (items 24 to 26 and 37).  False, with message 125, 136
    // or 137, when a storey has no floor area or no bearing wall in a
    // direction; 136 and 137 also set bFatalErr.
    [[nodiscard]] bool CheckWRC();
    // The snow case: the floors that carry snow traced again with the snow
    // alone (case 1, items 55..59 and wall item 32), the beams that take
    // part marked (item 18), and the case summed.
    void CalcPreSnow();
    // The snow trace of the floor in work (TargetKai, loaded): the slab
    // panels marked for snow and the cantilever slabs, nothing else.
    void CalcOneFloorSnow();
    // Continuous footings: the ground reaction per metre of every
    // foundation wall (item 40), the foundation beams loaded with it (case
    // 2, items 65..69, item 19) and W2's second Single of their main beams
    // raised to it.  A W2 too short for a record raises EInOutError.
    void CalcPreBase1();
    // Mat foundation: a unit pressure traced up through floor 0's slabs
    // and the projections, the mean pressure (KaiRslt row 0 item 40) and
    // the foundation beams loaded with their pressure (case 2); message
    // 227 when floor 0 has wall beams but no slab reaches them.
    void CalcPreBase2();
    // The unit-pressure trace of floor 0 (TargetKai, loaded): every slab
    // panel at 1 kN/m2 onto the walls (item 39) and wall beams (65..69),
    // over the sub-beams whose section receives the mat's reaction.
    void CalcOneFloorBase();
    // The stress stage: the design sets of the wall beams, the storey shears
    // shared among the walls by area, the wall moments and seismic axial
    // forces and the beams' seismic moments and shears, then CalcNejire.
    // Returns 1.  When a storey has no design seismic force (HasDesignShears
    // false) bNoSeismicForce is set and the seismic results are left not
    // computed (-1): the mean shear stresses, the walls' shears, moments and
    // seismic axial forces and the beams' seismic moments and shears; the
    // long-term, snow and foundation sets and the torsion values are
    // computed all the same.
    int CalcStr();
    // The torsion check of every storey: centres of gravity and rigidity,
    // torsional stiffness, elastic radii, eccentricity ratios (KaiRslt items
    // 36 to 47) and the correction factors of the walls (item 38) and the
    // wall beams (item 44).  Returns 1.
    int CalcNejire();
    // The section-design hand-off of the wall beams and the walls (see
    // CalcMat.h); false when the program could not be run or a wall had no
    // bars.  A bad result file raises EInOutError.
    [[nodiscard]] bool CalcMat();

    // Slab mesh element size (cm).
    float SlabMeshSize = 10.0f;

    // Side tables of the floor load tracing (sized by CalcPre).
    std::array<int32_t, 4> MainBeamNum{};
    std::vector<std::vector<int16_t>> MainBeamID, MainBeamNodeID;
    std::vector<std::vector<float>> MainBeamLen, MainBeamPos;
    std::array<std::array<int32_t, 3>, 4> MainLinePos{};
    int32_t MaxZone = 0;
    std::array<float, 5> c0{};
    float KaiDaka1 = 0;
    int32_t TargetKai = 0;
    int32_t TargetFrame = 0;
    QStringList ELoadName, ELoadVal;
    bool bELoadLists = false; // ELoadName and ELoadVal are in use
    std::array<float, 9> KaiLine{};
    std::array<int16_t, 9> StdSLab{};
    std::array<float, 9> WallGamma{};
    std::array<std::array<int32_t, 2>, 9> BeamHeight{};
    std::array<std::array<float, 4>, 9> KaiELoad{};
    bool bFatalErr = false;
    std::array<int16_t, 9> SnowIndex{};
    bool bDone = false;
    bool bDoneStr = false;
    bool bNoSeismicForce = false; // the stress stage met a zero design shear
    bool bDoneMat = false;
    // The section stage stopped before its end (the program missing or not
    // started, the hand-off busy): message 503, and the run's end line
    // says it was interrupted.  The stages before it stand.
    bool bMatStopped = false;
    // The user ended the section program (中止 in the window of the wait):
    // the section stage left everything as it was before it, and the run's
    // last line says it was stopped.
    bool bMatCancelled = false;
    int32_t ReStart = 0;
    int32_t CalcStat = 0;

    // The storey heights of the floors met by CalcPre's floor loop (the
    // KaiDaka1 of each floor, for the tests and the load stages).
    std::array<float, 9> FloorDaka{};

private:
    struct TSpanWork;
    // The floor trace of CalcOneFloor (case 0), CalcOneFloorSnow (1) and
    // CalcOneFloorBase (2).
    void TraceFloor(int nCase);
    // The steps of TraceFloor: sizing the side tables, taking a span in
    // (false when it is skipped), its plane, its side tables, its
    // conversion to cm, and the main beams' cantilever slabs and additional
    // loads.
    void SizeSideTables();
    bool SetupSpan(TSpanWork& span, int s, int nxAxis, int nyAxis, const std::vector<QString>& xNames,
                   const std::vector<QString>& yNames);
    void SetSpanPlane(TSpanWork& span);
    void FillSideTables(TSpanWork& span);
    void SpanToCm(TSpanWork& span);
    void TraceMainBeams(int nCase, int nxAxis, int nyAxis);
    // The spans of the trace; case 1 and 2 are the snow and unit-pressure
    // forms (CalcSubFrameSnow, CalcSubFrameBase).
    void CalcSubFrame(TSpanWork& span);
    // The steps of CalcSubFrame: the slab panels (false when the snow trace
    // finds no snow panel and the span is done), the small beams' own loads,
    // the side points onto the side members, the free-edge corners onto the
    // cantilever wall beams.
    bool LoadSpanPanels(TSpanWork& span);
    void LoadSpanSubBeams(TSpanWork& span);
    void SpanSidesToMembers(TSpanWork& span);
    void SpanCornersToCanti(TSpanWork& span);
    float CalcOneSlab(TSpanWork& span, int panel, const std::array<int, 4>& codes,
                      const std::array<float, 4>& offsets, float q, float snowFrame, float seismic,
                      float snowSeismic, int row, int xy, float f);
    void CalcSubBeam(TSpanWork& span, int beam);
    // While a panel is meshed, the loads of its elements on the side
    // entries are summed here in double (a wall's load in slot 0, a wall
    // beam's five values) and added to the Single records once a panel.
    void FlushSideLoads();
    std::array<std::vector<std::array<double, 5>>, 4> fSideAcc;
    bool fSideAccOn = false;
    // Drops the entries from the first one whose code is above threshold.
    void CutMessages(int threshold);
    // Stamps the current date and time; the stamp text.
    static QString Stamp(int32_t& date, int32_t& time);

    TCalcSink& fSink;
    TCalcStages& fStages;
    QString fFileErrorName; // the work file a stage could not read or write
};

// Items of the wall and wall-beam records (4-byte items, Integer data and
// Single results).
int32_t& WallColItem(int wall, int item);
int32_t& WallBeamItem(int beam, int item);

} // namespace kvw2
