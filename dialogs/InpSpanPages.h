#pragma once
// The pages of the new-building wizard, under KV6's names.
#include "common/gui/InpSpanPages.h"

namespace kv6 {

using kv::AutoAxisName;
using kv::CheckSpanDef;
using kv::kMaxSpanCount;
using kv::kSpanAxisCount;
using kv::ParseSpanCell;
using kv::TAxisNameStyle;
using kv::TInpSpanPages;
using kv::TInpSpanStage;
using kv::TSpanDefField;
using kv::TSpanStep;

using enum kv::TInpSpanStage;
using enum kv::TAxisNameStyle;

} // namespace kv6
