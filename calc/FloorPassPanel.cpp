// One slab panel of the floor pass: cut into small elements whose load
// goes to the nearest supporting side, and the loads of a level panel kept
// under every input of the element loop, so that a later panel with the
// same inputs (in another span, floor or case) books them again without
// being cut.
//
// Units: inside a span cm, cm2, N/cm2 and N.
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

using floor_pass::Len;

float Heron(TPos a, TPos b, TPos c) {
    const double x = kv::SegmentLength(a.x, a.y, b.x, b.y), y = kv::SegmentLength(b.x, b.y, c.x, c.y),
                 z = kv::SegmentLength(c.x, c.y, a.x, a.y);
    const double s = (x + y + z) / 2.0;
    const double q = s * (s - x) * (s - y) * (s - z);
    return q > 0.0 ? static_cast<float>(std::sqrt(q)) : 0.0f;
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
