#pragma once
// KV6's side of the live-load table "建築基準法による積載荷重": the shared
// table of common/gui/InpLL.h under KV6's names, and its hand-over to KV6's
// floor load editor.
#include "common/gui/InpLL.h"

namespace kv6 {

class TDefSlabDlg;

using kv::FillLiveLoads;
using kv::kLLAverage;
using kv::kLLDirect;
using kv::kLLSame;
using kv::LiveLoadRows;
using kv::LiveLoadValues;
using kv::TInpLLDlg;

extern TInpLLDlg* InpLLDlg;

// The chosen row into the editor's live-load fields and the totals shown
// again; nothing when the row holds no values.
void ApplyLiveLoads(TDefSlabDlg& slab, const QString& row, int method);
// LabelInpLLClick: opens the table 100 pixels right of and below the editor
// and applies "完了".
void RunInpLLDlg(TDefSlabDlg& slab);

} // namespace kv6
