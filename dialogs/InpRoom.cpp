/*
 * Builds a small modal form with a caption, a drop-down list and two buttons. The list is created
 * empty and the buttons only accept or reject, so the caller fills CboRoomName beforehand and
 * reads the selection after acceptance.
 */
#include "dialogs/InpRoom.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv6 {

TInpRoomDlg* InpRoomDlg = nullptr;

TInpRoomDlg::TInpRoomDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpRoomDlg");
    setWindowTitle(QStringLiteral("標準床の室名の入力"));
    LabelStat = new QLabel(QStringLiteral("標準床の室名"), this);
    LabelStat->setObjectName("LabelStat");
    // Not editable, as is the default of QComboBox: the user can pick only among the entries
    // supplied.
    CboRoomName = new QComboBox(this);
    CboRoomName->setObjectName("CboRoomName");
    CboRoomName->setMinimumWidth(180);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName("CancelBtn");
    auto* all = new QVBoxLayout(this);
    all->addWidget(LabelStat);
    all->addWidget(CboRoomName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    all->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kv6
