// Alignment-chart buckling length factor.
#include "calc/Buckling.h"

#include <cmath>
#include <numbers>

namespace kv6 {

double GetZakutsu(float ga, float gb) {
    const double a = ga, b = gb;
    if (!(a + b > 0.0)) return 1.0;
    const auto F = [&](double x) { return (a * b * x * x - 36.0) / (6.0 * (a + b)) - x / std::tan(x); };
    // Coarse search; x as a multiple of the step so that no error builds up.
    int coarse = 0;
    for (int i = 1; i <= 101; ++i)
        if (F(0.1 * i) > 0.0) {
            coarse = i;
            break;
        }
    if (coarse == 0) return 1.0;
    double c = 0.1 * coarse;
    for (int j = 1; j <= 10; ++j) {
        const double x = 0.1 * (coarse - 1) + 0.01 * j;
        if (F(x) > 0.0) {
            c = x;
            break;
        }
    }
    return std::numbers::pi / c;
}

} // namespace kv6
