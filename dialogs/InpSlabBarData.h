#pragma once
// Form "スラブ配筋の入力" (InpSlabBarDataDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpSlabBarDataDlg : public QDialog {
public:
    explicit TInpSlabBarDataDlg(QWidget* parent = nullptr);
};

extern TInpSlabBarDataDlg* InpSlabBarDataDlg;

} // namespace kv6
