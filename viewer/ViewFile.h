#pragma once
// The drawing viewer's side of the hand-over from KV6: the exchange file
// that KV6 writes at its work base path, the print settings the viewer
// reads from KV6's registry key, the list of frames that can be shown, and
// the clean-up of the viewer's own work files.  The building itself goes
// into KV6's model globals (namespace kv6): the viewer is a program of its
// own, so those tables are its private copy of the building.
#include <QString>
#include <array>
#include <cstdint>

namespace kv6view {

// Version words of the exchange file: 14502 and older are refused; from
// data version 126 on (word 14526) names are written at their full length.
inline constexpr int kOldestRefusedVersion = 14502;
inline constexpr int kVersionBase = 14400;
inline constexpr int kNewLengthVersion = 126;
// The data version the floor records are read with once the file is in.
inline constexpr int kFloorDataVersion = 201;

// Registry keys of KV6 that the viewer reads (never writes).
extern const QString kStartupKey;
extern const QString kPrinterKey;

// The viewer's copy of KV6's print settings, with the defaults that apply
// when a value or the key is missing.
struct TViewSettings {
    int nFontSize = 9;      // points
    int nSmallFontSize = 7; // points
    int nLeftMargin = 20;   // mm
    int nTopMargin = 10;    // mm
    bool bPagePrint = true;
    int nLineSpace = 1;
    float PrnScale1 = 5.0f; // mm of paper per metre of building
    bool bPlanOrder = false;
    int nFrameWall = 1;
    int nPlanAxis = 0;
    int nNormalLine = 1;
    int nBoldLine = 3;
    bool bReverse = true;
    int nStartPage = 1;
};

// Reads nMaxCol and nMaxBeam (KV6\Startup, default 300 each) into the model
// and the print settings (KV6\Printer).
void LoadSettings(TViewSettings& settings);

// Building-wide values of the exchange file that KV6's model has no place
// for: the greatest girder depth of floor 0 (mm), which the frame elevation
// leaves room for below the lowest level.
extern int32_t nBaseBeamDepth;

// The frames that can be shown: combined axis indices, the Y axes
// 0..JikuKaiNum[1] first (frames running in X), then the X axes; axes named
// "*" are left out.  nFrameList is the highest index in use, -1 none.
extern std::array<int16_t, 102> FrameList;
extern int nFrameList;

// Empties the model before the exchange file is read (the reset of KV6 with
// every axis and floor name cleared).
void ResetModel();

// Reads the exchange file at path into the model.  An open failure raises
// kv::EInOutError.  A version word of 14502 or less shows "このデータ形式は
// 互換性がありません" and gives false; a short file, or a count that does not
// fit the model's tables, shows "データ読込み時にエラーが発生しました。" and
// gives false.  On success the axis positions, the frame numbers and the
// frame list are built, nKaiFileVer is set for the floor records, and
// newLength is 1 for data version 126 or later, else 0.
[[nodiscard]] bool ReadViewFile(const QString& path, int& newLength);

// Fills FrameList from the axis names.
void MakeFrameList();
// The axis name of frame-list row `row` (empty for a row outside the list).
QString GetFrameName(int row);

// The clean-up at closing: nothing when a file was loaded (the files under
// the base path are KV6's, which removes them); otherwise the floor and work
// files under the viewer's own base path.
void DeleteWorkFiles(bool processed);

} // namespace kv6view
