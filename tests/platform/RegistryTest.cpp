/*
 * Runs the registry functions against a real text file and checks both what they return and what
 * lies on disk. The fixture points the environment variable KV_REGISTRY at a path in a fresh
 * folder, and the functions under test find their file through it. Values are written and read
 * back through the free functions, an open TRegistry or a batch, while some tests put raw bytes in
 * the file or read its text directly. The last tests fork other processes to check that writes
 * take turns through a lock file. Those children inherit the variable and so share the same file.
 */
#include "platform/Registry.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace kv;

namespace {

const QString kDisplay = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Display");

// Each test gets a registry file of its own in a folder of its own.
class RegistryFile : public ::testing::Test {
protected:
    void SetUp() override {
        fOld = qgetenv("KV_REGISTRY");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps the folders apart; emptying the folder first means a test starts
        // with no registry file at all.
        fDir = kvtest::TempRoot() + "/reg-" + info->name();
        QDir(fDir).removeRecursively();
        QDir().mkpath(fDir);
        fPath = fDir + "/registry.ini";
        qputenv("KV_REGISTRY", fPath.toUtf8());
    }
    void TearDown() override { qputenv("KV_REGISTRY", fOld); }

    void WriteRaw(const QByteArray& bytes) {
        QFile f(fPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Hidden and system entries are listed too, so a lock file or temporary left behind by a write
    // would show up.
    QStringList FolderEntries() const {
        return QDir(fDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QByteArray fOld;
    QString fDir;
    QString fPath;
};

} // namespace

TEST_F(RegistryFile, MissingKeysAndValuesGiveTheDefault) {
    EXPECT_EQ(ReadRegInt(kDisplay, "Zoom", 2), 2);
    EXPECT_TRUE(ReadRegBool(kDisplay, "DrawCurve", true));
    EXPECT_EQ(ReadRegString("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup", "UserFile", "既定"), QString("既定"));
    EXPECT_EQ(ReadRegBinary(kDisplay, "Blob", "ab"), QByteArray("ab"));

    // The key exists now, the value still does not; a value of another type
    // also gives the default.
    ASSERT_TRUE(WriteRegInt(kDisplay, "ColorID0", 9));
    ASSERT_TRUE(WriteRegString(kDisplay, "Name", "12"));
    EXPECT_EQ(ReadRegInt(kDisplay, "Zoom", 2), 2);
    // No conversion takes place: the string "12" read as an integer gives -1, and the integer 9
    // read as a string gives "none".
    EXPECT_EQ(ReadRegInt(kDisplay, "Name", -1), -1);
    EXPECT_EQ(ReadRegString(kDisplay, "ColorID0", "none"), QString("none"));
}

TEST_F(RegistryFile, IntegersStringsAndBinaryRoundTrip) {
    // Zero, negative numbers and both ends of the int range. The default 7 used below is not among
    // them, so a value that was lost can't pass for one that was kept.
    const int ints[] = {0, 1, -40, 20500, INT_MAX, INT_MIN};
    for (int v : ints) {
        ASSERT_TRUE(WriteRegInt(kDisplay, "Value", v));
        EXPECT_EQ(ReadRegInt(kDisplay, "Value", 7), v);
    }
    // These texts hold characters that mean something in the file format, such as quotes,
    // backslashes, line ends and brackets. Unless they are escaped on writing, a value could end
    // early or start a new line.
    const QString texts[] = {
        "",
        "柱・大梁の断面リスト",
        "C:\\Users\\設計\\KelvanePro2",
        "quote \" and = and ; and [x]",
        "two\nlines\r\nand\ttab",
        QString("control ") + QChar(1) + QChar(0x7F),
        "  leading and trailing blanks  ",
    };
    for (const QString& s : texts) {
        ASSERT_TRUE(WriteRegString(kDisplay, "Text", s));
        EXPECT_EQ(ReadRegString(kDisplay, "Text"), s);
    }
    // The length is given because the data starts with a zero byte, which would end a C string at
    // once: four bytes, then the five of " zero", make 9.
    const QByteArray blob("\x00\x01\xFF\x7F zero", 9);
    ASSERT_TRUE(WriteRegBinary(kDisplay, "Blob", blob));
    EXPECT_EQ(ReadRegBinary(kDisplay, "Blob"), blob);
    // Names with unusual characters are values like any other.
    ASSERT_TRUE(WriteRegInt(kDisplay, "名前 \"=\" ;", 5));
    EXPECT_EQ(ReadRegInt(kDisplay, "名前 \"=\" ;", 0), 5);
}

TEST_F(RegistryFile, BooleansAreStoredAsZeroAndOne) {
    ASSERT_TRUE(WriteRegBool(kDisplay, "DispMc", true));
    EXPECT_EQ(ReadRegInt(kDisplay, "DispMc", -1), 1);
    ASSERT_TRUE(WriteRegBool(kDisplay, "DispMc", false));
    EXPECT_EQ(ReadRegInt(kDisplay, "DispMc", -1), 0);
    // Any integer but 0 reads as true.
    ASSERT_TRUE(WriteRegInt(kDisplay, "DispMc", -3));
    EXPECT_TRUE(ReadRegBool(kDisplay, "DispMc", false));
}

TEST_F(RegistryFile, LeadingBackslashAndCaseDoNotMakeAnotherKey) {
    ASSERT_TRUE(WriteRegString("Software\\Tavrel\\Common", "File1", "a.kve"));
    EXPECT_EQ(ReadRegString("\\SOFTWARE\\Tavrel\\Common", "File1"), QString("a.kve"));
    // A trailing backslash is ignored as well, and value names are matched without case just as
    // keys are.
    EXPECT_EQ(ReadRegString("\\software\\tavrel\\common\\", "FILE1"), QString("a.kve"));

    ASSERT_TRUE(WriteRegInt(kDisplay, "Zoom", 3));
    // This must overwrite the 3 and not add a second value, although key and name are spelled
    // differently.
    ASSERT_TRUE(WriteRegInt("Software\\Tavrel\\KelvanePro2\\kv6\\display", "zoom", 4));
    EXPECT_EQ(ReadRegInt(kDisplay, "Zoom", 0), 4);
    EXPECT_EQ(RegValueNames(kDisplay), QStringList{"Zoom"}); // the first spelling stays
    // Common and KelvanePro2 were never written to themselves here as the last part of both paths:
    // KelvanePro2 exists only because a key below it does.
    EXPECT_EQ(RegSubKeyNames("\\Software\\Tavrel"), (QStringList{"Common", "KelvanePro2"}));
    EXPECT_TRUE(RegKeyExists("\\SOFTWARE\\Tavrel\\KelvanePro2"));
}

TEST_F(RegistryFile, ReadingNeverCreatesAKeyAndWritingDoes) {
    const QString key = "\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer";
    EXPECT_EQ(ReadRegInt(key, "FontSize", 9), 9);
    EXPECT_FALSE(RegKeyExists(key));
    TRegistry reg;
    // With no key to open, both calls fail, and neither may leave a trace: not the key, nor even
    // the registry file.
    EXPECT_FALSE(reg.OpenKeyReadOnly(key));
    EXPECT_FALSE(reg.OpenKey(key, false));
    EXPECT_FALSE(RegKeyExists(key));
    EXPECT_FALSE(QFileInfo::exists(fPath));

    // Passing true creates the key along with its missing parents, without any value in it.
    ASSERT_TRUE(reg.OpenKey(key, true));
    EXPECT_TRUE(RegKeyExists(key));
    EXPECT_TRUE(RegKeyExists("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6"));
    EXPECT_TRUE(RegValueNames(key).isEmpty());
}

TEST_F(RegistryFile, OpenKeyReadSeveralClose) {
    ASSERT_TRUE(WriteRegInt(kDisplay, "MsgHeight", 30));
    ASSERT_TRUE(WriteRegInt(kDisplay, "FullScreen", 1));

    TRegistry reg;
    // The result is handed to the reading overloads below, which give the default when it is
    // false. A caller can thus read a whole group of values without a check at each one.
    bool opened = reg.OpenKeyReadOnly(kDisplay);
    ASSERT_TRUE(opened);
    EXPECT_EQ(ReadRegInt(reg, opened, "MsgHeight", 120), 30);
    EXPECT_EQ(ReadRegInt(reg, opened, "MsgWidth", 560), 560);
    EXPECT_TRUE(ReadRegBool(reg, opened, "FullScreen", false));
    EXPECT_TRUE(reg.ValueExists("msgheight"));
    EXPECT_FALSE(reg.WriteInteger("MsgWidth", 1)); // opened for reading only
    reg.CloseKey();

    // A key that is not open gives the defaults, whatever the file holds.
    EXPECT_EQ(ReadRegInt(reg, false, "MsgHeight", 120), 120);
    // Claiming that the key is open does not help after CloseKey(): the 30 in the file is not
    // read, and the default 120 comes back.
    EXPECT_EQ(ReadRegInt(reg, true, "MsgHeight", 120), 120);

    // False means "do not create"; the open succeeds because the key is there already, and unlike
    // the read-only open it allows writes.
    ASSERT_TRUE(reg.OpenKey(kDisplay, false));
    EXPECT_TRUE(reg.WriteInteger("MsgWidth", 600));
    EXPECT_TRUE(reg.WriteString("Caption", "表示"));
    // The free function opens the key on its own and sees the 600 while reg still has it open, so
    // a write does not wait for CloseKey().
    EXPECT_EQ(ReadRegInt(kDisplay, "MsgWidth", 0), 600);
    EXPECT_EQ(reg.ReadString("Caption"), QString("表示"));
}

TEST_F(RegistryFile, DeletingValuesAndKeys) {
    ASSERT_TRUE(WriteRegInt(kDisplay, "Zoom", 3));
    ASSERT_TRUE(WriteRegInt(kDisplay + "\\Sub", "Inner", 1));
    EXPECT_TRUE(DeleteRegValue(kDisplay, "ZOOM"));
    EXPECT_FALSE(RegValueExists(kDisplay, "Zoom"));
    EXPECT_TRUE(DeleteRegValue(kDisplay, "Zoom")); // already gone

    // Deleting a key takes its subkeys along, here Sub, but leaves the parent KV6 in place even
    // though it now holds nothing.
    EXPECT_TRUE(DeleteRegKey("software\\tavrel\\kelvanepro2\\kv6\\display"));
    EXPECT_FALSE(RegKeyExists(kDisplay));
    EXPECT_FALSE(RegKeyExists(kDisplay + "\\Sub"));
    EXPECT_TRUE(RegKeyExists("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6"));
    EXPECT_FALSE(DeleteRegKey("\\")); // the whole tree is never deleted
}

TEST_F(RegistryFile, WritesLeaveOnlyTheRegistryFile) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(WriteRegInt(kDisplay, QString("Plan%1").arg(i), i));
    EXPECT_EQ(FolderEntries(), QStringList{"registry.ini"});
    // The file must give users other than the owner and group neither read nor write access.
    EXPECT_EQ(QFile::permissions(fPath) & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
}

TEST_F(RegistryFile, HandWrittenFileIsRead) {
    WriteRaw("; settings\n"
             "KelvaneRegistry 1\n"
             "\n"
             "[\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Display]\n"
             "\"Zoom\"=int:5\n"
             "  \"Name\"=\"C:\\\\Data \\\"x\\\"\\n\\u0001\"  \n"
             "\"Blob\"=hex:00ff\n");
    EXPECT_EQ(ReadRegInt(kDisplay, "Zoom", 0), 5);
    EXPECT_EQ(ReadRegString(kDisplay, "Name"), QString("C:\\Data \"x\"\n") + QChar(1));
    EXPECT_EQ(ReadRegBinary(kDisplay, "Blob"), QByteArray("\x00\xff", 2));
    // The file has one heading, for the deepest key, and its parents count as existing keys too.
    EXPECT_TRUE(RegKeyExists("Software\\Tavrel"));
}

TEST_F(RegistryFile, CorruptFileIsMovedAsideAndReported) {
    struct TCase {
        const char* what;
        QByteArray bytes;
    };
    // Each entry breaks the format in one way. Apart from the first, they begin with a correct
    // header line, so the reader has to reject the content after it.
    const TCase cases[] = {
        {"no header", "Zoom=5\n"},
        {"not UTF-8", "KelvaneRegistry 1\n[A]\n\"N\"=\"\xff\xfe\"\n"},
        {"bad integer", "KelvaneRegistry 1\n[A]\n\"N\"=int:five\n"},
        {"value before key", "KelvaneRegistry 1\n\"N\"=int:1\n"},
        {"open quote", "KelvaneRegistry 1\n[A]\n\"N=int:1\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder; otherwise the file set aside by the case before
        // would be counted again below.
        QDir(fDir).removeRecursively();
        QDir().mkpath(fDir);
        WriteRaw(c.bytes);
        QStringList messages;
        // The handler refers to messages, which lives for one round of the loop, so the previous
        // handler is put back at the end of the round.
        TRegistryErrorHandler previous = SetRegistryErrorHandler([&](const QString& m) { messages << m; });

        // This one read does three things: it gives the default, moves the bad file aside and
        // reports it once.
        EXPECT_EQ(ReadRegInt("A", "N", 77), 77);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(fPath));
        const QStringList aside = QDir(fDir).entryList({"registry.ini.corrupt-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        QFile kept(fDir + "/" + aside[0]);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The bytes are kept unchanged, so the user's settings can still be recovered by hand.
        EXPECT_EQ(kept.readAll(), c.bytes);

        // Later reads and writes go on with a fresh file and report nothing more.
        EXPECT_EQ(ReadRegInt("A", "N", 77), 77);
        ASSERT_TRUE(WriteRegInt("A", "N", 1));
        EXPECT_EQ(ReadRegInt("A", "N", 77), 1);
        EXPECT_EQ(messages.size(), 1);
        SetRegistryErrorHandler(previous);
    }
}

TEST_F(RegistryFile, UnreadableFileIsMovedAsideNotOverwritten) {
    // A folder where the file should be cannot be read as a registry file.
    ASSERT_TRUE(QDir().mkpath(fPath));
    // The file inside shows later that the folder was moved as a whole and not emptied or deleted.
    QFile marker(fPath + "/keep.txt");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    QStringList messages;
    TRegistryErrorHandler previous = SetRegistryErrorHandler([&](const QString& m) { messages << m; });

    // The write has to move the folder away first, since a file can't take a name that a folder
    // holds. Only then can the 3 be stored and read back.
    ASSERT_TRUE(WriteRegInt(kDisplay, "Zoom", 3));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(ReadRegInt(kDisplay, "Zoom", 0), 3);
    // What was moved is a folder, so the search is for directories here and not for files as in
    // the test above.
    const QStringList aside = QDir(fDir).entryList({"registry.ini.corrupt-*"}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(fDir + "/" + aside[0] + "/keep.txt"));
    SetRegistryErrorHandler(previous);
}

TEST_F(RegistryFile, DefaultLocationFollowsTheConfigFolder) {
    // KV_REGISTRY wins over the config folder, so it has to go before the default location can be
    // seen.
    qunsetenv("KV_REGISTRY");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/some/config");
    EXPECT_EQ(RegistryFilePath(), QString("/some/config/kelvane/registry.ini"));
    qunsetenv("XDG_CONFIG_HOME");
    // Without XDG_CONFIG_HOME the path falls back to .config in the home folder.
    EXPECT_EQ(RegistryFilePath(), QDir::homePath() + "/.config/kelvane/registry.ini");
    if (!oldConfig.isEmpty()) qputenv("XDG_CONFIG_HOME", oldConfig);
    qputenv("KV_REGISTRY", fPath.toUtf8());
    EXPECT_EQ(RegistryFilePath(), fPath);
}

TEST_F(RegistryFile, ABatchWritesOnceAtItsEnd) {
    // Creates the file before the batch begins; without it there would be nothing to open when the
    // file is read inside the batch.
    ASSERT_TRUE(WriteRegInt(kDisplay, "Zoom", 1));
    {
        // The batch ends with this block, and leaving the block is what writes the file.
        TRegistryBatch batch;
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer", true));
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(reg.WriteInteger(QString("Frame%1").arg(i), i));
        EXPECT_TRUE(WriteRegInt(kDisplay, "Zoom", 2));
        // Deleting and rewriting the value within the batch checks that the changes keep their
        // order: 1, 2, gone, then 3, and only the 3 reaches the file.
        EXPECT_TRUE(DeleteRegValue(kDisplay, "Zoom"));
        EXPECT_TRUE(WriteRegInt(kDisplay, "Zoom", 3));
        // This program sees its own writes; the file does not have them yet.
        EXPECT_EQ(reg.ReadInteger("Frame7", -1), 7);
        EXPECT_EQ(ReadRegInt(kDisplay, "Zoom", 0), 3);
        QFile f(fPath);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("Frame7"));
    }
    QFile f(fPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("\"Frame7\"=int:7"));
    EXPECT_TRUE(text.contains("\"Zoom\"=int:3"));
    EXPECT_EQ(ReadRegInt("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer", "Frame3", -1), 3);
}

namespace {

// Runs body in a forked child that starts when go is written to; the
// child's exit code is body's result.
pid_t ForkWriter(int goFd, const std::function<int()>& body) {
    const pid_t pid = fork();
    // The parent returns here, and so does a failed fork with its -1; only the child, with pid 0,
    // goes on.
    if (pid != 0) return pid;
    char c = 0;
    // The read blocks until the parent sends a byte, which lets both writers start at nearly the
    // same time. Code 100 stands for a start that failed and can't be a count of failed writes,
    // since the body below returns 99 at most.
    if (::read(goFd, &c, 1) != 1) _exit(100);
    // _exit ends the child without running exit handlers or returning into the test framework,
    // which would otherwise go on with the tests in two processes.
    _exit(body());
}

int ExitCode(pid_t pid) {
    int status = 0;
    // A child ended by a signal gives -1, so it can't be taken for one that finished with code 0.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

// Two programs writing 1,000 values each at the same time: every write
// waits for the other's read-modify-write and every value lands.
TEST_F(RegistryFile, TwoProgramsWritingAtOnceLoseNoValue) {
    constexpr int kValues = 1000;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> writers;
    for (const char* prefix : {"A", "B"}) {
        writers.push_back(ForkWriter(go[0], [prefix] {
            int failed = 0;
            for (int i = 0; i < kValues; ++i)
                if (!WriteRegInt(kDisplay, QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i), i)) ++failed;
            // An exit status keeps only the low 8 bits, so 256 failed writes would come out as 0,
            // a success. The cap keeps any failure above zero.
            return std::min(failed, 99);
        }));
    }
    // One byte for each child: both read from the same pipe, and each takes a single byte.
    ASSERT_EQ(::write(go[1], "gg", 2), 2);
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t pid : writers) EXPECT_EQ(ExitCode(pid), 0) << "writes refused in a child";
    const QStringList names = RegValueNames(kDisplay);
    // If one program wrote back a copy read before the other's change, that change would vanish
    // and the count would fall below 2000.
    EXPECT_EQ(names.size(), 2 * kValues);
    // Every value with its own number, checked in the file's text at once.
    QFile f(fPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One read of the text replaces 2,000 lookups. The quotes and the line end in the pattern make
    // the match exact, so "A1"=int:1 is not found in the line of A10 or in a longer number.
    const QByteArray text = f.readAll();
    for (const char* prefix : {"A", "B"})
        for (int i = 0; i < kValues; ++i)
            ASSERT_TRUE(text.contains("\"" + QByteArray(prefix) + QByteArray::number(i) + "\"=int:" +
                                      QByteArray::number(i) + "\n"))
                << prefix << i;
    EXPECT_EQ(FolderEntries(), QStringList{"registry.ini"});
}

// A write waits while another program holds the lock and goes on once that
// program has died without letting go.
TEST_F(RegistryFile, AWriteWaitsForTheHolderAndGoesOnWhenItDies) {
    ASSERT_TRUE(WriteRegInt(kDisplay, "Zoom", 1));
    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    // The lock is on a separate file beside the registry, and the holder must take it under this
    // very name for the write to wait.
    const QByteArray lockPath = QFile::encodeName(fPath + ".lock");
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) _exit(1);
        // The byte goes out only after the lock is taken, so once the parent has read it the lock
        // is surely held.
        if (::write(locked[1], "l", 1) != 1) _exit(1);
        // The child never unlocks. When it is killed the system closes its descriptor, and that
        // releases the lock.
        for (;;) pause();
    }
    char c = 0;
    ASSERT_EQ(::read(locked[0], &c, 1), 1);
    std::atomic<bool> killed{false};
    std::thread killer([&] {
        // The pause gives the write below time to reach the lock and wait there while the holder
        // is still alive.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Set before the kill: a write let through by the holder's death must find the flag
        // already true.
        killed = true;
        ::kill(holder, SIGKILL);
    });
    const bool written = WriteRegInt(kDisplay, "Zoom", 2);
    // Read before the join, because afterwards the flag is true in every case and would prove
    // nothing about the waiting.
    const bool holderWasGone = killed.load();
    killer.join();
    int status = 0;
    // Collects the killed child so that it does not stay behind as a zombie.
    waitpid(holder, &status, 0);
    ::close(locked[0]);
    ::close(locked[1]);
    EXPECT_TRUE(written);
    EXPECT_TRUE(holderWasGone) << "the write did not wait for the holder";
    EXPECT_EQ(ReadRegInt(kDisplay, "Zoom", 0), 2);
}
