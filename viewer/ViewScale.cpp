/*
 * Turns the current floor's grid and the loaded frame, both read from the model globals in
 * millimetres, into pixel positions for drawing. The functions taking a zoom step look up a scale
 * and hand over to those taking any scale, so screen and paper share one calculation. Each
 * calculation finds the extents, then the canvas size, the origin and at last the points, because
 * each step uses the ones before it.
 */
#include "viewer/ViewScale.h"

#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResetModel.h"
#include "model/TableItems.h"
#include "platform/Text.h"
#include "viewer/ViewFile.h"

#include <algorithm>

namespace kv6view {

using namespace kv6;

namespace {

constexpr std::array<float, kZoomSteps> kZoomTable{10.0f, 6.7f, 5.0f, 4.0f, 3.3f, 2.8f, 2.5f, 2.0f};
// The border left around the building on the plan (mm).
constexpr float kPlanBorder = 3000.0f;

// Despite its name cmPerPix is in millimetres per pixel, the same unit as mm, so 6000 mm at 50
// gives 120 pixels.
int Px(double mm, float cmPerPix) {
    return kv::Round(mm / cmPerPix);
}

bool Moved(const GridPoint& p) {
    return p[kNodeMoveDir] > 0;
}

} // namespace

// A step out of range is clamped to the nearer end. Step 0 gives 100 mm per pixel and step 7 gives
// 20, so a higher step draws the building larger.
float ZoomCmPerPix(int zoom) {
    return kZoomTable[std::clamp(zoom, 0, kZoomSteps - 1)] * 10.0f;
}

void UpdateScale(TPlanGeometry& g, int zoom, int charW, int charH) {
    UpdateScaleAt(g, ZoomCmPerPix(zoom), charW, charH);
}

void UpdateScaleAt(TPlanGeometry& g, float mmPerPix, int charW, int charH) {
    g.CharW = charW;
    g.CharH = charH;
    g.CmPerPix = mmPerPix;
    const float cm = g.CmPerPix;
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);

    // Extents in mm, widened by the nodes moved beyond the axes.
    RebuildAxisPos();
    double a = 0, b = 0, c = 0, e = 0;
    for (int i = 1; i <= nx; ++i) a += SpanLen[0][i];
    for (int j = 1; j <= ny; ++j) b += SpanLen[1][j];
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            const GridPoint& p = NodeInfo[ix][iy];
            if (!Moved(p)) continue;
            const double x = AxisPos[ix] + p[kNodeOffsetX];
            const double y = AxisPos[kYAxisNameBase + iy] + p[kNodeOffsetY];
            a = std::max(a, x);
            c = std::min(c, x);
            b = std::max(b, y);
            e = std::min(e, y);
        }
    const int f = Px(kPlanBorder, cm);
    // c and e are zero or negative, hence the minus signs. At 50 mm per pixel, with 12000 mm
    // between the end axes and no moved node, f is 60, the width is 240 + 150 + 120 = 510 and the
    // origin lies at 110.
    g.Width = Px(a, cm) + 3 * g.ViewMarginX + Px(-c, cm) + 2 * f;
    g.Height = Px(b, cm) + 2 * g.ViewMarginY + Px(-e, cm) + 2 * f;

    g.ViewOriginX = Px(-c, cm) + g.ViewMarginX + f;
    int x = g.ViewOriginX;
    for (int ix = 0; ix <= nx; ++ix) {
        // Spans are rounded one by one and added up, so three spans of 1030 mm at 50 end at 63
        // pixels, not at the 62 of their total.
        if (ix >= 1) x += Px(SpanLen[0][ix], cm);
        g.AxisPixel[0][ix] = x;
        for (int iy = 0; iy <= ny; ++iy) {
            const GridPoint& p = NodeInfo[ix][iy];
            g.NodePixel[ix][iy].setX(Moved(p) ? x + Px(p[kNodeOffsetX], cm) : x);
        }
    }
    g.ViewOriginY = g.Height - g.ViewMarginY - Px(-e, cm) - f;
    int y = g.ViewOriginY;
    for (int iy = 0; iy <= ny; ++iy) {
        if (iy >= 1) y -= Px(SpanLen[1][iy], cm);
        g.AxisPixel[1][iy] = y;
        for (int ix = 0; ix <= nx; ++ix) {
            const GridPoint& p = NodeInfo[ix][iy];
            g.NodePixel[ix][iy].setY(Moved(p) ? y - Px(p[kNodeOffsetY], cm) : y);
        }
    }

    // A point made one with a neighbour sits one pixel beside it.
    if (nOptB <= 0) return;
    // Runs after both coordinates are set, because it copies whole points. The shift points back
    // to the side the point came from. Flag 1 reads ix - 1, which this loop has already placed, so
    // two such points in a row land one and two pixels beside the first.
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            int px = ix, py = iy;
            QPoint shift;
            switch (KaiJikuFlag[ix][iy]) {
            case 1:
                px = ix - 1, shift = QPoint(1, 0);
                break;
            case 2:
                px = ix + 1, shift = QPoint(-1, 0);
                break;
            case 3:
                py = iy + 1, shift = QPoint(0, 1);
                break;
            case 4:
                py = iy - 1, shift = QPoint(0, -1);
                break;
            default:
                continue;
            }
            if (px < 0 || px > nx || py < 0 || py > ny) continue;
            g.NodePixel[ix][iy] = g.NodePixel[px][py] + shift;
        }
}

void UpdateScaleFrame(TFrameGeometry& g, int zoom, int charW, int charH) {
    UpdateScaleFrameAt(g, ZoomCmPerPix(zoom), charW, charH);
}

void UpdateScaleFrameAt(TFrameGeometry& g, float mmPerPix, int charW, int charH) {
    g.CharW = charW;
    g.CharH = charH;
    g.CmPerPix = mmPerPix;
    const float cm = g.CmPerPix;
    g.FrameY = nStrStat == 1;
    // When nStepNum is -1 no frame is loaded, and the loops over positions are empty. The loop for
    // c tests PosMax itself because it reads position 0 directly.
    g.PosMax = std::clamp<int>(nStepNum, -1, kMaxAxis - 1);
    const int top = LastAxis(2);

    double b = 0, c = 0, sum = 0, e = 0;
    for (int i = 0; i <= g.PosMax; ++i)
        for (int j = 0; j <= top; ++j) b = std::max<double>(b, FrameData[i][j][kFramePos]);
    for (int j = 0; j <= top && g.PosMax >= 0; ++j) c = std::min<double>(c, FrameData[0][j][kFramePos]);
    for (int j = 1; j <= top; ++j) sum += SpanLen[2][j];
    if (top >= 0)
        for (int i = 0; i <= g.PosMax; ++i) e = std::max<double>(e, FrameData[i][top][kFrameLevel]);

    g.Width = Px(b, cm) + Px(-c, cm) + 150;
    g.Height = Px(e + sum + nBaseBeamDepth, cm) + 100;

    g.ViewOriginX = Px(-c, cm) + 100;
    const auto& spans = SpanLen[g.FrameY ? 1 : 0];
    for (int i = 0; i <= g.PosMax; ++i) {
        g.ViewOrgSpan[i] = i == 0 ? g.ViewOriginX : g.ViewOrgSpan[i - 1] + Px(spans[i], cm);
        for (int j = 0; j <= top; ++j)
            g.ViewFrame[i][j].setX(Px(FrameData[i][j][kFramePos], cm) + g.ViewOriginX);
    }
    g.ViewOriginY = g.Height - 50;
    int y = g.ViewOriginY;
    for (int j = 0; j <= top; ++j) {
        if (j >= 1) y -= Px(SpanLen[2][j], cm);
        g.ViewOrgKai[j] = y;
        for (int i = 0; i <= g.PosMax; ++i) {
            const int level = FrameData[i][j][kFrameLevel];
            g.ViewFrame[i][j].setY(level != 0 ? y - Px(level, cm) : y);
        }
    }
    // Added after the origin was taken from Height, so the 30 pixels go below floor 0, which then
    // has 80 beneath it, and no point moves.
    g.Height += 30;
}

} // namespace kv6view
