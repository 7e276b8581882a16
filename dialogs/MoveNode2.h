#pragma once
// Form "節点の回転移動" (MoveNode2Dlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

class QLineEdit;
class QRadioButton;

namespace kv6 {

class TMoveNode2Dlg : public QDialog {
public:
    explicit TMoveNode2Dlg(QWidget* parent = nullptr);

    int32_t DirXY = 0;
    QLineEdit* Edit1 = nullptr;
    float Temp = 0;
    int32_t nDir = 0;
    QRadioButton* RadCenter1 = nullptr;
    QRadioButton* RadCenter2 = nullptr;
};

extern TMoveNode2Dlg* MoveNode2Dlg;

} // namespace kv6
