#pragma once
// The debug log: "name = value" lines for the developer's debug window.
// The window installs a sink when debug mode is on; with no sink installed
// DebugLog does nothing.
#include <QString>
#include <functional>

namespace kv {

using TDebugSink = std::function<void(const QString& line)>;

// Installs the receiver of the log lines (an empty function removes it) and
// returns the one installed before.
TDebugSink SetDebugSink(TDebugSink sink);

// Sends name + " = " + value (decimal) to the sink, when one is installed.
void DebugLog(const QString& name, int value);
// Sends one line as it stands (the detail of a failure), when a sink is installed.
void DebugLine(const QString& line);

} // namespace kv
