#pragma once
// The drawing chapters of the wall-type report: the legends under plans and
// elevations, the section and wall lists (jobs 5, 6, 7) and the floor plans
// (jobs 2, 3, 20, 21, 32, 33, 37, 38, 52).  Every writer follows the
// engine's protocol: 1 done, -1 page full with the resume fields set.
#include "platform/Canvas.h"
#include "walltype/report/ReportEngine.h"

#include <QString>

namespace kvw2 {

// Installs the list and plan writers in the engine's job table.
void RegisterDrawingChapters(TReportEngine& e);

// ---- legends ------------------------------------------------------------------

// The explanation under the drawing of a job, from x0 + 4 Tw at y, which it
// advances: text lines (then two text heights more), or a symbol sketch with
// its lines.  0, or -1 for the elevation jobs that put several frames on a
// page (24, 29, 30, 31, 34, 42, 43, 45) when one more frame no longer fits
// below the legend; those jobs also count the legend in PrnDone.  A job
// without a legend leaves y alone and returns 0.
int PrnLegend(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0);

// True when (x1, y1) or (x2, y2) lies strictly inside left < x < PrnRight,
// top < y < PrnBottom.
bool IsInPrintArea(const TReportEngine& e, int x1, int y1, int top, int left, int y2, int x2);

// ---- lists ----------------------------------------------------------------------

int PageOutBeamList(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
int PageOutSubBeamList(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
int PageOutWallList(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
// The section boxes of one floor (SortName holds its sections); count is the
// number of sections the floor shows.
int PrnBeamListFloor(TReportEngine& e, kv::TCanvas& canvas, int floor, int Tw, int Th, int LineSpace, int& y,
                     int x0, int count);
// One section box of 25 Tw x 15 Th with its top left corner at (x, boxY):
// the positions, bar sketches and texts of BeamList row `section`.
void PrnBeamSection(TReportEngine& e, kv::TCanvas& canvas, int x, int Th, int Tw, const QString& title,
                    int section, int boxY);
// The wall rows of one floor; count is the number of walls of the floor.
int PrnWallListFloor(TReportEngine& e, kv::TCanvas& canvas, int floor, int Tw, int Th, int LineSpace, int& y,
                     int x0, int count);
// The texts of the wall on placed beam `beam` of the current floor.
void WallListTexts(int beam, QString& thickness, QString& finish, QString& offsets, QString& parameters,
                   QString& kind);
// "配筋 : " and the bars of the wall on placed beam `beam`.
void WallBarText(int beam, QString& text);

// ---- plans ------------------------------------------------------------------------

int PageOutPlan(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0);
// One tile of the floor's plan below y: 1 the floor is complete, -1 more
// tiles to the right (PrnStartX set), -2 more tiles below (PrnStartY set),
// 0 nothing could be drawn.
int DrawPlanFloor(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0, int floor);

} // namespace kvw2
