#pragma once
// The archive member-name box, under KV6's names; created at start-up.
#include "common/gui/WriteZip.h"

namespace kv6 {

using kv::TWriteZipDlg;

extern TWriteZipDlg* WriteZipDlg;

} // namespace kv6
