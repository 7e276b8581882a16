// KV6: the main program.
#include "mainwin/Forms.h"
#include "mainwin/MainForm.h"
#include "model/SettingsGlobals.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxGui.h"
#include "platform/ScreenFit.h"
#include "platform/TerminationSignals.h"
#include "platform/Translations.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The standard dialogs and buttons in Japanese.
    kv::InstallQtTranslation(app);
    kv::InstallWidgetMessageSink();
    kv::KeepWindowsOnScreen();
    QApplication::setApplicationName(QStringLiteral("KV6"));
    kv6::SetApplicationTitle(QStringLiteral("無題 - Kelvane"));
    // A termination signal (logout, kill) ends the message loop the
    // ordinary way, so the main window still deletes the work files of the run.
    kv::QuitOnTerminationSignals(app);
    // One optional argument, the document; the path is taken as it stands.
    const QString file = QApplication::arguments().value(1);
    return kv::RunProgram(QStringLiteral("KV6"), [&file] {
        kv6::TMainForm form(file);
        kv6::CreateForms(&form);
        kv::SetMessageBoxParent(&form);
        form.show();
        const int rc = kv::ExecMainLoop();
        kv::SetMessageBoxParent(nullptr);
        kv6::FreeForms();
        return rc;
    });
}
