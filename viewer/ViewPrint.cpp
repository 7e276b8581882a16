/*
 * Lays out floor plans and frame elevations in printer dots and writes them page by page to a
 * print target. PrintPages sets the page metrics, then calls PageOutCtr until the jobs run out; a
 * TPageStart cursor carries the job, the drawing and the part where the next page resumes.
 * PageOutCtr hands over to the plan or frame routine, which loads a drawing into the shared model
 * tables, checks the room left and calls its part routine. Parts run to the right first, then
 * down. SetPage must come before page output, because margins, text size and pen widths come from
 * it.
 */
#include "viewer/ViewPrint.h"

#include "model/DesignDefaults.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "common/BuildingLength.h"
#include "common/FontAngle.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "viewer/ViewDraw.h"
#include "viewer/ViewScale.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kv6view {

using namespace kv6;

namespace {

const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
// Unprinted strip at the right and at the foot of the paper (mm).
constexpr int kFarMarginMm = 15;
// Page-number font (points).
constexpr int kPageNumberPoints = 8;

void Shift(TPlanGeometry& g, int dx, int dy) {
    g.ViewMarginX += dx;
    g.ViewMarginY += dy;
    g.ViewOriginX += dx;
    g.ViewOriginY += dy;
    for (int& x : g.AxisPixel[0]) x += dx;
    for (int& y : g.AxisPixel[1]) y += dy;
    for (auto& row : g.NodePixel)
        for (QPoint& p : row) p += QPoint(dx, dy);
}

void Shift(TFrameGeometry& g, int dx, int dy) {
    g.ViewOriginX += dx;
    g.ViewOriginY += dy;
    for (int& x : g.ViewOrgSpan) x += dx;
    for (int& y : g.ViewOrgKai) y += dy;
    for (auto& row : g.ViewFrame)
        for (QPoint& p : row) p += QPoint(dx, dy);
}

} // namespace

// Margins are replaced as a pair: with left -1 and top 30, both go back to their defaults. The
// font size has to be positive because PenWidth divides by it.
TViewSettings UsablePrintSettings(TViewSettings s) {
    const TViewSettings d;
    if (s.nFontSize <= 0) s.nFontSize = d.nFontSize;
    if (s.nSmallFontSize <= 0) s.nSmallFontSize = d.nSmallFontSize;
    if (s.nLeftMargin < 0 || s.nTopMargin < 0) {
        s.nLeftMargin = d.nLeftMargin;
        s.nTopMargin = d.nTopMargin;
    }
    if (!UsablePrnScale(s.PrnScale1)) s.PrnScale1 = d.PrnScale1;
    return s;
}

bool UsablePrnScale(float scale) {
    // NaN and infinity fail one of the two comparisons.
    return scale > 0 && scale <= kMaxPrnScale;
}

TPrintEngine::TPrintEngine(const TViewSettings& settings, const TPrintChoice& choice, int newLength)
    : Settings(UsablePrintSettings(settings)), Choice(choice), NewLength(newLength) {}

void TPrintEngine::SetFont(kv::TCanvas& cv, int points, bool gothic) {
    cv.Font.Name = gothic ? kGothic : kMincho;
    cv.Font.Angle = 0;
    cv.Font.Color = kv::clBlack;
    cv.SetFontSize(points);
}

// Derives the printable box and the text and pen sizes from the paper. At 600 dpi, 23.62 dots per
// mm, a 20 mm left margin is 472 dots and the strip at the right 354.
void TPrintEngine::SetPage(kv::TCanvas& cv, int pageWidth, int pageHeight, double pxPerMm) {
    PxPerMm = pxPerMm;
    PageRight = pageWidth;
    PageBottom = pageHeight;
    PrnLeft = kv::Round(Settings.nLeftMargin * PxPerMm);
    PrnTop = kv::Round(Settings.nTopMargin * PxPerMm);
    PrnRight = PageRight - kv::Round(kFarMarginMm * PxPerMm);
    PrnBottom = PageBottom - kv::Round(kFarMarginMm * PxPerMm);
    if (PrnRight - PrnLeft <= 0 || PrnBottom - PrnTop <= 0) {
        // Margins leaving no printable area: the default margins.
        const TViewSettings d;
        Settings.nLeftMargin = d.nLeftMargin;
        Settings.nTopMargin = d.nTopMargin;
        PrnLeft = kv::Round(d.nLeftMargin * PxPerMm);
        PrnTop = kv::Round(d.nTopMargin * PxPerMm);
    }
    SetFont(cv, Settings.nFontSize, false);
    // Tw and Th are the layout's units for offsets and line advances, measured in the normal font.
    // PenWidth reads Tw, so this has to come before the two pens.
    Tw = std::max(1, cv.TextWidth(QStringLiteral("0")));
    Th = std::max(1, cv.TextHeight(QStringLiteral("0")));
    PrnNormalLine = PenWidth(Settings.nNormalLine);
    PrnBoldLine = PenWidth(Settings.nBoldLine);
}

int TPrintEngine::PenWidth(int lineSetting) const {
    // Ties the line to the size of the printed text: a GetLineScale of 1 with Tw 45 at 9 points
    // gives 5 dots. The result is at least 1 dot.
    return std::max(1, kv::Round(GetLineScale(lineSetting) * Tw / Settings.nFontSize));
}

// A flagged job counts only when it also has a ticked item.
int TPrintEngine::GetPrnJob() const {
    for (int job = kPlanJob; job <= kFrameJob; ++job)
        if (Choice.PrnJobFlag[job] && NextItem(job, 0) >= 0) return job;
    return -1;
}

int TPrintEngine::GetNextJob(int& nJob) const {
    for (int job = nJob + 1; job <= kFrameJob; ++job)
        if (Choice.PrnJobFlag[job] && NextItem(job, 0) >= 0) {
            nJob = job;
            return 1;
        }
    return 2;
}

void TPrintEngine::SetJobScale() {
    // PrnScale1 is mm of paper per metre of building, hence the 1000. At 5 mm and 23.62 dots per
    // mm this gives 0.118, so a 6000 mm span takes 709 dots.
    DrawScale = Settings.PrnScale1 * PxPerMm / 1000.0;
}

// The first ticked item at or after position `from` of the job's order
// (plans: bottom floor first, or top floor first with bPlanOrder; frames:
// the frame list); -1 when there is none.
int TPrintEngine::NextItem(int job, int from) const {
    if (job == kPlanJob) {
        // Positions count in print order: with bPlanOrder and top 4, position 0 is floor 4.
        // PageOutPlan repeats this conversion, so the two must change together. The bound also
        // keeps k inside the flag array.
        const int top = std::min<int>(LastAxis(2), static_cast<int>(Choice.PrnKaiFlag.size()) - 1);
        for (int i = from; i <= top; ++i) {
            const int k = Settings.bPlanOrder ? top - i : i;
            if (Choice.PrnKaiFlag[k]) return i;
        }
    } else if (job == kFrameJob) {
        const int last = std::min<int>(nFrameList, static_cast<int>(Choice.PrnFrameFlag.size()) - 1);
        for (int i = from; i <= last; ++i)
            if (Choice.PrnFrameFlag[i]) return i;
    }
    return -1;
}

void TPrintEngine::Heading(kv::TCanvas& cv, int x, int y, const QString& text) {
    SetFont(cv, Settings.nFontSize, true);
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsClear};
    cv.TextOut(x, y, text);
    SetFont(cv, Settings.nFontSize, false);
}

void TPrintEngine::SetSmallFont(kv::TCanvas& cv) {
    SetFont(cv, Settings.nSmallFontSize, false);
}

void TPrintEngine::PrintAxisName(kv::TCanvas& cv, int x, const QString& name, int y) {
    if (name == QStringLiteral("-") || name == QStringLiteral("*")) return;
    cv.Font.Bold = true;
    cv.Font.Color = kv::clBlack;
    if (Settings.bReverse) {
        // White on a black box of the text's size.
        cv.Pen = kv::TPen{kv::clBlack, 1, kv::psClear};
        cv.Brush = kv::TBrush{kv::clBlack, kv::bsSolid};
        cv.FillRect(x, y, x + cv.TextWidth(name), y + cv.TextHeight(name));
        cv.Font.Color = kv::clWhite;
    }
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsClear};
    cv.TextOut(x, y, name);
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsClear};
    cv.Font.Color = kv::clBlack;
    cv.Font.Bold = false;
}

kv::TPen TPrintEngine::AxisPen() const {
    switch (Settings.nPlanAxis) {
    case 1:
        return kv::TPen{kv::clBlack, 1, kv::psDot};
    case 2:
        return kv::TPen{kv::clBlack, 1, kv::psDash};
    default:
        return kv::TPen{kv::clBlack, 1, kv::psDashDot};
    }
}

int TPrintEngine::AxisGap() const {
    return kv::Round(PxPerMm * 15);
}

namespace {

// The extent of the loaded floor's plan in page dots of its geometry: the
// axes that hold a column or a girder (X from/to, rows from/to counted from
// the last Y axis), and the box of the members' points over them.
struct TPlanExtent {
    int X0 = -1, X1 = -1, R0 = -1, R1 = -1;
    int Left = 0, Top = 0, Width = 0, Height = 0; // left / above the first axis, size
};

// Scans the grid for columns and girders to find the axes in use, then widens the box to the node
// points between them. A floor with neither gives back X0 = -1, which DrawPlanPart takes as
// nothing to draw.
TPlanExtent PlanExtent(const TPlanGeometry& g) {
    TPlanExtent e;
    const int nx = LastAxis(0), ny = LastAxis(1);
    int x0 = kMaxAxis, x1 = -1, y0 = kMaxAxis, y1 = -1;
    auto take = [&](int ix, int iy) {
        x0 = std::min(x0, ix), x1 = std::max(x1, ix);
        y0 = std::min(y0, iy), y1 = std::max(y1, iy);
    };
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            const GridPoint& p = NodeInfo[ix][iy];
            if (p[kNodeColumn] != -1) take(ix, iy);
            for (int dir = 0; dir < 2; ++dir) {
                // A girder takes the axis it starts on and the one it ends on: along X from axis 2
                // with a span of 3, it takes axes 2 and 5. Ends are cut to the last axis, a
                // negative span counts as 0, and a row outside BeamInfo is ignored.
                const int row = p[kNodeBeamX + dir];
                if (row < 0 || row >= static_cast<int>(BeamInfo.size())) continue;
                const int n = std::max(0, static_cast<int>(BeamInfo[row][kBeamSpan]));
                take(ix, iy);
                take(std::min(nx, dir == 0 ? ix + n : ix), std::min(ny, dir == 0 ? iy : iy + n));
            }
        }
    if (x1 < 0) return e;
    int left = g.AxisPixel[0][x0], right = g.AxisPixel[0][x1];
    int top = g.AxisPixel[1][y1], bottom = g.AxisPixel[1][y0];
    for (int ix = x0; ix <= x1; ++ix)
        for (int iy = y0; iy <= y1; ++iy) {
            const QPoint q = g.NodePixel[ix][iy];
            left = std::min(left, q.x()), right = std::max(right, q.x());
            top = std::min(top, q.y()), bottom = std::max(bottom, q.y());
        }
    e.X0 = x0, e.X1 = x1;
    // Rows run down the page, so the highest Y axis in use is the first row: with ny 5 and axes 0
    // to 4 in use, R0 is 1 and R1 is 5.
    e.R0 = ny - y1, e.R1 = ny - y0;
    e.Left = g.AxisPixel[0][x0] - left;
    e.Top = g.AxisPixel[1][y1] - top;
    e.Width = right - left;
    e.Height = bottom - top;
    return e;
}

// The y of row r (counted from the last Y axis) in the plan's geometry.
int RowY(const TPlanGeometry& g, int r) {
    return g.AxisPixel[1][LastAxis(1) - r];
}

} // namespace

// Prints the ticked plans one below another until one no longer fits. On -1 the cursor already
// names the plan and part that the next page begins with.
int TPrintEngine::PageOutPlan(kv::TCanvas& cv, TPageStart& at, int& y0, int x0) {
    const int top = LastAxis(2);
    bool printed = false;
    for (int i = NextItem(kPlanJob, at.JobID); i >= 0; i = NextItem(kPlanJob, i + 1)) {
        // Resuming the same plan keeps its part; a different one starts at its beginning. This
        // also covers a cursor at position 0 when the first ticked floor comes later.
        if (i != at.JobID) at = TPageStart{kPlanJob, i, 0, 0};
        const int f = Settings.bPlanOrder ? top - i : i;
        // The floor is loaded again for each page, so a resumed plan does not depend on what was
        // loaded last. PlanExtent reads these shared tables, so loading comes first.
        nCurKai = f;
        LoadFloor(f, NewLength);
        UpdateFloor();
        const bool fresh = at.PrnStartX == 0 && at.PrnStartY == 0;
        // The first plan on a page skips this test; otherwise a plan taller than the paper would
        // be put off from page to page without end. The 4 Th are the two advances of 2 Th made
        // below.
        if (printed) {
            // A further plan on this page only when its whole height fits.
            TPlanGeometry g;
            UpdateScaleAt(g, static_cast<float>(1.0 / DrawScale), Tw, Th);
            const TPlanExtent e = PlanExtent(g);
            if (y0 + 4 * Th + e.Top + AxisGap() + e.Height > PrnBottom) return -1;
        }
        // A part continuing the first band to the right keeps the heading's
        // room, so that its rows end where those of the first part did.
        if (at.PrnStartY == 0) y0 += 2 * Th;
        if (fresh) Heading(cv, x0, y0, JikuKaiName[kFloorNameBase + f] + QStringLiteral(" 階梁伏図"));
        y0 += 2 * Th;
        printed = true;
        for (;;) {
            const int r = DrawPlanPart(cv, at, y0, x0);
            if (r == 1) break;
            if (r == 0) return 0;
            if (r == -2) return -1;
            // More to the right: below on this page when the whole height fits.
            TPlanGeometry g;
            UpdateScaleAt(g, static_cast<float>(1.0 / DrawScale), Tw, Th);
            const TPlanExtent e = PlanExtent(g);
            // When rows are left over as well, the part just drawn ran down to PrnBottom and y0 is
            // already past it, so this test sends the rest of the band to the next page.
            if (y0 + e.Top + AxisGap() + e.Height > PrnBottom) return -1;
        }
        at.PrnStartX = at.PrnStartY = 0;
    }
    return 1;
}

// Shifts the plan so that the part's first axis and row land inside the gap, finds how many more
// fit, draws names, spans and members, then moves the cursor. Neighbouring parts share an axis or
// row: if this one ends at axis 3, the next begins there again.
int TPrintEngine::DrawPlanPart(kv::TCanvas& cv, TPageStart& at, int& y0, int x0) {
    TPlanGeometry g;
    UpdateScaleAt(g, static_cast<float>(1.0 / DrawScale), Tw, Th);
    const TPlanExtent e = PlanExtent(g);
    if (e.X0 < 0) return 1; // a floor without members: its heading only
    const int gap = AxisGap();
    // 0 can stand for the start because a continuation begins at least one axis after the first of
    // the part before it, so its index is 1 or more. The same holds for rows.
    const int startX = at.PrnStartX != 0 ? at.PrnStartX : e.X0;
    const int startR = at.PrnStartY != 0 ? at.PrnStartY : e.R0;
    const bool contX = startX != e.X0, contY = startR != e.R0;
    // A continuation moves right by 4 Tw (no Y names) and down by 2 Th.
    if (contX) x0 += 4 * Tw;
    if (contY) y0 += 2 * Th;
    const int x1 = x0 + (contX ? gap : e.Left + gap);
    const int y1 = y0 + (contY ? gap : e.Top + gap);
    const int ny = LastAxis(1);
    Shift(g, x1 - g.AxisPixel[0][startX], y1 - RowY(g, startR));
    const int partTop = y0;

    // The axes and rows of this part; a part always holds the axis or row
    // after its first, so a span wider than the paper still moves on.
    int lastX = startX;
    // With PrnRight at 1000 and axes at 300, 700 and 1100, the part ends at 700. With axes at 300
    // and 1400 it takes 1400 all the same, so lastX gets past startX.
    for (int i = startX + 1; i <= e.X1; ++i) {
        if (g.AxisPixel[0][i] >= PrnRight && lastX != startX) break;
        lastX = i;
        if (g.AxisPixel[0][i] >= PrnRight) break;
    }
    int lastR = startR;
    for (int r = startR + 1; r <= e.R1; ++r) {
        if (RowY(g, r) >= PrnBottom && lastR != startR) break;
        lastR = r;
        if (RowY(g, r) >= PrnBottom) break;
    }
    const bool allX = lastX == e.X1, allR = lastR == e.R1;
    // The edge is the last axis plus the overhang of the points beyond it plus the gap, kept
    // inside the margin. With Width 530, Left 10 and the outer axes 500 apart, the overhang is 20.
    const int right = allX ? std::min(PrnRight, g.AxisPixel[0][e.X1] + (e.Width - e.Left -
                                                                       (g.AxisPixel[0][e.X1] - g.AxisPixel[0][e.X0])) + gap)
                           : PrnRight;
    const int bottom = allR ? std::min(PrnBottom, RowY(g, e.R1) + (e.Height - e.Top - (RowY(g, e.R1) - RowY(g, e.R0))) + gap)
                            : PrnBottom;

    // Axis lines, names and spans.
    SetSmallFont(cv);
    for (int i = startX; i <= lastX; ++i) {
        const int x = g.AxisPixel[0][i];
        if (Settings.nPlanAxis > 0 && x <= PrnRight) {
            cv.Pen = AxisPen();
            cv.MoveTo(x, y0 + Th);
            cv.LineTo(x, bottom);
        }
        if (contY) continue;
        PrintAxisName(cv, x - Tw / 2, JikuKaiName[i], y0);
        if (i > startX) {
            cv.Font.Color = kv::clBlack;
            cv.Brush.Style = kv::bsClear;
            // The figure starts 2 Tw left of the middle, about half the width of a four-digit
            // length. SpanLen[0][i] is the span between axes i - 1 and i.
            cv.TextOut((g.AxisPixel[0][i - 1] + x) / 2 - 2 * Tw, y0 + Th,
                       QString::number(kv::Round(SpanLen[0][i])));
        }
    }
    for (int r = startR; r <= lastR; ++r) {
        const int y = RowY(g, r);
        if (Settings.nPlanAxis > 0 && y <= PrnBottom) {
            cv.Pen = AxisPen();
            cv.MoveTo(x0 + 2 * Tw, y);
            cv.LineTo(right, y);
        }
        if (contX) continue;
        const int iy = ny - r;
        PrintAxisName(cv, x0, JikuKaiName[kYAxisNameBase + iy], y - Th / 2);
        if (r > startR) {
            cv.Font.Color = kv::clBlack;
            cv.Brush.Style = kv::bsClear;
            kv::SetFontAngle(cv.Font, 90);
            // Row r - 1 is Y axis iy + 1, so with ny 4 and r 2 the figure is SpanLen[1][3]. The
            // angle must go back to 0 before the next row's name is written.
            cv.TextOut(x0, (RowY(g, r - 1) + y) / 2 + 2 * Tw, QString::number(kv::Round(SpanLen[1][iy + 1])));
            kv::SetFontAngle(cv.Font, 0);
        }
    }

    // The members, clipped to this part of the page.
    SetSmallFont(cv);
    cv.Pen = kv::TPen{kv::clBlack, PrnNormalLine};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsClear};
    TPaper paper;
    // The clip begins at this part's own top, which keeps its members out of drawings higher up on
    // the page.
    paper.Area = QRect(QPoint(PrnLeft, std::max(PrnTop, partTop)), QPoint(PrnRight, bottom));
    paper.NormalLine = PrnNormalLine;
    ReDrawPlan(cv, g, kv::clWhite, &paper);
    SetFont(cv, Settings.nFontSize, false);

    y0 = bottom + 2 * Th;
    if (allX && allR) {
        at.PrnStartX = at.PrnStartY = 0;
        return 1;
    }
    // In the first band PrnStartY stays 0 instead of taking startR, which is 1 or more when the
    // last Y axes are empty: PageOutPlan reads 0 as the band that keeps the heading's room.
    if (!allX) {
        at.PrnStartX = lastX;
        at.PrnStartY = contY ? startR : 0;
        return -1;
    }
    // The band is complete, so the next one goes back to the first axis and repeats this band's
    // last row. lastR comes from the rightmost part, which is why the parts of a band need equal
    // room for their rows.
    at.PrnStartX = 0;
    at.PrnStartY = lastR;
    return -2;
}

// Works like PageOutPlan, in the order of the frame list. A frame that does not load, or whose
// first position or row is -1, is passed over without taking up space.
int TPrintEngine::PageOutFrame(kv::TCanvas& cv, TPageStart& at, int& y0, int x0) {
    bool printed = false;
    for (int i = NextItem(kFrameJob, at.JobID); i >= 0; i = NextItem(kFrameJob, i + 1)) {
        if (i != at.JobID) at = TPageStart{kFrameJob, i, 0, 0};
        if (LoadFrame(FrameList[i]) == 0 || FrameSummary[3] == -1 || FrameSummary[5] == -1) continue;
        // The frame's height down to the girders of its lowest level.
        // In doubles and kept to what a building can be tall: the frames
        // file is another program's.
        const double tall = std::clamp(double(FrameSummary[8]) + nBaseBeamDepth, 0.0,
                                       kMaxAxis * kv::kMaxBuildingLength);
        const int height = kv::Round(tall * DrawScale);
        if (printed && y0 + 4 * Th + AxisGap() + height > PrnBottom) return -1;
        // As for a plan: the first band's parts all keep the heading's room.
        if (at.PrnStartY == 0) y0 += 2 * Th;
        if (at.PrnStartX == 0 && at.PrnStartY == 0) {
            const QString name = GetFrameName(i);
            if (name != QStringLiteral("-")) Heading(cv, x0, y0, name + QStringLiteral(" 通り軸組図"));
        }
        y0 += 2 * Th;
        LoadFrameRslt(0);
        printed = true;
        for (;;) {
            const int r = DrawFramePart(cv, at, y0, x0);
            if (r == 1) break;
            if (r == 0) return 0;
            if (r == -2) return -1;
            if (y0 + AxisGap() + height > PrnBottom) return -1;
        }
        at.PrnStartX = at.PrnStartY = 0;
    }
    return 1;
}

// The elevation's version of DrawPlanPart: positions along the frame take the place of X axes, and
// floors counted from the top that of Y rows. A frame without positions or rows counts as
// finished, so the caller moves on to the next.
int TPrintEngine::DrawFramePart(kv::TCanvas& cv, TPageStart& at, int& y0, int x0) {
    TFrameGeometry g;
    UpdateScaleFrameAt(g, static_cast<float>(1.0 / DrawScale), Tw, Th);
    const int top = LastAxis(2);
    const int p0 = FrameSummary[3], p1 = std::min(FrameSummary[4], g.PosMax);
    const int r0 = FrameSummary[5], r1 = FrameSummary[6];
    if (p0 < 0 || r0 < 0 || p1 < p0) return 1;
    // Positions with a point where members meet; the others are not named
    // and no part starts there.
    std::array<bool, kMaxAxis> named{};
    std::array<int, kMaxAxis> posX{};
    for (int i = 0; i <= g.PosMax; ++i)
        for (int j = 0; j <= top; ++j)
            if (FrameData[i][j][kFrameEnds] > 0) {
                named[i] = true;
                posX[i] = g.ViewFrame[i][j].x();
                break;
            }
    const int gap = AxisGap();
    const int startP = at.PrnStartX != 0 ? at.PrnStartX : p0;
    const int startR = at.PrnStartY != 0 ? at.PrnStartY : r0;
    const bool contX = startP != p0, contY = startR != r0;
    if (contX) x0 += 4 * Tw;
    if (contY) y0 += 2 * Th;
    const int x1 = x0 + gap, y1 = y0 + gap;
    // With top 3, row 1 is floor 2. rowY reads g by reference and gives shifted values after
    // Shift, while posX is a copy and has to be moved separately below.
    auto rowY = [&](int r) { return g.ViewOrgKai[top - r]; };
    const int baseX = named[startP] ? posX[startP] : g.ViewOrgSpan[startP];
    Shift(g, x1 - baseX, y1 - rowY(startR));
    for (int i = 0; i <= g.PosMax; ++i) posX[i] += x1 - baseX;
    const int partTop = y0;

    int lastP = startP;
    for (int i = startP + 1; i <= p1; ++i) {
        if (!named[i]) continue;
        if (posX[i] >= PrnRight && lastP != startP) break;
        lastP = i;
        if (posX[i] >= PrnRight) break;
    }
    // Without this the part would end where it began, the cursor would stand still and the same
    // part would be printed over and over.
    if (lastP == startP && startP < p1) lastP = p1; // nothing named beyond: the rest of the frame
    int lastR = startR;
    for (int r = startR + 1; r <= r1; ++r) {
        if (rowY(r) >= PrnBottom && lastR != startR) break;
        lastR = r;
        if (rowY(r) >= PrnBottom) break;
    }
    const bool allP = lastP == p1, allR = lastR == r1;
    const int frameBottom = rowY(r1) + kv::Round(nBaseBeamDepth * DrawScale) + gap;
    const int bottom = allR ? std::min(PrnBottom, frameBottom) : PrnBottom;

    SetSmallFont(cv);
    if (!contY) {
        // A name that would begin inside the one before it is dropped: after a name from 100 to
        // 140, one at 130 is left out. INT_MIN lets the first name through.
        int prevRight = INT_MIN;
        for (int i = startP; i <= lastP; ++i) {
            if (!named[i]) continue;
            const QString name = JikuKaiName[g.FrameY ? kYAxisNameBase + i : i];
            const int x = posX[i] - Tw / 2;
            if (x <= prevRight) continue;
            PrintAxisName(cv, x, name, y0);
            prevRight = x + cv.TextWidth(name);
        }
    }
    if (!contX) {
        for (int r = startR; r <= lastR; ++r) {
            const int y = rowY(r);
            PrintAxisName(cv, x0, JikuKaiName[kFloorNameBase + top - r], y - Th / 2);
            if (r > startR) {
                cv.Font.Color = kv::clBlack;
                cv.Brush.Style = kv::bsClear;
                cv.TextOut(x0, (rowY(r - 1) + y) / 2 - Th / 2, QString::number(kv::Round(SpanLen[2][top - r + 1])));
            }
        }
    }

    cv.Brush = kv::TBrush{kv::clWhite, kv::bsClear};
    TPaper paper;
    paper.Area = QRect(QPoint(PrnLeft, std::max(PrnTop, partTop)), QPoint(PrnRight, bottom));
    paper.NormalLine = PrnNormalLine;
    paper.FrameWall = Settings.nFrameWall;
    ReDrawFrame(cv, g, kv::TColor(0xC0C0C0), &paper);
    SetFont(cv, Settings.nFontSize, false);

    y0 = bottom + 2 * Th;
    if (allP && allR) {
        at.PrnStartX = at.PrnStartY = 0;
        return 1;
    }
    // As for a plan, the first band keeps PrnStartY at 0, because PageOutFrame tests it for the
    // heading's room.
    if (!allP) {
        at.PrnStartX = lastP;
        at.PrnStartY = contY ? startR : 0;
        return -1;
    }
    at.PrnStartX = 0;
    at.PrnStartY = lastR;
    return -2;
}

// Begins at the top margin and sets the scale first, as both jobs size their drawings by
// DrawScale. A cursor with another job value writes nothing and gives 0.
int TPrintEngine::PageOutCtr(kv::TCanvas& cv, TPageStart& at) {
    SetJobScale();
    int y0 = PrnTop;
    int r = 0;
    if (at.Job == kPlanJob)
        r = PageOutPlan(cv, at, y0, PrnLeft);
    else if (at.Job == kFrameJob)
        r = PageOutFrame(cv, at, y0, PrnLeft);
    else
        return 0;
    // Whatever a drawing drew outside the printable area goes.
    cv.Pen = kv::TPen{kv::clWhite, 1, kv::psClear};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.FillRect(0, PrnTop, PrnLeft, PrnBottom);
    cv.FillRect(PrnRight, PrnTop, PageRight, PrnBottom);
    cv.FillRect(0, 0, PageRight, PrnTop);
    // The page number stands in this foot strip, so PrnPageOut has to run after the strip is
    // blanked.
    cv.FillRect(0, PrnBottom, PageRight, PageBottom);
    return r;
}

// Page 3 of a run that starts at 5 prints "- 7 -". Starting 3 digit widths left of the middle
// roughly centres the text.
void TPrintEngine::PrnPageOut(kv::TCanvas& cv, int curPage) {
    if (!Settings.bPagePrint || curPage == 0) return;
    SetFont(cv, kPageNumberPoints, false);
    const int tw = cv.TextWidth(QStringLiteral("0"));
    const int th = cv.TextHeight(QStringLiteral("0"));
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsClear};
    cv.TextOut(PageRight / 2 - 3 * tw, PageBottom - 3 * th,
               QStringLiteral("- %1 -").arg(Settings.nStartPage + curPage - 1));
    SetFont(cv, Settings.nFontSize, false);
}

// Writes one document per copy, each from the first job on and with its page numbers starting
// again. A copies value below 1 counts as 1.
bool TPrintEngine::PrintPages(kv::TPrintTarget& target, int copies, const std::function<bool(int)>& cancelled) {
    SetPage(target.Canvas(), target.PageWidth(), target.PageHeight(), target.DotsPerMm());
    const int first = GetPrnJob();
    if (first < 0) {
        kv::ShowWarning(QStringLiteral("出力する項目または値がありません"));
        return false;
    }
    for (int copy = 1; copy <= std::max(1, copies); ++copy) {
        target.BeginDoc();
        if (target.Failed()) return false;
        TPageStart at{first, 0, 0, 0};
        int page = 1;
        for (;;) {
            if (page > 1) target.NewPage();
            if (cancelled && cancelled(page)) {
                target.Abort();
                return false;
            }
            const int r = PageOutCtr(target.Canvas(), at);
            PrnPageOut(target.Canvas(), page);
            if (r == 0) break;
            // A finished job passes the cursor to the next one, which begins on a new page. On -1
            // the cursor has already been moved on.
            if (r == 1) {
                int job = at.Job;
                if (GetNextJob(job) != 1) break;
                at = TPageStart{job, 0, 0, 0};
            }
            ++page;
        }
        target.EndDoc();
        if (target.Failed()) return false;
    }
    return true;
}

} // namespace kv6view
