#pragma once
// A column end's M-N curve as both push-over engines read it: the curve's
// moment at an axial force, whether an end has reached its curve, the
// load-factor increment that brings an end's state to its curve, and the
// flexure rules of both engines that decide which break an end aims at and
// which breaks it passes.
#include "ultimate/PlasFiles.h"

#include <array>

// An M-N block (TPlasMNBlock) read in place: boundary and segment k count
// from 1 as in the file, d(0) .. d(3) are d0 .. d3.
struct TPlasMNView {
    const double* v;
    double N(int k) const { return v[kPlasMNBoundary + k - 1]; }
    double a(int k) const { return v[kPlasMNSegment + 3 * (k - 1)]; }
    double b(int k) const { return v[kPlasMNSegment + 3 * (k - 1) + 1]; }
    double c(int k) const { return v[kPlasMNSegment + 3 * (k - 1) + 2]; }
    double d(int k) const { return v[kPlasMNCrack + k]; }

    // The curve's moment (kN cm, a magnitude) at the axial force n (kN,
    // compression positive, the long-term force included) over the nb
    // boundaries in use: |a n^2 + b n + c| of the first segment k with
    // N_k <= n <= N_k+1.  Below N_1 or above N_nb the end has reached its
    // axial strength and carries no moment: 0.  Fewer than two boundaries
    // make no curve: -1.
    double Moment(int nb, double n) const;
};

// Whether a column end's moment m has reached, within the tolerance tol,
// the moment mu of its curve at its current axial force
// (TPlasMNView::Moment): an end reaches its last break only on its curve,
// wherever the loading line through its state meets the curve.  An end
// without a curve (mu < 0) always has.
bool PlasOnCurve(double m, double mu, double tol);

// The smallest load-factor increment x > 1e-10 at which the state (n + x dn,
// m + x dm) of a column end (kN, kN cm; n with the long-term force) reaches
// its curve on either side, found segment by segment from
// a (n + x dn)^2 + b (n + x dn) + c = +-(m + x dm).  -1 when the end has no
// curve, already lies outside it, or its state does not reach it within
// the boundaries in use.
double PlasCurveStep(const TPlasMNView& curve, int nb, double m, double n, double dm, double dn);

// The break moments of one flexure end (kN cm, magnitudes): [side][s - 1],
// side 0 positive, 1 negative, break s = 1, 2.
using TPlasEndBreaks = std::array<std::array<double, 2>, 2>;

// The break (1 or 2) the next event of a flexure end at state st of its
// count cnt aims at, its moment moving to the given side: st + 1, or 2 for a
// column end with a two-point curve still at state 0 whose first break on
// that side lies above its second (the end goes from state 0 to 2 at once).
int PlasNextBreak(bool column, int st, int cnt, int side, const TPlasEndBreaks& brk);

// How many breaks (0, 1 or 2) a flexure end at state st of its count cnt
// passes at its moment m (kN cm, signed), within the tolerance tol: the
// next break on the side of m, or the second at once for a column end with
// a two-point curve at state 0 whose (1 - tol) x second positive break lies
// below its first.  A column end whose next break is its last and that has
// an M-N curve (mu, the curve's moment at its current axial force, not
// negative) passes it on its curve and only there (PlasOnCurve), wherever
// the loading line puts its break moment: that moment is taken along the
// previous step's direction and lies off the curve when the direction has
// changed.  Short of its curve, an end that jumps over its crack still
// passes the crack.
int PlasEndAdvance(bool column, int st, int cnt, double m, double mu, double tol, const TPlasEndBreaks& brk);
