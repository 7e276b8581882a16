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
// the reduction by the openings' height applies) and the cover (cm; -1
// when the line does not carry it).
struct TWallHeader {
    std::array<int, 11> Grade{};
    std::array<double, 2> N{};
    std::array<double, 2> PsMin{};
    bool R3 = false;
    double Cover = -1.0;
};
bool ParseWallHeader(const QStringList& lines, TWallHeader& header, QString& error);

// Area (cm2) of a wall bar code (0 D10, 1 D10 and D13 alternating, 2 D13,
// 3 D13/D16, 4 D16, 5 D16/D19, 6 D19, 7 D22, 8 D25; alternating sizes
// their mean); 0 for another code.  The deformed size index of its
// smaller bar (0 D10 .. 5 D25), -1 for another code.
double WallBarArea(int code);
int WallBarSize(int code);

// The parts of a panel's allowable short-term shear QA = r.max(Q1, Qw +
// sum Qc) (kN): the concrete's Q1 = t.L.fs over the length L between the
// column centres, the horizontal bars' Qw = ps.t.l'.wft over the clear
// length l' between the columns (t, L, l' in cm, fs and wft in N/mm2, ps
// a ratio).
double WallQ1(double t, double L, double fs);
double WallQw(double ps, double t, double clear, double wft);

// A boundary column of a wall as the RC wall export gives it: B across the
// wall and D along it (cm), the hoops (legs, size index 0..10, pitch mm)
// and the main bar's size index.
struct TWallColumn {
    double B = 0, D = 0;
    int Legs = 0, HoopSize = -1, Pitch = 0, MainSize = -1;
};
// The boundary column's short-term allowable shear in the wall, Qc =
// b.j.(alpha.fs + 0.5.wft.(pw - 0.002)) (kN) with b = B, j = 7/8.d, d = D
// - (cover + hoop diameter + main bar diameter / 2), alpha 1.5, pw =
// legs.aw / (b.pitch) (used up to 1.2 %, the bar term never negative) and
// wft the short-term strength of the hoop's grade digit; not computed
// (-1) for a column whose size, hoops, main bar or the cover are not known
// (a high-strength hoop included).
inline constexpr double kWallColumnAlpha = 1.5;
double WallColumnQc(const TWallColumn& c, double cover, double fs, const std::array<int, 11>& grade);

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
