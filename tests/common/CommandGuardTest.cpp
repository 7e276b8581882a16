// The guarded dispatcher: a failure a command leaves reaches the user in
// Japanese, its detail reaches the debug log, and the window's recovery runs.
#include "common/CommandGuard.h"

#include "common/DebugLog.h"
#include "platform/MessageBox.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

// Collects the debug log for a scope.
class TLogCapture {
public:
    TLogCapture() {
        // The sink captures this, so the object must stay at its address while installed; that is
        // why copying is deleted below.
        FOld = kv::SetDebugSink([this](const QString& line) { Lines << line; });
    }
    // Puts back the sink found at construction. Nested captures must therefore end in reverse
    // order, as scopes do.
    ~TLogCapture() { kv::SetDebugSink(FOld); }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;
    QStringList Lines;

private:
    kv::TDebugSink FOld;
};

struct FailureCase {
    const char* name;
    std::function<void()> work;
    const char* box; // UTF-8
    const char* logPart;
};

class GuardTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(GuardTest, FailureShowsJapaneseBoxAndLogsDetail) {
    kv::TBoxAnswerer boxes;
    TLogCapture log;
    int recovered = 0;
    // The recovery refers to a local of this test. It is taken out again right after the run,
    // before an ASSERT can return early and leave a dangling reference behind.
    kv::SetGuardRecovery([&recovered] { ++recovered; });
    EXPECT_FALSE(kv::RunGuarded("TestCommand", GetParam().work));
    kv::SetGuardRecovery({});
    // ASSERT rather than EXPECT, since the next line reads element 0.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].kind, kv::TBoxKind::Error);
    EXPECT_EQ(boxes.LastText(), QString::fromUtf8(GetParam().box));
    EXPECT_EQ(recovered, 1);
    ASSERT_EQ(log.Lines.size(), 1);
    EXPECT_TRUE(log.Lines[0].startsWith("TestCommand: "));
    EXPECT_TRUE(log.Lines[0].contains(QString::fromLatin1(GetParam().logPart))) << log.Lines[0].toStdString();
}

void FullDisk() {
    // The path given here turns up as the last line of the expected box, after the advice on disk
    // space.
    throw kv::EInOutError(kv::ioWriteError, QStringLiteral("Disk write error"), "/w/a.kai");
}

// The int thrown by "Unknown" is not a std::exception and carries no text, so the log can only say
// "unknown", while the box is the same as for "Other". The last argument makes each case's name
// part of the test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Failures, GuardTest,
    ::testing::Values(FailureCase{"FullDisk", FullDisk,
                                  "入出力エラー: ファイルに書き込めませんでした。"
                                  "ディスクの空き容量を確認してください。\r\n/w/a.kai",
                                  "Disk write error"},
                      FailureCase{"Other", [] { throw std::runtime_error("index out of range"); },
                                  "予期しないエラーが発生しました。", "index out of range"},
                      FailureCase{"Unknown", [] { throw 42; },
                                  "予期しないエラーが発生しました。", "unknown"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuardTest, SuccessShowsNothing) {
    kv::TBoxAnswerer boxes;
    bool ran = false;
    EXPECT_TRUE(kv::RunGuarded("TestCommand", [&ran] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A failing recovery is logged and the slot still returns.
TEST(GuardTest, FailingRecoveryStaysInsideTheSlot) {
    kv::TBoxAnswerer boxes;
    TLogCapture log;
    kv::SetGuardRecovery([] { throw std::runtime_error("no window"); });
    auto slot = kv::Guarded("TestCommand", [] { throw std::runtime_error("broken"); });
    // The slot takes arguments that the command does not, here 1 and 2, and drops them.
    EXPECT_NO_THROW(slot(1, 2));
    kv::SetGuardRecovery({});
    // Only the command's own failure shows a box; the failed recovery adds just the second log
    // line.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    ASSERT_EQ(log.Lines.size(), 2);
    EXPECT_TRUE(log.Lines[1].contains("recovery failed"));
}

} // namespace
