#pragma once
// The shared pieces of the axis forms, under KV6's names.
#include "common/gui/AxisForms.h"

namespace kv6 {

using kv::AddOkCancel;
using kv::NoteLabel;
using kv::SpecialAxisNamesNote;

} // namespace kv6
