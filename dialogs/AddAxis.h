#pragma once
// Form "軸の追加" (AddAxisDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;

namespace kv6 {

class TAddAxisDlg : public QDialog {
public:
    explicit TAddAxisDlg(QWidget* parent = nullptr);
    void SetStat();

    int32_t xy = 0;
    QComboBox* CboJiku = nullptr;
    QComboBox* CboDir = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
};

extern TAddAxisDlg* AddAxisDlg;

} // namespace kv6
