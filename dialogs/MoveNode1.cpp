/*
 * Builds the form for parallel node movement with one edit for each of four directions; the
 * controls are children of the dialog and are deleted with it.
 */
#include "dialogs/MoveNode1.h"

#include <QComboBox>
#include <QLineEdit>

namespace kv6 {

TMoveNode1Dlg* MoveNode1Dlg = nullptr;

TMoveNode1Dlg::TMoveNode1Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("MoveNode1Dlg");
    setWindowTitle(QStringLiteral("節点の平行移動"));
    CboDir = new QComboBox(this);
    EditUp = new QLineEdit(this);
    EditRight = new QLineEdit(this);
    EditDown = new QLineEdit(this);
    EditLeft = new QLineEdit(this);
    CboDef = new QComboBox(this);
}

} // namespace kv6
