// The elevation of the loaded frame on the screen.
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/Text.h"
#include "viewer/ViewDraw.h"

namespace kv6view {

using namespace kv6;

void ReDrawFrame(kv::TCanvas& cv, const TFrameGeometry& g, kv::TColor /*wallColor*/) {
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Font.Color = kDimensionColor;
    const auto& spans = SpanLen[g.FrameY ? 1 : 0];
    for (int i = 1; i <= g.PosMax; ++i)
        cv.TextOut((g.ViewOrgSpan[i - 1] + g.ViewOrgSpan[i]) / 2 - 2 * g.CharW, 0,
                   QString::number(kv::Round(spans[i])));
    for (int j = 1; j <= LastAxis(2); ++j)
        cv.TextOut(0, (g.ViewOrgKai[j] + g.ViewOrgKai[j - 1]) / 2 - g.CharH,
                   QString::number(kv::Round(SpanLen[2][j])));
}

} // namespace kv6view
