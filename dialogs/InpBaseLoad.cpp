#include "dialogs/InpBaseLoad.h"

#include <QLineEdit>

namespace kv6 {

TInpBaseLoadDlg* InpBaseLoadDlg = nullptr;

TInpBaseLoadDlg::TInpBaseLoadDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBaseLoadDlg");
    setWindowTitle(QStringLiteral("支点の耐力の入力"));
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
}

} // namespace kv6
