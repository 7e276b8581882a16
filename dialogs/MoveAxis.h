#pragma once
// The form "スパン長の変更", shared with the wall-type edition, under KV6's names;
// created at start-up with KV6's button captions.
#include "common/gui/MoveAxis.h"

namespace kv6 {

using kv::TMoveAxisDlg;

extern TMoveAxisDlg* MoveAxisDlg;

} // namespace kv6
