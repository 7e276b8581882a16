#pragma once
// The ranges of the print settings of both editions' reports.  The print
// settings dialogs take only these values, and every reader of a setting
// (the settings store, a document) keeps it to them, so no report is laid
// out with a font, a margin or a drawing scale no paper can hold.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv {

inline constexpr int32_t kMinPrintFontPt = 4; // text sizes, points
inline constexpr int32_t kMaxPrintFontPt = 36;
inline constexpr int32_t kMaxPrintMarginMm = 100; // left and top margins, mm from 0
inline constexpr float kMinPrintScale = 0.5f;     // paper mm of 1 m of the building
inline constexpr float kMaxPrintScale = 100.0f;
inline constexpr float kDefaultPrintScale = 5.0f;

inline int32_t ClampPrintFont(int32_t pt) {
    return std::clamp(pt, kMinPrintFontPt, kMaxPrintFontPt);
}
inline int32_t ClampPrintMargin(int32_t mm) {
    return std::clamp(mm, int32_t{0}, kMaxPrintMarginMm);
}
// A scale that is no number, or none above 0, is the standard scale (as
// the dialogs take it).
inline float ClampPrintScale(float scale) {
    return std::isfinite(scale) && scale > 0.0f ? std::clamp(scale, kMinPrintScale, kMaxPrintScale)
                                                : kDefaultPrintScale;
}
// An index setting (line spacing, grey, line widths, ...) into 0..last.
inline int32_t ClampPrintIndex(int32_t index, int32_t last) {
    return std::clamp(index, int32_t{0}, last);
}

} // namespace kv
