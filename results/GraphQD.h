#pragma once
// Form "各階の層せん断力と層間変形角の相関曲線" (GraphQDDlg): created once at start-up and kept for the whole
// run; its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TGraphQDDlg : public QDialog {
public:
    explicit TGraphQDDlg(QWidget* parent = nullptr);
};

extern TGraphQDDlg* GraphQDDlg;

} // namespace kv6
