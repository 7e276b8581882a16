/*
 * A tool window for choosing which wall beams or bearing walls get section results. The radio
 * buttons pick the kind and pass it to the edit modes; the two links then set or clear the output
 * mark of that kind across the grid in NodeInfo, count the change and redraw the plan.
 */
#include "walltype/mainwin/ModeMat.h"

#include "common/CommandGuard.h"
#include "common/gui/ModePanels.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kvw2 {

TModeMatDlg::TModeMatDlg(QWidget* parent, TEditModes& modes, TPlanDrawing& drawing)
    : QDialog(parent, Qt::Tool), fModes(modes), fDrawing(drawing) {
    setObjectName("ModeMatDlg");
    setWindowTitle(QStringLiteral("断面計算出力指定"));
    auto* layout = new QVBoxLayout(this);
    auto* target = new QGroupBox(QStringLiteral("選択の対象"), this);
    auto* t = new QVBoxLayout(target);
    RadMatView0 = new QRadioButton(QStringLiteral("壁梁"), target);
    RadMatView0->setObjectName("RadMatView0");
    RadMatView1 = new QRadioButton(QStringLiteral("耐力壁"), target);
    RadMatView1->setObjectName("RadMatView1");
    t->addWidget(RadMatView0);
    t->addWidget(RadMatView1);
    RadMatView0->setChecked(true);
    // clicked comes only from the user, so the initial setChecked above doesn't call
    // SelectMatView.
    for (QRadioButton* r : {RadMatView0, RadMatView1})
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadMatView", [this] { RadMatViewClick(); }));
    layout->addWidget(target);
    auto link = [this, layout](kv::TLinkLabel*& l, const char* name, const char* caption, int value) {
        l = new kv::TLinkLabel(QString::fromUtf8(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        // The handler outlives the constructor, so it copies value and the pointer to the literal
        // name.
        l->OnClick = [this, name, value] { kv::RunGuarded(name, [this, value] { SetAllBeams(value); }); };
        layout->addWidget(l);
    };
    link(LabelAllBeam1, "LabelAllBeam1", "全部材を選択する", 1);
    link(LabelAllBeam0, "LabelAllBeam0", "選択をすべて解除する", 0);
    auto* note = new QLabel(QStringLiteral("断面計算結果の出力指定がある部材は選択色で表示されます。"
                                           "耐力壁の場合は直下の梁を指定します。"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
}

void TModeMatDlg::RadMatViewClick() {
    fModes.SelectMatView(RadMatView1->isChecked() ? 1 : 0);
}

void TModeMatDlg::SetAllBeams(int value) {
    // These are the highest axis indexes, not counts; -1 means no axes and skips the loops.
    const int nx = std::clamp(JikuKaiNum[0], -1, kMaxAxis - 1),
              ny = std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1);
    const int item = RadMatView1->isChecked() ? kNodeWallOutX : kNodeBeamOutX;
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            GridPoint& p = NodeInfo[x][y];
            // A beam starts at its lower axis, so with nx = 3 X beams start at 0 to 2. Walls are
            // marked through the beam below them, hence the same test, and the Y mark must sit
            // right after the X one.
            if (x < nx && p[kNodeBeamX] != -1) p[item] = static_cast<int16_t>(value);
            if (y < ny && p[kNodeBeamY] != -1) p[item + 1] = static_cast<int16_t>(value);
        }
    // MatView1Click refuses to show results while nModMat is above 0.
    ++nModify;
    ++nModGeom;
    ++nModMat;
    fDrawing.TheClear();
    fDrawing.ReDraw();
}

} // namespace kvw2
