#pragma once
// Supernodal Cholesky factorisation of the compressed-column store through
// the sparse direct library of the system (built when the library was found:
// KV_HAVE_CHOLMOD), over its own fill-reducing order, on one thread.
//
// The library factorises L L^T and reports only where a matrix stops being
// positive definite. The solver's pivot rules (a pivot below 0.001 at a
// translation is a mechanism, elsewhere it is set to 1) are the skyline
// kernel's: Factor answers Fallback whenever the library fails or a pivot
// d = L(j,j)^2 lies below 0.001, and the caller factorises again with the
// skyline kernel, which applies the rules.
#include "stress/Str3DSparse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// An estimate, from above, of the smallest eigenvalue of a symmetric
// positive definite matrix of order n, by a few steps of inverse iteration
// from a scattered start: solve(b) replaces b[1..n] by A^-1 b.  Every pivot
// of a Cholesky factorisation in any order is at least the smallest
// eigenvalue, so a matrix whose estimate lies well above the pivot limit
// gives no small pivot in the skyline kernel's own order either.
double SmallestEigenvalueEstimate(int n, const std::function<void(double*)>& solve, int steps = 4);

// Gives the memory the factorisations keep for the next one (the freed
// large mappings of the library's factors, and the free memory the solver
// keeps in the heap) back to the system: for the end of the stress stage,
// after its last solver run.
void Str3DReleaseKeptMemory();

// Sets the sparse library's dense kernels to one thread and OpenMP to no
// active parallel region, once for the process: every user of the library
// calls it before its first factorisation.
void Str3DSparseOneThread();

class TStr3DCholmod {
public:
    enum class TResult { Ok, Fallback, NoMemory };
    // Fill-reducing orders the library may use.
    enum class TOrdering { Auto, Amd, Metis };

    TStr3DCholmod();
    ~TStr3DCholmod();
    TStr3DCholmod(const TStr3DCholmod&) = delete;
    TStr3DCholmod& operator=(const TStr3DCholmod&) = delete;

    // The library is part of this build.
    static bool Available();

    // Factorises the matrix of `a` (which may be released afterwards). The
    // factor stays until the next Factor or Release: the order and symbolic
    // analysis are used again for a matrix of the same pattern (and
    // ordering choice and equation groups), the whole factor for the very
    // same matrix.
    TResult Factor(const TStr3DSparse& a);
    // b[1..n] is replaced by the solution (b[0] untouched).
    void Solve(double* b) const { Solve(b, 1, 0); }
    // The same for `columns` right-hand sides at once, column k at
    // b + k * stride (stride at least n + 1): the factor is read once for
    // all of them.
    void Solve(double* b, int columns, std::size_t stride) const;
    // Frees the factor and the analysis.
    void Release();
    // An estimate, from above, of the smallest eigenvalue of the matrix of
    // the last successful Factor, from the Krylov space of its inverse
    // (`steps` forward substitutions, one back substitution fewer): never
    // above the estimate of the power iteration of as many solves from the
    // same start, never below the smallest eigenvalue. 0 without a factor.
    double SmallestEigenvalueEstimate(int steps = 4) const;

    TOrdering Ordering = TOrdering::Amd;
    // Equations the AMD order may keep together (0-based group of every
    // equation, groups numbered from 0; the free DOFs of a node couple with
    // the same neighbours). When it is set, the minimum-degree order is found
    // on the much smaller graph of the groups and every group is expanded to
    // its equations, instead of ordering the equations themselves. Empty:
    // the library orders the equations. Left alone by Factor.
    std::vector<int32_t> EquationGroups;
    // The last Factor used the analysis, or the whole factor, of the one
    // before.
    bool bReusedAnalysis = false, bReusedFactor = false;
    // Entries of the factor and its multiply-adds (of the last Factor).
    int64_t nFactorEntries = 0;
    double fFactorFlops = 0;
    // Seconds of the order and symbolic analysis, and of the numeric factor.
    double tAnalyse = 0, tNumeric = 0;

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl;
};
