// Member writers of the stress stage: girders, walls (one panel or two
// pinned diagonals), braces on girders and columns of every frame into the
// frame model, with their fixed-end loads adjusted to the end releases
// (PreStr2 for the load-case runs, PreStr21 for the story-stiffness run,
// PreStr22 for one wind sub-case of the tension-brace run); SetCmq and
// SetCmqNi.
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <cmath>
#include <numbers>

namespace kv6 {

namespace {

constexpr int kW30 = 30; // snow: 16 Singles per girder, the first five a CMQ set
constexpr int kW44 = 44; // wind: 65 Singles per girder, sub-case k at 5 + 5k
constexpr int kW45 = 45; // wind: 95 Singles per column, sub-case k at 10k

// A frame record that names a work record or point outside its file.
struct TBadMember {};

// Stiffness factor of a member: unset or non-positive values mean no
// increase.
double Factor(float v) {
    // The test is written so that a NaN fails it as well and gives 1.0.
    return v > 0.0f ? v : 1.0;
}

// Every record of a work file of fixed-size Single records: the first
// `count` Singles of records 1..n (index 0 unused).
std::vector<std::vector<float>> ReadRecords(int file, int n, int recordSingles, int first, int count) {
    // Entry 0 stays zero, so a record number indexes the result directly. With 65 Singles per
    // record and first = 5, record 2 is read from byte 1 * 65 * 4 + 5 * 4 = 280.
    std::vector<std::vector<float>> r(static_cast<size_t>(n) + 1, std::vector<float>(count, 0.0f));
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(WorkFileName(file));
    for (int i = 1; i <= n; ++i) {
        f.Seek((int64_t(i) - 1) * recordSingles * 4 + int64_t(first) * 4);
        f.ReadSingles(r[i]);
    }
    f.Close();
    return r;
}

// Sums magnitudes, so loads of opposite sign do not cancel: 0.5 and -0.5 count as 1.0.
bool AnyLoad(const double* v, int n, double limit) {
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += std::abs(v[i]);
    return s >= limit;
}

// Load fills long-term, snow and wind loads; Stiff writes members and leaves the load lists as
// they are; Brace puts one wind sub-case into case 0 and takes its diagonals from BraceTemp.
enum class TMembMode { Load, Stiff, Brace };

// Rebuilds the member list for one run. Run empties the lists, reads the work files, then loads
// frame after frame and calls Girders (which goes on to walls and braces) and Columns. Both append
// through NewMember, so a member's number depends on this visiting order. A record that points
// outside its range throws TBadMember, which leaves the lists partly filled.
class TMemberWriter {
public:
    TMemberWriter(TStressAnalysis& calc, TMembMode mode, int nSwitch, int braceCase, int wind, int snow,
                  TStrCounts& counts, TStrMaps& maps)
        : c(calc), Mode(mode), Switch(nSwitch), Case(braceCase), Wind(wind), Snow(snow), n(counts), m(maps),
          In(calc.StrModel.Input) {}
    void Run();

private:
    TStressAnalysis& c;
    TMembMode Mode;
    int Switch, Case, Wind, Snow;
    TStrCounts& n;
    TStrMaps& m;
    // Alias of calc.StrModel.Input: what is written here is at once in the model of the caller's
    // calculation.
    TStr3DInput& In;
    std::vector<TBeamWorkRec> W2;
    std::vector<TColWorkRec> W3;
    std::vector<std::vector<float>> SnowCmq, WindBeam, WindCol;
    // State of the frame being written, set by Run after LoadFrame; Point, Off and Grid depend on
    // it or on the FrameData loaded with it.
    int Frame = 0, Dir = 0, Top = 0;

    // True for load-case runs except Switch 2. It guards the node loads of case 0 and the
    // spring-end counters, so the Stiff and Brace runs do not count the same ends again.
    bool LongTermLines() const { return Mode == TMembMode::Load && Switch != 2; }
    // Creates the first case on demand. Run calls this early in Load mode, which is why Girders
    // may use Cases[0] directly later.
    std::vector<TStr3DMemberLoad>& Case0() {
        if (In.Cases.empty()) In.Cases.resize(1);
        return In.Cases[0].MemberLoads;
    }
    // Point number of frame position p on floor k (girder ends: the
    // partner's number when one is set).
    int Point(int p, int k, bool girderEnd) const {
        const FrameNode& r = FrameData[p][k];
        const int pt = girderEnd && r[kFramePartner] != 0 ? r[kFramePartner] : r[kFrameNodeNumber];
        if (pt < 1 || pt > nW4Num || pt >= static_cast<int>(m.NodeIndex.size())) throw TBadMember{};
        return pt;
    }
    // A result of 0 or less means the point has no node; callers test for it before they write a
    // member.
    int Node(int p, int k, bool girderEnd) const { return m.NodeIndex[Point(p, k, girderEnd)]; }
    // Run may already have reset code 2 to 0 on the floors above floor 0, and then this is false
    // there.
    bool Off(int p, int k) const { return FrameData[p][k][kFrameSupport] == 2; }
    // Frames of direction 1 are numbered after those of direction 0. With JikuKaiNum[1] = 3, frame
    // 4 is x index 4 - 3 - 1 = 0.
    std::pair<int, int> Grid(int p) const {
        return Dir == 0 ? std::pair{p, Frame} : std::pair{Frame - JikuKaiNum[1] - 1, p};
    }
    // Member numbers start at 1. MemberIndex and MemberRecord carry a dummy entry 0, so the same
    // number indexes both, and the three lists must grow together. The returned reference points
    // into a vector and is lost at the next NewMember call.
    TStr3DMember& NewMember(int kind, std::array<int32_t, 4> nodes, int record) {
        TStr3DMember mem;
        mem.No = static_cast<int32_t>(In.Members.size()) + 1;
        mem.Node = nodes;
        // Kinds 8 and 9 are the four-node wall panels; the other kinds are line members with nodes
        // 2 and 3 set to 0.
        mem.Kind = kind == 8 || kind == 9 ? 1 : 0;
        In.Members.push_back(mem);
        c.MemberIndex.push_back({kind, nodes[0], nodes[1], nodes[2], nodes[3]});
        m.MemberRecord.push_back(record);
        return In.Members.back();
    }
    void Girders(int k);
    void WallOrBrace(int p, int k, int rec);
    void Diagonal(int kind, int a, int b, double area, double E, double nu, int rec);
    void Columns(int k);
    void BeamLoad(std::vector<TStr3DMemberLoad>& list, int member, const float* v, int ci, int cj, double EI,
                  double L, double spring, double rigid, double dz, bool axial);
};

// The resets come first because the later steps only append or mark. The counts are taken at the
// end from the finished lists.
void TMemberWriter::Run() {
    const int nF = JikuKaiNum[2];
    In.Members.clear();
    c.MemberIndex.assign(1, {0, 0, 0, 0, 0});
    m.MemberRecord.assign(1, 0);
    // -1 means the record became no member. Girders sets the floor, or -2 for a girder that acts
    // through node loads.
    m.GirderFloor.assign(static_cast<size_t>(std::max(nW2Num, 0)) + 1, -1);
    m.ColumnFloor.assign(static_cast<size_t>(std::max(nW3Num, 0)) + 1, -1);
    m.OffFloorGirder.assign(m.GirderFloor.size(), 0);
    m.OffFloorColumn.assign(m.ColumnFloor.size(), 0);
    c.ColLength.assign(m.ColumnFloor.size(), 0.0f);
    c.MaxBeamLen = {0.0f, 0.0f};
    if (Mode == TMembMode::Load) {
        Case0().clear();
        c.StrModel.Snow.MemberLoads.clear();
        c.StrModel.MemberPool.clear();
    } else if (Mode == TMembMode::Brace) {
        Case0().clear();
    }

    // The member work files, each record read once.
    {
        kv::TBinaryFile f(kv::TIOCheck::Raise);
        f.OpenRead(WorkFileName(kBeamWorkFile));
        // Entry 0 is left empty, so W2 and W3 are indexed by the record numbers held in FrameData.
        W2.assign(static_cast<size_t>(std::max(nW2Num, 0)) + 1, {});
        for (int r = 1; r <= nW2Num; ++r) W2[r].Read(f);
        f.Close();
        f.OpenRead(WorkFileName(kColumnWorkFile));
        W3.assign(static_cast<size_t>(std::max(nW3Num, 0)) + 1, {});
        for (int r = 1; r <= nW3Num; ++r) W3[r].Read(f);
        f.Close();
    }
    const bool windLoads = (Mode == TMembMode::Load && Wind >= 1) || Mode == TMembMode::Brace;
    if (Mode == TMembMode::Load && Snow > 0) SnowCmq = ReadRecords(kW30, nW2Num, 16, 0, 5);
    if (windLoads) {
        // Four sub-cases of five values, taken from behind the first five Singles of the record;
        // sub-case j then starts at 5 * j.
        WindBeam = ReadRecords(kW44, nW2Num, 65, 5, 20);
        // Four sub-cases of ten values: five about local z, then five about local y.
        WindCol = ReadRecords(kW45, nW3Num, 95, 0, 40);
    }

    const int frames = JikuKaiNum[0] + JikuKaiNum[1] + 1;
    for (Frame = 0; Frame <= frames; ++Frame) {
        if (LoadFrame(Frame) == 0) continue;
        Dir = nStrStat;
        Top = nStepNum;
        // Checked before FrameData is indexed, since the loops below run up to and including Top
        // and nF.
        if (Top < 0 || Top >= kMaxAxis || nF >= kMaxFloor) throw TBadMember{};
        // Clears support code 2 in the loaded frame, so Off no longer reports these nodes and the
        // off-floor marks are not set for them. Floor 0 keeps its codes. It must happen before
        // Girders and Columns.
        if (Mode == TMembMode::Brace ||
            (Mode == TMembMode::Load && MatOpt[kMatLongFloorFree] == 1 && Switch != 1))
            for (int k = 1; k <= nF; ++k)
                for (int p = 0; p <= Top; ++p)
                    if (FrameData[p][k][kFrameSupport] == 2) FrameData[p][k][kFrameSupport] = 0;
        for (int k = 0; k <= nF; ++k) Girders(k);
        // A column stands in a frame of each direction, so writing it from direction 0 alone keeps
        // it from entering the model twice.
        if (Dir == 0)
            for (int k = 0; k < nF; ++k) Columns(k);
    }
    n.Members = static_cast<int>(In.Members.size());
    // The Stiff run leaves this count alone, as it does the loads themselves.
    if (Mode != TMembMode::Stiff) n.MemberLoads[0] = static_cast<int>(Case0().size());
    if (Mode == TMembMode::Load) {
        for (size_t k = 0; k < In.Cases.size() && k < 3; ++k)
            n.NodeLoads[k] = static_cast<int>(In.Cases[k].NodeLoads.size());
        // Slot 3 holds the snow counts and slot 4 of MemberLoads the wind pool, apart from the
        // ordinary cases in slots 0 to 2.
        n.NodeLoads[3] = static_cast<int>(c.StrModel.Snow.NodeLoads.size());
        n.MemberLoads[3] = static_cast<int>(c.StrModel.Snow.MemberLoads.size());
        n.MemberLoads[4] = static_cast<int>(c.StrModel.MemberPool.size());
    }
}

void TMemberWriter::BeamLoad(std::vector<TStr3DMemberLoad>& list, int member, const float* v, int ci, int cj,
                             double EI, double L, double spring, double rigid, double dz, bool axial) {
    // Works on a copy, because SetCmq changes its input in place and v points into the stored
    // record.
    double cmq[5];
    for (int i = 0; i < 5; ++i) cmq[i] = v[i];
    // Only the two end moments decide whether there is a load. The zero set passed for floor-0
    // girders without load terms is dropped here.
    if (!(std::abs(cmq[0]) > 0.01 || std::abs(cmq[1]) > 0.01) || L <= 0.001) return;
    TStressAnalysis::SetCmq(cmq, ci, cj, EI, L, spring, rigid);
    TStr3DMemberLoad l;
    l.Member = member;
    for (int i = 0; i < 5; ++i) l.Y[i] = cmq[i];
    if (axial) {
        double ni[5];
        // Must follow SetCmq, since the axial parts are taken from the final end shears.
        TStressAnalysis::SetCmqNi(ni, cmq[3], cmq[4], dz, L);
        l.AxialI = ni[3];
        l.AxialJ = ni[4];
    }
    list.push_back(l);
}

// Handles the bays of one floor. A position without a girder, or with a girder state other than 0,
// is left before the end of the loop, so no wall or brace is written from it either.
void TMemberWriter::Girders(int k) {
    const int nF = JikuKaiNum[2];
    for (int p = 0; p < Top; ++p) {
        const FrameNode& r = FrameData[p][k];
        // -1 marks a position where no girder begins; the record number and span are not
        // meaningful there and are not checked.
        if (r[kFrameBeam] == -1) continue;
        const int rec = r[kFrameBeamNumber], span = r[kFrameBeamLen];
        if (rec < 1 || rec > nW2Num || span < 1 || p + span > Top) throw TBadMember{};
        const TBeamWorkRec& g = W2[rec];
        const int e = p + span;
        const int state = r[kFrameCanti];
        if (state == -2) {
            // End shears of a girder that is no member: node loads.
            m.GirderFloor[rec] = -2;
            if (Mode != TMembMode::Load) continue;
            // A zero entry in NodeZDof means there is no vertical freedom to load, so that end's
            // shear is not added.
            const int zi = m.NodeZDof[Point(p, k, true)], zj = m.NodeZDof[Point(e, k, true)];
            if (LongTermLines()) {
                auto& lt = c.StrModel.Input.Cases[0].NodeLoads;
                // The shears are stored positive upwards on the girder; the node gets the opposite
                // sign.
                if (zi > 0 && std::abs(g.Rslt[8]) > 0.001f) lt.push_back({zi, -g.Rslt[8]});
                if (zj > 0 && std::abs(g.Rslt[9]) > 0.001f) lt.push_back({zj, -g.Rslt[9]});
            }
            // Floor-0 girders carry no snow when their load terms are off.
            if (Snow > 0 && !(k == 0 && MatOpt[kMatNoBaseLoadTerms] == 1)) {
                auto& sn = c.StrModel.Snow.NodeLoads;
                const auto& s = SnowCmq[rec];
                if (zi > 0 && s[3] > 0.001f) sn.push_back({zi, -s[3]});
                if (zj > 0 && s[4] > 0.001f) sn.push_back({zj, -s[4]});
            }
            continue;
        }
        if (state != 0) continue;

        const int a = Node(p, k, true), b = Node(e, k, true);
        // Positions are in mm and L is in m, the unit SetCmq expects.
        const double L = (FrameData[e][k][kFramePos] - r[kFramePos]) * 0.001;
        const float spanMm = static_cast<float>(FrameData[e][k][kFramePos] - r[kFramePos]);
        // Longest span per direction in whole cm, fraction cut off: 7215 mm gives 721. It is
        // updated even when the girder gets no member below.
        c.MaxBeamLen[Dir] = std::max(c.MaxBeamLen[Dir], std::trunc(spanMm / 10.0f));
        // Both ends can map to one node; such a girder has no length in the model and is left out,
        // but its wall or brace is still tried below.
        if (a > 0 && b > 0 && a != b) {
            const bool steel = g.Data[0] == 1;
            const double E = steel ? nSteelMat : KaiStory[k][kStressConcreteE];
            // A girder with Data[14] = 1 gets no stiffness increase. For the others Rslt[4] is the
            // factor, at the index where CalcGosei stores it.
            const double phi = g.Data[14] == 1 ? 1.0 : Factor(g.Rslt[4]);
            // The spring is stored as a whole part and thousandths: 12 and 500 give 12.5, which
            // becomes 125 after the factor 10 below.
            const double s = g.Data[23] + g.Data[24] / 1000.0;
            TStr3DMember& mem = NewMember(Dir == 0 ? 1 : 2, {a, b, 0, 0}, rec);
            mem.E = E;
            mem.Poisson = steel ? 0.3 : 0.2;
            mem.A = g.Rslt[1];
            mem.ShearZ = g.Rslt[3];
            // Dividing by 10000 turns cm4 into the 10^4 cm4 that SetCmq expects in EI.
            mem.Iy = g.Rslt[2] * phi / 10000.0;
            mem.BendYCode = {g.Data[21], g.Data[22]};
            mem.RigidY = {g.Rslt[15], g.Rslt[16]};
            double spring = 0.0;
            for (int end = 0; end < 2; ++end)
                if (mem.BendYCode[end] > 0 && s > 0.1) {
                    // A released end with a real spring value becomes code 2. Without one it keeps
                    // its code and SetCmq treats it as pinned. Both ends share the same spring.
                    mem.BendYCode[end] = 2;
                    mem.SpringY[end] = spring = 10.0 * s;
                    if (LongTermLines()) ++CalcCond[kSumSpringGirderEnds];
                }
            const int member = mem.No;
            const double EI = mem.E * mem.Iy;
            // Sum of both rigid zones in cm; SetCmq takes it off the span.
            const double gRigid = double(g.Rslt[15]) + g.Rslt[16];
            m.GirderFloor[rec] = k;
            if (Off(p, k) || Off(e, k)) m.OffFloorGirder[rec] = 1;
            if (k == 0) {
                auto [ix, iy] = Grid(p);
                // Slots 3 and 4 of the base entry hold the floor-0 girder that starts at this grid
                // point, one slot per direction.
                c.NodeBaseAt(ix, iy)[3 + Dir] = member;
            }
            // Rise from the start to the far end in m; its sign carries into the axial parts of
            // the load.
            const double dz = (FrameData[e][k][kFrameLevel] - r[kFrameLevel]) * 0.001;
            const bool noBaseTerms = k == 0 && MatOpt[kMatNoBaseLoadTerms] == 1;
            const float zero[5] = {0, 0, 0, 0, 0};
            if (Mode == TMembMode::Load) {
                BeamLoad(Case0(), member, noBaseTerms ? zero : &g.Rslt[5], g.Data[21], g.Data[22], EI, L,
                         spring, gRigid, dz, true);
                if (Snow > 0)
                    BeamLoad(c.StrModel.Snow.MemberLoads, member, noBaseTerms ? zero : SnowCmq[rec].data(),
                             g.Data[21], g.Data[22], EI, L, spring, gRigid, dz, true);
                if (Wind >= 1)
                    for (int j = 0; j < 4; ++j) {
                        // BeamLoad may add nothing, so a temporary list is used and whatever it
                        // holds goes into the pool tagged with its sub-case j.
                        std::vector<TStr3DMemberLoad> one;
                        BeamLoad(one, member, &WindBeam[rec][5 * j], g.Data[21], g.Data[22], EI, L, spring,
                                 gRigid, dz, true);
                        for (const auto& l : one) c.StrModel.MemberPool.push_back({j, l});
                    }
            } else if (Mode == TMembMode::Brace) {
                // Here the single sub-case takes the place of the long-term loads in case 0, and
                // no axial parts are set.
                BeamLoad(Case0(), member, &WindBeam[rec][5 * Case], g.Data[21], g.Data[22], EI, L, spring,
                         gRigid, dz, false);
            }
        }
        // The panel stands between floors k and k + 1, so the top floor has none.
        if (k < nF) WallOrBrace(p, k, rec);
    }
}

// Writes a bar pinned at both ends about both axes. Without two distinct nodes it writes nothing.
// An area of 0 still gives a member, which the tension-brace options rely on.
void TMemberWriter::Diagonal(int kind, int a, int b, double area, double E, double nu, int rec) {
    if (a <= 0 || b <= 0 || a == b) return;
    TStr3DMember& d = NewMember(kind, {a, b, 0, 0}, rec);
    d.E = E;
    d.Poisson = nu;
    d.A = area;
    d.BendYCode = {1, 1};
    d.BendZCode = {1, 1};
}

// Writes the wall or brace above the girder of record rec. The panel has its own span, which may
// differ from the girder's.
void TMemberWriter::WallOrBrace(int p, int k, int rec) {
    const TBeamWorkRec& g = W2[rec];
    const int type = g.Data[9], wallSpan = g.Data[12], braceSpan = g.Data[13];
    // A brace takes precedence: a wall span in the same record is ignored when a brace is present.
    const bool brace = type != -1 && braceSpan >= 1;
    const bool wall = !brace && wallSpan >= 1;
    if (!wall && !brace) return;
    const int e = p + (brace ? braceSpan : wallSpan);
    // A tension brace whose span runs past the frame or whose corners are
    // no grid points has no diagonal: the brace runs take it as missing.
    const bool tension = brace && type == 3;
    if (e > Top) {
        if (tension) return;
        throw TBadMember{};
    }
    // For a tension brace a corner without a point number yields 0, and Diagonal then skips the
    // bar. Elsewhere Node throws on such a corner.
    const auto corner = [&](int q, int kk) {
        const FrameNode& fr = FrameData[q][kk];
        if (tension && fr[kFramePartner] == 0 && fr[kFrameNodeNumber] < 1) return 0;
        return Node(q, kk, true);
    };
    const int a0 = corner(p, k), b0 = corner(e, k);
    const int a1 = corner(p, k + 1), b1 = corner(e, k + 1);
    // Kinds 4 and 5 are the two diagonals in direction 0, kinds 6 and 7 those in direction 1.
    const int first = Dir == 0 ? 4 : 6;
    const double rho = KaiStory[k][kStressWallRatioX + Dir];
    const size_t before = In.Members.size();
    if (wall && GlobalOpt[kOptWallModel] == 1) {
        if (a0 > 0 && b0 > 0 && a1 > 0 && b1 > 0 && a0 != b0 && a1 != b1) {
            // From mm to cm, so the areas come out in cm2.
            const double len = (FrameData[e][k][kFramePos] - FrameData[p][k][kFramePos]) * 0.1;
            // In the panel model Rslt[13] is a length taken off the wall length. The diagonal
            // model below multiplies the same field by the wall ratio to get an area.
            const double o = g.Rslt[13], t = g.Data[3] * 0.1;
            TStr3DMember& w = NewMember(Dir == 0 ? 8 : 9, {a0, b0, a1, b1}, rec);
            w.E = KaiStory[k][kStressConcreteE];
            w.Poisson = 0.2;
            w.A = t * (len - o);
            // Wall length times thickness, reduced by 1.25 times Rslt[14] and by the story's wall
            // ratio, over the shape factor 1.2. Length 600, thickness 20, Rslt[14] = 0.2 and ratio
            // 1 give 600 * 0.75 * 20 / 1.2 = 7500 cm2.
            w.ShearZ = len * (1.0 - 1.25 * g.Rslt[14]) * rho * 0.1 * g.Data[3] / 1.2;
            // The length o is deducted as if centred in the wall. Length 600, o = 0 and thickness
            // 20 give 36000 in 10^4 cm4.
            w.Iy = (len * len * len - o * o * o) * t / 12.0 / 10000.0;
        }
    } else if (wall) {
        const double area = rho * g.Rslt[13];
        Diagonal(first, a0, b1, area, KaiStory[k][kStressConcreteE], 0.2, rec);
        Diagonal(first + 1, b0, a1, area, KaiStory[k][kStressConcreteE], 0.2, rec);
    } else {
        const int list = g.Data[27];
        if (list < 0 || list > nBraceList || list >= static_cast<int>(BraceList.size())) throw TBadMember{};
        // List entry 0 means no listed section; the area then comes from Data[3] of the record.
        double area = list != 0 ? BraceList[list].Data[0] / 1000.0 : g.Data[3] * 0.1;
        // Type 0 has both diagonals, type 1 only the second, type 2 only the first. Type 3
        // replaces these choices below.
        bool one = type == 0 || type == 2, two = type == 0 || type == 1;
        double areaTwo = area;
        if (type == 3) {
            const bool secondZero = GlobalOpt[kOptTensionBrace] == 1;
            if (Mode == TMembMode::Load) {
                if (Switch == 1 && MatOpt[kMatNoTensionBraceLong] == 1) return;
                // Without a brace case both diagonals share the area equally.
                if (Case == 0) {
                    one = two = true;
                    area = areaTwo = area / 2.0;
                } else {
                    // The pick 0 keeps both diagonals, 1 the second, 2 the first; they keep the
                    // full area.
                    const int pick = GetBraceCase(g.Data[33], g.Data[34], Case);
                    one = pick == 0 || pick == 2;
                    two = pick == 0 || pick == 1;
                }
            } else if (Mode == TMembMode::Stiff) {
                one = two = true;
                if (secondZero)
                    areaTwo = 0.0;
                else
                    area = areaTwo = area / 2.0;
            } else {
                // Two states per sub-case, one per diagonal. Both 2 drops both bars; a single 1
                // keeps that diagonal alone; other pairs, such as 1 and 1 or 0 and 2, keep both
                // with the full area.
                const auto& st = c.BraceTemp.at(rec);
                const int s1 = st[2 * Case], s2 = st[2 * Case + 1];
                one = !(s1 == 2 && s2 == 2) && !(s2 == 1 && s1 != 1);
                two = !(s1 == 2 && s2 == 2) && !(s1 == 1 && s2 != 1);
            }
            // The second diagonal is still written, with area 0, so it keeps its place in the
            // member numbering but carries no force.
            if (secondZero && two) areaTwo = 0.0;
        }
        if (one) Diagonal(first, a0, b1, area, nSteelMat, 0.3, rec);
        if (two) Diagonal(first + 1, b0, a1, areaTwo, nSteelMat, 0.3, rec);
    }
    // The mark needs a member actually added in this call, hence the comparison with the earlier
    // size.
    if (In.Members.size() > before && (Off(p, k) || Off(e, k) || Off(p, k + 1) || Off(e, k + 1)))
        m.OffFloorGirder[rec] = 1;
}

// Writes the columns that start on floor k, with their loads. Node 0 is the foot and node 1 the
// head.
void TMemberWriter::Columns(int k) {
    for (int p = 0; p <= Top; ++p) {
        const FrameNode& r = FrameData[p][k];
        if (r[kFrameColumn] == -1) continue;
        const int rec = r[kFrameColumnNumber], span = r[kFrameColumnLen];
        if (rec < 1 || rec > nW3Num || span < 1 || k + span > JikuKaiNum[2]) throw TBadMember{};
        const TColWorkRec& col = W3[rec];
        const int t = k + span;
        const int a = Node(p, k, false), b = Node(p, t, false);
        if (a <= 0 || b <= 0 || a == b) continue;

        // Data[7] is in hundredths of a degree and is turned round: 4500 gives -45 degrees, or
        // -pi/4.
        double angle = -(col.Data[7] / 100.0) * std::numbers::pi / 180.0;
        const auto& pa = c.NodePosXY.at(a);
        const auto& pb = c.NodePosXY.at(b);
        const double dx = pb[0] - pa[0], dy = pb[1] - pa[1];
        // An inclined column gets a quarter or half turn according to its lean. The x lean is
        // tested first, so the y lean counts only when x is within 0.001.
        if (dx > 0.001)
            angle -= std::numbers::pi / 2.0;
        else if (dx < -0.001)
            angle += std::numbers::pi / 2.0;
        else if (dy > 0.001)
            angle += std::numbers::pi;

        const bool steel = col.Data[0] == 1;
        TStr3DMember& mem = NewMember(3, {a, b, 0, 0}, rec);
        mem.CodeAngle = angle;
        mem.E = steel ? nSteelMat : KaiStory[k][kStressConcreteE];
        mem.Poisson = steel ? 0.3 : 0.2;
        mem.A = col.Rslt[1];
        // A hundredfold area makes axial shortening negligible in this run; the bending and shear
        // values stay as they are.
        if (Mode == TMembMode::Load && Switch == 1 && MatOpt[kMatLongNoAxial] == 1) mem.A *= 100.0;
        mem.ShearY = col.Rslt[3];
        mem.ShearZ = col.Rslt[6];
        // Rslt[5] and Rslt[17] belong to direction 1, Rslt[2] and Rslt[16] to direction 0, the
        // same pairing as in CalcGosei.
        mem.Iy = Factor(col.Rslt[17]) * col.Rslt[5] / 10000.0;
        mem.Iz = Factor(col.Rslt[16]) * col.Rslt[2] / 10000.0;
        mem.RigidY = {col.Rslt[14], col.Rslt[15]};
        mem.RigidZ = {col.Rslt[12], col.Rslt[13]};
        // The record lists the head before the foot, while the member starts at the foot, so the
        // two are swapped here.
        mem.BendYCode = {col.Data[13], col.Data[12]};
        mem.BendZCode = {col.Data[9], col.Data[8]};
        const double sy = col.Data[14] + col.Data[15] / 1000.0, sz = col.Data[10] + col.Data[11] / 1000.0;
        double springY = 0.0, springZ = 0.0;
        for (int end = 0; end < 2; ++end) {
            if (mem.BendYCode[end] > 0 && sy > 0.1) {
                mem.BendYCode[end] = 2;
                mem.SpringY[end] = springY = 10.0 * sy;
                if (LongTermLines()) ++CalcCond[kSumSpringColumnEnds];
            }
            if (mem.BendZCode[end] > 0 && sz > 0.1) {
                mem.BendZCode[end] = 2;
                mem.SpringZ[end] = springZ = 10.0 * sz;
                if (LongTermLines()) ++CalcCond[kSumSpringColumnEnds];
            }
        }
        // Columns bounding a wall panel are pinned about that axis.
        if (col.Data[5] == 1) {
            // Comes after the spring loop so that it overrides any spring set there. The local
            // spring is cleared too, so the load calculation sees a plain pin.
            mem.BendYCode = {1, 1};
            mem.SpringY = {0.0, 0.0};
            springY = 0.0;
        }
        if (col.Data[4] == 1) {
            mem.BendZCode = {1, 1};
            mem.SpringZ = {0.0, 0.0};
            springZ = 0.0;
        }
        const int member = mem.No;
        const std::array<int32_t, 2> yCode = {col.Data[13], col.Data[12]}, zCode = {col.Data[9], col.Data[8]};
        // SetCmq must see the releases the member really has, otherwise its fixed-end loads would
        // not fit the wall-side pins.
        const std::array<int32_t, 2> yUse = col.Data[5] == 1 ? std::array<int32_t, 2>{1, 1} : yCode;
        const std::array<int32_t, 2> zUse = col.Data[4] == 1 ? std::array<int32_t, 2>{1, 1} : zCode;
        const double EIy = mem.E * mem.Iy, EIz = mem.E * mem.Iz;
        m.ColumnFloor[rec] = k;
        double len = 0.0;
        // Standard storey heights, corrected by the level offsets of both ends. A height of 3.5 m
        // with the head 100 mm low gives 3.4 m.
        for (int f = k; f < t; ++f) len += c.StdKaidaka[f];
        len += -r[kFrameLevel] * 0.001 + FrameData[p][t][kFrameLevel] * 0.001;
        c.ColLength[rec] = static_cast<float>(len);

        // One column load set (C_i, C_j, M0, Q_i, Q_j) about local y (first
        // group, all negated) or local z (second group, shears negated).
        const auto put = [&](TStr3DMemberLoad& l, const float* v, bool aboutY, double L) {
            double cmq[5];
            for (int i = 0; i < 5; ++i) cmq[i] = v[i];
            if (L <= 0.001) return false;
            if (aboutY) {
                TStressAnalysis::SetCmq(cmq, yUse[0], yUse[1], EIy, L, springY, col.Rslt[14] + col.Rslt[15]);
                for (int i = 0; i < 5; ++i) l.Y[i] = -cmq[i];
            } else {
                TStressAnalysis::SetCmq(cmq, zUse[0], zUse[1], EIz, L, springZ, col.Rslt[12] + col.Rslt[13]);
                for (int i = 0; i < 5; ++i) l.Z[i] = i >= 3 ? -cmq[i] : cmq[i];
            }
            return true;
        };
        bool windSkip = false;
        // Data[6] = -1 means no load of this kind; above 1 it acts about local y, otherwise about
        // local z.
        if (Mode == TMembMode::Load && col.Data[6] != -1) {
            double v[5];
            for (int i = 0; i < 5; ++i) v[i] = col.Rslt[7 + i];
            TStr3DMemberLoad l;
            l.Member = member;
            if (AnyLoad(v, 5, 0.001) && put(l, &col.Rslt[7], col.Data[6] > 1, len)) Case0().push_back(l);
        }
        if ((Mode == TMembMode::Load && Wind >= 1) || Mode == TMembMode::Brace) {
            const auto& w = WindCol[rec];
            double all[40];
            for (int i = 0; i < 40; ++i) all[i] = w[i];
            // A quick test over all sub-cases; each one is tested again by itself below.
            if (AnyLoad(all, 40, 0.0011)) {
                double Lw = 0.0;
                // Wind uses the plain storey heights, converted from cm to m, without the level
                // offsets in len.
                for (int f = k; f < t; ++f) Lw += KaiStory[f][kStressHeight] * 0.01;
                for (int j = 0; j < 4; ++j) {
                    if (Mode == TMembMode::Brace && j != Case) continue;
                    if (!AnyLoad(&all[10 * j], 10, 0.001)) {
                        // The column has wind in another sub-case but none in this one, so its
                        // off-floor mark is left unset in this run.
                        if (Mode == TMembMode::Brace) windSkip = true;
                        continue;
                    }
                    // Both axes go into one load entry, and an axis whose end moments are
                    // negligible keeps its default values.
                    TStr3DMemberLoad l;
                    l.Member = member;
                    if (std::abs(w[10 * j]) + std::abs(w[10 * j + 1]) > 0.001f) put(l, &w[10 * j], false, Lw);
                    if (std::abs(w[10 * j + 5]) + std::abs(w[10 * j + 6]) > 0.001f)
                        put(l, &w[10 * j + 5], true, Lw);
                    if (Mode == TMembMode::Brace)
                        Case0().push_back(l);
                    else
                        c.StrModel.MemberPool.push_back({j, l});
                }
            }
        }
        // 1 marks a column with an end off its floor; otherwise a column through several storeys
        // gets its storey count, such as 2.
        if (!windSkip) {
            if (Off(p, k) || Off(p, t))
                m.OffFloorColumn[rec] = 1;
            else if (span > 1)
                m.OffFloorColumn[rec] = span;
        }
        // 1500 is 15 degrees in the unit of Data[7]; reported in the load runs alone so that the
        // other runs do not repeat it.
        if (Mode == TMembMode::Load && std::abs(col.Data[7]) > 1500) AddCheckMessage(219, 2, Frame, k, p);
    }
}

} // namespace

// Changes the set in place: moments are reduced for the releases, then their shear is added to Q.
// A second call on the same set would add that shear again. M0 in cmq[2] is untouched.
void TStressAnalysis::SetCmq(double cmq[5], int ci, int cj, double EI, double L, double spring,
                             double rigid) {
    if (!(L > 0.0)) return;
    double& Ci = cmq[0];
    double& Cj = cmq[1];
    double& Qi = cmq[3];
    double& Qj = cmq[4];
    // Fixity of each end as the solver takes it: 1 rigid, 0 pinned, and for
    // an elastic spring k / (k + 6EI/L') over the flexible length L' (the
    // span less both rigid zones, the span itself when that leaves under
    // 0.1 cm; spring in 10^4 kN cm/rad, EI in kN/cm2 x 10^4 cm4, L in m,
    // zones in cm).
    double flexible = L * 100.0 - rigid;
    if (flexible < 0.1) flexible = L * 100.0;
    const double sixEI = 6.0 * EI / flexible;
    const auto fixity = [&](int code) {
        if (code <= 0) return 1.0;
        if (spring > 0.001 && sixEI > 0.0) return spring / (spring + sixEI);
        return 0.0;
    };
    const double ai = fixity(ci), aj = fixity(cj);
    if (ai < 1.0 || aj < 1.0) {
        // Fixed-end moments of the released member, by slope deflection.
        const double d = 1.0 + ai + aj;
        // Both results are computed before either is stored, as each needs the original Ci and Cj.
        // With Ci = -100, Cj = 100, the start rigid and the far end pinned, d = 2 gives mi = -150
        // and mj = 0; for L = 6 the shears then change by 25 and -25.
        const double mi = ai * ((2.0 + aj) * Ci - (1.0 - aj) * Cj) / d;
        const double mj = aj * ((2.0 + ai) * Cj - (1.0 - ai) * Ci) / d;
        Ci = mi;
        Cj = mj;
    }
    // End shears: the simple-beam shears plus the shear of the end moments.
    Qi -= (Ci + Cj) / L;
    Qj += (Ci + Cj) / L;
}

// Gives the part of the end shears that acts along an inclined girder. With a rise of 0.6 m over 6
// m, a shear of 50 gives 5. The first three values stay 0, and so do the others for a rise up to
// 0.01 m or with the option off.
void TStressAnalysis::SetCmqNi(double ni[5], double Qi, double Qj, double dz, double L) {
    for (int i = 0; i < 5; ++i) ni[i] = 0.0;
    if (std::abs(dz) > 0.01 && MatOpt[kMatInclinedAxial] > 0 && L > 0.0) {
        const double r = dz / L;
        ni[3] = Qi * r;
        ni[4] = Qj * r;
    }
}

namespace {

// Turns a bad record into a fatal check message and a false result. Other exceptions, such as
// those of file reading, pass through to the caller.
template <class F> bool Guarded(TStressAnalysis& calc, F run) {
    try {
        run();
        return true;
    } catch (const TBadMember&) {
        AddCheckMessage(301, -1, -1, -1, -1);
        calc.Calc().bFatalErr = true;
        return false;
    }
}

} // namespace

bool TStressAnalysis::PreStr2(const QString& DataPath, int nSwitch, int BraceCase, int Wind, int Snow,
                              TStrCounts& counts, TStrMaps& maps) {
    (void)DataPath;
    return Guarded(*this, [&] {
        TMemberWriter(*this, TMembMode::Load, nSwitch, BraceCase, Wind, Snow, counts, maps).Run();
    });
}

bool TStressAnalysis::PreStr21(const QString& DataPath, TStrMaps& maps, TStrCounts& counts) {
    (void)DataPath;
    // The mode alone decides what is written here; with Stiff the switch value 3 has no effect on
    // the loads or counters.
    return Guarded(*this, [&] { TMemberWriter(*this, TMembMode::Stiff, 3, 0, 0, 0, counts, maps).Run(); });
}

bool TStressAnalysis::PreStr22(const QString& DataPath, int SubCase, TStrCounts& counts, TStrMaps& maps) {
    (void)DataPath;
    // The wind records hold four sub-cases, and SubCase indexes them directly.
    if (SubCase < 0 || SubCase > 3) return false;
    return Guarded(*this, [&] {
        // Makes room for each girder record, since WallOrBrace looks up BraceTemp by record number
        // with a checked access. New entries start at zero, which keeps both diagonals.
        if (static_cast<int>(BraceTemp.size()) <= nW2Num)
            BraceTemp.resize(static_cast<size_t>(nW2Num) + 1, {});
        TMemberWriter(*this, TMembMode::Brace, 0, SubCase, 1, 0, counts, maps).Run();
    });
}

} // namespace kv6
