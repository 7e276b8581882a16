/*
 * Keeps a window's commands in a map by name and connects menu items and buttons to them. A click
 * carries just the command name, which Run looks up at that moment, so a command registered again
 * later also takes effect for menus and buttons already built. Has, Enabled and Run treat an entry
 * without a handler as missing. Enable rules reach the menu items when ApplyEnableRules is called;
 * Run itself asks the hold, not the rule.
 */
#include "common/gui/Commands.h"

#include "common/CommandGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace kv {

void TCommands::Set(const QString& name, THandler handler, TRule enable, const char* guard) {
    // Handler, rule and guard are replaced but WhileHeld is left alone, so RunWhileHeld may come
    // before or after Set and outlasts a new registration.
    TCommand& c = fCommands[name];
    c.Handler = std::move(handler);
    c.Enable = std::move(enable);
    c.Guard = guard ? QByteArray(guard) : name.toLatin1();
}

void TCommands::RunWhileHeld(const QString& name) {
    fCommands[name].WhileHeld = true;
}

bool TCommands::Has(const QString& name) const {
    const auto it = fCommands.find(name);
    return it != fCommands.end() && it->second.Handler;
}

bool TCommands::Enabled(const QString& name) const {
    const auto it = fCommands.find(name);
    if (it == fCommands.end() || !it->second.Handler) return false;
    return !it->second.Enable || it->second.Enable();
}

bool TCommands::Run(const QString& name) const {
    return Run(name, nullptr);
}

bool TCommands::Run(const QString& name, const char* guard) const {
    const auto it = fCommands.find(name);
    if (it == fCommands.end() || !it->second.Handler) return false;
    if (fHeld && !it->second.WhileHeld && fHeld()) return false;
    // Copies: the command may register commands again while it runs.
    const QByteArray guardName = guard ? QByteArray(guard) : it->second.Guard;
    const THandler handler = it->second.Handler;
    return RunGuarded(guardName.constData(), handler);
}

// Adds one table row. open holds the latest menu of each level, and a row of level n goes into
// open[n - 1]: a level 3 item lands in the level 2 submenu opened last. A menu row must therefore
// come before the rows inside it, and items and separators need at least level 2, since they have
// no bar to fall back on.
void TCommands::AddRow(QMenuBar* bar, QObject* context, std::array<QMenu*, 4>& open, int level, TMenuKind kind,
                       const char* name, const char* caption, const char* shortcut, const char* command,
                       QMenu*& menu, QAction*& action) {
    QMenu* parent = level > 1 ? open[static_cast<std::size_t>(level - 1)] : nullptr;
    const QString text = QString::fromUtf8(caption);
    switch (kind) {
    case TMenuKind::Menu:
        menu = parent ? parent->addMenu(text) : bar->addMenu(text);
        menu->setObjectName(QString::fromLatin1(name));
        fMenus[menu->objectName()] = menu;
        open[static_cast<std::size_t>(level)] = menu;
        break;
    case TMenuKind::Separator:
        action = parent->addSeparator();
        // A named separator is found by its name like an item; it runs nothing.
        if (*name) {
            action->setObjectName(QString::fromLatin1(name));
            fActions[action->objectName()] = {action, QString()};
        }
        break;
    case TMenuKind::Item: {
        action = parent->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (*shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        const QString target = QString::fromLatin1(command);
        fActions[action->objectName()] = {action, target};
        QObject::connect(action, &QAction::triggered, context, [this, target] { Run(target); });
        break;
    }
    }
}

QMenu* TCommands::Menu(const QString& name) const {
    const auto it = fMenus.find(name);
    return it == fMenus.end() ? nullptr : it->second;
}

QAction* TCommands::Action(const QString& name) const {
    const auto it = fActions.find(name);
    return it == fActions.end() ? nullptr : it->second.first;
}

void TCommands::SetMenuRule(const QString& menu, TRule rule) {
    fMenuRules[menu] = std::move(rule);
}

void TCommands::ApplyEnableRules() const {
    for (const auto& [name, item] : fActions) {
        const auto it = fCommands.find(item.second);
        if (it != fCommands.end() && it->second.Enable) item.first->setEnabled(Enabled(item.second));
    }
    for (const auto& [name, rule] : fMenuRules)
        if (QMenu* menu = Menu(name); menu && rule) menu->menuAction()->setEnabled(rule());
}

void TCommands::Bind(QAbstractButton* button, const QString& command, const char* guard) {
    if (!button) return;
    fButtons[button] = command;
    // The click handler keeps its own copy of guard, since the pointer need not outlive this call.
    // An empty copy stands for nullptr and selects the command's own guard name.
    const QByteArray guardName = guard ? QByteArray(guard) : QByteArray();
    QObject::connect(button, &QAbstractButton::clicked, button, [this, command, guardName] {
        Run(command, guardName.isEmpty() ? nullptr : guardName.constData());
    });
    // Decided once, here: a command registered after Bind does not enable the button by itself, so
    // Set comes first.
    button->setEnabled(Has(command));
}

bool TCommands::HasBound(const QAbstractButton* button) const {
    const auto it = fButtons.find(button);
    return it != fButtons.end() && Has(it->second);
}

} // namespace kv
