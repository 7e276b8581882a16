#include "dialogs/AddKai.h"

#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv6 {

TAddKaiDlg* AddKaiDlg = nullptr;

TAddKaiDlg::TAddKaiDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AddKaiDlg");
    setWindowTitle(QStringLiteral("階の追加"));
    EditKai = new QLineEdit(this);
    EditKai->setObjectName("EditKai");
    auto box = [this](const char* name, const char* text) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    ChkColPlace = box("ChkColPlace", "柱の配置");
    ChkColList = box("ChkColList", "柱の断面リスト");
    ChkBeamPlace = box("ChkBeamPlace", "大梁の配置");
    ChkBeamList = box("ChkBeamList", "大梁の断面リスト");
    ChkSubFrame = box("ChkSubFrame", "床組の配置");
    ChkBeamLoad = box("ChkBeamLoad", "追加部材荷重");
    ChkNodeLoad = box("ChkNodeLoad", "追加節点荷重");
    ChkZWall = box("ChkZWall", "スラブ上の雑壁");
    BtnOK = new QPushButton(QStringLiteral("完了"), this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    BtnCancel->setObjectName("BtnCancel");

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("階名"), this));
    name->addWidget(EditKai);
    auto* group = new QGroupBox(QStringLiteral("コピーする項目"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(ChkColPlace, 0, 0);
    grid->addWidget(ChkColList, 0, 1);
    grid->addWidget(ChkBeamPlace, 1, 0);
    grid->addWidget(ChkBeamList, 1, 1);
    grid->addWidget(ChkSubFrame, 2, 0);
    grid->addWidget(ChkBeamLoad, 2, 1);
    grid->addWidget(ChkNodeLoad, 3, 0);
    grid->addWidget(ChkZWall, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("節点情報・階の情報は必ずコピーされます"), group), 4, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("小梁と床荷重のリストは全階共通に使用します"), group), 5, 0, 1,
                    2);
    auto* overwrite = new QLabel(QStringLiteral("既存の階名称を指定すると上書きされます"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(name);
    all->addWidget(overwrite);
    all->addWidget(group);
    all->addLayout(buttons);

    for (QCheckBox* c : {ChkColPlace, ChkBeamPlace, ChkSubFrame})
        connect(c, &QCheckBox::toggled, this, [this] { SetStat(); });
    connect(BtnOK, &QPushButton::clicked, this, &TAddKaiDlg::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The placements and the section lists are copied unless the user says otherwise.
    for (QCheckBox* c : {ChkColPlace, ChkColList, ChkBeamPlace, ChkBeamList, ChkSubFrame})
        c->setChecked(true);
    SetStat();
}

void TAddKaiDlg::SetStat() {
    if (ChkColPlace->isChecked()) ChkColList->setChecked(true);
    ChkColList->setEnabled(!ChkColPlace->isChecked());
    if (ChkBeamPlace->isChecked()) ChkBeamList->setChecked(true);
    ChkBeamList->setEnabled(!ChkBeamPlace->isChecked());
    if (!ChkBeamPlace->isChecked()) {
        ChkSubFrame->setChecked(false);
        ChkBeamLoad->setChecked(false);
    }
    ChkSubFrame->setEnabled(ChkBeamPlace->isChecked());
    ChkBeamLoad->setEnabled(ChkBeamPlace->isChecked());
}

void TAddKaiDlg::BtnOKClick() {
    if (EditKai->text().trimmed().isEmpty()) {
        kv::ShowWarning(QStringLiteral("階名は必ず入力して下さい"));
        EditKai->setFocus();
        return;
    }
    done(1);
}

} // namespace kv6
