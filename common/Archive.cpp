/*
 * Splits and checks document paths that lead into ZIP archives, and hands adding and extracting to
 * an external program. Both operations end in RunArchiver, which writes its parameters under one
 * registry key, waits for the program and reads the answer from that same key, so the order of
 * clear, write, flush, run and read matters. Two further functions prepare and empty a private
 * working folder.
 */
#include "common/Archive.h"

#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

QStringList SplitArchiveParts(const QString& path) {
    return QString(path).replace('\\', '/').split('/');
}

} // namespace

// Sub-folders are left out because the filter names no directory flag; hidden and system entries
// are listed too.
void EmptyFolder(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        DeleteFile(dir.filePath(name));
}

bool IsArchivePath(const QString& path) {
    const QString name = path.mid(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
    const int dot = name.lastIndexOf('.');
    return dot >= 0 && name.mid(dot).toUpper() == QLatin1String(".ZIP");
}

// "site.ZIP\folder/plan.kve" gives archive "site.ZIP" and member "folder/plan.kve". Both outputs
// are cleared first and filled only on success, so a false result leaves them empty.
bool SplitArchivePath(const QString& path, QString& archive, QString& member) {
    archive.clear();
    member.clear();
    // End of each part in the path as written.
    QList<int> ends;
    for (int i = 0; i < path.size(); ++i)
        if (path[i] == '/' || path[i] == '\\') ends << i;
    // The first part named like an archive is only the fallback. In "a.zip/b.zip/x" where "a.zip"
    // is a folder and "b.zip" a file, the loop moves on and chooses "b.zip".
    int chosen = -1;
    for (int end : ends) {
        const QString head = path.left(end);
        if (head.isEmpty() || !IsArchivePath(head)) continue;
        if (chosen < 0) chosen = end;
        if (QFileInfo(head).isFile()) {
            chosen = end;
            break;
        }
    }
    // A path that ends right after the archive's separator has no member and is refused.
    if (chosen < 0 || chosen + 1 >= path.size()) return false;
    archive = path.left(chosen);
    member = QString(path.mid(chosen + 1)).replace('\\', '/');
    return true;
}

bool IsSafeMemberName(const QString& member) {
    if (member.isEmpty() || member.startsWith('/') || member.startsWith('\\')) return false;
    if (member.size() >= 2 && member[1] == ':') return false;
    const QStringList parts = SplitArchiveParts(member);
    // Only a whole part ".." is refused, so "a..b" passes. An empty last part means the name ends
    // in a separator and names a folder, not a file.
    return !parts.contains(QStringLiteral("..")) && !parts.constLast().isEmpty();
}

QString MemberFileName(const QString& member) {
    return SplitArchiveParts(member).constLast();
}

int RunArchiver(const QString& pakzo, int operation, const QString& File1, const QString& File3,
                const QString& File2, int index) {
    if (pakzo.isEmpty()) {
        ShowError(kMsgNoArchiver);
        return 0;
    }
    CreateRegKey(kArchiverKey);
    {
        // One update of the registry file, complete before the archiver reads it.
        TRegistryBatch batch;
        // Cleared first so that an archiver ending without an answer reads as failure, not as the
        // previous run's result.
        WriteRegInt(kArchiverKey, QStringLiteral("Result"), 0);
        WriteRegString(kArchiverKey, QStringLiteral("File1"), File1);
        WriteRegString(kArchiverKey, QStringLiteral("File2"), File2);
        WriteRegString(kArchiverKey, QStringLiteral("File3"), File3);
        WriteRegInt(kArchiverKey, QStringLiteral("Index"), index);
        // Without a completed flush the archiver could read old parameters, so it is not started.
        if (!batch.Flush()) return 0;
    }
    QString option;
    if (operation == kArchiveAdd)
        option = QStringLiteral("-C");
    else if (operation == kArchiveExtract)
        option = QStringLiteral("-E");
    else
        return 0;
    // The window is not disabled: its events keep running until the
    // archiver ends.  A start that fails leaves the 0 written above.
    if (!RunAndWait(pakzo, {option})) return 0;
    return ReadRegInt(kArchiverKey, QStringLiteral("Result"), 0);
}

int AddToArchive(const QString& pakzo, const QString& archive, const QString& file, int index) {
    return RunArchiver(pakzo, kArchiveAdd, archive, QString(), file, index);
}

int ExtractFromArchive(const QString& pakzo, const QString& archive, const QString& member,
                       const QString& target, int index) {
    if (!IsSafeMemberName(member)) {
        ShowWarning(kMsgBadFileName);
        return 0;
    }
    return RunArchiver(pakzo, kArchiveExtract, archive, target, member, index);
}

QString PrepareArchiveFolder(const QString& workBase) {
    if (workBase.isEmpty()) return QString();
    const QString folder = workBase + QStringLiteral("_zip");
    const QByteArray native = QFile::encodeName(folder);
    // An existing entry is accepted here and judged below. The open refuses a symbolic link or a
    // plain file, and owner and mode are then checked and set on the descriptor, so they concern
    // the very folder that was opened.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return QString();
    // A real folder of ours, with no way in for anyone else.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return QString();
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
                      ((st.st_mode & 07777) == 0700 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return ours ? folder : QString();
}

} // namespace kv
