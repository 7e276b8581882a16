/*
 * Lets the user choose the mouse mode and the largest numbers of girders and columns. The
 * constructor builds the controls and FormCreate fills them from the current settings. OKBtnClick
 * checks both numbers before it sets any result or writes to the registry, so a refused input
 * changes nothing; the caller reads the public result fields after the dialog closes.
 */
#include "dialogs/EnvSet.h"

#include "common/TextNumbers.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv6 {

TEnvSetDlg::TEnvSetDlg(QWidget* parent, int16_t mouseStat) : QDialog(parent), nMouseStat(mouseStat) {
    setObjectName("EnvSetDlg");
    setWindowTitle(QStringLiteral("環境設定"));

    auto* mouseBox = new QGroupBox(QStringLiteral("マウスボタンの設定"), this);
    RadMouse0 = new QRadioButton(QStringLiteral("右ボタンで選択 ・ 左ボタンで入力"), mouseBox);
    RadMouse1 = new QRadioButton(QStringLiteral("左ボタンで選択"), mouseBox);
    auto* group = new QButtonGroup(this);
    group->addButton(RadMouse0);
    group->addButton(RadMouse1);
    auto* mouseLayout = new QVBoxLayout(mouseBox);
    mouseLayout->addWidget(RadMouse0);
    mouseLayout->addWidget(RadMouse1);

    auto* capBox = new QGroupBox(QStringLiteral("最大部材数の設定"), this);
    Edit1 = new QLineEdit(capBox);
    Edit2 = new QLineEdit(capBox);
    auto* capLayout = new QGridLayout(capBox);
    capLayout->addWidget(new QLabel(QStringLiteral("一つの階または通りに作成できる梁の最大数"), capBox), 0,
                         0);
    capLayout->addWidget(Edit1, 0, 1);
    capLayout->addWidget(new QLabel(QStringLiteral("一つの階または通りに作成できる柱の最大数"), capBox), 1,
                         0);
    capLayout->addWidget(Edit2, 1, 1);

    auto* okBtn = new QPushButton(QStringLiteral("完了"), this);
    auto* cancelBtn = new QPushButton(QStringLiteral("中止"), this);
    okBtn->setDefault(true);
    connect(okBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn);
    buttons->addWidget(cancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mouseBox);
    layout->addWidget(capBox);
    layout->addLayout(buttons);
    // Must come last, because it writes into the controls created above.
    FormCreate();
}

void TEnvSetDlg::FormCreate() {
    // Any mode other than 1 selects the first button.
    if (nMouseStat == 1)
        RadMouse1->setChecked(true);
    else
        RadMouse0->setChecked(true);
    Edit1->setText(QString::number(nMaxBeam));
    Edit2->setText(QString::number(nMaxCol));
}

void TEnvSetDlg::OKBtnClick() {
    float beam = 0;
    float col = 0;
    // On an unreadable number the cursor goes to that field and the dialog stays open.
    if (!kv::TextToReal(Edit1->text(), true, beam)) {
        Edit1->setFocus();
        return;
    }
    if (!kv::TextToReal(Edit2->text(), true, col)) {
        Edit2->setFocus();
        return;
    }
    // The cast cuts the fraction, so the small addition keeps a value just under a whole number
    // from losing one: 299.95 gives 300, while 299.5 gives 299.
    const int32_t newBeam = static_cast<int32_t>(beam + 0.1f);
    const int32_t newCol = static_cast<int32_t>(col + 0.1f);
    // Each row costs several hundred bytes in four tables; a capacity the
    // model refuses must not reach the registry either.
    if (newBeam > kMaxMemberCapacity || newCol > kMaxMemberCapacity) {
        kv::ShowWarning(QStringLiteral("最大部材数は%1までです").arg(kMaxMemberCapacity));
        (newBeam > kMaxMemberCapacity ? Edit1 : Edit2)->setFocus();
        return;
    }
    // The results hold the typed numbers even when they are below the current capacities; only the
    // registry writes below depend on an increase.
    nBeam = newBeam;
    nCol = newCol;
    if (nBeam > nMaxBeam) kv::WriteRegInt(kStartupKey, "MaxBeam", nBeam);
    if (nCol > nMaxCol) kv::WriteRegInt(kStartupKey, "MaxCol", nCol);
    // The mode is set only on success, so a cancelled dialog leaves the value given to the
    // constructor.
    nMouseStat = RadMouse0->isChecked() ? 0 : 1;
    accept();
}

} // namespace kv6
