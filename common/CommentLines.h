#pragma once
// The report comment file: text lines in code page 932, grouped into
// sections by marker lines.  A line that begins with "//" is a marker line;
// it opens a section only when it equals one of the report's markers
// exactly, any other one is a remark of the file.  Both editions index the
// file the same way and print every kept line cut into segments of at most
// 96 bytes (97 when a double-byte character would otherwise be split).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

// Segment width of a printed comment line, in code page 932 bytes.
inline constexpr int kCommentLineBytes = 96;

// Cuts one line: Head gets the line when its code page 932 form has at most
// 96 bytes (Rest empty); otherwise Head gets the first 96 bytes, or 97 when
// byte 96 is the lead byte of a double-byte character, and Rest the others.
void SplitCommentLine(const QString& Line, QString& Head, QString& Rest);
// The same on the code page 932 bytes of the line.
void SplitCommentBytes(const QByteArray& Line, QByteArray& Head, QByteArray& Rest);

// One section of the wrapped comment text: its first line (counted from 1,
// 0 when it has none) and its number of lines.
struct TCommentSection {
    int First = 0;
    int Count = 0;
};

// The wrapped text of a comment file and where each section lies in it.
struct TWrappedComments {
    QList<QByteArray> Lines;              // code page 932, without line ends
    std::vector<TCommentSection> Section; // one entry per marker
};

// Wraps the lines of a comment file (code page 932 bytes, without line
// ends) for the markers given (their text exactly, e.g. "// 14 総合所見"):
// text lines before the first marker and lines of only blanks and control
// characters (up to the ASCII blank) are dropped, every other line is cut by
// SplitCommentBytes and goes to the section last opened.  A section's lines
// stay together, sections in the order of their first marker in the file,
// also when a marker opens its section a second time.  A section holds at
// most maxSectionLines lines (its printing resumes by a 16-bit line count).
TWrappedComments WrapCommentLines(const QList<QByteArray>& fileLines, const QStringList& markers,
                                  int maxSectionLines = 32767);

// The lines of a code page 932 text: ended by CR LF, LF or CR; a last line
// ended by its break gives no extra empty line.
QList<QByteArray> SplitTextLines(const QByteArray& bytes);

} // namespace kv
