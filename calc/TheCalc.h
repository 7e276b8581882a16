#pragma once
// TTheCalc: one calculation run.  CalcControl drives the stages in order as
// far as the calculation level and the restart stage allow (load
// calculation, stress analysis, section design, ultimate lateral capacity)
// and closes the run with the end message; CalcPre hands the load
// calculation to its stage.  The later stages are reached through
// TCalcStages.  Progress goes to the TCalcSink.
//
// The load calculation is a stage object the run owns and hands CalcPre
// to (TLoadStage, reached through Load()), with its state and its parts;
// the stress stage (TStressAnalysis) and the section stage (TSectionStage,
// one per CalcMatControl) are the others.  The computations of the stages
// stay virtual methods of the run (the hooks and seams below), which the
// stage objects call back, so that a run that replaces one is heard; each
// default is the stage's own method.
//
// Failures: a fatal error sets bFatalErr and ends the run.  A work file that
// cannot be read or written, or a number read from a floor file that points
// outside its table or file, is such a fatal error: the run ends with the
// interruption line, and nothing is read or written out of range.
#include "calc/CalcStages.h"
#include "calc/CalcTimes.h"
#include "calc/FloorPass.h"
#include "calc/LoadStage.h"
#include "calc/LoadTerms.h"
#include "calc/StressAnalysis.h"
#include "calc/StressWork.h"
#include "model/Globals.h"
#include "platform/BinaryFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TStr3D;

namespace kv6 {

// Progress and end lines of a run and the images of its lines.
using kv::kCalcEndMessages;
using kv::kCalcEndNoMessage;
using kv::kCalcFileError;
using kv::kCalcInterrupted;
using kv::kCalcMakingEcho;
using kv::kCalcNoSection;
using kv::kCalcNoStress;
using kv::kCalcStarted;
using kv::TCalcImage;
using kv::kImageNone;
using kv::kImageStart;
using kv::kImageEnd;
using kv::kImageWarning;
using kv::kImageFatal;
using kv::kImageCaution;

// Whether a column whose foot and top differ by dx (mm) over its height
// (mm) leans by more than 15 degrees (tan 15 = 0.267949).  Differences of
// 1 mm or less are not a lean.
bool ColumnLeansOver15(double dx, double height);

// The first span (X, then Y) or storey height of the building that is no
// number, negative or longer than kv::kMaxBuildingLength (the bound the
// readers and dialogs keep too), as the line the run
// shows before it stops; empty when all are sound.
QString GeometryFault();

class TTheCalc {
public:
    TTheCalc(TCalcSink& sink, TCalcStages& stages);
    virtual ~TTheCalc();
    TTheCalc(const TTheCalc&) = delete;
    TTheCalc& operator=(const TTheCalc&) = delete;

    // The run.  The caller sets ReStart, CalcStat and bDone := false, and
    // reads bFatalErr, bDoneStr, bDoneMat and bDoneEx afterwards.
    void CalcControl();
    // The load-calculation stage (TLoadStage); false when it ended on a
    // fatal error (bFatalErr is then set).
    [[nodiscard]] bool CalcPre();
    TLoadStage& Load() { return fLoad; }
    const TLoadStage& Load() const { return fLoad; }
    // The section-design stage (a TSectionStage on the run's sink and
    // stages); true when it finished.
    [[nodiscard]] bool CalcMatControl();
    // The ultimate-lateral-capacity stage; true when it finished.
    [[nodiscard]] bool CalcExControl();
    // The echo, the end line, the message list and, when a stage stopped,
    // the line that says so and why.
    void ShowEndMessage();
    // The last line of the run's end message: what stopped the stage.  The
    // latest call wins; the run clears it when it starts.
    void SetStopLine(const QString& line) { fStopLine = line; }
    const QString& StopLine() const { return fStopLine; }
    // One line into the message list, then one turn of the message loop.
    void OutInfo(const QString& Info, int nIndex);

    // Time spent in the parts of the load and stress stages (for the
    // benchmarks; never cleared by the run).
    TCalcTimes Times;

    // Run state.
    bool bFatalErr = false;
    bool bDone = false;
    bool bDoneStr = false;
    bool bDoneMat = false;
    bool bDoneEx = false;
    // The user ended the section program: the section results are those
    // from before the stage (bRsltMat as it was when the run went straight
    // to the section stage, false otherwise).
    bool bMatCancelled = false;
    int ReStart = 0;  // 1 = rebuild the analysis model even when unchanged
    int CalcStat = 0; // restart stage 0..3

    // Stress stage: the stage object and its two entries, which the run's
    // stage set calls (TStressStages).  CalcStr: nSwitch 0 all cases, 1
    // long-term only, 2 seismic only, 3 story stiffness.
    TStressAnalysis& Stress() { return fStress; }
    const TStressAnalysis& Stress() const { return fStress; }
    [[nodiscard]] bool CalcStrControl();
    [[nodiscard]] bool CalcStr(int nSwitch);
    // Route judgement of the building into RouteJudge (values) and
    // RouteJudge2 (criteria), nRouteStat, nOptA and the route words.
    virtual void Judge1();
    // Results of seismic direction d (1 X+, 2 X-, 3 Y+, 4 Y-) of the
    // tension-brace run into the slots of that direction in W2 and W3 and
    // the vertical end forces into maps.Reaction; false when the result
    // file does not fit the model (301, bFatalErr).
    [[nodiscard]] virtual bool SetBraceStr(const QString& DataPath, int d, const TStrCounts& counts,
                                           TStrMaps& maps);

    // Load per plan area (N/cm2) of a floor-load row in a load case of the
    // floor pass; none unless the case provides it.
    virtual float CaseSlabLoad(int SlabRow, float aRad) {
        (void)SlabRow, (void)aRad;
        return 0.0f;
    }

    // The stage set of the run (the stress stage's story stiffness for the
    // seismic force of the load stage).
    TCalcStages& Stages() { return fStages; }

    // The work file the run could not read or write (empty when none).
    QString FileErrorName() const { return fFileErrorName; }
    QString FileErrorPlace() const { return fFileErrorPlace; }

    // Computations of the load calculation, called by the load stage and its
    // parts through the run in this order; a test or benchmark may replace
    // any of them.  Each default hands the computation on to the stage or
    // the part that owns it.
    // The floor's member properties and kind checks (the floor's load
    // distribution comes before them).
    virtual void CalcOneFloor();
    // Girder unbraced lengths of the current floor into W19.
    virtual void WriteBeamLb();
    virtual void WriteZWall();
    virtual void CalcColWeight();
    virtual void SetELoad(int Floor, int Kind, int SubKey, float Value);
    virtual void CalcMainBeam3();
    // Messages 232 (no standard girder depth) and 233 (structural storey
    // height below 95 % of the estimate); StrKaidaka.
    virtual void CheckKaidaka();
    // Design seismic story shears into KaiStory and the seismic constants,
    // then W5 (the defaults are TSeismicForce's).
    virtual void CalcELoad();
    virtual void WriteELoad();
    // Story stiffness, eigen period, exact Ai, drifts, twin towers; W5
    // rewritten.  False when the run must stop (bFatalErr is then set).
    [[nodiscard]] virtual bool UpdateELoad();
    // Stiffness pass (TStiffnessPass), per frame loaded last (TargetFrame),
    // in this order; each default is the pass's method of the same name.
    // Cantilever girders into loads on their fixed node (W2, W4 on disk).
    virtual void CalcCanti();
    // Column areas of the stories (X frames only).
    virtual void CalcAc();
    // Walls and braces of the frame with their layout checks (208-213, 230,
    // 237, 246); each wall measured by CalcAw1.
    virtual void CalcAw();
    // Rigid zones of the concrete members and the frame's W10 blocks.
    virtual void CalcGoiki();
    // Flexural stiffness factors of girders and columns.
    virtual void CalcGosei();
    // Buckling length factors of the steel columns.
    virtual void CalcZakutsu();
    // Load terms of the columns with an additional member load (W0).
    virtual void CalcColCmq(int Frame);
    // Route-1 story sums and W6, once after the stiffness pass.
    virtual void WriteAw();
    virtual void CalcWindLoad();
    virtual void CalcPreWind();
    // The snow case: W30 to W32 (TSnowLoadCase, SnowCase.cpp).
    virtual void CalcPreSnow();
    // The mat-foundation case with the unit ground pressure: W40 to W42;
    // sets BetaOpt[kBetaCaseDone] or gives message 227 (TMatFoundationCase,
    // MatBase.cpp).
    virtual void CalcPreBase();
    // Member input files W61 and W62 of the ultimate lateral capacity.
    virtual void WriteExWrk();

    // Seams of the stress stage, public as the load hooks are: the stage
    // calls them through the run, and each default is the stage's method of
    // the same name (CalcStrWind's body is the wind case's own, in
    // WindCase.cpp).
    // Members and member loads ("In3", "2001"...) into StrModel; false on a
    // frame record that points outside the work files (301, bFatalErr).
    [[nodiscard]] virtual bool PreStr2(const QString& DataPath, int nSwitch, int BraceCase, int Wind,
                                       int Snow, TStrCounts& counts, TStrMaps& maps);
    [[nodiscard]] virtual bool PreStr21(const QString& DataPath, TStrMaps& maps, TStrCounts& counts);
    // The solver on the files of DataPath: case count or -1..-4.
    virtual int StrMain(TStr3D& solver, const QString& DataPath);
    // Result readers of the main run (case 0..2), of the snow (0) and
    // mat-foundation (1) reruns, of the wind sub-cases.  False when the
    // result file does not fit the model (301, bFatalErr).
    [[nodiscard]] virtual bool PostStr1(const QString& DataPath, int nCase, const TStrCounts& counts,
                                        TStrMaps& maps);
    [[nodiscard]] virtual bool PostStr3(const QString& DataPath, int nCase, const TStrCounts& counts,
                                        TStrMaps& maps);
    [[nodiscard]] virtual bool PostStr4(const QString& FileName, int nCase, const TStrCounts& counts,
                                        TStrMaps& maps);
    // Story checks of rigid-floor set nSet into W9 with the off-floor
    // markers and the drift angles of the run; false when they failed.
    [[nodiscard]] virtual bool PostStr2(const TStrMaps& maps, int nSet, kv::TBinaryFile& w9);
    // The tension-brace re-analysis after the main run: the four seismic
    // directions and, with the wind calculation, the four wind sub-cases,
    // each with the diagonals that act.  False when a run failed (bFatalErr
    // is then set and the seismic and wind results are not to be used).
    [[nodiscard]] virtual bool CalcStrBrace();
    // Mat-foundation reaction loads into "1001"/"2001" with their counts
    // (the default is the stress stage's, on the long-term axial forces in
    // W4 and its solver numbering of the lowest floor).
    virtual void CalcStrBase(const QString& DataPath, int& nNode, int& nMemb);
    // Splits the pools "1005"/"2005" into "1001".."1004"/"2001".."2004".
    // A pool line that does not start with a case digit 0..3 ends the run as
    // a file error; a pool shorter than its count stops at its end.
    virtual void CalcStrWind(const QString& DataPath, int nNodePool, int nMembPool, std::array<int, 4>& nNode,
                             std::array<int, 4>& nMemb);

private:
    void CutMessages(int threshold);
    QString Stamp(int32_t& date, int32_t& time) const;

    TCalcSink& fSink;
    TCalcStages& fStages;
    TStressAnalysis fStress{*this};
    TLoadStage fLoad{*this};
    QString fFileErrorName;
    // What a value that is no number belonged to (a member, a story) when
    // that stopped the run; empty otherwise.
    QString fFileErrorPlace;
    // The span or storey height that stopped the run before its first
    // stage (GeometryFault); empty otherwise.
    QString fGeometryFault;
    // The last line of a run whose stage stopped (the section stage, the
    // reading of the stress results); empty otherwise.
    QString fStopLine;
};

} // namespace kv6
