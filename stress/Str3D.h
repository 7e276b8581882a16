#pragma once
// Linear-elastic 3-D frame solver of the stress stage. The frame arrives as
// the exchange files of one work path (control "In1", nodes "In2", members
// "In3", springs "In4", loads "1001"+i / "2001"+i); each solved load case
// leaves a binary result file "3001"+i. Units inside: cm, kN, radian.
//
// The run is built from separate parts: the exchange files
// (Str3DExchange.h) fill the model (Str3DModel.h); the equation order
// (Str3DOrder.h) picks the internal numbering; the element matrices
// (Str3DElement.h) are assembled into the skyline store (Str3DSkyline.h);
// the kernels (Str3DKernels.h) factorise and solve it.
//
// Usage: create, call StrMain (once or several times), free. StrMain returns
// the load-case count (0 in story-stiffness mode) or a negative code:
//   -1  an exchange file is missing, unreadable, malformed or out of range
//   -2  the stiffness matrix does not fit into memory
//   -3  the frame is unstable (a translation nothing stiffens)
//   -4  a member or wall has zero length
#include "stress/Str3DCholmod.h"
#include "stress/Str3DElement.h"
#include "stress/Str3DModel.h"
#include "stress/Str3DOrder.h"
#include "stress/Str3DSkyline.h"
#include "stress/Str3DSparse.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TStr3DResultWriter;

// How the stiffness matrix is stored and factorised: the skyline with the
// own LDL^T kernel, or the compressed-column store with the supernodal
// library (TStr3DCholmod), which hands any matrix it cannot factorise with
// every pivot at or above the kernel's limit back to the skyline kernel.
enum class TStr3DFactorPath { Skyline, Sparse };

// Figures of the last StrMain call, for the benchmark and diagnostics.
struct TStr3DStats {
    int64_t nEquations = 0;
    int64_t nProfile = 0;        // skyline entries (sum of column heights) used
    int64_t nProfileWriters = 0; // the same in the writers' equation numbering
    int64_t nFactorMacs = 0;     // multiply-adds of the factorisation
    bool bReordered = false;     // equations were renumbered internally
    bool bSparse = false;        // factorised through the sparse store
    bool bFellBack = false;      // the sparse factorisation handed the matrix to the skyline kernel
    bool bReusedAnalysis = false; // the sparse path kept the order of the run before (same pattern)
    bool bReusedFactor = false;   // ... and its whole factor (the same matrix)
    int64_t nSparseEntries = 0;  // entries of the compressed-column store (upper triangle)
    int64_t nFactorEntries = 0;  // entries of the factor (skyline: the profile)
    double tAnalyse = 0;         // sparse path: fill-reducing order and symbolic analysis (in tFactor)
    // Sparse path: the smallest-eigenvalue estimate of a new factor (-1: not
    // made) and its wall-clock and processor seconds (in tFactor, cFactor).
    double fEigenEstimate = -1, tEigenEstimate = 0, cEigenEstimate = 0;
    // Seconds: reading the files, renumbering and sizing the skyline,
    // assembly, factorisation, loads + substitution + result files.
    double tRead = 0, tRenumber = 0, tAssembly = 0, tFactor = 0, tSolve = 0;
    // Processor seconds of the process: the factorisation and the whole run
    // (the figures to compare on a shared machine).
    double cFactor = 0, cTotal = 0;
};

class TStr3D {
public:
    static constexpr int MaxLoadCases = TStr3DModel::MaxLoadCases;
    static constexpr int MaxStories = TStr3DModel::MaxStories;

    int StrMain(const std::string& workPath);
    int StrMain(const char* workPath) { return StrMain(std::string(workPath)); }

    // The first half of StrMain: reads the files and assembles the matrix,
    // which stays for inspection (SkylineEntry, Gauss) until the next call.
    int Prepare(const std::string& workPath);
    // Entry (i, j) of the assembled matrix (on the skyline path also of the
    // factorised one) in internal equation numbers (those in Model.ndsp); 0
    // outside the profile or pattern.
    double SkylineEntry(int i, int j) const { return bSparseStore ? Sparse.Entry(i, j) : Sky.Entry(i, j); }
    // Internal number of an equation number of the files.
    int Position(int eq) const { return Order.Position(eq); }

    // Parses one text line into at most n numbers, stored 1-based in data
    // (data is resized to n + 1; fields the line does not supply are 0).
    // Returns how many numbers the line held.
    static int LineToData(std::string_view line, int n, std::vector<double>& data);

    // The path of this build's choice: the sparse store where the library
    // is built in, else the skyline.
    // SetDefaultFactorPath changes the path of the solvers created after it
    // (tests and benchmarks run the whole suite on either path).
    static TStr3DFactorPath DefaultFactorPath();
    static void SetDefaultFactorPath(TStr3DFactorPath path);
    TStr3DFactorPath nFactorPath = DefaultFactorPath();
    // Fill-reducing order of the sparse path. Minimum degree: on the tall
    // buildings measured its order costs a third of nested dissection's and
    // more than pays for the larger factor.
    TStr3DCholmod::TOrdering nOrdering = TStr3DCholmod::TOrdering::Amd;

    // Internal renumbering of the equations for a smaller skyline; results
    // are the same either way. On by default.
    bool bReorder = true;
    // Factorisation over blocks of columns (false: one column at a time, the
    // reference kernel). Same results up to rounding. On by default.
    bool bBlockedFactor = true;

    // Text of the last failure (file and line), empty after success.
    std::string strError;
    TStr3DStats Stats;

    // The frame of the last run; equation numbers are the internal ones.
    TStr3DModel Model;
    // Work matrices of the element last built.
    TStr3DElement Elem;

    // Element matrices of member m into Elem (see Str3DElement.h); a wall's
    // code angle is kept in Model.coda.
    bool MembMatrix(int m, int mode) { return str3d::MembMatrix(Model, m, mode, Elem); }
    bool WallMatrix(int m);
    void TransMatrix1(int mode) { str3d::TransMatrix1(mode, Elem); }
    bool TransMatrix2(int m, int mode) { return str3d::TransMatrix2(Model, m, mode, Elem); }
    static void MembStiff(int codeI, int codeJ, double springI, double springJ, double rigidI, double rigidJ,
                          double inertia, double shearArea, double shearMod, double young, double length,
                          double a[10]) {
        str3d::MembStiff(codeI, codeJ, springI, springJ, rigidI, rigidJ, inertia, shearArea, shearMod, young,
                         length, a);
    }

    // Solver steps.
    int Matrix();
    // Mode 0 factorise, -m factorise eliminating the first n - m equations,
    // 1 factorise and solve, 2 or more solve; b[0..n] the right-hand side.
    int Gauss(int mode, double* b);
    int LoadInp(int lcase, std::vector<double>& load);
    int Stress(int lcase, const std::vector<double>& disp);

private:
    struct TMemberLoad {
        double f[12]; // equivalent nodal loads in local axes, end i then end j
        double m0[2]; // mid-span moments of the y and z group (kN cm)
    };

    std::string strWrk;
    TStr3DSkyline Sky;
    TStr3DSparse Sparse;
    TStr3DCholmod Chol;
    bool bSparseStore = false; // the matrix lives in Sparse (and its factor in Chol), not in Sky
    TStr3DOrder Order;
    std::vector<uint8_t> bTrans;    // internal equation is a translation of some node
    std::vector<int32_t> lcmq;      // per member: has a member load in the current case
    std::vector<TMemberLoad> mload; // per member, valid when lcmq is set
    std::vector<double> penalty;    // per spring, the forced-value load after assembly
    // One solved case for the end forces: its displacements (1-based) and
    // its member loads.
    struct TCaseForces {
        int lcase;
        const double* disp;
        const std::vector<int32_t>* flags;
        const std::vector<TMemberLoad>* loads;
    };

    int Fail(int code, const std::string& text);
    template <class TStore> int Assemble(TStore& store);
    void MarkTranslations();
    bool HasZeroDiagonal() const;
    // Moves the matrix from the sparse store to the skyline: renumbers the
    // equations for the profile and assembles again.
    int SwitchToSkyline();
    int StoryStiffness();
    // Loads of every case, their solutions (the sparse factor once for all
    // of them) and the end forces of all the cases in one pass over the
    // members.
    int SolveCasesTogether();
    int StressCases(const TCaseForces* cases, int count);
    // The close of StressCases: the node displacements and the files.
    int FinishCases(const TCaseForces* cases, int count, std::vector<TStr3DResultWriter>& files);
    void ReleaseArrays();
};
