// KVW2: the wall-type edition.
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxGui.h"
#include "platform/ScreenFit.h"
#include "platform/Translations.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A termination signal (logout, kill) ends the message loop the ordinary way,
// so the main window still deletes the work files of the run.
int gSignalPipe[2] = {-1, -1};

void OnTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[0], &byte, 1);
}

void QuitOnTerminationSignals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(gSignalPipe[1], &byte, 1);
        QApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kv::InstallQtTranslation(app);
    kv::InstallWidgetMessageSink();
    kv::KeepWindowsOnScreen();
    QApplication::setApplicationName(QStringLiteral("KVW2"));
    QuitOnTerminationSignals(app);
    // One optional argument, the document; the path is taken as it stands.
    const QStringList arguments = QApplication::arguments().mid(1, 1);
    return kv::RunProgram(QStringLiteral("KVW2"), [&arguments] {
        kvw2::TMainForm form(arguments);
        if (!form.Started()) return 1;
        kvw2::CreateForms(&form);
        kv::SetMessageBoxParent(&form);
        form.show();
        const int rc = QApplication::exec();
        kv::SetMessageBoxParent(nullptr);
        kvw2::FreeForms();
        return rc;
    });
}
