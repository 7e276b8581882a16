/*
 * Builds a floating box of two pages and turns its clicks into named commands, plan display flags
 * or the current beam mark. The editing itself lies behind fCommands: a click passes on a command
 * name, and UpdateCommands greys the settings buttons and menu items whose command is absent. The
 * check list works on fPlan.bViewContents, which is rewritten after a toggle and followed by a
 * redraw. The constructor makes the widgets first and calls ShowPanel and UpdateCommands last,
 * since both work on them.
 */
#include "walltype/mainwin/ModeMemb.h"

#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "common/gui/Commands.h"
#include "common/gui/ModePanels.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kvw2 {

namespace {

// A caption's position is its index in bViewContents, so reordering the captions would attach them
// to other flags.
const char* const kViewItems[9] = {"大梁符号",     "スラブ符号",         "小梁符号",
                                   "追加荷重番号", "スラブの荷重伝達",   "スラブの室名",
                                   "壁厚",         "追加荷重のコメント", "片持床の先端荷重"};

// The pop-up items and the list editors they open.
const struct {
    const char* Name;
    const char* Caption;
    // Run when the menu item is triggered, and looked up by UpdateCommands at the same index to
    // enable that item.
    const char* Command;
} kLists[7] = {
    {"Beam1", "大梁", "DefBeam1"},       {"Slab1", "床荷重", "DefSlab1"},
    {"SubBeam1", "小梁", "DefSubBeam1"}, {"BeamLoad1", "追加部材荷重", "DefBeamLoad1"},
    {"Wall1", "壁配筋", "DefWall1"},     {"SlabBar1", "スラブ配筋", "DefSlabBar1"},
    {"FootB1", "連続基礎", "DefFootB1"},
};

// The buttons of the settings and the commands they run.
const char* const kInfoCommands[3] = {"GlobalData1", "KaiData1", "MatData1"};

// The layout attaches itself to the box, which is what lets callers add widgets through
// box->layout().
QGroupBox* Heading(const char* title, QWidget* parent) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    new QVBoxLayout(box);
    return box;
}

} // namespace

// The plan, drawing and commands are kept as references and must outlive the box.
TModeMembDlg::TModeMembDlg(QWidget* parent, kv::TPlanViewOf<9>& plan, TPlanDrawing& drawing,
                           kv::TCommands& commands)
    : QDialog(parent, Qt::Tool), fPlan(plan), fDrawing(drawing), fCommands(commands) {
    setObjectName("ModeMembDlg");
    setWindowTitle(QStringLiteral("ツールボックス"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    // Page 0.
    PanelEdit = new QWidget(this);
    PanelEdit->setObjectName("PanelEdit");
    auto* edit = new QVBoxLayout(PanelEdit);
    edit->setContentsMargins(0, 0, 0, 0);
    SBDefList = new QToolButton(PanelEdit);
    SBDefList->setObjectName("SBDefList");
    SBDefList->setText(QStringLiteral("部材リストの編集"));
    SBDefList->setToolButtonStyle(Qt::ToolButtonTextOnly);
    edit->addWidget(SBDefList);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    for (const auto& l : kLists) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(l.Caption));
        a->setObjectName(QString::fromLatin1(l.Name));
        const QString command = QString::fromLatin1(l.Command);
        connect(a, &QAction::triggered, this, [this, command] { fCommands.Run(command); });
    }
    kv::OnMouseRelease(SBDefList, "SBDefList", [this](auto button, auto held, auto mods, const QPoint& pos) {
        SBDefListMouseUp(button, held, mods, pos);
    });

    auto* marks = Heading("大梁符号の初期値", PanelEdit);
    CboBeamMark = new QComboBox(marks);
    CboBeamMark->setObjectName("CboBeamMark");
    marks->layout()->addWidget(CboBeamMark);
    // The activated signal comes from a choice by the user, so filling the combo box from code
    // leaves nCurBeamMark alone.
    connect(CboBeamMark, &QComboBox::activated, this,
            kv::Guarded("CboBeamMark", [this] { CboBeamMarkClick(); }));
    edit->addWidget(marks);

    // Stores the new button in the member passed by reference and leaves it disabled until its
    // command is known to exist or something is selected. With a null command the caller connects
    // the click itself.
    auto button = [this](QPushButton*& b, const char* name, const char* caption, QGroupBox* box,
                         const char* command) {
        b = new QPushButton(QString::fromUtf8(caption), box);
        b->setObjectName(QString::fromLatin1(name));
        box->layout()->addWidget(b);
        b->setEnabled(false);
        if (command) {
            const QString c = QString::fromLatin1(command);
            connect(b, &QPushButton::clicked, this, [this, c] { fCommands.Run(c); });
        }
    };
    auto* ops = Heading("選択した部材の操作", PanelEdit);
    button(BtnInput, "BtnInput", "入力", ops, "InpData1");
    button(BtnDelete, "BtnDelete", "削除", ops, "DelMemb1");
    edit->addWidget(ops);
    auto* settings = Heading("各種設定", PanelEdit);
    button(BtnBldInfo, "BtnBldInfo", "建物の基本情報", settings, kInfoCommands[0]);
    button(BtnKaiInfo, "BtnKaiInfo", "この階の情報", settings, kInfoCommands[1]);
    // No command is given here because the click goes through BtnAllKaiInfoClick, which also needs
    // the floor count entry.
    button(BtnAllKaiInfo, "BtnAllKaiInfo", "各階の情報", settings, nullptr);
    button(BtnMatInfo, "BtnMatInfo", "断面計算情報", settings, kInfoCommands[2]);
    connect(BtnAllKaiInfo, &QPushButton::clicked, this,
            kv::Guarded("BtnAllKaiInfo", [this] { BtnAllKaiInfoClick(); }));
    edit->addWidget(settings);
    LabelViewContents = new kv::TLinkLabel(QStringLiteral("表示項目を設定する"), PanelEdit);
    LabelViewContents->setObjectName("LabelViewContents");
    LabelViewContents->OnClick = [this] { ShowPanel(1); };
    edit->addWidget(LabelViewContents);
    edit->addStretch(1);
    layout->addWidget(PanelEdit);

    // Page 1, at the place of page 0.
    PanelView = kv::MakeMembViewPage(
        this, kViewItems, 9, [this](int i) { return fPlan.bViewContents[static_cast<std::size_t>(i)]; },
        [this](const QPoint& pos) { CheckListBox1MouseDown(pos); }, [this] { ShowPanel(0); }, CheckListBox1,
        LabelReturn);
    layout->addWidget(PanelView);

    // The width is page 0's hint plus a fifth, cut to whole pixels: a hint of 153 gives 183.
    resize(static_cast<int>(PanelEdit->sizeHint().width() * 1.2), sizeHint().height());
    ShowPanel(0);
    UpdateCommands();
}

void TModeMembDlg::ShowPanel(int page) {
    fPage = kv::ShowMembPanel(this, PanelEdit, PanelView, page);
}

// Copies every row, not just the toggled one. The second bound guards against a list with fewer
// than nine rows, where item(i) would be null; flags without a row keep their value.
void TModeMembDlg::CheckListBox1Click() {
    for (int i = 0; i < 9 && i < CheckListBox1->count(); ++i)
        fPlan.bViewContents[static_cast<std::size_t>(i)] =
            CheckListBox1->item(i)->checkState() == Qt::Checked;
    fDrawing.TheClear();
    fDrawing.ReDraw();
}

void TModeMembDlg::CheckListBox1MouseDown(const QPoint& pos) {
    if (kv::ToggleListItemAt(CheckListBox1, pos)) CheckListBox1Click();
}

// Searches by text, so the rows of the combo box need not stand in the order of BeamName.
void TModeMembDlg::CboBeamMarkClick() {
    nCurBeamMark = kv::FindListEntry(BeamName, CboBeamMark->currentText());
}

void TModeMembDlg::BtnAllKaiInfoClick() {
    kv::OpenAllKaiInfo(JikuKaiNum[2], [this] { fCommands.Run(QStringLiteral("AllSelCont1")); });
}

// The position is relative to the button and is mapped to the screen, so the menu opens at the
// mouse.
void TModeMembDlg::SBDefListMouseUp(Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers mods,
                                    const QPoint& pos) {
    if (kv::IsPlainLeftRelease(button, held, mods)) PopupMenu1->popup(SBDefList->mapToGlobal(pos));
}

// Takes a snapshot of the command table, so it has to be called again after commands are added.
// The input and delete buttons are not touched here.
void TModeMembDlg::UpdateCommands() {
    BtnBldInfo->setEnabled(fCommands.Has(QString::fromLatin1(kInfoCommands[0])));
    BtnKaiInfo->setEnabled(fCommands.Has(QString::fromLatin1(kInfoCommands[1])));
    BtnMatInfo->setEnabled(fCommands.Has(QString::fromLatin1(kInfoCommands[2])));
    BtnAllKaiInfo->setEnabled(fCommands.Has(QStringLiteral("AllSelCont1")));
    bool any = false;
    for (int i = 0; i < 7; ++i) {
        // Relies on the constructor having added the actions in the order of kLists; an item
        // inserted before them would shift the pairing.
        QAction* a = PopupMenu1->actions().at(i);
        a->setEnabled(fCommands.Has(QString::fromLatin1(kLists[i].Command)));
        any = any || a->isEnabled();
    }
    // One usable editor is enough: if DefWall1 alone exists, the item at index 4 is enabled, the
    // other six are grey and the button still opens the menu.
    SBDefList->setEnabled(any);
}

} // namespace kvw2
