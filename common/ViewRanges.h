#pragma once
// The ranges of the screen settings of both editions' main windows: what
// their dialogs and menus can set.  Every reader of the settings store keeps
// a value to these when it reads it (a value edited by hand may be anything),
// so no drawing sums or indexes start from one no dialog gives.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv {

// The plan's margin around the building (pixels): the view options dialog
// takes 50 and more.  The upper bound only keeps the plan's sums of margins
// and pixels from overflowing; any margin a user would type is taken.
inline constexpr int32_t kMinViewMargin = 50;
inline constexpr int32_t kMaxViewMargin = 100000;
// The last entries of the view settings' lists.
inline constexpr int32_t kLastViewFont = 2;  // 8, 9, 10 points
inline constexpr int32_t kLastAxisLine = 2;  // dotted, dashed, dash-dot
inline constexpr int32_t kLastViewColor = 19; // the colour lists' entries
inline constexpr int32_t kLastZoom = 7;      // Scale0..Scale7
// Window positions and sizes kept by the windows (pixels).
inline constexpr int32_t kMaxWindowCoordinate = 100000;

inline int32_t ClampViewMargin(int32_t px) {
    return std::clamp(px, kMinViewMargin, kMaxViewMargin);
}
// A margin typed as a number (the dialog's field): whole pixels in range;
// false when it is no number of pixels at all (negative or not finite).
inline bool ViewMarginFromText(double value, int32_t& px) {
    if (!std::isfinite(value) || value < 0.0) return false;
    px = static_cast<int32_t>(std::clamp(std::trunc(value + 0.1), double(kMinViewMargin), double(kMaxViewMargin)));
    return true;
}
inline int32_t ClampWindowCoordinate(int32_t px) {
    return std::clamp(px, -kMaxWindowCoordinate, kMaxWindowCoordinate);
}

} // namespace kv
