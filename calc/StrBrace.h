#pragma once
// States of the tension-brace re-analysis, from the axial forces of the
// main run (negative = tension).

namespace kv6 {

// State of a brace pair from the axial forces of its first (n1) and second
// (n2) diagonal in one seismic case: 3 both not in tension, 1 only the
// second in tension, 2 both in tension, 0 only the first in tension.
int BracePairState(float n1, float n2);

// State of one diagonal in a wind sub-case: 1 in tension (below -0.01), 2
// in compression (above 0.01), 0 neither.
int WindBraceState(float n);

} // namespace kv6
