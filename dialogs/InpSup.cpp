#include "dialogs/InpSup.h"

#include <QLineEdit>
#include <QRadioButton>

namespace kv6 {

TInpSupDlg* InpSupDlg = nullptr;

TInpSupDlg::TInpSupDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSupDlg");
    setWindowTitle(QStringLiteral("節点の拘束条件"));
    RadSup0 = new QRadioButton(this);
    RadSup1 = new QRadioButton(this);
    RadSup2 = new QRadioButton(this);
    RadSup3 = new QRadioButton(this);
    RadSup4 = new QRadioButton(this);
    RadSup5 = new QRadioButton(this);
    RadSup6 = new QRadioButton(this);
    RadSup7 = new QRadioButton(this);
    RadSup8 = new QRadioButton(this);
    EditBane = new QLineEdit(this);
}

void TInpSupDlg::SetStat() {}

int32_t TInpSupDlg::GetSupIndex() {
    return 0;
}

void TInpSupDlg::OkBtnClick() {}

} // namespace kv6
