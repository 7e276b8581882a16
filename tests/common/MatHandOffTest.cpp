// The hand-off to a section program against a small script standing in for
// it: the values it reads, a run that leaves its results, the runs that leave
// none (missing, not started, a failing exit code, a crash, an end by the
// user), the result-file checks and the lock between two runs.
#include "common/MatHandOff.h"

#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Test\\Import");
const QString kPrinter = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Test\\Printer");
const QString kProgram = QStringLiteral("Test\\FakeMat.exe");

class MatHandOffTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fDir = kvtest::TempRoot() + "/handoff-" + info->name();
        QDir(fDir).removeRecursively();
        QDir().mkpath(fDir + "/bin");
        fResult = fDir + "/W11";
    }
    // The stand-in: a shell script under the program's name in its own bin
    // folder, which the tests point KV_BIN_DIR at.
    void FakeProgram(const QString& script) {
        QFile f(fDir + "/bin/FakeMat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("#!/bin/sh\n" + script + "\n").toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray Bin() const { return (fDir + "/bin").toUtf8(); }
    // A script line writing n records of 8 bytes into the result file.
    QString Records(int n) const {
        return QStringLiteral("head -c %1 /dev/zero > '%2'").arg(8 * n).arg(fResult);
    }

    QString fDir;
    QString fResult;
};

TEST_F(MatHandOffTest, ValuesAreWrittenAsOneSet) {
    ASSERT_TRUE(kv::WriteRegInt(kPrinter, "FontSize", 12));
    kv::TMatImportWriter values(kKey);
    kv::TMatImportCommon common;
    common.Export = fDir + "/W181";
    common.Work = fResult;
    common.Temp = fDir + "/W199";
    common.Job = 3;
    common.Snow = 1;
    common.SnowOpt1 = 0.7;
    common.SnowOpt2 = 0.35;
    common.PrinterKey = kPrinter;
    common.DefaultFontSize = 10;
    values.PutCommon(common);
    values.Put("Unit", 1);
    ASSERT_TRUE(values.Flush());
    const std::pair<const char*, QString> expected[] = {
        {"Export", fDir + "/W181"},
        {"Work", fResult},
        {"Temp", fDir + "/W199"},
        {"Job", "3"},
        {"Snow", "1"},
        {"SnowOpt1", "0.7"},
        {"SnowOpt2", "0.35"},
        {"FontName", "0"},
        {"FontSize", "12"},
        {"Delta", "8"},
        {"Unit", "1"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(kv::ReadRegString(kKey, name, "<none>"), value) << name;

    // Without the printer's value the caller's default size.
    ASSERT_TRUE(kv::DeleteRegKey(kPrinter));
    kv::TMatImportWriter again(kKey);
    again.PutCommon(common);
    ASSERT_TRUE(again.Flush());
    EXPECT_EQ(kv::ReadRegString(kKey, "FontSize"), "10");

    // A registry file that cannot be written: Flush says so.
    const QString blocker = fDir + "/not-a-folder";
    QFile(blocker).open(QIODevice::WriteOnly);
    const kvtest::TEnvSetting reg("KV_REGISTRY", (blocker + "/registry.ini").toUtf8());
    kv::TMatImportWriter failing(kKey);
    failing.PutCommon(common);
    EXPECT_FALSE(failing.Flush());
}

TEST_F(MatHandOffTest, ARunThatLeavesItsResults) {
    FakeProgram("echo \"$@\" > '" + fDir + "/args'; " + Records(3));
    const kvtest::TEnvSetting env("KV_BIN_DIR", Bin());
    kv::TBoxAnswerer boxes;
    int code = 99;
    ASSERT_TRUE(kv::RunMatProgram(kProgram, &code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    QFile args(fDir + "/args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), QByteArray("/S=0\n"));
    EXPECT_NO_THROW(kv::CheckMatExit(fResult, code));
    EXPECT_EQ(kv::ReadMatResultFile(kProgram, fResult, 3, 8, kv::TMatRecords::Exact).size(), 24);
}

// Every run that leaves no result: the program is not there or does not
// start (the user told, false), or it ends with a code but 0 or crashes
// (true with the code; the code alone refuses the result file, whole or not).
TEST_F(MatHandOffTest, RunsThatLeaveNoResult) {
    const struct {
        const char* what;
        QString script; // empty: no program
        bool started;
        int code;
        QString box;
    } cases[] = {
        {"missing", QString(), false, -1, kv::kMatProgramMissing},
        {"not started", QStringLiteral("#!/no/such/interpreter"), false, -1, kv::kMatStartFailed},
        {"exit code 1 with a whole file", Records(3) + "; exit 1", true, 1, QString()},
        {"exit code 3", QStringLiteral("exit 3"), true, 3, QString()},
        {"a crash", Records(3) + "; kill -SEGV $$", true, -1, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(fDir + "/bin/FakeMat");
        if (!c.script.isEmpty()) {
            // The interpreter line of the not-started case replaces the shell's.
            if (c.script.startsWith("#!")) {
                QFile f(fDir + "/bin/FakeMat");
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(c.script.toUtf8() + "\n");
                f.close();
                f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            } else {
                FakeProgram(c.script);
            }
        }
        const kvtest::TEnvSetting env("KV_BIN_DIR", Bin());
        kv::TBoxAnswerer boxes;
        int code = 99;
        EXPECT_EQ(kv::RunMatProgram(kProgram, &code), c.started);
        EXPECT_EQ(code, c.code);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.Boxes().empty());
            try {
                kv::CheckMatExit(fResult, code);
                ADD_FAILURE() << "a failed run taken as a result";
            } catch (const kv::EInOutError& e) {
                EXPECT_EQ(e.FileName(), fResult);
            }
        } else {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.LastText(), c.box);
        }
    }
}

// The user ends a program that hangs: the wait is over at once, exit code
// -1, which is no result.  Without a stoppable wait the program's own end is
// waited for.
TEST_F(MatHandOffTest, ARunEndedByTheUser) {
    FakeProgram(Records(1) + "; exec sleep 60");
    const kvtest::TEnvSetting env("KV_BIN_DIR", Bin());
    int shown = 0;
    kv::TStoppableWait wait([&](bool waiting, kv::TStoppableWait& w) {
        if (!waiting) return;
        ++shown;
        QTimer::singleShot(100, [&w] { w.Stop(); });
    });
    QElapsedTimer clock;
    clock.start();
    int code = 99;
    ASSERT_TRUE(kv::RunMatProgram(kProgram, &code));
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(wait.Stopped());
    EXPECT_EQ(code, -1);
    EXPECT_THROW(kv::CheckMatExit(fResult, code), kv::EInOutError);
}

TEST_F(MatHandOffTest, ResultFilesOfTheWrongSize) {
    kv::TBoxAnswerer boxes;
    const auto write = [&](int bytes) {
        QFile f(fResult);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(bytes, '\0'));
    };
    const auto refused = [&](kv::TMatRecords rule) {
        try {
            (void)kv::ReadMatResultFile(kProgram, fResult, 3, 8, rule);
        } catch (const kv::EInOutError& e) {
            return e.FileName() == fResult;
        }
        return false;
    };
    // Missing: refused, never read as records of zeros.
    EXPECT_TRUE(refused(kv::TMatRecords::Exact));
    EXPECT_TRUE(refused(kv::TMatRecords::AtLeast));
    // One record short.
    write(16);
    EXPECT_TRUE(refused(kv::TMatRecords::Exact));
    EXPECT_TRUE(refused(kv::TMatRecords::AtLeast));
    // A record too many: only the rule that reads the first n takes it.
    write(32);
    EXPECT_TRUE(refused(kv::TMatRecords::Exact));
    EXPECT_FALSE(refused(kv::TMatRecords::AtLeast));
    // No members: an empty file is whole.
    write(0);
    EXPECT_NO_THROW((void)kv::ReadMatResultFile(kProgram, fResult, 0, 8, kv::TMatRecords::Exact));
    EXPECT_NO_THROW(kv::CheckMatResultSize(kProgram, fResult, 24, 3, 8, kv::TMatRecords::Exact));
}

// A program that leaves a result file of gigabytes: its size is checked
// before anything is read, and the box names the program and the file.
TEST_F(MatHandOffTest, HugeResultFileIsRefusedBeforeItIsRead) {
    kv::TBoxAnswerer boxes;
    {
        QFile f(fResult);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.resize(qint64(3) << 30)); // sparse: 3 GB of nothing
    }
    for (kv::TMatRecords rule : {kv::TMatRecords::Exact, kv::TMatRecords::AtLeast}) {
        boxes.Clear();
        QByteArray bytes;
        bool refused = false;
        try {
            bytes = kv::ReadMatResultFile(kProgram, fResult, 3, 8, rule);
        } catch (const kv::EInOutError& e) {
            refused = e.FileName() == fResult;
        }
        if (rule == kv::TMatRecords::Exact) {
            EXPECT_TRUE(refused);
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.LastText(),
                      kv::kMatResultSize.arg(QStringLiteral("FakeMat"), QFileInfo(fResult).fileName(),
                                             QStringLiteral("3221225472"), QStringLiteral("3"), QStringLiteral("8")));
        } else {
            // The first three records are all that is read of it.
            EXPECT_FALSE(refused);
            EXPECT_EQ(bytes.size(), 24);
            EXPECT_TRUE(boxes.Boxes().empty());
        }
    }
    QFile::remove(fResult);
}

TEST_F(MatHandOffTest, TheLockKeepsTheValuesToOneRun) {
    const QString path = fDir + "/locks/import.lock";
    kv::TBoxAnswerer boxes;
    {
        const kv::TMatHandOffLock first(path, 0);
        ASSERT_TRUE(first.Held());
        // A second run meanwhile gives up, and says why.
        const kv::TMatHandOffLock second(path, -5);
        EXPECT_FALSE(second.Held());
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.LastText(), kv::kMatHandOffBusy);
    }
    // Let go at the end of the first: the next one takes it.
    const kv::TMatHandOffLock next(path, 0);
    EXPECT_TRUE(next.Held());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(MatHandOffTest, ShowingStoredResults) {
    FakeProgram("echo \"$@\" > '" + fDir + "/args'");
    const kvtest::TEnvSetting env("KV_BIN_DIR", Bin());
    kv::TBoxAnswerer boxes;
    std::vector<bool> enabled;
    const auto enable = [&](bool e) { enabled.push_back(e); };
    kv::ShowMatProgram(kProgram, "FakeMat.exe が見つかりません", enable);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    QFile args(fDir + "/args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), QByteArray("/S=1\n"));
    EXPECT_TRUE(boxes.Boxes().empty());

    // Missing: its own text, and the window is left enabled.
    QFile::remove(fDir + "/bin/FakeMat");
    enabled.clear();
    kv::ShowMatProgram(kProgram, "FakeMat.exe が見つかりません", enable);
    EXPECT_EQ(enabled, (std::vector<bool>{true}));
    EXPECT_EQ(boxes.LastText(), "FakeMat.exe が見つかりません");
}

TEST(MatResultCompaction, KeepsTheTakenRecordsInOrderAndStopsAtTheEnd) {
    const QByteArray all = QByteArrayLiteral("aaabbbcccdd");
    const auto odd = [](int i) { return i % 2 == 1; };
    EXPECT_EQ(kv::KeptMatRecords(all, 3, 3, [](int i) { return i != 1; }), QByteArrayLiteral("aaaccc"));
    // The short last record as it is; none past the end of the bytes.
    EXPECT_EQ(kv::KeptMatRecords(all, 3, 6, [](int) { return true; }), all);
    EXPECT_EQ(kv::KeptMatRecords(all, 3, 6, odd), QByteArrayLiteral("bbbdd"));
    EXPECT_TRUE(kv::KeptMatRecords(all, 3, 4, [](int) { return false; }).isEmpty());
}

} // namespace
