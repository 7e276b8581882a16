// Self-weights of the load calculation: the weight breakdown of the floors,
// the columns and the walls and braces on girders of a frame, the girders'
// own weight as load terms, the walls on slabs (W8), and the additional
// member loads on girders.
#include "calc/GirderLoads.h"
#include "calc/LoadTerms.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

// A number of the frame or of a girder that points outside its table ends
// the run like an unreadable work file.
[[noreturn]] void BadFrameData(int file) {
    workfile::BadNumber(WorkFileName(file));
}

const FrameNode& Cell(int p, int k) {
    return FrameData[p][k];
}
float Coord(int p, int k) {
    return static_cast<float>(FrameData[p][k][kFramePos]);
}
float Level(int p, int k) {
    return static_cast<float>(FrameData[p][k][kFrameLevel]);
}

// Work record of the girder or column of a frame cell, nullptr when none.
WorkForBeam* GirderAt(int p, int k) {
    if (p < 0 || p > nStepNum || k < 0 || k > JikuKaiNum[2]) return nullptr;
    const int slot = Cell(p, k)[kFrameBeam];
    if (slot < 0) return nullptr;
    if (slot >= static_cast<int>(WorkBeam.size())) BadFrameData(kFramesFile);
    return &WorkBeam[slot];
}
WorkForCol* ColumnAt(int p, int k) {
    if (p < 0 || p > nStepNum || k < 0 || k > JikuKaiNum[2]) return nullptr;
    const int slot = Cell(p, k)[kFrameColumn];
    if (slot < 0) return nullptr;
    if (slot >= static_cast<int>(WorkCol.size())) BadFrameData(kFramesFile);
    return &WorkCol[slot];
}

// End position of the girder starting at (p, k).
int GirderEnd(int p, int k) {
    const int q = p + Cell(p, k)[kFrameBeamLen];
    if (q <= p || q > nStepNum) BadFrameData(kFramesFile);
    return q;
}

bool Odd(int v) {
    return (v & 1) != 0;
}

// Storey height above floor k (cm) at position p: the height plus the
// vertical offsets of the two nodes.
float WallHeight(int p, int k) {
    return 0.1f * (SpanLen[2][k + 1] + Level(p, k + 1) - Level(p, k));
}

// Ratio of a wall's or brace's inclined length to its height, from the
// out-of-plane moves of its ends between floor k and k + 1.  Heights below
// 0.1 cm give 1.
template <class MoveFn> float Inclination(MoveFn move, int p1, int p2, int k, float H) {
    const int d1 = move(p1, k + 1) - move(p1, k), d2 = move(p2, k + 1) - move(p2, k);
    if (d1 == 0 && d2 == 0) return 1.0f;
    if (H < 0.1f) return 1.0f;
    const float a = 0.1f * static_cast<float>(d1 + d2) / 2.0f;
    return std::sqrt(a * a + H * H) / H;
}

// The girder of floor k + 1 above position p: the one starting there, else
// the first starting left of p and reaching beyond it.
int GirderAbove(int p, int k) {
    if (k + 1 > JikuKaiNum[2]) return -1;
    if (Cell(p, k + 1)[kFrameBeam] >= 0) return p;
    for (int q = 0; q < p; ++q)
        if (Cell(q, k + 1)[kFrameBeam] >= 0 && q + Cell(q, k + 1)[kFrameBeamLen] > p) return q;
    return -1;
}

// Offsets of the moved node at frame position p of floor k (mm, X and Y);
// none outside the table.
std::array<int16_t, 2> FrameMove(TLoadStage& load, int p, int k) {
    const int nY = JikuKaiNum[1];
    const bool xFrame = nStrStat == 0;
    const int ix = xFrame ? p : load.TargetFrame - nY - 1;
    const int iy = xFrame ? load.TargetFrame : p;
    if (ix < 0 || ix > JikuKaiNum[0] || iy < 0 || iy > nY || k < 0 || k > JikuKaiNum[2]) return {0, 0};
    const size_t at = (size_t(k) * size_t(JikuKaiNum[0] + 1) + size_t(ix)) * size_t(nY + 1) + size_t(iy);
    if (at >= load.TempMove.size()) return {0, 0};
    return load.TempMove[at];
}

// Nearest integer, halves to even.
int32_t Nearest(float v) {
    return static_cast<int32_t>(std::lrint(v));
}

} // namespace

void TGirderLoads::SetELoad(int Floor, int Kind, int SubKey, float Value) {
    const int k = Floor == -1 ? fLoad.TargetKai : Floor;
    if (k < 0 || k > JikuKaiNum[2] || k >= kMaxFloor || !(Value >= 0.001f)) return;
    KaiStory[k][kStoryWeight] += Value;
    int key = (k + 100) * 100000 + Kind * 1000;
    if (Kind == 1 || ((Kind == 6 || Kind == 7) && SubKey < 1000)) key += SubKey;
    const QString name = QString::number(key);
    const int v = static_cast<int>(Value * 1000.0f);
    const int i = static_cast<int>(fLoad.ELoadName.indexOf(name));
    if (i >= 0 && i < fLoad.ELoadVal.size()) {
        fLoad.ELoadVal[i] = QString::number(fLoad.ELoadVal[i].toLongLong() + v);
    } else {
        fLoad.ELoadName.append(name);
        fLoad.ELoadVal.append(QString::number(v));
    }
}

void TGirderLoads::WriteZWall() {
    const int n = std::min<int>(nWallOnSlab, kListCount - 1);
    if (n <= 0) return;
    for (int i = 1; i <= n; ++i) {
        const auto& w = WallOnSlab[i];
        const float x1 = w[1], y1 = w[2], x2 = w[3], y2 = w[4];
        const float dx = x1 - x2, dy = y1 - y2;
        const float t = static_cast<float>(w[0]) * 0.1f;
        float len = 0.0f, A = 0.0f;
        auto& story = KaiStory[fLoad.TargetKai];
        if (std::abs(dy) < 0.1f) {
            len = std::abs(dx);
            A = t * len;
            story[kStoryZWallX] += A;
        } else if (std::abs(dx) < 0.1f) {
            len = std::abs(dy);
            A = t * len;
            story[kStoryZWallY] += A;
        } else {
            len = std::sqrt(dx * dx + dy * dy);
            A = t * len;
            const float c = (x2 - x1) / len;
            story[kStoryZWallX] += c * c * A;
            story[kStoryZWallY] += A - c * c * A;
        }
        ++nZWall;
        fLoad.ZWallFile.Seek(fLoad.ZWallFile.Size());
        const int32_t rec[10] = {0,           fLoad.TargetKai, Nearest(A), Nearest(x1),  Nearest(y1),
                                 Nearest(x2), Nearest(y2),     Nearest(t), Nearest(len), 0};
        for (int32_t v : rec) fLoad.ZWallFile.WriteInt32(v);
        ++CalcCond[kSumZWallRecords];
    }
}

void TGirderLoads::CalcColWeight() {
    const int nF = JikuKaiNum[2];
    if (nF <= 0) return;
    for (int p = 0; p <= nStepNum; ++p) {
        std::array<bool, kMaxFloor> upper{};
        int k = 0;
        while (k < nF) {
            const WorkForCol* col = ColumnAt(p, k);
            if (!col) {
                ++k;
                continue;
            }
            const int t = k + Cell(p, k)[kFrameColumnLen];
            if (t <= k || t > nF) BadFrameData(kFramesFile);
            float len = 0.0f;
            for (int j = k; j < t; ++j) len += SpanLen[2][j + 1];
            len = (len - Level(p, k) + Level(p, t)) * 0.1f;
            for (int j = k + 1; j <= t; ++j) upper[j] = true;
            const auto mt = FrameMove(fLoad, p, t), mk = FrameMove(fLoad, p, k);
            const float dx = float(mt[0] - mk[0]), dy = float(mt[1] - mk[1]);
            if (dx != 0.0f || dy != 0.0f) {
                const float m = 0.1f * std::sqrt(dx * dx + dy * dy);
                len = std::sqrt(len * len + m * m);
            }
            const float w = col->Rslt[0];
            const float half = w * len / 2.0f / 1000.0f;
            NodeWork[p][k][0] += half;
            NodeWork[p][t][0] += half;
            fCalc.SetELoad(k, 2, 0, half);
            fCalc.SetELoad(t, 3, 0, half);
            // The part below the floor level of the lowest concrete column.
            if (!upper[k] && col->Data[0] != 1) {
                const float below = w * 0.1f * static_cast<float>(col->Data[3]) / 1000.0f;
                NodeWork[p][k][0] += below;
                fCalc.SetELoad(k, 2, 0, below);
            }
            k = t;
        }
    }
}

void TGirderLoads::AddWallLoad(float sign, TCmq& R, double& D, float al, float a, float b, float c, float awl,
                               float bwl, float w) {
    c0.fill(0.0f);
    ltyp_00(c0, al, a, b, c, awl, bwl, w);
    for (int i = 0; i < 3; ++i) R[i] += sign * c0[i] / 100000.0f; // N.cm -> kN.m
    for (int i = 3; i < 5; ++i) R[i] += sign * c0[i] / 1000.0f;   // N -> kN
    if (fLoad.CalcDisp == 1) D += sign * dtyp_00(1, al, a, b, c, awl, bwl, w);
}

void TGirderLoads::AddWallLoadAbove(float x, float sign, const TGirdersAbove& above, float& QL, float& QR,
                                    int kind, float w, float bwl, float awl, float b, float a, float ext) {
    const float x0 = x / 10.0f;
    for (int k = 0; k < above.n; ++k) {
        if (!(above.X[k] < x0 + ext && x0 < above.X[k] + above.Len[k])) continue;
        const float len = above.Len[k];
        const float a1 = x0 + a - above.X[k];
        c0.fill(0.0f);
        ltyp_00(c0, len, a1, b, len - a1 - b, awl, bwl, w);
        if (kind != 3) {
            const int slot = above.Beam[k];
            if (slot < 0 || slot >= static_cast<int>(WorkBeam.size())) BadFrameData(kFramesFile);
            auto& r = WorkBeam[slot].Rslt;
            for (int i = 0; i < 3; ++i) r[5 + i] += sign * c0[i] / 100000.0f;
            for (int i = 3; i < 5; ++i) r[5 + i] += sign * c0[i] / 1000.0f;
            const int m = above.Member[k];
            if (fLoad.CalcDisp == 1 && m >= 0 && m < static_cast<int>(fLoad.BeamDisp.size()))
                fLoad.BeamDisp[m] += sign * dtyp_00(1, len, a1, b, len - a1 - b, awl, bwl, w);
        }
        QL += sign * c0[3] / 1000.0f;
        QR += sign * c0[4] / 1000.0f;
    }
}

namespace {

// A strip of a wall or an opening: start from the girder's start and width
// (cm), heights below and above the wall's mid-height (cm).
struct TStrip {
    float x0, w, lower, upper;
};

// Half the depth of a column across the frame (cm); 0 without a column.
float ColumnHalfDepth(const WorkForCol* c, int dir) {
    return c ? 0.1f * static_cast<float>(c->Data[1 + dir]) / 2.0f : 0.0f;
}

// Out-of-plane moves of a frame position (Y in X frames, X in Y frames).
auto OutOfPlaneMove(TLoadStage& load, int dir) {
    return [&load, dir](int pos, int floor) { return int(FrameMove(load, pos, floor)[dir == 0 ? 1 : 0]); };
}

// The openings of the wall on girder g as strips cut from it: the wall's
// kind, its hanging code t (1 all below, 2 all above, 0 split at the
// mid-height H), the column face it starts from, its length L and clear
// length Lc, and the heights a and b a kind-3 opening keeps.
std::vector<TStrip> OpeningStrips(const WorkForBeam& g, int kind, int t, float H, float face, float L,
                                  float Lc, float a, float b) {
    const auto& D = g.Data;
    // One opening A, B, C, D (cm): offset, width, sill height, height.
    auto opening = [&](float A, float B, float C, float Dh) {
        float lo = 0.0f, hi = 0.0f;
        if (t == 1) {
            lo = Dh;
        } else if (t == 2) {
            hi = Dh;
        } else {
            // The part of the opening below the mid-height (all of it
            // when the opening ends below the mid-height).
            lo = std::clamp(H / 2.0f - C, 0.0f, std::max(Dh, 0.0f));
            hi = Dh - lo;
        }
        return TStrip{A + face, B, lo, hi};
    };
    std::vector<TStrip> openings;
    if (kind == 1 || kind == 2) {
        openings.push_back(opening(0.1f * D[5], 0.1f * D[6], 0.1f * D[7], 0.1f * D[8]));
        if (kind == 2) openings.push_back(opening(0.1f * D[16], 0.1f * D[17], 0.1f * D[18], 0.1f * D[19]));
    } else if (kind == 3) {
        const float A = 0.1f * D[5], B = 0.1f * D[6];
        const float w = D[25] == 0 ? Lc - A - B : L - A - B;
        openings.push_back(TStrip{A + face, w, a, b});
    } else if (kind == 6) {
        // An entry outside the list gives a wall without openings (the
        // wall-area pass reports it).
        const int e = D[16];
        if (e >= 1 && e <= nWallList3 && e < static_cast<int>(WallList3.size())) {
            const auto& row = WallList3[e];
            const int count = std::clamp<int>(row[0], 0, 6);
            for (int i = 0; i < count; ++i) {
                const int at = 1 + 4 * i;
                if (row[at + 1] == 0 || row[at + 3] == 0) break;
                openings.push_back(
                    opening(0.1f * row[at], 0.1f * row[at + 1], 0.1f * row[at + 2], 0.1f * row[at + 3]));
            }
        }
    }
    return openings;
}

} // namespace

void TGirderLoads::CalcWallWeight(int p, int k, const TGirdersAbove& above) {
    WorkForBeam* g = GirderAt(p, k);
    if (!g || k + 1 > JikuKaiNum[2]) return;
    const auto& D = g->Data;
    const int q = GirderEnd(p, k);
    const bool hasBrace = D[9] != -1;
    const int up = GirderAbove(p, k);
    const WorkForBeam* gu = up >= 0 ? GirderAt(up, k + 1) : nullptr;
    const float dU = gu ? 0.1f * static_cast<float>(gu->Data[1]) : 0.0f;
    const bool steelAbove = gu && Odd(gu->Data[0]);

    if (D[2] != -1) WallWeight(p, q, k, *g, above, dU, steelAbove);
    if (hasBrace && (Cell(p, k)[kFrameColumn] >= 0 || GlobalOpt[kOptNoBraceCheck] == 1))
        BraceWeight(p, k, *g, dU);
}

// The wall on girder g from position p to q of floor k: the wall less its
// openings as loads on the girder and hung from the girders above, then
// booked.
void TGirderLoads::WallWeight(int p, int q, int k, WorkForBeam& g, const TGirdersAbove& above, float dU,
                              bool steelAbove) {
    const auto& D = g.Data;
    const int dir = nStrStat;
    const bool hasBrace = D[9] != -1;
    const int kind = D[2];
    const float L = 0.1f * (Coord(q, k) - Coord(p, k));
    const float H = (WallHeight(p, k) + WallHeight(q, k)) / 2.0f;
    const int code = D[11];
    int t = code == 3 ? 0 : code;
    const float f = Inclination(OutOfPlaneMove(fLoad, dir), p, q, k, H);
    const WorkForCol* colL = ColumnAt(p, k);
    const WorkForCol* colR = ColumnAt(q, k);
    const float cL = ColumnHalfDepth(colL, dir), cR = ColumnHalfDepth(colR, dir);
    const bool steelL = colL && Odd(colL->Data[0]), steelR = colR && Odd(colR->Data[0]);
    const float Lc = L - cL - cR;
    const float Hc = H - dU;
    float a = 0.0f, b = 0.0f;
    if (kind == 4) {
        a = 0.1f * D[5];
        b = 0.1f * D[6];
        t = 0;
    } else if (t == 1) {
        a = Hc;
    } else if (t == 2) {
        b = Hc;
    } else {
        a = H / 2.0f;
        b = H / 2.0f - dU;
    }
    const float face = D[25] == 0 ? cL : 0.0f;
    const std::vector<TStrip> openings = OpeningStrips(g, kind, t, H, face, L, Lc, a, b);
    TStrip whole{};
    if (kind == 5) {
        whole = TStrip{0.1f * D[5] + face, 0.1f * D[6], 0.0f, 0.0f};
    } else {
        const float x0 = steelL ? 0.0f : cL;
        whole = TStrip{x0, L - x0 - (steelR ? 0.0f : cR), 0.0f, 0.0f};
    }
    whole.lower = t != 2 ? a + (t == 1 && steelAbove ? dU : 0.0f) : 0.0f;
    whole.upper = t != 1 ? b + (steelAbove ? dU : 0.0f) : 0.0f;

    const float qa =
        (static_cast<float>(D[4]) + (hasBrace ? 0.0f : static_cast<float>(D[3]) * fLoad.WallGamma[k])) /
        10000.0f; // N/cm2
    TWallSpread s;
    const float xStart = Coord(p, k);
    auto apply = [&](const TStrip& strip, float sign) {
        if (strip.w <= 0.0f) return;
        if (strip.lower > 0.0f)
            AddWallLoad(sign, s.R, s.disp, L, strip.x0, strip.w, L - strip.x0 - strip.w, strip.lower,
                        strip.lower, qa);
        if (strip.upper > 0.0f)
            AddWallLoadAbove(xStart, sign, above, s.upL, s.upR, code, qa, strip.upper, strip.upper, strip.w,
                             strip.x0, L);
    };
    apply(whole, 1.0f);
    const bool cut = kind == 1 || kind == 2 || kind == 3 || kind == 6;
    if (cut)
        for (TStrip o : openings) {
            if (t == 2) o.lower = 0.0f;
            if (t == 1) o.upper = 0.0f;
            apply(o, -1.0f);
        }

    for (float& v : s.R) v *= f;
    s.disp *= f;
    BookWallWeight(p, q, k, g, t, s, H, Hc, steelAbove);
}

// The wall's loads, scaled to its inclined length: onto the nodes (code 3)
// or the girder's terms and deflection, and the seismic weights of the two
// floors it stands between.
void TGirderLoads::BookWallWeight(int p, int q, int k, WorkForBeam& g, int t, const TWallSpread& s, float H,
                                  float Hc, bool steelAbove) {
    const auto& D = g.Data;
    const int code = D[11];
    const bool hasBrace = D[9] != -1;
    const int record = Cell(p, k)[kFrameBeamNumber];
    const TCmq& R = s.R;
    if (code == 3) {
        NodeWork[p][k][0] += R[3];
        NodeWork[q][k][0] += R[4];
        NodeWork[p][k + 1][0] += s.upL;
        NodeWork[q][k + 1][0] += s.upR;
    } else {
        for (int i = 0; i < 5; ++i) g.Rslt[5 + i] += R[i];
        if (fLoad.CalcDisp == 1 && record >= 0 && record < static_cast<int>(fLoad.BeamDisp.size()))
            fLoad.BeamDisp[record] += s.disp;
    }

    const int c = hasBrace ? 0 : D[3] / 10;
    if (t == 0) {
        fCalc.SetELoad(k, 6, c, R[3] + R[4]);
        fCalc.SetELoad(k + 1, 7, c, s.upL + s.upR);
    } else {
        const float W = t == 1 ? R[3] + R[4] : s.upL + s.upR;
        float W6 = W / 2.0f, W7 = W / 2.0f;
        if (!steelAbove && Hc >= 0.1f) {
            W7 = (Hc - H / 2.0f) * W / Hc;
            W6 = W - W7;
        }
        fCalc.SetELoad(k, 6, c, W6);
        fCalc.SetELoad(k + 1, 7, c, W7);
    }
}

// The brace in the span from position p of floor k: half its weight at
// each end of each diagonal, and the seismic weights of the two floors.
void TGirderLoads::BraceWeight(int p, int k, const WorkForBeam& g, float dU) {
    const auto& D = g.Data;
    const int dir = nStrStat;
    int p2 = p + 1;
    float cL = 0.0f, cR = 0.0f;
    if (Cell(p, k)[kFrameColumn] >= 0) {
        cL = ColumnHalfDepth(ColumnAt(p, k), dir);
        p2 = -1;
        for (int r = p + 1; r <= nStepNum; ++r)
            if (Cell(r, k)[kFrameColumn] >= 0) {
                p2 = r;
                break;
            }
        if (p2 < 0) return;
        cR = ColumnHalfDepth(ColumnAt(p2, k), dir);
    }
    if (p2 > nStepNum) return;
    const float L = 0.1f * (Coord(p2, k) - Coord(p, k));
    const float Hm = (WallHeight(p, k) + WallHeight(p2, k)) / 2.0f;
    const float f = Inclination(OutOfPlaneMove(fLoad, dir), p, p2, k, Hm);
    const float Lc = (L - cL - cR) / 100.0f, Hc = (Hm - dU) / 100.0f; // m
    float perLen = 0.0f;                                              // N/m
    const int entry = D[27];
    if (entry == 0) {
        perLen = std::trunc(0.1f * static_cast<float>(D[3]) * 7.7f);
    } else {
        if (entry < 1 || entry > nBraceList || entry >= static_cast<int>(BraceList.size()))
            BadFrameData(kBeamWorkFile);
        perLen = 0.001f * 7.7f * static_cast<float>(BraceList[entry].Data[0]);
    }
    const float W = perLen * f * std::sqrt(Lc * Lc + Hc * Hc) / 2.0f / 1000.0f;
    auto diagonal = [&](int pa, int ka, int pb, int kb) {
        NodeWork[pa][ka][0] += W;
        NodeWork[pb][kb][0] += W;
        fCalc.SetELoad(k, 8, 0, W);
        fCalc.SetELoad(k + 1, 9, 0, W);
    };
    const int type = D[9];
    if (type != 2) diagonal(p, k + 1, p2, k); // falling
    if (type != 1) diagonal(p, k, p2, k + 1); // rising
    ++DesignOptA[kDesBraces];
}

void TGirderLoads::CalcMainBeam3() {
    const int nF = JikuKaiNum[2];
    const int dir = nStrStat;
    if (nStepNum < 0 || nStepNum >= kMaxAxis || nF < 0 || nF >= kMaxFloor) BadFrameData(kFramesFile);
    auto starts = [&](int p, int k) {
        if (Cell(p, k)[kFrameNodeState] == -1 || Cell(p, k)[kFrameBeam] == -1) return false;
        // Any other negative slot is damaged frame data, never a girder.
        if (!GirderAt(p, k)) BadFrameData(kFramesFile);
        return true;
    };

    for (int k = 0; k <= nF; ++k)
        for (int p = 0; p < nStepNum; ++p) {
            if (!starts(p, k)) continue;
            WorkForBeam& g = *GirderAt(p, k);
            const int q = GirderEnd(p, k);
            const float dx = Coord(q, k) - Coord(p, k);
            const float dz = Level(q, k) - Level(p, k);
            float L = dx, kc = 1.0f;
            if (dz != 0.0f) {
                if (dx <= 0.0f || std::abs(dz) / dx > 0.267949f)
                    AddCheckMessage(220, 2, fLoad.TargetFrame, k, p);
                L = std::sqrt(dx * dx + dz * dz);
                kc = L > 0.0f ? dx / L : 1.0f;
            }
            L *= 0.001f;                  // m
            float qw = g.Rslt[0] / 10.0f; // kN/m

            // Concrete columns at the ends shorten the loaded length.
            float Cd = 0.0f, cw[2] = {0.0f, 0.0f};
            const int ends[2] = {p, q};
            for (int e = 0; e < 2; ++e) {
                const WorkForCol* col = k > 0 ? ColumnAt(ends[e], k - 1) : nullptr;
                if (!col) col = ColumnAt(ends[e], k);
                if (!col) continue;
                if (col->Data[0] != 1) Cd += 0.1f * static_cast<float>(col->Data[1 + dir]);
                cw[e] = 0.1f * static_cast<float>(col->Data[2 - dir]);
            }
            if (g.Data[0] != 1 && L > 0.01f && Cd > 0.01f) qw = qw * std::max(0.0f, L - Cd * 0.01f / 2.0f) / L;

            const int member = Cell(p, k)[kFrameBeamNumber];
            auto addUniform = [&](float w) {
                g.Rslt[5] -= w * L * L / 12.0f * kc;
                g.Rslt[6] += w * L * L / 12.0f * kc;
                g.Rslt[7] += w * L * L / 8.0f * kc;
                g.Rslt[8] += w * L / 2.0f * kc;
                g.Rslt[9] += w * L / 2.0f * kc;
                if (fLoad.CalcDisp == 1 && member >= 0 && member < static_cast<int>(fLoad.BeamDisp.size()))
                    fLoad.BeamDisp[member] += dtyp_60(L, w) * kc;
            };
            addUniform(qw);
            fCalc.SetELoad(k, 4, 0, qw * L);

            // The floor strip over the columns of a girder with floor on one side.
            const int slab = fLoad.StdSLab[k];
            if (g.Data[15] == 1 && slab >= 0 && slab <= nSlabList && slab < kListCount &&
                cw[0] + cw[1] > 0.1f) {
                const float c = std::max(cw[0], cw[1]) * 0.01f / 2.0f; // m
                const float T3 = SlabList[slab].TotalLoad[3], T4 = SlabList[slab].TotalLoad[4];
                addUniform(T3 * c / 100.0f);
                fCalc.SetELoad(k, 1, slab, T4 * c / 100.0f * L);
                KaiStory[k][kStoryArea] += c * L;
                const float node = (T3 - T4) * c / 100.0f * L / 2.0f;
                for (int e : ends) {
                    const int n = Cell(e, k)[kFrameNodeNumber];
                    if (n >= 1 && n < static_cast<int>(fLoad.NodeELoadArray.size()))
                        fLoad.NodeELoadArray[n] += node;
                }
            }

            fLoad.BeamHeight[k][0] += g.Data[1];
            fLoad.BeamHeight[k][1] += 1;
            if (k == 0) nMaxBeamData1 = std::max<int32_t>(nMaxBeamData1, g.Data[1]);
        }

    // Walls and braces on the girders, carried by the girders above.
    for (int k = 0; k < nF; ++k) {
        TGirdersAbove above;
        for (int p = 0; p < nStepNum && above.n < kMaxAxis; ++p) {
            if (!starts(p, k + 1)) continue;
            const int q = GirderEnd(p, k + 1);
            above.X[above.n] = Coord(p, k + 1) / 10.0f;
            above.Len[above.n] = (Coord(q, k + 1) - Coord(p, k + 1)) / 10.0f;
            above.Beam[above.n] = Cell(p, k + 1)[kFrameBeam];
            above.Member[above.n] = Cell(p, k + 1)[kFrameBeamNumber];
            ++above.n;
        }
        for (int p = 0; p < nStepNum; ++p) {
            if (!starts(p, k)) continue;
            const WorkForBeam& g = *GirderAt(p, k);
            if (g.Data[2] == -1 && g.Data[9] == -1) continue;
            const int q = GirderEnd(p, k);
            if (Level(p, k) == Level(q, k))
                CalcWallWeight(p, k, above);
            else
                AddCheckMessage(206, 2, fLoad.TargetFrame, k, p);
        }
    }
    for (int p = 0; p < nStepNum; ++p) {
        if (!starts(p, nF)) continue;
        const WorkForBeam& g = *GirderAt(p, nF);
        if (g.Data[2] != -1) AddCheckMessage(201, 2, fLoad.TargetFrame, nF, p);
        if (g.Data[9] != -1) AddCheckMessage(202, 2, fLoad.TargetFrame, nF, p);
    }
}

void TGirderLoads::CalcMainBeam2(float al, float ar, int BeamID, int LoadID, int nWind) {
    if (LoadID < 0 || LoadID > nMemberLoad || LoadID >= kListCount) return;
    const BeamLoad& entry = MemberLoad[LoadID];
    if (entry.UserNum <= 0) return;
    if (BeamID < 0 || BeamID >= static_cast<int>(WorkBeam.size())) BadFrameData(kBeamWorkFile);
    std::array<float, 6> R{};
    CalcAddLoad(entry, R, al);
    const float k = ar > 0.001f ? std::cos(ar) : 1.0f;
    for (int i = 0; i < 5; ++i) WorkBeam[BeamID].Rslt[5 + i] += k * R[1 + i];
    if (nWind != 0) return;
    fCalc.SetELoad(-1, 10, 0, R[4] + R[5]);
    if (fLoad.CalcDisp == 1 && BeamID < static_cast<int>(BeamInfo.size())) {
        const int member = BeamInfo[BeamID][kBeamNumber];
        if (member >= 0 && member < static_cast<int>(fLoad.BeamDisp.size()))
            fLoad.BeamDisp[member] += k * CalcAddDisp(al, entry);
    }
}

// The run's hooks of the self weights: the defaults are TGirderLoads's.
void TTheCalc::SetELoad(int Floor, int Kind, int SubKey, float Value) {
    fLoad.GirderLoads().SetELoad(Floor, Kind, SubKey, Value);
}
void TTheCalc::WriteZWall() {
    fLoad.GirderLoads().WriteZWall();
}
void TTheCalc::CalcColWeight() {
    fLoad.GirderLoads().CalcColWeight();
}
void TTheCalc::CalcMainBeam3() {
    fLoad.GirderLoads().CalcMainBeam3();
}

} // namespace kv6
