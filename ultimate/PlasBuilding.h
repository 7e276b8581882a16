#pragma once
// Generator of push-over input for regular buildings, in the manner of the
// frame solver's building generator (stress/Str3DBuilding.h): nx x ny spans,
// nf floors on a fixed base, a column at every grid point, girders along
// every axis on every floor.  Every member end has one break point: the
// girders their plastic moment, the columns their M-N curve (I23, one
// parabola between the tension and the compression strength, at the
// column's long-term axial force).  The lateral loads follow the Ai
// distribution of equal floor weights, scaled as the model writers scale
// the unit load (a base shear of 0.02 of the weight); the drift limits are
// 1/100 of the storey height.
//
// The strengths are graded as a designer grades them: the girders of a
// floor get the end moment that the portal method gives for the storey
// shears of the Ai distribution above and below it (every frame of a
// direction alike, as their stiffnesses are alike), scaled so that the
// girders of the most loaded floor have GirderMp and never below
// MinGirderRatio of it; the columns of a storey are ColumnFactor times as
// strong as the stronger floor of girders they join (the whole M-N curve
// scaled at the column's axial force).  Every member end then gets its own
// factor between 1 - Spread and 1 + Spread (a fixed scatter of the end's
// number), so that the ends of a floor do not all reach their break point
// in one step.
//
// Equations are numbered as the push-over model writers number them.
// Spatial: floor by floor from the base (fixed, no equations); on each
// floor first the floor's shared equations (method 1: the translation in
// the loading direction; method 2: the master node's X, Y and Z rotation),
// then the grid points, Y axis outer and X axis inner, each with its Z
// translation and X and Y rotations.  Plane: frame after frame, each level
// by level, the level's shared horizontal equation made by the first frame
// that reaches it, then per node its vertical translation and rotation.
#include "ultimate/PlasFiles.h"

struct TPlasBuilding {
    int nx = 3, ny = 3, nf = 4;
    double SpanX = 600, SpanY = 600, Height = 350; // cm
    int Method = 2;            // spatial: 1 shared loading-direction translation, 2 master node per floor
    int Dir = 0;               // loading direction: 0 X, 1 Y
    int Frames = 1;            // plane: frames side by side under one set of level equations
    double HingeRatio = 0.001; // stiffness ratio of an end after its break point
    double Tolerance = 0.02;   // tM, tN, tQ
    double FloorWeight = 10;   // kN/m2, for the long-term axial forces and the load scale

    // Section values: concrete E (kN/cm2), nu; column b x b; girder b x d
    // with the floor slab doubling its second moment (cm).
    double E = 2100, Poisson = 0.2;
    double ColumnB = 80, GirderB = 40, GirderD = 80;
    double GirderMp = 560;                    // kN m, girders of the most loaded floor
    double MinGirderRatio = 0.3;              // the weakest floor of girders against GirderMp
    double ColumnFactor = 1.5;                // column against girder end strength at a joint
    double Spread = 0.15;                     // member end strengths within 1 -+ Spread
    double ColumnMmax = 2500;                 // kN m, the top of the unscaled M-N parabola
    double ColumnNt = 3000, ColumnNc = 30000; // kN: tension and compression strength

    TPlasInput3D Spatial() const;
    TPlasInput2D Plane() const;
    // Writes the input files of the case `base`.
    kv::TIOResult WriteSpatial(const QString& base) const { return WritePlasInput(base, Spatial()); }
    kv::TIOResult WritePlane(const QString& base) const { return WritePlasInput(base, Plane()); }
};
