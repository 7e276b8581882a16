#pragma once
// The form "節点の平行移動", shared with the wall-type edition, under KV6's names;
// created at start-up with KV6's button captions.
#include "common/gui/MoveNode1.h"

namespace kv6 {

using kv::DrawMoveGuide;
using kv::kMoveDown;
using kv::kMoveEdits;
using kv::kMoveLeft;
using kv::kMoveRight;
using kv::kMoveUp;
using kv::MoveEditShown;
using kv::TMoveEdit;
using kv::TMoveNode1Dlg;
using kv::TMoveNode1Form;

extern TMoveNode1Dlg* MoveNode1Dlg;

} // namespace kv6
