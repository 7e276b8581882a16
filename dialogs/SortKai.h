#pragma once
// The order dialog, under KV6's names; created at start-up.
#include "common/gui/SortKai.h"

namespace kv6 {

using kv::kSortKaiMax;
using kv::TSortKaiDlg;

extern TSortKaiDlg* SortKaiDlg;

} // namespace kv6
