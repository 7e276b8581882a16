// Story checks after the seismic cases of a stress run: per story and
// rigid-floor set the lateral stiffness and weight at every grid point, the
// centres of gravity and rigidity, the eccentricity ratio Re with its factor
// Fe, the story drift, the rigidity ratio Rs with its factor Fs, the W9
// records and the extremes the route judgement tests.
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/FrameNumbering.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WallAxialForce.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cmath>

namespace kv6 {

namespace {

// Below these a sum or a stiffness counts as none.
constexpr float kNoWeight = 0.001f;
constexpr float kNoStiff = 0.001f;
// Eccentricity ratio of a story that has an eccentricity but no torsional
// stiffness: large and finite, so that it fails every limit.
constexpr float kNoTorsionRe = 99.99f;

float GetSingle(int i) {
    return std::bit_cast<float>(CalcCond2[i]);
}
void SetSingle(int i, float v) {
    CalcCond2[i] = std::bit_cast<int32_t>(v);
}

float Fe(float re) {
    if (re < 0.15f) return 1.0f;
    if (re <= 0.3f) return 1.0f + 0.5f * (re - 0.15f) / 0.15f;
    return 1.5f;
}

// The local story table read from W5: items 0 to 15 per floor, and 16 to
// 30 when the file holds the second part.
using TStoryTable = std::vector<std::array<float, 31>>;

TStoryTable ReadStoryTable() {
    const int e = JikuKaiNum[2];
    TStoryTable S(static_cast<size_t>(e) + 2, std::array<float, 31>{});
    kv::TBinaryFile w5(kv::TIOCheck::Raise);
    w5.OpenRead(WorkFileName(kW5ELoad));
    const int32_t n = w5.ReadInt32();
    const int64_t at = ELoadTableOffset(e, n);
    const int64_t block = 4 * (int64_t(e) + 1);
    if (n < 0 || at + 16 * block > w5.Size()) workfile::BadNumber(WorkFileName(kW5ELoad));
    w5.Seek(at);
    for (int k = 0; k <= 15; ++k)
        for (int f = 0; f <= e; ++f) S[f][k] = w5.ReadSingle();
    // The constants and the flag follow; a file that ends with the table
    // has no second part.
    int32_t t = 0;
    if (at + 16 * block + 24 <= w5.Size()) {
        w5.Seek(at + 16 * block + 20);
        t = w5.ReadInt32();
    }
    // The second part exists only behind a positive flag; a file that ends
    // before it leaves items 16 to 30 at 0.
    if (t >= 1 && w5.Position() + 15 * block <= w5.Size())
        for (int k = 16; k <= 30; ++k)
            for (int f = 0; f <= e; ++f) S[f][k] = w5.ReadSingle();
    w5.Close();
    return S;
}

template <class Rec> std::vector<Rec> ReadRecords(int file, int count) {
    std::vector<Rec> v(static_cast<size_t>(std::max(count, 0)) + 1);
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(WorkFileName(file));
    const int64_t have = f.Size() / Rec::kBytes;
    for (int r = 1; r <= count && r <= have; ++r) v[r].Read(f);
    f.Close();
    return v;
}

void WriteColumns(const std::vector<TColWorkRec>& cols) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenUpdate(WorkFileName(kColumnWorkFile));
    const int64_t have = f.Size() / TColWorkRec::kBytes;
    for (size_t r = 1; r < cols.size() && int64_t(r) <= have; ++r) {
        f.Seek(int64_t(r - 1) * TColWorkRec::kBytes);
        cols[r].Write(f);
    }
    if (!f.Close()) workfile::WriteFailed(WorkFileName(kColumnWorkFile));
}

// W8 records: ten Integers each; a missing file holds none.
std::vector<std::array<int32_t, 10>> ReadZWalls() {
    std::vector<std::array<int32_t, 10>> v;
    const QString name = WorkFileName(kW8ZWall);
    if (nZWall <= 0 || !QFile::exists(name)) {
        nZWall = 0;
        return v;
    }
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(name);
    const int64_t have = f.Size() / 40;
    for (int i = 0; i < nZWall && i < have; ++i) {
        std::array<int32_t, 10> r{};
        for (int32_t& w : r) w = f.ReadInt32();
        v.push_back(r);
    }
    f.Close();
    return v;
}

// Displacement of a floor at (px, py) from its master data in KaiStory:
// X case at kStressDisp1, Y case three items on, about the master.
float DispX(int f, int c, float px, float py) {
    if (f <= 0) return 0.0f;
    const auto& s = KaiStory[f];
    const int o = c == 0 ? kStressDisp1 : kStressDisp1 + 3;
    (void)px;
    return s[o] - (s[kStressMasterY] - py) * s[o + 2] / 100.0f;
}
float DispY(int f, int c, float px, float py) {
    if (f <= 0) return 0.0f;
    const auto& s = KaiStory[f];
    const int o = c == 0 ? kStressDisp1 : kStressDisp1 + 3;
    (void)py;
    return s[o + 1] + (s[kStressMasterX] - px) * s[o + 2] / 100.0f;
}

// Whether grid point (x, y) of story f belongs to rigid-floor set nSet:
// every point does when the whole story is one set.
bool PointInSet(bool whole, int nSet, int x, int y, int f) {
    return whole || (InTwinTower(x, y, f + 1) ? 1 : 0) == nSet;
}

// Whether work record r is marked as off its floor in marks.
bool OffFloor(const std::vector<int32_t>& marks, int r) {
    return r < static_cast<int>(marks.size()) && marks[r] < 0;
}

void WriteCheckRec(kv::TBinaryFile& w9, const std::array<float, 16>& rec) {
    for (float v : rec) w9.WriteSingle(v);
}

} // namespace

std::array<int32_t, 3>& TStressAnalysis::DataTempAt(int ix, int iy) {
    if (DataTemp.size() != size_t(kMaxAxis) * kMaxAxis) DataTemp.assign(size_t(kMaxAxis) * kMaxAxis, {});
    return DataTemp[static_cast<size_t>(ix) * kMaxAxis + static_cast<size_t>(iy)];
}

void TStressAnalysis::Henshin2(float x1, float y1, float x2, float y2, float kw, float x0, float y0,
                               float& rx0, float& rx1, float& rx2, float& ry0, float& ry1, float& ry2) {
    rx0 = rx1 = rx2 = ry0 = ry1 = ry2 = 0.0f;
    const float dx = x2 - x1, dy = y2 - y1;
    if (std::abs(dy) < 0.1f) {
        rx0 = kw;
        rx1 = kw * (y1 - y0);
        rx2 = rx1 * (y1 - y0);
    } else if (std::abs(dx) < 0.1f) {
        ry0 = kw;
        ry1 = kw * (x1 - x0);
        ry2 = ry1 * (x1 - x0);
    } else {
        // cos^2 of the element's angle without the tangent.
        const float c2 = dx * dx / (dx * dx + dy * dy);
        rx0 = c2 * kw;
        const float ym = (y1 + y2) / 2.0f - y0;
        rx1 = ym * rx0;
        rx2 = ym * rx1;
        ry0 = kw - rx0;
        const float xm = (x1 + x2) / 2.0f - x0;
        ry1 = xm * ry0;
        ry2 = xm * ry1;
    }
}

bool TStressAnalysis::Henshin1(int nCount, float W, float X, float Y, std::array<float, 16>& rec) {
    rec.fill(0.0f);
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    const int count = std::clamp(nCount, 0, static_cast<int>(ZWallElems.size()));
    const auto fail = [&](int code) {
        rec.fill(0.0f);
        AddCheckMessage(code, -1, -1, fCalc.Load().TargetKai, -1);
        fCalc.bFatalErr = true;
        return false;
    };
    const auto moved = [](int ix, int iy) { return NodeInfo[ix][iy][kNodeMoveDir] != 0; };
    // Walls and braces of the points: (start, end, K, X element).
    struct TElem {
        int x1, y1, x2, y2;
        float k;
        bool xDir;
    };
    std::vector<TElem> elems;
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y)
            for (int d = 0; d < 2; ++d) {
                const int span = DataTempAt(x, y)[1 + d];
                if (span <= 0) continue;
                const int x2 = d == 0 ? x + span : x, y2 = d == 0 ? y : y + span;
                if (x2 > nx || y2 > ny) continue;
                elems.push_back({x, y, x2, y2, NodeWork[x][y][3 + d], d == 0});
            }

    // 1. Centre of gravity.
    double sN = 0.0, sNx = 0.0, sNy = 0.0;
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            if (DataTempAt(x, y)[0] == 0) continue;
            const auto& n = NodeWork[x][y];
            sN += n[0], sNx += double(n[0]) * n[6], sNy += double(n[0]) * n[7];
        }
    if (W > 0.001f) sN += W, sNx += double(W) * X, sNy += double(W) * Y;
    if (sN <= kNoWeight) return fail(403);
    const double gx = sNx / sN, gy = sNy / sN;

    // 2. Centre of rigidity.
    double sKx = 0.0, sKy = 0.0, sKyx = 0.0, sKxy = 0.0;
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            if (DataTempAt(x, y)[0] == 0) continue;
            const auto& n = NodeWork[x][y];
            sKx += n[1], sKy += n[2], sKyx += double(n[2]) * n[6], sKxy += double(n[1]) * n[7];
        }
    const auto share = [&](float x1, float y1, float x2, float y2, float k, float x0, float y0, double& kx,
                           double& kx1, double& kx2, double& ky, double& ky1, double& ky2) {
        float a0, a1, a2, b0, b1, b2;
        Henshin2(x1, y1, x2, y2, k, x0, y0, a0, a1, a2, b0, b1, b2);
        kx += a0, kx1 += a1, kx2 += a2, ky += b0, ky1 += b1, ky2 += b2;
    };
    double unused = 0.0;
    for (const TElem& e : elems) {
        const auto& p1 = NodeWork[e.x1][e.y1];
        const auto& p2 = NodeWork[e.x2][e.y2];
        if (!moved(e.x1, e.y1) && !moved(e.x2, e.y2)) {
            if (e.xDir)
                sKx += e.k, sKxy += double(e.k) * p1[7];
            else
                sKy += e.k, sKyx += double(e.k) * p1[6];
        } else {
            share(p1[6], p1[7], p2[6], p2[7], e.k, 0.0f, 0.0f, sKx, sKxy, unused, sKy, sKyx, unused);
        }
    }
    for (int i = 0; i < count; ++i) {
        const TZWallElem& w = ZWallElems[static_cast<size_t>(i)];
        share(w.x1, w.y1, w.x2, w.y2, w.k, 0.0f, 0.0f, sKx, sKxy, unused, sKy, sKyx, unused);
    }
    if (sKx <= kNoStiff || sKy <= kNoStiff) return fail(404);
    const double lx = sKyx / sKy, ly = sKxy / sKx;

    // 3. Eccentricities and the torsional stiffness about the centre of
    // rigidity.
    const double ex = std::abs(gx - lx), ey = std::abs(gy - ly);
    double tY = 0.0, tX = 0.0; // sum Ky (x - lx)^2, sum Kx (y - ly)^2
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            if (DataTempAt(x, y)[0] == 0) continue;
            const auto& n = NodeWork[x][y];
            tY += n[2] * (n[6] - lx) * (n[6] - lx);
            tX += n[1] * (n[7] - ly) * (n[7] - ly);
        }
    for (const TElem& e : elems) {
        const auto& p1 = NodeWork[e.x1][e.y1];
        const auto& p2 = NodeWork[e.x2][e.y2];
        if (!moved(e.x1, e.y1) && !moved(e.x2, e.y2)) {
            if (e.xDir)
                tX += e.k * (p1[7] - ly) * (p1[7] - ly);
            else
                tY += e.k * (p1[6] - lx) * (p1[6] - lx);
        } else {
            share(p1[6], p1[7], p2[6], p2[7], e.k, float(lx), float(ly), unused, unused, tX, unused, unused,
                  tY);
        }
    }
    for (int i = 0; i < count; ++i) {
        const TZWallElem& w = ZWallElems[static_cast<size_t>(i)];
        share(w.x1, w.y1, w.x2, w.y2, w.k, float(lx), float(ly), unused, unused, tX, unused, unused, tY);
    }
    const double KR = tX + tY;

    // 4. Elastic radii, ratios and factors.  Without torsional stiffness
    // the radius is 0: no eccentricity gives Re 0, any other a ratio that
    // fails every limit (never a division by zero).
    const double rex = KR > 0.0 ? std::sqrt(KR / sKx) : 0.0;
    const double rey = KR > 0.0 ? std::sqrt(KR / sKy) : 0.0;
    const auto ratio = [](double e, double r) -> float {
        if (r > 1.0e-6) return static_cast<float>(e / r);
        return e > 0.001 ? kNoTorsionRe : 0.0f;
    };
    const float Rex = ratio(ey, rex), Rey = ratio(ex, rey);
    rec = {0.0f,       float(gx),  float(gy), float(lx), float(ly), float(ex), float(ey), float(KR),
           float(rex), float(rey), Rex,       Rey,       Fe(Rex),   Fe(Rey),   float(tY), float(tX)};
    return true;
}

void TStressAnalysis::Gosei1(int ind) {
    const int e = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    double sum = 0.0;
    int n = 0;
    for (int i = 0; i < e; ++i) {
        if (KaiKind[i][kKaiKindFloor] != 1) continue;
        auto& s = KaiStory[i];
        const float d = s[ind];
        if (GlobalOpt[kOptDriftMethod] > 0 && d > 0.001f) s[ind + 1] = StdKaidaka[i] * 100.0f / d;
        sum += s[ind + 1];
        ++n;
    }
    if (n == 0) return;
    const double mean = sum / n;
    for (int i = 0; i < e; ++i) {
        if (KaiKind[i][kKaiKindFloor] != 1) continue;
        auto& s = KaiStory[i];
        s[ind + 2] = static_cast<float>(mean);
        // A mean of 0 (no story with a drift) leaves Rs and Fs uncomputed.
        if (mean <= 1.0e-6) continue;
        const float Rs = static_cast<float>(s[ind + 1] / mean);
        s[ind + 3] = Rs;
        s[ind + 4] = Rs < 0.6f ? 2.0f - Rs / 0.6f : 1.0f;
    }
}

std::vector<TStressAnalysis::TAddWeight> TStressAnalysis::StoryAddWeights() {
    const int e = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    std::vector<TAddWeight> out(static_cast<size_t>(e) + 1);
    const bool twin = GlobalOpt[kOptTwinTower] == 1;
    double W = 0.0, WX = 0.0, WY = 0.0;
    for (int j = e; j >= 1; --j) {
        if (!twin || j < GlobalOpt[kOptTwinFloor]) {
            LoadFloor(j, 1);
            double w = 0.0, wx = 0.0, wy = 0.0;
            const auto add = [&](int wi, int xi, int yi) {
                const double v = KaiBasic[wi];
                w += v, wx += v * KaiBasic[xi], wy += v * KaiBasic[yi];
            };
            add(kFloorWeight1, kFloorWeight1X, kFloorWeight1Y);
            if (KaiBasic[kFloorWeight2] >= 0.1) add(kFloorWeight2, kFloorWeight2X, kFloorWeight2Y);
            if (w > 0.1) W += w, WX += wx, WY += wy;
        }
        if (W > 0.0) out[static_cast<size_t>(j) - 1] = {float(W), float(WX / W), float(WY / W)};
    }
    return out;
}

// Master data of set 1 from the second part of the story table, the node
// values, the story items of the checks and the story table's items 0 to 12
// cleared, the drifts of the drift method 2 a tenth of the story above's.
void TStressAnalysis::ClearStoryChecks(std::vector<TStoryRow>& S, int nSet) {
    const int e = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    if (nSet == 1)
        for (int f = 0; f <= e; ++f) {
            S[f][13] = S[f][22];
            S[f][14] = S[f][23];
            for (int i = 1; i <= 8; ++i) KaiStory[f][i] = KaiStory[f][15 + i];
        }
    for (auto& col : NodeWork)
        for (auto& p : col)
            for (int i = 0; i <= 14; ++i) p[i] = 0.0f;
    for (int f = 0; f <= e; ++f) {
        for (int i = 9; i <= 14; ++i) KaiStory[f][i] = 0.0f;
        for (int i = 0; i <= 12; ++i) S[f][i] = 0.0f;
        S[f][13] = 0.1f * S[f + 1][13];
        S[f][14] = 0.1f * S[f + 1][14];
    }
    DataTemp.assign(size_t(kMaxAxis) * kMaxAxis, {});
}

// The columns of story f: their axial force, lateral stiffness in X and Y
// and angle at each point of the set, the frame stiffness of the story and,
// into Sf items 0 and 1, the columns' mean h / drift.  A point without a
// column of its own keeps the column it had on the story below when it is
// a point carried over (state -1).
void TStressAnalysis::StoryColumns(int f, bool whole, int nSet, const TStrMaps& maps,
                                   const std::vector<TColWorkRec>& cols, std::vector<uint8_t>& hadColumn,
                                   TStoryRow& Sf) {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    const auto had = [&](int x, int y) -> uint8_t& { return hadColumn[size_t(x) * kMaxAxis + size_t(y)]; };
    auto& story = KaiStory[f];
    double sumX = 0.0, sumY = 0.0;
    int cntX = 0, cntY = 0;
    int point = 0;
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            ++point;
            if (!PointInSet(whole, nSet, x, y, f)) continue;
            auto& n = NodeWork[x][y];
            const int row = NodeInfo[x][y][kNodeColumn];
            const int r = row >= 0 && row < static_cast<int>(ColumnInfo.size())
                              ? ColumnInfo[static_cast<size_t>(row)][kColNumber]
                              : 0;
            if (row == -1 || r < 1 || r > nW3Num || OffFloor(maps.OffFloorColumn, r)) {
                if (NodeInfo[x][y][kNodeState] == -1 && had(x, y)) {
                    n[0] = n[10], n[1] = n[11], n[2] = n[12], n[5] = n[13];
                    DataTempAt(x, y)[0] = 1;
                } else {
                    n[10] = n[11] = n[12] = n[13] = 0.0f;
                    had(x, y) = 0;
                }
                continue;
            }
            const auto& R = cols[static_cast<size_t>(r)].Rslt;
            const float phi = ColumnInfo[static_cast<size_t>(row)][kColAngle] / 100.0f;
            const double c = std::cos(phi * 3.14159265358979 / 180.0);
            const double c2 = c * c;
            const float K1 = R[51], K2 = R[52];
            n[0] = R[28];
            n[1] = static_cast<float>(c2 * K1 + (1.0 - c2) * K2);
            n[2] = static_cast<float>((1.0 - c2) * K1 + c2 * K2);
            if (R[53] > 0.1f) sumX += c * R[53], ++cntX;
            if (R[54] > 0.1f) sumY += c * R[54], ++cntY;
            n[5] = phi;
            DataTempAt(x, y)[0] = 1;
            if (MatOpt[kMatZWallDirect] == 0 && R[1] > 0.0f) {
                if (KaiBasic[kFloorRefColumnX] == point) story[kChkRefStiffX] = K1 / R[1];
                if (KaiBasic[kFloorRefColumnY] == point) story[kChkRefStiffY] = K2 / R[1];
            }
            story[kChkFrameStiffX] += n[1];
            story[kChkFrameStiffY] += n[2];
            n[10] = n[0], n[11] = n[1], n[12] = n[2], n[13] = n[5];
            had(x, y) = 1;
        }
    // Mean h / drift of the columns.
    if (cntX > 0) Sf[0] = static_cast<float>(sumX / cntX);
    if (cntY > 0) Sf[1] = static_cast<float>(sumY / cntY);
}

// The walls and braces of story f starting at the points of the set: their
// stiffness and span at the start point, their share of the story's frame
// stiffness and half of their long-term vertical force at each end.  True
// when the story has any.
bool TStressAnalysis::StoryWallsAndBraces(int f, bool whole, int nSet, const TStrMaps& maps,
                                          const std::vector<TBeamWorkRec>& girders) {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    auto& story = KaiStory[f];
    bool walls = false;
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            if (!PointInSet(whole, nSet, x, y, f)) continue;
            for (int d = 0; d < 2; ++d) {
                if (d == 0 ? x == nx : y == ny) continue;
                const int row = NodeInfo[x][y][kNodeBeamX + d];
                if (row < 0 || row >= static_cast<int>(BeamInfo.size())) continue;
                const int r = BeamInfo[static_cast<size_t>(row)][kBeamNumber];
                if (r < 1 || r > nW2Num || OffFloor(maps.OffFloorGirder, r)) continue;
                const TBeamWorkRec& g = girders[static_cast<size_t>(r)];
                const int ws = g.Data[12], bs = g.Data[13];
                if (ws + bs < 1) continue;
                const int span = ws > 0 ? ws : bs;
                const int x2 = d == 0 ? x + span : x, y2 = d == 0 ? y : y + span;
                if (span < 1 || x2 > nx || y2 > ny) continue;
                walls = true;
                const float K = g.Rslt[44];
                NodeWork[x][y][3 + d] = K;
                DataTempAt(x, y)[1 + d] = span;
                const float psi = g.Rslt[10];
                if (std::abs(psi) < 0.001f) {
                    story[kChkFrameStiffX + d] += K;
                } else {
                    const float cs = std::cos(psi), c2 = cs * cs;
                    story[kChkFrameStiffX + d] += c2 * K;
                    story[kChkFrameStiffY - d] += (1.0f - c2) * K;
                }
                // Half of the panel's long-term vertical force to each
                // end (compression positive).
                const float V =
                    PanelVerticalForce(&g.Rslt[22], ws >= 1 && GlobalOpt[kOptWallModel] == 1) / 2.0f;
                NodeWork[x][y][14] += V;
                NodeWork[x2][y2][14] += V;
            }
        }
    return walls;
}

// The vertical forces of the walls and braces at the points: into the
// points' weight with the wall gravity option and, with writeBack, onto the
// axial force of the column at the point.
void TStressAnalysis::WallVerticalForces(bool writeBack, std::vector<TColWorkRec>& cols) {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            auto& n = NodeWork[x][y];
            if (GlobalOpt[kOptWallGravity] == 1) n[0] += n[14];
            if (!writeBack || std::abs(n[14]) <= 0.1f) continue;
            const int row = NodeInfo[x][y][kNodeColumn];
            if (row < 0 || row >= static_cast<int>(ColumnInfo.size())) continue;
            const int r = ColumnInfo[static_cast<size_t>(row)][kColNumber];
            if (r >= 1 && r <= nW3Num) cols[static_cast<size_t>(r)].Rslt[55] += n[14];
        }
}

// The non-structural walls of story f in the set into ZWallElems, their
// stiffness into the story's wall stiffness; a wall of no stiffness is
// left out and noted once (402).
void TStressAnalysis::StoryZWalls(int f, bool whole, int nSet,
                                  const std::vector<std::array<int32_t, 10>>& zwalls) {
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    auto& story = KaiStory[f];
    ZWallElems.clear();
    float factorX = 1.0f, factorY = 1.0f;
    if (MatOpt[kMatZWallDirect] != 0) {
        story[kChkRefStiffX] = KaiBasic[kFloorZWallX] < 1 ? std::abs(KaiBasic[kFloorZWallX]) * 0.001f : 0.0f;
        story[kChkRefStiffY] = KaiBasic[kFloorZWallY] < 1 ? std::abs(KaiBasic[kFloorZWallY]) * 0.001f : 0.0f;
    } else {
        factorX = KaiBasic[kFloorZWallX] < 1 ? 1.0f : KaiBasic[kFloorZWallX] / 100.0f;
        factorY = KaiBasic[kFloorZWallY] < 1 ? 1.0f : KaiBasic[kFloorZWallY] / 100.0f;
    }
    bool noted = false;
    for (const auto& w : zwalls) {
        if (w[1] != f) continue;
        float x1, y1, x2, y2;
        if (w[0] == 1) {
            const int dir = w[3];
            const int px = dir == 0 ? w[5] : w[4], py = dir == 0 ? w[4] : w[5];
            if ((dir != 0 && dir != 1) || px < 0 || px > nx || py < 0 || py > ny) continue;
            const int row = NodeInfo[px][py][kNodeBeamX + dir];
            if (row < 0 || row >= static_cast<int>(BeamInfo.size()) ||
                BeamInfo[static_cast<size_t>(row)][kBeamSection] == -1)
                continue;
            const int span = BeamInfo[static_cast<size_t>(row)][kBeamSpan];
            const int qx = dir == 0 ? px + span : px, qy = dir == 0 ? py : py + span;
            if (span < 1 || qx > nx || qy > ny) continue;
            x1 = GetNodePos(px, py, 0) * 0.1f, y1 = GetNodePos(px, py, 1) * 0.1f;
            x2 = GetNodePos(qx, qy, 0) * 0.1f, y2 = GetNodePos(qx, qy, 1) * 0.1f;
        } else {
            if (w[7] < 10 || w[8] < 100) continue;
            x1 = float(w[3]), y1 = float(w[4]), x2 = float(w[5]), y2 = float(w[6]);
        }
        if (!whole && (InTwinTowerPos(f + 1, (x1 + x2) * 5.0f, (y1 + y2) * 5.0f) ? 1 : 0) != nSet) continue;
        const float q = float(w[2]);
        const float dx = x2 - x1, dy = y2 - y1;
        float k = 0.0f;
        if (std::abs(dy) < 0.1f) {
            k = factorX * story[kChkRefStiffX] * q;
            if (k > 0.0001f) story[kChkZWallStiffX] += k;
        } else if (std::abs(dx) < 0.1f) {
            k = factorY * story[kChkRefStiffY] * q;
            if (k > 0.0001f) story[kChkZWallStiffY] += k;
        } else {
            const float c2 = dx * dx / (dx * dx + dy * dy), s2 = 1.0f - c2;
            k = factorX * story[kChkRefStiffX] * q * c2 + factorY * story[kChkRefStiffY] * q * s2;
            if (k > 0.0001f) story[kChkZWallStiffX] += k * c2, story[kChkZWallStiffY] += k * s2;
        }
        if (k <= 0.0001f) {
            if (!noted) AddCheckMessage(402, -1, -1, f, -1);
            noted = true;
            continue;
        }
        ZWallElems.push_back({k, x1, y1, x2, y2});
    }
}

// Centres and eccentricity of story f, without and with the walls: both
// records into W9, the centres into Sf items 4 to 7 and the eccentricity
// ratios into the extremes.  False when Henshin1 failed.
bool TStressAnalysis::StoryEccentricity(int f, const TAddWeight& aw, TStoryRow& Sf, kv::TBinaryFile& w9) {
    fCalc.Load().TargetKai = f;
    std::array<float, 16> rec{};
    if (!Henshin1(0, aw.W, aw.X, aw.Y, rec)) return false;
    WriteCheckRec(w9, rec);
    Sf[4] = Sf[6] = rec[3];
    Sf[5] = Sf[7] = rec[4];
    if (!ZWallElems.empty()) {
        if (!Henshin1(static_cast<int>(ZWallElems.size()), aw.W, aw.X, aw.Y, rec)) return false;
        Sf[6] = rec[3];
        Sf[7] = rec[4];
    }
    WriteCheckRec(w9, rec);
    for (int d = 0; d < 2; ++d) {
        const float re = rec[10 + d];
        if (KaiKind[f][kKaiKindFloor] == 1) MaxHenshin[d] = std::max(MaxHenshin[d], re);
        if (re > GetSingle(15 + d)) {
            SetSingle(15 + d, re);
            CalcCond[kSumMaxReStoryX + d] = f;
        }
    }
    return true;
}

// Story drifts at the centres of rigidity (dx0, dy0 without, dx1, dy1 with
// the walls, reduced by their share of the stiffness) and the mean h /
// drift raised by the walls into S items 2 and 3.
std::vector<std::array<float, 4>> TStressAnalysis::StoryDrifts(std::vector<TStoryRow>& S) {
    const int e = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    const int mode = GlobalOpt[kOptDriftMethod];
    std::vector<std::array<float, 4>> drift(static_cast<size_t>(e) + 1); // dx0, dy0, dx1, dy1
    const auto reduce = [](float d, float k, float kz) { return k + kz > kNoStiff ? d * k / (k + kz) : d; };
    for (int i = 0; i < e; ++i) {
        auto& s = KaiStory[i];
        auto& dr = drift[static_cast<size_t>(i)];
        if (mode == 1) {
            const auto at = [&](float px, float py, float& dx, float& dy) {
                dx = std::abs(DispX(i + 1, 0, px, py) - DispX(i, 0, px, py));
                dy = std::abs(DispY(i + 1, 1, px, py) - DispY(i, 1, px, py));
            };
            at(S[i][4], S[i][5], dr[0], dr[1]);
            at(S[i][6], S[i][7], dr[2], dr[3]);
        } else if (mode == 2) {
            dr = {S[i][13], S[i][14], S[i][13], S[i][14]};
        }
        if (mode == 1 || mode == 2) {
            dr[2] = reduce(dr[2], s[kChkFrameStiffX], s[kChkZWallStiffX]);
            dr[3] = reduce(dr[3], s[kChkFrameStiffY], s[kChkZWallStiffY]);
        }
        // The columns' mean h / drift, raised by the walls' share of the
        // stiffness; nothing when the frame has no stiffness.
        if (s[kChkFrameStiffX] > kNoStiff)
            S[i][2] = (s[kChkFrameStiffX] + s[kChkZWallStiffX]) * S[i][0] / s[kChkFrameStiffX];
        if (s[kChkFrameStiffY] > kNoStiff)
            S[i][3] = (s[kChkFrameStiffY] + s[kChkZWallStiffY]) * S[i][1] / s[kChkFrameStiffY];
        s[kChkZWallStiffX] = s[kChkRefStiffX];
        s[kChkZWallStiffY] = s[kChkRefStiffY];
    }
    return drift;
}

// Rigidity ratios and the drift records, pass 0 (without the walls) then
// pass 1 (with them), with the extremes of the drift angle and Rs.
void TStressAnalysis::WriteDriftRecords(const TStrMaps& maps, const std::vector<TStoryRow>& S,
                                        const std::vector<std::array<float, 4>>& drift, kv::TBinaryFile& w9) {
    const int e = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < e; ++i) {
            auto& s = KaiStory[i];
            for (int k = 1; k <= 12; ++k) s[k] = 0.0f;
            s[kChkDriftX] = std::abs(drift[static_cast<size_t>(i)][2 * p]);
            s[kChkDriftY] = std::abs(drift[static_cast<size_t>(i)][2 * p + 1]);
            s[kChkRsX] = S[i][2 * p];
            s[kChkRsY] = S[i][2 * p + 1];
        }
        Gosei1(kChkDriftX);
        Gosei1(kChkDriftY);
        for (int i = 0; i < e; ++i) {
            const auto& s = KaiStory[i];
            std::array<float, 16> rec{};
            for (int k = 1; k <= 14; ++k) rec[k] = s[k];
            rec[0] = StdKaidaka[i] * 100.0f;
            const float angle[2] = {i < 50 ? maps.DriftX[i] : 0.0f, i < 50 ? maps.DriftY[i] : 0.0f};
            rec[6] = angle[0];
            rec[12] = angle[1];
            rec[15] = 0.0f;
            WriteCheckRec(w9, rec);
            const bool general = KaiKind[i][kKaiKindFloor] == 1;
            for (int d = 0; d < 2; ++d) {
                if (p == 0) {
                    if (angle[d] > GetSingle(13 + d)) SetSingle(13 + d, angle[d]);
                    if (!general) continue;
                    if (angle[d] <= 0.00001f)
                        AddCheckMessage(429 + d, -1, -1, i, -1);
                    else
                        MinDispT[d] = std::min(MinDispT[d], 1.0f / angle[d]);
                } else if (general && (d == 0 ? s[kChkMeanRsX] : s[kChkMeanRsY]) > 1.0e-6f) {
                    // Rs of a story counts once the mean rs is known.
                    const float Rs = d == 0 ? s[kChkRigidityX] : s[kChkRigidityY];
                    MinGosei[d] = std::min(MinGosei[d], Rs);
                    if (Rs < GetSingle(17 + d)) {
                        SetSingle(17 + d, Rs);
                        CalcCond[kSumMinRsStoryX + d] = i;
                    }
                }
            }
        }
    }
}

bool TStressAnalysis::PostStr2(const TStrMaps& maps, int nSet, kv::TBinaryFile& w9) {
    const int e = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    const bool twin = GlobalOpt[kOptTwinTower] == 1;
    const int twinFloor = GlobalOpt[kOptTwinFloor];

    // Story table, master data of the set, cleared tables.
    TStoryTable S = ReadStoryTable();
    ClearStoryChecks(S, nSet);

    // Additional weights.
    const std::vector<TAddWeight> addW = StoryAddWeights();

    std::vector<TBeamWorkRec> girders = ReadRecords<TBeamWorkRec>(kBeamWorkFile, nW2Num);
    std::vector<TColWorkRec> cols = ReadRecords<TColWorkRec>(kColumnWorkFile, nW3Num);
    const auto zwalls = ReadZWalls();
    std::vector<uint8_t> hadColumn(size_t(kMaxAxis) * kMaxAxis, 0);

    // Stories.
    for (int f = 0; f < e; ++f) {
        LoadFloor(f, 1);
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y) {
                auto& n = NodeWork[x][y];
                for (int i = 0; i <= 7; ++i) n[i] = 0.0f;
                n[14] = 0.0f;
                DataTempAt(x, y) = {0, 0, 0};
            }
        const bool whole = !twin || f + 1 < twinFloor;
        StoryColumns(f, whole, nSet, maps, cols, hadColumn, S[f]);
        const bool walls = StoryWallsAndBraces(f, whole, nSet, maps, girders);
        // Coordinates (cm).
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y) {
                NodeWork[x][y][6] = GetNodePos(x, y, 0) * 0.1f;
                NodeWork[x][y][7] = GetNodePos(x, y, 1) * 0.1f;
            }
        if (walls) WallVerticalForces(nSet == 0 || !whole, cols);
        StoryZWalls(f, whole, nSet, zwalls);
        if (!StoryEccentricity(f, addW[static_cast<size_t>(f)], S[f], w9)) {
            WriteColumns(cols);
            DataTemp.clear();
            ZWallElems.clear();
            return false;
        }
    }
    WriteColumns(cols);
    ZWallElems.clear();

    const std::vector<std::array<float, 4>> drift = StoryDrifts(S);
    WriteDriftRecords(maps, S, drift, w9);
    DataTemp.clear();
    return true;
}

} // namespace kv6
