// The left dock site of KV6's window: its dock rule, docking a dropped
// window, floating a docked one, the grab bar and the placing of the mode
// windows; the control bar's rule, the docking command and the tool window.
#include "mainwin/DockSite.h"

#include "common/gui/Commands.h"
#include "common/gui/DockGrip.h"
#include "mainwin/EditModes.h"
#include "mainwin/FormState.h"
#include "mainwin/ModeMat.h"
#include "mainwin/ModeMemb.h"
#include "mainwin/ModeNode.h"
#include "mainwin/ModeRslt.h"
#include "mainwin/ToolDlg.h"
#include "mainwin/ViewPages.h"
#include "model/TableItems.h"
#include "platform/ScreenFit.h"
#include "results/ViewFrame.h"
#include "results/ViewText.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QToolBar>
#include <initializer_list>

namespace kv6 {

TDockSite::TDockSite(QWidget& window, TFormWidgets& widgets, kv::TCommands& commands, TEditModes& modes,
                     const TViewPages& pages)
    : fWindow(window), fWidgets(widgets), fCommands(commands), fModes(modes), fPages(pages) {}

bool TDockSite::Takes(const QWidget* DockClient) const {
    // The ultimate-capacity window is docked only by the mode change.
    if (!DockClient) return false;
    for (const QWidget* w : std::initializer_list<const QWidget*>{ModeMembDlg, ModeNodeDlg, ModeRsltDlg,
                                                                  ModeMatDlg, ViewFrameDlg, ViewTextDlg})
        if (w && w == DockClient) return true;
    return false;
}

void TDockSite::Drop(QWidget* Source) {
    if (!Takes(Source)) return;
    if (Source->parentWidget() != fWidgets.PageControl1) {
        Source->setParent(fWidgets.PageControl1, Qt::Widget);
        fWidgets.PageControl1->layout()->addWidget(Source);
    }
    // The dropped window is docked now: its mark follows.
    const QWidget* windows[] = {ModeMembDlg, ModeNodeDlg, ModeRsltDlg, ModeMatDlg, ViewFrameDlg, ViewTextDlg};
    for (int k = 0; k < 6; ++k)
        if (windows[k] == Source && fShown[k] == 0) fShown[k] = 1;
    fDocking = true;
    fCommands.Action("Docking1")->setEnabled(false);
    fWidgets.PageControl1->show();
    ShowGrip(Source);
    Source->show();
}

void TDockSite::ShowGrip(const QWidget* w) {
    // The grab bar on top of the site names the window docked there.
    auto* grip = fWidgets.PageControl1->findChild<QLabel*>("DockGrip", Qt::FindDirectChildrenOnly);
    if (!grip) {
        grip = new kv::TDockGrip(fWidgets.PageControl1, [this](QWidget* w, QPoint at) { Float(w, at); });
        if (auto* box = qobject_cast<QBoxLayout*>(fWidgets.PageControl1->layout()))
            box->insertWidget(0, grip);
    }
    if (w && !w->windowTitle().isEmpty()) grip->setText(w->windowTitle());
}

void TDockSite::AllowReturn(QWidget* w) {
    // Dragged back onto the left edge, a floating window docks there again.
    kv::TDockReturn::Install(
        w, [this] { return kv::DockSiteZone(fWidgets.PageControl1); }, [this](QWidget* box) { Drop(box); });
}

void TDockSite::UnDock(QWidget* /*Client*/, QWidget* /*NewTarget*/, bool& Allow) {
    Allow = true;
    fDocking = false;
    fWidgets.PageControl1->hide();
    fCommands.Action("Docking1")->setEnabled(true);
    // The mark of the window of the current view is cleared.
    const int32_t mode = fModes.ViewMode();
    switch (fPages.ViewContents()) {
    case kPagePlan:
        if (mode < kModeNode)
            fShown[kMembPanel] = 0;
        else if (mode == kModeNode)
            fShown[kNodePanel] = 0;
        else if (mode == kModeResult)
            fShown[kRsltPanel] = 0;
        else
            fShown[kMatPanel] = 0;
        break;
    case kPageFrame:
        fShown[kFrameWindow] = 0;
        break;
    case kPageFrameEx:
        fShown[kExWindow] = 0;
        break;
    default:
        fShown[kTextWindow] = 0;
        break;
    }
}

void TDockSite::Float(QWidget* Client, QPoint pos) {
    if (!Client || Client->parentWidget() != fWidgets.PageControl1) return;
    bool allow = true;
    // The size it had in the site, at least what its contents need: the site
    // may have squeezed it to nothing.
    const QSize size = Client->size().expandedTo(Client->sizeHint()).expandedTo(Client->minimumSizeHint());
    UnDock(Client, nullptr, allow);
    if (!allow) return;
    Client->hide();
    if (fWidgets.PageControl1->layout()) fWidgets.PageControl1->layout()->removeWidget(Client);
    Client->setParent(&fWindow, Qt::Tool);
    Client->resize(size);
    Client->move(pos);
    Client->show();
    kv::FitOnScreen(*Client);
    KeepFloatingPosition(Client->pos());
    AllowReturn(Client);
}

void TDockSite::RestoreSettings(bool docking, QPoint floatingAt) {
    fDocking = docking;
    fModeDlgTop = floatingAt.y();
    fModeDlgLeft = floatingAt.x();
}

void TDockSite::KeepFloatingPosition(QPoint topLeft) {
    fModeDlgLeft = topLeft.x();
    fModeDlgTop = topLeft.y();
}

void TDockSite::KeepFirstFloatingPosition(QPoint at) {
    if (fDocking) return;
    if (fModeDlgTop == 0) fModeDlgTop = at.y();
    if (fModeDlgLeft == 0) fModeDlgLeft = at.x();
}

void TDockSite::Place(QDialog* w, TWindow which) {
    if (!w) return;
    int16_t& shown = fShown[which];
    if (fDocking) {
        if (shown == 0) {
            w->setParent(fWidgets.PageControl1, Qt::Widget);
            if (fWidgets.PageControl1->layout()) fWidgets.PageControl1->layout()->addWidget(w);
            shown = 1;
        }
        ShowGrip(w);
    } else {
        // A window left docked in the site given up would stay out of
        // sight there: it floats instead, and may be docked again.
        if (w->parentWidget() == fWidgets.PageControl1) {
            w->setParent(&fWindow, Qt::Tool);
            shown = 0;
        }
        w->move(fModeDlgLeft, fModeDlgTop);
        AllowReturn(w);
    }
    w->show();
}

bool TDockSite::ControlBar1GetSiteInfo(const QWidget* DockClient) const {
    return DockClient && (DockClient == fWidgets.PanelBar || DockClient == fWidgets.PanelTool ||
                          DockClient == fWidgets.PanelMode);
}

void TDockSite::DockModePanels() {
    fDocking = true;
    fWidgets.PageControl1->show();
    // The floating member panel stays visible through the mode change
    // (it is not hidden in modes 0 to 2), so it is hidden here to be docked.
    if (fModes.ViewMode() < kModeNode && ModeMembDlg && ModeMembDlg->parentWidget() != fWidgets.PageControl1)
        ModeMembDlg->hide();
    fModes.ChangeMode();
    fCommands.Action("Docking1")->setEnabled(false);
}

void TDockSite::ToggleToolWindow() {
    if (fShowTool) {
        fShowTool = false;
        if (ToolDlg) ToolDlg->hide();
    } else {
        fShowTool = true;
        if (ToolDlg) {
            // The lists are not kept while the window is hidden.
            ToolDlg->UpdateAll();
            if (ToolDlg->ToolPage && fModes.ViewMode() <= kModeNode)
                ToolDlg->ToolPage->setCurrentIndex(fModes.ViewMode());
            ToolDlg->show();
        }
    }
    fCommands.Action("ToolWin1")->setChecked(fShowTool);
}

} // namespace kv6
