#pragma once
// The stress stage behind the run's stage interface: CalcStrControl of a
// run is TTheCalc::CalcStrControl.  The later stages stay abstract here.
#include "calc/TheCalc.h"

namespace kv6 {

class TStressStages : public TCalcStages {
public:
    [[nodiscard]] bool CalcStrControl(TTheCalc& calc) override { return calc.CalcStrControl(); }
};

} // namespace kv6
