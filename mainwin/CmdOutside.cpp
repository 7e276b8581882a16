// Result windows and outside programs; built with them.
#include "mainwin/Commands.h"

namespace kv6 {

void TOutsideCommands::MatView1Click() {}
void TOutsideCommands::ToolData1Click() {}

} // namespace kv6
