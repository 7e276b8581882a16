#pragma once
// Section formulas of the shear wall panels of the ultimate lateral
// capacity: section values, flexural strength from the compression-zone
// loop, cracking values and post-cracking stiffness ratios, axial strengths,
// and the shear strengths of RC and SRC walls.
//
// Units as in RcSection.h: lengths in cm, concrete and bar stresses in
// 0.1 N/mm2, built-in steel in mm2 (brace area) or mm (plate thickness),
// forces in kN and moments in kN.m.  A strength or size of 0 gives 0 for
// the values that would divide by it, never NaN.
#include "ultimate/RcSection.h"

namespace kv6 {

// Section values of a wall: t thickness, pv vertical bar ratio, ab the
// built-in steel value (list item 5), lw clear length, L centre-to-centre
// length, r reduction factor for openings, n Young's ratio, h story height;
// plate = GlobalOpt[24] != 0 (ab a plate thickness, else a brace area).
struct TWallSectionValues {
    float A = 0, I = 0, As = 0;
};
TWallSectionValues WallSection(float t, float pv, float ab, float lw, float L, float r, float n, float h,
                               bool plate);

// The compression-zone loop: the stop x, x' = x - 0.001, the curvature
// value phi and the moment coefficient mu (0.1 N/mm2).  Valid is false when
// sigma_v or Fc' is not above 0 (no flexure).
struct TWallCompression {
    bool Valid = false;
    int Steps = 0;
    float X = 0, Xp = 0, Phi = 0, Mu = 0;
};
TWallCompression WallCompression(float pv, float sigmaV, float fcp);

// Flexure and axial values of a wall of clear length lw and thickness t.
struct TWallFlexureValues {
    float Mu = 0;      // kN.m, both signs
    float Mc = 0;      // kN.m
    float AlphaY = 0;  // yield stiffness ratio
    float Beta = 0;    // post-cracking flexural ratio
    float Nc = 0;      // compressive strength (kN)
    float Nt = 0;      // tensile strength (kN)
    float Ncr = 0;     // axial cracking force (kN)
    float BetaN = 0;   // post-cracking axial ratio
};
TWallFlexureValues WallFlexure(float t, float lw, float pv, float sigmaV, float fcp, float n);

// One end of a wall panel: the boundary column and the side wall beyond it.
struct TWallEnd {
    bool Continued = false; // the wall goes on beyond this end
    float Area = 0;         // side wall t x l + b x D of the column (cm2)
    float D = 0;            // column depth (cm)
    float BarArea = 0;      // tension bars of the column (cm2)
    float ColumnShear = 0;  // shear part of an SRC column (kN)
    float SideT = 0, SideL = 0; // side wall beyond the column
    TAttachedWall Side;         // its bars (Horizontal)
};

// A wall panel for the shear strength.
struct TWallPanel {
    float t = 0, L = 0, lw = 0, r = 1, h = 0;
    float ph = 0, sigmaH = 0; // horizontal bars
    float fcp = 0;
    float N = 0;             // long-term axial force (kN)
    float ab = 0;            // built-in steel value
    bool plate = false;      // GlobalOpt[24] != 0
    float steelF = 23.5f;    // F of the built-in steel x strength increase (SRC)
    // Shear span: by height (GlobalOpt[19] = 0) with Hw, else |M / Q|.
    bool byHeight = true;
    float Hw = 0, M = 0, Q = 0;
    TWallEnd P, Q_; // end p and end q
};

struct TWallShearValues {
    float QPos = 0, QNeg = 0; // kN
    float Qc = 0;             // shear cracking force (kN)
    float Beta = 0;           // post-cracking shear stiffness factor
    float Ratio = 0;          // Rslt[85]: from the mean strength, 0 when not above Qc
    float As = 0;             // Rslt[62]: shear area for the push-over (cm2)
    float Te = 0;             // equivalent thickness (RC)
};
TWallShearValues WallShearRC(const TWallPanel& w);
TWallShearValues WallShearSRC(const TWallPanel& w);

} // namespace kv6
