#pragma once
// Form "床に作用する風荷重" (InpWindLoadDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpWindLoadDlg : public QDialog {
public:
    explicit TInpWindLoadDlg(QWidget* parent = nullptr);
};

extern TInpWindLoadDlg* InpWindLoadDlg;

} // namespace kv6
