// Tables of "11 保有水平耐力", one per calculated loading case: external
// forces and displacements at the Ds state (job 97) and at the ultimate
// state (job 105), the column-to-girder strength ratios (job 111), the Ds
// table (job 99) and the Qu and Qun table (job 108).
//
// Resume fields: JobID the loading case to print next, PrnDone the storey
// rows of that case's table already printed.  A table that does not fit
// the rest of the page goes on at a storey row of the next page under its
// caption and head again.
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/WorkRecords.h"
#include "report/ExChapter.h"
#include "report/PrintForm.h"
#include "ultimate/ExResults.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace kv6 {

namespace {

// The loading-case loop of the tables: table(d, s) prints one case (1
// done, -1 page full with PrnDone its rows printed); R the room factor the
// next case needs on this page.
int ExTableCases(TPrintForm& form, int R, int LineSpace, int& y0, const std::function<int(int, int)>& table) {
    using namespace exrep;
    // Starts at the saved JobID, with a negative value taken as case 0, and stops at
    // PrnLastLoadCase or after index 3, whichever comes first. The callers' titles depend on JobID
    // and PrnDone both being 0, so these two fields must change only as they do here and in
    // ExTableRows.
    for (int i = std::max<int>(form.JobID, 0); i <= form.PrnLastLoadCase && i < 4; ++i) {
        if (form.PrnLoadCase[static_cast<size_t>(i)]) {
            if (table(CaseDir(i), CaseSign(i)) == -1) {
                // PrnDone is left as the table set it, so the next call goes on in the same case
                // at the row after the last one printed.
                form.JobID = static_cast<int16_t>(i);
                return -1;
            }
            // Must precede the room test below: when the next case moves to a new page, its table
            // has to start at row 0 and not at a row of this case.
            form.PrnDone = 0;
        }
        if (i < form.PrnLastLoadCase) {
            // A forecast for the next case, not a limit on it. With R = 13 and LineSpace = 18, 234
            // units must be left under y0, else the page ends with JobID on i + 1. The test and
            // the one-line gap stand outside the print condition, so cases that are switched off
            // pass through them too. A case that opens a page is not tested, so a table longer
            // than a page still starts and is split by ExTableRows.
            if (y0 + LineSpace * R > form.PrnBottom) {
                form.JobID = static_cast<int16_t>(i + 1);
                return -1;
            }
            y0 += LineSpace;
        }
    }
    return 1;
}

// Column helpers of a table: x0 + col x Tw.
struct TExCells {
    // The canvas is held by reference, so an object of this type must not outlive it; each table
    // function makes its own as a local.
    kv::TCanvas& Canvas;
    int x0, Tw;
    void At(double col, int y, const QString& text) const {
        // col is a double so that a heading can stand between two columns, as the brace heading at
        // 42.5 in the Qu and Qun table does.
        Canvas.TextOut(x0 + exrep::Trunc(col * Tw), y, text);
    }
    void HLine(int c1, int c2, int y) const {
        Canvas.MoveTo(x0 + c1 * Tw, y);
        Canvas.LineTo(x0 + c2 * Tw, y);
    }
    void VLine(int c, int y1, int y2) const {
        Canvas.MoveTo(x0 + c * Tw, y1);
        Canvas.LineTo(x0 + c * Tw, y2);
    }
    // The rules of a table with a one-line head: top, under the head and
    // bottom from the first to the last column, then the column rules.
    void Grid(int top, int head, int bottom, std::initializer_list<int> cols) const {
        // Takes the outer edges from the first and last list items, so cols must not be empty and
        // must run from left to right.
        for (int y : {top, head, bottom}) HLine(*cols.begin(), *(cols.end() - 1), y);
        for (int c : cols) VLine(c, top, bottom);
    }
};

void ExPen(kv::TCanvas& canvas, int width) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = width;
    // With a clear brush, text is drawn without a filled background and leaves the rules behind it
    // visible. The callers set it again after each PrnTitle instead of counting on it to last.
    canvas.Brush.Style = kv::bsClear;
}

// Levels top .. Base() + 1 and the general storeys top - 1 .. Base().
std::vector<int> ExLevels() {
    using namespace exrep;
    std::vector<int> v;
    // With TopFloor() 4 and Base() 0 this gives 4, 3, 2, 1. If the top is not above the base the
    // list is empty, and ExTableRows then prints no row and reports the table done.
    for (int u = std::max(TopFloor(), 0); u >= Base() + 1; --u) v.push_back(u);
    return v;
}
std::vector<int> ExGeneralStories() {
    using namespace exrep;
    std::vector<int> v;
    // Storey k lies under level k + 1, so for a top of 4 and a base of 0 the candidates are 3, 2,
    // 1, 0. GeneralFloor may drop some, so a row number must be turned into a storey through this
    // list and not by subtraction.
    for (int k = std::max(TopFloor(), 0) - 1; k >= Base(); --k)
        if (GeneralFloor(k)) v.push_back(k);
    return v;
}

// A strength cell of the Ds table: "   -   " below 0.1.
QString DsCell(double v) {
    using namespace exrep;
    // The dash text is seven characters wide, the same as the %7d field, which keeps the cells in
    // line.
    return std::fabs(v) < 0.1 ? QStringLiteral("   -   ") : Int("%7d", v);
}
// A share in % of sum, seven blanks outside (-100, 1000) or for no value.
QString DsShare(double v, double sum) {
    using namespace exrep;
    // For v = 30 and sum = 120, r is 25 and the cell reads "( 25.0)", seven characters like the
    // blank one. The bounds on r keep wider numbers out of the five-character field: -99.9 and
    // 999.9 still fill it exactly. The sum must not be zero; the callers test it first.
    if (std::fabs(v) > 0.1) {
        const double r = v / (sum * 0.01);
        if (r > -100.0 && r < 1000.0) return QStringLiteral("(") + Real("%5.1f", r) + QStringLiteral(")");
    }
    return QStringLiteral("       ");
}

} // namespace

// Prints rows from PrnDone on and returns 1 when the last is done, or -1 with PrnDone on the next
// row. y0 moves by pitch before each row, so the caller must leave it one pitch above the first
// row. The row callback may move y0 further, as the two-line Ds rows do. depth is the height a row
// needs below its own y0. PrnDone is not cleared at the end; ExTableCases does that.
int exrep::ExTableRows(TPrintForm& form, int& y0, int pitch, int depth, int rows,
                       const std::function<void(int)>& row) {
    int k = std::clamp<int>(form.PrnDone, 0, rows);
    const int first = k;
    for (; k < rows; ++k) {
        // The first row of a call is printed without a test, so each page makes progress and
        // PrnDone is at least 1 after a break. That also keeps the callers from printing their
        // title again when case 0 is split.
        if (k > first && y0 + pitch + depth > form.PrnBottom) {
            form.PrnDone = static_cast<int16_t>(k);
            return -1;
        }
        y0 += pitch;
        row(k);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Jobs 97 and 105
// ---------------------------------------------------------------------------

int TPrintForm::PageOutExForce(kv::TCanvas& canvas, int nJob, int x0, int& y0, int LineSpace, int Th, int Tw) {
    using namespace exrep;
    ExPen(canvas, PrnNormalLine);
    // True only on the first page of the job: a split table leaves PrnDone above 0, and a later
    // case leaves JobID above 0.
    if (JobID == 0 && PrnDone == 0) {
        PrnTitle(canvas, nJob == 97 ? QStringLiteral("Ds算定時の外力と変位") : QStringLiteral("保有水平耐力時の外力と変位"),
                 0, 1, 0, x0, y0, Th, Tw);
        canvas.Brush.Style = kv::bsClear;
        // The no-data sentence ends the whole job with 1, so no case table is tried.
        if (Nodal()) {
            canvas.TextOut(x0 + 6 * Tw, y0, kNoData);
            return 1;
        }
        canvas.TextOut(x0 + 6 * Tw, y0, QStringLiteral("単位 : kN, mm （外力･絶対変位は各階床位置の値をあらわす）"));
    }
    const int state = nJob == 97 ? kStateDs : kStateUltimate;
    return ExTableCases(*this, 2 * std::max(TopFloor(), 0) + 3, LineSpace, y0, [&](int d, int s) {
        return PrintExForceTable(canvas, d, x0, y0, LineSpace, Th, Tw, state, s);
    });
}

// Draws caption, head, rows and rules of one case. The head is drawn on each call, which is how a
// continued table gets it again. On return y0 is the top of the last row's text, not the bottom
// rule, so whatever follows must add its own gap.
int TPrintForm::PrintExForceTable(kv::TCanvas& canvas, int d, int x0, int& y0, int LineSpace, int Th, int Tw,
                                  int nState, int s) {
    using namespace exrep;
    const TExCells cell{canvas, x0, Tw};
    const int p = Trunc(1.25 * Th), h = Th / 2;
    canvas.Brush.Style = kv::bsClear;
    y0 += 2 * Th;
    cell.At(4, y0, CaseCaption(d, s));
    y0 += LineSpace;
    const int T = y0;
    y0 += h;
    cell.At(4, y0, QStringLiteral("階"));
    cell.At(12, y0, QStringLiteral("外力"));
    cell.At(20, y0, QStringLiteral("絶対変位 層せん断力 層間変位 層間変形角"));
    // Moves back so that the pitch added by ExTableRows lands on the first row. With Th = 12, p is
    // 15 and h is 6: the head text is at T + 6, y0 becomes T + 9 and the first row T + 24, three
    // units under the head rule at T + p + h = T + 21.
    y0 += Th + h - p;
    const int step = Summary(d, s, nState == kStateDs ? kLastStep : kUltimateStep);
    // The loads and displacements of the s = 1 cases are printed with their sign turned; shear,
    // drift and angle are printed as QD gives them.
    const double sign = s == 0 ? 1.0 : -1.0;
    const std::vector<int> levels = ExLevels();
    const int r = ExTableRows(*this, y0, p, p, static_cast<int>(levels.size()), [&](int k) {
        const int u = levels[static_cast<size_t>(k)];
        // Story is asked for the storey below level u, while QD takes u itself. ExLevels ends at
        // Base() + 1, so u - 1 does not fall below Base().
        const auto& e = Story(u - 1, d, s);
        cell.At(4, y0, FloorName(u));
        // The values of the states lie three entries apart, so nState selects the entry for both
        // load and displacement.
        cell.At(9, y0, Int("%9d", e[static_cast<size_t>(kLoad + 3 * nState)] * sign));
        // The factor 10 brings the stored length to the millimetres named under the title, so 2.53
        // prints as 25.3.
        cell.At(20, y0, Real("%8.1f", e[static_cast<size_t>(kDisp + 3 * nState)] * sign * 10.0));
        cell.At(29, y0, Int("%9d", QD(d, s, step, u, kQDShear)));
        cell.At(40, y0, Real("%8.1f", QD(d, s, step, u, kQDDrift) * 10.0));
        // The denominator cut as on every other page (1/4439.6 prints 1/4439).
        cell.At(51, y0, QString::asprintf("1/%5d", std::min(9999, DriftDenominator(QD(d, s, step, u, kQDAngle)))));
    });
    // y0 stands on the last row printed here, so a table cut by the page end is still closed with
    // a bottom rule before -1 goes back.
    const int B = y0 + p;
    cell.Grid(T, T + p + h, B, {3, 9, 19, 29, 39, 49, 59});
    return r;
}

// ---------------------------------------------------------------------------
// Job 111
// ---------------------------------------------------------------------------

int TPrintForm::PageOutExBcr(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    using namespace exrep;
    ExPen(canvas, 1);
    if (JobID == 0 && PrnDone == 0) {
        PrnTitle(canvas, QStringLiteral("11.6.7 層の耐力比(BCR,BCP)"), 3, 1, 1, x0, y0, Th, Tw);
        canvas.Brush.Style = kv::bsClear;
        // An empty job still gets its title and the no-data sentence, then ends.
        if (nPrnJob[111][0] == 0) {
            canvas.TextOut(x0 + 6 * Tw, y0, kNoData);
            return 1;
        }
        canvas.TextOut(x0 + 62 * Tw, y0, QStringLiteral("単位：kN･m"));
    }
    return ExTableCases(*this, 2 * std::max(TopFloor(), 0) + 3, LineSpace, y0, [&](int d, int s) {
        return PrintExBcrTable(canvas, d, s, x0, y0, LineSpace, Th, Tw);
    });
}

// Works like the force table but starts its caption at y0 without a gap of its own, and reads
// Story at u, not u - 1, since the strength sums belong to the level itself.
int TPrintForm::PrintExBcrTable(kv::TCanvas& canvas, int d, int s, int x0, int& y0, int LineSpace, int Th, int Tw) {
    using namespace exrep;
    const TExCells cell{canvas, x0, Tw};
    const int p = Trunc(1.25 * Th), h = Th / 2;
    canvas.Brush.Style = kv::bsClear;
    cell.At(4, y0, CaseCaption(d, s));
    y0 += LineSpace;
    const int T = y0;
    y0 += h;
    cell.At(4, y0, QStringLiteral("階"));
    cell.At(12, y0, QStringLiteral("ΣMpc   Σ{min(1.5Mpb,1.3Mpp)}  ΣMpc/Σ{min(1.5Mpb,1.3Mpp)}"));
    y0 += Th + h - p;
    const std::vector<int> levels = ExLevels();
    const int r = ExTableRows(*this, y0, p, p, static_cast<int>(levels.size()), [&](int k) {
        const int u = levels[static_cast<size_t>(k)];
        const auto& e = Story(u, d, s);
        const double mpc = e[kColumnMoments], mpb = e[kGirderMoments];
        cell.At(4, y0, FloorName(u));
        cell.At(8, y0, Int("%9d", mpc));
        cell.At(22, y0, Int("%9d", mpb));
        // The ratio cell stays empty for a girder sum of 0.1 or less, which also avoids a division
        // by zero. Sums of 450 and 300 give 1.50.
        if (mpb > 0.1) cell.At(42, y0, Real("%9.2f", mpc / mpb));
    });
    const int B = y0 + p;
    cell.Grid(T, T + p + h, B, {3, 9, 73});
    return r;
}

// ---------------------------------------------------------------------------
// Job 99
// ---------------------------------------------------------------------------

int TPrintForm::PageOutDsTable(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    using namespace exrep;
    ExPen(canvas, PrnNormalLine);
    if (JobID == 0 && PrnDone == 0) {
        PrnTitle(canvas, QStringLiteral("11.3.5 Ds算定表"), 3, 1, 1, x0, y0, Th, Tw);
        canvas.Brush.Style = kv::bsClear;
        canvas.TextOut(x0 + 41 * Tw, y0, QStringLiteral("単位：kN.  ( )内は全耐力に対する比(%)をあらわす"));
    }
    return ExTableCases(*this, 2 * std::max(TopFloor(), 0) + 3, LineSpace, y0,
                        [&](int d, int s) { return PrintDsTable(canvas, d, s, x0, y0, LineSpace, Th, Tw); });
}

// Each storey takes two lines, strengths above and percentages below, and the head has two lines
// as well. Grid knows only one-line heads, so the rules are drawn by hand at the end.
int TPrintForm::PrintDsTable(kv::TCanvas& canvas, int d, int s, int x0, int& y0, int LineSpace, int Th, int Tw) {
    using namespace exrep;
    const TExCells cell{canvas, x0, Tw};
    const int p = Trunc(1.25 * Th), h = Th / 2;
    const bool steel = SteelBuilding();
    canvas.Brush.Style = kv::bsClear;
    y0 += LineSpace;
    cell.At(4, y0, CaseCaption(d, s));
    y0 += LineSpace;
    const int T = y0;
    y0 += h;
    cell.At(4, y0, QStringLiteral("階"));
    cell.At(18, y0, QStringLiteral("柱梁の耐力と種別"));
    if (steel) cell.At(50, y0, QStringLiteral("ブレースの耐力と種別"));
    else cell.At(52, y0, QStringLiteral("壁の耐力と種別"));
    cell.At(79, y0, QStringLiteral("βu"));
    cell.At(85, y0, QStringLiteral("Ds"));
    y0 += p;
    static const char* const kFrame[4] = {"FA", "FB", "FC", "FD"};
    for (int i = 0; i < 4; ++i) cell.At(11 + 7 * i, y0, QString::fromLatin1(kFrame[i]));
    cell.At(37, y0, QStringLiteral("部材群"));
    const QString second = steel ? QStringLiteral("B") : QStringLiteral("W");
    // Gives BA to BC for braces in a steel building and WA to WD for walls otherwise; the row code
    // blanks the fourth cell to match.
    for (int i = 0; i < (steel ? 3 : 4); ++i) cell.At(45 + 7 * i, y0, second + QChar(u'A' + i));
    cell.At(71, y0, QStringLiteral("部材群"));
    // Same step back as in the one-line heads, taken from the second head line. With Th = 12 the
    // first row falls on T + 39, under the head rule at T + 2p + h = T + 36.
    y0 += Th + h - p;
    const std::vector<int> stories = ExGeneralStories();
    // A storey takes two lines and the rule under them.
    const int r = ExTableRows(*this, y0, p, 2 * Th, static_cast<int>(stories.size()), [&](int n) {
        const int k = stories[static_cast<size_t>(n)];
        const auto& e = Story(k, d, s);
        const auto& g = RsltEx2[static_cast<size_t>(k)][static_cast<size_t>(d)][static_cast<size_t>(s)];
        auto v = [&](int i) { return double(e[static_cast<size_t>(i)]); };
        cell.At(4, y0, FloorName(k));
        for (int i = 0; i < 4; ++i) cell.At(8 + 7 * i, y0, DsCell(v(kFrameRanks + i)));
        // The percentages are shares of the first three ranks, and FD is left out of the sum. FA
        // 300 and FB 100 give (75.0) and (25.0) whatever FD holds.
        const double s1 = v(kFrameRanks) + v(kFrameRanks + 1) + v(kFrameRanks + 2);
        // FD does count here, so a storey with FD strength alone shows its group rank but no
        // percentages. A negative g[0] prints the dash.
        cell.At(39, y0, g[0] >= 0 && s1 + v(kFrameRanks + 3) > 0.1 ? RankName(0, g[0]) : QStringLiteral("-"));
        for (int i = 0; i < 4; ++i)
            cell.At(42 + 7 * i, y0, steel && i == 3 ? QStringLiteral("       ") : DsCell(v(kSecondRanks + i)));
        const double s2 = v(kSecondRanks) + v(kSecondRanks + 1) + v(kSecondRanks + 2);
        cell.At(73, y0, g[1] >= 0 && s2 + v(kSecondRanks + 3) > 0.1 ? RankName(steel ? 1 : 2, g[1]) : QStringLiteral("-"));
        cell.At(77, y0, Real("%5.2f", v(kBeta)));
        cell.At(83, y0, Real("%5.2f", v(kDs)));
        // Moves to the second line inside the row; the next pitch is added from here, so the
        // distance between storeys is p + Th.
        y0 += Th;
        if (s1 > 0.1)
            for (int i = 0; i < 3; ++i) cell.At(9 + 7 * i, y0, DsShare(v(kFrameRanks + i), s1));
        if (s2 > 0.1)
            for (int i = 0; i < 3; ++i) cell.At(43 + 7 * i, y0, DsShare(v(kSecondRanks + i), s2));
        // The rule under the last storey falls on y0 + Th, which is B below, so the bottom rule
        // needs no drawing of its own.
        cell.HLine(3, 89, y0 + Th);
    });
    const int B = y0 + Th;
    cell.HLine(3, 89, T);
    cell.HLine(3, 89, T + 2 * p + h);
    cell.HLine(9, 77, T + p + h);
    // The two group-rank rules start below the head, because their headings sit under a title that
    // spans the whole frame or wall part.
    for (int c : {37, 71}) cell.VLine(c, T + 2 * p + h, B);
    for (int c : {3, 9, 43, 77, 83, 89}) cell.VLine(c, T, B);
    return r;
}

// ---------------------------------------------------------------------------
// Job 108
// ---------------------------------------------------------------------------

int TPrintForm::PageOutQuQun(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    using namespace exrep;
    ExPen(canvas, PrnNormalLine);
    if (JobID == 0 && PrnDone == 0) {
        PrnTitle(canvas, QStringLiteral("11.6 各階の保有水平耐力の検討"), 2, 0, 0, x0, y0, Th, Tw);
        PrnTitle(canvas, QStringLiteral("11.6.1 保有水平耐力集計表"), 3, 0, 1, x0, y0, Th, Tw);
        PrnTitle(canvas, QStringLiteral("11.6.2 必要保有水平耐力と保有水平耐力比較表"), 3, 1, 1, x0, y0, Th, Tw);
        canvas.Brush.Style = kv::bsClear;
        const bool directAi = AddCond[kAddDirectAi] == 1, directDs = AddCond[kAddDirectDs] == 1;
        // The zone factor is stored in thousandths and the shear coefficient in hundredths: 1000
        // prints as 1.00 and 20 as 0.20.
        QString line = QStringLiteral("地域係数：") + Real("%5.2f", GlobalOpt[kOptZoneFactor] / 1000.0).trimmed() +
                       QStringLiteral(", 標準層せん断力係数：") + Real("%5.2f", AddCond[kAddC0] / 100.0).trimmed();
        if (!directAi) {
            TELoadConsts consts;
            ReadELoad(consts); // Rt of X and Y are its fourth and fifth values
            line += QStringLiteral(", 振動特性係数：") + QStringLiteral("(X)") +
                    Real("%5.3f", consts.Value[3]).trimmed() + QStringLiteral(" (Y)") +
                    Real("%5.3f", consts.Value[4]).trimmed();
        }
        canvas.TextOut(x0 + 4 * Tw, y0, line);
        y0 += LineSpace;
        auto how = [](bool direct) { return direct ? QStringLiteral("直接入力") : QStringLiteral("自動計算"); };
        canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("Ai：") + how(directAi) + QStringLiteral(", Ds：") + how(directDs));
        canvas.TextOut(x0 + 84 * Tw, y0, QStringLiteral("単位：kN"));
    }
    // The room factor counts the top floor once, not twice as in the other tables: for a top floor
    // of 5 it is 8 lines against 13.
    return ExTableCases(*this, std::max(TopFloor(), 0) + 3, LineSpace, y0, [&](int d, int s) {
        return PrintQuQunTable(canvas, d, s, x0, y0, LineSpace, Th, Tw);
    });
}

int TPrintForm::PrintQuQunTable(kv::TCanvas& canvas, int d, int s, int x0, int& y0, int LineSpace, int Th, int Tw) {
    using namespace exrep;
    const TExCells cell{canvas, x0, Tw};
    const int p = Trunc(1.25 * Th), h = Th / 2;
    const bool steel = SteelBuilding();
    canvas.Brush.Style = kv::bsClear;
    y0 += 2 * Th;
    cell.At(4, y0, CaseCaption(d, s));
    y0 += LineSpace;
    const int T = y0;
    y0 += h;
    cell.At(4, y0, QStringLiteral("階"));
    cell.At(11, y0, QStringLiteral("ΣWi"));
    cell.At(19, y0, QStringLiteral("Ai"));
    cell.At(25, y0, QStringLiteral("Qud"));
    cell.At(32, y0, QStringLiteral("柱の種別"));
    if (steel) cell.At(42.5, y0, QStringLiteral("ﾌﾞﾚｰｽの種別"));
    else cell.At(44, y0, QStringLiteral("壁の種別"));
    cell.At(55, y0, QStringLiteral("βu"));
    cell.At(61, y0, QStringLiteral("Ds"));
    cell.At(65, y0, QStringLiteral("Fes"));
    cell.At(72, y0, QStringLiteral("Qun"));
    cell.At(80, y0, QStringLiteral("Qu"));
    cell.At(86, y0, QStringLiteral("Qu/Qun"));
    y0 += Th + h - p;
    const std::vector<int> stories = ExGeneralStories();
    const int r = ExTableRows(*this, y0, p, p, static_cast<int>(stories.size()), [&](int n) {
        const int k = stories[static_cast<size_t>(n)];
        const auto& e = Story(k, d, s);
        const auto& g = RsltEx2[static_cast<size_t>(k)][static_cast<size_t>(d)][static_cast<size_t>(s)];
        auto v = [&](int i) { return double(e[static_cast<size_t>(i)]); };
        cell.At(4, y0, FloorName(k));
        cell.At(8, y0, Int("%8d", v(kWeight)));
        // Falls back on the computed Ai where the one in use is 0.1 or less.
        cell.At(17, y0, Real("%5.2f", v(kAiUsed) > 0.1 ? v(kAiUsed) : v(kAiComputed)));
        cell.At(21, y0, Int("%8d", v(kQud)));
        cell.At(34, y0, v(kFrameSum) > 0.1 ? RankName(0, g[0]) : QStringLiteral("-"));
        cell.At(46, y0, v(kSecondSum) > 0.1 ? RankName(steel ? 1 : 2, g[1]) : QStringLiteral("-"));
        // One string fills three cells: five characters each from column 54 meet the rules at 59,
        // 64 and 69. It relies on a half-width character being Tw wide, so a change of format
        // width needs a change of the Grid columns.
        cell.At(54, y0, Real("%5.2f", v(kBeta)) + Real("%5.2f", v(kDs)) + Real("%5.2f", v(kFes)));
        cell.At(68, y0, Int("%8d", v(kQun)) + Int("%8d", v(kQu)));
        // Qu 5400 over Qun 4500 gives 1.20; without a Qun the cell is left empty.
        if (v(kQun) > 0.1) cell.At(86, y0, Real("%5.2f", v(kQu) / v(kQun)));
    });
    const int B = y0 + p;
    cell.Grid(T, T + p + h, B, {3, 9, 17, 22, 30, 42, 54, 59, 64, 69, 77, 85, 93});
    return r;
}

} // namespace kv6
