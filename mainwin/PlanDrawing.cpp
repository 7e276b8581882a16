// KV6's plan drawing: the layout of model coordinates on the paint box, the
// whole-plan redraw and its order by editing mode, the axis names, and the
// drawings that belong to no grid point (cantilever slabs, spans, walls on
// slabs, weights, centre marks).
#include "mainwin/PlanDrawing.h"

#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "common/gui/Commands.h"
#include "common/gui/Messages.h"
#include "model/Globals.h"
#include "model/PlanMarks.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "platform/PaintBox.h"
#include "platform/PainterCanvas.h"
#include "platform/Text.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

namespace kv6 {

namespace {

// Model length (mm) between two grid points.
float SegmentLengthOf(int x1, int y1, int x2, int y2) {
    return kv::SegmentLength(GetNodePos(x1, y1, 0), GetNodePos(x1, y1, 1), GetNodePos(x2, y2, 0),
                             GetNodePos(x2, y2, 1));
}

// Drops the fraction towards zero on both sides: 2.7 gives 2 and -2.7 gives -2.
int Trunc(double v) {
    return static_cast<int>(v);
}

// The padding to eight characters is trimmed off again: 12.34 gives "12.3".
QString Fixed1(double v) {
    return QString::asprintf("%8.1f", v).trimmed();
}

} // namespace

TPlanDrawing::TPlanDrawing(kv::TPlanViewOf<15>& plan, kv::TCommands& commands, kv::TMessages& messages,
                           TModes modes)
    : fPlan(plan), fCommands(commands), fMessages(messages), ViewMode(modes.ViewMode),
      RsltView(modes.RsltView), MatView(modes.MatView), NodeView(modes.NodeView),
      ViewContents(modes.ViewContents) {}

// Must run before anything is drawn or scaled, because the other methods use these widgets without
// a null check.
void TPlanDrawing::AttachPage(kv::TPaintBox* view, kv::TPaintBox* horz, kv::TPaintBox* vert,
                              QWidget* horzPanel, QWidget* vertPanel, QScrollArea* scroll) {
    TheView = view;
    pbHorz = horz;
    pbVert = vert;
    Panel1 = horzPanel;
    Panel2 = vertPanel;
    ScrollBox1 = scroll;
}

// A substitute canvas is painted over the area of the view, since clearing the paint box would not
// reach it.
void TPlanDrawing::Clear() {
    if (fViewCanvas) {
        fViewCanvas->Brush = kv::TBrush{};
        fViewCanvas->FillRect(0, 0, TheView->width(), TheView->height());
    } else {
        TheView->Clear();
    }
}

// Plan drawing in this class asks here for its canvas, so setting fViewCanvas redirects it without
// changes in the drawing routines. The rulers have substitutes of their own.
kv::TCanvas& TPlanDrawing::ViewCanvas() {
    return fViewCanvas ? *fViewCanvas : TheView->Canvas();
}

// KVW2's plan lays itself out by the same steps (walltype/mainwin/
// MainFormPlan.cpp) and they stay two: KV6 also ticks the zoom menu,
// mends an out-of-range FontID in place, keeps the spans as SpanLen[dir][i]
// and sums the extent in float (KVW2 in double: on a large plan the
// truncated pixels may differ).
void TPlanDrawing::UpdateScale() {
    // 1: text size, zoom values and the ticks of the zoom menu.
    kv::TCanvas& cv = ViewCanvas();
    // The four valid values give text sizes 8 to 11; a stored 5 becomes 0 and so size 8.
    if (FontID < 0 || FontID > 3) FontID = 0;
    cv.Font = kv::TFont{};
    cv.SetFontSize(FontID + 8);
    // Measured after the font is set, because the character size depends on it. The later drawing
    // steps use both values to centre their texts.
    CharH = cv.TextHeight(QStringLiteral("0"));
    CharW = cv.TextWidth(QStringLiteral("0"));
    // The menu ticks and the pixel figures below read ZoomNum and CmPerPix, so this call has to
    // come first.
    Plan().TakeZoomStep();
    std::array<QAction*, 8> items{};
    for (int i = 0; i < 8; ++i)
        items[static_cast<std::size_t>(i)] = fCommands.Action(QStringLiteral("Scale%1").arg(i));
    for (int i = 0; i < 8; ++i) {
        items[i]->setCheckable(true);
        items[i]->setChecked(i == Plan().ZoomNum);
    }

    // 2: the extent of the plan, moved nodes included; AxisPos on the way.
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    // Largest x, largest y, smallest x and smallest y, in that order. The smallest values start at
    // 0 and can only fall, so -c and -e below are never negative.
    float a = 0.0f, b = 0.0f, c = 0.0f, e = 0.0f;
    AxisPos[0] = 0.0f;
    for (int i = 1; i <= nx; ++i) {
        // Axis positions are running sums: spans of 910 and 1820 give 0, 910 and 2730. The y axes
        // share the array, starting at kYAxisNameBase.
        a += SpanLen[0][i];
        AxisPos[i] = AxisPos[i - 1] + SpanLen[0][i];
    }
    AxisPos[kYAxisNameBase] = 0.0f;
    for (int j = 1; j <= ny; ++j) {
        b += SpanLen[1][j];
        AxisPos[kYAxisNameBase + j] = AxisPos[kYAxisNameBase + j - 1] + SpanLen[1][j];
    }
    for (int ix = 0; ix <= nx; ++ix) {
        for (int iy = 0; iy <= ny; ++iy) {
            const GridPoint& g = NodeInfo[ix][iy];
            // Only moved nodes can lie outside the outer axes. A node of axis 0 with an x offset
            // of -500 makes c -500, which widens the plan to the left.
            if (g[kNodeMoveDir] <= 0) continue;
            const float X = AxisPos[ix] + g[kNodeOffsetX];
            const float Y = AxisPos[kYAxisNameBase + iy] + g[kNodeOffsetY];
            a = std::max(a, X);
            c = std::min(c, X);
            b = std::max(b, Y);
            e = std::min(e, Y);
        }
    }

    // 3-4: size of the paint box with margins and 3 m of padding.
    const double cm = Plan().CmPerPix;
    // Despite its name, cm divides lengths in mm, so it acts as mm per pixel: at 20, the padding
    // is 150 pixels.
    const int pad = Trunc(3000.0 / cm);
    // One of the three horizontal margins lies left of the origin and two lie to the right;
    // vertically there is one above and one below.
    const int width = Trunc(a / cm) + 3 * ViewMarginX + Trunc(-c / cm) + 2 * pad;
    const int height = Trunc(b / cm) + 2 * ViewMarginY + Trunc(-e / cm) + 2 * pad;
    TheView->SetSize(width, height);
    // One arrow click moves the plan by 1 m of the model, 20 pixels at least.
    const int step = std::max(20, Trunc(1000.0 / cm));
    ScrollBox1->horizontalScrollBar()->setSingleStep(step);
    ScrollBox1->verticalScrollBar()->setSingleStep(step);

    // 5-6: axis pixels, each span truncated on its own; y upward.
    ViewOriginX = Trunc(-c / cm) + ViewMarginX + pad;
    // Truncating span by span can fall short of truncating the sum: two spans of 910 at 20 mm per
    // pixel give 45 + 45 = 90, while 1820 gives 91. Other drawing should therefore take axis
    // pixels from AxisPix and not recompute them from AxisPos.
    int u = ViewOriginX;
    for (int i = 0; i <= nx; ++i) {
        if (i > 0) u += Trunc(SpanLen[0][i] / cm);
        AxisPix[i] = u;
        for (int iy = 0; iy <= ny; ++iy) {
            const GridPoint& g = NodeInfo[i][iy];
            // The kv6 qualifier is needed because the class has a member NodeView that hides the
            // global table. An unmoved node sits exactly on its axis pixel.
            kv6::NodeView[i][iy][kLinkPixX] = u + (g[kNodeMoveDir] > 0 ? Trunc(g[kNodeOffsetX] / cm) : 0);
        }
    }
    // Image y grows downward and model y upward, so the origin is counted from the bottom edge,
    // and spans and offsets are subtracted from it.
    ViewOriginY = height - ViewMarginY - Trunc(-e / cm) - pad;
    int w = ViewOriginY;
    for (int j = 0; j <= ny; ++j) {
        if (j > 0) w -= Trunc(SpanLen[1][j] / cm);
        AxisPix[kYAxisNameBase + j] = w;
        for (int ix = 0; ix <= nx; ++ix) {
            const GridPoint& g = NodeInfo[ix][j];
            kv6::NodeView[ix][j][kLinkPixY] = w - (g[kNodeMoveDir] > 0 ? Trunc(g[kNodeOffsetY] / cm) : 0);
        }
    }

    // 7: a point made one with its neighbour sits one pixel from it.
    if (nOptB > 0) {
        // This pass runs after the node pixels are set, since it overwrites them from a
        // neighbour's. It goes upward in both indexes, so flags 1 and 4 read a neighbour already
        // handled here, and flags 2 and 3 one still to come.
        for (int ix = 0; ix <= nx; ++ix) {
            for (int iy = 0; iy <= ny; ++iy) {
                int px = ix, py = iy, sx = 0, sy = 0;
                // The flag names the neighbour: 1 the previous x axis, 2 the next x axis, 3 the
                // next y axis, 4 the previous y axis. The pixel is added on the point's own side:
                // with flag 1 and the neighbour at (200, 150), the point goes to (201, 150).
                switch (KaiJikuFlag[ix][iy]) {
                case 1:
                    px = ix - 1, sx = 1;
                    break;
                case 2:
                    px = ix + 1, sx = -1;
                    break;
                case 3:
                    py = iy + 1, sy = 1;
                    break;
                case 4:
                    py = iy - 1, sy = -1;
                    break;
                default:
                    continue;
                }
                // A neighbour outside the grid leaves the point at its own position.
                if (px < 0 || px > nx || py < 0 || py > ny) continue;
                kv6::NodeView[ix][iy][kLinkPixX] = kv6::NodeView[px][py][kLinkPixX] + sx;
                kv6::NodeView[ix][iy][kLinkPixY] = kv6::NodeView[px][py][kLinkPixY] + sy;
            }
        }
    }
}

// Paints in layers, later ones over earlier ones: node dots, grid, span lengths, contents of the
// mode, axis names. It relies on the pixels and character sizes left by UpdateScale, and it does
// not clear the view itself.
void TPlanDrawing::ReDraw() {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    // 1: a plan needs at least two axes in each direction.
    if (!Plan().bReDraw || JikuKaiNum[0] * JikuKaiNum[1] <= 0) return;
    kv::TCanvas& cv = ViewCanvas();
    const int viewW = TheView->width();
    const int viewH = TheView->height();

    // 2: node dots of the member modes where no column stands.
    if (ViewMode <= kModeSubFrame) {
        for (int ix = 0; ix <= nx; ++ix)
            for (int iy = 0; iy <= ny; ++iy)
                if (NodeInfo[ix][iy][kNodeState] != -1 && NodeInfo[ix][iy][kNodeColumn] < 0)
                    DrawNode(ix, iy, 0);
    }

    // 3: the grid.
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Pen.Width = 1;
    // An AxisLine other than 1 or 2 gives dots.
    cv.Pen.Style = AxisLine == 1 ? kv::psDash : AxisLine == 2 ? kv::psDashDot : kv::psDot;
    cv.Pen.Color = kv::clSilver;
    for (int i = 0; i <= nx; ++i) {
        cv.MoveTo(AxisPix[i], 0);
        cv.LineTo(AxisPix[i], viewH);
    }
    for (int j = 0; j <= ny; ++j) {
        const int y = AxisPix[kYAxisNameBase + j];
        cv.MoveTo(ViewMarginX - 50, y);
        cv.LineTo(viewW, y);
    }

    // 4: span lengths.
    cv.Pen.Style = kv::psSolid;
    DrawSpanTexts(cv, 0, 0, true, true);

    // 5: the contents of the mode.
    auto allNodes = [&] {
        for (int ix = 0; ix <= nx; ++ix)
            for (int iy = 0; iy <= ny; ++iy) DrawNode(ix, iy, 0);
    };
    // Wall ids count from 1, and the list size caps a larger count.
    auto allZWalls = [&] {
        for (int id = 1; id <= nWallOnSlab && id < kListCount; ++id) DrawZWall(id, 0);
    };
    switch (ViewMode) {
    case kModeColumn:
    case kModeBeam:
    case kModeSubFrame:
        // Floor framing and the filled cantilever slabs come before beams and columns, so that
        // their fill does not cover the members.
        DrawAllSubFrame();
        for (int ix = 0; ix <= nx; ++ix) {
            for (int iy = 0; iy <= ny; ++iy) {
                const int rx = NodeInfo[ix][iy][kNodeBeamX];
                // A beam is stored at its starting node and runs to a higher axis, so the last
                // axis starts none. The row index is checked before BeamInfo is read.
                if (ix < nx && rx >= 0 && rx < static_cast<int>(BeamInfo.size()) &&
                    BeamInfo[rx][kBeamCanti] > 0)
                    DrawCantilever(ix, iy, 0);
                const int ry = NodeInfo[ix][iy][kNodeBeamY];
                if (iy < ny && ry >= 0 && ry < static_cast<int>(BeamInfo.size()) &&
                    BeamInfo[ry][kBeamCanti] > 0)
                    DrawCantilever(ix, iy, 1);
            }
        }
        DrawAllBeam();
        DrawAllColumn();
        allZWalls();
        if (Plan().bViewContents[kShowAddWeight]) DrawWeights();
        break;
    case kModeNode:
        allNodes();
        break;
    case kModeResult: {
        const int v = RsltView;
        // Leaves just the grid, span lengths and axis names, without centre marks.
        if (v == kRsltNone) break;
        if (v == kRsltNodeWeight || v == kRsltNodeWeightSum || v == kRsltReaction || v == kRsltDispLong ||
            v == kRsltDispX || v == kRsltDispY || v == kRsltMatReaction) {
            // These views write their values at the nodes; the three displacement views add the
            // beams as well.
            allNodes();
            if (v >= kRsltDispLong && v <= kRsltDispY) DrawAllBeam();
        } else {
            // Drift and the four column design views; they leave the beams out further down.
            const bool columnView = v == kRsltDrift || (v >= kRsltColLongM && v <= kRsltColShortQ);
            // The top floor carries no columns: these views show nothing there.
            if (nCurKai == JikuKaiNum[2] &&
                (v == kRsltAxialForce || v == kRsltSeismicShear || v == kRsltStiffness || columnView)) {
                // Returning here also skips the centre marks and the axis names; the grid and span
                // lengths drawn above remain.
                TheView->update();
                return;
            }
            // Wall amount and stiffness also count walls standing on slabs, so framing and those
            // walls go under the beams.
            if (v == kRsltWallAmount || v == kRsltStiffness) {
                DrawAllSubFrame();
                allZWalls();
            }
            if (!columnView) DrawAllBeam();
            DrawAllColumn();
        }
        if (!bAllBasement) DrawCentres();
        break;
    }
    case kModeMat:
        DrawAllBeam();
        DrawAllColumn();
        break;
    default:
        break;
    }

    // 6: the axis names.
    DrawRulers();
    TheView->update();
}

// Serves both the image, with left and top at 0, and the scrolled view, where they are the visible
// edges. A false flag ends its loop before the first pass.
void TPlanDrawing::DrawSpanTexts(kv::TCanvas& cv, int left, int top, bool xSpans, bool ySpans) {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Font.Color = kv::clGray;
    for (int i = 1; xSpans && i <= nx; ++i) {
        const QString t = QString::number(static_cast<int>(std::nearbyint(SpanLen[0][i])));
        // Two characters to the left of the middle centres a length of four digits, such as 1820.
        cv.TextOut((AxisPix[i - 1] + AxisPix[i]) / 2 - 2 * CharW, top, t);
    }
    for (int j = 1; ySpans && j <= ny; ++j) {
        const QString t = QString::number(static_cast<int>(std::nearbyint(SpanLen[1][j])));
        cv.TextOut(left, (AxisPix[kYAxisNameBase + j - 1] + AxisPix[kYAxisNameBase + j]) / 2 - CharH / 2, t);
    }
}

void TPlanDrawing::PaintScrolledSpanTexts(QPainter& painter, const QRect& visible) {
    // The span texts of the image stand along its top and left edges; once
    // the plan is scrolled away from an edge, they are shown again along the
    // edge of the visible part, over the image.
    if (!Plan().bReDraw || ViewContents != kPagePlan || JikuKaiNum[0] * JikuKaiNum[1] <= 0) return;
    // Scrolling down hides the x span texts at the top edge, and scrolling right hides the y span
    // texts at the left edge; only the hidden ones are repeated.
    const bool xSpans = visible.top() > 0, ySpans = visible.left() > 0;
    if (!xSpans && !ySpans) return;
    kv::TPainterCanvas cv(&painter);
    // A canvas made for this painter has none of the plan's settings. The font must match the one
    // UpdateScale measured, or CharW and CharH would centre the texts wrongly.
    cv.Font = kv::TFont{};
    cv.SetFontSize(FontID + 8);
    DrawSpanTexts(cv, visible.left(), visible.top(), xSpans, ySpans);
}

// Positions depend on the scroll offset, so the rulers have to be drawn again after scrolling as
// well as after a change of scale.
void TPlanDrawing::DrawRulers() {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    pbHorz->SetSize(std::max(1, Panel1->width()), kRulerSize);
    pbVert->SetSize(kRulerSize, std::max(1, Panel2->height()));
    // Fetched after the resizing above, so drawing goes to strips of the current size.
    kv::TCanvas& horz = fRulerCanvas[0] ? *fRulerCanvas[0] : pbHorz->Canvas();
    kv::TCanvas& vert = fRulerCanvas[1] ? *fRulerCanvas[1] : pbVert->Canvas();
    // Names in white on black; a cantilever-tip axis "*" in black on white.
    auto name = [](kv::TCanvas& cv, int x, int y, const QString& text) {
        const bool tip = text == QStringLiteral("*");
        cv.Brush = kv::TBrush{tip ? kv::clWhite : kv::clBlack, kv::bsSolid};
        cv.Font.Color = tip ? kv::clBlack : kv::clWhite;
        cv.TextOut(x, y, text);
    };
    for (kv::TCanvas* cv : {&horz, &vert}) {
        cv->Font = kv::TFont{};
        cv->Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    }
    horz.FillRect(0, 0, pbHorz->width(), pbHorz->height());
    for (int i = 0; i <= nx; ++i) {
        const QString& text = JikuKaiName[i];
        // An axis named "-" gets no label.
        if (text == QStringLiteral("-")) continue;
        // The view's x turns negative as the plan scrolls, and the width of the vertical strip
        // shifts the text past it. With a strip of 24, axis pixel 300, view x -120 and CharW 6,
        // the name starts at 24 + 300 - 120 - 3 = 201.
        name(horz, pbVert->width() + AxisPix[i] + TheView->x() - CharW / 2, 4, text);
    }
    vert.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    vert.FillRect(0, 0, pbVert->width(), pbVert->height());
    for (int j = 0; j <= ny; ++j) {
        const QString& text = JikuKaiName[kYAxisNameBase + j];
        if (text == QStringLiteral("-")) continue;
        name(vert, 4, AxisPix[kYAxisNameBase + j] + TheView->y() - CharH / 2, text);
    }
    pbHorz->update();
    pbVert->update();
}

void TPlanDrawing::DrawAllColumn() {
    for (int ix = 0; ix <= LastAxis(0); ++ix)
        for (int iy = 0; iy <= LastAxis(1); ++iy)
            if (NodeInfo[ix][iy][kNodeColumn] >= 0) DrawColumn(ix, iy, 0);
}

void TPlanDrawing::DrawAllBeam() {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    for (int ix = 0; ix <= nx; ++ix) {
        for (int iy = 0; iy <= ny; ++iy) {
            // The last argument is the direction, 0 for x and 1 for y; a node can start one beam
            // in each.
            if (ix < nx && NodeInfo[ix][iy][kNodeBeamX] >= 0) DrawBeam(ix, iy, 0, 0);
            if (iy < ny && NodeInfo[ix][iy][kNodeBeamY] >= 0) DrawBeam(ix, iy, 0, 1);
        }
    }
}

void TPlanDrawing::DrawAllSubFrame() {
    // nSpanList is the last index in use and not a count, hence the inclusive test.
    for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
        const auto& s = SpanList[n];
        if (s[0] < 0 || s[0] >= kMaxAxis || s[2] < 0 || s[2] >= kMaxAxis) continue;
        if (NodeInfo[s[0]][s[2]][kNodeSlab] != -1) DrawSubFrame(n, 0);
    }
}

// A flg of -2 forces the selected look and -1 the plain one; other values follow the mark s[4],
// where 2 means selected. A selected span gets a coloured outline in place of its framing.
void TPlanDrawing::DrawSubFrame(int n, int flg) {
    if (n < 0 || n > nSpanList || n >= kSpanListCount) return;
    const auto& s = SpanList[n];
    const bool selected = flg == -2 || (s[4] == 2 && flg != -1);
    if (!selected) {
        if (s[0] >= 0 && s[0] < kMaxAxis && s[2] >= 0 && s[2] < kMaxAxis &&
            NodeInfo[s[0]][s[2]][kNodeSlab] != -1)
            DrawSpanFraming(n);
        return;
    }
    kv::TCanvas& cv = ViewCanvas();
    cv.Pen = kv::TPen{kv::ToTColor(SelectColor), 2};
    // One side: a path through the valid nodes from corner to corner.
    auto side = [&](bool alongX, int fixed, int from, int to) {
        const QString& axis = alongX ? JikuKaiName[kYAxisNameBase + fixed] : JikuKaiName[fixed];
        if (axis == QStringLiteral("*")) return;
        bool first = true;
        for (int k = from; k <= to; ++k) {
            const int ix = alongX ? k : fixed;
            const int iy = alongX ? fixed : k;
            // An invalid node is passed over, so with nodes 2, 3 and 4 and 3 invalid the line goes
            // straight from 2 to 4. Moved nodes bend the outline, because the pixels come from the
            // node table.
            if (NodeInfo[ix][iy][kNodeState] == -1) continue;
            const int x = kv6::NodeView[ix][iy][kLinkPixX], y = kv6::NodeView[ix][iy][kLinkPixY];
            if (first)
                cv.MoveTo(x, y);
            else
                cv.LineTo(x, y);
            first = false;
        }
    };
    // s[0] to s[1] is the x range of the span and s[2] to s[3] its y range.
    side(true, s[2], s[0], s[1]);
    side(true, s[3], s[0], s[1]);
    side(false, s[0], s[2], s[3]);
    side(false, s[1], s[2], s[3]);
    // The canvas keeps its pen, so the width is put back for later drawing.
    cv.Pen.Width = 1;
}

void TPlanDrawing::DrawCantilever(int xn, int yn, int xy) {
    // Adding the direction to kNodeBeamX requires kNodeBeamY to be the next index.
    const int row = NodeInfo[xn][yn][kNodeBeamX + xy];
    if (row < 0 || row >= static_cast<int>(BeamInfo.size())) return;
    const BeamRow& bm = BeamInfo[row];
    // The girder may cross several grid spans; kBeamSpan is the number of axes to its far end.
    const int ex = xy == 0 ? xn + bm[kBeamSpan] : xn;
    const int ey = xy == 0 ? yn : yn + bm[kBeamSpan];
    if (ex < 0 || ex >= kMaxAxis || ey < 0 || ey >= kMaxAxis) return;
    const int A = bm[kBeamCantiStart], B = bm[kBeamCantiEnd];
    // 1: the set-backs must stay within the girder.
    if (A > 0 || B > 0) {
        // Rounded to whole mm before the comparison: a girder of 1819.7 counts as 1820, so a
        // set-back of 1820 draws no slab.
        const float len = std::nearbyint(SegmentLengthOf(xn, yn, ex, ey));
        if (A >= len || B >= len) return;
    }
    // 2: the slab's ends along the girder.
    QPoint P(kv6::NodeView[xn][yn][kLinkPixX], kv6::NodeView[xn][yn][kLinkPixY]);
    QPoint Q(kv6::NodeView[ex][ey][kLinkPixX], kv6::NodeView[ex][ey][kLinkPixY]);
    const double cm = Plan().CmPerPix;
    // A set-back below one pixel leaves the end where it is.
    if (A != 0) {
        int x = P.x(), y = P.y();
        // A negative result means no point was found, and the slab is left out.
        if (kv::PointAlongLine(P.x(), P.y(), Q.x(), Q.y(), Trunc(A / cm), x, y) < 0) return;
        P = QPoint(x, y);
    }
    if (B != 0) {
        int x = Q.x(), y = Q.y();
        // Measured back from the far end, towards the near end already set back above.
        if (kv::PointAlongLine(Q.x(), Q.y(), P.x(), P.y(), Trunc(B / cm), x, y) < 0) return;
        Q = QPoint(x, y);
    }
    // 3: the offset of the outer edge.
    const int w = Trunc(bm[kBeamCantiLen] / cm);
    const int sideNo = bm[kBeamCanti];
    // sideNo picks the side of the girder and w is the depth in pixels: 910 mm at 20 mm per pixel
    // gives 45.
    const QPoint o = kv::CantileverOffset(P, Q, xy, sideNo, w);
    // 4: the slab.
    kv::TCanvas& cv = ViewCanvas();
    const kv::TColor slab = kv::ToTColor(SlabColor);
    cv.Pen = kv::TPen{slab, 1};
    cv.Brush = kv::TBrush{slab, kv::bsSolid};
    const QPoint Qo = Q + o, Po = P + o;
    // The corners go round the slab; swapping the two outer ones would make the outline cross
    // itself.
    cv.Polygon(QPolygon({P, Q, Qo, Po}));
    // 5: slab mark and room name.
    cv.Brush.Style = kv::bsClear;
    cv.Font.Color = kv::clBlack;
    int half = 0;
    QString text;
    if (Plan().bViewContents[kShowSlabMark] && SlabLabel(bm[kBeamCantiSlab], true, half, text)) {
        if (xy == 0)
            cv.TextOut(P.x() + Trunc((Qo.x() - P.x()) / 4.0),
                       Trunc((P.y() + Qo.y()) / 2.0) - Trunc(CharH / 2.0), text);
        else
            cv.TextOut(Trunc((P.x() + Qo.x()) / 2.0) - CharW, P.y() + Trunc((Qo.y() - P.y()) / 4.0 - CharH),
                       text);
    }
    // 6: tip load.
    if (Plan().bViewContents[kShowCantiTip] && bm[kBeamCantiLoad] > 0) {
        // The load is stored in hundredths: 150 is written as "(1.5)", since the format drops
        // trailing zeros.
        const QString tip = "(" + QString::number(bm[kBeamCantiLoad] / 100.0, 'g', 15) + ")";
        const QPoint m((Qo.x() + Po.x()) / 2, (Qo.y() + Po.y()) / 2);
        if (xy == 0) {
            cv.TextOut(m.x() - 3 * CharW, m.y() - CharH / 2, tip);
        } else {
            // Beside a girder along y the text is turned to follow the outer edge. The angle is
            // reset because the font belongs to the shared canvas.
            SetFontAngle(cv.Font, 90);
            cv.TextOut(m.x() - CharH / 2, m.y() + 3 * CharW, tip);
            SetFontAngle(cv.Font, 0);
        }
    }
}

void TPlanDrawing::DrawZWall(int id, int flg) {
    if (GlobalOpt[kOptC0Y] == 1 || !Plan().bViewContents[kShowZWall]) return;
    if (id < 1 || id >= kListCount) return;
    const auto& wall = WallOnSlab[id];
    const double cm = Plan().CmPerPix;
    // Wall ends are stored in 10 mm units from the plan origin: 91 is 910 mm, or 45 pixels at 20
    // mm per pixel.
    const int x1 = ViewOriginX + Trunc(wall[1] * 10 / cm), y1 = ViewOriginY - Trunc(wall[2] * 10 / cm);
    const int x2 = ViewOriginX + Trunc(wall[3] * 10 / cm), y2 = ViewOriginY - Trunc(wall[4] * 10 / cm);
    kv::TCanvas& cv = ViewCanvas();
    // Drawing in white with -1 wipes the wall from the white plan; -2 shows it as selected.
    cv.Pen = kv::TPen{flg == -2   ? kv::ToTColor(SelectColor)
                      : flg == -1 ? kv::clWhite
                                  : kv::ToTColor(WallColor),
                      1};
    // Coinciding ends are a point.
    if (x1 == x2 && y1 == y2) {
        cv.SetPixel(x1, y1, cv.Pen.Color);
    } else {
        cv.MoveTo(x1, y1);
        cv.LineTo(x2, y2);
    }
    if (ViewMode != kModeResult || (RsltView != kRsltWallAmount && RsltView != kRsltStiffness)) return;
    // Section area in cm2: thickness (mm) x 0.1 x length (10 mm units).
    const int dX = wall[3] - wall[1], dY = wall[4] - wall[2];
    const double len = wall[2] == wall[4]   ? std::abs(dX)
                       : wall[1] == wall[3] ? std::abs(dY)
                                            : std::hypot(static_cast<double>(dX), static_cast<double>(dY));
    // One length unit is 1 cm: 120 mm thick and 182 units long gives 12 x 182 = 2184 cm2.
    const double t = wall[0] * 0.1 * len;
    QString text;
    if (RsltView == kRsltWallAmount) {
        text = "(" + QString::asprintf("%8d", static_cast<int>(std::nearbyint(t))).trimmed() + ")";
    } else {
        const float v = kv::DirValue(wall[1], wall[2], wall[3], wall[4], static_cast<float>(t),
                                     ZWallFactor[0], ZWallFactor[1]);
        // Written as a negated test so that a NaN is skipped along with values up to 0.01.
        if (!(v > 0.01f)) return;
        text = "(" + Fixed1(v * 0.1) + ")";
    }
    cv.Font.Color = kv::clBlack;
    cv.Brush.Style = kv::bsClear;
    if (x1 == x2 && y1 == y2) {
        // A point has no direction: the text reads across below it.
        cv.TextOut(x1 - CharW * (kv::AnsiLength(text) / 2), y1 + 2, text);
    } else if (std::abs(x2 - x1) > std::abs(y2 - y1)) {
        // Ends are swapped where needed so that a flat wall is labelled from left to right and a
        // steep one from bottom to top. A wall at exactly 45 degrees counts as steep.
        if (x1 <= x2)
            DrawTextOnLine(cv, false, x1, y1, x2, y2, 2, CharW, text);
        else
            DrawTextOnLine(cv, false, x2, y2, x1, y1, 2, CharW, text);
    } else {
        if (y1 >= y2)
            DrawTextOnLine(cv, true, x1, y1, x2, y2, 2, CharW, text);
        else
            DrawTextOnLine(cv, true, x2, y2, x1, y1, 2, CharW, text);
    }
}

void TPlanDrawing::DrawWeights() {
    kv::TCanvas& cv = ViewCanvas();
    cv.Font.Color = kv::clBlack;
    cv.Brush.Style = kv::bsClear;
    const double cm = Plan().CmPerPix;
    // Two records, read as x, y and weight from the base index on. A weight of 0 or less is not
    // drawn.
    for (int base : {26, 30}) {
        const int weight = KaiBasic[base + 2];
        if (weight <= 0) continue;
        // Half a character back puts the leading plus sign on the point itself.
        const int x = ViewOriginX + Trunc(KaiBasic[base] * 10 / cm) - Trunc(CharW / 2.0);
        const int y = ViewOriginY - Trunc(KaiBasic[base + 1] * 10 / cm) - Trunc(CharH / 2.0);
        cv.TextOut(x, y, "+ " + Fixed1(weight));
    }
}

void TPlanDrawing::DrawCentres() {
    const int v = RsltView;
    if (v != kRsltAxialForce && v != kRsltSeismicShear && v != kRsltStiffness) return;
    kv::TCanvas& cv = ViewCanvas();
    cv.Brush.Style = kv::bsClear;
    const double cm = Plan().CmPerPix;
    // Centres are in 10 mm units too, and are shifted by half a character so that the plus sign
    // marks them.
    auto pixel = [&](float X, float Y) {
        return QPoint(ViewOriginX + Trunc(X * 10 / cm) - Trunc(CharW / 2.0),
                      ViewOriginY - Trunc(Y * 10 / cm) - Trunc(CharH / 2.0));
    };
    auto mark = [&](int k, kv::TColor colour, const QString& text) {
        cv.Font.Color = colour;
        const QPoint p1 = pixel(StoryCentre[k], StoryCentre[k + 1]);
        cv.TextOut(p1.x(), p1.y(), text);
        const QPoint p2 = pixel(StoryCentre2[k], StoryCentre2[k + 1]);
        // When both centres fall on the same pixel, the text is drawn once.
        if (p2 != p1) cv.TextOut(p2.x(), p2.y(), text);
    };
    mark(0, kv::clGreen, QStringLiteral("+ G"));
    // The first index of a pair is x and the next is y, so 0 and 2 pick the two kinds of centre.
    // The axial force view shows the first kind alone.
    if (v == kRsltSeismicShear || v == kRsltStiffness) mark(2, kv::clPurple, QStringLiteral("+ L"));
}

} // namespace kv6
