// The floor pass: the floor loads of every span's floor-framing pattern are
// carried to the girders, sub-beams and nodes.  Each slab panel is cut into
// small elements whose load goes to the nearest supporting side of the
// panel; sub-beams then hand the loads gathered at their points on to their
// ends, level by level, until everything has reached a girder or a corner
// node.  The same pass books the floor area, the seismic weights of the
// slabs and the effective slab widths of the girders.
//
// Units: model plan positions and levels in mm until the span is converted
// to cm; inside a span cm, cm2, N/cm2 and N; seismic weights in kN.
#include "calc/FloorPass.h"
#include "calc/FloorPassParts.h"

#include "calc/FloorLoadPass.h"
#include "calc/MatBase.h"
#include "calc/PlaneGeometry.h"
#include "calc/TheCalc.h"
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FrameNumbering.h"
#include "model/Queries.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace kv6 {

namespace {

using floor_pass::Cross;
using floor_pass::kMaxSideNodes;
using floor_pass::Len;

constexpr int kMaxSideGirders = 10; // girders a span side holds

// Grid rectangle of a span.
struct TSpanBox {
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Grid point of corner c.
    int CX(int c) const { return c == 0 || c == 2 ? x1 : x2; }
    int CY(int c) const { return c < 2 ? y1 : y2; }
    // Side k walks from `From` to `To` along X (sides 0, 1) or Y (2, 3) on
    // the fixed row or column.
    bool AlongX(int k) const { return k < 2; }
    int Fixed(int k) const { return k == 0 ? y1 : k == 1 ? y2 : k == 2 ? x1 : x2; }
    int From(int k) const { return AlongX(k) ? x1 : y1; }
    int To(int k) const { return AlongX(k) ? x2 : y2; }
    int PX(int k, int t) const { return AlongX(k) ? t : Fixed(k); }
    int PY(int k, int t) const { return AlongX(k) ? Fixed(k) : t; }
};

bool SpanBox(int s, TSpanBox& b) {
    if (s < 0 || s > nSpanList || s >= kSpanListCount) return false;
    const auto& sp = SpanList[s];
    b = {sp[0], sp[1], sp[2], sp[3]};
    return b.x1 >= 0 && b.y1 >= 0 && b.x1 < b.x2 && b.y1 < b.y2 && b.x2 <= JikuKaiNum[0] &&
           b.y2 <= JikuKaiNum[1] && b.x2 < kMaxAxis && b.y2 < kMaxAxis;
}

TPos NodePosMm(int ix, int iy) {
    return {GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1)};
}

TPos Developed(TPos p, float a, float b, float c, float aRad) {
    TPos q;
    PosOnPlane(p.x, p.y, a, b, c, aRad, q.x, q.y);
    return q;
}

// Inclination (rad) and true length (m) of the girder between two grid
// points.
void GetGirderSlope(int ix1, int iy1, int ix2, int iy2, float& angle, float& length) {
    const TPos s = NodePosMm(ix1, iy1), e = NodePosMm(ix2, iy2);
    float L = Len(s, e, -1);
    const float dz = std::abs(static_cast<float>(NodeInfo[ix1][iy1][kNodeLevel]) -
                              static_cast<float>(NodeInfo[ix2][iy2][kNodeLevel]));
    angle = 0.0f;
    if (dz > 0.1f && L > 0.0f) {
        angle = std::atan(dz / L);
        L = std::sqrt(L * L + dz * dz);
    }
    length = L * 0.001f;
}

} // namespace


// ---------------------------------------------------------------------------
// The floor
// ---------------------------------------------------------------------------

void TLoadStage::CalcOneFloor() {
    fFloorPass.FloorPass(kFloorPassOrdinary);
    fFloorPass.FloorGirders();
    CalcFloorSections();
    fFloorPass.FloorNodeLoads();
    CheckMemberKinds();
}

// The run's hook: the default is the load stage's.
void TTheCalc::CalcOneFloor() {
    fLoad.CalcOneFloor();
}

void TFloorLoadPass::FloorGirders() {
    // Cantilever slabs, additional member loads and wind loads of the
    // girders, along X then along Y from every grid point.
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    for (int i = 0; i <= nX && i < kMaxAxis; ++i)
        for (int j = 0; j <= nY && j < kMaxAxis; ++j)
            for (int dir = 0; dir < 2; ++dir) {
                if (dir == 0 ? i >= nX : j >= nY) continue;
                const int b = NodeInfo[i][j][kNodeBeamX + dir];
                if (b < 0 || b >= static_cast<int>(BeamInfo.size())) continue;
                const BeamRow& row = BeamInfo[b];
                const int len = std::max<int>(row[kBeamSpan], 0);
                const int ie = dir == 0 ? std::min(i + len, nX) : i;
                const int je = dir == 0 ? j : std::min(j + len, nY);
                if (row[kBeamCanti] > 0 || row[kBeamLoad] != -1) {
                    float angle = 0.0f, length = 0.0f;
                    GetGirderSlope(i, j, ie, je, angle, length);
                    if (row[kBeamCanti] > 0)
                        fLoad.CalcCantiSlab(b, NodeInfo[i][j][kNodeNumber], NodeInfo[ie][je][kNodeNumber],
                                            angle, length);
                    if (row[kBeamLoad] != -1)
                        fLoad.GirderLoads().CalcMainBeam2(length, angle, b, row[kBeamLoad], 0);
                }
                if ((row[kBeamWindLoad1] > 0 || row[kBeamWindLoad2] > 0) && fLoad.TargetKai >= 0 &&
                    fLoad.TargetKai < kMaxFloor)
                    ++fLoad.WindIndex[fLoad.TargetKai];
            }
}

void TFloorLoadPass::FloorNodeLoads() {
    // Node loads into the seismic weight of the floor (0.1 kN).
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    for (int i = 0; i <= nX && i < kMaxAxis; ++i)
        for (int j = 0; j <= nY && j < kMaxAxis; ++j) {
            const int e = NodeInfo[i][j][kNodeLoad];
            if (e == -1) continue;
            if (e < 0 || e > nNodeLoad || e >= kNodeLoadCount) continue;
            fCalc.SetELoad(-1, 10, 0, static_cast<float>(NodeLoadList[e].PLoad) / 10.0f);
        }
}

namespace {

// One span of the floor pass: its pattern made on the span's sub-grid, the
// plane of its corners, its sides' girders, all developed into the roof
// plane when the span slopes and converted to cm, then the pattern's loads
// carried by the pass.
class TFloorSpan {
public:
    TFloorSpan(TFloorLoadPass& pass, int nCase, int s, const TSpanBox& box, kv::SubFrame& pattern,
               kv::SubFrameWork& work)
        : fPass(pass), Case(nCase), Ordinary(nCase == kFloorPassOrdinary), S(s), Box(box), Pattern(pattern),
          Work(work) {}
    void Run();

private:
    TFloorLoadPass& fPass;
    const int Case;
    const bool Ordinary;
    const int S;
    const TSpanBox Box;
    kv::SubFrame& Pattern;
    kv::SubFrameWork& Work;
    TPosArray outline{};
    std::array<int, 4> same{}, bent{};
    // The plane of the span's corners (SetPlaneVal); state 0 a sloping
    // plane, others flat.
    float a = 0.0f, b = 0.0f, c = 0.0f, aRad = 0.0f;
    int state = -1;

    bool MakeGrid();
    void SetSides();
    void SetPlane();
    void Develop();
    void FindSideGirders();
    void ToCm();
    float GirderHalfWidth() const;
    void EffectiveSlabWidths(float halfWidth) const;
};

void TFloorSpan::Run() {
    if (!MakeGrid()) return;
    SetSides();
    SetPlane();
    const bool flat = state != 0;
    if (!flat) Develop();
    FindSideGirders();
    ToCm();
    const float halfWidth = GirderHalfWidth();
    EffectiveSlabWidths(halfWidth);
    fPass.CalcSubFrame(Pattern, Work, halfWidth, outline, bent, flat, aRad);
}

// The span's pattern on its sub-grid, with the corner nodes; false when the
// span takes no floor load.
bool TFloorSpan::MakeGrid() {
    const int p = NodeInfo[Box.x1][Box.y1][kNodeSlab];
    if (p < 0 || p >= kSlabInfoCount) return false;
    Pattern = SlabInfo[p];
    // The mat case spans the slabs over the sub-beams that take no
    // ground reaction (the floor file keeps them).
    if (Case == kFloorPassMatCase) RemoveMatSubBeams(Pattern);
    Work = kv::SubFrameWork{};
    for (int k = 0; k < 4; ++k) {
        const TPos q = NodePosMm(Box.CX(k), Box.CY(k));
        Work.MainGrid[k] = {q.x, q.y};
        outline[k] = q;
    }
    fPass.SetSameNode(S, same);
    // A stored division that no longer fits the span leaves it unloaded.
    if (!MakeSubGrid(Pattern, Work, false)) return false;
    for (int k = 0; k < 4; ++k) fPass.MainNodeID[k] = NodeInfo[Box.CX(k)][Box.CY(k)][kNodeNumber];
    SetCantiLine(Box.y1, Box.y2, Box.x1, Box.x2, Work);
    MakeSubView(Pattern, Work);
    MakeSlabView(Pattern, Work);
    const bool anyCanti =
        std::any_of(Work.CantiLine.begin(), Work.CantiLine.end(), [](int v) { return v != 0; });
    return !((!Ordinary || !anyCanti) && Work.SlabNum == 1 && Work.SlabMarkNum == 0 &&
             Case != kFloorPassMatCase);
}

// The span tables cleared, the side nodes set and the outline widened over
// bent sides.
void TFloorSpan::SetSides() {
    fPass.MainBeamNum.fill(0);
    fPass.MainNodeNum.fill(0);
    for (int k = 0; k < 4; ++k) {
        fPass.MainBeamID[k].fill(0);
        fPass.MainBeamNodeID[k].fill(0);
        fPass.MainBeamLen[k].fill(0.0f);
    }
    fPass.SetMainNode(S, bent);
    if (bent[0] + bent[1] + bent[2] + bent[3] >= 1) fPass.SetSubFrameOutline(S, outline, bent);
}

// The plane of the span's corners (levels in mm).
void TFloorSpan::SetPlane() {
    std::array<TPlanePoint, 4> P{};
    for (int k = 0; k < 4; ++k)
        P[k] = {Work.MainGrid[k].x, Work.MainGrid[k].y,
                static_cast<float>(NodeInfo[Box.CX(k)][Box.CY(k)][kNodeLevel])};
    if (nOptB > 0) {
        if (same[0] == 1) P[0][2] = P[1][2];
        if (same[0] == 2) P[1][2] = P[0][2];
        if (same[1] == 1) P[2][2] = P[3][2];
        if (same[1] == 2) P[3][2] = P[2][2];
        if (same[2] == 1) P[0][2] = P[2][2];
        if (same[2] == 2) P[2][2] = P[0][2];
        if (same[3] == 1) P[1][2] = P[3][2];
        if (same[3] == 2) P[3][2] = P[1][2];
    }
    // The ground pressure acts on the flat plan of the lowest floor.
    if (Case != kFloorPassMatCase) SetPlaneVal(P[0], P[1], P[2], P[3], a, b, c, aRad, state);
    if (Ordinary && state == 1) AddCheckMessage(224, 0, Box.y1, fPass.Load().TargetKai, Box.x1);
}

// Every later length and area is the true one in the roof plane.
void TFloorSpan::Develop() {
    auto dev = [&](kv::SinglePoint& q) {
        const TPos r = Developed({q.x, q.y}, a, b, c, aRad);
        q = {r.x, r.y};
    };
    for (auto& q : Work.MainGrid) dev(q);
    for (int i = 0; i <= Work.MaxPoint && i < kv::kSubGridPoints; ++i) dev(Work.SubGrid[i]);
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= fPass.MainNodeNum[k] + 1; ++i) {
            const TPos r = Developed({fPass.MainNodePos[k][i][0], fPass.MainNodePos[k][i][1]}, a, b, c, aRad);
            fPass.MainNodePos[k][i] = {r.x, r.y};
        }
    for (int i = 0; i < 4; ++i) outline[i] = Developed(outline[i], a, b, c, aRad);
}

// Girders along the sides.
void TFloorSpan::FindSideGirders() {
    for (int k = 0; k < 4; ++k) {
        if (same[k] != 0 || Work.CantiLine[k] == 1) {
            fPass.MainBeamNum[k] = -1;
            continue;
        }
        const int item = Box.AlongX(k) ? 1 : 2;
        for (int t = Box.From(k); t < Box.To(k); ++t) {
            const int ix = Box.PX(k, t), iy = Box.PY(k, t);
            const int g = NodeInfo[ix][iy][item];
            if (g < 0 || g >= static_cast<int>(BeamInfo.size())) continue;
            if (fPass.MainBeamNum[k] >= kMaxSideGirders) break;
            const int n = ++fPass.MainBeamNum[k];
            fPass.MainBeamID[k][n] = static_cast<int16_t>(g);
            fPass.MainBeamNodeID[k][n] = NodeInfo[ix][iy][kNodeNumber];
            const int te = std::min(t + std::max<int>(BeamInfo[g][kBeamSpan], 0),
                                    Box.AlongX(k) ? JikuKaiNum[0] : JikuKaiNum[1]);
            TPos st = NodePosMm(ix, iy);
            TPos en = NodePosMm(Box.PX(k, te), Box.PY(k, te));
            if (Ordinary && t != Box.From(k) && state != 1 &&
                !ExistOnPlane(a, b, c, st.x, st.y, static_cast<float>(NodeInfo[ix][iy][kNodeLevel]))) {
                if (Box.AlongX(k))
                    AddCheckMessage(225, 0, iy, fPass.Load().TargetKai, ix);
                else
                    AddCheckMessage(225, 1, ix, fPass.Load().TargetKai, iy);
            }
            if (state == 0) {
                st = Developed(st, a, b, c, aRad);
                en = Developed(en, a, b, c, aRad);
            }
            fPass.MainBeamLen[k][n] = Len(st, en, -1);
            if ((Ordinary || Case == kFloorPassMatCase) && g < static_cast<int>(WorkBeam.size()))
                WorkBeam[g].Data[15] += 1;
        }
    }
}

// Everything from here on in cm.
void TFloorSpan::ToCm() {
    for (auto& q : Work.MainGrid) q = {q.x * 0.1f, q.y * 0.1f};
    for (int i = 0; i < 4; ++i) outline[i] = {outline[i].x * 0.1f, outline[i].y * 0.1f};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= fPass.MainNodeNum[k] + 1; ++i)
            fPass.MainNodePos[k][i] = {fPass.MainNodePos[k][i][0] * 0.1f, fPass.MainNodePos[k][i][1] * 0.1f};
        for (int i = 1; i <= fPass.MainBeamNum[k]; ++i) fPass.MainBeamLen[k][i] *= 0.1f;
    }
    for (int i = 0; i <= Work.MaxPoint && i < kv::kSubGridPoints; ++i)
        Work.SubGrid[i] = {Work.SubGrid[i].x * 0.1f, Work.SubGrid[i].y * 0.1f};
}

// Half the mean width of the girders along the sides (cm); the ordinary
// pass books half the slab width of the steel ones.
float TFloorSpan::GirderHalfWidth() const {
    float sum = 0.0f;
    int count = 0;
    for (int k = 0; k < 4; ++k)
        for (int i = 1; i <= fPass.MainBeamNum[k]; ++i) {
            const int g = fPass.MainBeamID[k][i];
            const int r = ListRow(BeamName, BeamInfo[g][kBeamSection]);
            if (r < 0) continue;
            const auto& sec = BeamList[r];
            if (sec[0] == 1) {
                sum += static_cast<float>(sec[3]) / 100.0f;
                if (Ordinary && g < static_cast<int>(WorkBeam.size()))
                    WorkBeam[g].Rslt[4] += static_cast<float>(sec[3]) * 0.5f / 100.0f;
            } else {
                sum += static_cast<float>(sec[2]) / 10.0f;
            }
            ++count;
        }
    return count > 0 ? sum / static_cast<float>(count) / 2.0f : 0.0f;
}

// Effective slab width of the girders (T-shaped sections).
void TFloorSpan::EffectiveSlabWidths(float halfWidth) const {
    const auto mid = [&](int c1, int c2) {
        return TPos{(Work.MainGrid[c1].x + Work.MainGrid[c2].x) / 2.0f,
                    (Work.MainGrid[c1].y + Work.MainGrid[c2].y) / 2.0f};
    };
    const float clearX = std::max(0.0f, Len(mid(0, 1), mid(2, 3), -1) - 2.0f * halfWidth);
    const float clearY = std::max(0.0f, Len(mid(0, 2), mid(1, 3), -1) - 2.0f * halfWidth);
    for (int k = 0; k < 4 && Ordinary; ++k) {
        const float ca = k < 2 ? clearX : clearY;
        for (int i = 1; i <= fPass.MainBeamNum[k]; ++i) {
            const float l = fPass.MainBeamLen[k][i];
            const int g = fPass.MainBeamID[k][i];
            if (l <= 0.0f || g >= static_cast<int>(WorkBeam.size())) continue;
            WorkBeam[g].Rslt[4] += l / 2.0f > ca ? ca * (0.5f - 0.6f * ca / l) : 0.1f * l;
        }
    }
}

} // namespace

void TFloorLoadPass::FloorPass(int nCase) {
    const TCalcTimer timer(fCalc.Times, "load: floor pass (every floor and case)");
    FloorCase = nCase;
    // The messages, the slab-side counts and the effective slab widths are
    // booked by the ordinary pass only; a snow, wind or mat case pass over
    // the same floor repeats none of them.
    const bool ordinary = nCase == kFloorPassOrdinary;
    UpdateFloor();
    // Spans beyond the span list get no floor load: say so once a floor.
    if (ordinary && nSpanOverflow > 0) AddCheckMessage(kSpanOverflowCode, -1, -1, fLoad.TargetKai, -1);
    kv::SubFrame pattern{};
    kv::SubFrameWork work{};
    const int nSpans = std::min<int>(nSpanList, kSpanListCount - 1);
    for (int s = 0; s <= nSpans; ++s) {
        TSpanBox box;
        if (!SpanBox(s, box)) continue;
        TFloorSpan(*this, nCase, s, box, pattern, work).Run();
    }
}

void TFloorLoadPass::SetSameNode(int s, std::array<int, 4>& SameNode) {
    SameNode = {0, 0, 0, 0};
    TSpanBox b;
    if (nOptB <= 0 || !SpanBox(s, b)) return;
    const auto f = [](int x, int y) { return KaiJikuFlag[x][y]; };
    if (f(b.x1, b.y1) == 2)
        SameNode[0] = 1;
    else if (f(b.x1, b.y1) == 3)
        SameNode[2] = 1;
    if (f(b.x2, b.y1) == 1)
        SameNode[0] = 2;
    else if (f(b.x2, b.y1) == 3)
        SameNode[3] = 1;
    if (f(b.x1, b.y2) == 2)
        SameNode[1] = 1;
    else if (f(b.x1, b.y2) == 4)
        SameNode[2] = 2;
    if (f(b.x2, b.y2) == 1)
        SameNode[1] = 2;
    else if (f(b.x2, b.y2) == 4)
        SameNode[3] = 2;
}

void TFloorLoadPass::SetMainNode(int s, std::array<int, 4>& BentNodeNum) {
    BentNodeNum = {0, 0, 0, 0};
    MainNodeNum.fill(0);
    TSpanBox b;
    if (!SpanBox(s, b)) return;
    for (int k = 0; k < 4; ++k) {
        const TPos first = NodePosMm(b.PX(k, b.From(k)), b.PY(k, b.From(k)));
        const TPos last = NodePosMm(b.PX(k, b.To(k)), b.PY(k, b.To(k)));
        MainNodePos[k][0] = {first.x, first.y};
        if (b.To(k) - b.From(k) > 1) {
            const float m = kv::SegmentLength(first.x, first.y, last.x, last.y);
            for (int t = b.From(k) + 1; t < b.To(k) && MainNodeNum[k] < kMaxSideNodes; ++t) {
                const int ix = b.PX(k, t), iy = b.PY(k, t);
                if (NodeInfo[ix][iy][kNodeState] == -1) continue;
                const int n = ++MainNodeNum[k];
                const TPos q = NodePosMm(ix, iy);
                MainNodePos[k][n] = {q.x, q.y};
                if (!kv::IsOnSegment(q.x, q.y, first.x, first.y, last.x, last.y, m)) ++BentNodeNum[k];
            }
        }
        MainNodePos[k][MainNodeNum[k] + 1] = {last.x, last.y};
    }
}

void TFloorLoadPass::SetSubFrameOutline(int s, TPosArray& SpanOutline,
                                        const std::array<int, 4>& BentNodeNum) {
    (void)s;
    std::array<TPos, 4> Q = {SpanOutline[0], SpanOutline[1], SpanOutline[2], SpanOutline[3]};
    for (int k = 0; k < 4; ++k) {
        if (BentNodeNum[k] <= 0) continue;
        const int n = std::clamp(MainNodeNum[k], 0, kMaxSideNodes);
        const TPos st{MainNodePos[k][0][0], MainNodePos[k][0][1]};
        const TPos en{MainNodePos[k][n + 1][0], MainNodePos[k][n + 1][1]};
        const int code = std::abs(st.y - en.y) < 0.1f ? 0 : std::abs(st.x - en.x) < 0.1f ? 1 : -1;
        const float len = Len(st, en, code);
        const float ang = ArcTan1(st.x, st.y, en.x, en.y, code);
        TPosArray quad{};
        quad[0] = Q[0];
        quad[1] = Q[1];
        quad[2] = Q[3];
        quad[3] = Q[2];
        int best = 0;
        float bestD = 0.0f;
        for (int i = 1; i <= n; ++i) {
            const TPos q{MainNodePos[k][i][0], MainNodePos[k][i][1]};
            if (ExistInArea(4, quad, q.x, q.y)) continue;
            float dl = 0.0f, al = 0.0f;
            CalcDistance(q.x, q.y, st.x, st.y, en.x, en.y, len, ang, code, dl, al);
            if (dl > bestD) {
                bestD = dl;
                best = i;
            }
        }
        if (best == 0) continue;
        const TPos q{MainNodePos[k][best][0], MainNodePos[k][best][1]};
        TPos l1, l2;
        PosOnPararel(code, st.x, st.y, en.x, en.y, q.x, q.y, l1.x, l1.y, l2.x, l2.y);
        const std::array<TPos, 4> O = Q;
        // The two corners of the side move onto the parallel line, along the
        // outline's adjacent sides, and 0.1 further out.
        const auto move = [&](int corner, int e1, int e2, float dx, float dy) {
            TPos r;
            if (!Cross(l1, l2, O[e1], O[e2], r)) return;
            Q[corner] = {r.x + dx, r.y + dy};
        };
        if (k == 0) {
            move(0, 0, 2, 0.0f, -0.1f);
            move(1, 1, 3, 0.0f, -0.1f);
        } else if (k == 1) {
            move(2, 0, 2, 0.0f, 0.1f);
            move(3, 1, 3, 0.0f, 0.1f);
        } else if (k == 2) {
            move(0, 0, 1, -0.1f, 0.0f);
            move(2, 2, 3, -0.1f, 0.0f);
        } else {
            move(1, 0, 1, 0.1f, 0.0f);
            move(3, 2, 3, 0.1f, 0.0f);
        }
    }
    for (int i = 0; i < 4; ++i) SpanOutline[i] = Q[i];
}

} // namespace kv6
