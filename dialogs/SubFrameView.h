#pragma once
// KV6's span view of the floor-framing editor: the shared view of
// common/gui/SubFrameView.h writing the marks of KV6's lists.
#include "common/gui/SubFrameView.h"
#include "dialogs/SubFrameEdit.h"

namespace kv6 {

using kv::kDrawErase;
using kv::kDrawNormal;
using kv::kDrawSelected;
using kv::TSubViewOptions;

class TSubFrameView : public kv::TSubFrameView {
public:
    TSubFrameView(const kv::SubFrame& pattern, kv::SubFrameWork& work)
        : kv::TSubFrameView(pattern, work, Kv6FramingLists()) {}
};

} // namespace kv6
