// The main menu of the main window, built from the menu table.
#include "common/gui/Commands.h"
#include "mainwin/Commands.h"
#include "mainwin/MainForm.h"
#include "mainwin/MemberInput.h"
#include "mainwin/MenuTable.h"
#include "mainwin/ViewPages.h"
#include "model/TableItems.h"

#include <QMenuBar>

namespace kv6 {

namespace {

// Member inputs that have no menu item of their own: the mode panels and
// the tool window run them by name.
struct TWindowCommand {
    const char* Name;
    void (TMemberInput::*Run)();
};
constexpr TWindowCommand kWindowCommands[] = {
    {"InputSubFrame", &TMemberInput::InputSubFrame},   {"InputColumn", &TMemberInput::InputColumn},
    {"InputBeam", &TMemberInput::InputBeam},           {"InputNodeLoad", &TMemberInput::InputNodeLoad},
    {"InputNodeBase", &TMemberInput::InputNodeBase},   {"InputNodeSup", &TMemberInput::InputNodeSup},
    {"InputNodeSame", &TMemberInput::InputNodeSame},   {"MoveNodePararel", &TMemberInput::MoveNodePararel},
    {"MoveNodeRotate", &TMemberInput::MoveNodeRotate}, {"MoveNodeHeight", &TMemberInput::MoveNodeHeight},
    {"BtnZWall", &TMemberInput::BtnZWallClick},
};

} // namespace

void TMainForm::BuildMenu() {
    // Shortcuts reach the commands also while a run has the menus disabled.
    fCommandsByName.SetHold([this] { return fState.bCalcRunning; });
    // The page rules of the rows, which SetPageCommands applies on each page.
    auto rule = [this](TEnableRule r) -> kv::TCommands::TRule {
        switch (r) {
        case TEnableRule::PlanPage:
            return [this] { return fPages->ViewContents() == kPagePlan; };
        case TEnableRule::NotTextPage:
            return [this] { return fPages->ViewContents() != kPageText; };
        case TEnableRule::Always:
            break;
        }
        return {};
    };
    for (const TMenuRow& r : MainMenuRows()) {
        const QString name = QString::fromLatin1(r.Name);
        if (r.Kind == TMenuKind::Item)
            fCommandsByName.Set(
                name, [this, &r] { r.Handler(*this, *fCommands); }, rule(r.Enable));
        if (r.Kind == TMenuKind::Menu && r.Enable != TEnableRule::Always)
            fCommandsByName.SetMenuRule(name, rule(r.Enable));
    }
    for (const TWindowCommand& c : kWindowCommands)
        fCommandsByName.Set(QString::fromLatin1(c.Name), [this, &c] { (fInput.get()->*c.Run)(); });
    // The window finds the menus and items by their rows' names (Commands()).
    fCommandsByName.BuildMenus(menuBar(), this, MainMenuRows(), [](const TMenuRow&, QMenu*, QAction*) {});
}

} // namespace kv6
