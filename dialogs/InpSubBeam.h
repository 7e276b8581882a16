#pragma once
// Form "小梁の入力" (InpSubBeamDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpSubBeamDlg : public QDialog {
public:
    explicit TInpSubBeamDlg(QWidget* parent = nullptr);
};

extern TInpSubBeamDlg* InpSubBeamDlg;

} // namespace kv6
