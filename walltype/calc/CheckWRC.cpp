// The wall-quantity check of the wall-type calculation: storey height,
// concrete strength, storey count and eaves height, the minimum wall
// thickness and wall quantity of each storey by its place in the building,
// and the two wall quantities per storey and direction (wall length per
// floor area, wall section against the seismic force).  Every bearing wall
// gets its centre, its tilt and its effective area for the torsion check.
//
// Units: lengths mm, floor areas m2, wall areas mm2, weights kN, Fc N/mm2.
#include "platform/Text.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/SeismicForce.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvw2 {

namespace {

constexpr int kMsgHigh = 117, kMsgWeakConcrete = 118, kMsgManyStoreys = 119, kMsgTall = 120,
              kMsgThinWall = 124, kMsgNoArea = 125, kMsgShortX = 126, kMsgSectionX = 128,
              kMsgDirectArea = 130, kMsgNoWallX = 136, kMsgUncarriedX = 140;

// Storey kinds (KaiKind byte 0).
constexpr int kBasement = 0, kGeneral = 1, kPenthouse = 2;

// Items of a KaiRslt row.
constexpr int kArea = 1, kSumW = 2, kAiX = 4, kCantiArea = 11, kFc = 12, kWallArea = 13, kTMin = 14,
              kLwo = 15, kSumL = 16, kLw = 18, kAlpha = 20, kBeta = 22, kRatio1 = 23, kRatio2 = 25,
              kSumAw = 27, kRatio3 = 29, kShearBar = 35, kDesignQ = 41;

// Items of a bearing wall.
constexpr int kWallThick = 0, kWallEffLen = 15, kWallCentreX = 24, kWallCentreY = 25, kWallTan = 26,
              kWallEffArea = 37;

// Limits (mm and N/mm2).
constexpr float kMaxStoreyHeight = 3500.1f;
constexpr float kMinFc = 17.99f;
constexpr float kMaxEaves = 20000.1f;
constexpr float kMinBeta = 0.7071f;
constexpr int kMaxTableStoreys = 5;
// An angle of the frame line below this (rad) counts as straight.
constexpr float kStraight = 0.01f;

// One cell of the table of minima: t_min (mm), Lwo (mm/m2), shear bar
// ratio (%).
struct TMinimum {
    float t = 0, lwo = 0, bar = 0;
};

// The table by the number of storeys N (rows 1..5) and the storey's place
// counted from the lowest general storey (1..N).
constexpr TMinimum kMinima[kMaxTableStoreys][kMaxTableStoreys] = {
    {{120, 120, 0.15f}},
    {{150, 120, 0.2f}, {150, 120, 0.15f}},
    {{180, 120, 0.25f}, {180, 120, 0.2f}, {150, 120, 0.15f}},
    {{180, 150, 0.25f}, {180, 120, 0.25f}, {180, 120, 0.2f}, {150, 120, 0.15f}},
    {{180, 150, 0.25f}, {180, 150, 0.25f}, {180, 120, 0.25f}, {180, 120, 0.2f}, {150, 120, 0.15f}},
};

// Basement storeys: t_min the larger of 180 and h/18, Lwo 200, 0.25 %.
constexpr float kBasementT = 180.0f, kBasementLwo = 200.0f, kBasementBar = 0.25f;
// The general storeys' first Lwo before the table (it stands where the
// table gives nothing).
constexpr float kGeneralLwo = 120.0f;

void SetStoreyItem(int row, int item, float v) {
    if (row < 0 || row >= kMaxFloor || item < 0 || item >= 50) return;
    std::memcpy(KaiWeight[static_cast<std::size_t>(row)].data() + 4 * item, &v, 4);
}

float HeightOfStorey(int k) {
    const int at = kStoreyHeightBase + k;
    return at >= 0 && at < static_cast<int>(SpanLen.size()) ? SpanLen[static_cast<std::size_t>(at)] : 0.0f;
}

int StoreyKind(int k) {
    return k >= 0 && k < kMaxFloor ? KaiKind[static_cast<std::size_t>(k)][kKaiKindFloor] : kGeneral;
}

void SetWallResult(int wall, int item, float v) {
    if (wall < 1 || wall > nWallCol || wall >= static_cast<int>(WallColData.size())) return;
    WallColData[static_cast<std::size_t>(wall)].SetRsltItem(item - 20, v);
}

int WallDataItem(int wall, int item) {
    if (wall < 1 || wall > nWallCol || wall >= static_cast<int>(WallColData.size())) return 0;
    return WallColData[static_cast<std::size_t>(wall)].DataItem(item);
}

} // namespace

bool TCalcStages::CheckWRC(TTheCalc& calc) {
    return calc.CheckWRC();
}

namespace {

// 1: the storeys' own rules; first and last the general storeys' rows.
void CheckStoreyRules(int n, int& first, int& last) {
    for (int k = 0; k < n; ++k) {
        const int r = k + 1;
        const float h = HeightOfStorey(k);
        const int kind = StoreyKind(k);
        if (kind == kGeneral) {
            if (first < 0) first = r;
            last = r;
            SetStoreyItem(r, kLwo, kGeneralLwo);
        } else if (kind == kBasement) {
            SetStoreyItem(r, kTMin, std::max(kBasementT, h / 18.0f));
            SetStoreyItem(r, kLwo, kBasementLwo);
            SetStoreyItem(r, kShearBar, kBasementBar);
        }
        if (h > kMaxStoreyHeight) AddCheckMessage(kMsgHigh, -1, -1, k, -1);
        const float Fc = FloorResult(r, kFc);
        if (Fc < kMinFc) AddCheckMessage(kMsgWeakConcrete, -1, -1, k, -1);
        // Without a concrete strength there is no beta: 0, so that the
        // storey's ratios (1) and (3) come out 0 and fail.
        const float beta = Fc > 0.0f ? std::max(std::sqrt(18.0f / Fc), kMinBeta) : 0.0f;
        SetStoreyItem(r, kBeta, beta);
    }
}

// 3 (the general storeys first..last): the minima by their place in the
// building, raised by the storey height.
void SetGeneralMinima(int first, int last) {
    int N = last - first + 1;
    int w = GlobalOpt[kOptStoreys];
    if (w < 0 || w > 4) w = 0; // a damaged value counts as "as entered"
    if (w > 0 && N < w + 1) N = w + 1;
    for (int r = first; r <= last; ++r) {
        const int place = r - first;
        TMinimum cell{};
        if (N <= kMaxTableStoreys && place < N) cell = kMinima[N - 1][place];
        SetStoreyItem(r, kTMin, cell.t);
        SetStoreyItem(r, kLwo, cell.lwo);
        SetStoreyItem(r, kShearBar, cell.bar);
    }
    // Raised by the storey height: h/25 for a one-storey building, else
    // h/22 on every general storey.
    for (int r = first; r <= last; ++r) {
        if (first != last && StoreyKind(r - 1) != kGeneral) continue;
        const float limit = HeightOfStorey(r - 1) / (first == last ? 25.0f : 22.0f);
        SetStoreyItem(r, kTMin, std::max(FloorResult(r, kTMin), limit));
    }
}

// The bearing wall of segment j of frame f (d its direction) in storey u,
// L long from start: its centre, tilt and effective area, the storey's sums.
void PlaceBearingWall(int f, int d, int u, int j, float start, int L, int tMin, int lastPos) {
    const int V = GetFrameSeg(f, u, j, 4);
    const int half = L / 2;
    const int G = std::clamp(FindFrameAxis(f, 0, start + static_cast<float>(half)), 0, std::max(lastPos, 0));
    // The frame line's angle where the centre lies: a position
    // holds the angle of the line arriving at it, so a centre
    // beyond G lies on the line to the next position.
    const float J = start - FramePosValue(f, G, 0) + static_cast<float>(half);
    const float theta = J > 0.0f && G < lastPos ? FramePosValue(f, G + 1, 1) : FramePosValue(f, G, 1);
    const float xG = FramePosValue(f, G, 2), yG = FramePosValue(f, G, 3);
    float c = 1.0f, x = 0, y = 0, tilt = 0;
    if (std::fabs(theta) < kStraight) {
        x = d == 0 ? xG + J : xG;
        y = d == 0 ? yG : yG + J;
    } else {
        c = std::cos(theta) * std::cos(theta);
        if (d == 0) {
            x = xG + J * std::cos(theta);
            y = yG + J * std::sin(theta);
        } else {
            x = xG + J * std::sin(theta);
            y = yG + J * std::cos(theta);
        }
        // The plan pages turn a wall's text by arctan of this
        // plus 90 degrees; a Y-direction frame's angle runs the
        // other way round.
        tilt = d == 0 ? std::tan(theta) : -std::tan(theta);
    }
    const float eff = static_cast<float>(WallDataItem(V, kWallEffLen));
    const float area = static_cast<float>(WallDataItem(V, kWallThick)) * c * eff;
    SetWallResult(V, kWallCentreX, x);
    SetWallResult(V, kWallCentreY, y);
    SetWallResult(V, kWallTan, tilt);
    SetWallResult(V, kWallEffArea, area);
    AddFloorResult(u, kSumL + d, eff * c);
    AddFloorResult(u, kSumAw + d, area);
    if (GetFrameSeg(f, u, j, 3) < tMin)
        AddCheckMessage(kMsgThinWall, 2, f, u - 1, std::max(FindFrameAxis(f, 0, start), 0));
}

// 4: the bearing walls of every built frame in the n storeys, X-direction
// frames first.
void PlaceBearingWalls(int n) {
    const int ny = std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1);
    const int frames = std::min(JikuKaiNum[0] + JikuKaiNum[1] + 1, kFrameCount - 1);
    for (int f = 0; f <= frames; ++f) {
        if (FrameNo[static_cast<std::size_t>(f)] <= 0) continue;
        const int d = f > ny ? 1 : 0;
        const int lastPos = d == 0 ? JikuKaiNum[0] : JikuKaiNum[1];
        for (int u = 1; u <= n; ++u) {
            const int tMin = kv::Round(FloorResult(u, kTMin));
            // The segments run from coordinate 0 of the frame, as the wall
            // search laid them out (a first node moved along the line
            // starts with a stretch of nothing).
            float coord = 0.0f;
            const int count = SegCount(f, u);
            for (int j = 1; j <= count; ++j) {
                const int L = GetFrameSeg(f, u, j, 1);
                const float start = coord;
                coord += static_cast<float>(L);
                if (GetFrameSeg(f, u, j, 2) != 1) continue;
                PlaceBearingWall(f, d, u, j, start, L, tMin, lastPos);
            }
        }
    }
}

// 5: the wall quantities of every storey but the penthouses; false when a
// storey has no floor area or no bearing wall in a direction, fatal set
// in the latter case.
bool CheckWallQuantities(int n, bool& fatal) {
    const float Z = static_cast<float>(GlobalOpt[kOptZoneFactor]) / 1000.0f;
    for (int u = 1; u <= n; ++u) {
        const int kind = StoreyKind(u - 1);
        if (kind == kPenthouse) {
            // A penthouse has no wall-quantity rule, but a seismic shear in
            // a direction without walls has nothing to carry it.
            for (int d = 0; d < 2; ++d)
                if (FloorResult(u, kSumAw + d) <= 0.1f && std::fabs(FloorResult(u, kDesignQ + d)) >= 0.001f)
                    AddCheckMessage(kMsgUncarriedX + d, -1, -1, u - 1, -1);
            continue;
        }
        const float A = GlobalOpt[kOptFloorArea] == 1
                            ? static_cast<float>(KaiLoad2[static_cast<std::size_t>(u)][2]) / 100.0f
                            : FloorResult(u, kArea) + 0.5f * FloorResult(u, kCantiArea);
        SetStoreyItem(u, kWallArea, A);
        if (A < 0.1f) {
            AddCheckMessage(kMsgNoArea, -1, -1, u, -1);
            return false;
        }
        const float tMin = FloorResult(u, kTMin), Lwo = FloorResult(u, kLwo), beta = FloorResult(u, kBeta);
        for (int d = 0; d < 2; ++d) {
            const float sumL = FloorResult(u, kSumL + d), sumAw = FloorResult(u, kSumAw + d);
            const float Lw = sumL / A;
            SetStoreyItem(u, kLw + d, Lw);
            if (sumAw <= 0.1f) {
                AddCheckMessage(kMsgNoWallX + d, -1, -1, u - 1, -1);
                fatal = true;
                return false;
            }
            const float alpha = sumL * tMin / sumAw;
            SetStoreyItem(u, kAlpha + d, alpha);
            const float P = Lwo * alpha * beta * Z;
            const float r1 = P > 0.1f ? Lw / P : P;
            // Without a required quantity (a building beyond the table)
            // there is nothing to divide by: the ratio fails.
            const float r2 = Lwo - 50.0f > 0.1f ? Lw / (Lwo - 50.0f) : 0.0f;
            SetStoreyItem(u, kRatio1 + d, r1);
            SetStoreyItem(u, kRatio2 + d, r2);
            if (r1 < 1.0f || r2 < 1.0f) AddCheckMessage(kMsgShortX + d, -1, -1, u - 1, -1);
            if (kind == kGeneral) {
                const float M = Z * FloorResult(u, kSumW) * FloorResult(u, kAiX + d) * beta;
                const float r3 = M > 0.1f ? 0.0025f * sumAw / M : M;
                SetStoreyItem(u, kRatio3 + d, r3);
                if (r3 < 1.0f) AddCheckMessage(kMsgSectionX + d, -1, -1, u - 1, -1);
            }
        }
    }
    return true;
}

} // namespace

bool TTheCalc::CheckWRC() {
    const int n = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);

    int first = -1, last = -1;
    CheckStoreyRules(n, first, last);

    // 2: storey count and eaves height.
    if (first > 0 && last - first > kMaxTableStoreys - 1) AddCheckMessage(kMsgManyStoreys, -1, -1, -1, -1);
    if (ELoadCoef(0) > kMaxEaves) AddCheckMessage(kMsgTall, -1, -1, -1, -1);

    // 3: the minima of the general storeys by their place in the building;
    // an assumed taller building (GlobalOpt 20 = w: w + 1 storeys, 1..4)
    // gives the entered storeys its lower cells.
    if (first > 0) SetGeneralMinima(first, last);

    PlaceBearingWalls(n);
    if (!CheckWallQuantities(n, bFatalErr)) return false;

    // 6.
    if (GlobalOpt[kOptFloorArea] == 1) AddCheckMessage(kMsgDirectArea, -1, -1, -1, -1);
    return true;
}

} // namespace kvw2
