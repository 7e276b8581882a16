// The column checks of the section-calculation stand-in: the export block's
// lines read, the allowable bending moment under the axial force and the
// allowable shear of RC columns, the superposed bending of SRC columns, and
// the records of jobs 3 and 5.
#include "outside/MatColumn.h"

#include "outside/MatCheck.h"
#include "platform/BinaryFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace kvmat {

using kv6::kMatNotComputed;
using ColRec = kv6::TMatColRCRec;     // item names of the record's blocks
using SrcRec = kv6::TMatColSRCRec;

namespace {

// Steel grades of the SRC column's item 35: 1 SS400, 2 SN400, 3 SM490,
// 4 SN490, 5 SM520, 6 SA440; 0 the default of header line 4 (the girder
// grade codes 0 SS400 .. 4 SM520).
double ColumnSteelF(int grade, int fallback) {
    if (grade == 6) return 440;
    if (grade >= 1 && grade <= 5) return SteelF(grade - 1);
    return SteelF(fallback);
}

// The grade index of the record (0 SS400, 1 SN400, 2 SM490, 3 SN490,
// 4 SM520, 5 SA440) of item 35.
int ColumnSteelGradeIndex(int grade, int fallback) {
    return grade >= 1 && grade <= 6 ? grade - 1 : fallback;
}

// Cross-section area (mm2) of an H shape without its fillets; 0 when the
// sizes do not make one.
double HArea(double H, double B, double tw, double tf) {
    if (H <= 0 || B <= 0 || tw <= 0 || tf <= 0 || 2 * tf >= H) return 0.0;
    return 2.0 * B * tf + (H - 2.0 * tf) * tw;
}

} // namespace

double YoungRatio(double Fc) {
    if (Fc <= 27.0) return 15.0;
    if (Fc <= 36.0) return 13.0;
    if (Fc <= 48.0) return 11.0;
    return 9.0;
}

std::vector<TBarLayer> ColumnLayers(int faceBars, int sideBars, double aBar, double dt, double D) {
    std::vector<TBarLayer> layers;
    if (faceBars <= 0 || aBar <= 0 || D - 2.0 * dt <= 0) return layers;
    // The bars of a side face between the two corner bars lie evenly
    // spaced, one on each of the two side faces.
    const int rows = std::max(sideBars, 2);
    const double step = (D - 2.0 * dt) / (rows - 1);
    for (int k = 0; k < rows; ++k) {
        const int count = k == 0 || k == rows - 1 ? faceBars : 2;
        layers.push_back({dt + k * step, count * aBar});
    }
    return layers;
}

namespace {

// One state of the cracked elastic section: the neutral axis at xn (cm from
// the compression face; below 0 or beyond D the whole section is in tension
// or in compression) and the concrete stress gradient taken as 1 N/mm2 per
// cm.  A the axial force (N/mm2 cm2), B its moment about the centre line
// (N/mm2 cm3), and the stresses per unit gradient that the limits bound.
struct TElastic {
    double A = 0, B = 0, Limit = 0;
};

TElastic ElasticState(const std::vector<TBarLayer>& layers, double n, double b, double D, double xn, double fc,
                      double ft, double fsc) {
    TElastic e;
    double scale = std::numeric_limits<double>::infinity();
    if (xn > 0) {
        const double c = std::min(xn, D);
        e.A += b * (xn * c - c * c / 2.0);
        e.B += b * (xn * D / 2.0 * c - (xn + D / 2.0) * c * c / 2.0 + c * c * c / 3.0);
        scale = std::min(scale, fc / xn);
    }
    for (const TBarLayer& l : layers) {
        const double stress = n * (xn - l.Y); // compression positive
        e.A += l.Area * stress;
        e.B += l.Area * stress * (D / 2.0 - l.Y);
        if (stress > 0) scale = std::min(scale, fsc / stress);
        if (stress < 0) scale = std::min(scale, ft / -stress);
    }
    e.Limit = scale;
    return e;
}

} // namespace

double ColumnMa(const std::vector<TBarLayer>& layers, double n, double ft, double fsc, double b, double D,
                double fc, double N) {
    if (layers.empty() || b <= 0 || D <= 0) return 0.0;
    // The allowable (N, M) of a neutral-axis depth: the state scaled until
    // the first of the concrete, the tension bars and the compression bars
    // reaches its allowable stress.  N rises with xn; Ma(N) is the M of
    // the xn whose N is the given one (kN: N/mm2 cm2 x 0.1; kN.m: N/mm2 cm3
    // x 1e-3).
    const auto at = [&](double xn) {
        const TElastic e = ElasticState(layers, n, b, D, xn, fc, ft, fsc);
        return std::pair<double, double>{e.A * e.Limit * 0.1, e.B * e.Limit * 1e-3};
    };
    double lo = -1e4 * D, hi = 1e4 * D;
    if (N <= at(lo).first || N >= at(hi).first) return 0.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (at(mid).first < N)
            lo = mid;
        else
            hi = mid;
    }
    return std::max(0.0, at(0.5 * (lo + hi)).second);
}

double ColumnMu(double at, double ag, double sy, double b, double D, double Fc, double N) {
    if (b <= 0 || D <= 0 || Fc <= 0) return 0.0;
    // Forces: N/mm2 cm2 x 0.1 kN; moments: N/mm2 cm3 x 1e-3 kN.m, kN cm x
    // 0.01 kN.m.
    const double Nmax = 0.1 * (b * D * Fc + ag * sy), Nmin = -0.1 * ag * sy, Nb = 0.4 * 0.1 * b * D * Fc;
    const double bars = 0.8 * at * sy * D * 1e-3;
    if (N < Nmin || N > Nmax) return 0.0;
    if (N < 0) return std::max(0.0, bars + 0.4 * N * D * 0.01);
    if (N <= Nb) return bars + 0.5 * N * D * 0.01 * (1.0 - N / (0.1 * b * D * Fc));
    return (bars + 0.12 * b * D * D * Fc * 1e-3) * (Nmax - N) / (Nmax - Nb);
}

bool ParseColHeader(const QStringList& lines, bool src, TColHeader& header, QString& error) {
    header = TColHeader{};
    header.Src = src;
    const int need = src ? 4 : 3;
    if (lines.size() < need) {
        error = QStringLiteral("header lines missing");
        return false;
    }
    const QString grades = lines[0].trimmed();
    if (grades.size() != kBarSizes) {
        error = QStringLiteral("header line 1: eleven grade digits expected");
        return false;
    }
    for (int i = 0; i < kBarSizes; ++i) {
        const int g = grades[i].digitValue();
        if (g < 0 || g > kSD490) {
            error = QStringLiteral("header line 1: grade digit %1 is not 0..3").arg(i + 1);
            return false;
        }
        header.Grade[static_cast<std::size_t>(i)] = g;
    }
    std::vector<double> v;
    for (int d = 0; d < 2; ++d) {
        if (!Numbers(lines[1 + d], src ? 3 : 6, v, QStringLiteral("header line %1").arg(2 + d), error))
            return false;
        if (src) continue;
        header.Method[static_cast<std::size_t>(d)] = static_cast<int>(v[1]);
        header.N1[static_cast<std::size_t>(d)] = v[2];
        header.AxialUp[static_cast<std::size_t>(d)] = v[4] > 0 ? v[4] : 1.0;
        header.PwMin[static_cast<std::size_t>(d)] = v[5];
    }
    if (src) {
        if (!Numbers(lines[3], 3, v, QStringLiteral("header line 4"), error)) return false;
        header.SteelDefault = static_cast<int>(v[0]);
    }
    return true;
}

namespace {

// The lines of a column's export block, as numbers.
struct TColLines {
    std::vector<double> sec, steel, topData, f1, botData, f2, s1, s2, joints;
};

bool ReadColumnLines(const QStringList& block, bool src, TColLines& L, QString& error) {
    const int o = src ? 1 : 0; // the SRC block has the steel line after the section line
    if (!Numbers(block[2], 18, L.sec, QStringLiteral("section line"), error)) return false;
    if (src && !Numbers(block[3], 22, L.steel, QStringLiteral("steel line"), error)) return false;
    const int dataItems = src ? 14 : 18;
    if (!Numbers(block[3 + o], dataItems, L.topData, QStringLiteral("top data line"), error)) return false;
    if (!Numbers(block[4 + o], 15, L.f1, QStringLiteral("first force line"), error)) return false;
    if (!Numbers(block[5 + o], dataItems, L.botData, QStringLiteral("bottom data line"), error)) return false;
    if (!Numbers(block[6 + o], 15, L.f2, QStringLiteral("second force line"), error)) return false;
    if (!Numbers(block[7 + o], 15, L.s1, QStringLiteral("snow line 1"), error)) return false;
    if (!Numbers(block[8 + o], 15, L.s2, QStringLiteral("snow line 2"), error)) return false;
    return Numbers(block[9 + o], src ? 8 : 6, L.joints, QStringLiteral("joint line"), error);
}

// What one column check works with: its section and materials, the same at
// both ends, and the verdicts gathered over the ends and directions.
struct TColCheck {
    const TColHeader& header;
    const TColLines& L;
    bool src = false, snow = false;
    std::array<double, 2> Dd{}, h0{};
    int mainSize = 0, hoopCode = 0;
    double Fc = 0;
    double aw = 0, wftShort = 0, pwOffset = 0.002, pwLimit = 0.012, hoopDia = 0;
    bool light = false;
    TAllowable fs{}, fc{}, ft{};
    double aBar = 0, dt = 0;
    // The key line's seismic stress increase factors (at least 1), applied
    // to the seismic moments and shears of each direction; a direction whose
    // bending the walls take (RC: key items 11, 12) is not checked.
    std::array<double, 2> factor{1.0, 1.0};
    std::array<bool, 2> held{};
    bool biaxial = false; // Mx / Max + My / May at the same N
    bool bendingFails = false, shearFails = false, pwLow = false, pitchFails = false, ratioLow = false;
};

// The hoop's area, diameter and short-term strength, from the bar tables or
// the high-strength hoops of the hand-off; false for a code neither holds.
bool ColumnHoop(const THandOff& h, TColCheck& c, QString& error) {
    const TColHeader& header = c.header;
    const int hoopCode = c.hoopCode;
    double& aw = c.aw;
    double& hoopDia = c.hoopDia;
    double& wftShort = c.wftShort;
    double& pwOffset = c.pwOffset;
    double& pwLimit = c.pwLimit;

    if (hoopCode >= 0 && hoopCode < kBarSizes) {
        int g = header.Grade[static_cast<std::size_t>(hoopCode)];
        if (h.BarR[1] == 1) g = h.BarR[5] == 2 ? kSR295 : kSR235;
        aw = BarArea(hoopCode);
        hoopDia = BarDiameter(hoopCode);
        wftShort = ShearBarFt(g).Short;
    } else if (hoopCode >= 11 && hoopCode - 11 < static_cast<int>(h.HiBar.size())) {
        const THiBar& hb = h.HiBar[static_cast<std::size_t>(hoopCode - 11)];
        aw = hb.Area;
        hoopDia = hb.Diameter;
        wftShort = hb.FtShort;
        pwOffset = hb.PwOffset;
        pwLimit = hb.PwLimit / 100.0;
    } else {
        error = QStringLiteral("section line: hoop code %1 is not defined").arg(hoopCode);
        return false;
    }
    return true;
}

// The allowable moments (kN.m, long and short term) of the H section
// encased in direction d of an SRC column, about its strong axis; 0 when the
// direction holds no H shape or its sizes make none.
TAllowable EncasedSteelMa(const std::vector<double>& steel, int d, int steelDefault) {
    TAllowable s;
    const std::size_t s0 = static_cast<std::size_t>(2 + 4 * d);
    const double H = steel[s0], B = steel[s0 + 1], tw = steel[s0 + 2], tf = steel[s0 + 3];
    const double F = ColumnSteelF(static_cast<int>(steel[10]), steelDefault);
    if (steel[static_cast<std::size_t>(d)] == 1 && H > 0 && B > 0 && tw > 0 && tf > 0 && 2 * tf < H &&
        F > 0) {
        // Z in mm3 times N/mm2: N.mm, x 1e-6 kN.m.
        const double Z = HZx(H, B, tw, tf);
        s.Long = Z * SteelFt(F) * 1e-6;
        s.Short = Z * F * 1e-6;
    }
    return s;
}

// The values of one end and direction that the short-term shear check takes.
struct TShortShear {
    double b, dEff, pw, QL, QE, MS;
};

// The RC column's short-term shear of end e in direction d.  Method 0: the
// design shear QL + n1.QE against b.j.(fs + 0.5.wft.(pw - 0.002)); method 3,
// damage control: the short-term shear QL + QE against b.j.(2/3.alpha.fs +
// 0.5.wft.(pw - 0.002)) with alpha = 4 / (M / (Q d) + 1) within 1..1.5 for
// columns, M and Q the short-term ones.  Other methods are not computed.
void CheckColumnShortShear(TColCheck& c, TPatchedRecord& rec, int e, int d, int base, const TShortShear& v) {
    const TColHeader& header = c.header;
    const auto D_ = static_cast<std::size_t>(d);
    const double b = v.b, dEff = v.dEff, pw = v.pw, QL = v.QL, QE = v.QE, MS = v.MS;
    const int method = header.Method[D_];
    if (method == 0 || method == kShearDamageControl) {
        const double QD = std::abs(QL) + (method == 0 ? header.N1[D_] : 1.0) * std::abs(QE);
        const double concrete = method == 0 ? 1.0 : 2.0 / 3.0 * ColumnShearAlpha(MS, QD, dEff);
        const double qaS = GirderQA(b, dEff, concrete, c.fs.Short, c.wftShort, pw, c.pwOffset, c.pwLimit);
        const double rQS = CheckRatio(QD, qaS);
        rec.Single(base + 4 * col::kQAShort, qaS / 10.0);
        rec.Single(kv6::MatColRCStressAt(e) + 4 * (ColRec::kQS + d), QD);
        rec.Single(base + 4 * col::kShearRatioShort, rQS);
        c.shearFails = c.shearFails || rQS > 1.0;
    }
}

// The checks of end e (0 the first, 1 the second) in direction d (0 X, 1 Y):
// the long-term bending and shear, and outside the snow run the short-term
// ones of the direction's seismic case, into the record and the verdicts.
void CheckColumnDirection(TColCheck& c, int e, int d, const std::array<int, 2>& bars, TPatchedRecord& rec,
                          SrcRec& Rec) {
    const TColHeader& header = c.header;
    const bool src = c.src, snow = c.snow;
    const std::vector<double>& sec = c.L.sec;
    const std::vector<double>& steel = c.L.steel;
    const std::vector<double>& F = e == 0 ? c.L.f1 : c.L.f2;
    const std::vector<double>& S = e == 0 ? c.L.s1 : c.L.s2;
    const std::array<double, 2>& Dd = c.Dd;
    const double Fc = c.Fc, aw = c.aw;
    const TAllowable &fs = c.fs, &fc = c.fc, &ft = c.ft;
    const double aBar = c.aBar, dt = c.dt;
    bool& bendingFails = c.bendingFails;
    bool& shearFails = c.shearFails;
    bool& pwLow = c.pwLow;
    bool& pitchFails = c.pitchFails;

    const auto D_ = static_cast<std::size_t>(d);
    const double D = Dd[D_], b = Dd[1 - D_];
    const double dEff = D - dt;
    // The SRC record's result and stress rows of end e, and slot k of
    // direction d in each (read only on the SRC path).
    auto& T = Rec.Result[static_cast<std::size_t>(e)];
    auto& A = Rec.Stress[static_cast<std::size_t>(e)];
    const auto r = [&](int k) -> float& { return T[static_cast<std::size_t>(k + SrcRec::kResultDir * d)]; };
    const auto a = [&](int k) -> float& { return A[static_cast<std::size_t>(k + SrcRec::kStressDir * d)]; };
    if (dEff <= 0) return;
    const double j = 7.0 * dEff / 8.0;
    const double at = bars[D_] * aBar;
    const int hoop = static_cast<int>(sec[static_cast<std::size_t>(15 + d)]);
    const int legs = hoop / 1000, pitch = hoop % 1000;
    const double pw = legs > 0 && pitch > 0 ? legs * aw / (b * pitch / 10.0) : 0.0;
    pitchFails = pitchFails || pitch <= 0 || pitch > 100;
    const double pwMin = src ? 0.2 : std::max(header.PwMin[D_], 0.2);
    pwLow = pwLow || pw * 100.0 < pwMin - 1e-9;
    // Long term (the snow run: with the snow load).
    const double NL = snow ? S[0] : F[0];
    const double ML = snow ? S[static_cast<std::size_t>(1 + d)] : F[static_cast<std::size_t>(1 + d)];
    const double QL = snow ? S[static_cast<std::size_t>(3 + d)] : F[static_cast<std::size_t>(3 + d)];
    // The bars of the section at their rows: those of the faces
    // across the direction and the side faces' between them.
    const std::vector<TBarLayer> layers = ColumnLayers(bars[D_], bars[1 - D_], aBar, dt, D);
    const double n = YoungRatio(Fc);
    double maL = ColumnMa(layers, n, ft.Long, ft.Long, b, D, fc.Long, NL);
    double sMaL = 0, sMaS = 0;
    if (src) {
        const TAllowable s = EncasedSteelMa(steel, d, header.SteelDefault);
        sMaL = s.Long;
        sMaS = s.Short;
        maL += sMaL;
    }
    const double rL = CheckRatio(std::abs(ML), maL);
    // A column's shear span factor stays within 1..1.5.
    const double alpha = ColumnShearAlpha(ML, QL, dEff);
    const double qaL = b * j * alpha * fs.Long * 0.1;
    const double rQL = CheckRatio(std::abs(QL), qaL);
    bendingFails = bendingFails || rL > 1.0;
    if (src) {
        r(SrcRec::kRatioLong) = static_cast<float>(rL);
        r(SrcRec::kPw) = static_cast<float>(pw); // a ratio
        A[SrcRec::kNL] = static_cast<float>(NL);
        a(SrcRec::kML) = static_cast<float>(ML);
        a(SrcRec::kQL) = static_cast<float>(QL);
        if (snow) {
            // The snow record: NS, MS and QS of the snow run.
            T[SrcRec::kSnowNS] = static_cast<float>(NL);
            r(SrcRec::kSnowMS) = static_cast<float>(std::abs(ML));
            r(SrcRec::kSnowQS) = static_cast<float>(QL);
        }
    } else {
        const int base = col::kRCResult + 4 * (col::kRCEnd * e + col::kRCDir * d);
        rec.Single(base + 4 * col::kMALong, maL / 10.0);
        rec.Single(base + 4 * col::kRatioLong, rL);
        rec.Single(base + 4 * col::kPw, pw);
        rec.Single(base + 4 * col::kQALong, qaL / 10.0);
        rec.Single(base + 4 * col::kShearRatioLong, rQL);
        rec.Single(kv6::MatColRCResultAt(e) + 4 * (ColRec::kPt + d), at / (b * D));
        // What the check was made for, as the report prints it.
        const int st = kv6::MatColRCStressAt(e);
        rec.Single(st + 4 * (ColRec::kNL), NL);
        rec.Single(st + 4 * (ColRec::kML + ColRec::kStressDir * d), ML);
        rec.Single(st + 4 * (ColRec::kQL + ColRec::kStressDir * d), QL);
        shearFails = shearFails || rQL > 1.0;
    }
    if (snow) return;
    // Short term: the seismic case of the direction added to the
    // long-term values, the axial force increased and decreased.
    // The seismic moments and shears of the direction's case are
    // increased by the key line's factor; the axial force is not.
    const double k = c.factor[D_];
    const double NE = F[static_cast<std::size_t>(d == 0 ? 5 : 8)];
    const double ME = k * F[static_cast<std::size_t>(d == 0 ? 6 : 9)];
    const double QE = k * F[static_cast<std::size_t>(d == 0 ? 7 : 10)];
    // The moment about the other axis in this direction's seismic case:
    // force line values 14 (X case) and 13 (Y case).
    const double MEo = k * F[static_cast<std::size_t>(d == 0 ? 14 : 13)];
    const double MS = std::abs(ML) + std::abs(ME);
    const double maP = ColumnMa(layers, n, ft.Short, ft.Short, b, D, fc.Short, NL + std::abs(NE)) + sMaS;
    const double maM = ColumnMa(layers, n, ft.Short, ft.Short, b, D, fc.Short, NL - std::abs(NE)) + sMaS;
    double rP = CheckRatio(MS, maP), rM = CheckRatio(MS, maM);
    if (c.biaxial && !src) {
        // Biaxial bending: the other direction's long-term moment and the
        // case's moment about the other axis against that direction's
        // allowable moment at the same axial force, the two ratios added.
        const double MSo = std::abs(F[static_cast<std::size_t>(2 - d)]) + std::abs(MEo);
        const std::vector<TBarLayer> other = ColumnLayers(bars[1 - D_], bars[D_], aBar, dt, b);
        const double moP = ColumnMa(other, n, ft.Short, ft.Short, D, b, fc.Short, NL + std::abs(NE));
        const double moM = ColumnMa(other, n, ft.Short, ft.Short, D, b, fc.Short, NL - std::abs(NE));
        rP += CheckRatio(MSo, moP);
        rM += CheckRatio(MSo, moM);
    }
    bendingFails = bendingFails || rP > 1.0 || rM > 1.0;
    if (src) {
        r(SrcRec::kRatioShortPlus) = static_cast<float>(rP);
        r(SrcRec::kRatioShortMinus) = static_cast<float>(rM);
        r(SrcRec::kNSPlus) = static_cast<float>(NL + std::abs(NE));
        r(SrcRec::kNSMinus) = static_cast<float>(NL - std::abs(NE));
        r(SrcRec::kMS) = static_cast<float>(MS);
        // sMo: the H section's short-term moment; a direction
        // without steel has none, a T shape is not computed.
        const int shapeD = static_cast<int>(steel[D_]);
        if (shapeD == 0 || sMaS > 0) r(SrcRec::kSMo) = static_cast<float>(sMaS);
        a(SrcRec::kNE) = static_cast<float>(NE);
        a(SrcRec::kME) = static_cast<float>(ME);
        a(SrcRec::kQE) = static_cast<float>(QE);
        // The moment about the other axis: force line values 14 (X
        // case) and 13 (Y case).
        A[static_cast<std::size_t>(d == 0 ? SrcRec::kMEOtherX : SrcRec::kMEOtherY)] = static_cast<float>(MEo);
        return;
    }
    const int base = col::kRCResult + 4 * (col::kRCEnd * e + col::kRCDir * d);
    {
        const int st = kv6::MatColRCStressAt(e);
        rec.Single(st + 4 * (ColRec::kNE + ColRec::kStressDir * d), NE);
        rec.Single(st + 4 * (ColRec::kME + ColRec::kStressDir * d), ME);
        rec.Single(st + 4 * (ColRec::kQE + d), QE);
        rec.Single(st + 4 * (ColRec::kMEOther + d), MEo);
        rec.Single(base + 4 * ColRec::kNSPlus, (NL + std::abs(NE)) / 10.0);
        rec.Single(base + 4 * ColRec::kNSMinus, (NL - std::abs(NE)) / 10.0);
        rec.Single(base + 4 * ColRec::kMS, MS / 10.0);
    }
    // The ultimate bending strength under the long-term axial force plus
    // the seismic one times the header's increase (10 kN.m), by the
    // direction's tension bars at their yield strength.
    {
        const int total = std::max(0, 2 * (bars[0] + bars[1]) - 4);
        const double Nu = NL + header.AxialUp[D_] * std::abs(NE);
        rec.Single(base + 4 * ColRec::kMu, ColumnMu(at, total * aBar, ft.Short, b, D, Fc, Nu) / 10.0);
    }
    rec.Single(base + 4 * col::kMAShortPlus, maP / 10.0);
    rec.Single(base + 4 * col::kMAShortMinus, maM / 10.0);
    rec.Single(base + 4 * col::kRatioShortPlus, rP);
    rec.Single(base + 4 * col::kRatioShortMinus, rM);
    CheckColumnShortShear(c, rec, e, d, base, {b, dEff, pw, QL, QE, MS});
}

// The section, steel, bars and base that end e's check was made for, as
// the export lines give them.
void RecordColumnEnd(const TColCheck& c, int e, const std::array<int, 2>& bars, int total,
                     TPatchedRecord& rec, SrcRec& Rec) {
    const bool src = c.src, light = c.light;
    const std::vector<double>& sec = c.L.sec;
    const std::vector<double>& steel = c.L.steel;
    const std::array<double, 2>& Dd = c.Dd;
    const std::array<double, 2>& h0 = c.h0;
    const int mainSize = c.mainSize, hoopCode = c.hoopCode;
    const double Fc = c.Fc, aBar = c.aBar, dt = c.dt;

    if (src) {
        // The section, steel, bars and base the check was made for, as
        // the export lines give them.
        auto& A = Rec.Stress[static_cast<std::size_t>(e)];
        auto& P = Rec.Bars[static_cast<std::size_t>(e)];
        A[SrcRec::kDx] = static_cast<float>(Dd[0]);
        A[SrcRec::kDy] = static_cast<float>(Dd[1]);
        A[SrcRec::kDt] = static_cast<float>(dt);
        A[SrcRec::kFc] = static_cast<float>(Fc);
        for (int d = 0; d < 2; ++d) {
            const auto D_ = static_cast<std::size_t>(d);
            A[SrcRec::kClearHeight + SrcRec::kStressDir * D_] = static_cast<float>(h0[D_] / 100.0);
            const int hoop = static_cast<int>(sec[15 + D_]);
            P[SrcRec::kBarCount + SrcRec::kBarDir * D_] = static_cast<int16_t>(bars[D_]);
            P[SrcRec::kHoopLegs + SrcRec::kBarDir * D_] = static_cast<int16_t>(hoop / 1000);
            P[SrcRec::kHoopPitch + SrcRec::kBarDir * D_] = static_cast<int16_t>(hoop % 1000);
            // The ultimate strengths are not computed: not printed.
            P[SrcRec::kUltimateShown + SrcRec::kBarDir * D_] = 0;
            if (e == 0) Rec.ShearPresent[D_] = hoop / 1000 > 0 && hoop % 1000 > 0 ? 1 : -1;
        }
        // pg (a ratio): the bars and the encased steel over the section;
        // crossed H shapes share the webs' crossing.  A T shape or H
        // sizes that make no section: not computed.
        const std::array<double, 2> As = {HArea(steel[2], steel[3], steel[4], steel[5]),
                                          HArea(steel[6], steel[7], steel[8], steel[9])};
        bool steelKnown = true;
        double steelArea = 0; // mm2
        for (int d = 0; d < 2; ++d) {
            const auto D_ = static_cast<std::size_t>(d);
            const int shapeD = static_cast<int>(steel[D_]);
            if (shapeD == 1 && As[D_] > 0)
                steelArea += As[D_];
            else if (shapeD != 0)
                steelKnown = false;
        }
        if (steel[0] == 1 && steel[1] == 1) steelArea -= steel[4] * steel[8];
        if (steelKnown)
            Rec.Result[static_cast<std::size_t>(e)][SrcRec::kPg] =
                static_cast<float>((total * aBar + steelArea / 100.0) / (Dd[0] * Dd[1]));
    } else {
        // The section, bars and clear heights the check was made for.
        const int st = kv6::MatColRCStressAt(e), bt = kv6::MatColRCBarsAt(e);
        rec.Single(st + 4 * ColRec::kDx, Dd[0]);
        rec.Single(st + 4 * ColRec::kDy, Dd[1]);
        rec.Single(st + 4 * ColRec::kDt, dt);
        rec.Single(st + 4 * ColRec::kFc, Fc);
        for (int d = 0; d < 2; ++d) {
            rec.Single(st + 4 * (ColRec::kClearHeight + d), h0[static_cast<std::size_t>(d)] / 100.0);
            const int hoop = static_cast<int>(sec[static_cast<std::size_t>(15 + d)]);
            rec.Int16(bt + 2 * (ColRec::kBarCount + ColRec::kBarDir * d), bars[static_cast<std::size_t>(d)]);
            rec.Int16(bt + 2 * (ColRec::kHoopLegs + ColRec::kBarDir * d), hoop / 1000);
            rec.Int16(bt + 2 * (ColRec::kHoopPitch + ColRec::kBarDir * d), hoop % 1000);
            // The column's own ultimate strength is shown (the girders'
            // strengths at its ends are not compared).
            const bool held = c.held[static_cast<std::size_t>(d)];
            rec.Int16(bt + 2 * (ColRec::kUltimateMode + ColRec::kBarDir * d), held ? 2 : 0);
            // The face length of the end (data lines value 1 in X, 5 in
            // Y: the node to the girder's face, cm) and the factor used.
            const std::vector<double>& data = e == 0 ? c.L.topData : c.L.botData;
            rec.Single(st + 4 * (ColRec::kFace + d), data[static_cast<std::size_t>(1 + 4 * d)] / 100.0);
            rec.Single(st + 4 * (ColRec::kSeismicFactor + d), c.factor[static_cast<std::size_t>(d)]);
            if (e == 0) rec.Int16(kv6::kMatColRCShearAt + 2 * d, hoop / 1000 > 0 && hoop % 1000 > 0 ? 1 : -1);
        }
        rec.Int16(bt + 2 * ColRec::kMainBarSize, mainSize);
        rec.Int16(bt + 2 * ColRec::kHoopSize, hoopCode);
        rec.Int16(bt + 2 * ColRec::kConcreteKind, light ? 1 : 0);
        // pg (%): the bars of the whole section over its area.
        rec.Single(kv6::MatColRCResultAt(e) + 4 * ColRec::kPg, total * aBar / (Dd[0] * Dd[1]) * 100.0);
        // The largest compressive stress over Fc: the largest of NL, NL +
        // |NE_X| and NL + |NE_Y| (the snow run: NL) over b D (kN / cm2 x 10
        // = N/mm2).  A direction the walls take still brings its seismic
        // axial force: only its moments and shears come as 0.
        const std::vector<double>& F = e == 0 ? c.L.f1 : c.L.f2;
        const std::vector<double>& S = e == 0 ? c.L.s1 : c.L.s2;
        double N = c.snow ? S[0] : F[0];
        if (!c.snow) N = std::max({N, F[0] + std::abs(F[5]), F[0] + std::abs(F[8])});
        rec.Single(kv6::MatColRCResultAt(e) + 4 * ColRec::kCompression,
                   std::max(0.0, 10.0 * N / (Dd[0] * Dd[1])) / Fc);
    }
}

// The SRC record: the steel sections and the base of the steel line, the
// key line's seismic factors, the grades and the messages.
QByteArray SrcColumnRecord(const TColCheck& c, const QStringList& block, SrcRec& Rec, QString& error) {
    const TColHeader& header = c.header;
    const bool snow = c.snow, light = c.light;
    const std::vector<double>& steel = c.L.steel;
    const std::vector<double>& joints = c.L.joints;
    const int mainSize = c.mainSize, hoopCode = c.hoopCode;
    const bool bendingFails = c.bendingFails, pwLow = c.pwLow;

    // Steel sections (mm) and the base as the steel line gives them:
    // items 25, 26 the shapes (0 none, 1 H, 2 T), 27..34 the sizes, 35
    // the grade, 36 the base (0 none, 1 exposed, 2 embedded), 37, 38 the
    // base plate widths, 39, 40 the anchor spacings (mm), 41, 42 the
    // anchor counts, 43 the anchor diameter, 44 the embedment length
    // (mm), 45 and 46 the pitch and bar size of the embedded hoops.
    const auto item = [&](int i) { return steel[static_cast<std::size_t>(i - 25)]; };
    const auto cm = [](double mm) { return mm >= 0 ? static_cast<float>(mm / 10.0) : kMatNotComputed; };
    const int baseType = static_cast<int>(item(36));
    for (int J = 0; J < 2; ++J) {
        auto& St = Rec.Steel[static_cast<std::size_t>(J)];
        if (item(25 + J) != 0)
            for (int k = 0; k < 4; ++k)
                St[static_cast<std::size_t>(k)] = static_cast<float>(item(27 + 4 * J + k));
        if (baseType != 0) {
            St[SrcRec::kBasePlate] = cm(item(37 + J));
            St[SrcRec::kAnchorSpacing] = cm(item(39 + J));
            Rec.Base[static_cast<std::size_t>(SrcRec::kAnchorCount + J)] = static_cast<int16_t>(item(41 + J));
        }
        // Joint line values 6 and 7: a side column in X and in Y.
        Rec.Base[static_cast<std::size_t>(SrcRec::kSideColumn + J)] =
            static_cast<int16_t>(joints[static_cast<std::size_t>(6 + J)] != 0 ? 1 : 0);
    }
    const int sx = static_cast<int>(item(25)), sy = static_cast<int>(item(26));
    Rec.K[SrcRec::kArrangement] = static_cast<int16_t>(sx == 0   ? SrcRec::kNoSteelX
                                                       : sy == 0 ? SrcRec::kNoSteelY
                                                       : sx == 2 ? SrcRec::kTeeInX
                                                       : sy == 2 ? SrcRec::kTeeInY
                                                                 : 0);
    Rec.K[SrcRec::kCircular] = 0; // a round section is not checked
    Rec.K[SrcRec::kSteelGrade] =
        static_cast<int16_t>(ColumnSteelGradeIndex(static_cast<int>(item(35)), header.SteelDefault));
    Rec.K[SrcRec::kMainBarSize] = static_cast<int16_t>(mainSize);
    Rec.K[SrcRec::kHoopSize] = static_cast<int16_t>(hoopCode);
    Rec.K[SrcRec::kConcreteKind] = static_cast<int16_t>(light ? 1 : 0);
    Rec.K[SrcRec::kBaseType] = static_cast<int16_t>(baseType);
    if (baseType != 0) Rec.K[SrcRec::kAnchorDia] = static_cast<int16_t>(item(43));
    if (baseType == 2) {
        Rec.Stress[0][SrcRec::kEmbedment] = Rec.Stress[1][SrcRec::kEmbedment] = cm(item(44));
        Rec.K[SrcRec::kEmbedPitch] = static_cast<int16_t>(item(45));
        Rec.K[SrcRec::kEmbedBar] = static_cast<int16_t>(item(46));
    }
    // The seismic increase factors of the key line (items 6 and 7),
    // carried as given.
    std::vector<double> id;
    if (FirstNumbers(block[1], 7, id, QStringLiteral("key line"), error))
        for (int d = 0; d < 2; ++d)
            for (auto& A : Rec.Stress)
                A[static_cast<std::size_t>(SrcRec::kSeismicFactor + d)] =
                    static_cast<float>(id[static_cast<std::size_t>(5 + d)]);
    error.clear();
    for (int i = 0; i < kBarSizes; ++i)
        Rec.Grade[static_cast<std::size_t>(i)] =
            static_cast<int16_t>(header.Grade[static_cast<std::size_t>(i)]);
    // The messages, as for the other kinds.
    Rec.Head.Flag[0] = bendingFails ? 1 : 0;
    if (!snow) Rec.Head.Flag[2] = pwLow ? 1 : 0;
    kv::TBinaryFile f;
    f.CreateInMemory();
    Rec.Write(f);
    return f.Bytes().left(SrcRec::kBytes);
}

} // namespace

bool CheckColumn(const TColHeader& header, const THandOff& h, const QStringList& block, bool snow,
                 QByteArray& record, QString& error) {
    const bool src = header.Src;
    const int job = src ? kv6::kJobColSRC : kv6::kJobColRC;
    kv6::TMatHead head;
    if (!ReadHead(block, head, error)) return false;
    TColLines lines;
    if (!ReadColumnLines(block, src, lines, error)) return false;
    const std::vector<double>& sec = lines.sec;
    const std::vector<double>& topData = lines.topData;

    TPatchedRecord rec(head, job, false);
    // The SRC record is filled item by item over the head-only record, so
    // that whatever is not computed stays -1.
    SrcRec Rec;
    if (src) {
        kv::TBinaryFile f;
        f.OpenBytes(HeadOnlyRecord(head, job, false));
        Rec.Read(f);
    }
    // A round section, a section without size or bars, or a column without a
    // clear height in either direction is a check this program cannot make:
    // a column that no X frame held comes with X values of 0 (its length
    // and clear height in X unknown) while its Y frame gives a height.
    const int shape = static_cast<int>(sec[0]);
    const std::array<double, 2> Dd = {sec[1], sec[2]};
    const int mainSize = static_cast<int>(sec[7]);
    const int hoopCode = static_cast<int>(sec[8]);
    const double Fc = topData[8];
    const std::array<double, 2> h0 = {topData[0], topData[4]};
    if (shape != 0 || Dd[0] <= 0 || Dd[1] <= 0 || mainSize < 0 || mainSize >= kBarSizes || Fc <= 0 ||
        h0[0] <= 0 || h0[1] <= 0) {
        record = rec.Take();
        return true;
    }
    TColCheck c{header, lines};
    c.src = src;
    c.snow = snow;
    c.Dd = Dd;
    c.h0 = h0;
    c.mainSize = mainSize;
    c.hoopCode = hoopCode;
    c.Fc = Fc;

    int mainGrade = header.Grade[static_cast<std::size_t>(mainSize)];
    if (h.BarR[0] == 1) mainGrade = h.BarR[5] == 1 ? kSR235 : kSR295;
    if (!ColumnHoop(h, c, error)) return false;
    c.light = topData[13] >= 1.0;
    c.fs = ConcreteFs(Fc);
    if (c.light) c.fs = {0.9 * c.fs.Long, 0.9 * c.fs.Short};
    c.fc = ConcreteFc(Fc);
    c.ft = MainBarFt(mainGrade, mainSize);
    c.aBar = BarArea(mainSize);
    const double cover = topData[12];
    c.dt = cover + c.hoopDia / 10.0 + BarDiameter(mainSize) / 20.0;

    // The key line: the seismic stress increase factors (RC items 8 and 9,
    // SRC 6 and 7; 1 when absent, at least 1), and, RC items 11 and 12, a
    // direction whose bending the walls take (its forces come as 0).
    {
        std::vector<double> id;
        QString ignored;
        const int f0 = src ? 5 : 7;
        if (FirstNumbers(block[1], f0 + 2, id, QStringLiteral("key line"), ignored))
            for (std::size_t d = 0; d < 2; ++d) c.factor[d] = std::max(1.0, id[static_cast<std::size_t>(f0) + d]);
        if (!src && FirstNumbers(block[1], 12, id, QStringLiteral("key line"), ignored))
            for (std::size_t d = 0; d < 2; ++d) c.held[d] = id[10 + d] == 1;
    }
    c.biaxial = !src && h.Opt1 == 1;

    // The law's smallest side: 1/15 of the clear height.
    const double h0Max = std::max(h0[0], h0[1]);
    const bool thin = std::min(Dd[0], Dd[1]) < h0Max / 15.0;

    for (int e = 0; e < 2; ++e) {
        const std::array<int, 2> bars = {static_cast<int>(sec[static_cast<std::size_t>(e == 0 ? 9 : 12)]),
                                         static_cast<int>(sec[static_cast<std::size_t>(e == 0 ? 10 : 13)])};
        const int total = std::max(0, 2 * (bars[0] + bars[1]) - 4);
        c.ratioLow = c.ratioLow || total * c.aBar < 0.008 * Dd[0] * Dd[1];
        for (int d = 0; d < 2; ++d)
            if (!c.held[static_cast<std::size_t>(d)]) CheckColumnDirection(c, e, d, bars, rec, Rec);
        RecordColumnEnd(c, e, bars, total, rec, Rec);
    }
    if (!src)
        for (int i = 0; i < kBarSizes; ++i)
            rec.Int16(kv6::kMatColRCGradeAt + 2 * i, header.Grade[static_cast<std::size_t>(i)]);
    if (src) {
        record = SrcColumnRecord(c, block, Rec, error);
        return true;
    }
    rec.Flag(0, c.bendingFails);
    if (!src) rec.Flag(1, c.shearFails);
    if (!snow) {
        rec.Flag(2, c.pwLow);
        if (!src) {
            rec.Flag(3, c.ratioLow);
            rec.Flag(4, thin);
            rec.Flag(6, c.pitchFails);
        }
    }
    record = rec.Take();
    return true;
}

} // namespace kvmat
