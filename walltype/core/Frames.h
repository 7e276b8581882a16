#pragma once
// The wall-type building as plane frames: the running numbers of the main
// beams, one frame per axis line (the frame file W1, built through the
// scratch file W99), the beam work file W2, one frame loaded back with its
// beams' records, and lookups on the loaded frame.
#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kv {
class TBinaryFile;
}

namespace kvw2 {

// Work files of the frames.
inline constexpr int kFramesFile = 1;        // W1
inline constexpr int kBeamWorkFile = 2;      // W2
inline constexpr int kFrameScratchFile = 99; // W99
inline constexpr int kFrameNodeBytes = 80;   // one frame point
inline constexpr int kBeamWorkBytes = 68;    // one W2 record

// Items of a frame point (FrameData[position][floor]).
inline constexpr int kFpCoord = 0;     // coordinate along the frame, mm
inline constexpr int kFpNode = 1;      // node state, -1 none, 1 cantilever tip
inline constexpr int kFpBeam = 2;      // beam index within the frame, -1 none
inline constexpr int kFpBeamNo = 3;    // running number over the building (W2 record + 1)
inline constexpr int kFpBeamLen = 4;   // positions covered
inline constexpr int kFpRel = 5;       // coordinate from position 0 of the floor
inline constexpr int kFpSpan = 7;      // floors reached by a standing member (always 0)
inline constexpr int kFpValue = 8;     // grid item 8
inline constexpr int kFpSection = 9;   // section index in WallName
inline constexpr int kFpCanti = 11;    // 0 none, 1 free end at the end, 2 at the start
inline constexpr int kFpEnds = 12;     // member ends meeting here
inline constexpr int kFpLoad = 13;     // grid item 10
inline constexpr int kFpLevel = 14;    // level offset, mm
inline constexpr int kFpBeamRow = 17;  // BeamInfo row, -1 none
inline constexpr int kFpSupport = 18;  // 1 when a beam end here has a support condition

// Check messages of the frame build.
inline constexpr int kMsgNoBeamList = 103;
inline constexpr int kMsgTooManyBeams = 104;
inline constexpr int kMsgTipJoint = 105;

// Gives every main beam of the building its running number (BeamInfo item
// 12, from 1, on the floor of its start point, +X before +Y at each grid
// point) and rewrites every floor file; nW2Num is the count.  Leaves the top
// floor loaded.
void NumberMembers();

// The index of name in WallName, appended when absent.
int GetSectionIndex(const QString& name);

// Builds W1, FramePosData and FrameNo from the floor files.  A floor without
// a beam section list adds message 103 and ends without writing W1.  W1 is
// written beside its old copy and replaces it only when complete; W99 is
// removed on every path.  File errors raise EInOutError.
void MakeFrames();

// Completes the frame held in FrameData (dir 0: the X-direction frame on Y
// axis axis, 1: the Y-direction frame on X axis axis) and fills FrameInfo.
void CheckFrame(int dir, int axis);

// Loads frame f (X-direction frames 0..nY, then Y-direction frames) from
// W1 into FrameData and FrameInfo and sets bFrameY and nFramePosMax.
// Returns FrameNo[f]; 0 when the frame was not built (nothing read) or
// none of its points starts a beam.  A W1 shorter than the frame's block
// raises EInOutError with FrameData and FrameInfo as they were.
int LoadFrame(int f);

// Builds W2: one 68-byte record per numbered beam, at least one.  Leaves
// the top floor loaded.
void MakeBeamWorkFile();

// The words of a W2 record that come from the placed beam's own row (not
// from its section): 2..10 the wall kind, thickness, finish weight and
// first opening, 16..19 the second opening, 20 and 21 the wall's end
// distances (mm, as entered), 22 the self-weight increase, 25 the
// bearing-wall judgement and 26 the wall bar list (0 for a negative one).
// MakeBeamWorkFile and the beam input's write-through both use it, so that
// a patched record equals a rebuilt one.
void SetBeamWorkItems(const std::array<int16_t, 45>& beam, std::array<int16_t, 30>& data);

// The W2 records of the loaded frame's beams into BeamWork[beam index].
// Points whose index lies beyond BeamWork or whose running number beyond
// nW2Num read nothing.  A short W2 raises EInOutError with BeamWork as it
// was.
void LoadFrameRslt();

// The second result Single of main-beam record n (from 1) of W2, open in
// w2 (read, or read and patched in place).  A W2 too short to hold the
// whole record raises EInOutError naming W2, and nothing is written.
float ReadBeamWorkSecond(kv::TBinaryFile& w2, int n);
void WriteBeamWorkSecond(kv::TBinaryFile& w2, int n, float value);

float MaxReal(float a, float b);

// FramePosData items as Singles.
float FramePosValue(int f, int position, int item);
void SetFramePosValue(int f, int position, int item, float value);

// Lookups on the loaded frame (a coordinate is within 1 of another when
// they differ by at most 1 mm).
float FrameMeanLevel(int n, float x);
float FrameInterp(int n, float x);
int FindFramePos(int n, float x);
int FindFrameAxis(int f, int unused, float x);
int FindFrameMember(int n, float x, bool section);
int GetFrameSeg(int frame, int floor, int j, int k);
int FindFrameSegId(int frame, int floor, float x, int kind);
float FrameSegOffset(int frame, int floor, float x);
// How the bearing walls directly below share what the wall of segment j
// (from 1) of level floor hands down: each wall of level floor - 1 that lies
// under it, with its share in proportion to the length (mm) it has under
// the wall; shares add up to 1.  A wall that only touches the wall above
// (1 mm or less under it) takes nothing.  With no bearing wall under it the
// wall `below` (its record's wall below, 0 none) takes the whole.
std::vector<std::pair<int, float>> WallSharesBelow(int frame, int floor, int j, int below);
int FramePos(int f);

} // namespace kvw2
