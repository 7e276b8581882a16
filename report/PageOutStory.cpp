// The story-check chapters that come from the stress stage: job 52
// "6.3.4 分担率" (how the seismic story shear divides between the columns and
// the walls or braces, W7), job 81 "8 壁量・柱量" (wall and column
// quantities against the two wall-quantity formulas, W6), job 83
// "9 層間変形角" (story drift angles), job 85 "10.1 偏心率" (eccentricity
// ratios) and job 87 "10.2 剛性率" (rigidity ratios), the last three from
// the story checks in W9.
//
// Every writer reads its work file again at every call, so a page drawn
// again from its checkpoint shows the same values; a missing or short file
// raises an input error naming the file.  Storey s (0 from the lowest) is
// the storey above floor s and carries the floor's name as stored.
#include "common/TextNumbers.h"
#include "model/CalcRoute.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "report/PrintForm.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace kv6 {

namespace {

// Stands in place of a table when job 81 has nothing to show, either for the whole chapter or for
// one direction.
const QString kStoryNoData = QStringLiteral("該当するデータが存在しない");
// The same for a check that the building's route does not ask for.
const QString kStoryNoDataRoute1 = QStringLiteral("該当するデータが存在しない (計算ルート1のため)");
// Used for the whole of chapter 10.1 when nOptA is 0; with nOptA set, the text for route 1 takes
// its place.
const QString kStoryNoDataRoute1_1 = QStringLiteral("該当するデータが存在しない (計算ルート1-1のため)");
// Printed by PrintEccentricityTable for a single direction. That table does not look at nOptA, so
// the text names both routes.
const QString kStoryNoDataRoute1Or1_1 = QStringLiteral("該当するデータが存在しない (計算ルート1または1-1のため)");

// Nearest integer, halves to even; 0 for a value that is no number, the
// nearest end beyond the integers.
int StoryRound(double v) {
    // NaN and infinity have to go first: converting them to int is undefined, and a NaN would pass
    // both range tests below.
    if (!std::isfinite(v)) return 0;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(v);
    // The range is tested on the double, before the cast, because casting a value outside int is
    // undefined.
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

// Toward zero, with the same ends.
int StoryTrunc(double v) {
    if (!std::isfinite(v)) return 0;
    // Drops the fraction on either side of zero: 1234.9 gives 1234 and -1.9 gives -1.
    const double r = std::trunc(v);
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

// The format must hold exactly one int conversion such as "%8d"; the argument passes through
// varargs, which do not convert it to fit.
QString StoryInt(const char* format, int v) {
    return QString::asprintf(format, v);
}
// The counterpart for one double conversion; a float argument is widened by the parameter before
// it reaches the varargs.
QString StoryReal(const char* format, double v) {
    return QString::asprintf(format, v);
}

// The name of floor s, untrimmed.
const QString& StoryLabelOf(int s) {
    // Returns a reference into the global name table, where floor names start at kFloorNameBase,
    // so the caller sees the stored string and not a copy.
    return JikuKaiName[static_cast<size_t>(kFloorNameBase + s)];
}

// The tables of jobs 81, 83, 85 and 87 leave out a storey for which this is false, so they can
// have fewer rows than the nF used in their page-room tests.
bool GeneralStorey(int s) {
    return KaiKind[static_cast<size_t>(s)][kKaiKindFloor] == 1;
}

// A work file that cannot be read whole is a read error of that file, also
// when it is missing: the engine selects these jobs only after the stress
// stage has written it.
template <class F> auto ReadStoryWork(F read) {
    // The callable's result is handed through, which lets jobs 85 and 87 receive the count their
    // reader returns.
    try {
        return read();
    } catch (const kv::EInOutError& e) {
        // Whatever the I/O code was, it becomes ioReadError; message and file name are kept so
        // that the report still names the file.
        throw kv::EInOutError(kv::ioReadError, e.Message(), e.FileName());
    }
}

// The page writers call this first, so that a page does not inherit pen or brush settings from
// what was drawn before it. The clear brush keeps text from painting over rules.
void StoryPen(const TPrintForm& form, kv::TCanvas& canvas) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = form.PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
}

// Text and rule helpers of one table, in text cells from x0.
struct TStoryCells {
    // Held by reference, so a TStoryCells must not outlive the canvas; the tables build one per
    // call.
    kv::TCanvas& Canvas;
    int X0, Tw;
    // Columns are counted in cells of width Tw, while y is already a canvas coordinate: with X0 =
    // 100 and Tw = 10, column 4 lies at 140.
    void At(int col, int y, const QString& text) const { Canvas.TextOut(X0 + col * Tw, y, text); }
    void HLine(int col1, int col2, int y) const {
        Canvas.MoveTo(X0 + col1 * Tw, y);
        Canvas.LineTo(X0 + col2 * Tw, y);
    }
    void VLine(int col, int y1, int y2) const {
        Canvas.MoveTo(X0 + col * Tw, y1);
        Canvas.LineTo(X0 + col * Tw, y2);
    }
};

// The wall-case suffix of the eccentricity and rigidity titles.
QString WallCaseSuffix(const TPrintForm& form, int nCase) {
    // With no such walls in the building both cases would be the same table, so the title carries
    // no suffix.
    if (form.TotalZwall <= 0) return {};
    return nCase == 1 ? QStringLiteral("（雑壁考慮）") : QStringLiteral("（雑壁無視）");
}

// Block (set, case) of DriftTable row s.
const float* DriftBlock(int s, int nSet, int nCase) {
    // A row holds four blocks of 16 floats: set 0 case 0 at 0, set 0 case 1 at 16, set 1 case 0 at
    // 32 and set 1 case 1 at 48. The pointer leads into StoryView itself. What a position within
    // the block means depends on which reader filled it.
    return StoryView[static_cast<size_t>(s)].data() + 16 * (2 * nSet + nCase);
}

// The steps of jobs 85 and 87 (JobID 0..3: rigid floor 1 walls considered,
// rigid floor 1 walls ignored, rigid floor 2 considered, rigid floor 2
// ignored; PrnDone the next direction within the step).  table(d,
// applicable, case, set) prints one direction table.
int RunStoryCheckSteps(TPrintForm& form, kv::TCanvas& canvas, int twin, const std::function<bool(int)>& applicable,
                       const std::function<void(int, bool, int, int)>& table, int x0, int& y0, int LineSpace,
                       int Th, int Tw) {
    const int nF = std::max(TopFloor(), 0);
    // Asks whether one more table fits below y0, reserving nF + 5 lines for title, heads, rows and
    // spacing. y0 is captured by reference, so each call sees the position the last table left.
    auto full = [&] { return y0 + LineSpace * (nF + 5) > form.PrnBottom; };
    // One pass handles one step. JobID and PrnDone form the checkpoint: -1 asks for a new page and
    // a further call that resumes from them, 1 says the job is complete.
    for (;;) {
        const int step = std::clamp<int>(form.JobID, 0, 3);
        // Step 0 gives set 0 case 1, step 1 set 0 case 0, step 2 set 1 case 1 and step 3 set 1
        // case 0; these are the arguments DriftBlock expects.
        const int nSet = step / 2;
        const int nCase = step % 2 == 0 ? 1 : 0;
        const bool all = step % 2 == 0; // steps 1 and 3 skip what does not apply
        // The heading belongs to a pair of steps, so it appears only at the start of step 0 or 2
        // and is not repeated when a page break falls between X and Y. Step 0 needs it only if
        // there is a second rigid floor to tell apart.
        if (all && form.PrnDone == 0 && (step == 2 || twin > 0)) {
            y0 += Th;
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut(x0 + 4 * Tw, y0, step == 0 ? QStringLiteral("剛床1に関するもの")
                                                     : QStringLiteral("剛床2に関するもの"));
        }
        // PrnDone is read once, as the starting direction. The table functions increment it while
        // the loop runs, which does not disturb d.
        for (int d = std::max<int>(form.PrnDone, 0); d <= 1; ++d) {
            const bool flag = applicable(d);
            // In steps 0 and 2 the table function is still called for a direction that does not
            // apply, so that it can print its one-line message; repeating that in steps 1 and 3
            // would add nothing.
            if (!all && !flag) continue;
            table(d, flag, nCase, nSet);
            // Only the break between X and Y is decided here. After Y the room is tested further
            // down, once it is known that another step follows.
            if (d == 0 && full()) {
                form.PrnDone = 1;
                return -1;
            }
        }
        // With both walls and a second floor the steps run 0, 1, 2, 3; with walls only 0, 1; with
        // a second floor only 0, 2; with neither, step 0 alone.
        int next = -1;
        if (step == 0)
            next = form.TotalZwall > 0 ? 1 : twin > 0 ? 2 : -1;
        else if (step == 1)
            next = twin > 0 ? 2 : -1;
        else if (step == 2)
            next = form.TotalZwall > 0 ? 3 : -1;
        if (next < 0) return 1;
        // The checkpoint moves to the next step before the room is tested, so a return of -1
        // resumes at that step's X table and does not print the finished step again.
        form.JobID = static_cast<int16_t>(next);
        form.PrnDone = 0;
        if (full()) return -1;
    }
}

} // namespace

// Enters the five writers under their job numbers. The entries capture this, so they stay bound to
// this form and must not be called after it is gone.
void TPrintForm::RegisterStoryWriters() {
    // Adapts a member function to the signature of JobWriters; the first int of that signature is
    // dropped because these writers have no use for it.
    auto writer = [this](int (TPrintForm::*w)(kv::TCanvas&, int, int&, int, int, int)) {
        return [this, w](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
            return (this->*w)(c, x0, y0, L, Th, Tw);
        };
    };
    JobWriters[52] = writer(&TPrintForm::PageOutShearShare);
    JobWriters[81] = writer(&TPrintForm::PageOutQuantity);
    JobWriters[83] = writer(&TPrintForm::PageOutDrift);
    JobWriters[85] = writer(&TPrintForm::PageOutEccentricity);
    JobWriters[87] = writer(&TPrintForm::PageOutRigidity);
}

// ---------------------------------------------------------------------------
// Job 52
// ---------------------------------------------------------------------------

int TPrintForm::PageOutShearShare(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    StoryPen(*this, canvas);
    // Titles appear only at the very start of the job. On a continued page PrnDone is already
    // above 0, so the page begins with the table heads.
    if (JobID == 0 && PrnDone == 0) {
        PrnTitle(canvas, QStringLiteral("6.3.4 分担率"), 3, 0, 1, x0, y0, Th, Tw);
        PrnTitle(canvas, QStringLiteral("地震荷重時のせん断力分担率の集計表"), 0, 1, 0, x0, y0, Th, Tw);
    }
    ReadStoryWork([] {
        ReadStoryFile(kW7ShearShare);
        return 0;
    });
    const TStoryCells cell{canvas, x0, Tw};
    // Distance from a text line to the next row or to the rule below it: Th = 20 gives 25.
    const int rp = static_cast<int>(std::trunc(1.25 * Th));
    const int nF = std::max(TopFloor(), 0);
    // The heads again on every page the table continues on.
    y0 += LineSpace;
    cell.At(39, y0, QStringLiteral("単位：kN. ") + QStringLiteral(" ( )内は分担率：%"));
    y0 += LineSpace;
    const int T = y0;
    y0 += Th / 2;
    cell.At(4, y0, QStringLiteral("階"));
    cell.At(21, y0, QStringLiteral("X方向"));
    cell.At(49, y0, QStringLiteral("Y方向"));
    const int L1 = y0 + rp;
    y0 += Th + Th / 2;
    cell.At(16, y0, QStringLiteral("柱"));
    cell.At(27, y0, QStringLiteral("壁・ﾌﾞﾚｰｽ"));
    cell.At(44, y0, QStringLiteral("柱"));
    cell.At(55, y0, QStringLiteral("壁・ﾌﾞﾚｰｽ"));
    const int L2 = y0 + rp;
    // The row loop adds rp before it prints, so rp is taken off here. With Th = 20 the first row
    // lies 30 below the last head line, 5 below the rule L2.
    y0 += Th + Th / 2 - rp;
    // PrnDone counts the storeys printed; a row whose bottom rule would
    // pass PrnBottom goes on the next page.
    int k = std::max<int>(PrnDone, 0);
    bool more = false;
    for (; k < nF; ++k) {
        if (y0 + 2 * rp > PrnBottom) {
            more = true;
            break;
        }
        // Rows run from the top storey down: with nF = 5, k = 0 is storey 4 and k = 4 is storey 0.
        const int s = nF - 1 - k;
        const auto& t = KaiStory[static_cast<size_t>(s)];
        y0 += rp;
        cell.At(4, y0, StoryLabelOf(s));
        for (int d = 0; d < 2; ++d) {
            // Each direction has three items: column shear, wall or brace shear, and the wall
            // share as a fraction, at 9 to 11 for X and 12 to 14 for Y.
            const double share = t[static_cast<size_t>(11 + 3 * d)];
            // The columns get the rest of the share. For 0.125 they show 87.5 rounded to 88 and
            // the walls 12.5 rounded to 12, so rounding halves to even keeps the pair at 100.
            cell.At(10 + 28 * d, y0,
                    StoryInt("%8d", StoryRound(t[static_cast<size_t>(9 + 3 * d)])) + QStringLiteral(" (") +
                        StoryInt("%3d", StoryRound((1.0 - share) * 100.0)) + QStringLiteral(")"));
            cell.At(24 + 28 * d, y0,
                    StoryInt("%8d", StoryRound(t[static_cast<size_t>(10 + 3 * d)])) + QStringLiteral(" (") +
                        StoryInt("%3d", StoryRound(share * 100.0)) + QStringLiteral(")"));
        }
    }
    // Taken from the last row actually printed, so the frame is closed on each page even when the
    // table goes on.
    const int bottom = y0 + rp;
    cell.HLine(3, 66, T);
    cell.HLine(3, 66, L2);
    cell.HLine(3, 66, bottom);
    cell.HLine(10, 66, L1);
    for (int col : {3, 10, 38, 66}) cell.VLine(col, T, bottom);
    // These two start at L1 because the X and Y heads above it span both the column and the wall
    // cells.
    for (int col : {24, 52}) cell.VLine(col, L1, bottom);
    if (more) {
        // k is the storey that did not fit and has not been printed, so the next call starts with
        // exactly that row.
        PrnDone = static_cast<int16_t>(k);
        return -1;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Job 81
// ---------------------------------------------------------------------------

int TPrintForm::PageOutQuantity(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    StoryPen(*this, canvas);
    if (JobID == 0 && PrnDone == 0) {
        // Leaves before the work file is read, so in this case W6 does not have to exist.
        if (bPrnStandard && nPrnJob[81][0] == 0) {
            PrnTitle(canvas, QStringLiteral("8 壁量・柱量"), 1, 0, 1, x0, y0, Th, Tw);
            canvas.TextOut(x0 + 6 * Tw, y0, kStoryNoData);
            return 1;
        }
        PrnTitle(canvas, QStringLiteral("8 壁量・柱量"), 1, 0, 0, x0, y0, Th, Tw);
        PrnTitle(canvas, QStringLiteral("8.1 壁量・柱量"), 2, 0, 1, x0, y0, Th, Tw);
        PrnTitle(canvas, QStringLiteral("壁量・柱量の集計結果"), 0, 1, 0, x0, y0, Th, Tw);
    }
    ReadStoryWork([] {
        ReadStoryFile(kW6StoryArea);
        return 0;
    });
    const int nF = std::max(TopFloor(), 0);
    // Outside the title block on purpose: the formulas are printed again if the Y table starts on
    // a new page.
    y0 += LineSpace;
    canvas.TextOut(x0 + 4 * Tw, y0,
                   QStringLiteral("①式：") + kv::WallFormulaText(1) + QStringLiteral("  ②式：") +
                       kv::WallFormulaText(2));
    // JobID serves as the direction to start with: 0 at first, 1 after a page break between the
    // tables.
    for (int d = std::clamp<int>(JobID, 0, 1); d <= 1; ++d) {
        // A direction whose route code is 5 or more counts as not applicable, which matters only
        // in the standard print, as the table itself decides.
        PrintWallQuantityTable(canvas, d, MatRoute(d) < 5, x0, y0, LineSpace, Th, Tw);
        if (d == 0) {
            if (y0 + LineSpace * (nF + 3) > PrnBottom) {
                JobID = 1;
                return -1;
            }
            y0 += LineSpace;
        }
    }
    y0 += Th;
    return 1;
}

void TPrintForm::PrintWallQuantityTable(kv::TCanvas& canvas, int d, bool bFlag, int x0, int& y0, int LineSpace,
                                        int Th, int Tw) {
    const TStoryCells cell{canvas, x0, Tw};
    const QString dir = d == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向");
    y0 += LineSpace;
    // Outside the standard print the table is drawn whatever the route, so bFlag alone does not
    // suppress it.
    if (bPrnStandard && !bFlag) {
        cell.At(6, y0, dir + QStringLiteral(" : ") + kStoryNoData);
        return;
    }
    const int rp = static_cast<int>(std::trunc(1.25 * Th));
    const int nF = std::max(TopFloor(), 0);
    cell.At(4, y0, dir + QStringLiteral("   Aw, Ac, Aw") + QStringLiteral("'") + QStringLiteral(" (x100mm2)"));
    y0 += LineSpace;
    const int T = y0;
    y0 += Th / 2;
    cell.At(4, y0, QStringLiteral("階"));
    cell.At(9, y0, QStringLiteral("構造"));
    cell.At(17, y0, QStringLiteral("Ac       Aw       Aw'"));
    cell.At(42, y0, QStringLiteral("①式(kN) ②式(kN)"));
    cell.At(61, y0, QStringLiteral("α"));
    cell.At(67, y0, QStringLiteral("①/Z･AiΣWi   ②/Z･AiΣWi"));
    y0 += Th + Th / 2 - rp;
    // The ratios to Z･AiΣWi are printed only for these two settings of the seismic force;
    // otherwise the last two columns keep their heads but stay blank.
    const bool ai = GlobalOpt[kOptSeismicForce] == 0 || GlobalOpt[kOptSeismicForce] == 3;
    // The zone factor is stored in thousandths, so 900 means 0.9.
    const double z = GlobalOpt[kOptZoneFactor] / 1000.0;
    for (int s = nF - 1; s >= 0; --s) {
        if (!GeneralStorey(s)) continue;
        const auto& t = KaiStory[static_cast<size_t>(s)];
        y0 += rp;
        cell.At(4, y0, StoryLabelOf(s));
        const int kind = KaiKind[static_cast<size_t>(s)][kKaiKindFraming];
        cell.At(10, y0, kind == 0 ? QStringLiteral("S") : kind == 1 ? QStringLiteral("RC") : QStringLiteral("SRC"));
        // A steel storey shows just its name and "S"; the wall quantity cells stay empty.
        if (kind == 0) continue;
        // The factor is compared as the Single the table holds.
        const bool factor = t[kStoryFcFactor] > 0.001f;
        // Alpha is the reciprocal of the stored factor: 0.8 gives 1.25. A factor near zero would
        // blow up the division, so alpha is then 1 and its cell is left blank.
        const double alpha = factor ? 1.0 / t[kStoryFcFactor] : 1.0;
        // The sums for X and Y lie two items apart, hence 2 * d. Dividing by 1000 below turns them
        // into the kN of the heads.
        const double q1 = t[static_cast<size_t>(kStoryAwSumX + 2 * d)];
        const double q2 = t[static_cast<size_t>(kStoryTauSumX + 2 * d)];
        // Areas are cut toward zero, whereas the forces after them are rounded.
        cell.At(13, y0, StoryInt("%8d", StoryTrunc(t[kStoryColumnArea])));
        cell.At(22, y0, StoryInt("%8d", StoryTrunc(t[static_cast<size_t>(kStoryShearWallAreaX + 2 * d)])));
        cell.At(31, y0, StoryInt("%8d", StoryTrunc(t[static_cast<size_t>(kStoryOtherWallAreaX + 2 * d)])));
        // With q1 = 1500000 and alpha = 1.25 this prints 1875.
        cell.At(41, y0, StoryInt("%8d", StoryRound(alpha * q1 / 1000.0)));
        cell.At(50, y0, StoryInt("%8d", StoryRound(alpha * q2 / 1000.0)));
        if (factor) cell.At(59, y0, StoryReal("%6.3f", alpha));
        if (ai) {
            // Z Ai ΣWi of the storey from the row above it; a storey without
            // one (D = 0) leaves both ratio cells blank.
            const auto& up = KaiStory[static_cast<size_t>(s + 1)];
            double D = double(up[kStoryWeightSum]) * double(up[kStoryAiX]) * z;
            // Multiplying D by the factor has the same effect as multiplying the force by alpha.
            // With q1 = 1500000, factor 0.8 and D = 1000, D becomes 800 and the ratio 1.875, which
            // matches the printed 1875 kN over 1000.
            if (factor) D *= t[kStoryFcFactor];
            const double r1 = q1 / 1000.0 / D, r2 = q2 / 1000.0 / D;
            // The ratios are computed before this test, so a zero D has already produced infinity
            // or NaN; the test keeps those off the page. Both cells are filled or neither.
            if (D != 0.0 && std::isfinite(r1) && std::isfinite(r2)) {
                cell.At(68, y0, StoryReal("%8.3f", r1));
                cell.At(82, y0, StoryReal("%8.3f", r2));
            }
        }
    }
    const int bottom = y0 + rp;
    cell.HLine(3, 94, T);
    cell.HLine(3, 94, T + rp + Th / 2);
    cell.HLine(3, 94, bottom);
    for (int col : {3, 9, 13, 22, 31, 40, 50, 59, 66, 80, 94}) cell.VLine(col, T, bottom);
}

// ---------------------------------------------------------------------------
// Job 83
// ---------------------------------------------------------------------------

int TPrintForm::PageOutDrift(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    StoryPen(*this, canvas);
    if (JobID == 0 && PrnDone == 0) {
        // Decided before W9 is read, so a building without this check needs no such file.
        if (bPrnStandard && nPrnJob[83][0] == 0) {
            PrnTitle(canvas, QStringLiteral("9 層間変形角"), 1, 0, 1, x0, y0, Th, Tw);
            canvas.TextOut(x0 + 6 * Tw, y0, kStoryNoDataRoute1);
            return 1;
        }
        PrnTitle(canvas, QStringLiteral("9 層間変形角"), 1, 0, 0, x0, y0, Th, Tw);
        PrnTitle(canvas, QStringLiteral("9.1 層間変形角"), 1, 1, 1, x0, y0, Th, Tw);
    }
    ReadStoryWork([] { return ReadStoryDrift(); });
    const int nF = std::max(TopFloor(), 0);
    // On a call resumed with JobID 1 the X table is already on the previous page and only Y is
    // left.
    if (JobID == 0) {
        // Codes 1 and 2, the variants of route 1, do not ask for the drift check.
        PrintDriftTable(canvas, 0, MatRoute(0) > 2, x0, y0, LineSpace, Th, Tw);
        if (y0 + LineSpace * (nF + 5) > PrnBottom) {
            JobID = 1;
            return -1;
        }
    }
    PrintDriftTable(canvas, 1, MatRoute(1) > 2, x0, y0, LineSpace, Th, Tw);
    y0 += LineSpace;
    canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("基準階高 : 層間変形角の分母の値"));
    return 1;
}

void TPrintForm::PrintDriftTable(kv::TCanvas& canvas, int d, bool bFlag, int x0, int& y0, int LineSpace, int Th,
                                 int Tw) {
    const TStoryCells cell{canvas, x0, Tw};
    const QString title = d == 0 ? QStringLiteral("X方向の層間変形角") : QStringLiteral("Y方向の層間変形角");
    y0 += LineSpace;
    if (bPrnStandard && !bFlag) {
        cell.At(4, y0, title + QStringLiteral(" : ") + kStoryNoDataRoute1);
    } else {
        const int rp = static_cast<int>(std::trunc(1.25 * Th));
        const int nF = std::max(TopFloor(), 0);
        // The suffix is fixed because block (0, 0) below is the case that ignores these walls.
        cell.At(4, y0, title + (TotalZwall > 0 ? QStringLiteral("（雑壁無視）") : QString()));
        y0 += LineSpace;
        const int T = y0;
        y0 += Th / 2;
        cell.At(4, y0, QStringLiteral("階"));
        cell.At(10, y0, QStringLiteral("基準階高"));
        cell.At(21, y0, QStringLiteral("柱の最大変形"));
        cell.At(40, y0, QStringLiteral("層間変形角"));
        y0 += Th + Th / 2 - rp;
        bool first = true;
        for (int s = nF - 1; s >= 0; --s) {
            if (!GeneralStorey(s)) continue;
            const float* B = DriftBlock(s, 0, 0);
            // Lengths in the block are in cm; times 10 gives mm, so 350 is printed as 3500.
            const double h = double(B[0]) * 10.0;
            // Item 6 for X and 12 for Y, a ratio to the storey height: 0.004 at a height of 3500
            // mm gives the 14.0 mm printed as displacement.
            const float delta = B[6 + 6 * d];
            y0 += rp;
            cell.At(4, y0, StoryLabelOf(s));
            const QString mm = first ? QStringLiteral(" mm") : QString();
            cell.At(9, y0, StoryInt("%7d", StoryRound(h)) + mm);
            cell.At(20, y0, StoryReal("%8.1f", h * delta) + mm);
            // Leaves the angle cell blank for zero, negative or negligible drift, and keeps the
            // division below from meeting zero.
            if (delta > 0.00001f) {
                const double inv = 1.0 / delta;
                // Capped so that the denominator stays within the five digits of the cell.
                const QString angle = inv > 99999.0 ? QStringLiteral("1/99999")
                                                    : QStringLiteral("1/") + QString::asprintf("%5d", DriftDenominator(inv));
                // A larger denominator is a smaller angle, so the comparison turns round: 0.004
                // gives 250 and "< 1/200", while 0.008 gives 125 and "> 1/200".
                cell.At(37, y0, angle + (inv > 200.0 ? QStringLiteral(" < 1/200") : QStringLiteral(" > 1/200")));
            }
            first = false;
        }
        const int bottom = y0 + rp;
        cell.HLine(3, 55, T);
        cell.HLine(3, 55, T + Th / 2 + rp);
        cell.HLine(3, 55, bottom);
        for (int col : {3, 9, 20, 34, 55}) cell.VLine(col, T, bottom);
    }
    // Spacing and PrnDone advance even when just the one-line message was printed, so the
    // direction counts as done either way.
    y0 += LineSpace;
    ++PrnDone;
}

// ---------------------------------------------------------------------------
// Jobs 85 and 87
// ---------------------------------------------------------------------------

int TPrintForm::PageOutEccentricity(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    StoryPen(*this, canvas);
    if (JobID == 0 && PrnDone == 0) {
        // The title of chapter 10 is printed here only; the rigidity job starts directly with
        // 10.2.
        PrnTitle(canvas, QStringLiteral("10 偏心率・剛性率"), 1, 0, 0, x0, y0, Th, Tw);
        PrnTitle(canvas, QStringLiteral("10.1 偏心率"), 2, 1, 1, x0, y0, Th, Tw);
        if (bPrnStandard && nPrnJob[85][0] == 0) {
            canvas.TextOut(x0 + 6 * Tw, y0,
                           nOptA != 0 ? kStoryNoDataRoute1 : kStoryNoDataRoute1_1);
            return 1;
        }
    }
    // twin above 0 means there is a second rigid floor, which makes RunStoryCheckSteps go on to
    // steps 2 and 3. The read has to come before any table, because the tables take their values
    // from StoryView.
    const int twin = ReadStoryWork([] { return ReadHenshin(); });
    // Concrete buildings from route 2-1 on; steel buildings from route 1-2.
    auto applicable = [](int d) { return nOptA != 0 ? MatRoute(d) > 2 : MatRoute(d) != 1; };
    // y0 is captured by reference, so the room tests in RunStoryCheckSteps see where each table
    // ended.
    auto table = [&](int d, bool flag, int nCase, int nSet) {
        PrintEccentricityTable(canvas, d, flag, nCase, nSet, x0, y0, LineSpace, Th, Tw);
    };
    return RunStoryCheckSteps(*this, canvas, twin, applicable, table, x0, y0, LineSpace, Th, Tw);
}

int TPrintForm::PageOutRigidity(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    StoryPen(*this, canvas);
    if (JobID == 0 && PrnDone == 0) {
        PrnTitle(canvas, QStringLiteral("10.2 剛性率"), 2, 1, 1, x0, y0, Th, Tw);
        if (bPrnStandard && nPrnJob[87][0] == 0) {
            canvas.TextOut(x0 + 6 * Tw, y0, kStoryNoDataRoute1);
            return 1;
        }
        // The legend goes with the title on the first page, and only if there is something to
        // explain.
        PrnLegend(canvas, 87, x0, y0, Th, Tw);
    }
    const int twin = ReadStoryWork([] { return ReadStoryDrift(); });
    // The same limit for concrete and steel, unlike the eccentricity job, which also takes in
    // steel route 1-2.
    auto applicable = [](int d) { return MatRoute(d) > 2; };
    auto table = [&](int d, bool flag, int nCase, int nSet) {
        PrintRigidityTable(canvas, d, flag, nCase, nSet, x0, y0, LineSpace, Th, Tw);
    };
    return RunStoryCheckSteps(*this, canvas, twin, applicable, table, x0, y0, LineSpace, Th, Tw);
}

void TPrintForm::PrintEccentricityTable(kv::TCanvas& canvas, int d, bool bFlag, int nCase, int nSet, int x0,
                                        int& y0, int LineSpace, int Th, int Tw) {
    const TStoryCells cell{canvas, x0, Tw};
    const QString title = d == 0 ? QStringLiteral("X方向の偏心率") : QStringLiteral("Y方向の偏心率");
    y0 += LineSpace;
    if (bPrnStandard && !bFlag) {
        cell.At(4, y0, title + QStringLiteral(" : ") + kStoryNoDataRoute1Or1_1);
    } else {
        const int rp = static_cast<int>(std::trunc(1.25 * Th));
        const int nF = std::max(TopFloor(), 0);
        cell.At(4, y0, title + WallCaseSuffix(*this, nCase));
        cell.At(56, y0, QStringLiteral("単位 mm"));
        y0 += LineSpace;
        const int T = y0;
        y0 += Th / 2;
        cell.At(4, y0, QStringLiteral("階"));
        // For the X direction the distances are measured along y and the reverse, so the heads of
        // row 0 name y values while the radius and the ratio keep x.
        static const char* const kHeads[2][5] = {{"gy", "ly", "ey", "rex", "Rex"}, {"gx", "lx", "ex", "rey", "Rey"}};
        static const int kHeadCols[5] = {13, 23, 33, 42, 51};
        for (int i = 0; i < 5; ++i) cell.At(kHeadCols[i], y0, QString::fromLatin1(kHeads[d][i]));
        cell.At(59, y0, QStringLiteral("Fe"));
        y0 += Th + Th / 2 - rp;
        // The block stores x and y side by side, so X reads items 2, 4 and 6 and Y reads 1, 3 and
        // 5. Item 6 is a distance here but the X drift in PrintDriftTable: the two readers fill
        // the block differently, and each table needs its own reader's data.
        const int v = d == 0 ? 2 : 1;
        for (int s = nF - 1; s >= 0; --s) {
            if (!GeneralStorey(s)) continue;
            const float* B = DriftBlock(s, nSet, nCase);
            y0 += rp;
            cell.At(4, y0, StoryLabelOf(s));
            cell.At(9, y0, StoryInt("%9d", StoryRound(10.0 * B[v])));
            cell.At(19, y0, StoryInt("%9d", StoryRound(10.0 * B[v + 2])));
            cell.At(30, y0, StoryInt("%7d", StoryRound(10.0 * B[v + 4])));
            // From item 8 on the pairs are ordered by direction, X first, so d is added directly.
            // The ratio and Fe below have no unit and are not multiplied by 10.
            cell.At(38, y0, StoryInt("%9d", StoryRound(10.0 * B[8 + d])));
            cell.At(48, y0, StoryReal("%7.3f", B[10 + d]));
            cell.At(56, y0, StoryReal("%7.3f", B[12 + d]));
        }
        const int bottom = y0 + rp;
        cell.HLine(3, 64, T);
        cell.HLine(3, 64, T + Th / 2 + rp);
        cell.HLine(3, 64, bottom);
        for (int col : {3, 9, 19, 29, 38, 48, 56, 64}) cell.VLine(col, T, bottom);
    }
    y0 += LineSpace;
    ++PrnDone;
}

void TPrintForm::PrintRigidityTable(kv::TCanvas& canvas, int d, bool bFlag, int nCase, int nSet, int x0, int& y0,
                                    int LineSpace, int Th, int Tw) {
    const TStoryCells cell{canvas, x0, Tw};
    const QString title = d == 0 ? QStringLiteral("X方向の剛性率") : QStringLiteral("Y方向の剛性率");
    y0 += LineSpace;
    if (bPrnStandard && !bFlag) {
        cell.At(4, y0, title + QStringLiteral(" : ") + kStoryNoDataRoute1);
    } else {
        const int rp = static_cast<int>(std::trunc(1.25 * Th));
        const int nF = std::max(TopFloor(), 0);
        cell.At(4, y0, title + WallCaseSuffix(*this, nCase));
        y0 += LineSpace;
        const int T = y0;
        y0 += Th / 2;
        cell.At(4, y0, QStringLiteral("階"));
        cell.At(10, y0, QStringLiteral("基準階高"));
        cell.At(22, y0, QStringLiteral("層間変位"));
        cell.At(36, y0, QStringLiteral("rs"));
        cell.At(46, y0, QStringLiteral("rs"));
        cell.HLine(46, 48, y0 - Th / 10); // the bar of the mean
        cell.At(55, y0, QStringLiteral("Rs"));
        cell.At(63, y0, QStringLiteral("Fs"));
        y0 += Th + Th / 2 - rp;
        // Each direction has six items after the shared height in B[0]: X starts at 1 and Y at 7.
        const int o = 6 * d;
        // When the option is 0, height and displacement are shown as dashes, while rs, Rs and Fs
        // are still printed.
        const bool drift = GlobalOpt[kOptDriftMethod] != 0;
        bool first = true;
        for (int s = nF - 1; s >= 0; --s) {
            if (!GeneralStorey(s)) continue;
            const float* B = DriftBlock(s, nSet, nCase);
            y0 += rp;
            cell.At(4, y0, StoryLabelOf(s));
            if (drift) {
                const QString mm = first ? QStringLiteral(" mm") : QString();
                cell.At(9, y0, StoryInt("%7d", StoryRound(10.0 * B[0])) + mm);
                cell.At(20, y0, StoryReal("%8.1f", 10.0 * B[o + 1]) + mm);
            } else {
                cell.At(9, y0, QStringLiteral("   -"));
                cell.At(20, y0, QStringLiteral("    -"));
            }
            cell.At(32, y0, StoryReal("%9.1f", B[o + 2]));
            // The mean is one value for the whole direction, so it stands only in the row of the
            // topmost storey printed.
            if (first) cell.At(42, y0, StoryReal("%9.1f", B[o + 3]));
            cell.At(52, y0, StoryReal("%7.3f", B[o + 4]));
            cell.At(60, y0, StoryReal("%7.3f", B[o + 5]));
            first = false;
        }
        const int bottom = y0 + rp;
        cell.HLine(3, 68, T);
        cell.HLine(3, 68, T + Th / 2 + rp);
        cell.HLine(3, 68, bottom);
        for (int col : {3, 9, 20, 32, 42, 52, 60, 68}) cell.VLine(col, T, bottom);
    }
    y0 += LineSpace;
    // Counts the direction as done, also after the one-line message; RunStoryCheckSteps sets the
    // count back to 0 when it moves to another step.
    ++PrnDone;
}

} // namespace kv6
