// Printing and the echo print; built with their dialogs and the report engine.
#include "mainwin/Commands.h"

namespace kv6 {

void TDocumentCommands::PrintStyle1Click() {}
void TDocumentCommands::Preview1Click() {}
void TDocumentCommands::Print1Click() {}

} // namespace kv6
