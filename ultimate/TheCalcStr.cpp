// Engine start of the push-over runs.
#include "ultimate/TheCalcStr.h"

#include "ultimate/StrPlas2D.h"
#include "ultimate/StrPlas3D.h"

#include <memory>

namespace kv6 {

int TTheCalcStr::CalcStart(int nMethod, const QString& strWrk) {
    // One engine per case: it keeps nothing between runs.
    if (nMethod != 0) return std::make_unique<TStrPlas3D>()->StrMain(strWrk);
    return std::make_unique<TStrPlas2D>()->StrMain(strWrk);
}

} // namespace kv6
