#pragma once
// The small window that shows how far the build of the analysis model from
// the floors has come (member numbering, frames, beam work file), and the
// version dialog.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kvw2 {

class TProgressShowDlg : public QDialog {
public:
    explicit TProgressShowDlg(QWidget* parent = nullptr);

    // Numbers the members (10), builds the frames (20) and, when the frames
    // gave no check message, the beam work file (60), then 100.  The caller
    // sets nMsg to 0 first.  The walk over the floors leaves another floor
    // loaded: the current floor is loaded again and derived at the end,
    // also when a file error ends the build (the error is passed on).
    void BuildBegin();

    QProgressBar* ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override; // FormActivate

private:
    void Step(int value);
};

class TAboutDlg : public QDialog {
public:
    explicit TAboutDlg(QWidget* parent = nullptr);

    QLabel* LabelVersion = nullptr; // set by the main window
    QLabel* LabelTitle = nullptr;
    QLabel* Picture = nullptr;
    QPushButton* OKBtn = nullptr; // "閉じる"
};

extern TProgressShowDlg* ProgressShowDlg;
extern TAboutDlg* AboutDlg;

} // namespace kvw2
