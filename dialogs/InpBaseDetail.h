#pragma once
// Form "露出柱脚の詳細" (InpBaseDetailDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpBaseDetailDlg : public QDialog {
public:
    explicit TInpBaseDetailDlg(QWidget* parent = nullptr);
};

extern TInpBaseDetailDlg* InpBaseDetailDlg;

} // namespace kv6
