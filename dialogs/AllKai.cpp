#include "dialogs/AllKai.h"

namespace kv6 {

TAllKaiDlg* AllKaiDlg = nullptr;

TAllKaiDlg::TAllKaiDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AllKaiDlg");
    setWindowTitle(QStringLiteral("層せん断力係数の入力"));
}

void TAllKaiDlg::SetStat() {}

void TAllKaiDlg::SetData() {}

} // namespace kv6
