#pragma once
// The result tool box of edit mode 3: which bearing-wall result the plan
// shows.
#include <QDialog>
#include <array>

class QRadioButton;

namespace kvw2 {

class TEditModes;

class TModeRsltDlg : public QDialog {
public:
    // parent: the window the box floats over; modes: the result view shown.
    TModeRsltDlg(QWidget* parent, TEditModes& modes);

    // RsltView from the chosen button, then the plan and the status text.
    void RadRsltClick(int view);

    // "なし", "壁量", "常時軸力", "基礎用軸力", "地震時せん断力", "ねじれ補正値".
    std::array<QRadioButton*, 6> RadRslt{};

private:
    TEditModes& fModes;
};

} // namespace kvw2
