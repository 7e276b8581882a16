// The steel column and exposed column base checks of the section-calculation
// stand-in: the export blocks read, the allowable stresses of the AIJ steel
// standard for combined axial force and bending, the shear check, the width-
// thickness and slenderness limits, the wind cases, and the bases' M-N
// strength points against their design forces.
#include "outside/MatColumnS.h"

#include "outside/MatCheck.h"
#include "platform/BinaryFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kvmat {

using kv6::kMatNotComputed;

namespace {

constexpr int kShapeAt = 52, kColC = 54, kColSec = 218, kColK = 250, kColG = 276;

// The grade of a column section line: the tube grade (item 22) of a tube,
// the H-shape grade (item 23) of an H shape, each + 1 with 0 the default.
int SectionGrade(const TColSHeader& header, const std::vector<double>& sec) {
    const int shape = static_cast<int>(sec[0]);
    if (shape >= 2) return sec[9] > 0 ? static_cast<int>(sec[9]) - 1 : header.TubeDefault;
    // The H grades 0 SS400, 1 SN400, 2 SM490, 3 SN490, 4 SM520 have the
    // strengths of column codes 0 .. 4.
    return sec[10] > 0 ? static_cast<int>(sec[10]) - 1 : header.HDefault;
}

// The allowable stresses of a section at slenderness lambda (long term).
struct TSteelAllow {
    double F = 0, ft = 0, fc = 0, fs = 0;
    std::array<double, 2> fb{};
};

TSteelAllow Allowables(const TSteelColSection& s, double F, double lambda, double lb) {
    TSteelAllow a;
    a.F = F;
    a.ft = SteelFt(F);
    a.fc = SteelFc(F, lambda);
    a.fs = SteelFs(F);
    for (int d = 0; d < 2; ++d) {
        if (!s.Buckles[static_cast<std::size_t>(d)]) {
            a.fb[static_cast<std::size_t>(d)] = a.ft;
            continue;
        }
        // Lateral buckling of the H shape bent about its strong axis, C = 1.
        const double iT = HFlangeI(s.H, s.B, s.tw, s.tf);
        a.fb[static_cast<std::size_t>(d)] =
            SteelFb(F, iT > 0 && lb > 0 ? lb / iT : 0, 1.0, lb > 0 ? lb * s.H / (s.B * s.tf) : 0);
    }
    return a;
}

// The combined ratio of axial force N (kN) with the moments M[0], M[1]
// (kN.m) about the two directions: sigma_c/fc + sigma_b/fb in compression,
// sigma_t/ft + sigma_b/fb in tension; k the factor of the allowables (1
// long term, 1.5 short term).
double Combined(const TSteelColSection& s, const TSteelAllow& a, double k, double N, double Mx, double My) {
    const double sn = N * 1e3 / s.A;
    double r = sn >= 0 ? CheckRatio(sn, k * a.fc) : CheckRatio(-sn, k * a.ft);
    const std::array<double, 2> M = {Mx, My};
    for (int d = 0; d < 2; ++d)
        r += CheckRatio(std::abs(M[static_cast<std::size_t>(d)]) * 1e6 / s.Z[static_cast<std::size_t>(d)],
                        k * a.fb[static_cast<std::size_t>(d)]);
    return std::min(r, kNoCapacity);
}

} // namespace

double ColumnGradeF(int code) {
    static constexpr std::array<double, 9> kF = {235, 235, 325, 325, 355, 440, 235, 325, 295};
    return code >= 0 && code < 9 ? kF[static_cast<std::size_t>(code)] : 0.0;
}

bool SteelColumnSection(const std::vector<double>& sec, TSteelColSection& s) {
    s = TSteelColSection{};
    s.Shape = static_cast<int>(sec[0]);
    const double a = sec[1], b = sec[2], c = sec[3], e = sec[4];
    if (s.Shape == 0 || s.Shape == 1) {
        const double H = a, B = b, tw = c, tf = e;
        if (H <= 0 || B <= 0 || tw <= 0 || tf <= 0 || 2 * tf >= H) return false;
        s.H = H, s.B = B, s.tw = tw, s.tf = tf;
        const double hw = H - 2 * tf;
        const double Is = (B * H * H * H - (B - tw) * hw * hw * hw) / 12.0;
        const double Iw = (2 * tf * B * B * B + hw * tw * tw * tw) / 12.0;
        s.A = 2 * B * tf + hw * tw;
        const std::size_t strong = s.Shape == 0 ? 0 : 1, weak = 1 - strong;
        s.I[strong] = Is;
        s.Z[strong] = Is / (H / 2);
        s.Aw[strong] = tw * hw;
        s.Buckles[strong] = true;
        s.I[weak] = Iw;
        s.Z[weak] = Iw / (B / 2);
        s.Aw[weak] = 2 * B * tf;
        return true;
    }
    if (s.Shape == 2) {
        // The corners of radius R (outer, e) as the stress stage takes them:
        // straight walls between the corners, the four quarter rings
        // together at their centroid; square corners without a radius (or
        // with one smaller than the wall).
        const double t = c, R = e >= t ? e : 0.0;
        if (a <= 0 || b <= 0 || t <= 0 || 2 * t >= a || 2 * t >= b || 2 * R >= std::min(a, b)) return false;
        const double ring = R > 0 ? std::numbers::pi * (R * R - (R - t) * (R - t)) : 0.0;
        s.A = R > 0 ? 2 * t * ((a - 2 * R) + (b - 2 * R)) + ring : 2 * t * (a + b - 2 * t);
        for (int d = 0; d < 2; ++d) {
            const double D = d == 0 ? a : b, W = d == 0 ? b : a;
            double I = 0;
            if (R > 0) {
                const double at = 4 * (R * R + R * (R - t) + (R - t) * (R - t)) /
                                      (3 * std::numbers::pi * (2 * R - t)) +
                                  (D - 2 * R) / 2;
                I = ((D * D * D - std::pow(D - 2 * t, 3)) * (W - 2 * R) + 2 * t * std::pow(D - 2 * R, 3)) / 12.0 +
                    ring * at * at;
            } else {
                I = (W * D * D * D - (W - 2 * t) * std::pow(D - 2 * t, 3)) / 12.0;
            }
            s.I[static_cast<std::size_t>(d)] = I;
            s.Z[static_cast<std::size_t>(d)] = I / (D / 2);
            s.Aw[static_cast<std::size_t>(d)] = 2 * t * (D - 2 * (R > 0 ? R : t));
        }
        s.H = a, s.B = b, s.tw = s.tf = t;
        return true;
    }
    if (s.Shape == 3) {
        const double D = a, t = b, d = D - 2 * b;
        if (D <= 0 || t <= 0 || d <= 0) return false;
        s.A = std::numbers::pi * (D * D - d * d) / 4.0;
        const double I = std::numbers::pi * (std::pow(D, 4) - std::pow(d, 4)) / 64.0;
        s.I = {I, I};
        s.Z = {I / (D / 2), I / (D / 2)};
        s.Aw = {s.A / 2, s.A / 2};
        s.H = s.B = D, s.tw = s.tf = t;
        return true;
    }
    return false;
}

bool ParseColSHeader(const QStringList& lines, TColSHeader& header, QString& error) {
    header = TColSHeader{};
    std::vector<double> v, w;
    if (lines.size() < 2) {
        error = QStringLiteral("header lines missing");
        return false;
    }
    if (!Numbers(lines[0], 5, v, QStringLiteral("header line 1"), error)) return false;
    if (!Numbers(lines[1], 3, w, QStringLiteral("header line 2"), error)) return false;
    header.TubeDefault = static_cast<int>(v[0]);
    header.FaceMoment = static_cast<int>(v[3]);
    header.HDefault = static_cast<int>(v[4]);
    return true;
}

namespace {

// The end checks of one steel column: its record, section, allowables and
// the force lines of both directions (their snow forms for the snow
// record).
struct TColSCheck {
    TPatchedRecord& rec;
    const TSteelColSection& s;
    const TSteelAllow& a;
    const std::array<double, 2>& lambda;
    const std::array<std::vector<double>, 2>& force;
    const std::array<std::vector<double>, 2>& snowLine;
    bool snow = false, biaxial = false;
    int faceMoment = 0;
    // The snow record's long-term allowables are stored x 1.5, the layout's
    // form of the snow case (the report divides them back).
    double snowAllow = 1.0;
    bool bendingFails = false, shearFails = false;

    void Put(int e, int item, double v) { rec.Single(cols::kEnd + cols::kEndStep * e + 4 * item, v); }
    void PutC(int item, double v) { rec.Single(kColC + 4 * item, v); }

    // The allowables and the long-term checks of end e (0 top, 1 foot).
    void CheckEnd(int e) {
        // Values of an end in a line: moment and shear, long term and seismic.
        const std::size_t mL = e == 0 ? 2 : 3, qL = e == 0 ? 4 : 5;
        Put(e, cols::kFcLong, snowAllow * a.fc / 100.0);
        Put(e, cols::kFcShort, 1.5 * a.fc / 100.0);
        for (int d = 0; d < 2; ++d) {
            Put(e, cols::kFbLong + d, snowAllow * a.fb[static_cast<std::size_t>(d)] / 100.0);
            Put(e, cols::kFbShort + d, 1.5 * a.fb[static_cast<std::size_t>(d)] / 100.0);
            Put(e, cols::kLambda + d, lambda[static_cast<std::size_t>(d)]);
        }
        Put(e, cols::kAe, s.A / 100.0);
        Put(e, cols::kZe, s.Z[0] / 1000.0);
        Put(e, cols::kZe + 1, s.Z[1] / 1000.0);
        const auto& L0 = snow ? snowLine[0] : force[0];
        const auto& L1 = snow ? snowLine[1] : force[1];
        const double NL = L0[1];
        for (int d = 0; d < 2; ++d) {
            const auto D = static_cast<std::size_t>(d);
            const auto& Ld = d == 0 ? L0 : L1;
            const auto& Lo = d == 0 ? L1 : L0;
            const double ML = Ld[mL], MLo = biaxial ? Lo[mL] : 0.0;
            Put(e, cols::kNL + d, Ld[1] / 10.0);
            Put(e, cols::kQL + d, Ld[qL] / 10.0);
            // ML at X top, Y top, X foot, Y foot (the snow record: MS with
            // the snow load).
            PutC(cols::kML + d + 2 * e, ML);
            const double rL = d == 0 ? Combined(s, a, 1.0, NL, ML, MLo) : Combined(s, a, 1.0, NL, MLo, ML);
            const double rQL = CheckRatio(std::abs(Ld[qL]) * 1e3 / s.Aw[D], a.fs);
            Put(e, cols::kRatioLong + d, rL);
            Put(e, cols::kShearLong + d, rQL);
            bendingFails = bendingFails || rL > 1.0;
            shearFails = shearFails || rQL > 1.0;
            if (snow) continue;
            CheckShortTerm(e, d, ML, MLo);
        }
    }

    // The short-term checks of end e in direction d: the seismic case of the
    // direction, its axial force added and taken off; the foot moment at the
    // girder face.
    void CheckShortTerm(int e, int d, double ML, double MLo) {
        const std::size_t qL = e == 0 ? 4 : 5, mE = e == 0 ? 7 : 8, qE = e == 0 ? 9 : 10;
        const auto D = static_cast<std::size_t>(d);
        const auto& L0 = force[0];
        const auto& L1 = force[1];
        const double NL = L0[1];
        const auto& Ld = d == 0 ? L0 : L1;
        // Short term: the seismic case of the direction, its axial force
        // added and taken off; the foot moment at the girder face.
        const auto& Fd = force[D];
        const double NE = std::abs(Fd[6]);
        double ME = std::abs(Fd[mE]);
        if (e == 1 && faceMoment == 1 && Fd[12] > 0)
            ME = std::max(0.0, ME - std::abs(Fd[qE]) * Fd[12] / 100.0);
        const double MS = std::abs(ML) + ME;
        const double MEo = Fd[e == 0 ? 13 : 14];
        const double MSo = biaxial ? std::abs(MLo) + std::abs(MEo) : 0.0;
        const auto both = [&](double N) {
            return d == 0 ? Combined(s, a, 1.5, N, MS, MSo) : Combined(s, a, 1.5, N, MSo, MS);
        };
        const double rP = both(NL + NE), rM = both(NL - NE);
        const double QS = std::abs(Ld[qL]) + std::abs(Fd[qE]);
        const double rQS = CheckRatio(QS * 1e3 / s.Aw[D], 1.5 * a.fs);
        PutC(cols::kME + d + 2 * e, ME);
        PutC(cols::kMEOther + d + 2 * e, MEo);
        Put(e, cols::kMS + d, MS / 10.0);
        Put(e, cols::kQS + d, QS / 10.0);
        if (e == 0) {
            PutC(cols::kNEPlus + d, NE);
            PutC(cols::kNEMinus + d, -NE);
            PutC(cols::kQE + d, std::max(std::abs(Fd[9]), std::abs(Fd[10])));
            Put(e, cols::kNSPlus + d, (Ld[1] + NE) / 10.0);
            Put(e, cols::kNSMinus + d, (Ld[1] - NE) / 10.0);
        }
        Put(e, cols::kRatioShortPlus + d, rP);
        Put(e, cols::kRatioShortMinus + d, rM);
        Put(e, cols::kShearShort + d, rQS);
        bendingFails = bendingFails || rP > 1.0 || rM > 1.0;
        shearFails = shearFails || rQS > 1.0;
    }
};

// Plate limits of the AIJ standard and the law's slenderness 200 (flagged
// in the main run; the snow record holds the ratios too, which the
// report's panel reads from it).
void PutColumnSPlateLimits(TColSCheck& c, double F, double lam) {
    const TSteelColSection& s = c.s;
    const double r = std::sqrt(kSteelE / F);
    // The ratios checked: flange and web of an H shape, the wider side
    // of a square tube, D / t of a round one.
    std::array<double, 2> ratio{};
    bool wide = false;
    if (s.Shape <= 1) {
        ratio = {s.B / 2 / s.tf, (s.H - 2 * s.tf) / s.tw};
        wide = ratio[0] > 0.53 * r || ratio[1] > 1.6 * r;
    } else if (s.Shape == 2) {
        ratio[0] = (std::max(s.H, s.B) - 2 * s.tw) / s.tw;
        wide = ratio[0] > 1.6 * r;
    } else {
        ratio[0] = s.H / s.tw;
        wide = ratio[0] > 0.114 * kSteelE / F;
    }
    c.Put(0, cols::kWidthThickness, ratio[0]);
    if (s.Shape <= 1) c.Put(0, cols::kWidthThickness + 1, ratio[1]);
    c.rec.Flag(2, wide && !c.snow);
    c.rec.Flag(3, lam > 200.0 && !c.snow);
}

} // namespace

bool CheckColumnS(const TColSHeader& header, const THandOff& h, const QStringList& block, bool snow,
                  QByteArray& record, QString& error) {
    kv6::TMatHead head;
    if (!ReadHead(block, head, error)) return false;
    std::vector<double> id, sec;
    std::array<std::vector<double>, 2> force, snowLine;
    if (!Numbers(block[1], 7, id, QStringLiteral("identification line"), error)) return false;
    if (!Numbers(block[2], 13, sec, QStringLiteral("section line"), error)) return false;
    for (int d = 0; d < 2; ++d) {
        const QString dir = d == 0 ? QStringLiteral("X") : QStringLiteral("Y");
        if (!Numbers(block[3 + 2 * d], 18, force[static_cast<std::size_t>(d)], dir + " force line", error))
            return false;
        if (!Numbers(block[4 + 2 * d], 18, snowLine[static_cast<std::size_t>(d)], dir + " snow line", error))
            return false;
    }
    TPatchedRecord rec(head, kv6::kJobColS, false);
    TSteelColSection s;
    const int grade = SectionGrade(header, sec);
    const int shape = static_cast<int>(sec[0]);
    const double F = shape >= 2 ? ColumnGradeF(grade) : SteelF(grade);
    rec.Int16(kShapeAt, shape <= 1 ? 0 : shape == 2 ? 1 : 2);
    // A section without size or grade is a check that cannot be made.
    if (!SteelColumnSection(sec, s) || F <= 0) {
        record = rec.Take();
        return true;
    }
    for (int i = 0; i < 5; ++i) rec.Single(kColSec + 4 * i, sec[static_cast<std::size_t>(1 + i)]);
    rec.Int16(kColK, s.Shape <= 1 ? 0 : s.Shape == 2 ? 4 : 5);
    rec.Int16(kColK + 2, s.Shape == 1 ? 1 : 0);
    rec.Int16(kColG, grade);

    // Buckling lengths and slenderness; a column that no X frame held takes
    // the length of its Y frame.
    const double Ly = force[1][0], Lx = force[0][0] > 0 ? force[0][0] : Ly;
    const std::array<double, 2> lk = {Lx * sec[6], Ly * sec[7]}; // cm
    std::array<double, 2> lambda{};
    for (int d = 0; d < 2; ++d)
        lambda[static_cast<std::size_t>(d)] =
            lk[static_cast<std::size_t>(d)] * 10.0 / std::sqrt(s.I[static_cast<std::size_t>(d)] / s.A);
    const double lam = std::max(lambda[0], lambda[1]);
    for (int d = 0; d < 2; ++d)
        rec.Single(kColC + 4 * (cols::kLk + d), lk[static_cast<std::size_t>(d)] / 100.0);
    // The lateral bracing spacing (m; 0: the column length).
    const double lb = sec[8] > 0 ? sec[8] * 1000.0 : (s.Shape == 0 ? Lx : Ly) * 10.0;
    const TSteelAllow a = Allowables(s, F, lam, lb);
    TColSCheck c{rec, s, a, lambda, force, snowLine};
    c.snow = snow;
    c.biaxial = h.Opt1 == 1;
    c.faceMoment = header.FaceMoment;
    c.snowAllow = snow ? 1.5 : 1.0;
    for (int e = 0; e < 2; ++e) c.CheckEnd(e);
    rec.Flag(0, c.bendingFails);
    rec.Flag(1, c.shearFails);
    PutColumnSPlateLimits(c, F, lam);
    record = rec.Take();
    return true;
}

bool CheckWindColumnS(const TColSHeader& header, const THandOff& h, const QStringList& block,
                      QByteArray& record, QString& error) {
    kv6::TMatHead head;
    if (!ReadHead(block, head, error)) return false;
    std::vector<double> sec, flags;
    std::array<std::vector<double>, 2> longTerm;
    std::array<std::vector<double>, 4> wind;
    if (!Numbers(block[2], 13, sec, QStringLiteral("section line"), error)) return false;
    for (int d = 0; d < 2; ++d)
        if (!Numbers(block[3 + d], 7, longTerm[static_cast<std::size_t>(d)], QStringLiteral("long-term line"),
                     error))
            return false;
    if (!Numbers(block[5], 8, flags, QStringLiteral("wind pressure line"), error)) return false;
    for (int i = 0; i < 4; ++i)
        if (!Numbers(block[6 + i], 11, wind[static_cast<std::size_t>(i)], QStringLiteral("wind case line"),
                     error))
            return false;
    TPatchedRecord rec(head, kv6::kJobColS, true);
    TSteelColSection s;
    const int grade = SectionGrade(header, sec);
    const double F = static_cast<int>(sec[0]) >= 2 ? ColumnGradeF(grade) : SteelF(grade);
    if (!SteelColumnSection(sec, s) || F <= 0) {
        record = rec.Take();
        return true;
    }
    const double Ly = longTerm[1][0], Lx = longTerm[0][0] > 0 ? longTerm[0][0] : Ly;
    const double lam =
        std::max(Lx * sec[6] * 10.0 / std::sqrt(s.I[0] / s.A), Ly * sec[7] * 10.0 / std::sqrt(s.I[1] / s.A));
    const double lb = sec[8] > 0 ? sec[8] * 1000.0 : (s.Shape == 0 ? Lx : Ly) * 10.0;
    const TSteelAllow a = Allowables(s, F, lam, lb);
    const bool biaxial = h.Opt1 == 1;
    // The buckling lengths (m).
    rec.Single(cols::kWindForce, Lx * sec[6] / 100.0);
    rec.Single(cols::kWindForce + 4, Ly * sec[7] / 100.0);
    bool bendingFails = false, shearFails = false;
    for (int i = 0; i < 4; ++i) {
        const auto& W = wind[static_cast<std::size_t>(i)];
        const int at = cols::kWind + 4 * 7 * i;
        const int force = cols::kWindForce + 4 * (22 + 11 * i);
        const double N = longTerm[0][1] + W[0];
        rec.Single(force, N);
        // The long-term lines hold M top, centre, foot, Q top, foot from
        // value 2, the wind lines X from value 1, Y from value 6.  The
        // case's forces: N, M of X top, foot, centre, Q of X top, foot,
        // then Y the same.
        for (int d = 0; d < 2; ++d) {
            const auto& Ld = longTerm[static_cast<std::size_t>(d)];
            const std::size_t w0 = d == 0 ? 1 : 6;
            const int k0 = 1 + 5 * d;
            rec.Single(force + 4 * (k0 + 0), Ld[2] + W[w0]);
            rec.Single(force + 4 * (k0 + 1), Ld[4] + W[w0 + 2]);
            rec.Single(force + 4 * (k0 + 2), Ld[3] + W[w0 + 1]);
            rec.Single(force + 4 * (k0 + 3), Ld[5] + W[w0 + 3]);
            rec.Single(force + 4 * (k0 + 4), Ld[6] + W[w0 + 4]);
        }
        // Moment ratios at the top and the foot: the larger of X and Y.
        for (int e = 0; e < 2; ++e) {
            const std::size_t lm = e == 0 ? 2 : 4, wm = e == 0 ? 1 : 3;
            const double Mx = longTerm[0][lm] + W[wm], My = longTerm[1][lm] + W[wm + 5];
            const double rx = Combined(s, a, 1.5, N, Mx, biaxial ? My : 0.0);
            const double ry = Combined(s, a, 1.5, N, biaxial ? Mx : 0.0, My);
            rec.Single(at + 4 * e, std::max(rx, ry));
            bendingFails = bendingFails || rx > 1.0 || ry > 1.0;
        }
        // Shear ratios: X top, Y top, X foot, Y foot.
        for (int e = 0; e < 2; ++e)
            for (int d = 0; d < 2; ++d) {
                const auto& Ld = longTerm[static_cast<std::size_t>(d)];
                const std::size_t w0 = (d == 0 ? 4 : 9) + static_cast<std::size_t>(e);
                const double Q = std::abs(Ld[5 + static_cast<std::size_t>(e)] + W[w0]);
                const double r = CheckRatio(Q * 1e3 / s.Aw[static_cast<std::size_t>(d)], 1.5 * a.fs);
                rec.Single(at + 4 * (3 + 2 * e + d), r);
                shearFails = shearFails || r > 1.0;
            }
    }
    rec.Flag(0, bendingFails);
    rec.Flag(1, shearFails);
    record = rec.Take();
    return true;
}

double BaseMa(const std::array<double, 5>& n, const std::array<double, 5>& m, double N) {
    if (N < n[0] || N > n[4]) return 0.0;
    for (int k = 0; k < 4; ++k) {
        const double n0 = n[static_cast<std::size_t>(k)], n1 = n[static_cast<std::size_t>(k + 1)];
        if (N > n1) continue;
        if (n1 - n0 <= 1e-9)
            return std::max(m[static_cast<std::size_t>(k)], m[static_cast<std::size_t>(k + 1)]);
        return m[static_cast<std::size_t>(k)] +
               (m[static_cast<std::size_t>(k + 1)] - m[static_cast<std::size_t>(k)]) * (N - n0) / (n1 - n0);
    }
    return 0.0;
}

bool ParseBaseHeader(const QStringList& lines, TBaseHeader& header, QString& error) {
    header = TBaseHeader{};
    std::vector<double> v;
    if (lines.isEmpty()) {
        error = QStringLiteral("header line missing");
        return false;
    }
    if (!Numbers(lines[0], 7, v, QStringLiteral("header line"), error)) return false;
    for (int d = 0; d < 2; ++d) {
        header.Ultimate[static_cast<std::size_t>(d)] = static_cast<int>(v[static_cast<std::size_t>(d)]);
        header.Alpha[static_cast<std::size_t>(d)] = v[static_cast<std::size_t>(2 + d)];
    }
    return true;
}

bool CheckBaseS(const TBaseHeader& header, const QStringList& block, QByteArray& record, QString& error) {
    using kv6::TMatBaseRec;
    TMatBaseRec rec;
    if (!ReadHead(block, rec.Head, error)) return false;
    std::vector<double> sec, r1, r2, f;
    if (!Numbers(block[2], 15, sec, QStringLiteral("section line"), error)) return false;
    if (!Numbers(block[3], 20, r1, QStringLiteral("short-term strength line"), error)) return false;
    if (!Numbers(block[4], 20, r2, QStringLiteral("ultimate strength line"), error)) return false;
    if (!Numbers(block[5], 13, f, QStringLiteral("force line"), error)) return false;
    rec.A.fill(kMatNotComputed);
    rec.Sec.fill(kMatNotComputed);
    rec.T.fill(kMatNotComputed);
    const auto A = [&](int i) -> float& { return rec.A[static_cast<std::size_t>(i)]; };
    const auto T = [&](int i) -> float& { return rec.T[static_cast<std::size_t>(i)]; };
    const auto K = [&](int i) -> int16_t& { return rec.K[static_cast<std::size_t>(i)]; };
    // The column: shape (0 H strong axis X, 1 H strong axis Y, 2 square
    // tube, 3 round tube), H, B, tw, tf, r (mm), grade code, base number.
    const int shape = static_cast<int>(sec[0]);
    for (int i = 0; i < 5; ++i)
        rec.Sec[static_cast<std::size_t>(i)] = static_cast<float>(sec[static_cast<std::size_t>(1 + i)]);
    K(TMatBaseRec::kKind) = static_cast<int16_t>(shape <= 1 ? 0 : shape == 2 ? 4 : 5);
    K(TMatBaseRec::kStrongAxis) = static_cast<int16_t>(shape == 1 ? 1 : 0);
    K(TMatBaseRec::kGrade) = static_cast<int16_t>(sec[6]);
    K(TMatBaseRec::kBaseNumber) = static_cast<int16_t>(sec[7]);
    // The anchor bolts: count, diameter (mm), F (N/mm2).
    const double bolts = sec[8], dia = sec[9], Fb = sec[10];
    const double boltArea = std::numbers::pi * dia * dia / 4.0; // mm2
    // The seismic forces times the route factor and the tube factor.
    const std::array<double, 2> factor = {sec[11] * sec[13], sec[12] * sec[14]};
    A(TMatBaseRec::kNL) = static_cast<float>(f[0]);
    bool shortM = false, shortQ = false, ultM = false, ultQ = false;
    for (int d = 0; d < 2; ++d) {
        const auto D = static_cast<std::size_t>(d);
        std::array<double, 5> n1{}, m1{}, n2{}, m2{};
        for (int k = 0; k < 5; ++k) {
            const auto P = static_cast<std::size_t>(4 * k + 2 * d);
            n1[static_cast<std::size_t>(k)] = r1[P];
            m1[static_cast<std::size_t>(k)] = r1[P + 1];
            n2[static_cast<std::size_t>(k)] = r2[P];
            m2[static_cast<std::size_t>(k)] = r2[P + 1];
        }
        // The column's foot: N, |ML|, |QL| then the seismic N, |ME|, |QE| of
        // the direction; the moment taken at the plate (offset in mm).
        const double N = f[0], ML = f[1 + 6 * D], QL = f[2 + 6 * D];
        const double NE = f[3 + 6 * D], ME = f[4 + 6 * D], QE = f[5 + 6 * D], BO = f[6 + 6 * D];
        const int a = TMatBaseRec::kDirStep * d;
        A(TMatBaseRec::kML + a) = static_cast<float>(ML);
        A(TMatBaseRec::kQL + a) = static_cast<float>(QL);
        A(TMatBaseRec::kNE + a) = static_cast<float>(NE);
        A(TMatBaseRec::kME + a) = static_cast<float>(ME);
        A(TMatBaseRec::kMEFace + a) = static_cast<float>(std::abs(ME) - std::abs(QE) * BO / 1000.0);
        A(TMatBaseRec::kQE + a) = static_cast<float>(QE);
        A(TMatBaseRec::kRouteFactor + d) = static_cast<float>(sec[11 + D]);
        A(TMatBaseRec::kTubeFactor + d) = static_cast<float>(sec[13 + D]);
        // One group of five per sign: N, the strength read off the points
        // at N, the design moment, the shear strength, the design shear.
        const auto check = [&](double k, const std::array<double, 5>& n, const std::array<double, 5>& m,
                               double mu, const std::array<int, 2>& group, bool& bendFails,
                               bool& shearFails) {
            const double M = std::max(0.0, ML + k * std::abs(ME) - (QL + k * std::abs(QE)) * BO / 1000.0);
            const double Q = QL + k * std::abs(QE);
            // Shear: friction of the smaller axial force or the bolts' shear.
            const double Nmin = N - k * std::abs(NE);
            const double Qa =
                std::max(mu * std::max(Nmin, 0.0), bolts * boltArea * Fb / std::sqrt(3.0) / 1000.0);
            for (int s = 0; s < 2; ++s) {
                const int g = group[static_cast<std::size_t>(s)];
                const double Ns = N + (s == 0 ? 1 : -1) * k * std::abs(NE);
                T(g + TMatBaseRec::kGroupN) = static_cast<float>(Ns);
                T(g + TMatBaseRec::kGroupMa) = static_cast<float>(BaseMa(n, m, Ns));
                T(g + TMatBaseRec::kGroupM) = static_cast<float>(M);
                T(g + TMatBaseRec::kGroupQa) = static_cast<float>(Qa);
                T(g + TMatBaseRec::kGroupQ) = static_cast<float>(Q);
                // An axial force beyond the points fails whatever the moment.
                const bool beyond = Ns < n[0] || Ns > n[4];
                bendFails = bendFails || beyond || CheckRatio(M, BaseMa(n, m, Ns)) > 1.0;
            }
            shearFails = shearFails || CheckRatio(Q, Qa) > 1.0;
        };
        check(factor[D], n1, m1, 0.4, {TMatBaseRec::ShortAt(2 * d), TMatBaseRec::ShortAt(2 * d + 1)}, shortM,
              shortQ);
        if (header.Ultimate[D] == 1) {
            const double k = header.Alpha[D] * factor[D];
            K(TMatBaseRec::kUltimateMade + d) = 1;
            A(TMatBaseRec::kGamma + d) = static_cast<float>(k);
            check(k, n2, m2, 0.5, {TMatBaseRec::UltimateAt(d, 0), TMatBaseRec::UltimateAt(d, 1)}, ultM, ultQ);
        }
    }
    rec.Head.Flag[0] = shortM ? 1 : 0;
    rec.Head.Flag[1] = shortQ ? 1 : 0;
    rec.Head.Flag[2] = ultM ? 1 : 0;
    rec.Head.Flag[3] = ultQ ? 1 : 0;
    kv::TBinaryFile out;
    out.CreateInMemory();
    rec.Write(out);
    record = out.Bytes();
    return true;
}

double BaseRatio(const QByteArray& record, bool ultimate, bool shear) {
    using kv6::TMatBaseRec;
    if (record.size() < TMatBaseRec::kBytes) return kMatNotComputed;
    kv::TBinaryFile f;
    f.OpenBytes(record);
    TMatBaseRec rec;
    rec.Read(f);
    double worst = kMatNotComputed;
    for (int c = 0; c < 4; ++c) {
        const int g = ultimate ? TMatBaseRec::UltimateAt(c / 2, c % 2) : TMatBaseRec::ShortAt(c);
        const float demand =
            rec.T[static_cast<std::size_t>(g + (shear ? TMatBaseRec::kGroupQ : TMatBaseRec::kGroupM))];
        const float capacity =
            rec.T[static_cast<std::size_t>(g + (shear ? TMatBaseRec::kGroupQa : TMatBaseRec::kGroupMa))];
        if (demand == kMatNotComputed || capacity == kMatNotComputed) continue;
        // A moment strength of 0 is an axial force at or beyond the end
        // points, which fails whatever the moment.
        worst = std::max(worst, shear || capacity > 0 ? CheckRatio(demand, capacity) : kNoCapacity);
    }
    return worst;
}

} // namespace kvmat
