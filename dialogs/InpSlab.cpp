/*
 * Defines the slab dialog's shared pointer, initially null, and its constructor.
 */
#include "dialogs/InpSlab.h"

namespace kv6 {

TInpSlabDlg* InpSlabDlg = nullptr;

TInpSlabDlg::TInpSlabDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSlabDlg");
    setWindowTitle(QStringLiteral("スラブの入力"));
}

} // namespace kv6
