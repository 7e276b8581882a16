// Stand-in for the comment editor, started by the building data dialog's
// tests under the name KVCom.  It writes its arguments, one a line, to the
// file named by KV_TEST_KVCOM_ARGS (when set), and when KV_TEST_KVCOM_SAVES
// holds a number above 0 it reports that many saves in the registry value
// "Saved", as the editor does after saving.
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString argsFile = qEnvironmentVariable("KV_TEST_KVCOM_ARGS");
    if (!argsFile.isEmpty()) {
        QFile out(argsFile);
        if (!out.open(QIODevice::WriteOnly)) return 1;
        for (const QString& a : app.arguments().mid(1)) out.write(a.toUtf8() + '\n');
    }
    const int saves = qEnvironmentVariableIntValue("KV_TEST_KVCOM_SAVES");
    if (saves > 0 && !kv::WriteRegInt(QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup"),
                                      QStringLiteral("Saved"), saves))
        return 2;
    return 0;
}
