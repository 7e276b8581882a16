#pragma once
// KV6's floor-framing pattern editing: the shared editor of
// common/gui/SubFrameEdit.h over KV6's lists.
#include "common/gui/SubFrameEdit.h"
#include "model/SubGrid.h"

namespace kv6 {

using kv::kContentsBeams;
using kv::kContentsSlabs;
using kv::kMaxDivisionProduct;
using kv::kSubBeamCanti;
using kv::kSubBeamCount;
using kv::kSubBeamFinish;
using kv::kSubSelected;
using kv::TSubBeamAttrs;
namespace subtext = kv::subtext;

// KV6's sub-beam, slab and member-load lists and its remembered marks.
kv::TFramingLists& Kv6FramingLists();

class TSubFrameEdit : public kv::TSubFrameEdit {
public:
    TSubFrameEdit(kv::SubFrame& pattern, kv::SubFrameWork& work, int32_t& modified)
        : kv::TSubFrameEdit(pattern, work, modified, Kv6FramingLists()) {}
    // The remembered marks over KV6's lists; -1 none.
    static int DefaultSubBeamMark();
    static int DefaultSlabMark();
};

} // namespace kv6
