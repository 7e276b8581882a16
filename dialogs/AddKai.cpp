#include "dialogs/AddKai.h"

namespace kv6 {

TAddKaiDlg* AddKaiDlg = nullptr;

TAddKaiDlg::TAddKaiDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AddKaiDlg");
    setWindowTitle(QStringLiteral("階の追加"));
    EditKai = new QLineEdit(this);
    ChkColPlace = new QCheckBox(this);
    ChkColList = new QCheckBox(this);
    ChkBeamPlace = new QCheckBox(this);
    ChkBeamList = new QCheckBox(this);
    ChkSubFrame = new QCheckBox(this);
    ChkBeamLoad = new QCheckBox(this);
    ChkNodeLoad = new QCheckBox(this);
    ChkZWall = new QCheckBox(this);
}

void TAddKaiDlg::SetStat() {}

} // namespace kv6
