/*
 * Offers six ways of editing nodes and shows the controls belonging to the chosen one. A radio
 * click first swaps the sub-panels and then gives the host the sub-mode number; that number is
 * read from the radio buttons each time, so there is no second copy to keep in step. The links of
 * the sub-panels pass command names to the host, except the one that makes all nodes valid, which
 * walks NodeInfo itself. Showing the window sets the sub-panels again without informing the host.
 */
#include "mainwin/ModeNode.h"

#include "common/CommandGuard.h"
#include "mainwin/Commands.h"
#include "mainwin/PanelWidgets.h"
#include "model/Globals.h"
#include "model/Queries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kv6 {

TModeNodeDlg* ModeNodeDlg = nullptr;

namespace {

// Gives the box the layout that Link and Text add to; on a box without one their layout() call
// would return null.
QGroupBox* Panel(const char* name, const char* title, QWidget* parent) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(box);
    return box;
}

// OnClick is not set here; the constructor assigns it after the call.
TLinkLabel* Link(const char* name, const char* caption, QWidget* box) {
    auto* l = new TLinkLabel(QString::fromUtf8(caption), box);
    l->setObjectName(QString::fromLatin1(name));
    box->layout()->addWidget(l);
    return l;
}

QLabel* Text(const char* text, QWidget* box) {
    auto* l = new QLabel(QString::fromUtf8(text), box);
    l->setWordWrap(true);
    box->layout()->addWidget(l);
    return l;
}

} // namespace

TModeNodeDlg::TModeNodeDlg(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("ModeNodeDlg");
    setWindowTitle(QStringLiteral("節点の編集"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    PanelNodeMode = Panel("PanelNodeMode", "操作内容", this);
    // The index here is the sub-mode number used by SubMode, ShowSubPanel and the host, so the
    // order is fixed: index 2, "節点の移動", brings up PanelNodeMove. Index 4 has no panel of its own.
    const char* const modes[6] = {"節点状態の変更", "節点荷重の入力", "節点の移動",
                                  "節点の拘束条件", "節点の同一化",   "支点の耐力の入力"};
    for (int i = 0; i < 6; ++i) {
        RadMode[i] = new QRadioButton(QString::fromUtf8(modes[i]), PanelNodeMode);
        RadMode[i]->setObjectName(QStringLiteral("RadMode%1").arg(i));
        PanelNodeMode->layout()->addWidget(RadMode[i]);
        connect(RadMode[i], &QRadioButton::clicked, this, kv::Guarded("RadMode", [this] { RadModeClick(); }));
    }
    // setChecked raises no clicked signal, so the host is not called while the window is being
    // built.
    RadMode0->setChecked(true);
    layout->addWidget(PanelNodeMode);

    // Sub-mode 0: the legend of valid and invalid nodes.
    PanelNodeCon = Panel("PanelNodeCon", "節点状態の変更", this);
    // The trailing stretch keeps the symbol and its caption together at the left of the row.
    auto legend = [this](TLegendBox*& box, const char* name, const char* caption) {
        auto* row = new QWidget(PanelNodeCon);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        box = new TLegendBox(13, 13, row);
        box->setObjectName(QString::fromLatin1(name));
        h->addWidget(box);
        h->addWidget(new QLabel(QString::fromUtf8(caption), row));
        h->addStretch(1);
        PanelNodeCon->layout()->addWidget(row);
    };
    legend(PaintBox1, "PaintBox1", "有効な節点");
    legend(PaintBox2, "PaintBox2", "無効な節点");
    // The colour is asked for at each paint, so a changed setting shows at the next repaint; the
    // fixed colour serves only when there is no host.
    PaintBox1->OnPaint = [this](QPainter& p) {
        const TCommandHost* host = WindowHost();
        const QColor c = host ? host->NodeMarkColor() : QColor(220, 20, 60);
        p.setPen(c);
        p.setBrush(c);
        // The outline adds one pixel to the rectangle, so a box 13 wide needs an ellipse of 12 to
        // fit without being cut.
        p.drawEllipse(0, 0, PaintBox1->width() - 1, PaintBox1->height() - 1);
    };
    PaintBox2->OnPaint = [this](QPainter& p) {
        const TCommandHost* host = WindowHost();
        const QColor c = host ? host->NodeMarkColor() : QColor(220, 20, 60);
        p.setPen(QPen(c, 2));
        // The cross stays 2 pixels inside the edge to leave room for its 2-pixel pen: in a box of
        // 13 by 13 the strokes run from (2, 2) to (11, 11) and from (2, 11) to (11, 2).
        const int w = PaintBox2->width(), h = PaintBox2->height();
        p.drawLine(2, 2, w - 2, h - 2);
        p.drawLine(2, h - 2, w - 2, 2);
    };
    LabelAllNode = Link("LabelAllNode", "全節点を有効にする", PanelNodeCon);
    LabelAllNode->OnClick = [this] { kv::RunGuarded("LabelAllNode", [this] { LabelAllNodeClick(); }); };
    Text("節点をクリックするたびに「有効」「無効」が切り替わります。", PanelNodeCon);
    layout->addWidget(PanelNodeCon);

    // Sub-mode 1: node loads.
    PanelNodeLoad = Panel("PanelNodeLoad", "節点荷重", this);
    LabelLoad = Link("LabelLoad", "値を入力する", PanelNodeLoad);
    ChkNodeStr = new QCheckBox(QStringLiteral("荷重のコメントを表示"), PanelNodeLoad);
    ChkNodeStr->setObjectName("ChkNodeStr");
    PanelNodeLoad->layout()->addWidget(ChkNodeStr);
    // The handler hands over no state and only asks for a redraw, so the check mark has to be read
    // from ChkNodeStr itself.
    connect(ChkNodeStr, &QCheckBox::clicked, this, kv::Guarded("ChkNodeStr", [] {
                if (TCommandHost* host = WindowHost()) host->DrawPlan(true);
            }));
    layout->addWidget(PanelNodeLoad);

    // Sub-mode 2: node moves.
    PanelNodeMove = Panel("PanelNodeMove", "節点の移動", this);
    // Radio buttons exclude each other within one parent. With PanelNodeMove as parent, these
    // three leave the choice among the RadMode buttons untouched.
    RadMove1 = new QRadioButton(QStringLiteral("平行移動"), PanelNodeMove);
    RadMove1->setObjectName("RadMove1");
    RadMove2 = new QRadioButton(QStringLiteral("回転移動"), PanelNodeMove);
    RadMove2->setObjectName("RadMove2");
    RadMove3 = new QRadioButton(QStringLiteral("高さ方向"), PanelNodeMove);
    RadMove3->setObjectName("RadMove3");
    for (QRadioButton* r : {RadMove1, RadMove2, RadMove3}) PanelNodeMove->layout()->addWidget(r);
    RadMove1->setChecked(true);
    ChkApplyAll = new QCheckBox(QStringLiteral("建物全体に適用"), PanelNodeMove);
    ChkApplyAll->setObjectName("ChkApplyAll");
    ChkApplyAll->setChecked(true);
    PanelNodeMove->layout()->addWidget(ChkApplyAll);
    // The height move acts on the current floor only.
    connect(RadMove1, &QRadioButton::clicked, this, [this] { ChkApplyAll->setEnabled(true); });
    connect(RadMove2, &QRadioButton::clicked, this, [this] { ChkApplyAll->setEnabled(true); });
    // Only the enabled state changes, not the check mark. ChkApplyAll can therefore still be
    // checked while the height move is chosen, and the user's choice is back when another move is
    // picked.
    connect(RadMove3, &QRadioButton::clicked, this, [this] { ChkApplyAll->setEnabled(false); });
    LabelMove = Link("LabelMove", "移動量を入力する", PanelNodeMove);
    layout->addWidget(PanelNodeMove);

    // Sub-mode 3: supports.
    PanelNodeSup = Panel("PanelNodeSup", "節点の拘束条件", this);
    LabelSup = Link("LabelSup", "条件を設定する", PanelNodeSup);
    layout->addWidget(PanelNodeSup);

    // Sub-mode 5: foundation weights and support capacities.
    PanelNodeBase = Panel("PanelNodeBase", "基礎重量と圧縮耐力", this);
    LabelBase = Link("LabelBase", "値を入力する", PanelNodeBase);
    Text("この値は保有水平耐力の計算に使用されます", PanelNodeBase);
    Text("現在表示中の階とは無関係です", PanelNodeBase);
    layout->addWidget(PanelNodeBase);
    layout->addStretch(1);

    // The links run the input of their sub-mode on the selected nodes.
    const auto run = [](const char* command) {
        if (TCommandHost* host = WindowHost()) host->RunCommand(command);
    };
    LabelLoad->OnClick = [run] { run("InputNodeLoad"); };
    // The kind of move is read at the click, not when the link is wired; if neither of the first
    // two is checked, the height move runs. The strings must match the registered command names
    // letter for letter.
    LabelMove->OnClick = [this, run] {
        run(RadMove1->isChecked() ? "MoveNodePararel" : RadMove2->isChecked() ? "MoveNodeRotate" : "MoveNodeHeight");
    };
    LabelSup->OnClick = [run] { run("InputNodeSup"); };
    LabelBase->OnClick = [run] { run("InputNodeBase"); };
    // These four need selected nodes and start disabled. LabelAllNode is left out because it works
    // on the whole grid without a selection.
    for (TLinkLabel* l : {LabelLoad, LabelMove, LabelSup, LabelBase}) l->setEnabled(false);
    // The height counts the mode list and PanelNodeCon only, since sub-mode 0 is the one shown
    // first: hints of 200 and 150 give 420.
    resize(static_cast<int>(PanelNodeMode->sizeHint().width() * 1.2),
           static_cast<int>((PanelNodeMode->sizeHint().height() + PanelNodeCon->sizeHint().height()) * 1.2));
    ShowSubPanel();
}

// Returns the first checked button's index, or 0 if none is checked.
int TModeNodeDlg::SubMode() const {
    for (int i = 0; i < 6; ++i)
        if (RadMode[i]->isChecked()) return i;
    return 0;
}

// At most one sub-panel is visible; for sub-mode 4 all five are hidden. In sub-mode 2 the state of
// ChkApplyAll is worked out again from RadMove3, which covers a move kind set from code.
void TModeNodeDlg::ShowSubPanel() {
    const int m = SubMode();
    PanelNodeCon->setVisible(m == 0);
    PanelNodeLoad->setVisible(m == 1);
    PanelNodeMove->setVisible(m == 2);
    PanelNodeSup->setVisible(m == 3);
    PanelNodeBase->setVisible(m == 5);
    if (m == 2) ChkApplyAll->setEnabled(!RadMove3->isChecked());
}

// The panels change even when there is no host to tell.
void TModeNodeDlg::RadModeClick() {
    ShowSubPanel();
    if (TCommandHost* host = WindowHost()) host->SetNodeSubMode(SubMode());
}

// Only nodes at -1 are toggled, because a toggle would switch a valid node off. With nx = 3 and ny
// = 2, 12 nodes are tested, and if two hold -1 there are two toggles. The plan is drawn once,
// after the loops. The toggle is the host's work, so without a host nothing is done.
void TModeNodeDlg::LabelAllNodeClick() {
    TCommandHost* host = WindowHost();
    if (!host) return;
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y)
            if (NodeInfo[x][y][kNodeState] == -1) host->ToggleNodeState(x, y);
    host->DrawPlan(false);
}

// A radio button set from code raises no clicked signal, so the sub-panels are matched to the
// buttons at each show.
void TModeNodeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowSubPanel();
}

} // namespace kv6
