#pragma once
// Form "計算結果の表示" (ViewTextDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <QRadioButton>

namespace kv6 {

class TViewTextDlg : public QDialog {
public:
    explicit TViewTextDlg(QWidget* parent = nullptr);
    void SetStat();

    QRadioButton* RadRslt0 = nullptr;
    QRadioButton* RadRslt1 = nullptr;
    QRadioButton* RadRslt2 = nullptr;
    QRadioButton* RadRslt3 = nullptr;
};

extern TViewTextDlg* ViewTextDlg;

} // namespace kv6
