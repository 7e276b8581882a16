#pragma once
// Spatial push-over engine: the whole building as a space frame with rigid
// floors, analysed event by event like the plane engine (StrPlas2D.h).  The
// element matrices, local axes, wall geometry and rigid-floor
// transformation are those of the linear frame solver (stress/
// Str3DElement.h), with the stiffness of every bending plane lowered by the
// states of its own break points.
//
// Node DOFs: translations X, Y, Z, rotations about X, Y, Z (Z vertical).
// A node whose master field names another node follows that master's
// floor: its X and Y translation and Z rotation are the master's, moved by
// the floor rotation over its plan offset.
//
// Bending planes of a member: plane 0 is bending about local y (shear along
// local z), plane 1 bending about local z (shear along local y).  A wall
// acts in plane 0 only.  Units inside: cm, kN, kN cm, radian; axial forces
// positive in compression; arrays 1-based.
//
// Drift measure (IN1 `method`): 0 the displacement difference of
// consecutive load points as in the plane engine; 1 the drift angle of the
// columns listed in I23 whose top node carries the load point's equation.
#include "stress/Str3DElement.h"
#include "stress/Str3DModel.h"
#include "ultimate/PlasCurve.h"
#include "ultimate/PlasFiles.h"
#include "ultimate/PlasSolver.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TStrPlas3D {
public:
    // As TStrPlas2D::StrMain, with the spatial input files.
    int StrMain(const QString& base);

    // Fills the engine from the records of one case; false when an element
    // cannot be formed (a member without length, a wall edge a-b without
    // extent in plan).  Open for tests.
    bool Setup(const TPlasInput3D& input);

    std::function<void(const TPlasStep&)> OnStep;
    TPlasSummary Summary;

    // How the steps are factorised (set before StrMain or Setup): by
    // default the sparse library's factor updated by the members whose
    // stiffness changed.  The solver's counters and the times of the other
    // parts of the run.
    TPlasFactorPath FactorPath = PlasDefaultUpdatePath();
    TPlasSolver Solver;
    TPlasRunTimes Times;

    // Every member's axes, transformations, local stiffness and
    // deformation rows are kept from the step that last formed them, and
    // formed again only when the stiffness factors of its states (end
    // fixities, shear and axial factors) differ from the kept ones; the
    // unit-load forces and the deformations of every step are taken from
    // the kept parts.  False forms all of them afresh at every step (the
    // same numbers, for comparison).
    bool ReuseElements = true;

    // --- State (read by tests) --------------------------------------------
    int32_t maxj = 0, maxm = 0, maxd = 0, npld = 0, ncol = 0;
    int32_t ndir = 0, method = 0;
    int32_t q_cont = 0, u_cont = 0;
    // 1: the step that exceeds a drift limit ends the run; driftExceeded
    // says the last Colapse found a drift past the user's limit (stopLimit,
    // kept when the capacity raises driftLimit to the absolute bound).
    int32_t d_cont = 0;
    bool driftExceeded = false;
    int32_t step = 0, q_memb = 0, neq = 0;

    TStr3DModel model; // nodes and members as the element routines read them
    std::vector<int32_t> memk;
    std::vector<double> col_len;
    // Curves per member: plane 0 end A, end B, shear (0, 1, 2); plane 1 the
    // same (3, 4, 5); girder negative-side counts or sides of plane 0 at 6,
    // 7 and of plane 1 at 9, 10; axial tension 11; compression 12.
    std::vector<std::array<int32_t, 13>> num_curve, cur_curve;
    std::vector<std::array<double, 32>> ultm; // per plane: 8 break moments (kN cm), 8 ratios
    std::vector<std::array<double, 8>> ultq;  // per plane: strengths 1, 2, ratios 1, 2
    std::vector<std::array<double, 6>> ultn;
    std::vector<std::array<int32_t, 4>> hinge_step;
    // I23: member, boundary counts (plane 0 A, B, plane 1 A, B), load point
    // (index in IN5 order, -1 none).
    std::vector<std::array<int32_t, 6>> col_id;
    std::vector<std::array<double, 69>> col_mn; // N_L, blocks plane 0 A, B, plane 1 A, B
    std::vector<int32_t> col_of;                // per member: its I23 entry, 0 none
    std::vector<int32_t> nequ, pcnd, pcnd_step;
    std::vector<double> sbane, ultp, ultb;

    // The drift angles of the last step per load point (method 1).
    std::vector<double> meanDrift, maxDrift;

private:
    std::vector<double> pLoad, uUnit, uPrev, dLoad, tDisp, dDisp;
    std::vector<uint8_t> isTrans;
    std::vector<std::array<double, 12>> fUnit, fTotal;
    std::vector<std::array<double, 11>> deform;
    std::vector<double> sUnit, sTotal;
    std::vector<int32_t> springAt, springNext; // equation -> first spring, next spring on it
    std::vector<double> driftLimit, stopLimit, refStiff, loadVal;
    std::vector<int32_t> loadEq;
    double lambda = 0, tM = 0, tN = 0, tQ = 0, rK = 0, jumpLimit = 50;
    int32_t stepLimit = 0;
    int lastCount = 0;
    TStr3DElement el;
    TPlasStep record;
    TPlasStepWriter writer;

    // What a member keeps between the steps, read by every step: its
    // geometry and, for a frame member, the nonzero blocks of its local
    // 12 x 12 (axial, torsion, bending about local z, about local y: see
    // kP3Blocks) and the deformation rows of its two planes.  A wall's
    // stiffness parts are in walls[wall].
    struct TKept {
        double factors[7]; // frame: per plane fixity A, B, shear; axial; wall: A, B, shear flexibility
        double length;
        double tr[3][3];
        // Rigid floor: the plan offsets coupling the translations of the
        // member's nodes to the floor rotation (frame: rows 0, 1 and 6, 7;
        // wall: rows 3 l, 3 l + 1 of corner l), when `floor`.
        double couple[8];
        double blocks[40];
        double rows[2][2][4];
        int32_t dofs[16];
        int32_t size; // 12 frame, 16 wall, 0 not formed
        int32_t wall; // index in walls, -1 for a frame member
        bool floor;
        bool formed; // the stiffness parts are those of `factors`
    };
    // A wall's equivalent column K6, its T_w and its deformation rows.
    struct TKeptWall {
        double skk[6][6], trw[6][8], rows[2][6];
    };
    std::vector<TKept> kept;
    std::vector<TKeptWall> walls;

    // Member m's axes, length, transformations and equations into kept[m];
    // false when it cannot be formed.
    // The steps of Setup: nodes, members, break points, springs, loads and
    // the interaction columns.
    void SetupNodes(const TPlasInput3D& in);
    void SetupMembers(const TPlasInput3D& in);
    void SetupBreaks(const TPlasInput3D& in);
    void SetupSprings(const TPlasInput3D& in);
    void SetupLoads(const TPlasInput3D& in);
    void SetupColumns(const TPlasInput3D& in);
    bool Geometry(int m);
    // The stiffness factors of member m's states; when they differ from the
    // kept ones, its local stiffness and deformation rows are formed again.
    // True when they were.
    bool Refresh(int m);
    // Element m in global (shared) DOFs into kg from its kept parts.
    void Element(int m, double (&kg)[16][16]);
    // The member's own DOF values (rigid-floor transformed) of u.
    void OwnDisp(const TKept& k, const std::vector<double>& u, double* d) const;
    int Matrix();
    int Gauss(int mode, double* b);
    void Stress();
    void Summation(double dl);
    double Increase();
    int SetStatus();
    int SetMu(const std::vector<std::array<double, 12>>& unit,
              const std::vector<std::array<double, 12>>& total);
    int Colapse(double dl);
    void OutResult();

    double BreakMoment(int m, int p, int end, int side, int s) const {
        return ultm[std::size_t(m)][std::size_t(16 * p + (s - 1) * 4 + end * 2 + side)];
    }
    double& BreakMomentRef(int m, int p, int end, int side, int s) {
        return ultm[std::size_t(m)][std::size_t(16 * p + (s - 1) * 4 + end * 2 + side)];
    }
    // The break moments of end `end` in plane p (PlasEndAdvance).
    TPlasEndBreaks EndBreaks(int m, int p, int end) const {
        return {{{BreakMoment(m, p, end, 0, 1), BreakMoment(m, p, end, 0, 2)},
                 {BreakMoment(m, p, end, 1, 1), BreakMoment(m, p, end, 1, 2)}}};
    }
    // The moment of a column end's M-N curve in plane p at its current
    // axial force (kN cm), -1 when the end has no curve.
    double CurveMoment(int m, int p, int end) const;
    // The load-factor increment that brings a column end's state in plane p
    // to its M-N curve with the unit forces of the step, -1 when it does not.
    double CurveStep(int m, int p, int end) const;
    double EndRatio(int m, int p, int end, int s, bool negative) const {
        return ultm[std::size_t(m)][std::size_t(16 * p + 8 + (negative ? 4 : 0) + end * 2 + (s - 1))];
    }
};
