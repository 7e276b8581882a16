// The floor pass: the floor loads of every span's floor-framing pattern are
// carried to the girders, sub-beams and nodes.  Each slab panel is cut into
// small elements whose load goes to the nearest supporting side of the
// panel; sub-beams then hand the loads gathered at their points on to their
// ends, level by level, until everything has reached a girder or a corner
// node.  The same pass books the floor area, the seismic weights of the
// slabs and the effective slab widths of the girders.
//
// Units: model plan positions and levels in mm until the span is converted
// to cm; inside a span cm, cm2, N/cm2 and N; seismic weights in kN.
#include "calc/FloorPass.h"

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
#include <unordered_map>
#include <vector>
#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#endif

namespace kv6 {

// Per target slot of a recorded panel, from its first booking: the first
// slot with the same target (kNoTarget: none) and the target's value (bits)
// before and after the panel.
template <class TBits> struct TPanelTargets {
    std::vector<uint16_t> Group;
    std::vector<TBits> Before, After;
    size_t Bytes() const { return Group.size() * (sizeof(uint16_t) + 2 * sizeof(TBits)); }
};

// The loads a level panel books, in booking order: each a target (a slot,
// see below) and the value added to it, with the girder deflection terms
// apart.  The key is every input the element loop reads, bit for bit.
struct TPanelRecord {
    float Area = 0.0f;
    std::vector<uint16_t> Slot;
    std::vector<float> Value;
    std::vector<uint16_t> Used; // the slots booked, each once
    TPanelTargets<uint32_t> Floats;
    std::vector<uint16_t> DispSegment; // side * 11 + segment
    std::vector<double> DispValue;
    std::vector<uint16_t> DispUsed;
    TPanelTargets<uint64_t> Doubles;
    size_t Bytes() const {
        return Slot.size() * (sizeof(uint16_t) + sizeof(float)) + Used.size() * sizeof(uint16_t) +
               Floats.Bytes() + DispSegment.size() * (sizeof(uint16_t) + sizeof(double)) +
               DispUsed.size() * sizeof(uint16_t) + Doubles.Bytes();
    }
};

struct TPanelReuse {
    std::unordered_map<std::string, TPanelRecord> Panels;
    TPanelReuseStats Stats;
};

namespace {

constexpr int kMaxSideGirders = 10; // girders a span side holds
constexpr int kMaxSideNodes = 9;    // intermediate nodes a span side holds

// First and last corner of each span side.
constexpr int kFirstCorner[4] = {0, 2, 0, 1};
constexpr int kLastCorner[4] = {1, 3, 2, 3};

// Grid rectangle of a span.
struct TSpanBox {
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Grid point of corner c.
    int CX(int c) const { return c == 0 || c == 2 ? x1 : x2; }
    int CY(int c) const { return c < 2 ? y1 : y2; }
    // Side k walks from `From` to `To` along X (sides 0, 1) or Y (2, 3) on
    // the fixed row or column.
    bool AlongX(int k) const { return k < 2; }
    int Fixed(int k) const { return k == 0 ? y1 : k == 1 ? y2 : k == 2 ? x1 : x2; }
    int From(int k) const { return AlongX(k) ? x1 : y1; }
    int To(int k) const { return AlongX(k) ? x2 : y2; }
    int PX(int k, int t) const { return AlongX(k) ? t : Fixed(k); }
    int PY(int k, int t) const { return AlongX(k) ? Fixed(k) : t; }
};

bool SpanBox(int s, TSpanBox& b) {
    if (s < 0 || s > nSpanList || s >= kSpanListCount) return false;
    const auto& sp = SpanList[s];
    b = {sp[0], sp[1], sp[2], sp[3]};
    return b.x1 >= 0 && b.y1 >= 0 && b.x1 < b.x2 && b.y1 < b.y2 && b.x2 <= JikuKaiNum[0] &&
           b.y2 <= JikuKaiNum[1] && b.x2 < kMaxAxis && b.y2 < kMaxAxis;
}

TPos NodePosMm(int ix, int iy) {
    return {GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1)};
}

float Len(TPos a, TPos b, int xy) {
    return LineLen(a.x, a.y, b.x, b.y, xy);
}

TPos Developed(TPos p, float a, float b, float c, float aRad) {
    TPos q;
    PosOnPlane(p.x, p.y, a, b, c, aRad, q.x, q.y);
    return q;
}

// The crossing of the line p1-p2 with the line p3-p4; false when they are
// parallel.
bool Cross(TPos p1, TPos p2, TPos p3, TPos p4, TPos& r) {
    return kv::GetCrossPoint(r.x, r.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
}

float Heron(TPos a, TPos b, TPos c) {
    const double x = kv::SegmentLength(a.x, a.y, b.x, b.y), y = kv::SegmentLength(b.x, b.y, c.x, c.y),
                 z = kv::SegmentLength(c.x, c.y, a.x, a.y);
    const double s = (x + y + z) / 2.0;
    const double q = s * (s - x) * (s - y) * (s - z);
    return q > 0.0 ? static_cast<float>(std::sqrt(q)) : 0.0f;
}

// Inclination (rad) and true length (m) of the girder between two grid
// points.
void GetGirderSlope(int ix1, int iy1, int ix2, int iy2, float& angle, float& length) {
    const TPos s = NodePosMm(ix1, iy1), e = NodePosMm(ix2, iy2);
    float L = Len(s, e, -1);
    const float dz = std::abs(static_cast<float>(NodeInfo[ix1][iy1][kNodeLevel]) -
                              static_cast<float>(NodeInfo[ix2][iy2][kNodeLevel]));
    angle = 0.0f;
    if (dz > 0.1f && L > 0.0f) {
        angle = std::atan(dz / L);
        L = std::sqrt(L * L + dz * dz);
    }
    length = L * 0.001f;
}


// Nearest integer of a float in the current rounding mode, as std::lrint
// (the library call is not inlined).
long NearestLong(float v) {
#if defined(__x86_64__) || defined(_M_X64)
    return _mm_cvtss_si64(_mm_set_ss(v));
#else
    return std::lrint(v);
#endif
}

// Booking targets of a panel's recorded loads, named by their place in the
// span so that a kept panel books onto the girders and nodes of the span at
// hand: results 5..9 of the girder of segment s of side k, the node at the
// start or the end of that segment, a sub-grid point's load or weight
// correction.
constexpr int kSegSlots = 11;
constexpr int kGirderSlot0 = 0;
constexpr int kStartNodeSlot0 = kGirderSlot0 + 4 * kSegSlots * 5;
constexpr int kEndNodeSlot0 = kStartNodeSlot0 + 4 * kSegSlots;
constexpr int kLoadSlot0 = kEndNodeSlot0 + 4 * kSegSlots;
constexpr int kELoadSlot0 = kLoadSlot0 + 100;
constexpr int kSlotCount = kELoadSlot0 + kv::kSubGridPoints;
constexpr uint16_t kNoTarget = 0xFFFF;
static_assert(kSlotCount < kNoTarget);

int GirderSlot(int k, int seg, int item) {
    return kGirderSlot0 + (k * kSegSlots + seg) * 5 + (item - 5);
}

int Segments10(int n) {
    return std::clamp(n, 0, 10);
}

// The recorded form of TFloorLoadPass::CalcMainBeam1 (nStat 0) and of the load
// terms of its segment: the same arithmetic, the values kept instead of
// added.
void RecordGirderLoad(TPanelRecord& r, const std::array<float, 11>& len, int n0, int BeamNum, float dist,
                      float pload, bool disp) {
    float c = 0.0f;
    for (int k = 1; k <= Segments10(BeamNum); ++k) {
        const float L = len[k];
        if (c < dist && dist < c + L) {
            const float a = dist - c;
            if (L <= 0.0f) return;
            const float P = pload;
            const float b = L - a;
            const float CL = -P * a * b * b / (L * L);
            const float CR = P * a * a * b / (L * L);
            const float QL = P * b / L, QR = P * a / L;
            const float M0 = a / L > 0.5f ? L * QL / 2.0f : L * QR / 2.0f;
            const float v[5] = {CL / 100000.0f, CR / 100000.0f, M0 / 100000.0f, QL / 1000.0f, QR / 1000.0f};
            for (int i = 0; i < 5; ++i) {
                r.Slot.push_back(static_cast<uint16_t>(GirderSlot(n0, k, 5 + i)));
                r.Value.push_back(v[i]);
            }
            if (disp) {
                r.DispSegment.push_back(static_cast<uint16_t>(n0 * kSegSlots + k));
                r.DispValue.push_back(dtyp_50(L / 100.0, a / 100.0, b / 100.0, P / 1000.0));
            }
            return;
        }
        if (k > 1 && std::abs(dist - c) < 0.001f) {
            r.Slot.push_back(static_cast<uint16_t>(GirderSlot(n0, k - 1, 9)));
            r.Value.push_back(pload / 2000.0f);
            r.Slot.push_back(static_cast<uint16_t>(GirderSlot(n0, k, 8)));
            r.Value.push_back(pload / 2000.0f);
            return;
        }
        c += L;
    }
}

// The recorded form of TFloorLoadPass::CalcNodeELoad.
void RecordNodeWeight(TPanelRecord& r, const std::array<float, 11>& len, int n0, int BeamNum, float dist,
                      float pload) {
    const float W = pload / 1000.0f;
    float c = 0.0f;
    for (int k = 1; k <= Segments10(BeamNum); ++k) {
        const float L = len[k];
        if (c < dist && dist < c + L) {
            const float a = dist - c;
            r.Slot.push_back(static_cast<uint16_t>(kStartNodeSlot0 + n0 * kSegSlots + k));
            r.Value.push_back(W * (L - a) / L);
            r.Slot.push_back(static_cast<uint16_t>(kEndNodeSlot0 + n0 * kSegSlots + k));
            r.Value.push_back(W * a / L);
            return;
        }
        if (k > 1 && std::abs(dist - c) < 0.001f) {
            r.Slot.push_back(static_cast<uint16_t>(kStartNodeSlot0 + n0 * kSegSlots + k));
            r.Value.push_back(W);
            return;
        }
        c += L;
    }
}

template <class T> void AppendBits(std::string& key, const T& v) {
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}


// The targets of one kind of a panel's recorded loads (floats or the
// doubles of the girder deflection terms), resolved for the span at hand.
// A target's sum depends only on its value before the panel and the values
// added to it, in their order; so a target that holds, bit for bit, the
// value it held when the panel was recorded is given the value it reached
// then, and the additions are replayed for the others (all of them at the
// first booking, which records the values before and after).  The shortcut
// needs the targets shared among the slots as they were when recorded (one
// node reached from two sides, say).
template <class T, class TBits> struct TTargets {
    // Left unset: each entry is written before it is read.
    std::array<T*, kSlotCount> Of;     // per slot, the sink when the span lacks it
    std::array<T*, kSlotCount> Target; // per used slot
    std::array<uint16_t, kSlotCount> Group;
    T Sink{};

    static TBits Bits(const T* p) {
        TBits b{};
        std::memcpy(&b, p, sizeof b);
        return b;
    }

    // used: the slots booked; returns whether any addition is to be
    // replayed (those of the targets settled go to the sink).
    bool Settle(const std::vector<uint16_t>& used, bool record, TPanelTargets<TBits>& kept) {
        const size_t n = used.size();
        for (size_t i = 0; i < n; ++i) {
            Target[i] = Of[used[i]];
            Group[i] = Target[i] == &Sink ? kNoTarget : static_cast<uint16_t>(i);
            for (size_t j = 0; j < i && Group[i] != kNoTarget; ++j)
                if (Target[j] == Target[i]) {
                    Group[i] = Group[j];
                    break;
                }
        }
        if (record) {
            kept.Group.assign(Group.begin(), Group.begin() + static_cast<std::ptrdiff_t>(n));
            kept.Before.resize(n);
            for (size_t i = 0; i < n; ++i) kept.Before[i] = Bits(Target[i]);
            return true;
        }
        if (!std::equal(kept.Group.begin(), kept.Group.end(), Group.begin())) return true;
        bool replay = false;
        for (size_t i = 0; i < n; ++i) {
            if (Group[i] != i) continue; // no target, or a target seen before
            if (Bits(Target[i]) != kept.Before[i]) {
                replay = true;
                continue;
            }
            std::memcpy(Target[i], &kept.After[i], sizeof(T));
            for (size_t j = i; j < n; ++j)
                if (Group[j] == i) Of[used[j]] = &Sink;
        }
        return replay;
    }
    void KeepAfter(const std::vector<uint16_t>& used, TPanelTargets<TBits>& kept) const {
        kept.After.resize(used.size());
        for (size_t i = 0; i < used.size(); ++i) kept.After[i] = Bits(Target[i]);
    }
};

// Books a panel's recorded loads onto the span at hand: the same additions,
// target by target and in the same order, as cutting the panel makes (a
// girder or node the span lacks takes nothing, as there).  `record` marks
// the first booking.
void ApplyPanel(TFloorLoadPass& c, TPanelRecord& r, std::array<float, 100>& Loads, bool record) {
    const auto girder = [&](int k, int seg) -> WorkForBeam* {
        const int row = c.MainBeamID[k][seg];
        return row >= 0 && row < static_cast<int>(WorkBeam.size()) ? &WorkBeam[static_cast<size_t>(row)] : nullptr;
    };
    TTargets<float, uint32_t> f;
    const auto weight = [&](int node) -> float* {
        return node >= 1 && node < static_cast<int>(c.Load().NodeELoadArray.size())
                   ? &c.Load().NodeELoadArray[static_cast<size_t>(node)]
                   : &f.Sink;
    };
    static constexpr int kLast[4] = {1, 3, 2, 3};
    for (const uint16_t u : r.Used) {
        float* p = &f.Sink;
        if (u < kStartNodeSlot0) {
            const int seg = (u - kGirderSlot0) / 5, item = 5 + (u - kGirderSlot0) % 5;
            if (WorkForBeam* g = girder(seg / kSegSlots, seg % kSegSlots)) p = &g->Rslt[static_cast<size_t>(item)];
        } else if (u < kEndNodeSlot0) {
            const int seg = u - kStartNodeSlot0;
            p = weight(c.MainBeamNodeID[seg / kSegSlots][seg % kSegSlots]);
        } else if (u < kLoadSlot0) {
            const int seg = u - kEndNodeSlot0, k = seg / kSegSlots, n = seg % kSegSlots;
            p = weight(n < Segments10(c.MainBeamNum[k]) ? c.MainBeamNodeID[k][n + 1] : c.MainNodeID[kLast[k]]);
        } else if (u < kELoadSlot0) {
            p = &Loads[static_cast<size_t>(u - kLoadSlot0)];
        } else {
            p = &c.ELoadOnGrid[static_cast<size_t>(u - kELoadSlot0)];
        }
        f.Of[u] = p;
    }
    if (f.Settle(r.Used, record, r.Floats)) {
        const size_t n = r.Slot.size();
        const uint16_t* slot = r.Slot.data();
        const float* value = r.Value.data();
        for (size_t i = 0; i < n; ++i) *f.Of[slot[i]] += value[i];
    }
    if (record) f.KeepAfter(r.Used, r.Floats);

    // The deflection terms, per girder member (slot: side * 11 + segment).
    if (r.DispSegment.empty()) return;
    TTargets<double, uint64_t> d;
    for (const uint16_t u : r.DispUsed) {
        double* p = &d.Sink;
        const int k = u / kSegSlots, seg = u % kSegSlots;
        const int row = c.MainBeamID[k][seg];
        if (girder(k, seg) != nullptr && c.Load().CalcDisp == 1 && row < static_cast<int>(BeamInfo.size())) {
            const int m = BeamInfo[static_cast<size_t>(row)][kBeamNumber];
            if (m >= 0 && m < static_cast<int>(c.Load().BeamDisp.size()))
                p = &c.Load().BeamDisp[static_cast<size_t>(m)];
        }
        d.Of[u] = p;
    }
    if (d.Settle(r.DispUsed, record, r.Doubles))
        for (size_t i = 0; i < r.DispSegment.size(); ++i) *d.Of[r.DispSegment[i]] += r.DispValue[i];
    if (record) d.KeepAfter(r.DispUsed, r.Doubles);
}

} // namespace


// ---------------------------------------------------------------------------
// The floor
// ---------------------------------------------------------------------------

void TLoadStage::CalcOneFloor() {
    fFloorPass.FloorPass(kFloorPassOrdinary);
    fFloorPass.FloorGirders();
    CalcFloorSections();
    fFloorPass.FloorNodeLoads();
    CheckMemberKinds();
}

// The run's hook: the default is the load stage's.
void TTheCalc::CalcOneFloor() {
    fLoad.CalcOneFloor();
}

void TFloorLoadPass::FloorGirders() {
    // Cantilever slabs, additional member loads and wind loads of the
    // girders, along X then along Y from every grid point.
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    for (int i = 0; i <= nX && i < kMaxAxis; ++i)
        for (int j = 0; j <= nY && j < kMaxAxis; ++j)
            for (int dir = 0; dir < 2; ++dir) {
                if (dir == 0 ? i >= nX : j >= nY) continue;
                const int b = NodeInfo[i][j][kNodeBeamX + dir];
                if (b < 0 || b >= static_cast<int>(BeamInfo.size())) continue;
                const BeamRow& row = BeamInfo[b];
                const int len = std::max<int>(row[kBeamSpan], 0);
                const int ie = dir == 0 ? std::min(i + len, nX) : i;
                const int je = dir == 0 ? j : std::min(j + len, nY);
                if (row[kBeamCanti] > 0 || row[kBeamLoad] != -1) {
                    float angle = 0.0f, length = 0.0f;
                    GetGirderSlope(i, j, ie, je, angle, length);
                    if (row[kBeamCanti] > 0)
                        fLoad.CalcCantiSlab(b, NodeInfo[i][j][kNodeNumber], NodeInfo[ie][je][kNodeNumber],
                                            angle, length);
                    if (row[kBeamLoad] != -1)
                        fLoad.GirderLoads().CalcMainBeam2(length, angle, b, row[kBeamLoad], 0);
                }
                if ((row[kBeamWindLoad1] > 0 || row[kBeamWindLoad2] > 0) && fLoad.TargetKai >= 0 &&
                    fLoad.TargetKai < kMaxFloor)
                    ++fLoad.WindIndex[fLoad.TargetKai];
            }
}

void TFloorLoadPass::FloorNodeLoads() {
    // Node loads into the seismic weight of the floor (0.1 kN).
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    for (int i = 0; i <= nX && i < kMaxAxis; ++i)
        for (int j = 0; j <= nY && j < kMaxAxis; ++j) {
            const int e = NodeInfo[i][j][kNodeLoad];
            if (e == -1) continue;
            if (e < 0 || e > nNodeLoad || e >= kNodeLoadCount) continue;
            fCalc.SetELoad(-1, 10, 0, static_cast<float>(NodeLoadList[e].PLoad) / 10.0f);
        }
}

namespace {

// One span of the floor pass: its pattern made on the span's sub-grid, the
// plane of its corners, its sides' girders, all developed into the roof
// plane when the span slopes and converted to cm, then the pattern's loads
// carried by the pass.
class TFloorSpan {
public:
    TFloorSpan(TFloorLoadPass& pass, int nCase, int s, const TSpanBox& box, kv::SubFrame& pattern,
               kv::SubFrameWork& work)
        : fPass(pass), Case(nCase), Ordinary(nCase == kFloorPassOrdinary), S(s), Box(box), Pattern(pattern),
          Work(work) {}
    void Run();

private:
    TFloorLoadPass& fPass;
    const int Case;
    const bool Ordinary;
    const int S;
    const TSpanBox Box;
    kv::SubFrame& Pattern;
    kv::SubFrameWork& Work;
    TPosArray outline{};
    std::array<int, 4> same{}, bent{};
    // The plane of the span's corners (SetPlaneVal); state 0 a sloping
    // plane, others flat.
    float a = 0.0f, b = 0.0f, c = 0.0f, aRad = 0.0f;
    int state = -1;

    bool MakeGrid();
    void SetSides();
    void SetPlane();
    void Develop();
    void FindSideGirders();
    void ToCm();
    float GirderHalfWidth() const;
    void EffectiveSlabWidths(float halfWidth) const;
};

void TFloorSpan::Run() {
    if (!MakeGrid()) return;
    SetSides();
    SetPlane();
    const bool flat = state != 0;
    if (!flat) Develop();
    FindSideGirders();
    ToCm();
    const float halfWidth = GirderHalfWidth();
    EffectiveSlabWidths(halfWidth);
    fPass.CalcSubFrame(Pattern, Work, halfWidth, outline, bent, flat, aRad);
}

// The span's pattern on its sub-grid, with the corner nodes; false when the
// span takes no floor load.
bool TFloorSpan::MakeGrid() {
    const int p = NodeInfo[Box.x1][Box.y1][kNodeSlab];
    if (p < 0 || p >= kSlabInfoCount) return false;
    Pattern = SlabInfo[p];
    // The mat case spans the slabs over the sub-beams that take no
    // ground reaction (the floor file keeps them).
    if (Case == kFloorPassMatCase) RemoveMatSubBeams(Pattern);
    Work = kv::SubFrameWork{};
    for (int k = 0; k < 4; ++k) {
        const TPos q = NodePosMm(Box.CX(k), Box.CY(k));
        Work.MainGrid[k] = {q.x, q.y};
        outline[k] = q;
    }
    fPass.SetSameNode(S, same);
    // A stored division that no longer fits the span leaves it unloaded.
    if (!MakeSubGrid(Pattern, Work, false)) return false;
    for (int k = 0; k < 4; ++k) fPass.MainNodeID[k] = NodeInfo[Box.CX(k)][Box.CY(k)][kNodeNumber];
    SetCantiLine(Box.y1, Box.y2, Box.x1, Box.x2, Work);
    MakeSubView(Pattern, Work);
    MakeSlabView(Pattern, Work);
    const bool anyCanti =
        std::any_of(Work.CantiLine.begin(), Work.CantiLine.end(), [](int v) { return v != 0; });
    return !((!Ordinary || !anyCanti) && Work.SlabNum == 1 && Work.SlabMarkNum == 0 &&
             Case != kFloorPassMatCase);
}

// The span tables cleared, the side nodes set and the outline widened over
// bent sides.
void TFloorSpan::SetSides() {
    fPass.MainBeamNum.fill(0);
    fPass.MainNodeNum.fill(0);
    for (int k = 0; k < 4; ++k) {
        fPass.MainBeamID[k].fill(0);
        fPass.MainBeamNodeID[k].fill(0);
        fPass.MainBeamLen[k].fill(0.0f);
    }
    fPass.SetMainNode(S, bent);
    if (bent[0] + bent[1] + bent[2] + bent[3] >= 1) fPass.SetSubFrameOutline(S, outline, bent);
}

// The plane of the span's corners (levels in mm).
void TFloorSpan::SetPlane() {
    std::array<TPlanePoint, 4> P{};
    for (int k = 0; k < 4; ++k)
        P[k] = {Work.MainGrid[k].x, Work.MainGrid[k].y,
                static_cast<float>(NodeInfo[Box.CX(k)][Box.CY(k)][kNodeLevel])};
    if (nOptB > 0) {
        if (same[0] == 1) P[0][2] = P[1][2];
        if (same[0] == 2) P[1][2] = P[0][2];
        if (same[1] == 1) P[2][2] = P[3][2];
        if (same[1] == 2) P[3][2] = P[2][2];
        if (same[2] == 1) P[0][2] = P[2][2];
        if (same[2] == 2) P[2][2] = P[0][2];
        if (same[3] == 1) P[1][2] = P[3][2];
        if (same[3] == 2) P[3][2] = P[1][2];
    }
    // The ground pressure acts on the flat plan of the lowest floor.
    if (Case != kFloorPassMatCase) SetPlaneVal(P[0], P[1], P[2], P[3], a, b, c, aRad, state);
    if (Ordinary && state == 1) AddCheckMessage(224, 0, Box.y1, fPass.Load().TargetKai, Box.x1);
}

// Every later length and area is the true one in the roof plane.
void TFloorSpan::Develop() {
    auto dev = [&](kv::SinglePoint& q) {
        const TPos r = Developed({q.x, q.y}, a, b, c, aRad);
        q = {r.x, r.y};
    };
    for (auto& q : Work.MainGrid) dev(q);
    for (int i = 0; i <= Work.MaxPoint && i < kv::kSubGridPoints; ++i) dev(Work.SubGrid[i]);
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= fPass.MainNodeNum[k] + 1; ++i) {
            const TPos r = Developed({fPass.MainNodePos[k][i][0], fPass.MainNodePos[k][i][1]}, a, b, c, aRad);
            fPass.MainNodePos[k][i] = {r.x, r.y};
        }
    for (int i = 0; i < 4; ++i) outline[i] = Developed(outline[i], a, b, c, aRad);
}

// Girders along the sides.
void TFloorSpan::FindSideGirders() {
    for (int k = 0; k < 4; ++k) {
        if (same[k] != 0 || Work.CantiLine[k] == 1) {
            fPass.MainBeamNum[k] = -1;
            continue;
        }
        const int item = Box.AlongX(k) ? 1 : 2;
        for (int t = Box.From(k); t < Box.To(k); ++t) {
            const int ix = Box.PX(k, t), iy = Box.PY(k, t);
            const int g = NodeInfo[ix][iy][item];
            if (g < 0 || g >= static_cast<int>(BeamInfo.size())) continue;
            if (fPass.MainBeamNum[k] >= kMaxSideGirders) break;
            const int n = ++fPass.MainBeamNum[k];
            fPass.MainBeamID[k][n] = static_cast<int16_t>(g);
            fPass.MainBeamNodeID[k][n] = NodeInfo[ix][iy][kNodeNumber];
            const int te = std::min(t + std::max<int>(BeamInfo[g][kBeamSpan], 0),
                                    Box.AlongX(k) ? JikuKaiNum[0] : JikuKaiNum[1]);
            TPos st = NodePosMm(ix, iy);
            TPos en = NodePosMm(Box.PX(k, te), Box.PY(k, te));
            if (Ordinary && t != Box.From(k) && state != 1 &&
                !ExistOnPlane(a, b, c, st.x, st.y, static_cast<float>(NodeInfo[ix][iy][kNodeLevel]))) {
                if (Box.AlongX(k))
                    AddCheckMessage(225, 0, iy, fPass.Load().TargetKai, ix);
                else
                    AddCheckMessage(225, 1, ix, fPass.Load().TargetKai, iy);
            }
            if (state == 0) {
                st = Developed(st, a, b, c, aRad);
                en = Developed(en, a, b, c, aRad);
            }
            fPass.MainBeamLen[k][n] = Len(st, en, -1);
            if ((Ordinary || Case == kFloorPassMatCase) && g < static_cast<int>(WorkBeam.size()))
                WorkBeam[g].Data[15] += 1;
        }
    }
}

// Everything from here on in cm.
void TFloorSpan::ToCm() {
    for (auto& q : Work.MainGrid) q = {q.x * 0.1f, q.y * 0.1f};
    for (int i = 0; i < 4; ++i) outline[i] = {outline[i].x * 0.1f, outline[i].y * 0.1f};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= fPass.MainNodeNum[k] + 1; ++i)
            fPass.MainNodePos[k][i] = {fPass.MainNodePos[k][i][0] * 0.1f, fPass.MainNodePos[k][i][1] * 0.1f};
        for (int i = 1; i <= fPass.MainBeamNum[k]; ++i) fPass.MainBeamLen[k][i] *= 0.1f;
    }
    for (int i = 0; i <= Work.MaxPoint && i < kv::kSubGridPoints; ++i)
        Work.SubGrid[i] = {Work.SubGrid[i].x * 0.1f, Work.SubGrid[i].y * 0.1f};
}

// Half the mean width of the girders along the sides (cm); the ordinary
// pass books half the slab width of the steel ones.
float TFloorSpan::GirderHalfWidth() const {
    float sum = 0.0f;
    int count = 0;
    for (int k = 0; k < 4; ++k)
        for (int i = 1; i <= fPass.MainBeamNum[k]; ++i) {
            const int g = fPass.MainBeamID[k][i];
            const int r = ListRow(BeamName, BeamInfo[g][kBeamSection]);
            if (r < 0) continue;
            const auto& sec = BeamList[r];
            if (sec[0] == 1) {
                sum += static_cast<float>(sec[3]) / 100.0f;
                if (Ordinary && g < static_cast<int>(WorkBeam.size()))
                    WorkBeam[g].Rslt[4] += static_cast<float>(sec[3]) * 0.5f / 100.0f;
            } else {
                sum += static_cast<float>(sec[2]) / 10.0f;
            }
            ++count;
        }
    return count > 0 ? sum / static_cast<float>(count) / 2.0f : 0.0f;
}

// Effective slab width of the girders (T-shaped sections).
void TFloorSpan::EffectiveSlabWidths(float halfWidth) const {
    const auto mid = [&](int c1, int c2) {
        return TPos{(Work.MainGrid[c1].x + Work.MainGrid[c2].x) / 2.0f,
                    (Work.MainGrid[c1].y + Work.MainGrid[c2].y) / 2.0f};
    };
    const float clearX = std::max(0.0f, Len(mid(0, 1), mid(2, 3), -1) - 2.0f * halfWidth);
    const float clearY = std::max(0.0f, Len(mid(0, 2), mid(1, 3), -1) - 2.0f * halfWidth);
    for (int k = 0; k < 4 && Ordinary; ++k) {
        const float ca = k < 2 ? clearX : clearY;
        for (int i = 1; i <= fPass.MainBeamNum[k]; ++i) {
            const float l = fPass.MainBeamLen[k][i];
            const int g = fPass.MainBeamID[k][i];
            if (l <= 0.0f || g >= static_cast<int>(WorkBeam.size())) continue;
            WorkBeam[g].Rslt[4] += l / 2.0f > ca ? ca * (0.5f - 0.6f * ca / l) : 0.1f * l;
        }
    }
}

} // namespace

void TFloorLoadPass::FloorPass(int nCase) {
    const TCalcTimer timer(fCalc.Times, "load: floor pass (every floor and case)");
    FloorCase = nCase;
    // The messages, the slab-side counts and the effective slab widths are
    // booked by the ordinary pass only; a snow, wind or mat case pass over
    // the same floor repeats none of them.
    const bool ordinary = nCase == kFloorPassOrdinary;
    UpdateFloor();
    // Spans beyond the span list get no floor load: say so once a floor.
    if (ordinary && nSpanOverflow > 0) AddCheckMessage(kSpanOverflowCode, -1, -1, fLoad.TargetKai, -1);
    kv::SubFrame pattern{};
    kv::SubFrameWork work{};
    const int nSpans = std::min<int>(nSpanList, kSpanListCount - 1);
    for (int s = 0; s <= nSpans; ++s) {
        TSpanBox box;
        if (!SpanBox(s, box)) continue;
        TFloorSpan(*this, nCase, s, box, pattern, work).Run();
    }
}

void TFloorLoadPass::SetSameNode(int s, std::array<int, 4>& SameNode) {
    SameNode = {0, 0, 0, 0};
    TSpanBox b;
    if (nOptB <= 0 || !SpanBox(s, b)) return;
    const auto f = [](int x, int y) { return KaiJikuFlag[x][y]; };
    if (f(b.x1, b.y1) == 2)
        SameNode[0] = 1;
    else if (f(b.x1, b.y1) == 3)
        SameNode[2] = 1;
    if (f(b.x2, b.y1) == 1)
        SameNode[0] = 2;
    else if (f(b.x2, b.y1) == 3)
        SameNode[3] = 1;
    if (f(b.x1, b.y2) == 2)
        SameNode[1] = 1;
    else if (f(b.x1, b.y2) == 4)
        SameNode[2] = 2;
    if (f(b.x2, b.y2) == 1)
        SameNode[1] = 2;
    else if (f(b.x2, b.y2) == 4)
        SameNode[3] = 2;
}

void TFloorLoadPass::SetMainNode(int s, std::array<int, 4>& BentNodeNum) {
    BentNodeNum = {0, 0, 0, 0};
    MainNodeNum.fill(0);
    TSpanBox b;
    if (!SpanBox(s, b)) return;
    for (int k = 0; k < 4; ++k) {
        const TPos first = NodePosMm(b.PX(k, b.From(k)), b.PY(k, b.From(k)));
        const TPos last = NodePosMm(b.PX(k, b.To(k)), b.PY(k, b.To(k)));
        MainNodePos[k][0] = {first.x, first.y};
        if (b.To(k) - b.From(k) > 1) {
            const float m = kv::SegmentLength(first.x, first.y, last.x, last.y);
            for (int t = b.From(k) + 1; t < b.To(k) && MainNodeNum[k] < kMaxSideNodes; ++t) {
                const int ix = b.PX(k, t), iy = b.PY(k, t);
                if (NodeInfo[ix][iy][kNodeState] == -1) continue;
                const int n = ++MainNodeNum[k];
                const TPos q = NodePosMm(ix, iy);
                MainNodePos[k][n] = {q.x, q.y};
                if (!kv::IsOnSegment(q.x, q.y, first.x, first.y, last.x, last.y, m)) ++BentNodeNum[k];
            }
        }
        MainNodePos[k][MainNodeNum[k] + 1] = {last.x, last.y};
    }
}

void TFloorLoadPass::SetSubFrameOutline(int s, TPosArray& SpanOutline,
                                        const std::array<int, 4>& BentNodeNum) {
    (void)s;
    std::array<TPos, 4> Q = {SpanOutline[0], SpanOutline[1], SpanOutline[2], SpanOutline[3]};
    for (int k = 0; k < 4; ++k) {
        if (BentNodeNum[k] <= 0) continue;
        const int n = std::clamp(MainNodeNum[k], 0, kMaxSideNodes);
        const TPos st{MainNodePos[k][0][0], MainNodePos[k][0][1]};
        const TPos en{MainNodePos[k][n + 1][0], MainNodePos[k][n + 1][1]};
        const int code = std::abs(st.y - en.y) < 0.1f ? 0 : std::abs(st.x - en.x) < 0.1f ? 1 : -1;
        const float len = Len(st, en, code);
        const float ang = ArcTan1(st.x, st.y, en.x, en.y, code);
        TPosArray quad{};
        quad[0] = Q[0];
        quad[1] = Q[1];
        quad[2] = Q[3];
        quad[3] = Q[2];
        int best = 0;
        float bestD = 0.0f;
        for (int i = 1; i <= n; ++i) {
            const TPos q{MainNodePos[k][i][0], MainNodePos[k][i][1]};
            if (ExistInArea(4, quad, q.x, q.y)) continue;
            float dl = 0.0f, al = 0.0f;
            CalcDistance(q.x, q.y, st.x, st.y, en.x, en.y, len, ang, code, dl, al);
            if (dl > bestD) {
                bestD = dl;
                best = i;
            }
        }
        if (best == 0) continue;
        const TPos q{MainNodePos[k][best][0], MainNodePos[k][best][1]};
        TPos l1, l2;
        PosOnPararel(code, st.x, st.y, en.x, en.y, q.x, q.y, l1.x, l1.y, l2.x, l2.y);
        const std::array<TPos, 4> O = Q;
        // The two corners of the side move onto the parallel line, along the
        // outline's adjacent sides, and 0.1 further out.
        const auto move = [&](int corner, int e1, int e2, float dx, float dy) {
            TPos r;
            if (!Cross(l1, l2, O[e1], O[e2], r)) return;
            Q[corner] = {r.x + dx, r.y + dy};
        };
        if (k == 0) {
            move(0, 0, 2, 0.0f, -0.1f);
            move(1, 1, 3, 0.0f, -0.1f);
        } else if (k == 1) {
            move(2, 0, 2, 0.0f, 0.1f);
            move(3, 1, 3, 0.0f, 0.1f);
        } else if (k == 2) {
            move(0, 0, 1, -0.1f, 0.0f);
            move(2, 2, 3, -0.1f, 0.0f);
        } else {
            move(1, 0, 1, 0.1f, 0.0f);
            move(3, 2, 3, 0.1f, 0.0f);
        }
    }
    for (int i = 0; i < 4; ++i) SpanOutline[i] = Q[i];
}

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

// ---------------------------------------------------------------------------
// One panel
// ---------------------------------------------------------------------------

namespace {

// One panel cut into small elements, each element's load going to the
// nearest sides of the panel that carry it in its short-side direction:
// to their girders, or by position to the side's corner points when the
// side has none.  With a record the loads are recorded instead of booked.
class TPanelCut {
public:
    TPanelCut(TFloorLoadPass& pass, const TRectArray& slabUnit, std::array<float, 100>& loads,
              const std::array<int, 4>& sideGirders, const std::array<int, 4>& offLine,
              const std::array<float, 4>& offset, const TPosArray& polygon, int nPoints,
              const std::array<int, 4>& corners, const TPanelLoad& load);
    // A panel on bent sides counts only the elements inside its real
    // outline and measures its sides along that outline.
    bool Bent() const { return bentPanel; }
    // Cuts the panel; returns its developed area (cm2).
    float Cut(TPanelRecord* record);

private:
    struct TSide {
        TPos a, b;
        int code;
        float len = 0.0f, ang = 0.0f;
    };

    TFloorLoadPass& fPass;
    std::array<float, 100>& Loads;
    const std::array<int, 4>& SideGirders;
    const std::array<float, 4>& Offset;
    const int nPoint;
    const TPanelLoad& Load;
    const TPos P0, P1, P2, P3;
    bool rect = false;
    int cx = -1, cy = -1;
    std::array<TSide, 4> S{};
    float L2 = 0.0f, L3 = 0.0f;
    int nX = 0, nY = 0;
    int XY = 0;
    bool bentPanel = false;
    TPosArray sorted{};
    // Corner points of each panel side.
    int sideA[4] = {}, sideB[4] = {};
    float frame = 0.0f, correction = 0.0f;

    static void Measure(TSide& s) {
        s.len = Len(s.a, s.b, s.code);
        s.ang = ArcTan1(s.a.x, s.a.y, s.b.x, s.b.y, s.code);
    }
    int ShortSide() const;
    void BookElement(TPanelRecord* record, float ea, float gx, float gy);
    void BookSide(TPanelRecord* record, int k, float P, float E, float al, float gx, float gy);
};

TPanelCut::TPanelCut(TFloorLoadPass& pass, const TRectArray& slabUnit, std::array<float, 100>& loads,
                     const std::array<int, 4>& sideGirders, const std::array<int, 4>& offLine,
                     const std::array<float, 4>& offset, const TPosArray& polygon, int nPoints,
                     const std::array<int, 4>& corners, const TPanelLoad& load)
    : fPass(pass), Loads(loads), SideGirders(sideGirders), Offset(offset), nPoint(nPoints), Load(load),
      P0(slabUnit[0]), P1(slabUnit[1]), P2(slabUnit[2]), P3(slabUnit[3]) {
    rect = std::abs(P0.y - P1.y) < 0.01f && P1.x > P0.x && std::abs(P2.y - P3.y) < 0.01f && P3.x > P2.x &&
           std::abs(P0.x - P2.x) < 0.01f && P2.y > P0.y && std::abs(P1.x - P3.x) < 0.01f && P3.y > P1.y;
    cx = rect ? 0 : -1, cy = rect ? 1 : -1;
    S = {TSide{P0, P1, cx}, TSide{P2, P3, cx}, TSide{P0, P2, cy}, TSide{P1, P3, cy}};
    for (TSide& s : S) Measure(s);
    L2 = S[2].len, L3 = S[3].len;
    if (rect) {
        nX = SlabDivisions(kSlabMeshSize, S[0].len);
        nY = SlabDivisions(kSlabMeshSize, S[2].len);
    } else {
        nX = std::max(SlabDivisions(kSlabMeshSize, S[0].len), SlabDivisions(kSlabMeshSize, S[1].len));
        nY = std::max(SlabDivisions(kSlabMeshSize, S[2].len), SlabDivisions(kSlabMeshSize, S[3].len));
    }
    XY = ShortSide();

    bentPanel = offLine[0] + offLine[1] + offLine[2] + offLine[3] > 0;
    if (bentPanel) {
        SortByRad(nPoint, polygon, sorted);
        const TPos Q0 = polygon[0], Q1 = polygon[1], Q2 = polygon[2], Q3 = polygon[3];
        S = {TSide{Q0, Q1, -1}, TSide{Q2, Q3, -1}, TSide{Q0, Q2, -1}, TSide{Q1, Q3, -1}};
        for (TSide& s : S) Measure(s);
    }
    const int a[4] = {corners[0], corners[2], corners[0], corners[1]};
    const int b[4] = {corners[1], corners[3], corners[2], corners[3]};
    for (int k = 0; k < 4; ++k) sideA[k] = a[k], sideB[k] = b[k];
    frame = Load.FrameLoad + Load.SnowLong;
    correction = Load.FrameLoad + Load.SnowLong - Load.SeismicLoad;
}

// The short-side direction (0 both, 1 X, 2 Y); the entry's own unless it
// asks for the panel's.
int TPanelCut::ShortSide() const {
    if (Load.XY != 3) return Load.XY;
    if (rect) return std::abs(S[0].len - S[2].len) < 0.01f ? 0 : S[0].len >= S[2].len ? 2 : 1;
    const float gx = (P0.x + P1.x + P2.x + P3.x) / 4.0f, gy = (P0.y + P1.y + P2.y + P3.y) / 4.0f;
    std::array<float, 4> d{};
    for (int k = 0; k < 4; ++k) {
        float al = 0.0f;
        CalcDistance(gx, gy, S[k].a.x, S[k].a.y, S[k].b.x, S[k].b.y, S[k].len, S[k].ang, S[k].code, d[k], al);
    }
    const float A = d[0] + d[1], B = d[2] + d[3];
    return std::abs(A - B) < 0.01f ? 0 : A <= B ? 2 : 1;
}

float TPanelCut::Cut(TPanelRecord* record) {
    const int elementCode = rect ? 0 : -1;
    float area = 0.0f;
    TPos lo1 = P0, lo2 = P1;
    for (int r = 1; r <= nY; ++r) {
        TPos up1 = P2, up2 = P3;
        if (r < nY) {
            const float f = static_cast<float>(r) / static_cast<float>(nY);
            NextPos(P0.x, P0.y, P2.x, P2.y, f * L2, L2, cy, up1.x, up1.y);
            NextPos(P1.x, P1.y, P3.x, P3.y, f * L3, L3, cy, up2.x, up2.y);
        }
        TPos a0 = lo1, b0 = up1;
        for (int m = 1; m <= nX; ++m) {
            TPos a1 = lo2, b1 = up2;
            if (m < nX) {
                const float t = static_cast<float>(m) / static_cast<float>(nX);
                a1 = {lo1.x + (lo2.x - lo1.x) * t, lo1.y + (lo2.y - lo1.y) * t};
                b1 = {up1.x + (up2.x - up1.x) * t, up1.y + (up2.y - up1.y) * t};
            }
            float ea = 0.0f, gx = 0.0f, gy = 0.0f;
            CalcElement(a0.x, a0.y, a1.x, a1.y, b0.x, b0.y, b1.x, b1.y, elementCode, ea, gx, gy);
            a0 = a1;
            b0 = b1;
            if (bentPanel && !ExistInArea(nPoint, sorted, gx, gy)) continue;
            area += ea;
            BookElement(record, ea, gx, gy);
        }
        lo1 = up1;
        lo2 = up2;
    }
    return area;
}

// One element of area ea at (gx, gy) onto the nearest of the sides that
// carry it, in equal shares.
void TPanelCut::BookElement(TPanelRecord* record, float ea, float gx, float gy) {
    // Distances to the sides in whole millimetres.
    std::array<int, 4> dist{};
    std::array<float, 4> along{};
    for (int k = 0; k < 4; ++k) {
        if (SideGirders[k] == -1) {
            dist[k] = 99999;
            continue;
        }
        float dl = 0.0f;
        CalcDistance(gx, gy, S[k].a.x, S[k].a.y, S[k].b.x, S[k].b.y, S[k].len, S[k].ang, S[k].code, dl,
                     along[k]);
        dist[k] = static_cast<int>(NearestLong(dl * 10.0f));
    }
    const int from = XY == 1 ? 2 : 0, to = XY == 2 ? 1 : 3;
    int F = dist[from];
    for (int k = from; k <= to; ++k) F = std::min(F, dist[k]);
    // F is the least of the distances: a side at F takes a share of
    // 1, a farther one none (F / dist[k] where F is not negative).
    std::array<int, 4> share{};
    int count = 0;
    for (int k = from; k <= to; ++k) {
        share[k] = dist[k] <= 0 ? 0 : F >= 0 ? (dist[k] == F ? 1 : 0) : F / dist[k];
        if (share[k] > 0) ++count;
    }
    if (count == 0) return;
    for (int k = from; k <= to; ++k) {
        if (share[k] <= 0 || SideGirders[k] == -1) continue;
        const float part = Load.CosA * ea * static_cast<float>(share[k]) / static_cast<float>(count);
        BookSide(record, k, part * frame, part * correction, along[k], gx, gy);
    }
}

// The share of side k: the load P and the seismic-weight correction E at
// al along the side, onto its girders or its corner points.
void TPanelCut::BookSide(TPanelRecord* record, int k, float P, float E, float al, float gx, float gy) {
    if (SideGirders[k] > 0) {
        if (record) {
            RecordGirderLoad(*record, fPass.MainBeamLen[k], k, SideGirders[k], Offset[k] + al, P,
                             fPass.Load().CalcDisp == 1);
            if (Load.SnowFlag <= 1)
                RecordNodeWeight(*record, fPass.MainBeamLen[k], k, SideGirders[k], Offset[k] + al, E);
        } else if (!bentPanel) {
            fPass.CalcMainBeam1(k, SideGirders[k], Offset[k] + al, P, 0);
            if (Load.SnowFlag <= 1) fPass.CalcNodeELoad(k, SideGirders[k], Offset[k] + al, E, 0);
        } else {
            float fx = 0.0f, fy = 0.0f;
            NextPos(S[k].a.x, S[k].a.y, S[k].b.x, S[k].b.y, al, S[k].len, S[k].code, fx, fy);
            fPass.CalcMainBeam1Ex(k, gx, gy, fx, fy, P, 0);
            if (Load.SnowFlag <= 1) fPass.CalcNodeELoadEx(k, SideGirders[k], gx, gy, fx, fy, E, 0);
        }
    } else if (S[k].len > 0.0f) {
        const float Ls = S[k].len;
        if (record) {
            const auto add = [&](int slot, float v) {
                record->Slot.push_back(static_cast<uint16_t>(slot));
                record->Value.push_back(v);
            };
            add(kLoadSlot0 + sideA[k], P * (Ls - al) / Ls);
            add(kLoadSlot0 + sideB[k], P * al / Ls);
            if (Load.SnowFlag <= 1) {
                add(kELoadSlot0 + sideA[k], (Ls - al) * E / Ls);
                add(kELoadSlot0 + sideB[k], E * al / Ls);
            }
            return;
        }
        Loads[sideA[k]] += P * (Ls - al) / Ls;
        Loads[sideB[k]] += P * al / Ls;
        if (Load.SnowFlag <= 1) {
            fPass.ELoadOnGrid[sideA[k]] += (Ls - al) * E / Ls;
            fPass.ELoadOnGrid[sideB[k]] += E * al / Ls;
        }
    }
}

// The key of a level panel: every input of the element loop, bit for bit
// (corners, sides, offsets, corner points, loads and the girder segment
// lengths of the sides it bears on).
std::string PanelKey(const TFloorLoadPass& pass, const TRectArray& SlabUnit,
                     const std::array<int, 4>& SideGirders, const std::array<float, 4>& Offset,
                     const std::array<int, 4>& Corners, const TPanelLoad& Load) {
    std::string key;
    key.reserve(160);
    for (const TPos& q : SlabUnit) AppendBits(key, q);
    AppendBits(key, SideGirders);
    AppendBits(key, Offset);
    AppendBits(key, Corners);
    AppendBits(key, Load.FrameLoad);
    AppendBits(key, Load.SeismicLoad);
    AppendBits(key, Load.XY);
    AppendBits(key, Load.CosA);
    AppendBits(key, Load.SnowFlag);
    AppendBits(key, Load.SnowLong);
    const int disp = pass.Load().CalcDisp == 1 ? 1 : 0;
    AppendBits(key, disp);
    for (int k = 0; k < 4; ++k)
        for (int i = 1; i <= (SideGirders[k] > 0 ? Segments10(SideGirders[k]) : 0); ++i)
            AppendBits(key, pass.MainBeamLen[k][i]);
    return key;
}

// A panel just cut and recorded: its loads booked, then kept under its key
// while the kept loads stay within a bound; past it the panels are still
// cut and booked the same way, just not kept.
void KeepPanel(TFloorLoadPass& pass, TPanelRecord& record, std::string& key, float area,
               std::array<float, 100>& Loads) {
    record.Area = area;
    const auto distinct = [](const std::vector<uint16_t>& booked, std::vector<uint16_t>& used) {
        std::array<bool, kSlotCount> seen{};
        for (const uint16_t u : booked)
            if (!seen[u]) {
                seen[u] = true;
                used.push_back(u);
            }
    };
    distinct(record.Slot, record.Used);
    distinct(record.DispSegment, record.DispUsed);
    ApplyPanel(pass, record, Loads, true);
    constexpr size_t kMaxReuseBytes = size_t(256) << 20;
    TPanelReuse& reuse = *pass.PanelReuse;
    const size_t bytes = record.Bytes() + key.size();
    if (reuse.Stats.Bytes + bytes <= kMaxReuseBytes) {
        record.Slot.shrink_to_fit();
        record.Value.shrink_to_fit();
        record.Used.shrink_to_fit();
        record.DispSegment.shrink_to_fit();
        record.DispValue.shrink_to_fit();
        reuse.Stats.Bytes += bytes;
        ++reuse.Stats.Kept;
        reuse.Panels.emplace(std::move(key), std::move(record));
    }
}

} // namespace

float TFloorLoadPass::CalcOneSlab(const TRectArray& SlabUnit, std::array<float, 100>& Loads,
                                  const std::array<int, 4>& SideGirders, const std::array<int, 4>& OffLine,
                                  const std::array<float, 4>& Offset, const TPosArray& Polygon, int nPoint,
                                  const std::array<int, 4>& Corners, const TPanelLoad& Load) {
    TPanelCut cut(*this, SlabUnit, Loads, SideGirders, OffLine, Offset, Polygon, nPoint, Corners, Load);

    // A level panel whose inputs are all those of a panel cut before books
    // that panel's loads; a new one is cut with its loads recorded, then
    // booked the same way.
    TPanelRecord* record = nullptr;
    TPanelRecord fresh;
    std::string key;
    if (!cut.Bent() && bPanelReuse) {
        if (!PanelReuse) PanelReuse = std::make_shared<TPanelReuse>();
        key = PanelKey(*this, SlabUnit, SideGirders, Offset, Corners, Load);
        const auto hit = PanelReuse->Panels.find(key);
        if (hit != PanelReuse->Panels.end()) {
            ++PanelReuse->Stats.Reused;
            ApplyPanel(*this, hit->second, Loads, false);
            return BookPanelArea(hit->second.Area, Load);
        }
        record = &fresh;
    }

    const float area = cut.Cut(record);
    if (record) KeepPanel(*this, *record, key, area, Loads);
    return BookPanelArea(area, Load);
}

float TFloorLoadPass::BookPanelArea(float area, const TPanelLoad& Load) {
    if (Load.SnowFlag > 1) return area;
    fCalc.SetELoad(-1, 1, Load.SlabRow, Load.SeismicLoad * area / 1000.0f);
    if (fLoad.TargetKai >= 0 && fLoad.TargetKai < kMaxFloor)
        KaiStory[fLoad.TargetKai][kStoryArea] += area / 10000.0f;
    if (Load.SnowFlag == 1) fCalc.SetELoad(-1, 12, 0, area * Load.SnowSeismic / 1000.0f);
    return area;
}

TPanelReuseStats TFloorLoadPass::PanelReuseStats() const {
    return PanelReuse ? PanelReuse->Stats : TPanelReuseStats{};
}

float TFloorLoadPass::GetZWallWeight(const TRectArray& SlabUnit) {
    const TPos P0 = SlabUnit[0], P1 = SlabUnit[1], P2 = SlabUnit[2], P3 = SlabUnit[3];
    TPosArray poly{};
    poly[0] = P0;
    poly[1] = P1;
    poly[2] = P3;
    poly[3] = P2;
    const std::array<std::array<TPos, 2>, 4> edges = {{{P0, P1}, {P1, P3}, {P3, P2}, {P2, P0}}};
    float planArea = 0.0f, face = 0.0f;
    const int n = std::min<int>(nWallOnSlab, kListCount - 1);
    for (int i = 1; i <= n; ++i) {
        const auto& w = WallOnSlab[i];
        const float t = static_cast<float>(w[0]);
        TPos a{static_cast<float>(w[1]), static_cast<float>(w[2])};
        TPos b{static_cast<float>(w[3]), static_cast<float>(w[4])};
        if (a.x > b.x) std::swap(a, b);
        const float wallLen = kv::SegmentLength(a.x, a.y, b.x, b.y);
        // Crossings of the wall with the panel's edges, in edge order.
        std::array<TPos, 4> cross{};
        int nCross = 0;
        for (const auto& e : edges) {
            float x = 0.0f, y = 0.0f;
            if (!LineCrossed(e[0].x, e[0].y, e[1].x, e[1].y, a.x, a.y, b.x, b.y, x, y)) continue;
            if (!kv::IsOnSegment(x, y, a.x, a.y, b.x, b.y, wallLen)) continue;
            bool seen = false;
            for (int k = 0; k < nCross; ++k)
                if (std::abs(cross[k].x - x) < 0.01f && std::abs(cross[k].y - y) < 0.01f) seen = true;
            if (!seen) cross[nCross++] = {x, y};
        }
        const bool inA = ExistInArea(4, poly, a.x, a.y), inB = ExistInArea(4, poly, b.x, b.y);
        float len = 0.0f;
        if (inA && inB)
            len = wallLen;
        else if (inA && nCross > 0)
            len = kv::SegmentLength(a.x, a.y, cross[0].x, cross[0].y);
        else if (inB && nCross > 0)
            len = kv::SegmentLength(cross[0].x, cross[0].y, b.x, b.y);
        else if (!inA && !inB && nCross >= 2)
            len = kv::SegmentLength(cross[0].x, cross[0].y, cross[1].x, cross[1].y);
        planArea += len * t * 0.1f;
        face += len;
    }
    const float h = fLoad.KaiDaka1 * 0.1f;
    const float weight = static_cast<float>(KaiBasic[kFloorWallWeight]) * planArea / 100000.0f * h +
                         face * h * static_cast<float>(KaiBasic[kFloorWallFinish]) / 10000.0f;
    const float area = Heron(P0, P1, P3) + Heron(P0, P2, P3);
    return area < 0.1f ? 0.0f : weight / area;
}

} // namespace kv6
