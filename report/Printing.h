#pragma once
// Form "印刷" (PrintingDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TPrintingDlg : public QDialog {
public:
    explicit TPrintingDlg(QWidget* parent = nullptr);
};

extern TPrintingDlg* PrintingDlg;

} // namespace kv6
