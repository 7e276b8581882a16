// The plan page of KVW2's main window as the window builds it: the page
// with its two rulers and the plan view's hooks, the commands of the plan
// (zoom steps, its pop-up menu and the edit modes' commands), the mode tool
// boxes, and "再描画(&R)".  The drawing is TPlanDrawing's (PlanDrawing.cpp),
// the modes TEditModes' (EditModes.cpp).
#include "common/CommandGuard.h"
#include "platform/PaintBox.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/MenuTable.h"
#include "walltype/mainwin/ModeMat.h"
#include "walltype/mainwin/ModeMemb.h"
#include "walltype/mainwin/ModeNode.h"
#include "walltype/mainwin/ModeRslt.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/PlanEditing.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ViewFrame.h"
#include "walltype/mainwin/ViewPages.h"
#include "walltype/mainwin/ViewText.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>

namespace kvw2 {

namespace {

// Lays the plan page's scroll box and rulers out again when it is resized.
class TResizeHook : public QObject {
public:
    TResizeHook(QObject* parent, std::function<void()> f) : QObject(parent), fOnResize(std::move(f)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) fOnResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fOnResize;
};

} // namespace

QWidget* TMainForm::BuildPlanPage() {
    // A zoom or a redraw request of the plan view draws on this page; KVW2
    // keeps the scroll position after a new scale.
    fPlan.SetHooks({[this] { fDrawing->TheClear(); },
                    [this] { fDrawing->UpdateScale(); },
                    {},
                    [this] { fDrawing->ReDraw(); },
                    [this] { fModes->SetStat(); }});
    auto* page = new QWidget(fWidgets.PageControlView);
    page->setObjectName("TabSheet1");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The rulers sit in panels without layouts: their images never hold
    // the window wider than it is.
    fWidgets.Panel1 = new QWidget(page);
    fWidgets.Panel1->setObjectName("Panel1");
    fWidgets.Panel1->setFixedHeight(TPlanDrawing::kRulerSize);
    fWidgets.pbHorz = new kv::TPaintBox(fWidgets.Panel1);
    fWidgets.pbHorz->setObjectName("pbHorz");
    fWidgets.Panel2 = new QWidget(page);
    fWidgets.Panel2->setObjectName("Panel2");
    fWidgets.Panel2->setFixedWidth(TPlanDrawing::kRulerSize);
    fWidgets.pbVert = new kv::TPaintBox(fWidgets.Panel2);
    fWidgets.pbVert->setObjectName("pbVert");
    fWidgets.ScrollBox1 = new QScrollArea(page);
    fWidgets.ScrollBox1->setObjectName("ScrollBox1");
    kv::UsePaperBackground(fWidgets.ScrollBox1);
    fWidgets.ScrollBox1->setFrameShape(QFrame::NoFrame);
    fWidgets.ScrollBox1->setWidgetResizable(false);
    fWidgets.TheView = new kv::TPaintBox;
    fWidgets.TheView->setObjectName("TheView");
    fWidgets.ScrollBox1->setWidget(fWidgets.TheView);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(fWidgets.Panel2);
    row->addWidget(fWidgets.ScrollBox1, 1);
    column->addWidget(fWidgets.Panel1);
    column->addLayout(row, 1);
    // The axis names follow the plan when it scrolls or the page resizes.
    auto rulers = [this] {
        if (Plan().bReDraw && fPages->ViewContents() == 0 && JikuKaiNum[0] * JikuKaiNum[1] > 0)
            fDrawing->DrawRulers();
    };
    for (QScrollBar* bar :
         {fWidgets.ScrollBox1->horizontalScrollBar(), fWidgets.ScrollBox1->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, rulers, Qt::QueuedConnection);
    auto* hook = new TResizeHook(this, rulers);
    fWidgets.Panel1->installEventFilter(hook);
    fWidgets.Panel2->installEventFilter(hook);
    return page;
}

void TMainForm::BuildPlanCommands() {
    for (int i = 0; i < 8; ++i)
        fCommands.Set(
            QStringLiteral("Scale%1").arg(i), [this, i] { Plan().SetZoom(i); }, {}, "Scale0Click");
    // The plan's pop-up menu: the edit modes, then the member commands of
    // the menu items they stand for.
    fWidgets.PopupMenu1 = new QMenu(this);
    fWidgets.PopupMenu1->setObjectName("PopupMenu1");
    fCommands.BuildMenus(fWidgets.PopupMenu1, this, PlanPopupRows(),
                         [](const TMenuRow&, QMenu*, QAction*) {});
    for (int n = 1; n <= 5; ++n) {
        const QString name = QStringLiteral("SelMode%1").arg(n);
        QAction* a = fCommands.Action(name);
        a->setCheckable(true);
        a->setChecked(n == 1);
        fCommands.Set(
            name, [this, n] { fModes->SelModeClick(n); }, {}, "SelModeClick");
    }

    // The commands of this unit.
    fCommands.Set(QStringLiteral("ZoomIn1"), [this] { fModes->ZoomIn1Click(); });
    fCommands.Set(QStringLiteral("ZoomOut1"), [this] { fModes->ZoomOut1Click(); });
    fCommands.Set(QStringLiteral("ReDraw1"), [this] { ReDraw1Click(); });
    fCommands.Set(QStringLiteral("ViewOpt1"), [this] { fModes->ViewOpt1Click(); });
    fCommands.Set(QStringLiteral("SelEnd1"), [this] { fModes->SelectEnd(false, 0); });
}

void TMainForm::CreateModeBoxes() {
    fWidgets.ModeMembDlg = new TModeMembDlg(this, fPlan, *fDrawing, fCommands);
    fWidgets.ModeNodeDlg = new TModeNodeDlg(this, *fModes, *fDrawing, fCommands);
    fWidgets.ModeRsltDlg = new TModeRsltDlg(this, *fModes);
    fWidgets.ModeMatDlg = new TModeMatDlg(this, *fModes, *fDrawing);
    auto* text = new TViewTextForm(this, fWidgets.MemoRslt);
    auto* frame = new TViewFrameForm(
        *this, fWidgets, fSettings, *fDrawing, fPlan, fCommands,
        [this](bool drawCurve, int curveScale) { KeepCurveSettings(drawCurve, curveScale); });
    for (QWidget* w : std::initializer_list<QWidget*>{fWidgets.ModeMembDlg, fWidgets.ModeNodeDlg,
                                                      fWidgets.ModeRsltDlg, fWidgets.ModeMatDlg, text, frame})
        w->hide();
    // The mouse editing decides when the plan's pop-up menu is wanted.
    fEditing->BuildMouseEditing(*this);
    fDockSite->BuildDocking();
}

void TMainForm::ReDraw1Click() {
    fDrawing->TheClear();
    if (fPages->ViewContents() == 0)
        fDrawing->ReDraw();
    else if (fPages->ViewContents() == 1 && ViewFrameDlg)
        ViewFrameDlg->ReDrawFrame();
}

} // namespace kvw2
