// KV6Eng: the energy-method results that KV6 computed, shown and printed.
#include "companions/KV6EngMainForm.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxGui.h"
#include "platform/Translations.h"

#include <QApplication>
#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kv::InstallQtTranslation(app);
    kv::InstallWidgetMessageSink();
    QApplication::setApplicationName(QStringLiteral("KV6Eng"));
    QApplication::setApplicationDisplayName(QStringLiteral("エネルギー法による検証"));
    int rc = 1;
    try {
        kveng::TMainForm form(QApplication::arguments().mid(1));
        kv::SetMessageBoxParent(&form);
        form.show();
        if (form.DebugWindow()) form.DebugWindow()->show();
        rc = QApplication::exec();
        kv::SetMessageBoxParent(nullptr);
    } catch (const kv::EInOutError& e) {
        kv::ShowError(QStringLiteral("入出力エラー: %1\r\n%2").arg(e.Message(), e.FileName()));
    } catch (const std::exception& e) {
        kv::ShowError(QString::fromLocal8Bit(e.what()));
    }
    return rc;
}
