/*
 * Checks how programs are resolved, run and started, and how standard folders, name patterns and
 * file deletion behave. The fixture finds the helper program kv_test_child and empties a folder
 * for each test. Tests hand the helper a command word such as "exit", "args" or "touch" and judge
 * the call by the exit code or by what the helper leaves behind. The pattern test needs neither
 * the helper nor a folder.
 */
#include "platform/Shell.h"

#include "platform/Registry.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// The child program is built next to the test program.
QString ChildProgram() {
    const QString name = QStringLiteral("kv_test_child");
    const QString app = QCoreApplication::applicationDirPath();
    // The folders are tried in this order, so KV_TEST_BIN takes precedence over the places around
    // the test program.
    const QStringList folders = {qEnvironmentVariable("KV_TEST_BIN"), app, app + "/platform/child",
                                 app + "/../platform/child"};
    for (const QString& folder : folders) {
        // Without KV_TEST_BIN the first entry is empty, and joining it with the name would look in
        // the root folder.
        if (folder.isEmpty()) continue;
        const QFileInfo info(folder + "/" + name);
        // Folders usually carry the execute permission too, hence the check for a plain file.
        if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
    }
    return QString();
}

using kvtest::TEnvSetting;

class ShellFolder : public ::testing::Test {
protected:
    void SetUp() override {
        fChild = ChildProgram();
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty program path.
        ASSERT_FALSE(fChild.isEmpty()) << "kv_test_child is not built next to the test program";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fDir = kvtest::TempRoot() + "/shell-" + info->name();
        QDir(fDir).removeRecursively();
        QDir().mkpath(fDir);
    }

    QString fChild;
    QString fDir;
};

} // namespace

TEST_F(ShellFolder, MissingProgramReturnsFalseWithoutWaiting) {
    // Starts at 0, the code of success, so that -1 afterwards proves that a failed start writes
    // the code.
    int code = 0;
    EXPECT_FALSE(RunAndWait(fDir + "/no-such-program", {}, &code));
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(RunAndWait("Tools\\__NoSuchTool.exe", {"1", "x.kve"}));
    EXPECT_FALSE(RunAndWait("", {}));
    // A file that is not executable cannot be started either.
    QFile plain(fDir + "/plain");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(RunAndWait(fDir + "/plain", {}));
    EXPECT_FALSE(StartProgram(fDir + "/no-such-program", {}));
}

TEST_F(ShellFolder, EventLoopTurnsWhileWaiting) {
    // The child ends only after the timer has fired three times during the
    // wait, so the wait returns only if timers kept running.
    const QString go = fDir + "/go";
    int ticks = 0;
    // Declared after the path and the counter, so it is destroyed before the variables its handler
    // refers to.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Only the third tick creates the file. Later ticks just count, which is why the check
        // below asks for at least 3.
        if (++ticks == 3) {
            QFile f(go);
            f.open(QIODevice::WriteOnly);
        }
    });
    timer.start(5);
    int code = -1;
    ASSERT_TRUE(RunAndWait(fChild, {"wait-file", go}, &code));
    EXPECT_EQ(code, 0);
    EXPECT_GE(ticks, 3);
}

TEST_F(ShellFolder, ExitCodeOfTheChild) {
    for (int expected : {0, 3, 42}) {
        // The start value differs from each expected code, so even an exit code of 0 must really
        // have been stored.
        int code = -1;
        ASSERT_TRUE(RunAndWait(fChild, {"exit", QString::number(expected)}, &code));
        EXPECT_EQ(code, expected);
    }
}

TEST_F(ShellFolder, ParentAndChildSeeEachOthersRegistryValues) {
    // The child finds the same registry file only if it inherits this variable, which therefore
    // must be set before the child starts.
    TEnvSetting registry("KV_REGISTRY", (fDir + "/registry.ini").toUtf8());
    const QString key = "\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\AddIn";
    ASSERT_TRUE(WriteRegInt(key, "Saved", 41));
    int code = -1;
    ASSERT_TRUE(
        RunAndWait(fChild, {"bump-reg", "Software\\Tavrel\\KelvanePro2\\KV6\\AddIn", "Saved"}, &code));
    EXPECT_EQ(code, 0);
    // The child reads 41 and stores 42 under a second name, which shows both directions and leaves
    // the parent's value alone.
    EXPECT_EQ(ReadRegInt(key, "SavedOut", 0), 42);
    EXPECT_EQ(ReadRegInt(key, "Saved", 0), 41);
}

TEST_F(ShellFolder, ArgumentsReachTheChildUnchanged) {
    // A shell would split, expand or unquote most of these. The empty argument at the end must not
    // be dropped either.
    const QStringList args = {"a b", "$HOME", "x;echo y", "\"quoted\"", "*", "C:\\データ\\建物 1.kve", ""};
    const QString out = fDir + "/args.txt";
    ASSERT_TRUE(RunAndWait(fChild, QStringList{"args", out} + args));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList got = QString::fromUtf8(f.readAll()).split('\n');
    // The child ends each argument with a line break, so seven arguments split into eight pieces,
    // the last one empty. The empty argument keeps its own piece before that.
    ASSERT_EQ(got.takeLast(), QString());
    EXPECT_EQ(got, args);
}

TEST_F(ShellFolder, WindowsProgramNamesMapToTheBinFolder) {
    const QString bin = QFileInfo(fChild).absolutePath();
    TEnvSetting binDir("KV_BIN_DIR", bin.toUtf8());
    // The Windows folder part and the .exe ending, in either letter case, are dropped, and the
    // bare name is looked up in KV_BIN_DIR.
    EXPECT_EQ(ResolveProgram("Tools\\kv_test_child.exe"), fChild);
    EXPECT_EQ(ResolveProgram("KV6\\kv_test_child"), fChild);
    EXPECT_EQ(ResolveProgram("C:\\Program Files\\Kelvane\\kv_test_child.EXE"), fChild);
    EXPECT_EQ(ResolveProgram(fChild), fChild);
    // No name is left after the last backslash. This gives an empty path, just as a name that is
    // not found does.
    EXPECT_EQ(ResolveProgram("Tools\\..\\"), QString());
    EXPECT_EQ(ResolveProgram("Tools\\missing.exe"), QString());
    int code = -1;
    // RunAndWait resolves names in the same way, so callers can pass the Windows form directly.
    ASSERT_TRUE(RunAndWait("Tools\\kv_test_child.exe", {"exit", "5"}, &code));
    EXPECT_EQ(code, 5);
}

TEST_F(ShellFolder, StartProgramDoesNotWait) {
    const QString touched = fDir + "/touched";
    ASSERT_TRUE(StartProgram(fChild, {"touch", touched}));
    // Give the detached child time to run; the deadline only guards a hang.
    QDeadlineTimer deadline(60000);
    // StartProgram reports only the start, so the file is the one sign that the child ran. The
    // loop ends as soon as it appears.
    while (!QFileInfo::exists(touched) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(QFileInfo::exists(touched));
}

TEST_F(ShellFolder, StandardFolders) {
    EXPECT_EQ(GetTempPath(), QDir::cleanPath(kvtest::TempRoot()));
    EXPECT_EQ(GetProgramDir(), QDir::cleanPath(QCoreApplication::applicationDirPath()));
    {
        TEnvSetting home("HOME", fDir.toUtf8());
        EXPECT_EQ(GetMyDocPath(), fDir); // no documents folder: the home folder
        ASSERT_TRUE(QDir().mkpath(fDir + "/Documents"));
        // The folder is looked up on each call, so creating Documents changes the answer at once.
        EXPECT_EQ(GetMyDocPath(), fDir + "/Documents");
        EXPECT_FALSE(GetMyDocPath().endsWith('/'));
    }
    {
        // An empty setting counts as no setting, and the program's own folder is used.
        TEnvSetting binDir("KV_BIN_DIR", QByteArray());
        EXPECT_EQ(BinDir(), GetProgramDir());
    }
}

TEST(FilePattern, MatchesAsAWindowsSearchDoes) {
    struct TCase {
        const char* name;
        const char* pattern;
        bool match;
    };
    // A final ".*" also matches a name without an extension, so "KVE5" fits "KVE5.*" but "KVE5x"
    // does not. "?" stands for one character, which rules out "KVE5.W12" for "KVE5.W?". Letter
    // case is ignored, and brackets are ordinary characters, not a set.
    const TCase cases[] = {
        {"KVE5.0", "KVE5*.*", true},
        {"KVE5", "KVE5*.*", true},
        {"KVE5_0.txt", "KVE5*.*", true},
        {"KVE50.0", "KVE5*.*", true},
        {"XKVE5.0", "KVE5*.*", false},
        {"kve5.w2", "KVE5.W?", true},
        {"KVE5.W12", "KVE5.W?", false},
        {"a", "*.*", true},
        {"KVE5", "KVE5.*", true},
        {"KVE5x", "KVE5.*", false},
        {"ab.lst", "*.lst", true},
        {"ab.lst.bak", "*.lst", false},
        {"", "*", true},
        {"[a]", "[a]", true},
        {"a", "[a]", false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
    }
}

TEST_F(ShellFolder, FindAndDeleteFiles) {
    for (const char* name : {"KVE5.0", "KVE5.W1", "other.txt", ".hidden5"}) {
        QFile f(fDir + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(fDir + "/KVE5.dir"));
    ASSERT_TRUE(QFile::link(fDir + "/other.txt", fDir + "/KVE5.lnk"));

    // The names come back in sorted order. A link to a file counts as a file, while the folder
    // appears only when the third argument asks for folders.
    EXPECT_EQ(FindFiles(fDir, "KVE5*.*"), (QStringList{"KVE5.0", "KVE5.W1", "KVE5.lnk"}));
    EXPECT_EQ(FindFiles(fDir, "KVE5*.*", true), (QStringList{"KVE5.0", "KVE5.W1", "KVE5.dir", "KVE5.lnk"}));
    // Names starting with a dot are found too, unlike in a usual Unix listing.
    EXPECT_EQ(FindFiles(fDir, "*5"), QStringList{".hidden5"});

    // Deleting a link leaves what it points at; folders are not deleted as files.
    EXPECT_TRUE(DeleteFile(fDir + "/KVE5.lnk"));
    EXPECT_TRUE(QFileInfo::exists(fDir + "/other.txt"));
    EXPECT_FALSE(DeleteFile(fDir + "/KVE5.dir"));
    EXPECT_FALSE(DeleteFile(fDir + "/missing"));
    EXPECT_TRUE(RemoveDirectory(fDir + "/KVE5.dir"));
    EXPECT_FALSE(QFileInfo::exists(fDir + "/KVE5.dir"));
}
