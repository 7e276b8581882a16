// Element layer of the frame solver: local axes, the 12 x 12 frame member
// stiffness (rigid zones, end springs, pins, shear deformation), the wall
// panel as an equivalent column, and the transformations to global axes and
// to the shared DOFs of a rigid floor.
#include "stress/Str3DElement.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace str3d {

namespace {

// Fills one TStr3DElement step by step. MembMatrix sets the axes, has MembStiff and MembTerms
// reduce each bending plane to ten coefficients, and MembLocal spreads them over membx. WallMatrix
// picks its own code angle, condenses the panel to a six-DOF column in skk and expands that
// through trw to eight corner values in membx. TransMatrix1 reads the axes left in el.tr, so it
// must follow a successful MembMatrix or WallMatrix; TransMatrix2 needs only coordinates and the
// master table.
constexpr double Pi = std::numbers::pi;

// Axes and length of member m for the code angle `angle`.
bool Axes(const TStr3DModel& model, int m, double angle, TStr3DElement& el) {
    const auto& memid = model.memid;
    const auto &noda = model.noda, &nodb = model.nodb, &nodc = model.nodc, &nodd = model.nodd;
    const auto &xcod = model.xcod, &ycod = model.ycod, &zcod = model.zcod;
    auto& tr = el.tr;
    double dx, dy, dz;
    if (memid[m] == 1) {
        // Wall: from the midpoint of edge a-b to the midpoint of edge c-d.
        const int a = noda[m], b = nodb[m], c = nodc[m], d = nodd[m];
        dx = 0.5 * (xcod[c] + xcod[d] - xcod[a] - xcod[b]);
        dy = 0.5 * (ycod[c] + ycod[d] - ycod[a] - ycod[b]);
        dz = 0.5 * (zcod[c] + zcod[d] - zcod[a] - zcod[b]);
    } else {
        dx = xcod[nodb[m]] - xcod[noda[m]];
        dy = ycod[nodb[m]] - ycod[noda[m]];
        dz = zcod[nodb[m]] - zcod[noda[m]];
    }
    const double len2 = dx * dx + dy * dy + dz * dz;
    if (len2 < 0.001) return false;
    const double len = std::sqrt(len2);
    el.fLength = len;
    el.fCodeAngle = angle;
    const double ex = dx / len, ey = dy / len, ez = dz / len;
    const double c = std::cos(angle), s = std::sin(angle);
    tr[0][0] = ex, tr[0][1] = ey, tr[0][2] = ez;
    // An upright axis has no plan direction, and the general branch would divide by a cc near
    // zero. Here the angle turns the section from global X instead: for ez = 1 and angle 0, local
    // y is (1,0,0) and local z is (0,1,0). The factor ez keeps the set right-handed when the
    // member points down.
    if (std::fabs(dx) < 0.001 && std::fabs(dy) < 0.001) {
        tr[1][0] = ez * c, tr[1][1] = s, tr[1][2] = 0.0;
        tr[2][0] = -ez * s, tr[2][1] = c, tr[2][2] = 0.0;
    } else {
        // At angle 0 local y is horizontal and local z has the upward component cc. A member along
        // +X gets y = (0,1,0) and z = (0,0,1); an angle of 90 degrees turns these to (0,0,1) and
        // (0,-1,0).
        const double cc = std::sqrt(ex * ex + ey * ey);
        const double y0[3] = {-ey / cc, ex / cc, 0.0};
        const double z0[3] = {-ex * ez / cc, -ey * ez / cc, cc};
        for (int k = 0; k < 3; ++k) {
            tr[1][k] = c * y0[k] + s * z0[k];
            tr[2][k] = -s * y0[k] + c * z0[k];
        }
    }
    return true;
}

} // namespace

// Mode 1 stops after the axes, length and code angle, leaving membx untouched. A false return
// means the member is too short for axes.
bool MembMatrix(const TStr3DModel& model, int m, int mode, TStr3DElement& el) {
    if (!Axes(model, m, model.coda[m], el)) return false;
    if (mode == 1) return true;

    const auto &engm = model.engm, &porm = model.porm;
    const auto &rigd_y = model.rigd_y, &rigd_z = model.rigd_z, &zban_y = model.zban_y, &zban_z = model.zban_z;
    const auto &mcnd_x = model.mcnd_x, &mcnd_y = model.mcnd_y, &mcnd_z = model.mcnd_z;
    const auto &gint_x = model.gint_x, &gint_y = model.gint_y, &gint_z = model.gint_z;
    const auto &area_x = model.area_x, &area_y = model.area_y, &area_z = model.area_z;
    const double len = el.fLength;
    const double e = engm[m];
    const double g = e / ((porm[m] + 1.0) * 2.0);
    double p = rigd_y[2 * m], q = rigd_y[2 * m + 1];
    double r = rigd_z[2 * m], t = rigd_z[2 * m + 1];
    // Both rigid zones of a plane are dropped together when less than 0.1 would stay flexible.
    // MembStiff falls back to the full length by the same limit, so the offsets given to MembLocal
    // must vanish too. With length 3 and zones 1.5 and 1.45, 0.05 is left and both become 0.
    if (len - p - q < 0.1) p = q = 0.0;
    if (len - r - t < 0.1) r = t = 0.0;
    double bb[10], cz[10];
    // Bending about local y goes with the shear area along local z, and the other way round in the
    // next call.
    MembStiff(mcnd_y[2 * m], mcnd_y[2 * m + 1], zban_y[2 * m], zban_y[2 * m + 1], p, q, gint_y[m], area_z[m],
              g, e, len, bb);
    MembStiff(mcnd_z[2 * m], mcnd_z[2 * m + 1], zban_z[2 * m], zban_z[2 * m + 1], r, t, gint_z[m], area_y[m],
              g, e, len, cz);

    // Torsion and axial stiffness use the full length; rigid zones shorten only the bending
    // length.
    const double gj = g * gint_x[m] / len;
    MembLocal(e * area_x[m] / len, gj, mcnd_x[2 * m] == 0, mcnd_x[2 * m + 1] == 0, bb, p, q, cz, r, t, el);
    return true;
}

void MembLocal(double ea, double gj, bool torI, bool torJ, const double bb[10], double p, double q,
               const double cz[10], double r, double t, TStr3DElement& el) {
    auto& membx = el.membx;
    std::memset(membx, 0, sizeof(membx));
    // K takes 1-based DOF numbers. Only the lower triangle (i >= j) may be written through it,
    // since the closing loop overwrites the upper one with its mirror.
    auto K = [&membx](int i, int j) -> double& { return membx[i - 1][j - 1]; };
    K(1, 1) = K(7, 7) = ea;
    K(7, 1) = -ea;
    if (torI) K(4, 4) = gj;
    if (torJ) K(10, 10) = gj;
    if (torI && torJ) K(10, 4) = -gj;
    // Bending about local z: DOFs 2, 6, 8, 12.
    K(2, 2) = cz[0];
    K(6, 2) = cz[1] + cz[0] * r;
    // The flexible end moves by the node's translation plus r times its rotation, which gives the
    // terms in r and r squared. With cz[0..2] = 12, 6, 4 and r = 0.5 the result is 4 + 6 + 3 = 13.
    K(6, 6) = cz[2] + 2.0 * cz[1] * r + cz[0] * r * r;
    K(8, 2) = -cz[0];
    K(8, 6) = -(cz[1] + cz[0] * r);
    K(8, 8) = cz[0];
    K(12, 2) = cz[6] + cz[0] * t;
    K(12, 6) = cz[7] + cz[6] * r + cz[1] * t + cz[0] * r * t;
    K(12, 8) = -(cz[6] + cz[0] * t);
    K(12, 12) = cz[9] + 2.0 * cz[6] * t + cz[0] * t * t;
    // Bending about local y: DOFs 3, 5, 9, 11.
    K(3, 3) = bb[0];
    // The translation-rotation terms have the opposite sign to those about z, because a positive
    // turn about y lowers local z along the member.
    K(5, 3) = -(bb[1] + bb[0] * p);
    K(5, 5) = bb[2] + 2.0 * bb[1] * p + bb[0] * p * p;
    K(9, 3) = -bb[0];
    K(9, 5) = bb[1] + bb[0] * p;
    K(9, 9) = bb[0];
    K(11, 3) = -(bb[6] + bb[0] * q);
    K(11, 5) = bb[7] + bb[6] * p + bb[1] * q + bb[0] * p * q;
    K(11, 9) = bb[6] + bb[0] * q;
    K(11, 11) = bb[9] + 2.0 * bb[6] * q + bb[0] * q * q;
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j) membx[i][j] = membx[j][i];
}

// Fills a[10] with the upper triangle, column by column, of the 4 x 4 matrix for translation and
// rotation at I, then at J. The rigid lengths only shorten the span here; their lever arms are
// added in MembLocal.
void MembStiff(int codeI, int codeJ, double springI, double springJ, double rigidI, double rigidJ,
               double inertia, double shearArea, double shearMod, double young, double length, double a[10]) {
    double lf = length - rigidI - rigidJ;
    if (lf < 0.1) lf = length;
    const double ei = young * inertia;
    // Fixity runs from 0 (code 1, pinned) to 1 (rigid). A spring of k = 6 EI / lf gives 0.5; with
    // the far end rigid and no shear deformation, MembTerms then yields a[2] = 2.4 EI / lf, the
    // same as that spring in series with 4 EI / lf.
    auto fixity = [&](int code, double k) {
        if (code == 1) return 0.0;
        if (code == 2) return k / (k + 6.0 * ei / lf);
        return 1.0;
    };
    const double ai = fixity(codeI, springI), aj = fixity(codeJ, springJ);
    // w is the share of translational stiffness left after shear deformation, 1 meaning none is
    // counted. A shear area of 0.1 or less therefore leaves shear deformation out instead of
    // making the member infinitely soft.
    double w = 1.0;
    if (shearArea > 0.1) {
        const double gs = shearMod * shearArea / lf;
        w = gs / (gs + 12.0 * ei / (lf * lf * lf));
    }
    MembTerms(ai, aj, w, ei, lf, a);
}

void MembTerms(double ai, double aj, double w, double ei, double lf, double a[10]) {
    // For fixities and w between 0 and 1 no part of h is negative, so it vanishes only when all
    // three are 0. With all three at 1, h = 6 and the familiar 12, 6, 4 and 2 coefficients result;
    // with aj = 0 instead, h = 4 and a[2] = 3 EI / lf.
    const double h = 2.0 * w + aj + aj * w + (1.0 - 4.0 * aj * (w - 1.0) + w) * ai;
    if (h == 0.0) {
        // Both ends free to turn and no shear stiffness: no bending terms.
        for (int k = 0; k < 10; ++k) a[k] = 0.0;
        return;
    }
    const double k3 = 12.0 * ei / (lf * lf * lf), k2 = 12.0 * ei / (lf * lf), k1 = 6.0 * ei / lf;
    a[0] = k3 * w * (ai + aj + 4.0 * ai * aj) / h;
    a[1] = k2 * ai * w * (2.0 * aj + 1.0) / h;
    a[2] = k1 * ai * (2.0 * w + aj + aj * w) / h;
    a[3] = -a[0];
    a[4] = -a[1];
    a[5] = a[0];
    a[6] = k2 * aj * w * (2.0 * ai + 1.0) / h;
    a[7] = k1 * ai * aj * (3.0 * w - 1.0) / h;
    a[8] = -a[6];
    a[9] = k1 * aj * (2.0 * w + ai + ai * w) / h;
}

// A false return means corners a and b coincide in plan, or the midpoints of the two edges lie too
// close for axes.
bool WallMatrix(const TStr3DModel& model, int m, TStr3DElement& el) {
    const auto &xcod = model.xcod, &ycod = model.ycod, &zcod = model.zcod;
    const auto &engm = model.engm, &porm = model.porm;
    const auto &gint_y = model.gint_y, &area_x = model.area_x, &area_z = model.area_z;
    auto& membx = el.membx;
    auto& skk = el.skk;
    auto& trw = el.trw;
    const int a = model.noda[m], b = model.nodb[m], c = model.nodc[m], d = model.nodd[m];
    const double xa = xcod[a], ya = ycod[a], xb = xcod[b], yb = ycod[b];
    if (std::fabs(xa - xb) < 0.001 && std::fabs(ya - yb) < 0.001) return false;

    // Code angle from the plan direction of a-b and the plan offset of the
    // edge midpoints, so that local z lies in the wall plane.
    const double cx = 0.5 * (xa + xb) - 0.5 * (xcod[c] + xcod[d]);
    const double by = 0.5 * (ya + yb) - 0.5 * (ycod[c] + ycod[d]);
    const bool sameX = std::fabs(xa - xb) < 0.001, sameY = std::fabs(ya - yb) < 0.001;
    double th;
    if (!sameX && !sameY) {
        const double base = std::atan((yb - ya) / (xb - xa));
        if (xa < xb) {
            th = base + Pi / 2;
            // Axes measures the angle from global X for an upright axis but from the direction of
            // lean for a sloping one, so the same wall direction needs another angle once the wall
            // leans.
            if (by < -0.001) th -= Pi;
        } else {
            th = base - Pi / 2;
        }
    } else if (sameY) {
        if (xa > xb) {
            th = -Pi / 2;
        } else if (std::fabs(cx) < 0.001) {
            // For an upright wall with a to b along +X the angle is 90 degrees, and Axes then
            // gives local z = (-1,0,0), pointing from b to a.
            th = Pi / 2;
            if (by < -0.001) th -= Pi;
        } else {
            th = cx >= 0.001 ? -Pi : 0.0;
            if (by > 0.001)
                th = Pi / 2;
            else if (by < -0.001)
                th = -Pi / 2;
        }
    } else {
        if (ya >= yb)
            th = 0.0;
        else if (std::fabs(cx) >= 0.001)
            th = cx >= 0 ? -Pi / 2 : Pi / 2;
        else if (by <= -0.001)
            th = 0.0;
        else
            th = Pi;
    }
    if (!Axes(model, m, th, el)) return false;
    const double h = el.fLength;
    const double e = engm[m];
    const double g = e / ((porm[m] + 1.0) * 2.0);
    double s[10];
    // The equivalent column is rigidly connected at both ends, without springs or rigid zones.
    MembStiff(0, 0, 0.0, 0.0, 0.0, 0.0, gint_y[m], area_z[m], g, e, h, s);

    std::memset(skk, 0, sizeof(skk));
    auto K6 = [&skk](int i, int j) -> double& { return skk[i - 1][j - 1]; };
    const double ea = e * area_x[m] / h;
    K6(1, 1) = K6(4, 4) = ea;
    K6(4, 1) = -ea;
    K6(2, 2) = K6(5, 5) = s[0];
    K6(5, 2) = -s[0];
    K6(3, 2) = s[1];
    K6(5, 3) = -s[1];
    K6(3, 3) = s[2];
    K6(6, 2) = s[6];
    K6(6, 5) = -s[6];
    K6(6, 3) = s[7];
    K6(6, 6) = s[9];
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) skk[i][j] = skk[j][i];

    // T_w: 8 in-plane corner values (a, b, c, d: along local x, along local z)
    // to axial, shear and rotation of edge a-b, then of edge c-d.
    std::memset(trw, 0, sizeof(trw));
    auto edge = [&](int row, int n1, int n2, int col) {
        const double w = std::hypot(xcod[n2] - xcod[n1], ycod[n2] - ycod[n1]);
        const double phi = std::atan((zcod[n2] - zcod[n1]) / h);
        trw[row][col] = trw[row][col + 2] = 0.5;
        trw[row + 1][col + 1] = trw[row + 1][col + 3] = 0.5;
        // On a level edge the rotation is the difference of the two axial movements over the plan
        // width: 0.002 over a width of 4 gives 0.0005. If c and d coincide in plan, the row stays
        // zero, which avoids the division and leaves that edge without rotation.
        if (w > 0.0) {
            trw[row + 2][col] = -std::cos(phi) / w;
            trw[row + 2][col + 2] = std::cos(phi) / w;
            trw[row + 2][col + 1] = -std::sin(phi) / w;
            trw[row + 2][col + 3] = std::sin(phi) / w;
        }
    };
    edge(0, a, b, 0);
    edge(3, c, d, 4);

    // K8 = T_w^T K6 T_w.
    double kt[6][8];
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 8; ++j) {
            double sum = 0;
            for (int k = 0; k < 6; ++k) sum += skk[i][k] * trw[k][j];
            kt[i][j] = sum;
        }
    // Only the leading 8 x 8 block of membx is filled for a wall; the rest stays zero.
    std::memset(membx, 0, sizeof(membx));
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            double sum = 0;
            for (int k = 0; k < 6; ++k) sum += trw[k][i] * kt[k][j];
            membx[i][j] = sum;
        }
    return true;
}

// Mode 0 repeats tr for the two translation and two rotation triples of a member. Any other mode
// gives 8 rows by 12 columns, projecting each corner's global translation on local x and local z
// in the column order of trw.
void TransMatrix1(int mode, TStr3DElement& el) {
    auto& tranx = el.tranx;
    const auto& tr = el.tr;
    std::memset(tranx, 0, sizeof(tranx));
    if (mode == 0) {
        for (int blk = 0; blk < 4; ++blk)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) tranx[3 * blk + i][3 * blk + j] = tr[i][j];
    } else {
        for (int l = 0; l < 4; ++l)
            for (int j = 0; j < 3; ++j) {
                tranx[2 * l][3 * l + j] = tr[0][j];
                tranx[2 * l + 1][3 * l + j] = tr[2][j];
            }
    }
}

// In modes 0 and 1 m is a member, otherwise it is a node. A false return means that no node
// follows a master and tran2 is the identity of the chosen size.
bool TransMatrix2(const TStr3DModel& model, int m, int mode, TStr3DElement& el) {
    const auto& nodid = model.nodid;
    const auto &xcod = model.xcod, &ycod = model.ycod;
    const auto &noda = model.noda, &nodb = model.nodb, &nodc = model.nodc, &nodd = model.nodd;
    auto& tran2 = el.tran2;
    std::memset(tran2, 0, sizeof(tran2));
    const int size = mode == 0 ? 12 : (mode == 1 ? 16 : 3);
    for (int i = 0; i < size; ++i) tran2[i][i] = 1.0;
    bool any = false;
    // Couples the X and Y translation in rows rx, rx + 1 to the floor
    // rotation in column rz, for a node that follows a master.
    auto couple = [&](int node, int rx, int rz) {
        const int master = nodid[node];
        if (master <= 0) return;
        // This is the small-rotation motion of a rigid floor. A node 3 further in X and 2 further
        // in Y than its master moves by -0.002 and +0.003 for a floor rotation of 0.001.
        tran2[rx][rz] = ycod[master] - ycod[node];
        tran2[rx + 1][rz] = xcod[node] - xcod[master];
        any = true;
    };
    if (mode == 0) {
        couple(noda[m], 0, 5);
        couple(nodb[m], 6, 11);
    } else if (mode == 1) {
        const int corners[4] = {noda[m], nodb[m], nodc[m], nodd[m]};
        // Wall corners have translations only, so the floor rotations take four extra columns, 12
        // to 15, one for each corner.
        for (int l = 0; l < 4; ++l) couple(corners[l], 3 * l, 12 + l);
    } else {
        couple(m, 0, 2);
    }
    return any;
}

} // namespace str3d
