#pragma once
// Section formulas of the steel girders, columns and exposed column bases of
// the ultimate lateral capacity: full plastic moments and shear strengths,
// axial force-moment curves by shape, width-thickness ranks, the shear
// strength of an exposed column base and the strength of a column's panel.
//
// Units: lengths in cm, F in kN/cm2 (already raised by the strength
// increase where a routine says so), Mp in kN.m, Qp and Ny in kN; curve
// x values are axial forces in kN (compression positive), y values kN.m.
// A thickness, width or strength of 0 gives 0 for every value that would
// divide by it, never NaN or infinity.
#include "model/UltimateShared.h"

#include <array>

namespace kv6 {

// F (kN/cm2) of a steel grade code: 2, 3 -> 32.5; 4 -> 35.0; 5 -> 44.0;
// 7 -> 33.5; 8 -> 29.5; every other code 23.5.
float SteelF(int gradeCode);

// Factor of the width-thickness limits: sqrt(23.5 / F), for a pipe
// 23.5 / F; 1 when 23.4 < F < 23.6 (and when F is not above 0).
float WidthThicknessFactor(float F, bool pipe);

// Rank 0, 1 or 2 of the first limit the ratio does not exceed, 3 above the
// last.  A ratio equal to a limit (within rounding) takes that limit's rank.
int WidthThicknessRank(float ratio, float l0, float l1, float l2);

// Section shapes of the steel columns (column Data[18]).
enum class TSteelColumnShape { HStrongX = 0, HStrongY = 1, Box = 2, Pipe = 3 };

// An H, box or pipe section: H (or D, or the box width h in the frame
// direction), B (the other width l), tw (or t), tf, r (cm).
struct TSteelDims {
    float H = 0, B = 0, tw = 0, tf = 0, r = 0;
};

// Full plastic values of an H shape about its strong axis.
struct TSteelPlastic {
    float Zp = 0;   // cm3
    float Mp = 0;   // kN.m
    float Qp = 0;   // kN
    float Nw = 0;   // F' tw hw (kN), columns
    float Ny = 0;   // A F' (kN), columns
    TCurve Curve{}; // columns: the M-N curve of the shape
};

// Girder: Qp = F' tw hw / sqrt 3, Zp = B tf (H - tf) (+ tw hw^2 / 4 +
// 0.4292 r^2 (hw - 0.4467 r) unless webIgnored), Mp = 0.01 F' Zp.
TSteelPlastic SteelGirderPlastic(const TSteelDims& s, float Fd, bool webIgnored);

// Width-thickness ratios and rank of an H girder: flange (B/2)/tf against
// 9k, 11k, 15.5k, web (H - 2tf)/tw against 60k, 65k, 71k.  A thickness of 0
// gives rank 3 with its ratio stored as 0.
struct TSteelRank {
    float Ratio1 = 0, Ratio2 = 0; // flange (or the single ratio) and web
    int Rank1 = -1, Rank2 = -1;
    int Rank = 3;
};
TSteelRank SteelGirderRank(const TSteelDims& s, float F);

// Column curve and shear strength by shape; `strong` chooses the strong or
// the weak axis of an H shape; area A (cm2) gives Ny = A F'.  Box columns
// take the box dims with H the width in the frame direction.
TSteelPlastic SteelColumnPlastic(const TSteelDims& s, TSteelColumnShape shape, bool strong, float area,
                                 float Fd);

// Width-thickness rank of a column: H flange (B/2)/tf with 9.5k, 12k, 15.5k
// and web (H - 2tf)/tw with 43k, 45k, 48k (the larger rank); box d/t with
// the larger width d against 33k, 37k, 48k; pipe D/t against 50k, 70k, 100k
// (pipe factor).  Box and pipe: second ratio 0, its rank -1.
TSteelRank SteelColumnRank(const TSteelDims& s, TSteelColumnShape shape, float F);

// Shear strength (kN) of an exposed column base at axial force N (kN) with
// the strength limit Nb (kN), bolt diameter c (mm), e bolts of strength f
// (N/mm2).  Without bolts (T = 0) only the friction part counts.
float BaseShear(float N, float Nb, float c, int e, float f);

// Strength of a box column's panel (kN.m): 0.01 hb (A/2) F' / sqrt 3 x
// sqrt(1 - (N / (A F'))^2); 0 when |N / (A F')| >= 1, no reduction when
// |N| <= 0.01.
float PanelMoment(float hb, float area, float Fd, float N);

// The amount a panel adds to the story sum: 1.3 Mpanel, or 1.5 x sumMp of
// the girders at the node when that is smaller.
float PanelShare(float mPanel, float sumMp);

// The three-segment curve of an exposed column base through five points
// (N, M) in rising N: lines through points 0-1 and 3-4, the parabola
// through 1, 2 and 3.  False when the points do not rise in N.
bool BaseCurveOf(const std::array<std::array<float, 2>, 5>& pts, TCurve& curve);

} // namespace kv6
