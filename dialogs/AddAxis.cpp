/*
 * Sets up the axis dialog's controls and fits its title and side choices to the axis direction.
 */
#include "dialogs/AddAxis.h"

#include <QComboBox>
#include <QLineEdit>

namespace kv6 {

TAddAxisDlg* AddAxisDlg = nullptr;

TAddAxisDlg::TAddAxisDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AddAxisDlg");
    setWindowTitle(QStringLiteral("軸の追加"));
    CboJiku = new QComboBox(this);
    CboDir = new QComboBox(this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
}

// Reads xy, so set that first; clearing the list lets repeated calls replace the choices instead
// of appending to them.
void TAddAxisDlg::SetStat() {
    setWindowTitle(xy == 0 ? QStringLiteral("垂直軸の追加") : QStringLiteral("水平軸の追加"));
    CboDir->clear();
    if (xy == 0)
        CboDir->addItems({QStringLiteral("右側"), QStringLiteral("左側")});
    else
        CboDir->addItems({QStringLiteral("上側"), QStringLiteral("下側")});
    CboDir->setCurrentIndex(0);
}

} // namespace kv6
