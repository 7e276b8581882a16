#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Each termination signal, raised inside the running message loop, ends the
// loop by quit() (exec() returns 0) and the process goes on; a loop the
// signal did not end is stopped by the fallback timer with exit code 7.
TEST(TerminationSignalsTest, EachSignalQuitsTheMessageLoop) {
    struct sigaction saved[3] = {};
    const int kinds[3] = {SIGTERM, SIGINT, SIGHUP};
    for (int i = 0; i < 3; ++i) sigaction(kinds[i], nullptr, &saved[i]);

    kv::QuitOnTerminationSignals(*QCoreApplication::instance());
    for (const int kind : kinds) {
        QTimer::singleShot(0, [kind] { std::raise(kind); });
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        fallback.start(5000);
        EXPECT_EQ(QCoreApplication::exec(), 0) << "signal " << kind;
    }

    for (int i = 0; i < 3; ++i) sigaction(kinds[i], &saved[i], nullptr);
}

} // namespace
