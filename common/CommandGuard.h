#pragma once
// The one guarded dispatcher of every program's windows: each menu command,
// button, page change and timer runs through RunGuarded.  A failure the
// command did not handle itself is shown in the program's I/O message box
// (or the general error box), its detail goes to the debug log, and the
// window's recovery puts the cursor, the page and the controls back, so the
// document and the window stay usable.
#include "platform/BinaryFile.h"

#include <QString>
#include <functional>
#include <utility>

namespace kv {

// Text of the box for a failure that is no file error.
extern const QString kUnexpectedError;

// Runs command; false when it failed (the user has been told).
bool RunGuarded(const char* command, const std::function<void()>& work);

// Writes a file failure's detail to the debug log and shows boxText.
void ReportIOFailure(const char* command, int code, const QString& fileName, const QString& detail,
                     const QString& boxText);

// The window's recovery after a failed command (one per program).
void SetGuardRecovery(std::function<void()> recover);

// The program's text of the I/O message box for a file failure; without one
// a file failure shows the general error box.
using TIOFailureText = std::function<QString(const EInOutError&)>;
void SetGuardIOText(TIOFailureText text);

// A slot that runs f through RunGuarded.
template <class F> auto Guarded(const char* command, F f) {
    return [command, f = std::move(f)](auto&&...) { RunGuarded(command, f); };
}

} // namespace kv
