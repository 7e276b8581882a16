#pragma once
// The rules of the structural characteristic factor Ds of a story and of its
// equivalent yield drift, used by TTheCalcStr::CalcQun, DsOfS and DsOfRC
// (RequiredStrength.cpp).
//
// Ranks: 0 A, 1 B, 2 C, 3 D.  RsltEx elements of a story (ultimate/
// ExResults.h): 6-9 the Ds-state horizontal forces of the frame members of
// rank A-D, 10-13 those of the braces (steel) or walls (RC, SRC).
namespace kv6 {

// CalcCond2 Singles that keep the smallest and the largest Ds of the run.
inline constexpr int kCond2DsMin = 50;
inline constexpr int kCond2DsMax = 51;

// Rank A, B or C of a group from the forces of its rank A and rank C
// members and the group sum: A when the sum is no force (<= 0.001) or when
// rank A carries more than half and rank C less than 0.2; else C when rank
// C carries half or more; else B.
int StoryGroupRank(double forceA, double forceC, double sum);

// Band of the brace or wall share beta_u: 1 below 0.3001, 2 below 0.7001,
// else 3.
int BetaBand(double betaU);

// Ds of a steel story from its frame-group rank, brace-group rank and
// beta_u.
float SteelStoryDs(int frameRank, int braceRank, double betaU);
// Ds of an RC story, or of an SRC story (the RC value less 0.05).
float ConcreteStoryDs(int frameRank, int wallRank, double betaU, bool src);

// Equivalent yield drift (cm) of story f in case (d, s) from its
// shear-drift curve over the steps 1 .. last step (RsltEx3[d][s][1]): twice
// the last drift less twice the area under the curve over the last shear,
// the drift of the bilinear curve of the same area.  0 when the case has no
// step or its last shear is no force.
float StoryYieldDrift(int d, int s, int f);

} // namespace kv6
