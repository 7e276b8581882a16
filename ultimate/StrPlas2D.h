#pragma once
// Plane push-over engine: one plane frame under a lateral load pattern that
// grows with one load factor, analysed event by event.  In every step the
// frame is linear; the engine finds the smallest load-factor increment that
// brings one more member end, member or support spring to its next break
// point, applies it, lowers the stiffness of what broke and goes on until a
// termination rule fires.  It reads the push-over input files of one case
// and writes the summary and the step records (ultimate/PlasFiles.h).
//
// Node DOFs: horizontal translation (X), vertical translation (Y),
// rotation.  Units inside: cm, kN, kN cm, radian.  Axial forces are positive
// in compression.  Arrays are 1-based (index 0 carries nothing) and sized
// from the counts of the control file; the step loop allocates nothing.
//
// Usage: create, call StrMain once per case, free.
#include "ultimate/PlasCurve.h"
#include "ultimate/PlasFiles.h"
#include "ultimate/PlasSolver.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class TStrPlas2D {
public:
    // Runs the case of base name `base`: removes the results of an earlier
    // run, reads the input, pushes the frame and writes ST2 while it runs and
    // ST1 at the end.  Returns 1 after a completed run (whatever the
    // termination code).  A file that cannot be read or written raises
    // kv::EInOutError naming the file (and the line of a text file); no ST1
    // is then written.
    int StrMain(const QString& base);

    // Fills the engine from the records of one case (what StrMain does after
    // reading the files); false when a member or a wall edge has no length.
    // Open for tests of the element routines.
    bool Setup(const TPlasInput2D& input);

    // The text-line parser of the input files (the exchange-file line rules
    // of the linear solver): at most n numbers, 1-based in data; the count of
    // numbers the line held.
    static int LineToData(std::string_view line, int n, std::vector<double>& data);

    // Called with every step record just written (diagnostics and tests).
    std::function<void(const TPlasStep&)> OnStep;
    // The summary of the last run.
    TPlasSummary Summary;

    // How the steps are factorised (set before StrMain or Setup); the
    // solver's counters and the times of the other parts of the run.
    // A plane frame's matrix is banded once the equations are reordered:
    // the skyline kernel in the internal order factorises it faster than
    // the sparse library (bench_pushover).
    TPlasFactorPath FactorPath = TPlasFactorPath::Skyline;
    TPlasSolver Solver;
    TPlasRunTimes Times;

    // --- Element routines over the fixed work matrices -------------------
    // Frame member m: mode 1 stiffness in global axes into skk, 0 the same
    // in local axes, -1 the two deformation rows into trk; 2 wall
    // equivalent-column stiffness (local) into skk, -2 wall deformation rows
    // into trk.  Out: direction cosine and sine and length of the member
    // axis (a wall: between the midpoints of edges a-b and c-d).
    void Stiff(int m, double& c, double& s, double& len, int mode);
    // Wall m: 1 panel stiffness in global X, Y of the corners a, b, c, d
    // into skw (8 x 8); 0 equivalent column into skk and trw only; -1 wall
    // deformation rows into trk only.
    void StiffWall(int m, double& c, double& s, int mode);

    // The pieces of the element routines that the spatial engine shares:
    // the wall's equivalent column (local, axial term kN) and its
    // deformation rows from the end ratios rA, rB (1 elastic, 0 pin) and
    // the shear flexibility fs (1 / (L^2 k_s), 0 without shear
    // deformation); the deformation rows of a frame member from its fixity
    // factors, shear factor and flexible length.
    static void WallColumn(double rA, double rB, double fs, double ei, double len, double kN,
                           double (&skk)[6][6]);
    static void WallRows(double rA, double rB, double fs, double ei, double len, double (&trk)[2][6]);
    static void FrameRows(double alA, double alB, double w, double lf, double (&trk)[2][6]);

    double skk[6][6]{};    // member or equivalent-column stiffness
    double skw[8][8]{};    // wall panel in corner X, Y
    double trw[6][8]{};    // wall distribution: corner (along, across) -> column DOFs
    double trk[2][6]{};    // deformation rows A and B (frame: over (v_A', th_A, v_B', th_B))
    double fLocal[6][6]{}; // local stiffness of the last mode 1 call (before turning)

    // --- State (read by tests) --------------------------------------------
    int32_t maxj = 0, maxm = 0, maxl = 0, maxd = 0, npld = 0, ncol = 0;
    int32_t q_cont = 0, u_cont = 0;
    // 1: the step that exceeds a drift limit ends the run; driftExceeded
    // says the last Colapse found a drift past the user's limit (stopLimit,
    // kept when the capacity raises driftLimit to the absolute bound).
    int32_t d_cont = 0;
    bool driftExceeded = false;
    int32_t step = 0;   // completed steps
    int32_t q_memb = 0; // members at their last shear break point
    int32_t neq = 0;    // number of equations

    std::vector<std::array<int32_t, 3>> ndsp; // equation numbers per node
    std::vector<double> xcod, ycod;           // node coordinates (cm)
    std::vector<int32_t> noda, nodb, nodc, nodd, memk;
    std::vector<double> engm, porm, area, gint, sara;
    std::vector<std::array<int32_t, 2>> mcnd;
    std::vector<std::array<double, 2>> rigd;
    std::vector<double> zbane;
    // Support springs.
    std::vector<int32_t> nequ, pcnd, pcnd_step;
    std::vector<double> sbane, ultp, ultb;
    // Curves per member: 0 flexure A, 1 flexure B, 2 shear, 3 tension,
    // 4 compression; num_curve 5, 6 the negative-side counts of ends A and
    // B; cur_curve 5, 6 the side of ends A and B (0 none, 1 positive, 2
    // negative).
    std::vector<std::array<int32_t, 7>> num_curve, cur_curve;
    std::vector<std::array<double, 16>> ultm;       // 8 break moments (kN cm), 8 ratios
    std::vector<std::array<double, 4>> ultq;        // shear strengths 1, 2, ratios 1, 2
    std::vector<std::array<double, 6>> ultn;        // tension 1, 2, ratios 1, 2, compression, ratio
    std::vector<std::array<int32_t, 4>> hinge_step; // hinge A, hinge B, shear, axial
    std::vector<std::array<int32_t, 3>> col_id;     // I23: member, bounds at A and B
    std::vector<std::array<double, 35>> col_mn;     // I23: N_L, block A, block B
    std::vector<int32_t> col_of;                    // per member: its I23 entry, 0 none

private:
    // Run-local arrays, equation-sized unless noted.
    std::vector<double> pLoad, uUnit, uPrev, dLoad, tLoad, tDisp, dDisp;
    std::vector<std::array<double, 6>> fUnit, fTotal; // per member, local end forces
    std::vector<std::array<double, 6>> deform; // per member: rot A, rot B, at hinges, axial, at failure
    std::vector<double> sUnit, sTotal;         // per spring
    std::vector<double> driftLimit, stopLimit, refStiff;  // per load point
    std::vector<int32_t> loadEq;
    std::vector<double> loadVal;
    double lambda = 0; // total load factor
    double tM = 0, tN = 0, tQ = 0, rK = 0, jumpLimit = 50;
    int32_t stepLimit = 0;
    int lastCount = 0; // curves that reached their last break in the last SetStatus
    TPlasStep record;
    TPlasStepWriter writer;

    // Equations of member m in the order of its element matrix (frame:
    // nodes a, b; wall: corners a, b, c, d, horizontal and vertical).
    int ElementEquations(int m, int* eq) const;
    int Matrix();
    int Gauss(int mode, double* b);
    void Stress();
    void Summation(double dl);
    double Increase();
    int SetStatus();
    int SetMu(const std::vector<std::array<double, 6>>& unit,
              const std::vector<std::array<double, 6>>& total);
    int Colapse(double dl);
    void OutResult();

    // Helpers.
    double BreakMoment(int m, int end, int side, int s) const;
    double& BreakMomentRef(int m, int end, int side, int s);
    // The break moments of end `end` (PlasEndAdvance).
    TPlasEndBreaks EndBreaks(int m, int end) const;
    // The moment of a column end's M-N curve at its current axial force
    // (kN cm), -1 when the end has no curve.
    double CurveMoment(int m, int end) const;
    // The load-factor increment that brings a column end's state to its
    // M-N curve with the unit forces of the step, -1 when it does not.
    double CurveStep(int m, int end) const;
    double EndRatio(int m, int end, int s, bool negative) const;
    void LocalDisp(int m, const std::vector<double>& u, double c, double s, double d[6]) const;
    void WallColumnDisp(int m, const std::vector<double>& u, double c, double s, double d[6]);
    bool CheckLengths() const;
};
