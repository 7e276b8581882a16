#pragma once
// KV6's building-list windows (brace sections, exposed column bases,
// footings) on the list-window frame that both editions share.
#include "common/gui/ListWindow.h"

namespace kv6 {

using kv::TListWindowDlg;
using kv::TListWindowState;

} // namespace kv6
