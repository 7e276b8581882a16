// The snow load per unit area of a surface.
#include "common/SnowLoad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

float SnowLoad(int unitWeight, int depth, int shapeFactor, float aRad) {
    if (unitWeight <= 0 || depth <= 0) return 0.0f;
    float load = static_cast<float>(unitWeight) * static_cast<float>(depth);
    const double t = std::abs(static_cast<double>(aRad));
    if (t > 0.001 && shapeFactor > 0) {
        // The roof shape factor sqrt(cos(1.5 t)); roofs of 60 degrees and
        // steeper hold no snow.  The slope arrives in single precision, so a
        // slope of exactly 60 degrees lies within a float step of pi/3 on
        // either side: within 1e-6 rad it counts as 60 degrees, and the
        // cosine is never let below zero.
        if (t < std::numbers::pi / 3.0 - 1e-6)
            load *= static_cast<float>(std::sqrt(std::max(0.0, std::cos(1.5 * t))));
        else
            load = 0.0f;
    }
    return load;
}

} // namespace kv
