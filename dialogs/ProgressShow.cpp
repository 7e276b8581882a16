/*
 * Runs the building-wide model build in a fixed order of stages and shows each on a percentage
 * bar. BuildBegin saves the loaded floor, runs the stages and loads that floor again, whether they
 * succeed or throw.
 */
#include "dialogs/ProgressShow.h"

#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kv6 {

TProgressShowDlg* ProgressShowDlg = nullptr;

TProgressShowDlg::TProgressShowDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ProgressShowDlg");
    setWindowTitle(QStringLiteral("処理中"));
    // No border icons, kept above the main window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto* all = new QVBoxLayout(this);
    all->addWidget(ProgressBar1);
    resize(320, 60);
}

void TProgressShowDlg::showEvent(QShowEvent* event) {
    setWindowTitle(QStringLiteral("建物データを構成しています"));
    QDialog::showEvent(event);
}

void TProgressShowDlg::Step(int value) {
    ProgressBar1->setValue(value);
    // Let the bar repaint; no input is taken meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgressShowDlg::BuildBegin() {
    // Kept aside so that the reload names the starting floor even if a stage changes nCurKai.
    const int current = nCurKai;
    // Stands outside the try: if the save fails, no stage has run and no reload is needed.
    SaveFloorFile(current);
    try {
        Step(10);
        NumberMembers();
        Step(20);
        MakeFrames();
        Step(60);
        MakeColWorkFile();
        Step(80);
        MakeBeamWorkFile();
        Step(100);
    } catch (...) {
        // The walk over the floors may have left another floor loaded.
        try {
            // A second failure here is swallowed so that the throw below passes on the first
            // error.
            LoadFloor(current, 1);
        } catch (...) {
        }
        throw;
    }
    LoadFloor(current, 1);
}

} // namespace kv6
