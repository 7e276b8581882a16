#pragma once
// The plane geometry of the load areas is shared with the wall-type edition
// (common/PlaneGeometry).
#include "common/PlaneGeometry.h"

namespace kv6 {

using kv::ArcTan1;
using kv::CalcDistance;
using kv::CalcDistanceEx;
using kv::CalcElement;
using kv::ExistInArea;
using kv::ExistOnPlane;
using kv::LineLen;
using kv::NextPos;
using kv::PosOnPararel;
using kv::PosOnPlane;
using kv::SetPlaneVal;
using kv::SortByRad;
using kv::TPlanePoint;
using kv::TPos;
using kv::TPosArray;

} // namespace kv6
