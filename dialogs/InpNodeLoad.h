#pragma once
// Form "節点荷重の入力" (InpNodeLoadDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

class QLineEdit;

namespace kv6 {

class TInpNodeLoadDlg : public QDialog {
public:
    explicit TInpNodeLoadDlg(QWidget* parent = nullptr);

    QLineEdit* EditV = nullptr;
    QLineEdit* EditX = nullptr;
    QLineEdit* EditY = nullptr;
    QLineEdit* EditMX = nullptr;
    QLineEdit* EditMY = nullptr;
    QLineEdit* EditVX = nullptr;
    QLineEdit* EditVY = nullptr;
    QLineEdit* EditXM = nullptr;
    QLineEdit* EditXV = nullptr;
    QLineEdit* EditYM = nullptr;
    QLineEdit* EditYV = nullptr;
    QLineEdit* EditCom = nullptr;
    int32_t TempV = 0;
    int32_t TempX = 0;
    int32_t TempY = 0;
    int32_t TempMX = 0;
    int32_t TempMY = 0;
    int32_t TempVX = 0;
    int32_t TempVY = 0;
    int32_t TempXM = 0;
    int32_t TempXV = 0;
    int32_t TempYM = 0;
    int32_t TempYV = 0;
    int32_t TempFlag = 0;
};

extern TInpNodeLoadDlg* InpNodeLoadDlg;

} // namespace kv6
