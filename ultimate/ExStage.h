#pragma once
// The ultimate lateral capacity stage of a calculation run: the conditions,
// the story data of the earlier stages, the member strengths, one push-over
// (or the nodal distribution) for every enabled direction and loading sign
// with the foundation-uplift rerun, the member ranks and the required
// strength, and the results saved in W63 and W65.  No widgets: the progress
// lines go to the run's sink.
//
// Numbering as in ultimate/ExResults.h.
#include "calc/CalcStages.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kv6 {

class TTheCalcRC;
class TTheCalcStr;

class TExStage {
public:
    explicit TExStage(TCalcSink& sink) : FSink(sink) {}
    virtual ~TExStage() = default;
    TExStage(const TExStage&) = delete;
    TExStage& operator=(const TExStage&) = delete;

    // The stage: true when the results were saved; false after a fatal
    // finding (its check message registered, nothing saved).  Missing or
    // short work files raise the file layer's error.
    bool CalcEx();

    // One progress line into the message list, shown at once.
    void ShowExProgress(const QString& text);

    // Removes the eight push-over input files of case (nDir, nLoad) (not
    // for the nodal distribution method, which writes none).
    static void DeleteExInput(int nDir, int nLoad);

    // Steps 3 to 8 and 11 of the stage, open to a caller with the earlier
    // stages' files: the long-term reactions of the lowest level (W4), the
    // weights and distribution factors (W5), the Fes values (W9, their range
    // in CalcCond2), the level centres (W7) into RsltEx of both signs; the
    // other story results cleared.  The per-point tables must be sized.
    static void ReadStoryData();

protected:
    // Runs the engine of the method on the input of base name strWrk.
    virtual int RunEngine(TTheCalcStr& str, int nMethod, const QString& strWrk);

private:
    bool Preconditions() const;
    void Notices() const;
    // One case; false when the stage must stop.
    bool RunCase(TTheCalcRC& rc, TTheCalcStr& str, int d, int s, int nBase);
    // The .st1 of a case: the twenty integers with the last and the capacity
    // step corrected; fatal codes registered (false).
    bool ReadSummary(int d, int s, bool checkSteps, std::array<int32_t, 20>& ints) const;
    bool UpliftRerun(TTheCalcStr& str, int d, int s);

    TCalcSink& FSink;
};

} // namespace kv6
