#pragma once
// The form "軸の追加", shared with the wall-type edition, under KV6's names;
// created at start-up with KV6's button captions.
#include "common/gui/AddAxis.h"

namespace kv6 {

using kv::TAddAxisDlg;

extern TAddAxisDlg* AddAxisDlg;

} // namespace kv6
