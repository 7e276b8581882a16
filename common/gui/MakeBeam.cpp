/*
 * Lets the user place a run of main beams and take the last one back. The constructor leaves the
 * lists empty, so SetData has to fill them from the model before the dialog is used. btnMakeClick
 * turns the chosen rows into axis indexes, checks the points through the model and asks it to
 * place the run. It then keeps the run in the Done fields, from which btnUndoClick removes it.
 */
#include "common/gui/MakeBeam.h"

#include "platform/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace kv {

TMakeBeamDlg::TMakeBeamDlg(TMakeBeamModel& model, QWidget* parent) : QDialog(parent), fModel(model) {
    setObjectName("MakeBeamDlg");
    setWindowTitle(QStringLiteral("大梁の作成"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("指定された位置に大梁を作成します"), this), 0, 0, 1, 4);
    cboXY = new QComboBox(this);
    cboXY->setObjectName("cboXY");
    cboXY->addItem(QStringLiteral("X方向の梁を作成する"));
    cboXY->addItem(QStringLiteral("Y方向の梁を作成する"));
    cboXY->setCurrentIndex(0);
    layout->addWidget(cboXY, 1, 0, 1, 4);
    lstAxis1 = new QListWidget(this);
    lstAxis1->setObjectName("lstAxis1");
    lstAxis2 = new QListWidget(this);
    lstAxis2->setObjectName("lstAxis2");
    cboSpan = new QComboBox(this);
    cboSpan->setObjectName("cboSpan");
    cboMark = new QComboBox(this);
    cboMark->setObjectName("cboMark");
    layout->addWidget(new QLabel(QStringLiteral("通り名"), this), 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("梁始端の軸名"), this), 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("梁のスパン数"), this), 2, 2);
    layout->addWidget(new QLabel(QStringLiteral("梁の符号"), this), 2, 3);
    layout->addWidget(lstAxis1, 3, 0);
    layout->addWidget(lstAxis2, 3, 1);
    layout->addWidget(cboSpan, 3, 2, Qt::AlignTop);
    layout->addWidget(cboMark, 3, 3, Qt::AlignTop);
    auto* row = new QHBoxLayout;
    btnMake = new QPushButton(QStringLiteral("作成"), this);
    btnMake->setObjectName("btnMake");
    btnUndo = new QPushButton(QStringLiteral("取消"), this);
    btnUndo->setObjectName("btnUndo");
    btnUndo->setEnabled(false);
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName("btnClose");
    row->addWidget(btnMake);
    row->addWidget(btnUndo);
    row->addStretch(1);
    row->addWidget(btnClose);
    layout->addLayout(row, 4, 0, 1, 4);
    // activated answers the user's choice, not setCurrentIndex, so code that sets cboXY itself has
    // to call SetData afterwards.
    connect(cboXY, &QComboBox::activated, this, [this] { cboXYSelect(); });
    connect(btnMake, &QPushButton::clicked, this, [this] { btnMakeClick(); });
    connect(btnUndo, &QPushButton::clicked, this, [this] { btnUndoClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    resize(460, 300);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move((s->geometry().width() - width()) / 2, (s->geometry().height() - height()) / 2);
}

void TMakeBeamDlg::SetData() {
    lstAxis1->clear();
    lstAxis2->clear();
    cboSpan->clear();
    cboMark->clear();
    cboMark->addItems(fModel.MarkNames());
    // Beams along X lie on a line named by a Y axis and start on an X axis, so the two lists take
    // opposite directions.
    const int along = cboXY->currentIndex() == 1 ? 1 : 0; // direction of the beams
    const QStringList lines = fModel.AxisNames(1 - along), starts = fModel.AxisNames(along);
    lstAxis1->addItems(lines);
    // A beam never starts on the last axis of its direction.
    for (int i = 0; i + 1 < starts.size(); ++i) lstAxis2->addItem(starts[i]);
    // Item k - 1 stands for k spans: four axes give 1, 2, 3 and then the maximum entry, which
    // btnMakeClick knows by its last place.
    for (int k = 1; k < starts.size(); ++k) cboSpan->addItem(QString::number(k));
    cboSpan->addItem(QStringLiteral("最大値"));
    lstAxis1->setCurrentRow(0);
    lstAxis2->setCurrentRow(0);
    cboSpan->setCurrentIndex(0);
    cboMark->setCurrentIndex(0);
}

void TMakeBeamDlg::cboXYSelect() {
    SetData();
}

void TMakeBeamDlg::btnMakeClick() {
    const int xy = cboXY->currentIndex() == 1 ? 1 : 0;
    const int l = lstAxis1->currentRow(), s = lstAxis2->currentRow(), k = cboSpan->currentIndex();
    if (l < 0 || s < 0 || k < 0) return;
    // With axes 0..3, start 2 and two spans (k = 1), e is min(4, 3) = 3, so one span is made; the
    // maximum entry runs to axis 3 from any start.
    const int last = static_cast<int>(fModel.AxisNames(xy).size()) - 1;
    // k + 1 spans are asked for; the run never passes the last axis.
    const int e = k == cboSpan->count() - 1 ? last : std::min(s + k + 1, last);
    if (e <= s) return;
    if (!fModel.PointInUse(xy, l, s)) {
        ShowWarning(QStringLiteral("梁の始端が無効な節点になっています"));
        return;
    }
    if (!fModel.PointInUse(xy, l, e)) {
        ShowWarning(QStringLiteral("梁の終端が無効な節点になっています"));
        return;
    }
    // Point e is left out, since a beam starting there belongs to the span behind the run: s = 1,
    // e = 3 tests points 1 and 2.
    for (int i = s; i < e; ++i) {
        if (fModel.StartsBeam(xy, l, i)) {
            ShowWarning(QStringLiteral("指定された区間内に既存の梁が存在します"));
            return;
        }
    }
    // A refused run leaves the Done fields alone, so 取消 still means the run before it.
    if (!fModel.PlaceBeam(xy, l, s, e, cboMark->currentIndex())) return;
    ++Done;
    DoneXY = xy;
    DoneFrame = l;
    DoneJiku1 = s;
    DoneJiku2 = e;
    btnUndo->setEnabled(true);
}

// One step can be taken back: the button goes off until the next creation. Done is not lowered.
void TMakeBeamDlg::btnUndoClick() {
    fModel.RemoveRun(DoneXY, DoneFrame, DoneJiku1, DoneJiku2);
    btnUndo->setEnabled(false);
}

} // namespace kv
