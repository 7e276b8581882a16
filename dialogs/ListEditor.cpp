/*
 * Keeps the lines of the last read steel shape list, so that repeated requests for the same path
 * need no file access.
 */
#include "dialogs/ListEditor.h"

#include "platform/Text.h"

#include <QFile>

namespace kv6 {

void TSectionEditor::OpenList(int kai, const QStringList& names) {
    OldFileName.clear();
    ShapeItems.clear();
    kv::TSectionEditor::OpenList(kai, names);
}

void TSectionEditor::UseShapeList(const QString& path, bool lookAgain) {
    if (path == OldFileName) return;
    // Cleared before the file is looked for, so lines of another list never remain when the new
    // one is missing.
    ShapeItems.clear();
    if (lookAgain && !QFile::exists(path)) return;
    ShapeItems = ReadShapeLines(path);
    OldFileName = path;
}

QStringList ReadShapeLines(const QString& path) {
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return lines;
    const QString text = kv::FromAnsi(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return that splitting at the line feed leaves behind.
        line = line.trimmed();
        if (line.size() < 3 || line.startsWith(QStringLiteral("//"))) continue;
        lines << line;
    }
    return lines;
}

} // namespace kv6
