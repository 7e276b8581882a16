#pragma once
// The SRC column pages of the section-check chapter (job 71): the
// calculation conditions with the symbol legend, and one block per column
// with X and Y at the column top and foot, the steel sections, the steel
// and RC shears, and a right panel that describes the column base.
#include "platform/Canvas.h"

namespace kv6 {

class TCellGrid;
class TKenteiFiles;
class TPrintForm;

// The job writer: heading and conditions (JobID 0), the blocks (1).  1 done,
// -1 page full.
int PageOutColSRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
// The conditions and the legend from y0 (advanced).
void PrnColSRCCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
// Block n with its top at y0: 30 rows, 35 with the snow file; 85 columns.
void PrnColSRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                     int width, int y0, TKenteiFiles& files);

} // namespace kv6
