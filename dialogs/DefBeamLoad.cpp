#include "dialogs/DefBeamLoad.h"

#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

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

static_assert(kListCount == kv::kMemberLoadRows);

const BeamLoad& TDefBeamLoadForm::Entry(int slot) const {
    return MemberLoad[slot];
}

bool TDefBeamLoadForm::EntryBefore(const QString& a, const QString& b) const {
    return LoadEntryLess(a, b);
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
        // The count is a whole number of loads, 1..kMaxPointLoads.
        if (parts.size() != 2 || text.contains(QLatin1Char(' ')) ||
            !kv::ParseSizeText(text, 1, 1, false, p) || p[0] < 1.0f ||
            p[0] > static_cast<float>(kv::kMaxPointLoads) ||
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

    // Store the entry: nothing given warns (a new entry only uses up its number),
    // an update counts its changes.  Same as walltype/dialogs/DefBeamLoad.cpp up
    // to the new entry's tail below, where the two place the name differently.
    if (data == 0) {
        kv::ShowWarning(QStringLiteral("データが何も入力されていません"));
        // An updated entry keeps its emptied fields; a new one is not added.
        if (update) MemberLoad[slot] = e;
        if (!update) ++UserNum;
        return true;
    }
    if (update) {
        const int changes = kv::CountLoadChanges(e, old);
        MemberLoad[slot] = e;
        ModifiedFlag1 += changes;
        if (changes > 0) RefreshOverView();
        return true;
    }
    // A new entry.  Here entries are ordered by their numbers as numbers ("2"
    // before "10", LoadEntryLess) and the name goes into the unsorted CboName at
    // the entry's own place in TempName; walltype/dialogs/DefBeamLoad.cpp orders
    // by the text (EntryLess) and lets AddName place the name.
    // Never beyond the highest number the lists and the report hold.
    UserNum = kv::NewMemberLoadNumber(UserNum, MemberLoad);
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
    : kv::TBeamLoadDlg(parent, Kv6OverViewLink(), QStringLiteral("荷重形番号 ："),
                       QStringLiteral("柱の場合は左側が柱脚・右側が柱頭になります")) {
    ToForm();
}

} // namespace kv6
