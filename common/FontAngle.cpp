/*
 * Writes a drawing angle into a font: 12.34 degrees becomes 123.
 */
#include "common/FontAngle.h"

namespace kv {

void SetFontAngle(TFont& font, float angle) {
    font.Angle = static_cast<int>(angle * 10.0f);
}

} // namespace kv
