#pragma once
// Reloading the saved ultimate-capacity results for the result pages, the
// report and an opened document.
#include "model/IOResult.h"

#include <QString>

namespace kv6 {

// Message-list line when the saved results cannot be read back.
extern const QString kExResultsUnreadable;

// Sizes the stage's work arrays for the current model and reads W63 and W65
// back into the result tables.  A failure is logged and returned; the result
// tables are then empty.
[[nodiscard]] TIOResult ReloadExResults();

} // namespace kv6
