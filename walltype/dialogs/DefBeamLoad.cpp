#include "walltype/dialogs/DefBeamLoad.h"

#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/OverView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kvw2 {

namespace dlg = kv::dlg;
using kv::kLoadSlots;
using kv::kSlotValues;

namespace {

// Entries "number;row" in the order of their numbers as text, as the combo
// shows them ("10" before "2").
bool EntryLess(const QString& a, const QString& b) {
    const int c = kv::ListEntryName(a).compare(kv::ListEntryName(b));
    if (c != 0) return c < 0;
    return kv::TListEditor::EntrySlot(a) < kv::TListEditor::EntrySlot(b);
}

// Hundredths of a value: Trunc(v x 100 + 0.01) or Round(v x 100); false
// (message shown) when the result does not fit an Integer item.
bool Hundredths(double v, bool round, int32_t& out) {
    const double x = round ? std::nearbyint(v * 100.0) : std::trunc(v * 100.0 + 0.01);
    return dlg::FitInt(x, out);
}

} // namespace

bool TDefBeamLoadForm::CheckValue(const QString& text, double& value, bool& error) {
    value = 0;
    const QString t = text.trimmed();
    if (t.isEmpty() || error) return true;
    if (!kv::ParseDecimal(t, value) || !std::isfinite(value)) {
        value = 0;
        kv::ShowWarning(QStringLiteral("実数値を入力して下さい"));
        error = true;
        return false;
    }
    return true;
}

void TDefBeamLoadForm::InitFromModel(int kai) {
    CurKai = kai;
    TempName.clear();
    int highest = 0;
    for (int s = 0; s < kListCount; ++s) {
        const BeamLoad& m = MemberLoad[s];
        if (m.UserNum == -1) continue;
        highest = std::max(highest, m.UserNum);
        TempName << kv::MakeListEntry(QString::number(m.UserNum), s);
    }
    std::stable_sort(TempName.begin(), TempName.end(), EntryLess);
    UserNum = highest + 1;
    Open();
}

void TDefBeamLoadForm::SetLoadShape(int g, int shape) {
    if (g < 0 || g >= kLoadSlots) return;
    for (int i = 0; i < kSlotValues; ++i) {
        const int k = kSlotValues * g + i;
        Edit[k].clear();
        Label[k].clear();
        LabelU[k].clear();
        EditEnabled[k] = false;
    }
    BothEnabled[g] = false;
    ChkBoth[g] = false;
    const kv::TLoadShape s = kv::LoadShape(shape);
    LoadIndex[g] = s.Count > 0 ? shape : 0;
    if (s.Count == 0) return;
    BothEnabled[g] = true;
    for (int i = 0; i < s.Count; ++i) {
        const int k = kSlotValues * g + i;
        Label[k] = s.Labels[i];
        LabelU[k] = s.Units[i];
        EditEnabled[k] = true;
    }
}

void TDefBeamLoadForm::ClearFields() {
    EditCom.clear();
    EditWLoad.clear();
    EditPLoad.clear();
    for (int g = 0; g < kLoadSlots; ++g) SetLoadShape(g, 0);
}

void TDefBeamLoadForm::ShowSlot(int slot) {
    const BeamLoad& m = MemberLoad[slot];
    EditCom = m.Comment;
    if (m.WLoad > 0) EditWLoad = kv::FloatToStr(m.WLoad / 100.0);
    if (m.PLoad1 > 0 && m.PLoad2 > 0)
        EditPLoad = QString::number(m.PLoad1) + QLatin1Char('*') + kv::FloatToStr(m.PLoad2 / 100.0);
    for (int g = 0; g < kLoadSlots; ++g) {
        if (m.Used[g] == 0) continue;
        SetLoadShape(g, m.Used[g]);
        if (LoadIndex[g] == 0) continue; // a shape this list does not know
        ChkBoth[g] = m.Both[g] != 0;
        for (int i = 0; i < kSlotValues; ++i) {
            const int k = kSlotValues * g + i;
            if (EditEnabled[k]) Edit[k] = kv::FloatToStr(m.Data[k] / 100.0);
        }
    }
}

bool TDefBeamLoadForm::RegistData() {
    const bool update = InpMode == kv::kInpUpdate;
    int slot = -1;
    if (update) {
        slot = CurDataNum;
        if (slot < 0 || slot >= kListCount || CurData < 0 || CurData >= CboName.size()) return false;
    } else {
        for (int s = 0; s < kListCount && slot < 0; ++s)
            if (MemberLoad[s].UserNum == -1) slot = s;
        if (slot < 0) {
            kv::ShowWarning(QStringLiteral("これ以上リストを追加出来ません"));
            return false;
        }
    }
    // Every field is read and checked into a copy first: a failure leaves
    // the row as it was.
    const BeamLoad& old = MemberLoad[slot];
    BeamLoad e = old;
    QString cut;
    e.Comment = kv::CutAnsi(EditCom, 20, cut);
    int given = 0;
    bool error = false;
    double v = 0;
    e.WLoad = 0;
    if (!EditWLoad.trimmed().isEmpty()) {
        if (!CheckValue(EditWLoad, v, error)) return false;
        if (!Hundredths(v, false, e.WLoad)) return false;
        ++given;
    }
    e.PLoad1 = e.PLoad2 = 0;
    if (!EditPLoad.trimmed().isEmpty()) {
        std::array<float, 6> p{};
        // Exactly two numbers joined by one "*": the count and each load.
        if (EditPLoad.count(QLatin1Char('*')) != 1 ||
            !kv::ParseSizeText(EditPLoad.trimmed(), 1, 1, false, p) || p[0] < 1.0f) {
            kv::ShowWarning(QStringLiteral("集中荷重のデータ書式に誤りがあります"));
            return false;
        }
        if (!dlg::FitInt(std::trunc(double(p[0]) + 0.01), e.PLoad1) || !Hundredths(p[1], false, e.PLoad2))
            return false;
        ++given;
    }
    for (int g = 0; g < kLoadSlots; ++g) {
        const int shape = LoadIndex[g];
        e.Used[g] = static_cast<uint8_t>(shape);
        e.Both[g] = 0;
        for (int i = 0; i < kSlotValues; ++i) e.Data[kSlotValues * g + i] = 0;
        if (shape == 0) continue;
        for (int i = 0; i < kSlotValues; ++i) {
            const int k = kSlotValues * g + i;
            if (!EditEnabled[k]) continue;
            if (!CheckValue(Edit[k], v, error)) return false;
            if (!Hundredths(v, true, e.Data[k])) return false;
        }
        e.Both[g] = ChkBoth[g] ? 1 : 0;
        ++given;
    }

    if (given == 0) {
        kv::ShowWarning(QStringLiteral("データが何も入力されていません"));
        // An updated entry keeps its emptied fields; a new one is not added,
        // but its number is used up.
        if (update)
            MemberLoad[slot] = e;
        else
            ++UserNum;
        return true;
    }
    if (update) {
        int changes = int(e.Comment != old.Comment) + int(e.WLoad != old.WLoad) +
                      int(e.PLoad1 != old.PLoad1) + int(e.PLoad2 != old.PLoad2);
        for (int g = 0; g < kLoadSlots; ++g)
            changes += int(e.Used[g] != old.Used[g]) + int(e.Both[g] != old.Both[g]);
        for (std::size_t k = 0; k < e.Data.size(); ++k) changes += int(e.Data[k] != old.Data[k]);
        MemberLoad[slot] = e;
        ModifiedFlag1 += changes;
        if (changes > 0) RefreshOverView();
        return true;
    }
    e.UserNum = UserNum;
    MemberLoad[slot] = e;
    nMemberLoad = static_cast<int16_t>(std::max<int>(nMemberLoad, slot));
    const QString entry = kv::MakeListEntry(QString::number(UserNum), slot);
    TempName.insert(std::upper_bound(TempName.begin(), TempName.end(), entry, EntryLess), entry);
    AddName(QString::number(UserNum));
    ++ModifiedFlag3;
    ++UserNum;
    RefreshOverView();
    return true;
}

bool TDefBeamLoadForm::Renumber() {
    // Loads are referred to by row: the beams of this floor that take the
    // deleted load take none, so that a later entry in the freed row is
    // nobody's load.  The sub-beams of the floor's patterns likewise.
    const int slot = CurDataNum;
    if (slot < 0 || slot >= kListCount) return false;
    for (int r = 0; r <= nBeamInfo && r < static_cast<int>(BeamInfo.size()); ++r)
        if (BeamInfo[r][kBeamLoad] == slot) BeamInfo[r][kBeamLoad] = -1;
    for (SubFrame& pattern : SlabInfo) {
        const int n = pattern.Data[20];
        if (n <= 0 || n > kv::kSubFrameBeams) continue;
        for (int b = 0; b < n; ++b)
            if (pattern.Beam[b][8] == slot) pattern.Beam[b][8] = -1;
    }
    return true;
}

void TDefBeamLoadForm::ReleaseSlot(int slot) {
    if (slot >= 0 && slot < kListCount) MemberLoad[slot].UserNum = -1;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TDefBeamLoadDlg::TDefBeamLoadDlg(QWidget* parent)
    : kv::TListEditorDlg(parent, WallOverViewLink(), false, QStringLiteral("リストの一覧表示")) {
    setObjectName("DefBeamLoadDlg");
    setWindowTitle(QStringLiteral("追加部材荷重リスト"));
    Panel0 = new QWidget(this);
    Panel0->setObjectName("Panel0");
    LabelUserNum = new QLabel(Panel0);
    LabelUserNum->setObjectName("LabelUserNum");
    auto* p0 = new QHBoxLayout(Panel0);
    p0->setContentsMargins(0, 0, 0, 0);
    p0->addWidget(new QLabel(QStringLiteral("番号 ："), Panel0));
    p0->addWidget(LabelUserNum);

    EditCom = dlg::NewEdit(this, "EditCom", 200);
    EditCom->setMaxLength(19);
    EditWLoad = dlg::NewEdit(this, "EditWLoad", 100);
    EditPLoad = dlg::NewEdit(this, "EditPLoad", 120);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("コメント"), this), 0, 0);
    head->addWidget(EditCom, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("等分布荷重"), this), 1, 0);
    head->addWidget(EditWLoad, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("kN/m"), this), 1, 2);
    head->addWidget(new QLabel(QStringLiteral("等間隔の集中荷重"), this), 2, 0);
    head->addWidget(EditPLoad, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("個数 * 荷重 kN"), this), 2, 2);

    QStringList shapes{QStringLiteral("指定なし")};
    for (int t = 1; t <= kv::kLoadTypes; ++t) shapes << QStringLiteral("荷重番号%1").arg(t);
    auto* groups = new QGridLayout;
    for (int g = 0; g < kLoadSlots; ++g) {
        const int row = 3 * g;
        CboUseGrp[g] =
            dlg::NewCombo(this, QStringLiteral("CboUse%1").arg(g + 1).toLatin1().constData(), shapes);
        ChkBothGrp[g] = new QCheckBox(QStringLiteral("両側"), this);
        ChkBothGrp[g]->setObjectName(QStringLiteral("ChkBoth%1").arg(g + 1));
        ImageGrp[g] = new QLabel(this);
        ImageGrp[g]->setObjectName(QStringLiteral("Image%1").arg(g + 1));
        ImageGrp[g]->setFixedSize(90, 60);
        groups->addWidget(CboUseGrp[g], row, 0);
        groups->addWidget(ChkBothGrp[g], row + 1, 0);
        groups->addWidget(ImageGrp[g], row, 1, 2, 1);
        for (int i = 0; i < kSlotValues; ++i) {
            const int k = kSlotValues * g + i;
            LabelGrp[k] = new QLabel(this);
            LabelGrp[k]->setObjectName(QStringLiteral("Label%1").arg(k + 1));
            EditGrp[k] = dlg::NewEdit(this, QStringLiteral("Edit%1").arg(k + 1).toLatin1().constData(), 70);
            LabelUnit[k] = new QLabel(this);
            LabelUnit[k]->setObjectName(QStringLiteral("LabelU%1").arg(k + 1));
            groups->addWidget(LabelGrp[k], row, 2 + 2 * i);
            groups->addWidget(EditGrp[k], row + 1, 2 + 2 * i);
            groups->addWidget(LabelUnit[k], row + 1, 3 + 2 * i);
        }
        connect(CboUseGrp[g], &QComboBox::activated, this, [this, g](int shape) { CboUseClick(g, shape); });
    }
    ImageRef = new QLabel(this);
    ImageRef->setObjectName("ImageRef");
    ImageRef->setPixmap(kv::LoadShapeReference());
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setWidget(ImageRef);
    ScrollBox1->setFixedHeight(92 + 24);

    auto* all = new QVBoxLayout(this);
    QBoxLayout* top = SharedTop();
    top->insertWidget(1, Panel0);
    all->addLayout(top);
    all->addLayout(head);
    all->addLayout(groups);
    all->addWidget(ScrollBox1);
    all->addLayout(SharedBottom());
    ToForm();
}

void TDefBeamLoadDlg::CboUseClick(int g, int shape) {
    if (g < 0 || g >= kLoadSlots || shape == Form.LoadIndex[g]) return;
    Run([this, g, shape] { Form.SetLoadShape(g, shape); });
}

void TDefBeamLoadDlg::AfterRegist() {
    EditCom->setFocus();
}

void TDefBeamLoadDlg::FromForm() {
    Form.EditCom = EditCom->text();
    Form.EditWLoad = EditWLoad->text();
    Form.EditPLoad = EditPLoad->text();
    for (int g = 0; g < kLoadSlots; ++g) Form.ChkBoth[g] = ChkBothGrp[g]->isChecked();
    for (std::size_t k = 0; k < EditGrp.size(); ++k) Form.Edit[k] = EditGrp[k]->text();
}

void TDefBeamLoadDlg::ToForm() {
    Panel0->setVisible(Form.InpMode == kv::kInpNew);
    LabelUserNum->setText(QString::number(Form.UserNum));
    EditCom->setText(Form.EditCom);
    EditWLoad->setText(Form.EditWLoad);
    EditPLoad->setText(Form.EditPLoad);
    for (int g = 0; g < kLoadSlots; ++g) {
        {
            const QSignalBlocker block(CboUseGrp[g]);
            CboUseGrp[g]->setCurrentIndex(Form.LoadIndex[g]);
        }
        ChkBothGrp[g]->setChecked(Form.ChkBoth[g]);
        ChkBothGrp[g]->setEnabled(Form.BothEnabled[g]);
        const int shape = Form.LoadIndex[g];
        ImageGrp[g]->setVisible(shape > 0);
        if (shape > 0) ImageGrp[g]->setPixmap(kv::LoadShapePicture(shape));
    }
    for (std::size_t k = 0; k < EditGrp.size(); ++k) {
        EditGrp[k]->setText(Form.Edit[k]);
        EditGrp[k]->setEnabled(Form.EditEnabled[k]);
        LabelGrp[k]->setText(Form.Label[k]);
        LabelGrp[k]->setEnabled(Form.EditEnabled[k]);
        LabelUnit[k]->setText(Form.LabelU[k]);
    }
}

} // namespace kvw2
