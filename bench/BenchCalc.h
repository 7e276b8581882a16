#pragma once
// The calculation run of the benchmarks: no messages shown, the real stress
// stage, no section design or later stages.
#include "calc/TheCalc.h"

#include <memory>

namespace kvbench {

class TQuietSink : public kv6::TCalcSink {
public:
    void ShowMessage(const QString&, int) override {}
    void ProcessEvents() override {}
};

class TBenchStages : public kv6::TCalcStages {
public:
    bool CalcStrControl(kv6::TTheCalc& calc) override { return calc.CalcStrControl(); }
    bool CalcStr(kv6::TTheCalc& calc, int nSwitch) override { return calc.CalcStr(nSwitch); }
    std::unique_ptr<kv6::TCalcMatEngine> NewCalcMat() override { return nullptr; }
    bool CalcEx() override { return true; }
    void MakeEcho() override {}
};

} // namespace kvbench
