#include "dialogs/DefBeamLoad.h"

#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "common/gui/BeamLoadPictures.h"
#include "dialogs/DlgNumbers.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

const QString kNotReal = QStringLiteral("実数値を入力して下さい");

// A typed real: blanks around it allowed, nothing else.
bool ReadNumber(const QString& text, double& v) {
    return kv::ParseDecimal(text.trimmed(), v) && std::isfinite(v);
}

// The stored integer of a value; false with the range message when it does
// not fit the 32-bit item.
bool Store(double x, int32_t& out) {
    return dlg::FitInt(x, out);
}

int EntryNumber(const QString& entry, bool& ok) {
    int n = 0;
    ok = kv::ParseInteger(kv::ListEntryName(entry), n);
    return n;
}

} // namespace

bool LoadEntryLess(const QString& a, const QString& b) {
    bool oka = false, okb = false;
    const int na = EntryNumber(a, oka), nb = EntryNumber(b, okb);
    if (oka != okb) return oka; // numbers before anything else
    if (oka && na != nb) return na < nb;
    if (!oka) {
        const int c = kv::ListEntryName(a).compare(kv::ListEntryName(b));
        if (c != 0) return c < 0;
    }
    return TListEditor::EntrySlot(a) < TListEditor::EntrySlot(b);
}

// ---------------------------------------------------------------------------
// Form state and entry codec
// ---------------------------------------------------------------------------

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
    std::stable_sort(TempName.begin(), TempName.end(), LoadEntryLess);
    UserNum = highest + 1;
    Open();
}

void TDefBeamLoadForm::ClearShape(int j) {
    for (int i = 0; i < kSlotValues; ++i) {
        const int k = kSlotValues * j + i;
        Edit[k].clear();
        Label[k].clear();
        LabelU[k].clear();
        EditEnabled[k] = false;
    }
    BothEnabled[j] = false;
    ChkBoth[j] = false;
}

void TDefBeamLoadForm::ClearFields() {
    EditCom.clear();
    EditWLoad.clear();
    EditPLoad.clear();
    for (int j = 0; j < kLoadSlots; ++j) {
        ClearShape(j);
        LoadIndex[j] = 0;
    }
}

void TDefBeamLoadForm::UseClick(int j, int type) {
    if (j < 0 || j >= kLoadSlots || type == LoadIndex[j]) return;
    ClearShape(j);
    const TLoadShape shape = LoadShape(type);
    LoadIndex[j] = shape.Count > 0 ? type : 0;
    if (shape.Count == 0) return;
    BothEnabled[j] = true;
    for (int i = 0; i < shape.Count; ++i) {
        const int k = kSlotValues * j + i;
        Label[k] = shape.Labels[i];
        LabelU[k] = shape.Units[i];
        EditEnabled[k] = true;
    }
}

void TDefBeamLoadForm::ShowSlot(int slot) {
    const BeamLoad& m = MemberLoad[slot];
    EditCom = m.Comment;
    if (m.WLoad > 0) EditWLoad = kv::FloatToStr(m.WLoad / 100.0);
    if (m.PLoad1 > 0 && m.PLoad2 > 0)
        EditPLoad = QString::number(m.PLoad1) + QLatin1Char('*') + kv::FloatToStr(m.PLoad2 / 100.0);
    for (int j = 0; j < kLoadSlots; ++j) {
        const int type = m.Used[j];
        if (type <= 0) continue;
        UseClick(j, type);
        if (LoadIndex[j] == 0) continue; // a type this list does not know
        ChkBoth[j] = m.Both[j] != 0;
        for (int i = 0; i < kSlotValues; ++i) {
            const int k = kSlotValues * j + i;
            if (EditEnabled[k]) Edit[k] = kv::FloatToStr(m.Data[k] / 100.0);
        }
    }
}

bool TDefBeamLoadForm::RegistData() {
    const bool update = InpMode == kInpUpdate;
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
    // Every field is read and checked before anything is stored.
    const BeamLoad& old = MemberLoad[slot];
    BeamLoad e = old;
    QString cut;
    e.Comment = CutAnsi(EditCom, 20, cut);
    int data = 0;
    e.WLoad = 0;
    if (!EditWLoad.trimmed().isEmpty()) {
        double v = 0;
        if (!ReadNumber(EditWLoad, v)) {
            kv::ShowWarning(kNotReal);
            return false;
        }
        // The load terms take a uniform load only downward.
        if (v < 0) {
            kv::ShowWarning(QStringLiteral("正の実数値を入力して下さい"));
            return false;
        }
        if (!Store(std::trunc(v * 100.0 + 0.01), e.WLoad)) return false;
        ++data;
    }
    e.PLoad1 = e.PLoad2 = 0;
    if (!EditPLoad.trimmed().isEmpty()) {
        std::array<float, 6> p{};
        // Blanks around the star are allowed ("3 * 12.5"); blanks inside a
        // number ("1 0*5") or between two numbers without a star are not.
        const QStringList parts = EditPLoad.split(QLatin1Char('*'));
        QString text;
        for (const QString& part : parts) {
            if (!text.isEmpty()) text += QLatin1Char('*');
            text += part.trimmed();
        }
        // The count is a whole number of loads, at least one.
        if (parts.size() != 2 || text.contains(QLatin1Char(' ')) ||
            !kv::ParseSizeText(text, 1, 1, false, p) || p[0] < 1.0f ||
            std::abs(p[0] - std::round(p[0])) > 1.0e-4f) {
            kv::ShowWarning(QStringLiteral("集中荷重のデータ書式に誤りがあります"));
            return false;
        }
        if (!Store(std::trunc(double(p[0]) + 0.01), e.PLoad1) ||
            !Store(std::trunc(double(p[1]) * 100.0 + 0.01), e.PLoad2))
            return false;
        ++data;
    }
    for (int j = 0; j < kLoadSlots; ++j) {
        const int type = LoadIndex[j];
        e.Used[j] = static_cast<uint8_t>(type);
        for (int i = 0; i < kSlotValues; ++i) e.Data[kSlotValues * j + i] = 0;
        e.Both[j] = 0;
        if (type == 0) continue;
        ++data;
        for (int i = 0; i < kSlotValues; ++i) {
            const int k = kSlotValues * j + i;
            if (!EditEnabled[k] || Edit[k].trimmed().isEmpty()) continue;
            double v = 0;
            if (!ReadNumber(Edit[k], v)) {
                kv::ShowWarning(kNotReal);
                return false;
            }
            if (!Store(std::nearbyint(v * 100.0), e.Data[k])) return false;
        }
        e.Both[j] = ChkBoth[j] ? 1 : 0;
    }
    if (!update) {
        e.Used[kLoadSlots] = 0;
        e.Both[kLoadSlots] = 0;
    }

    if (data == 0) {
        kv::ShowWarning(QStringLiteral("データが何も入力されていません"));
        // An updated entry keeps its emptied fields; a new one is not added.
        if (update) MemberLoad[slot] = e;
        if (!update) ++UserNum;
        return true;
    }
    if (update) {
        int changes = int(e.Comment != old.Comment) + int(e.WLoad != old.WLoad) +
                      int(e.PLoad1 != old.PLoad1) + int(e.PLoad2 != old.PLoad2);
        for (int j = 0; j < kLoadSlots; ++j)
            changes += int(e.Used[j] != old.Used[j]) + int(e.Both[j] != old.Both[j]);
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
    const auto at = std::upper_bound(TempName.begin(), TempName.end(), entry, LoadEntryLess);
    const int index = static_cast<int>(at - TempName.begin());
    TempName.insert(index, entry);
    CboName.insert(index, QString::number(UserNum));
    ++ModifiedFlag3;
    ++UserNum;
    RefreshOverView();
    return true;
}

bool TDefBeamLoadForm::Renumber() {
    // The list belongs to the current floor: its girders, columns and
    // sub-beams that take the deleted load take none, so that the next entry
    // in the freed slot is nobody's load.
    const int slot = CurDataNum;
    if (slot < 0 || slot >= kListCount) return false;
    for (int r = 0; r <= nBeamInfo && r < static_cast<int>(BeamInfo.size()); ++r)
        if (BeamInfo[r][kBeamLoad] == slot) BeamInfo[r][kBeamLoad] = -1;
    for (int r = 0; r <= nColumnInfo && r < static_cast<int>(ColumnInfo.size()); ++r)
        if (ColumnInfo[r][kColLoad] == slot) ColumnInfo[r][kColLoad] = -1;
    for (kv::SubFrame& pattern : SlabInfo) {
        if (pattern.Data[kSubSlabTop] == -1) continue;
        const int n = std::clamp<int>(pattern.Data[20], 0, kv::kSubFrameBeams);
        for (int b = 0; b < n; ++b)
            if (pattern.Beam[b][kSubBeamLoad] == slot) pattern.Beam[b][kSubBeamLoad] = -1;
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
    : TListEditorDlg(parent, Kv6OverViewLink(), false, QStringLiteral("リストの一覧表示")) {
    setObjectName("DefBeamLoadDlg");
    setWindowTitle(QStringLiteral("追加部材荷重リスト"));
    Panel0 = new QWidget(this);
    Panel0->setObjectName("Panel0");
    LabelUserNum = new QLabel(Panel0);
    LabelUserNum->setObjectName("LabelUserNum");
    auto* p0 = new QHBoxLayout(Panel0);
    p0->setContentsMargins(0, 0, 0, 0);
    p0->addWidget(new QLabel(QStringLiteral("荷重形番号 ："), Panel0));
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

    QStringList types{QStringLiteral("指定なし")};
    for (int t = 1; t <= kLoadTypes; ++t) types << QStringLiteral("荷重番号%1").arg(t);
    auto* shapes = new QGridLayout;
    for (int j = 0; j < kLoadSlots; ++j) {
        const int row = 3 * j;
        CboUseGrp[j] =
            dlg::NewCombo(this, QStringLiteral("CboUse%1").arg(j + 1).toLatin1().constData(), types);
        ChkBothGrp[j] = new QCheckBox(QStringLiteral("両側"), this);
        ChkBothGrp[j]->setObjectName(QStringLiteral("ChkBoth%1").arg(j + 1));
        ImageGrp[j] = new QLabel(this);
        ImageGrp[j]->setObjectName(QStringLiteral("Image%1").arg(j + 1));
        ImageGrp[j]->setFixedSize(90, 60);
        shapes->addWidget(CboUseGrp[j], row, 0);
        shapes->addWidget(ChkBothGrp[j], row + 1, 0);
        shapes->addWidget(ImageGrp[j], row, 1, 2, 1);
        for (int i = 0; i < kSlotValues; ++i) {
            const int k = kSlotValues * j + i;
            LabelGrp[k] = new QLabel(this);
            LabelGrp[k]->setObjectName(QStringLiteral("Label%1").arg(k + 1));
            EditGrp[k] = dlg::NewEdit(this, QStringLiteral("Edit%1").arg(k + 1).toLatin1().constData(), 70);
            LabelUnit[k] = new QLabel(this);
            LabelUnit[k]->setObjectName(QStringLiteral("LabelU%1").arg(k + 1));
            shapes->addWidget(LabelGrp[k], row, 2 + 2 * i);
            shapes->addWidget(EditGrp[k], row + 1, 2 + 2 * i);
            shapes->addWidget(LabelUnit[k], row + 1, 3 + 2 * i);
        }
        connect(CboUseGrp[j], &QComboBox::activated, this, [this, j](int type) { CboUseClick(j, type); });
    }
    ImageRef = new QLabel(this);
    ImageRef->setObjectName("ImageRef");
    ImageRef->setPixmap(kv::LoadShapeReference());
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setWidget(ImageRef);
    ScrollBox1->setFixedHeight(92 + 24);
    Label30 = new QLabel(QStringLiteral("柱の場合は左側が柱脚・右側が柱頭になります"), this);
    Label30->setObjectName("Label30");

    auto* all = new QVBoxLayout(this);
    QBoxLayout* top = SharedTop();
    top->insertWidget(1, Panel0);
    all->addLayout(top);
    all->addLayout(head);
    all->addLayout(shapes);
    all->addWidget(Label30);
    all->addWidget(ScrollBox1);
    all->addLayout(SharedBottom());
    ToForm();
}

void TDefBeamLoadDlg::CboUseClick(int j, int type) {
    Run([this, j, type] { Form.UseClick(j, type); });
}

void TDefBeamLoadDlg::AfterRegist() {
    EditCom->setFocus();
}

void TDefBeamLoadDlg::FromForm() {
    Form.EditCom = EditCom->text();
    Form.EditWLoad = EditWLoad->text();
    Form.EditPLoad = EditPLoad->text();
    for (int j = 0; j < kLoadSlots; ++j) Form.ChkBoth[j] = ChkBothGrp[j]->isChecked();
    for (std::size_t k = 0; k < EditGrp.size(); ++k) Form.Edit[k] = EditGrp[k]->text();
}

void TDefBeamLoadDlg::ToForm() {
    Panel0->setVisible(Form.InpMode == kInpNew);
    LabelUserNum->setText(QString::number(Form.UserNum));
    EditCom->setText(Form.EditCom);
    EditWLoad->setText(Form.EditWLoad);
    EditPLoad->setText(Form.EditPLoad);
    for (int j = 0; j < kLoadSlots; ++j) {
        {
            const QSignalBlocker block(CboUseGrp[j]);
            CboUseGrp[j]->setCurrentIndex(Form.LoadIndex[j]);
        }
        ChkBothGrp[j]->setChecked(Form.ChkBoth[j]);
        ChkBothGrp[j]->setEnabled(Form.BothEnabled[j]);
        const int type = Form.LoadIndex[j];
        ImageGrp[j]->setVisible(type > 0);
        if (type > 0) ImageGrp[j]->setPixmap(kv::LoadShapePicture(type));
    }
    for (std::size_t k = 0; k < EditGrp.size(); ++k) {
        EditGrp[k]->setText(Form.Edit[k]);
        EditGrp[k]->setEnabled(Form.EditEnabled[k]);
        LabelGrp[k]->setText(Form.Label[k]);
        LabelGrp[k]->setEnabled(Form.EditEnabled[k]);
        LabelUnit[k]->setText(Form.LabelU[k]);
    }
}

} // namespace kv6
