// Floor load tracing of the wall-type calculation: for one floor the slab
// loads of every span go through its floor-framing pattern (a 10 cm mesh of
// each slab panel to its nearest supporting edge, then the small beams level
// by level) onto the bearing walls and wall beams of the span's sides; then
// the cantilever slabs and additional member loads of the main beams and the
// node loads.
//
// Units: plan positions in mm until a span is converted to cm; inside a span
// cm, cm2, N/cm2 and N; member results in kN and kN.m.
#include "walltype/calc/TheCalc.h"

#include "common/BuildingNames.h"
#include "common/LoadTerms.h"
#include "common/PlaneGeometry.h"
#include "common/SubBeamRemoval.h"
#include "common/SubGrid.h"
#include "platform/Text.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace kvw2 {

namespace {

constexpr int kMsgSubBeamWallTop = 203;
constexpr int kMsgNotFourSided = 223;
constexpr int kMsgNotPlane = 224;
// Pattern items of a small beam.
constexpr int kSubBeamFinish = 5;   // wall finish weight (kN/m2 x 1000)
constexpr int kSubBeamCanti = 9;    // 1 held at its first end, 2 at its second, 0 none
constexpr int kWallWhole = 2;       // a wall over the whole small beam
// Far distance of an edge without support (cm).
constexpr int kNoEdge = 99999;
// Load cases of the trace.
constexpr int kCaseSnow = 1, kCaseBase = 2;
// The unit ground pressure of the mat trace: 1 kN/m2 as N/cm2.
constexpr float kUnitPressure = 0.1f;
// Sub-beam section item: the sub-beam takes the mat's reaction.
constexpr int kSubSectionMat = 7;
// First and last corner of each span side (lower-left, lower-right,
// upper-left, upper-right).
constexpr int kFirstCorner[4] = {0, 2, 0, 1};
constexpr int kLastCorner[4] = {1, 3, 2, 3};

float Len(const kv::SinglePoint& a, const kv::SinglePoint& b, int xy) {
    return kv::LineLen(a.x, a.y, b.x, b.y, xy);
}

} // namespace

void TCalcStages::CalcOneFloor(TTheCalc& calc) {
    calc.CalcOneFloor();
}

// One span in work.
struct TTheCalc::TSpanWork {
    int index = 0;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    kv::SubFrame pattern{};
    kv::SubFrameWork work{};
    bool flat = true;
    float aRad = 0;
    // Point reactions of the sub-grid points (N).
    std::array<double, kv::kSubGridPoints> loads{};
    int nx = 0, ny = 0;
    int maxPoint = -1;
    int lastBeam = -1;
    float halfWidth = 0; // half the mean width of the pattern's small beams (cm)
    int nCase = 0;       // 0 long-term, 1 snow, 2 unit ground pressure
    int CX(int c) const { return c == 0 || c == 2 ? x1 : x2; }
    int CY(int c) const { return c < 2 ? y1 : y2; }
};

bool TTheCalc::SetMainNode(int s) {
    std::array<int, 4> counts{};
    kv::SubFrame none{};
    kv::SubFrameWork work{};
    FitSubGrid(s, none, work, false, counts);
    if (counts[0] + counts[1] + counts[2] + counts[3] == 0) return true;
    const auto& sp = SpanList[static_cast<std::size_t>(s)];
    AddCheckMessage(kMsgNotFourSided, 0, sp[2], TargetKai, sp[0]);
    return false;
}

void TTheCalc::CalcOneFloor() {
    TraceFloor(0);
}

void TTheCalc::CalcOneFloorSnow() {
    TraceFloor(kCaseSnow);
}

void TTheCalc::CalcOneFloorBase() {
    TraceFloor(kCaseBase);
}

void TTheCalc::TraceFloor(int nCase) {
    UpdateFloor();
    // Spans beyond the span list get no floor load: say so once a floor.
    if (nCase == 0 && nSpanOverflow > 0) AddCheckMessage(kSpanOverflowCode, -1, -1, TargetKai, -1);
    SizeSideTables();
    const int nxAxis = std::clamp(JikuKaiNum[0], -1, kMaxAxis - 1);
    const int nyAxis = std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1);
    std::vector<QString> xNames, yNames;
    for (int i = 0; i <= nxAxis; ++i) xNames.push_back(JikuKaiName[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= nyAxis; ++i) yNames.push_back(JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + i)]);

    // 2: the spans.
    TSpanWork span;
    span.nCase = nCase;
    const int nSpans = std::min<int>(nSpanList, kSpanListCount - 1);
    for (int s = 0; s <= nSpans; ++s) {
        if (!SetupSpan(span, s, nxAxis, nyAxis, xNames, yNames)) continue;
        SetSpanPlane(span);
        FillSideTables(span);
        SpanToCm(span);
        CalcSubFrame(span);
    }

    // The unit pressure stops at the slabs.
    if (nCase == kCaseBase) return;

    // 3: cantilever slabs and additional member loads of the main beams
    // (the snow trace: the snow of the cantilever slabs alone).
    TraceMainBeams(nCase, nxAxis, nyAxis);
    if (nCase != 0) return;

    // 4: node loads.
    for (int x = 0; x <= nxAxis; ++x)
        for (int y = 0; y <= nyAxis; ++y) {
            const GridPoint& g = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (g[kNodeState] == 0 && g[kNodeLoadV] > 0) CalcNodeLoad(x, y);
        }
}

// The side tables, when the run has not sized them (a floor traced alone).
void TTheCalc::SizeSideTables() {
    const std::size_t zone =
        std::max<std::size_t>(static_cast<std::size_t>(std::max(MaxZone, 0)) + 1,
                              static_cast<std::size_t>(std::max(nFrameSegMax, 0)) / 6 + 2);
    if (MainBeamID.size() < 4 || MainBeamID[0].size() < zone) {
        MainBeamID.assign(4, std::vector<int16_t>(zone, 0));
        MainBeamNodeID.assign(4, std::vector<int16_t>(zone, 0));
        MainBeamLen.assign(4, std::vector<float>(zone, 0.0f));
        MainBeamPos.assign(4, std::vector<float>(zone, 0.0f));
    }
}

// Takes span s of the span list into span: its pattern, sub-grid and
// views; false when the span is out of the axes, without a pattern or
// skipped by the trace of its case.
bool TTheCalc::SetupSpan(TSpanWork& span, int s, int nxAxis, int nyAxis, const std::vector<QString>& xNames,
                         const std::vector<QString>& yNames) {
    const int nCase = span.nCase;
    const auto& sp = SpanList[static_cast<std::size_t>(s)];
    span.index = s;
    span.x1 = sp[0], span.x2 = sp[1], span.y1 = sp[2], span.y2 = sp[3];
    if (span.x1 < 0 || span.y1 < 0 || span.x1 >= span.x2 || span.y1 >= span.y2 || span.x2 > nxAxis ||
        span.y2 > nyAxis)
        return false;
    const int p =
        NodeInfo[static_cast<std::size_t>(span.x1)][static_cast<std::size_t>(span.y1)][kNodeFraming];
    if (p < 0 || p > nSlabInfo || p >= kSlabInfoCount) return false;
    span.pattern = SlabInfo[static_cast<std::size_t>(p)];
    // The ground pressure reaches only the sub-beams whose section
    // receives it, and those still resting on something.
    if (nCase == kCaseBase)
        kv::RemoveSubBeamsWithout(
            span.pattern,
            [](int mark) {
                const int row = ListRow(SubBeamName, mark);
                return row >= 0 && row <= nSubBeamList &&
                       SubBeamList[static_cast<std::size_t>(row)][kSubSectionMat] != 0;
            },
            kv::TSubBeamRest::AcrossOrLine);
    span.work = kv::SubFrameWork{};
    for (int c = 0; c < 4; ++c)
        span.work.MainGrid[static_cast<std::size_t>(c)] = {GetNodePos(span.CX(c), span.CY(c), 0),
                                                           GetNodePos(span.CX(c), span.CY(c), 1)};
    if (!kv::MakeSubGrid(span.pattern, span.work, false)) return false;
    kv::SetCantiLine(xNames, yNames, span.y1, span.y2, span.x1, span.x2, span.work);
    kv::MakeSubView(span.pattern, span.work);
    kv::MakeSlabView(span.pattern, span.work);
    const bool anyFree =
        std::any_of(span.work.CantiLine.begin(), span.work.CantiLine.end(), [](int v) { return v != 0; });
    // The long-term trace skips a plain span without free edges, the
    // snow trace any span of one unmarked panel; the unit pressure
    // reaches every span.
    const bool plain = span.work.SlabNum == 1 && span.work.SlabMarkNum == 0;
    if (nCase == 0 && !anyFree && plain) return false;
    if (nCase == kCaseSnow && plain) return false;
    // The findings of the span were reported by the long-term trace.
    if (nCase == 0) {
        if (!SetMainNode(s)) return false;
    } else {
        std::array<int, 4> counts{};
        kv::SubFrame none{};
        kv::SubFrameWork work{};
        FitSubGrid(s, none, work, false, counts);
        if (counts[0] + counts[1] + counts[2] + counts[3] != 0) return false;
    }
    return true;
}

// The plane of the span's corners: flat, or its slope.
void TTheCalc::SetSpanPlane(TSpanWork& span) {
    std::array<kv::TPlanePoint, 4> P{};
    for (int c = 0; c < 4; ++c)
        P[static_cast<std::size_t>(c)] = {span.work.MainGrid[static_cast<std::size_t>(c)].x,
                                          span.work.MainGrid[static_cast<std::size_t>(c)].y,
                                          static_cast<float>(NodeInfo[static_cast<std::size_t>(span.CX(
                                              c))][static_cast<std::size_t>(span.CY(c))][kNodeLevel])};
    float a = 0, b = 0, c = 0, aRad = 0;
    int state = -1;
    kv::SetPlaneVal(P[0], P[1], P[2], P[3], a, b, c, aRad, state);
    if (state == 1 && span.nCase == 0) AddCheckMessage(kMsgNotPlane, 0, span.y1, TargetKai, span.x1);
    span.flat = state == -1;
    span.aRad = span.flat ? 0.0f : aRad;
}

// The side tables of the span (mm): each side's frame and the members
// along it.
void TTheCalc::FillSideTables(TSpanWork& span) {
    for (int k = 0; k < 4; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        const bool alongX = k < 2;
        const int frame = k == 0   ? XFrame(span.y1)
                          : k == 1 ? XFrame(span.y2)
                          : k == 2 ? YFrame(span.x1)
                                   : YFrame(span.x2);
        const float st = FramePosValue(frame, alongX ? span.x1 : span.y1, 0);
        const float en = FramePosValue(frame, alongX ? span.x2 : span.y2, 0);
        MainLinePos[ks] = {frame, kv::Round(st), kv::Round(en)};
        std::fill(MainBeamNodeID[ks].begin(), MainBeamNodeID[ks].end(), 0);
        if (span.work.CantiLine[ks] != 0) {
            MainBeamNum[ks] = -1;
            continue;
        }
        int n = 0;
        const int cap = static_cast<int>(MainBeamID[ks].size()) - 1;
        int from = 0;
        const int c0n = SegCount(frame, TargetKai);
        for (int j = 1; j <= c0n; ++j) {
            const int len = GetFrameSeg(frame, TargetKai, j, 1);
            const int kind = GetFrameSeg(frame, TargetKai, j, 2);
            const float s0 = static_cast<float>(from), s1 = static_cast<float>(from + len);
            from += len;
            const bool overlaps = (s0 >= st && s0 < en) || (s1 > st && s1 <= en) || (s0 <= st && s1 >= en);
            if (kind != -1 && overlaps && n < cap) {
                ++n;
                const auto ni = static_cast<std::size_t>(n);
                const int id =
                    kind == 1 ? -GetFrameSeg(frame, TargetKai, j, 4) : GetFrameSeg(frame, TargetKai, j, 6);
                MainBeamID[ks][ni] = static_cast<int16_t>(id);
                MainBeamLen[ks][ni] = static_cast<float>(len);
                MainBeamPos[ks][ni] = s0 < st ? st - s0 : 0.0f;
                if (span.nCase == 0 && kind == 0 && !(s0 < st) && id >= 1 && id <= nWallBeam &&
                    id < static_cast<int>(WallBeamData.size()))
                    ++WallBeamItem(id, 16);
            }
            if (s1 >= en) break;
        }
        MainBeamNum[ks] = n;
    }
}

// Everything from here on in cm.
void TTheCalc::SpanToCm(TSpanWork& span) {
    for (auto& q : span.work.MainGrid) q = {q.x * 0.1f, q.y * 0.1f};
    const int top = std::clamp<int>(span.work.MaxPoint, -1, kv::kSubGridPoints - 1);
    for (int i = 0; i <= top; ++i)
        span.work.SubGrid[static_cast<std::size_t>(i)] = {
            span.work.SubGrid[static_cast<std::size_t>(i)].x * 0.1f,
            span.work.SubGrid[static_cast<std::size_t>(i)].y * 0.1f};
    for (int k = 0; k < 4; ++k)
        for (int i = 1; i <= MainBeamNum[static_cast<std::size_t>(k)]; ++i) {
            MainBeamLen[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] *= 0.1f;
            MainBeamPos[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] *= 0.1f;
        }
}

// The cantilever slabs and additional member loads of the main beams.
void TTheCalc::TraceMainBeams(int nCase, int nxAxis, int nyAxis) {
    const auto slope = [](int xa, int ya, int xb, int yb) {
        const float l = kv::LineLen(GetNodePos(xa, ya, 0), GetNodePos(xa, ya, 1), GetNodePos(xb, yb, 0),
                                    GetNodePos(xb, yb, 1), -1);
        const float dz = std::fabs(0.1f * static_cast<float>(NodeInfo[static_cast<std::size_t>(xa)][static_cast<std::size_t>(ya)][kNodeLevel]) -
                                   0.1f * static_cast<float>(NodeInfo[static_cast<std::size_t>(xb)][static_cast<std::size_t>(yb)][kNodeLevel]));
        return dz > 0.1f && l > 0.0f ? std::atan(dz / l) : 0.0f;
    };
    for (int x = 0; x <= nxAxis; ++x)
        for (int y = 0; y <= nyAxis; ++y)
            for (int dir = 0; dir < 2; ++dir) {
                if (dir == 0 ? x >= nxAxis : y >= nyAxis) continue;
                const int id = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][dir == 0 ? kNodeBeamX : kNodeBeamY];
                if (id < 0 || id >= static_cast<int>(BeamInfo.size())) continue;
                const BeamRow& row = BeamInfo[static_cast<std::size_t>(id)];
                if (row[kBeamCantiFlag] <= 0 && (nCase != 0 || row[kBeamLoad] < 0)) continue;
                const int len = std::max<int>(row[kBeamSpans], 0);
                const int xe = dir == 0 ? std::min(x + len, nxAxis) : x, ye = dir == 1 ? std::min(y + len, nyAxis) : y;
                const float ar = slope(x, y, xe, ye);
                if (row[kBeamCantiFlag] > 0) CalcCantiSlab(x, y, dir, id, nCase, ar);
                if (nCase == 0 && row[kBeamLoad] >= 0) CalcMainBeam2(x, y, ar, row[kBeamLoad], id, dir);
            }
}

namespace {

// The ends of a small beam on the sub-grid (s the lower index).
struct TSubEnds {
    bool ok = false;
    bool alongX = true;
    int s = 0, e = 0;
};
using TSubEndsList = std::array<TSubEnds, kv::kSubFrameBeams>;
using TPointLoads = std::array<double, kv::kSubGridPoints>;

int SubBeamCanti(const kv::SubFrame& Data, int k) {
    return Data.Beam[static_cast<std::size_t>(k)][kSubBeamCanti];
}

// Calls fn with each sub-grid point strictly between a small beam's ends.
template <class Fn> void ForInterior(const TSubEnds& t, int nx, Fn&& fn) {
    const int step = t.alongX ? 1 : nx + 2;
    for (int q = t.s + step; q < t.e; q += step) fn(q);
}

TSubEndsList SubBeamEnds(const kv::SubFrame& Data, const kv::SubFrameWork& Work, int lastBeam, int nx) {
    TSubEndsList ends{};
    for (int k = 0; k <= lastBeam; ++k) {
        TSubEnds& t = ends[static_cast<std::size_t>(k)];
        t.ok = kv::SubBeamOnGrid(Data, Work, k, t.s, t.e);
        if (!t.ok) continue;
        int is = 0, js = 0, ie = 0, je = 0;
        kv::SubPointPos(t.s, nx, is, js);
        kv::SubPointPos(t.e, nx, ie, je);
        t.alongX = js == je;
    }
    return ends;
}

// Gives each small beam held at both ends the level at which nothing rests
// on its interior any more, unlinking the levelled beams' ends pass by
// pass; the highest level given.
int LevelSubBeams(const kv::SubFrame& Data, kv::SubFrameWork& Work, const TSubEndsList& ends, int lastBeam,
                  int nx, std::array<int, kv::kSubFrameBeams>& level) {
    int pending = 0;
    for (int k = 0; k <= lastBeam; ++k)
        if (ends[static_cast<std::size_t>(k)].ok && SubBeamCanti(Data, k) == 0) ++pending;
    int top = 0;
    while (pending > 0) {
        ++top;
        std::array<int, kv::kSubFrameBeams> got{};
        int nGot = 0;
        for (int k = 0; k <= lastBeam; ++k) {
            const auto ks = static_cast<std::size_t>(k);
            if (!ends[ks].ok || SubBeamCanti(Data, k) != 0 || level[ks] != 0) continue;
            bool blocked = false;
            ForInterior(ends[ks], nx, [&](int q) {
                const auto& sv = Work.SubView[static_cast<std::size_t>(q)];
                if (ends[ks].alongX ? sv[kv::kSubLinkMinusY] + sv[kv::kSubLinkPlusY] > 0
                                    : sv[kv::kSubLinkMinusX] + sv[kv::kSubLinkPlusX] > 0)
                    blocked = true;
            });
            if (blocked) continue;
            level[ks] = top;
            got[static_cast<std::size_t>(nGot++)] = k;
        }
        // Beams resting on each other never free one another: the passes
        // stop, and those beams are handed on after the levelled ones.
        if (nGot == 0) break;
        pending -= nGot;
        for (int n = 0; n < nGot; ++n) {
            const TSubEnds& t = ends[static_cast<std::size_t>(got[static_cast<std::size_t>(n)])];
            auto& a = Work.SubView[static_cast<std::size_t>(t.s)];
            auto& b = Work.SubView[static_cast<std::size_t>(t.e)];
            if (t.alongX) {
                a[kv::kSubLinkPlusX] = 0;
                b[kv::kSubLinkMinusX] = 0;
            } else {
                a[kv::kSubLinkPlusY] = 0;
                b[kv::kSubLinkMinusY] = 0;
            }
        }
    }
    return top;
}

// The lever rule: the loads of a small beam's interior points to its ends.
void HandOnSubBeam(const kv::SubFrameWork& Work, const TSubEnds& t, int nx, TPointLoads& loads) {
    const auto pt = [&](int i) { return Work.SubGrid[static_cast<std::size_t>(i)]; };
    const int code = Work.GridFlag ? (t.alongX ? 0 : 1) : -1;
    const float L = Len(pt(t.s), pt(t.e), code);
    if (!(L > 0.0f)) return;
    ForInterior(t, nx, [&](int q) {
        const double R = loads[static_cast<std::size_t>(q)];
        if (R == 0.0) return;
        const float d = Len(pt(t.s), pt(q), code);
        loads[static_cast<std::size_t>(t.s)] += R * (L - d) / L;
        loads[static_cast<std::size_t>(t.e)] += R * d / L;
        loads[static_cast<std::size_t>(q)] = 0.0f;
    });
}

// The small beams held at both ends hand their loads on level by level,
// then those left without a level.
void HandOnSubBeams(const kv::SubFrame& Data, kv::SubFrameWork& Work, const TSubEndsList& ends, int lastBeam,
                    int nx, TPointLoads& loads) {
    std::array<int, kv::kSubFrameBeams> level{};
    const int top = LevelSubBeams(Data, Work, ends, lastBeam, nx, level);
    const auto held = [&](int k, int lv) {
        return ends[static_cast<std::size_t>(k)].ok && SubBeamCanti(Data, k) == 0 &&
               level[static_cast<std::size_t>(k)] == lv;
    };
    for (int lv = 1; lv <= top; ++lv)
        for (int k = 0; k <= lastBeam; ++k)
            if (held(k, lv)) HandOnSubBeam(Work, ends[static_cast<std::size_t>(k)], nx, loads);
    // The beams left without a level, in row order; beams that rest on each
    // other pass a shrinking share back and forth, so the rounds go on until
    // their interior points are empty.
    constexpr int kMaxRounds = 100;
    for (int round = 0; round < kMaxRounds; ++round) {
        bool left = false;
        for (int k = 0; k <= lastBeam; ++k)
            if (held(k, 0)) HandOnSubBeam(Work, ends[static_cast<std::size_t>(k)], nx, loads);
        for (int k = 0; k <= lastBeam; ++k)
            if (held(k, 0))
                ForInterior(ends[static_cast<std::size_t>(k)], nx, [&](int q) {
                    left = left || std::fabs(loads[static_cast<std::size_t>(q)]) > 1e-4f;
                });
        if (!left) break;
    }
}

// Cantilever small beams: everything on them to their held end.
void CantiSubBeamsToHeldEnd(const kv::SubFrame& Data, const kv::SubFrameWork& Work, const TSubEndsList& ends,
                            int lastBeam, int nx, int maxPoint, TPointLoads& loads) {
    const int nFree = static_cast<int>(
        std::count_if(Work.CantiLine.begin(), Work.CantiLine.end(), [](int v) { return v != 0; }));
    for (int k = 0; k <= lastBeam; ++k) {
        const TSubEnds& t = ends[static_cast<std::size_t>(k)];
        if (!t.ok || SubBeamCanti(Data, k) <= 0) continue;
        const auto& beam = Data.Beam[static_cast<std::size_t>(k)];
        int first = beam[kv::kSubBeamStart], second = beam[kv::kSubBeamEnd];
        int held = SubBeamCanti(Data, k) == 1 ? first : second;
        if (nFree == 2) {
            if (std::find(Work.GridCorner.begin(), Work.GridCorner.end(), first) == Work.GridCorner.end())
                continue;
            const bool firstHeld = t.alongX ? Work.CantiLine[2] == 0 : Work.CantiLine[0] == 0;
            held = firstHeld ? first : second;
        }
        if (held < 0 || held > maxPoint) continue;
        const int step = t.alongX ? 1 : nx + 2;
        for (int q = t.s; q <= t.e; q += step) {
            if (q == held) continue;
            loads[static_cast<std::size_t>(held)] += loads[static_cast<std::size_t>(q)];
            loads[static_cast<std::size_t>(q)] = 0.0f;
        }
    }
}

} // namespace

void TTheCalc::CalcSubFrame(TSpanWork& span) {
    kv::SubFrame& Data = span.pattern;
    kv::SubFrameWork& Work = span.work;
    span.loads.fill(0.0f);
    span.nx = Data.Data[kv::kSubCountX];
    span.ny = Data.Data[kv::kSubCountX + 1];
    span.maxPoint = std::clamp<int>(Work.MaxPoint, -1, kv::kSubGridPoints - 1);
    span.lastBeam = -1;
    for (int k = 0; k < kv::kSubFrameBeams; ++k)
        if (Data.Beam[static_cast<std::size_t>(k)][kv::kSubBeamMark] != -1) span.lastBeam = k;

    // 2: the slab panels.
    if (!LoadSpanPanels(span)) return;

    // 3: the small beams' own loads at their ends (the long-term case only).
    if (span.lastBeam >= 0 && span.nCase == 0) LoadSpanSubBeams(span);

    // 4 and 5: levels and the lever rule.
    const TSubEndsList ends = SubBeamEnds(Data, Work, span.lastBeam, span.nx);
    HandOnSubBeams(Data, Work, ends, span.lastBeam, span.nx, span.loads);
    CantiSubBeamsToHeldEnd(Data, Work, ends, span.lastBeam, span.nx, span.maxPoint, span.loads);

    // 6: the intermediate points of the sides onto the side's members.
    SpanSidesToMembers(span);

    // 7: the corners of the free edges onto the cantilever wall beams.
    SpanCornersToCanti(span);
}

bool TTheCalc::LoadSpanPanels(TSpanWork& span) {
    const kv::SubFrame& Data = span.pattern;
    kv::SubFrameWork& Work = span.work;
    const int nx = span.nx, ny = span.ny;
    const int nCase = span.nCase;
    // The unit pressure acts on the plan area.
    const float f = span.flat || nCase == kCaseBase ? 1.0f : 1.0f / std::cos(span.aRad);
    const int floor = std::clamp(TargetKai, 0, kMaxFloor - 1);
    const auto pt = [&](int i) { return Work.SubGrid[static_cast<std::size_t>(i)]; };
    // The floor-load entry of a panel, null when its mark does not resolve.
    const auto entryOf = [&](const std::array<uint8_t, 5>& v) -> const kv::SlabLoad* {
        const int row = ListRow(SlabName, kv::PanelSlabMark(Data, v[0]));
        return row >= 0 && row <= nSlabList ? &SlabList[static_cast<std::size_t>(row)] : nullptr;
    };

    const int nPanels = std::clamp<int>(Work.SlabNum, 0, kv::kSubFrameSlabs);
    if (nCase == kCaseSnow) {
        bool snow = false;
        for (int panel = 0; panel < nPanels && !snow; ++panel) {
            const kv::SlabLoad* e = entryOf(Work.SlabView[static_cast<std::size_t>(panel)]);
            snow = e && e->Snow == 1;
        }
        if (!snow) return false;
    }
    for (int panel = 0; panel < nPanels; ++panel) {
        const auto& v = Work.SlabView[static_cast<std::size_t>(panel)];
        if (std::max({v[0], v[1], v[2], v[3]}) > span.maxPoint) continue;
        const int mark = kv::PanelSlabMark(Data, v[0]);
        const int row = ListRow(SlabName, mark);
        const kv::SlabLoad* entry = entryOf(v);
        // The unit pressure loads every panel, whatever its entry.
        if (!entry && nCase != kCaseBase) continue;
        if (nCase == kCaseSnow && entry->Snow != 1) continue;
        int i0 = 0, j0 = 0, i3 = 0, j3 = 0;
        kv::SubPointPos(v[0], nx, i0, j0);
        kv::SubPointPos(v[3], nx, i3, j3);
        const bool touches[4] = {j0 == 0, j3 == ny + 1, i0 == 0, i3 == nx + 1};
        const int panelCorner[4] = {v[0], v[2], v[0], v[1]};
        std::array<int, 4> codes{};
        std::array<float, 4> offsets{};
        for (int k = 0; k < 4; ++k) {
            const auto ks = static_cast<std::size_t>(k);
            if (!touches[k] || Work.CantiLine[ks] != 0) continue;
            // A side without members under it carries nothing.
            codes[ks] = MainBeamNum[ks] > 0 ? MainBeamNum[ks] : -1;
            offsets[ks] = Len(Work.MainGrid[static_cast<std::size_t>(kFirstCorner[k])], pt(panelCorner[k]),
                              Work.GridFlag ? (k < 2 ? 0 : 1) : -1);
        }
        kv::CheckSubBeam(Data, Work, codes, span.lastBeam, panel);

        if (nCase == kCaseSnow) {
            // The snow alone, N/m2 as N/cm2, without a seismic share.
            float snow = 0;
            CalcSnowLoad(span.aRad, snow);
            if (snow > 0.001f)
                CalcOneSlab(span, panel, codes, offsets, snow / 10000.0f, 0, 0, 0, row, entry->XY, f);
            continue;
        }
        if (nCase == kCaseBase) {
            CalcOneSlab(span, panel, codes, offsets, kUnitPressure, 0, 0, 0, row, entry ? entry->XY : 0, f);
            continue;
        }
        const float q = static_cast<float>(entry->TotalLoad[3]) / 1000.0f;
        const float s = static_cast<float>(entry->TotalLoad[4]) / 1000.0f;
        float snowFrame = 0, snowSeismic = 0;
        if (SnowOpt[kSnowKind] > 0 && entry->Snow == 1) {
            ++SnowIndex[static_cast<std::size_t>(floor)];
            if (SnowOpt[kSnowKind] > 1) {
                float snow = 0;
                CalcSnowLoad(span.aRad, snow);
                if (snow > 0.001f) {
                    snowFrame = snow / 10000.0f * static_cast<float>(GlobalOpt[kOptSnowLong]) / 100.0f;
                    snowSeismic = snow / 10000.0f * static_cast<float>(GlobalOpt[kOptSnowShort]) / 100.0f;
                }
            }
        }
        CalcOneSlab(span, panel, codes, offsets, q, snowFrame, s, snowSeismic, row, entry->XY, f);
    }
    return true;
}

// The small beams' own loads at their ends; halfWidth the half of their
// mean width.
void TTheCalc::LoadSpanSubBeams(TSpanWork& span) {
    const kv::SubFrame& Data = span.pattern;
    float widths = 0;
    int counted = 0;
    for (int k = 0; k <= span.lastBeam; ++k) {
        const int mark = Data.Beam[static_cast<std::size_t>(k)][kv::kSubBeamMark];
        const int r = ListRow(SubBeamName, mark);
        if (mark < 0 || r < 0 || r > nSubBeamList) continue;
        widths += static_cast<float>(SubBeamList[static_cast<std::size_t>(r)][2]) / 10.0f;
        ++counted;
    }
    span.halfWidth = counted > 0 ? widths / static_cast<float>(counted) / 2.0f : 0.0f;
    for (int k = 0; k <= span.lastBeam; ++k) CalcSubBeam(span, k);
}

// The loads at the intermediate points of the span's sides onto the side's
// members.
void TTheCalc::SpanSidesToMembers(TSpanWork& span) {
    const kv::SubFrameWork& Work = span.work;
    const int nx = span.nx, ny = span.ny;
    const auto pt = [&](int i) { return Work.SubGrid[static_cast<std::size_t>(i)]; };
    for (int k = 0; k < 4; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        if (Work.CantiLine[ks] != 0 || MainBeamNum[ks] <= 0) continue;
        const bool alongX = k < 2;
        const int code = Work.GridFlag ? (alongX ? 0 : 1) : -1;
        const int n = alongX ? nx : ny;
        const kv::SinglePoint first = Work.MainGrid[static_cast<std::size_t>(kFirstCorner[k])];
        for (int m = 1; m <= n; ++m) {
            const int q = alongX ? kv::SubPointIndex(m, k == 0 ? 0 : ny + 1, nx)
                                 : kv::SubPointIndex(k == 2 ? 0 : nx + 1, m, nx);
            if (q < 0 || q > span.maxPoint) continue;
            const double R = span.loads[static_cast<std::size_t>(q)];
            if (R == 0.0) continue;
            CalcMainBeam1(k, MainBeamNum[ks], span.nCase, 1, static_cast<float>(R), Len(first, pt(q), code));
            span.loads[static_cast<std::size_t>(q)] = 0.0f;
        }
    }
}

// The loads at the corners of the free edges onto the cantilever wall
// beams across them.
void TTheCalc::SpanCornersToCanti(TSpanWork& span) {
    const kv::SubFrameWork& Work = span.work;
    for (int k = 0; k < 4; ++k) {
        if (Work.CantiLine[static_cast<std::size_t>(k)] == 0) continue;
        for (const int c : {kFirstCorner[k], kLastCorner[k]}) {
            const int q = Work.GridCorner[static_cast<std::size_t>(c)];
            if (q < 0 || q > span.maxPoint || span.loads[static_cast<std::size_t>(q)] == 0.0f) continue;
            // The frame through the corner across the free edge.
            int frame = 0, position = 0;
            if (k < 2) {
                frame = (c == 0 || c == 2) ? YFrame(span.x1) : YFrame(span.x2);
                position = span.CY(c);
            } else {
                frame = c < 2 ? XFrame(span.y1) : XFrame(span.y2);
                position = span.CX(c);
            }
            SubBeamToCanti(frame, FramePosValue(frame, position, 0),
                           static_cast<float>(span.loads[static_cast<std::size_t>(q)] / 1000.0), span.nCase);
            span.loads[static_cast<std::size_t>(q)] = 0.0f;
        }
    }
}

float TTheCalc::CalcOneSlab(TSpanWork& span, int panel, const std::array<int, 4>& codes,
                            const std::array<float, 4>& offsets, float q, float snowFrame, float seismic,
                            float snowSeismic, int row, int xy, float f) {
    const auto& v = span.work.SlabView[static_cast<std::size_t>(panel)];
    const auto pt = [&](int i) { return kv::TPos{span.work.SubGrid[static_cast<std::size_t>(i)].x, span.work.SubGrid[static_cast<std::size_t>(i)].y}; };
    const kv::TPos P0 = pt(v[0]), P1 = pt(v[1]), P2 = pt(v[2]), P3 = pt(v[3]);
    const bool rect = std::fabs(P0.y - P1.y) < 0.01f && std::fabs(P2.y - P3.y) < 0.01f && std::fabs(P0.x - P2.x) < 0.01f &&
                      std::fabs(P1.x - P3.x) < 0.01f && P1.x > P0.x && P2.y > P0.y;
    const int cx = rect ? 0 : -1, cy = rect ? 1 : -1;
    struct TEdge {
        kv::TPos a, b;
        int code;
        float len = 0, ang = 0;
    };
    std::array<TEdge, 4> S = {TEdge{P0, P1, cx}, TEdge{P2, P3, cx}, TEdge{P0, P2, cy}, TEdge{P1, P3, cy}};
    for (TEdge& s : S) {
        s.len = kv::LineLen(s.a.x, s.a.y, s.b.x, s.b.y, s.code);
        s.ang = kv::ArcTan1(s.a.x, s.a.y, s.b.x, s.b.y, s.code);
    }
    int kx = 0, ky = 0;
    if (rect) {
        kx = Divisions(SlabMeshSize, S[0].len);
        ky = Divisions(SlabMeshSize, S[2].len);
    } else {
        kx = std::max(Divisions(SlabMeshSize, S[0].len), Divisions(SlabMeshSize, S[1].len));
        ky = std::max(Divisions(SlabMeshSize, S[2].len), Divisions(SlabMeshSize, S[3].len));
    }
    // Direction 3: the short direction.
    int XY = xy;
    if (XY == 3) {
        if (rect) {
            XY = std::fabs(S[0].len - S[2].len) < 0.01f ? 0 : S[2].len <= S[0].len ? 2 : 1;
        } else {
            const float gx = (P0.x + P1.x + P2.x + P3.x) / 4.0f, gy = (P0.y + P1.y + P2.y + P3.y) / 4.0f;
            std::array<float, 4> d{};
            for (int k = 0; k < 4; ++k) {
                float al = 0;
                const TEdge& s = S[static_cast<std::size_t>(k)];
                kv::CalcDistance(gx, gy, s.a.x, s.a.y, s.b.x, s.b.y, s.len, s.ang, s.code, d[static_cast<std::size_t>(k)], al);
            }
            const float A = d[0] + d[1], B = d[2] + d[3];
            XY = std::fabs(A - B) < 0.01f ? 0 : A <= B ? 2 : 1;
        }
    }
    const int sideA[4] = {v[0], v[2], v[0], v[1]};
    const int sideB[4] = {v[1], v[3], v[2], v[3]};
    const int from = XY == 1 ? 2 : 0, to = XY == 2 ? 1 : 3;
    const float load = (q + snowFrame) * f;
    const int elementCode = rect ? 0 : -1;
    for (int k = 0; k < 4; ++k) {
        auto& sums = fSideAcc[static_cast<std::size_t>(k)];
        if (sums.size() < MainBeamID[static_cast<std::size_t>(k)].size())
            sums.assign(MainBeamID[static_cast<std::size_t>(k)].size(), std::array<double, 5>{});
    }
    fSideAccOn = true;

    float area = 0;
    kv::TPos lo1 = P0, lo2 = P1;
    for (int r = 1; r <= ky; ++r) {
        kv::TPos up1 = P2, up2 = P3;
        if (r < ky) {
            const float t = static_cast<float>(r) / static_cast<float>(ky);
            kv::NextPos(P0.x, P0.y, P2.x, P2.y, t * S[2].len, S[2].len, cy, up1.x, up1.y);
            kv::NextPos(P1.x, P1.y, P3.x, P3.y, t * S[3].len, S[3].len, cy, up2.x, up2.y);
        }
        kv::TPos a0 = lo1, b0 = up1;
        for (int m = 1; m <= kx; ++m) {
            kv::TPos a1 = lo2, b1 = up2;
            if (m < kx) {
                const float t = static_cast<float>(m) / static_cast<float>(kx);
                a1 = {lo1.x + (lo2.x - lo1.x) * t, lo1.y + (lo2.y - lo1.y) * t};
                b1 = {up1.x + (up2.x - up1.x) * t, up1.y + (up2.y - up1.y) * t};
            }
            float ea = 0, gx = 0, gy = 0;
            kv::CalcElement(a0.x, a0.y, a1.x, a1.y, b0.x, b0.y, b1.x, b1.y, elementCode, ea, gx, gy);
            a0 = a1;
            b0 = b1;
            area += ea;
            std::array<int, 4> dist{};
            std::array<float, 4> along{};
            for (int k = 0; k < 4; ++k) {
                const auto ks = static_cast<std::size_t>(k);
                if (codes[ks] == -1) {
                    dist[ks] = kNoEdge;
                    continue;
                }
                float dl = 0;
                const TEdge& s = S[ks];
                kv::CalcDistance(gx, gy, s.a.x, s.a.y, s.b.x, s.b.y, s.len, s.ang, s.code, dl, along[ks]);
                dist[ks] = static_cast<int>(std::lrint(dl));
            }
            int nearest = dist[static_cast<std::size_t>(from)];
            for (int k = from; k <= to; ++k) nearest = std::min(nearest, dist[static_cast<std::size_t>(k)]);
            std::array<int, 4> weight{};
            int n = 0;
            for (int k = from; k <= to; ++k) {
                const auto ks = static_cast<std::size_t>(k);
                weight[ks] = dist[ks] > 0 ? nearest / dist[ks] : 1;
                if (weight[ks] > 0) ++n;
            }
            if (n == 0) continue;
            const float F = load * ea / static_cast<float>(n);
            for (int k = from; k <= to; ++k) {
                const auto ks = static_cast<std::size_t>(k);
                if (weight[ks] <= 0 || codes[ks] == -1) continue;
                if (codes[ks] > 0) {
                    CalcMainBeam1(k, codes[ks], span.nCase, 0, F, offsets[ks] + along[ks]);
                } else if (S[ks].len > 0.0f) {
                    const float Lk = S[ks].len;
                    span.loads[static_cast<std::size_t>(sideA[k])] += F * (Lk - along[ks]) / Lk;
                    span.loads[static_cast<std::size_t>(sideB[k])] += F * along[ks] / Lk;
                }
            }
        }
        lo1 = up1;
        lo2 = up2;
    }
    fSideAccOn = false;
    FlushSideLoads();
    // The snow and unit-pressure cases weigh nothing and add no floor area.
    if (span.nCase != 0) return area;
    SetELoad(-1, 1, row, f * area * seismic / 1000.0f);
    AddFloorResult(TargetKai, 1, area / 10000.0f);
    if (snowSeismic > 0.0f) SetELoad(-1, 12, 0, f * area * snowSeismic / 1000.0f);
    return area;
}

void TTheCalc::CalcSubBeam(TSpanWork& span, int k) {
    const auto& beam = span.pattern.Beam[static_cast<std::size_t>(k)];
    int s = 0, e = 0;
    if (!kv::SubBeamOnGrid(span.pattern, span.work, k, s, e)) return;
    const int mark = beam[kv::kSubBeamMark];
    const int row = ListRow(SubBeamName, mark);
    if (row < 0 || row > nSubBeamList) return;
    const int first = beam[kv::kSubBeamStart], second = beam[kv::kSubBeamEnd];
    const auto P = [&](int i) { return span.work.SubGrid[static_cast<std::size_t>(i)]; };
    const int nx = span.nx, ny = span.ny;
    const auto onBorder = [&](int q) {
        int i = 0, j = 0;
        kv::SubPointPos(q, nx, i, j);
        return i == 0 || j == 0 || i == nx + 1 || j == ny + 1;
    };
    int is = 0, js = 0, ie = 0, je = 0;
    kv::SubPointPos(first, nx, is, js);
    kv::SubPointPos(second, nx, ie, je);
    const int code = span.work.GridFlag ? (js == je ? 0 : 1) : -1;
    const float l = Len(P(first), P(second), code);
    if (!(l > 0.0f)) return;
    float clear = l;
    if (!onBorder(first)) clear -= span.halfWidth;
    if (!onBorder(second)) clear -= span.halfWidth;
    clear = std::max(clear, 0.0f);
    auto& R = span.loads;
    const auto f1 = static_cast<std::size_t>(first), f2 = static_cast<std::size_t>(second);

    // Self weight (N/cm).
    float w = 0;
    const auto& sec = SubBeamList[static_cast<std::size_t>(row)];
    CalcRC(2, static_cast<float>(sec[2]), w, TargetKai, static_cast<float>(sec[3]));
    w *= 10.0f;
    R[f1] += w * clear / 2.0f;
    R[f2] += w * clear / 2.0f;
    SetELoad(-1, 5, 0, w * clear / 1000.0f);

    // A wall on the small beam.
    if (beam[kv::kSubBeamWall] == 1 || beam[kv::kSubBeamWall] == kWallWhole) {
        if (TargetKai >= JikuKaiNum[2]) {
            AddCheckMessage(kMsgSubBeamWallTop, 0, span.y1, TargetKai, span.x1);
        } else {
            const float t = static_cast<float>(beam[kv::kSubBeamWallThick]);
            const float F = static_cast<float>(beam[kSubBeamFinish]);
            const float g =
                (t * static_cast<float>(KaiBasic[kBasicWallWeight]) / 100000.0f * 0.1f + F / 10000.0f) *
                KaiDaka1 * 0.1f;
            const int detail = kv::Round(t / 10.0f);
            if (beam[kv::kSubBeamWall] == kWallWhole) {
                R[f1] += g * l / 2.0f;
                R[f2] += g * l / 2.0f;
                SetELoad(TargetKai, 6, detail, g * l / 2000.0f);
                SetELoad(TargetKai + 1, 7, detail, g * l / 2000.0f);
            } else {
                const float a = static_cast<float>(beam[kv::kSubBeamWallStart]) / 10.0f;
                const float sl = std::min(static_cast<float>(beam[kv::kSubBeamWallLen]) / 10.0f, l - a);
                if (a < l && sl > 0.0f) {
                    const float r = l - a - sl;
                    R[f1] += g * sl * (sl + 2.0f * r) / (2.0f * l);
                    R[f2] += g * sl * (sl + 2.0f * a) / (2.0f * l);
                    SetELoad(TargetKai, 6, detail, g * sl / 2000.0f);
                    SetELoad(TargetKai + 1, 7, detail, g * sl / 2000.0f);
                }
            }
        }
    }

    // An additional member load.
    const int load = beam[kv::kSubBeamLoad];
    if (load >= 0 && load <= nMemberLoad && load < kListCount && MemberLoad[static_cast<std::size_t>(load)].UserNum > 0) {
        std::array<float, 6> res{};
        kv::CalcAddLoad(MemberLoad[static_cast<std::size_t>(load)], res, l / 100.0f);
        SetELoad(-1, 10, 0, res[4] + res[5]);
        R[f1] += res[4] * 1000.0f;
        R[f2] += res[5] * 1000.0f;
    }
}

} // namespace kvw2
