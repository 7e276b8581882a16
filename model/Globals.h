#pragma once
// KV6's building model: one set of global tables that every part of the
// program reads and writes directly, and the record types they hold.
//
// Conventions of every table here:
// - Array sizes keep the documented index ranges: a table of entries 0..50 has
//   51 entries, indexed 0..50 directly. Every table is 0-based; none of them
//   has a non-zero lower bound. Lists that are "filled from index 1"
//   (WallOnSlab, WallList1..3, BraceList, BaseList, FootAList, FootBList)
//   keep index 0 empty and their counts hold the number of entries.
// - Every other count holds the highest index in use: -1 empty, 0 one entry.
// - Integer widths: int16_t for the 16-bit items, int32_t for the 32-bit ones,
//   float for the 4-byte reals, uint8_t for bytes. -1 marks "none" in every
//   index-valued item.
// - Multi-dimensional tables are nested std::array in the written order, so
//   NodeInfo[ix][iy][item], SpanLen[row][k], AddCond2[table][floor][dir].
// - Lengths are millimetres; steel section sizes are tenths of a millimetre.
// Starting values come from ResetModel (model/ResetModel.h).
#include "common/BuildingLength.h"
#include "common/Records.h"
#include "model/TableItems.h"
#include "platform/BinaryFile.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kv6 {

using kv::BeamLoad;
using kv::SlabLoad;
using kv::SubFrame;
using kv::SubFrameWork;

// ---------------------------------------------------------------------------
// Fixed capacities
// ---------------------------------------------------------------------------
inline constexpr int kMaxAxis = 51;        // axes a direction (indices 0..50)
inline constexpr int kMaxFloor = 51;       // floors (indices 0..50)
inline constexpr int kAxisNameCount = 153; // X axes 0..50, Y axes 51..101, floors 102..152
inline constexpr int kYAxisNameBase = 51;
inline constexpr int kFloorNameBase = 102;
// The bound of spans and storey heights (common/BuildingLength.h).
using kv::IsBuildingLength;
using kv::kMaxBuildingLength;
inline constexpr int kFrameCount = 102;    // frame indices 0..101
inline constexpr int kSlabInfoCount = 201; // floor-framing patterns 0..200
inline constexpr int kSpanListCount = 201; // spans 0..200
inline constexpr int kListCount = 51;      // section and load lists 0..50
inline constexpr int kNodeLoadCount = 201; // node loads 0..200
inline constexpr int kMsgListCount = 101;  // check messages, entries 1..100 used

// Default per-floor capacities of placed girders and columns.
inline constexpr int32_t kDefaultMemberCapacity = 300;

// ---------------------------------------------------------------------------
// Record types
// ---------------------------------------------------------------------------

// Grid point of NodeInfo, 30 SmallInt: [0] column row in ColumnInfo, [1]
// girder row toward +X, [2] toward +Y in BeamInfo, [3] floor-framing pattern
// of the span whose lower-left corner this is (all -1 none); [4] node state
// (-1 no node, 0 node, >0 node on a cantilever-tip axis); [5], [6] X and Y
// offset of a moved node (mm); [7] move direction 1..8 (>0 moved); [8] node
// number; [9] NodeLoadList entry (-1 none); [10] support condition code;
// [11], [12] support spring, whole part and thousandths; [14] column output
// designation; [15], [16] X and Y girder output designations; [17] height
// offset (mm, up positive); [18], [19] second pair of girder designations;
// [20], [21] continuity flags of the X and Y girder.
using GridPoint = std::array<int16_t, 30>;

// Placed column row of ColumnInfo, 35 SmallInt (item 0 = -1: row free):
// [0] ColumnName entry, [1] member number (W3 record), [2] MemberLoad entry
// (-1 none), [3] its direction, [5] section rotation (1/100 degree), [24..29]
// -1 when not set, [30] foundation kind (1 FootAList, 2 FootBList), [31] its
// entry.
using ColumnRow = std::array<int16_t, 35>;

// Placed girder row of BeamInfo, 50 SmallInt (item 0 = -1: row free):
// [0] BeamName entry, [1] length in grid intervals, [2] wall (-1 none, kinds
// 0..6), [3] wall thickness (mm), [5], [6] and [16], [17] offset and width of
// the two openings (mm), [9] brace (-1 none), [11] MemberLoad entry (-1 none),
// [12] member number (W2 record), [15] WallList3 entry, [24], [25] joint kinds
// at start and end, [26], [27] their rotational springs, [29] 1 = opening
// distances from the axis, [41..43] -1 when not set.
using BeamRow = std::array<int16_t, 50>;

// Link record of NodeView, 8 Integers, rebuilt by UpdateFloor: [0] a column
// stands here; [1], [2] pixel position on the plan; [3] a girder leaves
// toward +X, [4] toward +Y; [5] one arrives from -X, [6] from -Y; [7] lower-
// left corner of a span. The editor marks a selection by the value 2.
using LinkRecord = std::array<int32_t, 8>;

// One frame position and floor, 20 Integers: [0] position along the frame
// (mm), [1] node state, [2] girder (frame-local index after CheckFrame), [3]
// its member number, [4] its length in positions, [5] column up from here,
// [6] its member number, [7] its length in floors, [8] node number, [9]
// girder and [10] column section index in WallName, [11] cantilever kind,
// [12] member ends at the node, [13] support code, [14] vertical offset, [15]
// node number of the sameness partner, [16] ColumnInfo row, [17] BeamInfo
// row, [18] continuity flag, [19] length of the continuous run.
using FrameNode = std::array<int32_t, 20>;

// Per-point work record of the calculation, 31 Single (124 bytes).
using NodeWorkRecord = std::array<float, 31>;

static_assert(sizeof(GridPoint) == 60);
static_assert(sizeof(ColumnRow) == 70);
static_assert(sizeof(BeamRow) == 100);
static_assert(sizeof(LinkRecord) == 32);
static_assert(sizeof(FrameNode) == 80);
static_assert(sizeof(NodeWorkRecord) == 124);

// File widths of the text fields of the list records (bytes of code page 932).
inline constexpr int kNodeLoadTextBytes = 21;
inline constexpr int kHiBarMatTextBytes = 8;
inline constexpr int kBraceSectionTextBytes = 21;
inline constexpr int kBaseSectionTextBytes = 31;
inline constexpr int kFootTextBytes = 11;

// Node load.
struct NodeLoad {
    QString Comment;
    int32_t PLoad;
    int32_t XLoad;
    int32_t YLoad;
    int32_t PLoadX;
    int32_t PLoadY;
    int32_t XLoadV;
    int32_t XLoadM;
    int32_t YLoadV;
    int32_t YLoadM;
    int32_t Flag;
    int32_t MLoadX;
    int32_t MLoadY;
};

// Per-girder calculation work record.
struct WorkForBeam {
    std::array<int16_t, 36> Data;     // the girder data part of W2
    std::array<float, 17> Rslt;       // results shown on the plan
    std::array<int16_t, 36> RsltView; // check results, -1 none
};

// Per-column calculation work record.
struct WorkForCol {
    std::array<int16_t, 28> Data; // the column data part of W3
    std::array<float, 19> Rslt;
    std::array<int16_t, 30> RsltView;
};

struct WindForBeam {
    std::array<int16_t, 36> Data;
    std::array<float, 65> Rslt; // the 260-byte wind result record
    std::array<int16_t, 14> RsltView;
};

struct WindForCol {
    std::array<int16_t, 28> Data;
    std::array<float, 95> Rslt; // the 380-byte wind result record
    std::array<int16_t, 10> RsltView;
};

// Girder record of the ultimate-capacity calculation (one per frame-local
// girder of the current frame).
struct WorkForBeamEx {
    std::array<int16_t, 96> Data; // items 0..94 from the member-strength file
    std::array<float, 110> Rslt;
    std::array<int16_t, 16> DataSRC; // items 0..14, SRC extension
};

// Column record of the ultimate-capacity calculation.
struct WorkForColEx {
    std::array<int16_t, 96> Data; // items 0..94
    std::array<float, 200> Rslt;
    std::array<int16_t, 26> DataSRC; // items 0..24
};

// High-strength shear-bar material.
struct HiBarMat {
    QString Name;
    std::array<int32_t, 8> Data;
};

struct BraceSection {
    QString Comment;
    std::array<int32_t, 6> Data;
};

// Exposed column-base section; Res1 and Res2 are the short-term and the
// ultimate strength points (kN, kN.m).
struct BaseSection {
    QString Comment;
    std::array<int32_t, 15> Data;
    std::array<std::array<float, 4>, 5> Res1;
    std::array<std::array<float, 4>, 5> Res2;
};

struct FootA {
    QString Name;
    std::array<int32_t, 15> Data;
};

struct FootB {
    QString Name;
    std::array<int32_t, 15> Data;
};

// Check-message list entry, five SmallInt in this order.
struct MsgEntry {
    int16_t Code;  // message code; 999 marks an overflowing list
    int16_t Dir;   // 0 X frame, 1 Y frame, -1 none; >= 1002 merged: Dir - 1000 reports
    int16_t Frame; // axis of the frame, -1 none
    int16_t Floor; // floor index, -1 none
    int16_t Axis;  // crossing axis, -1 none
};
static_assert(sizeof(MsgEntry) == 10);

// Story shear-drift table of one push-over run: [step][floor][value].
using QDTable = std::vector<std::vector<std::array<float, 4>>>;

// ---------------------------------------------------------------------------
// Axes and floors (building-wide)
// ---------------------------------------------------------------------------
extern std::array<int32_t, 3> JikuKaiNum;                     // highest X axis, Y axis, floor index
extern std::array<QString, kAxisNameCount> JikuKaiName;       // X 0..50, Y 51..101, floors 102..152
extern std::array<std::array<float, kMaxAxis>, 3> SpanLen;    // X spans, Y spans, storey heights (mm)
extern std::array<float, 102> AxisPos;                        // X axes 0..50, Y axes 51..101 (mm)
extern std::array<std::array<uint8_t, 2>, kMaxFloor> KaiKind; // floor kind, framing
extern std::array<float, kMaxFloor> KaiLevel;                 // standard girder depth (mm)
extern std::array<std::array<int16_t, 6>, kMaxFloor> KaiLoad;
extern std::array<int32_t, 2 * kMaxFloor> KaiLoad2; // two per floor: floor f at 2f, 2f + 1
extern std::array<std::array<float, 31>, kMaxFloor> KaiStory;
extern std::array<std::array<uint8_t, kMaxAxis>, kMaxAxis> KaiJikuFlag; // [ix][iy]
extern int16_t nOptB; // number of node-sameness designations

// ---------------------------------------------------------------------------
// Current floor tables (swapped with the floor model file)
// ---------------------------------------------------------------------------
extern std::array<int16_t, 35> KaiBasic;
extern std::array<std::array<GridPoint, kMaxAxis>, kMaxAxis> NodeInfo; // [ix][iy]
extern std::vector<ColumnRow> ColumnInfo;                              // rows 0..nMaxCol
extern int16_t nColumnInfo;
extern std::vector<BeamRow> BeamInfo; // rows 0..nMaxBeam
extern int16_t nBeamInfo;
extern std::array<SubFrame, kSlabInfoCount> SlabInfo;
extern int16_t nSlabInfo;
extern std::array<std::array<int16_t, 5>, kSpanListCount> SpanList; // X from, X to, Y from, Y to, -
extern int16_t nSpanList;
extern std::array<std::array<int16_t, 55>, kListCount> ColumnList;
extern int16_t nColumnList;
extern std::array<std::array<int16_t, 45>, kListCount> BeamList;
extern int16_t nBeamList;
extern QStringList ColumnName;
extern QStringList BeamName;
extern std::array<BeamLoad, kListCount> MemberLoad;
extern int16_t nMemberLoad;
extern std::array<NodeLoad, kNodeLoadCount> NodeLoadList;
extern int16_t nNodeLoad;
extern std::array<std::array<int16_t, 5>, kListCount> WallOnSlab; // used from 1
extern int16_t nWallOnSlab;                                       // number of entries

// Derived current-floor data (UpdateFloor)
extern std::array<std::array<LinkRecord, kMaxAxis>, kMaxAxis> NodeView; // [ix][iy]
extern int16_t nColumnNum;                                              // grid points with a column
extern int16_t nBeamNum;                                                // girders
extern int16_t nSpanSlab;     // spans whose lower-left point carries a pattern
extern int16_t nSpanOverflow; // rectangles that qualified as spans after SpanList was full
extern int32_t nModMemb;      // member edits since the last UpdateFloor

// ---------------------------------------------------------------------------
// Building-wide lists and settings
// ---------------------------------------------------------------------------
extern std::array<std::array<int16_t, 20>, kListCount> SubBeamList;
extern int16_t nSubBeamList;
extern QStringList SubBeamName;
extern std::array<SlabLoad, kListCount> SlabList;
extern int16_t nSlabList;
extern QStringList SlabName;
extern std::array<HiBarMat, 4> HiBarMatList;   // bar codes 101..104
extern int16_t nHiBarMat;                      // number of entries (0..n - 1)
extern std::array<BraceSection, 21> BraceList; // used from 1
extern int16_t nBraceList;
extern std::array<BaseSection, 21> BaseList; // used from 1
extern int32_t nBaseList;
extern std::array<FootA, 31> FootAList; // used from 1
extern std::array<FootB, 31> FootBList; // used from 1
extern int16_t nFootA;                  // entries 1..nFootA
extern int16_t nFootB;
extern std::array<std::array<int16_t, 15>, 11> WallList1; // used from 1
extern int16_t nWallList1;
extern std::array<std::array<int16_t, 15>, 21> WallList2; // used from 1
extern int16_t nWallList2;
extern std::array<std::array<int16_t, 25>, 201> WallList3; // used from 1
extern int16_t nWallList3;
extern QStringList WallName;              // section names the frames use
extern std::array<int16_t, 39> GlobalOpt; // route of X and Y at 16, 17
extern std::array<int16_t, 120> MatOpt;
extern std::array<int16_t, 6> WindOpt;
extern std::array<int16_t, 6> SnowOpt; // [0] snow on
extern std::array<int16_t, 9> BetaOpt;
extern std::array<int32_t, 40> CalcCond;  // 160-byte block
extern std::array<int32_t, 60> CalcCond2; // 240-byte block
extern std::array<int16_t, 24> DesignOptA;
extern int16_t nCalcOpt; // calculation level 0..4
extern int16_t nOptA;    // construction type of the above-ground floors (-1 mixed)

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------
extern std::array<std::array<FrameNode, kMaxAxis>, kMaxAxis> FrameData;
extern std::array<int32_t, 20> FrameSummary;
extern std::array<int16_t, kFrameCount> FrameNo; // frame index -> running number, 0 none
extern int32_t nStrStat;                         // direction of the frame in FrameData: 0 X, 1 Y
extern int32_t nStepNum;                         // highest position index of that frame

// ---------------------------------------------------------------------------
// Work arrays and capacities
// ---------------------------------------------------------------------------
extern int32_t nMaxBeam;                  // girder rows 0..nMaxBeam per floor
extern int32_t nMaxCol;                   // column rows 0..nMaxCol per floor
extern std::vector<WorkForBeam> WorkBeam; // nMaxBeam + 1 entries
extern std::vector<WorkForCol> WorkCol;   // nMaxCol + 1 entries
extern std::vector<WindForBeam> WindBeam;
extern std::vector<WindForCol> WindCol;
extern std::array<std::array<NodeWorkRecord, kMaxAxis>, kMaxAxis> NodeWork;

// Member numbering
extern int32_t nW4Num; // grid points of the building (W4 records)
extern int32_t nW3Num; // numbered columns (W3)
extern int32_t nW2Num; // numbered girders (W2)

// ---------------------------------------------------------------------------
// Change counters and results-valid flags
// ---------------------------------------------------------------------------
extern int32_t nModify;  // every change of the document (save question)
extern int32_t nModGeom; // changes of the current floor (its file must be written)
extern int32_t nModPre;
extern int32_t nModCalc;
extern int32_t nModStr;
extern int32_t nModMat;
extern int32_t nModEx;
extern int32_t nModRep;
extern int32_t nModEng;
extern bool bRsltPre;
extern bool bRsltCalc;
extern bool bRsltStr;
extern bool bRsltMat;
extern bool bRsltEx;
extern bool bRsltRep;
extern bool bRsltEng;

// ---------------------------------------------------------------------------
// Paths and files
// ---------------------------------------------------------------------------
extern QString strWorkBase; // work base path: <temp>/kvpro2/KVE<seconds>
extern QString strWorkDir;  // work folder
extern QString strProgDir;  // user's data folder
extern QString strExeDir;   // program folder
extern int16_t nKaiFileVer; // layout version of the floor records being read (302 at start)
// The two shared untyped files through which the floor files, the work files
// and the data file are read (FileVar1) and written (FileVar2); each routine
// opens and closes the one it uses.
extern kv::TBinaryFile FileVar1;
extern kv::TBinaryFile FileVar2;

// ---------------------------------------------------------------------------
// Current floor and document
// ---------------------------------------------------------------------------
extern int32_t nCurKai;    // current floor
extern int16_t nProgVer;   // program build number written in the data file
extern int32_t nFirstPage; // first page number of the report
extern float CalcOneSlabParam;

// Settings of the registry that the model reset reads (the settings loader
// fills them): unit weight of reinforced concrete x 100, and the wind
// defaults of a new building.
extern int32_t nWeightRC;
extern int16_t DefWind1;
extern int16_t DefWind2;
extern int16_t DefWind3;
extern int16_t DefWind4;

// Marks last chosen in the floor-framing editor (-1 none).
extern int32_t nLastSubBeamMark;
extern int32_t nLastSlabMark;

// ---------------------------------------------------------------------------
// Calculation run values kept with the document
// ---------------------------------------------------------------------------
extern int16_t nZWall;                                    // records of W8
extern int16_t nJudgeStat;                                // 1 once RouteJudge and RouteJudge2 are filled
// Route judgement of this session's last stress run (not kept in the
// document): 1 judged, -1 refused (mixed framings or height), 0 not reached.
extern int16_t nRouteStat;
extern int32_t nMaxBeamData1;                             // largest girder work value of the self-weight step
extern std::array<std::array<int32_t, 16>, 2> RouteJudge; // [dir][item]
extern std::array<std::array<std::array<int16_t, 5>, 16>, 2> RouteJudge2; // [dir][item][k]
extern int16_t nBraceMemb;
extern int16_t bAllBasement;
extern int16_t nBeamGroup; // value returned by the tools program
extern int32_t nW67Num;    // size mark of W67 (0 none)
extern int32_t nW68Num;
extern int16_t nW79Num;
extern int16_t nW80Num;
extern int16_t nW81Num;
extern uint8_t bHasProfile;    // W59 has been written
extern int32_t nCalcStartDate; // yyyymmdd
extern int32_t nCalcStartTime; // hhmmss
extern int32_t nCalcEndDate;
extern int32_t nCalcEndTime;
extern int16_t nReCalcMark;                              // 1 after a run from the beginning
extern std::array<std::array<int16_t, 10>, 2> KenteiMax; // [dir][item]
extern std::array<int16_t, 60> RepCond;                  // seismic-diagnosis information
extern std::array<int16_t, 10> AddCond3;                 // energy method
extern std::array<std::array<std::array<int32_t, 10>, 2>, kMaxFloor> AddCond4; // [floor][row][item]
extern std::array<std::array<std::array<int32_t, 2>, 51>, 51> SupportCap;      // [ix][iy]: weight, capacity

// ---------------------------------------------------------------------------
// Ultimate capacity
// ---------------------------------------------------------------------------
extern std::array<int16_t, 60> AddCond; // conditions (InitExCond gives the defaults)
extern std::array<std::array<std::array<int32_t, 2>, kMaxFloor>, 10> AddCond2; // [table][floor][dir]
extern std::array<int16_t, kFrameCount> ExFrameSel; // per frame index, X frames first
extern std::vector<WorkForBeamEx> WorkBeamEx;
extern std::vector<WorkForColEx> WorkColEx;
extern int32_t nExBeamSize; // 630, or 660 with the SRC extension
extern int32_t nExColSize;  // 990, or 1040 with the SRC extension
extern bool bExSRC;
extern QDTable QDTableXP;
extern QDTable QDTableXN;
extern QDTable QDTableYP;
extern QDTable QDTableYN;
extern int32_t nExStep; // lowest floor taken by the ultimate capacity

// ---------------------------------------------------------------------------
// Report settings and texts
// ---------------------------------------------------------------------------
extern std::array<uint8_t, 128> PrnItems; // bytes 1..118 are the item check boxes
extern float PrnScale1;
extern float PrnScale2;
extern int32_t nCurveScale;
extern bool bAllDir;
extern bool bPrnStandard;
extern bool bStrDir;
extern bool bCurveEx;
extern int32_t nCurveScaleEx;
extern int32_t nExScale1;
extern int32_t nExScale2;
extern int32_t nLoadX;
extern int32_t nLoadY;
extern uint8_t bOldNameList;
extern bool bOldOpt;
extern int32_t nOldOpt;
extern QString strProjectName;
extern QString strCommentFile; // <work base>_0.txt
extern QString strCommentSave; // <work base>_2.txt
extern int32_t nHasComment;
extern int32_t nEchoLine;

// ---------------------------------------------------------------------------
// Check messages
// ---------------------------------------------------------------------------
extern std::array<MsgEntry, kMsgListCount> MsgList; // entries 1..100
extern int16_t nMsg;                                // entries in use (0..100)
extern bool bMergeMsg;

} // namespace kv6
