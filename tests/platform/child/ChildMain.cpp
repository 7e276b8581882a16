// A small program that the shell tests start.  Its first argument names what
// it does before it exits:
//   exit <code>                  exits with that code
//   bump-reg <key> <name>        writes the integer value + 1 back as <name>Out
//   wait-file <path>             exits 0 once the file exists (2 after a minute)
//   args <file> <arguments...>   writes the arguments to the file, one a line
//   touch <path>                 creates an empty file
// When KV_CHILD_ARGS_FILE names a file, the program only writes all its
// arguments there, one a line, and exits 0 (it then stands in for a
// program that is started with arguments of its caller's choosing).
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString argsFile = qEnvironmentVariable("KV_CHILD_ARGS_FILE");
    if (!argsFile.isEmpty()) {
        QFile out(argsFile + QLatin1String(".part"));
        if (!out.open(QIODevice::WriteOnly)) return 1;
        for (const QString& a : args) out.write(a.toUtf8() + '\n');
        out.close();
        // Renamed when complete, so a waiting test never reads half a list.
        return QFile::rename(argsFile + QLatin1String(".part"), argsFile) ? 0 : 1;
    }
    const QString what = args.value(0);
    if (what == QLatin1String("exit")) return args.value(1).toInt();
    if (what == QLatin1String("bump-reg") && args.size() == 3) {
        const int v = kv::ReadRegInt(args[1], args[2], -1000);
        return kv::WriteRegInt(args[1], args[2] + QLatin1String("Out"), v + 1) ? 0 : 1;
    }
    if (what == QLatin1String("wait-file") && args.size() == 2) {
        for (int i = 0; i < 6000; ++i) {
            if (QFileInfo::exists(args[1])) return 0;
            QThread::msleep(10);
        }
        return 2;
    }
    if (what == QLatin1String("args") && args.size() >= 2) {
        QFile out(args[1]);
        if (!out.open(QIODevice::WriteOnly)) return 1;
        for (const QString& a : args.mid(2)) out.write(a.toUtf8() + '\n');
        return 0;
    }
    if (what == QLatin1String("touch") && args.size() == 2) {
        QFile out(args[1]);
        return out.open(QIODevice::WriteOnly) ? 0 : 1;
    }
    return 100;
}
