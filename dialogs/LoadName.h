#pragma once
// Form "荷重名称の編集" (LoadNameDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TLoadNameDlg : public QDialog {
public:
    explicit TLoadNameDlg(QWidget* parent = nullptr);
};

extern TLoadNameDlg* LoadNameDlg;

} // namespace kv6
