#pragma once
// Section 7.7 of the report: the shear-wall checks.  RC walls (job 75, W15)
// and SRC walls (job 76, W52) print their conditions with the symbol legend,
// then one boxed block of text lines per wall; after the last wall job the
// reinforcement of the wall openings (W81) follows on a new page as phases
// 2 (heading and legend) and 3 (blocks) of the same job.
#include "platform/Canvas.h"

#include <QString>

namespace kv6 {

class TCellGrid;
class TKenteiFiles;
class TPrintForm;

// Group writer of jobs 75 and 76 ("7.7 耐震壁の断面検定表"): 1 done, -1 page full.
int PageOutWallKentei(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int LineSpace, int Th,
                      int Tw);

// Kind writers: RC walls, SRC walls, and the opening phases (JobID 2, 3).
int PageOutWallRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int PageOutWallSRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int PageOutWallOpen(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);

// The conditions and the legend of the walls from y0 (advanced); kind 0 RC,
// 1 SRC.  The opening legend likewise.
void PrnWallCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int kind, int& y0, int LineSpace, int Th, int Tw);
void PrnWallOpenLegend(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);

// Block n with its top at y0: RC walls 17 rows, SRC walls 19 rows (93
// columns), openings 18 rows (96 columns).
void PrnWallRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                     int width, int y0, TKenteiFiles& files);
void PrnWallSRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                      int width, int y0, TKenteiFiles& files);
void PrnWallOpenDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                       int width, int y0, TKenteiFiles& files);

namespace kentei {
// The bar size index of a wall-bar code for its grade: 0 for codes 0 and 1,
// 1 for 2 and 3, 2 for 4 and 5, 3, 4, 5 for 6, 7, 8; -1 for any other.
int WallBarSizeIndex(int code);
} // namespace kentei

} // namespace kv6
