// Floor data, all-floor items and axis editing; built with their dialogs.
#include "mainwin/Commands.h"

namespace kv6 {

void TFloorCommands::KaiData1Click() {}
void TFloorCommands::AllSelCont1Click() {}
void TFloorCommands::AllKaidaka1Click() {}
void TFloorCommands::AllKaiName1Click() {}
void TFloorCommands::AllStdBeam1Click() {}
void TFloorCommands::AllStdSlab1Click() {}
void TFloorCommands::AllStdRoom1Click() {}
void TFloorCommands::AllGamma1Click() {}
void TFloorCommands::AllFinRC1Click() {}
void TFloorCommands::AllFinS1Click() {}
void TFloorCommands::AllBeamS1Click() {}
void TFloorCommands::AllFc1Click() {}
void TFloorCommands::AllBetaE1Click() {}
void TFloorCommands::AllBetaZ1Click() {}
void TFloorCommands::AllZWall1Click() {}
void TFloorCommands::AllStdColX1Click() {}
void TFloorCommands::AllStdColY1Click() {}
void TFloorCommands::AllEq1Click() {}
void TFloorCommands::AllEq2Click() {}
void TFloorCommands::MoveAxisX1Click() {}
void TFloorCommands::MoveAxisY1Click() {}
void TFloorCommands::AddAxisY1Click() {}
void TFloorCommands::AddAxisX1Click() {}
void TFloorCommands::DelAxisY1Click() {}
void TFloorCommands::DelAxisX1Click() {}
void TFloorCommands::NameAxisY1Click() {}
void TFloorCommands::NameAxisX1Click() {}

} // namespace kv6
