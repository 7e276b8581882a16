#pragma once
// Form "建築基準法による積載荷重" (InpLLDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpLLDlg : public QDialog {
public:
    explicit TInpLLDlg(QWidget* parent = nullptr);
};

extern TInpLLDlg* InpLLDlg;

} // namespace kv6
