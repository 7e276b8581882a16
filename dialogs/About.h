#pragma once
// Form "バージョン情報" (AboutDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

class QLabel;

namespace kv6 {

class TAboutDlg : public QDialog {
public:
    explicit TAboutDlg(QWidget* parent = nullptr);

    QLabel* LabelVersion = nullptr;
};

extern TAboutDlg* AboutDlg;

} // namespace kv6
