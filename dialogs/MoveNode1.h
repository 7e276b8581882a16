#pragma once
// Form "節点の平行移動" (MoveNode1Dlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;

namespace kv6 {

class TMoveNode1Dlg : public QDialog {
public:
    explicit TMoveNode1Dlg(QWidget* parent = nullptr);

    int32_t MoveDir = 0;
    QComboBox* CboDir = nullptr;
    QLineEdit* EditUp = nullptr;
    QLineEdit* EditRight = nullptr;
    QLineEdit* EditDown = nullptr;
    QLineEdit* EditLeft = nullptr;
    QComboBox* CboDef = nullptr;
    float MoveX = 0;
    float MoveY = 0;
};

extern TMoveNode1Dlg* MoveNode1Dlg;

} // namespace kv6
