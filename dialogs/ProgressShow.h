#pragma once
// Form "処理中" (ProgressShowDlg): the progress window while the analysis
// model of the whole building is built.  Created once at start-up and kept.
#include <QDialog>

class QProgressBar;

namespace kv6 {

class TProgressShowDlg : public QDialog {
public:
    explicit TProgressShowDlg(QWidget* parent = nullptr);
    // Numbers the members, builds the frames and the member work files W3
    // and W2, moving the bar to 10, 20, 60, 80 and 100.  The current floor
    // is written to its file first (the numbering rewrites every floor file
    // from its file) and loaded again at the end, so the tables in memory
    // stay those of nCurKai.  File errors raise EInOutError.
    void BuildBegin();

    QProgressBar* ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Step(int value);
};

extern TProgressShowDlg* ProgressShowDlg;

} // namespace kv6
