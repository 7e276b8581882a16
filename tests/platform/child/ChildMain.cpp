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
//
// Started under another program's name (a companion or outside program of
// the suite), it is told what to do by its environment instead, because its
// arguments are the ones that program gets:
//   KV_CHILD_RECORD   file to write: "arg=<argument>" per argument, then
//                     "reg:<key>\<name>=int:<v>" or "=str:<s>" for every value
//                     of the keys in KV_CHILD_KEYS, then "exists:<path>=1|0"
//                     for every path in KV_CHILD_EXISTS
//   KV_CHILD_KEYS     registry keys to record, separated by ";"
//   KV_CHILD_EXISTS   paths to test, separated by ";"
//   KV_CHILD_REPLY    integer values to write, "<key>|<name>|<value>;..."
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <QThread>

namespace {

QStringList EnvList(const char* name) {
    return qEnvironmentVariable(name).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// What a started companion or outside program sees and reports.
int RecordAndReply(const QString& recordFile, const QStringList& args) {
    QFile out(recordFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    QTextStream text(&out);
    for (const QString& a : args) text << "arg=" << a << '\n';
    for (const QString& key : EnvList("KV_CHILD_KEYS")) {
        for (const QString& name : kv::RegValueNames(key)) {
            constexpr int kNone = -2147483647;
            const int i = kv::ReadRegInt(key, name, kNone);
            text << "reg:" << key << '\\' << name << '=';
            if (i != kNone)
                text << "int:" << i << '\n';
            else
                text << "str:" << kv::ReadRegString(key, name) << '\n';
        }
    }
    for (const QString& path : EnvList("KV_CHILD_EXISTS"))
        text << "exists:" << path << '=' << (QFileInfo::exists(path) ? 1 : 0) << '\n';
    text.flush();
    for (const QString& reply : EnvList("KV_CHILD_REPLY")) {
        const QStringList parts = reply.split(QLatin1Char('|'));
        if (parts.size() != 3 || !kv::WriteRegInt(parts[0], parts[1], parts[2].toInt())) return 1;
    }
    return out.error() == QFileDevice::NoError ? 0 : 1;
}

} // namespace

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
    if (const QString record = qEnvironmentVariable("KV_CHILD_RECORD"); !record.isEmpty())
        return RecordAndReply(record, args);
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
