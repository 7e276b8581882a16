#pragma once
// The form "節点の回転移動", shared with the wall-type edition, under KV6's names;
// created at start-up with KV6's button captions.
#include "common/gui/MoveNode2.h"

namespace kv6 {

using kv::DrawRotateGuide;
using kv::TMoveNode2Dlg;
using kv::TMoveNode2Form;

extern TMoveNode2Dlg* MoveNode2Dlg;

} // namespace kv6
