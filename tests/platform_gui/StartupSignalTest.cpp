// A termination signal while a box of the start-up is shown (before the
// message loop runs) ends the program there too: the box's own loop ends, no
// later box waits and the message loop is not entered.
#include "platform/MessageBox.h"
#include "platform/MessageBoxGui.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exit codes of the child: 0 all held; 2 the box outlived the signal; 3 the
// signal went unnoticed; 4 a later box waited; 5 the message loop ran.
int StartupBoxUnderSigterm() {
    kv::QuitOnTerminationSignals(*QCoreApplication::instance());
    bool stuck = false;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("KV6"), QStringLiteral("start-up failed"));
    QTimer::singleShot(50, [] { std::raise(SIGTERM); });
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [&] {
        stuck = true;
        box.done(0);
    });
    fallback.start(10000);
    box.exec();
    fallback.stop();
    if (stuck) return 2;
    if (!kv::TerminationRequested()) return 3;

    // A later box of the start-up returns at once.
    kv::InstallWidgetMessageSink();
    bool waited = false;
    QTimer again;
    again.setSingleShot(true);
    QObject::connect(&again, &QTimer::timeout, [&] {
        waited = true;
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    again.start(10000);
    kv::ShowWarning(QStringLiteral("one more"));
    again.stop();
    if (waited) return 4;

    QTimer loop;
    loop.setSingleShot(true);
    QObject::connect(&loop, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    loop.start(10000);
    if (kv::ExecMainLoop() != 0) return 5;
    return 0;
}

TEST(StartupSignalTest, SigtermDuringAStartupBoxEndsTheProgram) {
    // In a child of its own: the signal's mark stays for the process.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(StartupBoxUnderSigterm());
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
