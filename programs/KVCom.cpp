// KVCom: the editor of the report comment file.
#include "companions/KVCom1.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxGui.h"
#include "platform/ScreenFit.h"
#include "platform/Translations.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kv::InstallQtTranslation(app);
    kv::InstallWidgetMessageSink();
    kv::KeepWindowsOnScreen();
    QApplication::setApplicationName(QStringLiteral("KVCom"));
    QApplication::setApplicationDisplayName(QStringLiteral("構造計算書のコメント"));
    return kv::RunProgram(QStringLiteral("KVCom"), [] {
        // One argument, the comment file (the callers quote it).
        kvcom::TMainForm form(QApplication::arguments().mid(1));
        kv::SetMessageBoxParent(&form);
        form.show();
        const int rc = QApplication::exec();
        kv::SetMessageBoxParent(nullptr);
        return rc;
    });
}
