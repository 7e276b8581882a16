/*
 * Builds the form for moving nodes in height, with one edit owned by the dialog.
 */
#include "dialogs/MoveNode3.h"

#include <QLineEdit>

namespace kv6 {

TMoveNode3Dlg* MoveNode3Dlg = nullptr;

TMoveNode3Dlg::TMoveNode3Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("MoveNode3Dlg");
    setWindowTitle(QStringLiteral("節点の高さ方向への移動"));
    Edit1 = new QLineEdit(this);
}

} // namespace kv6
