#include "dialogs/AllSelCont.h"

namespace kv6 {

TAllSelContDlg* AllSelContDlg = nullptr;

TAllSelContDlg::TAllSelContDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AllSelContDlg");
    setWindowTitle(QStringLiteral("各階情報の選択"));
}

} // namespace kv6
