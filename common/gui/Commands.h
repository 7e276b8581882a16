#pragma once
// The one command mechanism of both main windows.  A window registers each
// command by name with its handler and, where it has one, its enable rule;
// every command runs through RunGuarded.  The menus come from the edition's
// table of rows (level, kind, name, caption, shortcut): each item runs the
// command of its name, and the window finds the menus and items it made by
// their names.  The tool buttons are bound to commands by name as well, and
// the mode panels and tool windows run the same commands by name.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>

class QAbstractButton;
class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace kv {

enum class TMenuKind : uint8_t { Menu, Item, Separator };

class TCommands {
public:
    using THandler = std::function<void()>;
    using TRule = std::function<bool()>;

    // Registers command name, replacing one of that name.  enable: when the
    // command may run from its menu item (unset: always).  guard: the name a
    // failure is reported and logged under (nullptr: name itself).
    void Set(const QString& name, THandler handler, TRule enable = {}, const char* guard = nullptr);
    bool Has(const QString& name) const;
    // Registered and its rule holds.
    bool Enabled(const QString& name) const;
    // Runs command name through RunGuarded; false when there is none, while
    // the commands are held, or when it failed (the user has been told).
    bool Run(const QString& name) const;
    // The same, its failure reported and logged under guard.
    bool Run(const QString& name, const char* guard) const;
    // While held() is true no command runs (a calculation run disables the
    // menus, and their shortcuts must not reach the commands either).
    void SetHold(std::function<bool()> held) { fHeld = std::move(held); }
    // Command name runs also while the commands are held.
    void RunWhileHeld(const QString& name);

    // Builds the rows of an edition's menu table, top to bottom, into bar.
    // Level 1 rows are the menus of the bar, level 2 their rows, level 3 a
    // submenu's rows.  A row type has Level, Kind, Name (object name and
    // command; empty: none), Caption (UTF-8) and Shortcut, and may have
    // Command, the command an item runs when not its own name.  made(row,
    // menu, action) hands each row's menu or action to the window.
    template <class Row, class Made>
    void BuildMenus(QMenuBar* bar, QObject* context, std::span<const Row> rows, Made made) {
        BuildRows(bar, nullptr, context, rows, made);
    }
    // The same into a pop-up menu, whose rows are level 2.
    template <class Row, class Made>
    void BuildMenus(QMenu* popup, QObject* context, std::span<const Row> rows, Made made) {
        BuildRows(nullptr, popup, context, rows, made);
    }
    // The menu or action (item or named separator) a table row of that name
    // made (nullptr: none).
    QMenu* Menu(const QString& name) const;
    QAction* Action(const QString& name) const;
    // A rule for the menu (its item in the parent menu or bar) of that name.
    void SetMenuRule(const QString& menu, TRule rule);
    // Applies the rules: each item the table made whose command has a rule
    // is enabled when it holds, and so is each menu with a rule.  Items and
    // menus without a rule are left as the window's own code set them.
    void ApplyEnableRules() const;

    // Binds button to command: a click runs it, its failure reported and
    // logged under guard (nullptr: the command's own guard name).  The
    // button is enabled when the command is registered.
    void Bind(QAbstractButton* button, const QString& command, const char* guard = nullptr);
    // button is bound to a registered command (false: not bound).
    bool HasBound(const QAbstractButton* button) const;

private:
    struct TCommand {
        THandler Handler;
        TRule Enable;
        QByteArray Guard;
        bool WhileHeld = false;
    };
    template <class Row, class Made>
    void BuildRows(QMenuBar* bar, QMenu* popup, QObject* context, std::span<const Row> rows, Made& made) {
        std::array<QMenu*, 4> open{nullptr, popup, nullptr, nullptr};
        for (const Row& r : rows) {
            QMenu* menu = nullptr;
            QAction* action = nullptr;
            AddRow(bar, context, open, r.Level, r.Kind, r.Name, r.Caption, r.Shortcut, CommandOf(r), menu,
                   action);
            made(r, menu, action);
        }
    }
    template <class Row> static const char* CommandOf(const Row& r) {
        if constexpr (requires { r.Command; }) return r.Command && *r.Command ? r.Command : r.Name;
        else return r.Name;
    }
    void AddRow(QMenuBar* bar, QObject* context, std::array<QMenu*, 4>& open, int level, TMenuKind kind,
                const char* name, const char* caption, const char* shortcut, const char* command, QMenu*& menu,
                QAction*& action);

    std::map<QString, TCommand> fCommands;
    std::function<bool()> fHeld;
    std::map<QString, QMenu*> fMenus;
    // The items and the command each runs.
    std::map<QString, std::pair<QAction*, QString>> fActions;
    std::map<QString, TRule> fMenuRules;
    // The buttons and the command each runs.
    std::map<const QAbstractButton*, QString> fButtons;
};

} // namespace kv
