// Column and girder input on the selected members of the current floor.
#include "mainwin/MainForm.h"

namespace kv6 {

void TMainForm::InputColumn() {}
void TMainForm::InputBeam() {}

} // namespace kv6
