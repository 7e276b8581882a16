#pragma once
// KV6's side of the live-load table "建築基準法による積載荷重": the shared
// table of common/gui/InpLL.h and its hand-over to the floor load editor
// (common/gui/DefSlab.h) under KV6's names, and the form made at start-up.
#include "common/gui/DefSlab.h"
#include "common/gui/InpLL.h"

namespace kv6 {

using kv::ApplyLiveLoads;
using kv::FillLiveLoads;
using kv::kLLAverage;
using kv::kLLDirect;
using kv::kLLSame;
using kv::LiveLoadRows;
using kv::LiveLoadValues;
using kv::RunInpLLDlg;
using kv::TInpLLDlg;

extern TInpLLDlg* InpLLDlg;

} // namespace kv6
