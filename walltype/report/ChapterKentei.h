#pragma once
// The section-check tables of the wall-type report: "7.5 耐力壁の断面検定表"
// (job 47, one block per bearing wall of W13) and "7.6 梁の断面検定表" (job
// 48, one block per wall beam of W11).  Each job prints its design
// conditions and the symbol legend, then, from a new page, one fixed block
// per result record on the character grid (Tw x Th).  The writers follow
// the engine's protocol: JobID 0 the conditions, 1 the blocks; PrnDone the
// records already printed.
#include "walltype/core/MatResults.h"
#include "walltype/report/ReportEngine.h"

#include <QString>

namespace kvw2 {

// Installs the writers of jobs 47 and 48 in the engine's job table.
void RegisterKenteiChapters(TReportEngine& e);

int PageOutWallKentei(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
int PageOutBeamKentei(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);

// The conditions and the legend, from y on; y ends below the last line.
void PrnWallConditions(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y);
void PrnBeamConditions(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y);

// One block whose row 0 lies at y, on the engine's grid (chrx, chry):
// walls 18 rows by 76 columns, wall beams 20 rows by 80 columns.
void PrnWallKenteiBlock(TReportEngine& e, kv::TCanvas& canvas, int x0, const TMatWallRec& r, int rows,
                        int columns, int y);
void PrnBeamKenteiBlock(TReportEngine& e, kv::TCanvas& canvas, int x0, const TMatWallBeamRec& r, int rows,
                        int columns, int y);

// Value texts of the blocks: "%8.1f" and "%8.2f" trimmed; "%7.1f", or
// seven blanks for a value within 0.001 of zero; "(" "%5.2f" ")".
QString FmtReal1(float x);
QString FmtReal2(float x);
QString FmtBlankReal(float x);
QString FmtRatio(float x);

} // namespace kvw2
