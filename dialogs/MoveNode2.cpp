/*
 * Builds the node rotation form from an edit and two radio buttons, which the dialog owns as their
 * parent.
 */
#include "dialogs/MoveNode2.h"

#include <QLineEdit>
#include <QRadioButton>

namespace kv6 {

TMoveNode2Dlg* MoveNode2Dlg = nullptr;

TMoveNode2Dlg::TMoveNode2Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("MoveNode2Dlg");
    setWindowTitle(QStringLiteral("節点の回転移動"));
    Edit1 = new QLineEdit(this);
    RadCenter1 = new QRadioButton(this);
    RadCenter2 = new QRadioButton(this);
}

} // namespace kv6
