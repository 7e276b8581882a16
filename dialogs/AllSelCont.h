#pragma once
// Form "各階情報の選択" (AllSelContDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TAllSelContDlg : public QDialog {
public:
    explicit TAllSelContDlg(QWidget* parent = nullptr);
};

extern TAllSelContDlg* AllSelContDlg;

} // namespace kv6
