#pragma once
// Form "処理中" (ProgressShowDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TProgressShowDlg : public QDialog {
public:
    explicit TProgressShowDlg(QWidget* parent = nullptr);
    void BuildBegin();
};

extern TProgressShowDlg* ProgressShowDlg;

} // namespace kv6
