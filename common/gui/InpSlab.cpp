/*
 * Builds a small modal dialog with one combo box and two buttons, and reports the outcome through
 * the modal result. The constructor leaves the combo empty, so the caller has to fill it before
 * showing the form.
 */
#include "common/gui/InpSlab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {


TInpSlabDlg::TInpSlabDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSlabDlg");
    setWindowTitle(QStringLiteral("スラブの入力"));
    CboSlabMark = new QComboBox(this);
    CboSlabMark->setObjectName("CboSlabMark");
    CboSlabMark->setMinimumWidth(120);
    BtnOk = new QPushButton(QStringLiteral("完了"), this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("中止"), this);
    BtnCancel->setObjectName("BtnCancel");
    auto* mark = new QHBoxLayout;
    mark->addWidget(new QLabel(QStringLiteral("スラブ符号"), this));
    mark->addWidget(CboSlabMark);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(mark);
    all->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Qt also calls this for Escape and the window's close button. The base version would end with 0,
// so done(2) is called directly.
void TInpSlabDlg::reject() {
    done(2);
}

} // namespace kv
