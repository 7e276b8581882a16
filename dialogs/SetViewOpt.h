#pragma once
// The plan display settings, under KV6's names; created at start-up.
#include "common/gui/SetViewOpt.h"

namespace kv6 {

using kv::TSetViewOptDlg;
using kv::ViewColorNames;
using kv::ViewColors;

extern TSetViewOptDlg* SetViewOptDlg;

} // namespace kv6
