/*
 * Converts a main beam section between packed 16-bit list items and the texts and choices of a
 * two-page dialog. ShowSlot unpacks a BeamList slot into the form's fields, ReadFields checks
 * those fields and packs them into items, and StoreUpdate writes items into a slot under separate
 * modification flags. The dialog moves values between widgets and form with FromForm and ToForm,
 * and ToForm also applies the enabling that KindStat derives from the bar zoning. InUse and
 * Renumber both work on NameIndex: one looks for placed beams with that mark, the other adjusts
 * the marks once the entry goes.
 */
#include "walltype/dialogs/DefBeam.h"

#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "walltype/core/ZelEditW0.h"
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

namespace kvw2 {

namespace dlg = kv::dlg;

namespace {

// The least stirrup cover the law allows (mm); 0 takes the common value of
// the section calculation settings.
constexpr int kLeastCover = 30;

// Reads a pair of main bar edits: a first layer of 0 (or no number) is
// taken as 2 bars.  False (message shown) when the pair does not fit.
bool ReadBars(const QString& first, const QString& second, int16_t& item) {
    int f = kv::TextToCount(first);
    if (f <= 0) f = 2;
    const int s = std::max(kv::TextToCount(second), 0);
    if (f > 99 || s > 99) {
        kv::ShowWarning(dlg::RangeMessage());
        return false;
    }
    // Both layers share one item as first x 100 + second, so 3 and 2 bars become 302. The limit of
    // 99 keeps the second layer out of the hundreds; ShowSlot splits the value again with / 100
    // and % 100.
    item = static_cast<int16_t>(f * 100 + s);
    return true;
}

// Reads a stirrup pair: a count below least is taken as 2, a spacing below
// 1 mm as 200 mm.
bool ReadStirrups(const QString& count, const QString& spacing, int least, int16_t& item) {
    int c = kv::TextToCount(count);
    if (c < least) c = 2;
    int p = kv::TextToCount(spacing);
    if (p < 1) p = 200;
    // The spacing shares the item with the count (x 1000).
    if (c > 32 || p > 999) {
        kv::ShowWarning(dlg::RangeMessage());
        return false;
    }
    // A count of 2 at 200 mm becomes 2200. The spacing must stay below 1000, or it would run into
    // the count when ShowSlot divides by 1000.
    item = static_cast<int16_t>(c * 1000 + p);
    return true;
}

} // namespace

// The position of a name is the value stored in items 7 and 8, so the order must stay fixed. The
// 11 names match the range 0..10 to which ShowSlot clamps those items.
QStringList SectionBarNames() {
    QStringList names;
    for (int i = 0; i < 11; ++i) names << BarSizeName[static_cast<std::size_t>(i)];
    return names;
}

TDefBeamForm::TDefBeamForm() {
    Floors = nullptr; // the list belongs to the current floor
    // These texts equal what ReadBars makes of empty edits: two bars in the first layer and none
    // in the second.
    for (int i = 0; i < 12; i += 2) {
        EditRC[i] = QStringLiteral("2");
        EditRC[i + 1] = QStringLiteral("0");
    }
    // Likewise the fallback of ReadStirrups: a count of 2 at 200 mm.
    for (int i = 12; i < 18; i += 2) {
        EditRC[i] = QStringLiteral("2");
        EditRC[i + 1] = QStringLiteral("200");
    }
    EditKaburi = QStringLiteral("0");
}

void TDefBeamForm::InitFromModel(int kai) {
    Target = 0;
    OpenList(kai, BeamName);
}

// The beam list's slots, count and a new entry's start values (items 0..6 -1,
// the rest 0).  Same steps as dialogs/DefBeam.cpp over this edition's BeamList;
// kept apart because the item names differ (kBeamListItems here, kBeamItems
// there, both 45).
std::span<int16_t> TDefBeamForm::SlotItems(int slot) {
    return BeamList[static_cast<std::size_t>(slot)];
}

// Returned by reference, so a caller that changes the count changes nBeamList itself.
int16_t& TDefBeamForm::Count() {
    return nBeamList;
}

void TDefBeamForm::StartItems(std::span<int16_t> items) const {
    for (int i = 0; i < kBeamListItems; ++i) items[i] = i <= 6 ? -1 : 0;
}

// Zoning 0 opens centre and end 2, 1 opens only the centre, and 2 closes both, since end 1 then
// stands for the whole beam. ToForm passes the two flags on to the edits and labels.
void TDefBeamForm::KindStat() {
    End2Enabled = CboSameBar == 0;
    CentreEnabled = CboSameBar != 2;
}

void TDefBeamForm::ShowSlot(int slot) {
    const std::span<int16_t> b = SlotItems(slot);
    EditData = kv::SlotSizeText(b.subspan(2, 5), 1);
    // Clamping keeps the choices within their combos whatever the slot holds: a start value of 0
    // stays 0, while 12 in item 7 would show as index 10.
    CboSameBar = std::clamp<int>(b[18], 0, 2);
    CboBar1 = std::clamp<int>(b[7], 0, 10);
    CboBar2 = std::clamp<int>(b[8], 0, 10);
    for (int i = 0; i < 6; ++i) {
        const int v = b[9 + i];
        // 302 shows as 3 and 2. A value up to 99 has no first layer, so both texts become 0, and
        // ReadBars would read that pair back as 2 bars and 0.
        EditRC[2 * i] = QString::number(v <= 99 ? 0 : v / 100);
        EditRC[2 * i + 1] = QString::number(v <= 99 ? 0 : v % 100);
    }
    for (int i = 0; i < 3; ++i) {
        const int v = b[15 + i];
        // The reverse of ReadStirrups: 2200 shows as 2 and 200.
        EditRC[12 + 2 * i] = QString::number(v / 1000);
        EditRC[13 + 2 * i] = QString::number(v % 1000);
    }
    if (b[18] == 1) {
        for (int i = 8; i < 12; ++i) EditRC[i].clear();
        EditRC[17].clear();
    }
    EditKaburi = QString::number(b[19]);
    ChkNoPrint = b[22] == 1;
}

// Stops at the first field that fails, by which time earlier items may already be overwritten, so
// items is only complete when the result is true. The zoning is not consulted: the edits of
// disabled zones are read too, and an empty main bar pair there is stored as 200, two bars and
// none.
bool TDefBeamForm::ReadFields(std::span<int16_t> items) {
    if (!kv::ReadSizeItems(EditData, 1, 1, 1, items, 2, 2)) return false;
    items[0] = 0;
    items[1] = 0;
    for (int i = 0; i < 6; ++i)
        if (!ReadBars(EditRC[2 * i], EditRC[2 * i + 1], items[9 + i])) return false;
    for (int i = 0; i < 3; ++i)
        if (!ReadStirrups(EditRC[12 + 2 * i], EditRC[13 + 2 * i], 1, items[15 + i])) return false;
    items[7] = static_cast<int16_t>(CboBar1);
    items[8] = static_cast<int16_t>(CboBar2);
    items[18] = static_cast<int16_t>(CboSameBar);
    // Passes 0 and 30..999; 1..29 and negative values are refused. The 0 has to pass because it
    // selects the common cover instead of giving one.
    const int cover = kv::TextToCount(EditKaburi);
    // A negative cover is no cover at all: refused as one below the law's.
    if (cover < 0 || (cover > 0 && cover < kLeastCover) || cover > 999) {
        kv::ShowWarning(QStringLiteral("鉄筋のかぶり厚を法令に定める値(30)より小さくすることはできません"));
        return false;
    }
    items[19] = static_cast<int16_t>(cover);
    items[22] = ChkNoPrint ? 1 : 0;
    return true;
}

// Each group of items reports its changes to its own flag: size, bars with zoning and cover, the
// print choice, and items 40..42. Item 1 is copied without touching a flag. Items outside these
// ranges, such as 20, 21 and 23..39, are not written here and keep the slot's values.
void TDefBeamForm::StoreUpdate(std::span<int16_t> slot, std::span<const int16_t> items) {
    slot[1] = items[1];
    for (int i = 0; i <= 6; ++i)
        if (i != 1) kv::SetShort(ModifiedFlag1, slot[i], items[i]);
    for (int i = 7; i <= 19; ++i) kv::SetShort(ModifiedFlag4, slot[i], items[i]);
    kv::SetShort(ModifiedFlag5, slot[22], items[22]);
    for (int i = 40; i <= 42; ++i) kv::SetShort(ModifiedFlag6, slot[i], items[i]);
}

kv::TInUse TDefBeamForm::InUse() {
    // The X and Y beams that start at the grid points of the floor's axes.
    const int nx = std::clamp(JikuKaiNum[0], 0, kMaxAxis - 1),
              ny = std::clamp(JikuKaiNum[1], 0, kMaxAxis - 1);
    // The axis numbers are highest indexes, hence the inclusive loops. With 2 and 1 the search
    // visits 3 x 2 grid points and looks at an X and a Y beam at each.
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y)
            for (int item : {kNodeBeamX, kNodeBeamY}) {
                const int row = NodeInfo[x][y][item];
                // A grid point may have no beam, and a row outside BeamInfo must not be used as an
                // index.
                if (row < 0 || row >= static_cast<int>(BeamInfo.size())) continue;
                if (BeamInfo[row][kBeamMark] == NameIndex) return PlacedRefusal();
            }
    return kv::TInUse::Free;
}

// Marks are positions in the name list, so removing one entry shifts those behind it. If entry 3
// goes, a current mark of 5 becomes 4, 3 becomes -1 (none), and 2 stays.
bool TDefBeamForm::Renumber() {
    LowerRowNames(BeamInfo, nBeamInfo, kBeamMark);
    // The mark of new beams follows its entry.
    if (nCurBeamMark == NameIndex)
        nCurBeamMark = -1;
    else if (nCurBeamMark > NameIndex)
        --nCurBeamMark;
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TDefBeamDlg::TDefBeamDlg(QWidget* parent)
    : kv::TSectionEditorDlg(parent, WallOverViewLink(), true, QStringLiteral("リストの一覧表示")) {
    setObjectName("DefBeamDlg");
    setWindowTitle(QStringLiteral("大梁断面リスト"));
    EditName = dlg::NewEdit(this, "EditName", 120);
    EditName->setMaxLength(9);
    EditData = dlg::NewEdit(this, "EditData", 140);
    CboBar1 = dlg::NewCombo(this, "CboBar1", SectionBarNames());
    CboBar2 = dlg::NewCombo(this, "CboBar2", SectionBarNames());
    // The order of the choices is the code stored in item 18 and tested by KindStat, so a new
    // choice cannot be put in between without changing both.
    CboSameBar = dlg::NewCombo(
        this, "CboSameBar",
        {QStringLiteral("左端-中央-右端"), QStringLiteral("両端-中央"), QStringLiteral("全断面")});
    for (int i = 0; i < 18; ++i) {
        EditRC[i] = dlg::NewEdit(this, QStringLiteral("EditRC%1").arg(i).toLatin1().constData(), 44);
        // Main bar edits take two digits, stirrup counts one and spacings three. This keeps typed
        // bar numbers within the 99 and spacings within the 999 that the readers accept.
        EditRC[i]->setMaxLength(i >= 12 && i % 2 == 0 ? 1 : (i >= 12 ? 3 : 2));
    }
    EditKaburi = dlg::NewEdit(this, "EditKaburi", 60);
    ChkNoPrint = dlg::NewCheck(this, "ChkNoPrint", "伏図・軸組図・部材リストにこの梁を印刷しない");

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto* w1 = new QWidget(PageControl1);
    w1->setObjectName("TabSheet1");
    PageControl1->addTab(w1, QStringLiteral("符号・断面"));
    auto* p1 = new QFormLayout(w1);
    p1->addRow(QStringLiteral("符号"), EditName);
    p1->addRow(QStringLiteral("幅 * せい (mm)"), EditData);
    p1->addRow(ChkNoPrint);
    auto* w2 = new QWidget(PageControl1);
    w2->setObjectName("TabSheet2");
    PageControl1->addTab(w2, QStringLiteral("配筋"));
    auto* p2 = new QGridLayout(w2);
    p2->addWidget(new QLabel(QStringLiteral("主筋"), w2), 0, 0);
    p2->addWidget(CboBar1, 0, 1, 1, 2);
    p2->addWidget(new QLabel(QStringLiteral("スタラップ"), w2), 0, 3);
    p2->addWidget(CboBar2, 0, 4, 1, 2);
    p2->addWidget(CboSameBar, 1, 1, 1, 3);
    auto* end1 = new QLabel(QStringLiteral("端部 1"), w2);
    LabelCentre = new QLabel(QStringLiteral("中央"), w2);
    LabelEnd2 = new QLabel(QStringLiteral("端部 2"), w2);
    QLabel* heads[3] = {end1, LabelCentre, LabelEnd2};
    // Column pair c takes main bars 4c..4c+3 and stirrups 12+2c and 13+2c. For the centre (c = 1)
    // these are edits 4..7 and 14, 15, the same sets that ToForm enables.
    for (int c = 0; c < 3; ++c) {
        p2->addWidget(heads[c], 2, 1 + 2 * c, 1, 2);
        p2->addWidget(EditRC[4 * c], 3, 1 + 2 * c);
        p2->addWidget(EditRC[4 * c + 1], 3, 2 + 2 * c);
        p2->addWidget(EditRC[4 * c + 2], 4, 1 + 2 * c);
        p2->addWidget(EditRC[4 * c + 3], 4, 2 + 2 * c);
        p2->addWidget(EditRC[12 + 2 * c], 5, 1 + 2 * c);
        p2->addWidget(EditRC[13 + 2 * c], 5, 2 + 2 * c);
    }
    p2->addWidget(new QLabel(QStringLiteral("上端筋"), w2), 3, 0);
    p2->addWidget(new QLabel(QStringLiteral("下端筋"), w2), 4, 0);
    p2->addWidget(new QLabel(QStringLiteral("スタラップ"), w2), 5, 0);
    p2->addWidget(new QLabel(QStringLiteral("かぶり厚 (mm)"), w2), 6, 0);
    p2->addWidget(EditKaburi, 6, 1, 1, 2);

    auto* all = new QVBoxLayout(this);
    all->addLayout(SharedTop());
    all->addWidget(PageControl1);
    all->addLayout(SharedBottom());

    // Both signals used below fire on user input only, not on setText or setCurrentIndex, so
    // ToForm can refill the widgets without starting another status update.
    auto stat = [this] { Run([this] { Form.SetStat(); }); };
    connect(EditName, &QLineEdit::textEdited, this, stat);
    connect(CboSameBar, &QComboBox::activated, this, stat);
    // Comes last because it writes to all the widgets created above; it shows the form's defaults
    // and their enabling.
    ToForm();
}

// A combo without a selection reports -1, which is raised to 0 so that the form holds a usable
// index.
void TDefBeamDlg::FromForm() {
    Form.EditName = EditName->text();
    Form.EditData = EditData->text();
    Form.CboBar1 = std::max(CboBar1->currentIndex(), 0);
    Form.CboBar2 = std::max(CboBar2->currentIndex(), 0);
    Form.CboSameBar = std::max(CboSameBar->currentIndex(), 0);
    for (int i = 0; i < 18; ++i) Form.EditRC[i] = EditRC[i]->text();
    Form.EditKaburi = EditKaburi->text();
    Form.ChkNoPrint = ChkNoPrint->isChecked();
}

void TDefBeamDlg::ToForm() {
    EditName->setText(Form.EditName);
    EditData->setText(Form.EditData);
    dlg::SetIndex(CboBar1, Form.CboBar1);
    dlg::SetIndex(CboBar2, Form.CboBar2);
    dlg::SetIndex(CboSameBar, Form.CboSameBar);
    for (int i = 0; i < 18; ++i) EditRC[i]->setText(Form.EditRC[i]);
    EditKaburi->setText(Form.EditKaburi);
    ChkNoPrint->setChecked(Form.ChkNoPrint);
    // Centre: main bars 4..7, stirrups 14, 15; end 2: main bars 8..11,
    // stirrups 16, 17.
    for (int i : {4, 5, 6, 7, 14, 15}) EditRC[i]->setEnabled(Form.CentreEnabled);
    for (int i : {8, 9, 10, 11, 16, 17}) EditRC[i]->setEnabled(Form.End2Enabled);
    LabelCentre->setEnabled(Form.CentreEnabled);
    LabelEnd2->setEnabled(Form.End2Enabled);
}

} // namespace kvw2
