// The batch of file renames that is undone as a whole.
#include "common/FileMoves.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString MovesPath(const QString& name) {
    return QDir(kvtest::TempRoot()).filePath(QStringLiteral("moves/") + name);
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Get(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(FileMovesTest, AFailedStepUndoesTheBatchAndLosesNoFile) {
    QDir(MovesPath(QString())).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(MovesPath(QString())));
    Put(MovesPath("0"), "zero");
    Put(MovesPath("1"), "one");
    Put(MovesPath("stale"), "old");
    kv::TFileMoves moves;
    // A stale file of the target name gives way.
    ASSERT_TRUE(moves.Move(MovesPath("0"), MovesPath("stale")));
    ASSERT_TRUE(moves.Move(MovesPath("1"), MovesPath("0")));
    EXPECT_EQ(moves.Count(), 2);
    // A folder in the way, and a source that is not there: refused, and the
    // target of the missing source is not removed.
    ASSERT_TRUE(QDir().mkpath(MovesPath("blocked/inside")));
    EXPECT_FALSE(moves.Move(MovesPath("0"), MovesPath("blocked")));
    EXPECT_FALSE(moves.Move(MovesPath("1"), MovesPath("0")));
    EXPECT_EQ(Get(MovesPath("0")), "one");
    EXPECT_EQ(moves.Count(), 2);
    moves.Undo();
    EXPECT_EQ(moves.Count(), 0);
    EXPECT_EQ(Get(MovesPath("0")), "zero");
    EXPECT_EQ(Get(MovesPath("1")), "one");
    EXPECT_FALSE(QFile::exists(MovesPath("stale")));
}

} // namespace
