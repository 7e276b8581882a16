#pragma once
// The SRC girder check of the section-calculation stand-in (job 2): the
// allowable bending moments of the RC part and of the encased steel part
// superposed, at the two ends and the centre of the girder.
#include "outside/MatProgram.h"

#include <QByteArray>
#include <QStringList>
#include <array>

namespace kvmat {

// Header of the SRC girder export: line 1 the bar grade digit per bar size,
// line 4 the default steel grades of the end and the centre sections.
struct TBeamSRCHeader {
    std::array<int, 11> Grade{};
    int SteelEnd = 0;
    int SteelCentre = 0;
};
bool ParseBeamSRCHeader(const QStringList& lines, TBeamSRCHeader& header, QString& error);

// One SRC girder block (seven lines) checked into a 1068-byte record; snow:
// the check of the snow line (line 7) for the snow file.  False with the
// reason when a line is short, an item is not a number or the section has
// no size.
bool CheckBeamSRC(const TBeamSRCHeader& header, const THandOff& h, const QStringList& block, bool snow,
                  QByteArray& record, QString& error);

// Byte offsets of the SRC girder record (W50, W53).
namespace src {
inline constexpr int kB = 52, kD = 56;        // cm
inline constexpr int kME = 68, kMEStep = 40; // at positions 0, 2, 4
inline constexpr int kQLLeft = 72, kQLRight = 152, kQE = 76;
inline constexpr int kLength = 80, kFaceLeft = 84, kFaceRight = 164;
inline constexpr int kSpliceLeft = 88, kSpliceRight = 168;
inline constexpr int kFc = 172, kClear = 200, kFactor = 240;
inline constexpr int kSteel = 248, kSteelStep = 32;  // eight Singles per section (mm)
inline constexpr int kResult = 344, kResultStep = 116; // 29 Singles per position
inline constexpr int kBars = 924, kBarsStep = 12;    // six SmallInt at positions 0, 2, 4
inline constexpr int kConcrete = 982, kBolt = 984, kSteelGrade = 986, kBoltFlag = 992;
inline constexpr int kMainBar = 1002, kStirrup = 1004, kCantilever = 1006;
inline constexpr int kPresent = 1018, kGrades = 1028, kAxisLeft = 1050, kAxisRight = 1055;
// Result items r0..r28 of a position.
enum : int {
    kML = 0,
    kMSTop = 1,
    kMSBottom = 2,
    kSMoLong = 7,
    kSMoShort = 8,
    kRMoLongBottom = 9,
    kRMoLongTop = 10,
    kRMoShortTop = 11,
    kRMoShortBottom = 12,
    kRatioLong = 13,
    kRatioShortTop = 14,
    kRatioShortBottom = 15,
};
} // namespace src

} // namespace kvmat
