#include "dialogs/OverView.h"

namespace kv6 {

TOverViewDlg* OverViewDlg = nullptr;

TOverViewDlg::TOverViewDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("OverViewDlg");
    setWindowTitle(QStringLiteral("定義済みリスト一覧"));
}

void TOverViewDlg::SetStat() {}

void TOverViewDlg::SetData() {}

} // namespace kv6
