// Loads of the floor pass onto the girders of a span's sides: load terms of
// the segment that carries a point load, node weight shares, node loads of
// sub-beams landing on a node, sub-beam supports, and the sub-beam step of a
// floor-framing pattern.  Lengths in cm, forces in N, load terms in kN.m and
// kN.
#include "calc/FloorLoadPass.h"
#include "calc/PlaneGeometry.h"
#include "calc/Sections.h"
#include "calc/TheCalc.h"
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "common/SnowLoad.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/Queries.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv6 {

namespace {

constexpr int kMaxSegments = 10;

// Limits a segment count to what the loops may index; a negative count becomes 0, so the loops do
// nothing.
int Segments(int n) {
    return std::clamp(n, 0, kMaxSegments);
}

// A row outside WorkBeam, such as -1, gives nullptr, which callers must test.
WorkForBeam* Girder(int row) {
    if (row < 0 || row >= static_cast<int>(WorkBeam.size())) return nullptr;
    return &WorkBeam[row];
}

int32_t NearestInt(float v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

} // namespace

// End node of segment k of side n0: the next segment's start node, or the
// side's last corner.
static int SegmentEndNode(const TFloorLoadPass& c, int n0, int k) {
    // An inner segment ends where the next one starts. The last segment has no successor, so its
    // end is looked up by side: sides 0 to 3 end at corners 1, 3, 2 and 3.
    if (k < Segments(c.MainBeamNum[n0])) return c.MainBeamNodeID[n0][k + 1];
    static constexpr int kLastCorner[4] = {1, 3, 2, 3};
    return c.MainNodeID[kLastCorner[n0]];
}

// Load terms of P at a from the left end of segment k of side n0.
static void LoadOnSegment(TFloorLoadPass& c, int n0, int k, float a, float L, float P, int nStat) {
    // Adds the fixed-end moments, end shears and mid-span moment of a point load to the girder's
    // terms. For P = 9000 N at a = 200 on L = 600 cm: CL = -8 and CR = 4 kN.m, QL = 6 and QR = 3
    // kN, M0 = 9 kN.m.
    WorkForBeam* g = Girder(c.MainBeamID[n0][k]);
    if (g == nullptr || L <= 0.0f) return;
    const float b = L - a;
    const float CL = -P * a * b * b / (L * L);
    const float CR = P * a * a * b / (L * L);
    const float QL = P * b / L, QR = P * a / L;
    // The mid-span moment is taken from the half without the load, where it is simply the end
    // shear times L / 2. In the example above the load lies left of the middle, so QR is used.
    const float M0 = a / L > 0.5f ? L * QL / 2.0f : L * QR / 2.0f;
    // The terms are summed over all loads of the girder; 100000 converts N.cm to kN.m and 1000
    // converts N to kN.
    g->Rslt[5] += CL / 100000.0f;
    g->Rslt[6] += CR / 100000.0f;
    g->Rslt[7] += M0 / 100000.0f;
    g->Rslt[8] += QL / 1000.0f;
    g->Rslt[9] += QR / 1000.0f;
    const int row = c.MainBeamID[n0][k];
    if (c.Load().CalcDisp == 1 && row < static_cast<int>(BeamInfo.size())) {
        const int m = BeamInfo[row][kBeamNumber];
        if (m >= 0 && m < static_cast<int>(c.Load().BeamDisp.size()))
            c.Load().BeamDisp[m] += dtyp_50(L / 100.0, a / 100.0, b / 100.0, P / 1000.0);
    }
    // A landing sub-beam (nStat 1) also supports the girder sideways, so its position is recorded
    // unless the load is practically zero.
    if (nStat == 1 && std::abs(P) > 0.001f) c.CalcMainBeamLb(row, L, a);
}

static void AddNodeLoad(TFloorLoadPass& c, int node, float v) {
    if (node >= 1 && node < static_cast<int>(c.Load().NodeLoadArray.size()))
        c.Load().NodeLoadArray[node][1] += v;
}
static void AddNodeWeight(TFloorLoadPass& c, int node, float v) {
    if (node >= 1 && node < static_cast<int>(c.Load().NodeELoadArray.size()))
        c.Load().NodeELoadArray[node] += v;
}

// Walks along the side with c as the start of the current segment until dist falls inside one or
// on a joint. A dist at either end of the side, or beyond it, matches nothing and leaves the
// girders unchanged.
void TFloorLoadPass::CalcMainBeam1(int n0, int BeamNum, float dist, float pload, int nStat) {
    if (n0 < 0 || n0 > 3) return;
    float c = 0.0f;
    for (int k = 1; k <= Segments(BeamNum); ++k) {
        const float L = MainBeamLen[n0][k];
        // Both comparisons are strict, so a load exactly on a joint passes this test for both
        // neighbours and is caught by the joint test of the later segment.
        if (c < dist && dist < c + L) {
            LoadOnSegment(*this, n0, k, dist - c, L, pload, nStat);
            return;
        }
        // On the node where this segment starts; the side's own ends carry
        // nothing.
        if (k > 1 && std::abs(dist - c) < 0.001f) {
            // A load on a joint bends neither girder. For nStat 0 it is split into shear: 8000 N
            // adds 4 kN to the right end of the previous girder and 4 kN to the left end of this
            // one. Otherwise the node takes the full 8 kN.
            if (nStat == 0) {
                if (WorkForBeam* prev = Girder(MainBeamID[n0][k - 1])) prev->Rslt[9] += pload / 2000.0f;
                if (WorkForBeam* cur = Girder(MainBeamID[n0][k])) cur->Rslt[8] += pload / 2000.0f;
            } else {
                AddNodeLoad(*this, MainBeamNodeID[n0][k], pload / 1000.0f);
            }
            return;
        }
        c += L;
    }
}

// Like CalcMainBeam1, but the position comes from crossing the line (x1, y1)-(x2, y2) with the
// side, which also works where the side is bent. a is measured from the start of the segment that
// was hit.
void TFloorLoadPass::CalcMainBeam1Ex(int n0, float x1, float y1, float x2, float y2, float pload, int nStat) {
    if (n0 < 0 || n0 > 3) return;
    float x0 = 0.0f, y0 = 0.0f;
    int k = -1;
    SearchPosOnBeam(n0, x1, y1, x2, y2, x0, y0, k);
    if (k < 1 || k > Segments(MainBeamNum[n0])) return;
    const float a = LineLen(MainNodePos[n0][k - 1][0], MainNodePos[n0][k - 1][1], x0, y0, -1);
    const float L = MainBeamLen[n0][k];
    // A sub-beam within 0.1 cm of the segment end loads the node instead of the girder. The search
    // runs in rising order, so a joint is first tried as the end of the earlier segment.
    if (nStat == 1 && std::abs(L - a) < 0.1f) {
        AddNodeLoad(*this, SegmentEndNode(*this, n0, k), pload / 1000.0f);
        return;
    }
    if (L <= a) return;
    LoadOnSegment(*this, n0, k, a, L, pload, nStat);
}

// Collects the lateral supports of a girder for its unbraced lengths. Items 11 and 12 hold the
// shortest distance from the left and right end to a support, 13 and 14 the shortest distance from
// mid-span to a support in the left and right half, 15 marks a support near mid-span, and 16 grows
// with every call.
void TFloorLoadPass::CalcMainBeamLb(int idb, float l, float a) {
    WorkForBeam* g = Girder(idb);
    if (g == nullptr || l <= 0.0f) return;
    auto& r = g->Rslt;
    const float e = a / l, half = l / 2.0f;
    // Item 16 near zero means no support yet, so the distances are set outright; minima against
    // the initial values would be meaningless. With l = 600 and a = 200 they become 200, 400, 100
    // and 300. A second support at 400 then lowers item 12 to 200 and item 14 to 100.
    if (r[16] < 0.1f) {
        r[11] = a;
        r[12] = l - a;
        if (e <= 0.49f) {
            r[13] = half - a;
            r[14] = half;
        } else if (e >= 0.51f) {
            r[13] = half;
            r[14] = a - half;
        } else {
            // Between 49 and 51 percent of the length the support counts as standing at mid-span:
            // it belongs to neither half, so 13 and 14 keep the full half length.
            r[15] = 1.1f;
            r[13] = half;
            r[14] = half;
        }
    } else {
        r[11] = std::min(r[11], a);
        r[12] = std::min(r[12], l - a);
        if (e <= 0.49f)
            r[13] = std::min(r[13], half - a);
        else if (e >= 0.51f)
            r[14] = std::min(r[14], a - half);
        else
            r[15] = 1.1f;
    }
    r[16] += 1.1f;

    // Positions are stored as int16_t, so larger values are turned away before the conversion. An
    // empty TempLb means that no list is kept.
    if (a > 30000.0f || fLoad.TempLb.empty() || idb >= static_cast<int>(fLoad.TempLb.size())) return;
    auto& lb = fLoad.TempLb[idb];
    const int m = NearestInt(a);
    // Slot 0 of the list is the number of entries and slots 1 to 20 are the positions in whole cm.
    // A full list ignores further supports.
    const int n = std::clamp<int>(lb[0], 0, 20);
    if (n >= 20) return;
    for (int i = 1; i <= n; ++i)
        if (std::abs(lb[i] - m) < 10) return;
    lb[n + 1] = static_cast<int16_t>(m);
    lb[0] = static_cast<int16_t>(n + 1);
}

// Shares a weight between the two nodes of the segment it stands on, by the lever rule. 9 kN at
// 200 cm on a 600 cm segment gives 6 kN to the start node and 3 kN to the end node. On a joint the
// node takes it whole.
void TFloorLoadPass::CalcNodeELoad(int n0, int BeamNum, float dist, float pload, int nStat) {
    (void)nStat; // both kinds give the whole weight to a node they meet
    if (n0 < 0 || n0 > 3) return;
    const float W = pload / 1000.0f;
    float c = 0.0f;
    for (int k = 1; k <= Segments(BeamNum); ++k) {
        const float L = MainBeamLen[n0][k];
        if (c < dist && dist < c + L) {
            const float a = dist - c;
            AddNodeWeight(*this, MainBeamNodeID[n0][k], W * (L - a) / L);
            AddNodeWeight(*this, SegmentEndNode(*this, n0, k), W * a / L);
            return;
        }
        if (k > 1 && std::abs(dist - c) < 0.001f) {
            AddNodeWeight(*this, MainBeamNodeID[n0][k], W);
            return;
        }
        c += L;
    }
}

// Counterpart of CalcMainBeam1Ex for node weights: the same search and the same 0.1 cm limit at
// the segment end, so that load and weight of a landing sub-beam reach the same node.
void TFloorLoadPass::CalcNodeELoadEx(int n0, int BeamNum, float x1, float y1, float x2, float y2, float pload,
                                     int nStat) {
    if (n0 < 0 || n0 > 3) return;
    float x0 = 0.0f, y0 = 0.0f;
    int k = -1;
    SearchPosOnBeam(n0, x1, y1, x2, y2, x0, y0, k);
    if (k < 1 || k > Segments(BeamNum)) return;
    const float W = pload / 1000.0f;
    const float a = LineLen(MainNodePos[n0][k - 1][0], MainNodePos[n0][k - 1][1], x0, y0, -1);
    const float L = MainBeamLen[n0][k];
    if (nStat == 1 && std::abs(L - a) < 0.1f) {
        AddNodeWeight(*this, SegmentEndNode(*this, n0, k), W);
        return;
    }
    if (L <= a) return;
    // The test above guarantees a < L, so neither share is negative and L is not zero as long as a
    // is a length.
    AddNodeWeight(*this, MainBeamNodeID[n0][k], W * (L - a) / L);
    AddNodeWeight(*this, SegmentEndNode(*this, n0, k), W * a / L);
}

// Returns the first segment of the outline that the line meets. On failure nBeam is -1 and x0, y0
// are left untouched, so callers must test nBeam before using the point.
void TFloorLoadPass::SearchPosOnBeam(int nLine, float x1, float y1, float x2, float y2, float& x0, float& y0,
                                     int& nBeam) {
    nBeam = -1;
    if (nLine < 0 || nLine > 3 || MainNodeNum[nLine] < 0) return;
    // MainNodeNum inner nodes divide the side into one segment more, and segment i runs from point
    // i - 1 to point i.
    const int last = std::min(MainNodeNum[nLine] + 1, kMaxSegments);
    for (int i = 1; i <= last; ++i) {
        const auto& p = MainNodePos[nLine][i - 1];
        const auto& q = MainNodePos[nLine][i];
        float x = 0.0f, y = 0.0f;
        if (!kv::GetCrossPoint(x, y, p[0], p[1], q[0], q[1], x1, y1, x2, y2)) continue;
        // The crossing is tested against the outline segment, not against the stretch between the
        // two given points, because a sub-beam may have to be extended to reach a bent side.
        if (kv::IsOnSegment(x, y, p[0], p[1], q[0], q[1], kv::SegmentLength(p[0], p[1], q[0], q[1]))) {
            x0 = x;
            y0 = y;
            nBeam = i;
            return;
        }
    }
}

void TLoadStage::CalcSnowLoad(float aRad, float& SnowLoad) {
    SnowLoad = kv::SnowLoad(SnowOpt[kSnowUnitWeight], SnowOpt[kSnowDepth], SnowOpt[kSnowRoofSlope], aRad);
}

// Adds the end reactions of each sub-beam, in N, to the grid points in Loads, in row order:
// self-weight, then wall, then additional member load. nBeam is the index of the last row, not a
// count.
void TFloorLoadPass::CalcSubBeam(std::array<float, 100>& Loads, const std::array<int, 4>& BentSides,
                                 float HalfWidth, int nBeam, const kv::SubFrameWork& Work,
                                 const kv::SubFrame& Data) {
    const int last = std::min<int>(nBeam, kv::kSubFrameBeams - 1);
    const int nx = Data.Data[kSubCountX], ny = Data.Data[kSubCountX + 1];
    const int nPoints = std::min<int>(static_cast<int>(Loads.size()), kv::kSubGridPoints);
    const auto sectionRow = [&](int b) { return ListRow(SubBeamName, Data.Beam[b][kSubBeamMark]); };

    // Mean half-width of the pattern's sub-beams.
    float sum = 0.0f;
    int count = 0;
    for (int b = 0; b <= last; ++b) {
        if (Data.Beam[b][kSubBeamMark] == -1) continue;
        const int r = sectionRow(b);
        if (r < 0) continue;
        const auto& s = SubBeamList[r];
        // The two kinds of section store their width in different units, and both become cm here.
        // A steel width of 2000 and another width of 300 give 20 and 30 cm, so the mean half-width
        // is 12.5 cm.
        sum += s[0] == 1 ? static_cast<float>(s[3]) / 100.0f : static_cast<float>(s[2]) / 10.0f;
        ++count;
    }
    const float cw = count > 0 ? sum / static_cast<float>(count) / 2.0f : 0.0f;

    for (int b = 0; b <= last; ++b) {
        const auto& row = Data.Beam[b];
        if (row[kSubBeamMark] == -1) continue;
        const int s = row[kSubBeamStart], e = row[kSubBeamEnd];
        // The point numbers index Loads and SubGrid, so a row with an end outside the grid is
        // skipped before either is read.
        if (s < 0 || e < 0 || s >= nPoints || e >= nPoints) continue;
        int is = 0, js = 0, ie = 0, je = 0;
        SubPointPos(s, nx, is, js);
        SubPointPos(e, nx, ie, je);
        float xs = Work.SubGrid[s].x, ys = Work.SubGrid[s].y;
        float xe = Work.SubGrid[e].x, ye = Work.SubGrid[e].y;
        const bool alongX = js == je;
        // Sides met at the start and end of the row, and whether the ends lie
        // on the span outline.
        const int sideS = alongX ? 2 : 0, sideE = alongX ? 3 : 1;
        // Grid index 0 and index nx + 1 or ny + 1 are the outline of the span; everything between
        // is an inner point.
        const bool outS = alongX ? is == 0 : js == 0;
        const bool outE = alongX ? ie == nx + 1 : je == ny + 1;
        // Both searches use the unmoved grid points, so the second one does not depend on whether
        // the first has shifted the start.
        const float ox = xs, oy = ys, ex = xe, ey = ye;
        if (outS && BentSides[sideS] > 0) {
            float x0 = 0.0f, y0 = 0.0f;
            int k = -1;
            SearchPosOnBeam(sideS, ox, oy, ex, ey, x0, y0, k);
            if (k > 0) xs = x0, ys = y0;
        }
        if (outE && BentSides[sideE] > 0) {
            float x0 = 0.0f, y0 = 0.0f;
            int k = -1;
            SearchPosOnBeam(sideE, ox, oy, ex, ey, x0, y0, k);
            if (k > 0) xe = x0, ye = y0;
        }
        const int xy = Work.GridFlag ? (alongX ? 0 : 1) : -1;
        const float Lc = LineLen(xs, ys, xe, ye, xy);
        // Clear length between faces: an end on the outline loses the girder's HalfWidth, an inner
        // end the mean sub-beam half-width. 600 cm with one end of each kind, 15 and 12.5 cm,
        // leaves 572.5 cm. Only the self-weight uses it; walls and member loads use Lc.
        const float Lcl = Lc - (outS ? HalfWidth : cw) - (outE ? HalfWidth : cw);

        // Self-weight; a section that does not resolve carries none.
        const int r = sectionRow(b);
        if (r >= 0) {
            const auto& sec = SubBeamList[r];
            float w = 0.0f, ga = 0.0f, gi = 0.0f, gas = 0.0f;
            const auto f = [&](int i) { return static_cast<float>(sec[i]); };
            if (sec[0] == 1) {
                CalcS(1, 0, f(2), f(3), f(4), f(5), f(6), 0, w, ga, gi, gas);
            } else {
                // Reads the loads gathered so far: a slab is assumed when both end points already
                // carry something. The test has to come before this row's own weight is added.
                const int slab = Loads[s] >= 0.1f && Loads[e] >= 0.1f ? 1 : 0;
                CalcRC(2, 0, 0, f(2), f(3), slab, w, ga, gi, gas);
            }
            const float W = w * Lcl;
            Loads[s] += W / 2.0f;
            Loads[e] += W / 2.0f;
            fCalc.SetELoad(-1, 5, 0, W / 1000.0f);
        }

        // Wall on the sub-beam.
        if (row[kSubBeamWall] > 0) {
            // A wall needs a story above the floor, so on the top floor a message replaces the
            // load.
            if (fLoad.TargetKai >= JikuKaiNum[2]) {
                AddCheckMessage(203, -1, -1, -1, -1);
            } else {
                float Ew = 0.0f;
                if (row[kSubBeamWallThick] > 0)
                    Ew += static_cast<float>(row[kSubBeamWallThick]) *
                          static_cast<float>(KaiBasic[kFloorWallWeight]) / 100000.0f * 0.1f;
                if (row[5] > 0) Ew += static_cast<float>(row[5]) / 10000.0f;
                // Multiplying by the height turns the weight per area into a weight per cm of
                // wall, which the lines below multiply by a length to get N.
                Ew *= fLoad.KaiDaka1 * 0.1f;
                const int thick = row[kSubBeamWallThick] / 10;
                // Books one half of the wall's weight to each of two accounts, so callers pass
                // half the weight in kN: a wall of 12000 N is booked as 6 and 6.
                const auto book = [&](float v) {
                    fCalc.SetELoad(-1, 6, thick, v);
                    fCalc.SetELoad(fLoad.TargetKai + 1, 7, thick, v);
                };
                if (row[kSubBeamWall] == 2) {
                    Loads[s] += Ew * Lc / 2.0f;
                    Loads[e] += Ew * Lc / 2.0f;
                    book(Ew * Lc / 2000.0f);
                    RecordSubBeamWall(row[kSubBeamWallThick], Lc, Lc, xs, ys, xe, ye);
                } else if (row[kSubBeamWall] == 1 && Lc > 0.0f) {
                    const float a = static_cast<float>(row[kSubBeamWallStart]) / 10.0f;
                    if (a < Lc) {
                        float lw = static_cast<float>(row[kSubBeamWallLen]) / 10.0f;
                        // A wall reaching past the end is cut there: start 200 and length 500 on a
                        // 600 cm beam leave 400 cm.
                        if (a + lw > Lc) lw = Lc - a;
                        const float rr = Lc - a - lw;
                        // Lever rule about the far end with the wall's weight at its centre. For
                        // Ew = 10 N/cm, a = 100, lw = 200 and Lc = 600 cm, rr is 300 and the ends
                        // get 1333 and 667 N, together the 2000 N of the wall.
                        Loads[s] += Ew * lw * (lw + 2.0f * rr) / (2.0f * Lc);
                        Loads[e] += Ew * lw * (lw + 2.0f * a) / (2.0f * Lc);
                        book(Ew * lw / 2000.0f);
                        RecordSubBeamWall(row[kSubBeamWallThick], Lc, lw, xs, ys, xe, ye);
                    }
                }
            }
        }

        // Additional member load.
        const int ml = row[kSubBeamLoad];
        if (ml >= 0 && ml < kListCount && MemberLoad[ml].UserNum > 0) {
            std::array<float, 6> res{};
            CalcAddLoad(MemberLoad[ml], res, Lc / 100.0f);
            // Items 4 and 5 are the end reactions in kN; they are booked in kN but added to Loads
            // in N.
            fCalc.SetELoad(-1, 10, 0, res[4] + res[5]);
            Loads[s] += 1000.0f * res[4];
            Loads[e] += 1000.0f * res[5];
        }
    }
}

// Adds the wall's plan area to the story sums and appends a record to ZWallFile. The floor index
// is range-checked before KaiKind is read with it.
void TFloorLoadPass::RecordSubBeamWall(float t, float Lc, float Lw, float xs, float ys, float xe, float ye) {
    if (fLoad.bWRC || t <= 0.0f || fLoad.TargetKai < 0 || fLoad.TargetKai >= kMaxFloor ||
        KaiKind[fLoad.TargetKai][kKaiKindFloor] != 1)
        return;
    // t is in mm and Lw in cm, so 150 mm by 300 cm gives 4500 cm2.
    const float A = t / 10.0f * Lw;
    auto& story = KaiStory[fLoad.TargetKai];
    // Walls thinner than 100 mm or not longer than 99.9 cm are left out of the story sums, but
    // their record is still written below.
    if (t >= 100.0f && Lw > 99.9f) {
        if (std::abs(ys - ye) < 0.1f) {
            story[kStoryZWallX] += A;
        } else if (std::abs(xs - xe) < 0.1f) {
            story[kStoryZWallY] += A;
        } else if (Lc > 0.0f) {
            // k is the cosine of the wall's angle to X. The area is split by its square, so both
            // parts add up to A: k = 0.6 gives 0.36 A to X and 0.64 A to Y.
            const float k = (xe - xs) / Lc;
            story[kStoryZWallX] += k * k * A;
            story[kStoryZWallY] += A - k * k * A;
        }
    }
    const int32_t rec[10] = {0,
                             fLoad.TargetKai,
                             NearestInt(A),
                             NearestInt(xs),
                             NearestInt(ys),
                             NearestInt(xe),
                             NearestInt(ye),
                             NearestInt(t / 10.0f),
                             NearestInt(Lw),
                             0};
    // Seeking to the file's size appends the ten integers; the two counters must rise with each
    // record to stay in step with the file.
    fLoad.ZWallFile.Seek(fLoad.ZWallFile.Size());
    for (int32_t v : rec) fLoad.ZWallFile.WriteInt32(v);
    ++nZWall;
    ++CalcCond[kSumZWallRecords];
}

} // namespace kv6
