#pragma once
// The section-design stage of a run: it resets the stage's summaries,
// checks the design settings against the calculation route, and drives the
// design of every member kind on an engine of its own, created by the run's
// stage set for this stage and freed at its end.  The stage owns that
// engine and the case flags it hands to every design call; the run control
// (TTheCalc::CalcMatControl) only starts it.
#include "calc/CalcStages.h"
#include "section/MatEngine.h"

#include <initializer_list>
#include <memory>

namespace kv6 {

class TSectionStage {
public:
    TSectionStage(TCalcSink& sink, TCalcStages& stages) : fSink(sink), fStages(stages) {}
    // The stage; true when it finished (false on a fatal design error or
    // when neither a girder nor a column was designed).
    [[nodiscard]] bool Run();

private:
    // Messages of design settings that the calculation route does not
    // admit (505-515, 601, 604-619).
    static void CheckRoute();
    // The RC settings of direction d (0 X, 1 Y) against its route.
    static void CheckRouteRC(int d);
    // Resets the summaries the stage fills (CalcCond 20-39, CalcCond2).
    static void ResetSummaries();
    // The design calls of one member kind in order, their detailed-output
    // counts summed into count; false at the first fatal one.
    using TDesign = int (TCalcMatEngine::*)(int, int);
    bool DesignAll(std::initializer_list<TDesign> designs, int& count);

    TCalcSink& fSink;
    TCalcStages& fStages;
    std::unique_ptr<TCalcMatEngine> fEngine;
    // The snow case (1) and the mat-foundation case (its kind + 1) of every
    // design call; 0 when the run has none.
    int fSnowFlag = 0;
    int fBaseFlag = 0;
};

} // namespace kv6
