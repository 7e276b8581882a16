// The floor framing plan of the current floor on the screen.
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/Text.h"
#include "viewer/ViewDraw.h"

namespace kv6view {

using namespace kv6;

void ReDrawPlan(kv::TCanvas& cv, const TPlanGeometry& g, kv::TColor /*slabColor*/) {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    // 1. The grid.
    cv.Pen = kv::TPen{kv::clSilver, 1, kv::psDot};
    for (int i = 0; i <= nx; ++i) {
        cv.MoveTo(g.AxisPixel[0][i], 0);
        cv.LineTo(g.AxisPixel[0][i], cv.Height());
    }
    for (int j = 0; j <= ny; ++j) {
        cv.MoveTo(g.ViewMarginX - 50, g.AxisPixel[1][j]);
        cv.LineTo(cv.Width(), g.AxisPixel[1][j]);
    }
    // 2. The span dimensions.
    cv.Pen = kv::TPen{kv::clBlack, 1};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Font.Color = kDimensionColor;
    for (int i = 1; i <= nx; ++i)
        cv.TextOut((g.AxisPixel[0][i - 1] + g.AxisPixel[0][i]) / 2 - 2 * g.CharW, g.CharH,
                   QString::number(kv::Round(SpanLen[0][i])));
    for (int j = 1; j <= ny; ++j)
        cv.TextOut(g.ViewMarginX - 50, (g.AxisPixel[1][j - 1] + g.AxisPixel[1][j]) / 2 - g.CharH / 2,
                   QString::number(kv::Round(SpanLen[1][j])));
}

int GetColSize(int column, int dir) {
    if (column < 0 || column >= static_cast<int>(ColumnInfo.size())) return 0;
    const int entry = ColumnInfo[column][kColSection];
    (void)entry;
    (void)dir;
    return 0;
}

} // namespace kv6view
