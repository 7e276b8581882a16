// Girder unbraced lengths (W19): for every girder of the current floor where
// it is braced against lateral buckling, either at the sub-beams framing into
// it (from the floor-load distribution) or at the bracing spacings of its
// section, with a chain of extension girders taken as one member recorded in
// the slot of its first girder.
#include "calc/PlaneGeometry.h"
#include "calc/TheCalc.h"
#include "model/FloorFile.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

// One W19 record: 25 SmallInt, lengths in cm.
//  [0] supports along the girder (chains: with the joints), at most 20
//  [1] left end to the first support, [2] last support to the right end,
//  [3] unbraced length at the middle (each the length when there is none)
//  [4] positions listed in [5]..[24], measured from the left end, ascending
constexpr int kLbItems = 25;
constexpr int kLbBytes = 2 * kLbItems;
constexpr int kMaxSupports = 20;
constexpr int kFirstPos = 5;
constexpr int kLastPos = kLbItems - 1;
constexpr int kMaxSpacings = 10;     // bracing spacings of a girder section (items 25..34)
constexpr int kSpacingCount = 19;    // BeamList item: number of bracing spacings
constexpr int kFirstSpacing = 25;    // BeamList item of the first spacing (mm)
constexpr int kSteelKind = 1;        // BeamList item 0 of a steel girder
constexpr float kSubBeamStep = 1.1f; // the floor pass counts a support as 1.1

using TLbRec = std::array<int16_t, kLbItems>;

[[noreturn]] void BadData(int floor) {
    workfile::BadNumber(FloorFileName(floor));
}

int16_t Nearest(double v) {
    return static_cast<int16_t>(std::clamp<double>(std::nearbyint(v), -32768.0, 32767.0));
}

int Highest(int dir) {
    return JikuKaiNum[dir == 0 ? 0 : 1];
}

// A girder of the walk: its row, direction and end points.
struct TGirder {
    int Row, Dir, X1, Y1, X2, Y2;
};

bool IsExtension(int ix, int iy, int dir) {
    return NodeInfo[ix][iy][kNodeContinuityX + dir] == 1;
}

// The girder starting at (ix, iy) along dir, or false when there is none.
bool GirderAt(int ix, int iy, int dir, int floor, TGirder& g) {
    if ((dir == 0 ? ix : iy) >= Highest(dir)) return false;
    const int row = NodeInfo[ix][iy][kNodeBeamX + dir];
    if (row < 0) return false;
    if (row >= static_cast<int>(BeamInfo.size())) BadData(floor);
    const int span = BeamInfo[row][kBeamSpan];
    const int end = (dir == 0 ? ix : iy) + span;
    if (span < 1 || end > Highest(dir)) BadData(floor);
    g = {row, dir, ix, iy, dir == 0 ? end : ix, dir == 0 ? iy : end};
    return true;
}

// Whether the girder starting at (ix, iy) along dir continues another: it is
// marked as an extension and a girder along the same direction ends there.
// A mark with no girder to continue leaves the girder a member of its own.
bool ContinuesAnother(int ix, int iy, int dir, int floor) {
    if (!IsExtension(ix, iy, dir)) return false;
    const int at = dir == 0 ? ix : iy;
    for (int i = 0; i < at; ++i) {
        TGirder g;
        if (GirderAt(dir == 0 ? i : ix, dir == 0 ? iy : i, dir, floor, g) && (dir == 0 ? g.X2 : g.Y2) == at)
            return true;
    }
    return false;
}

// Every girder of the current floor: X index outer, Y index inner, at each
// point the X girder first.
template <class F> void ForEachGirder(int floor, F fn) {
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy)
            for (int dir = 0; dir < 2; ++dir) {
                TGirder g;
                if (GirderAt(ix, iy, dir, floor, g)) fn(g);
            }
}

int64_t RecordPos(const TGirder& g, int floor) {
    const int r = BeamInfo[g.Row][kBeamNumber];
    if (r < 1 || r > nW2Num) BadData(floor);
    return int64_t(r - 1) * kLbBytes;
}

void ReadRec(kv::TBinaryFile& f, int64_t pos, TLbRec& rec) {
    f.Seek(pos);
    f.ReadInt16s(rec);
}

void WriteRec(kv::TBinaryFile& f, int64_t pos, const TLbRec& rec) {
    f.Seek(pos);
    f.WriteInt16s(rec);
}

// The last listed position of a record, 0 when none is listed.
int LastListed(const TLbRec& rec, int k) {
    return k >= kFirstPos ? rec[k] : 0;
}

// The records of the floor's girders with their supports at the sub-beams,
// every girder on its own.
void WriteSubBeamSupports(TLoadStage& stage, kv::TBinaryFile& f, int floor) {
    ForEachGirder(floor, [&](const TGirder& g) {
        if (g.Row >= static_cast<int>(WorkBeam.size())) BadData(floor);
        const auto& r = WorkBeam[g.Row].Rslt;
        TLbRec rec{};
        if (r[16] <= 0.1f) {
            const int16_t L = Nearest(stage.GetBeamLength(g.X1, g.Y1, g.X2, g.Y2));
            rec[1] = rec[2] = rec[3] = L;
        } else {
            // The floor pass counts each support as 1.1; item 0 is the
            // plain number of supports, as in the spacing mode.
            rec[0] =
                static_cast<int16_t>(std::min<double>(std::nearbyint(r[16] / kSubBeamStep), kMaxSupports));
            rec[1] = Nearest(r[11]);
            rec[2] = Nearest(r[12]);
            rec[3] = r[15] < 0.1f ? Nearest(double(r[13]) + double(r[14])) : Nearest(std::max(r[13], r[14]));
            if (g.Row < static_cast<int>(stage.TempLb.size())) {
                auto& lb = stage.TempLb[g.Row];
                const int n = std::clamp<int>(lb[0], 0, kMaxSupports);
                if (n > 0) {
                    std::sort(lb.begin() + 1, lb.begin() + 1 + n);
                    rec[4] = static_cast<int16_t>(n);
                    std::copy(lb.begin() + 1, lb.begin() + 1 + n, rec.begin() + kFirstPos);
                    // Sub-beams framing in from both sides at one point
                    // are one support: the distinct positions count.
                    rec[0] = static_cast<int16_t>(n);
                }
            }
        }
        WriteRec(f, RecordPos(g, floor), rec);
    });
}

// Chains of extension girders: one record in the slot of the first, with
// the joints and the supports of the others.
void WriteChains(TLoadStage& stage, kv::TBinaryFile& f, int floor) {
    ForEachGirder(floor, [&](const TGirder& b) {
        if (ContinuesAnother(b.X1, b.Y1, b.Dir, floor)) return;
        TGirder c;
        if (!GirderAt(b.X2, b.Y2, b.Dir, floor, c) || !IsExtension(b.X2, b.Y2, b.Dir)) return;
        const int64_t at = RecordPos(b, floor);
        TLbRec rec;
        ReadRec(f, at, rec);
        int k = std::clamp<int>(rec[4], 0, kMaxSupports) + 4;
        int gx = b.X2, gy = b.Y2;
        while (GirderAt(gx, gy, b.Dir, floor, c) && IsExtension(gx, gy, b.Dir)) {
            TLbRec next;
            ReadRec(f, RecordPos(c, floor), next);
            if (rec[0] >= kMaxSupports || k >= kLastPos) {
                // The record is full: the rest of the chain still counts
                // in its length, so the end segment is not taken short.
                gx = c.X2;
                gy = c.Y2;
                continue;
            }
            const int16_t J = Nearest(stage.GetBeamLength(b.X1, b.Y1, gx, gy));
            ++rec[0];
            ++rec[4];
            rec[++k] = J;
            const int n = std::clamp<int>(next[4], 0, kMaxSupports);
            for (int i = 0; i < n; ++i) {
                const int p = next[kFirstPos + i];
                if (p <= 0) continue;
                if (k >= kLastPos || rec[0] >= kMaxSupports) break;
                ++rec[0];
                ++rec[4];
                rec[++k] = static_cast<int16_t>(p + J);
            }
            gx = c.X2;
            gy = c.Y2;
        }
        // The whole chain.
        const int T = Nearest(stage.GetBeamLength(b.X1, b.Y1, gx, gy));
        const int last = LastListed(rec, k);
        rec[2] = static_cast<int16_t>(T - last);
        const int M = T / 2;
        if (last < M) {
            rec[3] = static_cast<int16_t>(T - last);
        } else if (M < rec[kFirstPos]) {
            rec[3] = rec[kFirstPos];
        } else {
            int q = 0;
            for (int i = kFirstPos; i <= k; ++i) {
                const int p = rec[i];
                if (q < M && M <= p) {
                    rec[3] = static_cast<int16_t>(p - q);
                    break;
                }
                q = p;
            }
        }
        WriteRec(f, at, rec);
    });
}

// The records at the bracing spacings of the sections, a chain measured as
// one girder.
void WriteSpacings(TLoadStage& stage, kv::TBinaryFile& f, int floor) {
    ForEachGirder(floor, [&](const TGirder& b) {
        if (ContinuesAnother(b.X1, b.Y1, b.Dir, floor)) return;
        const int sec = workfile::BeamListRow(b.Row);
        if (sec < 0) BadData(floor);
        const auto& entry = BeamList[sec];
        // Only a steel section holds spacings in items 19 and 25..34; the
        // same items of RC and SRC sections mean other things.
        const int n = entry[0] == kSteelKind ? std::clamp<int>(entry[kSpacingCount], 0, kMaxSpacings) : 0;

        // End of the chain.
        int ex = b.X2, ey = b.Y2;
        if (IsExtension(ex, ey, b.Dir) && NodeInfo[ex][ey][kNodeBeamX + b.Dir] >= 0) {
            const int from = (b.Dir == 0 ? ex : ey) + 1;
            for (int i = from; i <= Highest(b.Dir); ++i) {
                const int px = b.Dir == 0 ? i : ex, py = b.Dir == 0 ? ey : i;
                if (NodeInfo[px][py][kNodeState] == 0 && NodeInfo[px][py][kNodeContinuityX + b.Dir] == 0) {
                    ex = px;
                    ey = py;
                    break;
                }
            }
        }

        const float L = stage.GetBeamLength(b.X1, b.Y1, ex, ey);
        const int bound = static_cast<int>(std::trunc(L));
        TLbRec rec{};
        int B = 0;
        for (int k = 1; k <= n; ++k) {
            const int s = entry[kFirstSpacing + k - 1] / 10;
            if (s <= 0) break; // the list of spacings ends at the first empty one
            B += s;
            if (B >= bound) break;
            ++rec[0];
            rec[4 + k] = static_cast<int16_t>(B);
        }
        const int T = Nearest(L);
        if (rec[0] > 0) {
            rec[4] = rec[0];
            rec[1] = rec[kFirstPos];
            rec[2] = static_cast<int16_t>(T - rec[4 + rec[0]]);
            const int M = T / 2;
            int G = M, D = M, j = 0;
            for (int i = kFirstPos; i < kFirstPos + rec[0]; ++i) {
                const int p = rec[i];
                if (p == M) {
                    ++j;
                } else if (p < M) {
                    G = M - p;
                } else {
                    D = p - M;
                    break;
                }
            }
            rec[3] = static_cast<int16_t>(j == 0 ? G + D : std::max(G, D));
        } else {
            rec[1] = rec[2] = rec[3] = static_cast<int16_t>(T);
        }
        WriteRec(f, RecordPos(b, floor), rec);
    });
}

} // namespace

float TLoadStage::GetBeamLength(int i1, int j1, int i2, int j2) {
    const float x1 = GetNodePos(i1, j1, 0), y1 = GetNodePos(i1, j1, 1);
    const float x2 = GetNodePos(i2, j2, 0), y2 = GetNodePos(i2, j2, 1);
    double L = LineLen(x1, y1, x2, y2, -1);
    const double dz = std::abs(double(NodeInfo[i1][j1][kNodeLevel]) - double(NodeInfo[i2][j2][kNodeLevel]));
    if (dz > 0.1) L = std::sqrt(L * L + dz * dz);
    return static_cast<float>(L * 0.1);
}

void TLoadStage::WriteBeamLb() {
    const int floor = TargetKai;
    kv::TBinaryFile f;
    f.SetCheck(kv::TIOCheck::Raise);
    f.OpenUpdate(WorkFileName(kW19BeamLb));
    if (MatOpt[kMatBracingBySubBeam] == 1) {
        WriteSubBeamSupports(*this, f, floor);
        WriteChains(*this, f, floor);
    } else {
        WriteSpacings(*this, f, floor);
    }
    workfile::CloseWritten(f);
}

// The run's hook: the default is the load stage's.
void TTheCalc::WriteBeamLb() {
    fLoad.WriteBeamLb();
}

} // namespace kv6
