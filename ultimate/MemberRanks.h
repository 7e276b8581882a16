#pragma once
// Member ranks of the RC and SRC members in the Ds state of one push-over
// case: the rules that give a column, a girder or a shear wall its rank from
// its strengths and the forces of the Ds-determination state, one member
// record at a time.  TTheCalcRC::CalcRank (MemberRanks.cpp) applies them to
// every member of the frames of a direction and registers the D-rank
// messages.
//
// Ranks: 0 FA, 1 FB, 2 FC, 3 FD (walls WA .. WD).  d = direction (0 X,
// 1 Y), s = loading sign (0 positive, 1 negative).
//
// A ratio whose divisor is 0 (a record without area or concrete strength),
// or which is no finite Single, counts as infinite: it gives the highest
// partial rank, and the record keeps 0 in place of the ratio, so that no
// infinity or NaN reaches the result files.
#include "model/Globals.h"

#include <optional>

namespace kv6 {

inline constexpr int kRankA = 0;
inline constexpr int kRankB = 1;
inline constexpr int kRankC = 2;
inline constexpr int kRankD = 3;

// Required shear margins of the Ds state.
inline constexpr double kMarginHinged = 1.1;  // column hinged at both ends; girder hinged at both ends
inline constexpr double kMarginColumn = 1.25; // column with one hinge or none
inline constexpr double kMarginGirder = 1.2;  // girder with one hinge or none
inline constexpr double kMarginWall = 1.25;   // RC wall
// SRC wall: the Ds-state shear times this factor must stay within the
// wall's shear strength; taken as the RC wall's required margin.
inline constexpr double kMarginSrcWall = kMarginWall;

// num / den; empty (infinite) when den is 0 or the quotient is no finite
// value a Single can hold.
std::optional<double> RankRatio(double num, double den);
// The value of a ratio as it is stored: 0 for an infinite one.
float StoredRatio(const std::optional<double>& r);

// Partial ranks of an RC column.
int RcColumnSpanRank(double h0D);                            // above 2.5: 0, above 2.0: 1, else 2
int RcColumnAxialRank(const std::optional<double>& sigmaFc); // below 0.35, 0.45, 0.55: 0, 1, 2; else 3
int RcColumnBarRank(double ptPercent);                       // below 0.8: 0, 1.0 or more: 2, else 1
int RcColumnShearRank(const std::optional<double>& tauFc);   // below 0.1, 0.125, 0.15: 0, 1, 2; else 3
// RC wall: below 0.2: 0, 0.25 or more: 2, else 1.
int RcWallShearRank(const std::optional<double>& tauFc);
// RC girder: below 0.15: 0, below 0.2: 1, else 2.
int RcGirderShearRank(const std::optional<double>& tauFc);

// Rank of an RC column record in direction d under sign s, before any
// directly given rank: Rslt[65 + d] = sigma0 / Fc, Rslt[69 + d] = tau_u /
// Fc, Rslt[187 + d] = shear margin (0 when the Ds-state shear is 0).
int RankRcColumn(WorkForColEx& w, int d, int s);
// Rank of an SRC column record: Rslt[65 + d] = N / N_max.
int RankSrcColumn(WorkForColEx& w, int d, int s);
// The directly given rank of a column in direction d (Data[16]: tens X,
// units Y; digit k > 0 gives k - 1, at most 3), -1 when none.
int DirectColumnRank(const WorkForColEx& w, int d);

// A girder entry's rank: Rank is what Data[42] / Data[46] gets, FailedD says
// that the Ds-state failure or margin check gave rank D (the D-rank message
// and count), which a directly given girder rank may then replace.
struct TEntryRank {
    int Rank = kRankA;
    bool FailedD = false;
};
// RC girder of the entry: Data[42], Rslt[50] = tau_u / Fc, Rslt[102] =
// margin (one shear strength for both signs); a directly given rank
// (Data[19] > 0, at most 4) is applied last.
TEntryRank RankRcGirder(WorkForBeamEx& w);
// RC shear wall of the entry under sign s: Data[46], Rslt[63], Rslt[103].
TEntryRank RankRcWall(WorkForBeamEx& w, int s);
// SRC shear wall of the entry: Data[46] = 2 when the wall failed in the Ds
// state or its Ds-state shear times kMarginSrcWall exceeds its shear
// strength; otherwise Data[46] is kept.  No D rank.
void RankSrcWall(WorkForBeamEx& w, int s);
// Whether the entry's wall is an SRC wall (Rslt[101] >= 1).
bool IsSrcWall(const WorkForBeamEx& w);

} // namespace kv6
