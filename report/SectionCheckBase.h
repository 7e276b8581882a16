#pragma once
// Section 7.10 of the report: the check of the exposed column bases, the
// legend with the sketch of the five-point strength line, the strength
// lines of the exposed column-base list, then one boxed block per W80
// record.
#include "platform/Canvas.h"

#include <QString>

namespace kv6 {

class TCellGrid;
class TKenteiFiles;
class TPrintForm;

// Job 79 writer: JobID 0 heading and legend, JobID 1 the strength-line
// table (PrnDone the list entries done), JobID 2 the blocks (PrnDone the
// blocks done).  1 done, -1 page full.
int PageOutBaseKentei(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
// The legend, the sketch and the two settings lines from y0 (advanced),
// and the height they take.
void PrnBaseLegend(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int BaseLegendHeight(int LineSpace, int Th);
// The strength lines of the list entries in use from entry `from` on (the
// title again on a page that goes on), while they fit; a page's first
// entry is always drawn.  Result: -1 done, else the entry to go on with.
int PrnBaseStrengthLines(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw,
                         int from = 1);
// Block of record n with its left edge at x0 and its top at y0 (20 rows,
// 92 columns).
void PrnBaseDetail(const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows, int width, int y0,
                   TKenteiFiles& files);

} // namespace kv6
