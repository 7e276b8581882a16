// The sparse factorisation through the system's supernodal library. Without
// the library (KV_HAVE_CHOLMOD undefined) Available() is false and Factor
// always answers Fallback, so the skyline kernel takes every matrix.
#include "stress/Str3DCholmod.h"

#include <cmath>
#include <vector>

double SmallestEigenvalueEstimate(int n, const std::function<void(double*)>& solve, int steps) {
    if (n <= 0) return 0.0;
    // A scattered start (a fixed linear congruential sequence in -1..1), so
    // that no mode of the frame is left out of it by symmetry.
    std::vector<double> x(static_cast<std::size_t>(n) + 1, 0.0), y;
    uint32_t seed = 12345u;
    for (int i = 1; i <= n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        x[static_cast<std::size_t>(i)] = (seed >> 8) * (2.0 / 16777216.0) - 1.0;
    }
    double mu = 0.0;
    for (int k = 0; k < steps; ++k) {
        double xx = 0.0;
        for (int i = 1; i <= n; ++i) xx += x[static_cast<std::size_t>(i)] * x[static_cast<std::size_t>(i)];
        if (!(xx > 0.0)) return 0.0;
        y = x;
        solve(y.data());
        double xy = 0.0, yy = 0.0;
        for (int i = 1; i <= n; ++i) {
            xy += x[static_cast<std::size_t>(i)] * y[static_cast<std::size_t>(i)];
            yy += y[static_cast<std::size_t>(i)] * y[static_cast<std::size_t>(i)];
        }
        // The Rayleigh quotient of A^-1 grows towards 1 / lambda_min.
        mu = std::max(mu, xy / xx);
        if (!std::isfinite(yy) || !(yy > 0.0)) return 0.0;
        const double scale = 1.0 / std::sqrt(yy);
        for (int i = 1; i <= n; ++i) x[static_cast<std::size_t>(i)] = y[static_cast<std::size_t>(i)] * scale;
    }
    return mu > 0.0 ? 1.0 / mu : 0.0;
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#ifdef KV_HAVE_CHOLMOD
#include <cholmod.h>
#include <dlfcn.h>
#endif

namespace {
using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}
} // namespace

#ifdef KV_HAVE_CHOLMOD

namespace {

// The dense kernels underneath start a pool of threads by default, and the
// library's own parallel loops ask for four OpenMP threads whatever the
// thread count is set to; pinned to one core (or on a crowded machine) their
// spinning made a factorisation many times slower than on one thread. The
// solver runs on one thread: the BLAS thread count is set to 1 and OpenMP
// is allowed no active parallel region (max-active-levels 0), once, for the
// process (nothing else in it uses OpenMP).
void OneThread() {
    static const bool done = [] {
        using SetInt = void (*)(int);
        for (const char* name : {"openblas_set_num_threads", "goto_set_num_threads", "omp_set_num_threads"})
            if (void* f = dlsym(RTLD_DEFAULT, name)) reinterpret_cast<SetInt>(f)(1);
        if (void* f = dlsym(RTLD_DEFAULT, "omp_set_max_active_levels")) reinterpret_cast<SetInt>(f)(0);
        return true;
    }();
    (void)done;
}

} // namespace

struct TStr3DCholmod::TImpl {
    cholmod_common c;
    cholmod_factor* L = nullptr; // numeric after a successful Factor, else symbolic or none
    int n = 0;
    // Pattern and order of the symbolic analysis held in L: a run over the
    // same pattern (the reruns of one stage) factorises without a new one.
    std::vector<int32_t> patP, patI;
    TOrdering patOrdering = TOrdering::Auto;
    // Values of the matrix factorised in L (numeric): a rerun over the same
    // matrix (the snow, wind and mat-foundation reruns) solves with it.
    std::vector<double> patX;
    void Forget() {
        if (L) cholmod_l_free_factor(&L, &c);
        patP.clear();
        patI.clear();
        patX.clear();
        n = 0;
    }
    TImpl() {
        cholmod_l_start(&c);
        c.print = 0;
        c.error_handler = nullptr;
        c.supernodal = CHOLMOD_SUPERNODAL;
        c.final_ll = 1;
    }
    ~TImpl() {
        Forget();
        cholmod_l_finish(&c);
    }
};

TStr3DCholmod::TStr3DCholmod() : impl(std::make_unique<TImpl>()) {}
TStr3DCholmod::~TStr3DCholmod() = default;

bool TStr3DCholmod::Available() {
    return true;
}

void TStr3DCholmod::Release() {
    impl->Forget();
}

TStr3DCholmod::TResult TStr3DCholmod::Factor(const TStr3DSparse& a) {
    OneThread();
    bReusedAnalysis = bReusedFactor = false;
    nFactorEntries = 0;
    fFactorFlops = 0;
    tAnalyse = tNumeric = 0;
    cholmod_common& c = impl->c;
    const int n = a.Size();
    if (n <= 0) return TResult::Fallback;
    switch (Ordering) {
    case TOrdering::Auto: c.nmethods = 0; break;
    case TOrdering::Amd:
        c.nmethods = 1;
        c.method[0].ordering = CHOLMOD_AMD;
        break;
    case TOrdering::Metis:
        c.nmethods = 1;
        c.method[0].ordering = CHOLMOD_METIS;
        break;
    }
    c.postorder = 1;

    const int64_t nnz = a.Entries();
    cholmod_sparse* A = cholmod_l_allocate_sparse(n, n, nnz, 1, 1, 1, CHOLMOD_REAL, &c);
    if (A == nullptr) return c.status == CHOLMOD_OUT_OF_MEMORY ? TResult::NoMemory : TResult::Fallback;
    auto* ap = static_cast<SuiteSparse_long*>(A->p);
    auto* ai = static_cast<SuiteSparse_long*>(A->i);
    const int32_t* cp = a.ColumnPointers();
    const int32_t* ri = a.Rows();
    for (int j = 0; j <= n; ++j) ap[j] = cp[j];
    for (int64_t k = 0; k < nnz; ++k) ai[k] = ri[k];
    std::memcpy(A->x, const_cast<TStr3DSparse&>(a).Values(), sizeof(double) * static_cast<std::size_t>(nnz));

    TImpl& im = *impl;
    const double* values = const_cast<TStr3DSparse&>(a).Values();
    const bool same = im.L != nullptr && im.patOrdering == Ordering &&
                      im.patP.size() == static_cast<std::size_t>(n) + 1 &&
                      std::equal(cp, cp + n + 1, im.patP.begin()) && im.patI.size() == static_cast<std::size_t>(nnz) &&
                      std::equal(ri, ri + nnz, im.patI.begin());
    if (same && im.n == n && im.L->xtype != CHOLMOD_PATTERN && im.patX.size() == static_cast<std::size_t>(nnz) &&
        std::equal(values, values + nnz, im.patX.begin())) {
        // The very matrix factorised before: its factor stands.
        cholmod_l_free_sparse(&A, &c);
        bReusedAnalysis = bReusedFactor = true;
        nFactorEntries = static_cast<int64_t>(c.lnz);
        fFactorFlops = 0;
        return TResult::Ok;
    }
    auto t0 = Clock::now();
    if (!same) {
        im.Forget();
        im.L = cholmod_l_analyze(A, &c);
        if (im.L) {
            im.patP.assign(cp, cp + n + 1);
            im.patI.assign(ri, ri + nnz);
            im.patOrdering = Ordering;
        }
    }
    im.patX.clear();
    im.n = 0;
    bReusedAnalysis = same;
    tAnalyse = SecondsSince(t0);
    cholmod_factor* L = im.L;
    TResult rc = TResult::Ok;
    if (L == nullptr) {
        rc = c.status == CHOLMOD_OUT_OF_MEMORY ? TResult::NoMemory : TResult::Fallback;
    } else {
        t0 = Clock::now();
        const int ok = cholmod_l_factorize(A, L, &c);
        tNumeric = SecondsSince(t0);
        if (!ok || c.status == CHOLMOD_OUT_OF_MEMORY)
            rc = TResult::NoMemory;
        else if (c.status != CHOLMOD_OK || L->minor < static_cast<std::size_t>(n))
            rc = TResult::Fallback;
    }
    cholmod_l_free_sparse(&A, &c);
    if (rc == TResult::Ok) {
        // Every pivot d = L(j,j)^2 must reach the kernel's limit.
        double smallest = 1e300;
        if (L->is_super) {
            const auto* super = static_cast<const SuiteSparse_long*>(L->super);
            const auto* pi = static_cast<const SuiteSparse_long*>(L->pi);
            const auto* px = static_cast<const SuiteSparse_long*>(L->px);
            const auto* x = static_cast<const double*>(L->x);
            for (std::size_t s = 0; s < L->nsuper; ++s) {
                const SuiteSparse_long k1 = super[s], k2 = super[s + 1], nsrow = pi[s + 1] - pi[s];
                for (SuiteSparse_long k = 0; k < k2 - k1; ++k) {
                    const double d = x[px[s] + k * nsrow + k];
                    smallest = std::min(smallest, d * d);
                }
            }
        } else {
            const auto* p = static_cast<const SuiteSparse_long*>(L->p);
            const auto* x = static_cast<const double*>(L->x);
            for (int j = 0; j < n; ++j) {
                const double d = x[p[j]];
                smallest = std::min(smallest, L->is_ll ? d * d : std::fabs(d));
            }
        }
        if (!(smallest >= 0.001)) rc = TResult::Fallback;
    }
    if (rc != TResult::Ok) {
        im.Forget();
        return rc;
    }
    im.n = n;
    im.patX.assign(values, values + nnz);
    nFactorEntries = static_cast<int64_t>(c.lnz);
    fFactorFlops = c.fl;
    return TResult::Ok;
}

void TStr3DCholmod::Solve(double* b) const {
    cholmod_common& c = impl->c;
    const int n = impl->n;
    cholmod_dense B{};
    B.nrow = static_cast<std::size_t>(n);
    B.ncol = 1;
    B.nzmax = static_cast<std::size_t>(n);
    B.d = static_cast<std::size_t>(n);
    B.x = b + 1;
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;
    cholmod_dense* X = cholmod_l_solve(CHOLMOD_A, impl->L, &B, &c);
    if (X == nullptr) throw std::bad_alloc();
    std::memcpy(b + 1, X->x, sizeof(double) * static_cast<std::size_t>(n));
    cholmod_l_free_dense(&X, &c);
}

#else // no sparse library in this build

struct TStr3DCholmod::TImpl {};
TStr3DCholmod::TStr3DCholmod() : impl(std::make_unique<TImpl>()) {}
TStr3DCholmod::~TStr3DCholmod() = default;
bool TStr3DCholmod::Available() {
    return false;
}
void TStr3DCholmod::Release() {}
TStr3DCholmod::TResult TStr3DCholmod::Factor(const TStr3DSparse&) {
    return TResult::Fallback;
}
void TStr3DCholmod::Solve(double*) const {}

#endif
