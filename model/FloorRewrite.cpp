#include "model/FloorRewrite.h"

#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"

#include <QFile>
#include <cstdio>
#include <vector>

namespace kv6 {

namespace {

// One floor file to be replaced by the new record written beside it.
struct TReplacement {
    QString Target;
    QString NewFile;
};

QString BackupPath(const QString& target) {
    return target + QStringLiteral(".old");
}

bool RenameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Replaces every target by its new file, all or nothing: each target is
// first moved aside, then each new file moved in; a failure moves back what
// was moved.  The new files are gone afterwards in every case.
TIOResult ReplaceFloorFiles(const std::vector<TReplacement>& files) {
    std::size_t aside = 0;
    for (; aside < files.size(); ++aside)
        if (!RenameOver(files[aside].Target, BackupPath(files[aside].Target))) break;
    std::size_t moved = 0;
    if (aside == files.size())
        for (; moved < files.size(); ++moved)
            if (!RenameOver(files[moved].NewFile, files[moved].Target)) break;
    if (moved == files.size()) {
        for (const TReplacement& r : files) QFile::remove(BackupPath(r.Target));
        return {};
    }
    const QString failed = aside < files.size() ? files[aside].Target : files[moved].Target;
    for (std::size_t i = 0; i < moved; ++i) RenameOver(files[i].Target, files[i].NewFile);
    for (std::size_t i = 0; i < aside; ++i) RenameOver(BackupPath(files[i].Target), files[i].Target);
    for (const TReplacement& r : files) QFile::remove(r.NewFile);
    return TIOResult::Failure(kv::ioWriteError, failed, QStringLiteral("A floor file could not be replaced"));
}

// Writes the current floor tables to path as one floor record.
void WriteFloorRecord(const QString& path) {
    kv::TBinaryFile& f = FileVar2;
    kv::TCheckGuard guard(f, kv::TIOCheck::Raise);
    f.Cancel();
    f.Create(path);
    try {
        WriteFloorData(1);
    } catch (...) {
        f.Cancel();
        throw;
    }
    if (!f.Close()) throw kv::EInOutError(kv::ioWriteError, f.IOErrorText(), path);
}

} // namespace

int FindOnAllFloors(const std::function<bool(int)>& test, const TFloorProgress& progress) {
    const int n = JikuKaiNum[2] + 1;
    for (int k = 0; k < n; ++k) {
        if (progress) progress(k, n);
        LoadFloor(k, 1);
        if (test(k)) return k;
    }
    return -1;
}

QString FloorRewritePath(int k) {
    return FloorFileName(k) + QStringLiteral(".new");
}

TIOResult RewriteAllFloors(const std::function<bool(int)>& edit, const TFloorProgress& progress,
                           int* changed) {
    if (changed) *changed = 0;
    std::vector<TReplacement> files;
    const int n = JikuKaiNum[2] + 1;
    const TIOResult written = TIOResult::Of([&] {
        for (int k = 0; k < n; ++k) {
            if (progress) progress(k, n);
            LoadFloor(k, 1);
            if (!edit(k)) continue;
            const QString path = FloorRewritePath(k);
            files.push_back({FloorFileName(k), path});
            WriteFloorRecord(path);
        }
    });
    if (!written.Ok()) {
        for (const TReplacement& r : files) QFile::remove(r.NewFile);
        return written;
    }
    TIOResult replaced = ReplaceFloorFiles(files);
    if (replaced.Ok() && changed) *changed = static_cast<int>(files.size());
    return replaced;
}

TIOResult ReloadCurrentFloor(int k) {
    return TIOResult::Of([k] {
        LoadFloor(k, 1);
        UpdateFloor();
    });
}

} // namespace kv6
