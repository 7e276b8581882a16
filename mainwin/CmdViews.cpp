// View windows and tool bars; built with those windows.
#include "mainwin/Commands.h"

namespace kv6 {

void TViewCommands::OverView1Click() {}
void TViewCommands::Docking1Click() {}
void TViewCommands::ToolWin1Click() {}
void TViewCommands::ToolBarCtr1Click() {}
void TViewCommands::ToolBatCtr2Click() {}
void TViewCommands::ToolBarCtr3Click() {}

} // namespace kv6
