// Frame figures of the ultimate lateral capacity chapter (jobs 91-96, 98,
// 101, 102, 104): loading cases, frames, strips, the end and triangle marks
// and the moment lines.  The members themselves are in ExFrameMembers.cpp.
#include "report/ExFrameDraw.h"

#include "common/FontAngle.h"
#include "common/Geometry.h"
#include "common/TextNumbers.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "platform/RecordingCanvas.h"
#include "report/FrameDraw.h"
#include "report/PlanClip.h"
#include "report/ExFrameStrip.h"
#include "report/PrintForm.h"
#include "ultimate/ExResults.h"

#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kv6 {

// Lays out and paints the frame elevations of the report, frame by frame and, for most jobs,
// loading case by loading case, resuming across pages. The registered writers enter through
// PageOutExFrameCases or PageOutExFrame, which loads a frame, measures it, prints its caption and
// has DrawExFrame paint one strip at a time. Progress is kept in the form: PrnCase, JobID (the
// frame) and PrnStartX/PrnStartY (the strip). A page function returns -1 to be called again on a
// new page and 1 when it is done. Drawing reads the globals FrameSummary and FrameData, so
// LoadExFrame must come first; it reads the records through the replaceable function below.
std::function<void(bool neg)> ExFrameRecordReader = [](bool neg) { ReadWorkEx(neg); };

namespace {

// Marks a position index that has no place in the current view; the label loop of DrawExFrame
// passes over it.
constexpr int kNoPos = -999;

using exframe::Nearest;
using exframe::TExStrip;
using exframe::Trunc;

// The headings of the figures after the first (job, text, level, normal-mode
// flag, page flag of PrnTitle).
struct TExFrameHeading {
    int Job;
    const char* Text;
    int Level, Normal, Page;
};
// A job may have several rows, and they are printed in table order: 94 gives the section title and
// then the figure title. Job 91 is not listed because PageOutExFrame writes its three titles
// itself.
constexpr TExFrameHeading kExFrameHeadings[] = {
    {92, "部材の終局せん断耐力・軸耐力, 支点の浮上り耐力・圧縮耐力", 0, 1, 0},
    {93, "部材のひび割れ耐力", 0, 1, 0},
    {94, "11.3.2 Ds算定時の応力図", 3, 0, 1},
    {94, "Ds算定時の曲げモーメント", 0, 1, 0},
    {95, "Ds算定時のせん断力・軸力", 0, 1, 0},
    {96, "11.3.3 Ds算定時のヒンジ図", 3, 1, 1},
    {98, "11.3.4 部材種別図", 3, 1, 1},
    {101, "11.4.2 保有水平耐力算定時の応力図", 3, 0, 1},
    {101, "保有水平耐力算定時の曲げモーメント", 0, 1, 0},
    {102, "保有水平耐力算定時のせん断力・軸力", 0, 1, 0},
    {104, "11.4.4 保有水平耐力算定時のヒンジ図", 3, 1, 1},
};

// Whether frame j takes part in the figures and its records are loaded: the
// frame tests of PageOutExFrame.
bool LoadExFrame(int j, int Neg) {
    // The frame selection counts only while the method is 0: a frame whose ExFrameSel is above 0
    // is then left out. With another method the selection is ignored.
    if (!(AddCond[kAddMethod] != 0 || ExFrameSel[static_cast<std::size_t>(j)] <= 0)) return false;
    if (LoadFrame(j) == 0) return false;
    ExFrameRecordReader(Neg != 0);
    const int dir = nStrStat == 1 ? 1 : 0;
    const auto& t = FrameSummary;
    // Below method 3 the run of this direction and sign must have a last step (element 1,
    // kLastStep); 0 there leaves the frame out.
    if (!(AddCond[kAddMethod] >= 3 || RsltEx3[static_cast<std::size_t>(dir)][static_cast<std::size_t>(Neg)][1] != 0))
        return false;
    // DrawExFrame clamps the first position t[3] and the first level t[5] to 0, so a -1 has to be
    // stopped here or it would be drawn as index 0.
    return !(t[3] == -1 || t[5] == -1 || t[0] == 0);
}

// Whether the loaded frame has a member with a cracking strength to show: a
// concrete or composite girder or column whose strengths were computed (not
// put in directly), or a shear wall.  Steel members and braces have none.
bool FrameShowsCracking() {
    // Works on the frame that LoadExFrame loaded last and stops at the first member found. The
    // bounds are clamped to the FrameData array.
    const int nP = std::clamp<int>(nStepNum, 0, kMaxAxis - 1);
    const int nF = std::clamp<int>(JikuKaiNum[2], 0, kMaxAxis - 1);
    const int dir = nStrStat == 1 ? 1 : 0;
    for (int p = 0; p <= nP; ++p)
        for (int k = 0; k <= nF; ++k) {
            // Level k counts from the bottom. Girders are tested up to the top level nF, but walls
            // and columns stand on a level and reach the next, so they are tested for k < nF only.
            const FrameNode& n = FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)];
            if (const WorkForBeamEx* g = exframe::GirderRecord(n[kFrameBeam])) {
                const auto& D = g->Data;
                if (D[14] != 1 && D[0] != 1 && D[18] == 0) return true;
                if (k < nF && D[2] != -1 && D[3] != 0 && D[9] == -1) return true;
            }
            if (const WorkForColEx* c = exframe::ColumnRecord(n[kFrameColumn])) {
                const auto& D = c->Data;
                // Elements 4 and 5 are the column's flags for the two directions; the one for the
                // direction of the loaded frame is tested.
                if (k < nF && D[static_cast<std::size_t>(4 + dir)] != 1 && D[0] != 1 && D[6] == 0) return true;
            }
        }
    return false;
}

} // namespace

// Moves both ends of a member inward by r, so that a mark of radius r touches the end point
// instead of being centred on it. A horizontal member must have end 1 on the left and a vertical
// one end 1 at the bottom; a sloping one may run either way.
void ExEndMarkCentres(int x1, int y1, int x2, int y2, int r, int& cx1, int& cy1, int& cx2, int& cy2) {
    if (y1 == y2) {
        cx1 = x1 + r, cy1 = y1, cx2 = x2 - r, cy2 = y2;
    } else if (x1 == x2) {
        cx1 = x1, cy1 = y1 - r, cx2 = x2, cy2 = y2 + r;
    } else {
        // Example: (0,40) to (30,0) with r = 5 has L = 50, dx = 3 and dy = 4, so the centres are
        // (3,36) and (27,4). L cannot be 0, since coinciding points take the first branch.
        const float L = std::sqrt(float(x2 - x1) * float(x2 - x1) + float(y2 - y1) * float(y2 - y1));
        const int dx = Nearest(double(x2 - x1) * r / L), dy = Nearest(double(y1 - y2) * r / L);
        cx1 = x1 + dx, cy1 = y1 - dy, cx2 = x2 - dx, cy2 = y2 + dy;
    }
}

// Draws the marks in one of two ways. With states false, a state above 0 gives a white circle,
// with a second one of half the radius if inner is set. With states true, 2 gives a black disc, 1
// a white square and other values nothing.
void DrawEndMarks(const TPrintForm& /*form*/, kv::TCanvas& canvas, int x1, int y1, int x2, int y2, bool visible1,
                  bool visible2, int state1, int state2, bool inner, int radius, int penWidth, bool states) {
    const int r = radius;
    int c[4] = {};
    ExEndMarkCentres(x1, y1, x2, y2, r, c[0], c[1], c[2], c[3]);
    canvas.Pen = kv::TPen{kv::clBlack, 1, kv::psSolid};
    canvas.Brush.Style = kv::bsSolid;
    const bool vis[2] = {visible1, visible2};
    const int st[2] = {state1, state2};
    for (int e = 0; e < 2; ++e) {
        if (!vis[e]) continue;
        const int x = c[2 * e], y = c[2 * e + 1];
        if (!states) {
            if (st[e] <= 0) continue;
            canvas.Brush.Color = kv::clWhite;
            canvas.Ellipse(x - r, y - r, x + r, y + r);
            if (inner) canvas.Ellipse(x - r / 2, y - r / 2, x + r / 2, y + r / 2);
        } else if (st[e] == 2) {
            canvas.Brush.Color = kv::clBlack;
            canvas.Ellipse(x - r, y - r, x + r, y + r);
        } else if (st[e] == 1) {
            canvas.Brush.Color = kv::clWhite;
            canvas.Rectangle(x - r, y - r, x + r, y + r);
        }
    }
    // The pen and brush are left ready for member lines: the caller's width and no fill.
    canvas.Pen.Width = penWidth;
    canvas.Brush.Style = kv::bsClear;
}

void DrawTriangleMark(kv::TCanvas& canvas, int x, int y, int size, int penWidth, bool black) {
    // The factor is the square root of 3, which makes the triangle equilateral: size 10 gives a
    // base of 20 and a height of 17. Its tip is at (x, y) and the body hangs below.
    const int h = Nearest(size * 1.732);
    canvas.Pen = kv::TPen{kv::clBlack, 1, kv::psSolid};
    canvas.Brush.Style = kv::bsSolid;
    canvas.Brush.Color = black ? kv::clBlack : kv::clWhite;
    canvas.Polygon(QPolygon({QPoint(x, y), QPoint(x - size, y + h), QPoint(x + size, y + h)}));
    canvas.Brush.Style = kv::bsClear;
    canvas.Pen.Width = penWidth;
}

int ExCurveLength(const TPrintForm& form, float M) {
    // Setting 0 draws moments at single, 1 at double and other values at fourfold length. With
    // setting 1, a job scale of 0.5 and M = 30 the length is 30; a negative M turns the ordinate
    // to the other side.
    const int k = nCurveScaleEx == 0 ? 1 : nCurveScaleEx == 1 ? 2 : 4;
    return Trunc(k * form.PrnJobScale * M);
}

// Joins the ordinates at both ends by a straight line and closes it to the member ends. The
// ordinates stand at right angles to the member and positive moments point to opposite sides: on a
// horizontal member at y = 100, lengths 20 and 10 give y = 80 at end 1 and y = 110 at end 2.
void DrawMomentLine(const TPrintForm& form, kv::TCanvas& canvas, int x1, int y1, int x2, int y2, float M1, float M2) {
    if (!bCurveEx) return;
    double cs = 1, sn = 0;
    if (y1 != y2) {
        // A vertical member is set directly, because the slope below would divide by zero.
        if (x1 == x2) cs = 0, sn = 1;
        else {
            const double t = std::atan(double(y1 - y2) / double(x2 - x1));
            cs = std::cos(t), sn = std::sin(t);
        }
    }
    const int d1 = ExCurveLength(form, M1), d2 = ExCurveLength(form, M2);
    canvas.Polyline(QPolygon({QPoint(x1, y1), QPoint(x1 - Trunc(d1 * sn), y1 - Trunc(d1 * cs)),
                              QPoint(x2 + Trunc(d2 * sn), y2 + Trunc(d2 * cs)), QPoint(x2, y2)}));
}

// These jobs are measured on the recording canvas before printing and draw girders before columns.
// Both decisions rest on this one list, so the measured layout matches the printed one.
bool ExFramePlacesTexts(int nJob) {
    return nJob == 91 || nJob == 92 || nJob == 93 || nJob == 98;
}

// Gives the case numbers 1 to 4 (X+, X-, Y+, Y-) in ascending order.
std::vector<int> ExFrameCases(const TPrintForm& form) {
    std::vector<int> cases;
    for (int i = 0; i < 4; ++i) {
        if (form.PrnLoadCase[static_cast<std::size_t>(i)] != 1) continue;
        const int sel = i < 2 ? nLoadX : nLoadY;
        // Setting 2 drops the positive case of a direction and 1 the negative one. With all four
        // cases wanted, nLoadX = 2 and nLoadY = 0 the result is 2, 3, 4.
        if ((i % 2 == 0 && sel == 2) || (i % 2 == 1 && sel == 1)) continue;
        cases.push_back(i + 1);
    }
    return cases;
}

int PageOutExFrameCases(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw) {
    TPrintForm& F = form;
    const std::vector<int> cases = ExFrameCases(F);
    // PageOutExFrame prints the job's headings only under this case, so it has to be set before
    // the first call.
    F.PrnFirstLoadCase = cases.empty() ? 0 : cases.front();
    if (cases.empty()) return 1;
    for (int c : cases) {
        // PrnCase is the number of the last finished case: after case 1 it is 1, so 1 is skipped
        // and 2 runs. While a case is still spread over pages it stays unchanged.
        if (c - 1 < F.PrnCase) continue;
        const int before = y0;
        const int r = PageOutExFrame(F, canvas, nJob, x0, y0, Th, Tw, c);
        if (r != 1) return r;
        if (c == cases.back()) break;
        F.PrnCase = static_cast<int16_t>(c);
        // The next case has to begin again at its first frame, not where this one ended.
        F.JobID = 0;
        // The next case starts a new page; a case that printed nothing (no
        // results for that loading) leaves no empty page behind.
        if (y0 != before) return -1;
    }
    F.PrnCase = 0;
    return 1;
}

int PageOutExFrame(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw, int nCase) {
    TPrintForm& F = form;
    const int nX = std::clamp<int>(JikuKaiNum[0], 0, kMaxAxis - 1), nY = std::clamp<int>(JikuKaiNum[1], 0, kMaxAxis - 1);
    // Frames 0..nY stand on the Y axes and nY + 1..nX + nY + 1 on the X axes. With nY = 3 and nX =
    // 5 these are 0..3 and 4..9. Cases 1 and 2 take the first group, 3 and 4 the second; without a
    // case PrnDir chooses.
    int first = F.JobID, last = nY;
    if (nCase == 0) {
        if (F.PrnDir == 2) first = std::max(first, nY + 1);
        if (F.PrnDir == 0 || F.PrnDir == 2) last = nX + nY + 1;
    } else if (nCase >= 3) {
        first = std::max(first, nY + 1);
        last = nX + nY + 1;
    }
    const int Ds = (nJob == 94 || nJob == 95 || nJob == 96 || nJob == 98) ? 1 : 0;
    const int Neg = (nCase == 2 || nCase == 4) ? 1 : 0;
    const double f = F.PrnJobScale;
    const int G = F.PrnAxisGap2;
    int drawn = 0;
    // A building without a concrete member or a shear wall has no cracking
    // strength in any frame: the figure is its heading and the no-data line,
    // not a row of bare frames.
    if (nJob == 93 && F.JobID == 0 && F.PrnDone == 0 && F.PrnStartX == 0 && F.PrnStartY == 0) {
        bool shown = false;
        // The search leaves some frame in the shared globals; the main loop loads its own frame
        // again before using them.
        for (int j = first; j <= last && !shown; ++j) shown = LoadExFrame(j, Neg) && FrameShowsCracking();
        if (!shown) {
            for (const auto& [job, text, level, normal, page] : kExFrameHeadings)
                if (job == nJob) F.PrnTitle(canvas, QString::fromUtf8(text), level, normal, page, x0, y0, Th, Tw);
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut(x0 + 6 * Tw, y0, QStringLiteral("該当するデータが存在しない"));
            return 1;
        }
    }
    for (int j = first; j <= last; ++j) {
        const bool headed = nCase == 0 ? (j == 0 || (F.PrnDir == 2 && j == nY + 1)) : nCase == F.PrnFirstLoadCase;
        // The headings come before the test of the frame, so they appear even when the first frame
        // itself is left out.
        if (F.PrnStartX == 0 && F.PrnStartY == 0 && F.PrnDone == 0 && headed) {
            if (nJob == 91) {
                F.PrnTitle(canvas, QStringLiteral("11.3 構造特性係数Dsの算定"), 2, 0, 0, x0, y0, Th, Tw);
                F.PrnTitle(canvas, QStringLiteral("11.3.1 Ds算定時の部材終局強度"), 3, 0, 1, x0, y0, Th, Tw);
                F.PrnTitle(canvas, QStringLiteral("部材の終局曲げ耐力"), 0, 1, 0, x0, y0, Th, Tw);
            } else {
                for (const auto& [job, text, level, normal, page] : kExFrameHeadings)
                    if (job == nJob) F.PrnTitle(canvas, QString::fromUtf8(text), level, normal, page, x0, y0, Th, Tw);
            }
            if (F.PrnLegend(canvas, nJob, x0, y0, Th, Tw) == -1) return -1;
        }
        if (!LoadExFrame(j, Neg)) continue;
        const auto& t = FrameSummary;
        // The figure starts below its caption (and the base load's line of
        // the Qu distribution) and the gap after it.  Texts a figure cannot
        // place beside their members stand below it: the frame needs their
        // room on the page as well, measured by laying the figure out once,
        // where it will stand, on a recording sheet of the same size.  The
        // page takes the figure only when all of it, every text included,
        // ends above the page's foot.
        const bool fresh = F.PrnStartX == 0 && F.PrnStartY == 0;
        // Must equal what the caption block below adds to y0. With Th = 10, job 92 and a base load
        // it is 40, and the figure starts at y0 + 60.
        const int captionRoom = fresh ? 2 * Th + (nJob == 92 && F.PrnBaseLoad > 0 ? 2 * Th : 0) : 0;
        const int figureTop = y0 + captionRoom + 2 * Th;
        int extent = Nearest(t[8] * f) + 2 * G;
        if (ExFramePlacesTexts(nJob) && fresh) {
            // The trial drawing moves the strip position as a real one does; it is put back
            // afterwards so that the printed figure starts at its beginning.
            const int16_t sx = F.PrnStartX, sy = F.PrnStartY;
            kv::TRecordingCanvas probe(canvas.Width(), canvas.Height(), canvas.PixelsPerInch());
            probe.Font = canvas.Font;
            SetFrameNodeView(F, nJob);
            int below = figureTop;
            DrawExFrame(F, probe, nJob, j, x0, below, Th, Tw, Ds, Neg);
            F.PrnStartX = sx;
            F.PrnStartY = sy;
            extent = std::max(extent, below - figureTop);
        }
        // Without the margins, which the strip test below adds again. For a measured figure it
        // includes the room of the texts under it.
        const int height = extent - 2 * G;
        // The first figure of a call is drawn even if it is too tall; otherwise it would be put
        // off to a new page without end. A later one is left to the next page, with JobID
        // remembering the frame.
        if (drawn > 0 && figureTop + extent > F.PrnBottom) {
            F.JobID = static_cast<int16_t>(j);
            return -1;
        }
        // A strip that continues a frame gets no second caption.
        if (F.PrnStartX == 0 && F.PrnStartY == 0) {
            TPrintForm::SetPrnFontName(canvas, 1);
            F.SetPrnFont(canvas, 0, Th, Tw);
            y0 += 2 * Th;
            if (nJob == 92 && F.PrnBaseLoad > 0) y0 += 2 * Th;
            // An axis named "-" counts as unnamed, and its caption keeps only the suffix.
            const QString name = JikuKaiName[static_cast<std::size_t>(j <= nY ? kYAxisNameBase + j : j - nY - 1)];
            QString caption = (name == QStringLiteral("-") ? QString() : name) + QStringLiteral("通り");
            if (nCase > 0) caption += Neg ? QStringLiteral("（負荷重時）") : QStringLiteral("（正荷重時）");
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut(x0, y0, caption);
            TPrintForm::SetPrnFontName(canvas, 0);
        }
        y0 += 2 * Th;
        SetFrameNodeView(F, nJob);
        for (;;) {
            const int r = DrawExFrame(F, canvas, nJob, j, x0, y0, Th, Tw, Ds, Neg);
            if (r == 1) {
                ++drawn;
                break;
            }
            // After -1 the frame goes on to the right, and its next strip may stand below on this
            // page if it fits. After -2 lower levels remain, which always take a new page.
            if (r == -1 && y0 + 2 * G + height <= F.PrnBottom) continue;
            if (r == -1 || r == -2) {
                F.JobID = static_cast<int16_t>(j);
                return -1;
            }
            return 1;
        }
    }
    return 1;
}

// Paints one strip of the loaded frame from PrnStartX/PrnStartY and moves y0 below it. Returns 1
// when the frame is complete, -1 when positions remain to the right, -2 when levels remain below
// and 0 when no position or level could be labelled. PrnViewFrame must have been set for the job.
int DrawExFrame(TPrintForm& form, kv::TCanvas& canvas, int nJob, int nFrame, int x0, int& y0, int Th, int Tw, int Ds,
                int Neg) {
    (void)Th, (void)Tw;
    TPrintForm& F = form;
    const auto& t = FrameSummary;
    const double f = F.PrnJobScale;
    const int G = F.PrnAxisGap2;
    const int nP = std::clamp<int>(nStepNum, 0, kMaxAxis - 1);
    const int nF = std::clamp<int>(JikuKaiNum[2], 0, kMaxAxis - 1);
    const int t3 = std::clamp<int>(t[3], 0, nP), t4 = std::clamp<int>(t[4], 0, nP);
    const int t5 = std::clamp<int>(t[5], 0, nF), t6 = std::clamp<int>(t[6], 0, nF);
    const auto& V = F.PrnViewFrame;
    auto pos = [&](int p) { return V[static_cast<std::size_t>(p)]; };
    // View levels count from the top, unlike the node levels: with nF = 3, level 0 is labelled as
    // floor 3.
    auto lev = [&](int i) { return V[static_cast<std::size_t>(51 + i)]; };
    const int H = Nearest(t[8] * f) + 2 * G, L = Nearest(t[9] * f) + G, T = Nearest(t[10] * f) + G;
    // A start of 0 means that the frame is not begun, so the first occupied position and level are
    // put in.
    if (F.PrnStartX == 0) F.PrnStartX = static_cast<int16_t>(t3);
    if (F.PrnStartY == 0) F.PrnStartY = static_cast<int16_t>(t5);
    const int startX = std::clamp<int>(F.PrnStartX, 0, nP), startY = std::clamp<int>(F.PrnStartY, 0, nF);
    TExStrip S{F, canvas};
    S.nJob = nJob;
    S.Dir = nStrStat == 1 ? 1 : 0;
    S.Ds = Ds;
    S.Neg = Neg;
    S.Frame = nFrame;
    S.Placing = ExFramePlacesTexts(nJob);
    S.nP = nP;
    S.nF = nF;
    // The scaled distance to the start of the strip is taken off each coordinate, so the start
    // position lands at Ox and the start level at Oy.
    S.Sx = Nearest((pos(startX) - pos(0)) * f);
    S.Sy = Nearest((lev(startY) - lev(0)) * f);
    S.Ox = startX == 0 ? x0 + L : x0 + G;
    S.Oy = startY == 0 ? y0 + T : y0 + G;
    int th = 0, tw = 0;
    F.SetPrnFont(canvas, 1, th, tw);
    TPrintForm::SetPrnFontName(canvas, 0);
    S.Th = th;
    S.Tw = tw;
    // Position labels.  A strip takes at least the position after its first,
    // so a span wider than the page still advances.
    int lastX = -1, prevLabel = 0;
    bool labelled = false;
    for (int p = startX; p <= t4; ++p) {
        if (pos(p) == kNoPos) continue;
        const int X = Nearest(pos(p) * f) + S.Ox - S.Sx;
        if (p == startX || X < F.PrnRight) {
            // A position that falls on or left of the last label gets none, so names are not
            // printed over each other.
            if (!labelled || X > prevLabel) {
                F.PrnBoxLabel(canvas, X - tw / 2, y0, JikuKaiName[static_cast<std::size_t>(51 * S.Dir + p)]);
                prevLabel = X;
                labelled = true;
            }
            lastX = p;
            continue;
        }
        if (pos(p - 1) == kNoPos || lastX == startX) lastX = p;
        break;
    }
    int lastY = -1, lastYpix = y0;
    for (int i = startY; i <= t6; ++i) {
        const int Y = Nearest(lev(i) * f) + S.Oy - S.Sy;
        if (!(i == startY || Y < F.PrnBottom)) {
            if (lastY == startY) lastY = i;
            break;
        }
        F.PrnBoxLabel(canvas, x0, Y - th / 2, JikuKaiName[static_cast<std::size_t>(kFloorNameBase + nF - i)]);
        lastY = i;
        lastYpix = Y;
    }
    S.Left = startX > t3 ? x0 + 4 * tw : x0;
    // The axis names of a strip that continues downward stand at y0, so its drawing area begins
    // two lines below them.
    if (startY > t5) y0 += 2 * th;
    S.Top = y0;
    // Braces and walls take the normal line as well, whatever the page
    // drawing before left in the pen.
    canvas.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    canvas.Brush.Style = kv::bsClear;
    auto node = [](int p, int k) -> const FrameNode& {
        return FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)];
    };
    const WorkForBeamEx* g = nullptr;
    // An element of -1 in the girder record means no braces (9) or no wall (2). Braces begin at
    // level nExStep, walls at the lowest level.
    for (int p = 0; p < nP; ++p)
        for (int k = std::max<int>(nExStep, 0); k < nF; ++k)
            if ((g = exframe::GirderRecord(node(p, k)[kFrameBeam])) && g->Data[9] != -1) S.Braces(p, k);
    for (int p = 0; p < nP; ++p)
        for (int k = 0; k < nF; ++k)
            if ((g = exframe::GirderRecord(node(p, k)[kFrameBeam])) && g->Data[2] != -1) S.Wall(p, k);
    canvas.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    canvas.Brush.Style = kv::bsClear;
    const auto columns = [&] {
        for (int p = 0; p <= nP; ++p)
            for (int k = 0; k < nF; ++k)
                if (node(p, k)[kFrameColumn] >= 0) S.Column(p, k);
    };
    const auto girders = [&] {
        // A girder spans from position p to p + 1, so none starts at nP, but the top level nF has
        // girders. For columns it is the reverse.
        for (int p = 0; p < nP; ++p)
            for (int k = 0; k <= nF; ++k)
                if (node(p, k)[kFrameBeam] >= 0) S.Girder(p, k);
    };
    // Where texts are laid out, the girders' come first and stay at their
    // girders; the column blocks find their places around them.
    if (S.Placing) {
        girders();
        columns();
    } else {
        columns();
        girders();
    }
    canvas.Pen.Width = 1;
    if (nJob == 92 || nJob == 95 || nJob == 96 || nJob == 102 || nJob == 104)
        for (int p = startX; p <= lastX && p <= nP; ++p)
            if (node(p, 0)[kFrameEnds] != 0) S.Supports(p);
    // Texts that found no place beside their members were moved below the
    // figure: the next figure starts below them, so none covers its caption
    // or axis labels.
    int textBottom = y0 + H;
    if (S.Placing)
        for (const QRect& b : S.Placer.Boxes()) textBottom = std::max(textBottom, b.bottom());
    // With y0 = 100, H = 200 and th = 10 the next figure may start at 310. If a text reaches down
    // to 330 it starts at 350.
    y0 = textBottom > y0 + H ? textBottom + 2 * th : y0 + H + th;
    if (lastX < 0 || lastY < 0) return 0;
    if (lastX >= t4 && lastY >= t6) {
        if (F.PrnStartY > 0 && startY > t5) y0 = lastYpix;
        F.PrnStartX = F.PrnStartY = 0;
        return 1;
    }
    // The strips go right first and then down. The last position becomes the start of the next
    // strip and is shown in both.
    if (lastX < t4) {
        F.PrnStartX = static_cast<int16_t>(lastX);
        return -1;
    }
    F.PrnStartY = static_cast<int16_t>(lastY);
    // Back to 0, so that the next row of strips starts again at the first position.
    F.PrnStartX = 0;
    y0 -= S.Sy;
    return -2;
}

// Jobs 91 to 93 are printed once, without a loading case; the others are repeated for the chosen
// cases. The writers are stored in the form and hold a reference to it, so a copied form would
// still print through the original.
void RegisterExFrameWriters(TPrintForm& form) {
    for (int j : {91, 92, 93})
        form.JobWriters[static_cast<std::size_t>(j)] = [&form](kv::TCanvas& c, int job, int x0, int& y0, int, int Th,
                                                              int Tw) { return PageOutExFrame(form, c, job, x0, y0, Th, Tw, 0); };
    for (int j : {94, 95, 96, 98, 101, 102, 104})
        form.JobWriters[static_cast<std::size_t>(j)] = [&form](kv::TCanvas& c, int job, int x0, int& y0, int, int Th,
                                                              int Tw) { return PageOutExFrameCases(form, c, job, x0, y0, Th, Tw); };
}

} // namespace kv6
