// Eigenvalue analysis of the story model.  All arithmetic in double.
#include "calc/Eigen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv6 {

namespace {

// Both iterations stop when the eigenvalue estimate changes by less than
// this and the shape has settled as well: the estimate settles long before
// the shape, and an unsettled shape gives wrong mode numbers and Ai.
constexpr double kEigenTol = 0.001;
// ShapeChange is a sum of squares, so this limit means a change of about 1e-5 in the mass norm.
constexpr double kShapeTol = 1e-10;

// Change of an M-normalised shape between two sweeps, up to its sign (the
// shape flips every sweep when the shift lies above the eigenvalue).
double ShapeChange(const TArray1& a, const TArray1& b, const TArray1& m, int n) {
    double plus = 0.0, minus = 0.0;
    for (int i = 1; i <= n; ++i) {
        plus += m[i] * (a[i] - b[i]) * (a[i] - b[i]);
        minus += m[i] * (a[i] + b[i]) * (a[i] + b[i]);
    }
    // For b = -a the first sum is 4 in a normalised shape but the second is 0, so a mere flip
    // counts as no change.
    return std::min(plus, minus);
}

// The masses are divided by and define the norm, so they must be positive. Writing the test as !(x
// > 0) also rejects NaN.
bool ValidModel(const TArray1& sm, int nmax) {
    if (nmax < 1 || nmax > kMaxEigen) return false;
    for (int i = 1; i <= nmax; ++i)
        if (!(sm[i] > 0.0) || !std::isfinite(sm[i])) return false;
    return true;
}

// y must be a different array from x, because y[i] is stored while x is still being read.
void MulK(const TArray2& k, const TArray1& x, TArray1& y, int n) {
    for (int i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int j = 1; j <= n; ++j) s += k[i][j] * x[j];
        y[i] = s;
    }
}

double Dot(const TArray1& a, const TArray1& b, int n) {
    double s = 0.0;
    for (int i = 1; i <= n; ++i) s += a[i] * b[i];
    return s;
}

} // namespace

// Each story's diagonal adds the springs above and below its mass, the top story having none
// above. With zg = 2, 3 the matrix is [2 -2; -2 5].
void SetKMat(int nmax, const TArray1& zg, TArray2& zk) {
    for (auto& row : zk) row.fill(0.0);
    for (int s = 1; s <= nmax && s <= kMaxEigen; ++s) {
        zk[s][s] = (s > 1 ? zg[s - 1] : 0.0) + zg[s];
        if (s < nmax) zk[s][s + 1] = zk[s + 1][s] = -zg[s];
    }
}

// Reads just the diagonal and the lower triangle, so a must be symmetric. The factors and the
// inverse are built in separate arrays and copied back at the end, which leaves a intact on
// failure.
bool MatInv(TArray2& a, int nn) {
    if (nn < 1 || nn > kMaxEigen) return false;
    // L D L': l[i][j] (j < i) and d[i].
    TArray2 l{};
    TArray1 d{};
    double scale = 0.0;
    for (int i = 1; i <= nn; ++i) scale = std::max(scale, std::abs(a[i][i]));
    // The zero test is relative to the largest diagonal term: with 1e6 a pivot up to 1e-8 counts
    // as zero. Negative pivots are accepted, since a shifted matrix can have them.
    const double tiny = scale * 1e-14;
    for (int i = 1; i <= nn; ++i) {
        for (int j = 1; j < i; ++j) {
            double s = a[i][j];
            for (int k = 1; k < j; ++k) s -= l[i][k] * d[k] * l[j][k];
            l[i][j] = s / d[j];
        }
        double s = a[i][i];
        for (int k = 1; k < i; ++k) s -= l[i][k] * l[i][k] * d[k];
        if (!(std::abs(s) > tiny) || !std::isfinite(s)) return false;
        d[i] = s;
    }
    TArray2 inv{};
    TArray1 z{};
    for (int j = 1; j <= nn; ++j) {
        // L z = e_j
        for (int i = 1; i <= nn; ++i) {
            double s = i == j ? 1.0 : 0.0;
            // L has a unit diagonal, so no division is needed here. Entries of z left from the
            // previous column lie at k >= i and are not read.
            for (int k = 1; k < i; ++k) s -= l[i][k] * z[k];
            z[i] = s;
        }
        for (int i = 1; i <= nn; ++i) z[i] /= d[i];
        // L' x = z
        for (int i = nn; i >= 1; --i) {
            double s = z[i];
            // l[k][i] reads the lower factor as its transpose; running upwards means z[k] already
            // holds the solution.
            for (int k = i + 1; k <= nn; ++k) s -= l[k][i] * z[k];
            z[i] = s;
        }
        for (int i = 1; i <= nn; ++i) inv[i][j] = z[i];
    }
    for (int i = 1; i <= nn; ++i)
        for (int j = 1; j <= nn; ++j) a[i][j] = inv[i][j];
    return true;
}

// Here q stands for M x. Each sweep gets x from q, multiplies by K and scales so that x' M x = 1,
// which makes lambda the Rayleigh quotient x' K x / x' M x. Without convergence ramda and vv stay
// zero.
int EigenF(const TArray2& sk, const TArray1& sm, int nmax, double& ramda, TArray1& vv) {
    ramda = 0.0;
    vv.fill(0.0);
    if (!ValidModel(sm, nmax)) return eigenSingular;
    const int n = nmax;
    TArray1 one{}, q{}, x{}, c{};
    for (int i = 1; i <= n; ++i) one[i] = 1.0;
    // For the chain the row sums of K cancel except in the lowest story, so the start vector is a
    // load on that story alone: with zg = 2, 3 it is (0, 3).
    MulK(sk, one, q, n);
    double previous = 0.0;
    TArray1 shape{}, last{};
    for (int sweep = 0; sweep < kEigenMaxSweeps; ++sweep) {
        for (int i = 1; i <= n; ++i) x[i] = q[i] / sm[i];
        MulK(sk, x, c, n);
        const double xq = Dot(x, q, n);
        if (!(xq > 0.0) || !std::isfinite(xq)) return eigenSingular;
        const double lambda = Dot(x, c, n) / xq;
        const double s = 1.0 / std::sqrt(xq);
        for (int i = 1; i <= n; ++i) {
            q[i] = s * c[i];
            shape[i] = s * x[i];
        }
        // The first sweep cannot end the loop: last is still zero, so the shape change equals the
        // norm, 1.
        if (std::abs(lambda - previous) < kEigenTol && ShapeChange(shape, last, sm, n) < kShapeTol) {
            ramda = lambda;
            vv = shape;
            return eigenOk;
        }
        previous = lambda;
        last = shape;
    }
    return eigenNoConvergence;
}

// Iterates with the inverse of K - pshift * M, in which the eigenvalue nearest the shift
// dominates. u stands for M times the shape, so mu = y' u / y' M y is the distance of the
// eigenvalue from the shift, negative when it lies below.
int EigenB(const TArray2& sk, const TArray1& sm, int nmax, double& ramda, TArray1& vv, double pshift) {
    ramda = 0.0;
    vv.fill(0.0);
    if (!ValidModel(sm, nmax)) return eigenSingular;
    const int n = nmax;
    TArray2 a = sk;
    for (int i = 1; i <= n; ++i) a[i][i] -= pshift * sm[i];
    // A shift that hits an eigenvalue makes the matrix singular, and the caller gets
    // eigenSingular.
    if (!MatInv(a, n)) return eigenSingular;
    TArray1 u{}, y{}, r{};
    for (int i = 1; i <= n; ++i) u[i] = sm[i];
    double previous = 0.0;
    TArray1 shape{}, last{};
    for (int sweep = 0; sweep < kEigenMaxSweeps; ++sweep) {
        MulK(a, u, y, n);
        for (int i = 1; i <= n; ++i) r[i] = sm[i] * y[i];
        const double yr = Dot(y, r, n);
        if (!(yr > 0.0) || !std::isfinite(yr)) return eigenSingular;
        const double mu = Dot(y, u, n) / yr;
        const double s = 1.0 / std::sqrt(yr);
        for (int i = 1; i <= n; ++i) {
            u[i] = s * r[i];
            shape[i] = s * y[i];
        }
        if (std::abs(mu - previous) < kEigenTol && ShapeChange(shape, last, sm, n) < kShapeTol) {
            ramda = pshift + mu;
            vv = shape;
            return eigenOk;
        }
        previous = mu;
        last = shape;
    }
    return eigenNoConvergence;
}

int ModeNumber(const TArray1& v, int nmax) {
    int changes = 0;
    for (int i = 2; i <= nmax; ++i)
        if ((v[i - 1] < 0.0) != (v[i] < 0.0)) ++changes;
    return changes + 1;
}

// Finds the highest mode, then the lowest, then fills the gaps between by shifted iteration. eigv
// holds omega^2 until the last loop, as the shifts need it; 0 marks a mode not yet found.
int EigenS(const TArray2& sk, const TArray1& sm, TArray1& eigv, TArray1& vtim, TArray2& vmod, int nmax) {
    eigv.fill(0.0);
    vtim.fill(0.0);
    for (auto& row : vmod) row.fill(0.0);
    if (!ValidModel(sm, nmax)) return eigenSingular;
    const int n = nmax;
    double lambda = 0.0;
    TArray1 v{};
    if (int rc = EigenF(sk, sm, n, lambda, v); rc != eigenOk) return rc;
    eigv[n] = lambda;
    vmod[n] = v;
    if (int rc = EigenB(sk, sm, n, lambda, v, 0.0); rc != eigenOk) return rc;
    eigv[1] = lambda;
    vmod[1] = v;

    const auto found = [&](int j) { return std::abs(eigv[j]) > 0.001; };
    bool complete = false;
    for (int pass = 0; pass < kEigenMaxPasses; ++pass) {
        int before = 0, gap = 0;
        for (int j = 1; j <= n; ++j) {
            if (found(j)) {
                before = j;
            } else {
                gap = j;
                break;
            }
        }
        if (gap == 0 || before == n) {
            complete = true;
            break;
        }
        int after = 0;
        for (int j = gap + 1; j <= n; ++j)
            if (found(j)) {
                after = j;
                break;
            }
        // The highest mode is always found, so a gap has a found index on
        // both sides; a mode before the first gap is only missing when the
        // lowest one failed.
        if (before == 0 || after == 0) break;
        // With modes 1 and 5 known at 100 and 900 the shift is 500. If that yields mode 3, the
        // next pass looks between modes 1 and 3.
        const double shift = (eigv[before] + eigv[after]) / 2.0;
        if (int rc = EigenB(sk, sm, n, lambda, v, shift); rc != eigenOk) return rc;
        // The iteration may return a mode other than the one at gap, so the shape itself decides
        // the index. Landing on a known mode fills no gap, and the pass limit ends such a search.
        const int mode = ModeNumber(v, n);
        eigv[mode] = lambda;
        vmod[mode] = v;
    }
    if (!complete) return eigenNoConvergence;
    for (int j = 1; j <= n; ++j) {
        if (!(eigv[j] > 0.0)) return eigenSingular;
        eigv[j] = std::sqrt(eigv[j]);
        // An omega^2 of 39.48 gives omega = 6.283 rad/s and a period of 1 s.
        vtim[j] = 2.0 * std::numbers::pi / eigv[j];
    }
    return eigenOk;
}

} // namespace kv6
