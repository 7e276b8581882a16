/*
 * Defines the axis naming dialog's shared pointer, initially null, and its constructor.
 */
#include "dialogs/InpSpanDef.h"

namespace kv6 {

TInpSpanDefDlg* InpSpanDefDlg = nullptr;

TInpSpanDefDlg::TInpSpanDefDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSpanDefDlg");
    setWindowTitle(QStringLiteral("X方向軸名称の自動作成"));
}

} // namespace kv6
