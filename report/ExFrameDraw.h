#pragma once
// The frame figures of the ultimate lateral capacity chapter, drawn frame by
// frame as elevations: member and support strengths (jobs 91-93), forces
// and moments at the Ds step (94, 95) and at the ultimate step (101, 102),
// the hinge figures (96, 104) and the member ranks (98).  The writer
// resumes from PrnCase (loading case), JobID (frame) and PrnStartX /
// PrnStartY (next strip of a split frame).
#include "platform/Canvas.h"

#include <functional>

namespace kv6 {

class TPrintForm;

// Reads the member records of the loaded frame (W61/W62, or W71/W72 for
// the negative loading); replaceable for tests that put records in place.
extern std::function<void(bool neg)> ExFrameRecordReader;

// The loading cases 1..4 (X+, X-, Y+, Y-) a figure prints, from the
// calculated cases PrnLoadCase and the sign selections nLoadX / nLoadY
// (0 all, 1 positive only, 2 negative only).
std::vector<int> ExFrameCases(const TPrintForm& form);
// Whether the figure of nJob lays its member texts out clear of each other
// (the strength and rank figures).
bool ExFramePlacesTexts(int nJob);

// Jobs 94-104: every printed loading case from a new page.  1 done, -1 page full.
int PageOutExFrameCases(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw);
// The frames of one loading case (0 for the strength figures 91-93).
int PageOutExFrame(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw, int nCase);
// One strip of the loaded frame: 1 done, -1 positions remain, -2 level rows
// remain, 0 nothing placed.  A strip always advances by one position or row.
int DrawExFrame(TPrintForm& form, kv::TCanvas& canvas, int nJob, int nFrame, int x0, int& y0, int Th, int Tw, int Ds,
                int Neg);

// Marks at the two member ends, one radius inside them: strength figures
// (states false) circles where the state is above 0 (inner: a second
// circle of half radius); state figures 2 black circle, 1 white square.
void DrawEndMarks(const TPrintForm& form, kv::TCanvas& canvas, int x1, int y1, int x2, int y2, bool visible1,
                  bool visible2, int state1, int state2, bool inner, int radius, int penWidth, bool states);
// The two mark centres of DrawEndMarks.
void ExEndMarkCentres(int x1, int y1, int x2, int y2, int r, int& cx1, int& cy1, int& cx2, int& cy2);
// A triangle with its apex at (x, y), base at +-size, size * 1.732 below.
void DrawTriangleMark(kv::TCanvas& canvas, int x, int y, int size, int penWidth, bool black);
// Moment line ordinate in pixels of M (kN m) at the job's drawing factor.
int ExCurveLength(const TPrintForm& form, float M);
// The moment line of a member: end ordinates on opposite sides, joined.
void DrawMomentLine(const TPrintForm& form, kv::TCanvas& canvas, int x1, int y1, int x2, int y2, float M1, float M2);

void RegisterExFrameWriters(TPrintForm& form);

} // namespace kv6
