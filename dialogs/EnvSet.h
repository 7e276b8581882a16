#pragma once
// Form "環境設定": the mouse-button mode and the per-floor member capacities.
// Created by the environment command, shown modally and released.  The
// capacities only ever grow: OK writes "MaxBeam"/"MaxCol" to the registry
// only when the typed value is above the current one, and the caller then
// raises the in-memory capacities with GrowCapacity(nBeam, nCol).
#include <QDialog>
#include <cstdint>

class QLineEdit;
class QRadioButton;

namespace kv6 {

class TEnvSetDlg : public QDialog {
public:
    // mouseStat: the main window's current mouse mode (1 = the left button selects).
    explicit TEnvSetDlg(QWidget* parent = nullptr, int16_t mouseStat = 0);

    // Fills the controls from the capacities and the mouse mode.
    void FormCreate();
    // "完了": reads and checks the two capacities, writes the larger ones to
    // the registry and closes with OK; an invalid text keeps the dialog open.
    void OKBtnClick();

    QRadioButton* RadMouse0 = nullptr; // the right button selects, the left one inputs
    QRadioButton* RadMouse1 = nullptr; // the left button selects
    QLineEdit* Edit1 = nullptr;        // girder capacity
    QLineEdit* Edit2 = nullptr;        // column capacity

    // Results after OK.
    int32_t nBeam = 0;
    int32_t nCol = 0;
    int16_t nMouseStat = 0;
};

// Registry key of the start-up settings that the dialog writes.
inline constexpr const char* kStartupKey = "\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Startup";

} // namespace kv6
