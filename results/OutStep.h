#pragma once
// Form "各ステップの応力制御" (OutStepDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TOutStepDlg : public QDialog {
public:
    explicit TOutStepDlg(QWidget* parent = nullptr);
};

extern TOutStepDlg* OutStepDlg;

} // namespace kv6
