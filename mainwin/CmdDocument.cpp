// The exit command: the save question, the settings written, the window
// closed.
#include "mainwin/Commands.h"

namespace kv6 {

void TDocumentCommands::Exit1Click() {
    if (!Host.AskSaveQuestion()) return;
    Host.SaveSettings();
    Host.CloseWindow();
}

} // namespace kv6
