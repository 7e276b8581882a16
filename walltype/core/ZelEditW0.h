#pragma once
// The building model of the wall-type edition: one set of global tables that
// every part of KVW2 reads and writes (main window, dialogs, calculation,
// report).  The tables carry the names of KV6's model tables where they play
// the same role, but they are KVW2's own set with its own shapes and limits:
// 51 axes a direction, 9 floors, grid points of 25 SmallInt, per-floor beam
// section and member load lists.  Only the current floor (nCurKai) is held in
// the plan tables; every floor lives in its own floor file.
//
// A count whose name begins with a lower-case n holds the highest used index
// (-1 = empty) unless said otherwise.  The items of the tables read item by
// item have their names in walltype/core/TableItems.h.
//
// Other units of this edition know some of these tables under further names:
// KaiBeamDepth is KaiLevel (the standard beam depth of each floor), FrameHead
// is FrameInfo (the 20 words after a frame's points), NodeLoadComment is
// NodeLoadName (the node-load comments), nCurBeamEntry is nCurBeamMark (the
// beam section row for new beams) and bProfileValid is bProfile (the
// report information belongs to the open document).
#include "common/Records.h"
#include "platform/BinaryFile.h"
#include "platform/WorkFolder.h"
#include "walltype/core/TableItems.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kvw2 {

using kv::BeamLoad;
using kv::SlabLoad;
using kv::SubFrame;
using kv::SubFrameWork;

// Limits of the model.
inline constexpr int kMaxAxis = 51;           // axes a direction, 0..50
inline constexpr int kMaxFloor = 9;           // floors, 0..8
inline constexpr int kAxisNameCount = 153;    // X 0..50, Y 51..101, floors 102..152
inline constexpr int kYAxisNameBase = 51;     // first Y axis name
inline constexpr int kFloorNameBase = 102;    // first floor name
inline constexpr int kSpanRow = 51;           // SpanLen row length: X, Y, storey heights
inline constexpr int kStoreyHeightBase = 103; // SpanLen item of floor 0's storey height
inline constexpr int kGridItems = 25;         // SmallInt of a grid point
inline constexpr int kBeamItems = 45;         // SmallInt of a placed main beam
inline constexpr int kDefaultMaxBeam = 300;   // nMaxBeam unless the settings say more
inline constexpr int kSlabInfoCount = 201;    // floor-framing patterns of a floor, 0..200
inline constexpr int kSpanListCount = 201;    // spans of a floor, 0..200
inline constexpr int kListCount = 51;         // section and load lists, 0..50
inline constexpr int kFootBCount = 31;        // continuous footings, 0..30
inline constexpr int kWallList1Rows = 11;     // default wall bars, used from row 1
inline constexpr int kWallList2Rows = 21;     // numbered wall bars, used from row 1
inline constexpr int kMsgCount = 101;         // check message slots 0..100
inline constexpr int kFrameCount = 102;       // one frame per axis
inline constexpr int kPrnItemCount = 100;     // report item switches

// One wall beam of the calculation (400 bytes).
struct TWallBeam {
    std::array<uint8_t, 120> Data{};
    std::array<uint8_t, 280> Rslt{};
};
static_assert(sizeof(TWallBeam) == 400);

// One bearing wall panel of the calculation (180 bytes): 20 Integer items
// of data, 25 Single items of results.
struct TWallCol {
    std::array<uint8_t, 80> Data{};
    std::array<uint8_t, 100> Rslt{};
    int32_t DataItem(int i) const { return ItemAt<int32_t>(Data, i); }
    float RsltItem(int i) const { return ItemAt<float>(Rslt, i); }
    void SetDataItem(int i, int32_t v) { PutItem(Data, i, v); }
    void SetRsltItem(int i, float v) { PutItem(Rslt, i, v); }

private:
    template <class T, std::size_t N>
    static T ItemAt(const std::array<uint8_t, N>& a, int i) {
        T v{};
        if (i >= 0 && static_cast<std::size_t>(i + 1) * 4 <= N) std::memcpy(&v, a.data() + i * 4, 4);
        return v;
    }
    template <class T, std::size_t N>
    static void PutItem(std::array<uint8_t, N>& a, int i, T v) {
        if (i >= 0 && static_cast<std::size_t>(i + 1) * 4 <= N) std::memcpy(a.data() + i * 4, &v, 4);
    }
};
static_assert(sizeof(TWallCol) == 180);

// The W2 record of a main beam (68 bytes): Rslt[0] is its slope angle.
struct WorkForBeam {
    std::array<int16_t, 30> Data{};
    std::array<float, 2> Rslt{};
};
static_assert(sizeof(WorkForBeam) == 68);

// One continuous footing: its mark and ten Integer values (0 used, 1 and 2
// the left and right projections, 3 the depth, 4 the embedment, 5 the bar,
// 6 its pitch, 7 the concrete face to the centroid of the tension bars,
// 8 and 9 kept at 0), 40 bytes in the files.
struct FootB {
    QString Name;
    std::array<int32_t, 10> Data{};
};

using GridPoint = std::array<int16_t, kGridItems>;
using BeamRow = std::array<int16_t, kBeamItems>;
using FrameNode = std::array<int32_t, 20>;

// Building geometry.
extern std::array<QString, kAxisNameCount> JikuKaiName;
extern std::array<float, 3 * kSpanRow> SpanLen; // X spans, Y spans, storey heights (mm)
extern std::array<int32_t, 3> JikuKaiNum;       // highest X axis, Y axis, floor
extern std::array<float, 2 * kMaxAxis> AxisPos; // X 0..50, Y 51..101 (mm)

// Per-floor building tables.
extern std::array<std::array<uint8_t, 2>, kMaxFloor> KaiKind; // byte 0: 0 basement, 1 general, 2 penthouse
extern std::array<std::array<int16_t, 6>, kMaxFloor> KaiLoad;
extern std::array<std::array<int32_t, 6>, kMaxFloor> KaiLoad2;
extern std::array<float, kMaxFloor> KaiLevel; // standard beam depth (mm)
extern std::array<uint8_t, 924> KaiStory;     // story table of the floor-list dialog
extern std::array<std::array<uint8_t, 200>, kMaxFloor> KaiWeight;

// Building-wide settings.
extern std::array<int16_t, 39> GlobalOpt;
extern std::array<int16_t, 39> MatOpt;
extern std::array<int16_t, 6> SnowOpt;
extern std::array<int16_t, 9> BetaOpt;
extern int32_t nCalcOpt; // calculation level 0..4
extern bool bStdReport;
extern QString strProjectName;
extern std::array<bool, kPrnItemCount> PrnItem;

// The current floor.
extern int32_t nCurKai;
extern std::array<int16_t, 35> KaiBasic;
extern std::array<std::array<GridPoint, kMaxAxis>, kMaxAxis> NodeInfo; // [x][y]
extern int32_t nMaxBeam;
extern std::vector<BeamRow> BeamInfo; // nMaxBeam + 1 rows
extern int16_t nBeamInfo;
extern std::array<SubFrame, kSlabInfoCount> SlabInfo;
extern int16_t nSlabInfo;
extern std::array<std::array<int16_t, 5>, kSpanListCount> SpanList;
extern int16_t nSpanList;
extern std::array<std::array<std::array<int32_t, 8>, kMaxAxis>, kMaxAxis> NodeView;
extern int16_t nBeamCount;
extern int16_t nSpanFramed;
extern int16_t nSpanOverflow; // rectangles that qualified as spans after SpanList was full
extern std::array<std::array<int16_t, 45>, kListCount> BeamList;
extern int16_t nBeamList;
extern QStringList BeamName;
extern std::array<BeamLoad, kListCount> MemberLoad;
extern int16_t nMemberLoad;

// Building-wide lists.
extern std::array<std::array<int16_t, 20>, kListCount> SubBeamList;
extern int16_t nSubBeamList;
extern QStringList SubBeamName;
extern std::array<SlabLoad, kListCount> SlabList;
extern int32_t nSlabList;
extern QStringList SlabName;
extern std::array<std::array<int16_t, 9>, kWallList1Rows> WallList1;
extern int32_t nWallList1;
extern std::array<std::array<int16_t, 9>, kWallList2Rows> WallList2;
extern int32_t nWallList2;
extern std::array<FootB, kFootBCount> FootBList;
extern int32_t nFootBMax;
extern QStringList WallName;
extern const std::array<QString, 12> BarSizeName;
extern const std::array<QString, 9> WallBarSizeName;

// Calculation state: change counters (0 = nothing changed) and done flags.
extern int32_t nModify, nModGeom, nModMemb, nModPre, nModCalc, nModStr, nModMat;
extern bool bRsltPre, bRsltCalc, bRsltStr, bRsltMat;
extern int16_t bCalcFromStart;
extern int32_t nCalcStartDate, nCalcStartTime, nCalcEndDate, nCalcEndTime;
extern std::array<std::array<int32_t, 5>, kMsgCount> MsgList;
extern int32_t nMsg;
extern bool bMergeMsg;
extern bool bStrDirNeg;

// Frame and member work tables.
extern std::array<int16_t, kFrameCount> FrameNo;
extern std::array<std::array<FrameNode, kMaxFloor>, kMaxAxis> FrameData; // [position][floor]
extern std::array<int32_t, 20> FrameInfo;
extern int32_t nFramePosMax;
extern bool bFrameY;
// Per frame and position 6 four-byte items (item 0 the coordinate, a Single).
extern std::array<std::array<std::array<int32_t, 6>, kMaxAxis>, kFrameCount> FramePosData;
extern std::array<std::array<std::vector<int32_t>, kMaxFloor>, kFrameCount> FrameSeg;
extern std::vector<WorkForBeam> BeamWork; // nMaxBeam + 1 records
extern std::vector<TWallBeam> WallBeamData;
extern std::vector<TWallCol> WallColData;
extern int32_t nW2Num;

// Further tables shared by several units.
extern std::array<int32_t, 2 * kMaxAxis> AxisPix;
extern QStringList NodeLoadName;
extern std::array<float, kMaxFloor> KaiItem4;
extern std::array<int32_t, 6> BldTotal;
extern int32_t nFrameSegMax, nWallBeam, nWallCol, nWallColMain, nMatWallBeam, nMatWallCol;
extern int32_t nCurBeamMark, nCurSubBeamMark, nCurSlabMark;
extern bool bOverViewOpen, bListEditOpen;
extern int16_t nMouseStat;
extern QString strAppTitle;
extern bool bDebugMode;
extern bool bProfile;
extern int32_t nCommentValid;
extern int32_t nBeamGroup;
extern int32_t nWeightRC; // default RC unit weight x 100 (2400)
extern int32_t nEchoLine;
extern int32_t nKaiFileVer;
extern int32_t HighlightColor; // $00BBGGRR

// Files and paths.
extern kv::TBinaryFile FileVar1; // reading floor and work files
extern kv::TBinaryFile FileVar2; // writing them
extern QString strExeDir, strWorkDir, strWorkBase, strProgDir;
extern QString strEchoFile, strCommentFile, strCommentSave;
extern QStringList PageIndexList;

// strWorkBase + "." + n and strWorkBase + ".W" + n.
QString FloorFileName(int n);
QString WorkFileName(int n);

// Fills FrameNo from the axis names (the Y axes first).
void NumberFrames();

// Empties the model tables for a new building (the window's own part of
// the reset is the main window's).  nKeep 0 resets everything; 1 keeps the
// floor load list (SlabList, nSlabList, SlabName); 2 keeps the sub-beam list
// (SubBeamList, nSubBeamList, SubBeamName); 3 keeps both.  Leaves the
// default building: axes X1, X2 and Y1, Y2 5000 mm apart, floor Z1.
void ResetModelTables(int nKeep);

// Raises nMaxBeam to nBeam when that is larger, then sizes BeamWork and
// BeamInfo to nMaxBeam + 1 (rows kept; new rows are reset rows).
void GrowBeamCapacity(int nBeam);

// The empty placed-beam row.
BeamRow EmptyBeamRow();
// The empty floor-framing pattern (Data[23] = -1, sub-beam ends and marks
// -1, every slab mark the byte 255).
SubFrame EmptyPattern();

// Claims this run's work base in the private work folder (for the time of
// day secondsOfDay, or now when it is negative) and sets strWorkDir,
// strWorkBase ("KVE" and the seconds since midnight, "-1" and so on when
// another run holds that name), strCommentFile, strEchoFile and
// strCommentSave.  False with the reason in *error when no folder or name
// could be had.
bool StartWorkBase(kv::TWorkBase& base, QString* error, int secondsOfDay = -1);

// KVW2's own version text.
void GetExeVersion(QString& version);

} // namespace kvw2
