#pragma once
// Form "雑壁のデータ" (UpdateZWallDlg): one wall on a slab, changed from the
// list of walls on slabs.  Created once at start-up; the caller fills the
// edits (SetValues), shows it modally and reads iw after "完了".
#include "dialogs/InpZWall.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace kv6 {

// The widget-free state: the five texts and the checked result.
class TUpdateZWallForm {
public:
    std::array<QString, 5> Edit; // thickness (mm), start X, start Y, end X, end Y (m)
    TZWallValues iw{};           // thickness, coordinates in 0.01 m
    int Focus = -1;              // the edit to return to after a refusal

    // The edits of a stored wall: the thickness as an integer, the
    // coordinates in metres in their shortest form.
    void SetValues(const TZWallValues& wall);
    // OKBtnClick: true (modal result 1) when every check passed.
    bool OKClick();
};

class TUpdateZWallDlg : public QDialog {
public:
    explicit TUpdateZWallDlg(QWidget* parent = nullptr);

    TUpdateZWallForm Form;
    TZWallValues& iw = Form.iw;

    void SetValues(const TZWallValues& wall);
    void OKBtnClick();

    std::array<QLineEdit*, 5> Edits{};
    QLineEdit*& Edit0 = Edits[0];
    QLineEdit*& Edit1 = Edits[1];
    QLineEdit*& Edit2 = Edits[2];
    QLineEdit*& Edit3 = Edits[3];
    QLineEdit*& Edit4 = Edits[4];
    QPushButton* OKBtn = nullptr;     // "完了", result 1
    QPushButton* CancelBtn = nullptr; // "中止", result 2
};

extern TUpdateZWallDlg* UpdateZWallDlg;

} // namespace kv6
