#pragma once
// The text chapters of the wall-type report: the building outline (job 1),
// the design policy with the materials and allowable stresses (job 8), the
// load tables (job 12), the seismic forces (job 16), the weight breakdown
// (job 17), the additional member loads (job 19), the fixed-text and
// "no data" sections, the user's comment sections and the input echo
// (job 59).  Every writer follows the engine's protocol: 1 done, -1 page
// full with JobID and PrnDone telling where the next page goes on.
#include "common/ReportText.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/ReportEngine.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace kvw2 {

// Installs the chapter writers in the engine's job table and its comment
// reader.
void RegisterTextChapters(TReportEngine& e);

// The name of floor f (empty outside the floor tables) and a rule from
// (x1, y1) to (x2, y2).  The highest floor is walltype/core/Queries.h's.
QString ChapterFloorName(int f);
void ChapterRule(kv::TCanvas& canvas, int x1, int y1, int x2, int y2);

// ---- building outline and design policy ------------------------------------

// The building information the outline box prints (areas m2, heights and
// the foundation depth m; a span count of 0 is counted from the axes).
struct TBuildingOutline {
    QString strBasho, strYoto, strKiso, strShiage, strFuzoku;
    float fMenseki1 = 0, fMenseki2 = 0, fTakasa1 = 0, fTakasa2 = 0, fNeire = 0;
    int32_t nShubetsu = 0, nZochiku = 0, nSpanX = 0, nSpanY = 0;
};

// Reads the open document's building information; filled by the building
// information dialog.  Unset, the outline's texts are empty.
extern std::function<void(TBuildingOutline&)> ReadBuildingOutline;

// Main span count of direction dir (0 X, 1 Y): the axes not named "*" or
// "-", less one (0 when there is none).
int CountMainSpans(int dir);

int PageOutGeneral(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
int PageOutPolicy(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
void PrnRouteText(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y);
void PrnMaterials(const TReportEngine& e, kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y);
void PrnConcreteStrength(const TReportEngine& e, kv::TCanvas& canvas, int x0, int Tw, int Th, int& y);
void PrnBarStrength(const TReportEngine& e, kv::TCanvas& canvas, int x0, int Tw, int Th, int& y);

// The concrete grades of the floors ("Fc21", "Lc18", in order of first
// appearance) and each visited floor's grade (floors from 0 up, the visit
// stopping below a floor marked without concrete).
struct TConcreteGrades {
    QStringList Keys;
    std::vector<int> FloorGrade; // per visited floor, its index in Keys
};
TConcreteGrades ConcreteGrades(const TReportEngine& e);
// The grade of bar size i (D10 .. D41): 0 SD295, 1 SD345, 2 SD390, 3 SD490.
int BarGrade(int i);

// ---- loads ------------------------------------------------------------------

int PageOutLoads(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
// Mode 0 assumed floor loads, 1 floor load table, 2 self-weight data; last
// is the last floor load entry in use.
int PrnLoadTable(TReportEngine& e, kv::TCanvas& canvas, int mode, int Tw, int Th, int LineSpace, int& y,
                 int x0, int last);
void DrawLoadTableGrid(kv::TCanvas& canvas, int rows, int x0, int Tw, int Th, int h, int top);

// ---- seismic forces, weights, member loads ------------------------------------

int PageOutSeismic(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
int PrnStoreyShearAdd(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
int PageOutWeightDetail(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
int PageOutOtherLoads(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
int PrnMemberLoadFloor(TReportEngine& e, kv::TCanvas& canvas, int floor, int Tw, int Th, int LineSpace,
                       int& y, int x0, int count);

// ---- fixed texts, comments, echo ------------------------------------------------

// The wrapped comment copy's index and its line count (0 = no comments).
extern kv::TCommentIndex nPrnComment;
extern int32_t nCommentLine;
// Rebuilds the wrapped copy from the comment file when the comment editor
// saved it (nCommentValid); otherwise no comments.
void ReadPrnComment();
int PageOutComment(TReportEngine& e, kv::TCanvas& canvas, int section, int Tw, int Th, int LineSpace, int& y,
                   int x0);
int PageOutTextSections(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int LineSpace, int& y,
                        int x0);
int PageOutEcho(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int& y, int x0);

} // namespace kvw2
