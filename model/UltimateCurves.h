#pragma once
// Numerical services of the ultimate lateral capacity: the three-segment
// axial force-moment curve, its intersection with a loading line, quadratic
// roots, line and parabola coefficients, and the slenderness, rank, tensile
// and buckling strengths of steel braces.
//
// Degenerate input never gives NaN or infinity: where a formula would divide
// by zero the routine gives the defined result stated with it.
#include "model/UltimateShared.h"

namespace kv6 {

// y of the curve at x: 0 outside (c0, c3); segment 1 below c1, segment 2
// below c2, else segment 3.
float CurveValue(const TCurve& c, float x);

// x where the line through (x0, 0) with slope |k| / d meets the curve.
// |k| < 0.001 gives x0 + 2 d, |d| < 0.001 gives x0, and a line that meets no
// segment gives x0.
float CrossCurve(const TCurve& c, float x0, float d, float k);

// Intersection of the segment y = a x^2 + b x + c with the line y = s x + t,
// accepted for lo < x <= hi.  x is the root tried last (0 when none).  A
// level segment met by a level line (s = 0) has no intersection: false.
bool SolveQuadRange(float& x, float lo, float hi, float a, float b, float c, float s, float t);

// Roots of a x^2 + b x + c = 0; false (both 0) when the discriminant is below
// 0.001.  With a = 0 the single root of b x + c = 0 is given twice (false
// when b is 0 as well).
bool SolveQuad(float& x1, float& x2, float a, float b, float c);

// The line through (x1, y1) and (x2, y2); each point's y comes first.  Equal
// x values give slope 0 and the mean of the two y values as intercept.
void LineCoef(float& slope, float& intercept, float y1, float x1, float y2, float x2);

// The parabola through three points (y before x).  Points that share an x
// value give no parabola: a = 0 and the line through the first and the last
// point (LineCoef).
void ParabolaCoef(float& a, float& b, float& c, float y1, float x1, float y2, float x2, float y3, float x3);

// Rank of a brace of slenderness lambda with sqrtF = the square root of F in
// N/mm2: 0, 1 or 2.  A sqrtF not above 0 gives 2.
int GetBraceRank(float lambda, float sqrtF);

// Limit slenderness of steel of strength F (100 N/mm2): sqrt(pi^2 E / 0.6 F).
float LimitSlenderness(float f);

// Buckling strength (kN) of length lk and radius i (cm) with base strength
// n0 (area cm2 x F) and F in 100 N/mm2.  A radius or an F not above 0 gives 0.
float CalcBuckling(float lk, float i, float n0, float f);

// Brace strengths of the girder at frame position pos on floor `floor` (its
// braced bay reaches to floor + 1): slenderness, ranks, tensile and
// compressive strengths and angles of its diagonals into data and rslt (see
// the source).  factor is the strength increase of the steel.
void SetBraceEx(int pos, int floor, float factor, float b1x, float b1y, float b2x, float b2y, float t1x,
                float t1y, float t2x, float t2y, TExBeamData& data, TExBeamRslt& rslt);

} // namespace kv6
