// LDL^T factorisation and substitution on the skyline, column by column
// (Crout). Column j is stored from its diagonal upwards, so the update of
// an entry is a dot product of two contiguous runs of memory.
#include "stress/Str3DKernels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

typedef double V4 __attribute__((vector_size(32)));

// Unaligned load of four doubles into `v` (kept a macro so no function
// passes a vector by value).
#define KV_LOAD4(v, p) std::memcpy(&(v), (p), sizeof(V4))

// Sum of a[t] * b[t], t < n, in sixteen running partial sums so the
// compiler keeps the vector units busy.
[[gnu::always_inline]] inline double Dot(const double* __restrict a, const double* __restrict b,
                                         std::ptrdiff_t n) {
    V4 s0 = {0, 0, 0, 0}, s1 = s0, s2 = s0, s3 = s0;
    std::ptrdiff_t t = 0;
    V4 x0, x1, x2, x3, y0, y1, y2, y3;
    for (; t + 16 <= n; t += 16) {
        KV_LOAD4(x0, a + t), KV_LOAD4(y0, b + t);
        KV_LOAD4(x1, a + t + 4), KV_LOAD4(y1, b + t + 4);
        KV_LOAD4(x2, a + t + 8), KV_LOAD4(y2, b + t + 8);
        KV_LOAD4(x3, a + t + 12), KV_LOAD4(y3, b + t + 12);
        s0 += x0 * y0;
        s1 += x1 * y1;
        s2 += x2 * y2;
        s3 += x3 * y3;
    }
    for (; t + 4 <= n; t += 4) {
        KV_LOAD4(x0, a + t), KV_LOAD4(y0, b + t);
        s0 += x0 * y0;
    }
    const V4 s = (s0 + s1) + (s2 + s3);
    double sum = (s[0] + s[1]) + (s[2] + s[3]);
    for (; t < n; ++t) sum += a[t] * b[t];
    return sum;
}

// Factorises columns 1..n in place. Elimination runs over the first `limit`
// equations. A pivot below 0.001 at a translation means the frame is a
// mechanism: the equation is returned (negated). Any other tiny pivot
// (a rotation nothing restrains, an unused number) is set to 1.
__attribute__((target_clones("avx2", "default"))) int FactorColumns(double* sky, const int64_t* colp,
                                                                    const int32_t* height, int n, int limit,
                                                                    const uint8_t* trans, double* pivot) {
    for (int j = 1; j <= n; ++j) {
        double* cj = sky + colp[j];
        const int fj = j - height[j] + 1;
        const int last = std::min(limit, j - 1);
        for (int i = fj + 1; i <= j - 1; ++i) {
            const int fi = i - height[i] + 1;
            const int k0 = std::max(fi, fj);
            const int k1 = std::min(limit, i - 1);
            if (k1 < k0) continue;
            const double* ci = sky + colp[i];
            cj[j - i] -= Dot(ci + (i - k1), cj + (j - k1), k1 - k0 + 1);
        }
        double diag = cj[0];
        for (int i = fj; i <= last; ++i) {
            const double g = cj[j - i];
            const double x = g / pivot[i];
            diag -= g * x;
            cj[j - i] = x;
        }
        if (j <= limit && std::fabs(diag) < 0.001) {
            if (trans[j]) return -j;
            diag = 1.0;
        }
        cj[0] = diag;
        pivot[j] = diag;
    }
    return 1;
}

// B dot products of one run a with the runs b[0..B-1], t < n: the run of
// an earlier column is loaded once for the B columns of a block.
template <int B>
[[gnu::always_inline]] inline void DotBlock(const double* __restrict a, const double* const* b,
                                            std::ptrdiff_t n, double* out) {
    V4 s[B];
    for (int c = 0; c < B; ++c) s[c] = V4{0, 0, 0, 0};
    std::ptrdiff_t t = 0;
    for (; t + 4 <= n; t += 4) {
        V4 x;
        KV_LOAD4(x, a + t);
        for (int c = 0; c < B; ++c) {
            V4 y;
            KV_LOAD4(y, b[c] + t);
            s[c] += x * y;
        }
    }
    for (int c = 0; c < B; ++c) {
        double sum = (s[c][0] + s[c][1]) + (s[c][2] + s[c][3]);
        for (std::ptrdiff_t k = t; k < n; ++k) sum += a[k] * b[c][k];
        out[c] = sum;
    }
}

// The same factorisation over blocks of B columns. The updates of a block
// from the columns above it run first, row by row, sharing each earlier
// column among the B columns; then each column of the block is finished in
// turn as in FactorColumns.
template <int B>
[[gnu::always_inline]] inline int FactorBlockedT(double* sky, const int64_t* colp, const int32_t* height,
                                                 int n, const uint8_t* trans, double* pivot) {
    for (int j0 = 1; j0 <= n; j0 += B) {
        const int nb = std::min(B, n - j0 + 1);
        double* col[B];
        const double* run[B];
        int first[B];
        int fmin = j0, fmax = 0;
        for (int c = 0; c < nb; ++c) {
            col[c] = sky + colp[j0 + c];
            first[c] = j0 + c - height[j0 + c] + 1;
            fmin = std::min(fmin, first[c]);
            fmax = std::max(fmax, first[c]);
        }
        for (int i = fmin + 1; i < j0; ++i) {
            const int fi = i - height[i] + 1;
            const double* ci = sky + colp[i] + 1;
            if (nb == B && i > fmax) {
                // Rows from max(fi, fmax) up are shared by all columns of the
                // block; a column that reaches further up adds its extra rows.
                const int kc = std::max(fi, fmax);
                const std::ptrdiff_t len = i - kc;
                double out[B];
                for (int c = 0; c < B; ++c) run[c] = col[c] + (j0 + c - i + 1);
                DotBlock<B>(ci, run, len, out);
                for (int c = 0; c < B; ++c) {
                    const int k0 = std::max(fi, first[c]);
                    if (k0 < kc) out[c] += Dot(ci + len, run[c] + len, kc - k0);
                    col[c][j0 + c - i] -= out[c];
                }
            } else {
                for (int c = 0; c < nb; ++c) {
                    if (first[c] >= i) continue;
                    const int j = j0 + c;
                    const std::ptrdiff_t len = i - std::max(fi, first[c]);
                    if (len > 0) col[c][j - i] -= Dot(ci, col[c] + (j - i + 1), len);
                }
            }
        }
        for (int c = 0; c < nb; ++c) {
            const int j = j0 + c;
            double* cj = col[c];
            const int fj = first[c];
            for (int i = std::max(fj + 1, j0); i <= j - 1; ++i) {
                const int fi = i - height[i] + 1;
                const std::ptrdiff_t len = i - std::max(fi, fj);
                if (len > 0) cj[j - i] -= Dot(sky + colp[i] + 1, cj + (j - i + 1), len);
            }
            double diag = cj[0];
            for (int i = fj; i <= j - 1; ++i) {
                const double g = cj[j - i];
                const double x = g / pivot[i];
                diag -= g * x;
                cj[j - i] = x;
            }
            if (std::fabs(diag) < 0.001) {
                if (trans[j]) return -j;
                diag = 1.0;
            }
            cj[0] = diag;
            pivot[j] = diag;
        }
    }
    return 1;
}

// With AVX2 a block of eight columns keeps its sums in the sixteen vector
// registers; the plain SSE2 build uses blocks of four.
__attribute__((target("avx2"))) int FactorBlockedAvx2(double* sky, const int64_t* colp, const int32_t* height,
                                                      int n, const uint8_t* trans, double* pivot) {
    return FactorBlockedT<8>(sky, colp, height, n, trans, pivot);
}

int FactorBlockedBase(double* sky, const int64_t* colp, const int32_t* height, int n, const uint8_t* trans,
                      double* pivot) {
    return FactorBlockedT<4>(sky, colp, height, n, trans, pivot);
}

int FactorBlocked(double* sky, const int64_t* colp, const int32_t* height, int n, const uint8_t* trans,
                  double* pivot) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? FactorBlockedAvx2(sky, colp, height, n, trans, pivot)
                : FactorBlockedBase(sky, colp, height, n, trans, pivot);
}

__attribute__((target_clones("avx2", "default"))) void SolveColumns(const double* sky, const int64_t* colp,
                                                                    const int32_t* height, int n, double* b) {
    for (int j = 2; j <= n; ++j) {
        const double* cj = sky + colp[j];
        const int h = height[j];
        double s = 0.0;
        for (int t = 1; t < h; ++t) s += cj[t] * b[j - t];
        b[j] -= s;
    }
    for (int j = 1; j <= n; ++j) b[j] /= sky[colp[j]];
    for (int j = n; j >= 2; --j) {
        const double* cj = sky + colp[j];
        const int h = height[j];
        const double bj = b[j];
        for (int t = 1; t < h; ++t) b[j - t] -= cj[t] * bj;
    }
}

} // namespace

bool Str3DHasZeroDiagonal(const TStr3DSkyline& k) {
    for (int j = 1; j <= k.Size(); ++j)
        if (std::fabs(k.Diagonal(j)) < 0.001) return true;
    return false;
}

int Str3DFactor(TStr3DSkyline& k, int limit, const uint8_t* trans, bool blocked, double* pivot) {
    const int n = k.Size();
    std::vector<double> own;
    if (pivot == nullptr) {
        own.assign(static_cast<std::size_t>(n) + 1, 1.0);
        pivot = own.data();
    } else {
        std::fill(pivot, pivot + n + 1, 1.0);
    }
    const int rc =
        limit >= n && blocked
            ? FactorBlocked(k.Data(), k.ColumnPointers(), k.Heights(), n, trans, pivot)
            : FactorColumns(k.Data(), k.ColumnPointers(), k.Heights(), n, std::min(limit, n), trans, pivot);
    return rc < 0 ? rc : 1;
}

void Str3DSolve(const TStr3DSkyline& k, double* b) {
    SolveColumns(k.Data(), k.ColumnPointers(), k.Heights(), k.Size(), b);
}
