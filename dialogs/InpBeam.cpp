#include "dialogs/InpBeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace kv6 {

TInpBeamDlg* InpBeamDlg = nullptr;

TInpBeamDlg::TInpBeamDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBeamDlg");
    setWindowTitle(QStringLiteral("大梁の入力"));
    LabelNumMemb = new QLabel(this);
    for (auto*& c : ChkSel) c = new QCheckBox(this);
    for (auto*& c : CboLoadWind) c = new QComboBox(this);
    CboBeamMark = new QComboBox(this);
    ChkMatCtrl = new QCheckBox(this);
    CboLoadNum = new QComboBox(this);
    CboCantiSlab = new QComboBox(this);
    CboWallBar = new QComboBox(this);
    CboBraceList = new QComboBox(this);
}

void TInpBeamDlg::SetData() {}

void TInpBeamDlg::SetUserSlit() {}

} // namespace kv6
