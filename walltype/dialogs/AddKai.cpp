#include "walltype/dialogs/AddKai.h"

#include "common/gui/AddKai.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace kvw2 {

// The form is laid out as KV6's (kv::BuildAddKaiForm).  KVW2 offers the
// beam-side four items where KV6 adds columns, their list, node loads and
// slab walls; its buttons are OkBtn / CancelBtn "中止" (KV6's BtnOK /
// BtnCancel "キャンセル"); and its state follows the user's clicks of the
// placement boxes only, where KV6's follows every toggle.
TAddKaiDlg::TAddKaiDlg(QWidget* parent) : QDialog(parent) {
    static constexpr std::array<kv::TAddKaiItem, 4> kItems{{
        {"ChkBeamPlace", "大梁の配置"},
        {"ChkBeamList", "大梁の断面リスト"},
        {"ChkSubFrame", "床組の配置"},
        {"ChkBeamLoad", "追加部材荷重"},
    }};
    const kv::TAddKaiParts p = kv::BuildAddKaiForm(this, kItems, {"OkBtn", "CancelBtn", "中止"});
    EditKai = p.EditKai;
    ChkBeamPlace = p.Boxes[0];
    ChkBeamList = p.Boxes[1];
    ChkSubFrame = p.Boxes[2];
    ChkBeamLoad = p.Boxes[3];
    OkBtn = p.Ok;
    CancelBtn = p.Cancel;

    for (QCheckBox* c : {ChkBeamPlace, ChkSubFrame})
        connect(c, &QCheckBox::clicked, this, [this] { SetStat(); });
    connect(OkBtn, &QPushButton::clicked, this, &TAddKaiDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    for (QCheckBox* c : {ChkBeamPlace, ChkBeamList, ChkSubFrame}) c->setChecked(true);
    SetStat();
}

void TAddKaiDlg::SetStat() {
    kv::SetAddKaiBeamStat(ChkBeamPlace, ChkBeamList, ChkSubFrame, ChkBeamLoad);
}

void TAddKaiDlg::OkBtnClick() {
    if (kv::AddKaiNameGiven(EditKai)) done(1);
}

} // namespace kvw2
