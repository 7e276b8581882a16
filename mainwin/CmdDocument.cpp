// The document commands that the window carries out (new, open, save,
// recent files, exit), and printing, built with its dialogs and the report
// engine.
#include "mainwin/Commands.h"

namespace kv6 {

void TDocumentCommands::New1Click() {
    Host.NewDocument();
}
void TDocumentCommands::Open1Click() {
    Host.OpenDocument();
}
void TDocumentCommands::Save1Click() {
    Host.SaveDocument();
}
void TDocumentCommands::SaveAs1Click() {
    Host.SaveDocumentAs();
}

void TDocumentCommands::MenuRecent1Click() {
    Host.OpenRecentDocument(1);
}
void TDocumentCommands::MenuRecent2Click() {
    Host.OpenRecentDocument(2);
}
void TDocumentCommands::MenuRecent3Click() {
    Host.OpenRecentDocument(3);
}
void TDocumentCommands::MenuRecent4Click() {
    Host.OpenRecentDocument(4);
}
void TDocumentCommands::MenuRecent5Click() {
    Host.OpenRecentDocument(5);
}

void TDocumentCommands::Exit1Click() {
    if (!Host.AskSaveQuestion()) return;
    Host.SaveSettings();
    Host.CloseWindow();
}

void TDocumentCommands::PrintStyle1Click() {
    Host.PrintStyleReport();
}
void TDocumentCommands::Preview1Click() {
    Host.PreviewReport();
}
void TDocumentCommands::Print1Click() {
    Host.PrintReport();
}

} // namespace kv6
