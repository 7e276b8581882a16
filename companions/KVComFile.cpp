/*
 * Turns a comment file's bytes into lines and back, and settles paths, titles and window sizes
 * without a widget. Reading splits the raw bytes first and decodes each piece; writing encodes all
 * lines into one buffer before it opens the target. Both return a result carrying a message for
 * the user. The functions share no state, so they can be called in any order.
 */
#include "companions/KVComFile.h"

#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kvcom {

bool IsHeadingLine(const QString& line) {
    return line.startsWith(QStringLiteral("//"));
}

kv::TIOResult ReadCommentLines(const QString& path, QStringList* lines) {
    QFile file(path);
    const auto failed = [&file, &path] {
        return kv::TIOResult::Failure(file.exists() ? kv::ioReadError : kv::ioFileNotFound, path,
                                      file.errorString())
            .WithText(
                QStringLiteral("ファイル「%1」を読み込めませんでした。").arg(QDir::toNativeSeparators(path)));
    };
    if (!file.open(QIODevice::ReadOnly)) return failed();
    const QByteArray bytes = file.readAll();
    // readAll gives no error of its own and may return part of the file, so the error state is
    // checked here; *lines is assigned only after full success.
    if (file.error() != QFileDevice::NoError) return failed();
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    // Splitting before decoding is sound because a code page 932 trail byte is never CR or LF.
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        out << kv::FromAnsi(bytes.mid(start, i - start));
        // CR LF counts as one break; without this skip "A\r\nB" would give an empty line between A
        // and B.
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) out << kv::FromAnsi(bytes.mid(start));
    *lines = out;
    return {};
}

kv::TIOResult WriteCommentLines(const QString& path, const QStringList& lines, bool* lossy) {
    QByteArray bytes;
    bool lost = false;
    for (const QString& line : lines) {
        // Question marks typed by the user appear in both counts, so only a surplus in the encoded
        // bytes means a loss.
        const QByteArray ansi = kv::ToAnsi(line);
        // A character without a code page 932 form comes out as "?".
        if (ansi.count('?') > line.count(QLatin1Char('?'))) lost = true;
        bytes += ansi;
        bytes += "\r\n";
    }
    if (lossy) *lossy = lost;
    QSaveFile file(path);
    const auto failed = [&file, &path] {
        return kv::TIOResult::Failure(kv::ioWriteError, path, file.errorString())
            .WithText(
                QStringLiteral("ファイル「%1」に保存できませんでした。").arg(QDir::toNativeSeparators(path)));
    };
    if (!file.open(QIODevice::WriteOnly)) return failed();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return failed();
    }
    if (!file.commit()) return failed();
    return {};
}

QSize InitialWindowSize(const QSize& screen) {
    int w = 800, h = 600;
    // Each side shrinks on its own: a 640 × 480 screen gives 512 × 384.
    if (screen.width() < 800) w = kv::Trunc(screen.width() * 0.8);
    if (screen.height() < 600) h = kv::Trunc(screen.height() * 0.8);
    return {w, h};
}

QString CaretStatusText(int line, int column) {
    return QString::asprintf("行: %3d  桁: %3d", line, column);
}

QString ExportPath(const QString& chosen) {
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty()) return chosen;
    return chosen + QStringLiteral(".txt");
}

QString PrintTitle(const QString& fileName) {
    return QFileInfo(fileName).completeBaseName();
}

bool SameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    // A canonical path is empty when the file does not exist, so a file not yet written is
    // compared by its cleaned absolute path.
    if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

QString ArgumentPath(const QString& argument) {
    QString p = argument;
    if (p.size() >= 2 && p.startsWith(QLatin1Char('"')) && p.endsWith(QLatin1Char('"')))
        p = p.mid(1, p.size() - 2);
    return p;
}

} // namespace kvcom
