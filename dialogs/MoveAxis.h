#pragma once
// Form "スパン長の変更" (MoveAxisDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;

namespace kv6 {

class TMoveAxisDlg : public QDialog {
public:
    explicit TMoveAxisDlg(QWidget* parent = nullptr);
    void SetStat();

    int32_t xy = 0;
    QComboBox* CboJiku = nullptr;
    QLineEdit* Edit1 = nullptr;
};

extern TMoveAxisDlg* MoveAxisDlg;

} // namespace kv6
