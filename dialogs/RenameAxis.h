#pragma once
// The form "軸名称の変更", shared with the wall-type edition, under KV6's names;
// created at start-up with KV6's button captions.
#include "common/gui/RenameAxis.h"

namespace kv6 {

using kv::TRenameAxisDlg;

extern TRenameAxisDlg* RenameAxisDlg;

} // namespace kv6
