#pragma once
// Section formulas of the reinforced-concrete and steel-encased reinforced-
// concrete columns of the ultimate lateral capacity: the axial force-moment
// curves of a column end (with encased steel, non-embedded and embedded
// column bases), cracking and yield-stiffness values, shear strengths, the
// curves and shear strengths of a column with side walls, and the moment of
// inertia of a column between its side walls.
//
// Units as in RcSection.h: lengths in cm, concrete and bar stresses in
// 0.1 N/mm2, steel in kN/cm2; axial forces in kN (compression positive),
// curve moments in kN.m.  Degenerate input (a width, depth or strength of 0)
// gives 0 for the value that would need a division by it, never NaN or
// infinity.
#include "model/UltimateShared.h"
#include "ultimate/RcSection.h"

#include <array>
#include <cstdint>

namespace kv6 {

// Bars of one end set of a column in the frame direction.
struct TColumnBars {
    int Main = 0, Hoop = 0;
    int Face = 0;            // bars on the tension face (m)
    int Side = 0;            // intermediate bars of a side face (o - 2)
    int Total = 0;           // all main bars
    int Legs = 0, Pitch = 0; // hoops of the frame direction (pitch in mm)
};

// Bar set `set` (0: set 1, the top end; 1: set 2, the base) of a column's
// Data in the frame direction dir (0 X, 1 Y).  A circular column of t bars
// has r = (t - 4) div 4 side bars, r + 2 face bars and 4 r + 4 bars in all;
// fewer than 4 bars (and a rectangular count below a full ring) give none.
TColumnBars ColumnBarsOf(const TExColData& data, int set, int dir);

// A column in the frame direction.
struct TColumnSection {
    float b = 0.0f, D = 0.0f; // width and depth (cm); b = D for a circle
    float Diameter = 0.0f;    // circular column, else 0
    float H0 = 0.0f;          // clear height (cm)
    float n = 0.0f;           // Young's modulus ratio
    float Fcp = 0.0f;         // Fc' (0.1 N/mm2)
    bool Src = false;
    int Dir = 0;           // 0 X frame, 1 Y frame
    bool Interior = false; // the base stands at an interior girder joint
    float StrengthIncrease = 1.0f;
    std::array<int16_t, 26> DataSRC{};
};

// The encased steel shapes of an SRC column: A of the frame direction, B the
// other one; an absent shape has all values 0.
struct TColumnSteel {
    TSteelShape A, B;
    int KindA = 0, KindB = 0; // 0 none, 1 H shape, 2 T shape
};
TColumnSteel ColumnSteelOf(const TColumnSection& s);

// Column base plate and anchor bolts of a non-embedded base.
struct TBasePlate {
    float f = 0.0f, g = 0.0f; // plate depth in the frame direction and width (cm)
    float e = 0.0f;           // spacing of the two bolt rows (cm)
    float Ab = 0.0f;          // bolt area of one row (cm2)
    float Fb = 0.0f;          // F of the bolts (kN/cm2), raised by the strength increase
};
TBasePlate BasePlateOf(const TColumnSection& s);

// Values of one column end.
struct TColumnEnd {
    TCurve Curve{};
    // D/6 (cm), the cracking moment without axial force Mc0 (kN.cm), the
    // coefficient of the axial force in alpha_y (per kN), alpha_y without
    // axial force.
    std::array<float, 4> Crack{};
    float Dt = 0.0f;                      // bar centroid depth (cm)
    float BJ = 0.0f;                      // b x j (cm2)
    float Pt = 0.0f;                      // tension-face bar ratio
    float SteelArea = 0.0f;               // encased steel A_A + A_B (cm2)
    float Transformed = 0.0f;             // n x (bars + steel) (cm2)
    float Inertia = 0.0f;                 // bar and steel terms of the moment of inertia (cm4)
    float SteelShare = 0.0f;              // sMu / S of an SRC end
    bool PlateBase = false;               // the non-embedded base curve was taken
    float N1 = 0.0f, N2 = 0.0f, Z = 0.0f; // bearing range of the base plate (kN)
};

// ColumnEnd: the curve and values of one end with the bars given; `base`
// names end 1, where an SRC column's base type applies.  AddCond[23] = 1
// counts the intermediate bars.
TColumnEnd ColumnEnd(const TColumnSection& s, const TColumnBars& bars, bool base);

// Flexural strength of the encased steel of an embedded base (kN.cm), in
// place of Mp of shape A; at most Mp of shape A.
float EmbeddedBaseMoment(const TColumnSection& s, const TColumnSteel& steel, const TColumnBars& bars);

// Shear strengths (kN) of an end without side walls under the ultimate
// axial forces of positive and negative loading; M (kN.m) and Q (kN) are
// the end's seismic design stresses.
std::array<float, 2> ColumnShear(const TColumnSection& s, const TColumnBars& bars, const TColumnEnd& end,
                                 float M, float Q, const std::array<float, 2>& N);

// Side walls of a column: the lower-position and the higher-position side
// (horizontal-bar records of the wall list).
struct TSideWalls {
    TAttachedWall Low, High;
    bool Any() const { return Low.Present || High.Present; }
};

// Mean width of the column with its side walls: (b D + sum Lw tw) / (D + sum Lw).
float SideWallWidth(const TColumnSection& s, const TSideWalls& walls);

// The curve of an RC column whose side wall `taken` lies on the
// compression side: one parabola between its two roots (segments 2 and 3
// empty at the upper root).
TCurve WallColumnCurve(const TColumnSection& s, const TColumnBars& bars, const TSideWalls& walls,
                       const TAttachedWall& taken);

// An SRC column's curve raised by the flexural strength of the side walls'
// strips, its range moved to the roots of the outer parabolas.
void SrcWallColumnCurve(TCurve& curve, const TColumnSection& s, const TSideWalls& walls);

// Shear strengths of an end with side walls (RC and SRC).
std::array<float, 2> WallColumnShearRC(const TColumnSection& s, const TColumnBars& bars,
                                       const TSideWalls& walls, float M, float Q,
                                       const std::array<float, 2>& N);
std::array<float, 2> WallColumnShearSRC(const TColumnSection& s, const TColumnBars& bars,
                                        const TColumnEnd& end, const TSideWalls& walls, float M, float Q,
                                        const std::array<float, 2>& N);

// Moment of inertia (cm4) and area (cm2) of the column between its side
// walls, with the bar and steel terms of `end`; the area adds the walls'.
struct TColumnInertia {
    float I = 0.0f;
    float Area = 0.0f;     // column, transformed bars and steel, side walls
    float WallArea = 0.0f; // the side walls alone
};
TColumnInertia ColumnInertia(const TColumnSection& s, const TColumnEnd& end, const TSideWalls& walls);

// Shear part (kN) of a column standing in a wall panel, for the wall.
float WallPanelColumnShear(const TColumnSection& s, const TColumnBars& bars);

} // namespace kv6
