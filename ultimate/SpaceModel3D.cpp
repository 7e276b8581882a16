// The spatial push-over model of one loading case: every grid node of every
// level with six degrees of freedom, the columns, girders, braces and walls
// of every frame of both directions, the floors tied in the loading
// direction (method 1) or by a master node per level with two translations
// and the floor rotation (method 2), written as the spatial input files.
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "ultimate/ExResults.h"
#include "ultimate/PushModelShared.h"
#include "ultimate/TheCalcStr.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kv6 {

namespace {

using pushmodel::EndSpring;
using pushmodel::Material;
using pushmodel::Top;

// Number of the check message that PreStr3D adds when LoadShape fails; the model is then not
// written.
constexpr int kP3MsgLoadShape = 1122;
constexpr int kP3Steel = 1;
constexpr int kP3FloorHeader = 35; // SmallInt of the floor header before the grid
// The bound keeps a stray W4 number from blowing up the tables indexed by it: merged, used and
// nodeOf grow to at most 4194304 entries.
constexpr int32_t kP3MaxW4 = 1 << 22; // W4 node numbers beyond this are not nodes of a model

// Grid items of a floor file used here.
constexpr int kP3GridState = 4; // -1: no node on this floor
// Offsets of a moved node from its axis crossing in mm, added only when the move item is above 0.
constexpr int kP3GridDx = 5, kP3GridDy = 6;
constexpr int kP3GridMove = 7; // > 0 moved
constexpr int kP3GridNode = 8; // W4 node number
constexpr int kP3GridSupport = 10;
constexpr int kP3GridLevel = 17;

using TP3Grid = std::vector<std::vector<GridPoint>>; // [ix][iy]

// Collects the model of one case in the member in, in a fixed order: LoadShape and Levels, then
// MarkNodes, NodePass, Columns and Girders. MarkNodes decides which W4 nodes are wanted, NodePass
// turns them into numbered nodes with equations, and the member passes look those nodes up through
// NodeAt. A member whose node was not made is left out.
class TSpaceWriter {
public:
    TSpaceWriter(int d, int s)
        : d(d), s(s), n(Top()), nx(std::clamp<int>(JikuKaiNum[0], 0, kMaxAxis - 1)),
          ny(std::clamp<int>(JikuKaiNum[1], 0, kMaxAxis - 1)) {}

    // d is the loading direction (0 X, 1 Y) and s the load case 0 or 1; n is the top level, nx and
    // ny the last axis indices, so loops over them run inclusive.
    int d, s, n, nx, ny;
    TPlasInput3D in;
    // P and L come from LoadShape, Z and the ratios below from Levels. E holds per level the
    // equation of the floor's movement in direction d and stays 0 at the lowest level, which has
    // none.
    TTheCalcStr::TLevelReals P{}, Z{};
    TTheCalcStr::TLevelInts E{};
    double L = 0;
    // Stiffness ratios behind the last break point: r1 for bending, r2 for shear, r3 for axial
    // force.
    float r1 = 0, r2 = 0, r3 = 0;

    bool LoadShape() { return pushmodel::LoadShape(d, P, L); }
    void Levels() { pushmodel::Levels(Z, r1, r2, r3); }
    void MarkNodes();
    void NodePass();
    void Columns();
    void Girders();

private:
    int method = AddCond[kAddMethod] == 2 ? 2 : 1;
    // Last equation number given out. It is raised before use, so numbers start at 1 and a 0 in a
    // Dof array means that the freedom is fixed.
    int32_t eq = 0;
    // Frame whose data is loaded now. Each pass sets it right after Load, since Takes and the
    // member maps depend on it.
    int frame = 0;
    std::vector<uint8_t> merged, used; // by W4 number
    // 0 means that no model node was made for the W4 number.
    std::vector<int32_t> nodeOf;       // W4 number -> model node
    // Entry No - 1 belongs to node No; master nodes are entered too, or the indices would drift
    // apart.
    std::vector<std::array<double, 2>> plan; // model node -> plan (x, y), m

    // Frames 0 .. ny are the X frames, one per Y axis, and the Y frames follow, one per X axis.
    // With ny = 3 the Y frame on axis ix = 2 is frame 6.
    bool XFrameOn(int iy) const { return iy >= 0 && iy <= ny && FrameNo[size_t(iy)] != 0; }
    bool YFrameOn(int ix) const {
        return ix >= 0 && ny + 1 + ix < kFrameCount && FrameNo[size_t(ny + 1 + ix)] != 0;
    }
    bool FrameDirY(int f) const { return f > ny; }
    // Position p of the loaded frame takes part where its crossing frame exists.
    bool Takes(int p) const { return FrameDirY(frame) ? XFrameOn(p) : YFrameOn(p); }
    // In this case the girders of the lowest level are left out, and GridNode gives the nodes
    // there no rotation equations. MarkNodes, GridNode and Girder must all ask the same question.
    bool NoBaseGirders() const { return AddCond[kAddBasement] == 2 && nExStep >= 1; }
    static bool Fits(int32_t w) { return w > 0 && w < kP3MaxW4; }
    static void Grow(std::vector<uint8_t>& v, int32_t w) {
        if (size_t(w) >= v.size()) v.resize(size_t(w) + 1, 0);
    }
    // The W4 node a member end at frame cell (p, k) connects to: the
    // replacing node of cell 15 when there is one, else the cell's own.
    int32_t EndW4(int p, int k) const {
        // A girder length can carry p past the last position; the 0 returned here is refused by
        // Fits and so ends as "no node".
        if (p < 0 || p > nStepNum || p >= kMaxAxis || k < 0 || k > n) return 0;
        const FrameNode& c = FrameData[size_t(p)][size_t(k)];
        return c[kFramePartner] > 0 ? c[kFramePartner] : c[kFrameNodeNumber];
    }
    void Use(int p, int k) {
        const int32_t w = EndW4(p, k);
        if (!Fits(w)) return;
        Grow(used, w);
        used[size_t(w)] = 1;
    }
    // Gives 0 for a cell outside the frame, a number that does not fit, or a W4 node that NodePass
    // skipped. The member passes test for 0 before they use the result.
    int32_t NodeAt(int p, int k) const {
        const int32_t w = EndW4(p, k);
        return Fits(w) && size_t(w) < nodeOf.size() ? nodeOf[size_t(w)] : 0;
    }
    static bool Load(int f) { return f >= 0 && f < kFrameCount && FrameNo[size_t(f)] != 0 && LoadFrame(f) != 0; }
    TP3Grid ReadGrid(int k) const;
    // Position (mm) of axis i of row 0 (X) or 1 (Y): the first axis at 0,
    // span j from axis j - 1 to axis j, as the grid places its axes.
    double AxisSum(int row, int i) const {
        double x = 0;
        // Item 0 of the spans is not used: with spans 1 and 2 of 6000 and 7000, axis 2 lies at
        // 13000.
        for (int j = 1; j <= i && j < kMaxAxis; ++j) x += SpanLen[size_t(row)][size_t(j)];
        return x;
    }
    // The number is the place in the list plus 1, so nodes must not be removed or reordered
    // afterwards.
    int32_t AddNode(double x, double y, double z, std::array<int32_t, 6> dof, int32_t master) {
        TPlasNode3D node;
        node.No = static_cast<int32_t>(in.Nodes.size()) + 1;
        node.X = x, node.Y = y, node.Z = z;
        node.Dof = dof;
        node.Master = master;
        in.Nodes.push_back(node);
        plan.push_back({x, y});
        return node.No;
    }
    // Adds the member and a break-point entry of the same number, keeping the two lists in step.
    // The reference returned points into the vector and is no longer valid after the next
    // AddMember.
    TPlasMember3D& AddMember(int kind, std::array<int32_t, 4> nodes) {
        TPlasMember3D m;
        m.No = static_cast<int32_t>(in.Members.size()) + 1;
        m.Kind = kind;
        m.Node = nodes;
        in.Members.push_back(m);
        TPlasBreaks3D b;
        b.No = m.No;
        in.Breaks.push_back(b);
        return in.Members.back();
    }
    // The entry of the member added last, so a member's break points must be filled before the
    // next one is added.
    TPlasBreaks3D& Breaks() { return in.Breaks.back(); }
    void GridNode(int k, int ix, int iy, GridPoint& g, std::array<int32_t, 3> level, int32_t master);
    void Column(int p, int k);
    void Girder(int p, int k);
    void Brace(int p, int k, const WorkForBeamEx& g, TExMemberMap* map);
    void Wall(int p, int k, const WorkForBeamEx& g, TExMemberMap* map);
    void Beam(int p, int k, const WorkForBeamEx& g, TExMemberMap* map);
};

// The grid of level k from its floor file: the header, then per Y axis and
// within it per X axis 30 SmallInt.  A missing or short file raises the file
// layer's error naming it.
TP3Grid TSpaceWriter::ReadGrid(int k) const {
    TP3Grid grid(size_t(nx + 1), std::vector<GridPoint>(size_t(ny + 1)));
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(FloorFileName(k));
    // The header is 35 items of 2 bytes, so the grid starts at byte 70.
    f.Seek(int64_t(kP3FloorHeader) * 2);
    // The Y axis must stay the outer loop, as in the file, although the grid is indexed by X
    // first.
    for (int iy = 0; iy <= ny; ++iy)
        for (int ix = 0; ix <= nx; ++ix) f.ReadInt16s(grid[size_t(ix)][size_t(iy)]);
    f.Close();
    return grid;
}

// Every frame: the W4 nodes that a frame cell replaces (cell 15) are merged;
// the W4 nodes that a column or a modelled girder ends at are nodes of the
// model.
void TSpaceWriter::MarkNodes() {
    for (int f = 0; f <= ny + 1 + nx && f < kFrameCount; ++f) {
        if (!Load(f)) continue;
        frame = f;
        // A negative nStepNum gives -1 and so an empty loop over the positions.
        const int last = std::clamp(nStepNum, -1, kMaxAxis - 1);
        for (int k = std::max(0, nExStep); k <= n; ++k)
            for (int p = 0; p <= last; ++p) {
                if (!Takes(p)) continue;
                const FrameNode& c = FrameData[size_t(p)][size_t(k)];
                // The replaced number is marked so that GridNode makes no node for it; EndW4
                // already leads the members to the partner.
                if (c[kFramePartner] > 0 && Fits(c[kFrameNodeNumber])) {
                    Grow(merged, c[kFrameNodeNumber]);
                    merged[size_t(c[kFrameNodeNumber])] = 1;
                }
                if (c[kFrameColumn] != -1 && k < n) {
                    Use(p, k);
                    // The same end level as in Column: length 0 counts as 1, and a column of
                    // length 3 from level 4 ends at level 5 when n is 5.
                    Use(p, std::min(n, k + std::max(1, c[kFrameColumnLen])));
                }
                // Cantilevers and omitted base girders need no nodes. Braces and walls mark none
                // either; they are written only where columns or girders have provided their
                // nodes.
                if (c[kFrameBeam] != -1 && c[kFrameCanti] == 0 && !(k == nExStep && NoBaseGirders())) {
                    Use(p, k);
                    Use(p + c[kFrameBeamLen], k);
                }
            }
    }
}

// Numbers the equations from the lowest level upwards. The shared floor equations of a level come
// before those of its nodes, because GridNode copies them into each node it makes above the lowest
// level.
void TSpaceWriter::NodePass() {
    const int first = std::clamp<int>(nExStep, 0, n);
    for (int k = first; k <= n; ++k) {
        TP3Grid grid = ReadGrid(k);
        std::array<int32_t, 3> level{}; // equations X, Y, rotation Z of the level
        int32_t master = 0;
        if (k > first) {
            if (method == 1) {
                // Method 1 gives the floor one equation in direction d; the other translation and
                // the rotation about z stay 0 and are held.
                level[size_t(d)] = ++eq;
            } else {
                // With eq at 40 the floor gets 41, 42 and 43, and the first node of the level goes
                // on from 44.
                level = {eq + 1, eq + 2, eq + 3};
                eq += 3;
                const auto& cx = RsltEx[size_t(k)][0][0];
                const auto& cy = RsltEx[size_t(k)][1][0];
                // The factor 0.01 brings the stored position to the metres of the plan. The master
                // carries the three floor equations and has -1 as its own master.
                master = AddNode(cx[26] * 0.01, cy[26] * 0.01, Z[size_t(k)],
                                 {level[0], level[1], 0, 0, 0, level[2]}, -1);
            }
            E[size_t(k)] = level[size_t(d)];
        }
        for (int iy = 0; iy <= ny; ++iy) {
            if (!XFrameOn(iy)) continue;
            for (int ix = 0; ix <= nx; ++ix)
                if (YFrameOn(ix)) GridNode(k, ix, iy, grid[size_t(ix)][size_t(iy)], level, master);
        }
    }
}

// Makes the node of one axis crossing if a member ends there and it has not been merged.
// Horizontal freedoms are shared with the floor or, at the lowest level, fixed; the support code
// decides on the vertical freedom and the two rotations about X and Y.
void TSpaceWriter::GridNode(int k, int ix, int iy, GridPoint& g, std::array<int32_t, 3> level, int32_t master) {
    const int32_t w = g[kP3GridNode];
    if (!Fits(w) || size_t(w) >= used.size() || !used[size_t(w)]) return;
    if (size_t(w) < merged.size() && merged[size_t(w)]) return;
    std::array<int32_t, 6> dof{};
    const int first = std::clamp<int>(nExStep, 0, n);
    if (k == first) {
        const bool onGrid =
            size_t(ix) < ExNodeQ.size() && size_t(iy) < ExNodeQ[size_t(ix)].size();
        const float reaction = onGrid ? ExNodeQ[size_t(ix)][size_t(iy)][0][size_t(s)] : 0.0f;
        // A base node whose reaction exceeds 0.1 in size stands on a vertical spring with an
        // equation of its own, whatever its support code.
        if (onGrid && std::fabs(reaction) > 0.1f) {
            dof[2] = ++eq;
            in.Springs.push_back(TPlasSpring{dof[2], 10000.0, 0.0});
            const int32_t spring = static_cast<int32_t>(in.Springs.size());
            // Slot 2 + d keeps the spring number for this direction and case; PreStr3D has set it
            // to 0, meaning no spring. The number is held at 32767 because the table stores 16
            // bits.
            ExNodeN[size_t(ix)][size_t(iy)][size_t(2 + d)][size_t(s)] =
                static_cast<int16_t>(std::min<int32_t>(spring, INT16_MAX));
            const auto& cap = SupportCap[size_t(ix)][size_t(iy)];
            in.SpringCapacity.push_back(
                TPlasSpringCapacity{spring, cap[0] * 0.01 + reaction, std::max(0.0, cap[1] * 0.01 - L)});
        }
        // With this basement setting the support code of the file is overridden, so the base nodes
        // are free to rotate about X and Y. The change is made in the grid read for this level,
        // not in the file.
        if (AddCond[kAddBasement] == 1 && nExStep > 0) g[kP3GridSupport] = 0;
        if (!NoBaseGirders()) {
            switch (g[kP3GridSupport]) {
            case 1:
            case 2:
            case 5:
                // The spring may have taken this equation already. A second number would leave the
                // spring on an equation that no node uses.
                if (dof[2] == 0) dof[2] = ++eq;
                dof[3] = ++eq;
                dof[4] = ++eq;
                break;
            case 0:
            case 3:
            case 6:
                dof[3] = ++eq;
                dof[4] = ++eq;
                break;
            case 7:
                dof[4] = ++eq;
                break;
            case 8:
                dof[3] = ++eq;
                break;
            default: // 4 and codes above 8: fixed
                break;
            }
        }
    } else {
        // Nodes of one level share these numbers, which is what ties the floor together; in method
        // 1 only the entry of direction d is not 0.
        dof[0] = level[0];
        dof[1] = level[1];
        dof[5] = level[2];
        switch (g[kP3GridSupport]) {
        case 0:
        case 1:
        case 2:
        case 5:
            dof[2] = ++eq;
            dof[3] = ++eq;
            dof[4] = ++eq;
            break;
        case 3:
        case 6:
            dof[3] = ++eq;
            dof[4] = ++eq;
            break;
        // Codes 4, 7, 8 and above add no equation of their own here, so such a node moves with its
        // floor only. At the lowest level 7 and 8 still free one rotation.
        default:
            break;
        }
    }
    const bool moved = g[kP3GridState] != -1 && g[kP3GridMove] > 0;
    // From mm to m: an axis at 6000 with the node moved by 250 gives 6.25.
    const double x = (AxisSum(0, ix) + (moved ? g[kP3GridDx] : 0)) * 0.001;
    const double y = (AxisSum(1, iy) + (moved ? g[kP3GridDy] : 0)) * 0.001;
    const double z = Z[size_t(k)] + g[kP3GridLevel] * 0.001;
    if (size_t(w) >= nodeOf.size()) nodeOf.resize(size_t(w) + 1, 0);
    nodeOf[size_t(w)] = AddNode(x, y, z, dof, master);
}

// Only the X frames are walked, so a column that also appears in a Y frame is written once. Its
// data for both bending directions come from the X frame's work record.
void TSpaceWriter::Columns() {
    for (int f = 0; f <= ny; ++f) {
        if (!Load(f)) continue;
        frame = f;
        ReadWorkEx(false);
        const int last = std::clamp(nStepNum, -1, kMaxAxis - 1);
        for (int p = 0; p <= last; ++p)
            for (int k = std::max(0, nExStep); k < n; ++k)
                if (FrameData[size_t(p)][size_t(k)][kFrameColumn] != -1) Column(p, k);
    }
}

void TSpaceWriter::Column(int p, int k) {
    const FrameNode& fc = FrameData[size_t(p)][size_t(k)];
    const int len = std::max(1, fc[kFrameColumnLen]);
    const int32_t a = NodeAt(p, k), b = NodeAt(p, std::min(n, k + len));
    const int slot = fc[kFrameColumn];
    // Both ends can lead to the same node after merging; such a column has no length and is left
    // out.
    if (a == 0 || b == 0 || a == b || slot < 0 || size_t(slot) >= WorkColEx.size()) return;
    const WorkForColEx& c = WorkColEx[size_t(slot)];
    // The index is clamped to the 96 integer and 200 real items of the record.
    auto D = [&](int i) { return static_cast<int>(c.Data[size_t(std::clamp(i, 0, 95))]); };
    auto R = [&](int i) { return static_cast<double>(c.Rslt[size_t(std::clamp(i, 0, 199))]); };
    const bool steel = D(0) == kP3Steel;

    TPlasMember3D& m = AddMember(kPlasColumn, {a, b, 0, 0});
    Material(steel, D(32), D(33), m.E, m.Poisson);
    // Bending about local y takes the data of the Y direction, bending about
    // local z those of the X direction.
    struct TPlane {
        // The references bind to the member just added, so the loop below writes straight into it.
        std::array<int32_t, 2>& codes;
        std::array<double, 2>& rigid;
        std::array<double, 2>& spring;
        int dir;
    };
    const TPlane planes[] = {{m.BendYCode, m.RigidY, m.SpringY, 1}, {m.BendZCode, m.RigidZ, m.SpringZ, 0}};
    for (const TPlane& pl : planes) {
        const int j = pl.dir;
        // A concrete or composite column with code 1 in this direction is pinned at both ends
        // there and takes no rigid lengths or springs.
        if (!(steel || D(4 + j) != 1)) {
            pl.codes = {kPlasEndPin, kPlasEndPin};
            continue;
        }
        pl.codes = {D(9 + 4 * j), D(8 + 4 * j)};
        const double spring = EndSpring(pl.codes, D(10 + 4 * j), D(11 + 4 * j));
        // The spring constant goes only to the end that has the spring code; the other end keeps
        // 0.
        for (int e = 0; e < 2; ++e) pl.spring[size_t(e)] = pl.codes[size_t(e)] == kPlasEndSpring ? spring : 0.0;
        pl.rigid[0] = GetColExStrength(D(0), k, false, c.Rslt[size_t(12 + 2 * j)], c.Rslt[size_t(57 + j)],
                                       c.Rslt[size_t(53 + j)]);
        pl.rigid[1] = GetColExStrength(D(0), k, true, c.Rslt[size_t(13 + 2 * j)], c.Rslt[size_t(59 + j)],
                                       c.Rslt[size_t(55 + j)]);
    }
    // Code angle: the section's turn, then the turn of an inclined column's
    // local axes towards its plan offset.
    double angle = -D(7) * 0.01 * std::numbers::pi / 180.0;
    // Plan offset from lower to upper node in m, with 1 mm as tolerance. Item 7 is in hundredths
    // of a degree: 4500 gives -45 degrees, and a lean towards +X makes it -135. An upright column
    // or one leaning only towards -Y gets no further turn.
    const double dx = plan[size_t(b - 1)][0] - plan[size_t(a - 1)][0];
    const double dy = plan[size_t(b - 1)][1] - plan[size_t(a - 1)][1];
    if (std::fabs(dx) < 0.001 && dy > 0.001)
        angle += std::numbers::pi;
    else if (dx > 0.001)
        angle -= std::numbers::pi / 2;
    else if (dx < -0.001)
        angle += std::numbers::pi / 2;
    m.CodeAngle = angle;
    // The plain section values are multiplied by a second item of the record; the transformed
    // ones, for non-steel columns with the option on, are taken as they stand.
    if (steel || AddCond[kAddTransformed] != 1) {
        m.A = R(1);
        m.Iy = R(5) * R(17) / 10000.0;
        m.Iz = R(2) * R(16) / 10000.0;
    } else {
        m.A = R(100);
        m.Iy = R(102) / 10000.0;
        m.Iz = R(101) / 10000.0;
    }
    m.ShearY = R(3);
    m.ShearZ = R(6);
    double length = ExStoryH2[size_t(std::min(k + 1, kMaxFloor))];
    // A column through several stories adds the heights above the first: from k = 2 with length 3
    // it is ExStoryH2[3] + ExStoryH[4] + ExStoryH[5].
    for (int j = 1; j < len; ++j) length += ExStoryH[k + 1 + j];
    m.ColumnLength = length;
    const int32_t member = m.No;

    const int record = fc[kFrameColumnNumber];
    if (record >= 0 && size_t(record) < ExColMap.size()) {
        TExMemberMap& map = ExColMap[size_t(record)];
        // Slots 0, 2 and 4 serve direction X, slots 1, 3 and 5 direction Y. For Y the frame is
        // that of the column's X axis, and the X frame's work index put in slot 5 is replaced
        // later by Girders.
        map[size_t(d)] = d == 0 ? frame : ny + 1 + p;
        map[size_t(2 + d)] = member;
        map[size_t(4 + d)] = slot;
    }

    TPlasBreaks3D& br = Breaks();
    for (int j : {1, 0}) {
        TPlasBending& be = j == 1 ? br.BendingY : br.BendingZ;
        const int code = D(47 + j);
        // The four curves share one code. With code 1 the final ratio r1 is the first of each
        // pair, with code 2 the second.
        be.Count = {code, code, code, code};
        if (code == 1)
            for (int r : {1, 3, 5, 7}) be.Ratio[size_t(r - 1)] = r1;
        else if (code == 2)
            for (int r : {2, 4, 6, 8}) be.Ratio[size_t(r - 1)] = r1;
        be.ShearCount = 1;
        be.ShearRatio[0] = r2;
        be.ShearStrength[0] = R(79 + 2 * j + s);
    }
    TPlasAxial& ax = br.Axial;
    ax.TensionCount = D(53);
    if (ax.TensionCount == 1) {
        ax.TensionRatio[0] = r3;
        // Item 28, also passed on as NL, shifts the axial break points: with 150 there, a tension
        // strength of 200 becomes 350 and a compression strength of 900 becomes 750.
        ax.TensionStrength[0] = R(83) + R(28);
    } else if (ax.TensionCount == 2) {
        ax.TensionRatio = {R(172), r3};
        ax.TensionStrength = {R(171) + R(28), R(83) + R(28)};
    }
    // One compression break point whatever the bending code, as in the plane model.
    ax.CompressionCount = AddCond[kAddCompressionBreak] > 0 && D(47) > 0 ? 1 : 0;
    if (ax.CompressionCount > 0) {
        ax.CompressionRatio = r3;
        ax.CompressionStrength = R(84) - R(28);
    }

    TPlasColumnMN3D mn;
    mn.No = member;
    mn.Bounds = {D(51), D(52), D(49), D(50)};
    mn.NL = R(28);
    // Direction Y comes first, as in Bounds: items 137-153 and 154-170 fill blocks 0 and 1, then
    // items 103-119 and 120-136 of direction X fill blocks 2 and 3.
    for (int j : {1, 0}) {
        const size_t at = j == 1 ? 0 : 2;
        for (int i = 0; i < 17; ++i) {
            mn.Block[at][size_t(i)] = R(103 + 34 * j + i);
            mn.Block[at + 1][size_t(i)] = R(120 + 34 * j + i);
        }
    }
    in.Columns.push_back(mn);
}

// Walks the frames of both directions, since girders, braces and walls across the loading also
// belong to the spatial model. It must run after Columns, or slot 5 of the column map would end
// with the X frame's index.
void TSpaceWriter::Girders() {
    for (int f = 0; f <= ny + 1 + nx && f < kFrameCount; ++f) {
        if (!Load(f)) continue;
        frame = f;
        ReadWorkEx(false);
        const int last = std::clamp(nStepNum, -1, kMaxAxis - 1);
        for (int p = 0; p <= last; ++p) {
            if (!Takes(p)) continue;
            for (int k = std::max(0, nExStep); k <= n; ++k) Girder(p, k);
        }
        // The Y frame's own index of each of its columns.
        if (d == 1 && FrameDirY(f))
            for (int p = 0; p <= last; ++p)
                for (int k = std::max(0, nExStep); k < n; ++k) {
                    const FrameNode& c = FrameData[size_t(p)][size_t(k)];
                    const int record = c[kFrameColumnNumber];
                    if (c[kFrameColumn] != -1 && record >= 0 && size_t(record) < ExColMap.size())
                        ExColMap[size_t(record)][5] = c[kFrameColumn];
                }
    }
}

// Handles a girder cell together with the brace or wall standing on it. A cantilever gets its map
// entry but no member.
void TSpaceWriter::Girder(int p, int k) {
    const FrameNode& fc = FrameData[size_t(p)][size_t(k)];
    const int i = fc[kFrameBeam], w = fc[kFrameBeamNumber];
    if (i < 0) return;
    // Only the girders of the loading direction are mapped.
    TExMemberMap* map = nullptr;
    // Entry layout: frame, girder member, the two braces, wall, work index. The member numbers
    // start at 0 and are filled in as the members are written.
    if ((FrameDirY(frame) ? 1 : 0) == d && w >= 0 && size_t(w) < ExBeamMap.size()) {
        map = &ExBeamMap[size_t(w)];
        *map = {frame, 0, 0, 0, 0, i};
    }
    if (fc[kFrameCanti] != 0 || size_t(i) >= WorkBeamEx.size()) return;
    if (NodeAt(p, k) == 0 || NodeAt(p + fc[kFrameBeamLen], k) == 0) return;
    const WorkForBeamEx& g = WorkBeamEx[size_t(i)];
    // A brace takes precedence over a wall, and the top level has neither because no story stands
    // above it.
    if (g.Data[9] != -1 && g.Data[13] >= 1 && k < n)
        Brace(p, k, g, map);
    else if (g.Data[12] > 0 && k < n)
        Wall(p, k, g, map);
    // Tested after the brace and wall, which are still written when the base girder itself is left
    // out.
    if (k == nExStep && NoBaseGirders()) return;
    Beam(p, k, g, map);
}

// Writes up to two diagonals of the panel: q = 0 rises from p to p + span, q = 1 from p + span to
// p. IsMembInCase decides which take part in this case.
void TSpaceWriter::Brace(int p, int k, const WorkForBeamEx& g, TExMemberMap* map) {
    const int span = g.Data[13];
    for (int q = 0; q < 2; ++q) {
        if (!IsMembInCase(g.Data[9], d, q, s, g.Rslt)) continue;
        const int32_t a = q == 0 ? NodeAt(p, k) : NodeAt(p + span, k);
        const int32_t b = q == 0 ? NodeAt(p + span, k + 1) : NodeAt(p, k + 1);
        if (a == 0 || b == 0 || a == b) continue;
        TPlasMember3D& m = AddMember(kPlasBrace0 + q, {a, b, 0, 0});
        m.BendYCode = m.BendZCode = {kPlasEndPin, kPlasEndPin};
        Material(true, 0, 0, m.E, m.Poisson);
        m.A = g.Rslt[88];
        if (map) (*map)[size_t(2 + q)] = m.No;
        TPlasAxial& ax = Breaks().Axial;
        ax.TensionCount = 1;
        ax.TensionRatio[0] = r3;
        ax.TensionStrength[0] = g.Rslt[size_t(61 + q)];
        ax.CompressionCount = 1;
        ax.CompressionRatio = r3;
        ax.CompressionStrength = g.Rslt[size_t(67 + q)];
    }
}

void TSpaceWriter::Wall(int p, int k, const WorkForBeamEx& g, TExMemberMap* map) {
    const int span = g.Data[12];
    const std::array<int32_t, 4> nodes{NodeAt(p, k), NodeAt(p + span, k), NodeAt(p, k + 1),
                                       NodeAt(p + span, k + 1)};
    // The wall needs all four corner nodes; one missing corner drops it.
    if (std::find(nodes.begin(), nodes.end(), 0) != nodes.end()) return;
    auto R = [&](int i) { return static_cast<double>(g.Rslt[size_t(i)]); };
    TPlasMember3D& m = AddMember(kPlasWall, nodes);
    // The concrete data are those of the column at the wall's lower left corner, or zeros when
    // there is none.
    const int slot = FrameData[size_t(p)][size_t(k)][kFrameColumn];
    if (slot >= 0 && size_t(slot) < WorkColEx.size())
        Material(false, WorkColEx[size_t(slot)].Data[32], WorkColEx[size_t(slot)].Data[33], m.E, m.Poisson);
    else
        Material(false, 0, 0, m.E, m.Poisson);
    m.A = R(59);
    m.ShearZ = R(61);
    m.Iy = R(60) / 10000.0;
    if (map) (*map)[4] = m.No;

    TPlasBreaks3D& br = Breaks();
    TPlasBending& be = br.BendingY;
    const int nA = g.Data[56], nB = g.Data[57];
    be.Count = {nA, nB, nA, nB};
    // Pass e fills ratios 2e + 1, 2e + 2, 2e + 5 and 2e + 6, thus one end's curves for both signs,
    // which are equal. For e = 1 with code 2, ratios 3 and 7 take item 83, ratios 4 and 8 take r1,
    // moments 3 and 4 take item 82, and moments 7 and 8 the final strength.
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
    if (ax.TensionCount == 1) {
        ax.TensionRatio[0] = r3;
        ax.TensionStrength[0] = R(98);
    } else if (ax.TensionCount == 2) {
        ax.TensionRatio = {R(100), r3};
        ax.TensionStrength = {R(99), R(98)};
    }
    ax.CompressionCount = AddCond[kAddCompressionBreak] > 0 ? 1 : 0;
    if (ax.CompressionCount > 0) {
        ax.CompressionRatio = r3;
        ax.CompressionStrength = R(97);
    }
}

// Writes the girder between two nodes that Girder has already checked. One with item 14 set stays
// elastic: it is given end data and stiffness but no break points.
void TSpaceWriter::Beam(int p, int k, const WorkForBeamEx& g, TExMemberMap* map) {
    const FrameNode& fc = FrameData[size_t(p)][size_t(k)];
    auto R = [&](int i) { return static_cast<double>(g.Rslt[size_t(i)]); };
    const bool steel = g.Data[0] == kP3Steel;
    const int kind = g.Data[14] != 0 ? kPlasGirderElastic : kPlasGirder;
    TPlasMember3D& m = AddMember(kind, {NodeAt(p, k), NodeAt(p + fc[kFrameBeamLen], k), 0, 0});
    Material(steel, g.Data[40], g.Data[41], m.E, m.Poisson);
    m.BendYCode = {g.Data[21], g.Data[22]};
    // The end springs are ten times the given constant, as for columns and
    // the girders of the plane model.
    const double spring = EndSpring(m.BendYCode, g.Data[23], g.Data[24]);
    for (int e = 0; e < 2; ++e) m.SpringY[size_t(e)] = m.BendYCode[size_t(e)] == kPlasEndSpring ? spring : 0.0;
    m.A = R(1);
    m.ShearZ = R(3);
    if (!steel && kind == kPlasGirder && AddCond[kAddTransformed] == 1)
        m.Iy = R(73) / 10000.0;
    else
        m.Iy = R(2) * R(4) / 10000.0;
    // An elastic girder is made a hundred times stiffer in bending: 0.02 becomes 2.
    if (kind == kPlasGirderElastic) m.Iy *= 100.0;
    m.RigidY[0] = GetBeamExStrength(g.Data[0], g.Rslt[15], g.Rslt[47], g.Rslt[45]);
    m.RigidY[1] = GetBeamExStrength(g.Data[0], g.Rslt[16], g.Rslt[48], g.Rslt[46]);
    if (map) (*map)[1] = m.No;
    if (kind == kPlasGirderElastic) return; // a zero break-point entry

    // Bending about local y: the positive side of the spatial girder is the
    // negative side of the plane girder.  Per curve: its code, first ratio
    // and first break slots, the items of the second break's ratio and
    // moment and of the last moment.
    TPlasBending& be = Breaks().BendingY;
    const int c0 = g.Data[53], c1 = g.Data[54], c2 = g.Data[52], c3 = g.Data[55];
    be.Count = {c0, c1, c2, c3};
    struct TCurveItems {
        int code, ratio1, break1, ratioItem, breakItem, lastItem;
    };
    // Ratios lie in pairs per curve, but moments hold the four first breaks and then the four
    // second ones. For c2 with code 2, ratio 5 is item 78 and ratio 6 is r1, while moment 2 is
    // item 74 and moment 6 is item 51.
    const TCurveItems curves[] = {
        {c0, 1, 1, 79, 75, 52},
        {c1, 3, 3, 80, 76, 53},
        {c2, 5, 2, 78, 74, 51},
        {c3, 7, 4, 81, 77, 54},
    };
    for (const TCurveItems& c : curves) {
        if (c.code == 1) {
            be.Ratio[size_t(c.ratio1 - 1)] = r1;
            be.Moment[size_t(c.break1 - 1)] = R(c.lastItem);
        } else if (c.code == 2) {
            be.Ratio[size_t(c.ratio1 - 1)] = R(c.ratioItem);
            be.Ratio[size_t(c.ratio1)] = r1;
            be.Moment[size_t(c.break1 - 1)] = R(c.breakItem);
            // The index counts from 0, so this is the slot four places after the curve's first
            // break.
            be.Moment[size_t(c.break1 + 3)] = R(c.lastItem);
        }
    }
    be.ShearCount = 1;
    be.ShearRatio[0] = r2;
    be.ShearStrength[0] = R(55);
}

} // namespace

// Builds and writes the model for direction nDir and case nLoad; any value other than 1 counts as
// 0. Returns false when there is no load shape or the control data cannot be written, and the
// member and spring counts then keep their old values.
bool TTheCalcStr::PreStr3D(const QString& DataPath, int nDir, int nLoad, int nBase) {
    const int d = nDir == 1 ? 1 : 0, s = nLoad == 1 ? 1 : 0;
    TSpaceWriter w(d, s);
    if (!w.LoadShape()) {
        AddCheckMessage(kP3MsgLoadShape, d, -1, -1, -1);
        ++nExError;
        return false;
    }
    w.Levels();
    SizeExMaps();
    FitExNodeTables();
    // Clears the spring numbers of this direction and case only; those of the other cases remain.
    for (auto& column : ExNodeN)
        for (auto& point : column) point[size_t(2 + d)][size_t(s)] = 0;
    // The maps describe this model only.
    for (TExMemberMap& map : ExColMap) map[size_t(d)] = map[size_t(2 + d)] = map[size_t(4 + d)] = -1;
    // A girder entry belongs to one frame, so it is cleared whole, but only if that frame runs in
    // direction d. Frame numbers above JikuKaiNum[1] are Y frames.
    for (TExMemberMap& map : ExBeamMap)
        if (map[0] >= 0 && (map[0] > JikuKaiNum[1] ? 1 : 0) == d) map.fill(-1);

    // The order matters: NodePass needs the marks, the member passes need the nodes, and Girders
    // corrects what Columns put in the map.
    w.MarkNodes();
    w.NodePass();
    w.Columns();
    w.Girders();
    if (!WriteExControl(w.in, w.P, w.E, nBase, s, d)) return false;
    WritePlasInput(DataPath, w.in).Raise();
    nExMemb[size_t(d)] = static_cast<int32_t>(w.in.Members.size());
    nExSpring[size_t(d)] = static_cast<int32_t>(w.in.Springs.size());
    return true;
}

} // namespace kv6
