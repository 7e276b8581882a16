#pragma once
// The shear-wall checks of the section-calculation stand-in (jobs 6 and 7):
// the short-term shear of a wall panel against r times the larger of the
// concrete's and the horizontal bars' allowable shear, the bar ratio and
// the bar spacing.  The formulas and a worked example are in
// outside/README.md.
#include <QByteArray>
#include <QStringList>

#include <array>

namespace kvmat {

// Header line 2 of both wall exports: per direction the seismic shear
// increase factor and the minimum bar ratio (%).
struct TWallHeader {
    std::array<int, 11> Grade{};
    std::array<double, 2> N{};
    std::array<double, 2> PsMin{};
};
bool ParseWallHeader(const QStringList& lines, TWallHeader& header, QString& error);

// Area (cm2) of a wall bar code (0 D10, 1 D10 and D13 alternating, 2 D13,
// 3 D13/D16, 4 D16, 5 D16/D19, 6 D19, 7 D22, 8 D25; alternating sizes
// their mean); 0 for another code.  The deformed size index of its
// smaller bar (0 D10 .. 5 D25), -1 for another code.
double WallBarArea(int code);
int WallBarSize(int code);

// The allowable short-term shear of a panel (kN): r.max(t.L.fs, ps.t.L.wft)
// with t and L in cm, fs and wft in N/mm2, ps a ratio.
double WallQa(double r, double t, double L, double fs, double ps, double wft);

// One RC (src false: five lines) or SRC (eight lines) wall block checked
// into a W15 or W52 record.
bool CheckWall(const TWallHeader& header, const QStringList& block, bool src, QByteArray& record,
               QString& error);

} // namespace kvmat
