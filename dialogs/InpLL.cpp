#include "dialogs/InpLL.h"

namespace kv6 {

TInpLLDlg* InpLLDlg = nullptr;

} // namespace kv6
