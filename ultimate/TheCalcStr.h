#pragma once
// The push-over runs of the ultimate lateral capacity stage: the engine start
// for one case.
#include <QString>

namespace kv6 {

class TTheCalcStr {
public:
    // Runs one push-over engine on the input files of the case whose base
    // name is strWrk (StressFileName kind 0) and returns its StrMain result
    // (1 after a completed run).  nMethod 0 is the plane engine; the spatial
    // engine of the other methods is not built yet, so they run nothing and
    // give 0.  File errors of the engine are raised as kv::EInOutError.
    int CalcStart(int nMethod, const QString& strWrk);
};

} // namespace kv6
