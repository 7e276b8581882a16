// KVW2: the wall-type edition.
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxGui.h"
#include "platform/ScreenFit.h"
#include "platform/TerminationSignals.h"
#include "platform/Translations.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/MainForm.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kv::InstallQtTranslation(app);
    kv::InstallWidgetMessageSink();
    kv::KeepWindowsOnScreen();
    QApplication::setApplicationName(QStringLiteral("KVW2"));
    // A termination signal (logout, kill) ends the message loop the
    // ordinary way, so the main window still deletes the work files of the run.
    kv::QuitOnTerminationSignals(app);
    // One optional argument, the document; the path is taken as it stands.
    const QStringList arguments = QApplication::arguments().mid(1, 1);
    return kv::RunProgram(QStringLiteral("KVW2"), [&arguments] {
        kvw2::TMainForm form(arguments);
        if (!form.Started()) return 1;
        kvw2::CreateForms(&form, [&form](QDialog& d) { return form.RunDialog(d); });
        kv::SetMessageBoxParent(&form);
        form.show();
        const int rc = kv::ExecMainLoop();
        kv::SetMessageBoxParent(nullptr);
        kvw2::FreeForms();
        return rc;
    });
}
