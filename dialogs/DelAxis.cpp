/*
 * Builds the axis deletion dialog and titles it by direction: vertical axes when xy is 0,
 * horizontal axes for other values.
 */
#include "dialogs/DelAxis.h"

#include <QComboBox>

namespace kv6 {

TDelAxisDlg* DelAxisDlg = nullptr;

TDelAxisDlg::TDelAxisDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("DelAxisDlg");
    setWindowTitle(QStringLiteral("軸の削除"));
    CboJiku = new QComboBox(this);
}

void TDelAxisDlg::SetStat() {
    setWindowTitle(xy == 0 ? QStringLiteral("垂直軸の削除") : QStringLiteral("水平軸の削除"));
}

} // namespace kv6
