// Engine start of the push-over runs.
#include "ultimate/TheCalcStr.h"

#include "ultimate/StrPlas2D.h"

#include <memory>

namespace kv6 {

int TTheCalcStr::CalcStart(int nMethod, const QString& strWrk) {
    if (nMethod != 0) return 0;
    // One engine per case: it keeps nothing between runs.
    auto engine = std::make_unique<TStrPlas2D>();
    return engine->StrMain(strWrk);
}

} // namespace kv6
