// Material values and allowable-stress formulas of the section-calculation
// stand-in.
#include "outside/MatCheck.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvmat {

namespace {

// Indexed by bar size code, as kDiameter is, so both tables must keep the same order; kD29 below
// is a position in that order too.
constexpr std::array<double, kBarSizes> kArea = {0.71, 1.27, 1.99, 2.87,  3.87, 5.07,
                                                 6.42, 7.94, 9.57, 11.40, 13.40};
constexpr std::array<double, kBarSizes> kDiameter = {9.53, 12.7, 15.9, 19.1, 22.2, 25.4,
                                                     28.6, 31.8, 34.9, 38.1, 41.3};
constexpr int kD29 = 6;

double GradeStrength(int grade) {
    switch (grade) {
    case kSD345:
        return 345;
    case kSD390:
        return 390;
    case kSD490:
        return 490;
    case kSR235:
        return 235;
    case kSR295:
    case kSD295:
    // An unknown grade is taken as SD295 instead of failing, so a bad code still gives a usable
    // strength.
    default:
        return 295;
    }
}

} // namespace

double BarArea(int size) {
    return size >= 0 && size < kBarSizes ? kArea[static_cast<std::size_t>(size)] : 0.0;
}

double BarDiameter(int size) {
    return size >= 0 && size < kBarSizes ? kDiameter[static_cast<std::size_t>(size)] : 0.0;
}

// The short-term value is the grade's strength itself; only the long-term one depends on size.
// SD345 at size 5 gives {215, 345}, at size 6 {195, 345}.
TAllowable MainBarFt(int grade, int size) {
    const double F = GradeStrength(grade);
    double longTerm = 195;
    if (grade == kSR235 || grade == kSR295)
        longTerm = 155;
    else if (grade != kSD295 && size < kD29)
        longTerm = 215;
    return {longTerm, F};
}

TAllowable ShearBarFt(int grade) {
    const double F = GradeStrength(grade);
    // Only SR235 stays at 155 in the long term; SR295 shear bars take 195
    // (the 155 of SR295 holds for main bars).
    const double longTerm = grade == kSR235 ? 155 : 195;
    // Shear reinforcement is taken at most at 390 N/mm2 in the short term.
    return {longTerm, std::min(F, 390.0)};
}

TAllowable ConcreteFc(double Fc) {
    return {Fc / 3.0, 2.0 * Fc / 3.0};
}

TAllowable ConcreteFs(double Fc) {
    // The two terms meet at Fc = 21, where both are 0.7; above that the second governs, so Fc 24
    // gives 0.73 and not 0.8.
    const double fs = std::min(Fc / 30.0, 0.49 + Fc / 100.0);
    return {fs, 1.5 * fs};
}

double CheckRatio(double demand, double capacity) {
    demand = std::abs(demand);
    // Tested before the capacity, so that no demand on a member without capacity gives 0 and not
    // kNoCapacity.
    if (demand <= 0) return 0.0;
    if (!(capacity > 0)) return kNoCapacity;
    return std::min(demand / capacity, kNoCapacity);
}

double BarCentroid(double cover, double stirrupDia, int mainSize, int first, int second) {
    const double db = BarDiameter(mainSize);
    const double d1 = cover + (stirrupDia + db / 2.0) / 10.0;
    if (second <= 0 || first + second <= 0) return d1;
    // The 31.25 mm floor governs up to D19 (1.5 x 19.1 = 28.65). With cover 4, stirrup 9.53, size
    // 5 and 4 + 2 bars: d1 = 6.223, d2 = 12.573, centroid 8.34 cm.
    const double d2 = d1 + (db + std::max(1.5 * db, 31.25)) / 10.0;
    return (first * d1 + second * d2) / (first + second);
}

double GirderMa(double at, double ft, double d) {
    const double j = 7.0 * d / 8.0;
    // cm2 x N/mm2 x cm = 100 mm2 x N/mm2 x 10 mm = 1000 N.mm = 1e-3 kN.m
    return at * ft * j * 1e-3;
}

double ShearAlpha(double M, double Q, double d) {
    M = std::abs(M);
    Q = std::abs(Q);
    if (Q <= 0 || d <= 0) return 1.0;
    // A ratio of 3 or more ends at 1, and 1 or less at 2. M 100, Q 100, d 60 gives 1.667 and so a
    // factor of 1.5.
    const double ratio = M * 100.0 / (Q * d); // kN.m -> kN.cm
    return std::clamp(4.0 / (ratio + 1.0), 1.0, 2.0);
}

double ColumnShearAlpha(double M, double Q, double d) {
    return std::min(ShearAlpha(M, Q, d), 1.5);
}

double GirderQA(double b, double d, double alpha, double fs, double wft, double pw, double pwOffset,
                double pwLimit) {
    const double j = 7.0 * d / 8.0;
    // Capping pw comes before subtracting the offset: pw 0.015 with the default limits and wft 295
    // counts as 0.010, giving 1.475 N/mm2.
    const double bars = std::max(0.0, 0.5 * wft * (std::min(pw, pwLimit) - pwOffset));
    // cm x cm x N/mm2 = 100 mm2 x N/mm2 = 0.1 kN
    return b * j * (alpha * fs + bars) * 0.1;
}

double SteelFt(double F) {
    return F / 1.5;
}

double SteelLambda(double F) {
    return std::sqrt(std::numbers::pi * std::numbers::pi * kSteelE / (0.6 * F));
}

// The two branches meet at lambda = Lambda, where the first gives 0.6 F / 2.167 = 0.277 F. At
// lambda 0 the result is F / 1.5, the same as SteelFt.
double SteelFc(double F, double lambda) {
    const double L = SteelLambda(F);
    const double r = lambda / L;
    if (lambda <= L) {
        const double nu = 1.5 + 2.0 / 3.0 * r * r;
        return (1.0 - 0.4 * r * r) * F / nu;
    }
    return 0.277 * F / (r * r);
}

double SteelFb(double F, double lbOverI, double C, double lbhOverAf) {
    const double ft = SteelFt(F);
    const double L = SteelLambda(F);
    double fb1 = 0;
    // This turns negative at large slenderness; the max with fb2, which is positive for a positive
    // F, keeps the result above 0.
    if (C > 0) fb1 = (1.0 - 0.4 * lbOverI * lbOverI / (C * L * L)) * ft;
    // Without a positive lb.h/Af there is no reduction: fb2 becomes ft and decides the result.
    const double fb2 = lbhOverAf > 0 ? 89000.0 / lbhOverAf : ft;
    return std::min(ft, std::max(fb1, fb2));
}

double SteelF(int grade) {
    switch (grade) {
    case 0:
    case 1:
        return 235;
    case 2:
    case 3:
        return 325;
    case 4:
        return 355;
    default:
        // SteelLambda divides by F, so callers have to catch this 0 first, as EncasedSteelMa does
        // with its F > 0 test.
        return 0;
    }
}

double SteelFs(double F) {
    return F / (1.5 * std::sqrt(3.0));
}

double HZx(double H, double B, double tw, double tf) {
    if (H <= 0) return 0;
    const double hw = H - 2 * tf;
    // The full rectangle less the spaces beside the web, as in HIx, divided by H / 2, hence the 6
    // H.
    return (B * H * H * H - (B - tw) * hw * hw * hw) / (6.0 * H);
}

double HIx(double H, double B, double tw, double tf) {
    if (H <= 0) return 0;
    const double hw = H - 2 * tf;
    return (B * H * H * H - (B - tw) * hw * hw * hw) / 12.0;
}

double ConcreteE(double gamma, double Fc) {
    if (gamma <= 0 || Fc <= 0) return 0;
    return 3.35e4 * (gamma / 24.0) * (gamma / 24.0) * std::cbrt(Fc / 60.0);
}

double GirderDeflection(double L, double E, double I, double hog1, double Mc, double hog2, bool cantilever,
                        std::optional<double> simple) {
    if (!(L > 0) || !(E > 0) || !(I > 0)) return 0;
    double d = 0;
    if (cantilever) {
        const double M = std::max(std::abs(hog1), std::abs(hog2)) * 1e6;
        d = M * L * L / (4.0 * E * I);
    } else {
        const double Me = (hog1 + hog2) / 2.0 * 1e6;
        // Adding Me back recovers the simple beam's moment: ends of 100 and a centre of 50 give M0
        // = 150.
        const double M0 = Mc * 1e6 + Me;
        const double d0 = simple ? *simple : 5.0 * M0 * L * L / (48.0 * E * I);
        d = d0 - Me * L * L / (8.0 * E * I);
    }
    // Large end moments can lift the centre, which counts as no deflection.
    return std::max(0.0, d);
}

std::optional<double> SimpleBeamDeflection(const std::vector<double>& stress, double E, double I) {
    const double EI = E * I * 1e-9; // kN.m2
    // Returning none makes GirderDeflection fall back to the uniform-load formula.
    if (stress.size() <= 10 || !(EI > 0)) return std::nullopt;
    return stress[10] / EI;
}

double HWebArea(double H, double tw, double tf) {
    return tw * (H - 2 * tf);
}

double HFlangeI(double H, double B, double tw, double tf) {
    const double web = (H - 2 * tf) / 6.0;
    const double A = B * tf + web * tw;
    if (A <= 0) return 0;
    const double I = tf * B * B * B / 12.0 + web * tw * tw * tw / 12.0;
    return std::sqrt(I / A);
}

double JointQA(double kappaA, double Fc, double bj, double D) {
    return JointQAOfFs(kappaA, ConcreteFs(Fc).Short, bj, D);
}

double JointQAOfFs(double kappaA, double fs, double bj, double D) {
    // An fs of 0.5 or less leaves no capacity. Fc 24 has a short-term fs of 1.095, so kappaA 10,
    // bj 40 and D 60 give 1428 kN.
    return std::max(0.0, kappaA * (fs - 0.5) * bj * D * 0.1);
}

} // namespace kvmat
