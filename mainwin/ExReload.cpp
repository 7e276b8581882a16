/*
 * Prepares the result tables before reading, then passes the outcome through one failure report.
 */
#include "mainwin/ExReload.h"

#include "common/CommandGuard.h"
#include "results/ZelExCls.h"

namespace kv6 {

TIOResult ReloadExResults() {
    TZelExCls::InitExData();
    TIOResult result = TZelExCls::ReadExRslt();
    ReportFailure("ReadExRslt", result);
    return result;
}

} // namespace kv6
