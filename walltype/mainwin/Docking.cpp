// The two dock sites of KVW2's main window (the top band of bars and the
// left site of the tool boxes), the docking and floating of the tool boxes,
// the tool window switch and the debug window.
#include "common/CommandGuard.h"
#include "common/gui/DockGrip.h"
#include "common/gui/ModePanels.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/ModeMat.h"
#include "walltype/mainwin/ModeMemb.h"
#include "walltype/mainwin/ModeNode.h"
#include "walltype/mainwin/ModeRslt.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>

namespace kvw2 {

void TDockSite::BuildDocking() {
    fForm.Commands().Set(QStringLiteral("Docking1"), [this] { Docking1Click(); });
    fForm.Commands().Set(QStringLiteral("ToolWin1"), [this] { ToolWin1Click(); });
    fForm.Layout().Docking1->setEnabled(!fForm.Settings().bDocking1);
    // The grab bar on top of the site floats the box docked there.
    auto* grip = new kv::TDockGrip(fForm.Layout().PageControl1,
                                   [this](QWidget* w, QPoint at) { FloatDockedBox(w, at); });
    if (auto* box = qobject_cast<QBoxLayout*>(fForm.Layout().PageControl1->layout()))
        box->insertWidget(0, grip);
    for (QToolBar* bar : {fForm.Layout().PanelBar, fForm.Layout().PanelTool, fForm.Layout().PanelMode}) {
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

int16_t* TDockSite::DockedMark(const QWidget* box) {
    if (!box) return nullptr;
    if (box == fForm.Layout().ModeMembDlg) return &fForm.State().ShowMemb;
    if (box == fForm.Layout().ModeNodeDlg) return &fForm.State().ShowNode;
    if (box == fForm.Layout().ModeRsltDlg) return &fForm.State().ShowRslt;
    if (box == fForm.Layout().ModeMatDlg) return &fForm.State().ShowMat;
    if (box == dynamic_cast<const QWidget*>(ViewFrameDlg)) return &fForm.State().ShowFrame;
    if (box == dynamic_cast<const QWidget*>(ViewTextDlg)) return &fForm.State().ShowText;
    return nullptr;
}

void TDockSite::AllowDockReturn(QWidget* box) {
    kv::TDockReturn::Install(
        box, [this] { return kv::DockSiteZone(fForm.Layout().PageControl1); },
        [this](QWidget* w) { DockFloatingBox(w); });
}

void TDockSite::DockFloatingBox(QWidget* box) {
    // Only the site's own boxes, and only one that floats.
    if (!PageControl1GetSiteInfo(box) || box->parentWidget() == fForm.Layout().PageControl1) return;
    const bool shown = box->isVisible();
    box->hide();
    box->setParent(fForm.Layout().PageControl1, Qt::Widget);
    fForm.Layout().PageControl1->layout()->addWidget(box);
    if (int16_t* mark = DockedMark(box)) *mark = 1;
    fForm.Layout().PageControl1->show();
    PageControl1DockDrop(box);
    if (shown) box->show();
}

bool TDockSite::ControlBar1GetSiteInfo(const QWidget* DockClient) const {
    return DockClient && (DockClient == fForm.Layout().PanelBar || DockClient == fForm.Layout().PanelTool ||
                          DockClient == fForm.Layout().PanelMode);
}

bool TDockSite::PageControl1GetSiteInfo(const QWidget* DockClient) const {
    if (!DockClient) return false;
    // The tool boxes and the text page's view.
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             fForm.Layout().ModeMembDlg, fForm.Layout().ModeNodeDlg, fForm.Layout().ModeRsltDlg,
             fForm.Layout().ModeMatDlg, dynamic_cast<const QWidget*>(ViewTextDlg),
             dynamic_cast<const QWidget*>(ViewFrameDlg)})
        if (w && w == DockClient) return true;
    return false;
}

void TDockSite::PageControl1DockDrop(QWidget* Source) {
    if (!PageControl1GetSiteInfo(Source)) return;
    fForm.Settings().bDocking1 = true;
    if (fForm.Layout().Docking1) fForm.Layout().Docking1->setEnabled(false);
}

void TDockSite::PageControl1UnDock(QWidget*) {
    fForm.Settings().bDocking1 = false;
    fForm.Layout().PageControl1->hide();
    if (fForm.Layout().Docking1)
        fForm.Layout().Docking1->setEnabled(fForm.Commands().Has(QStringLiteral("Docking1")));
    // The show flag of what is displayed.
    if (fForm.State().ViewContents == 0) {
        switch (fForm.State().ViewMode) {
        case 0:
        case 1:
            fForm.State().ShowMemb = 0;
            break;
        case 2:
            fForm.State().ShowNode = 0;
            break;
        case 3:
            fForm.State().ShowRslt = 0;
            break;
        default:
            fForm.State().ShowMat = 0;
            break;
        }
    } else if (fForm.State().ViewContents == 1) {
        fForm.State().ShowFrame = 0;
    } else {
        fForm.State().ShowText = 0;
    }
}

void TDockSite::FloatDockedBox(QWidget* Client, QPoint pos) {
    if (!Client || Client->parentWidget() != fForm.Layout().PageControl1) return;
    // The size it had in the site, at least what its contents need.
    const QSize size = Client->size().expandedTo(Client->sizeHint()).expandedTo(Client->minimumSizeHint());
    PageControl1UnDock(Client);
    Client->hide();
    if (fForm.Layout().PageControl1->layout()) fForm.Layout().PageControl1->layout()->removeWidget(Client);
    Client->setParent(&fForm, Qt::Tool);
    Client->resize(size);
    Client->move(pos);
    Client->show();
    fForm.Settings().ModeDlgLeft = Client->x();
    fForm.Settings().ModeDlgTop = Client->y();
    AllowDockReturn(Client);
}

void TDockSite::Docking1Click() {
    fForm.Settings().bDocking1 = true;
    fForm.Layout().PageControl1->show();
    // The floating member box stays up through a change between modes 0
    // and 1; hidden here, the mode change docks it.
    if (fForm.State().ViewMode < 2 && fForm.Layout().ModeMembDlg) fForm.Layout().ModeMembDlg->hide();
    fForm.Modes().ChangeMode();
    if (fForm.Layout().Docking1) fForm.Layout().Docking1->setEnabled(false);
}

void TDockSite::ToolWin1Click() {
    if (fForm.State().bShowTool) {
        fForm.State().bShowTool = false;
        if (fForm.Layout().ToolDlg) fForm.Layout().ToolDlg->hide();
    } else {
        fForm.State().bShowTool = true;
        if (!fForm.Layout().ToolDlg) fForm.Layout().ToolDlg = new TToolDlg(fForm);
        fForm.Layout().ToolDlg->UpdateAll();
        fForm.Layout().ToolDlg->ShowPage(fForm.State().ViewMode);
        fForm.Layout().ToolDlg->show();
    }
    fForm.Layout().ToolWin1->setChecked(fForm.State().bShowTool);
}

void TDockSite::ControlBar1DblClick() {
    ShowDebugWindow();
}

void TDockSite::ShowDebugWindow() {
    if (bDebugMode && fForm.Layout().DebugWindow) fForm.Layout().DebugWindow->show();
}

} // namespace kvw2
