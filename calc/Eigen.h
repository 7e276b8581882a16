#pragma once
// Natural vibration of the story model: a chain of story masses and story
// springs (shear building), index 1 the top story, nmax the lowest, the
// spring of story s below mass s.  SetKMat builds the stiffness matrix,
// EigenF finds the highest mode by power iteration, EigenB the mode nearest
// a shift by shifted inverse iteration, EigenS every mode.  Shapes are
// normalised so that phi' M phi = 1; eigenvalues are omega^2.
#include <array>

namespace kv6 {

inline constexpr int kMaxEigen = 50; // stories of the model at most
using TArray1 = std::array<double, kMaxEigen + 1>;
using TArray2 = std::array<TArray1, kMaxEigen + 1>;

// Result of an eigen routine.
enum TEigenResult : int {
    eigenOk = 0,
    eigenSingular = -1,      // zero story stiffness or mass, or a zero pivot
    eigenNoConvergence = -2, // the sweep or search cap ran out
};

// Sweeps of one iteration and passes of the gap search allowed.
inline constexpr int kEigenMaxSweeps = 20000;
inline constexpr int kEigenMaxPasses = 200;

// zk := K of the chain with story stiffnesses zg[1..nmax].
void SetKMat(int nmax, const TArray1& zg, TArray2& zk);
// Leading nn x nn block of a replaced by its inverse (L D L' without
// pivoting); false, with a unchanged, when a pivot is zero.
[[nodiscard]] bool MatInv(TArray2& a, int nn);
// Largest eigenvalue of M^-1 K and its shape.
[[nodiscard]] int EigenF(const TArray2& sk, const TArray1& sm, int nmax, double& ramda, TArray1& vv);
// Eigenvalue nearest pshift and its shape.
[[nodiscard]] int EigenB(const TArray2& sk, const TArray1& sm, int nmax, double& ramda, TArray1& vv,
                         double pshift);
// Every mode, numbered 1 (longest period) to nmax: eigv = omega (rad/s),
// vtim = period (s), row j of vmod = shape of mode j.
[[nodiscard]] int EigenS(const TArray2& sk, const TArray1& sm, TArray1& eigv, TArray1& vtim, TArray2& vmod,
                         int nmax);
// 1 + sign changes between consecutive components 1..nmax (0 counts as
// positive): the mode number of a chain's shape.
int ModeNumber(const TArray1& v, int nmax);

} // namespace kv6
