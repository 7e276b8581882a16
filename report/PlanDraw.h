#pragma once
// The plan drawings of the report: the writer of the plan jobs with its
// floor loop, one part of a floor's plan (the axes, the clip window, the
// members in their order) and the floor framing plan (job 2), in which
// columns, girders with their walls, floor framings, cantilever slabs and
// walls on slabs are drawn to scale from their sections.
//
// A plan larger than the printable area goes on in parts: the parts of one
// band of Y axes follow each other to the right, placed below each other on
// the page while they fit, and a further band starts a new page.  The
// engine's JobID (the floor loop counter), PrnStartX and PrnStartY (the
// first X and top-counted Y axis of the next part) carry a plan over pages.
#include "platform/Canvas.h"

#include <QPoint>
#include <QStringList>

namespace kv6 {

class TPrintForm;
struct NodeLoad;

// The writer of the plan jobs: 1 when the job is done, -1 when the page is
// full.  A floor file that cannot be read raises (LoadFloor).
int PageOutPlan(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw);

// One part of floor nKai's plan at y0, which it advances: 1 the plan is
// complete, -1 X axes remain (the next part goes on to the right), -2 Y axes
// remain (the next part goes on downward).  Every part takes at least one
// span beyond its first axis, so a plan always ends.
int DrawFloorPlan(TPrintForm& form, kv::TCanvas& canvas, int nJob, int nKai, int x0, int& y0, int Th, int Tw);

// Whether the floor loop of job leaves floor out (top: the top floor):
// nothing placed on it, or the job's own floor rule.
bool PlanFloorLeftOut(const TPrintForm& form, int job, int floor, int top);

// Pixel offsets (NodeView items 1 and 2) of the current floor's grid points
// from the plan's origin at the job's drawing factor: the axis positions,
// moved nodes, and points made one with a neighbour one pixel beside it (a
// direction without a neighbour on the grid leaves the point in place).
void SetPlanNodeView(const TPrintForm& form);

// The point at d / length of the way from a to b, rounded: a for a
// fraction below 0 or a length of 0, b for a fraction above 1.
QPoint PointAtFraction(QPoint a, QPoint b, double d, double length);

// The five lines of a support reaction (job 55): long-term, X+, X-, Y+ and
// Y- seismic reactions rounded, "%8d", cut to the width of the longest
// trimmed one; "*" where the long-term reaction (first line) or long-term
// plus that seismic reaction is below 0; " (snow)" after the first line
// when the snow reaction rounds above 0.
QStringList PlanReactionLines(float longTerm, float xPlus, float xMinus, float yPlus, float yMinus, float snow);

// The three lines of a node load (job 25), values / 10 in the shortest form.
QStringList PlanNodeLoadLines(const NodeLoad& load);

} // namespace kv6
