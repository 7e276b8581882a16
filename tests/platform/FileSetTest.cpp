// All-or-nothing replacement of a set of files.
#include "platform/FileSet.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

using kv::ReplaceFilesTogether;
using kv::TFileSet;

namespace {

// Gives each test its own folder, named after the test, with files a, b and c holding "old a",
// "old b" and "old c". A target that still has its old text was either not touched or was put
// back.
class FileSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        fDir = kvtest::TempRoot() + "/fileset-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left, which would otherwise upset the leftover checks.
        QDir(fDir).removeRecursively();
        QDir().mkpath(fDir);
        for (const char* n : {"a", "b", "c"}) Put(Path(n), QByteArray("old ") + n);
    }
    QString Path(const QString& name) const { return fDir + "/" + name; }
    static void Put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // A failed ASSERT returns from Put only, so the calling test carries on. The file is
        // flushed and closed when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Get(const QString& path) {
        QFile f(path);
        // The marker keeps a missing file distinct from an empty one in a failed comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList Targets() const { return {Path("a"), Path("b"), Path("c")}; }
    void ExpectOld() const {
        EXPECT_EQ(Get(Path("a")), "old a");
        EXPECT_EQ(Get(Path("b")), "old b");
        EXPECT_EQ(Get(Path("c")), "old c");
    }
    // Nothing but the targets is left in the folder.
    void ExpectNoLeftovers(const QStringList& expected = {"a", "b", "c"}) const {
        // Folders and hidden entries are listed too, so a stray temporary of either kind is
        // noticed. Entries come sorted by name, so the expected list must be in that order.
        EXPECT_EQ(QDir(fDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                  expected);
    }
    QString fDir;
};

} // namespace

TEST_F(FileSetTest, EveryTargetReplacedAndNothingLeftBeside) {
    const QStringList targets = Targets() + QStringList{Path("d")}; // d is new
    const auto r = ReplaceFilesTogether(targets, [&](int i, const QString& path) {
        // The callback writes to a path beside the target, not to the target itself, and i is the
        // target's index in the list.
        EXPECT_EQ(path, targets[i] + ".new");
        Put(path, "new " + QByteArray::number(i));
        return true;
    });
    ASSERT_TRUE(r.Ok()) << r.Detail().toStdString();
    EXPECT_EQ(Get(Path("a")), "new 0");
    EXPECT_EQ(Get(Path("c")), "new 2");
    EXPECT_EQ(Get(Path("d")), "new 3");
    ExpectNoLeftovers({"a", "b", "c", "d"});
}

TEST_F(FileSetTest, AFailedOrThrowingWriteChangesNoTarget) {
    const auto r = ReplaceFilesTogether(Targets(), [&](int i, const QString& path) {
        Put(path, "new");
        // Reports failure for b after its new file is written, so a.new and b.new both exist and
        // must be cleaned up.
        return i != 1;
    });
    EXPECT_FALSE(r.Ok());
    ExpectOld();
    ExpectNoLeftovers();

    EXPECT_THROW((void)ReplaceFilesTogether(Targets(),
                                            [&](int i, const QString& path) -> bool {
                                                Put(path, "new");
                                                // Throws at the last target, when all three new
                                                // files are on disk. The exception must reach the
                                                // caller, and the files must still be removed.
                                                if (i == 2) throw std::runtime_error("disk full");
                                                return true;
                                            }),
                 std::runtime_error);
    ExpectOld();
    ExpectNoLeftovers();
}

TEST_F(FileSetTest, AReplacementFailingHalfWayPutsTheOldSetBack) {
    // The third target's old copy cannot be set aside: a folder stands where
    // it would go.
    ASSERT_TRUE(QDir().mkpath(Path("c.old/keep")));
    TFileSet set;
    // Stage returns the path to write the new content to; the target keeps its old content until
    // Commit.
    for (const QString& t : Targets()) Put(set.Stage(t), "new");
    const auto r = set.Commit();
    EXPECT_FALSE(r.Ok());
    // The result names the target that failed, while a and b must hold their old text again. The
    // blocking folder c.old is not the set's own, so it stays.
    EXPECT_EQ(r.FileName(), Path("c"));
    ExpectOld();
    ExpectNoLeftovers({"a", "b", "c", "c.old"});
}

TEST_F(FileSetTest, StagedFilesThatAreNotCommittedAreDeleted) {
    Put(Path("b.new"), "stale from an earlier run");
    {
        TFileSet set;
        EXPECT_EQ(set.Stage(Path("b")), Path("b.new"));
        EXPECT_FALSE(QFile::exists(Path("b.new"))); // the stale file is gone
        // Staging b again yields the same path and does not add a second target, hence the count
        // of 1 below. Leaving the block without Commit destroys the set, which deletes b.new.
        Put(set.Stage(Path("b")), "new");
        EXPECT_EQ(set.Targets().size(), 1);
    }
    ExpectOld();
    ExpectNoLeftovers();
    // A staged target whose new file was never written fails the commit.
    TFileSet set;
    // Only registers the target; with no a.new on disk, Commit must fail before a is lost.
    set.Stage(Path("a"));
    EXPECT_FALSE(set.Commit().Ok());
    ExpectOld();
}
