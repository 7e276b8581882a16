#pragma once
// Data of the ultimate lateral capacity stage: the story results of every
// direction and loading sign, the per-point spring forces and states, the
// sizes and story heights of the stage (InitExData), and the result files W63
// and W65 that keep them between a run and the views, the report and the
// data file (WriteExRslt, ReadExRslt).
//
// Numbering: n = JikuKaiNum[2] (highest floor index); story f (0..n-1) lies
// between level f and f + 1.  Direction d: 0 X, 1 Y.  Sign s: 0 positive
// loading, 1 negative loading.  The story shear-drift tables of the model
// (QDTableXP, QDTableYP, QDTableXN, QDTableYN) are table s x 2 + d.
//
// The file routines raise kv::EInOutError on any input/output failure.
#include "model/Globals.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kv6 {

inline constexpr int kExStoryValues = 36; // RsltEx elements per story, direction and sign
inline constexpr int kExStoryDs = 6;      // RsltEx2 elements
inline constexpr int kExSummary = 20;     // RsltEx3: the summary integers of a push-over run
inline constexpr int kExNodeQValues = 5;  // ExNodeQ values per point and sign
inline constexpr int kExNodeNValues = 10; // ExNodeN values per point and sign
inline constexpr int kW63ExNode = 63;     // result file: per-point spring forces and states
inline constexpr int kW65ExStory = 65;    // result file: story results and shear-drift curves

// [story][d][s][k]
using TExStoryTable = std::array<std::array<std::array<std::array<float, kExStoryValues>, 2>, 2>, kMaxFloor>;
using TExStoryDsTable = std::array<std::array<std::array<std::array<int16_t, kExStoryDs>, 2>, 2>, kMaxFloor>;
// [d][s][i]
using TExSummaryTable = std::array<std::array<std::array<int32_t, kExSummary>, 2>, 2>;
// [ix][iy][j][s]
using TExNodeQTable = std::vector<std::vector<std::array<std::array<float, 2>, kExNodeQValues>>>;
using TExNodeNTable = std::vector<std::vector<std::array<std::array<int16_t, 2>, kExNodeNValues>>>;

// Story results: 0 weight, 1 and 23 distribution factor, 2 Fes, 26 centre
// coordinate of the level (cm); the others are filled by the push-over
// readers and the required strength.
extern TExStoryTable RsltEx;
// Ds-related story data: [0] frame-group rank, [1] brace- or wall-group rank
// (0 A .. 3 D, set by CalcQun); [2]..[5] stay 0.
extern TExStoryDsTable RsltEx2;
// The summary integers of each run: [0] termination code of the capacity
// state, [1] last step, [2] capacity step, [3] bytes of one step record of
// the step file, [4] first hinge step, [9] termination code of the last state.
extern TExSummaryTable RsltEx3;
// Per grid point and sign: [0] base reaction of the long-term state,
// [1 + d + 2 state] spring force (state 0 capacity step, 1 Ds step).
extern TExNodeQTable ExNodeQ;
// Per grid point and sign: the spring state integers of the step file and
// the spring numbers of the model writer.
extern TExNodeNTable ExNodeN;

// Highest general story: the last story 0..n-1 whose floor kind is general,
// nExStep when there is none.
extern int16_t nExTop;
// nExSteel and nExError, the counters of steel members and of fatal
// findings of the stage, are with the shared services (model/UltimateShared.h).
// Where each girder (W2 member) and column (W3 member) went in the current
// push-over model, by W2 / W3 record number; -1 = none.  Girder entry:
// [0] frame index, [1] engine member of the girder, [2] and [3] of the two
// brace diagonals, [4] of the wall panel, [5] frame-local index.  Column:
// [d] frame index, [2 + d] engine member, [4 + d] frame-local index of
// direction d.  Engine member numbers of a large building pass 32 767, so
// the maps hold 32-bit numbers (no file keeps them).
using TExMemberMap = std::array<int32_t, 6>;
extern std::vector<TExMemberMap> ExBeamMap;
extern std::vector<TExMemberMap> ExColMap;
// Engine members and support springs of the push-over model (plane or
// spatial) of each direction, as the model writer counted them; the step reader takes the
// layout of the step records from them.
extern std::array<int32_t, 2> nExMemb;
extern std::array<int32_t, 2> nExSpring;
// Sizes ExBeamMap (nW2Num + 1 entries) and ExColMap (nW3Num + 1) with every
// entry -1, unless they already have that size.
void SizeExMaps();

// Story heights by level, in cm: [0] = 0, [f + 1] the height of story f.
// They are the per-floor heights ExStoryHeight (model/UltimateShared.h), one
// index higher, so that both indexings read the one table.
struct TExStoryHeights {
    float operator[](int level) const;
};
extern const TExStoryHeights ExStoryH;
// Story heights of the push-over model in cm: [0] = 0, [f + 1] story f
// (plain heights with AddCond[30] = 1, else corrected by the second row of
// the floor levels, KaiLevel2).
extern std::array<float, kMaxFloor + 1> ExStoryH2;

// The story shear-drift table of direction d and sign s.
QDTable& ExQDTable(int d, int s);

// Sizes the work arrays of the stage for the current model (the member maps
// with every entry -1, the model counts 0) and sets bExSRC, nExBeamSize,
// nExColSize, nExStep, nExTop, the story heights ExStoryHeight (and so
// ExStoryH) and ExStoryH2.
void InitExData();

// Sizes ExNodeQ and ExNodeN to the current grid, every value 0, unless they
// already have its size.
void FitExNodeTables();

// Empties every result table of the stage: RsltEx, RsltEx2, RsltEx3, the
// four shear-drift tables and the per-point tables.
void ClearExResults();

// Writes W63 and W65 from the result tables (each file replaced only when it
// was written completely).
void WriteExRslt();

// Reads W63 and W65 back into the result tables for the current model.  A
// missing or short file, or a run summary that asks for more curve data
// than W65 holds, raises; the tables are then empty.
void ReadExRslt();

} // namespace kv6
