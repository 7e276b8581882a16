#pragma once
// Small widgets of the mode panels, shared with the wall-type edition.
#include "common/gui/ModePanels.h"

namespace kv6 {

using kv::TEventHook;
using kv::TLegendBox;
using kv::TLinkLabel;

} // namespace kv6
