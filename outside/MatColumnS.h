#pragma once
// The steel column checks of the section-calculation stand-in: steel
// columns (job 4, and the wind edition's job 4) at the column top and the
// column foot in X and in Y, and the exposed column bases (job 11) from
// their M-N strength points.  The formulas and worked examples are in
// outside/README.md.
#include "outside/MatProgram.h"

#include <QByteArray>
#include <QStringList>
#include <array>

namespace kvmat {

// Header line 1 of a steel column export: the default grade code of tube
// columns and of H-shape columns; the girder-face switch of the foot
// moment; header line 2 is read for its count.
struct TColSHeader {
    int TubeDefault = 0;
    int HDefault = 0;
    int FaceMoment = 0;
};
bool ParseColSHeader(const QStringList& lines, TColSHeader& header, QString& error);

// The design strength F (N/mm2) of a column grade code (0 STKR400, 1 SN400,
// 2 STKR490, 3 SN490, 4 SM520, 5 SA440, 6 BCP235, 7 BCP325, 8 BCR295); 0
// for another code.
double ColumnGradeF(int code);

// Section values of a steel column in one direction d (0 X, 1 Y), mm: the
// area, the section modulus and second moment for bending in d, the shear
// area and whether lateral buckling governs (the strong axis of an H
// shape).  False when the section has no size.
struct TSteelColSection {
    int Shape = 0; // 0 H strong axis X, 1 H strong axis Y, 2 square tube, 3 round tube
    double A = 0;
    std::array<double, 2> Z{}, I{}, Aw{};
    std::array<bool, 2> Buckles{};
    double H = 0, B = 0, tw = 0, tf = 0;
};
bool SteelColumnSection(const std::vector<double>& sec, TSteelColSection& s);

// One steel column block (seven lines; the wind edition ten) checked into a
// record of W14 / W36 (snow: the long-term check of the snow lines) or of
// W48.
bool CheckColumnS(const TColSHeader& header, const THandOff& h, const QStringList& block, bool snow,
                  QByteArray& record, QString& error);
bool CheckWindColumnS(const TColSHeader& header, const THandOff& h, const QStringList& block,
                      QByteArray& record, QString& error);

// The allowable moment of an exposed base at axial force N (kN) from its
// five strength points of one direction (N rising, kN and kN.m): linear
// between the points, 0 outside them.
double BaseMa(const std::array<double, 5>& n, const std::array<double, 5>& m, double N);

// One exposed base block (six lines) with the header line of its file.
struct TBaseHeader {
    std::array<int, 2> Ultimate{}; // the ultimate check per direction
    std::array<double, 2> Alpha{}; // its stress factor
};
bool ParseBaseHeader(const QStringList& lines, TBaseHeader& header, QString& error);
// The record is a TMatBaseRec (model/MatResultRecords.h): the forces and
// factors of the block, the column and the short-term and, where the
// header asks for it, the ultimate groups; the connection check stays -1.
bool CheckBaseS(const TBaseHeader& header, const QStringList& block, QByteArray& record, QString& error);
// The largest bending (shear false) or shear ratio of a W80 record over its
// four short-term or ultimate groups, demand over strength; -1 when no
// group was computed.
double BaseRatio(const QByteArray& record, bool ultimate, bool shear);

// Offsets of the result items in the records (the layout the stage and the
// report read, model/MatResultRecords.h TMatColSRec).
namespace cols {
inline constexpr int kEnd = 286; // W14: end blocks P and Q of 58 Singles, the top then the foot
inline constexpr int kEndStep = 58 * 4;
// Items of an end block; + d for the direction (0 X, 1 Y).  Forces in
// 10 kN and 10 kN.m, allowable stresses in 100 N/mm2.
enum : int {
    kNL = 0,
    kNSPlus = 2,
    kNSMinus = 4,
    kMS = 8,
    kQL = 10,
    kQS = 12,
    kRatioLong = 18, // axial and bending
    kRatioShortPlus = 24,
    kRatioShortMinus = 28,
    kShearLong = 30,
    kShearShort = 32,
    kFcLong = 35, // no + d
    kFcShort = 36,
    kFbLong = 37,
    kFbShort = 39,
    kLambda = 41,
    kWidthThickness = 43, // flange (or the tube's), web
    kAe = 45,             // cm2, no + d
    kZe = 46,             // cm3
    kCombined = 54,       // bending and shear, not computed
};
// Items of C (from byte 54), kN, kN.m and m; + d, and + 2 e (e 0 top, 1 foot)
// where marked.
enum : int {
    kLk = 0,       // buckling length (m)
    kNEPlus = 5,   // the seismic axial force, added
    kML = 7,       // + d + 2 e
    kME = 11,      // + d + 2 e
    kQE = 17,      // the larger of top and foot
    kMEOther = 25, // + d + 2 e, the other direction's moment of the case
    kNEMinus = 38, // taken off
};
inline constexpr int kWindForce = 54; // W48: WC, 70 Singles: lk, then 22 + 11 c + k the case forces
inline constexpr int kWind = 416;     // W48: WR, four cases of seven ratios
} // namespace cols

} // namespace kvmat
