#pragma once
// The wall-type section-calculation stand-in KVW2mat: the hand-off values
// it reads from the registry, the export files of wall beams (W81) and
// bearing walls (W82) it parses, the allowable-stress checks it makes and
// the W11 / W13 records it writes, and the rows of its list window.  Every
// formula and table is written out with a worked example in
// outside/README.md.  Units: mm, N/mm2, kN and kN.m unless said.
#include "walltype/core/MatResults.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace kvw2mat {

inline const QString kImportKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Import");

// The hand-off values.  Export, Work and the Data files must lie in the
// folder of Temp (the calculation's work folder).
struct THandOff {
    QString Export, Work, Temp, Data0, Data1;
    int Job = -1;        // 0 wall beams, 1 bearing walls
    int Snow = 0;        // snow kind of the run, 0 none
    double SnowOpt1 = 0; // snow factor of the heavy-snow long-term combination
    double SnowOpt2 = 0; // of the heavy-snow short-term combination
    double Delta = 8;    // long-term deflection increase factor
};

// The values of a /S=0 run (showList false) or a /S=1 run; false with the
// reason when one is missing, not a number, or a path lies outside the work
// folder.
bool ReadHandOff(THandOff& h, bool showList, QString& error);
// Whether path names a file inside the folder of temp (after resolving
// "." and ".." and links); false for an empty path.
bool InsideWorkFolder(const QString& path, const QString& temp);

// --- Materials ---------------------------------------------------------
// Bar sizes 0..10: D10 .. D41.  Nominal area (mm2) and the nominal
// diameter of the name (mm: 10, 13, 16 ...); 0 outside.
inline constexpr int kBarSizes = 11;
double BarArea(int size);
double BarName(int size);
// Wall bar sizes 0..8 (D10, D10D13, D13, D13D16, D16, D16D19, D19, D22,
// D25): mean area of an alternating pair; -1 outside.
double WallBarArea(int size);
// The first bar size of a wall bar size (D10D13 -> D10); -1 outside.
int WallBarFirstSize(int size);

struct TAllowable {
    double Long = 0;
    double Short = 0;
};
// Grades 0 SD295, 1 SD345, 2 SD390, 3 SD490: the grade strength.
double GradeStrength(int grade);
// Main bars: 195 for SD295 and for sizes from D29 on, else 215, long
// term; the grade strength short term.
TAllowable MainBarFt(int grade, int size);
// Shear reinforcement: 195 long term; the grade strength, at most 390,
// short term.
TAllowable ShearBarFt(int grade);
// Concrete: compression Fc/3 and 2Fc/3; shear fs = min(Fc/30, Fc/100 +
// 0.49) (x 0.9 for lightweight concrete) and 1.5 fs.
TAllowable ConcreteFc(double Fc);
TAllowable ConcreteFs(double Fc, bool lightweight);
// Young's modulus 3.35e4 (gamma/24)^2 (Fc/60)^(1/3); gamma 24 when not given.
double ConcreteE(double Fc, double gamma);

// --- Formulas ----------------------------------------------------------
// Centre of the main bars from the face: cover + stirrup + main bar / 2
// (nominal diameters).
double BarCentre(double cover, int stirrupSize, int mainSize);
// Lever arm j = 7/8 d.
double LeverArm(double d);
// Ma = at ft j (kN.m; at mm2, ft N/mm2, j mm).
double BeamMa(double at, double ft, double j);
// alpha = 4 / (M / (Q d) + 1) within 1..2; 1 when Q is 0 (M kN.m, Q kN,
// d mm).
double ShearAlpha(double M, double Q, double d);
// Qa = b j (alpha fs + 0.5 wft (pw - 0.002)) (kN), pw used up to 0.012 and
// the bar term never negative; with wft 0 it is b j alpha fs.
double ShearQa(double b, double j, double alpha, double fs, double wft, double pw);
// pw = legs x area / (b x pitch); 0 without a pitch.
double ShearPw(int legs, double area, double b, double pitch);
// demand / capacity, 0 without a demand, 9.99 without a capacity.
double Ratio(double demand, double capacity);
inline constexpr double kNoCapacity = 9.99;
// Long-term deflection (mm) of a beam of span L (mm), E (N/mm2), I (mm4)
// under end moments M1, M2 and the mid-span moment Mc (kN.m, end moments
// with top bars in tension positive): factor x (5 M0 - 6 Me) L^2 / (48 E I)
// with Me the mean end moment and M0 = Mc + Me; a cantilever:
// factor x M L^2 / (4 E I) with M the moment at the support.
double BeamDeflection(double L, double E, double I, double M1, double Mc, double M2, bool cantilever,
                      double factor);
// Wall: Ma = at ft l + 0.5 N l with l = 0.9 L (kN.m; N kN, compression
// positive), never below 0.
double WallMa(double at, double ft, double L, double N);
// Wall: Na = t L 2Fc/3 (kN).
double WallNa(double t, double L, double Fc);
// Rule code of the walls: the minimum bending bars at a wall end (count
// and bar size): 1 one D13, 2 two D13, 3 two D16; none otherwise.
struct TMinBars {
    int Count = 0;
    int Size = 0;
};
TMinBars RuleMinimum(int code);

// --- Export blocks -----------------------------------------------------
struct TExportHeader {
    std::array<int, 11> Grade{}; // line 1: grade digit of D10 .. D41
    double ShearFactor = 1;      // line 2: n of Qd = QL + n QE
};

// One wall beam block (six lines A..F) into its record.
bool CheckWallBeam(const TExportHeader& header, const THandOff& h, const QStringList& block,
                   kvw2::TMatWallBeamRec& rec, QString& error);
// One bearing wall block (four lines A..D) into its record.
bool CheckWall(const TExportHeader& header, const QStringList& block, kvw2::TMatWallRec& rec, QString& error);

// Reads the export of the hand-off and writes Work: one record per member
// block, in order.  False with the reason when the export cannot be read, a
// line is malformed or the result cannot be written; Work is then not
// written.
bool RunJob(const THandOff& h, QString& error);

// The list window of /S=1: one row per record of Data0 and Data1, and a
// line for each file that is missing or short.
struct TListRow {
    QString Kind, Name, Messages, Ratios;
};
struct TListing {
    std::vector<TListRow> Rows;
    QStringList Problems;
};
TListing ListResults(const THandOff& h);

} // namespace kvw2mat
