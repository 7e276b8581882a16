#include "dialogs/AddKai.h"

#include "common/gui/AddKai.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace kv6 {

TAddKaiDlg* AddKaiDlg = nullptr;

// The form is laid out as KVW2's (kv::BuildAddKaiForm).  KV6 offers eight
// items where KVW2 offers the beam-side four (columns, their list, node loads
// and slab walls come along too), its buttons are BtnOK / BtnCancel
// "キャンセル" (KVW2's OkBtn / CancelBtn "中止"), and its state follows every
// toggle of a placement box, where KVW2's follows the user's clicks only.
TAddKaiDlg::TAddKaiDlg(QWidget* parent) : QDialog(parent) {
    static constexpr std::array<kv::TAddKaiItem, 8> kItems{{
        {"ChkColPlace", "柱の配置"},
        {"ChkColList", "柱の断面リスト"},
        {"ChkBeamPlace", "大梁の配置"},
        {"ChkBeamList", "大梁の断面リスト"},
        {"ChkSubFrame", "床組の配置"},
        {"ChkBeamLoad", "追加部材荷重"},
        {"ChkNodeLoad", "追加節点荷重"},
        {"ChkZWall", "スラブ上の雑壁"},
    }};
    const kv::TAddKaiParts p = kv::BuildAddKaiForm(this, kItems, {"BtnOK", "BtnCancel", "キャンセル"});
    EditKai = p.EditKai;
    ChkColPlace = p.Boxes[0];
    ChkColList = p.Boxes[1];
    ChkBeamPlace = p.Boxes[2];
    ChkBeamList = p.Boxes[3];
    ChkSubFrame = p.Boxes[4];
    ChkBeamLoad = p.Boxes[5];
    ChkNodeLoad = p.Boxes[6];
    ChkZWall = p.Boxes[7];
    BtnOK = p.Ok;
    BtnCancel = p.Cancel;

    for (QCheckBox* c : {ChkColPlace, ChkBeamPlace, ChkSubFrame})
        connect(c, &QCheckBox::toggled, this, [this] { SetStat(); });
    connect(BtnOK, &QPushButton::clicked, this, &TAddKaiDlg::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The placements and the section lists are copied unless the user says otherwise.
    for (QCheckBox* c : {ChkColPlace, ChkColList, ChkBeamPlace, ChkBeamList, ChkSubFrame})
        c->setChecked(true);
    SetStat();
}

// The beam boxes lock one another as in KVW2 (kv::SetAddKaiBeamStat); the
// column pair, which KVW2 does not offer, locks alike.
void TAddKaiDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    EditKai->setFocus(Qt::OtherFocusReason);
    EditKai->selectAll();
}

void TAddKaiDlg::SetStat() {
    if (ChkColPlace->isChecked()) ChkColList->setChecked(true);
    ChkColList->setEnabled(!ChkColPlace->isChecked());
    kv::SetAddKaiBeamStat(ChkBeamPlace, ChkBeamList, ChkSubFrame, ChkBeamLoad);
}

void TAddKaiDlg::BtnOKClick() {
    if (kv::AddKaiNameGiven(EditKai)) done(1);
}

} // namespace kv6
