#include "dialogs/LoadName.h"

namespace kv6 {

TLoadNameDlg* LoadNameDlg = nullptr;

TLoadNameDlg::TLoadNameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("LoadNameDlg");
    setWindowTitle(QStringLiteral("荷重名称の編集"));
}

} // namespace kv6
