#pragma once
// The frame elevations of the report: the schematic frames (job 5), the CMQ
// diagrams (28, 29), the structural model (36), the stress diagrams of the
// long-term, mat-foundation, snow and seismic cases (39-44, 47-50), the
// check-ratio diagrams (61-64, 66, 67) and the column-to-beam strength
// ratios (80).  The writer walks the frames one by one, puts as many on a
// page as fit and splits a frame larger than the printable area into
// strips; JobID (the frame), PrnStartX / PrnStartY (first position / level
// line of the next strip) and PrnCase (the seismic loading sign) carry a
// job over pages.  The symbol legends under the headings are here too.
#include "platform/Canvas.h"

namespace kv6 {

class TPrintForm;

// The writer of the frame jobs for loading sign LoadSign (0 positive, 1
// negative; 0 for every job but 47-50): 1 done, -1 page full.  A work file
// that cannot be read raises.
int PageOutFrame(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw, int LoadSign);
// Jobs 47-50: the positive loading, then with bStrDir the negative one
// from a new page.
int PageOutFrameEq(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw);

// The page coordinates of the frame in FrameData: the level rows of job
// nJob into PrnViewFrame, its position row (-999 for a position without
// nodes) and every node's pixel offsets into NodeView items 1 and 2.
void SetFrameNodeView(TPrintForm& form, int nJob);

// One strip of the loaded frame at y0 from position PrnStartX and level
// line PrnStartY: 1 the frame is complete, -1 positions remain (the next
// strip goes on below), -2 level lines remain (the next page goes on), 0
// nothing of it fits.  Every strip takes at least one position and one
// level line beyond its first, so a frame always ends.  Th and Tw come
// back as those of the body font.
int DrawFrameElev(TPrintForm& form, kv::TCanvas& canvas, int nJob, int& Tw, int& Th, int& y0, int x0, int frame);

// Where a strip of the loaded frame (FrameSummary, positions 0..nP, levels
// 0..nF) lies on the page at (x0, y0): the frame's position and level
// range, its height and margins at the job's drawing factor, the strip's
// first position and level (PrnStartX / PrnStartY, set to the frame's
// first ones when 0), the shift of that start and the origin.
struct TElevPlacement {
    int t3 = 0, t4 = 0, t5 = 0, t6 = 0; // first and last position, level
    int H8 = 0, L9 = 0, T10 = 0;        // height, left and top margin (pixels)
    int startX = 0, startY = 0;
    int Sx = 0, Sy = 0, Ox = 0, Oy = 0;
};
TElevPlacement PlaceElevStrip(TPrintForm& form, int nP, int nF, int x0, int y0);
// Hands the shift and origin of a placement to a strip (the frame's or the
// wind case's), and sets the small font of the drawing on the canvas with a
// clear brush, giving the strip its text sizes.
template <class TStrip> void TakeElevPlacement(TStrip& strip, const TElevPlacement& at) {
    strip.Sx = at.Sx;
    strip.Sy = at.Sy;
    strip.Ox = at.Ox;
    strip.Oy = at.Oy;
}
void SetElevSmallFont(TPrintForm& form, kv::TCanvas& canvas, int& th, int& tw);

// The ordinate in pixels of a moment M (kN m) of the moment curves at the
// job's drawing factor and the CurveScale setting.
int CurveOffset(const TPrintForm& form, float M);
// The moment curve of a member from (X1, Y1) to (X2, Y2): the end ordinates
// and, when a load acts on it (|Q1 + Q2| >= 0.01), the parabola through
// -M1, -Mmid and M2, else a straight line.
void DrawMomentCurve(const TPrintForm& form, kv::TCanvas& canvas, int X1, int Y1, int X2, int Y2, int Orientation,
                     float Angle, float M1, float Mmid, float M2, float Q1, float Q2);

// An arrow with its head at (x, y): type 0 right, 1 left, 2 up, else down.
void DrawArrow(const TPrintForm& form, kv::TCanvas& canvas, int x, int y, int size, int type);

// The symbol legends (sketch and explanation lines) of the drawing jobs,
// each starting Th below y0 and leaving y0 below itself.
void PrnLegendSketch(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw);

} // namespace kv6
