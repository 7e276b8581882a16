#pragma once
// Form "支点の耐力の入力" (InpBaseLoadDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

class QLineEdit;

namespace kv6 {

class TInpBaseLoadDlg : public QDialog {
public:
    explicit TInpBaseLoadDlg(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    int32_t TempW1 = 0;
    int32_t TempW2 = 0;
};

extern TInpBaseLoadDlg* InpBaseLoadDlg;

} // namespace kv6
