/*
 * Edits the floor load list: rooms with up to three slab marks, seven dead load items, four live
 * loads and the totals worked out from them. TSlabLoadForm holds the typed texts and their checks,
 * and TSlabLoadDlg copies them from and to the controls in FromForm and ToForm. InitFromModel
 * fills the name lists, ShowSlot puts a row into the fields, RegistData checks and stores them,
 * and StoreNames writes changed room names back to the rows. A row counts as free while its
 * Mark[0] is -1, and loads are kept in whole hundredths.
 */
#include "common/gui/DefSlab.h"

#include "common/ListEntry.h"
#include "common/SlabTotals.h"
#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "common/gui/InpLL.h"
#include "common/gui/LoadName.h"
#include "common/gui/SortKai.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kv {

namespace {

QString Quoted(const QString& mark) {
    return QStringLiteral("スラブ符号\"%1\"").arg(mark);
}

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QString kAutoMark = QStringLiteral("符号を自動作成しますか？");

} // namespace

// Loads are stored in hundredths, and a b of 0 means a plain value: 360 and 0 give 3.6, while 2400
// and 15 give 24*0.15. CalcLoad reads both forms back.
QString DLToStr(int a, int b) {
    if (a == 0 && b == 0) return {};
    if (b == 0) return FloatToStr(a / 100.0);
    return FloatToStr(a / 100.0) + QLatin1Char('*') + FloatToStr(b / 100.0);
}

void CopySlabLoad(SlabLoad& dst, const SlabLoad& src) {
    dst = src;
}

// Tries S1, S2 and so on and takes the first that is neither in the mark list nor among the three
// marks being typed. Case is ignored, so a listed s1 rules out S1. With S1 and S2 listed and S3
// typed, the answer is S4.
QString MakeSlabMark(const QStringList& slabName, const QString& m1, const QString& m2, const QString& m3) {
    for (int n = 1; n <= 999; ++n) {
        const QString c = QStringLiteral("S%1").arg(n);
        const bool listed = std::any_of(slabName.begin(), slabName.end(),
                                        [&](const QString& e) { return SameText(ListEntryName(e), c); });
        if (!listed && !SameText(c, m1) && !SameText(c, m2) && !SameText(c, m3)) return c;
    }
    return QStringLiteral("S999");
}

void SetLoadList(std::span<QComboBox* const> combos, const QString& iniPath, TLoadNameDlg* dialog) {
    const TIniFile ini(iniPath);
    FillLoadNameCombos(combos, ReadLoadNames(ini), dialog);
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TSlabLoadForm::InitFromModel(int kai) {
    CurKai = kai;
    TempName.clear();
    UsedID = -1;
    const std::span<SlabLoad> rows = Rows();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        if (rows[r].Mark[0] != -1) {
            TempName << MakeListEntry(rows[r].Room, r);
            // Rows are walked upwards, so UsedID ends as the highest row in use, or -1 for an
            // empty list; free rows may remain below it.
            UsedID = r;
        }
    RenumberMarks();
    Open();
    // Room names may hold anything the files gave them: take them whole.
    CboName.clear();
    for (const SlabLoad& s : rows)
        if (s.Mark[0] != -1) CboName << s.Room;
}

// A changed room name lives in CboName until this runs, because RegistData does not write Room
// when it updates a row. With all three counters at 0 the rows stay untouched.
void TSlabLoadForm::StoreNames() const {
    if (ModifiedFlag1 + ModifiedFlag2 + ModifiedFlag3 <= 0) return;
    const std::span<SlabLoad> rows = Rows();
    for (int i = 0; i < TempName.size() && i < CboName.size(); ++i) {
        // An entry's place in the list and its row can differ, for instance after a new entry went
        // into a freed row, so the row is taken from the entry itself.
        const int row = EntrySlot(TempName[i]);
        if (row >= 0 && row < static_cast<int>(rows.size())) rows[row].Room = CboName[i];
    }
    RenumberMarks();
}

// ChkOpt, ChkSnow and CboXY are not cleared, so a new entry starts with the settings last shown.
// ChkWind stays as well where EditsWind() holds.
void TSlabLoadForm::ClearFields() {
    EditRoom.clear();
    for (QString& m : EditMark) m.clear();
    for (QString& s : CboDL) s.clear();
    for (QString& s : StrDL) s.clear();
    for (QString& s : StrLL) s.clear();
    LabelDL.clear();
    for (QString& s : LabelTL) s.clear();
    EditThick.clear();
    TempWind.fill(0);
    if (!EditsWind()) ChkWind = false;
    Shown = {};
}

void TSlabLoadForm::ShowSlot(int row) {
    const SlabLoad& s = Rows()[row];
    const QStringList& marks = Marks();
    EditRoom = CboName[CurData];
    for (int k = 0; k < 3; ++k) {
        const int m = s.Mark[k];
        if (m >= 0 && m < marks.size()) EditMark[k] = ListEntryName(marks[m]);
    }
    for (int i = 0; i < 7; ++i) {
        CboDL[i] = s.LoadName[i];
        StrDL[i] = DLToStr(s.DeadLoad[i][0], s.DeadLoad[i][1]);
    }
    for (int j = 0; j < 4; ++j) StrLL[j] = FloatToStr(s.LiveLoad[j] / 100.0);
    ChkOpt = s.CalcOpt;
    CboXY = s.XY;
    ChkSnow = s.Snow != 0;
    ChkWind = s.Wind != 0;
    TempWind = s.WindLoad;
    CalcLoad(true);
    EditThick = QString::number(s.Thick);
    // Taken last, when the fields are filled: RegistData compares them with this copy to tell
    // whether anything was typed.
    Shown = Fields(row);
}

TSlabLoadForm::TShownFields TSlabLoadForm::Fields(int row) const {
    return {row,     EditRoom, EditThick, EditMark, CboDL,  StrDL,
            StrLL,   ChkOpt,   ChkSnow,   ChkWind,  CboXY,  TempWind};
}

// Turns the typed texts into TempDL, TempLL and TempTL, which RegistData and Unedited go on to
// use. All three start at 0, so a text that cannot be read or a value above 300 adds nothing, the
// latter with a warning. Neither makes the result false: that reports just whether the totals fit.
bool TSlabLoadForm::CalcLoad(bool show) {
    for (auto& d : TempDL) d = {0, 0};
    TempLL.fill(0);
    TempTL.fill(0);
    for (int i = 0; i < 7; ++i) {
        // A plain value or a product of two; anything else counts nothing.
        std::array<float, 6> v{};
        if (!ParseSizeText(StrDL[i], 0, 1, false, v)) continue;
        if (v[0] > 300.0f || v[1] > 300.0f) {
            ShowWarning(QStringLiteral("固定荷重の値が大きすぎます"));
            continue;
        }
        // The limit of 300 keeps the result at 30000 or less, within int16_t. The 0.01 makes up
        // for floats that lie just below the typed number: 4.35 is held as about 4.3499999, which
        // times 100 would be cut to 434; with 0.01 added it gives 435.
        const auto a = static_cast<int16_t>(std::trunc(v[0] * 100.0 + 0.01));
        const auto b = static_cast<int16_t>(std::trunc(v[1] * 100.0 + 0.01));
        TempDL[i] = {a, b};
    }
    for (int j = 0; j < 4; ++j) {
        std::array<float, 6> v{};
        if (!ParseSizeText(StrLL[j], 0, 0, false, v)) continue;
        if (v[0] > 300.0f)
            ShowWarning(QStringLiteral("積載荷重の値が大きすぎます"));
        else
            TempLL[j] = static_cast<int16_t>(std::trunc(v[0] * 100.0 + 0.01));
    }
    // The totals as the rest of the program takes them from the items.
    const bool fits = SlabTotalsOf(TempDL, TempLL, ChkOpt, TempTL);
    if (!fits) ShowWarning(dlg::RangeMessage());
    if (show) {
        LabelDL = FloatToStr(TempTL[0] / 100.0);
        for (int j = 0; j < 4; ++j) LabelTL[j] = FloatToStr(TempTL[j + 1] / 100.0);
    }
    return fits;
}

QString TSlabLoadForm::MakeSlabMark(const QString& m1, const QString& m2, const QString& m3) const {
    return kv::MakeSlabMark(Marks(), m1, m2, m3);
}

// Checks the three marks against each other and against those of other rows, and offers a
// generated mark for a clash. It changes the caller's array m, not the fields or the mark list, so
// a false result leaves nothing to undo.
bool TSlabLoadForm::CheckMarks(int row, std::array<QString, 3>& m) {
    const QStringList& marks = Marks();
    for (int k = 0; k < 3; ++k) {
        if (m[k].isEmpty()) continue;
        for (int j = k + 1; j < 3; ++j) {
            if (!SameText(m[j], m[k])) continue;
            if (!AskYesNo(Quoted(m[k]) + QStringLiteral("は名前が重複しています。") + kAutoMark))
                return false;
            // The earlier of two equal marks is replaced: with S1 typed twice and S1 and S2 in the
            // list, the first becomes S3 and the second stays S1.
            m[k] = MakeSlabMark(m[0], m[1], m[2]);
        }
        for (const QString& entry : marks) {
            // Entries that name this row are its own marks and do not count as taken, so an update
            // can keep them or swap their places.
            if (!SameText(ListEntryName(entry), m[k]) || EntrySlot(entry) == row) continue;
            if (!AskYesNo(Quoted(m[k]) + QStringLiteral("はすでに使用されています。") + kAutoMark))
                return false;
            m[k] = MakeSlabMark(m[0], m[1], m[2]);
        }
        // A semicolon separates the name from the row in a list entry, so a mark containing one
        // could not be told apart from its row.
        if (m[k].contains(QLatin1Char(';'))) {
            ShowWarning(Quoted(m[k]) + QStringLiteral("は不適切です"));
            return false;
        }
    }
    return true;
}

bool TSlabLoadForm::RegistData() {
    // 1. Room and first mark.
    if (EditRoom.trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("室名を省略することは出来ません"));
        return false;
    }
    if (EditMark[0].trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("最低一個のスラブ符号を入力して下さい"));
        return false;
    }
    QString cut;
    const QString room = CutAnsi(EditRoom, 20, cut);
    // The room is the name part of its list entry.
    if (room.contains(QLatin1Char(';'))) {
        ShowWarning(QStringLiteral("室名中に不適切な文字が含まれています"));
        return false;
    }
    // 2. The row.  Every check runs before anything is stored, so that a
    // refused registration leaves the list, the marks and the names as they
    // were.
    const std::span<SlabLoad> rows = Rows();
    const int count = static_cast<int>(rows.size());
    const bool update = InpMode == kInpUpdate;
    int row = -1;
    bool nextRow = false;
    if (update) {
        row = CurDataNum;
        if (row < 0 || row >= count || CurData < 0 || CurData >= CboName.size()) return false;
        // Nothing typed since the entry was shown: nothing to register.
        if (Fields(row) == Shown) return true;
    } else if (UsedID < count - 1) {
        // New entries go below the highest used row while there is room and fill gaps only after
        // that: of 10 rows with UsedID 6 the next is 7, while with UsedID 9 the first free row
        // counted from 0 is taken.
        row = UsedID + 1;
        nextRow = true;
    } else {
        for (int r = 0; r < count && row < 0; ++r)
            if (rows[r].Mark[0] == -1) row = r;
        if (row < 0) {
            ShowWarning(QStringLiteral("これ以上リストを追加出来ません"));
            return false;
        }
    }
    std::array<QString, 3> m;
    for (int k = 0; k < 3; ++k) m[k] = CutAnsi(EditMark[k], 10, cut);
    std::array<QString, 7> loadNames;
    for (int i = 0; i < 7; ++i) loadNames[i] = CutAnsi(CboDL[i], 20, cut);
    int16_t thick = 0;
    float t = 0;
    // Text that is not read as a number, or a value FitShort turns down, leaves the thickness at
    // 0, and the registration goes on.
    if (TextToReal(EditThick, true, t) && !dlg::FitShort(dlg::Truncated(t, 1, 0.1), thick)) thick = 0;
    // An entry shown and left as it was is not stored again: its totals
    // stay as the document has them, even where they differ from what its
    // items add up to (a close that changes nothing changes nothing).
    if (update && !CalcLoad(false)) return false;
    // Unedited compares TempDL and TempLL, so CalcLoad has to run before it. A new entry has no
    // old values to compare, and its loads are worked out after the marks.
    if (update && Unedited(rows[row], room, m, loadNames, thick)) return true;
    // 3. Marks, questions included.
    if (!CheckMarks(row, m)) return false;
    // 4. Loads.
    if (!update && !CalcLoad(false)) return false;

    // Everything is checked: store.
    SlabLoad& s = rows[row];
    QStringList& marks = Marks();
    if (!update) {
        if (nextRow) UsedID = row;
        // Whether a row is free is judged by Mark[0] alone. Setting all three to -1 makes the loop
        // below append new list entries instead of overwriting those at leftover positions.
        s.Mark.fill(-1);
    } else if (room != CboName[CurData]) {
        // An update changes the name in CboName and TempName; Room in the row follows in
        // StoreNames or Sort.
        ++ModifiedFlag1;
        CboName[CurData] = room;
        TempName[CurData] = MakeListEntry(room, row);
    }
    int changedMarks = 0;
    // A mark keeps its position in the mark list while it exists: a new name overwrites the entry,
    // a removed mark leaves an empty entry behind, and an added one goes to the end, so with 5
    // entries it gets position 5. Taking an entry out would shift those behind it, and the
    // positions held in other rows would lead to the wrong marks.
    for (int k = 0; k < 3; ++k) {
        int o = s.Mark[k];
        if (o >= marks.size()) o = -1;
        if (!m[k].isEmpty() && o >= 0) {
            if (ListEntryName(marks[o]) != m[k] || EntrySlot(marks[o]) != row) {
                marks[o] = MakeListEntry(m[k], row);
                ++changedMarks;
            }
        } else if (m[k].isEmpty() && o >= 0) {
            marks[o].clear();
            s.Mark[k] = -1;
            ++changedMarks;
        } else if (!m[k].isEmpty()) {
            marks.append(MakeListEntry(m[k], row));
            s.Mark[k] = static_cast<int16_t>(marks.size() - 1);
            ++changedMarks;
        } else {
            s.Mark[k] = -1;
        }
    }
    if (update) ModifiedFlag2 += changedMarks;
    if (update) {
        // Item names, items written another way to the same total, the
        // rounding and the thickness are values of the entry too: a change
        // of them alone must reach the document's change count.
        for (int i = 0; i < 7; ++i) ModifiedFlag1 += int(s.LoadName[i] != loadNames[i]);
        // These comparisons need the old values in s, so they have to come before the assignments
        // below.
        ModifiedFlag1 += int(s.DeadLoad != TempDL) + int(s.LiveLoad != TempLL) + int(s.CalcOpt != ChkOpt) +
                         int(s.Thick != thick);
    }
    s.LoadName = loadNames;
    s.DeadLoad = TempDL;
    s.LiveLoad = TempLL;
    s.CalcOpt = ChkOpt;
    s.Thick = thick;
    const auto xy = static_cast<uint8_t>(CboXY);
    const uint8_t snow = ChkSnow ? 1 : 0;
    const uint8_t wind = ChkWind ? 1 : 0;
    if (update) {
        for (int i = 0; i < 5; ++i) SetShort(ModifiedFlag1, s.TotalLoad[i], TempTL[i]);
        ModifiedFlag1 += int(s.XY != xy) + int(s.Snow != snow) + int(s.Wind != wind);
        for (int i = 0; i < 4; ++i)
            if (s.WindLoad[i] != TempWind[i]) ++ModifiedFlag1;
    } else {
        s.TotalLoad = TempTL;
    }
    s.XY = xy;
    s.Snow = snow;
    s.Wind = wind;
    s.WindLoad = TempWind;
    if (!update) {
        s.Room = room;
        // CboName and TempName grow together, since one index serves both. The new entry stands
        // last in them even when its row filled a gap, until InitFromModel lists the rows in order
        // again.
        CboName.append(room);
        TempName.append(MakeListEntry(room, row));
        ++ModifiedFlag3;
    }
    RefreshOverView();
    return true;
}

// Compares what would be stored with what the row holds, using TempDL and TempLL from the CalcLoad
// just before. TotalLoad is not compared, so a row whose stored totals differ from its items still
// counts as unedited.
bool TSlabLoadForm::Unedited(const SlabLoad& s, const QString& room, const std::array<QString, 3>& m,
                             const std::array<QString, 7>& loadNames, int16_t thick) const {
    if (room != CboName[CurData]) return false;
    const QStringList& marks = Marks();
    for (int k = 0; k < 3; ++k) {
        const int o = s.Mark[k];
        const QString stored = o >= 0 && o < marks.size() ? ListEntryName(marks[o]) : QString();
        if (stored != m[k]) return false;
    }
    if (s.LoadName != loadNames || s.DeadLoad != TempDL || s.LiveLoad != TempLL) return false;
    if (s.CalcOpt != ChkOpt || s.Thick != thick || s.XY != static_cast<uint8_t>(CboXY)) return false;
    if (s.Snow != (ChkSnow ? 1 : 0) || s.Wind != (ChkWind ? 1 : 0) || s.WindLoad != TempWind) return false;
    return true;
}

void TSlabLoadForm::Recount() {
    int highest = -1;
    const std::span<SlabLoad> rows = Rows();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        if (rows[r].Mark[0] != -1) highest = r;
    SetListCount(highest);
}

// Looks through the floors for a use of the current row as standard floor, in a panel or as a
// cantilever, and tells the user why it cannot be deleted. found keeps the answer of the floor
// asked last, which picks the message.
TInUse TSlabLoadForm::InUse() {
    const int row = CurDataNum;
    if (row < 0 || row >= static_cast<int>(Rows().size())) return TInUse::Failed;
    const std::array<int16_t, 3> marks = Rows()[row].Mark;
    TSlabUse found = suFree;
    const TInUse use = SearchFloors([&] {
        found = SlabUse(row, marks);
        return found != suFree;
    });
    // A failed search must not reach the switch, where found may still be suFree and would be read
    // as leave to delete.
    if (use == TInUse::Failed) return use;
    switch (found) {
    case suStandard:
        ShowWarning(QStringLiteral("このスラブは標準床に指定されています。削除出来ません。"));
        return TInUse::Used;
    case suPanel:
        ShowWarning(QStringLiteral("このスラブ符号はすでに配置されています。削除出来ません。"));
        return TInUse::Used;
    case suCanti:
        ShowWarning(QStringLiteral("このスラブは片持床として配置されています。削除出来ません。"));
        return TInUse::Used;
    default:
        return TInUse::Free;
    }
}

// Entries are emptied, not removed, so that the positions stored in other rows stay valid. With
// Mark[0] at -1 the row is free again; its room and loads stay in place until something overwrites
// them.
void TSlabLoadForm::ReleaseSlot(int row) {
    for (QString& entry : Marks())
        if (EntrySlot(entry) == row) entry.clear();
    Rows()[row].Mark.fill(-1);
}

// Puts the entries in the order the user gives: it registers pending edits, asks for the order,
// rewrites the floors and then moves the rows. A step that fails returns before any row has moved.
bool TSlabLoadForm::Sort() {
    if (InpMode == kInpUpdate && !RegistData()) return false;
    const int count = static_cast<int>(TempName.size());
    if (count == 1) {
        ShowWarning(QStringLiteral("リスト項目が1つしかありません"));
        return false;
    }
    if (count == 0) return false;
    std::vector<int> order;
    if (!AskOrder || !AskOrder(CboName, order) || static_cast<int>(order.size()) != count) return false;
    const std::span<SlabLoad> rows = Rows();
    const int rowCount = static_cast<int>(rows.size());
    // newRow[i]: the row of the entry that goes to place i.
    std::vector<int> newRow(static_cast<std::size_t>(count));
    // order holds places in the old list, newRow the rows behind them: entries in rows 0, 2 and 5
    // with the order 2, 0, 1 give newRow 5, 0, 2.
    for (int i = 0; i < count; ++i) {
        const int from = order[static_cast<std::size_t>(i)];
        if (from < 0 || from >= count) return false;
        const int r = EntrySlot(TempName[from]);
        if (r < 0 || r >= rowCount) return false;
        newRow[static_cast<std::size_t>(i)] = r;
    }
    // The floors first: their standard floor loads follow the rows.  The
    // changed floor files are replaced all together, so that a failure
    // leaves every floor file and the list as they were.
    const bool rewritten = RewriteFloors(
        [this, &newRow](int) {
            // The standard slab of a floor is a row number and must follow its row. With newRow 5,
            // 0, 2 a standard of 5 becomes 0. The loop has to end at that match: going on, k = 1
            // would find the fresh 0 and turn it into 1. The result false means the floor did not
            // change.
            int16_t& standard = StdSlab();
            for (int k = 0; k < static_cast<int>(newRow.size()); ++k)
                if (standard == newRow[static_cast<std::size_t>(k)]) {
                    if (k == standard) return false;
                    standard = static_cast<int16_t>(k);
                    return true;
                }
            return false;
        },
        QStringLiteral("各階の情報を更新中"));
    EndScan();
    if (!rewritten) return false;
    // The rows in their new order, with the room names as they are shown.
    std::vector<SlabLoad> copy(rows.begin(), rows.end());
    // The rows are overwritten one after the other below, so the source has to be a copy. Room is
    // refreshed in it because changed names may not have reached the rows yet.
    for (int i = 0; i < TempName.size() && i < CboName.size(); ++i) {
        const int r = EntrySlot(TempName[i]);
        if (r >= 0 && r < rowCount) copy[static_cast<std::size_t>(r)].Room = CboName[i];
    }
    const int n = count - 1;
    for (int i = 0; i <= n; ++i) CopySlabLoad(rows[i], copy[static_cast<std::size_t>(newRow[i])]);
    // The entries now fill rows 0 to n without gaps, so the rows behind them are marked free,
    // including those whose entry moved up.
    for (int r = n + 1; r < rowCount; ++r) rows[r].Mark.fill(-1);
    UsedID = n;
    SetListCount(n);
    // The marks keep their positions in the mark list; their entries name
    // the new rows.
    RenumberMarks();
    TempName.clear();
    CboName.clear();
    for (int i = 0; i <= n; ++i) {
        TempName << MakeListEntry(rows[i].Room, i);
        CboName << rows[i].Room;
    }
    // In new mode the entry being typed stays in the fields.
    if (InpMode == kInpUpdate) {
        // The entry shown may now have another place and row, so update mode is left instead of
        // going on with the old CurData and CurDataNum.
        InpMode = kInpNew;
        SetData();
    }
    ++ModifiedFlag1;
    RefreshOverView();
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TSlabLoadDlg::TSlabLoadDlg(QWidget* parent, TOverViewLink& overViewLink)
    : TListEditorDlg(parent, overViewLink, false, QStringLiteral("リスト一覧の表示")) {
    setObjectName("DefSlabDlg");
    setWindowTitle(QStringLiteral("床荷重リスト"));
    auto edit = [this](const QString& name, int width = 80) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaximumWidth(width);
        return e;
    };
    auto label = [this](const QString& name, const QString& text = QString()) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    EditRoom = edit(QStringLiteral("EditRoom"), 160);
    EditRoom->setMaxLength(19);
    for (int k = 0; k < 3; ++k) {
        EditMark[k] = edit(QStringLiteral("EditMark%1").arg(k + 1), 70);
        EditMark[k]->setMaxLength(9);
    }
    for (int i = 0; i < 7; ++i) {
        CboDL[i] = new QComboBox(this);
        CboDL[i]->setObjectName(QStringLiteral("CboDL%1").arg(i + 1));
        CboDL[i]->setEditable(true);
        CboDL[i]->setMinimumWidth(140);
        EditDL[i] = edit(QStringLiteral("EditDL%1").arg(i + 1), 100);
        EditDL[i]->setMaxLength(12);
        EditDL[i]->setPlaceholderText(QStringLiteral("例 ： 3.6 または 24*0.15"));
        // The hint is read whole.
        EditDL[i]->setMinimumWidth(
            std::max(100, EditDL[i]->fontMetrics().horizontalAdvance(EditDL[i]->placeholderText()) + 16));
    }
    for (int j = 0; j < 4; ++j) {
        EditLL[j] = edit(QStringLiteral("EditLL%1").arg(j + 1));
        EditLL[j]->setMaxLength(6);
        LabelTL[j] = label(QStringLiteral("LabelTL%1").arg(j + 1));
    }
    LabelDL = label(QStringLiteral("LabelDL"));
    ChkOpt = new QCheckBox(QStringLiteral("小数点 2 位以下を切り上げ"), this);
    ChkOpt->setObjectName("ChkOpt");
    ChkOpt->setChecked(true);
    ChkOpt->setToolTip(QStringLiteral("例 ： 4.82 → 4.90"));
    ChkSnow = new QCheckBox(QStringLiteral("積雪荷重がある"), this);
    ChkSnow->setObjectName("ChkSnow");
    CboXY = new QComboBox(this);
    CboXY->setObjectName("CboXY");
    CboXY->addItems({QStringLiteral("XY の二方向に伝達"), QStringLiteral("X 方向にのみ伝達"),
                     QStringLiteral("Y 方向にのみ伝達"), QStringLiteral("短辺方向に伝達")});
    EditThick = edit(QStringLiteral("EditThick"));
    LabelCalc = label(QStringLiteral("LabelCalc"), QStringLiteral("荷重の合計値の表示"));
    LabelEditName = label(QStringLiteral("LabelEditName"), QStringLiteral("荷重名称の編集"));
    LabelInpLL = label(QStringLiteral("LabelInpLL"), QStringLiteral("基準法の積載荷重の入力"));
    LabelSort = label(QStringLiteral("LabelSort"), QStringLiteral("リストの並べ替え"));

    FieldGrid = new QGridLayout;
    QGridLayout* grid = FieldGrid;
    int r = 0;
    grid->addWidget(new QLabel(QStringLiteral("室名"), this), r, 0);
    grid->addWidget(EditRoom, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("スラブ符号"), this), r, 0);
    auto* marks = new QHBoxLayout;
    for (QLineEdit* e : EditMark) marks->addWidget(e);
    marks->addStretch();
    grid->addLayout(marks, r++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("固定荷重 kN/m2"), this), r++, 0);
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(CboDL[i], r, 1);
        grid->addWidget(EditDL[i], r++, 2);
    }
    grid->addWidget(new QLabel(QStringLiteral("合計 kN/m2"), this), r, 1);
    grid->addWidget(LabelDL, r, 2);
    grid->addWidget(ChkOpt, r++, 3);
    const char* live[4] = {"床スラブ用", "小梁用", "架構用", "地震力用"};
    grid->addWidget(new QLabel(QStringLiteral("積載荷重 kN/m2"), this), r++, 0);
    for (int j = 0; j < 4; ++j) {
        grid->addWidget(new QLabel(QString::fromUtf8(live[j]), this), r, 1);
        grid->addWidget(EditLL[j], r, 2);
        grid->addWidget(LabelTL[j], r++, 3);
    }
    SnowRow = r;
    grid->addWidget(ChkSnow, r++, 1);
    grid->addWidget(new QLabel(QStringLiteral("荷重の伝達"), this), r, 0);
    grid->addWidget(CboXY, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("スラブ厚 mm"), this), r, 0);
    grid->addWidget(EditThick, r++, 1);
    LinkRow = new QHBoxLayout;
    for (QLabel* l : {LabelCalc, LabelEditName, LabelInpLL, LabelSort}) LinkRow->addWidget(l);
    LinkRow->addStretch();

    auto* all = new QVBoxLayout(this);
    all->addLayout(SharedTop());
    all->addLayout(grid);
    all->addLayout(LinkRow);
    all->addLayout(SharedBottom());

    // EditRoomChange, EditMark1Change; EditDL1Exit.., EditLL1Exit..,
    // ChkOptClick.
    auto stat = [this] { Run([this] { Slab().SetStat(); }); };
    // RegistData insists on the room and the first mark, so typing in these two updates the state.
    // textEdited reports typing by the user and not setText, so filling the fields in ToForm does
    // not set it off.
    connect(EditRoom, &QLineEdit::textEdited, this, stat);
    connect(EditMark[0], &QLineEdit::textEdited, this, stat);
    for (QLineEdit* e : EditDL) connect(e, &QLineEdit::editingFinished, this, &TSlabLoadDlg::LabelCalcClick);
    for (QLineEdit* e : EditLL) connect(e, &QLineEdit::editingFinished, this, &TSlabLoadDlg::LabelCalcClick);
    connect(ChkOpt, &QCheckBox::clicked, this, &TSlabLoadDlg::LabelCalcClick);
    dlg::MakeLink(LabelCalc, [this] { LabelCalcClick(); });
    EditLoadNames = [this] { RunLoadNameDlg(*this); };
    InputLiveLoads = [this] { RunInpLLDlg(*this); };
    // The links call through the members at click time, so a function put there later replaces the
    // standard dialog, and an empty one makes the link do nothing.
    dlg::MakeLink(LabelEditName, [this] {
        if (EditLoadNames) EditLoadNames();
    });
    dlg::MakeLink(LabelInpLL, [this] {
        if (InputLiveLoads) InputLiveLoads();
    });
    dlg::MakeLink(LabelSort, [this] { LabelSortClick(); });
}

void TSlabLoadDlg::SetLoadList() {
    kv::SetLoadList(CboDL, IniPath(), SharedLoadName);
}

void TSlabLoadDlg::FormActivate() {
    ChkSnow->setEnabled(SnowEnabled());
    SetStat();
}

// Whether snow can be entered is asked anew each time the dialog is shown, before the base class
// handles the event.
void TSlabLoadDlg::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void TSlabLoadDlg::LabelSortClick() {
    TSlabLoadForm& form = Slab();
    // An AskOrder that is already set is kept. Otherwise the form, which has no widgets of its
    // own, gets one that opens the shared sort dialog or, without one, a dialog that lives just
    // for that question.
    if (!form.AskOrder)
        form.AskOrder = [this](const QStringList& rooms, std::vector<int>& order) {
            std::unique_ptr<TSortKaiDlg> own;
            if (!SharedSortKai) own = std::make_unique<TSortKaiDlg>(this);
            TSortKaiDlg& d = SharedSortKai ? *SharedSortKai : *own;
            d.setWindowTitle(QStringLiteral("床荷重リストの並べ替え"));
            d.LabelMsg->setText(QStringLiteral("最上行を最初のデータとし、以下、並び順に指定して下さい"));
            if (!d.FillList(rooms)) return false;
            d.move(pos() + QPoint(50, 50));
            if (d.exec() != 1 || d.nDone <= 0) return false;
            order.clear();
            for (int i = 0; i < rooms.size(); ++i) order.push_back(d.iWrk[static_cast<std::size_t>(i)]);
            return true;
        };
    Run([&form] { form.Sort(); });
}

void TSlabLoadDlg::LabelCalcClick() {
    Run([this] { Slab().CalcLoad(true); });
}

void TSlabLoadDlg::AfterRegist() {
    EditRoom->setFocus();
}

void TSlabLoadDlg::FromForm() {
    TSlabLoadForm& f = Slab();
    f.EditRoom = EditRoom->text();
    for (int k = 0; k < 3; ++k) f.EditMark[k] = EditMark[k]->text();
    for (int i = 0; i < 7; ++i) {
        f.CboDL[i] = CboDL[i]->currentText();
        f.StrDL[i] = EditDL[i]->text();
    }
    for (int j = 0; j < 4; ++j) f.StrLL[j] = EditLL[j]->text();
    f.ChkOpt = ChkOpt->isChecked();
    f.ChkSnow = ChkSnow->isChecked();
    // currentIndex is -1 when nothing is selected; without the max, the cast to uint8_t in
    // RegistData would store it as 255.
    f.CboXY = std::max(CboXY->currentIndex(), 0);
    f.EditThick = EditThick->text();
}

void TSlabLoadDlg::ToForm() {
    const TSlabLoadForm& f = Slab();
    EditRoom->setText(f.EditRoom);
    for (int k = 0; k < 3; ++k) EditMark[k]->setText(f.EditMark[k]);
    for (int i = 0; i < 7; ++i) {
        CboDL[i]->setCurrentText(f.CboDL[i]);
        EditDL[i]->setText(f.StrDL[i]);
    }
    for (int j = 0; j < 4; ++j) {
        EditLL[j]->setText(f.StrLL[j]);
        LabelTL[j]->setText(f.LabelTL[j]);
    }
    LabelDL->setText(f.LabelDL);
    ChkOpt->setChecked(f.ChkOpt);
    ChkSnow->setChecked(f.ChkSnow);
    CboXY->setCurrentIndex(f.CboXY >= 0 && f.CboXY < CboXY->count() ? f.CboXY : 0);
    EditThick->setText(f.EditThick);
}

// ---------------------------------------------------------------------------
// The input aids
// ---------------------------------------------------------------------------

void ApplyLiveLoads(TSlabLoadDlg& slab, const QString& row, int method) {
    std::array<QString, 4> fields;
    for (std::size_t j = 0; j < fields.size(); ++j) fields[j] = slab.EditLL[j]->text();
    if (!FillLiveLoads(row, method, fields)) return;
    for (std::size_t j = 0; j < fields.size(); ++j) slab.EditLL[j]->setText(fields[j]);
    // setText does not raise editingFinished, so the totals have to be asked for here.
    slab.LabelCalcClick();
}

void RunInpLLDlg(TSlabLoadDlg& slab) {
    std::unique_ptr<TInpLLDlg> own;
    if (!slab.SharedInpLL) own = std::make_unique<TInpLLDlg>(&slab);
    TInpLLDlg& d = slab.SharedInpLL ? *slab.SharedInpLL : *own;
    d.SetData();
    d.move(slab.pos() + QPoint(100, 100));
    if (d.exec() != 1) return;
    ApplyLiveLoads(slab, d.CboLL->currentText(), d.CboMethod->currentIndex());
}

bool StoreLoadNames(TSlabLoadDlg& slab, const QStringList& names) {
    // Passing the combos instead of the dialog selects another overload, so this does not call
    // itself; RunLoadNameDlg below works the same way.
    return StoreLoadNames(slab.CboDL, names, slab.IniPath());
}

void RunLoadNameDlg(TSlabLoadDlg& slab) {
    RunLoadNameDlg(slab, slab.CboDL, slab.IniPath(), slab.SharedLoadName);
}

} // namespace kv
