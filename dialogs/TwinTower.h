#pragma once
// Form "ツインタワーに関する指定" (TwinTowerDlg): the zone of the second rigid
// floor of a twin-tower building.  Created once at start-up; the building
// data dialog fills the combo boxes and reads their item indices back.
#include <QDialog>

class QComboBox;
class QPushButton;

namespace kv6 {

// Item indices of the five choices; Check shows the refusal message.
struct TTwinZoneChoice {
    int Floor = 0, Left = 0, Right = 0, Lower = 0, Upper = 0;
    bool Check() const;
};

class TTwinTowerDlg : public QDialog {
public:
    explicit TTwinTowerDlg(QWidget* parent = nullptr);
    void OKBtnClick();

    QComboBox* CboFloor = nullptr;
    QComboBox* CboLeft = nullptr;
    QComboBox* CboRight = nullptr;
    QComboBox* CboLower = nullptr;
    QComboBox* CboUpper = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

extern TTwinTowerDlg* TwinTowerDlg;

} // namespace kv6
