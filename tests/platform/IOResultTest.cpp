#include "platform/IOResult.h"

#include "platform/BinaryFile.h"
#include "platform/DebugLog.h"
#include "platform/MessageBox.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace kv;

// Collects the debug log for a scope.
class TLogCapture {
public:
    TLogCapture() : fOld(SetDebugSink([this](const QString& line) { Lines << line; })) {}
    ~TLogCapture() { SetDebugSink(fOld); }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;
    QStringList Lines;

private:
    TDebugSink fOld;
};

bool HasLatinWord(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")));
}

struct TStartFailure {
    const char* name;
    std::function<int()> start;
    const char* box;    // UTF-8, the whole text of the box
    const char* logged; // part of the log line
};

// What a program's start lets escape reaches the user as a Japanese box;
// the English detail goes to the log only.
TEST(RunProgram, FailureInTheStartShowsAJapaneseBox) {
    const TStartFailure cases[] = {
        {"file", []() -> int { throw EInOutError(ioReadError, QStringLiteral("short record"), "/w/a.kai"); },
         "入出力エラー: ファイルを読み込めませんでした。\r\n/w/a.kai", "short record"},
        {"other", []() -> int { throw std::runtime_error("vector index out of range"); },
         "予期しないエラーが発生しました。", "vector index out of range"},
        {"unknown", []() -> int { throw 7; }, "予期しないエラーが発生しました。", "unknown"},
    };
    for (const TStartFailure& c : cases) {
        SCOPED_TRACE(c.name);
        TBoxAnswerer boxes;
        TLogCapture log;
        EXPECT_EQ(RunProgram(QStringLiteral("KV6"), c.start, 3), 3);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].kind, TBoxKind::Error);
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.box));
        ASSERT_EQ(log.Lines.size(), 1);
        EXPECT_TRUE(log.Lines[0].startsWith(QStringLiteral("KV6: ")));
        EXPECT_TRUE(log.Lines[0].contains(QString::fromUtf8(c.logged))) << log.Lines[0].toStdString();
    }
    TBoxAnswerer boxes;
    EXPECT_EQ(RunProgram(QStringLiteral("KV6"), [] { return 0; }), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(IOResult, FailureKeepsItsPartsAndShowsOneBox) {
    const TIOResult failed = TIOResult::Failure(ioWriteError, "/w/b.txt", QStringLiteral("No space left"))
                                 .WithText(QStringLiteral("保存できませんでした。"))
                                 .AtLine(4);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Code(), ioWriteError);
    EXPECT_EQ(failed.Line(), 4);
    EXPECT_EQ(failed.Message(), QStringLiteral("入出力エラー: 保存できませんでした。\r\n/w/b.txt"));
    try {
        failed.Raise();
        ADD_FAILURE() << "no throw";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), ioWriteError);
        EXPECT_EQ(e.Message(), QStringLiteral("No space left"));
        EXPECT_EQ(e.FileName(), QStringLiteral("/w/b.txt"));
    }
    // A failure never carries the success code.
    EXPECT_EQ(TIOResult::Failure(ioOk, "x", "y").Code(), ioWriteError);

    TBoxAnswerer boxes;
    TLogCapture log;
    ShowIOWarning(TIOResult{});
    EXPECT_TRUE(boxes.Boxes().empty());
    ShowIOWarning(failed, QStringLiteral("Save"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].kind, TBoxKind::Warning);
    EXPECT_EQ(log.Lines, QStringList{QStringLiteral("Save: I/O error 101: No space left (/w/b.txt)")});
}

// The file layer's own failures are worded by the same table as the boxes.
TEST(IOResult, EveryCodeHasOneJapaneseText) {
    for (int code : std::initializer_list<int>{ioFileNotFound, ioPathNotFound, ioAccessDenied, ioSeekError,
                                               ioReadError, ioWriteError, ioNotOpen, ioNotForOutput, 999}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(IOErrorText(code).isEmpty());
        EXPECT_FALSE(HasLatinWord(IOErrorText(code)));
    }
    TBinaryFile f(TIOCheck::Remember);
    EXPECT_FALSE(f.OpenRead(QStringLiteral("/nonexistent/kv/none.kai")));
    EXPECT_EQ(f.IOErrorText(), IOErrorText(f.IOResult()));
}

} // namespace

// Under a file-size limit smaller than the document a save fails with a write
// error the program can report; the program itself is not ended by SIGXFSZ,
// and the old file keeps its bytes.
TEST(RunProgram, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
    const QString path = kvtest::TempRoot() + "/limited.kve";
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old document");
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL); // as a program starts
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        const int rc = RunProgram(QStringLiteral("KV6"), [&path] {
            TBinaryFile f(TIOCheck::Remember);
            if (!f.CreateAtomic(path)) return 3;
            f.WriteZeros(4000);
            return f.Close() ? 1 : 7;
        });
        _exit(rc);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 7);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old document"));
}
