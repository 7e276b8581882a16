/*
 * Lets the user choose the mouse button scheme and keeps the choice in the global nMouseStat. The
 * constructor builds the controls and loads the stored choice; only the OK button writes it back,
 * so cancelling leaves it alone.
 */
#include "walltype/dialogs/EnvSet.h"

#include "walltype/core/ZelEditW0.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kvw2 {

TEnvSetDlg::TEnvSetDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("EnvSetDlg");
    setWindowTitle(QStringLiteral("環境設定"));
    auto* head = new QLabel(QStringLiteral("マウスボタンの設定"), this);
    head->setObjectName("Label4");
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    RadMouse0 = new QRadioButton(QStringLiteral("右ボタンで選択 ・ 左ボタンで入力"), this);
    RadMouse0->setObjectName("RadMouse0");
    RadMouse1 = new QRadioButton(QStringLiteral("左ボタンで選択"), this);
    RadMouse1->setObjectName("RadMouse1");
    OKBtn = new QPushButton(QStringLiteral("完了"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("中止"), this);
    CancelBtn->setObjectName("CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(RadMouse0);
    layout->addWidget(RadMouse1);
    layout->addStretch();
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Must come after both radio buttons exist, as it checks one of them.
    FormCreate();
}

// Any stored value other than 1 selects the first button, so one of the two is checked from the
// start.
void TEnvSetDlg::FormCreate() {
    (nMouseStat == 1 ? RadMouse1 : RadMouse0)->setChecked(true);
}

void TEnvSetDlg::OKBtnClick() {
    // The buttons share a parent and exclude each other, so testing one is enough.
    nMouseStat = RadMouse0->isChecked() ? 0 : 1;
    done(QDialog::Accepted);
}

} // namespace kvw2
