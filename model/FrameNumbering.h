#pragma once
// Frame numbering from the axis names, node names, the open (cantilever)
// sides of a floor-framing span and the twin-tower zone tests.  The plan
// pixel helpers are the shared ones of common/Geometry.h, reachable here
// under the same names.
#include "common/Geometry.h"
#include "common/Records.h"

#include <QString>

namespace kv6 {

using kv::IsOnLine;
using kv::LineToBox;
using kv::MovePoint;
using kv::PointAlongLine;

// Fills FrameNo: every axis not named "*" gets a running number from 1, the
// Y axes first (X-direction frames, indices 0..JikuKaiNum[1]), then the X
// axes; axes named "*" and unused entries get 0.
void NumberFrames();

// Name of node number n of the lowest floor: "設定なし" for 0, else the X
// axis name, "/" and the Y axis name.  Empty for a number outside the grid.
QString NodeName(int n);

// CantiLine[0..3] = 1 where the span's lower Y, upper Y, left X or right X
// axis is named "*", else 0.
void SetCantiLine(int lowerY, int upperY, int leftX, int rightX, kv::SubFrameWork& work);

// Whether grid point (ix, iy) of floor lies in the twin-tower zone (rigid
// floor 2) set in GlobalOpt 33..36.
bool InTwinTower(int ix, int iy, int floor);

// The same for a plan position (mm, the units of AxisPos).
bool InTwinTowerPos(int floor, float x, float y);

} // namespace kv6
