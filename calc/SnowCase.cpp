// The snow load case: the full snow on every slab panel and cantilever slab
// whose floor load is marked with snow, distributed like the floor loads,
// as a load case of its own.  The girders' load terms go to W30, the node
// loads to W32; W31 is left for the column results of the stress stage.
// Cantilever girders carry everything at their tip to their root.
//
// Units: load terms kN.m and kN, snow loads N/m2, lengths m.
#include "calc/CantiSlab.h"
#include "calc/LoadCases.h"
#include "calc/TheCalc.h"
#include "common/ListEntry.h"
#include "model/Queries.h"
#include "model/WorkFileIO.h"
#include "model/FloorFile.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kv6 {

namespace {
using workfile::CloseWritten;
using workfile::BadNumber;
using workfile::CreateZeros;

// The zero files are created with these record sizes, while the access below works in 4 * N bytes,
// so both have to agree: 16 Singles for W30 and 6 for W32.
constexpr int kBeamRec = TCaseBeamRec::kBytes; // W30
constexpr int kColRec = TCaseColRec::kBytes;   // W31
constexpr int kNodeRec = TCaseNodeRec::kBytes; // W32




// Records are numbered from 1: record 3 of 16 Singles starts at byte 2 * 64 = 128. Number 0 would
// seek before the file's start, so callers check the number first.
template <int N> std::array<float, N> ReadRec(kv::TBinaryFile& f, int n) {
    std::array<float, N> v{};
    f.Seek(int64_t(n - 1) * 4 * N);
    f.ReadSingles(v);
    return v;
}
// Replaces the whole record, so a caller that wants to add to it must read it first and write all
// N values back.
template <int N> void WriteRec(kv::TBinaryFile& f, int n, const std::array<float, N>& v) {
    f.Seek(int64_t(n - 1) * 4 * N);
    f.WriteSingles(v);
}

// Inclination (rad) and true length (m) of the girder between two grid
// points; the level difference in mm like the plan length.
void GirderSlopeSnow(int ix1, int iy1, int ix2, int iy2, float& angle, float& length) {
    const float dx = GetNodePos(ix2, iy2, 0) - GetNodePos(ix1, iy1, 0);
    const float dy = GetNodePos(ix2, iy2, 1) - GetNodePos(ix1, iy1, 1);
    float L = std::sqrt(dx * dx + dy * dy);
    const float dz = std::abs(static_cast<float>(NodeInfo[ix1][iy1][kNodeLevel]) -
                              static_cast<float>(NodeInfo[ix2][iy2][kNodeLevel]));
    angle = 0.0f;
    // Level differences up to 0.1 mm count as horizontal, and a zero plan length is kept out of
    // the division. With L = 4000 and dz = 3000 the angle is atan(0.75) = 0.64 rad and the length
    // 5.0 m. The angle is never negative, whichever end is higher.
    if (dz > 0.1f && L > 0.0f) {
        angle = std::atan(dz / L);
        L = std::sqrt(L * L + dz * dz);
    }
    length = L * 0.001f;
}

// Girders of the current floor from every grid point (X index outer, X
// girder before Y girder, none from the last axis of its direction) with
// the grid point of their far end.
template <class F> void ForEachGirder(int floor, F fn) {
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    for (int ix = 0; ix <= nx && ix < kMaxAxis; ++ix)
        for (int iy = 0; iy <= ny && iy < kMaxAxis; ++iy)
            for (int dir = 0; dir < 2; ++dir) {
                // nx and ny are the indexes of the last axes, so a girder in X can start at ix =
                // nx - 1 at the latest.
                if (dir == 0 ? ix >= nx : iy >= ny) continue;
                const int row = NodeInfo[ix][iy][kNodeBeamX + dir];
                if (row < 0) continue;
                // The row indexes both tables, which therefore have to cover it before anything is
                // read.
                if (row >= static_cast<int>(BeamInfo.size()) || row >= static_cast<int>(WorkBeam.size()))
                    BadNumber(FloorFileName(floor));
                // A span below 1 is taken as 1, and the far end is held at the last axis: ix = 2
                // with span 3 and nx = 4 ends at 4.
                const int len = std::max<int>(BeamInfo[row][kBeamSpan], 1);
                const int ex = dir == 0 ? std::min(ix + len, nx) : ix;
                const int ey = dir == 0 ? iy : std::min(iy + len, ny);
                fn(row, dir, ix, iy, ex, ey);
            }
}

} // namespace

void TSnowLoadCase::CalcPreSnow() {
    fCalc.OutInfo(QStringLiteral("積雪時の荷重を計算しています。"), kImageNone);
    CreateZeros(kW30SnowBeam, nW2Num, kBeamRec);
    CreateZeros(kW31SnowColumn, nW3Num, kColRec);
    CreateZeros(kW32SnowNode, nW4Num, kNodeRec);
    // Cleared once for the whole building, not per floor; the loads are summed by node number and
    // picked up when the node's floor is written.
    for (auto& n : fLoad.NodeLoadArray) n = {0.0f, 0.0f};

    const int nF = JikuKaiNum[2];
    {
        kv::TBinaryFile w30(kv::TIOCheck::Raise), w32(kv::TIOCheck::Raise);
        w30.OpenUpdate(WorkFileName(kW30SnowBeam));
        w32.OpenUpdate(WorkFileName(kW32SnowNode));
        for (int floor = 0; floor <= nF && floor < kMaxFloor; ++floor) {
            if (fLoad.SnowIndex[floor] == 0) continue;
            LoadFloor(floor, 1);
            fLoad.TargetKai = floor;
            // The girder results are added up with += later, so leftovers of the loaded floor must
            // go first. The min keeps the fill inside shorter arrays.
            for (WorkForBeam& w : WorkBeam) {
                std::fill_n(w.Data.begin(), std::min<size_t>(30, w.Data.size()), int16_t(0));
                std::fill_n(w.Rslt.begin(), std::min<size_t>(17, w.Rslt.size()), 0.0f);
            }
            for (auto& column : NodeWork)
                for (auto& v : column) std::fill_n(v.begin(), 6, 0.0f);

            CalcOneFloorSnow();

            ForEachGirder(floor, [&](int row, int dir, int ix, int iy, int ex, int ey) {
                const WorkForBeam& g = WorkBeam[row];
                // Rslt[8] and Rslt[9] are the end shears. Girders with practically no load are
                // left out, and the negated test also drops a NaN.
                if (!(g.Rslt[8] + g.Rslt[9] > 0.001f)) return;
                const int r = BeamInfo[row][kBeamNumber];
                if (r < 1 || r > nW2Num) BadNumber(FloorFileName(floor));
                auto v = ReadRec<16>(w30, r);
                // Rslt[5] to Rslt[9] hold CL, CR, M0, QL and QR, which become fields 0 to 4 of the
                // W30 record.
                for (int i = 0; i < 5; ++i) v[i] += g.Rslt[5 + i];
                WriteRec<16>(w30, r, v);
                // The end shears go to the two grid points, in slot 3 for X girders and slot 4 for
                // Y girders. CalcCantiSnow later takes them from there as part of the tip load.
                NodeWork[ix][iy][3 + dir] += v[3];
                NodeWork[ex][ey][3 + dir] += v[4];
            });
            for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
                for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
                    const GridPoint& p = NodeInfo[ix][iy];
                    const int n = p[kNodeNumber];
                    if (p[kNodeState] == -1 || n <= 0) continue;
                    if (n > nW4Num || n >= static_cast<int>(fLoad.NodeLoadArray.size()))
                        BadNumber(FloorFileName(floor));
                    auto& w = NodeWork[ix][iy];
                    // Slot 0 is the load acting directly on the node: both parts of NodeLoadArray,
                    // the second being the slab overhangs from CalcCantiSlabSnow. Slots 1 and 2
                    // receive the cantilever moments later.
                    w[0] += fLoad.NodeLoadArray[n][0] + fLoad.NodeLoadArray[n][1];
                    std::array<float, 6> v{};
                    std::copy_n(w.begin(), 6, v.begin());
                    WriteRec<6>(w32, n, v);
                }
        }
        // Both files are finished here because CalcCantiSnow opens them again by itself and reads
        // what was just written.
        CloseWritten(w30);
        CloseWritten(w32);
    }

    // Both directions count from 0, so there are (nx + 1) + (ny + 1) frames: nx = 3 and ny = 2
    // give indexes 0 to 6.
    const int frames = JikuKaiNum[0] + JikuKaiNum[1] + 1;
    for (int f = 0; f <= frames; ++f)
        if (LoadFrame(f) != 0) CalcCantiSnow();

    // A point made one with its neighbour adds its loads to the neighbour's
    // node (the point itself is no node of the frame model).
    if (nOptB > 0) {
        kv::TBinaryFile w32(kv::TIOCheck::Raise);
        w32.OpenUpdate(WorkFileName(kW32SnowNode));
        for (int floor = 0; floor <= nF && floor < kMaxFloor; ++floor) {
            LoadFloor(floor, 1);
            for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
                for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
                    const int k = KaiJikuFlag[ix][iy];
                    if (k <= 0) continue;
                    // Flag 1 points to the previous X axis, 2 to the next X axis, 3 to the next Y
                    // axis and 4 to the previous one: flag 3 at (2, 1) adds to (2, 2).
                    const int tx = k == 1 ? ix - 1 : k == 2 ? ix + 1 : ix;
                    const int ty = k == 3 ? iy + 1 : k == 4 ? iy - 1 : iy;
                    if (k > 4 || tx < 0 || ty < 0 || tx > JikuKaiNum[0] || ty > JikuKaiNum[1]) continue;
                    const int n = NodeInfo[ix][iy][kNodeNumber], m = NodeInfo[tx][ty][kNodeNumber];
                    if (n < 1 || n > nW4Num || m < 1 || m > nW4Num) BadNumber(FloorFileName(floor));
                    const auto a = ReadRec<6>(w32, n);
                    if (!(std::abs(a[0]) >= 0.01f)) continue;
                    auto b = ReadRec<6>(w32, m);
                    // Only the direct load and the two moments move. This runs after the
                    // cantilevers, so loads brought to a root are included.
                    for (int i = 0; i <= 2; ++i) b[i] += a[i];
                    WriteRec<6>(w32, m, b);
                }
        }
        CloseWritten(w32);
    }
}

void TSnowLoadCase::CalcOneFloorSnow() {
    // The floor pass comes first; the cantilever slabs are then added to the same WorkBeam results
    // and NodeLoadArray.
    fLoad.FloorLoadPass().FloorPass(kFloorPassSnowCase);
    // Cantilever slabs on the girders, on their true length and slope.
    ForEachGirder(fLoad.TargetKai, [&](int row, int, int ix, int iy, int ex, int ey) {
        if (BeamInfo[row][kBeamCanti] <= 0) return;
        float angle = 0.0f, length = 0.0f;
        GirderSlopeSnow(ix, iy, ex, ey, angle, length);
        CalcCantiSlabSnow(row, NodeInfo[ix][iy][kNodeNumber], NodeInfo[ex][ey][kNodeNumber], angle, length);
    });
}

void TSnowLoadCase::CalcCantiSlabSnow(int b, int nStart, int nEnd, float angle, float al) {
    if (b < 0 || b >= static_cast<int>(BeamInfo.size()) || b >= static_cast<int>(WorkBeam.size())) return;
    const BeamRow& row = BeamInfo[b];
    // Positive values are unloaded lengths at the girder ends, in mm. Negative ones mean that the
    // slab runs past the end: -500 gives an overhang of 0.5 m and a start at 0.
    float c = static_cast<float>(row[kBeamCantiStart]) / 1000.0f;
    float d = static_cast<float>(row[kBeamCantiEnd]) / 1000.0f;
    float oA = 0.0f, oB = 0.0f;
    if (c < -0.1f) oA = -c, c = 0.0f;
    if (d < -0.1f) oB = -d, d = 0.0f;
    // Nothing is added when the two unloaded lengths leave no loaded part of the girder; the
    // overhangs are then dropped too.
    if (al - c - d < 0.001f) return;
    const int k = ListRow(SlabName, row[kBeamCantiSlab]);
    if (k < 0 || !SlabList[k].Snow) return;
    float s = 0.0f;
    fLoad.CalcSnowLoad(angle, s);
    if (!(s > 0.1f)) return;
    // Line load in kN/m: 600 N/m2 on a slab 1500 mm wide gives 0.6 * 1.5 = 0.9.
    const float q = s / 1000.0f * (static_cast<float>(row[kBeamCantiLen]) / 1000.0f);
    float cl = 0, cr = 0, m0 = 0, ql = 0, qr = 0;
    CalcCantiSlabCmq(al, c, d, q, cl, cr, m0, ql, qr);
    // q acts on the true length, and the cosine of the slope reduces all five girder terms alike.
    const float cosA = std::cos(angle);
    auto& R = WorkBeam[b].Rslt;
    R[5] += cosA * cl;
    R[6] += cosA * cr;
    R[7] += cosA * m0;
    R[8] += cosA * ql;
    R[9] += cosA * qr;
    const auto node = [&](int n) { return n >= 1 && n < static_cast<int>(fLoad.NodeLoadArray.size()); };
    // The overhang loads the end node directly, for example 0.5 m * 0.9 kN/m = 0.45 kN, without
    // the cosine. An end without a usable node number receives nothing.
    if (oA > 0.1f && node(nStart)) fLoad.NodeLoadArray[nStart][1] += oA * q;
    if (oB > 0.1f && node(nEnd)) fLoad.NodeLoadArray[nEnd][1] += oB * q;
}

void TSnowLoadCase::CalcCantiSnow() {
    const int dir = nStrStat;
    const int nF = JikuKaiNum[2];
    // Opened at the first cantilever found, so a frame without one touches no file.
    std::optional<kv::TBinaryFile> w30, w32;
    for (int r = 0; r < nStepNum && r < kMaxAxis; ++r)
        for (int i = 0; i <= nF && i < kMaxFloor; ++i) {
            if (fLoad.SnowIndex[i] == 0) continue;
            const FrameNode& cell = FrameData[r][i];
            if (cell[kFrameBeam] == -1 || cell[kFrameCanti] <= 0) continue;
            const int rec = cell[kFrameBeamNumber], far = r + cell[kFrameBeamLen];
            // The far end must lie beyond the start and inside the frame, since it indexes
            // FrameData next.
            if (rec < 1 || rec > nW2Num || far <= r || far > nStepNum || far >= kMaxAxis)
                BadNumber(WorkFileName(kFramesFile));
            const int a = cell[kFrameNodeNumber], b = FrameData[far][i][kFrameNodeNumber];
            if (a < 1 || a > nW4Num || b < 1 || b > nW4Num) BadNumber(WorkFileName(kFramesFile));
            if (!w30) {
                w30.emplace(kv::TIOCheck::Raise);
                w30->OpenUpdate(WorkFileName(kW30SnowBeam));
                w32.emplace(kv::TIOCheck::Raise);
                w32->OpenUpdate(WorkFileName(kW32SnowNode));
            }
            auto g = ReadRec<16>(*w30, rec);
            auto S = ReadRec<6>(*w32, a);
            auto E = ReadRec<6>(*w32, b);
            float &CL = g[0], &CR = g[1], &M0 = g[2], &QL = g[3], &QR = g[4];
            const float len = static_cast<float>(FrameData[far][i][kFramePos] - cell[kFramePos]) / 1000.0f;
            if (cell[kFrameCanti] == 1) {
                // Root at the start, free tip at the end.
                const float P = E[0] + E[3] + E[4];
                // For 2 kN/m on 3 m, with CL = -1.5, CR = 1.5 and P = QR = 3, this gives 0 - 3 * 3
                // = -9, the full cantilever moment, and QL becomes 3 + 3 = 6.
                CL = CL + CR - len * P;
                QL += P;
                CR = M0 = QR = 0.0f;
                S[0] += QL;
                // The tip's direct load now sits at the root; leaving it here would count it
                // twice.
                E[0] = 0.0f;
                S[1 + dir] -= CL;
            } else {
                // The mirrored case, with the root at the end: the moment is positive there and
                // the start is emptied.
                const float P = S[0] + S[3] + S[4];
                CR = CL + CR + len * P;
                QR += P;
                CL = M0 = QL = 0.0f;
                E[0] += QR;
                S[0] = 0.0f;
                E[1 + dir] -= CR;
            }
            WriteRec<6>(*w32, a, S);
            WriteRec<6>(*w32, b, E);
            WriteRec<16>(*w30, rec, g);
        }
    // Both files are opened together, so testing one is enough.
    if (w30) {
        CloseWritten(*w30);
        CloseWritten(*w32);
    }
}

// The run's hook of the case: the default is the case's.
void TTheCalc::CalcPreSnow() {
    fLoad.Snow().CalcPreSnow();
}

} // namespace kv6
