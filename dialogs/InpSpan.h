#pragma once
// KV6's new-building wizard "建物の新規作成": the shared wizard of
// common/gui/InpSpan.h, importing the lists of a "Kelvane(*.kve)" document
// and naming its axes with the naming dialog made at start-up.
#include "common/gui/InpSpan.h"
#include "dialogs/InpSpanDef.h"
#include "dialogs/InpSpanPages.h"

namespace kv6 {

using kv::DrawSpanGuide;

class TInpSpanDlg : public kv::TInpSpanDlg {
public:
    explicit TInpSpanDlg(QWidget* parent = nullptr);
};

} // namespace kv6
