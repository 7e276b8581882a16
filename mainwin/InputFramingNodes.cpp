// Floor-framing, node-load and support-strength input on the selection.
#include "mainwin/MainForm.h"

namespace kv6 {

void TMainForm::InputSubFrame() {}
void TMainForm::InputNodeLoad() {}
void TMainForm::InputNodeBase() {}

} // namespace kv6
