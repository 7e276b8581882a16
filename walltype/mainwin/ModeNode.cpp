/*
 * Offers three sub-modes for grid points and shows the one panel that belongs to the chosen
 * sub-mode. A click on a mode button switches the panel and then passes 0, 1 or 2 to fModes. Moves
 * and loads are started as named commands through fCommands, while taking all points into use is
 * done here, directly on the shared floor tables. The input labels start disabled and depend on
 * EnableLabels, which joins the caller's rule with the presence of the command.
 */
#include "walltype/mainwin/ModeNode.h"

#include "common/CommandGuard.h"
#include "common/gui/Commands.h"
#include "common/gui/ModePanels.h"
#include "platform/Canvas.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kvw2 {

namespace {

QGroupBox* Panel(const char* name, const char* title, QWidget* parent) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(box);
    return box;
}

// The box must already have its layout, as those made by Panel do; the label goes below what was
// added before.
kv::TLinkLabel* Link(const char* name, const char* caption, QWidget* box) {
    auto* l = new kv::TLinkLabel(QString::fromUtf8(caption), box);
    l->setObjectName(QString::fromLatin1(name));
    box->layout()->addWidget(l);
    return l;
}

} // namespace

TModeNodeDlg::TModeNodeDlg(QWidget* parent, TEditModes& editModes, TPlanDrawing& drawing, kv::TCommands& commands)
    : QDialog(parent, Qt::Tool), fModes(editModes), fDrawing(drawing), fCommands(commands) {
    setObjectName("ModeNodeDlg");
    setWindowTitle(QStringLiteral("節点の編集"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    PanelNodeMode = Panel("PanelNodeMode", "操作内容", this);
    const char* const modes[3] = {"節点状態の変更", "節点の移動", "節点荷重の入力"};
    for (int i = 0; i < 3; ++i) {
        // A reference to the array slot, so the assignment below fills RadMode itself.
        QRadioButton*& r = RadMode[static_cast<std::size_t>(i)];
        r = new QRadioButton(QString::fromUtf8(modes[i]), PanelNodeMode);
        r->setObjectName(QStringLiteral("RadMode%1").arg(i));
        PanelNodeMode->layout()->addWidget(r);
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadMode", [this] { RadModeClick(); }));
    }
    // Setting the check from code does not emit clicked, so RadModeClick does not run during
    // construction; the ShowPanel call at the end sets the panels instead.
    RadMode[0]->setChecked(true);
    layout->addWidget(PanelNodeMode);

    // Point state: the legend in the marking colour.
    PanelNodeCon = Panel("PanelNodeCon", "節点状態の変更", this);
    auto legend = [this](kv::TLegendBox*& box, const char* name, const char* caption) {
        auto* row = new QWidget(PanelNodeCon);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        box = new kv::TLegendBox(13, 13, row);
        box->setObjectName(QString::fromLatin1(name));
        h->addWidget(box);
        h->addWidget(new QLabel(QString::fromUtf8(caption), row));
        h->addStretch(1);
        PanelNodeCon->layout()->addWidget(row);
    };
    legend(PaintBox1, "PaintBox1", "有効な節点");
    legend(PaintBox2, "PaintBox2", "無効な節点");
    // The colour is read at each paint, so the legend follows HighlightColor. The outline reaches
    // one pixel past the given size, hence the minus one: a box 13 wide gets an ellipse of 12,
    // covering pixels 0 to 12.
    PaintBox1->OnPaint = [this](QPainter& p) {
        const QColor c = kv::ToQColor(HighlightColor);
        p.setPen(c);
        p.setBrush(c);
        p.drawEllipse(0, 0, PaintBox1->width() - 1, PaintBox1->height() - 1);
    };
    PaintBox2->OnPaint = [this](QPainter& p) {
        p.setPen(QPen(kv::ToQColor(HighlightColor), 2));
        const int w = PaintBox2->width(), h = PaintBox2->height();
        p.drawLine(2, 2, w - 2, h - 2);
        p.drawLine(2, h - 2, w - 2, 2);
    };
    LabelAllNode = Link("LabelAllNode", "全節点を有効にする", PanelNodeCon);
    LabelAllNode->OnClick = kv::Guarded("LabelAllNode", [this] { LabelAllNodeClick(); });
    layout->addWidget(PanelNodeCon);

    // Point move.
    PanelNodeMove = Panel("PanelNodeMove", "節点の移動", this);
    // These buttons have another parent than the mode buttons, so Qt keeps the two exclusive
    // groups apart and a move kind can be chosen without clearing the sub-mode.
    RadMove1 = new QRadioButton(QStringLiteral("平行移動"), PanelNodeMove);
    RadMove1->setObjectName("RadMove1");
    RadMove2 = new QRadioButton(QStringLiteral("回転移動"), PanelNodeMove);
    RadMove2->setObjectName("RadMove2");
    RadMove3 = new QRadioButton(QStringLiteral("高さ方向"), PanelNodeMove);
    RadMove3->setObjectName("RadMove3");
    for (QRadioButton* r : {RadMove1, RadMove2, RadMove3}) PanelNodeMove->layout()->addWidget(r);
    RadMove1->setChecked(true);
    LabelMove = Link("LabelMove", "移動量を入力する", PanelNodeMove);
    // The command is worked out at the click, so it follows the move kind chosen at that moment.
    LabelMove->OnClick = [this] { fCommands.Run(MoveCommand()); };
    layout->addWidget(PanelNodeMove);

    // Point load.
    PanelNodeLoad = Panel("PanelNodeLoad", "節点荷重", this);
    LabelLoad = Link("LabelLoad", "値を入力する", PanelNodeLoad);
    LabelLoad->OnClick = [this] { fCommands.Run(QStringLiteral("InputNodeLoad")); };
    ChkNodeStr = new QCheckBox(QStringLiteral("荷重のコメントを表示"), PanelNodeLoad);
    ChkNodeStr->setObjectName("ChkNodeStr");
    PanelNodeLoad->layout()->addWidget(ChkNodeStr);
    connect(ChkNodeStr, &QCheckBox::clicked, this, kv::Guarded("ChkNodeStr", [this] {
                fDrawing.TheClear();
                fDrawing.ReDraw();
            }));
    layout->addWidget(PanelNodeLoad);
    layout->addStretch(1);
    LabelMove->setEnabled(false);
    LabelLoad->setEnabled(false);
    // Sized for the mode panel and the state panel together, with a fifth to spare: heights of 100
    // and 80 give 216.
    resize(static_cast<int>(PanelNodeMode->sizeHint().width() * 1.2),
           static_cast<int>((PanelNodeMode->sizeHint().height() + PanelNodeCon->sizeHint().height()) * 1.2));
    ShowPanel();
}

// The height move is the fallback when neither of the first two is checked. The names must match
// the registered ones letter for letter, "Pararel" included.
QString TModeNodeDlg::MoveCommand() const {
    return RadMove1->isChecked()   ? QStringLiteral("MoveNodePararel")
           : RadMove2->isChecked() ? QStringLiteral("MoveNodeRotate")
                                   : QStringLiteral("MoveNodeHeight");
}

void TModeNodeDlg::ShowPanel() {
    PanelNodeCon->setVisible(RadMode[0]->isChecked());
    PanelNodeMove->setVisible(RadMode[1]->isChecked());
    PanelNodeLoad->setVisible(RadMode[2]->isChecked());
}

// Button 0 needs no test of its own, being what is left when neither 1 nor 2 is checked.
void TModeNodeDlg::RadModeClick() {
    ShowPanel();
    fModes.SelectNodeView(RadMode[1]->isChecked() ? 1 : RadMode[2]->isChecked() ? 2 : 0);
}

void TModeNodeDlg::LabelAllNodeClick() {
    // JikuKaiNum holds the last axis index, not a count: 3 visits axes 0 to 3. The clamp keeps the
    // index inside NodeInfo, and -1 leaves the loop empty.
    const int nx = std::clamp(JikuKaiNum[0], -1, kMaxAxis - 1);
    const int ny = std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1);
    // Points whose state is not -1 are skipped, so those already in use are not modified again.
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y)
            if (NodeInfo[x][y][kNodeState] == -1) ModifyNodeCondition(x, y);
    // Derived once after all points have changed, and before the redraw that shows them.
    UpdateFloor();
    fDrawing.ReDraw();
}

// Asks for the command of the move kind checked at the time of the call.
void TModeNodeDlg::EnableLabels(bool move, bool load) {
    LabelMove->setEnabled(move && fCommands.Has(MoveCommand()));
    LabelLoad->setEnabled(load && fCommands.Has(QStringLiteral("InputNodeLoad")));
}

// A sub-mode checked from code emits no clicked signal, so the panels are matched to the buttons
// again whenever the box is shown.
void TModeNodeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowPanel();
}

} // namespace kvw2
