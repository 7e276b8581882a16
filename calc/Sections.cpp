// Section properties of concrete and steel members.
#include "calc/Sections.h"

#include "model/Globals.h"
#include "model/TableItems.h"

#include <cmath>

namespace kv6 {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kSteelWeight = 0.077f; // N/cm3
float Basic(int i) {
    return static_cast<float>(KaiBasic[i]);
}
} // namespace

// The weight is unit weight times concrete area plus finish weight times exposed outline. The
// properties set after it use the full section, so the slab deduction touches only w.
void CalcRC(int memb, int shape, int mat, float p0, float p1, int slab, float& w, float& ga, float& gi,
            float& gas) {
    float b = p0 * 0.1f, D = p1 * 0.1f;
    // A circle may carry its diameter in p1 instead: p0 = 0 and p1 = 600 give b = 60 cm.
    if (shape == 1 && p0 < 1.0f) {
        b = D;
        D = 0.0f;
    }
    const bool src = mat > 0 && GlobalOpt[kOptSRCWeight] == 1;
    if (memb == 0) {
        // The division brings the setting to N/cm3: 2400 becomes 0.024, which is 24 kN/m3. An SRC
        // member adds 0.001 N/cm3, or 1 kN/m3.
        const float gamma = Basic(kFloorColumnWeight) / 100000.0f + (src ? 0.001f : 0.0f);
        const float g = Basic(kFloorColumnFinish) / 10000.0f;
        if (shape == 1)
            w = gamma * kPi * b * b / 4.0f + g * kPi * b;
        else
            w = gamma * b * D + g * 2.0f * (b + D);
    } else {
        const float gamma = memb == 1 ? Basic(kFloorBeamWeight) / 100000.0f + (src ? 0.001f : 0.0f)
                                      : Basic(kFloorSubBeamWeight) / 100000.0f;
        const float g = Basic(kFloorBeamFinish) / 10000.0f;
        const float t = slab >= 1 ? Basic(kFloorSlabThick) / 10.0f : 0.0f;
        const float d = D - t;
        // Only the part below the slab counts, with finish on the soffit and two sides. For b 30,
        // D 60 and t 15 cm, d is 45 and the finished outline 120 cm.
        const float v = b * d * gamma + (b + 2.0f * d) * g;
        w = v > 0.0f ? v : 0.0f; // a slab thicker than the girder
    }
    if (shape == 1) {
        ga = kPi * b * b / 4.0f;
        gi = kPi * b * b * b * b / 64.0f;
        gas = 0.75f * kPi * b * b / 4.0f;
    } else {
        ga = b * D;
        gi = b * D * D * D / 12.0f;
        gas = b * D / 1.5f;
    }
}

void CalcS(int memb, int shape, float p0, float p1, float p2, float p3, float p4, int fill, float& w,
           float& ga, float& gi, float& gas) {
    const float H = p0 * 0.01f, B = p1 * 0.01f;
    float Ai = 0.0f; // inner area of a box or pipe (cm2)
    float s = 0.0f;  // outline of the fire protection (cm)
    const bool boxed = KaiBasic[kFloorFireCover] > 1;
    switch (shape) {
    case 0:
    case 1: {
        const float tw = p2 * 0.01f, tf = p3 * 0.01f, r = p4 * 0.01f;
        const float hw = H - 2.0f * tf;
        // 0.8584 is 4 - pi, the area of the four web fillets for a radius of 1.
        ga = 2.0f * B * tf + hw * tw + 0.8584f * r * r;
        if (shape == 0) {
            // Distance from the strong axis to a fillet's centroid, which lies 0.2234 r from the
            // inner flange face.
            const float e = 0.5f * H - tf - 0.2234f * r;
            gi = (B * H * H * H - (B - tw) * hw * hw * hw) / 12.0f + 0.8584f * r * r * e * e;
            gas = H * tw;
        } else {
            const float e = 0.2234f * r + 0.5f * tw;
            gi = tf * B * B * B / 6.0f + hw * tw * tw * tw / 12.0f + 0.8584f * r * r * e * e;
            gas = 2.0f * B * tf;
        }
        // Boxed protection follows the enclosing rectangle, otherwise the profile itself. A girder
        // leaves out one flange width B, its top face.
        if (boxed)
            s = memb == 0 ? 2.0f * H + 2.0f * B : 2.0f * H + B;
        else
            s = memb == 0 ? 4.0f * B + 2.0f * H - 2.0f * tw : 3.0f * B + 2.0f * H - 2.0f * tw;
        break;
    }
    case 2: {
        const float t = p2 * 0.01f, R = p3 * 0.01f;
        // Denominator of the centroid distance of a quarter ring with radii R and R - t. It must
        // be positive before e divides by it, otherwise the box is taken with sharp corners.
        const float denom = 3.0f * kPi * (2.0f * R - t);
        if (R > 0.001f && denom > 1e-6f) {
            const float ring = kPi * (R * R - (R - t) * (R - t));
            ga = 2.0f * t * ((H - 2.0f * R) + (B - 2.0f * R)) + ring;
            const float e = 4.0f * (R * R + R * (R - t) + (R - t) * (R - t)) / denom + (H - 2.0f * R) / 2.0f;
            // Flange flats, then web flats, then the four corners moved to their centroid distance
            // e; the corners' own inertia is left out.
            gi = ((H * H * H - std::pow(H - 2.0f * t, 3.0f)) * (B - 2.0f * R) +
                  2.0f * t * std::pow(H - 2.0f * R, 3.0f)) /
                     12.0f +
                 ring * e * e;
            gas = 2.0f * t * (H - 2.0f * R);
            Ai = (H - 2.0f * t) * (B - 2.0f * t) - (4.0f - kPi) * (R - t) * (R - t);
        } else {
            ga = H * B - (H - 2.0f * t) * (B - 2.0f * t);
            gi = (B * H * H * H - (B - 2.0f * t) * std::pow(H - 2.0f * t, 3.0f)) / 12.0f;
            gas = 2.0f * t * H;
            Ai = (H - 2.0f * t) * (B - 2.0f * t);
        }
        s = 2.0f * (H + B);
        break;
    }
    case 3: {
        const float D = H, t = p1 * 0.01f, d = D - 2.0f * t;
        const float a = kPi * (D * D - d * d) / 4.0f;
        ga = a;
        gi = kPi * (D * D * D * D - d * d * d * d) / 64.0f;
        gas = a / 4.0f;
        Ai = kPi * d * d / 4.0f;
        s = kPi * D;
        break;
    }
    default:
        break;
    }
    float wt = kSteelWeight * ga;
    // The percentage factor raises only the girder's steel weight, so it must come before fire
    // protection and infill are added.
    if (memb != 0) wt = wt * Basic(kFloorSteelBeamFactor) / 100.0f;
    if (KaiBasic[kFloorFireCover] > 0)
        wt += (memb == 0 ? Basic(kFloorColumnFire) : Basic(kFloorBeamFire)) / 10000.0f * s;
    // The infill takes the column concrete weight, for a girder too.
    if (fill == 1 && (shape == 2 || shape == 3)) wt += Basic(kFloorColumnWeight) * Ai / 100000.0f;
    w = wt;
}

} // namespace kv6
