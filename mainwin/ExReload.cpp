#include "mainwin/ExReload.h"

#include "common/DebugLog.h"
#include "results/ZelExCls.h"

namespace kv6 {

const QString kExResultsUnreadable =
    QStringLiteral("保有耐力計算の結果を読み込めませんでした。計算を実行してください。");

TIOResult ReloadExResults() {
    TZelExCls::InitExData();
    TIOResult result = TZelExCls::ReadExRslt();
    if (!result)
        kv::DebugLine(QStringLiteral("ReadExRslt: I/O error %1: %2 (%3)")
                          .arg(result.Code())
                          .arg(result.Detail(), result.FileName()));
    return result;
}

} // namespace kv6
