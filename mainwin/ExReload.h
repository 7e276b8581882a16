#pragma once
// Reloading the saved ultimate-capacity results for the result pages, the
// report and an opened document.
#include "model/IOResult.h"

namespace kv6 {

// Sizes the stage's work arrays for the current model and reads W63 and W65
// back into the result tables.  A failure shows the file layer's I/O error
// (file and reason) and is returned; the result tables are then empty.
[[nodiscard]] TIOResult ReloadExResults();

} // namespace kv6
