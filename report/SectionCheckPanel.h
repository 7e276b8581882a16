#pragma once
// Section 7.9 of the report: the check of the RC beam-column joints, the
// calculation conditions per direction and the symbol legend, then one
// boxed block per W66 record.
#include "platform/Canvas.h"

#include <QString>

namespace kv6 {

class TCellGrid;
class TKenteiFiles;
class TPrintForm;

// Job 78 writer: JobID 0 heading and conditions, JobID 1 the blocks
// (PrnDone the blocks done).  1 done, -1 page full.
int PageOutPanelKentei(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
// The conditions of X and Y and the legend from y0 (advanced), and the
// height they take.
void PrnPanelCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int PanelCondHeight(int LineSpace, int Th);
// Block of record n with its left edge at x0 and its top at y0 (16 rows,
// 90 columns).
void PrnPanelDetail(const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows, int width, int y0,
                    TKenteiFiles& files);

namespace kentei {
// The bar text of a layer pair: count c1, second-layer count c2, bar size
// s; empty without bars.  nRound: plain bars.
QString FormatBarPair(int c1, int c2, int s, int nRound);
// The joint form 0..8 of a form code (never negative).
int PanelForm(int code);
} // namespace kentei

} // namespace kv6
