#pragma once
// What a calculation run reaches outside the load calculation: the progress
// sink of the window that started it, and the later stages (stress analysis,
// section design, ultimate lateral capacity, input echo), each behind an
// interface so that the run is driven and tested without a screen.
#include "common/CalcRun.h"
#include "section/MatEngine.h"

#include <QString>
#include <memory>

namespace kv6 {

class TTheCalc;

using kv::TCalcSink;

// The stages after the load calculation.
class TCalcStages {
public:
    virtual ~TCalcStages() = default;
    // The stress analysis of the run; true when it finished.
    [[nodiscard]] virtual bool CalcStrControl(TTheCalc& calc) = 0;
    // One analysis of the frame model; nSwitch 3 writes the story
    // stiffnesses to the work base + ".3001".  False when it failed; a stage
    // set without the analysis has none to offer.
    [[nodiscard]] virtual bool CalcStr(TTheCalc& calc, int nSwitch) {
        (void)calc, (void)nSwitch;
        return false;
    }
    // A fresh section-design engine for one section-design stage.
    virtual std::unique_ptr<TCalcMatEngine> NewCalcMat() = 0;
    // The ultimate lateral capacity on the member files W61 and W62; false
    // on a fatal failure.
    [[nodiscard]] virtual bool CalcEx() = 0;
    // Writes the input echo file.
    virtual void MakeEcho() = 0;
};

} // namespace kv6
