// The document commands (new, open, save, recent files, the archives, exit)
// over the documents service, and printing, built with its dialogs and the
// report engine.
#include "common/gui/Documents.h"
#include "mainwin/Commands.h"

namespace kv6 {

namespace {

// The documents service of the window; nothing to do in a host without one.
template <class F> void WithDocuments(TCommandHost& host, F f) {
    if (kv::TDocuments* docs = host.Documents()) f(*docs);
}

} // namespace

void TDocumentCommands::New1Click() {
    WithDocuments(Host, [](kv::TDocuments& d) { d.New(); });
}
void TDocumentCommands::Open1Click() {
    WithDocuments(Host, [](kv::TDocuments& d) { d.Open(); });
}
void TDocumentCommands::Save1Click() {
    WithDocuments(Host, [](kv::TDocuments& d) { d.Save(); });
}
void TDocumentCommands::SaveAs1Click() {
    WithDocuments(Host, [](kv::TDocuments& d) { d.SaveAs(); });
}
void TDocumentCommands::Extract1Click() {
    WithDocuments(Host, [](kv::TDocuments& d) { d.OpenFromArchive(); });
}
void TDocumentCommands::Zip1Click() {
    WithDocuments(Host, [](kv::TDocuments& d) { d.SaveIntoArchive(); });
}

void TDocumentCommands::MenuRecent1Click() {
    WithDocuments(Host, [](kv::TDocuments& d) { d.OpenRecentFile(1); });
}
void TDocumentCommands::MenuRecent2Click() {
    WithDocuments(Host, [](kv::TDocuments& d) { d.OpenRecentFile(2); });
}
void TDocumentCommands::MenuRecent3Click() {
    WithDocuments(Host, [](kv::TDocuments& d) { d.OpenRecentFile(3); });
}
void TDocumentCommands::MenuRecent4Click() {
    WithDocuments(Host, [](kv::TDocuments& d) { d.OpenRecentFile(4); });
}
void TDocumentCommands::MenuRecent5Click() {
    WithDocuments(Host, [](kv::TDocuments& d) { d.OpenRecentFile(5); });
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
