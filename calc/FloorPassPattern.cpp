// The pattern of a span in the floor pass: the loads gathered at the
// span's sub-grid points handed along its sub-beams level by level, then
// the points on its sides given to its girders and its corners to the
// corner nodes (FloorPass.cpp runs it for every span of a floor).
//
// Units: inside a span cm, cm2, N/cm2 and N; node loads in kN.
#include "calc/FloorPass.h"
#include "calc/FloorPassParts.h"

#include "calc/FloorLoadPass.h"
#include "calc/MatBase.h"
#include "calc/PlaneGeometry.h"
#include "calc/TheCalc.h"
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FrameNumbering.h"
#include "model/Queries.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace kv6 {

namespace {

using floor_pass::Cross;
using floor_pass::kFirstCorner;
using floor_pass::kLastCorner;
using floor_pass::kMaxSideNodes;
using floor_pass::Len;

} // namespace

// ---------------------------------------------------------------------------
// The pattern of a span
// ---------------------------------------------------------------------------

namespace {

// The loads gathered at a span's sub-grid points handed along its
// sub-beams.  Each sub-beam gets a level, a carrying sub-beam above all it
// carries; level by level the sub-beams hand the loads of their interior
// points on to their ends, the cantilever sub-beams theirs to their roots,
// until no sub-beam holds load on a point it hands on.
class TSubBeamHandOn {
public:
    TSubBeamHandOn(const kv::SubFrame& data, kv::SubFrameWork& work, int last, std::array<float, 100>& loads,
                   std::array<float, kv::kSubGridPoints>& eLoads)
        : Data(data), Work(work), Last(last), Loads(loads), ELoads(eLoads), Level(work.BeamView),
          Nx(data.Data[kSubCountX]), XyX(work.GridFlag ? 0 : -1), XyY(work.GridFlag ? 1 : -1) {}
    void Run();

private:
    struct TEnds {
        bool ok = false;
        bool alongX = true;
        int s = 0, e = 0; // s the lower index
    };
    using TBeamFlags = std::array<bool, kv::kSubFrameBeams>;

    const kv::SubFrame& Data;
    kv::SubFrameWork& Work;
    const int Last;
    std::array<float, 100>& Loads;
    std::array<float, kv::kSubGridPoints>& ELoads;
    std::array<uint8_t, kv::kSubFrameBeams>& Level;
    const int Nx, XyX, XyY;
    std::array<TEnds, kv::kSubFrameBeams> Ends{};
    int Top = 0;    // the highest level given
    int NCanti = 0; // cantilever sides of the span

    TPos Pt(int i) const { return TPos{Work.SubGrid[i].x, Work.SubGrid[i].y}; }
    // Interior points of sub-beam k (strictly between its ends).
    template <class Fn> void Interior(int k, Fn&& f) const {
        const TEnds& t = Ends[k];
        const int step = t.alongX ? 1 : Nx + 2;
        for (int q = t.s + step; q < t.e; q += step) f(q);
    }
    // The points of cantilever sub-beam k but its root.
    template <class Fn> void CantiPoints(int k, int root, Fn&& f) const {
        const TEnds& t = Ends[k];
        const int step = t.alongX ? 1 : Nx + 2;
        for (int q = t.s; q <= t.e; q += step)
            if (q != root) f(q);
    }
    bool Waiting(int k) const { return Ends[k].ok && Data.Beam[k][9] == 0 && Level[k] == 0; }
    float Span(int k) const {
        const TEnds& t = Ends[k];
        return Len(Pt(t.s), Pt(t.e), t.alongX ? XyX : XyY);
    }
    void FindEnds();
    void SetLevels();
    bool Blocked(int k, bool crossingsStalled, const TBeamFlags& waitingAtStart) const;
    void Unlink(const std::array<int, kv::kSubFrameBeams>& got, int nGot);
    int CantiRoot(int k) const;
    void HandOn();
    bool LoadLeft() const;
};

void TSubBeamHandOn::Run() {
    FindEnds();
    SetLevels();
    // Cantilever sub-beams carry everything on them to their root; the
    // root of one that takes no load is -1.
    NCanti = static_cast<int>(
        std::count_if(Work.CantiLine.begin(), Work.CantiLine.end(), [](int v) { return v != 0; }));
    // Each round moves the load left over on toward the girders; a ring
    // leaves a share that shrinks every round.
    constexpr int kMaxHandOnRounds = 200;
    for (int round = 0; round < kMaxHandOnRounds; ++round) {
        HandOn();
        if (!LoadLeft()) break;
    }
}

void TSubBeamHandOn::FindEnds() {
    for (int k = 0; k <= Last; ++k) {
        TEnds& t = Ends[k];
        t.ok = SubBeamOnGrid(Data, Work, k, t.s, t.e);
        if (!t.ok) continue;
        int is = 0, js = 0, ie = 0, je = 0;
        SubPointPos(t.s, Nx, is, js);
        SubPointPos(t.e, Nx, ie, je);
        t.alongX = js == je;
    }
}

// Levels: a sub-beam gets the level of the first pass in which no other
// sub-beam frames into one of its interior points.  The links of the
// sub-beams that got a level are removed after the pass, so a carrying
// sub-beam always ranks above all it carries.  Crossing sub-beams block
// each other for good: once a pass levels nothing, the passes go on looking
// only at the sub-beams still waiting that end on an interior point, so
// what a crossing sub-beam carries still ranks below it.  Sub-beams that
// end on each other in a ring take the next level together.
void TSubBeamHandOn::SetLevels() {
    Level.fill(0);
    int pending = 0;
    for (int k = 0; k <= Last; ++k)
        if (Waiting(k)) ++pending;
    bool crossingsStalled = false;
    while (pending > 0) {
        ++Top;
        TBeamFlags waitingAtStart{};
        for (int k = 0; k <= Last; ++k) waitingAtStart[k] = Waiting(k);
        std::array<int, kv::kSubFrameBeams> got{};
        int nGot = 0;
        for (int k = 0; k <= Last; ++k) {
            if (!waitingAtStart[k]) continue;
            if (Blocked(k, crossingsStalled, waitingAtStart)) continue;
            Level[k] = static_cast<uint8_t>(Top);
            got[nGot++] = k;
        }
        if (nGot == 0) {
            if (!crossingsStalled) {
                crossingsStalled = true;
                --Top;
                continue;
            }
            for (int k = 0; k <= Last; ++k)
                if (Waiting(k)) Level[k] = static_cast<uint8_t>(Top);
            break;
        }
        pending -= nGot;
        Unlink(got, nGot);
    }
}

// Whether another sub-beam frames into an interior point of sub-beam k:
// by the links of the point, or once crossings stall, by the ends of the
// sub-beams still waiting.
bool TSubBeamHandOn::Blocked(int k, bool crossingsStalled, const TBeamFlags& waitingAtStart) const {
    bool blocked = false;
    Interior(k, [&](int q) {
        if (!crossingsStalled) {
            const auto& sv = Work.SubView[q];
            if (Ends[k].alongX ? sv[kSubLinkMinusY] + sv[kSubLinkPlusY] > 0
                               : sv[kSubLinkMinusX] + sv[kSubLinkPlusX] > 0)
                blocked = true;
            return;
        }
        for (int m = 0; m <= Last; ++m)
            if (m != k && waitingAtStart[m] && (Ends[m].s == q || Ends[m].e == q)) blocked = true;
    });
    return blocked;
}

// Removes the links of the sub-beams that got a level at their ends.
void TSubBeamHandOn::Unlink(const std::array<int, kv::kSubFrameBeams>& got, int nGot) {
    for (int n = 0; n < nGot; ++n) {
        const TEnds& t = Ends[got[n]];
        if (t.alongX) {
            Work.SubView[t.s][kSubLinkPlusX] = 0;
            Work.SubView[t.e][kSubLinkMinusX] = 0;
        } else {
            Work.SubView[t.s][kSubLinkPlusY] = 0;
            Work.SubView[t.e][kSubLinkMinusY] = 0;
        }
    }
}

int TSubBeamHandOn::CantiRoot(int k) const {
    if (!Ends[k].ok || Data.Beam[k][9] <= 0) return -1;
    const TEnds& t = Ends[k];
    int K = Data.Beam[k][9];
    // Stored start and end of the sub-beam.
    int start = Data.Beam[k][kSubBeamStart], end = Data.Beam[k][kSubBeamEnd];
    if (NCanti == 2) {
        if (std::find(Work.GridCorner.begin(), Work.GridCorner.end(), start) == Work.GridCorner.end())
            return -1;
        K = t.alongX ? (Work.CantiLine[2] != 0 ? 2 : 1) : (Work.CantiLine[0] != 0 ? 2 : 1);
        start = t.s;
        end = t.e;
    }
    return K == 1 ? start : end;
}

// Each level hands the loads of its interior points on to its ends; a point
// handed on keeps nothing, so no load is counted twice.  Then the
// cantilever sub-beams hand theirs to their roots.
void TSubBeamHandOn::HandOn() {
    for (int lv = 1; lv <= Top; ++lv)
        for (int k = 0; k <= Last; ++k) {
            if (!Ends[k].ok || Data.Beam[k][9] != 0 || Level[k] != lv) continue;
            const TEnds& t = Ends[k];
            const int code = t.alongX ? XyX : XyY;
            const float F = Span(k);
            if (F <= 0.0f) continue;
            Interior(k, [&](int q) {
                const float D = Len(Pt(t.s), Pt(q), code);
                Loads[t.s] += Loads[q] * (F - D) / F;
                Loads[t.e] += Loads[q] * D / F;
                ELoads[t.s] += ELoads[q] * (F - D) / F;
                ELoads[t.e] += ELoads[q] * D / F;
                Loads[q] = 0.0f;
                ELoads[q] = 0.0f;
            });
        }
    for (int k = 0; k <= Last; ++k) {
        const int root = CantiRoot(k);
        if (root < 0) continue;
        CantiPoints(k, root, [&](int q) {
            Loads[root] += Loads[q];
            ELoads[root] += ELoads[q];
            Loads[q] = 0.0f;
            ELoads[q] = 0.0f;
        });
    }
}

// Whether a point that a sub-beam hands on still holds load: a cantilever
// rooted on a sub-beam, or sub-beams ending on each other in a ring, put
// load on a point after it was handed on.
bool TSubBeamHandOn::LoadLeft() const {
    bool left = false;
    const auto check = [&](int q) {
        if (Loads[q] != 0.0f || ELoads[q] != 0.0f) left = true;
    };
    for (int k = 0; k <= Last && !left; ++k) {
        if (Ends[k].ok && Data.Beam[k][9] == 0 && Level[k] != 0 && Span(k) > 0.0f) Interior(k, check);
        const int root = CantiRoot(k);
        if (root >= 0) CantiPoints(k, root, check);
    }
    return left;
}

} // namespace

void TFloorLoadPass::CalcSubFrame(const kv::SubFrame& Data, kv::SubFrameWork& Work, float HalfWidth,
                                  const TPosArray& SpanOutline, const std::array<int, 4>& BentNodeNum,
                                  bool Flat, float aRad) {
    const bool ordinary = FloorCase == kFloorPassOrdinary;
    int last = -1;
    for (int k = 0; k < kv::kSubFrameBeams; ++k)
        if (Data.Beam[k][kSubBeamMark] != -1) last = k;
    const int nx = Data.Data[kSubCountX], ny = Data.Data[kSubCountX + 1];
    const int maxPoint = std::clamp<int>(Work.MaxPoint, -1, kv::kSubGridPoints - 1);
    std::array<float, 100> Loads{};
    ELoadOnGrid.fill(0.0f);
    const int xyX = Work.GridFlag ? 0 : -1, xyY = Work.GridFlag ? 1 : -1;
    const float CosA = Flat ? 1.0f : std::cos(aRad);
    // Bent sides as the span has them; a cantilever edge carries no girder.
    std::array<int, 4> bent{};
    for (int k = 0; k < 4; ++k) bent[k] = Work.CantiLine[k] != 0 ? 0 : BentNodeNum[k];
    const auto pt = [&](int i) { return TPos{Work.SubGrid[i].x, Work.SubGrid[i].y}; };
    const auto corner = [&](int c) { return TPos{Work.MainGrid[c].x, Work.MainGrid[c].y}; };

    // 1. The slab panels.
    const int nPanels = std::clamp<int>(Work.SlabNum, 0, kv::kSubFrameSlabs);
    for (int panel = 0; panel < nPanels; ++panel) {
        const auto& v = Work.SlabView[panel];
        const std::array<int, 4> pc = {v[0], v[1], v[2], v[3]};
        if (*std::max_element(pc.begin(), pc.end()) > maxPoint) continue;
        const int mark = PanelSlabMark(Data, pc[0]);
        if (mark < 0 || mark >= SlabName.size()) continue;
        const int row = ListRow(SlabName, mark);
        if (row < 0) continue;
        TRectArray unit = {pt(pc[0]), pt(pc[1]), pt(pc[2]), pt(pc[3])};
        std::array<int, 4> sideGirders{}, offLine{};
        std::array<float, 4> offset{};
        int i0 = 0, j0 = 0, i3 = 0, j3 = 0;
        SubPointPos(pc[0], nx, i0, j0);
        SubPointPos(pc[3], nx, i3, j3);
        const bool touches[4] = {j0 == 0, j3 == ny + 1, i0 == 0, i3 == nx + 1};
        const int panelCorner[4] = {pc[0], pc[2], pc[0], pc[1]};
        for (int k = 0; k < 4; ++k) {
            if (!touches[k] || Work.CantiLine[k] != 0) continue;
            sideGirders[k] = MainBeamNum[k];
            offset[k] = Len(corner(kFirstCorner[k]), pt(panelCorner[k]), k < 2 ? xyX : xyY);
            offLine[k] = BentNodeNum[k];
        }
        CheckSubBeam(Data, Work, sideGirders, last, panel);

        TPanelLoad L;
        if (!SubFramePanelLoad(row, CosA, aRad, L)) continue;
        TPosArray polygon{};
        int nPoint = 4;
        for (int i = 0; i < 4; ++i) polygon[i] = unit[i];
        if (offLine[0] + offLine[1] + offLine[2] + offLine[3] > 0)
            SetRealPos(unit, sideGirders, offLine, SpanOutline, polygon, nPoint);
        if (ordinary && GlobalOpt[kOptZWallWeight] > 0 && nWallOnSlab > 0) {
            const float w = GetZWallWeight(unit);
            L.FrameLoad += w;
            L.SeismicLoad += w;
        }
        CalcOneSlab(unit, Loads, sideGirders, offLine, offset, polygon, nPoint, pc, L);
    }

    // 2. The sub-beams: own weights, walls and member loads at their ends,
    // then the loads of their points handed on level by level.
    if (last >= 0) {
        if (ordinary) CalcSubBeam(Loads, bent, HalfWidth, last, Work, Data);
        TSubBeamHandOn(Data, Work, last, Loads, ELoadOnGrid).Run();
    }

    // 3. The points on the span's sides go to its girders.
    SidePointsToGirders(Data, Work, bent, Loads);

    // 4. The span's corner points go to the corner nodes (kN).
    for (int c = 0; c < 4; ++c) {
        const int q = Work.GridCorner[c];
        const int node = MainNodeID[c];
        if (q < 0 || q > maxPoint) continue;
        if (node >= 1 && node < static_cast<int>(fLoad.NodeLoadArray.size()))
            fLoad.NodeLoadArray[node][0] += Loads[q] / 1000.0f;
        if (ordinary && node >= 1 && node < static_cast<int>(fLoad.NodeELoadArray.size()))
            fLoad.NodeELoadArray[node] += ELoadOnGrid[q] / 1000.0f;
    }
}

// The load of a panel of slab row `row` in the pass's case, with the snow
// and wind counts of the floor in the ordinary pass; false when the panel
// takes no part in the case.
bool TFloorLoadPass::SubFramePanelLoad(int row, float CosA, float aRad, TPanelLoad& L) {
    const int floor = std::clamp(fLoad.TargetKai, 0, kMaxFloor - 1);
    const kv::SlabLoad& entry = SlabList[row];
    L.SlabRow = row;
    L.CosA = CosA;
    L.XY = entry.XY;
    if (FloorCase == kFloorPassOrdinary) {
        L.FrameLoad = static_cast<float>(entry.TotalLoad[3]) / 1000.0f;
        L.SeismicLoad = static_cast<float>(entry.TotalLoad[4]) / 1000.0f;
        if (SnowOpt[kSnowKind] > 0 && entry.Snow) {
            ++fLoad.SnowIndex[floor];
            float snow = 0.0f;
            if (SnowOpt[kSnowKind] > 1) fLoad.CalcSnowLoad(aRad, snow);
            if (SnowOpt[kSnowKind] > 1 && snow > 0.001f) {
                const float h = snow / 10000.0f;
                L.SnowFlag = 1;
                L.SnowLong = static_cast<float>(StrOpt(kMatSnowLong)) / 100.0f * h;
                L.SnowSeismic = h * static_cast<float>(StrOpt(kMatSnowShort)) / 100.0f;
            }
        }
        if (entry.Wind &&
            std::any_of(entry.WindLoad.begin(), entry.WindLoad.end(), [](int16_t w) { return w != 0; }))
            ++fLoad.WindIndex[floor];
    } else if (FloorCase == kFloorPassSnowCase) {
        // The full snow of the roof slope on the snow-marked panels,
        // whatever the region.
        float snow = 0.0f;
        if (entry.Snow) fLoad.CalcSnowLoad(aRad, snow);
        if (!(snow > 0.001f)) return false;
        L.SnowFlag = FloorCase;
        L.SnowLong = snow / 10000.0f;
    } else if (FloorCase == kFloorPassMatCase) {
        // The unit ground pressure (1 kN/m2), two-way to the nearest
        // side, on every panel with a floor load.
        L.SnowFlag = FloorCase;
        L.FrameLoad = 0.1f;
        L.XY = 0;
        L.CosA = 1.0f;
    } else {
        L.SnowFlag = FloorCase;
        L.FrameLoad = fCalc.CaseSlabLoad(row, aRad);
    }

    // The wind case: the entry's coefficient of the case times the
    // velocity pressure acts on the developed area of the panel; a panel
    // that takes no wind in the case takes no part.
    if (FloorCase == kFloorPassWindCase) {
        L.FrameLoad = fLoad.Wind().WindSlabLoad(entry);
        L.CosA = 1.0f;
        if (L.FrameLoad == 0.0f) return false;
    }
    return true;
}

// The points on the span's sides go to its girders; on a side without
// girders (a cantilever edge, a same-node side, a side where no girder was
// found) they go to the side's corners by position.
void TFloorLoadPass::SidePointsToGirders(const kv::SubFrame& Data, const kv::SubFrameWork& Work,
                                         const std::array<int, 4>& bent, std::array<float, 100>& Loads) {
    const bool ordinary = FloorCase == kFloorPassOrdinary;
    const int nx = Data.Data[kSubCountX], ny = Data.Data[kSubCountX + 1];
    const int maxPoint = std::clamp<int>(Work.MaxPoint, -1, kv::kSubGridPoints - 1);
    const int xyX = Work.GridFlag ? 0 : -1, xyY = Work.GridFlag ? 1 : -1;
    const auto pt = [&](int i) { return TPos{Work.SubGrid[i].x, Work.SubGrid[i].y}; };
    for (int k = 0; k < 4; ++k) {
        const bool alongX = k < 2;
        const int code = alongX ? xyX : xyY;
        const int n = alongX ? nx : ny;
        const int first = Work.GridCorner[kFirstCorner[k]], lastPt = Work.GridCorner[kLastCorner[k]];
        if (first < 0 || first > maxPoint || lastPt < 0 || lastPt > maxPoint) continue;
        const bool girders = MainBeamNum[k] > 0 && Work.CantiLine[k] == 0;
        const float sideLen = Len(pt(first), pt(lastPt), code);
        for (int m = 1; m <= n; ++m) {
            const int q = alongX ? SubPointIndex(m, k == 0 ? 0 : ny + 1, nx)
                                 : SubPointIndex(k == 2 ? 0 : nx + 1, m, nx);
            const int o = alongX ? SubPointIndex(m, k == 0 ? ny + 1 : 0, nx)
                                 : SubPointIndex(k == 2 ? nx + 1 : 0, m, nx);
            if (q < 0 || q > maxPoint || o < 0 || o > maxPoint) continue;
            if (Loads[q] == 0.0f && ELoadOnGrid[q] == 0.0f) continue;
            const float d = Len(pt(first), pt(q), code);
            if (girders) {
                const TPos a = pt(q), b = pt(o);
                if (bent[k] > 0) {
                    CalcMainBeam1Ex(k, a.x, a.y, b.x, b.y, Loads[q], 1);
                    if (ordinary) CalcNodeELoadEx(k, MainBeamNum[k], a.x, a.y, b.x, b.y, ELoadOnGrid[q], 1);
                } else {
                    CalcMainBeam1(k, MainBeamNum[k], d, Loads[q], 1);
                    if (ordinary) CalcNodeELoad(k, MainBeamNum[k], d, ELoadOnGrid[q], 1);
                }
            } else if (sideLen > 0.0f) {
                const float r = std::clamp(d / sideLen, 0.0f, 1.0f);
                Loads[first] += Loads[q] * (1.0f - r);
                Loads[lastPt] += Loads[q] * r;
                ELoadOnGrid[first] += ELoadOnGrid[q] * (1.0f - r);
                ELoadOnGrid[lastPt] += ELoadOnGrid[q] * r;
            }
            Loads[q] = 0.0f;
            ELoadOnGrid[q] = 0.0f;
        }
    }
}

void TFloorLoadPass::CheckSubBeam(const kv::SubFrame& Data, const kv::SubFrameWork& Work,
                                  std::array<int, 4>& SideGirders, int nBeam, int Panel) {
    kv::CheckSubBeam(Data, Work, SideGirders, nBeam, Panel);
}

void TFloorLoadPass::SetRealPos(TRectArray& SlabUnit, const std::array<int, 4>& SideGirders,
                                const std::array<int, 4>& OffLine, const TPosArray& SpanOutline,
                                TPosArray& Polygon, int& nPoint) {
    for (int i = 0; i < 4; ++i) Polygon[i] = SlabUnit[i];
    nPoint = 4;
    const TPos B0 = SpanOutline[0], B1 = SpanOutline[1], B2 = SpanOutline[2], B3 = SpanOutline[3];
    // Per side: the outline's line, the two panel corners on it with the
    // panel edge each moves along (the edge's other corner), and the panel
    // sides across it.
    struct TSide {
        TPos l1, l2;
        int c1, o1, c2, o2;
        int across1, across2;
    };
    const TSide sides[4] = {{B0, B1, 0, 2, 1, 3, 2, 3},
                            {B2, B3, 2, 0, 3, 1, 2, 3},
                            {B0, B2, 0, 1, 2, 3, 0, 1},
                            {B1, B3, 1, 0, 3, 2, 0, 1}};
    for (int k = 0; k < 4; ++k) {
        if (OffLine[k] <= 0) continue;
        const TSide& sd = sides[k];
        const TRectArray old = SlabUnit;
        TPos r;
        if (Cross(old[sd.c1], old[sd.o1], sd.l1, sd.l2, r)) SlabUnit[sd.c1] = r;
        if (Cross(old[sd.c2], old[sd.o2], sd.l1, sd.l2, r)) SlabUnit[sd.c2] = r;

        // The panel edges across the side that lie on a sub-beam or an
        // interior line meet the real girder line of the side; the nodes of
        // the side between the two crossings belong to the panel.
        int lower = 1, upper = std::clamp(MainNodeNum[k], 0, kMaxSideNodes) + 1;
        const int across[2] = {sd.across1, sd.across2};
        const int corners[2] = {sd.c1, sd.c2};
        const int others[2] = {sd.o1, sd.o2};
        for (int e = 0; e < 2; ++e) {
            if (SideGirders[across[e]] != 0) continue;
            const TPos a = SlabUnit[corners[e]], b = SlabUnit[others[e]];
            float x0 = 0.0f, y0 = 0.0f;
            int seg = -1;
            SearchPosOnBeam(k, a.x, a.y, b.x, b.y, x0, y0, seg);
            if (seg < 1) continue;
            Polygon[corners[e]] = {x0, y0};
            if (e == 0)
                lower = seg;
            else
                upper = seg;
        }
        for (int i = lower; i <= upper - 1 && nPoint < static_cast<int>(Polygon.size()); ++i)
            if (i >= 1 && i <= kMaxSideNodes)
                Polygon[nPoint++] = {MainNodePos[k][i][0], MainNodePos[k][i][1]};
    }
}

} // namespace kv6
