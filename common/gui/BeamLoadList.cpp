/*
 * Edits the list of additional member loads in two layers. TBeamLoadForm holds the screen's state
 * as plain text and flags and fills it from the model's rows; TBeamLoadDlg owns the widgets and
 * copies that state in and out with ToForm and FromForm. The value arrays are flat in both layers:
 * value i of a slot is at kSlotValues * slot + i. A slot's shape number decides which of its
 * fields are labelled and enabled, and SetLoadShape is the place where this is worked out.
 */
#include "common/gui/BeamLoadList.h"
#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/Text.h"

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

namespace kv {

// ---------------------------------------------------------------------------
// The shape slots
// ---------------------------------------------------------------------------

int CountLoadChanges(const BeamLoad& e, const BeamLoad& old) {
    // Counts differing fields, not differing slots: a slot with another shape and another
    // both-sides flag adds 2. UserNum is left out, so a mere difference in number adds nothing.
    int changes = int(e.Comment != old.Comment) + int(e.WLoad != old.WLoad) + int(e.PLoad1 != old.PLoad1) +
                  int(e.PLoad2 != old.PLoad2);
    for (int j = 0; j < kLoadSlots; ++j) changes += int(e.Used[j] != old.Used[j]) + int(e.Both[j] != old.Both[j]);
    for (std::size_t k = 0; k < e.Data.size(); ++k) changes += int(e.Data[k] != old.Data[k]);
    return changes;
}

// Lists the rows in use, a UserNum of -1 marking a free one, and proposes the next number. The row
// index goes into the entry text beside the number, so an entry still leads to its row after
// sorting.
void TBeamLoadForm::InitFromModel(int kai) {
    CurKai = kai;
    TempName.clear();
    int highest = 0;
    for (int s = 0; s < kMemberLoadRows; ++s) {
        const BeamLoad& m = Entry(s);
        if (m.UserNum == -1) continue;
        highest = std::max(highest, m.UserNum);
        TempName << MakeListEntry(QString::number(m.UserNum), s);
    }
    // Stable, so entries that EntryBefore does not rank keep the order of their rows.
    std::stable_sort(TempName.begin(), TempName.end(),
                     [this](const QString& a, const QString& b) { return EntryBefore(a, b); });
    // One above the highest, without filling gaps: numbers 1, 2 and 5 propose 6, and an empty list
    // proposes 1.
    UserNum = highest + 1;
    Open();
}

// Empties the whole slot before setting it up, so values typed for the previous shape never carry
// over to one whose fields mean something else. The caller must fill in values and the both-sides
// flag afterwards.
void TBeamLoadForm::SetLoadShape(int slot, int shape) {
    if (slot < 0 || slot >= kLoadSlots) return;
    for (int i = 0; i < kSlotValues; ++i) {
        const int k = kSlotValues * slot + i;
        Edit[k].clear();
        Label[k].clear();
        LabelU[k].clear();
        EditEnabled[k] = false;
    }
    BothEnabled[slot] = false;
    ChkBoth[slot] = false;
    const TLoadShape s = LoadShape(shape);
    // A number LoadShape gives no values for is stored as 0, the same as no shape; ShowSlot tests
    // for this to skip such a slot.
    LoadIndex[slot] = s.Count > 0 ? shape : 0;
    if (s.Count == 0) return;
    BothEnabled[slot] = true;
    for (int i = 0; i < s.Count; ++i) {
        const int k = kSlotValues * slot + i;
        Label[k] = s.Labels[i];
        LabelU[k] = s.Units[i];
        EditEnabled[k] = true;
    }
}

void TBeamLoadForm::ClearFields() {
    EditCom.clear();
    EditWLoad.clear();
    EditPLoad.clear();
    for (int j = 0; j < kLoadSlots; ++j) SetLoadShape(j, 0);
}

// Loads that are zero or less are not written, and unused slots are passed over, so the fields
// must have been cleared first or text of the entry shown before would remain.
void TBeamLoadForm::ShowSlot(int slot) {
    const BeamLoad& m = Entry(slot);
    EditCom = m.Comment;
    // The model holds hundredths: 1250 appears as 12.5. Dividing by 100.0 keeps the fraction.
    if (m.WLoad > 0) EditWLoad = FloatToStr(m.WLoad / 100.0);
    // Number and load make sense only together, so both must be positive; 3 and 1250 appear as
    // 3*12.5.
    if (m.PLoad1 > 0 && m.PLoad2 > 0)
        EditPLoad = QString::number(m.PLoad1) + QLatin1Char('*') + FloatToStr(m.PLoad2 / 100.0);
    for (int j = 0; j < kLoadSlots; ++j) {
        if (m.Used[j] == 0) continue;
        // Comes before the flag and values are copied, since it clears both and decides which
        // fields are enabled.
        SetLoadShape(j, m.Used[j]);
        if (LoadIndex[j] == 0) continue; // a shape this list does not know
        ChkBoth[j] = m.Both[j] != 0;
        for (int i = 0; i < kSlotValues; ++i) {
            const int k = kSlotValues * j + i;
            // Unlike the loads above, a zero is shown here, because an enabled field belongs to
            // the shape and its value may be zero.
            if (EditEnabled[k]) Edit[k] = FloatToStr(m.Data[k] / 100.0);
        }
    }
}

// ---------------------------------------------------------------------------
// The dialog
// ---------------------------------------------------------------------------

TBeamLoadDlg::TBeamLoadDlg(QWidget* parent, TOverViewLink& overView, const QString& numberLabel,
                           const QString& note)
    : TListEditorDlg(parent, overView, false, QStringLiteral("リストの一覧表示")) {
    setObjectName("DefBeamLoadDlg");
    setWindowTitle(QStringLiteral("追加部材荷重リスト"));
    Panel0 = new QWidget(this);
    Panel0->setObjectName("Panel0");
    LabelUserNum = new QLabel(Panel0);
    LabelUserNum->setObjectName("LabelUserNum");
    auto* p0 = new QHBoxLayout(Panel0);
    p0->setContentsMargins(0, 0, 0, 0);
    p0->addWidget(new QLabel(numberLabel, Panel0));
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

    // The entry for no shape takes row 0, so that a row in the box equals the shape number.
    // CboUseClick and ToForm pass the one for the other without conversion.
    QStringList shapes{QStringLiteral("指定なし")};
    for (int t = 1; t <= kLoadTypes; ++t) shapes << QStringLiteral("荷重番号%1").arg(t);
    auto* shapeGrid = new QGridLayout;
    for (int j = 0; j < kLoadSlots; ++j) {
        // A slot fills two grid rows and leaves the third empty as a gap: slot 1 starts at row 3.
        // The picture spans both rows beside the box and the check box.
        const int row = 3 * j;
        CboUseGrp[j] = dlg::NewCombo(this, QStringLiteral("CboUse%1").arg(j + 1).toLatin1().constData(), shapes);
        ChkBothGrp[j] = new QCheckBox(QStringLiteral("両側"), this);
        ChkBothGrp[j]->setObjectName(QStringLiteral("ChkBoth%1").arg(j + 1));
        ImageGrp[j] = new QLabel(this);
        ImageGrp[j]->setObjectName(QStringLiteral("Image%1").arg(j + 1));
        ImageGrp[j]->setFixedSize(90, 60);
        shapeGrid->addWidget(CboUseGrp[j], row, 0);
        shapeGrid->addWidget(ChkBothGrp[j], row + 1, 0);
        shapeGrid->addWidget(ImageGrp[j], row, 1, 2, 1);
        for (int i = 0; i < kSlotValues; ++i) {
            const int k = kSlotValues * j + i;
            LabelGrp[k] = new QLabel(this);
            LabelGrp[k]->setObjectName(QStringLiteral("Label%1").arg(k + 1));
            EditGrp[k] = dlg::NewEdit(this, QStringLiteral("Edit%1").arg(k + 1).toLatin1().constData(), 70);
            LabelUnit[k] = new QLabel(this);
            LabelUnit[k]->setObjectName(QStringLiteral("LabelU%1").arg(k + 1));
            // A value takes two columns from column 2 on: its label above its edit, and the unit
            // to the right of the edit. Value 1 thus uses columns 4 and 5.
            shapeGrid->addWidget(LabelGrp[k], row, 2 + 2 * i);
            shapeGrid->addWidget(EditGrp[k], row + 1, 2 + 2 * i);
            shapeGrid->addWidget(LabelUnit[k], row + 1, 3 + 2 * i);
        }
        // activated is sent for the user's choices, not for setCurrentIndex, so ToForm does not
        // come back through this connection.
        connect(CboUseGrp[j], &QComboBox::activated, this, [this, j](int shape) { CboUseClick(j, shape); });
    }
    ImageRef = new QLabel(this);
    ImageRef->setObjectName("ImageRef");
    ImageRef->setPixmap(LoadShapeReference());
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setWidget(ImageRef);
    ScrollBox1->setFixedHeight(92 + 24);
    if (!note.isEmpty()) {
        Label30 = new QLabel(note, this);
        Label30->setObjectName("Label30");
    }

    auto* all = new QVBoxLayout(this);
    QBoxLayout* top = SharedTop();
    top->insertWidget(1, Panel0);
    all->addLayout(top);
    all->addLayout(head);
    all->addLayout(shapeGrid);
    // The label exists only when the constructor was given a note.
    if (Label30) all->addWidget(Label30);
    all->addWidget(ScrollBox1);
    all->addLayout(SharedBottom());
}

// Choosing the present shape again returns early; SetLoadShape would otherwise wipe the values
// already typed in the slot.
void TBeamLoadDlg::CboUseClick(int slot, int shape) {
    if (slot < 0 || slot >= kLoadSlots || shape == LoadForm().LoadIndex[slot]) return;
    Run([this, slot, shape] { LoadForm().SetLoadShape(slot, shape); });
}

void TBeamLoadDlg::AfterRegist() {
    EditCom->setFocus();
}

// Leaves out the shape numbers: the form already has them, because CboUseClick passes a new choice
// on at once.
void TBeamLoadDlg::FromForm() {
    TBeamLoadForm& f = LoadForm();
    f.EditCom = EditCom->text();
    f.EditWLoad = EditWLoad->text();
    f.EditPLoad = EditPLoad->text();
    for (int j = 0; j < kLoadSlots; ++j) f.ChkBoth[j] = ChkBothGrp[j]->isChecked();
    for (std::size_t k = 0; k < EditGrp.size(); ++k) f.Edit[k] = EditGrp[k]->text();
}

void TBeamLoadDlg::ToForm() {
    const TBeamLoadForm& f = LoadForm();
    // The number is shown only while a new entry is being made.
    Panel0->setVisible(f.InpMode == kInpNew);
    LabelUserNum->setText(QString::number(f.UserNum));
    EditCom->setText(f.EditCom);
    EditWLoad->setText(f.EditWLoad);
    EditPLoad->setText(f.EditPLoad);
    for (int j = 0; j < kLoadSlots; ++j) {
        {
            // Holds back the box's signals while the index is set, so that showing the state is
            // not taken for a change of it.
            const QSignalBlocker block(CboUseGrp[j]);
            CboUseGrp[j]->setCurrentIndex(f.LoadIndex[j]);
        }
        ChkBothGrp[j]->setChecked(f.ChkBoth[j]);
        ChkBothGrp[j]->setEnabled(f.BothEnabled[j]);
        const int shape = f.LoadIndex[j];
        // Shape 0 has no picture, so the label is hidden and the picture last set stays unseen.
        ImageGrp[j]->setVisible(shape > 0);
        if (shape > 0) ImageGrp[j]->setPixmap(LoadShapePicture(shape));
    }
    // Edit, label and unit of a value share the index k, and the enabled flag greys the edit and
    // its label together.
    for (std::size_t k = 0; k < EditGrp.size(); ++k) {
        EditGrp[k]->setText(f.Edit[k]);
        EditGrp[k]->setEnabled(f.EditEnabled[k]);
        LabelGrp[k]->setText(f.Label[k]);
        LabelGrp[k]->setEnabled(f.EditEnabled[k]);
        LabelUnit[k]->setText(f.LabelU[k]);
    }
}

} // namespace kv
