// Building data, definition lists and member input; built with their dialogs.
#include "mainwin/Commands.h"

namespace kv6 {

void TInputCommands::MatData1Click() {}

} // namespace kv6
