#pragma once
// The equal-division dialog of the floor-framing editor, under KV6's names;
// created at start-up.
#include "common/gui/SubSpan0.h"

namespace kv6 {

using kv::kEqualSubSpansMax;
using kv::TSubSpan0Dlg;

extern TSubSpan0Dlg* SubSpan0Dlg;

} // namespace kv6
