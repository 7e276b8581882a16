/*
 * Turns the controls of one tool window into writes to NodeInfo and calls on the command host. A
 * radio click hands the chosen mode to the host and then enables or disables the links. A link
 * click writes 1 or 0 into the output items of the whole grid, raises three shared counters and
 * asks for a redraw. The host is fetched again at each use and tested for null, so the grid writes
 * also work without one.
 */
#include "mainwin/ModeMat.h"

#include "common/CommandGuard.h"
#include "mainwin/Commands.h"
#include "mainwin/PanelWidgets.h"
#include "model/Globals.h"
#include "model/Queries.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kv6 {

TModeMatDlg* ModeMatDlg = nullptr;

TModeMatDlg::TModeMatDlg(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("ModeMatDlg");
    setWindowTitle(QStringLiteral("断面計算出力指定"));
    auto* layout = new QVBoxLayout(this);

    auto* target = new QGroupBox(QStringLiteral("選択の対象"), this);
    auto* t = new QVBoxLayout(target);
    RadMatView0 = new QRadioButton(QStringLiteral("大梁または柱"), target);
    RadMatView0->setObjectName("RadMatView0");
    RadMatView1 = new QRadioButton(QStringLiteral("耐震壁またはプレース"), target);
    RadMatView1->setObjectName("RadMatView1");
    t->addWidget(RadMatView0);
    t->addWidget(RadMatView1);
    RadMatView0->setChecked(true);
    // The signal is clicked, not toggled: it comes once per user action, and the setChecked call
    // above does not raise it.
    connect(RadMatView0, &QRadioButton::clicked, this,
            kv::Guarded("RadMatView0", [this] { RadMatViewClick(); }));
    connect(RadMatView1, &QRadioButton::clicked, this,
            kv::Guarded("RadMatView1", [this] { RadMatViewClick(); }));
    layout->addWidget(target);

    // The label pointer comes in by reference so that the member itself is filled. The closure
    // keeps name as a bare pointer, so it must be a string literal or something else that outlives
    // the label.
    auto link = [this, layout](TLinkLabel*& l, const char* name, const char* caption,
                               std::function<void()> f) {
        l = new TLinkLabel(QString::fromUtf8(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        l->OnClick = [name, f = std::move(f)] { kv::RunGuarded(name, f); };
        layout->addWidget(l);
    };
    link(LabelAllBeam1, "LabelAllBeam1", "すべての梁を選択する", [this] { SetAllBeams(1); });
    link(LabelAllBeam0, "LabelAllBeam0", "すべての梁を解除する", [this] { SetAllBeams(0); });
    link(LabelAllCol1, "LabelAllCol1", "すべての柱を選択する", [this] { SetAllColumns(1); });
    link(LabelAllCol0, "LabelAllCol0", "すべての柱を解除する", [this] { SetAllColumns(0); });

    auto* notes = new QGroupBox(QStringLiteral("説明"), this);
    auto* n = new QVBoxLayout(notes);
    for (const char* text :
         {"断面計算結果の出力指定がある部材は選択色で表示されます",
          "左クリックにより、指定・解除が切り替わります", "耐震壁やプレースの場合は直下の梁を指定します",
          "RC 柱梁接合部は選択した柱の柱頭について出力されます"}) {
        auto* l = new QLabel(QString::fromUtf8(text), notes);
        l->setWordWrap(true);
        n->addWidget(l);
    }
    layout->addWidget(notes);
    layout->addStretch(1);
}

// Both buttons end here. They exclude each other under one parent, so testing RadMatView0 alone
// decides the mode. The links are updated even when there is no host.
void TModeMatDlg::RadMatViewClick() {
    if (TCommandHost* host = WindowHost())
        host->SetMatView(RadMatView0->isChecked() ? kMatModeMembers : kMatModeWalls);
    LabelState();
}

void TModeMatDlg::SetAllBeams(int value) {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            GridPoint& p = NodeInfo[x][y];
            // The X item is skipped on the last X axis and the Y item on the last Y axis. With nx
            // = 3 and ny = 2 the loops visit 12 nodes but test 9 X girders and 8 Y girders. An
            // item of -1 means no girder, and its output flag stays as it was.
            if (x < nx && p[kNodeBeamX] != -1) p[kNodeBeamOutX] = static_cast<int16_t>(value);
            if (y < ny && p[kNodeBeamY] != -1) p[kNodeBeamOutY] = static_cast<int16_t>(value);
        }
    // The counters go up once per call, even when no flag changed its value.
    ++nModify;
    ++nModGeom;
    ++nModMat;
    if (TCommandHost* host = WindowHost()) host->DrawPlan(false);
}

// Columns have no last-axis exception: with nx = 3 and ny = 2 all 12 nodes are tested, and those
// holding -1 are passed over.
void TModeMatDlg::SetAllColumns(int value) {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y)
            if (NodeInfo[x][y][kNodeColumn] != -1) NodeInfo[x][y][kNodeColumnOut] = static_cast<int16_t>(value);
    ++nModify;
    ++nModGeom;
    ++nModMat;
    if (TCommandHost* host = WindowHost()) host->DrawPlan(false);
}

void TModeMatDlg::LabelState() {
    const bool on = RadMatView0->isChecked();
    for (TLinkLabel* l : {LabelAllBeam1, LabelAllBeam0, LabelAllCol1, LabelAllCol0}) l->setEnabled(on);
}

// The constructor does not call LabelState, and a setChecked from code raises no clicked signal,
// so the links are matched to the radio buttons at each show.
void TModeMatDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LabelState();
}

} // namespace kv6
