#pragma once
// The report comment file as the comment editor reads and writes it: lines
// of code page 932 text, a line beginning with "//" opening a section.  Also
// the small rules of the editor's window that need no widget (window size,
// status texts, export names), so that they are tested without a screen.
#include "platform/IOResult.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace kvcom {

// A section heading line of the comment file.
bool IsHeadingLine(const QString& line);

// Reading and writing a comment file give the platform's result; a failure's
// Text() is the editor's own sentence for the user.

// The lines of a comment file.  Lines end in CR LF, LF or CR; a last line
// ended by its line break gives no extra empty line.
kv::TIOResult ReadCommentLines(const QString& path, QStringList* lines);
// Writes the lines in code page 932, each followed by CR LF.  The file is
// replaced only when the new copy is complete, so a failed write keeps the
// previous file.  *lossy (when given) tells whether some character has no
// code page 932 form and was stored as "?".
kv::TIOResult WriteCommentLines(const QString& path, const QStringList& lines, bool* lossy = nullptr);

// The first width × height of the window on a screen of that size: 800 × 600,
// a side of a smaller screen taking 80 % of it.
QSize InitialWindowSize(const QSize& screen);

// Status panel 0: the caret's line and column, both counted from 1.
QString CaretStatusText(int line, int column);

// The path an export writes to: ".txt" added to a name without extension.
QString ExportPath(const QString& chosen);

// The printed document's title: the file name without folder and extension.
QString PrintTitle(const QString& fileName);

// Whether two paths name the same file (also when one of them is relative
// or reaches the file through a link).
bool SameFile(const QString& a, const QString& b);

// The command-line argument as a path: surrounding double quotes removed.
QString ArgumentPath(const QString& argument);

} // namespace kvcom
