#pragma once
// The column checks of the section-calculation stand-in: RC columns (job 3)
// and SRC columns (job 5), at the column top and the column foot, in X and
// in Y.  The formulas and a worked example are in outside/README.md.
#include "outside/MatProgram.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <vector>

namespace kvmat {

// The header of a column export: the bar grade digit per bar size (line 1)
// and per direction the line of settings (lines 2 and 3; RC: the stress
// location, the design shear method, n1, n2, the axial increase and the
// minimum pw in %; SRC: the stress location and the two shear formulas);
// SRC line 4 the default steel grade of H-shape columns.
struct TColHeader {
    bool Src = false;
    std::array<int, 11> Grade{};
    std::array<int, 2> Method{};
    std::array<double, 2> N1{};
    std::array<double, 2> PwMin{}; // %
    std::array<double, 2> AxialUp{1.0, 1.0}; // the seismic axial force's factor for Mu
    int SteelDefault = 0;
};
bool ParseColHeader(const QStringList& lines, bool src, TColHeader& header, QString& error);

// One column block (RC ten lines, SRC eleven) checked into a record of the
// job's size; snow: the long-term check of the snow lines for the snow
// file.  False with the reason when a line is short or an item is not a
// number.
bool CheckColumn(const TColHeader& header, const THandOff& h, const QStringList& block, bool snow,
                 QByteArray& record, QString& error);

// The ultimate bending strength (kN.m) of a rectangular RC column b x D
// (cm) under the axial force N (kN, compression positive): at the tension
// bars (cm2), ag all the bars (cm2), sy their yield strength and Fc
// (N/mm2).  0.8 at sy D + 0.4 N D from -ag sy to 0, 0.8 at sy D + 0.5 N D
// (1 - N / (b D Fc)) up to 0.4 b D Fc, then straight down to 0 at
// b D Fc + ag sy; 0 beyond either end.
double ColumnMu(double at, double ag, double sy, double b, double D, double Fc, double N);

// The Young's modulus ratio n of the bars to the concrete of strength Fc:
// 15 up to 27, 13 up to 36, 11 up to 48, 9 above (N/mm2).
double YoungRatio(double Fc);

// A row of main bars across the bending direction: its distance from the
// compression face (cm) and its bar area (cm2).
struct TBarLayer {
    double Y = 0;
    double Area = 0;
};
// The rows of a rectangular section of depth D (cm) in one direction:
// faceBars bars on each of the two faces across it at dt (cm) from the
// faces, and the sideBars of each side face (the corner bars among them)
// between, evenly spaced.
std::vector<TBarLayer> ColumnLayers(int faceBars, int sideBars, double aBar, double dt, double D);

// Allowable bending moment (kN.m) of a rectangular RC section b x D (cm)
// under the axial force N (kN, compression positive), from the cracked
// elastic section with the bars at their rows: the largest moment at which
// neither the extreme concrete fibre exceeds fc, nor a tension bar ft, nor a
// compression bar fsc (N/mm2); n the Young's modulus ratio.  0 when N lies
// beyond the section's allowable axial force in compression or tension.
double ColumnMa(const std::vector<TBarLayer>& layers, double n, double ft, double fsc, double b, double D,
                double fc, double N);

// Offsets of the result items in the records.
namespace col {
inline constexpr int kRCResult = 584; // W13: per end 42 Singles; X items 0..15, Y 16..31
inline constexpr int kRCEnd = 42, kRCDir = 16;
// RC items of a direction.
enum : int {
    kMALong = 3,
    kMAShortPlus = 4,
    kMAShortMinus = 5,
    kRatioLong = 6,
    kRatioShortPlus = 7,
    kRatioShortMinus = 8,
    kPw = 9,
    kQALong = 10,
    kQAShort = 11,
    kShearRatioLong = 12,
    kShearRatioShort = 13,
};
// The SRC record (W51) is written through kv6::TMatColSRCRec.
} // namespace col

} // namespace kvmat
