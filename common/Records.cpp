#include "common/Records.h"

// The shared records are plain data; this unit gives the library a source of
// its own until the shared helpers join it.
