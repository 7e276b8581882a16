// Loads on the frame lines of the wall-type calculation: point and
// distributed loads placed on the wall or wall beam under them, additional
// member loads and cantilever slabs of the main beams, node loads, small-beam
// weights, and the floor weights of the seismic stage.
//
// Units: coordinates along a frame in mm, loads in kN and kN.m (SetLoad,
// CalcMainBeam2/3, CalcCantiSlab); the slab stage hands N and cm.
#include "walltype/calc/TheCalc.h"

#include "common/ListEntry.h"
#include "common/LoadTerms.h"
#include "common/PlaneGeometry.h"
#include "common/SnowLoad.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/Frames.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvw2 {

namespace {

// CalcNodeLoad raises this when neither frame through the node has a wall there.
constexpr int kMsgNoWallUnderLoad = 138;
// A node load finds a wall within this distance of the wall's ends (mm).
constexpr float kNodeTolerance = 5.0f;
// A point load finds a member end within this distance (mm).
constexpr float kPointTolerance = 5.0f;
// Cantilever tip loads find the tip within this distance (mm).
constexpr float kTipTolerance = 2.0f;

} // namespace

// --- record items -----------------------------------------------------------

int SegCount(int frame, int level) {
    if (frame < 0 || frame >= kFrameCount || level < 0 || level >= kMaxFloor) return 0;
    const auto& s = FrameSeg[static_cast<std::size_t>(frame)][static_cast<std::size_t>(level)];
    // Element 0 holds the segment count and six values follow for each segment. The clamp limits
    // the stored count to what the vector can hold, so WalkSegments never asks for a segment past
    // the data: 13 elements allow at most two segments, whatever element 0 says.
    return s.empty() ? 0 : std::clamp(s[0], 0, static_cast<int>((s.size() - 1) / 6));
}

// Rslt is a byte block of 4-byte floats starting at item 20, so item 32 lies at byte 48. The copy
// through memcpy avoids aliasing and alignment trouble. Wall 0 is refused, so a load whose segment
// carries no wall number is dropped here.
void AddWallValue(int wall, int item, float v) {
    if (wall < 1 || wall > nWallCol || wall >= static_cast<int>(WallColData.size()) || item < 20 || item > 44)
        return;
    auto& r = WallColData[static_cast<std::size_t>(wall)].Rslt;
    float x = 0;
    std::memcpy(&x, r.data() + 4 * (item - 20), 4);
    x += v;
    std::memcpy(r.data() + 4 * (item - 20), &x, 4);
}

// Same layout as for walls, but starting at item 30. The load methods below use groups of five
// consecutive items: two end moments, the midspan moment, then the two end shears. The groups
// start at 30, 55 and 65 according to the load case.
void AddBeamValue(int beam, int item, float v) {
    if (beam < 1 || beam > nWallBeam || beam >= static_cast<int>(WallBeamData.size()) || item < 30 || item > 99)
        return;
    auto& r = WallBeamData[static_cast<std::size_t>(beam)].Rslt;
    float x = 0;
    std::memcpy(&x, r.data() + 4 * (item - 30), 4);
    x += v;
    std::memcpy(r.data() + 4 * (item - 30), &x, 4);
}

// Overwrites the item, where AddBeamValue adds to it, so it discards whatever the load methods
// have summed there.
void SetBeamValue(int beam, int item, float v) {
    if (beam < 1 || beam > nWallBeam || beam >= static_cast<int>(WallBeamData.size()) || item < 30 || item > 99)
        return;
    std::memcpy(WallBeamData[static_cast<std::size_t>(beam)].Rslt.data() + 4 * (item - 30), &v, 4);
}

// Unlike the adding functions, the reads accept row 0 and check only the size of the table, not
// nWallCol or nWallBeam.
float WallValue(int wall, int item) {
    if (wall < 0 || wall >= static_cast<int>(WallColData.size()) || item < 20 || item > 44) return 0;
    float x = 0;
    std::memcpy(&x, WallColData[static_cast<std::size_t>(wall)].Rslt.data() + 4 * (item - 20), 4);
    return x;
}

float BeamValue(int beam, int item) {
    if (beam < 0 || beam >= static_cast<int>(WallBeamData.size()) || item < 30 || item > 99) return 0;
    float x = 0;
    std::memcpy(&x, WallBeamData[static_cast<std::size_t>(beam)].Rslt.data() + 4 * (item - 30), 4);
    return x;
}

// These are integers, not floats. The methods below take item 2 as the span in mm and item 4 as
// the mark of the end that is a cantilever tip.
int WallBeamData0(int beam, int item) {
    if (beam < 0 || beam >= static_cast<int>(WallBeamData.size()) || item < 0 || item >= 30) return 0;
    int32_t x = 0;
    std::memcpy(&x, WallBeamData[static_cast<std::size_t>(beam)].Data.data() + 4 * item, 4);
    return x;
}

float FloorResult(int floor, int item) {
    if (floor < 0 || floor >= kMaxFloor || item < 0 || item >= 50) return 0;
    float x = 0;
    std::memcpy(&x, KaiWeight[static_cast<std::size_t>(floor)].data() + 4 * item, 4);
    return x;
}

void AddFloorResult(int floor, int item, float v) {
    if (floor < 0 || floor >= kMaxFloor || item < 0 || item >= 50) return;
    const float x = FloorResult(floor, item) + v;
    std::memcpy(KaiWeight[static_cast<std::size_t>(floor)].data() + 4 * item, &x, 4);
}

float StoryValue(int floor, int item) {
    if (floor < 0 || floor >= 11 || item < 0 || item >= 21) return 0;
    float x = 0;
    // The table is one block stored row by row: floor 2, item 4 is element 2 * 21 + 4 = 46, at
    // byte 184.
    std::memcpy(&x, KaiStory.data() + 4 * (floor * 21 + item), 4);
    return x;
}

int XFrame(int y) {
    return y;
}
// Frames share one numbering, with the X-direction frames first. With JikuKaiNum[1] = 3 these take
// 0 to 3, and YFrame(0) is 4.
int YFrame(int x) {
    return JikuKaiNum[1] + 1 + x;
}

// --- TTheCalc -----------------------------------------------------------------

void TTheCalc::SetDivideLen(float al, float& dl, int& nd) {
    // The extra piece keeps a positive length divided into pieces shorter than 100 mm: 250 mm
    // gives 3 pieces of 83.3 mm, and exactly 200 mm gives 3 of 66.7 mm. nd never falls below 1, so
    // the division is defined.
    nd = static_cast<int>(std::trunc(al / 100.0f)) + 1;
    if (nd < 1) nd = 1;
    dl = al / static_cast<float>(nd);
}

int TTheCalc::Divisions(float s, float L) {
    return kv::SlabDivisions(s, L);
}

void TTheCalc::CalcSnowLoad(float aRad, float& SnowLoad) const {
    SnowLoad = kv::SnowLoad(SnowOpt[kSnowUnitWeight], SnowOpt[kSnowDepth], SnowOpt[kSnowRoofSlope], aRad);
}

// Books a weight in kN twice: in the floor's result item 0 and in a list keyed by floor, load
// index and, for some indexes, a detail number. nKai -1 stands for TargetKai. The negated
// comparison also turns away NaN.
void TTheCalc::SetELoad(int nKai, int nIndex, int nFlag, float Weight) {
    if (nKai == -1) nKai = TargetKai;
    if (nKai < 0 || nKai > JikuKaiNum[2] || nKai >= kMaxFloor || !(Weight >= 0.001f)) return;
    AddFloorResult(nKai, 0, Weight);
    int d = 0;
    if (nIndex == 1 || ((nIndex == 6 || nIndex == 7) && nFlag < 1000)) d = nFlag;
    // Decimal digits pack the key: floor 2, index 1, detail 12 gives 10201012, and floor 3, index
    // 10 gives 10310000. For indexes that take no detail, all loads of one floor share an entry.
    const int code = 10000000 + 100000 * nKai + 1000 * nIndex + d;
    const QString key = QString::number(code);
    // The list keeps whole thousandths as text, cut off rather than rounded: 1.2345 kN adds 1234.
    // ELoadName and ELoadVal run in parallel, so an entry must be appended to or removed from
    // both.
    const auto add = static_cast<long long>(std::trunc(static_cast<double>(Weight) * 1000.0));
    const int at = static_cast<int>(ELoadName.indexOf(key));
    if (at < 0) {
        ELoadName.append(key);
        ELoadVal.append(QString::number(add));
    } else if (at < ELoadVal.size()) {
        ELoadVal[at] = QString::number(ELoadVal[at].toLongLong() + add);
    }
}

void TTheCalc::CalcRC(int kind, float b, float& w, int floor, float D) const {
    // Works in cm. Only the depth below t counts, both for the section area and for the surface,
    // which is the underside plus two sides: b = 180, D = 500 and t = 12 cm give an area of 18 *
    // 38 = 684 and a girth of 18 + 76 = 94. A depth smaller than t could turn the result negative,
    // hence the floor at 0.
    const float bc = b / 10.0f, Dc = D / 10.0f;
    const float t = StoryValue(floor, 4) / 10.0f;
    const float gamma = StoryValue(floor, kind == 1 ? 0 : 1);
    const float f = StoryValue(floor, 3);
    w = 0.1f * ((Dc - t) * bc * gamma / 100000.0f + (bc + 2.0f * (Dc - t)) * f / 10000.0f);
    if (w < 0.0f) w = 0.0f;
}

// Gives the whole load to the first segment that catches pos, then stops the walk. Near a joint
// both neighbours match within the tolerance, so the earlier one takes it and nothing is counted
// twice. A load that no segment catches is dropped without a message; callers book the floor
// weight separately through SetELoad.
void TTheCalc::SetLoad(int nFrame, int nKai, int nCase, int nID, float pos, float pload) {
    WalkSegments(nFrame, nKai, [&](const TSeg& s) {
        if (s.kind == -1) return false;
        const bool hit = (s.from - kPointTolerance < pos && pos < s.from + kPointTolerance) ||
                         (s.to - kPointTolerance < pos && pos < s.to + kPointTolerance) ||
                         (s.from < pos && pos < s.to);
        if (!hit) return false;
        if (s.kind == 1) {
            // The snow of a cantilever slab over a wall stays in the snow
            // case (item 32) rather than being lost.
            if (nCase == 0) AddWallValue(nID >= 1 ? nID : s.wall, 20, pload);
            if (nCase == 1) AddWallValue(nID >= 1 ? nID : s.wall, 32, pload);
        } else if (s.kind == 0) {
            const float L = static_cast<float>(WallBeamData0(s.beam, 2));
            // Returning true still ends the walk, so a load on a beam without a usable span is not
            // passed on to the next segment.
            if (!(L >= 0.1f) || nCase == 2) return true;
            const float x = pos - s.from, b = L - x;
            // Fixed-end moments of a point load, from kN mm to kN m. With L = 4000, x = 1000 and
            // pload = 8: M1 = -4.5, M2 = 1.5, Q1 = 6 and Q2 = 2.
            const float M1 = -x * b * b * pload / (L * L) / 1000.0f;
            const float M2 = x * x * b * pload / (L * L) / 1000.0f;
            const float Q1 = pload * b / L, Q2 = pload * x / L;
            // Midspan moment of the simply supported beam: half the span times the shear on the
            // side away from the load. In the same example the load lies left of the middle, so Q2
            // is used and Mc = 2000 * 2 / 1000 = 4.
            const float Mc = L / 2.0f * (x / L > 0.5f ? Q1 : Q2) / 1000.0f;
            const int r = nCase == 0 ? 30 : 55;
            AddBeamValue(s.beam, r, M1);
            AddBeamValue(s.beam, r + 1, M2);
            AddBeamValue(s.beam, r + 2, Mc);
            AddBeamValue(s.beam, r + 3, Q1);
            AddBeamValue(s.beam, r + 4, Q2);
        }
        return true;
    });
}

void TTheCalc::SetLoadEnd(int nFrame, int nKai, int nCase, int nID, float pos, float pload) {
    SetLoad(nFrame, nKai, nCase, nID, pos, pload);
}

// Replaces a distributed load by point loads at the middle of short pieces, so that each piece
// finds its own wall or beam. Note the order of the arguments: end comes before start, and
// likewise s1 is the height at the end and s2 the height at the start.
void TTheCalc::CalcMainBeam3(float& acc, float s1, float s2, float w, float end, float start, int wall,
                             int frame, int nCase) {
    const float len = end - start;
    if (!(len >= 0.1f)) return;
    float dl = 0;
    int n = 0;
    SetDivideLen(len, dl, n);
    const bool shaped = std::fabs(s1 - s2) >= 5.0f;
    // With both heights 0 the factor is 1 and w itself is the intensity in kN/m. Otherwise w is
    // multiplied by the height in mm, constant when the two heights differ by less than 5.
    const float factor = !shaped && s2 > 0.1f ? s2 : 1.0f;
    for (int i = 0; i < n; ++i) {
        const float c = start + dl * (static_cast<float>(i) + 0.5f);
        const float shape = shaped ? s2 + (s1 - s2) * (c - start) / len : factor;
        SetLoad(frame, TargetKai, nCase, wall, c, 0.001f * w * dl * shape);
    }
    // acc receives w times length in mm, a thousand times the kN handed to SetLoad, so the caller
    // must scale by 0.001. It counts the full load even where a piece met no segment.
    acc += shaped ? (s2 + s1) / 2.0f * w * len : w * len * factor;
}

// Places one additional-load entry on the frame line of a main beam, all of it in case 0, and
// books the sum as floor weight. With dir 1 the beam runs along the frame of axis x and starts at
// y; otherwise the roles swap.
void TTheCalc::CalcMainBeam2(int x, int y, float angle, int entry, int beam, int dir) {
    (void)angle;
    if (entry < 0 || entry > nMemberLoad || entry >= kListCount) return;
    if (beam < 0 || beam >= static_cast<int>(BeamInfo.size())) return;
    const BeamLoad& e = MemberLoad[static_cast<std::size_t>(entry)];
    if (e.UserNum <= 0) return;
    const int frame = dir == 1 ? YFrame(x) : XFrame(y);
    const int p0 = dir == 1 ? y : x;
    // The end axis is the start plus the number of spans, kept within the axis table and never
    // before the start.
    const int p1 = std::clamp(p0 + std::max<int>(BeamInfo[static_cast<std::size_t>(beam)][kBeamSpans], 0), p0,
                              kMaxAxis - 1);
    const float start = FramePosValue(frame, p0, 0), end = FramePosValue(frame, p1, 0);
    float dist = 0, points = 0;

    if (e.WLoad > 0) CalcMainBeam3(dist, 0, 0, static_cast<float>(e.WLoad) / 100.0f, end, start, 0, frame, 0);
    // The reader and the list editor keep the count to kMaxPointLoads.
    if (static_cast<long long>(e.PLoad1) * e.PLoad2 > 0 && e.PLoad1 <= kv::kMaxPointLoads) {
        const int64_t n = e.PLoad1;
        const float P = static_cast<float>(e.PLoad2) / 100.0f;
        for (int64_t j = 1; j <= n; ++j) {
            // n equal loads divide the beam into n + 1 equal parts: three loads on 6000 mm stand
            // at 1500, 3000 and 4500. Each carries the full P, not a share of it.
            SetLoad(frame, TargetKai, 0, 0, start + (end - start) * static_cast<float>(j) / static_cast<float>(n + 1),
                    P);
            points += P;
        }
    }
    for (int g = 0; g < 5; ++g) {
        const int shape = e.Used[static_cast<std::size_t>(g)];
        if (shape < 1 || shape > 7) continue;
        std::array<float, 5> v{};
        // Every group owns five consecutive values stored in hundredths; what each value means
        // depends on the shape.
        for (int i = 0; i < 5; ++i) v[static_cast<std::size_t>(i)] = static_cast<float>(e.Data[static_cast<std::size_t>(5 * g + i)]) / 100.0f;
        const float k = e.Both[static_cast<std::size_t>(g)] == 1 ? 2.0f : 1.0f;
        // Lengths in mm; the shape values multiply the intensity 0.001 w.
        const float A = v[0] * 1000.0f, B = v[1] * 1000.0f, C = v[2] * 1000.0f, D = v[3] * 1000.0f;
        switch (shape) {
        // Two point loads, the first at A and the second a further B along.
        case 1:
            SetLoad(frame, TargetKai, 0, 0, start + A, k * v[2]);
            SetLoad(frame, TargetKai, 0, 0, start + A + B, k * v[3]);
            points += k * (v[2] + v[3]);
            break;
        // A trapezoid over the whole beam, A high at the start and B high at the end. A height of
        // 2 m with v[2] = 3 gives 0.003 * 2000 = 6 kN/m.
        case 2:
            CalcMainBeam3(dist, B, A, 0.001f * v[2] * k, end, start, 0, frame, 0);
            break;
        // A triangle over the whole beam with its peak B at distance A from the start. The two
        // slopes need separate calls because CalcMainBeam3 varies linearly between its ends.
        case 3: {
            const float w = 0.001f * v[2] * k;
            CalcMainBeam3(dist, B, 0, w, start + A, start, 0, frame, 0);
            CalcMainBeam3(dist, 0, B, w, end, start + A, 0, frame, 0);
            break;
        }
        // Rises from 0 to C over the first A, runs on to D, and falls to 0 over the last B.
        case 4: {
            const float w = 0.001f * v[4] * k;
            CalcMainBeam3(dist, C, 0, w, start + A, start, 0, frame, 0);
            CalcMainBeam3(dist, D, C, w, end - B, start + A, 0, frame, 0);
            CalcMainBeam3(dist, 0, D, w, end, end - B, 0, frame, 0);
            break;
        }
        // A trapezoid over the length B only, beginning at A, with height C at its start and D at
        // its end.
        case 5:
            CalcMainBeam3(dist, D, C, 0.001f * v[4] * k, start + A + B, start + A, 0, frame, 0);
            break;
        // A triangle beginning at A that rises to D over B and falls back to 0 over C.
        case 6: {
            const float w = 0.001f * v[4] * k;
            CalcMainBeam3(dist, D, 0, w, start + A + B, start + A, 0, frame, 0);
            CalcMainBeam3(dist, 0, D, w, start + A + B + C, start + A + B, 0, frame, 0);
            break;
        }
        case 7: {
            // The moment is taken at its place inside the wall beam found
            // there, that beam's length as the span.
            const float at = start + A;
            const int wb = FindFrameSegId(frame, TargetKai, at, 0);
            const float L = static_cast<float>(WallBeamData0(wb, 2)) / 1000.0f;
            // Without a beam under the place, or with a zero span, the moment is left out; the
            // break leaves only the switch, and the next group still runs.
            if (wb < 1 || !(L > 0.0f)) break;
            const float a = FrameSegOffset(frame, TargetKai, at) / 1000.0f;
            kv::TCmq c{};
            kv::ltyp_50(c, L, a, L - a, k * v[1]);
            // The moment adds no weight, so neither dist nor points changes here.
            for (int i = 0; i < 5; ++i) AddBeamValue(wb, 30 + i, c[static_cast<std::size_t>(i)]);
            break;
        }
        default:
            break;
        }
    }
    // dist is in thousandths of a kN and points in kN, so only dist is scaled.
    SetELoad(-1, 10, 0, 0.001f * dist + points);
}

// Puts a cantilever slab along a main beam on the walls and beams of its frame. Case 0 places the
// slab, any long-term share of snow and the line load, and books the floor sums. Case 1 places
// only the snow of a slab marked for it. Other cases add nothing.
void TTheCalc::CalcCantiSlab(int nx, int ny, int xy, int id, int nCase, float ar) {
    if (id < 0 || id >= static_cast<int>(BeamInfo.size())) return;
    const BeamRow& row = BeamInfo[static_cast<std::size_t>(id)];
    const int frame = xy == 1 ? YFrame(nx) : XFrame(ny);
    const int p0 = xy == 1 ? ny : nx;
    const int p1 = std::clamp(p0 + std::max<int>(row[kBeamSpans], 0), p0, kMaxAxis - 1);
    const float s = std::round(FramePosValue(frame, p0, 0));
    const float Lb = (FramePosValue(frame, p1, 0) - s) / 1000.0f;
    // Lengths are plan lengths; on a slope the load grows by 1 / cos to match the true length.
    const float k = std::fabs(ar) > 0.01f ? 1.0f / std::cos(ar) : 1.0f;
    float a1 = static_cast<float>(row[kBeamCantiBack1]) / 1000.0f, a2 = static_cast<float>(row[kBeamCantiBack2]) / 1000.0f;
    float m = 0, o = 0;
    // A positive setback shortens the loaded length, while a negative one means the slab runs past
    // the beam end. With Lb = 6, setbacks of 500 and -800 give a1 = 0.5, o = 0.8 and C = 5.5, and
    // the slab is C + m + o = 6.3 m long.
    if (a1 < -0.1f) m = -a1, a1 = 0;
    if (a2 < -0.1f) o = -a2, a2 = 0;
    const float C = Lb - a1 - a2;
    if (C < 0.001f) return;
    const float E = static_cast<float>(row[kBeamCantiLen]) / 1000.0f;
    // The row found in SlabName is used directly in SlabList, so both lists must keep the same
    // order. With no row found, only snow-independent parts such as the line load remain.
    const int slabRow = ListRow(SlabName, row[kBeamCantiSlab]);
    const kv::SlabLoad* entry = slabRow >= 0 ? &SlabList[static_cast<std::size_t>(slabRow)] : nullptr;
    const bool snowMark = entry && entry->Snow == 1;
    const int floor = std::clamp(TargetKai, 0, kMaxFloor - 1);
    float w = 0;
    if (nCase == 1) {
        if (!snowMark) return;
        float S = 0;
        CalcSnowLoad(ar, S);
        w = S / 1000.0f * E;
    } else if (nCase == 0) {
        // Item 11 collects the slab's plan area, overhangs included and without the slope factor.
        AddFloorResult(TargetKai, 11, (C + m + o) * E);
        if (SnowOpt[kSnowKind] > 0 && snowMark) ++SnowIndex[static_cast<std::size_t>(floor)];
        float longShare = 0;
        if (SnowOpt[kSnowKind] > 1 && snowMark) {
            float S = 0;
            CalcSnowLoad(ar, S);
            S /= 1000.0f;
            longShare = S * static_cast<float>(GlobalOpt[kOptSnowLong]) / 100.0f;
            // The short-term share goes only into the floor weights; the long-term share is
            // carried into w and so reaches the members.
            SetELoad(-1, 12, 0, S * static_cast<float>(GlobalOpt[kOptSnowShort]) / 100.0f * E * C * k);
        }
        if (entry) {
            // Two different totals of the slab entry are used: element 3 for the load on the
            // members, element 4 for the floor weight.
            w = (static_cast<float>(entry->TotalLoad[3]) / 100.0f + longShare) * E;
            SetELoad(-1, 1, slabRow, E * static_cast<float>(entry->TotalLoad[4]) / 100.0f * (C + m + o) * k);
        } else {
            w = longShare * E;
        }
        if (row[kBeamCantiLine] > 0) {
            const float Y = static_cast<float>(row[kBeamCantiLine]) / 100.0f;
            SetELoad(-1, 10, 0, (C + m + o) * Y);
            w += Y;
        }
    } else {
        return;
    }
    // Back from metres to whole mm along the frame.
    const float q1 = std::round(a1 * 1000.0f) + s, q2 = std::round(C * 1000.0f) + q1;
    float acc = 0;
    // acc is discarded, since the weights were already booked above.
    CalcMainBeam3(acc, 0, 0, w * k, q2, q1, 0, frame, nCase);
    if (w > 0.1f) {
        // The parts of the slab past the beam ends have no member below them, so each is set as
        // one point load 1 mm inside the loaded length.
        if (m > 0.1f) SetLoad(frame, TargetKai, nCase, 0, q1 + 1.0f, m * w * k);
        if (o > 0.1f) SetLoad(frame, TargetKai, nCase, 0, q2 - 1.0f, o * w * k);
    }
}

// Splits a node's vertical load, stored in tenths of a kN, evenly between the walls found in the
// two frames through the node. If only one frame has a wall, it takes everything.
void TTheCalc::CalcNodeLoad(int x, int y) {
    if (x < 0 || y < 0 || x >= kMaxAxis || y >= kMaxAxis) return;
    const float W = static_cast<float>(NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][kNodeLoadV]) / 10.0f;
    const auto wallAt = [&](int frame, int pos) {
        const float c = FramePosValue(frame, pos, 0);
        int found = 0;
        WalkSegments(frame, TargetKai, [&](const TSeg& s) {
            if (s.kind == 1 && s.from - kNodeTolerance < c && c < s.to + kNodeTolerance) {
                found = s.wall;
                return true;
            }
            return false;
        });
        return found;
    };
    const int wx = wallAt(XFrame(y), x), wy = wallAt(YFrame(x), y);
    if (wx > 0 && wy > 0) {
        AddWallValue(wx, 20, W / 2.0f);
        AddWallValue(wy, 20, W / 2.0f);
    } else if (wx > 0 || wy > 0) {
        AddWallValue(wx > 0 ? wx : wy, 20, W);
    } else {
        AddCheckMessage(kMsgNoWallUnderLoad, 0, y, TargetKai, x);
    }
    // Booked whether or not a wall was found, so the floor weight stays complete.
    SetELoad(-1, 10, 0, W);
}

// Places a point load P in N at distance d in cm along a panel side. The side is a row of entries
// numbered from 1, each covering its length less the offset MainBeamPos; a negative id means a
// wall, a positive one a wall beam.
void TTheCalc::CalcMainBeam1(int side, int entries, int nCase, int stat, float P, float d) {
    (void)stat;
    if (side < 0 || side > 3 || entries <= 0 || static_cast<std::size_t>(side) >= MainBeamID.size()) return;
    const auto si = static_cast<std::size_t>(side);
    const int n = std::min<int>(entries, static_cast<int>(MainBeamID[si].size()) - 1);
    // Offsets to the item group of the case: beams start at 30, 55 or 65, walls use 20, 32 or 39.
    const int r = nCase == 1 ? 25 : nCase == 2 ? 35 : 0;
    const int q = nCase == 1 ? 12 : nCase == 2 ? 19 : 0;
    float run = 0;
    float total = 0;
    for (int i = 1; i <= n; ++i) total += MainBeamLen[si][static_cast<std::size_t>(i)] - MainBeamPos[si][static_cast<std::size_t>(i)];
    // Into the panel's sums while a panel is meshed (long-term case), else
    // into the records.
    const bool acc = fSideAccOn && nCase == 0 && fSideAcc[si].size() > static_cast<std::size_t>(n);
    // In the panel sums a wall uses slot 0 alone, while a beam uses slots 0 to 4 in the order of
    // its record items. FlushSideLoads relies on this.
    const auto addWall = [&](int i, float v) {
        const int id = MainBeamID[si][static_cast<std::size_t>(i)];
        if (acc)
            fSideAcc[si][static_cast<std::size_t>(i)][0] += v;
        else
            AddWallValue(-id, 20 + q, v);
    };
    const auto addBeam = [&](int i, int slot, float v) {
        const int id = MainBeamID[si][static_cast<std::size_t>(i)];
        if (acc)
            fSideAcc[si][static_cast<std::size_t>(i)][static_cast<std::size_t>(slot)] += v;
        else
            AddBeamValue(id, 30 + r + slot, v);
    };
    // A point on the boundary of two entries: half to each as an end load.
    const auto endLoad = [&](int i, bool atStart) {
        // Dividing by 2000 halves the load and turns N into kN at once: 4000 N gives each
        // neighbour 2 kN.
        if (MainBeamID[si][static_cast<std::size_t>(i)] < 0)
            addWall(i, P / 2000.0f);
        else
            addBeam(i, atStart ? 3 : 4, P / 2000.0f);
    };
    for (int i = 1; i <= n; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        const float L = MainBeamLen[si][ii], pos = MainBeamPos[si][ii];
        const float usable = L - pos;
        const float to = run + usable;
        // Only joints between entries are shared. A load at the very start or end of the side
        // matches neither this test nor the next one and adds nothing.
        if (i < n && std::fabs(d - to) <= 0.001f && d > 0.001f && d < total - 0.001f) {
            endLoad(i, false);
            endLoad(i + 1, true);
            return;
        }
        if (d > run && d < to && L > 0.0f) {
            // a is measured from the member's own start, so the offset is added back. With L =
            // 400, pos = 100, d = 200 and P = 4000 in the first entry, a = 300 and b = 100, giving
            // end shears of 1 and 3 kN and end moments of -0.75 and 2.25 kN m.
            const float a = d - run + pos, b = L - a;
            if (MainBeamID[si][ii] < 0) {
                addWall(i, P / 1000.0f);
            } else {
                const float QL = P * b / L, QR = P * a / L;
                addBeam(i, 0, -P * a * b * b / (L * L) / 100000.0f);
                addBeam(i, 1, P * a * a * b / (L * L) / 100000.0f);
                addBeam(i, 2, L * (a / L > 0.5f ? QL : QR) / 2.0f / 100000.0f);
                addBeam(i, 3, QL / 1000.0f);
                addBeam(i, 4, QR / 1000.0f);
            }
            return;
        }
        run = to;
    }
}

// Moves the panel sums of the four sides into the long-term items of the records. It must run
// while MainBeamID still describes the side the sums were gathered for, because each sum is known
// only by its entry number.
void TTheCalc::FlushSideLoads() {
    for (std::size_t k = 0; k < 4; ++k) {
        auto& sums = fSideAcc[k];
        const int n = std::min<int>(MainBeamNum[k], static_cast<int>(sums.size()) - 1);
        for (int i = 1; i <= n; ++i) {
            auto& v = sums[static_cast<std::size_t>(i)];
            const int id = MainBeamID[k][static_cast<std::size_t>(i)];
            if (id < 0) {
                if (v[0] != 0.0) AddWallValue(-id, 20, static_cast<float>(v[0]));
            } else {
                for (int j = 0; j < 5; ++j)
                    if (v[static_cast<std::size_t>(j)] != 0.0) AddBeamValue(id, 30 + j, static_cast<float>(v[static_cast<std::size_t>(j)]));
            }
            // Cleared after writing, so a second call adds nothing and the next panel starts from
            // zero.
            v.fill(0.0);
        }
    }
}

// Adds a small beam's load at a cantilever tip as end shear only, with no moments. Mark 1 puts the
// tip at the segment's far end (item 34), mark 2 at its near end (item 33), shifted by the case.
// If no tip lies within the tolerance, nothing is added.
void TTheCalc::SubBeamToCanti(int frame, float position, float P, int nCase) {
    const int r = nCase == 1 ? 25 : nCase == 2 ? 35 : 0;
    WalkSegments(frame, TargetKai, [&](const TSeg& s) {
        if (s.kind != 0) return false;
        const int canti = WallBeamData0(s.beam, 4);
        if (canti == 1 && std::fabs(position - s.to) <= kTipTolerance) {
            AddBeamValue(s.beam, 34 + r, P);
            return true;
        }
        if (canti == 2 && std::fabs(position - s.from) <= kTipTolerance) {
            AddBeamValue(s.beam, 33 + r, P);
            return true;
        }
        return false;
    });
}

} // namespace kvw2
