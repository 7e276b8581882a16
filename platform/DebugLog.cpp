#include "platform/DebugLog.h"

#include <utility>

namespace kv {

namespace {

// The program's one debug window receives every line; kept here so that the
// callers need not know the window.
TDebugSink& DebugSink() {
    static TDebugSink sink;
    return sink;
}

} // namespace

TDebugSink SetDebugSink(TDebugSink sink) {
    return std::exchange(DebugSink(), std::move(sink));
}

void DebugLog(const QString& name, int value) {
    const TDebugSink& sink = DebugSink();
    if (sink) sink(name + QStringLiteral(" = ") + QString::number(value));
}

void DebugLine(const QString& line) {
    const TDebugSink& sink = DebugSink();
    if (sink) sink(line);
}

} // namespace kv
