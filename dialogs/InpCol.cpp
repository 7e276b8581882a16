#include "dialogs/InpCol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace kv6 {

TInpColDlg* InpColDlg = nullptr;

TInpColDlg::TInpColDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpColDlg");
    setWindowTitle(QStringLiteral("柱の入力"));
    LabelNumMemb = new QLabel(this);
    for (auto*& c : ChkSel) c = new QCheckBox(this);
    CboMark = new QComboBox(this);
    CboLoadNum = new QComboBox(this);
    RadLoadDir0 = new QRadioButton(this);
    RadLoadDir1 = new QRadioButton(this);
    RadLoadDir2 = new QRadioButton(this);
    RadLoadDir3 = new QRadioButton(this);
    for (auto*& c : CboLoadWind) c = new QComboBox(this);
    EditW0 = new QLineEdit(this);
    EditW1 = new QLineEdit(this);
    EditW2 = new QLineEdit(this);
    EditW3 = new QLineEdit(this);
    EditW4 = new QLineEdit(this);
    EditW5 = new QLineEdit(this);
    EditW6 = new QLineEdit(this);
    EditW7 = new QLineEdit(this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    CboPinUX = new QComboBox(this);
    CboPinDX = new QComboBox(this);
    CboPinUY = new QComboBox(this);
    CboPinDY = new QComboBox(this);
    EditBaneX = new QLineEdit(this);
    EditBaneY = new QLineEdit(this);
    ChkZodaiX = new QCheckBox(this);
    ChkZodaiY = new QCheckBox(this);
    EditZodaiX = new QLineEdit(this);
    EditZodaiY = new QLineEdit(this);
    ChkGoikiX = new QCheckBox(this);
    ChkGoikiY = new QCheckBox(this);
    EditGoikiX1 = new QLineEdit(this);
    EditGoikiX2 = new QLineEdit(this);
    EditGoikiY1 = new QLineEdit(this);
    EditGoikiY2 = new QLineEdit(this);
    RadFoot0 = new QRadioButton(this);
    RadFoot1 = new QRadioButton(this);
    RadFoot2 = new QRadioButton(this);
    CboFoot1 = new QComboBox(this);
    CboFoot2 = new QComboBox(this);
}

void TInpColDlg::SetStat() {}

} // namespace kv6
