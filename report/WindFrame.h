#pragma once
// The wind diagrams of the report: the stress diagrams "6.3.2 風荷重時応力図"
// (job 51: moments, then shears with axial forces, of every frame for the
// four wind cases) and the check-ratio diagrams "7.4.4 短期荷重時断面検定比図
// (風荷重時)" (job 68: bending and shear ratios of every frame).  Each
// diagram case starts on a new page and walks all frames of both
// directions; a frame too large for the page is split into strips as the
// frame elevations are.  PrnCase (the case within the job), JobID (the
// frame) and PrnStartX / PrnStartY (the next strip) carry a job over pages.
#include "platform/Canvas.h"

namespace kv6 {

class TPrintForm;

// The writer of jobs 51 and 68: 1 done, -1 page full.  Without wind results
// (no wind case computed, or no wind work file) the job prints its heading
// and "該当するデータが存在しない" in the standardized report and ends.  A
// wind work file that cannot be read raises.
int PageOutWindFrame(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw);

// Every frame of diagram case nCase (0..9, see GetWindCaseKind): 1 when
// the case is done, -1 when the page is full.
int PageOutWindCase(TPrintForm& form, kv::TCanvas& canvas, int nCase, int x0, int& y0, int Th, int Tw);

// One strip of the loaded frame (FrameData, wind work in WindBeam and
// WindCol) at y0 from position PrnStartX and level line PrnStartY: 1 the
// frame is complete, -1 positions remain (the next strip goes on below), -2
// level lines remain (the next page goes on), 0 nothing of it fits.  Every
// strip takes at least one position and one level line beyond its first,
// so a frame always ends.
int DrawWindFrame(TPrintForm& form, kv::TCanvas& canvas, int nCase, int Tw, int Th, int& y0, int x0,
                  int frame);

// Where a strip puts the loaded frame on the sheet: origin and shift of a
// frame point, the clip window (ClipLeft, PrnRight, ClipTop, PrnBottom), the
// small font's cell and the frame's direction and extent.
struct TWindStrip {
    int Ox = 0, Oy = 0, Sx = 0, Sy = 0;
    int ClipLeft = 0, ClipTop = 0;
    int Tw = 0, Th = 0;
    int Dir = 0, nP = 0, nF = 0;
};

// One girder, one column, or the braces of the span and storey at
// position p, floor k of the loaded frame, with the values of diagram case
// nCase.
void DrawWindBeam(TPrintForm& form, kv::TCanvas& canvas, const TWindStrip& strip, int nCase, int p, int k);
void DrawWindCol(TPrintForm& form, kv::TCanvas& canvas, const TWindStrip& strip, int nCase, int p, int k);
void DrawWindBrace(TPrintForm& form, kv::TCanvas& canvas, const TWindStrip& strip, int nCase, int p, int k);

} // namespace kv6
