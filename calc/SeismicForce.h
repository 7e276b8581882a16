#pragma once
// Pure parts of the design seismic force: the vibration characteristic Rt,
// the approximate Ai distribution and the exact Ai from the modes of the
// story model (index 1 the top story, nmax the lowest).
#include "calc/Eigen.h"
#include "common/SeismicShape.h"

namespace kv6 {

using kv::ApproxAi;
using kv::GetRt;
// ai[1..nmax] from the masses, periods and shapes (rows of vmod) by the
// square root of the sum of the squared modal shears, ai[nmax] = 1.  False
// (ai untouched) when a shape has a zero last component or a mass is not
// positive.
[[nodiscard]] bool UpdateAi(const TArray1& sm, const TArray1& vtim, const TArray2& vmod, TArray1& ai,
                            int nmax, int jiban);

} // namespace kv6
