// The main menu of the main window, built from the menu table.
#include "common/CommandGuard.h"
#include "mainwin/Commands.h"
#include "mainwin/MainForm.h"
#include "mainwin/MenuTable.h"
#include "model/TableItems.h"

#include <QKeySequence>
#include <QMenuBar>
#include <array>
#include <cstring>

namespace kv6 {

void TMainForm::BuildMenu() {
    // open[level]: the menu that the rows of level + 1 go into.
    std::array<QMenu*, 4> open{};
    for (const TMenuRow& r : MainMenuRows()) {
        QMenu* parent = r.Level > 1 ? open[r.Level - 1] : nullptr;
        const QString caption = QString::fromUtf8(r.Caption);
        switch (r.Kind) {
        case TMenuKind::Menu: {
            QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
            m->setObjectName(QString::fromLatin1(r.Name));
            this->*r.MenuField = m;
            open[r.Level] = m;
            break;
        }
        case TMenuKind::Separator: {
            QAction* a = parent->addSeparator();
            if (r.ActionField) this->*r.ActionField = a;
            break;
        }
        case TMenuKind::Item: {
            QAction* a = parent->addAction(caption);
            a->setObjectName(QString::fromLatin1(r.Name));
            if (*r.Shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(r.Shortcut)));
            this->*r.ActionField = a;
            connect(a, &QAction::triggered, this, [this, &r] { RunCommand(r); });
            break;
        }
        }
    }
}

bool TMainForm::RunCommand(const TMenuRow& row) {
    // Shortcuts reach the commands also while a run has the menus disabled.
    if (bCalcRunning) return false;
    return kv::RunGuarded(row.Name, [this, &row] { row.Handler(*fCommands); });
}

namespace {

// Commands of the window that have no menu item of their own: the mode
// panels and the tool window run them by name.
struct TWindowCommand {
    const char* Name;
    void (TMainForm::*Run)();
};
constexpr TWindowCommand kWindowCommands[] = {
    {"InputSubFrame", &TMainForm::InputSubFrame},     {"InputColumn", &TMainForm::InputColumn},
    {"InputBeam", &TMainForm::InputBeam},             {"InputNodeLoad", &TMainForm::InputNodeLoad},
    {"InputNodeBase", &TMainForm::InputNodeBase},     {"InputNodeSup", &TMainForm::InputNodeSup},
    {"InputNodeSame", &TMainForm::InputNodeSame},     {"MoveNodePararel", &TMainForm::MoveNodePararel},
    {"MoveNodeRotate", &TMainForm::MoveNodeRotate},   {"MoveNodeHeight", &TMainForm::MoveNodeHeight},
    {"BtnZWall", &TMainForm::BtnZWallClick},
};

} // namespace

bool TMainForm::RunCommand(const char* name) {
    if (const TMenuRow* row = FindMenuRow(name)) return RunCommand(*row);
    for (const TWindowCommand& c : kWindowCommands) {
        if (std::strcmp(c.Name, name) != 0) continue;
        if (bCalcRunning) return false;
        return kv::RunGuarded(c.Name, [this, &c] { (this->*c.Run)(); });
    }
    return false;
}

void TMainForm::ApplyEnableRules() {
    const bool plan = ViewContents == kPagePlan;
    const bool notText = ViewContents != 3;
    for (const TMenuRow& r : MainMenuRows()) {
        if (r.Enable == TEnableRule::Always) continue;
        const bool on = r.Enable == TEnableRule::PlanPage ? plan : notText;
        if (r.MenuField && this->*r.MenuField) (this->*r.MenuField)->menuAction()->setEnabled(on);
        if (r.ActionField && this->*r.ActionField) (this->*r.ActionField)->setEnabled(on);
    }
}

} // namespace kv6
