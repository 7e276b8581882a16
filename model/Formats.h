#pragma once
// Number texts of KV6's views, report and calculation messages.  The texts
// both editions print alike live in common/TextNumbers.h and are reachable
// here under the same names.
#include "common/TextNumbers.h"

#include <QString>

namespace kv6 {

using kv::FcToStr;
using kv::NoToStr;
using kv::RealToIntStr;
using kv::RealToStr1;
using kv::RealToStr3;
using kv::StampToStr;

// A check ratio held x 100: empty for v <= 0, "%4.2f" of v / 100, with "*"
// when v is above 100 (a ratio above 1.00), "9.99*" from 1000.
QString RatioToStr(float v);

// A drift angle 1/n: empty for n <= 0, "1/" and n, with "*" when n is below
// 250 (an angle above 1/250), "1/9999" from 10000.
QString AngleToStr(float n);

} // namespace kv6
