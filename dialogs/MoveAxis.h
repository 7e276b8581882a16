#pragma once
// Form "スパン長の変更" (MoveAxisDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv6 {

class TMoveAxisDlg : public QDialog {
public:
    explicit TMoveAxisDlg(QWidget* parent = nullptr);
    // Caption by xy (0 X spans, 1 Y spans).
    void SetStat();

    int32_t xy = 0;
    QComboBox* CboJiku = nullptr; // the span, "axis-axis", filled by the caller
    QLineEdit* Edit1 = nullptr;   // new span length (mm)
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

extern TMoveAxisDlg* MoveAxisDlg;

} // namespace kv6
