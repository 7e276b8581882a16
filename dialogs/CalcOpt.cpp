/*
 * Lets the user choose how far a calculation goes and whether closing the dialog should also start
 * a run. SetLevel puts a stored level on the radio buttons and CheckedLevel reads it back by
 * position. The three accepting buttons end in OKBtnClick, which stores the level in nOpt and
 * closes; the two run buttons set nStat beforehand. The check boxes are not copied to fields, so
 * their state is read from the widgets.
 */
#include "dialogs/CalcOpt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv6 {

// The constructor does not set this pointer; the code that creates the dialog has to.
TCalcOptDlg* CalcOptDlg = nullptr;

TCalcOptDlg::TCalcOptDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("CalcOptDlg");
    setWindowTitle(QStringLiteral("計算の制御"));
    // The group is exclusive, so checking one level clears the others.
    auto* group = new QButtonGroup(this);
    auto radio = [&](const char* name, const char* text) {
        auto* r = new QRadioButton(QString::fromUtf8(text), this);
        r->setObjectName(QString::fromLatin1(name));
        group->addButton(r);
        return r;
    };
    RadOpt0 = radio("RadOpt0", "準備計算のみ実行する");
    RadOpt1 = radio("RadOpt1", "応力計算まで実行する ( 断面計算は実行しない )");
    RadOpt2 = radio("RadOpt2", "準備計算の警告メッセージがない場合のみ応力計算まで実行する");
    RadOpt3 = radio("RadOpt3", "断面計算まで実行する");
    RadOpt4 = radio("RadOpt4", "保有水平耐力計算まで実行する");
    RadOpt0->setChecked(true);
    ChkErrMsg = new QCheckBox(QStringLiteral("同じ種類のメッセージはまとめて出力する"), this);
    ChkErrMsg->setObjectName("ChkErrMsg");
    ChkMakeEcho = new QCheckBox(QStringLiteral("計算実行時にエコーデータを作成する"), this);
    ChkMakeEcho->setObjectName("ChkMakeEcho");
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    OKBtn = button("OKBtn", "完了");
    OKBtn->setDefault(true);
    BtnCalc = button("BtnCalc", "計算実行");
    BtnReCalc = button("BtnReCalc", "最初から計算");
    CancelBtn = button("CancelBtn", "キャンセル");

    auto* all = new QVBoxLayout(this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{RadOpt0, RadOpt1, RadOpt2, RadOpt3, RadOpt4, ChkErrMsg, ChkMakeEcho})
        all->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OKBtn, BtnCalc, BtnReCalc, CancelBtn}) buttons->addWidget(b);
    all->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &TCalcOptDlg::OKBtnClick);
    connect(BtnCalc, &QPushButton::clicked, this, &TCalcOptDlg::BtnCalcClick);
    connect(BtnReCalc, &QPushButton::clicked, this, &TCalcOptDlg::BtnReCalcClick);
    // Cancelling leaves nOpt and nStat as they were.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TCalcOptDlg::SetLevel(int level) {
    QRadioButton* const radios[] = {RadOpt0, RadOpt1, RadOpt2, RadOpt3, RadOpt4};
    // Levels are clamped to the array: -1 checks RadOpt0, 3 checks RadOpt3, and 4 or 7 check
    // RadOpt4.
    radios[level < 0 ? 0 : (level > 3 ? 4 : level)]->setChecked(true);
}

// The array order defines the level numbers and must match the one in SetLevel.
int32_t TCalcOptDlg::CheckedLevel() const {
    const QRadioButton* const radios[] = {RadOpt0, RadOpt1, RadOpt2, RadOpt3, RadOpt4};
    for (int i = 0; i < 5; ++i)
        if (radios[i]->isChecked()) return i;
    return 0;
}

// nStat is not touched here, so a 1 or 2 from an earlier opening would remain unless it is reset
// before showing.
void TCalcOptDlg::OKBtnClick() {
    nOpt = CheckedLevel();
    done(QDialog::Accepted);
}

void TCalcOptDlg::BtnCalcClick() {
    // Set before OKBtnClick, because done() emits the dialog's finished signals and a receiver may
    // read nStat.
    nStat = 1;
    OKBtnClick();
}

void TCalcOptDlg::BtnReCalcClick() {
    nStat = 2;
    OKBtnClick();
}

} // namespace kv6
