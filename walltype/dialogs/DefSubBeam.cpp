/*
 * Edits the building-wide list of sub-beam sections and keeps the references from the floors in
 * step with it. A section lives as 20 packed short items; ShowSlot unpacks them into the form's
 * text fields and ReadFields checks and packs them again, so the two must agree on every factor.
 * The dialog only moves values between controls and form through FromForm and ToForm. Deleting an
 * entry goes through InUse, which looks for placed beams, and Renumber, which lowers the higher
 * references. Both rest on ForPlacedSubBeams, which walks the patterns that the loaded floor's
 * grid names.
 */
#include "walltype/dialogs/DefSubBeam.h"

#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/FloorRewrite.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefBeam.h"
#include "walltype/dialogs/OverView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <bitset>

namespace kvw2 {

namespace dlg = kv::dlg;

namespace {

// Visits the sub-beams of every pattern that the loaded floor's grid refers
// to (grid item 3), each pattern once however many spans share it; visit
// gives true to stop.  A pattern whose count is not one it can hold has no
// sub-beams.
template <class F> bool ForPlacedSubBeams(F visit) {
    // Marks the patterns already visited. RenumberSubBeams relies on it: a pattern shared by two
    // spans and visited twice would have its marks lowered by two.
    std::bitset<kSlabInfoCount> seen;
    // An axis count of -1 becomes 0, so grid point 0,0 is looked at even then, and a count beyond
    // the table stops at its last axis.
    const int nx = std::clamp(JikuKaiNum[0], 0, kMaxAxis - 1),
              ny = std::clamp(JikuKaiNum[1], 0, kMaxAxis - 1);
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const int p = NodeInfo[x][y][kNodeFraming];
            if (p < 0 || p >= kSlabInfoCount || seen[p]) continue;
            seen[p] = true;
            SubFrame& pattern = SlabInfo[p];
            const int n = pattern.Data[20];
            if (n <= 0 || n > kv::kSubFrameBeams) continue;
            for (int b = 0; b < n; ++b)
                if (visit(pattern.Beam[b])) return true;
        }
    return false;
}

// KVW2's floor files, deriving a floor made current again.
class TEditorFloors final : public kv::TFloorAccess {
public:
    int FloorCount() const override { return WallFloors().FloorCount(); }
    void LoadFloor(int k) override { WallFloors().LoadFloor(k); }
    QString FloorFile(int k) const override { return WallFloors().FloorFile(k); }
    void WriteFloor(const QString& path) override { WallFloors().WriteFloor(path); }
    // Runs for a floor that is made current again; floors that are loaded only to be searched or
    // rewritten do without the derived data.
    void DeriveFloor() override { UpdateFloor(); }
};

} // namespace

bool IsSubBeamPlaced(int entry) {
    // Item 2 of a beam is its section entry; the first match ends the walk.
    return ForPlacedSubBeams([entry](const std::array<int16_t, 10>& beam) { return beam[2] == entry; });
}

bool RenumberSubBeams(int entry) {
    bool changed = false;
    ForPlacedSubBeams([&](std::array<int16_t, 10>& beam) {
        // Only marks above entry move: with entry 3 a mark of 5 becomes 4, while 2 and 3 stay. A
        // mark equal to entry is not cleared here, so the caller must have made sure that the
        // entry is not placed.
        if (beam[2] > entry) {
            --beam[2];
            changed = true;
        }
        // Never stops early, since every placed beam has to be lowered.
        return false;
    });
    return changed;
}

kv::TFloorAccess& EditorFloors() {
    // One instance, made at the first call and alive until the program ends, so the pointers that
    // forms keep in Floors stay valid.
    static TEditorFloors floors;
    return floors;
}

// ---------------------------------------------------------------------------
// Form state and entry codec
// ---------------------------------------------------------------------------

TDefSubBeamForm::TDefSubBeamForm() {
    Floors = &EditorFloors();
    // Even fields hold a count and odd ones its partner: the bar pairs start as 2 and 0, the
    // stirrup pairs as 2 and 200.
    for (int i = 0; i < 12; i += 2) {
        EditRC[i] = QStringLiteral("2");
        EditRC[i + 1] = QStringLiteral("0");
    }
    for (int i = 12; i < 18; i += 2) {
        EditRC[i] = QStringLiteral("2");
        EditRC[i + 1] = QStringLiteral("200");
    }
}

void TDefSubBeamForm::InitFromModel(int kai) {
    Target = 1;
    OpenList(kai, SubBeamName);
}

std::span<int16_t> TDefSubBeamForm::SlotItems(int slot) {
    return SubBeamList[static_cast<std::size_t>(slot)];
}

int16_t& TDefSubBeamForm::Count() {
    return nSubBeamList;
}

void TDefSubBeamForm::StartItems(std::span<int16_t> items) const {
    // Items 0 to 6 start at -1, which makes ShowSlot show an empty size (item 2 below 1); items 7
    // to 19 start at 0.
    for (int i = 0; i < kSubBeamListItems; ++i) items[i] = i <= 6 ? -1 : 0;
}

void TDefSubBeamForm::ClearFields() {
    EditData.clear();
}

void TDefSubBeamForm::KindStat() {
    // Choice 0 has left end, centre and right end, 1 has equal ends and a centre, 2 one section
    // throughout. So the second end is open only for 0, and the centre for 0 and 1.
    End2Enabled = CboSameBar == 0;
    CentreEnabled = CboSameBar != 2;
}

void TDefSubBeamForm::ShowSlot(int slot) {
    const std::span<int16_t> b = SlotItems(slot);
    EditData = b[2] < 1 ? QString() : kv::SlotSizeText(b.subspan(2, 5), 1);
    ChkBeta = b[7] != 0;
    // An unset bar (-1) shows the form's default choice, 4 here and 0 for the second box; other
    // values are held within 0 to 10.
    CboBar1 = b[8] == -1 ? 4 : std::clamp<int>(b[8], 0, 10);
    CboBar2 = b[9] == -1 ? 0 : std::clamp<int>(b[9], 0, 10);
    for (int i = 0; i < 6; ++i) {
        // Two counts are packed as first * 100 + second: 302 shows as 3 and 2. A value up to 99
        // has no first count, and both fields then show 0.
        const int v = b[10 + i];
        EditRC[2 * i] = QString::number(v <= 99 ? 0 : v / 100);
        EditRC[2 * i + 1] = QString::number(v <= 99 ? 0 : v % 100);
    }
    // The stirrup item is packed with a factor of 1000: 2200 shows as 2 and 200.
    EditRC[12] = QString::number(b[16] / 1000);
    EditRC[13] = QString::number(b[16] % 1000);
    CboSameBar = std::clamp<int>(b[17], 0, 2);
}

bool TDefSubBeamForm::ReadFields(std::span<int16_t> items) {
    if (!kv::ReadSizeItems(EditData, 1, 1, 1, items, 2, 2)) return false;
    items[0] = 0;
    items[1] = 0;
    for (int i = 0; i < 6; ++i) {
        int first = kv::TextToCount(EditRC[2 * i]);
        // A first count of zero or less is taken as 2 and a negative second one as 0, without a
        // message.
        if (first <= 0) first = 2;
        const int second = std::max(kv::TextToCount(EditRC[2 * i + 1]), 0);
        // Each count must fit two decimal digits, or the second would run into the first when
        // unpacked. The largest pair gives 9999, well inside a short.
        if (first > 99 || second > 99) {
            kv::ShowWarning(dlg::RangeMessage());
            return false;
        }
        items[10 + i] = static_cast<int16_t>(first * 100 + second);
    }
    int legs = kv::TextToCount(EditRC[12]);
    // Too low stirrup values are replaced by 2 and 200, the same values as the form's defaults.
    if (legs < 2) legs = 2;
    int spacing = kv::TextToCount(EditRC[13]);
    if (spacing < 1) spacing = 200;
    if (legs > 32 || spacing > 999) {
        kv::ShowWarning(dlg::RangeMessage());
        return false;
    }
    items[16] = static_cast<int16_t>(legs * 1000 + spacing);
    // Bar options, then StoreUpdate.  dialogs/DefSubBeam.cpp does this only for
    // RC (it also has steel sub-beams) and has no legs > 32 / first > 99 refusal:
    // its packed items only have to pass FitShort; its count is kSubBeamItems.
    items[7] = ChkBeta ? 1 : 0;
    items[8] = static_cast<int16_t>(CboBar1);
    items[9] = static_cast<int16_t>(CboBar2);
    items[17] = static_cast<int16_t>(CboSameBar);
    // With equal ends the second end's fields are disabled, so its top and bottom bars (items 14
    // and 15) are copied from the first end (items 10 and 11) instead of keeping what the fields
    // last held.
    if (items[17] == 1) {
        items[14] = items[10];
        items[15] = items[11];
    }
    return true;
}

void TDefSubBeamForm::StoreUpdate(std::span<int16_t> slot, std::span<const int16_t> items) {
    // Item 1 is taken over without counting it as a change. Of the others, items 0 to 7 count in
    // ModifiedFlag1 and items 8 to 19, the bar data, in ModifiedFlag4.
    slot[1] = items[1];
    for (int i = 0; i < kSubBeamListItems; ++i)
        if (i != 1) kv::SetShort(i <= 7 ? ModifiedFlag1 : ModifiedFlag4, slot[i], items[i]);
}

kv::TInUse TDefSubBeamForm::InUse() {
    const int entry = NameIndex;
    // Only a found use is turned into the refusal for placed beams; any other result of the search
    // goes to the caller unchanged.
    const kv::TInUse use = SearchFloors([entry] { return IsSubBeamPlaced(entry); });
    return use == kv::TInUse::Used ? PlacedRefusal() : use;
}

bool TDefSubBeamForm::Renumber() {
    const int entry = NameIndex;
    // With several floors the files are rewritten, and a failure returns before the current mark
    // is touched. With one floor the loaded tables are changed in place.
    if (ManyFloors()) {
        if (!RewriteFloors([entry](int) { return RenumberSubBeams(entry); },
                           QStringLiteral("各階の情報を更新中")))
            return false;
    } else if (RenumberSubBeams(entry)) {
        // Only the tables hold the lowered marks: the floor must be written
        // back before its file is read again (save, calculation).
        ++nModGeom;
    }
    // The mark chosen for input follows the list: after deleting entry 3 a current mark of 5
    // becomes 4, 3 becomes -1 (none), and 2 stays.
    if (nCurSubBeamMark == entry)
        nCurSubBeamMark = -1;
    else if (nCurSubBeamMark > entry)
        --nCurSubBeamMark;
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TDefSubBeamDlg::TDefSubBeamDlg(QWidget* parent)
    : kv::TSectionEditorDlg(parent, WallOverViewLink(), true, QStringLiteral("リストの一覧表示")) {
    setObjectName("DefSubBeamDlg");
    setWindowTitle(QStringLiteral("小梁断面リスト"));
    EditName = dlg::NewEdit(this, "EditName", 120);
    EditName->setMaxLength(9);
    EditData = dlg::NewEdit(this, "EditData", 140);
    ChkBeta = dlg::NewCheck(this, "ChkBeta", "べた基礎の反力を受ける小梁");
    CboBar1 = dlg::NewCombo(this, "CboBar1", SectionBarNames());
    CboBar2 = dlg::NewCombo(this, "CboBar2", SectionBarNames());
    CboSameBar = dlg::NewCombo(
        this, "CboSameBar",
        {QStringLiteral("左端-中央-右端"), QStringLiteral("両端-中央"), QStringLiteral("全断面")});
    for (int i = 0; i < 18; ++i) {
        EditRC[i] = dlg::NewEdit(this, QStringLiteral("EditRC%1").arg(i).toLatin1().constData(), 44);
        // The lengths follow the packing: one digit for the stirrup count, three for the spacing
        // and two for each bar count.
        EditRC[i]->setMaxLength(i == 12 ? 1 : (i == 13 ? 3 : 2));
    }

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto* w1 = new QWidget(PageControl1);
    w1->setObjectName("TabSheet1");
    PageControl1->addTab(w1, QStringLiteral("符号・断面"));
    auto* p1 = new QFormLayout(w1);
    p1->addRow(QStringLiteral("符号"), EditName);
    p1->addRow(QStringLiteral("幅 * せい (mm)"), EditData);
    p1->addRow(ChkBeta);
    auto* w2 = new QWidget(PageControl1);
    w2->setObjectName("TabSheet2");
    PageControl1->addTab(w2, QStringLiteral("配筋"));
    auto* p2 = new QGridLayout(w2);
    p2->addWidget(
        new QLabel(QStringLiteral("以下のデータは小梁の断面設計を行う場合のみ入力してください"), w2), 0, 0, 1,
        7);
    p2->addWidget(new QLabel(QStringLiteral("主筋"), w2), 1, 0);
    p2->addWidget(CboBar1, 1, 1, 1, 2);
    p2->addWidget(new QLabel(QStringLiteral("スタラップ"), w2), 1, 3);
    p2->addWidget(CboBar2, 1, 4, 1, 2);
    p2->addWidget(CboSameBar, 2, 1, 1, 3);
    auto* end1 = new QLabel(QStringLiteral("端部 1"), w2);
    LabelCentre = new QLabel(QStringLiteral("中央"), w2);
    LabelEnd2 = new QLabel(QStringLiteral("端部 2"), w2);
    QLabel* heads[3] = {end1, LabelCentre, LabelEnd2};
    // Each section takes four fields and two grid columns: section c uses fields 4c to 4c+3, the
    // top bars in row 4 and the bottom bars in row 5. The centre (c = 1) is therefore fields 4 to
    // 7 in columns 3 and 4, the same fields that ToForm enables by CentreEnabled.
    for (int c = 0; c < 3; ++c) {
        p2->addWidget(heads[c], 3, 1 + 2 * c, 1, 2);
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
    // Only the first stirrup pair carries a value.
    for (int i = 14; i < 18; ++i) EditRC[i]->hide();

    auto* all = new QVBoxLayout(this);
    all->addLayout(SharedTop());
    all->addWidget(PageControl1);
    all->addLayout(SharedBottom());

    // Both signals used below come from the user's input only, so the setText and index calls in
    // ToForm do not lead back here.
    auto stat = [this] { Run([this] { Form.SetStat(); }); };
    connect(EditName, &QLineEdit::textEdited, this, stat);
    connect(CboSameBar, &QComboBox::activated, this, stat);
    ToForm();
}

void TDefSubBeamDlg::showEvent(QShowEvent* event) {
    kv::TSectionEditorDlg::showEvent(event);
    EditName->setFocus();
}

void TDefSubBeamDlg::FromForm() {
    Form.EditName = EditName->text();
    Form.EditData = EditData->text();
    Form.ChkBeta = ChkBeta->isChecked();
    // A box without a selection gives -1, which is read as the first choice.
    Form.CboBar1 = std::max(CboBar1->currentIndex(), 0);
    Form.CboBar2 = std::max(CboBar2->currentIndex(), 0);
    Form.CboSameBar = std::max(CboSameBar->currentIndex(), 0);
    for (int i = 0; i < 18; ++i) Form.EditRC[i] = EditRC[i]->text();
}

void TDefSubBeamDlg::ToForm() {
    EditName->setText(Form.EditName);
    EditData->setText(Form.EditData);
    ChkBeta->setChecked(Form.ChkBeta);
    dlg::SetIndex(CboBar1, Form.CboBar1);
    dlg::SetIndex(CboBar2, Form.CboBar2);
    dlg::SetIndex(CboSameBar, Form.CboSameBar);
    for (int i = 0; i < 18; ++i) EditRC[i]->setText(Form.EditRC[i]);
    // Fields 4 to 7 belong to the centre and 8 to 11 to the second end; they follow the flags set
    // by KindStat.
    for (int i : {4, 5, 6, 7}) EditRC[i]->setEnabled(Form.CentreEnabled);
    for (int i : {8, 9, 10, 11}) EditRC[i]->setEnabled(Form.End2Enabled);
    LabelCentre->setEnabled(Form.CentreEnabled);
    LabelEnd2->setEnabled(Form.End2Enabled);
}

} // namespace kvw2
