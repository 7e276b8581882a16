#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kv {
namespace {

// [0] written by the signal handler, [1] read by the message loop.
int gSignalPipe[2] = {-1, -1};
// Set by the message loop's reader: a signal came.
bool gRequested = false;
// Whether ExecMainLoop's loop is running.
bool gInMainLoop = false;

void OnTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[0], &byte, 1);
}

} // namespace

void QuitOnTerminationSignals(QCoreApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(gSignalPipe[1], &byte, 1);
        gRequested = true;
        if (gInMainLoop) {
            QCoreApplication::quit();
        } else {
            // A box of the start-up (or any loop outside the message loop),
            // which quit() does not reach: every running loop ends.
            QCoreApplication::exit(0);
        }
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

int ExecMainLoop() {
    if (gRequested) return 0;
    gInMainLoop = true;
    const int rc = QCoreApplication::exec();
    gInMainLoop = false;
    return rc;
}

bool TerminationRequested() {
    return gRequested;
}

} // namespace kv
