#pragma once
// Form "節点の高さ方向への移動" (MoveNode3Dlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

class QLineEdit;

namespace kv6 {

class TMoveNode3Dlg : public QDialog {
public:
    explicit TMoveNode3Dlg(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    float Temp = 0;
};

extern TMoveNode3Dlg* MoveNode3Dlg;

} // namespace kv6
