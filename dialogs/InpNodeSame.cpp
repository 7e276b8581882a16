/*
 * Builds a modal form with five radio buttons and maps its two buttons to accept and reject. It
 * neither interprets nor stores the choice: the caller checks a radio before showing the form and
 * reads RadNode0 to RadNode4 afterwards.
 */
#include "dialogs/InpNodeSame.h"

#include "dialogs/DlgNumbers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv6 {

TInpNodeSameDlg* InpNodeSameDlg = nullptr;

TInpNodeSameDlg::TInpNodeSameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpNodeSameDlg");
    setWindowTitle(QStringLiteral("節点の同一化"));
    QRadioButton* radios[5] = {};
    // The texts are in the order of RadNode0 to RadNode4 assigned below, so both must change
    // together.
    dlg::NewRadios(this, radios, "RadNode",
                   {"節点の同一化を行わない", "左側の節点に同一化する", "右側の節点に同一化する",
                    "上側の節点に同一化する", "下側の節点に同一化する"});
    RadNode0 = radios[0];
    RadNode1 = radios[1];
    RadNode2 = radios[2];
    RadNode3 = radios[3];
    RadNode4 = radios[4];
    RadNode0->setChecked(true);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* buttons =
        dlg::NewButtonRow(this, QStringLiteral("完了"), QStringLiteral("中止"), ok, cancel);
    auto* all = new QVBoxLayout(this);
    for (QRadioButton* r : radios) all->addWidget(r);
    all->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kv6
