#pragma once
// Running the calculation from the main window: the stage a run starts at,
// the run itself with the window locked, the results-valid flags and change
// counters it leaves behind, and the small services around it (the report
// check and the status-bar progress bar).
#include "calc/CalcStages.h"
#include "platform/Canvas.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace kv6 {

class TMainForm;

// One calculation run as the main window drives it: the caller sets
// ReStart, CalcStat and bDone := false, calls CalcControl and reads the
// four result flags.  The window's run is TTheCalc with the stages of this
// program; tests put a recording run in its place.
class TCalcRun {
public:
    virtual ~TCalcRun() = default;
    virtual void CalcControl() = 0;
    int ReStart = 0;
    int CalcStat = 0;
    bool bDone = false;
    bool bDoneStr = false;
    bool bDoneMat = false;
    bool bDoneEx = false;
    bool bFatalErr = false;
    // The user ended the section program; bRsltMat is what the run left.
    bool bMatCancelled = false;
};

// Makes the run of one RunCalc; sink is where its progress lines go.
using TCalcRunFactory = std::function<std::unique_ptr<TCalcRun>(TCalcSink& sink)>;
// Replaces the window's run (an empty factory restores it).
void SetCalcRunFactory(TCalcRunFactory factory);
// The run of TTheCalc with the program's stages.
std::unique_ptr<TCalcRun> NewTheCalcRun(TCalcSink& sink);

// Where a run starts.
struct TRunStart {
    bool Run = false; // false: the user declined the question
    int ReStart = 0;
    int Stage = 0;
};

// The question when every stage up to the level is current.
inline const QString kCalcAgainQuestion =
    QStringLiteral("計算結果に関わるデータの変更は検出されません。再度計算を実行しますか？");
inline const QString kNoStoreys = QStringLiteral("階数が 0 になっています");
inline const QString kNoStoreyHeight = QStringLiteral("階の階高が入力されていません");
inline const QString kNoRouteForSection =
    QStringLiteral("計算ルートが指定されていないので断面計算は行えません");
// The list line of a run that stopped on an unexpected error.
inline const QString kCalcRunFailed =
    QStringLiteral("[致命的エラー] 計算中にエラーが発生しました。計算を中断します。");

// The restart rule of the run command: from the results-valid flags, the
// change counters, the level and the work file W10; asks the question when
// nothing is stale (raising nModCalc first when the period or the drift
// depends on the stress analysis and that is stale).
TRunStart ChooseRunStart();

// Step 11 of a run: the flags and counters after a run that started at
// calcStat (restart reStart) and ended with the flags of run.
void UpdateResultFlags(int reStart, int calcStat, const TCalcRun& run);

// The run routine: checks the floors, saves the current floor, runs the
// stages with the window locked, records the results and refreshes the view.
void RunCalc(TMainForm& form, int reStart, int calcStat);

// The system colours the progress bar of status-bar panel 0 is drawn in
// (kv::TStatusProgress draws it).
inline constexpr kv::TColor kProgressBack = kv::clBtnFace;
inline constexpr kv::TColor kProgressBlock = kv::RGBColor(0x00, 0x54, 0xE3);

// The section-design details: TCalcMat.ShowMat, which shows its own
// warnings (true), unless tests put another view in with
// SetShowSectionDetails (an empty function: false, not available).
bool ShowSectionDetails();
void SetShowSectionDetails(std::function<bool()> show);
inline const QString kNoSectionProgramText = QStringLiteral("断面計算プログラムが利用できません");

// Leading entries of a list (from index 1, at most n) whose filled(i) holds:
// the count of a wall or brace list after its dialog.
int CountLeading(int n, const std::function<bool(int)>& filled);
// The counts of the wall bar lists and of the brace list from their entries.
void RecountWallLists();
void RecountBraceList();
// The RC and SRC sections of every floor's column (girder) list into
// kaiNum, floor by floor, and their total; leaves the last floor loaded.
int CountBarSections(bool columns, std::array<int16_t, 51>& kaiNum);

} // namespace kv6
