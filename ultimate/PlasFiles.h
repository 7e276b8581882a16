#pragma once
// The push-over files of one loading case as typed records: the eight text
// input files that the model writers give the engines (control "In1", nodes
// "In2", members "In3", support springs "In4", load points "In5", member
// break points "I21", spring capacities "I22", column M-N curves "I23") in
// their plane and spatial forms, and the two binary result files that the
// engines write (summary "st1", step records "st2").  The writers fill the
// records and call the writers below; the engines read the same records, so
// the order and meaning of every field is defined once, here.
//
// All files of a case share its base name (StressFileName kind 0: the work
// base path, "x" or "y", "+" or "-"); PlasFileName adds "." and the
// extension.  Each extension is spelt one way for every writer and reader,
// so the names also agree on a file system that tells letter case apart.
//
// Values are held as the files carry them.  The engines convert where the
// files say so: node coordinates m -> cm (x kPlasLengthScale); second moments,
// torsion constants, member end-spring and support-spring constants
// (x kPlasStiffScale); the break moments of I21 (x kPlasMomentScale).  Areas
// are cm2, Young's modulus kN/cm2, lengths cm, forces kN, the I23 curves kN
// and kN cm.  Axial forces are positive in compression.
//
// Text lines are read by the exchange-file line rules of the linear solver
// (blanks and commas separate numbers, "//" starts a comment, missing
// numbers are 0); an entry written over several lines is joined with one
// blank before it is parsed, except the spatial I21 entry, whose four lines
// are read one by one.  The writers keep the fixed widths of the model
// writers, and put a blank in front of any field that fills its width, so
// that no two numbers run together.
#include "platform/BinaryFile.h"
#include "platform/IOResult.h"

#include <QFile>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// --- Names ------------------------------------------------------------------

enum class TPlasFile { In1, In2, In3, In4, In5, I21, I22, I23, St1, St2 };

// The extension of a file ("In1" ... "I23", "st1", "st2").
const char* PlasFileExt(TPlasFile file);
// Base name + "." (unless it ends with one) + the extension.
QString PlasFileName(const QString& base, TPlasFile file);
// Removes the eight input files of a case; missing files are passed over.
void PlasDeleteInput(const QString& base);
// Removes the summary and the step records of a case.  An engine calls it
// before it reads its input, so that a run that fails leaves no result of an
// earlier run for the driver to read.  False when a file stays.
bool PlasClearResults(const QString& base);

// --- Units and codes ---------------------------------------------------------

constexpr double kPlasLengthScale = 100.0; // node coordinates m -> cm
constexpr double kPlasStiffScale = 1.0e4;  // inertias and spring constants
constexpr double kPlasMomentScale = 100.0; // I21 break moments -> kN cm

// Member kinds of the push-over engines.
enum : int32_t {
    kPlasGirder = 1,        // flexure at both ends with separate negative curves, shear
    kPlasGirderElastic = 2, // girder without plastic behaviour
    kPlasColumn = 3,        // flexure, shear, axial; M-N capacities from I23
    kPlasBrace0 = 4,        // the two diagonals of a brace: axial only
    kPlasBrace1 = 5,
    kPlasWall = 6, // wall panel, corners a, b (one horizontal edge) and c, d
};

// Member end codes: rigid, pin, elastic spring with the member's constant.
enum : int32_t { kPlasEndRigid = 0, kPlasEndPin = 1, kPlasEndSpring = 2 };

// Termination codes of the summary.
enum : int32_t {
    kPlasUnstable = 1,      // singular unit-load system or a displacement jump
    kPlasStiffnessLoss = 2, // incremental stiffness below the ratio limit
    kPlasDriftLimit = 3,    // a drift limit exceeded (plane: stiffness - to +)
    kPlasShearFailure = 4,  // first shear failure with q_cont = 1
    kPlasStepLimit = 5,     // step limit reached
    kPlasDriftBound = 6,    // absolute drift bound or stiffness sign change
    kPlasNoEvent = 7,       // no further event can occur
};

// --- Results of the file routines -----------------------------------------

// Every routine below returns the platform's result: ok, or the
// input/output code of the file layer (kv::ioReadError ...) with the file,
// the line of a text file (Line(), 0 = not a line) and, as its detail, what
// is wrong with it.  Raise() turns a failure into the kv::EInOutError that
// ends the calculation run.

// --- Input records -----------------------------------------------------------

// IN1.  Line 1 holds the counts, which the writers take from the sizes of the
// tables and the reader turns into those sizes; maxl, ndir and method are
// kept here (the plane engine reads and ignores ndir and method).
struct TPlasControl {
    int32_t maxl = 1;   // read, not used; the writers put 1
    int32_t ndir = 0;   // spatial: loading direction, 0 X, 1 Y
    int32_t method = 0; // spatial: drift measure, 0 displacement difference, 1 column drift angle
    // Line 2.
    double tM = 0, tN = 0, tQ = 0; // tolerances of flexure, axial force (and springs), shear
    double rK = 0;                 // stiffness ratio limit
    int32_t q_cont = 0;            // 1 = the first shear failure marks the capacity state
    int32_t StepLimit = 0;         // 0 = 4 x maxm
    int32_t u_cont = 0;            // non-zero = the support springs never yield
    double JumpLimit = 0;          // below 1 = 50
    int32_t d_cont = 0;            // 1 = a drift limit exceeded ends the run (the step past it is the last)
    // Line 3: drift limit per load point, in the order of IN5 (cm, or radian
    // with the drift-angle measure).
    std::vector<double> DriftLimit;

    // The limits as the engines use them.
    int32_t EffectiveStepLimit(int32_t maxm) const { return StepLimit == 0 ? 4 * maxm : StepLimit; }
    double EffectiveJumpLimit() const { return JumpLimit < 1.0 ? 50.0 : JumpLimit; }
};

// An event step lands on its target only up to rounding, a step short as
// often as a step past.  The engines count a force as having reached its
// target (1 - tol) x strength once it lies within a relative kPlasReach of
// it, so a tolerance of 0 registers the event the step was sized for.
inline constexpr double kPlasReach = 1.0e-9;
inline bool PlasReached(double value, double strength, double tol) {
    const double target = (1.0 - tol) * strength;
    return value > target - kPlasReach * (target < 0.0 ? -target : target);
}

// IN2, plane form: X and Y (vertical) in m; equations of the horizontal,
// vertical and rotational DOFs (0 = restrained; nodes sharing a number share
// that equation).
struct TPlasNode2D {
    int32_t No = 0;
    double X = 0, Y = 0;
    std::array<int32_t, 3> Dof{};
};

// IN2, spatial form: X, Y, Z (vertical) in m; equations of translations X,
// Y, Z and rotations about X, Y, Z; Master -1 = master node of a rigid
// floor, a positive number = the master this node follows, 0 = independent.
struct TPlasNode3D {
    int32_t No = 0;
    double X = 0, Y = 0, Z = 0;
    std::array<int32_t, 6> Dof{};
    int32_t Master = 0;
};

// IN3, plane form.  Node c and d only for walls (0 otherwise); I and the
// end-spring constant (one for both ends) in 10^4 units.
struct TPlasMember2D {
    int32_t No = 0;
    std::array<int32_t, 4> Node{}; // a, b, c, d
    int32_t Kind = 0;
    double E = 0, Poisson = 0, A = 0, I = 0, As = 0;
    std::array<int32_t, 2> EndCode{}; // at A, B
    std::array<double, 2> Rigid{};    // rigid lengths at A, B (cm)
    double Spring = 0;
};

// IN3, spatial form.  J, Iy, Iz and the end springs in 10^4 units; the
// column length (cm) divides the column drift angle of method 1.
struct TPlasMember3D {
    int32_t No = 0;
    std::array<int32_t, 4> Node{};
    int32_t Kind = 0;
    double CodeAngle = 0; // radian
    double E = 0, Poisson = 0, A = 0, ShearY = 0, ShearZ = 0, J = 0, Iy = 0, Iz = 0;
    std::array<int32_t, 2> TorsionCode{}, BendYCode{}, BendZCode{}; // at A, B
    std::array<double, 2> RigidY{}, RigidZ{}, SpringY{}, SpringZ{};
    double ColumnLength = 0;
};

// IN4: a support spring on a vertical equation; the constant in 10^4 units.
struct TPlasSpring {
    int32_t Equation = 0;
    double Constant = 0;
    double Unused = 0; // third number, not used by the engines
};

// IN5: load point k = line k: its equation and its load (load factor 1).
struct TPlasLoad {
    int32_t Equation = 0;
    double Load = 0;
};

// The flexural and shear break points of one bending plane (fields 2 to 26
// of the plane I21 entry).  Count: flexural break points (0, 1 or 2) on the
// positive side at end A and end B, then on the negative side at end A and
// end B (used by girders).  Ratio[k - 1] and Moment[k - 1] are ratio and
// break moment k of the file (moments as magnitudes, x kPlasMomentScale in
// the engine):
//   k  break moment                     stiffness ratio
//   1  first break, end A, positive      end A after the first break
//   2  first break, end A, negative      end A after the second break
//   3  first break, end B, positive      end B after the first break
//   4  first break, end B, negative      end B after the second break
//   5  second break, end A, positive     girder end A negative side, after the first
//   6  second break, end A, negative     girder end A negative side, after the second
//   7  second break, end B, positive     girder end B negative side, after the first
//   8  second break, end B, negative     girder end B negative side, after the second
struct TPlasBending {
    std::array<int32_t, 4> Count{};
    std::array<double, 8> Ratio{};
    std::array<double, 8> Moment{};
    int32_t ShearCount = 0; // 0, 1 or 2
    std::array<double, 2> ShearRatio{}, ShearStrength{};
};

// Axial break points (fields 27 to 34): tension strengths as magnitudes.
struct TPlasAxial {
    int32_t TensionCount = 0; // 0, 1 or 2
    std::array<double, 2> TensionRatio{}, TensionStrength{};
    int32_t CompressionCount = 0; // 0 or 1
    double CompressionRatio = 0, CompressionStrength = 0;
};

// I21, plane form: one entry per member, two lines of 34 numbers in all.
struct TPlasBreaks2D {
    int32_t No = 0;
    TPlasBending Bending;
    TPlasAxial Axial;
};

// I21, spatial form: four lines (the member number; bending about local y,
// whose shear acts along local z; bending about local z, shear along local
// y; the axial curves).  A wall takes its break points from BendingY.
struct TPlasBreaks3D {
    int32_t No = 0;
    TPlasBending BendingY, BendingZ;
    TPlasAxial Axial;
};

// I22 spring capacities: capacity for a positive spring force and, as a
// magnitude, for a negative one (0.1 or less = never yields under it).
struct TPlasSpringCapacity {
    int32_t No = 0;
    double Positive = 0, Negative = 0;
};

// One M-N block of 17 numbers of I23: axial boundaries N1 < N2 < N3 < N4;
// three yield-moment segments (a, b, c) of M = a N^2 + b N + c, segment k
// valid between N_k and N_k+1; the crack-moment line M_c = d0 N + d1; the
// yield-stiffness line alpha_y = d2 N + d3.
using TPlasMNBlock = std::array<double, 17>;
enum : int {
    kPlasMNBoundary = 0,   // N1 .. N4
    kPlasMNSegment = 4,    // (a, b, c) of segments 1 .. 3
    kPlasMNCrack = 13,     // d0, d1
    kPlasMNStiffness = 15, // d2, d3
};

// I23, plane form: three lines, 38 numbers.  An entry whose member is not a
// column (kind 3) is kept here; the engines pass it over.  Bounds: axial boundaries used
// at end A and end B (2 to 4); NL the long-term axial force before the
// push-over (kN).
struct TPlasColumnMN2D {
    int32_t No = 0;
    std::array<int32_t, 2> Bounds{};
    double NL = 0;
    std::array<TPlasMNBlock, 2> Block{}; // end A, end B
};

// I23, spatial form: five lines, 74 numbers; blocks local y end A, local y
// end B, local z end A, local z end B.
struct TPlasColumnMN3D {
    int32_t No = 0;
    std::array<int32_t, 4> Bounds{};
    double NL = 0;
    std::array<TPlasMNBlock, 4> Block{};
};

// The files common to both forms.  On reading, Springs, SpringCapacity
// (indexed by spring number - 1), Loads and Control.DriftLimit are sized by
// the counts of IN1.
struct TPlasInputBase {
    TPlasControl Control;
    std::vector<TPlasSpring> Springs;                // IN4, spring k at index k - 1
    std::vector<TPlasLoad> Loads;                    // IN5
    std::vector<TPlasSpringCapacity> SpringCapacity; // I22, one per spring
};

// The eight files of a plane case.  Nodes, Members and Breaks are held by
// number (the record of number k at index k - 1); on writing they must be in
// that order (the files allow any order; the writers keep it).  Column
// curves keep their order.
struct TPlasInput2D : TPlasInputBase {
    std::vector<TPlasNode2D> Nodes;
    std::vector<TPlasMember2D> Members;
    std::vector<TPlasBreaks2D> Breaks;
    std::vector<TPlasColumnMN2D> Columns;
};

struct TPlasInput3D : TPlasInputBase {
    std::vector<TPlasNode3D> Nodes;
    std::vector<TPlasMember3D> Members;
    std::vector<TPlasBreaks3D> Breaks;
    std::vector<TPlasColumnMN3D> Columns;
};

// Writes the eight input files of a case, each created anew (IN4 and I22
// empty when there is no spring).  Refused, with nothing written, when the
// tables do not fit each other (a break-point entry per member, a capacity
// per spring, a drift limit per load point, numbers in order) or a value is
// not a finite number.
kv::TIOResult WritePlasInput(const QString& base, const TPlasInput2D& input);
kv::TIOResult WritePlasInput(const QString& base, const TPlasInput3D& input);

// Reads the eight input files of a case as the engines do: the counts of IN1
// decide how many lines are read, further lines are ignored; IN4 and I22 are
// opened only when there are springs.  Every number that later serves as an
// index or a count is checked (node, member, spring and equation numbers,
// break-point and boundary counts); a missing file, a missing line, a
// damaged number or a value out of range fails with kv::ioReadError.  A pin
// code at a member end removes the flexural break points of that end
// (plane: Count[0] and Count[2] for end A, Count[1] and Count[3] for end B;
// spatial: the same per bending plane).
kv::TIOResult ReadPlasInput(const QString& base, TPlasInput2D& input);
kv::TIOResult ReadPlasInput(const QString& base, TPlasInput3D& input);

// --- Result records ----------------------------------------------------------

// ST1: twenty 32-bit integers and three reals, 104 bytes.  The fields not
// named here are written as 0.
struct TPlasSummary {
    int32_t CapacityCode = 0;   // termination code of the capacity state
    int32_t LastStep = 0;       // number of step records in ST2
    int32_t CapacityStep = 1;   // step of the ultimate lateral capacity (at least 1)
    int32_t RecordLength = 0;   // bytes of one ST2 record
    int32_t FirstHingeStep = 0; // first step a member curve reached its last break (0 = none)
    int32_t q_cont = 0;         // at the end of the run (0 once the capacity state was recorded)
    int32_t LastCode = 0;       // termination code of the last state

    static constexpr int kBytes = 104;
    // The twenty integers in file order, as written (capacity step at least
    // 1): what the driver copies into RsltEx3 of the case.
    std::array<int32_t, 20> Ints() const;
};

// Writes ST1 (replacing an older one only when the write succeeded); a
// capacity step below 1 is written as 1.
kv::TIOResult WritePlasSummary(const QString& base, const TPlasSummary& summary);
// Reads ST1; fails when it is missing or shorter than 104 bytes.
kv::TIOResult ReadPlasSummary(const QString& base, TPlasSummary& summary);

// Counts of one case that fix the layout of its step records.
struct TPlasStepLayout {
    int32_t npld = 0, maxd = 0, maxm = 0;
    // 40 x npld + 16 x maxd + 168 x maxm.
    int64_t RecordLength() const { return 40 * int64_t(npld) + 16 * int64_t(maxd) + 168 * int64_t(maxm); }
    // Byte offset of the member block within a record.
    int64_t MemberOffset() const { return 40 * int64_t(npld) + 16 * int64_t(maxd); }
};
constexpr int64_t kPlasMemberBytes = 168;

// Per load point, in IN5 order: total load (kN) and displacement (cm); the
// mean and the largest drift angle of the columns of the load point (spatial
// engine with method 1 only, else 0).
struct TPlasLevels {
    std::vector<double> Load, Displacement, MeanDrift, MaxDrift;
};

// A support spring: state (0 elastic, 1 yielded under positive force, -1
// under negative force), the step it yielded (0 = not), its total force.
struct TPlasSpringStep {
    int32_t State = 0;
    int32_t YieldStep = 0;
    double Force = 0;
};

// One member of a step record, 168 bytes.
//   I: states of flexure at end A, at end B, shear, axial tension, axial
//      compression (0 no break passed, 1 the first of two, 2 the last); then
//      the steps of the hinge at A, the hinge at B, the shear failure and the
//      axial failure (0 = none).
//   F: total end forces N_A, Q_A, M_A, N_B, Q_B, M_B (kN, kN cm; moments at
//      the faces of the rigid zones).
//   V: |rotation at A|, |rotation at A when its hinge formed|, |rotation at
//      B|, |rotation at B when its hinge formed| (radian); for columns the
//      current first-break moment at A and B and second-break moment at A and
//      B, positive side (kN cm), otherwise 0, where the last break of an end
//      with an M-N curve is the curve's moment at the axial force of the
//      step; |axial deformation| (cm); |axial deformation when the axial
//      failure occurred|.
struct TPlasMemberStep {
    int32_t Kind = 0;
    std::array<int32_t, 9> I{};
    std::array<double, 6> F{};
    std::array<double, 10> V{};
};

struct TPlasStep {
    TPlasLevels Levels;
    std::vector<TPlasSpringStep> Springs; // spring k at index k - 1
    std::vector<TPlasMemberStep> Members; // member k at index k - 1
};

// ST2 while the engine runs: Open deletes the records of an earlier run and
// creates the file; each Write appends the next step's record.  (The engine
// has already removed the results of an earlier run with PlasClearResults
// before reading its input, so that a run that fails early leaves none.)
class TPlasStepWriter {
public:
    TPlasStepWriter();
    ~TPlasStepWriter();
    TPlasStepWriter(const TPlasStepWriter&) = delete;
    TPlasStepWriter& operator=(const TPlasStepWriter&) = delete;

    kv::TIOResult Open(const QString& base, const TPlasStepLayout& layout);
    // Fails when the record does not fit the layout or cannot be written.
    kv::TIOResult Write(const TPlasStep& step);
    kv::TIOResult Close();
    int32_t Steps() const { return nSteps; }

private:
    std::unique_ptr<QFile> file;
    TPlasStepLayout fLayout;
    int32_t nSteps = 0;
    QByteArray buffer;
};

// ST2 for the step reader and the step navigator.  Records are read one at
// a time, so a long run is never held whole in memory.
class TPlasStepReader {
public:
    TPlasStepReader();
    ~TPlasStepReader();
    TPlasStepReader(const TPlasStepReader&) = delete;
    TPlasStepReader& operator=(const TPlasStepReader&) = delete;

    // recordLength: the record length of the summary (0 = that of the
    // layout); it must hold at least the layout's bytes.
    kv::TIOResult Open(const QString& base, const TPlasStepLayout& layout, int64_t recordLength = 0);
    void Close();
    // Number of complete records in the file.
    int32_t StepCount() const;
    // Step t (1 .. StepCount()) whole, its level block only, or the record of
    // one member (1 .. maxm) of it.
    kv::TIOResult ReadStep(int32_t step, TPlasStep& out);
    kv::TIOResult ReadLevels(int32_t step, TPlasLevels& out);
    kv::TIOResult ReadMember(int32_t step, int32_t member, TPlasMemberStep& out);

private:
    kv::TIOResult CheckStep(int32_t step) const;
    kv::TIOResult ReadAt(int64_t pos, int64_t count, QByteArray& bytes);
    std::unique_ptr<QFile> file;
    TPlasStepLayout fLayout;
    int64_t nRecord = 0;
};
