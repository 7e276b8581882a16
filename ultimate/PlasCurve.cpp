// A column end's M-N curve as both push-over engines read it.
#include "ultimate/PlasCurve.h"

#include <cmath>

double TPlasMNView::Moment(int nb, double n) const {
    if (nb < 2) return -1.0;
    for (int k = 1; k < nb && k < 4; ++k)
        if (N(k) <= n && n <= N(k + 1)) return std::fabs((a(k) * n + b(k)) * n + c(k));
    return 0.0;
}

bool PlasOnCurve(double m, double mu, double tol) {
    return mu < 0.0 || PlasReached(std::fabs(m), mu, tol);
}

double PlasCurveStep(const TPlasMNView& curve, int nb, double m, double n, double dm, double dn) {
    constexpr double tiny = 1.0e-10;
    const double now = curve.Moment(nb, n);
    if (now < 0.0 || std::fabs(m) > now) return -1.0;
    double best = -1.0;
    // A root of either sign's equation is a state whose |m| equals the
    // curve's |a n^2 + b n + c|: no test of the signs, which would drop a
    // segment whose polynomial is negative.
    auto take = [&](int k, double x) {
        if (!(x > tiny) || (best >= 0.0 && x >= best)) return;
        const double at = n + x * dn;
        if (at < curve.N(k) || at > curve.N(k + 1)) return;
        best = x;
    };
    for (int k = 1; k < nb && k < 4; ++k) {
        const double a = curve.a(k), b = curve.b(k), c = curve.c(k);
        for (double sigma : {1.0, -1.0}) {
            // a (n + x dn)^2 + b (n + x dn) + c - sigma (m + x dm) = A x^2 + B x + C.
            const double A = a * dn * dn;
            const double B = (2.0 * a * n + b) * dn - sigma * dm;
            const double C = (a * n + b) * n + c - sigma * m;
            if (A == 0.0) {
                if (std::fabs(B) > 0.0) take(k, -C / B);
                continue;
            }
            const double disc = B * B - 4.0 * A * C;
            if (disc < 0.0) continue;
            // The two roots without the cancellation of -B + r when A is
            // small against B: q / A and C / q.
            const double q = -0.5 * (B + (B < 0.0 ? -1.0 : 1.0) * std::sqrt(disc));
            take(k, q / A);
            if (q != 0.0) take(k, C / q);
        }
    }
    return best;
}

int PlasNextBreak(bool column, int st, int cnt, int side, const TPlasEndBreaks& brk) {
    const auto& b = brk[static_cast<std::size_t>(side)];
    return column && cnt == 2 && st == 0 && b[0] > b[1] ? 2 : st + 1;
}

int PlasEndAdvance(bool column, int st, int cnt, double m, double mu, double tol, const TPlasEndBreaks& brk) {
    constexpr double tiny = 1.0e-10;
    if (st >= cnt) return 0;
    const bool jump = column && cnt == 2 && st == 0 && (1.0 - tol) * brk[0][1] < brk[0][0];
    const int next = jump ? 2 : st + 1;
    auto passes = [&](int s) {
        const auto k = static_cast<std::size_t>(s - 1);
        return (m > tiny && PlasReached(m, brk[0][k], tol)) || (m < -tiny && PlasReached(-m, brk[1][k], tol));
    };
    if (column && next == cnt && mu >= 0.0) {
        if (std::fabs(m) > tiny && PlasOnCurve(m, mu, tol)) return next - st;
        return jump && passes(1) ? 1 : 0;
    }
    return passes(next) ? next - st : 0;
}
