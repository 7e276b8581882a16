/*
 * Edits the mark, the wall above and the additional load of one or several sub-beams. Input fills
 * the widgets from the attributes, runs the dialog modally and copies the result back only when it
 * closes with 1. The flags bMark, bWall and bLoad say which groups apply. SubBeamEnabling turns
 * them into the enabled state of the widgets and also decides which wall entries ReadSubBeamInput
 * reads, so greyed wall entries cannot cause a refusal. Loads are shown by user number but kept in
 * Temp as slots, which stay valid when the list is sorted.
 */
#include "common/gui/InpSubBeam.h"

#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "common/gui/ListEditor.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kv {

namespace {

// Row 0 of the load combo; the listed loads therefore start at row 1.
const QString kNone = QStringLiteral("なし");

// Load entries by user number (numbers before other names), then by entry.
bool ByUserNumber(const QString& a, const QString& b) {
    // Numeric names compare as numbers, so "2" comes before "10". Names that are no number follow
    // them in text order, and equal names are settled by their slot.
    bool oka = false, okb = false;
    const int na = ListEntryName(a).toInt(&oka), nb = ListEntryName(b).toInt(&okb);
    if (oka != okb) return oka;
    if (oka && na != nb) return na < nb;
    if (!oka) {
        const int c = ListEntryName(a).compare(ListEntryName(b));
        if (c != 0) return c < 0;
    }
    return TListEditor::EntrySlot(a) < TListEditor::EntrySlot(b);
}

} // namespace

// Each level depends on the one above it. The two wall boxes need only the group flag, so the user
// can still tick the wall on; thickness and finish also need the wall to exist, and start and
// length need a wall that does not run the whole beam.
TSubBeamEnabling SubBeamEnabling(bool bMark, bool bWall, bool bLoad, bool wallExist, bool allLength) {
    TSubBeamEnabling e;
    e.Mark = bMark;
    e.WallBoxes = bWall;
    e.Wall = bWall && wallExist;
    e.PartWall = e.Wall && !allLength;
    e.Load = bLoad;
    return e;
}

bool ReadSubBeamInput(const TSubBeamInput& in, const QStringList& tempName,
                      std::array<int32_t, kSubTempItems>& temp) {
    // An item that does not apply stays -1. The array is overwritten even when the input is
    // refused, so callers pass a scratch copy.
    temp.fill(-1);
    const TSubBeamEnabling e = SubBeamEnabling(in.bMark, in.bWall, in.bLoad, in.WallExist, in.AllLength);
    bool error = false;
    if (e.Wall) {
        temp[kSubTempThick] = CheckIntValue(in.Thick, error);
        if (!error) {
            // The typed 1.5 kN/m2 is stored as 1500; the largest weight that fits is 32.767.
            float v = 0;
            int16_t finish = 0;
            // The finish weight is kept as a SmallInt (kN/m2 x 1000): a
            // value beyond it is refused rather than stored wrapped.
            if (!dlg::ReadReal(in.Finish, true, v) || !dlg::FitShort(dlg::Rounded(v, 1000.0), finish))
                error = true;
            else
                temp[kSubTempFinish] = std::max<int>(finish, 0);
        }
    }
    if (e.PartWall) {
        temp[kSubTempStart] = CheckIntValue(in.Start, error);
        temp[kSubTempLength] = CheckIntValue(in.Length, error);
    }
    // The sum check below needs both wall items read successfully, so any bad entry ends the
    // reading here.
    if (error) return false;
    // The wall item ends in one of four states: -1 the group is not applied, 0 no wall, 1 a wall
    // on part of the beam, 2 a wall over its whole length.
    if (in.bWall) {
        if (in.WallExist) {
            // One of the two is enough: thickness 0 with finish 500 describes a wall, 0 with 0
            // does not.
            if (temp[kSubTempThick] + temp[kSubTempFinish] == 0) {
                kv::ShowWarning(QStringLiteral("壁厚または仕上重量を入力して下さい"));
                return false;
            }
            temp[kSubTempWall] = in.AllLength ? 2 : 1;
        } else {
            temp[kSubTempWall] = 0;
        }
    }
    // Row k stands for tempName[k - 1]; row 0 leaves the item at -1. The slot is stored, not the
    // row, because sorting or editing the list moves the rows. The item is filled whatever bLoad
    // says; Input returns the flag beside it.
    if (in.LoadIndex > 0 && in.LoadIndex <= tempName.size())
        temp[kSubTempLoad] = TListEditor::EntrySlot(tempName[in.LoadIndex - 1]);
    return true;
}

QStringList LoadComboItems(const QStringList& tempName) {
    QStringList items{kNone};
    for (const QString& entry : tempName) items << kv::ListEntryName(entry);
    return items;
}

// Turns a stored slot back into its combo row. With entries of slots 4, 0 and 2, slot 2 gives row
// 3; a negative slot or one no longer listed gives row 0.
int LoadComboIndex(const QStringList& tempName, int slot) {
    if (slot < 0) return 0;
    for (qsizetype i = 0; i < tempName.size(); ++i)
        if (TListEditor::EntrySlot(tempName[i]) == slot) return static_cast<int>(i) + 1;
    return 0;
}

TInpSubBeamDlg::TInpSubBeamDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSubBeamDlg");
    setWindowTitle(QStringLiteral("小梁の入力"));
    auto* hint = new QLabel(
        QStringLiteral("複数の部材が選択されている場合は以下で入力項目を指定することができます"), this);
    hint->setObjectName("LabelHint");
    hint->setWordWrap(true);
    chkMark = dlg::NewCheck(this, "chkMark", "梁符号");
    chkWall = dlg::NewCheck(this, "chkWall", "梁の上の壁");
    chkLoad = dlg::NewCheck(this, "chkLoad", "追加荷重");
    CboBeamMark = dlg::NewCombo(this, "CboBeamMark", {});
    ChkWallExist = dlg::NewCheck(this, "ChkWallExist", "梁の上に壁が存在する");
    Edit1 = dlg::NewEdit(this, "Edit1", 80);
    Edit2 = dlg::NewEdit(this, "Edit2", 80);
    ChkAllLength = dlg::NewCheck(this, "ChkAllLength", "梁全長にわたって壁が存在する");
    Edit3 = dlg::NewEdit(this, "Edit3", 80);
    Edit4 = dlg::NewEdit(this, "Edit4", 80);
    CboLoadNum = dlg::NewCombo(this, "CboLoadNum", {kNone});
    LabelEditLoad = dlg::NewLink(this, "LabelEditLoad", "追加荷重の編集", [this] { LabelEditLoadClick(); });
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    fWallLabels = {label("厚さ"), label("仕上重量")};
    fUnitLabels = {label("mm"), label("kN/m2")};
    fPartLabels = {label("壁始端の距離"), label("梁左端から壁始端まで"), label("壁の長さ")};
    fPartUnits = {label("mm"), label("mm")};
    fLoadLabel = label("追加荷重番号");

    auto* mark = new QHBoxLayout;
    mark->addWidget(chkMark);
    mark->addWidget(CboBeamMark);
    mark->addStretch();
    auto* wall = new QGridLayout;
    wall->addWidget(chkWall, 0, 0, 1, 4);
    wall->addWidget(ChkWallExist, 1, 0, 1, 4);
    wall->addWidget(fWallLabels[0], 2, 0);
    wall->addWidget(Edit1, 2, 1);
    wall->addWidget(fUnitLabels[0], 2, 2);
    wall->addWidget(fWallLabels[1], 3, 0);
    wall->addWidget(Edit2, 3, 1);
    wall->addWidget(fUnitLabels[1], 3, 2);
    wall->addWidget(ChkAllLength, 4, 0, 1, 4);
    wall->addWidget(fPartLabels[0], 5, 0);
    wall->addWidget(fPartLabels[1], 5, 3);
    wall->addWidget(Edit3, 5, 1);
    wall->addWidget(fPartUnits[0], 5, 2);
    wall->addWidget(fPartLabels[2], 6, 0);
    wall->addWidget(Edit4, 6, 1);
    wall->addWidget(fPartUnits[1], 6, 2);
    auto* load = new QHBoxLayout;
    load->addWidget(chkLoad);
    load->addWidget(fLoadLabel);
    load->addWidget(CboLoadNum);
    load->addWidget(LabelEditLoad);
    load->addStretch();
    auto* ok = new QPushButton(QStringLiteral("完了"), this);
    ok->setObjectName("BtnOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("中止"), this);
    cancel->setObjectName("BtnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(hint);
    all->addLayout(mark);
    all->addLayout(wall);
    all->addLayout(load);
    all->addLayout(buttons);

    // The group boxes use clicked, which Qt emits for the user's clicks but not for setChecked.
    // Input can thus preset the boxes without running these handlers, and must set the flags
    // itself.
    connect(chkMark, &QCheckBox::clicked, this, [this](bool on) {
        bMark = on;
        SetStat();
    });
    connect(chkWall, &QCheckBox::clicked, this, [this](bool on) {
        bWall = on;
        SetStat();
    });
    connect(chkLoad, &QCheckBox::clicked, this, [this](bool on) {
        bLoad = on;
        SetStat();
    });
    // These two use toggled, which also fires on setChecked, so the entries follow when SetData
    // changes the boxes.
    connect(ChkWallExist, &QCheckBox::toggled, this, [this] { SetStat(); });
    connect(ChkAllLength, &QCheckBox::toggled, this, [this] { SetStat(); });
    connect(ok, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Shows the wall items of Temp, which must be set beforehand. Items that hold -1 appear as 0 in a
// wall that exists.
void TInpSubBeamDlg::SetData() {
    const int wall = Temp[kSubTempWall];
    ChkWallExist->setChecked(wall > 0);
    ChkAllLength->setChecked(wall == 2);
    // A sub-beam without a wall shows empty edits, not the last one's wall.
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    if (wall > 0) {
        Edit1->setText(QString::number(std::max(Temp[kSubTempThick], 0)));
        // The stored thousandths go back to kN/m2: 1500 is shown as 1.5.
        Edit2->setText(dlg::DecimalText(std::max(Temp[kSubTempFinish], 0) / 1000.0, 3));
        // Start and length have a meaning only for a wall on part of the beam; a full-length wall
        // leaves them empty.
        if (wall == 1) {
            Edit3->setText(QString::number(std::max(Temp[kSubTempStart], 0)));
            Edit4->setText(QString::number(std::max(Temp[kSubTempLength], 0)));
        }
    }
    SetStat();
}

// Only the enabled state changes here. Texts in greyed wall edits stay, so unticking and ticking a
// box again loses nothing.
void TInpSubBeamDlg::SetStat() {
    const TSubBeamEnabling e =
        SubBeamEnabling(bMark, bWall, bLoad, ChkWallExist->isChecked(), ChkAllLength->isChecked());
    CboBeamMark->setEnabled(e.Mark);
    ChkWallExist->setEnabled(e.WallBoxes);
    ChkAllLength->setEnabled(e.WallBoxes);
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2)}) w->setEnabled(e.Wall);
    for (QLabel* l : fWallLabels) l->setEnabled(e.Wall);
    for (QLabel* l : fUnitLabels) l->setEnabled(e.Wall);
    Edit3->setEnabled(e.PartWall);
    Edit4->setEnabled(e.PartWall);
    for (QLabel* l : fPartLabels) l->setEnabled(e.PartWall);
    for (QLabel* l : fPartUnits) l->setEnabled(e.PartWall);
    CboLoadNum->setEnabled(e.Load);
    LabelEditLoad->setEnabled(e.Load);
    fLoadLabel->setEnabled(e.Load);
}

// LoadOrder, when set, replaces the built-in order by user number.
void TInpSubBeamDlg::SortNames(QStringList& names) const {
    if (LoadOrder)
        std::stable_sort(names.begin(), names.end(), LoadOrder);
    else
        std::stable_sort(names.begin(), names.end(), ByUserNumber);
}

// Rebuilds the list and the combo from the member loads, then selects the load in Temp, which must
// already hold this sub-beam's values. User numbers 3, -1, 1 give entries with slots 0 and 2,
// shown as 1 and 3, and LoadUserNum becomes 4.
void TInpSubBeamDlg::SetLoadList(std::span<const BeamLoad> loads) {
    QStringList& names = Names();
    names.clear();
    int highest = 0;
    for (std::size_t s = 0; s < loads.size(); ++s) {
        const BeamLoad& m = loads[s];
        // A load numbered -1 is left out, yet its position still counts, so the slots remain
        // indices into loads.
        if (m.UserNum == -1) continue;
        highest = std::max(highest, m.UserNum);
        names << MakeListEntry(QString::number(m.UserNum), static_cast<int>(s));
    }
    SortNames(names);
    // The number after the highest in use; an empty list gives 1.
    LoadUserNum = highest + 1;
    CboLoadNum->clear();
    CboLoadNum->addItems(LoadComboItems(names));
    CboLoadNum->setCurrentIndex(LoadComboIndex(names, Temp[kSubTempLoad]));
}

void TInpSubBeamDlg::BtnOkClick() {
    TSubBeamInput in;
    in.bMark = bMark;
    in.bWall = bWall;
    in.bLoad = bLoad;
    in.WallExist = ChkWallExist->isChecked();
    in.AllLength = ChkAllLength->isChecked();
    in.Thick = Edit1->text();
    in.Finish = Edit2->text();
    in.Start = Edit3->text();
    in.Length = Edit4->text();
    // An empty combo reports -1, which is taken as row 0, no load.
    in.LoadIndex = std::max(CboLoadNum->currentIndex(), 0);
    // Read into a local so that a refusal keeps both Temp and the open dialog as they were.
    std::array<int32_t, kSubTempItems> temp{};
    if (!ReadSubBeamInput(in, Names(), temp)) return;
    Temp = temp;
    done(1);
}

void TInpSubBeamDlg::LabelEditLoadClick() {
    if (!EditLoadList) return;
    QStringList& names = Names();
    // The load the user sees chosen stays chosen when it is still listed.
    const int index = CboLoadNum->currentIndex();
    // Temp decides only when the combo has no valid current row. The choice has to be taken as a
    // slot before the editor runs, since the rows may differ afterwards.
    int chosen = Temp[kSubTempLoad];
    if (index == 0)
        chosen = -1;
    else if (index > 0 && index <= names.size())
        chosen = TListEditor::EntrySlot(names[index - 1]);

    // The editor works on a sorted copy and a copy of the user number; the dialog's own list and
    // LoadUserNum are replaced after it returns.
    QStringList edited = names;
    SortNames(edited);
    int32_t userNum = LoadUserNum;
    EditLoadList(edited, userNum);
    names = edited;
    CboLoadNum->clear();
    CboLoadNum->addItems(LoadComboItems(names));
    // A chosen load that was removed in the editor falls back to row 0. Temp itself changes only
    // on OK.
    CboLoadNum->setCurrentIndex(LoadComboIndex(names, chosen));
    LoadUserNum = userNum;
}

bool TInpSubBeamDlg::Input(QWidget* owner, const QComboBox* marks, const TFramingLists& lists,
                           TSubBeamAttrs& a, bool single) {
    const QStringList& beamNames = lists.SubBeamNames();
    CboBeamMark->clear();
    for (int i = 0; i < marks->count(); ++i) CboBeamMark->addItem(marks->itemText(i));
    const QString mark =
        a.Mark >= 0 && a.Mark < beamNames.size() ? ListEntryName(beamNames[a.Mark]) : QString();
    // A mark the combo does not list selects the first row.
    CboBeamMark->setCurrentIndex(std::max(CboBeamMark->findText(mark), 0));
    // Must come before SetLoadList and SetData, which both read Temp.
    Temp = a.Temp;
    // One sub-beam: every group applies and is fixed; several: the user
    // ticks the groups to apply.
    bMark = bWall = bLoad = single;
    for (QCheckBox* chk : {chkMark, chkWall, chkLoad}) {
        chk->setChecked(single);
        chk->setEnabled(!single);
    }
    // The member loads by user number, in a list of this run only, and the
    // combo at this sub-beam's load.
    QStringList loads;
    // TempName points at the local list while the dialog runs, because the handlers reach the
    // entries through Names(). It is put back before the result is tested, so neither OK nor
    // cancel leaves it pointing at a list that is gone.
    QStringList* const given = TempName;
    TempName = &loads;
    SetLoadList(lists.MemberLoads());
    SetData();
    if (owner) move(owner->pos() + QPoint(50, 50));
    const int result = RunModal ? RunModal(*this) : exec();
    TempName = given;
    // Only BtnOkClick closes with 1; on any other result the caller's attributes stay untouched.
    if (result != 1) return false;
    a.bMark = bMark;
    a.bWall = bWall;
    a.bLoad = bLoad;
    // The mark is looked up by its text, since the combo is filled from marks and its rows need
    // not match the indices of beamNames.
    a.Mark = FindListEntry(beamNames, CboBeamMark->currentText());
    a.Temp = Temp;
    return true;
}

// The cancel button and Qt's Esc handling both arrive here, so cancelling returns 2 instead of
// QDialog's usual 0.
void TInpSubBeamDlg::reject() {
    done(2);
}

void TInpSubBeamDlg::showEvent(QShowEvent* event) {
    // Brings the enabled states in line with the flags before the dialog appears.
    SetStat();
    QDialog::showEvent(event);
}

} // namespace kv
