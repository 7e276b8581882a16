#pragma once
// KV6's floor-framing editor "床組の設定" (SubForm): the shared form of
// common/gui/SubForm.h over KV6's lists, with KV6's sub-dialogs and member
// monitor bound.  Created once at start-up and kept for the whole run.
#include "common/gui/SubForm.h"
#include "dialogs/SubFrameEdit.h"
#include "dialogs/SubFrameView.h"

namespace kv6 {

using kv::TSubViewBox;
using kv::TUnequalSpans;

class TSubForm : public kv::TSubForm {
public:
    explicit TSubForm(QWidget* parent = nullptr);
};

extern TSubForm* SubForm;

} // namespace kv6
