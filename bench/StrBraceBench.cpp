// The tension-brace re-analysis on a regular building of n x n bays of 6 m
// and f storeys of 3.5 m with a tension brace in every perimeter bay of
// every storey and the wind calculation on: eight solver runs (X+, X-, Y+,
// Y- and four wind sub-cases).  Each run's write (members, member loads,
// control file), solve and read time is reported, with the whole
// re-analysis next to one main stress run (CalcStr) of the same building.
// The node and spring files are written once for the eight runs: the
// counter node_file_writes counts the distinct versions of "In2" that the
// solver met.
#include "BenchSupport.h"
#include "BenchCalc.h"
#include "calc/TheCalc.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "stress/Str3D.h"
#include "support/Fixture.h"

#include <QDateTime>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <tuple>


namespace {

using namespace kv6;
using TClock = std::chrono::steady_clock;

using kvbench::TBenchStages;
using kvbench::TQuietSink;

// A run that marks the moments between the pieces of each solver run.
class TTimedCalc : public TTheCalc {
public:
    using TTheCalc::CalcStrBrace;
    using TTheCalc::TTheCalc;
    bool Timing = false;
    TClock::time_point Mark; // end of the last read (or the start of the first write)
    std::vector<double> Write, Solve, Read;
    std::set<std::pair<qint64, qint64>> NodeFiles; // time and size of "In2" at each solver run

protected:
    bool PreStr2(const QString& DataPath, int nSwitch, int BraceCase, int Wind, int Snow, TStrCounts& counts,
                 TStrMaps& maps) override {
        if (Timing && BraceCase == 1) Mark = TClock::now();
        return TTheCalc::PreStr2(DataPath, nSwitch, BraceCase, Wind, Snow, counts, maps);
    }
    int StrMain(TStr3D& solver, const QString& path) override {
        if (!Timing) return TTheCalc::StrMain(solver, path);
        const QFileInfo in2(path + "In2");
        NodeFiles.insert({in2.lastModified().toMSecsSinceEpoch(), in2.size()});
        const auto s = TClock::now();
        Write.push_back(Ms(Mark, s));
        const int r = TTheCalc::StrMain(solver, path);
        Mark = TClock::now();
        Solve.push_back(Ms(s, Mark));
        return r;
    }
    bool SetBraceStr(const QString& DataPath, int d, const TStrCounts& counts, TStrMaps& maps) override {
        const bool ok = TTheCalc::SetBraceStr(DataPath, d, counts, maps);
        if (Timing) Done();
        return ok;
    }
    bool PostStr4(const QString& FileName, int nCase, const TStrCounts& counts, TStrMaps& maps) override {
        const bool ok = TTheCalc::PostStr4(FileName, nCase, counts, maps);
        if (Timing) Done();
        return ok;
    }

private:
    // The end of a run's read.
    void Done() {
        const auto t = TClock::now();
        Read.push_back(Ms(Mark, t));
        Mark = t;
    }
    static double Ms(TClock::time_point a, TClock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    }
};

struct TBuilding {
    TQuietSink sink;
    TBenchStages stages;
    TTimedCalc calc{sink, stages};
    bool ok = false;
    std::string why;

    TBuilding(int bays, int storeys) {
        // Rows for the girders and columns of a floor and of a frame.
        (void)GrowCapacity(std::max(2 * bays * (bays + 1), bays * (storeys + 1)) + 10,
                           std::max((bays + 1) * (bays + 1), (bays + 1) * (storeys + 1)) + 10);
        std::vector<float> spans(static_cast<size_t>(bays), 6000.0f),
            heights(static_cast<size_t>(storeys) + 1, 3500.0f);
        heights[0] = 0.0f;
        kvtest::BuildRegularBuilding(spans, spans, heights);
        // A tension brace of 20 cm2 in every perimeter bay below the roof.
        for (int k = 0; k < storeys; ++k) {
            LoadFloor(k, 1);
            for (int i = 0; i < bays; ++i)
                for (const auto& [ix, iy, d] : {std::tuple{i, 0, 0}, std::tuple{i, bays, 0},
                                                std::tuple{0, i, 1}, std::tuple{bays, i, 1}}) {
                    const int row = NodeInfo[ix][iy][d == 0 ? kNodeBeamX : kNodeBeamY];
                    if (row < 0) continue;
                    BeamInfo[row][kBeamBrace] = 3;
                    BeamInfo[row][kBeamBraceList] = 0;
                    BeamInfo[row][kBeamBraceArea] = 200;
                }
            kvtest::Derive();
            SaveFloorFile(k);
        }
        LoadFloor(0, 1);
        calc.ReStart = 1;
        ok = calc.CalcPre();
        for (int i = 1; i <= nMsg; ++i) why += " " + std::to_string(MsgList[i].Code);
        if (!ok) {
            why = "load stage failed:" + why + " " + calc.FileErrorName().toStdString();
            return;
        }
        if (nTensionBrace == 0) {
            ok = false;
            why = "no tension brace in the model";
            return;
        }
        // The wind calculation on; the wind results of the load stage, when
        // it has none, as empty records.
        DesignOptA[kDesWindCase] = 1;
        for (const auto& [file, size] :
             {std::pair{44, 260 * nW2Num}, std::pair{45, 380 * nW3Num}, std::pair{46, 200 * nW4Num}})
            if (!QFile::exists(WorkFileName(file))) {
                QFile f(WorkFileName(file));
                if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(size, '\0')) != size) ok = false;
            }
    }
};

void BM_BraceRun(benchmark::State& state) {
    const int bays = static_cast<int>(state.range(0)), storeys = static_cast<int>(state.range(1));
    static std::map<std::pair<int, int>, std::unique_ptr<TBuilding>> buildings;
    auto& slot = buildings[{bays, storeys}];
    if (!slot) slot = std::make_unique<TBuilding>(bays, storeys);
    TBuilding& b = *slot;
    if (!b.ok) return state.SkipWithError(b.why.c_str());
    double mainMs = 0.0, braceMs = 0.0;
    for (auto _ : state) {
        b.calc.Timing = false;
        const auto t0 = TClock::now();
        if (!b.calc.CalcStr(0) && b.calc.bFatalErr) return state.SkipWithError("main run failed");
        const auto t1 = TClock::now();
        b.calc.Timing = true;
        b.calc.Write.clear(), b.calc.Solve.clear(), b.calc.Read.clear(), b.calc.NodeFiles.clear();
        if (!b.calc.CalcStrBrace()) return state.SkipWithError("brace run failed");
        const auto t2 = TClock::now();
        mainMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        braceMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["main_CalcStr_ms"] = mainMs;
    state.counters["brace_total_ms"] = braceMs;
    state.counters["runs"] = static_cast<double>(b.calc.Solve.size());
    state.counters["node_file_writes"] = static_cast<double>(b.calc.NodeFiles.size());
    static const char* const kRun[8] = {"1_Xp", "2_Xm", "3_Yp", "4_Ym", "5_W0", "6_W1", "7_W2", "8_W3"};
    for (size_t i = 0; i < b.calc.Solve.size() && i < 8; ++i) {
        const std::string r = kRun[i];
        state.counters["write_ms_" + r] = i < b.calc.Write.size() ? b.calc.Write[i] : 0.0;
        state.counters["solve_ms_" + r] = b.calc.Solve[i];
        state.counters["read_ms_" + r] = i < b.calc.Read.size() ? b.calc.Read[i] : 0.0;
    }
}

BENCHMARK(BM_BraceRun)->Args({5, 5})->Args({16, 50})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
