#pragma once
// The section-design stage of a run: it resets the stage's summaries,
// checks the design settings against the calculation route, and drives the
// design of every member kind on an engine of its own, created by the run's
// stage set for this stage and freed at its end.  The stage owns that
// engine and the case flags it hands to every design call; the run control
// (TTheCalc::CalcMatControl) only starts it.
#include "common/CalcRun.h"
#include "section/MatEngine.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace kv6 {

class TSectionStage {
public:
    // newEngine creates the stage's engine once, when the design starts.
    using TNewEngine = std::function<std::unique_ptr<TCalcMatEngine>()>;
    TSectionStage(kv::TCalcSink& sink, TNewEngine newEngine) : fSink(sink), fNewEngine(std::move(newEngine)) {}
    // The stage; true when it finished (false on a fatal design error or
    // when neither a girder nor a column was designed).
    [[nodiscard]] bool Run();
    // After Run: true when a design routine gave up (a negative result),
    // which ended the stage at once (girders, columns) or failed it at its
    // end (walls, braces); StopReason says why when the engine knew it.
    bool Stopped() const { return fStopped; }
    const QString& StopReason() const { return fStopReason; }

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
    // One progress line of the stage.
    void Progress(const QString& text);
    // The engine, the case flags, the scratch files, the earlier run's
    // member checks removed and the joint tables read.
    void Start();
    // The girders and then their splices; false at a fatal design error.
    bool DesignGirders(int& girders);
    // The columns; false at a fatal design error.
    bool DesignColumns(int& columns);
    // The column-to-girder strength ratios of cold-formed square tubes and
    // the messages of their settings.
    void DesignTubePanels();
    // The walls (and their openings), the braces and the RC joints;
    // each count negative after a fatal design error.
    void DesignWallsBracesJoints(int& wallRC, int& wallSRC, int& braces);
    // The wind-load case of the girders, columns and braces.
    void DesignWindCase();
    // Messages of the exposed-base checks the route asks for.
    static void CheckExposedBases();

    kv::TCalcSink& fSink;
    TNewEngine fNewEngine;
    std::unique_ptr<TCalcMatEngine> fEngine;
    // The snow case (1) and the mat-foundation case (its kind + 1) of every
    // design call; 0 when the run has none.
    int fSnowFlag = 0;
    int fBaseFlag = 0;
    bool fStopped = false;
    QString fStopReason;
    // Marks the stage stopped with the engine's reason.
    void Stop();
};

} // namespace kv6
