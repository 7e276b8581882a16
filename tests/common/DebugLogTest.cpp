/*
 * Checks that debug values reach a sink as "name = value" lines only while it is installed, and
 * that the previous sink can be restored.
 */
#include "common/DebugLog.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace kv;

TEST(DebugLog, LinesGoToTheInstalledSinkOnly) {
    DebugLog("before", 1); // no sink: nothing happens
    QStringList lines;
    TDebugSink previous = SetDebugSink([&](const QString& line) { lines << line; });
    DebugLog("nMaxBeam", 300);
    DebugLog("nCurKai", -1);
    SetDebugSink(previous);
    DebugLog("after", 2);
    EXPECT_EQ(lines, QStringList({"nMaxBeam = 300", "nCurKai = -1"}));
}
