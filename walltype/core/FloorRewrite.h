#pragma once
// The all-floors passes of common/FloorRewrite.h over KVW2's floor files
// (floors 0..JikuKaiNum[2], loaded with LoadFloor(k, 1)).
//
// Both leave the last floor they loaded in the current-floor tables; the
// caller loads its own floor again afterwards.
#include "common/FloorRewrite.h"
#include "platform/IOResult.h"

#include <functional>

namespace kvw2 {

// KVW2's floor files as a kv::TFloorAccess.
kv::TFloorAccess& WallFloors();

// kv::FindOnAllFloors over KVW2's floors; raises EInOutError when a floor
// file cannot be read.
int FindOnAllFloors(const std::function<bool(int floor)>& test, const kv::TFloorProgress& progress = {});

// kv::RewriteAllFloors over KVW2's floors: the changed floors are written
// beside their files and replaced all together, or none is.
kv::TIOResult RewriteAllFloors(const std::function<bool(int floor)>& edit,
                               const kv::TFloorProgress& progress = {}, int* changed = nullptr);

} // namespace kvw2
