#pragma once
// The form "軸の削除", shared with the wall-type edition, under KV6's names;
// created at start-up with KV6's button captions.
#include "common/gui/DelAxis.h"

namespace kv6 {

using kv::TDelAxisDlg;

extern TDelAxisDlg* DelAxisDlg;

} // namespace kv6
