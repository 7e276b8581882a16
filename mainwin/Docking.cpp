// Tool bars, the docking of the mode panels and the tool window switch.
#include "mainwin/MainForm.h"

namespace kv6 {

void TMainForm::Docking1Click() {}
void TMainForm::ToolWin1Click() {}
void TMainForm::ToolBarCtr1Click() {}
void TMainForm::ToolBatCtr2Click() {}
void TMainForm::ToolBarCtr3Click() {}

} // namespace kv6
