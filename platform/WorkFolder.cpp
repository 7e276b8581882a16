#include "platform/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTime>
#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

QString ErrnoText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

enum class TFolderState { Ok, Untrusted, Failed };

// Creates the folder when missing and makes sure it is a real folder of the
// user with mode 0700.  Untrusted: something that is not ours, or a link,
// stands at that path.
TFolderState SecureFolder(const QString& path, QString& error) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("%1: %2").arg(path, ErrnoText(errno));
        return TFolderState::Failed;
    }
    int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        error = QStringLiteral("%1: %2").arg(path, ErrnoText(err));
        return err == ELOOP || err == ENOTDIR ? TFolderState::Untrusted : TFolderState::Failed;
    }
    struct stat st {};
    TFolderState state = TFolderState::Ok;
    if (::fstat(fd, &st) != 0) {
        error = QStringLiteral("%1: %2").arg(path, ErrnoText(errno));
        state = TFolderState::Failed;
    } else if (st.st_uid != ::geteuid()) {
        error = QStringLiteral("%1 belongs to another user").arg(path);
        state = TFolderState::Untrusted;
    } else if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        error = QStringLiteral("%1: the mode cannot be set to 0700: %2").arg(path, ErrnoText(errno));
        state = TFolderState::Failed;
    }
    ::close(fd);
    return state;
}

// $XDG_RUNTIME_DIR when it is a folder of the user that no one else may write.
QString RuntimeDir() {
    const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir::isAbsolutePath(dir)) return QString();
    struct stat st {};
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0) return QString();
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 0022) != 0) return QString();
    return QDir::cleanPath(dir);
}

// Claims held by this program: marker path -> descriptor holding its lock.
QMap<QString, int>& HeldClaims() {
    static QMap<QString, int> held;
    return held;
}

QString MarkerPath(const QString& folder, const QString& base) {
    return folder + QStringLiteral("/.") + base + QStringLiteral(".claim");
}

enum class TClaimResult { Claimed, Taken, Failed };

// A claim is a marker file whose lock its owner holds while it runs.  A marker
// whose lock nobody holds was left by a program that ended without releasing
// it; it is taken over.  After locking, the marker must still be the file at
// its path, or it was released meanwhile and the attempt is repeated.
TClaimResult TryClaim(const QString& marker) {
    const QByteArray native = QFile::encodeName(marker);
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        const bool created = fd >= 0;
        if (!created) {
            if (errno != EEXIST) return TClaimResult::Failed;
            fd = ::open(native.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                if (errno == ENOENT) continue; // released just now
                return TClaimResult::Taken;
            }
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            if (!created) return TClaimResult::Taken;
            ::unlink(native.constData()); // a marker we cannot lock is no claim
            return TClaimResult::Failed;
        }
        struct stat held {
        }, now{};
        if (::fstat(fd, &held) != 0 || ::lstat(native.constData(), &now) != 0 || held.st_ino != now.st_ino ||
            held.st_dev != now.st_dev) {
            ::close(fd);
            continue;
        }
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        // The process number is only a note for people; the lock is the claim.
        if (::ftruncate(fd, 0) == 0) {
            ssize_t written = ::write(fd, pid.constData(), size_t(pid.size()));
            (void)written;
        }
        HeldClaims().insert(marker, fd);
        return TClaimResult::Claimed;
    }
    return TClaimResult::Taken;
}

} // namespace

QString PrepareWorkFolder(QString* error) {
    QString why;
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return QString();
    };
    const QString runtime = RuntimeDir();
    if (!runtime.isEmpty()) {
        const QString dir = runtime + QStringLiteral("/kvpro2");
        if (SecureFolder(dir, why) == TFolderState::Ok) return dir;
        qWarning("Work folder %s passed over: %s", qUtf8Printable(dir), qUtf8Printable(why));
    }

    const QString temp = QDir::cleanPath(QDir::tempPath());
    const QString user = QStringLiteral("kvpro2-") + QString::number(::geteuid());
    const QString parent = temp + QLatin1Char('/') + user;
    TFolderState state = SecureFolder(parent, why);
    if (state == TFolderState::Ok) {
        const QString dir = parent + QStringLiteral("/kvpro2");
        state = SecureFolder(dir, why);
        if (state == TFolderState::Ok) return dir;
    }
    if (state == TFolderState::Failed) return fail(why);
    qWarning("Work folder under %s passed over: %s", qUtf8Printable(parent), qUtf8Printable(why));

    // Someone else holds the usual name: a fresh folder that only we made.
    QByteArray tmpl = QFile::encodeName(parent + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(tmpl.data())) return fail(QStringLiteral("%1: %2").arg(parent, ErrnoText(errno)));
    const QString dir = QFile::decodeName(tmpl) + QStringLiteral("/kvpro2");
    if (SecureFolder(dir, why) != TFolderState::Ok) return fail(why);
    return dir;
}

QString ClaimWorkBase(const QString& folder) {
    return ClaimWorkBase(folder, QTime::currentTime().msecsSinceStartOfDay() / 1000);
}

QString ClaimWorkBase(const QString& folder, int secondsOfDay) {
    if (folder.isEmpty() || secondsOfDay < 0) return QString();
    const QString stem = QStringLiteral("KVE") + QString::number(secondsOfDay);
    for (int n = 0; n < 1000; ++n) {
        const QString base = n == 0 ? stem : stem + QLatin1Char('-') + QString::number(n);
        switch (TryClaim(MarkerPath(folder, base))) {
        case TClaimResult::Claimed:
            return base;
        case TClaimResult::Taken:
            break;
        case TClaimResult::Failed:
            return QString();
        }
    }
    return QString();
}

void ReleaseWorkBase(const QString& folder, const QString& base) {
    const QString marker = MarkerPath(folder, base);
    auto it = HeldClaims().find(marker);
    if (it == HeldClaims().end()) return; // not ours to release
    // Unlinked while still locked, so a program waiting for the lock sees
    // that the marker is gone and starts over.
    ::unlink(QFile::encodeName(marker).constData());
    ::close(it.value());
    HeldClaims().erase(it);
}

bool IsWorkBaseFile(const QString& fileName, const QString& base) {
    if (base.isEmpty() || !fileName.startsWith(base)) return false;
    if (fileName.size() == base.size()) return true;
    // A digit or "-" would make the name another program's base ("KVE50", "KVE5-1").
    const QChar next = fileName[base.size()];
    return !next.isDigit() && next != QLatin1Char('-');
}

int ClearWorkFolder(const QString& folder, const QString& base) {
    if (folder.isEmpty() || base.isEmpty()) return 0;
    const QDir dir(folder);
    int deleted = 0;
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!IsWorkBaseFile(name, base)) continue;
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink()) continue;
        if (::unlink(QFile::encodeName(path).constData()) == 0) ++deleted;
    }
    return deleted;
}

bool CopyWorkFiles(const QString& folder, const QString& base, const QString& to) {
    if (folder.isEmpty() || base.isEmpty() || !QDir().mkpath(to)) return false;
    const QDir dir(folder);
    const QDir target(to);
    bool ok = true;
    for (const QString& name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!IsWorkBaseFile(name, base)) continue;
        const QFileInfo info(dir.filePath(name));
        if (info.isSymLink()) continue;
        const QString copy = target.filePath(name);
        if (QFileInfo::exists(copy) && !QFile::remove(copy)) ok = false;
        if (!QFile::copy(info.filePath(), copy)) ok = false;
    }
    return ok;
}

bool ReplaceWorkFiles(const QString& kept, const QString& base, const QString& folder) {
    ClearWorkFolder(folder, base);
    return CopyWorkFiles(kept, base, folder);
}

bool TWorkBase::Claim(QString* error) {
    return Claim(error, -1);
}

bool TWorkBase::Claim(QString* error, int secondsOfDay) {
    Release();
    const QString folder = PrepareWorkFolder(error);
    if (folder.isEmpty()) return false;
    const QString base = secondsOfDay < 0 ? ClaimWorkBase(folder) : ClaimWorkBase(folder, secondsOfDay);
    if (base.isEmpty()) {
        if (error) *error = QStringLiteral("No work base name could be claimed in %1").arg(folder);
        return false;
    }
    fFolder = folder;
    fBase = base;
    // A name taken over from a program that ended without releasing it may
    // still have that program's files.
    ClearWorkFolder(fFolder, fBase);
    return true;
}

void TWorkBase::Release() {
    if (fBase.isEmpty()) return;
    ClearWorkFolder(fFolder, fBase);
    ReleaseWorkBase(fFolder, fBase);
    fFolder.clear();
    fBase.clear();
}

QString TWorkBase::BasePath() const {
    return fBase.isEmpty() ? QString() : fFolder + QLatin1Char('/') + fBase;
}

} // namespace kv
