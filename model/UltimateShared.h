#pragma once
// Shared services of the ultimate lateral capacity: the readers of the member
// strength files (W61/W62 or their copies W71/W72) and of the directly given
// strengths (W67, W68), the story shear-drift tables, the frame range of a
// direction, the names of the push-over result files, the member selectors
// of a loading and the choice of the end strength by the hinge position.
// The conditions themselves (AddCond and InitExCond) are in model/ExCond.h.
#include "model/ExCond.h"
#include "model/Globals.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>

namespace kv6 {

// Story height of the ultimate-capacity model per floor (cm); the
// ultimate-capacity preparation sets it.
extern std::array<float, kMaxFloor> ExStoryHeight;

// Steel members met by the RC/SRC strength pass (the steel pass runs only
// when it is above 0), and the fatal findings of the ultimate-capacity
// stage (any value above 0 stops it).
extern int32_t nExSteel;
extern int16_t nExError;

// Axial force-moment curve of three segments, 13 values: c0..c3 the range
// ends and the break points (c0 < c1 < c2 < c3), c4..c6, c7..c9 and
// c10..c12 the (a, b, c) of y = a x^2 + b x + c of segments 1, 2 and 3.
using TCurve = std::array<float, 13>;

using TExBeamData = std::array<int16_t, 96>;
using TExBeamRslt = std::array<float, 110>;
using TExColData = std::array<int16_t, 96>;
using TExColRslt = std::array<float, 200>;

// Reads the member data of every girder and column of the frame in FrameData
// into WorkBeamEx and WorkColEx by frame-local index (W71/W72 when useCopies,
// else W61/W62; record sizes nExBeamSize / nExColSize, SRC part with bExSRC).
// The arrays grow to take every frame-local index.  Missing files raise.
void ReadWorkEx(bool useCopies);

// Directly given girder strengths: W67 record n into Rslt[51..55], and
// Data[52..55] = 1.
void ReadBeamMu(int n, TExBeamData& data, TExBeamRslt& rslt);

// Directly given column curves of direction dir (0 X, 1 Y): W68 record n
// into the foot and head curves (c0..c3, segments; c4 and c10 stay as the
// caller prepared them) and the axial limits and shear strengths of the
// current frame's direction into Rslt; Data[47..53] mark them as given.
void ReadColMu(int dir, int n, TExColData& data, TExColRslt& rslt, TCurve& foot, TCurve& head);

// Element [step][floor][value] of the story shear-drift table of one
// push-over run; 0 for an element outside the table.
float GetQDValue(bool dirY, bool negative, int step, int floor, int value);

// Running frame indices of a direction: X frames 0..highest Y axis, Y frames
// from the highest Y axis + 1.
int FirstFrame(bool dirY);
int LastFrame(bool dirY);

// Push-over result file of one direction and sign: strWorkBase + "x"/"y" +
// "+"/"-" + ".st1" (kind 1) or ".st2" (kind 2); no extension for another kind.
QString StressFileName(int kind, bool dirY, bool negative, QString& name);

// Whether member j of kind `kind` takes part in direction dir (0 X, 1 Y)
// under the loading sign (0 positive, 1 negative).  Tension-only braces
// (kind 3) take part while their axial force values[9 j + 31 + 2 dir] is not
// tensile; an index outside values counts as no force.
bool IsMembInCase(int kind, int dir, int j, int sign, std::span<const float> values);

// End strength of a member by the plastic hinge position (AddCond 1 and 2):
// S1 at the member face, S2 at the face with walls, S3 at the rigid-zone end,
// 0 at the node.
float GetBeamExStrength(int kind, float s1, float s2, float s3);
float GetColExStrength(int kind, int floor, bool isTop, float s1, float s2, float s3);

} // namespace kv6
