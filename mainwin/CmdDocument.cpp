// The document commands that the window carries out (new, open, save,
// recent files, exit), and printing, built with its dialogs and the report
// engine.
#include "mainwin/Commands.h"

namespace kv6 {

void TDocumentCommands::Exit1Click() {
    if (!Host.AskSaveQuestion()) return;
    Host.SaveSettings();
    Host.CloseWindow();
}

} // namespace kv6
