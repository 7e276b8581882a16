#pragma once
// Section formulas shared by the strength passes of reinforced-concrete and
// steel-encased reinforced-concrete members (girders, columns, shear walls)
// of the ultimate lateral capacity.
//
// Units: lengths in cm, areas in cm2, concrete and bar stresses in 0.1 N/mm2
// (Fc' = 10 x Fc; a bar of 295 N/mm2 is 2950), structural steel in kN/cm2.
// A stress times cm2 times 0.01 gives kN; a stress times cm3 times 1e-4
// gives kN.m.
//
// Degenerate input (a size, pitch or depth of 0, a code outside its table)
// never gives NaN or infinity: the value that would need it is 0, as stated
// with each routine.
#include <array>

namespace kv6 {

// Bar size codes 0..10 (D10 .. D41); a code outside gives 0 for every value.
inline constexpr int kBarCodeCount = 11;
// Shear-bar codes from 11 name the high-strength materials (code - 11).
inline constexpr int kHiBarCodeBase = 11;

// Which member's round-bar settings and cover rule apply.
enum class TRcMember { Girder = 0, Column = 1 };

// Cross-section area (cm2), outer and nominal diameter (mm) of bar code.
float BarArea(bool round, int code);
float BarOuterDiameter(bool round, int code);
float BarNominalDiameter(bool round, int code);

// Yield strength of a deformed-bar grade index (0 SD295A .. 5), 0.1 N/mm2;
// 0 for an index outside the table.
float GradeYield(int grade);

// Yield strength of bar code: deformed bars by the grade MatOpt[code]; round
// bars by the round-bar grade MatOpt[101].  BarYield is the main-bar rule
// (2350 when MatOpt[101] is 1, else 2950), BarYield2 the rule of slab, wall
// and ordinary shear bars (2950 when MatOpt[101] is 2 or more, else 2350).
float BarYield(bool round, int code);
float BarYield2(bool round, int code);

// Wall bar codes 0..8 (D10, D10/D13, D13, D13/D16, D16, D16/D19, D19, D22,
// D25): area (cm2) and yield strength (0.1 N/mm2); round bars take the round
// areas and BarYield2.  0 outside the table.
float WallBarArea(bool round, int code);
float WallBarYield(bool round, int code);

// Round-bar settings of MatOpt: main bars and ties of a girder or a column,
// slab and wall bars.
bool RoundMain(TRcMember member);
bool RoundTie(TRcMember member);
bool RoundSlabWall();

// Concrete cover (cm) of a member on level: MatOpt[12] on level 0, else
// MatOpt[11] (both mm x 10).
float ConcreteCover(int level);

// Young's modulus ratio Es / Ec for the unit weight gamma (kN/m3) and Fc
// (N/mm2); 0 when gamma or Fc is not above 0.
float YoungRatio(float gamma, float fc);

// High-strength shear bar entry (0..3 of HiBarMatList): diameter (mm), area
// (cm2) and yield strength (0.1 N/mm2: the entry's short-term value x 10 for
// a user-defined product, else 7850 for two legs and 12750 otherwise).  An
// entry outside the list has diameter and area 0 and the product strength.
float HiBarDiameter(int entry);
float HiBarArea(int entry);
float HiBarStrength(int entry, int legs);

// Depth (cm) of the centroid of a face's main bars from that face: cover c0,
// tie outer diameter (high-strength code: the material's diameter), main
// bar outer diameter; k1 bars in row 1 and k2 bars in row 2.
float BarCentroidDepth(int mainCode, int tieCode, float c0, TRcMember member, int k2, int k1);

// Shear reinforcement of one set: pw x sigma_wy (0.1 N/mm2) over width b
// (cm) with legs bars of code at pitch (mm), and whether it is high-strength.
struct TShearBars {
    float Area = 0.0f;  // one leg, cm2
    float Yield = 0.0f; // 0.1 N/mm2
    float Pw = 0.0f;    // legs x area / (b x pitch), ratio
    bool HighStrength = false;
    float PwSigma() const { return Pw * Yield; }
};
TShearBars ShearBars(int code, int legs, int pitch, float b, TRcMember member);

// Properties of an encased steel H (or T) shape.  Lengths in cm, F in
// kN/cm2 (raised by the strength increase), Mp in kN.cm, Qp and Ny in kN.
struct TSteelShape {
    float A = 0.0f, I = 0.0f, Z = 0.0f, Zp = 0.0f, F = 0.0f, Mp = 0.0f, Qp = 0.0f, Ny = 0.0f;
    float FlangeArea = 0.0f; // B tf, one flange
    float WebArea = 0.0f;    // tw hw
    float H = 0.0f, tf = 0.0f, B = 0.0f, tw = 0.0f;
    // The 14 values in their stored order: A, I, Z, Zp, F, Mp, Qp, Ny,
    // B tf, tw hw, H, tf, B, tw.
    std::array<float, 14> Values() const;
};

// F (kN/cm2) of the SRC steel grade index (code - 1 of the steel lists).
float SteelGradeF(int grade);

// gradeCode 0 takes the default grade (MatOpt[13] for a girder's shape,
// kind 0; MatOpt[66] for a column's, kinds 1 H and 2 T); otherwise the
// index gradeCode - 1.  Only F is given when H or B is 0.  Kind 2 (T
// shape, one flange) has one flange area less.
TSteelShape SteelShapeProps(int gradeCode, float H, float B, float tw, float tf, float r, int kind,
                            float strengthIncrease);

// Shear span ratio M / (Q d) of an end (M kN.m, Q kN, d cm) clipped to
// [lo, hi]; hi when |Q| is 0.1 or less.
float ShearSpanRatio(float M, float Q, float d, float lo, float hi);

// Ultimate shear strength of an RC section (kN): kind 0 clips M/(Qd) to
// [1, 3], kind 1 to [0.5, 2]; sqrtRatio (walls) takes the root of
// M/(Qd) + 0.12.  pt as a ratio; pwSigma and fcp in 0.1 N/mm2.
float RcShearStrength(int kind, bool sqrtRatio, float M, float Q, float pwSigma, float pt, float fcp, float d,
                      float b, bool highStrength);
// The same with M/(Qd) given (already clipped by the caller's rule).
float RcShearStrengthAt(float ratio, bool sqrtRatio, float pwSigma, float pt, float fcp, float d, float b,
                        bool highStrength);

// Allowable shear stress term fs of the SRC formulas (0.1 N/mm2).
float SrcShearFs(float fcp);

// Ultimate shear strength of an SRC member (kN): girder form with
// alpha = 4 / (M/(Qd) + 1), M/(Qd) in [1, 2]; column form alpha = 1.  b' and
// d in cm; flangeB the steel width compared with b'; sMp (kN.cm) and sQp
// (kN) of the steel; L0 the clear span (cm).
float SrcShearStrength(bool girderForm, float M, float Q, float bp, float d, float fcp, float pwSigma,
                       float flangeB, float sMp, float sQp, float L0);

// Cracking of a T section: web b x D, a flange Bf x ts at the top, steel
// Atop at dtTop below the top face and Abot at dtBot above the bottom face,
// encased steel of inertia Isteel (added when above 0.1), Young's ratio n.
struct TCrackMoments {
    float Xn = 0.0f;    // neutral axis height from the bottom (cm)
    float I = 0.0f;     // transformed moment of inertia (cm4)
    float McNeg = 0.0f; // top in tension (kN.m)
    float McPos = 0.0f; // bottom in tension (kN.m)
};
TCrackMoments CrackMomentT(float b, float D, float Bf, float ts, float Atop, float dtTop, float Abot,
                           float dtBot, float n, float Isteel, float fcp);

// Yield stiffness ratio alpha_y for the effective-depth ratio d/D, Young's
// ratio n, tension bar ratio pt and span-to-depth ratio L0/D (long-member
// form above 1.999).
float YieldStiffnessRatio(float dOverD, float n, float pt, float spanOverDepth);

// Ratio of the stiffness after cracking to the initial stiffness:
// (Mu - Mc) / (Mu / alpha_y - Mc); 0 when alpha_y is not above 0 or the
// denominator vanishes.
float CrackedStiffnessRatio(float Mu, float Mc, float alphaY);

// One bar direction of a wall attached to a member.
struct TWallBars {
    float Length = 0.0f;    // attached length (cm)
    float Thick = 0.0f;     // thickness (cm)
    float Ratio = 0.0f;     // bar ratio
    float Yield = 0.0f;     // bar yield strength (0.1 N/mm2)
    float BraceArea = 0.0f; // list item 5 (built-in brace mm2 or plate mm)
};
struct TAttachedWall {
    bool Present = false;
    TWallBars Vertical;   // list items 1-2
    TWallBars Horizontal; // list items 3-4
};

// Result of WallBarsOf.
enum class TWallLookup { None = 0, Found = 1, Missing = -1 };

// The wall of list number k (WallList2 entry when 1 <= k <= nWallList2,
// else the first WallList1 entry of the thickness) attached with thickness
// and length (cm).  None when either is below 0.1; Missing when no list
// entry is found.
TWallLookup WallBarsOf(int k, float thick, float length, TAttachedWall& wall);

// A wall strip beside a member over the clear span L0 (cm): the moment of
// its bars Mw (0.1 N/mm2 x cm3; x 1e-4 gives kN.m) and its shear part Qw
// (0.1 N/mm2 x cm2; x 0.01 gives kN).  strengthIncrease raises the bars.
struct TWallStrip {
    float Mw = 0.0f;
    float Qw = 0.0f;
};
TWallStrip WallStripStrength(float L0, float fcp, const TWallBars& bars, float strengthIncrease);

} // namespace kv6
