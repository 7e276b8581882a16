// KV6's variables of the archive dialogs it shares with the wall-type
// edition (common/gui), each set while its form exists.
#include "mainwin/ReadZip.h"
#include "mainwin/WriteZip.h"

namespace kv6 {

TReadZipDlg* ReadZipDlg = nullptr;
TWriteZipDlg* WriteZipDlg = nullptr;

} // namespace kv6
