// The report run: preparation (inventory, print flags, texts), the choice
// of the next job, the dispatcher and the page geometry.
#include "common/ListEntry.h"
#include "dialogs/Profile.h"
#include "model/CalcRoute.h"
#include "model/CheckMessages.h"
#include "model/DesignDefaults.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ReportHeader.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"
#include "report/WindDetail.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

// lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, whatever the current
// rounding mode.
int RoundInt(double v) {
    return static_cast<int>(std::lround(v));
}

// A single counted change is enough to make a result set unusable, even if its flag is still set.
// SetJobFlags uses this to gate whole ranges of jobs.
bool ResultsValid(bool valid, int32_t changes) {
    return valid && changes < 1;
}

bool SnowOn() {
    return SnowOpt[kSnowKind] > 0 && SnowOpt[kSnowCaseDone] > 0;
}

bool MatOn() {
    return BetaOpt[kBetaOn] > 0 && BetaOpt[kBetaCaseDone] > 0;
}

// Entry of a "name;slot" list, or -1 when the index or the slot is out of range.
int ListSlot(const QStringList& names, int index, int count) {
    // The index is checked before names[index] is read. The slot is then held to both the list's
    // last used slot and the array size, so a caller that has ruled out -1 can index the section
    // table directly. A slot equal to count is accepted because the lists run from 0 to count
    // inclusive.
    if (index < 0 || index >= names.size()) return -1;
    const auto n = kv::TryListEntryNumber(names[index]);
    if (!n || *n < 0 || *n > count || *n >= kListCount) return -1;
    return *n;
}

// A MemberLoad entry with a positive number.
bool LoadedEntry(int entry) {
    // The range tests must stay ahead of the array access, as grid rows may hold -1 or a stale
    // number. nMemberLoad is the highest used index, not a count, hence the <=.
    return entry >= 0 && entry <= nMemberLoad && entry < kListCount && MemberLoad[entry].UserNum > 0;
}

// How a job's flag is decided: sel (chosen), a data condition, a copy of
// another job's normal flag, fixed values.
enum TRule : int16_t { rSel, rData, rCopy, rOne, rZero, rSelOwn, rItem };
// A rule for each of the two flag columns. The "Of" fields matter only with rCopy. For the
// standardized column, rSelOwn needs both the user's choice and the job's own normal flag, while
// rItem looks at the user's choice alone.
struct TJobRule {
    TRule normal;
    int16_t normalOf; // job copied (rCopy)
    TRule standard;
    int16_t standardOf;
};

// The job table's rules: normal and standardized.
std::array<TJobRule, 119> MakeRules() {
    std::array<TJobRule, 119> r{};
    // The default for a job is "user's choice" in a normal run and a fixed 1 in a standardized
    // one. The lines below override it, so this loop has to come first.
    for (auto& x : r) x = {rSel, 0, rOne, 0};
    auto data = [&](std::initializer_list<int> jobs) {
        for (int j : jobs) r[j].normal = rData;
    };
    data({3, 4, 6, 7, 8, 9, 10, 11, 12, 16, 23, 24, 25, 26, 29, 31, 37, 38, 41, 42, 43, 46, 51, 56, 65, 66,
          68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 111});
    // Each of these follows the job just before it, for example 44 follows 43. SetJobFlags walks
    // the jobs upwards, so the copied flag is already decided when it is read.
    for (int j : {40, 44, 48, 50, 62, 64, 67, 92, 95, 102}) r[j].normal = rCopy, r[j].normalOf = int16_t(j - 1);
    for (int j : {15, 17, 33, 34, 58, 59, 65, 88, 107, 114}) r[j].standard = rZero;
    for (int j : {3, 4, 41, 56}) r[j].standard = rSelOwn;
    for (int j : {54, 57, 82, 84, 93, 97, 105}) r[j].standard = rItem;
    auto copyStd = [&](int j, int of) {
        r[j].standard = rCopy;
        r[j].standardOf = int16_t(of);
    };
    // A job copying itself takes its own normal flag into the standardized column: it prints there
    // only if its data condition held.
    for (int j : {8, 9, 10, 11, 12, 24, 25, 69, 70, 71, 72, 73, 74, 75, 76}) copyStd(j, j);
    copyStd(42, 41);
    copyStd(44, 43);
    copyStd(67, 66);
    copyStd(92, 91);
    copyStd(95, 94);
    copyStd(102, 101);
    return r;
}

const std::array<TJobRule, 119>& Rules() {
    // The table is built on the first call and shared afterwards; C++ guarantees that a local
    // static is initialized once.
    static const auto rules = MakeRules();
    return rules;
}

} // namespace

// Column 1 of the flags belongs to the standardized run and column 0 to the normal run. A job
// number outside the array counts as not printing.
int TPrintForm::JobFlag(int j) const {
    if (j < 0 || j >= 128) return 0;
    return nPrnJob[j][bPrnStandard ? 1 : 0];
}

// ---------------------------------------------------------------------------
// Inventory
// ---------------------------------------------------------------------------

void TPrintForm::CountWallBar(int kind) {
    // With round bars, one shared slot takes the count and the bar kind is not looked at, so this
    // test comes before the range check on kind.
    if (MatOpt[kMatRoundSlabBars] == 1) {
        ++UsedBar[16];
        return;
    }
    // Deformed wall bar kinds 0..8: one or two bar sizes each.
    static const int sizes[9][2] = {{0, -1}, {0, 1}, {1, -1}, {1, 2}, {2, -1}, {2, 3}, {3, -1}, {4, -1}, {5, -1}};
    if (kind < 0 || kind > 8) return;
    // A second entry of -1 means there is only one size. Kind 3, for example, is {1, 2} and raises
    // UsedBar[1] and UsedBar[2]; kind 4 is {2, -1} and raises UsedBar[2] alone.
    for (int s : sizes[kind])
        if (s >= 0) ++UsedBar[s];
}

// Works on the floor that is currently loaded in the model globals, so LoadFloor(f) must have run.
// It adds to values that GetPrnJob has cleared; calling it twice for a floor would double the
// counts.
void TPrintForm::CountFloor(int f) {
    // The top level has no storey above it, so columns, walls and braces are left out there.
    const bool storey = f < JikuKaiNum[2];
    auto& w = PrnKaiWrk[f];

    // Sections of the floor's lists.
    if (storey) w[0] = static_cast<int32_t>(ColumnName.size());
    // Counts the girder entries whose item 22 is not positive. An entry without a valid slot is
    // counted too, and testing s first keeps -1 from being used as an index.
    for (int i = 0; i < BeamName.size(); ++i) {
        const int s = ListSlot(BeamName, i, nBeamList);
        if (s < 0 || BeamList[s][22] <= 0) ++w[1];
    }
    // Item 2 is a maximum, not a count: it ends as the highest load number in use, or 0 if there
    // is none.
    for (int i = 0; i <= nMemberLoad && i < kListCount; ++i) w[2] = std::max(w[2], MemberLoad[i].UserNum);
    CountFloorMembers(f);
    CountFloorHeader(f);
    CountFloorMaterials(f);
}

// The members and nodes of floor f on the grid (walls, braces, loads,
// moved and sliding nodes, openings, weights), the floor framings' loaded
// sub-beams, the lift of the top floor and the floor of the reactions.
void TPrintForm::CountFloorMembers(int f) {
    const int top = JikuKaiNum[2];
    const int nX = LastAxis(0), nY = LastAxis(1);
    const bool storey = f < top;
    auto& w = PrnKaiWrk[f];
    // A null result covers both a row number outside the table and a row without a section, so the
    // code below needs just one test.
    auto beamRow = [](int row) -> const BeamRow* {
        return row >= 0 && row < static_cast<int>(BeamInfo.size()) && BeamInfo[row][kBeamSection] >= 0 ? &BeamInfo[row]
                                                                                                        : nullptr;
    };
    auto colRow = [](int row) -> const ColumnRow* {
        return row >= 0 && row < static_cast<int>(ColumnInfo.size()) && ColumnInfo[row][kColSection] >= 0
                   ? &ColumnInfo[row]
                   : nullptr;
    };

    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            const GridPoint& p = NodeInfo[x][y];
            for (int d = 0; d < 2; ++d) {
                // A girder is stored at its starting node, so none starts on the last axis of its
                // own direction. With X axes 0 to 3, X girders start at 0, 1 or 2.
                if ((d == 0 && x >= nX) || (d == 1 && y >= nY)) continue;
                const BeamRow* b = beamRow(p[d == 0 ? kNodeBeamX : kNodeBeamY]);
                if (!b) continue;
                const BeamRow& g = *b;
                if (storey && g[kBeamWall] != -1) ++w[3];
                if (storey && g[kBeamBrace] != -1) ++w[4];
                if (g[kBeamWall] == 6) bMultiOpening = true;
                // Loads count on the top level as well, unlike walls and braces. An X girder can
                // add two to item 5: one for its load entry and one for the pair of items 20 and
                // 28.
                if (LoadedEntry(g[kBeamLoad])) ++w[5];
                if (d == 0 && g[20] > 0 && g[28] > 0) ++w[5];
                // Both sums must be positive; a value in just one of the two pairs does not count.
                if (g[24] + g[25] > 0 && g[26] + g[27] > 0) ++w[9];
                if (g[23] > 100) ++w[10];
            }
            if (p[kNodeLoad] >= 0 && p[kNodeLoad] <= nNodeLoad && p[kNodeLoad] < kNodeLoadCount &&
                NodeLoadList[p[kNodeLoad]].Flag > 0)
                ++w[6];
            if (p[kNodeMoveDir] > 0 || p[kNodeLevel] != 0) ++w[7];
            if (p[kNodeSupport] == 5 || p[kNodeSupport] == 6) ++w[8];
            // Starts from 0 and takes the maximum, so lowered nodes do not reduce it. GetPrnJob
            // later adds it to the frame heights.
            if (f == top) nMaxNodeLift = std::max<int32_t>(nMaxNodeLift, p[kNodeLevel]);
            // Floors are visited upwards, so the last assignment wins and the highest matching
            // floor remains. It stays 0 if no floor above 0 matches.
            if (f > 0 && p[kNodeState] == 0 && p[kNodeSupport] > 2) HanryokuKai = f;
            if (!storey) continue;
            const ColumnRow* c = colRow(p[kNodeColumn]);
            if (!c) continue;
            const ColumnRow& r = *c;
            if (LoadedEntry(r[kColLoad])) {
                ++w[5];
                ++nColumnLoadKai;
            }
            // The two groups of column items are tested separately, so one column can add two to
            // item 9.
            if (r[6] + r[7] > 0 && r[8] + r[9] > 0) ++w[9];
            if (r[10] + r[11] > 0 && r[12] + r[13] > 0) ++w[9];
            if (r[kColWeight] > 100) ++w[10];
            if (r[kColAngle] != 0) ++w[11];
        }
    }
    // Floor framings: sub-beams that carry an additional member load.
    for (int s = 0; s <= nSlabInfo && s < kSlabInfoCount; ++s) {
        // Framings with a negative item 23 are skipped whole, before their sub-beams are looked
        // at.
        if (SlabInfo[s].Data[23] < 0) continue;
        for (const auto& sb : SlabInfo[s].Beam)
            if (sb[0] >= 0 && LoadedEntry(sb[8])) ++w[5];
    }
}

// The floor's values of the header (PrnKaiWrk 12, 13, 22 to 29 and
// KaiTmp) and the user seismic coefficients.
void TPrintForm::CountFloorHeader(int f) {
    const int top = JikuKaiNum[2];
    auto& w = PrnKaiWrk[f];
    w[12] = KaiBasic[kFloorSlabThick];
    const int slab = KaiBasic[kFloorStdRoom];
    // Slot 0 is a valid slab, so "no slab" has to be -1. An unused entry, marked by Mark[0] == -1,
    // is treated like a slot out of range.
    w[13] = (slab >= 0 && slab <= nSlabList && slab < kListCount && SlabList[slab].Mark[0] != -1) ? slab : -1;
    // The order of this list fixes which value lands in which of the items 22 to 29; reordering it
    // shifts the meaning of those items.
    const int hdr[8] = {kFloorRefColumnX, kFloorRefColumnY, kFloorWeight1, kFloorWeight1X, kFloorWeight1Y, kFloorWeight2, kFloorWeight2X, kFloorWeight2Y};
    for (int k = 0; k < 8; ++k) w[22 + k] = KaiBasic[hdr[k]];

    // Per-floor values of the header.
    auto& t = KaiTmp[f];
    const auto& b = KaiBasic;
    // Values divided by 100 are stored as whole hundredths: 245 becomes 2.45. The finishes, depths
    // and added forces are taken over unscaled.
    t[0] = b[kFloorColumnWeight] / 100.0f;
    t[1] = b[kFloorWallWeight] / 100.0f;
    t[2] = b[kFloorBeamWeight] / 100.0f;
    t[3] = b[kFloorColumnFinish];
    t[4] = b[kFloorBeamFinish];
    // The fire cover values count only while the cover is switched on; otherwise 0 is given even
    // if numbers are still stored.
    t[5] = b[kFloorFireCover] >= 1 ? b[kFloorColumnFire] : 0;
    t[6] = b[kFloorFireCover] >= 1 ? b[kFloorBeamFire] : 0;
    t[7] = b[kFloorSteelBeamFactor] / 100.0f;
    t[8] = b[kFloorBeamDepth];
    t[9] = b[kFloorSubBeamWeight] / 100.0f;
    t[10] = b[kFloorSeismicUpX] / 100.0f;
    t[11] = b[kFloorSeismicUpY] / 100.0f;
    t[12] = b[kFloorAddForceX];
    t[13] = b[kFloorAddForceY];
    // Relies on four consecutive item numbers starting at kFloorShearWallX, just as the next loop
    // relies on two starting at kFloorZWallX.
    for (int k = 14; k <= 17; ++k) t[k] = b[kFloorShearWallX + k - 14] / 100.0f;
    for (int k = 18; k <= 19; ++k) {
        const int item = b[kFloorZWallX + k - 18];
        // The sign of the item selects its meaning. Without the direct option, 150 gives 1.5 and
        // anything below 1 gives the neutral factor 1.0. With it, only items below 1 are used, by
        // magnitude: -30 gives 0.30, and a positive item gives 0.
        if (MatOpt[kMatZWallDirect] == 0)
            t[k] = item < 1 ? 1.0f : item / 100.0f;
        else
            t[k] = item < 1 ? std::abs(item) / 100.0f : 0.0f;
    }
    // The sign carries the light-concrete mark: a strength of 24 is stored as -24 when the mark is
    // set.
    t[20] = b[kFloorLightConcrete] == 1 ? -b[kFloorFc] : b[kFloorFc];
    t[21] = b[kFloorWallFinish];

    // 100 stands for a factor of 1.00, so only a real increase counts. This test and the next are
    // independent, and one floor can add two.
    if (f < top && (b[kFloorSeismicUpX] > 100 || b[kFloorSeismicUpY] > 100)) ++nUserEq;
    if (f < top && (b[kFloorAddForceX] != 0 || b[kFloorAddForceY] != 0 || b[kFloorWeight1] > 0)) ++nUserEq;
}

// The steel grades, shapes and bar sizes of the floor's girder and column
// sections.
void TPrintForm::CountFloorMaterials(int f) {
    const bool storey = f < JikuKaiNum[2];
    // Steel grades and bars of the girder sections.
    auto grade = [](int item, int fallback) { return item <= 0 ? fallback : item - 1; };
    // The second index is the use: 0 and 1 for the two girder grades, 2 for columns, 3 for box and
    // 4 for pipe columns; GetPrnJob fills 5 for braces. Grades outside 0 to 12 are dropped.
    auto addSteel = [this](int g, int use) {
        if (g >= 0 && g <= 12) ++UsedSteel[g][use];
    };
    auto addBar = [this](int size) {
        if (size >= 0 && size <= 16) ++UsedBar[size];
    };
    // Counts are per list entry, not per member placed on the grid. They show which materials
    // occur, not how much of them is used.
    for (int i = 0; i < BeamName.size(); ++i) {
        const int s = ListSlot(BeamName, i, nBeamList);
        if (s < 0) continue;
        const auto& e = BeamList[s];
        if (DesignOptA[kDesSteelBeams] + DesignOptA[kDesSRCBeams] > 0) {
            if (e[0] == 1) {
                // Grade items hold the grade plus one, so 3 means grade 2, and 0 or less takes the
                // building's default. The default is already a plain grade and is not reduced by
                // one.
                addSteel(grade(e[23], MatOpt[kMatSteelBeam]), 0);
                addSteel(grade(e[24], MatOpt[kMatSteelBeamCentre]), 1);
            } else if (e[0] == 2) {
                addSteel(grade(e[38], MatOpt[kMatSteelBeam]), 0);
                addSteel(grade(e[39], MatOpt[kMatSteelBeamCentre]), 1);
            }
        }
        if (DesignOptA[kDesRCBeams] + DesignOptA[kDesSRCBeams] > 0 && (e[0] == 0 || e[0] == 2)) {
            // A negative bar item means no bar and is skipped even with round bars. Otherwise
            // round main bars share slot 15 and round stirrups slot 16, the slot that CountWallBar
            // uses as well.
            if (e[7] >= 0) addBar(MatOpt[kMatRoundBeamBars] != 0 ? 15 : e[7]);
            if (e[8] >= 0) addBar(MatOpt[kMatRoundStirrups] != 0 ? 16 : e[8]);
            // Set for each matching section, whether or not it has bars. As floors come in rising
            // order, the highest floor with such a girder remains.
            LastFloorRC = f;
        }
    }
    if (storey) {
        for (int i = 0; i < ColumnName.size(); ++i) {
            const int s = ListSlot(ColumnName, i, nColumnList);
            if (s < 0) continue;
            const auto& e = ColumnList[s];
            if (DesignOptA[kDesSteelColumns] + DesignOptA[kDesSRCColumns] > 0) {
                if (e[0] == 1) {
                    if (e[1] < 2) {
                        addSteel(grade(e[23], MatOpt[kMatSteelColumn]), 2);
                        ++UsedShape[2];
                    } else {
                        // Box (2) and pipe (3) columns: grades 0 and 2 stand
                        // for the cold-formed tubes at 10/12 and 9/11.
                        int g = grade(e[22], MatOpt[kMatSteelTube]);
                        // The change of number follows grade(), so it applies to the building's
                        // default tube grade as well as to a grade given in the section.
                        if (e[1] == 2) g = g == 0 ? 10 : g == 2 ? 12 : g;
                        if (e[1] == 3) g = g == 0 ? 9 : g == 2 ? 11 : g;
                        if (e[1] == 2 || e[1] == 3) {
                            addSteel(g, e[1] == 2 ? 3 : 4);
                            ++UsedShape[e[1] == 2 ? 3 : 4];
                        }
                    }
                } else if (e[0] == 2) {
                    addSteel(grade(e[35], MatOpt[kMatSteelColumn]), 2);
                }
            }
            if (DesignOptA[kDesRCColumns] + DesignOptA[kDesSRCColumns] > 0 && (e[0] == 0 || e[0] == 2)) {
                if (e[8] >= 0) addBar(MatOpt[kMatRoundColumnBars] != 0 ? 15 : e[8]);
                if (e[9] >= 0) addBar(MatOpt[kMatRoundHoops] != 0 ? 16 : e[9]);
                // Shapes are counted for kind 0 only. A kind 2 column adds its bars above but no
                // shape here.
                if (e[0] == 0 && (e[1] == 0 || e[1] == 1)) ++UsedShape[e[1]];
            }
        }
    }
}

// Finds the axis range (items 14 to 17) and the size and offset in mm (18 to 21) of the loaded
// floor. It needs AxisCoord, which GetPrnJob fills before its floor pass.
void TPrintForm::CountPlanExtent(int f) {
    const int nX = LastAxis(0), nY = LastAxis(1);
    auto& w = PrnKaiWrk[f];
    // -1 means nothing found. A floor without members keeps it in all eight items and so has no
    // effect on the largest plan size, which starts at 0.
    for (int k = 14; k <= 21; ++k) w[k] = -1;
    auto used = [](int row, bool beam) {
        if (beam) return row >= 0 && row < static_cast<int>(BeamInfo.size()) && BeamInfo[row][kBeamSection] >= 0;
        return row >= 0 && row < static_cast<int>(ColumnInfo.size()) && ColumnInfo[row][kColSection] >= 0;
    };
    // A negative lower bound means "not set yet" and is replaced outright; a plain minimum would
    // keep the -1. The upper bound needs no such case.
    auto widen = [](int32_t& lo, int32_t& hi, int v) {
        lo = lo < 0 ? v : std::min(lo, v);
        hi = std::max(hi, v);
    };
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            const GridPoint& p = NodeInfo[x][y];
            const bool col = used(p[kNodeColumn], false);
            const bool bx = x < nX && used(p[kNodeBeamX], true);
            const bool by = y < nY && used(p[kNodeBeamY], true);
            if (!col && !bx && !by) continue;
            widen(w[14], w[15], x);
            widen(w[16], w[17], y);
            // A girder may run over several bays. One starting at axis 2 with a span of 3 reaches
            // axis 5, even if no member starts there. The cap keeps the range on the grid.
            if (bx) w[15] = std::max<int32_t>(w[15], std::min(nX, x + BeamInfo[p[kNodeBeamX]][kBeamSpan]));
            if (by) w[17] = std::max<int32_t>(w[17], std::min(nY, y + BeamInfo[p[kNodeBeamY]][kBeamSpan]));
        }
    }
    if (w[14] < 0 || w[16] < 0) return;

    // Moved points at the edge of the range widen it by the spans they pass.
    auto span = [](int d, int i) { return RoundInt(SpanLen[d][std::clamp(i, 0, kMaxAxis - 1)]); };
    // Offsets count only when the node has a move direction; otherwise the point is taken as
    // unmoved.
    auto moveOf = [](int x, int y, int item) {
        const GridPoint& p = NodeInfo[x][y];
        return p[kNodeMoveDir] > 0 ? static_cast<int>(p[item]) : 0;
    };
    for (int d = 0; d < 2; ++d) {
        const int n = d == 0 ? nX : nY;
        const int m = d == 0 ? nY : nX;
        const int item = d == 0 ? kNodeOffsetX : kNodeOffsetY;
        int32_t& lo = w[d == 0 ? 14 : 16];
        int32_t& hi = w[d == 0 ? 15 : 17];
        // The edges are copied because hi and lo change inside the loops. Each moved point must be
        // measured from the original edge, not from one already widened.
        const int a = hi, b = lo;
        if (a < n) {
            for (int o = 0; o <= m; ++o) {
                const int v = d == 0 ? moveOf(a, o, item) : moveOf(o, a, item);
                // SpanLen[d][i] lies between axes i - 1 and i. With the edge at axis 3, spans of
                // 6000 beyond it and a move of 7000, the first sum of 6000 is passed and the
                // second of 12000 is not, so the range grows to axis 4.
                if (v <= span(d, a + 1)) continue;
                int sum = 0;
                for (int k = a; k <= n - 1; ++k) {
                    sum += span(d, k + 1);
                    if (sum < v) hi = std::max<int32_t>(hi, k + 1);
                }
                hi = std::max<int32_t>(hi, a + 1);
            }
        }
        if (b > 0) {
            for (int o = 0; o <= m; ++o) {
                const int v = d == 0 ? moveOf(b, o, item) : moveOf(o, b, item);
                // The mirror case for negative offsets. From edge 2 with spans of 6000, a move of
                // -7000 passes 6000 and widens the range to axis 1.
                if (span(d, b) >= -v) continue;
                int sum = 0;
                for (int k = b - 1; k >= 0; --k) {
                    sum += span(d, k + 1);
                    if (sum < -v) lo = std::min<int32_t>(lo, k);
                }
                lo = std::min<int32_t>(lo, b - 1);
            }
        }
    }

    // Extent in mm: X from the first X axis, Y from the last Y axis.
    auto xPos = [&](int x) { return static_cast<double>(AxisCoord[std::clamp(x, 0, 50)]); };
    // The Y block of AxisCoord starts at 51 and is measured from the last Y axis, so the axis
    // number is reversed. With nY = 4, axis 1 is read from index 54.
    auto yPos = [&](int y) { return static_cast<double>(AxisCoord[51 + std::clamp(nY - y, 0, 50)]); };
    double left = xPos(w[14]), right = xPos(w[15]);
    double upper = yPos(w[17]), lower = yPos(w[16]); // upper is nearer the last Y axis
    for (int x = w[14]; x <= w[15]; ++x) {
        for (int y = w[16]; y <= w[17]; ++y) {
            const GridPoint& p = NodeInfo[x][y];
            if (p[kNodeMoveDir] <= 0) continue;
            const double px = xPos(x) + p[kNodeOffsetX];
            // Y runs from the last axis towards the first here, so an offset towards higher axes
            // reduces the coordinate.
            const double py = yPos(y) - p[kNodeOffsetY];
            left = std::min(left, px);
            right = std::max(right, px);
            upper = std::min(upper, py);
            lower = std::max(lower, py);
        }
    }
    const double totalY = AxisCoord[51 + std::clamp(nY, 0, 50)];
    for (int i = 1; i <= nWallOnSlab && i < kListCount; ++i) {
        for (int e = 0; e < 2; ++e) {
            // The factor 10 brings the wall's end points to the mm of AxisCoord. Y is turned round
            // too: with totalY = 12000, a stored 250 lies at 12000 - 2500 = 9500. These walls
            // widen the size in mm but not the axis range.
            const double px = 10.0 * WallOnSlab[i][2 * e];
            const double py = totalY - 10.0 * WallOnSlab[i][2 * e + 1];
            left = std::min(left, px);
            right = std::max(right, px);
            upper = std::min(upper, py);
            lower = std::max(lower, py);
        }
    }
    w[18] = RoundInt(right - left);
    w[19] = RoundInt(lower - upper);
    // The offsets are negated edges: an overhang of 500 beyond the first X axis gives left = -500
    // and a stored 500.
    w[20] = RoundInt(-left);
    w[21] = RoundInt(-upper);
    // Turns the Y range round to count from the last axis: with nY = 4, 0 to 2 becomes 2 to 4. It
    // comes last because the loops above index NodeInfo with the unturned numbers, and both ends
    // are copied since the first assignment overwrites one of them.
    const int32_t lo = w[16], hi = w[17];
    w[16] = nY - hi;
    w[17] = nY - lo;
}

// Prepares everything the run needs and returns the first job that prints, or -1. The order of the
// steps matters: coordinates before the plan extents, the floor pass before the print flags, and
// the flags before the jobs without a writer are dropped.
int TPrintForm::GetPrnJob(int /*nPublic*/) {
    const int top = std::clamp<int>(JikuKaiNum[2], 0, kMaxFloor - 1);
    const int nX = LastAxis(0), nY = LastAxis(1);

    // 1. Axis and level coordinates.
    AxisCoord.fill(0);
    PrnViewFrame1.fill(0);
    PrnViewFrame2.fill(0);
    double s = 0;
    // The running sum is rounded, not the single span, so rounding errors do not add up: three
    // spans of 1000.4 give 1000, 2001 and 3001.
    for (int x = 1; x <= nX; ++x) AxisCoord[x] = RoundInt(s += SpanLen[0][x]);
    s = 0;
    // The spans are taken in reverse, so that index 51 is the last Y axis and the coordinates grow
    // towards the first.
    for (int k = 1; k <= nY; ++k) AxisCoord[51 + k] = RoundInt(s += SpanLen[1][nY - k + 1]);
    double l1 = 0, l2 = 0, up = 0;
    for (int i = 1; i <= top; ++i) {
        const int f = top - i + 1; // storey from floor f - 1 to floor f
        // Heights run down from the top. The first frame view shifts each floor by half its level
        // value: a storey of 3000 with -100 at its lower floor and 0 at its upper one becomes
        // 2950. The second view uses the plain storey height.
        l1 += SpanLen[2][f] + KaiLevel[f - 1] / 2.0 - KaiLevel[f] / 2.0;
        l2 += SpanLen[2][f];
        PrnViewFrame1[51 + i] = RoundInt(l1);
        PrnViewFrame2[51 + i] = RoundInt(l2);
    }
    for (int f = 1; f <= top && f <= 50; ++f) AxisCoord[102 + f] = RoundInt(up += SpanLen[2][f]);

    // 2. Counters.
    HanryokuKai = nUserEq = nColBane = nPrnJijyu = TotalZwall = 0;
    // The floor pass only adds to these or takes maxima, so a second preparation without the
    // clearing would build on the values of the first.
    for (auto& r : UsedSteel) r.fill(0);
    UsedBar.fill(0);
    UsedShape.fill(0);
    LastFloorRC = -1;
    nMaxNodeLift = 0;
    nColumnLoadKai = 0;
    bMultiOpening = false;
    PrnKaiAny.fill(false);
    for (auto& r : PrnKaiWrk) r.fill(0);
    for (auto& r : KaiTmp) r.fill(0);

    // 3. Storey kinds.
    nWallQuantityKai = 0;
    int baneKai = -1;
    for (int f = 0; f < top; ++f) {
        if (KaiKind[f][kKaiKindFloor] == 1 && KaiKind[f][kKaiKindFraming] >= 1) ++nWallQuantityKai;
        // Keeps the lowest storey of this kind. The column springs are counted on that storey
        // alone; with -1 the count stays 0.
        if (baneKai < 0 && KaiKind[f][kKaiKindFloor] == 1 && KaiKind[f][kKaiKindFraming] < 1) baneKai = f;
    }

    // 4. One pass over the floors.
    const int keep = nCurKai;
    for (int f = 0; f <= top; ++f) {
        DrawProgress((f + 1) * 100 / (top + 1));
        // Loading comes first, as CountFloor and CountPlanExtent read the lists and the grid of
        // whichever floor is loaded.
        LoadFloor(f, 1);
        CountFloor(f);
        if (f == baneKai) {
            for (int x = 0; x <= nX; ++x) {
                for (int y = 0; y <= nY; ++y) {
                    const int row = NodeInfo[x][y][kNodeColumn];
                    if (row < 0 || row >= static_cast<int>(ColumnInfo.size()) || ColumnInfo[row][kColSection] < 0) continue;
                    const auto& c = ColumnInfo[row];
                    // The X and Y ends are tested apart, so one column can add two.
                    if (c[kColPinTopX] + c[kColPinBottomX] > 0 && c[kColSpringX] + c[kColSpringFracX] > 0 && c[kColPinBottomX] > 0)
                        ++nColBane;
                    if (c[kColPinTopY] + c[kColPinBottomY] > 0 && c[kColSpringY] + c[kColSpringFracY] > 0 && c[kColPinBottomY] > 0)
                        ++nColBane;
                }
            }
        }
        // Zero and -1 do not mark an item as present. CountPlanExtent runs after this, so items 14
        // to 21 are still 0 here.
        for (int k = 0; k <= 30; ++k)
            if (PrnKaiWrk[f][k] > 0) PrnKaiAny[k] = true;
        nPrnJijyu += PrnKaiWrk[f][10];
        TotalZwall += nWallOnSlab;
        CountPlanExtent(f);
    }
    nCurKai = keep;

    // 5. Braces.
    for (int i = 1; i <= nBraceList && i < 21; ++i) {
        // Data[5] is the grade + 1; 0 takes the building's brace grade.
        const int grade = BraceList[i].Data[5];
        // Braces use column 5 of the steel table, and a grade out of range is dropped as in
        // CountFloorMaterials.
        const int g = grade <= 0 ? MatOpt[kMatSteelBrace] : grade - 1;
        if (g >= 0 && g <= 12) ++UsedSteel[g][5];
    }
    // 6. Wall bars.
    if (DesignOptA[kDesRCColumns] + DesignOptA[kDesSRCColumns] > 0) {
        // The wall lists are used from index 1, and each used wall adds the bar kinds of its items
        // 1 and 3. The limits guard the fixed array sizes.
        for (int i = 1; i <= nWallList1 && i < 11; ++i)
            if (WallList1[i][0] > 0) CountWallBar(WallList1[i][1]), CountWallBar(WallList1[i][3]);
        for (int i = 1; i <= nWallList2 && i < 21; ++i)
            if (WallList2[i][0] > 0) CountWallBar(WallList2[i][1]), CountWallBar(WallList2[i][3]);
    }
    // 7. Points with a push-over support capacity.
    PrnBaseLoad = 0;
    for (int x = 0; x <= nX; ++x)
        for (int y = 0; y <= nY; ++y)
            if (SupportCap[x][y][1] > 0) ++PrnBaseLoad;
    // 8. Drawing sizes.
    PrnPlanSize = 0;
    // The largest Y extent of all floors; a floor without members holds -1 and cannot lower it.
    for (int f = 0; f <= top; ++f) PrnPlanSize = std::max(PrnPlanSize, PrnKaiWrk[f][19]);
    // The lift adds room for a top node raised above its level.
    PrnFrameSize1 = PrnViewFrame1[51 + top] - PrnViewFrame1[51] + nMaxNodeLift;
    PrnFrameSize2 = PrnViewFrame2[51 + top] - PrnViewFrame2[51] + nMaxNodeLift;
    // 9.
    LastJob = -1;
    LastPage = 0;
    PrnCase = 0;
    // 10. Print flags.
    SetJobFlags();
    // The first job is taken from here and not from SetJobFlags, whose answer may name a job that
    // has no writer.
    int first = DropJobsWithoutWriter();
    // 11. Comments.
    ReadPrnComment();
    // 12. Title and page texts.
    TProfile profile;
    profile.ReadProfile();
    strPrnTitle = profile.strTitle;
    // The header names the building as the user has entered it last; the
    // data file saves this name back.
    strProjectName = profile.strTitle;
    // The preview and the print give the plain header alike, so that the
    // preview shows the pages exactly as they are printed.
    QString reason;
    MakeReportHeader(false, HyoteiHeader, HyoteiFooter1, HyoteiFooter2, reason);
    // 13. Ultimate-capacity cases.
    PrnDir = AddCond[kAddDirs];
    PrnLoadCase.fill(0);
    // Each direction owns two neighbouring cases. A setting of 0 switches on both, 1 the first
    // only, and any other value the second only.
    auto cases = [this](int item, int pos) {
        const int c = AddCond[item];
        if (c == 0 || c == 1) PrnLoadCase[pos] = 1;
        if (c != 1) PrnLoadCase[pos + 1] = 1;
    };
    // Direction 2 leaves out X and direction 1 leaves out Y. With direction 0, an X setting of 1
    // and a Y setting of 2, cases 0 and 3 are on and the last case is 3.
    if (PrnDir != 2) cases(kAddSignsX, 0);
    if (PrnDir != 1) cases(kAddSignsY, 2);
    PrnLastLoadCase = -1;
    for (int i = 0; i < 4; ++i)
        if (PrnLoadCase[i]) PrnLastLoadCase = i;
    // 14, 15.
    GrayColor = nGrayColor == 2 ? 0x808080 : nGrayColor == 1 ? 0xD3D3D3 : 0xF5F5F5;
    PrnFirstKai = -1;
    for (int f = 0; f < top; ++f)
        if (KaiKind[f][kKaiKindFloor] == 1) {
            PrnFirstKai = f;
            break;
        }
    // 16. Check-message summary.
    CalcCond[kSumMsgWarnings] = CalcCond[kSumMsgNotes] = CalcCond[kSumMsgOutOfScope] = 0;
    // Messages are stored from index 1, and the second limit keeps the count within the array.
    for (int i = 1; i <= nMsg && i < kMsgListCount; ++i) {
        const int c = CheckMessageClass(MsgList[i].Code);
        // Class 0 is a warning, 1 to 3 are out of scope, and other classes count as notes. Each
        // message thus raises one counter.
        ++CalcCond[c == 0 ? kSumMsgWarnings : (c >= 1 && c <= 3) ? kSumMsgOutOfScope : kSumMsgNotes];
    }
    SortName.clear();
    return first;
}

// ---------------------------------------------------------------------------
// Print flags
// ---------------------------------------------------------------------------

int TPrintForm::SetJobFlags() {
    // Jobs skipped by a continue below keep this 0, so a gate needs no assignment of its own.
    for (auto& j : nPrnJob) j = {0, 0};
    const bool calc = ResultsValid(bRsltCalc, nModCalc);
    const bool str = ResultsValid(bRsltStr, nModStr);
    const bool mat = ResultsValid(bRsltMat, nModMat);
    const bool ex = ResultsValid(bRsltEx, nModEx);
    // One direction on route 6 is enough to open the jobs that depend on it.
    const bool route6 = MatRoute(0) == 6 || MatRoute(1) == 6;
    const auto& A = DesignOptA;
    const bool basement = bAllBasement == 1;
    auto any = [this](int col) { return PrnKaiAny[col]; };
    bool subBeams = false, slabs = false;
    // The lists include their last index, and -1 in the first item marks an unused entry.
    for (int i = 0; i <= nSubBeamList && i < kListCount; ++i) subBeams |= SubBeamList[i][0] != -1;
    for (int i = 0; i <= nSlabList && i < kListCount; ++i) slabs |= SlabList[i].Mark[0] != -1;

    // Reached only for jobs whose normal rule is rData, after the gates on the results. A job
    // listed as rData in MakeRules but without a case here would not print.
    auto dataRule = [&](int j) -> bool {
        switch (j) {
        case 3: return any(7);
        case 4: return any(11);
        case 6: return any(0);
        case 7: return any(1);
        case 8: return subBeams;
        case 9: return any(3);
        case 10: return false; // the multi-opening rule below
        case 11: return any(4);
        case 12: return nBaseList > 0;
        case 16: return slabs;
        case 23: return any(2);
        case 24: return any(5);
        case 25: return any(6);
        // The frame is looked up only if the wind case is on, as && stops at the first false part.
        case 26: return A[kDesWindCase] > 0 && GetPrnWindFrame() > 0;
        case 29: return nColumnLoadKai > 0;
        case 31: case 43: case 46: case 66: return SnowOn();
        case 37: return any(8);
        case 38: return any(9);
        case 41: case 42: case 56: return MatOn();
        // The wind diagrams (68: the wind check ratios) have nothing to
        // print without the wind case: no page of its own.
        case 51: case 65: case 68: return A[kDesWindCase] > 0;
        case 69: return A[kDesRCColumnRecords] > 0;
        case 70: return A[kDesSteelColumnRecords] > 0;
        case 71: return A[kDesSRCColumnRecords] > 0;
        case 72: return A[kDesRCBeamRecords] > 0;
        case 73: return A[kDesSteelBeamRecords] > 0;
        case 74: return A[kDesSRCBeamRecords] > 0;
        case 75: return A[kDesRCWallRecords] > 0;
        case 76: return A[kDesSRCWallRecords] > 0;
        case 77: return A[kDesBraceRecords] > 0;
        case 78: return A[kDesJointRecords] > 0;
        case 79: return nW80Num > 0;
        case 80: return A[kDesPanelRecords] > 0;
        case 81: case 82: return nWallQuantityKai > 0;
        case 111: return nOptA == 0 && AddCond[kAddStrengthRatios] > 0;
        default: return false;
        }
    };

    int first = -1;
    const auto& rules = Rules();
    for (int j = 1; j <= kLastReportJob; ++j) {
        // The gates build on one another: from 13 on the calculation must be valid, from 39 on the
        // stress results too, 61 to 80 also need the material results, and 89 to 113 need route 6
        // with its own results.
        if (j >= 13 && !calc) continue;
        if (j >= 39 && !str) continue;
        if ((j == 13 || j == 14) && nJudgeStat <= 0) continue;
        if (j >= 61 && j <= 80 && !mat) continue;
        if (j >= 89 && j <= 113 && !(route6 && ex)) continue;
        if (AddCond[kAddMethod] == 3 && (j == 97 || j == 105 || (j == 106 && !bPrnStandard))) continue;
        // In a normal run job 14 waits for every result set that applies; the route 6 results are
        // asked for only if a direction uses that route.
        if (j == 14 && !bPrnStandard && !(calc && str && mat && (!route6 || ex))) continue;
        auto& flag = nPrnJob[j][0];
        // A standardized run evaluates the data conditions whatever the user chose. Jobs with the
        // plain choice rule keep 0 in this column then, which GetNextJob reads as "may share a
        // page".
        if (PrnItems[j] != 0 || bPrnStandard) {
            if (rules[j].normal == rData)
                flag = dataRule(j) ? 1 : 0;
            else if (rules[j].normal == rSel && !bPrnStandard)
                flag = (basement && (j == 19 || (j >= 83 && j <= 87))) ? 0 : 1;
        }
        if (rules[j].normal == rCopy) flag = nPrnJob[rules[j].normalOf][0];
        // Job 10 goes with job 9 as soon as one wall with multiple openings was found. Job 9 comes
        // earlier in the loop, so its flag is final here.
        if (j == 10) {
            if (!bMultiOpening)
                flag = 0;
            else if (nPrnJob[9][0] > 0)
                flag = 1;
        }
        if (flag > 0) {
            if (first < 0) first = j;
            LastJob = j;
        }
    }

    // A second loop, because a standardized rule may copy the normal flag of another job, and
    // these are complete only after the first. Jobs with the default rule get 1 here without
    // passing the gates above.
    for (int j = 1; j <= kLastReportJob; ++j) {
        const TJobRule& r = rules[j];
        int16_t v = 1;
        switch (r.standard) {
        case rZero: v = 0; break;
        case rSelOwn: v = (PrnItems[j] != 0 && nPrnJob[j][0] >= 1) ? 1 : 0; break;
        case rItem: v = PrnItems[j] != 0 ? 1 : 0; break;
        case rCopy: v = nPrnJob[r.standardOf][0]; break;
        default: v = 1; break;
        }
        nPrnJob[j][1] = v;
    }
    if (!bPrnStandard) return first;

    auto& N = nPrnJob;
    // In a standardized run column 1 decides whether a job prints, while column 0 tells GetNextJob
    // whether it starts a new page. Clearing N[j][0] below therefore keeps the job but lets it
    // continue on the current page; clearing N[j][1] removes it.
    for (int j : {81, 83, 85, 87, 89}) N[j][0] = 1;
    const int rx = MatRoute(0), ry = MatRoute(1);
    if (nOptA == 0 || (rx > 4 && ry > 4)) N[81][0] = N[82][1] = 0;
    if (rx < 3 && ry < 3) N[83][0] = N[84][1] = 0;
    if (nOptA == 0) {
        if (rx == 1 && ry == 1) N[85][0] = 0;
    } else if (rx < 3 && ry < 3) {
        N[85][0] = 0;
    }
    // Job 86 goes together with the content of 85, so it is removed whenever one of the branches
    // above has cleared 85.
    if (N[85][0] == 0) N[86][1] = 0;
    if (rx < 3 && ry < 3) N[87][0] = 0;
    // Both columns are cleared, so these jobs vanish entirely instead of merely sharing a page.
    if (basement) {
        N[19] = {0, 0};
        for (int j = 81; j <= 87; ++j) N[j] = {0, 0};
    }
    // Without route 6, job 89 may still print on a shared page, while its followers 90 to 114 are
    // removed.
    if (rx != 6 && ry != 6) {
        N[89][0] = 0;
        for (int j = 90; j <= 114; ++j) N[j][1] = 0;
    }
    // Keeps at least one of the two wall jobs in the report: 75 stands in if neither has records.
    if (N[75][1] == 0 && N[76][1] == 0) N[75][1] = 1;
    if (N[43][0] == 0) N[44][1] = N[67][1] = 0;
    LastJob = kLastReportJob;
    return 1;
}

// Must follow SetJobFlags, since it clears flags that were set there and works out the first and
// last job again.
int TPrintForm::DropJobsWithoutWriter() {
    for (int j = 1; j <= kLastReportJob; ++j)
        if (!JobWriters[j]) nPrnJob[j] = {0, 0};
    // The last job is the last one that prints, so that its completion
    // ends the report with the last-page footer.
    int first = -1;
    LastJob = -1;
    for (int j = 1; j <= kLastReportJob; ++j) {
        // The same condition by which GetNextJob picks jobs in each mode. If nothing prints, both
        // the first and the last job are -1 and GetNextJob reports the end at once.
        const bool prints = bPrnStandard ? nPrnJob[j][1] == 1 : nPrnJob[j][0] > 0;
        if (!prints) continue;
        if (first < 0) first = j;
        LastJob = j;
    }
    return first;
}

// ---------------------------------------------------------------------------
// Paging
// ---------------------------------------------------------------------------

int TPrintForm::GetNextJob(int LineSpace, int Th, int& y0, int& nJob) {
    (void)LineSpace;
    int j = nJob + 1;
    for (; j <= LastJob; ++j)
        if (JobFlag(j) == 1) break;
    if (j > LastJob) return 2;
    nJob = j;
    // Zero means the job has to start a new page; a positive value is the height that must still
    // be free for sharing one.
    int space = 0;
    const auto n0 = [this](int k) { return nPrnJob[k][0]; };
    switch (j) {
    case 22: case 26: case 37: case 38: case 43: case 77: case 78: case 79: case 80: case 81: case 83:
    case 85: case 87: case 89: case 111: case 112: case 113:
        if (n0(j) == 0) space = 7 * Th;
        break;
    case 23:
        // Job 23 looks at its followers 24 and 25 instead of itself, so it can share a page in a
        // normal run too. The jobs that test their own column 0 can do so only in a standardized
        // run.
        if (n0(24) == 0 && n0(25) == 0) space = 7 * Th;
        break;
    case 75:
        if (n0(75) == 0 && n0(76) == 0) space = 7 * Th;
        break;
    case 51:
        if (n0(51) == 0) space = 12 * Th;
        break;
    default:
        break;
    }
    // With Th = 100 and PrnBottom = 6000, y0 = 5200 needs 5900 and stays on the page, moving to
    // 5400. At y0 = 5300 the need is exactly 6000, which is not below the limit, so a new page
    // starts.
    if (space > 0 && y0 + space < PrnBottom) {
        y0 += 2 * Th;
        return 0;
    }
    return 1;
}

void TPrintForm::SetJobScale(int nJob) {
    const bool stress = nJob == 28 || nJob == 29 || (nJob >= 39 && nJob <= 44) || (nJob >= 47 && nJob <= 50) ||
                        (nJob >= 91 && nJob <= 104);
    const double S = stress ? PrnScale2 : PrnScale1;
    // The layout is in printer dots; the preview scales the finished page.
    PrnJobScale = S * PrnDotPerMm / 100.0 / 10.0;
    // The axis gaps use a fixed scale of 5 and do not follow the job's scale. At 20 dots per mm, c
    // is 0.1 and the gaps are 300 and 150 dots, or 15 and 7.5 mm on paper. Job 5 takes the wide
    // gap for both.
    const double c = 5 * PrnDotPerMm / 1000.0;
    PrnAxisGap1 = RoundInt(c * 3000);
    PrnAxisGap2 = nJob == 5 ? PrnAxisGap1 : RoundInt(c * 1500);
    PrnColScale = RoundInt(PrnJobScale * 200);
}

// Runs one call of a job's writer and passes its result on; a job without a writer gives 0. Scale
// and font are set first so that they are in place when the writer draws.
int TPrintForm::PageOutCtr(int nJob, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    SetJobScale(nJob);
    SetPrnFontName(canvas, 0);
    int r = 0;
    if (nJob >= 0 && nJob < 128 && JobWriters[nJob]) r = JobWriters[nJob](canvas, nJob, x0, y0, LineSpace, Th, Tw);
    if (nJob == 2 || nJob == 5) PrnPageOut(canvas, Th, Tw);
    // A result of 1 means the job is finished. Only at the end of the last job is the page total
    // known, so LastPage is set before PrnPageEnd closes the page.
    if (nJob == LastJob && r == 1) {
        LastPage = AllPage = CurPage;
        PrnPageEnd(canvas, Th, Tw);
    }
    return r;
}

void TPrintForm::SetPageGeometry(int width, int height, int dpi, double dotsPerMm) {
    // Unusable values fall back in order: 600 dpi first, then the dots per mm from the dpi just
    // settled, 600 / 25.4 = about 23.6.
    PrnDpi = dpi > 0 ? dpi : 600;
    PrnDotPerMm = dotsPerMm > 0 ? dotsPerMm : PrnDpi / 25.4;
    PageLeft = PageTop = 0;
    PageRight = width;
    PageBottom = height;
    PrnLeft = RoundInt(nLeftMargin * PrnDotPerMm);
    PrnTop = RoundInt(nTopMargin * PrnDotPerMm);
    // The right and bottom margins are fixed at 15 mm, about 354 dots at 600 dpi, while the left
    // and top ones come from the settings.
    PrnRight = PageRight - RoundInt(PrnDotPerMm * 15);
    PrnBottom = PageBottom - RoundInt(PrnDotPerMm * 15);
    HeaderLeft = RoundInt(PrnDotPerMm * 10);
}

void TPrintForm::SetTextCell(kv::TCanvas& canvas, int& Th, int& Tw, int& LineSpace) {
    canvas.Font.Name = QStringLiteral("ＭＳ 明朝");
    // Fills Th and Tw, which the line metrics below take as input, so the two calls cannot be
    // swapped.
    SetPrnFont(canvas, 0, Th, Tw);
    SetLineMetrics(Th, Tw, nLineSpace, nFontSize, GetLineScale(nNormalLine), GetLineScale(nBoldLine), LineSpace);
}

void TPrintForm::LayOutPage(int width, int height, int dpi, double dotsPerMm) {
    // Comes first because it settles PrnDpi, which the probe canvas is created with even when the
    // dpi passed in was not positive.
    SetPageGeometry(width, height, dpi, dotsPerMm);
    // The printer text heights of the body and the small font.
    kv::TRecordingCanvas probe(width, height, PrnDpi);
    // The heights are measured on a canvas of their own, so no page canvas is needed or changed.
    // Only the heights are kept; Tw is overwritten by the second call and then dropped.
    probe.Font.Name = QStringLiteral("ＭＳ 明朝");
    int Tw = 0;
    SetPrnFont(probe, 0, PrnTextHeight, Tw);
    SetPrnFont(probe, 1, PrnSmallTextHeight, Tw);
}

// Returns the list itself, not a copy: changes by the caller go straight into PageIndexList, and
// the reference is valid only as long as the form exists.
QStringList& TPrintForm::ContentsList() {
    return PageIndexList;
}

} // namespace kv6
