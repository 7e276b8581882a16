#include "platform/FileSet.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kv {

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

bool Exists(const QString& path) {
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

QString ErrnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Makes the renames of a folder durable before the old copies go.
void SyncFolder(const QString& file) {
    const int fd =
        ::open(Native(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString TFileSet::Stage(const QString& target) {
    const QString path = NewPath(target);
    if (!fTargets.contains(target)) {
        fTargets << target;
        ::unlink(Native(path).constData());
    }
    return path;
}

void TFileSet::Discard() {
    for (const QString& t : fTargets) ::unlink(Native(NewPath(t)).constData());
    fTargets.clear();
}

TIOResult TFileSet::Commit() {
    TIOResult result;
    auto fail = [&](const QString& file, const QString& why) {
        result = TIOResult::Failure(ioWriteError, file, why);
    };
    for (const QString& t : fTargets) {
        if (!QFileInfo(NewPath(t)).isFile()) {
            fail(NewPath(t), QStringLiteral("new file missing"));
            Discard();
            return result;
        }
        // On disk before any old copy is given up.
        const int fd = ::open(Native(NewPath(t)).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            fail(NewPath(t), ErrnoText());
            if (fd >= 0) ::close(fd);
            Discard();
            return result;
        }
        ::close(fd);
    }

    // Old copies aside, new files in; had[i]: target i existed before.
    QList<bool> had;
    int moved = 0;  // targets whose old copy is aside
    int placed = 0; // targets whose new file is in
    for (const QString& t : fTargets) {
        const bool existed = Exists(t);
        had << existed;
        ::unlink(Native(OldPath(t)).constData());
        if (existed && ::rename(Native(t).constData(), Native(OldPath(t)).constData()) != 0) {
            fail(t, ErrnoText());
            break;
        }
        ++moved;
        if (::rename(Native(NewPath(t)).constData(), Native(t).constData()) != 0) {
            fail(t, ErrnoText());
            break;
        }
        ++placed;
    }

    if (!result) {
        // Back to the old set: the placed new files go, the old copies return.
        for (int i = moved - 1; i >= 0; --i) {
            const QString& t = fTargets[i];
            if (i < placed) ::unlink(Native(t).constData());
            if (had[i]) ::rename(Native(OldPath(t)).constData(), Native(t).constData());
        }
        Discard();
        return result;
    }

    if (!fTargets.isEmpty()) SyncFolder(fTargets.constFirst());
    for (const QString& t : fTargets) ::unlink(Native(OldPath(t)).constData());
    fTargets.clear();
    return result;
}

TIOResult ReplaceFilesTogether(const QStringList& targets,
                               const std::function<bool(int index, const QString& path)>& write) {
    TFileSet set;
    for (int i = 0; i < targets.size(); ++i) {
        const QString path = set.Stage(targets[i]);
        if (!write(i, path)) {
            // The set's end deletes the new files.
            return TIOResult::Failure(ioWriteError, path, QStringLiteral("write failed"));
        }
    }
    return set.Commit();
}

} // namespace kv
