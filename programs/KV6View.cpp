// KV6View: the drawing viewer that KV6 starts with the path of its
// exchange file.
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxGui.h"
#include "platform/ScreenFit.h"
#include "platform/Translations.h"
#include "viewer/ZelView1.h"

#include <QApplication>

// Sets up the Qt application, builds the main form from the arguments after the program name and
// passes the event loop's exit code back through kv::RunProgram.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kv::InstallQtTranslation(app);
    kv::InstallWidgetMessageSink();
    kv::KeepWindowsOnScreen();
    QApplication::setApplicationName(QStringLiteral("KV6View"));
    QApplication::setApplicationDisplayName(QStringLiteral("伏図・軸組図の表示"));
    return kv::RunProgram(QStringLiteral("KV6View"), [] {
        kv6view::TMainForm form(QApplication::arguments().mid(1));
        kv::SetMessageBoxParent(&form);
        form.show();
        const int rc = QApplication::exec();
        // The form is local to the lambda; message boxes must drop it as parent before it is
        // destroyed.
        kv::SetMessageBoxParent(nullptr);
        return rc;
    });
}
