/*
 * Keeps the recent-document list as two arrays of five paths, each with its count, and merges them
 * into one numbered list in the registry. ReadRecentFiles starts a run by resetting both,
 * AddRecentFile then changes the new list alone, and WriteRecentFiles joins the two.
 */
#include "common/RecentFiles.h"

#include "platform/Registry.h"

#include <algorithm>

namespace kv {

namespace {

// Accepts both kinds of separator and gives -1 when there is none, so adding 1 yields the start of
// the name either way.
int LastPathSeparator(const QString& path) {
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
}

} // namespace

void ReadRecentFiles(const QString& key, std::array<QString, 5>& oldFiles, int32_t& numOld,
                     std::array<QString, 5>& newFiles, int32_t& numNew) {
    oldFiles.fill(QString());
    newFiles.fill(QString());
    numOld = 0;
    numNew = 0;
    TRegistry reg;
    const bool opened = reg.OpenKeyReadOnly(key);
    for (int n = 1; n <= 5; ++n) {
        const QString name = QStringLiteral("File%1").arg(n);
        // The list ends at the first gap: with File1 and File3 stored, just File1 is read.
        if (!opened || !reg.ValueExists(name)) break;
        oldFiles[numOld++] = reg.ReadString(name);
    }
    reg.CloseKey();
}

void WriteRecentFiles(const QString& key, const std::array<QString, 5>& oldFiles, int32_t numOld,
                      const std::array<QString, 5>& newFiles, int32_t numNew) {
    TRegistry reg;
    reg.OpenKey(key, true);
    // A working copy, because entries repeated in the new list are blanked in it.
    std::array<QString, 5> old = oldFiles;
    int k = 0;
    // Runs backwards as the newest is last. New {A, B} and old {B, C} give File1 = B, File2 = A,
    // File3 = C.
    for (int i = std::min(numNew, 5) - 1; i >= 0; --i) {
        if (newFiles[i].isEmpty()) continue;
        ++k;
        if (k <= 5) reg.WriteString(QStringLiteral("File%1").arg(k), newFiles[i]);
        for (QString& o : old)
            if (o == newFiles[i]) o.clear();
    }
    for (int j = 0; j < std::min(numOld, 5) && k < 5; ++j) {
        if (old[j].isEmpty()) continue;
        ++k;
        reg.WriteString(QStringLiteral("File%1").arg(k), old[j]);
    }
    reg.CloseKey();
}

void AddRecentFile(std::array<QString, 5>& newFiles, int32_t& numNew, const QString& path) {
    if (numNew > 0 && newFiles[numNew - 1] == path) return;
    auto removeAt = [&](int i) {
        for (int k = i; k < numNew - 1; ++k) newFiles[k] = newFiles[k + 1];
        newFiles[--numNew].clear();
    };
    for (int i = 0; i < numNew; ++i) {
        if (newFiles[i] == path) {
            removeAt(i);
            break;
        }
    }
    // A path already listed was removed above, so the oldest is dropped only for a path that is
    // really new.
    if (numNew == 5) removeAt(0);
    newFiles[numNew++] = path;
}

QString RecentFileCaption(int n, const QString& path) {
    const int sep = LastPathSeparator(path);
    QString name = path.mid(sep + 1);
    const int dot = name.lastIndexOf('.');
    // A dot in first place is part of the name, not the start of an extension.
    if (dot > 0) name = name.left(dot);
    const QString folder = sep >= 0 ? path.left(sep) : QString();
    if (folder.endsWith(QStringLiteral(".ZIP"), Qt::CaseInsensitive))
        name = folder.mid(LastPathSeparator(folder) + 1) + QStringLiteral("\\") + name;
    return QStringLiteral("&%1. %2").arg(n).arg(name);
}

} // namespace kv
