/*
 * Shows a progress bar while the building's derived data is rebuilt, and holds the about box. The
 * build runs its stages in a fixed order, moving the bar between them, and finishes by reloading
 * the floor that was current at the start, whether the stages succeed, stop early or throw.
 */
#include "walltype/mainwin/ProgressShow.h"

#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kvw2 {

// Both pointers stay null until assigned from outside; the constructors do not set them.
TProgressShowDlg* ProgressShowDlg = nullptr;
TAboutDlg* AboutDlg = nullptr;

TProgressShowDlg::TProgressShowDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ProgressShowDlg");
    setWindowTitle(QStringLiteral("処理中"));
    // CustomizeWindowHint drops the default title bar buttons, so the window has a title but no
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto* all = new QVBoxLayout(this);
    all->addWidget(ProgressBar1);
    resize(360, 60);
}

void TProgressShowDlg::showEvent(QShowEvent* event) {
    setWindowTitle(QStringLiteral("建物データを構成しています"));
    QDialog::showEvent(event);
}

// Input events stay queued, but timers and other events can still run here, in the middle of a
// build.
void TProgressShowDlg::Step(int value) {
    ProgressBar1->setValue(value);
    // The bar repaints; no input is taken meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgressShowDlg::BuildBegin() {
    // Taken before the stages run, so the reload returns to this floor even if they change
    // nCurKai.
    const int current = nCurKai;
    auto reload = [current] {
        LoadFloor(current, 1);
        UpdateFloor();
    };
    try {
        Step(10);
        NumberMembers();
        Step(20);
        MakeFrames();
        // With nMsg nonzero the bar stays at 20 and the beam work file is not made, yet the reload
        // below still runs.
        if (nMsg == 0) {
            Step(60);
            MakeBeamWorkFile();
            Step(100);
        }
    } catch (...) {
        // An exception from the reload is swallowed here so that the stage's own exception is the
        // one rethrown.
        try {
            reload();
        } catch (...) {
        }
        throw;
    }
    reload();
}

TAboutDlg::TAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutDlg");
    setWindowTitle(QStringLiteral("バージョン情報"));
    Picture = new QLabel(this);
    Picture->setObjectName("Picture");
    Picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    LabelTitle = new QLabel(strAppTitle, this);
    LabelTitle->setObjectName("LabelTitle");
    QFont bold = LabelTitle->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    LabelTitle->setFont(bold);
    LabelVersion = new QLabel(this);
    LabelVersion->setObjectName("LabelVersion");
    OKBtn = new QPushButton(QStringLiteral("閉じる"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(LabelTitle);
    texts->addWidget(LabelVersion);
    auto* top = new QHBoxLayout;
    top->addWidget(Picture);
    // Stretch 1 gives the texts all spare width; the picture keeps its own.
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);
}

} // namespace kvw2
