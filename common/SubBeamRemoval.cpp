// Sub-beams taken out of a floor-framing pattern for one load case.
#include "common/SubBeamRemoval.h"

#include "common/SubGrid.h"

#include <algorithm>
#include <array>

namespace kv {

namespace {
constexpr int kSubBeamCount = 20; // pattern Data item: the number of sub-beams
constexpr int kSubBeamLevel = 9;  // Beam item: > 0 a cantilever sub-beam
} // namespace

int RemoveSubBeam(SubFrame& Data, int a, TSubBeamRest rest) {
    if (a >= 0 && a < kSubFrameBeams) {
        if (Data.Beam[a][kSubBeamMark] >= 0 && Data.Data[kSubBeamCount] > 0) --Data.Data[kSubBeamCount];
        Data.Beam[a].fill(0);
        Data.Beam[a][kSubBeamMark] = -1;
    }
    const int nx = Data.Data[kSubCountX], ny = Data.Data[kSubCountX + 1];
    if (nx < 0 || ny < 0) return -1;
    const int points = (nx + 2) * (ny + 2);
    struct TLine {
        bool ok = false, alongX = false;
        int i1 = 0, j1 = 0, i2 = 0, j2 = 0; // i1 <= i2, j1 <= j2
    };
    std::array<TLine, kSubFrameBeams> lines{};
    for (int k = 0; k < kSubFrameBeams; ++k) {
        const auto& b = Data.Beam[k];
        if (b[kSubBeamMark] < 0) continue;
        const int s = b[kSubBeamStart], e = b[kSubBeamEnd];
        if (s < 0 || e < 0 || s >= points || e >= points || s == e) continue;
        TLine& l = lines[k];
        SubPointPos(s, nx, l.i1, l.j1);
        SubPointPos(e, nx, l.i2, l.j2);
        if (l.j1 != l.j2 && l.i1 != l.i2) continue;
        l.alongX = l.j1 == l.j2;
        if (l.i1 > l.i2) std::swap(l.i1, l.i2);
        if (l.j1 > l.j2) std::swap(l.j1, l.j2);
        l.ok = true;
    }
    // An end rests on the border, on a sub-beam across it, or (when the rule
    // allows it) on one that continues its line.
    const auto rests = [&](int k, int i, int j) {
        if (i == 0 || j == 0 || i == nx + 1 || j == ny + 1) return true;
        const TLine& l = lines[k];
        for (int m = 0; m < kSubFrameBeams; ++m) {
            const TLine& o = lines[m];
            if (m == k || !o.ok) continue;
            if (o.alongX != l.alongX) {
                if (o.alongX ? (j == o.j1 && i >= o.i1 && i <= o.i2) : (i == o.i1 && j >= o.j1 && j <= o.j2))
                    return true;
            } else if (rest == TSubBeamRest::AcrossOrLine &&
                       (o.alongX ? (j == o.j1 && (i == o.i1 || i == o.i2))
                                 : (i == o.i1 && (j == o.j1 || j == o.j2)))) {
                // The other one starts or ends here; it lies beyond this end
                // unless the two overlap.
                const bool beyond =
                    o.alongX ? (o.i2 <= l.i1 || o.i1 >= l.i2) : (o.j2 <= l.j1 || o.j1 >= l.j2);
                if (beyond) return true;
            }
        }
        return false;
    };
    for (int k = 0; k < kSubFrameBeams; ++k) {
        const TLine& l = lines[k];
        if (!l.ok) continue;
        const bool first = rests(k, l.i1, l.j1), second = rests(k, l.i2, l.j2);
        const bool cantilever = Data.Beam[k][kSubBeamLevel] > 0;
        if (cantilever ? !(first || second) : !(first && second)) return k;
    }
    return -1;
}

void RemoveSubBeamsWithout(SubFrame& Data, const std::function<bool(int mark)>& receives, TSubBeamRest rest) {
    for (int k = 0; k < kSubFrameBeams; ++k) {
        const int mark = Data.Beam[k][kSubBeamMark];
        if (mark < 0 || (receives && receives(mark))) continue;
        // Each removal takes one slot, so the chain ends within 40 turns.
        for (int next = RemoveSubBeam(Data, k, rest), guard = 0; next >= 0 && guard < kSubFrameBeams; ++guard)
            next = RemoveSubBeam(Data, next, rest);
    }
}

} // namespace kv
