#include "common/CommandGuard.h"

#include "common/DebugLog.h"
#include "platform/MessageBox.h"

#include <exception>

namespace kv {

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
    } catch (...) {
        // One report for every program: the I/O text of a file failure, else
        // the general text, with the detail in the log.
        ShowCaughtFailure(QString::fromLatin1(command), std::current_exception());
    }
    Recover(command);
    return false;
}

} // namespace kv
