/*
 * Shows the display options of the frame elevations in a modal-style dialog and moves them between
 * its boxes and the global settings. The constructor builds the controls, FromGlobals fills them
 * and ToGlobals stores them. The buttons only close the dialog with a result, so the caller has to
 * load before showing it and store after a result of 1. SetStat keeps the wall options enabled or
 * greyed to match the boxes they depend on.
 */
#include "results/FrameViewOpt.h"

#include "common/CommandGuard.h"
#include "model/SettingsGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kv6 {

TFrameViewOptDlg* FrameViewOptDlg = nullptr;

namespace {

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFrameViewOptDlg::TFrameViewOptDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("FrameViewOptDlg");
    setWindowTitle(QStringLiteral("軸組図の表示設定"));
    auto* layout = new QVBoxLayout(this);
    // The member pointer is passed by reference so that the new box is stored in it. The indent
    // shows dependence: 16 for options under the wall box, 32 for the one under the wall
    // thickness.
    auto box = [this, layout](QCheckBox*& c, const char* name, const QString& caption, int indent = 0) {
        c = new QCheckBox(caption, this);
        c->setObjectName(name);
        auto* row = new QHBoxLayout;
        row->addSpacing(indent);
        row->addWidget(c);
        layout->addLayout(row);
    };
    layout->addWidget(Heading(QStringLiteral("一般"), this));
    box(ChkColMark, "ChkColMark", QStringLiteral("柱符号を表示する"));
    box(ChkBeamMark, "ChkBeamMark", QStringLiteral("大梁符号を表示する"));
    box(ChkWall, "ChkWall", QStringLiteral("壁を表示する"));
    box(ChkWall1, "ChkWall1", QStringLiteral("壁厚を表示する ( W** )"), 16);
    box(ChkWall4, "ChkWall4", QStringLiteral("耐震壁の先頭には E を付ける ( EW** )"), 32);
    box(ChkWall2, "ChkWall2", QStringLiteral("厚さが 0 の壁も表示する"), 16);
    box(ChkWall3, "ChkWall3", QStringLiteral("計算結果の表示時にも壁を表示する"), 16);
    auto* note = new QLabel(QStringLiteral("計算結果の表示時には符号と壁厚は表示しません"), this);
    note->setStyleSheet(QStringLiteral("color: gray"));
    layout->addWidget(note);
    layout->addWidget(Heading(QStringLiteral("応力図の表示"), this));
    box(ChkDrawCurve, "ChkDrawCurve", QStringLiteral("曲げ応力線を表示する"));
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(new QLabel(QStringLiteral("曲げ応力線の表示スケール"), this));
    CboCurveScale = new QComboBox(this);
    CboCurveScale->setObjectName("CboCurveScale");
    CboCurveScale->addItems({QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大")});
    scaleRow->addWidget(CboCurveScale);
    scaleRow->addStretch(1);
    layout->addLayout(scaleRow);
    box(ChkDispMc, "ChkDispMc", QStringLiteral("中央モーメントを表示する"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("完了"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("中止"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("CancelBtn");
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    // Cancel gives 2, while Escape or closing the window gives Qt's 0. A caller must therefore
    // compare with 1 and not just test for non-zero.
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    // Setting a box from its global fires the handler as a click would.
    connect(ChkWall, &QCheckBox::toggled, this, kv::Guarded("ChkWallClick", [this] { ChkWallClick(); }));
    connect(ChkWall1, &QCheckBox::toggled, this, kv::Guarded("ChkWall1Click", [this] { ChkWall1Click(); }));
    // All four wall boxes exist by now, which SetStat needs. They start unchecked, so the
    // dependent ones are greyed at once.
    SetStat();
}

void TFrameViewOptDlg::SetStat() {
    const bool wall = ChkWall->isChecked();
    ChkWall1->setEnabled(wall);
    ChkWall2->setEnabled(wall);
    ChkWall3->setEnabled(wall);
    // The E prefix needs both the walls and their thickness. Greying a box does not clear its
    // tick, so the choice survives switching the walls off and on and is still stored by
    // ToGlobals.
    ChkWall4->setEnabled(wall && ChkWall1->isChecked());
}

void TFrameViewOptDlg::ChkWallClick() {
    SetStat();
}

void TFrameViewOptDlg::ChkWall1Click() {
    SetStat();
}

void TFrameViewOptDlg::FromGlobals() {
    ChkColMark->setChecked(ViewFrame[0]);
    ChkBeamMark->setChecked(ViewFrame[1]);
    ChkWall->setChecked(ViewFrame[2]);
    ChkWall1->setChecked(ViewFrame[3]);
    // The indices do not follow the numbers in the box names: 4 belongs to ChkWall4, 5 to ChkWall2
    // and 6 to ChkWall3. ToGlobals must keep the same order.
    ChkWall4->setChecked(ViewFrame[4]);
    ChkWall2->setChecked(ViewFrame[5]);
    ChkWall3->setChecked(ViewFrame[6]);
    ChkDrawCurve->setChecked(bDrawCurve);
    CboCurveScale->setCurrentIndex(std::clamp<int>(nViewCurveScale, 0, 2));
    ChkDispMc->setChecked(bDispMc);
    // A box whose state does not change sends no toggled signal, so the greying is brought up to
    // date here in any case.
    SetStat();
}

void TFrameViewOptDlg::ToGlobals() const {
    ViewFrame[0] = ChkColMark->isChecked();
    ViewFrame[1] = ChkBeamMark->isChecked();
    ViewFrame[2] = ChkWall->isChecked();
    ViewFrame[3] = ChkWall1->isChecked();
    ViewFrame[4] = ChkWall4->isChecked();
    ViewFrame[5] = ChkWall2->isChecked();
    ViewFrame[6] = ChkWall3->isChecked();
    bDrawCurve = ChkDrawCurve->isChecked();
    // The list reports -1 when nothing is selected, which is stored as 0, the smallest scale.
    nViewCurveScale = std::max(0, CboCurveScale->currentIndex());
    bDispMc = ChkDispMc->isChecked();
}

} // namespace kv6
