#pragma once
// The form "節点の高さ方向への移動", shared with the wall-type edition, under KV6's names;
// created at start-up with KV6's button captions.
#include "common/gui/MoveNode3.h"

namespace kv6 {

using kv::TMoveNode3Dlg;
using kv::TMoveNode3Form;

extern TMoveNode3Dlg* MoveNode3Dlg;

} // namespace kv6
