/*
 * Builds the form of the plan display settings from two combo boxes and a margin edit, leaving the
 * lists and the text empty.
 */
#include "dialogs/SetViewOpt.h"

#include <QComboBox>
#include <QLineEdit>

namespace kv6 {

TSetViewOptDlg* SetViewOptDlg = nullptr;

TSetViewOptDlg::TSetViewOptDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SetViewOptDlg");
    setWindowTitle(QStringLiteral("表示設定"));
    CboFontSize = new QComboBox(this);
    CboAxisLine = new QComboBox(this);
    EditMargin = new QLineEdit(this);
}

void TSetViewOptDlg::SetRadCol() {}

} // namespace kv6
