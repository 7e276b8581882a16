// The axis rulers beside the plan and the elevation.
#include "model/Globals.h"
#include "model/Queries.h"
#include "viewer/ViewDraw.h"

namespace kv6view {

using namespace kv6;

namespace {

// A name counts as a tip or hidden axis on an exact match only, so an axis called "*1" is still
// labelled like an ordinary one.
const QString kTipAxis = QStringLiteral("*");
const QString kHiddenAxis = QStringLiteral("-");

// Wipes the whole canvas before the labels are drawn, since those from an earlier scroll offset
// would otherwise stay beside the new ones.
void FillWhite(kv::TCanvas& cv) {
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.FillRect(0, 0, cv.Width(), cv.Height());
}

// An axis name: white on orange, or black on white for a cantilever tip.
void AxisLabel(kv::TCanvas& cv, int x, int y, const QString& name) {
    const bool tip = name == kTipAxis;
    cv.Brush = kv::TBrush{tip ? kv::clWhite : kRulerColor, kv::bsSolid};
    cv.Font.Color = tip ? kv::clBlack : kv::clWhite;
    cv.TextOut(x, y, name);
}

} // namespace

// offsetX carries the scroll position: with offset -56 an axis at pixel 350 falls at 294, and with
// CharW 8 its text starts at 290. Half a character of shift centres a one-character name; longer
// names run on to the right.
void DrawRulerX(kv::TCanvas& cv, const TPlanGeometry& g, int offsetX) {
    FillWhite(cv);
    for (int i = 0; i <= LastAxis(0); ++i) {
        const QString& name = JikuKaiName[i];
        if (name == kHiddenAxis) continue;
        AxisLabel(cv, offsetX + g.AxisPixel[0][i] - g.CharW / 2, 4, name);
    }
}

void DrawRulerY(kv::TCanvas& cv, const TPlanGeometry& g, int offsetY) {
    FillWhite(cv);
    for (int j = 0; j <= LastAxis(1); ++j) {
        const QString& name = JikuKaiName[kYAxisNameBase + j];
        if (name == kHiddenAxis) continue;
        AxisLabel(cv, 6, offsetY + g.AxisPixel[1][j] - g.CharH / 2, name);
    }
}

// A frame running in Y takes its names from the Y part of JikuKaiName. Tip axes are left out here,
// while the plan's rulers draw them.
void DrawRulerXFrame(kv::TCanvas& cv, const TFrameGeometry& g, int offsetX) {
    FillWhite(cv);
    const int base = g.FrameY ? kYAxisNameBase : 0;
    for (int i = 0; i <= g.PosMax; ++i) {
        const QString& name = JikuKaiName[base + i];
        if (name == kHiddenAxis || name == kTipAxis) continue;
        AxisLabel(cv, offsetX + g.ViewOrgSpan[i] - g.CharW / 2, 4, name);
    }
}

void DrawRulerYFrame(kv::TCanvas& cv, const TFrameGeometry& g, int offsetY) {
    FillWhite(cv);
    for (int j = 0; j <= LastAxis(2); ++j)
        AxisLabel(cv, 6, offsetY + g.ViewOrgKai[j] - g.CharH / 2, JikuKaiName[kFloorNameBase + j]);
}

} // namespace kv6view
