// The two dock sites of KVW2's main window (the top band of bars and the
// left site of the tool boxes), the docking and floating of the tool boxes,
// the placing of a mode box, the tool window switch and the debug window.
#include "walltype/mainwin/DockSite.h"

#include "common/CommandGuard.h"
#include "common/gui/DockGrip.h"
#include "common/gui/ModePanels.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ModeMat.h"
#include "walltype/mainwin/ModeMemb.h"
#include "walltype/mainwin/ModeNode.h"
#include "walltype/mainwin/ModeRslt.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ViewPages.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>

namespace kvw2 {

// Moves the tool boxes between the left site and floating windows, keeping bDocking1, one show
// counter per box and the Docking1 command in step. A mode change arrives through Place, which
// docks or floats a box as bDocking1 says. The grab bar leads to FloatDockedBox, and a floating
// box brought back to the site leads to DockFloatingBox. PageControl1DockDrop and
// PageControl1UnDock do the bookkeeping these paths share. BuildDocking has to run first, since it
// connects the commands and the grab bar.
TDockSite::TDockSite(TMainForm& form)
    : fForm(form), fWidgets(form.Widgets()), fState(form.State()), fSettings(form.Settings()) {}

void TDockSite::BuildDocking() {
    fForm.Commands().Set(QStringLiteral("Docking1"), [this] { Docking1Click(); });
    fForm.Commands().Set(QStringLiteral("ToolWin1"), [this] { ToolWin1Click(); });
    fForm.Commands().Action(QStringLiteral("Docking1"))->setEnabled(!fSettings.bDocking1);
    // The grab bar on top of the site floats the box docked there.
    auto* grip =
        new kv::TDockGrip(fWidgets.PageControl1, [this](QWidget* w, QPoint at) { FloatDockedBox(w, at); });
    // Index 0 keeps the grip above the boxes, which are appended to the same layout later.
    if (auto* box = qobject_cast<QBoxLayout*>(fWidgets.PageControl1->layout())) box->insertWidget(0, grip);
    for (QToolBar* bar : {fWidgets.PanelBar, fWidgets.PanelTool, fWidgets.PanelMode}) {
        // The band on top (the top tool bar area) is the bars' only site.
        bar->setAllowedAreas(ControlBar1GetSiteInfo(bar) ? Qt::TopToolBarArea : Qt::NoToolBarArea);
        // Double clicks on the bars.
        new kv::TEventHook(bar, [this](QEvent* event) {
            if (event->type() == QEvent::MouseButtonDblClick)
                kv::RunGuarded("ControlBar1DblClick", [this] { ControlBar1DblClick(); });
            return false;
        });
    }
}

// The cast only lets this const query share the lookup of DockedMark; nothing is written through
// the pointer.
int16_t TDockSite::Shown(const QWidget* box) const {
    const int16_t* mark = const_cast<TDockSite*>(this)->DockedMark(box);
    return mark ? *mark : 0;
}

void TDockSite::ForgetPlacings() {
    fShowMemb = fShowNode = fShowRslt = fShowMat = fShowFrame = fShowText = 0;
}

int16_t* TDockSite::DockedMark(const QWidget* box) {
    // Without this test a null box would compare equal to a box that has not been made yet and get
    // its counter.
    if (!box) return nullptr;
    if (box == fWidgets.ModeMembDlg) return &fShowMemb;
    if (box == fWidgets.ModeNodeDlg) return &fShowNode;
    if (box == fWidgets.ModeRsltDlg) return &fShowRslt;
    if (box == fWidgets.ModeMatDlg) return &fShowMat;
    if (box == dynamic_cast<const QWidget*>(ViewFrameDlg)) return &fShowFrame;
    if (box == dynamic_cast<const QWidget*>(ViewTextDlg)) return &fShowText;
    return nullptr;
}

void TDockSite::AllowDockReturn(QWidget* box) {
    kv::TDockReturn::Install(
        box, [this] { return kv::DockSiteZone(fWidgets.PageControl1); },
        [this](QWidget* w) { DockFloatingBox(w); });
}

void TDockSite::DockFloatingBox(QWidget* box) {
    // Only the site's own boxes, and only one that floats.
    if (!PageControl1GetSiteInfo(box) || box->parentWidget() == fWidgets.PageControl1) return;
    // Read before hide(), so that a box that was hidden when docked stays hidden afterwards.
    const bool shown = box->isVisible();
    box->hide();
    box->setParent(fWidgets.PageControl1, Qt::Widget);
    fWidgets.PageControl1->layout()->addWidget(box);
    // With the counter at 1, a later Place finds the box already docked and does not add it to the
    // layout again.
    if (int16_t* mark = DockedMark(box)) *mark = 1;
    fWidgets.PageControl1->show();
    PageControl1DockDrop(box);
    if (shown) box->show();
}

bool TDockSite::ControlBar1GetSiteInfo(const QWidget* DockClient) const {
    return DockClient && (DockClient == fWidgets.PanelBar || DockClient == fWidgets.PanelTool ||
                          DockClient == fWidgets.PanelMode);
}

bool TDockSite::PageControl1GetSiteInfo(const QWidget* DockClient) const {
    if (!DockClient) return false;
    // The tool boxes and the text page's view.
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             fWidgets.ModeMembDlg, fWidgets.ModeNodeDlg, fWidgets.ModeRsltDlg, fWidgets.ModeMatDlg,
             dynamic_cast<const QWidget*>(ViewTextDlg), dynamic_cast<const QWidget*>(ViewFrameDlg)})
        if (w && w == DockClient) return true;
    return false;
}

void TDockSite::PageControl1DockDrop(QWidget* Source) {
    if (!PageControl1GetSiteInfo(Source)) return;
    fSettings.bDocking1 = true;
    if (QAction* docking = fForm.Commands().Action(QStringLiteral("Docking1"))) docking->setEnabled(false);
}

// The argument is not used: the counter to clear follows from the page and mode displayed. On the
// plan page in mode 2, for example, fShowNode goes back to 0, so that the next docked Place puts
// the node box into the site again.
void TDockSite::PageControl1UnDock(QWidget*) {
    fSettings.bDocking1 = false;
    fWidgets.PageControl1->hide();
    if (QAction* docking = fForm.Commands().Action(QStringLiteral("Docking1")))
        docking->setEnabled(fForm.Commands().Has(QStringLiteral("Docking1")));
    // The show flag of what is displayed.
    if (fForm.Pages().ViewContents() == 0) {
        switch (fForm.Modes().ViewMode()) {
        case 0:
        case 1:
            fShowMemb = 0;
            break;
        case 2:
            fShowNode = 0;
            break;
        case 3:
            fShowRslt = 0;
            break;
        default:
            fShowMat = 0;
            break;
        }
    } else if (fForm.Pages().ViewContents() == 1) {
        fShowFrame = 0;
    } else {
        fShowText = 0;
    }
}

void TDockSite::FloatDockedBox(QWidget* Client, QPoint pos) {
    if (!Client || Client->parentWidget() != fWidgets.PageControl1) return;
    // The size it had in the site, at least what its contents need.
    const QSize size = Client->size().expandedTo(Client->sizeHint()).expandedTo(Client->minimumSizeHint());
    // Comes after the size is taken, because it hides the site around the box.
    PageControl1UnDock(Client);
    Client->hide();
    if (fWidgets.PageControl1->layout()) fWidgets.PageControl1->layout()->removeWidget(Client);
    // Qt::Tool makes the box a window of its own above the main window. Size and position are set
    // after this, since a position inside the site means nothing for a window.
    Client->setParent(&fForm, Qt::Tool);
    Client->resize(size);
    Client->move(pos);
    Client->show();
    // Read back after show(), so the place the box really got is kept; Place moves a floating box
    // there.
    fSettings.ModeDlgLeft = Client->x();
    fSettings.ModeDlgTop = Client->y();
    AllowDockReturn(Client);
}

void TDockSite::Place(QWidget* box) {
    if (!box) return;
    int16_t unused = 0;
    int16_t* mark = DockedMark(box);
    // A widget without a counter works on the local zero, so in the docked case it is added to the
    // site at each call.
    int16_t& counter = mark ? *mark : unused;
    if (fSettings.bDocking1) {
        // The box enters the layout only on the first docked call: fShowNode goes from 0 to 1, and
        // a second call for the node box skips this and merely shows it.
        if (counter == 0) {
            ++counter;
            box->setParent(fWidgets.PageControl1, Qt::Widget);
            fWidgets.PageControl1->layout()->addWidget(box);
        }
        fWidgets.PageControl1->show();
        PageControl1DockDrop(box);
    } else {
        // Docking was switched off while this box still sat in the site. It becomes a window
        // first, and its counter returns to 0 so that it can be docked again later.
        if (box->parentWidget() == fWidgets.PageControl1) {
            box->setParent(&fForm, Qt::Tool);
            counter = 0;
        }
        box->move(fSettings.ModeDlgLeft, fSettings.ModeDlgTop);
        AllowDockReturn(box);
    }
    box->show();
}

void TDockSite::Docking1Click() {
    // Set before ChangeMode, which reaches Place and reads it there to decide between docking and
    // floating.
    fSettings.bDocking1 = true;
    fWidgets.PageControl1->show();
    // The floating member box stays up through a change between modes 0
    // and 1; hidden here, the mode change docks it.
    if (fForm.Modes().ViewMode() < 2 && fWidgets.ModeMembDlg) fWidgets.ModeMembDlg->hide();
    fForm.Modes().ChangeMode();
    if (QAction* docking = fForm.Commands().Action(QStringLiteral("Docking1"))) docking->setEnabled(false);
}

void TDockSite::ToolWin1Click() {
    if (fShowTool) {
        fShowTool = false;
        if (fWidgets.ToolDlg) fWidgets.ToolDlg->hide();
    } else {
        fShowTool = true;
        if (!fWidgets.ToolDlg) fForm.MakeToolWindow();
        // The lists are refilled and the page chosen before the window appears, so it does not
        // come up with old contents.
        fWidgets.ToolDlg->UpdateAll();
        fWidgets.ToolDlg->ShowPage(fForm.Modes().ViewMode());
        fWidgets.ToolDlg->show();
    }
    fForm.Commands().Action(QStringLiteral("ToolWin1"))->setChecked(fShowTool);
}

void TDockSite::ControlBar1DblClick() {
    ShowDebugWindow();
}

void TDockSite::ShowDebugWindow() {
    if (bDebugMode && fWidgets.DebugWindow) fWidgets.DebugWindow->show();
}

} // namespace kvw2
