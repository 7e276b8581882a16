#pragma once
// KV6's slab bar entry dialog "スラブ配筋の入力": the form both editions
// share (common/gui/InpSlabBarData.h) and KV6's instance made at start-up.
#include "common/gui/InpSlabBarData.h"

namespace kv6 {

using kv::ParseSlabBarEntry;
using kv::SlabBarEntryText;
using kv::SlabBarNames;
using kv::TInpSlabBarDataDlg;
using kv::TInpSlabBarDataForm;
using kv::TSlabBarSet;

extern TInpSlabBarDataDlg* InpSlabBarDataDlg;

} // namespace kv6
