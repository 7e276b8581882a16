#pragma once
// Form "節点の拘束条件" (InpSupDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

class QLineEdit;
class QRadioButton;

namespace kv6 {

class TInpSupDlg : public QDialog {
public:
    explicit TInpSupDlg(QWidget* parent = nullptr);
    void SetStat();
    int32_t GetSupIndex();
    void OkBtnClick();

    QRadioButton* RadSup0 = nullptr;
    QRadioButton* RadSup1 = nullptr;
    QRadioButton* RadSup2 = nullptr;
    QRadioButton* RadSup3 = nullptr;
    QRadioButton* RadSup4 = nullptr;
    QRadioButton* RadSup5 = nullptr;
    QRadioButton* RadSup6 = nullptr;
    QRadioButton* RadSup7 = nullptr;
    QRadioButton* RadSup8 = nullptr;
    QLineEdit* EditBane = nullptr;
    int16_t Bane1 = 0;
    int16_t Bane2 = 0;
};

extern TInpSupDlg* InpSupDlg;

} // namespace kv6
