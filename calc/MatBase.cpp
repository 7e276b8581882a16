// The mat-foundation reaction case.  During the load calculation a unit
// ground pressure (1 kN/m2) is spread upward over the lowest floor's slabs
// like a floor load (CalcPreBase): per girder the load terms per unit
// pressure (W40), per grid point its tributary area and node shares (W42).
// After the long-term case of the stress stage CalcStrBase turns the
// long-term axial forces into ground pressures, scales the unit loads by
// them and writes the node and member loads of the case for the solver.
//
// Units: W40 terms kN.m and kN per kN/m2, areas m2, coordinates m.
#include "calc/MatBase.h"

#include "calc/LoadCases.h"
#include "calc/TheCalc.h"
#include "common/ListEntry.h"
#include "common/SubBeamRemoval.h"
#include "model/Queries.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/SettingsGlobals.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kv6 {

namespace {
using workfile::CloseWritten;
using workfile::BadNumber;
using workfile::CreateZeros;

constexpr int kBeamRec = TCaseBeamRec::kBytes; // W40
constexpr int kColRec = TCaseColRec::kBytes;   // W41
constexpr int kGridRec = TBaseNodeRec::kBytes; // W42
constexpr int kNodeValuesAt = 20;              // result part of a W4 record
// The long-term vertical force of a support node in its W4 result part: the
// node's own load with the solver's long-term reaction, as the stress stage
// stores it after the long-term case (the load stage's value 0 holds the
// node load alone).
constexpr int kLongTermForceAt = kNodeValuesAt + 4 * 21;
constexpr int kGridValues = 10;                // NodeWork values of a W42 record




std::array<float, 16> ReadBeam(kv::TBinaryFile& f, int r) {
    std::array<float, 16> v{};
    f.Seek(int64_t(r - 1) * kBeamRec);
    f.ReadSingles(v);
    return v;
}
void WriteBeam(kv::TBinaryFile& f, int r, const std::array<float, 16>& v) {
    f.Seek(int64_t(r - 1) * kBeamRec);
    f.WriteSingles(v);
}

// Running girder number (W2, W40 record) of BeamInfo row; a number outside
// the work files ends the run.
int GirderRecord(int row) {
    const int r = BeamInfo[row][kBeamNumber];
    if (r < 1 || r > nW2Num) BadNumber(FloorFileName(0));
    return r;
}

// Girders of the lowest floor from every grid point: the X girder (not at
// the last X axis) and the Y girder (not at the last Y axis), with the grid
// point of the far end.
template <class F> void ForEachGirder(F fn) {
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    for (int ix = 0; ix <= nx && ix < kMaxAxis; ++ix)
        for (int iy = 0; iy <= ny && iy < kMaxAxis; ++iy)
            for (int dir = 0; dir < 2; ++dir) {
                if (dir == 0 ? ix >= nx : iy >= ny) continue;
                const int row = NodeInfo[ix][iy][kNodeBeamX + dir];
                if (row < 0) continue;
                if (row >= static_cast<int>(BeamInfo.size()) || row >= static_cast<int>(WorkBeam.size()))
                    BadNumber(FloorFileName(0));
                const int len = std::max<int>(BeamInfo[row][kBeamSpan], 1);
                const int ex = dir == 0 ? std::min(ix + len, nx) : ix;
                const int ey = dir == 0 ? iy : std::min(iy + len, ny);
                fn(row, dir, ix, iy, ex, ey);
            }
}

// The grid point a same-node point is made one with (0 when none).
bool SameNodeTarget(int ix, int iy, int& tx, int& ty) {
    const int k = KaiJikuFlag[ix][iy];
    tx = ix;
    ty = iy;
    if (k == 1)
        --tx;
    else if (k == 2)
        ++tx;
    else if (k == 3)
        ++ty;
    else if (k == 4)
        --ty;
    else
        return false;
    return tx >= 0 && tx <= JikuKaiNum[0] && ty >= 0 && ty <= JikuKaiNum[1];
}

// Stiffness factor of a member: unset or non-positive values mean none.
double Factor(float v) {
    return v > 0.0f ? v : 1.0;
}

QString Ext(const QString& path, int n) {
    return path + QString::number(n);
}

void WriteText(const QString& name, const QByteArray& text) {
    QFile o(name);
    if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate) || o.write(text) != text.size())
        workfile::WriteFailed(name);
}

} // namespace

// ---------------------------------------------------------------------------
// The pattern as the ground pressure sees it
// ---------------------------------------------------------------------------

void RemoveMatSubBeams(kv::SubFrame& Data) {
    kv::RemoveSubBeamsWithout(
        Data,
        [](int mark) {
            const int row = ListRow(SubBeamName, mark);
            return row >= 0 && SubBeamList[row][7] != 0;
        },
        kv::TSubBeamRest::Across);
}

// ---------------------------------------------------------------------------
// Rigid base slab
// ---------------------------------------------------------------------------

bool RigidSlabPressures(const std::vector<TBasePoint>& points, std::vector<double>& sigma) {
    double A = 0.0, N = 0.0, sxA = 0.0, syA = 0.0, sxN = 0.0, syN = 0.0, xmax = 0.0, ymax = 0.0;
    for (const TBasePoint& p : points) {
        A += p.area;
        sxA += p.area * p.x;
        syA += p.area * p.y;
        xmax = std::max(xmax, p.x);
        ymax = std::max(ymax, p.y);
        if (p.area > 0.1) {
            N += p.force;
            sxN += p.force * p.x;
            syN += p.force * p.y;
        }
    }
    if (!(A > 0.0)) return false;
    const double xA = sxA / A, yA = syA / A;
    const double ex = std::abs(N) > 1e-12 ? sxN / N - xA : 0.0;
    const double ey = std::abs(N) > 1e-12 ? syN / N - yA : 0.0;
    // The limit is compared as given; the tolerance only absorbs the
    // rounding of the centroids.
    constexpr double kRound = 1e-9;
    if (xmax > 0.0 && std::abs(ex) / xmax > kMatEccentricityLimit + kRound) return false;
    if (ymax > 0.0 && std::abs(ey) / ymax > kMatEccentricityLimit + kRound) return false;
    double Iy = 0.0, Ix = 0.0;
    for (const TBasePoint& p : points) {
        Iy += p.area * (p.x - xA) * (p.x - xA);
        Ix += p.area * (p.y - yA) * (p.y - yA);
    }
    constexpr double kNoMoment = 1e-9;
    sigma.assign(points.size(), 0.0);
    for (size_t i = 0; i < points.size(); ++i) {
        double s = N / A;
        if (Iy > kNoMoment) s += N * ex * (points[i].x - xA) / Iy;
        if (Ix > kNoMoment) s += N * ey * (points[i].y - yA) / Ix;
        sigma[i] = std::max(s, 0.0);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Load calculation: the unit pressure
// ---------------------------------------------------------------------------

void TMatFoundationCase::CalcPreBase() {
    fCalc.OutInfo(QStringLiteral("べた基礎の反力を計算しています。"), kImageNone);
    CreateZeros(kW40BaseBeam, nW2Num, kBeamRec);
    CreateZeros(kW41BaseColumn, nW3Num, kColRec);
    for (auto& n : fLoad.NodeLoadArray) n = {0.0f, 0.0f};

    LoadFloor(0, 1);
    fLoad.TargetKai = 0;
    for (WorkForBeam& w : WorkBeam) {
        std::fill_n(w.Data.begin(), std::min<size_t>(30, w.Data.size()), int16_t(0));
        std::fill_n(w.Rslt.begin(), std::min<size_t>(17, w.Rslt.size()), 0.0f);
    }
    for (auto& column : NodeWork)
        for (auto& v : column) std::fill_n(v.begin(), kGridValues, 0.0f);

    CalcOneFloorBase();

    const auto nodeOf = [&](int ix, int iy) {
        const int n = NodeInfo[ix][iy][kNodeNumber];
        return n >= 1 && n < static_cast<int>(fLoad.NodeLoadArray.size()) ? n : 0;
    };

    // The girders' unit-pressure terms, with the projecting strip of the
    // mat beyond an outer girder.
    {
        kv::TBinaryFile w40(kv::TIOCheck::Raise);
        w40.OpenUpdate(WorkFileName(kW40BaseBeam));
        ForEachGirder([&](int row, int dir, int ix, int iy, int ex, int ey) {
            const WorkForBeam& g = WorkBeam[row];
            if (!(g.Rslt[8] + g.Rslt[9] > 0.001f)) return;
            const int r = GirderRecord(row);
            std::array<float, 16> v = ReadBeam(w40, r);
            for (int i = 0; i < 5; ++i) v[i] += g.Rslt[5 + i];
            const int proj = dir == 0 ? BetaOpt[kBetaProjY] : BetaOpt[kBetaProjX];
            if (proj > 0 && g.Data[15] == 1) {
                const float L = std::hypot(GetNodePos(ex, ey, 0) - GetNodePos(ix, iy, 0),
                                           GetNodePos(ex, ey, 1) - GetNodePos(ix, iy, 1)) /
                                1000.0f;
                const float c = static_cast<float>(proj) / 1000.0f;
                v[0] -= c * L * L / 12.0f;
                v[1] += c * L * L / 12.0f;
                v[2] += c * L * L / 8.0f;
                v[3] += c * L / 2.0f;
                v[4] += c * L / 2.0f;
            }
            WriteBeam(w40, r, v);
            NodeWork[ix][iy][0] += v[3];
            NodeWork[ix][iy][7 + dir] += v[3];
            NodeWork[ex][ey][0] += v[4];
            NodeWork[ex][ey][7 + dir] += v[4];
        });
        CloseWritten(w40);
    }
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy)
            if (const int n = nodeOf(ix, iy))
                NodeWork[ix][iy][0] += fLoad.NodeLoadArray[n][0] + fLoad.NodeLoadArray[n][1];

    // A point made one with its neighbour hands its area and moments on.
    if (nOptB > 0)
        for (int ix = 0; ix <= nx; ++ix)
            for (int iy = 0; iy <= ny; ++iy) {
                int tx = 0, ty = 0;
                if (!SameNodeTarget(ix, iy, tx, ty) || !(std::abs(NodeWork[ix][iy][0]) > 0.01f)) continue;
                for (int i = 0; i <= 2; ++i) {
                    NodeWork[tx][ty][i] += NodeWork[ix][iy][i];
                    NodeWork[ix][iy][i] = 0.0f;
                }
            }
    // The direct node shares: everything that reached the node itself (slab
    // corners and sub-beam ends landing on it), as it counts in the area; a
    // same-node point's share goes where its area went, since the point
    // itself takes no load line.
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            const int n = nodeOf(ix, iy);
            if (n == 0) continue;
            int tx = ix, ty = iy;
            if (nOptB > 0 && !SameNodeTarget(ix, iy, tx, ty)) tx = ix, ty = iy;
            NodeWork[tx][ty][6] += fLoad.NodeLoadArray[n][0] + fLoad.NodeLoadArray[n][1];
        }

    const int frames = JikuKaiNum[0] + JikuKaiNum[1] + 1;
    for (int f = 0; f <= frames; ++f)
        if (LoadFrame(f) != 0) CalcCantiBase(f);

    kv::TBinaryFile w42(kv::TIOCheck::Raise);
    w42.Create(WorkFileName(kW42BaseNode));
    int loaded = 0;
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            w42.WriteSingles(std::span<const float>(NodeWork[ix][iy].data(), kGridValues));
            if (NodeWork[ix][iy][0] > 0.1f) ++loaded;
        }
    CloseWritten(w42);
    if (loaded == 0)
        AddCheckMessage(227, -1, -1, -1, -1);
    else
        BetaOpt[kBetaCaseDone] = 1;
}

void TMatFoundationCase::CalcOneFloorBase() {
    fLoad.FloorLoadPass().FloorPass(kFloorPassMatCase);
}

void TMatFoundationCase::CalcCantiBase(int nFrame) {
    const int d = nStrStat;
    const int nY = JikuKaiNum[1];
    const auto grid = [&](int p, int& ix, int& iy) {
        ix = d == 0 ? p : nFrame - nY - 1;
        iy = d == 0 ? nFrame : p;
        if (ix < 0 || ix > JikuKaiNum[0] || iy < 0 || iy > nY) BadNumber(WorkFileName(kFramesFile));
    };
    std::optional<kv::TBinaryFile> w40;
    for (int p = 0; p < nStepNum && p < kMaxAxis; ++p) {
        const FrameNode& cell = FrameData[p][0];
        if (cell[kFrameBeam] == -1 || cell[kFrameCanti] <= 0) continue;
        const int r = cell[kFrameBeamNumber], far = p + cell[kFrameBeamLen];
        if (r < 1 || r > nW2Num || far <= p || far > nStepNum || far >= kMaxAxis)
            BadNumber(WorkFileName(kFramesFile));
        if (!w40) {
            w40.emplace(kv::TIOCheck::Raise);
            w40->OpenUpdate(WorkFileName(kW40BaseBeam));
        }
        std::array<float, 16> v = ReadBeam(*w40, r);
        float &CL = v[0], &CR = v[1], &M0 = v[2], &QL = v[3], &QR = v[4];
        if (QL + QR < 0.01f) continue;
        const float L = static_cast<float>(FrameData[far][0][kFramePos] - cell[kFramePos]) / 1000.0f;
        int ax = 0, ay = 0, bx = 0, by = 0;
        grid(p, ax, ay);
        grid(far, bx, by);
        auto& A = NodeWork[ax][ay];
        auto& B = NodeWork[bx][by];
        const auto S = [](const NodeWorkRecord& w) { return w[6] + w[7] + w[8]; };
        // The fixed end takes the whole strip: its area, its moment and, as
        // a direct share, its vertical force (the cantilever is no solver
        // member); the tip keeps nothing.
        if (cell[kFrameCanti] == 1) {
            CL += CR;
            const float P = S(B);
            CL -= L * P;
            QL += P;
            CR = M0 = QR = 0.0f;
            A[0] += P;
            A[6] += QL;
            B[0] = 0.0f;
            B[6] = 0.0f;
            A[1 + d] -= CL;
        } else {
            CR += CL;
            const float P = S(A);
            CR += L * P;
            QR += P;
            CL = M0 = QL = 0.0f;
            B[0] += P;
            B[6] += QR;
            A[0] = 0.0f;
            A[6] = 0.0f;
            B[1 + d] -= CR;
        }
        WriteBeam(*w40, r, v);
    }
    if (w40) CloseWritten(*w40);
}

// ---------------------------------------------------------------------------
// Stress stage: the ground pressures and the solver loads of the case
// ---------------------------------------------------------------------------

namespace {

// Solver numbering of the lowest floor, per grid point [ix * kMaxAxis + iy].
using TNodeBase = std::vector<std::array<int32_t, 5>>;

// The unit-pressure shares of every grid point into NodeWork from W42; the
// tributary area of the floor (the sum of value 0).  A W42 that an earlier
// stress run has already rewritten holds only the points that are nodes of
// their own (the others handed everything on); values 3..5 are worked out
// anew.
double ReadGridShares(int nx, int ny) {
    kv::TBinaryFile w42(kv::TIOCheck::Raise);
    w42.OpenRead(WorkFileName(kW42BaseNode));
    int own = 0;
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy)
            if (KaiJikuFlag[ix][iy] == 0) ++own;
    const int64_t all = int64_t(nx + 1) * (ny + 1);
    const bool whole = w42.Size() == all * kGridRec;
    if (!whole && w42.Size() != int64_t(own) * kGridRec) BadNumber(WorkFileName(kW42BaseNode));
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            auto& w = NodeWork[ix][iy];
            std::fill_n(w.begin(), kGridValues, 0.0f);
            if (whole || KaiJikuFlag[ix][iy] == 0) w42.ReadSingles(std::span<float>(w.data(), kGridValues));
            w[3] = w[4] = w[5] = 0.0f;
        }
    w42.Close();
    double A = 0.0;
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) A += NodeWork[ix][iy][0];
    return A;
}

// The long-term axial forces at the nodes into value 3; the sum over the
// points with a tributary area.
double ReadLongTermForces(int nx, int ny) {
    double N = 0.0;
    kv::TBinaryFile w4(kv::TIOCheck::Raise);
    w4.OpenRead(WorkFileName(kNodeWorkFile));
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            auto& w = NodeWork[ix][iy];
            w[3] = 0.0f;
            if (NodeInfo[ix][iy][kNodeState] == -1) continue;
            const int n = NodeInfo[ix][iy][kNodeNumber];
            if (n < 1 || n > nW4Num) BadNumber(FloorFileName(0));
            w4.Seek(int64_t(n - 1) * kNodeRecordBytes + kLongTermForceAt);
            w[3] = w4.ReadSingle();
            if (w[0] > 0.1f) N += w[3];
        }
    w4.Close();
    return N;
}

// The base slab as a rigid body: the ground pressure of each point into
// value 4; noted (236), values kept, when the forces are too eccentric
// or there is no area.
void RigidBodyPressures(int nx, int ny) {
    std::vector<TBasePoint> points;
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy)
            points.push_back({GetNodePos(ix, iy, 0) / 1000.0, GetNodePos(ix, iy, 1) / 1000.0,
                              NodeWork[ix][iy][0], NodeWork[ix][iy][3]});
    std::vector<double> sigma;
    if (RigidSlabPressures(points, sigma)) {
        size_t i = 0;
        for (int ix = 0; ix <= nx; ++ix)
            for (int iy = 0; iy <= ny; ++iy) NodeWork[ix][iy][4] = static_cast<float>(sigma[i++]);
    } else {
        AddCheckMessage(236, -1, -1, -1, -1);
    }
}

// W42 anew: the points that are nodes of their own.
void WriteOwnGridPoints(int nx, int ny) {
    kv::TBinaryFile w42(kv::TIOCheck::Raise);
    w42.Create(WorkFileName(kW42BaseNode));
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy)
            if (KaiJikuFlag[ix][iy] == 0)
                w42.WriteSingles(std::span<const float>(NodeWork[ix][iy].data(), kGridValues));
    CloseWritten(w42);
}

// The ground pressure on each girder into value 14 of its W40 record: the
// mean pressure, or with the pressure by point that of its ends.
void GirderPressures() {
    kv::TBinaryFile w40(kv::TIOCheck::Raise);
    w40.OpenUpdate(WorkFileName(kW40BaseBeam));
    ForEachGirder([&](int row, int, int ix, int iy, int ex, int ey) {
        const int r = GirderRecord(row);
        std::array<float, 16> v = ReadBeam(w40, r);
        if (!(v[3] + v[4] > 0.1f)) return;
        float p = NodeWork[ix][iy][5];
        if (BetaOpt[kBetaPressure] != 0) {
            const float a = NodeWork[ix][iy][4], b = NodeWork[ex][ey][4];
            p = a <= 0.1f ? b : b <= 0.1f ? a : (a + b) / 2.0f;
            if (p < 0.1f) p = NodeWork[ix][iy][5];
        }
        v[14] = p;
        WriteBeam(w40, r, v);
    });
    CloseWritten(w40);
}

// Solver numbering of a grid point: freedoms (vertical, rotation in the
// Y frames, in the X frames) and the members of its X and Y girders;
// none when the solver input has not numbered the point.
std::array<int32_t, 5> NodeBase(const TNodeBase& nodeBase, int ix, int iy) {
    const size_t i = static_cast<size_t>(ix) * kMaxAxis + static_cast<size_t>(iy);
    return i < nodeBase.size() ? nodeBase[i] : std::array<int32_t, 5>{};
}

// Node loads: moments and direct shares times the pressure, one line each,
// counted in nNode.
QByteArray BaseNodeLoads(int nx, int ny, const TNodeBase& nodeBase, int& nNode) {
    QByteArray nodes;
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            if (KaiJikuFlag[ix][iy] != 0) continue;
            const auto& w = NodeWork[ix][iy];
            const float s = BetaOpt[kBetaPressure] != 0 ? w[4] : w[5];
            const auto dof = NodeBase(nodeBase, ix, iy);
            const int support = NodeInfo[ix][iy][kNodeSupport];
            const auto line = [&](int number, double value) {
                nodes += QString::asprintf("%6d%11.2f\n", number, value).toLatin1();
                ++nNode;
            };
            if (std::abs(w[1]) > 0.001f && dof[2] > 0 && support != 6) line(dof[2], s * -100.0 * w[1]);
            if (std::abs(w[2]) > 0.001f && dof[1] > 0 && support != 6) line(dof[1], s * 100.0 * w[2]);
            if (w[6] > 0.001f && dof[0] > 0 && support != 5) line(dof[0], double(s) * w[6]);
        }
    return nodes;
}

// Member loads: the girders' unit terms times their pressure, upward, one
// line each, counted in nMemb.
QByteArray BaseMemberLoads(int nx, int ny, const TNodeBase& nodeBase, int& nMemb) {
    QByteArray members;
    kv::TBinaryFile w2(kv::TIOCheck::Raise), w40(kv::TIOCheck::Raise);
    w2.OpenRead(WorkFileName(kBeamWorkFile));
    w40.OpenRead(WorkFileName(kW40BaseBeam));
    const int frames = JikuKaiNum[0] + JikuKaiNum[1] + 1;
    for (int f = 0; f <= frames; ++f) {
        if (LoadFrame(f) == 0) continue;
        const int d = nStrStat;
        for (int p = 0; p < nStepNum && p < kMaxAxis; ++p) {
            const FrameNode& cell = FrameData[p][0];
            if (cell[kFrameBeam] == -1) continue;
            const int r = cell[kFrameBeamNumber], far = p + cell[kFrameBeamLen];
            if (r < 1 || r > nW2Num || far <= p || far > nStepNum || far >= kMaxAxis)
                BadNumber(WorkFileName(kFramesFile));
            TBeamWorkRec g;
            w2.Seek(int64_t(r - 1) * TBeamWorkRec::kBytes);
            g.Read(w2);
            const std::array<float, 16> v = ReadBeam(w40, r);
            const int ix = d == 0 ? p : f - ny - 1, iy = d == 0 ? f : p;
            if (ix < 0 || ix > nx || iy < 0 || iy > ny) BadNumber(WorkFileName(kFramesFile));
            const int member = NodeBase(nodeBase, ix, iy)[3 + d];
            if (cell[kFrameCanti] != 0 || member == 0) continue;
            double cmq[5];
            for (int i = 0; i < 5; ++i) cmq[i] = double(v[14]) * v[i];
            if (!(std::abs(cmq[0]) > 0.01 || std::abs(cmq[1]) > 0.01)) continue;
            // The girder as the solver has it (see the member writer).
            const double L = (FrameData[far][0][kFramePos] - cell[kFramePos]) * 0.001;
            const bool steel = g.Data[0] == 1;
            const double E = steel ? nSteelMat : KaiStory[0][kStressConcreteE];
            const double phi = g.Data[14] == 1 ? 1.0 : Factor(g.Rslt[4]);
            const double EI = E * g.Rslt[2] * phi / 10000.0;
            const double s = g.Data[23] + g.Data[24] / 1000.0;
            double spring = 0.0;
            if ((g.Data[21] > 0 || g.Data[22] > 0) && s > 0.1) spring = 10.0 * s;
            TStressAnalysis::SetCmq(cmq, g.Data[21], g.Data[22], EI, L, spring,
                                    double(g.Rslt[15]) + g.Rslt[16]);
            QString text = QString::asprintf("%6d", member);
            for (int i = 0; i < 5; ++i) text += QString::asprintf("%11.2f", -cmq[i]);
            for (int i = 0; i < 10; ++i) text += QString::asprintf("%11.2f", 0.0);
            members += text.toLatin1() + '\n';
            ++nMemb;
        }
    }
    w2.Close();
    w40.Close();
    return members;
}

} // namespace

void TStressAnalysis::CalcStrBase(const QString& DataPath, int& nNode, int& nMemb) {
    nNode = nMemb = 0;
    LoadFloor(0, 1);
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    if (nx < 0 || ny < 0 || nx >= kMaxAxis || ny >= kMaxAxis) BadNumber(FloorFileName(0));

    // The unit-pressure shares and the long-term axial forces; per point
    // the axial force over the tributary area, and the mean of the floor.
    const double A = ReadGridShares(nx, ny);
    const double N = ReadLongTermForces(nx, ny);
    const float average = A > 0.0 ? static_cast<float>(N / A) : 0.0f;
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) {
            auto& w = NodeWork[ix][iy];
            if (w[0] > 0.1f) w[4] = w[3] / w[0];
            w[5] = average;
        }
    if (BetaOpt[kBetaPressure] == 2) RigidBodyPressures(nx, ny);

    WriteOwnGridPoints(nx, ny);
    GirderPressures();
    WriteText(Ext(DataPath, 1001), BaseNodeLoads(nx, ny, NodeBaseIndex, nNode));
    WriteText(Ext(DataPath, 2001), BaseMemberLoads(nx, ny, NodeBaseIndex, nMemb));
}

// The run's hook of the rerun: the default is the stress stage's.
void TTheCalc::CalcStrBase(const QString& DataPath, int& nNode, int& nMemb) {
    fStress.CalcStrBase(DataPath, nNode, nMemb);
}

// The run's hook of the case: the default is the case's.
void TTheCalc::CalcPreBase() {
    fLoad.MatFoundation().CalcPreBase();
}

} // namespace kv6
