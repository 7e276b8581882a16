#pragma once
// Form "各ステップの応力制御" (OutStepDlg): the push-over step navigator.  It
// walks the steps 1..MaxStep of one direction and loading of the shown frame
// of the ultimate-capacity page: every move reads that step of the push-over
// step records into the page's story results and the frame's members in
// memory (TTheCalcStr::PostStr with the frame's index) and redraws the page.
// The member files are never changed while stepping.  Created once at
// start-up; the results window fills the public fields and shows it modally.
#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kv6 {

class TOutStepDlg : public QDialog {
public:
    explicit TOutStepDlg(QWidget* parent = nullptr);

    // Start of an opening: step 1 shown, the count written.
    void FormActivate();
    // The edit shows CurStep; the buttons that lead somewhere are enabled.
    void UpdateButtons();
    // Reads step CurStep into memory, redraws the results window.
    void ShowStep();

    void SBFirstClick();
    void SBBeforeClick();
    void SBNextClick();
    void SBLastClick();
    // Jumps to the step typed; one out of range (or none) is refused with a
    // warning and the edit shows the step shown again.
    void LabelJumpClick();
    void OKBtnClick();

    int32_t CurStep = 1;
    int32_t CurFrame = 0; // frame index in the frame tables
    int32_t CurDir = 0;   // 0 X, 1 Y
    int32_t CurLoad = 0;  // 0 positive, 1 negative loading
    int32_t MaxStep = 0;

    QLineEdit* EditNum = nullptr;
    QLabel* LabelCount = nullptr;
    QToolButton* SBFirst = nullptr;
    QToolButton* SBBefore = nullptr;
    QToolButton* SBNext = nullptr;
    QToolButton* SBLast = nullptr;
    QLabel* LabelJump = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    // Each opening (not each activation) starts at step 1.
    void showEvent(QShowEvent* event) override;
};

extern TOutStepDlg* OutStepDlg;

// Rebuilds what the step records of direction d and loading s are read
// with, the member maps and spring numbers of the push-over model and its
// member and spring counts, which only the run that wrote the records held:
// the case's model is written once more, into scratch files of the work
// folder that are deleted again.  The frame in memory is left to the caller
// to load again; the check messages and the stage's error count stay as
// they were.  False when the model cannot be written.
bool PrepareStepMaps(int d, int s);

} // namespace kv6
