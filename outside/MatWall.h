#pragma once
// The shear-wall checks of the section-calculation stand-in (jobs 6 and 7):
// the short-term shear of a wall panel against r times the larger of the
// concrete's and the horizontal bars' allowable shear, the bar ratio and
// the bar spacing; and the RC beam-column joints (job 9): the members
// meeting at the joint and its allowable shear.  The formulas and worked
// examples are in outside/README.md.
#include <QByteArray>
#include <QStringList>

#include <array>

namespace kvmat {

// Header line 2 of both wall exports: per direction the seismic shear
// increase factor and the minimum bar ratio (%), then the r3 switch (1:
// the reduction by the openings' height applies).
struct TWallHeader {
    std::array<int, 11> Grade{};
    std::array<double, 2> N{};
    std::array<double, 2> PsMin{};
    bool R3 = false;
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

// Job 9: the header's bar grade digit per bar size (the record's bar
// materials), and one joint block (seven lines) into a W66 record
// (model/MatResultRecords.h TMatPanelRCRec).
struct TPanelHeader {
    std::array<int, 11> Grade{};
};
bool ParsePanelHeader(const QStringList& lines, TPanelHeader& header, QString& error);
bool CheckPanelRC(const TPanelHeader& header, const QStringList& block, QByteArray& record, QString& error);

// The form of a joint (0 cross .. 8, the order of the record's form code)
// from the members present, -1 when no girder or no column is there.
int PanelFormOf(bool left, bool right, bool lower, bool upper);
// kappaA of a joint form: 10 cross, 7 with one member missing (T and the
// exterior form), 5 L-shaped.
double PanelKappaA(int form);
// The effective width bj (cm) of a joint: the girder width bb plus on each
// side min(bi / 2, D / 4), bi the distance from the girder's side to the
// column's, the girder taken centred (bc the column's width, D its depth).
double PanelBj(double bb, double bc, double D);

} // namespace kvmat
