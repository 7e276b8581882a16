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

// A check ratio held x 100: "-" for a check not computed
// (kKenteiNotComputed), empty for other v <= 0, "%4.2f" of v / 100, with "*"
// when v is above 100 (a ratio above 1.00), "9.99*" from 1000.
QString RatioToStr(float v);

// The denominator n printed for a drift angle 1/n of reciprocal v: v cut to
// a whole number (4439.6 prints 1/4439), so that no page shows a larger
// denominator (a smaller drift) than the one computed and every page shows
// the same; 0 for a value that is not finite or not positive.  Every
// printed drift takes it.
int DriftDenominator(double v);

// A drift angle 1/n: empty for n <= 0, "1/" and n, with "*" when n is below
// 250 (an angle above 1/250), "1/9999" from 10000.
QString AngleToStr(float n);

} // namespace kv6
