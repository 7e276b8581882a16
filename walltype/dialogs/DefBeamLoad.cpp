#include "walltype/dialogs/DefBeamLoad.h"

#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/OverView.h"

#include <algorithm>
#include <cmath>

namespace kvw2 {

namespace dlg = kv::dlg;
using kv::kLoadSlots;
using kv::kSlotValues;

namespace {

// Entries "number;row" in the order of their numbers as text, as the combo
// shows them ("10" before "2").
bool EntryLess(const QString& a, const QString& b) {
    const int c = kv::ListEntryName(a).compare(kv::ListEntryName(b));
    if (c != 0) return c < 0;
    return kv::TListEditor::EntrySlot(a) < kv::TListEditor::EntrySlot(b);
}

// Hundredths of a value: Trunc(v x 100 + 0.01) or Round(v x 100); false
// (message shown) when the result does not fit an Integer item.
bool Hundredths(double v, bool round, int32_t& out) {
    const double x = round ? std::nearbyint(v * 100.0) : std::trunc(v * 100.0 + 0.01);
    return dlg::FitInt(x, out);
}

} // namespace

bool TDefBeamLoadForm::CheckValue(const QString& text, double& value, bool& error) {
    value = 0;
    const QString t = text.trimmed();
    if (t.isEmpty() || error) return true;
    if (!kv::ParseDecimal(t, value) || !std::isfinite(value)) {
        value = 0;
        kv::ShowWarning(QStringLiteral("実数値を入力して下さい"));
        error = true;
        return false;
    }
    return true;
}

static_assert(kListCount == kv::kMemberLoadRows);

const BeamLoad& TDefBeamLoadForm::Entry(int slot) const {
    return MemberLoad[slot];
}

bool TDefBeamLoadForm::EntryBefore(const QString& a, const QString& b) const {
    return EntryLess(a, b);
}

bool TDefBeamLoadForm::RegistData() {
    const bool update = InpMode == kv::kInpUpdate;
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
    // Every field is read and checked into a copy first: a failure leaves
    // the row as it was.
    const BeamLoad& old = MemberLoad[slot];
    BeamLoad e = old;
    QString cut;
    e.Comment = kv::CutAnsi(EditCom, 20, cut);
    int given = 0;
    bool error = false;
    double v = 0;
    e.WLoad = 0;
    if (!EditWLoad.trimmed().isEmpty()) {
        if (!CheckValue(EditWLoad, v, error)) return false;
        if (!Hundredths(v, false, e.WLoad)) return false;
        ++given;
    }
    e.PLoad1 = e.PLoad2 = 0;
    if (!EditPLoad.trimmed().isEmpty()) {
        std::array<float, 6> p{};
        // Exactly two numbers joined by one "*": the count (1..kMaxPointLoads)
        // and each load.
        if (EditPLoad.count(QLatin1Char('*')) != 1 ||
            !kv::ParseSizeText(EditPLoad.trimmed(), 1, 1, false, p) || p[0] < 1.0f ||
            p[0] > static_cast<float>(kv::kMaxPointLoads)) {
            kv::ShowWarning(QStringLiteral("集中荷重のデータ書式に誤りがあります"));
            return false;
        }
        if (!dlg::FitInt(std::trunc(double(p[0]) + 0.01), e.PLoad1) || !Hundredths(p[1], false, e.PLoad2))
            return false;
        ++given;
    }
    for (int g = 0; g < kLoadSlots; ++g) {
        const int shape = LoadIndex[g];
        e.Used[g] = static_cast<uint8_t>(shape);
        e.Both[g] = 0;
        for (int i = 0; i < kSlotValues; ++i) e.Data[kSlotValues * g + i] = 0;
        if (shape == 0) continue;
        for (int i = 0; i < kSlotValues; ++i) {
            const int k = kSlotValues * g + i;
            if (!EditEnabled[k]) continue;
            if (!CheckValue(Edit[k], v, error)) return false;
            if (!Hundredths(v, true, e.Data[k])) return false;
        }
        e.Both[g] = ChkBoth[g] ? 1 : 0;
        ++given;
    }

    // Store the entry: nothing given warns (a new entry only uses up its number),
    // an update counts its changes.  Same as dialogs/DefBeamLoad.cpp up to the
    // new entry's tail below, where the two place the name differently.
    if (given == 0) {
        kv::ShowWarning(QStringLiteral("データが何も入力されていません"));
        // An updated entry keeps its emptied fields; a new one is not added,
        // but its number is used up.
        if (update)
            MemberLoad[slot] = e;
        else
            ++UserNum;
        return true;
    }
    if (update) {
        const int changes = kv::CountLoadChanges(e, old);
        MemberLoad[slot] = e;
        ModifiedFlag1 += changes;
        if (changes > 0) RefreshOverView();
        return true;
    }
    // A new entry.  Here entries are ordered by their numbers as text ("10"
    // before "2", EntryLess) and AddName places the name; dialogs/DefBeamLoad.cpp
    // orders by number (LoadEntryLess) and inserts the name into its unsorted
    // CboName at the entry's place in TempName.
    // Never beyond the highest number the lists and the report hold.
    UserNum = kv::NewMemberLoadNumber(UserNum, MemberLoad);
    e.UserNum = UserNum;
    MemberLoad[slot] = e;
    nMemberLoad = static_cast<int16_t>(std::max<int>(nMemberLoad, slot));
    const QString entry = kv::MakeListEntry(QString::number(UserNum), slot);
    TempName.insert(std::upper_bound(TempName.begin(), TempName.end(), entry, EntryLess), entry);
    AddName(QString::number(UserNum));
    ++ModifiedFlag3;
    ++UserNum;
    RefreshOverView();
    return true;
}

bool TDefBeamLoadForm::Renumber() {
    // Loads are referred to by row: the beams of this floor that take the
    // deleted load take none, so that a later entry in the freed row is
    // nobody's load.  The sub-beams of the floor's patterns likewise.
    const int slot = CurDataNum;
    if (slot < 0 || slot >= kListCount) return false;
    for (int r = 0; r <= nBeamInfo && r < static_cast<int>(BeamInfo.size()); ++r)
        if (BeamInfo[r][kBeamLoad] == slot) BeamInfo[r][kBeamLoad] = -1;
    for (SubFrame& pattern : SlabInfo) {
        const int n = pattern.Data[20];
        if (n <= 0 || n > kv::kSubFrameBeams) continue;
        for (int b = 0; b < n; ++b)
            if (pattern.Beam[b][8] == slot) pattern.Beam[b][8] = -1;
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
    : kv::TBeamLoadDlg(parent, WallOverViewLink(), QStringLiteral("番号 ："), QString()) {
    ToForm();
}

} // namespace kvw2
