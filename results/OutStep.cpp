/*
 * Steps through the records of a push-over run and shows each step in the results window. The
 * opener fills the frame, direction, loading and MaxStep before the window is shown; showEvent
 * then starts at step 1. The buttons and the jump set CurStep and call ShowStep, which reads the
 * step into memory, redraws and brings edit and buttons up to date. PrepareStepMaps stands apart
 * from the window: it writes the model of a case again to refill the member maps that reading the
 * records relies on.
 */
#include "results/OutStep.h"

#include "common/CommandGuard.h"
#include "common/gui/DlgNumbers.h"
#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "platform/MessageBox.h"
#include "results/ZelExCls.h"
#include "ultimate/ExResults.h"
#include "ultimate/PlasFiles.h"
#include "ultimate/TheCalcStr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv6 {

TOutStepDlg* OutStepDlg = nullptr;

namespace {


QToolButton* NewStepButton(QWidget* parent, const char* name, const QString& hint,
                           QStyle::StandardPixmap glyph) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setIcon(parent->style()->standardIcon(glyph));
    return b;
}

} // namespace

TOutStepDlg::TOutStepDlg(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("OutStepDlg");
    setWindowTitle(QStringLiteral("各ステップの応力制御"));
    auto* layout = new QVBoxLayout(this);
    auto* numRow = new QHBoxLayout;
    numRow->addWidget(new QLabel(QStringLiteral("表示するステップの番号"), this));
    EditNum = new QLineEdit(this);
    EditNum->setObjectName("EditNum");
    EditNum->setMaximumWidth(60);
    // Only digits reach the edit.
    EditNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditNum));
    numRow->addWidget(EditNum);
    LabelCount = new QLabel(this);
    LabelCount->setObjectName("LabelCount");
    numRow->addWidget(LabelCount);
    numRow->addStretch(1);
    layout->addLayout(numRow);

    auto* buttons = new QHBoxLayout;
    SBFirst = NewStepButton(this, "SBFirst", QStringLiteral("最初のｽﾃｯﾌﾟ"), QStyle::SP_MediaSkipBackward);
    SBBefore = NewStepButton(this, "SBBefore", QStringLiteral("前のｽﾃｯﾌﾟ"), QStyle::SP_MediaSeekBackward);
    SBNext = NewStepButton(this, "SBNext", QStringLiteral("次のｽﾃｯﾌﾟ"), QStyle::SP_MediaSeekForward);
    SBLast = NewStepButton(this, "SBLast", QStringLiteral("最後のｽﾃｯﾌﾟ"), QStyle::SP_MediaSkipForward);
    for (QToolButton* b : {SBFirst, SBBefore, SBNext, SBLast}) buttons->addWidget(b);
    buttons->addSpacing(12);
    LabelJump = new QLabel(QStringLiteral("上記のステップにジャンプ"), this);
    LabelJump->setObjectName("LabelJump");
    kv::dlg::MakeLink(LabelJump, kv::Guarded("LabelJumpClick", [this] { LabelJumpClick(); }));
    LabelJump->setStyleSheet(QStringLiteral("QLabel:enabled { color: navy; text-decoration: underline; }"));
    buttons->addWidget(LabelJump);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("閉じる"), this);
    OKBtn->setObjectName("OKBtn");
    // Enter in the edit jumps; it does not close the dialog.
    OKBtn->setAutoDefault(false);
    bottom->addWidget(OKBtn);
    layout->addLayout(bottom);

    connect(SBFirst, &QToolButton::clicked, this, kv::Guarded("SBFirstClick", [this] { SBFirstClick(); }));
    connect(SBBefore, &QToolButton::clicked, this, kv::Guarded("SBBeforeClick", [this] { SBBeforeClick(); }));
    connect(SBNext, &QToolButton::clicked, this, kv::Guarded("SBNextClick", [this] { SBNextClick(); }));
    connect(SBLast, &QToolButton::clicked, this, kv::Guarded("SBLastClick", [this] { SBLastClick(); }));
    // Enter in the edit and a click on the link run the same handler, so a typed number passes the
    // same range check either way.
    connect(EditNum, &QLineEdit::returnPressed, this,
            kv::Guarded("LabelJumpClick", [this] { LabelJumpClick(); }));
    connect(OKBtn, &QPushButton::clicked, this, kv::Guarded("OKBtnClick", [this] { OKBtnClick(); }));
}

void TOutStepDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window shown again by the desktop (restored) keeps its step; a
    // window shown before a push-over was handed to it has nothing to show.
    if (!event->spontaneous() && MaxStep > 0) kv::RunGuarded("FormActivate", [this] { FormActivate(); });
}

// MaxStep has to be set by now, since it is written as the count and decides which buttons are
// enabled.
void TOutStepDlg::FormActivate() {
    CurStep = 1;
    LabelCount->setText(QStringLiteral("/ ") + QString::number(MaxStep));
    UpdateButtons();
    ShowStep();
}

// Also replaces a number typed but not jumped to. With MaxStep 1 all four buttons are disabled, as
// the first step is then the last.
void TOutStepDlg::UpdateButtons() {
    EditNum->setText(QString::number(CurStep));
    SBFirst->setEnabled(CurStep != 1);
    SBBefore->setEnabled(CurStep != 1);
    SBLast->setEnabled(CurStep != MaxStep);
    SBNext->setEnabled(CurStep != MaxStep);
}

// The step must be in memory before the redraw, which shows what PostStr left there. The inner
// block ends the life of str before drawing starts. Without a results window the step is still
// read.
void TOutStepDlg::ShowStep() {
    {
        TTheCalcStr str;
        str.PostStr(CurFrame, CurDir, CurLoad, CurStep, 0);
    }
    if (ZelExCls) {
        ZelExCls->TheClear();
        ZelExCls->ReDrawFrame();
    }
    UpdateButtons();
}

void TOutStepDlg::SBFirstClick() {
    CurStep = 1;
    ShowStep();
}

// No range check here or in SBNextClick: UpdateButtons disables the button at the end of the
// range, which keeps CurStep within 1..MaxStep.
void TOutStepDlg::SBBeforeClick() {
    --CurStep;
    ShowStep();
}

void TOutStepDlg::SBNextClick() {
    ++CurStep;
    ShowStep();
}

void TOutStepDlg::SBLastClick() {
    CurStep = MaxStep;
    ShowStep();
}

void TOutStepDlg::LabelJumpClick() {
    bool ok = false;
    // The validator lets an empty text, 0 and overlong numbers through. toInt fails on an empty
    // text or one too large for an int, and the range test refuses the rest: with 30 steps, 0 and
    // 31. CurStep is unchanged until the number has passed.
    const int step = EditNum->text().trimmed().toInt(&ok);
    if (!ok || step < 1 || step > MaxStep) {
        kv::ShowWarning(QStringLiteral("ステップ番号の値が誤っています"));
        EditNum->setText(QString::number(CurStep));
        return;
    }
    CurStep = step;
    ShowStep();
}

void TOutStepDlg::OKBtnClick() {
    accept();
}

bool PrepareStepMaps(int d, int s) {
    // Whatever the writer reports or counts belongs to no run: put back.
    struct TKeep {
        // The initialisers copy the lists and counts when keep is created, and the destructor puts
        // them back on whichever way the function is left.
        std::array<MsgEntry, kMsgListCount> msgs = MsgList;
        int16_t count = nMsg;
        int16_t errors = nExError;
        QString base;
        ~TKeep() {
            MsgList = msgs;
            nMsg = count;
            nExError = errors;
            PlasDeleteInput(base);
        }
    } keep;
    // Direction 1 with loading 1 gives the name part "stepy-", direction 0 with loading 0 gives
    // "stepx+".
    keep.base = strWorkBase + QStringLiteral("step") + (d == 1 ? QStringLiteral("y") : QStringLiteral("x")) +
                (s == 1 ? QStringLiteral("-") : QStringLiteral("+"));
    // Starts from 0 so that the test at the end sees the errors of this writing alone; the earlier
    // count is already in keep.
    nExError = 0;
    // Maps of an earlier case must not stand for members this one leaves out.
    ExBeamMap.clear();
    ExColMap.clear();
    TTheCalcStr str;
    const int nBase = AddCond[kAddUplift] >= 1 ? 1 : 0;
    const bool written = AddCond[kAddMethod] != 0 ? str.PreStr3D(keep.base, d, s, nBase)
                                                       : str.PreStr2D(keep.base, d, s, nBase);
    // The result is worked out before keep is destroyed, so nExError is still the writer's count
    // here. The member maps are not put back: they are what the caller wants.
    return written && nExError == 0;
}

} // namespace kv6
