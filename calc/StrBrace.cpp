// The tension-brace re-analysis.  Braces that act only in tension cannot be
// taken by one linear run: the main run carries both diagonals of each pair
// at half area.  From the main run's axial forces this pass records which
// diagonal of every tension-brace pair was in tension, then solves the
// building again for X+, X-, Y+ and Y- and, with the wind calculation, for
// the four wind sub-cases, each time with only the diagonals that act, and
// overwrites the seismic and wind results of girders, columns, braces,
// walls and support reactions with these runs.  The long-term results stay
// as they were.  The node and spring files are written once for all runs;
// each run rewrites only the control file, the member file and its load
// files.
#include "calc/StrBrace.h"

#include "calc/TheCalc.h"
#include "calc/WorkBytes.h"
#include "model/CheckMessages.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "stress/Str3D.h"

#include <QFile>
#include <cmath>
#include <cstring>

namespace kv6 {

namespace {

constexpr int kW44 = 44; // wind girders and braces: 65 Singles per W2 record
constexpr int kW44Bytes = 260;
constexpr int kW45 = 45;      // wind columns
constexpr int kW46 = 46;      // wind nodes
constexpr int kBeamRes = 72;  // result part of a W2 record
constexpr int kColRes = 56;   // result part of a W3 record
constexpr int kNodeHead = 20; // header of a W4 record

// First result field of each seismic direction (index d - 1).
constexpr int kGirderSlot[4] = {26, 46, 35, 55};
constexpr int kColumnSlot[4] = {29, 56, 40, 67};
constexpr int kFirstBraceSlot[4] = {31, 51, 40, 60}; // kinds 4, 6 and walls
constexpr int kSecondBraceSlot[4] = {33, 53, 42, 62};
constexpr int kReactionSlot[4] = {22, 24, 23, 25}; // W4 body fields

QString Ext(const QString& path, const char* ext) {
    return path + QString::fromLatin1(ext);
}
QString Ext(const QString& path, int n) {
    return path + QString::number(n);
}
void Remove(const QString& path) {
    if (QFile::exists(path)) QFile::remove(path);
}

// Every exchange and result file that a brace run can leave behind.
void DeleteBraceFiles(const QString& wrk) {
    for (const char* e : {"In1", "In2", "In3", "In4"}) Remove(Ext(wrk, e));
    for (int i = 0; i < 5; ++i) {
        Remove(Ext(wrk, 1001 + i));
        Remove(Ext(wrk, 2001 + i));
    }
    for (int i = 0; i < 4; ++i) Remove(Ext(wrk, 3001 + i));
}

qint64 Beam(int r, int n) {
    return qint64(r - 1) * kBeamRecordBytes + kBeamRes + 4 * n;
}
qint64 BeamWord(int r, int n) {
    return qint64(r - 1) * kBeamRecordBytes + 2 * n;
}
qint64 Col(int r, int n) {
    return qint64(r - 1) * kColumnRecordBytes + kColRes + 4 * n;
}

int SolverCode(int rc) {
    return rc == -4 ? 304 : rc == -3 ? 303 : rc == -2 ? 302 : 301;
}

} // namespace

int BracePairState(float n1, float n2) {
    if (n1 >= 0.0f) return n2 >= 0.0f ? 3 : 1;
    return n2 < 0.0f ? 2 : 0;
}

int WindBraceState(float n) {
    if (n < -0.01f) return 1;
    if (n > 0.01f) return 2;
    return 0;
}

bool TStressAnalysis::SetBraceStr(const QString& DataPath, int d, const TStrCounts& counts, TStrMaps& maps) {
    if (d < 1 || d > 4) return false;
    const int c = d <= 2 ? 1 : 2; // the seismic case of the run's result files
    const QString path = Ext(DataPath, 3001 + c);
    const double sign = d == 2 || d == 4 ? -1.0 : 1.0;
    TStr3DResult res;
    if (counts.NodeLoads[c] == 0 && !QFile::exists(path)) {
        // A case without load lines: all results zero.
        res.Members.assign(static_cast<size_t>(std::max(counts.Members, 0)), {});
        res.Nodes.assign(static_cast<size_t>(std::max(counts.Nodes, 0)), {});
    } else if (!res.Read(path.toStdString(), counts.Members) ||
               static_cast<int>(res.Nodes.size()) != counts.Nodes) {
        ResultsUnreadable();
        return false;
    }

    TWorkBytes w2(kBeamWorkFile), w3(kColumnWorkFile);
    const int k = d - 1;
    const int members = std::min<int>(counts.Members, static_cast<int>(res.Members.size()));
    for (int m = 1; m <= members; ++m) {
        if (m >= static_cast<int>(MemberIndex.size()) || m >= static_cast<int>(maps.MemberRecord.size()))
            break;
        const auto& mi = MemberIndex[m];
        const int kind = mi[0], r = maps.MemberRecord[m];
        if (kind < 1 || kind > 9 || r < 1 || r > (kind == 3 ? nW3Num : nW2Num)) continue;
        const auto& A = res.Members[static_cast<size_t>(m) - 1].A; // A[i] = slot i + 1
        const auto& B = res.Members[static_cast<size_t>(m) - 1].B;
        if (kind <= 2) {
            for (int i = 0; i < 5; ++i) w2.SetF(Beam(r, kGirderSlot[k] + i), sign * A[i]);
        } else if (kind == 3) {
            const double v[11] = {A[5], A[6], A[7], -A[8], -A[9], -A[0], -A[1], -A[2], -A[3], -A[4], A[10]};
            for (int i = 0; i < 11; ++i) w3.SetF(Col(r, kColumnSlot[k] + i), sign * v[i]);
        } else if (kind <= 7) {
            const int slot = kind == 4 || kind == 6 ? kFirstBraceSlot[k] : kSecondBraceSlot[k];
            w2.SetF(Beam(r, slot), sign * A[10]);
        } else {
            const double v[4] = {A[0], A[2], A[3], A[10]};
            for (int i = 0; i < 4; ++i) w2.SetF(Beam(r, kFirstBraceSlot[k] + i), sign * v[i]);
        }
        // Vertical end forces into the reactions of the supported ends.
        const int ends = kind >= 8 ? 4 : 2;
        for (int e = 0; e < ends; ++e) {
            const int node = mi[1 + e];
            if (node < 1 || node >= static_cast<int>(maps.SupportIndex.size())) continue;
            const int s = maps.SupportIndex[node];
            if (s < 1 || s >= static_cast<int>(maps.Reaction.size())) continue;
            const double fz = kind >= 8 ? B[2 + 3 * e] : B[2 + 6 * e];
            maps.Reaction[s] += static_cast<float>(sign * fz);
        }
    }
    w2.Save();
    w3.Save();
    QFile::remove(path);
    return true;
}

namespace {

// Brace pair states of the main seismic run into W2; the brace results of
// the seismic cases are cleared for the runs to fill.
void MarkSeismicBracePairs() {
    TWorkBytes w2(kBeamWorkFile);
    for (int r = 1; r <= nW2Num; ++r) {
        if (!w2.Has(qint64(r) * kBeamRecordBytes - 4, 4)) break;
        if (w2.W(BeamWord(r, 9)) != 3) continue;
        w2.SetW(BeamWord(r, 33), static_cast<int16_t>(BracePairState(w2.F(Beam(r, 31)), w2.F(Beam(r, 33)))));
        w2.SetW(BeamWord(r, 34), static_cast<int16_t>(BracePairState(w2.F(Beam(r, 40)), w2.F(Beam(r, 42)))));
        for (int n : {31, 33, 40, 42}) w2.SetF(Beam(r, n), 0.0);
        for (int n = 46; n <= 63; ++n) w2.SetF(Beam(r, n), 0.0);
    }
    w2.Save();
}

// The reactions of seismic direction d (1..4) into W4; a support pulled
// up by the direction's reaction beyond its long-term force is noted (310).
void StoreBraceReactions(int d, const TStrCounts& counts, const TStrMaps& maps) {
    TWorkBytes w4(kNodeWorkFile);
    const int nodes = std::min<int>(counts.Nodes, static_cast<int>(maps.InvNode.size()) - 1);
    for (int j = 1; j <= nodes; ++j) {
        const int s = j < static_cast<int>(maps.SupportIndex.size()) ? maps.SupportIndex[j] : 0;
        const int p = maps.InvNode[j];
        if (s < 1 || p < 1 || p > nW4Num || s >= static_cast<int>(maps.Reaction.size())) continue;
        const qint64 at = qint64(p - 1) * kNodeRecordBytes;
        const auto field = [&](int i) { return at + kNodeHead + 4 * i; };
        const float R = maps.Reaction[s];
        w4.SetF(field(kReactionSlot[d - 1]), R);
        if (w4.F(field(21)) + R < 0.0f) {
            const int16_t h0 = w4.W(at), h1 = w4.W(at + 2), h2 = w4.W(at + 4);
            if (d <= 2)
                AddCheckMessage(310, 0, h2, h0, h1);
            else
                AddCheckMessage(310, 1, h1, h0, h2);
        }
    }
    w4.Save();
}

} // namespace

// Brace states of the main wind run into BraceTemp, one table of its own;
// the wind brace results are cleared for the runs to fill.
void TStressAnalysis::ReadWindBraceStates(bool wind) {
    BraceTemp.assign(static_cast<size_t>(std::max(nW2Num, 0)) + 1, {});
    if (!wind) return;
    TWorkBytes w44(kW44);
    for (int r = 1; r <= nW2Num; ++r) {
        const qint64 at = qint64(r - 1) * kW44Bytes;
        if (!w44.Has(at, kW44Bytes)) break;
        for (int i = 0; i < 8; ++i) {
            BraceTemp[r][i] = WindBraceState(w44.F(at + 4 * (45 + i)));
            w44.SetF(at + 4 * (45 + i), 0.0);
        }
    }
    w44.Save();
}

// The maps and tables as the driver sizes them; nodes, springs and node
// loads of the seismic-only mode with the wind pool, written once.  False
// as PreStr1.
bool TStressAnalysis::WriteBraceNodes(const QString& wrk, bool wind, TStrCounts& counts, TStrMaps& maps) {
    const int e = JikuKaiNum[2];
    KaiNumG = {};
    MemberIndex.clear();
    ColLength.assign(static_cast<size_t>(std::max(nW3Num, 0)) + 1, 0.0f);
    // The node input of the main run is written again for these runs: its
    // spring counters and its warnings were already booked by the main run.
    const std::array<int32_t, 3> counters{CalcCond[kSumSpringGirderEnds], CalcCond[kSumSpringColumnEnds],
                                          CalcCond[kSumSpringSupports]};
    const int messages = nMsg;
    if (!PreStr1(wrk, 2, wind ? 1 : 0, 0, counts, maps)) return false;
    CalcCond[kSumSpringGirderEnds] = counters[0];
    CalcCond[kSumSpringColumnEnds] = counters[1];
    CalcCond[kSumSpringSupports] = counters[2];
    nMsg = messages;
    TStr3DInput& in = StrModel.Input;
    in.Mode = 2;
    in.ForcedCase = 0;
    in.InertiaUnit = 0;
    in.Stories = e;
    in.Twin = GlobalOpt[kOptTwinTower] == 1 ? 1 : 0;
    in.Cases.resize(3);
    for (int i = 0; i < 5; ++i) {
        Remove(Ext(wrk, 1001 + i));
        Remove(Ext(wrk, 2001 + i));
    }
    if (!in.WriteNodes(wrk.toStdString()) || !in.WriteCaseFiles(wrk.toStdString(), true, false))
        workfile::WriteFailed(Ext(wrk, "In2"));
    return true;
}

void TStressAnalysis::ReleaseBraceRun(TStrMaps& maps) {
    StrModel = TStrModel{};
    maps = TStrMaps{};
    MemberIndex.clear();
}

// One run of the re-analysis: the members and member loads with the control
// file written, then the solver.  False (with its failure noted, bFatalErr)
// when the solver failed.
bool TStressAnalysis::SolveBraceRun(TStr3D& solver, const QString& wrk) {
    Remove(Ext(wrk, 2001));
    const std::string p = wrk.toStdString();
    const TStr3DInput& in = StrModel.Input;
    if (!in.WriteControl(p) || !in.WriteMembers(p) || !in.WriteCaseFiles(p, false, true))
        workfile::WriteFailed(Ext(wrk, "In3"));
    const int rc = fCalc.StrMain(solver, wrk);
    if (rc >= 0) return true;
    AddCheckMessage(SolverCode(rc), -1, -1, -1, -1);
    fCalc.bFatalErr = true;
    return false;
}

// The four wind sub-cases: the sub-case's lines of the node-load pool as
// the only load case, the members with the wind brace states.  False when
// a run or its reading failed.
bool TStressAnalysis::WindBraceRuns(TStr3D& solver, const QString& wrk,
                                    const std::vector<std::pair<int, TStr3DNodeLoad>>& pool,
                                    TStrCounts& counts, TStrMaps& maps) {
    TStr3DInput& in = StrModel.Input;
    in.Mode = 0;
    in.Cases.assign(1, {});
    for (int j = 0; j < 4; ++j) {
        auto& nodeLoads = in.Cases[0].NodeLoads;
        nodeLoads.clear();
        for (const auto& [sub, load] : pool)
            if (sub == j) nodeLoads.push_back(load);
        Remove(Ext(wrk, 1001));
        if (!in.WriteCaseFiles(wrk.toStdString(), true, false)) workfile::WriteFailed(Ext(wrk, 1001));
        if (!PreStr22(wrk, j, counts, maps)) return false;
        counts.NodeLoads[0] = static_cast<int>(nodeLoads.size());
        if (!SolveBraceRun(solver, wrk)) return false;
        if (!fCalc.PostStr4(Ext(wrk, 3001), j, counts, maps)) return false;
    }
    return true;
}

bool TStressAnalysis::CalcStrBrace() {
    fCalc.OutInfo(QStringLiteral("引張ブレースの応力を再計算しています。"), kImageNone);
    const bool wind = DesignOptA[kDesWindCase] > 0;
    const QString wrk = strWorkBase + QStringLiteral(".");
    // The wind runs need the wind work files (members W44, W45; node loads
    // W46): without them the re-analysis cannot start.
    if (wind && (!QFile::exists(WorkFileName(kW44)) || !QFile::exists(WorkFileName(kW45)) ||
                 !QFile::exists(WorkFileName(kW46)))) {
        AddCheckMessage(301, -1, -1, -1, -1);
        fCalc.bFatalErr = true;
        return false;
    }

    // The story table as the driver prepares it; this clears the main
    // run's story tallies in memory (W7 holds them).
    PrepareStoryTable(true);
    MarkSeismicBracePairs();
    ReadWindBraceStates(wind);

    TStrCounts counts;
    TStrMaps maps;
    if (!WriteBraceNodes(wrk, wind, counts, maps)) {
        ReleaseBraceRun(maps);
        return false;
    }
    const std::vector<std::pair<int, TStr3DNodeLoad>> pool = std::move(StrModel.NodePool);
    StrModel.NodePool.clear();
    maps.InvNode.resize(static_cast<size_t>(counts.Nodes) + 1, 0);

    TStr3D solver;
    const auto fail = [&] {
        ReleaseBraceRun(maps);
        DeleteBraceFiles(wrk);
        return false;
    };

    // The four seismic directions.
    for (int d = 1; d <= 4; ++d) {
        if (!fCalc.PreStr2(wrk, 2, d, 0, 0, counts, maps)) return fail();
        if (!SolveBraceRun(solver, wrk)) return fail();
        maps.Reaction.assign(static_cast<size_t>(counts.Supports) + 1, 0.0f);
        if (!fCalc.SetBraceStr(wrk, d, counts, maps)) return fail();
        StoreBraceReactions(d, counts, maps);
    }

    if (wind && !WindBraceRuns(solver, wrk, pool, counts, maps)) return fail();

    ReleaseBraceRun(maps);
    DeleteBraceFiles(wrk);
    return true;
}

} // namespace kv6
