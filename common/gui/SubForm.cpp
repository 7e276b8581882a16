/*
 * Edits the sub-beams and slabs of one floor span, through a picture, lists and bulk commands.
 * SubData holds the pattern and SubWork what is derived from it; Edit changes them and View draws
 * from them, while the form turns clicks, keys and links into calls on Edit and then refreshes
 * picture, lists and buttons. The caller fills SubData and runs InitData before showing the form,
 * and tells by the result, 1 or 2, whether it was finished or abandoned. FUpdating marks selection
 * changes made by the code, so that their signals do not come back as user commands.
 */
#include "common/gui/SubForm.h"

#include "common/ListEntry.h"
#include "common/SubGrid.h"
#include "common/gui/DlgNumbers.h"
#include "common/gui/InpSlab.h"
#include "common/gui/SubSpan0.h"
#include "common/gui/SubSpan1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv {

// ---------------------------------------------------------------------------
// The paint box
// ---------------------------------------------------------------------------

TSubViewBox::TSubViewBox(TSubForm* form, QWidget* parent) : QWidget(parent), FForm(form), FCanvas(&FImage) {
    setObjectName("TheView");
    // Without tracking, move events arrive only while a button is held, which is all the rubber
    // band needs.
    setMouseTracking(false);
    // The form opens the view's pop-up menu itself, after the mouse-down rules.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Only a starting size, so that there is an image to draw on; SetViewScale sets the real one.
    SetSize(90, 60);
}

void TSubViewBox::SetSize(int width, int height) {
    // Drawing on the old image is ended before the image is replaced, since Qt does not allow a
    // paint device to go while a painter is active on it. The new image starts white, so whoever
    // calls this has to draw the picture again.
    FCanvas.End();
    // A QImage of zero width or height is a null image that cannot be painted on, hence at least 1
    // by 1.
    FImage = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    FImage.fill(Qt::white);
    FCanvas.SetImage(&FImage);
    setFixedSize(width, height);
}

const QImage& TSubViewBox::Image() {
    FCanvas.End();
    return FImage;
}

void TSubViewBox::paintEvent(QPaintEvent*) {
    // The canvas must have finished with FImage before another painter copies it to the screen.
    // The rubber band is drawn on the widget only, so a drag never leaves marks in the stored
    // picture.
    FCanvas.End();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, FImage);
    // The rubber band of the sub-beam being drawn lies over the picture and
    // goes with the next paint.
    if (FForm->BeamSwitch) {
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(FForm->BeamInit, FForm->BeamOld);
    }
}

void TSubViewBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // True means that the press was not used for a command; only then does a right click open the
    // menu. A right click that selects a member therefore shows no menu.
    const bool popup = FForm->TheViewMouseDown(event->button(), event->modifiers(), p.x(), p.y());
    if (popup && event->button() == Qt::RightButton && FForm->PopupMenu1)
        FForm->PopupMenu1->popup(event->globalPosition().toPoint());
}

void TSubViewBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    FForm->TheViewMouseMove(event->modifiers(), p.x(), p.y());
}

void TSubViewBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    FForm->TheViewMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

// ---------------------------------------------------------------------------
// The sub-dialogs of the editor
// ---------------------------------------------------------------------------

namespace {

// These overloads let the dialog runners below treat a list box and a combo box alike. An index
// outside the list goes to the nearest row: 5 in a list of three rows selects row 2. For an empty
// list row 0 is asked for, which selects nothing.
[[maybe_unused]] void SetListIndex(QListWidget* list, int index) {
    list->setCurrentRow(std::clamp(index, 0, std::max(list->count() - 1, 0)));
}
[[maybe_unused]] void SetListIndex(QComboBox* list, int index) {
    list->setCurrentIndex(std::clamp(index, 0, std::max(list->count() - 1, 0)));
}
[[maybe_unused]] int ListIndex(const QListWidget* list) {
    return list->currentRow();
}
[[maybe_unused]] int ListIndex(const QComboBox* list) {
    return list->currentIndex();
}

QString DirectionLabel(int dir) {
    return dir == 0 ? QStringLiteral("X方向のスパン数") : QStringLiteral("Y方向のスパン数");
}

// An unset QColor is invalid, so a colour that the caller has not assigned keeps the fallback.
kv::TColor ColorOr(const QColor& c, kv::TColor fallback) {
    return c.isValid() ? kv::ToTColor(c) : fallback;
}

} // namespace

bool TSubForm::RunEqualSpans(TSubSpan0Dlg* dlg, QWidget* owner, int dir, int& count) {
    if (!dlg) return false;
    dlg->LabelXY->setText(DirectionLabel(dir));
    // The span count is used directly as a row number, both here and when it is read back. A count
    // beyond the list is shown as the last row, and OK then returns that row.
    SetListIndex(dlg->ListTotalSpan, count);
    dlg->move(owner->pos() + QPoint(50, 50));
    // On any result other than 1 the caller's count is left as it was.
    if (dlg->exec() != 1) return false;
    count = std::max(ListIndex(dlg->ListTotalSpan), 0);
    return true;
}

bool TSubForm::RunUnequalSpans(TSubSpan1Dlg* dlg, QWidget* owner, TUnequalSpans& s) {
    if (!dlg) return false;
    dlg->BeamLen = s.Mode == 1 ? s.BeamLen : 0.0f;
    dlg->XorY = s.Direction;
    // The dialog object is reused, so the old choices are removed before those for this direction
    // are added. Their order matters: row 1, right to left or top to bottom, is what Reverse
    // stores as 1.
    dlg->CboDir->clear();
    if (s.Direction == 0)
        dlg->CboDir->addItems({QStringLiteral("左から右へ"), QStringLiteral("右から左へ")});
    else
        dlg->CboDir->addItems({QStringLiteral("下から上へ"), QStringLiteral("上から下へ")});
    dlg->LabelXY->setText(DirectionLabel(s.Direction));
    SetListIndex(dlg->CboTotalSpan, s.Count);
    SetListIndex(dlg->CboDir, s.Reverse);
    dlg->LabelInfo1->setText(s.Mode == 1 ? QStringLiteral("各スパンの長さ (mm)")
                                         : QStringLiteral("各スパンの長さの比 (無次元数)"));
    // The values, the mode and the lists are all in place before SetStat and InitData are called,
    // so that both find this run's data and not that of the previous one.
    for (int k = 0; k < 8; ++k) dlg->TempData[k] = s.Values[k];
    dlg->method1 = s.Mode;
    dlg->SetStat();
    dlg->InitData();
    dlg->move(owner->pos() + QPoint(50, 50));
    if (dlg->exec() != 1) return false;
    s.Count = std::max(ListIndex(dlg->CboTotalSpan), 0);
    s.Reverse = std::max(ListIndex(dlg->CboDir), 0);
    // s is written only after acceptance, and the cast to int drops any fraction.
    for (int k = 0; k < 8; ++k) s.Values[k] = static_cast<int>(dlg->TempData[k]);
    return true;
}

bool TSubForm::RunSlabInput(TInpSlabDlg* dlg, QWidget* owner, const QComboBox* marks, QString& name) {
    if (!dlg) return false;
    dlg->CboSlabMark->clear();
    for (int i = 0; i < marks->count(); ++i) dlg->CboSlabMark->addItem(marks->itemText(i));
    // A name that is not among the marks selects the first one. The choice is passed back as text,
    // so the caller has to look up its index again.
    dlg->CboSlabMark->setCurrentIndex(std::max(dlg->CboSlabMark->findText(name), 0));
    dlg->move(owner->pos() + QPoint(50, 50));
    if (dlg->exec() != 1) return false;
    name = dlg->CboSlabMark->currentText();
    return true;
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

TSubForm::TSubForm(TFramingLists& lists, QWidget* parent)
    : QDialog(parent), Lists(lists), Edit(SubData, SubWork, ModifiedFlag, lists),
      View(SubData, SubWork, lists) {
    setObjectName("SubForm");
    setWindowTitle(QStringLiteral("床組の設定"));
    // The pattern is emptied before any control exists, so a signal or repaint during the set-up
    // finds defined data.
    TSubFrameEdit::EmptyPattern(SubData);
    BuildControls();
    // FormCreate: the window, the zoom step and the bulk direction.
    resize(800, 600);
    move(200, 200);
    ZoomNum = 2;
    CboBeamXY->setCurrentIndex(0);
    // Has to follow BuildControls, because the filter reaches only the children that exist at this
    // moment. A control created later would keep Escape, Page Up, Page Down and Delete to itself
    // unless it gets the filter too.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    UpdateTools();
}

// The order of the parts matters: PanelTool is the parent of the two panels and of the pages,
// LayOutToolPanel measures and places all three, and BuildMenus connects to PanelTool.
void TSubForm::BuildControls() {
    BuildTopControls();
    auto* top = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{CboContents, SBMode0, SBMode1, ZoomIn2, ZoomOut2,
                                                      BtnInput, BtnDelete})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(BtnOk);
    top->addWidget(BtnCancel);
    // The display choices on a row of their own, so that the window fits a
    // screen of ordinary width.
    auto* marks = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ChkBeamMark, ChkSlabMark, ChkDrawWall, ChkDrawLoadNum,
                                                      ChkDrawNodeNum, LabelOverView})
        marks->addWidget(w);
    marks->addStretch();

    // The tool panel: the division and bulk tools (sub-beams) or the slab
    // tools in one place, then the pages of the lists and node commands.
    PanelTool = new QWidget(this);
    PanelTool->setObjectName("PanelTool");
    // Makes Qt report a right click on the panel as a signal, which BuildMenus connects to the
    // menu for the panel's side.
    PanelTool->setContextMenuPolicy(Qt::CustomContextMenu);

    BuildBeamPanel();
    BuildSlabPanel();
    BuildToolPages();
    LayOutToolPanel();

    // The span view.
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setBackgroundRole(QPalette::Base);
    TheView = new TSubViewBox(this, ScrollBox1);
    ScrollBox1->setWidget(TheView);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName("StatusBar1");

    auto* middle = new QHBoxLayout;
    // UpdateTools finds this layout by its name when it moves the tool panel, so the two strings
    // must agree.
    middle->setObjectName("Middle");
    middle->addWidget(PanelTool);
    middle->addWidget(ScrollBox1, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(marks);
    all->addLayout(middle, 1);
    all->addWidget(StatusBar1);

    BuildMenus();
}

// The top row: contents, zoom, commands, display switches, finish.
void TSubForm::BuildTopControls() {
    auto check = [this](const char* name, const char* text) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        c->setObjectName(QString::fromLatin1(name));
        connect(c, &QCheckBox::toggled, this, [this] { Repaint(); });
        return c;
    };
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default otherwise, and Enter in another control could
        // then press one of them.
        b->setAutoDefault(false);
        return b;
    };

    CboContents =
        dlg::NewCombo(this, "CboContents", {QStringLiteral("小梁の編集"), QStringLiteral("スラブの編集")});
    SBMode0 = button("SBMode0", "小梁");
    SBMode1 = button("SBMode1", "スラブ");
    SBMode0->setCheckable(true);
    SBMode1->setCheckable(true);
    ZoomIn2 = button("ZoomIn2", "拡大表示");
    ZoomOut2 = button("ZoomOut2", "縮小表示");
    BtnInput = button("BtnInput", "入力");
    BtnDelete = button("BtnDelete", "削除");
    BtnOk = button("BtnOk", "完了");
    BtnCancel = button("BtnCancel", "中止");
    ChkBeamMark = check("ChkBeamMark", "小梁符号");
    ChkSlabMark = check("ChkSlabMark", "スラブ符号");
    ChkDrawWall = check("ChkDrawWall", "小梁上の壁");
    ChkDrawLoadNum = check("ChkDrawLoadNum", "小梁の追加荷重");
    ChkDrawNodeNum = check("ChkDrawNodeNum", "節点番号");
    LabelOverView =
        dlg::NewLink(this, "LabelOverView", "部材モニターの表示", [this] { LabelOverViewClick(); });

    // activated is sent only for a choice by the user, so the setCurrentIndex in UpdateTools does
    // not lead back here.
    connect(CboContents, &QComboBox::activated, this, [this](int i) { SetContents(i); });
    connect(SBMode0, &QPushButton::clicked, this, [this] { SetContents(kContentsBeams); });
    connect(SBMode1, &QPushButton::clicked, this, [this] { SetContents(kContentsSlabs); });
    connect(ZoomIn2, &QPushButton::clicked, this, [this] { ZoomIn2Click(); });
    connect(ZoomOut2, &QPushButton::clicked, this, [this] { ZoomOut2Click(); });
    connect(BtnInput, &QPushButton::clicked, this, [this] { InputSelected(); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteChosen(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    // Ends without Edit.Finish. Nothing is restored here, so a caller has to go by the result 2
    // and not take over SubData.
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
}

// The division and bulk tools of the sub-beams.
void TSubForm::BuildBeamPanel() {
    PanelBeam = new QWidget(PanelTool);
    PanelBeam->setObjectName("PanelBeam");
    const QStringList modes = {QStringLiteral("等分割"), QStringLiteral("不等分割 ( 長さ )"),
                               QStringLiteral("不等分割 ( 比 )")};
    CboSpanX = dlg::NewCombo(PanelBeam, "CboSpanX", modes);
    CboSpanY = dlg::NewCombo(PanelBeam, "CboSpanY", modes);
    LabelSetX = dlg::NewLink(PanelBeam, "LabelSetX", "詳細設定", [this] { LabelSetClick(0); });
    LabelSetY = dlg::NewLink(PanelBeam, "LabelSetY", "詳細設定", [this] { LabelSetClick(1); });
    CboSubBeamMark = dlg::NewCombo(PanelBeam, "CboSubBeamMark", {});
    CboBeamXY =
        dlg::NewCombo(PanelBeam, "CboBeamXY", {QStringLiteral("X方向を通す"), QStringLiteral("Y方向を通す")});
    LabelPlaceBeam =
        dlg::NewLink(PanelBeam, "LabelPlaceBeam", "上の条件で実行", [this] { LabelPlaceBeamClick(); });
    LabelClear = dlg::NewLink(PanelBeam, "LabelClear", "データの初期化", [this] { LabelClearClick(); });
    auto* gb = new QGridLayout(PanelBeam);
    gb->setContentsMargins(0, 0, 0, 0);
    gb->addWidget(new QLabel(QStringLiteral("X方向の分割"), PanelBeam), 0, 0);
    gb->addWidget(CboSpanX, 0, 1);
    gb->addWidget(LabelSetX, 0, 2);
    gb->addWidget(new QLabel(QStringLiteral("Y方向の分割"), PanelBeam), 1, 0);
    gb->addWidget(CboSpanY, 1, 1);
    gb->addWidget(LabelSetY, 1, 2);
    gb->addWidget(new QLabel(QStringLiteral("小梁符号"), PanelBeam), 2, 0);
    gb->addWidget(CboSubBeamMark, 2, 1, 1, 2);
    gb->addWidget(new QLabel(QStringLiteral("小梁の一括配置"), PanelBeam), 3, 0);
    gb->addWidget(CboBeamXY, 3, 1);
    gb->addWidget(LabelPlaceBeam, 3, 2);
    gb->addWidget(LabelClear, 4, 0, 1, 3);

    // The choice is kept in the shared lists as an index into the sub-beam names, where
    // FillMarkCombos finds it again the next time the combo boxes are filled.
    connect(CboSubBeamMark, &QComboBox::activated, this, [this] {
        Lists.LastSubBeamMark() = FindListEntry(Lists.SubBeamNames(), CboSubBeamMark->currentText());
    });
}

// The slab tools, in the beam tools' place.
void TSubForm::BuildSlabPanel() {
    PanelSlab = new QWidget(PanelTool);
    PanelSlab->setObjectName("PanelSlab");
    CboSlabMark = dlg::NewCombo(PanelSlab, "CboSlabMark", {});
    LabelPlaceSlab =
        dlg::NewLink(PanelSlab, "LabelPlaceSlab", "配置を実行", [this] { LabelPlaceSlabClick(); });
    auto* gs = new QGridLayout(PanelSlab);
    gs->setContentsMargins(0, 0, 0, 0);
    gs->addWidget(new QLabel(QStringLiteral("スラブ符号"), PanelSlab), 0, 0);
    gs->addWidget(CboSlabMark, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("スラブの一括配置"), PanelSlab), 1, 0);
    gs->addWidget(LabelPlaceSlab, 1, 1);

    // The row cannot serve as the index, because FillMarkCombos leaves out empty slab names. With
    // the names "S1", "" and "S2", the last is row 1 of the box but entry 2 of the list.
    connect(CboSlabMark, &QComboBox::activated, this,
            [this] { Lists.LastSlabMark() = FindListEntry(Lists.SlabNames(), CboSlabMark->currentText()); });
}

// The pages of the sub-beam and slab lists with their node commands.
void TSubForm::BuildToolPages() {
    PageTool = new QTabWidget(PanelTool);
    PageTool->setObjectName("PageTool");
    auto* pageBeam = new QWidget;
    CboNode1 = dlg::NewCombo(pageBeam, "CboNode1", {});
    CboNode2 = dlg::NewCombo(pageBeam, "CboNode2", {});
    CboSubBeamMark2 = dlg::NewCombo(pageBeam, "CboSubBeamMark2", {});
    LabelMakeBeam = dlg::NewLink(pageBeam, "LabelMakeBeam", "新規作成", [this] { LabelMakeBeamClick(); });
    lstBeam = new QListWidget(pageBeam);
    lstBeam->setObjectName("lstBeam");
    lstBeam->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LabelInputBeam = dlg::NewLink(pageBeam, "LabelInputBeam", "入力", [this] { InputSelected(); });
    LabelDeleteBeam = dlg::NewLink(pageBeam, "LabelDeleteBeam", "削除", [this] { DeleteChosen(); });
    LabelEscBeam = dlg::NewLink(pageBeam, "LabelEscBeam", "選択解除", [this] { UnselectAll(); });
    auto* pb = new QGridLayout(pageBeam);
    pb->addWidget(new QLabel(QStringLiteral("マウスのドラッグや右クリックを使わず"), pageBeam), 0, 0, 1, 3);
    pb->addWidget(new QLabel(QStringLiteral("に部材の作成・選択が行えます"), pageBeam), 1, 0, 1, 3);
    pb->addWidget(new QLabel(QStringLiteral("「節点番号」を表示してください"), pageBeam), 2, 0, 1, 3);
    pb->addWidget(new QLabel(QStringLiteral("始点"), pageBeam), 3, 0);
    pb->addWidget(CboNode1, 3, 1, 1, 2);
    pb->addWidget(new QLabel(QStringLiteral("終点"), pageBeam), 4, 0);
    pb->addWidget(CboNode2, 4, 1, 1, 2);
    pb->addWidget(new QLabel(QStringLiteral("小梁符号"), pageBeam), 5, 0);
    pb->addWidget(CboSubBeamMark2, 5, 1);
    pb->addWidget(LabelMakeBeam, 5, 2);
    pb->addWidget(lstBeam, 6, 0, 1, 3);
    pb->addWidget(LabelInputBeam, 7, 0);
    pb->addWidget(LabelDeleteBeam, 7, 1);
    pb->addWidget(LabelEscBeam, 7, 2);
    PageTool->addTab(pageBeam, QStringLiteral("小梁"));

    auto* pageSlab = new QWidget;
    lstSlab = new QListWidget(pageSlab);
    lstSlab->setObjectName("lstSlab");
    lstSlab->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LabelInputSlab = dlg::NewLink(pageSlab, "LabelInputSlab", "入力", [this] { InputSelected(); });
    LabelDeleteSlab = dlg::NewLink(pageSlab, "LabelDeleteSlab", "削除", [this] { DeleteChosen(); });
    LabelEscSlab = dlg::NewLink(pageSlab, "LabelEscSlab", "選択解除", [this] {
        FUpdating = true;
        lstSlab->clearSelection();
        FUpdating = false;
        EnableSlabLinks(false);
    });
    auto* ps = new QGridLayout(pageSlab);
    ps->addWidget(lstSlab, 0, 0, 1, 3);
    ps->addWidget(LabelInputSlab, 1, 0);
    ps->addWidget(LabelDeleteSlab, 1, 1);
    ps->addWidget(LabelEscSlab, 1, 2);
    PageTool->addTab(pageSlab, QStringLiteral("スラブ"));
    // Connected only after both tabs are added, since adding the first tab already sends
    // currentChanged. The tab order, beams and then slabs, has to match the values of
    // Edit.Contents, because the index is passed on as the contents.
    connect(PageTool, &QTabWidget::currentChanged, this, [this](int i) {
        if (!FUpdating) SetContents(i);
    });
    // The signal comes for selections made by the code as well. Without the guard, marking a row
    // after a click in the view would run the selection a second time from the list.
    connect(lstBeam, &QListWidget::itemSelectionChanged, this, [this] {
        if (!FUpdating) LstBeamSelect();
    });
    connect(lstSlab, &QListWidget::itemSelectionChanged, this, [this] {
        if (!FUpdating) LstSlabSelect();
    });
}

// The selection links and the tool panel's layout.
void TSubForm::LayOutToolPanel() {
    LabelSelectAll = dlg::NewLink(PanelTool, "LabelSelectAll", "全部選択", [this] { SelectAllClick(); });
    LabelSelectEnd = dlg::NewLink(PanelTool, "LabelSelectEnd", "選択解除", [this] { UnselectAll(); });
    auto* selRow = new QHBoxLayout;
    selRow->addWidget(LabelSelectAll);
    selRow->addWidget(LabelSelectEnd);
    selRow->addStretch();

    // The slab panel takes the beam panel's place and width.
    const int panelWidth = std::max(PanelBeam->sizeHint().width(), 220);
    PanelBeam->setFixedWidth(panelWidth);
    PanelSlab->setFixedWidth(panelWidth);
    PanelTool->setFixedWidth(static_cast<int>(std::trunc(1.12 * panelWidth)));
    auto* tl = new QVBoxLayout(PanelTool);
    tl->setContentsMargins(4, 4, 4, 4);
    // Both panels are in the layout, but UpdateTools shows only one at a time. A hidden widget
    // takes no space, so they appear in the same place.
    tl->addWidget(PanelBeam);
    tl->addWidget(PanelSlab);
    tl->addLayout(selRow);
    tl->addWidget(PageTool, 1);
}

// Pop-up menus of the view and of the tool panel.
void TSubForm::BuildMenus() {
    auto item = [this](QMenu* menu, const char* text, std::function<void()> fn) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        connect(a, &QAction::triggered, this, [fn = std::move(fn)] { fn(); });
        return a;
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // The two menu entries set the contents directly and keep the current selection, whereas
    // SetContents drops it.
    MnuCont0 = item(PopupMenu1, "小梁の編集", [this] {
        Edit.Contents = kContentsBeams;
        UpdateTools();
    });
    MnuCont1 = item(PopupMenu1, "スラブの編集", [this] {
        Edit.Contents = kContentsSlabs;
        UpdateTools();
    });
    MnuCont0->setCheckable(true);
    MnuCont1->setCheckable(true);
    PopupMenu1->addSeparator();
    MnuInput = item(PopupMenu1, "入力", [this] { InputSelected(); });
    MnuDelete = item(PopupMenu1, "削除", [this] { DeleteChosen(); });
    MnuSelectAll = item(PopupMenu1, "全部選択", [this] { SelectAllClick(); });
    MnuSelectEnd = item(PopupMenu1, "選択解除", [this] { UnselectAll(); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    MnuToolLeft = item(PopupMenu2, "左側に表示", [this] { SetToolPos(0); });
    MnuToolRight = item(PopupMenu2, "右側に表示", [this] { SetToolPos(1); });
    MnuToolLeft->setCheckable(true);
    MnuToolRight->setCheckable(true);
    connect(PanelTool, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(PanelTool->mapToGlobal(p)); });
}

// ---------------------------------------------------------------------------
// Filling and the caller's contract
// ---------------------------------------------------------------------------

void TSubForm::FillMarkCombos() {
    // Has to run again whenever the names in Lists change, as the boxes hold copies. The
    // remembered marks are references into Lists, so the corrections below are kept there too: -1
    // when there is nothing to choose, otherwise a usable entry.
    const QStringList& SubBeamName = Lists.SubBeamNames();
    const QStringList& SlabName = Lists.SlabNames();
    int32_t& nLastSubBeamMark = Lists.LastSubBeamMark();
    int32_t& nLastSlabMark = Lists.LastSlabMark();
    CboSubBeamMark->clear();
    CboSubBeamMark2->clear();
    for (const QString& e : SubBeamName) {
        CboSubBeamMark->addItem(kv::ListEntryName(e));
        CboSubBeamMark2->addItem(kv::ListEntryName(e));
    }
    if (SubBeamName.isEmpty()) {
        nLastSubBeamMark = -1;
    } else {
        if (nLastSubBeamMark < 0 || nLastSubBeamMark >= SubBeamName.size()) nLastSubBeamMark = 0;
        // Found by name, and the same row serves both boxes because they are filled alike. If two
        // entries share a name, the first is shown.
        const int i = std::max(CboSubBeamMark->findText(kv::ListEntryName(SubBeamName[nLastSubBeamMark])), 0);
        CboSubBeamMark->setCurrentIndex(i);
        CboSubBeamMark2->setCurrentIndex(i);
    }
    CboSlabMark->clear();
    int first = -1;
    for (int k = 0; k < SlabName.size(); ++k) {
        // Empty slab entries are skipped, and first remembers the earliest entry with a name. For
        // "", "S1", "S2" it is 1, and that becomes the remembered mark if there is no valid one
        // yet.
        if (SlabName[k].isEmpty()) continue;
        CboSlabMark->addItem(kv::ListEntryName(SlabName[k]));
        if (first < 0) first = k;
    }
    if (first < 0) {
        nLastSlabMark = -1;
    } else {
        if (TSubFrameEdit::DefaultSlabMark(Lists) < 0) nLastSlabMark = first;
        CboSlabMark->setCurrentIndex(
            std::max(CboSlabMark->findText(kv::ListEntryName(SlabName[nLastSlabMark])), 0));
    }
}

// To be called after the caller has put a new pattern into SubData. Build comes first, so that the
// scale, picture and lists after it work from derived data that match the pattern. SetViewScale
// comes before Repaint because it replaces the image with a blank one.
void TSubForm::InitData() {
    Edit.Build();
    ShowCounts();
    SetViewScale();
    Repaint();
    FillNodeCombos();
    FillBeamList();
    FillSlabList();
    FUpdating = true;
    // The box has three modes, 0 to 2; a stored number outside that range is shown as the nearest
    // mode, with SubData left as it is.
    CboSpanX->setCurrentIndex(std::clamp<int>(SubData.Data[kSubModeX], 0, 2));
    CboSpanY->setCurrentIndex(std::clamp<int>(SubData.Data[kSubModeX + 1], 0, 2));
    FUpdating = false;
    // The bulk placement is for spans framed by girders on all four sides.
    const bool framed = Edit.TipCount() == 0;
    LabelPlaceBeam->setEnabled(framed);
    CboBeamXY->setEnabled(framed);
    UpdateTools();
}

void TSubForm::showEvent(QShowEvent* event) {
    // The mode boxes are set again on every showing, since the user may have changed one earlier
    // without opening its detail dialog, which does not touch SubData.
    QDialog::showEvent(event);
    // FormActivate: the member monitor follows the editing contents.
    if (OverViewHook) OverViewHook(Edit.Contents + 2, false);
    UpdateTools();
    FUpdating = true;
    CboSpanX->setCurrentIndex(std::clamp<int>(SubData.Data[kSubModeX], 0, 2));
    CboSpanY->setCurrentIndex(std::clamp<int>(SubData.Data[kSubModeX + 1], 0, 2));
    FUpdating = false;
}

void TSubForm::done(int r) {
    // Every way of closing passes through here. A drag still in progress is dropped, or the band
    // would be drawn when the form, which may be shown again, next appears.
    BeamSwitch = false;
    DragRectSwitch = false;
    QDialog::done(r);
}

void TSubForm::reject() {
    // Closing the window is "中止".
    done(2);
}

void TSubForm::BtnOkClick() {
    // The pattern is completed before the form closes, so that it is ready when the caller's modal
    // call returns.
    Edit.Finish();
    done(1);
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

void TSubForm::FormKeyDown(int Key) {
    // A key arrives whatever the state of the matching button. The isEnabled tests make the keys
    // obey the same limits as the buttons, which UpdateTools keeps current.
    switch (Key) {
    case Qt::Key_Escape:
        UnselectAll();
        break;
    case Qt::Key_PageUp:
        if (ZoomIn2->isEnabled()) ZoomIn2Click();
        break;
    case Qt::Key_PageDown:
        if (ZoomOut2->isEnabled()) ZoomOut2Click();
        break;
    case Qt::Key_Delete:
        if (BtnDelete->isEnabled()) DeleteChosen();
        break;
    default:
        break;
    }
}

namespace {
bool FormKey(int key) {
    return key == Qt::Key_Escape || key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Delete;
}
} // namespace

// Handles keys that reach the form itself, which is not among the filtered children. Escape must
// not go on to QDialog, where it would close the form instead of clearing the selection.
void TSubForm::keyPressEvent(QKeyEvent* event) {
    if (FormKey(event->key())) {
        FormKeyDown(event->key());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TSubForm::eventFilter(QObject* watched, QEvent* event) {
    // The form previews these keys before any of its controls.
    if (event->type() == QEvent::KeyPress && !qobject_cast<QMenu*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true takes the key from the control, so Page Down zooms even when a list has
        // the focus and would scroll. Menus are left out above because they need Escape to close.
        if (FormKey(key->key())) {
            FormKeyDown(key->key());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The view
// ---------------------------------------------------------------------------

TSubViewOptions TSubForm::ViewOptions() const {
    // Built anew for each drawing from the check boxes, so a toggled box needs only a repaint. The
    // colours start from the view's own defaults and are replaced only where the caller has set
    // one.
    TSubViewOptions o;
    o.BeamMark = ChkBeamMark->isChecked();
    o.SlabMark = ChkSlabMark->isChecked();
    o.DrawWall = ChkDrawWall->isChecked();
    o.LoadNum = ChkDrawLoadNum->isChecked();
    o.NodeNum = ChkDrawNodeNum->isChecked();
    o.SelectColor = ColorOr(SelectColor, o.SelectColor);
    o.SubBeamColor = ColorOr(SubBeamColor, o.SubBeamColor);
    o.SlabColor = ColorOr(SlabColor, o.SlabColor);
    o.WallColor = ColorOr(WallColor, o.WallColor);
    return o;
}

void TSubForm::SetViewScale() {
    kv::TCanvas& c = TheView->Canvas();
    // The character size is measured on the canvas that will do the drawing. View needs it for the
    // scale, and only after View.SetViewScale are ViewWidth and ViewHeight right for SetSize.
    CharH = c.TextHeight(QStringLiteral("0"));
    CharW = c.TextWidth(QStringLiteral("0"));
    View.SetViewScale(ZoomNum, CharH, CharW);
    CmPerPix = View.CmPerPix;
    // Leaves a white image behind, so each caller follows with Repaint or RefillAfterEdit.
    TheView->SetSize(View.ViewWidth, View.ViewHeight);
}

void TSubForm::ClearView() {
    View.ClearView(TheView->Canvas());
    TheView->update();
}

void TSubForm::DrawView() {
    DrawViewOn(TheView->Canvas());
    TheView->update();
}

void TSubForm::DrawViewOn(kv::TCanvas& canvas) const {
    // Draws on the canvas it is given and changes nothing in the form, so a canvas other than the
    // one on screen can be passed as well.
    View.DrawView(canvas, ViewOptions());
}

void TSubForm::Repaint() {
    ClearView();
    DrawView();
}

void TSubForm::ZoomIn2Click() {
    // The zoom step runs from 0 to 4 and starts at 2, two steps either way. UpdateTools afterwards
    // disables the button that has reached its end.
    if (ZoomNum >= 4) return;
    ++ZoomNum;
    SetViewScale();
    Repaint();
    UpdateTools();
}

void TSubForm::ZoomOut2Click() {
    if (ZoomNum <= 0) return;
    --ZoomNum;
    SetViewScale();
    Repaint();
    UpdateTools();
}

void TSubForm::UpdateTools() {
    // Setting the page would otherwise send currentChanged, and SetContents would clear the
    // selection on every refresh. The flag is set to false afterwards, not back to its former
    // value, so a caller that needs it raised must raise it after this call.
    FUpdating = true;
    const bool beams = Edit.Contents == kContentsBeams;
    PanelBeam->setVisible(beams);
    PanelSlab->setVisible(!beams);
    MnuCont0->setChecked(beams);
    MnuCont1->setChecked(!beams);
    SBMode0->setChecked(beams);
    SBMode1->setChecked(!beams);
    CboContents->setCurrentIndex(Edit.Contents);
    PageTool->setCurrentIndex(Edit.Contents);
    FUpdating = false;
    ZoomIn2->setEnabled(ZoomNum != 4);
    ZoomOut2->setEnabled(ZoomNum != 0);
    // The commands follow SelectMemb in Edit and not the rows of the lists, so this has to run
    // after each change of the selection.
    const bool sel = Edit.SelectMemb != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{BtnInput, BtnDelete, LabelSelectEnd})
        w->setEnabled(sel);
    for (QAction* a : {MnuInput, MnuDelete, MnuSelectEnd}) a->setEnabled(sel);
    MnuToolLeft->setChecked(ToolPos == 0);
    MnuToolRight->setChecked(ToolPos == 1);
    auto* middle = findChild<QHBoxLayout*>("Middle");
    const int at = ToolPos == 1 ? 1 : 0;
    // The layout has two places, 0 left of the view and 1 right of it. The panel is moved only
    // when it is on the wrong side; once removed, the view is at 0, and inserting at 1 puts the
    // panel after it.
    if (middle && middle->indexOf(PanelTool) != at) {
        middle->removeWidget(PanelTool);
        middle->insertWidget(at, PanelTool);
    }
}

void TSubForm::SetContents(int contents) {
    // Any value other than that for slabs counts as beams, so Contents stays usable as a tab and
    // combo index.
    Edit.Contents = contents == kContentsSlabs ? kContentsSlabs : kContentsBeams;
    UpdateTools();
    UnselectAll();
}

void TSubForm::SetToolPos(int pos) {
    ToolPos = pos;
    UpdateTools();
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------

bool TSubForm::TheViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    // Returns false when the press was used up and true when the menu may open. What is under the
    // pointer decides first, then the button: in nMouseMode 0 the left button opens the input and
    // the right one selects, while in other modes the left button selects.
    const bool left = Button == Qt::LeftButton;
    const bool shift = Shift.testFlag(Qt::ShiftModifier);
    const bool selecting = nMouseMode == 0 ? Button == Qt::RightButton : left;

    if (Edit.Contents == kContentsSlabs) {
        const int p = View.PanelAt(X, Y);
        if (p < 0) return true;
        // A plain left click on a panel without a slab places the default mark at once, in either
        // mouse mode. Only a panel that already has one goes on to input or selection.
        if (left && !shift && Edit.PanelMark(p) < 0) {
            Edit.SetPanelSlab(p, TSubFrameEdit::DefaultSlabMark(Lists));
            UnselectAll();
            ShowCounts();
            return false;
        }
        if (nMouseMode == 0 && left && !shift) {
            Edit.SelectPanel(p);
            Repaint();
            InputSelected();
            return false;
        }
        if (selecting) {
            // Without Shift the new panel replaces the earlier selection; with Shift that
            // selection is kept.
            if (Edit.SelectMemb > 0 && !shift) UnselectAll();
            Edit.SelectPanel(p);
            Repaint();
            UpdateTools();
            SelectInSlabList(p);
            return false;
        }
        return true;
    }

    // Points are tested before beams, because beams end at points and a drag has to be able to
    // start there even though a beam lies under the pointer.
    const int k = View.PointAt(X, Y);
    if (k >= 0) {
        if (left && !shift) {
            BeamSwitch = true;
            BeamInit = BeamOld = QPoint(X, Y);
            // The start is remembered by its position and not by the number k; TheViewMouseUp
            // looks the number up again from the position.
            Edit.PointPos(k, BeamStart[0], BeamStart[1]);
            return false;
        }
        return true;
    }
    const int b = View.BeamAt(X, Y);
    if (b < 0) return true;
    if (nMouseMode == 0 && left && !shift) {
        // Clears the selection first, so the input that follows concerns this beam alone.
        UnselectAll();
        Edit.SelectBeam(b);
        Repaint();
        InputSelected();
        return false;
    }
    if (selecting) {
        if (Edit.SelectMemb > 0 && !shift) UnselectAll();
        Edit.SelectBeam(b);
        Repaint();
        UpdateTools();
        SelectInBeamList(b);
        return false;
    }
    return true;
}

void TSubForm::TheViewMouseMove(Qt::KeyboardModifiers, int X, int Y) {
    if (!BeamSwitch) return;
    BeamOld = QPoint(X, Y);
    TheView->update();
}

void TSubForm::TheViewMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    if (!BeamSwitch) return;
    // Ended before any test, so that the update removes the band even when the drag turns out too
    // short to count.
    BeamSwitch = false;
    TheView->update();
    // A click, or a drag shorter than 3 pixels: nothing.
    if (std::abs(X - BeamInit.x()) <= 2 && std::abs(Y - BeamInit.y()) <= 2) return;
    const int start = Edit.PointIndex(BeamStart[0], BeamStart[1]);
    const int end = View.PointAt(X, Y);
    Edit.DrawBeamLine(start, end);
    // Runs between the change and the refill, because the picture and the slab list have to be
    // drawn from its result.
    MakeSlabView(SubData, SubWork);
    RefillAfterEdit();
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void TSubForm::RefillAfterEdit() {
    // The common last step of commands that change the pattern. The node boxes return to node 0
    // and the list selections are lost, since the points and rows may no longer be the same ones.
    // UpdateTools comes last to set the buttons by the new state.
    Repaint();
    FillNodeCombos();
    FillBeamList();
    FillSlabList();
    ShowCounts();
    UpdateTools();
}

float TSubForm::SideLength(int dir) const {
    // Corners 0-1 and 2-3 bound the span along X, 0-2 and 1-3 along Y. In a skewed span the
    // opposite sides differ and the shorter one counts: with 6000 and 5500 the result is 5500.
    const auto& g = SubWork.MainGrid;
    auto len = [&](int a, int b) { return std::hypot(g[b].x - g[a].x, g[b].y - g[a].y); };
    return dir == 0 ? std::min(len(0, 1), len(2, 3)) : std::min(len(0, 2), len(1, 3));
}

void TSubForm::LabelSetClick(int dir) {
    // Row 0 is the equal division, 1 the division by lengths and 2 the one by ratios; the row is
    // passed on as the mode.
    const int mode = (dir == 0 ? CboSpanX : CboSpanY)->currentIndex();
    if (mode <= 0)
        SetEqualSpans(dir);
    else
        SetUnequalSpans(dir, mode);
}

void TSubForm::SetEqualSpans(int dir) {
    // The entry for Y follows the one for X, so adding dir picks the right one. The dialog works
    // on this local copy, and a cancel leaves SubData alone.
    int count = SubData.Data[kSubCountX + dir];
    if (!EqualSpanDialog || !EqualSpanDialog(dir, count)) return;
    // Counted once the dialog is accepted, even if SetEqualDivision then returns false and nothing
    // is redrawn.
    ++ModifiedFlag;
    if (Edit.SetEqualDivision(dir, count)) {
        SetViewScale();
        RefillAfterEdit();
    }
}

void TSubForm::SetUnequalSpans(int dir, int mode) {
    TUnequalSpans s;
    s.Direction = dir;
    s.Mode = mode;
    // The side length matters only when real lengths are entered; ratios have no total to meet, so
    // they get 0.
    s.BeamLen = mode == 1 ? SideLength(dir) : 0.0f;
    s.Count = SubData.Data[kSubCountX + dir];
    s.Reverse = SubData.Data[kSubReverseX + dir];
    // The values lie in two blocks, X and then Y, of kDivisionValues each: for dir 1 and k 2 the
    // entry is kSubValuesX + kDivisionValues + 2.
    for (int k = 0; k < kDivisionValues; ++k)
        s.Values[k] = SubData.Data[kSubValuesX + kDivisionValues * dir + k];
    if (!UnequalSpanDialog || !UnequalSpanDialog(s)) return;
    ++ModifiedFlag;
    if (Edit.SetUnequalDivision(dir, s.Mode, s.Count, s.Reverse, s.Values)) {
        SetViewScale();
        RefillAfterEdit();
    }
}

void TSubForm::DeleteChosen() {
    if (Edit.DeleteChosen()) RefillAfterEdit();
    ShowCounts();
}

void TSubForm::InputSelected() {
    if (Edit.Contents == kContentsSlabs) {
        const std::vector<int> panels = Edit.SelectedPanels();
        if (!panels.empty()) {
            // The first selected panel supplies the name shown at the start. A panel without a
            // slab has a negative mark and starts from entry 0; a mark beyond the list starts from
            // an empty name.
            const int mark = Edit.PanelMark(panels.front());
            const int shown = mark >= 0 ? mark : 0;
            const QStringList& SlabName = Lists.SlabNames();
            QString name = shown < SlabName.size() ? ListEntryName(SlabName[shown]) : QString();
            // The dialog hands back a name, which is turned into an index again before it is
            // applied. Without a dialog set, or after a cancel, no slab is changed.
            if (SlabDialog && SlabDialog(name)) Edit.ApplySlabInput(FindListEntry(SlabName, name));
        }
    } else {
        const std::vector<int> beams = Edit.SelectedBeams();
        if (beams.empty()) return;
        // With several beams selected, the last one supplies the starting values.
        const auto& row = SubData.Beam[beams.back()];
        TSubBeamAttrs a;
        a.Mark = row[kSubBeamMark];
        for (int i = 0; i < 6; ++i) a.Temp[i] = row[kSubBeamWall + i];
        const bool single = beams.size() == 1;
        // All three flags start true for one beam and false for several. The dialog gets a by
        // reference, and its version is what ApplySubBeamInput receives.
        a.bMark = a.bWall = a.bLoad = single;
        if (SubBeamDialog && SubBeamDialog(a, single)) Edit.ApplySubBeamInput(a);
    }
    // The selection ends after the input whether it was accepted or cancelled; only an empty beam
    // selection returns before this.
    UnselectAll();
    ShowCounts();
}

void TSubForm::SelectAllClick() {
    Edit.SelectAll();
    Repaint();
    // Edit already holds the full selection, so marking the rows must not send it back through
    // LstBeamSelect. SelectInSlabList raises and clears the flag itself for each row.
    FUpdating = true;
    if (Edit.Contents == kContentsSlabs) {
        for (int p : Edit.SelectedPanels()) SelectInSlabList(p);
    } else {
        lstBeam->selectAll();
        EnableBeamLinks(true);
    }
    FUpdating = false;
    UpdateTools();
}

void TSubForm::UnselectAll() {
    Edit.UnselectAll();
    Repaint();
    // Has to stand before the flag is raised, because UpdateTools leaves it false and the clearing
    // below would then be taken for a user's change.
    UpdateTools();
    FUpdating = true;
    lstBeam->clearSelection();
    lstSlab->clearSelection();
    FUpdating = false;
    EnableBeamLinks(false);
    EnableSlabLinks(false);
}

void TSubForm::LabelClearClick() {
    if (!Edit.ClearCommand()) return;
    SetViewScale();
    RefillAfterEdit();
}

void TSubForm::LabelPlaceBeamClick() {
    // Row 0 of the box, beams running through in X, is passed as true.
    if (!Edit.PlaceAllSubBeams(CboBeamXY->currentIndex() == 0)) return;
    RefillAfterEdit();
}

void TSubForm::LabelPlaceSlabClick() {
    if (!Edit.PlaceAllSlabs()) return;
    RefillAfterEdit();
}

void TSubForm::LabelMakeBeamClick() {
    const int section = FindListEntry(Lists.SubBeamNames(), CboSubBeamMark2->currentText());
    // The row of a node box is the node number itself, as FillNodeCombos adds them from 0 upwards.
    // Only a result above 0 leads to a refresh.
    if (Edit.MakeBeamByNodes(CboNode1->currentIndex(), CboNode2->currentIndex(), section) > 0) {
        MakeSlabView(SubData, SubWork);
        RefillAfterEdit();
    }
}

void TSubForm::LabelOverViewClick() {
    // The second argument is true for this explicit request and false when showEvent merely lets
    // the monitor follow.
    if (OverViewHook) OverViewHook(Edit.Contents + 2, true);
}

void TSubForm::ShowCounts() {
    StatusBar1->setText(Edit.CountsText());
}

// ---------------------------------------------------------------------------
// Lists and node combos
// ---------------------------------------------------------------------------

void TSubForm::FillNodeCombos() {
    // The points form a grid with two more lines each way than CountX and CountY give. With counts
    // of 2 and 1 there are 4 * 3 = 12 points, numbered 0 to 11.
    const int points = (Edit.CountX() + 2) * (Edit.CountY() + 2);
    for (QComboBox* c : {CboNode1, CboNode2}) {
        c->clear();
        for (int k = 0; k < points; ++k) c->addItem(QString::number(k));
        c->setCurrentIndex(0);
    }
}

void TSubForm::FillBeamList() {
    FUpdating = true;
    lstBeam->clear();
    // FBeamRows is refilled together with the lines and gives the beam of each row;
    // SelectInBeamList depends on the two staying in step.
    lstBeam->addItems(Edit.BeamListLines(&FBeamRows));
    FUpdating = false;
    EnableBeamLinks(false);
}

void TSubForm::FillSlabList() {
    FUpdating = true;
    lstSlab->clear();
    lstSlab->addItems(Edit.SlabListLines());
    FUpdating = false;
    EnableSlabLinks(false);
}

void TSubForm::EnableBeamLinks(bool on) {
    for (QLabel* l : {LabelInputBeam, LabelDeleteBeam, LabelEscBeam}) l->setEnabled(on);
}

void TSubForm::EnableSlabLinks(bool on) {
    for (QLabel* l : {LabelInputSlab, LabelDeleteSlab, LabelEscSlab}) l->setEnabled(on);
}

void TSubForm::SelectInBeamList(int k) {
    // Turns a beam number into its row: with FBeamRows {0, 2, 5}, beam 5 is row 2. A beam that is
    // not listed is passed over.
    const auto it = std::find(FBeamRows.begin(), FBeamRows.end(), k);
    if (it == FBeamRows.end()) return;
    FUpdating = true;
    lstBeam->item(static_cast<int>(it - FBeamRows.begin()))->setSelected(true);
    FUpdating = false;
    EnableBeamLinks(true);
}

void TSubForm::SelectInSlabList(int p) {
    // Slab rows are the panel numbers themselves, so no table is needed, only the range check.
    if (p < 0 || p >= lstSlab->count()) return;
    FUpdating = true;
    lstSlab->item(p)->setSelected(true);
    FUpdating = false;
    EnableSlabLinks(true);
}

void TSubForm::LstBeamSelect() {
    QStringList lines;
    for (const QListWidgetItem* item : lstBeam->selectedItems()) lines << item->text();
    // The selection is handed to Edit as the texts of the rows. UnselectAll is not used here, as
    // it would clear the very list in which the user is choosing.
    Edit.SelectBeamLines(lines);
    EnableBeamLinks(!lines.isEmpty());
    Repaint();
    UpdateTools();
}

void TSubForm::LstSlabSelect() {
    QStringList lines;
    for (const QListWidgetItem* item : lstSlab->selectedItems()) lines << item->text();
    Edit.SelectSlabLines(lines);
    EnableSlabLinks(!lines.isEmpty());
    Repaint();
    UpdateTools();
}

} // namespace kv
