/*
 * Builds the span length form and titles it by direction.
 */
#include "dialogs/MoveAxis.h"

#include <QComboBox>
#include <QLineEdit>

namespace kv6 {

TMoveAxisDlg* MoveAxisDlg = nullptr;

TMoveAxisDlg::TMoveAxisDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("MoveAxisDlg");
    setWindowTitle(QStringLiteral("スパン長の変更"));
    CboJiku = new QComboBox(this);
    Edit1 = new QLineEdit(this);
}

void TMoveAxisDlg::SetStat() {
    // xy must be set before the call; a value other than 0 gives the Y title.
    setWindowTitle(xy == 0 ? QStringLiteral("X方向スパン長の変更") : QStringLiteral("Y方向スパン長の変更"));
}

} // namespace kv6
