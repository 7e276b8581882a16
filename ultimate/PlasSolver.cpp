// Assembly store, factorisation and solution of the push-over steps.
#include "ultimate/PlasSolver.h"

#include "stress/Str3DCholmod.h"
#include "stress/Str3DKernels.h"
#include "stress/Str3DOrder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#ifdef KV_HAVE_CHOLMOD
#include <cholmod.h>
#endif

namespace {
using TPlasClock = std::chrono::steady_clock;
double PlasSeconds(TPlasClock::time_point t0) {
    return std::chrono::duration<double>(TPlasClock::now() - t0).count();
}

constexpr int kMaxElementDofs = 16;

// Eigenvalues w and eigenvectors (columns of v) of the symmetric s x s
// matrix a by cyclic Jacobi rotations; a is destroyed.
void SymmetricEigen(int s, double (&a)[kMaxElementDofs][kMaxElementDofs], double (&w)[kMaxElementDofs],
                    double (&v)[kMaxElementDofs][kMaxElementDofs]) {
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < s; ++j) v[i][j] = i == j ? 1.0 : 0.0;
    double total = 0;
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < s; ++j) total += a[i][j] * a[i][j];
    for (int sweep = 0; sweep < 60; ++sweep) {
        double off = 0;
        for (int p = 0; p < s; ++p)
            for (int q = p + 1; q < s; ++q) off += a[p][q] * a[p][q];
        if (!(off > 1e-34 * total)) break;
        for (int p = 0; p < s; ++p)
            for (int q = p + 1; q < s; ++q) {
                const double apq = a[p][q];
                if (apq == 0.0) continue;
                const double theta = (a[q][q] - a[p][p]) / (2.0 * apq);
                const double t =
                    std::fabs(theta) > 1e150
                        ? 0.5 / theta
                        : (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), sn = t * c;
                for (int k = 0; k < s; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - sn * akq;
                    a[k][q] = sn * akp + c * akq;
                }
                for (int k = 0; k < s; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - sn * aqk;
                    a[q][k] = sn * apk + c * aqk;
                }
                for (int k = 0; k < s; ++k) {
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - sn * vkq;
                    v[k][q] = sn * vkp + c * vkq;
                }
            }
    }
    for (int i = 0; i < s; ++i) w[i] = a[i][i];
}
} // namespace

TPlasFactorPath PlasDefaultFactorPath() {
    return TStr3DCholmod::Available() ? TPlasFactorPath::Sparse : TPlasFactorPath::Skyline;
}

TPlasFactorPath PlasDefaultUpdatePath() {
    return TStr3DCholmod::Available() ? TPlasFactorPath::Update : TPlasFactorPath::Skyline;
}

#ifdef KV_HAVE_CHOLMOD
// The update path's own use of the sparse library: the analysis of the
// pattern, the factor in the simplicial L D L^T form that the update and
// downdate routine works on, and the column stores of the updates.
struct TPlasSolver::TUpdater {
    cholmod_common c;
    cholmod_sparse A{}; // the solver's compressed-column store, read in place
    std::vector<SuiteSparse_long> ap, ai;
    cholmod_factor* symbolic = nullptr; // supernodal analysis, copied for every full factorisation
    cholmod_factor* L = nullptr;        // numeric L D L^T of the matrix of the kept elements, or none
    std::vector<SuiteSparse_long> inv;  // equation (0-based) -> row of the factor's order
    cholmod_sparse C[2]{};              // columns to add (0) and to take off (1)
    std::vector<SuiteSparse_long> cp[2], ci[2];
    std::vector<double> cx[2];

    TUpdater() {
        cholmod_l_start(&c);
        c.print = 0;
        c.error_handler = nullptr;
        c.supernodal = CHOLMOD_SUPERNODAL;
        c.nmethods = 1;
        c.method[0].ordering = CHOLMOD_AMD;
        // The rigid floors' master equations ordered among the others, not
        // put last as dense rows (as the frame solver orders them): fewer
        // entries in the factor, and shorter paths for the updates.
        c.method[0].prune_dense = 20;
        c.postorder = 1;
    }
    ~TUpdater() {
        Forget();
        if (symbolic) cholmod_l_free_factor(&symbolic, &c);
        cholmod_l_finish(&c);
    }
    void Forget() {
        if (L) cholmod_l_free_factor(&L, &c);
    }

    void Build(TStr3DSparse& a, int columns) {
        const int n = a.Size();
        const int64_t nnz = a.Entries();
        ap.assign(a.ColumnPointers(), a.ColumnPointers() + n + 1);
        ai.assign(a.Rows(), a.Rows() + nnz);
        A = {};
        A.nrow = A.ncol = std::size_t(n);
        A.nzmax = std::size_t(nnz);
        A.p = ap.data();
        A.i = ai.data();
        A.x = a.Values();
        A.stype = 1;
        A.itype = CHOLMOD_LONG;
        A.xtype = CHOLMOD_REAL;
        A.dtype = CHOLMOD_DOUBLE;
        A.sorted = 1;
        A.packed = 1;
        for (int k = 0; k < 2; ++k) {
            cp[k].assign(std::size_t(columns) + 1, 0);
            ci[k].assign(std::size_t(columns) * kMaxElementDofs, 0);
            cx[k].assign(std::size_t(columns) * kMaxElementDofs, 0.0);
            C[k] = {};
            C[k].nrow = std::size_t(n);
            C[k].nzmax = ci[k].size();
            C[k].p = cp[k].data();
            C[k].i = ci[k].data();
            C[k].x = cx[k].data();
            C[k].itype = CHOLMOD_LONG;
            C[k].xtype = CHOLMOD_REAL;
            C[k].dtype = CHOLMOD_DOUBLE;
            C[k].sorted = 1;
            C[k].packed = 1;
        }
    }

    // The smallest pivot d of the L D L^T factor.
    double SmallestPivot() const {
        const auto* p = static_cast<const SuiteSparse_long*>(L->p);
        const auto* x = static_cast<const double*>(L->x);
        // A pivot that is not a number counts as the smallest, so the
        // pivot rule hands that matrix to the own kernel.
        double smallest = 1e300;
        for (std::size_t j = 0; j < L->n; ++j) {
            const double d = x[p[j]];
            if (std::isnan(d)) return d;
            smallest = std::min(smallest, d);
        }
        return smallest;
    }

    // Full factorisation of the assembled matrix: true when it is positive
    // definite with every pivot at least 0.001.  Throws std::bad_alloc.
    bool Factor(int64_t& entries) {
        Str3DSparseOneThread();
        Forget();
        const std::size_t n = A.nrow;
        if (symbolic == nullptr) {
            symbolic = cholmod_l_analyze(&A, &c);
            if (symbolic == nullptr) {
                if (c.status == CHOLMOD_OUT_OF_MEMORY) throw std::bad_alloc();
                return false;
            }
            inv.assign(n, 0);
            const auto* perm = static_cast<const SuiteSparse_long*>(symbolic->Perm);
            for (std::size_t k = 0; k < n; ++k) inv[std::size_t(perm[k])] = SuiteSparse_long(k);
        }
        L = cholmod_l_copy_factor(symbolic, &c);
        if (L == nullptr) throw std::bad_alloc();
        const int ok = cholmod_l_factorize(&A, L, &c);
        if (!ok || c.status == CHOLMOD_OUT_OF_MEMORY) throw std::bad_alloc();
        if (c.status != CHOLMOD_OK || L->minor < n) {
            Forget();
            return false;
        }
        entries = int64_t(c.lnz);
        // The simplicial L D L^T, unpacked so that an update may add fill.
        if (!cholmod_l_change_factor(CHOLMOD_REAL, 0, 0, 0, 1, L, &c)) throw std::bad_alloc();
        if (!(SmallestPivot() >= 0.001)) {
            Forget();
            return false;
        }
        return true;
    }
};
#else
struct TPlasSolver::TUpdater {};
#endif

TPlasSolver::TPlasSolver() = default;
TPlasSolver::~TPlasSolver() = default;

void TPlasSolver::Setup(const TStr3DModel& pattern, int members, const TDofs& dofs, TPlasFactorPath p) {
    const auto t0 = TPlasClock::now();
    Release();
    const bool library = p == TPlasFactorPath::Sparse || p == TPlasFactorPath::Update;
    path = library && !TStr3DCholmod::Available() ? TPlasFactorPath::Skyline : p;
    n = std::max(pattern.nEqu, 0);
    const auto ne = std::size_t(n) + 1;

    dofStart.assign(std::size_t(members) + 2, 0);
    dofList.clear();
    int d[16];
    for (int m = 1; m <= members; ++m) {
        dofStart[std::size_t(m)] = int32_t(dofList.size());
        const int cnt = dofs(m, d);
        dofList.insert(dofList.end(), d, d + cnt);
    }
    dofStart[std::size_t(members) + 1] = int32_t(dofList.size());

    // The internal order serves the skyline path and the sparse path's
    // fallback; the writers' path keeps the file numbers.
    pos.resize(ne);
    for (std::size_t e = 0; e < ne; ++e) pos[e] = int32_t(e);
    Stats = {};
    Stats.nEquations = n;
    if (path == TPlasFactorPath::Writers) {
        heights = Str3DColumnHeights(pattern);
    } else {
        TStr3DOrder order = Str3DOrderEquations(pattern, true);
        if (order.eqPos.size() == ne) pos = std::move(order.eqPos);
        Stats.nProfileWriters = order.nProfileWriters;
        heights = Str3DColumnHeights(pattern, pos);
    }
    heights.resize(ne, 1);
    int64_t profile = 0;
    for (int j = 1; j <= n; ++j) profile += std::max<int32_t>(heights[std::size_t(j)], 1);
    Stats.nProfile = profile;
    if (path == TPlasFactorPath::Writers) Stats.nProfileWriters = profile;

    if (UsesSparse()) {
        // Value positions of every element entry, so that the assembly
        // needs no search.
        sparse.Build(pattern);
        double* base = sparse.Values();
        scatterStart.assign(std::size_t(members) + 2, 0);
        scatter.clear();
        for (int m = 1; m <= members; ++m) {
            scatterStart[std::size_t(m)] = int64_t(scatter.size());
            const int32_t* q = dofList.data() + dofStart[std::size_t(m)];
            const int cnt = dofStart[std::size_t(m) + 1] - dofStart[std::size_t(m)];
            for (int r = 0; r < cnt; ++r)
                for (int c = 0; c < cnt; ++c)
                    scatter.push_back(
                        q[r] > 0 && q[c] > 0 && q[r] <= q[c] ? int32_t(&sparse.At(q[r], q[c]) - base) : -1);
        }
        scatterStart[std::size_t(members) + 1] = int64_t(scatter.size());
    } else {
        sky.Build(heights);
        Stats.nFactorEntries = sky.Profile();
    }
#ifdef KV_HAVE_CHOLMOD
    if (path == TPlasFactorPath::Update) {
        // Room for every element's matrix as last assembled and for the
        // changes of up to updateLimit elements in one step.
        updateLimit = std::max(updateLimit, 1);
        keptStart.assign(std::size_t(members) + 2, 0);
        for (int m = 1; m <= members; ++m) {
            const int64_t cnt = dofStart[std::size_t(m) + 1] - dofStart[std::size_t(m)];
            keptStart[std::size_t(m) + 1] = keptStart[std::size_t(m)] + cnt * cnt;
        }
        kept.assign(std::size_t(keptStart[std::size_t(members) + 1]), 0.0);
        delta.assign(std::size_t(updateLimit) * kMaxElementDofs * kMaxElementDofs, 0.0);
        changed.clear();
        changed.reserve(std::size_t(updateLimit));
        deltaDiag.assign(ne, 0.0);
        keptDiag.assign(ne, 0.0);
        residual.assign(ne, 0.0);
        tooMany = false;
        sinceFull = 0;
        // The kept entries that assemble to each diagonal, in the order
        // AddElement adds them to the store.
        diagStart.assign(ne + 1, 0);
        auto onDiagonal = [this](int m, auto&& use) {
            const int32_t* q = dofList.data() + dofStart[std::size_t(m)];
            const int cnt = dofStart[std::size_t(m) + 1] - dofStart[std::size_t(m)];
            const int32_t* sc = scatter.data() + scatterStart[std::size_t(m)];
            for (int r = 0; r < cnt; ++r)
                for (int c = 0; c < cnt; ++c)
                    if (sc[r * cnt + c] >= 0 && q[r] == q[c]) use(q[r], keptStart[std::size_t(m)] + r * cnt + c);
        };
        for (int m = 1; m <= members; ++m) onDiagonal(m, [this](int e, int64_t) { ++diagStart[std::size_t(e) + 1]; });
        for (std::size_t e = 1; e <= ne; ++e) diagStart[e] += diagStart[e - 1];
        diagList.assign(std::size_t(diagStart[ne]), 0);
        diagValue.assign(diagList.size(), 0.0);
        elemDiagStart.assign(std::size_t(members) + 2, 0);
        elemDiagAt.clear();
        std::vector<int64_t> fill(diagStart.begin(), diagStart.end() - 1);
        for (int m = 1; m <= members; ++m) {
            elemDiagStart[std::size_t(m)] = int64_t(elemDiagAt.size());
            onDiagonal(m, [&](int e, int64_t at) {
                elemDiagAt.push_back(fill[std::size_t(e)]);
                diagList[std::size_t(fill[std::size_t(e)]++)] = at;
            });
        }
        elemDiagStart[std::size_t(members) + 1] = int64_t(elemDiagAt.size());
        elemDiag.assign(ne, 0.0);
        stepDiag.assign(ne, 0.0);
        isDirty.assign(ne, 0);
        dirty.clear();
        dirty.reserve(ne);
        diagReady = storeReady = false;
        upd = std::make_unique<TUpdater>();
        upd->Build(sparse, updateLimit * kMaxElementDofs);
    }
#endif
    allTrans.assign(ne, 1); // a tiny pivot at any equation is a singular system
    pivot.assign(ne, 1.0);
    work.assign(ne, 0.0);
    sparseFactored = false;
    Stats.tSetup = PlasSeconds(t0);
}

void TPlasSolver::Release() {
    upd.reset();
    sky.Release();
    sparse.Release();
    chol.Release();
    kept = {}, delta = {}, deltaDiag = {}, keptDiag = {}, residual = {};
    keptStart = {};
    changed = {};
    elemDiag = {}, stepDiag = {}, diagValue = {}, diagStart = {}, diagList = {}, elemDiagStart = {}, elemDiagAt = {};
    dirty = {}, isDirty = {};
    diagReady = storeReady = false;
    n = 0;
    sparseFactored = false;
}

void TPlasSolver::ForgetChanges() {
    for (const int32_t m : changed)
        for (int32_t t = dofStart[std::size_t(m)]; t < dofStart[std::size_t(m) + 1]; ++t)
            if (const int32_t e = dofList[std::size_t(t)]; e > 0) deltaDiag[std::size_t(e)] = 0.0;
    changed.clear();
    tooMany = false;
}

void TPlasSolver::Clear() {
    const auto t0 = TPlasClock::now();
#ifdef KV_HAVE_CHOLMOD
    if (path == TPlasFactorPath::Update && (tooMany || !changed.empty())) {
        // Changes of an assembly that was never factorised: the kept factor
        // no longer matches the kept element matrices.
        upd->Forget();
        ForgetChanges();
    }
#endif
    if (Lazy()) {
        // The kept elements are the matrix until the step adds its changes.
        diagReady = storeReady = false;
    } else if (UsesSparse()) {
        std::fill(sparse.Values(), sparse.Values() + sparse.Entries(), 0.0);
    } else {
        std::fill(sky.Data(), sky.Data() + sky.Profile(), 0.0);
    }
    Stats.tClear += PlasSeconds(t0);
}

void TPlasSolver::AddElement(int m, const double* k, int ld) {
    const int32_t* d = dofList.data() + dofStart[std::size_t(m)];
    const int cnt = dofStart[std::size_t(m) + 1] - dofStart[std::size_t(m)];
    if (Lazy()) {
        KeepElement(m, k, ld);
        return;
    }
    if (UsesSparse()) {
        const int32_t* sc = scatter.data() + scatterStart[std::size_t(m)];
        double* v = sparse.Values();
        for (int r = 0; r < cnt; ++r)
            for (int q = 0; q < cnt; ++q)
                if (const int32_t i = sc[r * cnt + q]; i >= 0) v[i] += k[r * ld + q];
        if (path == TPlasFactorPath::Update) KeepElement(m, k, ld);
        return;
    }
    double* data = sky.Data();
    const int64_t* colp = sky.ColumnPointers();
    for (int r = 0; r < cnt; ++r) {
        if (d[r] <= 0) continue;
        const int pr = pos[std::size_t(d[r])];
        for (int q = 0; q < cnt; ++q) {
            if (d[q] <= 0) continue;
            const int pq = pos[std::size_t(d[q])];
            if (pq >= pr) data[colp[pq] + (pq - pr)] += k[r * ld + q];
        }
    }
}

void TPlasSolver::KeepElement(int m, const double* k, int ld) {
    const int32_t* d = dofList.data() + dofStart[std::size_t(m)];
    const int cnt = dofStart[std::size_t(m) + 1] - dofStart[std::size_t(m)];
    double* old = kept.data() + keptStart[std::size_t(m)];
    bool same = true;
    for (int r = 0; r < cnt && same; ++r)
        for (int q = 0; q < cnt; ++q)
            if (!(k[r * ld + q] == old[r * cnt + q])) {
                same = false;
                break;
            }
    if (same) return;
    if (!tooMany && int(changed.size()) < updateLimit) {
        // The change of the element, and of the diagonal it assembles to.
        double* dl = delta.data() + changed.size() * kMaxElementDofs * kMaxElementDofs;
        changed.push_back(m);
        for (int r = 0; r < cnt; ++r)
            for (int q = 0; q < cnt; ++q) {
                const double x = k[r * ld + q] - old[r * cnt + q];
                dl[r * cnt + q] = x;
                if (d[r] > 0 && d[r] == d[q]) deltaDiag[std::size_t(d[r])] += x;
            }
    } else {
        tooMany = true;
    }
    for (int r = 0; r < cnt; ++r) std::memcpy(old + r * cnt, k + r * ld, sizeof(double) * std::size_t(cnt));
    if (Lazy()) {
        for (int64_t j = elemDiagStart[std::size_t(m)]; j < elemDiagStart[std::size_t(m) + 1]; ++j) {
            const int64_t t = elemDiagAt[std::size_t(j)];
            diagValue[std::size_t(t)] = kept[std::size_t(diagList[std::size_t(t)])];
        }
        for (int r = 0; r < cnt; ++r)
            if (d[r] > 0 && !isDirty[std::size_t(d[r])]) isDirty[std::size_t(d[r])] = 1, dirty.push_back(d[r]);
    }
}

double& TPlasSolver::Diagonal(int e) {
    if (Lazy()) {
        if (!diagReady) PrepareDiagonal();
        return stepDiag[std::size_t(e)];
    }
    if (UsesSparse()) return sparse.Diagonal(e);
    return sky.Diagonal(pos[std::size_t(e)]);
}

// The diagonals of the equations of changed elements summed again from the
// kept entries, and the step's diagonal started from the elements'.
void TPlasSolver::PrepareDiagonal() {
    for (const int32_t e : dirty) {
        double s = 0.0;
        for (int64_t t = diagStart[std::size_t(e)]; t < diagStart[std::size_t(e) + 1]; ++t)
            s += diagValue[std::size_t(t)];
        elemDiag[std::size_t(e)] = s;
        isDirty[std::size_t(e)] = 0;
    }
    dirty.clear();
    std::copy(elemDiag.begin(), elemDiag.end(), stepDiag.begin());
    diagReady = true;
}

// The store of this step's matrix from the kept elements, added in the
// order of AddElement, with the step's diagonal.
void TPlasSolver::AssembleStore() {
    if (storeReady) return;
    const auto t0 = TPlasClock::now();
    if (!diagReady) PrepareDiagonal();
    double* v = sparse.Values();
    std::fill(v, v + sparse.Entries(), 0.0);
    const int members = int(dofStart.size()) - 2;
    for (int m = 1; m <= members; ++m) {
        const int cnt = dofStart[std::size_t(m) + 1] - dofStart[std::size_t(m)];
        const int32_t* sc = scatter.data() + scatterStart[std::size_t(m)];
        const double* k = kept.data() + keptStart[std::size_t(m)];
        for (int t = 0; t < cnt * cnt; ++t)
            if (const int32_t i = sc[t]; i >= 0) v[i] += k[t];
    }
    for (int e = 1; e <= n; ++e) sparse.Diagonal(e) = stepDiag[std::size_t(e)];
    storeReady = true;
    ++Stats.nStored;
    Stats.tStore += PlasSeconds(t0);
}

int TPlasSolver::SkylineFactor() {
    if (Str3DHasZeroDiagonal(sky)) return 1;
    return Str3DFactor(sky, sky.Size(), allTrans.data(), true, pivot.data()) < 0 ? 1 : 0;
}

void TPlasSolver::CopySparseToSkyline() {
    if (sky.Size() != n) {
        // The first fallback of the run sizes the skyline; later ones reuse it.
        sky.Build(heights);
    } else {
        std::fill(sky.Data(), sky.Data() + sky.Profile(), 0.0);
    }
    const int32_t* cp = sparse.ColumnPointers();
    const int32_t* rows = sparse.Rows();
    const double* v = sparse.Values();
    for (int c = 0; c < n; ++c) {
        const int pj0 = pos[std::size_t(c) + 1];
        for (int32_t t = cp[c]; t < cp[c + 1]; ++t) {
            int pi = pos[std::size_t(rows[t]) + 1], pj = pj0;
            if (pi > pj) std::swap(pi, pj);
            sky.At(pi, pj) = v[t];
        }
    }
}

int TPlasSolver::Factor() {
    ++Stats.nFactors;
    const auto t0 = TPlasClock::now();
    int rc = 0;
    if (path == TPlasFactorPath::Update) {
        if (Lazy() && !diagReady) PrepareDiagonal();
        rc = UpdatePathFactor();
        Stats.tFactor += PlasSeconds(t0);
        if (rc == 0 && sparseFactored && compareEvery > 0 && (Stats.nFactors - 1) % compareEvery == 0) {
            // The sparse path's full factorisation of the same matrix, for
            // its time only.
            if (Lazy()) AssembleStore();
            const auto t1 = TPlasClock::now();
            const TStr3DCholmod::TResult full = chol.Factor(sparse);
            if (full == TStr3DCholmod::TResult::NoMemory) throw std::bad_alloc();
            Stats.tCompareSparse += PlasSeconds(t1);
            ++Stats.nCompared;
            if (full == TStr3DCholmod::TResult::Ok) {
                // How far the kept factor has drifted: both solutions of a
                // load of one on every equation.
                std::vector<double> x(std::size_t(n) + 1, 1.0), y(std::size_t(n) + 1, 1.0);
                chol.Solve(x.data());
                const double tSolve = Stats.tSolve;
                Solve(y.data());
                Stats.tSolve = tSolve;
                double top = 0, diff = 0;
                for (int e = 1; e <= n; ++e) {
                    top = std::max(top, std::fabs(x[std::size_t(e)]));
                    diff = std::max(diff, std::fabs(x[std::size_t(e)] - y[std::size_t(e)]));
                }
                if (top > 0) Stats.updateDrift = std::max(Stats.updateDrift, diff / top);
            }
        }
        return rc;
    }
    if (path != TPlasFactorPath::Sparse) {
        rc = SkylineFactor();
        Stats.tFactor += PlasSeconds(t0);
        return rc;
    }
    const TStr3DCholmod::TResult r = chol.Factor(sparse);
    if (r == TStr3DCholmod::TResult::NoMemory) throw std::bad_alloc();
    const double tSparse = PlasSeconds(t0);
    if (r == TStr3DCholmod::TResult::Ok) {
        sparseFactored = true;
        Stats.nFactorEntries = chol.nFactorEntries;
        Stats.tFactor += tSparse;
        if (compareEvery > 0 && (Stats.nFactors - 1) % compareEvery == 0) {
            // The skyline kernel on the same matrix, for its time only.
            const auto t1 = TPlasClock::now();
            CopySparseToSkyline();
            (void)SkylineFactor();
            Stats.tCompare += PlasSeconds(t1);
            Stats.tCompareSparse += tSparse;
            ++Stats.nCompared;
        }
        return 0;
    }
    // Not positive definite, or a pivot below the limit: the skyline kernel
    // decides, with the engines' pivot rule.
    ++Stats.nFellBack;
    sparseFactored = false;
    CopySparseToSkyline();
    rc = SkylineFactor();
    Stats.tFactor += PlasSeconds(t0);
    return rc;
}

#ifdef KV_HAVE_CHOLMOD
// Modifies the kept factor by the elements that changed since the last
// assembly: 0 done, 1 a full factorisation is needed (a downdate that is not
// positive definite, or a change the elements do not account for), 2 a
// pivot of the modified factor lies below 0.001.
int TPlasSolver::UpdateFactor() {
    TUpdater& u = *upd;
    // Diagonal changes that are not the elements' (the springs, the unit
    // diagonal of a rotation nothing holds): each goes with the change of an
    // element on that equation.
    int loose = 0;
    for (int e = 1; e <= n; ++e) {
        const double r = StepDiagonal(e) - keptDiag[std::size_t(e)] - deltaDiag[std::size_t(e)];
        residual[std::size_t(e)] = r;
        if (r != 0.0) ++loose;
    }
    int columns[2] = {0, 0};
    int64_t entries[2] = {0, 0};
    for (std::size_t c = 0; c < changed.size(); ++c) {
        const int m = changed[c];
        const int32_t* d = dofList.data() + dofStart[std::size_t(m)];
        const int cnt = dofStart[std::size_t(m) + 1] - dofStart[std::size_t(m)];
        const double* dl = delta.data() + c * kMaxElementDofs * kMaxElementDofs;
        // The change on the element's own equations (an equation the
        // element holds twice, as the floor equations of a girder in a
        // rigid floor, once), as the store assembles it.
        int eq[kMaxElementDofs], at[kMaxElementDofs], s = 0;
        for (int r = 0; r < cnt; ++r) {
            at[r] = -1;
            if (d[r] <= 0) continue;
            for (int t = 0; t < s; ++t)
                if (eq[t] == d[r]) at[r] = t;
            if (at[r] < 0) eq[s] = d[r], at[r] = s++;
        }
        double b[kMaxElementDofs][kMaxElementDofs]{};
        for (int r = 0; r < cnt; ++r)
            for (int q = 0; q < cnt; ++q) {
                if (at[r] < 0 || at[q] < 0 || d[r] > d[q]) continue;
                const double x = dl[r * cnt + q];
                b[at[r]][at[q]] += x;
                if (at[r] != at[q]) b[at[q]][at[r]] += x;
            }
        double scale = 0;
        for (int t = 0; t < s; ++t) {
            double& r = residual[std::size_t(eq[t])];
            if (r != 0.0) b[t][t] += r, r = 0.0, --loose;
            scale = std::max(scale, std::fabs(StepDiagonal(eq[t])));
        }
        double w[kMaxElementDofs], v[kMaxElementDofs][kMaxElementDofs];
        SymmetricEigen(s, b, w, v);
        for (int j = 0; j < s; ++j)
            if (!std::isfinite(w[j])) return 1;
        // Parts at the level of the assembly's rounding are left out.
        const double small = 1e-14 * scale;
        for (int j = 0; j < s; ++j) {
            if (!(std::fabs(w[j]) > small)) continue;
            const int k = w[j] > 0 ? 0 : 1;
            const double f = std::sqrt(std::fabs(w[j]));
            auto* ci = u.ci[k].data();
            auto* cx = u.cx[k].data();
            int64_t at0 = entries[k];
            for (int t = 0; t < s; ++t) {
                // Rows in the factor's order, ascending.
                const SuiteSparse_long row = u.inv[std::size_t(eq[t] - 1)];
                int64_t i = entries[k]++;
                while (i > at0 && ci[i - 1] > row) ci[i] = ci[i - 1], cx[i] = cx[i - 1], --i;
                ci[i] = row;
                cx[i] = f * v[t][j];
            }
            u.cp[k][std::size_t(++columns[k])] = entries[k];
        }
    }
    if (loose != 0) {
        for (int e = 1; e <= n; ++e) residual[std::size_t(e)] = 0.0;
        return 1;
    }
    if (fullShare > 0 && Stats.nUpdateColumns > 0 &&
        (columns[0] + columns[1]) * (Stats.tUpdate / double(Stats.nUpdateColumns)) > fullShare * tLastFull)
        return 1;
    Stats.nUpdateColumns += columns[0] + columns[1];
    // The update first, so that the factor stays positive definite in
    // between; then the downdate.
    for (int k = 0; k < 2; ++k) {
        if (columns[k] == 0) continue;
        u.C[k].ncol = std::size_t(columns[k]);
        const int ok = cholmod_l_updown(k == 0 ? 1 : 0, &u.C[k], u.L, &u.c);
        if (!ok || u.c.status != CHOLMOD_OK) {
            if (u.c.status == CHOLMOD_OUT_OF_MEMORY) throw std::bad_alloc();
            if (k == 1) ++Stats.nDowndateFailed;
            return 1;
        }
    }
    return u.SmallestPivot() >= 0.001 ? 0 : 2;
}

// The update path's factorisation of the assembled matrix: by update where
// the kept factor allows it, else in full, with the skyline kernel behind
// both.
int TPlasSolver::UpdatePathFactor() {
    TUpdater& u = *upd;
    sparseFactored = false;
    int how = 1; // 0 updated, 1 full factorisation, 2 skyline kernel
    if (u.L != nullptr && !tooMany && sinceFull < refactorEvery) {
        const auto t0 = TPlasClock::now();
        how = UpdateFactor();
        if (how == 0) {
            ++sinceFull;
            ++Stats.nUpdated;
            Stats.tUpdate += PlasSeconds(t0);
        }
    }
    if (how == 1) {
        sinceFull = 0;
        int64_t entries = 0;
        if (Lazy()) AssembleStore();
        const auto t0 = TPlasClock::now();
        how = u.Factor(entries) ? 0 : 2;
        tLastFull = PlasSeconds(t0);
        if (entries > 0) Stats.nFactorEntries = entries;
    }
    ForgetChanges();
    if (how == 2) {
        // The engines' pivot rule decides on the assembled matrix.
        u.Forget();
        ++Stats.nFellBack;
        if (Lazy()) AssembleStore();
        CopySparseToSkyline();
        return SkylineFactor();
    }
    for (int e = 1; e <= n; ++e) keptDiag[std::size_t(e)] = StepDiagonal(e);
    sparseFactored = true;
    return 0;
}
#else
int TPlasSolver::UpdateFactor() {
    return 1;
}
int TPlasSolver::UpdatePathFactor() {
    return 1;
}
#endif

void TPlasSolver::Solve(double* b) {
    const auto t0 = TPlasClock::now();
#ifdef KV_HAVE_CHOLMOD
    if (path == TPlasFactorPath::Update && sparseFactored) {
        TUpdater& u = *upd;
        cholmod_dense B{};
        B.nrow = B.d = B.nzmax = std::size_t(n);
        B.ncol = 1;
        B.x = b + 1;
        B.xtype = CHOLMOD_REAL;
        B.dtype = CHOLMOD_DOUBLE;
        cholmod_dense* X = cholmod_l_solve(CHOLMOD_A, u.L, &B, &u.c);
        if (X == nullptr) throw std::bad_alloc();
        std::memcpy(b + 1, X->x, sizeof(double) * std::size_t(n));
        cholmod_l_free_dense(&X, &u.c);
        Stats.tSolve += PlasSeconds(t0);
        return;
    }
#endif
    if (path == TPlasFactorPath::Sparse && sparseFactored) {
        chol.Solve(b);
    } else if (path == TPlasFactorPath::Writers) {
        Str3DSolve(sky, b);
    } else {
        for (int e = 1; e <= n; ++e) work[std::size_t(pos[std::size_t(e)])] = b[e];
        Str3DSolve(sky, work.data());
        for (int e = 1; e <= n; ++e) b[e] = work[std::size_t(pos[std::size_t(e)])];
    }
    Stats.tSolve += PlasSeconds(t0);
}
