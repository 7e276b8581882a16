// The plan of the current floor: the scale and origin of the model on the
// paint box, the whole-plan redraw in its order by edit mode, grid points,
// main beams with their walls, cantilever slabs, the selected span's outline,
// the bearing-wall results and the rulers (the floor framing of the spans is
// PlanDrawingFraming.cpp; the window builds the page, MainFormPlan.cpp).
#include "walltype/mainwin/PlanDrawing.h"

#include "common/CommandGuard.h"
#include "common/FontAngle.h"
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "common/gui/Commands.h"
#include "common/gui/Messages.h"
#include "platform/PaintBox.h"
#include "platform/PainterCanvas.h"
#include "platform/Text.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/Frames.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/FormState.h"
#include "walltype/mainwin/ModeNode.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ViewPages.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPolygon>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvw2 {

namespace {

// mm of the model per pixel (the base value x 10) and the radius of the
// point marks, by zoom step 0..7.
constexpr kv::TColor kSpanTextColor = kv::clGray;
constexpr kv::TColor kCentreColor = kv::clGreen;
constexpr kv::TColor kPointColor = kv::clYellow;
constexpr kv::TColor kCrossColor = 0xC8D0D4; // a light button face

// Cuts toward zero, so 7.9 gives 7 and -7.9 gives -7. Layout and marks share this one rule for
// turning mm into pixels; mixing in rounding would shift marks against the axes by a pixel.
int Trunc(double v) {
    return static_cast<int>(v);
}

// The placed beam starting at [x, y] in direction xy, or nullptr; end gets
// its end point, which lies on the axes.
const BeamRow* BeamAt(int x, int y, int xy, QPoint* end = nullptr) {
    if (x < 0 || x >= kMaxAxis || y < 0 || y >= kMaxAxis) return nullptr;
    // The grid point stores the row index of its X beam at kNodeBeamX and of its Y beam in the
    // next item. A negative index means no beam, and one past the list is treated the same way.
    const int b = NodeInfo[x][y][kNodeBeamX + xy];
    if (b < 0 || b >= static_cast<int>(BeamInfo.size())) return nullptr;
    const BeamRow& row = BeamInfo[static_cast<std::size_t>(b)];
    const int len = row[kBeamSpans];
    const int ex = xy == 0 ? x + len : x, ey = xy == 0 ? y : y + len;
    // The end follows from the number of spans: from x = 2 with 3 spans in X it is axis 5, which
    // must not exceed LastAxis(0). Callers index NodeView with the end unchecked, so this test has
    // to stay.
    if (len < 1 || ex > LastAxis(0) || ey > LastAxis(1)) return nullptr;
    // Written on success only; after a nullptr the caller's point keeps its old value. The
    // returned pointer is the row in BeamInfo itself, so it must not be kept across a change to
    // that list.
    if (end) *end = QPoint(ex, ey);
    return &row;
}

QPoint Pixel(int x, int y) {
    // These pixels are the ones UpdateScale stored, moves included. After a change of zoom, span
    // lengths or moved points they are stale until it runs again.
    return QPoint(kvw2::NodeView[x][y][1], kvw2::NodeView[x][y][2]);
}

float KaiWeightReal(int floor, int byte) {
    float v = 0;
    // Only the floor is checked; a floor out of range reads as 0. The offset is the caller's duty:
    // four bytes from it must lie inside the row. The copy through memcpy avoids reading a float
    // from an address that may not be aligned for one.
    if (floor >= 0 && floor < kMaxFloor)
        std::memcpy(&v, KaiWeight[static_cast<std::size_t>(floor)].data() + byte, 4);
    return v;
}

// The pixel length of a beam line: along an axis the difference, else the
// distance.
float PixelLength(QPoint a, QPoint b) {
    // Beams become skewed when one end point has been moved, and only those need the distance. The
    // result is in pixels, the unit DivPoint expects for its len.
    if (a.y() == b.y()) return static_cast<float>(std::abs(b.x() - a.x()));
    if (a.x() == b.x()) return static_cast<float>(std::abs(b.y() - a.y()));
    return static_cast<float>(std::hypot(b.x() - a.x(), b.y() - a.y()));
}

// The point d mm from a along the line a-b of pixel length len.
QPoint DivPoint(QPoint a, QPoint b, float len, float d, float cmPerPix) {
    // With both ends on one pixel there is no direction to go in, so the start is returned.
    // Otherwise d is turned into pixels first: at 20 mm per pixel, 910 mm is 45.5 pixels along the
    // line.
    if (len <= 0) return a;
    int x = a.x(), y = a.y();
    kv::GetDivPoint(a.x(), a.y(), b.x(), b.y(), len, d / cmPerPix, x, y);
    return QPoint(x, y);
}

void Line(kv::TCanvas& cv, QPoint a, QPoint b) {
    cv.MoveTo(a.x(), a.y());
    cv.LineTo(b.x(), b.y());
}

} // namespace

// Nothing is measured or laid out here. UpdateScale has to run before the first ReDraw, because
// the axis pixels, the view origin and the character sizes are set there.
TPlanDrawing::TPlanDrawing(kv::TPlanViewOf<9>& plan, kv::TCommands& commands, kv::TMessages& messages,
                           const TEditModes& modes, const TViewPages& pages, const TFormWidgets& widgets,
                           const TFormSettings& settings)
    : fPlan(plan), fCommands(commands), fMessages(messages), fModes(modes), fPages(pages), fWidgets(widgets),
      fSettings(settings) {}

kv::TCanvas& TPlanDrawing::ViewCanvas() {
    // A canvas set in fViewCanvas takes the place of the paint box's own. UpdateScale measures its
    // text on the same canvas, so the label offsets suit whatever is being drawn on.
    return fViewCanvas ? *fViewCanvas : fWidgets.TheView->Canvas();
}

// KV6's plan lays itself out by the same steps (mainwin/PlanDrawing.cpp)
// and they stay two: KVW2 has no zoom-menu ticks, leaves FontID as set
// (clamped for use only), keeps the spans in one row (SpanLen[kSpanRow + j]
// for Y) and sums the extent in double, so its truncated pixels may differ
// from KV6's on a large plan.
void TPlanDrawing::UpdateScale() {
    if (!fWidgets.TheView) return;
    // 1-2: text size, scale and mark radius.
    kv::TCanvas& cv = ViewCanvas();
    cv.Font = kv::TFont{};
    // FontID 0 to 3 gives sizes 8 to 11. ReDraw and DrawRulers repeat this formula and must keep
    // to it, since they place their text by the character height and width measured just below.
    cv.SetFontSize(std::clamp(fSettings.FontID, 0, 3) + 8);
    fCharH = cv.TextHeight(QStringLiteral("0"));
    fCharW = cv.TextWidth(QStringLiteral("0"));
    fPlan.TakeZoomStep();

    // 3: the extent, moved points included.
    const int nx = LastAxis(0), ny = LastAxis(1);
    // The minima start at 0 and so are never positive: the first axes always belong to the extent,
    // and moved points can widen it but not shrink it.
    double maxX = 0, maxY = 0, minX = 0, minY = 0;
    AxisPos[0] = 0;
    for (int i = 1; i <= nx; ++i) {
        maxX += SpanLen[i];
        // SpanLen[i] is the span between axes i - 1 and i, so index 0 is not read. Spans of 910
        // and 1820 give the positions 0, 910 and 2730; the Y axes follow the same rule from
        // kYAxisNameBase on.
        AxisPos[i] = AxisPos[i - 1] + SpanLen[i];
    }
    AxisPos[kYAxisNameBase] = 0;
    for (int j = 1; j <= ny; ++j) {
        maxY += SpanLen[kSpanRow + j];
        AxisPos[kYAxisNameBase + j] = AxisPos[kYAxisNameBase + j - 1] + SpanLen[kSpanRow + j];
    }
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) {
            const GridPoint& g = NodeInfo[i][j];
            // Offsets count only while the moved flag is set; values left in an unmoved point are
            // ignored here and in the pixel loops below.
            if (g[kNodeMoved] <= 0) continue;
            const double X = AxisPos[i] + g[kNodeMoveX], Y = AxisPos[kYAxisNameBase + j] + g[kNodeMoveY];
            maxX = std::max(maxX, X);
            minX = std::min(minX, X);
            maxY = std::max(maxY, Y);
            minY = std::min(minY, Y);
        }

    // 4-5: 3 m of model space around the plan.
    const double cm = fPlan.CmPerPix;
    const int pad = Trunc(3000.0 / cm);
    // The origin uses one margin and one pad on the left, which leaves two margins and a pad on
    // the right. With 20 mm per pixel, a margin of 60, maxX 9100 and minX -500 the width is 455 +
    // 180 + 25 + 300 = 960, the origin is at 235 and the plan ends at 690.
    const int width = Trunc(maxX / cm) + 3 * fSettings.ViewMarginX + Trunc(-minX / cm) + 2 * pad;
    const int height = Trunc(maxY / cm) + 2 * fSettings.ViewMarginY + Trunc(-minY / cm) + 2 * pad;
    fWidgets.TheView->SetSize(width, height);
    // One scroll step is a metre of the model but at least 20 pixels: 50 pixels at 20 mm per
    // pixel, and 20 instead of 10 at 100 mm per pixel.
    const int step = std::max(20, Trunc(1000.0 / cm));
    fWidgets.ScrollBox1->horizontalScrollBar()->setSingleStep(step);
    fWidgets.ScrollBox1->verticalScrollBar()->setSingleStep(step);

    // 6-7: axis pixels, each span truncated on its own; y grows upwards.
    fViewOriginX = Trunc(-minX / cm) + fSettings.ViewMarginX + pad;
    int px = fViewOriginX;
    for (int i = 0; i <= nx; ++i) {
        // Truncating span by span keeps equal spans equally wide on screen, at the cost of a small
        // drift. At 40 mm per pixel two spans of 910 take 22 + 22 = 44 pixels, while 1820 mm
        // scaled at once would take 45.
        if (i > 0) px += Trunc(SpanLen[i] / cm);
        AxisPix[i] = px;
        for (int j = 0; j <= ny; ++j) {
            const GridPoint& g = NodeInfo[i][j];
            // The move is added to NodeView only. AxisPix keeps the unmoved axis, which the axis
            // lines, the rulers and the point-state view of DrawNode rely on.
            kvw2::NodeView[i][j][1] = px + (g[kNodeMoved] > 0 ? Trunc(g[kNodeMoveX] / cm) : 0);
        }
    }
    // Counted up from the bottom edge, with room for points moved below the first Y axis. It needs
    // the final height, so it comes after the size is worked out.
    fViewOriginY = height - fSettings.ViewMarginY - Trunc(-minY / cm) - pad;
    int py = fViewOriginY;
    for (int j = 0; j <= ny; ++j) {
        if (j > 0) py -= Trunc(SpanLen[kSpanRow + j] / cm);
        AxisPix[kYAxisNameBase + j] = py;
        for (int i = 0; i <= nx; ++i) {
            const GridPoint& g = NodeInfo[i][j];
            kvw2::NodeView[i][j][2] = py - (g[kNodeMoved] > 0 ? Trunc(g[kNodeMoveY] / cm) : 0);
        }
    }

    // 8.
    for (int i = 0; i < 8; ++i)
        if (QAction* scale = fCommands.Action(QStringLiteral("Scale%1").arg(i)))
            scale->setChecked(i == fPlan.ZoomNum);
}

void TPlanDrawing::TheClear() {
    // Clears only the page in front: the plan for contents 0, the frame for contents 1, nothing
    // otherwise. ReDraw does not clear by itself, so without this call the new plan is painted
    // over the old one.
    if (fPages.ViewContents() == 0) {
        if (fViewCanvas) {
            // A replacement canvas is filled by hand over the size of the paint box, the size
            // UpdateScale laid the plan out for.
            fViewCanvas->Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
            fViewCanvas->FillRect(0, 0, fWidgets.TheView->width(), fWidgets.TheView->height());
        } else if (fWidgets.TheView) {
            fWidgets.TheView->Clear();
        }
    } else if (fPages.ViewContents() == 1 && fWidgets.TheViewFrame) {
        fWidgets.TheViewFrame->Clear();
    }
}

void TPlanDrawing::ReDraw() {
    // The product of the axis counts is 0 as soon as one direction has no axes, and then there is
    // nothing to place.
    if (!fPlan.bReDraw || !fWidgets.TheView || JikuKaiNum[0] * JikuKaiNum[1] <= 0) return;
    const int nx = LastAxis(0), ny = LastAxis(1);
    kv::TCanvas& cv = ViewCanvas();
    // A fresh font drops the colour and the angle that an earlier label may have left on the
    // canvas.
    cv.Font = kv::TFont{};
    cv.SetFontSize(std::clamp(fSettings.FontID, 0, 3) + 8);
    // Modes 0 and 1 share one order: points, axes, framing, cantilever slabs, then beams. Later
    // steps cover earlier ones, so moving the filled slabs behind the beams in this order would
    // hide beam lines.
    const bool memberModes = fModes.ViewMode() == 0 || fModes.ViewMode() == 1;

    // 1: the points of the member modes.
    if (memberModes)
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y)
                if (NodeInfo[x][y][kNodeState] != -1) DrawNode(x, y, 0);

    // 2: the axes.
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Pen = kv::TPen{kv::clSilver, 1,
                      fSettings.AxisLine == 0   ? kv::psDot
                      : fSettings.AxisLine == 1 ? kv::psDash
                                                : kv::psDashDot};
    for (int i = 0; i <= nx; ++i)
        Line(cv, QPoint(AxisPix[i], 0), QPoint(AxisPix[i], fWidgets.TheView->height()));
    for (int j = 0; j <= ny; ++j) {
        const int y = AxisPix[kYAxisNameBase + j];
        Line(cv, QPoint(fSettings.ViewMarginX - 50, y), QPoint(fWidgets.TheView->width(), y));
    }

    // 3: the span lengths, rounded.
    cv.Pen.Style = kv::psSolid;
    // The X lengths are centred between their two axes as if they had four digits, hence two
    // character widths to the left. The Y lengths all start at the same x as the horizontal axis
    // lines.
    cv.Font.Color = kSpanTextColor;
    for (int i = 1; i <= nx; ++i)
        cv.TextOut((AxisPix[i - 1] + AxisPix[i]) / 2 - 2 * fCharW, fCharH,
                   QString::number(kv::Round(SpanLen[i])));
    for (int j = 1; j <= ny; ++j)
        cv.TextOut(fSettings.ViewMarginX - 50,
                   (AxisPix[kYAxisNameBase + j - 1] + AxisPix[kYAxisNameBase + j]) / 2 - fCharH / 2,
                   QString::number(kv::Round(SpanLen[kSpanRow + j])));

    // 4: the members of the mode, when the floor has a beam list.
    if (nBeamList != -1) {
        if (memberModes) {
            DrawAllSubFrames();
            for (int x = 0; x <= nx; ++x)
                for (int y = 0; y <= ny; ++y) {
                    // No beam can start on the last axis of its own direction, so that side is not
                    // looked up. Item 20 above 0 stands for a cantilever slab on the beam;
                    // DrawCantiSlab passes its value on to CantileverOffset.
                    const BeamRow* bx = x < nx ? BeamAt(x, y, 0) : nullptr;
                    if (bx && (*bx)[20] > 0) DrawCantiSlab(x, y, 0);
                    const BeamRow* by = y < ny ? BeamAt(x, y, 1) : nullptr;
                    if (by && (*by)[20] > 0) DrawCantiSlab(x, y, 1);
                }
            DrawAllBeams();
        } else if (fModes.ViewMode() == 2) {
            // Points not in use are passed on as well, since DrawNode has a mark for them in its
            // state view and skips them itself in the others.
            for (int x = 0; x <= nx; ++x)
                for (int y = 0; y <= ny; ++y) DrawNode(x, y, 0);
        } else if (fModes.ViewMode() == 3) {
            // The walls shown belong to floor nCurKai + 1, so there must be a floor above the
            // current one and a result view must be chosen.
            if (fModes.RsltView() > 0 && nCurKai < JikuKaiNum[2]) {
                DrawAllBeams();
                if (fModes.RsltView() == 5 && MatOpt[kMatEccentricity] == 1) {
                    // The centres of gravity and rigidity of the floor above.
                    cv.Brush.Style = kv::bsClear;
                    cv.Font.Color = kCentreColor;
                    const int f = nCurKai + 1;
                    auto mark = [&](int byte, const QString& text) {
                        // The position is scaled from the view origin in one go, not span by span
                        // like the axes, so on a plan of many spans the mark can lie a few pixels
                        // off them.
                        const int x = Trunc(KaiWeightReal(f, byte) / fPlan.CmPerPix) + fViewOriginX;
                        const int y = fViewOriginY - Trunc(KaiWeightReal(f, byte + 4) / fPlan.CmPerPix);
                        // Half a character to the left and half a height up puts the centre of the
                        // plus sign, not the corner of the text, on the point.
                        cv.TextOut(x - Trunc(fCharW / 2.0), y - Trunc(fCharH / 2.0), text);
                    };
                    mark(144, QStringLiteral("+ G"));
                    mark(152, QStringLiteral("+ L"));
                }
            }
        } else if (fModes.ViewMode() == 4) {
            DrawAllBeams();
        }
    }

    // 5: the rulers.
    DrawRulers();
    fWidgets.TheView->update();
}

void TPlanDrawing::DrawRulers() {
    const int nx = LastAxis(0), ny = LastAxis(1);
    // The lengths follow the panels but stay at least 1, so that a collapsed panel does not ask
    // for an empty ruler.
    fWidgets.pbHorz->SetSize(std::max(1, fWidgets.Panel1->width()), TPlanDrawing::kRulerSize);
    fWidgets.pbVert->SetSize(TPlanDrawing::kRulerSize, std::max(1, fWidgets.Panel2->height()));
    // Replacement canvases: index 0 for the horizontal ruler, index 1 for the vertical one. Each
    // falls back to its own paint box.
    kv::TCanvas& horz = fRulerCanvas[0] ? *fRulerCanvas[0] : fWidgets.pbHorz->Canvas();
    kv::TCanvas& vert = fRulerCanvas[1] ? *fRulerCanvas[1] : fWidgets.pbVert->Canvas();
    // A cantilever-tip axis "*" black on white, any other name white on black.
    auto name = [](kv::TCanvas& cv, int x, int y, const QString& text) {
        const bool tip = text == QStringLiteral("*");
        cv.Brush = kv::TBrush{tip ? kv::clWhite : kv::clBlack, kv::bsSolid};
        cv.Font.Color = tip ? kv::clBlack : kv::clWhite;
        cv.TextOut(x, y, text);
    };
    for (kv::TCanvas* cv : {&horz, &vert}) {
        cv->Font = kv::TFont{};
        cv->SetFontSize(std::clamp(fSettings.FontID, 0, 3) + 8);
        // The white brush has to be set before the fills below. The names then change brush and
        // font colour as they go, so neither can be counted on after them.
        cv->Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    }
    horz.FillRect(0, 0, fWidgets.pbHorz->width(), fWidgets.pbHorz->height());
    vert.FillRect(0, 0, fWidgets.pbVert->width(), fWidgets.pbVert->height());
    for (int i = 0; i <= nx; ++i) {
        const QString& text = JikuKaiName[static_cast<std::size_t>(i)];
        // An axis named "-" gets no name on the ruler, though its line is still drawn on the plan.
        if (text == QStringLiteral("-")) continue;
        // The x of the plan inside the scroll area goes negative when scrolled: scrolled right by
        // 100 it is -100 and the names move along. The rulers therefore have to be drawn again
        // after scrolling. The width of the vertical ruler is added because the horizontal one
        // also spans the space above it.
        name(horz, fWidgets.pbVert->width() + AxisPix[i] - fCharW / 2 + fWidgets.TheView->x(), 4, text);
    }
    for (int j = 0; j <= ny; ++j) {
        const QString& text = JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + j)];
        if (text == QStringLiteral("-")) continue;
        name(vert, 4, AxisPix[kYAxisNameBase + j] - fCharH / 2 + fWidgets.TheView->y(), text);
    }
    fWidgets.pbHorz->update();
    fWidgets.pbVert->update();
}

void TPlanDrawing::DrawNode(int xn, int yn, int flg) {
    // flg is 0 for the normal colour, -1 to erase and -2 for the selected colour. Indexes off the
    // grid are ignored.
    if (xn < 0 || xn > LastAxis(0) || yn < 0 || yn > LastAxis(1)) return;
    const GridPoint& g = NodeInfo[xn][yn];
    // State 2 in item 0 of NodeView marks a selected point. It overrides the flag, except for
    // erasing, which must still work on a selected point.
    if (kvw2::NodeView[xn][yn][0] == 2 && flg != -1) flg = -2;
    kv::TCanvas& cv = ViewCanvas();
    int x = kvw2::NodeView[xn][yn][1], y = kvw2::NodeView[xn][yn][2];
    auto circle = [&cv](int cx, int cy, int r) { cv.Ellipse(cx - r, cy - r, cx + r, cy + r); };
    if (fModes.ViewMode() == 0 || fModes.ViewMode() == 1) {
        // In the member modes flg has no effect: the mark is always yellow, and its radius follows
        // the zoom through ColScale.
        cv.Pen = kv::TPen{kPointColor, 1};
        cv.Brush = kv::TBrush{kPointColor, kv::bsSolid};
        circle(x, y, fPlan.ColScale);
        return;
    }
    const kv::TColor mark = flg == -2 ? fSettings.SelectColor : fSettings.NodeColor;
    if (fModes.ViewMode() == 2 && fModes.NodeView() == 0) {
        // The state of a point is shown at its axis position.
        x = AxisPix[xn];
        y = AxisPix[kYAxisNameBase + yn];
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        // The white square wipes the former mark together with the piece of axis under it, and the
        // small cross then stands in for that axis. Erasing stops right after the cross.
        cv.FillRect(x - 5, y - 5, x + 5, y + 5);
        cv.Pen = kv::TPen{kCrossColor, 1};
        Line(cv, QPoint(x - 5, y), QPoint(x + 5, y));
        Line(cv, QPoint(x, y - 5), QPoint(x, y + 5));
        if (flg == -1) return;
        // A point in use is a disc; one out of use is a diagonal cross, so that it can still be
        // seen in this view.
        if (g[kNodeState] != -1) {
            cv.Pen = kv::TPen{mark, 1};
            cv.Brush = kv::TBrush{mark, kv::bsSolid};
            circle(x, y, 5);
        } else {
            cv.Pen = kv::TPen{mark, 2};
            Line(cv, QPoint(x - 5, y - 5), QPoint(x + 5, y + 5));
            Line(cv, QPoint(x - 5, y + 5), QPoint(x + 5, y - 5));
            cv.Pen.Width = 1;
        }
        return;
    }
    if (g[kNodeState] == -1) return;
    // Any flag other than 0 and -2 paints in white, which removes the mark by drawing over it.
    const kv::TColor fill = flg == 0 ? fSettings.NodeColor : flg == -2 ? fSettings.SelectColor : kv::clWhite;
    cv.Pen = kv::TPen{fill, 1};
    cv.Brush = kv::TBrush{fill, kv::bsSolid};
    circle(x, y, 5);
    if (fModes.ViewMode() != 2) return;
    cv.Brush.Style = kv::bsClear;
    // Erasing draws the same text in white at the same place. It removes the old label only if the
    // point's values have not changed since it was drawn.
    cv.Font.Color = flg == -1 ? kv::clWhite : kv::clBlack;
    if (fModes.NodeView() == 1) {
        // A level alone also counts as moved. A point with neither shows (0,0,0), even when
        // offsets are still stored in it.
        const bool moved = g[kNodeMoved] > 0 || g[kNodeLevel] != 0;
        const int dx = moved ? g[kNodeMoveX] : 0, dy = moved ? g[kNodeMoveY] : 0,
                  dz = moved ? g[kNodeLevel] : 0;
        cv.TextOut(x + 5, y + 5, QStringLiteral("(%1,%2,%3)").arg(dx).arg(dy).arg(dz));
    } else if (fModes.NodeView() == 2) {
        // The load is kept in tenths, so 125 is shown as 12.5 and 120 as 12.
        cv.TextOut(x + 5, y + 5, QString::number(g[kNodeLoadV] / 10.0, 'g', 15));
        const int c = g[kNodeLoad];
        if (fWidgets.ModeNodeDlg && fWidgets.ModeNodeDlg->ChkNodeStr->isChecked() && c >= 0 &&
            c < NodeLoadName.size())
            cv.TextOut(x + 5, y + fCharH + 8, NodeLoadName[c].trimmed());
    }
}

void TPlanDrawing::DrawAllBeams() {
    const int nx = LastAxis(0), ny = LastAxis(1);
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y)
            for (int xy = 0; xy < 2; ++xy) {
                // The last axis starts no span in its direction, and -1 means no beam. Both are
                // left out before either drawing method is called.
                if ((xy == 0 && x >= nx) || (xy == 1 && y >= ny) || NodeInfo[x][y][kNodeBeamX + xy] == -1)
                    continue;
                if (fModes.ViewMode() == 3)
                    DrawWallResult(x, y, xy);
                else
                    DrawBeam(x, y, xy, 0);
            }
}

void TPlanDrawing::DrawBeam(int xn, int yn, int xy, int flg) {
    QPoint end;
    const BeamRow* found = BeamAt(xn, yn, xy, &end);
    if (!found) return;
    const BeamRow& b = *found;
    // 1.
    if (fModes.ViewMode() == 4) {
        // In this mode the colour shows an item of the grid point: 15 or 16 when MatView is 0,
        // else 18 or 19, for X and Y. The flag passed in is replaced, so -1 does not erase here.
        const int item = (fModes.MatView() == 0 ? 15 : 18) + xy;
        flg = NodeInfo[xn][yn][item] != 0 ? -2 : 0;
    } else if (kvw2::NodeView[xn][yn][3 + xy] == 2 && flg != -1) {
        // Items 3 and 4 of NodeView hold the selection of the X and the Y beam that start at this
        // point; erasing again takes precedence.
        flg = -2;
    }
    // 2: the beam line.
    kv::TCanvas& cv = ViewCanvas();
    const kv::TColor colour = flg == -2   ? fSettings.SelectColor
                              : flg == -1 ? kv::clWhite
                                          : fSettings.BeamColor;
    cv.Pen = kv::TPen{colour, 2};
    cv.Brush.Style = kv::bsClear;
    const QPoint p1 = Pixel(xn, yn), p2 = Pixel(end.x(), end.y());
    Line(cv, p1, p2);
    cv.Pen.Width = 1;
    // 3: the label.
    if (flg == -2 || fModes.ViewMode() == 4) return;
    cv.Pen.Width = 2;
    if ((fPlan.bViewContents[0] || fPlan.bViewContents[3]) && fModes.ViewMode() != 3) {
        cv.Font.Color = flg == -1 ? kv::clWhite : kv::clBlack;
        QString text;
        // A mark outside the name list leaves the name out, but a load number can still follow.
        if (fPlan.bViewContents[0] && b[kBeamMark] >= 0 && b[kBeamMark] < BeamName.size())
            text = kv::ListEntryName(BeamName[b[kBeamMark]]).trimmed();
        const int load = b[kBeamLoad];
        // nMemberLoad is the last index in use, not a count, so it is included; the second bound
        // protects the array. A load whose UserNum is not positive adds nothing.
        if (fPlan.bViewContents[3] && load >= 0 && load <= nMemberLoad && load < kListCount &&
            MemberLoad[static_cast<std::size_t>(load)].UserNum > 0) {
            const BeamLoad& l = MemberLoad[static_cast<std::size_t>(load)];
            QString n = QString::number(l.UserNum);
            // The comment joins the number inside the brackets: name B1, load 3 and comment Roof
            // give B1<3:Roof>.
            if (fPlan.bViewContents[7] && !l.Comment.trimmed().isEmpty()) n += ':' + l.Comment.trimmed();
            text += '<' + n + '>';
        }
        int x = 0, y = 0;
        // Level, upright and skewed beams are placed separately. With the first two out of the
        // way, neither x nor y is equal at both ends, so the divisions below cannot be by zero.
        if (p1.y() == p2.y()) {
            x = Trunc((p1.x() + p2.x()) / 2.0) - fCharW;
            y = p1.y() - 2 - fCharH;
        } else if (p1.x() == p2.x()) {
            kv::SetFontAngle(cv.Font, 90);
            x = p1.x() - 2 - fCharH;
            y = Trunc((p1.y() + p2.y()) / 2.0) + fCharW;
        } else {
            x = Trunc((p1.x() + p2.x()) / 2.0);
            y = Trunc((p1.y() + p2.y()) / 2.0);
            if (xy == 0) {
                const double t = std::atan(static_cast<double>(p2.y() - p1.y()) / (p2.x() - p1.x()));
                kv::SetFontAngle(cv.Font, static_cast<float>(-180.0 * t / M_PI));
                // Moves the text off the line at a right angle. For a beam from (0,0) to
                // (100,-100) t is -45 degrees and the font angle 45; with a character height of 12
                // the start moves 9 pixels left and 9 up.
                x += Trunc(std::sin(t) * (fCharH + 2));
                y -= Trunc(std::cos(t) * (fCharH + 2));
            } else {
                const double t = std::atan(static_cast<double>(p2.x() - p1.x()) / (p2.y() - p1.y()));
                // Here t is measured from the vertical, so 90 is added; a beam that is nearly
                // upright comes close to the 90 degrees of the upright case above.
                kv::SetFontAngle(cv.Font, static_cast<float>(180.0 * t / M_PI + 90.0));
                x -= Trunc(std::cos(t) * (fCharH + 2));
                y += Trunc(std::sin(t) * (fCharH + 2));
            }
        }
        if (!text.isEmpty()) cv.TextOut(x, y, text);
        // The angle stays with the canvas font. Without this reset the texts drawn after this one
        // would be turned too.
        kv::SetFontAngle(cv.Font, 0);
    }
    // 4: the wall on the beam, over the beam line.
    const int kind = b[kBeamWall];
    // Kind 0 is a full wall, 1 a wall with one opening, 2 with two, and 3 a single piece of wall.
    // When erasing, the wall is skipped, because the white beam line already covers the same
    // stretch.
    if (flg != -1 && kind >= 0 && kind <= 3) {
        const float len = PixelLength(p1, p2);
        auto q = [&](int d) { return DivPoint(p1, p2, len, static_cast<float>(d), fPlan.CmPerPix); };
        cv.Pen = kv::TPen{fSettings.WallColor, 2};
        if (kind == 0) {
            Line(cv, p1, p2);
        } else if (kind == 3) {
            Line(cv, q(b[5]), q(b[5] + b[6]));
        } else {
            // Item 5 is where the opening starts and item 6 its width, in mm from the beam's
            // start. On a beam of 3640 with 910 and 1820 the wall runs from 0 to 910 and from 2730
            // to 3640.
            Line(cv, p1, q(b[5]));
            Line(cv, q(b[5] + b[6]), p2);
            if (kind == 2) {
                // The second opening is painted over the wall just drawn, so it must come last.
                // Item 16 is measured from the beam's start, not from the first opening, and item
                // 17 is its width.
                cv.Pen.Color = fModes.ViewMode() == 3 ? kv::clWhite : fSettings.BeamColor;
                Line(cv, q(b[16]), q(b[16] + b[17]));
            }
        }
    }
    // 5: the wall thickness.
    if (fPlan.bViewContents[6] && b[3] > 0) {
        const QString text = QStringLiteral("W%1").arg(b[3]);
        const int mx = Trunc((p1.x() + p2.x()) / 2.0), my = Trunc((p1.y() + p2.y()) / 2.0);
        // The thickness goes below an X beam and to the right of a Y beam, the side opposite to
        // the label of step 3, so the two do not overlap.
        if (xy == 0) {
            cv.TextOut(mx - fCharW, my + 2, text);
        } else {
            kv::SetFontAngle(cv.Font, 90);
            cv.TextOut(mx + 2, my + fCharW, text);
            kv::SetFontAngle(cv.Font, 0);
        }
    }
    // 6.
    cv.Pen.Width = 1;
}

void TPlanDrawing::SlabMarkText(const QString& entry, int flag, int& width, QString& text) {
    text = kv::ListEntryName(entry).trimmed();
    const bool direction = fPlan.bViewContents[4], room = fPlan.bViewContents[5];
    if (!direction && !room) {
        // With neither direction nor room wanted the text is the bare name, and the width is one
        // character instead of a value taken from its length.
        width = fCharW;
        return;
    }
    // An entry without a number gives -1, fails the range test and keeps just its name.
    const int n = kv::TryListEntryNumber(entry).value_or(-1);
    if (n >= 0 && n < kListCount) {
        const SlabLoad& row = SlabList[static_cast<std::size_t>(n)];
        // The direction is added only for flag 0. Cantilever slabs pass 1 and so can show the room
        // but no direction.
        if (flag == 0 && direction) {
            static const char* const kDir[4] = {"(XY)", "(X)", "(Y)", "(短)"};
            if (row.XY <= 3) text += QString::fromUtf8(kDir[row.XY]);
        }
        if (room) text += '(' + row.Room.trimmed() + ')';
    }
    // This is half the text's width, for centring. The halving is done in whole characters first:
    // 7 characters 8 pixels wide give 3 * 8 = 24.
    width = static_cast<int>(text.size() / 2) * fCharW;
}

void TPlanDrawing::DrawCantiSlab(int x, int y, int xy) {
    QPoint end;
    const BeamRow* found = BeamAt(x, y, xy, &end);
    if (!found) return;
    const BeamRow& b = *found;
    // The set-backs of the slab from the start and from the end of the beam, in mm.
    const int A = b[39], B = b[40];
    // 1: the set-backs stay within the beam.
    if (A > 0 || B > 0) {
        // The real length between the points, moves included, rounded to whole mm. A set-back as
        // long as the beam leaves no slab to draw.
        const float len = std::nearbyint(kv::SegmentLength(GetNodePos(x, y, 0), GetNodePos(x, y, 1),
                                                           GetNodePos(end.x(), end.y(), 0),
                                                           GetNodePos(end.x(), end.y(), 1)));
        if (A >= len || B >= len) return;
    }
    // 2: the slab's ends along the beam; a set-back below one pixel leaves
    // its end in place, one beyond the beam's pixels draws nothing.
    QPoint p1 = Pixel(x, y), p2 = Pixel(end.x(), end.y());
    const double cm = fPlan.CmPerPix;
    if (A != 0) {
        int px = p1.x(), py = p1.y();
        // The set-back is cut to whole pixels, so 455 mm at 20 mm per pixel moves the end by 22.
        if (kv::PointAlongLine(p1.x(), p1.y(), p2.x(), p2.y(), Trunc(A / cm), px, py) < 0) return;
        p1 = QPoint(px, py);
    }
    if (B != 0) {
        int px = p2.x(), py = p2.y();
        // Measured back from the far end toward p1, which the first set-back may already have
        // moved, so it works on what is left of the beam.
        if (kv::PointAlongLine(p2.x(), p2.y(), p1.x(), p1.y(), Trunc(B / cm), px, py) < 0) return;
        p2 = QPoint(px, py);
    }
    // 3: the outer edge.
    const int d = Trunc(b[22] / cm);
    // One offset serves both ends, which keeps the outer edge parallel to the beam even when the
    // beam is skewed.
    const QPoint o = kv::CantileverOffset(p1, p2, xy, b[20], d);
    const QPoint o1 = p1 + o, o2 = p2 + o;
    // 4: the slab.
    kv::TCanvas& cv = ViewCanvas();
    cv.Pen = kv::TPen{fSettings.SlabColor, 1};
    cv.Brush = kv::TBrush{fSettings.SlabColor, kv::bsSolid};
    // The corners go round the outline; with o1 and o2 swapped the sides would cross.
    cv.Polygon(QPolygon({p1, p2, o2, o1}));
    // 5: the slab mark.
    cv.Brush.Style = kv::bsClear;
    cv.Font.Color = kv::clBlack;
    const int mark = b[21];
    if (fPlan.bViewContents[1] && mark >= 0 && mark < SlabName.size()) {
        int width = 0;
        QString text;
        SlabMarkText(SlabName[mark], 1, width, text);
        if (xy == 0)
            cv.TextOut(Trunc((o2.x() - p1.x()) / 4.0) + p1.x(),
                       Trunc((p1.y() + o2.y()) / 2.0) - Trunc(fCharH / 2.0), text);
        else
            cv.TextOut(Trunc((p1.x() + o2.x()) / 2.0) - fCharW,
                       Trunc((o2.y() - p1.y()) / 4.0 - fCharH) + p1.y(), text);
    }
    // 6: the tip load (kN/m x 100).
    if (fPlan.bViewContents[8] && b[28] > 0) {
        const QString tip = '(' + QString::number(b[28] / 100.0, 'g', 15) + ')';
        // The tip load stands on the middle of the outer edge. Stored hundredths become plain
        // figures, so 250 is shown as (2.5).
        const QPoint m((o1.x() + o2.x()) / 2, (o1.y() + o2.y()) / 2);
        if (xy == 0) {
            cv.TextOut(m.x() - 3 * fCharW, m.y() - fCharH / 2, tip);
        } else {
            kv::SetFontAngle(cv.Font, 90);
            cv.TextOut(m.x() - fCharH / 2, m.y() + 3 * fCharW, tip);
            kv::SetFontAngle(cv.Font, 0);
        }
    }
}

void TPlanDrawing::DrawAllSubFrames() {
    // nSpanList is the last index in use, hence the inclusive test; with -1 the loop does not run.
    for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
        const auto& s = SpanList[static_cast<std::size_t>(n)];
        // Items 0 and 1 are the first and last X axis of the span, 2 and 3 the same for Y. The
        // first corner is checked here because it is used as an index at once; DrawSubFrame checks
        // the rest.
        if (s[0] < 0 || s[0] >= kMaxAxis || s[2] < 0 || s[2] >= kMaxAxis) continue;
        if (NodeInfo[s[0]][s[2]][kNodeFraming] != -1) DrawSubFrame(n, 0);
    }
}

void TPlanDrawing::DrawSubFrame(int n, int flg) {
    if (n < 0 || n > nSpanList || n >= kSpanListCount) return;
    const auto& s = SpanList[static_cast<std::size_t>(n)];
    if (s[0] < 0 || s[1] > LastAxis(0) || s[2] < 0 || s[3] > LastAxis(1) || s[0] > s[1] || s[2] > s[3])
        return;
    // Item 4 holds the selection state, with 2 for selected, as for points and beams.
    if (s[4] == 2 && flg != -1) flg = -2;
    if (flg != -2) {
        // A span that is not selected gets its framing pattern, if it has one. A selected one gets
        // only the outline below.
        if (NodeInfo[s[0]][s[2]][kNodeFraming] != -1) DrawSubFramePattern(n);
        return;
    }
    kv::TCanvas& cv = ViewCanvas();
    cv.Pen = kv::TPen{fSettings.SelectColor, 2};
    // One side: through its points in use, from the span's corner.
    auto side = [&](bool alongX, int fixed, int from, int to) {
        const QString& axis = JikuKaiName[static_cast<std::size_t>(alongX ? kYAxisNameBase + fixed : fixed)];
        // A side on a cantilever-tip axis is not outlined. The four sides are drawn separately so
        // that the others still appear.
        if (axis == QStringLiteral("*")) return;
        QPolygon points;
        for (int k = from; k <= to; ++k) {
            const int x = alongX ? k : fixed, y = alongX ? fixed : k;
            // Points out of use are passed over and the line goes straight on to the next one.
            // Moved points bend it, as Pixel includes the move.
            if (NodeInfo[x][y][kNodeState] != -1) points << Pixel(x, y);
        }
        if (points.size() > 1) cv.Polyline(points);
    };
    side(true, s[2], s[0], s[1]);
    side(true, s[3], s[0], s[1]);
    side(false, s[0], s[2], s[3]);
    side(false, s[1], s[2], s[3]);
    cv.Pen.Width = 1;
}

void TPlanDrawing::DrawWallResult(int x, int y, int xy) {
    QPoint end;
    const BeamRow* found = BeamAt(x, y, xy, &end);
    if (!found) return;
    const BeamRow& b = *found;
    // 1.
    const int kind = b[kBeamWall];
    if (kind == -1) return;
    // 2: the frame and the beam's ends along it (mm from its first position).
    const int frame = xy == 0 ? y : LastAxis(1) + 1 + x;
    // Frames along X are numbered first, one for each Y axis, and those along Y follow. With
    // LastAxis(1) = 5 a Y beam on X axis 2 lies in frame 5 + 1 + 2 = 8.
    const int p0 = xy == 0 ? x : y, pe = xy == 0 ? end.x() : end.y();
    if (frame < 0 || frame >= kFrameCount || p0 < 0 || pe >= kMaxAxis) return;
    // Rounded to whole mm, so that the parts below can be compared exactly with the beam's ends.
    const int s0 = kv::Round(FramePosValue(frame, p0, 4)), s1 = kv::Round(FramePosValue(frame, pe, 4));
    // 3: the parts of the wall.
    std::vector<std::pair<int, int>> parts;
    switch (kind) {
    case 0:
        parts = {{s0, s1}};
        break;
    case 1:
        // The parts are the stretches left between openings. From s0 = 910 to s1 = 4550, with an
        // opening at 910 of width 1820, they are 910 to 1820 and 3640 to 4550.
        parts = {{s0, s0 + b[5]}, {s0 + b[5] + b[6], s1}};
        break;
    case 2:
        parts = {{s0, s0 + b[5]}, {s0 + b[5] + b[6], s0 + b[16]}, {s0 + b[16] + b[17], s1}};
        break;
    case 3:
        parts = {{s0 + b[5], s0 + b[5] + b[6]}};
        break;
    // Any other kind has no parts, so nothing is drawn for it.
    default:
        break;
    }
    kv::TCanvas& cv = ViewCanvas();
    cv.Pen = kv::TPen{fSettings.WallColor, 2};
    cv.Brush.Style = kv::bsClear;
    const QPoint p1 = Pixel(x, y), p2 = Pixel(end.x(), end.y());
    const float len = PixelLength(p1, p2);
    // 4: each part that a bearing wall of the calculation covers.
    for (const auto& [from, to] : parts) {
        // The wall is looked up at the middle of the part, away from the ends where it may touch a
        // neighbour, and on the floor above the current one.
        const int w = FindFrameSegId(frame, nCurKai + 1, static_cast<float>((from + to) / 2), 1);
        // Wall numbers start at 1, so anything lower means that no bearing wall covers this part
        // and it stays blank.
        if (w < 1 || w > nWallCol || w >= static_cast<int>(WallColData.size())) continue;
        // A part that begins or ends with the beam uses the point's own pixel. Interpolating there
        // could leave a small gap at the grid point.
        const QPoint a =
            from == s0 ? p1 : DivPoint(p1, p2, len, static_cast<float>(from - s0), fPlan.CmPerPix);
        const QPoint e = to == s1 ? p2 : DivPoint(p1, p2, len, static_cast<float>(to - s0), fPlan.CmPerPix);
        cv.Pen = kv::TPen{fSettings.WallColor, 2};
        Line(cv, a, e);
        DrawWallResultLabel(w, xy);
    }
    // 5.
    cv.Pen.Width = 1;
}

void TPlanDrawing::DrawWallResultLabel(int w, int xy) {
    // Result view 3 is labelled on the lowest floor only; on the others the wall lines appear
    // without text.
    if (fModes.RsltView() == 3 && nCurKai > 0) return;
    auto valid = [](int r) { return r >= 1 && r <= nWallCol && r < static_cast<int>(WallColData.size()); };
    if (!valid(w)) return;
    const TWallCol& c = WallColData[static_cast<std::size_t>(w)];
    // Items 4 and 5 are the label's position in mm, scaled straight from the view origin, with y
    // turned over because pixels grow downwards.
    const int x = Trunc(c.RsltItem(4) / fPlan.CmPerPix) + fViewOriginX;
    const int y = fViewOriginY - Trunc(c.RsltItem(5) / fPlan.CmPerPix);
    QString upper, lower;
    switch (fModes.RsltView()) {
    case 1:
        upper = QString::number(c.DataItem(15));
        lower = QStringLiteral("(%1)").arg(c.DataItem(0));
        break;
    case 2:
        upper = kv::RealToStr1(c.RsltItem(2));
        break;
    case 3: {
        const int r = c.DataItem(4);
        // Item 4 of the wall names another wall record, from which all values of this view are
        // read. Without a valid one the wall gets no label.
        if (!valid(r)) return;
        const TWallCol& rec = WallColData[static_cast<std::size_t>(r)];
        upper = kv::RealToStr1(rec.RsltItem(2));
        // The reaction in brackets appears only once the foundation case has been calculated.
        if (BetaOpt[kBetaKind] > 0 && BetaOpt[kBetaCaseDone] == 1) {
            // A mat foundation's reaction is the floor's own when item 1 is 0.
            const float reaction = BetaOpt[kBetaKind] == 2 && BetaOpt[kBetaPressure] == 0
                                       ? KaiWeightReal(0, 160)
                                       : rec.RsltItem(20);
            upper += QStringLiteral(" (") + kv::RealToStr1(reaction) + ')';
        }
        // Before the design shears exist a fixed text takes the place of the figure, so that a
        // missing result is not read as a value.
        lower = HasDesignShears() ? kv::RealToStr1(rec.RsltItem(10)) : kNotComputedText;
        int n = 0;
        kv::AlignTexts(upper, lower, n);
        break;
    }
    case 4:
        upper = HasDesignShears() ? kv::RealToStr1(c.RsltItem(7)) : kNotComputedText;
        break;
    case 5:
        // Gives two decimals, so 0.5 is shown as 0.50; trimming removes the padding to five
        // characters, which would shift the text.
        upper = QString::asprintf("%5.2f", static_cast<double>(c.RsltItem(18))).trimmed();
        break;
    default:
        return;
    }
    kv::TCanvas& cv = ViewCanvas();
    cv.Font.Color = kv::clBlack;
    cv.Brush.Style = kv::bsClear;
    // The upper text goes above an X wall and the lower below it. For a Y wall the text is turned
    // by 90 degrees, which puts the upper one on the left and the lower one on the right.
    if (xy == 0) {
        cv.TextOut(x - 2 * fCharW, y - fCharH - 2, upper);
        if (!lower.isEmpty()) cv.TextOut(x - 2 * fCharW, y + 2, lower);
    } else {
        kv::SetFontAngle(cv.Font, 90);
        cv.TextOut(x - fCharH - 2, y + 2 * fCharW, upper);
        if (!lower.isEmpty()) cv.TextOut(x + 2, y + 2 * fCharW, lower);
        kv::SetFontAngle(cv.Font, 0);
    }
}

} // namespace kvw2
