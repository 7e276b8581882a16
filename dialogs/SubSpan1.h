#pragma once
// The sub-span division dialog of the floor-framing editor, under KV6's
// names; created at start-up.
#include "common/gui/SubSpan1.h"

namespace kv6 {

using kv::DrawSubSpanGuide;
using kv::kSubSpanMaxValue;
using kv::kSubSpanValues;
using kv::ReadSubSpanValues;
using kv::SubSpanEditCount;
using kv::TSubSpan1Dlg;

extern TSubSpan1Dlg* SubSpan1Dlg;

} // namespace kv6
