// Node writers of the stress stage: the nodes with their degrees of freedom
// by support code, one master node per rigid floor at the floor's centre of
// gravity, springs, and the node loads of the long-term, seismic, snow and
// wind cases (PreStr1); the same nodes for the story-stiffness run
// (PreStr11); the seismic share of the nodes off the rigid floor
// (SetNodeELoad).
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/FrameNumbering.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"

#include <cmath>
#include <numbers>

namespace kv6 {

namespace {

constexpr int kW20 = 20; // seismic-weight deductions and column-below flags
constexpr int kW32 = 32; // snow node loads, 24-byte records
constexpr int kW46 = 46; // wind node loads, 200-byte records
constexpr int kNodeHead = 20;
constexpr int kNodeAnalysed = 13; // NodeInfo item: node of the analysis model

// A number read from a floor file that points outside its table or file.
struct TBadStrInput {};

int Code(const GridPoint& g) {
    return g[kNodeSupport];
}

// Young's modulus of concrete (kN/cm2) for unit weight word (x 100, kN/m3)
// and Fc (N/mm2); 2100 when either is unset.
float ConcreteE(int unitWeight, int fc, bool belowSRC) {
    if (unitWeight <= 10 || fc <= 10) return 2100.0f;
    double gamma = unitWeight / 100.0 - 1.0;
    if (belowSRC) gamma -= 1.0;
    return static_cast<float>(3350.0 * (gamma / 24.0) * (gamma / 24.0) * std::cbrt(fc / 60.0));
}

void AddLoad(std::vector<TStr3DNodeLoad>& list, int dof, double value) {
    if (dof > 0 && std::abs(value) > 0.001) list.push_back({dof, value});
}
// Vertical loads of the long-term and snow cases: downward values only.
void AddDown(std::vector<TStr3DNodeLoad>& list, int dof, double v) {
    if (dof > 0 && v > 0.001) list.push_back({dof, -v});
}
void AddPool(TStrModel& model, int k, int dof, double value) {
    if (dof > 0 && std::abs(value) > 0.001) model.NodePool.push_back({k, {dof, value}});
}

} // namespace

std::array<int32_t, 5>& TStressAnalysis::NodeBaseAt(int ix, int iy) {
    return NodeBaseIndex.at(static_cast<size_t>(ix) * kMaxAxis + static_cast<size_t>(iy));
}

void TStressAnalysis::SetNodeELoad(int nKai) {
    double A = 0.0, B = 0.0;
    const auto each = [&](auto fn) {
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
            for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
                if (KaiJikuFlag[ix][iy] > 0) continue;
                const int n = NodeInfo[ix][iy][kNodeNumber];
                if (n < 1 || n >= static_cast<int>(fCalc.Load().NodeELoadArray.size())) continue;
                const double w = fCalc.Load().NodeELoadArray[n];
                if (w > 0.001) fn(ix, iy, w);
            }
    };
    each([&](int ix, int iy, double w) { (Code(NodeInfo[ix][iy]) == 2 ? A : B) += w; });
    if (A < 0.1 || A + B < 0.1) return;
    const double e = B / (A + B);
    const double fx = KaiStory[nKai][kStressForceX], fy = KaiStory[nKai][kStressForceY];
    KaiStory[nKai][kStressForceX] = static_cast<float>(e * fx);
    KaiStory[nKai][kStressForceY] = static_cast<float>(e * fy);
    const double gx = fx * (1.0 - e), gy = fy * (1.0 - e);
    const double theta = GlobalOpt[kOptSeismicAngle] * std::numbers::pi / 180.0;
    each([&](int ix, int iy, double w) {
        if (Code(NodeInfo[ix][iy]) != 2) return;
        const double sx = w * gx / A, sy = w * gy / A;
        auto& item = NodeWork[ix][iy];
        if (GlobalOpt[kOptSeismicAngle] == 0) {
            item[2] += static_cast<float>(sx);
            item[3] += static_cast<float>(sy);
        } else {
            item[2] += static_cast<float>(sx * std::cos(theta) + sy * std::sin(theta));
            item[3] += static_cast<float>(sy * std::cos(theta) - sx * std::sin(theta));
        }
    });
}

namespace {

// The node pass shared by both writers (stiff = the story-stiffness run).
class TNodeWriter {
public:
    TNodeWriter(TStressAnalysis& calc, bool stiff, int nSwitch, int wind, int snow, TStrCounts& counts,
                TStrMaps& maps)
        : c(calc), Stiff(stiff), Switch(nSwitch), Wind(wind), Snow(snow), n(counts), m(maps),
          In(calc.StrModel.Input) {}
    bool Run();

private:
    TStressAnalysis& c;
    bool Stiff;
    int Switch, Wind, Snow;
    TStrCounts& n;
    TStrMaps& m;
    TStr3DInput& In;
    int Errors = 0;
    double Level = 0.0; // floor level (m)
    std::vector<float> Deduction;
    std::vector<std::array<float, 28>> WindTable; // [ix * 51 + iy]

    int Point(int ix, int iy) const {
        const int p = NodeInfo[ix][iy][kNodeNumber];
        if (p < 1 || p > nW4Num) throw TBadStrInput{};
        return p;
    }
    int NewDof() { return ++n.Dofs; }
    void Floor(int F, int nF, std::array<int, kMaxFloor>& depth);
    bool Twin() const { return GlobalOpt[kOptTwinTower] == 1; }

    // What one floor's steps hand on to the next, per tower (0 the main,
    // 1 the second tower): the seismic weights with their moments, the
    // added node forces, the master nodes with their twist DOFs and the
    // torsions summed for them.
    struct TFloorState {
        int F = 0;
        int twinStart = 0;
        bool belowTwin = true, rigid = true;
        double W[2] = {0, 0}, Sx[2] = {0, 0}, Sy[2] = {0, 0}, Px[2] = {0, 0}, Py[2] = {0, 0};
        int masterNode[2] = {0, 0}, dth[2] = {0, 0};
        double Tx[2] = {0, 0}, Ty[2] = {0, 0}, WT[2][4] = {};
        bool columnPoint = false, anyNode = false;
    };
    using TDofs = std::array<int32_t, 6>;
    void ReadNodeWork(TFloorState& s);
    void ReadPointWork(TFloorState& s, kv::TBinaryFile& w4, int ix, int iy);
    void AddBuildingWeights(TFloorState& s);
    void ReadSnowWind();
    void SplitTwinForces(const TFloorState& s);
    void PlaceMasters(TFloorState& s);
    void AddMaster(TFloorState& s, int k);
    void AddMasterSeismic(const TFloorState& s, int k, int dx, int dy);
    void PlaceNodes(TFloorState& s);
    void PlaceNode(TFloorState& s, int ix, int iy);
    TDofs NodeDofs(const TFloorState& s, int ix, int iy, int r, int code, TStr3DNode& node);
    void AddNodeLoads(TFloorState& s, int ix, int iy, int p, int r, int code, const TDofs& d, double X,
                      double Y);
    void AddSprings(const GridPoint& g, int code, const TDofs& d);
    void AddMasterTorsions(const TFloorState& s);
    void CloseFloor(int F, int nF);
};

bool TNodeWriter::Run() {
    TStrModel& model = c.StrModel;
    model = TStrModel{};
    In.Cases.resize(Stiff ? 0 : 3);
    n = TStrCounts{};
    const int nF = JikuKaiNum[2];
    m.NodeIndex.assign(static_cast<size_t>(std::max(nW4Num, 0)) + 1, 0);
    m.NodeZDof.assign(m.NodeIndex.size(), 0);
    m.SupportIndex.assign(1, 0);
    m.InvNode.assign(1, 0);
    c.NodePosXY.assign(1, {0.0f, 0.0f});
    c.NodeBaseIndex.assign(static_cast<size_t>(kMaxAxis) * kMaxAxis, {0, 0, 0, 0, 0});
    for (auto* t : {&c.KaiNumG, &c.KaiFreeX, &c.KaiFreeY})
        for (auto& f : *t) f = {0, 0};
    for (auto& f : c.KaiWeightG) f = {0.0f, 0.0f};
    c.StdKaidaka.fill(0.0f);

    if (!Stiff) {
        kv::TBinaryFile w20;
        w20.SetCheck(kv::TIOCheck::Raise);
        w20.OpenRead(WorkFileName(kW20));
        Deduction.assign(static_cast<size_t>(std::max(nW4Num, 0)) + 1, 0.0f);
        c.Calc().Load().NodeELoadArray.assign(Deduction.size(), 0.0f);
        c.Calc().Load().ColNode.assign(Deduction.size(), 0);
        for (int p = 1; p <= nW4Num; ++p) Deduction[p] = w20.ReadSingle();
        for (int p = 1; p <= nW4Num; ++p) c.Calc().Load().ColNode[p] = w20.ReadInt32();
        w20.Close();
        if (Wind >= 1) WindTable.assign(static_cast<size_t>(kMaxAxis) * kMaxAxis, {});
    }

    std::array<int, kMaxFloor> depth{};
    for (int F = 0; F <= nF; ++F) Floor(F, nF, depth);

    if (n.Supports == 0) {
        if (!Stiff) AddCheckMessage(308, -1, -1, -1, -1);
        ++Errors;
    }
    if (!Stiff) {
        if (n.VSprings > 0) AddCheckMessage(254, -1, -1, -1, -1);
        if (n.RSprings > 0) AddCheckMessage(255, -1, -1, -1, -1);
        c.Calc().Load().NodeELoadArray.clear();
        c.Calc().Load().ColNode.clear();
        for (int k = 0; k < 3; ++k) n.NodeLoads[k] = static_cast<int>(In.Cases[k].NodeLoads.size());
        n.NodeLoads[3] = static_cast<int>(model.Snow.NodeLoads.size());
        n.NodeLoads[4] = static_cast<int>(model.NodePool.size());
    }
    for (int i = 0; i < nF; ++i) {
        double h = SpanLen[2][i + 1];
        if (GlobalOpt[kOptStructHeight] != 1) h += depth[i] / 2.0 - depth[i + 1] / 2.0;
        c.StdKaidaka[i] = static_cast<float>(h * 0.001);
    }
    n.Nodes = static_cast<int>(In.Nodes.size());
    n.Springs = static_cast<int>(In.Springs.size());
    if (Errors > 0) {
        c.Calc().bFatalErr = true;
        return false;
    }
    return true;
}

void TNodeWriter::Floor(int F, int nF, std::array<int, kMaxFloor>& depth) {
    LoadFloor(F, 1);
    depth[F] = KaiBasic[kFloorSlabThick];
    // Wind loads belong to this floor's points only: a point without wind
    // input must not take the loads of the point below it.
    for (auto& t : WindTable) t.fill(0.0f);
    TFloorState s;
    s.F = F;
    s.twinStart = GlobalOpt[kOptTwinFloor];
    s.belowTwin = !Twin() || F < s.twinStart;
    s.rigid = !(Switch == 1 && MatOpt[kMatLongFloorFree] == 1);

    if (!Stiff) {
        if (F > 0 && s.belowTwin) {
            s.Px[0] = KaiBasic[kFloorAddForceX];
            s.Py[0] = KaiBasic[kFloorAddForceY];
        }
        ReadNodeWork(s);
        AddBuildingWeights(s);
        if (Snow > 0 || Wind >= 1) ReadSnowWind();
        if (GlobalOpt[kOptNodeSeismic] > 0 && F > 0) c.SetNodeELoad(F);
        if (Twin()) SplitTwinForces(s);
    }

    PlaceMasters(s);
    PlaceNodes(s);
    if (!Stiff) AddMasterTorsions(s);

    if (F < nF && !s.columnPoint) {
        if (!Stiff) AddCheckMessage(307, -1, -1, F, -1);
        ++Errors;
    }
    if (Stiff && F > 0 && !s.anyNode) ++Errors;
    CloseFloor(F, nF);
}

// Pass 1: clears the floor's node work items and reads every point's loads
// into them from the node work file.
void TNodeWriter::ReadNodeWork(TFloorState& s) {
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy)
            std::fill(NodeWork[ix][iy].begin(), NodeWork[ix][iy].begin() + 17, 0.0f);

    kv::TBinaryFile w4;
    w4.SetCheck(kv::TIOCheck::Raise);
    w4.OpenRead(WorkFileName(kNodeWorkFile));
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            if (KaiJikuFlag[ix][iy] > 0) continue;
            if (NodeInfo[ix][iy][kNodeNumber] < 1) continue;
            ReadPointWork(s, w4, ix, iy);
        }
    w4.Close();
}

// One point of pass 1: its loads, its seismic weight summed with its
// moments into its tower, and the node load of its input.
void TNodeWriter::ReadPointWork(TFloorState& s, kv::TBinaryFile& w4, int ix, int iy) {
    const int F = s.F;
    const GridPoint& g = NodeInfo[ix][iy];
    const int p = Point(ix, iy);
    const int r = InTwinTower(ix, iy, F) ? 1 : 0;
    auto& item = NodeWork[ix][iy];
    w4.Seek(int64_t(p - 1) * kNodeRecordBytes + kNodeHead);
    float v[6];
    for (float& x : v) x = w4.ReadSingle();
    // Items 0 and 1 keep the node's own vertical load (Single
    // 0), the vertical load line of the long-term case: the
    // girders bring their end reactions to the solver as their
    // own member loads.
    // Singles 1 and 2 are the girders' end reactions, vertical
    // loads: the X node force (item 2) starts at nothing and
    // takes only the node load and the added seismic shares.
    item[0] = item[1] = v[0];
    item[2] = 0.0f;
    item[4] = v[4];
    item[5] = v[5];
    // The seismic weight of the point is its whole long-term
    // vertical load less the deduction the load stage counted
    // for it in W20: the column halves, walls, braces and node
    // loads (Single 0) and the end reactions of the X and the Y
    // girders (Singles 1 and 2) that reach the point.  Summed
    // over a floor this is the floor's seismic weight of W5.
    const double w = double(v[0]) + v[1] + v[2] - Deduction[p];
    c.Calc().Load().NodeELoadArray[p] = static_cast<float>(w);
    if (F > 0 && w > 0.001 && Code(g) != 2) {
        s.W[r] += w;
        s.Sx[r] += GetNodePos(ix, iy, 0) * w * 0.1;
        s.Sy[r] += GetNodePos(ix, iy, 1) * w * 0.1;
    }
    const int li = g[kNodeLoad];
    if (li == -1) return;
    if (li < 0 || li > nNodeLoad || li >= kNodeLoadCount) throw TBadStrInput{};
    const NodeLoad& L = NodeLoadList[li];
    const auto set = [&](int k, int32_t value, double sign) {
        if (value != 0) item[k] = static_cast<float>(sign * value / 10.0);
    };
    if (F > 0) {
        set(2, L.XLoad, 1);
        set(3, L.YLoad, 1);
        set(11, L.PLoadX, 1);
        set(12, L.PLoadY, 1);
        set(13, L.XLoadV, -1);
        set(14, L.YLoadV, -1);
        if (Code(g) != 2) {
            s.Px[r] += L.XLoad / 10.0;
            s.Py[r] += L.YLoad / 10.0;
        }
    }
    set(9, L.XLoadM, 1);
    set(10, L.YLoadM, -1);
    set(15, L.MLoadX, -1);
    set(16, L.MLoadY, 1);
}

// Additional building weights (kN at positions in cm), then the floor's
// seismic weight of each tower.
void TNodeWriter::AddBuildingWeights(TFloorState& s) {
    if (s.belowTwin)
        for (int b : {kFloorWeight1X, kFloorWeight2X})
            if (KaiBasic[b + 2] > 0) {
                s.W[0] += KaiBasic[b + 2];
                s.Sx[0] += double(KaiBasic[b + 2]) * KaiBasic[b];
                s.Sy[0] += double(KaiBasic[b + 2]) * KaiBasic[b + 1];
            }
    if (s.F > 0)
        for (int k = 0; k < 2; ++k) c.KaiWeightG[s.F][k] = static_cast<float>(s.W[k]);
}

// The snow node loads into the node work items and the wind node loads
// into the wind table, point by point.
void TNodeWriter::ReadSnowWind() {
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    kv::TBinaryFile w32, w46;
    w32.SetCheck(kv::TIOCheck::Raise);
    w46.SetCheck(kv::TIOCheck::Raise);
    if (Snow > 0) w32.OpenRead(WorkFileName(kW32));
    if (Wind >= 1) w46.OpenRead(WorkFileName(kW46));
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            const GridPoint& g = NodeInfo[ix][iy];
            if (KaiJikuFlag[ix][iy] > 0 || g[kNodeState] == -1 || g[kNodeNumber] < 1) continue;
            const int p = Point(ix, iy);
            if (Snow > 0) {
                w32.Seek(int64_t(p - 1) * 24);
                for (int k = 6; k <= 8; ++k) NodeWork[ix][iy][k] = w32.ReadSingle();
            }
            if (Wind >= 1) {
                w46.Seek(int64_t(p - 1) * 200);
                for (float& x : WindTable[size_t(ix) * kMaxAxis + size_t(iy)]) x = w46.ReadSingle();
            }
        }
}

// Twin towers: below the twin floor the second tower takes the whole
// story force; from it up the force is shared by the towers' weights.
void TNodeWriter::SplitTwinForces(const TFloorState& s) {
    auto& story = KaiStory[s.F];
    if (s.F < s.twinStart) {
        story[kStressForce2X] = story[kStressForceX];
        story[kStressForce2Y] = story[kStressForceY];
    } else if (s.W[0] + s.W[1] > 0.1) {
        for (int d = 0; d < 2; ++d) {
            const double f = story[kStressForceX + d];
            story[kStressForceX + d] = static_cast<float>(f * s.W[0] / (s.W[0] + s.W[1]));
            story[kStressForce2X + d] = static_cast<float>(f * s.W[1] / (s.W[0] + s.W[1]));
        }
    }
}

// Masters (load runs) or the floor DOFs (story-stiffness run).
void TNodeWriter::PlaceMasters(TFloorState& s) {
    const int F = s.F;
    auto& story = KaiStory[F];
    const int sets = Twin() ? 2 : 1;
    for (int k = 0; k < sets; ++k) {
        if (k == 1 && F < s.twinStart) {
            c.KaiNumG[F][1] = c.KaiNumG[F][0];
            c.KaiFreeX[F][1] = c.KaiFreeX[F][0];
            c.KaiFreeY[F][1] = c.KaiFreeY[F][0];
            s.masterNode[1] = s.masterNode[0];
            s.dth[1] = s.dth[0];
            if (!Stiff) {
                story[kStressCentre2X] = story[kStressCentreX];
                story[kStressCentre2Y] = story[kStressCentreY];
            }
            continue;
        }
        if (Stiff) {
            if (F == 0) continue;
            c.KaiFreeX[F][k] = NewDof();
            c.KaiFreeY[F][k] = NewDof();
            continue;
        }
        if (F == 0 || s.W[k] < 0.001 || !s.rigid) {
            if (F > 0 && s.rigid && s.belowTwin) {
                AddCheckMessage(306, -1, -1, F, -1);
                if (GlobalOpt[kOptNodeSeismic] == 0) ++Errors;
            }
            continue;
        }
        AddMaster(s, k);
    }
}

// The master node of tower k at its centre of gravity, with the story's
// seismic forces as its node loads.
void TNodeWriter::AddMaster(TFloorState& s, int k) {
    const int F = s.F;
    auto& story = KaiStory[F];
    story[kStressCentreX + kStressRigidStep * k] = static_cast<float>(s.Sx[k] / s.W[k]);
    story[kStressCentreY + kStressRigidStep * k] = static_cast<float>(s.Sy[k] / s.W[k]);
    TStr3DNode node;
    node.No = ++n.Nodes;
    node.X = story[kStressCentreX + kStressRigidStep * k] / 100.0;
    node.Y = story[kStressCentreY + kStressRigidStep * k] / 100.0;
    node.Z = Level;
    const int dx = NewDof(), dy = NewDof();
    s.dth[k] = NewDof();
    node.Dof = {dx, dy, 0, 0, 0, s.dth[k]};
    node.Master = -1;
    In.Nodes.push_back(node);
    m.SupportIndex.push_back(0);
    m.InvNode.push_back(0);
    c.NodePosXY.push_back({static_cast<float>(node.X), static_cast<float>(node.Y)});
    s.masterNode[k] = node.No;
    c.KaiNumG[F][k] = node.No;
    c.KaiFreeX[F][k] = dx;
    c.KaiFreeY[F][k] = dy;
    if (Switch != 1) AddMasterSeismic(s, k, dx, dy);
}

// The story's seismic forces of tower k with the added node forces, turned
// by the seismic angle when one is set.
void TNodeWriter::AddMasterSeismic(const TFloorState& s, int k, int dx, int dy) {
    const auto& story = KaiStory[s.F];
    const double theta = GlobalOpt[kOptSeismicAngle] * std::numbers::pi / 180.0;
    const bool angled = GlobalOpt[kOptSeismicAngle] != 0;
    const double fx = story[kStressForceX + kStressRigidStep * k],
                 fy = story[kStressForceY + kStressRigidStep * k];
    if (std::abs(fx) > 0.001) {
        const double P = fx + s.Px[k];
        auto& l = In.Cases[1].NodeLoads;
        if (!angled)
            AddLoad(l, dx, P);
        else {
            AddLoad(l, dx, std::cos(theta) * P);
            AddLoad(l, dy, -std::sin(theta) * P);
        }
    }
    if (std::abs(fy) > 0.001) {
        const double P = fy + s.Py[k];
        auto& l = In.Cases[2].NodeLoads;
        if (!angled)
            AddLoad(l, dy, P);
        else {
            AddLoad(l, dy, std::cos(theta) * P);
            AddLoad(l, dx, std::sin(theta) * P);
        }
    }
}

// Pass 2: the nodes.
void TNodeWriter::PlaceNodes(TFloorState& s) {
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            if (KaiJikuFlag[ix][iy] > 0) continue;
            const GridPoint& g = NodeInfo[ix][iy];
            if (g[kNodeColumn] != -1) s.columnPoint = true;
            if (g[kNodeAnalysed] <= 0) continue;
            s.anyNode = true;
            PlaceNode(s, ix, iy);
        }
}

// One node of the analysis model: its DOFs, its loads, its springs and its
// support number.
void TNodeWriter::PlaceNode(TFloorState& s, int ix, int iy) {
    const int F = s.F;
    const GridPoint& g = NodeInfo[ix][iy];
    const int p = Point(ix, iy);
    const int r = InTwinTower(ix, iy, F) ? 1 : 0;
    const int code = Code(g);
    TStr3DNode node;
    node.No = ++n.Nodes;
    m.NodeIndex[p] = node.No;
    const TDofs d = NodeDofs(s, ix, iy, r, code, node);
    const int uz = d[2];
    m.NodeZDof[p] = uz;
    const double X = GetNodePos(ix, iy, 0) * 0.001, Y = GetNodePos(ix, iy, 1) * 0.001;
    node.X = X;
    node.Y = Y;
    node.Z = Level + g[kNodeLevel] * 0.001;
    node.Dof = d;
    In.Nodes.push_back(node);
    m.InvNode.push_back(p);
    c.NodePosXY.push_back({static_cast<float>(X), static_cast<float>(Y)});
    if (F == 0) {
        auto& b = c.NodeBaseAt(ix, iy);
        b[0] = uz, b[1] = d[3], b[2] = d[4];
    }
    if (!Stiff) AddNodeLoads(s, ix, iy, p, r, code, d, X, Y);
    AddSprings(g, code, d);
    m.SupportIndex.push_back(uz == 0 || code == 5 ? ++n.Supports : 0);
}

// The DOFs (ux, uy, uz, tx, ty, tz) of a node by its floor, its support
// code and whether a master holds it; the master is set on the node.
TNodeWriter::TDofs TNodeWriter::NodeDofs(const TFloorState& s, int ix, int iy, int r, int code,
                                         TStr3DNode& node) {
    const int F = s.F;
    int ux = 0, uy = 0, uz = 0, tx = 0, ty = 0, tz = 0;
    if (F > 0 && Stiff) {
        ux = c.KaiFreeX[F][r];
        uy = c.KaiFreeY[F][r];
        if (code == 3 || code == 6) {
            tx = NewDof(), ty = NewDof();
        } else if (code != 4) {
            uz = NewDof(), tx = NewDof(), ty = NewDof();
        }
    } else if (F > 0 && code != 2 && s.masterNode[r] > 0) {
        ux = c.KaiFreeX[F][r];
        uy = c.KaiFreeY[F][r];
        tz = s.dth[r];
        node.Master = s.masterNode[r];
        if (code == 3 || code == 6) {
            tx = NewDof(), ty = NewDof();
        } else if (code != 4) { // 0, 1, 5, and 7, 8 taken as 0
            uz = NewDof(), tx = NewDof(), ty = NewDof();
        }
    } else if (F > 0) {
        ux = NewDof(), uy = NewDof(), uz = NewDof(), tx = NewDof(), ty = NewDof(), tz = NewDof();
    } else if (OnStarAxis(ix, iy)) {
        uz = NewDof(), tx = NewDof(), ty = NewDof();
    } else {
        switch (code) {
        case 1:
        case 2:
        case 5:
            uz = NewDof(), tx = NewDof(), ty = NewDof();
            break;
        case 7:
            ty = NewDof();
            break;
        case 8:
            tx = NewDof();
            break;
        case 4:
            break;
        default:
            tx = NewDof(), ty = NewDof();
            break; // 0, 3, 6
        }
    }
    return {ux, uy, uz, tx, ty, tz};
}

// A node's loads of the long-term, snow, wind and seismic cases; the
// torsions about the tower's centre are summed for its master.
void TNodeWriter::AddNodeLoads(TFloorState& s, int ix, int iy, int p, int r, int code, const TDofs& d,
                               double X, double Y) {
    const int F = s.F;
    const int ux = d[0], uy = d[1], uz = d[2], tx = d[3], ty = d[4];
    TStrModel& model = c.StrModel;
    const auto& item = NodeWork[ix][iy];
    const double Xc = KaiStory[F][kStressCentreX + kStressRigidStep * r] / 100.0,
                 Yc = KaiStory[F][kStressCentreY + kStressRigidStep * r] / 100.0;
    auto& lt = In.Cases[0].NodeLoads;
    if (code != 5) AddDown(lt, uz, item[1]);
    if (code != 6) {
        AddLoad(lt, ty, 100.0 * item[4]);
        AddLoad(lt, tx, -100.0 * item[5]);
    }
    AddLoad(lt, ux, item[11]);
    AddLoad(lt, uy, item[12]);
    AddLoad(lt, tx, 100.0 * item[15]);
    AddLoad(lt, ty, 100.0 * item[16]);
    if (Snow > 0) {
        auto& sn = model.Snow.NodeLoads;
        if (code != 5) AddDown(sn, uz, item[6]);
        if (code != 6) {
            AddLoad(sn, ty, 100.0 * item[7]);
            AddLoad(sn, tx, -100.0 * item[8]);
        }
    }
    if (Wind >= 1) {
        const auto& wt = WindTable[size_t(ix) * kMaxAxis + size_t(iy)];
        for (int k = 0; k < 4; ++k) {
            const float* w = &wt[7 * k];
            if (code != 5) AddPool(model, k, uz, -w[0]);
            if (code != 6) {
                AddPool(model, k, ty, 100.0 * w[1]);
                AddPool(model, k, tx, -100.0 * w[2]);
            }
            AddPool(model, k, ux, w[5]);
            AddPool(model, k, uy, w[6]);
            if (code != 2) s.WT[r][k] += (Yc - Y) * w[5] + (X - Xc) * w[6];
        }
    }
    if (Switch != 1) {
        auto& sx = In.Cases[1].NodeLoads;
        auto& sy = In.Cases[2].NodeLoads;
        if (code == 2)
            AddLoad(sx, ux, item[2]);
        else
            s.Tx[r] += item[2] * (Yc - Y);
        AddLoad(sx, ty, 100.0 * item[9]);
        if (code == 2)
            AddLoad(sy, uy, item[3]);
        else
            s.Ty[r] += item[3] * (X - Xc);
        AddLoad(sy, tx, 100.0 * item[10]);
        if (code == 2 && c.Calc().Load().ColNode[p] == 0 &&
            (std::abs(item[2]) > 0.001 || std::abs(item[3]) > 0.001))
            AddCheckMessage(317, 0, iy, F, ix);
        AddLoad(sx, uz, -item[13]);
        AddLoad(sy, uz, -item[14]);
    }
}

// The vertical spring of a spring support, the rotational springs of a
// rotation-spring support.
void TNodeWriter::AddSprings(const GridPoint& g, int code, const TDofs& d) {
    const int uz = d[2], tx = d[3], ty = d[4];
    const double s = (g[kNodeSpring] + g[kNodeSpringFrac] / 1000.0) * 10.0;
    if (s > 0.001) {
        if (code == 5 && uz > 0) {
            In.Springs.push_back({uz, s, 0.0});
            ++n.VSprings;
            ++CalcCond[kSumSpringSupports];
        } else if (code == 6) {
            if (tx > 0) In.Springs.push_back({tx, s, 0.0});
            if (ty > 0) In.Springs.push_back({ty, s, 0.0});
            ++n.RSprings;
        }
    }
}

// The torsions summed over the nodes, as loads on each master's twist DOF.
void TNodeWriter::AddMasterTorsions(const TFloorState& s) {
    TStrModel& model = c.StrModel;
    const int sets = Twin() ? 2 : 1;
    for (int k = 0; k < sets; ++k) {
        if (s.masterNode[k] == 0 || (k == 1 && s.F < s.twinStart)) continue;
        if (Switch != 1) {
            AddLoad(In.Cases[1].NodeLoads, s.dth[k], 100.0 * s.Tx[k]);
            AddLoad(In.Cases[2].NodeLoads, s.dth[k], 100.0 * s.Ty[k]);
        }
        if (Wind >= 1)
            for (int j = 0; j < 4; ++j) AddPool(model, j, s.dth[k], 100.0 * s.WT[k][j]);
    }
}

// The floor's concrete moduli and wall ratios, then the next floor's level.
void TNodeWriter::CloseFloor(int F, int nF) {
    auto& story = KaiStory[F];
    const bool belowSRC = F > 0 && KaiKind[F - 1][kKaiKindFraming] == 2;
    story[kStressConcreteE] = ConcreteE(KaiBasic[kFloorBeamWeight], KaiBasic[kFloorFc], belowSRC);
    story[kStressColumnConcreteE] =
        F < nF ? ConcreteE(KaiBasic[kFloorColumnWeight], KaiBasic[kFloorFc], false) : 2100.0f;
    for (int d = 0; d < 2; ++d) {
        float ratio = KaiBasic[kFloorShearWallX + d] / 100.0f;
        if (ratio < 0.0001f || ratio > 1.0f) ratio = 1.0f;
        story[kStressWallRatioX + d] = ratio;
    }
    Level += story[kStressHeight] * 0.01;
}

} // namespace

bool TStressAnalysis::PreStr1(const QString& DataPath, int nSwitch, int Wind, int Snow, TStrCounts& counts,
                              TStrMaps& maps) {
    (void)DataPath;
    try {
        return TNodeWriter(*this, false, nSwitch, Wind, Snow, counts, maps).Run();
    } catch (const TBadStrInput&) {
        AddCheckMessage(301, -1, -1, -1, -1);
        fCalc.Load().NodeELoadArray.clear();
        fCalc.Load().ColNode.clear();
        fCalc.bFatalErr = true;
        return false;
    }
}

bool TStressAnalysis::PreStr11(const QString& DataPath, TStrMaps& maps, TStrCounts& counts) {
    (void)DataPath;
    try {
        return TNodeWriter(*this, true, 3, 0, 0, counts, maps).Run();
    } catch (const TBadStrInput&) {
        AddCheckMessage(301, -1, -1, -1, -1);
        fCalc.bFatalErr = true;
        return false;
    }
}

} // namespace kv6
