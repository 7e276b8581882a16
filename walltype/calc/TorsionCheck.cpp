// The torsion check of the wall-type calculation, per storey: the centre of
// gravity of the walls' axial forces, the centre of rigidity of the wall
// areas, the torsional stiffness, the elastic radii and eccentricity ratios,
// and the eccentricity correction factor of every wall and wall beam.
//
// Units: coordinates mm, areas mm2, Kr mm4 (area x distance squared),
// forces kN.  A quantity whose divisor is missing (a direction without wall
// area, a storey without walls or without axial force) stays 0, and the
// factors that depend on it stay 1.
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kvw2 {

namespace {

// Wall items.
constexpr int kTWBelow = 4, kTWAxial = 22, kTWCentreX = 24, kTWCentreY = 25, kTWArea = 37, kTWAlpha = 38;
// Wall-beam items.
constexpr int kTBWall1 = 7, kTBWall2 = 8, kTBAlpha = 44;
// KaiRslt items.
constexpr int kTRSumAw = 27, kTRGx = 36, kTRGy = 37, kTRLx = 38, kTRLy = 39, kTRKr = 43, kTRRe = 44,
              kTRRatio = 46;
// Factors at or below this are no factor (a wall outside the storeys).
constexpr float kNoAlpha = 0.01f;
constexpr float kTorNoArea = 0.1f;

bool TorIsWall(int w) {
    return w >= 1 && w <= nWallCol && w < static_cast<int>(WallColData.size());
}
void TorSetWall(int w, int item, float v) {
    if (TorIsWall(w)) WallColData[static_cast<std::size_t>(w)].SetRsltItem(item - 20, v);
}
void TorSetStorey(int row, int item, double v) {
    if (row < 0 || row >= kMaxFloor || item < 0 || item >= 50) return;
    const float f = static_cast<float>(v);
    std::memcpy(KaiWeight[static_cast<std::size_t>(row)].data() + 4 * item, &f, 4);
}

// One bearing wall of a storey.
struct TTorWall {
    int wall = 0, dir = 0;
    double N = 0, x = 0, y = 0, A = 0;
};

} // namespace

int TTheCalc::CalcNejire() {
    const int n = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    const int frames = std::min(JikuKaiNum[0] + JikuKaiNum[1] + 1, kFrameCount - 1);
    const bool correct = MatOpt[kMatEccentricity] != 0;

    for (int u = 1; u <= n; ++u) {
        std::vector<TTorWall> walls;
        for (int f = 0; f <= frames; ++f) {
            if (FrameNo[static_cast<std::size_t>(f)] <= 0) continue;
            const int dir = f > JikuKaiNum[1] ? 1 : 0;
            const int c = SegCount(f, u);
            for (int j = 1; j <= c; ++j) {
                const int w = GetFrameSeg(f, u, j, 4);
                if (GetFrameSeg(f, u, j, 2) != 1 || !TorIsWall(w)) continue;
                walls.push_back({w, dir, WallValue(w, kTWAxial), WallValue(w, kTWCentreX),
                                 WallValue(w, kTWCentreY), WallValue(w, kTWArea)});
            }
        }

        // 1: the centre of gravity; 2: the centre of rigidity, ly from the
        // X-direction walls and lx from the Y-direction walls.
        double sN = 0, sNx = 0, sNy = 0, sA[2] = {0, 0}, sAp[2] = {0, 0};
        for (const TTorWall& w : walls) {
            sN += w.N;
            sNx += w.N * w.x;
            sNy += w.N * w.y;
            sA[w.dir] += w.A;
            sAp[w.dir] += w.A * (w.dir == 0 ? w.y : w.x);
        }
        const bool hasG = sN > 0;
        const double gx = hasG ? sNx / sN : 0, gy = hasG ? sNy / sN : 0;
        const bool hasL[2] = {sA[0] > kTorNoArea, sA[1] > kTorNoArea};
        const double ly = hasL[0] ? sAp[0] / sA[0] : 0, lx = hasL[1] ? sAp[1] / sA[1] : 0;
        TorSetStorey(u, kTRGx, gx);
        TorSetStorey(u, kTRGy, gy);
        TorSetStorey(u, kTRLx, lx);
        TorSetStorey(u, kTRLy, ly);

        // 3: the torsional stiffness about the centre of rigidity, the
        // elastic radii and the eccentricity ratios (X: ey / rex, Y: ex /
        // rey).
        double Kr = 0;
        for (const TTorWall& w : walls) {
            const double r = w.dir == 0 ? ly - w.y : lx - w.x;
            Kr += w.A * r * r;
        }
        TorSetStorey(u, kTRKr, Kr);
        const double e[2] = {ly - gy, lx - gx};
        bool valid[2] = {false, false};
        double Aw[2] = {0, 0};
        for (int d = 0; d < 2; ++d) {
            Aw[d] = FloorResult(u, kTRSumAw + d);
            const bool hasRe = Kr > 0 && Aw[d] > kTorNoArea;
            const double re = hasRe ? std::sqrt(Kr / Aw[d]) : 0;
            valid[d] = hasRe && re > 0 && hasG && hasL[d];
            // Without walls (or weight) to define them the radius and the
            // ratio are not computed: -1, printed "-".
            TorSetStorey(u, kTRRe + d, hasRe ? re : -1.0);
            TorSetStorey(u, kTRRatio + d, valid[d] ? std::fabs(e[d]) / re : -1.0);
        }

        // 4: the correction factor of every wall of the storey.
        for (const TTorWall& w : walls) {
            double alpha = 1;
            if (correct && valid[w.dir]) {
                const double r = w.dir == 0 ? ly - w.y : lx - w.x;
                alpha = 1 + Aw[w.dir] * e[w.dir] / Kr * r;
            }
            TorSetWall(w.wall, kTWAlpha, static_cast<float>(alpha));
        }
    }

    // 5: every wall beam: the mean factor of its end walls and of the walls
    // standing on them.
    const int nBeams = std::min<int>(nWallBeam, static_cast<int>(WallBeamData.size()) - 1);
    const int storeyWalls = std::min<int>(nWallColMain, static_cast<int>(WallColData.size()) - 1);
    for (int i = 1; i <= nBeams; ++i) {
        if (!correct) {
            SetBeamValue(i, kTBAlpha, 1.0f);
            continue;
        }
        int ends[2] = {WallBeamData0(i, kTBWall1), WallBeamData0(i, kTBWall2)};
        for (int& e : ends)
            if (!TorIsWall(e)) e = 0;
        if (ends[1] == ends[0]) ends[1] = 0;
        double sum = 0;
        int count = 0;
        const auto take = [&](int w) {
            const float a = WallValue(w, kTWAlpha);
            if (a > kNoAlpha) {
                sum += a;
                ++count;
            }
        };
        for (int e : ends)
            if (e > 0) take(e);
        if (ends[0] > 0 || ends[1] > 0) {
            for (int w = 1; w <= storeyWalls; ++w) {
                const int below = WallColData[static_cast<std::size_t>(w)].DataItem(kTWBelow);
                if (below > 0 && (below == ends[0] || below == ends[1])) take(w);
            }
        }
        SetBeamValue(i, kTBAlpha, count > 0 ? static_cast<float>(sum / count) : 1.0f);
    }
    return 1;
}

} // namespace kvw2
