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
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <new>
#include <vector>

#ifdef KV_HAVE_CHOLMOD
#include <cholmod.h>
#include <dlfcn.h>
#include <sys/mman.h>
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

// The library's memory. The factor of a large frame (over a hundred
// megabytes) is allocated anew by every factorisation, and memory the
// process has not touched before is expensive on the machines measured:
// mapping it in pages of 4 KB cost about 3 ms a megabyte, more than the
// numeric factorisation itself, and even huge pages came at about 1 ms a
// megabyte whenever the system had handed the memory back in between.
// Large blocks are therefore mapped on their own, aligned to and advised
// for huge pages of 2 MB, and a freed mapping is kept for the next
// factorisation (the reruns of a stage and the tension-brace runs factorise
// matrices of one size again and again) up to a bound; small blocks stay
// with malloc. Every block starts with a header that says which kind it is
// and how large it is, so free and realloc need no table.
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kMappedFrom = std::size_t(4) << 20; // bytes
constexpr std::size_t kHeader = 16;                       // keeps malloc's 16-byte alignment
constexpr std::size_t kMappedOffset = 64;                 // data of a mapped block: cache-line aligned
constexpr uint32_t kSmallTag = 0x4b56534du, kMappedTag = 0x4b56534cu;
// Freed mappings kept for reuse: at most this many, this many bytes.
constexpr std::size_t kKeptBlocks = 8;
constexpr std::size_t kKeptBytes = std::size_t(512) << 20;

struct TBlockHeader {
    std::size_t bytes; // bytes asked for
    uint32_t tag;
    uint32_t spare;
};
static_assert(sizeof(TBlockHeader) == kHeader);

// The header lies just before the data in both kinds.
TBlockHeader* HeaderOf(void* p) {
    return reinterpret_cast<TBlockHeader*>(static_cast<char*>(p) - kHeader);
}

// Length of the mapping of a mapped block of `bytes`.
std::size_t MappedLength(std::size_t bytes) {
    return (bytes + kMappedOffset + kHugePage - 1) / kHugePage * kHugePage;
}

struct TKeptMapping {
    char* base;
    std::size_t length;
};

struct TKeptMappings {
    std::mutex lock;
    std::vector<TKeptMapping> list; // oldest first
    std::size_t bytes = 0;
};

TKeptMappings& Kept() {
    static TKeptMappings* kept = new TKeptMappings; // lives as long as the process
    return *kept;
}

// A kept mapping of `length` bytes or a little more (the smallest that
// fits, at most a quarter larger), or nullptr.
char* TakeKept(std::size_t length) {
    TKeptMappings& k = Kept();
    const std::lock_guard<std::mutex> guard(k.lock);
    std::size_t best = k.list.size();
    for (std::size_t i = 0; i < k.list.size(); ++i) {
        const std::size_t l = k.list[i].length;
        if (l >= length && l - length <= length / 4 && (best == k.list.size() || l < k.list[best].length))
            best = i;
    }
    if (best == k.list.size()) return nullptr;
    char* base = k.list[best].base;
    const std::size_t l = k.list[best].length;
    k.list.erase(k.list.begin() + static_cast<std::ptrdiff_t>(best));
    k.bytes -= l;
    if (l > length) munmap(base + length, l - length); // keep the mapping's length exact
    return base;
}

void KeepOrUnmap(char* base, std::size_t length) {
    std::vector<TKeptMapping> drop;
    {
        TKeptMappings& k = Kept();
        const std::lock_guard<std::mutex> guard(k.lock);
        if (length <= kKeptBytes) {
            k.list.push_back({base, length});
            k.bytes += length;
        } else {
            drop.push_back({base, length});
        }
        while (!k.list.empty() && (k.list.size() > kKeptBlocks || k.bytes > kKeptBytes)) {
            drop.push_back(k.list.front());
            k.bytes -= k.list.front().length;
            k.list.erase(k.list.begin());
        }
    }
    for (const TKeptMapping& m : drop) munmap(m.base, m.length);
}

// Gives every kept mapping back to the system (when a new mapping fails).
void ReleaseKept() {
    std::vector<TKeptMapping> drop;
    {
        TKeptMappings& k = Kept();
        const std::lock_guard<std::mutex> guard(k.lock);
        drop.swap(k.list);
        k.bytes = 0;
    }
    for (const TKeptMapping& m : drop) munmap(m.base, m.length);
}

void* MapBlock(std::size_t bytes, bool zero) {
    if (bytes > (std::size_t(1) << 46)) return nullptr;
    const std::size_t length = MappedLength(bytes);
    char* base = TakeKept(length);
    if (base != nullptr) {
        if (zero) std::memset(base + kMappedOffset, 0, bytes);
    } else {
        // Map one huge page more and unmap the ends, so the block starts on
        // a huge-page boundary (a fresh mapping reads as zero).
        void* raw =
            mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) {
            // The kept mappings may be what stands in the way: give them
            // back and try once more.
            ReleaseKept();
            raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (raw == MAP_FAILED) return nullptr;
        }
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
        if (aligned > start) munmap(raw, aligned - start);
        if (const std::size_t tail = start + kHugePage - aligned)
            munmap(reinterpret_cast<void*>(aligned + length), tail);
        base = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
        madvise(base, length, MADV_HUGEPAGE);
#endif
    }
    *reinterpret_cast<TBlockHeader*>(base + kMappedOffset - kHeader) = TBlockHeader{bytes, kMappedTag, 0};
    return base + kMappedOffset;
}

void* LibMalloc(std::size_t bytes) {
    if (bytes >= kMappedFrom) return MapBlock(bytes, false);
    auto* raw = static_cast<char*>(std::malloc(bytes + kHeader));
    if (raw == nullptr) return nullptr;
    *reinterpret_cast<TBlockHeader*>(raw) = TBlockHeader{bytes, kSmallTag, 0};
    return raw + kHeader;
}

void* LibCalloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const std::size_t bytes = count * size;
    if (bytes >= kMappedFrom) return MapBlock(bytes, true);
    void* p = LibMalloc(bytes);
    if (p != nullptr) std::memset(p, 0, bytes);
    return p;
}

void LibFree(void* p) {
    if (p == nullptr) return;
    TBlockHeader* h = HeaderOf(p);
    if (h->tag == kSmallTag) {
        h->tag = 0;
        std::free(h);
    } else {
        h->tag = 0;
        KeepOrUnmap(static_cast<char*>(p) - kMappedOffset, MappedLength(h->bytes));
    }
}

void* LibRealloc(void* p, std::size_t bytes) {
    if (p == nullptr) return LibMalloc(bytes);
    TBlockHeader* h = HeaderOf(p);
    if (h->tag == kSmallTag && bytes < kMappedFrom) {
        auto* raw = static_cast<char*>(std::realloc(h, bytes + kHeader));
        if (raw == nullptr) return nullptr;
        reinterpret_cast<TBlockHeader*>(raw)->bytes = bytes;
        return raw + kHeader;
    }
    if (h->tag == kMappedTag && bytes >= kMappedFrom && MappedLength(bytes) == MappedLength(h->bytes)) {
        h->bytes = bytes; // still fills the same mapping
        return p;
    }
    void* q = LibMalloc(bytes);
    if (q == nullptr) return nullptr;
    std::memcpy(q, p, std::min(bytes, h->bytes));
    LibFree(p);
    return q;
}

// Installed once, before the first workspace of the library exists, so
// every block it frees came from these functions.
void InstallAllocator() {
    static const bool done = [] {
        SuiteSparse_config.malloc_func = LibMalloc;
        SuiteSparse_config.calloc_func = LibCalloc;
        SuiteSparse_config.realloc_func = LibRealloc;
        SuiteSparse_config.free_func = LibFree;
        return true;
    }();
    (void)done;
}

// The minimum-degree order of the equations through the graph of their
// groups (Str3DCholmod.h, EquationGroups): the equations of one group
// couple with the same others, so ordering the groups (a third of the
// equations and a tenth of the entries on a frame) and expanding every group
// to its equations, in ascending order, gives about the fill of ordering the
// equations, at a fraction of the time. The dense-row limit of the library's
// settings applies to the group graph. False when the groups do not fit the
// matrix or the order could not be made (memory for the group graph
// included, so the caller's matrix is freed as usual): the library then
// orders the equations itself.
bool GroupedAmdOrder(const TStr3DSparse& a, const std::vector<int32_t>& group, cholmod_common& c,
                     std::vector<SuiteSparse_long>& perm) try {
    const int n = a.Size();
    if (n <= 0 || group.size() != static_cast<std::size_t>(n)) return false;
    int ng = 0;
    for (const int32_t g : group) {
        if (g < 0 || g >= n) return false;
        ng = std::max(ng, g + 1);
    }
    // Equations of every group, ascending.
    std::vector<int32_t> gstart(static_cast<std::size_t>(ng) + 1, 0), members(static_cast<std::size_t>(n));
    for (const int32_t g : group) ++gstart[static_cast<std::size_t>(g) + 1];
    for (int g = 0; g < ng; ++g) gstart[g + 1] += gstart[g];
    {
        std::vector<int32_t> fill(gstart.begin(), gstart.end() - 1);
        for (int j = 0; j < n; ++j) members[static_cast<std::size_t>(fill[group[j]]++)] = j;
    }
    for (int g = 0; g < ng; ++g)
        if (gstart[g + 1] == gstart[g]) return false; // a group without equations

    // Upper triangle of the group graph, without its diagonal: every entry
    // (i, j) of the matrix between two groups gives (min, max) in column max.
    const int32_t* cp = a.ColumnPointers();
    const int32_t* ri = a.Rows();
    std::vector<SuiteSparse_long> gp(static_cast<std::size_t>(ng) + 1, 0);
    for (int j = 0; j < n; ++j)
        for (int32_t k = cp[j]; k < cp[j + 1]; ++k) {
            const int32_t g1 = group[ri[k]], g2 = group[j];
            if (g1 != g2) ++gp[static_cast<std::size_t>(std::max(g1, g2)) + 1];
        }
    for (int g = 0; g < ng; ++g) gp[g + 1] += gp[g];
    std::vector<SuiteSparse_long> gi(static_cast<std::size_t>(gp[ng]));
    {
        std::vector<SuiteSparse_long> fill(gp.begin(), gp.end() - 1);
        for (int j = 0; j < n; ++j)
            for (int32_t k = cp[j]; k < cp[j + 1]; ++k) {
                const int32_t g1 = group[ri[k]], g2 = group[j];
                if (g1 != g2) gi[static_cast<std::size_t>(fill[std::max(g1, g2)]++)] = std::min(g1, g2);
            }
    }
    // Every row once in its column (mark holds the last column that took
    // the row), each column sorted.
    SuiteSparse_long nz = 0;
    {
        std::vector<int32_t> mark(static_cast<std::size_t>(ng), -1);
        SuiteSparse_long from = 0;
        for (int g = 0; g < ng; ++g) {
            const SuiteSparse_long to = gp[g + 1], first = nz;
            for (SuiteSparse_long k = from; k < to; ++k) {
                const SuiteSparse_long r = gi[static_cast<std::size_t>(k)];
                if (mark[static_cast<std::size_t>(r)] == g) continue;
                mark[static_cast<std::size_t>(r)] = g;
                gi[static_cast<std::size_t>(nz++)] = r;
            }
            std::sort(gi.begin() + first, gi.begin() + nz);
            gp[g] = first;
            from = to;
        }
        gp[ng] = nz;
    }

    cholmod_sparse G{};
    G.nrow = G.ncol = static_cast<std::size_t>(ng);
    G.nzmax = static_cast<std::size_t>(std::max<SuiteSparse_long>(nz, 1));
    G.p = gp.data();
    G.i = gi.data();
    G.stype = 1;
    G.itype = CHOLMOD_LONG;
    G.xtype = CHOLMOD_PATTERN;
    G.dtype = CHOLMOD_DOUBLE;
    G.sorted = 1;
    G.packed = 1;
    std::vector<SuiteSparse_long> gperm(static_cast<std::size_t>(ng));
    c.current = 0;
    if (!cholmod_l_amd(&G, nullptr, 0, gperm.data(), &c) || c.status != CHOLMOD_OK) return false;
    perm.clear();
    perm.reserve(static_cast<std::size_t>(n));
    for (const SuiteSparse_long g : gperm) {
        if (g < 0 || g >= ng) return false;
        for (int32_t k = gstart[g]; k < gstart[g + 1]; ++k) perm.push_back(members[static_cast<std::size_t>(k)]);
    }
    return perm.size() == static_cast<std::size_t>(n);
} catch (const std::bad_alloc&) {
    return false;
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
    // The equation groups the analysis was made for: other groups give
    // another order, so they take a new analysis.
    std::vector<int32_t> patGroups;
    // Values of the matrix factorised in L (numeric): a rerun over the same
    // matrix (the snow, wind and mat-foundation reruns) solves with it.
    std::vector<double> patX;
    void Forget() {
        if (L) cholmod_l_free_factor(&L, &c);
        patP.clear();
        patI.clear();
        patGroups.clear();
        patX.clear();
        n = 0;
    }
    TImpl() {
        InstallAllocator();
        cholmod_l_start(&c);
        c.print = 0;
        c.error_handler = nullptr;
        c.supernodal = CHOLMOD_SUPERNODAL;
        c.final_ll = 1;
        // The rigid floors' master equations couple with every node of
        // their floor and of the floors next to it, so the minimum-degree
        // order takes them for dense rows (more than 10 sqrt(n) entries) and
        // puts them last. Ordered among the others they gave a fifth fewer
        // flops on the tall buildings measured, for about 50 ms more
        // analysis; only rows of more than 20 sqrt(n) entries are left out,
        // which still takes the masters of wide, low buildings, whose
        // analysis would cost more than the flops save.
        for (auto& m : c.method) m.prune_dense = 20;
        // Larger supernodes than the library's default (4, 16, 48 columns
        // at the three levels of relaxation): a few more explicit zeros,
        // but longer dense blocks for the kernels underneath, which paid on
        // every frame measured.
        c.nrelax[0] = 16;
        c.nrelax[1] = 64;
        c.nrelax[2] = 128;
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
                      std::equal(ri, ri + nnz, im.patI.begin()) && im.patGroups == EquationGroups;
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
        std::vector<SuiteSparse_long> perm;
        if (Ordering == TOrdering::Amd && !EquationGroups.empty() && GroupedAmdOrder(a, EquationGroups, c, perm)) {
            c.method[0].ordering = CHOLMOD_GIVEN;
            im.L = cholmod_l_analyze_p(A, perm.data(), nullptr, 0, &c);
            c.method[0].ordering = CHOLMOD_AMD;
        } else {
            im.L = cholmod_l_analyze(A, &c);
        }
        if (im.L) {
            im.patP.assign(cp, cp + n + 1);
            im.patI.assign(ri, ri + nnz);
            im.patOrdering = Ordering;
            im.patGroups = EquationGroups;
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

void TStr3DCholmod::Solve(double* b, int columns, std::size_t stride) const {
    cholmod_common& c = impl->c;
    const auto n = static_cast<std::size_t>(impl->n);
    if (columns <= 0) return;
    if (columns == 1) stride = n + 1;
    cholmod_dense B{};
    B.nrow = n;
    B.ncol = static_cast<std::size_t>(columns);
    B.d = stride;
    B.nzmax = stride * (B.ncol - 1) + n;
    B.x = b + 1;
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;
    cholmod_dense* X = cholmod_l_solve(CHOLMOD_A, impl->L, &B, &c);
    if (X == nullptr) throw std::bad_alloc();
    const auto* x = static_cast<const double*>(X->x);
    for (std::size_t k = 0; k < B.ncol; ++k)
        std::memcpy(b + 1 + k * stride, x + k * X->d, sizeof(double) * n);
    cholmod_l_free_dense(&X, &c);
}

namespace {

// The largest eigenvalue of a small symmetric matrix h (m x m, row-major),
// by cyclic Jacobi rotations.
double LargestEigenvalue(std::vector<double> h, int m) {
    const auto at = [&](int i, int j) -> double& { return h[static_cast<std::size_t>(i * m + j)]; };
    for (int sweep = 0; sweep < 50; ++sweep) {
        double off = 0.0, diag = 0.0;
        for (int i = 0; i < m; ++i) {
            diag += at(i, i) * at(i, i);
            for (int j = i + 1; j < m; ++j) off += at(i, j) * at(i, j);
        }
        if (!(off > 1e-30 * diag)) break;
        for (int p = 0; p < m; ++p)
            for (int q = p + 1; q < m; ++q) {
                if (at(p, q) == 0.0) continue;
                const double theta = (at(q, q) - at(p, p)) / (2.0 * at(p, q));
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double cs = 1.0 / std::sqrt(t * t + 1.0), sn = t * cs;
                for (int k = 0; k < m; ++k) { // columns p, q
                    const double a = at(k, p), b = at(k, q);
                    at(k, p) = cs * a - sn * b;
                    at(k, q) = sn * a + cs * b;
                }
                for (int k = 0; k < m; ++k) { // rows p, q
                    const double a = at(p, k), b = at(q, k);
                    at(p, k) = cs * a - sn * b;
                    at(q, k) = sn * a + cs * b;
                }
            }
    }
    double top = 0.0;
    for (int i = 0; i < m; ++i) top = std::max(top, at(i, i));
    return top;
}

} // namespace

double TStr3DCholmod::SmallestEigenvalueEstimate(int steps) const {
    const cholmod_factor* L = impl->L;
    const int n = impl->n;
    if (L == nullptr || n <= 0 || L->xtype == CHOLMOD_PATTERN || !L->is_ll || steps <= 0) return 0.0;
    cholmod_common& c = impl->c;
    const auto un = static_cast<std::size_t>(n);
    // The factor is L L^T = P A P^T. With G = L^-1, the inverse of the
    // permuted matrix is G^T G, and the vectors p_j = (G^T G)^j p_0 span the
    // Krylov space of the inverse. Its basis is built orthonormal (p_j),
    // each with q_j = G p_j from a forward substitution; the next direction
    // is G^T q_j, one back substitution. Then q_i . q_j = p_i . A^-1 p_j is
    // the inverse projected on the space, whose largest eigenvalue is the
    // best Rayleigh quotient of A^-1 over the space and never exceeds
    // 1 / lambda_min. The space is that of the power iteration of the same
    // number of steps from the same start, whose last Rayleigh quotient lies
    // in it, so the estimate is never above that iteration's, and it is
    // never below the smallest eigenvalue; it takes one back substitution
    // fewer.
    std::vector<double> start(un);
    {
        // The scattered start of the power iteration (SmallestEigenvalueEstimate
        // above), taken into the factor's order.
        uint32_t seed = 12345u;
        std::vector<double> x(un);
        for (std::size_t i = 0; i < un; ++i) {
            seed = seed * 1664525u + 1013904223u;
            x[i] = (seed >> 8) * (2.0 / 16777216.0) - 1.0;
        }
        const auto* perm = static_cast<const SuiteSparse_long*>(L->Perm);
        for (std::size_t k = 0; k < un; ++k) start[k] = perm ? x[static_cast<std::size_t>(perm[k])] : x[k];
    }
    std::vector<std::vector<double>> P, Q;
    cholmod_dense B{};
    B.nrow = un;
    B.ncol = 1;
    B.d = un;
    B.nzmax = un;
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;
    // v <- L^-1 v (forward) or L^-T v (back).
    const auto substitute = [&](std::vector<double>& v, int sys) {
        B.x = v.data();
        cholmod_dense* X = cholmod_l_solve(sys, const_cast<cholmod_factor*>(L), &B, &c);
        if (X == nullptr) throw std::bad_alloc();
        std::memcpy(v.data(), X->x, sizeof(double) * un);
        cholmod_l_free_dense(&X, &c);
    };
    const auto dot = [un](const std::vector<double>& a, const std::vector<double>& b) {
        double s = 0.0;
        for (std::size_t i = 0; i < un; ++i) s += a[i] * b[i];
        return s;
    };
    std::vector<double> p = std::move(start);
    for (int j = 0; j < steps; ++j) {
        const double before = std::sqrt(dot(p, p));
        if (!std::isfinite(before)) return 0.0;
        // Gram-Schmidt twice against the basis so far.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& b : P) {
                const double r = dot(b, p);
                for (std::size_t i = 0; i < un; ++i) p[i] -= r * b[i];
            }
        const double norm = std::sqrt(dot(p, p));
        if (!(norm > 1e-10 * before)) break; // the space holds no new direction
        for (double& v : p) v /= norm;
        P.push_back(p);
        substitute(p, CHOLMOD_L);
        Q.push_back(p);
        if (j + 1 < steps) substitute(p, CHOLMOD_Lt);
    }
    const int m = static_cast<int>(Q.size());
    if (m == 0) return 0.0;
    std::vector<double> h(static_cast<std::size_t>(m * m));
    for (int i = 0; i < m; ++i)
        for (int k = i; k < m; ++k)
            h[static_cast<std::size_t>(i * m + k)] = h[static_cast<std::size_t>(k * m + i)] = dot(Q[i], Q[k]);
    const double theta = LargestEigenvalue(std::move(h), m);
    return std::isfinite(theta) && theta > 0.0 ? 1.0 / theta : 0.0;
}

void Str3DSparseOneThread() {
    OneThread();
}

void Str3DReleaseKeptMemory() {
    ReleaseKept();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

#else // no sparse library in this build

void Str3DSparseOneThread() {}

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
void TStr3DCholmod::Solve(double*, int, std::size_t) const {}
double TStr3DCholmod::SmallestEigenvalueEstimate(int) const {
    return 0.0;
}
void Str3DReleaseKeptMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

#endif
