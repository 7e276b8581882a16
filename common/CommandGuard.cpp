#include "common/CommandGuard.h"

#include "common/DebugLog.h"
#include "platform/MessageBox.h"

#include <exception>

namespace kv {

const QString kUnexpectedError = QStringLiteral("処理中にエラーが発生しました。処理を中止します。");

namespace {

std::function<void()>& Recovery() {
    static std::function<void()> recover;
    return recover;
}

// Recovery itself must not throw out of the slot either.
void Recover(const char* command) {
    if (!Recovery()) return;
    try {
        Recovery()();
    } catch (...) {
        DebugLine(QStringLiteral("%1: recovery failed").arg(QString::fromLatin1(command)));
    }
}

} // namespace

void SetGuardRecovery(std::function<void()> recover) {
    Recovery() = std::move(recover);
}

void ReportFailure(const char* command, const TIOResult& result) {
    ShowIOError(result, QString::fromLatin1(command));
}

bool RunGuarded(const char* command, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const EInOutError& e) {
        ReportFailure(command, TIOResult::From(e));
    } catch (const std::exception& e) {
        DebugLine(
            QStringLiteral("%1: %2").arg(QString::fromLatin1(command), QString::fromLocal8Bit(e.what())));
        ShowError(kUnexpectedError);
    } catch (...) {
        DebugLine(QStringLiteral("%1: unknown exception").arg(QString::fromLatin1(command)));
        ShowError(kUnexpectedError);
    }
    Recover(command);
    return false;
}

} // namespace kv
