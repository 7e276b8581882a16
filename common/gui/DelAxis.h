#pragma once
// Form "軸の削除" (DelAxisDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
// Both editions use it, each with its own button captions.
#include "common/gui/AxisForms.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QPushButton;

namespace kv {

class TDelAxisDlg : public QDialog {
public:
    explicit TDelAxisDlg(QWidget* parent = nullptr, const TButtonCaptions& captions = {});
    // Caption by xy (0 vertical axes along X, 1 horizontal along Y).
    void SetStat();

    int32_t xy = 0;
    QComboBox* CboJiku = nullptr; // the axis, filled by the caller
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

} // namespace kv
