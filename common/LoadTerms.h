#pragma once
// Load terms of members (CMQ) and the girder deflection terms, load shape by
// load shape.  Load terms are five values CL, CR (fixed-end moments at the
// left and right end), M0 (simple-beam moment at mid-span), QL, QR
// (simple-beam end shears); a downward load gives CL <= 0, CR >= 0, M0, QL,
// QR >= 0.  The shape routines add to an accumulator and take lengths and
// loads in any consistent units (m and kN for the member load list, cm and
// N for walls).  Arguments: al span, a start of the load from the left end,
// b its length, c its distance from the right end (a + b + c = al), awl and
// bwl the intensity factors at the load's start and end, w their factor.
//
// The deflection routines return EI times the simple-beam mid-span
// deflection (kN.m3 for m and kN).
#include "common/Records.h"

#include <array>

namespace kv {

using TCmq = std::array<float, 5>; // CL, CR, M0, QL, QR

// The factors are the truncated decimals the calculation has always used
// (0.0833, 0.083, 0.0167, 0.167, 0.333, 0.667), not exact fractions.
void ltyp_00(TCmq& c0, float al, float a, float b, float c, float awl, float bwl, float w);
void ltyp_10(TCmq& c0, float al, float a, float b, float c, float p1, float p2);
void ltyp_20(TCmq& c0, int flg, float al, float a, float b, float c, float awl, float bwl, float w);
void ltyp_30(TCmq& c0, int flg, float al, float a, float b, float c, float d, float awl, float w);
void ltyp_40(TCmq& c0, int flg, float al, float a, float b, float c, float d, float e, float awl, float bwl,
             float w);
void ltyp_50(TCmq& c0, float al, float a, float b, float p1);

// Load terms of one additional member load entry on a member of length al
// (m): Res[0] = 0, Res[1..5] = CL, CR, M0, QL, QR (kN.m, kN).
void CalcAddLoad(const BeamLoad& AddLoad, std::array<float, 6>& Res, float al);

double dtyp_60(double al, double w);
double dtyp_50(double al, double a, double b, double p);
double dtyp_10(double al, double a, double b, double c, double p1, double p2);
// flag 1: lengths in cm and loads in N/cm, converted to m and kN/m first.
double dtyp_00(int flag, double al, double a, double b, double c, double awl, double bwl, double w);
double dtyp_20(double al, double a, double b, double c, double awl, double bwl, double w);
double dtyp_30(double al, double a, double b, double c, double d, double awl, double w);
double dtyp_40(double al, double a, double b, double c, double d, double e, double awl, double bwl, double w);
// Concentrated moment m at a: the simple-beam mid-span deflection,
// m (al^2 - 4a^2) / 16 for a left of mid-span, mirrored with the opposite
// sign to the right; 0 at mid-span and outside the span.
double dtyp_moment(double al, double a, double m);

// Deflection term of one additional member load entry on a member of
// length al (m).
double CalcAddDisp(float al, const BeamLoad& AddLoad);

// Crossing of the line through segment 1 with the line through segment 2;
// true when the crossing lies on segment 1.  x0, y0 get the crossing (0, 0
// when the lines are parallel or both vertical or both horizontal).
bool LineCrossed(float x11, float y11, float x12, float y12, float x21, float y21, float x22, float y22,
                 float& x0, float& y0);

} // namespace kv
