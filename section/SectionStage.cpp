// The section-design stage (TSectionStage): reset of its summaries, the
// check of the design settings against the calculation route, and the
// design calls per member kind on the engine of the stage.
#include "section/SectionStage.h"
#include "model/CheckNote.h"
#include "model/Globals.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/JointTables.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "section/MatShared.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <exception>

namespace kv6 {

namespace {

// Structural kinds of nOptA.
constexpr int kKindSteel = 0;
constexpr int kKindRC = 1;
constexpr int kKindSRC = 2;

// True when the predicate holds for the route of at least one direction; the Y direction is not
// asked once X satisfies it.
bool EitherRoute(auto pred) {
    return pred(MatRoute(0)) || pred(MatRoute(1));
}

} // namespace

// Only gives notes and changes no setting. The first block is skipped when the direction's
// kMatRouteDefaults item is nonzero, while the slab-bar and shear-method tests after it run either
// way. Called once per direction, so a number can be noted twice.
void TSectionStage::CheckRouteRC(int d) {
    const int r = MatRoute(d);
    if (r == kRouteNone) return;
    const int s = kMatDirStep * d;     // the direction's block of RC settings
    const int w = kMatWallDirStep * d; // its shear-wall settings
    if (MatItem(kMatRouteDefaults + s) == 0) {
        if (r == kRoute1) {
            // Shear method 1 exempts the member from the factor test. With any other method a
            // factor of 149 gives the note and 150 does not.
            if (MatItem(kMatBeamShear + s) != 1 && MatItem(kMatBeamN1 + s) < 150) Note(505);
            if (MatItem(kMatColumnShear + s) != 1 && MatItem(kMatColumnN1 + s) < 150) Note(506);
            if (MatItem(kMatWallN1 + w) < 150) Note(604);
            if (MatItem(kMatWallPwMin + w) < 25) Note(607);
        } else if (r >= 2 && r <= kRoute2_2) {
            if (MatItem(kMatBeamShear + s) != 1 && MatItem(kMatBeamN1 + s) < 200) Note(507);
            if (MatItem(kMatColumnShear + s) != 1 && MatItem(kMatColumnN1 + s) < 200) Note(508);
            if (MatItem(kMatColumnPwMin + s) < 30) Note(514);
            if (MatItem(kMatWallN1 + w) < 150) Note(605);
            if (MatItem(kMatWallPwMin + w) < 40) Note(608);
        } else if (r == kRoute2_3) {
            // Here the test turns round: method 1 is required, and the second factor is looked at
            // only once the method is right, so a girder gets 509 or 511 but not both.
            if (MatItem(kMatBeamShear + s) != 1)
                Note(509);
            else if (MatItem(kMatBeamN2 + s) < 110)
                Note(511);
            if (MatItem(kMatColumnShear + s) != 1) {
                Note(510);
            } else {
                // These two tests are independent, so a column with the right method can get both
                // notes.
                if (MatItem(kMatColumnN2 + s) < 110) Note(512);
                if (MatItem(kMatColumnMyAxial + s) < 200) Note(513);
            }
            if (MatItem(kMatColumnPwMin + s) < 30) Note(514);
            if (MatItem(kMatWallN1 + w) < 150) Note(606);
            if (MatItem(kMatWallPwMin + w) < 25) Note(609);
        }
    }
    if (r == kRoute2_3 && MatItem(kMatSlabBars + s) < 100) Note(515);
    if (r >= kRoute1 && r <= kRoute2_3) {
        if (MatItem(kMatBeamShear + s) == 3) Note(617);
        if (MatItem(kMatColumnShear + s) == 3) Note(618);
    }
}

// The RC and SRC kinds are checked direction by direction, whereas the steel kind asks whether
// either direction is on the route and so gives each of its notes at most once.
void TSectionStage::CheckRoute() {
    switch (nOptA) {
    case kKindRC:
        CheckRouteRC(0);
        CheckRouteRC(1);
        break;
    case kKindSteel:
        if (EitherRoute([](int r) { return r == kRoute2_1; }) && MatItem(kMatBraceStress) == 0) Note(601);
        if (EitherRoute([](int r) { return r == 2 || r == kRoute2_1; })) {
            if (MatItem(kMatSteelJointCheck) == 0) Note(615);
            if (MatItem(kMatSteelBracingCheck) == 0) Note(616);
            if (MatItem(kMatSpliceCheck) == 0) Note(619);
        }
        break;
    case kKindSRC:
        for (int d = 0; d < 2; ++d) {
            // The lower bound is exclusive: a direction on route 1 itself is skipped.
            if (MatRoute(d) <= kRoute1 || MatRoute(d) > kRoute2_3) continue;
            // Both the steel and the RC part must be set to 1. One of them off, or both, gives a
            // single note for the direction.
            if (MatItem(kMatSRCBeamSteel + kMatSRCDirStep * d) != 1 ||
                MatItem(kMatSRCBeamRC + kMatSRCDirStep * d) != 1)
                Note(611);
            if (MatItem(kMatSRCColumnSteel + kMatSRCDirStep * d) != 1 ||
                MatItem(kMatSRCColumnRC + kMatSRCDirStep * d) != 1)
                Note(612);
        }
        break;
    default:
        break;
    }
}

void TSectionStage::ResetSummaries() {
    // Section-design summaries; the minima start from 99.
    for (int i = kSumSectionFirst; i <= kSumSectionLast; ++i) CalcCond[i] = 0;
    for (int i = kStatFirst; i <= kStatLast; ++i) CalcCond2[i] = 0;
    CalcCond2[kStatWallTauMax] = CalcCond2[kStatWallTauNext] = 0;
    // The slots are 32-bit integers that carry float bits. Assigning 99 directly would store the
    // integer, which reads back as a tiny float near zero and would win every minimum. Done after
    // the zeroing so that the 99 stands wherever the two sets overlap.
    for (int i : kStatMinima) CalcCond2[i] = std::bit_cast<int32_t>(99.0f);
}

// Runs the designs in the listed order and stops at the first negative result. Results 3, 0, 5
// give count 8 and true; 3, -1 give false with count left at 3 and the third design not called.
// Zero members is a success here.
bool TSectionStage::DesignAll(std::initializer_list<TDesign> designs, int& count) {
    count = 0;
    for (TDesign d : designs) {
        const int n = (fEngine.get()->*d)(fSnowFlag, fBaseFlag);
        if (n < 0) return false;
        count += n;
    }
    return true;
}

// Events are processed straight after the message so that it can appear before the design call
// that follows.
void TSectionStage::Progress(const QString& text) {
    fSink.ShowMessage(text, kv::kImageNone);
    fSink.ProcessEvents();
}

namespace {

// A work-file error thrown out of the design still removes the engine's
// scratch files; the normal paths remove them themselves.
struct TScratchGuard {
    TCalcMatEngine& engine;
    // The count at construction is the baseline. An exception leaving Run raises it from 0 to 1
    // and triggers the cleanup, while one already in flight when the guard was made does not.
    int pending = std::uncaught_exceptions();
    ~TScratchGuard() {
        if (std::uncaught_exceptions() <= pending) return;
        // An exception escaping a destructor during unwinding would end the program through
        // std::terminate, so a failing cleanup is swallowed here.
        try {
            engine.DeleteMyFile();
        } catch (...) {
            // The first error is the one reported.
        }
    }
};

} // namespace

void TSectionStage::Start() {
    fEngine = fNewEngine();
    fSnowFlag = SnowOpt[kSnowKind] != 0 && SnowOpt[kSnowCaseDone] != 0 ? 1 : 0;
    // 0 means no base case, so the design choice is shifted by one: choice 0 is passed as 1 and
    // choice 1 as 2.
    fBaseFlag = BetaOpt[kBetaOn] > 0 && BetaOpt[kBetaCaseDone] > 0 ? BetaOpt[kBetaDesign] + 1 : 0;
    fEngine->SetMyFile();
}

bool TSectionStage::DesignGirders(int& girders) {
    Progress(QStringLiteral("大梁の断面計算を行っています。"));
    if (!DesignAll({&TCalcMatEngine::CalcBeamRC, &TCalcMatEngine::CalcBeamS, &TCalcMatEngine::CalcBeamSRC},
                   girders))
        return false;
    const auto positive = [](int16_t v) { return v > 0; };
    // Counts the table entries in use, not the uses: values 3, 0, 7 add 2. Run clears both tables
    // before the girder design, so the count must be taken after it.
    nJointUse = static_cast<int16_t>(std::count_if(JointUse400.begin(), JointUse400.end(), positive) +
                                     std::count_if(JointUse490.begin(), JointUse490.end(), positive));
    // The splice table and the exposed column bases of an earlier run are
    // never read for this one.
    nW79Num = 0;
    nW80Num = 0;
    if (nJointUse > 0) fEngine->CalcBeamJoint();
    return true;
}

bool TSectionStage::DesignColumns(int& columns) {
    Progress(QStringLiteral("柱の断面計算を行っています。"));
    if (!DesignAll({&TCalcMatEngine::CalcColRC, &TCalcMatEngine::CalcColS, &TCalcMatEngine::CalcColSRC},
                   columns))
        return false;
    fEngine->MakeColInfo(0);
    return true;
}

void TSectionStage::DesignTubePanels() {
    // Cold-formed square tube columns (DesignOptA 11, counted by the steel
    // column design).
    const int tubes = DesignOptA[kDesColdTubes];
    // Cleared before the conditions below, so the record count is 0 whenever CalcPanelS is not
    // called.
    DesignOptA[kDesPanelRecords] = 0;
    if (JikuKaiNum[2] > 1 && tubes > 0 && MatItem(kMatColdTubeRatio) == 1 &&
        EitherRoute([](int r) { return r >= kRoute2_1; })) {
        Progress(QStringLiteral("柱梁耐力比の計算を行っています。"));
        fEngine->CalcPanelS();
    }
    if (tubes > 0) {
        if (MatItem(kMatColdTubeStress) == 0 && EitherRoute([](int r) { return r <= kRoute2_1; })) Note(602);
        if (MatItem(kMatColdTubeRatio) == 0 && EitherRoute([](int r) { return r == kRoute2_1; })) Note(603);
    }
}

// A kind that is absent leaves its result as the caller set it. A negative result does not stop
// the later designs; Run looks at all three at the end.
void TSectionStage::DesignWallsBracesJoints(int& wallRC, int& wallSRC, int& braces) {
    TCalcMatEngine* const mat = fEngine.get();
    // Must be cleared before the wall designs, since the test after them decides from it whether
    // CalcWallOpen runs.
    nWallOpen = 0;
    if (DesignOptA[kDesRCWalls] + DesignOptA[kDesSRCWalls] > 0) {
        Progress(QStringLiteral("耐震壁の断面計算を行っています。"));
        if (DesignOptA[kDesRCWalls] > 0) wallRC = mat->CalcSwall();
        if (DesignOptA[kDesSRCWalls] > 0) wallSRC = mat->CalcSwallSRC();
        if (nWallOpen > 0) mat->CalcWallOpen();
    }
    // The report's count of opening records: this run's, never an earlier
    // document's.
    nW81Num = nWallOpen;
    if (DesignOptA[kDesBraces] > 0) {
        Progress(QStringLiteral("ブレースの断面計算を行っています。"));
        braces = mat->CalcBrace();
    }
    if (DesignOptA[kDesRCColumns] > 0 && MatItem(kMatJointCheckX) + MatItem(kMatJointCheckY) > 0) {
        Progress(QStringLiteral("柱梁接合部の断面計算を行っています。"));
        mat->CalcPanelRC();
    }
}

void TSectionStage::DesignWindCase() {
    if (DesignOptA[kDesWindCase] <= 0) return;
    Progress(QStringLiteral("風荷重時の大梁の断面計算を行っています。"));
    fEngine->CalcWindBeamS();
    Progress(QStringLiteral("風荷重時の柱の断面計算を行っています。"));
    fEngine->CalcWindColS();
    if (DesignOptA[kDesBraces] > 0) {
        Progress(QStringLiteral("風荷重時のブレースの断面計算を行っています。"));
        fEngine->CalcWindBrace();
    }
}

// One message at most: 620 when a direction on route 1-2 or 2 lacks the
// check by stress increase; otherwise 621 when a direction on route 3 lacks
// the connection check, also when the other direction is on route 1-2 or
// 2 with its check set.
void TSectionStage::CheckExposedBases() {
    if (nExposedBase <= 0) return;
    if (EitherRoute([](int r) { return r == 2 || r == kRoute2_1; }) && MatItem(kMatBaseStressCheck) == 0)
        Note(620);
    else if (EitherRoute([](int r) { return r == kRoute3; }) && MatItem(kMatBaseJointCheck) == 0)
        Note(621);
}

// Reads the reason from the engine, so it has to be called before fEngine is released. The stage
// counts as stopped even when the reason is empty.
void TSectionStage::Stop() {
    fStopped = true;
    fStopReason = fEngine->StopReason();
}

// Returns false for a fatal design result and also when no girder or column was designed; in the
// second case alone fStopped remains false, which tells the two apart.
bool TSectionStage::Run() {
    fStopped = false;
    fStopReason.clear();
    ResetSummaries();
    CheckRoute();

    Start();
    TScratchGuard scratchGuard{*fEngine};
    // Removed before any design starts, so a kind that is skipped this time leaves no results of
    // an earlier run behind.
    for (int n : {kW55BeamKentei, kW56ColKentei, kW57WallKentei, kW58BraceKentei, kW69WindBeamKentei,
                  kW70WindColKentei, kW202WindBraceKentei})
        DeleteWorkFile(n);
    ReadJointTables();
    JointUse400.fill(0);
    JointUse490.fill(0);
    fEngine->MakeColInfo(1);

    int girders = 0, columns = 0;
    // A girder failure skips the column design too, and either one ends the run before walls,
    // braces and the wind case.
    if (!DesignGirders(girders) || !DesignColumns(columns)) {
        Stop();
        fEngine->DeleteMyFile();
        return false;
    }
    DesignTubePanels();
    int wallRC = 0, wallSRC = 0, braces = 0;
    DesignWallsBracesJoints(wallRC, wallSRC, braces);
    DesignWindCase();
    fEngine->DeleteMyFile();
    fEngine->SetKenteiStat();
    CheckExposedBases();
    // Wall and brace failures are acted on only here, after the wind case and the statistics, but
    // still ahead of the reset because Stop needs the engine.
    if (wallRC < 0 || wallSRC < 0 || braces < 0) Stop();
    fEngine.reset();

    if (girders == 0) Note(501);
    if (columns == 0) Note(502);
    // One kind may be missing: 0 girders and 5 columns give note 501 and still return true.
    return girders + columns != 0 && wallRC >= 0 && wallSRC >= 0 && braces >= 0;
}

} // namespace kv6
