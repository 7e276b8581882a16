/*
 * Builds the form for reordering floors from a list, a message label and two buttons, all owned by
 * it.
 */
#include "dialogs/SortKai.h"

namespace kv6 {

TSortKaiDlg* SortKaiDlg = nullptr;

TSortKaiDlg::TSortKaiDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SortKaiDlg");
    setWindowTitle(QStringLiteral("階の並べ替え"));
    ListKai = new QListWidget(this);
    LabelMsg = new QLabel(this);
    BtnUp = new QPushButton(this);
    BtnDown = new QPushButton(this);
}

} // namespace kv6
