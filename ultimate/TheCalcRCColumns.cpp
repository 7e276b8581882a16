// The column pass of the RC/SRC strength calculation: every RC and SRC
// column of the loaded frame gets its axial force-moment curves at both
// ends, axial strengths and cracking, cracking and yield-stiffness values,
// shear strengths under the ultimate axial forces of both loading signs and
// its moment of inertia, written back into its W62 record.
#include "model/CheckMessages.h"
#include "model/Queries.h"
#include "model/UltimateCurves.h"
#include "model/UltimateShared.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "ultimate/ColumnSection.h"
#include "ultimate/TheCalcRC.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv6 {

namespace {

// Column Data items.
constexpr int kColumnKind = 0; // 0 RC, 1 steel, 2 SRC
constexpr int kColumnSteel = 1;
constexpr int kColumnSRC = 2;
constexpr int kColumnInPanel = 4; // 4 X, 5 Y
constexpr int kColumnDirectMu = 6;
constexpr int kColumnDirectRank = 16;
constexpr int kColumnShape = 18;
constexpr int kColumnDx = 19;
constexpr int kColumnDy = 20;
constexpr int kColumnOneSet = 31;
constexpr int kColumnFc = 32;
constexpr int kColumnUnitWeight = 33;
constexpr int kColumnComputed = 47; // 47 X, 48 Y
constexpr int kColumnModel = 49;    // 49, 50 X end 1, end 0; 51, 52 Y
constexpr int kColumnAxialMark = 53;

// Check messages.
constexpr int kMsgColumnWallBars = 1108;
constexpr int kMsgColumnShear = 1115;
constexpr int kMsgColumnAxial = 1116;
constexpr int kMsgColumnDirectMu = 1162;
constexpr int kMsgColumnDirectRank = 1163;

constexpr float kColumnNoValue = 0.1f;

[[noreturn]] void BadColumnRecord() {
    workfile::BadNumber(WorkFileName(kW62ExColumn));
}

// Curve values 0-3 as they are, the nine coefficients x 100.
void StoreCurve(TExColRslt& rslt, int at, const TCurve& c) {
    for (int i = 0; i < 13; ++i) rslt[size_t(at + i)] = i < 4 ? c[size_t(i)] : c[size_t(i)] * 100.0f;
}

} // namespace

void TTheCalcRC::ColumnPass() {
    for (int p = 0; p <= LastPosition(); ++p)
        for (int k = std::max(0, nExStep); k < FLevels - 1; ++k)
            if (FrameData[p][k][kFrameColumn] != -1) CalcColumn(p, k);
}

bool TTheCalcRC::InteriorJoint(int p, int k) const {
    if (p <= 0 || p >= LastPosition()) return false;
    const FrameNode& c = FrameData[p][k];
    if (c[kFrameBeam] < 0 || c[kFrameCanti] != 0) return false;
    for (int q = 0; q < p; ++q) {
        const FrameNode& l = FrameData[q][k];
        if (l[kFrameBeam] >= 0 && q + l[kFrameBeamLen] == p) return true;
    }
    return false;
}

// One RC or SRC column being computed in the frame direction.
struct TTheCalcRC::TColumnCase {
    int P = 0, K = 0, Top = 0;
    WorkForColEx W{};
    TColumnSection S;
    // Bar set 1 at the top end (end 0), set 2 at the base (end 1).
    TColumnBars Set1, Set2;
    TColumnEnd End1, End0;
    float MainBarArea = 0; // of one main bar of set 1 (cm2)
    double H = 0;          // storey height between the column's levels (cm)
    // Beside a column out of a wall panel.
    TSideWalls Walls;
    // The ultimate axial forces of each end for positive and negative
    // loading, and the end moments and shears they go with.
    std::array<float, 2> N1{}, N0{};
    float M1 = 0, M0 = 0, Q1 = 0, Q0 = 0;
};

void TTheCalcRC::CalcColumn(int p, int k) {
    const FrameNode& cell = FrameData[p][k];
    const int entry = cell[kFrameColumn];
    if (entry < 0 || entry >= static_cast<int>(WorkColEx.size())) return;
    TColumnCase c;
    c.P = p;
    c.K = k;
    c.W = WorkColEx[size_t(entry)];
    if (!bExSRC) c.W.DataSRC.fill(0);
    auto& data = c.W.Data;
    auto& rslt = c.W.Rslt;
    Flag(p, k)[3] = data[kColumnKind];
    if (data[kColumnKind] == kColumnSteel) {
        ++nExSteel;
        return;
    }
    const int d = FDir;
    if (d == 0) {
        std::fill(data.begin() + 38, data.begin() + 95, int16_t(0));
        std::fill(rslt.begin() + 71, rslt.end(), 0.0f);
    }
    c.Top = k + cell[kFrameColumnLen];
    if (cell[kFrameColumnLen] < 1 || c.Top >= FLevels) BadColumnRecord();

    ColumnSectionValues(c);
    ColumnAxialValues(c);
    if (data[size_t(kColumnInPanel + d)] != 0) {
        // In a wall panel: the wall pass takes the column's values.
        if (AddCond[kAddTransformed] == 1) {
            if (d == 0) rslt[100] = rslt[1] + c.End0.Transformed;
            rslt[size_t(101 + d)] = rslt[size_t(2 + 3 * d)];
        }
        Offset(p, k)[20] = WallPanelColumnShear(c.S, c.Set1);
    } else {
        // Side walls on the lower-position and the higher-position side.
        TNodeOffset& node = Offset(p, k);
        const TWallLookup low = WallBarsOf(Flag(p, k)[2], node[12], node[13], c.Walls.Low);
        const TWallLookup high = WallBarsOf(Flag(p, k)[1], node[14], node[15], c.Walls.High);
        if (low == TWallLookup::Missing || high == TWallLookup::Missing) {
            Message(kMsgColumnWallBars, p, k);
            ++nExError;
            return;
        }
        data[size_t(kColumnComputed + d)] = 2;
        ColumnCurves(c);
        ColumnShears(c);
        ColumnRatios(c);
    }

    const int record = cell[kFrameColumnNumber];
    if (record < 1) BadColumnRecord();
    const int bytes = std::max<int>(nExColSize, TExColRec::Bytes(bExSRC));
    FW62.Seek(int64_t(record - 1) * bytes);
    FW62.WriteInt16s(std::span<const int16_t>(data.data(), 95));
    FW62.WriteSingles(rslt);
}

// The section in the frame direction, its clear height, the bar sets and
// the values of both ends; node offset values 16..19.
void TTheCalcRC::ColumnSectionValues(TColumnCase& c) {
    const int p = c.P, k = c.K, d = FDir;
    const auto& data = c.W.Data;
    const FrameNode& cell = FrameData[p][k];
    const FrameNode& upper = FrameData[p][c.Top];
    TColumnSection& s = c.S;
    s.Src = data[kColumnKind] == kColumnSRC;
    s.Dir = d;
    s.StrengthIncrease = StrengthIncrease;
    s.DataSRC = c.W.DataSRC;
    s.n = YoungRatio(data[kColumnUnitWeight] * 0.01f - 1.0f, data[kColumnFc]);
    s.Fcp = 10.0f * data[kColumnFc];
    if (data[kColumnShape] == 1) {
        s.Diameter = 0.1f * data[kColumnDx];
        s.b = s.D = static_cast<float>(std::sqrt(std::numbers::pi * s.Diameter * s.Diameter / 4.0));
    } else {
        s.b = 0.1f * data[d == 0 ? kColumnDy : kColumnDx];
        s.D = 0.1f * data[d == 0 ? kColumnDx : kColumnDy];
    }
    double H = -0.1 * cell[kFrameLevel] + 0.1 * upper[kFrameLevel];
    for (int j = k; j < c.Top; ++j) H += ExStoryHeight[size_t(j)];
    c.H = H;
    TNodeOffset& node = Offset(p, k);
    const TNodeOffset& up = Offset(p, c.Top);
    s.H0 = static_cast<float>(H - node[3] - up[2]);

    c.Set1 = ColumnBarsOf(data, 0, d);
    c.Set2 = data[kColumnOneSet] == 1 ? c.Set1 : ColumnBarsOf(data, 1, d);
    const bool round = RoundMain(TRcMember::Column);
    const float barArea = BarArea(round, c.Set1.Main);
    c.MainBarArea = barArea;
    node[16] = s.b;
    node[17] = s.D;
    node[18] = static_cast<float>(std::min(c.Set1.Total, c.Set2.Total)) * barArea;
    node[19] = BarYield(round, c.Set1.Main) * StrengthIncrease;
    s.Interior = InteriorJoint(p, k);

    c.End1 = ColumnEnd(s, c.Set2, true);
    c.End0 = ColumnEnd(s, c.Set1, false);
}

// Axial strengths and the axial cracking force.
void TTheCalcRC::ColumnAxialValues(TColumnCase& c) {
    const int d = FDir;
    const TColumnSection& s = c.S;
    auto& rslt = c.W.Rslt;
    float& tension = rslt[size_t(83 + 2 * d)];
    float& compression = rslt[size_t(84 + 2 * d)];
    tension = -std::max(c.End1.Curve[0], c.End0.Curve[0]);
    compression = std::min(c.End1.Curve[3], c.End0.Curve[3]);
    const double bars = double(s.n) * (c.Set1.Total * double(c.MainBarArea) + c.End0.SteelArea);
    const double Ae = double(s.b) * s.D + bars;
    const double Nc = 0.056 * std::sqrt(std::max(0.0f, s.Fcp / 10.0f)) * Ae;
    const double Nt = tension;
    rslt[171] = static_cast<float>(Nc);
    const double den = bars > 0.0 ? Nt * Ae / bars - Nc : 0.0;
    rslt[172] = Nt > Nc && std::fabs(den) > 1e-12 ? static_cast<float>((Nt - Nc) / den) : 0.0f;
    c.W.Data[kColumnAxialMark] = Nt <= Nc ? 1 : 2;
    if (tension < kColumnNoValue || compression < kColumnNoValue) Message(kMsgColumnAxial, c.P, c.K);
    rslt[size_t(101 + d)] = c.End0.Inertia;
}

// The axial force-moment curves of both ends beside the side walls, the
// ultimate axial forces on them, the curves given directly; the curves and
// the cracking values stored.
void TTheCalcRC::ColumnCurves(TColumnCase& c) {
    const int p = c.P, k = c.K, d = FDir;
    const TColumnSection& s = c.S;
    const TSideWalls& walls = c.Walls;
    auto& data = c.W.Data;
    auto& rslt = c.W.Rslt;
    int16_t& model1 = data[size_t(kColumnModel + 2 * d)];
    int16_t& model0 = data[size_t(kColumnModel + 2 * d + 1)];
    model1 = model0 = 4;

    // Ultimate axial forces of each end for positive and negative loading.
    const float NL = rslt[28], dN = rslt[size_t(39 + 11 * d)];
    c.M1 = rslt[size_t(29 + 16 * d)], c.M0 = rslt[size_t(31 + 16 * d)];
    c.Q1 = rslt[size_t(32 + 16 * d)], c.Q0 = rslt[size_t(33 + 16 * d)];
    const float M1 = c.M1, M0 = c.M0;
    auto axial = [&](const TCurve& curve, float M) {
        return std::array<float, 2>{CrossCurve(curve, NL, dN, M), CrossCurve(curve, NL, -dN, M)};
    };
    TCurve curve1 = c.End1.Curve, curve0 = c.End0.Curve;
    c.N1 = axial(curve1, M1);
    c.N0 = axial(curve0, M0);

    if (!s.Src) {
        // A side wall in compression replaces the curve of that end: the
        // lower-side wall at the top end under positive loading and at
        // the base under negative loading, the higher-side wall the
        // other way round.
        auto replace = [&](bool atTop, const TAttachedWall& wall) {
            if (atTop) {
                curve0 = WallColumnCurve(s, c.Set1, walls, wall);
                model0 = 2;
                c.N0 = axial(curve0, M0);
            } else {
                curve1 = WallColumnCurve(s, c.Set2, walls, wall);
                model1 = 2;
                c.N1 = axial(curve1, M1);
            }
        };
        if (walls.Low.Present) replace(FLoad == 0, walls.Low);
        if (walls.High.Present) replace(FLoad != 0, walls.High);
    } else if (walls.Any()) {
        SrcWallColumnCurve(curve1, s, walls);
        SrcWallColumnCurve(curve0, s, walls);
    }

    // Curves given directly.
    if (data[kColumnDirectMu] > 0) {
        curve1.fill(0.0f);
        curve0.fill(0.0f);
        ReadColMu(d, data[kColumnDirectMu], data, rslt, curve1, curve0);
        if (FCount == 1) Message(kMsgColumnDirectMu, p, k);
    }
    const int rank = d == 0 ? (data[kColumnDirectRank] / 10) % 10 : data[kColumnDirectRank] % 10;
    if (rank > 0 && FCount == 1) Message(kMsgColumnDirectRank, p, k);

    StoreCurve(rslt, 103 + 34 * d, curve1);
    StoreCurve(rslt, 120 + 34 * d, curve0);
    for (int i = 0; i < 4; ++i) {
        rslt[size_t(116 + 34 * d + i)] = c.End1.Crack[size_t(i)];
        rslt[size_t(133 + 34 * d + i)] = c.End0.Crack[size_t(i)];
    }
}

// Shear strengths, the smaller end for each sign.
void TTheCalcRC::ColumnShears(TColumnCase& c) {
    const int d = FDir;
    const TColumnSection& s = c.S;
    const TSideWalls& walls = c.Walls;
    auto& rslt = c.W.Rslt;
    std::array<float, 2> q1{}, q0{};
    if (!walls.Any()) {
        q1 = ColumnShear(s, c.Set2, c.End1, c.M1, c.Q1, c.N1);
        q0 = ColumnShear(s, c.Set1, c.End0, c.M0, c.Q0, c.N0);
    } else if (!s.Src) {
        q1 = WallColumnShearRC(s, c.Set2, walls, c.M1, c.Q1, c.N1);
        q0 = WallColumnShearRC(s, c.Set1, walls, c.M0, c.Q0, c.N0);
    } else {
        q1 = WallColumnShearSRC(s, c.Set2, c.End1, walls, c.M1, c.Q1, c.N1);
        q0 = WallColumnShearSRC(s, c.Set1, c.End0, walls, c.M0, c.Q0, c.N0);
    }
    rslt[size_t(79 + 2 * d)] = std::min(q1[0], q0[0]);
    rslt[size_t(80 + 2 * d)] = std::min(q1[1], q0[1]);
    if (std::min({q1[0], q1[1], q0[0], q0[1]}) < kColumnNoValue) Message(kMsgColumnShear, c.P, c.K);
}

// Offsets, inclination, the section ratios and the moment of inertia.
void TTheCalcRC::ColumnRatios(TColumnCase& c) {
    const int d = FDir;
    const TColumnSection& s = c.S;
    auto& rslt = c.W.Rslt;
    const TNodeOffset& node = Offset(c.P, c.K);
    const TNodeOffset& up = Offset(c.P, c.Top);
    rslt[size_t(53 + d)] = node[7];
    rslt[size_t(55 + d)] = up[6];
    rslt[size_t(57 + d)] = node[3];
    rslt[size_t(59 + d)] = up[2];
    rslt[size_t(61 + d)] = c.End1.BJ;
    const int xl = FrameData[c.P][c.K][kFramePos], xu = FrameData[c.P][c.Top][kFramePos];
    rslt[size_t(98 + d)] =
        xl != xu && c.H > 0.0 ? static_cast<float>(std::atan(0.1 * (xl - xu) / c.H)) : 0.0f;
    if (!s.Src) {
        rslt[size_t(63 + d)] = s.D > 0.0f ? s.H0 / s.D : 0.0f;
        rslt[size_t(67 + d)] = std::max(c.End1.Pt, c.End0.Pt);
    } else {
        rslt[size_t(63 + d)] = c.End0.SteelShare;
    }

    if (AddCond[kAddTransformed] == 1) {
        const TColumnInertia in = ColumnInertia(s, c.End0, c.Walls);
        rslt[size_t(101 + d)] = in.I;
        // The Y pass adds the side walls of its direction once, on its
        // first call, to the area of the X pass.
        if (d == 0)
            rslt[100] = in.Area;
        else if (FCount == 1)
            rslt[100] += in.WallArea;
    }
}

} // namespace kv6
