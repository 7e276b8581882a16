/*
 * Defines the slab bar entry dialog's shared pointer, initially null, and its constructor.
 */
#include "dialogs/InpSlabBarData.h"

namespace kv6 {

TInpSlabBarDataDlg* InpSlabBarDataDlg = nullptr;

TInpSlabBarDataDlg::TInpSlabBarDataDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSlabBarDataDlg");
    setWindowTitle(QStringLiteral("スラブ配筋の入力"));
}

} // namespace kv6
