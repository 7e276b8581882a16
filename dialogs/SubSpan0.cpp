/*
 * Gives the equal-division dialog its object name and title; SubSpan0Dlg starts out null.
 */
#include "dialogs/SubSpan0.h"

namespace kv6 {

TSubSpan0Dlg* SubSpan0Dlg = nullptr;

TSubSpan0Dlg::TSubSpan0Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SubSpan0Dlg");
    setWindowTitle(QStringLiteral("等分割スパン数の設定"));
}

} // namespace kv6
