#pragma once
// The SRC girder pages of the section-check chapter (job 74): the steel
// conditions with the symbol legend, one block per girder with the steel and
// the RC part side by side at five positions, and after the last block the
// splice list of the girders.
#include "platform/Canvas.h"

namespace kv6 {

class TCellGrid;
class TKenteiFiles;
class TPrintForm;

// The job writer: heading and conditions (JobID 0), the blocks (1), the
// splice list when there are splice records (2).  1 done, -1 page full.
int PageOutBeamSRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
// The conditions and the legend from y0 (advanced).
void PrnBeamSteelCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
// Block n with its top at y0: 27 rows, 30 with the snow file; 81 columns.
void PrnBeamSRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                      int width, int y0, TKenteiFiles& files);

} // namespace kv6
