// Adding, moving, deleting and renaming the grid axes over every floor.
#include "mainwin/MainForm.h"

namespace kv6 {

void TMainForm::AddAxis(int) {}
void TMainForm::MoveAxis(int) {}
void TMainForm::DeleteAxis(int) {}
void TMainForm::EditAxisName(int) {}
void TMainForm::MoveAxisX1Click() {}
void TMainForm::MoveAxisY1Click() {}
void TMainForm::AddAxisY1Click() {}
void TMainForm::AddAxisX1Click() {}
void TMainForm::DelAxisY1Click() {}
void TMainForm::DelAxisX1Click() {}
void TMainForm::NameAxisY1Click() {}
void TMainForm::NameAxisX1Click() {}

} // namespace kv6
