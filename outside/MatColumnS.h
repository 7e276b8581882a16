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
bool CheckBaseS(const TBaseHeader& header, const QStringList& block, QByteArray& record, QString& error);

// Offsets of the result items in the records.
namespace cols {
inline constexpr int kEnd = 286; // W14: end blocks of 58 Singles, the top then the foot
inline constexpr int kEndStep = 58 * 4;
enum : int {
    kFcLong = 0,     // allowable compression (N/mm2), long term
    kFtLong = 1,     // allowable tension
    kFbLong = 2,     // allowable bending, X then Y
    kFsLong = 4,     // allowable shear
    kSigmaN = 5,     // axial stress, compression positive
    kSigmaB = 6,     // bending stress, X then Y
    kRatioLong = 18, // X then Y: axial and bending
    kRatioShortPlus = 24,
    kRatioShortMinus = 28,
    kShearLong = 30,
    kShearShort = 32,
};
inline constexpr int kWind = 416; // W48: four cases of seven ratios
inline constexpr int kBase = 376; // W80: two directions of 20 Singles
inline constexpr int kBaseStep = 20 * 4;
} // namespace cols

} // namespace kvmat
