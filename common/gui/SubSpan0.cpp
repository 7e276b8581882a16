/*
 * Fills the list so that row i stands for i + 1 sub-spans, and ends the dialog with 1 or 2.
 */
#include "common/gui/SubSpan0.h"

#include "common/gui/DlgNumbers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {


TSubSpan0Dlg::TSubSpan0Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SubSpan0Dlg");
    setWindowTitle(QStringLiteral("等分割スパン数の設定"));
    LabelXY = new QLabel(QStringLiteral("X方向のスパン数"), this);
    LabelXY->setObjectName("LabelXY");
    ListTotalSpan = new QListWidget(this);
    ListTotalSpan->setObjectName("ListTotalSpan");
    ListTotalSpan->addItem(QStringLiteral("1 ( 分割しない )"));
    // Starts at 2 because row 0 already holds 1; a row inserted elsewhere would break the
    // row-to-count rule.
    for (int n = 2; n <= kEqualSubSpansMax; ++n) ListTotalSpan->addItem(QString::number(n));
    ListTotalSpan->setCurrentRow(0);
    auto* buttons = dlg::NewButtonRow(this, QStringLiteral("完了"), QStringLiteral("中止"), BtnOk, BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(LabelXY);
    all->addWidget(ListTotalSpan);
    all->addLayout(buttons);
    resize(220, 320);
    connect(BtnOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Qt also sends Escape and the window's close button here, so they end with 2 and not with
// QDialog's own 0.
void TSubSpan0Dlg::reject() {
    done(2);
}

} // namespace kv
