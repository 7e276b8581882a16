/*
 * Lets the shared all-floors passes run over this program's floor files. One stateless adapter
 * object supplies the floor count, loading, file names and record writing, and the two free
 * functions hand it to the passes. Writing goes through the global FileVar2.
 */
#include "walltype/core/FloorRewrite.h"

#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>

namespace kvw2 {

namespace {

class TWallFloors final : public kv::TFloorAccess {
public:
    // JikuKaiNum[2] is the highest floor index, so 3 means floors 0..3 and a count of 4.
    int FloorCount() const override { return std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1) + 1; }
    void LoadFloor(int k) override { kvw2::LoadFloor(k, 1); }
    QString FloorFile(int k) const override { return FloorFileName(k); }
    // Writes the current floor tables to path as one floor record.
    void WriteFloor(const QString& path) override {
        kv::TCheckGuard guard(FileVar2, kv::TIOCheck::Raise);
        FileVar2.Cancel();
        FileVar2.Create(path);
        try {
            WriteFloorData(1);
        } catch (...) {
            FileVar2.Cancel();
            throw;
        }
        // Close() reports failure by its result, which has to become an exception here.
        if (!FileVar2.Close()) throw kv::EInOutError(kv::ioWriteError, FileVar2.IOErrorText(), path);
    }
};

} // namespace

kv::TFloorAccess& WallFloors() {
    static TWallFloors floors;
    return floors;
}

int FindOnAllFloors(const std::function<bool(int)>& test, const kv::TFloorProgress& progress) {
    return kv::FindOnAllFloors(WallFloors(), test, progress);
}

kv::TIOResult RewriteAllFloors(const std::function<bool(int)>& edit, const kv::TFloorProgress& progress,
                               int* changed) {
    return kv::RewriteAllFloors(WallFloors(), edit, progress, changed);
}

} // namespace kvw2
