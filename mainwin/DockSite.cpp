// The left dock site of KV6's window: its dock rule, docking a dropped
// window, floating a docked one, the grab bar and the placing of the mode
// windows.
#include "mainwin/DockSite.h"

#include "common/gui/Commands.h"
#include "common/gui/DockGrip.h"
#include "mainwin/ModeMat.h"
#include "mainwin/ModeMemb.h"
#include "mainwin/ModeNode.h"
#include "mainwin/ModeRslt.h"
#include "model/TableItems.h"
#include "platform/ScreenFit.h"
#include "results/ViewFrame.h"
#include "results/ViewText.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <initializer_list>

namespace kv6 {

TDockSite::TDockSite(QWidget& window, kv::TCommands& commands, TMarks marks, TModes modes)
    : fWindow(window), fCommands(commands), fMarks(marks), fModes(modes) {}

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
    if (Source->parentWidget() != fSite) {
        Source->setParent(fSite, Qt::Widget);
        fSite->layout()->addWidget(Source);
    }
    // The dropped window is docked now: its mark follows.
    int16_t* marks[] = {&fMarks.ShowMemb, &fMarks.ShowNode,  &fMarks.ShowRslt,
                        &fMarks.ShowMat,  &fMarks.ShowFrame, &fMarks.ShowText};
    const QWidget* windows[] = {ModeMembDlg, ModeNodeDlg, ModeRsltDlg, ModeMatDlg, ViewFrameDlg, ViewTextDlg};
    for (int k = 0; k < 6; ++k)
        if (windows[k] == Source && *marks[k] == 0) *marks[k] = 1;
    Docking = true;
    fCommands.Action("Docking1")->setEnabled(false);
    fSite->show();
    ShowGrip(Source);
    Source->show();
}

void TDockSite::ShowGrip(const QWidget* w) {
    // The grab bar on top of the site names the window docked there.
    auto* grip = fSite->findChild<QLabel*>("DockGrip", Qt::FindDirectChildrenOnly);
    if (!grip) {
        grip = new kv::TDockGrip(fSite, [this](QWidget* w, QPoint at) { Float(w, at); });
        if (auto* box = qobject_cast<QBoxLayout*>(fSite->layout())) box->insertWidget(0, grip);
    }
    if (w && !w->windowTitle().isEmpty()) grip->setText(w->windowTitle());
}

void TDockSite::AllowReturn(QWidget* w) {
    // Dragged back onto the left edge, a floating window docks there again.
    kv::TDockReturn::Install(
        w, [this] { return kv::DockSiteZone(fSite); }, [this](QWidget* box) { Drop(box); });
}

void TDockSite::UnDock(QWidget* /*Client*/, QWidget* /*NewTarget*/, bool& Allow) {
    Allow = true;
    Docking = false;
    fSite->hide();
    fCommands.Action("Docking1")->setEnabled(true);
    // The mark of the window of the current view is cleared.
    switch (fModes.ViewContents) {
    case kPagePlan:
        if (fModes.ViewMode < kModeNode)
            fMarks.ShowMemb = 0;
        else if (fModes.ViewMode == kModeNode)
            fMarks.ShowNode = 0;
        else if (fModes.ViewMode == kModeResult)
            fMarks.ShowRslt = 0;
        else
            fMarks.ShowMat = 0;
        break;
    case kPageFrame:
        fMarks.ShowFrame = 0;
        break;
    case kPageFrameEx:
        fMarks.ShowEx = 0;
        break;
    default:
        fMarks.ShowText = 0;
        break;
    }
}

void TDockSite::Float(QWidget* Client, QPoint pos) {
    if (!Client || Client->parentWidget() != fSite) return;
    bool allow = true;
    // The size it had in the site, at least what its contents need: the site
    // may have squeezed it to nothing.
    const QSize size = Client->size().expandedTo(Client->sizeHint()).expandedTo(Client->minimumSizeHint());
    UnDock(Client, nullptr, allow);
    if (!allow) return;
    Client->hide();
    if (fSite->layout()) fSite->layout()->removeWidget(Client);
    Client->setParent(&fWindow, Qt::Tool);
    Client->resize(size);
    Client->move(pos);
    Client->show();
    kv::FitOnScreen(*Client);
    ModeDlgLeft = Client->x();
    ModeDlgTop = Client->y();
    AllowReturn(Client);
}

void TDockSite::Place(QDialog* w, int16_t& shown) {
    if (!w) return;
    if (Docking) {
        if (shown == 0) {
            w->setParent(fSite, Qt::Widget);
            if (fSite->layout()) fSite->layout()->addWidget(w);
            shown = 1;
        }
        ShowGrip(w);
    } else {
        // A window left docked in the site given up would stay out of
        // sight there: it floats instead, and may be docked again.
        if (w->parentWidget() == fSite) {
            w->setParent(&fWindow, Qt::Tool);
            shown = 0;
        }
        w->move(ModeDlgLeft, ModeDlgTop);
        AllowReturn(w);
    }
    w->show();
}

} // namespace kv6
