/*
 * Keeps a list of at most 51 slots in step with two name lists: TempName, whose "name;slot"
 * entries are referred to by position, and CboName, the display order. Open fills CboName from
 * TempName, and SetData then turns CurData, a position in CboName, into NameIndex and CurDataNum
 * and shows that slot. Moves, mode changes and closing from update mode go through RegistData
 * first and stop when it refuses. Deletion runs an in-use test, a question and a renumbering
 * before it touches the lists. The section editor adds name checks, slot search and a comparison
 * with the items as shown; the free functions at the end convert size and count texts.
 */
#include "common/gui/ListEditor.h"

#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kv {

namespace {
// The refusal of a deletion: a member placed on some floor still uses the
// list entry.
const QString kPlacedRefusal = QStringLiteral("この部材はすでに配置されています。削除出来ません。");
} // namespace

int TListEditor::EntrySlot(const QString& entry) {
    return TryListEntryNumber(entry).value_or(-1);
}

// CurData must be a valid position in CboName; SetData checks this before the call.
int TListEditor::FindNameIndex() const {
    return FindListEntry(TempName, CboName[CurData]);
}

// TempName must be filled beforehand. With sorted names the order of CboName can differ from that
// of TempName, so a position in one list must not be used in the other.
void TListEditor::Open() {
    InpMode = kInpNew;
    CurData = -1;
    ModifiedFlag1 = ModifiedFlag2 = ModifiedFlag3 = ModifiedFlag4 = ModifiedFlag5 = ModifiedFlag6 = 0;
    CboName.clear();
    for (const QString& entry : TempName) AddName(ListEntryName(entry));
    SetData();
}

int TListEditor::AddName(const QString& name) {
    if (!SortedNames()) {
        CboName.append(name);
        return static_cast<int>(CboName.size()) - 1;
    }
    // Case-insensitive order, as a sorted combo box keeps it.
    auto less = [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in letter case fall back to the exact comparison, which gives
        // them a fixed order.
        return c != 0 ? c < 0 : a < b;
    };
    const auto at = std::upper_bound(CboName.begin(), CboName.end(), name, less);
    const int index = static_cast<int>(at - CboName.begin());
    CboName.insert(index, name);
    // RegistData needs this index to follow a renamed entry to its new place.
    return index;
}

void TListEditor::SetStat() {
    if (InpMode == kInpUpdate) {
        Stat.RegistEnabled = false;
        Stat.PanelVisible = true;
        Stat.AutoNameEnabled = false;
    } else {
        Stat.RegistEnabled = NewModeReady();
        Stat.PanelVisible = false;
        Stat.AutoNameEnabled = true;
    }
    KindStat();
}

void TListEditor::SetData() {
    EditName.clear();
    ClearFields();
    Stat.RegistEnabled = false;
    if (InpMode != kInpUpdate || CurData < 0 || CurData >= CboName.size()) {
        // With CurData at -1, CheckName leaves no name out of its duplicate test, as a new entry
        // needs.
        CurData = -1;
        Stat.BeforeEnabled = Stat.NextEnabled = false;
        SetStat();
        return;
    }
    // The name edit shows the entry's name, so that an unchanged name
    // registers the entry under the same name.
    EditName = CboName[CurData];
    NameIndex = FindNameIndex();
    if (NameIndex >= 0) {
        CurDataNum = EntrySlot(TempName[NameIndex]);
        if (CurDataNum >= 0 && CurDataNum < kListSlots) ShowSlot(CurDataNum);
    }
    Stat.BeforeEnabled = CurData != 0;
    Stat.NextEnabled = CurData != CboName.size() - 1;
    SetStat();
    // Comes after SetStat, so that the fields are read back with the kind-dependent enabling
    // already applied.
    if (NameIndex >= 0 && CurDataNum >= 0 && CurDataNum < kListSlots) EntryShown(CurDataNum);
}

bool TListEditor::ChangeMode(int mode) {
    if (mode == InpMode) return true;
    if (InpMode == kInpUpdate) {
        // Registers while InpMode is still update, because RegistData chooses between overwriting
        // and adding by it.
        if (!RegistData()) return false; // CboMode goes back to "データ更新"
        InpMode = kInpNew;
        StartNewEntry();
    } else {
        if (CboName.isEmpty()) {
            ShowWarning(QStringLiteral("データが一つも登録されていません"));
            return false;
        }
        InpMode = kInpUpdate;
        CurData = static_cast<int>(CboName.size()) - 1;
    }
    SetData();
    return true;
}

bool TListEditor::MoveBy(int delta) {
    if (InpMode != kInpUpdate) return false;
    const int to = CurData + delta;
    // Tested before registering, so a step past either end stores nothing.
    if (to < 0 || to >= CboName.size()) return false;
    // A rename in here can change CurData, so the target is worked out again from the new position
    // and not taken from the variable to.
    if (!RegistData()) return false;
    // A renamed entry may have moved in the sorted names: keep within them.
    CurData = std::clamp(CurData + delta, 0, static_cast<int>(CboName.size()) - 1);
    SetData();
    return true;
}

bool TListEditor::Choose(int index) {
    if (InpMode != kInpUpdate || index < 0 || index >= CboName.size()) return false;
    if (index == CurData && ChooseSameIsNoop()) return true;
    if (!RegistData()) return false; // the combo goes back to CurData
    CurData = index;
    SetData();
    return true;
}

bool TListEditor::Regist() {
    if (InpMode != kInpNew) return false;
    if (!RegistData()) return false;
    SetData();
    StartNewEntry();
    return true;
}

bool TListEditor::CloseOk() {
    // In new mode the fields are not registered on closing; only Recount runs.
    if (InpMode == kInpUpdate && !RegistData()) return false;
    Recount();
    return true;
}

bool TListEditor::Delete() {
    if (InpMode != kInpUpdate || CurData < 0 || NameIndex < 0 || NameIndex >= TempName.size()) return false;
    const TInUse use = InUse();
    EndScan();
    // A failed search blocks the deletion just as a found use does.
    if (use != TInUse::Free) return false;
    if (!AskYesNo(QStringLiteral("このデータを削除します。よろしいですか？"))) return false;
    // Must run while NameIndex still names the doomed entry, since references above it are lowered
    // by one: with NameIndex 2, references 3 and 4 become 2 and 3. A failure here leaves both
    // lists and the slot untouched.
    const bool renumbered = Renumber();
    EndScan();
    if (!renumbered) return false;
    ReleaseSlot(CurDataNum);
    CboName.removeAt(CurData);
    TempName.removeAt(NameIndex);
    if (!CboName.isEmpty()) {
        // The same position now holds the following entry. After deleting the last of five, min(4,
        // 3) shows position 3.
        CurData = std::min(CurData, static_cast<int>(CboName.size()) - 1);
        SetData();
    } else {
        // Set before SetData, which then clears the fields and lets SetStat hide the update panel.
        InpMode = kInpNew;
        CurData = -1;
        SetData();
    }
    ++ModifiedFlag3;
    RefreshOverView();
    return true;
}

void TListEditor::Scan(const QString& caption, int floor, int floors) {
    // The floor is counted from 0, so three floors give 33, 66 and 100. A floor count of 0 gives 0
    // and avoids the division.
    if (ShowScan) ShowScan(caption, floors > 0 ? (floor + 1) * 100 / floors : 0);
}

std::function<void(int, int)> TListEditor::ScanProgress(const QString& caption) {
    // The caption is copied but the editor is held by pointer, so the returned function must not
    // outlive the editor.
    return [this, caption](int floor, int floors) { Scan(caption, floor, floors); };
}

void TListEditor::EndScan() {
    if (HideScan) HideScan();
}

void TListEditor::RefreshOverView() {
    if (OverViewRefresh) OverViewRefresh();
}

TInUse TListEditor::PlacedRefusal() {
    ShowWarning(kPlacedRefusal);
    return TInUse::Used;
}

TInUse TListEditor::SearchFloors(const std::function<bool()>& found) {
    if (!ManyFloors()) return found() ? TInUse::Used : TInUse::Free;
    int hit = -1;
    const TIOResult searched = TIOResult::Of([&] {
        hit = FindOnAllFloors(
            *Floors, [&](int) { return found(); }, ScanProgress(QStringLiteral("各階の情報を検索中")));
    });
    // Runs even after a failed search, because the pass may have left another floor loaded. When
    // both fail, only the search failure is reported.
    const TIOResult back = ReloadEditedFloor();
    for (const TIOResult* r : {&searched, &back})
        if (!r->Ok()) {
            ShowIOWarning(*r);
            return TInUse::Failed;
        }
    return hit >= 0 ? TInUse::Used : TInUse::Free;
}

TIOResult TListEditor::ReloadEditedFloor() {
    if (!Floors) return {};
    return TIOResult::Of([this] {
        Floors->LoadFloor(CurKai);
        Floors->DeriveFloor();
    });
}

bool TListEditor::RewriteFloors(const std::function<bool(int)>& edit, const QString& caption) {
    if (!Floors) return false;
    const TIOResult rewritten = RewriteAllFloors(*Floors, edit, ScanProgress(caption));
    const TIOResult back = ReloadEditedFloor();
    // The edited floor has already been reloaded at this point, also when the rewrite failed.
    if (!rewritten.Ok()) {
        ShowIOWarning(rewritten);
        return false;
    }
    // The floor files are rewritten: the list follows them even when the
    // current floor could not be shown again.
    if (!back.Ok()) ShowIOWarning(back);
    return true;
}

// ---------------------------------------------------------------------------
// Section lists
// ---------------------------------------------------------------------------

QString TSectionEditor::MakeMemberName() const {
    const QChar l = Letter();
    if (TempName.isEmpty()) return QString(l) + QLatin1Char('1');
    const QString last = ListEntryName(TempName.constLast());
    // The prefix runs up to the first Letter of the last entry in TempName. With letter G and last
    // name "2G5" it is "2G"; a name without the letter gives plain "G".
    const int at = last.indexOf(l);
    const QString prefix = at >= 0 ? last.left(at + 1) : QString(l);
    const Qt::CaseSensitivity cs = NamesIgnoreCase() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto taken = [this, cs](const QString& name) {
        return std::any_of(CboName.begin(), CboName.end(),
                           [&](const QString& item) { return item.compare(name, cs) == 0; });
    };
    // Takes the lowest free number, so gaps are filled: with 2G1 and 2G3 present the result is
    // 2G2.
    for (int n = 1; n <= 999; ++n) {
        const QString name = prefix + QString::number(n);
        if (!taken(name)) return name;
    }
    return prefix + QStringLiteral("999");
}

bool TSectionEditor::CheckName(QString& name) {
    QString cut;
    name = CutAnsi(EditName, 10, cut);
    if (name.isEmpty()) {
        if (!AskYesNo(QStringLiteral("部材符号は省略出来ません。自動作成しますか？"))) return false;
        name = MakeMemberName();
        // A generated name skips the duplicate and semicolon tests below.
        return true;
    }
    const Qt::CaseSensitivity cs = NamesIgnoreCase() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = 0; i < CboName.size(); ++i) {
        // An entry being updated may keep its own name.
        if (i == CurData) continue;
        if (CboName[i].compare(name, cs) != 0) continue;
        if (!AskYesNo(QStringLiteral("部材符号が重複しています。自動作成しますか？"))) return false;
        name = MakeMemberName();
    }
    // The semicolon separates name and slot in a TempName entry, so a name containing one would
    // make the entry ambiguous.
    if (name.contains(QLatin1Char(';'))) {
        ShowWarning(QStringLiteral("部材符号中に不適切な文字が含まれています"));
        return false;
    }
    return true;
}

bool TSectionEditor::SlotEmpty(int slot) {
    // Reads items 0 and 2, so a slot span must hold at least three items.
    const std::span<int16_t> s = SlotItems(slot);
    return s[0] == -1 || s[2] == 0;
}

int TSectionEditor::NewSlot() {
    for (int s = 0; s < kListSlots; ++s)
        if (SlotEmpty(s)) return s;
    if (!ReuseUnnamedSlots()) return -1;
    // Second pass, reached when no slot is empty by its items: it takes the first slot that no
    // TempName entry refers to, and its old items get overwritten.
    for (int s = 0; s < kListSlots; ++s) {
        const bool named = std::any_of(TempName.begin(), TempName.end(),
                                       [s](const QString& entry) { return EntrySlot(entry) == s; });
        if (!named) return s;
    }
    return -1;
}

void TSectionEditor::OpenList(int kai, const QStringList& names) {
    CurKai = kai;
    TempName = names;
    Open();
}

void TSectionEditor::EntryShown(int slot) {
    ShownItems.assign(static_cast<std::size_t>(ItemCount()), 0);
    ShownSlot = slot;
    // The same start values as in RegistData, so items that ReadFields leaves alone compare equal
    // later.
    StartItems(ShownItems);
    const TQuietBoxes quiet;
    if (!ReadFields(ShownItems)) {
        ShownItems.clear();
        // No valid slot equals -1, so the next registration counts as an edit and writes the
        // items.
        ShownSlot = -1;
    }
}

bool TSectionEditor::RegistData() {
    QString name;
    if (!CheckName(name)) return false;
    // Fields are read into a buffer, so a refused field leaves the slot as it was.
    std::vector<int16_t> items(static_cast<std::size_t>(ItemCount()));
    StartItems(items);
    if (!ReadFields(items)) return false;
    if (InpMode == kInpUpdate) {
        const int slot = CurDataNum;
        if (slot < 0 || slot >= kListSlots || NameIndex < 0 || NameIndex >= TempName.size()) return false;
        // Fields that give what they gave as the entry was shown are no
        // edit: the stored items stay as they are (also those the fields
        // show otherwise than stored).  Any edit writes every item read, so
        // that the fields a layout hides or shows anew and the items derived
        // from others are all stored as the fields now give them.
        const bool edited = !(slot == ShownSlot && std::ranges::equal(items, ShownItems));
        if (CurData >= 0 && CurData < CboName.size() && name != CboName[CurData]) {
            // CboName is re-sorted and CurData follows, while TempName is changed in place:
            // references by position stay valid through a rename.
            CboName.removeAt(CurData);
            CurData = AddName(name);
            TempName[NameIndex] = MakeListEntry(name, slot);
            ++ModifiedFlag2;
        }
        if (edited) StoreUpdate(SlotItems(slot), items);
    } else {
        const int slot = NewSlot();
        if (slot < 0) {
            ShowWarning(QStringLiteral("これ以上リストを追加出来ません"));
            return false;
        }
        // Appended at the end, so the positions of existing entries do not shift.
        TempName.append(MakeListEntry(name, slot));
        AddName(name);
        std::ranges::copy(items, SlotItems(slot).begin());
        // Counts additions here and deletions in Delete; renames go to ModifiedFlag2.
        ++ModifiedFlag3;
    }
    RefreshOverView();
    return true;
}

// Gives an index, not a number of entries: with slots 0, 1 and 4 in use the result is 4.
void TSectionEditor::Recount() {
    int16_t highest = -1;
    for (int s = 0; s < kListSlots; ++s)
        if (!SlotEmpty(s)) highest = static_cast<int16_t>(s);
    Count() = highest;
}

bool ReadSizeItems(const QString& text, int stars1, int stars2, double factor, std::span<int16_t> items,
                   int first, int count) {
    // Six parts at most, so count must not exceed 6, and first + count must stay within items.
    std::array<float, 6> v{};
    if (!ParseSizeText(text, stars1, stars2, true, v)) return false;
    // The added 0.1 makes up for float error: a product of 124.99999 is stored as 125, not 124. A
    // part that does not fit stops the loop with earlier parts already written, so callers should
    // pass a buffer they can discard, as RegistData does.
    for (int k = 0; k < count; ++k)
        if (v[k] > 0.01f && !dlg::FitShort(dlg::Truncated(v[k], factor, 0.1), items[first + k])) return false;
    return true;
}

QString SlotSizeText(std::span<const int16_t> items, double f) {
    if (items.empty()) return {};
    QString text = FloatToStr(items[0] / f);
    // Stops at the first item below 1, so later ones are dropped: 3000, 2000, 0, 90 with f = 10
    // gives 300*200. The first item is written whatever its value.
    for (std::size_t k = 1; k < items.size() && items[k] >= 1; ++k)
        text += QLatin1Char('*') + FloatToStr(items[k] / f);
    return text;
}

// A typed 0 and an unreadable text give the same result, so a caller cannot tell them apart.
int TextToCount(const QString& text) {
    int v = 0;
    return ParseInteger(text.trimmed(), v) ? v : 0;
}

} // namespace kv
