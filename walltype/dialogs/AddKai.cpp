#include "walltype/dialogs/AddKai.h"

#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvw2 {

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
    ChkBeamPlace = box("ChkBeamPlace", "大梁の配置");
    ChkBeamList = box("ChkBeamList", "大梁の断面リスト");
    ChkSubFrame = box("ChkSubFrame", "床組の配置");
    ChkBeamLoad = box("ChkBeamLoad", "追加部材荷重");
    OkBtn = new QPushButton(QStringLiteral("完了"), this);
    OkBtn->setObjectName("OkBtn");
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("中止"), this);
    CancelBtn->setObjectName("CancelBtn");

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("階名"), this));
    name->addWidget(EditKai);
    auto* group = new QGroupBox(QStringLiteral("コピーする項目"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(ChkBeamPlace, 0, 0);
    grid->addWidget(ChkBeamList, 0, 1);
    grid->addWidget(ChkSubFrame, 1, 0);
    grid->addWidget(ChkBeamLoad, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("節点情報・階の情報は必ずコピーされます"), group), 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("小梁と床荷重のリストは全階共通に使用します"), group), 3, 0, 1,
                    2);
    auto* overwrite = new QLabel(QStringLiteral("既存の階名称を指定すると上書きされます"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(name);
    all->addWidget(overwrite);
    all->addWidget(group);
    all->addLayout(buttons);

    for (QCheckBox* c : {ChkBeamPlace, ChkSubFrame})
        connect(c, &QCheckBox::clicked, this, [this] { SetStat(); });
    connect(OkBtn, &QPushButton::clicked, this, &TAddKaiDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    for (QCheckBox* c : {ChkBeamPlace, ChkBeamList, ChkSubFrame}) c->setChecked(true);
    SetStat();
}

void TAddKaiDlg::SetStat() {
    const bool beams = ChkBeamPlace->isChecked();
    if (beams) {
        ChkBeamList->setChecked(true);
    } else {
        ChkSubFrame->setChecked(false);
        ChkBeamLoad->setChecked(false);
    }
    ChkBeamList->setEnabled(!beams);
    ChkSubFrame->setEnabled(beams);
    ChkBeamLoad->setEnabled(beams);
}

void TAddKaiDlg::OkBtnClick() {
    if (EditKai->text().trimmed().isEmpty()) {
        kv::ShowWarning(QStringLiteral("階名は必ず入力して下さい"));
        EditKai->setFocus();
        return;
    }
    done(1);
}

} // namespace kvw2
