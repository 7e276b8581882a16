// Building data, floor data and the items of every floor in one table.
#include "mainwin/MainForm.h"

namespace kv6 {

// The handlers in this file have empty bodies: calling one changes neither the building data nor
// the change counters, and opens no dialog.
void TMainForm::GlobalData1Click() {}
void TMainForm::KaiData1Click() {}
// The int is left unnamed because the body does not read it, which also avoids an unused-parameter
// warning.
void TMainForm::EditAllKaiItem(int) {}
void TMainForm::EditStdColumn(int) {}
void TMainForm::AllSelCont1Click() {}
void TMainForm::AllKaidaka1Click() {}
void TMainForm::AllKaiName1Click() {}
void TMainForm::AllStdBeam1Click() {}
void TMainForm::AllStdSlab1Click() {}
void TMainForm::AllStdRoom1Click() {}
void TMainForm::AllGamma1Click() {}
void TMainForm::AllFinRC1Click() {}
void TMainForm::AllFinS1Click() {}
void TMainForm::AllBeamS1Click() {}
void TMainForm::AllFc1Click() {}
void TMainForm::AllBetaE1Click() {}
void TMainForm::AllBetaZ1Click() {}
void TMainForm::AllZWall1Click() {}
void TMainForm::AllStdColX1Click() {}
void TMainForm::AllStdColY1Click() {}
void TMainForm::AllEq1Click() {}
void TMainForm::AllEq2Click() {}

} // namespace kv6
