#include "dialogs/InpNodeLoad.h"

#include <QLineEdit>

namespace kv6 {

TInpNodeLoadDlg* InpNodeLoadDlg = nullptr;

TInpNodeLoadDlg::TInpNodeLoadDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpNodeLoadDlg");
    setWindowTitle(QStringLiteral("節点荷重の入力"));
    EditV = new QLineEdit(this);
    EditX = new QLineEdit(this);
    EditY = new QLineEdit(this);
    EditMX = new QLineEdit(this);
    EditMY = new QLineEdit(this);
    EditVX = new QLineEdit(this);
    EditVY = new QLineEdit(this);
    EditXM = new QLineEdit(this);
    EditXV = new QLineEdit(this);
    EditYM = new QLineEdit(this);
    EditYV = new QLineEdit(this);
    EditCom = new QLineEdit(this);
}

} // namespace kv6
