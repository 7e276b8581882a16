#pragma once
// The one guarded dispatcher of every program's windows: each menu command,
// button, page change and timer runs through RunGuarded.  A failure the
// command did not handle itself is shown in the platform's I/O message box
// (or the general error box), its detail goes to the debug log, and the
// window's recovery puts the cursor, the page and the controls back, so the
// document and the window stay usable.
#include "platform/IOResult.h"

#include <QString>
#include <functional>
#include <utility>

namespace kv {

// Runs command; false when it failed (the user has been told).
bool RunGuarded(const char* command, const std::function<void()>& work);
// Shows a failed result of command in the I/O message box and logs its
// detail; nothing on success.
void ReportFailure(const char* command, const TIOResult& result);

// The window's recovery after a failed command (one per program).
void SetGuardRecovery(std::function<void()> recover);

// A slot that runs f through RunGuarded.
template <class F> auto Guarded(const char* command, F f) {
    return [command, f = std::move(f)](auto&&...) { RunGuarded(command, f); };
}

} // namespace kv
