#include "model/FloorOrder.h"

#include "model/Globals.h"
#include "platform/MessageBox.h"

#include <algorithm>

namespace kv6 {

namespace {
// Floor kinds of KaiKind byte 0.
constexpr uint8_t kBasement = 0;
constexpr uint8_t kGeneral = 1;
constexpr uint8_t kPenthouse = 2;
} // namespace

bool CheckKaiOrder() {
    // The top floor carries no storey of its own and is not checked.
    const int last = std::min<int>(JikuKaiNum[2], kMaxFloor) - 1;
    int lowest = -1, highest = -1;
    for (int f = 0; f <= last; ++f) {
        if (KaiKind[f][0] != kGeneral) continue;
        if (lowest < 0) lowest = f;
        highest = f;
    }
    if (lowest < 0) return true;
    for (int f = 0; f <= last; ++f) {
        const uint8_t kind = KaiKind[f][0];
        if (kind == kBasement && f > lowest) {
            kv::ShowWarning(QStringLiteral("一般階の上に地下階があります"));
            return false;
        }
        if (kind == kPenthouse && f < highest) {
            kv::ShowWarning(QStringLiteral("一般階の下に塔屋階があります"));
            return false;
        }
    }
    return true;
}

} // namespace kv6
