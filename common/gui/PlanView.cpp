/*
 * Keeps the plan's zoom step within its table and runs the window's drawing hooks in a fixed
 * order.
 */
#include "common/gui/PlanView.h"

#include <algorithm>

namespace kv {

void TPlanView::TakeZoomStep() {
    ZoomNum = std::clamp(ZoomNum, 0, kPlanZoomLast);
    CmPerPix = kPlanCmPerPix[static_cast<std::size_t>(ZoomNum)];
    ColScale = kPlanColScale[static_cast<std::size_t>(ZoomNum)];
}

bool TPlanView::ZoomBy(int step) {
    if (ZoomNum + step < 0 || ZoomNum + step > kPlanZoomLast) return false;
    ZoomNum += step;
    Refresh();
    return true;
}

void TPlanView::SetZoom(int index) {
    if (index < 0 || index > kPlanZoomLast) return;
    ZoomNum = index;
    Refresh();
}

void TPlanView::Refresh() {
    // ZoomBy and SetZoom change ZoomNum alone, so layOut must call TakeZoomStep, or draw would use
    // the old scale.
    if (fHooks.clear) fHooks.clear();
    if (fHooks.layOut) fHooks.layOut();
    if (fHooks.scrollHome) fHooks.scrollHome();
    if (fHooks.draw) fHooks.draw();
    if (fHooks.setStat) fHooks.setStat();
}

} // namespace kv
