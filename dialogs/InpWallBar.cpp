/*
 * Edits one wall bar entry. TInpWallBarForm holds the texts, choices and checks without widgets,
 * and TInpWallBarDlg copies between that state and its controls. PrepareWallEntry must run before
 * the dialog is shown: it sets the mode, picks the name tables through SetStat and, for a change,
 * loads the entry through SetData. On "完了" the controls are read back and checked into TempData,
 * and the dialog closes with result 1 if the checks pass.
 */
#include "dialogs/InpWallBar.h"

#include "dialogs/DefBeam.h"
#include "dialogs/DlgNumbers.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace kv6 {

// May be null; the wall list dialog then makes a temporary dialog for the one call.
TInpWallBarDlg* InpWallBarDlg = nullptr;

// The position of a name is the size index kept in entries and in the settings file, so reordering
// or inserting names would change the meaning of stored data. Both tables run in parallel: index 1
// is "D10D13" or "R9R13".
QStringList WallBarNames(bool round) {
    if (round) return {"R9", "R9R13", "R13", "R13R16", "R16", "R16R19", "R19", "R22", "R25"};
    return {"D10", "D10D13", "D13", "D13D16", "D16", "D16D19", "D19", "D22", "D25"};
}

QStringList OpeningBarNames(bool round) {
    // Takes at most the first five main bar names, so an opening bar index reaches 4 at the
    // highest.
    return MainBarNames(round).mid(0, 5);
}

bool RoundBars() {
    return MatOpt[kMatRoundSlabBars] != 0;
}

namespace {

// A typed item: TextToReal (non-negative), then Trunc(value + 0.1) as a
// SmallInt; false (message shown) when the text or the range is refused.
bool ReadItem(const QString& text, int16_t& item, float* typed = nullptr) {
    float v = 0;
    if (!dlg::ReadReal(text, true, v)) return false;
    if (typed) *typed = v;
    // The added 0.1 absorbs small rounding errors without rounding to nearest: 199.95 becomes 200,
    // but 199.5 becomes 199.
    return dlg::FitShort(dlg::Truncated(v, 1.0, 0.1), item);
}

// names needs at least one element, because std::clamp requires an upper bound not below the lower
// one.
int Clamped(int index, const QStringList& names) {
    return std::clamp(index, 0, static_cast<int>(names.size()) - 1);
}

} // namespace

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

TInpWallBarForm::TInpWallBarForm() : WallNames(WallBarNames(false)), OpeningNames(OpeningBarNames(false)) {
    // The edits start empty, the wall bar sizes at 0; SetStat sets the rest.
    CboBar = {0, 0, 1, 1, 1};
}

// Must run before SetData, which limits the stored sizes to the name tables chosen here. The
// options are read again on each call, so a changed bar type or steel wall option shows at the
// next opening.
void TInpWallBarForm::SetStat() {
    Caption = Stat1 == 0 ? QStringLiteral("壁配筋リストの追加") : QStringLiteral("壁配筋リストの変更");
    ThickEnabled = Stat2 == 0;
    if (!ThickEnabled) Edit[0].clear();
    if (GlobalOpt[kOptSteelPlateWall] != 0) {
        SteelLabel = QStringLiteral("内蔵鋼板の厚さ");
        SteelUnit = QStringLiteral("mm");
    } else {
        SteelLabel = QStringLiteral("内蔵プレースの断面積");
        SteelUnit = QStringLiteral("mm2");
    }
    const bool round = RoundBars();
    WallNames = WallBarNames(round);
    OpeningNames = OpeningBarNames(round);
    CboBar = {0, 0, 1, 1, 1};
}

void TInpWallBarForm::SetData() {
    // In the numbered list the thickness item is just a mark for a used slot, so it is not shown.
    Edit[0] = Stat2 != 0 ? QString() : QString::number(TempData[kWallThick]);
    const int items[7] = {kWallThick,    kWallVertPitch, kWallHorzPitch, kWallSteel,
                          kWallOpenVert, kWallOpenHorz,  kWallOpenDiag};
    // Starts at 1 because Edit[0] was set above; items[0] keeps the positions of items and edits
    // in step.
    for (int i = 1; i < 7; ++i) Edit[static_cast<std::size_t>(i)] = QString::number(TempData[items[i]]);
    // The stored sizes are kept unclamped beside the combo indices, so that ChosenBar can tell an
    // untouched box from a new choice.
    OpenedBar = {TempData[kWallVertBar], TempData[kWallHorzBar], TempData[kWallOpenVert + 1],
                 TempData[kWallOpenHorz + 1], TempData[kWallOpenDiag + 1]};
    for (std::size_t i = 0; i < CboBar.size(); ++i)
        CboBar[i] = Clamped(OpenedBar[i], i < 2 ? WallNames : OpeningNames);
    ChkSingle = TempData[kWallSingle] != 0;
}

// Keeps a stored size outside the table unless the user picks another. A stored 12 among nine wall
// names is shown as 8: leaving 8 returns 12, while choosing 3 returns 3.
int16_t TInpWallBarForm::ChosenBar(std::size_t i) const {
    const QStringList& names = i < 2 ? WallNames : OpeningNames;
    if (CboBar[i] == Clamped(OpenedBar[i], names)) return OpenedBar[i];
    return static_cast<int16_t>(Clamped(CboBar[i], names));
}

bool TInpWallBarForm::OKBtnClick() {
    // Items are written straight into TempData, so a refusal further down leaves the earlier ones
    // already replaced. The dialog then stays open, and the next "完了" reads the fields again.
    TWallBarEntry& d = TempData;
    if (Stat2 == 0) {
        if (!ReadItem(Edit[0], d[kWallThick])) return false;
        // A thickness of 0 marks a free slot, which would end the list here
        // and drop the entries after it.
        if (d[kWallThick] < 1) {
            kv::ShowWarning(QStringLiteral("壁厚を 0 にすることはできません"));
            return false;
        }
    }
    if (!ReadItem(Edit[1], d[kWallVertPitch]) || !ReadItem(Edit[2], d[kWallHorzPitch])) return false;
    if (d[kWallVertPitch] == 0 || d[kWallHorzPitch] == 0) {
        kv::ShowWarning(QStringLiteral("鉄筋間隔を 0 にすることはできません"));
        return false;
    }
    d[kWallVertBar] = ChosenBar(0);
    d[kWallHorzBar] = ChosenBar(1);
    d[kWallSingle] = ChkSingle ? 1 : 0;
    float steel = 0;
    if (!dlg::ReadReal(Edit[3], true, steel)) return false;
    // The limit is checked on the typed value before the cast to int16_t. Zero passes here, unlike
    // the pitches and opening bar counts, and means no built-in steel in the list row.
    if (steel > static_cast<float>(kWallMaxSteel)) {
        kv::ShowWarning(QStringLiteral("内蔵鉄骨に関する値が大きすぎます"));
        return false;
    }
    d[kWallSteel] = static_cast<int16_t>(dlg::Truncated(steel, 1.0, 0.1));
    const int counts[3] = {kWallOpenVert, kWallOpenHorz, kWallOpenDiag};
    for (int k = 0; k < 3; ++k) {
        if (!ReadItem(Edit[static_cast<std::size_t>(4 + k)], d[counts[k]])) return false;
        // Boxes 2 to 4 hold the opening bar sizes, and each size is stored right after its count.
        d[counts[k] + 1] = ChosenBar(static_cast<std::size_t>(2 + k));
    }
    if (d[kWallOpenVert] == 0 || d[kWallOpenHorz] == 0 || d[kWallOpenDiag] == 0) {
        kv::ShowWarning(QStringLiteral("開口補強筋の本数を 0 にすることはできません"));
        return false;
    }
    return true;
}

// For a new entry the entry argument is not read: thickness, pitches and the other texts stay as
// the form holds them, apart from what SetStat resets. For a change, TempData must be filled
// before SetData, which reads from it.
void PrepareWallEntry(TInpWallBarForm& f, const TWallBarEntry& entry, int stat1, int stat2) {
    f.Stat1 = stat1;
    f.Stat2 = stat2;
    f.SetStat();
    if (stat1 == 0) {
        // Items the dialog does not set start empty in a new entry.
        f.TempData[13] = f.TempData[14] = 0;
        return;
    }
    f.TempData = entry;
    f.SetData();
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpWallBarDlg::TInpWallBarDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpWallBarDlg");
    setWindowTitle(QStringLiteral("壁配筋の定義"));
    for (std::size_t i = 0; i < Edit.size(); ++i) {
        Edit[i] = new QLineEdit(this);
        Edit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        Edit[i]->setMaximumWidth(80);
    }
    for (std::size_t i = 0; i < CboBar.size(); ++i) {
        CboBar[i] = new QComboBox(this);
        CboBar[i]->setObjectName(QStringLiteral("CboBar%1").arg(i + 1));
    }
    ChkSingle = new QCheckBox(QStringLiteral("シングル配筋"), this);
    ChkSingle->setObjectName("ChkSingle");
    LabelThick = new QLabel(QStringLiteral("壁厚"), this);
    LabelThickUnit = new QLabel(QStringLiteral("mm"), this);
    LabelSteel = new QLabel(this);
    LabelSteel->setObjectName("LabelSteel");
    LabelSteelUnit = new QLabel(this);
    LabelSteelUnit->setObjectName("LabelSteelUnit");
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("中止"), ok, cancel);
    OKBtn = ok;
    OKBtn->setText(QStringLiteral("完了"));
    CancelBtn = cancel;

    auto* bars = new QGridLayout;
    bars->addWidget(LabelThick, 0, 0);
    bars->addWidget(Edit[0], 0, 1);
    bars->addWidget(LabelThickUnit, 0, 2);
    bars->addWidget(new QLabel(QStringLiteral("縦筋"), this), 1, 0);
    bars->addWidget(CboBar[0], 1, 1);
    bars->addWidget(new QLabel(QStringLiteral("@"), this), 1, 2);
    bars->addWidget(Edit[1], 1, 3);
    bars->addWidget(new QLabel(QStringLiteral("横筋"), this), 2, 0);
    bars->addWidget(CboBar[1], 2, 1);
    bars->addWidget(new QLabel(QStringLiteral("@"), this), 2, 2);
    bars->addWidget(Edit[2], 2, 3);
    bars->addWidget(ChkSingle, 3, 1);
    bars->addWidget(LabelSteel, 4, 0);
    bars->addWidget(Edit[3], 4, 1);
    bars->addWidget(LabelSteelUnit, 4, 2);
    auto* openBox = new QGroupBox(QStringLiteral("開口補強筋"), this);
    auto* open = new QGridLayout(openBox);
    const char* openNames[3] = {"縦筋", "横筋", "斜め筋"};
    for (int k = 0; k < 3; ++k) {
        open->addWidget(new QLabel(QString::fromUtf8(openNames[k]), openBox), k, 0);
        open->addWidget(Edit[static_cast<std::size_t>(4 + k)], k, 1);
        open->addWidget(new QLabel(QStringLiteral("-"), openBox), k, 2);
        open->addWidget(CboBar[static_cast<std::size_t>(2 + k)], k, 3);
    }
    auto* all = new QVBoxLayout(this);
    all->addLayout(bars);
    all->addWidget(openBox);
    all->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Any result other than 1 counts as cancelled for the caller, so 2 leaves the entry alone.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    // Fills the combo boxes from the name tables; they have no items until this call.
    ToForm();
}

void TInpWallBarDlg::SetStat() {
    // Reads the controls first, since ToForm writes them all back. Without it, text typed since
    // the last copy would be overwritten by older state.
    FromForm();
    Form.SetStat();
    ToForm();
}

void TInpWallBarDlg::SetData() {
    FromForm();
    Form.SetData();
    ToForm();
}

void TInpWallBarDlg::OKBtnClick() {
    FromForm();
    if (Form.OKBtnClick()) done(1);
}

// Copies from the controls into Form, and ToForm goes the other way. An empty combo box gives -1,
// which ChosenBar clamps to 0.
void TInpWallBarDlg::FromForm() {
    for (std::size_t i = 0; i < Edit.size(); ++i) Form.Edit[i] = Edit[i]->text();
    for (std::size_t i = 0; i < CboBar.size(); ++i) Form.CboBar[i] = CboBar[i]->currentIndex();
    Form.ChkSingle = ChkSingle->isChecked();
}

void TInpWallBarDlg::ToForm() {
    if (!Form.Caption.isEmpty()) setWindowTitle(Form.Caption);
    for (std::size_t i = 0; i < Edit.size(); ++i) Edit[i]->setText(Form.Edit[i]);
    for (std::size_t i = 0; i < CboBar.size(); ++i) {
        const QStringList& names = i < 2 ? Form.WallNames : Form.OpeningNames;
        // Refilling a combo box changes its current index; blocking its signals keeps that from
        // looking like a choice by the user.
        const QSignalBlocker block(CboBar[i]);
        // Both wall tables have nine names, so the count alone cannot reveal a switch of bar type;
        // the first name, "D10" or "R9", does. An unchanged list is not rebuilt.
        if (CboBar[i]->count() != names.size() ||
            (CboBar[i]->count() > 0 && CboBar[i]->itemText(0) != names.value(0))) {
            CboBar[i]->clear();
            CboBar[i]->addItems(names);
        }
        CboBar[i]->setCurrentIndex(names.isEmpty() ? -1 : Form.CboBar[i]);
    }
    ChkSingle->setChecked(Form.ChkSingle);
    for (QWidget* w : {static_cast<QWidget*>(Edit[0]), static_cast<QWidget*>(LabelThick),
                       static_cast<QWidget*>(LabelThickUnit)})
        w->setEnabled(Form.ThickEnabled);
    LabelSteel->setText(Form.SteelLabel);
    LabelSteelUnit->setText(Form.SteelUnit);
}

} // namespace kv6
