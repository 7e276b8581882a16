#include "results/GraphQD.h"

namespace kv6 {

TGraphQDDlg* GraphQDDlg = nullptr;

TGraphQDDlg::TGraphQDDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("GraphQDDlg");
    setWindowTitle(QStringLiteral("各階の層せん断力と層間変形角の相関曲線"));
}

} // namespace kv6
