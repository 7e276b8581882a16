#pragma once
// The equations of one push-over step: assembly store, factorisation and
// solution for both push-over engines.  The matrix is assembled afresh at
// every step (the update path: from the elements that changed, see below);
// what is kept between steps is the storage, the equation order, the
// scatter positions of the elements and the sparse library's symbolic
// analysis, so no step allocates in the engine (the sparse library takes
// its blocks from the mappings it keeps).
//
// Four ways to factorise, the same answers up to rounding:
// - Writers: the skyline in the equation numbers of the input files.
// - Skyline: the skyline in the internal order of the linear solver (the
//   smaller profile of the writers' numbering and a profile-reducing one);
//   the engines and the files keep the writers' numbers.
// - Sparse: the compressed-column store factorised by the system's sparse
//   library (where it is built).  The library replaces no pivot: a matrix it
//   cannot factorise, or whose factor has a pivot below 0.001, is factorised
//   again by the skyline kernel in the internal order, which gives the
//   engines' answer.
// - Update: the sparse library's factor kept from step to step and
//   modified by the elements whose matrices changed since the step before
//   (each change split into its positive and negative parts by the
//   eigenvalues of the element's change on its own equations, added by an
//   update and taken off by a downdate), factorised in full again every
//   `refactorEvery` steps to bound the drift, and whenever too many
//   elements changed, the update would take more than `fullShare` of a
//   full factorisation, or the downdate is not positive definite.  A pivot of
//   the modified factor below 0.001 hands the assembled matrix to the
//   skyline kernel, as with the sparse path.
//
//   The update path assembles no store at a step whose factor it updates:
//   it keeps the element matrices and the diagonal they assemble to, takes
//   the elements of a step only where they changed (an element not handed
//   to AddElement is the one it keeps), and assembles the whole store from
//   the kept elements, in the same order and so to the same numbers, only
//   when a step is factorised in full, handed to the skyline kernel or
//   compared.
//
// Pivot rule of every path: an empty diagonal, or any pivot below 0.001 met
// during the elimination, is a singular system (Factor returns 1).
#include "stress/Str3DCholmod.h"
#include "stress/Str3DModel.h"
#include "stress/Str3DSkyline.h"
#include "stress/Str3DSparse.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum class TPlasFactorPath { Writers, Skyline, Sparse, Update };

// The sparse library where it is built, else the skyline in internal order.
TPlasFactorPath PlasDefaultFactorPath();
// The update of the sparse library's factor where the library is built,
// else the skyline in internal order.
TPlasFactorPath PlasDefaultUpdatePath();

// Per-step times (seconds, summed over the run) and counts of one solver.
struct TPlasSolverStats {
    int64_t nEquations = 0;
    int64_t nFactorEntries = 0;  // entries of the factor (sparse) or the profile
    int64_t nProfileWriters = 0; // skyline entries in the writers' numbering
    int64_t nProfile = 0;        // skyline entries in the order used
    int nFactors = 0;            // factorisations (full or by update)
    int nUpdated = 0;            // update path: steps whose factor was updated
    int64_t nUpdateColumns = 0;  // update path: columns of the updates and downdates
    int nDowndateFailed = 0;     // update path: downdates that were not positive definite
    int nFellBack = 0;           // sparse factorisations handed to the skyline kernel
    int nCompared = 0;           // steps also factorised by the skyline kernel for comparison
    double tSetup = 0, tClear = 0, tFactor = 0, tSolve = 0;
    double tCompare = 0;       // the skyline kernel's factorisations of the compared steps
    double tCompareSparse = 0; // the sparse factorisations of those same steps
    double tUpdate = 0;        // update path: the updated steps (part of tFactor)
    double tStore = 0;         // update path: stores assembled from the kept elements (full, fallback, compared steps)
    int nStored = 0;           // update path: those assemblies
    // Update path, compared steps: the largest difference of the kept
    // factor's solution of a unit load on every equation from the full
    // factorisation's, relative to the largest value.
    double updateDrift = 0;
};

class TPlasSolver {
public:
    TPlasSolver();
    ~TPlasSolver();
    TPlasSolver(const TPlasSolver&) = delete;
    TPlasSolver& operator=(const TPlasSolver&) = delete;

    // Element m's equations (writers' numbers, 0 = restrained) into dofs, in
    // the order of the element matrices handed to AddElement; the count.
    using TDofs = std::function<int(int m, int* dofs)>;

    // Prepares the store for the elements 1..members.  `pattern` is the
    // frame in the linear solver's form (nodes with six equation slots,
    // members with their nodes and wall flags): its element equations must
    // be those of `dofs` as sets.  Throws std::bad_alloc.
    void Setup(const TStr3DModel& pattern, int members, const TDofs& dofs, TPlasFactorPath path);
    void Release();

    TPlasFactorPath Path() const { return path; }
    int Size() const { return n; }

    // Zeroes the matrix (update path: starts the step's matrix from the
    // kept elements).
    void Clear();
    // Adds the symmetric element matrix k (row r at k + r * ld) of element m
    // at the equations Setup took for it (update path: element m's matrix
    // from this step on).
    void AddElement(int m, const double* k, int ld);
    // The diagonal of writers' equation e.  Update path: read and changed
    // only after the step's elements are added; the changes hold for this
    // step only.
    double& Diagonal(int e);
    // Every element must be added at every step; false where an element
    // that is not added keeps its last matrix (the update path).
    bool NeedsEveryElement() const { return !(path == TPlasFactorPath::Update && lazyStore); }

    // Factorises: 0, or 1 for a singular system.
    int Factor();
    // b[1..n] (writers' numbers) is replaced by the solution.
    void Solve(double* b);

    // With the sparse path, every `compareEvery`-th factorisation (the first
    // included; 0 none) is also made by the skyline kernel in the internal
    // order on the same matrix, for the times beside each other; with the
    // update path by the sparse path's full factorisation.
    int compareEvery = 0;
    // Update path: at most this many factorisations by update between two
    // full ones, and at most this many changed elements in one update (set
    // before Setup).  An update whose columns would take, at the mean time
    // of a column so far, more than `fullShare` of the last full
    // factorisation is made as a full one (0: never).
    int refactorEvery = 100;
    int updateLimit = 256;
    double fullShare = 0.75;
    // Update path: false assembles the whole store at every step, as the
    // other paths do (set before Setup; the same numbers, for comparison).
    bool lazyStore = true;
    TPlasSolverStats Stats;

private:
    TPlasFactorPath path = TPlasFactorPath::Skyline;
    int n = 0;
    bool sparseFactored = false;            // the last Factor's factor is the library's
    std::vector<int32_t> pos;               // writers' equation -> skyline equation
    std::vector<int32_t> dofStart, dofList; // element equations (writers')
    std::vector<int32_t> scatter;           // sparse: value index per element entry (-1 none)
    std::vector<int64_t> scatterStart;
    std::vector<uint8_t> allTrans;
    std::vector<double> pivot, work;
    std::vector<int32_t> heights; // skyline column heights, kept for a late fallback store
    TStr3DSkyline sky;
    TStr3DSparse sparse;
    TStr3DCholmod chol;

    // Update path: the element matrices of the last assembly, the changes of
    // the elements that changed in this one, the diagonal the kept factor
    // stands for, and the library's factor with its analysis.
    std::vector<double> kept, delta, deltaDiag, keptDiag, residual;
    std::vector<int64_t> keptStart;
    std::vector<int32_t> changed;
    bool tooMany = false;
    // Without a store at every step: the diagonal of the kept elements
    // (elemDiag) as the store would assemble it, from the kept entries on
    // each diagonal in assembly order (their places in `kept` in diagList
    // from diagStart, their values side by side in diagValue, the places in
    // diagList of each element's entries from elemDiagStart); the equations
    // of changed elements whose sums are to be made again; this step's
    // diagonal; whether it and the store are this step's.
    std::vector<double> elemDiag, stepDiag, diagValue;
    std::vector<int64_t> diagStart, diagList, elemDiagStart, elemDiagAt;
    std::vector<int32_t> dirty;
    std::vector<uint8_t> isDirty;
    bool diagReady = false, storeReady = false;
    int sinceFull = 0;
    double tLastFull = 0;
    struct TUpdater;
    std::unique_ptr<TUpdater> upd;

    int SkylineFactor();
    void CopySparseToSkyline();
    bool UsesSparse() const { return path == TPlasFactorPath::Sparse || path == TPlasFactorPath::Update; }
    void KeepElement(int m, const double* k, int ld);
    int UpdateFactor();
    int UpdatePathFactor();
    void ForgetChanges();
    bool Lazy() const { return path == TPlasFactorPath::Update && lazyStore; }
    void PrepareDiagonal();
    void AssembleStore();
    double StepDiagonal(int e) { return Lazy() ? stepDiag[std::size_t(e)] : sparse.Diagonal(e); }
};

// Seconds of the parts of one engine run outside the solver (summed over
// the steps): assembly, the unit-load forces with the event search and the
// state updates, and the step records.
struct TPlasRunTimes {
    double tAssembly = 0, tEvents = 0, tWrite = 0;
};
