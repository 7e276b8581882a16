#pragma once
// Form "スラブの入力" (InpSlabDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpSlabDlg : public QDialog {
public:
    explicit TInpSlabDlg(QWidget* parent = nullptr);
};

extern TInpSlabDlg* InpSlabDlg;

} // namespace kv6
