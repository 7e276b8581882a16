// KVW2's File menu of the document commands (their steps are the documents
// service's, walltype/mainwin/FormDocuments.h).
#include "walltype/mainwin/FormDocuments.h"
#include "walltype/mainwin/MainForm.h"

namespace kvw2 {

// Registers the document commands under their menu item names. The handlers hold only the window
// and call Documents() when a command runs, so registering asks nothing of the service.
void TMainForm::BuildDocumentCommands() {
    fCommands.Set(QStringLiteral("New1"), [this] { Documents().New(); });
    fCommands.Set(QStringLiteral("Open1"), [this] { Documents().Open(); });
    fCommands.Set(QStringLiteral("Save1"), [this] { Documents().Save(); });
    fCommands.Set(QStringLiteral("SaveAs1"), [this] { Documents().SaveAs(); });
    fCommands.Set(QStringLiteral("Zip1"), [this] { Documents().SaveIntoArchive(); });
    static const char* const names[5] = {"MenuRecent1Click", "MenuRecent2Click", "MenuRecent3Click",
                                         "MenuRecent4Click", "MenuRecent5Click"};
    // Items and recent files both count from 1: i = 0 gives MenuRecent1 and file 1, i = 4 gives
    // MenuRecent5 and file 5. The handler copies i, because the loop variable is gone when the
    // command runs.
    for (int i = 0; i < 5; ++i)
        fCommands.Set(QStringLiteral("MenuRecent%1").arg(i + 1), [this, i] { Documents().OpenRecentFile(i + 1); }, {}, names[i]);
    // Leaving goes through the window itself, not the documents service, because the window also
    // has to close.
    fCommands.Set(QStringLiteral("Exit1"), [this] { Exit1Click(); }, {}, "Exit1Click");
}

} // namespace kvw2
