// Building data, definition lists and member input; built with their dialogs.
#include "mainwin/Commands.h"

namespace kv6 {

void TInputCommands::GlobalData1Click() {}
void TInputCommands::MatData1Click() {}
void TInputCommands::DefCol1Click() {}
void TInputCommands::DefBeam1Click() {}
void TInputCommands::DefSubBeam1Click() {}
void TInputCommands::DefSlab1Click() {}
void TInputCommands::DefBeamLoad1Click() {}
void TInputCommands::InpData1Click() {}
void TInputCommands::PlaceCol1Click() {}
void TInputCommands::PlaceBeam1Click() {}
void TInputCommands::InpZWall1Click() {}

} // namespace kv6
