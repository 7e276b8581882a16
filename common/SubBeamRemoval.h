#pragma once
// Sub-beams taken out of a floor-framing pattern for a load case that only
// some of them take part in (the ground pressure of a mat foundation reaches
// only the sub-beams whose section receives it).  Both editions work on the
// pattern as loaded for that case, before its working form is laid out;
// the floor file keeps the full pattern.
#include "common/Records.h"

#include <functional>

namespace kv {

// What an end of a sub-beam may rest on besides the span border.  KV6 takes
// only a sub-beam across the end; the wall-type edition also a sub-beam
// that carries on along the same line from it.
enum class TSubBeamRest {
    Across,       // a remaining sub-beam of the other direction through the end
    AcrossOrLine, // that, or a remaining sub-beam continuing its own line
};

// Clears sub-beam slot a of the pattern (ten values 0, section -1, one
// sub-beam fewer in its count) and returns the first remaining sub-beam that
// is left resting on nothing, -1 when every remaining one is supported.  An
// end of a sub-beam rests on the span border or on what `rest` allows.  An
// ordinary sub-beam needs both ends to rest, a cantilever sub-beam (level
// flag above 0) one.  Sub-beams off the sub-grid are left alone (the load
// passes ignore them).
int RemoveSubBeam(SubFrame& Data, int a, TSubBeamRest rest);

// Takes out every sub-beam whose section mark `receives` refuses, then,
// until nothing changes, every sub-beam those removals left resting on
// nothing (by the rule `rest`).
void RemoveSubBeamsWithout(SubFrame& Data, const std::function<bool(int mark)>& receives, TSubBeamRest rest);

} // namespace kv
