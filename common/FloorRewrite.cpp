#include "model/FloorRewrite.h"

#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "platform/FileSet.h"

namespace kv6 {

namespace {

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
    return kv::TFileSet::NewPath(FloorFileName(k));
}

TIOResult RewriteAllFloors(const std::function<bool(int)>& edit, const TFloorProgress& progress,
                           int* changed) {
    if (changed) *changed = 0;
    // The changed floors are written beside their files and replaced all
    // together; the set deletes what it holds when it ends uncommitted.
    kv::TFileSet files;
    const int n = JikuKaiNum[2] + 1;
    const TIOResult written = TIOResult::Of([&] {
        for (int k = 0; k < n; ++k) {
            if (progress) progress(k, n);
            LoadFloor(k, 1);
            if (!edit(k)) continue;
            WriteFloorRecord(files.Stage(FloorFileName(k)));
        }
    });
    if (!written.Ok()) return written;
    const int count = static_cast<int>(files.Targets().size());
    const TIOResult replaced = files.Commit();
    if (!replaced)
        return TIOResult::Failure(kv::ioWriteError, replaced.FileName(),
                                  QStringLiteral("A floor file could not be replaced: ") + replaced.Detail());
    if (changed) *changed = count;
    return {};
}

TIOResult ReloadCurrentFloor(int k) {
    return TIOResult::Of([k] {
        LoadFloor(k, 1);
        UpdateFloor();
    });
}

} // namespace kv6
