#include "model/FloorOrder.h"

#include "common/BuildingNames.h"
#include "model/Globals.h"
#include "model/TableItems.h"

#include <algorithm>
#include <vector>

namespace kv6 {

bool CheckKaiOrder() {
    // The top floor carries no storey of its own and is not checked.
    const int last = std::min<int>(JikuKaiNum[2], kMaxFloor) - 1;
    std::vector<uint8_t> kinds;
    for (int f = 0; f <= last; ++f) kinds.push_back(KaiKind[f][kKaiKindFloor]);
    return kv::CheckKaiOrder(kinds);
}

} // namespace kv6
