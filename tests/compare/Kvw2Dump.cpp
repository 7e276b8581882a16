// KVW2's buildings of the before/after comparison: the sample and the box
// building of the test fixture, run from F5 to the section design.
#include "Kvw2Steps.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/ZelEditW0.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(Kvw2, Sample) {
    const QString path = kvtest::TempRoot() + QStringLiteral("/Sample.kvw");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kvw"), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    kvcompare::Kvw2RunAndDump(path);
}

TEST(Kvw2, Box) {
    const QString path = kvtest::TempRoot() + QStringLiteral("/Box.kvw");
    kvcompare::Kvw2WriteBuilding(path, [] {
        kvw2test::BoxBuilding();
        kvw2::nCalcOpt = 3; // to the section design, as the sample
    });
    kvcompare::Kvw2RunAndDump(path);
}

} // namespace
