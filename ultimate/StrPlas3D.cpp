// Spatial push-over engine: event-to-event analysis of the whole building.
#include "ultimate/StrPlas3D.h"

#include "stress/Str3DKernels.h"
#include "ultimate/PlasCurve.h"
#include "ultimate/StrPlas2D.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

// Magnitudes at or below this are taken as zero in the tests on force increments, load-factor
// steps and curve coefficients. It keeps the event search from dividing by a force that does not
// change.
constexpr double kP3Tiny = 1.0e-10;
// Start value of the smallest-step search in Increase. A step that does not come out at least 1
// below it is reported as no event.
constexpr double kP3NoEvent = 1.0e8;
constexpr double kP3DriftBound = 100;    // absolute drift bound (cm)
constexpr double kP3AngleBound = 0.2;    // absolute column drift angle bound (radian)
// Gauss applies this to translations (cm) and rotations (radian) alike, so one oversized component
// of either sort stops the run.
constexpr double kP3SolutionBound = 1000; // a larger unit-load displacement is a mechanism

// out = B^T K B with K n x n and B n x m.
void P3Congruence(const double (&b)[16][16], const double (&k)[16][16], int n, int m, double (&out)[16][16]) {
    // K B is formed first and then multiplied by B^T, which needs two triple loops instead of a
    // fourfold sum. Only the leading m x m part of out is written; whatever lies outside it keeps
    // its old content, so a caller that goes on with a larger size must clear the rest itself.
    double kb[16][16];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) {
            double s = 0;
            for (int q = 0; q < n; ++q) s += k[i][q] * b[q][j];
            kb[i][j] = s;
        }
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            double s = 0;
            for (int q = 0; q < n; ++q) s += b[q][i] * kb[q][j];
            out[i][j] = s;
        }
}

// The nonzero blocks of a frame member's local 12 x 12: axial, torsion,
// bending about local z, bending about local y; each block's local DOFs
// ascending, its entries row by row from `at` in TKept::blocks.
struct TP3Block12 {
    // n is the order of the block and at the offset of its first entry. A block takes n * n
    // consecutive values, so entry (r, q) lies at at + n * r + q.
    int n, at;
    int dof[4];
};
// The offsets follow from the block sizes: 2 x 2 = 4 values at 0, 4 at 4, 16 at 8 and 16 at 24, 40
// values in all. Refresh writes with this table, Element and Stress read with it, so a change of
// order or offset has to suit all three.
constexpr TP3Block12 kP3Blocks[4] = {{2, 0, {0, 6}}, {2, 4, {3, 9}}, {4, 8, {1, 5, 7, 11}}, {4, 24, {2, 4, 8, 10}}};

// Moment and shear slots of a bending plane in the 12 local end forces.
inline int MomentSlot(int plane, int end) {
    // Plane 0 bends about local y, plane 1 about local z, and end B lies 6 slots after end A. For
    // example plane 1 at end 1 gives 5 + 6 = slot 11.
    return (plane == 0 ? 4 : 5) + 6 * end;
}
// The shear that goes with bending about local y acts along local z (slot 2), the one with bending
// about local z along local y (slot 1). This is the slot at end A; end B is 6 further on.
inline int ShearSlot(int plane) {
    return plane == 0 ? 2 : 1;
}

} // namespace

// --- Reading -------------------------------------------------------------------

bool TStrPlas3D::Setup(const TPlasInput3D& in) {
    maxj = static_cast<int32_t>(in.Nodes.size());
    maxm = static_cast<int32_t>(in.Members.size());
    maxd = static_cast<int32_t>(in.Springs.size());
    npld = static_cast<int32_t>(in.Loads.size());
    ncol = static_cast<int32_t>(in.Columns.size());
    ndir = in.Control.ndir;
    method = in.Control.method;
    q_cont = in.Control.q_cont;
    d_cont = in.Control.d_cont;
    u_cont = in.Control.u_cont;
    tM = in.Control.tM, tN = in.Control.tN, tQ = in.Control.tQ, rK = in.Control.rK;
    stepLimit = in.Control.EffectiveStepLimit(maxm);
    jumpLimit = in.Control.EffectiveJumpLimit();
    step = 0, q_memb = 0, lambda = 0;

    // The order matters. SetupNodes finds neq, by which the spring and load arrays are sized;
    // SetupBreaks reads the end codes stored by SetupMembers; SetupColumns looks up the nodes and
    // kinds of the members and the load equations of SetupLoads.
    SetupNodes(in);
    SetupMembers(in);
    SetupBreaks(in);
    SetupSprings(in);
    SetupLoads(in);
    SetupColumns(in);

    const auto nm = std::size_t(maxm) + 1;
    const auto np = std::size_t(npld);
    TStr3DModel& md = model;
    bool sound = true;
    kept.assign(nm, {});
    walls.clear();
    // -1 means that the member has no entry in walls yet. Geometry adds one the first time it
    // meets a wall and uses the same entry again when it is called later.
    for (TKept& k : kept) k.wall = -1;
    // The && stops calling Geometry after the first member that fails. The members behind it keep
    // size 0, which Matrix also treats as a failure, and StrMain does not enter the step loop when
    // Setup returns false.
    for (int m = 1; m <= maxm; ++m) sound = sound && Geometry(m);
    Solver.Setup(
        md, maxm, [&md](int m, int* dofs) { return md.ElementDofs(m, dofs); }, FactorPath);

    // The step record gets its full size once here. OutResult then overwrites the entries in place
    // for every step, with springs and members stored from index 0 although the engine's own
    // arrays start at 1.
    record = {};
    record.Levels.Load.assign(np, 0.0);
    record.Levels.Displacement.assign(np, 0.0);
    record.Levels.MeanDrift.assign(np, 0.0);
    record.Levels.MaxDrift.assign(np, 0.0);
    record.Springs.assign(std::size_t(maxd), {});
    record.Members.assign(std::size_t(maxm), {});
    return sound;
}

// The model's nodes: coordinates, masters and equations; which equations
// are translations.
void TStrPlas3D::SetupNodes(const TPlasInput3D& in) {
    const auto nj = std::size_t(maxj) + 1;
    TStr3DModel& md = model;
    md = {};
    md.maxj = maxj, md.maxm = maxm, md.maxd = maxd;
    md.ndsp.assign(6 * nj, 0);
    md.nodid.assign(nj, 0);
    md.xcod.assign(nj, 0.0), md.ycod.assign(nj, 0.0), md.zcod.assign(nj, 0.0);
    // The number of equations is the largest equation number met at a node, so no separate count
    // is read. A value of 0 or less marks a DOF without an equation and is skipped wherever
    // displacements or springs are looked up.
    neq = 0;
    for (const TPlasNode3D& n : in.Nodes) {
        const auto j = std::size_t(n.No);
        md.xcod[j] = n.X * kPlasLengthScale;
        md.ycod[j] = n.Y * kPlasLengthScale;
        md.zcod[j] = n.Z * kPlasLengthScale;
        md.nodid[j] = n.Master;
        for (int e = 0; e < 6; ++e) {
            md.ndsp[6 * j + std::size_t(e)] = n.Dof[std::size_t(e)];
            neq = std::max(neq, n.Dof[std::size_t(e)]);
        }
    }
    md.nEqu = neq;
    const auto ne = std::size_t(neq) + 1;
    isTrans.assign(ne, 0);
    // Only the first three DOFs of a node are translations. An equation shared by several nodes is
    // marked as soon as it serves as a translation at one of them. Matrix needs the mark to tell a
    // mechanism from a rotation that merely has no stiffness.
    for (std::size_t j = 1; j < nj; ++j)
        for (int e = 0; e < 3; ++e)
            if (md.ndsp[6 * j + std::size_t(e)] > 0) isTrans[std::size_t(md.ndsp[6 * j + std::size_t(e)])] = 1;
}

// The members' nodes, kinds, sections, end codes, rigid zones and springs.
void TStrPlas3D::SetupMembers(const TPlasInput3D& in) {
    const auto nm = std::size_t(maxm) + 1;
    TStr3DModel& md = model;
    for (auto* v : {&md.noda, &md.nodb, &md.nodc, &md.nodd, &md.memid, &memk}) v->assign(nm, 0);
    // Arrays of size 2 * nm hold both ends of a member: end A of member m at 2 * m, end B at 2 * m
    // + 1.
    for (auto* v : {&md.mcnd_x, &md.mcnd_y, &md.mcnd_z}) v->assign(2 * nm, 0);
    for (auto* v : {&md.engm, &md.porm, &md.area_x, &md.area_y, &md.area_z, &md.gint_x, &md.gint_y,
                    &md.gint_z, &md.coda, &col_len})
        v->assign(nm, 0.0);
    for (auto* v : {&md.rigd_y, &md.rigd_z, &md.zban_y, &md.zban_z}) v->assign(2 * nm, 0.0);
    for (const TPlasMember3D& mb : in.Members) {
        const auto m = std::size_t(mb.No);
        md.noda[m] = mb.Node[0], md.nodb[m] = mb.Node[1];
        if (mb.Kind == kPlasWall) md.nodc[m] = mb.Node[2], md.nodd[m] = mb.Node[3];
        md.memid[m] = mb.Kind == kPlasWall ? 1 : 0;
        memk[m] = mb.Kind;
        md.coda[m] = mb.CodeAngle;
        md.engm[m] = mb.E, md.porm[m] = mb.Poisson;
        md.area_x[m] = mb.A, md.area_y[m] = mb.ShearY, md.area_z[m] = mb.ShearZ;
        md.gint_x[m] = mb.J * kPlasStiffScale;
        md.gint_y[m] = mb.Iy * kPlasStiffScale;
        md.gint_z[m] = mb.Iz * kPlasStiffScale;
        for (std::size_t e = 0; e < 2; ++e) {
            md.mcnd_x[2 * m + e] = mb.TorsionCode[e];
            md.mcnd_y[2 * m + e] = mb.BendYCode[e];
            md.mcnd_z[2 * m + e] = mb.BendZCode[e];
            md.rigd_y[2 * m + e] = mb.RigidY[e];
            md.rigd_z[2 * m + e] = mb.RigidZ[e];
            md.zban_y[2 * m + e] = mb.SpringY[e] * kPlasStiffScale;
            md.zban_z[2 * m + e] = mb.SpringZ[e] * kPlasStiffScale;
        }
        col_len[m] = mb.ColumnLength;
    }
}

// The break points of the members' bending, shear and axial curves.
void TStrPlas3D::SetupBreaks(const TPlasInput3D& in) {
    const auto nm = std::size_t(maxm) + 1;
    TStr3DModel& md = model;
    num_curve.assign(nm, {});
    cur_curve.assign(nm, {});
    ultm.assign(nm, {});
    ultq.assign(nm, {});
    ultn.assign(nm, {});
    hinge_step.assign(nm, {});
    for (const TPlasBreaks3D& br : in.Breaks) {
        const auto m = std::size_t(br.No);
        auto& num = num_curve[m];
        for (int p = 0; p < 2; ++p) {
            const TPlasBending& b = p == 0 ? br.BendingY : br.BendingZ;
            const auto P = std::size_t(p);
            // Layout of num_curve: 0, 1 the flexure counts of ends A, B and 2 the shear count of
            // plane 0; 3, 4, 5 the same for plane 1; 6, 7 and 9, 10 the negative-side counts of
            // the two planes; 11 tension, 12 compression. In cur_curve the slots 6, 7, 9 and 10
            // hold the side an end is bent to.
            num[3 * P] = b.Count[0], num[3 * P + 1] = b.Count[1], num[3 * P + 2] = b.ShearCount;
            num[6 + 3 * P] = b.Count[2], num[7 + 3 * P] = b.Count[3];
            for (std::size_t k = 0; k < 8; ++k) {
                // Each plane has 16 values in ultm: 8 break moments, then 8 stiffness ratios.
                // Plane 1 starts at 16, so its first ratio is at 24.
                ultm[m][16 * P + k] = b.Moment[k] * kPlasMomentScale;
                ultm[m][16 * P + 8 + k] = b.Ratio[k];
            }
            ultq[m][4 * P] = b.ShearStrength[0], ultq[m][4 * P + 1] = b.ShearStrength[1];
            ultq[m][4 * P + 2] = b.ShearRatio[0], ultq[m][4 * P + 3] = b.ShearRatio[1];
            // A pinned end of the plane has no flexural break points.
            const auto& codes = p == 0 ? md.mcnd_y : md.mcnd_z;
            // With both counts at 0 the end's state can never advance: Increase and SetStatus skip
            // an end whose state is not below its count. Its fixity factor is already 0 from the
            // end code.
            for (std::size_t e = 0; e < 2; ++e)
                if (codes[2 * m + e] == kPlasEndPin) num[3 * P + e] = num[6 + 3 * P + e] = 0;
        }
        const TPlasAxial& a = br.Axial;
        num[11] = a.TensionCount, num[12] = a.CompressionCount;
        ultn[m] = {a.TensionStrength[0], a.TensionStrength[1],  a.TensionRatio[0],
                   a.TensionRatio[1],    a.CompressionStrength, a.CompressionRatio};
    }
}

// The springs: equations, constants and capacities, chained by equation.
void TStrPlas3D::SetupSprings(const TPlasInput3D& in) {
    const auto nd = std::size_t(maxd) + 1;
    const auto ne = std::size_t(neq) + 1;
    nequ.assign(nd, 0), pcnd.assign(nd, 0), pcnd_step.assign(nd, 0);
    sbane.assign(nd, 0.0), ultp.assign(nd, 0.0), ultb.assign(nd, 0.0);
    springAt.assign(ne, 0), springNext.assign(nd, 0);
    // Each spring is put at the head of the chain of its equation, so running from the last spring
    // to the first leaves the chain in ascending order. With springs 2 and 5 on equation 7,
    // springAt[7] is 2, springNext[2] is 5 and springNext[5] is 0, the end mark.
    for (int k = maxd; k >= 1; --k) {
        const auto i = std::size_t(k);
        nequ[i] = in.Springs[i - 1].Equation;
        sbane[i] = in.Springs[i - 1].Constant * kPlasStiffScale;
        ultp[i] = in.SpringCapacity[i - 1].Positive;
        ultb[i] = in.SpringCapacity[i - 1].Negative;
        if (nequ[i] > 0 && nequ[i] <= neq) {
            springNext[i] = springAt[std::size_t(nequ[i])];
            springAt[std::size_t(nequ[i])] = k;
        }
    }
}

// The load points and the state of the steps.
void TStrPlas3D::SetupLoads(const TPlasInput3D& in) {
    const auto nm = std::size_t(maxm) + 1;
    const auto nd = std::size_t(maxd) + 1;
    const auto ne = std::size_t(neq) + 1;
    const auto np = std::size_t(npld);
    for (auto* v : {&pLoad, &uUnit, &uPrev, &dLoad, &tDisp, &dDisp}) v->assign(ne, 0.0);
    fUnit.assign(nm, {});
    fTotal.assign(nm, {});
    deform.assign(nm, {});
    sUnit.assign(nd, 0.0);
    sTotal.assign(nd, 0.0);
    driftLimit = in.Control.DriftLimit;
    driftLimit.resize(np, 0.0);
    // stopLimit keeps the user's limits for the whole run, while StrMain raises driftLimit to the
    // absolute bound once the capacity is found. Colapse compares with both, so the copy must not
    // be replaced by a reference.
    stopLimit = driftLimit;
    refStiff.assign(np, 0.0);
    loadEq.assign(np, 0);
    loadVal.assign(np, 0.0);
    meanDrift.assign(np, 0.0);
    maxDrift.assign(np, 0.0);
    for (std::size_t p = 0; p < np; ++p) {
        loadEq[p] = in.Loads[p].Equation;
        loadVal[p] = in.Loads[p].Load;
        // Added, not assigned, because two load points may name the same equation; their loads
        // then act together.
        pLoad[std::size_t(loadEq[p])] += loadVal[p];
    }
}

// The columns whose axial force-moment interaction is followed, with their
// load points.
void TStrPlas3D::SetupColumns(const TPlasInput3D& in) {
    TStr3DModel& md = model;
    col_id.assign(std::size_t(ncol) + 1, {});
    col_mn.assign(std::size_t(ncol) + 1, {});
    for (int k = 1; k <= ncol; ++k) {
        const TPlasColumnMN3D& c = in.Columns[std::size_t(k - 1)];
        auto& id = col_id[std::size_t(k)];
        // Entries 1 to 4 are the curve bounds of plane 0 ends A and B, then plane 1 ends A and B.
        // Entry 5 is the index of the load point and stays -1 when none matches; Colapse then
        // leaves the column out of the drift of every point.
        id = {c.No, c.Bounds[0], c.Bounds[1], c.Bounds[2], c.Bounds[3], -1};
        // The load point whose equation is the loading-direction translation
        // of the column's top node.
        if (c.No >= 1 && c.No <= maxm) {
            const int eq = md.ndsp[6 * std::size_t(md.nodb[std::size_t(c.No)]) + std::size_t(ndir == 1 ? 1 : 0)];
            for (int p = 0; p < npld && eq > 0; ++p)
                if (loadEq[std::size_t(p)] == eq) {
                    id[5] = p;
                    break;
                }
        }
        auto& v = col_mn[std::size_t(k)];
        // Value 0 is the axial force N_L that is added to the force from the push before a curve
        // is read. The four blocks of 17 values follow, so the block of plane p and end e starts
        // at 1 + 17 * (2 * p + e).
        v[0] = c.NL;
        for (std::size_t b = 0; b < 4; ++b) std::copy(c.Block[b].begin(), c.Block[b].end(), v.begin() + 1 + 17 * b);
    }
    // A member listed twice keeps its last entry, whose capacities SetMu
    // leaves in place.
    col_of.assign(std::size_t(maxm) + 1, 0);
    for (int k = 1; k <= ncol; ++k)
        if (const int m = col_id[std::size_t(k)][0];
            m >= 1 && m <= maxm && memk[std::size_t(m)] == kPlasColumn)
            col_of[std::size_t(m)] = k;
}

// Reads the curve at the present axial force, that is the push-over part in fTotal plus N_L. For
// plane 1, end 1 the block starts at 1 + 17 * 3 = 52 and its bound is entry 4 of col_id. The
// result -1 tells the caller that the member has no curve.
double TStrPlas3D::CurveMoment(int m, int p, int end) const {
    const int k = col_of[std::size_t(m)];
    if (k == 0) return -1.0;
    const auto& mn = col_mn[std::size_t(k)];
    const TPlasMNView curve{mn.data() + 1 + 17 * (2 * p + end)};
    return curve.Moment(col_id[std::size_t(k)][std::size_t(1 + 2 * p + end)],
                        fTotal[std::size_t(m)][0] + mn[0]);
}

// Passes the present moment and axial force and their change per unit load factor to
// PlasCurveStep. It must run while fUnit still holds the unit-load forces, thus after Stress and
// before Summation, which scales them by the step.
double TStrPlas3D::CurveStep(int m, int p, int end) const {
    const int k = col_of[std::size_t(m)];
    if (k == 0) return -1.0;
    const auto& mn = col_mn[std::size_t(k)];
    const auto& t = fTotal[std::size_t(m)];
    const auto& f = fUnit[std::size_t(m)];
    const auto slot = std::size_t(MomentSlot(p, end));
    return PlasCurveStep(TPlasMNView{mn.data() + 1 + 17 * (2 * p + end)},
                         col_id[std::size_t(k)][std::size_t(1 + 2 * p + end)], t[slot], t[0] + mn[0], f[slot],
                         f[0]);
}

// --- Element geometry and stiffness ------------------------------------------------

// Member m's geometry: axes, length, the rigid-floor couplings and the
// equations.  The stiffness parts are formed by Refresh.
bool TStrPlas3D::Geometry(int m) {
    TKept& k = kept[std::size_t(m)];
    // Clearing formed makes the next Refresh rebuild the stiffness even when its factors are
    // unchanged. The size stays 0 until the geometry is complete, so a member that returns false
    // here is recognised by Matrix.
    k.formed = false;
    k.size = 0;
    const bool wall = model.IsWall(m);
    if (wall ? !str3d::WallMatrix(model, m, el) : !str3d::MembMatrix(model, m, 1, el)) return false;
    std::memcpy(k.tr, el.tr, sizeof(k.tr));
    k.length = el.fLength;
    // The couplings are the terms by which a rigid floor's rotation moves a member end in X and Y.
    // Keeping just these few numbers lets OwnDisp do without the full transformation matrix.
    std::fill(std::begin(k.couple), std::end(k.couple), 0.0);
    k.floor = str3d::TransMatrix2(model, m, wall ? 1 : 0, el);
    if (wall) {
        for (int l = 0; l < 4; ++l)
            k.couple[2 * l] = el.tran2[3 * l][12 + l], k.couple[2 * l + 1] = el.tran2[3 * l + 1][12 + l];
        // The index is set before the entry is added, so it equals the position of the new last
        // element. A repeated call finds wall >= 0 and adds nothing.
        if (k.wall < 0) k.wall = int32_t(walls.size()), walls.emplace_back();
        std::memcpy(walls[std::size_t(k.wall)].trw, el.trw, sizeof(el.trw));
    } else {
        k.couple[0] = el.tran2[0][5], k.couple[1] = el.tran2[1][5];
        k.couple[2] = el.tran2[6][11], k.couple[3] = el.tran2[7][11];
    }
    std::fill(std::begin(k.dofs), std::end(k.dofs), 0);
    model.ElementDofs(m, k.dofs);
    k.size = wall ? 16 : 12;
    return true;
}

// Frame members: per bending plane the fixity factors of both ends (end
// code, end spring, the ratio of the end's state) and the shear factor (the
// ratio of the shear state), and the axial factor of the axial states.
// Walls: the ratios of the two ends of plane 0 and the shear flexibility.
// These and the member's fixed data are all its stiffness depends on.
bool TStrPlas3D::Refresh(int m) {
    const auto i = std::size_t(m);
    TKept& k = kept[i];
    const TStr3DModel& md = model;
    const double len = k.length;
    const double e = md.engm[i], g = e / (2.0 * (1.0 + md.porm[i]));
    const auto& cur = cur_curve[i];
    double f[7];
    if (md.IsWall(m)) {
        const double ei = e * md.gint_y[i];
        // A state of 0 means elastic and gives the ratio 1. Otherwise the ratio comes from the
        // positive-side table, and a negative one is cut to 0, which is a pin.
        const double rA = cur[0] > 0 ? std::max(0.0, EndRatio(m, 0, 0, cur[0], false)) : 1.0;
        const double rB = cur[1] > 0 ? std::max(0.0, EndRatio(m, 0, 1, cur[1], false)) : 1.0;
        double fs = 0.0;
        const double as = md.area_z[i];
        if (as > 0.1) {
            // The shear stiffness is G As / L, reduced by the ratio of the shear state: state 1
            // takes ultq[2], state 2 takes ultq[3]. The lower bound of 1e-9 of the elastic value
            // keeps the division below finite when that ratio is 0. A shear area of 0.1 or less
            // means no shear deformation, so fs stays 0.
            double ks = g * as / len;
            if (cur[2] > 0) ks *= ultq[i][std::size_t(2 + cur[2] - 1)];
            ks = std::max(ks, 1.0e-9 * g * as / len);
            fs = 1.0 / (len * len * ks);
        }
        // The comparison is exact on purpose: the factors come from the same data by the same
        // operations, so an unchanged state gives identical numbers. False tells Matrix that the
        // kept stiffness still holds.
        if (k.formed && k.factors[0] == rA && k.factors[1] == rB && k.factors[2] == fs) return false;
        k.factors[0] = rA, k.factors[1] = rB, k.factors[2] = fs;
        TKeptWall& w = walls[std::size_t(k.wall)];
        TStrPlas2D::WallColumn(rA, rB, fs, ei, len, e * md.area_x[i] / len, w.skk);
        TStrPlas2D::WallRows(rA, rB, fs, ei, len, w.rows);
        k.formed = true;
        return true;
    }
    const bool girder = memk[i] == kPlasGirder;
    double lfs[2], eis[2], rig[2][2];
    for (int p = 0; p < 2; ++p) {
        const auto& codes = p == 0 ? md.mcnd_y : md.mcnd_z;
        const auto& springs = p == 0 ? md.zban_y : md.zban_z;
        const auto& rigid = p == 0 ? md.rigd_y : md.rigd_z;
        const double inertia = p == 0 ? md.gint_y[i] : md.gint_z[i];
        const double shearArea = p == 0 ? md.area_z[i] : md.area_y[i];
        double rA = rigid[2 * i], rB = rigid[2 * i + 1];
        // lf is the flexible length between the rigid zones. If less than 0.1 cm would be left,
        // both zones are dropped and the whole length bends. Stress and Summation repeat this
        // test, because forces and displacements must refer to the same faces as the stiffness.
        double lf = len - rA - rB;
        if (lf < 0.1) rA = rB = 0.0, lf = len;
        rig[p][0] = rA, rig[p][1] = rB;
        const double ei = e * inertia;
        lfs[p] = lf, eis[p] = ei;
        for (int end = 0; end < 2; ++end) {
            const int code = codes[2 * i + std::size_t(end)];
            // The fixity factor runs from 0 (pin) to 1 (fixed). An end spring k gives k / (k + 6
            // EI / lf): with k equal to 6 EI / lf the factor is 0.5. The ratio of the end's break
            // state then multiplies it, so a spring end softens further when it yields.
            double a = 1.0;
            if (code == kPlasEndPin)
                a = 0.0;
            else if (code == kPlasEndSpring)
                a = springs[2 * i + std::size_t(end)] / (springs[2 * i + std::size_t(end)] + 6.0 * ei / lf);
            const int st = cur[std::size_t(3 * p + end)];
            if (st > 0) a *= EndRatio(m, p, end, st, girder && cur[std::size_t(6 + 3 * p + end)] == 2);
            f[3 * p + end] = a;
        }
        // The shear factor is 1 for a member without shear deformation. Otherwise it is ks / (ks +
        // 12 EI / lf^3): if the shear stiffness is three times the bending term, w is 3 / 4 =
        // 0.75. A reached shear break multiplies it by the ratio of that state.
        double w = 1.0;
        if (shearArea > 0.1) {
            const double ks = g * shearArea / lf;
            w = ks / (ks + 12.0 * ei / (lf * lf * lf));
        }
        const int sq = cur[std::size_t(3 * p + 2)];
        if (sq > 0) w *= ultq[i][std::size_t(4 * p + 2 + sq - 1)];
        f[3 * p + 2] = w;
    }
    // The axial factor reduces EA / L. A tension state takes precedence over a compression state,
    // so a member that has passed both keeps the tension ratio. Torsion is not reduced by any
    // state.
    double rho = 1.0;
    if (cur[11] > 0)
        rho = ultn[i][std::size_t(2 + cur[11] - 1)];
    else if (cur[12] == 1)
        rho = ultn[i][5];
    f[6] = rho;
    // Seven equal factors mean that the kept blocks and deformation rows are still valid. In a
    // usual step just a few members change state, and the others leave here without forming
    // anything.
    if (k.formed && std::equal(f, f + 7, k.factors)) return false;
    std::copy(f, f + 7, k.factors);
    double terms[2][10];
    for (int p = 0; p < 2; ++p) {
        double rows[2][6];
        TStrPlas2D::FrameRows(f[3 * p], f[3 * p + 1], f[3 * p + 2], lfs[p], rows);
        // FrameRows works on rows of 6 values, but the first 4 belong to the end displacements and
        // rotations of the plane. Those are the ones Summation multiplies with its four values v.
        for (int r = 0; r < 2; ++r) std::copy(rows[r], rows[r] + 4, k.rows[p][r]);
        str3d::MembTerms(f[3 * p], f[3 * p + 1], f[3 * p + 2], eis[p], lfs[p], terms[p]);
    }
    str3d::MembLocal(rho * e * md.area_x[i] / len, g * md.gint_x[i] / len, md.mcnd_x[2 * i] == 0,
                     md.mcnd_x[2 * i + 1] == 0, terms[0], rig[0][0], rig[0][1], terms[1], rig[1][0], rig[1][1],
                     el);
    // Outside its blocks the local 12 x 12 holds zeros only.
    for (const TP3Block12& b : kP3Blocks)
        for (int r = 0; r < b.n; ++r)
            for (int q = 0; q < b.n; ++q) k.blocks[b.at + b.n * r + q] = el.membx[b.dof[r]][b.dof[q]];
    k.formed = true;
    return true;
}

// Forms the member's matrix in the order of its equations: the local stiffness is turned into
// global axes and then, for a member on a rigid floor, carried over to the master's DOFs. It reads
// what Geometry and Refresh have kept, so both must have run for the member's present state.
void TStrPlas3D::Element(int m, double (&kg)[16][16]) {
    const TKept& k = kept[std::size_t(m)];
    double kf[16][16];
    // el is one work area shared by the members and holds the axes of whichever was handled last.
    // The member's own axes have to be put back before a transformation matrix is formed from
    // them.
    std::memcpy(el.tr, k.tr, sizeof(el.tr));
    if (k.size == 16) {
        // The wall's in-plane stiffness K8 = T_w^T K6 T_w.
        double kt[6][8];
        const TKeptWall& w = walls[std::size_t(k.wall)];
        for (int r = 0; r < 6; ++r)
            for (int q = 0; q < 8; ++q) {
                double s = 0;
                for (int c = 0; c < 6; ++c) s += w.skk[r][c] * w.trw[c][q];
                kt[r][q] = s;
            }
        for (int r = 0; r < 8; ++r)
            for (int q = 0; q < 8; ++q) {
                double s = 0;
                for (int c = 0; c < 6; ++c) s += w.trw[c][r] * kt[c][q];
                el.membx[r][q] = s;
            }
        str3d::TransMatrix1(1, el);
        P3Congruence(el.tranx, el.membx, 8, 12, kg);
        // The congruence above filled the first 12 rows and columns only. The slots 12 to 15, the
        // corners' floor rotations, are still undefined and must be set to 0 before the 16 x 16
        // product reads them. Terms below 1e-5 are dropped at the same time.
        for (int r = 0; r < 16; ++r)
            for (int q = 0; q < 16; ++q)
                if (r >= 12 || q >= 12 || std::fabs(kg[r][q]) < 1.0e-5) kg[r][q] = 0.0;
        if (k.floor) {
            str3d::TransMatrix2(model, m, 1, el);
            P3Congruence(el.tran2, kg, 16, 16, kf);
            std::memcpy(kg, kf, sizeof(kg));
        }
        return;
    }
    // The blocks hold just the nonzero part, and membx still contains the last member's values, so
    // it is cleared before they are spread out again.
    std::memset(el.membx, 0, sizeof(el.membx));
    for (const TP3Block12& b : kP3Blocks)
        for (int r = 0; r < b.n; ++r)
            for (int q = 0; q < b.n; ++q) el.membx[b.dof[r]][b.dof[q]] = k.blocks[b.at + b.n * r + q];
    str3d::TransMatrix1(0, el);
    P3Congruence(el.tranx, el.membx, 12, 12, kg);
    if (k.floor) {
        str3d::TransMatrix2(model, m, 0, el);
        P3Congruence(el.tran2, kg, 12, 12, kf);
        std::memcpy(kg, kf, sizeof(kg));
    }
}

// --- Assembly and solution -----------------------------------------------------------

// The step's matrix: the element matrices of the members whose stiffness
// changed (of every member where the solver assembles the whole matrix
// afresh), the springs, and a unit diagonal for a rotation nothing holds.
int TStrPlas3D::Matrix() {
    // The result is 0 when the matrix is ready and 1 when the frame cannot carry load: a member
    // without geometry or a translation without stiffness. StrMain clears the solver before each
    // call.
    double kg[16][16];
    const bool every = Solver.NeedsEveryElement();
    for (int m = 1; m <= maxm; ++m) {
        // Without ReuseElements the geometry is formed afresh in every step. That resets formed,
        // so Refresh returns true and each element is built again.
        if (!ReuseElements && !Geometry(m)) return 1;
        if (kept[std::size_t(m)].size == 0) return 1;
        // Refresh has to come first in the condition: it must run for every member, also when the
        // solver wants all elements, because Element, Stress and Summation read the data it keeps.
        if (!Refresh(m) && !every) continue;
        Element(m, kg);
        Solver.AddElement(m, &kg[0][0], 16);
    }
    // The springs are added again in every step, after the elements. A spring that has yielded has
    // the constant 0 from SetStatus and so adds nothing.
    for (int k = 1; k <= maxd; ++k)
        if (nequ[k] > 0) Solver.Diagonal(nequ[k]) += sbane[k];
    // A rotation that nothing holds gets a unit diagonal; a translation
    // without stiffness is a mechanism.
    for (int e = 1; e <= neq; ++e) {
        double& diag = Solver.Diagonal(e);
        if (std::fabs(diag) >= 0.001) continue;
        if (isTrans[std::size_t(e)]) return 1;
        diag = 1.0;
    }
    return 0;
}

// Mode 0 factorises the matrix and does not touch b, so a null pointer may be passed. Any other
// mode solves in place: b enters as the load and leaves as the displacements, and a factorisation
// must have come before.
int TStrPlas3D::Gauss(int mode, double* b) {
    if (mode == 0) return Solver.Factor();
    Solver.Solve(b);
    // The test is written as a negated <= so that a displacement that is not a number fails too; a
    // plain > would let it through.
    for (int e = 1; e <= neq; ++e)
        if (!(std::fabs(b[e]) <= kP3SolutionBound)) return 1;
    return 0;
}

// --- Forces of the unit load ----------------------------------------------------------

// The sums run in the order of the full transformation matrices with their
// zero entries left out, which gives the same numbers.
void TStrPlas3D::OwnDisp(const TKept& k, const std::vector<double>& u, double* d) const {
    double x[16];
    // A DOF without an equation is held and has the displacement 0.
    for (int t = 0; t < k.size; ++t) x[t] = k.dofs[t] > 0 ? u[std::size_t(k.dofs[t])] : 0.0;
    if (!k.floor) {
        std::copy(x, x + k.size, d);
        return;
    }
    // Adding to 0.0 turns a negative zero into a positive one, as the full sum would, so that the
    // result agrees with it bit for bit.
    for (int r = 0; r < k.size; ++r) d[r] = 0.0 + x[r];
    if (k.size == 16) {
        for (int l = 0; l < 4; ++l) {
            // The floor rotations of the four corners sit in the slots 12 to 15. With a coupling
            // of -500 and a rotation of 0.001, a corner that moves 0.1 with the master gets 0.1 -
            // 0.5 = -0.4.
            d[3 * l] += k.couple[2 * l] * x[12 + l];
            d[3 * l + 1] += k.couple[2 * l + 1] * x[12 + l];
        }
    } else {
        // At each end the rotation about the vertical axis, slot 5 or 11, adds to the X and Y
        // translations.
        d[0] += k.couple[0] * x[5], d[1] += k.couple[1] * x[5];
        d[6] += k.couple[2] * x[11], d[7] += k.couple[3] * x[11];
    }
}

namespace {

// Frame: the local end displacements of the member's own DOF values d.
void P3FrameLocalDisp(const double (&tr)[3][3], const double* d, double* dl) {
    for (int b = 0; b < 4; ++b)
        for (int r = 0; r < 3; ++r) {
            double s = 0;
            for (int q = 0; q < 3; ++q) s += tr[r][q] * d[3 * b + q];
            dl[3 * b + r] = s;
        }
}

// Wall: the 8 in-plane corner values (along local x, along local z) of d.
void P3WallCornerDisp(const double (&tr)[3][3], const double* d, double* x8) {
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 2; ++c) {
            const double* row = tr[c == 0 ? 0 : 2];
            double s = 0;
            for (int q = 0; q < 3; ++q) s += row[q] * d[3 * l + q];
            x8[2 * l + c] = s;
        }
}

} // namespace

// Turns the unit-load displacements into local end forces and spring forces for a load factor of
// 1. Matrix has already refreshed the kept stiffness of this step, so forces and displacements
// belong to the same state. The totals are not touched here; Summation adds the scaled values.
void TStrPlas3D::Stress() {
    std::fill(sUnit.begin(), sUnit.end(), 0.0);
    const TStr3DModel& md = model;
    for (int m = 1; m <= maxm; ++m) {
        const auto i = std::size_t(m);
        const TKept& k = kept[i];
        auto& f = fUnit[i];
        f.fill(0.0);
        double zA = 0, zB = 0, d[16];
        OwnDisp(k, uUnit, d);
        if (k.size == 16) {
            const TKeptWall& w = walls[std::size_t(k.wall)];
            const double(&skk)[6][6] = w.skk;
            const double(&trw)[6][8] = w.trw;
            double x8[8], c6[6], f6[6];
            P3WallCornerDisp(k.tr, d, x8);
            for (int r = 0; r < 6; ++r) {
                // The corner displacements are brought to the DOFs of the equivalent column, whose
                // stiffness then gives the column forces. Further down the transposed distribution
                // turns these back into corner forces.
                double s = 0;
                for (int q = 0; q < 8; ++q) s += trw[r][q] * x8[q];
                c6[r] = s;
            }
            for (int r = 0; r < 6; ++r) {
                double s = 0;
                for (int q = 0; q < 6; ++q) s += skk[r][q] * c6[q];
                f6[r] = s;
            }
            // The six column forces go into the even slots: axial, shear and moment of end A to 0,
            // 2, 4 and of end B to 6, 8, 10. These are the slots of plane 0 of a frame member, so
            // the event routines can treat a wall as a member with that single plane.
            for (int r = 0; r < 6; ++r) f[std::size_t(2 * r)] = f6[r];
            double fc[8];
            for (int q = 0; q < 8; ++q) {
                double s = 0;
                for (int r = 0; r < 6; ++r) s += trw[r][q] * f6[r];
                fc[q] = s;
            }
            // The vertical components of edges a-b and c-d.
            zA += k.tr[0][2] * fc[0], zA += k.tr[2][2] * fc[1];
            zB += k.tr[0][2] * fc[2], zB += k.tr[2][2] * fc[3];
        } else {
            double dl[12];
            P3FrameLocalDisp(k.tr, d, dl);
            // Row by row over the nonzero entries, in the order of the
            // full row.
            for (const TP3Block12& b : kP3Blocks)
                for (int r = 0; r < b.n; ++r) {
                    const double* row = k.blocks + b.at + b.n * r;
                    double s = 0;
                    for (int q = 0; q < b.n; ++q) s += row[q] * dl[b.dof[q]];
                    f[std::size_t(b.dof[r])] = s;
                }
            // The vertical force of an end is the sum of its three local forces times the vertical
            // components of the local axes. It uses axial and shear forces, which the moment
            // correction below leaves alone.
            for (int r = 0; r < 3; ++r) zA += k.tr[r][2] * f[std::size_t(r)];
            for (int r = 0; r < 3; ++r) zB += k.tr[r][2] * f[std::size_t(6 + r)];
            // Moments at the faces of the rigid zones.
            const double len = k.length;
            double yA = md.rigd_y[2 * i], yB = md.rigd_y[2 * i + 1];
            double zAr = md.rigd_z[2 * i], zBr = md.rigd_z[2 * i + 1];
            if (len - yA - yB < 0.1) yA = yB = 0.0;
            if (len - zAr - zBr < 0.1) zAr = zBr = 0.0;
            // Break moments are compared at the face of the rigid zone, not at the node. With a
            // shear of 100 kN and a zone of 30 cm at end A, a node moment of 5000 kN cm about
            // local z becomes 5000 - 3000 = 2000 at the face. The signs differ between the planes
            // because a positive rotation about local y turns the other way in its plane.
            f[5] -= zAr * f[1];
            f[4] += yA * f[2];
            f[10] -= yB * f[8];
            f[11] += zBr * f[7];
        }
        const int eqA = md.ndsp[6 * std::size_t(md.noda[i]) + 2], eqB = md.ndsp[6 * std::size_t(md.nodb[i]) + 2];
        if (eqA > 0)
            for (int s = springAt[std::size_t(eqA)]; s > 0; s = springNext[std::size_t(s)]) sUnit[std::size_t(s)] -= zA;
        if (eqB > 0 && eqB != eqA)
            for (int s = springAt[std::size_t(eqB)]; s > 0; s = springNext[std::size_t(s)]) sUnit[std::size_t(s)] -= zB;
    }
}

// Applies the step of size dl to everything: loads, displacements, forces, springs and
// deformations. fUnit and sUnit are scaled in place, so from here until the next Stress they hold
// the increments of the step. SetMu relies on that when it takes the force before the step as
// total minus increment.
void TStrPlas3D::Summation(double dl) {
    for (int e = 1; e <= neq; ++e) {
        dLoad[e] = dl * pLoad[e];
        dDisp[e] = dl * uUnit[e];
        tDisp[e] += dDisp[e];
    }
    lambda += dl;
    for (int m = 1; m <= maxm; ++m) {
        auto& f = fUnit[std::size_t(m)];
        auto& t = fTotal[std::size_t(m)];
        for (std::size_t k = 0; k < 12; ++k) {
            f[k] *= dl;
            t[k] += f[k];
        }
    }
    for (int k = 1; k <= maxd; ++k) {
        sUnit[k] *= dl;
        sTotal[k] += sUnit[k];
    }
    const TStr3DModel& md = model;
    // The deformation rows are those of the states this step's matrix was
    // formed with: the states change after the summation.
    for (int m = 1; m <= maxm; ++m) {
        const auto i = std::size_t(m);
        const int kind = memk[i];
        if (kind == kPlasGirderElastic) continue;
        const TKept& k = kept[i];
        // Layout of deform: 0 to 3 the end rotations (plane 0 ends A and B, plane 1 ends A and B),
        // 4 to 7 the same at the moment the end passed its last break, 8 the drift angle of a
        // column, 9 the axial shortening and 10 its value when the axial curve ended.
        auto& dm = deform[i];
        double d[16];
        OwnDisp(k, dDisp, d);
        if (k.size == 16) {
            const TKeptWall& w = walls[std::size_t(k.wall)];
            double x8[8], c6[6];
            P3WallCornerDisp(k.tr, d, x8);
            for (int r = 0; r < 6; ++r) {
                double s = 0;
                for (int q = 0; q < 8; ++q) s += w.trw[r][q] * x8[q];
                c6[r] = s;
            }
            for (int r = 0; r < 2; ++r) {
                double s = 0;
                for (int q = 0; q < 6; ++q) s += w.rows[r][q] * c6[q];
                dm[std::size_t(r)] += s;
            }
            continue;
        }
        double u[12];
        P3FrameLocalDisp(k.tr, d, u);
        const double len = k.length;
        if (kind == kPlasGirder || kind == kPlasColumn) {
            // Plane 0: the transverse displacement of the plane is -w (a
            // rotation about local y turns local z towards local x), so
            // that a rigid turn of the member gives the same turn at both
            // ends, as in the plane engine.
            double yA = md.rigd_y[2 * i], yB = md.rigd_y[2 * i + 1];
            if (len - yA - yB < 0.1) yA = yB = 0.0;
            const double v[4] = {yA * u[4] - u[2], u[4], -u[8] - yB * u[10], u[10]};
            for (int r = 0; r < 2; ++r) {
                double s = 0;
                for (int q = 0; q < 4; ++q) s += k.rows[0][r][q] * v[q];
                dm[std::size_t(r)] += s;
            }
        }
        if (kind == kPlasColumn) {
            double zA = md.rigd_z[2 * i], zB = md.rigd_z[2 * i + 1];
            if (len - zA - zB < 0.1) zA = zB = 0.0;
            // The displacements are moved from the node to the face of the rigid zone. With zA =
            // 30 cm and a node rotation of 0.002, the face at end A moves 0.06 cm more than the
            // node.
            const double v[4] = {u[1] + zA * u[5], u[5], u[7] - zB * u[11], u[11]};
            for (int r = 0; r < 2; ++r) {
                double s = 0;
                for (int q = 0; q < 4; ++q) s += k.rows[1][r][q] * v[q];
                dm[std::size_t(2 + r)] += s;
            }
            if (method == 1 && col_len[i] > 0.001) {
                const int c = ndir == 1 ? 1 : 0;
                // The angle is the relative displacement of the column's ends in the loading
                // direction over the column length. Absolute increments are summed, so a column
                // that swings back still adds to it.
                dm[8] += std::fabs(d[6 + c] - d[c]) / col_len[i];
            }
        }
        // Positive is shortening, in keeping with compression as the positive axial force. Walls
        // have left the loop above, and girders have no axial curve, so this serves columns and
        // braces.
        if (kind != kPlasGirder) dm[9] += u[0] - u[6];
    }
}

// --- Events -----------------------------------------------------------------------------

double TStrPlas3D::Increase() {
    double mF = kP3NoEvent, mQ = kP3NoEvent, mN = kP3NoEvent;
    bool taken = false;
    for (int m = 1; m <= maxm; ++m) {
        const auto i = std::size_t(m);
        const int kind = memk[i];
        if (kind == kPlasGirderElastic) continue;
        const auto& num = num_curve[i];
        const auto& cur = cur_curve[i];
        const auto& f = fUnit[i];
        const auto& t = fTotal[i];
        const int planes = kind == kPlasWall ? 1 : 2;
        if (kind == kPlasGirder || kind == kPlasColumn || kind == kPlasWall) {
            for (int p = 0; p < planes; ++p) {
                const auto P = std::size_t(p);
                if (num[3 * P] == 0 && num[3 * P + 1] == 0 && num[6 + 3 * P] == 0 && num[7 + 3 * P] == 0) continue;
                for (int e = 0; e < 2; ++e) {
                    const auto E = std::size_t(e);
                    const bool negSide = kind == kPlasGirder && cur[6 + 3 * P + E] == 2;
                    const int count = num[negSide ? 6 + 3 * P + E : 3 * P + E];
                    const int st = cur[3 * P + E];
                    if (st >= count) continue;
                    const double dM = f[std::size_t(MomentSlot(p, e))], M = t[std::size_t(MomentSlot(p, e))];
                    // -1 marks a moment that does not change with the load. The end is not skipped
                    // at once, since a column with constant moment can still meet its M-N curve
                    // through a changing axial force.
                    const int side = dM > kP3Tiny ? 0 : dM < -kP3Tiny ? 1 : -1;
                    const int next =
                        PlasNextBreak(kind == kPlasColumn, st, count, std::max(side, 0), EndBreaks(m, p, e));
                    // The last break of a column end with an M-N curve: where
                    // its state meets the curve (as in the plane engine).
                    if (kind == kPlasColumn && next == count) {
                        // If the curve gives no usable step, the search falls through to the
                        // stored break moment, which SetMu has set from the curve or which comes
                        // from the input.
                        const double cand = CurveStep(m, p, e);
                        if (cand > kP3Tiny) {
                            if (cand < mF) mF = cand, taken = true;
                            continue;
                        }
                    }
                    if (side < 0) continue;
                    const double target =
                        side == 0 ? BreakMoment(m, p, e, 0, next) : -BreakMoment(m, p, e, 1, next);
                    // Example: a target of 500, a present moment of 200 and 60 per unit load
                    // factor give (500 - 200) / 60 = 5. The negative side works with the negated
                    // break moment.
                    const double cand = std::fabs((target - M) / dM);
                    if (cand > kP3Tiny && cand < mF) mF = cand, taken = true;
                }
            }
        }
        if (kind != kPlasGirder) {
            const double dN = f[0], N = t[0];
            // Tension is negative, so its targets carry a minus sign and are sought only while the
            // axial force falls. Compression has a single strength and is sought while the force
            // rises.
            if (cur[11] < num[11] && dN < -kP3Tiny) {
                const double cand = std::fabs((-ultn[i][std::size_t(cur[11])] - N) / dN);
                if (cand > kP3Tiny && cand < mN) mN = cand, taken = true;
            }
            if (cur[12] < num[12] && dN > kP3Tiny) {
                const double cand = std::fabs((ultn[i][4] - N) / dN);
                if (cand > kP3Tiny && cand < mN) mN = cand, taken = true;
            }
        }
        if (kind != kPlasBrace0 && kind != kPlasBrace1) {
            for (int p = 0; p < planes; ++p) {
                const auto P = std::size_t(p);
                if (cur[3 * P + 2] >= num[3 * P + 2]) continue;
                // Towards the strength on the side the shear is growing to.
                const double dQ = f[std::size_t(ShearSlot(p))], Q = t[std::size_t(ShearSlot(p))];
                if (std::fabs(dQ) <= kP3Tiny) continue;
                const double sigma = dQ > 0 ? 1.0 : -1.0;
                // The sign of the increment picks the side. With Q = -40, a strength of 100 and dQ
                // = 20 the step is (100 + 40) / 20 = 7, the full way through zero to the positive
                // side. A shear already beyond its strength gives a negative value and is passed
                // over.
                const double cand = (sigma * ultq[i][4 * P + std::size_t(cur[3 * P + 2])] - Q) / dQ;
                if (cand > kP3Tiny && cand < mQ) mQ = cand, taken = true;
            }
        }
    }
    if (u_cont == 0) {
        for (int k = 1; k <= maxd; ++k) {
            if (pcnd[k] != 0) continue;
            const double dF = sUnit[k], F = sTotal[k];
            double cand;
            // Springs compete in the group of axial events. A negative capacity of 0.1 or less
            // means that no break is looked for on that side, and SetStatus uses the same test.
            if (dF > kP3Tiny)
                cand = std::fabs((ultp[k] - F) / dF);
            else if (dF < -kP3Tiny && ultb[k] > 0.1)
                cand = std::fabs((-ultb[k] - F) / dF);
            else
                continue;
            if (cand > kP3Tiny && cand < mN) mN = cand, taken = true;
        }
    }
    if (!taken) return 0.0;
    const double dl = std::min({mF, mQ, mN});
    return dl > kP3NoEvent - 1.0 ? 0.0 : dl;
}

// Moves each curve to the state its total forces have reached. The next Refresh picks up the
// changed states and lowers the stiffness. Several members may advance in one call, since forces
// within the tolerances tM, tN and tQ of a break count as having reached it.
int TStrPlas3D::SetStatus() {
    int count = 0;
    for (int m = 1; m <= maxm; ++m) {
        const auto i = std::size_t(m);
        const int kind = memk[i];
        if (kind == kPlasGirderElastic) continue;
        const auto& num = num_curve[i];
        auto& cur = cur_curve[i];
        const auto& t = fTotal[i];
        auto& dm = deform[i];
        auto& hs = hinge_step[i];
        const int planes = kind == kPlasWall ? 1 : 2;
        if (kind == kPlasGirder || kind == kPlasColumn || kind == kPlasWall) {
            for (int p = 0; p < planes; ++p) {
                const auto P = std::size_t(p);
                for (int e = 0; e < 2; ++e) {
                    const auto E = std::size_t(e);
                    const double M = t[std::size_t(MomentSlot(p, e))];
                    // A girder can have different counts for the two directions of bending, so the
                    // sign of the present moment chooses the one that applies.
                    const int cnt = num[kind == kPlasGirder && M < -kP3Tiny ? 6 + 3 * P + E : 3 * P + E];
                    int& st = cur[3 * P + E];
                    if (st >= cnt) continue;
                    // A column end with an M-N curve passes its last break
                    // on the curve (as in the plane engine).
                    const bool column = kind == kPlasColumn;
                    const int adv = PlasEndAdvance(column, st, cnt, M, column ? CurveMoment(m, p, e) : -1.0,
                                                   tM, EndBreaks(m, p, e));
                    if (adv == 0) continue;
                    // An end may pass more than one break in a step; the state is held at the
                    // count so that it does not run past the last one.
                    st = std::min(st + adv, cnt);
                    if (kind == kPlasGirder) cur[6 + 3 * P + E] = M > 0 ? 1 : 2;
                    if (st == cnt) {
                        // The rotation at the last break is kept apart, so the results can show
                        // the rotation at the hinge beside the total that goes on growing.
                        dm[4 + 2 * P + E] = dm[2 * P + E];
                        hs[E] = step;
                        ++count;
                    }
                }
            }
        }
        if (kind != kPlasGirder) {
            const double N = t[0];
            bool reached = false;
            if (cur[11] < num[11] && N < 0 && PlasReached(-N, ultn[i][std::size_t(cur[11])], tN)) {
                ++cur[11];
                reached = reached || cur[11] == num[11];
            }
            if (cur[12] < num[12] && N > 0 && PlasReached(N, ultn[i][4], tN)) {
                ++cur[12];
                reached = reached || cur[12] == num[12];
            }
            if (reached) {
                dm[10] = dm[9];
                hs[3] = step;
                ++count;
            }
        }
        if (kind != kPlasBrace0 && kind != kPlasBrace1) {
            bool advanced = false;
            for (int p = 0; p < planes; ++p) {
                const auto P = std::size_t(p);
                int& st = cur[3 * P + 2];
                // The shear strength is compared with the absolute force. A plane moves one break
                // per call at most, and q_memb counts a plane when it reaches its last one.
                if (st >= num[3 * P + 2] || !PlasReached(std::fabs(t[std::size_t(ShearSlot(p))]),
                                                         ultq[i][4 * P + std::size_t(st)], tQ))
                    continue;
                ++st;
                advanced = true;
                if (st == num[3 * P + 2]) ++q_memb, ++count;
            }
            if (advanced) hs[2] = step;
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
            // With its constant at 0 the spring drops out of the next matrix and takes no further
            // load. The force reached stays in sTotal, and a nonzero pcnd keeps the spring out of
            // later checks.
            sbane[k] = 0.0;
        }
    }
    lastCount = count;
    // -1 reports a shear failure and hides the count, which is why the count is also stored in
    // lastCount. After StrMain has set q_cont to 0 the plain count is returned.
    return q_memb > 0 && q_cont == 1 ? -1 : count;
}

// Updates the break moments of columns with M-N curves. From the last increment it takes the
// straight path of moment against axial force, finds where that path meets the curve and stores
// the moment there as the last break. The result counts the ends whose present moment already
// exceeds the new value, so that StrMain can run SetStatus again.
int TStrPlas3D::SetMu(const std::vector<std::array<double, 12>>& unit,
                      const std::vector<std::array<double, 12>>& total) {
    int over = 0;
    for (int k = 1; k <= ncol; ++k) {
        const auto& id = col_id[std::size_t(k)];
        const int m = id[0];
        if (m < 1 || m > maxm || memk[std::size_t(m)] != kPlasColumn) continue;
        const auto& mn = col_mn[std::size_t(k)];
        const double NL = mn[0];
        const auto& du = unit[std::size_t(m)];
        const auto& tt = total[std::size_t(m)];
        auto& cur = cur_curve[std::size_t(m)];
        const auto& num = num_curve[std::size_t(m)];
        for (int p = 0; p < 2; ++p) {
            for (int e = 0; e < 2; ++e) {
                const auto S = std::size_t(3 * p + e);
                const int nb = id[std::size_t(1 + 2 * p + e)];
                const TPlasMNView blk{mn.data() + 1 + 17 * (2 * p + e)};
                const double dM = du[std::size_t(MomentSlot(p, e))], M = tt[std::size_t(MomentSlot(p, e))];
                const double dN = du[0], N = tt[0];
                int& side = cur[6 + S];
                // Before the first step the direction of the unit moment fixes the side of the
                // end. Later an end without a side, or one whose moment is going back, keeps the
                // capacities it has.
                if (step == 0) {
                    if (dM > kP3Tiny)
                        side = 1;
                    else if (dM < -kP3Tiny)
                        side = 2;
                } else if (side == 0 || (side == 1 && dM < -kP3Tiny) || (side == 2 && dM > kP3Tiny)) {
                    continue;
                }
                if (std::fabs(dM) < kP3Tiny || cur[S] >= num[S]) continue;
                // The axial force at the start of the step, N_L included. Before the first step
                // unit and total are the same array, so this is N_L alone.
                const double N0 = (N - dN) + NL;
                bool found = false;
                int seg = 0;
                double Ns = 0, sigma = 1, h = 0, icpt = 0;
                // Accepts a crossing only in the direction in which the axial force moves. With N0
                // = 100 and a rising force a crossing at 90 is rejected and one at 150 is taken.
                auto onPath = [&](double x) { return dN > 0 ? x >= N0 : x <= N0; };
                if (std::fabs(dN) < kP3Tiny) {
                    Ns = N + NL;
                    for (int q = 1; q < nb && !found; ++q)
                        if (blk.N(q) < Ns && Ns < blk.N(q + 1)) seg = q, found = true;
                } else {
                    // The path is M = h N + icpt with N including N_L. For N_L = 100, N = dN = 20
                    // and M = dM = 400, h is 20 and icpt is 400 - 120 * 20 = -2000, so the moment
                    // is 0 at N = 100 as it should be. A constant axial force has no such slope
                    // and is treated above.
                    h = dM / dN;
                    icpt = M - (NL + N) * h;
                    // The curve holds one sign of moment; the second pass mirrors it with sigma =
                    // -1 for the negative side. The first segment with a valid crossing ends the
                    // search.
                    for (int sg = 0; sg < 2 && !found; ++sg) {
                        sigma = sg == 0 ? 1.0 : -1.0;
                        for (int q = 1; q < nb && !found; ++q) {
                            // Setting the segment A x^2 + B x + C equal to h x + icpt gives A x^2
                            // + (B - h) x + (C - icpt) = 0. A straight segment leaves the linear
                            // equation, and a negative discriminant means that the path misses the
                            // parabola.
                            const double A = sigma * blk.a(q), B = sigma * blk.b(q), C = sigma * blk.c(q);
                            double x;
                            if (std::fabs(A) <= kP3Tiny) {
                                if (std::fabs(B - h) < kP3Tiny) continue;
                                x = (icpt - C) / (B - h);
                            } else {
                                const double disc = (B - h) * (B - h) - 4.0 * A * (C - icpt);
                                if (disc < 0) continue;
                                const double r1 = (-(B - h) - std::sqrt(disc)) / (2.0 * A);
                                const double r2 = (-(B - h) + std::sqrt(disc)) / (2.0 * A);
                                x = dN > 0 ? std::max(r1, r2) : std::min(r1, r2);
                            }
                            // A root counts only inside the segment it was computed from, since
                            // beyond those bounds another set of coefficients holds.
                            if (blk.N(q) < x && x < blk.N(q + 1) && onPath(x)) Ns = x, seg = q, found = true;
                        }
                    }
                }
                if (!found) continue;
                const double Mstar = std::fabs(blk.a(seg) * Ns * Ns + blk.b(seg) * Ns + blk.c(seg));
                if (std::fabs(M) > Mstar) ++over;
                const int n = num[S];
                BreakMomentRef(m, p, e, 0, n) = BreakMomentRef(m, p, e, 1, n) = Mstar;
                // The first break is adjusted only for an end with two breaks that has not passed
                // the first. Changing it later would alter the ratio the end is already using.
                if (n != 2 || cur[S] != 0) continue;
                double Nc;
                bool onSide = true;
                if (std::fabs(dN) < kP3Tiny) {
                    Nc = N + NL;
                } else {
                    const double den = sigma * blk.d(0) - h;
                    if (std::fabs(den) < kP3Tiny) continue;
                    // The first break follows the straight line d(0) N + d(1), and Nc is the axial
                    // force where the path meets it. If that point lies behind the start of the
                    // step, Mc stays at Mstar.
                    Nc = -(sigma * blk.d(1) - icpt) / den;
                    onSide = onPath(Nc);
                }
                double Mc = Mstar;
                if (onSide) {
                    Mc = std::fabs(Nc * blk.d(0) + blk.d(1));
                    if (Mstar > Mc) {
                        // alpha is the stiffness ratio of the secant to the last break; from it
                        // follows the slope between the two breaks. With Mc = 100, Mstar = 300 and
                        // alpha = 0.3 the ratio is (300 - 100) / (300 / 0.3 - 100) = 200 / 900 =
                        // 0.22.
                        const double alpha = Nc * blk.d(2) + blk.d(3);
                        if (alpha > 0 && Mstar / alpha > Mc)
                            ultm[std::size_t(m)][std::size_t(16 * p + 8 + e * 2)] =
                                (Mstar - Mc) / (Mstar / alpha - Mc);
                    }
                }
                BreakMomentRef(m, p, e, 0, 1) = BreakMomentRef(m, p, e, 1, 1) = Mc;
            }
        }
    }
    return over;
}

// Judges the step just summed, first by drift and then by stiffness, and returns 0 or a
// termination code. driftExceeded is kept apart from the code because it refers to the user's
// limit even after driftLimit has been raised.
int TStrPlas3D::Colapse(double dl) {
    driftExceeded = false;
    if (method == 1) {
        bool over = false;
        // With method 1 the drift of a load point is taken from the angles of the columns assigned
        // to it. The limit is returned after the loop, so that a later point past the absolute
        // bound takes precedence over an earlier one past its limit.
        for (int p = 0; p < npld; ++p) {
            double sum = 0, top = 0;
            int n = 0;
            for (int k = 1; k <= ncol; ++k) {
                const auto& id = col_id[std::size_t(k)];
                if (id[5] != p || id[0] < 1 || id[0] > maxm || memk[std::size_t(id[0])] != kPlasColumn) continue;
                const double a = std::fabs(deform[std::size_t(id[0])][8]);
                sum += a, top = std::max(top, a), ++n;
            }
            meanDrift[std::size_t(p)] = n > 0 ? sum / n : 0.0;
            maxDrift[std::size_t(p)] = top;
            if (top > stopLimit[std::size_t(p)]) driftExceeded = true;
            if (top > kP3AngleBound) return kPlasDriftBound;
            over = over || top > driftLimit[std::size_t(p)];
        }
        if (over) return kPlasDriftLimit;
    } else {
        double prev = 0;
        for (int p = 0; p < npld; ++p) {
            const double x = tDisp[std::size_t(loadEq[std::size_t(p)])];
            // Here the drift is the difference between the displacements of consecutive load
            // points, the first one against 0. The load points therefore have to be listed in the
            // order of the storeys.
            const double d = std::fabs(x - prev);
            prev = x;
            if (d > stopLimit[std::size_t(p)]) driftExceeded = true;
            if (d > kP3DriftBound) return kPlasDriftBound;
            if (d > driftLimit[std::size_t(p)]) return kPlasDriftLimit;
        }
    }
    for (int p = 0; p < npld; ++p) {
        const double dP = dl * loadVal[std::size_t(p)];
        const double dU = dDisp[std::size_t(loadEq[std::size_t(p)])];
        if (std::fabs(dP) <= kP3Tiny || std::fabs(dU) <= kP3Tiny) continue;
        // Stiffness of the load point in this step: load increment over displacement increment. A
        // value under rK times the reference ends the run, as does a change of sign, where the
        // point moves against its earlier direction. With rK = 0.02 and a reference of 500 the
        // limit is 10.
        const double k = dP / dU;
        double& ref = refStiff[std::size_t(p)];
        if (step == 1) {
            ref = k;
        } else if (step > 1) {
            if (std::fabs(k) < rK * std::fabs(ref)) return kPlasStiffnessLoss;
            if ((ref > 0 && k < 0) || (ref < 0 && k > 0)) return kPlasDriftBound;
        }
    }
    return 0;
}

// --- Results -----------------------------------------------------------------------------

void TStrPlas3D::OutResult() {
    for (int p = 0; p < npld; ++p) {
        const auto i = std::size_t(p);
        record.Levels.Load[i] = lambda * loadVal[i];
        record.Levels.Displacement[i] = tDisp[std::size_t(loadEq[i])];
        record.Levels.MeanDrift[i] = method == 1 ? meanDrift[i] : 0.0;
        record.Levels.MaxDrift[i] = method == 1 ? maxDrift[i] : 0.0;
    }
    for (int k = 1; k <= maxd; ++k) {
        TPlasSpringStep& r = record.Springs[std::size_t(k - 1)];
        r.State = pcnd[k];
        r.YieldStep = pcnd_step[k];
        r.Force = sTotal[k];
    }
    for (int m = 1; m <= maxm; ++m) {
        const auto i = std::size_t(m);
        const int kind = memk[i];
        TPlasMemberStep& r = record.Members[i - 1];
        r.Kind = kind;
        const auto& cur = cur_curve[i];
        const auto& num = num_curve[i];
        // The plane the building is pushed in: a column loaded along X bends
        // about its local z.
        const int p = kind == kPlasColumn && ndir == 0 ? 1 : 0;
        const auto P = std::size_t(p);
        // A curve at its last break is shown as 2, whether it has one break or two, so a reader
        // sees the end of the curve without knowing the count.
        auto state = [](int st, int count) { return count > 0 && st >= count ? 2 : st; };
        for (std::size_t e = 0; e < 2; ++e) {
            const int count = kind == kPlasGirder && cur[6 + 3 * P + e] == 2 ? num[6 + 3 * P + e] : num[3 * P + e];
            r.I[e] = state(cur[3 * P + e], count);
        }
        r.I[2] = state(cur[3 * P + 2], num[3 * P + 2]);
        r.I[3] = state(cur[11], num[11]);
        r.I[4] = state(cur[12], num[12]);
        for (std::size_t k = 0; k < 4; ++k) r.I[5 + k] = hinge_step[i][k];
        const auto& t = fTotal[i];
        const std::size_t q = std::size_t(ShearSlot(p)), mA = std::size_t(MomentSlot(p, 0)),
                          mB = std::size_t(MomentSlot(p, 1));
        // Order of the forces: axial, shear and moment at end A, then the same at end B. The
        // branches below change signs by kind and loading direction for the output alone; fTotal
        // is not altered.
        double F[6] = {t[0], t[q], t[mA], t[6], t[6 + q], t[mB]};
        if (kind == kPlasWall) {
        } else if (kind == kPlasGirder || kind == kPlasGirderElastic) {
            F[4] = -F[4], F[2] = -F[2], F[5] = -F[5];
        } else if (kind == kPlasColumn && ndir == 1) {
            F[1] = -F[1], F[4] = -F[4];
        } else {
            F[1] = -F[1], F[4] = -F[4], F[2] = -F[2], F[5] = -F[5];
        }
        std::copy(F, F + 6, r.F.begin());
        const auto& d = deform[i];
        r.V = {std::fabs(d[2 * P]), std::fabs(d[4 + 2 * P]), std::fabs(d[2 * P + 1]), std::fabs(d[5 + 2 * P]), 0, 0,
               0, 0, std::fabs(d[9]), std::fabs(d[10])};
        if (kind == kPlasColumn) {
            r.V[4] = BreakMoment(m, p, 0, 0, 1);
            r.V[5] = BreakMoment(m, p, 1, 0, 1);
            r.V[6] = BreakMoment(m, p, 0, 0, 2);
            r.V[7] = BreakMoment(m, p, 1, 0, 2);
            // The ultimate strength of an end with an M-N curve is the
            // curve's moment at the end's axial force in this step.
            for (int e = 0; e < 2; ++e) {
                const int n = num[3 * P + std::size_t(e)];
                const double mu = CurveMoment(m, p, e);
                // The index 2 + 2 * n + e is 4 or 5 for an end with one break and 6 or 7 for an
                // end with two, so the value replaces the last break of that end. A negative mu
                // means there is no curve, and the stored moment stays.
                if ((n == 1 || n == 2) && mu >= 0) r.V[std::size_t(2 + 2 * n + e)] = mu;
            }
        }
    }
    writer.Write(record).Raise();
    if (OnStep) OnStep(record);
}

// --- The run -----------------------------------------------------------------------------

int TStrPlas3D::StrMain(const QString& base) {
    Summary = {};
    // Old results go first, so that a run that stops early cannot leave them behind to be taken
    // for its own.
    if (!PlasClearResults(base)) {
        const QString path = PlasFileName(base, TPlasFile::St2);
        kv::TIOResult::Failure(kv::ioAccessDenied, path,
                               QStringLiteral("ファイル %1 を削除できません。").arg(path))
            .Raise();
    }
    bool sound = false;
    {
        // The inner block frees the input records before the step loop starts; Setup has moved
        // what the engine needs into its own arrays.
        TPlasInput3D input;
        ReadPlasInput(base, input).Raise();
        sound = Setup(input);
    }
    const TPlasStepLayout layout{npld, maxd, maxm};
    writer.Open(base, layout).Raise();

    int code = 0, capCode = 0, capStep = 0, firstHinge = 0;
    bool capacity = false;
    // Shared by both SetStatus calls of a step. A shear failure replaces the code set by Colapse,
    // and the first step in which a curve reaches its end is remembered.
    auto hinged = [&](int r) {
        if (r == -1) code = kPlasShearFailure;
        if (lastCount > 0 && firstHinge == 0) firstHinge = step;
    };
    if (!sound) code = kPlasUnstable;
    Times = {};
    using TClock = std::chrono::steady_clock;
    auto seconds = [](TClock::time_point t0) {
        return std::chrono::duration<double>(TClock::now() - t0).count();
    };
    while (sound) {
        auto t0 = TClock::now();
        Solver.Clear();
        const int assembled = Matrix();
        Times.tAssembly += seconds(t0);
        if (assembled != 0) {
            code = kPlasUnstable;
            break;
        }
        // Gauss solves in place, so the load pattern is copied into uUnit and comes back as the
        // displacements for a load factor of 1.
        std::copy(pLoad.begin(), pLoad.end(), uUnit.begin());
        if (Gauss(0, nullptr) != 0 || Gauss(2, uUnit.data()) != 0) {
            code = kPlasUnstable;
            break;
        }
        // A sudden growth of the unit displacements shows that the last event has nearly turned
        // the frame into a mechanism. With a limit of 50, a component that goes from 0.02 to 1.2
        // gives 60 and ends the run. In the first step uPrev is 0 and nothing is compared.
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
        // The curves need a first direction before any force has been applied. The unit forces
        // serve as both increment and total, so the path starts at N_L with zero moment.
        if (step == 0) SetMu(fUnit, fUnit);

        const double dl = Increase();
        if (dl < kP3Tiny) {
            code = kPlasNoEvent;
            break;
        }
        Summation(dl);
        code = Colapse(dl);
        // These two codes end the run before the step is counted, so the increment already summed
        // gets no record and step still names the last one written.
        if (code == kPlasStiffnessLoss || code == kPlasDriftBound) break;

        ++step;
        hinged(SetStatus());
        // If a new capacity lies under the moment an end already carries, the states are checked
        // once more, so that the end softens in this step and not an event later.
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
        // The first of these codes marks the capacity. After a drift limit or a shear failure the
        // push goes on beyond it, with shear failures no longer reported and the drift held to the
        // absolute bound alone.
        if ((code == kPlasDriftLimit || code == kPlasShearFailure || code == kPlasStepLimit) && !capacity) {
            capacity = true;
            capStep = code == kPlasDriftLimit && step > 1 ? step - 1 : step;
            capCode = code;
            q_cont = 0;
            std::fill(driftLimit.begin(), driftLimit.end(), method == 1 ? kP3AngleBound : kP3DriftBound);
        }
        if (stop) break;
    }
    // When nothing marked the capacity, the reason for the end of the run and the last completed
    // step stand for it.
    if (!capacity) capCode = code, capStep = step;
    // The step file is closed before the summary is written. An error here raises, and no summary
    // appears for an incomplete step file.
    writer.Close().Raise();

    Summary.CapacityCode = capCode;
    Summary.LastStep = step;
    Summary.CapacityStep = std::max(capStep, 1);
    Summary.RecordLength = static_cast<int32_t>(layout.RecordLength());
    Summary.FirstHingeStep = firstHinge;
    Summary.q_cont = q_cont;
    Summary.LastCode = code;
    WritePlasSummary(base, Summary).Raise();
    Solver.Release();
    return 1;
}
