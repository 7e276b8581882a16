#pragma once
// TFloorLoadPass: the floor pass of the load stage.  For the floor being
// calculated (the stage's TargetKai) it distributes the floor loads of every
// span's framing pattern onto sub-beams, girders and nodes, with the floor
// area, the seismic weights and the effective slab widths, in the ordinary
// pass and again in the snow, wind and mat-foundation cases.  It owns the
// tables of the span being distributed, the seismic-weight corrections of
// the sub-grid and the kept loads of panels already cut.
//
// What it books goes to the load stage's work (girder and node loads, node
// weights, deflections, the support table, W8); the run's hooks it calls
// (SetELoad, CaseSlabLoad) are virtual methods of the run, called through
// it, so that a run that replaces one is heard.
#include "calc/FloorPass.h"
#include "calc/PlaneGeometry.h"
#include "common/Records.h"
#include "model/Globals.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kv6 {

class TLoadStage;
class TTheCalc;

class TFloorLoadPass {
public:
    TFloorLoadPass(TLoadStage& load, TTheCalc& run) : fLoad(load), fCalc(run) {}
    TFloorLoadPass(const TFloorLoadPass&) = delete;
    TFloorLoadPass& operator=(const TFloorLoadPass&) = delete;

    // The run this pass belongs to.
    TTheCalc& Calc() const { return fCalc; }
    // The load stage it belongs to.
    TLoadStage& Load() const { return fLoad; }

    // The pass over the current floor (TargetKai): the floor loads of every
    // span's pattern onto sub-beams, girders and nodes, with the floor area,
    // the seismic weights and the effective slab widths.  nCase: kFloorPass*.
    void FloorPass(int nCase);
    // The girders of the floor: cantilever slabs, additional member loads
    // (on their true length and slope) and the count of wind-loaded ones.
    void FloorGirders();
    // Node loads of the floor into its seismic weight.
    void FloorNodeLoads();
    int FloorCase = kFloorPassOrdinary;
    // The loads of the level panels already cut into elements; a panel
    // whose inputs are all those of a kept one books the kept loads in the
    // same order instead of being cut again.  Off: every panel is cut.
    std::shared_ptr<TPanelReuse> PanelReuse;
    bool bPanelReuse = true;
    TPanelReuseStats PanelReuseStats() const;
    // Seismic-weight correction gathered at each sub-grid point (N).
    std::array<float, kv::kSubGridPoints> ELoadOnGrid{};
    // Per side 1 = 2 = the corner takes the level of its partner (see the
    // sides above); a side with an entry carries no girder.
    void SetSameNode(int s, std::array<int, 4>& SameNode);
    // MainNodeNum and MainNodePos of span s (mm) and the nodes off each side.
    void SetMainNode(int s, std::array<int, 4>& BentNodeNum);
    // Widens the span outline over the nodes of bent sides.
    void SetSubFrameOutline(int s, TPosArray& SpanOutline, const std::array<int, 4>& BentNodeNum);
    // The pattern of one span (cm), after the span tables are set.
    void CalcSubFrame(const kv::SubFrame& Data, kv::SubFrameWork& Work, float HalfWidth,
                      const TPosArray& SpanOutline, const std::array<int, 4>& BentNodeNum, bool Flat,
                      float aRad);
    // Free panel edges along a cantilever side without an edge sub-beam.
    void CheckSubBeam(const kv::SubFrame& Data, const kv::SubFrameWork& Work, std::array<int, 4>& SideGirders,
                      int nBeam, int Panel);
    // Real outline of a panel on bent sides.
    void SetRealPos(TRectArray& SlabUnit, const std::array<int, 4>& SideGirders,
                    const std::array<int, 4>& OffLine, const TPosArray& SpanOutline, TPosArray& Polygon,
                    int& nPoint);
    // One panel with corners c0..c3 (sub-grid points) into Loads, the
    // girders and the nodes; returns the panel's developed area (cm2).
    float CalcOneSlab(const TRectArray& SlabUnit, std::array<float, 100>& Loads,
                      const std::array<int, 4>& SideGirders, const std::array<int, 4>& OffLine,
                      const std::array<float, 4>& Offset, const TPosArray& Polygon, int nPoint,
                      const std::array<int, 4>& Corners, const TPanelLoad& Load);
    // The seismic weight, the floor area and the snow weight of a panel of
    // that area (none in a load case); returns the area.
    float BookPanelArea(float area, const TPanelLoad& Load);
    // Weight per area (N/cm2) of the walls standing on a panel.
    float GetZWallWeight(const TRectArray& SlabUnit);

    // Span being distributed by the floor pass (sides 0 bottom, 1 top, 2
    // left, 3 right; segments counted from 1; positions in cm).
    std::array<int, 4> MainBeamNum{};                                  // segments per side, -1 no girder
    std::array<int, 4> MainNodeNum{};                                  // intermediate nodes per side
    std::array<std::array<int16_t, 11>, 4> MainBeamID{};               // girder row of segment k
    std::array<std::array<int16_t, 11>, 4> MainBeamNodeID{};           // node at the start of segment k
    std::array<std::array<float, 11>, 4> MainBeamLen{};                // length of segment k
    std::array<std::array<std::array<float, 2>, 11>, 4> MainNodePos{}; // side points
    std::array<int16_t, 4> MainNodeID{};                               // corner nodes
    // Point load pload (N) at dist along side n0 onto its girder segments;
    // nStat 0 a slab panel load, 1 a sub-beam reaction.
    void CalcMainBeam1(int n0, int BeamNum, float dist, float pload, int nStat);
    // The same where the line (x1, y1)-(x2, y2) meets side n0.
    void CalcMainBeam1Ex(int n0, float x1, float y1, float x2, float y2, float pload, int nStat);
    // A sub-beam support at a (cm) on girder row idb of length l.
    void CalcMainBeamLb(int idb, float l, float a);
    // Node-weight shares of the same loads (kN into NodeELoadArray).
    void CalcNodeELoad(int n0, int BeamNum, float dist, float pload, int nStat);
    void CalcNodeELoadEx(int n0, int BeamNum, float x1, float y1, float x2, float y2, float pload, int nStat);
    // Where the line meets the girder polyline of side nLine: the point and
    // the segment (from 1; -1 none).
    void SearchPosOnBeam(int nLine, float x1, float y1, float x2, float y2, float& x0, float& y0, int& nBeam);
    // Sub-beams of one pattern: self-weight, walls and member loads to the
    // point loads (N) of their end points.
    void CalcSubBeam(std::array<float, 100>& Loads, const std::array<int, 4>& BentSides, float HalfWidth,
                     int nBeam, const kv::SubFrameWork& Work, const kv::SubFrame& Data);
    // A wall on a sub-beam into W8 and the wall areas.
    void RecordSubBeamWall(float t, float Lc, float Lw, float xs, float ys, float xe, float ye);

private:
    // The steps of CalcSubFrame: the load of one panel in the pass's case
    // (false: the panel takes no part), and the side points onto the girders.
    bool SubFramePanelLoad(int row, float CosA, float aRad, TPanelLoad& L);
    void SidePointsToGirders(const kv::SubFrame& Data, const kv::SubFrameWork& Work,
                             const std::array<int, 4>& bent, std::array<float, 100>& Loads);

    TLoadStage& fLoad; // the stage whose state the part reads and adds to
    TTheCalc& fCalc;   // the run, whose hooks the part calls
};

} // namespace kv6
