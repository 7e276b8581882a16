// KV6Eng: the energy-method results that KV6 computed, shown and printed.
#include "companions/KV6EngMainForm.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxGui.h"
#include "platform/ScreenFit.h"
#include "platform/Translations.h"

#include <QApplication>

// Starts the application, hands the command-line arguments after the program name to the main form
// and runs the event loop inside kv::RunProgram.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kv::InstallQtTranslation(app);
    kv::InstallWidgetMessageSink();
    kv::KeepWindowsOnScreen();
    QApplication::setApplicationName(QStringLiteral("KV6Eng"));
    QApplication::setApplicationDisplayName(QStringLiteral("エネルギー法による検証"));
    return kv::RunProgram(QStringLiteral("KV6Eng"), [] {
        kveng::TMainForm form(QApplication::arguments().mid(1));
        kv::SetMessageBoxParent(&form);
        form.show();
        // A null debug window is allowed; then the main form stands alone.
        if (form.DebugWindow()) form.DebugWindow()->show();
        const int rc = QApplication::exec();
        // The form dies with this lambda, so the pointer to it is withdrawn first.
        kv::SetMessageBoxParent(nullptr);
        return rc;
    });
}
