#pragma once
// The texts that the result and load plans write beside their nodes,
// columns and members: one function per kind of value, so that the drawing
// code only places them.
#include "model/Globals.h"

#include <QString>
#include <QStringList>

namespace kv6 {

// Node move (job 3): "( dx, dy, dz )" in whole millimetres.
QString PlanMoveText(int dx, int dy, int dz);

// A member-load label: "<" number [arrow] [":" comment] ">" for an entry
// whose UserNum is at least 1, else empty.  The comment (trimmed) only with
// withComment and when it is not empty.  arrow: the column load's direction
// 0 "→", 1 "←", 2 "↑", 3 "↓"; -1 (girders, sub-beams) none.
QString PlanLoadLabel(const BeamLoad& load, int arrow, bool withComment);
// The label of MemberLoad entry `entry`; empty for -1 and for entries
// beyond the list's count.
QString PlanLoadLabelOf(int entry, int arrow, bool withComment);

// The first characters of text that fit between x and right at charWidth
// a character (none when x is at or beyond right).
QString PlanCutToWidth(const QString& text, int x, int right, int charWidth);

// Node weights (job 30): " " + the gathered load and "(" + the accumulated
// load + ")", both whole numbers padded to one length.
QStringList PlanWeightLines(float gathered, float accumulated);

// Seismic node weight (job 32): the dead plus seismic live load, or, with a
// snow load above 0.1 and snow option above 1, the long-term load with the
// snow share turned from the long-term into the short-term factor (%).
QString PlanSeismicWeightText(float longTerm, float snow, float seismic, int snowOption, int longFactor,
                              int shortFactor);

// Column axial force (jobs 45, 46): the force as a whole number, followed by
// "(" + the share of the surrounding wall columns and braces + ")" when its
// magnitude is above 0.1.
QString PlanAxialText(float force, float share);

// A stiffness written x 0.1 in "%8.1f", trimmed.
QString PlanStiffText(float stiffness);

// Node displacements (job 57): long-term, X and Y seismic lines
// "(" a "," b "," c " )", each the displacement (cm) x 10 in "%6.1f".
QStringList PlanDisplacementLines(const NodeWorkRecord& w);

// Storey drift angle (job 84): "1/" + the rounded denominator when it is
// above 0.1, else empty.
QString PlanDriftText(float denominator);

// A wall area (cm2) as a whole number, "%8d" of the nearest integer
// (halves to even), trimmed.
QString PlanWholeArea(double area);

// Wall areas of a girder (job 82): Aw in "%8d" trimmed (empty when 0.1 or
// less) followed by "(" + Aw' the same way + ")" (empty when 0.1 or less).
QString PlanWallAreaText(float aw, float aw2);

// The area (cm2) of a wall on a sub-beam: length (mm) x thickness (mm) x
// 0.01, or -1 when the length is below 100 mm (no area is written).
double PlanSubWallArea(double lengthMm, int thickMm);

// The weight text of a wall on a sub-beam (job 24):
// "( w:全長 )" for a full wall, "( w:start-length )" for a part of it, with
// w = thickness x unit weight / 1000 + finish weight / 1000 in "%6.2f".
QString PlanSubWallWeightText(int kind, int thickMm, float unitWeight, int finish, int start, int length);

// The tip load of a cantilever slab (job 24), held in kN/m x 100:
// "(" + the load in kN/m in the shortest decimal form + ")".
QString PlanTipLoadText(int tipLoad);

// Whether a second centre (cm) is marked besides the first: it lies more
// than 0.1 away in x or in y.
bool PlanSecondCentre(float x1, float y1, float x2, float y2);

} // namespace kv6
