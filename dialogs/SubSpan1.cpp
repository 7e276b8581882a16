/*
 * Gives the sub-span division dialog its object name and title; SubSpan1Dlg starts null.
 */
#include "dialogs/SubSpan1.h"

namespace kv6 {

TSubSpan1Dlg* SubSpan1Dlg = nullptr;

TSubSpan1Dlg::TSubSpan1Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SubSpan1Dlg");
    setWindowTitle(QStringLiteral("不等分割スパンの設定"));
}

} // namespace kv6
