/*
 * Shows the report header in a read-only edit, with the reason below it when one is given. The
 * texts are loaded afresh each time the dialog is shown, so the caller sets the two strings before
 * that.
 */
#include "common/gui/ShowHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TShowHeaderDlg::TShowHeaderDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ShowHeaderDlg");
    setWindowTitle(QStringLiteral("ヘッダーの表示"));
    Label1 = new QLabel(QStringLiteral("構造計算書に印字されるヘッダー"), this);
    Label1->setObjectName("Label1");
    EditHeader = new QLineEdit(this);
    EditHeader->setObjectName("EditHeader");
    EditHeader->setReadOnly(true);
    EditHeader->setMinimumWidth(560);
    LabelInfo = new QLabel(
        QStringLiteral("以下の理由により、認定プログラムとしての正規のヘッダーは印字されません"), this);
    LabelInfo->setObjectName("LabelInfo");
    LabelMessage = new QLabel(QStringLiteral("・"), this);
    LabelMessage->setObjectName("LabelMessage");
    OKBtn = new QPushButton(QStringLiteral("閉じる"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });

    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(EditHeader);
    v->addSpacing(6);
    v->addWidget(LabelInfo);
    v->addWidget(LabelMessage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    v->addLayout(buttons);
}

void TShowHeaderDlg::FormActivate() {
    EditHeader->setText(strHeader);
    // setText leaves the cursor at the end, which would scroll a long header so that its beginning
    // is out of sight.
    EditHeader->setCursorPosition(0);
    const bool reason = !strReason.isEmpty();
    // The labels are switched both ways, because a reused dialog may have had a reason the last
    // time and none now.
    LabelInfo->setVisible(reason);
    LabelMessage->setVisible(reason);
    if (reason) LabelMessage->setText(QStringLiteral("・ ") + strReason);
}

void TShowHeaderDlg::showEvent(QShowEvent* e) {
    // Filled before the base class handles the event, so the dialog appears with the current
    // texts.
    FormActivate();
    QDialog::showEvent(e);
}

} // namespace kv
