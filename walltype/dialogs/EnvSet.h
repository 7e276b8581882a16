#pragma once
// Form "環境設定" (EnvSetDlg): which mouse button selects on the plan and
// which one inputs (nMouseStat: 0 the right button selects and the left one
// inputs, 1 the left button selects).  Made by its command, shown modally
// and released.
#include <QDialog>

class QPushButton;
class QRadioButton;

namespace kvw2 {

class TEnvSetDlg : public QDialog {
public:
    explicit TEnvSetDlg(QWidget* parent = nullptr);

    // The buttons from nMouseStat.
    void FormCreate();
    // "完了": nMouseStat from the buttons, closed with OK.
    void OKBtnClick();

    QRadioButton* RadMouse0 = nullptr; // "右ボタンで選択 ・ 左ボタンで入力"
    QRadioButton* RadMouse1 = nullptr; // "左ボタンで選択"
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

} // namespace kvw2
