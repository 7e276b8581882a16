#pragma once
// Form "スパン長の変更" (MoveAxisDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
// Both editions use it, each with its own button captions.
#include "common/gui/AxisForms.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv {

class TMoveAxisDlg : public QDialog {
public:
    explicit TMoveAxisDlg(QWidget* parent = nullptr, const TButtonCaptions& captions = {});
    // Caption by xy (0 X spans, 1 Y spans).
    void SetStat();

    int32_t xy = 0;
    QComboBox* CboJiku = nullptr; // the span, "axis-axis", filled by the caller
    QLineEdit* Edit1 = nullptr;   // new span length (mm)
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

} // namespace kv
