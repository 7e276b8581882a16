#include "report/Printing.h"

namespace kv6 {

TPrintingDlg* PrintingDlg = nullptr;

TPrintingDlg::TPrintingDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("PrintingDlg");
    setWindowTitle(QStringLiteral("印刷"));
}

} // namespace kv6
