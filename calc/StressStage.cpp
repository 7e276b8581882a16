// The stress stage driver (TStressAnalysis): which solver runs are made,
// one run of the solver (story table, writers, control file, solver,
// failures, results, reactions, story shears, brace factors, W7, story
// checks) and the snow, mat-foundation and wind reruns; then the run's
// entries into the stage and the default bodies of its seams.
#include "calc/StressAnalysis.h"
#include "calc/TheCalc.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "stress/Str3D.h"

#include <QFile>
#include <QTextStream>
#include <bit>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace kv6 {

namespace {

constexpr int kW5 = 5; // story seismic data
constexpr int kW7 = 7; // story table after the stress stage
constexpr int kW9 = 9; // story checks
constexpr int kW32 = 32;
constexpr int kNodeHead = 20;

// CalcCond2 is an integer table, so a float travels through it as its bit pattern: 1.0f is held as
// 1065353216. Reading such a slot as a plain integer gives that number, not 1.
float GetSingle(int i) {
    return std::bit_cast<float>(CalcCond2[i]);
}
void SetSingle(int i, float v) {
    CalcCond2[i] = std::bit_cast<int32_t>(v);
}

QString Ext(const QString& path, const char* ext) {
    return path + QString::fromLatin1(ext);
}
// The stage's path already ends in a dot, so number 1001 gives the work base plus ".1001".
QString Ext(const QString& path, int n) {
    return path + QString::number(n);
}

// Text lines whose fields are each separated by a blank.
class TFieldLines {
public:
    // Six is a minimum width: a larger number widens the field, and the blank added by Put still
    // separates it from its neighbour.
    void Int(int v) { Put(QString::asprintf("%6d", v)); }
    void Real(double v) { Put(QString::asprintf("%.12g", v)); }
    void End() {
        text += QLatin1Char('\n');
        first = true;
    }
    // Text is gathered in memory and written in one go, replacing the old file. The flush is
    // tested too, because a write error may show only when Qt's buffer goes to disk.
    void Save(const QString& path) const {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toLatin1()) < 0 || !f.flush())
            workfile::WriteFailed(path);
    }

private:
    void Put(const QString& s) {
        if (!first) text += QLatin1Char(' ');
        text += s;
        first = false;
    }
    QString text;
    bool first = true;
};

// Order of one member load: member number, the Y values, the Z values, then a group of five whose
// first three are zero and whose last two are the axial end forces. The files "2004" and "2005"
// share it, so a change here alters both.
void MemberLoadFields(TFieldLines& out, const TStr3DMemberLoad& l) {
    out.Int(l.Member);
    for (double v : l.Y) out.Real(v);
    for (double v : l.Z) out.Real(v);
    for (double v : {0.0, 0.0, 0.0, l.AxialI, l.AxialJ}) out.Real(v);
}

void Remove(const QString& path) {
    if (QFile::exists(path)) QFile::remove(path);
}

// The control file of a rerun: six counts, then one line per case.
void WriteRerunControl(const QString& wrk, const TStrCounts& n, int nCases,
                       const std::vector<std::array<int, 2>>& cases) {
    // nCases is written as given and is not derived from the rows: the snow rerun states one case
    // but passes three rows, two of them zero.
    TFieldLines in1;
    for (int v : {n.Nodes, n.Members, nCases, n.Springs, 0, 0}) in1.Int(v);
    in1.End();
    for (const auto& c : cases) {
        in1.Int(c[0]);
        in1.Int(c[1]);
        in1.End();
    }
    in1.Save(Ext(wrk, "In1"));
}

// Removes the control, model and load files. The result files from "3001" on are not in the list,
// so the stiffness result of mode 3 is still there after CalcStr returns.
void DeleteExchangeFiles(const QString& wrk) {
    for (const char* e : {"In1", "In2", "In3", "In4"}) Remove(Ext(wrk, e));
    for (int i = 0; i < 5; ++i) {
        Remove(Ext(wrk, 1001 + i));
        Remove(Ext(wrk, 2001 + i));
    }
}

} // namespace

// The return value is the solver's own code; the callers treat a negative one as failure.
int TStressAnalysis::StrMain(TStr3D& solver, const QString& DataPath) {
    return solver.StrMain(DataPath.toStdString());
}

// Completes the header values of StrModel.Input, which the writers have filled, and puts the model
// on disk. CalcStr drops the model right after this call, so whatever a later step needs must be
// in a file, in the counts or in the maps by then.
void TStressAnalysis::WriteStrFiles(const QString& DataPath, int nSwitch) {
    TStr3DInput& in = StrModel.Input;
    in.Mode = nSwitch;
    in.ForcedCase = 0;
    in.InertiaUnit = 0;
    in.Stories = JikuKaiNum[2];
    in.Twin = GlobalOpt[kOptTwinTower] == 1 ? 1 : 0;
    if (nSwitch == 3) {
        // One list per tower index s. Floor 0 is left out, so list element 0 belongs to floor 1.
        // The lists are cleared first because the values are appended.
        for (int s = 0; s < 2; ++s) {
            in.StoryX[s].clear();
            in.StoryY[s].clear();
            for (int f = 1; f <= JikuKaiNum[2]; ++f) {
                in.StoryX[s].push_back(KaiFreeX[f][s]);
                in.StoryY[s].push_back(KaiFreeY[f][s]);
            }
        }
    } else {
        // Case 0 is long-term, 1 and 2 are seismic. Mode 1 keeps only case 0; mode 2 still hands
        // over three cases, and ReadMainResults then skips case 0.
        in.Cases.resize(3);
        if (nSwitch == 1) in.Cases.resize(1);
    }
    // Stale load files of an earlier run must not be taken for this one.
    for (int i = 0; i < 5; ++i) {
        Remove(Ext(DataPath, 1001 + i));
        Remove(Ext(DataPath, 2001 + i));
    }
    if (!in.Write(DataPath.toStdString())) workfile::WriteFailed(Ext(DataPath, "In1"));
    // Mode 3 ends here: the snow loads and the two pools belong to reruns that it never reaches.
    if (nSwitch == 3) return;
    // An empty load list leaves no file at all, as the loop above has removed any old one.
    // RerunSnow later renames "1004" and "2004" to "1001" and "2001".
    if (!StrModel.Snow.NodeLoads.empty()) {
        TFieldLines f;
        for (const auto& l : StrModel.Snow.NodeLoads) f.Int(l.Equation), f.Real(l.Value), f.End();
        f.Save(Ext(DataPath, 1004));
    }
    if (!StrModel.Snow.MemberLoads.empty()) {
        TFieldLines f;
        for (const auto& l : StrModel.Snow.MemberLoads) MemberLoadFields(f, l), f.End();
        f.Save(Ext(DataPath, 2004));
    }
    // Pool lines begin with the pair's integer key, ahead of the fields of an ordinary load line.
    if (!StrModel.NodePool.empty()) {
        TFieldLines f;
        for (const auto& [k, l] : StrModel.NodePool) f.Int(k), f.Int(l.Equation), f.Real(l.Value), f.End();
        f.Save(Ext(DataPath, 1005));
    }
    if (!StrModel.MemberPool.empty()) {
        TFieldLines f;
        for (const auto& [k, l] : StrModel.MemberPool) f.Int(k), MemberLoadFields(f, l), f.End();
        f.Save(Ext(DataPath, 2005));
    }
}

// Resets the summary values, makes the main run or runs, then the tension-brace run. The resets
// must come first, since StoryShares only widens the extremes it finds in CalcCond2.
bool TStressAnalysis::CalcStrControl() {
    for (int i = kSumSpringGirderEnds; i <= kSumSpringSupports; ++i) CalcCond[i] = 0;
    for (int i = kSumMaxReStoryX; i <= kSumMinRsStoryY; ++i) CalcCond[i] = -1;
    for (int i = 6; i <= 12; ++i) SetSingle(i, 0.0f);
    for (int i = 13; i <= 16; ++i) SetSingle(i, -1.0f);
    SetSingle(17, 99.0f);
    SetSingle(18, 99.0f);
    // Slot 7 holds a running minimum, so it starts high. It has to be set after the loop over 6 to
    // 12, which would put it back to 0 and leave a minimum no story could lower.
    SetSingle(7, 99.0f);

    const bool tension = nTensionBrace > 0;
    bool result;
    if (MatOpt[kMatLongFloorFree] != 0 || MatOpt[kMatLongNoAxial] != 0 ||
        (tension && MatOpt[kMatNoTensionBraceLong] == 1)) {
        // Long-term and seismic cases need different models here, so each gets its own run.
        // Long-term goes first: the seismic run's uplift test in StoreReactions reads the
        // long-term reaction from W4. If the first run fails, the second is not made.
        result = CalcStr(1);
        if (result) result = CalcStr(2);
    } else {
        result = CalcStr(0);
    }
    // A failed brace run leaves the seismic and wind results half
    // replaced: the stage has failed.
    if (tension) {
        const TCalcTimer timer(fCalc.Times, "stress: tension-brace re-analysis");
        // The brace run can only turn the result to false; it never repairs a failed main run.
        if (!fCalc.CalcStrBrace()) result = false;
    }
    if (MatOpt[kMatLongFloorFree] == 1) AddCheckMessage(414, -1, -1, -1, -1);
    if (MatOpt[kMatNoBaseLoadTerms] == 1) AddCheckMessage(415, -1, -1, -1, -1);
    Str3DReleaseKeptMemory(); // the stage's last solver run is over
    return result;
}

// The node and member writers of the mode; false, with the frame model in
// memory released, when one failed.
bool TStressAnalysis::WriteSolverInput(int nSwitch, const QString& wrk, bool wind, bool snow,
                                       TStrCounts& counts, TStrMaps& maps) {
    // Tables left by an earlier run are emptied before the writers start. ColLength gets one
    // element more than there are W3 records, so that the record number can be the index; max
    // keeps a negative count from becoming a huge size.
    KaiNumG = {};
    MemberIndex.clear();
    ColLength.assign(static_cast<size_t>(std::max(nW3Num, 0)) + 1, 0.0f);

    const bool written = nSwitch == 3 ? PreStr11(wrk, maps, counts)
                                      : PreStr1(wrk, nSwitch, wind ? 1 : 0, snow ? 1 : 0, counts, maps);
    if (!written) {
        StrModel = TStrModel{};
        return false;
    }
    // The node writer must have run before this: counts and maps pass from it to the member
    // writer. Note that PreStr21 takes maps before counts, PreStr2 the other way round.
    const bool members = nSwitch == 3
                             ? fCalc.PreStr21(wrk, maps, counts)
                             : fCalc.PreStr2(wrk, nSwitch, 0, wind ? 1 : 0, snow ? 1 : 0, counts, maps);
    if (!members) {
        StrModel = TStrModel{};
        return false;
    }
    return true;
}

// Inverse node map and the centres of the rigid floors.
void TStressAnalysis::ResetRigidFloorCentres(const TStrCounts& counts, TStrMaps& maps) {
    // Solver nodes count from 1, hence the extra element. Elements added here are 0, which the
    // reaction writers take as "no W4 record" and skip.
    maps.InvNode.resize(static_cast<size_t>(counts.Nodes) + 1, 0);
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        auto& s = KaiStory[f];
        // From here on the master position items hold the floor centres, for both towers.
        s[kStressMasterX] = s[kStressCentreX];
        s[kStressMasterY] = s[kStressCentreY];
        s[kStressMaster2X] = s[kStressCentre2X];
        s[kStressMaster2Y] = s[kStressCentre2Y];
        // Items 16 and 17 lie between the two cleared ranges and keep their values.
        for (int i = 3; i <= 15; ++i) s[i] = 0.0f;
        for (int i = 18; i <= 23; ++i) s[i] = 0.0f;
    }
    maps.DriftX.fill(0.0f);
    maps.DriftY.fill(0.0f);
}

// The results of the main run's cases of the mode with their reactions;
// false when a reader failed.
bool TStressAnalysis::ReadMainResults(int nSwitch, const QString& wrk, const TStrCounts& counts,
                                      TStrMaps& maps) {
    // Mode 0 reads cases 0, 1 and 2, mode 1 only case 0, mode 2 cases 1 and 2. Case 0 has to
    // precede the seismic cases because StoreReactions compares their reactions with the long-term
    // total it stored.
    for (int c = 0; c <= 2; ++c) {
        if ((nSwitch == 1 && c > 0) || (nSwitch == 2 && c == 0)) continue;
        // A fresh zero table for each case, so that a reaction of the previous case cannot carry
        // over to a support the reader does not set.
        maps.Reaction.assign(static_cast<size_t>(counts.Supports) + 1, 0.0f);
        if (!fCalc.PostStr1(wrk, c, counts, maps)) return false;
        StoreReactions(c, counts, maps);
    }
    return true;
}

// Story shears, the story checks into W9 and the route judgement of a run
// with seismic cases; false when the shares or the checks failed.
bool TStressAnalysis::StoryChecks(int nSwitch, const TStrMaps& maps) {
    bool ok = true;
    // StoryShares also writes W7, and does so even when it returns false; only the story checks
    // below are dropped then.
    if (nSwitch != 1) ok = StoryShares();

    // The story checks and the route judgement need the seismic cases: a
    // long-term-only run has none.  A run with seismic cases that does not
    // reach the judgement leaves no judgement of an earlier run standing.
    if (nSwitch != 1) {
        nJudgeStat = 0;
        for (auto& d : RouteJudge) d.fill(0);
        for (auto& d : RouteJudge2)
            for (auto& row : d) row.fill(0);
    }
    if (ok && nSwitch != 1) {
        // With basement floors only there is nothing to check: the framing kind of floor 0 is
        // taken directly, and W9 is removed so that no earlier story checks remain.
        if (bAllBasement) {
            nRouteStat = 0;
            nOptA = KaiKind[0][kKaiKindFraming];
            Remove(WorkFileName(kW9));
        } else {
            fCalc.OutInfo(QStringLiteral("剛性率・偏心率の計算を行っています。"), kImageNone);
            // Starting values that the first general floor replaces: minima start very high,
            // maxima at zero. They are set once, before both PostStr2 calls, so the extremes cover
            // both towers.
            MinGosei = MinDispT = {1.0e10f, 1.0e10f};
            MaxHenshin = {0.0f, 0.0f};
            kv::TBinaryFile w9;
            w9.SetCheck(kv::TIOCheck::Raise);
            // The story checks never keep a value that is no number.
            workfile::RefuseNonFinite(w9, kW9);
            w9.Create(WorkFileName(kW9));
            bool checks = fCalc.PostStr2(maps, 0, w9);
            if (checks && GlobalOpt[kOptTwinTower] == 1) {
                // The integer after the first set tells a reader of W9 whether a second set
                // follows: 1 for the second tower, 0 for none. A failed first set also gets 0.
                w9.WriteInt32(1);
                checks = fCalc.PostStr2(maps, 1, w9);
            } else {
                w9.WriteInt32(0);
            }
            // W9 is closed, and its last write tested, before the route judgement starts.
            if (!w9.Close()) workfile::WriteFailed(WorkFileName(kW9));
            if (checks)
                fCalc.Judge1();
            else
                nRouteStat = 0;
            // A failed check makes CalcStr return false at its end, but does not prevent the
            // reruns.
            ok = checks;
        }
    }
    return ok;
}

// The snow rerun: the snow loads as the only case.  False when its reader
// failed; a failed solver leaves the case out.
bool TStressAnalysis::RerunSnow(TStr3D& solver, const QString& wrk, TCalcTimes& times,
                                const TStrCounts& counts, TStrMaps& maps) {
    // Set 3 of the counts is the snow set; its two counts become the only case.
    WriteRerunControl(wrk, counts, 1, {{counts.NodeLoads[3], counts.MemberLoads[3]}, {0, 0}, {0, 0}});
    for (int k : {1001, 2001}) {
        // QFile::rename does not overwrite, so the main run's load file must go first. This also
        // matters when one snow list is empty: nothing is renamed, and the long-term loads of the
        // main run must not be left in its place.
        Remove(Ext(wrk, k));
        QFile::rename(Ext(wrk, k + 3), Ext(wrk, k));
    }
    fCalc.OutInfo(QStringLiteral("積雪時の応力計算を行っています。"), kImageNone);
    const TCalcTimer rerun(times, "stress: snow case");
    const int r = fCalc.StrMain(solver, wrk);
    // A solver failure returns true, so the remaining reruns still go ahead. The done flag below
    // is then not set.
    if (r < 0) {
        RerunFailed(r);
        return true;
    }
    maps.Reaction.assign(static_cast<size_t>(counts.Supports) + 1, 0.0f);
    if (!fCalc.PostStr3(wrk, 0, counts, maps)) return false;
    // Set only once the results have been read, so a failed solver or reader does not mark the
    // case as done.
    SnowOpt[kSnowCaseDone] = 1;
    AddSnowReactions(counts, maps);
    return true;
}

// The mat-foundation rerun with the reaction loads of CalcStrBase; false as
// RerunSnow.
bool TStressAnalysis::RerunMatFoundation(TStr3D& solver, const QString& wrk, TCalcTimes& times,
                                         const TStrCounts& counts, TStrMaps& maps) {
    fCalc.OutInfo(QStringLiteral("べた基礎の反力による応力計算を行っています。"), kImageNone);
    const TCalcTimer rerun(times, "stress: mat-foundation case");
    int nNode = 0, nMemb = 0;
    // The load files must be written before the control file, since this call also supplies the
    // two counts that go into it.
    fCalc.CalcStrBase(wrk, nNode, nMemb);
    WriteRerunControl(wrk, counts, 1, {{nNode, nMemb}});
    const int r = fCalc.StrMain(solver, wrk);
    if (r < 0) {
        RerunFailed(r);
        return true;
    }
    maps.Reaction.assign(static_cast<size_t>(counts.Supports) + 1, 0.0f);
    // The case argument separates the two users of PostStr3: 0 is snow, 1 the mat foundation.
    return fCalc.PostStr3(wrk, 1, counts, maps);
}

// The wind rerun over the four sub-cases of the pools; false as RerunSnow.
bool TStressAnalysis::RerunWind(TStr3D& solver, const QString& wrk, TCalcTimes& times,
                                const TStrCounts& counts, TStrMaps& maps) {
    fCalc.OutInfo(QStringLiteral("風荷重時の応力計算を行っています。"), kImageNone);
    const TCalcTimer rerun(times, "stress: wind case");
    std::array<int, 4> nNode{}, nMemb{};
    // Set 4 of the counts gives the sizes of the two pools; the call returns the node and member
    // load counts of the four sub-cases.
    fCalc.CalcStrWind(wrk, counts.NodeLoads[4], counts.MemberLoads[4], nNode, nMemb);
    std::vector<std::array<int, 2>> cases;
    for (int k = 0; k < 4; ++k) cases.push_back({nNode[k], nMemb[k]});
    WriteRerunControl(wrk, counts, 4, cases);
    const int r = fCalc.StrMain(solver, wrk);
    if (r < 0) {
        RerunFailed(r);
        return true;
    }
    // One solver run yields four result files, "3001" to "3004" for sub-cases 0 to 3. PostStr4
    // therefore takes a complete file name instead of the base path.
    for (int j = 0; j < 4; ++j)
        if (!fCalc.PostStr4(Ext(wrk, 3001 + j), j, counts, maps)) return false;
    return true;
}

// Runs in a fixed order: story table, writers, exchange files, solver, readers, story checks,
// reruns. Failures up to the readers end the run at once; a failed story check is remembered in ok
// and reported after the reruns. Paths that have written exchange files delete them before
// returning.
bool TStressAnalysis::CalcStr(int nSwitch) {
    static const char* const kPrepare[] = {"応力計算用データを作成しています。",
                                           "長期応力の計算用データを作成しています。",
                                           "地震時応力の計算用データを作成しています。"};
    static const char* const kSolve[] = {"応力計算を行っています。", "長期応力の計算を行っています。",
                                         "地震時応力の計算を行っています。"};
    // Mode 3 has no text of its own, and the test keeps it from indexing past the three entries.
    if (nSwitch >= 0 && nSwitch <= 2) fCalc.OutInfo(QString::fromUtf8(kPrepare[nSwitch]), kImageNone);
    const int e = JikuKaiNum[2];
    bool snow = false;
    // One floor with a positive snow index is enough to ask for the snow loads.
    if ((nSwitch == 0 || nSwitch == 1) && SnowOpt[kSnowKind] > 0)
        for (int f = 0; f <= e; ++f)
            if (fCalc.Load().SnowIndex[f] > 0) snow = true;
    // Snow goes with the long-term modes 0 and 1, wind with the seismic modes 0 and 2. When the
    // stage is split into runs 1 and 2, each rerun is thus made once.
    const bool wind = (nSwitch == 0 || nSwitch == 2) && DesignOptA[kDesWindCase] > 0;

    // Mode 3 is the load stage's story stiffness, timed there as a whole.
    const bool timed = nSwitch != 3;
    TCalcTimes untimed;
    TCalcTimes& times = timed ? fCalc.Times : untimed;
    // emplace destroys the running timer before it builds the next, so the phases do not overlap.
    // The explicit resets end a phase where no other follows directly.
    std::optional<TCalcTimer> timer;
    timer.emplace(times, "stress: story table and writers");
    PrepareStoryTable(nSwitch != 3);

    const QString wrk = strWorkBase + QStringLiteral(".");
    TStrCounts counts;
    TStrMaps maps;
    if (!WriteSolverInput(nSwitch, wrk, wind, snow, counts, maps)) return false;
    timer.emplace(times, "stress: exchange files");
    WriteStrFiles(wrk, nSwitch);
    // The model is on disk now; releasing it keeps its memory from adding to the solver's.
    StrModel = TStrModel{};

    if (nSwitch >= 0 && nSwitch <= 2) fCalc.OutInfo(QString::fromUtf8(kSolve[nSwitch]), kImageNone);
    TStr3D solver;
    timer.emplace(times, "stress: solver");
    const int rc = fCalc.StrMain(solver, wrk);
    timer.reset();
    if (rc < 0) {
        // Codes -4, -3 and -2 have their own messages; other negative codes give 301.
        const int code = rc == -4 ? 304 : rc == -3 ? 303 : rc == -2 ? 302 : 301;
        AddCheckMessage(code, -1, -1, -1, -1);
        fCalc.bFatalErr = true;
        DeleteExchangeFiles(wrk);
        return false;
    }
    // Mode 3 wants only the solver's result file: no reader, story check or rerun follows.
    if (nSwitch == 3) {
        DeleteExchangeFiles(wrk);
        return true;
    }

    // Must precede the readers and StoryShares, which works on the shear sums of this table.
    ResetRigidFloorCentres(counts, maps);
    if (nSwitch != 1) fCalc.OutInfo(QStringLiteral("応力計算結果を集計しています。"), kImageNone);
    timer.emplace(times, "stress: readers");
    if (!ReadMainResults(nSwitch, wrk, counts, maps)) {
        DeleteExchangeFiles(wrk);
        return false;
    }

    timer.emplace(times, "stress: story checks and route judgement");
    const bool ok = StoryChecks(nSwitch, maps);
    timer.reset();

    // The reruns: snow, mat foundation, wind.
    bool read = true;
    // An index above zero does not guarantee loads, so the counts are tested as well; without them
    // there would be no case to solve.
    if (nSwitch != 2 && snow && (counts.NodeLoads[3] > 0 || counts.MemberLoads[3] > 0))
        read = RerunSnow(solver, wrk, times, counts, maps);
    if (read && nSwitch != 2 && BetaOpt[kBetaCaseDone] > 0)
        read = RerunMatFoundation(solver, wrk, times, counts, maps);
    // The reruns share one set of files: each writes its own control and load files over those of
    // the one before. They must therefore run one after another, with the deletion last.
    if (read && nSwitch != 1 && wind) read = RerunWind(solver, wrk, times, counts, maps);

    DeleteExchangeFiles(wrk);
    return read && ok;
}

// A failed rerun leaves its case out; the engineer is told which failure.
void TStressAnalysis::RerunFailed(int rc) {
    // Same messages as for the main run, but bFatalErr stays as it is, so the results already read
    // remain usable.
    const int code = rc == -4 ? 304 : rc == -3 ? 303 : rc == -2 ? 302 : 301;
    AddCheckMessage(code, -1, -1, -1, -1);
}

void TStressAnalysis::PrepareStoryTable(bool forces) {
    const int e = JikuKaiNum[2];
    for (int f = 0; f <= e; ++f) {
        // Clears items 0 to 15 only; higher items of the table are not touched here.
        for (int i = 0; i <= 15; ++i) KaiStory[f][i] = 0.0f;
        float h = fCalc.Load().StrKaidaka[f];
        // SpanLen is divided by 10 to give cm, so an entry of 3000 becomes 300. The top floor has
        // no story above it and keeps the load stage's value.
        if (h <= 0.0f && f < e) h = SpanLen[2][f + 1] / 10.0f; // story height (cm) when not set
        KaiStory[f][kStressHeight] = h;
        KaiFreeX[f] = KaiFreeY[f] = {0, 0};
    }
    if (forces) LoadStoryForces();
}

void TStressAnalysis::LoadStoryForces() {
    const int e = JikuKaiNum[2];
    kv::TBinaryFile w5;
    w5.SetCheck(kv::TIOCheck::Raise);
    w5.OpenRead(WorkFileName(kW5));
    const int32_t count = w5.ReadInt32();
    // The count enters the offset below, so a damaged one is refused before it can send the reads
    // to a wrong place.
    if (count < 0 || count > 100000) workfile::BadNumber(WorkFileName(kW5));
    // The value blocks start after the count, one 4-byte item per floor and two per counted entry.
    // With e = 3 and a count of 2 that is 4 + 4 x (4 + 4) = 36, and block b starts at 36 + 16 b.
    const int64_t blocks = 4 + 4 * (int64_t(e) + 1 + 2 * int64_t(count));
    const auto block = [&](int b, int field) {
        w5.Seek(blocks + 4 * (int64_t(e) + 1) * b);
        for (int f = 0; f <= e; ++f) KaiStory[f][field] = w5.ReadSingle();
    };
    block(kStoryWeight, kStressWeight);
    block(kStorySeismicKX, kStressSeismicKX);
    block(kStoryShearX, kStressForceX);
    block(kStoryShearY, kStressForceY);
    block(kStorySeismicKY, kStressSeismicKY);
    w5.Close();

    // Floor percentages above 100 scale the story forces of the floor above.
    for (int i = 0; i < e; ++i) {
        kv::TBinaryFile ff;
        ff.SetCheck(kv::TIOCheck::Raise);
        ff.OpenRead(FloorFileName(i));
        // Two 16-bit percentages stand here, X then Y. A value of 120 multiplies by 1.2; 100 or
        // less changes nothing. The scaling is done while the items still hold story shears, so it
        // also affects the force of the floor below.
        ff.Seek(44);
        const int16_t px = ff.ReadInt16(), py = ff.ReadInt16();
        ff.Close();
        if (px > 100) KaiStory[i + 1][kStressForceX] *= px / 100.0f;
        if (py > 100) KaiStory[i + 1][kStressForceY] *= py / 100.0f;
    }
    // Story shears into floor forces.
    for (int k = 1; k <= e; ++k) {
        // Goes upward because each floor subtracts the shear above it, which must not yet have
        // been turned into a force. Shears of 600, 400 and 150 become forces of 200, 250 and 150.
        auto& s = KaiStory[k];
        if (k < e) {
            s[kStressForceX] -= KaiStory[k + 1][kStressForceX];
            s[kStressForceY] -= KaiStory[k + 1][kStressForceY];
        }
        // The coefficients are recomputed to agree with the scaled forces. A floor of practically
        // no weight keeps those read from W5, which avoids a division by zero.
        if (s[kStressWeight] > 0.001f) {
            s[kStressSeismicKX] = s[kStressForceX] / s[kStressWeight];
            s[kStressSeismicKY] = s[kStressForceY] / s[kStressWeight];
        }
    }
}

void TStressAnalysis::StoreReactions(int c, const TStrCounts& counts, const TStrMaps& maps) {
    kv::TBinaryFile w4;
    w4.SetCheck(kv::TIOCheck::Raise);
    w4.OpenUpdate(WorkFileName(kNodeWorkFile));
    // The smaller of the node count and the inverse map bounds the loop, so InvNode[j] stays in
    // range.
    const int nodes = std::min<int>(counts.Nodes, static_cast<int>(maps.InvNode.size()) - 1);
    for (int j = 1; j <= nodes; ++j) {
        const int s = j < static_cast<int>(maps.SupportIndex.size()) ? maps.SupportIndex[j] : 0;
        const int p = maps.InvNode[j];
        // Skips nodes without a support, without a W4 record, or with numbers outside the tables.
        if (s < 1 || p < 1 || p > nW4Num || s >= static_cast<int>(maps.Reaction.size())) continue;
        const int64_t at = int64_t(p - 1) * kNodeRecordBytes;
        w4.Seek(at);
        int16_t head[3];
        for (int16_t& h : head) h = w4.ReadInt16();
        const float R = maps.Reaction[s];
        // Byte position of 4-byte field i in this node's record, after the 20 bytes in front of
        // field 0.
        const auto field = [&](int i) -> int64_t { return at + kNodeHead + 4 * i; };
        if (c == 0) {
            // The total goes into field 21 while field 0 is only read, so repeating the analysis
            // does not add the reaction twice.
            w4.Seek(field(0));
            const float v = w4.ReadSingle() + R;
            w4.Seek(field(21));
            w4.WriteSingle(v);
            if (v < 0.0f) AddCheckMessage(311, 1, head[1], head[0], head[2]);
        } else {
            // Case 1 fills fields 22 and 24, case 2 fields 23 and 25: the reaction, then its
            // opposite for the reversed earthquake direction.
            w4.Seek(field(21 + c));
            w4.WriteSingle(R);
            w4.Seek(field(23 + c));
            w4.WriteSingle(-R);
            w4.Seek(field(21));
            const float lt = w4.ReadSingle();
            // Warns when the earthquake can overcome the long-term reaction in either direction:
            // 300 against 350 does, 300 against 250 does not. Supports already negative in the
            // long-term case have had message 311, and models with tension braces are left out.
            if (lt > 0.0f && nTensionBrace == 0 && lt < std::abs(R)) {
                if (c == 1)
                    AddCheckMessage(310, 0, head[2], head[0], head[1]);
                else
                    AddCheckMessage(310, 1, head[1], head[0], head[2]);
            }
        }
    }
    if (!w4.Close()) workfile::WriteFailed(WorkFileName(kNodeWorkFile));
}

bool TStressAnalysis::StoryShares() {
    const int e = JikuKaiNum[2];
    bool ok = true;
    for (int j = 0; j < e; ++j) {
        auto& s = KaiStory[j];
        // A story that carries practically no shear would make the shares below a division by
        // nearly zero. The loop stops at the first such story, so those above it get no shares or
        // factors.
        if (s[kStressColumnShearX] + s[kStressBraceShearX] < 0.1f) {
            AddCheckMessage(315, -1, -1, -1, j);
            ok = false;
            break;
        }
        if (s[kStressColumnShearY] + s[kStressBraceShearY] < 0.1f) {
            AddCheckMessage(316, -1, -1, -1, j);
            ok = false;
            break;
        }
        // Share of the story shear carried by braces and walls, only after
        // the zero test above.
        s[kStressBraceShareX] = s[kStressBraceShearX] / (s[kStressColumnShearX] + s[kStressBraceShearX]);
        s[kStressBraceShareY] = s[kStressBraceShearY] / (s[kStressColumnShearY] + s[kStressBraceShearY]);
        for (int d = 0; d < 2; ++d) {
            const float beta = d == 0 ? s[kStressBraceShareX] : s[kStressBraceShareY];
            int16_t factor = 1000;
            // Factor in thousandths: a share of 0.4 gives 1 + 0.7 x 0.4 = 1.28, stored as 1280. At
            // 5/7 the formula reaches 1.5, so the cap of 1500 joins without a jump. The added 0.1
            // keeps a product such as 1279.9999 from being cut to 1279. Other framing kinds keep
            // 1000.
            if (KaiKind[j][kKaiKindFraming] == 0 && beta > 0.001f)
                factor = beta <= 0.7142857f
                             ? static_cast<int16_t>(std::trunc((1.0 + 0.7 * beta) * 1000.0 + 0.1))
                             : 1500;
            KaiLoad[j][kLoadBraceUpX + d] = factor;
            if (KaiKind[j][kKaiKindFloor] == 1 && KaiKind[j][kKaiKindFraming] != 0) {
                // The part carried by the columns; its largest and smallest values over both
                // directions and these floors go to slots 6 and 7.
                const float r = 1.0f - beta;
                if (r > GetSingle(6)) SetSingle(6, r);
                if (r < GetSingle(7)) SetSingle(7, r);
            }
        }
    }
    kv::TBinaryFile w7;
    w7.SetCheck(kv::TIOCheck::Raise);
    w7.Create(WorkFileName(kW7));
    // Stored item by item, not floor by floor: item 0 of each floor first, then item 1, up to item
    // 30.
    for (int i = 0; i <= 30; ++i)
        for (int f = 0; f <= e; ++f) w7.WriteSingle(KaiStory[f][i]);
    if (!w7.Close()) workfile::WriteFailed(WorkFileName(kW7));
    return ok;
}

void TStressAnalysis::AddSnowReactions(const TStrCounts& counts, const TStrMaps& maps) {
    kv::TBinaryFile w32;
    w32.SetCheck(kv::TIOCheck::Raise);
    w32.OpenUpdate(WorkFileName(kW32));
    const int nodes = std::min<int>(counts.Nodes, static_cast<int>(maps.InvNode.size()) - 1);
    for (int j = 1; j <= nodes; ++j) {
        const int s = j < static_cast<int>(maps.SupportIndex.size()) ? maps.SupportIndex[j] : 0;
        const int p = maps.InvNode[j];
        if (s < 1 || p < 1 || p > nW4Num || s >= static_cast<int>(maps.Reaction.size())) continue;
        // W32 records are 24 bytes long with the value in the last four: record 3 has it at 2 x 24
        // + 20 = 68.
        const int64_t at = int64_t(p - 1) * 24 + 20;
        w32.Seek(at);
        // Adds to the stored value in place, so a second call on the same file would count the
        // reaction twice.
        const float v = w32.ReadSingle() + maps.Reaction[s];
        w32.Seek(at);
        w32.WriteSingle(v);
    }
    if (!w32.Close()) workfile::WriteFailed(WorkFileName(kW32));
}

// The run's entries into the stage and its seams' defaults.

bool TTheCalc::CalcStrControl() {
    // The entries below only forward. A stage method must not call its own seam through fCalc, as
    // the default body would lead straight back to it and never end.
    return fStress.CalcStrControl();
}
bool TTheCalc::CalcStr(int nSwitch) {
    return fStress.CalcStr(nSwitch);
}
bool TTheCalc::PreStr2(const QString& DataPath, int nSwitch, int BraceCase, int Wind, int Snow,
                       TStrCounts& counts, TStrMaps& maps) {
    return fStress.PreStr2(DataPath, nSwitch, BraceCase, Wind, Snow, counts, maps);
}
bool TTheCalc::PreStr21(const QString& DataPath, TStrMaps& maps, TStrCounts& counts) {
    return fStress.PreStr21(DataPath, maps, counts);
}
int TTheCalc::StrMain(TStr3D& solver, const QString& DataPath) {
    return fStress.StrMain(solver, DataPath);
}
bool TTheCalc::PostStr1(const QString& DataPath, int nCase, const TStrCounts& counts, TStrMaps& maps) {
    return fStress.PostStr1(DataPath, nCase, counts, maps);
}
bool TTheCalc::PostStr3(const QString& DataPath, int nCase, const TStrCounts& counts, TStrMaps& maps) {
    return fStress.PostStr3(DataPath, nCase, counts, maps);
}
bool TTheCalc::PostStr4(const QString& FileName, int nCase, const TStrCounts& counts, TStrMaps& maps) {
    return fStress.PostStr4(FileName, nCase, counts, maps);
}
bool TTheCalc::PostStr2(const TStrMaps& maps, int nSet, kv::TBinaryFile& w9) {
    return fStress.PostStr2(maps, nSet, w9);
}
bool TTheCalc::CalcStrBrace() {
    return fStress.CalcStrBrace();
}
bool TTheCalc::SetBraceStr(const QString& DataPath, int d, const TStrCounts& counts, TStrMaps& maps) {
    return fStress.SetBraceStr(DataPath, d, counts, maps);
}
void TTheCalc::Judge1() {
    fStress.Judge1();
}

} // namespace kv6
