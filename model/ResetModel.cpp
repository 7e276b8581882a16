/*
 * Puts the model globals into the starting state of a new building, sizes the member tables and
 * derives axis positions from spans. ResetModel runs a fixed sequence of small steps, each
 * clearing one group of globals, then lays the minimal building and calls UpdateFloor on it;
 * window work goes through the installed hooks. GrowCapacity has to size the member tables before
 * their rows are cleared, and RebuildAxisPos needs JikuKaiNum and SpanLen in place. Many steps
 * fill a range first and write the exceptions over it, so the order inside a step matters too.
 */
#include "model/ResetModel.h"

#include "model/DesignDefaults.h"
#include "model/CalcShared.h"
#include "model/ExCond.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"

#include <algorithm>

namespace kv6 {

// The instance is created on the first call and returned by reference, so hooks assigned through
// it are the ones later resets run.
ResetModelHooks& ResetHooks() {
    static ResetModelHooks hooks;
    return hooks;
}

namespace {

// Calling an empty std::function throws, hence the test before the call.
void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

// Both ends are included: first 0 and last 3 write four items. The range is not checked against
// the row's size.
template <typename Row> void SetItems(Row& row, int first, int last, typename Row::value_type value) {
    for (int i = first; i <= last; ++i) row[i] = value;
}

void ResetGrid() {
    for (auto& name : JikuKaiName) name.clear();
    for (auto& row : SpanLen) row.fill(0.0f);
    for (auto& column : NodeInfo)
        for (GridPoint& p : column) {
            SetItems(p, 0, 3, -1);
            SetItems(p, 4, 29, 0);
            // Written after the range fills, so neither of them can overwrite the -1.
            p[kNodeLoad] = -1;
        }
}

void ResetPlacedMembers() {
    // The loop includes row nMaxCol itself, so the table needs nMaxCol + 1 rows. GrowCapacity
    // provides them.
    for (int32_t r = 0; r <= nMaxCol; ++r) {
        ColumnRow& c = ColumnInfo[r];
        SetItems(c, 0, 2, -1);
        SetItems(c, 3, 34, 0);
        c[kColWeight] = 100;
        SetItems(c, 24, 29, -1);
    }
    for (int32_t r = 0; r <= nMaxBeam; ++r) {
        BeamRow& b = BeamInfo[r];
        b[kBeamSection] = -1;
        // The zero fill covers items 1 to 49 and therefore has to come before the wall, brace,
        // load and weight items and the range 41 to 43 are given their own values.
        SetItems(b, 1, 49, 0);
        b[kBeamWall] = -1;
        b[kBeamBrace] = -1;
        b[kBeamLoad] = -1;
        b[kBeamWeight] = 100;
        SetItems(b, 41, 43, -1);
    }
}

void ResetFloorFramings() {
    for (SubFrame& s : SlabInfo) {
        s.Data.fill(0);
        s.Data[23] = -1;
        for (auto& beam : s.Beam) {
            beam.fill(0);
            SetItems(beam, 0, 2, -1);
            beam[8] = -1;
        }
        for (auto& flags : s.BeamFlag) flags.fill(0);
        s.Slab.fill(-1); // the byte 255
        s.SlabFlag.fill(0);
    }
    for (auto& span : SpanList) span.fill(0);
}

void ResetSectionLists() {
    // Column entries get the state the floor reader gives them: every item -1.
    ColumnName.clear();
    for (auto& entry : ColumnList) entry.fill(-1);
    BeamName.clear();
    for (auto& entry : BeamList) {
        SetItems(entry, 0, 6, -1);
        SetItems(entry, 7, 44, 0);
    }
}

void ResetSubBeamList() {
    SubBeamName.clear();
    for (auto& entry : SubBeamList) {
        // The ranges and single items together set entries 0 to 19, so nothing of an earlier
        // sub-beam remains in them.
        SetItems(entry, 0, 7, -1);
        entry[8] = 4;
        entry[9] = 0;
        SetItems(entry, 10, 15, 200);
        entry[16] = 2200;
        entry[17] = 1;
        entry[18] = 2;
        entry[19] = 2;
    }
}

void ResetSlabList() {
    // Every field is cleared, not only the marks, so no text of the previous
    // building survives in a free entry.
    SlabName.clear();
    for (SlabLoad& e : SlabList) e = SlabLoad{};
    // A second pass, because the assignment above replaces the whole entry, marks included.
    for (SlabLoad& e : SlabList) e.Mark.fill(-1);
}

void ResetLoadLists() {
    nMemberLoad = -1;
    for (BeamLoad& e : MemberLoad) {
        e = BeamLoad{};
        e.UserNum = -1;
    }
    nNodeLoad = -1;
    for (NodeLoad& e : NodeLoadList) e = NodeLoad{};
}

void ResetFloorHeader() {
    const auto weight = static_cast<int16_t>(nWeightRC);
    // The fill begins at item 2; items 0 and 1 of KaiBasic are not touched here. The defaults
    // below are written over the zeros.
    SetItems(KaiBasic, 2, 34, 0);
    KaiBasic[kFloorColumnWeight] = weight;
    KaiBasic[kFloorBeamWeight] = weight;
    KaiBasic[kFloorWallWeight] = weight;
    KaiBasic[kFloorSubBeamWeight] = weight;
    KaiBasic[kFloorFc] = 21;
    KaiBasic[kFloorFireCover] = 1;
    KaiBasic[kFloorSteelBeamFactor] = 100;
    KaiBasic[kFloorStdRoom] = -1;
    SetItems(KaiBasic, 14, 17, 100);
    SetItems(KaiBasic, 20, 23, 100);
}

void ResetGlobalOpt() {
    GlobalOpt.fill(0);
    GlobalOpt[kOptGroundType] = 1;
    // At this scale 1000 means a zone factor of 1.0.
    GlobalOpt[kOptZoneFactor] = 1000; // seismic zone factor Z x 1000
    GlobalOpt[kOptC0X] = 200;
    GlobalOpt[kOptC0Y] = 200;
    GlobalOpt[kOptRigidZone] = 1;
    GlobalOpt[kOptSlabEffectRC] = 1;
    GlobalOpt[kOptWallStiffening] = 1;
    GlobalOpt[kOptCarried] = 1200;
    GlobalOpt[kOptWallModel] = 1;
    GlobalOpt[kOptWallGravity] = 1;
    GlobalOpt[kOptSRCWeight] = 1;
    GlobalOpt[kOptDriftMethod] = 2;
    GlobalOpt[kOptStructHeight] = 1;
}

void ResetFloorTables() {
    for (auto& kind : KaiKind) kind = {1, 1}; // general floor, RC
    for (auto& load : KaiLoad) load.fill(0);
    KaiLoad2.fill(0);
    KaiLevel.fill(0.0f);
    for (auto& story : KaiStory) story.fill(0.0f);
    PrnItems.fill(0);
}

void ResetMatOpt() {
    // Zeroing comes first, because the ones and the named defaults are written over it.
    MatOpt.fill(0);
    static constexpr int kOnes[] = {3,  4,  5,  6,  7,  8,  9,  10, 28,  42,  49,  50,  51,  52,  53,  54,
                                    57, 61, 62, 65, 75, 76, 77, 78, 104, 105, 109, 110, 112, 113, 115, 119};
    for (int i : kOnes) MatOpt[i] = 1;
    MatOpt[kMatCover] = 400;
    MatOpt[kMatCoverBase] = 500;
    SetItems(MatOpt, 44, 48, 100);
    MatOpt[kMatDeflectionFactor] = 8;
    MatOpt[kMatSlabBarDepth] = 40;
    MatOpt[kMatSnowLong] = 70;
    MatOpt[kMatSnowShort] = 35;
}

void ResetHiBarMats() {
    for (HiBarMat& m : HiBarMatList) {
        m.Name.clear();
        m.Data.fill(0);
        m.Data[4] = 1;
        m.Data[5] = 120;
    }
}

void ResetLoadOptions() {
    WindOpt.fill(0);
    WindOpt[kWindOptV0] = DefWind1;
    WindOpt[kWindOptTerrain] = DefWind2;
    WindOpt[kWindOptCpi] = DefWind3;
    WindOpt[kWindOptCpe2] = DefWind4;
    SnowOpt.fill(0);
    SnowOpt[kSnowUnitWeight] = 20;
    BetaOpt.fill(0);
    // Zero means that a grid point is not made one with a neighbour, so every point of the new
    // building stands for itself.
    for (auto& row : KaiJikuFlag) row.fill(0);
}

void ResetCounts(int32_t nKeep) {
    nColumnNum = 0;
    nBeamNum = 0;
    nSpanSlab = 0;
    nSpanList = -1;
    nSpanOverflow = 0;
    nColumnInfo = -1;
    nBeamInfo = -1;
    nColumnList = -1;
    nBeamList = -1;
    nSlabInfo = -1;
    // These two conditions must match the ones in ResetModel that clear the lists. With
    // kResetKeepSlab, for example, the slab list and its counter both stay while the sub-beam list
    // and its counter are both reset. A counter reset without its list would hide kept entries.
    if (nKeep != kResetKeepSubBeam && nKeep != kResetKeepBoth) nSubBeamList = -1;
    if (nKeep != kResetKeepSlab && nKeep != kResetKeepBoth) nSlabList = -1;
}

void ClearBaseEntry(BaseSection& s) {
    s.Comment.clear();
    s.Data.fill(0);
    for (auto& p : s.Res1) p.fill(0.0f);
    for (auto& p : s.Res2) p.fill(0.0f);
}

void ResetUltimateConditions() {
    // Runs before the assignments below, so the values set here are the ones that remain.
    InitExCond();
    for (int t = 0; t < static_cast<int>(AddCond2.size()); ++t) {
        // Tables 3, 5, 6, 7 and 8 are reduction rates x 100 whose neutral value is 100.
        const bool rate = t == 3 || t == 5 || t == 6 || t == 7 || t == 8;
        for (auto& floor : AddCond2[t]) floor.fill(rate ? 100 : 0);
    }
    AddCond[kAddSideBars] = 1;
    AddCond[kAddBoxMN] = 0;
    AddCond[kAddCompressionBreak] = 1;
    AddCond[kAddLongShear] = 1;
    AddCond[kAddTransformed] = 1;
    AddCond[kAddCleared] = 0;
    AddCond[kAddUplift] = 1;
    AddCond[kAddSlabAsDesign] = 1;
    for (BaseSection& s : BaseList) ClearBaseEntry(s);
    ExFrameSel.fill(0);
    nBaseList = 0;
    for (auto& column : SupportCap)
        for (auto& p : column) p.fill(0);
    bCurveEx = false;
    nCurveScaleEx = 0;
    nExScale1 = 50;
    nExScale2 = 70;
}

void ResetReportAndEnergy() {
    RepCond.fill(0);
    RepCond[51] = 100;
    RepCond[52] = 100;
    RepCond[53] = 100;
    for (auto& row : KenteiMax) row.fill(0);
    AddCond3.fill(0);
    for (auto& floor : AddCond4)
        for (auto& row : floor) row.fill(0);
    nW4Num = 0;
    nW3Num = 0;
    nW2Num = 0;
    CalcOneSlabParam = 10.0f;
}

// Counters and result flags are cleared together. LoadFloorRslt reads the work files when
// bRsltCalc is set and nModCalc is 0, so clearing the counter alone would let the results of the
// previous building pass for those of the new one.
void ResetChangeCounters() {
    nModify = 0;
    nModGeom = 0;
    nModPre = 0;
    nModCalc = 0;
    nModStr = 0;
    nModMat = 0;
    nModEx = 0;
    nModRep = 0;
    nModEng = 0;
    nModMemb = 0;
    bRsltPre = false;
    bRsltCalc = false;
    bRsltStr = false;
    bRsltMat = false;
    bRsltEx = false;
    bRsltRep = false;
    bRsltEng = false;
}

void ResetRunValues() {
    // Items 11 and 17 to 22 of DesignOptA survive a reset.
    SetItems(DesignOptA, 0, 10, 0);
    SetItems(DesignOptA, 12, 16, 0);
    DesignOptA[kDesWindCase] = 0;
    nW79Num = 0;
    nW80Num = 0;
    nW81Num = 0;
}

void ResetRunState() {
    nZWall = 0;
    nJudgeStat = 0;
    nRouteStat = 0;
    nCalcOpt = 0;
    nOptB = 0;
    nOptA = -1;
    nCalcEndDate = 0;
    nCalcEndTime = 0;
    nCalcStartDate = 0;
    nCalcStartTime = 0;
    // With the mark and the dates at zero, the report header shows no run times and a certified
    // header is withheld until a new run is recorded.
    nReCalcMark = 0;
    bPrnStandard = false;
    bStrDir = false;
    nLoadX = 0;
    nLoadY = 0;
    nMaxBeamData1 = 0;
    nHiBarMat = 0;
    nW67Num = 0;
    nW68Num = 0;
    nBraceMemb = 0;
    nTensionBrace = 0;
    bAllBasement = 0;
    for (auto& row : RouteJudge) row.fill(0);
    for (auto& dir : RouteJudge2)
        for (auto& row : dir) row.fill(0);
}

void ResetMessages() {
    bMergeMsg = false;
    nMsg = 0;
    MsgList.fill(MsgEntry{-1, -1, -1, -1, -1});
}

void ResetWallLists() {
    nWallOnSlab = 0;
    for (auto& e : WallOnSlab) e.fill(0);
    nWallList3 = 0;
    for (auto& e : WallList3) e.fill(0);
    nWallList1 = 0;
    nWallList2 = 0;
    // Items 7, 9 and 11 start at 2 and items 8, 10 and 12 at 1; the rest stay zero. Both wall
    // lists share this starting entry.
    auto resetWallEntry = [](std::array<int16_t, 15>& e) {
        e.fill(0);
        e[7] = 2;
        e[9] = 2;
        e[11] = 2;
        e[8] = 1;
        e[10] = 1;
        e[12] = 1;
    };
    for (auto& e : WallList1) resetWallEntry(e);
    for (auto& e : WallList2) resetWallEntry(e);
}

void ResetBracesAndConditions() {
    nBraceList = 0;
    for (BraceSection& b : BraceList) {
        b.Comment.clear();
        b.Data.fill(0);
    }
    bHasProfile = 0;
    CalcCond.fill(0);
    CalcCond2.fill(0);
}

void ResetFootings() {
    nEchoLine = 0;
    nHasComment = 0;
    bOldOpt = false;
    nOldOpt = 0;
    // A new building takes neither the project name of the report header
    // nor the old-layout mark of the last document opened.
    strProjectName.clear();
    bOldNameList = 0;
    nBeamGroup = 0;
    nFootA = 0;
    nFootB = 0;
    for (FootA& f : FootAList) {
        f.Name.clear();
        f.Data.fill(0);
        f.Data[8] = 80;
    }
    for (FootB& f : FootBList) {
        f.Name.clear();
        f.Data.fill(0);
        f.Data[10] = 80;
    }
}

void LayMinimalBuilding() {
    // These are highest indices, not counts: 1, 1 and 0 give two X axes, two Y axes and one floor.
    JikuKaiNum = {1, 1, 0};
    JikuKaiName[0] = QStringLiteral("X1");
    JikuKaiName[1] = QStringLiteral("X2");
    JikuKaiName[kYAxisNameBase + 0] = QStringLiteral("Y1");
    JikuKaiName[kYAxisNameBase + 1] = QStringLiteral("Y2");
    JikuKaiName[kFloorNameBase + 0] = QStringLiteral("Z1");
    // Span k lies between axis k - 1 and axis k.
    SpanLen[0][1] = 5000.0f;
    SpanLen[1][1] = 5000.0f;
    // Node numbers start at 1 and run along X first: point (1, 0) is 2 and point (0, 1) is 3.
    // Readers treat a number below 1 as no node.
    NodeInfo[0][0][kNodeNumber] = 1;
    NodeInfo[1][0][kNodeNumber] = 2;
    NodeInfo[0][1][kNodeNumber] = 3;
    NodeInfo[1][1][kNodeNumber] = 4;
    // Has to follow the axis indices and spans above, from which it computes 0 and 5000 in both
    // directions.
    RebuildAxisPos();
}

// Tables derived from the model or from a calculation run; they carry nothing
// of a new building.
void ResetDerivedTables() {
    for (auto& column : NodeView)
        for (LinkRecord& l : column) l.fill(0);
    for (auto& column : FrameData)
        for (FrameNode& n : column) n.fill(0);
    FrameSummary.fill(0);
    FrameNo.fill(0);
    nStrStat = 0;
    // This is the highest frame position that LastPosition returns, so loops over the frame visit
    // no more than position 0 until a frame is loaded.
    nStepNum = 0;
    for (auto& column : NodeWork)
        for (NodeWorkRecord& w : column) w.fill(0.0f);
    // The entries are cleared but the vectors keep their length, because the member rows of a
    // floor index them directly and GrowCapacity has already sized WorkBeam and WorkCol.
    std::fill(WorkBeam.begin(), WorkBeam.end(), WorkForBeam{});
    std::fill(WorkCol.begin(), WorkCol.end(), WorkForCol{});
    std::fill(WindBeam.begin(), WindBeam.end(), WindForBeam{});
    std::fill(WindCol.begin(), WindCol.end(), WindForCol{});
    WorkBeamEx.clear();
    WorkColEx.clear();
    QDTableXP.clear();
    QDTableXN.clear();
    QDTableYP.clear();
    QDTableYN.clear();
    nExStep = 0;
}

} // namespace

void RebuildAxisPos() {
    // Clearing the whole table first leaves zeros beyond the last axis when the grid has become
    // smaller.
    AxisPos.fill(0.0f);
    for (int d = 0; d < 2; ++d) {
        const int base = d == 0 ? 0 : kYAxisNameBase;
        const int last = LastAxis(d);
        // Positions accumulate, so the loop must run upwards. Spans of 6000 and 7000 at indices 1
        // and 2 give axes at 0, 6000 and 13000.
        for (int i = 1; i <= last; ++i) AxisPos[base + i] = AxisPos[base + i - 1] + SpanLen[d][i];
    }
}

int GrowCapacity(int32_t nBeam, int32_t nCol) {
    // Both values are tested before anything is written, so a refused call leaves capacities and
    // tables as they were.
    if (nBeam > kMaxMemberCapacity || nCol > kMaxMemberCapacity) return kGrowRefused;
    // A smaller request changes nothing: with nMaxBeam at 300, asking for 200 keeps 300, and
    // asking for 500 gives tables of 501 rows.
    nMaxBeam = std::max(nMaxBeam, nBeam);
    nMaxCol = std::max(nMaxCol, nCol);
    const auto beamRows = static_cast<size_t>(nMaxBeam) + 1;
    const auto colRows = static_cast<size_t>(nMaxCol) + 1;
    // Only ever larger: value-initialised new rows are zero.
    if (WorkBeam.size() < beamRows) WorkBeam.resize(beamRows);
    // Each vector is tested separately because their lengths can differ: FrameSlot may already
    // have grown WorkBeam beyond this size, and an unconditional resize would cut it back. Growing
    // can move the rows, so references to them must not be held across this call.
    if (BeamInfo.size() < beamRows) BeamInfo.resize(beamRows);
    if (WorkCol.size() < colRows) WorkCol.resize(colRows);
    if (ColumnInfo.size() < colRows) ColumnInfo.resize(colRows);
    return kGrowOk;
}

void ResetModel(int32_t nKeep) {
    const ResetModelHooks& hooks = ResetHooks();
    // The member tables must hold rows 0..capacity before they are cleared.
    GrowCapacity(0, 0);

    Call(hooks.ResetDocument);
    nFirstPage = 1;
    ResetGrid();
    ResetPlacedMembers();
    ResetFloorFramings();
    ResetSectionLists();
    // A list is skipped when nKeep names it; a value outside ResetKeep matches neither test and
    // both lists are cleared.
    if (nKeep != kResetKeepSubBeam && nKeep != kResetKeepBoth) ResetSubBeamList();
    if (nKeep != kResetKeepSlab && nKeep != kResetKeepBoth) ResetSlabList();
    ResetLoadLists();
    ResetFloorHeader();
    ResetGlobalOpt();
    ResetFloorTables();
    ResetMatOpt();
    // Comes after GlobalOpt and MatOpt have been filled, so those fills cannot undo anything it
    // sets there.
    SetRouteDefaults(-1);
    ResetHiBarMats();
    ResetLoadOptions();
    ResetCounts(nKeep);
    ResetUltimateConditions();
    ResetReportAndEnergy();
    ResetChangeCounters();
    Call(hooks.ResetEditingState);
    ResetRunValues();
    Call(hooks.SyncOverView);
    ResetRunState();
    ResetMessages();
    ResetWallLists();
    ResetBracesAndConditions();
    ResetFootings();
    ResetDerivedTables();
    // Must follow ResetGrid, which clears the names, spans and node items written here, and
    // ResetFloorTables and the other fills, so that the building is laid on cleared tables.
    LayMinimalBuilding();
    Call(hooks.ResetView);
    // The current floor is set before UpdateFloor, since floor 0 is the one floor the minimal
    // building has.
    nCurKai = 0;
    nLastSubBeamMark = -1;
    nLastSlabMark = -1;
    UpdateFloor();
    Call(hooks.UpdateStatusBar);
}

} // namespace kv6
