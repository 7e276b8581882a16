// The stress stage on a regular building of 20 x 20 bays of 6 m and 30
// storeys of 3.5 m (the load stage run once before, then the story table as
// the stage's driver prepares it): the node and member writers, the
// exchange files, the frame solver and the result readers of the three
// cases, each timed on its own, with the node, member and equation counts.
// Nothing is timed unless every column of the written frame stands upright
// with its storey's height.  The readers are to stay small beside the
// solver: each work record is read and written once per case.
#include "BenchSupport.h"
#include "BenchCalc.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "stress/Str3D.h"
#include "support/Fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>


namespace {

using namespace kv6;

using kvbench::TBenchStages;
using kvbench::TQuietSink;

class TBenchCalc : public TTheCalc {
public:
    using TTheCalc::PostStr1;
    using TTheCalc::PreStr2;
    using TTheCalc::StrMain;
    using TTheCalc::TTheCalc;
};

constexpr int kBays = 20, kStoreys = 30;
constexpr double kStoreyHeight = 3.5; // m

// Column member kind of the member writer.
constexpr int kColumnMember = 3;

// Empty when the frame in memory has a column at every grid point of every
// storey, each upright from one floor to the next and as long as the
// storey is high; otherwise what is wrong with the first column that is not.
std::string ColumnFault(const TBenchCalc& calc) {
    const TStr3DInput& in = calc.Stress().StrModel.Input;
    std::unordered_map<int32_t, const TStr3DNode*> nodes;
    for (const TStr3DNode& n : in.Nodes) nodes[n.No] = &n;
    constexpr double kTol = 1e-6; // m
    int columns = 0;
    for (size_t m = 1; m < calc.Stress().MemberIndex.size() && m <= in.Members.size(); ++m) {
        if (calc.Stress().MemberIndex[m][0] != kColumnMember) continue;
        ++columns;
        const TStr3DMember& mem = in.Members[m - 1];
        const auto a = nodes.find(mem.Node[0]), b = nodes.find(mem.Node[1]);
        if (a == nodes.end() || b == nodes.end())
            return "column member " + std::to_string(mem.No) + " has no nodes";
        const TStr3DNode &lo = *a->second, &hi = *b->second;
        const double rise = hi.Z - lo.Z;
        const double storey = std::round(lo.Z / kStoreyHeight);
        if (std::abs(hi.X - lo.X) > kTol || std::abs(hi.Y - lo.Y) > kTol ||
            std::abs(rise - kStoreyHeight) > kTol || std::abs(lo.Z - storey * kStoreyHeight) > kTol)
            return "column member " + std::to_string(mem.No) + " runs from z = " + std::to_string(lo.Z) +
                   " to z = " + std::to_string(hi.Z) + " m, not one storey of " +
                   std::to_string(kStoreyHeight) + " m";
    }
    const int expected = (kBays + 1) * (kBays + 1) * kStoreys;
    if (columns != expected)
        return std::to_string(columns) + " columns written, " + std::to_string(expected) + " expected";
    return {};
}

struct TBuilding {
    TQuietSink sink;
    TBenchStages stages;
    TBenchCalc calc{sink, stages};
    TStrCounts counts;
    TStrMaps maps;
    QString wrk;
    bool ok = false;
    std::string why;

    TBuilding() {
        // Rows per floor and members per frame: 840 girders a floor, 630
        // columns a frame.
        (void)GrowCapacity(2 * kBays * (kBays + 1) + 10, (kBays + 1) * kStoreys + 10);
        std::vector<float> spans(kBays, 6000.0f), heights(kStoreys + 1, float(kStoreyHeight * 1000.0));
        heights[0] = 0.0f;
        kvtest::BuildRegularBuilding(spans, spans, heights);
        calc.ReStart = 1;
        wrk = strWorkBase + QStringLiteral(".");
        if (!calc.CalcPre()) {
            why = "load stage failed:";
            for (int i = 1; i <= nMsg; ++i) why += " " + std::to_string(MsgList[i].Code);
            why += " " + calc.FileErrorName().toStdString();
            return;
        }
        // The writers read the storey heights and the story forces from the
        // story table, which the stage's driver fills before them.
        calc.Stress().PrepareStoryTable(true);
        if (!Write()) {
            why = "writers failed";
            return;
        }
        why = ColumnFault(calc);
        ok = why.empty();
    }
    bool Write() {
        return calc.Stress().PreStr1(wrk, 0, 0, 0, counts, maps) &&
               calc.PreStr2(wrk, 0, 0, 0, 0, counts, maps);
    }
};

TBuilding& Building() {
    static TBuilding b;
    return b;
}

// The building after its load stage with the writers run once and its
// columns checked; false (the benchmark stopped with the reason) when any of
// these failed.
bool Ready(benchmark::State& state, TBuilding& b) {
    if (!b.ok) {
        state.SkipWithError(b.why.c_str());
        return false;
    }
    if (!b.Write()) {
        state.SkipWithError("writers failed");
        return false;
    }
    return true;
}

void Counters(benchmark::State& state, const TBuilding& b) {
    state.counters["nodes"] = b.counts.Nodes;
    state.counters["members"] = b.counts.Members;
    state.counters["equations"] = b.counts.Dofs;
}

void BM_Writers(benchmark::State& state) {
    TBuilding& b = Building();
    if (!Ready(state, b)) return;
    for (auto _ : state)
        if (!b.Write()) return state.SkipWithError("writers failed");
    Counters(state, b);
}

void BM_ExchangeFiles(benchmark::State& state) {
    TBuilding& b = Building();
    if (!Ready(state, b)) return;
    const TStrModel model = b.calc.Stress().StrModel;
    for (auto _ : state) {
        state.PauseTiming();
        b.calc.Stress().StrModel = model;
        state.ResumeTiming();
        b.calc.Stress().WriteStrFiles(b.wrk, 0);
    }
    Counters(state, b);
}

void BM_Solver(benchmark::State& state) {
    TBuilding& b = Building();
    if (!Ready(state, b)) return;
    b.calc.Stress().WriteStrFiles(b.wrk, 0);
    for (auto _ : state) {
        TStr3D solver;
        if (b.calc.StrMain(solver, b.wrk) != 3) return state.SkipWithError("solver failed");
    }
    Counters(state, b);
}

void BM_Readers(benchmark::State& state) {
    TBuilding& b = Building();
    if (!Ready(state, b)) return;
    b.calc.Stress().WriteStrFiles(b.wrk, 0);
    {
        TStr3D solver;
        if (b.calc.StrMain(solver, b.wrk) != 3) return state.SkipWithError("solver failed");
    }
    // The readers delete what they read: keep copies of the result files.
    for (int c = 0; c < 3; ++c) {
        const QString f = b.wrk + QString::number(3001 + c);
        QFile::remove(f + ".keep");
        QFile::copy(f, f + ".keep");
    }
    b.maps.InvNode.resize(static_cast<size_t>(b.counts.Nodes) + 1, 0);
    for (auto _ : state) {
        state.PauseTiming();
        for (int c = 0; c < 3; ++c) {
            const QString f = b.wrk + QString::number(3001 + c);
            QFile::remove(f);
            QFile::copy(f + ".keep", f);
        }
        state.ResumeTiming();
        for (int c = 0; c < 3; ++c) {
            b.maps.Reaction.assign(static_cast<size_t>(b.counts.Supports) + 1, 0.0f);
            if (!b.calc.PostStr1(b.wrk, c, b.counts, b.maps)) return state.SkipWithError("reader failed");
        }
    }
    Counters(state, b);
}

BENCHMARK(BM_Writers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExchangeFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Solver)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Readers)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
