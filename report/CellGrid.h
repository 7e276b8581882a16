#pragma once
// The character grid of the detail pages, shared with the wall-type edition's
// report: the same grid under the name KV6's pages know it by.
#include "common/report/CellGrid.h"

namespace kv6 {

class TCellGrid : public kv::TCellGrid {};

} // namespace kv6
