/*
 * Lets the user type a comment and a vertical load in a modal form. BtnOkClick checks the load and
 * puts it in TempV before closing with 1, while the comment is not checked and stays in EditCom
 * for the caller to read.
 */
#include "walltype/dialogs/InpNodeLoad.h"

#include "common/TextNumbers.h"
#include "platform/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvw2 {

TInpNodeLoadDlg::TInpNodeLoadDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpNodeLoadDlg");
    setWindowTitle(QStringLiteral("節点荷重の入力"));
    EditCom = new QLineEdit(this);
    EditCom->setObjectName("EditCom");
    EditCom->setMinimumWidth(200);
    EditV = new QLineEdit(this);
    EditV->setObjectName("EditV");
    EditV->setMaximumWidth(100);
    BtnOk = new QPushButton(QStringLiteral("完了"), this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("中止"), this);
    CancelBtn->setObjectName("CancelBtn");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("この荷重のコメント"), this), 0, 0);
    grid->addWidget(EditCom, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("下向きに作用する鉛直荷重"), this), 1, 0);
    grid->addWidget(EditV, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("kN  ( > 0 )"), this), 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TInpNodeLoadDlg::BtnOkClick() {
    float v = 0;
    if (!kv::TextToReal(EditV->text().trimmed(), true, v)) return;
    // The limit itself is accepted: 3000 passes and 3000.5 is refused with the form left open.
    if (v > kMaxNodeLoad) {
        kv::ShowWarning(QStringLiteral("値が大き過ぎます。"));
        return;
    }
    // Set after both checks, so a refused or cancelled input leaves the earlier TempV in place; a
    // caller has to look at the result, 1 here and 0 from reject, before using it.
    TempV = v;
    done(1);
}

} // namespace kvw2
