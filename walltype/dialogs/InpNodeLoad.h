#pragma once
// Form "節点荷重の入力" of the wall-type edition: one downward vertical load
// and its comment for the grid points selected on the plan.  Created once at
// start-up; the main window fills EditCom and EditV from the first selected
// point, shows it modally and on OK reads TempV (kN) and EditCom.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kvw2 {

// The largest vertical node load the dialog takes (kN).
inline constexpr float kMaxNodeLoad = 3000.0f;

class TInpNodeLoadDlg : public QDialog {
public:
    explicit TInpNodeLoadDlg(QWidget* parent = nullptr);

    // "完了": EditV as a non-negative number of at most 3000 kN into TempV;
    // otherwise the warning and the form stays open.
    void BtnOkClick();

    QLineEdit* EditCom = nullptr; // "この荷重のコメント"
    QLineEdit* EditV = nullptr;   // "下向きに作用する鉛直荷重", kN
    QPushButton* BtnOk = nullptr;
    QPushButton* CancelBtn = nullptr;
    float TempV = 0; // kN
};

} // namespace kvw2
