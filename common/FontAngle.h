#pragma once
// Turned fonts of the plan, frame and report drawings.
#include "platform/Canvas.h"

namespace kv {

// Turns the font to angle degrees counter-clockwise (stored in tenths of a
// degree, cut to an integer); 0 gives upright text again.  The font's other
// attributes stay as they are.
void SetFontAngle(TFont& font, float angle);

} // namespace kv
