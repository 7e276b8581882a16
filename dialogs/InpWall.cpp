/*
 * Shows and edits two wall bar tables held in the global model, and copies the first one to and
 * from the settings file. A link or double click goes through Run to a TInpWallForm handler, which
 * changes WallList1 or WallList2 directly; after a true result FillLists rebuilds both views. Used
 * slots run from 1 without a gap, and the first slot whose kWallThick is 0 ends a list, so the
 * handlers append, shift or replace entries in ways that keep this run unbroken. Selections are
 * 0-based rows, hence slot = row + 1.
 */
#include "dialogs/InpWall.h"

#include "dialogs/DlgNumbers.h"
#include "dialogs/InpWallBraceRefs.h"
#include "dialogs/LoadName.h"
#include "model/Globals.h"
#include "model/IOResult.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>
#include <memory>

namespace kv6 {

namespace {

const QString kSection = QStringLiteral("WallList");
// WriteWallDefaults puts out this many items and ParseDefault demands at least as many. Raising
// the number would make values stored with 13 fields unreadable.
constexpr int kIniFields = 13; // items 0..12 of an entry

QString ListKey(int i) {
    return QStringLiteral("List%1").arg(i);
}

// Entry i sits at index i of the span, so index 0 is not used here. A list value other than 1
// means the numbered list, in MaxSlot as well.
std::span<TWallBarEntry> Slots(int list) {
    return list == 1 ? std::span<TWallBarEntry>(WallList1) : std::span<TWallBarEntry>(WallList2);
}

int MaxSlot(int list) {
    return list == 1 ? kMaxWallList1 : kMaxWallList2;
}

// Leading slots in use from slot 1 (item 0 not 0).
int UsedSlots(int list) {
    const std::span<TWallBarEntry> table = Slots(list);
    // n + 1 is the slot under test. The bound is checked first, so a full list of 10 stops at n =
    // 10 without reading slot 11.
    int n = 0;
    while (n < MaxSlot(list) && table[static_cast<std::size_t>(n + 1)][kWallThick] != 0) ++n;
    return n;
}

// An index outside the table gives an empty text, so a row with an odd stored size can still be
// shown.
QString NameAt(const QStringList& names, int index) {
    return index >= 0 && index < names.size() ? names[index] : QString();
}

// size and pitch are item positions in e, not values. With a single flag of 0, size item 1 and
// pitch item 200 the text is "2-D10D13@200".
QString BarText(const TWallBarEntry& e, int size, int pitch, const QStringList& names) {
    return (e[kWallSingle] == 1 ? QStringLiteral("1-") : QStringLiteral("2-")) + NameAt(names, e[size]) +
           QStringLiteral("@") + QString::number(e[pitch]);
}

// An entry the entry dialog could have stored: a thickness, both pitches,
// sizes of the name tables, a steel value within its limit.
bool PlausibleDefault(const TWallBarEntry& e) {
    const auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    // The name tables serve here for their length alone. The wall table has nine names for
    // deformed and round bars alike, so sizes 0 to 8 pass whichever kind is set.
    const int wallSizes = static_cast<int>(WallBarNames(false).size()) - 1;
    const int openSizes = static_cast<int>(OpeningBarNames(false).size()) - 1;
    return e[kWallThick] >= 1 && e[kWallVertPitch] >= 1 && e[kWallHorzPitch] >= 1 &&
           in(e[kWallVertBar], 0, wallSizes) && in(e[kWallHorzBar], 0, wallSizes) &&
           in(e[kWallSteel], 0, kWallMaxSteel) && in(e[kWallSingle], 0, 1) && e[kWallOpenVert] >= 0 &&
           e[kWallOpenHorz] >= 0 && e[kWallOpenDiag] >= 0 && in(e[kWallOpenVert + 1], 0, openSizes) &&
           in(e[kWallOpenHorz + 1], 0, openSizes) && in(e[kWallOpenDiag + 1], 0, openSizes);
}

// One value of the section: false when it is not 13 SmallInt fields.
bool ParseDefault(const QString& value, TWallBarEntry& e) {
    // Clearing first leaves the items after the 13 read at 0. On a false return e may be partly
    // filled, so the caller must drop it.
    e.fill(0);
    const QStringList fields = value.split(QLatin1Char(';'));
    // Fields beyond the thirteenth are ignored, while a shorter value is refused as a whole.
    if (fields.size() < kIniFields) return false;
    for (int k = 0; k < kIniFields; ++k) {
        bool ok = false;
        const int v = fields[k].trimmed().toInt(&ok);
        // The range is tested on the int before the cast, since 40000 would not fit an int16_t
        // item.
        if (!ok || v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
            return false;
        e[static_cast<std::size_t>(k)] = static_cast<int16_t>(v);
    }
    return true;
}

} // namespace

QStringList WallBarRow(const TWallBarEntry& e, bool numbered, int row, bool round) {
    const QStringList wall = WallBarNames(round);
    const QStringList open = OpeningBarNames(round);
    // An opening bar count is followed directly by its size index, so count + 1 finds the size
    // that belongs to it.
    const auto opening = [&](int count) {
        return QString::number(e[count]) + QStringLiteral("-") + NameAt(open, e[count + 1]);
    };
    // The five texts must keep the order of the headers set in NewList. A steel value of 0 leaves
    // the last column blank.
    return {QStringLiteral("  ") + QString::number(numbered ? row : e[kWallThick]),
            BarText(e, kWallVertBar, kWallVertPitch, wall), BarText(e, kWallHorzBar, kWallHorzPitch, wall),
            QStringLiteral("縦 ") + opening(kWallOpenVert) + QStringLiteral(", 横 ") +
                opening(kWallOpenHorz) + QStringLiteral(", 斜め ") + opening(kWallOpenDiag),
            e[kWallSteel] > 0 ? QString::number(e[kWallSteel]) : QString()};
}

std::vector<TWallBarEntry> ReadWallDefaults(const kv::TIniFile& ini) {
    std::vector<TWallBarEntry> entries;
    for (int i = 1; i <= kMaxWallList1; ++i) {
        const QString value = ini.ReadString(kSection, ListKey(i));
        // An empty or absent key ends the list, whereas a faulty value is skipped and reading goes
        // on. With List1 good, List2 faulty and List3 good, two entries come back and the old
        // List3 becomes the second.
        if (value.isEmpty()) break;
        // The file can be edited by hand: a value that is not what this
        // dialog writes is left out rather than read into a wrong entry.
        TWallBarEntry e{};
        if (ParseDefault(value, e) && PlausibleDefault(e)) entries.push_back(e);
    }
    return entries;
}

bool WriteWallDefaults(kv::TIniFile& ini) {
    // The whole section is replaced, so that no key of a longer old list
    // stays behind the new one.
    ini.EraseSection(kSection);
    // Used slots have no gap, so the keys run List1, List2 and so on, as ReadWallDefaults expects.
    // With no slot in use the section stays empty and WallDefaultsStored then gives false.
    const int n = UsedSlots(1);
    for (int i = 1; i <= n; ++i) {
        QStringList fields;
        for (int k = 0; k < kIniFields; ++k)
            fields << QString::number(WallList1[static_cast<std::size_t>(i)][k]);
        ini.WriteString(kSection, ListKey(i), fields.join(QLatin1Char(';')));
    }
    return ini.UpdateFile();
}

bool WallDefaultsStored(const kv::TIniFile& ini) {
    return !ini.ReadString(kSection, ListKey(1)).isEmpty();
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

std::vector<QStringList> TInpWallForm::Rows(int list) const {
    std::vector<QStringList> rows;
    const std::span<TWallBarEntry> table = Slots(list);
    const bool round = RoundBars();
    const int n = UsedSlots(list);
    for (int i = 1; i <= n; ++i)
        rows.push_back(WallBarRow(table[static_cast<std::size_t>(i)], list == 2, i, round));
    return rows;
}

// Reached after a handler has changed a table. It also locks the close box, because edits go
// straight into the model and closing could not undo them.
void TInpWallForm::Edited() {
    ++ModifiedFlag;
    CloseBoxEnabled = false;
}

bool TInpWallForm::Add(int list) {
    // The first free slot follows the used run. With 10 thickness defaults s becomes 11, which
    // exceeds the limit and is refused before the entry dialog opens.
    const int s = UsedSlots(list) + 1;
    if (s > MaxSlot(list)) {
        kv::ShowWarning(QStringLiteral("これ以上リストを追加することは出来ません"));
        return false;
    }
    if (!EditEntry) return false;
    TWallBarEntry entry{};
    if (!EditEntry(entry, 0, list == 1 ? 0 : 1)) return false;
    TWallBarEntry& slot = Slots(list)[static_cast<std::size_t>(s)];
    slot = entry;
    // The entry dialog does not ask for a thickness in list 2, but UsedSlots takes 0 as free. The
    // 1 merely marks the slot as used; without it the new entry could vanish from the list.
    if (list == 2) slot[kWallThick] = 1;
    Edited();
    return true;
}

bool TInpWallForm::Update(int list) {
    const int sel = list == 1 ? Selected1 : Selected2;
    if (sel < 0 || sel >= UsedSlots(list) || !EditEntry) return false;
    TWallBarEntry& slot = Slots(list)[static_cast<std::size_t>(sel + 1)];
    // The dialog works on a copy, so cancelling leaves the slot untouched.
    TWallBarEntry entry = slot;
    if (!EditEntry(entry, 1, list == 1 ? 0 : 1)) return false;
    slot = entry;
    if (list == 2) slot[kWallThick] = 1;
    Edited();
    return true;
}

bool TInpWallForm::Delete(int list) {
    const int sel = list == 1 ? Selected1 : Selected2;
    const int n = UsedSlots(list);
    if (sel < 0 || sel >= n) return false;
    const int s = sel + 1;
    // Walls take the thickness defaults by their thickness; only the
    // numbered entries are named by the girders.
    if (list == 2 && !EntryUnusedOnAllFloors(WallBarRef(), s, CurKai)) return false;
    if (!kv::AskYesNo(QStringLiteral("選択された壁リストを削除してもよろしいですか？"))) return false;
    // The references are lowered before the table moves. If that fails, the list is still
    // unshifted and its numbers still match the references.
    if (list == 2 && !LowerRefsOnAllFloors(WallBarRef(), s, CurKai)) return false;
    const std::span<TWallBarEntry> table = Slots(list);
    // Closes the gap by moving later entries down one slot. With n = 5 and s = 2, slots 3 to 5
    // move to 2 to 4; slot 5 is then cleared, or its entry would appear twice.
    for (int i = s; i < n; ++i) table[static_cast<std::size_t>(i)] = table[static_cast<std::size_t>(i + 1)];
    table[static_cast<std::size_t>(n)].fill(0);
    if (list == 1)
        Selected1 = -1;
    else
        Selected2 = -1;
    Edited();
    return true;
}

bool TInpWallForm::WriteIni() {
    kv::TIniFile ini(ZelEditIniPath());
    if (!WriteWallDefaults(ini)) {
        kv::ShowIOWarning(
            TIOResult::Failure(kv::ioWriteError, ini.FileName(), QStringLiteral("settings not written")));
        return false;
    }
    kv::ShowInformation(QStringLiteral("現在のリストを壁配筋の初期値として登録しました。"));
    return true;
}

bool TInpWallForm::ReadIni() {
    const kv::TIniFile ini(ZelEditIniPath());
    const std::vector<TWallBarEntry> entries =
        ini.Loaded() && WallDefaultsStored(ini) ? ReadWallDefaults(ini) : std::vector<TWallBarEntry>{};
    // Nothing usable stored: the list stays as it is.
    if (entries.empty()) {
        kv::ShowWarning(QStringLiteral("初期値として登録されたデータがありません"));
        return false;
    }
    // Slot 1 decides whether the list holds anything, since used slots start there. An empty list
    // is filled without asking.
    if (WallList1[1][kWallThick] != 0 &&
        !kv::AskYesNo(QStringLiteral("現在のデータを抹消して初期値に置き換えてもよろしいですか？")))
        return false;
    // The slots are cleared first, so that a stored list shorter than the current one leaves no
    // old entries behind it. ReadWallDefaults returns at most 10 entries, so i + 1 stays within
    // the table.
    for (int i = 1; i <= kMaxWallList1; ++i) WallList1[static_cast<std::size_t>(i)].fill(0);
    for (std::size_t i = 0; i < entries.size(); ++i) WallList1[i + 1] = entries[i];
    Selected1 = -1;
    Edited();
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

namespace {

QTreeWidget* NewList(QWidget* parent, const char* name, const QString& first) {
    auto* v = new QTreeWidget(parent);
    v->setObjectName(name);
    v->setRootIsDecorated(false);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setHeaderLabels({first, QStringLiteral("縦筋"), QStringLiteral("横筋"), QStringLiteral("開口補強筋"),
                        QStringLiteral("内蔵鉄骨")});
    v->setMinimumWidth(560);
    return v;
}

} // namespace

TInpWallDlg::TInpWallDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpWallDlg");
    setWindowTitle(QStringLiteral("壁配筋リスト"));
    Form.CurKai = nCurKai;
    ListView1 = NewList(this, "ListView1", QStringLiteral("壁厚"));
    ListView2 = NewList(this, "ListView2", QStringLiteral("番号"));
    LabelAdd1 =
        dlg::NewLink(this, "LabelAdd1", "新規", [this] { Run([this] { return Form.Add(1); }, false, 1); });
    LabelUpdate1 = dlg::NewLink(this, "LabelUpdate1", "更新",
                                [this] { Run([this] { return Form.Update(1); }, true, 1); });
    LabelDelete1 = dlg::NewLink(this, "LabelDelete1", "削除",
                                [this] { Run([this] { return Form.Delete(1); }, true, 1); });
    // WriteIni bypasses Run because it changes neither list and reports its own outcome; the rows
    // and the selection can stay.
    LabelWriteIni = dlg::NewLink(this, "LabelWriteIni", "これらをプログラムの初期値として登録する",
                                 [this] { Form.WriteIni(); });
    LabelReadIni = dlg::NewLink(this, "LabelReadIni", "登録された初期値を読み出す",
                                [this] { Run([this] { return Form.ReadIni(); }, false, 1); });
    LabelAdd2 =
        dlg::NewLink(this, "LabelAdd2", "新規", [this] { Run([this] { return Form.Add(2); }, false, 2); });
    LabelUpdate2 = dlg::NewLink(this, "LabelUpdate2", "更新",
                                [this] { Run([this] { return Form.Update(2); }, true, 2); });
    LabelDelete2 = dlg::NewLink(this, "LabelDelete2", "削除",
                                [this] { Run([this] { return Form.Delete(2); }, true, 2); });
    OKBtn = new QPushButton(QStringLiteral("閉じる"), this);
    OKBtn->setObjectName("OKBtn");

    auto* all = new QVBoxLayout(this);
    all->addWidget(new QLabel(QStringLiteral("壁配筋の初期設定値"), this));
    all->addWidget(ListView1);
    auto* links1 = new QHBoxLayout;
    for (QLabel* l : {LabelAdd1, LabelUpdate1, LabelDelete1}) links1->addWidget(l);
    links1->addStretch();
    links1->addWidget(LabelWriteIni);
    links1->addWidget(LabelReadIni);
    all->addLayout(links1);
    all->addWidget(new QLabel(QStringLiteral("壁配筋リスト"), this));
    all->addWidget(ListView2);
    auto* links2 = new QHBoxLayout;
    for (QLabel* l : {LabelAdd2, LabelUpdate2, LabelDelete2}) links2->addWidget(l);
    links2->addStretch();
    all->addLayout(links2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    all->addLayout(buttons);

    // A row chosen in one list ends the choice in the other, so that the
    // links act on the list last used.
    const auto follow = [this](QTreeWidget* view, QTreeWidget* other, int& selected, int& otherSelected) {
        // The int references are bound to members of Form, so they stay valid as long as the
        // dialog that receives the signal.
        connect(view, &QTreeWidget::itemSelectionChanged, this,
                [this, view, other, &selected, &otherSelected] {
                    const QList<QTreeWidgetItem*> items = view->selectedItems();
                    selected = items.isEmpty() ? -1 : view->indexOfTopLevelItem(items.first());
                    // clearSelection makes the other view run this same handler. There selected
                    // becomes -1, so the test fails and the two views do not keep clearing each
                    // other.
                    if (selected >= 0 && !other->selectedItems().isEmpty()) {
                        otherSelected = -1;
                        other->clearSelection();
                    }
                    UpdateEditLinks();
                });
    };
    follow(ListView1, ListView2, Form.Selected1, Form.Selected2);
    follow(ListView2, ListView1, Form.Selected2, Form.Selected1);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { Run([this] { return Form.Update(1); }, true, 1); });
    connect(ListView2, &QTreeWidget::itemDoubleClicked, this,
            [this] { Run([this] { return Form.Update(2); }, true, 2); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });

    // Uses the shared entry dialog if there is one, otherwise a temporary one that lives until
    // this call returns. FromForm comes first because ToForm rewrites the widgets: texts left from
    // the last use then remain as starting values for a new entry.
    Form.EditEntry = [this](TWallBarEntry& entry, int stat1, int stat2) {
        std::unique_ptr<TInpWallBarDlg> own;
        if (!InpWallBarDlg) own = std::make_unique<TInpWallBarDlg>(this);
        TInpWallBarDlg& d = InpWallBarDlg ? *InpWallBarDlg : *own;
        d.FromForm();
        PrepareWallEntry(d.Form, entry, stat1, stat2);
        d.ToForm();
        d.move(pos() + QPoint(50, 50));
        // Result 1 comes from OKBtnClick after the input was accepted. Cancelling gives 2, and
        // then entry keeps its old content.
        if (d.exec() != 1) return false;
        entry = d.TempData;
        return true;
    };
    FillLists();
}

void TInpWallDlg::FillLists() {
    for (QTreeWidget* v : {ListView1, ListView2}) {
        v->clear();
        for (const QStringList& row : Form.Rows(v == ListView1 ? 1 : 2))
            v->addTopLevelItem(new QTreeWidgetItem(row));
    }
    // The rebuilt rows have no selection, so the stored rows must be reset too, or Update and
    // Delete would act on a row no longer marked.
    Form.Selected1 = Form.Selected2 = -1;
    UpdateEditLinks();
}

void TInpWallDlg::UpdateEditLinks() {
    LabelUpdate1->setEnabled(Form.Selected1 >= 0);
    LabelDelete1->setEnabled(Form.Selected1 >= 0);
    LabelUpdate2->setEnabled(Form.Selected2 >= 0);
    LabelDelete2->setEnabled(Form.Selected2 >= 0);
}

// QDialog sends both the Escape key and the window's close button through here, so both are held
// back together.
void TInpWallDlg::reject() {
    // After an edit only "閉じる" leaves the dialog (with result 1).
    if (Form.CloseBoxEnabled) QDialog::reject();
}

void TInpWallDlg::Run(const std::function<bool()>& handler, bool beepWithout, int list) {
    if (beepWithout && (list == 1 ? Form.Selected1 : Form.Selected2) < 0) {
        QApplication::beep();
        return;
    }
    // A false result means nothing changed, so the views are not rebuilt and the chosen row stays
    // selected.
    if (!handler()) return;
    FillLists();
}

} // namespace kv6
