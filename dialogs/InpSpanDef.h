#pragma once
// The naming dialog of the new-building wizard, under KV6's names; created at
// start-up.
#include "common/gui/InpSpanDef.h"

namespace kv6 {

using kv::TInpSpanDefDlg;

extern TInpSpanDefDlg* InpSpanDefDlg;

} // namespace kv6
