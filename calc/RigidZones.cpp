// Rigid zones at the ends of the concrete columns and girders of a frame
// (from the members and attached walls meeting at each node, written to the
// rigid-zone file W10), and the flexural stiffness factors of girders (floor
// slab and attached walls) and columns (wing walls).
#include "calc/FrameCells.h"
#include "calc/StiffnessPass.h"
#include "calc/TheCalc.h"
#include "model/CalcShared.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkRecords.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

using namespace cells;

namespace {

// A zone of 0.1 cm or less is no zone.
constexpr float kMinZone = 0.1f;

// NaN and infinite values also give 0, so they cannot reach the records.
float Zone(float v) {
    return std::isfinite(v) && v > kMinZone ? v : 0.0f;
}

// Inertia of a member of area A and inertia I (depth or width D) with the
// attached walls b1 x h1 on the one side and b2 x h2 on the other, by the
// setting of GlobalOpt[kOptWallStiffening]: 1 same area and depth, 2 same area and width, 3
// exact.  I when the member has no area, depth or inertia.
float WallInertia(int setting, float A, float I, float D, float b1, float h1, float b2, float h2) {
    // Wall area added to the member; the settings differ in how it is spread.
    const float Aw = b1 * h1 + b2 * h2;
    if (!(A > 0.0f) || !(I > 0.0f) || !(D > 0.0f)) return I;
    switch (setting) {
    case 1:
        // Inertia grows in proportion to area: A = 3000 with 600 of wall gives 1.2 I.
        return (A + Aw) * I / A;
    case 2: {
        // Keeps the width and lets the depth grow. A = 3000, D = 60 and 600 of wall give b = 50
        // and h = 72, which is 1.728 times the inertia of the plain 50 x 60 section.
        const float b = A / D;
        const float h = (A + Aw) / b;
        return b * h * h * h / 12.0f;
    }
    case 3: {
        // Shift of the common centroid from the member's centre, positive towards the h2 side. The
        // terms are measured from the outer edge of the h1 wall, hence the final D / 2 and h1.
        const float e =
            ((h2 / 2.0f + h1 + D) * b2 * h2 + (h1 + D / 2.0f) * A + b1 * h1 * h1 / 2.0f) / (A + Aw) -
            D / 2.0f - h1;
        float Iw = A * e * e + I;
        if (h1 > 0.1f) Iw += b1 * h1 * std::pow(h1 / 2.0f + D / 2.0f + e, 2.0f) + b1 * h1 * h1 * h1 / 12.0f;
        if (h2 > 0.1f) Iw += b2 * h2 * std::pow(h2 / 2.0f + D / 2.0f - e, 2.0f) + b2 * h2 * h2 * h2 / 12.0f;
        return Iw;
    }
    default:
        return I;
    }
}

// A factor that is not a number is no factor.
float FiniteFactor(float v) {
    return std::isfinite(v) ? v : 1.0f;
}

} // namespace

// Works in a fixed order: node extents from all members first, then the zones of columns and
// girders, then the file. A zone needs the largest extent at its node, so it cannot be computed
// while the members are still being gathered.
void TStiffnessPass::CalcGoiki() {
    if (fLoad.bWRC || GlobalOpt[kOptRigidZone] == 0) return;
    const int nF = TopFloor();
    const int d = nStrStat;

    // Lowest floor whose framing kind is 0, or -1 if there is none; used for the foot of steel
    // columns.
    int s0 = -1;
    for (int k = 0; k < nF && s0 < 0; ++k)
        if (KaiKind[k][kKaiKindFraming] == 0) s0 = k;

    for (int p = 0; p <= nStepNum; ++p)
        for (int k = 0; k <= nF; ++k) std::fill_n(NodeWork[p][k].begin(), 16, 0.0f);

    // Extents of the members and attached walls at each node.
    for (int p = 0; p <= nStepNum; ++p)
        for (int k = 0; k < nF; ++k) {
            const WorkForCol* c = ColumnAt(p, k);
            if (!c || Steel(*c)) continue;
            const float F = 0.1f * c->Data[1 + d] / 2.0f;
            // A column widens the nodes at its foot and at its head. Slots 0 and 1 take the
            // extents with attached walls, slots 4 and 5 those of the bare column.
            for (const int floor : {k, ColumnTop(p, k)}) {
                auto& w = NodeWork[p][floor];
                w[0] = std::max(w[0], F + c->Rslt[8]);
                w[4] = std::max(w[4], F);
                w[1] = std::max(w[1], F + c->Rslt[10]);
                w[5] = std::max(w[5], F);
            }
            std::copy(c->Rslt.begin() + 7, c->Rslt.begin() + 11, NodeWork[p][k].begin() + 12);
        }
    for (int p = 0; p < nStepNum; ++p)
        for (int k = 0; k <= nF; ++k) {
            const WorkForBeam* g = GirderAt(p, k);
            if (!g || Steel(*g)) continue;
            // Depth of the girder below the floor line: 70 cm deep with the line value at 10
            // leaves 60. Slots 2 and 6 hold the extents below the line, slots 3 and 7 those above
            // it.
            const float C = 0.1f * g->Data[1] - fLoad.KaiLine[k];
            for (const int pos : {p, GirderEnd(p, k)}) {
                auto& w = NodeWork[pos][k];
                w[3] = std::max(w[3], fLoad.KaiLine[k] + g->Rslt[8]);
                w[7] = std::max(w[7], fLoad.KaiLine[k]);
                w[2] = std::max(w[2], C + g->Rslt[6]);
                w[6] = std::max(w[6], C);
            }
            std::copy(g->Rslt.begin() + 5, g->Rslt.begin() + 9, NodeWork[p][k].begin() + 8);
        }
    // A node set off vertically moves the lower extent with it.
    for (int p = 0; p <= nStepNum; ++p)
        for (int k = 0; k <= nF; ++k) {
            const float o = Offset(p, k);
            auto& w = NodeWork[p][k];
            // Applies only where a hanging wall reaches beyond the girder, and the result is not
            // allowed to fall below the bare girder's extent.
            if (o != 0.0f && w[2] > w[6] + 0.1f) w[2] = std::max(w[2] + o, w[6]);
        }

    // Starts from the stored value, so the maximum runs on over the frames already handled.
    float ratio = Cond2(2);
    // Columns.
    for (int p = 0; p <= nStepNum; ++p)
        for (int k = 0; k < nF; ++k) {
            WorkForCol* c = ColumnAt(p, k);
            if (!c) continue;
            const int top = ColumnTop(p, k);
            float& foot = c->Rslt[12 + 2 * d];
            float& head = c->Rslt[13 + 2 * d];
            // Cleared before the exits below, so a skipped column does not keep zones from an
            // earlier run.
            foot = head = 0.0f;
            if (Steel(*c)) {
                if (k == s0 && GlobalOpt[kOptSteelBaseRigid] == 1) foot = fLoad.KaiLine[s0];
                continue;
            }
            if (c->Data[4 + d] == 1) continue; // bounds a shear wall
            const float r = 0.1f * c->Data[1 + d] + c->Rslt[8] + c->Rslt[10];
            // The zone ends a quarter of the member's own depth, walls included, inside the face
            // of the crossing member. An extent of 60 and a depth of 80 leave 60 - 20 = 40.
            float a = Zone(NodeWork[p][k][3] - r / 4.0f);
            float b = Zone(NodeWork[p][top][2] - r / 4.0f);
            const float H =
                StoreyHeights(k, top) + fLoad.KaiLine[k] - fLoad.KaiLine[top] + Offset(p, top) - Offset(p, k);
            if (!(H > 0.0f)) continue; // no length, no zone
            // Taken before the cut below, so the ratio can exceed 1 and show that the zones
            // overlap.
            ratio = std::max(ratio, (a + b) / H);
            // Overlapping zones are replaced by two equal ones: H = 100 and r = 80 give 50 - 20 =
            // 30 each.
            if (a + b > H) a = b = Zone(H / 2.0f - r / 4.0f);
            const float dx = X(p, k) - X(p, top);
            if (dx != 0.0f) {
                // The zones were measured vertically; dividing by the cosine turns them into
                // lengths along the inclined column.
                const float cosT = std::cos(std::atan(dx / H));
                a /= cosT;
                b /= cosT;
            }
            foot = a;
            head = b;
        }
    // Girders.
    for (int p = 0; p < nStepNum; ++p)
        for (int k = 0; k <= nF; ++k) {
            WorkForBeam* g = GirderAt(p, k);
            if (!g) continue;
            const int end = GirderEnd(p, k);
            g->Rslt[15] = g->Rslt[16] = 0.0f;
            if (Steel(*g) || g->Data[14] == 1) continue;
            const float r = 0.1f * g->Data[1] + g->Rslt[6] + g->Rslt[8];
            // The start node gives its extent towards the girder in slot 1, the far node in slot
            // 0. The rest follows the column rule with the span in place of the height.
            float a = Zone(NodeWork[p][k][1] - r / 4.0f);
            float b = Zone(NodeWork[end][k][0] - r / 4.0f);
            const float L = X(end, k) - X(p, k);
            if (!(L > 0.0f)) continue;
            ratio = std::max(ratio, (a + b) / L);
            if (a + b > L) a = b = Zone(L / 2.0f - r / 4.0f);
            const float dz = Offset(p, k) - Offset(end, k);
            if (dz != 0.0f) {
                const float cosT = std::cos(std::atan(dz / L));
                a /= cosT;
                b /= cosT;
            }
            g->Rslt[15] = a;
            g->Rslt[16] = b;
        }
    SetCond2(2, ratio);

    // The frame's node values into W10.
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    kv::TBinaryFile w10;
    w10.SetCheck(kv::TIOCheck::Raise);
    w10.OpenUpdate(WorkFileName(kW10RigidZone));
    // The first half holds the eight extents, the second the wall values of the girder (slots 8 to
    // 11) and column (slots 12 to 15) that start at the node. Readers depend on this
    // floor-then-position order.
    for (int half = 0; half < 2; ++half) {
        w10.Seek(RigidZoneOffset(nX, nY, nF, fLoad.TargetFrame, 0, 0, half));
        for (int k = 0; k <= nF; ++k)
            for (int p = 0; p <= nStepNum; ++p)
                for (int i = 0; i < 8; ++i) w10.WriteSingle(NodeWork[p][k][8 * half + i]);
    }
    if (!w10.Close()) workfile::WriteFailed(WorkFileName(kW10RigidZone));
}

// Replaces Rslt[4] of each girder by its stiffness factor. That field holds the slab width on
// entry, so a second call on the same records would take the factor for a width.
void TStiffnessPass::CalcGosei() {
    const int nF = TopFloor();
    const int d = nStrStat;
    const int setting = GlobalOpt[kOptWallStiffening];
    auto beta = [&](int floor) { return fLoad.WallBeta[size_t(kMaxFloor * d + floor)]; };

    for (int p = 0; p < nStepNum; ++p)
        for (int k = 0; k <= nF; ++k) {
            WorkForBeam* g = GirderAt(p, k);
            if (!g) continue;
            const float D = 0.1f * g->Data[1], A = g->Rslt[1], I = g->Rslt[2];
            const float t = KaiSlabThick[k], B = g->Rslt[4];
            const bool slab = t >= 0.1f && g->Data[15] != 0;
            const bool wallBound = g->Data[14] == 1;
            float phiS = 1.0f, phiW = 1.0f;
            if (Steel(*g)) {
                if (GlobalOpt[kOptSlabEffectS] != 0 && slab && I > 0.0f) {
                    // The slab counts with a tenth of its width against the steel section.
                    const float Bs = B / 10.0f;
                    const float den = Bs * t + A;
                    if (den > 0.0f) {
                        // The slab lies on top of the steel girder, so its centre is at D + t / 2.
                        // For concrete below it lies within the depth, at D - t / 2.
                        const float e = ((D + t / 2.0f) * Bs * t + (D / 2.0f) * A) / den - D / 2.0f;
                        const float f = D / 2.0f + t / 2.0f - e;
                        phiS = (Bs * t * f * f + A * e * e + Bs * t * t * t / 12.0f + I) / I;
                    }
                }
            } else if (!wallBound) {
                const int opt = GlobalOpt[kOptSlabEffectRC];
                if (opt != 0 && slab) {
                    if (opt == 1) {
                        phiS = g->Data[15] == 1 ? 1.5f : 2.0f;
                    } else if (opt == 2 && I > 0.0f && B * t + A > 0.0f) {
                        // For D = 70, A = 2800, B = 150 and t = 15 the centroid moves up by e =
                        // 12.3 and the slab centre is f = 15.2 above it. With I = 1143333 the
                        // factor is about 1.86.
                        const float e = ((D - t / 2.0f) * B * t + (D / 2.0f) * A) / (B * t + A) - D / 2.0f;
                        const float f = D / 2.0f - e - t / 2.0f;
                        phiS = (B * t * f * f + A * e * e + B * t * t * t / 12.0f + I) / I;
                    }
                }
                if (setting > 0 && (g->Rslt[6] > 0.1f || g->Rslt[8] > 0.1f)) {
                    // The hanging wall does not count on the lowest floor,
                    // the standing wall not on the roof.
                    const float b1 = k > 0 ? beta(k - 1) * g->Rslt[5] : 0.0f;
                    const float h1 = k > 0 ? g->Rslt[6] : 0.0f;
                    const float b2 = k < nF ? beta(k) * g->Rslt[7] : 0.0f;
                    const float h2 = k < nF ? g->Rslt[8] : 0.0f;
                    if (b1 * h1 + b2 * h2 > 0.1f && I > 0.0f)
                        phiW = WallInertia(setting, A, I, D, b1, h1, b2, h2) / I;
                }
            }
            // Saves the rounded slab width before the next line overwrites it.
            g->Data[30] = static_cast<int16_t>(Nearest(B));
            // The increases add up rather than multiply: 1.5 for the slab and 1.2 for the walls
            // give 1.7.
            g->Rslt[4] = FiniteFactor(phiS) + FiniteFactor(phiW) - 1.0f;
        }

    for (int p = 0; p <= nStepNum; ++p)
        for (int k = 0; k < nF; ++k) {
            WorkForCol* c = ColumnAt(p, k);
            if (!c) continue;
            float phi = 1.0f;
            if (!Steel(*c) && c->Data[4 + d] != 1 && setting > 0 &&
                (c->Rslt[8] > 0.1f || c->Rslt[10] > 0.1f)) {
                const float W = 0.1f * c->Data[1 + d];
                // Index 2 or 5 by frame direction, matching the factor stored at 16 or 17, so the
                // frames of both directions are needed to fill a column.
                const float A = c->Rslt[1], I = c->Rslt[2 + 3 * d];
                const float b1 = beta(k) * c->Rslt[7], l1 = c->Rslt[8];
                const float b2 = beta(k) * c->Rslt[9], l2 = c->Rslt[10];
                if (b1 * l1 + b2 * l2 > 0.1f && I > 0.0f)
                    phi = WallInertia(setting, A, I, W, b1, l1, b2, l2) / I;
            }
            // Written for steel and wall-bound columns as well, with the value 1.
            c->Rslt[16 + d] = FiniteFactor(phi);
        }
}

} // namespace kv6
