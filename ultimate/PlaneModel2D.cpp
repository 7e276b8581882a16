// The plane push-over model of one loading case: every frame of the
// direction side by side, one shared horizontal equation per level, written
// as the push-over input files of the plane engine.
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "ultimate/ExResults.h"
#include "ultimate/PushModelShared.h"
#include "ultimate/TheCalcStr.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

// Turns the frames of one direction into a single plane model for the push-over engine and writes
// it with its loads and control data. PreStr2D fetches the load shape and level heights, then lets
// one TPlaneWriter add frame after frame; node, member and equation numbers run on, and the
// levels' horizontal equations are shared by all frames. Within a frame the member ends are
// counted first, then nodes are made where the counts call for them, and members are added only
// between existing nodes. The maps filled on the way lead from member records to engine members.
// WriteExControl comes after the frames because it needs the level equations they opened.
constexpr int kP2MsgLoadShape = 1122;
constexpr int kP2Steel = 1;
constexpr int kP2KindGeneral = 1; // KaiKind byte 0 of a general floor
constexpr int kP2LoadTable = 4;   // AddCond2 table of the directly given load shape
constexpr float kP2SteelE = 20500.0f;
constexpr float kP2SteelNu = 0.3f;
constexpr float kP2ConcreteNu = 0.2f;

} // namespace

namespace pushmodel {

int Top() {
    return std::max(TopFloor(), 0);
}

void Material(bool steel, int fc, int weight, double& E, double& nu) {
    if (steel) {
        E = kP2SteelE;
        nu = kP2SteelNu;
        return;
    }
    // The stored weight is in hundredths and is lowered by 1: 2400 gives 23. A strength of 0
    // yields a modulus of 0 through ConcreteYoung.
    E = ConcreteYoung(weight * 0.01f - 1.0f, static_cast<float>(fc));
    nu = kP2ConcreteNu;
}

// Changes the codes in place: positive ones become spring ends, the others stay. The callers must
// therefore set EndCode before the call. Units 3 and thousandths 250 give (0.25 + 3) * 10 = 32.5;
// when both are 0 the codes are kept and the stiffness is 0.
double EndSpring(std::array<int32_t, 2>& codes, int units, int thousandths) {
    if ((codes[0] <= 0 && codes[1] <= 0) || units + thousandths <= 0) return 0.0;
    for (int32_t& c : codes)
        if (c > 0) c = kPlasEndSpring;
    return (thousandths * 0.001 + units) * 10.0;
}

bool LoadShape(int d, TTheCalcStr::TLevelReals& P, double& L) {
    const int n = Top();
    P.fill(0.0);
    L = 0;
    // Directly given loads are stored in hundredths. Only the levels above the lowest modelled one
    // count in the sum, and a sum below 0.1 is refused because it gives no usable shape.
    if (AddCond[kAddGivenLoad] != 0) {
        double sum = 0;
        for (int f = 0; f < n; ++f) {
            P[size_t(f + 1)] = AddCond2[kP2LoadTable][size_t(f + 1)][size_t(d)] * 0.01;
            if (f >= nExStep) sum += P[size_t(f + 1)];
        }
        if (sum < 0.1) return false;
        L = sum;
        return true;
    }
    auto T = [&](int f) {
        const auto& r = RsltEx[size_t(f)][size_t(d)][0];
        return static_cast<double>(r[1]) * r[0];
    };
    // The load of a level is the drop of T from one storey to the next, and the top level takes
    // its whole T. Values of 300, 200 and 80 give loads of 100, 120 and 80, which add up to the
    // 300 of the lowest storey. L stays 0 in this case.
    for (int f = 0; f < n - 1; ++f) P[size_t(f + 1)] = T(f) - T(f + 1);
    if (n >= 1) P[size_t(n)] = T(n - 1);
    return true;
}

void Levels(TTheCalcStr::TLevelReals& Z, float& r1, float& r2, float& r3) {
    const int n = Top();
    Z.fill(0.0);
    // The heights build up from level 0 at 0. With KaiLevel values of 600 and 800 and a storey
    // value of 3500 the step is (300 + 3500 - 400) * 0.001 = 3.4.
    for (int f = 0; f < n; ++f)
        Z[size_t(f + 1)] =
            Z[size_t(f)] +
            (KaiLevel[size_t(f)] / 2.0 + SpanLen[2][size_t(f + 1)] - KaiLevel[size_t(f + 1)] / 2.0) * 0.001;
    // The three ratios are stored in units of 0.0001 and serve as the last slopes: r1 for bending,
    // r2 for shear and r3 for axial force.
    r1 = AddCond[kAddReduce] * 1.0e-4f;
    r2 = AddCond[kAddReduce + 1] * 1.0e-4f;
    r3 = AddCond[kAddReduce + 2] * 1.0e-4f;
}

} // namespace pushmodel

namespace {

using pushmodel::EndSpring;
using pushmodel::Material;
using pushmodel::Top;

// Node cells of the frame being written.
struct TCell {
    int ends = 0;     // girder ends
    int below = 0;    // columns ending here from below
    int start = 0;    // columns starting here
    int32_t node = 0; // node number, 0 none
    int Sum() const { return ends + below + start; }
    // True for a point that one girder end touches and no column does. UpperNodes makes no node
    // there, and Girder then leaves the girder out.
    bool OneGirderEnd() const { return ends == 1 && below == 0 && start == 0; }
};

// The input, the equation and spring counters and the level equations grow over all frames of the
// case, whereas cells, takes and frame are set anew by WriteFrame.
class TPlaneWriter {
public:
    TPlaneWriter(int d, int s) : d(d), s(s), n(Top()) {}

    int d, s, n;
    TPlasInput2D in;
    TTheCalcStr::TLevelReals P{}, Z{};
    TTheCalcStr::TLevelInts E{}, N0{};
    int32_t eq = 0, springs = 0;
    double L = 0; // directly given loads, taken off the negative spring capacity
    float r1 = 0, r2 = 0, r3 = 0;

    bool LoadShape();
    void Levels();
    void WriteFrame(int frame);

private:
    std::array<std::array<TCell, kMaxFloor>, kMaxAxis> cells{};
    bool takes[kMaxAxis]{};
    int frame = 0;

    TCell& Cell(int p, int k) {
        return cells[size_t(std::clamp(p, 0, kMaxAxis - 1))][size_t(std::clamp(k, 0, n))];
    }
    // Unlike Cell, this does not clamp: a point outside the frame gives 0, so a member that
    // reaches beyond the grid is dropped and not tied to an edge node.
    int32_t NodeAt(int p, int k) {
        if (p < 0 || p > nStepNum || p >= kMaxAxis || k < 0 || k > n) return 0;
        return cells[size_t(p)][size_t(k)].node;
    }
    // Grid point (ix, iy) of position p of the frame.
    void Grid(int p, int& ix, int& iy) const {
        if (d == 0) {
            ix = p;
            iy = frame;
        } else {
            // The Y frames are numbered after the JikuKaiNum[1] + 1 X frames: with JikuKaiNum[1] =
            // 4, frame 7 has ix = 2.
            ix = frame - (JikuKaiNum[1] + 1);
            iy = p;
        }
    }
    // In this state the lowest modelled level has no girders, and its nodes get no rotational
    // equation.
    bool NoBaseGirders() const { return AddCond[kAddBasement] == 2 && nExStep >= 1; }
    int32_t AddNode(double x, double y, std::array<int32_t, 3> dof) {
        TPlasNode2D node;
        // Numbers count from 1, which leaves 0 free for a missing node. An entry of 0 in dof
        // likewise means that the node has no equation for that movement.
        node.No = static_cast<int32_t>(in.Nodes.size()) + 1;
        node.X = x;
        node.Y = y;
        node.Dof = dof;
        in.Nodes.push_back(node);
        return node.No;
    }
    // The member and its break-point entry are appended together and share a number, so Breaks()
    // belongs to the member added last. The returned reference holds only until the next
    // AddMember, which may move the vector.
    TPlasMember2D& AddMember(int kind, std::array<int32_t, 4> nodes) {
        TPlasMember2D m;
        m.No = static_cast<int32_t>(in.Members.size()) + 1;
        m.Kind = kind;
        m.Node = nodes;
        in.Members.push_back(m);
        TPlasBreaks2D b;
        b.No = m.No;
        in.Breaks.push_back(b);
        return in.Members.back();
    }
    TPlasBreaks2D& Breaks() { return in.Breaks.back(); }

    void CountCells();
    void BaseNodes();
    void UpperNodes();
    void Columns();
    void Girders();
    void Column(int p, int k);
    void Girder(int p, int k);
    void Brace(int p, int k, const WorkForBeamEx& g, TExMemberMap& map);
    void Wall(int p, int k, const WorkForBeamEx& g, TExMemberMap& map);
    void Beam(int p, int k, const WorkForBeamEx& g, TExMemberMap& map);
};

bool TPlaneWriter::LoadShape() {
    return pushmodel::LoadShape(d, P, L);
}

void TPlaneWriter::Levels() {
    pushmodel::Levels(Z, r1, r2, r3);
}

void TPlaneWriter::WriteFrame(int frameIndex) {
    frame = frameIndex;
    for (auto& row : cells) row.fill(TCell{});
    // A position takes part where the crossing axis carries a frame.
    const int ny = JikuKaiNum[1];
    for (int p = 0; p < kMaxAxis; ++p) {
        const int crossing = d == 0 ? ny + 1 + p : p;
        takes[p] = p <= nStepNum && crossing < kFrameCount && FrameNo[size_t(crossing)] != 0;
    }
    ReadWorkEx(false);
    int columns = 0;
    const int last = std::clamp(nStepNum, -1, kMaxAxis - 1);
    for (int k = std::max(0, nExStep); k < n; ++k)
        for (int p = 0; p <= last; ++p)
            if (FrameData[size_t(p)][size_t(k)][kFrameColumn] != -1) ++columns;
    // A frame without columns adds no nodes or members, and its girders are not entered in the map
    // either.
    if (columns == 0) return;
    CountCells();
    BaseNodes();
    UpperNodes();
    Columns();
    Girders();
}

void TPlaneWriter::CountCells() {
    const int last = std::clamp(nStepNum, -1, kMaxAxis - 1);
    for (int k = std::max(0, nExStep); k <= n; ++k) {
        // Girders left out of the model must not be counted, or a base point could get a node for
        // their sake alone.
        if (k == nExStep && NoBaseGirders()) continue;
        for (int p = 0; p <= last; ++p) {
            const FrameNode& c = FrameData[size_t(p)][size_t(k)];
            if (c[kFrameBeam] == -1 || c[kFrameCanti] != 0) continue;
            ++Cell(p, k).ends;
            ++Cell(p + c[kFrameBeamLen], k).ends;
        }
    }
    for (int k = std::max(0, nExStep); k < n; ++k)
        for (int p = 0; p <= last; ++p) {
            const FrameNode& c = FrameData[size_t(p)][size_t(k)];
            if (c[kFrameColumn] == -1) continue;
            // A column length of 0 counts as one storey, and a column that would pass the top ends
            // there. Column uses the same minimum length when it looks up the upper node.
            ++Cell(p, std::min(k + std::max(1, c[kFrameColumnLen]), n)).below;
            ++Cell(p, k).start;
        }
}

void TPlaneWriter::BaseNodes() {
    const int b = std::clamp(nExStep, 0, n);
    const int last = std::clamp(nStepNum, -1, kMaxAxis - 1);
    for (int p = 0; p <= last; ++p) {
        TCell& cell = Cell(p, b);
        // The horizontal movement stays without an equation at this level: dof[0] is left at 0.
        if (!takes[p] || cell.Sum() <= 0) continue;
        int ix = 0, iy = 0;
        Grid(p, ix, iy);
        const bool onGrid =
            ix >= 0 && size_t(ix) < ExNodeQ.size() && iy >= 0 && size_t(iy) < ExNodeQ[size_t(ix)].size();
        const float reaction = onGrid ? ExNodeQ[size_t(ix)][size_t(iy)][0][size_t(s)] : 0.0f;
        // A lone girder end with practically no reaction is no support, so it gets no node.
        if (cell.OneGirderEnd() && std::fabs(reaction) < 0.1f) continue;
        std::array<int32_t, 3> dof{};
        // A point with a reaction rests on a vertical spring; without one it is held vertically.
        // The spring number is noted in ExNodeN for this direction and sign.
        if (onGrid && std::fabs(reaction) > 0.1f) {
            dof[1] = ++eq;
            ++springs;
            ExNodeN[size_t(ix)][size_t(iy)][size_t(2 + d)][size_t(s)] =
                static_cast<int16_t>(std::min<int32_t>(springs, INT16_MAX));
            in.Springs.push_back(TPlasSpring{dof[1], 10000.0, 0.0});
            // The capacities are stored in hundredths. 50000 and 30000 with a reaction of 120 and
            // L = 250 give 500 + 120 = 620 one way and 300 - 250 = 50 the other, where a negative
            // result is cut to 0.
            const auto& cap = SupportCap[size_t(ix)][size_t(iy)];
            in.SpringCapacity.push_back(
                TPlasSpringCapacity{springs, cap[0] * 0.01 + reaction, std::max(0.0, cap[1] * 0.01 - L)});
        }
        // This is a reference into FrameData, so clearing the support code changes the loaded
        // frame itself. Code 0 is among the free ones below, which gives the node its rotation.
        FrameNode& fc = FrameData[size_t(p)][size_t(b)];
        if (AddCond[kAddBasement] == 1 && nExStep > 0) fc[kFrameSupport] = 0;
        if (!NoBaseGirders()) {
            const int code = fc[kFrameSupport];
            // 6 is a rotational spring about both axes; 7 and 8 are pinned
            // about one axis only: 7 turns in the X frames, 8 in the Y frames.
            const bool free = code == 0 || code == 1 || code == 2 || code == 6 || (code == 7 && d == 0) ||
                              (code == 8 && d == 1);
            if (free) dof[2] = ++eq;
        }
        cell.node = AddNode(fc[kFramePos] * 0.001, Z[size_t(b)], dof);
    }
}

void TPlaneWriter::UpperNodes() {
    const int last = std::clamp(nStepNum, -1, kMaxAxis - 1);
    for (int k = std::max(0, nExStep) + 1; k <= n; ++k)
        for (int p = 0; p <= last; ++p) {
            TCell& cell = Cell(p, k);
            if (!takes[p] || cell.Sum() <= 0 || cell.OneGirderEnd()) continue;
            const int32_t number = static_cast<int32_t>(in.Nodes.size()) + 1;
            // The first node at a level opens the level's horizontal equation. Later nodes, those
            // of the following frames included, take the same number, which makes all frames move
            // together at that level.
            if (E[size_t(k)] == 0) {
                E[size_t(k)] = ++eq;
                N0[size_t(k)] = number;
            }
            std::array<int32_t, 3> dof{E[size_t(k)], 0, 0};
            // A point that carries only a column start, with at most one girder end, gets no
            // vertical equation and is held in height.
            if (cell.below > 0 || cell.ends >= 2) dof[1] = ++eq;
            dof[2] = ++eq;
            const FrameNode& fc = FrameData[size_t(p)][size_t(k)];
            cell.node = AddNode(fc[kFramePos] * 0.001, Z[size_t(k)] + fc[kFrameLevel] * 0.001, dof);
        }
}

void TPlaneWriter::Columns() {
    const int last = std::clamp(nStepNum, -1, kMaxAxis - 1);
    for (int p = 0; p <= last; ++p)
        for (int k = std::max(0, nExStep); k < n; ++k)
            if (FrameData[size_t(p)][size_t(k)][kFrameColumn] != -1) Column(p, k);
}

void TPlaneWriter::Column(int p, int k) {
    const FrameNode& fc = FrameData[size_t(p)][size_t(k)];
    const int32_t a = NodeAt(p, k), b = NodeAt(p, k + std::max(1, fc[kFrameColumnLen]));
    const int slot = fc[kFrameColumn];
    // Without both end nodes the column is left out, and nothing is entered in its map.
    if (a == 0 || b == 0 || slot < 0 || size_t(slot) >= WorkColEx.size()) return;
    const WorkForColEx& c = WorkColEx[size_t(slot)];
    auto D = [&](int i) { return static_cast<int>(c.Data[size_t(std::clamp(i, 0, 95))]); };
    auto R = [&](int i) { return static_cast<double>(c.Rslt[size_t(std::clamp(i, 0, 199))]); };
    const bool steel = D(0) == kP2Steel;

    TPlasMember2D& m = AddMember(kPlasColumn, {a, b, 0, 0});
    Material(steel, D(32), D(33), m.E, m.Poisson);
    const bool forced = !(steel || D(4 + d) != 1);
    // End 0 is the foot and end 1 the head, while the record stores the head's code first (8 + 4 *
    // d) and the foot's after it. A forced column is pinned at both ends and gets no rigid
    // lengths.
    if (forced)
        m.EndCode = {kPlasEndPin, kPlasEndPin};
    else
        m.EndCode = {D(9 + 4 * d), D(8 + 4 * d)};
    if (steel || AddCond[kAddTransformed] != 1) {
        m.A = R(1 + 3 * d);
        m.I = R(2 + 3 * d) * R(16 + d) / 10000.0;
    } else {
        m.A = R(100);
        m.I = R(101 + d) / 10000.0;
    }
    m.As = R(3 + 3 * d);
    m.Spring = EndSpring(m.EndCode, D(10 + 4 * d), D(11 + 4 * d));
    if (!forced) {
        m.Rigid[0] = GetColExStrength(D(0), k, false, c.Rslt[size_t(12 + 2 * d)], c.Rslt[size_t(57 + d)],
                                      c.Rslt[size_t(53 + d)]);
        m.Rigid[1] = GetColExStrength(D(0), k, true, c.Rslt[size_t(13 + 2 * d)], c.Rslt[size_t(59 + d)],
                                      c.Rslt[size_t(55 + d)]);
    }
    const int32_t member = m.No;
    const int record = fc[kFrameColumnNumber];
    if (record >= 0 && size_t(record) < ExColMap.size()) {
        // The slots are doubled by direction, so that one column record can keep its frame, member
        // and work slot for X and for Y side by side.
        TExMemberMap& map = ExColMap[size_t(record)];
        map[size_t(d)] = frame;
        map[size_t(2 + d)] = member;
        map[size_t(4 + d)] = slot;
    }

    TPlasBreaks2D& br = Breaks();
    const int code = D(47 + d);
    // The ratios form four pairs, one pair for each curve. The final slope r1 goes into the first
    // slot of the pairs with code 1 and into the second with code 2. No break moments are set
    // here; the axial force and moment curves are handed over further down.
    br.Bending.Count = {code, code, code, code};
    if (code == 1)
        for (int r : {1, 3, 5, 7}) br.Bending.Ratio[size_t(r - 1)] = r1;
    else if (code == 2)
        for (int r : {2, 4, 6, 8}) br.Bending.Ratio[size_t(r - 1)] = r1;
    br.Bending.ShearCount = 1;
    br.Bending.ShearRatio[0] = r2;
    br.Bending.ShearStrength[0] = R(79 + 2 * d + s);
    TPlasAxial& ax = br.Axial;
    // The strengths are counted from the long-term axial force R(28). With 300 of long-term
    // compression, a tension strength of 800 leaves room for 1100 and a compression strength of
    // 2000 for 1700.
    ax.TensionCount = D(53);
    if (ax.TensionCount == 1) {
        ax.TensionRatio[0] = r3;
        ax.TensionStrength[0] = R(83 + 2 * d) + R(28);
    } else if (ax.TensionCount == 2) {
        ax.TensionRatio = {R(172), r3};
        ax.TensionStrength = {R(171) + R(28), R(83 + 2 * d) + R(28)};
    }
    // The compression curve has one break point whatever the bending code.
    ax.CompressionCount = AddCond[kAddCompressionBreak] > 0 && code > 0 ? 1 : 0;
    if (ax.CompressionCount > 0) {
        ax.CompressionRatio = r3;
        ax.CompressionStrength = R(84 + 2 * d) - R(28);
    }

    TPlasColumnMN2D mn;
    mn.No = member;
    mn.Bounds = {D(49 + 2 * d), D(50 + 2 * d)};
    mn.NL = R(28);
    // The foot's curve fills items 103 to 119 and the head's 120 to 136; for Y both lie 34 higher.
    for (int i = 0; i < 17; ++i) {
        mn.Block[0][size_t(i)] = R(103 + 34 * d + i);
        mn.Block[1][size_t(i)] = R(120 + 34 * d + i);
    }
    in.Columns.push_back(mn);
}

void TPlaneWriter::Girders() {
    const int last = std::clamp(nStepNum, -1, kMaxAxis - 1);
    for (int p = 0; p <= last; ++p)
        for (int k = std::max(0, nExStep); k <= n; ++k) Girder(p, k);
}

void TPlaneWriter::Girder(int p, int k) {
    const FrameNode& fc = FrameData[size_t(p)][size_t(k)];
    const int i = fc[kFrameBeam], w = fc[kFrameBeamNumber];
    if (i < 0 || w < 0 || size_t(w) >= ExBeamMap.size()) return;
    TExMemberMap& map = ExBeamMap[size_t(w)];
    // The whole map entry is reset: slot 0 is the frame and slot 5 the work slot. Beam fills slot
    // 1, Brace slots 2 and 3 and Wall slot 4, so a 0 left there means that no such member was
    // made.
    map = {frame, 0, 0, 0, 0, i};
    if (fc[kFrameCanti] != 0 || size_t(i) >= WorkBeamEx.size()) return;
    if (NodeAt(p, k) == 0 || NodeAt(p + fc[kFrameBeamLen], k) == 0) return;
    const WorkForBeamEx& g = WorkBeamEx[size_t(i)];
    // An entry with a brace gets no wall. Both come before the base girder test below, because
    // braces and walls of the lowest storey are wanted even where the girder itself is left out.
    if (g.Data[9] != -1 && g.Data[13] > 0 && k < n)
        Brace(p, k, g, map);
    else if (g.Data[12] > 0)
        Wall(p, k, g, map);
    if (k == nExStep && NoBaseGirders()) return;
    Beam(p, k, g, map);
}

void TPlaneWriter::Brace(int p, int k, const WorkForBeamEx& g, TExMemberMap& map) {
    const int span = g.Data[13];
    for (int q = 0; q < 2; ++q) {
        if (!IsMembInCase(g.Data[9], d, q, s, g.Rslt)) continue;
        // Diagonal 0 rises from p to p + span and diagonal 1 from p + span back to p, both by one
        // level.
        const int32_t a = q == 0 ? NodeAt(p, k) : NodeAt(p + span, k);
        const int32_t b = q == 0 ? NodeAt(p + span, k + 1) : NodeAt(p, k + 1);
        if (a == 0 || b == 0) continue;
        TPlasMember2D& m = AddMember(kPlasBrace0 + q, {a, b, 0, 0});
        m.EndCode = {kPlasEndPin, kPlasEndPin};
        Material(true, 0, 0, m.E, m.Poisson);
        m.A = g.Rslt[88];
        map[size_t(2 + q)] = m.No;
        TPlasAxial& ax = Breaks().Axial;
        ax.TensionCount = 1;
        ax.TensionRatio[0] = r3;
        ax.TensionStrength[0] = g.Rslt[size_t(61 + q)];
        ax.CompressionCount = 1;
        ax.CompressionRatio = r3;
        ax.CompressionStrength = g.Rslt[size_t(67 + q)];
    }
}

void TPlaneWriter::Wall(int p, int k, const WorkForBeamEx& g, TExMemberMap& map) {
    const int span = g.Data[12];
    const std::array<int32_t, 4> nodes{NodeAt(p, k), NodeAt(p + span, k), NodeAt(p, k + 1),
                                       NodeAt(p + span, k + 1)};
    // A wall needs all four corners, in the order lower near, lower far, upper near, upper far.
    if (k >= n || std::find(nodes.begin(), nodes.end(), 0) != nodes.end()) return;
    auto R = [&](int i) { return static_cast<double>(g.Rslt[size_t(i)]); };
    TPlasMember2D& m = AddMember(kPlasWall, nodes);
    // The wall takes its concrete from the column that starts at its near lower corner. Without
    // one the strength is 0, and so is the modulus.
    const int slot = FrameData[size_t(p)][size_t(k)][kFrameColumn];
    if (slot >= 0 && size_t(slot) < WorkColEx.size())
        Material(false, WorkColEx[size_t(slot)].Data[32], WorkColEx[size_t(slot)].Data[33], m.E, m.Poisson);
    else
        Material(false, 0, 0, m.E, m.Poisson);
    m.A = R(59);
    m.I = R(60) / 10000.0;
    m.As = R(61);
    map[4] = m.No;

    TPlasBreaks2D& br = Breaks();
    TPlasBending& be = br.Bending;
    const int nA = g.Data[56], nB = g.Data[57];
    be.Count = {nA, nB, nA, nB};
    // Ratios lie in pairs per curve, but moments hold the four first breaks in slots 1 to 4 and
    // the second breaks in 5 to 8. For e = 1 and code 2, ratios 3 and 7 get R(83), 4 and 8 get r1,
    // moments 3 and 4 get R(82), and 7 and 8 get R(64 + s).
    for (int e = 0; e < 2; ++e) {
        const int code = e == 0 ? nA : nB;
        auto ratio = [&](int k1) -> double& { return be.Ratio[size_t(k1 - 1)]; };
        auto brk = [&](int k1) -> double& { return be.Moment[size_t(k1 - 1)]; };
        if (code == 1) {
            ratio(2 * e + 1) = ratio(2 * e + 5) = r1;
            brk(2 * e + 1) = brk(2 * e + 2) = R(64 + s);
        } else if (code == 2) {
            ratio(2 * e + 1) = ratio(2 * e + 5) = R(83);
            ratio(2 * e + 2) = ratio(2 * e + 6) = r1;
            brk(2 * e + 1) = brk(2 * e + 2) = R(82);
            brk(2 * e + 5) = brk(2 * e + 6) = R(64 + s);
        }
    }
    be.ShearCount = g.Data[58];
    if (be.ShearCount == 1) {
        be.ShearRatio[0] = r2;
        be.ShearStrength[0] = R(66 + s);
    } else if (be.ShearCount == 2) {
        be.ShearRatio = {R(85), r2};
        be.ShearStrength = {R(84), R(66 + s)};
    }
    TPlasAxial& ax = br.Axial;
    ax.TensionCount = g.Data[70];
    // With wall model 1 the item R(25) is added to both tension strengths, the first break as well
    // as the last.
    const double extra = GlobalOpt[kOptWallModel] == 1 ? R(25) : 0.0;
    if (ax.TensionCount == 1) {
        ax.TensionRatio[0] = r3;
        ax.TensionStrength[0] = R(98) + extra;
    } else if (ax.TensionCount == 2) {
        ax.TensionRatio = {R(100), r3};
        ax.TensionStrength = {R(99) + extra, R(98) + extra};
    }
    ax.CompressionCount = AddCond[kAddCompressionBreak] > 0 ? 1 : 0;
    if (ax.CompressionCount > 0) {
        ax.CompressionRatio = r3;
        ax.CompressionStrength = R(97);
    }
}

void TPlaneWriter::Beam(int p, int k, const WorkForBeamEx& g, TExMemberMap& map) {
    const FrameNode& fc = FrameData[size_t(p)][size_t(k)];
    auto R = [&](int i) { return static_cast<double>(g.Rslt[size_t(i)]); };
    const bool steel = g.Data[0] == kP2Steel;
    const int kind = g.Data[14] != 0 ? kPlasGirderElastic : kPlasGirder;
    TPlasMember2D& m = AddMember(kind, {NodeAt(p, k), NodeAt(p + fc[kFrameBeamLen], k), 0, 0});
    Material(steel, g.Data[40], g.Data[41], m.E, m.Poisson);
    m.EndCode = {g.Data[21], g.Data[22]};
    m.A = R(1);
    // The transformed section replaces the inertia only for a plain girder that is not of steel;
    // the area remains R(1) in either case.
    if (!steel && kind == kPlasGirder && AddCond[kAddTransformed] == 1)
        m.I = R(73) / 10000.0;
    else
        m.I = R(2) * R(4) / 10000.0;
    // The inertia of an elastic girder is raised a hundredfold, which makes it nearly rigid in
    // bending beside the others.
    if (kind == kPlasGirderElastic) m.I *= 100.0;
    m.As = R(3);
    m.Spring = EndSpring(m.EndCode, g.Data[23], g.Data[24]);
    m.Rigid[0] = GetBeamExStrength(g.Data[0], g.Rslt[15], g.Rslt[47], g.Rslt[45]);
    m.Rigid[1] = GetBeamExStrength(g.Data[0], g.Rslt[16], g.Rslt[48], g.Rslt[46]);
    map[1] = m.No;
    if (kind == kPlasGirderElastic) return; // a zero break-point entry

    TPlasBending& be = Breaks().Bending;
    const int nA = g.Data[52], sA = g.Data[53], sB = g.Data[54], nB = g.Data[55];
    be.Count = {nA, nB, sA, sB};
    auto ratio = [&](int k1) -> double& { return be.Ratio[size_t(k1 - 1)]; };
    auto brk = [&](int k1) -> double& { return be.Moment[size_t(k1 - 1)]; };
    // Per curve: its code, first ratio and first break slots, the items of
    // the second break's ratio and moment and of the last moment.
    struct TCurveItems {
        int code, ratio1, break1, ratioItem, breakItem, lastItem;
    };
    // Ratio slots follow the order of Count, moment slots the order of this table. For sB with
    // code 2, ratio 7 is R(80), ratio 8 is r1, moment 4 is R(76) and moment 8 is R(53). A code
    // other than 1 or 2 sets nothing.
    const TCurveItems curves[] = {
        {nA, 1, 1, 78, 74, 51},
        {sA, 5, 2, 79, 75, 52},
        {nB, 3, 3, 81, 77, 54},
        {sB, 7, 4, 80, 76, 53},
    };
    for (const TCurveItems& c : curves) {
        if (c.code == 1) {
            ratio(c.ratio1) = r1;
            brk(c.break1) = R(c.lastItem);
        } else if (c.code == 2) {
            ratio(c.ratio1) = R(c.ratioItem);
            ratio(c.ratio1 + 1) = r1;
            brk(c.break1) = R(c.breakItem);
            brk(c.break1 + 4) = R(c.lastItem);
        }
    }
    be.ShearCount = 1;
    be.ShearRatio[0] = r2;
    be.ShearStrength[0] = R(55);
}

} // namespace

float ConcreteYoung(float gamma, float fc) {
    // Catches missing strengths before the power is taken. For gamma 23 and a strength of 24 the
    // formula below gives about 3350 * 0.918 * 0.739 = 2274, in the same unit as the steel
    // modulus.
    if (fc <= 0.0f) return 0.0f;
    const double g = gamma / 24.0;
    return static_cast<float>(3350.0 * g * g * std::pow(fc / 60.0, 0.33));
}

bool TTheCalcStr::PreStr2D(const QString& DataPath, int nDir, int nLoad, int nBase) {
    const int d = nDir == 1 ? 1 : 0, s = nLoad == 1 ? 1 : 0;
    TPlaneWriter w(d, s);
    if (!w.LoadShape()) {
        AddCheckMessage(kP2MsgLoadShape, d, -1, -1, -1);
        ++nExError;
        return false;
    }
    w.Levels();
    // The maps must have their size before the frames are written, because Column and Girder check
    // against it: a column beyond it is not recorded and a girder is not written at all.
    SizeExMaps();
    FitExNodeTables();
    // The spring numbers of this case are set anew.
    for (auto& column : ExNodeN)
        for (auto& point : column) point[size_t(2 + d)][size_t(s)] = 0;

    const bool dirY = d == 1;
    for (int frame = FirstFrame(dirY); frame <= LastFrame(dirY); ++frame) {
        if (frame < 0 || frame >= kFrameCount) continue;
        if (ExFrameSel[size_t(frame)] >= 1) continue;
        if (LoadFrame(frame) == 0) continue;
        w.WriteFrame(frame);
    }
    // A refused load stops here, before the input file is written and the member and spring counts
    // are set.
    if (!WriteExControl(w.in, w.P, w.E, nBase, s, d)) return false;
    WritePlasInput(DataPath, w.in).Raise();
    nExMemb[size_t(d)] = static_cast<int32_t>(w.in.Members.size());
    nExSpring[size_t(d)] = static_cast<int32_t>(w.in.Springs.size());
    return true;
}

bool TTheCalcStr::WriteExControl(TPlasInputBase& input, const TLevelReals& P, const TLevelInts& E, int nBase,
                                 int nLoad, int nDir) {
    const int n = Top(), d = nDir == 1 ? 1 : 0;
    const int first = std::clamp<int>(nExStep, 0, n);
    int m = 0;
    // The search stops at the lowest general floor; if there is none, m stays 0 and the loads are
    // summed from level 1.
    for (int f = 0; f < n; ++f)
        if (KaiKind[size_t(f)][kKaiKindFloor] == kP2KindGeneral) {
            m = f;
            break;
        }
    double sum = 0;
    for (int k = m + 1; k <= n; ++k) sum += P[size_t(k)];
    // A sum of nothing would scale the loads without bound.
    if (n < 1 || std::fabs(P[size_t(m + 1)]) < 0.1 || std::fabs(sum) < 1.0e-6) {
        AddCheckMessage(kP2MsgLoadShape, d, -1, -1, -1);
        ++nExError;
        return false;
    }
    // Scales the loads above floor m to 2 % of that floor's first RsltEx value: 5000 and a sum of
    // 2500 give g = 0.04 and loads of 100 in total. Levels below take the same factor, and
    // negative loading turns the sign.
    double g = 0.02 * RsltEx[size_t(m)][size_t(d)][0][0] / sum;
    if (nLoad == 1) g = -g;

    const int method = AddCond[kAddMethod];
    TPlasControl& c = input.Control;
    c.maxl = 1;
    c.ndir = method == 1 || method == 2 ? d : 0;
    c.method = method == 1 || method == 2 ? method - 1 : 0;
    // The tolerance of a stress ratio of v %: 1 - v / 100, never below 0.001.
    auto tolerance = [](int v) { return std::max(0.001, 1.0 - v * 0.01); };
    // A stress ratio of 95 gives a tolerance of 0.05; 100 would give 0 and is held at 0.001.
    c.tM = tolerance(AddCond[kAddYield]);
    c.tN = tolerance(AddCond[kAddYield + 1]);
    c.tQ = tolerance(AddCond[kAddYield + 2]);
    c.rK = AddCond[kAddStiffStop] >= 1 ? AddCond[kAddCollapseStiffness] * 0.001 : 0.0;
    c.q_cont = AddCond[kAddShearEnd];
    c.StepLimit = AddCond[kAddStepsX + d];
    c.u_cont = nBase;
    c.JumpLimit = 0;

    input.Loads.clear();
    c.DriftLimit.clear();
    const int limit = AddCond[kAddDriftX + d];
    const bool drift = AddCond[kAddDriftEnd] == 1 && limit > 0;
    // The option ends the run at the step that exceeds the limit; without
    // it the limits are bounds no building reaches and the run goes on.
    c.d_cont = drift ? 1 : 0;
    // Loads and drift limits get one entry for every level above the lowest modelled one, so the
    // two lists stay in step.
    for (int k = first + 1; k <= n; ++k) {
        input.Loads.push_back(TPlasLoad{E[size_t(k)], g * P[size_t(k)]});
        // Method 2 takes the limit as an angle, the others as a displacement: a limit of 100 gives
        // 0.01 for the first, and with a storey height of 350 it gives 3.5 for the others.
        if (method == 2)
            c.DriftLimit.push_back(drift ? 1.0 / limit : 0.2);
        else
            c.DriftLimit.push_back(drift ? ExStoryH2[size_t(k)] / limit : 100.0);
    }
    return true;
}

} // namespace kv6
