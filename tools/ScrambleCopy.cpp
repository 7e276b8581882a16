// Build tool: writes the scrambled copy of every file given into a folder,
// under the same file name.  The build installs the check-list templates
// this way; the program unscrambles them with the same routine.
//     ScrambleCopy <target folder> <file>...
#include "platform/Scramble.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: ScrambleCopy <target folder> <file>...\n");
        return 2;
    }
    const QString target = args[1];
    if (!QDir().mkpath(target)) {
        std::fprintf(stderr, "ScrambleCopy: cannot create %s\n", qPrintable(target));
        return 1;
    }
    for (int i = 2; i < args.size(); ++i) {
        QString error;
        const QString out = QDir(target).filePath(QFileInfo(args[i]).fileName());
        if (!kv::CopyFileScrambled(args[i], out, &error)) {
            std::fprintf(stderr, "ScrambleCopy: %s: %s\n", qPrintable(args[i]), qPrintable(error));
            return 1;
        }
    }
    return 0;
}
