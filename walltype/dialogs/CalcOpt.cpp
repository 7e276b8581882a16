/*
 * Builds a modal dialog that picks one of four calculation levels and two switches, and turns the
 * button pressed into a result for the caller. SetLevel puts a level on the radio buttons and
 * CheckedLevel reads it back; the three accepting handlers copy it into nOpt before closing. The
 * switches are not copied, so the caller reads the check boxes themselves.
 */
#include "walltype/dialogs/CalcOpt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kvw2 {

TCalcOptDlg::TCalcOptDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("CalcOptDlg");
    setWindowTitle(QStringLiteral("計算の制御"));
    auto* content = new QGroupBox(QStringLiteral("計算の内容"), this);
    auto* contentLayout = new QVBoxLayout(content);
    // The group makes the four buttons exclusive, and SetLevel needs it to clear them all.
    fGroup = new QButtonGroup(this);
    auto radio = [&](const char* name, const char* text) {
        auto* r = new QRadioButton(QString::fromUtf8(text), content);
        r->setObjectName(QString::fromLatin1(name));
        fGroup->addButton(r);
        contentLayout->addWidget(r);
        return r;
    };
    RadOpt0 = radio("RadOpt0", "準備計算のみ実行する");
    RadOpt1 = radio("RadOpt1", "応力計算まで実行する ( 断面計算は実行しない )");
    RadOpt2 = radio("RadOpt2", "準備計算の警告メッセージがない場合のみ応力計算まで実行する");
    RadOpt3 = radio("RadOpt3", "断面計算まで実行する");

    auto* other = new QGroupBox(QStringLiteral("その他"), this);
    auto* otherLayout = new QVBoxLayout(other);
    ChkErrMsg = new QCheckBox(QStringLiteral("同じ種類のメッセージはまとめて出力する"), other);
    ChkErrMsg->setObjectName("ChkErrMsg");
    ChkMakeEcho = new QCheckBox(QStringLiteral("計算実行時にエコーデータを作成する"), other);
    ChkMakeEcho->setObjectName("ChkMakeEcho");
    otherLayout->addWidget(ChkErrMsg);
    otherLayout->addWidget(ChkMakeEcho);

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Otherwise a focused button would take over as default; this way Enter stays with OKBtn
        // unless another default is set.
        b->setAutoDefault(false);
        return b;
    };
    OKBtn = button("OKBtn", "完了");
    OKBtn->setDefault(true);
    BtnCalc = button("BtnCalc", "計算実行");
    BtnReCalc = button("BtnReCalc", "最初から計算");
    CancelBtn = button("CancelBtn", "中止");

    auto* all = new QVBoxLayout(this);
    all->addWidget(content);
    all->addWidget(other);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OKBtn, BtnCalc, BtnReCalc, CancelBtn}) buttons->addWidget(b);
    all->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &TCalcOptDlg::OKBtnClick);
    connect(BtnCalc, &QPushButton::clicked, this, &TCalcOptDlg::BtnCalcClick);
    connect(BtnReCalc, &QPushButton::clicked, this, &TCalcOptDlg::BtnReCalcClick);
    // Cancelling leaves nOpt and nStat as they were before.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TCalcOptDlg::SetLevel(int level) {
    QRadioButton* const radios[] = {RadOpt0, RadOpt1, RadOpt2, RadOpt3};
    if (level >= 0 && level <= 3) {
        radios[level]->setChecked(true);
        return;
    }
    // No button selected: the group lets go of its choice for a moment.
    fGroup->setExclusive(false);
    for (QRadioButton* r : radios) r->setChecked(false);
    fGroup->setExclusive(true);
}

int32_t TCalcOptDlg::CheckedLevel() const {
    const QRadioButton* const radios[] = {RadOpt0, RadOpt1, RadOpt2, RadOpt3};
    for (int i = 0; i < 4; ++i)
        if (radios[i]->isChecked()) return i;
    return 4;
}

// Leaves nStat alone, so a value from an earlier showing would remain unless the caller resets it.
void TCalcOptDlg::OKBtnClick() {
    nOpt = CheckedLevel();
    done(QDialog::Accepted);
}

void TCalcOptDlg::BtnCalcClick() {
    // The level is stored for a run as well, so starting one also accepts the choice on screen.
    nOpt = CheckedLevel();
    nStat = 1;
    done(QDialog::Accepted);
}

void TCalcOptDlg::BtnReCalcClick() {
    nOpt = CheckedLevel();
    nStat = 2;
    done(QDialog::Accepted);
}

} // namespace kvw2
