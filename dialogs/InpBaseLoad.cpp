/*
 * Asks for two support values in kN and returns them as whole hundredths. OKBtnClick hands the two
 * texts to a temporary TInpBaseLoadForm, whose Ok parses and scales them; on success the results
 * go into the dialog's TempW1 and TempW2 and it closes with result 1.
 */
#include "dialogs/InpBaseLoad.h"

#include "dialogs/DlgNumbers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv6 {

TInpBaseLoadDlg* InpBaseLoadDlg = nullptr;

bool TInpBaseLoadForm::Ok() {
    // Both values go into locals first, so a fault in the second leaves TempW1 and TempW2
    // unchanged. A typed 12.34 is stored as 1234.
    float w = 0, c = 0;
    int32_t w1 = 0, w2 = 0;
    if (!dlg::ReadReal(Edit1, true, w) || !dlg::FitInt(dlg::Rounded(w, 100), w1)) return false;
    if (!dlg::ReadReal(Edit2, true, c) || !dlg::FitInt(dlg::Rounded(c, 100), w2)) return false;
    TempW1 = w1;
    TempW2 = w2;
    return true;
}

TInpBaseLoadDlg::TInpBaseLoadDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBaseLoadDlg");
    setWindowTitle(QStringLiteral("支点の耐力の入力"));
    Edit1 = dlg::NewEdit(this, "Edit1", 100);
    Edit2 = dlg::NewEdit(this, "Edit2", 100);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("基礎の重量 kN"), Edit1);
    form->addRow(QStringLiteral("支点の圧縮耐力 kN"), Edit2);
    auto* notes = new QLabel(
        QStringLiteral(
            "長期の支点反力に加算する基礎の重量は、保有水平耐力計算での支点の引抜き耐力になります。\n"
            "支点の圧縮耐力は、保有水平耐力計算での支点の限界圧縮耐力になります。\n"
            "空欄の場合は耐力を無限大とします。"),
        this);
    notes->setWordWrap(true);
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("キャンセル"), OKBtn, CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(notes);
    all->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &TInpBaseLoadDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TInpBaseLoadDlg::OKBtnClick() {
    TInpBaseLoadForm form{Edit1->text(), Edit2->text()};
    // On a fault the dialog stays open and keeps its previous TempW1 and TempW2.
    if (!form.Ok()) return;
    TempW1 = form.TempW1;
    TempW2 = form.TempW2;
    done(1);
}

} // namespace kv6
