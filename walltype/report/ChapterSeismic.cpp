// Jobs 16, 17 and 19 of the load chapter: "4.6 地震力" with the coefficients,
// the storey weights and design seismic forces and the storey-shear
// increases; the weight breakdown of every floor from the weight list W5;
// the additional member loads of every floor with their sketches.
#include "platform/IOResult.h"
#include "platform/Text.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/SeismicForce.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/TextChapters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvw2 {

namespace {

// Writes three resumable jobs of the load chapter. Each page writer draws from y downwards and
// returns -1 when it needs a new page and 1 when it has finished; JobID and PrnDone in the report
// engine keep the place where the next call goes on. PageOutSeismic refreshes the story table from
// the floor results, prints coefficients and forces, then hands over to PrnStoreyShearAdd.
// PageOutWeightDetail prints from a work file, while PageOutOtherLoads has to load each floor into
// the shared tables before its loads can be drawn.
constexpr int kWeightListFile = 5;

// Cuts the padding of the format's width, so that the number can stand in running text: "%5.2f" of
// 1.0 gives "1.00".
QString SeismicTrimmed(const char* format, double v) {
    return kv::FormatFloat(format, v).trimmed();
}

// KaiStory as 11 rows of 21 Singles.
void SetStoryValue(int floor, int item, float v) {
    // A floor outside 0 to 10 or an item outside 0 to 20 is dropped silently; the write would
    // otherwise leave its row or the table.
    if (floor < 0 || floor > 10 || item < 0 || item > 20) return;
    // The offset is in bytes: floor 2, item 7 lies at 4 * (21 * 2 + 7) = 196.
    std::memcpy(KaiStory.data() + 4 * (21 * floor + item), &v, 4);
}

// Values up to and including 0.001, negative ones too, print as a dash; 0.15 prints as " 0.150".
QString SeismicFactor(float v) {
    return v <= 0.001f ? QStringLiteral("   -") : kv::FormatFloat("%6.3f", v);
}

} // namespace

// JobID selects the stage: 0 prints the coefficients, 1 the weight and force table, any other
// value only the storey-shear list. The stages run on into each other while the page has room.
int PageOutSeismic(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    // The copy below runs on every call, also on a resumed page. It resets items 0 to 10 of each
    // floor, so the zone factor multiplied into items 7 and 8 further down cannot build up over
    // repeated printings.
    const int top = TopFloor();
    // The table is printed from the story table, which takes the floors'
    // results first.
    for (int k = 0; k <= top; ++k)
        for (int i = 0; i <= 10; ++i) SetStoryValue(k, i, FloorResult(k, i));
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = e.PrnNormalLine;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
    const int method = GlobalOpt[kOptSeismicForce];
    // The option holds thousandths: 900 gives Z = 0.9.
    const double Z = GlobalOpt[kOptZoneFactor] / 1000.0;
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y, text); };
    if (e.JobID == 0) {
        e.PrnTitle(canvas, QStringLiteral("4.6 地震力"), Tw, Th, y, x0, false, 0, 2);
        e.PrnTitle(canvas, QStringLiteral("4.6.1 地震力に関する係数など"), Tw, Th, y, x0, true, 1, 3);
        at(6, QStringLiteral("Ai分布の計算 : ") + (method == 1   ? QStringLiteral("Ciを直接入力する")
                                                   : method == 2 ? QStringLiteral("Qiを直接入力する")
                                                                 : QStringLiteral("政令による")));
        // Zone, ground, period and C0 are listed only for the calculation by ordinance, not when
        // Ci or Qi is entered directly.
        if (method != 1 && method != 2) {
            y += LineSpace;
            at(6, QStringLiteral("地域係数 : ") + SeismicTrimmed("%5.2f", Z));
            y += LineSpace;
            // The stored ground type counts from 0, so a stored 1 prints as type 2.
            at(6, QStringLiteral("地盤種別 : %1種").arg(GlobalOpt[kOptGroundType] + 1));
            y += LineSpace;
            at(6, QStringLiteral("固有周期の計算 : ") +
                      (GlobalOpt[kOptPeriod] != 0 ? QStringLiteral("直接入力") : QStringLiteral("政令による")));
            y += LineSpace;
            at(6, QStringLiteral("標準層せん断力係数 C0 : ") +
                      SeismicTrimmed("%7.3f", GlobalOpt[kOptC0X] / 1000.0) + QStringLiteral("(X), ") +
                      SeismicTrimmed("%7.3f", GlobalOpt[kOptC0Y] / 1000.0) + QStringLiteral("(Y)"));
        }
        if (KaiKind[0][kKaiKindFloor] == 0) {
            y += LineSpace;
            at(6, QStringLiteral("地下階の震度 : 0.1"));
        }
        // The stage moves on before the room is tested, so a page break here resumes with the
        // table and does not repeat the coefficients. With top = 5 the table has six rows and asks
        // for 12 line spaces.
        e.JobID = 1;
        if (e.PrnBottom < y + LineSpace * (top + 7)) return -1;
    }
    if (e.JobID == 1) {
        y += 2 * Th;
        e.PrnTitle(canvas, QStringLiteral("4.6.2 建築物重量と地震力"), Tw, Th, y, x0, true, 1, 3);
        if (method != 1 && method != 2) {
            // Coefficient 0 is the height in millimetres, 12500 printing as 12.50; 1 and 2 are the
            // periods and 3 and 4 the vibration factors, in X and Y.
            at(6, QStringLiteral("建物の高さ(m)：") + SeismicTrimmed("%6.2f", ELoadCoef(0) / 1000.0) +
                      QStringLiteral(", 建物の固有周期(sec)：(X)") + SeismicTrimmed("%7.3f", ELoadCoef(1)) +
                      QStringLiteral(", (Y)") + SeismicTrimmed("%7.3f", ELoadCoef(2)));
            y += LineSpace;
            at(6, QStringLiteral("振動特性係数：(X)") + SeismicTrimmed("%7.3f", ELoadCoef(3)) +
                      QStringLiteral(", (Y)") + SeismicTrimmed("%7.3f", ELoadCoef(4)));
            y += 2 * Th;
        }
        at(6, QStringLiteral("Wi : 建物重量(kN). Ci : 層せん断力係数. Qi : 設計地震力(kN). "));
        y += LineSpace;
        at(6, QStringLiteral("Wi/A : 単位床面積あたりの建物重量(kN/m2)"));

        y += LineSpace;
        // Kept for the rules, which are drawn after the rows, once the table's height is known.
        const int tableTop = y;
        const int A = Th / 2;
        y += A;
        at(18, QStringLiteral("Wi    ΣWi"));
        at(32, QStringLiteral("αi  Ai(X) Ai(Y) 震度  Ci(X) Ci(Y)  Qi(X)   Qi(Y)   Wi/A"));
        const int H = kv::Trunc(1.25 * Th);
        // Takes back one row pitch because the loop adds it before each row. With Th = 20, A is 10
        // and H is 25: the first row lands 40 below tableTop, 5 below the heading's rule at 35.
        y += Th + A - H;
        for (int K = top; K >= 0; --K) {
            std::array<float, 11> r{};
            // Item 0 is Wi, 1 the floor area, 2 the summed weight, 3 to 8 the six factors from αi
            // to Ci(Y), 9 and 10 the forces Qi.
            for (int i = 0; i <= 10; ++i) r[static_cast<std::size_t>(i)] = StoryValue(K, i);
            y += H;
            // Row K bears the name of floor K - 1; row 0 is the foundation and shows weights only.
            at(4, K == 0 ? QStringLiteral("基礎用")
                         : ChapterFloorName(K - 1).trimmed() + QStringLiteral("階用"));
            at(14, kv::FormatInt("%7d", kv::Round(r[0])));
            at(22, kv::FormatInt("%7d", kv::Round(r[2])));
            if (K >= 1) {
                if (method != 1 && method != 2) {
                    // Ci is kept without the region factor.
                    r[7] = static_cast<float>(r[7] * Z);
                    r[8] = static_cast<float>(r[8] * Z);
                    // The scaled Ci goes back into the story table too, which then agrees with the
                    // printed row until the next copy from the floor results.
                    SetStoryValue(K, 7, r[7]);
                    SetStoryValue(K, 8, r[8]);
                }
                for (int i = 0; i <= 5; ++i)
                    at(30 + 6 * i, SeismicFactor(r[static_cast<std::size_t>(3 + i)]));
                at(66, kv::FormatInt("%7d", kv::Round(r[9])));
                at(74, kv::FormatInt("%7d", kv::Round(r[10])));
            }
            // An area of 0.1 or less leaves the cell blank, which also avoids a division by zero.
            if (r[1] > 0.1f) at(82, kv::FormatFloat("%7.2f", r[0] / r[1]));
        }
        // Three horizontal rules: above the heading, below it and below the last row, where y
        // still stands.
        for (int line : {tableTop, tableTop + H + A, y + H})
            ChapterRule(canvas, x0 + 3 * Tw, line, x0 + 90 * Tw, line);
        for (int c : {3, 14, 22, 30, 36, 42, 48, 54, 60, 66, 74, 82, 90})
            ChapterRule(canvas, x0 + c * Tw, tableTop, x0 + c * Tw, y + H);
        e.JobID = 2;
        // PrnDone counts the storeys printed by the list that follows, so it has to start from 0.
        e.PrnDone = 0;
        // Without user increases a single line follows, hence three lines of room instead of a
        // whole table.
        const int need = e.nUserEq != 0 ? LineSpace * (top + 7) : 3 * LineSpace;
        if (e.PrnBottom < y + need) return -1;
        y += 2 * Th;
    }
    return PrnStoreyShearAdd(e, canvas, Tw, Th, LineSpace, y, x0);
}

// PrnDone is the number of storeys already printed, counted from the top. The title or the "none"
// line appears only at 0, whereas the column headings are repeated on each continued page.
int PrnStoreyShearAdd(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y, text); };
    canvas.Brush.Style = kv::bsClear;
    if (e.PrnDone == 0) {
        y += Th;
        if (e.nUserEq == 0) {
            at(6, QStringLiteral("層せん断力の割増し・追加地震力 : なし"));
            y += LineSpace;
            return 1;
        }
        at(6, QStringLiteral("層せん断力の割増し・追加地震力"));
        y += 2 * Th;
    }
    y += Th;
    at(10, QStringLiteral("層せん断力の割増し率"));
    at(32, QStringLiteral("地震時の追加外力(kN)"));
    y += LineSpace;
    at(4, QStringLiteral("階"));
    at(14, QStringLiteral("X方向   Y方向"));
    at(34, QStringLiteral("X方向   Y方向"));
    const int top = TopFloor();
    for (int t = top - e.PrnDone; t >= 0; --t) {
        if (e.PrnBottom < y + LineSpace) {
            // Storey t is not printed yet: with top = 5 and t = 2, three are done, and the next
            // call starts at 5 - 3 = 2.
            e.PrnDone = static_cast<int16_t>(top - t);
            return -1;
        }
        y += LineSpace;
        const auto& k = e.PrnKaiTmp[static_cast<std::size_t>(t)];
        at(4, ChapterFloorName(t));
        // The topmost floor shows no increase rates, and below, floor 0 shows no additional
        // forces; forces that together come to 0.1 kN or less stay blank.
        if (t < top)
            at(13, kv::FormatFloat("%6.2f", k[10]) + QStringLiteral("  ") + kv::FormatFloat("%6.2f", k[11]));
        if (t > 0 && std::fabs(k[12]) + std::fabs(k[13]) > 0.1f)
            at(32, kv::FormatInt("%7d", kv::Round(k[12])) + QStringLiteral(" ") +
                       kv::FormatInt("%7d", kv::Round(k[13])));
    }
    return 1;
}

// JobID counts the floors already printed from the top. Pages break only between floors, and the
// weight list is read again on every call.
int PageOutWeightDetail(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y,
                        int x0) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = e.PrnNormalLine;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
    if (e.JobID == 0 && e.PrnDone == 0)
        e.PrnTitle(canvas, QStringLiteral("建築物重量の内訳"), Tw, Th, y, x0, false, 1, 0);
    const int top = TopFloor();
    const QString path = WorkFileName(kWeightListFile);
    TWeightList list;
    // A weight list whose counts do not describe the file is not read at
    // all: the job ends with the I/O box.
    if (!ReadWeightList(path, top, list)) {
        kv::ShowIOError(
            kv::TIOResult::Failure(kv::ioReadError, path,
                                   QStringLiteral("the weight list's header does not describe the file")),
            QStringLiteral("PageOutWeightDetail"));
        // Ends the job with 1; a -1 would ask for another page, on which the same read would be
        // tried again.
        return 1;
    }
    // Running sums of the counts, with one extra element as the end of the last floor: counts 3,
    // 4, 2 give 0, 3, 7, 9, so floor 1 owns entries 3 to 6.
    std::vector<std::size_t> first(static_cast<std::size_t>(top) + 2, 0);
    for (int j = 0; j <= top; ++j)
        first[static_cast<std::size_t>(j) + 1] =
            first[static_cast<std::size_t>(j)] +
            static_cast<std::size_t>(list.counts[static_cast<std::size_t>(j)]);
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y, text); };
    // Declared outside the loops because each label is formed with the previous one as input.
    QString name;
    for (int t = top - e.JobID; t >= 0; --t) {
        y += 2 * Th;
        at(4, t == 0 ? QStringLiteral("* 基礎用")
                     : QStringLiteral("* ") + ChapterFloorName(t - 1) + QStringLiteral("階用"));
        for (std::size_t i = first[static_cast<std::size_t>(t)]; i < first[static_cast<std::size_t>(t) + 1];
             ++i) {
            const TWeightEntry& w = list.entries[i];
            name = WeightEntryLabel(w.code, name);
            y += LineSpace;
            at(6, name);
            at(24, kv::FormatInt("%10d", kv::Round(w.value / 1000.0)));
        }
        y += LineSpace;
        at(6, QStringLiteral("合計"));
        // The total comes from the floor results, already in kN, and not from adding the lines
        // above. Those are divided by 1000 and rounded one by one, so their printed sum can differ
        // slightly.
        at(24, kv::FormatInt("%10d", kv::Round(FloorResult(t, 0))) + QStringLiteral(" kN"));
        // Puts the rule in the middle of the gap between two lines: 5 above the total for
        // LineSpace 30 and Th 20.
        const int ry = y - (LineSpace - Th) / 2;
        ChapterRule(canvas, x0 + 6 * Tw, ry, x0 + 35 * Tw, ry);
        if (t > 0 && e.PrnBottom < y + LineSpace * (list.counts[static_cast<std::size_t>(t - 1)] + 5)) {
            // Resumes at the floor below: top = 4 and t = 3 store 2, and 4 - 2 gives floor 2.
            e.JobID = static_cast<int16_t>(top - t + 1);
            return -1;
        }
    }
    return 1;
}

// Draws from the shared MemberLoad table, so the caller must have loaded this floor first. The
// limit keeps the count within the list.
int PrnMemberLoadFloor(TReportEngine& e, kv::TCanvas& canvas, int floor, int Tw, int Th, int LineSpace,
                       int& y, int x0, int count) {
    return kv::PrintMemberLoads(canvas, MemberLoad, std::min<int>(nMemberLoad, kListCount - 1),
                                ChapterFloorName(floor), count, e.PrnDone, e.PrnBottom, e.PrnNormalLine, x0,
                                y, LineSpace, Th, Tw);
}

int PageOutOtherLoads(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    canvas.Brush.Style = kv::bsClear;
    // PrnStartX marks the headings printed: a page that resumes at the
    // start of a floor (PrnDone 0) does not print them again.
    if (e.PrnStartX == 0) {
        if (bStdReport) {
            e.PrnTitle(canvas, QStringLiteral("4.8 その他の荷重"), Tw, Th, y, x0, true, 0, 2);
            if (e.nPrnJob[20][0] == 0) {
                canvas.TextOut(x0 + 6 * Tw, y, QStringLiteral("該当するデータが存在しない"));
                y += 2 * Th;
                return 1;
            }
        }
        e.PrnTitle(canvas, QStringLiteral("追加部材荷重リスト"), Tw, Th, y, x0, false, 1, 0);
        e.PrnStartX = 1;
    }
    const int top = TopFloor();
    // Noted before the loop, which replaces the contents of the shared floor tables.
    const int keep = nCurKai;
    bool loaded = false;
    int result = 1;
    for (int i = std::max<int>(e.JobID, 0); i <= top; ++i) {
        const int n = e.PrnKaiWrk[static_cast<std::size_t>(i)][2];
        if (n <= 0) continue;
        LoadFloor(i, 1);
        loaded = true;
        if (PrnMemberLoadFloor(e, canvas, i, Tw, Th, LineSpace, y, x0, n) == -1) {
            // Stores the floor itself, and PrnDone is left alone, so the next call loads the same
            // floor again and continues within it.
            e.JobID = static_cast<int16_t>(i);
            result = -1;
            // Leaves the loop instead of returning, so that the edited floor is still loaded back
            // below.
            break;
        }
        e.PrnDone = 0;
    }
    // The floor being edited is the one in the tables again.
    if (loaded && keep >= 0 && keep <= top) LoadFloor(keep, 1);
    return result;
}

} // namespace kvw2
