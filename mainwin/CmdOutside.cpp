// Result windows and outside programs; built with them.
#include "mainwin/Commands.h"

namespace kv6 {

void TOutsideCommands::MatView1Click() {}
void TOutsideCommands::Wind1Click() {}
void TOutsideCommands::Viewer1Click() {}
void TOutsideCommands::RunReport1Click() {}
void TOutsideCommands::Energy1Click() {}
void TOutsideCommands::Tools1Click() {}

} // namespace kv6
