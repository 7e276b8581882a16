// The stress stage on a regular building of 20 x 20 bays of 6 m and 30
// storeys of 3.5 m (the load stage run once before): the node and member
// writers, the exchange files, the frame solver and the result readers of
// the three cases, each timed on its own, with the node, member and
// equation counts.  The readers are to stay small beside the solver: each
// work record is read and written once per case.
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "stress/Str3D.h"
#include "support/Fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace kvtest {
// The fixture's temporary root: a private folder of this program.
QString TempRoot() {
    static QTemporaryDir root;
    return root.path();
}
} // namespace kvtest

namespace {

using namespace kv6;

class TQuietSink : public TCalcSink {
public:
    void ShowMessage(const QString&, int) override {}
    void ProcessEvents() override {}
};

class TBenchStages : public TCalcStages {
public:
    bool CalcStrControl(TTheCalc& calc) override { return calc.CalcStrControl(); }
    bool CalcStr(TTheCalc& calc, int nSwitch) override { return calc.CalcStr(nSwitch); }
    std::unique_ptr<TCalcMatEngine> NewCalcMat() override { return nullptr; }
    bool CalcEx() override { return true; }
    void MakeEcho() override {}
};

class TBenchCalc : public TTheCalc {
public:
    using TTheCalc::PostStr1;
    using TTheCalc::PreStr2;
    using TTheCalc::StrMain;
    using TTheCalc::TTheCalc;
};

constexpr int kBays = 20, kStoreys = 30;

struct TBuilding {
    TQuietSink sink;
    TBenchStages stages;
    TBenchCalc calc{sink, stages};
    TStrCounts counts;
    TStrMaps maps;
    QString wrk;
    bool ok = false;

    TBuilding() {
        // Rows per floor and members per frame: 840 girders a floor, 630
        // columns a frame.
        (void)GrowCapacity(2 * kBays * (kBays + 1) + 10, (kBays + 1) * kStoreys + 10);
        std::vector<float> spans(kBays, 6000.0f), heights(kStoreys + 1, 3500.0f);
        heights[0] = 0.0f;
        kvtest::BuildRegularBuilding(spans, spans, heights);
        calc.ReStart = 1;
        ok = calc.CalcPre();
        wrk = strWorkBase + QStringLiteral(".");
        for (int i = 1; i <= nMsg; ++i) why += " " + std::to_string(MsgList[i].Code);
        if (!ok) why = "load stage failed:" + why + " " + calc.FileErrorName().toStdString();
    }
    std::string why;
    bool Write() {
        return calc.PreStr1(wrk, 0, 0, 0, counts, maps) && calc.PreStr2(wrk, 0, 0, 0, 0, counts, maps);
    }
};

TBuilding& Building() {
    static TBuilding b;
    return b;
}

// The building after its load stage with the writers run once; false (the
// benchmark skipped with the reason) when either failed.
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
    const TStrModel model = b.calc.StrModel;
    for (auto _ : state) {
        state.PauseTiming();
        b.calc.StrModel = model;
        state.ResumeTiming();
        b.calc.WriteStrFiles(b.wrk, 0);
    }
    Counters(state, b);
}

void BM_Solver(benchmark::State& state) {
    TBuilding& b = Building();
    if (!Ready(state, b)) return;
    b.calc.WriteStrFiles(b.wrk, 0);
    for (auto _ : state) {
        TStr3D solver;
        if (b.calc.StrMain(solver, b.wrk) != 3) return state.SkipWithError("solver failed");
    }
    Counters(state, b);
}

void BM_Readers(benchmark::State& state) {
    TBuilding& b = Building();
    if (!Ready(state, b)) return;
    b.calc.WriteStrFiles(b.wrk, 0);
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
