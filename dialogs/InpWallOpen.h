#pragma once
// Form "多開口の入力" (InpWallOpenDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpWallOpenDlg : public QDialog {
public:
    explicit TInpWallOpenDlg(QWidget* parent = nullptr);
};

extern TInpWallOpenDlg* InpWallOpenDlg;

} // namespace kv6
