#pragma once
// The main menu as one table: each row is a menu, a separator or a command
// with its caption, shortcut, enabling rule and handler.  TMainForm registers
// each row's handler under the row's name in its commands (common/gui/
// Commands.h), which build the menu bar from the table and run every command
// through the guarded dispatcher; the mode panels and tool buttons run
// commands by their name.
#include "common/gui/Commands.h"

#include <QAction>
#include <QMenu>
#include <cstdint>
#include <span>

namespace kv6 {

class TMainForm;
struct TCommandSet;

using kv::TMenuKind;

// When a row is enabled; SetPageCommands applies the rules on each page.
enum class TEnableRule : uint8_t {
    Always,
    PlanPage,    // only on the plan page
    NotTextPage, // on every page but the text results
};

// A row's handler: the work of the command, in a service of the window
// (documents, floors, axes, plan view) or in one of its command units.
using TMenuHandler = void (*)(TMainForm&, TCommandSet&);

struct TMenuRow {
    int Level;           // 1 the menu bar's menus, 2 their rows, 3 a submenu's rows
    TMenuKind Kind;
    const char* Name;    // object name and command (empty: none)
    const char* Caption; // UTF-8
    const char* Shortcut;
    TEnableRule Enable;
    TMenuHandler Handler;
};

// The rows of the main menu, top to bottom.
std::span<const TMenuRow> MainMenuRows();
// The rows of the plan's pop-up menu and of the message list's.
std::span<const TMenuRow> PlanPopupRows();
std::span<const TMenuRow> MessagePopupRows();
// The command row named name of the main menu (nullptr when there is none).
const TMenuRow* FindMenuRow(const char* name);

} // namespace kv6
