#pragma once
// The clipped drawing primitives of the report's drawings live with the
// report machinery both editions share; KV6's drawing units reach them
// under their own namespace.
#include "common/report/PlanClip.h"

namespace kv6 {

using kv::ClipCrossing;
using kv::ClipLine;
using kv::ClipVisible;
using kv::DrawClampedQuad;
using kv::DrawClipQuad;
using kv::DrawPinMarks;
using kv::InClip;
using kv::PinRadius;
using kv::TClipQuad;

} // namespace kv6
