/*
 * Gives the model's global tables their storage and brings them to a known state. ResetModelTables
 * clears the grid, the lists, the settings, the counts and the footings in turn, then writes the
 * default building over the cleared grid. BeamInfo and BeamWork start without rows and get them
 * from GrowBeamCapacity, so that has to run before a beam row is touched. StartWorkBase sets the
 * base path from which FloorFileName and WorkFileName build their names, so it comes before them.
 */
#include "walltype/core/ZelEditW0.h"

#include "common/BuildingNames.h"
#include "platform/Version.h"
#include "walltype/core/PrintSettings.h"

#include <algorithm>
#include <span>

namespace kvw2 {

std::array<QString, kAxisNameCount> JikuKaiName;
std::array<float, 3 * kSpanRow> SpanLen{};
std::array<int32_t, 3> JikuKaiNum{-1, -1, -1};
std::array<float, 2 * kMaxAxis> AxisPos{};

std::array<std::array<uint8_t, 2>, kMaxFloor> KaiKind{};
std::array<std::array<int16_t, 6>, kMaxFloor> KaiLoad{};
std::array<std::array<int32_t, 6>, kMaxFloor> KaiLoad2{};
std::array<float, kMaxFloor> KaiLevel{};
std::array<uint8_t, 924> KaiStory{};
std::array<std::array<uint8_t, 200>, kMaxFloor> KaiWeight{};

std::array<int16_t, 39> GlobalOpt{};
std::array<int16_t, 39> MatOpt{};
std::array<int16_t, 6> SnowOpt{};
std::array<int16_t, 9> BetaOpt{};
int32_t nCalcOpt = 0;
bool bStdReport = false;
QString strProjectName;
std::array<bool, kPrnItemCount> PrnItem{};

int32_t nCurKai = 0;
std::array<int16_t, 35> KaiBasic{};
std::array<std::array<GridPoint, kMaxAxis>, kMaxAxis> NodeInfo{};
int32_t nMaxBeam = kDefaultMaxBeam;
std::vector<BeamRow> BeamInfo;
int16_t nBeamInfo = -1;
std::array<SubFrame, kSlabInfoCount> SlabInfo{};
int16_t nSlabInfo = -1;
std::array<std::array<int16_t, 5>, kSpanListCount> SpanList{};
int16_t nSpanList = -1;
std::array<std::array<std::array<int32_t, 8>, kMaxAxis>, kMaxAxis> NodeView{};
int16_t nBeamCount = 0;
int16_t nSpanFramed = 0;
int16_t nSpanOverflow = 0;
std::array<std::array<int16_t, 45>, kListCount> BeamList{};
int16_t nBeamList = -1;
QStringList BeamName;
std::array<BeamLoad, kListCount> MemberLoad{};
int16_t nMemberLoad = -1;

std::array<std::array<int16_t, 20>, kListCount> SubBeamList{};
int16_t nSubBeamList = -1;
QStringList SubBeamName;
std::array<SlabLoad, kListCount> SlabList{};
int32_t nSlabList = -1;
QStringList SlabName;
std::array<std::array<int16_t, 9>, kWallList1Rows> WallList1{};
// Rows in use count from 1 here, so 0 is the empty state, not -1 as for the lists that start at
// row 0.
int32_t nWallList1 = 0;
std::array<std::array<int16_t, 9>, kWallList2Rows> WallList2{};
int32_t nWallList2 = 0;
std::array<FootB, kFootBCount> FootBList{};
int32_t nFootBMax = 0;
QStringList WallName;
const std::array<QString, 12> BarSizeName{"D10", "D13", "D16", "D19", "D22", "D25",
                                          "D29", "D32", "D35", "D38", "D41", "高強度"};
const std::array<QString, 9> WallBarSizeName{"D10", "D10D13", "D13", "D13D16", "D16",
                                             "D16D19", "D19", "D22", "D25"};

int32_t nModify = 0, nModGeom = 0, nModMemb = 0, nModPre = 0, nModCalc = 0, nModStr = 0, nModMat = 0;
bool bRsltPre = false, bRsltCalc = false, bRsltStr = false, bRsltMat = false;
int16_t bCalcFromStart = 0;
int32_t nCalcStartDate = 0, nCalcStartTime = 0, nCalcEndDate = 0, nCalcEndTime = 0;
std::array<std::array<int32_t, 5>, kMsgCount> MsgList{};
int32_t nMsg = 0;
bool bMergeMsg = false;
bool bStrDirNeg = false;

std::array<int16_t, kFrameCount> FrameNo{};
std::array<std::array<FrameNode, kMaxFloor>, kMaxAxis> FrameData{};
std::array<int32_t, 20> FrameInfo{};
int32_t nFramePosMax = 0;
bool bFrameY = false;
std::array<std::array<std::array<int32_t, 6>, kMaxAxis>, kFrameCount> FramePosData{};
std::array<std::array<std::vector<int32_t>, kMaxFloor>, kFrameCount> FrameSeg;
std::vector<WorkForBeam> BeamWork;
std::vector<TWallBeam> WallBeamData;
std::vector<TWallCol> WallColData;
int32_t nW2Num = 0;

std::array<int32_t, 2 * kMaxAxis> AxisPix{};
QStringList NodeLoadName;
std::array<float, kMaxFloor> KaiItem4{};
std::array<int32_t, 6> BldTotal{};
int32_t nFrameSegMax = 0, nWallBeam = 0, nWallCol = 0, nWallColMain = 0, nMatWallBeam = 0, nMatWallCol = 0;
int32_t nCurBeamMark = 0, nCurSubBeamMark = -1, nCurSlabMark = -1;
bool bOverViewOpen = false, bListEditOpen = false;
int16_t nMouseStat = 0;
QString strAppTitle;
bool bDebugMode = false;
bool bProfile = false;
int32_t nCommentValid = 0;
int32_t nBeamGroup = 0;
int32_t nWeightRC = 2400;
int32_t nEchoLine = 0;
int32_t nKaiFileVer = 14;
// Blue sits above green and red: 3C blue, 14 green, DC red, which is RGB (220, 20, 60).
int32_t HighlightColor = 0x003C14DC;

kv::TBinaryFile FileVar1;
kv::TBinaryFile FileVar2;
QString strExeDir, strWorkDir, strWorkBase, strProgDir;
QString strEchoFile, strCommentFile, strCommentSave;
QStringList PageIndexList;

QString FloorFileName(int n) {
    return kv::FloorFileName(strWorkBase, n);
}

QString WorkFileName(int n) {
    return kv::WorkFileName(strWorkBase, n);
}

void NumberFrames() {
    const std::span<const QString> names(JikuKaiName);
    // The name counts are the highest index plus one: the default building's nx = 1 passes two
    // names from item 0, and ny = 1 two names from item 51. The clamp keeps each part within its
    // own block of 51 names, and -1 gives an empty span.
    const int nx = std::clamp(JikuKaiNum[0], -1, kMaxAxis - 1);
    const int ny = std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1);
    kv::NumberFrames(names.subspan(0, nx + 1), names.subspan(kYAxisNameBase, ny + 1), FrameNo);
}

BeamRow EmptyBeamRow() {
    BeamRow row{};
    // References into lists take -1 because row 0 of a list is a real row; a zeroed item would
    // point at the first entry.
    row[kBeamMark] = -1;
    row[kBeamWall] = -1;
    row[kBeamWall9] = -1;
    row[kBeamLoad] = -1;
    row[kBeamWeight] = 100;
    return row;
}

// An empty floor-framing pattern: no divisions, no sub-beams, no slab marks.
SubFrame EmptyPattern() {
    SubFrame p{};
    p.Data[23] = -1;
    for (auto& b : p.Beam) {
        b.fill(0);
        b[0] = b[1] = b[2] = -1;
        b[8] = -1;
    }
    p.Slab.fill(-1); // the byte 255
    return p;
}

namespace {

// Axes and the grid.
void ResetGridTables() {
    for (int i = 0; i < kMaxAxis; ++i)
        for (int row = 0; row < 3; ++row) {
            // X axes, Y axes and floors each take a block of 51 in both arrays, so one index
            // serves the two: row 2 with i = 0 is item 102, the first floor name.
            JikuKaiName[row * kSpanRow + i].clear();
            SpanLen[row * kSpanRow + i] = 0.0f;
        }
    for (auto& column : NodeInfo)
        for (GridPoint& g : column) {
            g.fill(0);
            g[kNodeColumn] = g[kNodeBeamX] = g[kNodeBeamY] = g[kNodeFraming] = -1;
            g[kNodeLoad] = -1;
        }
    for (BeamRow& row : BeamInfo) row = EmptyBeamRow();
    SlabInfo.fill(EmptyPattern());
    for (auto& s : SpanList) s.fill(0);
}

// The lists; the sub-beam and the slab lists unless kept.
void ResetBuildingLists(bool keepSlabs, bool keepSubBeams) {
    BeamName.clear();
    for (auto& row : BeamList) {
        row.fill(0);
        std::fill(row.begin(), row.begin() + 7, int16_t(-1));
    }
    // Rows, names and the count nSubBeamList belong together. ResetCountsAndRunState tests the
    // same flag, so both functions must be given equal values or the count would not match the
    // rows.
    if (!keepSubBeams) {
        SubBeamName.clear();
        for (auto& row : SubBeamList) {
            row.fill(-1);
            row[8] = 4;
            row[9] = 0;
            std::fill(row.begin() + 10, row.begin() + 16, int16_t(200));
            row[16] = 2200;
            row[17] = 1;
        }
    }
    if (!keepSlabs) {
        SlabName.clear();
        for (SlabLoad& s : SlabList) {
            s.Mark.fill(-1);
            s.Wind = 0;
            s.WindLoad.fill(0);
            s.Thick = 0;
        }
    }
    // The load list is emptied by its count and the UserNum of each row; whatever else a row holds
    // is left as it was, so read rows only up to nMemberLoad.
    nMemberLoad = -1;
    for (BeamLoad& m : MemberLoad) m.UserNum = -1;
}

// The floor header and the building settings.
void ResetBuildingSettings() {
    KaiBasic.fill(0);
    // nWeightRC is the unit weight x 100, so 2400 means 24. The items are 16-bit, which limits it
    // to 32767. The reset does not touch nWeightRC itself, so a value set earlier carries over
    // into the next building.
    KaiBasic[kBasicColumnWeight] = KaiBasic[kBasicWeightRC] = KaiBasic[kBasicWallWeight] =
        KaiBasic[kBasicSubBeamWeight] = static_cast<int16_t>(nWeightRC);
    KaiBasic[kBasicFc] = 21;
    KaiBasic[kBasicFireCover] = 1;
    KaiBasic[kBasicSteelBeamFactor] = 100;
    KaiBasic[kBasicStdSlab] = -1;
    for (int i : {14, 15, 16, 17, 20, 21, 22, 23}) KaiBasic[i] = 100;
    GlobalOpt.fill(0);
    GlobalOpt[kOptGroundType] = 1;
    GlobalOpt[kOptZoneFactor] = 1000;
    GlobalOpt[kOptC0X] = 200;
    GlobalOpt[kOptC0Y] = 200;
    for (int i : {11, 12, 14, 16, 17}) GlobalOpt[i] = 1;
    GlobalOpt[kOptSnowLong] = 70;
    GlobalOpt[kOptSnowShort] = 35;
    // All nine floors get defaults, also those above the default building's single floor, so that
    // a floor added later does not start with the former building's kind, loads or beam depth.
    for (int f = 0; f < kMaxFloor; ++f) {
        KaiKind[f] = {1, 1};
        KaiLoad[f].fill(0);
        KaiLoad[f][kLoadY0X] = KaiLoad[f][kLoadY0Y] = 500;
        KaiLoad2[f].fill(0);
        KaiLevel[f] = 0.0f;
    }
    PrnItem.fill(false);
    MatOpt.fill(0);
    for (int i = 3; i <= 10; ++i) MatOpt[i] = 1;
    MatOpt[kMatEccentricity] = 1;
    MatOpt[kMatCover] = 400;
    MatOpt[kMatCoverBase] = 500;
    MatOpt[kMatWallShearN] = MatOpt[kMatBeamShearN] = 200;
    MatOpt[kMatSlabBarDepth] = 40;
    MatOpt[kMatDetailAll] = 1;
    SnowOpt.fill(0);
    SnowOpt[kSnowUnitWeight] = 20;
    BetaOpt.fill(0);
}

// Counts, change counters and the calculation state.
void ResetCountsAndRunState(bool keepSlabs, bool keepSubBeams) {
    // Counts and change counters.
    nBeamCount = 0;
    // This and the other list ends below are highest indices, where 0 would claim that row 0 is in
    // use; nBeamCount above restarts at 0.
    nSpanList = -1;
    nSpanFramed = 0;
    nSpanOverflow = 0;
    nBeamInfo = -1;
    nBeamList = -1;
    nWallBeam = nWallCol = nWallColMain = nFrameSegMax = 0;
    if (!keepSubBeams) nSubBeamList = -1;
    if (!keepSlabs) nSlabList = -1;
    nW2Num = 0;
    nModify = nModGeom = nModMemb = nModPre = nModCalc = nModStr = nModMat = 0;

    // Calculation state.
    bRsltPre = bRsltCalc = bRsltStr = bRsltMat = false;
    nMatWallBeam = nMatWallCol = 0;
    nCalcOpt = 0;
    nCalcStartDate = nCalcStartTime = nCalcEndDate = nCalcEndTime = 0;
    bCalcFromStart = 0;
    bStdReport = false;
    bMergeMsg = false;
    nMsg = 0;
    for (auto& m : MsgList) m.fill(-1);
    bStrDirNeg = false;
}

// Wall bars, footings, node loads.
void ResetWallsAndFootings() {
    nWallList1 = nWallList2 = 0;
    // The two lists have 11 and 21 rows and so different array types; viewing both as spans lets
    // one loop give them the same row defaults.
    for (const std::span<std::array<int16_t, 9>> list :
         {std::span<std::array<int16_t, 9>>(WallList1), std::span<std::array<int16_t, 9>>(WallList2)})
        for (auto& row : list) {
            row.fill(0);
            row[5] = 2;
            row[6] = 1;
        }
    bProfile = false;
    nEchoLine = 0;
    nCommentValid = 0;
    nFootBMax = 0;
    for (FootB& f : FootBList) {
        f.Name.clear();
        f.Data.fill(0);
        // Item 7 is the distance from the concrete face to the centroid of the tension bars. It
        // starts at 80 even though item 0 = 0 marks the footing as not in use.
        f.Data[7] = 80;
    }
    nBeamGroup = 0;
    NodeLoadName.clear();
}

// The default building: one span of 5000 mm each way on floor Z1.
void SetDefaultBuilding() {
    JikuKaiNum = {1, 1, 0};
    JikuKaiName[0] = QStringLiteral("X1");
    JikuKaiName[1] = QStringLiteral("X2");
    JikuKaiName[kYAxisNameBase] = QStringLiteral("Y1");
    JikuKaiName[kYAxisNameBase + 1] = QStringLiteral("Y2");
    JikuKaiName[kFloorNameBase] = QStringLiteral("Z1");
    // Span item i lies between axes i - 1 and i, so the single X span is item 1 and the single Y
    // span is item 51 + 1 = 52; items 0 and 51 stay 0.
    SpanLen[1] = 5000.0f;
    SpanLen[kSpanRow + 1] = 5000.0f;
    NodeInfo[0][0][kNodeValue] = 1;
    NodeInfo[1][0][kNodeValue] = 2;
    NodeInfo[0][1][kNodeValue] = 3;
    NodeInfo[1][1][kNodeValue] = 4;
    nCurKai = 0;
    nCurSubBeamMark = -1;
    nCurSlabMark = -1;
}

} // namespace

void ResetModelTables(int nKeep) {
    const bool keepSlabs = nKeep == 1 || nKeep == 3;
    const bool keepSubBeams = nKeep == 2 || nKeep == 3;
    // A new building's report begins at page 1.
    nFirstPage = 1;
    ResetGridTables();
    ResetBuildingLists(keepSlabs, keepSubBeams);
    ResetBuildingSettings();
    ResetCountsAndRunState(keepSlabs, keepSubBeams);
    ResetWallsAndFootings();
    // Has to follow ResetGridTables, which clears the axis names, spans and grid points that this
    // step writes.
    SetDefaultBuilding();
}

void GrowBeamCapacity(int nBeam) {
    // The capacity only grows: with nMaxBeam at 300, a request of 120 gives 301 rows and one of
    // 500 gives 501, the extra row because beams are indexed 0 to nMaxBeam. Resizing can move the
    // storage, so pointers and references to rows must not be held across this call.
    nMaxBeam = std::max(nMaxBeam, nBeam);
    const std::size_t rows = static_cast<std::size_t>(nMaxBeam) + 1;
    BeamWork.resize(rows);
    BeamInfo.resize(rows, EmptyBeamRow());
}

bool StartWorkBase(kv::TWorkBase& base, QString* error, int secondsOfDay) {
    // The claim comes first so that a failure returns before a path has changed; the former
    // strWorkBase and file names then stay in force.
    if (!base.Claim(error, secondsOfDay)) return false;
    strWorkDir = base.Folder();
    strWorkBase = base.BasePath();
    strCommentFile = strWorkBase + QStringLiteral("_0.txt");
    strEchoFile = strWorkBase + QStringLiteral("_1.txt");
    strCommentSave = strWorkBase + QStringLiteral("_2.txt");
    return true;
}

// Without KVW2_VERSION_TEXT at build time, version keeps whatever the caller put there. The macro
// must expand to a string literal, since QStringLiteral takes nothing else.
void GetExeVersion(QString& version) {
#ifdef KVW2_VERSION_TEXT
    kv::TakeVersionText(QStringLiteral(KVW2_VERSION_TEXT), version);
#else
    (void)version;
#endif
}

} // namespace kvw2
