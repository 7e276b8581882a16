// Chapter 4's loads from the input: the floor loads and self-weights of job
// 16, the snow section of job 18 and the other loads of job 23.
#include "common/ListEntry.h"
#include "common/ReportText.h"
#include "common/TextNumbers.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/Text.h"
#include "report/LoadChapter.h"
#include "report/PrintForm.h"
#include "report/SectionList.h"

#include <algorithm>

namespace kv6 {

void TPrintForm::RegisterListAndLoadWriters() {
    auto writer = [this](int (*w)(TPrintForm&, kv::TCanvas&, int, int&, int, int, int)) {
        // Adapts the free writers to the signature of the job table: the int after the canvas is
        // dropped, and the form goes in as first argument. The lambda keeps this, so an entry is
        // bound to this form and must not be called after it is gone.
        return [this, w](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
            return w(*this, c, x0, y0, L, Th, Tw);
        };
    };
    JobWriters[8] = writer(&PageOutSubBeamList);
    JobWriters[10] = writer(&PageOutWallOpenList);
    JobWriters[12] = writer(&PageOutBaseList);
    JobWriters[16] = writer(&PageOutLoads);
    JobWriters[18] = writer(&PageOutSnow);
    JobWriters[23] = writer(&PageOutOtherLoads);
}

namespace {

bool FloorLoadInUse(int i) {
    // A first mark of -1 marks a free entry, and such entries may lie between used ones, so every
    // walk over the list has to test for it.
    return SlabList[static_cast<std::size_t>(i)].Mark[0] != -1;
}

int LastSlabEntry() {
    // nSlabList is used as the last index, not as a count. An empty list gives -1 and a loop up to
    // it does not run; the upper bound keeps the index inside the list's kListCount entries.
    return std::clamp<int>(nSlabList, -1, kListCount - 1);
}

// The slab mark text of a SlabName index; empty for -1 or outside the list.
QString SlabMarkText(int index) {
    if (index < 0 || index >= SlabName.size()) return {};
    return kv::ListEntryName(SlabName[index]);
}

QString TransferText(int xy) {
    switch (xy) {
    case 0: return QStringLiteral(" XY");
    case 1: return QStringLiteral(" X");
    case 2: return QStringLiteral(" Y");
    // Any other value, not just one further code, prints as the short-side text.
    default: return QStringLiteral("短辺");
    }
}

// A sub-title in the Gothic face; the Mincho face again after it.
void FloorLoadTitle(kv::TCanvas& canvas, int x, int y, const QString& text) {
    TPrintForm::SetPrnFontName(canvas, 1);
    canvas.TextOut(x, y, text);
    TPrintForm::SetPrnFontName(canvas, 0);
}

QString FloorLoadFixed(const char* format, double v) {
    return kv::FormatFloat(format, v);
}

// Mode 0: the composition of every floor load in use from entry PrnDone.
int FloorLoadComposition(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw,
                         int last) {
    return kv::PrintFloorLoadComposition(canvas, SlabList, last, form.PrnDone, form.PrnBottom, x0, y0,
                                         LineSpace, Th, Tw);
}

// Mode 1: the floor load table from entry PrnDone, ruled.
int FloorLoadTable(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int Th, int Tw, int last) {
    // Title and head are drawn on each call, so a continued table repeats them. Each entry takes
    // three lines, DL, LL and TL, and the rules are drawn last, when the number of entries on this
    // page is known.
    FloorLoadTitle(canvas, x0 + 6 * Tw, y0, QStringLiteral("床荷重表"));
    canvas.TextOut(x0 + 20 * Tw, y0, QStringLiteral("単位:kN/m2"));
    const int T = y0 + 2 * Th + Th / 2;
    const int R = Th + Th / 4;
    const int hy = T + Th / 2;
    auto head = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, hy, text); };
    head(8, QStringLiteral("室名"));
    head(32, QStringLiteral("床　用"));
    head(40, QStringLiteral("小梁用"));
    head(48, QStringLiteral("大梁用"));
    head(56, QStringLiteral("地震用"));
    head(64, QStringLiteral("伝達"));
    head(70, QStringLiteral("ｽﾗﾌﾞ符号"));
    head(80, QStringLiteral("積雪"));
    head(86, QStringLiteral("標準床の指定"));
    // Puts the first line a quarter of Th under the head rule once R is added. With Th = 12 and R
    // = 15 the rule is at T + 24 and the text at T + 27. As an entry advances by 3 x R, just as
    // the rules do, the offset stays the same down the page.
    y0 = T + Th;
    auto at = [&](int column, const QString& text) {
        if (!text.isEmpty()) canvas.TextOut(x0 + column * Tw, y0, text);
    };
    // A run that was not found, a below 0, gives no text, and a run of one floor gives its name
    // once.
    auto runText = [](int a, int b) {
        if (a < 0) return QString();
        QString t = sectionlist::FloorName(a);
        if (b != a) t += QStringLiteral(" - ") + sectionlist::FloorName(b);
        return t;
    };
    int n = 0;
    for (int i = std::max<int>(form.PrnDone, 0); i <= last; ++i) {
        if (!FloorLoadInUse(i)) continue;
        // The three lines reach 3 x R + Th = 4.75 Th below y0, so 5 Th keeps an entry whole on one
        // page.
        if (form.PrnBottom < y0 + 5 * Th) {
            DrawFloorLoadGrid(canvas, n, x0, Tw, Th, R, T);
            // PrnDone is a list index here, not a number of printed rows; free entries met after
            // it are skipped again. The grid for the n entries of this page must be drawn before
            // leaving.
            form.PrnDone = static_cast<int16_t>(i);
            return -1;
        }
        const SlabLoad& e = SlabList[static_cast<std::size_t>(i)];
        std::array<int, 3> first{}, lastFloor{};
        GetStdFloorRange(form, i, first, lastFloor);
        y0 += R;
        at(29, QStringLiteral("DL"));
        // The dead load is one value repeated under all four uses, whereas live and total load
        // differ by use. The loads are stored in hundredths, so 360 prints as 3.60.
        for (int k = 0; k < 4; ++k) at(31 + 8 * k, FloorLoadFixed("%7.2f", e.TotalLoad[0] / 100.0));
        at(64, TransferText(e.XY));
        at(70, SlabMarkText(e.Mark[0]));
        // Snow is marked present only if it is switched on for the building and for this entry.
        at(80, SnowOpt[kSnowKind] != 0 && e.Snow != 0 ? QStringLiteral("有") : QStringLiteral("無"));
        at(86, runText(first[0], lastFloor[0]));
        y0 += R;
        at(8, e.Room);
        at(29, QStringLiteral("LL"));
        for (int k = 0; k < 4; ++k)
            at(31 + 8 * k, FloorLoadFixed("%7.2f", e.LiveLoad[static_cast<std::size_t>(k)] / 100.0));
        at(70, SlabMarkText(e.Mark[1]));
        at(86, runText(first[1], lastFloor[1]));
        y0 += R;
        at(29, QStringLiteral("TL"));
        // Entry 0 of TotalLoad is the dead load, so the totals of the four uses are read one place
        // further on.
        for (int k = 0; k < 4; ++k)
            at(31 + 8 * k, FloorLoadFixed("%7.2f", e.TotalLoad[static_cast<std::size_t>(k + 1)] / 100.0));
        at(70, SlabMarkText(e.Mark[2]));
        at(86, runText(first[2], lastFloor[2]));
        ++n;
    }
    DrawFloorLoadGrid(canvas, n, x0, Tw, Th, R, T);
    return 1;
}

// Mode 2: the per-floor data of the member self-weights from floor PrnDone.
int SelfWeightData(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    const int g = kv::Round(1.2 * Th);
    // The note on SRC unit weight is shown only if there are SRC beams or columns and the weight
    // option is on.
    const bool src = DesignOptA[kDesSRCBeams] + DesignOptA[kDesSRCColumns] > 0 && GlobalOpt[kOptSRCWeight] > 0;
    const bool walls = form.TotalZwall > 0;
    const int top = TopFloor();
    // Kept because y0 moves before the room test; a page that is refused must hand back y0
    // unchanged.
    const int start = y0;
    y0 += Th;
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y0, text); };
    if (form.PrnDone == 0) {
        // The heading block goes with the heads and the first floor: a page
        // that cannot hold them all gets none of it.
        const int block = 4 * Th + (src ? g : 0) + (walls ? g : 0) + 2 * Th + 2 * g + LineSpace + Th;
        // Adds up the same steps the drawing below takes, so a change in one needs a change in the
        // other. With Th = 12, g = 14, LineSpace = 18 and both notes shown, the block is 158
        // units. PrnDone stays 0 on refusal, so the next call prints the headings in full. Without
        // floors no room is asked for.
        if (top >= 0 && form.PrnBottom < y0 + block) {
            y0 = start;
            return -1;
        }
        y0 += 2 * Th;
        FloorLoadTitle(canvas, x0 + 6 * Tw, y0, QStringLiteral("部材自重の計算のための基本データ"));
        y0 += 2 * Th;
        if (src) {
            at(6, QStringLiteral("単位体積重量 : RC部材のものをあらわし、SRC部材の場合はこの値に1.0を加算する"));
            y0 += g;
        }
        at(6, QStringLiteral("標準スラブ厚 : 梁自重の計算時に梁せいから控除する値"));
        if (walls) {
            y0 += g;
            at(6, QStringLiteral("スラブ上の雑壁の重量の取扱い : ") +
                      (GlobalOpt[kOptZWallWeight] != 0 ? QStringLiteral("スラブ上の等分布荷重として自動計算")
                                          : QStringLiteral("別途考慮")));
        }
        y0 += 2 * Th;
    }
    // The column heads stand outside the first-page block and are repeated on each page that goes
    // on at a later floor.
    at(6, QStringLiteral("階"));
    at(13, QStringLiteral("RC･SRC部材の             RC･SRC部材の仕      鉄骨部材の仕    鉄骨大梁の  標準スラブ"));
    y0 += g;
    at(13, QStringLiteral("単位体積重量(kN/m3)      上げ重量(N/m2)      上げ重量(N/m2)  重量割増率  厚(mm)"));
    y0 += g;
    at(13, QStringLiteral("柱    壁   大梁  小梁    柱    梁   雑壁     柱    梁"));
    for (int f = std::max<int>(form.PrnDone, 0); f <= top; ++f) {
        if (form.PrnBottom < y0 + LineSpace + Th) {
            form.PrnDone = static_cast<int16_t>(f);
            return -1;
        }
        const auto& t = form.KaiTmp[static_cast<std::size_t>(f)];
        y0 += LineSpace;
        at(6, sectionlist::FloorName(f));
        auto real = [&](int k) { return FloorLoadFixed("%6.1f", t[static_cast<std::size_t>(k)]); };
        auto whole = [&](int k) { return kv::FormatInt("%6d", kv::Round(t[static_cast<std::size_t>(k)])); };
        // A group of cells is left blank when its values add up to nothing. The slab thickness at
        // the end of the row has no such test and is printed for each floor.
        if (t[0] + t[1] + t[2] + t[9] > 0.1f) at(11, real(0) + real(1) + real(2) + real(9));
        if (t[3] + t[4] + t[21] > 0.1f) at(35, whole(3) + whole(4) + (t[21] > 0.1f ? whole(21) : QString()));
        if (t[5] + t[6] > 0.1f) at(55, whole(5) + whole(6));
        // An increase factor of 1 means no increase and is not printed; the margin absorbs float
        // rounding.
        if (t[7] > 1.001f) at(75, FloorLoadFixed("%6.2f", t[7]));
        at(86, kv::FormatInt("%4d", form.PrnKaiWrk[static_cast<std::size_t>(f)][12]));
    }
    return 1;
}

// Mode 3: the members with increased self-weight, from floor PrnCase and its
// row PrnDone.
int SelfWeightFactors(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    y0 += Th;
    // The resume point has two parts, floor and row, and both must be 0 for the title and heads.
    // Pages that follow get rows without heads.
    if (form.PrnCase == 0 && form.PrnDone == 0) {
        y0 += 2 * Th;
        FloorLoadTitle(canvas, x0 + 6 * Tw, y0, QStringLiteral("部材自重の割増率"));
        y0 += 2 * Th;
        auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y0, text); };
        at(6, QStringLiteral("階"));
        at(11, QStringLiteral("部材"));
        at(17, QStringLiteral("通り-軸"));
        at(27, QStringLiteral("自重の割増率"));
    }
    const int top = TopFloor();
    for (int f = std::max<int>(form.PrnCase, 0); f <= top; ++f) {
        // Holds how many rows this floor will give. A zero skips the floor before LoadFloor is
        // called.
        const int count = form.PrnKaiWrk[static_cast<std::size_t>(f)][10];
        if (count == 0) continue;
        // Must come before the rows: they are read from the global node, beam and column tables,
        // which carry no floor index.
        LoadFloor(f, 1);
        if (PageOutSelfWeightRows(form, canvas, f, x0, y0, LineSpace, Th, Tw, count) == -1) {
            // The row within the floor is already in PrnDone, so only the floor has to be saved.
            form.PrnCase = f;
            return -1;
        }
    }
    return 1;
}

} // namespace

int LastFloorLoadEntry() {
    // Stays 0 if no entry is in use; a caller cannot tell that from entry 0 being the last, so the
    // floor load table tests each entry itself.
    int last = 0;
    for (int i = 0; i <= LastSlabEntry(); ++i)
        if (FloorLoadInUse(i)) last = i;
    return last;
}

// Each mode returns 1 when finished and -1 when the page is full, with its resume point in the
// form. Clearing PrnDone between modes is left to the caller, since it means an entry in one mode
// and a floor or row in another. An unknown mode counts as finished.
int PageOutFloorLoad(TPrintForm& form, kv::TCanvas& canvas, int mode, int x0, int& y0, int LineSpace, int Th, int Tw,
                     int last) {
    canvas.Brush.Style = kv::bsClear;
    switch (mode) {
    case 0: return FloorLoadComposition(form, canvas, x0, y0, LineSpace, Th, Tw, last);
    case 1: return FloorLoadTable(form, canvas, x0, y0, Th, Tw, last);
    case 2: return SelfWeightData(form, canvas, x0, y0, LineSpace, Th, Tw);
    case 3: return SelfWeightFactors(form, canvas, x0, y0, LineSpace, Th, Tw);
    default: return 1;
    }
}

void DrawFloorLoadGrid(kv::TCanvas& canvas, int n, int x0, int Tw, int Th, int R, int T) {
    auto hline = [&](int y) {
        canvas.MoveTo(x0 + 6 * Tw, y);
        canvas.LineTo(x0 + 99 * Tw, y);
    };
    hline(T);
    // y ends on the rule under the last entry, and the column rules are drawn down to it. With Th
    // = 12, R = 15 and n = 4 that is T + 24 + 180 = T + 204; for n = 0 just the head is boxed.
    int y = T + 2 * Th;
    hline(y);
    for (int k = 0; k < n; ++k) {
        y += 3 * R;
        hline(y);
    }
    for (int column : {6, 31, 39, 47, 55, 63, 69, 79, 85, 99}) {
        canvas.MoveTo(x0 + column * Tw, T);
        canvas.LineTo(x0 + column * Tw, y);
    }
}

// Finds the first three runs of consecutive floors that use entry e as standard floor, from the
// lowest index up. If floors 0 to 5 hold 2, 2, 1, 2, 3, 2, entry 2 gives 0-1, 3-3 and 5-5. Further
// runs are not reported, as the table has three lines per entry. Runs not found stay -1, which
// prints blank.
void GetStdFloorRange(const TPrintForm& form, int e, std::array<int, 3>& first, std::array<int, 3>& last) {
    first.fill(-1);
    last.fill(-1);
    const int top = TopFloor();
    int f = 0;
    for (int j = 0; j < 3; ++j) {
        while (f <= top && form.PrnKaiWrk[static_cast<std::size_t>(f)][13] != e) ++f;
        if (f > top) return;
        first[static_cast<std::size_t>(j)] = f;
        while (f + 1 <= top && form.PrnKaiWrk[static_cast<std::size_t>(f + 1)][13] == e) ++f;
        last[static_cast<std::size_t>(j)] = f;
        ++f;
    }
}

// Walks X girders, Y girders and then columns, printing those whose weight exceeds 100 %. PrnDone
// counts qualifying members from the start of the floor, so this order must be the same on each
// call or rows would be lost or repeated after a page break. It returns -1 for a full page and 1
// with PrnDone cleared for a finished floor.
int PageOutSelfWeightRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                          int Tw, int count) {
    canvas.Brush.Style = kv::bsClear;
    const int nX = LastAxis(0), nY = LastAxis(1);
    int k = 0;
    bool firstRow = true;
    int result = 0; // 0 while the walk goes on
    auto at = [&](int column, const QString& text) {
        if (!text.isEmpty()) canvas.TextOut(x0 + column * Tw, y0, text);
    };
    // One qualifying member: false ends the walk (page full or last row).
    auto row = [&](const char* kind, const QString& axis, const QString& start, int percent) {
        // Counts members printed on earlier pages too; they pass through here again and are
        // skipped by the next test.
        ++k;
        if (k <= form.PrnDone) return true;
        if (form.PrnBottom < y0 + LineSpace + Th) {
            // The current member has been counted but not printed, so one less is saved and it
            // comes first on the next page.
            form.PrnDone = static_cast<int16_t>(k - 1);
            result = -1;
            return false;
        }
        y0 += LineSpace;
        // The floor name goes with the first row of each call, so it appears again after a page
        // break.
        if (firstRow) at(6, sectionlist::FloorName(f));
        firstRow = false;
        at(11, QString::fromUtf8(kind));
        at(17, axis);
        at(21, QStringLiteral("-"));
        at(22, start);
        at(31, FloorLoadFixed("%5.2f", percent * 0.01));
        // Ends the walk at the expected number of rows instead of visiting the remaining axes.
        if (k >= count) {
            result = 1;
            return false;
        }
        return true;
    };
    auto girder = [](int x, int y, int item) -> const BeamRow* {
        const int r = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][static_cast<std::size_t>(item)];
        // A node without a girder, a row outside the table and a girder without a section are all
        // passed over as null.
        if (r < 0 || r >= static_cast<int>(BeamInfo.size()) || BeamInfo[static_cast<std::size_t>(r)][kBeamSection] < 0)
            return nullptr;
        return &BeamInfo[static_cast<std::size_t>(r)];
    };
    using sectionlist::XAxisName;
    using sectionlist::YAxisName;
    bool go = true;
    // X girders are looked up for x below nX, since a girder starts at its axis and the last one
    // has no span after it. The Y girders leave out the last y in the same way, while columns take
    // both ends.
    for (int y = 0; y <= nY && go; ++y)
        for (int x = 0; x < nX && go; ++x)
            if (const BeamRow* g = girder(x, y, kNodeBeamX); g && (*g)[23] > 100)
                go = row("大梁", YAxisName(y), XAxisName(x), (*g)[23]);
    for (int x = 0; x <= nX && go; ++x)
        for (int y = 0; y < nY && go; ++y)
            if (const BeamRow* g = girder(x, y, kNodeBeamY); g && (*g)[23] > 100)
                go = row("大梁", XAxisName(x), YAxisName(y), (*g)[23]);
    // Columns are walked only for floors below JikuKaiNum[2]; girders have no such limit.
    if (f < JikuKaiNum[2]) {
        for (int x = 0; x <= nX && go; ++x)
            for (int y = 0; y <= nY && go; ++y) {
                const int r = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][kNodeColumn];
                if (r < 0 || r >= static_cast<int>(ColumnInfo.size())) continue;
                const ColumnRow& c = ColumnInfo[static_cast<std::size_t>(r)];
                if (c[kColSection] >= 0 && c[kColWeight] > 100)
                    go = row("柱", YAxisName(y), XAxisName(x), c[kColWeight]);
            }
    }
    // Reaching the end of the walk clears PrnDone even if fewer than count rows came up, so the
    // next floor starts at its first row.
    if (result == -1) return -1;
    form.PrnDone = 0;
    return 1;
}

// JobID is the stage of the chapter: 0 composition, 1 self-weight data, 2 increase factors, 3
// floor load table, 4 the sentence on permanent load. The stages are separate ifs, so a finished
// one can run on into the next on the same page. Every -1 asks for another page and relies on
// JobID, PrnDone and PrnCase being set beforehand.
int PageOutLoads(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Brush.Style = kv::bsClear;
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = form.PrnNormalLine;
    const int last = LastFloorLoadEntry();
    auto title = [&](const char* text, int nPage, int nNormal, int nLevel) {
        form.PrnTitle(canvas, QString::fromUtf8(text), nLevel, nNormal, nPage, x0, y0, Th, Tw);
        canvas.Brush.Style = kv::bsClear;
    };
    // Keeps a new stage from starting with fewer than ten lines left on the page.
    auto roomForTen = [&] { return form.PrnBottom >= y0 + 10 * LineSpace; };
    if (form.JobID == 0) {
        if (form.PrnDone == 0) {
            title("4 荷重・外力", 0, 0, 1);
            title("4.1 固定荷重", 1, 1, 2);
        }
        if (PageOutFloorLoad(form, canvas, 0, x0, y0, LineSpace, Th, Tw, last) == -1) return -1;
        // The stage moves on before the room test, so a page break here resumes at stage 1 and
        // does not repeat the composition.
        form.JobID = 1;
        form.PrnDone = 0;
        if (!roomForTen()) return -1;
    }
    if (form.JobID == 1) {
        if (PageOutFloorLoad(form, canvas, 2, x0, y0, LineSpace, Th, Tw, last) == -1) return -1;
        form.PrnDone = 0;
        // Without members of increased self-weight, stage 2 is passed over.
        if (form.nPrnJijyu <= 0) {
            // The floor load table begins a page of its own.
            form.JobID = 3;
            return -1;
        }
        form.JobID = 2;
        form.PrnCase = 0;
        if (!roomForTen()) return -1;
    }
    if (form.JobID == 2) {
        if (PageOutFloorLoad(form, canvas, 3, x0, y0, LineSpace, Th, Tw, last) == 1) {
            form.JobID = 3;
            form.PrnDone = 0;
            form.PrnCase = 0;
        }
        // Both outcomes end the page: a finished stage has moved to 3, whose table opens a new
        // page, while an unfinished one keeps its floor and row.
        return -1;
    }
    if (form.JobID == 3) {
        if (form.PrnDone == 0) title("4.2 積載荷重", 1, 1, 2);
        if (PageOutFloorLoad(form, canvas, 1, x0, y0, LineSpace, Th, Tw, last) == -1) return -1;
        form.JobID = 4;
        form.PrnDone = 0;
        if (!roomForTen()) return -1;
        // A gap for the case that the sentence follows on the same page; after a page break it
        // starts at the top without it.
        y0 += 3 * Th;
    }
    // The last stage saves no resume point and makes no room test of its own.
    title("4.3 常時荷重時の条件", 1, 1, 2);
    canvas.TextOut(x0 + 6 * Tw, y0,
                   SnowOpt[kSnowKind] > 1
                       ? QStringLiteral("G + P + ") + TPrintForm::GetSnowFactorStr(0) +
                             QStringLiteral("S を常時荷重とする ( G : 固定荷重, P : 積載荷重, S : 積雪荷重 )")
                       : QStringLiteral("G + P を常時荷重とする ( G : 固定荷重, P : 積載荷重 )"));
    y0 += LineSpace;
    return 1;
}

int PageOutSnow(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    // The lines are built before anything is drawn because their number decides whether the
    // section fits.
    const QStringList lines = kv::SnowSectionLines(
        SnowOpt[kSnowKind], SnowOpt[kSnowUnitWeight], SnowOpt[kSnowDepth], SnowOpt[kSnowRoofSlope],
        TPrintForm::GetSnowFactorStr(0), TPrintForm::GetSnowFactorStr(1));
    // The section is printed whole or begins the next page.
    const int headings = (bPrnStandard ? 2 : 1) * 2 * Th;
    // The last line needs its text height, not a full line space. Five lines with Th = 12,
    // LineSpace = 18 and the standard form take 48 + 72 + 12 = 132 units. On -1 nothing is drawn
    // and no state changes, so the next call starts afresh.
    if (form.PrnBottom < y0 + headings + (static_cast<int>(lines.size()) - 1) * LineSpace + Th) return -1;
    form.PrnTitle(canvas, QStringLiteral("4.4 積雪荷重"), 2, 0, 0, x0, y0, Th, Tw);
    form.PrnTitle(canvas, QStringLiteral("4.4.1 積雪荷重に関する係数など"), 3, 1, 1, x0, y0, Th, Tw);
    canvas.Brush.Style = kv::bsClear;
    for (const QString& line : lines) {
        canvas.TextOut(x0 + 6 * Tw, y0, line);
        y0 += LineSpace;
    }
    return 1;
}

int PageOutOtherLoads(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    const bool first = form.JobID == 0 && form.PrnDone == 0;
    const bool noData = bPrnStandard && form.nPrnJob[24][0] == 0 && form.nPrnJob[25][0] == 0;
    // At the top of a page the test is skipped: a new page would offer no more room, and asking
    // for one again would not end.
    if (first && y0 > form.PrnTop) {
        // The job may follow an earlier one on its page: its headings go
        // with the first entry of the list (17 text heights) or with the
        // sentence, else the job begins the next page with nothing drawn.
        const bool list = !noData && (!bPrnStandard || form.nPrnJob[23][0] != 0);
        // In the standard form a list needs 2 + 4 + 17 = 23 text heights, 276 units for Th = 12,
        // and 21 otherwise. The no-data sentence needs 3 with its heading, and a heading alone
        // needs 2.
        const int need = (bPrnStandard ? 2 * Th : 0) + (list ? 4 * Th + 17 * Th : noData ? Th : 0);
        if (form.PrnBottom < y0 + need) return -1;
    }
    if (bPrnStandard && first) {
        form.PrnTitle(canvas, QStringLiteral("4.8 その他の荷重"), 2, 0, 1, x0, y0, Th, Tw);
        canvas.Brush.Style = kv::bsClear;
        if (form.nPrnJob[24][0] == 0 && form.nPrnJob[25][0] == 0) {
            canvas.TextOut(x0 + 6 * Tw, y0, QStringLiteral("該当するデータが存在しない"));
            return 1;
        }
        // Job 24 or 25 has data but job 23 has none, so the heading is all this job prints.
        if (form.nPrnJob[23][0] == 0) return 1;
    }
    // Later pages come straight here, since first is false once JobID or PrnDone has moved on.
    return PageOutSectionList(form, 23, canvas, x0, y0, LineSpace, Th, Tw);
}

} // namespace kv6
