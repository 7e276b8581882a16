/*
 * Binds the shared all-floors passes to KV6's floor files. One adapter object without data of its
 * own loads, derives and writes floors through the global current-floor tables, and the free
 * functions hand it to the kv routines.
 */
#include "model/FloorRewrite.h"

#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"

namespace kv6 {

namespace {

class TKv6Floors final : public kv::TFloorAccess {
public:
    // JikuKaiNum[2] is the top floor's number, so 3 means four floors, 0..3.
    int FloorCount() const override { return JikuKaiNum[2] + 1; }
    void LoadFloor(int k) override { kv6::LoadFloor(k, 1); }
    QString FloorFile(int k) const override { return FloorFileName(k); }
    void DeriveFloor() override { UpdateFloor(); }
    // Writes the current floor tables to path as one floor record.
    void WriteFloor(const QString& path) override {
        kv::TBinaryFile& f = FileVar2;
        kv::TCheckGuard guard(f, kv::TIOCheck::Raise);
        f.Cancel();
        f.Create(path);
        try {
            WriteFloorData(1);
        } catch (...) {
            // The half-written file is given up before the exception goes on, so FileVar2 is free
            // for its next user.
            f.Cancel();
            throw;
        }
        // Close reports by its result, so a failure that shows only on closing is raised here.
        if (!f.Close()) throw kv::EInOutError(kv::ioWriteError, f.IOErrorText(), path);
    }
};

} // namespace

kv::TFloorAccess& Kv6Floors() {
    static TKv6Floors floors;
    return floors;
}

int FindOnAllFloors(const std::function<bool(int)>& test, const TFloorProgress& progress) {
    return kv::FindOnAllFloors(Kv6Floors(), test, progress);
}

QString FloorRewritePath(int k) {
    return kv::FloorRewritePath(FloorFileName(k));
}

TIOResult RewriteAllFloors(const std::function<bool(int)>& edit, const TFloorProgress& progress, int* changed) {
    return kv::RewriteAllFloors(Kv6Floors(), edit, progress, changed);
}

TIOResult ReloadCurrentFloor(int k) {
    return TIOResult::Of([k] {
        LoadFloor(k, 1);
        UpdateFloor();
    });
}

} // namespace kv6
