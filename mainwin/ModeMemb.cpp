/*
 * Builds a two-page tool window and routes its controls to the command host. The pop-up items and
 * most buttons carry only the name of a main menu command, which Run passes on at the click. On
 * the display page a press changes one check mark, then the whole list is written to the host and
 * the plan redrawn. The two combo boxes turn the chosen text into a list entry and give it to the
 * host as the mark for placing members. SetPage switches between the pages and must not run before
 * both exist.
 */
#include "mainwin/ModeMemb.h"

#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "mainwin/Commands.h"
#include "mainwin/PanelWidgets.h"
#include "model/Globals.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv6 {

// The constructor does not set this pointer; whoever creates the panel must assign it.
TModeMembDlg* ModeMembDlg = nullptr;

namespace {

// The position in this table is the display item's number at the host, so the order must not
// change on its own: "壁" stands at index 4 and its check mark goes to SetDisplayItem(4, ...). The
// count 15 is repeated in the constructor and in CheckListBox1Click.
const char* const kViewItems[15] = {
    "柱符号",
    "大梁符号",
    "スラブ符号",
    "小梁符号",
    "壁",
    "追加荷重番号",
    "スラブの荷重伝達",
    "スラブの室名",
    "壁厚",
    "スラブ上の雑壁",
    "大梁のピン接合",
    "追加建物重量",
    "追加荷重のコメント",
    "片持床の先端荷重",
    "基礎の符号",
};

void Refresh() {
    if (TCommandHost* host = WindowHost()) host->DrawPlan(true);
}

// Runs the main menu's command of that name.
void Run(const char* command) {
    // With no host the command is dropped silently.
    if (TCommandHost* host = WindowHost()) host->RunCommand(command);
}

// The layout installs itself on the box, so its pointer need not be kept; callers reach it through
// box->layout().
QGroupBox* Heading(const char* title, QWidget* parent) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    new QVBoxLayout(box);
    return box;
}

} // namespace

TModeMembDlg::TModeMembDlg(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("ModeMembDlg");
    setWindowTitle(QStringLiteral("メニューボックス"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    // Page 0: editing.
    PanelEdit = new QWidget(this);
    PanelEdit->setObjectName("PanelEdit");
    auto* edit = new QVBoxLayout(PanelEdit);
    edit->setContentsMargins(0, 0, 0, 0);
    PanelDefList = new QWidget(PanelEdit);
    PanelDefList->setObjectName("PanelDefList");
    auto* defRow = new QVBoxLayout(PanelDefList);
    defRow->setContentsMargins(0, 0, 0, 0);
    SBDefList = new QToolButton(PanelDefList);
    SBDefList->setObjectName("SBDefList");
    SBDefList->setText(QStringLiteral("部材リストの編集"));
    SBDefList->setAutoRaise(true);
    SBDefList->setToolButtonStyle(Qt::ToolButtonTextOnly);
    defRow->addWidget(SBDefList);
    edit->addWidget(PanelDefList);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // Each item runs the main menu's command of that name.
    auto item = [this](QAction*& a, const char* name, const char* caption, const char* command) {
        // The action belongs to PopupMenu1, and the member only points to it. The object name and
        // the command are different strings: Col1 runs DefCol1, while ZWall1 runs InpZWall1. The
        // closure holds command as a bare pointer, so a literal is needed.
        a = PopupMenu1->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [command] { Run(command); });
    };
    item(Col1, "Col1", "柱", "DefCol1");
    item(Beam1, "Beam1", "大梁", "DefBeam1");
    item(Slab1, "Slab1", "床荷重", "DefSlab1");
    item(SubBeam1, "SubBeam1", "小梁", "DefSubBeam1");
    item(BeamLoad1, "BeamLoad1", "追加部材荷重", "DefBeamLoad1");
    item(Wall1, "Wall1", "壁配筋", "DefWall1");
    item(Brace1, "Brace1", "プレース", "DefBrace1");
    PopupMenu1->addSeparator();
    item(Joint1, "Joint1", "梁継手", "DefJoint1");
    item(Base1, "Base1", "露出柱脚", "DefBase1");
    PopupMenu1->addSeparator();
    item(SlabBar1, "SlabBar1", "スラブ配筋", "DefSlabBar1");
    item(FootA1, "FootA1", "独立基礎", "DefFootA1");
    item(FootB1, "FootB1", "杭基礎", "DefFootB1");
    PopupMenu1->addSeparator();
    item(ZWall1, "ZWall1", "スラブ上の雑壁", "InpZWall1");
    // The menu is not attached to the button with setMenu; the release handler gets the button,
    // the held buttons and the modifiers, and can so refuse to open it.
    kv::OnMouseRelease(SBDefList, "SBDefList", [this](auto button, auto held, auto mods, const QPoint& pos) {
        SBDefListMouseUp(button, held, mods, pos);
    });

    auto* marks = Heading("部材符号の初期値", PanelEdit);
    CboColMark = new QComboBox(marks);
    CboColMark->setObjectName("CboColMark");
    CboBeamMark = new QComboBox(marks);
    CboBeamMark->setObjectName("CboBeamMark");
    marks->layout()->addWidget(new QLabel(QStringLiteral("柱"), marks));
    marks->layout()->addWidget(CboColMark);
    marks->layout()->addWidget(new QLabel(QStringLiteral("大梁"), marks));
    marks->layout()->addWidget(CboBeamMark);
    // The activated signal comes only from a choice by the user, so filling or resetting the combo
    // boxes from code does not change the marks at the host.
    connect(CboColMark, &QComboBox::activated, this,
            kv::Guarded("CboColMark", [this] { CboColMarkClick(); }));
    connect(CboBeamMark, &QComboBox::activated, this,
            kv::Guarded("CboBeamMark", [this] { CboBeamMarkClick(); }));
    edit->addWidget(marks);

    // The box must already have a layout, as those from Heading do.
    auto button = [](QPushButton*& b, const char* name, const char* caption, QGroupBox* box) {
        b = new QPushButton(QString::fromUtf8(caption), box);
        b->setObjectName(QString::fromLatin1(name));
        box->layout()->addWidget(b);
    };
    auto* ops = Heading("選択した部材の操作", PanelEdit);
    button(BtnInput, "BtnInput", "入力", ops);
    button(BtnDelete, "BtnDelete", "削除", ops);
    // Both buttons act on selected members, so they start disabled; the code that follows the
    // selection has to enable them.
    BtnInput->setEnabled(false);
    BtnDelete->setEnabled(false);
    edit->addWidget(ops);
    auto* settings = Heading("各種設定", PanelEdit);
    button(BtnBldInfo, "BtnBldInfo", "建物の基本情報", settings);
    button(BtnKaiInfo, "BtnKaiInfo", "この階の情報", settings);
    button(BtnAllKaiInfo, "BtnAllKaiInfo", "各階の情報", settings);
    button(BtnMatInfo, "BtnMatInfo", "断面計算情報", settings);
    button(BtnExInfo, "BtnExInfo", "保有耐力関連", settings);
    edit->addWidget(settings);
    // These buttons only pass a name to the host, so they are connected without Guarded.
    // BtnAllKaiInfo runs a method of this class and is wrapped.
    auto forward = [this](QPushButton* b, const char* command) {
        connect(b, &QPushButton::clicked, this, [command] { Run(command); });
    };
    forward(BtnInput, "InpData1");
    forward(BtnDelete, "DelMemb1");
    forward(BtnBldInfo, "GlobalData1");
    forward(BtnKaiInfo, "KaiData1");
    forward(BtnMatInfo, "MatData1");
    forward(BtnExInfo, "ExData1");
    connect(BtnAllKaiInfo, &QPushButton::clicked, this,
            kv::Guarded("BtnAllKaiInfo", [this] { BtnAllKaiInfoClick(); }));

    LabelViewContents = new TLinkLabel(QStringLiteral("表示項目を設定する"), PanelEdit);
    LabelViewContents->setObjectName("LabelViewContents");
    LabelViewContents->OnClick = [this] { kv::RunGuarded("LabelViewContents", [this] { SetPage(1); }); };
    edit->addWidget(LabelViewContents);
    edit->addStretch(1);
    layout->addWidget(PanelEdit);

    // Page 1: the display items, at the place of page 0.
    PanelView = kv::MakeMembViewPage(
        this, kViewItems, 15,
        [](int i) {
            // Without a host an item counts as switched off.
            const TCommandHost* host = WindowHost();
            return host && host->DisplayItem(i);
        },
        [this](const QPoint& pos) { CheckListBox1MouseDown(pos); },
        [this] { kv::RunGuarded("LabelReturn", [this] { SetPage(0); }); }, CheckListBox1, LabelReturn);
    layout->addWidget(PanelView);

    // The width is the hint of the editing page plus a fifth, with the fraction cut off: a hint of
    // 153 gives 183.
    resize(static_cast<int>(PanelEdit->sizeHint().width() * 1.2), sizeHint().height());
    SetPage(0);
}

// fPage takes what the helper returns, not the argument, so Page() follows the helper's answer.
void TModeMembDlg::SetPage(int page) {
    fPage = kv::ShowMembPanel(this, PanelEdit, PanelView, page);
}

// All items are written, not just the changed one, so the host matches the list whichever item was
// pressed. The loop stops at the shorter of 15 and the list's length, and only a full check counts
// as on. Without a host nothing is written or redrawn.
void TModeMembDlg::CheckListBox1Click() {
    TCommandHost* host = WindowHost();
    if (!host) return;
    for (int i = 0; i < 15 && i < CheckListBox1->count(); ++i)
        host->SetDisplayItem(i, CheckListBox1->item(i)->checkState() == Qt::Checked);
    Refresh();
}

// The toggle has to come first, because CheckListBox1Click reads the states back from the list.
void TModeMembDlg::CheckListBox1MouseDown(const QPoint& pos) {
    if (kv::ToggleListItemAt(CheckListBox1, pos)) CheckListBox1Click();
}

// The entry is found by its text in ColumnName, not by the combo row, so the rows need not follow
// the order of that list.
void TModeMembDlg::CboColMarkClick() {
    if (TCommandHost* host = WindowHost())
        host->SetPlaceColumnMark(kv::FindListEntry(ColumnName, CboColMark->currentText()));
}

// The same lookup by text, against BeamName.
void TModeMembDlg::CboBeamMarkClick() {
    if (TCommandHost* host = WindowHost())
        host->SetPlaceBeamMark(kv::FindListEntry(BeamName, CboBeamMark->currentText()));
}

// JikuKaiNum[2] is read at the click, so a later change of its value is taken into account. The
// command goes along as a callback, and the helper decides whether to run it.
void TModeMembDlg::BtnAllKaiInfoClick() {
    kv::OpenAllKaiInfo(JikuKaiNum[2], [] { Run("AllSelCont1"); });
}

// The position is relative to the button, while popup expects screen coordinates, hence
// mapToGlobal. Unlike exec, popup returns at once and the choice arrives later through the
// action's triggered signal.
void TModeMembDlg::SBDefListMouseUp(Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers mods,
                                    const QPoint& pos) {
    if (kv::IsPlainLeftRelease(button, held, mods)) PopupMenu1->popup(SBDefList->mapToGlobal(pos));
}

} // namespace kv6
