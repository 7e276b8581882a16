#pragma once
// The stress stage behind the run's stage interface: CalcStrControl of a
// run is TTheCalc::CalcStrControl, and one analysis (the story stiffness
// of the load stage among them) is TTheCalc::CalcStr.  The later stages
// stay abstract here.
#include "calc/TheCalc.h"

namespace kv6 {

class TStressStages : public TCalcStages {
public:
    [[nodiscard]] bool CalcStrControl(TTheCalc& calc) override { return calc.CalcStrControl(); }
    [[nodiscard]] bool CalcStr(TTheCalc& calc, int nSwitch) override { return calc.CalcStr(nSwitch); }
};

} // namespace kv6
