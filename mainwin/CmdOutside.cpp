// Result windows and outside programs; built with them.
#include "mainwin/Commands.h"

namespace kv6 {

void TOutsideCommands::MatView1Click() {}

} // namespace kv6
