#pragma once
// Names of the floor files and numbered work files, member numbering, the
// plane frames (W1, with the scratch file W99), one frame loaded back, and the
// member work files W2 (girders), W3 (columns) and W4 (nodes).
#include <QString>
#include <array>
#include <cstdint>

namespace kv6 {

// strWorkBase + "." + n: the floor file of floor n.
QString FloorFileName(int n);
// strWorkBase + ".W" + n: work file n.
QString WorkFileName(int n);

// Work file numbers of this unit.
inline constexpr int kFramesFile = 1;        // W1, the frames
inline constexpr int kBeamWorkFile = 2;      // W2, girders
inline constexpr int kColumnWorkFile = 3;    // W3, columns
inline constexpr int kNodeWorkFile = 4;      // W4, nodes
inline constexpr int kFrameScratchFile = 99; // W99, while MakeFrames runs

// Record sizes of the member work files (bytes): data part, then result part.
inline constexpr int kBeamDataItems = 36;      // 72 bytes
inline constexpr int kBeamRecordBytes = 332;   // + 260 bytes of results
inline constexpr int kColumnDataItems = 28;    // 56 bytes
inline constexpr int kColumnRecordBytes = 376; // + 320 bytes of results
inline constexpr int kNodeRecordBytes = 144;   // 20 + 124 bytes

// Numbers the nodes (every grid point of every floor), the girders and the
// columns below the top floor across the building, floor by floor, and
// rewrites every floor file.  Leaves the top floor loaded.
void NumberMembers();

// Index of name in WallName (letter case ignored); a new name is appended.
int GetSectionIndex(const QString& name);

// Depth of the placed girder in BeamInfo row (0 for -1): a steel section's
// BeamList item 2 / 10 cut, else its item 3.
int GetBeamDepth(int row);

// Builds every plane frame from the floor files, checks it, writes W1,
// numbers the frames (FrameNo) and deletes W99.  Leaves the top floor loaded.
void MakeFrames();

// Completes and checks the frame in FrameData[position][floor]: dir 0 X
// frame, 1 Y frame; axis = the axis that carries it.  Fills FrameSummary.
void CheckFrame(int dir, int axis);

// Loads frame index i (0..JikuKaiNum[1] the X frames, then the Y frames) from
// W1 into FrameData[position][floor] and FrameSummary and returns FrameNo[i];
// 0 when the frame does not exist, and then nothing is read.  nStrStat and
// nStepNum are set in every case.
int LoadFrame(int frameIndex);

// Create W2 (max(nW2Num, 1) records), W3 (max(nW3Num, 1) records) and W4
// (nW4Num zero records) with the data parts of this unit.  W2 and W3 leave
// the top floor (W3: the floor below it) loaded.
void MakeBeamWorkFile();
void MakeColWorkFile();
void MakeNodeWorkFile();

// The girder data part of W2 for BeamInfo row, and the column data part of
// W3 for the column at grid point (ix, iy) of the current floor.
std::array<int16_t, kBeamDataItems> BeamWorkData(int row);
std::array<int16_t, kColumnDataItems> ColumnWorkData(int ix, int iy);

} // namespace kv6
