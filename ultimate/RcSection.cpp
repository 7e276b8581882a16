/*
 * Supplies the numbers that member strength calculations need from a reinforced-concrete or
 * steel-encased section. Bar and steel codes are first turned into areas, diameters and strengths
 * through fixed tables, the settings in MatOpt and the list HiBarMatList. Those values then go
 * into closed formulas for shear strength, cracking moment, stiffness ratios and wall strips.
 * Nothing here writes to the shared settings, so results depend only on the arguments and on the
 * settings in force at the call. Unit factors such as 0.01 and 0.1 are built into the formulas, so
 * each argument must arrive in its documented unit.
 */
#include "ultimate/RcSection.h"

#include "model/DesignDefaults.h"
#include "model/Globals.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

// Bar tables by size code 0..10.
constexpr float kDeformedArea[kBarCodeCount] = {0.71f, 1.27f, 1.99f, 2.87f,  3.87f, 5.07f,
                                                6.42f, 7.94f, 9.57f, 11.40f, 13.40f};
constexpr float kDeformedOuter[kBarCodeCount] = {11, 14, 18, 21, 25, 28, 33, 36, 40, 43, 47};
constexpr float kDeformedNominal[kBarCodeCount] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41};
constexpr float kRoundArea[kBarCodeCount] = {0.64f, 1.33f, 2.01f, 2.84f, 3.80f, 4.91f,
                                             6.16f, 8.04f, 9.62f, 11.3f, 13.2f};
constexpr float kRoundDiameter[kBarCodeCount] = {9, 13, 16, 19, 22, 25, 28, 32, 35, 38, 41};

// Yield strength by grade index (0.1 N/mm2).
constexpr float kGradeYield[] = {2950, 3450, 3900, 4900, 2350, 2950};

// Wall bar codes 0..8; codes 1, 3 and 5 alternate two neighbouring sizes.
constexpr int kWallBarCount = 9;
// Mixed codes hold the mean of their two neighbours: code 1 is (0.71 + 1.27) / 2 = 0.99. The round
// table follows the same rule.
constexpr float kWallDeformedArea[kWallBarCount] = {0.71f, 0.99f, 1.27f, 1.63f, 1.99f,
                                                    2.43f, 2.87f, 3.87f, 5.07f};
constexpr float kWallRoundArea[kWallBarCount] = {0.64f,  0.985f, 1.33f, 1.67f, 2.01f,
                                                 2.425f, 2.84f,  3.80f, 4.91f};
// Gives the MatOpt item that holds the grade. A mixed code takes the grade of its smaller bar, so
// code 3 reads item 1, as code 2 does.
constexpr int kWallBarGradeItem[kWallBarCount] = {0, 0, 1, 1, 2, 2, 3, 4, 5};

// HiBarMatList Data items.
constexpr int kHiBarDiameter = 0;  // mm x 100
constexpr int kHiBarArea = 1;      // mm2
constexpr int kHiBarShortTerm = 3; // short-term allowable tensile stress, N/mm2
constexpr int kHiBarProduct = 7;   // 0, 1 listed products, 2 user-defined

constexpr float kEs = 2.05e5f; // N/mm2

bool InTable(int code, int count) {
    return code >= 0 && code < count;
}

// Returns null outside the list, and callers must test for it. The pointer refers into
// HiBarMatList itself, so it must not be kept across a change of that list's size.
const HiBarMat* HiBarEntry(int entry) {
    if (entry < 0 || entry >= static_cast<int>(HiBarMatList.size())) return nullptr;
    return &HiBarMatList[static_cast<size_t>(entry)];
}

// a / b, or 0 when b vanishes.
double Ratio(double a, double b) {
    return std::fabs(b) > 1e-12 ? a / b : 0.0;
}

} // namespace

float BarArea(bool round, int code) {
    if (!InTable(code, kBarCodeCount)) return 0.0f;
    return round ? kRoundArea[code] : kDeformedArea[code];
}

float BarOuterDiameter(bool round, int code) {
    if (!InTable(code, kBarCodeCount)) return 0.0f;
    return round ? kRoundDiameter[code] : kDeformedOuter[code];
}

float BarNominalDiameter(bool round, int code) {
    if (!InTable(code, kBarCodeCount)) return 0.0f;
    return round ? kRoundDiameter[code] : kDeformedNominal[code];
}

float GradeYield(int grade) {
    if (!InTable(grade, static_cast<int>(std::size(kGradeYield)))) return 0.0f;
    return kGradeYield[grade];
}

float BarYield(bool round, int code) {
    if (round) return MatOpt[kMatRoundBarGrade] == 1 ? 2350.0f : 2950.0f;
    if (!InTable(code, kBarCodeCount)) return 0.0f;
    return GradeYield(MatOpt[static_cast<size_t>(code)]);
}

// Differs from BarYield for round bars only when the setting is below 1: here that gives 2350,
// there 2950.
float BarYield2(bool round, int code) {
    if (round) return MatOpt[kMatRoundBarGrade] >= 2 ? 2950.0f : 2350.0f;
    return BarYield(false, code);
}

float WallBarArea(bool round, int code) {
    if (!InTable(code, kWallBarCount)) return 0.0f;
    return round ? kWallRoundArea[code] : kWallDeformedArea[code];
}

float WallBarYield(bool round, int code) {
    if (!InTable(code, kWallBarCount)) return 0.0f;
    if (round) return BarYield2(true, code);
    return GradeYield(MatOpt[static_cast<size_t>(kWallBarGradeItem[code])]);
}

bool RoundMain(TRcMember member) {
    return MatOpt[member == TRcMember::Girder ? kMatRoundBeamBars : kMatRoundColumnBars] != 0;
}

bool RoundTie(TRcMember member) {
    return MatOpt[member == TRcMember::Girder ? kMatRoundStirrups : kMatRoundHoops] != 0;
}

bool RoundSlabWall() {
    return MatOpt[kMatRoundSlabBars] != 0;
}

// Dividing mm x 10 by 100 gives cm, so a setting of 400 is a cover of 4.0 cm.
float ConcreteCover(int level) {
    return (level == 0 ? MatOpt[kMatCoverBase] : MatOpt[kMatCover]) / 100.0f;
}

// The negated comparisons also turn away NaN. For gamma 24 and Fc 60 both scaling factors are 1
// and the result is 2.05 / 0.335 = 6.12; a lower Fc raises it.
float YoungRatio(float gamma, float fc) {
    if (!(gamma > 0.0f) || !(fc > 0.0f)) return 0.0f;
    const double g = gamma / 24.0;
    return static_cast<float>(2.05 / (0.335 * g * g * std::pow(fc / 60.0, 0.333)));
}

float HiBarDiameter(int entry) {
    const HiBarMat* e = HiBarEntry(entry);
    return e ? e->Data[kHiBarDiameter] / 100.0f : 0.0f;
}

float HiBarArea(int entry) {
    const HiBarMat* e = HiBarEntry(entry);
    return e ? e->Data[kHiBarArea] / 100.0f : 0.0f;
}

float HiBarStrength(int entry, int legs) {
    const HiBarMat* e = HiBarEntry(entry);
    if (e && e->Data[kHiBarProduct] > 1) return 10.0f * static_cast<float>(e->Data[kHiBarShortTerm]);
    return legs == 2 ? 7850.0f : 12750.0f;
}

// Row 2 lies one outer diameter plus a clear gap behind row 1, the gap being 1.5 nominal diameters
// but at least 31.25 mm. With deformed main code 4, deformed tie code 0 and c0 = 4, x1 = 4 + 0.1 x
// (11 + 12.5) = 6.35 and x2 = 6.35 + 0.1 x (25 + 33) = 12.15. Four bars in row 1 and two in row 2
// then give 49.7 / 6 = 8.28 cm.
float BarCentroidDepth(int mainCode, int tieCode, float c0, TRcMember member, int k2, int k1) {
    const float e = tieCode >= kHiBarCodeBase ? HiBarDiameter(tieCode - kHiBarCodeBase)
                                              : BarOuterDiameter(RoundTie(member), tieCode);
    const bool round = RoundMain(member);
    const float g = BarOuterDiameter(round, mainCode);
    const float x1 = c0 + 0.1f * (e + g / 2.0f);
    if (k2 < 1) return x1;
    const float x2 = x1 + 0.1f * (g + std::max(1.5f * BarNominalDiameter(round, mainCode), 31.25f));
    return static_cast<float>(Ratio(double(x1) * k1 + double(x2) * k2, double(k1) + k2));
}

TShearBars ShearBars(int code, int legs, int pitch, float b, TRcMember member) {
    TShearBars s;
    if (code >= kHiBarCodeBase) {
        s.Area = HiBarArea(code - kHiBarCodeBase);
        s.Yield = HiBarStrength(code - kHiBarCodeBase, legs);
        s.HighStrength = true;
    } else {
        const bool round = RoundTie(member);
        s.Area = BarArea(round, code);
        s.Yield = BarYield2(round, code);
    }
    // Pitch is in mm and b in cm, hence the division by 10. Two legs of 0.71 cm2 at 100 mm in a
    // width of 40 cm give 1.42 / 400 = 0.00355. A zero pitch or width gives 0 through Ratio.
    s.Pw = static_cast<float>(Ratio(double(legs) * s.Area, double(b) * pitch / 10.0));
    return s;
}

std::array<float, 14> TSteelShape::Values() const {
    return {A, I, Z, Zp, F, Mp, Qp, Ny, FlangeArea, WebArea, H, tf, B, tw};
}

// Index 6 and values outside the list fall to the default of 23.5, so the result is never 0.
float SteelGradeF(int grade) {
    switch (grade) {
    case 0:
    case 1:
        return 23.5f;
    case 2:
    case 3:
        return 32.5f;
    case 4:
        return 35.0f;
    case 5:
        return 44.0f;
    case 7:
        return 33.5f;
    case 8:
        return 29.5f;
    default:
        return 23.5f;
    }
}

TSteelShape SteelShapeProps(int gradeCode, float H, float B, float tw, float tf, float r, int kind,
                            float strengthIncrease) {
    TSteelShape s;
    const int grade =
        gradeCode == 0 ? MatOpt[kind == 0 ? kMatSteelBeam : kMatSteelColumn] : gradeCode - 1;
    s.F = SteelGradeF(grade) * strengthIncrease;
    // Must stay ahead of the section modulus, which divides by H.
    if (H == 0.0f || B == 0.0f) return s;
    const double hw = double(H) - 2.0 * tf, rr = double(r) * r;
    // 0.8584 is 4 - pi, the area of the four root fillets for a radius of 1. With H 40, B 20, tw
    // 0.8, tf 1.3 and r 0, hw is 37.4 and A = 52 + 29.92 = 81.92 cm2.
    double A = 2.0 * B * tf + hw * tw + 0.8584 * rr;
    // Ny is computed from A further down, so it drops along with it.
    if (kind == 2) A -= double(B) * tf;
    // Distance from mid-height to the centroid of a fillet, which lies 0.2234 r from the inner
    // flange face.
    const double lever = H / 2.0 - tf - 0.2234 * r;
    const double I =
        double(B) * H * H * H / 12.0 - (double(B) - tw) * hw * hw * hw / 12.0 + 0.8584 * rr * lever * lever;
    const double Zp =
        double(B) * tf * (double(H) - tf) + tw * hw * hw / 4.0 + 0.4292 * rr * (hw - 0.4467 * r);
    s.A = static_cast<float>(A);
    s.I = static_cast<float>(I);
    s.Z = static_cast<float>(2.0 * I / H);
    s.Zp = static_cast<float>(Zp);
    s.Mp = static_cast<float>(s.F * Zp);
    s.Qp = static_cast<float>(tw * hw * s.F / 1.73205);
    s.Ny = static_cast<float>(A * s.F);
    s.FlangeArea = B * tf;
    s.WebArea = static_cast<float>(tw * hw);
    s.H = H;
    s.tf = tf;
    s.B = B;
    s.tw = tw;
    return s;
}

// The factor 100 turns kN.m into kN.cm. M 200, Q 100 and d 50 give 4, which a range of 1 to 3 cuts
// to 3. Without usable Q or d the upper bound is returned, which gives the lowest concrete term in
// RcShearStrengthAt.
float ShearSpanRatio(float M, float Q, float d, float lo, float hi) {
    if (!(std::fabs(Q) > 0.1f) || !(d > 0.0f)) return hi;
    return std::clamp(static_cast<float>(std::fabs(double(M) / Q) * 100.0 / d), lo, hi);
}

// Adds a shear-bar term and a concrete term as a stress over b times 7/8 d. Because stresses are
// in 0.1 N/mm2, 2.688 is 0.85 x sqrt(10), and 180 stands beside Fc' as 18 would beside Fc. For
// ratio 3 without the root, pwSigma 10, pt 0.01, Fc' 240, d 50, b 40 and ordinary bars, the stress
// is 8.50 + 9.15 and the result about 309 kN.
float RcShearStrengthAt(float ratio, bool sqrtRatio, float pwSigma, float pt, float fcp, float d, float b,
                        bool highStrength) {
    double v = ratio + 0.12;
    if (sqrtRatio) v = std::sqrt(v);
    const double k = highStrength ? 0.053 : 0.068;
    const double ptTerm = pt > 0.0f ? std::pow(100.0 * pt, 0.23) : 0.0;
    const double stress = 2.688 * std::sqrt(std::max(0.0f, pwSigma)) + k * ptTerm * (fcp + 180.0) / v;
    return static_cast<float>(0.01 * b * (7.0 / 8.0 * d) * stress);
}

float RcShearStrength(int kind, bool sqrtRatio, float M, float Q, float pwSigma, float pt, float fcp, float d,
                      float b, bool highStrength) {
    const float ratio = kind == 0 ? ShearSpanRatio(M, Q, d, 1.0f, 3.0f) : ShearSpanRatio(M, Q, d, 0.5f, 2.0f);
    return RcShearStrengthAt(ratio, sqrtRatio, pwSigma, pt, fcp, d, b, highStrength);
}

// The first limit governs up to Fc' of about 214, the second above it: 210 gives 10.5, and 240
// gives 11.1 rather than 12.
float SrcShearFs(float fcp) {
    return std::min(fcp / 20.0f, 1.5f * (fcp / 100.0f + 5.0f));
}

float SrcShearStrength(bool girderForm, float M, float Q, float bp, float d, float fcp, float pwSigma,
                       float flangeB, float sMp, float sQp, float L0) {
    // Girder form: alpha = 4 / (M/(Qd) + 1), itself kept within 1 to 2 (the
    // usual bound of the SRC shear formula), so that a slender span
    // (M/(Qd) of 3 or more) takes alpha = 1; |Q| of 0.1 or less also takes 1.
    double alpha = 1.0;
    if (girderForm && std::fabs(Q) > 0.1f && d > 0.0f) {
        const double ratio = std::fabs(double(M) / Q) * 100.0 / d;
        alpha = std::clamp(4.0 / (ratio + 1.0), 1.0, 2.0);
    }
    const double fs = SrcShearFs(fcp);
    const double j = 7.0 / 8.0 * d;
    const double rQ1 = bp * j * (alpha * fs + 0.5 * pwSigma);
    // Uses only the concrete width left beside the steel flange. When the flange is as wide as b'
    // this is 0, the minimum below becomes 0 and the steel alone carries shear.
    const double rQ2 = bp > flangeB ? bp * j * (2.0 * Ratio(double(bp) - flangeB, bp) * fs + pwSigma) : 0.0;
    // Steel shear is limited by plastic moments at both ends of the span: sMp 30000 kN.cm over 500
    // cm allows 120 kN at most. Without a span only sQp limits it.
    const double steel = L0 > 0.0f ? std::min(2.0 * sMp / L0, double(sQp)) : double(sQp);
    return static_cast<float>(0.01 * std::min(rQ1, rQ2) + steel);
}

TCrackMoments CrackMomentT(float b, float D, float Bf, float ts, float Atop, float dtTop, float Abot,
                           float dtBot, float n, float Isteel, float fcp) {
    TCrackMoments c;
    // Bars count n - 1 times because the concrete they displace is already in the gross area.
    const double m = double(n) - 1.0;
    // The web is counted over the full depth D, so Bf must be the flange width outside the web, or
    // the overlap counts twice.
    const double Af = double(Bf) * ts;
    const double den = Af + double(b) * D + m * (double(Atop) + Abot);
    if (!(den > 0.0)) return c;
    const double xn = (double(b) * D * D / 2.0 + Af * (D - ts / 2.0) +
                       m * ((double(D) - dtTop) * Atop + double(dtBot) * Abot)) /
                      den;
    const double top = double(D) - dtTop - xn, bot = double(dtBot) - xn, fl = double(D) - ts / 2.0 - xn,
                 web = D / 2.0 - xn;
    double I = m * (Atop * top * top + Abot * bot * bot) + Af * fl * fl +
               (double(b) * D * D * D + double(ts) * ts * Af) / 12.0 + double(b) * D * web * web;
    if (Isteel > 0.1f) I += m * Isteel;
    const double sigma = 0.056 * std::sqrt(std::max(0.0, fcp / 10.0)); // kN/cm2
    c.Xn = static_cast<float>(xn);
    c.I = static_cast<float>(I);
    // The distance to the top face belongs to top tension, the distance to the bottom face to
    // McPos. A plain 40 x 80 section with Fc' 240 has xn 40, I 1706667 and sigma 0.274, so both
    // moments are about 117 kN.m.
    c.McNeg = static_cast<float>(0.01 * sigma * Ratio(I, double(D) - xn));
    c.McPos = static_cast<float>(0.01 * sigma * Ratio(I, xn));
    return c;
}

// The short-member form can fall to 0 or below for very small spans; CrackedStiffnessRatio answers
// that with 0.
float YieldStiffnessRatio(float dOverD, float n, float pt, float spanOverDepth) {
    const double dd = double(dOverD) * dOverD;
    if (spanOverDepth > 1.999f)
        return static_cast<float>(dd * (0.043 + 1.64 * n * pt + 0.043 * spanOverDepth));
    return static_cast<float>(dd * (-0.03362 - 0.19358 * n * pt + 0.12709 * spanOverDepth));
}

// For Mu 300, Mc 100 and alphaY 0.3 the result is 200 / (1000 - 100) = 0.22.
float CrackedStiffnessRatio(float Mu, float Mc, float alphaY) {
    if (!(alphaY > 0.0f)) return 0.0f;
    return static_cast<float>(Ratio(double(Mu) - Mc, double(Mu) / alphaY - Mc));
}

TWallLookup WallBarsOf(int k, float thick, float length, TAttachedWall& wall) {
    // Clearing the result first leaves Present false on the None and Missing returns, with no
    // values from an earlier wall.
    wall = TAttachedWall{};
    if (thick < 0.1f || length < 0.1f) return TWallLookup::None;
    int hCode = 0, hPitch = 0, vCode = 0, vPitch = 0, brace = 0, single = 0;
    // The list is keyed by whole millimetres. A thickness of 15 cm becomes 150.1 and rounds to
    // 150.
    const int key = static_cast<int>(std::lround(10.0 * thick + 0.1));
    if (!GetWallBar(key, k, hCode, hPitch, vCode, vPitch, brace, single)) return TWallLookup::Missing;
    const bool round = RoundSlabWall();
    const double layers = single != 0 ? 1.0 : 2.0;
    auto bars = [&](int code, int pitch) {
        TWallBars w;
        w.Length = length;
        w.Thick = thick;
        // One layer when the list entry is marked single, otherwise two. Two layers of 0.71 cm2 at
        // 200 mm in 15 cm give 1.42 / 300 = 0.0047.
        w.Ratio = static_cast<float>(Ratio(layers * WallBarArea(round, code), 0.1 * pitch * thick));
        w.Yield = WallBarYield(round, code);
        w.BraceArea = static_cast<float>(brace);
        return w;
    };
    wall.Present = true;
    wall.Vertical = bars(vCode, vPitch);
    wall.Horizontal = bars(hCode, hPitch);
    return TWallLookup::Found;
}

// Qw is the smaller of the shear that brings Mw to both ends of L0 and the strip's own shear
// strength. With length 100, thickness 15, ratio 0.004, yield 2950, no increase, L0 300 and Fc'
// 210, Mw is 442500, so the bars allow 2950 while the web allows 12300, and Qw is 2950. If L0 is 0
// only the web value applies.
TWallStrip WallStripStrength(float L0, float fcp, const TWallBars& bars, float strengthIncrease) {
    TWallStrip s;
    const double Lw = bars.Length, tw = bars.Thick, p = bars.Ratio, sigma = bars.Yield * strengthIncrease;
    s.Mw = static_cast<float>(0.25 * p * tw * Lw * Lw * sigma);
    const double alpha = Lw > 0.0 ? std::clamp(4.0 / (L0 / Lw + 1.0), 1.0, 2.0) : 1.0;
    const double web = 0.5 * Lw * tw * (alpha * SrcShearFs(fcp) + 0.5 * p * sigma);
    s.Qw = static_cast<float>(L0 > 0.0f ? std::min(2.0 * s.Mw / L0, web) : web);
    return s;
}

} // namespace kv6
