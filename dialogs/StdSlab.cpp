#include "dialogs/StdSlab.h"

namespace kv6 {

TStdSlabDlg* StdSlabDlg = nullptr;

TStdSlabDlg::TStdSlabDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("StdSlabDlg");
    setWindowTitle(QStringLiteral("各階の標準床"));
}

void TStdSlabDlg::SetStat() {}

void TStdSlabDlg::SetData() {}

} // namespace kv6
