#pragma once
// KVW2's menus as tables: each row is a menu, a separator or a command with
// its caption and shortcut.  The window builds its menu bar and its pop-up
// menus from them through its commands (common/gui/Commands.h), which index
// what they made by the row's name; each item runs the command of its name
// (or of the menu item it stands for), which the window's units register.
// The tool buttons are bound to the commands the same way.
#include "common/gui/Commands.h"

#include <span>

namespace kvw2 {

struct TMenuRow {
    int Level;           // 1 the menu bar's menus (2 the pop-up's rows), 2 their rows, 3 a submenu's rows
    kv::TMenuKind Kind;
    const char* Name;    // object name and command (empty: none)
    const char* Caption; // UTF-8
    const char* Shortcut;
    const char* Command; // the command an item runs when not its own name (empty: its own)
};

// The menu bar, top to bottom.
std::span<const TMenuRow> MainMenuRows();
// The plan's pop-up menu and the message list's.
std::span<const TMenuRow> PlanPopupRows();
std::span<const TMenuRow> MessagePopupRows();

// A tool button (its object name) and the command it runs; a failure is
// reported under the button's name.
struct TButtonRow {
    const char* Button;
    const char* Command;
};
// The tool buttons of the three bars.
std::span<const TButtonRow> ToolButtonRows();

} // namespace kvw2
