// Result readers of the stress stage: one result file of the frame solver
// into the member and node work files.  PostStr1 takes the long-term and
// seismic cases of the main run into W2, W3 and W4 with the reactions, the
// story tallies, lateral stiffnesses and drift ratios; PostStr3 the snow and
// mat-foundation reruns into W30/W31 and W40/W41; PostStr4 the wind
// sub-cases into W44 to W46.  Each work file is read once, patched in
// memory and written back whole.
#include "calc/TheCalc.h"
#include "calc/WorkBytes.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <numbers>

namespace kv6 {

namespace {

constexpr int kBeamRes = 72; // result part of a W2 record
constexpr int kColRes = 56;  // result part of a W3 record
constexpr int kNodeRes = 20; // values of a W4 record
constexpr int kSnowBeam = 30, kSnowCol = 31, kBaseBeam = 40, kBaseCol = 41;
constexpr int kWindBeam = 44, kWindCol = 45, kWindNode = 46;
// 1/r of a drift too small to measure: a large finite value instead of a
// division by zero.
constexpr float kNoDrift = 1.0e6f;

// Field n of the result part of record r.
qint64 Beam(int r, int n) {
    return qint64(r - 1) * kBeamRecordBytes + kBeamRes + 4 * n;
}
qint64 Col(int r, int n) {
    return qint64(r - 1) * kColumnRecordBytes + kColRes + 4 * n;
}
qint64 ColWord(int r, int n) {
    return qint64(r - 1) * kColumnRecordBytes + 2 * n;
}
qint64 BeamWord(int r, int n) {
    return qint64(r - 1) * kBeamRecordBytes + 2 * n;
}
qint64 Node(int p, int n) {
    return qint64(p - 1) * kNodeRecordBytes + kNodeRes + 4 * n;
}

// The angle whose tangent is num / den, without dividing by zero: the
// value of atan folded from atan2, +-pi/2 for a vanishing denominator.
double SafeAtan(double num, double den) {
    if (num == 0.0 && den == 0.0) return 0.0;
    double t = std::atan2(num, den);
    if (t > std::numbers::pi / 2.0) t -= std::numbers::pi;
    if (t <= -std::numbers::pi / 2.0) t += std::numbers::pi;
    return t;
}

// Reads the result file of a case.  A case without load lines may have no
// file: its results are all zero.  False, with nothing written, when the
// file does not fit the model (ResultsUnreadable).
bool ReadCase(TStressAnalysis& calc, const QString& path, const TStrCounts& counts, bool mayBeMissing,
              TStr3DResult& r) {
    if (mayBeMissing && !QFile::exists(path)) {
        r.Members.assign(static_cast<size_t>(counts.Members), {});
        r.Nodes.assign(static_cast<size_t>(counts.Nodes), {});
        return true;
    }
    if (r.Read(path.toStdString(), counts.Members) && static_cast<int>(r.Nodes.size()) == counts.Nodes)
        return true;
    calc.ResultsUnreadable();
    return false;
}

struct TMemb {
    int kind = 0, rec = 0;
    std::array<int, 4> node{};
};

// Member m of the run with its kind, record and nodes, or kind 0 when it
// maps to nothing.
TMemb MemberOf(const TStressAnalysis& calc, const TStrMaps& maps, int m) {
    TMemb t;
    if (m < 1 || m >= static_cast<int>(calc.MemberIndex.size()) ||
        m >= static_cast<int>(maps.MemberRecord.size()))
        return t;
    const auto& mi = calc.MemberIndex[m];
    t.rec = maps.MemberRecord[m];
    if (t.rec < 1) return t;
    const int limit = mi[0] == 3 ? nW3Num : nW2Num;
    if (mi[0] < 1 || mi[0] > 9 || t.rec > limit) return t;
    t.kind = mi[0];
    for (int i = 0; i < 4; ++i) t.node[i] = mi[1 + i];
    return t;
}

// Vertical end forces of a member into the reactions of its supported nodes.
void AddReactions(const TMemb& t, const TStr3DResult::TMember& r, TStrMaps& maps) {
    const int ends = t.kind >= 8 ? 4 : 2;
    for (int e = 0; e < ends; ++e) {
        const int node = t.node[e];
        if (node < 1 || node >= static_cast<int>(maps.SupportIndex.size())) continue;
        const int s = maps.SupportIndex[node];
        if (s < 1 || s >= static_cast<int>(maps.Reaction.size())) continue;
        const double fz = t.kind >= 8 ? r.B[2 + 3 * e] : r.B[2 + 6 * e];
        maps.Reaction[s] += static_cast<float>(fz);
    }
}

double Horizontal(const TStr3DResult::TMember& r) {
    return std::sqrt(r.B[0] * r.B[0] + r.B[1] * r.B[1]);
}

// Displacements of solver node `node` in res; none for a node out of range.
std::array<double, 6> Disp(const TStr3DResult& res, int node) {
    if (node < 1 || node > static_cast<int>(res.Nodes.size())) return {};
    return res.Nodes[static_cast<size_t>(node) - 1];
}

bool FloorOk(int k) {
    return k >= 0 && k <= JikuKaiNum[2];
}

// The end forces of member t in case c into its W2 or W3 record; the
// seismic cases also into the reversed direction's slots.
void StoreMemberForces(const TMemb& t, const TStr3DResult::TMember& mr, int c, TWorkBytes& w2,
                       TWorkBytes& w3) {
    const auto& A = mr.A; // A[i] = slot i + 1
    const int r = t.rec;
    const int o = 9 * c;
    if (t.kind == 1 || t.kind == 2) {
        for (int i = 0; i < 5; ++i) w2.SetF(Beam(r, 17 + o + i), A[i]);
        if (c == 0) w2.SetF(Beam(r, 44), 0.0);
        if (c > 0)
            for (int i = 0; i < 5; ++i) w2.SetF(Beam(r, 37 + o + i), -A[i]);
    } else if (t.kind >= 4 && t.kind <= 7) {
        const int slot = (t.kind == 4 || t.kind == 6) ? 0 : 2;
        const double H = Horizontal(mr);
        w2.SetF(Beam(r, 22 + slot + o), A[10]);
        w2.SetF(Beam(r, 23 + slot + o), H);
        if (c > 0) w2.SetF(Beam(r, 42 + slot + o), -A[10]);
    } else if (t.kind >= 8) {
        const double v[4] = {A[0], A[2], A[3], A[10]};
        for (int i = 0; i < 4; ++i) w2.SetF(Beam(r, 22 + o + i), v[i]);
        if (c > 0)
            for (int i = 0; i < 4; ++i) w2.SetF(Beam(r, 42 + o + i), -v[i]);
    } else { // column
        const int base = 18 + 11 * c;
        double v[11];
        v[0] = A[5], v[1] = A[6], v[2] = A[7], v[3] = -A[8], v[4] = -A[9];
        for (int i = 0; i < 5; ++i) v[5 + i] = -A[i];
        v[10] = A[10];
        for (int i = 0; i < 11; ++i) w3.SetF(Col(r, base + i), v[i]);
        if (c > 0)
            for (int i = 0; i < 11; ++i) w3.SetF(Col(r, base + 27 + i), -v[i]);
    }
}

// Seismic case c of column t: its lateral stiffness in the case's
// direction, its share of the story's column shear, its drift ratio (the
// story's largest into maps) and 1 / drift.
void ColumnSeismicTallies(const TMemb& t, const TStr3DResult& res, const TStr3DResult::TMember& mr, int c,
                          const std::vector<float>& colLength, TStrMaps& maps, TWorkBytes& w3) {
    const int r = t.rec;
    const int k = t.rec < static_cast<int>(maps.ColumnFloor.size()) ? maps.ColumnFloor[t.rec] : -1;
    const auto da = Disp(res, t.node[0]), db = Disp(res, t.node[1]);
    const double dX = db[0] - da[0], dY = db[1] - da[1];
    const double len = std::sqrt(dX * dX + dY * dY);
    const double phi = w3.W(ColWord(r, 7)) / 100.0 * std::numbers::pi / 180.0;
    double d = c == 1 ? dX : dY;
    if (phi != 0.0)
        d = c == 1 ? std::cos(SafeAtan(dY, dX) + phi) * len : std::cos(SafeAtan(dX, dY) - phi) * len;
    if (std::abs(d) > 1.0e-5) {
        if (c == 1)
            w3.SetF(Col(r, 51), std::abs(w3.F(Col(r, 32)) / d));
        else
            w3.SetF(Col(r, 52), std::abs(w3.F(Col(r, 48)) / d));
    }
    if (FloorOk(k)) {
        const double b = c == 1 ? mr.B[0] : mr.B[1];
        KaiStory[k][c == 1 ? kStressColumnShearX : kStressColumnShearY] -= static_cast<float>(b);
        if (b > 0.1) ++CalcCond[kSumReverseShear];
    }
    w3.SetW(ColWord(r, 15 + c), 0);
    const float L = t.rec < static_cast<int>(colLength.size()) ? colLength[t.rec] : 0.0f;
    if (L > 0.01f) {
        const double ratio = std::abs(d) / (L * 100.0);
        if (FloorOk(k) && k < 50) {
            auto& drift = c == 1 ? maps.DriftX : maps.DriftY;
            drift[k] = std::max(drift[k], static_cast<float>(ratio));
        }
        const double inv = ratio > 1.0 / kNoDrift ? 1.0 / ratio : kNoDrift;
        w3.SetF(Col(r, c == 1 ? 53 : 54), inv);
        w3.SetW(ColWord(r, 15 + c), inv > 1.0e4 ? int16_t(9999) : static_cast<int16_t>(std::trunc(inv)));
    }
    w3.SetF(Col(r, 55), 0.0);
}

// Seismic case c of brace or wall t: its lateral stiffness in its own
// direction and its share of the story's brace shear.
void BraceSeismicTallies(const TMemb& t, const TStr3DResult& res, const TStr3DResult::TMember& mr, int c,
                         const TStrMaps& maps, TWorkBytes& w2) {
    const auto& A = mr.A;
    const int r = t.rec;
    const int k = t.rec < static_cast<int>(maps.GirderFloor.size()) ? maps.GirderFloor[t.rec] : -1;
    const double psi = w2.F(Beam(r, 10));
    std::array<double, 6> da, db;
    if (t.kind >= 8) {
        const auto a = Disp(res, t.node[0]), b = Disp(res, t.node[1]), cc = Disp(res, t.node[2]),
                   dd = Disp(res, t.node[3]);
        for (int i = 0; i < 6; ++i) da[i] = (a[i] + b[i]) / 2.0, db[i] = (cc[i] + dd[i]) / 2.0;
    } else {
        da = Disp(res, t.node[0]);
        db = Disp(res, t.node[1]);
    }
    const double dX = db[0] - da[0], dY = db[1] - da[1];
    const double len = std::sqrt(dX * dX + dY * dY);
    const bool xKind = t.kind == 4 || t.kind == 5 || t.kind == 8;
    const double force = t.kind >= 8 ? A[3] : w2.F(Beam(r, (t.kind == 4 || t.kind == 6 ? 23 : 25) + 9 * c));
    // Lateral stiffness in the element's own direction.
    if (xKind && c == 1 && std::abs(dX) > 1.0e-5) {
        const double d = std::cos(SafeAtan(dY, dX) - psi) * len;
        if (std::abs(d) > 1.0e-12) {
            const double kk = std::abs(force / d);
            w2.SetF(Beam(r, 44), t.kind >= 8 ? kk : w2.F(Beam(r, 44)) + kk);
        }
    } else if (!xKind && c == 2 && std::abs(dY) > 1.0e-5) {
        const double d = std::cos(psi - SafeAtan(dX, dY)) * len;
        if (std::abs(d) > 1.0e-12) {
            const double kk = std::abs(force / d);
            w2.SetF(Beam(r, 44), t.kind >= 8 ? kk : w2.F(Beam(r, 44)) + kk);
        }
    }
    if (FloorOk(k)) {
        auto& s = KaiStory[k];
        const double cs = std::cos(psi), sn = std::sin(psi);
        if (xKind) {
            if (c == 1) s[kStressBraceShearX] += static_cast<float>(cs * force);
            if (c == 2 && std::abs(sn) > 0.001) s[kStressBraceShearY] += static_cast<float>(sn * force);
        } else {
            if (c == 2) s[kStressBraceShearY] += static_cast<float>(cs * force);
            if (c == 1 && std::abs(sn) > 0.001) s[kStressBraceShearX] += static_cast<float>(sn * force);
        }
        if (t.kind >= 8 && force < -0.1 && ((t.kind == 8 && c == 1) || (t.kind == 9 && c == 2)))
            ++CalcCond[kSumReverseShear];
    }
}

// Girders given as node loads keep their simple-beam values.
void KeepNodeLoadGirders(const TStrMaps& maps, TWorkBytes& w2) {
    for (int r = 1; r <= nW2Num && r < static_cast<int>(maps.GirderFloor.size()); ++r)
        if (maps.GirderFloor[r] == -2) {
            const double v[5] = {0.0, w2.F(Beam(r, 7)), 0.0, w2.F(Beam(r, 8)), w2.F(Beam(r, 9))};
            for (int i = 0; i < 5; ++i) w2.SetF(Beam(r, 17 + i), v[i]);
        }
}

// The node displacements of case c into W4; nodes moved more than 100 cm
// are noted (312 + c).
void StoreNodeDisplacements(const TStr3DResult& res, int c, const TStrCounts& counts, const TStrMaps& maps,
                            TWorkBytes& w4) {
    int far = 0;
    for (int j = 1; j <= counts.Nodes && j < static_cast<int>(maps.InvNode.size()); ++j) {
        const int p = maps.InvNode[j];
        if (p < 1 || p > nW4Num) continue;
        const auto& D = res.Nodes[static_cast<size_t>(j) - 1];
        for (int i = 0; i < 3; ++i) w4.SetF(Node(p, 6 + 5 * c + i), D[i]);
        w4.SetF(Node(p, 9 + 5 * c), D[3] * 100.0);
        w4.SetF(Node(p, 10 + 5 * c), D[4] * 100.0);
        if (D[0] > 100.0 || D[1] > 100.0 || D[2] > 100.0) ++far;
    }
    if (far > 0) AddCheckMessage(312 + c, -1, -1, -1, -1);
}

// Displacements of the rigid-floor masters in seismic case c into the
// story table.
void StoreMasterDisplacements(const TStressAnalysis& calc, const TStr3DResult& res, int c,
                              const TStrCounts& counts) {
    for (int f = 1; f <= JikuKaiNum[2]; ++f)
        for (int set = 0; set < (GlobalOpt[kOptTwinTower] == 1 ? 2 : 1); ++set) {
            const int master = calc.KaiNumG[f][set];
            if (master < 1 || master > counts.Nodes) continue;
            const auto& D = res.Nodes[static_cast<size_t>(master) - 1];
            const int at = (set == 0 ? kStressDisp1 : kStressDisp2) + 3 * (c - 1);
            KaiStory[f][at] = static_cast<float>(D[0]);
            KaiStory[f][at + 1] = static_cast<float>(D[1]);
            KaiStory[f][at + 2] = static_cast<float>(100.0 * D[5]);
        }
}

} // namespace

void TStressAnalysis::ResultsUnreadable() {
    AddCheckMessage(301, -1, -1, -1, -1);
    fCalc.bFatalErr = true;
    fCalc.SetStopLine(QStringLiteral("応力計算結果の読込み時にエラーが発生しました"));
}

bool TStressAnalysis::PostStr1(const QString& DataPath, int nCase, const TStrCounts& counts, TStrMaps& maps) {
    const int c = nCase;
    if (c < 0 || c > 2) return false;
    const QString path = DataPath + QString::number(3001 + c);
    TStr3DResult res;
    const bool noLoads = counts.NodeLoads[c] == 0 && (c != 0 || counts.MemberLoads[0] == 0);
    if (!ReadCase(*this, path, counts, noLoads, res)) return false;

    TWorkBytes w2(kBeamWorkFile, kBeamRecordBytes, nW2Num, false);
    TWorkBytes w3(kColumnWorkFile, kColumnRecordBytes, nW3Num, false);
    TWorkBytes w4(kNodeWorkFile, kNodeRecordBytes, nW4Num, false);
    for (int m = 1; m <= counts.Members && m <= static_cast<int>(res.Members.size()); ++m) {
        const TMemb t = MemberOf(*this, maps, m);
        if (t.kind == 0) continue;
        const TStr3DResult::TMember& mr = res.Members[m - 1];
        StoreMemberForces(t, mr, c, w2, w3);
        AddReactions(t, mr, maps);
        if (c == 0) continue;
        // Seismic tallies: lateral stiffness, story shears, drift ratios.
        if (t.kind == 3)
            ColumnSeismicTallies(t, res, mr, c, ColLength, maps, w3);
        else if (t.kind >= 4)
            BraceSeismicTallies(t, res, mr, c, maps, w2);
    }
    if (c == 0) KeepNodeLoadGirders(maps, w2);
    StoreNodeDisplacements(res, c, counts, maps, w4);
    if (c > 0) StoreMasterDisplacements(*this, res, c, counts);

    w2.Save();
    w3.Save();
    w4.Save();
    QFile::remove(path);
    return true;
}

bool TStressAnalysis::PostStr3(const QString& DataPath, int nCase, const TStrCounts& counts, TStrMaps& maps) {
    const QString path = DataPath + QStringLiteral("3001");
    // A rerun without load lines leaves no result file: nothing to store.
    if (!QFile::exists(path)) return true;
    TStr3DResult res;
    if (!ReadCase(*this, path, counts, false, res)) return false;
    TWorkBytes wb(nCase == 0 ? kSnowBeam : kBaseBeam, 64, nW2Num, true);
    TWorkBytes wc(nCase == 0 ? kSnowCol : kBaseCol, 56, nW3Num, true);
    const auto beam = [](int r, int n) { return qint64(r - 1) * 64 + 4 * n; };
    const auto col = [](int r, int n) { return qint64(r - 1) * 56 + 4 * n; };
    std::vector<double> held(static_cast<size_t>(std::max(nW2Num, 0)) + 1, 0.0);
    bool anyHeld = false;

    for (int m = 1; m <= counts.Members && m <= static_cast<int>(res.Members.size()); ++m) {
        const TMemb t = MemberOf(*this, maps, m);
        if (t.kind == 0) continue;
        const auto& A = res.Members[m - 1].A;
        const int r = t.rec;
        if (t.kind <= 2) {
            for (int i = 0; i < 5; ++i) wb.SetF(beam(r, 5 + i), A[i]);
        } else if (t.kind == 3) {
            const double v[12] = {A[5],  A[6],  A[7],  -A[8], -A[9], -A[0],
                                  -A[1], -A[2], -A[3], -A[4], A[10], 0.0};
            for (int i = 0; i < 12; ++i) wc.SetF(col(r, i), v[i]);
        } else if (t.kind <= 7) {
            const int slot = (t.kind == 4 || t.kind == 6) ? 10 : 12;
            const double N = A[10], H = Horizontal(res.Members[m - 1]);
            wb.SetF(beam(r, slot), N);
            wb.SetF(beam(r, slot + 1), H);
            if (std::abs(N) > 0.1) {
                const double q = H / N;
                held[r] += N * std::sqrt(std::max(0.0, 1.0 - q * q));
            }
            anyHeld = true;
        } else {
            const double v[4] = {A[0], A[2], A[3], A[10]};
            for (int i = 0; i < 4; ++i) wb.SetF(beam(r, 10 + i), v[i]);
            held[r] += A[10];
            anyHeld = true;
        }
        AddReactions(t, res.Members[m - 1], maps);
    }

    // Vertical forces of braces and walls into the columns below them.
    if (anyHeld) {
        TWorkBytes w2(kBeamWorkFile, kBeamRecordBytes, nW2Num, false);
        const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
        for (int f = 0; f < JikuKaiNum[2]; ++f) {
            std::vector<double> grid(static_cast<size_t>(kMaxAxis) * kMaxAxis, 0.0);
            const auto at = [&](int x, int y) -> double& {
                return grid[static_cast<size_t>(x) * kMaxAxis + y];
            };
            LoadFloor(f, 1);
            for (int x = 0; x <= nX; ++x)
                for (int y = 0; y <= nY; ++y)
                    for (int d = 0; d < 2; ++d) {
                        if (d == 0 ? x == nX : y == nY) continue;
                        const int row = NodeInfo[x][y][kNodeBeamX + d];
                        if (row < 0 || row >= static_cast<int>(BeamInfo.size())) continue;
                        const int r = BeamInfo[row][kBeamNumber];
                        if (r < 1 || r > nW2Num) continue;
                        const int ws = w2.W(BeamWord(r, 12)), bs = w2.W(BeamWord(r, 13));
                        if (ws + bs < 1) continue;
                        const int D = ws > 0 ? ws : bs;
                        const int x2 = d == 0 ? x + D : x, y2 = d == 0 ? y : y + D;
                        if (x2 > nX || y2 > nY) continue;
                        at(x, y) += held[r] / 2.0;
                        at(x2, y2) += held[r] / 2.0;
                    }
            for (int x = 0; x <= nX; ++x)
                for (int y = 0; y <= nY; ++y) {
                    const int row = NodeInfo[x][y][kNodeColumn];
                    if (row < 0 || row >= static_cast<int>(ColumnInfo.size()) || std::abs(at(x, y)) <= 0.001)
                        continue;
                    const int r = ColumnInfo[row][kColNumber];
                    if (r >= 1 && r <= nW3Num) wc.SetF(col(r, 11), at(x, y));
                }
        }
    }
    for (int r = 1; r <= nW2Num && r < static_cast<int>(maps.GirderFloor.size()); ++r)
        if (maps.GirderFloor[r] == -2) {
            const double v[5] = {0.0, wb.F(beam(r, 2)), 0.0, wb.F(beam(r, 3)), wb.F(beam(r, 4))};
            for (int i = 0; i < 5; ++i) wb.SetF(beam(r, 5 + i), v[i]);
        }
    wb.Save();
    wc.Save();
    QFile::remove(path);
    return true;
}

bool TStressAnalysis::PostStr4(const QString& FileName, int nCase, const TStrCounts& counts, TStrMaps& maps) {
    const int j = nCase;
    if (j < 0 || j > 3 || !QFile::exists(FileName)) return true;
    if (QFileInfo(FileName).size() == 0) {
        QFile::remove(FileName);
        return true;
    }
    TStr3DResult res;
    if (!ReadCase(*this, FileName, counts, false, res)) return false;
    TWorkBytes wb(kWindBeam, 260, nW2Num, true);
    TWorkBytes wc(kWindCol, 380, nW3Num, true);
    TWorkBytes wn(kWindNode, 200, nW4Num, true);
    for (int m = 1; m <= counts.Members && m <= static_cast<int>(res.Members.size()); ++m) {
        const TMemb t = MemberOf(*this, maps, m);
        if (t.kind == 0 || t.kind >= 8) continue;
        const auto& A = res.Members[m - 1].A;
        const int r = t.rec;
        if (t.kind <= 2) {
            for (int i = 0; i < 5; ++i) wb.SetF(qint64(r - 1) * 260 + 4 * (25 + 5 * j + i), A[i]);
        } else if (t.kind == 3) {
            const int base = 40 + 11 * j;
            const double v[11] = {A[5], A[6], A[7], -A[8], -A[9], -A[0], -A[1], -A[2], -A[3], -A[4], A[10]};
            for (int i = 0; i < 11; ++i) wc.SetF(qint64(r - 1) * 380 + 4 * (base + i), v[i]);
        } else {
            const int field = (t.kind == 4 || t.kind == 6 ? 45 : 46) + 2 * j;
            wb.SetF(qint64(r - 1) * 260 + 4 * field, A[10]);
        }
    }
    for (int n = 1; n <= counts.Nodes && n < static_cast<int>(maps.InvNode.size()); ++n) {
        const int p = maps.InvNode[n];
        if (p < 1 || p > nW4Num) continue;
        const auto& D = res.Nodes[static_cast<size_t>(n) - 1];
        wn.SetF(qint64(p - 1) * 200 + 4 * (28 + 2 * j), D[0]);
        wn.SetF(qint64(p - 1) * 200 + 4 * (29 + 2 * j), D[1]);
    }
    wb.Save();
    wc.Save();
    wn.Save();
    QFile::remove(FileName);
    return true;
}

} // namespace kv6
