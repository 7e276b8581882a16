#pragma once
// Form "支点の耐力の入力" (InpBaseLoadDlg): the foundation weight and the
// compression capacity of the supports the main window has selected, in kN.
// Created once at start-up; the opener writes the current values into the
// two edits and, on result 1, takes TempW1 and TempW2 (0.01 kN).
#include <QDialog>
#include <QString>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace kv6 {

// The widget-free check of the two values.
struct TInpBaseLoadForm {
    QString Edit1, Edit2;
    int32_t TempW1 = 0;
    int32_t TempW2 = 0;
    // Both values non-negative numbers that fit: true with TempW1, TempW2 set.
    bool Ok();
};

class TInpBaseLoadDlg : public QDialog {
public:
    explicit TInpBaseLoadDlg(QWidget* parent = nullptr);
    void OKBtnClick();

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int32_t TempW1 = 0;
    int32_t TempW2 = 0;
};

extern TInpBaseLoadDlg* InpBaseLoadDlg;

} // namespace kv6
