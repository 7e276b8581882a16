/*
 * Turns the bytes of a comment file into printable segments grouped by section. SplitTextLines
 * breaks bytes into lines, the form WrapCommentLines takes; that sorts them under their markers,
 * cuts each through SplitCommentBytes and returns one flat list with a position per marker. Widths
 * count code page 932 bytes, so SplitCommentLine converts before and after the cut.
 */
#include "common/CommentLines.h"

#include "platform/Text.h"

#include <algorithm>

namespace kv {

void SplitCommentBytes(const QByteArray& Line, QByteArray& Head, QByteArray& Rest) {
    Head = Line;
    Rest.clear();
    if (Line.size() <= kCommentLineBytes) return;
    // CutAnsiBytes keeps characters whole: 95 bytes back means that byte 96
    // leads a double-byte character, which then stays in the head.
    const int whole = static_cast<int>(CutAnsiBytes(Line, kCommentLineBytes).size());
    const int cut = whole < kCommentLineBytes ? kCommentLineBytes + 1 : kCommentLineBytes;
    Head = Line.left(cut);
    Rest = Line.mid(cut);
}

void SplitCommentLine(const QString& Line, QString& Head, QString& Rest) {
    QByteArray head, rest;
    SplitCommentBytes(ToAnsi(Line), head, rest);
    // A line that fits is handed back as given, without the trip through code page 932.
    Head = rest.isEmpty() ? Line : FromAnsi(head);
    Rest = FromAnsi(rest);
}

namespace {

bool BlankLine(const QByteArray& line) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as blank.
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

} // namespace

TWrappedComments WrapCommentLines(const QList<QByteArray>& fileLines, const QStringList& markers,
                                  int maxSectionLines) {
    QList<QByteArray> marks;
    for (const QString& m : markers) marks << ToAnsi(m);
    std::vector<QList<QByteArray>> bySection(marks.size());
    std::vector<int> order; // sections in the order of their first marker
    int current = -1;
    for (const QByteArray& line : fileLines) {
        if (line.startsWith("//")) {
            const auto at = std::find(marks.begin(), marks.end(), line);
            // A remark leaves current alone, so the text after it still goes to the open section.
            if (at != marks.end()) {
                current = static_cast<int>(at - marks.begin());
                // Listing a section twice would put its lines into the output twice.
                if (std::find(order.begin(), order.end(), current) == order.end()) order.push_back(current);
            }
            continue;
        }
        if (current < 0 || BlankLine(line)) continue;
        QByteArray rest = line;
        auto& lines = bySection[current];
        do {
            QByteArray head;
            QByteArray next;
            SplitCommentBytes(rest, head, next);
            // The limit counts segments, not file lines, so a long line can lose its tail here;
            // 200 single-byte characters make segments of 96, 96 and 8.
            if (lines.size() < maxSectionLines) lines << head;
            rest = next;
        } while (!rest.isEmpty());
    }
    TWrappedComments out;
    out.Section.resize(marks.size());
    for (int s : order) {
        if (bySection[s].isEmpty()) continue;
        // Taken before the lines are appended: sections of 3 and 2 lines get First 1 and 4.
        out.Section[s].First = static_cast<int>(out.Lines.size()) + 1;
        out.Section[s].Count = static_cast<int>(bySection[s].size());
        out.Lines << bySection[s];
    }
    return out;
}

QList<QByteArray> SplitTextLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    int start = 0;
    const int n = static_cast<int>(bytes.size());
    for (int i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines << bytes.mid(start, i - start);
        // Skips the LF of a CR LF pair, which would otherwise add an empty line.
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines << bytes.mid(start);
    return lines;
}

} // namespace kv
