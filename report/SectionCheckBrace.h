#pragma once
// Section 7.8 of the report: the vertical brace check, one boxed block per
// W16 record (with the wind case the W201 record of the same brace beside
// it), after the brace-share increase table and the symbol legend.
#include "platform/Canvas.h"

#include <QString>

namespace kv6 {

class TCellGrid;
class TKenteiFiles;
class TPrintForm;

// Job 77 writer: JobID 0 heading and conditions (PrnDone 0 from the
// heading, f + 1 the brace-share table goes on from story f, kBraceLegendNext
// the legend alone), JobID 1 the blocks (PrnDone the blocks done).
int PageOutBraceKentei(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
inline constexpr int kBraceLegendNext = 30000;

// The brace-share table from story `from` (-1 from the top) and the legend.
// Result: -1 done, else the PrnDone of the page that goes on.
int PrnBraceCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw,
                 int from = -1);
// Block of record n with its left edge at x0 and its top at y0; rows 9, 12
// with the wind file.
void PrnBraceDetail(const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows, int width, int y0,
                    TKenteiFiles& files);
// The brace-share factor of story k in direction d.
double BraceShareFactor(int d, int k);

namespace kentei {
// "%12.3f" without blanks and up to two trailing zeros removed.
QString FormatTrim3(double v);
// "%10.1f" without blanks.
QString ForceText(double v);
} // namespace kentei

} // namespace kv6
