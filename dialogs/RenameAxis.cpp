/*
 * Builds the axis renaming form and titles it by direction.
 */
#include "dialogs/RenameAxis.h"

#include <QComboBox>
#include <QLineEdit>

namespace kv6 {

TRenameAxisDlg* RenameAxisDlg = nullptr;

TRenameAxisDlg::TRenameAxisDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("RenameAxisDlg");
    setWindowTitle(QStringLiteral("軸名称の変更"));
    CboJiku = new QComboBox(this);
    Edit1 = new QLineEdit(this);
}

void TRenameAxisDlg::SetStat() {
    // xy must be set first; 0 means the vertical axes, other values the horizontal ones.
    setWindowTitle(xy == 0 ? QStringLiteral("垂直軸の名称変更") : QStringLiteral("水平軸の名称変更"));
}

} // namespace kv6
