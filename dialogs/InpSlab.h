#pragma once
// The slab-mark chooser of the floor-framing editor, under KV6's names;
// created at start-up.
#include "common/gui/InpSlab.h"

namespace kv6 {

using kv::TInpSlabDlg;

extern TInpSlabDlg* InpSlabDlg;

} // namespace kv6
