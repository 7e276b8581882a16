#include "common/FloorRewrite.h"

#include "platform/FileSet.h"

namespace kv {

int FindOnAllFloors(TFloorAccess& floors, const std::function<bool(int)>& test, const TFloorProgress& progress) {
    const int n = floors.FloorCount();
    for (int k = 0; k < n; ++k) {
        if (progress) progress(k, n);
        floors.LoadFloor(k);
        if (test(k)) return k;
    }
    return -1;
}

QString FloorRewritePath(const QString& floorFile) {
    return TFileSet::NewPath(floorFile);
}

TIOResult RewriteAllFloors(TFloorAccess& floors, const std::function<bool(int)>& edit,
                           const TFloorProgress& progress, int* changed) {
    if (changed) *changed = 0;
    // The changed floors are written beside their files and replaced all
    // together; the set deletes what it holds when it ends uncommitted.
    TFileSet files;
    const int n = floors.FloorCount();
    const TIOResult written = TIOResult::Of([&] {
        for (int k = 0; k < n; ++k) {
            if (progress) progress(k, n);
            floors.LoadFloor(k);
            if (!edit(k)) continue;
            floors.WriteFloor(files.Stage(floors.FloorFile(k)));
        }
    });
    if (!written.Ok()) return written;
    const int count = static_cast<int>(files.Targets().size());
    const TIOResult replaced = files.Commit();
    if (!replaced)
        return TIOResult::Failure(ioWriteError, replaced.FileName(),
                                  QStringLiteral("A floor file could not be replaced: ") + replaced.Detail());
    if (changed) *changed = count;
    return {};
}

TFloorRestore::~TFloorRestore() {
    if (FDone) return;
    try {
        FFloors.LoadFloor(FFloor);
    } catch (const EInOutError&) {
        // The failure that ended the walk is the one reported.
    }
}

void TFloorRestore::Restore() {
    FDone = true;
    FFloors.LoadFloor(FFloor);
}

} // namespace kv
