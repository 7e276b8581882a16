// Calculation route judgement: which routes of the building standard the
// building satisfies in each seismic direction (height, floors, eave height,
// spans, C0, wall quantities, drift, rigidity and eccentricity ratios), the
// chosen routes normalised and checked, and the route messages.
//
// RouteJudge[d] holds the sixteen values of direction d (Singles stored in
// their 32-bit words), RouteJudge2[d][row][column] the criteria cells, row
// 15 the summary of each route column.
#include "model/CheckNote.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"

#include <algorithm>
#include <bit>

namespace kv6 {

namespace {

constexpr float kNotComputed = 1.0e10f;
constexpr int kW6 = 6;
constexpr int kSummaryRow = 15;

void SetValue(int d, int item, float v) {
    RouteJudge[d][item] = std::bit_cast<int32_t>(v);
}
float Value(int d, int item) {
    return std::bit_cast<float>(RouteJudge[d][item]);
}
void Mark(int d, int row, int col, bool ok) {
    RouteJudge2[d][row][col] = ok ? 1 : -1;
}
int16_t Cell(int d, int row, int col) {
    return RouteJudge2[d][row][col];
}

// Route code of the building dialog -> criteria column (-1 none).
int RouteColumn(int code) {
    switch (code) {
    case 1:
        return 0;
    case 2:
        return 4;
    case 3:
        return 1;
    case 4:
        return 2;
    case 5:
        return 3;
    default:
        return -1;
    }
}

// The general floors below the highest floor: their count, summed storey
// height (mm) and structural types (0 steel, 1 RC, 2 SRC); type is the
// lowest general floor's, or floor 0's when there is none.
struct TGeneralFloors {
    int n = 0;
    double heights = 0.0;
    int nS = 0, nRC = 0, nSRC = 0;
    int type = -1;
    // An SRC floor stands on an RC floor.
    bool above = false;
};

TGeneralFloors ScanGeneralFloors(int e) {
    TGeneralFloors g;
    for (int i = 0; i < e; ++i) {
        if (KaiKind[i][kKaiKindFloor] != 1) continue;
        ++g.n;
        g.heights += SpanLen[2][i + 1];
        const int t = KaiKind[i][kKaiKindFraming];
        if (t == 0) ++g.nS;
        if (t == 1) ++g.nRC;
        if (t == 2) ++g.nSRC;
        if (g.type < 0)
            g.type = t;
        else if (t == 2 && i > 0 && KaiKind[i - 1][kKaiKindFraming] == 1)
            g.above = true;
    }
    if (g.type < 0) g.type = KaiKind[0][kKaiKindFraming];
    return g;
}

// Wall-quantity ratios of a concrete building from W6: values 5 and 7 the
// smallest ratio over the general floors of the story's wall sums to its
// seismic force.
void WallQuantityRatios(int e) {
    kv::TBinaryFile w6(kv::TIOCheck::Raise);
    w6.OpenRead(WorkFileName(kW6));
    for (int k = 0; k <= 15; ++k)
        for (int f = 0; f <= e; ++f) KaiStory[f][k] = w6.ReadSingle();
    w6.Close();
    for (int i = 0; i < e; ++i) {
        if (KaiKind[i][kKaiKindFloor] != 1) continue;
        double P = double(KaiStory[i + 1][kStoryWeightSum]) * KaiStory[i + 1][kStoryAiX] *
                   GlobalOpt[kOptZoneFactor] / 1000.0;
        if (KaiStory[i][kStoryFcFactor] > 0.001f) P *= KaiStory[i][kStoryFcFactor];
        // A story without weight or factor has no ratio.
        if (!(P > 1.0e-6)) continue;
        for (int d = 0; d < 2; ++d) {
            const float r1 = static_cast<float>(KaiStory[i][kStoryAwSumX + 2 * d] / 1000.0 / P);
            const float r2 = static_cast<float>(KaiStory[i][kStoryTauSumX + 2 * d] / 1000.0 / P);
            SetValue(d, 5, std::min(Value(d, 5), r1));
            SetValue(d, 7, std::min(Value(d, 7), r2));
        }
    }
}

// The rows of the building's height, floors, eave height, span, C0 and
// wall quantities.
void MarkBuildingRows(bool steel) {
    for (int d = 0; d < 2; ++d) {
        const float h = Value(d, 0), floors = Value(d, 1), ev = Value(d, 2), span = Value(d, 3),
                    c0 = Value(d, 4);
        if (steel) {
            for (int c : {0, 4}) {
                Mark(d, 0, c, h < 13.001f);
                Mark(d, 2, c, ev < 9.001f);
                Mark(d, 4, c, c0 > 0.299f);
            }
            Mark(d, 1, 0, floors < 4.0f);
            Mark(d, 3, 0, span < 6.001f);
            Mark(d, 12, 4, Value(d, 12) < 3.0f);
            Mark(d, 13, 4, Value(d, 13) < 12.001f);
        } else {
            Mark(d, 0, 0, h < 20.001f);
            Mark(d, 5, 0, Value(d, 5) > 0.999f);
            Mark(d, 6, 1, Value(d, 6) > 0.749f);
            Mark(d, 7, 2, Value(d, 7) > 0.999f);
        }
    }
}

// The drift, rigidity and eccentricity rows, with the drift messages of
// the routes that test them; lowRs and highRe tell whether a direction's
// rigidity ratio is below 0.6 or its eccentricity ratio above 0.3.
void MarkStoryRows(bool steel, bool& lowRs, bool& highRe) {
    for (int d = 0; d < 2; ++d) {
        const float rs = Value(d, 10), re = Value(d, 11);
        Mark(d, 8, 1, Value(d, 8) > 199.99f);
        Mark(d, 9, 1, Value(d, 9) > 119.99f);
        Mark(d, 10, 1, rs > 0.5999f);
        Mark(d, 11, 1, re < 0.1501f);
        if (rs < 0.5999f) lowRs = true;
        if (re > 0.2999f) highRe = true;
        for (int row = 8; row <= 11; ++row)
            for (int c : {2, 3}) RouteJudge2[d][row][c] = steel ? int16_t(-2) : Cell(d, row, 1);
        if (steel) Mark(d, 11, 4, re < 0.1501f);
        if (GlobalOpt[kOptRouteX + d] > 2) {
            if (Cell(d, 8, 1) != 1) {
                Note(418 + d);
                ++CalcCond[kSumDriftFailed];
            }
            if (Cell(d, 9, 1) != 1) Note(416 + d);
        }
    }
}

// The summary of each route column: 1 every row met, 2 only the drift of
// 1/200 missed but 1/120 met, -1 failed, -2 a column that does not apply.
void MarkSummaries(bool steel) {
    for (int d = 0; d < 2; ++d)
        for (int c = 0; c < 5; ++c) {
            int16_t sum;
            if ((steel && (c == 2 || c == 3)) || (!steel && c == 4)) {
                sum = -2;
            } else {
                int failed = 0, failedRow = -1;
                for (int row = 0; row < 15; ++row)
                    if (Cell(d, row, c) == -1) ++failed, failedRow = row;
                if (failed == 0)
                    sum = 1;
                else if (failed == 1 && failedRow == 8 && Cell(d, 9, c) == 1)
                    sum = 2;
                else
                    sum = -1;
            }
            RouteJudge2[d][kSummaryRow][c] = sum;
        }
}

// The chosen routes normalised to the building's kind, a failed one noted.
void CheckChosenRoutes(bool steel) {
    if (GlobalOpt[kOptRouteX] != 0 && GlobalOpt[kOptRouteY] != 0) {
        for (int d = 0; d < 2; ++d) {
            int16_t& code = GlobalOpt[kOptRouteX + d];
            if (code >= 6) continue;
            if (steel && (code == 4 || code == 5)) code = 3;
            if (!steel && code == 2) code = 1;
            const int c = RouteColumn(code);
            if (c >= 0 && RouteJudge2[d][kSummaryRow][c] == -1) Note(410 + d);
        }
    } else {
        Note(408);
    }
}

} // namespace

void TStressAnalysis::Judge1() {
    for (auto& d : RouteJudge) d.fill(0);
    for (auto& d : RouteJudge2)
        for (auto& row : d) row.fill(0);
    nJudgeStat = 0;
    // Directions whose drift exceeds 1/200 are counted for this run only.
    CalcCond[kSumDriftFailed] = 0;

    // General floors: count, height, structural types.
    const int e = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    const TGeneralFloors g = ScanGeneralFloors(e);
    const int n = g.n, type = g.type;
    nOptA = static_cast<int16_t>(type);
    if (g.above) Note(423);

    // Mixed steel and concrete general floors.
    if (g.nRC > 0 && g.nS > 0) {
        Note(421);
        nRouteStat = -1;
        nOptA = -1;
        return;
    }
    if (g.nSRC > 0 && g.nS > 0) {
        Note(422);
        nRouteStat = -1;
        nOptA = -1;
        return;
    }

    // Heights (m).
    const double H = (GlobalOpt[kOptGroundLevel] + g.heights + GlobalOpt[kOptParapet]) / 1000.0;
    const double eave = (GlobalOpt[kOptGroundLevel] + g.heights) / 1000.0;
    if (H > 60.001) {
        Note(406);
        nRouteStat = -1;
        return;
    }

    // Values of both directions.
    if (GlobalOpt[kOptSeismicAngle] != 0) Note(413);
    nRouteStat = 1;
    for (int d = 0; d < 2; ++d) {
        SetValue(d, 0, float(H));
        SetValue(d, 1, float(n) + 0.1f);
        SetValue(d, 2, float(eave));
        SetValue(d, 3, MaxBeamLen[d] / 100.0f);
        SetValue(d, 4, GlobalOpt[d == 0 ? kOptC0X : kOptC0Y] / 1000.0f);
        SetValue(d, 5, kNotComputed);
        SetValue(d, 7, kNotComputed);
        SetValue(d, 8, MinDispT[d]);
        SetValue(d, 9, MinDispT[d]);
        SetValue(d, 10, MinGosei[d]);
        SetValue(d, 11, MaxHenshin[d]);
        SetValue(d, 12, float(n) + 0.1f);
        SetValue(d, 13, MaxBeamLen[d] / 100.0f);
    }

    // Wall-quantity ratios of a concrete building.
    const bool steel = type == 0;
    if (!steel) WallQuantityRatios(e);
    for (int d = 0; d < 2; ++d) SetValue(d, 6, Value(d, 5));

    MarkBuildingRows(steel);
    bool lowRs = false, highRe = false;
    MarkStoryRows(steel, lowRs, highRe);
    MarkSummaries(steel);
    CheckChosenRoutes(steel);

    if (!steel && (GlobalOpt[kOptRouteX] == 5 || GlobalOpt[kOptRouteY] == 5)) Note(424);
    if (highRe) Note(425);
    if (lowRs) Note(426);
    nJudgeStat = 1;
}

} // namespace kv6
