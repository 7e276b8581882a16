#pragma once
// The calculation route of a direction, read by the section design and the
// report alike.
#include "model/Globals.h"
#include "model/TableItems.h"

#include <cstddef>

namespace kv6 {

// The calculation route code of direction d (0 X, 1 Y): kRouteNone when no
// route was chosen, else kRoute1 .. kRoute3.
inline int MatRoute(int d) {
    return GlobalOpt[static_cast<std::size_t>(kOptRouteX + d)];
}

} // namespace kv6
