/*
 * Asks for a file name and hands it over in strFileName. The save button runs BtnOkClick, which
 * closes the dialog only after the name passes its check; cancelling goes straight to reject and
 * leaves strFileName as it was, so a caller should read it only after acceptance.
 */
#include "common/gui/WriteZip.h"

#include "common/Archive.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {


TWriteZipDlg::TWriteZipDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("WriteZipDlg");
    setWindowTitle(QStringLiteral("書庫に格納するファイル名の指定"));
    auto* label =
        new QLabel(QStringLiteral("書庫に格納するデータファイルの名前 ( 拡張子の入力は不要 )"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    label->setBuddy(Edit1);
    BtnOk = new QPushButton(QStringLiteral("保存"), this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("中止"), this);
    BtnCancel->setObjectName("BtnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Edit1);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TWriteZipDlg::BtnOkClick() {
    const QString name = Edit1->text().trimmed();
    // The test sees the trimmed text, so blanks alone count as empty. Both separators are refused,
    // so "a/b" does not pass as a name.
    if (name.isEmpty() || name.contains('\\') || name.contains('/')) {
        kv::ShowWarning(kMsgBadFileName);
        return;
    }
    strFileName = name;
    accept();
}

} // namespace kv
