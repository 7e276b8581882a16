#include "dialogs/ProgressShow.h"

namespace kv6 {

TProgressShowDlg* ProgressShowDlg = nullptr;

TProgressShowDlg::TProgressShowDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ProgressShowDlg");
    setWindowTitle(QStringLiteral("処理中"));
}

void TProgressShowDlg::BuildBegin() {}

} // namespace kv6
