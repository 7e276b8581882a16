#pragma once
// The archive member list, under KV6's names; created at start-up.
#include "common/gui/ReadZip.h"

namespace kv6 {

using kv::TReadZipDlg;

extern TReadZipDlg* ReadZipDlg;

} // namespace kv6
