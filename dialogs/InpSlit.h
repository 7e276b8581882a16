#pragma once
// Form "壁の剛性考慮の個別指定" (InpSlitDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpSlitDlg : public QDialog {
public:
    explicit TInpSlitDlg(QWidget* parent = nullptr);
};

extern TInpSlitDlg* InpSlitDlg;

} // namespace kv6
