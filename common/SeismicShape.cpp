/*
 * Pure closed forms without shared state; the branches of GetRt meet without a jump, at 1 for t =
 * tc and 0.8 for 2 tc.
 */
#include "common/SeismicShape.h"

#include <cmath>

namespace kv {

float GetRt(int jiban, float t) {
    const float tc = jiban == 0 ? 0.4f : jiban == 1 ? 0.6f : 0.8f;
    if (t < tc) return 1.0f;
    if (t < 2.0f * tc) {
        const float r = t / tc - 1.0f;
        return 1.0f - 0.2f * r * r;
    }
    return 1.6f * tc / t;
}

float ApproxAi(float alpha, float t) {
    return 1.0f + (1.0f / std::sqrt(alpha) - alpha) * 2.0f * t / (1.0f + 3.0f * t);
}

} // namespace kv
