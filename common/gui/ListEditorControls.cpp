/*
 * Connects the controls shared by the list editors to a widget-free editor object reached through
 * Core(). An editing click goes through Run, which copies the widgets into the core, runs one core
 * handler, copies the fields back and redraws the shared controls. Two flags guard that path,
 * FShowing while ShowShared fills widgets and FScanning once a pass has reported progress; while
 * either is set, Run drops the call. The dialog also lends the core's name list to the list
 * overview when it is shown or activated, and ends the loan when it is hidden or destroyed.
 */
#include "common/gui/ListEditorControls.h"

#include "common/gui/DlgNumbers.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

TListEditorDlg::TListEditorDlg(QWidget* parent, TOverViewLink& overViewLink, bool autoName,
                               const QString& overView)
    : QDialog(parent), FOverView(overViewLink) {
    // No system menu and so no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    CboMode = new QComboBox(this);
    CboMode->setObjectName("CboMode");
    // The item index is passed on as the input mode and ShowShared sets the index from InpMode, so
    // the order of these entries must agree with the mode values.
    CboMode->addItems({QStringLiteral("新規作成"), QStringLiteral("データ更新")});
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    CboName = new QComboBox(Panel1);
    CboName->setObjectName("CboName");
    CboName->setMinimumWidth(120);
    SBBefore = new QToolButton(Panel1);
    SBBefore->setObjectName("SBBefore");
    SBBefore->setArrowType(Qt::LeftArrow);
    SBBefore->setToolTip(QStringLiteral("前のﾃﾞｰﾀ"));
    SBNext = new QToolButton(Panel1);
    SBNext->setObjectName("SBNext");
    SBNext->setArrowType(Qt::RightArrow);
    SBNext->setToolTip(QStringLiteral("次のﾃﾞｰﾀ"));
    BtnDelete = new QPushButton(QStringLiteral("削除"), Panel1);
    BtnDelete->setObjectName("BtnDelete");
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(CboName);
    panel->addWidget(SBBefore);
    panel->addWidget(SBNext);
    panel->addWidget(BtnDelete);
    BtnRegist = new QPushButton(QStringLiteral("登録(&R)"), this);
    BtnRegist->setObjectName("BtnRegist");
    OkBtn = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    OkBtn->setObjectName("OkBtn");
    // Without autoName the pointer stays null, which is why connecting, laying out and enabling
    // the label each test it first.
    if (autoName) {
        LabelAutoName = new QLabel(QStringLiteral("符号の自動作成"), this);
        LabelAutoName->setObjectName("LabelAutoName");
    }
    LabelOverView = new QLabel(overView, this);
    LabelOverView->setObjectName("LabelOverView");
    LabelMsg = new QLabel(QStringLiteral("各階の情報を更新中"), this);
    LabelMsg->setObjectName("LabelMsg");
    LabelMsg->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    PopupMenu1 = new QMenu(this);
    SelMode0 = PopupMenu1->addAction(QStringLiteral("新規登録"));
    SelMode0->setObjectName("SelMode0");
    SelMode0->setCheckable(true);
    SelMode1 = PopupMenu1->addAction(QStringLiteral("データ更新"));
    SelMode1->setObjectName("SelMode1");
    SelMode1->setCheckable(true);

    // activated comes only from a choice by the user, so the index changes made in ShowShared do
    // not lead back here.
    connect(CboMode, &QComboBox::activated, this, [this](int i) { CboModeClick(i); });
    connect(SelMode0, &QAction::triggered, this, [this] { CboModeClick(kInpNew); });
    connect(SelMode1, &QAction::triggered, this, [this] { CboModeClick(kInpUpdate); });
    connect(SBBefore, &QToolButton::clicked, this, &TListEditorDlg::SBBeforeClick);
    connect(SBNext, &QToolButton::clicked, this, &TListEditorDlg::SBNextClick);
    connect(CboName, &QComboBox::activated, this, [this](int i) { CboNameClick(i); });
    connect(BtnRegist, &QPushButton::clicked, this, &TListEditorDlg::BtnRegistClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TListEditorDlg::BtnDeleteClick);
    connect(OkBtn, &QPushButton::clicked, this, &TListEditorDlg::OkBtnClick);
    if (LabelAutoName) dlg::MakeLink(LabelAutoName, [this] { Run([this] { AutoNameClick(); }); });
    // This link does not pass through Run: opening the overview copies no fields and is not held
    // back by the two flags.
    dlg::MakeLink(LabelOverView, [this] { FOverView.Show(); });
}

// The layout is returned without a parent. The derived dialog has to add it to its own layout,
// which then owns it; the widgets already belong to the dialog. The same holds for SharedBottom.
QBoxLayout* TListEditorDlg::SharedTop() {
    auto* row = new QHBoxLayout;
    row->addWidget(CboMode);
    row->addWidget(Panel1);
    row->addStretch();
    return row;
}

QBoxLayout* TListEditorDlg::SharedBottom() {
    auto* col = new QVBoxLayout;
    auto* links = new QHBoxLayout;
    if (LabelAutoName) links->addWidget(LabelAutoName);
    links->addWidget(LabelOverView);
    links->addStretch();
    col->addLayout(links);
    auto* scan = new QHBoxLayout;
    scan->addWidget(LabelMsg);
    scan->addWidget(ProgressBar1);
    col->addLayout(scan);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRegist);
    buttons->addWidget(OkBtn);
    col->addLayout(buttons);
    return col;
}

void TListEditorDlg::ShowShared() {
    FShowing = true;
    TListEditor& e = Core();
    {
        const QSignalBlocker b1(CboMode);
        const QSignalBlocker b2(CboName);
        CboMode->setCurrentIndex(e.InpMode);
        // The names go in before the index, since clear() drops the current entry and CurData can
        // only be selected once its row exists.
        CboName->clear();
        CboName->addItems(e.CboName);
        CboName->setCurrentIndex(e.CurData);
    }
    BtnRegist->setEnabled(e.Stat.RegistEnabled);
    Panel1->setVisible(e.Stat.PanelVisible);
    if (LabelAutoName) LabelAutoName->setEnabled(e.Stat.AutoNameEnabled);
    SBBefore->setEnabled(e.Stat.BeforeEnabled);
    SBNext->setEnabled(e.Stat.NextEnabled);
    // Clicking a checkable action flips its mark by itself, so both marks are set from InpMode
    // again after each handler.
    SelMode0->setChecked(e.InpMode == kInpNew);
    SelMode1->setChecked(e.InpMode == kInpUpdate);
    FShowing = false;
}

void TListEditorDlg::SetData() {
    Run([this] { Core().SetData(); });
}

void TListEditorDlg::SetStat() {
    Run([this] { Core().SetStat(); });
}

// A dropped call returns without a sign to the caller, and variables that the handler would have
// set keep their initial values.
void TListEditorDlg::Run(const std::function<void()>& handler) {
    // No handler starts while an all-floor pass of another one runs.
    if (FShowing || FScanning) return;
    // The core has to see what is typed now, so the widgets are read before the handler runs.
    FromForm();
    TListEditor& e = Core();
    e.ShowScan = [this](const QString& caption, int percent) {
        // The flag is raised by the first progress report, not by the start of the handler; a
        // handler that reports nothing never raises it.
        FScanning = true;
        LabelMsg->setText(caption);
        LabelMsg->show();
        ProgressBar1->setValue(percent);
        ProgressBar1->show();
        // Painting only: a click during the pass must not start another.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Set only when empty, so a hook that is already installed stays in place.
    if (!e.OverViewRefresh) e.OverViewRefresh = [this] { FOverView.Refresh(); };
    // Only the widgets are hidden here. FScanning stays set until Run ends, so a handler with two
    // passes is still guarded between them.
    e.HideScan = [this] {
        LabelMsg->hide();
        ProgressBar1->hide();
    };
    // The destructor lowers the flag on every way out of Run, an exception included; a flag left
    // standing would make the dialog ignore all later clicks. It runs after ToForm and ShowShared.
    struct TScanEnd {
        bool& Flag;
        ~TScanEnd() { Flag = false; }
    } scanEnd{FScanning};
    handler();
    ToForm();
    ShowShared();
}

void TListEditorDlg::CboModeClick(int mode) {
    Run([&] { Core().ChangeMode(mode); });
}

void TListEditorDlg::SBBeforeClick() {
    Run([&] { Core().MoveBy(-1); });
}

void TListEditorDlg::SBNextClick() {
    Run([&] { Core().MoveBy(1); });
}

void TListEditorDlg::CboNameClick(int index) {
    Run([&] { Core().Choose(index); });
}

void TListEditorDlg::BtnRegistClick() {
    // Stays false when Run drops the click, so AfterRegist is then skipped. It is called after Run
    // so that its page and focus changes come on top of the refreshed widgets.
    bool ok = false;
    Run([&] { ok = Core().Regist(); });
    if (ok) AfterRegist();
}

void TListEditorDlg::BtnDeleteClick() {
    Run([&] { Core().Delete(); });
}

void TListEditorDlg::OkBtnClick() {
    bool ok = false;
    Run([&] { ok = Core().CloseOk(); });
    // done does not go through reject(), which is empty here, so this way out works while Esc does
    // not.
    if (ok) done(1);
}

void TListEditorDlg::reject() {}

TListEditorDlg::~TListEditorDlg() {
    // Core() is out of reach here because the derived part is already destroyed, hence the stored
    // pointer. It is null after a hide or when nothing was locked, so Release must accept null.
    FOverView.Release(FLockedNames);
}

void TListEditorDlg::LockOverView() {
    const int kind = OverViewKind();
    if (kind < 0) return;
    FLockedNames = &Core().TempName;
    // The address of the core's own list is handed over, so that list has to stay in place until
    // Release.
    FOverView.Lock(kind, FLockedNames);
}

bool TListEditorDlg::event(QEvent* event) {
    // Showing and activating can follow each other, so Lock may be called repeatedly with the same
    // arguments. It comes before the base class dispatches the event, hence before showEvent.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) LockOverView();
    return QDialog::event(event);
}

void TListEditorDlg::hideEvent(QHideEvent* event) {
    FOverView.Release(FLockedNames);
    FLockedNames = nullptr;
    QDialog::hideEvent(event);
}

void TListEditorDlg::closeEvent(QCloseEvent* event) {
    // A window without a close box can still be asked to close, for example with Alt+F4; that
    // request is refused here.
    event->ignore();
}

void TListEditorDlg::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}

void TSectionEditorDlg::showEvent(QShowEvent* event) {
    SetStat();
    if (PageControl1->currentIndex() == 0) EditName->setFocus();
    TListEditorDlg::showEvent(event);
}

void TSectionEditorDlg::AfterRegist() {
    // The page is turned first, because EditName can take the keyboard focus only while its page
    // is visible.
    PageControl1->setCurrentIndex(0);
    EditName->setFocus();
}

} // namespace kv
