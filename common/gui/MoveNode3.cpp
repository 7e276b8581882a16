/*
 * Asks for one height offset in mm and hands it over as a checked number. BtnOkClick copies the
 * edit into Form, and Form.Ok either stores the value in Temp or refuses it, which keeps the
 * dialog open.
 */
#include "common/gui/MoveNode3.h"

#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace kv {

bool TMoveNode3Form::Ok() {
    float v = 0;
    if (!kv::TextToReal(Text.trimmed(), false, v)) return false;
    // The limit itself is allowed, on both sides: 30000 and -30000 pass, 30000.5 warns. Temp keeps
    // its earlier value on a refusal.
    if (std::fabs(v) > 30000.0f) {
        kv::ShowWarning(QStringLiteral("入力出来る最大値は30000です"));
        return false;
    }
    Temp = v;
    return true;
}

TMoveNode3Dlg::TMoveNode3Dlg(QWidget* parent, const TButtonCaptions& captions) : QDialog(parent) {
    setObjectName("MoveNode3Dlg");
    setWindowTitle(QStringLiteral("節点の高さ方向への移動"));
    Edit1 = dlg::NewEdit(this, "Edit1", 100);
    auto* group = new QGroupBox(QStringLiteral("高さ方向の移動量"), this);
    auto* gl = new QVBoxLayout(group);
    auto* row = new QHBoxLayout;
    row->addWidget(Edit1);
    row->addWidget(new QLabel(QStringLiteral("mm")));
    row->addStretch();
    gl->addLayout(row);
    gl->addWidget(new QLabel(QStringLiteral("上方向は正 ・ 下方向は負の値で入力")));
    auto* buttons = dlg::NewButtonRow(this, captions.Ok, captions.Cancel, BtnOk, BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(group);
    all->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TMoveNode3Dlg::BtnOkClick() {
    Form.Text = Edit1->text();
    // done(1) is the same result as QDialog::Accepted, so Temp is fresh only when the caller gets
    // that.
    if (Form.Ok()) done(1);
}

} // namespace kv
