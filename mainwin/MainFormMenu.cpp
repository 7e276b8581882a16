// The main menu of the main window, built from the menu table.
#include "mainwin/CommandGuard.h"
#include "mainwin/Commands.h"
#include "mainwin/MainForm.h"
#include "mainwin/MenuTable.h"
#include "model/TableItems.h"

#include <QKeySequence>
#include <QMenuBar>
#include <array>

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
    return RunGuarded(row.Name, [this, &row] {
        TMenuContext context{*this, *fCommands};
        row.Handler(context);
    });
}

bool TMainForm::RunCommand(const char* name) {
    const TMenuRow* row = FindMenuRow(name);
    return row && RunCommand(*row);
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
