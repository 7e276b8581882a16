// Job 12, the start of chapter "4 荷重・外力": the assumed floor loads
// (4.1), the basic data of the member self-weights, the floor load table
// (4.2) and the long-term load combination (4.3).
#include "common/ListEntry.h"
#include "platform/Text.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/TextChapters.h"

#include <algorithm>

namespace kvw2 {

namespace {

// nSlabList serves as the highest index, not a count, so callers loop with <=. The value -1 stands
// for an empty list and gives such loops no pass.
int LastLoadEntry() {
    return std::clamp<int>(nSlabList, -1, kListCount - 1);
}

// The range test must come first: it keeps a negative or too large i from subscripting SlabList. A
// first mark of -1 means an unused slot, which may lie between used ones.
bool LoadEntryInUse(int i) {
    return i >= 0 && i < kListCount && SlabList[static_cast<std::size_t>(i)].Mark[0] != -1;
}

// The slab mark text of a SlabName entry; empty for -1 or outside the list.
QString LoadSlabMark(int index) {
    if (index < 0 || index >= SlabName.size()) return {};
    return kv::ListEntryName(SlabName[index]);
}

// The leading blanks are part of the text. Any value other than 0, 1 and 2 falls to the short-side
// text.
QString LoadTransferText(int xy) {
    switch (xy) {
    case 0:
        return QStringLiteral(" XY");
    case 1:
        return QStringLiteral(" X");
    case 2:
        return QStringLiteral(" Y");
    default:
        return QStringLiteral("短辺");
    }
}

QString LoadFixed(const char* format, double v) {
    return kv::FormatFloat(format, v);
}

// A table title in the heading face, the body face again after it.
void LoadTableTitle(kv::TCanvas& canvas, int x, int y, const QString& text) {
    TReportEngine::SetPrnFontName(canvas, 1);
    canvas.TextOut(x, y, text);
    TReportEngine::SetPrnFontName(canvas, 0);
}

// Returns 1 when the entries up to last are printed, -1 when the page is full. PrnDone is then the
// list index to resume from, not a number of rows. Title and column heads are repeated on each
// page.
int FloorLoadRows(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int& y, int x0, int last) {
    const int y0 = y;
    LoadTableTitle(canvas, x0 + 6 * Tw, y0, QStringLiteral("床荷重表"));
    canvas.TextOut(x0 + 20 * Tw, y0, QStringLiteral("単位:kN/m2"));
    // h is the pitch of one text line, and an entry takes three. With Th = 40, h is 50 and a row
    // of the table is 150 high.
    const int h = Th + Th / 4;
    const int top = y0 + 2 * Th + Th / 2;
    auto head = [&](int column, const char* text) {
        canvas.TextOut(x0 + column * Tw, y0 + 3 * Th, QString::fromUtf8(text));
    };
    head(8, "室名");
    head(32, "床　用");
    head(40, "小梁用");
    head(48, "大梁用");
    head(56, "地震用");
    head(64, "伝達");
    head(70, "ｽﾗﾌﾞ符号");
    head(80, "積雪荷重");
    // The first row's first line lies at top + 2 Th + Th / 4.
    y = top + 2 * Th + Th / 4 - h;
    auto at = [&](int column, const QString& text) {
        if (!text.isEmpty()) canvas.TextOut(x0 + column * Tw, y, text);
    };
    int rows = 0;
    for (int i = std::max<int>(e.PrnDone, 0); i <= last; ++i) {
        if (!LoadEntryInUse(i)) continue;
        // Tested before anything of the entry is drawn, so its three lines are never split. Here y
        // is the previous entry's last line, and the next row's rule falls at y + 3h + Th: with Th
        // = 40 that is 190, within the 200 asked for.
        if (y + 5 * Th > e.PrnBottom) {
            // The grid comes after the texts because its height depends on how many entries fitted
            // on this page.
            DrawLoadTableGrid(canvas, rows, x0, Tw, Th, h, top);
            e.PrnDone = static_cast<int16_t>(i);
            return -1;
        }
        const SlabLoad& s = SlabList[static_cast<std::size_t>(i)];
        y += h;
        at(29, QStringLiteral("DL"));
        // TotalLoad[0] is the one fixed load shared by all four uses, so it is repeated across the
        // columns. Loads are held at 100 times the printed figure: 240 prints as 2.40.
        for (int k = 0; k < 4; ++k) at(31 + 8 * k, LoadFixed("%7.2f", s.TotalLoad[0] / 100.0));
        at(64, LoadTransferText(s.XY));
        at(70, LoadSlabMark(s.Mark[0]));
        // Both the global snow option and the entry's own flag must be set.
        at(80, SnowOpt[kSnowKind] != 0 && s.Snow != 0 ? QStringLiteral("有") : QStringLiteral("無"));
        y += h;
        at(8, s.Room);
        at(29, QStringLiteral("LL"));
        for (int k = 0; k < 4; ++k)
            at(31 + 8 * k, LoadFixed("%7.2f", s.LiveLoad[static_cast<std::size_t>(k)] / 100.0));
        at(70, LoadSlabMark(s.Mark[1]));
        y += h;
        at(29, QStringLiteral("TL"));
        // The totals sit one place further on, in TotalLoad[1] to [4], because element 0 holds the
        // fixed load.
        for (int k = 0; k < 4; ++k)
            at(31 + 8 * k, LoadFixed("%7.2f", s.TotalLoad[static_cast<std::size_t>(k + 1)] / 100.0));
        at(70, LoadSlabMark(s.Mark[2]));
        ++rows;
    }
    DrawLoadTableGrid(canvas, rows, x0, Tw, Th, h, top);
    // Moves y from the last text line to the bottom rule of the grid, so the caller can space from
    // there. Without rows this is the rule under the heads.
    y = top + 2 * Th + 3 * h * rows;
    return 1;
}

// PrnDone is the floor to print next. The title and the slab note appear only while it is 0, but
// the column heads return on every page.
int SelfWeightRows(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y, text); };
    y += Th;
    if (e.PrnDone == 0) {
        y += 2 * Th;
        LoadTableTitle(canvas, x0 + 6 * Tw, y, QStringLiteral("部材自重の計算のための基本データ"));
        y += 2 * Th;
        at(6, QStringLiteral("標準スラブ厚 : 梁自重の計算時に梁せいから控除する値"));
        y += 2 * Th;
    }
    at(6, QStringLiteral("階"));
    at(13, QStringLiteral("単位体積重量(kN/m3)  梁の仕上げ重量(N/m2)  標準スラブ厚(mm)"));
    y += kv::Round(1.2 * Th);
    at(13, QStringLiteral("壁    大梁  小梁"));
    // JikuKaiNum[2] is the highest floor index, so the loop includes it; the clamp bounds the
    // subscripts below.
    const int top = std::clamp<int>(JikuKaiNum[2], -1, kMaxFloor - 1);
    for (int f = std::max<int>(e.PrnDone, 0); f <= top; ++f) {
        if (y + LineSpace > e.PrnBottom) {
            e.PrnDone = static_cast<int16_t>(f);
            return -1;
        }
        const auto& t = e.PrnKaiTmp[static_cast<std::size_t>(f)];
        y += LineSpace;
        at(6, JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)]);
        // Three six-character fields joined into one text from column 11, so the figures end at
        // columns 17, 23 and 29, under their heads.
        at(11, LoadFixed("%6.1f", t[1]) + LoadFixed("%6.1f", t[2]) + LoadFixed("%6.1f", t[9]));
        at(35, kv::FormatInt("%6d", kv::Round(t[4])));
        at(57, kv::FormatInt("%4d", e.PrnKaiWrk[static_cast<std::size_t>(f)][12]));
    }
    return 1;
}

} // namespace

// The horizontal rules go first because they carry y down to the bottom, where the vertical lines
// must end. With rows = 0 only the frame of the heads is drawn.
void DrawLoadTableGrid(kv::TCanvas& canvas, int rows, int x0, int Tw, int Th, int h, int top) {
    auto hline = [&](int y) {
        canvas.MoveTo(x0 + 6 * Tw, y);
        canvas.LineTo(x0 + 89 * Tw, y);
    };
    hline(top);
    int y = top + 2 * Th;
    hline(y);
    for (int k = 0; k < rows; ++k) {
        y += 3 * h;
        hline(y);
    }
    for (int column : {6, 31, 39, 47, 55, 63, 69, 79, 89}) {
        canvas.MoveTo(x0 + column * Tw, top);
        canvas.LineTo(x0 + column * Tw, y);
    }
}

// The mode numbers differ from the order of printing: PageOutLoads calls 0, then 2, then 1. The
// result is -1 for a full page and 1 for a finished table; an unknown mode counts as finished.
int PrnLoadTable(TReportEngine& e, kv::TCanvas& canvas, int mode, int Tw, int Th, int LineSpace, int& y,
                 int x0, int last) {
    canvas.Brush.Style = kv::bsClear;
    switch (mode) {
    case 0:
        return kv::PrintFloorLoadComposition(canvas, SlabList, last, e.PrnDone, e.PrnBottom, x0, y, LineSpace,
                                             Th, Tw);
    case 1:
        return FloorLoadRows(e, canvas, Tw, Th, y, x0, last);
    case 2:
        return SelfWeightRows(e, canvas, Tw, Th, LineSpace, y, x0);
    default:
        return 1;
    }
}

// JobID holds the step and PrnDone the place within it; both stay in the engine between calls.
// After -1 the next call continues from them on a new page, and 1 ends the job.
int PageOutLoads(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = e.PrnNormalLine;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
    int last = -1;
    for (int i = 0; i <= LastLoadEntry(); ++i)
        if (LoadEntryInUse(i)) last = i;
    // A break leaves only the switch, so the next step follows on the same page.
    for (;;) {
        switch (e.JobID) {
        case 0:
            if (e.PrnDone == 0) {
                e.PrnTitle(canvas, QStringLiteral("4 荷重・外力"), Tw, Th, y, x0, false, 0, 1);
                e.PrnTitle(canvas, QStringLiteral("4.1 固定荷重"), Tw, Th, y, x0, true, 1, 2);
            }
            if (PrnLoadTable(e, canvas, 0, Tw, Th, LineSpace, y, x0, last) == -1) return -1;
            // The step is advanced before the room test, so a -1 from that test resumes with the
            // next table instead of repeating this one.
            e.JobID = 1;
            e.PrnDone = 0;
            if (y + 10 * LineSpace > e.PrnBottom) return -1;
            break;
        case 1:
            if (PrnLoadTable(e, canvas, 2, Tw, Th, LineSpace, y, x0, last) == 1) {
                e.JobID = 2;
                e.PrnDone = 0;
            }
            // "4.2" always starts a page of its own.
            return -1;
        case 2:
            if (e.PrnDone == 0) e.PrnTitle(canvas, QStringLiteral("4.2 積載荷重"), Tw, Th, y, x0, true, 1, 2);
            if (PrnLoadTable(e, canvas, 1, Tw, Th, LineSpace, y, x0, last) == -1) return -1;
            e.JobID = 3;
            e.PrnDone = 0;
            if (y + 10 * LineSpace > e.PrnBottom) return -1;
            y += 3 * Th;
            break;
        default: {
            e.PrnTitle(canvas, QStringLiteral("4.3 常時荷重時の条件"), Tw, Th, y, x0, true, 1, 2);
            // Snow joins the long-term load only from kind 2 up, whereas the table's snow column
            // needs just a nonzero kind. Kind 1 can therefore mark entries there and still print G
            // + P here.
            const QString text =
                SnowOpt[kSnowKind] >= 2
                    ? QStringLiteral("G + P + ") + e.GetSnowFactorStr(0) +
                          QStringLiteral("S を常時荷重とする ( G : 固定荷重, P : 積載荷重, S : 積雪荷重 )")
                    : QStringLiteral("G + P を常時荷重とする ( G : 固定荷重, P : 積載荷重 )");
            canvas.TextOut(x0 + 6 * Tw, y, text);
            y += 2 * Th;
            return 1;
        }
        }
    }
}

} // namespace kvw2
