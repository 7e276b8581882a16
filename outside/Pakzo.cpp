// Pakzo: the archiver that KV6 starts to add a file to a ZIP archive or to
// extract one member of it.  It takes its parameters from the registry key
// "Software\Tavrel\Common" and leaves its result there:
//   Pakzo -C   adds the file File2 to the archive File1 (created when missing)
//              under its file name, replacing a member of that name: the one
//              at "Index" when it bears the name, else the first
//   Pakzo -E   extracts the member File2 of the archive File1 to the path File3;
//              "Index" (when 0 or more) is the member's place in the archive,
//              taken when the member there bears the name File2, so that one
//              of several members of one name can be chosen
// "Result" is 1 on success and 0 or less on failure (-1 bad parameters, -2
// the archive cannot be opened, -3 no such member, -4 an unsafe name, -5 the
// file cannot be read or written, or a member larger than it declares or
// than 512 MB).  The archive is rewritten through a
// temporary file, and an extracted file appears only when it is complete.
#include "platform/Registry.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace {

const QString kKey = QStringLiteral("Software\\Tavrel\\Common");

// The most one extraction writes (documents are a few megabytes at most).
constexpr zip_uint64_t kMaxExtractBytes = zip_uint64_t(512) << 20;

enum : int {
    kOk = 1,
    kBadParameters = -1,
    kNoArchive = -2,
    kNoMember = -3,
    kUnsafeName = -4,
    kIOFailure = -5,
};

// A name that could lead out of the folder it is extracted into: empty,
// absolute, with a drive, or with a ".." part (either separator).
bool IsUnsafeName(const QString& name) {
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\')) return true;
    if (name.size() >= 2 && name[1] == ':') return true;
    const QStringList parts = QString(name).replace('\\', '/').split('/');
    return parts.contains(QStringLiteral(".."));
}

// Whether member i bears name: pass 0 the stored bytes as UTF-8 or code
// page 932 exactly, pass 1 without regard to case, pass 2 also with either
// folder separator ("sub\plan.kve" is "sub/plan.kve").
bool MemberIsNamed(zip_t* za, zip_int64_t i, const QString& name, int pass) {
    const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!raw) return false;
    const QByteArray stored(raw);
    if (pass == 0) return stored == name.toUtf8() || stored == kv::ToAnsi(name);
    auto same = [&](QString a, QString b) {
        if (pass == 2) a.replace('\\', '/'), b.replace('\\', '/');
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    return same(QString::fromUtf8(stored), name) || same(kv::FromAnsi(stored), name);
}

// Index of the member named name, the closest match first; -1 when there is
// none.
zip_int64_t FindMember(zip_t* za, const QString& name) {
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (int pass = 0; pass < 3; ++pass)
        for (zip_int64_t i = 0; i < n; ++i)
            if (MemberIsNamed(za, i, name, pass)) return i;
    return -1;
}

zip_t* OpenArchive(const QString& path, int flags) {
    int error = 0;
    return zip_open(QFile::encodeName(path).constData(), flags, &error);
}

int AddFile(const QString& archive, const QString& file, int chosen) {
    const QFileInfo info(file);
    if (archive.isEmpty() || !info.isFile()) return kBadParameters;
    const QString name = info.fileName();
    if (IsUnsafeName(name)) return kUnsafeName;
    zip_t* za = OpenArchive(archive, ZIP_CREATE);
    if (!za) return kNoArchive;
    zip_source_t* src = zip_source_file(za, QFile::encodeName(file).constData(), 0, -1);
    if (!src) {
        zip_discard(za);
        return kIOFailure;
    }
    zip_int64_t existing = -1;
    if (chosen >= 0 && chosen < zip_get_num_entries(za, 0))
        for (int pass = 0; pass < 2 && existing < 0; ++pass)
            if (MemberIsNamed(za, chosen, name, pass)) existing = chosen;
    if (existing < 0) existing = FindMember(za, name);
    bool ok;
    if (existing >= 0) {
        ok = zip_file_replace(za, static_cast<zip_uint64_t>(existing), src, 0) == 0;
    } else {
        ok = zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) >= 0;
    }
    if (!ok) {
        zip_source_free(src);
        zip_discard(za);
        return kIOFailure;
    }
    // The archive is written to a temporary file and renamed over the old one.
    if (zip_close(za) != 0) {
        zip_discard(za);
        return kIOFailure;
    }
    return kOk;
}

int ExtractMember(const QString& archive, const QString& member, const QString& target, int chosen) {
    if (archive.isEmpty() || target.isEmpty()) return kBadParameters;
    if (IsUnsafeName(member)) return kUnsafeName;
    if (QString(target).replace('\\', '/').split('/').contains(QStringLiteral(".."))) return kUnsafeName;
    if (QFileInfo(target).isDir()) return kBadParameters;
    zip_t* za = OpenArchive(archive, ZIP_RDONLY);
    if (!za) return kNoArchive;
    // The member at the place asked for when it bears the name; else the
    // first of that name.
    zip_int64_t index = -1;
    if (chosen >= 0 && chosen < zip_get_num_entries(za, 0))
        for (int pass = 0; pass < 3 && index < 0; ++pass)
            if (MemberIsNamed(za, chosen, member, pass)) index = chosen;
    if (index < 0) index = FindMember(za, member);
    if (index < 0) {
        zip_discard(za);
        return kNoMember;
    }
    // What one extraction may write: the member's declared size, and never
    // more than a limit far above any document.  A member that declares more,
    // or whose data runs past its declared size, is refused (an archive that
    // unpacks a megabyte into a gigabyte).
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > kMaxExtractBytes) {
        zip_discard(za);
        return kIOFailure;
    }
    const zip_uint64_t allowed = st.size;
    zip_uint64_t written = 0;
    zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0);
    if (!zf) {
        zip_discard(za);
        return kIOFailure;
    }
    // Written beside the target under a fresh name, then renamed over it: a
    // link at the target is replaced, never followed.
    const QByteArray part = QFile::encodeName(target + QStringLiteral(".part"));
    ::unlink(part.constData());
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    char buffer[65536];
    while (ok) {
        const zip_int64_t got = zip_fread(zf, buffer, sizeof buffer);
        if (got < 0) ok = false;
        if (got <= 0) break;
        written += static_cast<zip_uint64_t>(got);
        if (written > allowed) {
            ok = false;
            break;
        }
        const char* p = buffer;
        zip_int64_t left = got;
        while (ok && left > 0) {
            const ssize_t w = ::write(fd, p, static_cast<size_t>(left));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0)
                ok = false;
            else {
                p += w;
                left -= w;
            }
        }
    }
    zip_fclose(zf);
    zip_discard(za);
    if (fd >= 0) {
        if (::fsync(fd) != 0) ok = false;
        if (::close(fd) != 0) ok = false;
    }
    if (ok && std::rename(part.constData(), QFile::encodeName(target).constData()) != 0) ok = false;
    if (!ok) {
        ::unlink(part.constData());
        return kIOFailure;
    }
    return kOk;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString op = app.arguments().value(1);
    const QString file1 = kv::ReadRegString(kKey, QStringLiteral("File1"));
    const QString file2 = kv::ReadRegString(kKey, QStringLiteral("File2"));
    const QString file3 = kv::ReadRegString(kKey, QStringLiteral("File3"));
    int result = kBadParameters;
    if (op.compare(QLatin1String("-C"), Qt::CaseInsensitive) == 0)
        result = AddFile(file1, file2, kv::ReadRegInt(kKey, QStringLiteral("Index"), -1));
    else if (op.compare(QLatin1String("-E"), Qt::CaseInsensitive) == 0)
        result = ExtractMember(file1, file2, file3, kv::ReadRegInt(kKey, QStringLiteral("Index"), -1));
    if (!kv::WriteRegInt(kKey, QStringLiteral("Result"), result)) return 2;
    return result == kOk ? 0 : 1;
}
