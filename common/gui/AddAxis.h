#pragma once
// Form "軸の追加" (AddAxisDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
// Both editions use it, each with its own button captions.
#include "common/gui/AxisForms.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TAddAxisDlg : public QDialog {
public:
    explicit TAddAxisDlg(QWidget* parent = nullptr, const TButtonCaptions& captions = {});
    // Caption and sides by xy (0 vertical axes along X, 1 horizontal along Y).
    void SetStat();

    int32_t xy = 0;
    QComboBox* CboJiku = nullptr; // reference axis, filled by the caller
    QComboBox* CboDir = nullptr;  // side of the reference axis
    QLineEdit* Edit1 = nullptr;   // distance from the reference axis (mm)
    QLineEdit* Edit2 = nullptr;   // name of the new axis, at most 4 characters
    QLabel* LabelDir = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

} // namespace kv
