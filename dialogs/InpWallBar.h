#pragma once
// Form "壁配筋の定義" (InpWallBarDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpWallBarDlg : public QDialog {
public:
    explicit TInpWallBarDlg(QWidget* parent = nullptr);
};

extern TInpWallBarDlg* InpWallBarDlg;

} // namespace kv6
