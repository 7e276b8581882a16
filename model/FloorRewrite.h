#pragma once
// The all-floors passes of common/FloorRewrite.h over KV6's floor files
// (floors 0..JikuKaiNum[2], loaded with LoadFloor(k, 1)).
//
// Both leave the last floor they loaded in the current-floor tables; the
// caller loads its own floor again afterwards (ReloadCurrentFloor).
#include "common/FloorRewrite.h"
#include "model/IOResult.h"

#include <QString>
#include <functional>

namespace kv6 {

using kv::TFloorProgress;

// KV6's floor files as a kv::TFloorAccess.
kv::TFloorAccess& Kv6Floors();

// Loads floors 0..JikuKaiNum[2] in turn and runs test on each; stops at the
// first floor where test gives true and returns it, -1 when none did.  A
// floor file that cannot be read raises EInOutError.
int FindOnAllFloors(const std::function<bool(int floor)>& test, const TFloorProgress& progress = {});

// Path beside floor k's file that a rewrite writes the new floor record to
// before the files are replaced.
QString FloorRewritePath(int k);

// kv::RewriteAllFloors over KV6's floors.
TIOResult RewriteAllFloors(const std::function<bool(int floor)>& edit, const TFloorProgress& progress = {},
                           int* changed = nullptr);

// Loads floor k into the current-floor tables and derives it (UpdateFloor),
// as after a pass over all floors.
TIOResult ReloadCurrentFloor(int k);

} // namespace kv6
