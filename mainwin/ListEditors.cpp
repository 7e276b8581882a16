// The section and load list editors of the definition menu.
#include "mainwin/MainForm.h"

namespace kv6 {

void TMainForm::DefCol1Click() {}
void TMainForm::DefBeam1Click() {}
void TMainForm::DefSubBeam1Click() {}
void TMainForm::DefSlab1Click() {}
void TMainForm::DefBeamLoad1Click() {}
void TMainForm::SetColList() {}
void TMainForm::SetBeamList() {}
void TMainForm::SetSubBeamList() {}
void TMainForm::SetSlabList() {}
void TMainForm::SetBeamLoadList() {}
void TMainForm::SyncOverView(int) {}
void TMainForm::OverView1Click() {}

} // namespace kv6
