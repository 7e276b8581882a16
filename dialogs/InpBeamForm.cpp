// The widget-free working of the girder dialog: filling the controls from
// the working rows, the enabling of the groups and the OK checks.
#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/InpBeam.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

QString Number(double v) {
    return kv::FloatToStr(v);
}

// A combo index that its list holds, else the first item.
int InRange(int index, int count) {
    return index >= 0 && index < count ? index : 0;
}

// Gives false after the warning, so a check can show its message and end the OK in one return
// statement.
bool Refuse(const char* message) {
    kv::ShowWarning(QString::fromUtf8(message));
    return false;
}

} // namespace

// Collects the occupied slots (user number not -1) as pairs and sorts them by user number, then by
// slot. The next free number is one above the highest and gaps are not reused: numbers 2 and 5
// give 6, an empty list gives 1.
QStringList MemberLoadNames(int32_t& nextUserNum) {
    QStringList names;
    std::vector<std::pair<int, int>> used; // user number, slot
    for (int s = 0; s < kListCount; ++s)
        if (MemberLoad[s].UserNum != -1) used.emplace_back(MemberLoad[s].UserNum, s);
    std::sort(used.begin(), used.end());
    int highest = 0;
    for (const auto& [user, slot] : used) {
        names << kv::MakeListEntry(QString::number(user), slot);
        highest = std::max(highest, user);
    }
    nextUserNum = highest + 1;
    return names;
}

void TInpBeamForm::FillLoadItems() {
    LoadItems = QStringList{QStringLiteral("なし")};
    // "なし" takes item 0, so item i always belongs to TempName[i - 1]. Both lists must be refilled
    // together.
    for (const QString& entry : TempName) LoadItems << kv::ListEntryName(entry);
}

// Turns a combo position into the slot behind it by reading the part after the semicolon: the
// entry "3;12" gives 12. A position outside TempName, or an entry without a readable slot, gives
// -1 just like "なし".
int TInpBeamForm::LoadListIndex(int index) const {
    if (index < 1 || index > TempName.size()) return -1;
    const QString& entry = TempName[index - 1];
    const int at = entry.indexOf(QLatin1Char(';'));
    int slot = -1;
    if (at < 0 || !kv::ParseInteger(entry.mid(at + 1), slot)) return -1;
    return slot;
}

int TInpBeamForm::LoadUserNumber(int index) const {
    if (index < 1 || index >= LoadItems.size()) return 0;
    int n = 0;
    return kv::ParseInteger(LoadItems[index], n) ? n : 0;
}

// Temp[9] holds the MemberLoad slot and not the combo position. An index outside the list falls
// back to "なし" and so stores -1.
void TInpBeamForm::LoadNumClick(int index) {
    LoadNum = InRange(index, static_cast<int>(LoadItems.size()));
    Temp[9] = static_cast<int16_t>(LoadListIndex(LoadNum));
}

void TInpBeamForm::RefillLoads(const QStringList& names, int32_t nextUserNum) {
    // The chosen entries by their texts, since deleting an entry moves the
    // later ones and a freed slot may hold another load now.
    const QString chosen = LoadNum >= 1 && LoadNum <= TempName.size() ? TempName[LoadNum - 1] : QString();
    std::array<QString, 4> wind;
    for (int i = 0; i < 4; ++i)
        if (LoadWind[i] >= 1 && LoadWind[i] < LoadItems.size()) wind[i] = LoadItems[LoadWind[i]];
    // The old texts must have been taken before this line, because it replaces the list that the
    // old indexes point into.
    TempName = names;
    FillLoadItems();
    // A vanished entry makes indexOf give -1, which the + 1 turns into 0, "なし". The whole text
    // with its slot is compared, so a load with the same number in another slot does not count as
    // the chosen one.
    LoadNum = chosen.isEmpty() ? 0 : static_cast<int>(TempName.indexOf(chosen)) + 1;
    Temp[9] = static_cast<int16_t>(LoadListIndex(LoadNum));
    // The wind loads are matched by user number alone, as that is all their items show. A number
    // no longer in the list falls back to item 0.
    for (int i = 0; i < 4; ++i)
        LoadWind[i] = wind[i].isEmpty() ? 0 : std::max<int>(0, LoadItems.indexOf(wind[i]));
    LoadUserNum = nextUserNum;
}

// Fills the controls from the working rows. The combo lists and their counts must be set first,
// since indexes beyond them become 0. The edits that are filled only under a condition are cleared
// first, so nothing stays from the girder shown before. LoadNum and MatCtrl are not touched here.
void TInpBeamForm::SetData() {
    Edit22.clear();
    Edit23.clear();
    Edit28.clear();
    Edit39.clear();
    Edit40.clear();
    EditBane.clear();
    EditZodai.clear();
    EditGoiki1.clear();
    EditGoiki2.clear();
    for (QString& e : EditOpen1) e.clear();
    for (QString& e : EditOpen2) e.clear();
    ChkZodai = ChkGoiki = false;

    // Wall.
    if (Temp[0] < 0) {
        WallExist = false;
        WallInput = WallMethod = Slit = WallBar = 0;
        WallOpt = false;
        Edit1.clear();
        Edit2.clear();
    } else {
        WallExist = true;
        WallInput = InRange(Temp[0], 7);
        WallMethod = InRange(Temp[10], 4);
        // The last digit of Temp[14] is the slit choice and the digits before it are UserSlit, as
        // Ok packs them: 123 is choice 3 with UserSlit 12.
        Slit = InRange(Temp[14] % 10, 4);
        WallOpt = Temp[29] != 0;
        WallBar = InRange(Temp[30], WallBarCount);
        Edit1 = QString::number(Temp[1]);
        // The finish weight is stored in thousandths: 1500 shows as 1.5.
        Edit2 = Number(Temp[2] / 1000.0);
    }
    // Brace.
    Edit8.clear();
    if (Temp[7] < 0) {
        BraceExist = false;
        BraceType = BraceList = 0;
    } else {
        BraceExist = true;
        BraceType = InRange(Temp[7], 4);
        BraceList = InRange(Temp[31], BraceListCount);
        // The area is stored in tenths and shown only for list item 0, where the section is typed
        // instead of picked.
        if (BraceList == 0) Edit8 = Number(Temp[8] / 10.0);
    }
    // Openings.
    for (int i = 0; i < 4; ++i) {
        EditOpen1[i] = QString::number(Temp[3 + i]);
        if (Temp[16 + i] >= 0) EditOpen2[i] = QString::number(Temp[16 + i]);
    }
    // Cantilever slab and self-weight.
    CantiInfo = InRange(Temp[20], 3);
    CantiSlab = InRange(Temp[21], static_cast<int>(CantiSlabItems.size()));
    Edit22 = QString::number(Temp[22]);
    // A negative value, such as the -2 of an item not given, shows as 0.
    Edit28 = Number(std::max<int>(0, Temp[28]) / 100.0);
    Edit39 = QString::number(Temp[39]);
    Edit40 = QString::number(Temp[40]);
    ChkSlab = Temp[44] == 1;
    Edit23 = Number(Temp[23] / 100.0);
    // Joints: the spring in whole units and thousandths.
    LeftPin = InRange(Temp[24], 2);
    RightPin = InRange(Temp[25], 2);
    // Temp[26] = 12 and Temp[27] = 345 make 12345, shown as 12.345. A sum below 1 leaves the edit
    // blank.
    const int f = 1000 * Temp[26] + Temp[27];
    if (f >= 1) EditBane = Number(f / 1000.0);
    // Wind.
    Wind = InRange(TempWind[0], 3);
    // TempWind[5..8] must hold combo indexes on the way in, while Ok leaves user numbers there.
    // The row that Ok produced therefore has to be converted before it is loaded again.
    for (int i = 0; i < 4; ++i) {
        EditW[i] = Number(TempWind[1 + i] / 100.0);
        LoadWind[i] = InRange(TempWind[5 + i], static_cast<int>(LoadItems.size()));
    }
    // Direct stiffness.
    if (Temp[41] >= 0) {
        ChkZodai = true;
        EditZodai = Number(Temp[41] / 100.0);
    }
    // One non-negative value of the pair is enough to tick the box, and then both are shown.
    if (Temp[42] >= 0 || Temp[43] >= 0) {
        ChkGoiki = true;
        EditGoiki1 = QString::number(Temp[42]);
        EditGoiki2 = QString::number(Temp[43]);
    }
    // A cantilever slab needs a floor-load mark.
    if (CantiSlabItems.isEmpty()) bSel[kGrpCanti] = false;
    // Has to follow the change of bSel above, because EnableGroups copies bSel and the next call
    // keeps that copy.
    EnableGroups();
    UpdateDependentControls();
}

void TInpBeamForm::EnableGroups() {
    Stat.Group = bSel;
}

// Rebuilds Stat from nothing except the group flags, so whatever is not switched on below is off
// or hidden. To be called again after a change to any control value read here.
void TInpBeamForm::UpdateDependentControls() {
    const auto group = Stat.Group;
    Stat = {};
    Stat.Group = group;
    Stat.OpenLabel = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    if (bSel[kGrpWall]) {
        Stat.WallParts = WallExist;
        const QString t = Edit1.trimmed();
        // The slit choice needs a wall whose thickness text is neither blank nor "0".
        Stat.Slit = WallExist && !t.isEmpty() && t != QLatin1String("0");
        Stat.SlitLink = Stat.Slit && Slit == kSlitUser;
        if (WallExist) {
            switch (WallInput) {
            case 0:
                Stat.WallPicture = 1;
                break;
            case 1:
            case 2:
                Stat.WallPicture = 2;
                for (int i = 0; i < 4; ++i) Stat.OpenShown[i] = true;
                if (WallInput == 2) {
                    Stat.OpenLabel = {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1"),
                                      QStringLiteral("D1")};
                    for (int i = 4; i < 8; ++i) Stat.OpenShown[i] = true;
                }
                break;
            case 3:
            case 4:
            case 5:
                // Wing walls, spandrel and hanging walls and wall strips are
                // sized by A and B (the strip's B is its length).
                Stat.WallPicture = WallInput;
                Stat.OpenShown[0] = Stat.OpenShown[1] = true;
                break;
            case kWallMultiOpen:
                Stat.InpOpenShown = true;
                break;
            default:
                break;
            }
        }
        Stat.BraceParts = BraceExist;
        // Item 0 of the brace list means a typed area, so only then is the area edit enabled.
        Stat.BraceArea = BraceExist && BraceList == 0;
    }
    if (bSel[kGrpCanti]) {
        Stat.CantiParts = CantiInfo != 0;
        Stat.CantiPicture = CantiInfo;
        Stat.Canti3 = CantiInfo != 0;
    }
    // Joint choice 1 at either end is the one that takes a spring value; Ok uses the same
    // condition.
    if (bSel[kGrpPin]) Stat.Spring = LeftPin == 1 || RightPin == 1;
    if (bSel[kGrpWind]) Stat.WindCoef = Wind != 0;
    if (bSel[kGrpDirect]) {
        Stat.Zodai = ChkZodai;
        Stat.Goiki = ChkGoiki;
    }
}

// Checks the ticked groups and writes their values, stopping at the first refusal. Temp is
// overwritten from the start, so after false it is only partly filled and must not be used as a
// result. UserSlit and TempWallOpen are inputs here, and TempWind keeps its old values when the
// wind group is not ticked.
bool TInpBeamForm::Ok() {
    Temp.fill(kNotGiven);
    // These two are 0 and not -2 when the cantilever group is off or has no slab.
    Temp[39] = Temp[40] = 0;
    nMatCtrl = 0;
    bool error = false;
    float v = 0;
    // Reads an edit; the first failure ends the pass (its message shown).
    auto read = [&](const QString& text, bool nonNegative) {
        // The number read lands in the shared v, so each put has to follow its own read before the
        // next one replaces it.
        return kv::CheckRealValue(text, v, error, nonNegative) && !error;
    };
    // Stores a scaled value into a SmallInt item, refusing what does not fit.
    auto put = [&](int16_t& item, double scaled) { return dlg::FitShort(scaled, item); };
    auto rounded = [&](double factor) {
        return static_cast<double>(kv::Round(static_cast<double>(v) * factor));
    };

    // 0: mark.
    if (bSel[kGrpMark] && MatCtrl) nMatCtrl = 1;

    // 1: wall.
    if (bSel[kGrpWall]) {
        if (WallExist) {
            if (!read(Edit1, true) || !put(Temp[1], rounded(1))) return false;
            if (!read(Edit2, true)) return false;
            // Stored in thousandths, 30.0 becomes 30000, which still fits the 16-bit item with its
            // limit of 32767.
            if (v > 30.0f) return Refuse("「壁の仕上げ重量」の値が大きすぎます");
            if (!put(Temp[2], rounded(1000))) return false;
            // All eight opening edits are read for every kind of wall, including those that do not
            // show them, so hidden texts must be readable too.
            for (int i = 0; i < 4; ++i)
                if (!read(EditOpen1[i], true) || !put(Temp[3 + i], rounded(1))) return false;
            for (int i = 0; i < 4; ++i)
                if (!read(EditOpen2[i], true) || !put(Temp[16 + i], rounded(1))) return false;
            const int kind = WallInput;
            Temp[0] = static_cast<int16_t>(kind);
            Temp[10] = static_cast<int16_t>(WallMethod);
            // Either value alone is enough: a wall of thickness 0 with a finish weight passes.
            if (Temp[1] + Temp[2] == 0) return Refuse("壁厚または仕上重量のいずれかを入力してください");
            // Only B and D must be non-zero; A and C may be 0.
            if ((kind == 1 || kind == 2) && (Temp[4] == 0 || Temp[6] == 0))
                return Refuse("開口寸法を入力してください");
            // For A1 = 3000 and A2 = 500 all four values change places, so each opening keeps its
            // own measures.
            if (kind == 2) {
                if (Temp[17] == 0 || Temp[19] == 0) return Refuse("開口寸法を入力してください");
                // The first opening is the one with the smaller A.
                if (Temp[3] >= Temp[16])
                    for (int i = 0; i < 4; ++i) std::swap(Temp[3 + i], Temp[16 + i]);
            }
            if (kind == 5 && Temp[4] == 0) return Refuse("壁の長さを入力してください");
            if (kind == kWallMultiOpen && TempWallOpen[0] == 0)
                return Refuse("最低1つの壁開口を入力してください");
            if (Slit == kSlitUser) {
                if (kind != 1 && kind != 2)
                    return Refuse("剛性算入の個別指定が行えるのは「開口壁」の場合のみです");
                // UserSlit 12 is stored as 123; SetData gets the choice back with % 10.
                Temp[14] = static_cast<int16_t>(10 * UserSlit + kSlitUser);
            } else if (Slit == kSlitPartial && (kind == 1 || kind == 2)) {
                return Refuse("開口壁に部分スリットは指定できません");
            } else {
                Temp[14] = static_cast<int16_t>(Slit);
            }
            Temp[29] = WallOpt ? 1 : 0;
            Temp[30] = static_cast<int16_t>(WallBar);
        } else {
            // -1 says that there is no wall, unlike -2, which says that nothing was given. Temp[1]
            // stays -2 here, so the brace checks below find no wall thickness.
            Temp[0] = -1;
        }
        // 1: brace.
        if (BraceExist) {
            Temp[7] = static_cast<int16_t>(BraceType);
            Temp[31] = static_cast<int16_t>(BraceList);
            if (BraceList > 0) {
                // Only a wall thickness excludes a brace; a wall with nothing but a finish weight
                // may have one.
                if (Temp[1] > 0) return Refuse("壁とプレース断面を同時に指定することはできません");
            } else {
                if (!read(Edit8, true)) return false;
                // Cuts to tenths instead of rounding: 12.39 gives 123. The 0.01 makes up for float
                // values just below a tenth, as 0.7 is held as 0.69999999 and would otherwise give
                // 6.
                if (!put(Temp[8], std::trunc(static_cast<double>(v) * 10.0 + 0.01))) return false;
                if (Temp[8] == 0) return Refuse("プレース断面積を入力してください");
                if (Temp[8] > 0 && Temp[1] > 0)
                    return Refuse("壁とプレース断面を同時に指定することはできません");
            }
        } else {
            Temp[7] = -1;
        }
    }

    // 2: additional member load.
    if (bSel[kGrpLoad]) Temp[9] = static_cast<int16_t>(LoadListIndex(LoadNum));

    // 4: cantilever slab.
    if (bSel[kGrpCanti]) {
        Temp[20] = static_cast<int16_t>(CantiInfo);
        // Without a slab only Temp[20] and Temp[44] are written, and the edits are not read.
        if (CantiInfo != 0) {
            const QString mark =
                CantiSlab >= 0 && CantiSlab < CantiSlabItems.size() ? CantiSlabItems[CantiSlab] : QString();
            // The combo leaves out emptied entries, so its position is not the SlabName index and
            // the mark is looked up by its text. SetData in turn expects a combo position in
            // Temp[21].
            Temp[21] = static_cast<int16_t>(kv::FindListEntry(SlabName, mark));
            if (!read(Edit22, true) || !put(Temp[22], rounded(1))) return false;
            if (Temp[22] == 0) return Refuse("片持スラブの出の長さを入力してください");
            if (!read(Edit28, false) || !put(Temp[28], rounded(100))) return false;
            if (!read(Edit39, false) || !put(Temp[39], rounded(1))) return false;
            if (!read(Edit40, false) || !put(Temp[40], rounded(1))) return false;
        }
        Temp[44] = ChkSlab ? 1 : 0;
    }

    // 3: self-weight increase.
    if (bSel[kGrpWeight]) {
        if (!read(Edit23, false) || !put(Temp[23], rounded(100))) return false;
        // The rate is stored in hundredths, so 1.0 is 100.
        if (Temp[23] < 100) return Refuse("自重の割増し率を 1.0 未満にすることはできません");
    }

    // 5: joints; the spring in whole units and thousandths.
    if (bSel[kGrpPin]) {
        Temp[24] = static_cast<int16_t>(LeftPin);
        Temp[25] = static_cast<int16_t>(RightPin);
        Temp[26] = Temp[27] = 0;
        if (LeftPin == 1 || RightPin == 1) {
            if (!read(EditBane, true)) return false;
            // For 12.3456 n is 123456, giving 12 and 3456 * 0.1 rounded to 346. For 12.9996 the
            // second part becomes 1000, which SetData still adds up to 13.
            const auto n = static_cast<int64_t>(std::trunc(static_cast<double>(v) * 10000.0 + 0.01));
            Temp[26] = static_cast<int16_t>(n / 10000);
            Temp[27] = static_cast<int16_t>(kv::Round(static_cast<double>(n % 10000) * 0.1));
        }
    }

    // 6: wind.
    if (bSel[kGrpWind]) {
        TempWind[0] = static_cast<int16_t>(Wind);
        for (int i = 0; i < 4; ++i)
            if (!read(EditW[i], false) || !put(TempWind[1 + i], rounded(100))) return false;
        // Stores the user numbers shown in the combos, with 0 for "なし", and not slots as Temp[9]
        // does.
        for (int i = 0; i < 4; ++i) TempWind[5 + i] = static_cast<int16_t>(LoadUserNumber(LoadWind[i]));
    }

    // 7: direct stiffness.
    if (bSel[kGrpDirect]) {
        // -1 marks a value as not specified in a ticked group, and SetData then leaves its check
        // box off.
        Temp[41] = Temp[42] = Temp[43] = -1;
        if (ChkZodai) {
            if (!read(EditZodai, false) || !put(Temp[41], rounded(100))) return false;
            if (Temp[41] < 100) return Refuse("剛性増大率を 1.0 未満にすることはできません");
        }
        if (ChkGoiki) {
            if (!read(EditGoiki1, false) || !put(Temp[42], rounded(1))) return false;
            if (!read(EditGoiki2, false) || !put(Temp[43], rounded(1))) return false;
        }
    }
    return true;
}

} // namespace kv6
