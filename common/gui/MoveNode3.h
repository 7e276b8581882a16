#pragma once
// Form "節点の高さ方向への移動" (MoveNode3Dlg): the height move of the selected
// nodes.  Created once at start-up and kept for the whole run; the main
// window writes the first selected node's height move into Edit1, shows it
// modally and on OK stores round(Temp) in every selected node.
// Both editions use it, each with its own button captions.
#include "common/gui/AxisForms.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace kv {

// The widget-free state of the dialog.
class TMoveNode3Form {
public:
    QString Text; // mm, up positive
    float Temp = 0;

    // "OK": any number (empty 0) within ±30000 mm, the range of the node's
    // SmallInt item, into Temp; false after a warning.
    bool Ok();
};

class TMoveNode3Dlg : public QDialog {
public:
    explicit TMoveNode3Dlg(QWidget* parent = nullptr, const TButtonCaptions& captions = {});

    TMoveNode3Form Form;
    float& Temp = Form.Temp;

    QLineEdit* Edit1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void BtnOkClick();
};

} // namespace kv
