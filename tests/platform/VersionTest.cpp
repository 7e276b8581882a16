/*
 * Checks that the build version consists of numbers joined by dots, and that an empty version text
 * leaves the caller's string as it was.
 */
#include "platform/Version.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kv;

TEST(Version, TheBuildVersionIsTheProgramVersion) {
    // This start text does not fit the pattern, so a call that writes nothing fails the test.
    QString version = "unset";
    GetExeVersion(version);
    EXPECT_TRUE(QRegularExpression("^\\d+(\\.\\d+)+$").match(version).hasMatch()) << qPrintable(version);
}

TEST(Version, NoVersionTextLeavesTheCallersText) {
    QString version = "before";
    TakeVersionText(QString(), version);
    EXPECT_EQ(version, QString("before"));
    TakeVersionText("6.0.2119", version);
    EXPECT_EQ(version, QString("6.0.2119"));
}
