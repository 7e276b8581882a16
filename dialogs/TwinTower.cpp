/*
 * Builds the twin-tower zone dialog and lets it close with OK only on a zone of non-zero extent.
 * The constructor leaves the five combo boxes empty, so they must be filled before the dialog is
 * shown. OK copies their current indices into a TTwinZoneChoice, whose check either accepts the
 * dialog or warns and leaves it open.
 */
#include "dialogs/TwinTower.h"

#include "platform/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv6 {

TTwinTowerDlg* TwinTowerDlg = nullptr;

// Compares item indices, so it relies on both lists of a pair running in the same ascending order.
// Left 1 with Right 2 passes; 2 with 2 is refused, as are two combo boxes without a selection (-1
// and -1). The first failing pair ends the check, so one message appears at a time. Floor is not
// compared.
bool TTwinZoneChoice::Check() const {
    if (Left >= Right) {
        kv::ShowWarning(QStringLiteral("左右の軸に関する指定に誤りがあります"));
        return false;
    }
    if (Lower >= Upper) {
        kv::ShowWarning(QStringLiteral("上下の軸に関する指定に誤りがあります"));
        return false;
    }
    return true;
}

TTwinTowerDlg::TTwinTowerDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TwinTowerDlg");
    setWindowTitle(QStringLiteral("ツインタワーに関する指定"));
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    CboFloor = combo("CboFloor");
    CboLeft = combo("CboLeft");
    CboRight = combo("CboRight");
    CboLower = combo("CboLower");
    CboUpper = combo("CboUpper");
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName("CancelBtn");
    auto* grid = new QGridLayout;
    grid->addWidget(CboFloor, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("階の床を含み、それよりも上の階"), this), 0, 1, 1, 3);
    grid->addWidget(CboLeft, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("左側の軸"), this), 1, 1);
    grid->addWidget(CboRight, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("右側の軸"), this), 1, 3);
    grid->addWidget(CboLower, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("下側の軸"), this), 2, 1);
    grid->addWidget(CboUpper, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("上側の軸"), this), 2, 3);
    auto* note = new QLabel(
        QStringLiteral("以下の範囲内にある領域を「剛床2」、それ以外の領域を「剛床1」とします。"), this);
    note->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addWidget(note);
    all->addLayout(grid);
    all->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &TTwinTowerDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TTwinTowerDlg::OKBtnClick() {
    // The initialiser follows the member order of TTwinZoneChoice; swapping two entries would
    // still compile but check the wrong pair.
    const TTwinZoneChoice c{CboFloor->currentIndex(), CboLeft->currentIndex(), CboRight->currentIndex(),
                            CboLower->currentIndex(), CboUpper->currentIndex()};
    if (c.Check()) done(QDialog::Accepted);
}

} // namespace kv6
