#include "dialogs/SubForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace kv6 {

TSubForm* SubForm = nullptr;

TSubForm::TSubForm(QWidget* parent) : QDialog(parent) {
    setObjectName("SubForm");
    setWindowTitle(QStringLiteral("床組の設定"));
    CboSubBeamMark = new QComboBox(this);
    CboSubBeamMark2 = new QComboBox(this);
    CboSlabMark = new QComboBox(this);
    CboContents = new QComboBox(this);
    SBMode0 = new QPushButton(this);
    ChkBeamMark = new QCheckBox(this);
    ChkSlabMark = new QCheckBox(this);
    ChkDrawWall = new QCheckBox(this);
    CboBeamXY = new QComboBox(this);
}

void TSubForm::InitData() {}

} // namespace kv6
