// The frame solver proper: one analysis run over the exchange files of a
// work path, assembly of the skyline stiffness, load vectors, member end
// forces and the result files.
#include "stress/Str3D.h"

#include "stress/Str3DExchange.h"
#include "stress/Str3DKernels.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <new>
#include <utility>

static_assert(std::endian::native == std::endian::little, "result files are written in host byte order");

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void RemoveIfExists(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// The nonzero entries of a transformation, row by row (or column by
// column), in ascending order. The transformations are mostly zero (a
// rotation block per node, the identity with a few rigid-floor couplings),
// so the products below add up only their nonzero terms. They add them in
// the order of the full sums: a sum starts at +0 and adding a product with
// a zero factor changes neither a nonzero sum nor +0, so every result is
// bit for bit that of the full sum over finite values. A zero times an
// infinity or a NaN is a NaN, though, so where the other factor holds a
// value that is not finite the full sums are taken, so an overflowing
// stiffness or displacement spreads exactly as in the full products (a
// translation whose assembled diagonal is then not a number makes the
// frame unstable, instead of a run that writes such values as results).
struct TNonzeros {
    int8_t count[16];
    int8_t at[16][16];
    int8_t length; // of the lists' other dimension: the full sums' length
};

void RowNonzeros(const double a[16][16], int rows, int cols, TNonzeros& nz) {
    for (int i = 0; i < rows; ++i) {
        int c = 0;
        for (int j = 0; j < cols; ++j)
            if (a[i][j] != 0.0) nz.at[i][c++] = static_cast<int8_t>(j);
        nz.count[i] = static_cast<int8_t>(c);
    }
    nz.length = static_cast<int8_t>(cols);
}

void ColumnNonzeros(const double a[16][16], int rows, int cols, TNonzeros& nz) {
    for (int j = 0; j < cols; ++j) {
        int c = 0;
        for (int i = 0; i < rows; ++i)
            if (a[i][j] != 0.0) nz.at[j][c++] = static_cast<int8_t>(i);
        nz.count[j] = static_cast<int8_t>(c);
    }
    nz.length = static_cast<int8_t>(rows);
}

bool AllFinite(const double* x, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(x[i])) return false;
    return true;
}

// y = A x over the row lists of A (rows of them).
void MulRows(const double a[16][16], const TNonzeros& nz, int rows, const double* x, double* y) {
    if (!AllFinite(x, nz.length)) {
        for (int i = 0; i < rows; ++i) {
            double s = 0;
            for (int j = 0; j < nz.length; ++j) s += a[i][j] * x[j];
            y[i] = s;
        }
        return;
    }
    for (int i = 0; i < rows; ++i) {
        double s = 0;
        for (int c = 0; c < nz.count[i]; ++c) {
            const int j = nz.at[i][c];
            s += a[i][j] * x[j];
        }
        y[i] = s;
    }
}

// y = A^T x over the column lists of A (cols of them).
void MulColumns(const double a[16][16], const TNonzeros& nz, int cols, const double* x, double* y) {
    if (!AllFinite(x, nz.length)) {
        for (int j = 0; j < cols; ++j) {
            double s = 0;
            for (int i = 0; i < nz.length; ++i) s += a[i][j] * x[i];
            y[j] = s;
        }
        return;
    }
    for (int j = 0; j < cols; ++j) {
        double s = 0;
        for (int c = 0; c < nz.count[j]; ++c) {
            const int i = nz.at[j][c];
            s += a[i][j] * x[i];
        }
        y[j] = s;
    }
}

// y = A x (transpose: y = A^T x), A row-major 16 x 16 of rows x cols.
void MulVec(const double a[16][16], int rows, int cols, const double* x, double* y, bool transpose) {
    TNonzeros nz;
    if (!transpose) {
        RowNonzeros(a, rows, cols, nz);
        MulRows(a, nz, rows, x, y);
    } else {
        ColumnNonzeros(a, rows, cols, nz);
        MulColumns(a, nz, cols, x, y);
    }
}

// out = A^T K A with A (rows x cols) and K (rows x rows), all row-major 16 x 16.
void Congruence(const double a[16][16], const double k[16][16], int rows, int cols, double out[16][16]) {
    TNonzeros nz;
    ColumnNonzeros(a, rows, cols, nz);
    bool finite = true;
    for (int i = 0; i < rows && finite; ++i) finite = AllFinite(k[i], rows);
    double ka[16][16];
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            double s = 0;
            if (finite) {
                for (int c = 0; c < nz.count[j]; ++c) {
                    const int l = nz.at[j][c];
                    s += k[i][l] * a[l][j];
                }
            } else {
                for (int l = 0; l < rows; ++l) s += k[i][l] * a[l][j];
            }
            ka[i][j] = s;
        }
    for (int i = 0; i < rows && finite; ++i) finite = AllFinite(ka[i], cols);
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < cols; ++j) {
            double s = 0;
            if (finite) {
                for (int c = 0; c < nz.count[i]; ++c) {
                    const int l = nz.at[i][c];
                    s += a[l][i] * ka[l][j];
                }
            } else {
                for (int l = 0; l < rows; ++l) s += a[l][i] * ka[l][j];
            }
            out[i][j] = s;
        }
}

// The congruences of a frame member, A^T K A with the 12 x 12 matrices of
// TransMatrix1 (four 3 x 3 rotation blocks on the diagonal) and of
// TransMatrix2 (the identity, with the floor rotation's terms in columns 5
// and 11, rows 0, 1 and 6, 7), written out for that shape. Each sum takes
// the terms of Congruence in the same ascending order: where Congruence
// leaves out a product with a zero factor, it is a +-0 added to a sum that
// is never -0, which changes nothing, so every result is the same bit for
// bit. False (nothing done) when a matrix has not that shape or a value is
// not finite: Congruence then takes the full sums.
bool BlockShape(const double a[16][16]) {
    bool zero = true;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            if (i / 3 != j / 3) zero = zero && a[i][j] == 0.0;
    return zero;
}

bool RigidShape(const double a[16][16]) {
    bool ok = true;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            const bool coupling = (j == 5 && (i == 0 || i == 1)) || (j == 11 && (i == 6 || i == 7));
            if (i == j)
                ok = ok && a[i][j] == 1.0;
            else if (!coupling)
                ok = ok && a[i][j] == 0.0;
        }
    return ok;
}

bool AllFinite12(const double m[16][16]) {
    bool finite = true;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) finite = finite && std::isfinite(m[i][j]);
    return finite;
}

// Products with the matrices of those shapes, over finite vectors: the
// terms of MulRows and MulColumns in their order (the same bits, as above).
void MulBlocks(const double a[16][16], const double* x, double* y) {
    for (int i = 0; i < 12; ++i) {
        const int b = i - i % 3;
        double s = 0;
        s += a[i][b] * x[b];
        s += a[i][b + 1] * x[b + 1];
        s += a[i][b + 2] * x[b + 2];
        y[i] = s;
    }
}

void MulBlocksTransposed(const double a[16][16], const double* x, double* y) {
    for (int j = 0; j < 12; ++j) {
        const int b = j - j % 3;
        double s = 0;
        s += a[b][j] * x[b];
        s += a[b + 1][j] * x[b + 1];
        s += a[b + 2][j] * x[b + 2];
        y[j] = s;
    }
}

void MulRigid(const double a[16][16], const double* x, double* y) {
    for (int i = 0; i < 12; ++i) {
        double s = 0;
        s += a[i][i] * x[i];
        if (i == 0 || i == 1) s += a[i][5] * x[5];
        if (i == 6 || i == 7) s += a[i][11] * x[11];
        y[i] = s;
    }
}

bool CongruenceBlocks(const double a[16][16], const double k[16][16], double out[16][16]) {
    if (!BlockShape(a) || !AllFinite12(k)) return false;
    double ka[16][16];
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            const int b = j - j % 3;
            double s = 0;
            s += k[i][b] * a[b][j];
            s += k[i][b + 1] * a[b + 1][j];
            s += k[i][b + 2] * a[b + 2][j];
            ka[i][j] = s;
        }
    if (!AllFinite12(ka)) return false;
    for (int i = 0; i < 12; ++i) {
        const int b = i - i % 3;
        for (int j = 0; j < 12; ++j) {
            double s = 0;
            s += a[b][i] * ka[b][j];
            s += a[b + 1][i] * ka[b + 1][j];
            s += a[b + 2][i] * ka[b + 2][j];
            out[i][j] = s;
        }
    }
    return true;
}

bool CongruenceRigid(const double a[16][16], const double k[16][16], double out[16][16]) {
    if (!RigidShape(a) || !AllFinite12(k)) return false;
    double ka[16][16];
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            double s = 0;
            if (j == 5 || j == 11) {
                const int r = j == 5 ? 0 : 6;
                s += k[i][r] * a[r][j];
                s += k[i][r + 1] * a[r + 1][j];
            }
            s += k[i][j] * a[j][j];
            ka[i][j] = s;
        }
    if (!AllFinite12(ka)) return false;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            double s = 0;
            if (i == 5 || i == 11) {
                const int r = i == 5 ? 0 : 6;
                s += a[r][i] * ka[r][j];
                s += a[r + 1][i] * ka[r + 1][j];
            }
            s += a[i][i] * ka[i][j];
            out[i][j] = s;
        }
    return true;
}

} // namespace

int TStr3D::LineToData(std::string_view line, int n, std::vector<double>& data) {
    return Str3DParseLine(line, n, data).count;
}

int TStr3D::Fail(int code, const std::string& text) {
    strError = text;
    return code;
}

bool TStr3D::WallMatrix(int m) {
    if (!str3d::WallMatrix(Model, m, Elem)) return false;
    Model.coda[m] = Elem.fCodeAngle;
    return true;
}

namespace {
std::atomic<int> gDefaultFactorPath{-1}; // -1: the build's choice

// A run allocates and frees some hundred megabytes of arrays (the files'
// text, the model, the pattern, the loads). By default the C library hands
// large freed blocks, and the free top of its heap, back to the system at
// once, and every later run pays for touching that memory afresh: on the
// machines measured that was about a tenth of a warm run on the largest
// buildings. Freed memory is therefore kept in the heap for reuse (blocks
// up to 32 MB come from the heap, and up to 512 MB of free heap stay),
// set once for the process.
void KeepFreedMemory() {
#ifdef __GLIBC__
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
        return true;
    }();
    (void)done;
#endif
}

// Groups of the equations for the sparse path's order (0-based, equations
// 1..nEqu at 0..nEqu-1): the equations only one node uses form that node's
// group (they couple with the same neighbours); the equations several nodes
// share, a rigid floor's master translations and rotation, form one group
// per first node and number of nodes using them; a number no node uses is
// a group of its own. Only the order's speed and fill depend on this.
std::vector<int32_t> EquationGroups(const TStr3DModel& md) {
    const int n = md.nEqu;
    std::vector<int32_t> users(static_cast<std::size_t>(n) + 1, 0), first(static_cast<std::size_t>(n) + 1, 0);
    for (int j = 1; j <= md.maxj; ++j)
        for (int e = 0; e < 6; ++e) {
            const int eq = md.ndsp[6 * static_cast<std::size_t>(j) + e];
            if (eq <= 0 || eq > n) continue;
            // A node listing one equation twice still counts once.
            if (first[eq] != j) {
                if (users[eq] == 0) first[eq] = j;
                ++users[eq];
            }
        }
    // Keys in the order of the equations' first appearance: (node, users).
    std::vector<int32_t> groups(static_cast<std::size_t>(n));
    std::vector<int32_t> ownGroup(static_cast<std::size_t>(md.maxj) + 1, -1);
    std::vector<std::pair<int64_t, int32_t>> shared; // (first node, users) -> group
    int next = 0;
    for (int eq = 1; eq <= n; ++eq) {
        int32_t& g = groups[static_cast<std::size_t>(eq) - 1];
        const int j = first[eq];
        if (users[eq] == 0) {
            g = next++;
        } else if (users[eq] == 1) {
            if (ownGroup[j] < 0) ownGroup[j] = next++;
            g = ownGroup[j];
        } else {
            const int64_t key = static_cast<int64_t>(j) * (md.maxj + 1) + users[eq];
            auto it = std::find_if(shared.begin(), shared.end(), [key](const auto& s) { return s.first == key; });
            if (it == shared.end()) {
                shared.push_back({key, next++});
                it = shared.end() - 1;
            }
            g = it->second;
        }
    }
    return groups;
}
} // namespace

TStr3DFactorPath TStr3D::DefaultFactorPath() {
    const int chosen = gDefaultFactorPath.load();
    if (chosen >= 0) return static_cast<TStr3DFactorPath>(chosen);
    return TStr3DCholmod::Available() ? TStr3DFactorPath::Sparse : TStr3DFactorPath::Skyline;
}

void TStr3D::SetDefaultFactorPath(TStr3DFactorPath path) {
    gDefaultFactorPath.store(static_cast<int>(path));
}

// The sparse factor is not released here: it stays with the instance for a
// rerun over the same matrix (Str3DCholmod.h).
void TStr3D::ReleaseArrays() {
    Sky.Release();
    Sparse.Release();
    bSparseStore = false;
    std::vector<TMemberLoad>().swap(mload);
}

int TStr3D::Prepare(const std::string& workPath) {
    KeepFreedMemory();
    Stats = TStr3DStats();
    strError.clear();
    strWrk = workPath;
    if (strWrk.empty() || strWrk.back() != '.') strWrk += '.';
    ReleaseArrays();
    Model = TStr3DModel();
    Order = TStr3DOrder();

    int rc = 1;
    try {
        auto t0 = Clock::now();
        const TStr3DFileSource src(strWrk);
        rc = Str3DReadControl(src, Model, strError);
        // Result files of this run's cases are removed first, so no reader
        // ever takes a file of an earlier run for a result of this one, even
        // when the run fails.
        if (Model.nMode == 3)
            RemoveIfExists(strWrk + "3001");
        else
            for (int i = 0; i < std::min(Model.maxl, MaxLoadCases); ++i)
                RemoveIfExists(strWrk + std::to_string(3001 + i));
        if (rc > 0) rc = Str3DReadFrame(src, Model, strError);
        Stats.tRead = Seconds(t0);
        if (rc > 0) {
            t0 = Clock::now();
            // The sparse path orders the equations inside the library; the
            // files' numbering is kept for its store.
            const bool sparse = nFactorPath == TStr3DFactorPath::Sparse && TStr3DCholmod::Available();
            Order = Str3DOrderEquations(Model, bReorder && !sparse);
            Stats.nProfileWriters = Order.nProfileWriters;
            Stats.bReordered = Order.bReordered;
            Str3DApplyOrder(Order, Model);
            MarkTranslations();
            Stats.nEquations = Model.nEqu;
            if (sparse) {
                Sparse.Build(Model);
                bSparseStore = true;
                Chol.EquationGroups = EquationGroups(Model);
                Stats.nSparseEntries = Sparse.Entries();
            } else {
                Sky.Build(Str3DColumnHeights(Model));
                Stats.nFactorMacs = Sky.FactorMacs();
                Stats.nProfile = Sky.Profile();
                Stats.nFactorEntries = Stats.nProfile;
            }
            Stats.tRenumber = Seconds(t0);
        }
        if (rc > 0) {
            t0 = Clock::now();
            rc = Matrix();
            Stats.tAssembly = Seconds(t0);
        }
    } catch (const std::bad_alloc&) {
        ReleaseArrays();
        rc = Fail(-2, "out of memory");
    }
    return rc;
}

int TStr3D::StrMain(const std::string& workPath) {
    const double cpu0 = CpuSeconds();
    int rc = Prepare(workPath);
    try {
        if (rc > 0) {
            const auto t0 = Clock::now();
            const double c0 = CpuSeconds();
            rc = Gauss(0, nullptr);
            Stats.tFactor = Seconds(t0);
            Stats.cFactor = CpuSeconds() - c0;
        }
        if (rc > 0) {
            const auto t0 = Clock::now();
            if (Model.nMode == 3) {
                rc = StoryStiffness();
            } else {
                rc = SolveCasesTogether();
            }
            Stats.tSolve = Seconds(t0);
        }
    } catch (const std::bad_alloc&) {
        rc = Fail(-2, "out of memory");
    }
    ReleaseArrays();
    RemoveIfExists(strWrk + "WK1");
    RemoveIfExists(strWrk + "WK2");
    Stats.cTotal = CpuSeconds() - cpu0;
    if (rc > 0) return Model.nMode == 3 ? 0 : Model.maxl;
    return rc;
}

// The load cases of a run on the sparse factor: the load vectors of all
// cases are solved in one pass over the factor, then each case's end forces
// follow with its own member loads. A case whose loads cannot be read ends
// the run as it does case by case: the cases before it still get their
// result files.
int TStr3D::SolveCasesTogether() {
    struct TCase {
        int lcase;
        std::vector<int32_t> flags;
        std::vector<TMemberLoad> loads;
    };
    const std::size_t len = static_cast<std::size_t>(Model.nEqu) + 1;
    std::vector<TCase> cases;
    std::vector<double> vec, all;
    int rc = 1;
    for (int i = 0; i < Model.maxl; ++i) {
        if (Model.caseNode[i] <= 0 && Model.caseMemb[i] <= 0 && i != Model.nForceCase) continue;
        rc = LoadInp(i, vec);
        if (rc <= 0) break;
        all.insert(all.end(), vec.begin(), vec.end());
        cases.push_back({i, std::exchange(lcmq, {}), std::exchange(mload, {})});
    }
    if (HasZeroDiagonal()) return Fail(-3, "unstable frame: zero diagonal");
    if (cases.empty()) return rc;
    if (bSparseStore)
        Chol.Solve(all.data(), static_cast<int>(cases.size()), len);
    else
        for (std::size_t k = 0; k < cases.size(); ++k) Str3DSolve(Sky, all.data() + k * len);
    std::vector<TCaseForces> forces;
    for (std::size_t k = 0; k < cases.size(); ++k)
        forces.push_back({cases[k].lcase, all.data() + k * len, &cases[k].flags, &cases[k].loads});
    const int r = StressCases(forces.data(), static_cast<int>(forces.size()));
    return r <= 0 ? r : rc;
}

void TStr3D::MarkTranslations() {
    bTrans.assign(static_cast<std::size_t>(Model.nEqu) + 1, 0);
    for (int j = 1; j <= Model.maxj; ++j)
        for (int e = 0; e < 3; ++e) bTrans[Model.ndsp[6 * j + e]] = 1;
    bTrans[0] = 0;
}

int TStr3D::Matrix() {
    return bSparseStore ? Assemble(Sparse) : Assemble(Sky);
}

int TStr3D::SwitchToSkyline() {
    Sparse.Release();
    Chol.Release();
    bSparseStore = false;
    const TStr3DOrder second = Str3DOrderEquations(Model, bReorder);
    Str3DApplyOrder(second, Model);
    for (auto& pos : Order.eqPos) pos = second.eqPos[pos];
    Order.bReordered = Order.bReordered || second.bReordered;
    Stats.bReordered = Order.bReordered;
    MarkTranslations();
    Sky.Build(Str3DColumnHeights(Model));
    Stats.nFactorMacs = Sky.FactorMacs();
    Stats.nProfile = Sky.Profile();
    Stats.nFactorEntries = Stats.nProfile;
    return Matrix();
}

bool TStr3D::HasZeroDiagonal() const {
    if (!bSparseStore) return Str3DHasZeroDiagonal(Sky);
    for (int j = 1; j <= Sparse.Size(); ++j)
        if (std::fabs(Sparse.Diagonal(j)) < 0.001) return true;
    return false;
}

template <class TStore> int TStr3D::Assemble(TStore& store) {
    const TStr3DModel& md = Model;
    TStr3DElement& el = Elem;
    double kg[16][16], kf[16][16];
    int dofs[16];
    for (int m = 1; m <= md.maxm; ++m) {
        int size;
        if (md.IsWall(m)) {
            if (!WallMatrix(m)) return Fail(-4, "wall " + std::to_string(m) + " has zero length");
            str3d::TransMatrix1(1, el);
            Congruence(el.tranx, el.membx, 8, 12, kg);
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 12; ++j)
                    if (std::fabs(kg[i][j]) < 1.0e-5) kg[i][j] = 0.0;
            for (int i = 0; i < 16; ++i)
                for (int j = 0; j < 16; ++j)
                    if (i >= 12 || j >= 12) kg[i][j] = 0.0;
            size = 12;
            if (str3d::TransMatrix2(md, m, 1, el)) {
                Congruence(el.tran2, kg, 16, 16, kf);
                std::memcpy(kg, kf, sizeof(kg));
                size = 16;
            }
        } else {
            if (!str3d::MembMatrix(md, m, 0, el))
                return Fail(-4, "member " + std::to_string(m) + " has zero length");
            str3d::TransMatrix1(0, el);
            if (!CongruenceBlocks(el.tranx, el.membx, kg)) Congruence(el.tranx, el.membx, 12, 12, kg);
            size = 12;
            if (str3d::TransMatrix2(md, m, 0, el)) {
                if (!CongruenceRigid(el.tran2, kg, kf)) Congruence(el.tran2, kg, 12, 12, kf);
                std::memcpy(kg, kf, sizeof(kg));
            }
        }
        md.ElementDofs(m, dofs);
        for (int r = 0; r < size; ++r) {
            const int er = dofs[r];
            if (er <= 0) continue;
            for (int c = 0; c < size; ++c) {
                const int ec = dofs[c];
                if (ec >= er) store.At(er, ec) += kg[r][c];
            }
        }
    }

    // Springs stiffen their equation; a forced value turns the spring into a
    // penalty: a very stiff diagonal and the matching load.
    penalty.assign(md.maxd + 1, 0.0);
    for (int s = 1; s <= md.maxd; ++s) {
        const int eq = md.nequ[s];
        if (eq <= 0) continue;
        double& diag = store.Diagonal(eq);
        if (std::fabs(md.fdsp[s]) < 0.001) {
            diag += md.bane[s];
        } else {
            diag *= 1.0e7;
            penalty[s] = md.fdsp[s] * diag;
        }
    }

    for (int r = 1; r <= md.nEqu; ++r) {
        double& diag = store.Diagonal(r);
        if (std::fabs(diag) >= 0.001) continue;
        if (bTrans[r]) return Fail(-3, "unstable frame: a translation has no stiffness");
        diag = 1.0; // a rotation nothing restrains, or a number no node uses
    }
    return 1;
}

int TStr3D::Gauss(int mode, double* b) {
    const int n = Model.nEqu;
    if (HasZeroDiagonal()) return Fail(-3, "unstable frame: zero diagonal");
    if (mode <= 1) {
        if (bSparseStore) {
            // Partial elimination exists on the skyline only.
            TStr3DCholmod::TResult r =
                mode < 0 ? TStr3DCholmod::TResult::Fallback : (Chol.Ordering = nOrdering, Chol.Factor(Sparse));
            // The pivot rules are those of the skyline kernel's order: a
            // matrix with a small eigenvalue may have a small pivot there that
            // the library's order never shows, so it goes to the kernel
            // (ten times the pivot limit leaves room for the estimate).
            if (r == TStr3DCholmod::TResult::Ok && !Chol.bReusedFactor) {
                const auto t0 = std::chrono::steady_clock::now();
                const double c0 = CpuSeconds();
                Stats.fEigenEstimate = Chol.SmallestEigenvalueEstimate();
                Stats.tEigenEstimate = Seconds(t0);
                Stats.cEigenEstimate = CpuSeconds() - c0;
                if (Stats.fEigenEstimate < 0.01) r = TStr3DCholmod::TResult::Fallback;
            }
            Stats.tAnalyse = Chol.tAnalyse;
            Stats.bReusedAnalysis = Chol.bReusedAnalysis;
            Stats.bReusedFactor = Chol.bReusedFactor;
            if (r == TStr3DCholmod::TResult::NoMemory) throw std::bad_alloc();
            if (r == TStr3DCholmod::TResult::Ok) {
                Stats.bSparse = true;
                Stats.nFactorEntries = Chol.nFactorEntries;
                Stats.nFactorMacs = static_cast<int64_t>(Chol.fFactorFlops / 2.0);
            } else {
                // The skyline kernel applies the pivot rules to what the
                // library could not factorise with every pivot in range.
                Stats.bFellBack = mode >= 0;
                const int rc = SwitchToSkyline();
                if (rc <= 0) return rc;
                if (HasZeroDiagonal()) return Fail(-3, "unstable frame: zero diagonal");
            }
        }
        if (!bSparseStore) {
            const int limit = mode < 0 ? std::max(0, n + mode) : n;
            if (Str3DFactor(Sky, limit, bTrans.data(), bBlockedFactor) < 0)
                return Fail(-3, "unstable frame: a translation loses its stiffness during elimination");
        }
    }
    if (mode >= 1 && b != nullptr) {
        if (bSparseStore)
            Chol.Solve(b);
        else
            Str3DSolve(Sky, b);
    }
    return 1;
}

int TStr3D::LoadInp(int lcase, std::vector<double>& load) {
    const TStr3DModel& md = Model;
    load.assign(static_cast<std::size_t>(md.nEqu) + 1, 0.0);
    if (lcase == md.nForceCase)
        for (int s = 1; s <= md.maxd; ++s)
            if (md.nequ[s] > 0 && std::fabs(penalty[s]) > 0.001) load[md.nequ[s]] = penalty[s];
    lcmq.assign(static_cast<std::size_t>(md.maxm) + 1, 0);

    std::vector<TStr3DNodeLoad> nodeLoads;
    std::vector<TStr3DMemberLoad> memberLoads;
    if (Str3DReadCaseLoads(TStr3DFileSource(strWrk), md, lcase, nodeLoads, memberLoads, strError) < 0)
        return -1;

    for (const auto& l : nodeLoads) load[Order.eqPos[l.Equation]] += l.Value;
    load[0] = 0.0; // position 0 (restrained) carries nothing

    if (memberLoads.empty()) return 1;
    mload.resize(static_cast<std::size_t>(md.maxm) + 1);
    for (const auto& l : memberLoads) {
        const int m = l.Member;
        if (md.IsWall(m)) continue; // wall panels take no member loads
        // Lines are keyed by member number; two lines for one member add up.
        TMemberLoad& ml = mload[m];
        if (!lcmq[m]) ml = TMemberLoad{};
        lcmq[m] = 1;
        const double f[12] = {-l.AxialI, -l.Z[3], -l.Y[3], 0.0, -100.0 * l.Y[0], -100.0 * l.Z[0],
                              -l.AxialJ, -l.Z[4], -l.Y[4], 0.0, -100.0 * l.Y[1], -100.0 * l.Z[1]};
        for (int e = 0; e < 12; ++e) ml.f[e] += f[e];
        ml.m0[0] += 100.0 * l.Y[2];
        ml.m0[1] += 100.0 * l.Z[2];
    }
    TStr3DElement& el = Elem;
    int dofs[16];
    double g[16], gs[16];
    for (int m = 1; m <= md.maxm; ++m) {
        if (!lcmq[m]) continue;
        if (!str3d::MembMatrix(md, m, 1, el))
            return Fail(-4, "member " + std::to_string(m) + " has zero length");
        str3d::TransMatrix1(0, el);
        MulVec(el.tranx, 12, 12, mload[m].f, g, true);
        // At a node on a rigid floor the horizontal forces also turn the floor.
        if (str3d::TransMatrix2(md, m, 0, el)) {
            MulVec(el.tran2, 12, 12, g, gs, true);
            std::memcpy(g, gs, sizeof(double) * 12);
        }
        md.ElementDofs(m, dofs);
        for (int e = 0; e < 12; ++e)
            if (dofs[e] > 0) load[dofs[e]] += g[e];
    }
    return 1;
}

int TStr3D::Stress(int lcase, const std::vector<double>& disp) {
    const TCaseForces one{lcase, disp.data(), &lcmq, &mload};
    return StressCases(&one, 1);
}

namespace {

// The state of one member in StressCases: its equations, its
// transformations' shape and lists of nonzeros, and the scratch vectors
// the cases share.
struct TMemberPass {
    int dofs[16];
    int nd = 0;
    bool coupled = false, shaped = false, listed = true;
    double us[16], ue[16], dl[16], f[16], d6[6], f6[6], f8[8], g[16];
    TNonzeros rows2, rowsx, colsx;

    // The lists of nonzeros, where a member of the usual shape meets a
    // value that is not finite after all (the full sums then).
    void Lists(const TStr3DElement& el) {
        if (listed) return;
        if (coupled) RowNonzeros(el.tran2, 12, 12, rows2);
        RowNonzeros(el.tranx, 12, 12, rowsx);
        ColumnNonzeros(el.tranx, 12, 12, colsx);
        listed = true;
    }
};

// The end forces of the wall at hand for the displacements disp.
void WallEndForces(const TStr3DElement& el, const double* disp, TMemberPass& mp, double* blockA,
                   double* blockB) {
    const auto &tranx = el.tranx, &tran2 = el.tran2;
    const auto& skk = el.skk;
    const auto& trw = el.trw;
    for (int i = 0; i < mp.nd; ++i) mp.us[i] = mp.dofs[i] > 0 ? disp[mp.dofs[i]] : 0.0;
    if (mp.coupled)
        MulRows(tran2, mp.rows2, 16, mp.us, mp.ue);
    else
        std::memcpy(mp.ue, mp.us, sizeof(double) * 12);
    MulRows(tranx, mp.rowsx, 8, mp.ue, mp.dl);
    for (int i = 0; i < 6; ++i) {
        double s = 0;
        for (int j = 0; j < 8; ++j) s += trw[i][j] * mp.dl[j];
        mp.d6[i] = s;
    }
    for (int i = 0; i < 6; ++i) {
        double s = 0;
        for (int j = 0; j < 6; ++j) s += skk[i][j] * mp.d6[j];
        mp.f6[i] = s;
    }
    blockA[0] = -0.01 * mp.f6[2];
    blockA[2] = -0.01 * mp.f6[5];
    blockA[1] = (blockA[0] - blockA[2]) / 2.0;
    blockA[3] = mp.f6[1];
    blockA[4] = mp.f6[4];
    blockA[10] = mp.f6[0];
    blockA[11] = mp.f6[3];
    for (int j = 0; j < 8; ++j) {
        double s = 0;
        for (int i = 0; i < 6; ++i) s += trw[i][j] * mp.f6[i];
        mp.f8[j] = s;
    }
    MulColumns(tranx, mp.colsx, 12, mp.f8, mp.g);
    for (int i = 0; i < 12; ++i) blockB[i] = mp.g[i];
}

// The end forces of the frame member at hand for the displacements disp
// and its member load (loadF its equivalent nodal loads and loadM0 its
// mid-span moments; null without one).
void MemberEndForces(const TStr3DElement& el, const double* disp, const double* loadF, const double* loadM0,
                     TMemberPass& mp, double* blockA, double* blockB) {
    const auto &tranx = el.tranx, &tran2 = el.tran2, &membx = el.membx;
    for (int i = 0; i < mp.nd; ++i) mp.us[i] = mp.dofs[i] > 0 ? disp[mp.dofs[i]] : 0.0;
    double m0[2] = {0.0, 0.0};
    for (int i = 0; i < 12; ++i) mp.f[i] = 0.0;
    if (loadF) {
        for (int i = 0; i < 12; ++i) mp.f[i] = -loadF[i];
        m0[0] = loadM0[0];
        m0[1] = loadM0[1];
    }
    if (mp.coupled) {
        if (mp.shaped && AllFinite(mp.us, 12)) {
            MulRigid(tran2, mp.us, mp.ue);
        } else {
            mp.Lists(el);
            MulRows(tran2, mp.rows2, 12, mp.us, mp.ue);
        }
    } else {
        std::memcpy(mp.ue, mp.us, sizeof(double) * 12);
    }
    if (mp.shaped && AllFinite(mp.ue, 12)) {
        MulBlocks(tranx, mp.ue, mp.dl);
    } else {
        mp.Lists(el);
        MulRows(tranx, mp.rowsx, 12, mp.ue, mp.dl);
    }
    // Dense: the sum starts at the fixed-end force, which may be -0.
    for (int i = 0; i < 12; ++i) {
        double s = mp.f[i];
        for (int j = 0; j < 12; ++j) s += membx[i][j] * mp.dl[j];
        mp.f[i] = s;
    }
    blockA[0] = 0.01 * mp.f[4];
    blockA[2] = 0.01 * mp.f[10];
    blockA[1] = ((mp.f[4] - mp.f[10]) / 2.0 + m0[0]) * 0.01;
    blockA[3] = mp.f[2];
    blockA[4] = mp.f[8];
    blockA[5] = 0.01 * mp.f[5];
    blockA[7] = 0.01 * mp.f[11];
    blockA[6] = ((mp.f[5] - mp.f[11]) / 2.0 + m0[1]) * 0.01;
    blockA[8] = mp.f[1];
    blockA[9] = mp.f[7];
    blockA[10] = mp.f[0];
    blockA[11] = mp.f[6];
    blockA[12] = mp.f[3];
    blockA[13] = mp.f[9];
    if (mp.shaped && AllFinite(mp.f, 12)) {
        MulBlocksTransposed(tranx, mp.f, mp.g);
    } else {
        mp.Lists(el);
        MulColumns(tranx, mp.colsx, 12, mp.f, mp.g);
    }
    for (int i = 0; i < 12; ++i) blockB[i] = mp.g[i];
}

} // namespace

// End forces of every member for the cases given, one result file each,
// written as the members come. The element matrices of a member are built
// once for all the cases. A file that cannot be written whole is removed,
// and with it the files of the other cases.
int TStr3D::StressCases(const TCaseForces* cases, int count) {
    const TStr3DModel& md = Model;
    const int maxm = md.maxm;
    std::vector<TStr3DResultWriter> files(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const std::string path = strWrk + std::to_string(3001 + cases[k].lcase);
        if (!files[static_cast<std::size_t>(k)].Open(path)) return Fail(-1, "cannot write " + path);
    }
    TStr3DElement& el = Elem;
    const auto &tranx = el.tranx, &tran2 = el.tran2;
    TMemberPass mp;
    for (int m = 1; m <= maxm; ++m) {
        const bool wall = md.IsWall(m);
        // The element matrices and transformations of the member and which
        // products take the short forms.
        mp.nd = md.ElementDofs(m, mp.dofs);
        mp.shaped = false;
        mp.listed = true;
        if (wall) {
            if (!WallMatrix(m)) return Fail(-4, "wall " + std::to_string(m) + " has zero length");
            str3d::TransMatrix1(1, el);
            mp.coupled = str3d::TransMatrix2(md, m, 1, el);
            if (mp.coupled) RowNonzeros(tran2, 16, 16, mp.rows2);
            RowNonzeros(tranx, 8, 12, mp.rowsx);
            ColumnNonzeros(tranx, 8, 12, mp.colsx);
        } else {
            mp.coupled = str3d::TransMatrix2(md, m, 0, el);
            if (!str3d::MembMatrix(md, m, 0, el))
                return Fail(-4, "member " + std::to_string(m) + " has zero length");
            str3d::TransMatrix1(0, el);
            mp.shaped = BlockShape(tranx) && (!mp.coupled || RigidShape(tran2));
            if (!mp.shaped) {
                if (mp.coupled) RowNonzeros(tran2, 12, 12, mp.rows2);
                RowNonzeros(tranx, 12, 12, mp.rowsx);
                ColumnNonzeros(tranx, 12, 12, mp.colsx);
            }
            mp.listed = !mp.shaped;
        }
        for (int k = 0; k < count; ++k) {
            double blockA[14] = {}, blockB[14] = {};
            const TCaseForces& cs = cases[k];
            if (wall) {
                WallEndForces(el, cs.disp, mp, blockA, blockB);
            } else {
                const TMemberLoad* ml = (*cs.flags)[m] ? &(*cs.loads)[m] : nullptr;
                MemberEndForces(el, cs.disp, ml ? ml->f : nullptr, ml ? ml->m0 : nullptr, mp, blockA, blockB);
            }
            files[static_cast<std::size_t>(k)].Member(blockA, blockB);
        }
    }
    return FinishCases(cases, count, files);
}

// The node displacements of every case, and the case files finished.
int TStr3D::FinishCases(const TCaseForces* cases, int count, std::vector<TStr3DResultWriter>& files) {
    const TStr3DModel& md = Model;
    const int maxj = md.maxj;
    const auto &ndsp = md.ndsp, &nodid = md.nodid;
    const auto &xcod = md.xcod, &ycod = md.ycod;
    std::vector<double> nodes(static_cast<std::size_t>(maxj) * 6);
    for (int k = 0; k < count; ++k) {
        const double* disp = cases[k].disp;
        for (int j = 1; j <= maxj; ++j) {
            double u[6];
            for (int e = 0; e < 6; ++e) {
                const int eq = ndsp[6 * j + e];
                u[e] = eq > 0 ? disp[eq] : 0.0;
            }
            const int master = nodid[j];
            if (master > 0) {
                u[0] += (ycod[master] - ycod[j]) * u[5];
                u[1] += (xcod[j] - xcod[master]) * u[5];
            }
            std::memcpy(&nodes[6 * (static_cast<std::size_t>(j) - 1)], u, sizeof(u));
        }
        if (!files[static_cast<std::size_t>(k)].Finish(maxj, nodes)) {
            // The files of the cases finished before go too: a run that
            // fails leaves no result of its cases.
            for (int done = 0; done < k; ++done)
                RemoveIfExists(strWrk + std::to_string(3001 + cases[done].lcase));
            return Fail(-1, "cannot write " + strWrk + std::to_string(3001 + cases[k].lcase));
        }
    }
    return 1;
}

int TStr3D::StoryStiffness() {
    const int v = Model.nStory, nEqu = Model.nEqu;
    std::vector<double> q(v + 1), out;
    for (int k = 1; k <= v; ++k) q[k] = 1000.0 * (v - k + 1);
    std::vector<double> b;
    int rc = 1;
    for (int s = 0; s <= Model.nTwin; ++s) {
        for (int dir = 0; dir < 2; ++dir) {
            const std::vector<int32_t>& list = Model.storyEq[s][dir];
            b.assign(static_cast<std::size_t>(nEqu) + 1, 0.0);
            for (int eq : list) b[eq] = 1000.0;
            b[0] = 0.0; // a listed 0 carries nothing
            rc = Gauss(2, b.data());
            if (rc < 1) break; // the rest of this set is skipped, the next set still runs
            std::vector<double> disp{0.0};
            for (int eq : list)
                if (eq > 0) disp.push_back(b[eq]);
            for (int k = 1; k <= v; ++k) {
                double value = 0.0;
                if (k < static_cast<int>(disp.size())) {
                    const double drift = disp[k] - disp[k - 1];
                    if (drift != 0.0) value = q[k] * 0.1 / drift;
                }
                out.push_back(value);
            }
        }
    }
    const std::string path = strWrk + "3001";
    if (!Str3DWriteDoubles(path, out)) return Fail(-1, "cannot write " + path);
    return rc;
}
