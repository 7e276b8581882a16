#include "common/gui/Commands.h"

#include "common/CommandGuard.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace kv {

void TCommands::Set(const QString& name, THandler handler, TRule enable, const char* guard) {
    fCommands[name] = {std::move(handler), std::move(enable), guard ? QByteArray(guard) : name.toLatin1()};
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
    if (fHeld && fHeld()) return false;
    const auto it = fCommands.find(name);
    if (it == fCommands.end() || !it->second.Handler) return false;
    // Copies: the command may register commands again while it runs.
    const QByteArray guard = it->second.Guard;
    const THandler handler = it->second.Handler;
    return RunGuarded(guard.constData(), handler);
}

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
        if (*name) action->setObjectName(QString::fromLatin1(name));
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

void TCommands::ApplyEnableRules() const {
    for (const auto& [name, item] : fActions) item.first->setEnabled(Enabled(item.second));
}

} // namespace kv
