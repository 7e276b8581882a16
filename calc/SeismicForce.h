#pragma once
// Pure parts of the design seismic force: the vibration characteristic Rt,
// the approximate Ai distribution and the exact Ai from the modes of the
// story model (index 1 the top story, nmax the lowest).
#include "calc/Eigen.h"

namespace kv6 {

// Rt for soil kind jiban (0, 1, other: Tc = 0.4, 0.6, 0.8 s) and period t (s).
float GetRt(int jiban, float t);
// Ai = 1 + (1 / sqrt(alpha) - alpha) 2T / (1 + 3T).
float ApproxAi(float alpha, float t);
// ai[1..nmax] from the masses, periods and shapes (rows of vmod) by the
// square root of the sum of the squared modal shears, ai[nmax] = 1.  False
// (ai untouched) when a shape has a zero last component or a mass is not
// positive.
[[nodiscard]] bool UpdateAi(const TArray1& sm, const TArray1& vtim, const TArray2& vmod, TArray1& ai,
                            int nmax, int jiban);

} // namespace kv6
