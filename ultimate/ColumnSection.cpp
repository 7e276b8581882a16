/*
 * Turns the stored data of a reinforced-concrete or steel-encased column into the strengths of its
 * ends. ColumnBarsOf and ColumnSteelOf decode the item arrays, and ColumnEnd passes them to one of
 * two builders that return a three-segment curve of moment against axial force with cracking and
 * stiffness values. The shear and inertia functions take that TColumnEnd back, so it must be built
 * first, from the same section and bars. Side walls either get a curve of their own or raise one
 * already built. Nothing is stored between calls, but cover, bolt grade and the side-bar switch
 * come from the MatOpt and AddCond globals.
 */
#include "ultimate/ColumnSection.h"

#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/UltimateCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv6 {

namespace {

// Column Data items.
constexpr int kColShape = 18; // 1 circular
constexpr int kColMain = 21;
constexpr int kColHoop = 22;
constexpr int kColBars = 23;  // 23..25 set 1, 26..28 set 2
constexpr int kColHoops = 29; // 29 X, 30 Y

// DataSRC of a column.
constexpr int kColSrcGrade = 10;
constexpr int kColSrcBaseType = 11; // 1 non-embedded, 2 embedded
constexpr int kColSrcPlate = 12;    // 12, 13 plate sides along X and Y
// Spacing and count take two items each, 14 and 15, 16 and 17; BasePlateOf picks one by adding the
// frame direction.
constexpr int kColSrcBoltSpacing = 14;
constexpr int kColSrcBoltCount = 16;
constexpr int kColSrcBoltDiameter = 18;
constexpr int kColSrcEmbedment = 19;
constexpr int kColSrcEmbedPitch = 20;

constexpr int kColBaseNonEmbedded = 1;
constexpr int kColBaseEmbedded = 2;

constexpr double kColPi = std::numbers::pi;

// A divisor within 1e-12 of zero gives 0, and so does NaN, because the comparison is then false.
// This is how an empty section ends in zeros instead of infinity.
double ColDiv(double a, double b) {
    return std::fabs(b) > 1e-12 ? a / b : 0.0;
}

double ColSq(double v) {
    return v * v;
}

// The option is held in hundredths of a centimetre: 400 means 4 cm.
float ColumnCover() {
    return MatOpt[kMatCover] / 100.0f;
}

float ColumnDt(const TColumnBars& bars) {
    return BarCentroidDepth(bars.Main, bars.Hoop, ColumnCover(), TRcMember::Column, 0, bars.Face);
}

// Cracking moment without axial force (kN.cm) of a section with the bar
// ratio pt on both faces at dt and the steel inertia Isteel.
double ColumnCrackMoment(double b, double D, double n, double pt, double dt, double Isteel, double fcp) {
    // Bars count with n - 1 because they displace concrete that the gross section already
    // includes.
    const double mp = n - 1.0, u = pt;
    const double v = ColDiv(dt, D), w = v;
    // With equal bars on both faces w equals v, so xi comes out as 0.5, the mid-depth. The
    // concrete term below is then 0.3333 - 0.5 + 0.25 = 0.0833, the usual 1/12 of b D^3.
    const double xi = ColDiv(mp * u * (1.0 - v + w) + 0.5, 2.0 * mp * u + 1.0);
    double Ie = D * D * D * b * ((0.3333 - xi + xi * xi) + mp * u * (ColSq(1.0 - xi - v) + ColSq(xi - w)));
    Ie += mp * Isteel;
    // Cracking stress in kN/cm2 times the section modulus on the tension edge. Fc' = 240 is 24
    // N/mm2 and gives 0.056 x 4.90 = 0.274 kN/cm2.
    return 0.056 * std::sqrt(std::max(0.0, fcp / 10.0)) * ColDiv(Ie, D * (1.0 - xi));
}

// alpha_y without axial force and its axial coefficient (per kN).
void ColumnYieldStiffness(const TColumnSection& s, double dt, double pt, float& coef, float& alpha0) {
    const double D = s.D, d = D - dt;
    const double dd = ColSq(ColDiv(d, D));
    const float ratio = s.D > 0.0f ? s.H0 / s.D : 0.0f;
    const double area = 0.01 * double(s.b) * D * s.Fcp;
    // The limit sits just under 2 so that a ratio of exactly 2 stays in this branch despite
    // single-precision rounding. The coefficient divides by b D Fc' in kN, so the caller can
    // multiply it directly by an axial force in kN.
    if (ratio > 1.999f) {
        alpha0 = float(dd * (0.043 + 1.64 * s.n * pt + 0.043 * ratio));
        coef = float(ColDiv(0.33 * dd, area));
    } else {
        // The sum turns negative for very stocky columns, without bars below a ratio of about
        // 0.26; the absolute value keeps alpha0 from going below zero.
        alpha0 = float(dd * std::fabs(-0.03362 - 0.19358 * s.n * pt + 0.12709 * ratio));
        coef = float(ColDiv(0.10757 * dd, area));
    }
}

// A curve holds the four axial limits in c[0] to c[3], then a, b and k of M = a N^2 + b N + k for
// each segment. Segment 1 therefore fills c[7], c[8] and c[9] and applies between c[1] and c[2].
void SetCurveSegment(TCurve& c, int seg, double a, double b, double k) {
    c[size_t(4 + 3 * seg)] = float(a);
    c[size_t(5 + 3 * seg)] = float(b);
    c[size_t(6 + 3 * seg)] = float(k);
}

// Parabola through three points (x, y) into segment seg.
void CurveParabola(TCurve& c, int seg, double x1, double y1, double x2, double y2, double x3, double y3) {
    float a = 0, b = 0, k = 0;
    // ParabolaCoef takes the ordinate before the abscissa, the reverse of this function's own
    // order.
    ParabolaCoef(a, b, k, float(y1), float(x1), float(y2), float(x2), float(y3), float(x3));
    SetCurveSegment(c, seg, a, b, k);
}

// Builds the end from closed formulas: a straight line in tension, a parabola from zero up to N_b,
// and a straight line down to pure compression.
TColumnEnd RcColumnEnd(const TColumnSection& s, const TColumnBars& bars) {
    TColumnEnd e;
    const bool round = RoundMain(TRcMember::Column);
    const double a = BarArea(round, bars.Main);
    const double sy = BarYield(round, bars.Main) * s.StrengthIncrease;
    const double b = s.b, D = s.D, fcp = s.Fcp, bD = b * D;
    const int m = bars.Face, side = bars.Side;
    double ag = 0.0, g = 0.0;
    if (AddCond[kAddSideBars] == 1) {
        ag = bars.Total * a;
        // Distance between the bar groups as a share of D. Four face and two side bars give 1 - 2
        // x (0.4 + 0.6) / 6 = 0.667; without side bars the result is 0.8, the same as in the other
        // branch. No bars at all give 0.
        g = m + side > 0 ? 1.0 - 2.0 * (0.1 * m + 0.3 * side) / (m + side) : 0.0;
    } else {
        ag = 2.0 * m * a;
        g = 0.8;
    }
    // The factor 0.01 turns 0.1 N/mm2 x cm2 into kN, here and in the forces below.
    const double Nmax = 0.01 * (bD * fcp + ag * sy);
    const double Nb = 0.01 * 0.22 * (1.0 + g) * bD * fcp;
    const double Nmin = -0.01 * ag * sy;
    const double M0 = 0.5 * g * ag * sy * D;
    const double Mb = M0 + 0.024 * (1.0 + g) * (3.6 - g) * b * D * D * fcp;

    // Coefficients in 0.1 N/mm2 x cm3 per kN, to kN.m by 1e-4.
    TCurve& c = e.Curve;
    c[0] = float(Nmin);
    // Zero axial force separates the tension line from the parabola; both have the constant M0, so
    // they meet there.
    c[1] = 0.0f;
    c[2] = float(Nb);
    c[3] = float(Nmax);
    const double span3 = Nmax - Nb;
    SetCurveSegment(c, 0, 0.0, 1e-4 * 50.0 * g * D, 1e-4 * M0);
    // For g = 0.8 this parabola reaches M0 + 0.1196 b D^2 Fc' at N_b, while Mb uses 0.1210, so it
    // meets the last line closely but not exactly.
    SetCurveSegment(c, 1, 1e-4 * ColDiv(-5000.0, b * fcp), 1e-4 * 50.0 * D, 1e-4 * M0);
    // The line through (N_b, Mb) and (N_max, 0).
    SetCurveSegment(c, 2, 0.0, 1e-4 * ColDiv(-Mb, span3), 1e-4 * ColDiv(Nmax * Mb, span3));

    e.Pt = float(ColDiv(m * a, bD));
    e.Dt = ColumnDt(bars);
    // The lever arm j is taken as 7/8 of the effective depth.
    e.BJ = float(7.0 / 8.0 * (D - e.Dt) * b);
    const double mc0 = ColumnCrackMoment(b, D, s.n, e.Pt, e.Dt, 0.0, fcp);
    e.Crack[0] = float(D / 6.0);
    e.Crack[1] = float(mc0);
    ColumnYieldStiffness(s, e.Dt, e.Pt, e.Crack[2], e.Crack[3]);
    e.Transformed = float(s.n * ag);
    // The bars as one area at g D / 2 from the centre.
    e.Inertia = float(s.n * ag * ColSq(g * D / 2.0));
    return e;
}

// Adds the strengths of concrete, bars and steel and runs parabolas through points of the combined
// curve. Only a non-embedded base takes the plate branch; a top end and the other base types go
// through the common one.
TColumnEnd SrcColumnEnd(const TColumnSection& s, const TColumnBars& bars, bool base) {
    TColumnEnd e;
    TColumnSteel steel = ColumnSteelOf(s);
    // A and B refer to the local steel instead of copying it. The embedded-base moment written to
    // steel.A.Mp further down reaches the curve through A.Mp, which a copy would miss.
    const TSteelShape& A = steel.A;
    const TSteelShape& B = steel.B;
    const bool round = RoundMain(TRcMember::Column);
    const double a = BarArea(round, bars.Main);
    const double sy = BarYield(round, bars.Main) * s.StrengthIncrease;
    const double b = s.b, D = s.D, fcp = s.Fcp, bD = b * D;
    const double at = bars.Face * a, As = bars.Total * a;
    e.Dt = ColumnDt(bars);
    const double dt = e.Dt;

    const double ps = steel.KindA > 0 ? ColDiv(A.FlangeArea, bD) : 0.0;
    // Concrete confined by less area as the flanges grow: a flange ratio of 0.02 lowers the factor
    // from 0.85 to 0.80.
    const double rc = 0.85 - 2.5 * ps;
    const double rMu0 = 1e-4 * sy * at * (D - 2.0 * dt);
    // Both faces yield together, hence twice 0.01. Side bars stay out of the curve and enter only
    // the transformed area.
    const double Ns = 0.02 * at * sy;
    const int baseType = base ? s.DataSRC[kColSrcBaseType] : 0;

    if (baseType == kColBaseNonEmbedded) {
        const TBasePlate pl = BasePlateOf(s);
        // The plate area is taken out of the column concrete here and comes back below as Z, the
        // bearing strength under the plate at 0.85 Fc'.
        const double fg = double(pl.f) * pl.g;
        const double rNc = 0.01 * rc * fcp * (bD - fg);
        const double rMc = 1.25e-5 * rc * fcp * (b * D * D - double(pl.f) * fg);
        const double Z = 0.0085 * fcp * fg;
        // Tension of both bolt rows. It shifts N1 and N2 down by half and extends the tension
        // limit by its full value.
        const double V = 2.0 * pl.Ab * pl.Fb;
        const double Mb = 0.01 * pl.Ab * pl.e * pl.Fb;
        const double Nmin = -(Ns + V), N1 = rNc / 2.0 - V / 2.0, N2 = rNc / 2.0 + Z - V / 2.0;
        const double Nmax = rNc + Z + Ns;
        const double P = rMc + rMu0 + Mb;
        TCurve& c = e.Curve;
        c = {float(Nmin), float(N1), float(N2), float(Nmax)};
        CurveParabola(c, 0, Nmin, 0.0, -V, rMu0, N1, P);
        // Between N1 and N2 the axial force on the plate grows from 0 to Z. The plate adds most
        // moment at half of Z, so the middle point is raised while both ends stay at P.
        CurveParabola(c, 1, N1, P, N1 + Z / 2.0, P + 1.0625e-5 * fcp * pl.f * fg, N2, P);
        CurveParabola(c, 2, N2, P, rNc + Z, rMu0, Nmax, 0.0);
        // ColumnShear reads this flag with N1, N2 and Z to find how much axial force presses on
        // the plate.
        e.PlateBase = true;
        e.N1 = float(N1);
        e.N2 = float(N2);
        e.Z = float(Z);
    } else {
        // Must come before the sums below, which read A.Mp. The plain Mp of the shape goes in as
        // the upper bound of the new value.
        if (baseType == kColBaseEmbedded && steel.KindA > 0) steel.A.Mp = EmbeddedBaseMoment(s, steel, bars);
        const double rNc = 0.01 * rc * fcp * bD;
        const double rMc = 1.25e-5 * rc * fcp * b * D * D;
        double sMu = 0.0, sNy = B.Ny, L = B.Ny;
        if (steel.KindA > 0) {
            sMu = 0.01 * A.Mp;
            sNy = double(A.Ny) + B.Ny;
            // Axial force the steel can take while the moment stays at its peak: half the web of A
            // plus all of B. With rNc = 4000 and L = 500 the flat part runs from N1 = 1500 to N2 =
            // 2500.
            L = double(A.F) * A.WebArea / 2.0 + B.Ny;
        }
        const double Nmin = -(sNy + Ns), N1 = rNc / 2.0 - L, N2 = rNc / 2.0 + L, Nmax = rNc + sNy + Ns;
        const double S = rMc + rMu0 + sMu, R = rMu0 + sMu;
        TCurve& c = e.Curve;
        c = {float(Nmin), float(N1), float(N2), float(Nmax)};
        CurveParabola(c, 0, Nmin, 0.0, -L, R, N1, S);
        SetCurveSegment(c, 1, 0.0, 0.0, S);
        CurveParabola(c, 2, N2, S, rNc + L, R, Nmax, 0.0);
        e.SteelShare = float(ColDiv(sMu, S));
    }

    e.Pt = float(ColDiv(at, bD));
    e.BJ = float(7.0 / 8.0 * (D - dt) * b);
    e.Crack[0] = float(D / 6.0);
    e.Crack[1] = float(ColumnCrackMoment(b, D, s.n, e.Pt, dt, A.I, fcp));
    // The flange of A counts as bars at the bar depth.
    double ptY = e.Pt;
    // The flange area is scaled by the ratio of its lever arm to the effective depth. 60 cm2 at 38
    // cm in an 80 x 80 section with d = 74 adds 60 x 38 / (74 x 6400) = 0.0048.
    if (A.FlangeArea > 0.1f) ptY += ColDiv(double(A.FlangeArea) * (double(A.H) - A.tf), (D - dt) * bD);
    ColumnYieldStiffness(s, dt, ptY, e.Crack[2], e.Crack[3]);
    e.SteelArea = A.A + B.A;
    e.Transformed = float(s.n * (As + A.A + B.A));
    // Face bars at their distance from mid-depth plus the steel of the frame direction, both about
    // the column centre; ColumnInertia relies on that.
    e.Inertia = float(s.n * (2.0 * at * ColSq(D / 2.0 - dt) + A.I));
    return e;
}

} // namespace

TColumnBars ColumnBarsOf(const TExColData& data, int set, int dir) {
    TColumnBars r;
    r.Main = data[kColMain];
    r.Hoop = data[kColHoop];
    const int hoops = data[size_t(kColHoops + (dir == 1 ? 1 : 0))];
    // Legs and pitch share one number: 2100 means 2 legs at 100 mm.
    r.Legs = hoops / 1000;
    r.Pitch = hoops % 1000;
    const int at = kColBars + 3 * (set == 1 ? 1 : 0);
    if (data[kColShape] == 1) {
        const int t = data[size_t(at + 2)];
        if (t >= 4) {
            // Twelve bars give ring 2, so 4 face bars, 2 side bars and 12 in all. The division
            // drops a remainder, so 10 bars count as 8.
            const int ring = (t - 4) / 4;
            r.Face = ring + 2;
            r.Side = ring;
            r.Total = 4 * ring + 4;
        }
        // Below 4 bars the counts stay 0, while bar size, hoops, legs and pitch are already set.
        return r;
    }
    const int nx = data[size_t(at)], ny = data[size_t(at + 1)];
    const int m = dir == 1 ? ny : nx, o = dir == 1 ? nx : ny;
    r.Face = std::max(0, m);
    r.Side = std::max(0, o - 2);
    // Corner bars belong to two faces and are counted once: 5 and 4 bars give 10 + 8 - 4 = 14.
    r.Total = std::max(0, 2 * m + 2 * o - 4);
    return r;
}

TColumnSteel ColumnSteelOf(const TColumnSection& s) {
    TColumnSteel r;
    if (!s.Src) return r;
    auto shape = [&](int which, int& kind) {
        // Entries 0 and 1 hold the kinds of the two shapes, and their four sizes follow from entry
        // 2 or 6 in hundredths of a centimetre. A negative kind is treated as absent.
        kind = std::max<int>(0, s.DataSRC[size_t(which)]);
        if (kind == 0) return TSteelShape{};
        const auto& d = s.DataSRC;
        const size_t at = size_t(2 + 4 * which);
        return SteelShapeProps(d[kColSrcGrade], d[at] / 100.0f, d[at + 1] / 100.0f, d[at + 2] / 100.0f,
                               d[at + 3] / 100.0f, 0.0f, kind, s.StrengthIncrease);
    };
    // A is the shape working in the frame direction, so a Y frame swaps the two stored shapes.
    const int dirA = s.Dir == 1 ? 1 : 0;
    r.A = shape(dirA, r.KindA);
    r.B = shape(1 - dirA, r.KindB);
    return r;
}

TBasePlate BasePlateOf(const TColumnSection& s) {
    TBasePlate p;
    const auto& d = s.DataSRC;
    const int dir = s.Dir == 1 ? 1 : 0;
    p.f = 0.1f * d[size_t(kColSrcPlate + dir)];
    p.g = 0.1f * d[size_t(kColSrcPlate + 1 - dir)];
    p.e = 0.1f * d[size_t(kColSrcBoltSpacing + dir)];
    const double phi = 0.1 * d[kColSrcBoltDiameter];
    // Bolts of one row, with the diameter already in cm: two of 25 mm give 2 x 3.1416 x 6.25 / 4 =
    // 9.8 cm2.
    p.Ab = float(d[size_t(kColSrcBoltCount + dir)] * kColPi * phi * phi / 4.0);
    p.Fb = SteelGradeF(MatOpt[kMatBoltGrade]) * s.StrengthIncrease;
    return p;
}

TColumnEnd ColumnEnd(const TColumnSection& s, const TColumnBars& bars, bool base) {
    return s.Src ? SrcColumnEnd(s, bars, base) : RcColumnEnd(s, bars);
}

// Sums the base plate's own moment and the bearing of the embedded length against the concrete,
// less the part used by the column shear. Works in kN and cm, unlike the curves, and SrcColumnEnd
// converts the result with 0.01.
float EmbeddedBaseMoment(const TColumnSection& s, const TColumnSteel& steel, const TColumnBars& bars) {
    const TSteelShape &A = steel.A, &B = steel.B;
    const double MpA = A.Mp;
    // Bearing width of the steel against the concrete.
    double sumT = 2.0 * A.tf + A.tw;
    // A T shape in the other direction adds its flange and web thicknesses once, an H shape twice.
    // With tf = 2 and tw = 1.2 throughout, A alone gives 5.2 cm, 10.4 cm with a T and 15.6 cm with
    // an H.
    if (steel.KindB == 2)
        sumT += 2.0 * B.tf + B.tw;
    else if (steel.KindB > 0)
        sumT += 2.0 * (2.0 * B.tf + B.tw);
    double fb = sumT > 0.0 ? s.Fcp * std::sqrt(std::max(0.0, double(s.b) / sumT)) : 0.0;
    fb = std::min(fb, 12.0 * s.Fcp);
    if (!s.Interior) {
        // Outside an interior joint the hoops of the embedded part hold the bearing.
        const TShearBars hoop = ShearBars(bars.Hoop, bars.Legs, bars.Pitch, s.b, TRcMember::Column);
        const double pitch = 0.1 * s.DataSRC[kColSrcEmbedPitch];
        // The hoops can only lower the bearing stress. A pitch of 0 makes the quotient 0 and so
        // removes the bearing altogether.
        fb = std::min(fb, ColDiv(2.0 * hoop.Area * hoop.Yield, sumT * pitch));
    }
    const double p = sumT * fb * 0.01; // kN/cm
    const TBasePlate pl = BasePlateOf(s);
    const double Mb = double(pl.Ab) * pl.e * pl.Fb + 0.85 * 0.00125 * s.Fcp * pl.g * double(pl.f) * pl.f;
    // Column shear when both ends of the clear height reach the plastic moment of A.
    const double Qs = ColDiv(2.0 * MpA, s.H0);
    const double Le = 0.1 * s.DataSRC[kColSrcEmbedment];
    double M = 0.0;
    // Without bearing the whole embedment length lies within x0.
    const bool beyond = p > 0.0 && Le > Qs / p;
    if (beyond) {
        const double x0 = Qs / p;
        M = Mb + p / 4.0 * (Le * Le - x0 * x0) - Qs * Le / 2.0;
    } else {
        M = Mb + p * Le * Le / 4.0 - Qs * Le;
    }
    return float(std::min(M, MpA));
}

std::array<float, 2> ColumnShear(const TColumnSection& s, const TColumnBars& bars, const TColumnEnd& end,
                                 float M, float Q, const std::array<float, 2>& N) {
    const TShearBars hoop = ShearBars(bars.Hoop, bars.Legs, bars.Pitch, s.b, TRcMember::Column);
    const double d = double(s.D) - end.Dt;
    if (!s.Src) {
        const float q0 =
            RcShearStrength(0, false, M, Q, hoop.PwSigma(), end.Pt, s.Fcp, float(d), s.b, hoop.HighStrength);
        // Axial stress N / (b D) acting on b x 7/8 d at a rate of 0.1, so b cancels. With d/D =
        // 0.9, 1000 kN of compression adds 78.75 kN; tension lowers the strength.
        const double k = 0.1 * 7.0 / 8.0 * ColDiv(d, s.D);
        return {float(q0 + k * N[0]), float(q0 + k * N[1])};
    }
    if (end.PlateBase) {
        // Friction under the plate, the bolts' shear and the concrete beside the plate.
        const TBasePlate pl = BasePlateOf(s);
        const double rest = 0.76 * pl.Ab * pl.Fb +
                            0.0175 * (double(s.b) - pl.g) * d * std::min(0.15 * s.Fcp, 22.5 + 0.045 * s.Fcp);
        std::array<float, 2> q{};
        for (size_t i = 0; i < 2; ++i) {
            const double n = N[i];
            // Only the axial force carried by the plate gives friction. With N1 = 1000, N2 = 3000
            // and Z = 2000, N = 1800 leaves 800 on the plate and 400 kN of friction; above N2 it
            // stays at Z.
            const double Nf = n < end.N1 ? 0.0 : n < end.N2 ? n - end.N1 : double(end.Z);
            q[i] = float(0.5 * Nf + rest);
        }
        return q;
    }
    const TColumnSteel steel = ColumnSteelOf(s);
    // The depth of the crossing shape stands in for the flange width; without one, A's own flange
    // is used.
    const float flangeB = steel.KindB > 0 ? steel.B.H : steel.A.B;
    const float q = SrcShearStrength(false, M, Q, s.b, float(d), s.Fcp, hoop.PwSigma(), flangeB, steel.A.Mp,
                                     steel.A.Qp, s.H0);
    // Axial force does not enter this strength, so both loading signs get the same value.
    return {q, q};
}

float SideWallWidth(const TColumnSection& s, const TSideWalls& walls) {
    double area = double(s.b) * s.D, length = s.D;
    for (const TAttachedWall* w : {&walls.Low, &walls.High}) {
        if (!w->Present) continue;
        area += double(w->Horizontal.Length) * w->Horizontal.Thick;
        length += w->Horizontal.Length;
    }
    return float(ColDiv(area, length));
}

TCurve WallColumnCurve(const TColumnSection& s, const TColumnBars& bars, const TSideWalls& walls,
                       const TAttachedWall& taken) {
    TCurve c{};
    const bool round = RoundMain(TRcMember::Column);
    const double T =
        bars.Face * double(BarArea(round, bars.Main)) * BarYield(round, bars.Main) * s.StrengthIncrease;
    const double D = s.D;
    const double u = taken.Present ? ColDiv(taken.Horizontal.Length, D) : 0.0;
    const double den = double(s.Fcp) * SideWallWidth(s, walls);
    // No concrete strength or width leaves an all-zero curve, as does a parabola without real
    // roots below.
    if (!(den > 0.0)) return c;
    // M(N) = 1e-4 T (0.9 + u) D + 0.005 N D (1 + 2u) - 0.5 (N + 0.01 T)^2 / (Fc' te).
    const double a = -0.5 / den;
    const double b = 0.005 * D * (1.0 + 2.0 * u) - 0.01 * T / den;
    const double k = 1e-4 * T * (0.9 + u) * D - 0.5 * ColSq(0.01 * T) / den;
    float x1 = 0, x2 = 0;
    if (!SolveQuad(x1, x2, float(a), float(b), float(k))) return c;
    const float lo = std::min(x1, x2), hi = std::max(x1, x2);
    c[0] = lo;
    // Segments 1 and 2 shrink to zero length at the upper root, so one parabola covers the whole
    // range.
    c[1] = c[2] = c[3] = hi;
    SetCurveSegment(c, 0, a, b, k);
    return c;
}

void SrcWallColumnCurve(TCurve& c, const TColumnSection& s, const TSideWalls& walls) {
    double mw = 0.0;
    for (const TAttachedWall* w : {&walls.Low, &walls.High})
        if (w->Present && w->Horizontal.Thick > 0.1f)
            mw += 1e-4 * WallStripStrength(s.H0, s.Fcp, w->Horizontal, 1.0f).Mw;
    if (mw == 0.0) return;
    // Adding to the three constants lifts every segment by the same moment, so joints that met
    // before still meet.
    for (size_t i : {6u, 9u, 12u}) c[i] = float(c[i] + mw);
    float x1 = 0, x2 = 0;
    // The lifted curve crosses zero farther out, so the limits move to the outer roots. Without a
    // root the old limit stays, and the inner limits c[1] and c[2] never move.
    if (SolveQuad(x1, x2, c[4], c[5], c[6])) c[0] = std::min(x1, x2);
    if (SolveQuad(x1, x2, c[10], c[11], c[12])) c[3] = std::max(x1, x2);
}

// Treats column and walls as one section of mean width te, with hoops and wall bars merged into
// one ratio over that width.
std::array<float, 2> WallColumnShearRC(const TColumnSection& s, const TColumnBars& bars,
                                       const TSideWalls& walls, float M, float Q,
                                       const std::array<float, 2>& N) {
    const double te = SideWallWidth(s, walls);
    const TShearBars hoop = ShearBars(bars.Hoop, bars.Legs, bars.Pitch, s.b, TRcMember::Column);
    double ts = 0.0, ps = 0.0;
    int count = 0;
    for (const TAttachedWall* w : {&walls.Low, &walls.High}) {
        if (!w->Present) continue;
        ts += w->Horizontal.Thick;
        ps += w->Horizontal.Ratio;
        ++count;
    }
    // Two walls enter with their mean thickness and ratio. With no wall both sums stay 0 and pwe
    // reduces to the hoop ratio of the column.
    if (count > 0) {
        ts /= count;
        ps /= count;
    }
    const double pwe = ColDiv(double(s.b) * hoop.Pw + ts * ps, te);
    const double a = BarArea(RoundMain(TRcMember::Column), bars.Main);
    const float pt = float(ColDiv(bars.Face * a, double(s.b) * s.D));
    const double dt = ColumnDt(bars);
    auto length = [](const TAttachedWall& w) { return w.Present ? double(w.Horizontal.Length) : 0.0; };
    // Each side in tension in turn; the wall on the other side lengthens the depth.
    auto side = [&](const TAttachedWall& compression) {
        const double d = s.D + length(compression) - dt;
        return RcShearStrength(1, false, M, Q, float(hoop.Yield * pwe), pt, s.Fcp, float(d), float(te),
                               hoop.HighStrength);
    };
    // The same strength must serve both loading signs, so the side with the smaller depth governs.
    const double q0 = std::min(side(walls.High), side(walls.Low));
    return {float(q0 + 0.1 * N[0]), float(q0 + 0.1 * N[1])};
}

std::array<float, 2> WallColumnShearSRC(const TColumnSection& s, const TColumnBars& bars,
                                        const TColumnEnd& end, const TSideWalls& walls, float M, float Q,
                                        const std::array<float, 2>& N) {
    std::array<float, 2> q = ColumnShear(s, bars, end, M, Q, N);
    double qw = 0.0;
    for (const TAttachedWall* w : {&walls.Low, &walls.High})
        if (w->Present) qw += 0.01 * WallStripStrength(s.H0, s.Fcp, w->Horizontal, 1.0f).Qw;
    for (float& v : q) v = float(v + qw);
    return q;
}

TColumnInertia ColumnInertia(const TColumnSection& s, const TColumnEnd& end, const TSideWalls& walls) {
    struct TPart {
        double A, x, I;
    };
    const bool circle = s.Diameter > 0.0f;
    const double d = s.Diameter, b = s.b, D = s.D;
    const double Ac = circle ? kColPi * d * d / 4.0 : b * D;
    const double Ic = circle ? kColPi * d * d * d * d / 64.0 : b * D * D * D / 12.0;
    auto wall = [](const TAttachedWall& w, double& L, double& t) {
        L = w.Present ? double(w.Horizontal.Length) : 0.0;
        t = w.Present ? double(w.Horizontal.Thick) : 0.0;
    };
    double L1 = 0, t1 = 0, L2 = 0, t2 = 0;
    wall(walls.Low, L1, t1);
    wall(walls.High, L2, t2);
    // Positions are measured from the outer edge of the lower wall. An absent wall has length 0
    // and drops out. A 100 x 20 lower wall beside an 80 x 80 column puts the centroid at (2000 x
    // 50 + 6400 x 140) / 8400 = 118.6 cm.
    const TPart parts[3] = {{L1 * t1, L1 / 2.0, t1 * L1 * L1 * L1 / 12.0},
                            {Ac, L1 + D / 2.0, Ic},
                            {L2 * t2, L1 + D + L2 / 2.0, t2 * L2 * L2 * L2 / 12.0}};
    double A = 0.0, Ax = 0.0;
    for (const TPart& p : parts) {
        A += p.A;
        Ax += p.A * p.x;
    }
    const double xc = ColDiv(Ax, A);
    // The bar and steel terms go in as they are, about the column centre; only the concrete parts
    // are moved to the common centroid.
    double I = end.Inertia;
    for (const TPart& p : parts) I += p.I + p.A * ColSq(p.x - xc);
    TColumnInertia r;
    r.I = float(I);
    r.WallArea = float(L1 * t1 + L2 * t2);
    r.Area = float(Ac + end.Transformed + r.WallArea);
    return r;
}

float WallPanelColumnShear(const TColumnSection& s, const TColumnBars& bars) {
    const TShearBars hoop = ShearBars(bars.Hoop, bars.Legs, bars.Pitch, s.b, TRcMember::Column);
    const double dt = ColumnDt(bars);
    const double q =
        0.01 * 7.0 / 8.0 * (double(s.D) - dt) * s.b * (1.5 * SrcShearFs(s.Fcp) + 0.5 * hoop.PwSigma());
    const TColumnSteel steel = ColumnSteelOf(s);
    // A column without steel in this direction, and any plain concrete one, has KindA 0 and adds
    // nothing.
    return float(q + (steel.KindA > 0 ? steel.A.Qp : 0.0f));
}

} // namespace kv6
