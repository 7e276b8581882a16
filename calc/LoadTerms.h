#pragma once
// The load terms are shared with the wall-type edition (common/LoadTerms).
#include "common/LoadTerms.h"

namespace kv6 {

using kv::CalcAddDisp;
using kv::CalcAddLoad;
using kv::dtyp_00;
using kv::dtyp_10;
using kv::dtyp_20;
using kv::dtyp_30;
using kv::dtyp_40;
using kv::dtyp_50;
using kv::dtyp_60;
using kv::dtyp_moment;
using kv::LineCrossed;
using kv::ltyp_00;
using kv::ltyp_10;
using kv::ltyp_20;
using kv::ltyp_30;
using kv::ltyp_40;
using kv::ltyp_50;
using kv::TCmq;

} // namespace kv6
