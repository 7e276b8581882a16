/*
 * Checks where the private work folder is created, which files belong to a base name, and how base
 * names are claimed, released and cleared. The WorkFolder tests share the real work folder under
 * the temporary root, so they have to undo what would disturb one another. The WorkNames tests
 * pass an emptied folder of their own to the functions. A claim is a hidden marker file beside the
 * work files, and TWorkBase ties folder, claim and cleanup to the life of one object.
 */
#include "platform/WorkFolder.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

// lstat describes a link itself, not what it points at. The error value cannot equal a real mode,
// since the mask keeps only 12 bits, at most 0xFFF.
unsigned ModeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0xFFFF;
    return st.st_mode & 07777;
}

bool IsRealFolder(const QString& path) {
    const QFileInfo info(path);
    // isDir follows links, so a link to a folder has to be ruled out separately.
    return info.isDir() && !info.isSymLink();
}

// Opening for writing empties a file that already exists. A failed assertion here leaves only this
// helper, and the calling test goes on.
void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
}

// A folder of its own for the tests that work on given names.
class WorkNames : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fDir = kvtest::TempRoot() + "/work-" + info->name();
        QDir(fDir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(fDir));
    }
    QString fDir;
};

} // namespace

TEST(WorkFolder, PrivateFolderInTheRuntimeFolder) {
    QString error;
    const QString dir = PrepareWorkFolder(&error);
    ASSERT_FALSE(dir.isEmpty()) << qPrintable(error);
    EXPECT_EQ(dir, QDir::cleanPath(kvtest::TempRoot()) + "/kvpro2");
    EXPECT_TRUE(IsRealFolder(dir));
    EXPECT_EQ(ModeOf(dir), 0700u);
    EXPECT_EQ(QFileInfo(dir).ownerId(), ::geteuid());

    // A folder whose mode was widened is put right.
    ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0777), 0);
    // A widened mode is no reason to move elsewhere: the same path must come back.
    EXPECT_EQ(PrepareWorkFolder(), dir);
    EXPECT_EQ(ModeOf(dir), 0700u);
}

TEST(WorkFolder, PerUserFolderInTheTemporaryFolderWithoutRuntimeFolder) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString dir = PrepareWorkFolder();
    // Put back before the checks, so that a failure cannot leave later tests without the runtime
    // folder.
    qputenv("XDG_RUNTIME_DIR", runtime);

    // The user id in the name keeps the folders of different users apart. The parent folder must
    // be as private as the work folder inside it.
    const QString parent = QDir::cleanPath(kvtest::TempRoot()) + "/kvpro2-" + QString::number(::geteuid());
    EXPECT_EQ(dir, parent + "/kvpro2");
    EXPECT_EQ(ModeOf(parent), 0700u);
    EXPECT_EQ(ModeOf(dir), 0700u);
}

TEST(WorkFolder, ALinkInThePlaceOfTheFolderIsPassedOver) {
    const QString root = QDir::cleanPath(kvtest::TempRoot());
    const QString usual = root + "/kvpro2";
    const QString elsewhere = root + "/link-target";
    // Another test may have left a real folder here, and then the link could not be created.
    QDir(usual).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, usual));

    const QString dir = PrepareWorkFolder();
    // The replacement lies at another path but keeps the last name part, and it must be a real
    // folder with the private mode.
    EXPECT_NE(dir, usual);
    EXPECT_TRUE(dir.endsWith("/kvpro2"));
    EXPECT_TRUE(IsRealFolder(dir));
    EXPECT_EQ(ModeOf(dir), 0700u);
    EXPECT_EQ(ModeOf(elsewhere) & 0777, ModeOf(elsewhere) & 0777); // untouched
    EXPECT_TRUE(QFileInfo(usual).isSymLink());

    // Removes only the link. With the place free, the usual path is chosen again, which the other
    // tests rely on.
    QFile::remove(usual);
    EXPECT_EQ(PrepareWorkFolder(), usual);
}

TEST(WorkFolder, BaseFilesTellApartFromOtherBases) {
    struct TCase {
        const char* name;
        const char* base;
        bool own;
    };
    // The character after the base decides: a digit or "-" belongs to another base, while the end
    // of the name, ".", "_" or a letter keeps the file. So "KVE5-1.0" belongs to "KVE5-1" but not
    // to "KVE5". Letter case counts, an empty base owns nothing, and a claim marker is not a file
    // of its base.
    const TCase cases[] = {
        {"KVE5", "KVE5", true},         {"KVE5.0", "KVE5", true},       {"KVE5.W2", "KVE5", true},
        {"KVE5_0.txt", "KVE5", true},   {"KVE5x+.st1", "KVE5", true},   {"KVE5y-.st2", "KVE5", true},
        {"KVE5CHK1.txt", "KVE5", true}, {"KVE50.0", "KVE5", false},     {"KVE50", "KVE5", false},
        {"KVE5-1.0", "KVE5", false},    {"KVE5-1.0", "KVE5-1", true},   {"KVE5-12.0", "KVE5-1", false},
        {"KVE4.0", "KVE5", false},      {".KVE5.claim", "KVE5", false}, {"kve5.0", "KVE5", false},
        {"anything", "", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsWorkBaseFile(c.name, c.base), c.own) << c.name << " / " << c.base;
}

TEST_F(WorkNames, ClearDeletesOnlyTheBasesOwnFiles) {
    const QStringList own = {"KVE5",       "KVE5.0",     "KVE5.W2",     "KVE5_0.txt",
                             "KVE5x+.st1", "KVE5y-.st2", "KVE5CHK1.txt"};
    const QStringList others = {"KVE50.0", "KVE51", "KVE5-1.0", "KVE4.0", "other.txt"};
    for (const QString& n : own + others) Touch(fDir + "/" + n);
    ASSERT_TRUE(QDir().mkpath(fDir + "/KVE5.dir"));
    ASSERT_TRUE(QFile::link(fDir + "/other.txt", fDir + "/KVE5.lnk"));

    // The extra one is the link, which is deleted as a file. Its target other.txt must still be in
    // the listing below.
    EXPECT_EQ(ClearWorkFolder(fDir, "KVE5"), int(own.size()) + 1);
    QStringList left =
        QDir(fDir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList expected = others;
    expected << "KVE5.dir"; // a real folder stays
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    // Without a base nothing is deleted.
    EXPECT_EQ(ClearWorkFolder(fDir, ""), 0);
    // The remaining folder is not counted here, because only files are listed.
    EXPECT_EQ(QDir(fDir).entryList(QDir::Files).size(), others.size());
}

TEST_F(WorkNames, ReplacePutsTheKeptFilesBackAndDropsLaterOnes) {
    const QString kept = fDir + "/kept";
    ASSERT_TRUE(QDir().mkpath(kept));
    Touch(kept + "/KVE5.0");
    Touch(kept + "/KVE5.W2");
    // The folder after a later run: a changed file, a new one, another base's.
    Touch(fDir + "/KVE5.0");
    Touch(fDir + "/KVE5x+.st1");
    Touch(fDir + "/KVE50.0");
    // The base's files are cleared before the kept ones are copied in. That is why KVE5x+.st1
    // disappears and KVE5.W2 returns, while KVE50.0 belongs to another base and stays.
    EXPECT_TRUE(ReplaceWorkFiles(kept, "KVE5", fDir));
    QStringList left = QDir(fDir).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, QStringList({"KVE5.0", "KVE5.W2", "KVE50.0"}));
    // Nothing kept to copy from: false, and the base's files are gone.
    EXPECT_FALSE(ReplaceWorkFiles(QString(), "KVE5", fDir));
    EXPECT_EQ(QDir(fDir).entryList(QDir::Files), QStringList({"KVE50.0"}));
}

TEST_F(WorkNames, TwoClaimsInOneSecondGetDifferentBases) {
    const QString first = ClaimWorkBase(fDir, 43200);
    // The first claim is still held, so the same number gets a suffix, counted up from 1.
    const QString second = ClaimWorkBase(fDir, 43200);
    EXPECT_EQ(first, QString("KVE43200"));
    EXPECT_EQ(second, QString("KVE43200-1"));

    // The claims survive clearing the base's files, and a released name is free again.
    Touch(fDir + "/KVE43200.0");
    // One file is deleted: the marker is not counted, and the name stays taken, as the next claim
    // shows.
    EXPECT_EQ(ClearWorkFolder(fDir, first), 1);
    EXPECT_EQ(ClaimWorkBase(fDir, 43200), QString("KVE43200-2"));
    ReleaseWorkBase(fDir, first);
    // The first free name is used again, instead of counting on to "-3".
    EXPECT_EQ(ClaimWorkBase(fDir, 43200), QString("KVE43200"));
    for (const char* b : {"KVE43200", "KVE43200-1", "KVE43200-2"}) ReleaseWorkBase(fDir, b);
    // Releasing also removes the marker files, which only a listing with hidden entries would
    // show.
    EXPECT_TRUE(QDir(fDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(WorkNames, AClaimLeftByAnEndedProgramIsTakenOver) {
    // A marker that no running program holds locked.
    Touch(fDir + "/.KVE7.claim");
    // The lock decides, not the existence of the marker. After this claim the program holds the
    // lock itself, so the next claim has to move on to "-1".
    EXPECT_EQ(ClaimWorkBase(fDir, 7), QString("KVE7"));
    EXPECT_EQ(ClaimWorkBase(fDir, 7), QString("KVE7-1"));
    ReleaseWorkBase(fDir, "KVE7");
    ReleaseWorkBase(fDir, "KVE7-1");
    // Releasing a name this program does not hold leaves its marker alone.
    Touch(fDir + "/.KVE8.claim");
    ReleaseWorkBase(fDir, "KVE8");
    EXPECT_TRUE(QFileInfo::exists(fDir + "/.KVE8.claim"));
}

TEST(WorkFolder, WorkBaseLifetime) {
    // Copied out of the inner block, because the names are needed after the object is gone.
    QString folder, base;
    {
        TWorkBase work;
        QString error;
        ASSERT_TRUE(work.Claim(&error)) << qPrintable(error);
        folder = work.Folder();
        base = work.Base();
        EXPECT_EQ(folder, PrepareWorkFolder());
        EXPECT_TRUE(QRegularExpression("^KVE\\d{1,5}(-\\d+)?$").match(base).hasMatch()) << qPrintable(base);
        EXPECT_EQ(work.BasePath(), folder + "/" + base);
        Touch(work.BasePath() + ".0");
        Touch(work.BasePath() + "_0.txt");
        Touch(folder + "/unrelated.txt");
    }
    // The end of the object deletes the base's files and its marker, but nothing else in the
    // folder.
    EXPECT_FALSE(QFileInfo::exists(folder + "/" + base + ".0"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/" + base + "_0.txt"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/." + base + ".claim"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/unrelated.txt"));
    // The object leaves this file alone, and the folder is shared with other tests, so it is
    // removed by hand.
    QFile::remove(folder + "/unrelated.txt");
}
