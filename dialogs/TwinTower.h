#pragma once
// Form "ツインタワーに関する指定" (TwinTowerDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TTwinTowerDlg : public QDialog {
public:
    explicit TTwinTowerDlg(QWidget* parent = nullptr);
};

extern TTwinTowerDlg* TwinTowerDlg;

} // namespace kv6
