#pragma once
// Readers that bring the results of the calculation stages from the work
// files into the work arrays: the current floor for the plan view, the frame
// in FrameData for the frame view, the check summaries of a frame, the wind
// results, the story tables (W9, W5), the conversion of two work files of
// older versions, the working state of braces and the cut of texts to fixed
// ANSI fields.
//
// Files are opened with the raising error style: a missing file that a step
// needs, or a short record, throws kv::EInOutError to the caller.  Files that
// a step may do without are tested for existence first.
#include "common/TextNumbers.h"
#include "model/WorkRecords.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace kv6 {

// Story results of the stress stage, [story][value]: four blocks of 16
// values, block 0 direction X, block 1 direction Y, blocks 2 and 3 the same
// for rigid floor 2 of a twin-tower building.  Value v of block b is at
// 16 b + v.  ReadStoryDrift and ReadHenshin both fill it; the last one to run
// decides what it holds.
inline constexpr int kStoryViewValues = 64;
extern std::array<std::array<float, kStoryViewValues>, 51> StoryView;
// Centres of the current floor (mass and rigidity, X and Y), of rigid floor 2,
// and the wall factors of the current floor; LoadFloorRslt sets them.
extern std::array<float, 4> StoryCentre;
extern std::array<float, 4> StoryCentre2;
extern std::array<float, 2> ZWallFactor;

// Loads the current floor's results into WorkBeam, WorkCol and NodeWork (by
// BeamInfo / ColumnInfo row and by grid point).  Does nothing unless the
// load results are valid (bRsltCalc set, nModCalc below 1).
void LoadFloorRslt();
// Girder and column check summaries (W55, W56) of the current floor.
void ReadFloorBeamKentei();
void ReadFloorColKentei();

float MaxReal(float a, float b);

// Loads load case loadCase (0 the long-term case, 1.. the further cases; 4
// snow, 5 mat foundation when they exist) of the frame in FrameData into
// WorkBeam and WorkCol by frame-local index.  Cases 0 to 7 fit the records;
// any other case loads nothing.
void LoadFrameRslt(int loadCase);
// Joint-panel ratios (W17) of the frame in FrameData into NodeWork items 0, 1.
void LoadFramePanel();

// Check summaries of frame index frame (the frame LoadFrame loaded last).
void ReadKenteiStat(int frame);
void ReadBeamKentei(int frame);
void ReadColKentei(int frame);
void ReadWindKenteiStat(int frame);
void ReadWindBeamKentei(int frame);
void ReadWindColKentei(int frame);
// Wind data of the frame in FrameData into WindBeam, WindCol and NodeWork.
void MakeWindWork();

// W9 drift blocks into StoryView; returns the flag of the rigid-floor-2 part.
int ReadStoryDrift();
// W9 eccentricity blocks into StoryView; returns the same flag.
int ReadHenshin();
// W5 story table into KaiStory; the five constants behind it into consts.
// Returns the flag of the second part (items 16..30).
int ReadELoad(TELoadConsts& consts);

// One weight item of W5: its code (kind x 1000 + index, see WeightItemLabel
// of the views) and its value in N (kN x 1000).
struct TWeightItem {
    int32_t Code = 0;
    int32_t Value = 0;
};
// W5's weight breakdown, items[f] for floors 0..nF in the file's order.  A
// floor's count comes from the low 16 bits of its count word; counts that
// would run past the items the file holds are cut there.  Also fills
// KaiStory as ReadELoad does (item 0 is each floor's total).
std::vector<std::vector<TWeightItem>> ReadWeightItems();

// Story table files into items 0..15 of KaiStory, floors 0..nF: W6 and W7
// hold value after value (16 blocks of one Single per floor; W7's further
// blocks are not read); W18 holds ten Singles (H, Zb, ZG, alpha, Er, Gf, E,
// V0, q, reserved), given back in head when asked for, then the 16 values of
// each floor, floor after floor.  A missing or short file raises.
using TWindHead = std::array<float, 10>;
void ReadStoryFile(int workFile, TWindHead* head = nullptr);

// Work files W2 and W3 of older versions: lengths of the data parts in tenths
// of what they were (x 10), rewritten in place; nothing when a file is missing.
void ConvertW2Unit();
void ConvertW3Unit();

// Working state of a brace in a load case from the brace kinds of the two
// directions (see the table in the source).
int GetBraceCase(int xKind, int yKind, int loadCase);

using kv::CutAnsi;

} // namespace kv6
