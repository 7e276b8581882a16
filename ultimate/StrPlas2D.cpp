// Plane push-over engine: event-to-event analysis of one plane frame.
#include "ultimate/StrPlas2D.h"

#include "stress/Str3DElement.h"
#include "stress/Str3DExchange.h"
#include "stress/Str3DKernels.h"
#include "ultimate/PlasCurve.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

// Also the lower bound for load steps: a candidate at or below it is ignored, so a break point
// just passed does not lead to a step of zero.
constexpr double kTiny = 1.0e-10;   // smallest unit value that counts
constexpr double kNoEvent = 1.0e8;  // start of the running minima of Increase
constexpr double kDriftBound = 100; // absolute drift bound (cm)

// The three DOF equations of node j, 0 for an absent node.
inline const std::array<int32_t, 3>& NodeDofs(const std::vector<std::array<int32_t, 3>>& ndsp, int j) {
    static const std::array<int32_t, 3> none{};
    return j > 0 ? ndsp[static_cast<std::size_t>(j)] : none;
}

// Equation 0 marks a restrained or absent DOF, whose displacement is 0.
inline double At(const std::vector<double>& u, int eq) {
    return eq > 0 ? u[static_cast<std::size_t>(eq)] : 0.0;
}

} // namespace

// --- Tables ----------------------------------------------------------------

// Break moment s (1 or 2) of end `end` (0 A, 1 B) on side `side` (0
// positive, 1 negative), in the order of the break-point file.
double TStrPlas2D::BreakMoment(int m, int end, int side, int s) const {
    // Slots 0 to 7 run by break, then end, then side: break 2 of end B on the positive side is 4 +
    // 2 + 0 = 6.
    return ultm[static_cast<std::size_t>(m)][static_cast<std::size_t>((s - 1) * 4 + end * 2 + side)];
}

// Writable access for SetMu, which moves the capacities of a column end as its loading path
// changes.
double& TStrPlas2D::BreakMomentRef(int m, int end, int side, int s) {
    return ultm[static_cast<std::size_t>(m)][static_cast<std::size_t>((s - 1) * 4 + end * 2 + side)];
}

// Groups the breaks by side first and by break second, the form handed to PlasNextBreak and
// PlasEndAdvance.
TPlasEndBreaks TStrPlas2D::EndBreaks(int m, int end) const {
    return {{{BreakMoment(m, end, 0, 1), BreakMoment(m, end, 0, 2)},
             {BreakMoment(m, end, 1, 1), BreakMoment(m, end, 1, 2)}}};
}

// Moment on the M-N curve of a column end at its present axial force, or -1 when the member has no
// curve. NL is added because fTotal starts at zero and holds only what the push-over load has
// caused.
double TStrPlas2D::CurveMoment(int m, int end) const {
    const int k = col_of[static_cast<std::size_t>(m)];
    if (k == 0) return -1.0;
    const auto& mn = col_mn[static_cast<std::size_t>(k)];
    // Slot 0 is NL and each end has a block of 17 values, so end A starts at slot 1 and end B at
    // slot 18.
    const TPlasMNView curve{mn.data() + 1 + 17 * end};
    return curve.Moment(col_id[static_cast<std::size_t>(k)][static_cast<std::size_t>(1 + end)],
                        fTotal[static_cast<std::size_t>(m)][0] + mn[0]);
}

// Load factor at which the end's axial force and moment, moving along the unit forces, meet its
// M-N curve. Without a curve the result is -1, which Increase passes over because it is not above
// kTiny.
double TStrPlas2D::CurveStep(int m, int end) const {
    const int k = col_of[static_cast<std::size_t>(m)];
    if (k == 0) return -1.0;
    const auto& mn = col_mn[static_cast<std::size_t>(k)];
    const auto& t = fTotal[static_cast<std::size_t>(m)];
    const auto& f = fUnit[static_cast<std::size_t>(m)];
    const auto slot = static_cast<std::size_t>(3 * end + 2);
    return PlasCurveStep(TPlasMNView{mn.data() + 1 + 17 * end},
                         col_id[static_cast<std::size_t>(k)][static_cast<std::size_t>(1 + end)], t[slot],
                         t[0] + mn[0], f[slot], f[0]);
}

// Stiffness ratio of an end after break s; `negative` picks a girder's
// negative-side group.
double TStrPlas2D::EndRatio(int m, int end, int s, bool negative) const {
    // The ratios start at slot 8 and run by side group, end and break, unlike the moments: end B,
    // break 2, negative side is 8 + 4 + 2 + 1 = 15. s must be at least 1, since an end that has
    // passed no break has no ratio.
    return ultm[static_cast<std::size_t>(m)]
               [static_cast<std::size_t>(8 + (negative ? 4 : 0) + end * 2 + (s - 1))];
}

// --- Reading ---------------------------------------------------------------

int TStrPlas2D::LineToData(std::string_view line, int n, std::vector<double>& data) {
    return Str3DParseLine(line, n, data).count;
}

// Copies the input into tables indexed from 1, applies the unit scales, clears all running totals
// and states, and hands the equation pattern to the solver. Returns false when a member is too
// short to have a stiffness; StrMain then skips the analysis loop.
bool TStrPlas2D::Setup(const TPlasInput2D& in) {
    maxj = static_cast<int32_t>(in.Nodes.size());
    maxm = static_cast<int32_t>(in.Members.size());
    maxd = static_cast<int32_t>(in.Springs.size());
    npld = static_cast<int32_t>(in.Loads.size());
    ncol = static_cast<int32_t>(in.Columns.size());
    maxl = in.Control.maxl;
    q_cont = in.Control.q_cont;
    d_cont = in.Control.d_cont;
    u_cont = in.Control.u_cont;
    tM = in.Control.tM;
    tN = in.Control.tN;
    tQ = in.Control.tQ;
    rK = in.Control.rK;
    stepLimit = in.Control.EffectiveStepLimit(maxm);
    jumpLimit = in.Control.EffectiveJumpLimit();
    step = 0;
    q_memb = 0;
    lambda = 0;

    const auto nj = static_cast<std::size_t>(maxj) + 1, nm = static_cast<std::size_t>(maxm) + 1,
               nd = static_cast<std::size_t>(maxd) + 1;
    ndsp.assign(nj, {});
    xcod.assign(nj, 0.0);
    ycod.assign(nj, 0.0);
    neq = 0;
    for (const TPlasNode2D& n : in.Nodes) {
        const auto j = static_cast<std::size_t>(n.No);
        xcod[j] = n.X * kPlasLengthScale;
        ycod[j] = n.Y * kPlasLengthScale;
        ndsp[j] = n.Dof;
        // The highest equation number sets the size of the system; restrained DOFs carry 0 and do
        // not raise it.
        for (int32_t e : n.Dof) neq = std::max(neq, e);
    }

    noda.assign(nm, 0), nodb.assign(nm, 0), nodc.assign(nm, 0), nodd.assign(nm, 0), memk.assign(nm, 0);
    engm.assign(nm, 0.0), porm.assign(nm, 0.0), area.assign(nm, 0.0), gint.assign(nm, 0.0),
        sara.assign(nm, 0.0);
    mcnd.assign(nm, {});
    rigd.assign(nm, {});
    zbane.assign(nm, 0.0);
    for (const TPlasMember2D& mb : in.Members) {
        const auto m = static_cast<std::size_t>(mb.No);
        noda[m] = mb.Node[0], nodb[m] = mb.Node[1], nodc[m] = mb.Node[2], nodd[m] = mb.Node[3];
        memk[m] = mb.Kind;
        engm[m] = mb.E, porm[m] = mb.Poisson, area[m] = mb.A;
        gint[m] = mb.I * kPlasStiffScale;
        sara[m] = mb.As;
        mcnd[m] = mb.EndCode;
        rigd[m] = mb.Rigid;
        zbane[m] = mb.Spring * kPlasStiffScale;
        // Only walls have four corners; clearing c and d keeps stray node numbers of other members
        // out of the tables.
        if (mb.Kind != kPlasWall) nodc[m] = nodd[m] = 0;
    }

    num_curve.assign(nm, {});
    cur_curve.assign(nm, {});
    ultm.assign(nm, {});
    ultq.assign(nm, {});
    ultn.assign(nm, {});
    hinge_step.assign(nm, {});
    for (const TPlasBreaks2D& br : in.Breaks) {
        const auto m = static_cast<std::size_t>(br.No);
        const TPlasBending& b = br.Bending;
        const TPlasAxial& a = br.Axial;
        // Reordered so that slots 0 to 4 count the breaks of end A, end B, shear, tension and
        // compression, in step with the states in cur_curve. Slots 5 and 6 count a girder's
        // negative-side breaks, while the same slots of cur_curve hold the side itself (1
        // positive, 2 negative).
        num_curve[m] = {b.Count[0],         b.Count[1], b.ShearCount, a.TensionCount,
                        a.CompressionCount, b.Count[2], b.Count[3]};
        for (int k = 0; k < 8; ++k) {
            ultm[m][static_cast<std::size_t>(k)] = b.Moment[static_cast<std::size_t>(k)] * kPlasMomentScale;
            ultm[m][static_cast<std::size_t>(8 + k)] = b.Ratio[static_cast<std::size_t>(k)];
        }
        // Strengths come first and ratios after them, so a shear state n finds its next strength
        // at slot n and its present ratio at slot 2 + n - 1.
        ultq[m] = {b.ShearStrength[0], b.ShearStrength[1], b.ShearRatio[0], b.ShearRatio[1]};
        ultn[m] = {a.TensionStrength[0], a.TensionStrength[1],  a.TensionRatio[0],
                   a.TensionRatio[1],    a.CompressionStrength, a.CompressionRatio};
    }

    col_id.assign(static_cast<std::size_t>(ncol) + 1, {});
    col_mn.assign(static_cast<std::size_t>(ncol) + 1, {});
    for (int k = 1; k <= ncol; ++k) {
        const TPlasColumnMN2D& c = in.Columns[static_cast<std::size_t>(k - 1)];
        col_id[static_cast<std::size_t>(k)] = {c.No, c.Bounds[0], c.Bounds[1]};
        auto& v = col_mn[static_cast<std::size_t>(k)];
        v[0] = c.NL;
        std::copy(c.Block[0].begin(), c.Block[0].end(), v.begin() + 1);
        std::copy(c.Block[1].begin(), c.Block[1].end(), v.begin() + 18);
    }
    // A member listed twice keeps its last entry, whose capacities SetMu
    // leaves in place.
    col_of.assign(static_cast<std::size_t>(maxm) + 1, 0);
    // Only entries that name an existing column are linked; every other member keeps 0, which
    // CurveMoment and CurveStep read as having no curve.
    for (int k = 1; k <= ncol; ++k)
        if (const int m = col_id[static_cast<std::size_t>(k)][0];
            m >= 1 && m <= maxm && memk[m] == kPlasColumn)
            col_of[static_cast<std::size_t>(m)] = k;

    nequ.assign(nd, 0), pcnd.assign(nd, 0), pcnd_step.assign(nd, 0);
    sbane.assign(nd, 0.0), ultp.assign(nd, 0.0), ultb.assign(nd, 0.0);
    for (int k = 1; k <= maxd; ++k) {
        const auto i = static_cast<std::size_t>(k);
        nequ[i] = in.Springs[i - 1].Equation;
        sbane[i] = in.Springs[i - 1].Constant * kPlasStiffScale;
        ultp[i] = in.SpringCapacity[i - 1].Positive;
        ultb[i] = in.SpringCapacity[i - 1].Negative;
    }

    // Run-local arrays.
    const auto ne = static_cast<std::size_t>(neq) + 1, np = static_cast<std::size_t>(npld);
    for (auto* v : {&pLoad, &uUnit, &uPrev, &dLoad, &tLoad, &tDisp, &dDisp}) v->assign(ne, 0.0);
    fUnit.assign(nm, {});
    fTotal.assign(nm, {});
    deform.assign(nm, {});
    sUnit.assign(nd, 0.0);
    sTotal.assign(nd, 0.0);
    driftLimit = in.Control.DriftLimit;
    driftLimit.resize(np, 0.0);
    // Keeps the user's limits, because StrMain widens driftLimit once the capacity is marked while
    // the drift stop still has to test the original values.
    stopLimit = driftLimit;
    refStiff.assign(np, 0.0);
    loadEq.assign(np, 0);
    loadVal.assign(np, 0.0);
    for (std::size_t p = 0; p < np; ++p) {
        loadEq[p] = in.Loads[p].Equation;
        loadVal[p] = in.Loads[p].Load;
        // Adds instead of assigning, so that several loads on one equation sum up.
        pLoad[static_cast<std::size_t>(loadEq[p])] += loadVal[p];
    }

    // The equations in the linear solver's form, for the equation order and
    // the store: horizontal, vertical and rotation in slots 0, 1 and 3, so
    // that a wall's element (translations of its corners) holds exactly its
    // corners' horizontal and vertical equations and a frame member its
    // nodes' three.
    {
        TStr3DModel pattern;
        pattern.maxj = maxj, pattern.maxm = maxm, pattern.nEqu = neq;
        pattern.ndsp.assign(6 * (static_cast<std::size_t>(maxj) + 1), 0);
        for (int j = 1; j <= maxj; ++j) {
            const auto& d = NodeDofs(ndsp, j);
            const auto b = 6 * static_cast<std::size_t>(j);
            pattern.ndsp[b] = d[0], pattern.ndsp[b + 1] = d[1], pattern.ndsp[b + 3] = d[2];
        }
        pattern.noda = noda, pattern.nodb = nodb;
        pattern.nodc.assign(nm, 0), pattern.nodd.assign(nm, 0), pattern.memid.assign(nm, 0);
        for (int m = 1; m <= maxm; ++m)
            if (memk[m] == kPlasWall)
                pattern.nodc[m] = nodc[m], pattern.nodd[m] = nodd[m], pattern.memid[m] = 1;
        // ElementEquations reads memk, the node tables and ndsp, so all of them must be filled
        // before this call.
        Solver.Setup(
            pattern, maxm, [this](int m, int* eq) { return ElementEquations(m, eq); }, FactorPath);
    }

    // The step record, sized once.
    record = {};
    record.Levels.Load.assign(np, 0.0);
    record.Levels.Displacement.assign(np, 0.0);
    record.Springs.assign(static_cast<std::size_t>(maxd), {});
    record.Members.assign(static_cast<std::size_t>(maxm), {});
    return CheckLengths();
}

// Every member and wall edge must have a length: the stiffness divides by
// it.
bool TStrPlas2D::CheckLengths() const {
    // The tests below use squared lengths, so 0.001 stands for a length of about 0.032. A wall is
    // tested along its axis and on both edges, because StiffWall divides by the edge lengths as
    // well.
    auto len2 = [this](double x0, double y0, double x1, double y1) {
        return (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
    };
    for (int m = 1; m <= maxm; ++m) {
        const int a = noda[m], b = nodb[m];
        if (memk[m] == kPlasWall) {
            const int c = nodc[m], d = nodd[m];
            const double xm0 = 0.5 * (xcod[a] + xcod[b]), ym0 = 0.5 * (ycod[a] + ycod[b]);
            const double xm1 = 0.5 * (xcod[c] + xcod[d]), ym1 = 0.5 * (ycod[c] + ycod[d]);
            if (len2(xm0, ym0, xm1, ym1) < 0.001 || len2(xcod[a], ycod[a], xcod[b], ycod[b]) < 0.001 ||
                len2(xcod[c], ycod[c], xcod[d], ycod[d]) < 0.001)
                return false;
        } else if (len2(xcod[a], ycod[a], xcod[b], ycod[b]) < 0.001) {
            return false;
        }
    }
    return true;
}

// --- Element stiffness -------------------------------------------------------

void TStrPlas2D::WallColumn(double rA, double rB, double fs, double ei, double len, double kN,
                            double (&skk)[6][6]) {
    // Works from flexibilities: the bending of the column, its end springs and the shear part fs
    // act in series and are inverted as a 2 x 2 system. With rA = rB = 1 and fs = 0 the entries
    // are L / 3EI and -L / 6EI, which invert to the familiar 4EI / L and 2EI / L.
    double kAA = 0, kAB = 0, kBB = 0;
    // With both ends pinned, or without bending stiffness, only the axial terms remain.
    if (ei > 0.0 && (rA > 0.0 || rB > 0.0)) {
        const double f0 = len / (6.0 * ei);
        const double pA = rA * 2.0 * ei / len, pB = rB * 2.0 * ei / len;
        // A pinned end would divide by pA = 0, so the other end is inverted alone; an elastic end
        // B without shear then gives 3EI / L.
        if (rA <= 0.0) {
            kBB = 1.0 / (1.0 / pB - f0 + fs); // pin at A
        } else if (rB <= 0.0) {
            kAA = 1.0 / (1.0 / pA - f0 + fs); // pin at B
        } else {
            const double fAA = 1.0 / pA - f0 + fs, fAB = -f0 + fs, fBB = 1.0 / pB - f0 + fs;
            const double det = fAA * fBB - fAB * fAB;
            kAA = fBB / det, kAB = -fAB / det, kBB = fAA / det;
        }
    }
    std::memset(skk, 0, sizeof(skk));
    auto K = [&skk](int r, int q) -> double& { return skk[r - 1][q - 1]; };
    K(1, 1) = K(4, 4) = kN;
    K(4, 1) = -kN;
    // The transverse terms follow from equilibrium: the shear is the sum of the end moments over
    // the length. Only the lower triangle is filled before it is mirrored.
    K(2, 2) = K(5, 5) = (kAA + 2.0 * kAB + kBB) / (len * len);
    K(5, 2) = -K(2, 2);
    K(3, 2) = (kAA + kAB) / len;
    K(5, 3) = -K(3, 2);
    K(6, 2) = (kAB + kBB) / len;
    K(6, 5) = -K(6, 2);
    K(3, 3) = kAA;
    K(6, 3) = kAB;
    K(6, 6) = kBB;
    for (int r = 0; r < 6; ++r)
        for (int q = r + 1; q < 6; ++q) skk[r][q] = skk[q][r];
}

// Gives the rows by which Summation turns column displacements into rotations of the end springs.
// The cases are split because P is infinite for an elastic end, while r = 0.5 gives P = 0.5. With
// both ends elastic both rows stay zero.
void TStrPlas2D::WallRows(double rA, double rB, double fs, double ei, double len, double (&trk)[2][6]) {
    // Rotations of the end springs (stiffness 4 P EI / L, P = r / (2 (1 - r)))
    // in series with the column: zero for every rigid-body motion, and
    // an elastic end (r = 1) records none.
    std::memset(trk, 0, sizeof(trk));
    const double gs = fs * 6.0 * ei / len; // 6 EI / (L^3 k_s)
    const bool infA = rA >= 1.0, infB = rB >= 1.0;
    const double pA = infA ? 0.0 : rA / (2.0 * (1.0 - rA)), pB = infB ? 0.0 : rB / (2.0 * (1.0 - rB));
    if (!infA && !infB) {
        const double dd = 2.0 * (pA + 1.0) * (pB + 1.0) - 0.5 + gs * (pA + pB + 4.0 * pA * pB);
        const double tA = 1.5 * (2.0 * pB + 1.0) / len, tB = 1.5 * (2.0 * pA + 1.0) / len;
        trk[0][1] = tA / dd;
        trk[0][2] = (4.0 * pB * (0.5 * gs + 1.0) + 3.0) / 2.0 / dd;
        trk[0][4] = -tA / dd;
        trk[0][5] = (1.0 - gs) * pB / dd;
        trk[1][1] = tB / dd;
        trk[1][2] = (1.0 - gs) * pA / dd;
        trk[1][4] = -tB / dd;
        trk[1][5] = (4.0 * pA * (0.5 * gs + 1.0) + 3.0) / 2.0 / dd;
    } else if (infA && !infB) {
        const double dd = 2.0 * (pB + 1.0) + gs * (1.0 + 4.0 * pB);
        trk[1][1] = 3.0 / len / dd;
        trk[1][2] = (1.0 - gs) / dd;
        trk[1][4] = -3.0 / len / dd;
        trk[1][5] = (gs + 2.0) / dd;
    } else if (!infA && infB) {
        const double dd = 2.0 * (pA + 1.0) + gs * (1.0 + 4.0 * pA);
        trk[0][1] = 3.0 / len / dd;
        trk[0][2] = (gs + 2.0) / dd;
        trk[0][4] = -3.0 / len / dd;
        trk[0][5] = (1.0 - gs) / dd;
    }
}

// The rows take transverse A, rotation A, transverse B and rotation B at the faces of the rigid
// zones. Unlike WallRows they give the whole end rotation, not the spring's part alone. With alA =
// alB = w = 1, h and p1 are both 6, so end A turns exactly with its face; with alA = 0 instead, h
// is 4 and A turns by 1.5 times the chord rotation less half of B's rotation.
void TStrPlas2D::FrameRows(double alA, double alB, double w, double lf, double (&trk)[2][6]) {
    const double h = 2.0 * w + alB + alB * w + alA * (w + 1.0 - 4.0 * alB * (w - 1.0));
    std::memset(trk, 0, sizeof(trk));
    // Happens for instance with both ends pinned and the shear stiffness gone; the rows then stay
    // zero.
    if (h == 0.0) return;
    const double p0 = -(2.0 * w / lf) * (alA - 1.0) * (2.0 * alB + 1.0);
    const double p1 = alA * (3.0 * w + alB * (5.0 - 3.0 * w) + 1.0);
    const double p3 = (3.0 * w - 1.0) * alB * (alA - 1.0);
    const double u0 = -(2.0 * w / lf) * (2.0 * alA + 1.0) * (alB - 1.0);
    const double u1 = (3.0 * w - 1.0) * alA * (alB - 1.0);
    // The end rotations of the beam between its end springs, in the
    // engine's own signs (transverse displacement -s.ux + c.uy,
    // rotations counter-clockwise): a rigid rotation of the member gives
    // that rotation at both ends, whatever the springs.
    const double u3 = alB * (3.0 * w + alA * (5.0 - 3.0 * w) + 1.0);
    trk[0][0] = -p0 / h, trk[0][1] = p1 / h, trk[0][2] = p0 / h, trk[0][3] = p3 / h;
    trk[1][0] = -u0 / h, trk[1][1] = u1 / h, trk[1][2] = u0 / h, trk[1][3] = u3 / h;
}

// Evaluates member m in its present cur_curve state and returns c, s and len in every mode. Mode 1
// leaves the global matrix in skk and the local one in fLocal, mode 0 the local matrix in skk,
// mode -1 the rotation rows in trk. For walls, mode 2 gives the matrix of the equivalent column
// and mode -2 its rows. The buffers are shared, so a result must be used before the next member is
// evaluated.
void TStrPlas2D::Stiff(int m, double& c, double& s, double& len, int mode) {
    const auto i = static_cast<std::size_t>(m);
    if (mode == 2 || mode == -2) {
        // Wall: the equivalent column between the midpoints of a-b and c-d.
        const int a = noda[i], b = nodb[i], cc = nodc[i], d = nodd[i];
        const double dx = 0.5 * (xcod[cc] + xcod[d] - xcod[a] - xcod[b]);
        const double dy = 0.5 * (ycod[cc] + ycod[d] - ycod[a] - ycod[b]);
        len = std::sqrt(dx * dx + dy * dy);
        c = dx / len, s = dy / len;
        const double ei = engm[i] * gint[i];
        const double g = engm[i] / (2.0 * (1.0 + porm[i]));
        const auto& cur = cur_curve[i];
        // End ratios (1 = elastic, 0 = a pin) and the shear flexibility. A
        // shear area of 0.1 or less means no shear deformation.
        const double rA = cur[0] > 0 ? std::max(0.0, EndRatio(m, 0, cur[0], false)) : 1.0;
        const double rB = cur[1] > 0 ? std::max(0.0, EndRatio(m, 1, cur[1], false)) : 1.0;
        double fs = 0.0;
        if (sara[i] > 0.1) {
            double ks = g * sara[i] / len;
            if (cur[2] > 0) ks *= ultq[i][static_cast<std::size_t>(2 + cur[2] - 1)];
            // A lost shear stiffness keeps a trace so the flexibilities stay finite.
            ks = std::max(ks, 1.0e-9 * g * sara[i] / len);
            // Turns the shear stiffness into rotation per unit end moment: a moment M causes the
            // shear M / L, the slip M / (L ks) and thus the rotation M / (L^2 ks).
            fs = 1.0 / (len * len * ks);
        }
        if (mode == 2) {
            // Axial stiffness ratio, 1 until a break is passed. A passed tension break takes
            // precedence over a compression one, whatever the sign of the present force.
            double rho = 1.0;
            if (cur[3] > 0)
                rho = ultn[i][static_cast<std::size_t>(2 + cur[3] - 1)];
            else if (cur[4] == 1)
                rho = ultn[i][5];
            WallColumn(rA, rB, fs, ei, len, rho * engm[i] * area[i] / len, skk);
        } else {
            WallRows(rA, rB, fs, ei, len, trk);
        }
        return;
    }

    // Frame member from node a to node b.
    const int a = noda[i], b = nodb[i];
    const double dx = xcod[b] - xcod[a], dy = ycod[b] - ycod[a];
    len = std::sqrt(dx * dx + dy * dy);
    c = dx / len, s = dy / len;
    double rA = rigd[i][0], rB = rigd[i][1];
    double lf = len - rA - rB;
    // When the rigid zones take up nearly the whole length they are dropped. Stress and Summation
    // repeat this test with the same 0.1 and must stay in step with it, or moments and rotations
    // would belong to other sections than the stiffness.
    if (lf < 0.1) rA = rB = 0.0, lf = len;
    const double ei = engm[i] * gint[i];
    const double g = engm[i] / (2.0 * (1.0 + porm[i]));
    const auto& cur = cur_curve[i];
    const bool girder = memk[i] == kPlasGirder;
    // Fixity of an end: 1 is rigid, 0 a pin, and a spring lies between, with 0.5 when its
    // stiffness equals 6 EI / lf. A passed break multiplies this by its ratio, taken from the
    // negative group when a girder end last passed a break in negative moment.
    auto fixity = [&](int end) {
        const int code = mcnd[i][static_cast<std::size_t>(end)];
        double al = 1.0;
        if (code == kPlasEndPin)
            al = 0.0;
        else if (code == kPlasEndSpring)
            al = zbane[i] / (zbane[i] + 6.0 * ei / lf);
        const int st = cur[static_cast<std::size_t>(end)];
        if (st > 0) al *= EndRatio(m, end, st, girder && cur[static_cast<std::size_t>(5 + end)] == 2);
        return al;
    };
    const double alA = fixity(0), alB = fixity(1);
    double w = 1.0;
    if (sara[i] > 0.1) {
        const double ks = g * sara[i] / lf;
        // 1 means no shear deformation; 0.5 means the shear stiffness equals the bending stiffness
        // 12 EI / lf^3.
        w = ks / (ks + 12.0 * ei / (lf * lf * lf));
    }
    if (cur[2] > 0) w *= ultq[i][static_cast<std::size_t>(2 + cur[2] - 1)];

    if (mode == -1) {
        FrameRows(alA, alB, w, lf, trk);
        return;
    }

    double rho = 1.0;
    if (cur[3] > 0)
        rho = ultn[i][static_cast<std::size_t>(2 + cur[3] - 1)];
    else if (cur[4] == 1)
        rho = ultn[i][5];
    // The axial stiffness runs over the full length between the nodes, rigid zones included,
    // whereas bending uses lf.
    const double kN = rho * engm[i] * area[i] / len;
    double t[10];
    str3d::MembTerms(alA, alB, w, ei, lf, t);

    // Mode 1 needs skk for the rotated matrix, so the local one goes to fLocal.
    double(&K)[6][6] = mode == 1 ? fLocal : skk;
    std::memset(K, 0, sizeof(K));
    K[0][0] = K[3][3] = kN;
    K[3][0] = -kN;
    K[1][1] = K[4][4] = t[0];
    K[4][1] = -t[0];
    // Carries the terms from the faces to the nodes: a unit rotation of node A moves its face
    // sideways by rA, which adds rA once to the coupling terms and twice over to the rotation term
    // K[2][2].
    K[2][1] = t[1] + t[0] * rA;
    K[4][2] = -(t[1] + t[0] * rA);
    K[2][2] = t[2] + 2.0 * t[1] * rA + t[0] * rA * rA;
    K[5][1] = t[6] + t[0] * rB;
    K[5][4] = -(t[6] + t[0] * rB);
    K[5][2] = t[7] + t[6] * rA + t[1] * rB + t[0] * rA * rB;
    K[5][5] = t[9] + 2.0 * t[6] * rB + t[0] * rB * rB;
    for (int r = 0; r < 6; ++r)
        for (int q = r + 1; q < 6; ++q) K[r][q] = K[q][r];
    if (mode != 1) return;

    // K_g = T^T K T, T block-diagonal per end [[c, s, 0], [-s, c, 0], [0, 0, 1]].
    double T[6][6] = {};
    for (int e = 0; e < 2; ++e) {
        const int o = 3 * e;
        T[o][o] = c, T[o][o + 1] = s;
        T[o + 1][o] = -s, T[o + 1][o + 1] = c;
        T[o + 2][o + 2] = 1.0;
    }
    double KT[6][6];
    for (int r = 0; r < 6; ++r)
        for (int q = 0; q < 6; ++q) {
            double sum = 0;
            for (int k = 0; k < 6; ++k) sum += K[r][k] * T[k][q];
            KT[r][q] = sum;
        }
    for (int r = 0; r < 6; ++r)
        for (int q = 0; q < 6; ++q) {
            double sum = 0;
            for (int k = 0; k < 6; ++k) sum += T[k][r] * KT[k][q];
            skk[r][q] = sum;
        }
}

// Evaluates the equivalent column through Stiff and then rebuilds trw, so WallColumnDisp may
// follow only for the same wall. Mode 1 adds the global 8 x 8 matrix in skw, mode 0 leaves the
// column matrix in skk, and mode -1 leaves the rotation rows in trk.
void TStrPlas2D::StiffWall(int m, double& c, double& s, int mode) {
    const auto i = static_cast<std::size_t>(m);
    double len = 0;
    Stiff(m, c, s, len, mode == -1 ? -2 : 2);
    // trw: corner values (along, across the column axis) of a, b, c, d to the
    // column DOFs (axial, transverse, rotation) of edge a-b, then edge c-d.
    // An edge turns by the displacement across it over its length.
    std::memset(trw, 0, sizeof(trw));
    auto edge = [&](int row, int n1, int n2, int col) {
        const double ex = xcod[n2] - xcod[n1], ey = ycod[n2] - ycod[n1];
        const double l1 = std::sqrt(ex * ex + ey * ey);
        const double c1 = ex / l1, s1 = ey / l1;
        // The edge normal (-s1, c1) in (along, across) components.
        const double nAl = -c * s1 + s * c1, nAc = s * s1 + c * c1;
        trw[row][col] = trw[row][col + 2] = 0.5;
        trw[row + 1][col + 1] = trw[row + 1][col + 3] = 0.5;
        // The rotation is the difference of the corner displacements along the edge normal, over
        // the edge length. Swapping the two corners flips both the normal and the difference, so
        // the sign of the rotation does not depend on their order.
        trw[row + 2][col] = -nAl / l1;
        trw[row + 2][col + 1] = -nAc / l1;
        trw[row + 2][col + 2] = nAl / l1;
        trw[row + 2][col + 3] = nAc / l1;
    };
    edge(0, noda[i], nodb[i], 0);
    edge(3, nodc[i], nodd[i], 4);
    if (mode != 1) return;

    // K8 = R^T trw^T K trw R, R block-diagonal per corner [[c, s], [-s, c]].
    double tr[6][8];
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < 4; ++k) {
            const double al = trw[r][2 * k], ac = trw[r][2 * k + 1];
            tr[r][2 * k] = al * c - ac * s;
            tr[r][2 * k + 1] = al * s + ac * c;
        }
    double kt[6][8];
    for (int r = 0; r < 6; ++r)
        for (int q = 0; q < 8; ++q) {
            double sum = 0;
            for (int k = 0; k < 6; ++k) sum += skk[r][k] * tr[k][q];
            kt[r][q] = sum;
        }
    for (int r = 0; r < 8; ++r)
        for (int q = 0; q < 8; ++q) {
            double sum = 0;
            for (int k = 0; k < 6; ++k) sum += tr[k][r] * kt[k][q];
            skw[r][q] = sum;
        }
}

// --- Assembly and solution ---------------------------------------------------

int TStrPlas2D::ElementEquations(int m, int* eq) const {
    // The order must match the rows of the matrices that Matrix adds: x and y of a, b, c and d for
    // skw, and x, y and rotation of both nodes for skk. A wall has no rotation equations, and
    // restrained DOFs come out as 0.
    if (memk[m] == kPlasWall) {
        int k = 0;
        for (int j : {noda[m], nodb[m], nodc[m], nodd[m]}) {
            const auto& d = NodeDofs(ndsp, j);
            eq[k++] = d[0];
            eq[k++] = d[1];
        }
        return 8;
    }
    const auto &da = NodeDofs(ndsp, noda[m]), &db = NodeDofs(ndsp, nodb[m]);
    const int e[6] = {da[0], da[1], da[2], db[0], db[1], db[2]};
    std::copy(e, e + 6, eq);
    return 6;
}

// Rebuilds the whole stiffness from the present states, which is how the ratios of breaks passed
// in SetStatus take effect. A yielded spring has sbane 0 and adds nothing.
int TStrPlas2D::Matrix() {
    Solver.Clear();
    for (int m = 1; m <= maxm; ++m) {
        double c, s, len;
        if (memk[m] == kPlasWall) {
            StiffWall(m, c, s, 1);
            Solver.AddElement(m, &skw[0][0], 8);
        } else {
            Stiff(m, c, s, len, 1);
            Solver.AddElement(m, &skk[0][0], 6);
        }
    }
    for (int k = 1; k <= maxd; ++k)
        if (nequ[k] > 0) Solver.Diagonal(nequ[k]) += sbane[k];
    return 0;
}

// Mode 0 factorises: an empty diagonal or a pivot below 0.001 at any
// equation is a singular system (1). Mode 2 solves with the factorisation.
int TStrPlas2D::Gauss(int mode, double* b) {
    if (mode == 0) return Solver.Factor();
    // Overwrites b, with the load going in and the displacements coming out, using the factors of
    // the last mode 0 call.
    Solver.Solve(b);
    return 0;
}

// --- Forces of the unit load -------------------------------------------------

// Local end displacements (axial, transverse, rotation at A, then B) of
// frame member m.
void TStrPlas2D::LocalDisp(int m, const std::vector<double>& u, double c, double s, double d[6]) const {
    const int ends[2] = {noda[m], nodb[m]};
    for (int e = 0; e < 2; ++e) {
        const auto& dof = NodeDofs(ndsp, ends[e]);
        const double ux = At(u, dof[0]), uy = At(u, dof[1]), th = At(u, dof[2]);
        d[3 * e] = c * ux + s * uy;
        d[3 * e + 1] = -s * ux + c * uy;
        d[3 * e + 2] = th;
    }
}

// Column DOFs of wall m from the corner displacements (trw must be built).
void TStrPlas2D::WallColumnDisp(int m, const std::vector<double>& u, double c, double s, double d[6]) {
    double x[8];
    int k = 0;
    for (int j : {noda[m], nodb[m], nodc[m], nodd[m]}) {
        const auto& dof = NodeDofs(ndsp, j);
        const double ux = At(u, dof[0]), uy = At(u, dof[1]);
        x[k++] = c * ux + s * uy;
        x[k++] = -s * ux + c * uy;
    }
    for (int r = 0; r < 6; ++r) {
        double sum = 0;
        for (int q = 0; q < 8; ++q) sum += trw[r][q] * x[q];
        d[r] = sum;
    }
}

// Derives the forces of the unit load from uUnit and stores axial force, shear and moment at A,
// then the same at B, in fUnit. The axial force at A grows with uA - uB, so compression is
// positive. The stiffness must be the one Matrix used, so no state may change between the two
// calls.
void TStrPlas2D::Stress() {
    std::fill(sUnit.begin(), sUnit.end(), 0.0);
    for (int m = 1; m <= maxm; ++m) {
        auto& f = fUnit[static_cast<std::size_t>(m)];
        double c, s, len, d[6], vA, vB;
        if (memk[m] == kPlasWall) {
            StiffWall(m, c, s, 0);
            WallColumnDisp(m, uUnit, c, s, d);
            for (int r = 0; r < 6; ++r) {
                double sum = 0;
                for (int q = 0; q < 6; ++q) sum += skk[r][q] * d[q];
                f[static_cast<std::size_t>(r)] = sum;
            }
            // Corner forces of a and b (along, across).
            double fc[4];
            for (int q = 0; q < 4; ++q) {
                double sum = 0;
                for (int r = 0; r < 6; ++r) sum += trw[r][q] * f[static_cast<std::size_t>(r)];
                fc[q] = sum;
            }
            // Takes the vertical part of the corner forces, because the springs below are matched
            // by vertical equations.
            vA = s * fc[0] + c * fc[1];
            vB = s * fc[2] + c * fc[3];
        } else {
            Stiff(m, c, s, len, 0);
            LocalDisp(m, uUnit, c, s, d);
            for (int r = 0; r < 6; ++r) {
                double sum = 0;
                for (int q = 0; q < 6; ++q) sum += skk[r][q] * d[q];
                f[static_cast<std::size_t>(r)] = sum;
            }
            // Moments at the faces of the rigid zones.
            double rA = rigd[m][0], rB = rigd[m][1];
            if (len - rA - rB < 0.1) rA = rB = 0.0;
            // The stiffness yields moments at the nodes, while break points are checked at the
            // faces: a node moment of 500 with shear 10 and rA = 20 leaves 300 at the face.
            f[2] -= rA * f[1];
            f[5] += rB * f[4];
            vA = s * f[0] + c * f[1];
            vB = s * f[3] + c * f[4];
        }
        const int eqA = NodeDofs(ndsp, noda[m])[1], eqB = NodeDofs(ndsp, nodb[m])[1];
        for (int k = 1; k <= maxd; ++k) {
            // A spring collects the reversed vertical end forces of the members that meet at its
            // equation; of a wall, corners a and b are looked at.
            if (nequ[k] == eqA)
                sUnit[k] -= vA;
            else if (nequ[k] == eqB)
                sUnit[k] -= vB;
        }
    }
}

// Advances the totals by the load factor dl. fUnit and sUnit are scaled in place, so until the
// next Stress call they hold the increments of this step, which SetMu later subtracts to find
// where the step began. A second call would scale them again. It must run before SetStatus, so
// that the rotations use the stiffness ratios that held during the step.
void TStrPlas2D::Summation(double dl) {
    for (int e = 1; e <= neq; ++e) {
        dLoad[e] = dl * pLoad[e];
        dDisp[e] = dl * uUnit[e];
        tLoad[e] += dLoad[e];
        tDisp[e] += dDisp[e];
    }
    lambda += dl;
    for (int m = 1; m <= maxm; ++m) {
        auto& f = fUnit[static_cast<std::size_t>(m)];
        auto& t = fTotal[static_cast<std::size_t>(m)];
        for (int k = 0; k < 6; ++k) {
            f[static_cast<std::size_t>(k)] *= dl;
            t[static_cast<std::size_t>(k)] += f[static_cast<std::size_t>(k)];
        }
    }
    for (int k = 1; k <= maxd; ++k) {
        sUnit[k] *= dl;
        sTotal[k] += sUnit[k];
    }
    for (int m = 1; m <= maxm; ++m) {
        const int kind = memk[m];
        auto& dm = deform[static_cast<std::size_t>(m)];
        double c, s, len, d[6];
        if (kind == kPlasGirderElastic) continue;
        if (kind == kPlasWall) {
            StiffWall(m, c, s, -1);
            WallColumnDisp(m, dDisp, c, s, d);
            for (int r = 0; r < 2; ++r) {
                double sum = 0;
                for (int q = 0; q < 6; ++q) sum += trk[r][q] * d[q];
                dm[static_cast<std::size_t>(r)] += sum;
            }
            continue;
        }
        Stiff(m, c, s, len, -1);
        LocalDisp(m, dDisp, c, s, d);
        if (kind == kPlasGirder || kind == kPlasColumn) {
            double rA = rigd[m][0], rB = rigd[m][1];
            if (len - rA - rB < 0.1) rA = rB = 0.0;
            // Moves the transverse displacements from the nodes to the faces; the signs differ
            // because the rigid zones reach inward from both ends.
            const double v[4] = {d[1] + rA * d[2], d[2], d[4] - rB * d[5], d[5]};
            for (int r = 0; r < 2; ++r) {
                double sum = 0;
                for (int q = 0; q < 4; ++q) sum += trk[r][q] * v[q];
                dm[static_cast<std::size_t>(r)] += sum;
            }
        }
        // Shortening is positive, like the compressive axial force.
        if (kind != kPlasGirder) dm[4] += d[0] - d[3];
    }
}

// --- Events ------------------------------------------------------------------

double TStrPlas2D::Increase() {
    // Finds the smallest load factor that brings a member end, a shear force, an axial force or a
    // spring to its next break at the present stiffness. Each candidate is a distance over a rate:
    // a target of 100 with a moment of 40 and a unit moment of 20 gives 3. A result of 0 means
    // that nothing more can break, and StrMain ends with kPlasNoEvent.
    double mF = kNoEvent, mQ = kNoEvent, mN = kNoEvent;
    bool taken = false;
    for (int m = 1; m <= maxm; ++m) {
        const int kind = memk[m];
        if (kind == kPlasGirderElastic) continue; // no events
        const auto& num = num_curve[static_cast<std::size_t>(m)];
        const auto& cur = cur_curve[static_cast<std::size_t>(m)];
        const auto& f = fUnit[static_cast<std::size_t>(m)];
        const auto& t = fTotal[static_cast<std::size_t>(m)];
        if (kind == kPlasGirder || kind == kPlasColumn || kind == kPlasWall) {
            for (int e = 0; e < 2; ++e) {
                const bool negSide = kind == kPlasGirder && cur[static_cast<std::size_t>(5 + e)] == 2;
                // The negative-side count applies only after a girder end has passed a break in
                // negative moment; until then the positive count is used.
                const int count = num[static_cast<std::size_t>(negSide ? 5 + e : e)];
                const int st = cur[static_cast<std::size_t>(e)];
                if (st >= count) continue;
                const double dM = f[static_cast<std::size_t>(3 * e + 2)],
                             M = t[static_cast<std::size_t>(3 * e + 2)];
                // -1 stands for a moment that hardly changes. A column end is still tried against
                // its curve below, since its axial force alone may bring it there; other ends are
                // skipped.
                const int side = dM > kTiny ? 0 : dM < -kTiny ? 1 : -1;
                const int next =
                    PlasNextBreak(kind == kPlasColumn, st, count, std::max(side, 0), EndBreaks(m, e));
                // The last break of a column end with an M-N curve: where its
                // state, moving with this step's unit forces, meets the curve
                // (also when only its axial force moves).
                if (kind == kPlasColumn && next == count) {
                    const double cand = CurveStep(m, e);
                    // A meeting point on the curve replaces the stored capacity as the target.
                    // Without one, the break moment last set by SetMu serves instead.
                    if (cand > kTiny) {
                        if (cand < mF) mF = cand, taken = true;
                        continue;
                    }
                }
                if (side < 0) continue;
                const double target = side == 0 ? BreakMoment(m, e, 0, next) : -BreakMoment(m, e, 1, next);
                const double cand = std::fabs((target - M) / dM);
                if (cand > kTiny && cand < mF) mF = cand, taken = true;
            }
        }
        if (kind != kPlasGirder) {
            // Compression is positive, so the tension strengths enter with a minus sign. The
            // tension state doubles as the index of the next tension strength.
            const double dN = f[0], N = t[0];
            if (cur[3] < num[3] && dN < -kTiny) {
                const double cand = std::fabs(
                    (-ultn[static_cast<std::size_t>(m)][static_cast<std::size_t>(cur[3])] - N) / dN);
                if (cand > kTiny && cand < mN) mN = cand, taken = true;
            }
            if (cur[4] < num[4] && dN > kTiny) {
                const double cand = std::fabs((ultn[static_cast<std::size_t>(m)][4] - N) / dN);
                if (cand > kTiny && cand < mN) mN = cand, taken = true;
            }
        }
        if (kind != kPlasBrace0 && kind != kPlasBrace1 && cur[2] < num[2]) {
            // Towards the strength on the side the shear is growing to.
            const double dQ = f[1], Q = t[1];
            if (std::fabs(dQ) > kTiny) {
                const double sigma = dQ > 0 ? 1.0 : -1.0;
                const double cand =
                    (sigma * ultq[static_cast<std::size_t>(m)][static_cast<std::size_t>(cur[2])] - Q) / dQ;
                if (cand > kTiny && cand < mQ) mQ = cand, taken = true;
            }
        }
    }
    if (u_cont == 0) {
        for (int k = 1; k <= maxd; ++k) {
            if (pcnd[k] != 0) continue;
            const double dF = sUnit[k], F = sTotal[k];
            double cand = kNoEvent;
            // A negative capacity of 0.1 or less counts as no limit in that direction; SetStatus
            // applies the same test.
            if (dF > kTiny)
                cand = std::fabs((ultp[k] - F) / dF);
            else if (dF < -kTiny && ultb[k] > 0.1)
                cand = std::fabs((-ultb[k] - F) / dF);
            else
                continue;
            if (cand > kTiny && cand < mN) mN = cand, taken = true;
        }
    }
    if (!taken) return 0.0;
    const double dl = std::min({mF, mQ, mN});
    return dl > kNoEvent - 1.0 ? 0.0 : dl;
}

// Advances every state whose break the totals have reached and returns how many curves came to
// their last break, or -1 for a shear failure while q_cont is 1. Earlier breaks change the
// stiffness but are not counted, and neither are springs. StrMain raises step beforehand, since
// its value is recorded as the step of the hinge.
int TStrPlas2D::SetStatus() {
    int count = 0;
    for (int m = 1; m <= maxm; ++m) {
        const int kind = memk[m];
        if (kind == kPlasGirderElastic) continue;
        const auto& num = num_curve[static_cast<std::size_t>(m)];
        auto& cur = cur_curve[static_cast<std::size_t>(m)];
        const auto& t = fTotal[static_cast<std::size_t>(m)];
        auto& dm = deform[static_cast<std::size_t>(m)];
        auto& hs = hinge_step[static_cast<std::size_t>(m)];
        if (kind == kPlasGirder || kind == kPlasColumn || kind == kPlasWall) {
            for (int e = 0; e < 2; ++e) {
                const double M = t[static_cast<std::size_t>(3 * e + 2)];
                const int cnt = num[static_cast<std::size_t>(kind == kPlasGirder && M < -kTiny ? 5 + e : e)];
                int& st = cur[static_cast<std::size_t>(e)];
                if (st >= cnt) continue;
                // A column end with an M-N curve passes its last break on
                // the curve at its current axial force; its loading-line
                // capacity (SetMu) only sizes steps and sets its crack.
                const bool column = kind == kPlasColumn;
                const int adv = PlasEndAdvance(column, st, cnt, M, column ? CurveMoment(m, e) : -1.0, tM,
                                               EndBreaks(m, e));
                if (adv == 0) continue;
                st = std::min(st + adv, cnt);
                // Remembers the side of the break, which selects the ratio group in Stiff and the
                // break count in Increase and OutResult.
                if (kind == kPlasGirder) cur[static_cast<std::size_t>(5 + e)] = M > 0 ? 1 : 2;
                if (st == cnt) {
                    // Freezes the rotation at which the hinge formed, while slot e keeps growing
                    // in Summation.
                    dm[static_cast<std::size_t>(2 + e)] = dm[static_cast<std::size_t>(e)];
                    hs[static_cast<std::size_t>(e)] = step;
                    ++count;
                }
            }
        }
        if (kind != kPlasGirder) {
            const double N = t[0];
            bool reached = false;
            if (cur[3] < num[3] && N < 0 &&
                PlasReached(-N, ultn[static_cast<std::size_t>(m)][static_cast<std::size_t>(cur[3])], tN)) {
                ++cur[3];
                reached = reached || cur[3] == num[3];
            }
            if (cur[4] < num[4] && N > 0 && PlasReached(N, ultn[static_cast<std::size_t>(m)][4], tN)) {
                ++cur[4];
                reached = reached || cur[4] == num[4];
            }
            if (reached) {
                // Keeps the shortening at which the axial curve ended, beside the running value in
                // slot 4.
                dm[5] = dm[4];
                hs[3] = step;
                ++count;
            }
        }
        if (kind != kPlasBrace0 && kind != kPlasBrace1 && cur[2] < num[2] &&
            PlasReached(std::fabs(t[1]), ultq[static_cast<std::size_t>(m)][static_cast<std::size_t>(cur[2])],
                        tQ)) {
            ++cur[2];
            if (cur[2] == num[2]) {
                // The count is not lowered during a run, so with q_cont = 1 later calls also
                // return -1 until StrMain sets q_cont to 0.
                ++q_memb;
                hs[2] = step;
                ++count;
            }
        }
    }
    if (u_cont == 0) {
        for (int k = 1; k <= maxd; ++k) {
            if (pcnd[k] != 0) continue;
            const double F = sTotal[k];
            if (PlasReached(F, ultp[k], tN))
                pcnd[k] = 1;
            else if (ultb[k] > 0.1 && PlasReached(-F, ultb[k], tN))
                pcnd[k] = -1;
            else
                continue;
            pcnd_step[k] = step;
            // With its stiffness gone, the spring adds nothing in the next Matrix call.
            sbane[k] = 0.0;
        }
    }
    // Kept apart from the return value, so that hinges formed together with a shear failure still
    // reach StrMain.
    lastCount = count;
    return q_memb > 0 && q_cont == 1 ? -1 : count;
}

// Resets the strength of each column end to the point where its loading path meets the M-N curve,
// and returns how many ends already carry more than that. StrMain calls it at step 0 with the unit
// forces as both arguments, and after each step with the increments and the totals. A positive
// result makes StrMain run SetStatus again.
int TStrPlas2D::SetMu(const std::vector<std::array<double, 6>>& unit,
                      const std::vector<std::array<double, 6>>& total) {
    int over = 0;
    for (int k = 1; k <= ncol; ++k) {
        const auto& id = col_id[static_cast<std::size_t>(k)];
        const int m = id[0];
        if (m < 1 || m > maxm || memk[m] != kPlasColumn) continue;
        const auto& mn = col_mn[static_cast<std::size_t>(k)];
        const double NL = mn[0];
        const auto& du = unit[static_cast<std::size_t>(m)];
        const auto& tt = total[static_cast<std::size_t>(m)];
        auto& cur = cur_curve[static_cast<std::size_t>(m)];
        const auto& num = num_curve[static_cast<std::size_t>(m)];
        for (int e = 0; e < 2; ++e) {
            const int nb = id[static_cast<std::size_t>(1 + e)];
            const TPlasMNView blk{mn.data() + 1 + 17 * e};
            const double dM = du[static_cast<std::size_t>(3 * e + 2)],
                         M = tt[static_cast<std::size_t>(3 * e + 2)];
            const double dN = du[0], N = tt[0];
            int& side = cur[static_cast<std::size_t>(5 + e)];
            // The first call fixes the loading side of the end. Later, an end without a side, or
            // one whose moment increment turns against its side, keeps the strength it has.
            if (step == 0) {
                if (dM > kTiny)
                    side = 1;
                else if (dM < -kTiny)
                    side = 2;
            } else if (side == 0 || (side == 1 && dM < -kTiny) || (side == 2 && dM > kTiny)) {
                continue;
            }
            if (std::fabs(dM) < kTiny || cur[static_cast<std::size_t>(e)] >= num[static_cast<std::size_t>(e)])
                continue;
            // Axial force at the start of the step, NL included. A meeting point must lie beyond
            // it in the direction of dN, so crossings behind the path are ruled out.
            const double N0 = (N - dN) + NL;
            bool found = false;
            int seg = 0;
            double Ns = 0, sigma = 1, h = 0, icpt = 0;
            auto onPath = [&](double x) { return dN > 0 ? x >= N0 : x <= N0; };
            if (std::fabs(dN) < kTiny) {
                // With a constant axial force only the segment around it matters. The bounds are
                // strict, so a force exactly on a break finds no segment and the end keeps its
                // strength.
                Ns = N + NL;
                for (int q = 1; q < nb && !found; ++q)
                    if (blk.N(q) < Ns && Ns < blk.N(q + 1)) seg = q, found = true;
            } else {
                // Loading path M = h N + icpt through the current state.
                h = dM / dN;
                // With NL + N = 100, M = 50, dN = 10 and dM = 20, h is 2 and icpt is -150; a flat
                // piece of the curve at 250 is then met at (-150 - 250) / (0 - 2) = 200.
                icpt = M - (NL + N) * h;
                for (int sg = 0; sg < 2 && !found; ++sg) {
                    // The curve is tried as it stands first, then mirrored for negative moments.
                    sigma = sg == 0 ? 1.0 : -1.0;
                    for (int q = 1; q < nb && !found; ++q) {
                        const double A = sigma * blk.a(q), B = sigma * blk.b(q), C = sigma * blk.c(q);
                        double x;
                        if (std::fabs(A) <= kTiny) {
                            if (std::fabs(B - h) < kTiny) continue;
                            x = (icpt - C) / (B - h);
                        } else {
                            // Equating segment and path gives A x^2 + (B - h) x + (C - icpt) = 0;
                            // without a real root the path misses this parabola.
                            const double disc = (B - h) * (B - h) - 4.0 * A * (C - icpt);
                            if (disc < 0) continue;
                            const double r1 = (-(B - h) - std::sqrt(disc)) / (2.0 * A);
                            const double r2 = (-(B - h) + std::sqrt(disc)) / (2.0 * A);
                            // Keeps the root further along the path; the range test below decides
                            // whether it lies on this segment.
                            x = dN > 0 ? std::max(r1, r2) : std::min(r1, r2);
                        }
                        if (blk.N(q) < x && x < blk.N(q + 1) && onPath(x)) Ns = x, seg = q, found = true;
                    }
                }
            }
            if (!found) continue;
            const double Mstar = std::fabs(blk.a(seg) * Ns * Ns + blk.b(seg) * Ns + blk.c(seg));
            if (std::fabs(M) > Mstar) ++over;
            const int n = num[static_cast<std::size_t>(e)];
            // Both signs of moment get the same strength. Break n is the last one, whether the
            // curve has one break or two.
            BreakMomentRef(m, e, 0, n) = BreakMomentRef(m, e, 1, n) = Mstar;
            // Only a curve of two breaks has a crack moment, and an end that has already cracked
            // must keep the one it passed.
            if (n != 2 || cur[static_cast<std::size_t>(e)] != 0) continue;
            // The crack moment and the stiffness ratio after cracking.
            double Nc;
            bool onSide = true;
            if (std::fabs(dN) < kTiny) {
                Nc = N + NL;
            } else {
                const double den = sigma * blk.d(0) - h;
                if (std::fabs(den) < kTiny) continue;
                Nc = -(sigma * blk.d(1) - icpt) / den;
                onSide = onPath(Nc);
            }
            // When the crack line is crossed only behind the start of the path, the crack moment
            // becomes the strength itself and both breaks coincide.
            double Mc = Mstar;
            if (onSide) {
                Mc = std::fabs(Nc * blk.d(0) + blk.d(1));
                if (Mstar > Mc) {
                    // alpha is the secant stiffness ratio at the strength. With Mstar = 200, Mc =
                    // 80 and alpha = 0.4 the elastic line would reach 500, so the ratio after
                    // cracking is 120 / 420, about 0.286.
                    const double alpha = Nc * blk.d(2) + blk.d(3);
                    // A non-positive yield stiffness, or a secant that does not
                    // lie above the crack, keeps the ratio the end has.
                    if (alpha > 0 && Mstar / alpha > Mc)
                        ultm[static_cast<std::size_t>(m)][static_cast<std::size_t>(8 + e * 2)] =
                            (Mstar - Mc) / (Mstar / alpha - Mc);
                }
            }
            BreakMomentRef(m, e, 0, 1) = BreakMomentRef(m, e, 1, 1) = Mc;
        }
    }
    return over;
}

// Judges the step just summed, first by drift and then by the stiffness left, and returns 0 when
// neither gives a code. Drift is the difference between the displacements of successive loads, the
// first one measured from 0, so the loads must be listed level by level from the base. A drift
// past its limit returns before the stiffness is looked at.
int TStrPlas2D::Colapse(double dl) {
    driftExceeded = false;
    double prev = 0;
    for (int p = 0; p < npld; ++p) {
        const double x = tDisp[static_cast<std::size_t>(loadEq[static_cast<std::size_t>(p)])];
        const double d = std::fabs(x - prev);
        prev = x;
        // Tests stopLimit instead of driftLimit, so the flag keeps referring to the user's limit
        // after StrMain has widened the other.
        if (d > stopLimit[static_cast<std::size_t>(p)]) driftExceeded = true;
        if (d > kDriftBound) return kPlasDriftBound;
        if (d > driftLimit[static_cast<std::size_t>(p)]) return kPlasDriftLimit;
    }
    for (int p = 0; p < npld; ++p) {
        const double dP = dl * loadVal[static_cast<std::size_t>(p)];
        const double dU = dDisp[static_cast<std::size_t>(loadEq[static_cast<std::size_t>(p)])];
        if (std::fabs(dP) <= kTiny || std::fabs(dU) <= kTiny) continue;
        const double k = dP / dU;
        double& ref = refStiff[static_cast<std::size_t>(p)];
        // StrMain raises step only after this call, so the first increment arrives with step 0 and
        // sets no reference; the second one does. A level whose load or displacement hardly moved
        // then keeps the reference 0, which the tests below cannot trip.
        if (step == 1) {
            ref = k;
        } else if (step > 1) {
            // With rK = 0.01 and a reference of 500, a stiffness below 5 in magnitude counts as
            // lost.
            if (std::fabs(k) < rK * std::fabs(ref)) return kPlasStiffnessLoss;
            if (ref > 0 && k < 0) return kPlasDriftBound;
            if (ref < 0 && k > 0) return kPlasDriftLimit;
        }
    }
    return 0;
}

// --- Results -----------------------------------------------------------------

void TStrPlas2D::OutResult() {
    for (int p = 0; p < npld; ++p) {
        const auto i = static_cast<std::size_t>(p);
        // The loading is proportional, so each level carries its input load times the total
        // factor.
        record.Levels.Load[i] = lambda * loadVal[i];
        record.Levels.Displacement[i] = tDisp[static_cast<std::size_t>(loadEq[i])];
    }
    for (int k = 1; k <= maxd; ++k) {
        TPlasSpringStep& r = record.Springs[static_cast<std::size_t>(k - 1)];
        r.State = pcnd[k];
        r.YieldStep = pcnd_step[k];
        r.Force = sTotal[k];
    }
    for (int m = 1; m <= maxm; ++m) {
        const auto i = static_cast<std::size_t>(m);
        TPlasMemberStep& r = record.Members[i - 1];
        r.Kind = memk[i];
        // A state that reached the last break point of its curve is written
        // as 2, also for a curve of one break point; a girder end counts on
        // the side it last passed a break point.
        const auto& cur = cur_curve[i];
        const auto& num = num_curve[i];
        for (std::size_t k = 0; k < 5; ++k) {
            const int count = k < 2 && memk[i] == kPlasGirder && cur[5 + k] == 2 ? num[5 + k] : num[k];
            // With one break point, state 1 is already the last and is written as 2; with two,
            // state 1 stays 1.
            r.I[k] = count > 0 && cur[k] >= count ? 2 : cur[k];
        }
        for (int k = 0; k < 4; ++k)
            r.I[static_cast<std::size_t>(5 + k)] = hinge_step[i][static_cast<std::size_t>(k)];
        r.F = fTotal[i];
        const auto& d = deform[i];
        // The order is running rotation and rotation at the hinge for A, the same for B, then four
        // column slots and the two shortenings. Signs are dropped.
        r.V = {std::fabs(d[0]), std::fabs(d[2]), std::fabs(d[1]), std::fabs(d[3]), 0, 0, 0, 0,
               std::fabs(d[4]), std::fabs(d[5])};
        if (memk[i] == kPlasColumn) {
            r.V[4] = BreakMoment(m, 0, 0, 1);
            r.V[5] = BreakMoment(m, 1, 0, 1);
            r.V[6] = BreakMoment(m, 0, 0, 2);
            r.V[7] = BreakMoment(m, 1, 0, 2);
            // The ultimate strength of an end with an M-N curve is the
            // curve's moment at the end's axial force in this step.
            for (int e = 0; e < 2; ++e) {
                const int n = num[static_cast<std::size_t>(e)];
                const double mu = CurveMoment(m, e);
                // The index 2 + 2n + e is 4 or 5 for one break point and 6 or 7 for two, so the
                // slot of the last break is the one replaced.
                if ((n == 1 || n == 2) && mu >= 0) r.V[static_cast<std::size_t>(2 + 2 * n + e)] = mu;
            }
        }
    }
    writer.Write(record).Raise();
    if (OnStep) OnStep(record);
}

// --- The run -----------------------------------------------------------------

int TStrPlas2D::StrMain(const QString& base) {
    // Each pass of the loop is one step: assemble and solve for the unit load, find the nearest
    // event, advance to it, update the states and write the record. The order is binding, because
    // each part reads what the one before left in uUnit, fUnit and the curve states.
    Summary = {};
    if (!PlasClearResults(base)) {
        const QString path = PlasFileName(base, TPlasFile::St2);
        kv::TIOResult::Failure(kv::ioAccessDenied, path,
                               QStringLiteral("ファイル %1 を削除できません。").arg(path))
            .Raise();
    }
    bool sound = false;
    {
        // The scope ends the life of the input before the run starts; Setup has copied what it
        // needs.
        TPlasInput2D input;
        ReadPlasInput(base, input).Raise();
        sound = Setup(input);
    }
    const TPlasStepLayout layout{npld, maxd, maxm};
    writer.Open(base, layout).Raise();

    int code = 0, capCode = 0, capStep = 0, firstHinge = 0;
    bool capacity = false;
    auto hinged = [&](int r) {
        // A shear failure replaces the code Colapse gave for this step. The first hinge is the
        // first step in which a member curve reached its last break.
        if (r == -1) code = kPlasShearFailure;
        if (lastCount > 0 && firstHinge == 0) firstHinge = step;
    };
    // The loop is then skipped, but the summary is still written, with this code.
    if (!sound) code = kPlasUnstable;
    Times = {};
    using TClock = std::chrono::steady_clock;
    auto seconds = [](TClock::time_point t0) {
        return std::chrono::duration<double>(TClock::now() - t0).count();
    };
    while (sound) {
        auto t0 = TClock::now();
        Matrix();
        Times.tAssembly += seconds(t0);
        // uUnit starts as the load vector and is solved in place, while pLoad must stay intact for
        // the following steps.
        std::copy(pLoad.begin(), pLoad.end(), uUnit.begin());
        if (Gauss(0, nullptr) != 0 || Gauss(2, uUnit.data()) != 0) {
            code = kPlasUnstable;
            break;
        }
        // Compares the unit displacements with those of the step before: growth beyond jumpLimit
        // is taken as instability. Earlier values of 0.001 or less are left out, since a ratio to
        // them says little. On the first pass uPrev is zero and nothing is compared.
        double jump = 0;
        for (int e = 1; e <= neq; ++e)
            if (std::fabs(uPrev[e]) > 0.001) jump = std::max(jump, uUnit[e] / uPrev[e]);
        if (jump > jumpLimit) {
            code = kPlasUnstable;
            break;
        }
        std::copy(uUnit.begin(), uUnit.end(), uPrev.begin());
        t0 = TClock::now();
        Stress();
        // The column strengths must follow the loading path before Increase looks for the first
        // event. Nothing has been summed yet, so the unit forces only give the direction of a path
        // starting at NL.
        if (step == 0) SetMu(fUnit, fUnit);

        const double dl = Increase();
        if (dl < kTiny) {
            code = kPlasNoEvent;
            break;
        }
        Summation(dl);
        code = Colapse(dl);
        // Leaves before step is raised, so this last increment is neither counted nor written.
        if (code == kPlasStiffnessLoss || code == kPlasDriftBound) break;

        ++step;
        hinged(SetStatus());
        // The new strengths may lie below moments already reached, so the states are advanced once
        // more within the same step.
        if (SetMu(fUnit, fTotal) > 0) hinged(SetStatus());

        Times.tEvents += seconds(t0);
        t0 = TClock::now();
        OutResult();
        Times.tWrite += seconds(t0);
        if (step >= stepLimit) code = kPlasStepLimit;
        // With the drift stop, a step past the user's drift limit ends the
        // run whatever else it met (a shear failure, the step limit) and
        // whichever event marked the capacity before; when none did, the
        // capacity is the step before, at the drift limit.
        const bool stop = d_cont == 1 && driftExceeded;
        if (stop) code = kPlasDriftLimit;
        // The first of these codes marks the capacity, and later ones leave it alone. Clearing
        // q_cont keeps SetStatus from returning -1 afterwards, and the drift limits are widened to
        // the absolute bound, so the loop can run on past the capacity.
        if ((code == kPlasDriftLimit || code == kPlasShearFailure || code == kPlasStepLimit) && !capacity) {
            capacity = true;
            // If the drift limit is passed in step 12, the capacity is step 11; a shear failure in
            // step 12 gives step 12. Step 1 has no step before it and stands for itself.
            capStep = code == kPlasDriftLimit && step > 1 ? step - 1 : step;
            capCode = code;
            q_cont = 0;
            std::fill(driftLimit.begin(), driftLimit.end(), kDriftBound);
        }
        if (stop) break;
    }
    // A run that ended before a capacity was marked takes its last code and step.
    if (!capacity) capCode = code, capStep = step;
    writer.Close().Raise();

    Summary.CapacityCode = capCode;
    Summary.LastStep = step;
    // At least 1, even when no step was completed.
    Summary.CapacityStep = std::max(capStep, 1);
    Summary.RecordLength = static_cast<int32_t>(layout.RecordLength());
    Summary.FirstHingeStep = firstHinge;
    // Reads 0 once a capacity was marked, whatever the input asked for.
    Summary.q_cont = q_cont;
    Summary.LastCode = code;
    WritePlasSummary(base, Summary).Raise();
    Solver.Release();
    return 1;
}
