/*
 * Edits the building's list of sub-beam sections, each entry a row of 20 shorts. The dialog copies
 * its controls into the form with FromForm and back with ToForm, and the form turns texts into
 * items in ReadFields and items into texts in ShowSlot, so those two must keep the same packing.
 * StoreUpdate then moves checked items into the list and counts the changes. Floors refer to an
 * entry by its index, so InUse searches them for a deletion and Renumber lowers the references
 * above the entry.
 */
#include "dialogs/DefSubBeam.h"

#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "dialogs/DefBeam.h"
#include "dialogs/DlgNumbers.h"
#include "model/FloorRewrite.h"
#include "model/Globals.h"
#include "model/SubGrid.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <bitset>

namespace kv6 {

namespace {
// These values are stored in item 0 and equal the form's Mat and the order of the two radio
// buttons.
constexpr int kKindRC = 0;
constexpr int kKindS = 1;

// Visits the sub-beam rows in use of every pattern that the grid refers to,
// each pattern once; visit gives true to stop.
template <class F> bool ForPlacedSubBeams(F visit) {
    // Several nodes can refer to one pattern. Without this set a renumbering would lower the same
    // row once per node: with entry 2 deleted, a reference 5 used by two nodes would end at 3
    // instead of 4.
    std::bitset<kSlabInfoCount> seen;
    // The bounds are inclusive because a direction with n spans has n + 1 axes.
    for (int x = 0; x <= JikuKaiNum[0]; ++x)
        for (int y = 0; y <= JikuKaiNum[1]; ++y) {
            const int p = NodeInfo[x][y][kNodeSlab];
            // A node whose number lies outside SlabInfo has no pattern to visit.
            if (p < 0 || p >= kSlabInfoCount || seen[p]) continue;
            seen[p] = true;
            // This is a reference and not a copy, since the visitor may change the rows in place.
            kv::SubFrame& pattern = SlabInfo[p];
            // Data[20] holds the number of rows in use. The clamp keeps the loop inside Beam for a
            // negative or too large count.
            const int n = std::clamp<int>(pattern.Data[20], 0, kv::kSubFrameBeams);
            for (int b = 0; b < n; ++b)
                if (visit(pattern.Beam[b])) return true;
        }
    return false;
}

} // namespace

bool FindPlacedSubBeam(int entry) {
    // The visitor's true ends the walk at the first match.
    return ForPlacedSubBeams(
        [entry](const std::array<int16_t, 10>& beam) { return beam[kSubBeamMark] == entry; });
}

bool RenumberPlacedSubBeams(int entry) {
    bool changed = false;
    ForPlacedSubBeams([&](std::array<int16_t, 10>& beam) {
        // Only references above the entry move: with entry 3, a 5 becomes 4 and a 4 becomes 3,
        // while 3 and below stay.
        if (beam[kSubBeamMark] > entry) {
            --beam[kSubBeamMark];
            changed = true;
        }
        // The walk must reach every pattern, so a change does not stop it.
        return false;
    });
    return changed;
}

// ---------------------------------------------------------------------------
// Form state and entry codec
// ---------------------------------------------------------------------------

TDefSubBeamForm::TDefSubBeamForm() {
    // The first twelve texts are pairs that ReadFields packs as first x 100 + second, so the
    // default pair "2", "0" is stored as 200.
    for (int i = 0; i < 12; i += 2) {
        EditRC[i] = QStringLiteral("2");
        EditRC[i + 1] = QStringLiteral("0");
    }
    // The last pair is the stirrups, legs and spacing, packed as legs x 1000 + spacing.
    EditRC[12] = QStringLiteral("2");
    EditRC[13] = QStringLiteral("200");
    EditS0 = QStringLiteral("2");
}

void TDefSubBeamForm::InitFromModel(int kai) {
    Target = 1;
    OpenList(kai, SubBeamName);
}

void TDefSubBeamForm::StoreNames() const {
    // ModifiedFlag4 is left out: a change that StoreUpdate counts only there, such as another bar
    // count, does not copy the names.
    if (ModifiedFlag1 + ModifiedFlag2 + ModifiedFlag3 > 0) SubBeamName = TempName;
}

std::span<int16_t> TDefSubBeamForm::SlotItems(int slot) {
    // The span is a view into the model's list, so writing through it changes the list at once.
    // The slot is not checked here and must be a valid index.
    return SubBeamList[static_cast<std::size_t>(slot)];
}

int16_t& TDefSubBeamForm::Count() {
    return nSubBeamList;
}

void TDefSubBeamForm::StartItems(std::span<int16_t> items) const {
    // Kind, item 1 and the five size items start at -1, the rest at 0. ShowSlot shows such a row
    // as RC with an empty size.
    for (int i = 0; i < kSubBeamItems; ++i) items[i] = i <= 6 ? -1 : 0;
}

void TDefSubBeamForm::ClearFields() {
    // The size field of the kind that is not chosen is emptied, so only the text that ReadFields
    // will read remains.
    if (Mat == kKindRC)
        CboData0.clear();
    else
        EditData.clear();
}

void TDefSubBeamForm::KindStat() {
    RCEnabled = Mat != kKindS;
    SteelEnabled = Mat != kKindRC;
    // Choice 1 gives both ends the same bars. The fields of end 2 are then closed, and ReadFields
    // copies end 1 over them.
    End2Enabled = CboSameBar != 1;
    UseShapeList(strProgDir + QStringLiteral("ShapeH.lst"), false);
}

void TDefSubBeamForm::ShowSlot(int slot) {
    std::span<int16_t> b = SlotItems(slot);
    // Any value other than steel is shown as RC, including the -1 of a fresh row.
    Mat = b[0] == kKindS ? kKindS : kKindRC;
    // Steel sizes are kept in tenths and RC sizes in whole units; ReadFields passes the same
    // factors 10 and 1.
    const double f = Mat == kKindS ? 10 : 1;
    const QString size = b[2] < 1 ? QString() : SlotSizeText(b.subspan(2, 5), f);
    ChkBeta = b[7] != 0;
    if (Mat == kKindS) {
        CboData0 = size;
        // A steel entry has no bars to show, so the texts return to their defaults and do not keep
        // those of the entry shown before.
        const TDefSubBeamForm defaults;
        EditRC = defaults.EditRC;
    } else {
        EditData = size;
        CboBar1 = b[8] == -1 ? 4 : b[8];
        CboBar2 = b[9] == -1 ? 0 : b[9];
        for (int i = 0; i < 6; ++i) {
            // Splits the pair: 302 shows as "3" and "2". A value up to 99 has no first count and
            // shows as two zeros.
            const int v = b[10 + i];
            EditRC[2 * i] = QString::number(v <= 99 ? 0 : v / 100);
            EditRC[2 * i + 1] = QString::number(v <= 99 ? 0 : v % 100);
        }
        // Splits legs and spacing: 2200 shows as "2" and "200".
        EditRC[12] = QString::number(b[16] / 1000);
        EditRC[13] = QString::number(b[16] % 1000);
    }
    CboSameBar = b[17];
    EditS0 = QString::number(b[18]);
    CboBolt = b[19];
}

// Reads the fields of the chosen kind into items. On false the items may be partly filled, so they
// must not be stored.
bool TDefSubBeamForm::ReadFields(std::span<int16_t> items) {
    const int kind = Mat;
    if (kind == kKindRC) {
        if (!ReadSizeItems(EditData, 1, 1, 1, items, 2, 2)) return false;
    } else {
        // The size starts at item 2 for both kinds; steel takes up to five items (H, B, tw, tf,
        // r), RC two.
        if (!ReadSizeItems(CboData0, 3, 4, 10, items, 2, 5)) return false;
        int bolts = 0;
        // A bolt count that is no integer falls back to 2 without a warning.
        if (!kv::ParseInteger(EditS0.trimmed(), bolts)) bolts = 2;
        if (!dlg::FitShort(bolts, items[18])) return false;
        // The position in the list is stored, not the diameter: M20 is 2.
        items[19] = static_cast<int16_t>(CboBolt);
    }
    items[0] = static_cast<int16_t>(kind);
    items[1] = 0;
    if (kind == kKindRC) {
        for (int i = 0; i < 6; ++i) {
            int first = TextToCount(EditRC[2 * i]);
            // An empty or non-positive first count becomes 2, and a negative second count becomes
            // 0.
            if (first <= 0) first = 2;
            const int second = std::max(TextToCount(EditRC[2 * i + 1]), 0);
            // A second count above 99 would carry into the first: 3 and 120 would give 420 and
            // read back as 4 and 20.
            if (second > 99) {
                kv::ShowWarning(dlg::RangeMessage());
                return false;
            }
            // FitShort sets the upper limit of the first count: 327 and 67 give 32767 and pass,
            // 327 and 68 are refused.
            if (!dlg::FitShort(first * 100.0 + second, items[10 + i])) return false;
        }
        const int legs = std::max(TextToCount(EditRC[12]), 2);
        int spacing = TextToCount(EditRC[13]);
        if (spacing < 1) spacing = 200;
        // The spacing shares the item with the legs (x 1000).
        if (spacing > 999) {
            kv::ShowWarning(dlg::RangeMessage());
            return false;
        }
        // 32 legs fit up to a spacing of 767, since 32767 is the largest short.
        if (!dlg::FitShort(legs * 1000.0 + spacing, items[16])) return false;
        // Bar options, then StoreUpdate.  walltype/dialogs/DefSubBeam.cpp is RC only,
        // refuses legs > 32 and a first bar count > 99 with the range message and
        // casts; here those limits come only from FitShort and steel skips this.
        items[7] = ChkBeta ? 1 : 0;
        items[8] = static_cast<int16_t>(CboBar1);
        items[9] = static_cast<int16_t>(CboBar2);
        items[17] = static_cast<int16_t>(CboSameBar);
        // Items 10 and 11 are end 1, top and bottom; 14 and 15 are end 2. The copy overrides what
        // stands in the closed fields of end 2.
        if (items[17] == 1) {
            items[14] = items[10];
            items[15] = items[11];
        }
    }
    return true;
}

void TDefSubBeamForm::StoreUpdate(std::span<int16_t> slot, std::span<const int16_t> items) {
    // Item 1 is stored without being counted as a change. Of the others, kind, size and item 7
    // count in ModifiedFlag1, the bar and bolt items in ModifiedFlag4.
    slot[1] = items[1];
    for (int i = 0; i < kSubBeamItems; ++i) {
        if (i == 1) continue;
        kv::SetShort(i <= 7 ? ModifiedFlag1 : ModifiedFlag4, slot[i], items[i]);
    }
}

TInUse TDefSubBeamForm::InUse() {
    const int entry = NameIndex;
    // A hit on one floor becomes the refusal for placed members; any other result of the search
    // goes back to the caller as it is.
    const TInUse use = SearchFloors([entry] { return FindPlacedSubBeam(entry); });
    return use == TInUse::Used ? PlacedRefusal() : use;
}

bool TDefSubBeamForm::Renumber() {
    const int entry = NameIndex;
    // With no storeys there are no floors to rewrite, so only the grid in memory is renumbered.
    if (JikuKaiNum[2] <= 0) {
        RenumberPlacedSubBeams(entry);
        return true;
    }
    const TIOResult rewritten = RewriteAllFloors([entry](int) { return RenumberPlacedSubBeams(entry); },
                                                 ScanProgress(QStringLiteral("各階の情報を更新中")));
    // The rewrite works through the same globals that hold the current floor, so that floor is
    // loaded again. This comes before the check below and is therefore also tried after a failed
    // rewrite.
    const TIOResult back = ReloadCurrentFloor(CurKai);
    if (!rewritten.Ok()) {
        kv::ShowIOWarning(rewritten);
        return false;
    }
    // The floor files are renumbered: the list follows them even when the
    // current floor could not be shown again.
    if (!back.Ok()) kv::ShowIOWarning(back);
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TDefSubBeamDlg::TDefSubBeamDlg(QWidget* parent)
    : TSectionEditorDlg(parent, true, QStringLiteral("リスト一覧の表示")) {
    setObjectName("DefSubBeamDlg");
    setWindowTitle(QStringLiteral("小梁断面リスト"));
    EditName = dlg::NewEdit(this, "EditName", 120);
    QRadioButton* kinds[2] = {};
    dlg::NewRadios(this, kinds, "RadMat", {"RC 造", "S 造"});
    RadMat0 = kinds[0];
    RadMat1 = kinds[1];
    RadMat0->setChecked(true);
    EditData = dlg::NewEdit(this, "EditData", 140);
    CboData0 = dlg::NewCombo(this, "CboData0", {});
    // Editable, so that a size outside the shape list can be typed.
    CboData0->setEditable(true);
    CboData0->setMinimumWidth(180);
    ChkBeta = dlg::NewCheck(this, "ChkBeta", "べた基礎反力を受ける");
    CboBar1 = dlg::NewCombo(this, "CboBar1", MainBarNames(false));
    CboBar2 = dlg::NewCombo(this, "CboBar2", MainBarNames(false));
    // The order matters: KindStat and ReadFields take index 1 as equal bars at both ends.
    CboSameBar = dlg::NewCombo(this, "CboSameBar",
                               {QStringLiteral("左端 - 中央 - 右端"), QStringLiteral("両端 - 中央"),
                                QStringLiteral("外端 - 中央 - 内端")});
    for (int i = 0; i < 14; ++i)
        EditRC[i] = dlg::NewEdit(this, QStringLiteral("EditRC%1").arg(i).toLatin1().constData(), 50);
    EditS0 = dlg::NewEdit(this, "EditS0", 50);
    CboBolt = dlg::NewCombo(this, "CboBolt", {"M12", "M16", "M20", "M22", "M24"});

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto* w1 = new QWidget(PageControl1);
    w1->setObjectName("TabSheet1");
    PageControl1->addTab(w1, QStringLiteral("符号・断面"));
    auto* p1 = new QFormLayout(w1);
    p1->addRow(QStringLiteral("符号"), EditName);
    auto* mats = new QHBoxLayout;
    mats->addWidget(RadMat0);
    mats->addWidget(RadMat1);
    mats->addStretch();
    p1->addRow(mats);
    p1->addRow(QStringLiteral("幅 * せい"), EditData);
    p1->addRow(QStringLiteral("H * B * tw * tf * r"), CboData0);
    p1->addRow(ChkBeta);
    auto* w2 = new QWidget(PageControl1);
    w2->setObjectName("TabSheet2");
    PageControl1->addTab(w2, QStringLiteral("配筋"));
    auto* p2 = new QGridLayout(w2);
    p2->addWidget(new QLabel(QStringLiteral("以下のデータは二次部材の設計を行う場合のみ使用されます"), w2), 0,
                  0, 1, 7);
    p2->addWidget(new QLabel(QStringLiteral("主筋"), w2), 1, 0);
    p2->addWidget(CboBar1, 1, 1, 1, 2);
    p2->addWidget(new QLabel(QStringLiteral("スタラップ"), w2), 1, 3);
    p2->addWidget(CboBar2, 1, 4, 1, 2);
    p2->addWidget(CboSameBar, 2, 1, 1, 3);
    const char* heads[3] = {"端部 1", "中央", "端部 2"};
    // Each position takes four edits, two for the top row and two for the bottom row: the centre
    // (c = 1) uses EditRC 4 to 7 in grid columns 3 and 4.
    for (int c = 0; c < 3; ++c) {
        p2->addWidget(new QLabel(QString::fromUtf8(heads[c]), w2), 3, 1 + 2 * c, 1, 2);
        p2->addWidget(EditRC[4 * c], 4, 1 + 2 * c);
        p2->addWidget(EditRC[4 * c + 1], 4, 2 + 2 * c);
        p2->addWidget(EditRC[4 * c + 2], 5, 1 + 2 * c);
        p2->addWidget(EditRC[4 * c + 3], 5, 2 + 2 * c);
    }
    p2->addWidget(new QLabel(QStringLiteral("上端筋"), w2), 4, 0);
    p2->addWidget(new QLabel(QStringLiteral("下端筋"), w2), 5, 0);
    p2->addWidget(new QLabel(QStringLiteral("スタラップ 本数 - 間隔"), w2), 6, 0);
    p2->addWidget(EditRC[12], 6, 1);
    p2->addWidget(EditRC[13], 6, 2);
    p2->addWidget(new QLabel(QStringLiteral("端部のボルト本数 - 径"), w2), 7, 0);
    p2->addWidget(EditS0, 7, 1);
    p2->addWidget(CboBolt, 7, 2, 1, 2);

    auto* all = new QVBoxLayout(this);
    all->addLayout(SharedTop());
    all->addWidget(PageControl1);
    all->addLayout(SharedBottom());

    auto stat = [this] { Run([this] { Form.SetStat(); }); };
    // The signals used here (clicked, textEdited, activated) come only from the user, so the
    // values that ToForm sets do not start another round.
    for (QRadioButton* r : {RadMat0, RadMat1}) connect(r, &QRadioButton::clicked, this, stat);
    connect(EditName, &QLineEdit::textEdited, this, stat);
    connect(CboSameBar, &QComboBox::activated, this, stat);
}

void TDefSubBeamDlg::FromForm() {
    Form.EditName = EditName->text();
    Form.Mat = RadMat1->isChecked() ? 1 : 0;
    Form.EditData = EditData->text();
    Form.CboData0 = CboData0->currentText();
    Form.ChkBeta = ChkBeta->isChecked();
    // A combo box without a selection gives -1, which is read as the first choice.
    Form.CboBar1 = std::max(CboBar1->currentIndex(), 0);
    Form.CboBar2 = std::max(CboBar2->currentIndex(), 0);
    Form.CboSameBar = std::max(CboSameBar->currentIndex(), 0);
    for (int i = 0; i < 14; ++i) Form.EditRC[i] = EditRC[i]->text();
    Form.EditS0 = EditS0->text();
    Form.CboBolt = std::max(CboBolt->currentIndex(), 0);
}

void TDefSubBeamDlg::ToForm() {
    EditName->setText(Form.EditName);
    (Form.Mat == 1 ? RadMat1 : RadMat0)->setChecked(true);
    EditData->setText(Form.EditData);
    // The choices are set before the text, because refilling a combo box can change its current
    // text.
    dlg::SetChoices(CboData0, Form.ShapeItems);
    CboData0->setCurrentText(Form.CboData0);
    ChkBeta->setChecked(Form.ChkBeta);
    dlg::SetIndex(CboBar1, Form.CboBar1);
    dlg::SetIndex(CboBar2, Form.CboBar2);
    dlg::SetIndex(CboSameBar, Form.CboSameBar);
    for (int i = 0; i < 14; ++i) EditRC[i]->setText(Form.EditRC[i]);
    EditS0->setText(Form.EditS0);
    dlg::SetIndex(CboBolt, Form.CboBolt);
    for (QWidget* w :
         {static_cast<QWidget*>(EditData), static_cast<QWidget*>(CboBar1), static_cast<QWidget*>(CboBar2),
          static_cast<QWidget*>(CboSameBar), static_cast<QWidget*>(ChkBeta)})
        w->setEnabled(Form.RCEnabled);
    // Fields 8 to 11 are end 2 and also need End2Enabled; the stirrup fields 12 and 13 depend on
    // the kind alone.
    for (int i = 0; i < 14; ++i)
        EditRC[i]->setEnabled(Form.RCEnabled && (Form.End2Enabled || i < 8 || i > 11));
    for (QWidget* w :
         {static_cast<QWidget*>(CboData0), static_cast<QWidget*>(EditS0), static_cast<QWidget*>(CboBolt)})
        w->setEnabled(Form.SteelEnabled);
}

} // namespace kv6
